#pragma once
// The conditional statements and loops: TASTStatConditional (a statement block with a condition
// and two label places) and its kinds TASTStatWhile (condition at the head), TASTStatRepeat
// (condition at the end), TASTStatIf (one IF or ELSEIF arm) and TASTStatElse (the arm without a
// condition); TASTStatIfThen (the whole IF statement, holding its arms) and TASTStatSelect (SELECT
// CASE, whose CASE arms are IF arms comparing the selector). They check the conditions, remove
// arms and loops that can never run, and emit compare-and-branch code.
//
// Design choice: a SELECT whose selector needs a temporary keeps that temporary reserved as a
// long-lived one from the selector to END_SELECT_, so the CASE conditions (whose preparation
// frees the short-lived temporaries before each arm) can never overwrite it.
#include <cstdint>
#include <memory>

#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTStat.h"

namespace cv {

class TASTStatConditional : public TASTStatBlock {
 public:
  TASTStatConditional(TASTNode* parent, TPosition position);
  ~TASTStatConditional() override;

  // Stores the condition and rewrites it (members, extended commands, folding).
  void SetCondition(std::unique_ptr<TASTExp> expression);
  TASTExp* Condition() const { return condition_.get(); }
  // 1: the condition is inverted (DO UNTIL ... LOOP, DO ... LOOP WHILE).
  uint8_t untilFlag = 0;
  void SetUntil(bool flag) { untilFlag = flag ? 1 : 0; }

  TASTPlace* TrueLabel() const { return trueLabel_; }
  TASTPlace* FalseLabel() const { return falseLabel_; }

  // ---- passes ----
  void Resolve() override;
  void CheckTypes() override;
  void Optimise() override;
  void AnalyseAccess(TCodeList& code) override;
  void CollectCallOrder(TCodeList& code) override;
  void BuildCallGraph(TCodeList& code) override;
  void CountUse(bool increment) override;
  bool IsUsed() override;
  void PropagateSizes() override;
  void PrepareCode(TCodeList& code) override;

 protected:
  // The labels are handed to the condition (the other way round with the until flag), the
  // condition and then the block are prepared.
  void PrepareBase(TCodeList& code);
  // The condition's code and the jump to the false target: the true label in branch mode, or a
  // compare with 0 whose zero case jumps to the false target.
  void GenerateCondition(TCodeList& code, TASTPlace* falseTarget);
  // The block's passes without the condition.
  void GenerateBody(TCodeList& code);

  std::unique_ptr<TASTExp> condition_;
  TASTPlace* trueLabel_ = nullptr;
  TASTPlace* falseLabel_ = nullptr;
};

class TASTStatWhile : public TASTStatConditional {
 public:
  TASTStatWhile(TASTNode* parent, TPosition position);

  // Written DO WHILE or DO UNTIL ... LOOP: EXIT DO and CONTINUE DO name it as well as the loops
  // with the condition at the end.
  bool writtenAsDo = false;

  void Optimise() override;
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;
};

class TASTStatRepeat : public TASTStatConditional {
 public:
  TASTStatRepeat(TASTNode* parent, TPosition position);

  // The condition ends the loop at once (1 without the until flag, 0 with it).
  bool IsSinglePass() const;

  void AnalyseAccess(TCodeList& code) override;
  void CollectCallOrder(TCodeList& code) override;
  void Optimise() override;
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;
};

class TASTStatIf : public TASTStatConditional {
 public:
  TASTStatIf(TASTNode* parent, TPosition position);

  static constexpr uint8_t kUnknown = 0;
  static constexpr uint8_t kAlwaysTrue = 1;
  static constexpr uint8_t kAlwaysFalse = 2;
  uint8_t constantState = kUnknown;
  bool AlwaysTrue() const { return constantState == kAlwaysTrue; }
  bool AlwaysFalse() const { return constantState == kAlwaysFalse; }

  // The IF statement's ENDIF_ (or END_SELECT_) label.
  TASTPlace* endLabel = nullptr;

  // A live arm follows this one in the IF statement.
  bool LaterLiveArm() const;
  // The arm withdraws its uses and is marked dead, unless it lies in an unused procedure.
  bool RemoveIfAllowed();

  void Resolve() override;
  void Optimise() override;
  void BuildCallGraph(TCodeList& code) override;
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;
};

class TASTStatElse : public TASTStatIf {
 public:
  TASTStatElse(TASTNode* parent, TPosition position);
};

class TASTStatIfThen : public TASTStatement {
 public:
  TASTStatIfThen(TASTNode* parent, TPosition position);

  // IF, ELSEIF and ELSE arms are appended to the arms; anything else is freed.
  TASTNode* AddItem(std::unique_ptr<TASTNode> node) override;
  TASTList& Arms() { return arms_; }
  TASTPlace* EndLabel() const { return endLabel_; }

  // ---- passes ----
  void Clear() override;
  void Resolve() override;
  void CheckTypes() override;
  void Optimise() override;
  void AnalyseAccess(TCodeList& code) override;
  void CollectCallOrder(TCodeList& code) override;
  void AddDebugInfo(TDebugInfo& debug) override;
  void CountUse(bool increment) override;
  bool IsUsed() override;
  void PropagateSizes() override;
  void PrepareCode(TCodeList& code) override;
  void BuildCallGraph(TCodeList& code) override;
  void Generate(TCodeList& code) override;
  void WriteConstData(TCodeList& code) override;
  int32_t VariableBits() override;
  int32_t StorageBits() override;

 protected:
  // Prepares the arms with the end label handed to each.
  void PrepareArms(TCodeList& code, TASTPlace* endLabel);
  TASTList arms_;
  TASTPlace* endLabel_ = nullptr;
};

class TASTStatSelect : public TASTStatIfThen {
 public:
  TASTStatSelect(TASTNode* parent, TPosition position);
  ~TASTStatSelect() override;

  // Stores the selector and rewrites it.
  void SetSelector(std::unique_ptr<TASTExp> expression);
  TASTExp* Selector() const { return selector_.get(); }
  // A new operand standing for the selector in one CASE comparison: a copy of a constant
  // selector, else an alias of the selector expression.
  std::unique_ptr<TASTExp> SelectorOperand();

  void Resolve() override;
  void CheckTypes() override;
  void Optimise() override;
  void AnalyseAccess(TCodeList& code) override;
  void CollectCallOrder(TCodeList& code) override;
  void CountUse(bool increment) override;
  bool IsUsed() override;
  void PropagateSizes() override;
  void PrepareCode(TCodeList& code) override;
  void BuildCallGraph(TCodeList& code) override;
  void Generate(TCodeList& code) override;

 private:
  std::unique_ptr<TASTExp> selector_;
  // The selector computed into a long-lived temporary held until END_SELECT_.
  uint8_t selectorInTemp_ = 0;
};

}  // namespace cv
