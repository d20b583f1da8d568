// Folding by the BASIC definition's constructs: the fold level and header mark of every line of
// samples, with the default constructs and with others enabled; the looks back at earlier tokens
// (Exit, End, the first token of the text); ranges that never close; captions; and the line
// index the levels are counted on.
#include "ide/editor/core/LexerFolding.h"

#include <gtest/gtest.h>

#include "ide/editor/core/SynVB.h"
#include "platform/Text.h"

#include "support/EscapedText.h"
#include "support/ParamName.h"

namespace {

using ide::TLexerDefinition;

// The definition with exactly the named constructs enabled (all of them for "*").
TLexerDefinition WithConstructs(const std::vector<std::string>& names) {
  TLexerDefinition d = ide::SynVB();
  for (auto& c : d.constructs)
    c.enabled = (names.size() == 1 && names[0] == "*") ||
                std::find(names.begin(), names.end(), c.name) != names.end();
  return d;
}

// "H0" for a line that starts a range at level 0, "1" for a line at level 1, ...
std::string Levels(const TLexerDefinition& d, const std::vector<std::string>& lines) {
  const QString text = ide::DecodeText(plat::JoinCrLf(lines));
  const ide::TLexerScanner scanner(d);
  const auto folds =
      ide::FoldLevels(ide::FindFoldRanges(d, text, scanner.Tokenise(text)), ide::TLineIndex(text));
  std::string s;
  for (const auto& f : folds)
    s += (s.empty() ? "" : " ") + std::string(f.header ? "H" : "") + std::to_string(f.level);
  return s;
}

struct TFoldCase {
  const char* name;
  std::vector<std::string> constructs;  // enabled; {} for the defaults
  std::vector<std::string> lines;
  const char* levels;
};

class FoldLevels : public ::testing::TestWithParam<TFoldCase> {};

TEST_P(FoldLevels, OfEveryLine) {
  const TFoldCase& c = GetParam();
  const TLexerDefinition d = c.constructs.empty() ? ide::SynVB() : WithConstructs(c.constructs);
  EXPECT_EQ(Levels(d, c.lines), c.levels);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Samples, FoldLevels, ::testing::Values(
    TFoldCase{"DefaultConstructs", {}, {
        "' header line 1",
        "' header line 2",
        "Dim x As Byte",
        "Sub main()",
        "  For i = 0 To 3",
        "    Exit For",
        "  Next",
        "End Sub",
        "Function f(a As Byte) As Byte",
        "  Return a",
        "End Function",
        "Interrupt isr()",
        "End Interrupt",
        "Sub empty() : End Sub",
        "Macro m()",
        "End Macro"},
        "H0 1 0 H0 1 1 1 1 H0 1 1 H0 1 0 H0 1"},
    TFoldCase{"LoopsInsideASub", {"sub", "for...next", "do...loop", "while...end while"}, {
        "' x",
        "Sub main()",
        "  For i = 0 To 3",
        "    Do",
        "      Exit Do",
        "    Loop Until x = 3",
        "    Exit For",
        "  Next",
        "  While a",
        "    Do While b",
        "    Loop",
        "  End While",
        "End Sub"},
        "0 H0 H1 H2 3 3 2 2 H1 H2 3 2 1"},
    TFoldCase{"DoUntilEndsAtLoop", {"do...loop"}, {
        "x = 1",
        "Do Until x = 3",
        "  x = x + 1",
        "Loop"},
        "0 H0 1 1"},
    TFoldCase{"EndIfClosesAndOpensNothing", {"if...then", "select...end select", "with...end with"}, {
        "x = 1",
        "If a Then",
        "  Select Case b",
        "  End Select",
        "  With s",
        "  End With",
        "End If"},
        "0 H0 H1 2 H1 2 1"},
    TFoldCase{"AsmBlockIsOneRange", {"asm...end asm"}, {
        "x = 1",
        "Asm",
        "  movlw 1",
        "End Asm",
        "y = 2"},
        "0 H0 1 1 0"},
    TFoldCase{"CommentRunsAndBlocks", {"comment line", "comment block"}, {
        "x = 1 ' one",
        "' two",
        "y = 2",
        "z = 3 /* a",
        "  b */",
        "w = 4"},
        "H0 1 0 H0 2 0"},
    TFoldCase{"ConditionalDirectivesNest", {"#if", "#ifdef", "#ifndef"}, {
        "#ifdef A",
        "  #if B = 1",
        "  #endif",
        "  #ifndef C",
        "  #endif",
        "#endif"},
        "H0 H1 2 H1 2 1"},
    TFoldCase{"EnumAndStructure", {"enum...end enum", "struct...end struct"}, {
        "Enum Colours",
        "  Red",
        "End Enum",
        "Structure Point",
        "  x As Byte",
        "End Structure"},
        "H0 1 1 H0 1 1"},
    // A construct that looks at the token before its keyword opens nothing at the first token.
    TFoldCase{"SubAsFirstTokenOpensNothing", {}, {
        "Sub main()",
        "End Sub"},
        "0 0"},
    TFoldCase{"InterruptAsFirstTokenFolds", {}, {
        "Interrupt isr()",
        "End Interrupt"},
        "H0 1"},
    TFoldCase{"ExitFunctionBlocksACallRange", {}, {
        "x = 1",
        "Function f() As Byte",
        "  Exit Function",
        "  g(1)",
        "End Function"},
        "0 H0 1 1 1"},
    // A range that is never closed folds nothing; an end drops ranges opened inside its own.
    TFoldCase{"UnclosedRangesFoldNothing", {"sub", "for...next"}, {
        "x = 1",
        "Sub a()",
        "Sub b()",
        "  For i = 1 To 2",
        "End Sub",
        "y = 2"},
        "0 0 H0 1 1 0"},
    TFoldCase{"DisabledConstructsFoldNothing", {"for...next"}, {
        "x = 1",
        "Sub main()",
        "End Sub"},
        "0 0 0"},
    TFoldCase{"RangeEndingWhereAnotherStarts", {}, {
        "x = 1",
        "Sub a()",
        "End Sub : Sub b()",
        "End Sub"},
        "0 H0 H0 1"}),
    [](const ::testing::TestParamInfo<TFoldCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(FoldRanges, CaptionsComeFromTheirConstructs) {
  const TLexerDefinition d = WithConstructs({"*"});
  const QString text = ide::DecodeText(
      "x = 1\r\nEnum Colours\r\n  Red\r\nEnd Enum\r\nFor i = 1 To 2\r\nNext\r\nSub s()\r\nEnd "
      "Sub\r\nasm\r\nasm");
  const auto ranges = ide::FindFoldRanges(d, text, ide::TLexerScanner(d).Tokenise(text));
  std::vector<std::string> captions;
  for (const auto& r : ranges) captions.push_back(d.constructs[r.construct].name + "=" + r.caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"enum...end enum=Colours...", "for...next=For...", "sub=...",
                                                "asm...end asm=asm...end asm"}));
  const auto folds = ide::FoldLevels(ranges, ide::TLineIndex(text));
  EXPECT_EQ(folds[1].caption, "Colours...");
  EXPECT_TRUE(folds[8].header);
  EXPECT_EQ(folds[8].caption, "asm...end asm");
}

TEST(FoldRanges, OutermostRangeOfALineGivesTheCaption) {
  const TLexerDefinition d = WithConstructs({"sub", "for...next"});
  const QString text = ide::DecodeText("x = 1\r\nSub s() : For i = 1 To 2\r\nNext\r\nEnd Sub");
  const auto folds = ide::FoldLevels(ide::FindFoldRanges(d, text, ide::TLexerScanner(d).Tokenise(text)),
                                     ide::TLineIndex(text));
  ASSERT_EQ(folds.size(), 4u);
  EXPECT_TRUE(folds[1].header);
  EXPECT_EQ(folds[1].caption, "...");
  EXPECT_EQ(folds[1].level, 0);
  EXPECT_EQ(folds[2].level, 2);
  EXPECT_EQ(folds[3].level, 1);
}

struct TLineIndexCase {
  const char* text;
  std::vector<int> starts;
};

void PrintTo(const TLineIndexCase& c, std::ostream* os) {
  *os << '"' << cvtest::Escaped(c.text) << '"';
}

class LineIndex : public ::testing::TestWithParam<TLineIndexCase> {};

TEST_P(LineIndex, EveryLineEndFormCounts) {
  const ide::TLineIndex index(ide::DecodeText(GetParam().text));
  std::vector<int> starts;
  for (int i = 0; i < index.LineCount(); ++i) starts.push_back(index.LineStart(i));
  EXPECT_EQ(starts, GetParam().starts);
  for (int line = 0; line < index.LineCount(); ++line) EXPECT_EQ(index.LineOf(index.LineStart(line)), line);
}

INSTANTIATE_TEST_SUITE_P(Texts, LineIndex,
                         ::testing::Values(TLineIndexCase{"", {0}}, TLineIndexCase{"ab", {0}},
                                           TLineIndexCase{"a\r\nb\nc\rd", {0, 3, 5, 7}},
                                           TLineIndexCase{"a\r\n", {0, 3}},
                                           TLineIndexCase{"\n\r\n\r", {0, 1, 3, 4}}),
                         CVTEST_NAME_BY(text));

}  // namespace
