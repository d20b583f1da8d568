// The linker-map reader: a map in the 16-bit tool chain's layout, the rules for sections, symbols
// and memory regions, the number fields, and a map written by a real GNU linker.
#include "compiler/driver/cDebugMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/TestPaths.h"

namespace {

using cv::TDebugMap;
using Lines = std::vector<std::string>;

// The parts of a 16-bit tool chain map the reader looks at, with the lines around them.
const Lines kMap = {
    "Microchip PIC24 Linker",
    "",
    "Program Memory  [Origin = 0x200, Length = 0x155fe]",
    "",
    "Memory Configuration",
    "",
    "Name             Origin             Length             Attributes",
    "data             0x000800           0x004000           a !xr",
    "reset            0x000000           0x000004",
    "ivt              0x000004           0x0000fc",
    "aivt             0x000104           0x0000fc",
    "program          0x000200           0x0155fe           xr",
    "FBS              0xf80000           0x000002",
    "FOSC             0xf80008           0x000002",
    "FGS              0xf80004           0x000002",
    "FICD             0xf8000e           0x000002",
    "eedata           0x7ffc00           0x000400",
    "*default*        0x000000           0xffffffff",
    "",
    "Linker script and memory map",
    "",
    ".reset          0x000000        0x4",
    " *(.reset)",
    " .reset         0x000000        0x4 crt0.o",
    "",
    ".text           0x000200      0x1234",
    " *(.init)",
    " .text          0x000200       0x80 crt0.o",
    "                0x000200                __reset",
    ".dinit          0x001434       0x40",
    ".text           0x002000       0x20",
    ".prog\t         0x002100       0x10",
    ".prog           0x002200       0x18",
    "",
    "External Symbols in Program Memory (by address):",
    "",
    "                  0x000200                  __reset",
    "                  0x000280                  _main",
    "                  0x0002a0                  _Blink",
    "                  0x0002c0                  _Blink",
    "",
    "External Symbols in Program Memory (by name):",
    "",
    "                  0x0002a0                  _Blink",
    "                  0x000999                  _Other",
};

class DebugMap : public testing::Test {
 protected:
  cvtest::ScratchDir dir;
  TDebugMap map;

  void LoadLines(const Lines& lines) { map.LoadFromFile(dir.write("prog.map", plat::JoinLinesCrLf(lines))); }
};

TEST_F(DebugMap, SectionsFromTheirFirstLine) {
  LoadLines(kMap);
  EXPECT_EQ(map.SymbolAddress(".reset"), 0);
  EXPECT_EQ(map.SymbolAddress(".reset.size"), 4);
  EXPECT_EQ(map.SymbolAddress(".text"), 0x200);  // the later ".text " line does not count
  EXPECT_EQ(map.SymbolAddress(".text.size"), 0x1234);
  EXPECT_EQ(map.SymbolAddress(".dinit"), 0x1434);
  EXPECT_EQ(map.SymbolAddress(".dinit.size"), 0x40);
  // The first ".prog" line has a tab after the name and is not a section line.
  EXPECT_EQ(map.SymbolAddress(".prog"), 0x2200);
  EXPECT_EQ(map.SymbolAddress(".prog.size"), 0x18);
}

TEST_F(DebugMap, ExternalSymbolsOfTheAddressBlockOnly) {
  LoadLines(kMap);
  EXPECT_EQ(map.SymbolAddress("__reset"), 0x200);
  EXPECT_EQ(map.SymbolAddress("__RESET"), 0x200);  // keys ignore letter case
  EXPECT_EQ(map.SymbolAddress("_main"), 0x280);
  EXPECT_EQ(map.SymbolAddress("_Blink"), 0x2A0);  // the first of two entries
  EXPECT_EQ(map.SymbolAddress("_Other"), -1);     // listed only in the by-name block
  EXPECT_EQ(map.SymbolAddress("_missing"), -1);
}

TEST_F(DebugMap, ConfigurationRegionsAndEeprom) {
  LoadLines(kMap);
  // Regions after "program", in any order; "*default*" and eedata are not among them.
  EXPECT_EQ(map.configurationLow, 0xF80000);
  EXPECT_EQ(map.configurationHigh, 0xF8000E);
  EXPECT_EQ(map.eepromStart, 0x7FFC00 * 2);
  EXPECT_EQ(map.eepromLength, 0x400 * 2);
}

TEST_F(DebugMap, MissingPartsLeaveTheirValuesEmpty) {
  const struct {
    const char* name;
    Lines lines;
  } cases[] = {
      {"no eedata",
       {"Memory Configuration", "program 0x200 0x1000", "FBS 0xf80000 0x2", "Linker script and memory map"}},
      {"no program region", {"Memory Configuration", "FBS 0xf80000 0x2", "eedata 0x7ffc00 0x400"}},
      {"no memory configuration",
       {"program 0x200 0x1000", "FBS 0xf80000 0x2", "eedata 0x7ffc00 0x400", ".text 0x200 0x10"}},
      {"regions after the script heading",
       {"Memory Configuration", "program 0x200 0x1000", "Linker script and memory map", "FBS 0xf80000 0x2"}},
      {"only a default region",
       {"Memory Configuration", "program 0x200 0x1000", "*default* 0x000000 0xffffffff"}},
      {"region line without a blank", {"Memory Configuration", "program 0x200 0x1000", "FBS"}},
      {"empty", {}},
  };
  for (const auto& c : cases) {
    LoadLines(c.lines);
    SCOPED_TRACE(c.name);
    const bool hasRegion = std::string(c.name) == "no eedata";
    const bool hasEeprom = std::string(c.name) == "no program region";
    EXPECT_EQ(map.configurationLow, hasRegion ? 0xF80000 : 0);
    EXPECT_EQ(map.configurationHigh, hasRegion ? 0xF80000 : 0);
    EXPECT_EQ(map.eepromStart, hasEeprom ? 0xFFF800 : 0);
    EXPECT_EQ(map.eepromLength, hasEeprom ? 0x800 : 0);
    EXPECT_EQ(map.SymbolAddress(".reset"), -1);
    EXPECT_EQ(map.SymbolAddress(".dinit.size"), -1);
  }
}

TEST_F(DebugMap, MissingFileLeavesTheReaderEmpty) {
  LoadLines(kMap);
  map.LoadFromFile(dir.file("none.map"));
  EXPECT_EQ(map.Symbols().Count(), 0u);
  EXPECT_EQ(map.SymbolAddress(".text"), -1);
  EXPECT_EQ(map.configurationLow, 0);
  EXPECT_EQ(map.eepromLength, 0);
}

TEST_F(DebugMap, SymbolLinesWithoutANameAreSkipped) {
  LoadLines({"External Symbols in Program Memory (by address):", "", "0x000300", "  0x000400   _x  ",
             "External Symbols in Program Memory (by name):"});
  EXPECT_EQ(map.Symbols().Count(), 1u);
  EXPECT_EQ(map.SymbolAddress("_x"), 0x400);
}

TEST_F(DebugMap, LinesInsideTheSymbolBlockAreNotSections) {
  LoadLines({"External Symbols in Program Memory (by address):", ".text 0x000500 0x20"});
  EXPECT_EQ(map.SymbolAddress(".text"), -1);
  EXPECT_EQ(map.SymbolAddress("0x000500 0x20"), 0);  // a symbol line, oddly named
}

// A map written by GNU ld itself (the cross linker at hand), with memory regions named as the
// 16-bit tool chain's linker scripts name them and sections of known sizes.
TEST_F(DebugMap, MapWrittenByGnuLd) {
  const std::string prefix = "mipsel-linux-gnu-";
  if (!plat::FindProgram(prefix + "ld")) GTEST_SKIP() << "the mipsel binutils are not installed";
  dir.write("s.s",
            "\t.section .reset,\"ax\"\n\t.word 0x11111111\n"
            "\t.section .text,\"ax\"\n\t.space 0x1b0\n"
            "\t.section .dinit,\"a\"\n\t.space 0x30\n");
  dir.write("t.ld",
            "MEMORY {\n"
            "  data (a!xr) : ORIGIN = 0x800, LENGTH = 0x4000\n"
            "  reset : ORIGIN = 0x0, LENGTH = 0x4\n"
            "  program (xr) : ORIGIN = 0x200, LENGTH = 0x155FE\n"
            "  FGS : ORIGIN = 0xF80004, LENGTH = 0x2\n"
            "  FBS : ORIGIN = 0xF80000, LENGTH = 0x2\n"
            "  FWDT : ORIGIN = 0xF8000A, LENGTH = 0x2\n"
            "  eedata : ORIGIN = 0x7FFC00, LENGTH = 0x400\n"
            "}\n"
            "SECTIONS {\n"
            "  .reset : { *(.reset) } >reset\n"
            "  .text : { *(.text) } >program\n"
            "  .dinit : { *(.dinit) } >program\n"
            "}\n");
  for (const std::vector<std::string>& step :
       {std::vector<std::string>{prefix + "as", "-EL", "-o", "s.o", "s.s"},
        std::vector<std::string>{prefix + "ld", "-EL", "-T", "t.ld", "-Map", "s.map", "-o", "s.elf",
                                 "s.o"}}) {
    plat::ProcessOptions options;
    options.program = step[0];
    options.args.assign(step.begin() + 1, step.end());
    options.workingFolder = dir.path();
    options.timeoutMs = 30000;
    const plat::ProcessResult result = plat::RunProcess(options);
    ASSERT_TRUE(result.Succeeded()) << step[0] << ": " << result.Describe() << result.errorOutput;
  }
  map.LoadFromFile(dir.file("s.map"));
  EXPECT_EQ(map.SymbolAddress(".reset"), 0);
  EXPECT_EQ(map.SymbolAddress(".reset.size"), 4);
  EXPECT_EQ(map.SymbolAddress(".text"), 0x200);
  EXPECT_EQ(map.SymbolAddress(".text.size"), 0x1B0);
  EXPECT_EQ(map.SymbolAddress(".dinit"), 0x3B0);
  EXPECT_EQ(map.SymbolAddress(".dinit.size"), 0x30);
  EXPECT_EQ(map.SymbolAddress(".prog"), -1);
  EXPECT_EQ(map.configurationLow, 0xF80000);
  EXPECT_EQ(map.configurationHigh, 0xF8000A);
  EXPECT_EQ(map.eepromStart, 0xFFF800);
  EXPECT_EQ(map.eepromLength, 0x800);
}

struct FieldCase {
  const char* text;
  size_t index;
  int32_t value;
};

TEST(DebugMapFields, NumberFields) {
  const FieldCase cases[] = {
      {"0x000200   0x1234", 0, 0x200},
      {"0x000200   0x1234", 1, 0x1234},
      {"0x000200   0x1234", 2, 0},  // missing
      {"   0X1F,0x20", 0, 0x1F},    // lower-cased first
      {"0x1F , 0x20", 1, 0x20},     // blanks around a comma
      {"1F,,20", 1, 0},             // two commas: an empty field between
      {"1F,,20", 2, 0x20},
      {"\"0x10 0x20\" 0x30", 0, 0},  // a quoted field holds the blank: unreadable
      {"\"0x10 0x20\" 0x30", 1, 0x30},
      {"\"a\"\"b\" 7", 1, 7},
      {"crt0.o", 0, 0},
      {"0x", 0, 0},
      {"ffffffff", 0, -1},               // 32 bits, read as a signed value
      {"0x100000000", 0, 0},             // more than 32 bits: unreadable
      {"0x0000000000000200", 0, 0x200},  // 64-bit hosts print 16 digits
      {"\t0x40\t0x10", 1, 0x10},
      {"", 0, 0},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(TDebugMap::NumberField(c.text, c.index), c.value) << c.text << " #" << c.index;
  }
}

TEST(DebugMapFields, SplitFieldsLikeADelimitedList) {
  EXPECT_EQ(TDebugMap::SplitFields("a b,c"), (Lines{"a", "b", "c"}));
  EXPECT_EQ(TDebugMap::SplitFields("a,"), (Lines{"a", ""}));
  EXPECT_EQ(TDebugMap::SplitFields(",a"), (Lines{"", "a"}));
  EXPECT_EQ(TDebugMap::SplitFields("\"x, y\" z"), (Lines{"x, y", "z"}));
  EXPECT_EQ(TDebugMap::SplitFields("\"open"), (Lines{"open"}));
  EXPECT_EQ(TDebugMap::SplitFields("   "), Lines{});
}

}  // namespace
