// The shared driver frame: command line, file names, GCC error filter, results file.
#include "dodevurer/common/cDriverFrame.h"

#include "platform/Paths.h"
#include "platform/Text.h"

namespace ts {

TDriverFrame::TDriverFrame(std::vector<std::string> params, std::string defaultDevice,
                           std::string defaultClock)
    : Device(std::move(defaultDevice)), Clock(std::move(defaultClock)), params_(std::move(params)) {}

void TDriverFrame::TakeSourcePath() {
  std::string given;
  // A switch in first place is no source path (and gives no results path of its own).
  if (params_.Count() >= 2 && !params_.Param(1).starts_with('-')) given = params_.Param(1);
  SourcePath = (!given.empty() && plat::FileExists(given)) ? given : std::string();
  // The base path drops only the extension of the file name; a dot in a folder never counts,
  // and a name without extension keeps the whole path. The compiler looks for the results file
  // at the generated file's path with ".qve", also when the file went missing.
  BasePath = given.empty() ? std::string() : plat::RemoveFileExt(given);
  ResultsPath = BasePath + ".qve";
  SourceName = SourcePath.empty() ? std::string() : plat::RemoveFileExt(plat::ExtractFileName(SourcePath));
}

void TDriverFrame::DeleteResultsFile() const {
  if (plat::FileExists(ResultsPath)) plat::DeleteFile(ResultsPath);
}

void TDriverFrame::ReadDevice() {
  std::string v = params_.GetParam("-pic");
  if (!v.empty()) Device = v;
}

void TDriverFrame::ReadClock() {
  std::string v = params_.GetParam("-osc");
  if (!v.empty()) Clock = v;
}

void TDriverFrame::ReadOptimise() {
  if (params_.HasParam("-optim")) OptimiseOption = "-O" + params_.GetParam("-optim");
}

void TDriverFrame::ReadExtraCompileOptions() {
  if (params_.HasParam("-clb")) ExtraCompileOptions = " " + params_.GetParam("-clb");
}

void TDriverFrame::ReadExtraAssemblerOptions() {
  if (params_.HasParam("-cla")) ExtraAssemblerOptions = " " + params_.GetParam("-cla");
}

void TDriverFrame::ReadExtraLinkOptions() {
  ExtraLinkOptions = ReworkLinkOptions(params_.HasParam("-cll"), params_.GetParam("-cll"));
}

void TDriverFrame::ReadLinkScript() {
  if (params_.HasParam("-link")) LinkScriptOverride = params_.GetParam("-link");
}

void TDriverFrame::ReadSmallCode() {
  LargeCode = !params_.HasParam("-smallcode");
}

std::string ReworkLinkOptions(bool present, const std::string& value) {
  std::string text = present ? " " + value : std::string();
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, 4, "-Wl,") == 0) {
      out += ' ';
      i += 4;
    } else {
      out += text[i++];
    }
  }
  return " " + plat::Trim(out);
}

std::string TDriverFrame::SourceFileName() const {
  return SourcePath.empty() ? std::string() : plat::ExtractFileName(SourcePath);
}

std::string TDriverFrame::SourceFolder() const {
  if (SourcePath.empty()) return {};
  std::string dir = plat::ExtractFileDir(plat::AbsolutePath(SourcePath));
  return dir;
}

bool TDriverFrame::WriteResults(const std::vector<std::string>& lines) const {
  // Texts from the command line (device, clock) or from tool output end up in these lines: a CR,
  // LF or NUL inside one would make the compiler read extra lines, so each becomes a blank.
  std::vector<std::string> clean = lines;
  for (auto& line : clean)
    for (char& c : line)
      if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  return plat::WriteFileAtomic(ResultsPath, plat::JoinLinesCrLf(clean));
}

void TDriverFrame::WriteSourceMissing() const {
  WriteErrorLine("ERROR - Unable to locate source file (" + SourceFileName() + ")");
}

void TDriverFrame::WriteLinkingFailed() const {
  WriteErrorLine(
      "ERROR - One or more errors have been reported during linking, build sourcefile in MPLAB to identify "
      "cause (" +
      SourceFileName() + ")");
}

void TDriverFrame::WriteHexFailed() const {
  WriteErrorLine(
      "ERROR - One or more errors have been reported when generating HEX file, build sourcefile in MPLAB to "
      "identify cause (" +
      SourceFileName() + ")");
}

void TDriverFrame::WriteSilentFailure(const std::string& step) const {
  WriteErrorLine("ERROR - " + step + " failed without an error message (" + SourceFileName() + ")");
}

std::string TDriverFrame::SuccessLine() const {
  return Device + "," + RomUsed + ",2," + Clock;
}

void TDriverFrame::WriteSuccess() const {
  WriteResults({SuccessLine(), "SUCCESS"});
}

std::vector<std::string> TDriverFrame::GccErrorLines(const std::vector<std::string>& output) {
  static const std::string kMark = " error: ";
  std::vector<std::string> lines;
  for (const auto& line : output) {
    size_t at = plat::LowerAscii(line).find(kMark);
    if (at == std::string::npos) continue;
    std::string message = plat::Trim(std::string_view(line).substr(at + kMark.size()));
    if (!message.empty() && message.back() == '.') {
      message.pop_back();
      message = plat::Trim(message);
    }
    lines.push_back(kGccPrefix + message);
  }
  return lines;
}

std::vector<std::string> TDriverFrame::ReportGccErrors(const std::vector<std::string>& output) const {
  std::vector<std::string> lines = GccErrorLines(output);
  if (!lines.empty()) WriteResults(lines);
  return lines;
}

void TDriverFrame::ShowCaption(const std::string& text) const {
  if (OnCaption) OnCaption(text);
}

void TDriverFrame::ConsoleProgress(TConsole&) {
  // No window to keep alive: the console programs print their captions and wait.
}

bool LeadingHexAfter0x(const std::string& line, unsigned long long& value) {
  size_t at = line.find("0x");
  if (at == std::string::npos) return false;
  std::string rest = plat::Trim(std::string_view(line).substr(at + 2));
  unsigned long long v = 0;
  size_t digits = 0;
  for (char c : rest) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else
      break;
    // Figures beyond 64 bits cannot be ROM sizes; stop growing rather than wrap.
    if (v > (~0ull >> 4)) return false;
    v = v * 16 + static_cast<unsigned>(d);
    ++digits;
  }
  if (digits == 0) return false;
  value = v;
  return true;
}

}  // namespace ts
