// Cells of a named block at a cursor (see cMMObject.h).
#include "ide/plugins/cMMObject.h"

#include <algorithm>
#include <cstring>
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

size_t TMMObject::Room() const {
  if (!block_.IsOpen() || cursor_ < 0) return 0;
  const size_t end = std::min(static_cast<size_t>(size_), block_.Size());
  const auto at = static_cast<size_t>(cursor_);
  return at < end ? end - at : 0;
}

int32_t TMMObject::ReadInteger() {
  if (Room() < 4) return 0;
  const uint8_t* p = block_.Data() + cursor_;
  const uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
  cursor_ += 4;
  return static_cast<int32_t>(v);
}

void TMMObject::WriteInteger(int32_t value) {
  if (Room() < 4) return;
  uint8_t* p = block_.Data() + cursor_;
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
  cursor_ += 4;
}

uint8_t TMMObject::ReadByte() {
  if (Room() < 1) return 0;
  return block_.Data()[cursor_++];
}

void TMMObject::WriteByte(uint8_t value) {
  if (Room() < 1) return;
  block_.Data()[cursor_++] = value;
}

std::string TMMObject::ReadString() {
  const size_t room = Room();
  if (room < 1) return {};
  const auto* start = reinterpret_cast<const char*>(block_.Data() + cursor_);
  const size_t length = strnlen(start, room);
  if (length == room) return {};  // no zero byte before the end: the cell would pass it
  cursor_ += static_cast<int32_t>(length + 1);
  return std::string(start, length);
}

void TMMObject::WriteString(std::string_view text) {
  const size_t room = Room();
  if (room < 1) return;
  const size_t length = std::min(text.size(), room - 1);
  uint8_t* p = block_.Data() + cursor_;
  std::memcpy(p, text.data(), length);
  p[length] = 0;
  cursor_ += static_cast<int32_t>(length + 1);
}

}  // namespace ide
