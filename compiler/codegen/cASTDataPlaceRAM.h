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

#include "compiler/codegen/cASTRAMItem.h"
#include "compiler/driver/cSymTable.h"
#include "platform/Object.h"

namespace cv {

class TASTBank;
class TSym;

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

  // The item registered under the key, none when none.
  TASTRamItem* FindItem(const std::string& key) const;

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

  // First user-RAM byte: core 1 "_xramstart" (2048 without it), core 2 "_ramstart" (0), core 0
  // the kind's 8-bit RAM start (kNativeRamStart, 25, above the system variables; PICBasic PRO 35).
  int32_t RAMStart() const;
  // 20 for kind 6 on cores 1 and 2, else 0.
  int32_t RAMExtra() const;
  // RAM used in bytes: kind 6 on cores 1 and 2 RAMExtra + RAMUsedBytes; core 1 RAMUsedBytes;
  // otherwise RAMStart + RAMUsedBytes.
  int32_t RAMUsed() const;
  int32_t AccessRAMUsed() const { return RAMStart() + ClassSizeFAccess; }
  // Any of the four class lists holds an item (absolute items do not count).
  bool HasItems() const;
  // The device checks of the RAM use, after the data is written: core 0 error 146 when
  // AccessRAMUsed is above AccessMax; kind 6 error 144 when RAMUsed is above RamMax - 64 (the
  // stack's minimum), the other kinds error 143 when it is above RamMax. True when one was reported.
  bool CheckRamLimits() const;

  // ---- the data declarations (cASTDataPlaceRAMWrite.cpp) ----
  // The type name of an item in the selected back end ("Byte", "Word", "DWord", "Long", "Float",
  // "DFloat"; upper case for kind 6, "Double" for "DFloat" on kind 3).
  std::string ItemTypeName(const TASTRamItem& item) const;
  // The declaration line of a class item whose class starts at the base (bytes above RAMStart).
  std::string DeclarationLine(const TASTRamItem& item, int32_t base) const;
  // " __attribute__((far))" on core 1 when the offset + RAMStart is 6144 or more, else empty.
  std::string FarAttribute(int32_t offset) const;
  // Type definitions, system registers and variables, and the items at absolute addresses.
  void WritePreamble(std::vector<std::string>& lines);
  // The relocatable sections: header, the class items in layout order, trailer. Lays the classes
  // out (stepping over the bank's protected ranges, when a bank is given), fixes the module
  // variables' addresses, checks alignment and sets RAMUsedBytes and the debug builder's bases.
  void WriteSections(const TASTBank* bank, std::vector<std::string>& lines);

 private:
  TASTRamItem* Register(TRamItems& list, TSym* symbol, const std::string& key, bool real, int32_t sizeBits,
                        int32_t address);
  // The type name before the back end's spelling (the alignment check reads it).
  std::string BaseTypeName(const TASTRamItem& item) const;
  // Writes one class: its items sorted by address, each at base + address. With a bank, an item
  // that falls in a protected range moves the whole class (the base) past it; useSymbolSize takes
  // each item's extent from its symbol. Answers the base after the moves.
  int32_t WriteClass(TRamItems& items, int32_t base, const TASTBank* bank, bool useSymbolSize,
                     bool fixAddresses, std::vector<std::string>& lines);
  // Errors 188 and 189 for a word-sized item at a misaligned final address.
  void CheckAlignment(const TASTRamItem& item, int32_t finalAddress) const;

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
