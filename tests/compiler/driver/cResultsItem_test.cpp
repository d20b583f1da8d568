#include "compiler/driver/cResultsItem.h"

#include <gtest/gtest.h>

namespace {

using cv::TResultsItem;

TEST(ResultsItem, NewItemIsBlank) {
  TResultsItem item;
  EXPECT_EQ(item.line, 0);
  EXPECT_EQ(item.column, 0);
  EXPECT_EQ(item.text, "");
  EXPECT_EQ(item.fileName, "");
  EXPECT_EQ(item.kind, 0);
  EXPECT_EQ(item.imageIndex, 0);
  EXPECT_EQ(item.colour, 0);
  EXPECT_EQ(item.background, 0);
}

TEST(ResultsItem, SetKindGivesPictureAndColours) {
  struct Case {
    uint8_t kind;
    int32_t image, colour, background;
  };
  const Case cases[] = {
      {0, 0, 128, 16777215},
      {1, 1, 171762, 16777215},
      {2, 2, 32768, 16777215},
      {3, 2, 32768, 16777215},
      {4, 0, 0, 0},
      {9, 0, 0, 0},
  };
  for (const Case& c : cases) {
    TResultsItem item;
    item.SetKind(c.kind);
    EXPECT_EQ(item.kind, c.kind);
    EXPECT_EQ(item.imageIndex, c.image) << int(c.kind);
    EXPECT_EQ(item.colour, c.colour) << int(c.kind);
    EXPECT_EQ(item.background, c.background) << int(c.kind);
  }
}

TEST(ResultsItem, KindsBeyondThreeKeepEarlierAttributes) {
  TResultsItem item;
  item.SetKind(1);
  item.SetKind(4);
  EXPECT_EQ(item.kind, 4);
  EXPECT_EQ(item.imageIndex, 1);
  EXPECT_EQ(item.colour, 171762);
}

TEST(ResultsItem, TextFormByKindFileAndLine) {
  struct Case {
    uint8_t kind;
    const char* file;
    int32_t line;
    const char* expected;
  };
  const Case cases[] = {
      {0, "/work/blink.bas", 12, "[ERROR] blink.bas (12) : Identifier not declared"},
      {1, "/work/blink.bas", 0, "[WARNING] blink.bas : Identifier not declared"},
      {2, "", 3, "[MESSAGE] (3) : Identifier not declared"},
      {3, "", 0, "[HINT] : Identifier not declared"},
      {4, "", 0, "[ASM ERROR] : Identifier not declared"},
      {0, "/work/blink.bas", -1, "[ERROR] blink.bas : Identifier not declared"},
  };
  for (const Case& c : cases) {
    TResultsItem item;
    item.SetKind(c.kind);
    item.fileName = c.file;
    item.line = c.line;
    item.text = "Identifier not declared";
    EXPECT_EQ(cv::ResultItemText(item), c.expected);
  }
}

}  // namespace
