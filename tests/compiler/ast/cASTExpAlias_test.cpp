// Aliases of expressions and the operand ownership of binary nodes.
#include "compiler/ast/cASTExpAlias.h"

#include <gtest/gtest.h>

#include "ExpTestKit.h"

namespace {

using namespace exptest;

// An expression that records its access mode when it is prepared and generated.
class TRecorder : public TVar {
 public:
  TRecorder(cv::TSym* symbol, int* freed) : TVar(symbol, TPosition{2, 2}), freed_(freed) {}
  ~TRecorder() override {
    if (freed_) ++*freed_;
  }
  void PrepareCode(cv::TCodeList&) override { preparedModes.push_back(AccessMode); }
  void Generate(cv::TCodeList& code) override {
    generatedModes.push_back(AccessMode);
    TVar::Generate(code);
  }
  std::vector<int> preparedModes;
  std::vector<int> generatedModes;

 private:
  int* freed_;
};

TEST(ExpressionAlias, TakesTheAliasedTypeAndSize) {
  TSymbols syms;
  auto* s = syms.Make("w", cv::basetype::kOrdinal, 16, true);
  TRecorder target(s, nullptr);
  cv::TASTExpAlias alias(nullptr, &target);
  EXPECT_EQ(alias.Symbol, s);
  EXPECT_EQ(alias.position, target.position);
  EXPECT_EQ(alias.GetBitSize(), 16);
  EXPECT_TRUE(alias.Signed);
  alias.SetBitSize(32);
  EXPECT_EQ(target.GetBitSize(), 32);
  cv::TASTExpAlias empty(nullptr, nullptr);
  EXPECT_EQ(empty.GetBitSize(), 0);
}

TEST(ExpressionAlias, SharedResultOrSeparateAccess) {
  asttest::SuiteKit kit;
  asttest::SuiteKit::Select("Corvane 8");
  TSymbols syms;
  cv::TASTCode code;
  TRecorder target(syms.Make("w", cv::basetype::kOrdinal, 16, false), nullptr);
  target.Generate(code);
  cv::TASTPlace* first = target.ResultPlace;

  cv::TASTExpAlias shared(nullptr, &target);
  shared.Generate(code);
  EXPECT_EQ(shared.ResultPlace, first);
  EXPECT_EQ(target.generatedModes.size(), 1u);  // not generated again

  cv::TASTExpAlias separate(nullptr, &target);
  separate.SeparateAccess = 1;
  separate.SetAccessMode(0);  // written through the alias
  separate.Resolve();
  EXPECT_EQ(separate.AccessMode, 0);  // keeps its own mode
  separate.PrepareCode(code);
  separate.Generate(code);
  EXPECT_EQ(target.preparedModes, (std::vector<int>{0}));
  EXPECT_EQ(target.generatedModes, (std::vector<int>{1, 0}));
  EXPECT_EQ(target.AccessMode, 1);           // put back
  EXPECT_EQ(target.ResultPlace, first);      // put back
  EXPECT_NE(separate.ResultPlace, nullptr);  // the new result
}

TEST(BinaryOperands, OwnershipAndOwnerLinks) {
  TSymbols syms;
  int freed = 0;
  auto* s = syms.Make("x", cv::basetype::kOrdinal, 8, false);
  auto shared = std::make_unique<TRecorder>(s, &freed);
  shared->Shared = true;
  TASTExp* sharedRaw = shared.get();
  {
    cv::TASTExpBin node(nullptr, cv::opAdd, std::make_unique<TRecorder>(s, &freed), std::move(shared));
    EXPECT_EQ(node.Left->Owner, &node);
    EXPECT_EQ(node.Right->Owner, &node);
    auto taken = node.TakeLeft();
    EXPECT_EQ(taken->Owner, &node);  // taking leaves the link alone
    node.SetLeft(std::move(taken));
    node.SetLeft(std::make_unique<TRecorder>(s, &freed));  // the replaced operand is freed
    EXPECT_EQ(freed, 1);
  }
  EXPECT_EQ(freed, 2);  // the left operand; the shared right one is another holder's
  EXPECT_EQ(sharedRaw->Owner, nullptr);
  delete sharedRaw;
}

}  // namespace
