// ERASE: a scalar is assigned 0, anything wider than 32 bits (and whole strings and arrays) is
// cleared by the back end's clear routine with a byte count, and a 24-bit item is cleared byte by
// byte.
//
// Design choice: the 24-bit item is written as three 8-bit stores at byte offsets 0, 1 and 2 on
// every core. Widening it to the core's data width would store past its third byte into the
// neighbouring variable on the 16- and 32-bit cores, and a 16-bit store at an odd address traps
// on PIC24.
#include "compiler/codegen/cASTExpIDSystemCode.h"

#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTOpcodes.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTPlace.h"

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

void InstallSystemCodeServices() {
  ExpSystemCodeServices().generate = [](TASTExpIDSystem& node, TASTCode& code) {
    if (node.Kind != syskind::kErase) return false;
    node.Arguments.Generate(code);
    GenerateErase(node, code);
    return true;
  };
}

}  // namespace cv
