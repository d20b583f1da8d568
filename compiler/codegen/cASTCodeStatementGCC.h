#pragma once
// TASTCodeStatementGCC: the statement renderer of the GCC toolsuites (kind 6, the 16-bit and the
// 32-bit core). Each intermediate statement becomes one or more C lines of the body of the C
// function that holds its procedure: assignments and expressions with the casts the operand sizes
// and signedness call for, "goto" jumps and labels, function heads and the closing "};", calls of
// the product's C run-time routines (pointer moves, bit access, string routines) and inline
// assembler lines.
//
// Design choice: the class holds no state of its own. Every text is derived from the statement's
// places at the moment it is rendered (their texts follow the selected toolsuite), so rendering
// the same statement twice gives the same text apart from the unique labels it asks for; the
// expression form used by the optimiser is the rendered line's right-hand side.
#include <cstdint>
#include <string>

#include "compiler/codegen/cASTCodeStatement.h"

namespace cv {

class TASTCodeStatementGCC : public TASTCodeStatement {
 public:
  using TASTCodeStatement::TASTCodeStatement;

  // The statement as C text; empty when it produces nothing. Lines are separated by CR LF.
  void Render(std::string& text) override;
  // The statement's value as a parenthesised C expression ("" when it renders to nothing).
  void RenderExpression(std::string& text) override;

  // The maker the statement-class table calls for kind 6.
  static TASTCodeStatement* Make(uint8_t opcode, TASTPlace* dest, TASTPlace* op1, TASTPlace* op2);

  // Text helpers shared by the statement families (pure functions of their arguments).
  static std::string HexLiteral(const std::string& t);
  static int32_t MinBits(int32_t a, int32_t b);
  static std::string SizePair(int32_t d, int32_t s);
  static std::string CodeAddressWidth();
  static std::string AsmVolatile(const std::string& t);
  static std::string AddressAssign(const std::string& reg, const TASTPlace* place);
  static std::string SignedView(const std::string& t);

 private:
  std::string RenderText();
  std::string RenderTwoOperands();
  std::string RenderTwoOperandsDirect();
  std::string ThroughPointer(const std::string& t) const;
  std::string RenderOneOperand();
  std::string RenderNoOperands();
  std::string InterruptHeadPrefix() const;
  std::string ProcHeadPrefix() const;
  std::string Terminate(const std::string& t) const;
  std::string PointerStep(const std::string& t) const;

  std::string RenderClearVar();
  std::string RenderAssign();
  std::string RenderOrdToReal();
  std::string RenderRealToOrd();
  std::string RenderRealToReal();
  std::string RenderSignExtend();
  std::string RenderArith();
  std::string RenderSignedArith();
  std::string RenderSignedCompare();
  std::string RenderShiftLeft();
  std::string RenderShiftRight();
  std::string RenderRealArith();
  std::string RenderAddressOf();
  bool LabelOfThisFunction(const std::string& name) const;
  std::string RenderGetBit();

  // String statements (cASTCodeStatementGCCString.cpp).
  std::string RenderStringAssign();
  std::string RenderCodeStringAssign();
  std::string RenderStringCompare();
  std::string RenderCodeStringCompare();
  std::string RenderStringConcat();
  std::string RenderCodeStringConcat();
  std::string CompareTail() const;

  // Texts of the three places ("" for an absent one) and the opcode's C spelling.
  std::string D() const;
  std::string A() const;
  std::string B() const;
  std::string OP() const;
};

// Installs TASTCodeStatementGCC as the statement class of GCC (dkGCC).
void InstallGCCStatementClass();

}  // namespace cv
