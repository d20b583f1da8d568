// The debug builder's state: its reset and file names. The readers of the toolsuite's files are
// in cDebugListing.cpp, the writer of the ".idf" file in cDebugFile.cpp; the tree walk is not
// part of this build yet (cCodegenPending.cpp).
#include "compiler/codegen/cDebug.h"

#include "compiler/driver/cFileTypes.h"
#include "compiler/driver/cHexFile.h"

namespace cv {

TDebug& Debug() {
  static TDebug debug;
  return debug;
}

void TDebug::Clear() {
  HexFile().Clear();
  moduleFiles.clear();
  entries.clear();
  procRanges.clear();
  configItems.clear();
  eepromItems.clear();
  modules.clear();
  constAddresses.clear();
  deviceId = 0;
  targetIsis = false;
  systemModule = true;
  interruptContext = false;
  deviceModule = nullptr;
}

void TDebug::SetFileName(const std::string& sourcePath) {
  sourcePath_ = sourcePath;
  listingPath_ = SourceWithoutExtension(sourcePath) + ".lst";
}

}  // namespace cv
