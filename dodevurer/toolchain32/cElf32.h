#pragma once
// A reader of the little-endian 32-bit ELF files the linker writes for PIC32MX: section headers
// (name, type, flags, address, size) and, for every allocated section, its load address taken
// from the program header that holds it. Used to count program memory and to choose what goes
// into the HEX file. A damaged file gives an error text, never a crash.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ts::tc32 {

struct TElfSection {
  std::string name;
  uint32_t type = 0;
  uint32_t flags = 0;
  uint32_t address = 0;  // run address (VMA)
  uint32_t size = 0;
  uint32_t loadAddress = 0;  // LMA; the run address when no program header holds the section

  static constexpr uint32_t kProgBits = 1;
  static constexpr uint32_t kNoBits = 8;
  static constexpr uint32_t kAlloc = 0x2;

  bool Allocated() const { return (flags & kAlloc) != 0; }
  // Holds bytes that a HEX file would carry.
  bool Loadable() const { return Allocated() && type != kNoBits && size > 0; }
};

struct TElfFile {
  std::vector<TElfSection> sections;
  uint32_t entry = 0;
};

// Parses the bytes of an ELF file; nothing and a reason in error when they are no valid ELF32
// little-endian file.
std::optional<TElfFile> ParseElf32(const std::string& bytes, std::string& error);
std::optional<TElfFile> ReadElf32(const std::string& path, std::string& error);

// Program memory use of a linked PIC32MX program: bytes loaded into program flash and boot
// flash (by physical load address), and data memory taken by allocated sections in RAM.
struct TMemoryUse {
  uint32_t program = 0;        // every loadable byte in flash, the boot exception code included
  uint32_t bootException = 0;  // the ".bev_excpt" section
  uint32_t data = 0;
};
TMemoryUse MemoryUse(const TElfFile& elf);

}  // namespace ts::tc32
