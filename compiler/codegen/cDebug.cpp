// The debug builder's state: its reset and file names. Reading the toolsuite's files, the tree
// walk and the writing of the ".idf" file are not part of this build yet (cCodegenPending.cpp).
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
