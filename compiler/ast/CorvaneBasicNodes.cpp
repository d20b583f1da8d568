// The node builders of the main parser: the one place that makes identifier, system-command,
// member-access and statement nodes for the productions, and files them into the tree.
//
// Design choice: the productions never name a statement or identifier class; they call these
// builders. Where this build holds no class for a node, its builder reports that once per file as
// system error 114, so the compilation stops before code generation, and frees what it was given.
#include <string>
#include <typeinfo>

#include "compiler/ast/CorvaneBasic.h"
#include "compiler/ast/CorvaneBasicErrors.h"
#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTConstPlace.h"
#include "compiler/ast/cASTDecConstArray.h"
#include "compiler/ast/cASTDecData.h"
#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTExpAlias.h"
#include "compiler/ast/cASTExpBinDeref.h"
#include "compiler/ast/cASTExpBinOp.h"
#include "compiler/ast/cASTExpExt.h"
#include "compiler/ast/cASTExpID.h"
#include "compiler/ast/cASTExpIDSystem.h"
#include "compiler/ast/cASTStatAsm.h"
#include "compiler/ast/cASTStatAssign.h"
#include "compiler/ast/cASTStatCall.h"
#include "compiler/ast/cASTStatCond.h"
#include "compiler/ast/cASTStatFor.h"
#include "compiler/ast/cASTStatWith.h"
#include "compiler/ast/cSymbol.h"
#include "compiler/driver/cASTError.h"

namespace cv {

using namespace basicerr;

namespace {

std::unique_ptr<TASTExp> NamedExpression(TASTNode* parent, TPosition position, const std::string& name) {
  auto node = std::make_unique<TASTExp>(parent);
  node->position = position;
  node->Name = name;
  return node;
}

}  // namespace

void TCorvaneBasic::Unavailable(const char* what, TPosition position) {
  if (unavailableReported_) return;
  unavailableReported_ = true;
  ASTError().SemanticError(kErrInternal, position, std::string(what) + " are not part of this build");
}

// ---- expressions ----------------------------------------------------------------------------

namespace {

TASTExpID* AsIdentifier(TASTExp* expression) {
  return dynamic_cast<TASTExpID*>(expression);
}

template <class T>
T* Filed(TASTNode* node) {
  return dynamic_cast<T*>(node);
}

}  // namespace

std::unique_ptr<TASTExp> TCorvaneBasic::NewIdentifier(TPosition position, const std::string& name) {
  return std::make_unique<TASTExpID>(Scope(), position, name);
}

std::unique_ptr<TASTExp> TCorvaneBasic::NewSystem(TPosition position, const std::string& word, uint8_t kind) {
  return std::make_unique<TASTExpIDSystem>(Scope(), position, word, kind);
}

std::unique_ptr<TASTExp> TCorvaneBasic::NewNameNode(TPosition position, const std::string& name) {
  return NamedExpression(Scope(), position, name);
}

bool TCorvaneBasic::IsIdentifier(const TASTExp* expression) const {
  return dynamic_cast<const TASTExpID*>(expression) != nullptr;
}

void TCorvaneBasic::AddArgument(TASTExp* target, std::unique_ptr<TASTExp> argument) {
  if (!argument) return;
  if (TASTExpID* identifier = AsIdentifier(target)) identifier->AddArgument(argument);
}

void TCorvaneBasic::MarkArgumentList(TASTExp* target) {
  if (target != nullptr) target->Kept = true;
}

void TCorvaneBasic::SetWithRelative(TASTExp* expression, bool flag) {
  if (expression != nullptr) expression->WithMember = flag;
}

void TCorvaneBasic::Bind(TASTExp* expression) {
  if (TASTExpID* identifier = AsIdentifier(expression)) identifier->BindSymbol(false);
}

// An identifier found through an enclosing WITH becomes a member access of the WITH's target.
std::unique_ptr<TASTExp> TCorvaneBasic::WrapWith(std::unique_ptr<TASTExp>& identifier) {
  TSym* symbol = identifier ? identifier->Symbol : nullptr;
  auto* target = symbol != nullptr ? dynamic_cast<TASTExp*>(symbol->withLink) : nullptr;
  if (target == nullptr) return nullptr;
  const TPosition at = identifier->position;
  auto base = std::make_unique<TASTExpAlias>(Scope(), target);
  return std::make_unique<TASTExpBinDerefWith>(Scope(), std::move(base), std::move(identifier), at);
}

// The folds of a bound identifier: a constant's value, a type name applied to a constant (or to
// the name of a constant), then an element of a constant array indexed by a constant.
std::unique_ptr<TASTExp> TCorvaneBasic::FoldIdentifier(std::unique_ptr<TASTExp> identifier) {
  TSym* symbol = identifier ? identifier->Symbol : nullptr;
  if (symbol != nullptr && !identifier->Kept &&
      (symbol->kinds.Has(kind::kFixedValue) || symbol->kinds.Has(kind::kConstant))) {
    TASTFixedValue fixed = FixedValue(*symbol, Scope(), identifier->position);
    std::unique_ptr<TASTExp> value = AsExpression(std::move(fixed.value));
    // A constant whose value was not formed keeps its name: an operand is never lost.
    if (!value) return identifier;
    if (symbol->kinds.Has(kind::kNothing)) {
      TKindSet types = value->TypeSet;
      types.Add(kind::kNothing);
      value->SetTypeFlags(types);
    }
    return value;
  }
  if (TASTExpID* id = AsIdentifier(identifier.get())) {
    std::unique_ptr<TASTExp> folded;
    if (id->IsConstantCast())
      folded = id->FoldConstantCast();
    else if (id->IsNamedConstantCast())
      folded = id->FoldNamedConstantCast();
    if (folded) identifier = std::move(folded);
  }
  if (TASTExpID* id = AsIdentifier(identifier.get()))
    if (std::unique_ptr<TASTExp> element = id->FoldConstArrayElement()) return element;
  return identifier;
}

// SIZEOF of one argument and CHECKPARAM with constant flags become constants where they stand.
std::unique_ptr<TASTExp> TCorvaneBasic::FoldSystem(std::unique_ptr<TASTExp> system) {
  auto* command = dynamic_cast<TASTExpIDSystem*>(system.get());
  if (command == nullptr) return system;
  std::unique_ptr<TASTExp> folded;
  if (command->IsSizeOf())
    folded = command->FoldSizeOf();
  else if (command->IsFoldableTest())
    folded = command->FoldTest();
  return folded ? std::move(folded) : std::move(system);
}

std::unique_ptr<TASTExp> TCorvaneBasic::NewDeref(std::unique_ptr<TASTExp> base,
                                                 std::unique_ptr<TASTExp> member, TPosition position) {
  return std::make_unique<TASTExpBinDeref>(Scope(), std::move(base), std::move(member), position);
}

std::unique_ptr<TASTExp> TCorvaneBasic::NewExtList(TPosition position) {
  return std::make_unique<TASTExpExt>(Scope(), position);
}

void TCorvaneBasic::AddExtItem(TASTExp* list, std::unique_ptr<TASTExp> item) {
  if (auto* ext = dynamic_cast<TASTExpExt*>(list)) ext->AddArgument(std::move(item));
}

void TCorvaneBasic::SetIncrement(TASTExp* identifier, int8_t pre, int8_t post) {
  if (TASTExpID* id = AsIdentifier(identifier)) id->SetIncrement(pre, post);
}

void TCorvaneBasic::SetExitTarget(TASTExp* system, const std::string& word) {
  if (auto* command = dynamic_cast<TASTExpIDSystem*>(system)) command->Qualifier = word;
}

// ---- statements -----------------------------------------------------------------------------

void TCorvaneBasic::AddAssign(std::unique_ptr<TASTExp> target, std::unique_ptr<TASTExp> value,
                              TPosition position) {
  auto assign = std::make_unique<TASTStatAssign>(Scope(), position);
  assign->SetTarget(std::move(target));
  assign->SetValue(std::move(value));
  File(std::move(assign));
}

// x op= v: the operation (x op v) at its own position, handed to the assignment with its target.
void TCorvaneBasic::AddOperatorAssign(std::unique_ptr<TASTExp> target, uint8_t code,
                                      std::unique_ptr<TASTExp> value, TPosition operationPosition,
                                      TPosition position) {
  auto operation =
      std::make_unique<TASTExpBinOp>(Scope(), code, std::move(target), std::move(value), operationPosition);
  TASTExp* left = operation->Left.get();
  auto assign = std::make_unique<TASTStatAssign>(Scope(), position);
  assign->SetOperatorValue(left, std::move(operation));
  File(std::move(assign));
}

// A STATIC variable's initial value runs once, from the unit's main block; the block that
// declares it lists it, so it runs only when that block is in use.
void TCorvaneBasic::AddStaticAssign(std::unique_ptr<TASTExp> target, std::unique_ptr<TASTExp> value,
                                    TPosition position) {
  auto assign = std::make_unique<TASTStatAssign>(Scope(), position);
  assign->SetTarget(std::move(target));
  assign->SetValue(std::move(value));
  tree->AddStaticAssignToScope(std::move(assign));
}

void TCorvaneBasic::AddCall(std::unique_ptr<TASTExp> target, TPosition position) {
  auto call = std::make_unique<TASTStatCall>(Scope(), position);
  call->SetExpression(std::move(target));
  File(std::move(call));
}

void TCorvaneBasic::AddCallEvent(std::unique_ptr<TASTExp> target, TPosition position) {
  auto call = std::make_unique<TASTStatCallEvent>(Scope(), position);
  call->SetExpression(std::move(target));
  File(std::move(call));
}

void TCorvaneBasic::AddGoto(const std::string& label, TPosition position) {
  File(std::make_unique<TASTStatLabelGoto>(Scope(), position, label));
}

// The call statement of a bare name just filed becomes a label (in the procedure's body block or
// the current statement block).
void TCorvaneBasic::CreateLabel() {
  tree->CreateLabel();
}

TASTNode* TCorvaneBasic::AddWhile(std::unique_ptr<TASTExp> condition, bool inverted, TPosition position,
                                  bool writtenAsDo) {
  auto loop = std::make_unique<TASTStatWhile>(Scope(), position);
  loop->writtenAsDo = writtenAsDo;
  loop->SetCondition(std::move(condition));
  loop->SetUntil(inverted);
  return tree->AddToScope(std::move(loop));
}

TASTNode* TCorvaneBasic::AddRepeat(TPosition position) {
  return tree->AddToScope(std::make_unique<TASTStatRepeat>(Scope(), position));
}

void TCorvaneBasic::SetCondition(TASTNode* conditional, std::unique_ptr<TASTExp> condition, bool inverted) {
  if (auto* statement = Filed<TASTStatConditional>(conditional)) {
    statement->SetCondition(std::move(condition));
    statement->SetUntil(inverted);
  }
}

TASTNode* TCorvaneBasic::AddFor(TPosition position) {
  return tree->AddToScope(std::make_unique<TASTStatForNext>(Scope(), position));
}

void TCorvaneBasic::ForPart(TASTNode* loop, int part, std::unique_ptr<TASTExp> expression) {
  auto* statement = Filed<TASTStatForNext>(loop);
  if (statement == nullptr) return;
  switch (part) {
    case 0:
      statement->SetVariable(std::move(expression));
      break;
    case 1:
      statement->SetStart(std::move(expression));
      break;
    case 2:
      statement->SetFinish(std::move(expression));
      break;
    default:
      statement->SetStep(std::move(expression));
      break;
  }
}

void TCorvaneBasic::ForNextName(TASTNode* loop, const std::string& name, TPosition position) {
  if (auto* statement = Filed<TASTStatForNext>(loop)) statement->CheckNextVariable(name, position);
}

TASTNode* TCorvaneBasic::AddSelect(TPosition position) {
  return tree->AddToScope(std::make_unique<TASTStatSelect>(Scope(), position));
}

void TCorvaneBasic::SetSelector(TASTNode* select, std::unique_ptr<TASTExp> selector) {
  if (auto* statement = Filed<TASTStatSelect>(select)) statement->SetSelector(std::move(selector));
}

std::unique_ptr<TASTExp> TCorvaneBasic::SelectorOperand(TASTNode* select, TPosition position) {
  auto* statement = Filed<TASTStatSelect>(select);
  if (statement == nullptr) return nullptr;
  std::unique_ptr<TASTExp> operand = statement->SelectorOperand();
  if (operand) operand->position = position;
  return operand;
}

TASTNode* TCorvaneBasic::AddIfThen(TPosition position) {
  return tree->AddToScope(std::make_unique<TASTStatIfThen>(Scope(), position));
}

TASTNode* TCorvaneBasic::AddIf(std::unique_ptr<TASTExp> condition, TPosition position) {
  auto arm = std::make_unique<TASTStatIf>(Scope(), position);
  arm->SetCondition(std::move(condition));
  return tree->AddToScope(std::move(arm));
}

TASTNode* TCorvaneBasic::AddElse(TPosition position) {
  return tree->AddToScope(std::make_unique<TASTStatElse>(Scope(), position));
}

TASTNode* TCorvaneBasic::NewWith(TPosition position) {
  pendingWith_ = std::make_unique<TASTStatWith>(Scope(), position);
  return pendingWith_.get();
}

void TCorvaneBasic::AddWithItem(TASTNode* with, std::unique_ptr<TASTExp> item) {
  if (auto* statement = Filed<TASTStatWith>(with); statement != nullptr && item)
    statement->AddItem(std::move(item));
}

TASTNode* TCorvaneBasic::FileWith(TASTNode* with) {
  if (!pendingWith_ || pendingWith_.get() != with) return nullptr;
  return tree->AddToScope(std::move(pendingWith_));
}

TASTNode* TCorvaneBasic::AddSave(TPosition position) {
  return tree->AddToScope(std::make_unique<TASTStatSave>(Scope(), position));
}

void TCorvaneBasic::AddSaveItem(TASTNode* save, std::unique_ptr<TASTExp> item) {
  if (auto* statement = Filed<TASTStatSave>(save); statement != nullptr && item)
    statement->AddItem(std::move(item));
}

void TCorvaneBasic::AddAsm(TPosition position, const std::vector<std::string>& lines) {
  auto block = std::make_unique<TASTStatAsm>(Scope(), 1, position);
  for (const std::string& line : lines)
    if (!block->AddLine(line)) break;
  File(std::move(block));
}

void TCorvaneBasic::AddCallInterrupt(std::unique_ptr<TASTExp> target, bool enable, TPosition position) {
  auto call = std::make_unique<TASTStatCallInterrupt>(Scope(), position);
  call->SetExpression(std::move(target));
  call->SetEnable(enable);
  File(std::move(call));
}

void TCorvaneBasic::AddSystemStatement(std::unique_ptr<TASTExp> system) {
  File(std::move(system));
}

// ---- constant arrays and EEPROM data ----------------------------------------------------------

TASTNode* TCorvaneBasic::NewConstArray(const std::string& name, TPosition position,
                                       const std::string& elementType) {
  constArray_ = std::make_unique<TASTDecConstArray>(Scope(), position, kScopePrivate, name);
  if (!elementType.empty()) SetConstArrayType(constArray_.get(), elementType, position);
  return constArray_.get();
}

void TCorvaneBasic::AddConstElement(TASTNode* array, std::unique_ptr<TASTExp> element) {
  if (auto* constants = Filed<TASTDecConstArray>(array); constants != nullptr && element)
    constants->AddElement(std::move(element));
}

std::string TCorvaneBasic::ConstArrayElementType(TASTNode* array) {
  auto* constants = Filed<TASTDecConstArray>(array);
  return constants != nullptr ? constants->ElementTypeName() : "";
}

void TCorvaneBasic::SetConstArrayType(TASTNode* array, const std::string& type, TPosition position) {
  if (auto* constants = Filed<TASTDecConstArray>(array)) constants->SetElementType(type, position);
}

void TCorvaneBasic::SetConstArrayLength(TASTNode* array, std::unique_ptr<TASTExp> length) {
  if (auto* constants = Filed<TASTDecConstArray>(array); constants != nullptr && length)
    constants->SetLength(std::move(length));
}

int32_t TCorvaneBasic::ConstArrayCount(TASTNode* array) {
  auto* constants = Filed<TASTDecConstArray>(array);
  return constants != nullptr ? constants->Count() : 0;
}

// The array and its program-memory variable block go to the current scope.
void TCorvaneBasic::FileConstArray(std::unique_ptr<TASTNode>& array) {
  auto* constants = Filed<TASTDecConstArray>(array.get());
  std::unique_ptr<TASTNode> block = constants != nullptr ? constants->CreateVarBlock() : nullptr;
  File(std::move(array));
  File(std::move(block));
}

void TCorvaneBasic::ReleaseConstArray() {
  constArray_.reset();
}

TASTNode* TCorvaneBasic::AddEepromBlock(TPosition position) {
  return tree->AddToScope(std::make_unique<TASTDecData>(Scope(), position));
}

void TCorvaneBasic::EepromAddress(TASTNode* block, std::unique_ptr<TASTExp> address) {
  if (auto* data = Filed<TASTDecData>(block); data != nullptr && address)
    data->SetAddress(std::move(address));
}

void TCorvaneBasic::EepromName(TASTNode* block, const std::string& name, TPosition position) {
  if (auto* data = Filed<TASTDecData>(block)) data->SetName(name, position);
}

void TCorvaneBasic::EepromItem(TASTNode* block, std::unique_ptr<TASTExp> item) {
  if (auto* data = Filed<TASTDecData>(block); data != nullptr && item) data->AddItem(std::move(item));
}

void TCorvaneBasic::EepromItemType(TASTNode* block, const std::string& type, TPosition position) {
  if (auto* data = Filed<TASTDecData>(block)) data->SetItemType(type, position);
}

// Blocks without an address follow each other: the next one starts where this one ends.
void TCorvaneBasic::EepromEnd(TASTNode* block) {
  if (auto* data = Filed<TASTDecData>(block)) ConstPlace().NextEepromAddress = data->EndAddress();
}

}  // namespace cv
