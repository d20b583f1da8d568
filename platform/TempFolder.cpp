// Private working folders. The per-user root is checked with lstat after it is created or found:
// it must be a real folder (not a link), owned by us, and closed to group and others, or someone
// else could read our working files or plant names in it. Each run then gets a mkdtemp folder
// below that root.
//
// RemoveTree walks with descriptors (openat with O_NOFOLLOW, unlinkat), so a link inside the
// tree is removed as a link and never followed out of it, even if it is swapped in while we walk.
#include "platform/TempFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <mutex>
#include <vector>

#include "platform/Paths.h"

namespace plat {

namespace {

// True when the path is a real folder (not a link) of ours, closed to group and others.
bool PrivateFolder(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// Creates the folder with mode 0700 when missing; true when it is fit to be our root.
bool UsableRoot(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return PrivateFolder(path);
}

bool RemoveAt(int dirFd, const char* name);

// Removes every entry of an open folder; the descriptor is consumed.
bool EmptyFolder(int fd) {
  DIR* d = ::fdopendir(fd);
  if (!d) {
    ::close(fd);
    return false;
  }
  std::vector<std::string> names;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(std::move(n));
  }
  bool ok = true;
  for (const auto& n : names) ok = RemoveAt(::dirfd(d), n.c_str()) && ok;
  ::closedir(d);
  return ok;
}

bool RemoveAt(int dirFd, const char* name) {
  struct stat st;
  if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (!S_ISDIR(st.st_mode)) return ::unlinkat(dirFd, name, 0) == 0 || errno == ENOENT;
  // A folder of ours that we made read-only is opened up first, so its entries can go. The name
  // is not followed: should it have been swapped for a link since the check, nothing changes.
  if ((st.st_mode & S_IRWXU) != S_IRWXU && st.st_uid == ::geteuid())
    ::fchmodat(dirFd, name, (st.st_mode & 07777) | S_IRWXU, AT_SYMLINK_NOFOLLOW);
  int fd = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  bool ok = fd >= 0 && EmptyFolder(fd);
  return (::unlinkat(dirFd, name, AT_REMOVEDIR) == 0 || errno == ENOENT) && ok;
}

// The user's cache folder: $XDG_CACHE_HOME, else $HOME/.cache; empty without either.
std::string CacheFolder() {
  if (auto cache = EnvPath("XDG_CACHE_HOME")) return *cache;
  if (auto home = EnvPath("HOME")) return JoinPath(*home, ".cache");
  return {};
}

// The fallback root, "<cache>/corvane/tmp": its folders are made private when we make them, and
// an existing "corvane" folder must be ours and closed as well.
std::string CacheChoice() {
  const std::string cache = CacheFolder();
  return cache.empty() ? std::string() : JoinPath(cache, "corvane/tmp");
}

bool UsableCacheRoot(const std::string& path) {
  const std::string parent = ExtractFileDir(path);  // <cache>/corvane
  const std::string cache = ExtractFileDir(parent);
  if (!DirectoryExists(cache) && (::mkdir(cache.c_str(), 0700) != 0 && errno != EEXIST)) return false;
  return UsableRoot(parent) && UsableRoot(path);
}

// The candidates for the per-user root, in the order they are tried: $XDG_RUNTIME_DIR/corvane,
// then <tmp>/corvane-<uid> with <tmp> = $TMPDIR or /tmp, then <cache>/corvane/tmp. Every one has a
// fixed name, so all the programs of one user meet in the same root (the source locks, the IDE's
// IPC folder and shared memory live there).
std::vector<std::string> RootChoices() {
  std::string uid = std::to_string(::geteuid());
  std::vector<std::string> choices;
  if (auto runtime = EnvPath("XDG_RUNTIME_DIR")) choices.push_back(JoinPath(*runtime, "corvane"));
  choices.push_back(JoinPath(EnvPath("TMPDIR").value_or("/tmp"), "corvane-" + uid));
  if (std::string cache = CacheChoice(); !cache.empty()) choices.push_back(cache);
  return choices;
}

bool UsableChoice(const std::string& choice) {
  return choice == CacheChoice() ? UsableCacheRoot(choice) : UsableRoot(choice);
}

}  // namespace

std::string UserTempRoot() {
  for (const auto& c : RootChoices())
    if (UsableChoice(c)) return c;
  // Every fixed name is unfit (the shared name taken by someone else, and no usable cache
  // folder): a root of our own with a random name, kept for the rest of this process, so another
  // user cannot stop our work by taking the name first.
  const std::string base = EnvPath("TMPDIR").value_or("/tmp");
  static std::mutex lock;
  static std::string ownBase, ownRoot;
  std::lock_guard<std::mutex> hold(lock);
  if (ownBase == base && !ownRoot.empty() && PrivateFolder(ownRoot)) return ownRoot;
  std::string templ = JoinPath(base, "corvane-" + std::to_string(::geteuid()) + "-XXXXXX");
  if (!::mkdtemp(templ.data())) return {};
  ownBase = base;
  ownRoot = templ;
  return ownRoot;
}

std::vector<std::string> RefusedTempRoots() {
  std::vector<std::string> refused;
  for (const auto& c : RootChoices()) {
    if (UsableChoice(c)) break;
    struct stat st;
    if (::lstat(c.c_str(), &st) != 0) {
      refused.push_back(c + ": cannot be created (" + std::strerror(errno) + ")");
    } else if (S_ISLNK(st.st_mode)) {
      refused.push_back(c + ": a symbolic link");
    } else if (!S_ISDIR(st.st_mode)) {
      refused.push_back(c + ": not a folder");
    } else if (st.st_uid != ::geteuid()) {
      refused.push_back(c + ": owned by another user (uid " + std::to_string(st.st_uid) + ")");
    } else {
      char mode[8];
      std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
      refused.push_back(c + ": open to group or others (mode " + mode + ")");
    }
  }
  return refused;
}

TempFolder::TempFolder(const std::string& prefix) {
  std::string root = UserTempRoot();
  if (root.empty()) return;
  std::string name = prefix.empty() ? "run" : prefix;
  for (char& c : name)
    if (c == '/') c = '_';
  std::string templ = JoinPath(root, name + "-XXXXXX");
  if (::mkdtemp(templ.data())) path_ = templ;
}

TempFolder::~TempFolder() {
  if (!keep_) Remove();
}

TempFolder::TempFolder(TempFolder&& other) noexcept : path_(std::move(other.path_)), keep_(other.keep_) {
  other.path_.clear();
}

TempFolder& TempFolder::operator=(TempFolder&& other) noexcept {
  if (this != &other) {
    if (!keep_) Remove();
    path_ = std::move(other.path_);
    keep_ = other.keep_;
    other.path_.clear();
  }
  return *this;
}

std::string TempFolder::File(const std::string& name) const {
  return path_ + "/" + name;
}

void TempFolder::Remove() {
  if (path_.empty()) return;
  RemoveTree(path_);
  path_.clear();
}

bool RemoveTree(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  std::string dir = ExtractFileDir(p);
  std::string name = ExtractFileName(p);
  if (name.empty() || name == "." || name == "..") return false;  // "", "/" and the like
  int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return errno == ENOENT;
  bool ok = RemoveAt(dirFd, name.c_str());
  ::close(dirFd);
  return ok;
}

}  // namespace plat
