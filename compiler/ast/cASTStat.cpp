// The statement base and the statement block: filing of the parsed nodes, the dead flag and the
// pass order of a block (own variable blocks, declarations, statements).
#include "compiler/ast/cASTStat.h"

#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTDecVar.h"
#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTExpID.h"
#include "compiler/ast/cASTExpIDSystem.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/ast/cASTOpcodes.h"
#include "compiler/driver/cASTError.h"

namespace cv {

// ---- helpers ----

void StoreExpression(TASTNode* holder, std::unique_ptr<TASTExp>& field, std::unique_ptr<TASTExp> expression,
                     bool promote) {
  field = std::move(expression);
  if (!field) return;
  field->SetParent(holder);
  if (promote) {
    RewriteExpression(field);
  } else {
    bool changed = false;
    field->RewriteMembers(field, changed);
    for (int round = 0; field && round < 10000; ++round) {
      changed = false;
      field->FoldConstants(field, changed);
      if (field) field->Simplify(field, changed);
      if (!changed) break;
    }
  }
  if (field) field->SetParent(holder);
}

void StatError(int number, TPosition pos, std::string_view extra) {
  ASTError().SemanticError(number, pos, extra);
}

bool IsIdentifierExpression(const TASTExp* expression) {
  return dynamic_cast<const TASTExpID*>(expression) != nullptr;
}

TSym* RootTableSymbol(const TASTNode* node, std::string_view name) {
  if (node == nullptr) return nullptr;
  TASTNode* root = node->Root() != nullptr ? node->Root() : node->FindRoot();
  return root != nullptr ? root->FindScopeSymbol(name) : nullptr;
}

void RemoveStatement(TASTStatement& statement) {
  if (statement.IsDead()) return;
  statement.CountUse(false);
  statement.SetDead(true);
}

std::unique_ptr<TASTExp> WrapInAddressOf(TASTNode* parent, std::unique_ptr<TASTExp> value) {
  if (!value) return value;
  const TPosition at = value->position;
  auto wrapper = std::make_unique<TASTExpIDSystem>(parent, at, "AddressOf", syskind::kAddressOf);
  wrapper->BindSymbol(false);
  wrapper->AddArgument(value);
  wrapper->Resolve();
  return wrapper;
}

uint8_t SystemCommandKind(const TASTExp* expression) {
  const auto* command = dynamic_cast<const TASTExpIDSystem*>(expression);
  return command != nullptr ? command->Kind : 0;
}

// ---- TASTStatement ----

TASTStatement::TASTStatement(TASTNode* parent, uint32_t bucketCount, TPosition pos)
    : TASTDecList(parent, bucketCount) {
  position = pos;
}

TASTNode* TASTStatement::AddItem(std::unique_ptr<TASTNode> node) {
  auto* link = dynamic_cast<TASTLink*>(node.get());
  if (link == nullptr) return nullptr;  // freed
  node.release();
  AddVarBlock(std::unique_ptr<TASTLink>(link));
  return link;
}

void TASTStatement::PrepareCode(TCodeList& code) {
  TASTDecList::PrepareCode(code);
  code.FreeTemps();
}

void TASTStatement::Generate(TCodeList& code) {
  TASTDecList::Generate(code);
  code.FreeTemps();
}

bool IsDeadStatement(const TASTNode* node) {
  const auto* statement = dynamic_cast<const TASTStatement*>(node);
  return statement != nullptr && statement->IsDead();
}

// ---- TASTStatBlock ----

TASTStatBlock::TASTStatBlock(TASTNode* parent, uint32_t bucketCount)
    : TASTStatBlock(parent, bucketCount, kNoPosition) {}

TASTStatBlock::TASTStatBlock(TASTNode* parent, uint32_t bucketCount, TPosition pos)
    : TASTStatement(parent, bucketCount, pos), declarations_(this), statements_(this) {}

bool TASTStatBlock::InInterruptHandler() const {
  TASTNode* proc = EnclosingProc(const_cast<TASTStatBlock*>(this));
  return dynamic_cast<TASTDecInterrupt*>(proc) != nullptr;
}

TASTNode* TASTStatBlock::AddItem(std::unique_ptr<TASTNode> node) {
  TASTNode* raw = node.get();
  if (raw == nullptr) return nullptr;
  // Statements, and the built-in commands the parsers add as statements (EXIT, CONTINUE, RETURN).
  if (dynamic_cast<TASTStatement*>(raw) != nullptr || dynamic_cast<TASTExpIDSystem*>(raw) != nullptr) {
    raw->SetParent(this);
    std::unique_ptr<TASTLink> link(static_cast<TASTLink*>(node.release()));
    return statements_.Add(link) == 1 ? raw : nullptr;
  }
  if (auto* block = dynamic_cast<TASTDecVarBlock*>(raw)) {
    block->SetStorageClass(InInterruptHandler() ? storage::kInterruptLocal : storage::kLocal);
    return TASTStatement::AddItem(std::move(node));
  }
  if (dynamic_cast<IASTVarBlock*>(raw) != nullptr) return TASTStatement::AddItem(std::move(node));
  if (dynamic_cast<TASTDec*>(raw) != nullptr) {
    std::unique_ptr<TASTLink> link(static_cast<TASTLink*>(node.release()));
    return declarations_.Add(link) == 1 ? raw : nullptr;
  }
  return nullptr;  // not filed: freed
}

bool TASTStatBlock::AllDead() const {
  for (TASTLink* s = statements_.First(); s != nullptr; s = s->Next())
    if (!IsDeadStatement(s)) return false;
  return true;
}

std::unique_ptr<TASTNode> TASTStatBlock::TakeLastStatement() {
  TASTLink* last = statements_.Last();
  if (last == nullptr) return nullptr;
  return statements_.Unlink(last);
}

void TASTStatBlock::AddStaticAssign(TASTNode* assignment) {
  if (assignment == nullptr) return;
  staticAssigns_.push_back(assignment);
  if (auto* statement = dynamic_cast<TASTStatement*>(assignment)) statement->SetDead(true);
}

void TASTStatBlock::Clear() {
  TASTDecList::Clear();
  declarations_.Clear();
  statements_.Clear();
  staticAssigns_.clear();
}

void TASTStatBlock::Dump(std::vector<std::string>& lines) {
  TASTDecList::Dump(lines);
  declarations_.Dump(lines);
  statements_.Dump(lines);
}

void TASTStatBlock::Resolve() {
  TASTDecList::Resolve();
  declarations_.Resolve();
  statements_.Resolve();
}

void TASTStatBlock::CheckTypes() {
  TASTDecList::CheckTypes();
  declarations_.CheckTypes();
  statements_.CheckTypes();
}

void TASTStatBlock::Optimise() {
  TASTDecList::Optimise();
  declarations_.Optimise();
  statements_.Optimise();
}

void TASTStatBlock::CollectCallOrder(TCodeList& code) {
  TASTDecList::CollectCallOrder(code);
  declarations_.CollectCallOrder(code);
  statements_.CollectCallOrder(code);
}

void TASTStatBlock::AnalyseAccess(TCodeList& code) {
  TASTDecList::AnalyseAccess(code);
  declarations_.AnalyseAccess(code);
  statements_.AnalyseAccess(code);
}

void TASTStatBlock::AddDebugInfo(TDebugInfo& debug) {
  TASTDecList::AddDebugInfo(debug);
  declarations_.AddDebugInfo(debug);
  statements_.AddDebugInfo(debug);
}

void TASTStatBlock::PrepareCode(TCodeList& code) {
  TASTStatement::PrepareCode(code);
  declarations_.PrepareCode(code);
  statements_.PrepareCode(code);
}

void TASTStatBlock::BuildCallGraph(TCodeList& code) {
  declarations_.BuildCallGraph(code);
  statements_.BuildCallGraph(code);
}

void TASTStatBlock::CountUse(bool increment) {
  if (IsDead()) return;
  declarations_.CountUse(increment);
  statements_.CountUse(increment);
  const bool live = statements_.IsUsed();
  for (TASTNode* assignment : staticAssigns_) {
    if (auto* statement = dynamic_cast<TASTStatement*>(assignment)) statement->SetDead(!live);
    assignment->CountUse(live);
  }
}

bool TASTStatBlock::IsUsed() {
  return statements_.IsUsed();
}

void TASTStatBlock::PropagateSizes() {
  statements_.PropagateSizes();
}

void TASTStatBlock::Generate(TCodeList& code) {
  TASTStatement::Generate(code);
  declarations_.Generate(code);
  statements_.Generate(code);
}

void TASTStatBlock::WriteConstData(TCodeList& code) {
  declarations_.WriteConstData(code);
  statements_.WriteConstData(code);
}

int32_t TASTStatBlock::VariableBits() {
  int32_t bits = TASTDecList::VariableBits();
  for (TASTLink* s = statements_.First(); s != nullptr; s = s->Next())
    if (auto* statement = dynamic_cast<TASTStatement*>(s)) bits += statement->VariableBits();
  return bits;
}

int32_t TASTStatBlock::StorageBits() {
  int32_t bits = TASTDecList::StorageBits();
  for (TASTLink* s = statements_.First(); s != nullptr; s = s->Next())
    if (auto* statement = dynamic_cast<TASTStatement*>(s)) bits += statement->StorageBits();
  return bits;
}

}  // namespace cv
