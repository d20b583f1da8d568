// The two-operand operators: construction with operand rewriting and real conversion, typing and
// sign promotion, the type checks, and the code: compare-and-branch with short-circuit labels in
// conditions, one three-address statement otherwise. Folding and simplification live in
// cASTExpBinOpFold.cpp, the run-time routine calls in cASTExpRoutine.cpp.
#include "compiler/ast/cASTExpBinOp.h"

#include <algorithm>

#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExpUnary.h"
#include "compiler/ast/cASTOpcodes.h"
#include "compiler/ast/cASTUtils.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"

namespace cv {

namespace {

constexpr int kErrIncompatibleTypes = 1;
constexpr int kErrNoLibraryCall = 170;
constexpr int kErrEnumerationTypesDiffer = 182;
// The reference mode of a string value's data temporary: the value passed on is its address.
constexpr uint8_t kReferenceAddressOf = 2;

const TKindSet kValueGroup{kind::kFixedValue, kind::kOption,         kind::kConstant,    kind::kType,
                           kind::kVariable,   kind::kArray,          kind::kStringArray, kind::kString,
                           kind::kFunction,   kind::kFurtherCallable};

bool IsCharOrString(const TASTExp& e) {
  return e.TypeCode == basetype::kChar || e.TypeCode == basetype::kString;
}

bool IsArrayClass(const TASTExp& e) {
  return e.TypeClass == kTypeClassArray || e.TypeClass == kTypeClassStringArray;
}

// An ordinal operand that must become real: a constant becomes a real constant of its value, else
// the conversion routine is called when a library declares it, else a conversion node is put over it.
std::unique_ptr<TASTExp> ConvertToReal(TASTNode* parent, std::unique_ptr<TASTExp> operand,
                                       const TKindSet& otherSet) {
  if (auto* k = AsOrdinalConstant(operand.get()))
    return TASTExpConstReal::FromValue(k->Parent(), k->position, static_cast<long double>(k->Value));
  if (auto call = NewConversionCall(parent, opOrdinalToReal, operand)) return call;
  return std::make_unique<TASTExpOrdToReal>(parent, std::move(operand), otherSet);
}

bool IsUnsigned16Variable(const TASTExp& e) {
  return e.TypeCode == basetype::kOrdinal && !e.Signed && e.GetBitSize() == 16 && AsConstant(&e) == nullptr;
}

// A string result: a join's type comes from its left operand, which may be an element of a
// string array.
bool IsStringValue(const TASTExp& e) {
  return e.TypeSet.Has(kind::kString) ||
         (e.TypeSet.Has(kind::kStringArray) && e.TypeCode == basetype::kString) ||
         ((e.TypeSet.Has(kind::kConstant) || e.TypeSet.Has(kind::kFunction)) &&
          e.TypeCode == basetype::kString);
}

// The declaration of the enumeration an operand belongs to: its type's, or for an enumeration value
// the node it is filed under.
TASTNode* EnumerationOfType(const TASTExp& e) {
  if (e.Symbol == nullptr || e.Symbol->elementType == nullptr) return nullptr;
  return e.Symbol->elementType->declaringNode;
}

}  // namespace

bool IsComparisonOperator(uint8_t op) {
  return (op >= opEqual && op <= opNotEqual) || op == opStringEqual || op == opStringNotEqual;
}

TASTExpBinOp::TASTExpBinOp(TASTNode* parent, uint8_t operatorCode, std::unique_ptr<TASTExp> left,
                           std::unique_ptr<TASTExp> right, TPosition pos)
    : TASTExpBin(parent, operatorCode, std::move(left), std::move(right)) {
  position = pos;
  Operator = operatorCode;
  // 1. Each operand goes through the rewriting contract.
  if (Left) {
    auto operand = TakeLeft();
    RewriteExpression(operand);
    SetLeft(std::move(operand));
  }
  if (Right) {
    auto operand = TakeRight();
    RewriteExpression(operand);
    SetRight(std::move(operand));
  }
  if (!Left || !Right) return;
  // 2. An ordinal operand facing a real one becomes real.
  if (Left->TypeCode == basetype::kReal && Right->TypeCode == basetype::kOrdinal)
    SetRight(ConvertToReal(Parent(), TakeRight(), Left->TypeSet));
  else if (Left->TypeCode == basetype::kOrdinal && Right->TypeCode == basetype::kReal)
    SetLeft(ConvertToReal(Parent(), TakeLeft(), Right->TypeSet));
  // 3. The initial type.
  CopyTypeFrom(Left.get());
  if (IsCharOrString(*Left) && IsCharOrString(*Right))
    SetBitSize(SizeSum(SizeSum(Left->GetBitSize(), Right->GetBitSize()), 8));
  else
    SetBitSize(ClampBits(std::max(Left->GetBitSize(), Right->GetBitSize()), 32));
  Signed = Left->Signed || Right->Signed;
  if (IsComparisonOperator(Operator)) {
    TypeCode = basetype::kBoolean;
    SetBitSize(1);
    Signed = false;
  } else if (Left->TypeCode == basetype::kChar && Right->TypeCode == basetype::kChar &&
             (Operator == opAdd || Operator == 24)) {
    TypeCode = basetype::kString;
  }
}

// ---- typing ---------------------------------------------------------------------------------------

namespace {

// A right (or left) `nothing` constant becomes the empty value of the other operand's type.
void ReplaceNothing(std::unique_ptr<TASTExp>& operand, const TASTExp& other) {
  auto* k = AsOrdinalConstant(operand.get());
  if (k == nullptr || !k->TypeSet.Has(kind::kNothing)) return;
  if (other.TypeCode == basetype::kBoolean) {
    operand = TASTExpConstOrdinal::FromValue(k->Parent(), k->position, 0, basetype::kBoolean);
  } else if (IsCharOrString(other)) {
    operand = TASTExpConstString::FromValue(k->Parent(), k->position,
                                            std::string(1, static_cast<char>(k->Value & 0xFF)));
  }
}

}  // namespace

void TASTExpBinOp::Resolve() {
  // 1. `nothing` against a Boolean or a string.
  if (Left && Right) {
    auto right = TakeRight();
    ReplaceNothing(right, *Left);
    SetRight(std::move(right));
    auto left = TakeLeft();
    ReplaceNothing(left, *Right);
    SetLeft(std::move(left));
  }
  // 2. The operands.
  TASTExpBin::Resolve();
  if (!Left || !Right) return;
  const int32_t leftBits = Left->GetBitSize();
  const int32_t rightBits = Right->GetBitSize();
  if (IsCharOrString(*Left) && IsCharOrString(*Right)) {
    // 4. Strings: the string forms of =, <> and &.
    SetBitSize(SizeSum(SizeSum(leftBits, rightBits), 8));
    const bool stringForm = Left->TypeSet.Has(kind::kString) || Right->TypeSet.Has(kind::kString) ||
                            (Left->TypeSet.Has(kind::kFunction) && leftBits > 8) ||
                            (Right->TypeSet.Has(kind::kFunction) && rightBits > 8) ||
                            (Left->TypeSet.Has(kind::kConstant) && leftBits > 8);
    if (stringForm) {
      if (Operator == opEqual)
        Operator = opStringEqual;
      else if (Operator == opNotEqual)
        Operator = opStringNotEqual;
      else if (Operator == 24)
        Operator = opAdd;
    }
    // A comparison of characters or strings answers one unsigned bit, as one of ordinals does:
    // sized as a join it would widen the other operand of an OR or AND it stands in.
    if (IsComparisonOperator(Operator)) {
      SetBitSize(1);
      Signed = false;
    }
  } else if (Left->TypeCode == basetype::kOrdinal && Right->TypeCode == basetype::kOrdinal) {
    // 5. Ordinals: sign promotion, else the size rule.
    const bool promoted = PromoteSigns();
    if (!promoted) {
      int32_t size = std::max(leftBits, rightBits);
      if (size > 1) {
        if (Operator == opSubtract && GetDodevurerKind() == dkPBP)
          size *= 2;
        else if (Operator == opAdd)
          size *= 2;
        else if (Operator == opMultiply && leftBits >= 2 && rightBits > 1)
          size *= 2;
        else if (Operator == opShiftLeft)
          size = 32;
        else if (IsComparisonOperator(Operator))
          size = 1;
      }
      SetBitSize(size);
    }
    SetBitSize(ClampBits(GetBitSize(), 32));
    // A signed value shifted left into a wider result is widened with its sign first: the bits
    // shifted in above it are its sign's, as a product by a power of two gives them.
    if (Operator == opShiftLeft && Left->Signed && AsOrdinalConstant(Left.get()) == nullptr &&
        Left->GetBitSize() < GetBitSize() && Left->NeedsSignExtension(GetBitSize())) {
      const int32_t size = GetBitSize();
      SetLeft(WrapSignExtend(Parent(), TakeLeft(), size));
      Signed = true;
    }
    if (IsComparisonOperator(Operator)) {
      // A comparison's value stays one unsigned bit; the promotion sized its operands only.
      SetBitSize(1);
      Signed = false;
    }
  }
  // A comparison's value is one Boolean, also between strings (whose class the operands gave).
  if (IsComparisonOperator(Operator)) SetTypeClass(kTypeClassScalar);
  // 6. Operands of XOR and comparisons are values, never conditions.
  if (Operator == opXor || IsComparisonOperator(Operator)) {
    Left->SetBranchMode(false);
    Right->SetBranchMode(false);
  }
}

bool TASTExpBinOp::PromoteSigns() {
  if (!Left || !Right) return false;
  auto* leftConst = AsOrdinalConstant(Left.get());
  auto* rightConst = AsOrdinalConstant(Right.get());
  if (leftConst != nullptr && !leftConst->Signed && Right->Signed) leftConst->Signed = true;
  if (rightConst != nullptr && !rightConst->Signed && Left->Signed) rightConst->Signed = true;
  const int32_t l = Left->GetBitSize();
  const int32_t r = Right->GetBitSize();
  int32_t size = 0;
  bool extendLeft = false;
  bool extendRight = false;
  if (Left->Signed && !Right->Signed) {
    if (r < l) {
      size = l;
      extendRight = true;
    } else {
      size = 2 * std::max(l, r);
      extendLeft = extendRight = true;
    }
  } else if (!Left->Signed && Right->Signed) {
    if (l < r) {
      size = r;
      extendLeft = true;
    } else {
      size = 2 * std::max(l, r);
      extendLeft = extendRight = true;
    }
  } else if (Left->Signed && Right->Signed) {
    if (l > r) {
      size = l;
      extendRight = true;
    } else if (l < r) {
      size = r;
      extendLeft = true;
    }
  }
  if (!extendLeft && !extendRight) return false;
  auto extend = [&](std::unique_ptr<TASTExp> operand) {
    Signed = true;
    SetBitSize(size);
    if (auto* k = AsOrdinalConstant(operand.get())) {
      k->SetBitSize(ClampBits(size, 32));
      k->Signed = true;
      return operand;
    }
    if (operand->NeedsSignExtension(size)) return WrapSignExtend(Parent(), std::move(operand), size);
    return operand;
  };
  if (extendLeft) SetLeft(extend(TakeLeft()));
  if (extendRight) SetRight(extend(TakeRight()));
  return true;
}

// ---- checks ---------------------------------------------------------------------------------------

void TASTExpBinOp::CheckTypes() {
  TASTExpBin::CheckTypes();
  TASTError& errors = ASTError();
  const TPosition at = Left ? Left->position : position;
  if (Operator == 23) errors.SemanticError(kErrNoLibraryCall, at);
  if (Operator == 18 || Operator == 19) errors.SemanticError(kErrOperatorNotApplicable, at);
  if (!Left || !Right) return;
  if (AsConstant(Left.get()) != nullptr && AsConstant(Right.get()) != nullptr && errors.HasErrors()) return;
  TASTExp& l = *Left;
  TASTExp& r = *Right;
  if (!SymKindIn(l.TypeSet, kValueGroup) || !SymKindIn(r.TypeSet, kValueGroup) || IsArrayClass(l) ||
      IsArrayClass(r) || Operator == 24) {
    errors.SemanticError(kErrOperatorNotApplicable, at);
    return;
  }
  // Strings and characters.
  if (IsCharOrString(l) || IsCharOrString(r)) {
    if (Operator >= opSubtract && Operator <= opShiftRight) {
      errors.SemanticError(kErrOperatorNotApplicable, at);
      return;
    }
    const bool stringCheck = l.TypeSet.Has(kind::kString) || r.TypeSet.Has(kind::kString) ||
                             (l.TypeSet.Has(kind::kFunction) && IsCharOrString(l) && l.GetBitSize() > 8) ||
                             (r.TypeSet.Has(kind::kFunction) && IsCharOrString(r) && r.GetBitSize() > 8);
    if (stringCheck) {
      const bool passes = Operator == opAdd || Operator == 24 || Operator == opStringEqual ||
                          Operator == opStringNotEqual || (l.GetBitSize() == 8 && r.GetBitSize() == 8);
      if (!passes)
        errors.SemanticError(kErrOperatorNotApplicable,
                             l.TypeCode == basetype::kChar ? l.position : r.position);
    }
    if (IsCharOrString(l) != IsCharOrString(r))
      errors.TypeError(kErrIncompatibleTypes, at, l.TypeCode, r.TypeCode);
    return;
  }
  // Enumerations.
  const bool enumOperator = Operator == opOr || Operator == opXor || Operator == opAnd ||
                            (Operator >= opEqual && Operator <= opNotEqual);
  auto adopt = [&](TASTNode* enumeration) {
    if (enumeration == nullptr) return;
    SetParent(enumeration);
    TKindSet set = TypeSet;
    set.Add(kind::kEnumeration);
    SetTypeFlags(set);
  };
  if (l.TypeCode == basetype::kEnumeration && r.TypeCode == basetype::kEnumeration) {
    if (!enumOperator) {
      errors.TypeError(kErrIncompatibleTypes, at, l.TypeCode, r.TypeCode);
      return;
    }
    TASTNode* le = EnumerationOfType(l);
    TASTNode* re = EnumerationOfType(r);
    if (le == nullptr || re == nullptr)
      errors.TypeError(kErrIncompatibleTypes, at, l.TypeCode, r.TypeCode);
    else if (le != re)
      errors.SemanticError(kErrEnumerationTypesDiffer, at);
    adopt(le);
    return;
  }
  const bool leftEnumType = l.TypeCode == basetype::kEnumeration && r.TypeSet.Has(kind::kEnumeration);
  const bool rightEnumType = r.TypeCode == basetype::kEnumeration && l.TypeSet.Has(kind::kEnumeration);
  if (leftEnumType || rightEnumType) {
    TASTExp& typed = leftEnumType ? l : r;
    TASTExp& value = leftEnumType ? r : l;
    if (!enumOperator) {
      errors.TypeError(kErrIncompatibleTypes, at, l.TypeCode, r.TypeCode);
      return;
    }
    TASTNode* enumeration = EnumerationOfType(typed);
    if (enumeration == nullptr)
      errors.TypeError(kErrIncompatibleTypes, at, l.TypeCode, r.TypeCode);
    else if ((EnumerationOf(value) != nullptr ? EnumerationOf(value) : value.Parent()) != enumeration)
      errors.SemanticError(kErrEnumerationTypesDiffer, at);
    adopt(enumeration);
    return;
  }
  // Everything else.
  if ((l.AnyOrdinal && r.TypeCode == basetype::kOrdinal) ||
      (r.AnyOrdinal && l.TypeCode == basetype::kOrdinal))
    return;
  if (l.TypeCode != r.TypeCode) {
    errors.TypeError(kErrIncompatibleTypes, at, l.TypeCode, r.TypeCode);
    return;
  }
  if (l.TypeCode == basetype::kBoolean &&
      (Operator == opAdd || Operator == opSubtract || Operator == opMultiply || Operator == opDivide ||
       Operator == opModulo))
    errors.SemanticError(kErrOperatorNotApplicable, at);
  if (l.TypeCode == basetype::kReal &&
      (Operator == opOr || Operator == opXor || Operator == opModulo || Operator == opAnd ||
       Operator == opShiftLeft || Operator == opShiftRight))
    errors.SemanticError(kErrOperatorNotApplicable, at);
}

// ---- flags the callers set ------------------------------------------------------------------------

void TASTExpBinOp::SetBranchMode(bool flag) {
  TASTExpBin::SetBranchMode(flag);
  if (flag && Left && Right && Operator != opOr && Operator != opAnd) {
    Left->SetBranchMode(false);
    Right->SetBranchMode(false);
  }
}

void TASTExpBinOp::SetTargetPlace(TASTPlace* place) {
  if (Operator == opMultiply && Left && Right && Left->Signed && Right->Signed && Left->GetBitSize() == 16 &&
      Right->GetBitSize() == 16)
    place = nullptr;
  TASTExp::SetTargetPlace(place);
  if ((Operator == opAdd || Operator == 24) && Left && Right && IsCharOrString(*Left) &&
      IsCharOrString(*Right)) {
    Left->SetTargetPlace(place);
    Right->SetTargetPlace(place);
  }
}

void TASTExpBinOp::SetUseTarget(bool flag) {
  if (Operator == opMultiply && Left && Right && Left->Signed && Right->Signed && Left->GetBitSize() == 16 &&
      Right->GetBitSize() == 16)
    flag = false;
  TASTExp::SetUseTarget(flag);
  if ((Operator == opAdd || Operator == 24) && Left && Right && IsCharOrString(*Left) &&
      IsCharOrString(*Right)) {
    Left->SetUseTarget(flag);
    Right->SetUseTarget(flag);
  }
}

void TASTExpBinOp::UpdateSizeFromSymbol() {
  TASTExpBin::UpdateSizeFromSymbol();
  if ((Operator == opAdd || Operator == 24) && Left && Right && IsCharOrString(*Left) &&
      IsCharOrString(*Right))
    SetBitSize(SizeSum(SizeSum(Left->GetBitSize(), Right->GetBitSize()), 8));
}

// ---- code -----------------------------------------------------------------------------------------

namespace {

bool IsNonConstant(const TASTExp& e) {
  return AsConstant(&e) == nullptr;
}

bool NativeKind() {
  const TDodevurerKind kind = GetDodevurerKind();
  return WritesNativeText(kind);
}

bool IsConstant65535(const TASTExp& e) {
  const auto* k = AsOrdinalConstant(&e);
  return k != nullptr && k->Value == 65535;
}

}  // namespace

void TASTExpBinOp::PrepareCode(TCodeList& code) {
  if (!Left || !Right) return;
  if (BranchMode) {
    if (Operator == opOr) {
      Left->TrueLabel = TrueLabel;
      Left->FalseLabel = code.NewLabel("LABEL_", true);
      Right->TrueLabel = TrueLabel;
      Right->FalseLabel = FalseLabel;
    } else if (Operator == opAnd) {
      Left->TrueLabel = code.NewLabel("LABEL_", true);
      Left->FalseLabel = FalseLabel;
      Right->TrueLabel = TrueLabel;
      Right->FalseLabel = FalseLabel;
    } else if (Operator == opXor || IsComparisonOperator(Operator)) {
      Left->TrueLabel = Right->TrueLabel = TrueLabel;
      Left->FalseLabel = Right->FalseLabel = FalseLabel;
    }
  }
  TASTExpBin::PrepareCode(code);
  if (IsComparisonOperator(Operator)) {
    if (Operator == opLess && NativeKind() && IsUnsigned16Variable(*Left) && IsConstant65535(*Right))
      code.ReserveTemp(16);
    if (Left->GetBitSize() == 8 && Right->GetBitSize() == 8) {
      if (Operator == opStringEqual)
        Operator = opEqual;
      else if (Operator == opStringNotEqual)
        Operator = opNotEqual;
    }
    if (!BranchMode) code.ReserveTemp(CoreDataWidth());
    return;
  }
  if (BranchMode) {
    if (Operator == opOr || Operator == opAnd) return;
    code.ReserveTemp(Operator == opXor ? CoreDataWidth() : GetBitSize());
    return;
  }
  if (!UseTarget) {
    code.ReserveTemp(GetBitSize());
    if (IsStringValue(*this)) code.ReserveTemp(PointerWidth(TypeSet.Bytes(), 0));
  }
  if (Operator < opAdd || Operator > opAnd) return;
  if (Operator == opModulo && GetDodevurerKind() == dkGCC && Right->GetBitSize() != 32) {
    code.ReserveTemp(32);
    return;
  }
  if (Left->GetBitSize() == 1 && IsNonConstant(*Left)) code.ReserveTemp(Right->GetBitSize());
  if (Right->GetBitSize() == 1 && IsNonConstant(*Right)) code.ReserveTemp(Left->GetBitSize());
}

void TASTExpBinOp::Generate(TCodeList& code) {
  if (!Left || !Right) return;
  const bool anySigned = Left->Signed || Right->Signed;
  if (IsComparisonOperator(Operator)) {
    TASTExpBin::Generate(code);
    TASTPlace* l = Left->ResultPlace;
    TASTPlace* r = Right->ResultPlace;
    if (Operator == opLess && NativeKind() && IsUnsigned16Variable(*Left) && IsConstant65535(*Right)) {
      TASTPlace* temp = code.NewTemp(TKindSet{kind::kVariable}, basetype::kOrdinal, false, 16);
      code.AddStatement(opAssign, temp, r);
      r = temp;
    }
    if (BranchMode) {
      code.AddStatement(Operator, TrueLabel, l, r);
      code.AddStatement(opGoto, FalseLabel);
    } else {
      ResultPlace = code.NewTemp(TKindSet{kind::kVariable}, basetype::kOrdinal, false, 1);
      code.AddStatement(opAssign, ResultPlace, code.NewOrdinalLiteral(1));
      TASTPlace* isTrue = code.NewLabel("TRUE_", true);
      code.AddStatement(Operator, isTrue, l, r);
      code.AddStatement(opAssign, ResultPlace, code.NewOrdinalLiteral(0));
      code.AddLabel(isTrue);
    }
    return;
  }
  if (BranchMode && Operator == opOr) {
    Left->Generate(code);
    code.AddLabel(Left->FalseLabel);
    Right->Generate(code);
    return;
  }
  if (BranchMode && Operator == opAnd) {
    Left->Generate(code);
    code.AddLabel(Left->TrueLabel);
    Right->Generate(code);
    return;
  }
  if (BranchMode && Operator == opXor) {
    TASTExpBin::Generate(code);
    TASTPlace* l = Left->ResultPlace;
    TASTPlace* r = Right->ResultPlace;
    ResultPlace = code.NewTemp(TKindSet{kind::kVariable}, basetype::kOrdinal, false, 1);
    code.AddStatement(opEqual, FalseLabel, l, r);
    code.AddStatement(opGoto, TrueLabel);
    return;
  }
  if (BranchMode) {
    TASTExpBin::Generate(code);
    TASTPlace* l = Left->ResultPlace;
    TASTPlace* r = Right->ResultPlace;
    ResultPlace = code.NewTemp(TypeSet, TypeCode, anySigned, GetBitSize());
    code.AddStatement(Operator, ResultPlace, l, r);
    return;
  }
  TASTExpBin::Generate(code);
  TASTPlace* l = Left->ResultPlace;
  TASTPlace* r = Right->ResultPlace;
  if (TargetPlace != nullptr) {
    ResultPlace = TargetPlace;
  } else {
    TASTPlace* data = code.NewTemp(TypeSet, TypeCode, anySigned || Signed, GetBitSize());
    ResultPlace = data;
    if (IsStringValue(*this)) {
      code.SetReferenceMode(data, kReferenceAddressOf);
      TASTPlace* address = code.NewAddressTemp(TKindSet{kind::kString}, TypeCode, anySigned || Signed,
                                               GetBitSize(), PointerWidth(TypeSet.Bytes(), 0));
      code.AddStatement(opAssign, address, data);
      ResultPlace = address;
    }
  }
  if (Operator >= opAdd && Operator <= opAnd) {
    if (Operator == opModulo && GetDodevurerKind() == dkGCC && Right->GetBitSize() != 32) {
      // The divisor widened keeps its sign, so that a signed remainder stays signed.
      TASTPlace* wide = code.NewTemp(TKindSet{kind::kVariable}, basetype::kOrdinal, Right->Signed, 32);
      code.AddStatement(Right->Signed ? opSignExtend : opAssign, wide, r);
      r = wide;
    } else {
      if (Left->GetBitSize() == 1 && IsNonConstant(*Left)) {
        TASTPlace* widened = code.NewTemp(TypeSet, TypeCode, Signed, Right->GetBitSize());
        code.AddStatement(opAssign, widened, l);
        l = widened;
      }
      if (Right->GetBitSize() == 1 && IsNonConstant(*Right)) {
        TASTPlace* widened = code.NewTemp(TypeSet, TypeCode, Signed, Left->GetBitSize());
        code.AddStatement(opAssign, widened, r);
        r = widened;
      }
    }
  }
  code.AddStatement(Operator, ResultPlace, l, r);
}

}  // namespace cv
