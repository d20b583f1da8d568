// Glyph records and the module text, from hand-made records: the range rule, both bit encodings
// (with the byte and bit orders worked out by hand), the letter space, offsets and their wrap past
// 65535, whole tables and the module header, exactly.
#include "plugins/glyphry/cGlyphTables.h"

#include <gtest/gtest.h>

namespace {

struct RangeCase {
  const char* text;
  int code;
  bool in;
};

class RangeRule : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeRule, DecidesEachCode) {
  const RangeCase c = GetParam();
  EXPECT_EQ(plg::InRange(c.text, c.code), c.in) << '"' << c.text << "\" code " << c.code;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RangeRule,
    ::testing::Values(
        // Empty or blank: every code.
        RangeCase{"", 32, true}, RangeCase{"   ", 255, true},
        // The default range and its ends.
        RangeCase{"32 - 126", 31, false}, RangeCase{"32 - 126", 32, true}, RangeCase{"32 - 126", 126, true},
        RangeCase{"32 - 126", 127, false},
        // A range and a single code; commas and blanks both split.
        RangeCase{"32 - 126, 176", 176, true}, RangeCase{"32 - 126, 176", 175, false},
        RangeCase{"65,66 , 67", 66, true}, RangeCase{"65,66 , 67", 67, true}, RangeCase{"65\t70", 70, true},
        // "48-57" is one token and no integer: it takes nothing.
        RangeCase{"48-57", 48, false}, RangeCase{"48-57", 50, false},
        // A "-" first or last is ignored; its neighbour still counts as a single code.
        RangeCase{"- 65", 65, true}, RangeCase{"- 65", 64, false}, RangeCase{"65 -", 65, true},
        RangeCase{"65 -", 66, false},
        // A neighbour that is no integer makes both ends 0.
        RangeCase{"A - 90", 65, false}, RangeCase{"65 - Z", 70, false}, RangeCase{"65 - Z", 65, true},
        // A reversed range takes nothing between, but its ends are single codes too.
        RangeCase{"90 - 65", 70, false}, RangeCase{"90 - 65", 90, true}, RangeCase{"90 - 65", 65, true},
        // A quoted token holds blanks and commas, and is no integer.
        RangeCase{"\"65, 66\"", 65, false}, RangeCase{"\"65\"", 65, true},
        // Signs, hexadecimal, numbers too large for 32 bits.
        RangeCase{"+65", 65, true}, RangeCase{"$41", 65, false}, RangeCase{"0x41", 65, false},
        RangeCase{"4294967361", 65, false}, RangeCase{"-5 - 40", 33, true}));

TEST(Hex2, HasAtLeastTwoUpperCaseDigits) {
  EXPECT_EQ(plg::Hex2(0), "00");
  EXPECT_EQ(plg::Hex2(0x7), "07");
  EXPECT_EQ(plg::Hex2(0xAB), "AB");
  EXPECT_EQ(plg::Hex2(0x1FF), "1FF");
}

TEST(GlyphEncoding, ANinePixelGlyphTakesTwoBytesPerRowAndItsNinthPixelInBitSeven) {
  // Width 9, height 3: row 0 all ink, row 1 ink at the first and the ninth pixel, row 2 empty.
  // Columns bottom-up in bits: column 0 and 8 hold rows 0 and 1 (binary 011), the others row 0.
  plg::TItem item;
  item.Width = 9;
  item.Height = 3;
  item.SetYScan("&H09,&H03,&H01,&H01,&H01,&H01,&H01,&H01,&H01,&H03");
  EXPECT_EQ(item.YScanCount, 10);
  EXPECT_EQ(item.XScan, "&H09,&HFF,&H80,&H80,&H80,&H00,&H00");
  EXPECT_EQ(item.XScanCount, 7);
}

TEST(GlyphEncoding, AColumnOfMoreThanEightRowsTakesTwoBytes) {
  // Width 2, height 10: ink at (0,0), (0,9) and (1,8). Column 0: 0x01 (row 0), 0x02 (row 9);
  // column 1: 0x00, 0x01 (row 8). Each x-scan row is one byte, its two pixels at the high end.
  plg::TItem item;
  item.Width = 2;
  item.Height = 10;
  item.SetYScan("&H02,&H01,&H02,&H00,&H01");
  EXPECT_EQ(item.YScanCount, 5);
  EXPECT_EQ(item.XScan, "&H02,&H80,&H00,&H00,&H00,&H00,&H00,&H00,&H00,&H40,&H80");
  EXPECT_EQ(item.XScanCount, 11);
}

TEST(GlyphEncoding, SixteenColumnsFillTwoWholeBytesPerRow) {
  plg::TItem item;
  item.Width = 16;
  item.Height = 1;
  // Column 0 and column 15 inked: the row reads 1000 0000 0000 0001.
  std::string y = "&H10,&H01";
  for (int c = 1; c < 15; ++c) y += ",&H00";
  y += ",&H01";
  item.SetYScan(y);
  EXPECT_EQ(item.XScan, "&H10,&H80,&H01");
  EXPECT_EQ(item.XScanCount, 3);
}

TEST(GlyphEncoding, DamagedItemsInTheYScanCountAsClearBits) {
  plg::TItem item;
  item.Width = 2;
  item.Height = 2;
  item.SetYScan("&H02,zz,&H03");  // the first column's byte is no hex item; a second missing
  EXPECT_EQ(item.XScan, "&H02,&H40,&H40");
  item.SetYScan("&H02");
  EXPECT_EQ(item.XScan, "&H02,&H00,&H00");
}

struct SpaceCase {
  int height;
  const char* yScan;
  int yCount;
  int xCount;
};

class LetterSpace : public ::testing::TestWithParam<SpaceCase> {};

TEST_P(LetterSpace, HasOneZeroByteMoreThanAColumnNeedsAtMultiplesOfEight) {
  const SpaceCase c = GetParam();
  plg::TItem item;
  item.MakeLetterSpace(c.height);
  EXPECT_TRUE(item.IsLetterSpace);
  EXPECT_EQ(item.Width, 1);
  EXPECT_EQ(item.Height, c.height);
  EXPECT_EQ(item.YScan, c.yScan);
  EXPECT_EQ(item.YScanCount, c.yCount);
  std::string x = "&H01";
  for (int i = 0; i < c.height; ++i) x += ",&H00";
  EXPECT_EQ(item.XScan, x);
  EXPECT_EQ(item.XScanCount, c.xCount);
  item.SetYScan("&H05,&HFF");
  EXPECT_EQ(item.YScan, c.yScan) << "a rendered y-scan is ignored on the letter space";
}

INSTANTIATE_TEST_SUITE_P(Heights, LetterSpace,
                         ::testing::Values(SpaceCase{1, "&H01,&H00", 2, 2}, SpaceCase{7, "&H01,&H00", 2, 8},
                                           SpaceCase{8, "&H01,&H00,&H00", 3, 9},
                                           SpaceCase{9, "&H01,&H00,&H00", 3, 10},
                                           SpaceCase{16, "&H01,&H00,&H00,&H00", 4, 17}));

TEST(Names, IdentifierAndStyleSuffix) {
  EXPECT_EQ(plg::FontIdentifier("Times New Roman"), "TimesNewRoman");
  EXPECT_EQ(plg::FontIdentifier("DejaVu Sans Mono"), "DejaVuSansMono");
  EXPECT_EQ(plg::FontIdentifier("Font-9_x"), "Font-9_x");
  EXPECT_EQ(plg::StyleSuffix(plg::TGlyphStyle::Regular), "");
  EXPECT_EQ(plg::StyleSuffix(plg::TGlyphStyle::Italic), "Italic");
  EXPECT_EQ(plg::StyleSuffix(plg::TGlyphStyle::Bold), "Bold");
  EXPECT_EQ(plg::StyleSuffix(plg::TGlyphStyle::BoldItalic), "BoldItalic");
}

// Glyph "A", 2 x 3 pixels (column 0 full, column 1 top and bottom), then the letter space.
plg::TGlyphList TwoRecords() {
  plg::TGlyphList glyphs;
  auto a = std::make_unique<plg::TItem>();
  a->Code = 65;
  a->Width = 2;
  a->Height = 3;
  a->Comment = "' code for A";
  a->SetYScan("&H02,&H07,&H05");
  glyphs.push_back(std::move(a));
  auto space = std::make_unique<plg::TItem>();
  space->MakeLetterSpace(3);
  space->Comment = "' single pixel letter space";
  glyphs.push_back(std::move(space));
  return glyphs;
}

TEST(Tables, TheYScanTableReadsExactly) {
  const plg::TGlyphList glyphs = TwoRecords();
  const std::vector<std::string> expected = {
      "#ifndef GLCD_XFONT ' scan along y",
      "public const DejaVuSansMono(13) as byte = {",
      "   &H82,&H02,&H00,&H03,",
      "   &H04,&H00, ' 1",
      "   &H07,&H00, ' 2",
      "   &H02,&H07,&H05,                                                              ' code for A",
      "   &H01,&H00                                                                    ' single pixel letter "
      "space",
      "}",
      "#endif",
      "",
  };
  EXPECT_EQ(plg::YScanTableLines("DejaVuSansMono", "", 3, glyphs), expected);
}

TEST(Tables, TheXScanTableReadsExactly) {
  const plg::TGlyphList glyphs = TwoRecords();
  const std::vector<std::string> expected = {
      "#ifdef GLCD_XFONT ' scan along x",
      "public const DejaVuSansMonoBold(16) as byte = {",
      "   &H42,&H02,&H00,&H03,",
      "   &H04,&H00, ' 1",
      "   &H08,&H00, ' 2",
      "   &H02,&HC0,&H80,&HC0,                                                         ' code for A",
      "   &H01,&H00,&H00,&H00                                                          ' single pixel letter "
      "space",
      "}",
      "#endif",
      "",
  };
  EXPECT_EQ(plg::XScanTableLines("DejaVuSansMono", "Bold", 3, glyphs), expected);
}

TEST(Tables, ALineLongerThanEightyCharactersTakesItsCommentWithoutBlanks) {
  plg::TGlyphList glyphs;
  auto wide = std::make_unique<plg::TItem>();
  wide->Width = 30;
  wide->Height = 1;
  wide->Comment = "' code for W";
  std::string y = "&H1E";
  for (int i = 0; i < 30; ++i) y += ",&H01";
  wide->SetYScan(y);
  glyphs.push_back(std::move(wide));
  const auto lines = plg::YScanTableLines("F", "", 1, glyphs);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[4], "   " + y + "' code for W") << "the last record has no comma; a long line no blanks";
}

TEST(Offsets, CountFromTheOffsetListAndWrapPastSixtyFiveThousand) {
  // 300 records of 250 bytes each: record i lies at 600 + 250 (i - 1).
  plg::TGlyphList glyphs;
  for (int i = 0; i < 300; ++i) {
    auto item = std::make_unique<plg::TItem>();
    item->YScanCount = 250;
    item->XScanCount = 1;
    glyphs.push_back(std::move(item));
  }
  const plg::TOffsets y = plg::BuildYScanOffsets(glyphs);
  ASSERT_EQ(y.OffsetLines.size(), 300u);
  EXPECT_EQ(y.OffsetLines[0], "   &H58,&H02, ' 1");      // 600
  EXPECT_EQ(y.OffsetLines[1], "   &H52,&H03, ' 2");      // 850
  EXPECT_EQ(y.OffsetLines[262], "   &H34,&H02, ' 263");  // 66100 wraps to 564
  EXPECT_EQ(y.OffsetLines[263], "   &H2E,&H03, ' 264");  // 66350 wraps to 814
  EXPECT_EQ(y.TableSize, 4 + 300 * (2 + 250));
  const plg::TOffsets x = plg::BuildXScanOffsets(glyphs);
  EXPECT_EQ(x.OffsetLines[299], "   &H83,&H03, ' 300");  // 600 + 299
  EXPECT_EQ(x.TableSize, 4 + 300 * 3);
}

TEST(ModuleHeader, TenLinesPaddedToFiftyCharacters) {
  plg::THeaderFields fields;
  fields.ModuleAuthor = "Ada Lovelace";
  fields.NoticeHolder = "Analytical Engines Ltd";
  fields.Year = 2026;
  fields.ShortDate = "27/12/2026";
  const std::vector<std::string> expected = {
      "'****************************************************************",
      "'*  Name    : DejaVuSansMono.bas                                *",
      "'*  Author  : Ada Lovelace                                      *",
      "'*  Notice  : Copyright (c) 2026 Analytical Engines Ltd         *",
      "'*          : All Rights Reserved                               *",
      "'*  Date    : 27/12/2026                                        *",
      "'*  Version : 1.0                                               *",
      "'*  Notes   :                                                   *",
      "'*          :                                                   *",
      "'****************************************************************",
  };
  EXPECT_EQ(plg::ModuleHeaderLines("DejaVuSansMono", fields), expected);

  fields.ModuleAuthor = std::string(60, 'a');
  EXPECT_EQ(plg::ModuleHeaderLines("X", fields)[2], "'*  Author  : " + std::string(60, 'a') + "*")
      << "a longer text stays whole";
}

}  // namespace
