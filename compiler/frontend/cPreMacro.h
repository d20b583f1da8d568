#pragma once
// TPreMacro: the registry of the macro pass. It maps each scanned file to its macro module and
// keeps the module tree: a root module for the main file, and for every IMPORTS name a module
// that becomes an import of the module being scanned. The current module is the one the macro
// scanner fills; looking a macro up starts there.
//
// Design choice: the registry never owns a module. The root owns its imports, each module the
// imports it created; a file met again is shared by reference (UseExisting), so clearing the root
// frees every module exactly once.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compiler/frontend/cPreMacroModule.h"
#include "platform/Object.h"

namespace cv {

class TPreMacro : public plat::TObject {
 public:
  TPreMacro();
  ~TPreMacro() override;
  TPreMacro(const TPreMacro&) = delete;
  TPreMacro& operator=(const TPreMacro&) = delete;

  // Registers the current module for the file.
  void AddModule(const std::string& path);
  TPreMacroModule* FindModuleForFile(const std::string& path) const;
  // A new module becomes an owned import of the current one and then the current module.
  void PushNewModule();
  // The module that was current before the last push becomes current again.
  void PopModule();
  // Inside an import: the just-created import is replaced by the registered module, shared, which
  // becomes the current module until the next PopModule.
  void UseExisting(TPreMacroModule* module);
  // Frees every module and starts again with an empty root.
  void Clear();

  // The declaration a name stands for, with `count` parameters (-1: any count). "a.b.Name" is
  // looked up in the module the qualifier names, among its public declarations only.
  TPreMacroDec* FindMacro(const std::string& macroName, int count);
  // The parts of a dotted name before the last one.
  static std::vector<std::string> SplitQualifier(const std::string& macroName);
  // The part after the last dot.
  static std::string LastPart(const std::string& macroName);

  TPreMacroModule* Current() const { return current_; }
  TPreMacroModule* Root() const { return root_.get(); }
  size_t StackDepth() const { return stack_.size(); }

 private:
  static std::string Key(const std::string& path);

  std::map<std::string, TPreMacroModule*> registry_;  // lower-cased trimmed path
  std::vector<TPreMacroModule*> stack_;
  std::unique_ptr<TPreMacroModule> root_;
  TPreMacroModule* current_ = nullptr;
};

// The process-wide registry.
TPreMacro& PreMacro();

}  // namespace cv
