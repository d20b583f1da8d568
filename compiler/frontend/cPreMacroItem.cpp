// Macro declarations and calls, and the expansion of a declaration's body for one call.
#include "compiler/frontend/cPreMacroItem.h"

#include "platform/Text.h"

namespace cv {

bool TPreMacroItem::IsAlias() const {
  return !alias.empty() && !plat::EqualsNoCase(alias, name);
}

void TPreMacroItem::AddArg(const std::string& argText, int32_t offset) {
  arguments.push_back(std::make_unique<TPreArg>(plat::Trim(argText), offset));
}

int TPreMacroItem::FindParam(const std::string& paramName) const {
  for (size_t i = 0; i < arguments.size(); ++i)
    if (plat::EqualsNoCase(arguments[i]->text, paramName)) return static_cast<int>(i);
  return -1;
}

void TPreMacroItem::GetArgTexts(std::vector<std::string>& list) const {
  for (const auto& arg : arguments) list.push_back(arg->text);
}

void TPreMacroItem::Assign(const TPreMacroItem& source) {
  if (&source == this) return;
  link = source.link;
  name = source.name;
  alias = source.alias;
  arguments.clear();
  for (const auto& arg : source.arguments) arguments.push_back(std::make_unique<TPreArg>(*arg));
  expandedText = source.expandedText;
  text = source.text;
  line = source.line;
  column = source.column;
  startOffset = source.startOffset;
  endOffset = source.endOffset;
  isPublic = source.isPublic;
}

std::string TPreMacroItem::ResolvedText() {
  TPreMacroItem* item = this;
  // A declaration is never linked, so the walk ends after one step for a call; the bound keeps a
  // link cycle, should one ever be built, from hanging the pass.
  for (int steps = 0; item->link && steps < 64; ++steps) {
    item->Link(item->link);
    item = item->link;
  }
  return item->expandedText;
}

// ---------------------------------------------------------------------------------------------
// Declarations

void TPreMacroDec::Assign(const TPreMacroDec& source) {
  if (&source == this) return;
  TPreMacroItem::Assign(source);
  calls.clear();
  for (const auto& call : source.calls) {
    auto copy = std::make_unique<TPreMacroCall>();
    copy->TPreMacroItem::Assign(*call);
    calls.push_back(std::move(copy));
  }
  occurrences.clear();
  for (const auto& occurrence : source.occurrences)
    occurrences.push_back(std::make_unique<TPreArg>(*occurrence));
}

void TPreMacroDec::Clear() {
  calls.clear();
  occurrences.clear();
  ClearArgs();
  expandedText.clear();
  text.clear();
}

void TPreMacroDec::AddOccurrence(const std::string& paramName, int32_t offset) {
  occurrences.push_back(std::make_unique<TPreArg>(paramName, offset));
}

void TPreMacroDec::AddCall(std::unique_ptr<TPreMacroCall> call) {
  calls.push_back(std::move(call));
}

std::string TPreMacroDec::ArgumentFor(const std::vector<std::string>& argTexts,
                                      const std::string& paramName) const {
  const int index = FindParam(paramName);
  if (index < 0 || static_cast<size_t>(index) >= argTexts.size()) return std::string();
  return argTexts[static_cast<size_t>(index)];
}

void TPreMacroDec::Expand(const std::vector<std::string>& argTexts) {
  const int32_t length = endOffset - startOffset;
  expandedText = text.substr(0, length > 0 ? static_cast<size_t>(length) : 0);
  // Occurrences were recorded in text order, so each one lies behind every earlier replacement:
  // a running shift takes the earlier changes in length into account.
  int64_t shift = 0;
  for (const auto& occurrence : occurrences) {
    const int64_t at = static_cast<int64_t>(occurrence->offset) - startOffset + shift;
    const auto count = static_cast<int64_t>(occurrence->text.size());
    if (at < 0 || at + count > static_cast<int64_t>(expandedText.size())) continue;
    const std::string argument = ArgumentFor(argTexts, occurrence->text);
    expandedText.replace(static_cast<size_t>(at), static_cast<size_t>(count), argument);
    shift += static_cast<int64_t>(argument.size()) - count;
  }
  while (!expandedText.empty() && static_cast<uint8_t>(expandedText.back()) < 33) expandedText.pop_back();
  if (expandedText.size() > 1) {
    size_t first = 0;
    while (first < expandedText.size() && static_cast<uint8_t>(expandedText[first]) < 33) ++first;
    expandedText.erase(0, first);
  }
}

// ---------------------------------------------------------------------------------------------
// Calls

void TPreMacroCall::Link(TPreMacroItem* declaration) {
  link = declaration;
  if (auto* dec = dynamic_cast<TPreMacroDec*>(declaration)) {
    std::vector<std::string> texts;
    GetArgTexts(texts);
    dec->Expand(texts);
  }
}

}  // namespace cv
