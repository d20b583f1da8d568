// Named blocks and mutexes (see SharedMemory.h). Byte 0 of an object's lock file carries its life,
// byte 1 a mutex's ownership; both are open-file-description locks (F_OFD_SETLK), which belong to
// one open of the file rather than to the process, so two handles inside one process behave like
// two handles in two processes, and all of them vanish with the process.
#include "platform/SharedMemory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/Paths.h"
#include "platform/TempFolder.h"

namespace plat {

namespace {

using Clock = std::chrono::steady_clock;

constexpr off_t kLifeByte = 0;
constexpr off_t kOwnerByte = 1;
constexpr int kJoinWaitMs = 2000;  // an opener waits this long for a creator to finish
constexpr int kJoinAttempts = 20;  // lock files replaced under our feet before we give up

// Takes (or, with F_UNLCK, drops) a lock on one byte without waiting.
bool SetLock(int fd, off_t byte, short type) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = byte;
  fl.l_len = 1;
  while (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Tries the lock every millisecond until the time is up.
bool WaitLock(int fd, off_t byte, short type, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  for (;;) {
    if (SetLock(fd, byte, type)) return true;
    if (errno != EAGAIN && errno != EACCES) return false;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Still the file that the path names (a closing last holder may have removed it meanwhile).
bool SameFile(int fd, const std::string& path) {
  struct stat a {
  }, b{};
  if (::fstat(fd, &a) != 0 || ::stat(path.c_str(), &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A file-name-safe form of an object name: letters, digits, "_", "-" and "." stay; every other
// byte becomes "%" and two hex digits. Names are case-sensitive, as Windows object names are.
std::string NameKey(std::string_view name) {
  static const char* kHex = "0123456789ABCDEF";
  std::string key;
  for (char c : name) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_' || b == '-' ||
        (b == '.' && !key.empty())) {
      key += c;
    } else {
      key += '%';
      key += kHex[b >> 4];
      key += kHex[b & 15];
    }
  }
  if (key.size() > 180) {
    // Long names keep a readable head and a hash of the whole.
    uint64_t h = 1469598103934665603ull;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    std::string tail;
    for (int i = 0; i < 16; ++i) tail += kHex[(h >> (4 * i)) & 15];
    key = key.substr(0, 160) + "~" + tail;
  }
  return key;
}

// A short hash of the lock-file folder: the objects of one folder are one name space, so two
// folders (another runtime folder, a test's own folder) never meet in /dev/shm.
std::string FolderTag(const std::string& folder) {
  static const char* kHex = "0123456789abcdef";
  uint64_t h = 1469598103934665603ull;
  for (char c : folder) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  std::string tag;
  for (int i = 0; i < 12; ++i) tag += kHex[(h >> (4 * i)) & 15];
  return tag;
}

}  // namespace

std::string NamedObjectFolder() {
  const std::string root = UserTempRoot();
  if (root.empty()) return {};
  const std::string folder = JoinPath(root, "named");
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
      (st.st_mode & 077) != 0) {
    return {};
  }
  return folder;
}

// --- NamedPresence ---

namespace detail {

bool NamedPresence::Acquire(const std::string& file, bool create, Hook onCreate, void* context) {
  Release(nullptr, nullptr);
  const std::string folder = NamedObjectFolder();
  if (folder.empty()) return false;
  const std::string path = JoinPath(folder, file);
  for (int attempt = 0; attempt < kJoinAttempts; ++attempt) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
      ::close(fd);
      return false;
    }
    // Alone when nobody else holds the life byte; otherwise wait for a share of it (a creator
    // holds it exclusively until the object is ready).
    const bool alone = SetLock(fd, kLifeByte, F_WRLCK);
    if (!alone && !WaitLock(fd, kLifeByte, F_RDLCK, kJoinWaitMs)) {
      ::close(fd);
      return false;
    }
    if (!SameFile(fd, path)) {  // the last holder removed this file meanwhile: start over
      ::close(fd);
      continue;
    }
    if (alone) {
      if (!create || (onCreate && !onCreate(context))) {
        ::unlink(path.c_str());
        ::close(fd);
        return false;
      }
      SetLock(fd, kLifeByte, F_RDLCK);  // a lock conversion: never released in between
    }
    fd_ = fd;
    path_ = path;
    existed_ = !alone;
    return true;
  }
  return false;
}

void NamedPresence::Release(Hook onLast, void* context) {
  if (fd_ < 0) return;
  // The last holder is the one that can take the life byte exclusively.
  if (SetLock(fd_, kLifeByte, F_WRLCK)) {
    if (onLast) onLast(context);
    ::unlink(path_.c_str());
  }
  ::close(fd_);
  fd_ = -1;
  path_.clear();
  existed_ = false;
}

}  // namespace detail

// --- NamedMutex ---

bool NamedMutex::Open(std::string_view name, bool create) {
  Close();
  if (name.empty()) return false;
  return presence_.Acquire(NameKey(name) + ".mutex", create, nullptr, nullptr);
}

bool NamedMutex::Lock(int timeoutMs) {
  if (!presence_.Held()) return false;
  if (depth_ > 0) {
    ++depth_;
    return true;
  }
  if (!WaitLock(presence_.Fd(), kOwnerByte, F_WRLCK, timeoutMs)) return false;
  depth_ = 1;
  return true;
}

bool NamedMutex::Unlock() {
  if (!presence_.Held() || depth_ == 0) return false;
  if (--depth_ == 0) SetLock(presence_.Fd(), kOwnerByte, F_UNLCK);
  return true;
}

void NamedMutex::Close() {
  depth_ = 0;  // closing the lock file drops the ownership with it
  presence_.Release(nullptr, nullptr);
}

// --- SharedBlock ---

bool SharedBlock::Create(void* self) {
  auto* b = static_cast<SharedBlock*>(self);
  if (b->wanted_ == 0) return false;
  ::shm_unlink(b->shmName_.c_str());  // left by a process that ended without closing it
  const int fd = ::shm_open(b->shmName_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool ok = ::ftruncate(fd, static_cast<off_t>(b->wanted_)) == 0;
  ::close(fd);
  if (!ok) ::shm_unlink(b->shmName_.c_str());
  return ok;
}

bool SharedBlock::Remove(void* self) {
  ::shm_unlink(static_cast<SharedBlock*>(self)->shmName_.c_str());
  return true;
}

bool SharedBlock::Open(std::string_view name, size_t size, bool create) {
  Close();
  if (name.empty()) return false;
  const std::string folder = NamedObjectFolder();
  if (folder.empty()) return false;
  const std::string key = NameKey(name);
  shmName_ = "/cv" + std::to_string(::geteuid()) + "_" + FolderTag(folder) + "_" + key;
  wanted_ = size;
  if (!presence_.Acquire(key + ".block", create, &SharedBlock::Create, this)) return false;
  const int fd = ::shm_open(shmName_.c_str(), O_RDWR | O_CLOEXEC, 0600);
  struct stat st {};
  // Only an object of ours, closed to everybody else, is used.
  if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0 ||
      st.st_size <= 0) {
    if (fd >= 0) ::close(fd);
    presence_.Release(&SharedBlock::Remove, this);
    return false;
  }
  void* view = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  ::close(fd);
  if (view == MAP_FAILED) {
    presence_.Release(&SharedBlock::Remove, this);
    return false;
  }
  data_ = static_cast<uint8_t*>(view);
  size_ = static_cast<size_t>(st.st_size);
  return true;
}

void SharedBlock::Close() {
  if (data_) ::munmap(data_, size_);
  data_ = nullptr;
  size_ = 0;
  presence_.Release(&SharedBlock::Remove, this);
}

// --- BlockCells ---

int32_t BlockCells::ReadInteger(int64_t& cursor) const {
  if (Room(cursor) < 4) return 0;
  const uint8_t* p = data_ + cursor;
  const uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
  cursor += 4;
  return static_cast<int32_t>(v);
}

void BlockCells::WriteInteger(int64_t& cursor, int32_t value) const {
  if (Room(cursor) < 4) return;
  uint8_t* p = data_ + cursor;
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
  cursor += 4;
}

uint8_t BlockCells::ReadByte(int64_t& cursor) const {
  if (Room(cursor) < 1) return 0;
  return data_[cursor++];
}

void BlockCells::WriteByte(int64_t& cursor, uint8_t value) const {
  if (Room(cursor) < 1) return;
  data_[cursor++] = value;
}

std::string BlockCells::ReadString(int64_t& cursor) const {
  const size_t room = Room(cursor);
  if (room < 1) return {};
  const auto* start = reinterpret_cast<const char*>(data_ + cursor);
  const size_t length = strnlen(start, room);
  if (length == room) return {};  // no zero byte before the end: no string cell here
  cursor += static_cast<int64_t>(length + 1);
  return std::string(start, length);
}

void BlockCells::WriteString(int64_t& cursor, std::string_view text) const {
  const size_t room = Room(cursor);
  if (room < 1) return;
  const size_t length = std::min(text.size(), room - 1);
  uint8_t* p = data_ + cursor;
  std::memcpy(p, text.data(), length);
  p[length] = 0;
  cursor += static_cast<int64_t>(length + 1);
}

}  // namespace plat
