// The code-explorer tree's entries and the builder's scope stack. The child list is kept by
// hand (raw sibling links owned through the parent) because the host walks it with the Previous
// and Next links and the Index of each item.
#include "compiler/frontend/cExplorerItem.h"

#include "compiler/driver/cCompilerFindFilename.h"

namespace cv {

void TExplorerNode::SetFileName(std::string_view file) {
  fileName = std::string(file);
  if (isFile) systemImport = CompilerFind().IsSystemImport(file);
}

void TExplorerNode::Assign(const TExplorerNode& other) {
  kind = other.kind;
  name = other.name;
  detail = other.detail;
  display = other.display;
  stateKey = other.stateKey;
  isFile = other.isFile;
  inImport = other.inImport;
  expanded = other.expanded;
  fileName = other.fileName;
  image = other.image;
  selectedImage = other.selectedImage;
  openImage = other.openImage;
  isPublic = other.isPublic;
  topLevel = other.topLevel;
  position = other.position;
  systemImport = other.systemImport;
}

TExplorerItem::~TExplorerItem() {
  Clear();
}

TExplorerItem* TExplorerItem::AddChild(std::unique_ptr<TExplorerItem> child) {
  if (!child) return nullptr;
  TExplorerItem* item = child.release();
  item->SetPrevious(lastChild_);
  item->SetNext(nullptr);
  if (lastChild_)
    lastChild_->SetNext(item);
  else
    firstChild_ = item;
  lastChild_ = item;
  item->index_ = childCount_++;
  return item;
}

std::unique_ptr<TExplorerItem> TExplorerItem::RemoveChild(TExplorerItem* child) {
  TExplorerItem* found = firstChild_;
  while (found && found != child) found = found->Next();
  if (!found) return nullptr;
  for (TExplorerItem* later = child->Next(); later; later = later->Next()) --later->index_;
  if (child->Previous())
    child->Previous()->SetNext(child->Next());
  else
    firstChild_ = child->Next();
  if (child->Next())
    child->Next()->SetPrevious(child->Previous());
  else
    lastChild_ = child->Previous();
  child->SetPrevious(nullptr);
  child->SetNext(nullptr);
  --childCount_;
  return std::unique_ptr<TExplorerItem>(child);
}

void TExplorerItem::Clear() {
  TExplorerItem* child = firstChild_;
  firstChild_ = lastChild_ = nullptr;
  childCount_ = 0;
  while (child) {
    TExplorerItem* next = child->Next();
    delete child;
    child = next;
  }
}

void TExplorerItem::Assign(const TExplorerItem& other) {
  if (&other == this) return;
  TExplorerNode::Assign(other);
  // The copies are appended after any children this item already has.
  for (const TExplorerItem* source = other.FirstChild(); source; source = source->Next()) {
    auto copy = std::make_unique<TExplorerItem>(this);
    copy->Assign(*source);
    AddChild(std::move(copy));
  }
}

bool TExplorerItem::HasUserChild() const {
  for (const TExplorerItem* child = firstChild_; child; child = child->Next())
    if (!child->systemImport) return true;
  return false;
}

void TExplorerItem::Prune() {
  TExplorerItem* child = firstChild_;
  while (child) {
    TExplorerItem* next = child->Next();
    if (child->HasUserChild()) child->Prune();
    const bool container = child->kind == kExplorerGroup || child->kind == kExplorerOverloads;
    if (child->Parent() && container && child->Parent()->Parent() && !child->HasUserChild())
      (void)RemoveChild(child);  // freed here
    child = next;
  }
}

const std::string& TExplorerItem::StateKey() {
  stateKey.clear();
  if (HasUserChild()) {
    int32_t ancestors = 0;
    for (const TExplorerItem* up = parent_; up; up = up->Parent()) ++ancestors;
    stateKey = std::to_string(ancestors) + std::to_string(index_) + "(" + name + ")";
  }
  return stateKey;
}

TExplorerStack::TExplorerStack() {
  Push();
}

void TExplorerStack::Clear() {
  tables_.clear();
}

void TExplorerStack::Reset() {
  Clear();
  Push();
}

void TExplorerStack::Push() {
  tables_.push_back(std::make_unique<TSymTable>(TSymTable::kSmall));
}

void TExplorerStack::Pop() {
  if (!tables_.empty()) tables_.pop_back();
}

TExplorerItem* TExplorerStack::Find(std::string_view name) const {
  if (tables_.empty()) return nullptr;
  const TSymData* data = tables_.back()->Find(name);
  return data ? static_cast<TExplorerItem*>(data->reference) : nullptr;
}

void TExplorerStack::Add(std::string_view name, TExplorerItem* item) {
  if (tables_.empty()) Push();
  tables_.back()->Add(name)->reference = item;
}

}  // namespace cv
