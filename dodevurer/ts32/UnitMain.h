#pragma once
// tsCorvane32: the toolsuite driver for the 32-bit core. It takes the generated C file through the
// PIC32 tool chain that lies in the `gcc` folder beside the program (compiler, linker, ELF-to-HEX
// converter, named by tsmicrochip32.ini), with two steps of its own: before linking it writes a
// copy of the linker script with a RAM section sized from the generated source, and after
// linking it reads the ROM use from the linker map. The outcome goes into `<source>.qve`.
//
// Every working file of a run (the script copy) lies in a private folder made for the run and
// removed at its end; every tool is started from an argument vector in the source's folder.
#include <string>
#include <vector>

#include "dodevurer/common/cDriverFrame.h"
#include "dodevurer/ts32/cLinker.h"
#include "dodevurer/ts32/cSystemINI.h"

namespace ts::ts32 {

inline constexpr const char* kDefaultDevice = "PIC32MX150F128B";
inline constexpr const char* kDefaultClock = "40000000";
inline constexpr const char* kLinkerProgram = "pic32-ld";

class TForm1 : public TDriverFrame {
 public:
  // programFolder: the folder of the driver's program file (no trailing separator).
  TForm1(std::vector<std::string> params, std::string programFolder);

  TIni SystemIni;
  TLinker Linker;

  std::string NoBootloaderSuffix;  // "-nobootloader" with that switch
  std::string MainScript;          // path of the device (or "-link") script
  std::string CommonScript;        // path of the common script; empty with "-link"
  std::string TempScript;          // path of the script copy with the reserved section

  // The text of the name line: the settings file's Name followed by " Dodevurer".
  std::string LabelName() const { return SystemIni.Name + " Dodevurer"; }

  // The one run: checks and tool steps, writing the results file. Call once.
  void TimerTimer();

  // The device name without its last character when that is a letter (32MX150F128B -> 32MX150F128).
  static std::string DeviceFamily(const std::string& device);
  // Argument vectors of the three tool steps, placeholders filled.
  std::vector<std::string> CompileOptions() const;
  std::vector<std::string> LinkOptions() const;
  std::vector<std::string> HexOptions() const;
  // Sets RomUsed from the map: the "total program memory used" figure plus the ".bev_excpt" size.
  void ReadMapRomUsed(const std::string& mapPath);

  // A file below the tool chain's library folder, found without regard to letter case.
  std::string LibraryPath(const std::string& relative) const;

  const std::string& ProgramFolder() const { return programFolder_; }
  // "$source" and "$root/" with their values, in the order they are replaced.
  TPlaceholders Placeholders() const;

 private:
  void ReadSwitches();
  bool ChooseScripts();
  bool MakeScriptCopy(const std::string& tempFolder);

  std::string programFolder_;
};

}  // namespace ts::ts32
