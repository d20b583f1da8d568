// Line splitting: both forms (copies and views) give the same lines for every kind of line end,
// and the views point into the text they were split from.
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct SplitCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;
};

const SplitCase kSplitCases[] = {
    {"empty", "", {}},
    {"one line without an end", "abc", {"abc"}},
    {"a final end starts no line", "abc\r\n", {"abc"}},
    {"every end alike", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
    {"empty lines between ends", "\r\n\n\r\rx", {"", "", "", "", "x"}},
    {"CR CR LF is two ends", "a\r\r\nb", {"a", "", "b"}},
    {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
    {"controls below CR stay in the line",
     std::string("t\tu\x01v\0w\fz", 9),
     {std::string("t\tu\x01v\0w\fz", 9)}},
    {"a lone final CR", "a\r", {"a"}},
    {"bytes above 127 are text", "\xe9t\xe9\r\n\xff", {"\xe9t\xe9", "\xff"}},
};

TEST(TextLines, SplitLinesAndTheirViewsAgree) {
  for (const SplitCase& c : kSplitCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plat::SplitLines(c.text), c.lines);
    const std::vector<std::string_view> views = plat::SplitLineViews(c.text);
    ASSERT_EQ(views.size(), c.lines.size());
    for (size_t i = 0; i < views.size(); ++i) {
      EXPECT_EQ(views[i], c.lines[i]) << "line " << i;
      // A view of the text itself, not of a copy.
      EXPECT_GE(views[i].data(), c.text.data());
      EXPECT_LE(views[i].data() + views[i].size(), c.text.data() + c.text.size());
    }
  }
}

// The padded decimal is what printf's "%.*lld" writes, for the values the code passes use
// (place numbers, sizes, line and file numbers) and the edges of the type.
TEST(TextNumbers, PaddedDecimalIsPrintfsPrecisionForm) {
  const int64_t values[] = {0,     1,      -1,      7,      -7,      9,         10,        99,           100,
                            12345, 123456, -123456, 999999, 1000000, INT64_MAX, INT64_MIN, INT64_MIN + 1};
  for (const int64_t v : values) {
    for (const int digits : {-1, 0, 1, 2, 3, 5, 6, 8, 21}) {
      char expected[64];
      std::snprintf(expected, sizeof expected, "%.*lld", digits, static_cast<long long>(v));
      EXPECT_EQ(plat::PaddedDecimal(v, digits), expected) << v << " with " << digits << " digits";
    }
  }
}

}  // namespace
