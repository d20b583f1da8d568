// The linker and HEX wrappers' own parts, and the ELF reader on damaged files.
#include <gtest/gtest.h>

#include "dodevurer/toolchain32/cDevices32.h"
#include "dodevurer/toolchain32/cElf32.h"
#include "dodevurer/toolchain32/cHexWrapper.h"
#include "dodevurer/toolchain32/cLdWrapper.h"
#include "dodevurer/ts32/UnitMain.h"
#include "platform/Paths.h"
#include "support/TestPaths.h"

namespace {

using namespace ts::tc32;
using V = std::vector<std::string>;

TEST(TranslateLdArgs, TheDriversLinkLine) {
  cvtest::ScratchDir dir;
  std::string present = dir.write("lib/libmchp_peripheral_32MX150F128B.a", "!<arch>\n");
  TLdPlan plan =
      TranslateLdArgs({"-oblink.elf", "blink.o", "/kit/lib/libmchp_peripheral_32MX150F128B.a", present,
                       "-gc-sections", "-Map=blink.map", "--cref", "-T/kit/a.ld", "-T/tmp/common.ld"});
  EXPECT_EQ(plan.output, "blink.elf");
  EXPECT_EQ(plan.map, "blink.map");
  EXPECT_EQ(plan.args, (V{"-EL", "-static", "-nostdlib", "--build-id=none", "--no-warn-rwx-segments",
                          "-oblink.elf", "blink.o", present, "--gc-sections", "-Map=blink.map", "--cref",
                          "-T/kit/a.ld", "-T/tmp/common.ld"}));
  TLdPlan two = TranslateLdArgs({"-o", "x.elf", "-Map", "x.map", ""});
  EXPECT_EQ(two.output, "x.elf");
  EXPECT_EQ(two.map, "x.map");
}

TEST(MemoryUseLines, ReadBackByTheDriversMapReader) {
  cvtest::ScratchDir dir;
  TMemoryUse use;
  use.program = 0x2b68 + 0x180;
  use.bootException = 0x180;
  use.data = 0x48;
  std::string map = ".bev_excpt      0xbfc00380      0x180 load address 0x1fc00380\n" + MemoryUseLines(use);
  ts::ts32::TForm1 f(V{"x"}, dir.path());
  f.ReadMapRomUsed(dir.write("x.map", map));
  EXPECT_EQ(f.RomUsed, std::to_string(0x2b68 + 0x180));
}

TElfFile Elf(std::vector<TElfSection> s) {
  TElfFile e;
  e.sections = std::move(s);
  return e;
}

TElfSection Section(const char* name, uint32_t vma, uint32_t lma, uint32_t size,
                    uint32_t type = TElfSection::kProgBits) {
  TElfSection s;
  s.name = name;
  s.type = type;
  s.flags = TElfSection::kAlloc;
  s.address = vma;
  s.loadAddress = lma;
  s.size = size;
  return s;
}

TEST(HexSections, ProgramMemoryOnlyAtPhysicalAddresses) {
  std::string error;
  auto got = HexSections(
      Elf({Section(".reset", 0xBFC00000, 0x1FC00000, 16), Section(".text", 0x9D001A00, 0x1D001A00, 64),
           Section(".kseg", 0x9D002000, 0x9D002000, 8),   // linked without physical address
           Section(".vram", 0xA0000000, 0xA0000000, 72),  // RAM image: never in the HEX
           Section(".bss", 0xA0000048, 0xA0000048, 4, TElfSection::kNoBits),
           Section(".empty", 0x9D003000, 0x1D003000, 0), Section(".data", 0xA0000100, 0x1D002008, 8)}),
      error);
  EXPECT_EQ(error, "");
  V names;
  for (const auto& s : got) names.push_back(s.name);
  EXPECT_EQ(names, (V{".reset", ".text", ".kseg", ".data"}));
  EXPECT_EQ(got[2].physical, 0x1D002000u);
  V args = ObjcopyArgs(got, "in.elf", "out.hex");
  EXPECT_EQ(args, (V{"-O", "ihex", "-j", ".reset", "-j", ".text", "-j", ".kseg", "--change-section-lma",
                     ".kseg=0x1D002000", "-j", ".data", "in.elf", "out.hex"}));
}

TEST(HexSections, ContentsOutsideEveryMemoryIsAnError) {
  std::string error;
  EXPECT_TRUE(HexSections(Elf({Section(".odd", 0x40000000, 0x40000000, 4)}), error).empty());
  EXPECT_EQ(error, "section .odd loads at 0x40000000, outside program memory");
  error.clear();
  EXPECT_TRUE(HexSections(Elf({Section(".vram", 0xA0000000, 0xA0000000, 4)}), error).empty());
  EXPECT_EQ(error, "the program has no contents in program memory");
}

TEST(CleanHexRecords, StartAddressRecordsGoAndLinesEndWithCrLf) {
  EXPECT_EQ(
      CleanHexRecords(":020000041D00DD\n:0400000500000000F7\n:04000000000000000C\n:0400000300001000E9\n\n"
                      "junk\n:00000001FF\n"),
      ":020000041D00DD\r\n:04000000000000000C\r\n:00000001FF\r\n");
}

TEST(MemoryUse, CountsFlashByLoadAddressAndRamByRunAddress) {
  TMemoryUse use = MemoryUse(
      Elf({Section(".reset", 0xBFC00000, 0x1FC00000, 16), Section(".bev_excpt", 0xBFC00380, 0x1FC00380, 8),
           Section(".text", 0x9D001A00, 0x1D001A00, 100), Section(".sdata", 0xA0000000, 0x1D002000, 12),
           Section(".bss", 0xA000000C, 0xA000000C, 20, TElfSection::kNoBits)}));
  EXPECT_EQ(use.program, 16u + 8 + 100 + 12);
  EXPECT_EQ(use.bootException, 8u);
  EXPECT_EQ(use.data, 32u);
}

TEST(ParseElf32, DamagedFilesGiveAnErrorNeverACrash) {
  std::string good;
  // A minimal valid header: ELF32, little-endian, no sections, no program headers.
  good.assign(52, '\0');
  good.replace(0, 6,
               "\x7f"
               "ELF\x01\x01",
               6);
  std::string error;
  EXPECT_TRUE(ParseElf32(good, error).has_value()) << error;
  struct Case {
    std::string bytes;
    const char* error;
  } cases[] = {
      {"", "not an ELF file"},
      {"\x7f"
       "ELF",
       "not an ELF file"},
      {std::string("\x7f"
                   "ELF\x02\x01",
                   6) +
           std::string(46, '\0'),
       "not a little-endian 32-bit ELF file"},
      {std::string("\x7f"
                   "ELF\x01\x02",
                   6) +
           std::string(46, '\0'),
       "not a little-endian 32-bit ELF file"},
  };
  for (const auto& c : cases) {
    error.clear();
    EXPECT_FALSE(ParseElf32(c.bytes, error).has_value());
    EXPECT_EQ(error, c.error);
  }
  // Section headers that point past the end of the file.
  std::string bad = good;
  bad[32] = '\x00';
  bad[33] = '\x10';  // e_shoff = 0x1000
  bad[46] = 40;      // e_shentsize
  bad[48] = 3;       // e_shnum
  bad[50] = 1;       // e_shstrndx
  error.clear();
  EXPECT_FALSE(ParseElf32(bad, error).has_value());
  EXPECT_EQ(error, "damaged ELF file (headers outside the file)");
  // A string table index beyond the sections.
  bad[50] = 9;
  EXPECT_FALSE(ParseElf32(bad, error).has_value());
  EXPECT_EQ(error, "damaged ELF headers");
  // Every truncation of a real file is refused or read, never a crash.
  std::string real;
  std::string path = cvtest::KitDir() + "/bin/dodevurer/corvane32/gcc/pic32mx/lib/cpp-startup.o";
  if (plat::ReadFileBytes(path, real)) {
    for (size_t n = 0; n < real.size(); n += 7) ParseElf32(real.substr(0, n), error);
    auto elf = ParseElf32(real, error);
    ASSERT_TRUE(elf.has_value()) << error;
    bool reset = false;
    for (const auto& s : elf->sections) reset = reset || s.name == ".reset";
    EXPECT_TRUE(reset);
  }
}

TEST(DeviceTable, BoardDevicesAndFamilies) {
  // The compiler's defaults for the 32-bit core and its boards are all known.
  for (const char* name : {"32MX150F128B", "32MX320F128H", "32MX795F512L"})
    EXPECT_NE(FindDevice(name), nullptr) << name;
  EXPECT_EQ(FindDevice("PIC32MX150F128B"), FindDevice("32mx150f128b"));
  EXPECT_EQ(FindDevice("32MX150F128"), nullptr);
  const TDevice32* mx1 = FindDevice("32MX150F128B");
  EXPECT_EQ(mx1->ConfigWordsPhysical(), 0x1FC00BF0u);
  EXPECT_EQ(FindDevice("32MX795F512L")->ConfigWordsPhysical(), 0x1FC02FF0u);
  EXPECT_EQ(FamilyDevice("32MX795F512")->ramBytes, 128u * 1024);
  V families = Families();
  EXPECT_EQ(std::count(families.begin(), families.end(), "32MX795F512"), 1);
}

}  // namespace
