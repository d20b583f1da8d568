#pragma once
// TDebugMap reads the map file that the GNU linker of the 16-bit tool chain writes, for the debug
// writer: the address and size of the sections .reset, .text, .prog and .dinit, the addresses of
// the external symbols in program memory, the span of the configuration-word regions (the
// memory regions listed after "program") and the eedata region.
//
// The reader is line-based and forgiving: a line it does not recognise is skipped, a number it
// cannot read counts 0, and a missing file leaves it empty. Nothing is reported.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/driver/cSymTable.h"

namespace cv {

class TDebugMap {
 public:
  TDebugMap();

  // Empties the table and sets the four region values to 0.
  void Clear();
  // Clears, then reads the file when it exists.
  void LoadFromFile(const std::string& path);
  // The same on lines already in memory.
  void LoadFromLines(const std::vector<std::string>& lines);
  // The value stored under a key (case-insensitive), or -1 when the key is absent. Keys: the
  // section names (address), the section names + ".size", and the external symbols.
  int32_t SymbolAddress(std::string_view name) const;

  const TSymTable& Symbols() const { return symbols_; }

  int32_t configurationLow = 0;   // lowest origin of the regions after "program"
  int32_t configurationHigh = 0;  // highest origin of those regions
  int32_t eepromStart = 0;        // eedata origin x 2
  int32_t eepromLength = 0;       // eedata length x 2

  // Field i of a text split at blanks and commas (double quotes group), read as hexadecimal
  // with or without "0x"; 0 when missing or unreadable.
  static int32_t NumberField(std::string_view text, size_t index);
  // The fields of a text as a delimited list: runs of blanks and one comma separate fields,
  // a double-quoted field may hold both.
  static std::vector<std::string> SplitFields(std::string_view text);

 private:
  void Store(std::string_view key, int32_t value);

  TSymTable symbols_;
};

}  // namespace cv
