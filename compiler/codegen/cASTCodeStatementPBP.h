#pragma once
// TASTCodeStatementPBP: the statement renderer of toolsuite kind 1, which takes the program as
// PICBasic PRO source. The source calls the macros of the PICBasic PRO macro library on lines
// beginning "   @ " where the native text calls a back-end operation, writes plain assignments
// and "   if ... then " jumps, assigns the pointer variables "a0" and "a1" directly, clears memory
// with a loop of its own and leaves signed arithmetic to PICBasic PRO with the routine named in a
// comment line beside it.
//
// Design choice: the class derives from the native renderer and takes over the rows whose rules
// are the same (statements without operands, the real conversions, the sign extension, the names
// of the signed routines), spelled through OpText for kind 1; every row that differs is its own.
#include <cstdint>
#include <string>

#include "compiler/codegen/cASTCodeStatementNative.h"

namespace cv {

class TASTCodeStatementPBP : public TASTCodeStatementNative {
 public:
  using TASTCodeStatementNative::TASTCodeStatementNative;

  void Render(std::string& text) override;

  static TASTCodeStatement* Make(uint8_t opcode, TASTPlace* dest, TASTPlace* op1, TASTPlace* op2);

 protected:
  std::string OpText(uint8_t op) const override;

 private:
  std::string RenderWithTwoOperands();
  std::string RenderWithOneOperand();
  std::string RenderClearVar();
  std::string RenderAssign();
  std::string RenderBitStore();
  std::string RenderCountedMove();
  std::string RenderCountedSource();
  std::string RenderPointerMove();
  std::string RenderBlockCopy();
  std::string RenderArith();
  std::string RenderSignedArith();
  std::string RenderSignedCompare();
  std::string RenderShiftLeft();
  std::string RenderRealArith();
  std::string RenderRealNegate();
  std::string RenderAddressOf();
  std::string RenderAddressOfVar();
  std::string RenderGetBit();
};

}  // namespace cv
