// The protected RAM ranges of a code list and the two tests that step items and frames over them.
#include "compiler/codegen/cASTBank.h"

#include <algorithm>
#include <string>

#include "compiler/ast/cSymbol.h"
#include "compiler/codegen/cASTDataPlaceRAM.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/frontend/cPreSymbol.h"

namespace cv {

namespace {

// The low 32 bits of an ordinal preprocessor symbol; false when it is missing or of another kind.
bool OrdinalSymbol(const std::string& name, int32_t& value) {
  const TPreSym* sym = PreControl().FindSymbol(name);
  if (!sym || !sym->IsOrdinal()) return false;
  value = static_cast<int32_t>(sym->ordinalValue);
  return true;
}

}  // namespace

void TASTBank::AddRange(int32_t startByte, int32_t lengthBytes) {
  items_.push_back({startByte * 8, (startByte + lengthBytes - 1) * 8});
  std::stable_sort(items_.begin(), items_.end(),
                   [](const TBankItem& a, const TBankItem& b) { return a.StartBit < b.StartBit; });
}

void TASTBank::Load() {
  items_.clear();
  int32_t start = 0;
  int32_t length = 0;
  if (PreControl().FindSymbol("_ram_protect")) {
    if (OrdinalSymbol("_ram_protect", start) && OrdinalSymbol("_ram_protect_length", length))
      AddRange(start, length);
    return;
  }
  for (char x = 'a'; x <= 'z'; ++x) {
    const std::string name = std::string("_ram_protect_") + x;
    if (!PreControl().FindSymbol(name)) continue;
    if (OrdinalSymbol(name, start) && OrdinalSymbol(name + "_length", length)) AddRange(start, length);
  }
}

bool TASTBank::SkipRange(int32_t& address, int32_t sizeBits) const {
  const int64_t r = int64_t{DataPlaceRAM().RAMStart()} * 8;
  const int32_t original = address;
  for (const TBankItem& range : items_) {
    const int64_t first = r + int64_t{address} * 8;
    const int64_t last = std::max(first, first + sizeBits - 8);
    // Also an item that begins before the range and ends after it.
    if (first <= range.EndBit && last >= range.StartBit)
      address = static_cast<int32_t>((range.EndBit + 8 - r) / 8);
  }
  return address != original;
}

bool TASTBank::SkipProtected(TSym& procedure) const {
  const int64_t r = int64_t{DataPlaceRAM().RAMStart()} * 8;
  const int32_t original = procedure.frameBase;
  const int64_t frame = procedure.FrameSize();
  for (const TBankItem& range : items_) {
    // Any byte of the frame in the range moves it, also a frame that begins before the range and
    // ends after it.
    const int64_t first = r + procedure.frameBase;
    const int64_t last = std::max(first, first + frame - 8);
    if (first <= range.EndBit && last >= range.StartBit)
      procedure.frameBase = static_cast<int32_t>(range.EndBit - r + 8);
  }
  return procedure.frameBase != original;
}

}  // namespace cv
