// The compilation's side of module loading: the tree services that the loader and the
// preprocessor reach the tree through (filled from the node classes), and TCompiler's parse of
// one module file through its TModuleLoader (cModuleLoader.h), which keeps each unit's listing
// in the output until code rendering fills it.
#include <utility>

#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTDecOption.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/frontend/CorvaneUnitGrammar.h"
#include "compiler/frontend/cPreprocessor.h"
#include "compiler/sequence/cCompiler.h"
#include "compiler/sequence/cCompilerServices.h"
#include "compiler/sequence/cModuleLoader.h"
#include "platform/Text.h"

namespace cv {

TCompilerTreeServices& CompilerTreeServices() {
  static TCompilerTreeServices services;
  return services;
}

void InstallCompilerTreeServices() {
  TCompilerTreeServices& services = CompilerTreeServices();
  services.newModuleLink = [](TASTNode& module) -> std::unique_ptr<TASTNode> {
    auto* linked = dynamic_cast<TASTModule*>(&module);
    if (linked == nullptr) return nullptr;
    return std::make_unique<TASTModuleLink>(linked, linked->SourcePath());
  };
  services.holdsModule = [](TASTNode& scope, TASTNode& module) {
    auto* importer = dynamic_cast<TASTModule*>(&scope);
    if (importer == nullptr) return false;
    for (TASTLink* item = importer->Imports().First(); item != nullptr; item = item->Next()) {
      if (item == &module) return true;
      if (auto* link = dynamic_cast<TASTModuleLink*>(item); link && link->Linked() == &module) return true;
    }
    return false;
  };
  services.markDeviceModule = [](TASTNode& module) {
    if (auto* m = dynamic_cast<TASTModule*>(&module)) m->SetDeviceModule(true);
  };
  services.isProgram = [](const TASTNode& unit) {
    return dynamic_cast<const TASTProgram*>(&unit) != nullptr;
  };
  services.stringConstantText = [](const TASTNode& expression) -> std::optional<std::string> {
    if (const auto* text = AsStringConstant(dynamic_cast<const TASTExp*>(&expression))) return text->Text;
    return std::nullopt;
  };
  // The assigned value of a CONFIG fuse (the header's watchdog switch reads "wdt").
  services.configFuseValue = ConfigFuseValue;
}

// ---- module loading ----------------------------------------------------------------------------

std::unique_ptr<TModuleLoader> TCompiler::NewModuleLoader() {
  auto loader = std::make_unique<TModuleLoader>(*tree_, Preprocessor(), device_, clock_, ok_);
  // The grammar's listing and extra lines stand in the output until code rendering fills it.
  loader->onUnitParsed = [this](TCorvaneUnitGrammar& grammar) {
    outputLines_ = plat::SplitLines(grammar.Listing());
    grammar.GetExtraLines(outputLines_);
  };
  loader->onClockChanged = [this] { SetProjectClock(); };
  return loader;
}

void TCompiler::ParseModule(const std::string& path) {
  loader_->rules.buildLibraries = libraryBuilding;
  loader_->ParseModule(path);
}

}  // namespace cv
