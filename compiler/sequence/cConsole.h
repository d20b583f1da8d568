#pragma once
// TConsole, the toolsuite runner: it writes the generated source beside the BASIC source (for
// kinds 0 and 4 in the scrambled container, with the device file ".inf"), starts the selected
// toolsuite program on it, waits for it and, for kinds 0 and 4, deletes both files again.
//
// The program is started from an argument vector (one element per switch, the switch and its
// value in one element, as the program's own command-line reader expects), never through a
// shell, so no value taken from a source (a device name, "_gccLink", "_gccCmdCompile", ...) can
// add a switch or run a command; a value holding a NUL or a line break is refused before
// anything is written. Paths on the command line are absolute, so no file name can be read as
// a switch, and PATH is never searched for the program.
//
// Unlike the toolsuite's own exit code, which says nothing, the run itself is judged: a program
// that cannot be started, is killed, or ends without writing its results file fails the
// compilation with a message of its own instead of leaving an empty results file that would read
// as a success.
//
// What this unit needs of other parts of the compiler arrives through TDodevurerValues (symbol
// values and compile options), the device-file callback and the error callback of
// TDodevurerJob.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compiler/driver/cDodevurerKind.h"
#include "platform/Object.h"
#include "platform/Process.h"

namespace plat {
class TempFolder;
}

namespace cv {

// Values of one compilation that reach the toolsuite command line. The compile sequence fills
// them from the preprocessor symbols and the compile options.
struct TDodevurerValues {
  bool debugMode = false;               // IsDebugMode: "-debug"
  std::optional<int64_t> maxRom;        // "_maxrom" exists: its ordinal value
  std::optional<int64_t> maxRam;        // "_maxram" exists: its ordinal value
  bool smallCode = false;               // "_smallcode" is a Boolean with the value true
  std::string gccOptimisation;          // TOptions.GccOptimisation ("" when not given)
  std::string optimisationLevel = "0";  // the level text of the command line's -O
  // Each present when the symbol holds a text.
  std::optional<std::string> gccLink;         // "_gccLink": "-link"
  std::optional<std::string> gccCmdCompile;   // "_gccCmdCompile": "-clb"
  std::optional<std::string> gccCmdAssemble;  // "_gccCmdAssemble": "-cla"
  std::optional<std::string> gccCmdLink;      // "_gccCmdLink": "-cll"
  bool maxAccessExists = false;               // "_maxaccess" exists (names a device line put back)
};

// The argument vector of a toolsuite program (without the program itself).
struct TDodevurerArguments {
  std::vector<std::string> args;
  // The name of the first value that holds a NUL, CR or LF ("device", "_gccLink", ...); the
  // command must then not run.
  std::string refused;
};

// The runner's fields that enter the command line.
struct TConsoleFields {
  std::string file;            // the generated file
  int64_t window = 0;          // "-win"
  std::string device;          // "-pic"
  std::string oscillator;      // "-osc": the clock in Hz, decimal
  std::string includesFolder;  // Corvane08 (dkNative)
  std::string tempFolder;      // Corvane08: the compilation's private working folder
};

TDodevurerArguments BuildDodevurerArguments(TDodevurerKind kind, uint8_t core, const TConsoleFields& fields,
                                            const TDodevurerValues& values);

class TConsole : public plat::TObject {
 public:
  TConsole();
  ~TConsole() override;

  // Called about every waitIntervalMs while the program runs (the IDE pumps its messages here).
  std::function<void(TConsole&)> OnWait;
  int waitIntervalMs = 500;
  std::string programPath;
  std::string file;
  int64_t window = 0;
  std::string device;
  std::string oscillator;
  // The compilation's private working folder (the temporary-folder argument of Corvane08).
  std::string tempFolder;
  TDodevurerValues values;

  // Builds the command line for the selected toolsuite, runs the program and waits for it.
  // Returns its exit code: 0 when it could not be started or the command was refused,
  // 128 + the signal when it was killed.
  int Run();

  const plat::ProcessResult& LastResult() const { return lastResult_; }
  const TDodevurerArguments& LastArguments() const { return lastArguments_; }

  // A fresh private working folder for this compilation; the previous one is removed. Empty
  // when none could be made.
  std::string NewWorkFolder();
  const std::string& WorkFolder() const;
  // Removes the working folder now (a program that ends by a signal runs no destructors).
  void RemoveWorkFolder();

 private:
  plat::ProcessResult lastResult_;
  TDodevurerArguments lastArguments_;
  std::unique_ptr<plat::TempFolder> work_;
};

// Writes a generated file for the kind: the lines, each ended by CR LF, in the scrambled container
// for the kinds that write the native text (WritesNativeText) and as plain text for the others. The file is
// replaced in one step, so a failed write leaves the old file or none, never half of one. False on failure.
bool WriteIntermediateFile(const std::string& path, const std::vector<std::string>& lines,
                           TDodevurerKind kind);
bool WriteIntermediateFile(const std::string& path, const std::vector<std::string>& lines);
// Reads a generated file back: for the native text false on a read failure or another magic.
bool ReadIntermediateFile(const std::string& path, std::string& text, TDodevurerKind kind);
bool ReadIntermediateFile(const std::string& path, std::string& text);

// The device lines as the native back end reads them: fifteen lines by position before the
// first empty line. A device line that the symbol store left out (a symbol of another class, a
// "_maxaccess" that is no ordinal) is put back as name + "=0x00" at its place, so that every
// later value stays in its field.
std::vector<std::string> CompleteDeviceLines(const std::vector<std::string>& lines, bool maxAccessExists);

// One toolsuite run of a compilation, as the compile sequence hands it over.
struct TDodevurerJob {
  std::string programPath;  // the toolsuite program
  std::string sourcePath;   // the BASIC source; every written path is derived from its name
  const std::vector<std::string>* outputLines = nullptr;  // the generated source
  // The device file's lines (TAST.ListHardwareRegisters); false when building them raised an
  // error, which the callee has reported.
  std::function<bool(std::vector<std::string>&)> listDeviceFile;
  std::string device;
  long double clockMHz = 0;
  int64_t window = 0;
  TDodevurerValues values;
};

// Reports an error of the run (the compile sequence adds it to the diagnostics).
using TReportError = std::function<void(const std::string& text)>;

// Writes the files, runs the selected toolsuite and cleans up. True when the toolsuite ran to its
// end and wrote its results file; false when the compilation failed here (the error has been
// reported, or came from listDeviceFile): the caller then clears ok and saves the diagnostics to
// the results file.
bool RunDodevurer(TConsole& console, const TDodevurerJob& job, const TReportError& reportError);

// The IDE's run of the selected toolsuite on a file that already is generated source: the file
// is handed over as it is (the runner's device, oscillator and values stay as they were), and
// the run is judged as above.
bool RunDodevurerOnFile(TConsole& console, const std::string& programPath, const std::string& generatedPath,
                        const TReportError& reportError);

}  // namespace cv
