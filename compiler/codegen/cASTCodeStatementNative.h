#pragma once
// TASTCodeStatementNative: the statement renderer of toolsuite kinds 0 and 4, which take the
// program as the native intermediate text, a BASIC-like line language that the native 8-bit back
// end translates into PIC18 assembly. Statement lines are indented by three blanks ("   LET ",
// "   IF ... THEN ", "   goto ", calls of the back end's operations such as "Move#II_0808" or
// "Add#Signed_16CV_16"); labels are the name and ":" in column one; text lines, markers and
// inline-assembler lines are written as they stand.
//
// Design choice: one statement gives one text, starting empty; the first matching row of the
// table for its shape (two operands, one operand, none) decides, and each statement family has
// its own small renderer. The string statements go to the string renderers that the PICBasic PRO
// renderer shares (cASTCodeStatementStrings.h). The text depends on two toolsuite settings only:
// the floating-point format and whether the device's program memory exceeds 64 KiB.
#include <cstdint>
#include <string>

#include "compiler/codegen/cASTCodeStatement.h"

namespace cv {

class TASTPlace;

class TASTCodeStatementNative : public TASTCodeStatement {
 public:
  using TASTCodeStatement::TASTCodeStatement;

  void Render(std::string& text) override;

  // The size in bits of an operand place, 0 for any other place.
  static int32_t OperandSize(const TASTPlace* place);
  // The smaller of two sizes raised to the next multiple of 8.
  static int32_t MinBits(int32_t a, int32_t b);
  // "0816" for (16, 8): the smaller size, at least 8, then the destination's, each rounded up to
  // a multiple of 8 and written with at least two digits.
  static std::string RealLiteralBytes(const std::string& text);
  static std::string SizePair(int32_t destBits, int32_t sourceBits);

 protected:
  // The text of an opcode in this renderer's language.
  virtual std::string OpText(uint8_t op) const;

  // The rows that the BASIC renderers share: the statements without operands, the conversions
  // between ordinals and reals, and the sign extension (spelled by OpText). Virtual, so that a
  // renderer that writes one of them otherwise overrides only that row.
  virtual std::string RenderWithoutOperands();
  virtual std::string RenderOrdToReal();
  virtual std::string RenderRealToOrd();
  virtual std::string RenderSignExtend();

  // "Add#Signed" ... "Mod#Signed" for opcodes 2, 3, 6, 7 and 8; nullptr for any other.
  static const char* SignedArithName(uint8_t op);
  // "Less#Signed", "Gtr#Signed", "LessE#Signed" or "GtrE#Signed" for opcodes 13 to 16.
  static const char* SignedCompareName(uint8_t op);
  // The operand part of a signed routine name: "_16CV" for a word and a literal.
  static std::string SignedOperandSuffix(const TASTPlace* a, const TASTPlace* b);
  // "_08", "_16" or "_32"; empty for any other size.
  static std::string SizeSuffix(int32_t bits);
  // Literal operands of a signed less/greater comparison take 32 bits, for good.
  void WidenCompareLiterals();

 private:
  std::string RenderWithTwoOperands();
  std::string RenderWithOneOperand();
  std::string RenderClearVar();
  std::string RenderAssign();
  std::string RenderBitStore();
  std::string RenderCountedMove();
  std::string RenderPointerMove();
  std::string RenderBlockCopy();
  std::string RenderArith();
  std::string RenderSignedArith();
  std::string RenderSignedCompare();
  std::string RenderShiftLeft();
  std::string RenderShiftRight();
  std::string RenderRealArith();
  std::string RenderRealNegate();
  std::string RenderAddressOf();
  std::string RenderGetBit();
};

// A new native statement (the maker of the statement-class table).
TASTCodeStatement* CreateNativeStatement(uint8_t opcode, TASTPlace* dest, TASTPlace* op1, TASTPlace* op2);
// Installs the native statement class for the kinds that write the native text
// (WritesNativeText: Corvane08 and Quorvel).
void InstallNativeStatements();

}  // namespace cv
