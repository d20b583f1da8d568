#pragma once
// What both toolsuite drivers share: the settings of one run taken from the command line, the
// file names derived from the source path, the GCC error filter and every line the drivers write
// into the results file `<source>.qve`, which is the only way back to the compiler (the exit code
// is always 0).
//
// The drivers are console programs: instead of a progress window they have a caption sink (the
// main program prints each step's caption) and the runner's progress handler. The
// results file is always written whole through a file beside it and a rename, so the compiler
// never reads half a file.
#include <functional>
#include <string>
#include <vector>

#include "compiler/driver/cCommandParams.h"
#include "dodevurer/common/cConsole.h"
#include "dodevurer/common/cToolArgs.h"

namespace ts {

// Result-line texts (the compiler reads everything after the first "]").
inline constexpr const char* kErrorPrefix = "ERROR AT LINE [0] ";
inline constexpr const char* kGccPrefix = "ERROR AT LINE [0] [GCC] ";

class TDriverFrame {
 public:
  // params: the command line as main() received it (parameter 0 is the program).
  TDriverFrame(std::vector<std::string> params, std::string defaultDevice, std::string defaultClock);
  virtual ~TDriverFrame() = default;
  TDriverFrame(const TDriverFrame&) = delete;
  TDriverFrame& operator=(const TDriverFrame&) = delete;

  const cv::cCommandParams& Params() const { return params_; }

  // ---- settings of the run (texts, as the drivers keep them) ----
  std::string SourcePath;   // the generated C file; empty when missing
  std::string BasePath;     // source path without the extension of its file name
  std::string ResultsPath;  // BasePath + ".qve"
  std::string SourceName;   // file name without folder and extension ("$source")
  std::string Device;       // "-pic"
  std::string Clock;        // "-osc", passed through unchanged
  std::string OptimiseOption = "-O0";
  std::string ExtraCompileOptions;     // " " + "-clb"
  std::string ExtraAssemblerOptions;   // " " + "-cla"
  std::string ExtraLinkOptions = " ";  // "-cll" reworked
  std::string LinkScriptOverride;      // "-link"
  bool LargeCode = true;               // false with "-smallcode"
  std::string RomUsed = "0";

  // ---- start of a run ----
  // Takes the source path from the first parameter (only when there are at least two) and
  // derives the base, results and name texts. A parameter that names no file leaves the source
  // path empty but still places the results file beside it, where the compiler looks for it.
  void TakeSourcePath();
  void DeleteResultsFile() const;
  // Switch readers, each setting its text from the command line.
  void ReadDevice();
  void ReadClock();
  void ReadOptimise();
  void ReadExtraCompileOptions();
  void ReadExtraAssemblerOptions();
  void ReadExtraLinkOptions();
  void ReadLinkScript();
  void ReadSmallCode();

  // The source file's name with its extension; empty when the source path is empty.
  std::string SourceFileName() const;
  // The folder of the source file (tools start there); empty when the source path is empty.
  std::string SourceFolder() const;

  // ---- results ----
  // Replaces the results file with the lines (CR LF after each). False when it cannot be written.
  bool WriteResults(const std::vector<std::string>& lines) const;
  bool WriteErrorLine(const std::string& text) const { return WriteResults({kErrorPrefix + text}); }
  void WriteSourceMissing() const;
  void WriteLinkingFailed() const;
  void WriteHexFailed() const;
  // The success line (device, ROM used, "2", clock) and "SUCCESS".
  void WriteSuccess() const;
  std::string SuccessLine() const;

  // The GCC error filter: one "[GCC]" line per output line that holds " error: " (lower-cased
  // search), its message trimmed and without one final full stop. When it made any line, the
  // results file is replaced by exactly these lines. Returns the lines made.
  std::vector<std::string> ReportGccErrors(const std::vector<std::string>& output) const;
  static std::vector<std::string> GccErrorLines(const std::vector<std::string>& output);

  // A compile (32-bit) or assemble (16-bit) step that left no object file and no message would
  // otherwise leave no results file at all, which the compiler reads as a success. This line
  // names the step instead.
  void WriteSilentFailure(const std::string& step) const;

  // ---- progress ----
  // Shows a step's caption (the main program prints it).
  std::function<void(const std::string&)> OnCaption;
  void ShowCaption(const std::string& text) const;
  // The runner's progress handler; the console programs have no window to serve.
  void ConsoleProgress(TConsole& sender);

 private:
  cv::cCommandParams params_;
};

// "-Wl," dropped from a "-cll" value, trimmed, one blank in front; one blank without the switch.
std::string ReworkLinkOptions(bool present, const std::string& value);
// Text after the first "0x" of a lower-cased line, trimmed, read as leading hexadecimal digits.
// Returns false when the line holds no "0x" or no digit follows it.
bool LeadingHexAfter0x(const std::string& line, unsigned long long& value);

}  // namespace ts
