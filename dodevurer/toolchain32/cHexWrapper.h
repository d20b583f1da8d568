#pragma once
// pic32-bin2hex: writes the Intel HEX file of a linked PIC32MX program beside it (x.elf gives
// x.hex) with Debian's mipsel-linux-gnu-objcopy. Only sections that load into program flash or
// boot flash go in, at their physical addresses; RAM contents (the RAM image of generated C, the
// stack) never do. The HEX file has data, extended linear address and end records only.
#include <string>
#include <vector>

#include "dodevurer/toolchain32/cElf32.h"

namespace ts::tc32 {

struct THexSection {
  std::string name;
  uint32_t loadAddress;  // as linked
  uint32_t physical;     // where it goes in the HEX file
};

// The sections of program memory; error names a loadable section outside every known memory.
std::vector<THexSection> HexSections(const TElfFile& elf, std::string& error);

// objcopy's arguments for those sections (input and output paths last).
std::vector<std::string> ObjcopyArgs(const std::vector<THexSection>& sections, const std::string& elfPath,
                                     const std::string& hexPath);

// Keeps the records of types 00 (data), 01 (end), 02 and 04 (address); drops start-address
// records, which the loader does not read. Lines end with CR LF.
std::string CleanHexRecords(const std::string& hex);

int Pic32Bin2HexMain(const std::vector<std::string>& argv);

}  // namespace ts::tc32
