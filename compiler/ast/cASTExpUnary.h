#pragma once
// The one-operand expression nodes: the unary operators (20 negate, 21 plus, 22 NOT) and the
// conversions (27 ordinal to real, 28 real to ordinal, 29 real to real, 31 sign extension), each
// owning its operand.
#include <memory>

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
};

class TASTExpUnaryOp : public TASTExpUnary {
 public:
  TASTExpUnaryOp(TASTNode* parent, uint8_t operatorCode, std::unique_ptr<TASTExp> operand,
                 TPosition position);
};

class TASTExpOrdToReal : public TASTExpUnary {
 public:
  TASTExpOrdToReal(TASTNode* parent, std::unique_ptr<TASTExp> operand, const TKindSet& typeSet);
};

class TASTExpRealToOrd : public TASTExpUnary {
 public:
  TASTExpRealToOrd(TASTNode* parent, std::unique_ptr<TASTExp> operand, const TKindSet& typeSet,
                   uint8_t typeCode, int32_t bits, bool isSigned);
};

class TASTExpRealToReal : public TASTExpUnary {
 public:
  TASTExpRealToReal(TASTNode* parent, std::unique_ptr<TASTExp> operand, const TKindSet& typeSet,
                    uint8_t typeCode, int32_t bits, bool isSigned);
};

class TASTExpSignExtend : public TASTExpUnary {
 public:
  TASTExpSignExtend(TASTNode* parent, std::unique_ptr<TASTExp> operand, int32_t bits);
};

// The expression wrapped in a sign-extension node of that size when the selected toolsuite asks
// for sign extension, else the expression unchanged.
std::unique_ptr<TASTExp> WrapSignExtend(TASTNode* parent, std::unique_ptr<TASTExp> expression, int32_t bits);

}  // namespace cv
