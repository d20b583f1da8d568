// The allied 8-bit and 16-bit BASIC source of one statement. The dispatch, the assignment rules,
// the clear loop, the block copies and the bit reads are the PICBasic PRO renderer's; this file
// holds the allied spelling of a library call ("__" and the name with "_" for "#", the arguments
// in parentheses) and the rows the allied languages write otherwise: the signed views
// ".sbyte"/".sword"/".sdword" instead of signed routines, the widened subtraction through DL0 and
// DL1 (WREG8 and WREG10 on the 16-bit devices), the real conversions and the real negation by
// floating-point format. The 16-bit class adds the dsPIC lines of its device.
#include "compiler/codegen/cASTCodeStatementGDS.h"

#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTUtils.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTPlace.h"
#include "compiler/driver/cDodevurer.h"

namespace cv {

namespace {

const char* const NL = "\r\n";

std::string Text(const TASTPlace* place) {
  return place ? place->GetText() : std::string();
}
std::string Value(const TASTPlace* place) {
  return place ? place->GetValueText() : std::string();
}

bool IsMicrochipOrIeee(uint8_t mode) {
  return mode == 1 || mode == 3;
}

// "_0816", "_0832" or "_1632" for a widening from one size to another; nothing for another pair.
std::string ExtendSuffix(int32_t to, int32_t from) {
  if (to == 16 && from == 8) return "_0816";
  if (to == 32 && from == 8) return "_0832";
  if (to == 32 && from == 16) return "_1632";
  return {};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The 8-bit language

TASTCodeStatement* TASTCodeStatementGDS::Make(uint8_t opcode, TASTPlace* dest, TASTPlace* op1,
                                              TASTPlace* op2) {
  return new TASTCodeStatementGDS(opcode, dest, op1, op2);
}

std::string TASTCodeStatementGDS::SignedView(int32_t bits) {
  switch (bits) {
    case 8:
      return ".sbyte";
    case 16:
      return ".sword";
    case 32:
      return ".sdword";
    default:
      return {};
  }
}

// Kinds 2 and 5 spell every opcode alike.
std::string TASTCodeStatementGDS::OpText(uint8_t op) const {
  return OpcodeText(op, dkAllied8);
}

std::string TASTCodeStatementGDS::Macro(const std::string& name, const std::string& args,
                                        bool fromCode) const {
  std::string routine = name;
  for (char& c : routine)
    if (c == '#') c = '_';
  return std::string(fromCode ? "__Code" : "__") + routine +
         (args.empty() ? std::string() : " (" + args + ")");
}

TStringSpelling TASTCodeStatementGDS::Spelling() const {
  return AlliedStringSpelling(false, [] { SetRuntimeRoutineFlag(TRuntimeRoutine::codeString); });
}

bool TASTCodeStatementGDS::TakesSignedArith(const TASTPlace* a, const TASTPlace* b) const {
  if (GetDodevurerSignExtend()) return IsSignedOrdinal(a) && IsSignedOrdinal(b);
  return IsSignedOrdinal(a) || IsSignedOrdinal(b);
}

bool TASTCodeStatementGDS::RealLiteralsInRegisters() const {
  return IsMicrochipOrIeee(GetDodevurerFPMode());
}

std::string TASTCodeStatementGDS::PlainAssignSource() const {
  const TASTPlace* a = operand1;
  const std::string view = SignedView(OperandSize(a));
  if (PlaceIsSigned(a) && !IsRealPlace(a) && !IsOrdinalLiteral(a) && !IsRealLiteral(a) &&
      !GetDodevurerSignExtend() && !view.empty())
    return Text(a) + view;
  return Text(a);
}

std::string TASTCodeStatementGDS::WideningVariable(int operand) const {
  return operand == 0 ? "DL0" : "DL1";
}

bool TASTCodeStatementGDS::SignedViewConversion() const {
  return GetDodevurerFPMode() == 0;
}

bool TASTCodeStatementGDS::KeepsSignedView(const TASTPlace* operand, bool /*second*/, bool compare) const {
  if (compare) return !IsOrdinalLiteral(operand);
  return !IsOrdinalLiteral(operand) && !IsRealLiteral(operand);
}

// A signed subtraction into a wider signed destination: a narrower operand is first moved into a
// working variable of the destination's width, so the difference is taken at that width.
std::string TASTCodeStatementGDS::RenderArith() {
  const TASTPlace* d = firstPlace;
  if (!(PlaceIsSigned(d) && opcode == opSubtract && !IsRealPlace(d))) return PlainArith();
  const std::string view = SignedView(OperandSize(d));
  std::string text;
  std::string ta = Text(operand1);
  std::string tb = Text(operand2);
  if (OperandSize(operand1) < OperandSize(d)) {
    text += "   " + WideningVariable(0) + view + " = " + ta + NL;
    ta = WideningVariable(0) + view;
  }
  if (OperandSize(operand2) < OperandSize(d)) {
    text += "   " + WideningVariable(1) + view + " = " + tb + NL;
    tb = WideningVariable(1) + view;
  }
  return text + "   " + Text(d) + view + " = " + ta + " " + OpText(opcode) + " " + tb;
}

std::string TASTCodeStatementGDS::RenderSignedArith() {
  if (!SignedArithName(opcode)) return PlainArith();
  const TASTPlace* a = operand1;
  const TASTPlace* b = operand2;
  const std::string sa = KeepsSignedView(a, false, false) ? SignedView(OperandSize(a)) : "";
  const std::string sb = KeepsSignedView(b, true, false) ? SignedView(OperandSize(b)) : "";
  return "   " + Text(firstPlace) + SignedView(OperandSize(firstPlace)) + " = " + Text(a) + sa + " " +
         OpText(opcode) + " " + Text(b) + sb;
}

std::string TASTCodeStatementGDS::RenderSignedCompare() {
  const TASTPlace* a = operand1;
  const TASTPlace* b = operand2;
  if (opcode == opEqual || opcode == opNotEqual)
    return "   if " + Value(a) + " " + OpText(opcode) + " " + Value(b) + Then() + Text(firstPlace);
  const std::string sa = KeepsSignedView(a, false, true) ? SignedView(OperandSize(a)) : "";
  const std::string sb = KeepsSignedView(b, true, true) ? SignedView(OperandSize(b)) : "";
  return "   if " + Text(a) + sa + " " + OpText(opcode) + " " + Text(b) + sb + Then() + Text(firstPlace);
}

// The sign of a real: the native formats negate in one line; the microchip format keeps the sign
// in bit 7 of byte 2, IEEE in bit 7 of byte 3, flipped after the copy.
std::string TASTCodeStatementGDS::RenderRealNegate() {
  const std::string td = Text(firstPlace);
  const uint8_t mode = GetDodevurerFPMode();
  if (!IsMicrochipOrIeee(mode)) return "   " + td + " = " + OpText(opcode) + Text(operand1);
  const std::string byte = mode == 1 ? ".Byte2" : ".Byte3";
  return "   " + td + " = " + Text(operand1) + NL + "   " + td + byte + " = " + td + byte + " ^ $80";
}

std::string TASTCodeStatementGDS::RenderSignExtend() {
  const int32_t to = OperandSize(firstPlace);
  const int32_t from = OperandSize(operand1);
  if (to == from) return "   " + Text(firstPlace) + " = " + Text(operand1);
  return "   " + OpText(opcode) + ExtendSuffix(to, from) + " (" + Text(operand1) + ", " + Text(firstPlace) +
         ")";
}

// The library's conversion routines serve the microchip and IEEE formats; in the language's own
// formats the conversion is an assignment, of the signed view in one of them.
std::string TASTCodeStatementGDS::RenderOrdToReal() {
  const TASTPlace* a = operand1;
  if (PlaceIsSigned(a) && IsMicrochipOrIeee(GetDodevurerFPMode()))
    return TASTCodeStatementNative::RenderOrdToReal();
  if (PlaceIsSigned(a) && SignedViewConversion())
    return "   " + Text(firstPlace) + " = " + Text(a) + SignedView(OperandSize(a));
  return "   " + Text(firstPlace) + " = " + Text(a);
}

std::string TASTCodeStatementGDS::RenderRealToOrd() {
  const TASTPlace* d = firstPlace;
  if (PlaceIsSigned(d) && IsMicrochipOrIeee(GetDodevurerFPMode()))
    return TASTCodeStatementNative::RenderRealToOrd();
  if (PlaceIsSigned(d) && SignedViewConversion())
    return "   " + Text(d) + SignedView(OperandSize(d)) + " = " + Text(operand1);
  return "   " + Text(d) + " = " + Text(operand1);
}

// ---------------------------------------------------------------------------------------------
// The 16-bit language

TASTCodeStatement* TASTCodeStatementGDS16::Make(uint8_t opcode, TASTPlace* dest, TASTPlace* op1,
                                                TASTPlace* op2) {
  return new TASTCodeStatementGDS16(opcode, dest, op1, op2);
}

std::string TASTCodeStatementGDS16::AsmLine(const std::string& instruction) {
  return "@ " + instruction;
}

std::string TASTCodeStatementGDS16::AsmLoadAddress(const std::string& reg, const TASTPlace* place) {
  const std::string text = Text(place);
  return AsmLine("mov #" + text.substr(0, text.find('.')) + ", " + reg);
}

// The statement's text, then the destination's trailing line (the store instruction of a
// pointer-register store, for example).
void TASTCodeStatementGDS16::Render(std::string& text) {
  TASTCodeStatementGDS::Render(text);
  const std::string trailing = firstPlace ? firstPlace->TrailingText : std::string();
  if (trailing.empty()) return;
  text = text.empty() ? trailing : text + NL + trailing;
}

std::string TASTCodeStatementGDS16::OpText(uint8_t op) const {
  return OpcodeText(op, dkAllied16);
}

std::string TASTCodeStatementGDS16::Macro(const std::string& name, const std::string& args,
                                          bool fromCode) const {
  const std::string call = TASTCodeStatementGDS::Macro(name, args, fromCode);
  return args.empty() ? call + "()" : call;
}

std::string TASTCodeStatementGDS16::LoadEA(int side, const TASTPlace* x) const {
  return "   " + AsmLoadAddress(side == 0 ? "w12" : "w13", x) + NL;
}

std::string TASTCodeStatementGDS16::Then() const {
  return " then bra ";
}

// The byte under w12 is read into w0, changed and written back.
std::string TASTCodeStatementGDS16::BitLiteralStore(uint32_t mask, bool set) const {
  static const char digits[] = "0123456789ABCDEF";
  const uint32_t value = set ? mask : ~mask & 0xFFu;
  const std::string hex{digits[(value >> 4) & 15u], digits[value & 15u]};
  return "   " + AsmLine("mov.b [w12], w0") + NL + "   " +
         AsmLine(std::string(set ? "ior.b #0x" : "and.b #0x") + hex + ", w0") + NL + "   " +
         AsmLine("mov.b w0, [w12]");
}

TStringSpelling TASTCodeStatementGDS16::Spelling() const {
  return AlliedStringSpelling(true, [] { SetRuntimeRoutineFlag(TRuntimeRoutine::codeString); });
}

// An interrupt handler opens with "isr_start" and its name; every other row as in the 8-bit
// language.
std::string TASTCodeStatementGDS16::RenderWithoutOperands() {
  const auto* label = PlaceCast<const TASTPlaceLabel>(firstPlace);
  if (label && label->InterruptHead && !IsLabelComment(label) && opcode != opGoto && opcode != opCall)
    return "isr_start " + Text(label);
  return TASTCodeStatementGDS::RenderWithoutOperands();
}

// Zeros stored through w12 by one "repeat": a literal count up to 16383 is the instruction's own
// operand, a larger or a variable count goes through w10 (reg0).
std::string TASTCodeStatementGDS16::RenderClearVar() {
  const TASTPlace* d = firstPlace;
  const TASTPlace* a = operand1;
  std::string text = IsIndirect(d) || TASTPlace::IsString(d) ? "   a0 = " + Text(d) + NL : LoadEA(0, d);
  const std::string zero = "   " + AsmLine("mov #0, w0") + NL;
  const std::string store = "   " + AsmLine("mov.b w0, [w12++]") + NL;
  if (IsOrdinalLiteral(a)) {
    const int64_t n = PlaceCast<const TASTPlaceLiteralOrdinal>(a)->Value;
    if (n > 0x3FFF)
      return text + "   " + AsmLine("mov #" + std::to_string(n - 1) + ", w10") + NL + zero + "   " +
             AsmLine("repeat w10") + NL + store;
    return text + zero + "   " + AsmLine("repeat #" + std::to_string(n - 1)) + NL + store;
  }
  return text + "   reg0 = " + Text(a) + " - 1" + NL + zero + "   " + AsmLine("repeat w10") + NL + store;
}

std::string TASTCodeStatementGDS16::WideningVariable(int operand) const {
  return operand == 0 ? "WREG8" : "WREG10";
}

bool TASTCodeStatementGDS16::SignedViewConversion() const {
  return GetDodevurerFPMode() == 2;
}

// The first operand loses its view as a literal of either kind, the second only as an ordinal
// literal.
bool TASTCodeStatementGDS16::KeepsSignedView(const TASTPlace* operand, bool second, bool /*compare*/) const {
  if (second) return !IsOrdinalLiteral(operand);
  return !IsOrdinalLiteral(operand) && !IsRealLiteral(operand);
}

}  // namespace cv
