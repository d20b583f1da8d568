// The declaration base, type aliases and constants: declaring names into scopes (redeclaration,
// static names, Global references, scope declarations and overload sets), binding to existing
// symbols, the procedure-reference type, value simplification, alias resolution and typecasts.
#include "compiler/ast/cASTDec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "compiler/ast/AstTestKit.h"
#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTExpBinOp.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/frontend/cPreExp.h"

namespace {

using cv::TKindSet;
using cv::TPosition;
using cv::TSym;

class Declarations : public ::testing::Test {
 protected:
  asttest::DiagnosticsGuard guard;
  cv::TAST tree;
  cv::TASTProgram* program = nullptr;

  void SetUp() override {
    tree.Clear();
    auto unit = std::make_unique<cv::TASTProgram>(&tree, TPosition{1, 1}, "/p/main.bas", "main_program");
    program = unit.get();
    tree.AddToScope(std::move(unit));
  }

  // The numbers of the diagnostics, in order.
  static std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& line : cv::ASTError().Lines()) texts.push_back(line.text);
    return texts;
  }
  static int Count(const std::string& part) {
    int n = 0;
    for (const std::string& text : Messages())
      if (text.find(part) != std::string::npos) ++n;
    return n;
  }

  template <class T, class... A>
  T* Add(cv::TASTNode* scope, A&&... args) {
    auto node = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = node.get();
    if (auto* module = dynamic_cast<cv::IASTModuleScope*>(scope))
      module->Add(std::move(node));
    else if (auto* members = dynamic_cast<cv::IASTMemberScope*>(scope))
      members->AddMember(std::move(node));
    return raw;
  }
  cv::TASTDecConst* Const(cv::TASTNode* scope, const std::string& name,
                          uint8_t visibility = cv::kScopePrivate) {
    return Add<cv::TASTDecConst>(scope, scope, TPosition{3, 1}, visibility, name);
  }
  cv::TASTDecSub* Sub(cv::TASTNode* scope, const std::string& name, uint8_t visibility = cv::kScopePrivate) {
    return Add<cv::TASTDecSub>(scope, TKindSet{cv::kind::kDefined}, TPosition{4, 1}, visibility, name, scope);
  }
  std::unique_ptr<cv::TASTExp> Ordinal(int64_t value, uint8_t typeCode = cv::basetype::kOrdinal) {
    return cv::TASTExpConstOrdinal::FromValue(program, {5, 1}, value, typeCode);
  }
  // A type symbol in the root's table.
  TSym* RootType(const std::string& name, TKindSet kinds, uint8_t baseType, int32_t length = 0) {
    auto symbol = std::make_unique<TSym>(name);
    symbol->objectByte = 0;
    symbol->kinds = kinds;
    symbol->baseType = baseType;
    symbol->length = length;
    symbol->elementSize = 8;
    return tree.AddSymbol(std::move(symbol));
  }
};

// ---- declaring ------------------------------------------------------------------------------------

TEST_F(Declarations, ARedeclarationIsReportedOnceAndTheLaterSymbolIsFound) {
  cv::TASTDecSub* sub = Sub(program, "Work");
  cv::TASTDecConst* first = Const(sub, "x");
  cv::TASTDecConst* second = Const(sub, "x");
  EXPECT_EQ(Count("Identifier redeclared"), 1) << ::testing::PrintToString(Messages());
  ASSERT_TRUE(first->symbol && second->symbol);
  EXPECT_NE(first->symbol, second->symbol);
  EXPECT_EQ(sub->FindLocalSymbol("x"), second->symbol);
  EXPECT_EQ(sub->FindSymbol("X"), second->symbol);  // names are found without regard to case
  // Both symbols stay alive with their declarations.
  EXPECT_EQ(first->symbol->declaringNode, first);
  EXPECT_EQ(first->symbol->name, "x");
}

TEST_F(Declarations, AStaticNameInTheRootIsNoRedeclaration) {
  auto stat = std::make_unique<TSym>("count");
  stat->staticFlag = 1;
  tree.AddSymbol(std::move(stat));
  tree.AddSymbol(std::make_unique<TSym>("total"));
  cv::TASTDecConst* count = Const(program, "count");
  EXPECT_EQ(Count("Identifier redeclared"), 0) << ::testing::PrintToString(Messages());
  EXPECT_EQ(program->FindSymbol("count"), count->symbol);
  // Without the static flag the root's name makes the declaration a redeclaration.
  Const(program, "total");
  EXPECT_EQ(Count("Identifier redeclared"), 1);
  // A procedure's own name shadows the module's without a report: only the nearest table and
  // the root's count.
  Const(program, "limit");
  cv::TASTDecSub* sub = Sub(program, "Work");
  cv::TASTDecConst* inner = Const(sub, "limit");
  EXPECT_EQ(Count("Identifier redeclared"), 1);
  EXPECT_EQ(sub->FindSymbol("limit"), inner->symbol);
}

TEST_F(Declarations, AGlobalNameOfOneModuleIsFoundFromAnotherThroughTheRoot) {
  auto* a = Add<cv::TASTModule>(program, program, TPosition{1, 1}, "/p/a.bas", "A");
  auto* b = Add<cv::TASTModule>(program, program, TPosition{1, 1}, "/p/b.bas", "B");
  cv::TASTDecConst* global = Const(a, "Shared", cv::kScopeGlobal);
  cv::TASTDecConst* local = Const(a, "Own", cv::kScopePublic);
  // B imports nothing: its own lookup does not see A, the root's table does.
  EXPECT_EQ(b->FindSymbol("Shared"), nullptr);
  EXPECT_EQ(tree.FindScopeSymbol("Shared"), global->symbol);
  EXPECT_EQ(tree.FindScopeSymbol("Own"), nullptr);
  (void)local;
  // A second Global of that name anywhere is a redeclaration.
  Const(b, "Shared", cv::kScopeGlobal);
  EXPECT_EQ(Count("Identifier redeclared"), 1);
}

TEST_F(Declarations, ScopeDeclarationsNamedLikeABuiltinOrAVariable) {
  // A procedure named like a built-in type: error 11, no symbol, and the setters do nothing.
  cv::TASTDecSub* byte = Sub(program, "byte");
  EXPECT_EQ(byte->symbol, nullptr);
  EXPECT_EQ(Count("Identifier expected"), 1) << ::testing::PrintToString(Messages());
  byte->SetKinds(TKindSet{cv::kind::kSub});
  byte->SetSigned(true);
  byte->SetExternalName("\"x\"");

  // A procedure named like a constant of the module: error 10.
  Const(program, "limit");
  cv::TASTDecSub* limit = Sub(program, "limit");
  EXPECT_EQ(Count("Identifier redeclared"), 1);
  EXPECT_EQ(limit->symbol, nullptr);
}

TEST_F(Declarations, ASecondSubOfTheNameJoinsTheOverloadSet) {
  cv::TASTDecSub* first = Sub(program, "Put");
  cv::TASTDecSub* second = Sub(program, "Put");
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
  TSym* shared = program->FindScopeSymbol("Put");
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(first->symbol, shared);
  EXPECT_EQ(shared->overloadMark, 1);
  ASSERT_EQ(shared->members.size(), 2u);
  EXPECT_EQ(shared->members[0], first);
  EXPECT_EQ(shared->members[1], second);
  // The second one has a symbol of its own under another name, headed by the shared one.
  ASSERT_NE(second->symbol, shared);
  EXPECT_EQ(second->symbol->overloadHead, shared);
  EXPECT_NE(second->symbol->name, "Put");
  // Leaving the set takes it out of the members.
  second->LeaveOverloadSet();
  EXPECT_EQ(shared->members.size(), 1u);
}

TEST_F(Declarations, BindingFindsTheRootFirstAndReports34Otherwise) {
  auto* type = Add<cv::TASTDecIDExp>(program, program);
  type->BindSymbol("byte");
  ASSERT_NE(type->symbol, nullptr);
  EXPECT_EQ(type->symbol, tree.FindScopeSymbol("byte"));
  type->BindSymbol("NoSuchType");
  EXPECT_EQ(type->symbol, nullptr);
  EXPECT_EQ(Count("Invalid variable type"), 1);
}

TEST_F(Declarations, TheSubTypeTakesTheRomPointerWidth) {
  cv::TPreControl& store = cv::PreControl();
  store.Reset();
  auto* holder = Add<cv::TASTDecIDExp>(program, program);
  EXPECT_EQ(holder->SubType("Byte"), nullptr);
  TSym* sub = holder->SubType("SUB");
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub, tree.FindScopeSymbol("sub"));
  EXPECT_EQ(sub->elementSize, 16);
  EXPECT_TRUE(sub->Holds(cv::kind::kType));
  EXPECT_TRUE(sub->Holds(cv::kind::kSub));
  EXPECT_EQ(sub->baseType, cv::basetype::kOrdinal);
  EXPECT_EQ(sub->objectByte, 0);
  store.ConstDirective(
      "_maxrom", std::make_unique<cv::TPreExpOrdinal>(131072, cv::kPreKindOrdinal, TPosition{1, 1}), {1, 1});
  EXPECT_EQ(holder->SubType("sub"), sub);  // found again, not made twice
  EXPECT_EQ(sub->elementSize, 32);
  store.Reset();
}

TEST_F(Declarations, AValueIsStoredSimplified) {
  cv::TASTDecConst* five = Const(program, "Five");
  five->SetValue(std::make_unique<cv::TASTExpBinOp>(program, 2, Ordinal(2), Ordinal(3), TPosition{3, 12}));
  const auto* value = cv::AsOrdinalConstant(five->Value());
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->Value, 5);
  EXPECT_EQ(five->symbol->ordinalValue, 5);
  // A missing value (after a syntax error) is accepted.
  cv::TASTDecConst* none = Const(program, "None");
  none->SetValue(nullptr);
  EXPECT_EQ(none->Value(), nullptr);
}

TEST_F(Declarations, ListExportsNamesTheExportedKinds) {
  Sub(program, "Go");
  Const(program, "Hidden");
  std::vector<std::string> exports;
  program->ListExports(exports);
  EXPECT_EQ(exports, (std::vector<std::string>{"Go"}));
}

TEST_F(Declarations, AUsedProcedureIsListedWithItsFrame) {
  cv::TASTDecSub* unused = Sub(program, "Idle");
  std::vector<std::string> lines;
  unused->Dump(lines);
  EXPECT_TRUE(lines.empty());  // never used: not listed

  auto* function = Add<cv::TASTDecFunc>(program, TKindSet{cv::kind::kDefined}, TPosition{5, 1},
                                        cv::kScopePrivate, std::string("Twice"), program);
  TSym* s = function->symbol;
  s->useCount = 1;
  s->elementSize = 16;  // the result
  s->frameBase = 32;
  s->parameterArea = 16;
  s->localsArea = 8;
  s->temporariesArea = 8;
  function->Dump(lines);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "//-----------------------------------------------------", "//FUNCTION       : Twice",
                       "//FRAME SIZE     : " + std::to_string(s->FrameSize() / 8), "//FRAME START    : 4",
                       "//FRAME END      : " + std::to_string(s->FrameEnd() / 8), "//SIZE FORMAL    : 2",
                       "//SIZE DEC       : 1", "//SIZE RETURN    : " + std::to_string(s->ResultSize() / 8),
                       "//SIZE WORKING   : 1"}));

  auto* isr = Add<cv::TASTDecInterrupt>(program, TKindSet{cv::kind::kDefined}, TPosition{6, 1},
                                        cv::kScopePrivate, std::string("Tick"), program);
  isr->symbol->useCount = 1;
  isr->symbol->frameBase = -64;  // a negative frame end lists zeros
  lines.clear();
  isr->Dump(lines);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "//-----------------------------------------------------", "//INTERRUPT      : Tick",
                       "//ACCESSED       : TRUE", "//FRAME SIZE     : 0", "//FRAME START    : 0",
                       "//FRAME END      : 0", "//SIZE FORMAL    : 0", "//SIZE DEC       : 0",
                       "//SIZE RETURN    : 0", "//SIZE WORKING   : 0"}));
}

// ---- constants ----------------------------------------------------------------------------------

TEST_F(Declarations, AConstantsSymbolTakesTheKindOfItsValue) {
  cv::TASTDecConst* yes = Const(program, "Yes");
  yes->SetValue(Ordinal(1, cv::basetype::kBoolean));
  EXPECT_EQ(yes->symbol->baseType, cv::basetype::kBoolean);
  EXPECT_EQ(yes->symbol->ordinalValue, 1);

  cv::TASTDecConst* five = Const(program, "Five");
  five->SetValue(Ordinal(5));
  EXPECT_EQ(five->symbol->baseType, cv::basetype::kOrdinal);
  EXPECT_EQ(five->symbol->elementSize, 8);

  cv::TASTDecConst* text = Const(program, "Text");
  text->SetValue(cv::TASTExpConstString::FromValue(program, {3, 10}, "abc"));
  EXPECT_EQ(text->symbol->valueText, "abc");
  EXPECT_EQ(text->symbol->length, 3);
  EXPECT_EQ(text->symbol->baseType, cv::basetype::kString);

  cv::TASTDecConst* half = Const(program, "Half");
  half->SetValue(cv::TASTExpConstReal::FromValue(program, {3, 10}, 0.5L));
  EXPECT_EQ(half->symbol->baseType, cv::basetype::kReal);
  EXPECT_EQ(half->symbol->realValue, 0.5L);

  // A constant is never reported as unused: setting its value counts one use.
  for (cv::TASTDecConst* c : {yes, five, text, half}) {
    EXPECT_TRUE(c->symbol->Holds(cv::kind::kConstant)) << c->name;
    EXPECT_EQ(c->symbol->useCount, 1) << c->name;
  }
}

TEST_F(Declarations, TypecastsMustNameABasicType) {
  TSym* byte = tree.FindScopeSymbol("byte");
  ASSERT_NE(byte, nullptr);
  // A structure type is refused with 35, but still recorded.
  TSym* point = RootType("PointType", TKindSet{cv::kind::kType}, cv::basetype::kStructure);
  cv::TASTDecConst* bad = Const(program, "Bad");
  bad->SetTypecast("PointType", {3, 12});
  EXPECT_EQ(Count("Invalid constant typecast"), 1) << ::testing::PrintToString(Messages());
  EXPECT_EQ(bad->Typecast(), point);
  cv::TASTDecConst* unknown = Const(program, "Unknown");
  unknown->SetTypecast("Nothing", {3, 12});
  EXPECT_EQ(Count("Invalid constant typecast"), 2);

  // A variable of type Byte names Byte.
  auto variable = std::make_unique<TSym>("v");
  variable->elementType = byte;
  program->AddSymbol(std::move(variable));
  cv::TASTDecConst* byVariable = Const(program, "ByVariable");
  byVariable->SetTypecast("v", {3, 12});
  EXPECT_EQ(byVariable->Typecast(), byte);
  EXPECT_EQ(Count("Invalid constant typecast"), 2);
}

// ---- type aliases ---------------------------------------------------------------------------------

TEST_F(Declarations, ATypeAliasCopiesItsBase) {
  auto* counter = Add<cv::TASTDecType>(program, program, TPosition{2, 6}, cv::kScopePublic, "Counter");
  counter->SetBaseType("byte", {2, 16});
  TSym* byte = tree.FindScopeSymbol("byte");
  ASSERT_NE(counter->symbol, nullptr);
  EXPECT_EQ(counter->symbol->typeSource, byte);
  EXPECT_EQ(counter->symbol->kinds, byte->kinds);
  EXPECT_EQ(counter->symbol->elementSize, byte->elementSize);
  EXPECT_EQ(counter->symbol->baseType, byte->baseType);
  EXPECT_EQ(counter->symbol->scope, cv::kScopePublic);

  auto* sub = Add<cv::TASTDecType>(program, program, TPosition{3, 6}, cv::kScopePrivate, "Handler");
  sub->SetBaseType("Sub", {3, 16});
  EXPECT_TRUE(sub->symbol->Holds(cv::kind::kSub));

  auto* missing = Add<cv::TASTDecType>(program, program, TPosition{4, 6}, cv::kScopePrivate, "Lost");
  missing->SetBaseType("NoSuchType", {4, 13});
  EXPECT_EQ(Count("Invalid type"), 1) << ::testing::PrintToString(Messages());
  EXPECT_NE(missing->symbol, nullptr);  // kept with its default attributes
}

TEST_F(Declarations, AStringAliasTakesALengthFromItsValueOrItsBase) {
  RootType("Text20", TKindSet{cv::kind::kStringType}, cv::basetype::kChar, 20);
  RootType("Text0", TKindSet{cv::kind::kStringType}, cv::basetype::kChar, 0);

  auto* inherits = Add<cv::TASTDecType>(program, program, TPosition{2, 6}, cv::kScopePrivate, "A");
  inherits->SetBaseType("Text20", {2, 10});
  EXPECT_EQ(inherits->symbol->length, 20);

  auto* given = Add<cv::TASTDecType>(program, program, TPosition{3, 6}, cv::kScopePrivate, "B");
  given->SetValue(Ordinal(8));
  given->SetBaseType("Text0", {3, 10});
  EXPECT_EQ(given->symbol->length, 8);
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());

  auto* none = Add<cv::TASTDecType>(program, program, TPosition{4, 6}, cv::kScopePrivate, "C");
  none->SetBaseType("Text0", {4, 10});
  EXPECT_EQ(Count("Invalid type"), 1) << ::testing::PrintToString(Messages());

  auto* notOrdinal = Add<cv::TASTDecType>(program, program, TPosition{5, 6}, cv::kScopePrivate, "D");
  notOrdinal->SetValue(cv::TASTExpConstString::FromValue(program, {5, 20}, "x"));
  notOrdinal->SetBaseType("Text0", {5, 10});
  EXPECT_EQ(Count("Constant integer expression expected"), 1) << ::testing::PrintToString(Messages());
}

TEST_F(Declarations, AnArraySuffixOnAnArrayAliasIsASecondDimension) {
  auto* row = Add<cv::TASTDecType>(program, program, TPosition{2, 6}, cv::kScopePrivate, "Row");
  row->SetArrayLength(Ordinal(4));
  row->SetBaseType("byte", {2, 12});
  EXPECT_EQ(row->symbol->elementCount, 4);
  EXPECT_TRUE(row->symbol->Holds(cv::kind::kArrayType));
  EXPECT_EQ(row->ArrayLength(), nullptr);  // applied and freed
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());

  auto* grid = Add<cv::TASTDecType>(program, program, TPosition{3, 6}, cv::kScopePrivate, "Grid");
  grid->SetArrayLength(Ordinal(3));
  grid->SetBaseType("Row", {3, 13});
  EXPECT_EQ(Count("Arrays with more than one dimension are not supported"), 1)
      << ::testing::PrintToString(Messages());
}

}  // namespace
