// The debug builder's state, its reset and file names, and Generate, which runs one pass: the
// readers of the toolsuite's files (cDebugListing.cpp), the tree walk (cDebugWalk.cpp) and the
// writer of the ".idf" file (cDebugFile.cpp).
#include "compiler/codegen/cDebug.h"

#include "compiler/ast/cASTServices.h"
#include "compiler/driver/cFileTypes.h"
#include "compiler/driver/cHexFile.h"

namespace cv {

TDebug::TDebug() {
  TASTDebugServices& services = ASTRootServices().debug;
  services.addModule = [](TDebug& d, TSym* module, const std::string& path) { d.AddModule(module, path); };
  services.addSymbol = [](TDebug& d, TSym* symbol) { d.AddSymbol(symbol); };
  services.beginScope = [](TDebug& d, TSym* symbol) { d.BeginScope(symbol); };
  services.endScope = [](TDebug& d) { d.EndScope(); };
  services.interruptContext = [](TDebug& d) { return d.interruptContext; };
  services.setInterruptContext = [](TDebug& d, bool flag) { d.interruptContext = flag; };
  services.deviceModule = [](TDebug& d) { return d.deviceModule; };
  services.setDeviceModule = [](TDebug& d, TSym* module) { d.deviceModule = module; };
}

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
  if (dodevurerKind == 3 || dodevurerKind == 6) {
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
