// The operations a call of a procedure uses: overload selection over the overload set, the
// argument test against a formal, the argument checks with their counts and alias overlaps,
// argument binding (conversions, AddressOf, sign extension), string fitting, and the inline copy
// of a generated body.
//
// Design choice: formals and arguments are always walked side by side (FirstFormal/NextFormal
// beside the argument list), a missing argument being the end of the list; ArgumentMatches is
// the single compatibility test, silent for overload filtering and reporting for the checks, so
// the overload choice and the diagnostics can never disagree.
#include <cmath>

#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTExpBin.h"
#include "compiler/ast/cASTExpBinOp.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExpUnary.h"
#include "compiler/ast/cASTOpcodes.h"
#include "compiler/ast/cASTOverloadRank.h"
#include "compiler/ast/cASTUtils.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"

namespace cv {

namespace {

constexpr int kErrIncompatibleParameters = 2;
constexpr int kErrSubrangeBounds = 45;
constexpr int kErrRomNeedsByRefConst = 55;
constexpr int kErrCannotPassByRef = 56;
constexpr int kErrOverlappingAlias = 62;
constexpr int kErrNotByReference = 82;
constexpr int kErrByRefTypes = 83;
constexpr int kErrByRefArrayTypes = 84;
constexpr int kErrTooManyParameters = 85;
constexpr int kErrNotEnoughParameters = 86;
constexpr int kErrPackedBitArray = 89;
constexpr int kErrCannotPassSub = 106;
constexpr int kErrCannotPassMacro = 107;
constexpr int kErrCannotPassInterrupt = 113;
constexpr int kErrUnexpectedModifier = 120;
constexpr int kErrAmbiguousOverload = 151;
constexpr int kErrEnumerationExpected = 181;
constexpr int kErrEnumerationsDiffer = 182;
constexpr int kErrNotEnumeration = 183;
constexpr int kRoutineMember = 25;

TASTExp* NextArgument(TASTLink* item) {
  return item != nullptr ? dynamic_cast<TASTExp*>(item->Next()) : nullptr;
}
TASTExp* FirstArgument(const TASTList& arguments) {
  return dynamic_cast<TASTExp*>(arguments.First());
}

bool IsStringFormal(const TSym& f) {
  return f.Holds(kind::kString) || f.IsString();
}

// The alias formal's register range in bits: start and size.
struct TRange {
  int64_t start = 0;
  int64_t bits = 0;
};
TRange RangeOf(const TSym& formal) {
  const TSym* root = formal.baseVariable != nullptr ? formal.baseVariable : &formal;
  const TSym* reg = root->aliasTarget != nullptr ? root->aliasTarget : root;
  return {int64_t{reg->address} * 8 + formal.bitOffset, formal.SizeInBits()};
}

// Replaces the argument in its list by the new node, which takes over its place; answers the
// new node.
TASTExp* ReplaceArgument(TASTList& arguments, TASTExp* old, std::unique_ptr<TASTExp> made) {
  if (!made) return old;
  TASTExp* raw = made.get();
  std::unique_ptr<TASTLink> link(made.release());
  std::unique_ptr<TASTLink> removed = arguments.Replace(old, link);
  (void)removed;  // the old node is owned by the new one or freed here
  return raw;
}

// Takes the argument out of its list so a wrapper can own it, then puts the wrapper in its place.
template <class Make>
TASTExp* Wrap(TASTList& arguments, TASTExp* argument, Make make) {
  TASTLink* previous = argument->Previous();
  std::unique_ptr<TASTLink> taken = arguments.Unlink(argument);
  std::unique_ptr<TASTExp> owned(static_cast<TASTExp*>(taken.release()));
  std::unique_ptr<TASTExp> wrapped = make(std::move(owned));
  if (!wrapped) return nullptr;
  TASTExp* raw = wrapped.get();
  // Unlink left the chain without the argument: the wrapper goes back after its predecessor.
  std::vector<std::unique_ptr<TASTLink>> items = arguments.DetachAll();
  bool placed = false;
  if (previous == nullptr) {
    arguments.Add(std::unique_ptr<TASTLink>(wrapped.release()));
    placed = true;
  }
  for (auto& item : items) {
    TASTLink* current = item.get();
    arguments.Add(std::move(item));
    if (!placed && current == previous) {
      arguments.Add(std::unique_ptr<TASTLink>(wrapped.release()));
      placed = true;
    }
  }
  if (!placed) arguments.Add(std::unique_ptr<TASTLink>(wrapped.release()));
  return raw;
}

}  // namespace

int64_t RoundHalfEven(long double value) {
  const long double floor = std::floor(value);
  const long double fraction = value - floor;
  auto result = static_cast<int64_t>(floor);
  if (fraction > 0.5L || (fraction == 0.5L && (result % 2 != 0))) ++result;
  return result;
}

// ---- overload selection -------------------------------------------------------------------------

int64_t TASTDecProc::CallCost(TASTList& arguments) const {
  int64_t cost = 0;
  TASTExp* argument = FirstArgument(arguments);
  for (const TASTDecFormalID* f = FirstFormal(); f != nullptr && argument != nullptr;
       f = NextFormal(f), argument = NextArgument(argument)) {
    if (f->symbol == nullptr) return kNoOverload;
    const int32_t pair = OverloadCost(*f->symbol, *argument);
    if (pair == kNoOverload) return kNoOverload;
    cost += pair;
  }
  return cost;
}

TSym* TASTDecProc::SelectOverload(TASTExp& call, TASTList& arguments) {
  if (symbol == nullptr) return nullptr;
  if (symbol->members.empty() || symbol->overloadHead != symbol) return symbol;
  int32_t argumentCount = 0;
  for (TASTLink* item = arguments.First(); item != nullptr; item = item->Next()) ++argumentCount;
  std::vector<TASTDecProc*> candidates;
  for (TASTNode* node : symbol->members) {
    auto* member = dynamic_cast<TASTDecProc*>(node);
    if (member == nullptr || member->symbol == nullptr || member->symbol->Holds(kind::kMacro)) continue;
    const int32_t formals = member->ParameterCount();
    if (formals < argumentCount) continue;
    if (formals > argumentCount && member->RequiredCount() > argumentCount) continue;
    bool fits = true;
    TASTExp* argument = FirstArgument(arguments);
    for (TASTDecFormalID* f = member->FirstFormal(); f != nullptr && argument != nullptr;
         f = member->NextFormal(f), argument = NextArgument(argument))
      if (!member->ArgumentMatches(*f, *argument, false)) {
        fits = false;
        break;
      }
    if (fits) candidates.push_back(member);
  }
  int64_t best = kNoOverload;
  std::vector<TASTDecProc*> cheapest;
  for (TASTDecProc* candidate : candidates) {
    const int64_t cost = candidate->CallCost(arguments);
    candidate->overloadCost_ = static_cast<int32_t>(std::min<int64_t>(cost, kNoOverload));
    if (cost < best) {
      best = cost;
      cheapest.clear();
    }
    if (cost == best) cheapest.push_back(candidate);
  }
  if (cheapest.empty()) return symbol;
  if (cheapest.size() > 1) ASTError().SemanticError(kErrAmbiguousOverload, call.position, name);
  return cheapest.front()->symbol;
}

// ---- the argument test --------------------------------------------------------------------------

bool TASTDecProc::ArgumentMatches(TASTDecFormalID& formal, TASTExp& a, bool report) {
  if (formal.symbol == nullptr) return false;
  TSym& f = *formal.symbol;
  const int base = BaseArgumentError();
  const TPosition at = a.position;
  auto fail = [&](int number) {
    if (!report) return false;
    if (number == base)
      ASTError().TypeError(number, at, a.TypeCode, f.baseType);
    else
      ASTError().SemanticError(number, at);
    return false;
  };
  a.SetAccessMode(symbol != nullptr && symbol->aliasFlag ? 3 : 2);
  const TSym* given = a.Symbol;

  // 1. enumerations
  if (f.elementType != nullptr || f.baseType == basetype::kEnumeration) {
    const bool formalEnum = f.baseType == basetype::kEnumeration;
    // An enumeration variable has the enumeration's type code; a member written with its type's
    // name is a constant whose type set holds the enumeration kind.
    const bool argumentEnum = a.TypeCode == basetype::kEnumeration || a.TypeSet.Has(kind::kEnumeration);
    if (formalEnum && a.TypeCode == basetype::kBoolean) return fail(base);
    if (formalEnum && !argumentEnum) return fail(kErrEnumerationExpected);
    if (!formalEnum && argumentEnum) return fail(kErrNotEnumeration);
    const TASTNode* of = EnumerationOf(a);
    if (formalEnum && f.elementType != nullptr && of != nullptr && of != f.elementType->declaringNode)
      return fail(kErrEnumerationsDiffer);
  }
  // 2. procedure references
  if ((a.TypeSet.Has(kind::kEventReference) && f.Holds(kind::kEventReference) && f.Holds(kind::kVariable)) ||
      (a.TypeSet.Has(kind::kSub) && f.Holds(kind::kSub) && f.Holds(kind::kVariable))) {
    if (f.passingMode == kByValue) return true;
    return fail(kErrNotByReference);
  }
  // 3. routines cannot be passed
  if (a.TypeSet.Has(kind::kSub) || a.TypeSet.Has(kRoutineMember)) return fail(kErrCannotPassSub);
  if (a.TypeSet.Has(kind::kInterrupt)) return fail(kErrCannotPassInterrupt);
  if (a.TypeSet.Has(kind::kMacro)) return fail(kErrCannotPassMacro);
  // 4. by reference
  if (f.IsByReference()) {
    if (const TASTExpConstOrdinal* zero = AsOrdinalConstant(&a); zero != nullptr && zero->Value == 0) {
      a.SetBitSize(16);
      return false;
    }
    a.SetAccessMode(4);
    const bool stringConstant = a.TypeSet.Has(kind::kConstant) || AsStringConstant(&a) != nullptr;
    const bool constantForString =
        f.passingMode == kByRefConst && IsStringFormal(f) && AsStringConstant(&a) != nullptr;
    const bool variable =
        given != nullptr && (a.IsVariable || given->Holds(kind::kVariable) || given->Holds(kind::kArray) ||
                             given->Holds(kind::kStringArray));
    if (!variable && !constantForString) return fail(kErrNotByReference);
    // "x" is typed Char; passed by constant reference it is read as a string through its address.
    if (constantForString && a.TypeCode == basetype::kChar) AsStringConstant(&a)->SetStringType();
    if (a.TypeClass == kTypeClassScalar && !IsStringFormal(f)) {
      if (given != nullptr && given->IsArray() && given->elementSize == 1) return fail(kErrPackedBitArray);
      if (a.GetBitSize() != f.elementSize || a.Signed != (f.isSigned != 0) || a.TypeCode != f.baseType)
        return fail(kErrByRefTypes);
    }
    if (a.TypeClass == kTypeClassArray && (!f.Holds(kind::kArray) || a.TypeCode != f.baseType ||
                                           a.ElementBits != f.elementSize || a.Signed != (f.isSigned != 0)))
      return fail(kErrByRefArrayTypes);
    if (a.TypeClass == kTypeClassStringArray && !f.Holds(kind::kStringArray))
      return fail(kErrByRefArrayTypes);
    const bool romData = a.TypeSet.Has(kind::kProgramMemory);
    if (f.passingMode == kByRefConst && !romData &&
        !(constantForString || (stringConstant && IsStringFormal(f))))
      return fail(kErrCannotPassByRef);
    if (f.passingMode == kByRef && romData) return fail(kErrRomNeedsByRefConst);
  }
  // 5. structures
  if (f.baseType == basetype::kStructure) {
    if (a.TypeCode != basetype::kStructure) return fail(base);
    const TSym* type = given != nullptr ? given->elementType : nullptr;
    if (type != f.elementType) {
      if (report)
        ASTError().TypeErrorNames(base, at, type != nullptr ? type->name : std::string(),
                                  f.elementType != nullptr ? f.elementType->name : std::string());
      return false;
    }
    return true;
  }
  // 6. kinds
  const bool namesArray = given != nullptr && given->IsArray() && a.TypeClass != kTypeClassScalar;
  if (f.Holds(kind::kArray) && a.TypeClass != kTypeClassArray && !namesArray) return fail(base);
  if (f.Holds(kind::kStringArray) && a.TypeClass != kTypeClassStringArray) return fail(base);
  if (a.TypeClass == kTypeClassArray && !f.Holds(kind::kArray)) return fail(base);
  if (a.TypeClass == kTypeClassStringArray && !f.Holds(kind::kStringArray)) return fail(base);
  if (f.Holds(kind::kString) && a.TypeCode != basetype::kChar && a.TypeCode != basetype::kString)
    return fail(base);
  if (a.TypeClass == kTypeClassString && !IsStringFormal(f)) return fail(base);
  // 7. scalar types
  const uint8_t t = a.TypeCode;
  switch (f.baseType) {
    case basetype::kReal:
      if (t != basetype::kOrdinal && t != basetype::kReal) return fail(base);
      break;
    case basetype::kBoolean:
      if (t != basetype::kBoolean) return fail(base);
      break;
    case basetype::kOrdinal:
      if (t != basetype::kChar && t != basetype::kOrdinal && t != basetype::kReal) return fail(base);
      break;
    case basetype::kChar:
      if (!IsStringFormal(f) && t != basetype::kChar && t != basetype::kOrdinal) return fail(base);
      break;
    default:
      break;
  }
  // 8. constants in range, modifiers
  if (const TASTExpConstOrdinal* k = AsOrdinalConstant(&a);
      k != nullptr && (f.baseType == basetype::kBoolean || f.baseType == basetype::kOrdinal) &&
      !OrdinalFitsType(&f, k->Value))
    return fail(kErrSubrangeBounds);
  if (const TASTExpConstReal* k = AsRealConstant(&a);
      k != nullptr && f.baseType == basetype::kOrdinal && !RealFitsType(&f, k->Value))
    return fail(kErrSubrangeBounds);
  if (a.HasNameText1() || a.HasNameText2()) return fail(kErrUnexpectedModifier);
  return true;
}

// ---- argument checks ----------------------------------------------------------------------------

void TASTDecProc::CheckArguments(TASTExp& call, TASTList& arguments) {
  TASTExp* argument = FirstArgument(arguments);
  bool held = true;
  for (TASTDecFormalID* f = FirstFormal(); f != nullptr; f = NextFormal(f)) {
    if (argument == nullptr) {
      if (f->symbol == nullptr || !f->symbol->hasDefault) {
        ASTError().SemanticError(kErrNotEnoughParameters, call.position);
        return;
      }
      continue;
    }
    if (!ArgumentMatches(*f, *argument, true)) {
      held = false;
      break;
    }
    argument = NextArgument(argument);
  }
  if (held && argument != nullptr) {
    ASTError().SemanticError(kErrTooManyParameters, argument->position);
    return;
  }
  if (!held) return;
  for (TASTDecFormalID* alias = FirstFormal(); alias != nullptr; alias = NextFormal(alias)) {
    if (alias->symbol == nullptr || !alias->symbol->aliasFlag) continue;
    const TRange a = RangeOf(*alias->symbol);
    for (TASTDecFormalID* later = NextFormal(alias); later != nullptr; later = NextFormal(later)) {
      if (later->symbol == nullptr) continue;
      const TRange b = RangeOf(*later->symbol);
      if (a.start < b.start + b.bits && b.start < a.start + a.bits)
        ASTError().SemanticError(kErrOverlappingAlias, later->position, later->name);
    }
  }
}

// ---- binding --------------------------------------------------------------------------------

void TASTDecProc::BindArguments(TASTExp& call, TASTList& arguments) {
  (void)call;
  for (TASTDecFormalID* f = FirstFormal(); f != nullptr; f = NextFormal(f))
    if (f->symbol != nullptr) f->symbol->accessByte = access_;
  TASTExp* argument = FirstArgument(arguments);
  for (TASTDecFormalID* formal = FirstFormal(); formal != nullptr && argument != nullptr;
       formal = NextFormal(formal)) {
    TASTExp* next = NextArgument(argument);
    if (formal->symbol == nullptr) {
      argument = next;
      continue;
    }
    TSym& f = *formal->symbol;
    TASTExp* a = argument;
    if (a->Symbol != nullptr && a->Symbol->IsArray() && a->TypeSet.Has(kind::kVariable) &&
        a->TypeClass != kTypeClassScalar)
      a->SetTypeFlags(TKindSet{kind::kArray});
    if (f.passingMode == kByValue) {
      if (auto* binary = dynamic_cast<TASTExpBin*>(a); binary != nullptr && binary->Left && binary->Right)
        // Only a Boolean And or Or is a condition; on ordinals they are bit operations whose value
        // the formal takes.
        a->SetBranchMode((binary->Operator == 4 || binary->Operator == 9) &&
                         a->TypeCode == basetype::kBoolean);
      const bool variableArgument =
          a->Symbol != nullptr && (a->Symbol->Holds(kind::kVariable) || a->Symbol->Holds(kind::kArray));
      auto wrapAddressOf = [&call](std::unique_ptr<TASTExp> e) {
        return WrapInAddressOf(&call, std::move(e));
      };
      if (f.Holds(kind::kEventReference) && f.Holds(kind::kVariable) &&
          a->TypeSet.Has(kind::kEventReference) && !variableArgument) {
        a = Wrap(arguments, a, wrapAddressOf);
      } else if (f.Holds(kind::kSub) && f.Holds(kind::kVariable) && a->TypeSet.Has(kind::kSub) &&
                 !variableArgument) {
        // The sub becomes address-taken: it is prepared and generated for interrupt context.
        if (a->Symbol != nullptr) {
          a->Symbol->kinds.Remove(kind::kSub);
          a->Symbol->kinds.Add(kind::kEventReference);
          a->Symbol->addressTaken = 1;
        }
        a->TypeSet.Remove(kind::kSub);
        a->TypeSet.Add(kind::kEventReference);
        a = Wrap(arguments, a, wrapAddressOf);
      } else if (f.baseType == basetype::kReal && a->TypeCode == basetype::kOrdinal) {
        if (const TASTExpConstOrdinal* k = AsOrdinalConstant(a)) {
          a = ReplaceArgument(
              arguments, a,
              TASTExpConstReal::FromValue(a->Parent(), a->position, static_cast<long double>(k->Value)));
        } else {
          a = Wrap(arguments, a, [&](std::unique_ptr<TASTExp> e) {
            std::unique_ptr<TASTExp> converted = NewConversionCall(this, 27, e);
            if (converted) return converted;
            TKindSet types = e->TypeSet;
            return std::unique_ptr<TASTExp>(std::make_unique<TASTExpOrdToReal>(this, std::move(e), types));
          });
        }
      } else if (f.baseType == basetype::kOrdinal && a->TypeCode == basetype::kReal) {
        if (const TASTExpConstReal* k = AsRealConstant(a)) {
          auto made = TASTExpConstOrdinal::FromValue(a->Parent(), a->position, RoundHalfEven(k->Value));
          made->SetBitSize(f.elementSize);
          made->ElementBits = f.elementSize;
          a = ReplaceArgument(arguments, a, std::move(made));
        } else {
          a = Wrap(arguments, a, [&](std::unique_ptr<TASTExp> e) {
            std::unique_ptr<TASTExp> converted =
                NewConversionCall(this, 28, e, f.isSigned == 0 && f.elementSize == 32);
            if (converted) return converted;
            return std::unique_ptr<TASTExp>(std::make_unique<TASTExpRealToOrd>(
                this, std::move(e), f.kinds, f.baseType, f.elementSize, f.isSigned != 0));
          });
        }
      } else if (f.isSigned && a->Signed && a->GetBitSize() < f.elementSize && a->GetBitSize() > 0) {
        if (TASTExpConstOrdinal* k = AsOrdinalConstant(a)) {
          k->SetBitSize(f.elementSize);
          k->ElementBits = f.elementSize;
        } else {
          const int32_t bits = f.elementSize;
          a = Wrap(arguments, a,
                   [&](std::unique_ptr<TASTExp> e) { return WrapSignExtend(this, std::move(e), bits); });
        }
      }
    }
    (void)a;
    argument = next;
  }
}

// ---- string fitting -------------------------------------------------------------------------

void TASTDecProc::FitStringArguments(TASTExp& call, TASTList& arguments, bool& changed) {
  (void)call;
  auto align = [](int32_t bytes) {
    return static_cast<int32_t>(AlignSizeToCore(static_cast<uint32_t>(bytes)));
  };
  TASTExp* argument = FirstArgument(arguments);
  for (TASTDecFormalID* formal = FirstFormal(); formal != nullptr && argument != nullptr;
       formal = NextFormal(formal), argument = NextArgument(argument)) {
    if (formal->symbol == nullptr) continue;
    if (argument->TypeCode != basetype::kChar && argument->TypeCode != basetype::kString) continue;
    TSym& f = *formal->symbol;
    TASTExp& a = *argument;
    if (f.Holds(kind::kStringArray) && f.IsByReference()) {
      if (a.Symbol != nullptr && align(a.Symbol->length) != f.length) {
        f.length = align(a.Symbol->length);
        changed = true;
      }
    } else if (IsStringFormal(f) && f.passingMode == kByValue) {
      const int32_t before = a.GetBitSize();
      a.UpdateSizeFromSymbol();
      if (a.GetBitSize() != before) changed = true;
      int32_t length = a.GetBitSize() / 8;
      if (a.Symbol != nullptr && a.Symbol->IsByReference()) length = a.Symbol->length;
      if (f.length < length && symbol != nullptr) {
        symbol->parameterArea -= f.SizeInBits();
        f.length = align(length);
        symbol->parameterArea += f.SizeInBits();
        changed = true;
      }
    } else if (IsStringFormal(f) && f.IsByReference()) {
      const int32_t bytes = a.GetBitSize() / 8;
      if (bytes > f.length) {
        f.length = align(bytes);
        changed = true;
      }
    }
    if (auto* function = dynamic_cast<TASTDecFunc*>(this); function != nullptr &&
                                                           function->SizeOfFormal() == formal &&
                                                           symbol != nullptr && symbol->length < f.length) {
      symbol->length = align(f.length);
      symbol->stringRoom = 0;
      changed = true;
    }
  }
}

// ---- inline copies --------------------------------------------------------------------------

void TASTDecProc::CopyInlineCode(TCodeList& code) {
  code.CopyInline(inlineStart_, inlineEnd_);
  expanded_ = 1;
}

}  // namespace cv
