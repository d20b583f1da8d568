// The statement base and the statement block: what a block files where, the storage class of
// its local variables (interrupt handlers apart), the dead flags, taking the last statement, and
// the initial values of STATIC variables that live only while the block is used.
#include "compiler/ast/cASTStat.h"

#include <gtest/gtest.h>

#include "AstTestKit.h"
#include "StatTestKit.h"
#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTDecVar.h"

namespace {

using stattest::TSet;

class StatementBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    cv::ASTError().Clear();
    kit_.Select("Corvane 8");
  }
  void TearDown() override { cv::ASTError().Clear(); }
  // DIM name AS Byte in the block; the variable's storage class.
  uint8_t DeclareIn(cv::TASTStatBlock& block, const char* name) {
    auto vars = std::make_unique<cv::TASTDecVarBlock>(&block);
    cv::TASTDecVar* v = vars->AddVar(name, {3, 5});
    vars->SetType("Byte", {3, 12});
    EXPECT_NE(block.AddItem(std::move(vars)), nullptr);
    return v->symbol != nullptr ? v->symbol->storageClass : 0;
  }

  asttest::SuiteKit kit_;
  cv::TAST tree_;
  exptest::TSymbols symbols_;
};

TEST_F(StatementBlock, LocalVariablesOfAnInterruptHandlerHaveTheirOwnClass) {
  cv::TASTDecSub sub(cv::TKindSet{}, {1, 5}, cv::kScopePrivate, "Work", &tree_);
  cv::TASTDecInterrupt isr(cv::TKindSet{}, {1, 11}, cv::kScopePrivate, "Isr", &tree_);
  cv::TASTStatBlock inSub(&sub, cv::kBlockBuckets);
  cv::TASTStatBlock inIsr(&isr, cv::kBlockBuckets);
  cv::TASTStatBlock atModule(&tree_, cv::kBlockBuckets);
  EXPECT_EQ(DeclareIn(inSub, "a"), cv::storage::kLocal);
  EXPECT_EQ(DeclareIn(inIsr, "b"), cv::storage::kInterruptLocal);
  EXPECT_EQ(DeclareIn(atModule, "c"), cv::storage::kLocal);
  // A nested block of the handler is the handler's too.
  cv::TASTStatBlock nested(&inIsr, cv::kBlockBuckets);
  EXPECT_EQ(DeclareIn(nested, "d"), cv::storage::kInterruptLocal);
}

TEST_F(StatementBlock, NodesAreFiledByWhatTheyAre) {
  cv::TSym* x = symbols_.Make("x", cv::basetype::kOrdinal, 8, false);
  cv::TASTStatBlock block(&tree_, cv::kBlockBuckets);
  EXPECT_EQ(block.position.line, cv::kNoPosition.line);
  EXPECT_NE(block.AddItem(std::make_unique<TSet>(&block, x, 1)), nullptr);
  EXPECT_NE(
      block.AddItem(std::make_unique<cv::TASTDecConst>(&block, cv::TPosition{4, 7}, cv::kScopePrivate, "K")),
      nullptr);
  EXPECT_EQ(block.AddItem(std::make_unique<cv::TASTExp>(nullptr)), nullptr);  // an expression is no statement
  EXPECT_EQ(block.Statements().Count(), 1);
  EXPECT_EQ(block.Declarations().Count(), 1);
  // A plain statement keeps linked nodes as its variable blocks and frees anything else.
  TSet statement(&block, x, 2);
  EXPECT_EQ(statement.AddItem(std::make_unique<cv::TASTList>(nullptr)), nullptr);
  int freed = 0;
  EXPECT_NE(statement.AddItem(std::make_unique<asttest::TCountedNode>(&statement, &freed)), nullptr);
  EXPECT_EQ(statement.VarBlocks().Count(), 1);
  EXPECT_EQ(freed, 0);
}

TEST_F(StatementBlock, DeadFlagsAndTheLastStatement) {
  cv::TSym* x = symbols_.Make("x", cv::basetype::kOrdinal, 8, false);
  cv::TASTStatBlock block(&tree_, cv::kBlockBuckets);
  EXPECT_TRUE(block.AllDead());
  EXPECT_EQ(block.TakeLastStatement(), nullptr);
  auto* first = static_cast<TSet*>(block.AddItem(std::make_unique<TSet>(&block, x, 1)));
  auto* second = static_cast<TSet*>(block.AddItem(std::make_unique<TSet>(&block, x, 2)));
  EXPECT_FALSE(block.AllDead());
  first->SetDead(true);
  EXPECT_FALSE(block.AllDead());
  second->SetDead(true);
  EXPECT_TRUE(block.AllDead());
  std::unique_ptr<cv::TASTNode> taken = block.TakeLastStatement();
  EXPECT_EQ(taken.get(), second);
  EXPECT_EQ(block.Statements().Last(), first);
}

// STATIC v = 1 in a block: the assignment lives while the block's statements are used.
TEST_F(StatementBlock, StaticInitialValuesFollowTheUseOfTheBlock) {
  for (bool used : {true, false}) {
    SCOPED_TRACE(used ? "used" : "never used");
    cv::TSym* inBody = symbols_.Make("inBody", cv::basetype::kOrdinal, 8, false);
    inBody->useCount = 0;
    cv::TSym* statik = symbols_.Make("v", cv::basetype::kOrdinal, 8, false);
    statik->useCount = 0;
    cv::TASTStatBlock block(&tree_, cv::kBlockBuckets);
    block.AddItem(std::make_unique<TSet>(&block, inBody, 3));
    TSet initial(&tree_, statik, 1);  // owned by the module's main block
    block.AddStaticAssign(&initial);
    EXPECT_TRUE(initial.IsDead());
    // The body of a used procedure is counted up; an unused one only ever has uses withdrawn.
    block.CountUse(used);
    EXPECT_EQ(initial.IsDead(), !used);
    EXPECT_EQ(statik->useCount, used ? 1 : 0);
    // A dead block counts nothing.
    block.SetDead(true);
    block.CountUse(true);
    EXPECT_EQ(statik->useCount, used ? 1 : 0);
  }
}

}  // namespace
