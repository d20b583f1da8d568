#pragma once
// Locks that serialise work on one file between processes of the same user: a kernel lock
// (flock) on a lock file in the user's private folder (UserTempRoot() + "/locks"), named after a
// hash of the file's real path. The kernel drops the lock when its holder ends, however it ends,
// so a crashed holder never blocks the next one.
#include <functional>
#include <string>

namespace plat {

class FileLock {
 public:
  // Takes the lock for `path` (resolved to its real path when it exists), waiting as long as
  // another process holds it. `onWait` is called once when the lock has not come after
  // `noticeMs`. Valid() is false when no lock could be made (no private folder): the caller
  // then goes on without one.
  explicit FileLock(const std::string& path, const std::function<void()>& onWait = {}, int noticeMs = 1000);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool Valid() const { return fd_ >= 0; }
  // The lock file's path (for messages and tests).
  const std::string& LockPath() const { return lockPath_; }

  // The lock file that stands for `path`.
  static std::string LockFileFor(const std::string& path);

 private:
  int fd_ = -1;
  std::string lockPath_;
};

}  // namespace plat
