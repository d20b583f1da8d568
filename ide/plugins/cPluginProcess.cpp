// One run of a plug-in tool (see cPluginProcess.h).
#include "ide/plugins/cPluginProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>

#include "compiler/driver/cOS.h"
#include "gui/cDesktop.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

extern char** environ;

namespace ide {

namespace {

std::atomic<uint32_t>& Counter() {
  static std::atomic<uint32_t> counter{0};
  return counter;
}

// The next id of this run: never 0, and positive so that it reads the same as a 32-bit cell.
int32_t NextId() {
  for (;;) {
    uint32_t n = ++Counter() & 0x7FFFFFFFu;
    if (n != 0) return static_cast<int32_t>(n);
  }
}

// The part before the last "." of a name; empty when it holds none.
std::string StripExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

// Creates the file 0600 or replaces the content of the one that is there; never through a link.
bool WriteFileSafely(const std::string& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EEXIST) fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  return ok;
}

bool ReadFileSafely(const std::string& path, std::string& bytes, off_t limit = -1) {
  bytes.clear();
  // Without blocking: a pipe or device planted under the name must not stop the IDE in open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | (limit >= 0 ? O_NONBLOCK : 0));
  if (fd < 0) return false;
  struct stat st {};
  if (limit >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > limit)) {
    ::close(fd);
    return false;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      bytes.clear();
      return false;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Programs of freed objects that were asked to close and have not been reaped yet.
std::mutex& OrphanLock() {
  static std::mutex m;
  return m;
}
std::vector<pid_t>& Orphans() {
  static std::vector<pid_t> list;
  return list;
}

// Holds the mutex for one side-file access when it is obtained within the wait.
class UnderMutex {
 public:
  explicit UnderMutex(plat::NamedMutex& m)
      : m_(m), held_(m.IsOpen() && m.Lock(TPluginProcess::kMutexWaitMs)) {}
  ~UnderMutex() {
    if (held_) m_.Unlock();
  }
  UnderMutex(const UnderMutex&) = delete;
  UnderMutex& operator=(const UnderMutex&) = delete;

 private:
  plat::NamedMutex& m_;
  bool held_;
};

}  // namespace

TPluginProcess::TPluginProcess(const TPlugin* descriptor, plat::WindowHandle managerId,
                               std::string tempFolder)
    : managerId_(managerId) {
  // An id whose mutex already exists belongs to another IDE of this user: take the next one.
  for (int tries = 0; tries < 1000; ++tries) {
    PluginID = NextId();
    MutexName = "Mutex_" + std::to_string(PluginID);
    mutex_.Close();
    if (mutex_.Open(MutexName) && !mutex_.ExistedBefore()) break;
  }
  BlockName = plg::kRequestBlockPrefix + std::to_string(PluginID);
  block_ = std::make_unique<TMMServer>(BlockName, kBlockSize);
  if (!descriptor) return;
  descriptor_.Assign(*descriptor);
  hasDescriptor_ = true;
  CommandLine = descriptor->Params;
  const std::string folder = tempFolder.empty() ? cv::TempFolder() : tempFolder;
  HandoverFile = SideFilePath(folder, descriptor->Caption, "ini");
  SelectedFile = SideFilePath(folder, descriptor->Caption, "selected");
  DataFile = SideFilePath(folder, descriptor->Caption, "data");
  ReplaceMacro("$PLUGIN", "\"" + HandoverFile + "\"");
}

TPluginProcess::~TPluginProcess() {
  mutex_.Close();
  EndProgram();
  DeleteSideFiles();
  if (pid_ > 0 && !reaped_) {
    std::lock_guard<std::mutex> lock(OrphanLock());
    Orphans().push_back(pid_);
  }
}

void TPluginProcess::ReapEnded() {
  std::lock_guard<std::mutex> lock(OrphanLock());
  auto& list = Orphans();
  for (size_t i = 0; i < list.size();) {
    int status = 0;
    const pid_t r = ::waitpid(list[i], &status, WNOHANG);
    if (r == 0) {
      ++i;
    } else {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

std::string TPluginProcess::SideFilePath(const std::string& folder, const std::string& caption,
                                         const std::string& ext) {
  // Only the file-name part of the caption names the file, so a caption cannot point elsewhere.
  std::string base = folder;
  if (base.empty() || base.back() != '/') base += '/';
  base += StripExtension(plat::ExtractFileName(plat::ToSlashes(caption)));
  std::string path = base + "." + ext;
  for (int n = 0; Exists(path); ++n) path = base + std::to_string(n) + "." + ext;
  return path;
}

namespace {

// A macro's value put into the parameter text at a position of the text as written.
struct TMacroValue {
  size_t at;
  size_t length;
  const std::string* value;
  bool wholeWord;  // a file name: an argument of its own even when empty ("" in the text form)
};

// Splits text into words at blanks, double quotes grouping blanks into a word and dropped; the
// values are copied into their words as they stand, outside the quote and blank rules.
std::vector<std::string> SplitWords(const std::string& text, std::vector<TMacroValue> values) {
  std::sort(values.begin(), values.end(),
            [](const TMacroValue& a, const TMacroValue& b) { return a.at < b.at; });
  std::vector<std::string> words;
  std::string word;
  bool inQuotes = false, any = false;
  size_t next = 0;
  for (size_t i = 0; i < text.size();) {
    while (next < values.size() && values[next].at < i) ++next;
    if (next < values.size() && values[next].at == i) {
      const TMacroValue& v = values[next++];
      word += *v.value;
      any = any || v.wholeWord || !v.value->empty();
      i += v.length;
      continue;
    }
    const char c = text[i++];
    if (c == '"') {
      inQuotes = !inQuotes;
      any = true;
    } else if ((c == ' ' || c == '\t') && !inQuotes) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

}  // namespace

std::vector<std::string> TPluginProcess::SplitCommandLine(const std::string& line) {
  return SplitWords(line, {});
}

std::vector<std::string> TPluginProcess::Arguments() const {
  const std::string& text = descriptor_.Params;
  std::vector<TMacroValue> values;
  const auto first = [&](const std::string& macro, const std::string& value, bool wholeWord) {
    const size_t at = text.find(macro);
    if (at != std::string::npos) values.push_back({at, macro.size(), &value, wholeWord});
  };
  if (hasDescriptor_) first("$PLUGIN", HandoverFile, true);
  if (sourceSet_) {
    first("$SOURCE", FileSource, true);
    first("$ASM", FileAsm, true);
    first("$HEX", FileHEX, true);
  }
  if (deviceSet_) first("$DEVICE", Device, false);
  return SplitWords(text, std::move(values));
}

void TPluginProcess::ReplaceMacro(const std::string& macro, const std::string& value) {
  const size_t at = CommandLine.find(macro);
  if (at != std::string::npos) CommandLine.replace(at, macro.size(), value);
}

void TPluginProcess::SetSourceFile(const std::string& path) {
  FileSource = path;
  const std::string stem = plat::RemoveFileExt(path);
  FileZRI = stem + ".cvp";
  FileAsm = stem + ".asm";
  FileHEX = stem + ".hex";
  sourceSet_ = true;
  ReplaceMacro("$SOURCE", "\"" + FileSource + "\"");
  ReplaceMacro("$ASM", "\"" + FileAsm + "\"");
  ReplaceMacro("$HEX", "\"" + FileHEX + "\"");
}

void TPluginProcess::SetDevice(const std::string& name) {
  Device = name;
  deviceSet_ = true;
  ReplaceMacro("$DEVICE", name);
}

void TPluginProcess::SetIdePath(const std::string& folder) {
  PathIDE = folder;
  PathPlugin = cv::ProgramPluginFolder();
}

void TPluginProcess::WriteHandover() {
  if (HandoverFile.empty()) return;
  plat::IniFile ini;
  std::string old;
  if (ReadFileSafely(HandoverFile, old)) ini.LoadFromText(old);
  ini.WriteString("STARTUP", "MutexID", MutexName);
  ini.WriteInteger("STARTUP", "ManagerID", managerId_);
  ini.WriteInteger("STARTUP", "PluginID", PluginID);
  ini.WriteString("STARTUP", "FileData", DataFile);
  ini.WriteString("STARTUP", "FileSelected", SelectedFile);
  ini.WriteString("IDE", "PathIDE", PathIDE);
  ini.WriteString("IDE", "PathCompiler", PathCompiler);
  ini.WriteString("IDE", "PathPlugin", PathPlugin);
  ini.WriteString("IDE", "PathPluginZRP", cv::UserPluginFolder());
  ini.WriteString("IDE", "PluginZRPFile", descriptor_.Path);
  ini.WriteString("PROJECT", "FileZRI", FileZRI);
  ini.WriteString("PROJECT", "FileSource", FileSource);
  ini.WriteString("PROJECT", "FileAsm", FileAsm);
  ini.WriteString("PROJECT", "FileHEX", FileHEX);
  ini.WriteString("PROJECT", "Device", Device);
  ini.WriteInteger("PROJECT", "OSC", Osc);
  if (redirect_.on) {
    ini.EraseSection("PROGRAMMER");
    ini.WriteString("PROGRAMMER_PLUGIN", "Name", redirect_.name);
    ini.WriteBool("PROGRAMMER_PLUGIN", "PluginRedirect", ProgrammingRole);
  }
  WriteTextFile(HandoverFile, ini.ToText());
}

bool TPluginProcess::Start() {
  if (!hasDescriptor_) return false;
  const std::string& program = descriptor_.ResolvedProgram;
  // Not an executable file: a document, a script or an address for the desktop; nothing to track.
  if (!plat::IsExecutableFile(program)) return !program.empty() && OpenDocument(program);
  WriteTextFile(DataFile, "");
  WriteTextFile(SelectedFile, "");
  if (descriptor_.Params.find("$PLUGIN") != std::string::npos) WriteHandover();

  std::vector<std::string> args = Arguments();
  args.insert(args.begin(), program);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // The tool must not inherit a signal mask or ignored signals of the IDE's threads.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    DeleteSideFiles();
    pid_ = 0;
    return false;
  }
  pid_ = pid;
  reaped_ = false;
  return true;
}

bool TPluginProcess::IsRunning() {
  if (pid_ <= 0 || reaped_) return false;
  int status = 0;
  pid_t r;
  // A signal that interrupts the call says nothing about the program: ask again.
  do r = ::waitpid(pid_, &status, WNOHANG);
  while (r < 0 && errno == EINTR);
  if (r == 0) return true;
  reaped_ = true;  // ended (or no child of ours any more)
  return false;
}

void TPluginProcess::EndProgram() {
  if (!IsRunning()) return;
  // The close message to each window of the program; a program without one gets SIGTERM.
  if (plat::PostToProcessWindows(pid_, kWmClose, 0, 0) == 0) ::kill(pid_, SIGTERM);
}

void TPluginProcess::DeleteSideFiles() {
  for (const std::string* path : {&DataFile, &SelectedFile, &HandoverFile})
    if (!path->empty() && Exists(*path)) ::unlink(path->c_str());
}

void TPluginProcess::WriteTextFile(const std::string& path, const std::string& text) {
  if (path.empty()) return;
  UnderMutex lock(mutex_);
  WriteFileSafely(path, text);
}

std::string TPluginProcess::ReadTextFile(const std::string& path) {
  if (path.empty() || !Exists(path)) return {};
  UnderMutex lock(mutex_);
  std::string bytes;
  // A file beyond the limit (or not a plain file) counts as empty: no request may make the IDE
  // read without end.
  if (!ReadFileSafely(path, bytes, kMaxTextFile)) bytes.clear();
  return bytes;
}

void TPluginProcess::WriteDataFile() {
  WriteTextFile(DataFile, DataText);
  DataText.clear();
}

void TPluginProcess::WriteSelectionFile() {
  WriteTextFile(SelectedFile, SelectedText);
}

void TPluginProcess::ReadDataFile() {
  DataText = ReadTextFile(DataFile);
}

void TPluginProcess::NotifyHandover() {
  WriteHandover();
  if (Window != 0)
    plat::PostMessage(Window, kPluginEventMessage, plg::pevHandover, 0);
  else
    NotifyWithoutWindow(kPluginIniMessage);
}

void TPluginProcess::NotifyWithoutWindow(uint32_t message) {
  if (pid_ <= 0) return;
  if (Window != 0)
    plat::PostMessage(Window, message, 0, 0);
  else
    plat::PostToProcessWindows(pid_, message, 0, 0);
}

}  // namespace ide
