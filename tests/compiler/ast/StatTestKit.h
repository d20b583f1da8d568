#pragma once
// Pieces of the statement tests: a body statement that counts its passes in a variable and marks
// each pass for the code-list runner, a scope with a symbol table, the diagnostics as numbers,
// and the running of the semantic and code passes over one statement.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ExpTestKit.h"
#include "compiler/ast/cASTOpcodes.h"
#include "compiler/ast/cASTStat.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cASTErrorText.h"

namespace stattest {

// n := n + 1 with a "TRACE" label before it: the runner counts the passes and records the
// traced variable at each.
class TPassCounter : public cv::TASTStatement {
 public:
  TPassCounter(cv::TASTNode* parent, cv::TSym* passes) : TASTStatement(parent, 0, {5, 3}), passes_(passes) {}
  void Generate(cv::TCodeList& code) override {
    code.AddLabel(code.NewLabel("TRACE", false));
    cv::TASTPlace* n = code.NewIdPlace(passes_, passes_->SizeInBits(), false);
    code.AddStatement(cv::opAdd, n, n, code.NewOrdinalLiteral(1));
  }
  bool IsUsed() override { return true; }

 private:
  cv::TSym* passes_;
};

// variable := variable + step, as a statement.
class TStep : public cv::TASTStatement {
 public:
  TStep(cv::TASTNode* parent, cv::TSym* variable, int64_t step = 1)
      : TASTStatement(parent, 0, {6, 3}), variable_(variable), step_(step) {}
  void Generate(cv::TCodeList& code) override {
    cv::TASTPlace* v = code.NewIdPlace(variable_, variable_->SizeInBits(), variable_->isSigned != 0);
    code.AddStatement(cv::opAdd, v, v, code.NewOrdinalLiteral(step_));
  }
  bool IsUsed() override { return true; }

 private:
  cv::TSym* variable_;
  int64_t step_;
};

// variable := value, as a statement whose use is the variable's use.
class TSet : public cv::TASTStatement {
 public:
  TSet(cv::TASTNode* parent, cv::TSym* variable, int64_t value)
      : TASTStatement(parent, 0, {6, 3}), variable_(variable), value_(value) {}
  void Generate(cv::TCodeList& code) override {
    cv::TASTPlace* v = code.NewIdPlace(variable_, variable_->SizeInBits(), variable_->isSigned != 0);
    code.AddStatement(cv::opAssign, v, code.NewOrdinalLiteral(value_));
  }
  void CountUse(bool increment) override { variable_->CountUse(increment); }
  bool IsUsed() override { return variable_->IsUsed(); }

 private:
  cv::TSym* variable_;
  int64_t value_;
};

// EXIT or CONTINUE of the innermost statement of class C: a goto to its target.
template <class C>
class TJump : public cv::TASTStatement {
 public:
  TJump(cv::TASTNode* parent, bool exit) : TASTStatement(parent, 0, {7, 3}), exit_(exit) {}
  void Generate(cv::TCodeList& code) override {
    auto& list = dynamic_cast<cv::TASTCode&>(code);  // the tests run the real code list
    cv::TASTPlaceLabel* target = exit_ ? list.FindExitLabel<C>() : list.FindContinueLabel<C>();
    ASSERT_NE(target, nullptr);
    code.AddStatement(cv::opGoto, target);
  }
  bool IsUsed() override { return true; }

 private:
  bool exit_;
};

// A Boolean variable that jumps in branch mode as an identifier does: to the true label when it
// holds 1, else to the false label.
class TFlagVar : public exptest::TVar {
 public:
  using TVar::TVar;
  void Generate(cv::TCodeList& code) override {
    TVar::Generate(code);
    if (!BranchMode || TrueLabel == nullptr) return;
    code.AddStatement(cv::opEqual, TrueLabel, ResultPlace, code.NewOrdinalLiteral(1));
    code.AddStatement(cv::opGoto, FalseLabel);
  }
};

// A scope node with a table of 53 buckets, standing for a procedure body or a module.
class TScope : public cv::TASTLink {
 public:
  TScope() : TASTLink(nullptr, 53) {}
};

// True when a diagnostic with the text of the numbered error was reported.
inline bool Reported(int number) {
  const std::string text = cv::SemanticErrorText(number, {});
  for (const auto& line : cv::ASTError().Lines())
    if (line.text.find(text) != std::string::npos) return true;
  return false;
}

// The numbers of the first error among the candidates that was reported, or -1.
inline int FirstReported(const std::vector<int>& candidates) {
  for (int n : candidates)
    if (Reported(n)) return n;
  return -1;
}

// The semantic passes in the compiler's order.
inline void Check(cv::TASTNode& node) {
  node.Resolve();
  node.CheckTypes();
  node.Optimise();
}

// The code passes into a fresh code list.
inline void Emit(cv::TASTNode& node, cv::TASTCode& code) {
  node.PrepareCode(code);
  node.Generate(code);
}

}  // namespace stattest
