// Line colour marks: insertion order and the first mark of a line, removal, and which colours
// a drawn line takes from the marks and the highlighted line.
#include "ide/editor/core/LineColors.h"

#include <gtest/gtest.h>

namespace {

using ide::Rgb;

TEST(LineColorList, FirstMarkOfALineCounts) {
  ide::TLineColorList list;
  list.Add(3, Rgb(1, 0, 0), Rgb(2, 0, 0));
  list.Add(5, Rgb(3, 0, 0), Rgb(4, 0, 0));
  list.Add(3, Rgb(5, 0, 0), Rgb(6, 0, 0));
  ASSERT_NE(list.Find(3), nullptr);
  EXPECT_EQ(list.Find(3)->BackColor, Rgb(1, 0, 0));
  EXPECT_EQ(list.Find(3)->ForeColor, Rgb(2, 0, 0));
  EXPECT_EQ(list.Find(4), nullptr);
  list.Remove(3);  // reveals the second mark of the line
  ASSERT_NE(list.Find(3), nullptr);
  EXPECT_EQ(list.Find(3)->BackColor, Rgb(5, 0, 0));
  list.Remove(3);
  EXPECT_EQ(list.Find(3), nullptr);
  list.Remove(3);  // nothing left to remove: nothing happens
  EXPECT_EQ(list.Count(), 1);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Find(5), nullptr);
}

TEST(LineColorList, HighlightedLineComesBeforeMarks) {
  ide::TLineColorList marks;
  marks.Add(2, Rgb(0, 0, 9), Rgb(0, 9, 0));
  ide::THighlightedLine highlighted;
  EXPECT_EQ(highlighted.Line, -1);
  EXPECT_EQ(highlighted.BackColor, 0x000080u);
  EXPECT_EQ(highlighted.ForeColor, 0xFFFFFFu);
  EXPECT_EQ(ide::LineColorsFor(2, &marks, highlighted), (ide::TLineColors{Rgb(0, 9, 0), Rgb(0, 0, 9)}));
  EXPECT_EQ(ide::LineColorsFor(1, &marks, highlighted), std::nullopt);
  highlighted.Set(2, Rgb(9, 9, 9), Rgb(8, 8, 8));
  EXPECT_EQ(ide::LineColorsFor(2, &marks, highlighted), (ide::TLineColors{Rgb(8, 8, 8), Rgb(9, 9, 9)}));
  EXPECT_EQ(ide::LineColorsFor(2, nullptr, highlighted), (ide::TLineColors{Rgb(8, 8, 8), Rgb(9, 9, 9)}));
  highlighted.Clear();
  EXPECT_EQ(highlighted.Line, -1);
  EXPECT_EQ(highlighted.BackColor, Rgb(128, 0, 0));
  EXPECT_EQ(ide::LineColorsFor(2, nullptr, highlighted), std::nullopt);
  EXPECT_EQ(ide::LineColorsFor(-1, &marks, highlighted), std::nullopt);
}

}  // namespace
