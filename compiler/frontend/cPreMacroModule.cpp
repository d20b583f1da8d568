// The macros of one file: look-ups, the module tree's import lists and the expansion of the
// file's text.
#include "compiler/frontend/cPreMacroModule.h"

#include <unordered_set>

#include "platform/Text.h"

namespace cv {

namespace {

std::string ZeroPadded(int32_t value, size_t width) {
  std::string digits = std::to_string(value);
  return digits.size() >= width ? digits : std::string(width - digits.size(), '0') + digits;
}

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

}  // namespace

std::string MacroMarkerText(int32_t line, int32_t column, const std::string& expansion, int extraLineEnds) {
  return "?Lk" + ZeroPadded(line, 5) + ZeroPadded(column, 3) + " " + expansion + " ?Ln" +
         std::to_string(TPreMacroModule::CountLineBreaks(expansion) + extraLineEnds);
}

TPreMacroModule::~TPreMacroModule() = default;

void TPreMacroModule::Clear() {
  imports_.clear();
  owned_.clear();
  declarations.clear();
  calls.clear();
  declarationUnderConstruction.reset();
  callUnderConstruction.reset();
  name.clear();
  text.clear();
  expanded = false;
}

// ---------------------------------------------------------------------------------------------
// Look-ups

TPreMacroDec* TPreMacroModule::FindLocalDecl(const std::string& macroName, int count) const {
  for (const auto& dec : declarations)
    if (plat::EqualsNoCase(dec->VisibleName(), macroName) && (count == -1 || dec->ArgCount() == count))
      return dec.get();
  return nullptr;
}

TPreMacroDec* TPreMacroModule::FindDecl(const std::string& macroName, int count) const {
  if (TPreMacroDec* own = FindLocalDecl(macroName, count)) return own;
  const TPreMacroModule* previous = nullptr;
  for (const TPreMacroModule* module : imports_) {
    if (!module || module == previous) continue;
    previous = module;
    // Only what an import makes public is seen from here; its own imports are not searched.
    for (const auto& dec : module->declarations)
      if (dec->IsPublic() && plat::EqualsNoCase(dec->VisibleName(), macroName) &&
          (count == -1 || dec->ArgCount() == count))
        return dec.get();
  }
  return nullptr;
}

bool TPreMacroModule::ReachesAnyDeclaration() const {
  std::vector<const TPreMacroModule*> pending{this};
  std::unordered_set<const TPreMacroModule*> seen{this};
  while (!pending.empty()) {
    const TPreMacroModule* module = pending.back();
    pending.pop_back();
    if (!module->declarations.empty()) return true;
    for (const TPreMacroModule* import : module->imports_)
      if (import && seen.insert(import).second) pending.push_back(import);
  }
  return false;
}

TPreMacroModule* TPreMacroModule::FindModule(const std::string& moduleName) const {
  for (TPreMacroModule* module : imports_)
    if (module && !module->name.empty() && plat::EqualsNoCase(module->name, moduleName)) return module;
  return nullptr;
}

TPreMacroModule* TPreMacroModule::FindModulePath(const std::vector<std::string>& parts, size_t start) {
  TPreMacroModule* module = this;
  for (size_t i = start; i < parts.size(); ++i) {
    if (!module->name.empty() && plat::EqualsNoCase(module->name, parts[i])) continue;
    module = module->FindModule(parts[i]);
    if (!module) return nullptr;
  }
  return module;
}

// ---------------------------------------------------------------------------------------------
// Items under construction and imports

void TPreMacroModule::BeginDecl() {
  declarationUnderConstruction = std::make_unique<TPreMacroDec>();
}

void TPreMacroModule::EndDecl() {
  if (declarationUnderConstruction) declarations.push_back(std::move(declarationUnderConstruction));
}

void TPreMacroModule::BeginCall() {
  callUnderConstruction = std::make_unique<TPreMacroCall>();
}

void TPreMacroModule::EndCall() {
  if (callUnderConstruction) calls.push_back(std::move(callUnderConstruction));
}

void TPreMacroModule::AddOwnedImport(std::unique_ptr<TPreMacroModule> module) {
  imports_.push_back(module.get());
  owned_.push_back(std::move(module));
}

void TPreMacroModule::AddSharedImport(TPreMacroModule* module) {
  imports_.push_back(module);
  owned_.push_back(nullptr);
}

void TPreMacroModule::DropLastImport() {
  if (imports_.empty()) return;
  imports_.pop_back();
  owned_.pop_back();
}

// ---------------------------------------------------------------------------------------------
// Expansion

int TPreMacroModule::CountLineBreaks(const std::string& s) {
  int count = 0;
  for (size_t i = 0; i + 1 < s.size(); ++i)
    if (s[i] == '\r' && s[i + 1] == '\n') ++count;
  return count;
}

void TPreMacroModule::Expand() {
  if (expanded) return;
  expanded = true;
  for (const auto& dec : declarations) {
    if (dec->IsAlias()) continue;  // a copy: its body is blanked through the original
    const auto size = static_cast<int32_t>(text.size());
    for (int32_t i = dec->startOffset < 0 ? 0 : dec->startOffset; i < dec->endOffset && i < size; ++i)
      if (static_cast<uint8_t>(text[static_cast<size_t>(i)]) >= 32) text[static_cast<size_t>(i)] = ' ';
  }
  int64_t shift = 0;
  ExpandCalls(calls, shift);
}

void TPreMacroModule::ExpandCalls(std::vector<std::unique_ptr<TPreMacroCall>>& list, int64_t& shift) {
  // Columns are taken from the text as it stands now: blanking bodies keeps every length, and the
  // calls are expanded in text order, so everything behind the current call is still as read.
  if (list.empty()) return;
  const std::string original = text;
  for (const auto& call : list) {
    if (!call->link) continue;
    const int64_t start = call->startOffset;
    const int64_t count = static_cast<int64_t>(call->endOffset) - start;
    if (start < 0 || count <= 0 || call->endOffset > static_cast<int32_t>(original.size())) continue;

    // The text after the call on its line, in the source.
    const auto after = static_cast<size_t>(call->endOffset);
    size_t lineEnd = after;
    bool moreOnLine = false;
    while (lineEnd < original.size() && !IsLineEnd(original[lineEnd])) {
      if (static_cast<uint8_t>(original[lineEnd]) > 32) moreOnLine = true;
      ++lineEnd;
    }
    size_t lineStart = static_cast<size_t>(start);
    while (lineStart > 0 && !IsLineEnd(original[lineStart - 1])) --lineStart;

    std::string marker = MacroMarkerText(call->line, call->column, call->ResolvedText(), moreOnLine ? 1 : 0);
    if (moreOnLine) {
      // The rest of the line continues below, at the columns it has in the source.
      marker += " _\r\n";
      marker.append(after - lineStart, ' ');
    }
    const int64_t at = start + shift;
    if (at < 0 || at + count > static_cast<int64_t>(text.size())) continue;
    text.replace(static_cast<size_t>(at), static_cast<size_t>(count), marker);
    shift += static_cast<int64_t>(marker.size()) - count;
  }
}

}  // namespace cv
