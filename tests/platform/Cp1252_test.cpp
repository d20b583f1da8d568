// Windows-1252 at the edge: the table row 0x80-0x9F, the ISO 8859-1 rest, round trips, and what
// becomes of characters the code page lacks and of broken UTF-8.
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

namespace {

struct ByteCase {
  uint8_t byte;
  char32_t codePoint;
};

class Cp1252Bytes : public ::testing::TestWithParam<ByteCase> {};

TEST_P(Cp1252Bytes, MapBothWays) {
  const ByteCase c = GetParam();
  EXPECT_EQ(plat::Cp1252ToUnicode(c.byte), c.codePoint);
  ASSERT_TRUE(plat::UnicodeToCp1252(c.codePoint).has_value());
  EXPECT_EQ(*plat::UnicodeToCp1252(c.codePoint), c.byte);
}

INSTANTIATE_TEST_SUITE_P(Table, Cp1252Bytes,
                         ::testing::Values(ByteCase{0x00, 0x0000}, ByteCase{0x41, 0x0041},
                                           ByteCase{0x7F, 0x007F}, ByteCase{0x80, 0x20AC},  // euro sign
                                           ByteCase{0x81, 0x0081},  // undefined: its own C1 control
                                           ByteCase{0x8A, 0x0160}, ByteCase{0x8D, 0x008D},
                                           ByteCase{0x8F, 0x008F}, ByteCase{0x90, 0x0090},
                                           ByteCase{0x93, 0x201C}, ByteCase{0x9D, 0x009D},
                                           ByteCase{0x9F, 0x0178}, ByteCase{0xA0, 0x00A0},
                                           ByteCase{0xB0, 0x00B0}, ByteCase{0xE9, 0x00E9},
                                           ByteCase{0xFF, 0x00FF}));

TEST(Cp1252, EveryByteSurvivesTheRoundTripThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = plat::Cp1252ToUtf8(all);
  EXPECT_EQ(plat::Utf8ToCp1252(utf8), all);
  EXPECT_EQ(plat::Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");
  EXPECT_EQ(plat::Cp1252ToUtf8("caf\xE9"), "caf\xC3\xA9");
}

TEST(Cp1252, CharactersWithoutAByteAndBrokenSequencesBecomeTheReplacement) {
  EXPECT_FALSE(plat::UnicodeToCp1252(0x03A9).has_value());  // Greek capital omega
  EXPECT_FALSE(plat::UnicodeToCp1252(0x0080).has_value());  // 0x80 is the euro sign, not U+0080
  EXPECT_EQ(plat::Utf8ToCp1252("a\xCE\xA9"
                               "b"),
            "a?b");  // omega
  EXPECT_EQ(plat::Utf8ToCp1252("a\xC3"
                               "b"),
            "a?b");                                         // a lead byte without its follower
  EXPECT_EQ(plat::Utf8ToCp1252("\xC0\xAF"), "?");           // an over-long "/"
  EXPECT_EQ(plat::Utf8ToCp1252("\xED\xA0\x80", '#'), "#");  // a surrogate
  EXPECT_EQ(plat::Utf8ToCp1252("\xF0\x9F\x98\x80"), "?");   // beyond the basic plane
  EXPECT_EQ(plat::Utf8ToCp1252(""), "");
}

}  // namespace
