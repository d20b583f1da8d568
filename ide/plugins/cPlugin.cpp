// Plug-in descriptor files and their fields (see cPlugin.h).
#include "ide/plugins/cPlugin.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "compiler/driver/cOS.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ValueStream.h"

namespace ide {

namespace {

// The last-write time of a file that exists and can be opened for reading.
std::optional<int64_t> LastWriteTime(const std::string& path) {
  if (path.empty() || !plat::FileExists(path)) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  const bool got = ::fstat(fd, &st) == 0;
  ::close(fd);
  if (!got) return std::nullopt;
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// Holds the descriptor mutex for one scope when it was obtained.
class TLockScope {
 public:
  explicit TLockScope(plat::NamedMutex& m) : m_(m), held_(m.IsOpen() && m.Lock(TPlugin::kLockWaitMs)) {}
  ~TLockScope() {
    if (held_) m_.Unlock();
  }
  TLockScope(const TLockScope&) = delete;
  TLockScope& operator=(const TLockScope&) = delete;
  bool held() const { return held_; }

 private:
  plat::NamedMutex& m_;
  bool held_;
};

// Replaces the first occurrence of a macro; false when there is none.
bool ReplaceFirst(std::string& s, const std::string& macro, const std::string& value) {
  const size_t at = s.find(macro);
  if (at == std::string::npos) return false;
  s.replace(at, macro.size(), value);
  return true;
}

}  // namespace

TPluginFolders TPluginFolders::OfKit() {
  return {cv::ProgramPluginFolder(), cv::ProgramFolder(), plat::JoinPath(cv::ProgramFolder(), "bin")};
}

TPlugin::TPlugin() {
  lock_.Open(kMutexName);
}

void TPlugin::Assign(const TPlugin& o) {
  Path = o.Path;
  Caption = o.Caption;
  Separators = o.Separators;
  EnableRule = o.EnableRule;
  Submenu = o.Submenu;
  SubmenuSeparators = o.SubmenuSeparators;
  Program = o.Program;
  ResolvedProgram = o.ResolvedProgram;
  Params = o.Params;
  Shortcut = o.Shortcut;
  InstanceMode = o.InstanceMode;
  ExtraValue = o.ExtraValue;
  CanProgram = o.CanProgram;
  AutoStart = o.AutoStart;
  InMenu = o.InMenu;
  OnToolbar = o.OnToolbar;
}

int TPlugin::ReadValues(const std::string& bytes) {
  plat::TValueReader r(bytes);
  const std::string signature = r.String();
  if (!r.ok()) return plrUnreadable;
  if (signature != kSignature) return plrBadSignature;
  const int32_t version = r.Integer32();
  if (!r.ok()) return plrUnreadable;
  if (version > 2) return plrNewerVersion;

  // Each field takes its value as it is read, so a file that breaks off keeps what came before.
  auto flags = [&](uint8_t& set, int count) {
    uint8_t v = 0;
    for (int bit = 0; bit < count && r.ok(); ++bit)
      if (r.Boolean()) v |= static_cast<uint8_t>(1u << bit);
    if (r.ok()) set = v;
  };
  auto text = [&](std::string& field) {
    std::string v = r.String();
    if (r.ok()) field = std::move(v);
  };
  auto integer = [&](int32_t& field) {
    const int32_t v = r.Integer32();
    if (r.ok()) field = v;
  };
  auto boolean = [&](bool& field) {
    const bool v = r.Boolean();
    if (r.ok()) field = v;
  };
  text(Caption);
  flags(Separators, 2);
  flags(EnableRule, 3);
  text(Submenu);
  flags(SubmenuSeparators, 2);
  integer(InstanceMode);
  integer(ExtraValue);
  text(Shortcut);
  text(Program);
  text(Params);
  boolean(CanProgram);
  if (version > 1) {
    boolean(AutoStart);
    boolean(InMenu);
    boolean(OnToolbar);
  }
  return r.ok() ? plrRead : plrUnreadable;
}

std::string TPlugin::WriteValues() const {
  plat::TValueWriter out;
  out.String(kSignature);
  out.Integer(2);
  out.String(Caption);
  out.Boolean(Separators & psBefore);
  out.Boolean(Separators & psAfter);
  out.Boolean(EnableRule & perAsmExists);
  out.Boolean(EnableRule & perHexExists);
  out.Boolean(EnableRule & perSelection);
  out.String(Submenu);
  out.Boolean(SubmenuSeparators & psBefore);
  out.Boolean(SubmenuSeparators & psAfter);
  out.Integer(InstanceMode);
  out.Integer(ExtraValue);
  out.String(Shortcut);
  out.String(Program);
  out.String(Params);
  out.Boolean(CanProgram);
  out.Boolean(AutoStart);
  out.Boolean(InMenu);
  out.Boolean(OnToolbar);
  return out.Bytes();
}

int TPlugin::LoadFromFile(const std::string& path) {
  int result = plrUnreadable;
  {
    TLockScope lock(lock_);
    if (!lock.held()) {
      RecordFileTime();
      return plrUnreadable;
    }
    if (!plat::FileExists(path)) {
      RecordFileTime();
      return plrNoFile;
    }
    std::string bytes;
    if (!plat::ReadFileBytes(path, bytes)) return plrUnreadable;
    result = ReadValues(bytes);
    if (result == plrRead) Path = path;
  }
  RecordFileTime();
  return result;
}

bool TPlugin::SaveToFile(const std::string& path) {
  TLockScope lock(lock_);
  if (!lock.held()) return false;
  // Written beside the target and renamed over it: a failed write never leaves half a descriptor.
  if (!plat::WriteFileAtomic(path, WriteValues())) return false;
  Path = path;
  // No time is recorded for the file just written, so the manager's next check sees it changed
  // even when the write fell into the same clock tick as the last read.
  FileTime = 0;
  return true;
}

void TPlugin::RecordFileTime() {
  TLockScope lock(lock_);
  if (!lock.held()) return;
  FileTime = 0;
  if (const auto t = LastWriteTime(Path)) FileTime = *t;
}

bool TPlugin::FileChanged() {
  TLockScope lock(lock_);
  if (!lock.held()) return false;
  const auto t = LastWriteTime(Path);
  return t && *t != FileTime;
}

void TPlugin::ResolveProgram(const TPluginFolders& folders) {
  ResolvedProgram = Program;
  if (plat::LowerAscii(plat::Trim(Program)).starts_with("http://")) return;
  if (!ReplaceFirst(ResolvedProgram, "$PLUGIN", folders.plugin) &&
      !ReplaceFirst(ResolvedProgram, "$IDE", folders.ide))
    ReplaceFirst(ResolvedProgram, "$COMPILER", folders.compiler);
  // Descriptors written on Windows name their programs with "\".
  ResolvedProgram = plat::ToSlashes(ResolvedProgram);
  if (ResolvedProgram.empty()) return;
  if (const auto found = plat::ResolveNoCase(ResolvedProgram); found && plat::FileExists(*found)) {
    ResolvedProgram = *found;
    return;
  }
  if (Path.empty()) return;
  const std::string beside =
      plat::JoinPath(plat::ExtractFileDir(Path), plat::ExtractFileName(ResolvedProgram));
  if (const auto found = plat::ResolveNoCase(beside); found && plat::FileExists(*found))
    ResolvedProgram = *found;
}

}  // namespace ide
