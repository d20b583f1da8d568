// The RAM item store: items, their five lists, the registered keys and the RAM-use figures.
#include "compiler/codegen/cASTDataPlaceRAM.h"

#include "compiler/ast/cSymbol.h"
#include "compiler/driver/cCompilerOptions.h"
#include "compiler/driver/cDodevurer.h"

namespace cv {

namespace {

bool EndsWith(const std::string& s, const char* suffix) {
  const std::string t(suffix);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// The key names a real: it holds none of the integer and address markers and ends with "_F32",
// or, holding no "_F32", with "_F64".
bool KeyNamesReal(const std::string& key) {
  for (const char* marker : {"_U08", "_S08", "_U16", "_S16", "_ADR", "_IADR", "_IADRB"})
    if (key.find(marker) != std::string::npos) return false;
  if (EndsWith(key, "_F32")) return true;
  return key.find("_F32") == std::string::npos && EndsWith(key, "_F64");
}

}  // namespace

TASTRamItem::TASTRamItem(TSym* symbol, bool real, int32_t sizeBits, int32_t address, std::string key)
    : Symbol(symbol), Key(std::move(key)), Address(address), SizeBits(sizeBits) {
  IsReal = real || KeyNamesReal(Key);
}

void TASTRamItem::MarkDeclared() {
  if (Symbol) Symbol->absoluteDebugAddress = 1;
}

void TASTRamItem::FixSymbolAddress(int32_t classBase) {
  if (!Symbol || Symbol->debugDone) return;
  Symbol->address = classBase + Symbol->address;
  Symbol->debugDone = 1;
}

TASTDataPlaceRAM& DataPlaceRAM() {
  static TASTDataPlaceRAM placement;
  return placement;
}

void TASTDataPlaceRAM::Reset() {
  ClassSizeM = ClassSizeW = ClassSizeF = ClassSizeFAccess = 0;
  RAMUsedBytes = 0;
  absoluteItems_.clear();
  frameItems_.clear();
  accessFrameItems_.clear();
  moduleItems_.clear();
  workingItems_.clear();
  keys_.Clear();
  keys_.caseSensitive = GetDodevurerKind() == 6;
}

bool TASTDataPlaceRAM::Register(const std::string& key) {
  if (keys_.Find(key) != nullptr) return false;
  keys_.Add(key);
  return true;
}

std::unique_ptr<TASTRamItem> TASTDataPlaceRAM::NewItem(TSym* symbol, const std::string& key, bool real,
                                                       int32_t sizeBits, int32_t address) {
  return std::make_unique<TASTRamItem>(symbol, real, sizeBits, address, key);
}

TASTRamItem* TASTDataPlaceRAM::AddAbsoluteItem(TSym* symbol, const std::string& key, bool real,
                                               int32_t sizeBits, int32_t address) {
  if (!Register(key)) return nullptr;
  absoluteItems_.push_back(NewItem(symbol, key, real, sizeBits, address));
  return absoluteItems_.back().get();
}

void TASTDataPlaceRAM::AddFrameItem(TSym* symbol, const std::string& key, bool real, int32_t sizeBits,
                                    int32_t address) {
  if (Register(key)) frameItems_.push_back(NewItem(symbol, key, real, sizeBits, address));
}

void TASTDataPlaceRAM::AddAccessFrameItem(TSym* symbol, const std::string& key, bool real, int32_t sizeBits,
                                          int32_t address) {
  if (Register(key)) accessFrameItems_.push_back(NewItem(symbol, key, real, sizeBits, address));
}

void TASTDataPlaceRAM::AddModuleItem(TSym* symbol, const std::string& key, bool real, int32_t sizeBits,
                                     int32_t address) {
  if (Register(key)) moduleItems_.push_back(NewItem(symbol, key, real, sizeBits, address));
}

void TASTDataPlaceRAM::AddWorkingItem(TSym* symbol, const std::string& key, bool real, int32_t sizeBits,
                                      int32_t address) {
  if (Register(key)) workingItems_.push_back(NewItem(symbol, key, real, sizeBits, address));
}

int32_t TASTDataPlaceRAM::RAMStart() const {
  // Cores 1 and 2 take the option ("_xramstart" or "_ramstart"); the 8-bit core has a fixed start.
  if (GetDodevurerCore() == 1 || GetDodevurerCore() == 2) return Options().RamStart();
  return GetDodevurerKind() == 1 ? 35 : 25;
}

int32_t TASTDataPlaceRAM::RAMExtra() const {
  return GetDodevurerKind() == 6 && GetDodevurerCore() >= 1 ? 20 : 0;
}

int32_t TASTDataPlaceRAM::RAMUsed() const {
  if (GetDodevurerKind() == 6 && (GetDodevurerCore() == 1 || GetDodevurerCore() == 2))
    return RAMExtra() + RAMUsedBytes;
  if (GetDodevurerCore() == 1) return RAMUsedBytes;
  return RAMStart() + RAMUsedBytes;
}

bool TASTDataPlaceRAM::HasItems() const {
  return !frameItems_.empty() || !accessFrameItems_.empty() || !moduleItems_.empty() ||
         !workingItems_.empty();
}

}  // namespace cv
