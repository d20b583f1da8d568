#pragma once
// The linker-script writer of the 32-bit driver. Generated C for the 32-bit core keeps its RAM
// image in one byte array `map` placed in the section ".vram"; before linking, the driver copies
// the linker script into its private working folder and inserts an output section of that name
// in front of the script's small-data section, so the linker reserves the array's room at the
// start of data memory. The copy is what the linker gets; the kit's script is never changed.
#include <string>
#include <vector>

namespace ts::ts32 {

class TLinker {
 public:
  std::vector<std::string> Lines;  // the script being edited
  std::string Path;                // where it was loaded from; empty until a load succeeds

  // Loads the script when the file exists; otherwise nothing changes. False when nothing loaded.
  bool LoadScript(const std::string& scriptPath);
  // The reserved size: the figure between "[" and "]" on the first line of the generated C file
  // that holds "unsigned char map["; 0 when the file is missing or the figure is no number.
  static long long ReadMapSize(const std::string& cSourcePath);
  // Inserts the reserved section before the first line (not the last) whose trimmed text begins
  // with ".sdata ALIGN(4)" or ".sbss ALIGN(4)". True when it inserted.
  bool AddReservedSection(const std::string& sectionName, const std::string& cSourcePath);
  // Writes the lines into the folder under the loaded script's file name; returns the copy's
  // path, or an empty text when nothing was loaded or the copy cannot be written.
  std::string SaveToTemp(const std::string& tempFolder) const;
};

}  // namespace ts::ts32
