// The built-in commands whose code needs the places of code generation.
//
// ERASE: a scalar is assigned 0, anything wider than 32 bits (and whole strings and arrays) is
// cleared by the back end's clear routine with a byte count, and a 24-bit item is cleared byte by
// byte. An open array named by its ByRef parameter is counted from its hidden upper index: the
// count is (bound + 1) x element bytes in a temporary of the RAM pointer's width, which the
// preparation reserved.
//
// Design choice: the 24-bit item is written as three 8-bit stores at byte offsets 0, 1 and 2 on
// every core. Widening it to the core's data width would store past its third byte into the
// neighbouring variable on the 16- and 32-bit cores, and a 16-bit store at an odd address traps
// on PIC24. A 24-bit item reached through a pointer has no place to copy at an offset: the clear
// routine clears its three bytes.
//
// The delays of the C back end: a constant on the 16-bit core becomes a cycle count (a repeat
// loop when it fits 14 bits, else the 32-bit count in w0:w1 for "__Delay32"), a variable is
// multiplied by the cycles per unit at run time; the 32-bit core hands "__Delay32" the count in
// reg0.
#include "compiler/codegen/cASTExpIDSystemCode.h"

#include <cmath>
#include <cstdio>

#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTOpcodes.h"
#include "compiler/ast/cASTStatCond.h"
#include "compiler/ast/cASTStatFor.h"
#include "compiler/ast/cASTUnique.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTPlace.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cProject.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "platform/Text.h"

namespace cv {

namespace {

bool Has(const TKindSet& set, std::initializer_list<int> members) {
  for (int m : members)
    if (set.Has(m)) return true;
  return false;
}

void Clear(TASTCode& code, TASTPlace* place, int64_t bytes) {
  code.AddStatement(opClearVar, place, code.NewTypedOrdinalLiteral(8, false, bytes), nullptr);
}

void Zero(TASTCode& code, TASTPlace* place) {
  code.AddStatement(opAssign, place, code.NewTypedOrdinalLiteral(8, false, 0), nullptr);
}

// Byte stores need a place that can be copied at an offset (a variable's or a temporary's); an
// item reached through a pointer is cleared by the clear routine.
void ClearThreeBytes(TASTCode& code, TASTPlace* place) {
  const bool direct =
      PlaceCast<TASTPlaceID>(place) != nullptr || PlaceCast<TASTPlaceTMPData>(place) != nullptr;
  if (!direct) {
    Clear(code, place, 3);
    return;
  }
  for (int32_t offset = 0; offset < 3; ++offset) {
    TASTPlaceOperandAddress* byte = code.CopyPlaceResized(place, 8, false);
    byte->SetByteOffset(byte->ByteOffset + offset);
    Zero(code, byte);
  }
}

// By size alone: wider than 32 bits cleared by bytes, 24 bits byte by byte, else 0 assigned.
void BySize(TASTCode& code, TASTPlace* place, int32_t size, bool roundUp) {
  if (size > 32)
    Clear(code, place, (roundUp ? (size + 7) / 8 * 8 : size) / 8);
  else if (size == 24)
    ClearThreeBytes(code, place);
  else
    Zero(code, place);
}

// The byte count of an array from its upper index at run time: (bound + 1) x element bytes, in the
// temporary of the RAM pointer's width that the preparation reserved.
TASTPlace* CountFromBound(TASTCode& code, TASTPlace* bound, int32_t elementBits) {
  TASTPlace* t = code.NewTemp(TKindSet{kind::kVariable}, basetype::kOrdinal, false, RamPointerWidth());
  code.AddStatement(opAdd, t, bound, code.NewTypedOrdinalLiteral(8, false, 1));
  if (elementBits > 8)
    code.AddStatement(opMultiply, t, t, code.NewTypedOrdinalLiteral(8, false, elementBits / 8));
  return t;
}

}  // namespace

void GenerateErase(TASTExpIDSystem& node, TASTCode& code) {
  TASTExp* a = node.Argument(0);
  if (a == nullptr) return;
  TASTPlace* place = a->ResultPlace;
  if (place == nullptr) return;
  const int32_t size = a->GetBitSize();
  const bool counted = EraseCountsBound(a);
  TASTPlace* count = nullptr;
  if (EraseReachesBound(a)) {
    // UBOUND's step: the bound place, and no statement.
    const uint8_t mode = a->AccessMode;
    a->SetAccessMode(5);
    a->Generate(code);
    a->SetAccessMode(mode);
    a->ResultPlace = place;
    TASTPlace* bound = a->UpperIndexPlace;
    const bool ownCount = counted || !IsReferenceArgument(a);
    if (ownCount && bound != nullptr && !IsOrdinalLiteral(bound)) {
      const int32_t element = a->Symbol != nullptr ? a->Symbol->elementSize : 8;
      count = CountFromBound(code, bound, element);
    } else if (counted) {
      const auto* literal = PlaceCast<const TASTPlaceLiteralOrdinal>(bound);
      const int64_t elements = literal != nullptr ? literal->Value + 1 : 0;
      count = code.NewTypedOrdinalLiteral(8, false, elements * (a->Symbol->elementSize / 8));
    }
  }
  if (count != nullptr) {
    code.AddStatement(opClearVar, place, count, nullptr);
    return;
  }
  if (IsReferenceArgument(a)) {
    auto* o = PlaceCast<TASTPlaceOperandAddress>(place);
    if (o != nullptr && o->CountPlace != nullptr)
      code.AddStatement(opClearVar, place, o->CountPlace, nullptr);
    else if (a->TypeSet.Has(kind::kString))
      Clear(code, place, 1);
    else if (size > 32 || size == 24)
      Clear(code, place, size / 8);
    else
      Zero(code, place);
    return;
  }
  const int32_t element = a->Symbol != nullptr ? a->Symbol->elementSize : size;
  const bool simpleScalar = a->TypeSet.Has(kind::kVariable) && !a->TypeSet.Has(kind::kString) &&
                            (element == 1 || element == 8 || element == 16 || element == 32) &&
                            size == element;
  if (simpleScalar) {
    Zero(code, place);
    return;
  }
  if (Has(a->TypeSet, {kind::kArray, kind::kStringArray, kind::kString}) ||
      a->TypeCode == basetype::kStructure) {
    if (a->TypeClass == kTypeClassArray || a->TypeClass == kTypeClassStringArray) {
      BySize(code, place, size, true);
    } else if (a->TypeClass == kTypeClassString) {
      Clear(code, place, 1);
    } else if (size == 1) {
      Zero(code, place);
    } else if (dynamic_cast<TASTExpID*>(a) == nullptr || static_cast<TASTExpID*>(a)->ArgumentTotal() > 0 ||
               size > 32) {
      Clear(code, place, size / 8);
    } else {
      Zero(code, place);
    }
    return;
  }
  BySize(code, place, size, false);
}

namespace {

constexpr int kErrNoReg0 = 194;
const char* const kDelayCall = "   __Delay32();";

std::string Hex4(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%04llX", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

void GenerateDelay32(TASTExpIDSystem& node, TASTCode& code) {
  TASTExp* a = node.Argument(0);
  if (a == nullptr) return;
  const bool ms = node.Kind == syskind::kDelayMs;
  const long double clock = Project().GetClock();
  const auto* constant = AsOrdinalConstant(a);
  if (GetDodevurerCore() == 2) {
    TSym* reg0 = node.FindSymbol("reg0");
    if (reg0 == nullptr) {
      ASTError().SemanticError(kErrNoReg0, node.position);
      return;
    }
    a->Generate(code);
    const long double k = clock * 1000000.0L / (ms ? 2000.0L : 2000000.0L);
    TASTPlaceID* r = code.NewIdPlace(reg0, 32, false);
    if (constant != nullptr) {
      const int64_t e = std::llround(static_cast<long double>(constant->Value) * k);
      if (e == 0) return;
      code.AddStatement(opAssign, r, code.NewTypedOrdinalLiteral(8, false, e));
    } else {
      code.AddStatement(opMultiply, r, a->ResultPlace,
                        code.NewTypedOrdinalLiteral(8, false, std::llround(k)));
    }
    code.AddText(kDelayCall);
    return;
  }
  a->Generate(code);
  const long double f = clock * 1000000.0L / 2.0L;
  const long double perUnit = ms ? f / 1000.0L : f / 1000000.0L;
  if (constant != nullptr) {
    const uint32_t c = static_cast<uint32_t>(constant->Value);
    if (c == 0) return;
    const int64_t n = static_cast<int64_t>(std::trunc(static_cast<long double>(c) * perUnit));
    const int64_t cycles = n - 2;
    if (cycles <= 0x3FFF && (ms || cycles > 0)) {
      code.AddAsmLine("repeat #0x" + Hex4(static_cast<uint64_t>(cycles)));
      code.AddAsmLine("nop");
      return;
    }
    if (!ms && cycles <= 0) {
      code.AddText("   // number too small for DelaysUS");
      return;
    }
    const uint64_t m = static_cast<uint64_t>(n - 14);
    code.AddAsmLine("mov #0x" + Hex4(m & 0xFFFF) + ", w0", "w0");
    code.AddAsmLine("mov #0x" + Hex4((m >> 16) & 0xFFFFFFFFu) + ", w1", "w1");
    code.AddText(kDelayCall);
    return;
  }
  TASTPlaceTMPData* t = code.NewTemp(TKindSet{kind::kVariable}, basetype::kOrdinal, false, 32);
  code.AddStatement(opMultiply, t, a->ResultPlace,
                    code.NewTypedOrdinalLiteral(8, false, std::llround(perUnit)));
  code.AddAsmLine("mov " + t->AsmSymbol() + ", w0", "w0");
  code.AddAsmLine("mov " + t->AsmSymbol() + " + 2, w1", "w1");
  code.AddText(kDelayCall);
}

// ---- pin commands ------------------------------------------------------------------------------------

// A port pin named directly: a one-bit place of a port register (the pin's own symbol, or the
// port it is declared over) with its bit place.
bool IsDirectPinPlace(const TASTPlaceID* id) {
  if (id == nullptr || id->Symbol == nullptr || id->BitPlace == nullptr || id->SizeBits != 1) return false;
  const TSym* s = id->Symbol;
  const TSym* root = s->baseVariable != nullptr ? s->baseVariable : s;
  return s->portPinFlag != 0 || s->portFlag != 0 || root->portFlag != 0;
}

namespace {
std::string ReplacePort(const std::string& name, const char* by) {
  const std::string upper = plat::UpperAscii(name);
  const size_t at = upper.find("PORT");
  return at == std::string::npos ? name : name.substr(0, at) + by + name.substr(at + 4);
}

}  // namespace

// The pin's latch and direction register names: the port's name with "PORT" replaced by "LAT"
// (when writes go to the latch) and by "TRIS"; a pin of a latch register keeps the latch and
// takes the direction register of its port.
std::string PinLatchRegister(const TASTPlaceID* pin) {
  const std::string name = plat::Trim(pin->GetBaseName());
  return Options().writeToLatch ? ReplacePort(name, "LAT") : name;
}
std::string PinDirectionRegister(const TASTPlaceID* pin) {
  return PinDirectionOf(plat::Trim(pin->GetBaseName()));
}

namespace {

constexpr int kErrSinglePortPin = 124;

TASTPlace* Literal(TASTCode& code, int64_t value) {
  return code.NewTypedOrdinalLiteral(8, false, value);
}

// The bit number of a bit place in decimal ("0" without one; the C text of a bit place is its
// field name).
std::string BitNumberText(const TASTPlace* bit) {
  if (const auto* literal = PlaceCast<const TASTPlaceLiteralOrdinal>(bit))
    return std::to_string(literal->Value);
  return bit != nullptr ? bit->GetValueText() : "0";
}

// A place of the register symbol, created in the node's scope when missing and kept out of data
// placement (the register has storage of its own); it is written by the register's own name.
TASTPlaceID* RegisterPlace(TASTExpIDSystem& node, TASTCode& code, const std::string& name, int32_t bits) {
  TSym* s = node.FindSymbol(name);
  if (s == nullptr) {
    auto symbol = std::make_unique<TSym>(name);
    symbol->kinds = TKindSet{kind::kVariable};
    symbol->baseType = basetype::kOrdinal;
    symbol->elementSize = bits;
    s = node.AddSymbol(std::move(symbol));
    if (s == nullptr) return nullptr;
    s->baseVariable = s;
  }
  TASTPlaceID* place = code.NewIdPlace(s, bits, false);
  place->NoStorage = 1;
  place->StorageText = 0;
  return place;
}

std::string WithoutAsmPrefix(const std::string& name) {
  const std::string prefix = AsmNamePrefix();
  if (!prefix.empty() && name.rfind(prefix, 0) == 0) return name.substr(prefix.size());
  return name;
}

// The 1-bit place of a device register named like the pin's latch or direction register, with
// the pin's bit; null (error 124 at the argument) when the device has no such register.
TASTPlaceID* PinRegisterPlace(TASTExpIDSystem& node, TASTCode& code, const std::string& name, TASTPlace* bit,
                              TPosition at) {
  TSym* s = name.empty() ? nullptr : node.FindSymbol(name);
  if (s == nullptr) {
    ASTError().SemanticError(kErrSinglePortPin, at);
    return nullptr;
  }
  TASTPlaceID* place = code.NewIdPlace(s, 1, false);
  place->BitPlace = bit;
  place->RegisterStorage();
  return place;
}

void Assign(TASTCode& code, TASTPlace* to, int64_t value) {
  code.AddStatement(opAssign, to, Literal(code, value));
}

// PIC18, a pin reached through its port's address and a bit number: the latch is 9 and the
// direction register 18 bytes above the port, written through INDF0.
void PinIndirectCore0(TASTExpIDSystem& node, TASTCode& code, TASTPlaceOperandAddress* port) {
  TASTPlace* n = port->BitPlace != nullptr ? port->BitPlace : Literal(code, 0);
  TASTPlaceTMPAddress* address = code.CopyAsAddressTemp(port);
  port->Optimisable = 0;
  address->Optimisable = 0;
  const std::string a = address->GetText();
  TSym* indfSymbol = node.FindSymbol("INDF0");
  TSym* prodlSymbol = node.FindSymbol("PRODL");
  if (indfSymbol == nullptr || prodlSymbol == nullptr) return;
  TASTPlace* indf = code.NewIdPlace(indfSymbol, 8, false);
  TASTPlace* prodl = code.NewIdPlace(prodlSymbol, 8, false);
  TASTPlace* w = code.NewTemp(TKindSet{kind::kVariable}, basetype::kOrdinal, false, CoreDataWidth());
  TASTPlace* one = Literal(code, 1);
  switch (node.Kind) {
    case syskind::kHigh:
    case syskind::kToggle:
      code.AddStatement(opShiftLeft, w, one, n);
      code.AddText("   A0 = " + a + " + 9");
      code.AddStatement(node.Kind == syskind::kHigh ? opOr : opXor, indf, indf, w);
      code.AddText("   A0 = A0 + 9");
      code.AddStatement(opNot, prodl, w);
      code.AddStatement(opAnd, indf, indf, prodl);
      return;
    case syskind::kLow:
      code.AddStatement(opShiftLeft, w, one, n);
      code.AddText("   A0 = " + a + " + 9");
      code.AddStatement(opNot, w, w);
      code.AddStatement(opAnd, indf, indf, w);
      code.AddText("   A0 = A0 + 9");
      code.AddStatement(opAnd, indf, indf, w);
      return;
    case syskind::kInput:
      code.AddText("   A0 = " + a + " + 18");
      code.AddStatement(opShiftLeft, prodl, one, n);
      code.AddStatement(opOr, indf, indf, prodl);
      return;
    case syskind::kOutput:
      code.AddText("   A0 = " + a + " + 18");
      code.AddStatement(opShiftLeft, prodl, one, n);
      code.AddStatement(opNot, prodl, prodl);
      code.AddStatement(opAnd, indf, indf, prodl);
      return;
    default:
      return;
  }
}

// PIC24 and PIC32, a pin reached through its port's address: the latch lies 2 (16) bytes above
// the port, the direction register 2 (16) below and the PIC32 invert register 12 above.
void PinIndirectWide(TASTExpIDSystem& node, TASTCode& code, TASTPlaceOperandAddress* port) {
  const bool core2 = GetDodevurerCore() == 2;
  const int32_t width = core2 ? 32 : 16;
  TASTPlace* n = port->BitPlace != nullptr ? port->BitPlace : Literal(code, 0);
  TASTPlaceID* a0 = RegisterPlace(node, code, "@fake.a0", width);
  TASTPlaceID* reg0 = RegisterPlace(node, code, "@fake.reg0", width);
  TASTPlaceID* target = RegisterPlace(node, code, core2 ? "*a0dwptr" : "*a0wptr", width);
  if (a0 == nullptr || reg0 == nullptr || target == nullptr) return;
  TASTPlace* step = Literal(code, core2 ? 16 : 2);
  TASTPlace* one = Literal(code, 1);
  switch (node.Kind) {
    case syskind::kHigh:
    case syskind::kLow:
    case syskind::kToggle:
      if (node.Kind == syskind::kToggle && core2) {
        code.AddStatement(opAdd, a0, port, Literal(code, 12));
        code.AddStatement(opShiftLeft, reg0, one, n);
        code.AddStatement(opAssign, target, reg0);
      } else {
        code.AddStatement(opAdd, a0, port, step);
        code.AddStatement(opShiftLeft, reg0, one, n);
        if (node.Kind == syskind::kLow) {
          code.AddStatement(opNot, reg0, reg0);
          code.AddStatement(opAnd, target, target, reg0);
        } else {
          code.AddStatement(node.Kind == syskind::kHigh ? opOr : opXor, target, target, reg0);
        }
      }
      code.AddStatement(opSubtract, a0, port, step);
      if (node.Kind != syskind::kLow) code.AddStatement(opNot, reg0, reg0);
      code.AddStatement(opAnd, target, target, reg0);
      return;
    case syskind::kInput:
    case syskind::kOutput:
      code.AddStatement(opSubtract, a0, port, step);
      code.AddStatement(opShiftLeft, reg0, one, n);
      if (node.Kind == syskind::kInput) {
        code.AddStatement(opOr, target, target, reg0);
      } else {
        code.AddStatement(opNot, reg0, reg0);
        code.AddStatement(opAnd, target, target, reg0);
      }
      return;
    default:
      return;
  }
}

// A port pin named directly: its latch bit and direction bit are written. On the PIC18 the bits
// are set and cleared by the bit instructions themselves: the registers lie in the access bank,
// and a bit instruction leaves the port's other pins as they are.
void PinDirect(TASTExpIDSystem& node, TASTCode& code, TASTPlaceID* pin, TPosition at) {
  const std::string latch = PinLatchRegister(pin);
  const std::string direction = PinDirectionRegister(pin);
  if (latch.empty() || direction.empty()) {
    ASTError().SemanticError(kErrSinglePortPin, at);
    return;
  }
  const bool writesLatch = node.Kind == syskind::kHigh || node.Kind == syskind::kLow;
  const int64_t tris = node.Kind == syskind::kInput ? 1 : 0;
  const std::string bit = BitNumberText(pin->BitPlace);
  const uint8_t core = GetDodevurerCore();
  if (core == 0) {
    if (writesLatch)
      code.AddAsmLine(std::string(node.Kind == syskind::kHigh ? "bsf " : "bcf ") + latch + "," + bit);
    if (node.Kind == syskind::kToggle) code.AddAsmLine("btg " + latch + "," + bit);
    code.AddAsmLine(std::string(tris != 0 ? "bsf " : "bcf ") + direction + "," + bit);
    return;
  }
  const std::string l = WithoutAsmPrefix(latch);
  const std::string d = WithoutAsmPrefix(direction);
  if (writesLatch) {
    TASTPlaceID* lp = PinRegisterPlace(node, code, l, pin->BitPlace, at);
    if (lp == nullptr) return;
    Assign(code, lp, node.Kind == syskind::kHigh ? 1 : 0);
  }
  if (node.Kind == syskind::kToggle) {
    if (core == 1) {
      if (node.FindSymbol(l) == nullptr) {
        ASTError().SemanticError(kErrSinglePortPin, at);
        return;
      }
      code.AddAsmLine("btg _" + l + ",#" + bit);
    } else {
      TASTPlaceID* inv = PinRegisterPlace(node, code, l + "INV", pin->BitPlace, at);
      if (inv == nullptr) return;
      Assign(code, inv, 1);
    }
  }
  TASTPlaceID* dp = PinRegisterPlace(node, code, d, pin->BitPlace, at);
  if (dp == nullptr) return;
  Assign(code, dp, tris);
}

}  // namespace

void GeneratePin(TASTExpIDSystem& node, TASTCode& code) {
  TASTExp* a = node.Argument(0);
  if (a == nullptr) return;
  a->Generate(code);
  auto* place = PlaceCast<TASTPlaceOperandAddress>(a->ResultPlace);
  if (place == nullptr) return;
  const bool bitArrayElement = a->Symbol != nullptr && a->Symbol->IsArray() && a->GetBitSize() == 1;
  if (IsReferenceArgument(a) || bitArrayElement) {
    if (GetDodevurerCore() == 0)
      PinIndirectCore0(node, code, place);
    else
      PinIndirectWide(node, code, place);
    return;
  }
  auto* id = PlaceCast<TASTPlaceID>(place);
  if (id == nullptr || id->BitPlace == nullptr) return;
  if (IsDirectPinPlace(id))
    PinDirect(node, code, id, a->position);
  else
    ASTError().SemanticError(kErrSinglePortPin, a->position);
}

// ---- AddressOf, BitOf and UBound --------------------------------------------------------------------

namespace {

constexpr int kErrUndeclared = 6;
constexpr int kErrNotByReference = 82;
constexpr int kErrBitVariable = 101;
// The highest index of the longest string (255 bytes with its terminator).
constexpr int64_t kLongestStringIndex = 254;

TASTPlaceTMPData* OrdinalTemp(TASTCode& code, int32_t bits) {
  return code.NewTemp(TKindSet{kind::kVariable}, basetype::kOrdinal, false, bits);
}

bool IsWideOperand(const TASTPlace* place) {
  const auto* o = PlaceCast<const TASTPlaceOperand>(place);
  return o != nullptr && (o->SizeBits == 16 || o->SizeBits == 32);
}

bool IsIndirectTarget(const TASTPlace* place) {
  const auto* o = PlaceCast<const TASTPlaceOperandAddress>(place);
  return o != nullptr && o->AccessMode == kAccessIndirect;
}

// The address of a code label: into the target when it is a 16- or 32-bit place, else into T.
void LabelAddressInto(TASTExpIDSystem& node, TASTCode& code, TASTPlace* label) {
  TASTPlace* target = node.TargetPlace;
  const bool wide = IsWideOperand(target);
  if (wide && PlaceCast<TASTPlaceOperandAddress>(target) != nullptr) {
    TASTPlace* t = OrdinalTemp(code, node.AddressWidth());
    code.AddStatement(opAddressOfLabel, t, label);
    code.AddStatement(opAssign, target, t);
    node.ResultPlace = target;
  } else if (wide) {
    code.AddStatement(opAddressOfLabel, target, label);
    node.ResultPlace = target;
  } else {
    TASTPlace* t = OrdinalTemp(code, node.AddressWidth());
    code.AddStatement(opAddressOfLabel, t, label);
    node.ResultPlace = t;
  }
}

// An argument the preparation reserved the address temporary for, reported instead of taken: the
// temporary is still made, so the report stays the only one (no working-register error 115).
void ReportKeepingTheTemporary(TASTExpIDSystem& node, TASTCode& code, int number, TPosition at,
                               std::string_view extra = {}) {
  OrdinalTemp(code, node.AddressWidth());
  ASTError().SemanticError(number, at, extra);
}

bool IsRootByReference(const TASTExp* e) {
  return e->RootSymbol != nullptr && e->RootSymbol->IsByReference();
}

}  // namespace

void GenerateAddressOf(TASTExpIDSystem& node, TASTCode& code) {
  TASTExp* a = node.Argument(0);
  if (a == nullptr) return;
  if (node.LabelAddress) {
    if (a->Symbol == nullptr)
      if (auto* id = dynamic_cast<TASTExpID*>(a)) {
        id->BindSymbol(false);
        // A label lives in the scope of the statements around it, which the argument (a child
        // of the procedure) does not pass through: look it up from this node's own statement.
        if (id->Symbol == nullptr)
          if (TSym* label = node.FindSymbol(id->Name); label != nullptr && label->Holds(kind::kLabel))
            id->Symbol = label;
      }
    TSym* s = a->Symbol;
    if (s == nullptr || s->Holds(kind::kUntyped)) {
      ReportKeepingTheTemporary(node, code, kErrUndeclared, a->position, a->Name);
      return;
    }
    if (!s->Holds(kind::kLabel)) {
      ReportKeepingTheTemporary(node, code, kErrNotByReference, a->position);
      return;
    }
    s->addressTaken = 1;
    if (s->codeName.find_first_not_of(' ') == std::string::npos)
      s->codeName = ASTUnique().UniqueName(s->name + "_");
    LabelAddressInto(node, code, code.NewLabel(s->codeName, false));
    return;
  }
  TSym* s = a->Symbol;
  if (s != nullptr &&
      (s->Holds(kind::kSub) || s->Holds(kind::kFunction) || s->Holds(kind::kEventReference))) {
    TASTPlace* label = code.NewLabel("PROC_" + s->codeName, false);
    TASTPlace* target = node.TargetPlace;
    // The preparation reserved a temporary for the address, so a wide target is also reached
    // through it: a direct store would leave the reserved mark above the generated one.
    TASTPlace* t = OrdinalTemp(code, node.AddressWidth());
    code.AddStatement(opAddressOfLabel, t, label);
    node.ResultPlace = t;
    if (IsIndirectTarget(target) || IsWideOperand(target)) {
      code.AddStatement(opAssign, target, t);
      node.ResultPlace = target;
    }
    return;
  }
  const uint8_t context = code.AccessContext;
  code.AccessContext = 1;
  node.Arguments.Generate(code);
  code.AccessContext = context;
  TASTPlace* place = a->ResultPlace;
  if (place == nullptr) return;
  if (AsStringConstant(a) != nullptr) {
    auto* literal = PlaceCast<TASTPlaceLiteralString>(place);
    if (literal == nullptr) {
      ReportKeepingTheTemporary(node, code, kErrNotByReference, a->position);
      return;
    }
    literal->AddressTaken = 1;
    TASTPlace* t = OrdinalTemp(code, node.AddressWidth());
    code.AddStatement(opAssign, t, literal);
    node.ResultPlace = t;
    return;
  }
  auto* o = PlaceCast<TASTPlaceOperandAddress>(place);
  if (o == nullptr) {
    ReportKeepingTheTemporary(node, code, kErrNotByReference, a->position);
    return;
  }
  o->BitPlace = nullptr;
  // A reference parameter holds the address already: its pointer value is the result.
  if (AddressOfGivesTheReference(a)) {
    o->AccessMode = kAccessByReference;
    node.ResultPlace = o;
    return;
  }
  o->AccessMode = kAccessAddressOf;
  TASTPlaceTMPData* t = OrdinalTemp(code, node.AddressWidth());
  code.AddStatement(opAssign, t, o);
  if (IsIndirectTarget(node.TargetPlace)) {
    code.AddStatement(opAssign, node.TargetPlace, code.CopyTempPlace(t));
    node.ResultPlace = node.TargetPlace;
    return;
  }
  node.ResultPlace = t;
}

void GenerateBitOf(TASTExpIDSystem& node, TASTCode& code) {
  TASTExp* a = node.Argument(0);
  if (a == nullptr) return;
  node.Arguments.Generate(code);
  TASTPlaceTMPData* t = OrdinalTemp(code, CoreDataWidth());
  const auto* o = PlaceCast<const TASTPlaceOperandAddress>(a->ResultPlace);
  TASTPlace* bit = o != nullptr ? o->BitPlace : nullptr;
  if (bit == nullptr) {
    ASTError().SemanticError(kErrBitVariable, a->position);
    return;
  }
  const auto* second = AsOrdinalConstant(node.Argument(1));
  const bool mask = second == nullptr || second->Value > 0;
  if (const auto* literal = PlaceCast<const TASTPlaceLiteralOrdinal>(bit)) {
    node.ResultPlace = Literal(code, mask ? (int64_t{1} << (literal->Value & 63)) : literal->Value);
    return;
  }
  // A variable bit number: a reference parameter's bit place is computed by the last statement,
  // which the shift below replaces.
  if (a->RootSymbol == a->Symbol && IsRootByReference(a)) code.DeleteLastStatement();
  if (mask) {
    code.AddStatement(opShiftLeft, t, Literal(code, 1), bit);
    node.ResultPlace = t;
  } else {
    node.ResultPlace = bit;
  }
}

void GenerateUBound(TASTExpIDSystem& node, TASTCode& code) {
  TASTExp* a = node.Argument(0);
  if (a == nullptr) return;
  // A string: the index of its terminator when it is full; a string reference without a size
  // can be as long as any string.
  if (a->TypeSet.Has(kind::kString) && !a->TypeSet.Has(kind::kStringArray)) {
    const TSym* s = a->Symbol;
    const auto* text = AsStringConstant(a);
    const int64_t length = text != nullptr ? static_cast<int64_t>(text->Text.size())
                           : s != nullptr  ? s->length
                                           : 0;
    node.ResultPlace = Literal(code, length > 0 ? length : kLongestStringIndex);
    return;
  }
  const uint8_t mode = a->AccessMode;
  a->SetAccessMode(5);
  a->Generate(code);
  a->SetAccessMode(mode);
  node.ResultPlace = a->UpperIndexPlace;
}

// ---- the procedure's return, and the code list's entries
// ----------------------------------------------------------

namespace {

TASTDecProc* EnclosingProcedure(const TASTNode& node) {
  return node.FindParentOfClass<TASTDecProc>();
}

void WriteReturn(TASTExpIDSystem& node, TASTCode& code) {
  TASTDecProc* proc = EnclosingProcedure(node);
  if (proc == nullptr || proc->symbol == nullptr) return;
  if (proc->IsInline()) {
    if (proc->EndLabel() != nullptr) code.AddStatement(opGoto, proc->EndLabel());
    return;
  }
  if (!code.EndsWithProcReturn()) {
    code.AddStatement(opReturn, nullptr);
    return;
  }
  // The code already leaves here: the line marker just written has nothing to mark.
  if (code.LastStatement != nullptr &&
      PlaceCast<TASTPlaceLabelComment>(code.LastStatement->firstPlace) != nullptr)
    code.DeleteLastStatement();
}

}  // namespace

void TASTCode::GenerateReturn(TASTExpIDSystem& command) {
  WriteReturn(command, *this);
}

bool TASTCode::GenerateSystemCommand(TASTExpIDSystem& node) {
  TASTCode& code = *this;
  switch (node.Kind) {
    case syskind::kHigh:
    case syskind::kLow:
    case syskind::kToggle:
    case syskind::kInput:
    case syskind::kOutput:
      GeneratePin(node, code);
      return true;
    case syskind::kAddressOf:
      GenerateAddressOf(node, code);
      return true;
    case syskind::kBitOf:
      GenerateBitOf(node, code);
      return true;
    case syskind::kUBound:
      GenerateUBound(node, code);
      return true;
    default:
      break;
  }
  if (node.Kind == syskind::kErase) {
    // A counted array is reached in address context: its access writes no count of its own.
    const uint8_t context = code.AccessContext;
    if (EraseCountsBound(node.Argument(0))) code.AccessContext = 1;
    node.Arguments.Generate(code);
    code.AccessContext = context;
    GenerateErase(node, code);
    return true;
  }
  if ((node.Kind == syskind::kDelayMs || node.Kind == syskind::kDelayUs) && GetDodevurerKind() == dkGCC &&
      GetDodevurerCore() != 0) {
    GenerateDelay32(node, code);
    return true;
  }
  return false;
}

}  // namespace cv
