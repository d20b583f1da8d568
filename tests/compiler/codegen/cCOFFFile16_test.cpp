// The 16-bit COFF file from a ".idf" text: exact bytes of the layout's edge cases (empty text,
// four-byte program words, EEPROM words and addresses, ".text" sections, function-begin line
// entries, 16-bit types and sizes). No 16-bit tool chain exists here to read the files back.
#include "compiler/codegen/cCOFFFile16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Text.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

uint32_t U16(const Bytes& b, size_t at) {
  return b.at(at) | b.at(at + 1) << 8;
}
uint32_t U32(const Bytes& b, size_t at) {
  return U16(b, at) | U16(b, at + 2) << 16;
}

struct TImage {
  Bytes b;
  uint32_t Sections() const { return U16(b, 2); }
  uint32_t SymbolOffset() const { return U32(b, 8); }
  uint32_t SymbolCount() const { return U32(b, 12); }
  size_t Section(size_t i) const { return 48 + 40 * i; }
  size_t Symbol(size_t i) const { return SymbolOffset() + 18 * i; }
  std::string InlineName(size_t at) const {
    std::string s;
    for (size_t i = 0; i < 8 && b.at(at + i) != 0; ++i) s.push_back(static_cast<char>(b[at + i]));
    return s;
  }
  // The symbol of that inline name (names of up to 7 characters), SIZE_MAX when none.
  size_t Find(const std::string& name) const {
    for (size_t i = 0; i < SymbolCount(); i += 1 + b.at(Symbol(i) + 17))
      if (InlineName(Symbol(i)) == name) return i;
    return SIZE_MAX;
  }
};

TImage Convert(const std::string& text) {
  cv::TCOFF16 coff;
  coff.LoadFromLines(plat::SplitLines(text));
  return TImage{coff.Image(0)};
}

const char* const kHead =
    ".header\r\n   .xramstart $0800\r\n   .ram_used $0120\r\n.end\r\n.file\r\n   000 "
    "/src/main.bas\r\n.end\r\n";

TEST(COFF16, EmptyTextGivesFiftyTwoBytes) {
  cv::TCOFF16 coff;
  coff.LoadFromLines({});
  const Bytes want = {
      0x36, 0x12, 0,    0,    9, 8, 7, 6, 48, 0, 0, 0, 0, 0, 0, 0, 28, 0, 0x03, 0x01,  // file header
      108,  0,    0x08, 0x9D, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0,    0,
      0,    0,    0,    0,    0, 0, 0, 0,  // optional header: magic, version, six reserved words
      4,    0,    0,    0};
  EXPECT_EQ(coff.Image(0x06070809), want);
}

TEST(COFF16, RamConfigurationAndEepromSections) {
  const TImage img = Convert(std::string(kHead) +
                             ".config $F80000 $CF\r\n"
                             ".eeprom $FFF801\r\n   $3412 $0001 \r\n.end\r\n");
  ASSERT_EQ(img.Sections(), 3u);
  EXPECT_EQ(img.InlineName(img.Section(0)), ".nbss");
  EXPECT_EQ(U32(img.b, img.Section(0) + 8), 0x800u);   // physical: the X RAM start
  EXPECT_EQ(U32(img.b, img.Section(0) + 12), 0x800u);  // virtual alike
  EXPECT_EQ(U32(img.b, img.Section(0) + 16), 0x120u);
  EXPECT_EQ(U32(img.b, img.Section(0) + 36), 0x80u);
  // The configuration section: one byte per value, the virtual address stays 0.
  const size_t cfg = img.Section(1);
  EXPECT_EQ(U32(img.b, cfg + 8), 0xF80000u);
  EXPECT_EQ(U32(img.b, cfg + 12), 0u);
  EXPECT_EQ(U32(img.b, cfg + 16), 1u);
  const uint32_t rawBase = 48 + 3 * 40;
  EXPECT_EQ(U32(img.b, cfg + 20), rawBase);
  EXPECT_EQ(img.b.at(rawBase), 0xCF);
  // An odd EEPROM byte address: halved toward 0; each value takes four bytes, high byte first.
  const size_t ee = img.Section(2);
  EXPECT_EQ(img.InlineName(ee), ".eeprom");
  EXPECT_EQ(U32(img.b, ee + 8), 0xFFF801u / 2);
  EXPECT_EQ(U32(img.b, ee + 12), (0xFFF801u / 2) & 0xFFFF);
  EXPECT_EQ(U32(img.b, ee + 16), 8u);
  EXPECT_EQ(U32(img.b, ee + 20), rawBase + 1);
  EXPECT_EQ(U32(img.b, ee + 36), 0x10200000u);
  EXPECT_EQ(Bytes(img.b.begin() + rawBase + 1, img.b.begin() + rawBase + 9),
            (Bytes{0x34, 0x12, 0, 0, 0, 1, 0, 0}));
}

TEST(COFF16, RomBlocksNameTheirSectionsAndWordsTakeFourBytes) {
  const TImage img = Convert(std::string(kHead) +
                             ".rom.reset\r\n   $00000000 $040200 \r\n.end\r\n"
                             ".rom.ivt\r\n   $00000004 $FFFFFF \r\n.end\r\n"
                             ".rom.prog\r\n   $00000310 $123456 \r\n.end\r\n"
                             ".rom.module.main 000 MAIN\r\n   $00000204 $123456 | 00003 P00001 \r\n.end\r\n"
                             ".rom.module 002 Utils\r\n   $00000218 $060000 | 00007 P00002 \r\n.end\r\n"
                             ".rom.module xx Bad\r\n   $00000300 $000000 | 00009 P00003 \r\n.end\r\n");
  ASSERT_EQ(img.Sections(), 6u);  // .nbss and five ROM blocks; the bad number makes none
  const char* names[] = {".nbss", ".reset", ".ivt", ".prog", ".text", ".text"};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(img.InlineName(img.Section(i)), names[i]) << i;
  for (size_t i = 1; i < 6; ++i) {
    EXPECT_EQ(U32(img.b, img.Section(i) + 36), 0x1000020u) << i;
    EXPECT_EQ(U32(img.b, img.Section(i) + 16), 4u) << i;
    EXPECT_EQ(U32(img.b, img.Section(i) + 8), U32(img.b, img.Section(i) + 12)) << i;
  }
  EXPECT_EQ(U32(img.b, img.Section(4) + 8), 0x204u);
  const uint32_t rawBase = 48 + 6 * 40;
  EXPECT_EQ(U32(img.b, img.Section(3) + 20), rawBase + 8);
  EXPECT_EQ(Bytes(img.b.begin() + rawBase + 8, img.b.begin() + rawBase + 12), (Bytes{0x12, 0x34, 0x56, 0}));
}

// The module number is read from the line itself also when the module's name is long.
TEST(COFF16, ModuleBlocksWithLongNamesMakeTheirSections) {
  const TImage img =
      Convert(std::string(kHead) +
              ".rom.module 002 SerialOutputWithTimeouts\r\n   $00000218 $060000 | 00007 P00002 \r\n"
              ".end\r\n");
  ASSERT_EQ(img.Sections(), 2u);  // .nbss and the module's block
  EXPECT_EQ(img.InlineName(img.Section(1)), ".text");
  EXPECT_EQ(U32(img.b, img.Section(1) + 8), 0x218u);
  EXPECT_EQ(U16(img.b, img.Section(1) + 34), 1u);
}

TEST(COFF16, FunctionsBeginWithEntriesThatCarryTheirSymbols) {
  const std::string text = std::string(kHead) +
                           ".rom.module.main 000 MAIN\r\n"
                           "   $00000204 $000001 | 00003 P00001 \r\n"
                           "   $00000206 $000002 | 00004 P00001 \r\n"
                           "   $00000208 $000003 | 70000 P00002 \r\n"
                           "   $0000020A $000004 | 00005 P00002 \r\n"
                           "   $0000020C $000005 | 00000\r\n"
                           ".end\r\n"
                           ".module 000 Main\r\n"
                           "   .proc PRI 00001 $00204 00004 $0800 0002 00003 00004 ONE\r\n"
                           "   .end\r\n"
                           "   .func PUB 00002 $00208 00004 $0802 0002 00005 00005 TWO\r\n"
                           "   .ret PRI $0802 00 0000 0000 U16    TWO\r\n"
                           "   .end\r\n"
                           ".eom\r\n";
  const TImage img = Convert(text);
  const uint32_t lineBase = 48 + 2 * 40 + 5 * 4;
  EXPECT_EQ(U16(img.b, img.Section(1) + 34), 4u);  // "| 00000" gives no entry
  EXPECT_EQ(U32(img.b, img.Section(1) + 28), lineBase);
  const size_t one = img.Find("ONE"), two = img.Find("TWO");
  ASSERT_NE(one, SIZE_MAX);
  ASSERT_NE(two, SIZE_MAX);
  // The first entry of each function: its symbol and line 0; the others: address and line.
  const uint32_t want[][2] = {
      {static_cast<uint32_t>(one), 0}, {0x206, 4}, {static_cast<uint32_t>(two), 0}, {0x20A, 5}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(U32(img.b, lineBase + 8 * i), want[i][0]) << i;
    EXPECT_EQ(U32(img.b, lineBase + 8 * i + 4), want[i][1]) << i;
  }
  EXPECT_EQ(U16(img.b, img.Symbol(one) + 14), 0x21u);
  EXPECT_EQ(U32(img.b, img.Symbol(one + 1) + 4), 4u);  // x_size: the size in bytes
  EXPECT_EQ(U32(img.b, img.Symbol(one + 1) + 8), lineBase);
  EXPECT_EQ(U32(img.b, img.Symbol(two + 1) + 8), lineBase + 16);
  EXPECT_EQ(U16(img.b, img.Symbol(two) + 12), 2u);  // the second section
  // The result of TWO, a U16 symbol: base type 14 here (4 in the PIC18 file).
  size_t ret = two + 2;
  while (ret < img.SymbolCount() && img.InlineName(img.Symbol(ret)) != "TWO")
    ret += 1 + img.b.at(img.Symbol(ret) + 17);
  ASSERT_LT(ret, img.SymbolCount());
  EXPECT_EQ(U16(img.b, img.Symbol(ret) + 14), 14u);
}

TEST(COFF16, LineNumbersKeepTheirLowSixteenBits) {
  const TImage img = Convert(std::string(kHead) +
                             ".rom.module.main 000 MAIN\r\n"
                             "   $00000204 $000001 | 00003 P00001 \r\n"
                             "   $00000206 $000002 | 70000 P00001 \r\n"
                             ".end\r\n");
  const uint32_t lineBase = 48 + 2 * 40 + 2 * 4;
  EXPECT_EQ(U32(img.b, lineBase + 8 + 4), 4464u);
}

TEST(COFF16, VariableTypesAndArraySizes) {
  const std::string text = std::string(kHead) +
                           ".module 000 Main\r\n"
                           "   .structure PRI 00001 0006 PT\r\n"
                           "   .var 0000 0000 0000 S16    X\r\n"
                           "   .var 0016 0002 0000 U08    C\r\n"
                           "   .eos\r\n"
                           "   .proc PRI 00001 $00204 00004 $0800 0002 00003 00004 P\r\n"
                           "   .var REF $0800 00 0003 0000 *00001 PTS\r\n"
                           "   .end\r\n"
                           "   .var PRI $0810 07 0004 0005 U08    ARR\r\n"
                           "   .var PRI $0820 00 0000 0000 U64    BIG\r\n"
                           ".eom\r\n";
  const TImage img = Convert(text);
  const size_t pts = img.Find("PTS");
  ASSERT_NE(pts, SIZE_MAX);
  EXPECT_EQ(U16(img.b, img.Symbol(pts) + 14), 0xD8u);  // structure, pointer, array shifted by 6
  EXPECT_EQ(U32(img.b, img.Symbol(pts + 1)), img.Find("PT"));
  EXPECT_EQ(U16(img.b, img.Symbol(pts + 1) + 6), 18u);  // 3 structures of 6 bytes
  const size_t arr = img.Find("ARR");
  EXPECT_EQ(U16(img.b, img.Symbol(arr) + 14), 12u | 3u << 4);
  EXPECT_EQ(U16(img.b, img.Symbol(arr + 1) + 6), 20u);
  EXPECT_EQ(U16(img.b, img.Symbol(arr + 1) + 8), 4u);
  EXPECT_EQ(U16(img.b, img.Symbol(arr + 1) + 10), 5u);
  EXPECT_EQ(U16(img.b, img.Symbol(img.Find("BIG")) + 14), 15u);
  const size_t c = img.Find("C");
  EXPECT_EQ(U16(img.b, img.Symbol(c) + 14), 12u | 0x30u);  // an array member
  EXPECT_EQ(U32(img.b, img.Symbol(c) + 8), 2u);            // byte offset
}

TEST(COFF16, FileSymbolHasValueTwoAndThePathOffset) {
  const TImage img = Convert(std::string(kHead) + ".module 000 Main\r\n.eom\r\n");
  const size_t file = img.Find(".file");
  ASSERT_NE(file, SIZE_MAX);
  EXPECT_EQ(U32(img.b, img.Symbol(file) + 8), 2u);
  EXPECT_EQ(img.b.at(img.Symbol(file) + 16), 103);
  EXPECT_EQ(U32(img.b, img.Symbol(file + 1)), 0u);  // x_zeroes
  const uint32_t strings = img.SymbolOffset() + 18 * img.SymbolCount();
  const uint32_t offset = U32(img.b, img.Symbol(file + 1) + 4);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(img.b.data() + strings + offset)), "/src/main.bas");
}

// Every line of a 16-bit text cut at every length, some with junk: the parts of each file lie
// where its headers say.
TEST(COFF16, TextsCutShortOrFullOfJunkGiveConsistentFiles) {
  const Lines lines =
      plat::SplitLines(std::string(kHead) +
                       ".config $F80000 $CF\r\n.eeprom $FFF801\r\n   $3412 $0001 \r\n.end\r\n"
                       ".rom.reset\r\n   $00000000 $040200 \r\n.end\r\n"
                       ".rom.module.main 000 MAIN\r\n   $00000204 $000001 | 00003 P00001 \r\n"
                       "   $00000206 $000002 | 00004 P00002 \r\n.end\r\n"
                       ".module 000 Main\r\n"
                       "   .structure PRI 00001 0006 PT\r\n   .var 0016 0002 0000 U08    C\r\n   .eos\r\n"
                       "   .proc PRI 00001 $00204 00004 $0800 0002 00003 00004 P\r\n"
                       "   .var REF $0800 00 0003 0000 *00001 PTS\r\n   .end\r\n.eom\r\n");
  for (size_t i = 0; i < lines.size(); ++i) {
    for (size_t n = 0; n <= lines[i].size(); n += 2) {
      Lines text = lines;
      text[i] = lines[i].substr(0, n) + (n % 4 ? std::string("\0\xff $ | P", 9) : "");
      cv::TCOFF16 coff;
      coff.LoadFromLines(text);
      const Bytes b = coff.Image(0);
      SCOPED_TRACE(std::to_string(i) + ":" + std::to_string(n));
      const uint32_t sections = U16(b, 2), symbols = U32(b, 8), count = U32(b, 12);
      for (uint32_t k = 0; k < sections; ++k) {
        const size_t h = 48 + 40 * k;
        if (U32(b, h + 16) != 0 && (U32(b, h + 36) & 0x80) == 0) {
          EXPECT_GE(U32(b, h + 20), 48 + 40 * sections);
          EXPECT_LE(U32(b, h + 20) + U32(b, h + 16), symbols);
        }
        if (U16(b, h + 34) != 0) {
          EXPECT_LE(U32(b, h + 28) + 8 * U16(b, h + 34), symbols);
        }
      }
      const size_t strings = symbols + 18 * count;
      ASSERT_LE(strings + 4, b.size());
      EXPECT_EQ(strings + U32(b, strings), b.size());
    }
  }
}

}  // namespace
