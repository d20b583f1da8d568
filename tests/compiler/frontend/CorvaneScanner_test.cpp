// The language scanner: token kinds and texts, the two grammars' numberings, positions, comments,
// continuation lines and the position markers of macro expansions.
#include "compiler/frontend/CorvaneScanner.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/FrontendTestGrammars.h"

namespace {

using cv::TCorvaneNumbering;
using cv::TPosition;
using cvtest::ScanTokens;
using namespace cv::PassSym;
constexpr int kError = cv::kErrorToken;

using TKindText = std::pair<int, std::string>;

// Kinds and texts of a one-line snippet, without the final EOL and EOF that every text ends with.
std::vector<TKindText> KindsOf(const std::string& text,
                               TCorvaneNumbering numbering = TCorvaneNumbering::Pass) {
  auto tokens = ScanTokens(text, numbering);
  std::vector<TKindText> out;
  for (const auto& t : tokens) out.emplace_back(t.kind, t.text);
  EXPECT_GE(out.size(), 2u) << text;
  if (out.size() >= 2) {
    EXPECT_EQ(out[out.size() - 2].first, tEol) << text;
    EXPECT_EQ(out.back().first, tEof) << text;
    out.resize(out.size() - 2);
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Token kinds and texts

struct TKindCase {
  const char* name;
  std::string text;
  std::vector<TKindText> expected;
};

class ScannerKinds : public ::testing::TestWithParam<TKindCase> {};

TEST_P(ScannerKinds, GivesTheTokensOfTheSnippet) {
  const auto& c = GetParam();
  EXPECT_EQ(KindsOf(c.text), c.expected);
}

const TKindCase kKindCases[] = {
    {"KeywordsInAnyCase", "Dim x As byte", {{tDim, "Dim"}, {tIdentifier, "x"}, {tAs, "As"}, {tByte, "byte"}}},
    {"KeywordsUpperCase", "DIM X AS BYTE", {{tDim, "DIM"}, {tIdentifier, "X"}, {tAs, "AS"}, {tByte, "BYTE"}}},
    {"HexLowerPrefix", "&h1f", {{tHex, "&h1f"}}},
    {"HexUpperPrefix", "&H1F", {{tHex, "&H1F"}}},
    {"HexDollar", "$1F $ab", {{tHex, "$1F"}, {tHex, "$ab"}}},
    {"BinPercent", "%101", {{tBin, "%101"}}},
    {"BinAmpersand", "&b101", {{tBin, "&b101"}}},
    {"Octal", "&o17", {{tOct, "&o17"}}},
    {"AmpersandAlone", "a & b", {{tIdentifier, "a"}, {tAmpersand, "&"}, {tIdentifier, "b"}}},
    {"ConcatAssign", "s &= t", {{tIdentifier, "s"}, {tConcatAssign, "&="}, {tIdentifier, "t"}}},
    {"DollarWithoutDigit", "$ x", {{kError, "$"}, {tIdentifier, "x"}}},
    {"HexPrefixWithoutDigit", "&HG", {{kError, "&H"}, {tIdentifier, "G"}}},
    {"OctalDigitOutOfRadix", "&o8", {{kError, "&o"}, {tNumber, "8"}}},
    {"BinaryDigitOutOfRadix", "%2", {{kError, "%"}, {tNumber, "2"}}},
    {"BinaryStopsAtOtherDigit", "%1012", {{tBin, "%101"}, {tNumber, "2"}}},
    {"RealWithExponent", "1.5E-3", {{tNumber, "1.5E-3"}}},
    {"LowerCaseExponent", "2e10", {{tNumber, "2e10"}}},
    {"DotsInAnyOrder", "1.2.3", {{tNumber, "1.2.3"}}},
    {"ExponentWithoutDigits", "1E 1E+", {{tNumber, "1E"}, {tNumber, "1E+"}}},
    {"LeadingDotIsNoNumber", ".5", {{tDot, "."}, {tNumber, "5"}}},
    {"DeviceNameIsNumberAndWord", "18F25K22", {{tNumber, "18"}, {tIdentifier, "F25K22"}}},
    {"Slash", "a / b", {{tIdentifier, "a"}, {tSlash, "/"}, {tIdentifier, "b"}}},
    {"SlashAssign", "a /= b", {{tIdentifier, "a"}, {tDivideAssign, "/="}, {tIdentifier, "b"}}},
    {"SlashWithoutBlanks", "a/b", {{tIdentifier, "a"}, {tSlash, "/"}, {tIdentifier, "b"}}},
    {"String", "\"Hello, World\"", {{tString, "\"Hello, World\""}}},
    {"EmptyString", "\"\"", {{tString, "\"\""}}},
    {"UnterminatedString", "x = \"abc", {{tIdentifier, "x"}, {tAssign, "="}, {kError, "\"abc"}}},
    {"StringKeepsCommentSigns", "\"a ' b // c\"", {{tString, "\"a ' b // c\""}}},
    {"SuffixMakesIdentifier", "END$ end", {{tIdentifier, "END$"}, {tEnd, "end"}}},
    {"EverySuffix",
     "a! b# c$ d% e& f@",
     {{tIdentifier, "a!"},
      {tIdentifier, "b#"},
      {tIdentifier, "c$"},
      {tIdentifier, "d%"},
      {tIdentifier, "e&"},
      {tIdentifier, "f@"}}},
    {"UnderscoreWords",
     "_x my_var x_1",
     {{tIdentifier, "_x"}, {tIdentifier, "my_var"}, {tIdentifier, "x_1"}}},
    {"ModIsAWord", "a MOD b", {{tIdentifier, "a"}, {tMod, "MOD"}, {tIdentifier, "b"}}},
    {"CompoundOperators",
     "^ ^= * *= *( \\ \\= + += - -=",
     {{tCaret, "^"},
      {tPowerAssign, "^="},
      {tStar, "*"},
      {tMultiplyAssign, "*="},
      {tDerefParen, "*("},
      {tIntDivide, "\\"},
      {tIntDivideAssign, "\\="},
      {tPlus, "+"},
      {tAddAssign, "+="},
      {tMinus, "-"},
      {tSubtractAssign, "-="}}},
    {"Comparisons",
     "< <= <> << <<= > >= >> >>=",
     {{tLess, "<"},
      {tLessEqual, "<="},
      {tNotEqual, "<>"},
      {tShl, "<<"},
      {tShlAssign, "<<="},
      {tGreater, ">"},
      {tGreaterEqual, ">="},
      {tShr, ">>"},
      {tShrAssign, ">>="}}},
    {"LongestMatchWithoutBlanks",
     "a<<=b>=c",
     {{tIdentifier, "a"},
      {tShlAssign, "<<="},
      {tIdentifier, "b"},
      {tGreaterEqual, ">="},
      {tIdentifier, "c"}}},
    {"DoubledSignsAreTwoTokens", "++ --", {{tPlus, "+"}, {tPlus, "+"}, {tMinus, "-"}, {tMinus, "-"}}},
    {"SingleCharacters",
     ": = , ( ) { } . [ ]",
     {{tColon, ":"},
      {tAssign, "="},
      {tComma, ","},
      {tLParen, "("},
      {tRParen, ")"},
      {tLBrace, "{"},
      {tRBrace, "}"},
      {tDot, "."},
      {tLBracket, "["},
      {tRBracket, "]"}}},
    {"DerefCall", "*(p)", {{tDerefParen, "*("}, {tIdentifier, "p"}, {tRParen, ")"}}},
    {"CharacterStartingNoToken", "a # b", {{tIdentifier, "a"}, {kError, "#"}, {tIdentifier, "b"}}},
    {"AtSignAlone", "@", {{kError, "@"}}},
    {"ByteAbove127", "x \xE9", {{tIdentifier, "x"}, {kError, "\xE9"}}},
    {"QuestionMarkWithoutL", "?x", {{kError, "?"}, {tIdentifier, "x"}}},
    {"MarkerLetterMissing", "?LZ", {{kError, "?L"}, {tIdentifier, "Z"}}},
    {"LineComment", "a ' note", {{tIdentifier, "a"}}},
    {"SlashComment", "a // note", {{tIdentifier, "a"}}},
    {"BlockComment", "a /* x */ b", {{tIdentifier, "a"}, {tIdentifier, "b"}}},
    {"NestedBlockComment", "a /* x /* y */ still comment */ b", {{tIdentifier, "a"}, {tIdentifier, "b"}}},
    {"BlockCommentStars", "a /** x **/ b", {{tIdentifier, "a"}, {tIdentifier, "b"}}},
    {"TabsAndFormFeedAreBlanks", "a\tb\fc", {{tIdentifier, "a"}, {tIdentifier, "b"}, {tIdentifier, "c"}}},
    {"UnderscoreBeforeBlankInLineIsPartOfWord",
     "my_ = 1",
     {{tIdentifier, "my_"}, {tAssign, "="}, {tNumber, "1"}}},
};

INSTANTIATE_TEST_SUITE_P(Snippets, ScannerKinds, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every reserved word and operator of the grammars, as its error text names it, scans to its own
// number in both numberings; the numbers of a sample are checked against their literal values.
TEST(ScannerTerminals, EveryTerminalTextScansToItsNumber) {
  for (int n = tColon; n <= cv::kLastTerminal; ++n) {
    const std::string text(cv::TerminalName(n));
    for (auto numbering : {TCorvaneNumbering::Pass, TCorvaneNumbering::Basic}) {
      const auto kinds = KindsOf(text, numbering);
      ASSERT_EQ(kinds.size(), 1u) << text;
      EXPECT_EQ(kinds[0].first, cv::FromPassNumber(n, numbering)) << text;
    }
  }
}

TEST(ScannerTerminals, NumbersOfTheTerminalList) {
  const std::vector<std::pair<std::string, int>> sample = {
      {"END", 9},     {"=", 12},      {"ABSOLUTE", 27}, {".", 43},    {"VOLATILE", 47}, {"RAISEEVENT", 73},
      {"^=", 74},     {"<<=", 81},    {">>=", 82},      {"CSTR", 94}, {"[", 95},        {"ASM", 129},
      {"IFSYM", 134}, {"ISNOT", 146}, {"&", 149},       {"MOD", 152}, {"\\", 153},      {"*(", 157}};
  for (const auto& [text, number] : sample) {
    const auto kinds = KindsOf(text);
    ASSERT_EQ(kinds.size(), 1u) << text;
    EXPECT_EQ(kinds[0].first, number) << text;
  }
  EXPECT_EQ(cv::kErrorToken, 158);
  EXPECT_EQ(cv::kLineOffsetMarker, 159);
  EXPECT_EQ(cv::kPositionMarker, 160);
}

TEST(ScannerTerminals, TheReservedWordsAreTheWordTerminalsFromEndToMod) {
  int words = 0;
  for (int n = 0; n <= cv::kLastTerminal; ++n) {
    const std::string text(cv::TerminalName(n));
    const bool word =
        n >= tEnd && n <= tMod && text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
    EXPECT_EQ(cv::KeywordKind(text), word ? n : tIdentifier) << text;
    words += word;
  }
  EXPECT_EQ(words, 116);
  EXPECT_EQ(cv::KeywordKind("TOKENIDENTIFIER"), tIdentifier);
  EXPECT_EQ(cv::KeywordKind("EO"), tIdentifier);
  EXPECT_EQ(cv::KeywordKind("ENDS"), tIdentifier);
}

// ---------------------------------------------------------------------------------------------
// The two grammars' numberings

struct TNumberingCase {
  std::string text;
  std::vector<int> pass;
  std::vector<int> basic;
};

class ScannerNumberings : public ::testing::TestWithParam<TNumberingCase> {};

TEST_P(ScannerNumberings, EachScannerUsesItsOwnNumbers) {
  const auto& c = GetParam();
  auto kinds = [](const std::string& text, TCorvaneNumbering n) {
    std::vector<int> out;
    for (const auto& [kind, t] : KindsOf(text, n)) out.push_back(kind);
    return out;
  };
  EXPECT_EQ(kinds(c.text, TCorvaneNumbering::Pass), c.pass) << c.text;
  EXPECT_EQ(kinds(c.text, TCorvaneNumbering::Basic), c.basic) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Table, ScannerNumberings,
                         ::testing::Values(TNumberingCase{".5", {43, 3}, {47, 3}},
                                           TNumberingCase{"volatile", {47}, {43}},
                                           TNumberingCase{"a.b", {1, 43, 1}, {1, 47, 1}},
                                           TNumberingCase{"Volatile x.y", {47, 1, 43, 1}, {43, 1, 47, 1}},
                                           TNumberingCase{"x = 5 : end", {1, 12, 3, 8, 9}, {1, 12, 3, 8, 9}},
                                           TNumberingCase{"1.5", {3}, {3}}));

TEST(ScannerNumberings, ConstantsOfBothGrammars) {
  EXPECT_EQ(cv::PassSym::tDot, 43);
  EXPECT_EQ(cv::PassSym::tVolatile, 47);
  EXPECT_EQ(cv::BasicSym::tDot, 47);
  EXPECT_EQ(cv::BasicSym::tVolatile, 43);
  EXPECT_EQ(cv::BasicSym::tEnd, cv::PassSym::tEnd);
  EXPECT_EQ(cv::BasicSym::tDerefParen, 157);
  for (int n = 0; n <= cv::kPositionMarker; ++n)
    EXPECT_EQ(cv::ToPassNumber(cv::FromPassNumber(n, TCorvaneNumbering::Basic), TCorvaneNumbering::Basic), n);
}

// Both grammars read the same token stream: the same texts at the same positions, the kinds equal
// once the main parser's numbers are taken back to the pass's.
TEST(ScannerNumberings, BothScannersReadIdenticalStreams) {
  const std::string program =
      "module Utils\r\n"
      "structure TPoint\r\n"
      "  volatile x as byte\r\n"
      "end structure\r\n"
      "/* two\r\n lines */ sub Main()\r\n"
      "  p.x = .5 + &h1f ' note\r\n"
      "  s = \"a\" & _\r\n"
      "      \"b\"\r\n"
      "  ?Lk00009003 p.x = 1 ?Ln0\r\n"
      "end sub\r\n"
      "end module\r\n";
  const auto pass = ScanTokens(program, TCorvaneNumbering::Pass);
  const auto basic = ScanTokens(program, TCorvaneNumbering::Basic);
  ASSERT_EQ(pass.size(), basic.size());
  int swapped = 0;
  for (size_t i = 0; i < pass.size(); ++i) {
    EXPECT_EQ(pass[i].text, basic[i].text) << i;
    EXPECT_EQ(pass[i].last, basic[i].last) << i << " " << pass[i].text;
    EXPECT_EQ(pass[i].reference, basic[i].reference) << i << " " << pass[i].text;
    EXPECT_EQ(pass[i].kind, cv::ToPassNumber(basic[i].kind, TCorvaneNumbering::Basic)) << pass[i].text;
    if (pass[i].kind != basic[i].kind) {
      ++swapped;
      EXPECT_TRUE(pass[i].kind == tDot || pass[i].kind == tVolatile) << pass[i].text;
    }
  }
  EXPECT_EQ(swapped, 4);  // volatile, the dot of p.x, ".5" and the dot inside the expansion
}

// ---------------------------------------------------------------------------------------------
// Positions

struct TPosToken {
  int kind;
  std::string text;
  int32_t line;
  int32_t column;
};

void ExpectStream(const std::string& source, const std::vector<TPosToken>& expected, bool normalise = true,
                  bool useReference = false) {
  const auto tokens = ScanTokens(source, TCorvaneNumbering::Pass, normalise);
  ASSERT_EQ(tokens.size(), expected.size()) << source;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const auto& e = expected[i];
    const TPosition at = useReference ? tokens[i].reference : tokens[i].last;
    EXPECT_EQ(tokens[i].kind, e.kind) << "token " << i << " of " << source;
    EXPECT_EQ(tokens[i].text, e.text) << "token " << i;
    EXPECT_EQ(at, (TPosition{e.line, e.column})) << "token " << i << " '" << e.text << "'";
  }
}

TEST(ScannerPositions, TokensReportTheirLineAndColumnFromOne) {
  // A line end is delivered on the line it opens, at column -1; EOF after the last line end
  // stands at column 1 of the line after it.
  ExpectStream("Dim x As Byte\n  y = 5\n", {{tDim, "Dim", 1, 1},
                                            {tIdentifier, "x", 1, 5},
                                            {tAs, "As", 1, 7},
                                            {tByte, "Byte", 1, 10},
                                            {tEol, "\r", 2, -1},
                                            {tIdentifier, "y", 2, 3},
                                            {tAssign, "=", 2, 5},
                                            {tNumber, "5", 2, 7},
                                            {tEol, "\r", 3, -1},
                                            {tEof, "", 3, 1}});
}

TEST(ScannerPositions, ReferenceLineOfANonIdentifierIsTheLineOfTheTokenBeforeIt) {
  ExpectStream("Dim x As Byte\n  y = 5\n",
               {{tDim, "Dim", 0, 1},  // nothing before the first token
                {tIdentifier, "x", 1, 5},
                {tAs, "As", 1, 7},
                {tByte, "Byte", 1, 10},
                {tEol, "\r", 1, -1},
                {tIdentifier, "y", 2, 3},
                {tAssign, "=", 2, 5},
                {tNumber, "5", 2, 7},
                {tEol, "\r", 2, -1},
                {tEof, "", 3, 1}},
               true, true);
}

TEST(ScannerPositions, CrLfCrAndLfCountTheSameLines) {
  for (const std::string text : {"a\r\nb\r\nc", "a\rb\rc", "a\nb\nc", "a\r\n\r\nc"}) {
    const auto tokens = ScanTokens(text, TCorvaneNumbering::Pass, /*normalise=*/false);
    ASSERT_GE(tokens.size(), 4u) << text;
    EXPECT_EQ(tokens.front().last.line, 1) << text;
    const auto& c = tokens[tokens.size() - 2];  // the last word, before EOF
    EXPECT_EQ(c.text, "c");
    EXPECT_EQ(c.last.line, 3) << text;
  }
}

TEST(ScannerPositions, LfTextRejoinedWithCrLfGivesColumnsFromOne) {
  // Read raw, an LF-only line starts at column 0 (and the LF is only a blank); the grammars'
  // callers rejoin lines with CR LF.
  auto positionOfB = [](bool normalise) {
    for (const auto& t : ScanTokens("a\n  b", TCorvaneNumbering::Pass, normalise))
      if (t.text == "b") return t.last;
    return cv::kNoPosition;
  };
  EXPECT_EQ(positionOfB(false), (TPosition{2, 2}));
  EXPECT_EQ(positionOfB(true), (TPosition{2, 3}));
}

TEST(ScannerPositions, ContinuationJoinsTheNextLineWithoutEol) {
  ExpectStream("x = a + _\nb\nc", {{tIdentifier, "x", 1, 1},
                                   {tAssign, "=", 1, 3},
                                   {tIdentifier, "a", 1, 5},
                                   {tPlus, "+", 1, 7},
                                   {tIdentifier, "b", 2, 1},
                                   {tEol, "\r", 3, -1},
                                   {tIdentifier, "c", 3, 1},
                                   {tEol, "\r", 4, -1},
                                   {tEof, "", 4, 1}});
}

TEST(ScannerPositions, ContinuationOverBlankLinesKeepsLineNumbers) {
  // The blank lines are swallowed, but counted: "b" is still on line 3 and "c" on line 4.
  ExpectStream("x = a + _ \t\n\n  b\nc", {{tIdentifier, "x", 1, 1},
                                          {tAssign, "=", 1, 3},
                                          {tIdentifier, "a", 1, 5},
                                          {tPlus, "+", 1, 7},
                                          {tIdentifier, "b", 3, 3},
                                          {tEol, "\r", 4, -1},
                                          {tIdentifier, "c", 4, 1},
                                          {tEol, "\r", 5, -1},
                                          {tEof, "", 5, 1}});
}

TEST(ScannerPositions, ContinuationEndsTheTokenBeforeIt) {
  EXPECT_EQ(KindsOf("a_\nb"), (std::vector<TKindText>{{tIdentifier, "a"}, {tIdentifier, "b"}}));
  EXPECT_EQ(KindsOf("x <_\n= 1"),
            (std::vector<TKindText>{{tIdentifier, "x"}, {tLess, "<"}, {tAssign, "="}, {tNumber, "1"}}));
  EXPECT_EQ(KindsOf("12_\n34"), (std::vector<TKindText>{{tNumber, "12"}, {tNumber, "34"}}));
}

TEST(ScannerPositions, UnderscoreInsideAStringIsNoContinuation) {
  EXPECT_EQ(KindsOf("s = \"a _ b\""),
            (std::vector<TKindText>{{tIdentifier, "s"}, {tAssign, "="}, {tString, "\"a _ b\""}}));
  const auto tokens = ScanTokens("s = \"a _\nb\"", TCorvaneNumbering::Pass);
  ASSERT_GE(tokens.size(), 4u);
  EXPECT_EQ(tokens[2].kind, kError);  // the line ends before the closing quote
  EXPECT_EQ(tokens[3].kind, tEol);
}

TEST(ScannerPositions, CommentsStillEndTheirLine) {
  ExpectStream("a ' one\nb // two\nc /* x\ny */ d\ne",
               {{tIdentifier, "a", 1, 1},
                {tEol, "\r", 2, -1},
                {tIdentifier, "b", 2, 1},
                {tEol, "\r", 3, -1},
                {tIdentifier, "c", 3, 1},
                {tIdentifier, "d", 4, 6},  // the block comment's line end gives no EOL
                {tEol, "\r", 5, -1},
                {tIdentifier, "e", 5, 1},
                {tEol, "\r", 6, -1},
                {tEof, "", 6, 1}});
}

TEST(ScannerPositions, LineCommentEndingInAContinuationAlsoCommentsTheNextLine) {
  // Both line ends are still delivered, so the following lines keep their numbers.
  ExpectStream("a ' note _\nb\nc", {{tIdentifier, "a", 1, 1},
                                    {tEol, "\r", 3, -1},
                                    {tEol, "\r", 3, -1},
                                    {tIdentifier, "c", 3, 1},
                                    {tEol, "\r", 4, -1},
                                    {tEof, "", 4, 1}});
}

TEST(ScannerPositions, TextEndingInsideACommentEndsWithEof) {
  ExpectStream("a /* open\nb", {{tIdentifier, "a", 1, 1}, {tEof, "", 2, 1}}, /*normalise=*/false);
  ExpectStream("a ' last line", {{tIdentifier, "a", 1, 1}, {tEof, "", 1, 14}}, /*normalise=*/false);
}

TEST(ScannerPositions, Character26EndsTheText) {
  ExpectStream(std::string("a\x1a b\r\n"), {{tIdentifier, "a", 1, 1}, {tEof, "", 1, 2}}, false);
}

TEST(ScannerPositions, LongTokenTextIsCutTo255) {
  const std::string literal = "\"" + std::string(300, 'x') + "\"";
  const auto tokens = ScanTokens("s = " + literal, TCorvaneNumbering::Pass);
  ASSERT_GE(tokens.size(), 3u);
  EXPECT_EQ(tokens[2].kind, tString);
  EXPECT_EQ(tokens[2].text, literal.substr(0, 255));
  EXPECT_EQ(tokens[3].last, (TPosition{2, -1}));  // scanning went on behind the whole literal
}

// ---------------------------------------------------------------------------------------------
// Position markers

TEST(ScannerMarkers, PositionMarkerPinsTheExpansionToTheCall) {
  // A macro call at line 2, column 3 expanded into two lines; "?Ln1" takes the extra line end off
  // the count, and the pin lasts while the tokens stay on the call's line. The token before the
  // marker reports the pinned place too: the marker is read with the lookahead that consuming
  // that token fetches.
  ExpectStream("a\nb ?Lk00002003 c = 1\nd = 2 ?Ln1 : e\nf", {{tIdentifier, "a", 1, 1},
                                                             {tEol, "\r", 2, -1},
                                                             {tIdentifier, "b", 2, 3},
                                                             {tIdentifier, "c", 2, 3},
                                                             {tAssign, "=", 2, 3},
                                                             {tNumber, "1", 2, 3},
                                                             {tEol, "\r", 2, 3},
                                                             {tIdentifier, "d", 2, 3},
                                                             {tAssign, "=", 2, 3},
                                                             {tNumber, "2", 2, 3},
                                                             {tColon, ":", 2, 3},
                                                             {tIdentifier, "e", 2, 3},
                                                             {tEol, "\r", 3, -1},
                                                             {tIdentifier, "f", 3, 1},
                                                             {tEol, "\r", 4, -1},
                                                             {tEof, "", 4, 1}});
}

TEST(ScannerMarkers, OneLineExpansion) {
  // The form the macro expansion writes: call Name(5) at line 12, column 5.
  std::vector<std::string> lines(11, "");
  lines.push_back("    ?Lk00012005 PORTB = 5 ?Ln0");
  lines.push_back("x");
  cvtest::TTokenRecorder g(TCorvaneNumbering::Pass);
  g.SetSourceLines(lines);
  g.Execute();
  std::vector<std::pair<std::string, TPosition>> got;
  for (const auto& t : g.tokens)
    if (t.kind != tEol) got.emplace_back(t.text, t.last);
  const std::vector<std::pair<std::string, TPosition>> want = {
      {"PORTB", {12, 5}}, {"=", {12, 5}}, {"5", {12, 5}}, {"x", {13, 1}}, {"", {14, 1}}};
  EXPECT_EQ(got, want);
}

TEST(ScannerMarkers, MarkersAreCaseInsensitiveAndNeverReachTheParser) {
  const auto tokens = ScanTokens("\n\n?lk00003002 a ?ln0 b\nc", TCorvaneNumbering::Pass);
  std::vector<std::pair<std::string, TPosition>> got;
  for (const auto& t : tokens) got.emplace_back(t.text, t.last);
  const std::vector<std::pair<std::string, TPosition>> want = {
      {"\r", {2, -1}}, {"\r", {3, 2}} /* pinned by the lookahead */,
      {"a", {3, 2}},   {"b", {3, 2}},
      {"\r", {4, -1}}, {"c", {4, 1}},
      {"\r", {5, -1}}, {"", {5, 1}}};
  EXPECT_EQ(got, want);
}

TEST(ScannerMarkers, NonNumericPositionIsIgnored) {
  // Five line digits but no column digits: no pin.
  const auto tokens = ScanTokens("a ?Lk00012 b", TCorvaneNumbering::Pass);
  ASSERT_GE(tokens.size(), 2u);
  EXPECT_EQ(tokens[1].text, "b");
  EXPECT_EQ(tokens[1].last, (TPosition{1, 12}));
}

TEST(ScannerMarkers, LineOffsetMarkerAddsAndAnEmptyOneResets) {
  const auto tokens = ScanTokens("?Ln2\nx\n?Ln\ny", TCorvaneNumbering::Pass);
  std::vector<std::pair<std::string, int32_t>> lines;
  for (const auto& t : tokens)
    if (t.kind == tIdentifier) lines.emplace_back(t.text, t.last.line);
  EXPECT_EQ(lines, (std::vector<std::pair<std::string, int32_t>>{{"x", 0}, {"y", 4}}));
}

TEST(ScannerMarkers, MarkerLeavesNoTraceInPositions) {
  const auto with = ScanTokens("a\n?Ln0 b\n", TCorvaneNumbering::Pass);
  const auto without = ScanTokens("a\nb\n", TCorvaneNumbering::Pass);
  ASSERT_EQ(with.size(), without.size());
  for (size_t i = 0; i < with.size(); ++i) {
    EXPECT_EQ(with[i].kind, without[i].kind);
    EXPECT_EQ(with[i].reference.line, without[i].reference.line) << i;
    EXPECT_EQ(with[i].last.line, without[i].last.line) << i;
  }
}

// ---------------------------------------------------------------------------------------------
// Comment hooks

struct TCommentCall {
  char what;  // 'B' before, 'A' after
  int32_t offset;
  std::string text;
  bool operator==(const TCommentCall&) const = default;
};

std::vector<TCommentCall> CommentCalls(TCorvaneNumbering numbering, const std::string& text) {
  cvtest::TTokenRecorder g(numbering);
  std::vector<TCommentCall> calls;
  g.Scanner().BeforeComment = [&](cv::TCocoRScanner&, int32_t at) { calls.push_back({'B', at, ""}); };
  g.Scanner().AfterComment = [&](cv::TCocoRScanner&, int32_t at, const std::string& c) {
    calls.push_back({'A', at, c});
  };
  g.SetSourceText(text);
  g.Execute();
  return calls;
}

TEST(ScannerCommentHooks, MainParserScannerReportsEveryCommentCheck) {
  // Offsets: "a ' hi" CR LF "b /* x */ / c" CR LF
  const auto calls = CommentCalls(TCorvaneNumbering::Basic, "a ' hi\nb /* x */ / c");
  const std::vector<TCommentCall> want = {
      {'B', 2, ""},  {'A', 7, "' hi"},  // the check stops on the LF after the comment's CR
      {'B', 10, ""}, {'A', 17, "/* x */"}, {'B', 18, ""}, {'A', 18, ""},  // a plain "/" is no comment
  };
  EXPECT_EQ(calls, want);
}

TEST(ScannerCommentHooks, DeclarationPassScannerHasNone) {
  EXPECT_TRUE(CommentCalls(TCorvaneNumbering::Pass, "a ' hi\nb /* x */").empty());
}

}  // namespace
