// The lexer definitions of generated sources: the colour class of every column of PICBasic PRO,
// Gravine and C lines, the rules that differ from the BASIC definition (assembler lines, no
// number rule, no "//" comment, case-sensitive C words, #define continuation, escaped quotes),
// and the properties that keep these pages apart from the editor options.
#include <gtest/gtest.h>

#include <map>

#include "ide/editor/core/LexerScanner.h"
#include "ide/editor/core/SynGCC.h"
#include "ide/editor/core/SynGDS.h"
#include "ide/editor/core/SynPBP.h"

#include "support/EscapedText.h"
#include "support/ParamName.h"

namespace {

using ide::TLexerDefinition;

char Letter(const TLexerDefinition& d, int style) {
  if (style < 0) return '.';
  static const std::map<std::string, char> letters{
      {"Preprocessor", 'P'},  {"String", 's'},  {"Identifier", 'i'}, {"Reserved Word", 'R'},
      {"Reserved word", 'R'}, {"Comment", 'c'}, {"ASM", 'a'},        {"Symbol", 'y'},
      {"Number", 'n'},        {"Device", 'd'},  {"Window", 'W'},     {"Default", 'D'},
      {"Marked block", 'M'}};
  auto it = letters.find(d.styles[style].name);
  return it == letters.end() ? '?' : it->second;
}

// The classes of a text, one string per line, line ends left out.
std::vector<std::string> Classes(const TLexerDefinition& d, const std::string& text) {
  const std::vector<int> map = ide::TLexerScanner(d).StyleMap(text);
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
      continue;
    }
    lines.back() += Letter(d, map[i]);
  }
  return lines;
}

struct TCase {
  const char* language;  // "pbp", "gds", "gcc"
  const char* text;
  std::vector<std::string> classes;
};

void PrintTo(const TCase& c, std::ostream* os) {
  *os << c.language << ": \"" << cvtest::Escaped(c.text) << '"';
}

TLexerDefinition DefinitionFor(const std::string& language) {
  if (language == "pbp") return ide::SynPBP();
  if (language == "gds") return ide::SynGDS();
  return ide::SynGCC();
}

class GeneratedClasses : public ::testing::TestWithParam<TCase> {};

TEST_P(GeneratedClasses, EveryColumnHasItsClass) {
  const TCase& c = GetParam();
  const TLexerDefinition d = DefinitionFor(c.language);
  EXPECT_EQ(ide::TLexerScanner(d).PatternError(), "");
  EXPECT_EQ(Classes(d, c.text), c.classes);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pbp, GeneratedClasses, ::testing::Values(
    TCase{"pbp", "@ movlw 1",                 {"aaaaaaaaa"}},
    TCase{"pbp", "x = 1 @nop",                {"i.....aaaa"}},
    TCase{"pbp", "asm\r\n nop\r\nendasm\r\nx", {"aaa", "aaaa", "aaaaaa", "i"}},
    TCase{"pbp", "123 + 4",                   {"......."}},      // no number rule; symbols have no style
    TCase{"pbp", "#config #whatever",         {"PPPPPPP.PPPPPPPPP"}},
    TCase{"pbp", "gosub loop1 ' c",           {"RRRRR.iiiii.ccc"}},
    TCase{"pbp", "hserout [\"hi\"]",          {"RRRRRRR..ssss."}},
    TCase{"pbp", "IF x THEN",                 {"RR.i.RRRR"}},
    TCase{"pbp", "x var byte",                {"i.RRR.RRRR"}}),
    CVTEST_NAME_BY(text));

INSTANTIATE_TEST_SUITE_P(Gds, GeneratedClasses, ::testing::Values(
    TCase{"gds", "x = a // b",                {"i.y.i.yy.i"}},   // no "//" comment
    TCase{"gds", "@ movlw 1",                 {"aaaaaaaaa"}},
    TCase{"gds", "Gosub Sub1",                {"RRRRR.iiii"}},
    TCase{"gds", "sub main()",                {"iii.iiiiyy"}},
    TCase{"gds", "Dim x As Word",             {"RRR.i.RR.RRRR"}},
    TCase{"gds", "Device = 18F452",           {"RRRRRR.y.dddddd"}},
    TCase{"gds", "x = &HFF ' c",              {"i.y.nnnn.ccc"}},
    TCase{"gds", "/* a\r\nb */ #define",      {"cccc", "cccc.PPPPPPP"}},
    TCase{"gds", "Asm\r\nEnd Asm",            {"aaa", "aaaaaaa"}}),
    CVTEST_NAME_BY(text));

INSTANTIATE_TEST_SUITE_P(Gcc, GeneratedClasses, ::testing::Values(
    TCase{"gcc", "If (x) if",                 {"ii.yiy.RR"}},     // reserved words keep their case
    TCase{"gcc", "#Define X 1\r\ny",          {"PPPPPPPPPPP", "i"}},
    TCase{"gcc", "#define M(a) \\\r\n  (a+1)\r\nint y;", {"PPPPPPPPPPPPPP", "PPPPPPP", "RRR.iy"}},
    TCase{"gcc", "#Define M \\\r\nx",         {"PPPPPPPPPPP", "i"}},
    TCase{"gcc", "s = \"a\\\"b\" + 1",        {"i.y.ssssss.y.n"}},
    TCase{"gcc", "s = \"a\r\nb",              {"i.y.ss", "i"}},
    TCase{"gcc", "c = 'x'; // e",             {"i.y.sssy.cccc"}},
    TCase{"gcc", "0x1F 12 1.5 2e3",           {"nnnn.nn.nnn.nii"}},
    TCase{"gcc", "a->b[0] = ~c;",             {"iyyiyny.y.yiy"}},
    TCase{"gcc", "/* c\r\n */ x",             {"cccc", "ccc.i"}}),
    CVTEST_NAME_BY(text));
// clang-format on

TEST(GeneratedDefinitions, StyleDefaultsOfThePbpPage) {
  const TLexerDefinition d = ide::SynPBP();
  EXPECT_EQ(d.baseStyle, -1);  // font and outside text are the editor control's own
  EXPECT_TRUE(d.constructs.empty());
  EXPECT_EQ(d.styles[ide::psPreprocessor].color, ide::clGrayText);
  EXPECT_EQ(d.styles[ide::psPreprocessor].fontStyles, ide::fsBold);
  const auto tokens = ide::TLexerScanner(d).Tokenise(std::string_view("#define #foo"));
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0].kind, 9);
  EXPECT_EQ(tokens[0].keywordRule, 0);   // listed
  EXPECT_EQ(tokens[1].keywordRule, -1);  // not listed, coloured by its rule
  EXPECT_EQ(tokens[1].style, ide::psPreprocessor);
}

TEST(GeneratedDefinitions, GravinePageShowsWordsAsTypedAndHasNoFolding) {
  const TLexerDefinition d = ide::SynGDS();
  for (const auto& s : d.styles) EXPECT_FALSE(s.caseDisplay) << s.name;
  EXPECT_TRUE(d.constructs.empty());
  ASSERT_NE(d.BaseStyle(), nullptr);
  EXPECT_EQ(d.BaseStyle()->fontName, "Courier New");
  EXPECT_EQ(d.BaseStyle()->fontSize, 10);
  std::vector<std::string> names;
  for (const auto& r : d.rules) names.push_back(r.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ASM", "ASM Line", "String", "Any name", "Device18", "Float",
                                             "Integer", "Comment Line", "Comment Block", "HEX", "BIN",
                                             "Symbol", "Preprocessor"}));
}

TEST(GeneratedDefinitions, CPageStyles) {
  const TLexerDefinition d = ide::SynGCC();
  ASSERT_NE(d.BaseStyle(), nullptr);
  EXPECT_EQ(d.BaseStyle()->name, "Default");
  EXPECT_EQ(d.BaseStyle()->color, ide::clNone);
  EXPECT_TRUE(d.BaseStyle()->fontName.empty());
  EXPECT_EQ(d.styles[ide::gsMarkedBlock].color, ide::clHighlightText);
  EXPECT_EQ(d.styles[ide::gsMarkedBlock].bgColor, ide::clHighlight);
  EXPECT_EQ(d.styles[ide::gsComment].fontStyles, 0);
  EXPECT_EQ(d.styles[ide::gsPreprocessor].fontStyles, 0);
  ASSERT_EQ(d.keywordRules.size(), 1u);
  EXPECT_TRUE(d.keywordRules[0].caseSensitive);
  EXPECT_TRUE(d.constructs.empty());
}

}  // namespace
