// The native intermediate text of one statement. Render hands the statement's places to data
// placement first (a string literal's text becomes its constant label there), then the shape of
// the statement picks a table and the first matching row of that table writes the text.
//
// Operands reached through a pointer go through the back end's two data pointers: a0 on the
// destination side, a1 on the source side ("Load#ADDR" from a pointer, "Load#EA" to the address
// of a RAM object, "CodeLoad#..." for the program-memory pointer). An index-register target is a
// pointer that already sits in its register, so the line that would load it is left out.
#include "compiler/codegen/cASTCodeStatementNative.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "compiler/ast/cASTUnique.h"
#include "compiler/ast/cASTUtils.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTCodeStatementStrings.h"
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

// The size suffix "_08", "_16" or "_32"; nothing for any other size.
std::string Z(int32_t bits) {
  switch (bits) {
    case 8:
      return "_08";
    case 16:
      return "_16";
    case 32:
      return "_32";
    default:
      return {};
  }
}

std::string ZWithoutUnderscore(int32_t bits) {
  const std::string z = Z(bits);
  return z.empty() ? z : z.substr(1);
}

const TASTPlaceOperandAddress* AsAddress(const TASTPlace* place) {
  return PlaceCast<const TASTPlaceOperandAddress>(place);
}

// The bit number is known: a bit place of its own class.
const TASTPlaceBitplace* AsConstantBit(const TASTPlace* place) {
  return PlaceCast<const TASTPlaceBitplace>(place);
}

// A pointer temporary of one bit that carries a bit place: a bit reached through a pointer.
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

// Sizes the byte moves of the back end do not cover take the counted move.
bool NeedsCountedMove(int32_t bits) {
  return bits == 24 || bits > 32;
}

// The counted move of n bytes; "Code" in front when the source lies in program memory.
std::string CountedMove(int64_t bytes, bool fromCode) {
  return std::string(fromCode ? "Code" : "") + (bytes > 255 ? "Move#II_C16" : "Move#II_C08");
}

std::string Hex2(uint32_t value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02X", value & 0xFFu);
  return buffer;
}

// "_maxrom" above 65536 (the toolsuite queries' one large-ROM test).
bool IsLargeRomDevice() {
  return RomPointerWidth() == 32;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Sizes

// The native spelling of an opcode (kinds 0 and 4 spell every opcode alike).
std::string TASTCodeStatementNative::OpText(uint8_t op) const {
  return OpcodeText(op, dkNative);
}

int32_t TASTCodeStatementNative::OperandSize(const TASTPlace* place) {
  return PlaceSizeBits(place);
}

int32_t TASTCodeStatementNative::MinBits(int32_t a, int32_t b) {
  return RoundUpToByte(a < b ? a : b);
}

std::string TASTCodeStatementNative::SizePair(int32_t destBits, int32_t sourceBits) {
  int32_t smaller = destBits < sourceBits ? destBits : sourceBits;
  if (smaller < 8) smaller = 8;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d%02d", static_cast<int>(RoundUpToByte(smaller)),
                static_cast<int>(RoundUpToByte(destBits)));
  return buffer;
}

// ---------------------------------------------------------------------------------------------
// Dispatch

void TASTCodeStatementNative::Render(std::string& text) {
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

std::string TASTCodeStatementNative::RenderWithTwoOperands() {
  const TASTPlace* d = firstPlace;
  const TASTPlace* a = operand1;
  const TASTPlace* b = operand2;
  const bool compare = opcode >= opEqual && opcode <= opNotEqual;
  if (opcode == opStringEqual || opcode == opStringNotEqual)
    return RenderStringCompare(NativeStringSpelling(), *this);
  if (compare && (IsSignedOrdinal(a) || IsSignedOrdinal(b))) return RenderSignedCompare();
  if (compare) return "   IF " + Value(a) + " " + OpText(opcode) + " " + Value(b) + " THEN " + Text(d);
  if (opcode == opAdd && TASTPlace::IsString(d) && IsStringOrChar(a) && IsStringOrChar(b))
    return RenderStringConcat(NativeStringSpelling(), *this);
  const bool realArith =
      opcode == opAdd || opcode == opSubtract || opcode == opMultiply || opcode == opDivide;
  if (realArith && (IsRealLiteral(a) || IsRealLiteral(b))) return RenderRealArith();
  if (opcode == opShiftLeft) return RenderShiftLeft();
  if (opcode == opShiftRight) return RenderShiftRight();
  if (opcode == opSubtract && !IsSignedOrdinal(a) && !IsSignedOrdinal(b)) return RenderArith();
  if (IsSignedOrdinal(a) && IsSignedOrdinal(b)) return RenderSignedArith();
  return "   LET " + Text(d) + " = " + Text(a) + " " + OpText(opcode) + " " + Text(b);
}

std::string TASTCodeStatementNative::RenderWithOneOperand() {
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
  if (opcode == opNot) {
    const int32_t from = OperandSize(operand1);
    const int32_t to = OperandSize(firstPlace);
    if ((from == 8 || from == 16) && from < to && to <= 32 && !IsRealPlace(firstPlace) &&
        !IsRealPlace(operand1) && !IsOrdinalLiteral(operand1)) {
      // The complement has its operand's width and is widened as its operand's type widens: the
      // back end's complement into a wider destination sets the bytes the source lacks, which
      // gave 65534 for Not of a Byte holding 1 into a UShort (254), and 0xFF05 for Not of an
      // SByte holding -6 into a Short (5).
      const std::string d = Text(firstPlace);
      if (PlaceIsSigned(operand1)) {
        const std::string routine =
            OpText(opSignExtend) + (from == 8 ? (to == 16 ? "_0816" : "_0832") : "_1632");
        return "   " + routine + " " + Text(operand1) + ", " + d + NL + "   " + d + " = " + OpText(opcode) +
               d;
      }
      return "   " + d + " = " + OpText(opcode) + Text(operand1) + NL + "   LET " + d + " = " + d + " & " +
             (from == 8 ? "255" : "65535");
    }
  }
  // Every other operation on one operand, the complement (22) for example.
  return "   " + Text(firstPlace) + " = " + OpText(opcode) + Text(operand1);
}

std::string TASTCodeStatementNative::RenderWithoutOperands() {
  const TASTPlace* d = firstPlace;
  if (!d) return "   " + OpText(opcode);
  if (IsLabelPlace(d) && opcode == opGoto) return "   goto " + Text(d);
  if (IsLabelPlace(d) && opcode == opCall) return "   gosub " + Text(d);
  // Text lines: comments, inline assembler, line markers ("   REMARK ?I...").
  if (IsLabelComment(d)) return Text(d);
  // An internal call is a call line whatever place names it; only the label statement itself
  // defines a label.
  if (opcode == opInternalCall) return "   " + Text(d);
  if (IsLabelPlace(d)) return Text(d) + ":";
  if (opcode == opSystemDefine) return Text(d);
  // A delay, for example: "   DelayMS " and the amount.
  return "   " + OpText(opcode) + " " + Text(d);
}

// ---------------------------------------------------------------------------------------------
// Clearing and block copies

std::string TASTCodeStatementNative::RenderClearVar() {
  const TASTPlace* d = firstPlace;
  const TASTPlace* a = operand1;
  std::string text = IsIndirect(d) || TASTPlace::IsString(d) ? "   Load#ADDR a0, " + Text(d) + NL
                                                             : "   Load#EA 0, " + Text(d) + NL;
  if (!IsOrdinalLiteral(a))
    text += "   Clear#Var_R16 ";
  else
    text += LiteralValue(a) < 256 ? "   Clear#Var_C08 " : "   Clear#Var_C16 ";
  return text + Text(a);
}

// Bytes between a place and RAM address 0 (the system area of SAVE ... RESTORE).
std::string TASTCodeStatementNative::RenderBlockCopy() {
  const TASTPlace* d = firstPlace;
  const TASTPlace* a = operand1;
  std::string text;
  int32_t bytes = 0;
  if (AsAddress(d) && IsLiteral(a)) {
    bytes = RoundUpToByte(OperandSize(d)) / 8;
    text = "   Load#EA 0, " + Text(d) + NL + "   LET FSR1L = 0" + NL + "   LET FSR1H = 0" + NL;
  } else if (IsLiteral(d) && AsAddress(a)) {
    bytes = RoundUpToByte(OperandSize(a)) / 8;
    text = std::string("   LET FSR0L = 0") + NL + "   LET FSR0H = 0" + NL + "   Load#EA 1, " + Text(a) + NL;
  } else {
    return {};
  }
  if (bytes > 0) text += (bytes > 255 ? "   Move#II_C16 " : "   Move#II_C08 ") + std::to_string(bytes);
  return text;
}

// ---------------------------------------------------------------------------------------------
// Assignment

std::string TASTCodeStatementNative::RenderAssign() {
  const TASTPlace* d = firstPlace;
  const TASTPlace* a = operand1;
  if (IsConstAddress(a)) return RenderAddressOf();
  if (TASTPlace::IsString(d) && !IsAddressOf(a) && IsStringOrChar(a))
    return RenderStringAssign(NativeStringSpelling(), *this);
  if (IsPointerBit(d)) return RenderBitStore();
  if (IsPointerBit(a)) return RenderGetBit();
  if (HasCountPlace(d) || HasCountPlace(a)) return RenderCountedMove();
  if (IsIndirect(d) || IsIndirect(a)) return RenderPointerMove();
  if (AsAddress(d) && AsAddress(a) && !IsBoundLiteral(a)) {
    const int32_t bytes = RoundUpToByte(OperandSize(d)) / 8;
    const bool fromCode = IsConstPlace(a);
    if (bytes > 4 || bytes == 3 || (fromCode && !IsByReferenceAccess(a))) {
      return "   Load#EA 0, " + Text(d) + NL +
             (fromCode ? "   CodeLoad#EA " + Text(a) : "   Load#EA 1, " + Text(a)) + NL + "   " +
             CountedMove(bytes, fromCode) + " " + std::to_string(bytes);
    }
  }
  return "   LET " + Text(d) + " = " + Text(a);
}

// A store into one bit reached through a pointer (the pointer sits in a0 already).
std::string TASTCodeStatementNative::RenderBitStore() {
  const TASTPlace* d = firstPlace;
  const TASTPlace* a = operand1;
  const TASTPlace* bit = AsAddress(d)->BitPlace;
  const TASTPlaceBitplace* known = AsConstantBit(bit);
  if (known && IsOrdinalLiteral(a)) {
    const uint32_t mask = (uint32_t{1} << (static_cast<uint64_t>(known->Value) & 31)) & 0xFFu;
    if ((LiteralValue(a) & 0xFF) != 0) return "   INDF0 = INDF0 | $" + Hex2(mask);
    return "   INDF0 = INDF0 & $" + Hex2(~mask);
  }
  std::string routine = known ? "Set#BitConst" : "Set#Bit";
  if (IsOrdinalLiteral(a)) routine += "_C08";
  return "   " + routine + " " + Text(d) + ", " + Value(bit) + ", " + Text(a);
}

// A whole array or structure: the count place of the destination gives the bytes, or the
// destination's size when the source carries the count place.
std::string TASTCodeStatementNative::RenderCountedMove() {
  const TASTPlace* d = firstPlace;
  const TASTPlace* a = operand1;
  const bool fromCode = IsConstPlace(a);
  std::string text;
  if (HasCountPlace(d)) {
    const TASTPlace* count = AsAddress(d)->CountPlace;
    std::string routine = !IsLiteral(count)           ? "Move#II_R16"
                          : LiteralValue(count) > 255 ? "Move#II_C16"
                                                      : "Move#II_C08";
    if (fromCode) routine = "Code" + routine;
    if (!IsTargetTemp(d)) text += "   Load#ADDR a0, " + Text(d) + NL;
    if (!IsTargetTemp(a)) {
      if (IsIndirect(a) && fromCode)
        text += "   CodeLoad#ADDR " + Text(a) + NL;
      else if (IsIndirect(a))
        text += "   Load#ADDR a1, " + Text(a) + NL;
      else if (fromCode)
        text += "   CodeLoad#EA " + Text(a) + NL;
      else
        text += "   Load#EA 1, " + Text(a) + NL;
    }
    return text + "   " + routine + " " + Text(count);
  }
  if (!IsTargetTemp(d)) text += (IsIndirect(d) ? "   Load#ADDR a0, " : "   Load#EA 0, ") + Text(d) + NL;
  if (!IsTargetTemp(a)) text += (fromCode ? "   CodeLoad#ADDR " : "   Load#ADDR a1, ") + Text(a) + NL;
  const int32_t bytes = RoundUpToByte(OperandSize(d)) / 8;
  return text + "   " + CountedMove(bytes, fromCode) + " " + std::to_string(bytes);
}

// Destination, source or both reached through pointers.
// A real literal stored through a pointer: the constant-to-pointer move writes the bytes of a
// whole number, so the literal becomes the number whose bytes, lowest first, are the real in the
// back end's layout (the exponent, then the sign with the mantissa from its top bits down).
std::string TASTCodeStatementNative::RealLiteralBytes(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return text;
  const float single = static_cast<float>(value);
  uint32_t bits = 0;
  std::memcpy(&bits, &single, sizeof bits);
  const uint32_t exponent = (bits >> 23) & 0xFF;
  if (exponent == 0) return "0";
  const uint32_t sign = bits >> 31;
  const uint32_t mantissa = bits & 0x7FFFFF;
  const uint32_t packed = exponent | (((sign << 7) | (mantissa >> 16)) << 8) |
                          (((mantissa >> 8) & 0xFF) << 16) | ((mantissa & 0xFF) << 24);
  return std::to_string(packed);
}

std::string TASTCodeStatementNative::RenderPointerMove() {
  const TASTPlace* d = firstPlace;
  const TASTPlace* a = operand1;
  const bool fromCode = IsConstPlace(a);
  const std::string code = fromCode ? "Code" : "";
  const int32_t bits = MinBits(OperandSize(d), OperandSize(a));
  const int32_t bytes = bits / 8;
  const std::string pair = SizePair(OperandSize(d), OperandSize(a));
  const std::string loadDest = IsTargetTemp(d) ? "" : "   Load#ADDR a0, " + Text(d) + NL;
  std::string loadSource;
  if (!IsTargetTemp(a)) loadSource = (fromCode ? "   CodeLoad#ADDR " : "   Load#ADDR a1, ") + Text(a) + NL;

  if (IsIndirect(d) && IsIndirect(a)) {
    if (NeedsCountedMove(bits))
      return loadDest + loadSource + "   " + CountedMove(bytes, fromCode) + " " + std::to_string(bytes);
    return loadDest + loadSource + "   " + code + "Move#II_" + pair;
  }
  if (IsIndirect(d)) {
    if (NeedsCountedMove(bits))
      return loadDest + "   Load#EA 1, " + Text(a) + NL + "   " + CountedMove(bytes, false) + " " +
             std::to_string(bytes);
    if (IsRealLiteral(a)) return loadDest + "   Move#CI_" + pair + " " + RealLiteralBytes(Text(a));
    return loadDest + (IsLiteral(a) ? "   Move#CI_" : "   Move#RI_") + pair + " " + Text(a);
  }
  if (NeedsCountedMove(bits))
    return loadSource + "   Load#EA 0, " + Text(d) + NL + "   " + CountedMove(bytes, fromCode) + " " +
           std::to_string(bytes);
  return loadSource + "   " + code + "Move#IR_" + pair + " " + Text(d);
}

// One bit read through a pointer into D.
std::string TASTCodeStatementNative::RenderGetBit() {
  const TASTPlace* d = firstPlace;
  const TASTPlace* a = operand1;
  const TASTPlace* bit = AsAddress(a)->BitPlace;
  const bool known = AsConstantBit(bit) != nullptr;
  const std::string td = Text(d);
  if (IsConstPlace(a)) {
    const std::string load = "   CodeLoad#ADDR " + Text(a) + NL + "   CodeMove#IR_0808 " + td + NL;
    if (!known) return load + "   LET " + td + " = " + td + " >> " + Value(bit);
    const std::string skip = ASTUnique().UniqueName("SKIP_GETBIT_");
    return load + "   LET " + td + " = " + td + " & " + Value(bit) + NL + "   IF " + td + " = 0 THEN " +
           skip + NL + "   LET " + td + " = 1" + NL + skip + ":";
  }
  return std::string("   ") + (known ? "Get#BitConst" : "Get#Bit") + " " + Text(a) + ", " + Value(bit) +
         ", " + td;
}

// The address of a label or of a program-memory constant.
std::string TASTCodeStatementNative::RenderAddressOf() {
  const std::string td = Text(firstPlace);
  const std::string ta = Text(operand1);
  const int32_t size = OperandSize(firstPlace);
  if (size == 32 && IsLargeRomDevice()) {
    return "   " + td + ".Byte3 = 0" + NL + "   @    MOVLW ((" + ta + " >> 16) & 255)" + NL + "   " + td +
           ".Byte2 = WREG" + NL + "   @    MOVLW ((" + ta + " >> 8) & 255)" + NL + "   " + td +
           ".Byte1 = WREG" + NL + "   @    MOVLW (" + ta + " & 255)" + NL + "   " + td + ".Byte0 = WREG";
  }
  if (size == 16) return "   AddrOf#Label_R16 " + ta + ", " + td;
  return "   AddrOf#Label_R32 " + ta + ", " + td;
}

// ---------------------------------------------------------------------------------------------
// Conversions

std::string TASTCodeStatementNative::RenderOrdToReal() {
  const TASTPlace* a = operand1;
  if (!PlaceIsSigned(a)) return "   " + Text(firstPlace) + " = " + Text(a);
  const std::string suffix = Z(OperandSize(a));
  if (suffix.empty()) return "   SignedToReal";
  return "   SignedToReal" + suffix + " " + Text(a) + ", " + Text(firstPlace);
}

std::string TASTCodeStatementNative::RenderRealToOrd() {
  const TASTPlace* d = firstPlace;
  if (!PlaceIsSigned(d)) return "   " + Text(d) + " = " + Text(operand1);
  const std::string suffix = Z(OperandSize(d));
  if (suffix.empty()) return "   RealToSigned";
  return "   RealToSigned" + suffix + " " + Text(operand1) + ", " + Text(d);
}

std::string TASTCodeStatementNative::RenderSignExtend() {
  const int32_t to = OperandSize(firstPlace);
  const int32_t from = OperandSize(operand1);
  // The same width, a narrower destination (a sign extension into the assignment target of a
  // wider signed value) or a value no wider than one bit, which has no sign to carry: a plain
  // move, which keeps the low bytes (the back end has no extension for them).
  if (to <= from || from == 1) return "   " + Text(firstPlace) + " = " + Text(operand1);
  std::string routine = OpText(opcode);
  if (to == 16 && from == 8)
    routine += "_0816";
  else if (to == 32 && from == 8)
    routine += "_0832";
  else if (to == 32 && from == 16)
    routine += "_1632";
  return "   " + routine + " " + Text(operand1) + ", " + Text(firstPlace);
}

// ---------------------------------------------------------------------------------------------
// Arithmetic and comparisons

std::string TASTCodeStatementNative::RenderArith() {
  return "   LET " + Text(firstPlace) + " = " + Text(operand1) + " " + OpText(opcode) + " " + Text(operand2);
}

const char* TASTCodeStatementNative::SignedArithName(uint8_t op) {
  switch (op) {
    case opAdd:
      return "Add#Signed";
    case opSubtract:
      return "Sub#Signed";
    case opMultiply:
      return "Mult#Signed";
    case opDivide:
      return "Div#Signed";
    case opModulo:
      return "Mod#Signed";
    default:
      return nullptr;
  }
}

const char* TASTCodeStatementNative::SignedCompareName(uint8_t op) {
  return op == opLess        ? "Less#Signed"
         : op == opGreater   ? "Gtr#Signed"
         : op == opLessEqual ? "LessE#Signed"
                             : "GtrE#Signed";
}

// "_CV" or "_08"/"_16"/"_32" for the first operand, "CV" or "08"/"16"/"32" for the second.
std::string TASTCodeStatementNative::SignedOperandSuffix(const TASTPlace* a, const TASTPlace* b) {
  return (IsOrdinalLiteral(a) ? "_CV" : Z(OperandSize(a))) +
         (IsOrdinalLiteral(b) ? "CV" : ZWithoutUnderscore(OperandSize(b)));
}

std::string TASTCodeStatementNative::SizeSuffix(int32_t bits) {
  return Z(bits);
}

void TASTCodeStatementNative::WidenCompareLiterals() {
  for (TASTPlace* operand : {operand1, operand2})
    if (IsLiteral(operand)) SetPlaceSizeBits(operand, 32);
}

std::string TASTCodeStatementNative::RenderSignedArith() {
  // The routines take a constant second: a literal first operand of an addition or a
  // multiplication changes sides, and stays so in the statement (-7 * CInt(...) into a UShort
  // asked for a member the back end lacks, which wrote no code at all).
  if ((opcode == opAdd || opcode == opMultiply) && IsOrdinalLiteral(operand1) && !IsOrdinalLiteral(operand2))
    std::swap(operand1, operand2);
  const char* name = SignedArithName(opcode);
  if (!name) return RenderArith();
  // A negative constant is sign-extended to the result: the members of a wider result read it
  // at the result's width (Short + -288 into an Integer gave 65504 from the 16-bit text 65248,
  // SByte + -7 into a Short 195 from the text 249).
  if (OperandSize(firstPlace) > 8)
    for (TASTPlace* operand : {operand1, operand2}) {
      if (!IsOrdinalLiteral(operand)) continue;
      const int64_t v = LiteralValue(operand);
      const int32_t bits = OperandSize(operand);
      const bool topBit = bits > 0 && bits < 64 && ((static_cast<uint64_t>(v) >> (bits - 1)) & 1) != 0;
      if ((v < 0 || (PlaceIsSigned(operand) && topBit)) && bits < OperandSize(firstPlace))
        SetPlaceSizeBits(operand, OperandSize(firstPlace));
    }
  const std::string routine =
      std::string(name) + SignedOperandSuffix(operand1, operand2) + Z(OperandSize(firstPlace));
  return "   " + routine + " " + Text(operand1) + ", " + Text(operand2) + ", " + Text(firstPlace);
}

std::string TASTCodeStatementNative::RenderSignedCompare() {
  if (opcode == opEqual || opcode == opNotEqual)
    return "   IF " + Value(operand1) + " " + OpText(opcode) + " " + Value(operand2) + " THEN " +
           Text(firstPlace);
  // The routines compare 32-bit constants: literal operands take their 32-bit text, and keep it.
  WidenCompareLiterals();
  const std::string routine =
      std::string(SignedCompareName(opcode)) + SignedOperandSuffix(operand1, operand2);
  return "   " + routine + " " + Text(operand1) + ", " + Text(operand2) + ", " + Text(firstPlace);
}

std::string TASTCodeStatementNative::RenderShiftLeft() {
  const std::string td = Text(firstPlace);
  const std::string ta = Text(operand1);
  if (OperandSize(firstPlace) == 32 && OperandSize(operand1) == 32 && td != ta)
    return "   LET " + td + " = " + ta + NL + "   LET " + td + " = " + td + " " + OpText(opcode) + " " +
           Text(operand2);
  return "   LET " + td + " = " + ta + " " + OpText(opcode) + " " + Text(operand2);
}

std::string TASTCodeStatementNative::RenderShiftRight() {
  return "   LET " + Text(firstPlace) + " = " + Text(operand1) + " " + OpText(opcode) + " " + Text(operand2);
}

// A real literal operand: in the microchip and IEEE formats it is loaded into the floating-point
// argument register first; the native formats keep it in the line.
std::string TASTCodeStatementNative::RenderRealArith() {
  const uint8_t mode = GetDodevurerFPMode();
  const bool throughRegisters = mode == 1 || mode == 3;
  std::string text;
  std::string ta = Text(operand1);
  std::string tb = Text(operand2);
  if (throughRegisters && IsRealLiteral(operand1)) {
    text += "   LET FP_REGA = " + ta + NL;
    ta = "FP_REGA";
  }
  if (throughRegisters && IsRealLiteral(operand2)) {
    text += "   LET FP_REGB = " + tb + NL;
    tb = "FP_REGB";
  }
  return text + "   LET " + Text(firstPlace) + " = " + ta + " " + OpText(opcode) + " " + tb;
}

// The sign of a real: the native formats negate in one line; the microchip format keeps the sign
// in bit 7 of byte 2, IEEE in bit 7 of byte 3, flipped by inline assembler after the copy.
std::string TASTCodeStatementNative::RenderRealNegate() {
  const std::string td = Text(firstPlace);
  const std::string ta = Text(operand1);
  const uint8_t mode = GetDodevurerFPMode();
  if (mode != 1 && mode != 3) return "   LET " + td + " = " + OpText(opcode) + ta;
  const std::string byte = mode == 1 ? " + 2" : " + 3";
  return "   LET " + td + " = " + ta + NL + "   asm" + NL + "   banksel (" + td + byte + ")" + NL +
         "   movlw   0x80" + NL + "   xorwf   (" + td + byte + "), F" + NL + "   endasm";
}

// ---------------------------------------------------------------------------------------------

TASTCodeStatement* CreateNativeStatement(uint8_t opcode, TASTPlace* dest, TASTPlace* op1, TASTPlace* op2) {
  return new TASTCodeStatementNative(opcode, dest, op1, op2);
}

void InstallNativeStatements() {
  for (uint8_t kind = 0; kind < kDodevurerKindCount; ++kind)
    if (WritesNativeText(kind)) SetStatementClass(kind, CreateNativeStatement);
}

}  // namespace cv
