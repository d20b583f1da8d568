// The page setup texts of printing: the preview's header and footer, the placeholders, and the
// split of a header or footer into lines and their left, centred and right parts.
#include "ide/editor/core/PrintPage.h"

#include <gtest/gtest.h>

namespace {

using ide::THeaderLine;

TEST(PrintPage, ThePreviewSetupHasHeaderAndFooterOnlyWhenChecked) {
  const ide::TPageSetup on = ide::PreviewPageSetup("/home/u/src/blink.bas", true);
  EXPECT_EQ(on.header, "blink.bas\r\n\r\n");
  EXPECT_EQ(on.footer, "\r\n\t\tPage #PAGE# of #PAGECOUNT#\r\n\t\t#DATETIME#");
  EXPECT_DOUBLE_EQ(on.leftCm, 1.8);
  EXPECT_DOUBLE_EQ(on.rightCm, 1.8);
  EXPECT_DOUBLE_EQ(on.topCm, 2.54);
  EXPECT_DOUBLE_EQ(on.bottomCm, 2.54);
  const ide::TPageSetup off = ide::PreviewPageSetup("/home/u/src/blink.bas", false);
  EXPECT_EQ(off.header, "");
  EXPECT_EQ(off.footer, "");
}

TEST(PrintPage, PlaceholdersAreReplacedEverywhereTheyStand) {
  struct Case {
    const char* text;
    const char* expected;
  } const cases[] = {
      {"Page #PAGE# of #PAGECOUNT#", "Page 3 of 12"},
      {"#PAGECOUNT##PAGE##PAGE#", "1233"},
      {"#DATETIME#", "27/12/2026 23:59"},
      {"#PAGE", "#PAGE"},  // not a placeholder
      {"##PAGE##", "#3#"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ide::ExpandPlaceholders(c.text, 3, 12, "27/12/2026 23:59"), c.expected) << c.text;
}

TEST(PrintPage, HeaderLinesSplitAtLineEndsAndTabs) {
  struct Case {
    const char* text;
    std::vector<THeaderLine> expected;
  } const cases[] = {
      {"", {}},
      {"blink.bas\r\n\r\n", {{"blink.bas", "", ""}, {"", "", ""}}},
      {"\r\n\t\tPage 1 of 2\r\n\t\tnow", {{"", "", ""}, {"", "", "Page 1 of 2"}, {"", "", "now"}}},
      {"left\tcentre\tright\tmore", {{"left", "centre", "right\tmore"}}},
      {"a\nb\rc", {{"a", "", ""}, {"b", "", ""}, {"c", "", ""}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ide::HeaderLines(c.text), c.expected) << c.text;
}

}  // namespace
