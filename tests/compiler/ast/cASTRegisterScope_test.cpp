#include "compiler/ast/cASTRegisterScope.h"

#include <gtest/gtest.h>

#include "compiler/ast/cASTCodeStatement.h"

namespace {

using cv::TASTCodeStatement;
using cv::TASTRegisterScope;
using cv::TASTRegisterScopeStack;

std::vector<int32_t> Indexes(const TASTRegisterScope& scope) {
  std::vector<int32_t> out;
  for (const cv::TASTRegister* r = scope.temporaries.First(); r != nullptr; r = r->next)
    out.push_back(r->index);
  return out;
}

TEST(RegisterScope, ShortTemporariesNumberFromOneAndTheMarkStays) {
  TASTRegisterScope scope;
  scope.ReserveTemp(8).ReserveTemp(16).ReserveTemp(8);
  EXPECT_EQ(Indexes(scope), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(scope.LastTempIndex(), 3);
  EXPECT_EQ(scope.TempBits(), 32);
  EXPECT_EQ(scope.HighWater(), 32);
  scope.FreeTemps();
  EXPECT_EQ(scope.TempBits(), 0);
  EXPECT_EQ(scope.LastTempIndex(), 0);
  EXPECT_EQ(scope.HighWater(), 32) << "the mark lives until the scope is popped";
  scope.ReserveTemp(8);
  EXPECT_EQ(Indexes(scope), (std::vector<int32_t>{1})) << "freed indexes are used again";
}

TEST(RegisterScope, ALongTemporarySurvivesFreeTempsAndTheNextTakesTheIndexAfterIt) {
  TASTRegisterScope scope;
  scope.ReserveTemp(8).ReserveLongTemp(16).ReserveTemp(8);
  scope.FreeTemps();
  EXPECT_EQ(Indexes(scope), (std::vector<int32_t>{2}));
  EXPECT_EQ(scope.TempBits(), 16);
  EXPECT_EQ(scope.temporaries.LongTotalBits(), 16);
  scope.ReserveTemp(32);
  EXPECT_EQ(Indexes(scope), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(scope.HighWater(), 48);
}

TEST(RegisterScope, FreeLastLongTempFreesTheLaterOne) {
  TASTRegisterScope scope;
  scope.ReserveLongTemp(8).ReserveTemp(8).ReserveLongTemp(32).ReserveTemp(8);
  scope.FreeLastLongTemp();
  EXPECT_EQ(Indexes(scope), (std::vector<int32_t>{1, 2, 4}));
  EXPECT_EQ(scope.temporaries.LongTotalBits(), 8);
  EXPECT_EQ(scope.TempBits(), 24);
  scope.FreeLastLongTemp();
  scope.FreeLastLongTemp();  // none left: nothing happens
  EXPECT_EQ(Indexes(scope), (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(scope.temporaries.LongTotalBits(), 0);
}

TEST(RegisterStack, UnlinkAndClearKeepTheTotalsRight) {
  cv::TASTRegisterStack stack;
  cv::TASTRegister* a = stack.ReserveShort(0, 8);
  cv::TASTRegister* b = stack.ReserveLong(1, 16);
  stack.ReserveShort(2, 32);
  auto taken = stack.Unlink(b);
  ASSERT_EQ(taken.get(), b);
  EXPECT_EQ(stack.TotalBits(), 40);
  EXPECT_EQ(stack.LongTotalBits(), 0);
  EXPECT_EQ(stack.Unlink(b), nullptr) << "not in the list any more";
  stack.Delete(a);
  EXPECT_EQ(stack.TotalBits(), 32);
  stack.Clear();
  EXPECT_EQ(stack.First(), nullptr);
  EXPECT_EQ(stack.TotalBits(), 0);
}

TEST(RegisterScopeStack, PushPopCurrentAndPopOnEmpty) {
  TASTRegisterScopeStack stack;
  EXPECT_EQ(stack.Current(), nullptr);
  stack.Pop();  // empty: nothing
  TASTRegisterScope& outer = stack.Push();
  outer.ReserveTemp(16);
  TASTRegisterScope& inner = stack.Push();
  EXPECT_EQ(stack.Current(), &inner);
  EXPECT_EQ(inner.HighWater(), 0);
  EXPECT_EQ(inner.context, 0);
  EXPECT_EQ(inner.LastTempIndex(), 0) << "every scope numbers its own temporaries";
  stack.Pop();
  EXPECT_EQ(stack.Current(), &outer);
  EXPECT_EQ(outer.TempBits(), 16);
  stack.Pop();
  EXPECT_EQ(stack.Current(), nullptr);
  EXPECT_EQ(stack.Bottom(), nullptr);
  stack.Push();
  stack.Push();
  stack.Clear();
  EXPECT_EQ(stack.Current(), nullptr);
}

// ---- the statement base ------------------------------------------------------------------

class CodeStatementLabels : public ::testing::Test {
 protected:
  // Stand-ins for places: their address tells the query what kind of place they are.
  int label = 0, comment = 0, kept = 0, data = 0;
  cv::TASTPlace* Place(int& p) { return reinterpret_cast<cv::TASTPlace*>(&p); }

  void SetUp() override {
    TASTCodeStatement::SetLabelPlaceQuery([this](const cv::TASTPlace& place) {
      const void* p = &place;
      cv::TASTLabelPlaceInfo info;
      if (p == &label) info.isLabel = true;
      if (p == &comment) info.isLabel = info.isLabelComment = true;
      if (p == &kept) info.isLabel = info.keep = true;
      return info;
    });
  }
  void TearDown() override { TASTCodeStatement::SetLabelPlaceQuery({}); }
};

TEST_F(CodeStatementLabels, PlainAndKeptLabels) {
  TASTCodeStatement plain(Place(label));
  EXPECT_EQ(plain.opcode, 0);
  EXPECT_EQ(plain.emit, 1);
  EXPECT_TRUE(plain.IsPlainLabel());
  EXPECT_FALSE(plain.IsKeptLabel());

  TASTCodeStatement commentLabel(Place(comment));
  EXPECT_FALSE(commentLabel.IsPlainLabel()) << "a label-comment place is no plain label";

  TASTCodeStatement keptLabel(Place(kept));
  EXPECT_TRUE(keptLabel.IsPlainLabel());
  EXPECT_TRUE(keptLabel.IsKeptLabel());

  TASTCodeStatement jump(40, Place(label), Place(data), nullptr);
  EXPECT_FALSE(jump.IsPlainLabel()) << "a label with an operand";
  TASTCodeStatement assign(32, Place(data), Place(data), nullptr);
  EXPECT_FALSE(assign.IsPlainLabel());
  EXPECT_FALSE(assign.IsKeptLabel());
}

TEST_F(CodeStatementLabels, WithoutTheQueryNoPlaceIsALabel) {
  TASTCodeStatement::SetLabelPlaceQuery({});
  TASTCodeStatement plain(Place(kept));
  EXPECT_FALSE(plain.IsPlainLabel());
  EXPECT_FALSE(plain.IsKeptLabel());
}

TEST(CodeStatement, TheBaseRendersNothingAndRenderExpressionRenders) {
  class TWords : public TASTCodeStatement {
   public:
    using TASTCodeStatement::TASTCodeStatement;
    void Render(std::string& text) override { text = "   goto L1"; }
  };
  TASTCodeStatement base(32, nullptr, nullptr, nullptr);
  std::string text = "stale";
  base.Render(text);
  EXPECT_EQ(text, "");
  text = "stale";
  base.RenderExpression(text);
  EXPECT_EQ(text, "");
  TWords words(40, nullptr, nullptr, nullptr);
  words.RenderExpression(text);
  EXPECT_EQ(text, "   goto L1") << "the base's expression form is the statement's rendering";
}

}  // namespace
