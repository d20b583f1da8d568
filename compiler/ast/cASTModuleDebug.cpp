// The debug walk of modules and of the program: the program hands every other module of the
// module-file list to the debug builder as a module record followed by that module's own walk,
// then itself; a module adds its imports as records and walks its variables and declarations.
//
// Design choice: a module never walks into its imports (the program's walk visits every module
// once, along the module-file list); an import only becomes a record of the importing module.
#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/ast/cSymbol.h"

namespace cv {

void TASTModule::AddDebugInfo(TDebugInfo& debug) {
  if (IsDeviceModule()) {
    debug.SetDeviceModule(symbol);
    return;
  }
  if (TSym* device = debug.DeviceModule()) debug.AddSymbol(device);
  for (TASTLink* item = imports_.First(); item != nullptr; item = item->Next()) {
    const auto* import = dynamic_cast<const TASTDecID*>(item);
    TSym* imported = import != nullptr ? import->symbol : nullptr;
    if (imported == nullptr || imported->Holds(kind::kDeviceModule)) continue;
    debug.AddSymbol(imported);
  }
  EnterFile();
  variables_.AddDebugInfo(debug);
  declarations_.AddDebugInfo(debug);
}

void TASTProgram::AddDebugInfo(TDebugInfo& debug) {
  if (const auto* root = dynamic_cast<const TAST*>(Root() != nullptr ? Root() : FindRoot())) {
    for (const TModuleFile& file : root->ModuleFiles()) {
      // A program node in the list (this one, or one that an earlier parse of the same file
      // left behind) is no module of the program's: its walk would start this walk again.
      auto* module = dynamic_cast<TASTModule*>(file.module);
      if (module == nullptr || dynamic_cast<TASTProgram*>(module) != nullptr) continue;
      debug.AddModule(module->symbol, file.path);
      module->TASTModule::AddDebugInfo(debug);
    }
  }
  debug.AddModule(symbol, sourcePath_);
  TASTModule::AddDebugInfo(debug);
}

}  // namespace cv
