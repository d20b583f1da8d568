// The node builders of the main parser: the one place that makes identifier, system-command,
// member-access and statement nodes for the productions, and files them into the tree.
//
// Design choice: the productions never name a statement or identifier class; they call these
// builders. Where this build holds no class for a node, its builder reports that once per file as
// system error 114 (so the compilation stops before code generation) and frees what it was given;
// an identifier is then a bare expression node carrying its name and bound symbol, which is all
// the constant folding, the CONFIG values and the label rule read of it.
#include <string>
#include <typeinfo>

#include "compiler/ast/CorvaneBasic.h"
#include "compiler/ast/CorvaneBasicErrors.h"
#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTServices.h"
#include "compiler/ast/cSymbol.h"
#include "compiler/driver/cASTError.h"

namespace cv {

using namespace basicerr;

namespace {

std::unique_ptr<TASTExp> AsExpression(std::unique_ptr<TASTLink> node) {
  if (!node) return nullptr;
  if (auto* expression = dynamic_cast<TASTExp*>(node.get())) {
    node.release();
    return std::unique_ptr<TASTExp>(expression);
  }
  return nullptr;
}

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

std::unique_ptr<TASTExp> TCorvaneBasic::NewIdentifier(TPosition position, const std::string& name) {
  return NamedExpression(Scope(), position, name);
}

std::unique_ptr<TASTExp> TCorvaneBasic::NewSystem(TPosition position, const std::string& word, uint8_t kind) {
  (void)kind;
  Unavailable("system command nodes", position);
  return NamedExpression(Scope(), position, word);
}

std::unique_ptr<TASTExp> TCorvaneBasic::NewNameNode(TPosition position, const std::string& name) {
  return NamedExpression(Scope(), position, name);
}

bool TCorvaneBasic::IsIdentifier(const TASTExp* expression) const {
  return expression != nullptr && typeid(*expression) == typeid(TASTExp) && !expression->Name.empty();
}

void TCorvaneBasic::AddArgument(TASTExp* target, std::unique_ptr<TASTExp> argument) {
  if (target == nullptr || !argument) return;
  Unavailable("argument lists", argument->position);
}

void TCorvaneBasic::MarkArgumentList(TASTExp* target) {
  if (target != nullptr) target->Kept = true;
}

void TCorvaneBasic::SetWithRelative(TASTExp* expression, bool flag) {
  (void)expression;
  (void)flag;
}

void TCorvaneBasic::Bind(TASTExp* expression) {
  if (!IsIdentifier(expression) || Scope() == nullptr) return;
  expression->Symbol = Scope()->FindSymbol(expression->Name);
}

std::unique_ptr<TASTExp> TCorvaneBasic::WrapWith(std::unique_ptr<TASTExp>& identifier) {
  (void)identifier;
  return nullptr;
}

// A name of a constant becomes a copy of its value at the name's position.
std::unique_ptr<TASTExp> TCorvaneBasic::FoldIdentifier(std::unique_ptr<TASTExp> identifier) {
  TSym* symbol = identifier ? identifier->Symbol : nullptr;
  if (symbol == nullptr || identifier->Kept) return identifier;
  if (!symbol->kinds.Has(kind::kFixedValue) && !symbol->kinds.Has(kind::kConstant)) return identifier;
  const auto& fixedValue = ASTRootServices().expressions.fixedValue;
  if (!fixedValue) return identifier;
  TASTFixedValue fixed = fixedValue(*symbol, Scope(), identifier->position);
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

std::unique_ptr<TASTExp> TCorvaneBasic::FoldSystem(std::unique_ptr<TASTExp> system) {
  return system;
}

std::unique_ptr<TASTExp> TCorvaneBasic::NewDeref(std::unique_ptr<TASTExp> base,
                                                 std::unique_ptr<TASTExp> member, TPosition position) {
  (void)member;
  Unavailable("member access nodes", position);
  return base;
}

std::unique_ptr<TASTExp> TCorvaneBasic::NewExtList(TPosition position) {
  Unavailable("extended argument lists", position);
  return nullptr;
}

void TCorvaneBasic::AddExtItem(TASTExp* list, std::unique_ptr<TASTExp> item) {
  (void)list;
  (void)item;
}

void TCorvaneBasic::SetIncrement(TASTExp* identifier, int8_t pre, int8_t post) {
  if (identifier != nullptr && (pre != 0 || post != 0)) Unavailable("pointer steps", identifier->position);
}

void TCorvaneBasic::SetExitTarget(TASTExp* system, const std::string& word) {
  (void)system;
  (void)word;
}

// ---- statements -----------------------------------------------------------------------------

void TCorvaneBasic::AddAssign(std::unique_ptr<TASTExp> target, std::unique_ptr<TASTExp> value,
                              TPosition position) {
  (void)target;
  (void)value;
  Unavailable("statement nodes", position);
}

void TCorvaneBasic::AddOperatorAssign(std::unique_ptr<TASTExp> target, uint8_t code,
                                      std::unique_ptr<TASTExp> value, TPosition operationPosition,
                                      TPosition position) {
  (void)target;
  (void)code;
  (void)value;
  (void)operationPosition;
  Unavailable("statement nodes", position);
}

void TCorvaneBasic::AddStaticAssign(std::unique_ptr<TASTExp> target, std::unique_ptr<TASTExp> value,
                                    TPosition position) {
  (void)target;
  (void)value;
  Unavailable("statement nodes", position);
}

void TCorvaneBasic::AddCall(std::unique_ptr<TASTExp> target, TPosition position) {
  (void)target;
  Unavailable("statement nodes", position);
}

void TCorvaneBasic::AddCallEvent(std::unique_ptr<TASTExp> target, TPosition position) {
  (void)target;
  Unavailable("statement nodes", position);
}

void TCorvaneBasic::AddGoto(const std::string& label, TPosition position) {
  (void)label;
  Unavailable("statement nodes", position);
}

void TCorvaneBasic::CreateLabel() {
  tree->CreateLabel();
}

TASTNode* TCorvaneBasic::AddWhile(std::unique_ptr<TASTExp> condition, bool inverted, TPosition position) {
  (void)condition;
  (void)inverted;
  Unavailable("statement nodes", position);
  return nullptr;
}

TASTNode* TCorvaneBasic::AddRepeat(TPosition position) {
  Unavailable("statement nodes", position);
  return nullptr;
}

void TCorvaneBasic::SetCondition(TASTNode* conditional, std::unique_ptr<TASTExp> condition, bool inverted) {
  (void)conditional;
  (void)condition;
  (void)inverted;
}

TASTNode* TCorvaneBasic::AddFor(TPosition position) {
  Unavailable("statement nodes", position);
  return nullptr;
}

void TCorvaneBasic::ForPart(TASTNode* loop, int part, std::unique_ptr<TASTExp> expression) {
  (void)loop;
  (void)part;
  (void)expression;
}

void TCorvaneBasic::ForNextName(TASTNode* loop, const std::string& name, TPosition position) {
  (void)loop;
  (void)name;
  (void)position;
}

TASTNode* TCorvaneBasic::AddSelect(TPosition position) {
  Unavailable("statement nodes", position);
  return nullptr;
}

void TCorvaneBasic::SetSelector(TASTNode* select, std::unique_ptr<TASTExp> selector) {
  (void)select;
  (void)selector;
}

std::unique_ptr<TASTExp> TCorvaneBasic::SelectorOperand(TASTNode* select, TPosition position) {
  (void)select;
  (void)position;
  return nullptr;
}

TASTNode* TCorvaneBasic::AddIfThen(TPosition position) {
  Unavailable("statement nodes", position);
  return nullptr;
}

TASTNode* TCorvaneBasic::AddIf(std::unique_ptr<TASTExp> condition, TPosition position) {
  (void)condition;
  Unavailable("statement nodes", position);
  return nullptr;
}

TASTNode* TCorvaneBasic::AddElse(TPosition position) {
  Unavailable("statement nodes", position);
  return nullptr;
}

TASTNode* TCorvaneBasic::NewWith(TPosition position) {
  Unavailable("statement nodes", position);
  return nullptr;
}

void TCorvaneBasic::AddWithItem(TASTNode* with, std::unique_ptr<TASTExp> item) {
  (void)with;
  (void)item;
}

TASTNode* TCorvaneBasic::FileWith(TASTNode* with) {
  return with;
}

TASTNode* TCorvaneBasic::AddSave(TPosition position) {
  Unavailable("statement nodes", position);
  return nullptr;
}

void TCorvaneBasic::AddSaveItem(TASTNode* save, std::unique_ptr<TASTExp> item) {
  (void)save;
  (void)item;
}

void TCorvaneBasic::AddAsm(TPosition position, const std::vector<std::string>& lines) {
  (void)lines;
  Unavailable("statement nodes", position);
}

void TCorvaneBasic::AddCallInterrupt(std::unique_ptr<TASTExp> target, bool enable, TPosition position) {
  (void)target;
  (void)enable;
  Unavailable("statement nodes", position);
}

void TCorvaneBasic::AddSystemStatement(std::unique_ptr<TASTExp> system) {
  if (system) Unavailable("statement nodes", system->position);
}

// ---- constant arrays and EEPROM data ----------------------------------------------------------

TASTNode* TCorvaneBasic::NewConstArray(const std::string& name, TPosition position,
                                       const std::string& elementType) {
  (void)name;
  (void)elementType;
  Unavailable("constant arrays", position);
  constArray_.reset();
  return nullptr;
}

void TCorvaneBasic::AddConstElement(TASTNode* array, std::unique_ptr<TASTExp> element) {
  (void)array;
  (void)element;
}

std::string TCorvaneBasic::ConstArrayElementType(TASTNode* array) {
  (void)array;
  return "";
}

void TCorvaneBasic::SetConstArrayType(TASTNode* array, const std::string& type, TPosition position) {
  (void)array;
  (void)type;
  (void)position;
}

void TCorvaneBasic::SetConstArrayLength(TASTNode* array, std::unique_ptr<TASTExp> length) {
  (void)array;
  (void)length;
}

int32_t TCorvaneBasic::ConstArrayCount(TASTNode* array) {
  (void)array;
  return 0;
}

void TCorvaneBasic::FileConstArray(std::unique_ptr<TASTNode>& array) {
  array.reset();
}

void TCorvaneBasic::ReleaseConstArray() {
  constArray_.reset();
}

TASTNode* TCorvaneBasic::AddEepromBlock(TPosition position) {
  Unavailable("EEPROM data blocks", position);
  return nullptr;
}

void TCorvaneBasic::EepromAddress(TASTNode* block, std::unique_ptr<TASTExp> address) {
  (void)block;
  (void)address;
}

void TCorvaneBasic::EepromName(TASTNode* block, const std::string& name, TPosition position) {
  (void)block;
  (void)name;
  (void)position;
}

void TCorvaneBasic::EepromItem(TASTNode* block, std::unique_ptr<TASTExp> item) {
  (void)block;
  (void)item;
}

void TCorvaneBasic::EepromItemType(TASTNode* block, const std::string& type, TPosition position) {
  (void)block;
  (void)type;
  (void)position;
}

void TCorvaneBasic::EepromEnd(TASTNode* block) {
  (void)block;
}

}  // namespace cv
