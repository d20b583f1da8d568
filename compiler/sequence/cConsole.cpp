// The toolsuite runner, the generated-file container and the order of writing, running and
// deleting. The command line follows the toolsuite kind: the file always comes first; the
// native and sister 8-bit back ends get only the window (and, native, the Includes and working
// folders); the other suites get the device, the clock and the ROM and RAM sizes, and GCC its
// switches.
#include "compiler/sequence/cConsole.h"

#include <exception>

#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cFileTypes.h"
#include "compiler/driver/cOS.h"
#include "compiler/driver/cStreamIMC.h"
#include "platform/DelphiText.h"
#include "platform/Paths.h"
#include "platform/TempFolder.h"
#include "platform/Text.h"

namespace cv {
namespace {

// Collects the arguments and remembers the first one that must not reach a command line.
class ArgumentList {
 public:
  explicit ArgumentList(TDodevurerArguments& out) : out_(out) {}
  void Add(std::string arg, const char* what, std::string_view value) {
    if (out_.refused.empty() && plat::HasControlBreak(value)) out_.refused = what;
    out_.args.push_back(std::move(arg));
  }
  void Add(const char* sw, const char* what, std::string_view value) {
    Add(std::string(sw) + std::string(value), what, value);
  }

 private:
  TDodevurerArguments& out_;
};

void AddGccSwitches(ArgumentList& list, uint8_t core, const TDodevurerValues& v) {
  if (!v.gccOptimisation.empty())
    list.Add("-optim", "_gccOptimise", v.gccOptimisation);
  else if (core == 1 || core == 2)
    list.Add("-optim", "optimisation level", v.optimisationLevel);
  if (v.gccLink) list.Add("-link", "_gccLink", *v.gccLink);
  if (v.gccCmdCompile) list.Add("-clb", "_gccCmdCompile", *v.gccCmdCompile);
  if (v.gccCmdAssemble) list.Add("-cla", "_gccCmdAssemble", *v.gccCmdAssemble);
  if (v.gccCmdLink) list.Add("-cll", "_gccCmdLink", *v.gccCmdLink);
}

// Expected device lines by position; position 7 is "_maxaccess" or "_banka_end".
const char* const kDeviceLineNames[15] = {"_maxram", "_maxrom",      "_ports",     "_adc",          "_adres",
                                          "_eeprom", "_ram_banks",   "_maxaccess", "_lfsr",         "_usart",
                                          "_usb",    "_flash_write", "_mssp",      "_eeprom_start", "_debug"};

bool LineNames(const std::string& line, std::string_view name) {
  size_t eq = line.find('=');
  return eq != std::string::npos && plat::EqualsNoCase(plat::Trim(line.substr(0, eq)), name);
}

}  // namespace

// ---- command line --------------------------------------------------------------------------

TDodevurerArguments BuildDodevurerArguments(TDodevurerKind kind, uint8_t core, const TConsoleFields& f,
                                            const TDodevurerValues& v) {
  TDodevurerArguments out;
  ArgumentList list(out);
  list.Add(f.file, "file", f.file);
  const std::string window = "-win" + std::to_string(f.window);
  switch (kind) {
    case dkNative:
      list.Add(window, "window", "");
      list.Add(f.includesFolder, "Includes folder", f.includesFolder);
      list.Add(f.tempFolder, "temporary folder", f.tempFolder);
      return out;
    case dkQuorvel:
      list.Add(window, "window", "");
      return out;
    case dkPBP:
    case dkAllied8:
    case dkAllied16:
    case dkPellion:
    case dkGCC:
      break;
    default:
      return out;
  }
  list.Add("-pic", "device", f.device);
  list.Add("-osc", "oscillator", f.oscillator);
  if (v.debugMode) list.Add("-debug", "debug", "");
  if (v.maxRom) {
    int64_t rom =
        kind == dkPBP ? *v.maxRom : static_cast<int32_t>(static_cast<uint64_t>(*v.maxRom) & 0xFFFFFFFFu);
    list.Add("-maxrom" + std::to_string(rom), "_maxrom", "");
  }
  if (v.maxRam) list.Add("-maxram" + std::to_string(*v.maxRam), "_maxram", "");
  if (kind == dkPBP) return out;
  if (kind == dkGCC) AddGccSwitches(list, core, v);
  if ((v.maxRom && *v.maxRom != 0 && *v.maxRom < 80000) || v.smallCode)
    list.Add("-smallcode", "_smallcode", "");
  return out;
}

// ---- the runner ----------------------------------------------------------------------------

TConsole::TConsole() = default;
TConsole::~TConsole() = default;

std::string TConsole::NewWorkFolder() {
  work_.reset();
  auto folder = std::make_unique<plat::TempFolder>("compile");
  if (!folder->Valid()) return "";
  work_ = std::move(folder);
  return work_->Path();
}

void TConsole::RemoveWorkFolder() {
  work_.reset();
}

const std::string& TConsole::WorkFolder() const {
  static const std::string none;
  return work_ ? work_->Path() : none;
}

int TConsole::Run() {
  TConsoleFields fields{plat::AbsolutePath(file), window, device, oscillator, IncludesFolder(), tempFolder};
  lastArguments_ = BuildDodevurerArguments(GetDodevurerKind(), GetDodevurerCore(), fields, values);
  lastResult_ = plat::ProcessResult{};
  if (!lastArguments_.refused.empty()) {
    lastResult_.startError = "refused: " + lastArguments_.refused + " holds a line break or NUL character";
    return 0;
  }
  plat::ProcessOptions options;
  options.program = plat::AbsolutePath(programPath);
  options.args = lastArguments_.args;
  // The Windows runner changed the current folder around the run; here only the child moves.
  if (UseSharedFolders()) options.workingFolder = plat::ExtractFileDir(fields.file);
  options.tickMs = waitIntervalMs > 0 ? waitIntervalMs : 500;
  options.onTick = [this] {
    if (OnWait) OnWait(*this);
    return true;
  };
  lastResult_ = plat::RunProcess(options);
  switch (lastResult_.status) {
    case plat::ProcessResult::Status::Exited:
      return lastResult_.exitCode;
    case plat::ProcessResult::Status::Signalled:
      return 128 + lastResult_.signal;
    case plat::ProcessResult::Status::NotStarted:
      return 0;
    default:
      return -1;
  }
}

// ---- generated files -----------------------------------------------------------------------

bool WriteIntermediateFile(const std::string& path, const std::vector<std::string>& lines,
                           TDodevurerKind kind) {
  std::string text = plat::JoinLinesCrLf(lines);
  return plat::WriteFileReplacing(path, WritesNativeText(kind) ? EncodeIntermediate(text) : text);
}

bool WriteIntermediateFile(const std::string& path, const std::vector<std::string>& lines) {
  return WriteIntermediateFile(path, lines, GetDodevurerKind());
}

bool ReadIntermediateFile(const std::string& path, std::string& text, TDodevurerKind kind) {
  std::string bytes;
  if (!plat::ReadFileBytes(path, bytes)) return false;
  if (!WritesNativeText(kind)) {
    text = std::move(bytes);
    return true;
  }
  auto decoded = DecodeIntermediate(bytes);
  if (!decoded) return false;
  text = std::move(*decoded);
  return true;
}

bool ReadIntermediateFile(const std::string& path, std::string& text) {
  return ReadIntermediateFile(path, text, GetDodevurerKind());
}

std::vector<std::string> CompleteDeviceLines(const std::vector<std::string>& lines, bool maxAccessExists) {
  size_t end = 0;
  while (end < lines.size() && !plat::Trim(lines[end]).empty() && lines[end] != "** HARDWARE REGISTERS **")
    ++end;
  std::vector<std::string> out;
  size_t j = 0;
  for (int i = 0; i < 15; ++i) {
    bool access = i == 7;
    bool match = j < end &&
                 (LineNames(lines[j], kDeviceLineNames[i]) || (access && LineNames(lines[j], "_banka_end")));
    if (match) {
      out.push_back(lines[j++]);
    } else {
      const char* name = access && !maxAccessExists ? "_banka_end" : kDeviceLineNames[i];
      out.push_back(std::string(name) + "=0x00");
    }
  }
  out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(j), lines.end());
  return out;
}

// ---- one run of a compilation --------------------------------------------------------------

namespace {

// A toolsuite that could not start, was killed or stopped, or wrote no results file has failed
// the compilation, whatever its exit code says.
bool JudgeRun(const TConsole& console, const std::string& programPath, const std::string& results,
              const TReportError& report) {
  const plat::ProcessResult& r = console.LastResult();
  switch (r.status) {
    case plat::ProcessResult::Status::Exited:
      break;
    case plat::ProcessResult::Status::NotStarted:
      report("Unable to start dodevurer program : " + programPath + " (" + r.startError + ")");
      return false;
    default:
      report("Dodevurer program ended abnormally (" + r.Describe() + ") : " + programPath);
      return false;
  }
  if (!plat::FileExists(results)) {
    report("Dodevurer program wrote no results file : " + programPath);
    return false;
  }
  return true;
}

bool RunSteps(TConsole& console, const TDodevurerJob& job, const TReportError& report) {
  const TDodevurerKind kind = GetDodevurerKind();
  const bool scrambled = WritesNativeText(kind);
  const std::string source = plat::AbsolutePath(job.sourcePath);
  const std::string generated = IntermediateFile(source, kind);
  const std::string deviceFile = DeviceInfoFile(source);
  const std::string results = CompileResultsFile(source);

  console.programPath = job.programPath;
  console.file = generated;
  std::vector<std::string> deviceLines;
  if (job.listDeviceFile && !job.listDeviceFile(deviceLines)) return false;
  console.device = job.device;
  console.oscillator = std::to_string(plat::Round(job.clockMHz * 1000000.0L));
  console.window = job.window;
  console.values = job.values;
  console.tempFolder.clear();
  if (kind == dkNative) {
    console.tempFolder = console.NewWorkFolder();
    if (console.tempFolder.empty()) {
      report("Unable to create a temporary folder in " + TempFolder());
      return false;
    }
  }

  // Refuse a command that must not run before any file is written.
  TConsoleFields fields{generated,          console.window,   console.device,
                        console.oscillator, IncludesFolder(), console.tempFolder};
  TDodevurerArguments args = BuildDodevurerArguments(kind, GetDodevurerCore(), fields, console.values);
  if (!args.refused.empty()) {
    report("Dodevurer option holds a line break or NUL character : " + args.refused);
    return false;
  }

  // Whatever the results file holds now was written by the compiler; only a file the toolsuite
  // writes may tell its outcome.
  plat::DeleteFile(results);

  static const std::vector<std::string> noLines;
  const std::vector<std::string>& output = job.outputLines ? *job.outputLines : noLines;
  if (scrambled && !WriteIntermediateFile(
                       deviceFile, CompleteDeviceLines(deviceLines, job.values.maxAccessExists), kind)) {
    report("Unable to write file : " + deviceFile);
    return false;
  }
  if (!WriteIntermediateFile(generated, output, kind)) {
    if (scrambled) plat::DeleteFile(deviceFile);
    report("Unable to write file : " + generated);
    return false;
  }

  console.Run();
  if (scrambled) {
    plat::DeleteFile(generated);
    plat::DeleteFile(deviceFile);
  }
  return JudgeRun(console, job.programPath, results, report);
}

}  // namespace

bool RunDodevurer(TConsole& console, const TDodevurerJob& job, const TReportError& reportError) {
  TReportError report = reportError ? reportError : [](const std::string&) {};
  try {
    return RunSteps(console, job, report);
  } catch (const std::exception& e) {
    report(std::string("Dodevurer run failed : ") + e.what());
    return false;
  }
}

bool RunDodevurerOnFile(TConsole& console, const std::string& programPath, const std::string& generatedPath,
                        const TReportError& reportError) {
  TReportError report = reportError ? reportError : [](const std::string&) {};
  const std::string file = plat::AbsolutePath(generatedPath);
  const std::string results = CompileResultsFile(file);
  console.programPath = programPath;
  console.file = file;
  plat::DeleteFile(results);
  console.Run();
  if (!console.LastArguments().refused.empty()) {
    report("Dodevurer option holds a line break or NUL character : " + console.LastArguments().refused);
    return false;
  }
  return JudgeRun(console, programPath, results, report);
}

}  // namespace cv
