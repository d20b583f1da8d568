// The RAM item store: items, their five lists, the registered keys and the RAM-use figures.
#include "compiler/codegen/cASTDataPlaceRAM.h"

#include "compiler/ast/cSymbol.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "compiler/frontend/cPreControl.h"

namespace cv {

namespace {

constexpr int kErrVariablesExceedRam = 143;  // "Program variable allocation exceeds device maximum"
constexpr int kErrNoStackRam = 144;          // "No more RAM available (64 bytes ... stack)"
constexpr int kErrAccessRamExceeded = 146;   // "Program access RAM allocation exceeds device maximum"
constexpr int32_t kStackReserve = 64;

}  // namespace

TASTDataPlaceRAM& DataPlaceRAM() {
  // Created once; the preprocessor store then hands the device's RAM sizes ("_maxram",
  // "_maxaccess") here whenever its RAM limits are applied.
  static TASTDataPlaceRAM& placement = []() -> TASTDataPlaceRAM& {
    static TASTDataPlaceRAM instance;
    PreControl().onSetRamSize = [](uint32_t bytes) { instance.SetRamMax(static_cast<int32_t>(bytes)); };
    PreControl().onSetAccessRamSize = [](uint32_t bytes) {
      instance.SetAccessMax(static_cast<int32_t>(bytes));
    };
    return instance;
  }();
  return placement;
}

void TASTDataPlaceRAM::Reset() {
  ClassSizeM = ClassSizeW = ClassSizeF = ClassSizeFAccess = 0;
  RAMUsedBytes = 0;
  keys_.Clear();
  absoluteItems_.clear();
  frameItems_.clear();
  accessFrameItems_.clear();
  moduleItems_.clear();
  workingItems_.clear();
  keys_.caseSensitive = GetDodevurerKind() == dkGCC;
}

TASTRamItem* TASTDataPlaceRAM::Register(TRamItems& list, TSym* symbol, const std::string& key, bool real,
                                        int32_t sizeBits, int32_t address) {
  if (keys_.Find(key) != nullptr) return nullptr;
  list.push_back(std::make_unique<TASTRamItem>(symbol, real, sizeBits, address, key));
  // The entry only points at the item: the lists own it.
  keys_.Add(key)->reference = list.back().get();
  return list.back().get();
}

TASTRamItem* TASTDataPlaceRAM::FindItem(const std::string& key) const {
  const TSymData* entry = keys_.Find(key);
  return entry ? static_cast<TASTRamItem*>(entry->reference) : nullptr;
}

TASTRamItem* TASTDataPlaceRAM::AddAbsoluteItem(TSym* symbol, const std::string& key, bool real,
                                               int32_t sizeBits, int32_t address) {
  return Register(absoluteItems_, symbol, key, real, sizeBits, address);
}

void TASTDataPlaceRAM::AddFrameItem(TSym* symbol, const std::string& key, bool real, int32_t sizeBits,
                                    int32_t address) {
  Register(frameItems_, symbol, key, real, sizeBits, address);
}

void TASTDataPlaceRAM::AddAccessFrameItem(TSym* symbol, const std::string& key, bool real, int32_t sizeBits,
                                          int32_t address) {
  Register(accessFrameItems_, symbol, key, real, sizeBits, address);
}

void TASTDataPlaceRAM::AddModuleItem(TSym* symbol, const std::string& key, bool real, int32_t sizeBits,
                                     int32_t address) {
  Register(moduleItems_, symbol, key, real, sizeBits, address);
}

void TASTDataPlaceRAM::AddWorkingItem(TSym* symbol, const std::string& key, bool real, int32_t sizeBits,
                                      int32_t address) {
  Register(workingItems_, symbol, key, real, sizeBits, address);
}

int32_t TASTDataPlaceRAM::RAMStart() const {
  // Cores 1 and 2 take the option ("_xramstart" or "_ramstart"); the 8-bit core has a fixed start.
  if (GetDodevurerCore() == 1 || GetDodevurerCore() == 2) return Options().RamStart();
  return KindRules(GetDodevurerKind()).ramStart8;
}

int32_t TASTDataPlaceRAM::RAMExtra() const {
  return GetDodevurerKind() == dkGCC && GetDodevurerCore() >= 1 ? 20 : 0;
}

int32_t TASTDataPlaceRAM::RAMUsed() const {
  if (GetDodevurerKind() == dkGCC && (GetDodevurerCore() == 1 || GetDodevurerCore() == 2))
    return RAMExtra() + RAMUsedBytes;
  if (GetDodevurerCore() == 1) return RAMUsedBytes;
  return RAMStart() + RAMUsedBytes;
}

bool TASTDataPlaceRAM::HasItems() const {
  return !frameItems_.empty() || !accessFrameItems_.empty() || !moduleItems_.empty() ||
         !workingItems_.empty();
}

bool TASTDataPlaceRAM::CheckRamLimits() const {
  bool reported = false;
  if (GetDodevurerCore() == 0 && AccessRAMUsed() > AccessMax()) {
    ASTError().SystemError(kErrAccessRamExceeded, "");
    reported = true;
  }
  if (GetDodevurerKind() == dkGCC) {
    if (RAMUsed() > RamMax() - kStackReserve) {
      ASTError().SystemError(kErrNoStackRam, "");
      reported = true;
    }
  } else if (RAMUsed() > RamMax()) {
    ASTError().SystemError(kErrVariablesExceedRam, "");
    reported = true;
  }
  return reported;
}

}  // namespace cv
