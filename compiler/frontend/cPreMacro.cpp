// The macro registry and the module tree of one macro pass.
#include "compiler/frontend/cPreMacro.h"

#include "platform/Text.h"

namespace cv {

TPreMacro::TPreMacro() : root_(std::make_unique<TPreMacroModule>()), current_(root_.get()) {}

TPreMacro::~TPreMacro() = default;

std::string TPreMacro::Key(const std::string& path) {
  return plat::LowerAscii(plat::Trim(path));
}

void TPreMacro::AddModule(const std::string& path) {
  registry_[Key(path)] = current_;
}

TPreMacroModule* TPreMacro::FindModuleForFile(const std::string& path) const {
  auto it = registry_.find(Key(path));
  return it == registry_.end() ? nullptr : it->second;
}

void TPreMacro::PushNewModule() {
  auto module = std::make_unique<TPreMacroModule>();
  TPreMacroModule* raw = module.get();
  current_->AddOwnedImport(std::move(module));
  stack_.push_back(current_);
  current_ = raw;
}

void TPreMacro::PopModule() {
  if (stack_.empty()) return;
  current_ = stack_.back();
  stack_.pop_back();
}

void TPreMacro::UseExisting(TPreMacroModule* module) {
  if (!module || stack_.empty()) return;
  TPreMacroModule* importer = stack_.back();
  stack_.pop_back();
  importer->DropLastImport();  // frees the module PushNewModule made for this import
  importer->AddSharedImport(module);
  stack_.push_back(importer);
  current_ = module;
}

void TPreMacro::Clear() {
  registry_.clear();
  stack_.clear();
  root_ = std::make_unique<TPreMacroModule>();
  current_ = root_.get();
}

std::vector<std::string> TPreMacro::SplitQualifier(const std::string& macroName) {
  std::vector<std::string> parts = plat::Split(macroName, '.');
  if (!parts.empty()) parts.pop_back();
  return parts;
}

std::string TPreMacro::LastPart(const std::string& macroName) {
  const size_t dot = macroName.rfind('.');
  return dot == std::string::npos ? macroName : macroName.substr(dot + 1);
}

TPreMacroDec* TPreMacro::FindMacro(const std::string& macroName, int count) {
  // Most names carry no qualifier: they are looked up without splitting them.
  if (macroName.find('.') == std::string::npos) return current_->FindDecl(macroName, count);
  const std::vector<std::string> qualifier = SplitQualifier(macroName);
  if (qualifier.empty()) return current_->FindDecl(macroName, count);
  TPreMacroModule* module = current_->FindModulePath(qualifier, 0);
  if (!module) return nullptr;
  TPreMacroDec* dec = module->FindDecl(LastPart(macroName), count);
  return dec && dec->IsPublic() ? dec : nullptr;
}

TPreMacro& PreMacro() {
  static TPreMacro instance;
  return instance;
}

}  // namespace cv
