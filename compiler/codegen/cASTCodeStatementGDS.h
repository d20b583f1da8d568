#pragma once
// TASTCodeStatementGDS: the statement renderer of toolsuite kinds 2 ("Gravine") and 5
// ("Pellion"), which take the program as source for the allied 8-bit BASIC compiler. The source
// calls the allied library's routines ("   __Load_EA (0, x)", "   __Move_II_0808"), assigns the
// pointer variables "a0" and "a1" directly, clears memory with a loop of its own, writes signed
// operations with the ".sbyte"/".sword"/".sdword" views of their operands and jumps with
// "   if ... then ". The two kinds render alike; they differ only in the toolsuite settings read
// here (sign extension, floating-point format).
//
// TASTCodeStatementGDS16: kind 3 ("Gravine 24", PIC24 and dsPIC), source for the allied 16-bit
// compiler: the same rules, with dsPIC instructions on "@ " lines where the device needs another
// form (address loads with "mov #", the clear with "repeat"), "()" after calls without arguments,
// "then bra" jumps, "isr_start"/"isr_end" around interrupt handlers, and each statement's
// trailing line after its text.
//
// Design choice: the allied languages follow the PICBasic PRO rules row for row with their own
// spelling, so TASTCodeStatementGDS derives from TASTCodeStatementPBP and overrides the spelling
// (Macro, the string spelling) and the rows whose rules differ; the 16-bit class derives from
// the 8-bit one and overrides only its own differences.
#include <cstdint>
#include <string>

#include "compiler/codegen/cASTCodeStatementPBP.h"

namespace cv {

class TASTCodeStatementGDS : public TASTCodeStatementPBP {
 public:
  using TASTCodeStatementPBP::TASTCodeStatementPBP;

  static TASTCodeStatement* Make(uint8_t opcode, TASTPlace* dest, TASTPlace* op1, TASTPlace* op2);

  // ".sbyte", ".sword" or ".sdword" for 8, 16 or 32 bits; nothing for any other size.
  static std::string SignedView(int32_t bits);

 protected:
  std::string OpText(uint8_t op) const override;
  // "__Load_EA (0, x)", "__CodeMove_IR_0808 (x)", "__Move_II_0808".
  std::string Macro(const std::string& name, const std::string& args, bool fromCode = false) const override;
  TStringSpelling Spelling() const override;
  // With sign extension on both operands must be signed integers, with it off one is enough.
  bool TakesSignedArith(const TASTPlace* a, const TASTPlace* b) const override;
  // Only the microchip and IEEE formats load a real literal into FP_REGA/FP_REGB.
  bool RealLiteralsInRegisters() const override;
  // A signed source keeps its signed view when sign extension is off.
  std::string PlainAssignSource() const override;

  std::string RenderArith() override;
  std::string RenderSignedArith() override;
  std::string RenderSignedCompare() override;
  std::string RenderRealNegate() override;
  std::string RenderSignExtend() override;
  std::string RenderOrdToReal() override;
  std::string RenderRealToOrd() override;

  // The working variable that holds a widened operand of a signed subtraction (0 for operand 1,
  // 1 for operand 2): "DL0", "DL1".
  virtual std::string WideningVariable(int operand) const;
  // The floating-point format in which a signed conversion between ordinal and real is written
  // as an assignment of the signed view: native.
  virtual bool SignedViewConversion() const;
  // A signed operation's operand keeps its signed view (the second operand when second is set;
  // compare for a comparison).
  virtual bool KeepsSignedView(const TASTPlace* operand, bool second, bool compare) const;
};

class TASTCodeStatementGDS16 : public TASTCodeStatementGDS {
 public:
  using TASTCodeStatementGDS::TASTCodeStatementGDS;

  void Render(std::string& text) override;

  static TASTCodeStatement* Make(uint8_t opcode, TASTPlace* dest, TASTPlace* op1, TASTPlace* op2);

  // "@ " and the instruction: one inline-assembler line of the allied language.
  static std::string AsmLine(const std::string& instruction);
  // ASM("mov #" place' ", " reg), place' being the place's text up to its first ".".
  static std::string AsmLoadAddress(const std::string& reg, const TASTPlace* place);

 protected:
  std::string OpText(uint8_t op) const override;
  // As the 8-bit form, with "()" after a call without arguments.
  std::string Macro(const std::string& name, const std::string& args, bool fromCode = false) const override;
  // "mov #x, w12" for the destination, "mov #x, w13" for the source.
  std::string LoadEA(int side, const TASTPlace* x) const override;
  std::string Then() const override;
  std::string BitLiteralStore(uint32_t mask, bool set) const override;
  TStringSpelling Spelling() const override;

  std::string RenderWithoutOperands() override;
  std::string RenderClearVar() override;
  std::string WideningVariable(int operand) const override;
  bool SignedViewConversion() const override;
  bool KeepsSignedView(const TASTPlace* operand, bool second, bool compare) const override;
};

}  // namespace cv
