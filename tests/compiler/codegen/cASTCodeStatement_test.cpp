// The statement base: its two label tests read the first place, and its renderings.
#include "compiler/codegen/cASTCodeStatement.h"

#include <gtest/gtest.h>

#include "compiler/codegen/cASTPlace.h"

namespace {

using cv::TASTCodeStatement;

TEST(CodeStatementLabels, PlainAndKeptLabels) {
  cv::TASTPlaceLabel label("L1");
  cv::TASTPlaceLabelComment comment("   ' a comment");
  cv::TASTPlaceLabel kept("L2");
  kept.Kept = 1;
  cv::TASTPlaceLiteralOrdinal data(5);

  TASTCodeStatement plain(&label);
  EXPECT_EQ(plain.opcode, 0);
  EXPECT_EQ(plain.emit, 1);
  EXPECT_TRUE(plain.IsPlainLabel());
  EXPECT_FALSE(plain.IsKeptLabel());

  TASTCodeStatement commentLabel(&comment);
  EXPECT_FALSE(commentLabel.IsPlainLabel()) << "a label-comment place is no plain label";

  TASTCodeStatement keptLabel(&kept);
  EXPECT_TRUE(keptLabel.IsPlainLabel());
  EXPECT_TRUE(keptLabel.IsKeptLabel());

  TASTCodeStatement jump(40, &label, &data, nullptr);
  EXPECT_FALSE(jump.IsPlainLabel()) << "a label with an operand";
  TASTCodeStatement assign(32, &data, &data, nullptr);
  EXPECT_FALSE(assign.IsPlainLabel());
  EXPECT_FALSE(assign.IsKeptLabel());
}

TEST(CodeStatementLabels, AStatementWithoutAFirstPlaceIsNoLabel) {
  TASTCodeStatement empty(0, nullptr, nullptr, nullptr);
  EXPECT_FALSE(empty.IsPlainLabel());
  EXPECT_FALSE(empty.IsKeptLabel());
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
