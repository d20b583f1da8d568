// Sizes, frame layout and use counting of the symbol record. The reference widths come from the
// selected toolsuite's core and "_maxrom" through the toolsuite table's width queries.
#include "compiler/ast/cSymbol.h"

#include "compiler/driver/cDodevurer.h"

namespace cv {

std::unique_ptr<TSym> TSym::CreateReference(TSym& source) {
  auto reference = std::make_unique<TSym>(source.name);
  reference->referencedSymbol = &source;
  return reference;
}

int32_t TSym::ReferenceWidth() const {
  return passingMode == kByRefConst ? RomPointerWidth() : RamPointerWidth();
}

int32_t TSym::SizeInBits() const {
  if (!IsByReference()) {
    if (Holds(kind::kArray)) return elementSize * elementCount;
    if (Holds(kind::kStringArray)) return elementSize * elementCount * length;
    if (!Holds(kind::kString) && !IsString()) return elementSize;
    return elementSize * length;
  }
  // A by-reference parameter: a string keeps its own size, everything else is a reference.
  if (Holds(kind::kString) || IsString()) return elementSize * length;
  if (Holds(kind::kVariable) && elementSize == 1) return ReferenceWidth() + 8;
  return ReferenceWidth();
}

int32_t TSym::FrameSlotSize() const {
  if (!IsByReference()) return SizeInBits();
  const int32_t width = ReferenceWidth();
  if (Holds(kind::kVariable) && elementSize == 1) return width + 8;
  if (Holds(kind::kArray) && elementCount == 0) return width + 16;
  if (Holds(kind::kStringArray) && elementCount == 0) return width + 24;
  return width;
}

int32_t TSym::ResultSize() const {
  if (!Holds(kind::kFunction)) return 0;
  const int32_t bits = SizeInBits();
  if (bits == 1) return 8;
  return static_cast<int32_t>(WidenBitsForCore(static_cast<uint32_t>(bits)));
}

int32_t TSym::FrameSize() const {
  const int32_t areas = parameterArea + localsArea + temporariesArea;
  if (Holds(kind::kFunction)) return ResultSize() + areas;
  if (SymKindIn(kinds, {kind::kSub, kind::kEventReference, kind::kInterrupt})) return areas;
  return 0;
}

void TSym::CountUse(bool increment) {
  // The chain base variable -> its base variable ... is followed iteratively; a chain that comes
  // back on itself (never built by a correct declaration, but possible after errors) ends after
  // a bounded number of steps instead of recursing without end.
  TSym* symbol = this;
  for (int step = 0; symbol != nullptr && step < 256; ++step) {
    if (increment) {
      ++symbol->useCount;
    } else if (symbol->useCount > 0) {
      --symbol->useCount;
    }
    if (symbol->baseVariable != nullptr && symbol->baseVariable != symbol) {
      symbol = symbol->baseVariable;
    } else if (symbol->aliasTarget != nullptr && symbol->aliasTarget != symbol) {
      symbol = symbol->aliasTarget;
    } else {
      symbol = nullptr;
    }
  }
}

void TSym::SetAliasBase(TSym* symbol) {
  baseVariable = symbol;
  if (symbol != nullptr && symbol != this) symbol->aliasedFlag = 1;
}

}  // namespace cv
