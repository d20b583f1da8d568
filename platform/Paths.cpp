// File names and whole-file access. Names are byte strings with "/" as the one separator; a name
// read from a source or a settings file has been through ToSlashes first. The extension helpers
// look only at the name part, so a dot in a folder ("proj.v2/main") is never an extension.
//
// ResolveNoCase is the one place where a Windows-spelled name meets a case-sensitive file
// system. It walks the path a component at a time and, when the exact spelling is missing, takes
// a case-insensitive match of that folder: the exact spelling first, then the others in byte
// order. A folder component only accepts folders, and a dead end goes back to the next candidate
// of an earlier component, so "LIB/x.bas" still finds lib/x.bas when a file "Lib" lies beside it.
#include "platform/Paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/Text.h"

namespace plat {

namespace {

// Position of the first byte of the name part.
size_t NameStart(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// Position of the extension's dot inside the name part, or npos.
size_t ExtDot(std::string_view path) {
  size_t start = NameStart(path);
  size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || dot < start) return std::string_view::npos;
  return dot;
}

bool StatOf(const std::string& path, struct stat& st) {
  return ::stat(path.c_str(), &st) == 0;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> Components(std::string_view path) {
  std::vector<std::string> parts;
  for (auto& p : Split(path, '/'))
    if (!p.empty()) parts.push_back(std::move(p));
  return parts;
}

// The folder a walk is in, as a name to hand to the system ("" means the current folder).
std::string FolderForSystem(const std::string& walked) {
  return walked.empty() ? "." : walked;
}

std::string Append(const std::string& walked, const std::string& name) {
  if (walked.empty()) return name;
  if (walked.back() == '/') return walked + name;
  return walked + "/" + name;
}

// Depth-first walk over the components from index i on; true with `walked` the found path.
bool ResolveFrom(const std::vector<std::string>& parts, size_t i, bool wantDir, std::string& walked) {
  if (i == parts.size()) return true;
  const std::string& part = parts[i];
  bool last = i + 1 == parts.size();
  bool needDir = !last || wantDir;

  auto usable = [&](const std::string& candidate) {
    struct stat st;
    if (needDir) return StatOf(candidate, st) && S_ISDIR(st.st_mode);
    return Exists(candidate);
  };

  if (part == "." || part == "..") {
    std::string next = Append(walked, part);
    if (!usable(next)) return false;
    std::string saved = walked;
    walked = next;
    if (ResolveFrom(parts, i + 1, wantDir, walked)) return true;
    walked = saved;
    return false;
  }

  // Exact spelling first, then the case-variants in byte order.
  std::vector<std::string> candidates;
  if (usable(Append(walked, part))) candidates.push_back(part);
  for (const auto& entry : ListDirectory(FolderForSystem(walked)))
    if (entry != part && EqualsNoCase(entry, part)) candidates.push_back(entry);

  std::string saved = walked;
  for (const auto& c : candidates) {
    std::string next = Append(saved, c);
    if (!usable(next)) continue;
    walked = next;
    if (ResolveFrom(parts, i + 1, wantDir, walked)) return true;
  }
  walked = saved;
  return false;
}

// The process's file-creation mask, read without changing it (umask() cannot only read).
mode_t CurrentUmask() {
  FILE* f = std::fopen("/proc/self/status", "re");
  mode_t mask = 022;
  if (!f) return mask;
  char line[256];
  while (std::fgets(line, sizeof line, f)) {
    unsigned value = 0;
    if (std::sscanf(line, "Umask: %o", &value) == 1) {
      mask = static_cast<mode_t>(value);
      break;
    }
  }
  std::fclose(f);
  return mask;
}

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string ToSlashes(std::string_view path) {
  std::string r(path);
  std::replace(r.begin(), r.end(), '\\', '/');
  return r;
}

std::string JoinPath(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  size_t ae = a.size();
  while (ae > 1 && a[ae - 1] == '/') --ae;
  std::string r(a.substr(0, ae));
  size_t bs = 0;
  while (bs < b.size() && b[bs] == '/') ++bs;
  if (r.back() != '/') r += '/';
  r += b.substr(bs);
  return r;
}

std::string ExtractFileDir(std::string_view path) {
  size_t start = NameStart(path);
  if (start == 0) return {};
  size_t end = start - 1;  // the separator
  while (end > 0 && path[end - 1] == '/') --end;
  if (end == 0) return "/";
  return std::string(path.substr(0, end));
}

std::string ExtractFileName(std::string_view path) {
  return std::string(path.substr(NameStart(path)));
}

std::string ExtractFileExt(std::string_view path) {
  size_t dot = ExtDot(path);
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
  size_t dot = ExtDot(path);
  std::string r(dot == std::string_view::npos ? path : path.substr(0, dot));
  r += ext;
  return r;
}

std::string RemoveFileExt(std::string_view path) {
  return ChangeFileExt(path, "");
}

std::string AbsolutePath(std::string_view path) {
  std::string full = (!path.empty() && path[0] == '/') ? std::string(path) : JoinPath(CurrentFolder(), path);
  std::vector<std::string> kept;
  for (auto& part : Components(full)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!kept.empty()) kept.pop_back();
      continue;
    }
    kept.push_back(std::move(part));
  }
  std::string r;
  for (const auto& k : kept) r += "/" + k;
  return r.empty() ? "/" : r;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return !path.empty() && StatOf(path, st) && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st;
  return !path.empty() && StatOf(path, st) && S_ISDIR(st.st_mode);
}

bool IsExecutableFile(const std::string& path) {
  return FileExists(path) && ::access(path.c_str(), X_OK) == 0;
}

std::optional<std::string> ResolveNoCase(std::string_view path) {
  if (path.empty()) return std::nullopt;
  std::string exact(path);
  if (Exists(exact)) return exact;
  std::vector<std::string> parts = Components(path);
  std::string walked = path[0] == '/' ? "/" : "";
  if (parts.empty()) return std::nullopt;  // "/" always exists, so this is "" only
  bool wantDir = path.back() == '/';
  if (!ResolveFrom(parts, 0, wantDir, walked)) return std::nullopt;
  return walked;
}

std::vector<std::string> ListDirectory(const std::string& path, bool files, bool dirs) {
  std::vector<std::string> names;
  DIR* d = ::opendir(path.empty() ? "." : path.c_str());
  if (!d) return names;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (!(files && dirs)) {
      bool isDir;
      if (e->d_type == DT_DIR) {
        isDir = true;
      } else if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
        isDir = DirectoryExists(JoinPath(path, name));  // links count as what they point at
      } else {
        isDir = false;
      }
      if (isDir ? !dirs : !files) continue;
    }
    names.push_back(std::move(name));
  }
  ::closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

bool ReadFileBytes(const std::string& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string data;
  char buf[65536];
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;  // a folder ends here too (EISDIR)
      break;
    }
    if (n == 0) break;
    data.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  if (ok) out = std::move(data);
  return ok;
}

namespace {

// Writes a new file beside the target and renames it over the target. `durable` syncs the file
// before the rename and the folder after it, so the new contents survive a power loss too.
bool WriteFileBesideAndRename(const std::string& path, std::string_view bytes, bool durable) {
  if (path.empty() || path.back() == '/') return false;
  // Writing through a link replaces the file it names, not the link.
  std::string target = path;
  struct stat lst;
  if (::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
  }
  std::string dir = ExtractFileDir(target);
  std::string temp = JoinPath(dir.empty() ? "." : dir, "." + ExtractFileName(target) + ".new-XXXXXX");
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;

  // The new file gets the old one's permissions, or those a plain create would give.
  struct stat st;
  mode_t mode = (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ? (st.st_mode & 07777)
                                                                          : (0666 & ~CurrentUmask());
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && (!durable || ::fsync(fd) == 0);
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  if (!durable) return true;
  // Make the rename itself durable; a failure here no longer risks the file's contents.
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
  return WriteFileBesideAndRename(path, bytes, true);
}

bool WriteFileReplacing(const std::string& path, std::string_view bytes) {
  return WriteFileBesideAndRename(path, bytes, false);
}

bool DeleteFile(const std::string& path) {
  return !path.empty() && ::unlink(path.c_str()) == 0;
}

bool CreateDirectories(const std::string& path) {
  if (path.empty()) return false;
  if (DirectoryExists(path)) return true;
  std::string walked = path[0] == '/' ? "/" : "";
  for (const auto& part : Components(path)) {
    walked = Append(walked, part);
    if (::mkdir(walked.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  return DirectoryExists(path);
}

std::string GetEnv(const char* name) {
  const char* v = name ? std::getenv(name) : nullptr;
  return v ? std::string(v) : std::string();
}

std::optional<std::string> EnvPath(const char* name) {
  std::string v = GetEnv(name);
  if (v.empty() || v[0] != '/') return std::nullopt;
  while (v.size() > 1 && v.back() == '/') v.pop_back();
  return v;
}

std::string ExecutableFolder() {
  std::string buf(PATH_MAX, '\0');
  for (;;) {
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return {};
    if (static_cast<size_t>(n) < buf.size()) {
      buf.resize(static_cast<size_t>(n));
      break;
    }
    buf.resize(buf.size() * 2);
  }
  // A program replaced while it runs reads as "<path> (deleted)"; its folder is still the same.
  static constexpr std::string_view kDeleted = " (deleted)";
  if (buf.size() > kDeleted.size() &&
      buf.compare(buf.size() - kDeleted.size(), kDeleted.size(), kDeleted) == 0 && !Exists(buf))
    buf.resize(buf.size() - kDeleted.size());
  return ExtractFileDir(buf);
}

std::string CurrentFolder() {
  std::string buf(256, '\0');
  for (;;) {
    if (::getcwd(buf.data(), buf.size())) {
      buf.resize(std::char_traits<char>::length(buf.c_str()));
      return buf;
    }
    if (errno != ERANGE) return {};
    buf.resize(buf.size() * 2);
  }
}

}  // namespace plat
