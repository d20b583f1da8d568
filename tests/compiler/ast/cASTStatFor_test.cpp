// FOR ... NEXT: headers of every kind run on the code-list runner (number of passes and the
// counter's final value), the loops removed or reduced to one pass, and the checks with their
// numbered diagnostics.
#include "compiler/ast/cASTStatFor.h"

#include <gtest/gtest.h>

#include <optional>

#include "StatTestKit.h"
#include "compiler/ast/cASTExpUnary.h"
#include "support/CodeListRunner.h"

namespace {

using cv::basetype::kOrdinal;
using exptest::Ord;
using exptest::TVar;

struct TForCase {
  const char* header;  // for the failure message
  int64_t start;
  int64_t finish;
  std::optional<int64_t> step;
  int32_t bits;
  bool isSigned;
  int64_t passes;
  int64_t finalCounter;
};

// The values a loop header may read at run time.
struct TVariables {
  std::optional<int64_t> finish;  // TO is a Byte variable holding this
  std::optional<int64_t> step;    // STEP is a Byte variable holding this
  bool negatedStep = false;       // STEP -k
};

class ForNextLoop : public ::testing::Test {
 protected:
  void SetUp() override { cv::ASTError().Clear(); }
  void TearDown() override { cv::ASTError().Clear(); }

  // Builds the loop in a scope, runs every pass over it, then runs its code.
  cvtest::TRunResult RunLoop(const TForCase& c, const TVariables& v = {}) {
    counter_ = symbols_.Make("i", kOrdinal, c.bits, c.isSigned);
    passes_ = symbols_.Make("n", kOrdinal, 32, false);
    loop_ = std::make_unique<cv::TASTStatForNext>(&scope_, cv::TPosition{4, 5});
    loop_->SetVariable(std::make_unique<TVar>(counter_, cv::TPosition{4, 9}));
    loop_->SetStart(Ord(c.start, {4, 13}));
    cv::TSym* limit = nullptr;
    cv::TSym* stride = nullptr;
    if (v.finish) {
      limit = symbols_.Make("lim", kOrdinal, 8, false);
      loop_->SetFinish(std::make_unique<TVar>(limit, cv::TPosition{4, 18}));
    } else {
      loop_->SetFinish(Ord(c.finish, {4, 18}));
    }
    if (v.step) {
      stride = symbols_.Make("k", kOrdinal, 8, false);
      std::unique_ptr<cv::TASTExp> step = std::make_unique<TVar>(stride, cv::TPosition{4, 25});
      if (v.negatedStep)
        step = std::make_unique<cv::TASTExpUnaryOp>(nullptr, cv::opNegate, std::move(step),
                                                    cv::TPosition{4, 24});
      loop_->SetStep(std::move(step));
    } else if (c.step) {
      loop_->SetStep(Ord(*c.step, {4, 25}));
    }
    loop_->AddItem(std::make_unique<stattest::TPassCounter>(loop_.get(), passes_));
    stattest::Check(*loop_);
    EXPECT_TRUE(cv::ASTError().Lines().empty()) << c.header << ": " << cv::ASTError().Lines().front().text;
    code_ = std::make_unique<cv::TASTCode>();
    stattest::Emit(*loop_, *code_);
    cvtest::TCodeListRunner runner(*code_);
    runner.Set(counter_, 77);  // a removed loop leaves it so
    if (limit) runner.Set(limit, *v.finish);
    if (stride) runner.Set(stride, *v.step);
    cvtest::TRunResult result = runner.Run(2'000'000, counter_);
    passesRun_ = runner.Get(passes_);
    finalCounter_ = runner.Get(counter_);
    return result;
  }

  void Expect(const TForCase& c, const TVariables& v = {}) {
    const cvtest::TRunResult result = RunLoop(c, v);
    EXPECT_TRUE(result.ended) << c.header << ": never ended " << result.error;
    EXPECT_EQ(passesRun_, c.passes) << c.header;
    EXPECT_EQ(finalCounter_, c.finalCounter) << c.header;
  }

  stattest::TScope scope_;
  exptest::TSymbols symbols_;
  cv::TSym* counter_ = nullptr;
  cv::TSym* passes_ = nullptr;
  std::unique_ptr<cv::TASTStatForNext> loop_;
  std::unique_ptr<cv::TASTCode> code_;
  int64_t passesRun_ = 0;
  int64_t finalCounter_ = 0;
};

TEST_F(ForNextLoop, ConstantHeadersRunTheirPassesAndStopAtTheEndOfTheRange) {
  const TForCase cases[] = {
      {"Byte 1 TO 10", 1, 10, std::nullopt, 8, false, 10, 11},
      {"Byte 1 TO 10 STEP 3", 1, 10, 3, 8, false, 4, 13},
      {"Byte 0 TO 255 (top of the range)", 0, 255, std::nullopt, 8, false, 256, 0},
      {"Byte 0 TO 255 STEP 16", 0, 255, 16, 8, false, 16, 0},
      {"Byte 0 TO 254 STEP 2 (one step below the top)", 0, 254, 2, 8, false, 128, 0},
      {"Byte 1 TO 254 STEP 2 (odd start stops by the test)", 1, 254, 2, 8, false, 127, 255},
      {"Byte 250 TO 253 STEP 2", 250, 253, 2, 8, false, 2, 254},
      {"Byte 9 TO 1 STEP -2 (below the step at the bottom)", 9, 1, -2, 8, false, 5, 1},
      {"Byte 10 TO 1 STEP -1 (counts down)", 10, 1, -1, 8, false, 10, 0},
      {"Byte 255 TO 0 STEP -1 (bottom of the range)", 255, 0, -1, 8, false, 256, 0},
      {"Word 65530 TO 65535 STEP 3", 65530, 65535, 3, 16, false, 2, 0},
      {"ULong 4294967290 TO 4294967295 STEP 2", 4294967290, 4294967295, 2, 32, false, 3, 0},
      {"SByte 0 TO 127 (top of the range)", 0, 127, std::nullopt, 8, true, 128, -128},
      {"SByte -128 TO 127", -128, 127, std::nullopt, 8, true, 256, -128},
      {"SByte 127 TO -128 STEP -1 (bottom of the range)", 127, -128, -1, 8, true, 256, 127},
      {"SByte -100 TO 120 STEP 10 (one step below the top)", -100, 120, 10, 8, true, 23, -126},
      {"SByte 100 TO -125 STEP -10 (one step above the bottom)", 100, -125, -10, 8, true, 23, 126},
      {"SByte -5 TO 5 STEP 5", -5, 5, 5, 8, true, 3, 10},
      {"Short 32760 TO 32767 STEP 4", 32760, 32767, 4, 16, true, 2, -32768},
      {"Byte 5 TO 5 (one pass, no loop)", 5, 5, std::nullopt, 8, false, 1, 5},
      {"Byte 1 TO 5 STEP 10 (one pass)", 1, 5, 10, 8, false, 1, 1},
      {"Byte 3 TO 1 STEP -5 (one pass)", 3, 1, -5, 8, false, 1, 3},
      {"Byte 10 TO 1 (removed)", 10, 1, std::nullopt, 8, false, 0, 77},
      {"Byte 1 TO 10 STEP -1 (removed)", 1, 10, -1, 8, false, 0, 77},
  };
  for (const TForCase& c : cases) {
    SCOPED_TRACE(c.header);
    Expect(c);
  }
}

TEST_F(ForNextLoop, RunTimeBoundsAreComputedOnceAndCannotWrap) {
  struct TCase {
    TForCase loop;
    TVariables values;
  };
  const TCase cases[] = {
      {{"Byte 0 TO lim (lim = 255)", 0, 0, std::nullopt, 8, false, 256, 0}, {255, std::nullopt, false}},
      {{"Byte 0 TO lim (lim = 10)", 0, 0, std::nullopt, 8, false, 11, 11}, {10, std::nullopt, false}},
      {{"Byte 5 TO lim (lim = 0)", 5, 0, std::nullopt, 8, false, 0, 5}, {0, std::nullopt, false}},
      {{"Byte 0 TO 255 STEP k (k = 3)", 0, 255, std::nullopt, 8, false, 86, 2}, {std::nullopt, 3, false}},
      {{"Byte 0 TO 250 STEP k (k = 100)", 0, 250, std::nullopt, 8, false, 3, 44}, {std::nullopt, 100, false}},
      {{"Byte 9 TO 1 STEP -k (k = 2)", 9, 1, std::nullopt, 8, false, 5, 1}, {std::nullopt, 2, true}},
      {{"Byte 200 TO 0 STEP -k (k = 100)", 200, 0, std::nullopt, 8, false, 3, 0}, {std::nullopt, 100, true}},
      {{"SByte 0 TO 127 STEP k (k = 50)", 0, 127, std::nullopt, 8, true, 3, -106}, {std::nullopt, 50, false}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.loop.header);
    Expect(c.loop, c.values);
  }
}

TEST_F(ForNextLoop, EachPassSeesTheCounterInOrder) {
  RunLoop({"Byte 9 TO 1 STEP -2", 9, 1, -2, 8, false, 5, 1});
  cvtest::TCodeListRunner runner(*code_);
  const cvtest::TRunResult result = runner.Run(10'000, counter_);
  EXPECT_EQ(result.trace, (std::vector<int64_t>{9, 7, 5, 3, 1}));
}

TEST_F(ForNextLoop, AnEmptyBodyRemovesTheLoopAndLeavesTheCounter) {
  counter_ = symbols_.Make("i", kOrdinal, 8, false);
  counter_->useCount = 1;
  cv::TASTStatForNext loop(&scope_, {2, 1});
  loop.SetVariable(std::make_unique<TVar>(counter_, cv::TPosition{2, 5}));
  loop.SetStart(Ord(0));
  loop.SetFinish(Ord(9));
  stattest::Check(loop);
  EXPECT_TRUE(loop.IsDead());
  cv::TASTCode code;
  stattest::Emit(loop, code);
  EXPECT_EQ(code.FirstStatement, nullptr);
}

TEST_F(ForNextLoop, ATOValueAtTheEndOfTheRangeHasNoTestAtTheTop) {
  RunLoop({"Byte 0 TO 255", 0, 255, std::nullopt, 8, false, 256, 0});
  EXPECT_TRUE(loop_->Guard());
  EXPECT_FALSE(loop_->TestAtTop());
  RunLoop({"Byte 0 TO 254 STEP 2", 0, 254, 2, 8, false, 128, 0});
  EXPECT_TRUE(loop_->Guard());
  EXPECT_TRUE(loop_->TestAtTop());
  RunLoop({"Byte 0 TO 200 STEP 2", 0, 200, 2, 8, false, 101, 202});
  EXPECT_FALSE(loop_->Guard());
  EXPECT_TRUE(loop_->TestAtTop());
}

// Each faulty header reports its number; the loop stays in the tree and nothing crashes.
TEST_F(ForNextLoop, FaultyHeadersReportTheirNumbers) {
  exptest::TSymbols symbols;
  cv::TSym* byteVar = symbols.Make("b", kOrdinal, 8, false);
  cv::TSym* signedVar = symbols.Make("s", kOrdinal, 8, true);
  cv::TSym* array = symbols.Make("a", kOrdinal, 8, false);
  array->kinds = cv::TKindSet{cv::kind::kArray};
  array->elementCount = 4;
  cv::TSym* constant = symbols.Make("c", kOrdinal, 8, false);
  constant->kinds = cv::TKindSet{cv::kind::kConstant};
  cv::TSym* real = symbols.Make("r", cv::basetype::kReal, 32, true);
  struct TCase {
    const char* what;
    cv::TSym* counter;
    int64_t start;
    int64_t finish;
    cv::TSym* stepVariable;
    int expected;
  };
  const TCase cases[] = {
      {"an array element as the counter", array, 0, 3, nullptr, 169},
      {"a constant as the counter", constant, 0, 3, nullptr, 65},
      {"a real counter", real, 0, 3, nullptr, 24},
      {"a signed variable step", byteVar, 1, 10, signedVar, 126},
      {"TO beyond a Byte", byteVar, 0, 300, nullptr, 45},
      {"a start beyond a Byte", byteVar, -1, 10, nullptr, 45},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    cv::ASTError().Clear();
    cv::TASTStatForNext loop(&scope_, {6, 1});
    auto counter = std::make_unique<TVar>(c.counter, cv::TPosition{6, 5});
    if (c.counter == array) counter->TypeClass = cv::kTypeClassScalar;
    loop.SetVariable(std::move(counter));
    loop.SetStart(Ord(c.start));
    loop.SetFinish(Ord(c.finish));
    if (c.stepVariable) loop.SetStep(std::make_unique<TVar>(c.stepVariable, cv::TPosition{6, 20}));
    loop.AddItem(std::make_unique<stattest::TPassCounter>(&loop, byteVar));
    stattest::Check(loop);
    EXPECT_EQ(stattest::FirstReported({169, 65, 24, 126, 45, 22, 21, 1}), c.expected);
    EXPECT_EQ(cv::ASTError().Lines().size(), 1u);
  }
}

TEST_F(ForNextLoop, NextNamesTheCounter) {
  exptest::TSymbols symbols;
  stattest::TScope scope;
  auto declare = [&](const char* name) {
    auto s = std::make_unique<cv::TSym>(name);
    s->kinds = cv::TKindSet{cv::kind::kVariable};
    s->baseType = kOrdinal;
    s->elementSize = 8;
    return scope.AddSymbol(std::move(s));
  };
  cv::TSym* i = declare("i");
  declare("j");
  cv::TASTStatForNext loop(&scope, {2, 1});
  loop.SetVariable(std::make_unique<TVar>(i, cv::TPosition{2, 5}));
  loop.CheckNextVariable("i", {4, 6});
  EXPECT_TRUE(cv::ASTError().Lines().empty());
  loop.CheckNextVariable("j", {4, 6});
  EXPECT_TRUE(stattest::Reported(174));
  cv::ASTError().Clear();
  loop.CheckNextVariable("nope", {4, 6});
  EXPECT_TRUE(stattest::Reported(6));
  EXPECT_EQ(cv::ASTError().Lines().front().position.line, 4);
}

}  // namespace
