#pragma once
// Named shared memory blocks of the IDE: the hand-over block of the single-instance guard, the
// table of running plug-ins "PluginManagerGIB" and each plug-in's request block "PIB_<id>".
// TMMObject keeps a cursor into one block and reads and writes its cells there: 32-bit signed
// little-endian integers, single bytes and zero-terminated 8-bit strings. A block has no header;
// each user defines the order of its cells, so the layout is a wire format shared with the
// plug-in manager library in the plug-in processes. The mutex "<name>Mutex" beside the block
// serialises whole records between processes (Reset, Lock, cells, Unlock; a lock not obtained
// within 500 ms is not waited for any longer and the access goes ahead).
//
// The cells are those of plat::BlockCells, the codec the plug-in side uses as well, so the two
// sides cannot drift apart. The design choice a reader needs: an access that would reach past the end of the
// block is not performed (reads give 0 or "", a string write is cut so its zero byte is the block's last
// byte). The end is the smaller of the size given to Open and the size of the block actually mapped, because
// a block that another process created first keeps its own size.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Object.h"
#include "platform/SharedMemory.h"

namespace ide {

class TMMObject : public plat::TObject {
 public:
  explicit TMMObject(std::string name);
  ~TMMObject() override { Close(); }
  TMMObject(const TMMObject&) = delete;
  TMMObject& operator=(const TMMObject&) = delete;

  // Creates the block or opens the existing one of that name, maps it and opens its mutex.
  // Nothing when already open; on any failure the object stays closed (size 0).
  void Open(int32_t size);
  bool IsOpen() const { return block_.IsOpen(); }
  void Close();

  // Waits at most 500 ms for the block's mutex; true when obtained.
  bool Lock();
  // Releases one level of the mutex; false when this object did not hold it.
  bool Unlock();

  void Reset() { cursor_ = 0; }
  void Skip(int32_t n) { cursor_ += n; }

  int32_t ReadInteger();
  void WriteInteger(int32_t value);
  uint8_t ReadByte();
  void WriteByte(uint8_t value);
  std::string ReadString();
  void WriteString(std::string_view text);

  const std::string& Name() const { return name_; }
  int32_t Cursor() const { return cursor_; }
  int32_t Size() const { return size_; }
  // The bytes the cells can reach: the smaller of the size given to Open and the size of the block
  // actually mapped (0 when closed).
  size_t MappedSize() const {
    return block_.IsOpen() ? std::min(static_cast<size_t>(size_), block_.Size()) : 0;
  }

  static constexpr int kLockWaitMs = 500;

 private:
  // The cells of the mapped bytes up to the smaller of the two sizes (none when closed).
  plat::BlockCells Cells() const;

  int32_t cursor_ = 0;
  int32_t size_ = 0;
  plat::NamedMutex lock_;
  std::string name_;
  plat::SharedBlock block_;
};

// The form of the block that is opened when it is constructed.
class TMMServer : public TMMObject {
 public:
  TMMServer(std::string name, int32_t size) : TMMObject(std::move(name)) { Open(size); }
};

}  // namespace ide
