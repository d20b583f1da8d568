// The scanner of lexer definitions: how patterns are read (free spacing, case, dot and line
// ends, $ and \Z), the first-match order, characters of no rule, bad patterns, keyword rules,
// and re-scanning after edits, which must always give what a full scan gives.
#include "ide/editor/core/LexerScanner.h"

#include <gtest/gtest.h>

#include <random>

#include "ide/editor/core/SynGCC.h"
#include "ide/editor/core/SynGDS.h"
#include "ide/editor/core/SynPBP.h"
#include "ide/editor/core/SynVB.h"

#include "support/EscapedText.h"
#include "support/ParamName.h"

namespace {

using ide::TLexerDefinition;
using ide::TLexerScanner;
using ide::TLexToken;

// A definition of one style per rule, so a token's style tells which rule made it.
ide::TLexerStyle Named(const std::string& name) {
  ide::TLexerStyle s;
  s.name = name;
  return s;
}

TLexerDefinition Rules(std::vector<ide::TTokenRule> rules) {
  TLexerDefinition d;
  d.name = "test";
  for (size_t i = 0; i < rules.size(); ++i) {
    d.styles.push_back(Named(rules[i].name));
    rules[i].style = static_cast<int>(i);
  }
  d.rules = std::move(rules);
  return d;
}

// "start:length:rule" of every token.
std::string Describe(const std::vector<TLexToken>& tokens) {
  std::string s;
  for (const TLexToken& t : tokens)
    s += (s.empty() ? "" : " ") + std::to_string(t.start) + ":" + std::to_string(t.length) + ":" +
         std::to_string(t.rule);
  return s;
}

std::string Scan(const TLexerDefinition& d, const std::string& text) {
  return Describe(TLexerScanner(d).Tokenise(std::string_view(text)));
}

struct TPatternCase {
  const char* name;
  const char* pattern;
  bool caseSensitive;
  const char* text;
  const char* tokens;  // start:length:rule
};

void PrintTo(const TPatternCase& c, std::ostream* os) {
  *os << c.name;
}

class PatternReading : public ::testing::TestWithParam<TPatternCase> {};

TEST_P(PatternReading, MatchesAsStored) {
  const TPatternCase& c = GetParam();
  const TLexerDefinition d = Rules({{"r", 1, 0, c.pattern, c.caseSensitive}});
  EXPECT_EQ(TLexerScanner(d).PatternError(), "");
  EXPECT_EQ(Scan(d, c.text), c.tokens);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Patterns, PatternReading, ::testing::Values(
    TPatternCase{"BlanksIgnored", "a b  c", false, "abc", "0:3:0"},
    TPatternCase{"HashStartsAComment", "ab # then anything\n c", false, "abc", "0:3:0"},
    TPatternCase{"EscapedHashIsAHash", R"(\#x)", false, "#x", "0:2:0"},
    TPatternCase{"CaseIgnored", "abc", false, "ABC aBc", "0:3:0 4:3:0"},
    TPatternCase{"CaseCounts", "abc", true, "ABC abc", "4:3:0"},
    TPatternCase{"DotStopsAtCrLf", "x.*", false, "x12\r\nx3", "0:3:0 5:2:0"},
    TPatternCase{"DotStopsAtLf", "x.*", false, "x12\nx3", "0:3:0 4:2:0"},
    TPatternCase{"DotStopsAtLoneCr", "x.*", false, "x12\rx3", "0:3:0 4:2:0"},
    TPatternCase{"DotAllRunsOverLines", "(?s)x.*", false, "x1\r\n2\r3\n4", "0:9:0"},
    TPatternCase{"DollarAtLineEnd", "x.*?$", false, "x a\r\nx b", "0:3:0 5:3:0"},
    TPatternCase{"BigZAtTextEnd", R"((?s)x.*?(y|\Z))", false, "x 1\r\n 2", "0:7:0"},
    TPatternCase{"LazyStopsAtFirst", R"((?s)x.*?y)", false, "x a y b y", "0:5:0"},
    TPatternCase{"EmptyMatchIsNoToken", "a*", false, "b aa", "2:2:0"},
    TPatternCase{"NoRuleCharactersSkipped", "a", false, "?a!a", "1:1:0 3:1:0"}),
    CVTEST_NAME_BY(name));
// clang-format on

TEST(ScannerOrder, FirstRuleThatMatchesWinsEvenWhenShorter) {
  const TLexerDefinition d = Rules({{"short", 1, 0, "ab", false}, {"long", 2, 0, "abcd", false}});
  EXPECT_EQ(Scan(d, "abcd"), "0:2:0");
  const TLexerDefinition swapped = Rules({{"long", 2, 0, "abcd", false}, {"short", 1, 0, "ab", false}});
  EXPECT_EQ(Scan(swapped, "abcd ab"), "0:4:0 5:2:1");
}

TEST(ScannerOrder, BadPatternIsReportedAndNeverMatches) {
  const TLexerDefinition d = Rules({{"broken", 1, 0, "(unclosed", false}, {"word", 2, 0, "[a-z]+", false}});
  const TLexerScanner scanner(d);
  EXPECT_NE(scanner.PatternError().find("broken"), std::string::npos) << scanner.PatternError();
  EXPECT_EQ(Describe(scanner.Tokenise(std::string_view("unclosed x"))), "0:8:1 9:1:1");
}

TEST(ScannerKeywords, ApplyToTheirKindOnlyAndTheFirstListWins) {
  TLexerDefinition d = Rules({{"name", 2, 0, "[a-z]+", false}, {"other", 5, 0, "[0-9]+", false}});
  d.styles.push_back(Named("kw1"));
  d.styles.push_back(Named("kw2"));
  d.keywordRules = {{"one", 2, 2, {"If", "Then"}, false},
                    {"two", 2, 3, {"then", "else"}, false},
                    {"digits", 5, 3, {"if"}, false}};
  const TLexerScanner scanner(d);
  const auto tokens = scanner.Tokenise(std::string_view("IF x then ELSE 12"));
  ASSERT_EQ(tokens.size(), 5u);
  EXPECT_EQ(tokens[0].style, 2);
  EXPECT_EQ(tokens[0].keywordRule, 0);
  EXPECT_EQ(tokens[1].style, 0);
  EXPECT_EQ(tokens[1].keywordRule, -1);
  EXPECT_EQ(tokens[2].style, 2);  // in both lists: the first one counts
  EXPECT_EQ(tokens[3].style, 3);
  EXPECT_EQ(tokens[4].style, 1);
}

TEST(ScannerKeywords, CaseSensitiveListComparesExactly) {
  TLexerDefinition d = Rules({{"name", 2, 0, "[a-z]+", false}});
  d.styles.push_back(Named("kw"));
  d.keywordRules = {{"kw", 2, 1, {"if"}, true}};
  const auto tokens = TLexerScanner(d).Tokenise(std::string_view("If if"));
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0].style, 0);
  EXPECT_EQ(tokens[1].style, 1);
}

TEST(ScannerRange, ScansFromATokenBoundaryToTheTokenThatReachesTheLimit) {
  const TLexerScanner scanner(ide::SynVB());
  const QString text = ide::DecodeText("a = 1\r\nb = /* x\r\n y */ 2\r\nc = 3");
  const auto all = scanner.Tokenise(text);
  const auto part = scanner.Tokenise(text, 7, 13);  // from the start of line 2 to inside the comment
  ASSERT_EQ(part.size(), 3u);
  EXPECT_EQ(part[0], all[3]);
  EXPECT_EQ(part[2], all[5]);  // the comment that runs over the limit, whole
}

TEST(ScannerText, Windows1252BytesAreOneCharacterEach) {
  const TLexerScanner scanner(ide::SynVB());
  // "é" and "€" are one byte each; the string and the name after it keep byte positions.
  const std::string text = "s = \"caf\xE9 \x80\" : x";
  const auto tokens = scanner.Tokenise(std::string_view(text));
  ASSERT_EQ(tokens.size(), 5u);
  EXPECT_EQ(tokens[2].start, 4);
  EXPECT_EQ(tokens[2].length, 8);
  EXPECT_EQ(TLexerScanner::TokenText(ide::DecodeText(text), tokens[2]), "\"caf\xE9 \x80\"");
  EXPECT_EQ(tokens[4].start, 15);
}

TEST(ScannerText, EveryByteIsOneCharacterAndComesBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const QString text = ide::DecodeText(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(text[0x80], QChar(0x20AC));
  EXPECT_EQ(text[0x81], QChar(0x0081));
  EXPECT_EQ(text[0xE9], QChar(0x00E9));
  EXPECT_EQ(ide::EncodeText(text), all);
  // Characters the code page lacks become the replacement, a surrogate pair once.
  EXPECT_EQ(ide::EncodeText(QString::fromUtf8("a\u0100b\U0001F600c")), "a?b?c");
  EXPECT_EQ(ide::EncodeText(QString::fromUtf8("\u0100"), '#'), "#");
}

// Re-scanning after edits gives exactly what a full scan of the edited text gives.
struct TRescanCase {
  const char* name;
  TLexerDefinition (*definition)();
  const char* text;
};

class Rescan : public ::testing::TestWithParam<TRescanCase> {};

TEST_P(Rescan, RandomEditsGiveTheTokensOfAFullScan) {
  const TLexerScanner scanner(GetParam().definition());
  // Pieces that open and close tokens of every kind, and line ends of every form.
  const char* const pieces[] = {
      "/*",  "*/", "asm",  "endasm", "End Asm",          "\"",  "'", "//", "\r\n", "\n", "\r",   "&H",
      "&B1", "1",  ".5e3", "18F",    "#define X \\\r\n", "#if", "x", " ",  "(",    "@",  "\\\"", "e"};
  std::mt19937 random(20240521);
  QString text = ide::DecodeText(GetParam().text);
  std::vector<TLexToken> tokens = scanner.Tokenise(text);
  for (int step = 0; step < 400; ++step) {
    const int size = static_cast<int>(text.size());
    const int position = size ? static_cast<int>(random() % (size + 1)) : 0;
    const int removed = random() % 3 == 0 ? std::min(size - position, static_cast<int>(random() % 6)) : 0;
    const QString inserted =
        random() % 4 == 0 ? QString() : ide::DecodeText(pieces[random() % std::size(pieces)]);
    text.replace(position, removed, inserted);
    tokens = scanner.Retokenise(text, tokens, position, removed, static_cast<int>(inserted.size()));
    const auto full = scanner.Tokenise(text);
    ASSERT_EQ(Describe(tokens), Describe(full)) << "step " << step << ", text: " << text.toStdString();
    ASSERT_EQ(tokens, full) << "step " << step;
  }
}

TLexerDefinition Vb() {
  return ide::SynVB();
}
TLexerDefinition Pbp() {
  return ide::SynPBP();
}
TLexerDefinition Gds() {
  return ide::SynGDS();
}
TLexerDefinition Gcc() {
  return ide::SynGCC();
}

INSTANTIATE_TEST_SUITE_P(
    Definitions, Rescan,
    ::testing::Values(
        TRescanCase{
            "Basic", Vb,
            "Sub main()\r\n  Dim x As Byte = &HFF ' c\r\n  asm\r\n movlw 1\r\n  end asm\r\n  s = \"a\"\r\n"
            "  /* b */ y = 1.5e3 // z\r\nEnd Sub\r\n"},
        TRescanCase{"Pbp", Pbp, "#define A 1\r\nasm\r\n nop\r\nendasm\r\n@ movlw 2\r\nx var byte ' c\r\n"},
        TRescanCase{"Gds", Gds, "Device = 18F452\r\n@ movlw 1\r\nx = &B101 / 2 ' c\r\n"},
        TRescanCase{
            "Gcc", Gcc,
            "#define M(a) \\\r\n  (a + 1)\r\nint main(void) { char c = 'x'; /* c */ return 0x1F; } // e\r\n"
            "const char* s = \"a\\\"b\";\r\n"}),
    [](const ::testing::TestParamInfo<TRescanCase>& info) { return std::string(info.param.name); });

}  // namespace
