// Unique names and running numbers of generated code.
#include "compiler/ast/cASTUnique.h"

#include "compiler/driver/cDodevurer.h"

namespace cv {

void TASTUnique::Reset() {
  counters_.Clear();
  issued_.Clear();
  procCounter_ = 1;
  globalCounter_ = 0;
  structCounter_ = 1;
  placeCounter_ = 0;
}

int32_t TASTUnique::NextCount(std::string_view baseName) {
  TSymData* entry = counters_.Find(baseName);
  if (entry == nullptr) {
    entry = counters_.Add(baseName);
    entry->value = 0;
  }
  return entry->value++;
}

std::string TASTUnique::CleanName(std::string_view name) {
  std::string clean(name);
  for (char& c : clean)
    if (c == '$') c = '_';
  return clean;
}

std::string TASTUnique::Issue(std::string name) {
  issued_.Add(name);
  return name;
}

std::string TASTUnique::UniqueName(std::string_view baseName) {
  return UniqueName(baseName, GetDodevurerKind());
}

std::string TASTUnique::UniqueName(std::string_view baseName, TDodevurerKind kind) {
  const std::string clean = CleanName(baseName);
  if (WritesNativeText(kind)) {
    const std::string stem = clean.size() > 20 ? clean.substr(0, 20) + "_" : clean;
    for (;;) {
      std::string name = stem + std::to_string(globalCounter_++);
      if (!WasIssued(name)) return Issue(std::move(name));
    }
  }
  for (;;) {
    std::string name = clean + std::to_string(NextCount(baseName));
    if (!WasIssued(name)) return Issue(std::move(name));
  }
}

std::string TASTUnique::OverloadName(std::string_view baseName) {
  const std::string clean = CleanName(baseName);
  for (;;) {
    std::string name = "OL_" + std::to_string(NextCount(baseName)) + "_" + clean;
    if (!WasIssued(name)) return Issue(std::move(name));
  }
}

TASTUnique& ASTUnique() {
  static TASTUnique unique;
  return unique;
}

}  // namespace cv
