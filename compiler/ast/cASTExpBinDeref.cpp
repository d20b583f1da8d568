// Member access: naming, linking and binding at creation, and the rewrite that puts the member
// identifier (or an enumeration constant) in the node's place.
#include "compiler/ast/cASTExpBinDeref.h"

#include <string>

#include "compiler/ast/cASTDec.h"
#include "compiler/ast/cASTExpAlias.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExpID.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/driver/cASTError.h"

namespace cv {

namespace {

constexpr int kErrUndeclared = 6;
constexpr int kErrPromoteRegister = 139;

bool IsModuleOrProgram(const TKindSet& set) {
  return set.Has(kind::kModule) || set.Has(kind::kProgram);
}

// A register declared SYSTEM ... ABSOLUTE, or an alias of one.
bool IsPlacedSystemRegister(const TSym* s) {
  if (s == nullptr) return false;
  if (s->systemFlag != 0 && s->registerPlaced != 0) return true;
  const TSym* root = s->baseVariable;
  return s->aliasFlag != 0 && root != nullptr && root != s && root->systemFlag != 0 &&
         root->registerPlaced != 0;
}

}  // namespace

TASTExpBinDeref::TASTExpBinDeref(TASTNode* parent, std::unique_ptr<TASTExp> base,
                                 std::unique_ptr<TASTExp> member, TPosition at)
    : TASTExpBinDeref(parent, std::move(base), std::move(member), at, false) {}

TASTExpBinDeref::TASTExpBinDeref(TASTNode* parent, std::unique_ptr<TASTExp> base,
                                 std::unique_ptr<TASTExp> member, TPosition at, bool withAccess)
    : TASTExpBin(parent, 0, std::move(base), std::move(member)), withAccess_(withAccess) {
  if (Left && Right) Name = IsModuleOrProgram(Left->TypeSet) ? Right->Name : Left->Name + "." + Right->Name;
  position = at;
  LinkIdentifiers();
  BindMember();
}

TASTExpBinDerefWith::TASTExpBinDerefWith(TASTNode* parent, std::unique_ptr<TASTExp> base,
                                         std::unique_ptr<TASTExp> member, TPosition at)
    : TASTExpBinDeref(parent, std::move(base), std::move(member), at, true) {}

// The base as written: a WITH member access stands on an alias of the WITH's target, which the
// WITH statement owns; the member is bound through the target itself.
TASTExp* TASTExpBinDeref::BaseExpression() const {
  if (auto* alias = dynamic_cast<TASTExpAlias*>(Left.get())) return alias->Aliased;
  return Left.get();
}

TASTExpID* TASTExpBinDeref::BaseOfMember() const {
  TASTExp* base = BaseExpression();
  if (auto* id = dynamic_cast<TASTExpID*>(base)) return id;
  if (auto* inner = dynamic_cast<TASTExpBinDeref*>(base)) return dynamic_cast<TASTExpID*>(inner->Right.get());
  return nullptr;
}

TASTExpID* TASTExpBinDeref::MemberIdentifier() const {
  return dynamic_cast<TASTExpID*>(Right.get());
}

void TASTExpBinDeref::LinkIdentifiers() {
  TASTExpID* member = MemberIdentifier();
  TASTExpID* base = BaseOfMember();
  if (member == nullptr || base == nullptr) return;
  base->FollowingMember = member;
  member->BaseIdentifier = base;
}

void TASTExpBinDeref::BindMember() {
  TASTExpID* b = BaseOfMember();
  TSym* s = b != nullptr ? b->Symbol : nullptr;
  TASTExpID* m = MemberIdentifier();
  if (s == nullptr || m == nullptr) return;

  if (IsModuleOrProgram(s->kinds)) {
    m->SetSymbol(nullptr);
    // The module (or program) node declares its own symbol; its scope holds the member.
    TASTNode* module = s->declaringNode != nullptr ? s->declaringNode : SymModule(s);
    TSym* found = nullptr;
    if (module != nullptr) {
      found = module->FindSymbol(m->Name);
      if (found != nullptr && !IsModuleOrProgram(found->kinds)) found = module->FindLocalSymbol(m->Name);
    }
    if (found == nullptr || found->scope == 0 || found->scope == 2) return;  // not visible from outside
    m->SetSymbol(found);
    m->BindSymbol(false);
    CopyTypeFrom(m);
    Symbol = m->Symbol;
    RootSymbol = m->RootSymbol;
    IsVariable = m->IsVariable;
    const TKindSet& k = found->kinds;
    if ((k.Has(kind::kFixedValue) || k.Has(kind::kOption) || k.Has(kind::kConstant)) && !k.Has(kind::kFuse) &&
        !k.Has(kind::kDeclare)) {
      std::unique_ptr<TASTExp> constant;
      TASTNode* parent = m->Parent();
      const TPosition at = m->position;
      switch (found->baseType) {
        case basetype::kChar:
        case basetype::kString:
          constant = TASTExpConstString::FromValue(parent, at, found->valueText);
          break;
        case basetype::kOrdinal:
          constant = std::make_unique<TASTExpConstOrdinal>(parent, at, std::to_string(found->ordinalValue));
          break;
        case basetype::kReal:
          constant = TASTExpConstReal::FromValue(parent, at, found->realValue);
          break;
        default:
          break;
      }
      if (constant) SetRight(std::move(constant));
    }
    return;
  }

  TSym* type = s->elementType;
  if (type == nullptr || type->declaringNode == nullptr) return;
  TSym* found = type->declaringNode->FindScopeSymbol(m->Name);
  if (found != nullptr && found->userDeclared != 0 && found->scope == kScopePrivate &&
      found->blockMember != 0)
    found = nullptr;
  if (found == nullptr) return;
  if (withAccess_ && !m->WithMember) ASTError().SemanticError(kErrUndeclared, position, m->Name);
  m->SetSymbol(found);
  m->AddItemOffset(b->GetBitOffset());
  m->SetRootSymbol(b->RootSymbol);
  m->TakeTypeFromSymbol(found);
  CopyTypeFrom(m);
  Symbol = m->Symbol;
  RootSymbol = m->RootSymbol;
  if (found->conversionView != 0 && IsPlacedSystemRegister(s)) {
    if (found->baseType != basetype::kChar) {
      ASTError().SemanticError(kErrPromoteRegister, position);
      return;
    }
    m->SetSymbol(s);
    m->SetRootSymbol(s);
    Symbol = s;
    RootSymbol = m->RootSymbol;
  }
  if (s->conversionView != 0) {
    ASTError().SemanticError(kErrUndeclared, position);
    return;
  }
  const bool variable = m->TypeSet.Has(kind::kVariable) || m->TypeSet.Has(kind::kArray) ||
                        m->TypeSet.Has(kind::kStringArray) || m->TypeSet.Has(kind::kString);
  m->IsVariable = variable;
  IsVariable = variable;
}

void TASTExpBinDeref::Dump(std::vector<std::string>& lines) {
  TASTExpBin::Dump(lines);
}

void TASTExpBinDeref::Resolve() {
  TASTExpBin::Resolve();
  if (!Right) return;
  SetBitSize(Right->GetBitSize());
  SetTypeClass(Right->TypeClass);
}

void TASTExpBinDeref::RewriteMembers(std::unique_ptr<TASTExp>& node, bool& changed) {
  TASTExpBin::RewriteMembers(node, changed);
  if (!Left || !Right) return;
  TASTExpID* b = BaseOfMember();
  TASTExpID* m = MemberIdentifier();
  int kindOfAccess = 0;
  if (b != nullptr && b->Symbol != nullptr) {
    const TKindSet& k = b->Symbol->kinds;
    if (k.Has(kind::kModule) || k.Has(kind::kProgram) || k.Has(kind::kEnumeration) ||
        (dynamic_cast<TASTExpID*>(BaseExpression()) != nullptr && m != nullptr && b->IsDirectMember()))
      kindOfAccess = 1;
    else if (dynamic_cast<TASTExpBinDeref*>(BaseExpression()) != nullptr && b->IsDirectMember())
      kindOfAccess = 2;
  }
  if (kindOfAccess == 1 && m != nullptr) m->BaseIdentifier = nullptr;
  if (kindOfAccess == 2 && m != nullptr) m->BaseIdentifier = b->BaseIdentifier;

  if (kindOfAccess == 1 && Left->TypeSet.Has(kind::kEnumeration)) {
    if (m == nullptr || m->Symbol == nullptr || m->WithMember) return;
    auto* fixed = dynamic_cast<TASTDecFixed*>(m->Symbol->declaringNode);
    const auto* value = fixed != nullptr ? AsOrdinalConstant(fixed->Value()) : nullptr;
    if (value == nullptr) return;
    std::unique_ptr<TASTExpConstOrdinal> constant =
        TASTExpConstOrdinal::CreateCopy(b->Symbol->declaringNode, *value);
    constant->Enumeration = b->Symbol->declaringNode;
    constant->position = Left->position;
    constant->TypeSet.Add(kind::kEnumeration);
    changed = true;
    node = std::move(constant);  // frees this node with both operands
    return;
  }
  if (kindOfAccess == 1) {
    if (Left->TypeSet.Has(kind::kProgramMemory)) Right->TypeSet.Add(kind::kProgramMemory);
    Right->NameText1 = NameText1;
    Right->NameText2 = NameText2;
    Right->Name = Name;
    std::unique_ptr<TASTExp> member = TakeRight();
    member->Owner = nullptr;
    changed = true;
    node = std::move(member);  // frees this node and its base
    return;
  }
  if (kindOfAccess == 2) {
    auto* inner = dynamic_cast<TASTExpBinDeref*>(Left.get());
    std::unique_ptr<TASTExp> innerLeft = inner->TakeLeft();
    SetLeft(std::move(innerLeft));  // the inner node goes (unless shared)
    changed = true;
  }
}

uint8_t TASTExpBinDeref::GetDeclFlag() const {
  const TASTExpID* m = MemberIdentifier();
  return m != nullptr && m->Symbol != nullptr ? m->Symbol->declarationByte : 0;
}

bool TASTExpBinDeref::IsByReference() const {
  const TASTExpID* m = MemberIdentifier();
  return m != nullptr && m->Symbol != nullptr && m->Symbol->IsByReference();
}

void TASTExpBinDerefWith::CheckTypes() {
  LinkIdentifiers();
  TASTExpBin::CheckTypes();
}

// A member access that stayed a member access (its base needs code, an element chosen at run
// time) computes the WITH's target for itself: the target, which has no code of its own, is
// prepared and generated where its alias stands, and its result is the base of the member.
void TASTExpBinDerefWith::PrepareCode(TCodeList& code) {
  LinkIdentifiers();
  auto* alias = dynamic_cast<TASTExpAlias*>(Left.get());
  if (alias == nullptr || alias->Aliased == nullptr || !Right) {
    TASTExpBin::PrepareCode(code);
    return;
  }
  alias->Aliased->PrepareCode(code);
  Right->PrepareCode(code);
  ResultPlace = Right->ResultPlace;
  BitPlace = Right->BitPlace;
  UpperIndexPlace = Right->UpperIndexPlace;
  ElementLengthPlace = Right->ElementLengthPlace;
}

void TASTExpBinDerefWith::Generate(TCodeList& code) {
  LinkIdentifiers();
  auto* alias = dynamic_cast<TASTExpAlias*>(Left.get());
  if (alias == nullptr || alias->Aliased == nullptr || !Right) {
    TASTExpBin::Generate(code);
    return;
  }
  Right->FalseLabel = FalseLabel;
  Right->TrueLabel = TrueLabel;
  alias->Aliased->Generate(code);
  alias->ResultPlace = alias->Aliased->ResultPlace;
  Right->Generate(code);
  ResultPlace = Right->ResultPlace;
  BitPlace = Right->BitPlace;
  UpperIndexPlace = Right->UpperIndexPlace;
  ElementLengthPlace = Right->ElementLengthPlace;
}

}  // namespace cv
