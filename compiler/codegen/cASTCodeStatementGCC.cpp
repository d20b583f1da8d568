// The C renderer of the GCC toolsuites: the dispatch by statement shape, the function heads, the
// line terminator and pointer step, the expression form, and every statement family other than
// the string statements (those are in cASTCodeStatementGCCString.cpp).
//
// The first matching row of each shape's table decides the text; the order of the tests below is
// therefore part of the output format and must not be rearranged.
#include "compiler/codegen/cASTCodeStatementGCC.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "compiler/ast/cASTConstPlace.h"
#include "compiler/ast/cASTUnique.h"
#include "compiler/ast/cASTUtils.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTPlace.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "platform/Text.h"

namespace cv {

namespace {

const char* const NL = "\r\n";

// A literal written in "$" hexadecimal (a real literal of the microchip and ieee formats is the
// "$" text of its bits) is a C hexadecimal constant of the same digits.
std::string CReal(const TASTPlace* p, std::string t) {
  if (IsLiteral(p) && !t.empty() && t[0] == '$') return "0x" + t.substr(1);
  return t;
}
std::string Text(const TASTPlace* p) {
  return p ? CReal(p, p->GetText()) : std::string();
}
std::string Val(const TASTPlace* p) {
  return p ? CReal(p, p->GetValueText()) : std::string();
}
int32_t Size(const TASTPlace* p) {
  return PlaceSizeBits(p);
}
std::string Decimal(long long n) {
  return std::to_string(n);
}

const TASTPlaceOperandAddress* AsAddress(const TASTPlace* p) {
  return PlaceCast<const TASTPlaceOperandAddress>(p);
}
const TASTPlaceLabel* AsLabel(const TASTPlace* p) {
  return PlaceCast<const TASTPlaceLabel>(p);
}
// A bit place of known bit number.
const TASTPlaceBitplace* ConstantBit(const TASTPlace* p) {
  return PlaceCast<const TASTPlaceBitplace>(p);
}
const TASTPlace* BitOf(const TASTPlace* p) {
  const TASTPlaceOperandAddress* a = AsAddress(p);
  return a ? a->BitPlace : nullptr;
}
// A pointer temporary of one bit that carries a bit place.
bool IsPointerBit(const TASTPlace* p) {
  return IsTempAddress(p) && Size(p) == 1 && HasBitPlace(p);
}
// The value of a literal (ordinal, char); 0 for anything else.
int64_t LiteralValue(const TASTPlace* p) {
  if (const auto* o = PlaceCast<const TASTPlaceLiteralOrdinal>(p)) return o->Value;
  if (const auto* c = PlaceCast<const TASTPlaceLiteralChar>(p)) return c->Code;
  return 0;
}
// "__Code" when the source lies in program memory, else "__".
std::string MovePrefix(const TASTPlace* source) {
  return IsConstPlace(source) ? "__Code" : "__";
}
// The counted byte move: a one-byte count up to 255 bytes, a two-byte count above.
std::string CountedMove(bool large) {
  return large ? "Move_II_C16" : "Move_II_C08";
}
// The load of "a1" (or the program-memory pointer) with a source reached through a pointer.
std::string SourcePointerLoad(const TASTPlace* a) {
  if (IsRetargeted(a)) return {};
  if (IsConstPlace(a))
    return "   __CodeLoad_ADDR_" + TASTCodeStatementGCC::CodeAddressWidth() + " (" + Text(a) + ");" + NL;
  return "   a1 = " + Text(a) + ";" + NL;
}
std::string LoadA0(const TASTPlace* d) {
  return IsRetargeted(d) ? std::string() : "   a0 = " + Text(d) + ";" + NL;
}
// The signed C cast of an operand by its own size ("" for other sizes).
std::string OwnSignedCast(int32_t bits) {
  switch (bits) {
    case 8:
      return "(char) ";
    case 16:
      return "(short) ";
    case 32:
      return "(long) ";
    default:
      return {};
  }
}

// In the native modes a real literal is written as C's double constant. Beside reals of 32 bits
// only, that would compute and compare in double precision: a Single set to 0.1 would not equal
// 0.1. There the literal is a float constant, as the Single it meets.
std::string SingleLiteral(const TASTPlace* literal, const std::string& text,
                          std::initializer_list<const TASTPlace*> others) {
  const uint8_t fp = GetDodevurerFPMode();
  if (!IsRealLiteral(literal) || (fp != 0 && fp != 2)) return text;
  bool single = false;
  for (const TASTPlace* p : others) {
    if (p == nullptr || IsRealLiteral(p) || !IsRealPlace(p)) continue;
    if (Size(p) != 32) return text;
    single = true;
  }
  return single ? "(float) " + text : text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Helpers

TASTCodeStatement* TASTCodeStatementGCC::Make(uint8_t opcode, TASTPlace* dest, TASTPlace* op1,
                                              TASTPlace* op2) {
  return new TASTCodeStatementGCC(opcode, dest, op1, op2);
}

void InstallGCCStatementClass() {
  SetStatementClass(dkGCC, &TASTCodeStatementGCC::Make);
}

std::string TASTCodeStatementGCC::HexLiteral(const std::string& t) {
  if (!t.empty() && t[0] == '$') return "0x" + t.substr(1);
  return t;
}

int32_t TASTCodeStatementGCC::MinBits(int32_t a, int32_t b) {
  return RoundUpToByte(a < b ? a : b);
}

std::string TASTCodeStatementGCC::SizePair(int32_t d, int32_t s) {
  int32_t low = RoundUpToByte(d < s ? d : s);
  if (low < 8) low = 8;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%2.2d%2.2d", low, RoundUpToByte(d));
  return buffer;
}

std::string TASTCodeStatementGCC::CodeAddressWidth() {
  // Code addresses are 32 bits wide exactly when the tree allocated 32-bit code pointers, i.e.
  // for more than 64 KiB of program memory.
  return ConstPlace().RomSize > 65536 ? "32" : "16";
}

std::string TASTCodeStatementGCC::AsmVolatile(const std::string& t) {
  return "asm volatile(\"" + t + "\")";
}

std::string TASTCodeStatementGCC::AddressAssign(const std::string& reg, const TASTPlace* place) {
  std::string r = reg;
  if (reg == "w12")
    r = "a0";
  else if (reg == "w13")
    r = "a1";
  else if (reg == "w14")
    r = "a2";
  std::string x = Text(place);
  const size_t dot = x.find('.');
  if (dot != std::string::npos) x.resize(dot);
  return r + " = (unsigned int) &" + x;
}

std::string TASTCodeStatementGCC::SignedView(const std::string& t) {
  const size_t at = t.find(".val");
  if (at == std::string::npos) return t;
  return t.substr(0, at) + ".sval" + t.substr(at + 4);
}

std::string TASTCodeStatementGCC::D() const {
  return Text(firstPlace);
}
std::string TASTCodeStatementGCC::A() const {
  return Text(operand1);
}
std::string TASTCodeStatementGCC::B() const {
  return Text(operand2);
}
std::string TASTCodeStatementGCC::OP() const {
  return OpcodeText(opcode, dkGCC);
}

// ---------------------------------------------------------------------------------------------
// Render and its dispatch

void TASTCodeStatementGCC::Render(std::string& text) {
  text = RenderText();
}

std::string TASTCodeStatementGCC::RenderText() {
  if (firstPlace) firstPlace->RegisterStorage();
  if (operand1) operand1->RegisterStorage();
  if (operand2) operand2->RegisterStorage();
  std::string t;
  if (operand1 && operand2)
    t = RenderTwoOperands();
  else if (operand1)
    t = RenderOneOperand();
  else
    t = RenderNoOperands();
  return PointerStep(Terminate(t));
}

// An arithmetic result for a destination reached through a pointer (a parameter passed by
// reference): the pointer goes into a0 and the result is stored through a0's view of the
// destination's width. The operands are never indirect here: the code list loads them first.
std::string TASTCodeStatementGCC::ThroughPointer(const std::string& t) const {
  const int32_t size = Size(firstPlace);
  const char* view = size == 8 ? "*a0bptr" : size == 16 ? "*a0wptr" : size == 32 ? "*a0dwptr" : nullptr;
  if (view == nullptr) return t;
  const std::string d = D();
  for (const std::string& head : {"   " + d + " = ", "   " + SignedView(d) + " = "}) {
    if (t.rfind(head, 0) != 0) continue;
    return "   a0 = " + d + ";" + NL + "   " + view + " = " + t.substr(head.size());
  }
  return t;
}

std::string TASTCodeStatementGCC::RenderTwoOperands() {
  const bool compare = opcode >= opEqual && opcode <= opNotEqual;
  if (!compare && opcode != opStringEqual && opcode != opStringNotEqual && IsIndirect(firstPlace) &&
      !TASTPlace::IsString(firstPlace) && !IsRealPlace(firstPlace))
    return ThroughPointer(RenderTwoOperandsDirect());
  return RenderTwoOperandsDirect();
}

std::string TASTCodeStatementGCC::RenderTwoOperandsDirect() {
  const bool compare = opcode >= opEqual && opcode <= opNotEqual;
  const bool signedA = IsSignedOrdinal(operand1);
  const bool signedB = IsSignedOrdinal(operand2);
  if (opcode == opStringEqual || opcode == opStringNotEqual) return RenderStringCompare();
  if (compare && (signedA || signedB)) return RenderSignedCompare();
  if (compare)
    return "   if (" + SingleLiteral(operand1, Val(operand1), {operand2}) + " " + OP() + " " +
           SingleLiteral(operand2, Val(operand2), {operand1}) + ") goto " + D();
  const auto charOrString = [](const TASTPlace* p) { return IsCharPlace(p) || TASTPlace::IsString(p); };
  if (opcode == opAdd && TASTPlace::IsString(firstPlace) && charOrString(operand1) && charOrString(operand2))
    return RenderStringConcat();
  if ((opcode == opAdd || opcode == opSubtract || opcode == opMultiply || opcode == opDivide) &&
      (IsRealLiteral(operand1) || IsRealLiteral(operand2)))
    return RenderRealArith();
  if (opcode == opShiftLeft) return RenderShiftLeft();
  if (opcode == opShiftRight) return RenderShiftRight();
  const bool signExtend = GetDodevurerSignExtend();
  if (signExtend && signedA && signedB) return RenderSignedArith();
  if (!signExtend && (signedA || signedB)) return RenderSignedArith();
  return RenderArith();
}

std::string TASTCodeStatementGCC::RenderOneOperand() {
  switch (opcode) {
    case opAssign:
      return RenderAssign();
    case opSignExtend:
      return RenderSignExtend();
    case opHigh:
    case opLow:
    case opToggle:
    case opInput:
    case opOutput:
      return "   " + OP() + " (" + A() + ")";
    case opClearVar:
      return RenderClearVar();
    case opOrdinalToReal:
      return RenderOrdToReal();
    case opRealToOrdinal:
      return RenderRealToOrd();
    case opRealToReal:
      return RenderRealToReal();
    case opAddressOfLabel:
      return RenderAddressOf();
    default:
      break;
  }
  if (opcode == opNegate && IsRealPlace(firstPlace) && IsRealPlace(operand1)) {
    // In these formats a real is kept as the bits of its format, so negation copies the value
    // and flips the sign bit in the destination's storage: bit 7 of the third byte (microchip)
    // or of the top byte (ieee).
    const char* signByte = nullptr;
    switch (GetDodevurerFPMode()) {
      case 1:
        signByte = "2";
        break;
      case 3:
        signByte = "3";
        break;
      default:
        break;
    }
    if (signByte)
      return "   " + D() + " = " + A() + ";" + NL + "   ((volatile unsigned char *) &" + D() + ")[" +
             signByte + "] ^= 0x80";
  }
  // A signed ordinal is negated or complemented through its signed view: its ".val" reads the
  // bits unsigned, so -x of an SByte holding -50 into a UShort gave 0xFF32.
  if ((opcode == opNegate || opcode == opNot) && PlaceIsSigned(operand1) && !IsRealPlace(operand1) &&
      !IsOrdinalLiteral(operand1))
    return "   " + D() + " = " + OP() + SignedView(A());
  // The complement of an unsigned operand has the operand's width: Not of a Byte holding 75 is
  // 180 in a wider destination too, not C's int -76.
  if (opcode == opNot && !IsRealPlace(operand1) && !IsOrdinalLiteral(operand1) &&
      Size(operand1) < Size(firstPlace) && (Size(operand1) == 8 || Size(operand1) == 16))
    return "   " + D() + " = (" + std::string(Size(operand1) == 8 ? "unsigned char" : "unsigned short") +
           ") ~" + A();
  return "   " + D() + " = " + OP() + A();
}

std::string TASTCodeStatementGCC::RenderNoOperands() {
  if (!firstPlace) return "   " + OP();
  const TASTPlaceLabel* label = AsLabel(firstPlace);
  if (label) {
    if (opcode == opGoto) return "   goto " + D();
    if (opcode == opCall) return "   " + D() + "()";
    if (IsLabelComment(label)) return D();
    if (label->InterruptHead) {
      if (GetDodevurerCore() == 2)
        return "void __attribute__((interrupt(" + label->PriorityText + "), vector(" + label->VectorText +
               "))) " + D() + "(void) {";
      return InterruptHeadPrefix() + "void __attribute__((__interrupt__, no_auto_psv)) _" + D() + "(void) {";
    }
    if (label->ProcHead) {
      if (plat::LowerAscii(D()) == "main") return ProcHeadPrefix() + "int " + D() + "(void) {";
      return ProcHeadPrefix() + "void " + D() + "(void) {";
    }
    return D() + ":";
  }
  if (opcode == opInternalCall) return "   " + D();
  if (opcode == opSystemDefine) return D();
  return "   " + OP() + "(" + D() + ")";
}

std::string TASTCodeStatementGCC::InterruptHeadPrefix() const {
  const TASTPlaceLabel* label = AsLabel(firstPlace);
  if (GetDodevurerCore() != 1 || !label) return {};
  if (plat::LowerAscii(D()) == "main" || label->KindByte == 1) return "__attribute__((far)) ";
  return {};
}

std::string TASTCodeStatementGCC::ProcHeadPrefix() const {
  const TASTPlaceLabel* label = AsLabel(firstPlace);
  if (GetDodevurerCore() != 1 || !label) return {};
  return label->KindByte == 0 ? "__attribute__((near)) " : "";
}

std::string TASTCodeStatementGCC::Terminate(const std::string& t) const {
  if (opcode == opProcEnd || opcode == opInterruptReturn || opcode == opFastInterruptReturn)
    return OP() + ";";
  if (IsLabelComment(firstPlace)) return t;
  // A head ends with "{"; a call of the same procedure label is a statement and gets its ";".
  if (const TASTPlaceLabel* label = AsLabel(firstPlace);
      label && (label->ProcHead || label->InterruptHead) && opcode == opLabel)
    return t;
  const std::string trimmed = plat::TrimRight(t);
  if (!trimmed.empty() && trimmed.back() != ';') return trimmed + ";";
  return t;
}

std::string TASTCodeStatementGCC::PointerStep(const std::string& t) const {
  const auto* id = PlaceCast<const TASTPlaceID>(firstPlace);
  if (opcode != opAssign || !id || id->StepMode < 1 || id->StepMode > 4) return t;
  const std::string n = "a" + Decimal(id->StepRegister);
  const bool up = id->StepMode == 1 || id->StepMode == 3;
  const std::string u = n + " = " + n + (up ? " + 1" : " - 1");
  std::string text = t;
  const size_t at = text.find(up ? "++" : "--");
  if (at != std::string::npos) text.erase(at, 2);
  if (id->StepMode <= 2) return "   " + u + "; " + plat::Trim(text);
  return text + " " + u + ";";
}

void TASTCodeStatementGCC::RenderExpression(std::string& text) {
  std::string t = plat::Trim(RenderText());
  if (t.empty()) {
    text.clear();
    return;
  }
  const size_t at = t.find(" = ");
  if (at != std::string::npos) t = plat::Trim(t.substr(at + 3));
  if (!t.empty() && t.back() == ';') t.pop_back();
  text = "(" + t + ")";
}

// ---------------------------------------------------------------------------------------------
// Statement families

std::string TASTCodeStatementGCC::RenderClearVar() {
  std::string t;
  // A string through a pointer is cleared from the pointer; a string of its own from its address,
  // like any other variable (its text is its storage, not an address).
  if (IsIndirect(firstPlace) || (TASTPlace::IsString(firstPlace) && IsTempAddress(firstPlace)))
    t = "   a0 = " + D() + ";" + NL;
  else
    t = "   " + AddressAssign("w12", firstPlace) + ";" + NL;
  return t + "   __ClearRAM(" + A() + ");" + NL;
}

std::string TASTCodeStatementGCC::RenderAssign() {
  TASTPlace* d = firstPlace;
  TASTPlace* a = operand1;
  const int32_t sizeD = Size(d);
  const int32_t sizeA = Size(a);
  const std::string W = CodeAddressWidth();

  // 1, 2: program-memory addresses and strings.
  if (IsConstAddress(a)) return RenderAddressOf();
  if (TASTPlace::IsString(d) && !IsAddressOf(a) && (IsCharPlace(a) || TASTPlace::IsString(a)))
    return RenderStringAssign();

  // 3: store into a bit reached through a pointer.
  if (IsPointerBit(d)) {
    const TASTPlace* k = BitOf(d);
    const TASTPlaceBitplace* constant = ConstantBit(k);
    if (constant && IsOrdinalLiteral(a)) {
      const int64_t bit = constant->Value;
      const unsigned mask = bit >= 0 && bit < 8 ? (1u << bit) & 0xFFu : 0u;
      char hex[8];
      if ((LiteralValue(a) & 0xFF) != 0) {
        std::snprintf(hex, sizeof hex, "%02X", mask);
        return std::string("   *a0bptr = *a0bptr | 0x") + hex;
      }
      std::snprintf(hex, sizeof hex, "%02X", ~mask & 0xFFu);
      return std::string("   *a0bptr = *a0bptr & 0x") + hex;
    }
    std::string r = constant ? "__Set_BitConst" : "__Set_Bit";
    if (IsOrdinalLiteral(a)) r += "_C08";
    return "   " + r + " (" + D() + ", " + Val(k) + ", " + A() + ")";
  }
  // 4: read of a bit reached through a pointer.
  if (IsPointerBit(a)) return RenderGetBit();

  // 5: a counted block at the target.
  if (HasCountPlace(d)) {
    const TASTPlace* count = AsAddress(d)->CountPlace;
    std::string r = "Move_II_R16";
    if (IsLiteral(count)) r = LiteralValue(count) > 255 ? "Move_II_C16" : "Move_II_C08";
    r = MovePrefix(a) + r;
    std::string t = LoadA0(d);
    if (!IsRetargeted(a)) {
      if (IsIndirect(a) && IsConstPlace(a))
        t += "   __CodeLoad_ADDR_" + W + " (" + A() + ");" + NL;
      else if (IsIndirect(a))
        t += "   a1 = " + A() + ";" + NL;
      else if (IsConstPlace(a))
        t += "   __CodeLoad_EA (" + A() + ");" + NL;
      else
        t += "   " + AddressAssign("w13", a) + ";" + NL;
    }
    return t + "   " + r + " (" + Text(count) + ")";
  }
  // 6: a counted block at the source.
  if (HasCountPlace(a)) {
    std::string t;
    if (!IsRetargeted(d))
      t += IsIndirect(d) ? "   a0 = " + D() + ";" + NL : "   " + AddressAssign("w12", d) + ";" + NL;
    t += SourcePointerLoad(a);
    const int32_t n = RoundUpToByte(sizeD) / 8;
    return t + "   " + MovePrefix(a) + CountedMove(n > 255) + " (" + Decimal(n) + ")";
  }

  const int32_t m = MinBits(sizeD, sizeA);
  const std::string p = SizePair(sizeD, sizeA);
  const bool counted = m == 24 || m > 32;  // no sized move routine: move the bytes
  // 7: pointer to pointer.
  if (IsIndirect(d) && IsIndirect(a)) {
    std::string t = LoadA0(d) + SourcePointerLoad(a);
    if (counted) return t + "   " + MovePrefix(a) + CountedMove(m / 8 > 255) + " (" + Decimal(m / 8) + ")";
    return t + "   " + MovePrefix(a) + "Move_II_" + p + "()";
  }
  // 8: value to pointer.
  if (IsIndirect(d)) {
    std::string t = LoadA0(d);
    // A double-size real literal has no address to copy its bytes from: it is stored as a value,
    // with the routines of a real format as the format's 32 bits (the low four bytes).
    if (counted && IsRealLiteral(a) && m == 64) {
      const uint8_t fp = GetDodevurerFPMode();
      if (fp == 1 || fp == 3) return t + "   __Move_CI_" + SizePair(32, 32) + " (" + HexLiteral(A()) + ")";
      return t + "   *(volatile long double *) a0 = " + A();
    }
    if (counted)
      return t + "   " + AddressAssign("w13", a) + ";" + NL + "   __" + CountedMove(m / 8 > 255) + " (" +
             Decimal(m / 8) + ")";
    // With the routines of a real format a real value is the format's 32 bits, also when it is
    // stored into a Double (an element reached through a pointer): the low four bytes take it,
    // and the element is read back the same way.
    const std::string q = sizeD == 64 && sizeA == 32 && IsRealPlace(a) ? SizePair(32, 32) : p;
    if (IsLiteral(a)) return t + "   __Move_CI_" + q + " (" + HexLiteral(A()) + ")";
    return t + "   __Move_RI_" + q + " (" + A() + ")";
  }
  // 9: pointer to variable.
  if (IsIndirect(a)) {
    std::string t = SourcePointerLoad(a);
    if (counted)
      return t + "   " + AddressAssign("w12", d) + ";" + NL + "   " + MovePrefix(a) +
             CountedMove(m / 8 > 255) + " (" + Decimal(m / 8) + ")";
    std::string move = t + "   " + MovePrefix(a) + "Move_IR_" + p + " (" + D() + ")";
    // A signed source narrower than its destination (an SByte element read into a Short) is
    // sign-extended: the move itself fills the upper bytes with zeros.
    if (PlaceIsSigned(a) && !IsRealPlace(a) && sizeA < sizeD && (sizeA == 8 || sizeA == 16) &&
        (sizeD == 16 || sizeD == 32))
      move += std::string(";") + NL + "   __Sign_Extend_" + SizePair(sizeD, sizeA) + " (" + D() + ", " + D() +
              ")";
    return move;
  }
  // 10: whole objects of storage.
  if (AsAddress(d) && AsAddress(a)) {
    const int32_t n = RoundUpToByte(sizeD) / 8;
    // In the microchip and ieee formats both reals are the 32 bits of the format: copied as they are.
    const uint8_t fp = GetDodevurerFPMode();
    const bool reals = IsRealPlace(d) && IsRealPlace(a) && fp != 1 && fp != 3;
    if (n == 8 && reals) {
      if (sizeA == 32) return "   " + D() + " = (long double) " + A();
    } else if (n == 4 && reals) {
      if (sizeA == 64) return "   " + D() + " = (float) " + A();
    } else if ((!IsBoundLiteral(a) && n > 4) || n == 3 || (IsConstPlace(a) && !IsByReferenceAccess(a))) {
      std::string t = "   " + AddressAssign("w12", d) + ";" + NL;
      t += IsConstPlace(a) ? "   __CodeLoad_EA (" + A() + ");" + NL
                           : "   " + AddressAssign("w13", a) + ";" + NL;
      return t + "   " + MovePrefix(a) + CountedMove(n >= 256) + " (" + Decimal(n) + ")";
    }
  }
  // 11: bit copy on the 16-bit core with the processor's bit instructions.
  const auto* idD = PlaceCast<const TASTPlaceID>(d);
  const auto* idA = PlaceCast<const TASTPlaceID>(a);
  if (Options().gccBitOptimise && GetDodevurerCore() == 1 && idD && idA && idD->BitPlace && sizeA == 1 &&
      idA->BitPlace && Options().MaxRam() <= 8192) {
    const std::string src = a->AsmSymbol() + ",#" + idA->BitPlace->GetText();
    const std::string dst = d->AsmSymbol() + ",#" + idD->BitPlace->GetText();
    const TSym* s = idD->Symbol;
    const bool fixed = s && (s->absolute || (s->systemFlag && s->registerPlaced));
    std::string t;
    if (src == dst || fixed) t = "   " + AsmVolatile("btsc " + src) + ";" + NL;
    return t + "   " + AsmVolatile("bset " + dst) + ";" + NL + "   " + AsmVolatile("btss " + src) + ";" + NL +
           "   " + AsmVolatile("bclr " + dst);
  }
  // 12, 13: addresses.
  const std::string textA = A();
  if (textA.starts_with("_DB_")) return RenderAddressOf();
  if (const size_t at = textA.find("VarPtr"); at != std::string::npos) {
    const std::string r = sizeD == 8    ? "__AddrOf_Var_08"
                          : sizeD == 16 ? "__AddrOf_Var_16"
                                        : "__AddrOf_Var_32";
    const std::string x = plat::Trim(textA.substr(0, at) + textA.substr(at + 6));
    return "   " + r + " (" + x + "," + D() + ")";
  }
  // 14, 15: a plain assignment.
  if (D() == textA) return {};
  if (PlaceIsSigned(a) && !GetDodevurerSignExtend() && !IsOrdinalLiteral(a) &&
      (sizeA == 8 || sizeA == 16 || sizeA == 32))
    return "   " + D() + " = " + OwnSignedCast(sizeA) + textA;
  return "   " + D() + " = " + textA;
}

// The conversions of the microchip and ieee formats are calls with the source and the
// destination in parentheses, so that the line is C; a size with no routine keeps the bare name,
// which the C compile then reports.
std::string TASTCodeStatementGCC::RenderOrdToReal() {
  const uint8_t fp = GetDodevurerFPMode();
  if (PlaceIsSigned(operand1) && (fp == 1 || fp == 3)) {
    switch (Size(operand1)) {
      case 8:
        return "   SignedToReal_08 (" + A() + ", " + D() + ")";
      case 16:
        return "   SignedToReal_16 (" + A() + ", " + D() + ")";
      case 32:
        return "   SignedToReal_32 (" + A() + ", " + D() + ")";
      default:
        return "   SignedToReal";
    }
  }
  // A signed source is converted through its signed view: its ".val" reads the bits unsigned.
  const std::string a = PlaceIsSigned(operand1) && !IsRealPlace(operand1) ? SignedView(A()) : A();
  if (Size(firstPlace) == 64 && HasDoubleReals()) return "   " + D() + " = (long double) " + a;
  return "   " + D() + " = (float) " + a;
}

std::string TASTCodeStatementGCC::RenderRealToOrd() {
  const uint8_t fp = GetDodevurerFPMode();
  const int32_t sizeD = Size(firstPlace);
  if (PlaceIsSigned(firstPlace) && (fp == 1 || fp == 3)) {
    switch (sizeD) {
      case 8:
        return "   RealToSigned_08 (" + A() + ", " + D() + ")";
      case 16:
        return "   RealToSigned_16 (" + A() + ", " + D() + ")";
      case 32:
        return "   RealToSigned_32 (" + A() + ", " + D() + ")";
      default:
        return "   RealToSigned";
    }
  }
  std::string t = sizeD == 8 ? "char" : sizeD == 16 ? "short" : sizeD == 32 ? "long" : "";
  if (!PlaceIsSigned(firstPlace)) t = "unsigned " + t;
  return "   " + D() + " = (" + plat::Trim(t) + ") " + A();
}

std::string TASTCodeStatementGCC::RenderRealToReal() {
  const int32_t sizeD = Size(firstPlace);
  const int32_t sizeA = Size(operand1);
  // In the microchip and ieee formats a real of either size is the 32 bits of its format: the
  // bits are copied (a C cast converted them as a number).
  const uint8_t fp = GetDodevurerFPMode();
  if (fp == 1 || fp == 3) return "   " + D() + " = " + A();
  if (sizeD == 64 && sizeA == 32) return "   " + D() + " = (long double) " + A();
  if (sizeD == 32 && sizeA == 64) return "   " + D() + " = (float) " + A();
  return "   " + D() + " = " + A();
}

std::string TASTCodeStatementGCC::RenderSignExtend() {
  const int32_t sizeD = Size(firstPlace);
  const int32_t sizeA = Size(operand1);
  std::string suffix;
  if (sizeD == 16 && sizeA == 8)
    suffix = "_0816";
  else if (sizeD == 32 && sizeA == 8)
    suffix = "_0832";
  else if (sizeD == 32 && sizeA == 16)
    suffix = "_1632";
  else
    return "   " + D() + " = " + A();
  return "   __Sign_Extend" + suffix + " (" + A() + ", " + D() + ")";
}

std::string TASTCodeStatementGCC::RenderArith() {
  const int32_t sizeD = Size(firstPlace);
  if (!(PlaceIsSigned(firstPlace) && opcode == opSubtract && !IsRealPlace(firstPlace))) {
    if ((opcode == opAdd || opcode == opMultiply) && Size(operand1) < sizeD && Size(operand2) < sizeD) {
      const std::string c = sizeD == 1 || sizeD == 8 ? "(unsigned char)"
                            : sizeD == 16            ? "(unsigned short)"
                            : sizeD == 32            ? "(unsigned long)"
                                                     : "";
      return "   " + D() + " = " + c + " " + A() + " " + OP() + " " + B();
    }
    return "   " + D() + " = " + A() + " " + OP() + " " + B();
  }
  // A signed subtraction into an integer: each operand widened to the next signed type so that
  // an unsigned operand cannot wrap before the subtraction.
  const auto wider = [](int32_t bits) -> std::string {
    switch (bits) {
      case 1:
        return "(char)";
      case 8:
        return "(short)";
      case 16:
      case 32:
        return "(long)";
      default:
        return {};
    }
  };
  // A signed operand is read through its signed view: widening the unsigned ".val" of a negative
  // value would turn it positive.
  const auto view = [](const TASTPlace* p) { return PlaceIsSigned(p) ? SignedView(Text(p)) : Text(p); };
  return "   " + SignedView(D()) + " = " + wider(Size(operand1)) + " " + view(operand1) + " - " +
         wider(Size(operand2)) + " " + view(operand2);
}

std::string TASTCodeStatementGCC::RenderSignedArith() {
  // A literal operand is written as a signed number: its unsigned text (0xFFFFFFFE for -2) would
  // make C divide, take the remainder and multiply unsigned.
  const auto operand = [](const TASTPlace* p) {
    if (!IsOrdinalLiteral(p)) return SignedView(Text(p));
    const int32_t v = static_cast<int32_t>(static_cast<uint32_t>(LiteralValue(p)));
    if (v == INT32_MIN) return std::string("(-2147483647 - 1)");
    return v < 0 ? "(" + std::to_string(v) + ")" : std::to_string(v);
  };
  // And, Or and Xor of signed operands take them sign-extended to the result: an SByte holding
  // -110 And itself into an Integer is -110, not the byte's unsigned bits 146.
  if ((opcode == opAnd || opcode == opOr || opcode == opXor) && !IsRealPlace(firstPlace)) {
    const auto side = [&](const TASTPlace* p) {
      return PlaceIsSigned(p) || IsOrdinalLiteral(p) ? operand(p) : Text(p);
    };
    return "   " + D() + " = " + side(operand1) + " " + OP() + " " + side(operand2);
  }
  if (opcode != opAdd && opcode != opSubtract && opcode != opMultiply && opcode != opDivide &&
      opcode != opModulo)
    return "   " + D() + " = " + A() + " " + OP() + " " + B();
  const int32_t sizeD = Size(firstPlace);
  std::string a = operand(operand1);
  if ((opcode == opAdd || opcode == opMultiply) && Size(operand1) < sizeD) {
    if (sizeD == 8)
      a = "(signed char) " + a;
    else if (sizeD == 16)
      a = "(signed short) " + a;
    else if (sizeD == 32)
      a = "(signed long) " + a;
  }
  return "   " + SignedView(D()) + " = " + a + " " + OP() + " " + operand(operand2);
}

std::string TASTCodeStatementGCC::RenderSignedCompare() {
  if (opcode == opEqual || opcode == opNotEqual) {
    // The variable's ".val" reads its bits unsigned: a negative literal it meets is written at
    // the variable's width (an SByte holding -128 against -128 is 0x80 = 0x80, not 0xFFFFFF80).
    const auto side = [](const TASTPlace* literal, const TASTPlace* other) {
      if (!IsOrdinalLiteral(literal) || IsOrdinalLiteral(other) || IsRealPlace(other) ||
          !PlaceIsSigned(other))
        return Val(literal);
      const int32_t bits = Size(other);
      if (bits != 8 && bits != 16) return Val(literal);
      const int64_t v = static_cast<int32_t>(static_cast<uint32_t>(LiteralValue(literal)));
      const int64_t half = int64_t{1} << (bits - 1);
      if (v >= 0 || v < -half) return Val(literal);
      char text[16];
      std::snprintf(text, sizeof text, "0x%llX",
                    static_cast<unsigned long long>(v & ((int64_t{1} << bits) - 1)));
      return std::string(text);
    };
    // Two signed variables of different widths compare by value: a Short holding -32768 and its
    // Or with itself in a 32-bit temporary have other bits.
    if (PlaceIsSigned(operand1) && PlaceIsSigned(operand2) && !IsOrdinalLiteral(operand1) &&
        !IsOrdinalLiteral(operand2) && !IsRealPlace(operand1) && !IsRealPlace(operand2) &&
        Size(operand1) != Size(operand2))
      return "   if (" + SignedView(A()) + " " + OP() + " " + SignedView(B()) + ") goto " + D();
    return "   if (" + side(operand1, operand2) + " " + OP() + " " + side(operand2, operand1) + ") goto " +
           D();
  }
  return "   if (" + OwnSignedCast(Size(operand1)) + A() + " " + OP() + " " + OwnSignedCast(Size(operand2)) +
         B() + ") goto " + D();
}

std::string TASTCodeStatementGCC::RenderShiftLeft() {
  if (Size(firstPlace) == 32 && Size(operand1) == 32 && D() != A())
    return "   " + D() + " = " + A() + ";" + NL + "   " + D() + " = " + D() + " << " + B();
  // A signed operand narrower than the result is shifted sign-extended (-7 << 1 is -14, not
  // 0xF9 << 1), through an unsigned view so that C's shift of a negative number is defined.
  if (PlaceIsSigned(operand1) && !IsOrdinalLiteral(operand1) && Size(operand1) < Size(firstPlace) &&
      (Size(operand1) == 8 || Size(operand1) == 16))
    return "   " + D() + " = (unsigned int) (int) " + SignedView(A()) + " << " + B();
  return "   " + D() + " = " + A() + " << " + B();
}

std::string TASTCodeStatementGCC::RenderShiftRight() {
  return "   " + D() + " = " + A() + " >> " + B();
}

std::string TASTCodeStatementGCC::RenderRealArith() {
  const uint8_t fp = GetDodevurerFPMode();
  std::string t;
  std::string a = SingleLiteral(operand1, A(), {firstPlace, operand2});
  std::string b = SingleLiteral(operand2, B(), {firstPlace, operand1});
  if (fp == 1 || fp == 3) {
    // The non-native formats have no C literal: the value goes through the argument registers.
    if (IsRealLiteral(operand1)) {
      t += "   FP_REGA = " + a + ";" + NL;
      a = "FP_REGA";
    }
    if (IsRealLiteral(operand2)) {
      t += "   FP_REGB = " + b + ";" + NL;
      b = "FP_REGB";
    }
  }
  return t + "   " + D() + " = " + a + " " + OP() + " " + b;
}

// True when a label of that name is placed in the C function that holds the statement: such a
// label is a C label, whose address only GCC's "&&" gives.
bool TASTCodeStatementGCC::LabelOfThisFunction(const std::string& name) const {
  const auto label = [](const TASTCodeStatement* s) {
    return s->opcode == opLabel ? AsLabel(s->firstPlace) : nullptr;
  };
  const auto head = [&](const TASTCodeStatement* s) {
    const TASTPlaceLabel* l = label(s);
    return l && (l->ProcHead || l->InterruptHead);
  };
  const auto placed = [&](const TASTCodeStatement* s) {
    const TASTPlaceLabel* l = label(s);
    return l && !IsLabelComment(l) && !l->ProcHead && !l->InterruptHead && l->GetText() == name;
  };
  for (const TASTCodeStatement* s = previous; s && !head(s); s = s->previous)
    if (placed(s)) return true;
  for (const TASTCodeStatement* s = next; s && !head(s) && s->opcode != opProcEnd; s = s->next)
    if (placed(s)) return true;
  return false;
}

std::string TASTCodeStatementGCC::RenderAddressOf() {
  const int32_t sizeD = Size(firstPlace);
  // A label of the function's own code is a C label; any other label names a C function (a
  // routine) or a C object (a constant table), whose address the library's macro takes.
  if (AsLabel(operand1) && LabelOfThisFunction(A())) {
    const std::string narrow = sizeD == 8 ? "(unsigned char) " : sizeD == 16 ? "(unsigned short) " : "";
    return "   " + D() + " = " + narrow + "(unsigned int) &&" + A();
  }
  const std::string r = sizeD == 8    ? "__AddrOf_Label_08"
                        : sizeD == 16 ? "__AddrOf_Label_16"
                                      : "__AddrOf_Label_32";
  return "   " + r + " (" + A() + ", " + D() + ")";
}

std::string TASTCodeStatementGCC::RenderGetBit() {
  const TASTPlace* k = BitOf(operand1);
  if (IsConstPlace(operand1)) {
    std::string t = "   __CodeLoad_ADDR_" + CodeAddressWidth() + " (" + A() + ");" + NL +
                    "   __CodeMove_IR_0808 (" + D() + ");" + NL;
    if (ConstantBit(k)) {
      const std::string l = ASTUnique().UniqueName("SKIP_GETBIT_");
      return t + "   " + D() + " = " + D() + " & " + Val(k) + ";" + NL + "   if (" + D() + " == 0) goto " +
             l + ";" + NL + "   " + D() + " = 1;" + NL + l + ":";
    }
    return t + "   " + D() + " = " + D() + " >> " + Val(k);
  }
  const std::string r = ConstantBit(k) ? "__Get_BitConst" : "__Get_Bit";
  return "   " + r + " (" + A() + ", " + Val(k) + ", " + D() + ")";
}

}  // namespace cv
