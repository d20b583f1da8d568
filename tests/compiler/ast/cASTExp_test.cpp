// The expression node base (defaults, type class, size from the symbol, the rewriting contract),
// the run-time routine flags of the expression nodes and the BUTTON state-variable list: both
// must be empty again at the start of every compilation.
#include "compiler/ast/cASTExp.h"

#include <gtest/gtest.h>

#include "AstTestKit.h"
#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTExpIDExt.h"

namespace {

TEST(ExpressionBase, NewExpressionDefaults) {
  cv::TASTExp e(nullptr);
  EXPECT_EQ(e.TypeSet, cv::TKindSet{cv::kind::kUntyped});
  EXPECT_EQ(e.TypeClass, cv::kTypeClassUntyped);
  EXPECT_EQ(e.TypeCode, 0);
  EXPECT_EQ(e.AccessMode, 1);
  EXPECT_EQ(e.GetBitSize(), 0);
  EXPECT_EQ(e.ResultPlace, nullptr);
  EXPECT_FALSE(e.BranchMode);
  EXPECT_EQ(e.Owner, nullptr);
  EXPECT_TRUE(e.NeedsSignExtension(16));
  EXPECT_FALSE(e.IsSameVariable(&e));
  EXPECT_EQ(e.ConvertConstant(nullptr), nullptr);
}

TEST(ExpressionBase, TypeClassFollowsTheSetInOrder) {
  using namespace cv::kind;
  struct Case {
    cv::TKindSet set;
    uint8_t typeClass;
  };
  const Case cases[] = {
      {{kUntyped, kArray}, cv::kTypeClassUntyped},
      {{kArray, kString}, cv::kTypeClassArray},
      {{kStringArray, kString}, cv::kTypeClassStringArray},
      {{kString}, cv::kTypeClassString},
      {{kVariable}, cv::kTypeClassScalar},
  };
  cv::TASTExp e(nullptr);
  for (const auto& c : cases) {
    e.SetTypeFlags(c.set);
    EXPECT_EQ(e.TypeClass, c.typeClass);
  }
}

TEST(ExpressionBase, SizeOfStringsFromTheSymbol) {
  cv::TASTExp e(nullptr);
  e.TypeCode = cv::basetype::kString;
  for (auto [before, after] : {std::pair{0, 8}, std::pair{8, 16}, std::pair{24, 24}}) {
    e.SetBitSize(before);
    e.UpdateSizeFromSymbol();
    EXPECT_EQ(e.GetBitSize(), after) << before;
  }
  cv::TSym s("s");
  s.baseType = cv::basetype::kChar;
  s.elementSize = 8;
  s.length = 10;
  e.Symbol = &s;
  e.UpdateSizeFromSymbol();
  EXPECT_EQ(e.GetBitSize(), 80);
  e.SetTypeFlags(cv::TKindSet{cv::kind::kString, cv::kind::kProgramMemory});
  e.UpdateSizeFromSymbol();
  EXPECT_EQ(e.GetBitSize(), 80);
  s.length = 4;
  e.UpdateSizeFromSymbol();
  EXPECT_EQ(e.GetBitSize(), 32);
  // Not a string: unchanged.
  cv::TASTExp n(nullptr);
  n.TypeCode = cv::basetype::kOrdinal;
  n.SetBitSize(0);
  n.UpdateSizeFromSymbol();
  EXPECT_EQ(n.GetBitSize(), 0);
}

TEST(ExpressionBase, CopyTypeTakeTypeAndNameTexts) {
  cv::TASTExp source(nullptr);
  source.SetTypeFlags(cv::TKindSet{cv::kind::kVariable});
  source.TypeCode = cv::basetype::kOrdinal;
  source.SetBitSize(16);
  source.ElementBits = 16;
  source.Signed = true;
  source.AccessMode = 0;
  cv::TASTExp copy(nullptr);
  copy.CopyTypeFrom(nullptr);
  EXPECT_EQ(copy.TypeCode, 0);
  EXPECT_EQ(copy.AccessMode, 1);
  copy.CopyTypeFrom(&source);
  EXPECT_EQ(copy.TypeCode, cv::basetype::kOrdinal);
  EXPECT_EQ(copy.GetBitSize(), 16);
  EXPECT_TRUE(copy.Signed);
  EXPECT_EQ(copy.AccessMode, 0);
  EXPECT_EQ(copy.TypeClass, cv::kTypeClassScalar);

  cv::TSym s("w");
  s.kinds = cv::TKindSet{cv::kind::kVariable};
  s.baseType = cv::basetype::kOrdinal;
  s.elementSize = 32;
  s.isSigned = 0;
  copy.TakeTypeFromSymbol(&s);
  EXPECT_EQ(copy.GetBitSize(), 32);
  EXPECT_FALSE(copy.Signed);

  copy.NameText1 = "   ";
  EXPECT_FALSE(copy.HasNameText1());
  copy.NameText2 = " x ";
  EXPECT_TRUE(copy.HasNameText2());
}

TEST(ExpressionBase, SymbolUseAndOccurrences) {
  cv::TSym s("x");
  cv::TSym root("r");
  cv::TASTExp e(nullptr);
  EXPECT_FALSE(e.UsesSymbol(nullptr));
  e.Symbol = &s;
  e.RootSymbol = &root;
  EXPECT_TRUE(e.UsesSymbol(&s));
  EXPECT_TRUE(e.UsesSymbol(&root));
  s.callCount = 5;
  e.RestartSymbolCount();
  EXPECT_EQ(s.callCount, 1);
  e.SetSymbolAccess();
  EXPECT_EQ(s.currentAccess, &e);
  EXPECT_EQ(root.currentAccess, &e);
  s.passingMode = cv::kByRefConst;
  EXPECT_TRUE(e.IsByReference());
}

// A node that logs the rewriting steps and reports a change for its first two folds.
class TStepNode : public cv::TASTExp {
 public:
  explicit TStepNode(std::vector<std::string>* log) : TASTExp(nullptr), log_(log) {}
  void RewriteMembers(std::unique_ptr<cv::TASTExp>&, bool&) override { log_->push_back("members"); }
  void FoldConstants(std::unique_ptr<cv::TASTExp>&, bool& changed) override {
    log_->push_back("fold");
    if (folds_++ < 2) changed = true;
  }
  void Simplify(std::unique_ptr<cv::TASTExp>&, bool&) override { log_->push_back("simplify"); }

 private:
  std::vector<std::string>* log_;
  int folds_ = 0;
};

TEST(RewritingContract, MembersOnceThenFoldAndSimplifyUntilNothingChanges) {
  std::vector<std::string> log;
  std::unique_ptr<cv::TASTExp> node = std::make_unique<TStepNode>(&log);
  cv::RewriteExpression(node);
  EXPECT_EQ(
      log, (std::vector<std::string>{"members", "fold", "simplify", "fold", "simplify", "fold", "simplify"}));
  std::unique_ptr<cv::TASTExp> none;
  cv::RewriteExpression(none);  // nothing to do
  EXPECT_EQ(none, nullptr);
}

TEST(RewritingContract, ExtendedCommandIdentifiersArePromoted) {
  asttest::SuiteKit kit;
  asttest::SuiteKit::Select("Corvane 8");
  const cv::TKindSet noBody{cv::kind::kFunction, cv::kind::kNoBody};
  auto named = [&] {
    auto e = std::make_unique<cv::TASTExpID>(nullptr, cv::TPosition{3, 1}, "BUTTON");
    e->SetTypeFlags(noBody);
    return e;
  };
  std::unique_ptr<cv::TASTExp> promoted = cv::PromoteExtendedCommand(named());
  auto* command = dynamic_cast<cv::TASTExpIDExt*>(promoted.get());
  ASSERT_NE(command, nullptr) << "an identifier of a routine without a body";
  EXPECT_EQ(command->Name, "BUTTON");
  EXPECT_EQ(command->position, (cv::TPosition{3, 1}));
  EXPECT_EQ(cv::PromoteExtendedCommand(std::move(promoted)).get(), command) << "promoted once only";

  auto value = std::make_unique<cv::TASTExp>(nullptr);
  value->SetTypeFlags(noBody);
  cv::TASTExp* raw = value.get();
  EXPECT_EQ(cv::PromoteExtendedCommand(std::move(value)).get(), raw) << "no identifier: kept";
  auto plain = std::make_unique<cv::TASTExpID>(nullptr, cv::TPosition{4, 1}, "x");
  cv::TASTExp* id = plain.get();
  EXPECT_EQ(cv::PromoteExtendedCommand(std::move(plain)).get(), id) << "no element 30: kept";
}

TEST(RuntimeRoutineFlags, NamesOfTheRoutineFlags) {
  EXPECT_EQ(cv::RuntimeRoutineName(cv::TRuntimeRoutine::fpadd), "__fpadd");
  EXPECT_EQ(cv::RuntimeRoutineName(cv::TRuntimeRoutine::siexpon), "__siexpon");
  EXPECT_EQ(cv::RuntimeRoutineName(cv::TRuntimeRoutine::uiadd), "__uiadd");
  EXPECT_EQ(cv::RuntimeRoutineName(cv::TRuntimeRoutine::uicomp32), "__uicomp32");
  EXPECT_EQ(cv::RuntimeRoutineName(cv::TRuntimeRoutine::bitmask), "");
  EXPECT_EQ(cv::RuntimeRoutineName(cv::TRuntimeRoutine::delay32), "");
}

TEST(RuntimeRoutineFlags, ClearingTheTreeClearsAllThirty) {
  cv::TAST tree;
  for (size_t i = 0; i < cv::kRuntimeRoutineCount; ++i)
    cv::SetRuntimeRoutineFlag(static_cast<cv::TRuntimeRoutine>(i));
  EXPECT_TRUE(cv::BitmaskUsedFlag());
  EXPECT_TRUE(cv::CodeStringUsedFlag());
  tree.Clear();
  for (size_t i = 0; i < cv::kRuntimeRoutineCount; ++i)
    EXPECT_FALSE(cv::RuntimeRoutineFlag(static_cast<cv::TRuntimeRoutine>(i))) << i;
}

TEST(ButtonVariables, ResetEmptiesTheList) {
  cv::TAST tree;
  cv::AddButtonVariable("BTN_PORTB_3", &tree);
  EXPECT_EQ(cv::FindButtonVariable("btn_portb_3"), &tree);
  EXPECT_EQ(cv::FindButtonVariable("BTN_PORTB_4"), nullptr);
  cv::ResetButtonVariables();
  EXPECT_EQ(cv::FindButtonVariable("BTN_PORTB_3"), nullptr);
}

}  // namespace
