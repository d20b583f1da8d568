// Cells of a named block, read and written at a cursor (see cRequestBlock.h).
#include "plugins/common/cRequestBlock.h"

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
  return Cells().ReadInteger(cursor_);
}

void TRequestBlock::WriteInteger(int32_t value) {
  Cells().WriteInteger(cursor_, value);
}

uint8_t TRequestBlock::ReadByte() {
  return Cells().ReadByte(cursor_);
}

void TRequestBlock::WriteByte(uint8_t value) {
  Cells().WriteByte(cursor_, value);
}

std::string TRequestBlock::ReadString() {
  return Cells().ReadString(cursor_);
}

void TRequestBlock::WriteString(std::string_view text) {
  Cells().WriteString(cursor_, text);
}

}  // namespace plg
