#include "platform/CommaText.h"

#include <gtest/gtest.h>

namespace {

struct CommaCase {
  const char* name;
  std::string text;
  std::vector<std::string> items;
};
void PrintTo(const CommaCase& c, std::ostream* os) {
  *os << c.name;
}

class CommaTextSplit : public ::testing::TestWithParam<CommaCase> {};

TEST_P(CommaTextSplit, GivesTheItemsTheClassLibraryGives) {
  EXPECT_EQ(plat::SplitCommaText(GetParam().text), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommaTextSplit,
    ::testing::Values(
        CommaCase{"Empty", "", {}}, CommaCase{"OnlyBlanks", " \t ", {}},
        CommaCase{"CommasAndBlanksSeparate", "ROM, 1280, 32768", {"ROM", "1280", "32768"}},
        CommaCase{"BlankAloneSeparates", "error at line", {"error", "at", "line"}},
        CommaCase{
            "SuccessLineOfTheBackEnd", "18F25K22,1280,2,20000000", {"18F25K22", "1280", "2", "20000000"}},
        CommaCase{"QuotesGroup",
                  "ERROR, \"C:\\my dir\\a.bas\", 12, 5, \"Identifier not declared\"",
                  {"ERROR", "C:\\my dir\\a.bas", "12", "5", "Identifier not declared"}},
        CommaCase{"EmptyQuotedItemCounts", "ERROR, \"\", 0, 0, \"\"", {"ERROR", "", "0", "0", ""}},
        CommaCase{"DoubledQuoteInsideQuotes", "\"say \"\"hi\"\"\"", {"say \"hi\""}},
        CommaCase{"UnclosedQuoteTakesTheRest", "a, \"b, c", {"a", "b, c"}},
        CommaCase{"TextAfterClosingQuoteIsNextItem", "\"ab\"cd", {"ab", "cd"}},
        CommaCase{"QuoteInsidePlainItemIsKept", "ab\"c d\"", {"ab\"c", "d\""}},
        CommaCase{"TwoCommasGiveEmptyItem", "a,,b", {"a", "", "b"}},
        CommaCase{"FinalCommaGivesEmptyItem", "a,", {"a", ""}},
        CommaCase{"FinalCommaBeforeBlanksGivesNone", "a, ", {"a"}}, CommaCase{"LoneComma", ",", {"", ""}},
        CommaCase{"NulEndsTheText", std::string("a,b\0c,d", 7), {"a", "b"}}),
    [](const ::testing::TestParamInfo<CommaCase>& i) { return std::string(i.param.name); });

}  // namespace
