// Cells of a named block at a cursor (see cMMObject.h).
#include "ide/plugins/cMMObject.h"

#include <algorithm>
#include <utility>

namespace ide {

TMMObject::TMMObject(std::string name) : name_(std::move(name)) {}

void TMMObject::Open(int32_t size) {
  if (block_.IsOpen()) return;
  if (size < 0 || !block_.Open(name_, static_cast<size_t>(size))) {
    size_ = 0;
    return;
  }
  size_ = size;
  // The mutex is created or opened beside the block, never owned at creation.
  lock_.Open(name_ + "Mutex");
}

void TMMObject::Close() {
  if (block_.IsOpen()) {
    block_.Close();
    size_ = 0;
    cursor_ = 0;
  }
  if (lock_.IsOpen()) lock_.Close();
}

bool TMMObject::Lock() {
  return lock_.IsOpen() && lock_.Lock(kLockWaitMs);
}

bool TMMObject::Unlock() {
  return lock_.IsOpen() && lock_.Unlock();
}

plat::BlockCells TMMObject::Cells() const {
  return plat::BlockCells(block_.IsOpen() ? block_.Data() : nullptr, MappedSize());
}

int32_t TMMObject::ReadInteger() {
  int64_t at = cursor_;
  const int32_t value = Cells().ReadInteger(at);
  cursor_ = static_cast<int32_t>(at);
  return value;
}

void TMMObject::WriteInteger(int32_t value) {
  int64_t at = cursor_;
  Cells().WriteInteger(at, value);
  cursor_ = static_cast<int32_t>(at);
}

uint8_t TMMObject::ReadByte() {
  int64_t at = cursor_;
  const uint8_t value = Cells().ReadByte(at);
  cursor_ = static_cast<int32_t>(at);
  return value;
}

void TMMObject::WriteByte(uint8_t value) {
  int64_t at = cursor_;
  Cells().WriteByte(at, value);
  cursor_ = static_cast<int32_t>(at);
}

std::string TMMObject::ReadString() {
  int64_t at = cursor_;
  std::string value = Cells().ReadString(at);
  cursor_ = static_cast<int32_t>(at);
  return value;
}

void TMMObject::WriteString(std::string_view text) {
  int64_t at = cursor_;
  Cells().WriteString(at, text);
  cursor_ = static_cast<int32_t>(at);
}

}  // namespace ide
