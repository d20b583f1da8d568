// The main parser after the declaration pass on one tree, as the compile sequence runs them: the
// unit it finds again and the hooks it fires, the declarations it finds by position, the
// precedence of its expressions (as tree shapes), the numbered syntax errors with their messages
// and the suppression of errors that follow one fault, and the declarations it builds itself.
#include "compiler/ast/CorvaneBasic.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compiler/ast/AstTestKit.h"
#include "compiler/ast/CorvanePass.h"
#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTDec.h"
#include "compiler/ast/cASTDecConstArray.h"
#include "compiler/ast/cASTDecData.h"
#include "compiler/ast/cASTDecOption.h"
#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTDecStruct.h"
#include "compiler/ast/cASTDecVar.h"
#include "compiler/ast/cASTExpAlias.h"
#include "compiler/ast/cASTExpBinOp.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExpID.h"
#include "compiler/ast/cASTExpIDSystem.h"
#include "compiler/ast/cASTExpUnary.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/ast/cASTStatAsm.h"
#include "compiler/ast/cASTStatAssign.h"
#include "compiler/ast/cASTStatCall.h"
#include "compiler/ast/cASTStatCond.h"
#include "compiler/ast/cASTStatFor.h"
#include "compiler/ast/cASTStatWith.h"
#include "compiler/driver/cASTError.h"
#include "compiler/frontend/CorvaneSyntaxTexts.h"
#include "platform/Text.h"
#include "support/ParamName.h"

namespace {

using cv::TPosition;
using Lines = std::vector<std::string>;

struct TError {
  int number;
  TPosition position;
};

struct TParse {
  bool passOk = false;
  bool ok = false;
  std::vector<TError> errors;
  Lines hooks;
  Lines missed;
};

std::string ErrorList(const std::vector<TError>& errors) {
  std::string text;
  for (const TError& e : errors)
    text += std::to_string(e.number) + "@" + std::to_string(e.position.line) + "," +
            std::to_string(e.position.column) + " ";
  return text;
}

// An expression tree as text: operators by their code, operands by name or value.
std::string Shape(const cv::TASTExp* e) {
  if (e == nullptr) return "<none>";
  if (const auto* b = dynamic_cast<const cv::TASTExpBinOp*>(e)) {
    static const char* const kNames[] = {"?",   "?",     "+",   "-",   "OR",  "XOR", "*",  "/",  "MOD",
                                         "AND", "<<",    ">>",  "=",   "<",   ">",   "<=", ">=", "<>",
                                         "IS",  "ISNOT", "neg", "pos", "NOT", "^",   "&"};
    const char* name = b->Operator < 25 ? kNames[b->Operator] : "?";
    return "(" + Shape(b->Left.get()) + " " + name + " " + Shape(b->Right.get()) + ")";
  }
  if (const auto* u = dynamic_cast<const cv::TASTExpUnaryOp*>(e)) {
    const char* name = u->Operator == 20 ? "-" : u->Operator == 21 ? "+" : u->Operator == 22 ? "NOT" : "?";
    return std::string("(") + name + " " + Shape(u->Operand.get()) + ")";
  }
  if (const auto* c = dynamic_cast<const cv::TASTExpConstOrdinal*>(e)) return std::to_string(c->Value);
  if (const auto* s = dynamic_cast<const cv::TASTExpConstString*>(e)) return "'" + s->Text + "'";
  if (const auto* a = dynamic_cast<const cv::TASTExpAlias*>(e)) return Shape(a->Aliased);
  return e->Name;
}

std::string Outline(cv::TASTNode* node);

std::string OutlineList(cv::TASTList& list, const char* open, const char* close) {
  std::string text = open;
  for (cv::TASTLink* item = list.First(); item != nullptr; item = item->Next())
    text += (text.size() > 1 ? " " : "") + Outline(item);
  return text + close;
}

// A statement as text: its kind, "!" for an inverted condition, its block in brackets, the arms
// of IF and SELECT in braces.
std::string Outline(cv::TASTNode* node) {
  if (auto* n = dynamic_cast<cv::TASTStatSelect*>(node)) return "select" + OutlineList(n->Arms(), "{", "}");
  if (auto* n = dynamic_cast<cv::TASTStatIfThen*>(node)) return "if" + OutlineList(n->Arms(), "{", "}");
  if (auto* n = dynamic_cast<cv::TASTStatElse*>(node)) return "else" + OutlineList(n->Statements(), "[", "]");
  if (auto* n = dynamic_cast<cv::TASTStatIf*>(node)) return "then" + OutlineList(n->Statements(), "[", "]");
  if (auto* n = dynamic_cast<cv::TASTStatWhile*>(node))
    return std::string("while") + (n->untilFlag ? "!" : "") + OutlineList(n->Statements(), "[", "]");
  if (auto* n = dynamic_cast<cv::TASTStatRepeat*>(node))
    return std::string("repeat") + (n->untilFlag ? "!" : "") + OutlineList(n->Statements(), "[", "]");
  if (auto* n = dynamic_cast<cv::TASTStatForNext*>(node))
    return "for" + OutlineList(n->Statements(), "[", "]");
  if (auto* n = dynamic_cast<cv::TASTStatWith*>(node)) return "with" + OutlineList(n->Statements(), "[", "]");
  if (auto* n = dynamic_cast<cv::TASTStatSave*>(node)) return "save" + OutlineList(n->Statements(), "[", "]");
  if (auto* n = dynamic_cast<cv::TASTStatAssign*>(node)) return "assign" + std::string(n->Value() ? "" : "?");
  if (dynamic_cast<cv::TASTStatCallEvent*>(node)) return "raise";
  if (auto* n = dynamic_cast<cv::TASTStatCallInterrupt*>(node)) return n->enable ? "enable" : "disable";
  if (dynamic_cast<cv::TASTStatCall*>(node)) return "call";
  if (dynamic_cast<cv::TASTStatLabelGoto*>(node)) return "goto";
  if (auto* n = dynamic_cast<cv::TASTStatLabel*>(node)) return "label:" + n->LabelName();
  if (dynamic_cast<cv::TASTStatAsm*>(node)) return "asm";
  if (dynamic_cast<cv::TASTDecVarBlock*>(node)) return "dim";
  if (dynamic_cast<cv::TASTDecConstArray*>(node)) return "array";
  if (dynamic_cast<cv::TASTDecConst*>(node)) return "const";
  return "?";
}

class MainParser : public ::testing::Test {
 protected:
  asttest::DiagnosticsGuard guard;
  cv::TAST tree;

  void SetUp() override {
    cv::RegisterSyntaxTerminals();
    tree.Clear();
    cv::ASTError().Clear();
  }

  template <class Grammar>
  void Prepare(Grammar& g, TParse& result, const std::string& path) {
    g.tree = &tree;
    g.filePath = path;
    g.OnSyntaxError = [&result](cv::TCocoRGrammar&, int number, TPosition pos) {
      result.errors.push_back({number, pos});
    };
    g.hooks.OnDevice = [&result](const std::string& device, TPosition) {
      result.hooks.push_back("device:" + device);
    };
    g.hooks.OnClock = [&result](const std::string& clock, TPosition) {
      result.hooks.push_back("clock:" + clock);
    };
    g.hooks.OnNoDevice = [&result] { result.hooks.push_back("nodevice"); };
    g.hooks.OnImport = [&result](std::unique_ptr<cv::TASTNode> e, TPosition) {
      const auto* text = cv::AsStringConstant(dynamic_cast<const cv::TASTExp*>(e.get()));
      result.hooks.push_back("import:" + (text ? text->Text : std::string("none")));
    };
    g.hooks.OnModuleStart = [&result](cv::TCocoRGrammar&) { result.hooks.push_back("start"); };
  }

  // Both parses of the text as the compile sequence runs them; the main parser only after a
  // clean declaration pass. The result holds the main parser's errors and hooks.
  TParse Parse(const std::string& text, const std::string& path = "/project/main.bas") {
    Lines lines = plat::SplitLines(text);
    lines.emplace_back("end");
    TParse declaration;
    {
      cv::TCorvanePass pass;
      Prepare(pass, declaration, path);
      pass.SetSourceLines(lines);
      tree.DeclarationPass = 1;
      pass.Execute();
      tree.DeclarationPass = 0;
      declaration.passOk = pass.Successful();
    }
    EXPECT_TRUE(declaration.passOk) << "declaration pass: " << ErrorList(declaration.errors);
    TParse result;
    result.passOk = declaration.passOk;
    if (!declaration.passOk) return result;
    tree.ResolveDeclarations();
    tree.ResetModuleFiles();
    cv::TCorvaneBasic basic;
    Prepare(basic, result, path);
    basic.SetSourceLines(lines);
    basic.Execute();
    result.ok = basic.Successful();
    result.missed = basic.MissedDeclarations();
    return result;
  }

  // One expression read by the main parser in the main unit's scope (after a parse of the
  // declarations it may name).
  std::unique_ptr<cv::TASTExp> Expression(const std::string& text, std::vector<TError>* errors = nullptr,
                                          bool constant = false) {
    cv::TCorvaneBasic basic;
    TParse sink;
    Prepare(basic, sink, "/project/main.bas");
    if (tree.MainUnit() != nullptr) tree.PushScope(tree.MainUnit());
    std::unique_ptr<cv::TASTExp> e = basic.ParseExpressionText(text + "\n", constant);
    if (tree.MainUnit() != nullptr) tree.PopScope();
    if (errors != nullptr) *errors = sink.errors;
    return e;
  }

  // The main parser over the tree the declaration pass made of the text, whatever that pass
  // reported: the main parser's syntax errors.
  std::vector<TError> MainOnly(const std::string& text) {
    Lines lines = plat::SplitLines(text);
    lines.emplace_back("end");
    {
      cv::TCorvanePass pass;
      TParse ignored;
      Prepare(pass, ignored, "/project/main.bas");
      pass.SetSourceLines(lines);
      pass.Execute();
    }
    tree.ResetModuleFiles();
    cv::TCorvaneBasic basic;
    TParse p;
    Prepare(basic, p, "/project/main.bas");
    basic.SetSourceLines(lines);
    basic.Execute();
    // A syntax error makes the parse unsuccessful (so does the nesting limit, reported apart).
    if (!p.errors.empty()) {
      EXPECT_FALSE(basic.Successful());
    }
    return p.errors;
  }

  cv::TASTModule* Main() const { return dynamic_cast<cv::TASTModule*>(tree.MainUnit()); }
};

// ---- file level ---------------------------------------------------------------------------------

TEST_F(MainParser, FindsTheUnitOfTheDeclarationPassAndFiresTheHooksInOrder) {
  const TParse p = Parse("DEVICE = 18F25K22\nCLOCK = 64\nDim Counter As Byte\nSub Main()\nEnd Sub\n");
  EXPECT_TRUE(p.ok) << ErrorList(p.errors);
  EXPECT_EQ(p.hooks, (Lines{"device:18F25K22", "clock:64", "start"}));
  EXPECT_TRUE(p.missed.empty()) << plat::JoinCrLf(p.missed);
  // The pass number says constant expressions now report undeclared names; no new unit was made.
  EXPECT_EQ(tree.PassNumber, 2);
  ASSERT_NE(Main(), nullptr);
  EXPECT_EQ(tree.FindModuleFile("/project/main.bas"), Main());
  EXPECT_EQ(tree.ScopeDepth(), 1u);
}

TEST_F(MainParser, AModuleIsFoundAgainNotMadeAgain) {
  cv::TASTProgram program(&tree, {1, 1}, "/project/main.bas", "main_program");
  tree.PushScope(&program);
  const TParse p = Parse("MODULE Utils\nPublic Const Limit = 10\nEND MODULE\n", "/project/utils.bas");
  tree.PopScope();
  EXPECT_TRUE(p.ok) << ErrorList(p.errors);
  EXPECT_EQ(p.hooks, (Lines{"nodevice", "start"}));
  auto* utils = dynamic_cast<cv::TASTModule*>(program.Imports().First());
  ASSERT_NE(utils, nullptr);
  EXPECT_EQ(utils->Next(), nullptr) << "the main parser filed a second unit";
  EXPECT_EQ(tree.FindModuleFile("/project/utils.bas"), utils);
}

// The unit's parsed flag is the main parser's own: set when it read the closing words, cleared
// when it stopped short of them, whatever the declaration pass left.
TEST_F(MainParser, TheParsedFlagSaysWhetherTheMainParseReachedTheClosingWords) {
  struct TCase {
    const char* name;
    Lines declarationText;
    Lines mainText;
    bool firstPassFlag;
    bool complete;
  };
  const Lines module = {"MODULE Utils", "Public Const Limit = 10", "END MODULE", "end"};
  const Lines program = {"Sub Main()", "End Sub", "end"};
  const TCase cases[] = {
      {"program read to its end", program, program, false, true},
      {"module read to END MODULE", module, module, false, true},
      {"program without its END", program, {"Sub Main()", "End Sub"}, true, false},
      {"module without END MODULE", module, {"MODULE Utils", "Public Const Limit = 10", "end"}, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    tree.Clear();
    cv::ASTError().Clear();
    {
      cv::TCorvanePass pass;
      TParse ignored;
      Prepare(pass, ignored, "/project/main.bas");
      pass.SetSourceLines(c.declarationText);
      pass.Execute();
      ASSERT_TRUE(pass.Successful()) << ErrorList(ignored.errors);
    }
    auto* unit = dynamic_cast<cv::TASTModule*>(tree.FindModule("/project/main.bas"));
    ASSERT_NE(unit, nullptr);
    unit->SetComplete(c.firstPassFlag);
    tree.ResetModuleFiles();
    cv::TCorvaneBasic basic;
    TParse p;
    Prepare(basic, p, "/project/main.bas");
    basic.SetSourceLines(c.mainText);
    basic.Execute();
    EXPECT_EQ(unit->Complete(), c.complete);
    EXPECT_EQ(basic.Successful(), c.complete) << ErrorList(p.errors);
    EXPECT_EQ(tree.ScopeDepth(), 1u);
  }
}

TEST_F(MainParser, ImportsOnOneLineReachTheHookInOrder) {
  const TParse p = Parse("Imports First : Imports \"second.bas\"\n");
  EXPECT_TRUE(p.ok) << ErrorList(p.errors);
  EXPECT_EQ(p.hooks, (Lines{"nodevice", "start", "import:First", "import:second.bas"}));
}

// Every declaration with a scope is found again at its own token position, however its heading
// is spread over lines, and its nodes are not made twice.
TEST_F(MainParser, EveryRegisteredDeclarationIsFoundAgain) {
  const TParse p = Parse(
      "Dim a, b As Byte, c As UShort\n"
      "Public Dim Flags As Byte Volatile\n"
      "Private Counter As UShort\n"
      "System Port PORTX As Byte Absolute 3968\n"
      "Structure TPoint\n  x As Byte\n  Public Dim y As Byte\nEnd Structure\n"
      "Enum Colour As Byte\n  Red = 1\n  Green\nEnd Enum\n"
      "Sub Draw(\n    ByVal x As Byte,\n    Optional y As Byte = 2)\nEnd Sub\n"
      "Inline Function Twice(n As Byte) As Byte\nEnd Function\n"
      "Overloads Sub Put(s As String)\nEnd Sub\n"
      "Overloads Sub Put(s As Byte)\nEnd Sub\n"
      "Event Changed(v As Byte)\n"
      "External Function Ext(v As Byte) As Byte \"ext_name\"\n"
      "Compound Sub Both(Draw, Put)\n"
      "Interrupt Isr()\nEnd Interrupt\n"
      "Sub Later()\nEnd Sub\n");
  EXPECT_TRUE(p.ok) << ErrorList(p.errors);
  EXPECT_TRUE(p.missed.empty()) << plat::JoinCrLf(p.missed);
  EXPECT_EQ(tree.ScopeDepth(), 1u);
  // The declarations of the first parse stay the only ones.
  ASSERT_NE(Main(), nullptr);
  EXPECT_NE(Main()->FindScopeSymbol("Draw"), nullptr);
  EXPECT_EQ(cv::ASTError().LineTexts(), Lines{});
}

TEST_F(MainParser, ABodyWithoutRegistrationIsReportedAtItsName) {
  // The declaration pass registered nothing for this file: every body's registration is missing.
  cv::TASTProgram program(&tree, {1, 1}, "/project/other.bas", "main_program");
  tree.AddModule(&program);
  tree.ResetModuleFiles();
  cv::TCorvaneBasic basic;
  TParse sink;
  Prepare(basic, sink, "/project/other.bas");
  basic.SetSourceLines(
      {"Sub Lost()", "End Sub", "Structure TLost", "  x As Byte", "End Structure", "Const After = 1", "end"});
  basic.Execute();
  EXPECT_TRUE(basic.Successful()) << ErrorList(sink.errors);
  EXPECT_EQ(basic.MissedDeclarations(), (Lines{"Lost@1,5", "TLost@3,11"}));
  const Lines diagnostics = cv::ASTError().LineTexts();
  ASSERT_EQ(diagnostics.size(), 1u) << plat::JoinCrLf(diagnostics);
  EXPECT_NE(diagnostics[0].find("declaration Lost was not registered"), std::string::npos) << diagnostics[0];
  EXPECT_EQ(tree.ScopeDepth(), 1u);
}

// ---- expressions ----------------------------------------------------------------------------------

struct TShapeCase {
  const char* name;
  const char* text;
  const char* shape;
};

class MainParserShapes : public MainParser, public ::testing::WithParamInterface<TShapeCase> {};

TEST_P(MainParserShapes, BuildTheTreeOfThePrecedenceTable) {
  std::vector<TError> errors;
  std::unique_ptr<cv::TASTExp> e = Expression(GetParam().text, &errors);
  EXPECT_TRUE(errors.empty()) << ErrorList(errors);
  EXPECT_EQ(Shape(e.get()), GetParam().shape);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MainParserShapes,
    ::testing::Values(TShapeCase{"PowerBindsTightest", "a + b * c ^ d", "(a + (b * (c ^ d)))"},
                      TShapeCase{"PowerFromTheLeft", "a ^ b ^ c", "((a ^ b) ^ c)"},
                      TShapeCase{"SignAppliesToThePowerChain", "-a ^ b", "(- (a ^ b))"},
                      TShapeCase{"SignedFactorAfterAnOperator", "a * -b", "(a * (- b))"},
                      TShapeCase{"IntegerDivisionLooserThanProduct", "a * b \\ c * d", "((a * b) / (c * d))"},
                      TShapeCase{"ModLooserThanIntegerDivision", "a \\ b MOD c", "((a / b) MOD c)"},
                      TShapeCase{"ConcatenationLooserThanSum", "a & b + c", "(a & (b + c))"},
                      TShapeCase{"ShiftLooserThanSum", "x << a + b", "(x << (a + b))"},
                      TShapeCase{"ComparisonsUnderAnd", "a < b AND c < d", "((a < b) AND (c < d))"},
                      TShapeCase{"NotTakesTheComparison", "NOT a = b", "(NOT (a = b))"},
                      TShapeCase{"NotBindsTighterThanAnd", "NOT a AND b", "((NOT a) AND b)"},
                      TShapeCase{"XorLooserThanOr", "a OR b XOR c", "((a OR b) XOR c)"},
                      TShapeCase{"AndAlsoOrElseAreAndOr", "a ANDALSO b ORELSE c", "((a AND b) OR c)"},
                      TShapeCase{"IsAndIsNotCompare", "a IS b ISNOT c", "((a IS b) ISNOT c)"},
                      TShapeCase{"ParenthesesGroup", "(a + b) * c", "((a + b) * c)"},
                      TShapeCase{"LineBreakAfterAnOperator", "a +\n b", "(a + b)"}),
    CVTEST_NAME_BY(name));

struct TRefusedCase {
  const char* name;
  const char* text;
  int error;
  int column;
};

class MainParserRefused : public MainParser, public ::testing::WithParamInterface<TRefusedCase> {};

// A sign or NOT where the grammar takes none, and a doubled pointer step, are refused at the
// token that does not fit; the parenthesised forms are accepted.
TEST_P(MainParserRefused, ReportsTheFirstTokenThatDoesNotFit) {
  std::vector<TError> errors;
  Expression(GetParam().text, &errors);
  ASSERT_FALSE(errors.empty()) << GetParam().text;
  EXPECT_EQ(errors.front().number, GetParam().error) << ErrorList(errors);
  // At the line end the position is the framework's; elsewhere the column of the token.
  if (GetParam().column > 0) {
    EXPECT_EQ(errors.front().position.column, GetParam().column) << ErrorList(errors);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MainParserRefused,
                         ::testing::Values(TRefusedCase{"SignAfterPower", "2 ^ -1", 159, 5},
                                           TRefusedCase{"NotAfterComparison", "a = NOT b", 159, 5},
                                           TRefusedCase{"DoubleSign", "- -a", 159, 3},
                                           TRefusedCase{"DoubleNot", "NOT NOT a", 159, 5},
                                           TRefusedCase{"DoubledPointerStep", "*(p++)", 21, 5},
                                           TRefusedCase{"UnclosedParenthesis", "(a + b", 21, 0},
                                           TRefusedCase{"MissingOperand", "a +", 159, 0},
                                           TRefusedCase{"TypeNameBeforeArrayLiteral", "Foo(Word {1, 2})", 21,
                                                        10}),
                         CVTEST_NAME_BY(name));

TEST_F(MainParser, ParenthesisedSignAndNotAreAccepted) {
  for (const char* text : {"2 ^ (-1)", "a = (NOT b)", "*(+p)", "*(p-)"}) {
    std::vector<TError> errors;
    Expression(text, &errors);
    EXPECT_TRUE(errors.empty()) << text << ": " << ErrorList(errors);
  }
}

TEST_F(MainParser, ConstantNamesFoldToTheirValuesWhileParsing) {
  ASSERT_TRUE(Parse("Const Max = 10\nConst Greeting = \"hi\"\n").ok);
  std::unique_ptr<cv::TASTExp> e = Expression("Max + x");
  EXPECT_EQ(Shape(e.get()), "(10 + x)");
  // A variable of the same spelling stays a name; a constant inside a constant expression too
  // gives its value.
  EXPECT_EQ(Shape(Expression("Greeting & y").get()), "('hi' & y)");
  std::vector<TError> errors;
  std::unique_ptr<cv::TASTExp> c = Expression("Max * 2", &errors, true);
  EXPECT_TRUE(errors.empty()) << ErrorList(errors);
  EXPECT_NE(c, nullptr);
}

TEST_F(MainParser, ConstantExpressionsTakeNoCallsNorConversions) {
  std::vector<TError> errors;
  Expression("CByte(3)", &errors, true);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front().number, 160);
}

// ---- syntax errors --------------------------------------------------------------------------------

struct TSyntaxCase {
  const char* name;
  const char* text;
  int error;  // the main parser's first error
  int line;
  const char* message;
};

class MainParserSyntax : public MainParser, public ::testing::WithParamInterface<TSyntaxCase> {};

// Faults the declaration pass lets through (it reads bodies and initial values for their syntax
// only in places) and those it reports itself: the main parser's number, line and message.
TEST_P(MainParserSyntax, ReportsTheNumberAndMessageOfTheProduction) {
  const TSyntaxCase& c = GetParam();
  const std::vector<TError> errors = MainOnly(c.text);
  ASSERT_FALSE(errors.empty()) << c.text;
  EXPECT_EQ(errors.front().number, c.error) << ErrorList(errors);
  EXPECT_EQ(errors.front().position.line, c.line) << ErrorList(errors);
  EXPECT_EQ(cv::BasicSyntaxMessage(c.error), c.message);
  EXPECT_EQ(tree.ScopeDepth(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MainParserSyntax,
    ::testing::Values(
        TSyntaxCase{"NeitherProgramNorModule", "x = 1\n", 238, 1, "Symbol not expected"},
        TSyntaxCase{"EndSubWithoutSub", "Sub S()\nEnd\n", 29, 2, "\"SUB\" expected"},
        TSyntaxCase{"StrayWordAfterAStatement", "Sub S()\n  Foo Bar\nEnd Sub\n", 237, 2, "Invalid newline"},
        TSyntaxCase{"PrivateBeforeNoDeclaration", "Private Imports X\n", 234, 1, "Invalid declaration"},
        TSyntaxCase{"PrivateEeprom", "Private Eeprom = {1}\n", 234, 1, "Invalid declaration"},
        TSyntaxCase{"CaseIsWithoutOperator", "Sub S()\n Select Case x\n  Case Is 5\n End Select\nEnd Sub\n",
                    170, 3, "Invalid expression"},
        TSyntaxCase{"ExitNext", "Sub S()\n  Exit Next\nEnd Sub\n", 175, 2, "Invalid EXIT"},
        TSyntaxCase{"ContinueSelect", "Sub S()\n  Continue Select\nEnd Sub\n", 174, 2, "Invalid CONTINUE"},
        TSyntaxCase{"ForControlOfTypeString", "Sub S()\n  For s As String = 1 To 2\n  Next\nEnd Sub\n", 217,
                    2, "Invalid declaration"},
        TSyntaxCase{"MissingOperand", "Sub S()\n  x = 1 +\nEnd Sub\n", 159, 3, "Invalid expression"},
        TSyntaxCase{"MissingConstantOperand", "Const A = 2 * )\n", 160, 1, "Invalid expression"},
        TSyntaxCase{"MissingParenthesis", "Sub S()\n  x = (1 + 2\nEnd Sub\n", 21, 3, "\")\" expected"},
        TSyntaxCase{"MissingBracket", "Sub S()\n  Foo([1, 2)\nEnd Sub\n", 96, 2, "\"]\" expected"},
        TSyntaxCase{"AsmWithoutEndAsm", "Sub S()\n  Asm\n  nop\n", 129, 5, "\"ASM\" expected"},
        TSyntaxCase{"UnterminatedWhile", "Sub S()\n  While x\n    y = 1\n", 114, 4, "\"WHILE\" expected"},
        TSyntaxCase{"LoopWithoutCondition", "Sub S()\n  Do\n  Loop For\nEnd Sub\n", 168, 3,
                    "Invalid DO loop"},
        TSyntaxCase{"EndWithoutModule", "MODULE M\nEND\n", 10, 2, "\"MODULE\" expected"},
        TSyntaxCase{"ConfigWithoutValue", "Config OSC\n", 228, 1, "Invalid declaration"},
        TSyntaxCase{"HeadingWithoutClosingParenthesis", "Sub S(x As Byte\nEnd Sub\n", 21, 2,
                    "\")\" expected"}),
    CVTEST_NAME_BY(name));

// One fault gives one message: the error on the token right after the previous one (here the
// stray ")" that the line end then meets) is dropped; two faults on neighbouring lines, more than
// two tokens apart, are both reported.
TEST_F(MainParser, ErrorsCloserThanTwoTokensAreSuppressed) {
  EXPECT_EQ(MainOnly("Sub S()\n  x = ) )\nEnd Sub\n").size(), 1u);
  const std::vector<TError> two = MainOnly("Sub S()\n  x = )\n  y = )\nEnd Sub\n");
  ASSERT_EQ(two.size(), 2u) << ErrorList(two);
  EXPECT_EQ(two[0].position.line, 2);
  EXPECT_EQ(two[1].position.line, 3);
}

// The message column is the main grammar's own: its numbers differ from the declaration pass's,
// whose table would name other productions at the same numbers.
TEST_F(MainParser, MessagesComeFromTheMainGrammarsOwnColumn) {
  struct TRow {
    int number;
    const char* message;
    const char* grammarText;
  };
  for (const TRow& r :
       {TRow{0, "EOF expected", "EOF expected"}, TRow{1, "Identifier expected", "TokenIdentifier expected"},
        TRow{7, "EOL expected", "EOL expected"}, TRow{43, "\"VOLATILE\" expected", "\"VOLATILE\" expected"},
        TRow{47, "\".\" expected", "\".\" expected"}, TRow{158, "Symbol not expected", "not expected"},
        TRow{167, "Invalid FOR control expression", "invalid stat_for_control"},
        TRow{177, "Invalid type case", "invalid type_cast_item"},
        TRow{191, "Symbol not expected", "invalid stat_single"},
        TRow{205, "Invalid declaration initialisation", "invalid dec_init"},
        TRow{232, "Symbol not expected", "this symbol not expected in _dec_interrupt"},
        TRow{233, "Invalid import", "invalid dec_import"},
        TRow{235, "Invalid access modifier", "invalid access_modifier"},
        TRow{239, "Symbol not expected", "invalid number"}}) {
    EXPECT_EQ(cv::BasicSyntaxMessage(r.number), r.message) << r.number;
    cv::TCorvaneBasic basic;
    EXPECT_EQ(basic.ErrorText(r.number, ""), r.grammarText) << r.number;
  }
  EXPECT_EQ(cv::BasicSyntaxMessage(240), "");
  cv::TCorvaneBasic basic;
  EXPECT_EQ(basic.Version(), "Version: 0.0 Release 0 Build 1116");
}

// ---- statements -----------------------------------------------------------------------------------

struct TStatementCase {
  const char* name;
  const char* body;
  const char* outline;
};

class MainParserStatements : public MainParser, public ::testing::WithParamInterface<TStatementCase> {
 protected:
  // The statements of the body of Work, in a program that declares what they use.
  std::string Body(const std::string& body) {
    const TParse p = Parse(
        "Dim a, b, x, y, i As Byte\nDim Flag As Bit\nStructure TRec\n  x As Byte\nEnd Structure\n"
        "Dim r As TRec\nEvent Changed(v As Byte)\nSub Foo()\nEnd Sub\n"
        "Sub Work()\n" +
        body + "\nEnd Sub\n");
    EXPECT_TRUE(p.ok) << ErrorList(p.errors);
    EXPECT_TRUE(p.missed.empty());
    cv::TSym* work = Main() ? Main()->FindScopeSymbol("Work") : nullptr;
    auto* procedure = work ? dynamic_cast<cv::TASTDecProc*>(work->declaringNode) : nullptr;
    if (procedure == nullptr) return "<no Work>";
    // The body block sorts what it is given: variable blocks, other declarations, statements.
    cv::TASTStatBlock& block = procedure->Body();
    std::string text;
    for (cv::TASTList* list : {&block.VarBlocks(), &block.Declarations(), &block.Statements()}) {
      const std::string part = OutlineList(*list, "", "");
      if (!part.empty()) text += (text.empty() ? "" : " ") + part;
    }
    return text;
  }
};

TEST_P(MainParserStatements, BuildTheirNodesInTheirBlocks) {
  EXPECT_EQ(Body(GetParam().body), GetParam().outline);
  EXPECT_EQ(tree.ScopeDepth(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MainParserStatements,
    ::testing::Values(
        TStatementCase{"ColonSeparatesStatements", "x = 1 : y = 2", "assign assign"},
        TStatementCase{"BareNameAtColumnOneWithColonIsALabel", "While a\nStart:\n  Foo\nEnd While",
                       "while[label:Start call]"},
        TStatementCase{"BareNameWithoutColonIsACall", "While a\nFoo\nEnd While", "while[call]"},
        TStatementCase{"LabelInTheProcedureBody", "Start:\n  x = 1\n  GoTo Start", "label:Start assign goto"},
        TStatementCase{"IndentedNameWithColonIsNoLabel", "  Foo: x = 1", "call assign"},
        TStatementCase{"CompoundAssignment", "x += 1 : x \\= 2", "assign assign"},
        TStatementCase{"DoUntilIsAnInvertedWhile", "Do Until a = 3\n  a += 1\nLoop", "while![assign]"},
        TStatementCase{"DoLoopWhileIsAnInvertedRepeat", "Do\n  a += 1\nLoop While a < 3", "repeat![assign]"},
        TStatementCase{"DoLoopUntilIsAPlainRepeat", "Do\nLoop Until a = 3", "repeat[]"},
        TStatementCase{"ForWithStep", "For i = 0 To 9 Step 2\n  x = i\nNext i", "for[assign]"},
        TStatementCase{"SelectArms",
                       "Select Case a\nCase 1 To 3, 7\n  b = 1\nCase Is > 5\nCase Else\n  b = 2\nEnd Select",
                       "select{then[assign] then[] else[assign]}"},
        TStatementCase{"SingleLineIfWithElse", "If a = 1 Then b = 1 : x = 2 Else b = 2",
                       "if{then[assign assign] else[assign]}"},
        TStatementCase{"SingleLineIfWithEmptyThen", "If a Then Else b = 2", "if{then[] else[assign]}"},
        TStatementCase{"BlockIf", "If a Then\n  b = 1\nElseIf b Then\n  x = 1\nElse\n  y = 1\nEnd If",
                       "if{then[assign] then[assign] else[assign]}"},
        TStatementCase{"WithBlock", "With r\n  .x = 1\nEnd With", "with[assign]"},
        TStatementCase{"SaveBlock", "Save(a, b)\n  Foo\nRestore", "save[call]"},
        TStatementCase{"AsmBlock", "Asm\n  nop\nEnd Asm", "asm"},
        TStatementCase{"EnableAndDisable", "Enable(Flag)\nDisable(Flag)", "enable disable"},
        TStatementCase{"GotoAndCallAndRaise", "GoTo done\nCall Foo()\nRaiseEvent Changed(1)",
                       "goto call raise"},
        TStatementCase{"NestedBlocks",
                       "While a\n  If b Then\n    For i = 1 To 2\n    Next\n  End If\nEnd While",
                       "while[if{then[for[]]}]"}),
    CVTEST_NAME_BY(name));

// Only the last variable of a line takes the initial value; a braced value of an array is a
// program-memory array copied into it; an array literal argument is a private constant array
// declared in the calling scope.
INSTANTIATE_TEST_SUITE_P(
    Declarations, MainParserStatements,
    ::testing::Values(TStatementCase{"InitialValuesOfTwoItems", "Dim p As Byte = 5, q As UShort = 6",
                                     "dim dim assign assign"},
                      TStatementCase{"InitialValueOfTheLastVariable", "Dim p, q As Byte = 7", "dim assign"},
                      TStatementCase{"LocalConstants", "Const Max As Byte = 10, Name = \"x\"", "const const"},
                      TStatementCase{"ArrayLiteralArgument", "Foo({1, 2, 3})", "dim array call"},
                      TStatementCase{"ArrayInitialiser", "Dim t() As Byte = {1, 2, 3}",
                                     "dim dim array assign"}),
    CVTEST_NAME_BY(name));

TEST_F(MainParser, ForAsDeclaresTheControlVariableInTheLoopOnly) {
  const TParse p = Parse("Sub Work()\n  For n As Byte = 0 To 9\n  Next\nEnd Sub\n");
  EXPECT_TRUE(p.ok) << ErrorList(p.errors);
  cv::TSym* work = Main()->FindScopeSymbol("Work");
  auto* procedure = dynamic_cast<cv::TASTDecProc*>(work->declaringNode);
  ASSERT_NE(procedure, nullptr);
  auto* loop = dynamic_cast<cv::TASTStatForNext*>(procedure->Body().Statements().First());
  ASSERT_NE(loop, nullptr);
  EXPECT_NE(loop->FindLocalSymbol("n"), nullptr);
  EXPECT_EQ(procedure->FindLocalSymbol("n"), nullptr);
  ASSERT_NE(loop->Counter(), nullptr);
  EXPECT_EQ(loop->Counter()->Symbol, loop->FindLocalSymbol("n"));
}

// The lines of an ASM block reach the node as they stand, with what the language scanner would
// take for a string or a comment; an assembler END that is not END ASM does not end it.
TEST_F(MainParser, AsmKeepsItsLinesAsWritten) {
  const TParse p = Parse(
      "Sub Work()\n  Asm\n\n    movlw \"5 ; END IF is text\n    end xyz\n\n    nop ' not a comment\n  End "
      "Asm\nEnd Sub\n");
  EXPECT_TRUE(p.ok) << ErrorList(p.errors);
  cv::TSym* work = Main()->FindScopeSymbol("Work");
  auto* procedure = dynamic_cast<cv::TASTDecProc*>(work->declaringNode);
  ASSERT_NE(procedure, nullptr);
  auto* block = dynamic_cast<cv::TASTStatAsm*>(procedure->Body().Statements().First());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->Lines(),
            (Lines{"    movlw \"5 ; END IF is text", "    end xyz", "", "    nop ' not a comment"}));
}

TEST_F(MainParser, ArraysFromBracesTakeTheirTypeAndLength) {
  const TParse p = Parse(
      "Sub Take(t() As UShort)\nEnd Sub\n"
      "Sub Work()\n  Take(UShort {1, 2})\n  Take({1, 300})\n  Dim t() As Byte = {4, 5, 6}\n"
      "  Dim u(5) As Byte = {1, 2}\nEnd Sub\n");
  EXPECT_TRUE(p.ok) << ErrorList(p.errors);
  auto* procedure = dynamic_cast<cv::TASTDecProc*>(Main()->FindScopeSymbol("Work")->declaringNode);
  ASSERT_NE(procedure, nullptr);
  std::vector<cv::TASTDecConstArray*> arrays;
  for (cv::TASTLink* item = procedure->Body().Declarations().First(); item != nullptr; item = item->Next())
    if (auto* a = dynamic_cast<cv::TASTDecConstArray*>(item)) arrays.push_back(a);
  ASSERT_EQ(arrays.size(), 4u);
  // The literal's element type as written, or the type that fits its elements.
  EXPECT_EQ(arrays[0]->name.rfind("PARAM_CONST_", 0), 0u) << arrays[0]->name;
  ASSERT_NE(arrays[0]->ElementType(), nullptr);
  EXPECT_EQ(plat::LowerAscii(arrays[0]->ElementType()->name), "ushort");
  ASSERT_NE(arrays[1]->ElementType(), nullptr);
  EXPECT_NE(arrays[0]->name, arrays[1]->name);
  EXPECT_EQ(arrays[1]->Count(), 2);
  // A variable without a length takes the initialiser's count; one with a length keeps it.
  EXPECT_EQ(arrays[2]->name, "INIT_t");
  cv::TSym* t = procedure->FindLocalSymbol("t");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->elementCount, 3);
  EXPECT_TRUE(t->Holds(cv::kind::kArray));
  cv::TSym* u = procedure->FindLocalSymbol("u");
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->elementCount, 5);
}

TEST_F(MainParser, EepromBlocksFollowEachOtherAndNewPublishesTheStart) {
  const TParse p =
      Parse("Eeprom = {1, 2}\nEeprom = {3}\nEeprom(New Start) = {4, 5 As UShort}\nEeprom(16) Table = {6}\n");
  EXPECT_TRUE(p.ok) << ErrorList(p.errors);
  std::vector<int64_t> starts;
  for (cv::TASTLink* item = Main()->Declarations().First(); item != nullptr; item = item->Next())
    if (auto* data = dynamic_cast<cv::TASTDecData*>(item)) {
      const auto* address = dynamic_cast<const cv::TASTExpConstOrdinal*>(data->Address());
      starts.push_back(address ? address->Value : -1);
    }
  EXPECT_EQ(starts, (std::vector<int64_t>{0, 2, 3, 16}));
  cv::TSym* start = Main()->FindScopeSymbol("Start");
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->Holds(cv::kind::kConstant));
  EXPECT_EQ(start->scope, cv::kScopePublic);
  EXPECT_NE(Main()->FindScopeSymbol("Table"), nullptr);
}

// The clauses of a CASE list are joined with OR, a range is two comparisons joined with AND, and
// each comparison takes its own selector operand.
TEST_F(MainParser, CaseClausesBuildTheirConditionsOnTheSelector) {
  const TParse p = Parse(
      "Dim a, b As Byte\nSub Work()\n  Select Case a\n  Case 1 To 3, b\n  Case Is > 5\n  Case <> b\n"
      "  End Select\nEnd Sub\n");
  EXPECT_TRUE(p.ok) << ErrorList(p.errors);
  auto* procedure = dynamic_cast<cv::TASTDecProc*>(Main()->FindScopeSymbol("Work")->declaringNode);
  ASSERT_NE(procedure, nullptr);
  auto* select = dynamic_cast<cv::TASTStatSelect*>(procedure->Body().Statements().First());
  ASSERT_NE(select, nullptr);
  Lines conditions;
  for (cv::TASTLink* arm = select->Arms().First(); arm != nullptr; arm = arm->Next())
    conditions.push_back(Shape(static_cast<cv::TASTStatIf*>(arm)->Condition()));
  EXPECT_EQ(conditions, (Lines{"(((a >= 1) AND (a <= 3)) OR (a = b))", "(a > 5)", "(a <> b)"}));
}

TEST_F(MainParser, CompoundAssignmentBuildsTheOperationOnTheTarget) {
  const TParse p = Parse("Dim x As Byte\nSub Work()\n  x += 1\n  x \\= 2\nEnd Sub\n");
  EXPECT_TRUE(p.ok) << ErrorList(p.errors);
  auto* procedure = dynamic_cast<cv::TASTDecProc*>(Main()->FindScopeSymbol("Work")->declaringNode);
  ASSERT_NE(procedure, nullptr);
  auto* first = dynamic_cast<cv::TASTStatAssign*>(procedure->Body().Statements().First());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->Next(), nullptr);
  auto* second = dynamic_cast<cv::TASTStatAssign*>(first->Next());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Shape(first->Value()), "(x + 1)");
  EXPECT_EQ(Shape(second->Value()), "(x / 2)");
}

// ---- declarations the main parser builds ----------------------------------------------------------

TEST_F(MainParser, ConfigDeclaresAllowedValuesAndSetsTheValue) {
  const TParse p = Parse("Config OSC(FOSC) = {HS, XT, 1 To 3}\nConfig OSC = XT\n");
  EXPECT_TRUE(p.ok) << ErrorList(p.errors);
  ASSERT_NE(Main(), nullptr);
  cv::TSym* osc = Main()->FindScopeSymbol("OSC");
  ASSERT_NE(osc, nullptr);
  EXPECT_TRUE(osc->Holds(cv::kind::kFuse));
  EXPECT_EQ(osc->outputName, "FOSC");
  EXPECT_EQ(osc->valueText, "XT");
  EXPECT_EQ(cv::ASTError().LineTexts(), Lines{});
}

TEST_F(MainParser, ConfigValueOutsideTheAllowedOnesIsReported) {
  const TParse p = Parse("Config OSC(FOSC) = {HS, XT}\nConfig OSC = LP\n");
  EXPECT_TRUE(p.ok) << ErrorList(p.errors);
  const Lines diagnostics = cv::ASTError().LineTexts();
  ASSERT_EQ(diagnostics.size(), 1u) << plat::JoinCrLf(diagnostics);
  EXPECT_NE(diagnostics[0].find("LP"), std::string::npos) << diagnostics[0];
  EXPECT_NE(diagnostics[0].find(", 2, "), std::string::npos) << diagnostics[0];
}

TEST_F(MainParser, LocalDeclarationsGoIntoTheirProcedure) {
  const TParse p = Parse(
      "Sub Work()\n"
      "  Dim s As String, t As String(10)\n"
      "  Dim a(0 To 9) As Byte\n"
      "  Const Max As Byte = 10\n"
      "End Sub\n");
  EXPECT_TRUE(p.ok) << ErrorList(p.errors);
  cv::TSym* work = Main() ? Main()->FindScopeSymbol("Work") : nullptr;
  ASSERT_NE(work, nullptr);
  auto* procedure = dynamic_cast<cv::TASTDecSub*>(work->declaringNode);
  ASSERT_NE(procedure, nullptr);
  cv::TSym* s = procedure->FindLocalSymbol("s");
  cv::TSym* t = procedure->FindLocalSymbol("t");
  cv::TSym* a = procedure->FindLocalSymbol("a");
  cv::TSym* max = procedure->FindLocalSymbol("Max");
  ASSERT_NE(s, nullptr);
  ASSERT_NE(t, nullptr);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(max, nullptr);
  // The upper bound of 0 TO 9 is the element count.
  EXPECT_EQ(a->elementCount, 9);
  EXPECT_TRUE(max->Holds(cv::kind::kConstant));
  EXPECT_EQ(Main()->FindScopeSymbol("s"), nullptr) << "a local variable leaked into the unit";
}

TEST_F(MainParser, ALocalArrayWithANonZeroLowerBoundIsReported) {
  const TParse p = Parse("Sub Work()\n  Dim a(1 To 9) As Byte\nEnd Sub\n");
  EXPECT_TRUE(p.ok) << ErrorList(p.errors);
  bool reported = false;
  for (const std::string& line : cv::ASTError().LineTexts())
    reported = reported || line.find("Lower array bounds must equal zero") != std::string::npos;
  EXPECT_TRUE(reported) << plat::JoinCrLf(cv::ASTError().LineTexts());
}

}  // namespace

namespace {

// A macro call inside an ASM block is expanded by the preprocessor like any other; its position
// markers are no assembler text and are dropped from the raw line, the expansion stays.
TEST(AsmLines, MacroMarkersAreDroppedAndTheExpansionStays) {
  struct TCase {
    const char* raw;
    const char* line;
  };
  for (const TCase& c : {TCase{"  movlw ?Lk00012009 0x2A ?Ln0", "  movlw 0x2A"},
                         TCase{"  ?Lk00003003 nop ?Ln0 ; two ?Lk00003020 nop ?Ln0", "  nop ; two nop"},
                         TCase{"  movlw 5 ; ?L is text, ?Lx too", "  movlw 5 ; ?L is text, ?Lx too"},
                         TCase{"  db \"?Ln\"", "  db \"?Ln\""}, TCase{"", ""}})
    EXPECT_EQ(cv::AsmLineWithoutMarkers(c.raw), c.line) << c.raw;
}

}  // namespace

namespace {

// A STATIC local lives in the unit under its long name; the body declares the short name as its
// alias.
TEST_F(MainParser, StaticLocalIsAUnitVariableUnderItsLongName) {
  const TParse p = Parse("Sub Work()\n  Static n As Byte = 1, s As String\nEnd Sub\n");
  EXPECT_TRUE(p.ok) << ErrorList(p.errors);
  EXPECT_EQ(cv::ASTError().LineTexts(), Lines{});
  auto* procedure = dynamic_cast<cv::TASTDecProc*>(Main()->FindScopeSymbol("Work")->declaringNode);
  ASSERT_NE(procedure, nullptr);
  EXPECT_NE(procedure->FindLocalSymbol("n"), nullptr);
  EXPECT_EQ(Main()->FindScopeSymbol("n"), nullptr);
  bool longName = false;
  for (const char* name : {"n?0", "n?1"}) longName = longName || Main()->FindScopeSymbol(name) != nullptr;
  EXPECT_TRUE(longName);
  // The initial value is assigned once, by the unit.
  size_t assignments = 0;
  for (cv::TASTLink* item = Main()->MainBlock().Statements().First(); item != nullptr; item = item->Next())
    if (dynamic_cast<cv::TASTStatAssign*>(item) != nullptr) ++assignments;
  EXPECT_EQ(assignments, 1u);
  EXPECT_EQ(OutlineList(procedure->Body().Statements(), "", "").find("assign"), std::string::npos);
}

// A body is a statement block of its own: locals take the storage class of their procedure, and a
// STATIC local's initial value, run by the unit, is listed by the body and dead until the body is
// in use.
TEST_F(MainParser, BodiesAreStatementBlocksThatGiveLocalsTheirStorageClass) {
  const TParse p = Parse(
      "Dim g As Byte\n"
      "Sub Work()\n  Dim a As Byte\n  Static n As Byte = 1\n  a = n\n  g = a\nEnd Sub\n"
      "Interrupt Isr()\n  Dim b As Byte\n  b = 1\n  g = b\nEnd Interrupt\n");
  EXPECT_TRUE(p.ok) << ErrorList(p.errors);
  auto* work = dynamic_cast<cv::TASTDecProc*>(Main()->FindScopeSymbol("Work")->declaringNode);
  auto* isr = dynamic_cast<cv::TASTDecProc*>(Main()->FindScopeSymbol("Isr")->declaringNode);
  ASSERT_NE(work, nullptr);
  ASSERT_NE(isr, nullptr);
  EXPECT_EQ(work->BodyBlock(), static_cast<cv::IASTStatementBlock*>(&work->Body()));
  ASSERT_NE(work->FindLocalSymbol("a"), nullptr);
  ASSERT_NE(isr->FindLocalSymbol("b"), nullptr);
  EXPECT_EQ(work->FindLocalSymbol("a")->storageClass, cv::storage::kLocal);
  EXPECT_EQ(isr->FindLocalSymbol("b")->storageClass, cv::storage::kInterruptLocal);
  // The local and the STATIC's short name, which aliases the unit's variable.
  EXPECT_EQ(work->Body().VarBlocks().Count(), 2);
  EXPECT_EQ(OutlineList(work->Body().Statements(), "", ""), "assign assign");

  // The one initial assignment is the unit's; the body lists the same node.
  ASSERT_EQ(work->Body().StaticAssignments().size(), 1u);
  cv::TASTNode* initial = work->Body().StaticAssignments().front();
  bool inUnit = false;
  for (cv::TASTLink* item = Main()->MainBlock().Statements().First(); item != nullptr; item = item->Next())
    inUnit = inUnit || item == initial;
  EXPECT_TRUE(inUnit);
  EXPECT_TRUE(cv::IsDeadStatement(initial)) << "a body not in use assigns nothing";
  work->Body().CountUse(true);
  EXPECT_FALSE(cv::IsDeadStatement(initial)) << "the body in use assigns the initial value";
  EXPECT_FALSE(Main()->MainBlock().AllDead());
}

// IFSYM is decided when its statement resolves: by whether any named routine is used then (an
// undeclared name counts as unused), inverted by NOT.
TEST_F(MainParser, IfSymArmsAreDecidedWhenTheyResolve) {
  const TParse p = Parse(
      "Dim r As Byte\nSub Used()\nEnd Sub\nSub Unused()\nEnd Sub\nSub Work()\n"
      "  IfSym(Used) Then\n    r = 1\n  End IfSym\n"
      "  IfSym Not(Used) Then\n    r = 2\n  End IfSym\n"
      "  IfSym(Unused, Missing) Then\n    r = 3\n  End IfSym\n"
      "  IfSym Not(Unused) Then\n    r = 4\n  End IfSym\n"
      "End Sub\n");
  EXPECT_TRUE(p.ok) << ErrorList(p.errors);
  Main()->FindScopeSymbol("Used")->CountUse(true);
  auto* work = dynamic_cast<cv::TASTDecProc*>(Main()->FindScopeSymbol("Work")->declaringNode);
  ASSERT_NE(work, nullptr);
  work->Body().Resolve();
  Lines decided;
  for (cv::TASTLink* s = work->Body().Statements().First(); s != nullptr; s = s->Next()) {
    auto* ifThen = dynamic_cast<cv::TASTStatIfThen*>(s);
    ASSERT_NE(ifThen, nullptr);
    auto* arm = dynamic_cast<cv::TASTStatIf*>(ifThen->Arms().First());
    ASSERT_NE(arm, nullptr);
    decided.push_back(arm->AlwaysTrue() ? "taken" : arm->AlwaysFalse() ? "dropped" : "open");
  }
  EXPECT_EQ(decided, (Lines{"taken", "dropped", "dropped", "taken"}));
}

// A sub passed to a formal of a sub type goes as its address: the argument is wrapped in AddressOf
// and the sub becomes address-taken.
TEST_F(MainParser, ASubPassedToASubTypedFormalGoesAsItsAddress) {
  const TParse p = Parse(
      "Type TAction = Sub\nSub Run(a As TAction)\nEnd Sub\nSub Plain()\nEnd Sub\n"
      "Sub Work()\n  Run(Plain)\nEnd Sub\n");
  EXPECT_TRUE(p.ok) << ErrorList(p.errors);
  auto* work = dynamic_cast<cv::TASTDecProc*>(Main()->FindScopeSymbol("Work")->declaringNode);
  ASSERT_NE(work, nullptr);
  tree.Resolve();
  auto* call = dynamic_cast<cv::TASTStatCall*>(work->Body().Statements().First());
  ASSERT_NE(call, nullptr);
  auto* run = dynamic_cast<cv::TASTExpID*>(call->Expression());
  ASSERT_NE(run, nullptr);
  const auto* argument = dynamic_cast<const cv::TASTExpIDSystem*>(run->Arguments.First());
  ASSERT_NE(argument, nullptr) << "the sub was passed as it is";
  EXPECT_EQ(argument->Kind, cv::syskind::kAddressOf);
  ASSERT_NE(argument->Arguments.First(), nullptr);
  EXPECT_EQ(static_cast<cv::TASTExp*>(argument->Arguments.First())->Name, "Plain");
  EXPECT_EQ(run->Arguments.Count(), 1);
  cv::TSym* plain = Main()->FindScopeSymbol("Plain");
  EXPECT_TRUE(plain->Holds(cv::kind::kEventReference));
  EXPECT_FALSE(plain->Holds(cv::kind::kSub));
}

// A sub assigned to a variable of a sub type is stored as its address, and the sub becomes an
// address-taken sub (an event reference); one sub variable copied to another stays a value.
TEST_F(MainParser, ASubAssignedToASubVariableBecomesItsAddress) {
  const TParse p = Parse(
      "Type TAction = Sub\nDim s, t As TAction\nSub Plain()\nEnd Sub\n"
      "Sub Work()\n  s = Plain\n  t = s\nEnd Sub\n");
  EXPECT_TRUE(p.ok) << ErrorList(p.errors);
  auto* work = dynamic_cast<cv::TASTDecProc*>(Main()->FindScopeSymbol("Work")->declaringNode);
  ASSERT_NE(work, nullptr);
  tree.Resolve();
  Lines values;
  for (cv::TASTLink* s = work->Body().Statements().First(); s != nullptr; s = s->Next()) {
    auto* assign = dynamic_cast<cv::TASTStatAssign*>(s);
    ASSERT_NE(assign, nullptr);
    const auto* command = dynamic_cast<const cv::TASTExpIDSystem*>(assign->Value());
    if (command != nullptr && command->Kind == cv::syskind::kAddressOf &&
        command->Arguments.First() != nullptr)
      values.push_back("AddressOf " + static_cast<cv::TASTExp*>(command->Arguments.First())->Name);
    else
      values.push_back(assign->Value() != nullptr ? assign->Value()->Name : "<none>");
  }
  EXPECT_EQ(values, (Lines{"AddressOf Plain", "s"}));
  cv::TSym* plain = Main()->FindScopeSymbol("Plain");
  EXPECT_TRUE(plain->Holds(cv::kind::kEventReference));
  EXPECT_FALSE(plain->Holds(cv::kind::kSub));
  EXPECT_EQ(cv::ASTError().LineTexts(), Lines{});
}

}  // namespace

namespace {

// A module-level variable's initial value is an assignment of the unit, for the last variable of
// its item only; the blocks stay the declaration pass's.
TEST_F(MainParser, ModuleVariablesTakeTheirInitialValuesAsAssignmentsOfTheUnit) {
  // Bit variables: the unit divides their block, and the registration follows the kept block.
  const TParse p = Parse(
      "Dim a, b As Byte = 5, c As UShort = 6\nPublic Counter As Byte = 2\nDim d As Byte\n"
      "Dim f1, f2 As Bit = 1\n");
  EXPECT_TRUE(p.ok) << ErrorList(p.errors);
  EXPECT_TRUE(p.missed.empty()) << plat::JoinCrLf(p.missed);
  Lines targets;
  for (cv::TASTLink* item = Main()->MainBlock().Statements().First(); item != nullptr; item = item->Next())
    if (auto* assign = dynamic_cast<cv::TASTStatAssign*>(item))
      targets.push_back(assign->Target() ? assign->Target()->Name : "<none>");
  EXPECT_EQ(targets, (Lines{"b", "c", "Counter", "f2"}));
}

}  // namespace

namespace {

// Malformed text ends in numbered errors, never a crash or a hang, and leaves no scope open:
// binary junk after a declaration, and parentheses and blocks nested past the parser's limit.
TEST_F(MainParser, MalformedTextEndsInNumberedErrors) {
  std::string junk = "Sub S()\n  x = 1\n";
  for (int i = 1; i < 400; ++i) junk += static_cast<char>((i * 53 + 7) % 255 + 1);
  junk += "\nEnd Sub\n";
  EXPECT_FALSE(MainOnly(junk).empty());
  EXPECT_EQ(tree.ScopeDepth(), 1u);

  const int depth = 3 * cv::TCocoRGrammar::kMaxNesting;
  std::string deep = "Sub S()\n  x = " + std::string(depth, '(') + "1" + std::string(depth, ')') + "\n";
  for (int i = 0; i < depth; ++i) deep += "While x\n";
  deep += "End Sub\n";
  MainOnly(deep);
  EXPECT_EQ(tree.ScopeDepth(), 1u);
  bool reported = false;
  for (const std::string& line : cv::ASTError().LineTexts())
    reported = reported || line.find("Nesting too deep") != std::string::npos;
  EXPECT_TRUE(reported) << plat::JoinCrLf(cv::ASTError().LineTexts());
}

}  // namespace
