#pragma once
// TPreMacroModule: the macros of one source file. It holds the file's declarations and the calls
// the macro scanner found outside them, the modules the file imports, and the file's whole text.
// Expanding the module blanks each declaration's body and puts every call's expansion, wrapped in
// position markers, in place of the call.
//
// The marker text is the contract with the language scanners: "?Lk" with five line and three
// column digits pins the following tokens to the call, "?Ln" with a count takes the line ends of
// the expansion off the line count. Two things keep the parsers' positions on the source:
//   - only the call's own characters are replaced, so the text before it stays as written;
//   - when more text follows the call on its line, that text goes on a continuation line of its
//     own (" _" and a line end), indented to the columns it has in the source, and the count after
//     "?Ln" includes that line end; the scanners end the pin there.
//
// Design choice: imports are kept in file order with an ownership flag each. A module is owned by
// the module that imported it first; later importers share it, so a file's macros are read once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compiler/frontend/cPreMacroItem.h"
#include "platform/Object.h"

namespace cv {

class TPreMacroModule : public plat::TObject {
 public:
  TPreMacroModule() = default;
  ~TPreMacroModule() override;
  TPreMacroModule(const TPreMacroModule&) = delete;
  TPreMacroModule& operator=(const TPreMacroModule&) = delete;

  std::string name;  // after "module" or "program"; empty otherwise
  std::vector<std::unique_ptr<TPreMacroDec>> declarations;
  std::vector<std::unique_ptr<TPreMacroCall>> calls;
  std::unique_ptr<TPreMacroDec> declarationUnderConstruction;
  std::unique_ptr<TPreMacroCall> callUnderConstruction;
  std::string text;  // the whole text, each line followed by CR LF
  bool expanded = false;

  // Frees the imports this module owns and empties every list.
  void Clear();
  const std::string& GetText() const { return text; }

  // The first own declaration whose visible name equals the name (ignoring case) and whose
  // parameter count is `count` (-1: any count).
  TPreMacroDec* FindLocalDecl(const std::string& macroName, int count) const;
  // Own declarations first, then the public ones of the direct imports in order.
  TPreMacroDec* FindDecl(const std::string& macroName, int count) const;
  // Whether this module or a module reachable through its imports holds a declaration: when none
  // does, no name of this module can resolve to a macro, plain or qualified.
  bool ReachesAnyDeclaration() const;
  // The direct import of that module name, ignoring case.
  TPreMacroModule* FindModule(const std::string& moduleName) const;
  // Resolves qualifier parts from `start` on: each part names the module in hand or one of its
  // direct imports. Null when a part names neither.
  TPreMacroModule* FindModulePath(const std::vector<std::string>& parts, size_t start);

  void BeginDecl();
  // Adds the declaration under construction; nothing when it was discarded.
  void EndDecl();
  void DiscardDecl() { declarationUnderConstruction.reset(); }
  void BeginCall();
  void EndCall();
  void DiscardCall() { callUnderConstruction.reset(); }

  // Imports in file order: an owned import is freed with this module, a shared one is not.
  void AddOwnedImport(std::unique_ptr<TPreMacroModule> module);
  void AddSharedImport(TPreMacroModule* module);
  // Removes the last import (freeing it when owned).
  void DropLastImport();
  const std::vector<TPreMacroModule*>& Imports() const { return imports_; }
  bool OwnsImport(size_t index) const { return index < owned_.size() && owned_[index] != nullptr; }

  // The number of CR LF pairs in a text.
  static int CountLineBreaks(const std::string& s);
  // Blanks the declarations' bodies and expands the calls (once; later calls do nothing).
  void Expand();
  // Puts the marker text of each linked call in place of the call, in text order.
  void ExpandCalls(std::vector<std::unique_ptr<TPreMacroCall>>& list, int64_t& shift);

 private:
  std::vector<TPreMacroModule*> imports_;
  std::vector<std::unique_ptr<TPreMacroModule>> owned_;  // parallel to imports_; null for shared
};

// The marker text of one call: "?Lk" line column, the expansion, "?Ln" count. `extraLineEnds`
// counts line ends that follow the expansion inside the replaced text.
std::string MacroMarkerText(int32_t line, int32_t column, const std::string& expansion, int extraLineEnds);

}  // namespace cv
