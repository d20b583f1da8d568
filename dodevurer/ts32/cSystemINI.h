#pragma once
// The 32-bit driver's tool settings, read from "tsmicrochip32.ini" beside the program (section
// "APPLICATION", keys "Name", "GCC", "GCCBinToHex", "Path"). No program of the system writes the
// file; a missing or unreadable file leaves the built-in defaults. A relative "Path" counts from
// the program folder, so a kit can be moved as a whole.
#include <string>

namespace ts::ts32 {

inline constexpr const char* kSettingsFileName = "tsmicrochip32.ini";
inline constexpr const char* kSettingsSection = "APPLICATION";

class TIni {
 public:
  // Defaults for a program in programFolder (no trailing separator).
  explicit TIni(const std::string& programFolder);

  std::string Name = "Corvane 32";
  std::string GCC = "pic32-gcc";
  std::string GCCBinToHex = "pic32-bin2hex";
  std::string Path;  // the folder all three tools are run from

  // Reads the four keys in the order Name, GCC, GCCBinToHex, Path, each with the value held as
  // its default. Nothing changes when the file does not exist.
  void Load(const std::string& iniPath);

 private:
  std::string programFolder_;
};

}  // namespace ts::ts32
