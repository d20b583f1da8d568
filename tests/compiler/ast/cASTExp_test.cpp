// The run-time routine flags of the expression nodes and the BUTTON state-variable list: both
// must be empty again at the start of every compilation.
#include "compiler/ast/cASTExp.h"

#include <gtest/gtest.h>

#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTExpIDExt.h"
#include "compiler/ast/cASTServices.h"
#include "compiler/sequence/cCompiler.h"

namespace {

TEST(RuntimeRoutineFlags, NamesOfTheRoutineFlags) {
  EXPECT_EQ(cv::RuntimeRoutineName(cv::TRuntimeRoutine::fpadd), "__fpadd");
  EXPECT_EQ(cv::RuntimeRoutineName(cv::TRuntimeRoutine::siexpon), "__siexpon");
  EXPECT_EQ(cv::RuntimeRoutineName(cv::TRuntimeRoutine::uiadd), "__uiadd");
  EXPECT_EQ(cv::RuntimeRoutineName(cv::TRuntimeRoutine::uicomp32), "__uicomp32");
  EXPECT_EQ(cv::RuntimeRoutineName(cv::TRuntimeRoutine::bitmask), "");
  EXPECT_EQ(cv::RuntimeRoutineName(cv::TRuntimeRoutine::delay32), "");
}

TEST(RuntimeRoutineFlags, ClearingTheTreeClearsAllThirty) {
  cv::InitialiseCompilerServices();  // installs the clearing into the tree root's services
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
