#pragma once
// The plug-in's view of one of the IDE's named blocks: the table of running plug-ins and the
// plug-in's own request block. A cursor walks the block's cells (32-bit little-endian integers,
// bytes, zero-terminated 8-bit strings) with plat::BlockCells, the codec of the IDE's block class
// too, and the mutex named after the block ("<name>Mutex") serialises whole records.
//
// Nothing here trusts the block: a read that would pass its end gives 0 or an empty string, a
// string read stops at the end of the block, and a write that does not fit is cut or skipped, so a
// damaged or foreign block can never make the tool read or write outside it.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/SharedMemory.h"

namespace plg {

class TRequestBlock {
 public:
  // Opens an existing block (a block nobody holds open is not created) and its mutex.
  bool Open(std::string_view name);
  void Close();
  bool IsOpen() const { return block_.IsOpen(); }
  size_t Size() const { return block_.Size(); }

  // Waits at most 500 ms for the block's mutex; the caller goes on either way.
  bool Lock();
  bool Unlock();

  void Reset() { cursor_ = 0; }
  size_t Cursor() const { return static_cast<size_t>(cursor_); }
  int32_t ReadInteger();
  void WriteInteger(int32_t value);
  uint8_t ReadByte();
  void WriteByte(uint8_t value);
  std::string ReadString();
  void WriteString(std::string_view text);

 private:
  plat::BlockCells Cells() const {
    return plat::BlockCells(block_.IsOpen() ? block_.Data() : nullptr, block_.Size());
  }

  plat::SharedBlock block_;
  plat::NamedMutex mutex_;
  int64_t cursor_ = 0;
};

}  // namespace plg
