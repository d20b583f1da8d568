// The declaration pass on its own: files parsed into a fresh tree with recording hooks, checked
// for the hooks it fires (order and arguments), the nodes it builds and registers, the syntax
// errors it reports (number and position) and the token stream of procedure bodies.
#include "compiler/ast/CorvanePass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compiler/ast/AstTestKit.h"
#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTDec.h"
#include "compiler/ast/cASTDecEnum.h"
#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTDecStruct.h"
#include "compiler/ast/cASTDecVar.h"
#include "compiler/ast/cASTExpBinOp.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExpUnary.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/driver/cASTErrorText.h"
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
  bool ok = false;
  std::vector<TError> errors;
  Lines hooks;  // "device:<text>@line,col", "clock:<text>", "nodevice", "import:<text or none>", "start"
};

class DeclarationPass : public ::testing::Test {
 protected:
  asttest::DiagnosticsGuard guard;
  cv::TAST tree;

  void SetUp() override {
    cv::RegisterSyntaxTerminals();
    tree.Clear();
  }

  // Parses the text as the compile sequence hands it over: its lines and a last line "end".
  TParse Parse(const std::string& text, const std::string& path = "/project/main.bas") {
    TParse result;
    cv::TCorvanePass pass;
    pass.tree = &tree;
    pass.filePath = path;
    pass.OnSyntaxError = [&](cv::TCocoRGrammar&, int number, TPosition pos) {
      result.errors.push_back({number, pos});
    };
    pass.hooks.OnDevice = [&](const std::string& device, TPosition pos) {
      result.hooks.push_back("device:" + device + "@" + std::to_string(pos.line) + "," +
                             std::to_string(pos.column));
    };
    pass.hooks.OnClock = [&](const std::string& clock, TPosition) {
      result.hooks.push_back("clock:" + clock);
    };
    pass.hooks.OnNoDevice = [&] { result.hooks.push_back("nodevice"); };
    pass.hooks.OnImport = [&](std::unique_ptr<cv::TASTNode> e, TPosition) {
      const auto* text = cv::AsStringConstant(dynamic_cast<const cv::TASTExp*>(e.get()));
      result.hooks.push_back("import:" + (text ? text->Text : std::string(e ? "other" : "none")));
    };
    pass.hooks.OnModuleStart = [&](cv::TCocoRGrammar&) { result.hooks.push_back("start"); };
    Lines lines = plat::SplitLines(text);
    lines.emplace_back("end");
    pass.SetSourceLines(lines);
    pass.Execute();
    result.ok = pass.Successful();
    return result;
  }

  cv::TASTModule* Main() const { return dynamic_cast<cv::TASTModule*>(tree.MainUnit()); }

  // The declaration of a name in the main unit's own table.
  template <class T>
  T* Declared(const std::string& name) const {
    cv::TASTModule* main = Main();
    if (main == nullptr) return nullptr;
    cv::TSym* symbol = main->FindScopeSymbol(name);
    return symbol ? dynamic_cast<T*>(symbol->declaringNode) : nullptr;
  }

  static std::string ErrorList(const TParse& p) {
    std::string text;
    for (const TError& e : p.errors)
      text += std::to_string(e.number) + "@" + std::to_string(e.position.line) + "," +
              std::to_string(e.position.column) + " ";
    return text;
  }
};

// ---- file level and hooks -----------------------------------------------------------------------

TEST_F(DeclarationPass, DeviceAndClockClausesFireTheirHooksBeforeTheModuleStart) {
  const TParse p = Parse("DEVICE = 18F25K22\nCLOCK = 64\nConst A = 1\n");
  EXPECT_TRUE(p.ok) << ErrorList(p);
  // The device name joins the number 18 and the word F25K22 and takes the number's position.
  EXPECT_EQ(p.hooks, (Lines{"device:18F25K22@1,10", "clock:64", "start"}));
  ASSERT_NE(Main(), nullptr);
  EXPECT_NE(dynamic_cast<cv::TASTProgram*>(Main()), nullptr);
  EXPECT_EQ(Main()->ModuleName(), "Main");
  EXPECT_TRUE(Main()->Complete());
  EXPECT_EQ(tree.PassNumber, 1);
}

TEST_F(DeclarationPass, AModuleWithoutDeviceAsksForTheDeviceModuleOnceBeforeItsStart) {
  // The module is parsed as an import of a program: it goes into the program's imports.
  cv::TASTProgram program(&tree, {1, 1}, "/project/main.bas", "main_program");
  tree.PushScope(&program);
  const TParse p = Parse("MODULE Utils\nPublic Const Limit = 10\nEND MODULE\n", "/project/utils.bas");
  tree.PopScope();
  EXPECT_TRUE(p.ok) << ErrorList(p);  // the appended "end" is never read
  EXPECT_EQ(p.hooks, (Lines{"nodevice", "start"}));
  auto* utils = dynamic_cast<cv::TASTModule*>(program.Imports().First());
  ASSERT_NE(utils, nullptr);
  EXPECT_EQ(utils->ModuleName(), "Utils");
  EXPECT_EQ(utils->SourcePath(), "/project/utils.bas");
  EXPECT_TRUE(utils->Complete());
  EXPECT_EQ(tree.FindModuleFile("/project/utils.bas"), utils);
  ASSERT_NE(utils->FindScopeSymbol("Limit"), nullptr);
  // The module's public constant is seen from the program through the import.
  EXPECT_NE(program.FindSymbol("Limit"), nullptr);
}

TEST_F(DeclarationPass, ImportsHandTheHookAConstantsValueOrTheNameItself) {
  const TParse p = Parse(
      "Const MyLib = \"real_lib\"\n"
      "Imports MyLib\n"
      "Imports Other : Imports \"quoted.bas\"\n"
      "Const Number = 5\n"
      "Imports Number\n");
  EXPECT_TRUE(p.ok) << ErrorList(p);
  EXPECT_EQ(p.hooks, (Lines{"nodevice", "start", "import:real_lib", "import:Other", "import:quoted.bas",
                            "import:other"}));
}

TEST_F(DeclarationPass, ImportsWithoutANameIsError250AndTheHookGetsNothing) {
  const TParse p = Parse("Imports (x)\n");
  ASSERT_FALSE(p.errors.empty());
  EXPECT_EQ(p.errors.front().number, 250);
  EXPECT_EQ(p.hooks.back(), "import:none");
}

struct TSyntaxCase {
  const char* name;
  const char* text;
  int error;  // the first error's number
  int line;   // and its line
};

class DeclarationPassSyntax : public DeclarationPass, public ::testing::WithParamInterface<TSyntaxCase> {};

TEST_P(DeclarationPassSyntax, ReportsTheErrorOfTheProduction) {
  const TSyntaxCase& c = GetParam();
  const TParse p = Parse(c.text);
  EXPECT_FALSE(p.ok);
  ASSERT_FALSE(p.errors.empty()) << c.text;
  EXPECT_EQ(p.errors.front().number, c.error) << ErrorList(p);
  EXPECT_EQ(p.errors.front().position.line, c.line) << ErrorList(p);
  // However broken the file, the unit is filed and every scope closed again.
  EXPECT_EQ(tree.ScopeDepth(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeclarationPassSyntax,
    ::testing::Values(TSyntaxCase{"NeitherProgramNorModule", "x = 1\n", 255, 1},
                      TSyntaxCase{"ClockBeforeDevice", "CLOCK = 8\nDEVICE = 18F25K22\n", 255, 2},
                      TSyntaxCase{"DeviceWithoutEquals", "DEVICE 18F25K22\n", 12, 1},
                      TSyntaxCase{"ClockThatIsNoNumber", "CLOCK = fast\n", 3, 1},
                      TSyntaxCase{"ImportsTakesNoAccessModifier", "Public Imports X\n", 251, 1},
                      TSyntaxCase{"StatementAtTopLevelWantsEnd", "Const A = 1\nx = 2\n", 9, 2},
                      TSyntaxCase{"OverloadsBeforeInline", "Overloads Inline Sub X()\nEnd Sub\n", 240, 1},
                      TSyntaxCase{"ModuleEndWithoutModule", "MODULE M\nEND\n", 10, 2},
                      TSyntaxCase{"ConstantFactorMissing", "Const A = 2 * )\n", 160, 1},
                      TSyntaxCase{"ContinueSelect", "Sub S()\n  Continue Select\nEnd Sub\n", 174, 2},
                      TSyntaxCase{"CaseIsWithoutOperator",
                                  "Sub S()\n Select Case x\n  Case Is 5\n End Select\nEnd Sub\n", 170, 3},
                      TSyntaxCase{"DoWithConditionAfterLoopNeedsNewline",
                                  "Sub S()\n Do x = 1\n Loop\nEnd Sub\n", 169, 2},
                      TSyntaxCase{"MacroBodyHoldsText", "Macro M(a)\n  x = a\nEnd Macro\n", 9, 2},
                      TSyntaxCase{"EnumWithoutMembers", "Enum E\nEnd Enum\n", 1, 2},
                      TSyntaxCase{"StringVariableSizeMissing", "Dim s As String Byte\n", 218, 1},
                      TSyntaxCase{"TwoDeclarationsOnOneLine", "Const A = 1 Const B = 2\n", 254, 1}),
    CVTEST_NAME_BY(name));

// Bodies are read for syntax only, with the statement forms of the language.
TEST_F(DeclarationPass, ProcedureBodiesOfEveryStatementFormParse) {
  const TParse p = Parse(
      "Dim a, b, c, d, x As Byte\n"
      "Sub Work(ByRef v As Byte)\n"
      "  If a = 1 Then b = 2 : c = 3 Else d = 4\n"
      "  If a Then\n    b = 1\n  ElseIf b Then\n    c = 1\n  Else\n    d = 1\n  End If\n"
      "  Do\n    a += 1\n  Loop Until a > 3\n"
      "  Do While a < 9\n    a -= 1\n  Loop\n"
      "  While b\n    b = b - 1\n  End While\n"
      "  For i As Byte = 0 To 7 Step 2\n    x = x << 1\n  Next i\n"
      "  Select Case x\n    Case Is > 5\n      a = 1\n    Case 1 To 3, 7\n      a = 2\n"
      "    Case Else\n      Exit Select\n  End Select\n"
      "  With v\n    .x = 1\n  End With\n"
      "  Asm\n    movlw 5 ; END IF is assembler text\n    end xyz\n  End Asm\n"
      "  Save(a, b)\n    Work(a)\n  Restore\n"
      "  Dim local(0 To 3) As Byte = {1, 2, 3, 4}\n"
      "  Const k = 3, s = \"text\"\n"
      "  Call Work(*(+p))\n"
      "  x = CByte(SizeOf(a)) + UBound(local) And $0F\n"
      "  Enable(TMR0IE)\n"
      "  IfSym Not(FOO, BAR) Then\n    GoTo done\n  End IfSym\n"
      "  Return\n"
      "End Sub\n");
  EXPECT_TRUE(p.ok) << ErrorList(p);
  // Nothing of a body stays in the tree: the procedure holds its parameter group only.
  auto* work = Declared<cv::TASTDecSub>("Work");
  ASSERT_NE(work, nullptr);
  EXPECT_TRUE(work->Body().Statements().IsEmpty());
  EXPECT_EQ(work->ParameterCount(), 1);
  EXPECT_EQ(work->FindLocalSymbol("local"), nullptr);
  EXPECT_EQ(work->FindLocalSymbol("k"), nullptr);
}

// ---- declarations ----------------------------------------------------------------------------------

TEST_F(DeclarationPass, ConstantsFoldTheirValueIntoTheSymbol) {
  const TParse p = Parse(
      "Const Five = 2 + 3\n"
      "Const Mask = $0F << 2\n"
      "Const HexToo = &h0f << 2\n"
      "Const ModDiv = 9 MOD 6 \\ 2\n"
      "Const Prec = 1 + 2 * 3\n"
      "Const Shifted = 1 + 1 << 2\n"
      "Const Yes = NOT 1 = 2\n"
      "Const Text = \"abc\"\n"
      "Public Const Derived = Five * 2\n");
  EXPECT_TRUE(p.ok) << ErrorList(p);
  struct TExpect {
    const char* name;
    int64_t value;
  };
  // MOD binds looser than "\\", "+" tighter than "<<".
  for (const TExpect& e :
       {TExpect{"Five", 5}, TExpect{"Mask", 60}, TExpect{"HexToo", 60}, TExpect{"ModDiv", 0},
        TExpect{"Prec", 7}, TExpect{"Shifted", 8}, TExpect{"Derived", 10}}) {
    auto* constant = Declared<cv::TASTDecConst>(e.name);
    ASSERT_NE(constant, nullptr) << e.name;
    ASSERT_NE(cv::AsOrdinalConstant(constant->Value()), nullptr) << e.name;
    EXPECT_EQ(constant->symbol->ordinalValue, e.value) << e.name;
    EXPECT_EQ(constant->symbol->baseType, cv::basetype::kOrdinal) << e.name;
    EXPECT_TRUE(constant->symbol->Holds(cv::kind::kConstant)) << e.name;
  }
  EXPECT_EQ(Declared<cv::TASTDecConst>("Yes")->symbol->baseType, cv::basetype::kBoolean);
  EXPECT_EQ(Declared<cv::TASTDecConst>("Yes")->symbol->ordinalValue, 1);
  EXPECT_EQ(Declared<cv::TASTDecConst>("Text")->symbol->valueText, "abc");
  EXPECT_EQ(Declared<cv::TASTDecConst>("Text")->symbol->length, 3);
  EXPECT_EQ(Declared<cv::TASTDecConst>("Derived")->symbol->scope, cv::kScopePublic);
  EXPECT_TRUE(asttest::Diagnostics().empty()) << plat::JoinCrLf(asttest::Diagnostics());
}

// Literals through the declaration pass into the constant's symbol: type, size, sign and value.
TEST_F(DeclarationPass, LiteralsGiveTheirTypeSizeAndValue) {
  const TParse p = Parse(
      "Const L1 = 1\nConst L2 = 2\nConst L256 = 256\nConst M1 = -1\nConst M129 = -129\n"
      "Const Half = 0.5\nConst HalfE = 5e-1\nConst Big = 4294967296\n");
  EXPECT_TRUE(p.ok) << ErrorList(p);
  struct TExpect {
    const char* name;
    uint8_t baseType;
    int32_t bits;
    uint8_t isSigned;
    int64_t value;
  };
  for (const TExpect& e :
       {TExpect{"L1", cv::basetype::kOrdinal, 1, 0, 1}, TExpect{"L2", cv::basetype::kOrdinal, 8, 0, 2},
        TExpect{"L256", cv::basetype::kOrdinal, 16, 0, 256}, TExpect{"M1", cv::basetype::kOrdinal, 8, 1, -1},
        TExpect{"M129", cv::basetype::kOrdinal, 16, 1, -129}}) {
    cv::TSym* symbol = Declared<cv::TASTDecConst>(e.name)->symbol;
    EXPECT_EQ(symbol->baseType, e.baseType) << e.name;
    EXPECT_EQ(symbol->elementSize, e.bits) << e.name;
    EXPECT_EQ(symbol->isSigned, e.isSigned) << e.name;
    EXPECT_EQ(symbol->ordinalValue, e.value) << e.name;
  }
  for (const char* name : {"Half", "HalfE"}) {
    cv::TSym* symbol = Declared<cv::TASTDecConst>(name)->symbol;
    EXPECT_EQ(symbol->baseType, cv::basetype::kReal) << name;
    EXPECT_EQ(symbol->realValue, 0.5L) << name;
  }
  // A value beyond the 32-bit range is reported where it is written.
  const auto& lines = cv::ASTError().Lines();
  ASSERT_EQ(lines.size(), 1u) << plat::JoinCrLf(asttest::Diagnostics());
  EXPECT_NE(lines[0].text.find("Constant value out of range"), std::string::npos) << lines[0].text;
  EXPECT_EQ(lines[0].position.line, 8);
}

// "^" folds, and the values show the precedence and the associativity: -2 ^ 2 is -(2 ^ 2), not
// (-2) ^ 2 = 4; 2 ^ 3 ^ 4 is (2 ^ 3) ^ 4 = 4096, not 2 ^ 81 (0 at the 32 bits of a power).
TEST_F(DeclarationPass, PowerBindsTighterThanTheSignAndFromTheLeft) {
  const TParse p = Parse("Const Neg = -2 ^ 2\nConst Chain = 2 ^ 3 ^ 4\n");
  EXPECT_TRUE(p.ok) << ErrorList(p);
  auto* neg = cv::AsOrdinalConstant(Declared<cv::TASTDecConst>("Neg")->Value());
  ASSERT_NE(neg, nullptr);
  EXPECT_EQ(neg->Value, -4);
  auto* chain = cv::AsOrdinalConstant(Declared<cv::TASTDecConst>("Chain")->Value());
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->Value, 4096);
}

TEST_F(DeclarationPass, VariableLinesBuildOneRegisteredBlockPerItem) {
  const TParse p = Parse("Dim a, b As Byte, c As String\nSystem Port PORTX As Byte Absolute 3968\n");
  EXPECT_TRUE(p.ok) << ErrorList(p);
  cv::TASTList& blocks = Main()->Variables().VarBlocks();
  ASSERT_EQ(blocks.Count(), 3);
  auto* first = dynamic_cast<cv::TASTDecVarBlock*>(blocks.First());
  auto* second = dynamic_cast<cv::TASTDecVarBlock*>(first->Next());
  auto* system = dynamic_cast<cv::TASTDecVarBlock*>(second->Next());
  ASSERT_TRUE(first && second && system);
  ASSERT_EQ(first->VariableSymbols().size(), 2u);
  EXPECT_EQ(first->VariableSymbols()[0]->name, "a");
  EXPECT_EQ(first->VariableSymbols()[1]->name, "b");
  ASSERT_EQ(first->pendingTypes.size(), 1u);
  EXPECT_EQ(first->pendingTypes[0].name, "byte");
  ASSERT_EQ(second->pendingTypes.size(), 1u);
  EXPECT_EQ(second->pendingTypes[0].name, "String");  // as written
  const auto* size = cv::AsOrdinalConstant(second->pendingTypes[0].size.get());
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(size->Value, 33);
  // A SYSTEM line without access modifier is Global; its variable carries both marks.
  EXPECT_EQ(system->visibility, cv::kScopeGlobal);
  ASSERT_EQ(system->VariableSymbols().size(), 1u);
  EXPECT_EQ(system->VariableSymbols()[0]->systemFlag, 1);
  EXPECT_EQ(system->VariableSymbols()[0]->portFlag, 1);
  // The main parser finds each block again at the same position.
  for (cv::TASTLink* block = blocks.First(); block != nullptr; block = block->Next()) {
    tree.PushScope(Main());
    EXPECT_EQ(tree.FindDeclaration(block->position), block);
    tree.PopScope();
  }
}

// A SYSTEM register is a register whether its address is written or not: without ABSOLUTE it is
// an alias of a register whose address the back end knows, and a Global line becomes Private.
TEST_F(DeclarationPass, SystemRegistersAreRegistersWithOrWithoutTheirAddress) {
  const TParse p =
      Parse("System PORTX As Byte Absolute 3968\nSystem WREG As Byte\nPublic System STATUS As Byte\n");
  EXPECT_TRUE(p.ok) << ErrorList(p);
  struct TExpected {
    const char* name;
    bool addressKnown;
    int32_t address;
    uint8_t visibility;
  };
  const TExpected expected[] = {{"PORTX", true, 3968, cv::kScopeGlobal},
                                {"WREG", false, 0, cv::kScopePrivate},
                                {"STATUS", false, 0, cv::kScopePublic}};
  cv::TASTList& blocks = Main()->Variables().VarBlocks();
  ASSERT_EQ(blocks.Count(), 3);
  cv::TASTLink* item = blocks.First();
  for (const TExpected& e : expected) {
    SCOPED_TRACE(e.name);
    auto* block = dynamic_cast<cv::TASTDecVarBlock*>(item);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->VariableSymbols().size(), 1u);
    const cv::TSym* v = block->VariableSymbols()[0];
    EXPECT_EQ(v->name, e.name);
    EXPECT_EQ(v->aliasFlag, 1);
    EXPECT_EQ(v->storageClass, cv::storage::kFixedRegister);
    EXPECT_EQ(v->registerPlaced != 0, e.addressKnown);
    EXPECT_EQ(v->address, e.address);
    EXPECT_EQ(block->visibility, e.visibility);
    item = item->Next();
  }
}

TEST_F(DeclarationPass, ArrayBoundsCheckTheLowerBound) {
  const TParse p = Parse("Dim t(0 To 7) As Byte\nDim u(1 To 7) As Byte\n");
  EXPECT_TRUE(p.ok) << ErrorList(p);
  const auto& lines = cv::ASTError().Lines();
  ASSERT_EQ(lines.size(), 1u) << plat::JoinCrLf(asttest::Diagnostics());
  EXPECT_NE(lines[0].text.find("Lower array bounds must equal zero"), std::string::npos) << lines[0].text;
  EXPECT_EQ(lines[0].position.line, 2);  // the line of u
}

TEST_F(DeclarationPass, TypesStructuresAndProcedures) {
  const TParse p = Parse(
      "Type Counter = Byte\n"
      "Structure Point\n  x As Byte\n  Union y As Byte\nEnd Structure\n"
      "Inline Overloads Sub Go()\nEnd Sub\n"
      "Function Name() As String\nEnd Function\n"
      "Function Sized() As String(20)\nEnd Function\n"
      "External Function Ext(a As Byte) As Byte \"ext_routine\"\n"
      "External Sub Proto(a As Byte)\n"
      "Event Changed(v As Byte)\n"
      "Interrupt Isr(2)\nEnd Interrupt\n"
      "Macro Twice(a, b)\nEnd Macro\n"
      "Compound Sub Both(Go, Proto)\n");
  EXPECT_TRUE(p.ok) << ErrorList(p);

  // The alias takes over the declaring node of its base with its other attributes; the node
  // itself stands in the declarations.
  auto* counter = dynamic_cast<cv::TASTDecType*>(Main()->Declarations().First());
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->name, "Counter");
  EXPECT_EQ(counter->symbol->objectByte, 0);
  EXPECT_EQ(counter->symbol->baseType, cv::basetype::kOrdinal);
  EXPECT_EQ(counter->symbol->elementSize, 8);

  auto* point = Declared<cv::TASTDecStruct>("Point");
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->memberBlocks.Count() + point->bitBlocks.Count(), 2);
  tree.PushScope(Main());
  EXPECT_EQ(tree.FindDeclaration(point->position), point);
  tree.PopScope();

  auto* go = Declared<cv::TASTDecSub>("Go");
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(go->IsInline());
  EXPECT_TRUE(go->Overloads());
  EXPECT_TRUE(go->symbol->Holds(cv::kind::kDefined));
  EXPECT_TRUE(go->symbol->Holds(cv::kind::kSub));
  EXPECT_EQ(go->EndPosition().line, 7);

  auto* name = Declared<cv::TASTDecFunc>("Name");
  auto* sized = Declared<cv::TASTDecFunc>("Sized");
  ASSERT_TRUE(name && sized);
  EXPECT_FALSE(name->ResultSizeGiven());
  ASSERT_NE(cv::AsOrdinalConstant(name->ResultSize()), nullptr);
  EXPECT_EQ(cv::AsOrdinalConstant(name->ResultSize())->Value, 2);
  EXPECT_TRUE(sized->ResultSizeGiven());
  EXPECT_TRUE(sized->ExplicitStringSize());
  EXPECT_EQ(cv::AsOrdinalConstant(sized->ResultSize())->Value, 20);

  auto* ext = Declared<cv::TASTDecFunc>("Ext");
  auto* proto = Declared<cv::TASTDecSub>("Proto");
  ASSERT_TRUE(ext && proto);
  EXPECT_EQ(ext->ExternalName(), "ext_routine");
  EXPECT_TRUE(ext->symbol->Holds(cv::kind::kExternalName));
  EXPECT_FALSE(ext->symbol->Holds(cv::kind::kNoBody));
  EXPECT_EQ(proto->ExternalName(), "");
  EXPECT_TRUE(proto->symbol->Holds(cv::kind::kNoBody));

  auto* changed = Declared<cv::TASTDecSub>("Changed");
  ASSERT_NE(changed, nullptr);
  EXPECT_TRUE(changed->IsEvent());

  auto* isr = Declared<cv::TASTDecInterrupt>("Isr");
  ASSERT_NE(isr, nullptr);
  ASSERT_NE(cv::AsOrdinalConstant(isr->VectorArgument()), nullptr);
  EXPECT_EQ(cv::AsOrdinalConstant(isr->VectorArgument())->Value, 2);
  EXPECT_EQ(isr->LevelArgument(), nullptr);

  auto* twice = Declared<cv::TASTDecMacro>("Twice");
  ASSERT_NE(twice, nullptr);
  EXPECT_EQ(twice->MacroParameterCount(), 2);

  auto* both = Declared<cv::TASTDecProcMulti>("Both");
  ASSERT_NE(both, nullptr);
  ASSERT_EQ(both->MemberNames().size(), 2u);
  EXPECT_EQ(both->MemberNames()[1].text, "Proto");
}

TEST_F(DeclarationPass, EnumerationMembersArePublicConstantsOfTheEnumeration) {
  const TParse p = Parse("Private Enum Colour As Byte\n  Red\n  Green = 5\nEnd Enum\n");
  EXPECT_TRUE(p.ok) << ErrorList(p);
  auto* colour = Declared<cv::TASTDecEnum>("Colour");
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour->symbol->scope, cv::kScopePrivate);
  tree.PushScope(Main());
  EXPECT_EQ(tree.FindDeclaration(colour->position), colour);
  tree.PopScope();
  cv::TSym* red = colour->FindLocalSymbol("Red");
  cv::TSym* green = colour->FindLocalSymbol("Green");
  ASSERT_TRUE(red && green);
  EXPECT_EQ(red->scope, cv::kScopePublic);
  EXPECT_EQ(green->scope, cv::kScopePublic);
  auto* redNode = dynamic_cast<cv::TASTDecConst*>(red->declaringNode);
  ASSERT_NE(redNode, nullptr);
  EXPECT_EQ(Main()->FindScopeSymbol("Red"), nullptr);
}

TEST_F(DeclarationPass, ParametersArePrivateGroupsWithModeAndDefault) {
  const TParse p = Parse(
      "Public Sub Put(ByRef target As Byte, ByRefConst table() As Byte, Optional count As Byte = 4)\nEnd "
      "Sub\n");
  EXPECT_TRUE(p.ok) << ErrorList(p);
  auto* put = Declared<cv::TASTDecSub>("Put");
  ASSERT_NE(put, nullptr);
  EXPECT_EQ(put->symbol->scope, cv::kScopePublic);
  ASSERT_EQ(put->Groups().Count(), 3);
  std::vector<cv::TSym*> formals;
  for (cv::TASTLink* g = put->Groups().First(); g != nullptr; g = g->Next())
    for (cv::TSym* s : dynamic_cast<cv::TASTDecVarBlock*>(g)->VariableSymbols()) formals.push_back(s);
  ASSERT_EQ(formals.size(), 3u);
  EXPECT_EQ(formals[0]->passingMode, cv::kByRef);
  EXPECT_EQ(formals[1]->passingMode, cv::kByRefConst);
  EXPECT_TRUE(formals[1]->Holds(cv::kind::kArray));
  EXPECT_TRUE(formals[1]->Holds(cv::kind::kProgramMemory));
  EXPECT_EQ(formals[2]->hasDefault, 1);
  for (cv::TSym* formal : formals) {
    EXPECT_EQ(formal->scope, cv::kScopePrivate) << formal->name;
    EXPECT_EQ(formal->storageClass, cv::storage::kParameter) << formal->name;
  }
  // The formals live in the procedure's own table, not the module's.
  EXPECT_EQ(Main()->FindScopeSymbol("target"), nullptr);
  EXPECT_NE(put->FindLocalSymbol("target"), nullptr);
}

TEST_F(DeclarationPass, ADefinitionAfterItsPrototypeFillsThePrototype) {
  const TParse p = Parse("External Sub Later(a As Byte)\nSub Later(b As Byte)\nEnd Sub\n");
  EXPECT_TRUE(p.ok) << ErrorList(p);
  int procedures = 0;
  for (cv::TASTLink* d = Main()->Declarations().First(); d != nullptr; d = d->Next())
    if (dynamic_cast<cv::TASTDecProc*>(d)) ++procedures;
  EXPECT_EQ(procedures, 1);
  auto* later = Declared<cv::TASTDecSub>("Later");
  ASSERT_NE(later, nullptr);
  EXPECT_FALSE(later->symbol->Holds(cv::kind::kNoBody));
  EXPECT_EQ(later->EndPosition().line, 3);
  // The main parser finds the prototype at the definition's position.
  tree.PushScope(Main());
  EXPECT_EQ(tree.FindDeclaration({2, 5}), later);
  tree.PopScope();
}

// A function's definition takes its prototype only when the results agree too: the same type
// (any letter case), the same written string length, the same SIZEOF parameter.
TEST_F(DeclarationPass, AFunctionTakesItsPrototypeOnlyWithTheSameResult) {
  struct TCase {
    const char* name;
    const char* prototypeResult;
    const char* definitionResult;
    bool merged;
  };
  const TCase cases[] = {
      {"same type", "Byte", "Byte", true},
      {"type in other letter case", "byte", "BYTE", true},
      {"other type", "Byte", "UShort", false},
      {"same string length", "String(8)", "String(8)", true},
      {"other string length", "String(8)", "String(16)", false},
      {"length written once", "String", "String(8)", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    tree.Clear();
    cv::ASTError().Clear();
    const std::string text = std::string("External Function Twice(v As Byte) As ") + c.prototypeResult +
                             "\nFunction Twice(v As Byte) As " + c.definitionResult + "\nEnd Function\n";
    Parse(text);
    ASSERT_NE(Main(), nullptr);
    int procedures = 0;
    for (cv::TASTLink* d = Main()->Declarations().First(); d != nullptr; d = d->Next())
      if (dynamic_cast<cv::TASTDecFunc*>(d)) ++procedures;
    EXPECT_EQ(procedures, c.merged ? 1 : 2);
  }
}

TEST_F(DeclarationPass, BinaryJunkEndsWithNumberedErrorsNotACrash) {
  std::string junk = "Const A = 1\n";
  for (int i = 0; i < 400; ++i) junk += static_cast<char>((i * 37 + 11) % 256);
  junk += "\nSub S(\n  If Then Else\n";
  const TParse p = Parse(junk);
  EXPECT_FALSE(p.ok);
  EXPECT_FALSE(p.errors.empty());
  EXPECT_EQ(tree.ScopeDepth(), 1u);
  ASSERT_NE(Main(), nullptr);
}

// Parentheses or blocks nested past the parser's limit end the parse with one numbered error
// where the limit is passed, never a stack overflow; the tree stays consistent.
TEST_F(DeclarationPass, NestingPastTheLimitIsOneNumberedError) {
  struct Case {
    const char* name;
    std::string text;
  };
  const int depth = 5000;
  std::string sub = "Sub S()\n";
  for (int i = 0; i < depth; ++i) sub += "While True\n";
  for (int i = 0; i < depth; ++i) sub += "Wend\n";
  sub += "End Sub\n";
  const Case cases[] = {
      {"constant", "Const A = " + std::string(depth, '(') + "1" + std::string(depth, ')') + "\n"},
      {"statement",
       "Sub S()\n  x = " + std::string(depth, '(') + "1" + std::string(depth, ')') + "\nEnd Sub\n"},
      {"blocks", sub},
  };
  for (const Case& c : cases) {
    cv::ASTError().Clear();
    tree.Clear();
    const TParse p = Parse(c.text);
    EXPECT_FALSE(p.ok) << c.name;
    EXPECT_TRUE(p.errors.empty()) << c.name << ": " << ErrorList(p);  // no cascade of syntax errors
    const Lines d = asttest::Diagnostics();
    ASSERT_EQ(d.size(), 1u) << c.name << ": " << plat::JoinCrLf(d);
    EXPECT_NE(d[0].find(cv::GeneralErrorText(cv::kNestingTooDeep)), std::string::npos) << d[0];
    EXPECT_EQ(tree.ScopeDepth(), 1u) << c.name;
  }
}

}  // namespace
