#pragma once
// The one-operand expression nodes: the unary operators (20 negate, 21 plus, 22 NOT) and the
// conversions (27 ordinal to real, 28 real to ordinal, 29 real to real, 31 sign extension), each
// owning its operand.
#include <memory>
#include <string>
#include <vector>

#include "compiler/ast/cASTExp.h"

namespace cv {

class TASTExpUnary : public TASTExp {
 public:
  // Takes the operand's position and type when there is one; type class 4.
  TASTExpUnary(TASTNode* parent, std::unique_ptr<TASTExp> operand);
  ~TASTExpUnary() override;

  uint8_t Operator = 0;
  std::unique_ptr<TASTExp> Operand;
  bool OwnTemporary = false;

  // When the operand is a sign-extension node, that node's own operand takes its place.
  void StripSignExtend();
  // Replaces the operand (the old one is freed).
  void SetOperand(std::unique_ptr<TASTExp> operand);

  // ---- node passes ----
  void Dump(std::vector<std::string>& lines) override;
  void Resolve() override;
  void CheckTypes() override;
  void Optimise() override;
  void CollectCallOrder(TCodeList& code) override;
  void AnalyseAccess(TCodeList& code) override;
  void PrepareCode(TCodeList& code) override;
  void BuildCallGraph(TCodeList& code) override;
  void AddArgumentCallees(TASTCalleeList& callees) override;
  void CountUse(bool increment) override;
  bool IsUsed() override;
  bool OverlapsSymbol(TSym* symbol, bool flag) override;
  void PropagateSizes() override;
  void Generate(TCodeList& code) override;

  // ---- expression interface ----
  void SetAccessMode(uint8_t mode) override;
  void SetBranchMode(bool flag) override;
  void RewriteMembers(std::unique_ptr<TASTExp>& node, bool& changed) override;
  void FoldConstants(std::unique_ptr<TASTExp>& node, bool& changed) override;
  void Simplify(std::unique_ptr<TASTExp>& node, bool& changed) override;
};

class TASTExpUnaryOp : public TASTExpUnary {
 public:
  TASTExpUnaryOp(TASTNode* parent, uint8_t operatorCode, std::unique_ptr<TASTExp> operand,
                 TPosition position);

  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;
  // Folds a constant operand: negation, plus and NOT of ordinals, negation and plus of reals, NOT
  // of Booleans; error 0 (with the value) for the pairs that have no meaning.
  void FoldConstants(std::unique_ptr<TASTExp>& node, bool& changed) override;
};

class TASTExpOrdToReal : public TASTExpUnary {
 public:
  TASTExpOrdToReal(TASTNode* parent, std::unique_ptr<TASTExp> operand, const TKindSet& typeSet);
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;
};

class TASTExpRealToOrd : public TASTExpUnary {
 public:
  TASTExpRealToOrd(TASTNode* parent, std::unique_ptr<TASTExp> operand, const TKindSet& typeSet,
                   uint8_t typeCode, int32_t bits, bool isSigned);
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;
};

class TASTExpRealToReal : public TASTExpUnary {
 public:
  TASTExpRealToReal(TASTNode* parent, std::unique_ptr<TASTExp> operand, const TKindSet& typeSet,
                    uint8_t typeCode, int32_t bits, bool isSigned);
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;
};

class TASTExpSignExtend : public TASTExpUnary {
 public:
  TASTExpSignExtend(TASTNode* parent, std::unique_ptr<TASTExp> operand, int32_t bits);
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;
};

// The expression wrapped in a sign-extension node of that size when the selected toolsuite asks
// for sign extension, else the expression unchanged.
std::unique_ptr<TASTExp> WrapSignExtend(TASTNode* parent, std::unique_ptr<TASTExp> expression, int32_t bits);

}  // namespace cv
