#pragma once
// pic32-ld: takes the chip maker's PIC32 linker command line and runs Debian's
// mipsel-linux-gnu-ld, then adds the program memory use to the map. GNU ld writes no total of its
// own; the driver reads the line "Total Program Memory used" (the boot exception code is counted
// apart, on its ".bev_excpt" line, and added by the reader).
#include <string>
#include <vector>

#include "dodevurer/toolchain32/cElf32.h"

namespace ts::tc32 {

struct TLdPlan {
  std::vector<std::string> args;
  std::string output;  // -o
  std::string map;     // -Map=
};

// The translated arguments: the chip maker's single-dash long options in GNU form, and the
// device's peripheral archive left out when the kit has none.
TLdPlan TranslateLdArgs(const std::vector<std::string>& in);

// The lines added to the end of the map.
std::string MemoryUseLines(const TMemoryUse& use);

int Pic32LdMain(const std::vector<std::string>& argv);

}  // namespace ts::tc32
