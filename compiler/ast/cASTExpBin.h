#pragma once
// TASTExpBin: the base of the two-operand expression nodes (operators and member access). It owns
// its left and right operands (unless an operand is marked Shared) and keeps each operand's Owner
// link right when an operand is replaced.
#include <memory>

#include "compiler/ast/cASTExp.h"

namespace cv {

class TASTExpBin : public TASTExp {
 public:
  TASTExpBin(TASTNode* parent, uint8_t operatorCode, std::unique_ptr<TASTExp> left,
             std::unique_ptr<TASTExp> right);
  ~TASTExpBin() override;

  uint8_t Operator = 0;  // the opcode of the matching three-address statement
  std::unique_ptr<TASTExp> Left;
  std::unique_ptr<TASTExp> Right;

  // Replace an operand: the replaced one loses its Owner, the new one's Owner becomes this node.
  void SetLeft(std::unique_ptr<TASTExp> expression);
  void SetRight(std::unique_ptr<TASTExp> expression);
};

}  // namespace cv
