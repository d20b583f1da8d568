// The PIC18 COFF file from a ".idf" text: exact bytes of the edge cases (empty text, names of 7
// and 8 characters, line entries, arrays, bit fields, structures, functions), the texts that a
// reader passes over, and gputils' gpvo as the outside reader of a whole program's file.
#include "compiler/codegen/cCOFFFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/codegen/cDebugError.h"
#include "compiler/codegen/cDebugItem.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "tests/support/EnvGuard.h"
#include "tests/support/TestPaths.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

uint32_t U16(const Bytes& b, size_t at) {
  return b.at(at) | b.at(at + 1) << 8;
}
uint32_t U32(const Bytes& b, size_t at) {
  return U16(b, at) | U16(b, at + 2) << 16;
}
std::string Name8(const Bytes& b, size_t at) {
  std::string s;
  for (size_t i = 0; i < 8 && b.at(at + i) != 0; ++i) s.push_back(static_cast<char>(b[at + i]));
  return s;
}
// The zero-terminated string at an offset of the string table.
std::string StringAt(const Bytes& b, uint32_t tableStart, uint32_t offset) {
  std::string s;
  for (size_t i = tableStart + offset; i < b.size() && b[i] != 0; ++i) s.push_back(static_cast<char>(b[i]));
  return s;
}

// A symbol-table view of an image: the entry at index i.
struct TImage {
  Bytes b;
  uint32_t Sections() const { return U16(b, 2); }
  uint32_t SymbolOffset() const { return U32(b, 8); }
  uint32_t SymbolCount() const { return U32(b, 12); }
  uint32_t StringTable() const { return SymbolOffset() + 20 * SymbolCount(); }
  size_t Section(size_t i) const { return 38 + 40 * i; }
  size_t Symbol(size_t i) const { return SymbolOffset() + 20 * i; }
  std::string SymbolName(size_t i) const {
    const size_t at = Symbol(i);
    return U32(b, at) == 0 ? StringAt(b, StringTable(), U32(b, at + 4)) : Name8(b, at);
  }
  std::string SectionName(size_t i) const {
    const size_t at = Section(i);
    return U32(b, at) == 0 ? StringAt(b, StringTable(), U32(b, at + 4)) : Name8(b, at);
  }
  // The index of the first symbol of that name at or after from.
  size_t Find(const std::string& name, size_t from = 0) const {
    for (size_t i = from; i < SymbolCount(); ++i)
      if (SymbolName(i) == name && !IsAux(i)) return i;
    return SIZE_MAX;
  }
  // Auxiliary entries follow their symbol: walk the symbols from the start.
  bool IsAux(size_t i) const {
    for (size_t j = 0; j < i; j += 1 + b.at(Symbol(j) + 19))
      if (i <= j + b.at(Symbol(j) + 19)) return true;
    return false;
  }
};

TImage Convert(const std::string& text, cv::TCOFF& coff) {
  coff.Clear();
  coff.LoadFromLines(plat::SplitLines(text));
  return TImage{coff.Image(0)};
}

TImage Convert(const std::string& text) {
  cv::TCOFF coff;
  return Convert(text, coff);
}

// A header block comes first: the header step reads up to its ".end" (to the end of a text
// without one).
const char* const kModuleHead =
    ".header\r\n.end\r\n.file\r\n   000 /src/main.bas\r\n   001 /src/lcd.bas\r\n.end\r\n\r\n";

TEST(COFF18, EmptyTextGivesTheTwoHeadersAndAnEmptyStringTable) {
  cv::TCOFF coff;
  coff.Clear();
  coff.LoadFromLines({});
  const Bytes b = coff.Image(0x01020304);
  ASSERT_EQ(b.size(), 42u);
  const Bytes want = {0x40, 0x12, 0, 0,    4, 3, 2,    1,    38, 0, 0, 0, 0, 0, 0, 0, 18, 0,
                      2,    0,                                                                // file header
                      0,    0,    8, 0x9D, 0, 0, 0x2F, 0x45, 0,  0, 8, 0, 0, 0, 8, 0, 0,  0,  // optional
                      4,    0,    0, 0};
  EXPECT_EQ(b, want);
}

TEST(COFF18, ProcessorIdComesFromTheIdWordOrTheDeviceTable) {
  struct {
    const char* line;
    uint32_t id;
  } cases[] = {
      {"   .device 18F452 $0000", 0x452F},  {"   .device 18F25K22 $0000", 0xD522},
      {"   .device 18F99Z99 $0000", 17711}, {"   .device 18F25K22 $1234", 0x1234},
      {"   .device 18F25K22 junk", 0xD522},
  };
  for (const auto& c : cases) {
    const TImage img = Convert(std::string(".header\r\n") + c.line + "\r\n.end\r\n");
    EXPECT_EQ(U32(img.b, 26), c.id) << c.line;
  }
  // Without a ".device" line the optional header keeps the id the writer held when it began.
  cv::TCOFF coff;
  coff.Clear();
  coff.LoadFromLines({".header", "   .device 18F25K22 $4321", ".end"});
  coff.LoadFromLines({".header", ".end"});
  EXPECT_EQ(U32(coff.Image(0), 26), 0x4321u);
}

TEST(COFF18, SevenCharacterNamesStayInlineLongerOnesGoToTheStringTable) {
  const TImage img = Convert(std::string(".header\r\n   .ram_used $0081\r\n.end\r\n") + kModuleHead +
                             ".config $300001 $28\r\n.eeprom $F00000\r\n   $01 $02 \r\n.end\r\n");
  ASSERT_EQ(img.Sections(), 3u);
  EXPECT_EQ(img.SectionName(0), ".udata");
  EXPECT_EQ(U32(img.b, img.Section(0)), 0x6164752Eu);  // inline: ".uda"
  EXPECT_EQ(U32(img.b, img.Section(0) + 16), 0x81u);   // size
  EXPECT_EQ(U32(img.b, img.Section(0) + 20), 0u);      // RAM: no raw data
  EXPECT_EQ(U32(img.b, img.Section(0) + 36), 0x80u);
  // ".config_00" has ten characters: four zero bytes and its string-table offset 4.
  EXPECT_EQ(U32(img.b, img.Section(1)), 0u);
  EXPECT_EQ(U32(img.b, img.Section(1) + 4), 4u);
  EXPECT_EQ(img.SectionName(1), ".config_00");
  EXPECT_EQ(img.SectionName(2), ".eeprom");  // seven characters
  EXPECT_NE(U32(img.b, img.Section(2)), 0u);
  // Raw data follows the three headers: the config byte, then the two EEPROM bytes.
  const uint32_t rawBase = 38 + 3 * 40;
  EXPECT_EQ(U32(img.b, img.Section(1) + 8), 0x300001u);
  EXPECT_EQ(U32(img.b, img.Section(1) + 16), 1u);
  EXPECT_EQ(U32(img.b, img.Section(1) + 20), rawBase);
  EXPECT_EQ(img.b.at(rawBase), 0x28);
  EXPECT_EQ(U32(img.b, img.Section(2) + 8), 0xF00000u);
  EXPECT_EQ(U32(img.b, img.Section(2) + 16), 2u);
  EXPECT_EQ(U32(img.b, img.Section(2) + 20), rawBase + 1);
  EXPECT_EQ(U32(img.b, img.Section(2) + 36), 0x1100u);
}

TEST(COFF18, ModuleBlocksGiveWordsLowByteFirstAndLineEntries) {
  const std::string text = std::string(kModuleHead) +
                           ".rom.module.main 000 MAIN\r\n"
                           "   $00000020 $0E01 | 00003 \r\n"
                           "   $00000022 $6E70 | 00007 P00002 \r\n"
                           "   $00000024 $0012 | \r\n"
                           "   $00000026 $0013 | 70000 \r\n"
                           ".end\r\n\r\n"
                           ".module 000 Main\r\n"
                           ".eom\r\n";
  const TImage img = Convert(text);
  ASSERT_EQ(img.Sections(), 1u);
  EXPECT_EQ(img.SectionName(0), ".main_MAIN");  // ten characters: in the string table
  const size_t s = img.Section(0);
  EXPECT_EQ(U32(img.b, s + 8), 0x20u);  // first word's address
  EXPECT_EQ(U32(img.b, s + 16), 8u);    // four words
  EXPECT_EQ(U32(img.b, s + 36), 0x20u);
  const uint32_t rawBase = 38 + 40;
  EXPECT_EQ(U32(img.b, s + 20), rawBase);
  EXPECT_EQ(Bytes(img.b.begin() + rawBase, img.b.begin() + rawBase + 4), (Bytes{0x01, 0x0E, 0x70, 0x6E}));
  // Three line entries (the word with nothing after " | " has none), after the raw bytes.
  const uint32_t lineBase = rawBase + 8;
  EXPECT_EQ(U16(img.b, s + 34), 3u);
  EXPECT_EQ(U32(img.b, s + 28), lineBase);
  struct {
    uint32_t line, address, flags;
  } want[] = {{3, 0x20, 0}, {7, 0x22, 1}, {70000 & 0xFFFF, 0x26, 0}};
  const size_t file = img.Find(".file");
  ASSERT_NE(file, SIZE_MAX);
  for (size_t i = 0; i < 3; ++i) {
    const size_t at = lineBase + 16 * i;
    EXPECT_EQ(U32(img.b, at), file) << i;  // the module's ".file" symbol
    EXPECT_EQ(U16(img.b, at + 4), want[i].line) << i;
    EXPECT_EQ(U32(img.b, at + 6), want[i].address) << i;
    EXPECT_EQ(U16(img.b, at + 10), want[i].flags) << i;
  }
  EXPECT_EQ(img.SymbolOffset(), lineBase + 48);
  // The ".file" symbol and its auxiliary entry with the path's string-table offset.
  EXPECT_EQ(img.b.at(img.Symbol(file) + 18), 103);
  EXPECT_EQ(static_cast<int16_t>(U16(img.b, img.Symbol(file) + 12)), -2);
  EXPECT_EQ(StringAt(img.b, img.StringTable(), U32(img.b, img.Symbol(file + 1))), "/src/main.bas");
  EXPECT_EQ(img.SymbolName(img.SymbolCount() - 1), ".eof");
}

// A module block's section takes the module's name whatever its length: short names stay in the
// header, the long ones of real modules (a library's, the program's) go to the string table.
TEST(COFF18, ModuleBlocksOfAnyNameLengthMakeTheirSections) {
  for (const std::string name : {"LCD", "Counter", "SerialOutputWithTimeouts", "MAIN"}) {
    const TImage img =
        Convert(std::string(kModuleHead) + ".rom.module 001 " + name +
                "\r\n   $00000010 $0E14 | 00005 P00032 \r\n   $00000012 $6E19 | 00006 P00032 \r\n"
                ".end\r\n\r\n.module 001 " +
                name + "\r\n.eom\r\n");
    ASSERT_EQ(img.Sections(), 1u) << name;
    EXPECT_EQ(img.SectionName(0), name);
    EXPECT_EQ(U32(img.b, img.Section(0) + 8), 0x10u) << name;
    EXPECT_EQ(U32(img.b, img.Section(0) + 16), 4u) << name;
    EXPECT_EQ(U16(img.b, img.Section(0) + 34), 2u) << name;  // two line entries
  }
}

TEST(COFF18, VariablesArraysBitsAndStructures) {
  const std::string text = std::string(kModuleHead) +
                           ".module 001 LCD\r\n"
                           "   .var PUB $0121 03 0000 0000 U01    FLAG\r\n"
                           "   .var PRI $0080 00 0010 0000 U16    TABLE\r\n"
                           "   .var PRI $0090 00 0010 0004 U16    NAMES\r\n"
                           "   .structure PRI 00003 0003 TPOINT\r\n"
                           "   .var 0000 0000 0000 S08    X\r\n"
                           "   .var 0008 0002 0000 S08    Y\r\n"
                           "   .var 0024 0000 0000 U01    B\r\n"
                           "   .eos\r\n"
                           "   .var REF $00A0 00 0003 0000 *00003 POINTS\r\n"
                           "   .var PRI $00B0 00 0000 0000 *00003 ONE\r\n"
                           "   .var PRI $00C0 xx 0000 0000 U01    BROKEN\r\n"
                           ".eom\r\n";
  for (int flags : {3, 0}) {
    std::string t = ".header\r\n   .flags $000" + std::to_string(flags) + "\r\n.end\r\n" +
                    text.substr(std::string(".header\r\n.end\r\n").size());
    const TImage img = Convert(t);
    const std::string flagName = flags == 3 ? "[LCD] FLAG (bit3)" : "FLAG";
    const size_t flag = img.Find(flagName);
    ASSERT_NE(flag, SIZE_MAX) << flags;
    EXPECT_EQ(U32(img.b, img.Symbol(flag) + 8), 0x121u);
    EXPECT_EQ(U32(img.b, img.Symbol(flag) + 14), 12u);  // U01
    EXPECT_EQ(img.b.at(img.Symbol(flag) + 18), 2);      // PUB: external
    EXPECT_EQ(img.b.at(img.Symbol(flag) + 19), 0);
    EXPECT_EQ(img.Find(flags == 3 ? "[LCD] BROKEN" : "BROKEN"), SIZE_MAX);  // bit number does not parse
  }
  const TImage img = Convert(text);  // debug flags 1 without a ".flags" line
  const size_t table = img.Find("TABLE");
  ASSERT_NE(table, SIZE_MAX);
  EXPECT_EQ(U32(img.b, img.Symbol(table) + 14), 4u | 3u << 5);  // U16 array
  EXPECT_EQ(img.b.at(img.Symbol(table) + 18), 3);
  EXPECT_EQ(img.b.at(img.Symbol(table) + 19), 1);
  const size_t aux = img.Symbol(table + 1);
  EXPECT_EQ(U32(img.b, aux), img.Find(".file", 0));  // tag: the module's ".file"
  EXPECT_EQ(U16(img.b, aux + 6), 20u);               // 10 x 16 bits in bytes
  EXPECT_EQ(U16(img.b, aux + 8), 10u);
  EXPECT_EQ(U16(img.b, aux + 10), 0u);
  EXPECT_EQ(U16(img.b, img.Symbol(img.Find("NAMES") + 1) + 6), 80u);

  // The structure: tag, members, end.
  const size_t tag = img.Find("TPOINT");
  ASSERT_NE(tag, SIZE_MAX);
  EXPECT_EQ(img.b.at(img.Symbol(tag) + 18), 10);
  EXPECT_EQ(U16(img.b, img.Symbol(tag + 1) + 6), 3u);
  const size_t x = img.Find("X", tag);
  EXPECT_EQ(img.b.at(img.Symbol(x) + 18), 8);
  EXPECT_EQ(static_cast<int16_t>(U16(img.b, img.Symbol(x) + 12)), -1);
  const size_t y = img.Find("Y", tag);
  EXPECT_EQ(U32(img.b, img.Symbol(y) + 8), 1u);  // byte offset
  EXPECT_EQ(U32(img.b, img.Symbol(y) + 14), 2u | 0x60u);
  const size_t bit = img.Find("B", tag);
  EXPECT_EQ(U32(img.b, img.Symbol(bit) + 8), 24u);  // a bit keeps its bit offset
  EXPECT_EQ(img.b.at(img.Symbol(bit) + 18), 18);    // bit field
  EXPECT_EQ(U16(img.b, img.Symbol(bit + 1) + 6), 1u);
  const size_t eos = img.Find(".eos", tag);
  EXPECT_EQ(img.b.at(img.Symbol(eos) + 18), 102);
  EXPECT_EQ(U32(img.b, img.Symbol(eos + 1)), tag);
  // A REF array of three structures: pointer, then array in the next derived field.
  const size_t points = img.Find("POINTS");
  EXPECT_EQ(U32(img.b, img.Symbol(points) + 14), 8u | 0x20u | 3u << 8);
  EXPECT_EQ(U32(img.b, img.Symbol(points + 1)), tag);
  EXPECT_EQ(U16(img.b, img.Symbol(points + 1) + 6), 9u);  // 3 x 3 bytes, not divided by 8
  const size_t one = img.Find("ONE");
  EXPECT_EQ(U32(img.b, img.Symbol(one + 1)), tag);
  EXPECT_EQ(U16(img.b, img.Symbol(one + 1) + 6), 3u);
}

TEST(COFF18, FunctionsChainTheirBeginEntriesAndKeepTheirFirstLinePointer) {
  const std::string text = std::string(kModuleHead) +
                           ".rom.module 000 MAIN\r\n"
                           "   $00000040 $0E05 | 00007 P00001 \r\n"
                           "   $00000042 $0012 | 00008 P00002 \r\n"
                           "   $00000044 $0012 | 00009 P00001 \r\n"
                           ".end\r\n\r\n"
                           ".module 000 Main\r\n"
                           "   .proc PRI 00001 $00040 00006 $0070 0002 00007 00009 ONE\r\n"
                           "   .var VAL $0070 00 0000 0000 U08    A\r\n"
                           "   .end\r\n"
                           "   .func PUB 00002 $00042 00002 $0072 0001 00008 00008 TWO\r\n"
                           "   .ret PRI $0072 00 0000 0000 U08    TWO\r\n"
                           "   .end\r\n"
                           ".eom\r\n";
  const TImage img = Convert(text);
  const uint32_t lineBase = 38 + 40 + 6;
  const size_t one = img.Find("ONE"), two = img.Find("TWO");
  ASSERT_NE(one, SIZE_MAX);
  ASSERT_NE(two, SIZE_MAX);
  EXPECT_EQ(U32(img.b, img.Symbol(one) + 14), 0x41u);
  EXPECT_EQ(U16(img.b, img.Symbol(one) + 12), 1u);  // the section of its first line entry
  EXPECT_EQ(U32(img.b, img.Symbol(one) + 8), 0x40u);
  EXPECT_EQ(U32(img.b, img.Symbol(one + 1) + 8), lineBase);  // first entry, not the later run
  EXPECT_EQ(U32(img.b, img.Symbol(two + 1) + 8), lineBase + 16);
  // ".bf" of the first function points at the next function; the last keeps its end line.
  const size_t bf1 = img.Find(".bf", one), bf2 = img.Find(".bf", two);
  EXPECT_EQ(U32(img.b, img.Symbol(bf1 + 1) + 12), two);
  EXPECT_EQ(U16(img.b, img.Symbol(bf1 + 1) + 4), 7u);
  EXPECT_EQ(U32(img.b, img.Symbol(bf2 + 1) + 12), 8u);
  // ".bb" points at its ".eb"; ".ef" carries start + size.
  const size_t bb1 = img.Find(".bb", one), eb1 = img.Find(".eb", one), ef1 = img.Find(".ef", one);
  EXPECT_EQ(U32(img.b, img.Symbol(bb1 + 1) + 12), eb1);
  EXPECT_EQ(U32(img.b, img.Symbol(ef1) + 8), 0x46u);
  EXPECT_EQ(U16(img.b, img.Symbol(ef1 + 1) + 4), 9u);
  // Line entries carry the function symbols.
  EXPECT_EQ(U32(img.b, lineBase + 12), one);
  EXPECT_EQ(U32(img.b, lineBase + 16 + 12), two);
  EXPECT_EQ(U32(img.b, lineBase + 32 + 12), one);
}

TEST(COFF18, FunctionCutShortHasNoEndSymbols) {
  const TImage img = Convert(std::string(kModuleHead) +
                             ".module 000 Main\r\n"
                             "   .proc PRI 00001 $00040 00006 $0070 0002 00007 00009 ONE\r\n"
                             "   .var VAL $0070 00 0000 0000 U08    A\r\n");
  EXPECT_NE(img.Find("A"), SIZE_MAX);
  EXPECT_EQ(img.Find(".eb"), SIZE_MAX);
  EXPECT_EQ(img.Find(".ef"), SIZE_MAX);
  EXPECT_EQ(U32(img.b, img.Symbol(img.Find(".bb") + 1) + 12), 9u);
}

TEST(COFF18, MalformedLinesArePassedOver) {
  // Each line below breaks one rule; none may add anything, and none may stop the reading.
  const std::string text =
      std::string(".header\r\n   .ram_used junk\r\n   .flags\r\n.end\r\n") +
      ".file\r\n   x /nowhere.bas\r\n   000 /src/main.bas\r\n.end\r\n" +
      ".config\r\n.config $zz $01\r\n.eeprom junk\r\n"
      ".rom.module xx BAD\r\n   $00000010 $1234 | 00001 \r\n.end\r\n"
      ".rom.module.main 000 MAIN\r\n   $00000020 \r\n   junk $0E01 | 00003\r\n"
      "   $00000022 $0E02 | 0000x P00001\r\n.end\r\n"
      "\x01\xff binary junk\r\n"
      ".module 007 Lost\r\n   .var PRI $zz 00 0000 0000 U08    A\r\n"
      "   .structure PRI 00000 xx T\r\n   .var PRI $0070 00 0000 0000 U08    B\r\n.eom\r\n";
  const TImage img = Convert(text);
  ASSERT_EQ(img.Sections(), 1u);  // only the MAIN block
  EXPECT_EQ(U32(img.b, img.Section(0) + 16), 2u);
  EXPECT_EQ(U16(img.b, img.Section(0) + 34), 0u);  // its line entry's number did not parse
  EXPECT_EQ(img.Find(".file"), SIZE_MAX);          // module 7 has no file
  EXPECT_EQ(img.Find("A"), SIZE_MAX);
  EXPECT_EQ(img.Find("T"), SIZE_MAX);
  // The structure's size did not parse: its member is read as a module variable.
  const size_t b = img.Find("B");
  ASSERT_NE(b, SIZE_MAX);
  EXPECT_EQ(U16(img.b, img.Symbol(b) + 12), 1u);
}

TEST(COFF18, SaveWritesTheFileOrRaisesAndLeavesNoFile) {
  cvtest::ScratchDir dir;
  const std::string idf = dir.write("p.idf", std::string(kModuleHead) + ".module 000 Main\r\n.eom\r\n");
  cv::TCOFF coff;
  coff.Clear();
  coff.LoadFromIDF(dir.file("missing.idf"));  // no file: nothing prepared, nothing saved
  coff.SaveToFile(dir.file("missing.cof"));
  EXPECT_FALSE(plat::FileExists(dir.file("missing.cof")));
  coff.LoadFromIDF(idf);
  coff.SaveToFile(dir.file("p.cof"));
  EXPECT_TRUE(plat::FileExists(dir.file("p.cof")));
  EXPECT_THROW(coff.SaveToFile(dir.file("no such folder/p.cof")), cv::EDebugFileError);
  EXPECT_FALSE(plat::FileExists(dir.file("no such folder/p.cof")));
}

TEST(COFF18, SavedTimeStampIsTheUnixTimeInAZoneWithoutDaylightSaving) {
  cvtest::ScratchDir dir;
  cvtest::EnvGuard env;
  env.set("TZ", "XYZ-3");  // three hours east of UTC all year
  cv::TCOFF coff;
  coff.Clear();
  coff.LoadFromLines({".header", ".end"});
  const int64_t before = static_cast<int64_t>(std::time(nullptr));
  coff.SaveToFile(dir.file("t.cof"));
  const int64_t after = static_cast<int64_t>(std::time(nullptr));
  std::string bytes;
  ASSERT_TRUE(plat::ReadFileBytes(dir.file("t.cof"), bytes));
  ASSERT_EQ(bytes.size(), 42u);
  const Bytes b(bytes.begin(), bytes.end());
  const int64_t stamp = U32(b, 4);
  EXPECT_GE(stamp, before - 1);
  EXPECT_LE(stamp, after + 1);
}

TEST(COFF18, LineOperations) {
  using W = cv::TCOFFWriter;
  struct {
    const char* text;
    std::optional<int64_t> value;
  } numbers[] = {{"$1F", 31},
                 {"0042", 42},
                 {"-7", -7},
                 {"$", std::nullopt},
                 {"", std::nullopt},
                 {"1x", std::nullopt},
                 {"$-1", std::nullopt},
                 {"$FFFFFFFFFFFFFFFF", std::nullopt},
                 {" 12 ", 12}};
  for (const auto& n : numbers) EXPECT_EQ(W::ParseNumber(n.text), n.value) << n.text;
  // Every blank ends a word: two blanks make an empty word.
  EXPECT_EQ(W::GetWord("   .var PRI $0070 00  X  ", 2), "PRI");
  EXPECT_EQ(W::GetWord("   .var PRI $0070 00  X  ", 5), "");
  EXPECT_EQ(W::GetWord("   .var PRI $0070 00  X  ", 6), "X");
  EXPECT_EQ(W::GetWord(".var", 3), "");
  int64_t address = 0, word = 0;
  EXPECT_TRUE(W::ParseAddressWord("   $00000020 $0E01 | 00003 ", address, word));
  EXPECT_EQ(address, 0x20);
  EXPECT_EQ(word, 0x0E01);
  EXPECT_FALSE(W::ParseAddressWord("$00000020|$0E01", address, word));
  EXPECT_FALSE(W::ParseAddressWord("$00000020 zz", address, word));
  struct {
    const char* line;
    bool entry;
    uint32_t number, flags;
    int32_t function;
  } entries[] = {
      {"$0 $0 | 00003 ", true, 3, 0, 0},
      {"$0 $0 | 00007 P00002 ", true, 7, 1, 2},
      {"$0 $0 | ", false, 0, 0, 0},
      {"$0 $0", false, 0, 0, 0},
      {"$0 $0 | 00007 P", false, 0, 0, 0},
      {"$0 $0 | 0000x", false, 0, 0, 0},
      {"$0 $0 | 70000 P00001", true, 70000, 1, 1},
  };
  for (const auto& e : entries) {
    const auto item = cv::TCOFF::ParseLineEntry(e.line, 4, 0x22);
    ASSERT_EQ(item != nullptr, e.entry) << e.line;
    if (!item) continue;
    EXPECT_EQ(item->entry.line, e.number) << e.line;
    EXPECT_EQ(item->entry.flags, e.flags) << e.line;
    EXPECT_EQ(item->functionNumber, e.function) << e.line;
    EXPECT_EQ(item->moduleNumber, 4);
    EXPECT_EQ(item->entry.address, 0x22u);
  }
}

TEST(COFF18, StringTableStopsAtItsLimit) {
  cv::coff::TStringTable t;
  const std::string big(600000, 'a');
  ASSERT_TRUE(t.Add(big).has_value());
  EXPECT_FALSE(t.Add(big).has_value());  // would pass 1,048,576 bytes
  const auto small = t.Add("abc");
  ASSERT_TRUE(small.has_value());
  EXPECT_EQ(*small, 4u + 600001u);
  EXPECT_EQ(cv::coff::MakeName(big, t).text, std::string(8, 'a'));  // kept inline, cut
}

// The parts of an image lie where its headers say, without gaps or overlaps.
void ExpectConsistentLayout(const Bytes& b, size_t headers, size_t symbolSize, size_t lineSize) {
  const uint32_t sections = U16(b, 2);
  const uint32_t symbols = U32(b, 8);
  const uint32_t count = U32(b, 12);
  const size_t rawBase = headers + 40 * sections;
  size_t lineEnd = rawBase;
  for (uint32_t i = 0; i < sections; ++i) {
    const size_t h = headers + 40 * i;
    const uint32_t size = U32(b, h + 16), raw = U32(b, h + 20), lines = U16(b, h + 34),
                   lineAt = U32(b, h + 28);
    if (size != 0 && (U32(b, h + 36) & 0x80) == 0) {
      EXPECT_GE(raw, rawBase) << i;
      EXPECT_LE(raw + size, symbols) << i;
    }
    if (lines != 0) lineEnd = std::max<size_t>(lineEnd, lineAt + lineSize * lines);
  }
  EXPECT_LE(lineEnd, symbols);
  const size_t strings = symbols + symbolSize * count;
  ASSERT_LE(strings + 4, b.size());
  EXPECT_EQ(strings + U32(b, strings), b.size());
}

TEST(COFF18, TextsCutShortOrFullOfJunkGiveConsistentFiles) {
  std::string idf;
  ASSERT_TRUE(plat::ReadFileBytes(cvtest::SourceDir() + "/tests/golden/codegen/coff_pic18_program.idf", idf));
  const Lines lines = plat::SplitLines(idf);
  // The whole text with one line cut at every length, then with junk in it.
  for (size_t i = 0; i < lines.size(); ++i) {
    for (size_t n = 0; n <= lines[i].size(); n += 3) {
      Lines text = lines;
      text[i] = lines[i].substr(0, n);
      if (n % 2) text[i] += std::string("\0\xff $ | P", 9);
      cv::TCOFF coff;
      coff.Clear();
      coff.LoadFromLines(text);
      SCOPED_TRACE(std::to_string(i) + ":" + std::to_string(n));
      ExpectConsistentLayout(coff.Image(0), 38, 20, 16);
    }
  }
}

// ---- gpvo reads what we write ----

std::string Gpvo(const std::string& cof, const char* option) {
  plat::ProcessOptions options;
  options.program = "gpvo";
  options.args = {option, cof};
  options.timeoutMs = 20000;
  const plat::ProcessResult run = plat::RunProcess(options);
  EXPECT_TRUE(run.Succeeded()) << run.Describe() << run.errorOutput;
  return run.output + run.errorOutput;
}

// What gpvo shows of a file: its sections' words and line rows, and its symbols.
struct TGpvoView {
  std::map<std::string, std::vector<std::string>> words;  // section -> "addr:  word"
  std::map<std::string, uint32_t> addresses;              // section -> physical address
  std::vector<std::string> lineRows;                      // "line address path"
  std::map<std::string, std::string> symbols;             // name -> "section value class"
};

TGpvoView ReadGpvo(const std::string& sections, const std::string& symbols) {
  TGpvoView v;
  std::string section;
  bool inLines = false;
  for (const std::string& raw : plat::SplitLines(sections)) {
    const std::string line = plat::Trim(raw);
    if (line.rfind("Name ", 0) == 0) {
      section = plat::Trim(line.substr(5));
      inLines = false;
    } else if (line.rfind("Physical address", 0) == 0) {
      v.addresses[section] = static_cast<uint32_t>(std::stoul(plat::Trim(line.substr(16)), nullptr, 0));
    } else if (line.rfind("Line Number Table", 0) == 0) {
      inLines = true;
    } else if (inLines && !line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
      std::istringstream in(line);
      std::string number, address, path;
      in >> number >> address;
      std::getline(in, path);
      v.lineRows.push_back(number + " " + address + " " + plat::Trim(path));
    } else if (line.size() > 8 && line[6] == ':' && line.find("Section") == std::string::npos) {
      v.words[section].push_back(line.substr(0, 13));
    }
  }
  for (const std::string& line : plat::SplitLines(symbols)) {
    if (line.size() < 40 || !std::isdigit(static_cast<unsigned char>(line[0])) || line[4] != ' ') continue;
    std::istringstream rest(line.substr(30));
    std::string sec, value, type, dt, cls;
    rest >> sec >> value >> type >> dt >> cls;
    v.symbols.emplace(plat::Trim(line.substr(5, 25)), sec + " " + value + " " + cls);  // first of a name
  }
  return v;
}

TEST(COFF18, GpvoReadsAWholeProgramsFileAsTheIdfDescribesIt) {
  if (!plat::FindProgram("gpvo")) GTEST_SKIP() << "gputils' gpvo is not installed";
  cvtest::ScratchDir dir;
  std::string idf;
  ASSERT_TRUE(plat::ReadFileBytes(cvtest::SourceDir() + "/tests/golden/codegen/coff_pic18_program.idf", idf));
  dir.write("prog.idf", idf);
  cv::TCOFF& coff = cv::COFF();
  coff.Clear();
  coff.LoadFromIDF(dir.file("prog.idf"));
  coff.SaveToFile(dir.file("prog.cof"));
  coff.Clear();

  const std::string header = Gpvo(dir.file("prog.cof"), "-f");
  EXPECT_NE(header.find("0x1240"), std::string::npos) << header;
  EXPECT_NE(header.find("18f25k22"), std::string::npos) << header;
  EXPECT_NE(header.find("Number of Sections   8"), std::string::npos) << header;
  const TGpvoView v = ReadGpvo(Gpvo(dir.file("prog.cof"), "-s"), Gpvo(dir.file("prog.cof"), "-t"));

  // Every word and every source line of the ROM blocks, as the ".idf" lists them (a section's
  // words stand one after another in the file, so the fixture's blocks have no gaps).
  std::map<std::string, std::vector<std::string>> words;
  std::vector<std::string> rows;
  std::string section, path;
  for (const std::string& raw : plat::SplitLines(idf)) {
    const std::string line = plat::Trim(raw);
    if (line.rfind(".rom.", 0) == 0) {
      std::istringstream in(line);
      std::vector<std::string> w;
      for (std::string word; in >> word;) w.push_back(word);
      section = line.rfind(".rom.module.main", 0) == 0 ? ".main_" + w.back() : w.back();
      path = w.size() > 2 ? (w[1] == "000" ? "/home/user/prog.bas" : "/home/user/my lib/utils.bas") : "";
    } else if (line == ".end") {
      section.clear();
    } else if (!section.empty() && line[0] == '$') {
      const uint32_t address = static_cast<uint32_t>(std::stoul(line.substr(1, 8), nullptr, 16));
      char text[16];
      std::snprintf(text, sizeof text, "%06x:  %s", address, plat::LowerAscii(line.substr(11, 4)).c_str());
      words[section].push_back(text);
      const size_t bar = line.find("| ");
      if (bar != std::string::npos && bar + 2 < line.size())
        rows.push_back(std::to_string(std::stoi(line.substr(bar + 2, 5))) + " 0x" +
                       plat::LowerAscii(cv::IdfHex(address, 1)) + " " + path);
    }
  }
  for (const auto& [name, list] : words) EXPECT_EQ(v.words.at(name), list) << name;
  EXPECT_EQ(v.lineRows, rows);
  EXPECT_EQ(v.addresses.at(".main_MAIN"), 0x20u);
  EXPECT_EQ(v.addresses.at("_DB_StrConst_00"), 0x46u);
  EXPECT_EQ(v.addresses.at(".config_01"), 0x300005u);

  // Symbols: functions in their code section, variables in the RAM section at their address.
  const std::map<std::string, std::string> want = {
      {"Twice", "Utils 0x42 C_EXT"},
      {"A", ".udata 0x70 C_STAT"},
      {"[Main] Flags (bit3)", ".udata 0x121 C_EXT"},
      {"[Main] Table", ".udata 0x80 C_STAT"},
      {"TPoint", "DEBUG 0 C_STRTAG"},
      {"Y", "ABSOLUTE 0x1 C_MOS"},
      {"Bit", "ABSOLUTE 0x18 C_FIELD"},
      {"[Main] Where", ".udata 0x74 C_STAT"},
  };
  for (const auto& [name, text] : want) {
    ASSERT_TRUE(v.symbols.count(name)) << name;
    EXPECT_EQ(v.symbols.at(name), text) << name;
  }
}

}  // namespace
