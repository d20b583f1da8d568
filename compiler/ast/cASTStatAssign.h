#pragma once
// TASTStatAssign: the assignment statement, target = value, and its compound forms (target op=
// value). It decides whether the assignment is legal, inserts the conversions the value needs
// (ordinal to real and back, sign extension, event-handler addresses) and emits the statements
// that copy the value into the target: jumps and two stores for a Boolean condition, else one
// assignment, staged through a temporary where the target is reached by index or pointer.
//
// Design choice: the call form (a compound string assignment that became one call of
// "__strconcat") is held as the target with no value and operator code 24; every pass of that
// form forwards to the call alone.
#include <cstdint>
#include <memory>

#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTStat.h"

namespace cv {

class TASTStatAssign : public TASTStatement {
 public:
  TASTStatAssign(TASTNode* parent, TPosition position);
  ~TASTStatAssign() override;

  static constexpr uint8_t kCallForm = 24;

  // The target, rewritten and given access mode 0 (write).
  void SetTarget(std::unique_ptr<TASTExp> expression);
  // The value, rewritten (members, extended commands, folding).
  void SetValue(std::unique_ptr<TASTExp> expression);
  // A compound assignment: the operation target op value, whose left operand is the target (the
  // first argument is that operand, not owned, kept for the parser's order of calls).
  void SetOperatorValue(TASTExp* target, std::unique_ptr<TASTExp> operation);

  TASTExp* Target() const { return target_.get(); }
  TASTExp* Value() const { return value_.get(); }
  uint8_t OperatorCode() const { return operatorCode_; }
  bool IsCallForm() const { return operatorCode_ == kCallForm; }

  // ---- passes ----
  void Dump(std::vector<std::string>& lines) override;
  void Resolve() override;
  void CheckTypes() override;
  void Optimise() override;
  void AnalyseAccess(TCodeList& code) override;
  void CollectCallOrder(TCodeList& code) override;
  void CountUse(bool increment) override;
  bool IsUsed() override;
  void PropagateSizes() override;
  void BuildCallGraph(TCodeList& code) override;
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;

 private:
  void ReportAt(int number, const TASTExp* at) const;
  void ReportIncompatible(const TASTExp* at) const;
  // The value reads the target (string targets only).
  bool ValueReadsTarget() const;
  void WrapHandlerValue();
  // The target is staged through a temporary.
  bool NeedsStaging() const;
  void GenerateShapeA(TCodeList& code);
  void GenerateShapeB(TCodeList& code);
  void GenerateShapeC(TCodeList& code);
  void RedirectPortLatch(TCodeList& code);
  bool CheckEnumerations();
  bool CheckCompatibility();

  std::unique_ptr<TASTExp> target_;
  std::unique_ptr<TASTExp> value_;
  uint8_t operatorCode_ = 0;
  bool branchValue_ = false;
};

}  // namespace cv
