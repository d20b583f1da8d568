#pragma once
// Named shared memory blocks and named mutexes between our processes, in place of Windows file
// mappings and mutexes. Blocks are POSIX shared memory objects (shm_open, mode 0600, the user id
// and the lock-file folder in the name); both kinds of object have a small lock file in a private
// per-user folder, and that folder is their name space.
//
// The design choice a reader needs: a Windows named object lives exactly as long as some process
// holds a handle to it, and a mutex whose holder dies is released. POSIX objects outlive their
// users and a named semaphore stays taken when its holder dies, so the life of an object is
// carried by open-file-description locks on its lock file instead: every open handle holds a
// shared lock on byte 0 (the kernel drops it when the process ends, however it ends), and the
// owner of a mutex holds an exclusive lock on byte 1. Whoever finds nobody else holding byte 0
// knows the object did not exist and starts it afresh (a block left by a crashed process is
// replaced, zero-filled); the last handle to close removes the object and its lock file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// The folder of the lock files: UserTempRoot() + "/named", mode 0700; empty when unusable.
std::string NamedObjectFolder();

namespace detail {
// One open handle's share in the life of a named object (see above).
class NamedPresence {
 public:
  NamedPresence() = default;
  ~NamedPresence() { Release(nullptr, nullptr); }
  NamedPresence(const NamedPresence&) = delete;
  NamedPresence& operator=(const NamedPresence&) = delete;

  using Hook = bool (*)(void* context);
  // Joins the object of the lock file `file` (a name below NamedObjectFolder()). When nobody else
  // holds it, the object is new: without `create` nothing is joined; otherwise `onCreate` runs
  // while every other opener waits, and a false result joins nothing.
  bool Acquire(const std::string& file, bool create, Hook onCreate, void* context);
  // Leaves the object; when this was the last handle, `onLast` runs first and the lock file goes.
  void Release(Hook onLast, void* context);

  bool Held() const { return fd_ >= 0; }
  bool ExistedBefore() const { return existed_; }
  int Fd() const { return fd_; }

 private:
  int fd_ = -1;
  std::string path_;
  bool existed_ = false;
};
}  // namespace detail

// A named mutex. Open creates it or opens the existing one, never owned; the handle counts as one
// holder until Close. Lock and Unlock nest within one object.
class NamedMutex {
 public:
  NamedMutex() = default;
  ~NamedMutex() { Close(); }
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;

  // With create false, a mutex that no process holds open is not opened. False for an empty
  // name or an unusable folder.
  bool Open(std::string_view name, bool create = true);
  bool IsOpen() const { return presence_.Held(); }
  // True when another handle held the mutex open at the time of Open (Windows' "already exists").
  bool ExistedBefore() const { return presence_.ExistedBefore(); }
  // Waits at most timeoutMs (0: one try) for the ownership; true when obtained.
  bool Lock(int timeoutMs);
  // Gives one level of ownership back; false when this object does not own the mutex.
  bool Unlock();
  bool Owned() const { return depth_ > 0; }
  void Close();

 private:
  detail::NamedPresence presence_;
  int depth_ = 0;
};

// A named block of shared memory, zero-filled when created. Opening the name of a block that some
// process holds open maps the existing block at its existing size, whatever size is asked for.
class SharedBlock {
 public:
  SharedBlock() = default;
  ~SharedBlock() { Close(); }
  SharedBlock(const SharedBlock&) = delete;
  SharedBlock& operator=(const SharedBlock&) = delete;

  // With create false, a block that no process holds open is not opened. False for an empty name,
  // a size of 0 for a new block, or any failure of the system (the object then stays closed).
  bool Open(std::string_view name, size_t size, bool create = true);
  bool IsOpen() const { return data_ != nullptr; }
  bool ExistedBefore() const { return presence_.ExistedBefore(); }
  uint8_t* Data() const { return data_; }
  size_t Size() const { return size_; }
  void Close();

 private:
  static bool Create(void* self);
  static bool Remove(void* self);

  detail::NamedPresence presence_;
  std::string shmName_;
  size_t wanted_ = 0;
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

// The cells of a named block, the one wire format of every block the IDE and the plug-ins share:
// a 32-bit signed little-endian integer, an unsigned byte, and a string of 8-bit characters ended
// by one zero byte. A cursor walks the bytes [0, size) of a view. A cell that does not fit is not
// touched: a read gives 0 or "" and leaves the cursor, an integer or byte write does nothing, and a
// string write is cut so that its zero byte is the last byte of the view. A string without a zero
// byte before the end reads as "" (a damaged or foreign block never reads outside its view).
class BlockCells {
 public:
  BlockCells(uint8_t* data, size_t size) : data_(data), size_(data ? size : 0) {}

  int32_t ReadInteger(int64_t& cursor) const;
  void WriteInteger(int64_t& cursor, int32_t value) const;
  uint8_t ReadByte(int64_t& cursor) const;
  void WriteByte(int64_t& cursor, uint8_t value) const;
  std::string ReadString(int64_t& cursor) const;
  void WriteString(int64_t& cursor, std::string_view text) const;

 private:
  // Bytes from the cursor to the end of the view; 0 for a cursor outside it.
  size_t Room(int64_t cursor) const {
    return cursor >= 0 && static_cast<uint64_t>(cursor) < size_ ? size_ - static_cast<size_t>(cursor) : 0;
  }

  uint8_t* data_;
  size_t size_;
};

}  // namespace plat
