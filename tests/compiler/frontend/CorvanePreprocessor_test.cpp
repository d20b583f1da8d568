// The directive grammar: its scanner's tokens, its error texts, the directives it carries out on
// the preprocessor store, its expressions with their precedence, and its syntax errors by number
// and position. Each case runs the grammar over directive text as the driver prepares it: the
// directive lines at their line numbers and a last line "end".
#include "compiler/frontend/CorvanePreprocessor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "compiler/driver/cASTError.h"
#include "compiler/driver/cASTErrorText.h"
#include "compiler/driver/cASTPreError.h"
#include "compiler/driver/cProject.h"
#include "compiler/frontend/cPreControl.h"
#include "platform/DelphiText.h"
#include "support/ParamName.h"

namespace {

using cv::TPosition;
using namespace cv::pre_sym;

// ---------------------------------------------------------------------------------------------
// Scanner

class TTokenDump : public cv::TCocoRGrammar {
 public:
  TTokenDump() : cv::TCocoRGrammar(kLastTerminal) { SetScanner(&scanner_); }
  std::vector<std::pair<int, std::string>> tokens;

 protected:
  void ParseStart() override {
    for (int guard = 0; guard < 10000 && CurrentSymbolNumber() != tEof; ++guard) {
      tokens.emplace_back(CurrentSymbolNumber(), LookAheadString());
      NextSymbol();
    }
  }

 private:
  cv::TCorvanePreprocessorScanner scanner_;
};

std::vector<std::pair<int, std::string>> Tokens(const std::string& text) {
  TTokenDump g;
  g.SetSourceText(text);
  g.Execute();
  return g.tokens;
}

struct TTokenCase {
  std::string text;
  std::vector<std::pair<int, std::string>> tokens;
};

void PrintTo(const TTokenCase& c, std::ostream* os) {
  *os << c.text;
}

class DirectiveScanner : public ::testing::TestWithParam<TTokenCase> {};

TEST_P(DirectiveScanner, Tokens) {
  EXPECT_EQ(Tokens(GetParam().text), GetParam().tokens);
}

const TTokenCase kTokenCases[] = {
    {"#IfDef x", {{tIfDef, "#IfDef"}, {tIdentifier, "x"}}},
    {"#ifx", {{tIf, "#if"}, {tIdentifier, "x"}}},
    {"#elseif #else #endif", {{tElseIf, "#elseif"}, {tElse, "#else"}, {tEndIf, "#endif"}}},
    {"#sysoption #option", {{tSysOption, "#sysoption"}, {tOption, "#option"}}},
    {"#bogus", {{tNoSym, "#"}, {tIdentifier, "bogus"}}},
    // The longest run that still begins a name is taken; it must be a whole name.
    {"#endi x", {{tNoSym, "#endi"}, {tIdentifier, "x"}}},
    {"#elseiff #ifndefined",
     {{tElseIf, "#elseif"}, {tIdentifier, "f"}, {tIfNDef, "#ifndef"}, {tIdentifier, "ined"}}},
    {"#UNDEFINEd #Variables",
     {{tUndefine, "#UNDEFINE"}, {tIdentifier, "d"}, {tVariable, "#Variable"}, {tIdentifier, "s"}}},
    {"# if", {{tNoSym, "#"}, {tIdentifier, "if"}}},
    {"device Clock IMPORTS end",
     {{tDevice, "device"}, {tClock, "Clock"}, {tImports, "IMPORTS"}, {tEnd, "end"}}},
    {"andalso orelse xor mod not in to then",
     {{tAndAlso, "andalso"},
      {tOrElse, "orelse"},
      {tXor, "xor"},
      {tMod, "mod"},
      {tNot, "not"},
      {tIn, "in"},
      {tTo, "to"},
      {tThen, "then"}}},
    {"isvalidportpin getlat StrToInt",
     {{tIsValidPortPin, "isvalidportpin"}, {tGetLat, "getlat"}, {tStrToInt, "StrToInt"}}},
    // Words longer than any keyword, and a keyword's own prefix, are identifiers.
    {"isvalidportpins isvalidportpi isvalidport",
     {{tIdentifier, "isvalidportpins"}, {tIdentifier, "isvalidportpi"}, {tIsValidPort, "isvalidport"}}},
    {"end$ x# _a1", {{tIdentifier, "end$"}, {tIdentifier, "x#"}, {tIdentifier, "_a1"}}},
    {"18F25K22", {{tNumber, "18"}, {tIdentifier, "F25K22"}}},
    {"1.5E+3 2e 7E5x", {{tNumber, "1.5E+3"}, {tNumber, "2e"}, {tNumber, "7E5"}, {tIdentifier, "x"}}},
    {".5", {{tDot, "."}, {tNumber, "5"}}},
    {"$1f &HFF %101 &b11 &o17",
     {{tHex, "$1f"}, {tHex, "&HFF"}, {tBin, "%101"}, {tBin, "&b11"}, {tOct, "&o17"}}},
    {"$ %", {{tNoSym, "$"}, {tNoSym, "%"}}},
    {"&Hz", {{tNoSym, "&H"}, {tIdentifier, "z"}}},
    {"&B102", {{tBin, "&B10"}, {tNumber, "2"}}},
    {"a & b", {{tIdentifier, "a"}, {tAmpersand, "&"}, {tIdentifier, "b"}}},
    {"\"a 'b\" x", {{tString, "\"a 'b\""}, {tIdentifier, "x"}}},
    {"\"open\nx", {{tNoSym, "\"open"}, {tIdentifier, "x"}}},
    {"<= <> << < >= >> > =",
     {{tLessEqual, "<="},
      {tNotEqual, "<>"},
      {tShl, "<<"},
      {tLess, "<"},
      {tGreaterEqual, ">="},
      {tShr, ">>"},
      {tGreater, ">"},
      {tAssign, "="}}},
    {"( ) * + , - . / \\ ^",
     {{tLParen, "("},
      {tRParen, ")"},
      {tStar, "*"},
      {tPlus, "+"},
      {tComma, ","},
      {tMinus, "-"},
      {tDot, "."},
      {tSlash, "/"},
      {tIntDivide, "\\"},
      {tCaret, "^"}}},
    {"a ' note\nb", {{tIdentifier, "a"}, {tIdentifier, "b"}}},
    {"a /* x /* y */ still */ b", {{tIdentifier, "a"}, {tIdentifier, "b"}}},
    {"a /* never closed", {{tIdentifier, "a"}}},
    {"@ : \x80", {{tNoSym, "@"}, {tNoSym, ":"}, {tNoSym, "\x80"}}},
    {"a\x00"
     "b",
     {{tIdentifier, "a"}}},
};

INSTANTIATE_TEST_SUITE_P(Table, DirectiveScanner, ::testing::ValuesIn(kTokenCases), CVTEST_NAME_BY(text));

TEST(DirectiveErrorTexts, TerminalsProductionsAndFallback) {
  cv::TPreControl store(cv::Project());
  cv::TCorvanePreprocessor g(store);
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "EOF expected"},
      {1, "TokenIdentifier expected"},
      {5, "TokenOct expected"},
      {7, "EOL expected"},
      {8, "\"END\" expected"},
      {11, "\"=\" expected"},
      {24, "\"#ENDIF\" expected"},
      {61, "\"\\\" expected"},
      {64, "\"^\" expected"},
      {65, "not expected"},
      {66, "invalid number_or_device"},
      {67, "invalid cfactor_exp"},
      {68, "invalid cfactor_exp"},
      {76, "invalid pre_function"},
      {79, "invalid device_or_clock_item"},
      {81, "invalid pre_item"},
      {82, "Error: 82"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(g.ErrorText(number, ""), text) << number;
}

// ---------------------------------------------------------------------------------------------
// Running the grammar over directive text

struct TSyntax {
  int number;
  TPosition position;
  bool operator==(const TSyntax&) const = default;
};

void PrintTo(const TSyntax& s, std::ostream* os) {
  *os << s.number << " at (" << s.position.line << ", " << s.position.column << ")";
}

class DirectiveRun {
 public:
  static constexpr const char* kFile = "/src/main.bas";

  explicit DirectiveRun(const std::vector<std::string>& source,
                        const std::function<void(cv::TPreControl&)>& setup = {})
      : pre(&diagnostics), store(project, pre) {
    if (setup) setup(store);
    lines = source;
    store.PushFileScope(kFile, &lines);
    cv::TCorvanePreprocessor g(store);
    g.GenListWhen = cv::TGenListType::glNever;
    // The directive text as the driver prepares it: plain lines (here those of the form
    // "line ...") are blank.
    std::vector<std::string> text = source;
    for (auto& line : text)
      if (line.rfind("line", 0) == 0) line.clear();
    text.push_back("end");
    g.SetSourceLines(text);
    g.OnSyntaxError = [this](cv::TCocoRGrammar&, int n, TPosition p) { syntax.push_back({n, p}); };
    g.onImport = [this](const cv::TPreImportItem& item, TPosition p) { imports.push_back({item, p}); };
    g.onDevice = [this](const std::string& d, TPosition p) { devices.emplace_back(d, p); };
    g.onDeviceResolved = [this] {
      ++resolved;
      resolvedAfterDevices = devices.size();
    };
    g.Execute();
    successful = g.Successful();
  }

  // A symbol's value as text: "ord 7", "bool true", "real 40.5", "str abc", "empty", or "-".
  std::string Value(const std::string& name) const {
    const cv::TPreSym* sym = store.FindSymbol(name);
    if (!sym) return "-";
    switch (sym->kind) {
      case cv::kPreKindBoolean:
        return sym->ordinalValue ? "bool true" : "bool false";
      case cv::kPreKindOrdinal:
        return "ord " + std::to_string(sym->ordinalValue);
      case cv::kPreKindReal:
        return "real " + plat::FloatToStr(sym->realValue);
      case cv::kPreKindString:
        return "str " + sym->stringValue;
      default:
        return "empty";
    }
  }
  std::vector<std::string> Diagnostics() const { return diagnostics.LineTexts(); }
  std::string Error(const std::string& text, TPosition p) const {
    return cv::TASTError::FormatLine(cv::TASTError::THead::Error, kFile, p, text);
  }

  cv::TASTError diagnostics;
  cv::TPreError pre;
  cv::TProject project;
  cv::TPreControl store;
  std::vector<std::string> lines;
  std::vector<TSyntax> syntax;
  std::vector<std::pair<cv::TPreImportItem, TPosition>> imports;
  std::vector<std::pair<std::string, TPosition>> devices;
  int resolved = 0;
  size_t resolvedAfterDevices = 0;
  bool successful = false;
};

// ---------------------------------------------------------------------------------------------
// Expressions

struct TExpressionCase {
  std::string expression;
  std::string value;
};

void PrintTo(const TExpressionCase& c, std::ostream* os) {
  *os << c.expression;
}

class DirectiveExpressions : public ::testing::TestWithParam<TExpressionCase> {};

TEST_P(DirectiveExpressions, ConstTakesTheValue) {
  DirectiveRun run({"#const x = " + GetParam().expression});
  EXPECT_TRUE(run.syntax.empty()) << GetParam().expression;
  EXPECT_TRUE(run.Diagnostics().empty()) << run.Diagnostics().front();
  EXPECT_EQ(run.Value("x"), GetParam().value) << GetParam().expression;
}

const TExpressionCase kExpressionCases[] = {
    {"1 + 2 * 3", "ord 7"},
    {"(1 + 2) * 3", "ord 9"},
    {"10 - 2 - 3", "ord 5"},  // left-associative
    {"-2^2", "ord -4"},       // "^" binds tighter than the sign and multiplies
    {"2^3", "ord 6"},
    {"7 \\ 2", "ord 3"},
    {"7 / 2", "ord 3"},
    {"7 mod 4", "ord 3"},
    {"1 + 7 mod 4", "ord 4"},  // MOD before two-operand "+"
    {"2 * 3 mod 4", "ord 2"},  // "*" before MOD
    {"1 << 4", "ord 16"},
    {"256 >> 4", "ord 16"},
    {"1 + 1 << 2", "ord 8"},  // "+" before the shifts
    {"\"ab\" & \"cd\"", "str abcd"},
    {"\"ab\" + \"cd\"", "str abcd"},
    {"$FF", "ord 255"},
    {"&hff", "ord 255"},
    {"%101", "ord 5"},
    {"&B11", "ord 3"},
    {"40.5", "real 40.5"},
    {"18F25K22", "str 18f25k22"},
    {"1 < 2", "bool true"},
    {"2 <= 1", "bool false"},
    {"1 <> 2", "bool true"},
    {"not 1 = 2", "bool true"},                  // NOT (1 = 2)
    {"1 = 1 or 1 = 2 xor 1 = 1", "bool false"},  // (a OR b) XOR c
    {"1 = 2 and 1 = 1 or 1 = 1", "bool true"},   // AND before OR
    {"1 = 1 andalso 2 = 2", "bool true"},
    {"1 = 2 orelse 2 = 2", "bool true"},
    {"4 in (1, 3 to 5)", "bool true"},
    {"7 in (1, 3 to 5)", "bool false"},
    {"1 in (1, 3 to 5)", "bool true"},
    {"true", "bool true"},
    {"undeclared", "str undeclared"},  // a name without a symbol stands for itself
};

INSTANTIATE_TEST_SUITE_P(Table, DirectiveExpressions, ::testing::ValuesIn(kExpressionCases),
                         CVTEST_NAME_BY(expression));

// ---------------------------------------------------------------------------------------------
// Directives

TEST(Directives, DeviceAndClockAtTheHeadOfTheFile) {
  DirectiveRun run({"device = 18F25K22", "clock = 64", "#const x = 1"});
  EXPECT_TRUE(run.syntax.empty());
  EXPECT_EQ(run.store.DeviceName(), "18f25k22");
  EXPECT_EQ(run.Value("_device"), "str 18f25k22");
  EXPECT_EQ(run.Value("_clock"), "ord 64");
  ASSERT_EQ(run.devices.size(), 1u);
  EXPECT_EQ(run.devices[0].first, "18f25k22");
  EXPECT_EQ(run.devices[0].second, (TPosition{1, 12}));  // after the value's last token
  // The clauses keep their lines for the parsers; the #CONST line is blanked.
  EXPECT_EQ(run.lines, (std::vector<std::string>{"device = 18F25K22", "clock = 64", ""}));
  EXPECT_EQ(run.resolved, 1);
  EXPECT_EQ(run.resolvedAfterDevices, 1u);
}

TEST(Directives, RealClockAndFixedDevice) {
  DirectiveRun run({"clock = 40.5"});
  EXPECT_EQ(run.Value("_clock"), "real 40.5");
}

TEST(Directives, DeviceResolvedHookRunsOnceWithoutClauses) {
  DirectiveRun run({"#const a = 1", "#const b = 2"});
  EXPECT_EQ(run.resolved, 1);
  DirectiveRun none({});
  EXPECT_EQ(none.resolved, 1);
  EXPECT_TRUE(none.successful);
}

TEST(Directives, SysOptionOnlyAtTheHead) {
  DirectiveRun head({"#sysoption _fast = 1", "device = 18F25K22"});
  EXPECT_TRUE(head.syntax.empty());
  EXPECT_EQ(head.Value("_fast"), "ord 1");
  EXPECT_TRUE(head.store.FindSymbol("_fast")->isOption);

  DirectiveRun late({"device = 18F25K22", "#sysoption _fast = 1"});
  EXPECT_EQ(late.syntax, (std::vector<TSyntax>{{8, {2, 1}}}));
  EXPECT_EQ(late.Value("_fast"), "-");
}

TEST(Directives, OptionWithPortPinDefinesTheBitSymbol) {
  DirectiveRun run({"#option LED = PORTB.5", "#define Plain", "#external Outside = 3"});
  EXPECT_TRUE(run.syntax.empty());
  EXPECT_EQ(run.Value("LED"), "str PORTB");
  EXPECT_EQ(run.Value("LED@"), "ord 5");
  EXPECT_TRUE(run.store.FindSymbol("LED")->isOption);
  EXPECT_TRUE(run.store.FindSymbol("Plain")->defined);
  EXPECT_FALSE(run.store.FindSymbol("Plain")->isOption);
  EXPECT_TRUE(run.store.FindSymbol("Outside")->external);
  EXPECT_EQ(run.lines, (std::vector<std::string>{"", "", ""}));
}

TEST(Directives, ExternalPortPinMarksBothSymbols) {
  DirectiveRun run({"#external Button = PORTC.2"});
  EXPECT_TRUE(run.store.FindSymbol("Button")->external);
  EXPECT_TRUE(run.store.FindSymbol("Button@")->external);
  EXPECT_EQ(run.store.ExternalSymbols().size(), 2u);
}

TEST(Directives, VariableUndefineAndToken) {
  std::vector<std::pair<std::string, int32_t>> tokens;
  DirectiveRun run(
      {"#variable _maxram = 1536", "#define Gone", "#undefine Gone", "#token Word = 7", "#token Bare"},
      [&](cv::TPreControl& store) {
        store.onRecordToken = [&](const std::string& name, int32_t value, TPosition) {
          tokens.emplace_back(name, value);
        };
      });
  EXPECT_TRUE(run.syntax.empty());
  EXPECT_EQ(run.Value("_maxram"), "ord 1536");
  EXPECT_TRUE(run.store.FindSymbol("_maxram")->IsSystem());
  EXPECT_FALSE(run.store.FindSymbol("Gone")->defined);
  EXPECT_EQ(tokens, (std::vector<std::pair<std::string, int32_t>>{{"Word", 7}, {"Bare", 2}}));
  EXPECT_TRUE(run.Diagnostics().empty());
}

TEST(Directives, ConditionalBranchesBlankTheInactiveLines) {
  DirectiveRun run({
      "#const level = 2",  // 1
      "#if level = 1 then",
      "line 3",
      "#elseif level = 2",  // 4
      "line 5",
      "#else",  // 6
      "line 7",
      "#endif",  // 8
      "#ifdef Missing",
      "line 10",
      "#else",
      "line 12",
      "#endif",  // 13
      "#ifndef Missing",
      "line 15",
      "#endif",
  });
  EXPECT_TRUE(run.syntax.empty());
  EXPECT_TRUE(run.Diagnostics().empty());
  const std::vector<std::string> want = {"", "", "", "",        "line 5", "", "",        "",
                                         "", "", "", "line 12", "",       "", "line 15", ""};
  EXPECT_EQ(run.lines, want);
  EXPECT_EQ(run.store.ScopeDepth(), 1u);  // only the file's scope is left
}

TEST(Directives, InactiveRegionStillParsesButHasNoEffect) {
  DirectiveRun run(
      {"#if false", "#const hidden = 1 / 0", "#if nonsense = 3", "#endif", "#error \"not shown\"", "#endif"});
  EXPECT_TRUE(run.syntax.empty());
  EXPECT_TRUE(run.Diagnostics().empty());
  EXPECT_EQ(run.Value("hidden"), "-");
}

TEST(Directives, ElseIfConditionIsReadWhileTheChainIsInactive) {
  DirectiveRun run({"#const a = 5", "#if a = 1", "#elseif a = 5", "#const taken = 1", "#endif"});
  EXPECT_EQ(run.Value("taken"), "ord 1");
}

TEST(Directives, DefinedWithoutThenInAnyCase) {
  DirectiveRun run({"#define x = 3", "#IF Defined(x) AndAlso x > 2", "#const yes = 1", "#EndIf"});
  EXPECT_TRUE(run.syntax.empty());
  EXPECT_EQ(run.Value("yes"), "ord 1");
}

TEST(Directives, ErrorAndWarningMessages) {
  DirectiveRun run({"#error \"stop here\"", "#warning \"careful\"", "#error 5"});
  const std::vector<std::string> want = {
      run.Error("stop here", {1, 8}),
      cv::TASTError::FormatLine(cv::TASTError::THead::Warning, DirectiveRun::kFile, {2, 10}, "careful"),
      run.Error("String expression expected", {3, 8}),
  };
  EXPECT_EQ(run.Diagnostics(), want);
}

TEST(Directives, ErrorNamingAnOptionGoesToItsDeclaration) {
  DirectiveRun run({"#option Speed = 3", "", "#error \"too fast\", Speed"});
  EXPECT_EQ(run.Diagnostics(), (std::vector<std::string>{run.Error("too fast", {1, 17})}));
}

TEST(Directives, InWithPortsPinsAndAnEmptyList) {
  DirectiveRun run({"#variable _ports = 3", "#const p = portb in (ports)", "#const q = portz in (ports)",
                    "#const pin = 5 in (portpins)", "#const nopin = 9 in (portpins)", "#const v = 3",
                    "#const r = 9 in ()", "#const r2 = 9 = ()", "#const s = v in ()", "#const s2 = v = ()"});
  EXPECT_TRUE(run.syntax.empty());
  EXPECT_EQ(run.Value("p"), "bool true");
  EXPECT_EQ(run.Value("q"), "bool false");
  EXPECT_EQ(run.Value("pin"), "bool true");
  EXPECT_EQ(run.Value("nopin"), "bool false");
  // "x in ()" compares x with the empty value, as "x = ()" does.
  EXPECT_EQ(run.Value("r"), run.Value("r2"));
  EXPECT_EQ(run.Value("s"), run.Value("s2"));
  EXPECT_NE(run.Value("r"), run.Value("s"));
}

TEST(Directives, ValueErrorsComeFromTheStoreAtTheOperatorsPosition) {
  DirectiveRun run({"#const x = 1 / 0", "#if 3 then", "#endif"});
  EXPECT_TRUE(run.syntax.empty());
  // The division gives nothing, so the constant gets no value either (at its name).
  const std::vector<std::string> want = {
      run.Error(cv::SemanticErrorText(cv::pre_err::kConstExpected, ""), {1, 8}),
      run.Error(cv::SemanticErrorText(cv::pre_err::kDivideByZero, ""), {1, 16}),
      run.Error(cv::SemanticErrorText(cv::pre_err::kBooleanExpected, ""), {2, 5}),
  };
  EXPECT_EQ(run.Diagnostics(), want);
}

// ---------------------------------------------------------------------------------------------
// Limits: a hostile or generated file ends with one numbered error, in bounded time and memory

// How often a diagnostic line occurs.
size_t Occurrences(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

TEST(DirectiveLimits, DeeplyNestedParenthesesStopAtTheLimit) {
  for (int depth : {200, 7000}) {
    std::string exp =
        std::string(static_cast<size_t>(depth), '(') + "1" + std::string(static_cast<size_t>(depth), ')');
    DirectiveRun run({"#const x = " + exp, "#const y = 2"});
    std::vector<std::string> d = run.Diagnostics();
    if (depth <= cv::TCocoRGrammar::kMaxNesting) {
      EXPECT_TRUE(d.empty()) << depth;
      EXPECT_EQ(run.Value("x"), "ord 1");
      EXPECT_EQ(run.Value("y"), "ord 2");
      continue;
    }
    // Reported once, where the limit is passed; the constant gets no value (reported at its name,
    // as for any value that gives nothing), and nothing after it is read.
    EXPECT_EQ(Occurrences(d, run.Error(cv::SemanticErrorText(cv::kNestingTooDeep, ""), {1, 266})), 1u);
    EXPECT_EQ(d, (std::vector<std::string>{
                     run.Error(cv::SemanticErrorText(cv::pre_err::kConstExpected, ""), {1, 8}),
                     run.Error(cv::SemanticErrorText(cv::kNestingTooDeep, ""), {1, 266})}));
    EXPECT_EQ(run.Value("x"), "-");
    EXPECT_EQ(run.Value("y"), "-");
    EXPECT_TRUE(run.syntax.empty());
    EXPECT_FALSE(run.successful);
  }
}

TEST(DirectiveLimits, DeeplyNestedBlocksStopAtTheLimit) {
  std::vector<std::string> source;
  const int depth = 150000;
  for (int i = 0; i < depth; ++i) source.push_back("#if true");
  for (int i = 0; i < depth; ++i) source.push_back("#endif");
  DirectiveRun run(source);
  std::vector<std::string> d = run.Diagnostics();
  EXPECT_EQ(Occurrences(d, run.Error(cv::SemanticErrorText(cv::kNestingTooDeep, ""), {256, 1})), 1u);
  EXPECT_LE(d.size(), 2u);  // and the condition of that #IF, which is not read
  EXPECT_TRUE(run.syntax.empty());
  EXPECT_FALSE(run.successful);
}

TEST(DirectiveLimits, StringConstantsCannotGrowWithoutBound) {
  std::vector<std::string> source = {"#const s0 = \"abcdefghabcdefgh\""};
  for (int i = 0; i < 40; ++i)
    source.push_back("#const s" + std::to_string(i + 1) + " = s" + std::to_string(i) + " + s" +
                     std::to_string(i));
  DirectiveRun run(source);
  // 16 characters doubled 12 times is 65536, the most a string may hold; the next doubling fails.
  EXPECT_EQ(run.Value("s12").size(), std::string("str ").size() + 65536);
  EXPECT_EQ(run.Value("s13"), "-");
  std::vector<std::string> d = run.Diagnostics();
  EXPECT_EQ(Occurrences(d, run.Error(cv::SemanticErrorText(cv::kStringTooLong, ""), {14, 14})), 1u);
  for (const std::string& line : d) {  // every value stays bounded: nothing but these two kinds
    EXPECT_TRUE(line.find(cv::SemanticErrorText(cv::kStringTooLong, "")) != std::string::npos ||
                line.find(cv::SemanticErrorText(cv::pre_err::kConstExpected, "")) != std::string::npos)
        << line;
  }
}

// ---------------------------------------------------------------------------------------------
// IMPORTS items

TEST(DirectiveImports, ItemsReachTheHookAsStringConstants) {
  DirectiveRun run({"#const Lib = \"lib/spi.bas\"", "#const Count = 4",
                    "imports Utils, \"io.bas\", 18F25K22, Lib, Count"});
  EXPECT_TRUE(run.syntax.empty());
  ASSERT_EQ(run.imports.size(), 5u);
  EXPECT_TRUE(run.imports[0].first.isStringConstant);
  EXPECT_EQ(run.imports[0].first.text, "Utils");
  EXPECT_EQ(run.imports[0].second, (TPosition{3, 9}));
  EXPECT_EQ(run.imports[1].first.text, "\"io.bas\"");
  EXPECT_EQ(run.imports[2].first.text, "18F25K22");
  EXPECT_EQ(run.imports[3].first.text, "lib/spi.bas");  // the constant's string
  EXPECT_FALSE(run.imports[4].first.isStringConstant);  // an ordinal constant is not followed
  EXPECT_EQ(run.lines[2], "imports Utils, \"io.bas\", 18F25K22, Lib, Count");
}

TEST(DirectiveImports, AListOverSeveralLines) {
  DirectiveRun run({"imports a,", "  b,", "", "  \"c\""});
  EXPECT_TRUE(run.syntax.empty());
  ASSERT_EQ(run.imports.size(), 3u);
  EXPECT_EQ(run.imports[1].second.line, 2);
}

class TreeStandIn : public cv::TPreImportTree {
 public:
  std::optional<cv::TPreImportItem> ConstantByName(const std::string& name, TPosition) override {
    asked.push_back(name);
    if (name == "Known") return cv::TPreImportItem{true, "\"known.bas\""};
    return std::nullopt;
  }
  cv::TPreImportItem NewConstString(const std::string& text) override { return {true, "new:" + text}; }
  std::vector<std::string> asked;
};

TEST(DirectiveImports, TheTreeAnswersWhenOneIsGiven) {
  cv::TASTError diagnostics;
  cv::TPreError pre(&diagnostics);
  cv::TProject project;
  cv::TPreControl store(project, pre);
  std::vector<std::string> lines = {"imports Known, Other"};
  store.PushFileScope("/m.bas", &lines);
  TreeStandIn tree;
  cv::TCorvanePreprocessor g(store, &tree);
  std::vector<std::string> texts;
  g.onImport = [&](const cv::TPreImportItem& item, TPosition) { texts.push_back(item.text); };
  g.SetSourceLines({"imports Known, Other", "end"});
  g.Execute();
  EXPECT_EQ(tree.asked, (std::vector<std::string>{"Known", "Other"}));
  EXPECT_EQ(texts, (std::vector<std::string>{"\"known.bas\"", "new:Other"}));
}

// ---------------------------------------------------------------------------------------------
// Syntax errors

struct TSyntaxCase {
  std::string name;
  std::vector<std::string> source;
  std::vector<TSyntax> errors;
};

void PrintTo(const TSyntaxCase& c, std::ostream* os) {
  *os << c.name;
}

class DirectiveSyntaxErrors : public ::testing::TestWithParam<TSyntaxCase> {};

TEST_P(DirectiveSyntaxErrors, NumberAndPosition) {
  DirectiveRun run(GetParam().source);
  EXPECT_EQ(run.syntax, GetParam().errors);
  EXPECT_FALSE(run.successful);
  EXPECT_EQ(run.store.ScopeDepth(), 1u) << "every #IF scope is closed again";
}

const TSyntaxCase kSyntaxCases[] = {
    {"EndIfWithoutIf", {"#endif"}, {{8, {1, 1}}}},
    {"UnterminatedIf", {"#if 1 = 1", "#const a = 1"}, {{24, {3, 1}}}},  // at the final "end"
    {"UnterminatedIfDef", {"#ifdef x"}, {{24, {2, 1}}}},
    {"ConstWithoutName", {"#const = 5"}, {{1, {1, 8}}}},
    {"ConstWithoutAssign", {"#const x 5"}, {{11, {1, 10}}}},
    {"OctalLiteral", {"#const x = &O17"}, {{66, {1, 12}}}},
    {"NoOperand", {"#const x = )"}, {{68, {1, 12}}}},
    {"BadParenthesis", {"#const x = (,)"}, {{67, {1, 13}}}},
    {"BadInList", {"#if 3 in (,) then", "#endif"}, {{77, {1, 11}}}},
    {"UnclosedString", {"#const s = \"abc"}, {{68, {1, 12}}}},
    {"DeviceAfterImports", {"imports x", "device = 18F25K22"}, {{8, {2, 1}}}},
    {"DeviceInsideIf", {"#if true", "device = 18F25K22", "#endif"}, {{24, {2, 1}}}},
    {"ErrorWithoutText", {"#error"}, {{68, {2, 1}}}},
    {"ImportsWithoutItem", {"imports ,"}, {{78, {1, 9}}}},
    {"FunctionWithoutParenthesis", {"#if defined x", "#endif"}, {{33, {1, 13}}}},
};

INSTANTIATE_TEST_SUITE_P(Table, DirectiveSyntaxErrors, ::testing::ValuesIn(kSyntaxCases),
                         CVTEST_NAME_BY(name));

TEST(DirectiveSyntaxErrors, AreReportedThroughTheStoreWithTheirOwnTable) {
  // The driver's handler forwards (number, position) to the reporter, whose table is keyed by
  // the grammar's numbers.
  cv::TASTError diagnostics;
  cv::TPreError pre(&diagnostics);
  cv::TProject project;
  cv::TPreControl store(project, pre);
  std::vector<std::string> lines = {"#endif"};
  store.PushFileScope("/m.bas", &lines);
  cv::TCorvanePreprocessor g(store);
  g.OnSyntaxError = [&](cv::TCocoRGrammar&, int n, TPosition p) { pre.SyntaxError(n, p); };
  g.SetSourceLines({"#endif", "end"});
  g.Execute();
  EXPECT_EQ(diagnostics.LineTexts(),
            (std::vector<std::string>{cv::TASTError::FormatLine(cv::TASTError::THead::Error, "/m.bas", {1, 1},
                                                                cv::TPreError::SyntaxText(8))}));
}

}  // namespace
