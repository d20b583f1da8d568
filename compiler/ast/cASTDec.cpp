// The declaration family's abstract levels: declaring a name, binding to an existing symbol,
// simplifying a value expression and the built-in procedure-reference type "sub".
//
// Design choice: a redeclaration is reported but the new symbol is still entered and shadows the
// old one in the nearest table, so the declaration goes on with a valid symbol and every later
// lookup of the name finds the latest declaration.
#include "compiler/ast/cASTDec.h"

#include "compiler/driver/cASTError.h"
#include "compiler/frontend/cPreControl.h"

namespace cv {

namespace {

constexpr int kErrRedeclared = 10;
constexpr int kErrIdentifierExpected = 11;
constexpr int kErrInvalidVariableType = 34;
constexpr int kErrSystem = 114;

// The node whose table AddSymbol enters into when it starts at the given node.
TASTNode* NearestTableNode(TASTNode* node) {
  while (node != nullptr && node->OwnTable() == nullptr) node = node->Parent();
  return node;
}

std::unique_ptr<TSym> NewSymbol(const std::string& name, uint8_t visibility, TASTNode* declaringNode) {
  auto symbol = std::make_unique<TSym>(name);
  symbol->scope = visibility;
  symbol->lookupScope = visibility;
  symbol->declaringNode = declaringNode;
  return symbol;
}

// Enters the symbol into the node's table so that a lookup of its name finds it first: a symbol
// of the same name already there stays alive (its declaration still points at it) but is found
// only after the new one.
TSym* EnterShadowing(TASTNode* tableNode, std::unique_ptr<TSym> symbol) {
  if (tableNode == nullptr || !symbol) return nullptr;
  TSymTable* table = tableNode->OwnTable();
  TSym* entered = symbol.get();
  TSymData* first = table->Find(entered->name);
  TSymData* entry = table->Add(entered->name);
  entry->object = std::move(symbol);
  if (first != nullptr && first != entry) std::swap(first->object, entry->object);
  return entered;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

// ---- TASTDec ------------------------------------------------------------------------------

int32_t TASTDec::VariableBits() {
  return 0;
}

int32_t TASTDec::StorageBits() {
  return 0;
}

// ---- TASTDecID ----------------------------------------------------------------------------

TSym* TASTDecID::RootSymbol(std::string_view lookupName) const {
  TASTNode* root = Root();
  if (root == nullptr) root = FindRoot();
  return root != nullptr ? root->FindScopeSymbol(lookupName) : nullptr;
}

void TASTDecID::Report(int number, std::string_view extra) const {
  ASTError().SemanticError(number, position, extra);
}

void TASTDecID::Declare(const std::string& declaredName, TASTNode* declaringNode, uint8_t visibility) {
  TSym* global = RootSymbol(declaredName);
  if (global != nullptr && global->staticFlag == 0) {
    Report(kErrRedeclared, declaredName);
  } else {
    TSym* near = FindScopeSymbol(declaredName);
    if (near != nullptr && near->staticFlag == 0) Report(kErrRedeclared, declaredName);
  }
  TASTNode* tableNode = NearestTableNode(this);
  symbol = EnterShadowing(tableNode, NewSymbol(declaredName, visibility, declaringNode));
  if (symbol == nullptr || visibility != kScopeGlobal) return;
  TASTNode* root = Root() != nullptr ? Root() : FindRoot();
  // A Global name declared straight into the root's table needs no reference beside it.
  if (root != nullptr && root != tableNode) root->AddSymbol(TSym::CreateReference(*symbol));
}

void TASTDecID::BindSymbol(const std::string& typeName) {
  TSym* found = RootSymbol(typeName);
  if (found == nullptr) found = FindSymbol(typeName);
  if (found == nullptr) Report(kErrInvalidVariableType, typeName);
  symbol = found;
}

void TASTDecID::SetSystem(bool flag) {
  if (symbol != nullptr) symbol->systemFlag = flag ? 1 : 0;
}

void TASTDecID::SetKinds(const TKindSet& kinds) {
  if (symbol != nullptr) symbol->kinds = kinds;
}

void TASTDecID::SetBaseTypeCode(uint8_t code) {
  if (symbol != nullptr) symbol->baseType = code;
}

void TASTDecID::SetObjectFlag(uint8_t flag) {
  if (symbol != nullptr) symbol->objectByte = flag;
}

void TASTDecID::SetSigned(bool flag) {
  if (symbol != nullptr) symbol->isSigned = flag ? 1 : 0;
}

std::string TASTDecID::ScopeWord(uint8_t visibility) {
  switch (visibility) {
    case kScopePublic:
      return "Public";
    case kScopeGlobal:
      return "Global";
    default:
      return "Private";
  }
}

bool TASTDecID::IsUsed() {
  return symbol != nullptr && symbol->useCount > 0;
}

void TASTDecID::ListExports(std::vector<std::string>& lines) {
  static constexpr TKindSet kExported{5, 9, 11, 13, 14, 15, 16, 17, 18, 19, 20, 25, 26, 32};
  if (symbol != nullptr && SymKindIn(symbol->kinds, kExported)) lines.push_back(symbol->name);
}

// ---- TASTDecIDExp -------------------------------------------------------------------------

TASTDecIDExp::~TASTDecIDExp() = default;

void TASTDecIDExp::SetValue(std::unique_ptr<TASTExp> expression) {
  value_ = std::move(expression);
  if (!value_) return;
  bool changed = false;
  value_->RewriteMembers(value_, changed);
  if (!value_) return;
  value_ = PromoteExtendedCommand(std::move(value_));
  // Folding and simplifying can each expose work for the other; a bound keeps a faulty node
  // that keeps reporting a change from looping for ever.
  for (int round = 0; value_ && round < 1000; ++round) {
    changed = false;
    value_->FoldConstants(value_, changed);
    if (value_) value_->Simplify(value_, changed);
    if (!changed) break;
  }
}

TSym* TASTDecIDExp::SubType(const std::string& typeName) {
  if (!EqualsNoCase(typeName, "sub")) return nullptr;
  TASTNode* root = Root() != nullptr ? Root() : FindRoot();
  if (root == nullptr) return nullptr;
  TSym* sub = root->FindScopeSymbol("sub");
  if (sub == nullptr) {
    auto created = std::make_unique<TSym>("sub");
    created->scope = kScopeGlobal;
    created->lookupScope = kScopeGlobal;
    created->objectByte = 0;
    created->kinds = TKindSet{kind::kType};
    created->baseType = basetype::kOrdinal;
    created->elementSize = 16;
    created->userDeclared = 0;
    sub = root->AddSymbol(std::move(created));
    if (sub == nullptr) return nullptr;
  }
  if (PreControl().IsLargeRom()) sub->elementSize = 32;
  sub->kinds.Add(kind::kSub);
  return sub;
}

// ---- TASTDecIDScope -----------------------------------------------------------------------

void TASTDecIDScope::Declare(const std::string& declaredName, TASTNode* declaringNode, uint8_t visibility) {
  if (RootSymbol(declaredName) != nullptr) {
    Report(kErrIdentifierExpected);
    return;
  }
  if (OwnTable() == nullptr) {
    Report(kErrSystem, declaredName);
    return;
  }
  TASTNode* parent = Parent();
  if (parent == nullptr) {
    Report(kErrSystem, declaredName);
    return;
  }
  if (TSym* found = parent->FindScopeSymbol(declaredName)) {
    if (SymKindIn(found->kinds, TKindSet{kind::kSub, kind::kFunction, kind::kMacro})) {
      symbol = found;
      found->overloadMark = 1;
    } else {
      Report(kErrRedeclared, declaredName);
    }
    return;
  }
  symbol = EnterShadowing(NearestTableNode(parent), NewSymbol(declaredName, visibility, declaringNode));
  if (symbol == nullptr || visibility != kScopeGlobal) return;
  TASTNode* root = Root() != nullptr ? Root() : FindRoot();
  if (root != nullptr && root != NearestTableNode(parent)) root->AddSymbol(TSym::CreateReference(*symbol));
}

}  // namespace cv
