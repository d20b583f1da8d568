#pragma once
// TDebug: the builder of the debug information file <source>.idf. After a toolsuite has produced
// the listing, the HEX image and (16-bit core) the linker map, the compile sequence's debug step
// resets the builder, hands it the module files, the source path, the device data and the
// options, and calls Generate with the tree root: the builder reads the toolsuite's files back,
// walks the tree (whose nodes call AddModule, AddSymbol, BeginScope and EndScope) and writes the
// file. The COFF writers then convert it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "compiler/ast/cAST.h"
#include "platform/Object.h"

namespace cv {

class TSym;

class TDebug : public plat::TObject {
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
  // without extension + ".idf"; clears the records afterwards.
  void Generate(TAST& tree);

  // ---- called by the tree walk ----
  void AddModule(TSym* module, const std::string& sourcePath);
  void AddSymbol(TSym* symbol);
  void BeginScope(TSym* symbol);
  void EndScope();

 private:
  std::string sourcePath_;
  std::string listingPath_;
};

// The process-wide builder.
TDebug& Debug();

}  // namespace cv
