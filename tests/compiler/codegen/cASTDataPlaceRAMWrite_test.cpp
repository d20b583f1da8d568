// The RAM layout and the data declaration sections: placed items against their declared
// addresses (class order, core alignment, protected ranges, module variables' final addresses),
// the lines of each back end against their exact text, alignment errors and the device checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CodegenTestKit.h"
#include "compiler/ast/cSymbol.h"
#include "compiler/codegen/cASTBank.h"
#include "compiler/codegen/cASTDataPlace.h"
#include "compiler/codegen/cASTDataPlaceRAM.h"
#include "compiler/codegen/cDebug.h"
#include "compiler/driver/cASTError.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/frontend/cPreExp.h"

namespace {

using Lines = std::vector<std::string>;

class DataSections : public ::testing::Test {
 protected:
  cgtest::Toolsuite suite{0, 0};
  cgtest::SettingsGuard guard;
  cv::TASTDataPlace& place = cv::DataPlace();
  cv::TASTDataPlaceRAM& ram = cv::DataPlaceRAM();

  void SetUp() override {
    cv::PreControl().Reset();
    cv::ASTError().Clear();
    cv::Options().edsRam = false;
    place.Reset();
  }
  void TearDown() override {
    cv::PreControl().Reset();
    cv::ASTError().Clear();
    cv::Options().edsRam = false;
    place.Reset();
  }
  void Select(uint8_t kind, uint8_t core, uint8_t fp = 0) {
    suite.Select(kind, core, fp);
    place.Reset();
  }
  Lines Write(cv::TASTBank* bank = nullptr) {
    Lines lines;
    place.WriteData(bank, lines);
    return lines;
  }
  // The lines from the first one equal to `from` up to and including the first equal to `to`.
  static Lines Between(const Lines& lines, const std::string& from, const std::string& to) {
    auto a = std::find(lines.begin(), lines.end(), from);
    auto b = std::find(a, lines.end(), to);
    if (a == lines.end() || b == lines.end()) return {};
    return Lines(a, b + 1);
  }
  static bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static std::vector<std::string> ErrorTexts() {
    std::vector<std::string> texts;
    for (const auto& l : cv::ASTError().Lines()) texts.push_back(l.text);
    return texts;
  }
};

void DefineOrdinal(const char* name, int64_t value) {
  cv::PreControl().ConstDirective(
      name, std::make_unique<cv::TPreExpOrdinal>(value, cv::kPreKindOrdinal, cv::TPosition{1, 1}), {1, 1});
}

// ---- layout ---------------------------------------------------------------------------------------

TEST_F(DataSections, ClassesFollowEachOtherInOrderSortedByAddress) {
  // Registered out of order; each class is written sorted by address.
  place.AddItem(nullptr, "M1_U08", false, 8, 2, 2, false);
  place.AddItem(nullptr, "M0_U16", false, 16, 0, 2, false);
  place.AddItem(nullptr, "W0_U08", false, 8, 0, 3, false);
  place.AddItem(nullptr, "L1_U08", false, 8, 1, 6, false);
  place.AddItem(nullptr, "L0_U08", false, 8, 0, 6, false);
  place.AddItem(nullptr, "I0_U16", false, 16, 0, 7, true);
  const Lines lines = Write();
  EXPECT_EQ(Between(lines, "DF", "' ALLOC = 8"),
            (Lines{"DF", "   I0_U16,0,Word", "   L0_U08,2,Byte", "   L1_U08,3,Byte", "   W0_U08,4,Byte",
                   "   M0_U16,5,Word", "   M1_U08,7,Byte", "EDF", "' ALLOC = 8"}));
  EXPECT_EQ(ram.RAMUsedBytes, 8);  // module class of 3 bytes at 5
  EXPECT_EQ(ram.RAMUsed(), 25 + 8);
  EXPECT_EQ(cv::Debug().accessFrameBase, 0);
  EXPECT_EQ(cv::Debug().frameBase, 2);
  EXPECT_EQ(cv::Debug().workingBase, 4);
  EXPECT_EQ(cv::Debug().moduleBase, 5);
  EXPECT_EQ(cv::Debug().ramEnd, 8);
}

TEST_F(DataSections, ClassBasesAreAlignedToTheCore) {
  struct {
    uint8_t core;
    int32_t workingBase, moduleBase, used;
  } cases[] = {{0, 3, 4, 7}, {1, 4, 6, 9}, {2, 4, 8, 11}};
  for (const auto& c : cases) {
    Select(2, c.core);  // the allied 8-bit form writes the offsets plainly
    place.AddItem(nullptr, "L0_U08", false, 8, 2, 6, false);  // frame class of 3 bytes
    place.AddItem(nullptr, "W0_U08", false, 8, 0, 3, false);  // working class of 1 byte
    place.AddItem(nullptr, "M0_U08", false, 8, 2, 2, false);  // module class of 3 bytes
    const Lines lines = Write();
    EXPECT_TRUE(Has(lines, "dim W0_U08 as Byte at USER_RAM + " + std::to_string(c.workingBase)))
        << int(c.core);
    EXPECT_TRUE(Has(lines, "dim M0_U08 as Byte at USER_RAM + " + std::to_string(c.moduleBase + 2)))
        << int(c.core);
    EXPECT_EQ(ram.RAMUsedBytes, c.used) << int(c.core);
  }
}

TEST_F(DataSections, WorkingItemInAProtectedRangeMovesItsWholeClass) {
  cv::TASTBank bank;
  bank.AddRange(0x60, 16);  // absolute 0x60..0x6F, class addresses 71..86 above RAMStart 25
  place.AddItem(nullptr, "W0_U16", false, 16, 70, 3, false);
  place.AddItem(nullptr, "W1_U08", false, 8, 72, 3, false);
  place.AddItem(nullptr, "M0_U08", false, 8, 0, 2, false);
  const Lines lines = Write(&bank);
  EXPECT_TRUE(Has(lines, "   W0_U16,87,Word"));  // absolute 112: the first byte after the range
  EXPECT_TRUE(Has(lines, "   W1_U08,89,Byte"));  // moved with its class
  EXPECT_TRUE(Has(lines, "   M0_U08,90,Byte"));  // the module class starts after the moved class
  EXPECT_EQ(cv::Debug().workingBase, 0);         // the base before the items
  EXPECT_EQ(ram.RAMUsedBytes, 91);
}

TEST_F(DataSections, ModuleVariablesGetTheirFinalAddressAndUseTheirWholeSize) {
  cv::TASTBank bank;
  bank.AddRange(25 + 10, 2);  // class addresses 10 and 11
  cv::TSym buffer("buffer");
  buffer.kinds.Add(cv::kind::kArray);
  buffer.elementSize = 8;
  buffer.elementCount = 6;
  buffer.address = 4;
  place.AddItem(nullptr, "W0_U08", false, 8, 0, 3, false);    // the module class starts at 1
  place.AddItem(&buffer, "M_buffer", false, 8, 4, 2, false);  // bytes 5..10: only the last is protected
  place.TrackModuleSize(10);
  const Lines lines = Write(&bank);
  EXPECT_TRUE(Has(lines, "   M_buffer,12,Byte"));  // moved by the whole array's extent
  EXPECT_EQ(cv::Debug().moduleBase, 1);
  EXPECT_EQ(buffer.finalAddress, 12);
  EXPECT_EQ(buffer.address, 4);
  EXPECT_EQ(ram.RAMUsedBytes, 8 + 10);
}

TEST_F(DataSections, NoClassItemsWriteNoSections) {
  place.AddAlias(nullptr, "PORTB", false, 8, 0xF81);
  const Lines lines = Write();
  EXPECT_EQ(lines, (Lines{"", "' alias with absolute MCU address...", "ADF", "   PORTB,3969,Byte", "EADF"}));
  EXPECT_EQ(ram.RAMUsedBytes, 0);

  Select(6, 1);
  const Lines c = Write();
  EXPECT_EQ(c.front(), "typedef struct {");
  EXPECT_TRUE(Has(c, "// system registers..."));
  EXPECT_FALSE(Has(c, "// relocatable data..."));
  EXPECT_TRUE(
      std::none_of(c.begin(), c.end(), [](const std::string& l) { return l.find("ALLOC") != l.npos; }));
  EXPECT_EQ(ram.RAMUsed(), 20);
}

// ---- type names and class item lines -------------------------------------------------------------

TEST_F(DataSections, TypeNames) {
  struct {
    uint8_t kind, core, fp;
    int32_t bits;
    bool real, system;
    const char* name;
  } cases[] = {
      {0, 0, 0, 1, false, false, "Byte"},   {0, 0, 0, 8, false, false, "Byte"},
      {0, 0, 0, 16, false, false, "Word"},  {0, 0, 0, 32, false, false, "DWord"},
      {1, 0, 1, 32, false, false, "Long"},  {0, 0, 0, 32, true, false, "Float"},
      {0, 0, 2, 64, true, false, "DFloat"}, {0, 0, 1, 32, true, false, "DWord"},
      {1, 0, 1, 32, true, false, "Long"},   {0, 0, 0, 24, false, false, "Byte"},
      {3, 1, 2, 64, true, false, "Double"}, {3, 1, 2, 1, false, true, "Word"},
      {6, 2, 2, 1, false, true, "DWORD"},   {6, 1, 2, 64, true, false, "DFLOAT"},
      {6, 1, 2, 16, false, false, "WORD"},  {1, 0, 1, 1, false, true, "Byte"},
      {2, 0, 0, 1, false, true, "Byte"},
  };
  for (const auto& c : cases) {
    Select(c.kind, c.core, c.fp);
    cv::TSym sym("s");
    sym.systemFlag = c.system ? 1 : 0;
    const cv::TASTRamItem item(&sym, c.real, c.bits, 0, "k");
    EXPECT_EQ(ram.ItemTypeName(item), c.name) << int(c.kind) << "/" << int(c.core) << " " << c.bits;
  }
}

TEST_F(DataSections, ClassItemLineOfEachBackEnd) {
  struct {
    uint8_t kind, core;
    const char* key;
    int32_t bits, base;
    const char* line;
  } cases[] = {
      {0, 0, "W0_U08_00003", 8, 4, "   W0_U08_00003,4,Byte"},
      {4, 0, "W0_U08_00003", 8, 4, "   W0_U08_00003,4,Byte"},
      {1, 0, "W0_U08_00003", 8, 4, "W0_U08_00003 VAR Byte ext: @W0_U08_00003 = _USER_RAM + 4"},
      {2, 0, "M_x?y", 16, 3, "dim M_x_y as Word at USER_RAM + 3"},
      {5, 0, "M_x", 8, 0, "dim M_x as Byte at USER_RAM + 0"},
      {3, 1, "M_x", 16, 10, "dim M_x as Word at USER_RAM_10"},
      {6, 1, "M_x", 16, 10, "asm(\"_M_x = USER_RAM + 0x00000A;\"); extern  volatile WORD M_x;"},
      {6, 1, "W0_U16", 16, 2, "asm(\"_W0_U16 = USER_RAM + 0x000002;\"); extern  WORD W0_U16;"},
      {6, 1, "L0_U08", 8, 4096,
       "asm(\"_L0_U08 = USER_RAM + 0x001000;\"); extern  BYTE L0_U08 __attribute__((far));"},
      {6, 1, "M_y", 8, 4095, "asm(\"_M_y = USER_RAM + 0x000FFF;\"); extern  volatile BYTE M_y;"},
      {6, 2, "M_x?", 32, 8,
       "asm(\"M_x_ = USER_RAM + 0x000008;\"); extern  volatile DWORD M_x_ "
       "__attribute__((section(\".vram\")));"},
  };
  for (const auto& c : cases) {
    Select(c.kind, c.core, c.kind == 6 ? 2 : 0);
    const cv::TASTRamItem item(nullptr, false, c.bits, 0, c.key);
    EXPECT_EQ(ram.DeclarationLine(item, c.base), c.line) << int(c.kind) << " " << c.key;
  }
}

// A string's C object is the array of its characters and its zero, as long as its room, on both
// cores; a byte, a number and the 32-bit view whose address the code takes keep their types.
TEST_F(DataSections, CStringItemsAreCharacterArraysOfTheirRoom) {
  cv::TSym text("text");
  text.kinds = cv::TKindSet{cv::kind::kVariable, cv::kind::kString};
  text.baseType = cv::basetype::kChar;
  text.elementSize = 8;
  text.length = 33;
  cv::TSym number("number");
  number.kinds = cv::TKindSet{cv::kind::kVariable};
  struct {
    uint8_t core;
    cv::TSym* symbol;
    const char* key;
    int32_t bits;
    const char* line;
  } cases[] = {
      {2, &text, "M0_U264", 264,
       "asm(\"M0_U264 = USER_RAM + 0x000000;\"); extern  volatile unsigned char M0_U264[33] "
       "__attribute__((section(\".vram\")));"},
      {2, &text, "L4_U112", 112,
       "asm(\"L4_U112 = USER_RAM + 0x000000;\"); extern  unsigned char L4_U112[14] "
       "__attribute__((section(\".vram\")));"},
      {1, &text, "M0_U264", 264,
       "asm(\"_M0_U264 = USER_RAM + 0x000000;\"); extern  volatile unsigned char M0_U264[33];"},
      {2, &text, "M0_U32", 32,
       "asm(\"M0_U32 = USER_RAM + 0x000000;\"); extern  volatile DWORD M0_U32 "
       "__attribute__((section(\".vram\")));"},
      {2, &text, "M0_U08", 8,
       "asm(\"M0_U08 = USER_RAM + 0x000000;\"); extern  volatile BYTE M0_U08 "
       "__attribute__((section(\".vram\")));"},
      {2, &number, "M0_U40", 40,
       "asm(\"M0_U40 = USER_RAM + 0x000000;\"); extern  volatile BYTE M0_U40 "
       "__attribute__((section(\".vram\")));"},
  };
  for (const auto& c : cases) {
    Select(6, c.core, 2);
    const cv::TASTRamItem item(c.symbol, false, c.bits, 0, c.key);
    EXPECT_EQ(ram.DeclarationLine(item, 0), c.line) << int(c.core) << " " << c.key;
  }
}

// ---- whole sections of each back end ------------------------------------------------------------

TEST_F(DataSections, NativeAbsoluteBlockKeepsTheKeyAndMarksItsSymbol) {
  cv::TSym port("PORTB");
  place.AddAlias(&port, "PORTB?0", false, 1, 0xF81);
  place.AddItem(nullptr, "M?x", false, 8, 0, 2, false);
  const Lines lines = Write();
  EXPECT_EQ(lines, (Lines{"", "' alias with absolute MCU address...", "ADF", "   PORTB?0,3969,Byte", "EADF",
                          "", "' relocatable data...", "DF", "   M_x,0,Byte", "EDF", "' ALLOC = 1"}));
  EXPECT_EQ(port.absoluteDebugAddress, 1);
}

TEST_F(DataSections, PicBasicProSections) {
  Select(1, 0, 1);
  place.AddAlias(nullptr, "FP_REGA", true, 32, 16);
  place.AddItem(nullptr, "W0_U16", false, 16, 0, 3, false);
  EXPECT_EQ(Write(),
            (Lines{"", "' alias with absolute MCU address...", "FP_REGA VAR Long ext: @FP_REGA = 16", "",
                   "' system variables...", "DB0 VAR byte ext: @DB0 = 0", "DB1 VAR byte ext: @DB1 = 1",
                   "DW0 VAR word ext: @DW0 = 0", "DL0 VAR long ext: @DL0 = 0", "DL1 VAR long ext: @DL1 = 4",
                   "", "' relocatable data...", "USER_RAM CON 35",
                   "W0_U16 VAR Word ext: @W0_U16 = _USER_RAM + 0", "' ALLOC = 2"}));
}

TEST_F(DataSections, AlliedEightBitSections) {
  Select(2, 0);
  place.AddItem(nullptr, "M_x", false, 8, 0, 2, false);
  EXPECT_EQ(Write(), (Lines{"", "' system variables...", "dim DB0 as byte at 0", "dim DB1 as byte at 1",
                            "dim DW0 as word at 0", "dim DL0 as dword at 0", "dim DL1 as dword at 4", "",
                            "' relocatable data...", "symbol USER_RAM = 25",
                            "dim M_x as Byte at USER_RAM + 0", "' declare __ALLOC__ = 1"}));
}

TEST_F(DataSections, AlliedSixteenBitSectionsLeaveOutItsOwnRegisters) {
  Select(3, 1, 2);
  DefineOrdinal("_maxram", 30000);
  cv::PreControl().ApplyRamLimits();
  place.AddAlias(nullptr, "a0", false, 16, 0);
  place.AddAlias(nullptr, "SP", false, 16, 30);
  place.AddAlias(nullptr, "TRISB", false, 16, 0x2C8);
  place.AddItem(nullptr, "M_x", false, 16, 0, 2, false);
  EXPECT_EQ(Write(), (Lines{"", "' system variables...", "dim reg0 as WREG10", "dim reg1 as WREG11",
                            "dim a0 as WREG12", "dim a1 as WREG13", "dim a2 as WREG14", "dim sp as WREG15",
                            "", "' alias with absolute MCU address...", "dim TRISB as Word at 712", "",
                            "' relocatable data...", "dim M_x as Word at USER_RAM_0",
                            "dim USER_RAM[2] as byte", "Declare Stack_Size = 200' in words"}));
}

TEST_F(DataSections, AlliedSixteenBitStackSizeNearTheRamTop) {
  struct {
    int32_t ramMax, moduleBytes, stack;
  } cases[] = {
      {8192, 100, 200},              // far from the top
      {2048 + 100 + 400, 100, 200},  // h + 400 reaches the top: half of the 400 bytes left
      {2048 + 101 + 401, 101, 200},  // an odd use is aligned first: h = 2150
      {2048 + 300, 100, 100},        // 200 bytes left: 100 words
      {2048 + 301, 100, 101},        // 201 bytes, aligned to 202: 101 words
      {2048 + 50, 100, 0},           // the data passes the top: no stack
  };
  for (const auto& c : cases) {
    Select(3, 1, 2);
    ram.SetRamMax(c.ramMax);
    place.AddItem(nullptr, "M_x", false, 8, c.moduleBytes - 1, 2, false);
    const Lines lines = Write();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Declare Stack_Size = " + std::to_string(c.stack) + "' in words") << c.ramMax;
  }
}

TEST_F(DataSections, CSourceOnThe16BitCore) {
  Select(6, 1, 2);
  DefineOrdinal("_maxram", 8192);
  cv::PreControl().ApplyRamLimits();
  place.AddAlias(nullptr, "reg0", false, 16, 0);
  place.AddAlias(nullptr, "PORTB", false, 16, 0x2CA);
  place.AddItem(nullptr, "M_x", false, 16, 0, 2, false);
  const Lines lines = Write();
  // Type definitions: the 16-bit value is an int, the reals have 64 bits.
  EXPECT_EQ(Between(lines, "typedef struct {", "}  BYTE;").size(), 4u + 10u + 2u);
  EXPECT_TRUE(Has(lines, "   unsigned int val;"));
  EXPECT_TRUE(Has(lines, "      unsigned char b63:1;"));
  EXPECT_TRUE(Has(lines, "} DFLOAT;"));
  EXPECT_EQ(Between(lines, "// system registers...",
                    "asm(\"_a2dwptr = SYSTEM_RAM + 0x000010;\"); extern unsigned long * volatile a2dwptr;"),
            (Lines{"// system registers...",
                   "asm(\"SYSTEM_RAM   = 0x0800;\");",
                   "asm(\"_reg0 = SYSTEM_RAM + 0x000000;\"); extern volatile unsigned int reg0;",
                   "asm(\"_reg1 = SYSTEM_RAM + 0x000004;\"); extern volatile unsigned int reg1;",
                   "asm(\"_breg0 = SYSTEM_RAM + 0x000000;\"); extern volatile unsigned char breg0;",
                   "asm(\"_breg1 = SYSTEM_RAM + 0x000004;\"); extern volatile unsigned char breg1;",
                   "asm(\"_wreg0 = SYSTEM_RAM + 0x000000;\"); extern volatile unsigned short wreg0;",
                   "asm(\"_wreg1 = SYSTEM_RAM + 0x000004;\"); extern volatile unsigned short wreg1;",
                   "asm(\"_a0 = SYSTEM_RAM + 0x000008;\"); extern volatile unsigned int a0;",
                   "asm(\"_a1 = SYSTEM_RAM + 0x00000C;\"); extern volatile unsigned int a1;",
                   "asm(\"_a2 = SYSTEM_RAM + 0x000010;\"); extern volatile unsigned int a2;",
                   "asm(\"_a0bptr = SYSTEM_RAM + 0x000008;\"); extern unsigned char * volatile a0bptr;",
                   "asm(\"_a1bptr = SYSTEM_RAM + 0x00000C;\"); extern unsigned char * volatile a1bptr;",
                   "asm(\"_a2bptr = SYSTEM_RAM + 0x000010;\"); extern unsigned char * volatile a2bptr;",
                   "asm(\"_a0wptr = SYSTEM_RAM + 0x000008;\"); extern unsigned short * volatile a0wptr;",
                   "asm(\"_a1wptr = SYSTEM_RAM + 0x00000C;\"); extern unsigned short * volatile a1wptr;",
                   "asm(\"_a2wptr = SYSTEM_RAM + 0x000010;\"); extern unsigned short * volatile a2wptr;",
                   "asm(\"_a0dwptr = SYSTEM_RAM + 0x000008;\"); extern unsigned long * volatile a0dwptr;",
                   "asm(\"_a1dwptr = SYSTEM_RAM + 0x00000C;\"); extern unsigned long * volatile a1dwptr;",
                   "asm(\"_a2dwptr = SYSTEM_RAM + 0x000010;\"); extern unsigned long * volatile a2dwptr;"}));
  EXPECT_EQ(Between(lines, "// alias with absolute MCU address...", "unsigned long __nv__dwreg1;"),
            (Lines{"// alias with absolute MCU address...",
                   "asm(\"_PORTB = 0x0002CA;\"); extern volatile WORD PORTB;", "", "// relocatable data...",
                   "asm(\"USER_RAM   = 0x0814;\");",
                   "asm(\"_M_x = USER_RAM + 0x000000;\"); extern  volatile WORD M_x;",
                   "asm(\"USER_RAM_END   = 0x0816;\");", "volatile unsigned char map[22];", "// ALLOC = 2",
                   "", "// non volatile system registers...", "unsigned char __nv__breg0;",
                   "unsigned char __nv__breg1;", "unsigned short __nv__wreg0;", "unsigned short __nv__wreg1;",
                   "unsigned long __nv__dwreg0;", "unsigned long __nv__dwreg1;"}));
  EXPECT_EQ(lines.back(), "unsigned long __nv__dwreg1;");
}

TEST_F(DataSections, CSourceOnThe32BitCore) {
  Select(6, 2, 2);
  DefineOrdinal("_ramstart", 0x100);
  place.AddAlias(nullptr, "LATB", false, 32, 0x6130);
  place.AddItem(nullptr, "M_x", false, 32, 0, 2, false);
  const Lines lines = Write();
  EXPECT_TRUE(Has(lines, "   unsigned short val;"));
  EXPECT_TRUE(Has(lines, "asm(\"SYSTEM_RAM   = 0x0100;\");"));
  EXPECT_TRUE(Has(lines,
                  "asm(\"a2dwptr = SYSTEM_RAM + 0x000010;\"); extern unsigned int * volatile a2dwptr "
                  "__attribute__((section(\".vram\")));"));
  EXPECT_EQ(
      Between(lines, "// alias with absolute MCU address...", "// ALLOC = 4"),
      (Lines{"// alias with absolute MCU address...",
             "asm(\"LATB = 0x006130;\"); extern volatile DWORD LATB __attribute__((section(\".vram\")));", "",
             "// relocatable data...", "asm(\"USER_RAM   = 0x0114;\");",
             "asm(\"M_x = USER_RAM + 0x000000;\"); extern  volatile DWORD M_x "
             "__attribute__((section(\".vram\")));",
             "asm(\"USER_RAM_END   = 0x0118;\");",
             "volatile unsigned char map[24] __attribute__ ((section (\".vram\")));", "// ALLOC = 4"}));
  EXPECT_EQ(ram.RAMUsed(), 24);
}

TEST_F(DataSections, RamMapOfTheCSourceOnThe16BitCore) {
  const std::string g =
      "__eds__ volatile unsigned char __attribute__((section(\"eds\"),space(eds),address(0x0800";
  struct {
    bool eds;
    int32_t ramMax, bytes;
    Lines map;
  } cases[] = {
      {false, 16384, 100, {"volatile unsigned char map[120];"}},
      {false, 16384, 4096, {"volatile unsigned char map[4116];"}},  // RAMStart + U = 6144
      {false, 16384, 4098, {"volatile unsigned char __attribute__((far)) map[4118];"}},
      {true, 16384, 100, {g + "))) edsmap[120];"}},
      {false, 16386, 100, {g + "))) edsmap[120];"}},
      {false, 65536, 32768, {g + "))) eds1map[0x8000 - 1];", g + " + 0x8000))) eds2map[22];"}},
      {false, 65536, 32770, {g + "))) eds1map[0x8000 - 1];", g + " + 0x8000))) eds2map[24];"}},
  };
  for (const auto& c : cases) {
    Select(6, 1, 2);
    cv::Options().edsRam = c.eds;
    ram.SetRamMax(c.ramMax);
    place.AddItem(nullptr, "M_x", false, 8, c.bytes - 1, 2, false);
    const Lines lines = Write();
    const auto end = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& l) { return l.starts_with("asm(\"USER_RAM_END"); });
    ASSERT_NE(end, lines.end());
    EXPECT_EQ(Lines(end + 1, end + 1 + static_cast<long>(c.map.size())), c.map) << c.bytes;
    EXPECT_EQ(*(end + 1 + static_cast<long>(c.map.size())), "// ALLOC = " + std::to_string(c.bytes));
  }
}

// ---- failures -------------------------------------------------------------------------------------

TEST_F(DataSections, MisalignedWordsAreErrors) {
  struct {
    uint8_t core;
    int32_t bits, address;
    int errors;
    const char* text;
  } cases[] = {
      {1, 16, 1, 1,
       "ERROR, \"count(M_count)\", 0, 0, \"count(M_count) is not aligned to Word (16 bit) boundary\""},
      {1, 8, 1, 0, ""},
      {1, 32, 2, 0, ""},
      {2, 32, 2, 1,
       "ERROR, \"count(M_count)\", 0, 0, \"count(M_count) is not aligned to Long Word (32 bit) boundary\""},
      {2, 16, 4, 0, ""},
      {0, 16, 1, 0, ""},
  };
  for (const auto& c : cases) {
    Select(5 - (c.core != 0 ? 2 : 0), c.core);  // allied suites: 5 on core 0, 3 on core 1 and 2
    cv::ASTError().Clear();
    cv::TSym count("count");
    place.AddItem(&count, "M_count", false, c.bits, c.address, 2, false);
    Write();
    const auto texts = ErrorTexts();
    ASSERT_EQ(static_cast<int>(texts.size()), c.errors) << int(c.core) << " " << c.bits;
    if (c.errors) {
      EXPECT_EQ(texts[0], c.text);
    }
  }
}

// On the 32-bit core a word element of an array or a word member of a structure is not widened:
// at an even address it is aligned as its width asks. The 32-bit view of an array's start, whose
// address the code takes, is never read whole. A long element at a word boundary stays an error.
TEST_F(DataSections, PartsOfArraysAndStructuresAreAlignedByTheirOwnWidth) {
  cv::TSym words("words");
  words.kinds = cv::TKindSet{cv::kind::kVariable, cv::kind::kArray};
  words.baseType = cv::basetype::kOrdinal;
  words.elementSize = 16;
  words.elementCount = 3;
  words.address = 0;
  cv::TSym bytes("bytes");
  bytes.kinds = cv::TKindSet{cv::kind::kVariable, cv::kind::kArray};
  bytes.baseType = cv::basetype::kOrdinal;
  bytes.elementSize = 8;
  bytes.elementCount = 3;
  bytes.address = 0;
  cv::TSym longs("longs");
  longs.kinds = cv::TKindSet{cv::kind::kVariable, cv::kind::kArray};
  longs.baseType = cv::basetype::kOrdinal;
  longs.elementSize = 32;
  longs.elementCount = 3;
  longs.address = 0;
  struct {
    cv::TSym* symbol;
    int32_t bits, address;
    int errors;
  } cases[] = {
      {&words, 16, 2, 0},  // words(1)
      {&words, 16, 4, 0},  // words(2)
      {&bytes, 32, 1, 0},  // the address view of a byte array after a byte
      {&longs, 32, 2, 1},  // a long at a word boundary
      {&words, 48, 2, 0},  // the whole array, of no number type
  };
  for (const auto& c : cases) {
    Select(6, 2, 2);
    cv::ASTError().Clear();
    place.AddItem(c.symbol, "M_item", false, c.bits, c.address, 2, false);
    Write();
    EXPECT_EQ(static_cast<int>(ErrorTexts().size()), c.errors)
        << c.symbol->name << " " << c.bits << " at " << c.address;
  }
}

TEST_F(DataSections, MisalignmentIsReportedWhereTheVariableWasLastUsed) {
  Select(6, 1, 2);
  cv::TSym count("count");
  count.accessFile = "/src/main.bas";
  count.accessLine = 12;
  count.accessColumn = 5;
  place.AddItem(&count, "M_count", false, 16, 3, 2, false);
  place.AddItem(nullptr, "W_tmp_U16", false, 16, 1, 3, false);
  Write();
  const auto& lines = cv::ASTError().Lines();
  ASSERT_EQ(lines.size(), 2u);
  // No symbol: the key as the file field and in front of the message.
  EXPECT_EQ(lines[0].text,
            "ERROR, \"W_tmp_U16\", 0, 0, \"W_tmp_U16 is not aligned to Word (16 bit) boundary\"");
  EXPECT_EQ(lines[1].text,
            "ERROR, \"/src/main.bas\", 12, 5, \"count(M_count) is not aligned to Word (16 bit) boundary\"");
  EXPECT_EQ(lines[1].position.line, 12);
  EXPECT_EQ(lines[1].position.column, 5);
}

TEST_F(DataSections, RamUseAboveTheDeviceGivesItsNumberedError) {
  struct {
    uint8_t kind, core;
    int32_t ramMax, accessMax, bytes, accessBytes;
    std::vector<std::string> errors;
  } cases[] = {
      {0, 0, 125, 96, 100, 0, {}},
      {0, 0, 124, 96, 100, 0, {"ERROR, \"\", 0, 0, \"Program variable allocation exceeds device maximum\""}},
      {0,
       0,
       4096,
       30,
       10,
       6,
       {"ERROR, \"\", 0, 0, \"Program access RAM allocation exceeds device maximum\""}},
      {6, 1, 120 + 64, 0, 100, 0, {}},
      {6,
       1,
       119 + 64,
       0,
       100,
       0,
       {"ERROR, \"\", 0, 0, \"No more RAM available (64 bytes minimum is reserved for stack)\""}},
      {3, 1, 100, 0, 100, 0, {}},
      {3, 1, 99, 0, 100, 0, {"ERROR, \"\", 0, 0, \"Program variable allocation exceeds device maximum\""}},
  };
  for (const auto& c : cases) {
    Select(c.kind, c.core, c.kind == 0 ? 0 : 2);
    cv::ASTError().Clear();
    ram.SetRamMax(c.ramMax);
    ram.SetAccessMax(c.accessMax);
    if (c.accessBytes) place.AddItem(nullptr, "I_U08", false, 8, c.accessBytes - 1, 7, true);
    place.AddItem(nullptr, "M_U08", false, 8, c.bytes - c.accessBytes - 1, 2, false);
    Write();
    ASSERT_EQ(ram.RAMUsedBytes, c.bytes);
    EXPECT_EQ(ram.CheckRamLimits(), !c.errors.empty()) << int(c.kind) << " " << c.ramMax;
    EXPECT_EQ(ErrorTexts(), c.errors) << int(c.kind) << " " << c.ramMax;
  }
}

// ---- the places' storage reaches the placement ----------------------------------------------------

TEST_F(DataSections, PlacementIsThePlacesStorageReceiver) {
  cv::SetPlaceStorageReceiver(nullptr);
  place.Reset();
  EXPECT_EQ(cv::PlaceStorageReceiver(), &place);
}

}  // namespace
