// The compound sub: COMPOUND SUB name(member, member, ...). Its declaration, the resolution of
// the member names into member items, the checks of the members and the cursor that hands the
// members out, one per argument, while a call of the compound is expanded.
//
// Design choice: the member that takes a parameter (the last one found) is the parameterised
// member; the cursor stays on it for every argument and moves on past the others, so
// "Out(a, b)" with members (Open, Put, Close) calls Open, Put a, Put b, and the finishing step
// hands out Close.
#include "compiler/ast/cASTDecProc.h"

#include "compiler/ast/cASTExplorer.h"
#include "compiler/driver/cASTError.h"

namespace cv {

namespace {
constexpr int kErrRedeclared = 10;
constexpr int kErrIdentifierExpected = 11;
constexpr int kErrSubExpected = 152;
constexpr int kErrCompoundMember = 153;
constexpr int kErrTooManyFormals = 155;
constexpr int kErrUnsatisfiedForward = 165;

TASTDecProc* ProcedureOf(const TSym* symbol) {
  return symbol != nullptr ? dynamic_cast<TASTDecProc*>(symbol->declaringNode) : nullptr;
}

bool TakesParameters(const TSym* symbol) {
  const TASTDecProc* procedure = ProcedureOf(symbol);
  return procedure != nullptr && procedure->ParameterCount() > 0;
}

// Private members of a public compound become visible (2) to the importer, with their overloads.
void Publish(TSym& member) {
  if (member.scope != kScopePrivate) return;
  member.scope = 2;
  for (TASTNode* node : member.members)
    if (auto* procedure = dynamic_cast<TASTDecProc*>(node);
        procedure != nullptr && procedure->symbol != nullptr && procedure->symbol->scope == kScopePrivate)
      procedure->symbol->scope = 2;
}
}  // namespace

TASTDecProcMulti::TASTDecProcMulti(TASTNode* parent, TPosition pos, uint8_t visibility,
                                   const std::string& procName)
    : TASTDecID(parent) {
  position = pos;
  name = procName;
  TSym* existing = parent != nullptr ? parent->FindScopeSymbol(procName) : nullptr;
  if (existing == nullptr) {
    Declare(procName, this, visibility);
    SetKinds(TKindSet{kind::kSub, kind::kDefined, kind::kCompound});
    return;
  }
  if (existing->Holds(kind::kCompound) && existing->Holds(kind::kPrototype) &&
      !existing->Holds(kind::kDefined)) {
    symbol = existing;
    symbol->declaringNode = this;
    symbol->scope = visibility;
    symbol->kinds.Add(kind::kDefined);
    return;
  }
  Report(kErrRedeclared, procName);
}

int32_t TASTDecProcMulti::ParameterisedCount() const {
  int32_t count = 0;
  for (const TASTProcItem& item : items_)
    if (TakesParameters(item.symbol)) ++count;
  return count;
}

void TASTDecProcMulti::Rewind() {
  current_ = 0;
  finishing_ = 0;
}

TSym* TASTDecProcMulti::CurrentMember() {
  if (finishing_ || items_.empty()) return nullptr;
  const int32_t last = static_cast<int32_t>(items_.size()) - 1;
  if (current_ > last) current_ = last;
  TSym* member = items_[static_cast<size_t>(current_)].symbol;
  if (member != parameterised_ && current_ < last) ++current_;
  return member;
}

TSym* TASTDecProcMulti::NextMember() {
  finishing_ = 1;
  if (items_.empty()) return nullptr;
  ++current_;
  if (current_ >= static_cast<int32_t>(items_.size())) return nullptr;
  return items_[static_cast<size_t>(current_)].symbol;
}

bool TASTDecProcMulti::CurrentTakesArgument() const {
  if (items_.empty()) return false;
  const size_t at = std::min(static_cast<size_t>(current_ < 0 ? 0 : current_), items_.size() - 1);
  return TakesParameters(items_[at].symbol);
}

void TASTDecProcMulti::GetMembers(std::vector<TSym*>& list) const {
  for (const TASTProcItem& item : items_) list.push_back(item.symbol);
}

void TASTDecProcMulti::Explore(TASTExplorer& explorer) {
  if (symbol == nullptr) return;
  explorer.AddSub(symbol, symbol->scope, name, position.line, position.column);
}

void TASTDecProcMulti::ResolveDeclarations() {
  for (const TMemberName& pending : members_) {
    TSym* found = FindSymbol(pending.text);
    if (found == nullptr) {
      ASTError().SemanticError(kErrIdentifierExpected, pending.position);
      continue;
    }
    if (symbol == nullptr) continue;
    items_.push_back({found, pending.position});
    if (TakesParameters(found)) parameterised_ = found;
    if (symbol->scope == kScopePublic) Publish(*found);
  }
  members_.clear();
}

void TASTDecProcMulti::CheckTypes() {
  if (symbol == nullptr) return;
  if (symbol->Holds(kind::kPrototype) && !symbol->Holds(kind::kDefined)) {
    Report(kErrUnsatisfiedForward);
    return;
  }
  for (const TASTProcItem& item : items_) {
    const TSym* member = item.symbol;
    int error = 0;
    if (member->Holds(kind::kCompound))
      error = kErrCompoundMember;
    else if (!member->Holds(kind::kSub) || member->Holds(kind::kFunction))
      error = kErrSubExpected;
    else if (const TASTDecProc* procedure = ProcedureOf(member);
             procedure != nullptr && procedure->ParameterCount() > 1)
      error = kErrTooManyFormals;
    if (error != 0) {
      ASTError().SemanticError(error, item.position);
      return;
    }
  }
}

}  // namespace cv
