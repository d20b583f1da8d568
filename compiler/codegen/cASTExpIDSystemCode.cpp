// The built-in commands whose code needs the places of code generation.
//
// ERASE: a scalar is assigned 0, anything wider than 32 bits (and whole strings and arrays) is
// cleared by the back end's clear routine with a byte count, and a 24-bit item is cleared byte by
// byte.
//
// Design choice: the 24-bit item is written as three 8-bit stores at byte offsets 0, 1 and 2 on
// every core. Widening it to the core's data width would store past its third byte into the
// neighbouring variable on the 16- and 32-bit cores, and a 16-bit store at an odd address traps
// on PIC24.
//
// The delays of the C back end: a constant on the 16-bit core becomes a cycle count (a repeat
// loop when it fits 14 bits, else the 32-bit count in w0:w1 for "__Delay32"), a variable is
// multiplied by the cycles per unit at run time; the 32-bit core hands "__Delay32" the count in
// reg0.
#include "compiler/codegen/cASTExpIDSystemCode.h"

#include <cmath>
#include <cstdio>

#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTOpcodes.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTPlace.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cProject.h"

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

void ClearThreeBytes(TASTCode& code, TASTPlace* place) {
  if (dynamic_cast<TASTPlaceOperandAddress*>(place) == nullptr) {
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

}  // namespace

void GenerateErase(TASTExpIDSystem& node, TASTCode& code) {
  TASTExp* a = node.Argument(0);
  if (a == nullptr) return;
  TASTPlace* place = a->ResultPlace;
  if (place == nullptr) return;
  const int32_t size = a->GetBitSize();
  if (IsReferenceArgument(a)) {
    auto* o = dynamic_cast<TASTPlaceOperandAddress*>(place);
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

void InstallSystemCodeServices() {
  ExpSystemCodeServices().generate = [](TASTExpIDSystem& node, TASTCode& code) {
    if (node.Kind == syskind::kErase) {
      node.Arguments.Generate(code);
      GenerateErase(node, code);
      return true;
    }
    if ((node.Kind == syskind::kDelayMs || node.Kind == syskind::kDelayUs) && GetDodevurerKind() == 6 &&
        GetDodevurerCore() != 0) {
      GenerateDelay32(node, code);
      return true;
    }
    return false;
  };
}

}  // namespace cv
