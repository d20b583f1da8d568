// Cells of a named block, read and written at a cursor (see cRequestBlock.h).
#include "plugins/common/cRequestBlock.h"

#include <cstring>

namespace plg {

namespace {
constexpr int kLockWaitMs = 500;
}

bool TRequestBlock::Open(std::string_view name) {
  Close();
  if (!block_.Open(name, 0, false)) return false;
  mutex_.Open(std::string(name) + "Mutex");
  return true;
}

void TRequestBlock::Close() {
  mutex_.Close();
  block_.Close();
  cursor_ = 0;
}

bool TRequestBlock::Lock() {
  return mutex_.Lock(kLockWaitMs);
}

bool TRequestBlock::Unlock() {
  return mutex_.Unlock();
}

int32_t TRequestBlock::ReadInteger() {
  if (!Fits(4)) return 0;
  const uint8_t* p = block_.Data() + cursor_;
  const uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
  cursor_ += 4;
  return static_cast<int32_t>(v);
}

void TRequestBlock::WriteInteger(int32_t value) {
  if (!Fits(4)) return;
  uint8_t* p = block_.Data() + cursor_;
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
  cursor_ += 4;
}

uint8_t TRequestBlock::ReadByte() {
  if (!Fits(1)) return 0;
  return block_.Data()[cursor_++];
}

void TRequestBlock::WriteByte(uint8_t value) {
  if (!Fits(1)) return;
  block_.Data()[cursor_++] = value;
}

std::string TRequestBlock::ReadString() {
  if (!Fits(1)) return {};
  const auto* start = reinterpret_cast<const char*>(block_.Data() + cursor_);
  const size_t room = block_.Size() - cursor_;
  const size_t length = strnlen(start, room);
  if (length == room) return {};  // no zero byte before the end: no string cell here
  cursor_ += length + 1;
  return std::string(start, length);
}

void TRequestBlock::WriteString(std::string_view text) {
  if (!Fits(1)) return;
  // Cut so that the zero byte is the block's last byte at most.
  const size_t length = std::min(text.size(), block_.Size() - cursor_ - 1);
  uint8_t* p = block_.Data() + cursor_;
  std::memcpy(p, text.data(), length);
  p[length] = 0;
  cursor_ += length + 1;
}

}  // namespace plg
