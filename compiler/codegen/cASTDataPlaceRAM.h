#pragma once
// TASTDataPlaceRAM: the store of the generated program's RAM items and their layout. Every
// operand place with storage hands its item here while its statement is rendered (through
// TASTDataPlace, which routes it to one of five lists: absolute items and the four memory
// classes); the layout, done when the data sections are written, places the classes one after
// another above the device's user-RAM start and gives the RAM use that the compile sequence
// checks against the device and reports.
//
// Design choice: an item key is registered once per compilation; a second item with the same
// key (the same variable seen through several statements) is dropped, so the lists hold each
// storage once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compiler/driver/cSymTable.h"
#include "platform/Object.h"

namespace cv {

class TSym;

// One RAM item: the place's data key, its address in bytes within its class and its size.
class TASTRamItem : public plat::TObject {
 public:
  // IsReal is also set when the key names a real (it ends with "_F32", or with "_F64" when it
  // holds no "_F32") and holds none of the integer and address markers.
  TASTRamItem(TSym* symbol, bool real, int32_t sizeBits, int32_t address, std::string key);

  TSym* Symbol = nullptr;  // may be none
  std::string Key;
  int32_t Address = 0;
  int32_t SizeBits = 0;
  bool IsReal = false;

  void SetReal(bool flag) { IsReal = flag; }
  // Sets the declared flag of the item's symbol, when it has one.
  void MarkDeclared();
  // A module item whose symbol has no final address yet: the symbol's address becomes the base
  // plus its own address, and it is marked as final.
  void FixSymbolAddress(int32_t classBase);
};

using TRamItems = std::vector<std::unique_ptr<TASTRamItem>>;

class TASTDataPlaceRAM : public plat::TObject {
 public:
  // Zeroes the class sizes and the RAM use, frees every item, empties the key table and sets its
  // letter-case rule (case-sensitive for toolsuite kind 6).
  void Reset();

  // Each answers nothing when the key is registered already; AddAbsoluteItem answers the item.
  TASTRamItem* AddAbsoluteItem(TSym* symbol, const std::string& key, bool real, int32_t sizeBits,
                               int32_t address);
  void AddFrameItem(TSym* symbol, const std::string& key, bool real, int32_t sizeBits, int32_t address);
  void AddAccessFrameItem(TSym* symbol, const std::string& key, bool real, int32_t sizeBits, int32_t address);
  void AddModuleItem(TSym* symbol, const std::string& key, bool real, int32_t sizeBits, int32_t address);
  void AddWorkingItem(TSym* symbol, const std::string& key, bool real, int32_t sizeBits, int32_t address);

  const TRamItems& AbsoluteItems() const { return absoluteItems_; }
  const TRamItems& FrameItems() const { return frameItems_; }
  const TRamItems& AccessFrameItems() const { return accessFrameItems_; }
  const TRamItems& ModuleItems() const { return moduleItems_; }
  const TRamItems& WorkingItems() const { return workingItems_; }

  // Copies of the class sizes in bytes, set when the data is written.
  int32_t ClassSizeM = 0;
  int32_t ClassSizeW = 0;
  int32_t ClassSizeF = 0;
  int32_t ClassSizeFAccess = 0;
  // End of the last class after the layout, in bytes.
  int32_t RAMUsedBytes = 0;

  // The device's RAM and access-RAM sizes ("_maxram", "_maxaccess"), set by the preprocessor
  // store before the data is written.
  void SetRamMax(int32_t bytes) { ramMax_ = bytes; }
  void SetAccessMax(int32_t bytes) { accessMax_ = bytes; }
  int32_t RamMax() const { return ramMax_; }
  int32_t AccessMax() const { return accessMax_; }

  // First user-RAM byte: core 1 "_xramstart" (2048 without it), core 2 "_ramstart" (0), core 0 35
  // for PICBasic PRO and 25 for the other kinds.
  int32_t RAMStart() const;
  // 20 for kind 6 on cores 1 and 2, else 0.
  int32_t RAMExtra() const;
  // RAM used in bytes: kind 6 on cores 1 and 2 RAMExtra + RAMUsedBytes; core 1 RAMUsedBytes;
  // otherwise RAMStart + RAMUsedBytes.
  int32_t RAMUsed() const;
  int32_t AccessRAMUsed() const { return RAMStart() + ClassSizeFAccess; }
  // Any of the four class lists holds an item (absolute items do not count).
  bool HasItems() const;

 private:
  bool Register(const std::string& key);
  std::unique_ptr<TASTRamItem> NewItem(TSym* symbol, const std::string& key, bool real, int32_t sizeBits,
                                       int32_t address);

  TSymTable keys_{TSymTable::kLarge};
  TRamItems absoluteItems_;
  TRamItems frameItems_;
  TRamItems accessFrameItems_;
  TRamItems moduleItems_;
  TRamItems workingItems_;
  int32_t ramMax_ = 0;
  int32_t accessMax_ = 0;
};

// The process-wide RAM placement.
TASTDataPlaceRAM& DataPlaceRAM();

}  // namespace cv
