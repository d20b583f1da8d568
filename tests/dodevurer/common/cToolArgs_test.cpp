#include "dodevurer/common/cToolArgs.h"

#include <gtest/gtest.h>

#include <ostream>

#include "dodevurer/CaseName.h"

namespace {

using ts::ExpandArguments;
using ts::ExpandPlaceholders;
using ts::SplitArgumentText;
using V = std::vector<std::string>;

struct SplitCase {
  const char* text;
  V words;
};

// Shown in test names and failures.
void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << cvtest::CaseName(c.text);
}

class SplitArguments : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitArguments, Words) {
  EXPECT_EQ(SplitArgumentText(GetParam().text), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SplitArguments,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"   \t ", {}},
                      SplitCase{" -O2  -Wall\t-c ", {"-O2", "-Wall", "-c"}},
                      SplitCase{"-I\"/kit/My Kit/include\" -x c", {"-I/kit/My Kit/include", "-x", "c"}},
                      SplitCase{"\"a b\"c d", {"a bc", "d"}},                // quotes only group
                      SplitCase{"\"\" x", {"", "x"}},                        // an empty quoted word stays
                      SplitCase{"-DS=\\\"x\\\"", {"-DS=\"x\""}},             // escaped quotes are kept
                      SplitCase{"a\\\\\"b c\"", {"a\\b c"}},                 // 2n backslashes: n, quote acts
                      SplitCase{"C:\\dir\\file x", {"C:\\dir\\file", "x"}},  // plain backslashes stay
                      SplitCase{"\"unterminated here", {"unterminated here"}}));

TEST(ExpandPlaceholders, EveryOccurrenceInListOrder) {
  ts::TPlaceholders ph = {{"$source", "blink"}, {"$root/", "/kit/"}};
  EXPECT_EQ(ExpandPlaceholders("-o$source.o $source.c $root/gcc $root/x", ph),
            "-oblink.o blink.c /kit/gcc /kit/x");
  EXPECT_EQ(ExpandPlaceholders("$root", ph), "$root");  // "$root/" needs its slash
}

TEST(ExpandPlaceholders, FilledValuesAreNotScannedAgain) {
  // A source called "$libx" must not turn into a path of the tool chain.
  ts::TPlaceholders ph = {{"$source", "$libx"}, {"$lib", "/kit/gcc/lib"}};
  EXPECT_EQ(ExpandPlaceholders("$source.c $lib/crt0.o", ph), "$libx.c /kit/gcc/lib/crt0.o");
}

TEST(ExpandArguments, ValuesWithBlanksAndQuotesStayOneWord) {
  ts::TPlaceholders ph = {{"$source", "my \"odd\" file"}, {"$root/", "/home/u/Corvane Kit/"}};
  EXPECT_EQ(ExpandArguments("-x c \"$source.c\" -I\"$root/inc\"", ph),
            (V{"-x", "c", "my \"odd\" file.c", "-I/home/u/Corvane Kit/inc"}));
}

TEST(TArgBuilder, WordsTextsAndLiterals) {
  ts::TArgBuilder b(ts::TPlaceholders{{"$source", "a b"}});
  b.Word("$source.c").Text(" -O1  -DX=$source ").Literal("$source");
  EXPECT_EQ(b.Args, (V{"a b.c", "-O1", "-DX=a b", "$source"}));
}

TEST(ArgumentsForDisplay, QuotesOnlyWhereNeeded) {
  EXPECT_EQ(ts::ArgumentsForDisplay({"-c", "a b.c", "", "q\"x"}), "-c \"a b.c\" \"\" \"q\\\"x\"");
}

}  // namespace
