// Reading the toolsuite's output back for the debug information file: a gpasm listing of a small
// program with markers and a constant table, the configuration and EEPROM records of a PIC18
// HEX file, the marker layouts of the other kinds, a GNU linker map and procedure ranges.
#include "compiler/codegen/cDebug.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "tests/support/TestPaths.h"

namespace {

class DebugReaders : public ::testing::Test {
 protected:
  void SetUp() override {
    debug.Clear();
    debug.core = 0;
    debug.dodevurerKind = cv::dkNative;
    debug.programMemorySize = 0x10000;
  }
  cv::TDebug debug;
  cvtest::ScratchDir dir;
};

// A native-kind program as the 8-bit back end writes it: marker labels in column 1, a constant
// table after its "_DB_" label, code after the table, then the end-of-program marker.
const char* const kProgram =
    "\tlist p=18f25k22\n"
    "\torg 0\n"
    "\tnop\n"
    "?I000000_F000_000003_M000000 ; L#MK x = 1\n"
    "\tmovlw 1\n"
    "\tmovwf 0x20,0\n"
    "?I000001_F000_000004_P000002 ; L#MK y = 2\n"
    "?I000002_F000_000005_P000002 ; L#MK y = 3\n"
    "\tgoto $\n"
    "_DB_StrConst_00\n"
    "\tDB 0x41, 0x42, 0x43, 0\n"
    "\tdb 1,2\n"
    "\tnop\n"
    "?I000003_END ; L#MK end of the program\n"
    "\tnop\n"
    "\tend\n";

TEST_F(DebugReaders, GpasmListingGivesWordsMarkersAndTheConstantTable) {
  const std::string asmPath = dir.write("prog.asm", kProgram);
  plat::ProcessOptions options;
  options.program = "gpasm";
  options.args = {"-p18f25k22", "-o", dir.file("prog.hex"), asmPath};
  options.workingFolder = dir.path();
  options.timeoutMs = 30000;
  const plat::ProcessResult run = plat::RunProcess(options);
  ASSERT_TRUE(run.Succeeded()) << run.Describe() << run.output;
  debug.SetFileName(dir.file("prog.bas"));
  debug.ReadListing();

  struct Expect {
    int32_t address;
    uint8_t kind;
    int32_t module;
    uint32_t word;
    uint8_t section;
    const char* label;
    char letter;
    int32_t line;
  } expected[] = {
      {0x0, 0, -1, 0x0000, 0, "", 0, 0},   // before the first marker
      {0x2, 1, 0, 0x0E01, 0, "", 'M', 3},  // marker filled by its word
      {0x4, 0, 0, 0x6E20, 0, "", 0, 0},
      {0x6, 1, 0, 0xEF03, 0, "", 'P', 5},               // two markers at one address: the later
      {0x8, 0, 0, 0xF000, 0, "", 0, 0},                 // second word of goto
      {0xA, 0, 0, 0x4241, 3, "_DB_StrConst_00", 0, 0},  // first table word carries the label
      {0xC, 0, 0, 0x0043, 3, "", 0, 0},
      {0xE, 0, 0, 0x0201, 3, "", 0, 0},   // a lower-case db line is table data too
      {0x10, 0, 0, 0x0000, 0, "", 0, 0},  // code again after the table
      {0x12, 2, 0, 0x0000, 0, "", 0, 0},  // end of program, filled by the nop
  };
  ASSERT_EQ(debug.entries.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const cv::TListItem& e = debug.entries[i];
    const Expect& x = expected[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(e.address, x.address);
    EXPECT_EQ(e.kind, x.kind);
    EXPECT_EQ(e.instruction.moduleIndex, x.module);
    EXPECT_EQ(e.instruction.words[0], x.word);
    EXPECT_EQ(e.instruction.count, 1);
    EXPECT_EQ(e.instruction.section, x.section);
    EXPECT_EQ(e.instruction.label, x.label);
    if (x.kind == 1) {
      EXPECT_EQ(e.letter, x.letter);
      EXPECT_EQ(e.line, x.line);
    }
  }
  EXPECT_EQ(debug.entries[3].proc, 2);
  EXPECT_EQ(debug.entries[1].proc, -1);

  debug.CollectProcRanges();
  ASSERT_EQ(debug.procRanges.count("2"), 1u);
  EXPECT_EQ(debug.procRanges["2"].start, 0x6);
  EXPECT_EQ(debug.procRanges["2"].firstLine, 5);
  EXPECT_EQ(debug.procRanges["2"].end, 0x10);  // the end marker does not extend it
  EXPECT_EQ(debug.procRanges["-1"].start, 0x2);
}

TEST_F(DebugReaders, MissingListingAddsNothing) {
  debug.entries.push_back(cv::TListItem{});
  debug.SetFileName(dir.file("none.bas"));
  debug.ReadListing();
  EXPECT_TRUE(debug.entries.empty());
}

TEST_F(DebugReaders, MarkersWithoutCodeAfterThemKeepAZeroWord) {
  dir.write("m.lst",
            "000010                00004 ?I000000_F001_000007_M000000 ; L#MK a = b\n"
            "000010                00005 ?I000001_F001_000008_P000004 ; L#MK c = d\n"
            "SYMBOL TABLE\n"
            "000012 0000           00006         nop\n");
  debug.SetFileName(dir.file("m.bas"));
  debug.ReadListing();
  ASSERT_EQ(debug.entries.size(), 1u);  // one entry at the address, the symbol table stops
  EXPECT_EQ(debug.entries[0].letter, 'P');
  EXPECT_EQ(debug.entries[0].file, 1);
  EXPECT_EQ(debug.entries[0].instruction.words[0], 0u);
}

TEST_F(DebugReaders, MarkerLayoutsOfTheOtherKinds) {
  struct Case {
    uint8_t kind;
    std::string line;
    uint8_t markerKind;
    int32_t file, line_, proc;
  };
  const std::string pad28(28, ' ');
  const Case cases[] = {
      // kinds 2 and 5: "RD" at column 29 of a line that begins with its address
      {2, "000100" + std::string(22, ' ') + "RD_I000000_F002_000012_P000007:          ", 1, 2, 12, 7},
      {2, "000100" + std::string(22, ' ') + "RD_I000000_F002_000012_X000007:          ", 0, 0, 0, -1},
      {2, "000100" + std::string(22, ' ') + "RD_I000001_END:  ", 2, 0, 0, -1},
      // kind 1: one column further
      {1, "000100" + std::string(23, ' ') + "RD_I000000_F003_000009_M000000:          ", 1, 3, 9, -1},
      // kinds 3 and 6: after "; RD_I", case ignored
      {3, "  120 000200   _REMARK_ ; rd_i000004_f000_000021_p000003", 1, 0, 21, 3},
      {6, "  120 000200   _REMARK_ ; RD_I000004_F000_0000x1_P000003", 0, 0, 0, -1},
      {0, pad28 + "?I000003_END", 0, 0, 0, -1},  // too short for an end marker
      {0, "000000" + std::string(22, ' ') + "?I000003_END  ; L#MK end of the program", 2, 0, 0, -1},
  };
  for (const Case& c : cases) {
    debug.dodevurerKind = static_cast<cv::TDodevurerKind>(c.kind);
    const cv::TMarker m = debug.ParseMarker(c.line);
    SCOPED_TRACE(c.line);
    EXPECT_EQ(m.kind, c.markerKind);
    if (m.kind == 1) {
      EXPECT_EQ(m.file, c.file);
      EXPECT_EQ(m.line, c.line_);
      EXPECT_EQ(m.proc, c.proc);
    }
  }
}

TEST_F(DebugReaders, HexRecordsOfTheConfigurationAndEepromAreas) {
  dir.write("h.hex",
            ":020000040000FA\n"
            ":10000000010E206E02EF00F04142430001020000A9\n"
            ":020000040030CA\n"
            ":0300010022FF1FBC\n"
            ":0200000400F00A\n"
            ":04000000010203FFF7\n"
            ":020000040000FA\n"
            ":0200100001FFEE\n"
            ":00000001FF\n");
  debug.SetFileName(dir.file("h.bas"));
  debug.ReadHexData();
  ASSERT_EQ(debug.configItems.size(), 1u);
  EXPECT_EQ(debug.configItems[0].address, 0x300001);
  EXPECT_EQ(debug.configItems[0].bytes, (std::vector<uint8_t>{0x22, 0xFF, 0x1F}));
  ASSERT_EQ(debug.eepromItems.size(), 1u);
  EXPECT_EQ(debug.eepromItems[0].address, 0xF00000);
  EXPECT_EQ(debug.eepromItems[0].bytes, (std::vector<uint8_t>{1, 2, 3, 0xFF}));
}

// A GNU linker map and listing of the 16-bit tool chain: words come from the HEX image, lines
// below "_progstart" are skipped, a CALL gives two entries.
TEST_F(DebugReaders, SixteenBitListingTakesItsWordsFromTheHexImage) {
  debug.core = 1;
  debug.dodevurerKind = cv::dkAllied16;
  debug.programMemorySize = 0x8000;
  dir.write("p.map",
            "Memory Configuration\n\n"
            "Name             Origin             Length             Attributes\n"
            "data             0x000800           0x002000\n"
            "program          0x000000           0x00ac00           xr\n"
            "FBS              0x00f80000         0x00000002\n"
            "FGS              0x00f80004         0x00000002\n"
            "*default*        0x00000000         0xffffffff\n\n"
            "Linker script and memory map\n\n"
            ".text           0x000200        0x10\n\n"
            "External Symbols in Program Memory (by address):\n\n"
            "                  0x000200                  _progstart\n\n"
            "External Symbols in Program Memory (by name):\n");
  // Words at word address 0x200 (HEX 0x400): a CALL (two words) and a plain word.
  dir.write("p.hex",
            ":020000040000FA\n"
            ":0C040000020000000000000012340000A8\n"
            ":00000001FF\n");
  dir.write("p.lst",
            "    1 000100  00 00 00    nop\n"
            "    2          ; RD_I000000_F000_000004_M000000\n"
            "    3 000200  00 00 02    call _x\n"
            "    4 000204  00 34 12    mov w0,w1\n");
  debug.SetFileName(dir.file("p.bas"));
  debug.ReadListing16();
  std::vector<const cv::TListItem*> code;
  for (const cv::TListItem& e : debug.entries)
    if (e.instruction.section == cv::kSectionCode) code.push_back(&e);
  ASSERT_EQ(code.size(), 3u);
  EXPECT_EQ(code[0]->address, 0x200);
  EXPECT_EQ(code[0]->kind, cv::kEntryMarker);
  EXPECT_EQ(code[0]->instruction.words[0], 0x020000u);
  EXPECT_EQ(code[1]->address, 0x202);
  EXPECT_EQ(code[1]->instruction.words[0], 0x000000u);
  EXPECT_EQ(code[2]->address, 0x204);
  EXPECT_EQ(code[2]->instruction.words[0], 0x123400u);
}

}  // namespace

namespace {

// Every prefix of every line of a real listing, the same lines with tabs and with binary junk,
// read by the reader of each kind: the entries stay code words at code addresses, whatever the
// columns hold.
TEST_F(DebugReaders, ListingsCutShortOrFullOfJunkGiveOnlyCodeEntries) {
  const std::string asmPath = dir.write("prog.asm", kProgram);
  plat::ProcessOptions options;
  options.program = "gpasm";
  options.args = {"-p18f25k22", "-o", dir.file("prog.hex"), asmPath};
  options.workingFolder = dir.path();
  ASSERT_TRUE(plat::RunProcess(options).Succeeded());
  std::string listing;
  ASSERT_TRUE(plat::ReadFileBytes(dir.file("prog.lst"), listing));
  std::string mangled;
  for (const std::string& line : plat::SplitLines(listing)) {
    for (size_t n = 0; n <= line.size(); ++n) mangled += line.substr(0, n) + "\n";
    std::string tabbed = line;
    for (char& c : tabbed)
      if (c == ' ') c = '\t';
    mangled += tabbed + "\n";
    std::string junk = line;
    for (size_t i = 0; i < junk.size(); i += 3) junk[i] = static_cast<char>(0x80 + i % 128);
    mangled += junk + "\n" + std::string("\0\xff\x01", 3) + line + "\n";
  }
  dir.write("bad.lst", mangled);
  dir.write("bad.map", "Memory Configuration\n.text 0x0 0x7fffffff\n.prog 0x0 0x7fffffff\n");
  dir.write("bad.hex", ":0\n:10000000zz\n:020000040030\n:02000004zzzzzz\n" + mangled);
  debug.SetFileName(dir.file("bad.bas"));
  for (cv::TDodevurerKind kind : cv::kDodevurerKinds) {
    SCOPED_TRACE(int(kind));
    debug.dodevurerKind = kind;
    debug.core = cv::ServesWideCores(kind) ? 1 : 0;
    debug.entries.clear();
    debug.configItems.clear();
    debug.eepromItems.clear();
    if (debug.core == 1)
      debug.ReadListing16();
    else
      debug.ReadListing();
    debug.ReadHexData();
    debug.CollectProcRanges();
    for (const cv::TListItem& e : debug.entries) {
      EXPECT_GE(e.address, 0);
      EXPECT_LT(e.address, debug.programMemorySize);
      // A word entry holds its one word; a marker holds none until a word at its address fills it.
      if (e.kind == cv::kEntryWord)
        EXPECT_EQ(e.instruction.count, 1);
      else
        EXPECT_LE(e.instruction.count, 1);
    }
    const std::vector<std::string> lines = debug.IdfLines();
    EXPECT_EQ(lines.front(), ".header");
  }
}

}  // namespace
