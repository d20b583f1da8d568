// Integer literals in every notation, with their 64-bit limits, and string unquoting.
#include "compiler/driver/cLiteral.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct IntCase {
  const char* text;
  bool ok;
  int64_t value;
};

class ParseIntLiteralTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(ParseIntLiteralTest, ReadsEachNotation) {
  const IntCase& c = GetParam();
  auto v = cv::ParseIntLiteral(c.text);
  ASSERT_EQ(v.has_value(), c.ok) << c.text;
  if (c.ok) {
    EXPECT_EQ(*v, c.value) << c.text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Notations, ParseIntLiteralTest,
    ::testing::Values(
        // decimal, trimmed, signed, 64-bit
        IntCase{"42", true, 42}, IntCase{"  42 ", true, 42}, IntCase{"-7", true, -7}, IntCase{"+7", true, 7},
        IntCase{"9223372036854775807", true, 9223372036854775807LL},
        IntCase{"-9223372036854775808", true, std::numeric_limits<int64_t>::min()},
        IntCase{"9223372036854775808", false, 0}, IntCase{"12a", false, 0}, IntCase{"", false, 0},
        IntCase{"   ", false, 0}, IntCase{"-", false, 0},
        // hexadecimal: upper-cased first, 64 bits, nothing lost
        IntCase{"&hff", true, 255}, IntCase{"&HFF", true, 255}, IntCase{"&HFFFFFFFFFFFFFFFF", true, -1},
        IntCase{"&H0000000000000000001", true, 1}, IntCase{"&H10000000000000000", false, 0},
        IntCase{"&H", false, 0}, IntCase{"&HG1", false, 0},
        // octal: value * 8 + digit, digit by digit
        IntCase{"&O17", true, 15}, IntCase{"&o777", true, 511}, IntCase{"&O1x", false, 0},
        // base 2: the digit at place i adds digit shl (i mod 32)
        IntCase{"%101", true, 5}, IntCase{"&B101", true, 5}, IntCase{"&b1111", true, 15},
        IntCase{"%10000000000000000000000000000000", true, 2147483648LL},
        IntCase{"%100000000000000000000000000000000", true, 1},  // place 32 adds 1 shl 0
        IntCase{"%12", true, 4}, IntCase{"%1a", false, 0}));

TEST(UnquoteString, RemovesOnePairOfQuotes) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {{"\"abc\"", "abc"}, {"\"", "\""},       {"\"\"", ""},
               {"abc", "abc"},     {"\"abc", "\"abc"}, {"\"\"x\"\"", "\"x\""}};
  for (const auto& c : cases) EXPECT_EQ(cv::UnquoteString(c.in), c.out) << c.in;
}

}  // namespace
