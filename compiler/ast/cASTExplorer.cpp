// The code-explorer builder: groups, file entries and their scopes, the entries of each kind of
// declaration with their detail texts, overload containers, and the host's expanded states.
// Parameter lists are read back from the source text so that they look as the user wrote them,
// with the keywords in their canonical letter case.
#include "compiler/ast/cASTExplorer.h"

#include "compiler/ast/cASTDatabase.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/ast/cASTUtils.h"
#include "compiler/ast/cSymbol.h"
#include "compiler/frontend/cPreprocessor.h"
#include "platform/DelphiText.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace cv {

namespace {

// The path as it is written on disk, found without regard to letter case; the path unchanged
// when no such file exists.
std::string DiskFileName(std::string_view file) {
  return plat::ResolveNoCase(plat::ToSlashes(file)).value_or(std::string(file));
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A source line as the parameter reader uses it: trimmed, without a trailing "_".
std::string ReadableLine(std::string_view line) {
  std::string text = plat::Trim(line);
  if (!text.empty() && text.back() == '_') {
    text.pop_back();
    text = plat::Trim(text);
  }
  return text;
}

constexpr int kParameterLines = 10;

}  // namespace

TASTExplorer::TASTExplorer() : root_(std::make_unique<TExplorerItem>()), current_(root_.get()) {}

void TASTExplorer::SetGroupFlag(std::string_view group, bool expanded) {
  for (size_t i = 0; i < kExplorerGroups.size(); ++i)
    if (plat::EqualsNoCase(group, kExplorerGroups[i])) groupFlags_[i] = expanded;
}

bool TASTExplorer::GroupFlag(std::string_view group) const {
  for (size_t i = 0; i < kExplorerGroups.size(); ++i)
    if (plat::EqualsNoCase(group, kExplorerGroups[i])) return groupFlags_[i];
  return false;
}

void TASTExplorer::Reset() {
  root_->Clear();
  current_ = root_.get();
  stack_.Reset();
  files_.Clear();
  for (size_t i = 0; i < kExplorerGroups.size(); ++i) AddGroup(kExplorerGroups[i], groupFlags_[i]);
}

bool TASTExplorer::Begin(const TSym* root) {
  ASTDatabase().ClearNames();
  Reset();
  ignoreDepth_ = 0;
  structureDepth_ = 0;
  enumerationDepth_ = 0;
  // A walk without a root leaves a model that is neither program nor module.
  exploresDeviceModules_ = false;
  rootIsModule_ = false;
  if (root == nullptr) return false;
  exploresDeviceModules_ = root->Holds(kind::kProgram);
  rootIsModule_ = root->Holds(kind::kModule);
  return rootIsModule_;
}

void TASTExplorer::Prune() {
  root_->Prune();
}

void TASTExplorer::CopyFrom(const TASTExplorer* other) {
  if (other == nullptr || other == this) return;
  root_->Clear();
  files_.Clear();
  current_ = root_.get();
  stack_.Reset();
  root_->Assign(*other->root_);
  hostText = other->hostText;
  hostNumber = other->hostNumber;
  ignoreDepth_ = other->ignoreDepth_;
  structureDepth_ = other->structureDepth_;
  enumerationDepth_ = other->enumerationDepth_;
  groupFlags_ = other->groupFlags_;
  exploresDeviceModules_ = other->exploresDeviceModules_;
  rootIsModule_ = other->rootIsModule_;
}

int32_t TASTExplorer::GetState(std::string_view key) const {
  const TSymData* data = states_.Find(key);
  return data ? data->value : -1;
}

void TASTExplorer::SetState(std::string_view key, int32_t state) {
  TSymData* data = states_.Find(key);
  if (data == nullptr) data = states_.Add(key);
  data->value = state & 127;
}

TExplorerItem* TASTExplorer::FindItemByFile(std::string_view file) const {
  // Depth first: an item, then its children, then its following siblings.
  std::vector<TExplorerItem*> pending{root_.get()};
  while (!pending.empty()) {
    TExplorerItem* item = pending.back();
    pending.pop_back();
    if (item->Next()) pending.push_back(item->Next());
    if (plat::EqualsNoCase(item->fileName, file) && item != root_.get()) return item;
    if (item->FirstChild()) pending.push_back(item->FirstChild());
  }
  return nullptr;
}

void TASTExplorer::ListFileImports(std::string_view file, std::vector<std::string>& list) const {
  const TExplorerItem* imports = FindChild(FindItemByFile(file), "Imports");
  if (imports == nullptr) return;
  for (const TExplorerItem* child = imports->FirstChild(); child; child = child->Next())
    list.push_back(child->fileName);
}

// ---- supporting operations ----

std::string TASTExplorer::DisplayFileName(std::string_view file) {
  return plat::EqualsNoCase(plat::ExtractFileExt(file), ".qcl") ? std::string() : std::string(file);
}

std::string TASTExplorer::CurrentFileName() const {
  return current_ ? DisplayFileName(current_->fileName) : std::string();
}

void TASTExplorer::AddName(std::string_view name) {
  if (AtTopLevel() && ASTDatabase().HasName(name)) ASTDatabase().RemoveName(name);
}

std::string TASTExplorer::KeywordCase(std::string_view word) {
  return ASTDatabase().KeywordSpelling(word);
}

void TASTExplorer::MarkPublic(TExplorerItem& item) {
  if (!item.isPublic) return;
  item.image += kImagePublicShift;
  item.openImage += kImagePublicShift;
}

TExplorerItem* TASTExplorer::AddGroup(std::string_view name, bool expanded) {
  if (TExplorerItem* found = stack_.Find(name)) return found;
  auto header = std::make_unique<TExplorerItem>(current_);
  header->kind = kExplorerGroup;
  header->name = std::string(name);
  header->display = 0;
  header->image = kImageGroup;
  header->selectedImage = kImageSelected;
  header->openImage = kImageGroupOpen;
  header->expanded = expanded;
  TExplorerItem* added = current_->AddChild(std::move(header));
  stack_.Add(name, added);
  return added;
}

TExplorerItem* TASTExplorer::AddToGroup(std::string_view name, std::unique_ptr<TExplorerItem> item) {
  TExplorerItem* group = stack_.Find(name);
  if (group == nullptr) group = AddGroup(name, current_ == root_.get());
  item->SetParent(group);
  return group->AddChild(std::move(item));
}

TExplorerItem* TASTExplorer::FindChild(const TExplorerItem* item, std::string_view name) {
  if (item == nullptr) return nullptr;
  for (TExplorerItem* child = item->FirstChild(); child; child = child->Next())
    if (plat::EqualsNoCase(child->name, name)) return child;
  return nullptr;
}

void TASTExplorer::AddFileItem(std::string_view file, TExplorerItem* item) {
  if (files_.Find(file) == nullptr) files_.Add(file)->reference = item;
}

TExplorerItem* TASTExplorer::FindFileItem(std::string_view file) const {
  const TSymData* data = files_.Find(file);
  return data ? static_cast<TExplorerItem*>(data->reference) : nullptr;
}

bool TASTExplorer::ShowsSymbol(const TSym* symbol) const {
  return symbol != nullptr && IsActive() && (AtTopLevel() || symbol->scope != kScopePrivate);
}

std::unique_ptr<TExplorerItem> TASTExplorer::NewEntry(uint8_t visibility, std::string_view name,
                                                      int32_t image, int32_t line, int32_t column) const {
  auto item = std::make_unique<TExplorerItem>(current_);
  item->name = std::string(name);
  item->image = image;
  item->position = ExplorerPosition(line, column);
  item->isPublic = visibility == kScopePublic;
  item->topLevel = AtTopLevel();
  item->inImport = IsInImport();
  item->SetFileName(CurrentFileName());
  MarkPublic(*item);
  return item;
}

// A member of the current structure or enumeration: the container's import mark and file.
std::unique_ptr<TExplorerItem> TASTExplorer::NewMember(const TSym* symbol, int32_t line,
                                                       int32_t column) const {
  auto item = std::make_unique<TExplorerItem>(current_);
  item->name = symbol->name;
  item->position = ExplorerPosition(line, column);
  item->isPublic = symbol->scope == kScopePublic;
  item->topLevel = AtTopLevel();
  item->inImport = current_->inImport;
  item->SetFileName(current_->fileName);
  return item;
}

void TASTExplorer::LeaveContainer() {
  for (int step = 0; step < 2 && current_->Parent(); ++step) current_ = current_->Parent();
  if (stack_.Depth() > 0) stack_.Pop();
}

// ---- the nodes' operations ----

void TASTExplorer::BeginModule(const TSym* symbol, std::string_view file, int32_t line, int32_t column) {
  if (!IsActive() || (!exploresDeviceModules_ && symbol && symbol->Holds(kind::kDeviceModule)))
    ++ignoreDepth_;
  if (symbol == nullptr || !IsActive()) return;
  std::string display = plat::RemoveFileExt(plat::ExtractFileName(file));
  if (plat::LowerAscii(symbol->name) != "pic") display = symbol->name;

  if (TExplorerItem* known = FindFileItem(file)) {
    auto copy = std::make_unique<TExplorerItem>(current_);
    copy->Assign(*known);
    copy->name = display;
    copy->position = ExplorerPosition(line, column);
    AddToGroup("Imports", std::move(copy));
    return;
  }
  auto entry = std::make_unique<TExplorerItem>(current_);
  entry->name = display;
  entry->isFile = true;
  entry->image = kImageFile;
  entry->selectedImage = kImageSelected;
  entry->openImage = kImageFileOpen;
  entry->position = ExplorerPosition(line, column);
  entry->SetFileName(DisplayFileName(DiskFileName(file)));
  TExplorerItem* added = AddToGroup("Imports", std::move(entry));
  AddFileItem(file, added);
  current_ = added;
  stack_.Push();
}

bool TASTExplorer::EndModule() {
  if (!IsActive()) {
    --ignoreDepth_;
    return false;
  }
  LeaveContainer();
  return true;
}

void TASTExplorer::AddIdentifier(const TSym* symbol) {
  if (symbol) AddName(symbol->name);
}

void TASTExplorer::AddConstant(const TSym* symbol, int32_t line, int32_t column) {
  if (symbol == nullptr) return;
  if (enumerationDepth_ > 0) {
    if (current_ == nullptr) return;
    auto member = NewMember(symbol, line, column);
    member->detail = " = " + std::to_string(symbol->ordinalValue);
    MarkPublic(*member);
    current_->AddChild(std::move(member));
    return;
  }
  if (!ShowsSymbol(symbol)) return;
  auto entry = NewEntry(symbol->scope, symbol->name, kImageConstant, line, column);
  if (symbol->Holds(kind::kArray) && symbol->Holds(kind::kProgramMemory))
    entry->detail = " = Array (" + SymTypeName(symbol) + ", ...)";
  else if (symbol->baseType == basetype::kBoolean)
    entry->detail = symbol->ordinalValue != 0 ? " = True" : " = False";
  else if (symbol->baseType == basetype::kOrdinal)
    entry->detail = " = " + std::to_string(symbol->ordinalValue);
  else if (symbol->baseType == basetype::kReal)
    entry->detail = " = " + plat::FloatToStr(symbol->realValue);
  else if (symbol->baseType == basetype::kString)
    entry->detail = " = " + symbol->valueText;
  AddToGroup("Constants", std::move(entry));
  AddName(symbol->name);
}

bool TASTExplorer::AddEnumeration(const TSym* symbol, int32_t line, int32_t column) {
  if (!ShowsSymbol(symbol)) return false;
  current_ =
      AddToGroup("Enumerations", NewEntry(symbol->scope, symbol->name, kImageEnumeration, line, column));
  AddName(symbol->name);
  stack_.Push();
  ++enumerationDepth_;
  return true;
}

void TASTExplorer::EndEnumeration() {
  LeaveContainer();
  if (enumerationDepth_ > 0) --enumerationDepth_;
}

bool TASTExplorer::AddStructure(const TSym* symbol, int32_t line, int32_t column) {
  if (!ShowsSymbol(symbol)) return false;
  current_ = AddToGroup("Structures", NewEntry(symbol->scope, symbol->name, kImageStructure, line, column));
  AddName(symbol->name);
  stack_.Push();
  ++structureDepth_;
  return true;
}

void TASTExplorer::EndStructure() {
  LeaveContainer();
  if (structureDepth_ > 0) --structureDepth_;
}

void TASTExplorer::AddVariable(const TSym* symbol, int32_t line, int32_t column) {
  if (symbol == nullptr) return;
  if (const TSym* type = symbol->elementType) {
    if (type->Holds(kind::kMacro)) return AddMacro(symbol, line, column, "");
    if (type->Holds(kind::kSub)) return AddSub(symbol, symbol->scope, "", line, column);
    if (type->Holds(kind::kFunction)) return AddFunction(symbol, symbol->scope, "", line, column);
  }
  std::string detail = " As " + SymTypeName(symbol);
  if (symbol->elementCount > 0) detail += " (" + std::to_string(symbol->elementCount) + ")";
  const int32_t image = symbol->aliasFlag || symbol->aliasedFlag || symbol->HasAliasTarget()
                            ? kImageVariableAt
                            : kImageVariable;
  if (structureDepth_ > 0) {
    if (current_ == nullptr) return;
    auto member = NewMember(symbol, line, column);
    member->detail = detail;
    member->image = image;
    MarkPublic(*member);
    current_->AddChild(std::move(member));
    return;
  }
  if (!ShowsSymbol(symbol)) return;
  auto entry = NewEntry(symbol->scope, symbol->name, image, line, column);
  entry->detail = detail;
  AddToGroup("Variables", std::move(entry));
  AddName(symbol->name);
}

void TASTExplorer::AddMacro(const TSym* symbol, int32_t line, int32_t column, std::string_view name) {
  AddProcedure(symbol, symbol ? symbol->scope : kScopePrivate, name, line, column, kImageMacro, "Macros",
               false);
}

void TASTExplorer::AddSub(const TSym* symbol, uint8_t visibility, std::string_view name, int32_t line,
                          int32_t column) {
  AddProcedure(symbol, visibility, name, line, column, kImageSub, "Subs and Functions", false);
}

void TASTExplorer::AddFunction(const TSym* symbol, uint8_t visibility, std::string_view name, int32_t line,
                               int32_t column) {
  AddProcedure(symbol, visibility, name, line, column, kImageFunction, "Subs and Functions", true);
}

void TASTExplorer::AddProcedure(const TSym* symbol, uint8_t visibility, std::string_view name, int32_t line,
                                int32_t column, int32_t image, const char* group, bool isFunction) {
  if (symbol == nullptr || !IsActive()) return;
  if (!AtTopLevel() && (visibility == 0 || visibility == 2)) return;
  std::string entryName = !name.empty()          ? std::string(name)
                          : symbol->overloadHead ? symbol->overloadHead->name
                                                 : symbol->name;
  entryName = ASTDatabase().DefineSpelling(entryName);
  auto entry = NewEntry(visibility, entryName, image, line, column);
  entry->detail = " " + ParameterText(symbol);
  if (isFunction) entry->detail += " As " + SymTypeName(symbol);

  const TSym* set = symbol->overloadHead ? symbol->overloadHead : (symbol->overloadMark ? symbol : nullptr);
  if (set == nullptr || set->members.size() < 2) {
    AddToGroup(group, std::move(entry));
    AddName(entryName);
    return;
  }
  TExplorerItem* saved = current_;
  TExplorerItem* groupItem = FindChild(current_, group);
  if (groupItem == nullptr) groupItem = AddGroup(group, false);
  stack_.Push();
  current_ = groupItem;
  TExplorerItem* container = FindChild(groupItem, entryName);
  if (container == nullptr) {
    container = AddGroup(entryName, false);
    container->display = 1;
    container->image = container->openImage = image;
    container->position = entry->position;
    container->isPublic = entry->isPublic;
    container->topLevel = entry->topLevel;
    container->inImport = entry->inImport;
    container->SetFileName(entry->fileName);
    container->kind = kExplorerOverloads;
    MarkPublic(*container);
  }
  stack_.Push();
  entry->SetParent(container);
  container->AddChild(std::move(entry));
  stack_.Pop();
  stack_.Pop();
  current_ = saved;
  AddName(entryName);
}

void TASTExplorer::AddInterrupt(const TSym* symbol, int32_t line, int32_t column) {
  if (!ShowsSymbol(symbol)) return;
  AddToGroup("Interrupts and Events", NewEntry(symbol->scope, symbol->name, kImageInterrupt, line, column));
  AddName(symbol->name);
}

// ---- parameter lists ----

std::string TASTExplorer::ParameterText(const TSym* symbol) {
  if (preprocessor == nullptr || symbol == nullptr) return "";
  if (symbol->elementType != nullptr) symbol = symbol->elementType;
  if (symbol->declaringNode == nullptr) return "";
  const std::string file = SymModuleFileName(symbol);
  if (!plat::EqualsNoCase(file, linesFile_)) {
    lines_.clear();
    linesFile_ = file;
    if (const std::vector<std::string>* cached = preprocessor->GetFileLines(file)) lines_ = *cached;
  }
  return ReadParameters(lines_, symbol->declaringNode->position.line, symbol->declaringNode->position.column);
}

std::string TASTExplorer::ReadParameters(const std::vector<std::string>& lines, int32_t line,
                                         int32_t column) {
  const TPosition at{line, column};
  if (at.line < 1 || at.line > static_cast<int32_t>(lines.size())) return "()";
  std::string text, word;
  bool open = false, afterComma = false;
  int depth = 0;
  auto endWord = [&](char by) {
    if (word.empty()) return;
    text += (by == ' ' || by == '(' || by == ')' || by == ',' || by == '\0') ? KeywordCase(word) : word;
    word.clear();
  };
  for (int n = 0; n < kParameterLines; ++n) {
    const size_t index = static_cast<size_t>(at.line - 1 + n);
    if (index >= lines.size()) return "()";
    std::string source;
    if (n == 0) {
      const std::string& raw = lines[index];
      const size_t start = at.column > 1 ? static_cast<size_t>(at.column - 1) : 0;
      source = start < raw.size() ? ReadableLine(std::string_view(raw).substr(start)) : std::string();
    } else {
      source = " " + ReadableLine(lines[index]);
    }
    for (char c : source) {
      if (!open) {
        if (c == '(') open = true, depth = 1;
        continue;
      }
      if (IsLetter(c)) {
        word += c;
        afterComma = false;
        continue;
      }
      endWord(c);
      if (c == ')' && --depth == 0) return "(" + plat::Trim(text) + ")";
      if (c == '(') ++depth;
      if (c == ',') {
        text += ", ";
        afterComma = true;
        continue;
      }
      if (c == ' ' && afterComma) continue;
      afterComma = false;
      text += c;
    }
  }
  if (!open) return "()";
  endWord('\0');
  return "(" + plat::Trim(text) + ")";
}

}  // namespace cv
