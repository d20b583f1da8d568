// The expression node base, the rewriting contract with its extended-command promotion and the run-time
// routine table of the expression nodes. The base answers every operation of the expression interface with
// its own plain behaviour; the descendants override what they change.
#include "compiler/ast/cASTExp.h"

#include "compiler/ast/cASTDecStruct.h"
#include "compiler/ast/cASTExpIDExt.h"

#include "platform/Text.h"

namespace cv {

// ---- TASTExp ------------------------------------------------------------------------------------

TASTExp::TASTExp(TASTNode* parent) : TASTLink(parent) {
  SetTypeFlags(TKindSet{kind::kUntyped});
  TypeCode = 0;
  TypeClass = kTypeClassUntyped;
  SetAccessMode(1);
  SetBitSize(0);
}

TASTExp::~TASTExp() = default;

void TASTExp::SetTypeFlags(const TKindSet& typeSet) {
  TypeSet = typeSet;
  if (typeSet.Has(kind::kUntyped))
    TypeClass = kTypeClassUntyped;
  else if (typeSet.Has(kind::kArray))
    TypeClass = kTypeClassArray;
  else if (typeSet.Has(kind::kStringArray))
    TypeClass = kTypeClassStringArray;
  else if (typeSet.Has(kind::kString))
    TypeClass = kTypeClassString;
  else
    TypeClass = kTypeClassScalar;
}

void TASTExp::SetTypeClass(uint8_t typeClass) {
  TypeClass = typeClass;
}

void TASTExp::CopyTypeFrom(const TASTExp* other) {
  if (other == nullptr) return;
  SetTypeFlags(other->TypeSet);
  TypeCode = other->TypeCode;
  TypeClass = other->TypeClass;
  SetAccessMode(other->AccessMode);
  SetBitSize(other->GetBitSize());
  ElementBits = other->ElementBits;
  Signed = other->Signed;
}

void TASTExp::SetSymbolAccess() {
  if (Symbol == nullptr || RootSymbol == nullptr) return;
  Symbol->currentAccess = this;
  RootSymbol->currentAccess = this;
  if (Symbol->blockMember == 0) return;
  if (Symbol->aliasFlag != 0 && Symbol->aliasTarget != nullptr && Symbol->aliasTarget != Symbol) {
    Symbol->aliasTarget->currentAccess = this;
    return;
  }
  if (TSym* entry = StructureMemberAtOffset(RootSymbol->elementType, GetBitOffset()))
    entry->currentAccess = this;
}

void TASTExp::RestartSymbolCount() {
  ResetOccurrences();
  CountOccurrences();
}

bool TASTExp::HasNameText1() const {
  return !plat::Trim(NameText1).empty();
}

bool TASTExp::HasNameText2() const {
  return !plat::Trim(NameText2).empty();
}

void TASTExp::SetStatementUse(bool flag) {
  StatementUse = flag;
}
void TASTExp::SetTargetPlace(TASTPlace* place) {
  TargetPlace = place;
}
void TASTExp::SetUseTarget(bool flag) {
  UseTarget = flag;
}
void TASTExp::SetNameText1(const std::string& text) {
  NameText1 = text;
}
void TASTExp::SetNameText2(const std::string& text) {
  NameText2 = text;
}
int32_t TASTExp::GetBitSize() const {
  return BitSize;
}
void TASTExp::SetBitSize(int32_t bits) {
  BitSize = bits;
}
void TASTExp::SetNameOnly(bool flag) {
  NameOnly = flag;
}
int32_t TASTExp::GetBitOffset() const {
  return 0;
}
void TASTExp::SetAccessMode(uint8_t mode) {
  AccessMode = mode;
}
void TASTExp::ResetOccurrences() {
  if (Symbol != nullptr) Symbol->SetCallCount(0);
}
void TASTExp::CountOccurrences() {
  if (Symbol != nullptr) Symbol->SetCallCount(Symbol->callCount + 1);
}
bool TASTExp::UsesSymbol(const TSym* symbol) const {
  return symbol != nullptr && (symbol == Symbol || symbol == RootSymbol);
}
std::unique_ptr<TASTExp> TASTExp::ConvertConstant(TSym*) {
  return nullptr;
}
void TASTExp::SetBranchMode(bool flag) {
  BranchMode = flag;
}
void TASTExp::RewriteMembers(std::unique_ptr<TASTExp>&, bool&) {}
void TASTExp::FoldConstants(std::unique_ptr<TASTExp>&, bool&) {}
void TASTExp::Simplify(std::unique_ptr<TASTExp>&, bool&) {}

void TASTExp::UpdateSizeFromSymbol() {
  const bool stringValue = TypeSet.Has(kind::kStringArray) || TypeSet.Has(kind::kString) ||
                           TypeCode == basetype::kString ||
                           (Symbol != nullptr && TypeSet.Has(kind::kFunction) && Symbol->IsString());
  if (!stringValue) return;
  if (Symbol != nullptr && TypeSet.Has(kind::kProgramMemory))
    SetBitSize(Symbol->length * 8);
  else if (Symbol != nullptr)
    SetBitSize(Symbol->SizeInBits());
  else if (GetBitSize() == 0)
    SetBitSize(8);
  else if (GetBitSize() == 8)
    SetBitSize(16);
}

uint8_t TASTExp::GetDeclFlag() const {
  return Symbol != nullptr ? Symbol->declarationByte : 0;
}
bool TASTExp::IsByReference() const {
  return Symbol != nullptr && Symbol->IsByReference();
}
void TASTExp::TakeTypeFromSymbol(TSym* symbol) {
  if (symbol == nullptr) return;
  SetTypeFlags(symbol->kinds);
  TypeCode = symbol->baseType;
  SetBitSize(symbol->SizeInBits());
  ElementBits = symbol->elementSize;
  Signed = symbol->isSigned != 0;
}
bool TASTExp::IsSameVariable(const TASTExp*) const {
  return false;
}
bool TASTExp::NeedsSignExtension(int32_t) const {
  return true;
}
std::unique_ptr<TASTNode> TASTExp::AsOptionDeclaration() {
  return nullptr;
}
bool TASTExp::IsCompoundCall() const {
  return false;
}
void TASTExp::StartCompoundCalls() {}
std::unique_ptr<TASTExp> TASTExp::NextCompoundCall() {
  return nullptr;
}
void TASTExp::EndCompoundCalls() {}

void TASTExp::CheckTypes() {}
void TASTExp::PrepareCode(TCodeList&) {}
bool TASTExp::OverlapsSymbol(TSym*, bool) {
  return false;
}

// ---- the rewriting contract -----------------------------------------------------------------

void RewriteExpression(std::unique_ptr<TASTExp>& node) {
  if (!node) return;
  bool changed = false;
  node->RewriteMembers(node, changed);
  node = PromoteExtendedCommand(std::move(node));
  // Every rule makes the tree smaller or settles a node for good, so the loop ends; the bound
  // keeps a rule pair that undid each other from hanging the compiler.
  for (int round = 0; node && round < 10000; ++round) {
    changed = false;
    node->FoldConstants(node, changed);
    if (node) node->Simplify(node, changed);
    if (!changed) break;
  }
}

std::unique_ptr<TASTExp> AsExpression(std::unique_ptr<TASTLink> node) {
  if (!node) return nullptr;
  if (auto* expression = dynamic_cast<TASTExp*>(node.get())) {
    node.release();
    return std::unique_ptr<TASTExp>(expression);
  }
  return nullptr;
}

std::unique_ptr<TASTExp> PromoteExtendedCommand(std::unique_ptr<TASTExp> expression) {
  if (!expression || !expression->TypeSet.Has(kind::kNoBody)) return expression;
  auto* identifier = dynamic_cast<TASTExpID*>(expression.get());
  if (identifier == nullptr || dynamic_cast<TASTExpIDExt*>(identifier) != nullptr) return expression;
  // A run-time routine called for an operator stays a call wherever the call is moved to (an
  // argument of another routine call, an operand of the comparison built around it).
  if (identifier->RoutineCall) return expression;
  return std::make_unique<TASTExpIDExt>(*identifier);  // the old node is freed on return
}

// ---- run-time routine flags -------------------------------------------------------------------

namespace {

constexpr std::array<std::string_view, kRuntimeRoutineNameCount> kNames = {
    "__fpadd",   "__fpsub",   "__fpmul",   "__fpdiv",   "__fpcomp", "__fpitof", "__fpftoi",
    "__fpexpon", "__siadd",   "__sisub",   "__simul",   "__sidiv",  "__simod",  "__sicomp",
    "__siexpon", "__uiadd",   "__uisub",   "__uimul",   "__uidiv",  "__uimod",  "__uicomp",
    "__uiexpon", "__uidiv32", "__uimod32", "__uicomp32"};

std::array<uint8_t, kRuntimeRoutineCount>& Flags() {
  static std::array<uint8_t, kRuntimeRoutineCount> flags{};
  return flags;
}

}  // namespace

std::string_view RuntimeRoutineName(TRuntimeRoutine routine) {
  const auto i = static_cast<size_t>(routine);
  return i < kNames.size() ? kNames[i] : std::string_view();
}

void SetRuntimeRoutineFlag(TRuntimeRoutine routine, bool value) {
  Flags()[static_cast<size_t>(routine)] = value ? 1 : 0;
}

bool RuntimeRoutineFlag(TRuntimeRoutine routine) {
  return Flags()[static_cast<size_t>(routine)] != 0;
}

void ClearRuntimeRoutineFlags() {
  Flags().fill(0);
}

}  // namespace cv
