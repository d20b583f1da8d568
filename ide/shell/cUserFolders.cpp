// Folder seeding (see cUserFolders.h). The source tree is walked with descriptors: each folder is
// opened relative to its parent with O_NOFOLLOW and each entry is examined without following
// links, so a link swapped in during the walk is never followed either. A file is copied into a
// private temporary name beside its target and then linked to its own name, which fails when the
// name exists: no overwrite, and no half-written file under the final name.
#include "ide/shell/cUserFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "compiler/driver/cOS.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace ide {

namespace {

bool TrustedStat(const struct stat& st) {
  return S_ISDIR(st.st_mode) && (st.st_uid == 0 || st.st_uid == ::geteuid()) && (st.st_mode & 022) == 0;
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Copies one regular file (opened without following a link) to a name that must not exist yet.
void CopyFile(int sourceFolder, const std::string& name, const std::string& target) {
  struct stat existing;
  if (::lstat(target.c_str(), &existing) == 0) return;  // never overwritten, whatever it is
  const int in = ::openat(sourceFolder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (in < 0) return;
  struct stat st;
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    return;
  }
  std::string temp = plat::JoinPath(plat::ExtractFileDir(target), ".cvseed-XXXXXX");
  const int out = ::mkstemp(temp.data());
  if (out < 0) {
    ::close(in);
    return;
  }
  bool ok = true;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    if (!WriteAll(out, buffer, static_cast<size_t>(n))) {
      ok = false;
      break;
    }
  }
  ::close(in);
  ok = ::fchmod(out, st.st_mode & 0755) == 0 && ok;
  ok = ::close(out) == 0 && ok;
  if (ok) ::link(temp.c_str(), target.c_str());  // fails, and copies nothing, when the name exists
  ::unlink(temp.c_str());
}

void CopyTree(int folder, const std::string& destination, std::string_view extension, bool onlyTrusted) {
  if (!plat::CreateDirectories(destination)) {
    ::close(folder);
    return;
  }
  DIR* d = ::fdopendir(folder);
  if (!d) {
    ::close(folder);
    return;
  }
  std::vector<std::string> names;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(std::move(n));
  }
  for (const std::string& name : names) {
    struct stat st;
    if (::fstatat(::dirfd(d), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    const std::string target = plat::JoinPath(destination, name);
    if (S_ISDIR(st.st_mode)) {
      if (onlyTrusted && !TrustedStat(st)) continue;
      const int sub = ::openat(::dirfd(d), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (sub >= 0) CopyTree(sub, target, extension, onlyTrusted);
    } else if (S_ISREG(st.st_mode)) {
      if (!extension.empty() && !plat::EqualsNoCase(plat::ExtractFileExt(name), extension)) continue;
      CopyFile(::dirfd(d), name, target);
    }
  }
  ::closedir(d);
}

}  // namespace

bool IsTrustedFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && TrustedStat(st);
}

void CopyFolderTree(const std::string& source, const std::string& destination, std::string_view extension,
                    bool onlyTrustedFolders) {
  if (source.empty() || destination.empty()) return;
  if (onlyTrustedFolders && !IsTrustedFolder(source)) return;
  const int folder = ::open(source.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  CopyTree(folder, destination, extension, onlyTrustedFolders);
}

void PrepareUserFolders(std::ostream* notes) {
  if (!cv::UseSharedFolders()) return;
  const std::string data = cv::DataFolder();
  struct Seed {
    const char* folder;
    std::string destination;
    const char* extension;
  };
  const Seed seeds[] = {
      {"userlibrary", cv::UserLibraryFolder(), ""},
      {"Plugin", cv::UserPluginFolder(), ""},
      {"samples", cv::ChildNoCase(cv::UserDataFolder(), "Samples"), ".bas"},
  };
  const bool dataTrusted = IsTrustedFolder(data);
  for (const Seed& seed : seeds) {
    const std::string source = cv::ChildNoCase(data, seed.folder);
    if (!plat::DirectoryExists(source)) continue;
    if (!dataTrusted || !IsTrustedFolder(source)) {
      if (notes) *notes << "Corvane IDE: not copying " << source << ": other users can write to it\n";
      continue;
    }
    CopyFolderTree(source, seed.destination, seed.extension, true);
  }
}

}  // namespace ide
