// Call statements, RAISEEVENT, labels, GOTO and ENABLE/DISABLE: which targets may be called or
// raised, labels declared and jumped to (a loop made of a label and a GOTO runs on the code-list
// runner), the root's label making from a bare call, and the interrupt vectors taken by ENABLE.
#include "compiler/ast/cASTStatCall.h"

#include <gtest/gtest.h>

#include "AstTestKit.h"
#include "StatTestKit.h"
#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTISR.h"
#include "compiler/ast/cASTStatCond.h"
#include "support/CodeListRunner.h"

namespace {

using exptest::Ord;

class CallStatements : public ::testing::Test {
 protected:
  void SetUp() override {
    cv::ASTError().Clear();
    cv::ASTISR().Reset();
    kit_.Select("Corvane 8");
  }
  void TearDown() override {
    cv::ASTISR().Reset();
    cv::ASTError().Clear();
  }
  cv::TSym* Declare(const char* name, cv::TKindSet kinds) {
    auto s = std::make_unique<cv::TSym>(name);
    s->kinds = kinds;
    s->baseType = cv::basetype::kOrdinal;
    s->elementSize = 8;
    return scope_.AddSymbol(std::move(s));
  }
  // The called name: an identifier bound to the symbol.
  std::unique_ptr<cv::TASTExp> Ref(cv::TSym* s, cv::TPosition at = {5, 3}) {
    return exptest::BoundId(&scope_, s, at);
  }
  std::unique_ptr<cv::TASTDecSub> Sub(const char* name) {
    auto sub = std::make_unique<cv::TASTDecSub>(cv::TKindSet{}, cv::TPosition{1, 5}, cv::kScopePrivate, name,
                                                &scope_);
    sub->symbol->useCount = 1;
    return sub;
  }

  asttest::SuiteKit kit_;
  stattest::TScope scope_;
};

TEST_F(CallStatements, OnlyRoutinesAreCalledAndNoEventHandlerDirectly) {
  auto plain = Sub("Plain");
  auto handler = Sub("OnTick");
  exptest::HandleAnEvent(*handler);
  ASSERT_NE(handler->HandledEvent(), nullptr);
  struct TCase {
    const char* what;
    cv::TSym* target;
    int error;
  };
  const TCase cases[] = {
      {"a constant", Declare("k", {cv::kind::kConstant}), 93},
      {"a variable", Declare("v", {cv::kind::kVariable}), 93},
      {"a sub", plain->symbol, -1},
      {"a function", Declare("f", {cv::kind::kFunction}), -1},
      {"a variable of a sub type", Declare("p", {cv::kind::kVariable, cv::kind::kSub}), -1},
      {"a sub that handles an event", handler->symbol, 176},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    cv::ASTError().Clear();
    cv::TASTStatCall call(&scope_, {5, 1});
    call.SetExpression(Ref(c.target));
    call.CheckTypes();
    EXPECT_EQ(stattest::FirstReported({93, 176}), c.error);
    if (c.error >= 0) {
      EXPECT_EQ(cv::ASTError().Lines().front().position.column, 3);  // at the expression
    }
  }
  {
    SCOPED_TRACE("RAISEEVENT");
    for (cv::TSym* target : {plain->symbol, handler->symbol}) {
      cv::ASTError().Clear();
      cv::TASTStatCallEvent raise(&scope_, {5, 1});
      raise.SetExpression(Ref(target));
      raise.Resolve();
      raise.CheckTypes();
      EXPECT_EQ(stattest::Reported(177), target == plain->symbol) << target->name;
    }
  }
}

TEST_F(CallStatements, RaisingAnEventDeclarationCompilesToNothing) {
  auto event = Sub("Tick");
  event->SetEvent(true);
  cv::TASTStatCallEvent raise(&scope_, {5, 1});
  raise.SetExpression(Ref(event->symbol));
  stattest::Check(raise);
  EXPECT_EQ(raise.eventDeclaration, 1);
  EXPECT_TRUE(cv::ASTError().Lines().empty());
  EXPECT_FALSE(raise.IsUsed());
  cv::TASTCode code;
  stattest::Emit(raise, code);
  EXPECT_EQ(code.FirstStatement, nullptr);
}

TEST_F(CallStatements, AMacroThatWasNotExpandedIsReportedWhenCodeIsMade) {
  cv::TASTStatCall call(&scope_, {5, 1});
  call.SetExpression(Ref(Declare("M", {cv::kind::kMacro})));
  stattest::Check(call);
  EXPECT_TRUE(cv::ASTError().Lines().empty());
  cv::TASTCode code;
  stattest::Emit(call, code);
  EXPECT_TRUE(stattest::Reported(109));
  EXPECT_EQ(code.FirstStatement, nullptr);
}

TEST_F(CallStatements, LabelsAreDeclaredOnceAndGotoFindsThem) {
  Declare("v", {cv::kind::kVariable});
  cv::TASTStatLabel label(&scope_, {4, 1});
  auto name = std::make_unique<cv::TASTExp>(nullptr);
  name->Name = "Start";
  name->position = {4, 1};
  label.SetLabel(std::move(name));
  ASSERT_NE(label.LabelSymbol(), nullptr);
  EXPECT_TRUE(label.LabelSymbol()->Holds(cv::kind::kLabel));
  EXPECT_EQ(scope_.FindSymbol("Start"), label.LabelSymbol());
  EXPECT_TRUE(cv::ASTError().Lines().empty());
  for (const char* taken : {"Start", "v"}) {
    SCOPED_TRACE(taken);
    cv::ASTError().Clear();
    cv::TASTStatLabel again(&scope_, {6, 1});
    auto same = std::make_unique<cv::TASTExp>(nullptr);
    same->Name = taken;
    same->position = {6, 1};
    again.SetLabel(std::move(same));
    EXPECT_TRUE(stattest::Reported(10));
  }
  struct TCase {
    const char* target;
    int error;
  };
  for (const TCase& c : {TCase{"Start", -1}, TCase{"nowhere", 7}, TCase{"v", 119}}) {
    SCOPED_TRACE(c.target);
    cv::ASTError().Clear();
    cv::TASTStatLabelGoto jump(&scope_, {8, 1}, c.target);
    jump.Resolve();
    jump.CheckTypes();
    EXPECT_EQ(stattest::FirstReported({7, 118, 119}), c.error);
  }
}

// Top: n += 1: i += 1: IF i < 3 THEN GOTO Top
TEST_F(CallStatements, ALabelAndAGotoMakeALoop) {
  exptest::TSymbols symbols;
  cv::TSym* i = symbols.Make("i", cv::basetype::kOrdinal, 8, false);
  cv::TSym* n = symbols.Make("n", cv::basetype::kOrdinal, 32, false);
  cv::TASTStatBlock block(&scope_, 53);
  auto top = std::make_unique<cv::TASTStatLabel>(&block, cv::TPosition{3, 1});
  auto name = std::make_unique<cv::TASTExp>(nullptr);
  name->Name = "Top";
  top->SetLabel(std::move(name));
  cv::TSym* label = top->LabelSymbol();
  block.AddItem(std::move(top));
  block.AddItem(std::make_unique<stattest::TPassCounter>(&block, n));
  block.AddItem(std::make_unique<stattest::TStep>(&block, i));
  auto test = std::make_unique<cv::TASTStatIfThen>(&block, cv::TPosition{6, 1});
  auto arm = std::make_unique<cv::TASTStatIf>(test.get(), cv::TPosition{6, 4});
  arm->SetCondition(exptest::Bin(&block, cv::opLess, Ref(i), Ord(3)));
  arm->AddItem(std::make_unique<cv::TASTStatLabelGoto>(arm.get(), cv::TPosition{6, 14}, "Top"));
  test->AddItem(std::move(arm));
  block.AddItem(std::move(test));
  stattest::Check(block);
  EXPECT_TRUE(cv::ASTError().Lines().empty());
  cv::TASTCode code;
  stattest::Emit(block, code);
  EXPECT_EQ(label->codeName.rfind("Top_", 0), 0u) << label->codeName;
  cvtest::TCodeListRunner runner(code);
  EXPECT_TRUE(runner.Run(10'000).ended);
  EXPECT_EQ(runner.Get(n), 3);
}

TEST_F(CallStatements, ALabelWhoseAddressIsTakenIsKept) {
  for (bool taken : {false, true}) {
    cv::TASTStatLabel label(&scope_, {3, 1});
    auto name = std::make_unique<cv::TASTExp>(nullptr);
    name->Name = taken ? "Kept" : "Plain";
    label.SetLabel(std::move(name));
    label.LabelSymbol()->addressTaken = taken ? 1 : 0;
    cv::TASTCode code;
    stattest::Emit(label, code);
    ASSERT_NE(code.FirstStatement, nullptr);
    EXPECT_EQ(code.FirstStatement->IsKeptLabel(), taken);
  }
}

TEST_F(CallStatements, ABareNameBeforeAColonBecomesALabel) {
  auto call = std::make_unique<cv::TASTStatCall>(&scope_, cv::TPosition{3, 1});
  auto name = std::make_unique<cv::TASTExp>(nullptr);
  name->Name = "Again";
  name->position = {3, 1};
  call->SetExpression(std::move(name));
  std::unique_ptr<cv::TASTNode> statement = std::move(call);
  std::unique_ptr<cv::TASTNode> label = cv::LabelFromCall(statement);
  EXPECT_EQ(statement, nullptr);
  auto* made = dynamic_cast<cv::TASTStatLabel*>(label.get());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->LabelName(), "Again");
  EXPECT_EQ(made->position.line, 3);

  std::unique_ptr<cv::TASTNode> other =
      std::make_unique<cv::TASTStatLabelGoto>(&scope_, cv::TPosition{4, 1}, "Again");
  EXPECT_EQ(cv::LabelFromCall(other), nullptr);
  EXPECT_NE(other, nullptr);  // left as it is
}

TEST_F(CallStatements, EnableTakesAVectorOnceAndNeverInsideAHandler) {
  auto handler = [&](const char* name) {
    auto isr = std::make_unique<cv::TASTDecInterrupt>(cv::TKindSet{}, cv::TPosition{1, 11}, cv::kScopePrivate,
                                                      name, &scope_);
    isr->SetVectorArgument(Ord(2));
    return isr;
  };
  auto high = handler("High");
  auto other = handler("AlsoHigh");
  auto enable = [&](cv::TASTDecInterrupt& isr, cv::TASTNode* parent) {
    auto statement = std::make_unique<cv::TASTStatCallInterrupt>(parent, cv::TPosition{9, 1});
    auto target = Ref(isr.symbol, {9, 8});
    target->RootSymbol = isr.symbol;
    statement->SetExpression(std::move(target));
    statement->SetEnable(true);
    return statement;
  };
  auto first = enable(*high, &scope_);
  stattest::Check(*first);
  cv::TASTCode code;
  first->PrepareCode(code);
  EXPECT_TRUE(cv::ASTError().Lines().empty());
  EXPECT_EQ(cv::ASTISR().FindLevelByPriority(2), high.get());
  // The same handler again is fine; another one for the same priority is not.
  enable(*high, &scope_)->PrepareCode(code);
  EXPECT_TRUE(cv::ASTError().Lines().empty());
  enable(*other, &scope_)->PrepareCode(code);
  EXPECT_TRUE(stattest::Reported(96));

  cv::ASTError().Clear();
  auto inside = enable(*other, high.get());
  inside->CheckTypes();
  EXPECT_TRUE(stattest::Reported(97));

  cv::ASTError().Clear();
  auto notInterrupt = std::make_unique<cv::TASTStatCallInterrupt>(&scope_, cv::TPosition{9, 1});
  cv::TSym* v = Declare("v", {cv::kind::kVariable});
  auto target = Ref(v);
  target->RootSymbol = v;
  notInterrupt->SetExpression(std::move(target));
  notInterrupt->CheckTypes();
  EXPECT_TRUE(stattest::Reported(95));
}

}  // namespace
