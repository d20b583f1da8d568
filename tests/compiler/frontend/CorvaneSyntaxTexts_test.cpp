// The syntax-error texts: the grammars' own texts by number (both numberings), and the syntax
// message table of the diagnostics as it reads once the frontend has given it the terminals.
#include "compiler/frontend/CorvaneSyntaxTexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/driver/cASTErrorText.h"
#include "support/FrontendTestGrammars.h"

namespace {

using cv::TCorvaneNumbering;

struct TTextCase {
  int number;
  const char* text;
};

// ---------------------------------------------------------------------------------------------
// The grammars' own texts

TEST(GrammarTexts, DeclarationPassTextsByNumber) {
  cvtest::TScriptGrammar g(TCorvaneNumbering::Pass);
  const TTextCase cases[] = {
      {0, "EOF expected"},
      {1, "TokenIdentifier expected"},
      {2, "TokenString expected"},
      {3, "TokenNumber expected"},
      {4, "TokenHex expected"},
      {5, "TokenOct expected"},
      {6, "TokenBin expected"},
      {7, "EOL expected"},
      {8, "\":\" expected"},
      {9, "\"END\" expected"},
      {43, "\".\" expected"},
      {47, "\"VOLATILE\" expected"},
      {77, "\"\\=\" expected"},
      {81, "\"<<=\" expected"},
      {153, "\"\\\" expected"},
      {157, "\"*(\" expected"},
      {158, "not expected"},
      {159, "invalid _factor_exp"},
      {167, "invalid _stat_for_control"},
      {182, "invalid _stat_assign"},
      {183, "invalid _stat_assign"},
      {185, "this symbol not expected in _stat_single_raise_event"},
      {200, "this symbol not expected in func"},
      {210, "invalid _dec_deref"},
      {226, "this symbol not expected in dec_new_type_type"},
      {227, "invalid dec_new_type_type"},
      {249, "this symbol not expected in _dec_fuse"},
      {250, "invalid dec_import"},
      {254, "invalid newline"},
      {255, "invalid CorvanePass"},
      {256, "invalid number"},
      {257, "Error: 257"},
      {300, "Error: 300"},
      {-5, "Error: -5"},
  };
  for (const auto& c : cases) EXPECT_EQ(g.ErrorText(c.number, ""), c.text) << c.number;
  EXPECT_EQ(g.ErrorText(300, "x"), "Error: 300 (x)");
}

TEST(GrammarTexts, MainParserNamesItsOwnTerminals) {
  cvtest::TScriptGrammar g(TCorvaneNumbering::Basic);
  EXPECT_EQ(g.ErrorText(43, ""), "\"VOLATILE\" expected");
  EXPECT_EQ(g.ErrorText(47, ""), "\".\" expected");
  EXPECT_EQ(g.ErrorText(29, ""), "\"SUB\" expected");
  EXPECT_EQ(g.ErrorText(158, ""), "not expected");
  for (int n = 0; n <= 158; ++n)
    EXPECT_EQ(g.ErrorText(n, ""),
              cv::TerminalErrorText(cv::ToPassNumber(n, TCorvaneNumbering::Basic), TCorvaneNumbering::Pass))
        << n;
}

TEST(GrammarTexts, OnlyTheProductionsWithTwoDecisionPointsRepeatTheirPredecessor) {
  std::vector<int> repeats;
  for (int n = 160; n <= 256; ++n) {
    const char* text = cv::PassProductionErrorText(n);
    ASSERT_NE(text, nullptr) << n;
    const std::string t(text);
    EXPECT_TRUE(t.rfind("invalid ", 0) == 0 || t.rfind("this symbol not expected in ", 0) == 0)
        << n << " " << t;
    if (t == cv::PassProductionErrorText(n - 1)) repeats.push_back(n);
  }
  EXPECT_EQ(repeats, (std::vector<int>{183, 198, 205, 210, 212, 216, 218}));
  EXPECT_EQ(cv::PassProductionErrorText(158), nullptr);
  EXPECT_EQ(cv::PassProductionErrorText(257), nullptr);
}

TEST(GrammarTexts, DisplayNames) {
  EXPECT_EQ(cv::TerminalDisplayName(0, TCorvaneNumbering::Pass), "EOF");
  EXPECT_EQ(cv::TerminalDisplayName(7, TCorvaneNumbering::Basic), "EOL");
  EXPECT_EQ(cv::TerminalDisplayName(8, TCorvaneNumbering::Pass), "\":\"");
  EXPECT_EQ(cv::TerminalDisplayName(43, TCorvaneNumbering::Pass), "\".\"");
  EXPECT_EQ(cv::TerminalDisplayName(43, TCorvaneNumbering::Basic), "\"VOLATILE\"");
  EXPECT_EQ(cv::TerminalDisplayName(158, TCorvaneNumbering::Pass), "");
  EXPECT_EQ(cv::TerminalDisplayName(-1, TCorvaneNumbering::Pass), "");
  EXPECT_EQ(cv::TerminalErrorText(159, TCorvaneNumbering::Pass), "");
}

// ---------------------------------------------------------------------------------------------
// The syntax message table

class SyntaxMessages : public ::testing::Test {
 protected:
  void SetUp() override { cv::RegisterSyntaxTerminals(); }
};

TEST(SyntaxTerminalSource, AGrammarInstallsTheTerminalsWhenNoneAreInstalled) {
  cv::SetSyntaxTerminalSource({});
  EXPECT_EQ(cv::SyntaxErrorText(9), "Symbol not expected");  // the table without the frontend
  { cvtest::TScriptGrammar g(TCorvaneNumbering::Basic); }
  EXPECT_TRUE(cv::HasSyntaxTerminalSource());
  EXPECT_EQ(cv::SyntaxErrorText(9), "\"END\" expected");
  EXPECT_EQ(cv::SyntaxErrorText(43), "\".\" expected");  // the table keeps the pass's numbering

  // An installed source is left alone.
  cv::SetSyntaxTerminalSource([](uint32_t) { return std::string("X"); });
  { cvtest::TScriptGrammar g(TCorvaneNumbering::Pass); }
  EXPECT_EQ(cv::SyntaxErrorText(9), "\"X\" expected");
  cv::RegisterSyntaxTerminals();
  EXPECT_EQ(cv::SyntaxErrorText(9), "\"END\" expected");
}

TEST_F(SyntaxMessages, TokenClassesAndTerminals) {
  const TTextCase cases[] = {
      {0, "EOF expected"},           {1, "Identifier expected"},    {2, "String expected"},
      {3, "Number expected"},        {4, "Hex number expected"},    {5, "Oct number expected"},
      {6, "Binary number expected"}, {7, "EOL expected"},           {8, "\":\" expected"},
      {9, "\"END\" expected"},       {12, "\"=\" expected"},        {27, "\"ABSOLUTE\" expected"},
      {43, "\".\" expected"},        {47, "\"VOLATILE\" expected"}, {152, "\"MOD\" expected"},
      {157, "\"*(\" expected"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cv::SyntaxErrorText(static_cast<uint32_t>(c.number)), c.text) << c.number;
}

// The message rows as the table lists them, number lists and all.
const std::map<std::string, std::string> kMessageRows = {
    {"158, 185-191, 193-198, 200, 201, 226, 235, 239, 242-249, 255, 256", "Symbol not expected"},
    {"159-166, 170, 176, 179, 180", "Invalid expression"},
    {"167", "Invalid FOR control expression"},
    {"168, 169", "Invalid DO loop"},
    {"171", "Invalid CASE clause"},
    {"172", "Invalid CASE item"},
    {"173", "Invalid IF statement"},
    {"174", "Invalid CONTINUE"},
    {"175", "Invalid EXIT"},
    {"177", "Invalid type case"},
    {"178", "Invalid system procedure"},
    {"181", "Invalid binary operation"},
    {"182-184", "Invalid assignment"},
    {"192, 203-209, 211-213, 215-225, 227-234, 236-238, 240, 241, 251, 253", "Invalid declaration"},
    {"199", "Invalid formal type declaration"},
    {"202", "Invalid function type"},
    {"210", "invalid _dec_deref"},
    {"214", "Invalid declaration initialisation"},
    {"250", "Invalid import"},
    {"252", "Invalid access modifier"},
    {"254", "Invalid newline"},
};

std::vector<int> NumbersOf(const std::string& list) {
  std::vector<int> numbers;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    const auto dash = item.find('-');
    const int first = std::stoi(item.substr(0, dash));
    const int last = dash == std::string::npos ? first : std::stoi(item.substr(dash + 1));
    for (int n = first; n <= last; ++n) numbers.push_back(n);
  }
  return numbers;
}

TEST_F(SyntaxMessages, EveryNumberFrom158To256HasItsRowText) {
  std::map<int, int> seen;
  for (const auto& [list, text] : kMessageRows) {
    for (int n : NumbersOf(list)) {
      ++seen[n];
      EXPECT_EQ(cv::SyntaxErrorText(static_cast<uint32_t>(n)), text) << n;
    }
  }
  for (int n = 158; n <= 256; ++n) EXPECT_EQ(seen[n], 1) << "row data covers " << n << " once";
  EXPECT_EQ(seen.size(), 99u);
}

TEST_F(SyntaxMessages, NumbersBeyondTheTable) {
  for (uint32_t n : {257u, 1000u, std::numeric_limits<uint32_t>::max()})
    EXPECT_EQ(cv::SyntaxErrorText(n), "Symbol not expected") << n;
}

TEST_F(SyntaxMessages, MainParserTerminalsInItsNumbering) {
  const TTextCase cases[] = {
      {0, "EOF expected"},
      {1, "Identifier expected"},
      {6, "Binary number expected"},
      {27, "\"ABSOLUTE\" expected"},
      {29, "\"SUB\" expected"},
      {41, "\"STRUCTURE\" expected"},
      {43, "\"VOLATILE\" expected"},
      {46, "\"STRING\" expected"},
      {47, "\".\" expected"},
      {158, "Symbol not expected"},
      {159, ""},
      {-1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(cv::BasicTerminalMessageText(c.number), c.text) << c.number;
}

// What the compiler's hook does with an error: number and position reach the diagnostics, which
// show the table's message.
TEST_F(SyntaxMessages, HookDeliversNumbersThatNameTheExpectedTerminal) {
  cvtest::TScriptGrammar g(TCorvaneNumbering::Pass);
  std::vector<std::string> shown;
  g.OnSyntaxError = [&](cv::TCocoRGrammar&, int n, cv::TPosition p) {
    shown.push_back(std::to_string(p.line) + "," + std::to_string(p.column) + " " +
                    cv::SyntaxErrorText(static_cast<uint32_t>(n)));
  };
  g.script = [](cvtest::TScriptGrammar& s) {
    s.Expect(cv::PassSym::tDevice);  // CLOCK where DEVICE must come first
    s.Skip(3);                       // CLOCK = 64
    s.Expect(cv::PassSym::tEol);     // the stray word after it
  };
  g.SetSourceText("CLOCK = 64 mhz");
  g.Execute();
  EXPECT_EQ(shown, (std::vector<std::string>{"1,1 \"DEVICE\" expected", "1,12 EOL expected"}));
}

}  // namespace
