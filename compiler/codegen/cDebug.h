#pragma once
// TDebug: the builder of the debug information file <source>.idf. After a toolsuite has produced
// the listing, the HEX image and (16-bit core) the linker map, the compile sequence's debug step
// resets the builder, hands it the module files, the source path, the device data and the
// options, and calls Generate with the tree root: the builder reads the toolsuite's files back,
// walks the tree (whose nodes call AddModule, AddSymbol, BeginScope and EndScope) and writes the
// file. The COFF writers then convert it.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/ast/cAST.h"
#include "compiler/ast/cDebugInfo.h"
#include "compiler/codegen/cDebugError.h"
#include "compiler/codegen/cDebugItem.h"
#include "compiler/driver/cDebugMap.h"
#include "compiler/driver/cDodevurerKind.h"
#include "platform/Object.h"

namespace cv {

class TSym;

class TDebug : public plat::TObject, public TDebugInfo {
 public:
  // ---- inputs set before Generate ----
  std::vector<TModuleFile> moduleFiles;  // the compilation's module files, in index order
  int32_t accessStart = 0;               // "_accessstart", else "_estimated_access_start$"
  int32_t accessSize = 0;                // "_maxaccess"
  bool targetIsis = false;               // "_debug_isis": target flag 1
  bool systemModule = true;              // "_debug_system": system code in a pseudo module
  int32_t deviceId = 0;                  // "_device_id"
  std::string deviceName;
  int64_t clockHz = 0;
  int32_t programMemorySize = 0;  // "_maxrom"
  int32_t ramSize = 0;            // "_maxram"
  int32_t ramStart = 0;           // the first user RAM byte
  // The selected toolsuite: its kind (listing layout), core (word width, readers) and display
  // name in lower case with blanks kept (".dodevurer" line).
  TDodevurerKind dodevurerKind = dkNative;
  uint8_t core = 0;
  std::string dodevurerName;
  // 16-bit core: X and Y data RAM ("_xramstart", "_xram", "_yramstart", "_yram").
  int32_t xramStart = 2048;
  int32_t xramSize = 0;
  int32_t yramStart = 0;
  int32_t yramSize = 0;
  // Set by the RAM layout when the data sections are written.
  int32_t ramEnd = 0;
  int32_t accessFrameBase = 0;
  int32_t frameBase = 0;
  int32_t workingBase = 0;
  int32_t moduleBase = 0;

  // ---- state of the tree walk ----
  bool interruptContext = false;
  TSym* deviceModule = nullptr;

  // Optional notifications around the debug output; the console leaves both empty.
  std::function<void(TDebug&)> onStart;
  std::function<void(TDebug&)> onDone;

  void NotifyStart() {
    if (onStart) onStart(*this);
  }
  void NotifyDone() {
    if (onDone) onDone(*this);
  }

  // Clears the HEX image and every collected record, empties the module files; device id 0,
  // target flag 0, system flag 1.
  void Clear();
  // The source path and the listing path (the source without extension + ".lst").
  void SetFileName(const std::string& sourcePath);
  const std::string& SourcePath() const { return sourcePath_; }
  const std::string& ListingPath() const { return listingPath_; }

  // Reads the toolsuite's listing, map and HEX image, walks the tree and writes the source
  // without extension + ".idf"; clears the records afterwards. A file that cannot be written
  // raises EDebugFileError (the records are cleared all the same).
  void Generate(TAST& tree);

  // ---- reading the toolsuite's files back (cDebugListing.cpp) ----
  // Listing entries from the 8-bit listing (kinds 0, 1, 2, 4, 5) at ListingPath().
  void ReadListing();
  // Listing entries from the 16-bit listing, map and HEX image (kinds 3 and 6).
  void ReadListing16();
  // Configuration and EEPROM records of the HEX image (8-bit core).
  void ReadHexData();
  // Procedure ranges from the listing entries.
  void CollectProcRanges();

  // Line-level steps of the readers, by the selected kind and core.
  int32_t ListingAddress(std::string_view line) const;
  TMarker ParseMarker(std::string_view line) const;
  static bool ParseCodeLine(std::string_view line, TInstruction& group);
  static bool ParseCodeLine16(std::string_view line, TInstruction& group);
  static bool ParseConstLabel(std::string_view line, std::string& label);
  bool ParseGlobal(std::string_view line, int32_t& address) const;
  static bool IsContinuationLine(std::string_view line, std::string_view next);
  static std::string JoinContinuationLine(std::string_view line, std::string_view next, int32_t address);
  bool IsSymbolTableLine(std::string_view line) const;
  bool IsCodeAddress(int32_t address) const { return address >= 0 && address < programMemorySize; }
  void AddMarkerEntry(int32_t address, const TMarker& marker);
  void AddCodeEntries(int32_t address, const TInstruction& group);
  void AddHexRange(uint8_t section, int64_t from, bool onlyUsed, int64_t to);

  // ---- what the readers and the walk collected ----
  std::vector<TListItem> entries;
  std::map<std::string, TProcItem> procRanges;  // by the decimal procedure number ("-1": modules)
  std::vector<THexItem> configItems;
  std::vector<THexItem> eepromItems;
  TDebugMap map;
  // Module records in the order the walk added them; the main program's comes last.
  std::vector<TIdfModule> modules;
  // Program-memory addresses of the constant tables, recorded while the ".rom.con" blocks are
  // written (first address of a label kept).
  std::map<std::string, int32_t> constAddresses;

  // ---- writing the file (cDebugFile.cpp) ----
  // The lines of the ".idf" file from what was collected.
  std::vector<std::string> IdfLines();
  // Writes them as the source path without extension + ".idf" (CR LF after every line), replacing
  // the file in one step; false when the file cannot be written (no half-written file stays).
  bool WriteIDF();
  // The lines the last WriteIDF wrote, as a reading of the file would split them, handed over
  // once (the COFF writer reads them instead of the file); false when there are none to hand.
  bool TakeWrittenIdf(std::vector<std::string>& lines);

  // ---- called by the tree walk (TDebugInfo) ----
  // A new module record (none for a nil symbol); it becomes the current one.
  void AddModule(TSym* module, const std::string& sourcePath) override;
  // A record for an import, structure member, used constant or used variable of the current
  // module; a used variable's address becomes absolute here (its area base added, once).
  void AddSymbol(TSym* symbol) override;
  // Opens a procedure (sub, function, event, interrupt) or structure record among the current
  // module's own records; the records added until EndScope go inside it.
  void BeginScope(TSym* symbol) override;
  void EndScope() override;
  bool InInterruptContext() const override { return interruptContext; }
  void SetInInterruptContext(bool flag) override { interruptContext = flag; }
  TSym* DeviceModule() const override { return deviceModule; }
  void SetDeviceModule(TSym* module) override { deviceModule = module; }
  // The base of the variable addresses written: the RAM start, plus the 20 bytes the C back end
  // reserves for toolsuite kind 6.
  int32_t RamBase() const { return ramStart + (dodevurerKind == dkGCC ? 20 : 0); }

 private:
  std::vector<std::string> writtenIdf_;
  bool writtenIdfReady_ = false;
  std::string sourcePath_;
  std::string listingPath_;
};

// The process-wide builder.
TDebug& Debug();

}  // namespace cv
