#pragma once
// tsCorvane16: the toolsuite driver for the 16-bit core. It takes the generated C file through the
// chip maker's 16-bit COFF tool chain in the `gcc` folder beside the program: the C compiler
// writes assembler source, our peephole pass shortens it, then the assembler, the linker and the
// COFF-to-HEX converter run. For any device other than its default it first builds the two
// start-up objects from their sources. The ROM use comes from the linker's memory report, and a
// full ROM is recognised. The outcome goes into `<source>.qve`.
//
// The start-up objects are built into a private folder made for the run, so a failed start-up
// build can never link the objects of an earlier run; the assembler source of an earlier run is
// deleted before the compile for the same reason.
#include <string>
#include <vector>

#include "dodevurer/common/cDriverFrame.h"

namespace ts::ts16 {

inline constexpr const char* kDefaultDevice = "24HJ128GP502";
inline constexpr const char* kDefaultClock = "16000000";
inline constexpr const char* kCompilerProgram = "coff-cc1";
inline constexpr const char* kAssemblerProgram = "coff-as";
inline constexpr const char* kLinkerProgram = "coff-ld";
inline constexpr const char* kHexProgram = "coff-bin2hex";

class TForm1 : public TDriverFrame {
 public:
  // programFolder: the folder of the driver's program file (no trailing separator).
  TForm1(std::vector<std::string> params, std::string programFolder);

  static constexpr const char* LabelName() { return "Corvane 16 Dodevurer"; }

  bool OwnStartupObjects = false;  // the device is not exactly "24HJ128GP502"
  std::string LinkerScriptPath;    // "$gldfile/" + "-link" value, or "p" + device + ".gld", filled in
  // The run's working folder ("$tmp"); set while a run is under way (tests may set it).
  std::string TempFolder;

  // The one run: checks and tool steps, writing the results file. Call once.
  void TimerTimer();

  std::string ToolFolder() const;  // program folder + "/gcc/bin"
  TPlaceholders Placeholders() const;

  std::vector<std::string> Crt0Options() const;
  std::vector<std::string> DataInitPreprocessOptions() const;
  std::vector<std::string> DataInitOptions() const;
  std::vector<std::string> CompileOptions() const;
  std::vector<std::string> AssembleOptions() const;
  std::vector<std::string> LinkOptions() const;
  std::vector<std::string> HexOptions() const;

  // Reads the linker's captured lines: "error" (full ROM) for "could not allocate section",
  // else the "total program memory used" figure in decimal, else "0".
  void ReadLinkReport(const std::vector<std::string>& lines);
  bool RomFull() const { return RomUsed == "error"; }

  void RunOptimiser(const std::string& assemblerSource) const;

 private:
  void ReadSwitches();

  std::string programFolder_;
};

}  // namespace ts::ts16
