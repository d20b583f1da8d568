// The conditional statements and loops: loops and arms run on the code-list runner, the removal
// of loops and arms that can never run, the SELECT selector held across its CASE conditions, the
// EXIT and CONTINUE targets, and the condition checks.
#include "compiler/ast/cASTStatCond.h"

#include <gtest/gtest.h>

#include "StatTestKit.h"
#include "compiler/ast/cASTDecProc.h"
#include "support/CodeListRunner.h"

namespace {

using cv::basetype::kOrdinal;
using exptest::Bin;
using exptest::Bool;
using exptest::Ord;
using exptest::TVar;
using stattest::TPassCounter;
using stattest::TSet;
using stattest::TStep;

class Conditionals : public ::testing::Test {
 protected:
  void SetUp() override { cv::ASTError().Clear(); }
  void TearDown() override { cv::ASTError().Clear(); }

  cv::TSym* Var(const char* name, int32_t bits = 8, bool isSigned = false) {
    return symbols_.Make(name, kOrdinal, bits, isSigned);
  }
  std::unique_ptr<TVar> Ref(cv::TSym* s) { return std::make_unique<TVar>(s, cv::TPosition{3, 4}); }
  std::unique_ptr<cv::TASTExp> Compare(uint8_t op, cv::TSym* s, int64_t value) {
    return Bin(&scope_, op, Ref(s), Ord(value));
  }

  // Runs every pass over the statement and its code; the variables start as given.
  cvtest::TRunResult Run(cv::TASTNode& statement,
                         const std::vector<std::pair<cv::TSym*, int64_t>>& start = {},
                         int64_t budget = 100'000) {
    stattest::Check(statement);
    code_ = std::make_unique<cv::TASTCode>();
    stattest::Emit(statement, *code_);
    runner_ = std::make_unique<cvtest::TCodeListRunner>(*code_);
    for (const auto& [symbol, value] : start) runner_->Set(symbol, value);
    return runner_->Run(budget);
  }
  int64_t Value(cv::TSym* s) const { return runner_->Get(s); }
  // Opcodes of compare-and-branch statements in the code.
  int Compares() const {
    int n = 0;
    for (const cv::TASTCodeStatement* s = code_->FirstStatement; s != nullptr; s = s->next)
      n += s->opcode >= cv::opEqual && s->opcode <= cv::opNotEqual ? 1 : 0;
    return n;
  }

  stattest::TScope scope_;
  exptest::TSymbols symbols_;
  std::unique_ptr<cv::TASTCode> code_;
  std::unique_ptr<cvtest::TCodeListRunner> runner_;
};

TEST_F(Conditionals, LoopsTestTheirConditionAtTheHeadOrAtTheEnd) {
  enum class TKind { While, DoUntil, LoopUntil, LoopWhile };
  struct TCase {
    const char* loop;
    TKind kind;
    uint8_t op;
    int64_t limit;
    int64_t passes;
  };
  const TCase cases[] = {
      {"WHILE i < 3", TKind::While, cv::opLess, 3, 3},
      {"WHILE i < 0", TKind::While, cv::opLess, 0, 0},
      {"DO UNTIL i = 3", TKind::DoUntil, cv::opEqual, 3, 3},
      {"DO UNTIL i >= 0", TKind::DoUntil, cv::opGreaterEqual, 0, 0},
      {"DO ... LOOP UNTIL i = 3", TKind::LoopUntil, cv::opEqual, 3, 3},
      {"DO ... LOOP UNTIL i >= 0 (runs once)", TKind::LoopUntil, cv::opGreaterEqual, 0, 1},
      {"DO ... LOOP WHILE i < 3", TKind::LoopWhile, cv::opLess, 3, 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.loop);
    cv::TSym* i = Var("i");
    cv::TSym* n = Var("n", 32);
    std::unique_ptr<cv::TASTStatConditional> loop;
    if (c.kind == TKind::While || c.kind == TKind::DoUntil) {
      loop = std::make_unique<cv::TASTStatWhile>(&scope_, cv::TPosition{3, 1});
    } else {
      loop = std::make_unique<cv::TASTStatRepeat>(&scope_, cv::TPosition{3, 1});
    }
    loop->SetUntil(c.kind == TKind::DoUntil || c.kind == TKind::LoopWhile);
    loop->SetCondition(Compare(c.op, i, c.limit));
    loop->AddItem(std::make_unique<TPassCounter>(loop.get(), n));
    loop->AddItem(std::make_unique<TStep>(loop.get(), i));
    const cvtest::TRunResult result = Run(*loop, {{i, 0}});
    EXPECT_TRUE(result.ended) << result.error;
    EXPECT_EQ(Value(n), c.passes);
    EXPECT_TRUE(cv::ASTError().Lines().empty());
  }
}

TEST_F(Conditionals, ALoopThatCanNeverRunDisappearsWithItsUses) {
  for (bool until : {false, true}) {
    SCOPED_TRACE(until ? "DO UNTIL True" : "WHILE False");
    cv::TSym* only = Var("onlyInside");
    only->useCount = 1;
    cv::TASTStatWhile loop(&scope_, {3, 1});
    loop.SetUntil(until);
    loop.SetCondition(Bool(until));
    loop.AddItem(std::make_unique<TSet>(&loop, only, 1));
    Run(loop);
    EXPECT_TRUE(loop.IsDead());
    EXPECT_FALSE(only->IsUsed());
    EXPECT_EQ(code_->FirstStatement, nullptr);
  }
}

TEST_F(Conditionals, AConstantEndConditionRunsTheBodyOnceOrForEver) {
  cv::TSym* n = Var("n", 32);
  cv::TASTStatRepeat once(&scope_, {3, 1});
  once.SetCondition(Bool(true));
  once.AddItem(std::make_unique<TPassCounter>(&once, n));
  EXPECT_TRUE(Run(once).ended);
  EXPECT_EQ(Value(n), 1);
  EXPECT_EQ(Compares(), 0);

  cv::TASTStatRepeat forever(&scope_, {3, 1});
  forever.SetCondition(Bool(false));
  forever.AddItem(std::make_unique<TPassCounter>(&forever, n));
  EXPECT_FALSE(Run(forever, {}, 5'000).ended);
  EXPECT_GT(Value(n), 100);
}

// IF x < 10 THEN r = 1 ELSEIF x < 20 THEN r = 2 ELSE r = 3 END IF
TEST_F(Conditionals, TheFirstTrueArmRuns) {
  const std::pair<int64_t, int64_t> cases[] = {{5, 1}, {15, 2}, {25, 3}, {10, 2}, {20, 3}};
  for (const auto& [x, expected] : cases) {
    SCOPED_TRACE("x = " + std::to_string(x));
    cv::TSym* xs = Var("x");
    cv::TSym* r = Var("r");
    cv::TASTStatIfThen statement(&scope_, {3, 1});
    auto first = std::make_unique<cv::TASTStatIf>(&statement, cv::TPosition{3, 4});
    first->SetCondition(Compare(cv::opLess, xs, 10));
    first->AddItem(std::make_unique<TSet>(first.get(), r, 1));
    auto second = std::make_unique<cv::TASTStatIf>(&statement, cv::TPosition{4, 8});
    second->SetCondition(Compare(cv::opLess, xs, 20));
    second->AddItem(std::make_unique<TSet>(second.get(), r, 2));
    auto otherwise = std::make_unique<cv::TASTStatElse>(&statement, cv::TPosition{5, 1});
    otherwise->AddItem(std::make_unique<TSet>(otherwise.get(), r, 3));
    statement.AddItem(std::move(first));
    statement.AddItem(std::move(second));
    statement.AddItem(std::move(otherwise));
    r->useCount = 1;
    EXPECT_TRUE(Run(statement, {{xs, x}}).ended);
    EXPECT_EQ(Value(r), expected);
  }
}

TEST_F(Conditionals, ArmsThatCanNeverRunAreRemoved) {
  cv::TSym* x = Var("x");
  cv::TSym* r = Var("r");
  r->useCount = 1;
  auto arm = [&](cv::TASTStatIfThen& statement, std::unique_ptr<cv::TASTExp> condition, int64_t value) {
    std::unique_ptr<cv::TASTStatIf> a =
        condition ? std::make_unique<cv::TASTStatIf>(&statement, cv::TPosition{3, 4})
                  : std::make_unique<cv::TASTStatElse>(&statement, cv::TPosition{3, 4});
    if (condition) a->SetCondition(std::move(condition));
    if (value >= 0) a->AddItem(std::make_unique<TSet>(a.get(), r, value));
    auto* raw = a.get();
    statement.AddItem(std::move(a));
    return raw;
  };
  {
    SCOPED_TRACE("IF True THEN r = 1 ELSE r = 2");
    cv::TASTStatIfThen statement(&scope_, {3, 1});
    cv::TASTStatIf* then = arm(statement, Bool(true), 1);
    cv::TASTStatIf* otherwise = arm(statement, nullptr, 2);
    EXPECT_TRUE(Run(statement).ended);
    EXPECT_FALSE(then->IsDead());
    EXPECT_TRUE(otherwise->IsDead());
    EXPECT_EQ(Value(r), 1);
    EXPECT_EQ(Compares(), 0);
  }
  {
    SCOPED_TRACE("IF False THEN r = 1 at module level");
    cv::TASTStatIfThen statement(&scope_, {3, 1});
    arm(statement, Bool(false), 1);
    Run(statement);
    EXPECT_TRUE(statement.IsDead());
    EXPECT_EQ(code_->FirstStatement, nullptr);
  }
  {
    SCOPED_TRACE("IF x < 3 THEN (nothing) ELSEIF x < 5 THEN (nothing)");
    cv::TASTStatIfThen statement(&scope_, {3, 1});
    arm(statement, Compare(cv::opLess, x, 3), -1);
    arm(statement, Compare(cv::opLess, x, 5), -1);
    Run(statement);
    EXPECT_TRUE(statement.IsDead());
    EXPECT_EQ(code_->FirstStatement, nullptr);
  }
  {
    SCOPED_TRACE("IF x < 3 THEN r = 1 ELSE (nothing)");
    cv::TASTStatIfThen statement(&scope_, {3, 1});
    arm(statement, Compare(cv::opLess, x, 3), 1);
    cv::TASTStatIf* otherwise = arm(statement, nullptr, -1);
    EXPECT_TRUE(Run(statement, {{x, 1}}).ended);
    EXPECT_FALSE(statement.IsDead());
    EXPECT_TRUE(otherwise->IsDead());
    EXPECT_EQ(Value(r), 1);
  }
}

// IF False THEN r = 1: removed in a used procedure, kept in one that is never used (which is
// not generated anyway).
TEST_F(Conditionals, AnArmThatCanNeverRunStaysInAnUnusedProcedure) {
  for (bool used : {true, false}) {
    SCOPED_TRACE(used ? "used" : "unused");
    cv::TASTDecSub sub(cv::TKindSet{}, {1, 5}, cv::kScopePrivate, used ? "Used" : "Unused", &scope_);
    sub.symbol->useCount = used ? 1 : 0;
    cv::TSym* r = Var("r");
    r->useCount = 1;
    cv::TASTStatIfThen statement(&sub, {3, 1});
    auto arm = std::make_unique<cv::TASTStatIf>(&statement, cv::TPosition{3, 4});
    arm->SetCondition(Bool(false));
    arm->AddItem(std::make_unique<TSet>(arm.get(), r, 1));
    cv::TASTStatIf* raw = arm.get();
    statement.AddItem(std::move(arm));
    stattest::Check(statement);
    EXPECT_EQ(raw->IsDead(), used);
    EXPECT_EQ(r->useCount, used ? 0 : 1);
  }
}

// SELECT CASE sv - 158: CASE IS > lim * 2: r = 1 / CASE 1 TO 3, 7: r = 2 / CASE ELSE: r = 3. The
// selector lives in a temporary, and the first CASE needs one of its own.
TEST_F(Conditionals, TheSelectorSurvivesTheTemporariesOfItsCases) {
  struct TCase {
    int64_t sv;
    int64_t lim;
    int64_t r;
  };
  const TCase cases[] = {{170, 5, 1}, {160, 5, 2}, {165, 5, 2}, {164, 5, 3}, {162, 1, 1}, {158, 0, 3}};
  for (const TCase& c : cases) {
    SCOPED_TRACE("sv = " + std::to_string(c.sv) + ", lim = " + std::to_string(c.lim));
    cv::TSym* sv = Var("sv");
    cv::TSym* lim = Var("lim");
    cv::TSym* r = Var("r");
    r->useCount = 1;
    cv::TASTStatSelect select(&scope_, {3, 1});
    select.SetSelector(Bin(&select, cv::opSubtract, Ref(sv), Ord(158)));
    auto first = std::make_unique<cv::TASTStatIf>(&select, cv::TPosition{4, 1});
    first->SetCondition(Bin(&select, cv::opGreater, select.SelectorOperand(),
                            Bin(&select, cv::opMultiply, Ref(lim), Ord(2))));
    first->AddItem(std::make_unique<TSet>(first.get(), r, 1));
    auto range = Bin(&select, cv::opAnd, Bin(&select, cv::opGreaterEqual, select.SelectorOperand(), Ord(1)),
                     Bin(&select, cv::opLessEqual, select.SelectorOperand(), Ord(3)));
    auto second = std::make_unique<cv::TASTStatIf>(&select, cv::TPosition{5, 1});
    second->SetCondition(Bin(&select, cv::opOr, std::move(range),
                             Bin(&select, cv::opEqual, select.SelectorOperand(), Ord(7))));
    second->AddItem(std::make_unique<TSet>(second.get(), r, 2));
    auto otherwise = std::make_unique<cv::TASTStatElse>(&select, cv::TPosition{6, 1});
    otherwise->AddItem(std::make_unique<TSet>(otherwise.get(), r, 3));
    select.AddItem(std::move(first));
    select.AddItem(std::move(second));
    select.AddItem(std::move(otherwise));
    const cvtest::TRunResult result = Run(select, {{sv, c.sv}, {lim, c.lim}, {r, 0}});
    EXPECT_TRUE(result.ended) << result.error;
    EXPECT_EQ(Value(r), c.r);
  }
}

TEST_F(Conditionals, ExitLeavesTheLoopOrTheSelect) {
  cv::TSym* i = Var("i");
  cv::TSym* n = Var("n", 32);
  {
    SCOPED_TRACE("WHILE i < 5: n += 1: EXIT WHILE");
    cv::TASTStatWhile loop(&scope_, {3, 1});
    loop.SetCondition(Compare(cv::opLess, i, 5));
    loop.AddItem(std::make_unique<TPassCounter>(&loop, n));
    loop.AddItem(std::make_unique<stattest::TJump<cv::TASTStatWhile>>(&loop, true));
    EXPECT_TRUE(Run(loop, {{i, 0}}).ended);
    EXPECT_EQ(Value(n), 1);
  }
  {
    SCOPED_TRACE("DO: n += 1: EXIT DO: LOOP UNTIL False");
    cv::TASTStatRepeat loop(&scope_, {3, 1});
    loop.SetCondition(Bool(false));
    loop.AddItem(std::make_unique<TPassCounter>(&loop, n));
    loop.AddItem(std::make_unique<stattest::TJump<cv::TASTStatRepeat>>(&loop, true));
    EXPECT_TRUE(Run(loop).ended);
    EXPECT_EQ(Value(n), 1);
  }
  {
    SCOPED_TRACE("SELECT i: CASE 0: EXIT SELECT: n += 1");
    cv::TASTStatSelect select(&scope_, {3, 1});
    select.SetSelector(Ref(i));
    auto zero = std::make_unique<cv::TASTStatIf>(&select, cv::TPosition{4, 1});
    zero->SetCondition(Bin(&select, cv::opEqual, select.SelectorOperand(), Ord(0)));
    zero->AddItem(std::make_unique<stattest::TJump<cv::TASTStatSelect>>(zero.get(), true));
    zero->AddItem(std::make_unique<TPassCounter>(zero.get(), n));
    select.AddItem(std::move(zero));
    EXPECT_TRUE(Run(select, {{i, 0}}).ended);
    EXPECT_EQ(Value(n), 0);
  }
}

TEST_F(Conditionals, ConditionsMustBeBooleanAndASelectHasOneElse) {
  cv::TSym* x = Var("x");
  cv::TASTStatWhile loop(&scope_, {3, 1});
  loop.SetCondition(Ref(x));
  stattest::Check(loop);
  EXPECT_TRUE(stattest::Reported(25));
  EXPECT_EQ(cv::ASTError().Lines().front().position.line, 3);

  cv::ASTError().Clear();
  cv::TASTStatSelect select(&scope_, {3, 1});
  select.SetSelector(Ref(x));
  select.AddItem(std::make_unique<cv::TASTStatElse>(&select, cv::TPosition{4, 1}));
  select.AddItem(std::make_unique<cv::TASTStatElse>(&select, cv::TPosition{5, 1}));
  stattest::Check(select);
  EXPECT_TRUE(stattest::Reported(180));
  EXPECT_EQ(cv::ASTError().Lines().front().position.line, 5);
}

}  // namespace
