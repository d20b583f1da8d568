// The debug builder's state, its reset and file names, and Generate, which runs one pass: the
// readers of the toolsuite's files (cDebugListing.cpp), the tree walk (cDebugWalk.cpp) and the
// writer of the ".idf" file (cDebugFile.cpp).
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

void TDebug::Generate(TAST& tree) {
  // The records go whatever happens, so the next compilation starts empty.
  struct TClearAtEnd {
    TDebug& debug;
    ~TClearAtEnd() { debug.Clear(); }
  } clearAtEnd{*this};
  if (ServesWideCores(dodevurerKind)) {
    ReadListing16();
    CollectProcRanges();
  } else {
    ReadListing();
    CollectProcRanges();
    ReadHexData();
  }
  tree.AddDebugInfo(*this);
  if (!WriteIDF()) throw EDebugFileError(SourceWithoutExtension(sourcePath_) + ".idf");
}

}  // namespace cv
