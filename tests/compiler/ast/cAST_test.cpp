#include "compiler/ast/cAST.h"

#include <gtest/gtest.h>

#include "AstTestKit.h"
#include "compiler/ast/cASTDec.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExpID.h"
#include "compiler/ast/cASTISR.h"
#include "compiler/ast/cASTStatCall.h"
#include "compiler/codegen/cASTCodeStatement.h"
#include "compiler/driver/cASTErrorText.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "compiler/frontend/cPreControl.h"
#include "support/FakeCodeList.h"
#include "support/ParamName.h"

namespace {

using asttest::Diagnostics;
using asttest::SuiteKit;
using asttest::TCountedNode;
using asttest::TFakeBlock;
using asttest::TFakeModule;
using asttest::TFakeProcedure;
using asttest::TLogNode;
using cv::TAST;
using cv::TASTLink;
using cv::TASTNode;
using cv::TPosition;
using cv::TSym;

std::string Err(int number, TPosition pos, const std::string& extra = "") {
  return cv::TASTError::FormatLine(cv::TASTError::THead::Error, cv::ASTError().CurrentFile(), pos,
                                   cv::SemanticErrorText(number, extra));
}

class TreeRoot : public ::testing::Test {
 protected:
  TreeRoot() {
    SuiteKit::Select("Corvane 8");
    root = std::make_unique<TAST>();
  }
  ~TreeRoot() override { cv::PreControl().Reset(); }

  // A module made the main unit (filed at the root) and opened as the scope.
  TFakeModule& OpenProgram(const std::string& name = "Main", const std::string& path = "/src/main.bas") {
    auto* m = static_cast<TFakeModule*>(
        root->AddToScope(std::make_unique<TFakeModule>(root.get(), name, path, &log)));
    root->PushScope(m);
    return *m;
  }
  // A module filed into the current module (an import) and opened.
  TFakeModule& OpenImport(const std::string& name, const std::string& path) {
    auto* m = static_cast<TFakeModule*>(
        root->AddToScope(std::make_unique<TFakeModule>(root->CurrentScope(), name, path, &log)));
    root->PushScope(m);
    return *m;
  }
  std::unique_ptr<TASTNode> Node(int* freed = nullptr) {
    return std::make_unique<TCountedNode>(root->CurrentScope(), freed);
  }
  // What a constant expression made: "ordinal:<value>/<type code>", "real:<value>",
  // "string:<text>", "id:<name>", "empty" (a bare expression), "(none)".
  static std::string Made(const std::unique_ptr<TASTLink>& e) {
    if (!e) return "(none)";
    if (const auto* k = dynamic_cast<const cv::TASTExpConstOrdinal*>(e.get()))
      return "ordinal:" + std::to_string(k->Value) + "/" + std::to_string(k->TypeCode);
    if (const auto* r = dynamic_cast<const cv::TASTExpConstReal*>(e.get()))
      return "real:" + std::to_string(static_cast<double>(r->Value));
    if (const auto* t = dynamic_cast<const cv::TASTExpConstString*>(e.get())) return "string:" + t->Text;
    if (const auto* id = dynamic_cast<const cv::TASTExpID*>(e.get()))
      return "id:" + id->Name + (id->Symbol != nullptr ? "" : " (unbound)");
    if (typeid(*e) == typeid(cv::TASTExp)) return "empty";
    return "?";
  }
  // A constant declared in the module: CONST name = value, or without a value.
  cv::TASTDecConst* Constant(TFakeModule& module, const std::string& name, std::unique_ptr<cv::TASTExp> value,
                             uint8_t visibility = cv::kScopePrivate) {
    auto node = std::make_unique<cv::TASTDecConst>(&module, TPosition{1, 7}, visibility, name);
    if (value) node->SetValue(std::move(value));
    return static_cast<cv::TASTDecConst*>(module.Add(std::move(node)));
  }

  SuiteKit kit;
  asttest::DiagnosticsGuard guard;
  std::vector<std::string> log;
  std::unique_ptr<TAST> root;
};

// ---- scope stack ----------------------------------------------------------------------------

TEST_F(TreeRoot, OnlyTheRootOnTheStackHasNoFileIndexAndCannotBePopped) {
  EXPECT_EQ(root->CurrentScope(), root.get());
  EXPECT_EQ(root->CurrentFileIndex(), -1);
  EXPECT_EQ(root->CurrentModule(), nullptr);
  root->PopScope();
  EXPECT_EQ(root->CurrentScope(), root.get()) << "the root stays";
  EXPECT_EQ(root->LastClosedScope(), root.get());
  EXPECT_EQ(root->ScopeDepth(), 1u);
}

TEST_F(TreeRoot, FindScopeAndCurrentModuleSearchFromTheTop) {
  TFakeModule& program = OpenProgram();
  TFakeModule& library = OpenImport("Lib", "/src/lib.bas");
  TFakeProcedure procedure(&library);
  root->PushScope(&procedure);
  EXPECT_EQ(root->CurrentModule(), &library);
  EXPECT_EQ(root->FindScope<TFakeModule>(), &library);
  EXPECT_EQ(root->FindScope<TFakeProcedure>(), &procedure);
  EXPECT_EQ(root->FindScope<TFakeBlock>(), nullptr);
  root->PopScope();
  root->PopScope();
  EXPECT_EQ(root->LastClosedScope(), &library);
  EXPECT_EQ(root->CurrentModule(), &program);
}

TEST_F(TreeRoot, TheFileIndexComesFromTheInnermostRegisteredModule) {
  TFakeModule& program = OpenProgram();
  EXPECT_EQ(root->CurrentFileIndex(), -1) << "not yet a module file";
  root->AddModuleFile(program.SourcePath(), &program);
  EXPECT_EQ(program.moduleFileIndex, 0);
  TFakeModule& library = OpenImport("Lib", "/src/lib.bas");
  EXPECT_EQ(root->CurrentFileIndex(), 0) << "the library's file is not registered: the program's counts";
  root->AddModuleFile(library.SourcePath(), &library);
  EXPECT_EQ(root->CurrentFileIndex(), 1);
  root->AddModuleFile(library.SourcePath(), &program);
  EXPECT_EQ(root->FindModuleFile("/src/lib.bas"), &library) << "once per path";
  std::vector<cv::TModuleFile> files;
  root->GetModuleFiles(files);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[1].path, "/src/lib.bas");
  EXPECT_EQ(files[1].module, &library);
}

// ---- filing -----------------------------------------------------------------------------------

TEST_F(TreeRoot, AModuleFiledAtTheRootBecomesTheMainUnit) {
  TFakeModule& program = OpenProgram();
  EXPECT_EQ(root->MainUnit(), &program);
  EXPECT_TRUE(Diagnostics().empty());
}

TEST_F(TreeRoot, AnyOtherNodeAtTheRootIsRefusedWithSystemError114) {
  int freed = 0;
  cv::ASTError().SetCurrentFile("/src/main.bas");
  EXPECT_EQ(root->AddToScope(Node(&freed)), nullptr);
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(Diagnostics(), (std::vector<std::string>{Err(114, cv::kNoPosition, "TAST.AddToScope()")}));
  EXPECT_EQ(root->MainUnit(), nullptr);
}

TEST_F(TreeRoot, NodesGoToTheRoleOfTheCurrentScopeAndTakeTheFileIndex) {
  TFakeModule& program = OpenProgram();
  root->AddModuleFile(program.SourcePath(), &program);
  TASTNode* atModule = root->AddToScope(Node());
  EXPECT_EQ(program.items.Last(), atModule);
  EXPECT_EQ(atModule->fileIndex, 0);

  TFakeProcedure procedure(&program);
  root->PushScope(&procedure);
  TASTNode* inProcedure = root->AddToScope(Node());
  EXPECT_EQ(procedure.body.items.Last(), inProcedure) << "a member scope: AddMember";

  TFakeBlock block(&procedure);
  root->PushScope(&block);
  TASTNode* inBlock = root->AddToScope(Node());
  EXPECT_EQ(block.items.Last(), inBlock) << "a statement scope: AddItem";
  EXPECT_TRUE(Diagnostics().empty());
}

TEST_F(TreeRoot, AScopeWithoutARoleOrNoScopeRefusesAndFrees) {
  OpenProgram();
  TASTLink plain(root->CurrentScope());
  root->PushScope(&plain);
  int freed = 0;
  EXPECT_EQ(root->AddToScope(Node(&freed)), nullptr);
  root->PushScope(nullptr);  // the main parser pushes "none" for an unregistered declaration
  EXPECT_EQ(root->AddToScope(Node(&freed)), nullptr);
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(Diagnostics().size(), 1u) << "the same line twice is listed once";
  EXPECT_EQ(Diagnostics()[0], Err(114, cv::kNoPosition, "TAST.AddToScope()"));
  EXPECT_EQ(root->AddToScope(nullptr), nullptr);
}

TEST_F(TreeRoot, AddToModuleScopeNeedsAnOpenModule) {
  int freed = 0;
  EXPECT_EQ(root->AddToModuleScope(Node(&freed)), nullptr);
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(Diagnostics(), (std::vector<std::string>{Err(114, cv::kNoPosition, "TAST.AddToModuleScope()")}));
  TFakeModule& program = OpenProgram();
  TFakeBlock block(&program);
  root->PushScope(&block);
  TASTNode* filed = root->AddToModuleScope(Node());
  EXPECT_EQ(program.items.Last(), filed) << "past the block, into the module";
}

TEST_F(TreeRoot, StaticInitialValuesGoToTheModuleAndAreRecordedInTheBlock) {
  TFakeModule& program = OpenProgram();
  TFakeProcedure procedure(&program);
  root->PushScope(&procedure);
  TASTNode* assign = root->AddStaticAssignToScope(Node());
  EXPECT_EQ(program.items.Last(), assign);
  EXPECT_EQ(procedure.body.staticAssigns, (std::vector<TASTNode*>{assign})) << "a procedure: its body block";

  TFakeBlock block(&procedure);
  root->PushScope(&block);
  TASTNode* second = root->AddStaticAssignToScope(Node());
  EXPECT_EQ(block.staticAssigns, (std::vector<TASTNode*>{second}));

  root->PopScope();
  root->PopScope();
  int freed = 0;
  EXPECT_EQ(root->AddStaticAssignToScope(Node(&freed)), nullptr) << "a module is no block";
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(Diagnostics(),
            (std::vector<std::string>{Err(114, cv::kNoPosition, "TAST.AddStaticAssignToScope()")}));
}

TEST_F(TreeRoot, CreateLabelTurnsTheLastCallIntoALabel) {
  TFakeModule& program = OpenProgram();
  TFakeProcedure procedure(&program);
  root->PushScope(&procedure);
  int freed = 0;
  root->AddToScope(Node());
  // "Again:" as the parser reads it: a call statement of the bare name.
  auto statement = std::make_unique<cv::TASTStatCall>(&procedure, TPosition{5, 1});
  statement->SetExpression(std::make_unique<cv::TASTExpID>(&procedure, TPosition{5, 1}, "Again"));
  TASTNode* call = root->AddToScope(std::move(statement));
  root->CreateLabel();
  auto* label = dynamic_cast<cv::TASTStatLabel*>(procedure.body.items.Last());
  ASSERT_NE(label, nullptr);
  EXPECT_NE(static_cast<TASTNode*>(label), call);
  EXPECT_EQ(label->LabelName(), "Again");
  EXPECT_EQ(label->position, (TPosition{5, 1}));
  EXPECT_TRUE(Diagnostics().empty());

  // The last statement is now no call: a counted node.
  root->AddToScope(Node(&freed));

  root->CreateLabel();
  EXPECT_EQ(Diagnostics(), (std::vector<std::string>{Err(114, cv::kNoPosition, "CreateLabel()")}));
  EXPECT_EQ(freed, 1) << "the statement that could not become a label is dropped";

  cv::ASTError().Clear();
  TFakeBlock empty(&procedure);
  root->PushScope(&empty);
  root->CreateLabel();  // an empty block: nothing
  root->PopScope();
  root->PopScope();
  root->CreateLabel();  // a module: nothing
  EXPECT_TRUE(Diagnostics().empty());
}

TEST_F(TreeRoot, MergePrototypePutsTheEarlierDeclarationInPlace) {
  TFakeModule& program = OpenProgram();
  int freed = 0;
  TFakeProcedure earlier(&program);
  program.prototype = &earlier;
  std::unique_ptr<TASTNode> definition = std::make_unique<TFakeProcedure>(&program, &freed);
  auto* defined = static_cast<TFakeProcedure*>(definition.get());
  defined->position = {20, 5};
  root->RegisterDeclaration(defined);
  root->PushScope(defined);

  TASTNode* answer = root->MergePrototype(definition);
  EXPECT_EQ(answer, &earlier);
  EXPECT_EQ(root->CurrentScope(), &earlier);
  EXPECT_EQ(definition, nullptr);
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(root->FindDeclaration({20, 5}), &earlier)
      << "the main parser finds the node that holds the definition";
  root->PopScope();
  EXPECT_EQ(root->CurrentScope(), &program);
}

TEST_F(TreeRoot, MergePrototypeLeavesANewProcedureAlone) {
  TFakeModule& program = OpenProgram();
  std::unique_ptr<TASTNode> procedure = std::make_unique<TFakeProcedure>(&program);
  TASTNode* raw = procedure.get();
  root->PushScope(raw);
  EXPECT_EQ(root->MergePrototype(procedure), raw) << "no earlier declaration";
  program.prototype = raw;
  EXPECT_EQ(root->MergePrototype(procedure), raw) << "the same node";
  EXPECT_EQ(root->CurrentScope(), raw);
  std::unique_ptr<TASTNode> none;
  EXPECT_EQ(root->MergePrototype(none), nullptr);
}

TEST_F(TreeRoot, MergePrototypeCallsLeaveOverloadSet) {
  TFakeModule& program = OpenProgram();
  TFakeProcedure earlier(&program);
  program.prototype = &earlier;
  bool left = false;
  class TWatched : public TFakeProcedure {
   public:
    TWatched(TASTNode* parent, bool* left) : TFakeProcedure(parent), left_(left) {}
    void LeaveOverloadSet() override { *left_ = true; }

   private:
    bool* left_;
  };
  std::unique_ptr<TASTNode> definition = std::make_unique<TWatched>(&program, &left);
  root->PushScope(definition.get());
  root->MergePrototype(definition);
  EXPECT_TRUE(left);
}

// ---- registries -------------------------------------------------------------------------------

TEST_F(TreeRoot, ModulesRegisterOncePerPath) {
  TFakeModule first(root.get(), "A", "/src/a.bas");
  TFakeModule second(root.get(), "A2", "/src/a.bas");
  root->AddModule(&first);
  root->AddModule(&second);
  EXPECT_EQ(root->FindModule("/src/a.bas"), &first) << "the first registration wins";
  EXPECT_EQ(root->FindModule("/src/b.bas"), nullptr);
}

struct DeclarationCase {
  const char* what;
  const char* findIn;  // module open when looking up
  TPosition found;     // the position looked up
  bool hit;
};

class DeclarationRegistry : public TreeRoot, public ::testing::WithParamInterface<DeclarationCase> {};

TEST_P(DeclarationRegistry, KeyedByModuleNameColumnAndLine) {
  const DeclarationCase& c = GetParam();
  TFakeModule& program = OpenProgram("Main", "/src/main.bas");
  auto declared = std::make_unique<TCountedNode>(&program, nullptr);
  declared->position = {12, 7};  // line 12, column 7
  TASTNode* node = root->AddToScope(std::move(declared));
  root->RegisterDeclaration(node);
  EXPECT_EQ(root->DeclarationKey({12, 7}), "Main.7.12");
  root->PopScope();
  TFakeModule other(root.get(), "Other", "/src/other.bas");
  root->PushScope(std::string(c.findIn) == "Other" ? static_cast<TASTNode*>(&other) : &program);
  EXPECT_EQ(root->FindDeclaration(c.found), c.hit ? node : nullptr) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DeclarationRegistry,
    ::testing::Values(DeclarationCase{"same module same place", "Main", {12, 7}, true},
                      DeclarationCase{"another module same place", "Other", {12, 7}, false},
                      DeclarationCase{"line and column swapped", "Main", {7, 12}, false},
                      DeclarationCase{"next column", "Main", {12, 8}, false},
                      DeclarationCase{"line 1 column 27 is no line 12 column 7", "Main", {1, 27}, false}),
    CVTEST_NAME_BY(what));

TEST_F(TreeRoot, TheFirstRegistrationAtAPlaceWinsAndNoModuleMeansNoRegistration) {
  auto loose = std::make_unique<TCountedNode>(root.get(), nullptr);
  loose->position = {3, 3};
  root->RegisterDeclaration(loose.get());
  EXPECT_EQ(loose->Registration(), nullptr) << "no module open";
  TFakeModule& program = OpenProgram();
  TASTNode* first = root->AddToScope(Node());
  first->position = {3, 3};
  TASTNode* second = root->AddToScope(Node());
  second->position = {3, 3};
  root->RegisterDeclaration(first);
  root->RegisterDeclaration(second);
  EXPECT_EQ(root->FindDeclaration({3, 3}), first);
  EXPECT_EQ(second->Registration(), nullptr);
  (void)program;
}

TEST_F(TreeRoot, AFreedDeclarationIsNotFoundAgain) {
  TFakeModule& program = OpenProgram();
  TASTNode* node = root->AddToScope(Node());
  node->position = {5, 1};
  root->RegisterDeclaration(node);
  program.items.Delete(static_cast<TASTLink*>(node));
  EXPECT_EQ(root->FindDeclaration({5, 1}), nullptr);
}

TEST_F(TreeRoot, ResetModuleFilesKeepsModulesAndDeclarations) {
  TFakeModule& program = OpenProgram();
  root->AddModule(&program);
  root->AddModuleFile(program.SourcePath(), &program);
  TASTNode* node = root->AddToScope(Node());
  node->position = {9, 2};
  root->RegisterDeclaration(node);
  root->ResetModuleFiles();
  EXPECT_EQ(root->CurrentScope(), root.get());
  EXPECT_EQ(root->ScopeDepth(), 1u);
  EXPECT_TRUE(root->ModuleFiles().empty());
  EXPECT_EQ(root->FindModuleFile(program.SourcePath()), nullptr);
  EXPECT_EQ(root->FindModule(program.SourcePath()), &program);
  root->PushScope(&program);
  EXPECT_EQ(root->FindDeclaration({9, 2}), node);
}

TEST_F(TreeRoot, ClearEmptiesEverythingAndRegistersTheBuiltinsAgain) {
  cv::ASTISR().eventHandlerCalledFromMain = true;
  cv::SetRuntimeRoutineFlag(cv::TRuntimeRoutine::fpadd);
  int freed = 0;
  TFakeModule& program = OpenProgram();
  root->AddModule(&program);
  root->AddModuleFile(program.SourcePath(), &program);
  auto kept = std::make_unique<TCountedNode>(&program, &freed);
  kept->position = {4, 4};
  TASTNode* node = root->AddToScope(std::move(kept));
  root->RegisterDeclaration(node);
  auto own = std::make_unique<TSym>("UserName");
  root->AddSymbol(std::move(own));
  root->PassNumber = 2;
  root->DeclarationPass = 1;

  root->Clear();
  EXPECT_EQ(freed, 1) << "the main unit is freed with its nodes";
  EXPECT_EQ(root->MainUnit(), nullptr);
  EXPECT_EQ(root->FindScopeSymbol("UserName"), nullptr);
  EXPECT_NE(root->FindScopeSymbol("byte"), nullptr);
  EXPECT_EQ(root->FindModule("/src/main.bas"), nullptr);
  EXPECT_TRUE(root->ModuleFiles().empty());
  EXPECT_EQ(root->PassNumber, 0);
  EXPECT_EQ(root->DeclarationPass, 0);
  EXPECT_EQ(root->CurrentScope(), root.get());
  EXPECT_FALSE(cv::ASTISR().eventHandlerCalledFromMain) << "the interrupt manager is reset";
  EXPECT_FALSE(cv::RuntimeRoutineFlag(cv::TRuntimeRoutine::fpadd))
      << "the run-time routine flags are cleared";
}

// ---- constant expressions -----------------------------------------------------------------

TEST_F(TreeRoot, LiteralTokensBecomeConstants) {
  EXPECT_EQ(Made(root->CreateConstFactor("&H10", 3, nullptr, {1, 1})), "ordinal:16/3");
  EXPECT_EQ(Made(root->CreateConstFactor("1.5", 4, nullptr, {1, 1})), "real:1.500000");
  EXPECT_EQ(Made(root->CreateConstFactor("\"ab\"", 5, nullptr, {1, 1})), "string:ab");
  EXPECT_EQ(Made(root->CreateConstFactor("x", 7, nullptr, {1, 1})), "empty");
  auto e = root->CreateConstFactor("65", 2, nullptr, {2, 3});
  EXPECT_EQ(Made(e), "string:A");
  EXPECT_EQ(e->Parent(), root->CurrentScope());
  EXPECT_EQ(e->position, (TPosition{2, 3}));
  EXPECT_TRUE(Diagnostics().empty());
}

TEST_F(TreeRoot, ABadCharacterCodeIsError14) {
  EXPECT_EQ(Made(root->CreateConstFactor("#300", 2, nullptr, {4, 9})), "empty");
  EXPECT_EQ(Diagnostics(), (std::vector<std::string>{Err(14, {4, 9})}));
}

struct CharCodeCase {
  const char* text;
  int code;  // -1: refused
};

class CharCodes : public ::testing::TestWithParam<CharCodeCase> {};

TEST_P(CharCodes, DecimalUnlessAHexLetterAppears) {
  auto v = TAST::ParseCharCode(GetParam().text);
  if (GetParam().code < 0) {
    EXPECT_FALSE(v.has_value()) << GetParam().text;
  } else {
    ASSERT_TRUE(v.has_value()) << GetParam().text;
    EXPECT_EQ(*v, GetParam().code) << GetParam().text;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CharCodes,
                         ::testing::Values(CharCodeCase{"65", 65}, CharCodeCase{" #13 ", 13},
                                           CharCodeCase{"#ff", 255}, CharCodeCase{"1F", 31},
                                           CharCodeCase{"0A", 10}, CharCodeCase{"255", 255},
                                           CharCodeCase{"256", -1}, CharCodeCase{"100", 100},
                                           CharCodeCase{"#", -1}, CharCodeCase{"", -1},
                                           CharCodeCase{"1G", -1}, CharCodeCase{"-1", -1}),
                         CVTEST_NAME_BY(text));

TEST_F(TreeRoot, AnUndeclaredNameIsSilentInTheDeclarationPassAndError6Later) {
  root->PassNumber = 1;
  EXPECT_EQ(Made(root->CreateConstFactor("Nowhere", 0, nullptr, {3, 4})), "empty");
  EXPECT_TRUE(Diagnostics().empty());
  root->PassNumber = 2;
  EXPECT_EQ(Made(root->CreateConstFactor("Nowhere", 0, nullptr, {3, 4})), "empty");
  EXPECT_EQ(Diagnostics(), (std::vector<std::string>{Err(6, {3, 4}, "Nowhere")}));
}

TEST_F(TreeRoot, PreprocessorDefinesWithValuesAndSystemSymbolsAreConstants) {
  cv::TPreControl& pre = cv::PreControl();
  pre.OptionDirective("TreeTestNoValue", nullptr, false, false, {1, 1});
  pre.OptionDirective("TreeTestValue",
                      std::make_unique<cv::TPreExpOrdinal>(42, cv::kPreKindOrdinal, TPosition{1, 1}), false,
                      false, {1, 1});
  pre.OptionDirective("TreeTestFlag", cv::TPreExpOrdinal::Boolean(true, {1, 1}), false, true, {1, 1});
  pre.VariableDirective("TreeTestSystem", cv::TPreExpString::Raw("abc", {1, 1}), {1, 1});
  pre.ConstDirective("TreeTestConst",
                     std::make_unique<cv::TPreExpOrdinal>(7, cv::kPreKindOrdinal, TPosition{1, 1}), {1, 1});
  EXPECT_FALSE(TAST::IsPreprocessorConstant("TreeTestNoValue")) << "a define without a value";
  EXPECT_TRUE(TAST::IsPreprocessorConstant("treetestvalue"));
  EXPECT_TRUE(TAST::IsPreprocessorConstant("TreeTestSystem"));
  EXPECT_FALSE(TAST::IsPreprocessorConstant("TreeTestConst")) << "constant-class symbols do not count";
  EXPECT_FALSE(TAST::IsPreprocessorConstant("TreeTestAbsent"));

  root->PassNumber = 2;
  EXPECT_EQ(Made(root->CreateConstFactor("TreeTestValue", 0, nullptr, {1, 1})), "ordinal:42/3");
  EXPECT_EQ(Made(root->CreateConstFactor("TreeTestFlag", 0, nullptr, {1, 1})), "ordinal:1/1");
  EXPECT_EQ(Made(root->CreateConstFactor("TreeTestSystem", 0, nullptr, {1, 1})), "string:abc");
  EXPECT_TRUE(Diagnostics().empty());
  EXPECT_EQ(Made(root->PreprocessorConstant("TreeTestNoValue", {6, 6})), "empty");
  EXPECT_EQ(Diagnostics(), (std::vector<std::string>{Err(14, {6, 6})}));
}

TEST_F(TreeRoot, NamedConstantsCopyTheirValueOthersAreError14OrIdentifiers) {
  TFakeModule& program = OpenProgram();
  Constant(program, "Limit", cv::TASTExpConstOrdinal::FromValue(nullptr, {1, 15}, 300));
  Constant(program, "Unset", nullptr);
  program.AddSymbol(std::make_unique<TSym>("Counter"));
  root->PassNumber = 2;
  auto copy = root->CreateConstFactor("LIMIT", 0, nullptr, {1, 2});
  EXPECT_EQ(Made(copy), "ordinal:300/3");
  EXPECT_EQ(copy->position, (TPosition{1, 2})) << "a copy at the name";
  EXPECT_EQ(Made(root->ConstantByName("limit", {1, 2})), "ordinal:300/3");
  EXPECT_TRUE(Diagnostics().empty());

  EXPECT_EQ(Made(root->CreateConstFactor("Unset", 0, nullptr, {2, 2})), "empty");
  EXPECT_EQ(Made(root->ConstantByName("Unset", {2, 2})), "(none)") << "ConstantByName reports nothing";
  EXPECT_EQ(Made(root->CreateConstFactor("Counter", 0, nullptr, {3, 2})), "empty");
  EXPECT_EQ(Diagnostics(), (std::vector<std::string>{Err(14, {2, 2}), Err(14, {3, 2})}));

  root->SetAbsoluteParsing(true);
  EXPECT_EQ(Made(root->CreateConstFactor("Counter", 0, nullptr, {4, 2})), "id:Counter");
  EXPECT_EQ(Made(root->ConstantByName("Counter", {4, 2})), "(none)");
}

TEST_F(TreeRoot, AQualifiedNameWalksThroughPublicDeclarations) {
  TFakeModule& program = OpenProgram();
  TFakeModule library(&program, "Lib", "/src/lib.bas");
  auto libSymbol = std::make_unique<TSym>("Lib");
  libSymbol->scope = cv::kScopePublic;
  libSymbol->declaringNode = &library;
  program.AddSymbol(std::move(libSymbol));
  Constant(library, "Speed", cv::TASTExpConstOrdinal::FromValue(nullptr, {1, 15}, 7), cv::kScopePublic);
  Constant(library, "Secret", cv::TASTExpConstOrdinal::FromValue(nullptr, {2, 15}, 8), cv::kScopePrivate);
  root->PassNumber = 2;
  std::vector<cv::TPathEntry> path{{"Lib", {5, 10}}, {"Speed", {5, 14}}};
  EXPECT_EQ(Made(root->CreateConstFactor("Speed", 0, &path, {5, 10})), "ordinal:7/3");
  path[1] = {"Secret", {5, 14}};
  EXPECT_EQ(Made(root->CreateConstFactor("Secret", 0, &path, {5, 10})), "empty");
  EXPECT_EQ(Diagnostics(), (std::vector<std::string>{Err(6, {5, 14}, "Secret")}))
      << "at the entry's position";
  cv::ASTError().Clear();
  std::vector<cv::TPathEntry> dotted{{"Lib", {6, 1}}, {".", {6, 4}}, {"Speed", {6, 5}}};
  EXPECT_EQ(Made(root->CreateConstFactor("Lib", 0, &dotted, {6, 1})), "empty")
      << "a \".\" ends the walk: the value of Lib, a module, not Speed's";
  EXPECT_EQ(Diagnostics(), (std::vector<std::string>{Err(14, {6, 1})}));
}

TEST_F(TreeRoot, SizeOfConstantGivesTheSymbolsBytes) {
  TFakeModule& program = OpenProgram();
  auto word = std::make_unique<TSym>("Word16");
  word->elementSize = 16;
  program.AddSymbol(std::move(word));
  EXPECT_EQ(Made(root->SizeOfConstant("word16", {1, 1})), "ordinal:2/3");
  EXPECT_EQ(Made(root->SizeOfConstant("byte", {1, 1})), "ordinal:1/3") << "from the global table";
  EXPECT_EQ(Made(root->SizeOfConstant("NoSuch", {2, 5})), "empty");
  EXPECT_EQ(Diagnostics(), (std::vector<std::string>{Err(6, {2, 5}, "NoSuch")}));
}

// ---- passes -----------------------------------------------------------------------------------

// The root's passes over a code list that records what the root asks of it.
class RootPasses : public TreeRoot {
 protected:
  ~RootPasses() override { cv::Options().isrVectorHigh = 0; }
  cvtest::TRecordingCodeList code;
};

TEST_F(RootPasses, WithoutAMainUnitNothingRuns) {
  root->Resolve();
  root->PrepareCode(code);
  root->GenerateConfig(code);
  root->GenerateMainBlock(code);
  EXPECT_TRUE(code.log.empty());
  std::vector<std::string> list;
  root->ListHardwareRegisters(list);
  EXPECT_TRUE(list.empty());
}

TEST_F(RootPasses, TheMainUnitFlagIsSetBeforeResolving) {
  TFakeModule& program = OpenProgram();
  root->CheckTypes();
  EXPECT_FALSE(program.mainUnit);
  root->ResolveDeclarations();
  EXPECT_TRUE(program.mainUnit);
  program.mainUnit = false;
  root->Resolve();
  EXPECT_TRUE(program.mainUnit);
  EXPECT_EQ(log, (std::vector<std::string>{"Main:CheckTypes", "Main:ResolveDeclarations", "Main:Resolve"}));
}

TEST_F(RootPasses, CodePassesRunInsideARegisterScope) {
  TFakeModule& program = OpenProgram();
  program.onCodePass = [this](cv::TCodeList&) { code.log.push_back("module"); };
  root->Generate(code);
  EXPECT_EQ(code.log, (std::vector<std::string>{"PushRegisterScope", "SetInterruptContext 0", "module",
                                                "PopRegisterScope"}));
  code.log.clear();
  code.highWater = 48;
  root->PrepareCode(code);
  EXPECT_EQ(code.log, (std::vector<std::string>{"PushRegisterScope", "module", "PopRegisterScope"}));
  EXPECT_EQ(root->WorkingRegisterMark(), 48);
  code.log.clear();
  // The interrupt vectors come first: a remapped high vector is one line of the 8-bit back end.
  cv::Options().isrVectorHigh = 0x2000;
  root->GenerateMainBlock(code);
  EXPECT_EQ(code.log, (std::vector<std::string>{"PushRegisterScope", "AddText    ON_INTERRUPT GOTO 0x02000",
                                                "SetInterruptContext 0", "module", "PopRegisterScope"}));
  EXPECT_TRUE(Diagnostics().empty()) << "the same working registers";
}

TEST_F(RootPasses, ADifferentHighWaterMarkIsError115AtTheMainUnit) {
  TFakeModule& program = OpenProgram();
  program.position = {1, 1};
  code.highWater = 16;
  root->PrepareCode(code);
  code.highWater = 24;
  root->GenerateMainBlock(code);
  EXPECT_EQ(Diagnostics(), (std::vector<std::string>{Err(115, {1, 1})}));
}

struct ConfigCase {
  const char* suite;
  const char* open;
  const char* close;
};

class ConfigBracket : public RootPasses, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(ConfigBracket, FramesTheFuseLinesOrLeavesNothing) {
  const ConfigCase& c = GetParam();
  SuiteKit::Select(c.suite);
  TFakeModule& program = OpenProgram();
  bool fuses = false;
  program.onCodePass = [&](cv::TCodeList& list) {
    if (fuses) list.AddText("   CONFIG FOSC = HS");
  };
  root->GenerateConfig(code);
  EXPECT_TRUE(code.lines.empty()) << "no fuse line: no bracket";
  fuses = true;
  root->GenerateConfig(code);
  EXPECT_EQ(code.lines, (std::vector<std::string>{c.open, "   CONFIG FOSC = HS", c.close}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ConfigBracket,
                         ::testing::Values(ConfigCase{"Corvane 8", " CONFIG", " ENDCONFIG"},
                                           ConfigCase{"Quorvel", " CONFIG", " ENDCONFIG"},
                                           ConfigCase{"PICBasic PRO", " #config", " #endconfig"},
                                           ConfigCase{"Gravine", "config_start", "config_end"},
                                           ConfigCase{"Gravine 24", "' configuration fuses...", " "},
                                           ConfigCase{"Corvane 16", "// configuration fuses...", " "}),
                         CVTEST_NAME_BY(suite));

TEST_F(RootPasses, ThePellionSuiteGetsNoConfigurationPass) {
  SuiteKit::Select("Pellion");
  OpenProgram();
  root->GenerateConfig(code);
  EXPECT_TRUE(code.lines.empty());
  EXPECT_EQ(log, std::vector<std::string>{}) << "the main unit's GenerateConfig does not run";
  EXPECT_EQ(code.log, (std::vector<std::string>{"PushRegisterScope", "PopRegisterScope"}));
}

TEST_F(RootPasses, HardwareRegistersFollowTheDeviceDefines) {
  TFakeModule& program = OpenProgram();
  root->AddToScope(std::make_unique<TLogNode>(&program, "PORTB", nullptr));
  std::vector<std::string> list;
  root->ListHardwareRegisters(list);
  ASSERT_GE(list.size(), 4u);
  const size_t n = list.size();
  EXPECT_EQ(list[n - 4], "");
  EXPECT_EQ(list[n - 3], "** HARDWARE REGISTERS **");
  EXPECT_EQ(list[n - 2], "PORTB=0x0000");
  EXPECT_EQ(list[n - 1], "** EOF **");
}

}  // namespace
