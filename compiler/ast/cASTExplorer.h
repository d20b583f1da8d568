#pragma once
// TASTExplorer: builds the code-explorer tree from a parsed syntax tree. The declaration nodes'
// Explore operations call one Add operation each with their symbol and source position; the
// builder sorts the entries into eight groups, writes their detail texts (values, types,
// parameter lists re-read from the preprocessor's cached lines) and keeps the name scopes of the
// imported files apart with the scope stack.
//
// Design choice: the builder only ever appends to the tree it owns and keeps the expanded states
// the host stores apart from it, in a map under the items' state keys, so a rebuild never loses
// them. No window code is involved: the IDE puts its item model on top of the finished tree.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/driver/cSymTable.h"
#include "compiler/frontend/cExplorerItem.h"
#include "platform/Object.h"

namespace cv {

class TSym;
class TPreprocessor;

// The groups, in the order a rebuild creates them.
inline constexpr std::array<const char*, 8> kExplorerGroups = {
    "Imports",   "Constants",          "Enumerations", "Structures",
    "Variables", "Subs and Functions", "Macros",       "Interrupts and Events"};

class TASTExplorer : public plat::TObject {
 public:
  TASTExplorer();
  TASTExplorer(const TASTExplorer&) = delete;
  TASTExplorer& operator=(const TASTExplorer&) = delete;

  // ---- host ----
  std::string hostText;
  int32_t hostNumber = 0;
  TPreprocessor* preprocessor = nullptr;  // supplies the cached source lines; not owned

  // The initial Expanded mark of a group, handed over by the group's name (other names are
  // ignored; lookups ignore case).
  void SetGroupFlag(std::string_view group, bool expanded);
  bool GroupFlag(std::string_view group) const;

  // A fresh tree for the root symbol; false without one, else whether the root is a module.
  bool Begin(const TSym* root);
  void Reset();
  void Prune();
  // Takes over another builder's finished tree (a deep copy) and its host values.
  void CopyFrom(const TASTExplorer* other);
  // The stored expanded state (0 to 127), -1 when none.
  int32_t GetState(std::string_view key) const;
  void SetState(std::string_view key, int32_t state);
  TExplorerItem* FindItemByFile(std::string_view file) const;
  // Appends the file names of the entries in the "Imports" group of the file's entry.
  void ListFileImports(std::string_view file, std::vector<std::string>& list) const;

  // The explored file is a program (its main unit has the program kind); copied with the tree.
  bool RootIsProgram() const { return exploresDeviceModules_; }
  bool RootIsModule() const { return rootIsModule_; }
  TExplorerItem& Root() { return *root_; }
  const TExplorerItem& Root() const { return *root_; }
  TExplorerItem* Current() const { return current_; }

  // ---- the nodes' operations; positions are line and column from 1 ----
  void BeginModule(const TSym* symbol, std::string_view file, int32_t line, int32_t column);
  bool EndModule();
  void AddIdentifier(const TSym* symbol);
  void AddConstant(const TSym* symbol, int32_t line, int32_t column);
  bool AddEnumeration(const TSym* symbol, int32_t line, int32_t column);
  void EndEnumeration();
  bool AddStructure(const TSym* symbol, int32_t line, int32_t column);
  void EndStructure();
  void AddVariable(const TSym* symbol, int32_t line, int32_t column);
  void AddMacro(const TSym* symbol, int32_t line, int32_t column, std::string_view name);
  void AddSub(const TSym* symbol, uint8_t visibility, std::string_view name, int32_t line, int32_t column);
  void AddFunction(const TSym* symbol, uint8_t visibility, std::string_view name, int32_t line,
                   int32_t column);
  void AddInterrupt(const TSym* symbol, int32_t line, int32_t column);

  // ---- supporting operations ----
  bool IsActive() const { return ignoreDepth_ == 0; }
  bool AtTopLevel() const { return stack_.Depth() == 0; }
  bool IsInImport() const { return current_ && current_->Parent(); }
  static TExplorerPosition ExplorerPosition(int32_t line, int32_t column) { return {column - 1, line - 1}; }
  // The file name, empty for a compiled library (".qcl").
  static std::string DisplayFileName(std::string_view file);
  std::string CurrentFileName() const;
  void AddName(std::string_view name);
  static std::string KeywordCase(std::string_view word);
  static void MarkPublic(TExplorerItem& item);
  TExplorerItem* AddGroup(std::string_view name, bool expanded);
  TExplorerItem* AddToGroup(std::string_view name, std::unique_ptr<TExplorerItem> item);
  static TExplorerItem* FindChild(const TExplorerItem* item, std::string_view name);
  void AddFileItem(std::string_view file, TExplorerItem* item);
  TExplorerItem* FindFileItem(std::string_view file) const;
  // " (...)" text of a procedure's heading: "(" the parameters ")", "()" when not found.
  std::string ParameterText(const TSym* symbol);
  // The parameter list of the heading that starts at the line and column (from 1) of the lines:
  // at most ten lines, "_" continuations joined, keywords in their canonical letter case.
  static std::string ReadParameters(const std::vector<std::string>& lines, int32_t line, int32_t column);

 private:
  bool ShowsSymbol(const TSym* symbol) const;
  std::unique_ptr<TExplorerItem> NewEntry(uint8_t visibility, std::string_view name, int32_t image,
                                          int32_t line, int32_t column) const;
  std::unique_ptr<TExplorerItem> NewMember(const TSym* symbol, int32_t line, int32_t column) const;
  void AddProcedure(const TSym* symbol, uint8_t visibility, std::string_view name, int32_t line,
                    int32_t column, int32_t image, const char* group, bool isFunction);
  void LeaveContainer();

  std::unique_ptr<TExplorerItem> root_;
  TExplorerItem* current_ = nullptr;
  TExplorerStack stack_;
  TSymTable states_{TSymTable::kKeywords};
  TSymTable files_{TSymTable::kKeywords};
  bool exploresDeviceModules_ = false;  // the root is a program: device modules are shown too
  bool rootIsModule_ = false;
  int32_t ignoreDepth_ = 0;
  int32_t structureDepth_ = 0;
  int32_t enumerationDepth_ = 0;
  std::array<bool, kExplorerGroups.size()> groupFlags_{};
  std::vector<std::string> lines_;  // the line cache
  std::string linesFile_;
};

}  // namespace cv
