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

namespace ide {

namespace {

// Component-stream value tags.
enum : uint8_t {
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaString = 6,
  vaFalse = 8,
  vaTrue = 9,
  vaLString = 12,
};

// Decodes values from the bytes of one file; the first failure sticks (ok false) and every later
// read gives a neutral value, so the caller checks once after a group of reads.
class TValueReader {
 public:
  explicit TValueReader(const std::string& bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }

  int32_t Integer() {
    switch (Tag()) {
      case vaInt8:
        return static_cast<int8_t>(Unsigned(1));
      case vaInt16:
        return static_cast<int16_t>(Unsigned(2));
      case vaInt32:
        return static_cast<int32_t>(Unsigned(4));
      default:
        return Fail(), 0;
    }
  }
  bool Boolean() {
    switch (Tag()) {
      case vaFalse:
        return false;
      case vaTrue:
        return true;
      default:
        return Fail(), false;
    }
  }
  std::string String() {
    size_t length = 0;
    switch (Tag()) {
      case vaString:
        length = Unsigned(1);
        break;
      case vaLString:
        length = Unsigned(4);
        break;
      default:
        return Fail(), std::string();
    }
    if (!ok_ || length > bytes_.size() - at_) return Fail(), std::string();
    std::string s = bytes_.substr(at_, length);
    at_ += length;
    return s;
  }

 private:
  void Fail() { ok_ = false; }
  int Tag() { return ok_ ? static_cast<int>(Unsigned(1)) : -1; }
  uint32_t Unsigned(size_t n) {
    if (!ok_ || n > bytes_.size() - at_) return Fail(), 0;
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i)
      v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[at_ + i])) << (8 * i);
    at_ += n;
    return v;
  }

  const std::string& bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

void PutInteger(std::string& out, int32_t v) {
  auto put = [&](uint8_t tag, size_t n) {
    out += static_cast<char>(tag);
    for (size_t i = 0; i < n; ++i) out += static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
  };
  if (v >= -128 && v <= 127)
    put(vaInt8, 1);
  else if (v >= -32768 && v <= 32767)
    put(vaInt16, 2);
  else
    put(vaInt32, 4);
}

void PutBoolean(std::string& out, bool v) {
  out += static_cast<char>(v ? vaTrue : vaFalse);
}

void PutString(std::string& out, const std::string& s) {
  if (s.size() <= 255) {
    out += static_cast<char>(vaString);
    out += static_cast<char>(s.size());
  } else {
    out += static_cast<char>(vaLString);
    const auto n = static_cast<uint32_t>(s.size());
    for (int i = 0; i < 4; ++i) out += static_cast<char>(n >> (8 * i));
  }
  out += s;
}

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
  TValueReader r(bytes);
  const std::string signature = r.String();
  if (!r.ok()) return plrUnreadable;
  if (signature != kSignature) return plrBadSignature;
  const int32_t version = r.Integer();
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
    const int32_t v = r.Integer();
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
  std::string out;
  PutString(out, kSignature);
  PutInteger(out, 2);
  PutString(out, Caption);
  PutBoolean(out, Separators & psBefore);
  PutBoolean(out, Separators & psAfter);
  PutBoolean(out, EnableRule & perAsmExists);
  PutBoolean(out, EnableRule & perHexExists);
  PutBoolean(out, EnableRule & perSelection);
  PutString(out, Submenu);
  PutBoolean(out, SubmenuSeparators & psBefore);
  PutBoolean(out, SubmenuSeparators & psAfter);
  PutInteger(out, InstanceMode);
  PutInteger(out, ExtraValue);
  PutString(out, Shortcut);
  PutString(out, Program);
  PutString(out, Params);
  PutBoolean(out, CanProgram);
  PutBoolean(out, AutoStart);
  PutBoolean(out, InMenu);
  PutBoolean(out, OnToolbar);
  return out;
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
