// The identifier expression: lookup and binding, typing (constant-index folds, cast wrappers),
// the checks with their numbered diagnostics, use counting, sizes, access analysis, the
// compile-time folds and the listing. The code it writes lives in code generation
// (cASTExpIDCode.cpp), which the code list runs for it (PrepareIdentifier, GenerateIdentifier).
#include "compiler/ast/cASTExpID.h"

#include <functional>
#include <string>

#include "compiler/ast/cASTDecConstArray.h"
#include "compiler/ast/cASTDecOption.h"
#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTDecStruct.h"
#include "compiler/ast/cASTExpBinOp.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExpIDExt.h"
#include "compiler/ast/cASTExpUnary.h"
#include "compiler/ast/cASTISR.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/ast/cASTOpcodes.h"
#include "compiler/ast/cASTUtils.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"
#include "platform/Text.h"

namespace cv {

namespace {

constexpr int kErrUndeclared = 6;
constexpr int kErrIntegerExpected = 21;
constexpr int kErrTypecastExpected = 31;
constexpr int kErrSubrange = 45;
constexpr int kErrCannotAssign = 65;
constexpr int kErrArrayExpected = 69;
constexpr int kErrVariableDereference = 73;
constexpr int kErrFunctionDereference = 74;
constexpr int kErrInvalidTypecast = 75;
constexpr int kErrUnsupportedTypecast = 76;
constexpr int kErrTypecastSize = 77;
constexpr int kErrTypecastQualifiers = 79;
constexpr int kErrRecursion = 80;
constexpr int kErrSingleIndex = 81;
constexpr int kErrTooManyParameters = 85;
constexpr int kErrParentheses = 100;
constexpr int kErrNotInWith = 168;
constexpr int kErrPointerRegister = 186;

bool Has(const TKindSet& set, std::initializer_list<int> members) {
  for (int m : members)
    if (set.Has(m)) return true;
  return false;
}

void Report(int number, TPosition at, std::string_view extra = {}) {
  ASTError().SemanticError(number, at, extra);
}

TASTExp* AsExp(TASTLink* link) {
  return dynamic_cast<TASTExp*>(link);
}

// The first argument replaced by what the function makes of it (the function owns the old one).
void ReplaceFirstArgument(TASTList& list,
                          const std::function<std::unique_ptr<TASTExp>(std::unique_ptr<TASTExp>)>& f) {
  TASTLink* first = list.First();
  if (first == nullptr) return;
  std::unique_ptr<TASTLink> placeholder = std::make_unique<TASTExp>(first->Parent());
  TASTLink* held = placeholder.get();
  std::unique_ptr<TASTLink> old = list.Replace(first, placeholder);
  std::unique_ptr<TASTExp> oldExp(dynamic_cast<TASTExp*>(old.release()));
  std::unique_ptr<TASTExp> made = f(std::move(oldExp));
  if (!made) return;  // the placeholder stays: the argument is gone
  std::unique_ptr<TASTLink> link(std::move(made));
  list.Replace(held, link);  // the placeholder comes back and is freed here
}

bool IsProcedureSymbol(const TSym* s) {
  return s != nullptr && SymKindIn(s->kinds, kProcedureKindSet);
}

// The procedure declaration behind a symbol or node, none for anything else: told by the
// enclosing kind every procedure's constructor sets, which an identifier asks about on every
// binding and type check.
TASTDecProc* ProcOf(TASTNode* node) {
  return node != nullptr && node->EnclosingKind() == TASTNode::TEnclosingKind::procedure
             ? static_cast<TASTDecProc*>(node)
             : nullptr;
}
TASTDecProc* ProcOf(const TSym* symbol) {
  return symbol != nullptr ? ProcOf(symbol->declaringNode) : nullptr;
}

}  // namespace

// ---- the procedure behind a call --------------------------------------------------------------

std::vector<TASTNode*> ProcedureFormals(TASTNode* procedure) {
  std::vector<TASTNode*> out;
  if (TASTDecProc* proc = ProcOf(procedure))
    for (TASTDecFormalID* f = proc->FirstFormal(); f != nullptr; f = proc->NextFormal(f)) out.push_back(f);
  return out;
}

TSym* FormalSymbol(TASTNode* formal) {
  auto* dec = dynamic_cast<TASTDecID*>(formal);
  return dec != nullptr ? dec->symbol : nullptr;
}

bool ProcedureIsInline(TASTNode* procedure) {
  TASTDecProc* proc = ProcOf(procedure);
  return proc != nullptr && proc->IsInline();
}

// ---- creation and arguments ----------------------------------------------------------------------

TASTExpID::TASTExpID(TASTNode* parent, TPosition pos, const std::string& name)
    : TASTExp(parent), Arguments(parent) {
  Name = name;
  position = pos;
}

TASTExpID::~TASTExpID() = default;

void TASTExpID::AddArgument(std::unique_ptr<TASTExp>& argument) {
  Kept = true;
  if (!argument) return;
  RewriteExpression(argument);
  if (argument) Arguments.Append(std::move(argument));
}

TASTExp* TASTExpID::Argument(int index) const {
  int i = 0;
  for (TASTLink* a = Arguments.First(); a != nullptr; a = a->Next(), ++i)
    if (i == index) return AsExp(a);
  return nullptr;
}

int TASTExpID::ArgumentTotal() const {
  int n = 0;
  for (TASTLink* a = Arguments.First(); a != nullptr; a = a->Next()) ++n;
  return n;
}

TASTNode* TASTExpID::Procedure() const {
  if (Symbol == nullptr) return nullptr;
  return ProcOf(Symbol->declaringNode);
}

TASTNode* TASTExpID::EnclosingRoutine() const {
  for (TASTNode* n = Parent(); n != nullptr; n = n->Parent())
    if (n->EnclosingKind() != TEnclosingKind::none) return n;
  return nullptr;
}

bool TASTExpID::IsModuleLevel() const {
  for (TASTNode* n = Parent(); n != nullptr; n = n->Parent()) {
    if (n->EnclosingKind() == TEnclosingKind::procedure) return false;
    if (n->EnclosingKind() == TEnclosingKind::module) return true;
  }
  return true;
}

bool TASTExpID::IsOwnStringResult() const {
  return Symbol != nullptr && Symbol->Holds(kind::kFunction) && Symbol->IsString() &&
         Symbol->declaringNode != nullptr && Symbol->declaringNode == EnclosingRoutine();
}

// ---- lookup and binding ------------------------------------------------------------------------

TSym* TASTExpID::LookupSymbol(const std::string& name, bool unfiltered) {
  TSym* found = nullptr;
  if (TASTNode* root = FindRoot()) found = root->FindScopeSymbol(name);
  if (found == nullptr && unfiltered) found = FindSymbolUnfiltered(name);
  if (found == nullptr) found = FindSymbol(name);
  if (found != nullptr && Has(found->kinds, {kind::kFixedValue, kind::kOption}) &&
      !Has(found->kinds, {kind::kFuse, kind::kDeclare}))
    found = nullptr;
  SetSymbol(found);
  return Symbol;
}

void TASTExpID::SetSymbol(TSym* symbol) {
  Symbol = symbol;
  ItemOffset = 0;
  if (symbol == nullptr) return;
  const bool applies = Has(symbol->kinds, {kind::kArray, kind::kStringArray, kind::kString}) ||
                       (symbol->Holds(kind::kFunction) && IsOwnStringResult());
  if (!applies) return;
  int64_t index = 0;
  bool haveIndex = false;
  if (const auto* c = AsOrdinalConstant(Argument(0))) {
    index = c->Value;
    haveIndex = true;
  } else if (ConstIndexed && ConstIndex > 0) {
    index = ConstIndex;
    haveIndex = true;
  }
  if (!haveIndex) return;
  int64_t offset = static_cast<int64_t>(symbol->elementSize) * index;
  if (symbol->Holds(kind::kStringArray) && symbol->length > 0) offset *= symbol->length;
  ItemOffset = static_cast<int32_t>(offset);
}

void TASTExpID::SetRootSymbol(TSym* symbol) {
  if (symbol != nullptr && symbol->aliasFlag != 0 && symbol->baseVariable != nullptr)
    RootSymbol = symbol->baseVariable;
  else
    RootSymbol = symbol;
}

void TASTExpID::BindSymbol(bool unfiltered) {
  if (Symbol == nullptr) LookupSymbol(Name, unfiltered);
  if (Symbol != nullptr && Has(Symbol->kinds, {kind::kType, kind::kStringType}) && ArgumentTotal() >= 1) {
    TASTExp* first = Argument(0);
    first->Resolve();
    if (TSym* routine = StringConversionRoutine(*this, Symbol, first)) SetSymbol(routine);
  }
  if (auto* proc = ProcOf(Procedure()); proc != nullptr && Symbol->overloadMark != 0) {
    Arguments.Resolve();
    if (Kept) {
      TASTDecProc* chosen = ProcOf(Symbol);
      SetSymbol(chosen != nullptr ? chosen->SelectOverload(*this, Arguments) : Symbol);
    } else if (auto* own = ProcOf(EnclosingRoutine()); own != nullptr) {
      for (TASTNode* member : Symbol->members)
        if (member == own) {
          SetSymbol(own->symbol);
          break;
        }
    }
  }
  if (PendingParent != nullptr && PendingParent != Parent()) SetParent(PendingParent);
  SetRootSymbol(Symbol);
  if (Symbol == nullptr || RootSymbol == nullptr) return;
  if (IsModuleLevel()) {
    const bool procedure = IsProcedureSymbol(Symbol);
    if (!procedure || Has(Symbol->kinds, {kind::kVariable, kind::kArray})) {
      Symbol->CountUse(true);
      if (RootSymbol != Symbol) RootSymbol->CountUse(true);
    } else if (Symbol->declaringNode != nullptr) {
      Symbol->declaringNode->CountUse(true);
    }
  }
  if (Has(Symbol->kinds,
          {kind::kSub, kind::kFunction, kind::kEventReference, kind::kInterrupt, kind::kMacro}))
    if (TASTNode* proc = Procedure()) {
      bool changed = false;
      if (TASTDecProc* declared = ProcOf(Symbol)) declared->FitStringArguments(*this, Arguments, changed);
      if (TASTDecProc* callee = ProcOf(proc)) callee->PropagateSizes();
    }
  TakeTypeFromSymbol(Symbol);
  if (Has(TypeSet, {kind::kVariable, kind::kArray, kind::kStringArray, kind::kString}))
    IsVariable = true;
  else if (SymKindIn(TypeSet, kFunctionLikeSet))
    IsVariable = Symbol->declaringNode != nullptr && Symbol->declaringNode == EnclosingRoutine();
}

void TASTExpID::SetIncrement(int32_t preStep, int32_t postStep) {
  PointerAccess = true;
  PreStep = preStep;
  PostStep = postStep;
}

bool TASTExpID::IsDirectMember() const {
  if (Symbol == nullptr) return false;
  if (Symbol->Holds(kind::kVariable)) return ArgumentTotal() == 0 && !ConstIndexed;
  if (SymKindIn(Symbol->kinds, kFunctionLikeSet))
    return !Kept && Symbol->declaringNode != nullptr && Symbol->declaringNode == EnclosingRoutine();
  const bool array = Has(Symbol->kinds, {kind::kArray, kind::kStringArray});
  const bool string = Symbol->Holds(kind::kString);
  if (!array && !string) return false;
  if (ArgumentTotal() != 1) return false;
  const auto* c = AsOrdinalConstant(Argument(0));
  if (c == nullptr || c->Value < 0) return false;
  if (Symbol->IsByReference()) return true;
  const int64_t limit = array ? Symbol->elementCount : Symbol->length;
  return c->Value < limit;
}

// ---- typing ----------------------------------------------------------------------------------------

void TASTExpID::TakeTypeFromSymbol(TSym* symbol) {
  TASTExp::TakeTypeFromSymbol(symbol);
  if (auto* proc = ProcOf(Symbol)) {
    TKindSet own = proc->Attributes();
    own.Remove(kind::kDefined);
    SetTypeFlags(own);
  }
}

void TASTExpID::Resolve() {
  if (Symbol != nullptr && RootSymbol != nullptr) {
    Symbol->unreferenced = 0;
    RootSymbol->unreferenced = 0;
  }
  ArgumentCount = ArgumentTotal();
  Arguments.Resolve();

  if (SymKindIn(TypeSet, kProcedureKindSet) && Symbol != nullptr) {
    TASTNode* proc = Procedure();
    if (auto* sub = dynamic_cast<TASTDecSub*>(proc); sub != nullptr && sub->HandledEvent() != nullptr) {
      if (auto* handler = dynamic_cast<TASTDecInterrupt*>(EnclosingRoutine())) {
        Symbol->kinds.Add(kind::kEventReference);
        handler->callsEventHandlers = true;
      } else {
        ASTISR().eventHandlerCalledFromMain = true;
      }
    }
    if (proc != nullptr && !IsVariable)
      if (TASTDecProc* declared = ProcOf(Symbol)) declared->BindArguments(*this, Arguments);
    if (SymKindIn(TypeSet, kFunctionLikeSet)) {
      const bool inside = Symbol->declaringNode != nullptr && Symbol->declaringNode == EnclosingRoutine();
      if (inside) {
        if (Symbol->IsString()) {
          SetTypeFlags(TKindSet{kind::kString});
          SetTypeClass(kTypeClassString);
        } else {
          SetTypeFlags(TKindSet{kind::kVariable});
        }
      } else if (Symbol->IsString()) {
        SetTypeClass(kTypeClassString);
      }
    }
  }

  if (TypeSet.Has(kind::kVariable) && Symbol != nullptr) {
    SetBitSize(Symbol->elementSize);
  } else if (Has(TypeSet, {kind::kArray, kind::kString}) && Symbol != nullptr) {
    const bool array = TypeSet.Has(kind::kArray);
    if (ArgumentTotal() == 1) {
      SetTypeClass(kTypeClassScalar);
      ConstIndexed = false;
      if (const auto* c = AsOrdinalConstant(Argument(0))) {
        ConstIndex = static_cast<int32_t>(c->Value);
        const int64_t limit = array ? Symbol->elementCount : Symbol->length;
        ConstIndexed = Symbol->IsByReference() ? c->Value >= 0 : (c->Value >= 0 && c->Value < limit);
      }
      if (ConstIndexed) {
        Arguments.Clear();
        if (!array) {
          SetTypeFlags(TKindSet{kind::kVariable});
          Kept = false;
          ConstIndexed = false;
        }
      }
      SetBitSize(Symbol->elementSize);
    } else if (!ConstIndexed) {
      if (Symbol->aliasFlag == 0 || Symbol->baseVariable == nullptr)
        SetBitSize(Symbol->SizeInBits());
      else if (GetBitSize() == 0)
        SetBitSize(Symbol->baseVariable->SizeInBits());
    }
  } else if (TypeSet.Has(kind::kStringArray) && Symbol != nullptr) {
    if (ArgumentTotal() == 1) {
      TKindSet set{kind::kString};
      if (Symbol->Holds(kind::kProgramMemory)) set.Add(kind::kProgramMemory);
      TypeSet = set;
      SetTypeClass(kTypeClassString);
      ConstIndexed = false;
      if (const auto* c = AsOrdinalConstant(Argument(0))) {
        ConstIndex = static_cast<int32_t>(c->Value);
        const bool byRef = Symbol->IsByReference();
        ConstIndexed = byRef ? c->Value >= 0 : (c->Value >= 0 && c->Value < Symbol->elementCount);
        if (c->Value < 0 || (!byRef && c->Value >= Symbol->elementCount) ||
            (byRef && Symbol->elementCount > 0 && c->Value >= Symbol->elementCount))
          Report(kErrSubrange, position);
      }
      if (ConstIndexed) Arguments.Clear();
      SetBitSize(Symbol->elementSize * Symbol->length);
    } else {
      const TSym* sized =
          (Symbol->aliasFlag != 0 && Symbol->baseVariable != nullptr) ? Symbol->baseVariable : Symbol;
      SetBitSize(sized->SizeInBits());
    }
  } else if (TypeSet.Has(kind::kType) && Argument(0) != nullptr) {
    ResolveCast();
  }

  if (PointerAccess) {
    SetBitSize(8);
    Signed = false;
    const std::string lower = plat::LowerAscii(Name);
    const uint8_t core = GetDodevurerCore();
    if (core != 0 && lower.rfind('w', 0) == 0) SetBitSize(16);
    if (core == 2 && lower.rfind("dw", 0) == 0) SetBitSize(32);
  }

  if (TypeSet.Has(kind::kOpenArray) && TypeSet.Has(kind::kArray) && !Kept) {
    AnyOrdinal = true;
    SetTypeFlags(TKindSet{kind::kVariable});
  }
}

void TASTExpID::ResolveCast() {
  TASTExp* a = Argument(0);
  SetTypeClass(a->TypeClass);
  const int32_t castBits = GetBitSize();
  const bool castReal = TypeCode == basetype::kReal;
  const bool argReal = a->TypeCode == basetype::kReal;
  TASTNode* parent = Parent();
  const TKindSet set = TypeSet;
  const uint8_t code = TypeCode;
  const bool isSigned = Signed;
  const uint8_t typeClass = TypeClass;
  if (castReal && argReal && castBits != a->GetBitSize()) {
    ReplaceFirstArgument(Arguments, [&](std::unique_ptr<TASTExp> old) -> std::unique_ptr<TASTExp> {
      auto wrap = std::make_unique<TASTExpRealToReal>(parent, std::move(old), set, code, castBits, isSigned);
      wrap->SetTypeClass(typeClass);
      wrap->OwnTemporary = true;
      return wrap;
    });
  } else if (!castReal && argReal) {
    ReplaceFirstArgument(Arguments, [&](std::unique_ptr<TASTExp> old) -> std::unique_ptr<TASTExp> {
      if (std::unique_ptr<TASTExp> call =
              NewConversionCall(parent, opRealToOrdinal, old, !isSigned && castBits == 32))
        return call;
      auto wrap = std::make_unique<TASTExpRealToOrd>(parent, std::move(old), set, code, castBits, isSigned);
      wrap->SetTypeClass(typeClass);
      wrap->OwnTemporary = true;
      return wrap;
    });
  } else if (castReal && !argReal) {
    ReplaceFirstArgument(Arguments, [&](std::unique_ptr<TASTExp> old) -> std::unique_ptr<TASTExp> {
      if (std::unique_ptr<TASTExp> call = NewConversionCall(parent, opOrdinalToReal, old)) return call;
      auto wrap = std::make_unique<TASTExpOrdToReal>(parent, std::move(old), set);
      wrap->SetTypeClass(typeClass);
      wrap->OwnTemporary = true;
      return wrap;
    });
  } else if (TypeCode == basetype::kChar && a->TypeCode == basetype::kChar && IsStringOperand(a)) {
    // a string read as a Char stays the string
  } else if (Signed) {
    if (a->GetBitSize() < castBits) {
      if (auto* c = AsOrdinalConstant(a)) {
        c->Signed = true;
        c->SetBitSize(castBits);
      } else {
        ReplaceFirstArgument(Arguments, [&](std::unique_ptr<TASTExp> old) -> std::unique_ptr<TASTExp> {
          TASTExp* raw = old.get();
          std::unique_ptr<TASTExp> made = WrapSignExtend(parent, std::move(old), castBits);
          if (made.get() != raw)
            if (auto* unary = dynamic_cast<TASTExpUnary*>(made.get())) unary->OwnTemporary = true;
          return made;
        });
      }
    } else {
      a->Signed = true;
      a->SetBitSize(castBits);
    }
  } else {
    if (castBits < a->GetBitSize()) {
      a->SetBitSize(castBits);
    } else if (a->GetBitSize() < castBits) {
      if (dynamic_cast<TASTExpID*>(a) != nullptr)
        WidenCopy = true;
      else
        a->SetBitSize(castBits);
    }
    a->Signed = Signed;
  }
}

// ---- checks ----------------------------------------------------------------------------------------

void TASTExpID::CheckTypes() {
  Arguments.CheckTypes();
  if (Symbol == nullptr) {
    if (!NameOnly) Report(kErrUndeclared, position, Name);
    return;
  }
  if (PointerAccess && RootSymbol != nullptr) {
    const TSym* r = RootSymbol;
    const bool placed = GetDodevurerCore() != 0 ? (r->systemFlag != 0 && r->registerPlaced != 0)
                                                : (r->absolute != 0 || r->registerPlaced != 0);
    if (!placed) {
      Report(kErrPointerRegister, position);
      return;
    }
  }
  if (RootSymbol != nullptr && RootSymbol->declaringNode != nullptr &&
      RootSymbol->declaringNode == EnclosingRoutine()) {
    if (SymKindIn(RootSymbol->kinds, kFunctionLikeSet)) {
      if (Kept && !RootSymbol->IsString() && Symbol == RootSymbol) {
        Report(kErrRecursion, position);
        return;
      }
    } else if (SymKindIn(RootSymbol->kinds, kSubLikeSet) && !NameOnly) {
      Report(kErrRecursion, position);
      return;
    }
  }
  const int args = ArgumentTotal();
  const bool reference = Has(TypeSet, {kind::kSub, kind::kEventReference});
  if (Kept && !(TypeSet.Has(kind::kVariable) && reference)) {
    if (TypeSet.Has(kind::kArray) && reference) {
      if (args == 0 && !ConstIndexed) Report(kErrArrayExpected, position, Name);
    } else if (Has(TypeSet, {kind::kModule, kind::kProgram, kind::kFixedValue, kind::kOption, kind::kConstant,
                             kind::kVariable})) {
      Report(kErrParentheses, position, Name);
      return;
    }
  }
  const bool indexed = Has(TypeSet, {kind::kArray, kind::kStringArray, kind::kString});
  if (indexed && FollowingMember != nullptr && args == 0 && !ConstIndexed)
    Report(kErrArrayExpected, position, Name);
  if (TypeSet.Has(kind::kVariable) && (args == 1 || ConstIndexed))
    Report(reference ? kErrTooManyParameters : kErrVariableDereference, position, Name);
  TASTExp* first = Argument(0);
  if (indexed && first != nullptr && first->TypeCode != basetype::kOrdinal)
    Report(kErrIntegerExpected, position, Name);
  if (indexed && (args > 1 || (args == 1 && ConstIndexed))) Report(kErrSingleIndex, position, Name);
  if (indexed)
    if (const auto* c = AsOrdinalConstant(first)) {
      const int64_t limit =
          Has(TypeSet, {kind::kArray, kind::kStringArray}) ? Symbol->elementCount : Symbol->length;
      const bool bad =
          Symbol->IsByReference() ? c->Value < 0 : (c->Value < 0 || (c->Value >= limit && c->Value != 0));
      if (bad) Report(kErrSubrange, position);
    }
  if (TypeSet.Has(kind::kType)) {
    if (!Has(TypeSet, {kind::kSub, kind::kFunction, kind::kEventReference}) && first == nullptr)
      Report(kErrTypecastExpected, position, Name);
    else if (args > 1 || (args == 1 && ConstIndexed))
      Report(kErrUnsupportedTypecast, position);
    else if (first != nullptr &&
             (first->TypeClass == kTypeClassArray || first->TypeClass == kTypeClassStringArray ||
              first->TypeClass == kTypeClassString))
      Report(kErrUnsupportedTypecast, position);
    else if (first != nullptr && Symbol->userDeclared != 0 && first->GetBitSize() != GetBitSize())
      Report(kErrTypecastSize, position);
    else if (FollowingMember != nullptr)
      Report(kErrTypecastQualifiers, position);
    else if (first != nullptr &&
             Has(first->TypeSet, {kind::kModule, kind::kProgram, kind::kSub, kind::kEventReference,
                                  kind::kInterrupt, kind::kMacro, 25}))
      Report(kErrInvalidTypecast, position);
  }
  CheckCall();
  if (SymKindIn(TypeSet, kFunctionLikeSet) && FollowingMember != nullptr)
    Report(kErrFunctionDereference, FollowingMember->position);
  if (WithMember && Symbol->withLink == nullptr) Report(kErrNotInWith, position);
}

void TASTExpID::CheckCall() {
  if (ChecksOwnArguments()) return;
  TASTDecProc* declared = Procedure() != nullptr ? ProcOf(Symbol) : nullptr;
  if (TypeSet.Has(kind::kFunction) || (Symbol->Holds(kind::kFunction) && IsOwnStringResult())) {
    const bool inside = Symbol->declaringNode != nullptr && Symbol->declaringNode == EnclosingRoutine();
    if (inside) {
      if (Kept && !Symbol->IsString()) Report(kErrCannotAssign, position);
      return;
    }
    if (declared != nullptr) declared->CheckArguments(*this, Arguments);
  } else if (Has(TypeSet, {kind::kSub, kind::kEventReference, kind::kInterrupt}) &&
             !(NameOnly && ArgumentTotal() == 0)) {
    if (declared != nullptr) declared->CheckArguments(*this, Arguments);
  }
}

// ---- use counting, sizes, access -------------------------------------------------------------------

void TASTExpID::CountUse(bool increment) {
  if (increment) {
    ++UseDepth;
  } else {
    if (UseDepth == 0) return;
    --UseDepth;
  }
  if (UseDepth > 1 || Symbol == nullptr || RootSymbol == nullptr) return;
  Arguments.CountUse(increment);
  auto holdsReference = [](const TSym* s) {
    return Has(s->kinds, {kind::kSub, kind::kEventReference}) &&
           Has(s->kinds, {kind::kVariable, kind::kArray});
  };
  TASTNode* enclosing = EnclosingRoutine();
  if (holdsReference(RootSymbol) || holdsReference(Symbol)) {
    Symbol->CountUse(increment);
    if (RootSymbol != Symbol) RootSymbol->CountUse(increment);
  } else if (IsProcedureSymbol(RootSymbol)) {
    if (RootSymbol->declaringNode != enclosing && Symbol->declaringNode != nullptr)
      Symbol->declaringNode->CountUse(increment);
  } else if (IsProcedureSymbol(Symbol)) {
    if (Symbol->declaringNode != nullptr && Symbol->declaringNode != enclosing)
      Symbol->declaringNode->CountUse(increment);
  } else {
    Symbol->CountUse(increment);
    if (RootSymbol != Symbol) RootSymbol->CountUse(increment);
  }
}

bool TASTExpID::IsUsed() {
  if (Symbol == nullptr || RootSymbol == nullptr) return false;
  if (Symbol->IsUsed() || RootSymbol->IsUsed()) return true;
  return Arguments.IsUsed();
}

bool TASTExpID::OverlapsSymbol(TSym*, bool) {
  return false;
}

void TASTExpID::PropagateSizes() {
  ++SizeCount;
  if (Symbol == nullptr || RootSymbol == nullptr) return;
  Arguments.PropagateSizes();
  if (Has(Symbol->kinds,
          {kind::kSub, kind::kFunction, kind::kEventReference, kind::kInterrupt, kind::kMacro}))
    if (TASTNode* proc = Procedure(); proc != nullptr && proc != EnclosingRoutine()) {
      bool changed = false;
      if (TASTDecProc* declared = ProcOf(Symbol)) declared->FitStringArguments(*this, Arguments, changed);
      if (SizeCount == 1 || changed)
        if (TASTDecProc* callee = ProcOf(proc)) callee->PropagateSizes();
      if (changed) SizeCount = 0;
    }
  if (Symbol->passingMode >= kByValue && Symbol->passingMode <= kByRefConst && Symbol->Holds(kind::kString) &&
      (Symbol->baseType == basetype::kString || (Symbol->baseType == basetype::kChar && ArgumentCount == 0)))
    TakeTypeFromSymbol(Symbol);
}

void TASTExpID::AnalyseAccess(TCodeList& code) {
  Arguments.AnalyseAccess(code);
  if (Symbol != nullptr && Has(Symbol->kinds, {kind::kSub, kind::kFunction, kind::kMacro}))
    if (TASTNode* proc = Procedure(); proc != nullptr && proc != EnclosingRoutine())
      if (TASTDecProc* callee = ProcOf(proc)) callee->AnalyseAccessOnCall(code);
  if (AccessMode == 0 || AccessMode == 4) SetSymbolAccess();
  if (Symbol == nullptr || RootSymbol == nullptr) return;
  if (code.InCalledBody() && Symbol->storageClass == storage::kModule) return;
  if (AccessMode != 1 && AccessMode != 2) return;
  const TSym* s = Symbol;
  const TSym* r = RootSymbol;
  if (r->currentAccess != nullptr || r->passingMode == kByRef) return;
  if (!Has(s->kinds, {kind::kVariable, kind::kArray, kind::kString}) || s->Holds(kind::kProgramMemory))
    return;
  if (r->storageClass != storage::kModule && r->storageClass != storage::kLocal &&
      r->storageClass != storage::kInterruptLocal)
    return;
  bool warn = false;
  if (s->blockMember == 0) {
    const TSym* target = s->baseVariable;
    warn = target != nullptr && target->aliasFlag == 0 && target->absolute == 0;
  } else if (r->absolute == 0) {
    if (s->aliasFlag != 0) {
      warn = s->baseVariable != nullptr && s->baseVariable->currentAccess == nullptr;
    } else if (r->elementType != nullptr) {
      const TSym* entry = StructureMemberAtOffset(r->elementType, GetBitOffset());
      warn = entry != nullptr && entry->userDeclared != 0 && entry->currentAccess == nullptr;
    }
  }
  if (warn) ASTError().WarningByKind(1, position, s->name);
}

// ---- the other passes ------------------------------------------------------------------------------

bool TASTExpID::References(TSym* symbol) {
  if (symbol != nullptr && (symbol == Symbol || symbol == RootSymbol)) return true;
  return Arguments.References(symbol);
}

void TASTExpID::Optimise() {
  Arguments.Optimise();
}

void TASTExpID::CollectCallOrder(TCodeList& code) {
  Arguments.CollectCallOrder(code);
  if (Symbol == nullptr || !Has(Symbol->kinds, {kind::kSub, kind::kFunction, kind::kMacro})) return;
  TASTNode* proc = Procedure();
  if (proc == nullptr || proc == EnclosingRoutine()) return;
  if (TASTModule* module = SymModule(Symbol)) module->AddToCallList(proc);
  if (TASTDecProc* callee = ProcOf(proc)) callee->CollectCallOrderOnCall(code);
}

void TASTExpID::BuildCallGraph(TCodeList& code) {
  if (Symbol == nullptr || !Symbol->IsUsed()) return;
  Arguments.BuildCallGraph(code);
  if (!Has(Symbol->kinds, {kind::kSub, kind::kFunction})) return;
  TASTNode* enclosing = EnclosingRoutine();
  if (RootSymbol != nullptr && enclosing == RootSymbol->declaringNode) return;
  TASTNode* callee = (RootSymbol != nullptr && Has(RootSymbol->kinds, {kind::kSub, kind::kFunction}))
                         ? RootSymbol->declaringNode
                         : Symbol->declaringNode;
  if (callee == nullptr) return;
  if (TASTDecProc* caller = ProcOf(enclosing)) caller->AddCallee(ProcOf(callee));
  if (TASTDecProc* called = ProcOf(callee)) {
    Arguments.AddArgumentCallees(called->ArgumentCallees());
    if (Owner != nullptr) Owner->AddArgumentCallees(called->ArgumentCallees());
  }
}

void TASTExpID::AddArgumentCallees(TASTCalleeList& callees) {
  if (RootSymbol == nullptr || !Has(RootSymbol->kinds, {kind::kSub, kind::kFunction})) return;
  if (TASTNode* proc = RootSymbol->declaringNode; proc != nullptr && proc != EnclosingRoutine())
    callees.push_back(proc);
  Arguments.AddArgumentCallees(callees);
}

void TASTExpID::PrepareCode(TCodeList& code) {
  code.PrepareIdentifier(*this);
}

void TASTExpID::Generate(TCodeList& code) {
  code.GenerateIdentifier(*this);
}

// ---- expression interface ----------------------------------------------------------------------------

void TASTExpID::SetNameOnly(bool flag) {
  TASTExp::SetNameOnly(flag);
  for (TASTLink* a = Arguments.First(); a != nullptr; a = a->Next())
    if (TASTExp* e = AsExp(a)) e->SetNameOnly(flag);
}

int32_t TASTExpID::GetBitOffset() const {
  int32_t offset = ItemOffset;
  if (Symbol == nullptr) return offset;
  offset += Symbol->bitOffset;
  if (Symbol->aliasFlag != 0 && Symbol->blockMember == 0 && Symbol->baseVariable != nullptr &&
      Symbol->baseVariable != Symbol)
    offset += Symbol->baseVariable->bitOffset;
  return offset;
}

void TASTExpID::ResetOccurrences() {
  TASTExp::ResetOccurrences();
  for (TASTLink* a = Arguments.First(); a != nullptr; a = a->Next()) {
    TASTExp* e = AsExp(a);
    if (e == nullptr) break;
    e->ResetOccurrences();
  }
}

void TASTExpID::CountOccurrences() {
  TASTExp::CountOccurrences();
  for (TASTLink* a = Arguments.First(); a != nullptr; a = a->Next()) {
    TASTExp* e = AsExp(a);
    if (e == nullptr) break;
    e->CountOccurrences();
  }
}

bool TASTExpID::UsesSymbol(const TSym* symbol) const {
  if (TASTExp::UsesSymbol(symbol)) return true;
  for (TASTLink* a = Arguments.First(); a != nullptr; a = a->Next()) {
    const TASTExp* e = AsExp(a);
    if (e == nullptr) break;
    if (e->UsesSymbol(symbol)) return true;
  }
  return false;
}

void TASTExpID::UpdateSizeFromSymbol() {
  TASTExp::UpdateSizeFromSymbol();
  if (Symbol == nullptr || !TypeSet.Has(kind::kStringArray)) return;
  if (ArgumentTotal() == 1)
    SetBitSize(Symbol->elementSize * Symbol->length);
  else if (Symbol->aliasFlag != 0 && Symbol->baseVariable != nullptr)
    SetBitSize(Symbol->baseVariable->SizeInBits());
  else
    SetBitSize(Symbol->SizeInBits());
}

bool TASTExpID::IsSameVariable(const TASTExp* other) const {
  const auto* o = dynamic_cast<const TASTExpID*>(other);
  if (Symbol == nullptr || o == nullptr || o->Symbol != Symbol || o->RootSymbol != RootSymbol) return false;
  if (o->Symbol->Holds(kind::kVariable)) return GetBitOffset() == o->GetBitOffset();
  if (!Has(o->Symbol->kinds, {kind::kArray, kind::kStringArray, kind::kString}) || ArgumentTotal() > 0)
    return false;
  if (o->Symbol->Holds(kind::kString) && TypeSet.Has(kind::kVariable))
    return GetBitOffset() == o->GetBitOffset();
  if (ConstIndexed) return o->ConstIndexed && GetBitOffset() == o->GetBitOffset();
  return !o->ConstIndexed && o->ArgumentTotal() == 0;
}

bool TASTExpID::NeedsSignExtension(int32_t bits) const {
  if (!TypeSet.Has(kind::kType)) return true;
  TASTLink* first = Arguments.First();
  if (auto* wrapper = dynamic_cast<TASTExpSignExtend*>(first)) {
    // The wrapper over an unsigned argument widens it with zeros, which the sign extension of the
    // whole cast would not do again (CShort of a Byte holding 232 became -24 in a wider sum): it
    // stays, and the cast's own value is extended on top.
    if (wrapper->Operand && !wrapper->Operand->Signed) return true;
    // A cast already as wide as the extension asked for (CInt of a Short, against a 32-bit
    // unsigned side that asks for 64 bits, which are 32) needs none: its wrapper stays, for the
    // extension on top would hand on the cast's place, which without the wrapper is the
    // argument's own (16 bits compared signed with 32, which the chip has no member for).
    if (ClampBits(bits, 32) <= GetBitSize()) return false;
    auto& list = const_cast<TASTList&>(Arguments);
    std::unique_ptr<TASTLink> operand(wrapper->Operand.release());
    if (operand) {
      operand->SetParent(wrapper->Parent());
      std::unique_ptr<TASTLink> old = list.Replace(wrapper, operand);  // the wrapper is freed here
    }
    return true;
  }
  if (auto* c = AsOrdinalConstant(AsExp(first)); c != nullptr && Signed) {
    c->SetBitSize(bits);
    return false;
  }
  return true;
}

std::unique_ptr<TASTNode> TASTExpID::AsOptionDeclaration() {
  if (dynamic_cast<TASTModule*>(Parent()) == nullptr || ArgumentTotal() != 1 || Symbol == nullptr)
    return nullptr;
  if (!Has(Symbol->kinds, {kind::kFuse, kind::kDeclare})) return nullptr;
  if (Symbol->optionValues == nullptr && Symbol->optionNode == nullptr && Symbol->hasValues == 0)
    return nullptr;
  TASTNode* declaration = Symbol->optionNode != nullptr ? Symbol->optionNode : Symbol->declaringNode;
  TASTNode* parent = declaration != nullptr ? declaration->Parent() : Parent();
  std::unique_ptr<TASTDecOption> option;
  if (Symbol->Holds(kind::kDeclare))
    option = std::make_unique<TASTDecDeclare>(parent, position, Symbol->scope, Symbol->name);
  else
    option = std::make_unique<TASTDecFuse>(parent, position, Symbol->scope, Symbol->name);
  option->fileIndex = SymFileIndex(Symbol);
  std::unique_ptr<TASTLink> argument = Arguments.Unlink(Arguments.First());
  option->SetValue(std::unique_ptr<TASTExp>(dynamic_cast<TASTExp*>(argument.release())));
  return option;
}

bool TASTExpID::IsCompoundCall() const {
  return Symbol != nullptr && Symbol->Holds(kind::kCompound);
}

void TASTExpID::StartCompoundCalls() {
  if (IsCompoundCall()) StartCompoundMembers(*this);
}

std::unique_ptr<TASTExp> TASTExpID::NextCompoundCall() {
  if (!IsCompoundCall()) return nullptr;
  return NextCompoundMember(*this);
}

void TASTExpID::EndCompoundCalls() {}

// ---- compile-time folds ---------------------------------------------------------------------------

bool TASTExpID::IsConstantCast() const {
  if (Symbol == nullptr || !Symbol->Holds(kind::kType) || Symbol->userDeclared != 0 || ArgumentTotal() != 1)
    return false;
  const TASTExp* a = Argument(0);
  return AsOrdinalConstant(a) != nullptr || AsRealConstant(a) != nullptr;
}

std::unique_ptr<TASTExp> TASTExpID::FoldConstantCast() {
  if (!IsConstantCast()) return nullptr;
  return Argument(0)->ConvertConstant(Symbol);
}

bool TASTExpID::IsNamedConstantCast() const {
  if (Symbol == nullptr || Symbol->userDeclared != 0 ||
      !Has(Symbol->kinds, {kind::kType, kind::kStringType}) || ArgumentTotal() != 1)
    return false;
  const auto* a = dynamic_cast<const TASTExpID*>(Argument(0));
  return a != nullptr && a->Symbol != nullptr && a->Symbol->Holds(kind::kConstant) &&
         a->RootSymbol != nullptr && a->RootSymbol->baseType == basetype::kEnumeration;
}

std::unique_ptr<TASTExp> TASTExpID::FoldNamedConstantCast() {
  if (!IsNamedConstantCast()) return nullptr;
  auto* a = dynamic_cast<TASTExpID*>(Argument(0));
  const int64_t v = a->Symbol->ordinalValue;
  TASTNode* parent = a->Parent();
  const TPosition at = a->position;
  if (Symbol->Holds(kind::kType)) {
    switch (Symbol->baseType) {
      case basetype::kOrdinal:
        return TASTExpConstOrdinal::FromValue(parent, at, v);
      case basetype::kBoolean:
        return TASTExpConstOrdinal::FromValue(parent, at, v > 0 ? 1 : 0, basetype::kBoolean);
      case basetype::kChar:
        return TASTExpConstString::FromValue(parent, at, std::to_string(v));
      case basetype::kReal:
        return TASTExpConstReal::FromValue(parent, at, static_cast<long double>(v));
      default:
        return nullptr;
    }
  }
  if (Symbol->Holds(kind::kStringType) && Symbol->baseType == basetype::kChar)
    return TASTExpConstString::FromValue(parent, at, a->Symbol->name);
  return nullptr;
}

std::unique_ptr<TASTExp> TASTExpID::FoldConstArrayElement() {
  if (Symbol == nullptr || !TypeSet.Has(kind::kProgramMemory) || !TypeSet.Has(kind::kArray) ||
      Symbol->IsByReference() || ArgumentTotal() != 1 || Symbol->constArrayNode == nullptr)
    return nullptr;
  const auto* c = AsOrdinalConstant(Argument(0));
  if (c == nullptr) return nullptr;
  std::unique_ptr<TASTExp> element;
  auto* constants = dynamic_cast<TASTDecConstArray*>(Symbol->constArrayNode);
  if (constants != nullptr && c->Value >= 0 && c->Value <= INT32_MAX)
    element = constants->ElementConstant(static_cast<int32_t>(c->Value));
  if (element) {
    element->SetParent(Parent());
    element->position = position;
  }
  Symbol->CountUse(!element);
  return element;
}

// ---- listing ----------------------------------------------------------------------------------------

void TASTExpID::Dump(std::vector<std::string>& lines) {
  if (Symbol == nullptr) {
    lines.push_back("SYM ID         : *** NIL ***");
    return;
  }
  const TSym* s = Symbol;
  lines.push_back("-------------------------------");
  lines.push_back("SYM ID         : " + s->name);
  lines.push_back(RootSymbol != nullptr ? "ROOT SYM ID    : " + RootSymbol->name
                                        : "ROOT SYM ID    : BAD ROOT (" + s->name + ")");
  if (s->scope == kScopePrivate) lines.push_back("SCOPE          : Private");
  if (s->scope == kScopePublic) lines.push_back("SCOPE          : Public");
  if (s->scope == kScopeGlobal) lines.push_back("SCOPE          : Global");
  const std::string head = s->aliasFlag != 0 ? "'ALIAS           : " : "'TYPE           : ";
  if (s->Holds(kind::kVariable))
    lines.push_back(head + "Variable");
  else if (s->Holds(kind::kArray))
    lines.push_back(head + "Array");
  else if (s->Holds(kind::kString))
    lines.push_back(head + "String");
  static const char* const kSubTypes[] = {"NIL", "Boolean", "Char", "Ordinal", "Real", "String", "Type"};
  if (TypeCode <= 6) lines.push_back(std::string("SUB TYPE       : ") + kSubTypes[TypeCode]);
  switch (TypeClass) {
    case 0:
      lines.push_back("EXP TYPE       : NIL");
      break;
    case 1:
      lines.push_back("EXP TYPE       : Array");
      break;
    case 3:
      lines.push_back("EXP TYPE       : String");
      break;
    case 4:
      lines.push_back("EXP TYPE       : Atomic");
      break;
    default:
      break;
  }
  lines.push_back(std::string("SIGNED         : ") + (Signed ? "TRUE" : "FALSE"));
  const int32_t size = s->SizeInBits();
  lines.push_back("SIZE           : " + std::to_string(size) + " (" + std::to_string(size / 8) + ")");
  const int32_t offset = GetBitOffset();
  lines.push_back("OFFSET");
  lines.push_back("  TOTAL        : " + std::to_string(offset));
  lines.push_back("  BYTE         : " + std::to_string(offset / 8));
  lines.push_back("  BIT          : " + std::to_string(offset % 8));
  if (Has(s->kinds, {kind::kArray, kind::kStringArray, kind::kString})) {
    lines.push_back("ARRAY DETAILS");
    lines.push_back("  ARRAY BOUNDS : " + std::to_string(s->elementCount));
    lines.push_back("  STRING BOUNDS: " + std::to_string(s->length));
    lines.push_back("  ELEMENT SIZE : " + std::to_string(s->elementSize) + " (" +
                    std::to_string(s->elementSize / 8) + ")");
  }
  if (s->systemFlag != 0 && s->registerPlaced != 0)
    lines.push_back("ABSOLUTE ADDR  : " + std::to_string(s->address));
  if (Has(TypeSet, {kind::kArray, kind::kStringArray, kind::kString}) && ArgumentTotal() > 0) {
    lines.push_back("----------------");
    lines.push_back("EXPID EXPRESSION");
    Arguments.Dump(lines);
  }
}

// ---- identifiers made for other nodes -------------------------------------------------------------

std::unique_ptr<TASTExp> NewRoutineCall(TASTNode* parent, const std::string& routine,
                                        std::vector<std::unique_ptr<TASTExp>>& arguments, int32_t marker,
                                        bool countUse) {
  if (parent == nullptr) return nullptr;
  auto call = std::make_unique<TASTExpID>(parent, parent->position, routine);
  call->CallMarker = marker;
  call->RoutineCall = true;
  call->LookupSymbol(routine, true);
  if (call->Symbol == nullptr) return nullptr;
  call->SetRootSymbol(call->Symbol);
  if (countUse) call->CountUse(true);
  for (auto& argument : arguments) call->AddArgument(argument);
  arguments.clear();
  call->TakeTypeFromSymbol(call->Symbol);
  return call;
}

std::unique_ptr<TASTExpID> NewBoundIdentifier(TASTNode* parent, TPosition at, TSym& symbol) {
  auto id = std::make_unique<TASTExpID>(parent, at, symbol.name);
  id->SetSymbol(&symbol);
  id->BindSymbol(false);
  return id;
}

}  // namespace cv
