// Windows-1252 at the edge of the windows: every byte decodes to one character and back, the
// characters of 0x80-0x9F, UTF-8 both ways, and text the code page cannot hold.
#include "platform/Windows1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Windows1252, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::u16string decoded = plat::DecodeWindows1252(all);
  ASSERT_EQ(decoded.size(), 256u);
  for (char16_t c : decoded) EXPECT_FALSE(c >= 0xD800 && c < 0xE000);
  EXPECT_EQ(plat::EncodeWindows1252(decoded), all);
  EXPECT_EQ(plat::Utf8ToWindows1252(plat::Windows1252ToUtf8(all)), all);
}

TEST(Windows1252, CharactersOfTheHighControlRange) {
  EXPECT_EQ(plat::Windows1252ToUnicode(0x80), u'\u20AC');
  EXPECT_EQ(plat::Windows1252ToUnicode(0x93), u'\u201C');
  EXPECT_EQ(plat::Windows1252ToUnicode(0x9F), u'\u0178');
  EXPECT_EQ(plat::Windows1252ToUnicode(0x81), u'\u0081');
  EXPECT_EQ(plat::Windows1252ToUnicode(0xE9), u'\u00E9');
  EXPECT_EQ(plat::UnicodeToWindows1252(U'\u20AC'), 0x80);
  EXPECT_EQ(plat::UnicodeToWindows1252(U'\u0152'), 0x8C);
  EXPECT_EQ(plat::UnicodeToWindows1252(U'\u0100'), -1);
  EXPECT_EQ(plat::UnicodeToWindows1252(U'\U0001F600'), -1);
}

TEST(Windows1252, Utf8BothWays) {
  EXPECT_EQ(plat::Windows1252ToUtf8("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(plat::Utf8ToWindows1252("caf\xC3\xA9 \xE2\x82\xAC"), "caf\xE9 \x80");
  // Characters outside the code page and broken sequences become the replacement, one each.
  EXPECT_EQ(plat::Utf8ToWindows1252("a\xC4\x80"
                                    "b"),
            "a?b");
  EXPECT_EQ(plat::Utf8ToWindows1252("a\xF0\x9F\x98\x80"
                                    "b"),
            "a?b");
  EXPECT_EQ(plat::Utf8ToWindows1252("a\xC3"
                                    "b",
                                    '#'),
            "a#b");
  EXPECT_EQ(plat::Utf8ToWindows1252("\xE2\x82"), "??");
  EXPECT_EQ(plat::Utf8ToWindows1252("\xC0\xAF"), "??");  // an overlong form is no character
  EXPECT_EQ(plat::EncodeWindows1252(u"x\U0001F600y"), "x?y");
}

}  // namespace
