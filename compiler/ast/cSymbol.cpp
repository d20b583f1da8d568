// Sizes, frame layout and use counting of the symbol record. The reference widths come from the
// selected toolsuite's core and "_maxrom" through the toolsuite table's width queries.
#include "compiler/ast/cSymbol.h"

#include <algorithm>

#include "compiler/driver/cDodevurer.h"

namespace cv {

namespace {

int64_t HoldSize(int64_t value) {
  return std::clamp<int64_t>(value, -int64_t{kMaxSizeBits}, int64_t{kMaxSizeBits});
}

}  // namespace

std::optional<int32_t> SizeProduct(std::initializer_list<int64_t> factors) {
  int64_t product = 1;
  for (const int64_t factor : factors) {
    if (factor < 0 || factor > kMaxSizeBits) return std::nullopt;
    product *= factor;  // both at most 2^30: the product stays within 64 bits
    if (product > kMaxSizeBits) return std::nullopt;
  }
  return static_cast<int32_t>(product);
}

int32_t HeldSizeProduct(std::initializer_list<int64_t> factors) {
  int64_t product = 1;
  for (const int64_t factor : factors) product = HoldSize(product * HoldSize(factor));
  return static_cast<int32_t>(product);
}

int32_t SizeSum(int64_t a, int64_t b) {
  return static_cast<int32_t>(HoldSize(HoldSize(a) + HoldSize(b)));
}

std::optional<int32_t> DeclaredCount(int64_t value) {
  if (value > kMaxSizeBits) return std::nullopt;
  return static_cast<int32_t>(std::max<int64_t>(value, -1));
}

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
    if (Holds(kind::kArray)) return HeldSizeProduct({elementSize, elementCount});
    if (Holds(kind::kStringArray)) return HeldSizeProduct({elementSize, elementCount, length});
    if (!Holds(kind::kString) && !IsString()) return elementSize;
    return HeldSizeProduct({elementSize, length});
  }
  // A by-reference parameter: a string keeps its own size, everything else is a reference.
  if (Holds(kind::kString) || IsString()) return HeldSizeProduct({elementSize, length});
  if (Holds(kind::kVariable) && elementSize == 1) return ReferenceWidth() + 8;
  return ReferenceWidth();
}

bool TSym::SizeFits() const {
  const auto fits = [](std::initializer_list<int64_t> factors) {
    for (const int64_t factor : factors)
      if (factor < 0) return true;
    return SizeProduct(factors).has_value();
  };
  const bool string = Holds(kind::kString) || IsString();
  if (IsByReference()) return !string || fits({elementSize, length});
  if (Holds(kind::kArray)) return fits({elementSize, elementCount});
  if (Holds(kind::kStringArray)) return fits({elementSize, elementCount, length});
  if (!string) return fits({elementSize});
  return fits({elementSize, length});
}

int32_t TSym::FrameSlotSize() const {
  if (!IsByReference()) return SizeInBits();
  const int32_t width = ReferenceWidth();
  if (Holds(kind::kVariable) && elementSize == 1) return width + 8;
  if (Holds(kind::kArray) && elementCount == 0) return width + 16;
  if (Holds(kind::kStringArray) && elementCount == 0) return width + 24;
  if (PassesStringRoom()) return width + width;
  return width;
}

int32_t TSym::ResultSize() const {
  if (!Holds(kind::kFunction)) return 0;
  const int32_t bits = SizeInBits();
  if (bits == 1) return 8;
  return static_cast<int32_t>(WidenBitsForCore(static_cast<uint32_t>(bits)));
}

int32_t TSym::FrameSize() const {
  const int32_t areas = SizeSum(SizeSum(parameterArea, localsArea), temporariesArea);
  if (Holds(kind::kFunction)) return SizeSum(ResultSize(), areas);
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
