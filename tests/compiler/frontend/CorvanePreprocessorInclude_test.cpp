// The import-list end finder: the index of an IMPORTS list's last line for lists on one line, over
// several lines, with blank lines and comments between, malformed lists, and lists that a
// continuation has joined already; and the small grammar's error texts.
#include "compiler/frontend/CorvanePreprocessorInclude.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/frontend/cPreprocessor.h"
#include "support/ParamName.h"

namespace {

struct TEndCase {
  std::string name;
  std::vector<std::string> lines;
  size_t index;
  size_t last;
};

void PrintTo(const TEndCase& c, std::ostream* os) {
  *os << c.name;
}

class ImportsEnd : public ::testing::TestWithParam<TEndCase> {};

TEST_P(ImportsEnd, LastLineOfTheList) {
  EXPECT_EQ(cv::TPreprocessor::FindImportsEnd(GetParam().lines, GetParam().index), GetParam().last);
}

const TEndCase kEndCases[] = {
    {"OneLine", {"imports a, b", "x = 1"}, 0, 0},
    {"SecondLine", {"imports a,", "  b", "x = 1"}, 0, 1},
    {"BlankLineBetween", {"imports a,", "", "  b", "x = 1"}, 0, 2},
    {"ThreeLines", {"imports a,", "b,", "\"c.bas\"", "dim x as byte"}, 0, 2},
    // A string item alone on its line ends the list on its own line, not on the comma's.
    {"StringAloneAfterComma", {"imports a,", "  \"b.bas\"", "x = 1"}, 0, 1},
    {"JoinedAlready", {"imports a, b", "", ""}, 0, 0},
    {"NumberStopsTheRecording", {"imports a,", "5"}, 0, 0},
    {"NoItem", {"imports", ""}, 0, 0},
    {"NotAnImportsLine", {"x = 1"}, 0, 0},
    {"LaterListEarlierLinesIgnored", {"imports x,", "y", "", "imports z,", "w", "v = 1"}, 3, 4},
    {"LineComment", {"imports a, // more below", "' and here", "b"}, 0, 2},
    {"BraceComment", {"imports a, { a", "} b"}, 0, 1},
    {"NestedParenStarComment", {"imports a, (* x (* y *)", "*) b", "c = 1"}, 0, 1},
    {"IdentifierCharacters", {"imports _a, b$@, Mixed_9", "z = 1"}, 0, 0},
    {"UnderscoreAloneIsNoItem", {"imports a,", "_", "b"}, 0, 0},
    {"IndexBeyondTheItems", {"imports a,", "b", "c"}, 2, 2},
};

INSTANTIATE_TEST_SUITE_P(Table, ImportsEnd, ::testing::ValuesIn(kEndCases), CVTEST_NAME_BY(name));

TEST(ImportsEndGrammar, EndPositionErrorTextsAndVersion) {
  cv::TCorvanePreprocessorInclude g;
  EXPECT_EQ(g.EndPosition(), (cv::TPosition{0, 0}));
  g.GenListWhen = cv::TGenListType::glNever;
  g.SetSourceLines({"", "  imports one,", "   \"two\" , 3"});
  g.Execute();
  EXPECT_EQ(g.EndPosition(), (cv::TPosition{3, 4}));
  ASSERT_EQ(g.Errors().size(), 1u);  // the number: nobody reads the list
  EXPECT_EQ(g.Errors()[0].errorCode, 6);

  const std::vector<std::pair<int, std::string>> texts = {
      {0, "EOF expected"},          {1, "TokenIdentifier expected"}, {2, "TokenString expected"},
      {3, "\"IMPORTS\" expected"},  {4, "\",\" expected"},           {5, "not expected"},
      {6, "invalid PreIncludeItem"}};
  for (const auto& [number, text] : texts) EXPECT_EQ(g.ErrorText(number, ""), text);
  EXPECT_EQ(g.Version(), "Version: 0.0 Release 0 Build 1015");
}

}  // namespace
