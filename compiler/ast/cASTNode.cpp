// The node base: construction, the base behaviour of the 31 passes, name lookup through the
// parent chain and the registration entries of the declaration registry.
#include "compiler/ast/cASTNode.h"

#include <algorithm>

namespace cv {

TASTNode::TASTNode(TASTNode* parent, uint32_t bucketCount) {
  SetParent(parent);
  if (bucketCount != 0) table_ = std::make_unique<TSymTable>(bucketCount);
}

TASTNode::~TASTNode() {
  // A registry entry must never answer a freed node.
  for (TSymData* entry : registrations_)
    if (entry->reference == this) entry->reference = nullptr;
}

void TASTNode::SetParent(TASTNode* parent) {
  parent_ = parent;
  root_ = FindRoot();
}

TASTNode* TASTNode::FindRoot() const {
  const TASTNode* top = this;
  while (top->parent_ != nullptr) top = top->parent_;
  return top->table_ ? const_cast<TASTNode*>(top) : nullptr;
}

// ---- lookups ---------------------------------------------------------------------------------

TSym* TASTNode::OwnTableSymbol(std::string_view name) const {
  if (!table_) return nullptr;
  TSymData* entry = table_->Find(name);
  return entry ? entry->ObjectAs<TSym>() : nullptr;
}

TSym* TASTNode::FollowReference(TSym* symbol) {
  if (symbol == nullptr) return nullptr;
  symbol->lookupScope = symbol->scope;
  if (symbol->referencedSymbol != nullptr) {
    symbol->referencedSymbol->lookupScope = symbol->scope;
    return symbol->referencedSymbol;
  }
  return symbol;
}

TSym* TASTNode::FindSymbol(std::string_view name) {
  TSym* found = OwnTableSymbol(name);
  if (found == nullptr && parent_ != nullptr) return parent_->FindSymbol(name);
  return FollowReference(found);
}

TSym* TASTNode::FindLocalSymbol(std::string_view name) {
  return FollowReference(OwnTableSymbol(name));
}

TSym* TASTNode::FindSymbolUnfiltered(std::string_view name) {
  TSym* found = OwnTableSymbol(name);
  if (found == nullptr && parent_ != nullptr) return parent_->FindSymbolUnfiltered(name);
  return FollowReference(found);
}

TSym* TASTNode::FindScopeSymbol(std::string_view name) {
  if (table_) return FollowReference(OwnTableSymbol(name));
  return parent_ != nullptr ? parent_->FindScopeSymbol(name) : nullptr;
}

TSym* TASTNode::AddSymbol(std::unique_ptr<TSym> symbol) {
  if (!symbol) return nullptr;
  for (TASTNode* n = this; n != nullptr; n = n->parent_) {
    if (!n->table_) continue;
    TSymData* entry = n->table_->Add(symbol->name);
    TSym* entered = symbol.get();
    entry->object = std::move(symbol);
    return entered;
  }
  return nullptr;
}

// ---- registration entries ------------------------------------------------------------------

void TASTNode::AttachRegistration(TSymData* entry) {
  if (entry == nullptr) return;
  entry->reference = this;
  if (std::find(registrations_.begin(), registrations_.end(), entry) == registrations_.end())
    registrations_.push_back(entry);
}

void TASTNode::TakeRegistrations(TASTNode& other) {
  if (&other == this) return;
  std::vector<TSymData*> taken;
  taken.swap(other.registrations_);
  for (TSymData* entry : taken) AttachRegistration(entry);
}

void TASTNode::DetachRegistration(TSymData* entry) {
  registrations_.erase(std::remove(registrations_.begin(), registrations_.end(), entry),
                       registrations_.end());
}

// ---- base behaviour of the passes --------------------------------------------------------------

void TASTNode::Clear() {
  if (table_) table_->Clear();
}
bool TASTNode::References(TSym*) {
  return false;
}
void TASTNode::Explore(TASTExplorer&) {}
void TASTNode::Dump(std::vector<std::string>&) {}
void TASTNode::ResolveDeclarations() {}
void TASTNode::Resolve() {}
void TASTNode::CheckTypes() {}
void TASTNode::Optimise() {}
void TASTNode::CollectCallOrder(TCodeList&) {}
void TASTNode::AnalyseAccess(TCodeList&) {}
void TASTNode::AddDebugInfo(TDebugInfo&) {}
void TASTNode::PrepareCode(TCodeList&) {}
void TASTNode::PrepareInterruptCode(TCodeList&) {}
void TASTNode::BuildCallGraph(TCodeList&) {}
void TASTNode::AddArgumentCallees(TASTCalleeList&) {}
void TASTNode::CountUse(bool) {}
bool TASTNode::IsUsed() {
  return false;
}
bool TASTNode::OverlapsSymbol(TSym*, bool) {
  return false;
}
void TASTNode::PropagateSizes() {}
void TASTNode::Generate(TCodeList&) {}
void TASTNode::GenerateMainBlock(TCodeList&) {}
void TASTNode::GenerateInterruptCode(TCodeList&) {}
void TASTNode::GenerateConfig(TCodeList&) {}
void TASTNode::GenerateDeclares(TCodeList&) {}
void TASTNode::WriteConstData(TCodeList&) {}
void TASTNode::ListVariables(std::vector<std::string>&) {}
void TASTNode::ListExports(std::vector<std::string>&) {}

}  // namespace cv
