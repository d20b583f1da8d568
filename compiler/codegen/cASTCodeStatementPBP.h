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
// Every library call goes through Macro and every address load through LoadEA, so the allied
// BASIC renderers, which follow these rules with other spellings, derive from this class and
// override only the spelling and the rows that differ.
#include <cstdint>
#include <string>

#include "compiler/codegen/cASTCodeStatementNative.h"
#include "compiler/codegen/cASTCodeStatementStrings.h"

namespace cv {

class TASTCodeStatementPBP : public TASTCodeStatementNative {
 public:
  using TASTCodeStatementNative::TASTCodeStatementNative;

  void Render(std::string& text) override;

  static TASTCodeStatement* Make(uint8_t opcode, TASTPlace* dest, TASTPlace* op1, TASTPlace* op2);

 protected:
  std::string OpText(uint8_t op) const override;

  // ---- spelling -------------------------------------------------------------------------------
  // One call of a library routine named in the macro form ("Load#EA", "Move#II_0808"), without
  // the indent; args empty for a call without arguments; fromCode for the program-memory form.
  // PICBasic PRO: "@ Load#EA 0, x", "@ CodeMove#IR_0808 x".
  virtual std::string Macro(const std::string& name, const std::string& args, bool fromCode = false) const;
  // The line (with its break) that loads the destination pointer (side 0) or the source pointer
  // (side 1) with the address of the RAM object x.
  virtual std::string LoadEA(int side, const TASTPlace* x) const;
  // The words between a condition and its jump label: " then ".
  virtual std::string Then() const;
  // The store of a literal into a known bit through the pointer: OR with mask, or AND with its
  // complement.
  virtual std::string BitLiteralStore(uint32_t mask, bool set) const;
  // The spelling of the shared string renderers.
  virtual TStringSpelling Spelling() const;
  // The operands take the signed-arithmetic row: both signed integers.
  virtual bool TakesSignedArith(const TASTPlace* a, const TASTPlace* b) const;
  // A real literal operand is loaded into FP_REGA/FP_REGB first: always.
  virtual bool RealLiteralsInRegisters() const;
  // The source of a plain assignment "   D = " and this text.
  virtual std::string PlainAssignSource() const;

  // ---- rows the allied renderers write otherwise ----------------------------------------------
  virtual std::string RenderClearVar();
  virtual std::string RenderArith();
  virtual std::string RenderSignedArith();
  virtual std::string RenderSignedCompare();
  virtual std::string RenderRealNegate();

  // "   " D " = " A " " OP " " B.
  std::string PlainArith() const;
  // The source pointer from the pointer x (nothing for an index-register target).
  std::string SourcePointer(const TASTPlace* x) const;
  // The counted move of n bytes, from program memory when the source lies there.
  std::string CountedMove(const TASTPlace* source, int64_t bytes) const;

 private:
  std::string RenderWithTwoOperands();
  std::string RenderWithOneOperand();
  std::string RenderAssign();
  std::string RenderBitStore();
  std::string RenderCountedMove();
  std::string RenderCountedSource();
  std::string RenderPointerMove();
  std::string RenderBlockCopy();
  std::string RenderShiftLeft();
  std::string RenderRealArith();
  std::string RenderAddressOf();
  std::string RenderAddressOfVar();
  std::string RenderGetBit();
};

}  // namespace cv
