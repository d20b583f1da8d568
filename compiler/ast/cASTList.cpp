// The owning child list: linking, unlinking and replacing items, and handing each pass to the
// items in order.
#include "compiler/ast/cASTList.h"

namespace cv {

TASTLink::~TASTLink() {
  if (list_ != nullptr) list_->Unlink(this).release();
}

TASTList::~TASTList() {
  TASTList::Clear();
}

int TASTList::Add(std::unique_ptr<TASTLink>& item) {
  if (!item) return 0;
  if (first_ != nullptr && last_ == nullptr) return 0;
  TASTLink* link = item.release();
  link->list_ = this;
  link->previous_ = last_;
  link->next_ = nullptr;
  if (last_ != nullptr) last_->next_ = link;
  if (first_ == nullptr) first_ = link;
  last_ = link;
  ++count_;
  return 1;
}

int TASTList::Add(std::unique_ptr<TASTLink>&& item) {
  std::unique_ptr<TASTLink> held(std::move(item));
  return Add(held);
}

bool TASTList::Contains(const TASTLink* item) const {
  return item != nullptr && item->list_ == this;
}

std::unique_ptr<TASTLink> TASTList::Unlink(TASTLink* item) {
  if (!Contains(item)) return nullptr;
  if (item->previous_ != nullptr) item->previous_->next_ = item->next_;
  if (item->next_ != nullptr) item->next_->previous_ = item->previous_;
  if (first_ == item) first_ = item->next_;
  if (last_ == item) last_ = item->previous_;
  item->previous_ = nullptr;
  item->next_ = nullptr;
  item->list_ = nullptr;
  return std::unique_ptr<TASTLink>(item);
}

void TASTList::Delete(TASTLink* item) {
  Unlink(item).reset();
}

std::unique_ptr<TASTLink> TASTList::Replace(TASTLink* oldItem, std::unique_ptr<TASTLink>& newNode) {
  if (!Contains(oldItem) || !newNode) return nullptr;
  TASTLink* link = newNode.release();
  link->list_ = this;
  link->previous_ = oldItem->previous_;
  link->next_ = oldItem->next_;
  if (link->previous_ != nullptr) link->previous_->next_ = link;
  if (link->next_ != nullptr) link->next_->previous_ = link;
  if (first_ == oldItem) first_ = link;
  if (last_ == oldItem) last_ = link;
  oldItem->previous_ = nullptr;
  oldItem->next_ = nullptr;
  oldItem->list_ = nullptr;
  return std::unique_ptr<TASTLink>(oldItem);
}

std::vector<std::unique_ptr<TASTLink>> TASTList::DetachAll() {
  std::vector<std::unique_ptr<TASTLink>> items;
  for (TASTLink* item = first_; item != nullptr; item = item->next_) {
    item->list_ = nullptr;
    items.emplace_back(item);
  }
  first_ = nullptr;
  last_ = nullptr;
  count_ = 0;
  return items;
}

void TASTList::Clear() {
  TASTNode::Clear();
  TASTLink* item = first_;
  first_ = nullptr;
  last_ = nullptr;
  count_ = 0;
  while (item != nullptr) {
    TASTLink* next = item->next_;
    item->list_ = nullptr;
    item->previous_ = nullptr;
    item->next_ = nullptr;
    delete item;
    item = next;
  }
}

// ---- passes -----------------------------------------------------------------------------------

bool TASTList::References(TSym* symbol) {
  for (TASTLink* item = first_; item != nullptr; item = item->next_)
    if (item->References(symbol)) return true;
  return false;
}

bool TASTList::IsUsed() {
  for (TASTLink* item = first_; item != nullptr; item = item->next_)
    if (item->IsUsed()) return true;
  return false;
}

bool TASTList::OverlapsSymbol(TSym*, bool) {
  return false;
}

void TASTList::Explore(TASTExplorer& explorer) {
  ForEach([&](TASTLink& i) { i.Explore(explorer); });
}
void TASTList::Dump(std::vector<std::string>& lines) {
  ForEach([&](TASTLink& i) { i.Dump(lines); });
}
void TASTList::ResolveDeclarations() {
  ForEach([](TASTLink& i) { i.ResolveDeclarations(); });
}
void TASTList::Resolve() {
  ForEach([](TASTLink& i) { i.Resolve(); });
}
void TASTList::CheckTypes() {
  ForEach([](TASTLink& i) { i.CheckTypes(); });
}
void TASTList::Optimise() {
  ForEach([](TASTLink& i) { i.Optimise(); });
}
void TASTList::CollectCallOrder(TCodeList& code) {
  ForEach([&](TASTLink& i) { i.CollectCallOrder(code); });
}
void TASTList::AnalyseAccess(TCodeList& code) {
  ForEach([&](TASTLink& i) { i.AnalyseAccess(code); });
}
void TASTList::AddDebugInfo(TDebugInfo& debug) {
  ForEach([&](TASTLink& i) { i.AddDebugInfo(debug); });
}
void TASTList::PrepareCode(TCodeList& code) {
  ForEach([&](TASTLink& i) { i.PrepareCode(code); });
}
void TASTList::PrepareInterruptCode(TCodeList& code) {
  ForEach([&](TASTLink& i) { i.PrepareInterruptCode(code); });
}
void TASTList::BuildCallGraph(TCodeList& code) {
  ForEach([&](TASTLink& i) { i.BuildCallGraph(code); });
}
void TASTList::AddArgumentCallees(TASTCalleeList& callees) {
  ForEach([&](TASTLink& i) { i.AddArgumentCallees(callees); });
}
void TASTList::CountUse(bool increment) {
  ForEach([&](TASTLink& i) { i.CountUse(increment); });
}
void TASTList::PropagateSizes() {
  ForEach([](TASTLink& i) { i.PropagateSizes(); });
}
void TASTList::Generate(TCodeList& code) {
  ForEach([&](TASTLink& i) { i.Generate(code); });
}
void TASTList::GenerateMainBlock(TCodeList& code) {
  ForEach([&](TASTLink& i) { i.GenerateMainBlock(code); });
}
void TASTList::GenerateInterruptCode(TCodeList& code) {
  ForEach([&](TASTLink& i) { i.GenerateInterruptCode(code); });
}
void TASTList::GenerateConfig(TCodeList& code) {
  ForEach([&](TASTLink& i) { i.GenerateConfig(code); });
}
void TASTList::GenerateDeclares(TCodeList& code) {
  ForEach([&](TASTLink& i) { i.GenerateDeclares(code); });
}
void TASTList::WriteConstData(TCodeList& code) {
  ForEach([&](TASTLink& i) { i.WriteConstData(code); });
}
void TASTList::ListVariables(std::vector<std::string>& lines) {
  ForEach([&](TASTLink& i) { i.ListVariables(lines); });
}
void TASTList::ListExports(std::vector<std::string>& lines) {
  ForEach([&](TASTLink& i) { i.ListExports(lines); });
}

}  // namespace cv
