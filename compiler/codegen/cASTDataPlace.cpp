// The front of RAM placement: class sizes, item routing, the register names of the 8-bit core and
// the hand-over of the sizes to the writer of the data declarations.
#include "compiler/codegen/cASTDataPlace.h"

#include <algorithm>

#include "compiler/ast/cAST.h"
#include "compiler/ast/cSymbol.h"
#include "compiler/codegen/cASTDataPlaceRAM.h"
#include "compiler/driver/cDodevurer.h"

namespace cv {

namespace {

constexpr uint8_t kStorageWorking = 3;  // working temporaries (places only)

}  // namespace

TASTDataPlace& DataPlace() {
  static TASTDataPlace& placement = []() -> TASTDataPlace& {
    static TASTDataPlace instance;
    SetPlaceStorageReceiver(&instance);
    return instance;
  }();
  return placement;
}

void TASTDataPlace::Reset() {
  // Taken again at every compilation, so a receiver installed in between does not stay.
  SetPlaceStorageReceiver(this);
  DataPlaceRAM().Reset();
  SizeM = SizeW = SizeF = SizeFAccess = 0;
  writeDataFlag_ = false;
}

void TASTDataPlace::SetupRegisterNames(TAST& tree) {
  if (GetDodevurerCore() == 0) {
    // The device module's registers, found from the main unit (which sees its imports).
    TASTNode* from = tree.MainUnit() ? tree.MainUnit() : &tree;
    const char* const names[3][3] = {
        {"a0", "addr0", "FSR0L"}, {"a1", "addr1", "FSR1L"}, {"a2", "addr2", "FSR2L"}};
    for (const auto& n : names) {
      TSym* sym = from->FindSymbol(n[1]);
      if (!sym) sym = from->FindSymbol(n[2]);
      if (sym) AddAlias(nullptr, n[0], false, 16, sym->address);
    }
  }
  const uint8_t fp = GetDodevurerFPMode();
  if (fp == 1 || fp == 3) {
    AddAlias(nullptr, "FP_REGA", true, 32, 16);
    AddAlias(nullptr, "FP_REGB", true, 32, 20);
  }
}

TASTDataPlace::TRamClass TASTDataPlace::ClassOf(uint8_t storageClass, bool interruptContext) {
  if (storageClass == kStorageWorking) return TRamClass::Working;
  if (storageClass == storage::kModule) return TRamClass::Module;
  return interruptContext ? TRamClass::FrameAccess : TRamClass::Frame;
}

int32_t& TASTDataPlace::ClassSize(TRamClass ramClass) {
  switch (ramClass) {
    case TRamClass::FrameAccess:
      return SizeFAccess;
    case TRamClass::Frame:
      return SizeF;
    case TRamClass::Working:
      return SizeW;
    case TRamClass::Module:
      break;
  }
  return SizeM;
}

void TASTDataPlace::TrackClassSize(TRamClass ramClass, int32_t sizeBits, int32_t address) {
  const int32_t bits = sizeBits == 1 ? 8 : sizeBits;
  const int32_t end = address + bits / 8;
  int32_t& size = ClassSize(ramClass);
  size = std::max(size, end);
}

void TASTDataPlace::AddItem(TSym* symbol, const std::string& key, bool real, int32_t sizeBits,
                            int32_t address, uint8_t storageClass, bool interruptContext) {
  const TRamClass ramClass = ClassOf(storageClass, interruptContext);
  int32_t trackedBits = sizeBits;
  int32_t trackedAddress = address;
  if (symbol && sizeBits < symbol->SizeInBits() && !symbol->IsByReference() && symbol->address >= 0 &&
      symbol->address != address &&
      (symbol->Holds(kind::kArray) || symbol->Holds(kind::kString) ||
       symbol->baseType == basetype::kStructure)) {
    trackedBits = symbol->SizeInBits();
    trackedAddress = symbol->address;
  }
  TrackClassSize(ramClass, trackedBits, trackedAddress);

  TASTDataPlaceRAM& ram = DataPlaceRAM();
  switch (ramClass) {
    case TRamClass::Working:
      ram.AddWorkingItem(symbol, key, real, sizeBits, address);
      return;
    case TRamClass::Module:
      ram.AddModuleItem(symbol, key, real, sizeBits, address);
      return;
    case TRamClass::FrameAccess:
      ram.AddAccessFrameItem(symbol, key, real, sizeBits, address);
      return;
    case TRamClass::Frame:
      ram.AddFrameItem(symbol, key, real, sizeBits, address);
      return;
  }
}

void TASTDataPlace::AddAlias(TSym* symbol, const std::string& key, bool real, int32_t sizeBits,
                             int32_t address) {
  DataPlaceRAM().AddAbsoluteItem(symbol, key, real, sizeBits, address);
}

void TASTDataPlace::TrackModuleSize(int32_t bytes) {
  SizeM = std::max(SizeM, bytes);
}

void TASTDataPlace::TrackFrameSizes(int32_t frameBytes, int32_t accessFrameBytes) {
  SizeF = std::max(SizeF, frameBytes);
  SizeFAccess = std::max(SizeFAccess, accessFrameBytes);
}

bool TASTDataPlace::WriteData(TASTBank* bank, std::vector<std::string>& lines) {
  TASTDataPlaceRAM& ram = DataPlaceRAM();
  ram.ClassSizeM = SizeM;
  ram.ClassSizeW = SizeW;
  ram.ClassSizeF = SizeF;
  ram.ClassSizeFAccess = SizeFAccess;
  ram.WritePreamble(lines);
  ram.WriteSections(bank, lines);
  return writeDataFlag_;
}

}  // namespace cv
