// The BASIC definition: the colour class of every column of BASIC lines, the token kinds of the
// number forms and the other token rules, text over several lines, the keyword lists against
// the compiler's own tables, the keyword display case, and the choice of definition for a page.
#include "ide/editor/core/SynVB.h"

#include <gtest/gtest.h>

#include <set>

#include "compiler/ast/cASTDatabase.h"
#include "ide/editor/core/Highlighters.h"
#include "ide/editor/core/LexerScanner.h"
#include "platform/Text.h"

#include "support/EscapedText.h"
#include "support/ParamName.h"

namespace {

using ide::TLexerScanner;

// One letter per style of the BASIC definition; '.' for characters outside tokens.
char StyleLetter(int style) {
  switch (style) {
    case ide::bsSymbol:
      return 'y';
    case ide::bsNumber:
      return 'n';
    case ide::bsString:
      return 's';
    case ide::bsIdentifier:
      return 'i';
    case ide::bsComment:
      return 'c';
    case ide::bsReservedWord:
      return 'R';
    case ide::bsPreprocessor:
      return 'P';
    case ide::bsAsm:
      return 'a';
    case ide::bsDevice:
      return 'd';
    case -1:
      return '.';
    default:
      return '?';
  }
}

const TLexerScanner& Scanner() {
  static const TLexerScanner scanner(ide::SynVB());
  return scanner;
}

// The classes of a text, one string per line, line ends left out.
std::vector<std::string> Classes(const std::string& text) {
  const std::vector<int> map = Scanner().StyleMap(text);
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
      continue;
    }
    lines.back() += StyleLetter(map[i]);
  }
  return lines;
}

struct TLineCase {
  const char* line;
  const char* classes;
};

void PrintTo(const TLineCase& c, std::ostream* os) {
  *os << '"' << cvtest::Escaped(c.line) << '"';
}

class BasicLineClasses : public ::testing::TestWithParam<TLineCase> {};

TEST_P(BasicLineClasses, EveryColumnHasItsClass) {
  const TLineCase& c = GetParam();
  ASSERT_EQ(std::string(c.line).size(), std::string(c.classes).size()) << "bad case: " << c.line;
  EXPECT_EQ(Classes(c.line).at(0), c.classes) << c.line;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lines, BasicLineClasses, ::testing::Values(
    // reserved words in any case, other names
    TLineCase{"Dim x As Byte",            "RRR.i.RR.RRRR"},
    TLineCase{"dim X as BYTE",            "RRR.i.RR.RRRR"},
    TLineCase{"If x <> 3 Then",           "RR.i.yy.n.RRRR"},
    TLineCase{"r = x Mod 3 And y",        "i.y.i.RRR.n.RRR.i"},
    TLineCase{"True False Nothing",       "RRRR.RRRRR.RRRRRRR"},
    TLineCase{"CheckParam Access",        "RRRRRRRRRR.iiiiii"},
    TLineCase{"DelayMS(100)",             "RRRRRRRynnny"},
    TLineCase{"Sub main()",               "RRR.iiiiyy"},
    TLineCase{"_tmp1 = my_var2",          "iiiii.y.iiiiiii"},
    // numbers in every radix and form
    TLineCase{"x = &HFF + &B101 + 42",    "i.y.nnnn.y.nnnnn.y.nn"},
    TLineCase{"&H",                       "nn"},
    TLineCase{"&b102",                    "nnnnn"},
    TLineCase{"1e5",                      "nii"},
    TLineCase{"15e3 1.5e3 1.5 -2",        "nnnn.nnnnn.nnn.yn"},
    TLineCase{"x=&HFF",                   "iyyiii"},   // "=&" is one symbol run before the HEX rule is tried
    TLineCase{"PORTB.3 = 1",              "iiiiiyn.y.n"},
    // device names
    TLineCase{"18F4550 18lf2550 18",      "ddddddd.dddddddd.nn"},
    // strings
    TLineCase{"s = \"it's\" ' note",      "i.y.ssssss.cccccc"},
    TLineCase{"\"abc",                    "ssss"},
    TLineCase{"\"\" + \"a\"",             "ss.y.sss"},
    // comments
    TLineCase{"x = 1 // half",            "i.y.n.ccccccc"},
    TLineCase{"' all of it: Dim",         "cccccccccccccccc"},
    TLineCase{"a / b",                    "i.y.i"},
    TLineCase{"x /* c */ y",              "i.ccccccc.i"},
    // directives
    TLineCase{"#define LED 1",            "PPPPPPP.iii.n"},
    TLineCase{"#IFDEF X",                 "PPPPPP.i"},
    TLineCase{"#pragma once",             "iiiiiii.iiii"},
    TLineCase{"#sysoption x",             "PPPPPPPPPP.i"},
    // continuation: the underscore is a name of its own
    TLineCase{"x = 1 + _",                "i.y.n.y.i"},
    // characters of no rule
    TLineCase{"a@b ? c",                  "i.i...i"},
    TLineCase{"x; y: z, w",               "iy.iy.iy.i"},
    // a word beginning with asm runs as assembler to the end of the text
    TLineCase{"Plasma = 1",               "iiiiii.y.n"},
    TLineCase{"Asm",                      "aaa"}),
    CVTEST_NAME_BY(line));
// clang-format on

struct TTextCase {
  const char* name;
  const char* text;
  std::vector<std::string> classes;
};

class BasicTextClasses : public ::testing::TestWithParam<TTextCase> {};

TEST_P(BasicTextClasses, TokensOverSeveralLines) {
  EXPECT_EQ(Classes(GetParam().text), GetParam().classes);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BasicTextClasses,
    ::testing::Values(
        TTextCase{"AsmBlockIncludesEnd",
                  "Asm\r\n  movlw 1\r\nEnd Asm\r\nx = 1",
                  {"aaa", "aaaaaaaaa", "aaaaaaa", "i.y.n"}},
        TTextCase{"AsmNameRunsToTheEnd", "Dim asmTable As Byte\r\nx = 1", {"RRR.aaaaaaaaaaaaaaaa", "aaaaa"}},
        TTextCase{"UnclosedStringEndsAtLineEnd", "s = \"abc\r\nx = 1", {"i.y.ssss", "i.y.n"}},
        TTextCase{"StringEndsAtLoneCr", "s = \"abc\rx = 1", {"i.y.ssss", "i.y.n"}},
        TTextCase{"StringEndsAtLf", "s = \"abc\nx = 1", {"i.y.ssss", "i.y.n"}},
        TTextCase{"CommentEndsAtLineEnd", "' a\r\nDim", {"ccc", "RRR"}},
        TTextCase{"BlockCommentIsOneToken", "/* one\r\ntwo */ x", {"cccccc", "cccccc.i"}},
        TTextCase{"UnclosedBlockCommentRunsToTheEnd", "x /* a\r\ny = 1", {"i.cccc", "ccccc"}},
        TTextCase{"ContinuationLine", "x = 1 + _\r\n    2", {"i.y.n.y.i", "....n"}}),
    [](const ::testing::TestParamInfo<TTextCase>& info) { return std::string(info.param.name); });

struct TKindCase {
  const char* text;
  int kind;
};

void PrintTo(const TKindCase& c, std::ostream* os) {
  *os << '"' << cvtest::Escaped(c.text) << '"';
}

class BasicTokenKinds : public ::testing::TestWithParam<TKindCase> {};

TEST_P(BasicTokenKinds, WholeTextIsOneTokenOfTheKind) {
  const std::vector<ide::TLexToken> tokens = Scanner().Tokenise(std::string_view(GetParam().text));
  ASSERT_EQ(tokens.size(), 1u) << GetParam().text;
  EXPECT_EQ(tokens[0].start, 0);
  EXPECT_EQ(tokens[0].length, static_cast<int>(std::string(GetParam().text).size()));
  EXPECT_EQ(tokens[0].kind, GetParam().kind) << GetParam().text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, BasicTokenKinds, ::testing::Values(
    TKindCase{"&HFF", ide::tkHex}, TKindCase{"&h", ide::tkHex}, TKindCase{"&B102", ide::tkBinary},
    TKindCase{"&b", ide::tkBinary}, TKindCase{"15e3", ide::tkReal}, TKindCase{"1.5e-3", ide::tkReal},
    TKindCase{"1.5", ide::tkReal}, TKindCase{"42", ide::tkInteger}, TKindCase{"18F4550", ide::tkSymbol},
    TKindCase{"<>=", ide::tkSymbol}, TKindCase{"' c", ide::tkComment}, TKindCase{"// c", ide::tkComment},
    TKindCase{"/* c\r\n */", ide::tkComment}, TKindCase{"\"s\"", ide::tkString}, TKindCase{"name_1", ide::tkIdentifier},
    TKindCase{"#define", ide::tkIdentifier}, TKindCase{"asm x\r\nasm", ide::tkAsm}),
    CVTEST_NAME_BY(text));
// clang-format on

TEST(SynVBDefinition, StylesAndDefaults) {
  const ide::TLexerDefinition d = ide::SynVB();
  EXPECT_EQ(Scanner().PatternError(), "");
  struct {
    const char* name;
    ide::TColor color;
    uint8_t fontStyles;
  } const expected[] = {
      {"Window", ide::clWindowText, 0},
      {"Symbol", ide::clWindowText, 0},
      {"Number", ide::clBlack, 0},
      {"String", ide::Rgb(128, 0, 0), 0},
      {"Identifier", ide::clWindowText, 0},
      {"Comment", ide::Rgb(0, 128, 0), 0},
      {"Reserved Word", ide::Rgb(0, 0, 255), 0},
      {"Preprocessor", ide::Rgb(0, 128, 0), ide::fsBold},
      {"ASM", ide::Rgb(128, 0, 0), 0},
      {"Device", ide::clWindowText, 0},
  };
  ASSERT_EQ(d.styles.size(), std::size(expected));
  for (size_t i = 0; i < d.styles.size(); ++i) {
    EXPECT_EQ(d.styles[i].name, expected[i].name);
    EXPECT_EQ(d.styles[i].color, expected[i].color) << expected[i].name;
    EXPECT_EQ(d.styles[i].fontStyles, expected[i].fontStyles) << expected[i].name;
    EXPECT_EQ(d.styles[i].bgColor, ide::clNone) << expected[i].name;
    EXPECT_EQ(d.styles[i].caseDisplay, i == ide::bsReservedWord) << expected[i].name;
  }
  ASSERT_NE(d.BaseStyle(), nullptr);
  EXPECT_EQ(d.BaseStyle()->fontName, "Courier New");
  EXPECT_EQ(d.BaseStyle()->fontSize, 10);
  // Only these constructs fold on a first start.
  std::set<std::string> enabled;
  for (const auto& c : d.constructs)
    if (c.enabled) enabled.insert(c.name);
  EXPECT_EQ(enabled, (std::set<std::string>{"function", "sub", "interrupt", "macro", "comment line slash"}));
  for (const auto& c : d.constructs) EXPECT_FALSE(c.drawStaple) << c.name;
}

// The coloured words, taken from the compiler's terminal table, are exactly these 119: a new
// reserved word of the compiler, or one it drops, shows up here.
TEST(SynVBDefinition, ReservedWordsOfTheHighlighter) {
  // clang-format off
  const char* const expected[] = {
      "Absolute", "AddressOf", "And", "AndAlso", "As", "Asm", "Bit", "BitOf", "Boolean", "ByRef", "ByRefConst",
      "Byte", "ByVal", "Call", "Case", "CBit", "CBool", "CByte", "CChar", "CDbl", "Char", "CheckParam", "CInt",
      "CLng", "Clock", "Compound", "Config", "Const", "Continue", "CSByte", "CShort", "CSng", "CStr", "CUInt",
      "CULng", "CUShort", "DelayMS", "DelayUS", "Device", "Dim", "Disable", "Do", "Double", "EEPROM", "Else",
      "ElseIf", "Enable", "End", "Enum", "Erase", "Event", "Exit", "External", "False", "For", "Function", "GoTo",
      "Handles", "High", "If", "IfSym", "Imports", "Inline", "Input", "Integer", "Interrupt", "Is", "IsNot",
      "LBound", "Long", "Loop", "Low", "Macro", "Mod", "Module", "New", "Next", "Not", "Nothing", "NotInline",
      "Optional", "Or", "OrElse", "Output", "Overloads", "Pointer", "Port", "Private", "Public", "RaiseEvent",
      "Restore", "Return", "Save", "SByte", "Select", "Short", "Single", "SizeOf", "Static", "Step", "String",
      "Structure", "Sub", "System", "Then", "To", "Toggle", "True", "Type", "UBound", "UInteger", "ULong", "Union",
      "Until", "UShort", "Volatile", "While", "With", "Xor"};
  // clang-format on
  std::set<std::string> want, listed;
  for (const char* w : expected) want.insert(plat::UpperAscii(w));
  for (const std::string& w : ide::BasicKeywords())
    EXPECT_TRUE(listed.insert(plat::UpperAscii(w)).second) << "twice: " << w;
  EXPECT_EQ(listed, want);
  const ide::TLexerDefinition d = ide::SynVB();
  EXPECT_EQ(d.keywordRules[0].words, ide::BasicKeywords());
  std::set<std::string> directives;
  for (const char* w : ide::BasicPreprocessorWords()) {
    EXPECT_EQ(w[0], '#') << w;
    EXPECT_TRUE(directives.insert(w).second) << "twice: " << w;
  }
  EXPECT_EQ(directives.size(), 15u);
}

struct TFormatCase {
  const char* typed;
  int format;
  const char* shown;
};

void PrintTo(const TFormatCase& c, std::ostream* os) {
  *os << c.typed << " with format " << c.format;
}

class KeywordDisplay : public ::testing::TestWithParam<TFormatCase> {};

TEST_P(KeywordDisplay, ShownTextFollowsTheFormatAndTheDatabase) {
  const TFormatCase& c = GetParam();
  EXPECT_EQ(ide::FormatKeyword(c.typed, c.format, cv::ASTDatabase()), c.shown) << c.typed << " " << c.format;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Formats, KeywordDisplay, ::testing::Values(
    TFormatCase{"sub", ide::sfDefault, "Sub"},
    TFormatCase{"DELAYMS", ide::sfDefault, "DelayMS"},
    TFormatCase{"sUb", ide::sfAsTyped, "sUb"},
    TFormatCase{"sub", ide::sfUpperCase, "SUB"},
    TFormatCase{"SuB", ide::sfLowerCase, "sub"},
    TFormatCase{"checkparam", ide::sfUpperCase, "checkparam"},  // a listed word the database does not know
    TFormatCase{"eNd", 7, "eNd"}),
    CVTEST_NAME_BY(typed));
// clang-format on

struct THighlighterCase {
  const char* path;
  uint8_t kind;
  ide::THighlighter expected;
};

void PrintTo(const THighlighterCase& c, std::ostream* os) {
  *os << c.path << " with kind " << int(c.kind);
}

class PageDefinition : public ::testing::TestWithParam<THighlighterCase> {};

TEST_P(PageDefinition, ExtensionAndToolsuiteKindChooseTheDefinition) {
  const THighlighterCase& c = GetParam();
  EXPECT_EQ(ide::ChooseHighlighter(c.path, c.kind), c.expected) << c.path << " kind " << int(c.kind);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pages, PageDefinition, ::testing::Values(
    THighlighterCase{"/p/blink.pbp", 1, ide::THighlighter::SynPBP},
    THighlighterCase{"/p/BLINK.PBP", 1, ide::THighlighter::SynPBP},
    THighlighterCase{"/p/blink.pbp", 0, ide::THighlighter::SynVB},
    THighlighterCase{"/p/blink.pbp", 4, ide::THighlighter::SynVB},
    THighlighterCase{"/p/blink.bin", 0, ide::THighlighter::SynVB},
    THighlighterCase{"/p/blink.gds", 2, ide::THighlighter::SynGDS},
    THighlighterCase{"/p/blink.gds", 3, ide::THighlighter::SynGDS},
    THighlighterCase{"/p/blink.gds", 5, ide::THighlighter::SynGDS},
    THighlighterCase{"/p/blink.c", 6, ide::THighlighter::SynGCC},
    THighlighterCase{"/p/blink.C", 6, ide::THighlighter::SynGCC},
    THighlighterCase{"/p/blink.c", 1, ide::THighlighter::SynVB},
    THighlighterCase{"/p/blink.bas", 6, ide::THighlighter::SynVB},
    THighlighterCase{"/p/src.c/blink", 6, ide::THighlighter::SynVB}),
    CVTEST_NAME_BY(path));
// clang-format on

}  // namespace
