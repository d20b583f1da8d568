// The PICBasic PRO source of one statement. Render hands the statement's places to data
// placement first, then the shape of the statement picks a table and the first matching row of
// that table writes the text, as in the native renderer.
//
// The pointer variables a0 (destination side) and a1 (source side) are assigned directly; the
// macros "Load#EA" and "CodeLoad#..." load them from the address of an object. An index-register
// target is a pointer that already sits in its variable, so the line that would load it is left
// out. A move from program memory calls the "Code" form of its macro.
#include "compiler/codegen/cASTCodeStatementPBP.h"

#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTUnique.h"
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

const TASTPlaceOperandAddress* AsAddress(const TASTPlace* place) {
  return PlaceCast<const TASTPlaceOperandAddress>(place);
}
const TASTPlaceBitplace* AsConstantBit(const TASTPlace* place) {
  return PlaceCast<const TASTPlaceBitplace>(place);
}
bool IsPointerBit(const TASTPlace* place) {
  return IsTempAddress(place) && PlaceSizeBits(place) == 1 && HasBitPlace(place);
}
int64_t LiteralValue(const TASTPlace* place) {
  const auto* literal = PlaceCast<const TASTPlaceLiteralOrdinal>(place);
  return literal ? literal->Value : 0;
}
bool IsStringOrChar(const TASTPlace* place) {
  return TASTPlace::IsString(place) || IsCharPlace(place);
}
bool NeedsCountedMove(int32_t bits) {
  return bits == 24 || bits > 32;
}
std::string Hex2(uint32_t value) {
  static const char digits[] = "0123456789ABCDEF";
  return {digits[(value >> 4) & 15u], digits[value & 15u]};
}

void SetBitmaskUsed() {
  SetRuntimeRoutineFlag(TRuntimeRoutine::bitmask);
}

// "   a0 = " x; nothing when x already is the pointer variable.
std::string A0(const TASTPlace* x) {
  return IsTargetTemp(x) ? std::string() : "   a0 = " + Text(x) + NL;
}

}  // namespace

std::string TASTCodeStatementPBP::OpText(uint8_t op) const {
  return OpcodeText(op, dkPBP);
}

TASTCodeStatement* TASTCodeStatementPBP::Make(uint8_t opcode, TASTPlace* dest, TASTPlace* op1,
                                              TASTPlace* op2) {
  return new TASTCodeStatementPBP(opcode, dest, op1, op2);
}

// ---------------------------------------------------------------------------------------------
// Spelling

std::string TASTCodeStatementPBP::Macro(const std::string& name, const std::string& args,
                                        bool fromCode) const {
  return std::string(fromCode ? "@ Code" : "@ ") + name + (args.empty() ? std::string() : " " + args);
}

std::string TASTCodeStatementPBP::LoadEA(int side, const TASTPlace* x) const {
  return "   " + Macro("Load#EA", std::to_string(side) + ", " + Text(x)) + NL;
}

std::string TASTCodeStatementPBP::Then() const {
  return " then ";
}

std::string TASTCodeStatementPBP::BitLiteralStore(uint32_t mask, bool set) const {
  return set ? "   INDF0 = INDF0 | $" + Hex2(mask) : "   INDF0 = INDF0 & $" + Hex2(~mask);
}

TStringSpelling TASTCodeStatementPBP::Spelling() const {
  return PBPStringSpelling([] { SetRuntimeRoutineFlag(TRuntimeRoutine::codeString); });
}

bool TASTCodeStatementPBP::TakesSignedArith(const TASTPlace* a, const TASTPlace* b) const {
  return IsSignedOrdinal(a) && IsSignedOrdinal(b);
}

bool TASTCodeStatementPBP::RealLiteralsInRegisters() const {
  return true;
}

std::string TASTCodeStatementPBP::PlainAssignSource() const {
  return Text(operand1);
}

std::string TASTCodeStatementPBP::SourcePointer(const TASTPlace* x) const {
  if (IsTargetTemp(x)) return {};
  if (IsConstPlace(x)) return "   " + Macro("CodeLoad#ADDR_" + CodeAddressWidth(), Text(x)) + NL;
  return "   a1 = " + Text(x) + NL;
}

std::string TASTCodeStatementPBP::CountedMove(const TASTPlace* source, int64_t bytes) const {
  return "   " +
         Macro(bytes > 255 ? "Move#II_C16" : "Move#II_C08", std::to_string(bytes), IsConstPlace(source));
}

// ---------------------------------------------------------------------------------------------
// Dispatch

void TASTCodeStatementPBP::Render(std::string& text) {
  text.clear();
  for (TASTPlace* place : {firstPlace, operand1, operand2})
    if (place) place->RegisterStorage();
  if (operand2)
    text = RenderWithTwoOperands();
  else if (operand1)
    text = RenderWithOneOperand();
  else
    text = RenderWithoutOperands();
}

std::string TASTCodeStatementPBP::RenderWithTwoOperands() {
  const TASTPlace* d = firstPlace;
  const TASTPlace* a = operand1;
  const TASTPlace* b = operand2;
  const bool compare = opcode >= opEqual && opcode <= opNotEqual;
  if (opcode == opStringEqual || opcode == opStringNotEqual) return RenderStringCompare(Spelling(), *this);
  if (compare && (IsSignedOrdinal(a) || IsSignedOrdinal(b))) return RenderSignedCompare();
  if (compare) return "   if " + Value(a) + " " + OpText(opcode) + " " + Value(b) + Then() + Text(d);
  if (opcode == opAdd && TASTPlace::IsString(d) && IsStringOrChar(a) && IsStringOrChar(b))
    return RenderStringConcat(Spelling(), *this);
  const bool realArith =
      opcode == opAdd || opcode == opSubtract || opcode == opMultiply || opcode == opDivide;
  if (realArith && (IsRealLiteral(a) || IsRealLiteral(b))) return RenderRealArith();
  if (opcode == opShiftLeft) return RenderShiftLeft();
  if (opcode == opShiftRight) return PlainArith();
  if (TakesSignedArith(a, b)) return RenderSignedArith();
  return RenderArith();
}

std::string TASTCodeStatementPBP::RenderWithOneOperand() {
  switch (opcode) {
    case opAssign:
      return RenderAssign();
    case opBlockCopy:
      return RenderBlockCopy();
    case opSignExtend:
      return RenderSignExtend();
    case opHigh:
    case opLow:
    case opToggle:
    case opInput:
    case opOutput:
      return "   " + OpText(opcode) + " " + Text(operand1);
    case opClearVar:
      return RenderClearVar();
    case opOrdinalToReal:
      return RenderOrdToReal();
    case opRealToOrdinal:
      return RenderRealToOrd();
    case opAddressOfLabel:
      return RenderAddressOf();
    default:
      break;
  }
  if (opcode == opNegate && IsRealPlace(firstPlace) && IsRealPlace(operand1)) return RenderRealNegate();
  return "   " + Text(firstPlace) + " = " + OpText(opcode) + Text(operand1);
}

// ---------------------------------------------------------------------------------------------
// Clearing and block copies

// PICBasic PRO has no clear macro: a loop of its own stores zeros through POSTINC0.
std::string TASTCodeStatementPBP::RenderClearVar() {
  const TASTPlace* d = firstPlace;
  const TASTPlace* a = operand1;
  std::string text = IsIndirect(d) || TASTPlace::IsString(d) ? "   a0 = " + Text(d) + NL : LoadEA(0, d);
  const std::string counter = IsOrdinalLiteral(a) && LiteralValue(a) < 256 ? "DB0" : "DW0";
  const std::string loop = ASTUnique().UniqueName("ERASE_");
  const std::string done = ASTUnique().UniqueName("END_ERASE_");
  return text + "   " + counter + " = " + Text(a) + NL + loop + ":" + NL + "   if " + counter + " = 0" +
         Then() + done + NL + "   POSTINC0 = 0" + NL + "   " + counter + " = " + counter + " - 1" + NL +
         "   goto " + loop + NL + done + ":";
}

std::string TASTCodeStatementPBP::RenderBlockCopy() {
  const TASTPlace* d = firstPlace;
  const TASTPlace* a = operand1;
  std::string text;
  int32_t bytes = 0;
  if (AsAddress(d) && IsLiteral(a)) {
    bytes = RoundUpToByte(OperandSize(d)) / 8;
    text = LoadEA(0, d) + "   FSR1L = 0" + NL + "   FSR1H = 0" + NL;
  } else if (IsLiteral(d) && AsAddress(a)) {
    bytes = RoundUpToByte(OperandSize(a)) / 8;
    text = std::string("   FSR0L = 0") + NL + "   FSR0H = 0" + NL + LoadEA(1, a);
  } else {
    return {};
  }
  if (bytes > 0) text += "   " + Macro(bytes > 255 ? "Move#II_C16" : "Move#II_C08", std::to_string(bytes));
  return text;
}

// ---------------------------------------------------------------------------------------------
// Assignment

std::string TASTCodeStatementPBP::RenderAssign() {
  const TASTPlace* d = firstPlace;
  const TASTPlace* a = operand1;
  if (IsConstAddress(a)) return RenderAddressOf();
  if (TASTPlace::IsString(d) && !IsAddressOf(a) && IsStringOrChar(a))
    return RenderStringAssign(Spelling(), *this);
  if (IsPointerBit(d)) return RenderBitStore();
  if (IsPointerBit(a)) return RenderGetBit();
  if (HasCountPlace(d)) return RenderCountedMove();
  if (HasCountPlace(a)) return RenderCountedSource();
  if (IsIndirect(d) || IsIndirect(a)) return RenderPointerMove();
  if (AsAddress(d) && AsAddress(a) && !IsBoundLiteral(a)) {
    const int32_t bytes = RoundUpToByte(OperandSize(d)) / 8;
    const bool fromCode = IsConstPlace(a);
    if (bytes > 4 || bytes == 3 || (fromCode && !IsByReferenceAccess(a))) {
      return LoadEA(0, d) + (fromCode ? "   " + Macro("CodeLoad#EA", Text(a)) + NL : LoadEA(1, a)) +
             CountedMove(a, bytes);
    }
  }
  const std::string ta = Text(a);
  if (ta.rfind("_DB_", 0) == 0) return RenderAddressOf();
  if (ta.find("VarPtr") != std::string::npos) return RenderAddressOfVar();
  if (Text(d) == ta) return {};
  return "   " + Text(d) + " = " + PlainAssignSource();
}

// A store into one bit reached through a pointer (the pointer sits in a0 already).
std::string TASTCodeStatementPBP::RenderBitStore() {
  const TASTPlace* d = firstPlace;
  const TASTPlace* a = operand1;
  const TASTPlace* bit = AsAddress(d)->BitPlace;
  const TASTPlaceBitplace* known = AsConstantBit(bit);
  if (known && IsOrdinalLiteral(a)) {
    const uint32_t mask = (uint32_t{1} << (static_cast<uint64_t>(known->Value) & 31)) & 0xFFu;
    return BitLiteralStore(mask, (LiteralValue(a) & 0xFF) != 0);
  }
  std::string routine = known ? "Set#BitConst" : "Set#Bit";
  if (!known) SetBitmaskUsed();
  if (IsOrdinalLiteral(a)) {
    routine += "_C08";
    SetBitmaskUsed();
  }
  return "   " + Macro(routine, Text(d) + ", " + Value(bit) + ", " + Text(a));
}

// The destination carries the count: its count place gives the bytes.
std::string TASTCodeStatementPBP::RenderCountedMove() {
  const TASTPlace* d = firstPlace;
  const TASTPlace* a = operand1;
  const TASTPlace* count = AsAddress(d)->CountPlace;
  const std::string routine = !IsLiteral(count)           ? "Move#II_R16"
                              : LiteralValue(count) > 255 ? "Move#II_C16"
                                                          : "Move#II_C08";
  std::string text = A0(d);
  if (!IsTargetTemp(a)) {
    if (IsIndirect(a))
      text += SourcePointer(a);
    else if (IsConstPlace(a))
      text += "   " + Macro("CodeLoad#EA", Text(a)) + NL;
    else
      text += LoadEA(1, a);
  }
  return text + "   " + Macro(routine, Text(count), IsConstPlace(a));
}

// The source carries the count: the destination's size gives the bytes.
std::string TASTCodeStatementPBP::RenderCountedSource() {
  const TASTPlace* d = firstPlace;
  const TASTPlace* a = operand1;
  std::string text;
  if (!IsTargetTemp(d)) text += IsIndirect(d) ? A0(d) : LoadEA(0, d);
  text += SourcePointer(a);
  return text + CountedMove(a, RoundUpToByte(OperandSize(d)) / 8);
}

// Destination, source or both reached through pointers.
std::string TASTCodeStatementPBP::RenderPointerMove() {
  const TASTPlace* d = firstPlace;
  const TASTPlace* a = operand1;
  const bool fromCode = IsConstPlace(a);
  const int32_t bits = MinBits(OperandSize(d), OperandSize(a));
  const int32_t bytes = bits / 8;
  const std::string pair = SizePair(OperandSize(d), OperandSize(a));
  if (IsIndirect(d) && IsIndirect(a)) {
    const std::string loads = A0(d) + SourcePointer(a);
    if (NeedsCountedMove(bits)) return loads + CountedMove(a, bytes);
    return loads + "   " + Macro("Move#II_" + pair, "", fromCode);
  }
  if (IsIndirect(d)) {
    // The source is a RAM object here: the counted move never takes the program-memory form.
    if (NeedsCountedMove(bits))
      return A0(d) + LoadEA(1, a) + "   " +
             Macro(bytes > 255 ? "Move#II_C16" : "Move#II_C08", std::to_string(bytes));
    if (IsLiteral(a)) return A0(d) + "   " + Macro("Move#CI_" + pair, HexLiteral(Text(a)));
    return A0(d) + "   " + Macro("Move#RI_" + pair, Text(a));
  }
  if (NeedsCountedMove(bits)) return SourcePointer(a) + LoadEA(0, d) + CountedMove(a, bytes);
  return SourcePointer(a) + "   " + Macro("Move#IR_" + pair, Text(d), fromCode);
}

// "VarPtr name" into D: the address of a RAM variable.
std::string TASTCodeStatementPBP::RenderAddressOfVar() {
  std::string y = Text(operand1);
  y.erase(y.find("VarPtr"), 6);
  const size_t first = y.find_first_not_of(' ');
  const size_t last = y.find_last_not_of(' ');
  y = first == std::string::npos ? std::string() : y.substr(first, last - first + 1);
  const std::string size = SizeSuffix(OperandSize(firstPlace));
  return "   " + Macro("AddrOf#Var" + (size == "_08" || size == "_16" ? size : std::string("_32")),
                       y + "," + Text(firstPlace));
}

// One bit read through a pointer into D.
std::string TASTCodeStatementPBP::RenderGetBit() {
  const TASTPlace* d = firstPlace;
  const TASTPlace* a = operand1;
  const TASTPlace* bit = AsAddress(a)->BitPlace;
  const bool known = AsConstantBit(bit) != nullptr;
  const std::string td = Text(d);
  if (IsConstPlace(a)) {
    const std::string load = "   " + Macro("CodeLoad#ADDR_" + CodeAddressWidth(), Text(a)) + NL + "   " +
                             Macro("Move#IR_0808", td, true) + NL;
    if (!known) return load + "   " + td + " = " + td + " >> " + Value(bit);
    const std::string skip = ASTUnique().UniqueName("SKIP_GETBIT_");
    return load + "   " + td + " = " + td + " & " + Value(bit) + NL + "   if " + td + " = 0" + Then() + skip +
           NL + "   " + td + " = 1" + NL + skip + ":";
  }
  if (!known) SetBitmaskUsed();
  return "   " + Macro(known ? "Get#BitConst" : "Get#Bit", Text(a) + ", " + Value(bit) + ", " + td);
}

// The address of a label or of a program-memory constant; the device's size plays no part.
std::string TASTCodeStatementPBP::RenderAddressOf() {
  const std::string size = SizeSuffix(OperandSize(firstPlace));
  const std::string routine = size == "_08" || size == "_16" ? "AddrOf#Label" + size : "AddrOf#Label_32";
  return "   " + Macro(routine, Text(operand1) + ", " + Text(firstPlace));
}

// ---------------------------------------------------------------------------------------------
// Arithmetic and comparisons

std::string TASTCodeStatementPBP::PlainArith() const {
  return "   " + Text(firstPlace) + " = " + Text(operand1) + " " + OpText(opcode) + " " + Text(operand2);
}

std::string TASTCodeStatementPBP::RenderArith() {
  return PlainArith();
}

// PICBasic PRO computes the operation; the signed routine is only named in a comment line.
std::string TASTCodeStatementPBP::RenderSignedArith() {
  const char* name = SignedArithName(opcode);
  if (!name) return PlainArith();
  const std::string routine = std::string("@ ") + name + SignedOperandSuffix(operand1, operand2) +
                              SizeSuffix(OperandSize(firstPlace));
  return "   '" + routine + " " + Text(operand1) + ", " + Text(operand2) + ", " + Text(firstPlace) + NL +
         PlainArith();
}

std::string TASTCodeStatementPBP::RenderSignedCompare() {
  if (opcode == opEqual || opcode == opNotEqual)
    return "   if " + Value(operand1) + " " + OpText(opcode) + " " + Value(operand2) + Then() +
           Text(firstPlace);
  WidenCompareLiterals();
  const std::string routine =
      std::string("@ ") + SignedCompareName(opcode) + SignedOperandSuffix(operand1, operand2);
  return "   " + routine + " " + Text(operand1) + ", " + Text(operand2) + ", " + Text(firstPlace);
}

std::string TASTCodeStatementPBP::RenderShiftLeft() {
  const std::string td = Text(firstPlace);
  const std::string ta = Text(operand1);
  if (OperandSize(firstPlace) == 32 && OperandSize(operand1) == 32 && td != ta)
    return "   " + td + " = " + ta + NL + "   " + td + " = " + td + " " + OpText(opcode) + " " +
           Text(operand2);
  return PlainArith();
}

// A real literal operand goes through the floating-point argument variables where the format
// asks for it (PICBasic PRO: in every format).
std::string TASTCodeStatementPBP::RenderRealArith() {
  const bool throughRegisters = RealLiteralsInRegisters();
  std::string text;
  std::string ta = Text(operand1);
  std::string tb = Text(operand2);
  if (throughRegisters && IsRealLiteral(operand1)) {
    text += "   FP_REGA = " + ta + NL;
    ta = "FP_REGA";
  }
  if (throughRegisters && IsRealLiteral(operand2)) {
    text += "   FP_REGB = " + tb + NL;
    tb = "FP_REGB";
  }
  return text + "   " + Text(firstPlace) + " = " + ta + " " + OpText(opcode) + " " + tb;
}

// The sign of a real: one line in the native format; the microchip format keeps the sign in
// byte 2, both IEEE formats in byte 3, flipped by inline assembler after the copy.
std::string TASTCodeStatementPBP::RenderRealNegate() {
  const std::string td = Text(firstPlace);
  const std::string ta = Text(operand1);
  const uint8_t mode = GetDodevurerFPMode();
  if (mode == 0) return "   " + td + " = " + OpText(opcode) + ta;
  const std::string byte = mode == 1 ? " + 2" : " + 3";
  return "   " + td + " = " + ta + NL + "   asm" + NL + "   banksel (" + td + byte + ")" + NL +
         "   movlw   0x80" + NL + "   xorwf   (" + td + byte + "), F" + NL + "   endasm";
}

}  // namespace cv
