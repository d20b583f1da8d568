#include "compiler/ast/cASTRegisterScope.h"

#include <gtest/gtest.h>

namespace {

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

}  // namespace
