#pragma once
// TModuleLoader: the loading of module files during a parse pass, shared by the compilation
// (TCompiler) and the code explorer's re-parse (TExplorerParse). It parses one file with a fresh
// grammar into the tree, or links a module that this pass parsed already, and answers the five
// unit hooks the grammars call: the DEVICE clause (the device module), the CLOCK clause, a unit
// without DEVICE clause, each IMPORTS item and the import lists at a module's start, each of them
// parsing the module it names recursively into the same tree.
//
// Design choice: the loader holds no value of its own that a caller reads; it works on the
// caller's tree, preprocessor, device, clock and ok flag, and the few ways the two callers differ
// are the rules below (which import locks the clock, whether syntax errors and C headers are
// recorded, whether imported units are saved as libraries) and three optional callbacks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compiler/frontend/CocoBase.h"

namespace cv {

class TAST;
class TASTNode;
class TCorvaneUnitGrammar;
class TPreprocessor;

struct TModuleLoadRules {
  // The clock lock: a CLOCK clause counts until the first import. With this rule every IMPORTS
  // item locks it; without it only an item outside the import lists does (an import-list module's
  // own imports leave the program's clock open). A DEVICE clause is locked by any import.
  bool anyImportLocksClock = false;
  // The grammars' syntax errors become diagnostics (the explorer shows what parsed instead).
  bool reportSyntaxErrors = true;
  // A C header named by IMPORTS joins the preprocessor's list of C includes.
  bool recordCIncludes = true;
  // The library switch: an imported unit that parsed without errors, outside the library and
  // include folders, is saved as a library file while the main file is no program.
  bool buildLibraries = false;
};

class TModuleLoader {
 public:
  // The loader works on these; they outlive it.
  TModuleLoader(TAST& tree, TPreprocessor& preprocessor, std::string& device, long double& clock, bool& ok);

  TModuleLoadRules rules;
  // Asked between files: true stops the loading (the files not yet parsed are left out).
  std::function<bool()> cancelled;
  // After each unit's parse, with its grammar (the compilation keeps the listing).
  std::function<void(TCorvaneUnitGrammar& grammar)> onUnitParsed;
  // After a CLOCK clause set the clock.
  std::function<void()> onClockChanged;
  // Set: an exception from a unit's parse is caught, ok cleared and this called; unset, it leaves
  // the loader.
  std::function<void()> onParseFailure;

  // Opens a parse pass of the main file found in `folder` (the folder files are looked up from):
  // the device and clock locks open again.
  void BeginPass(const std::string& folder);
  // Parses one module file with the declaration pass or the main parser, by the tree's
  // declaration-pass flag; a file already parsed in this pass becomes a module link. The text is
  // the preprocessor's when it read the file (also when the file has gone since); a file it did
  // not read is read here, and one that exists but cannot be read is error 51. A file that is
  // neither is left out. The diagnostics' current file is restored afterwards.
  void ParseModule(const std::string& path);

 private:
  // The unit hooks, connected to every grammar the loader runs.
  void OnDevice(const std::string& name, TPosition position);
  void OnClock(const std::string& text);
  void OnNoDevice();
  void OnImport(std::unique_ptr<TASTNode> expression, TPosition position);
  void OnModuleStart();
  bool Cancelled() const { return cancelled && cancelled(); }
  std::string Resolve(const std::string& name) const;
  void ParseWithGrammar(const std::string& path, bool declarationPass);
  void RunGrammar(TCorvaneUnitGrammar& grammar, const std::string& path);
  void ParseImported(const std::string& path);
  void BuildLibrary(const std::string& path);
  bool IsDeviceModulePath(const std::string& path) const;
  // The lines the preprocessor read for the file, or none.
  const std::vector<std::string>* PreprocessedLines(const std::string& path) const;
  // The preprocessor read the file, or it exists.
  bool IsAvailable(const std::string& path) const;

  TAST& tree_;
  TPreprocessor& preprocessor_;
  std::string& device_;
  long double& clock_;
  bool& ok_;
  std::string folder_;
  bool importSeen_ = false;   // locks the device
  bool clockLocked_ = false;  // locks the clock
  bool importListsRunning_ = false;
};

}  // namespace cv
