// Per-file locks between processes (see FileLock.h). The lock file is opened without following
// links and is never removed: removing it while another process waits on it would let two
// holders in at once.
#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/Paths.h"
#include "platform/TempFolder.h"
#include "platform/Termination.h"

namespace plat {

namespace {

std::string RealPath(const std::string& path) {
  std::string absolute = AbsolutePath(path);
  if (char* real = ::realpath(absolute.c_str(), nullptr)) {
    std::string r = real;
    std::free(real);
    return r;
  }
  return absolute;
}

// FNV-1a, 64 bits: two paths sharing a lock file only wait for each other, nothing worse.
std::string HashText(const std::string& text) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(h));
  return buffer;
}

}  // namespace

std::string FileLock::LockFileFor(const std::string& path) {
  std::string root = UserTempRoot();
  if (root.empty()) return {};
  return root + "/locks/" + HashText(RealPath(path)) + ".lock";
}

FileLock::FileLock(const std::string& path, const std::function<void()>& onWait, int noticeMs) {
  lockPath_ = LockFileFor(path);
  if (lockPath_.empty()) return;
  const std::string folder = ExtractFileDir(lockPath_);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return;
  struct stat st;
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return;
  fd_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0) return;
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
  // Held by another process: wait, saying so once when it takes long.
  const auto notice = std::chrono::steady_clock::now() + std::chrono::milliseconds(noticeMs);
  bool told = false;
  for (;;) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    if (TerminationSignal() != 0) break;  // asked to end while waiting: not held
    if (!told && std::chrono::steady_clock::now() >= notice) {
      told = true;
      if (onWait) onWait();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::close(fd_);
  fd_ = -1;
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace plat
