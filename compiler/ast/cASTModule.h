#pragma once
// TASTModule, the node of one source file (a module or the program), TASTProgram, the main module
// of a program, and TASTModuleLink, which stands for a module imported again after this pass
// parsed it. A module is the scope of its module-level names: lookups search its own table, then
// its imports with the visibility filter (a name of an import is seen when it is Global, or
// Public and not reached through a Private path). The locator functions find the procedure and
// module around a node or a symbol.
//
// The module's code passes are written by the code list (TCodeList::PrepareModule, GenerateModule,
// GenerateModuleMainBlock): a module's code is made of places, which the tree does not know.
//
// Design choice: the module files each node the parsers hand it into one of four owning lists by
// the role the node takes (module scope: imports; variable block: variables; statement: main
// block; any other declaration: declarations), so the module never needs the concrete classes of
// the units built on it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/ast/cASTDec.h"
#include "compiler/ast/cASTDecList.h"
#include "compiler/ast/cASTList.h"
#include "compiler/ast/cASTRoles.h"
#include "compiler/ast/cASTStat.h"

namespace cv {

inline constexpr uint32_t kModuleBuckets = 769;

class TASTModule : public TASTDecID, public IASTModuleScope {
 public:
  // Lists created, file index -1, the name declared Public with the kind set {2}.
  TASTModule(TASTNode* parent, TPosition pos, const std::string& sourcePath, const std::string& moduleName);
  ~TASTModule() override;

  // ---- the module-scope role ----
  const std::string& ModuleName() const override { return moduleName_; }
  const std::string& SourcePath() const override { return sourcePath_; }
  void SetModuleFileIndex(int32_t index) override { fileIndex_ = index; }
  TASTNode* Add(std::unique_ptr<TASTNode> node) override;
  bool FindPrototype(TASTNode*& procedure) override;
  void SetMainUnit(bool flag) override { mainUnit_ = flag ? 1 : 0; }

  int32_t ModuleFileIndex() const { return fileIndex_; }
  bool MainUnit() const { return mainUnit_ != 0; }
  // Set by the declaration pass when the file was read to its end.
  void SetComplete(bool flag) { complete_ = flag ? 1 : 0; }
  bool Complete() const { return complete_ != 0; }
  bool IsLibrary() const { return library_ != 0; }

  // Adds or removes member 1 (device module) of the symbol's kind set.
  void SetDeviceModule(bool flag);
  bool IsDeviceModule() const;

  // Records a procedure declared without a body, searched by FindPrototype.
  void AddForwardDeclaration(TASTNode* procedure) { forwards_.push_back(procedure); }
  void AddToCallList(TASTNode* procedure) { callOrder_.push_back(procedure); }
  const std::vector<TASTNode*>& CallList() const { return callOrder_; }

  // The implicit call of a parameterless sub "main" of this module (flagged, see the unit).
  void AddMainCall();

  TASTList& Imports() { return imports_; }
  TASTList& Declarations() { return declarations_; }
  TASTDecList& Variables() { return variables_; }
  TASTStatBlock& MainBlock() { return mainBlock_; }

  // ---- passes ----
  void Clear() override;
  TSym* FindSymbol(std::string_view symbolName) override;
  TSym* FindSymbolUnfiltered(std::string_view symbolName) override;
  void Explore(TASTExplorer& explorer) override;
  void Dump(std::vector<std::string>& lines) override;
  void ResolveDeclarations() override;
  void Resolve() override;
  void CheckTypes() override;
  void Optimise() override;
  void CollectCallOrder(TCodeList& code) override;
  void AnalyseAccess(TCodeList& code) override;
  // The device module only becomes the debug builder's device module; any other module adds
  // records for the device module and its other imports, then walks variables and declarations.
  void AddDebugInfo(TDebugInfo& debug) override;
  void BuildCallGraph(TCodeList& code) override;
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;
  void GenerateMainBlock(TCodeList& code) override;
  void GenerateConfig(TCodeList& code) override;
  void WriteConstData(TCodeList& code) override;
  void ListVariables(std::vector<std::string>& lines) override;
  void GenerateDeclares(TCodeList& code) override;
  void ListExports(std::vector<std::string>& lines) override;
  bool IsUsed() override;

  // The diagnostics' current file becomes the module's source path.
  void EnterFile() const;

 protected:
  virtual const char* DumpHeading() const { return "// MODULE         : "; }

  std::string moduleName_;
  std::string sourcePath_;

 private:
  int32_t fileIndex_ = -1;
  std::vector<TASTNode*> forwards_;  // not owned: the declarations list owns them
  TASTList imports_;
  TASTList declarations_;
  TASTDecList variables_;
  TASTStatBlock mainBlock_;
  uint8_t complete_ = 0;
  uint8_t mainUnit_ = 0;
  uint8_t library_ = 0;
  std::vector<TASTNode*> callOrder_;
};

class TASTProgram : public TASTModule {
 public:
  // As a module; then the module name becomes "Main" and the kind set {3}.
  TASTProgram(TASTNode* parent, TPosition pos, const std::string& sourcePath, const std::string& moduleName);

  // Its Generate and GenerateMainBlock write the program frame (the code list does, as for every
  // module); GenerateDeclares ends with an empty line.
  void GenerateDeclares(TCodeList& code) override;
  // Every other module of the module-file list as a module record and its walk, then the
  // program's own record and walk.
  void AddDebugInfo(TDebugInfo& debug) override;

 protected:
  const char* DumpHeading() const override { return "// PROGRAM        : "; }
};

class TASTModuleLink : public TASTDecID, public IASTModuleScope {
 public:
  // The linked module's name, position and symbol; the linked module's parent as parent.
  TASTModuleLink(TASTModule* linked, const std::string& importingPath);

  TASTModule* Linked() const { return linked_; }
  const std::string& ImportingPath() const { return importingPath_; }

  // The module-scope role forwards to the linked module, but a link files nothing.
  const std::string& ModuleName() const override;
  const std::string& SourcePath() const override;
  void SetModuleFileIndex(int32_t) override {}
  TASTNode* Add(std::unique_ptr<TASTNode> node) override;
  bool FindPrototype(TASTNode*&) override { return false; }
  void SetMainUnit(bool) override {}

  TSym* FindSymbol(std::string_view symbolName) override;
  TSym* FindSymbolUnfiltered(std::string_view symbolName) override;
  TSym* FindScopeSymbol(std::string_view symbolName) override;
  // A file imported again is listed once more, as a link entry without contents: the explorer
  // knows the file already, so no EndModule follows. Device modules are not listed.
  void Explore(TASTExplorer& explorer) override;
  // A link is listed by its module only once, through the first import.
  void ListExports(std::vector<std::string>&) override {}

 private:
  TASTModule* linked_;
  std::string importingPath_;
};

// ---- locators ----
// The node itself or its nearest ancestor that is a procedure declaration (a procedure scope).
TASTNode* EnclosingProc(TASTNode* node);
// The node itself or its nearest ancestor that is a module.
TASTModule* NodeModule(TASTNode* node);
TASTModule* SymModule(const TSym* symbol);
std::string SymModuleFileName(const TSym* symbol);
int32_t SymFileIndex(const TSym* symbol);

// One variable placed at a fixed RAM address: its first byte and its size in bytes.
struct TAbsoluteRange {
  int32_t address = 0;
  int32_t bytes = 0;
};
// The Absolute variables of the module and of every module it imports, each module once, so that
// frame placement can step over them before the variables themselves are placed.
std::vector<TAbsoluteRange> AbsoluteRanges(TASTModule& module);

}  // namespace cv
