// Constant folding and simplification of the two-operand operators, run through the rewriting
// contract while the tree is built: a constant pair is evaluated, a few comparisons are decided
// without evaluating them, algebraic identities drop an operand, and an operator a library has a
// routine for becomes a call of that routine.
//
// Design choice: the 64-bit arithmetic of a fold is done on unsigned values (wrapping), division
// of the most negative value by -1 gives that value and its remainder 0, and shift counts are
// taken modulo 64, so no constant pair, however odd, reaches undefined behaviour.
//
// The power of two constants is folded to the value of the run-time routine the operator would
// call (cASTExpRoutine.cpp), so that a folded power and a computed one agree on every road: whole
// operands are taken as the routine's 32-bit arguments and multiplied by repeated squaring with
// the products wrapping at 32 bits (signed when either operand is signed, as the routine family
// is chosen); a negative exponent gives 1 for the base 1, 1 or -1 by its parity for the base -1
// and 0 for every other base; x ^ 0 is 1 (0 ^ 0 included). Reals are taken in single precision,
// as the routine's Single parameters take them, and computed as the 32-bit road's C routine does;
// a real power that overflows that precision is left to the routine.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTExpAlias.h"
#include "compiler/ast/cASTExpBinOp.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExpUnary.h"
#include "compiler/ast/cASTOpcodes.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cASTErrorText.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/frontend/CorvaneGrammarWords.h"

namespace cv {

namespace {

constexpr int kErrEnumerationExpected = 181;
constexpr int kErrEnumerationTypesDiffer = 182;

bool IsCharOrString(const TASTExp& e) {
  return e.TypeCode == basetype::kChar || e.TypeCode == basetype::kString;
}

bool IsBooleanConstant(const TASTExp* e) {
  const auto* k = AsOrdinalConstant(e);
  return k != nullptr && k->TypeCode == basetype::kBoolean;
}

bool IsOrdinalValue(const TASTExp* e, int64_t value) {
  const auto* k = AsOrdinalConstant(e);
  return k != nullptr && k->Value == value;
}

bool IsRealValue(const TASTExp* e, long double value) {
  const auto* k = AsRealConstant(e);
  return k != nullptr && k->Value == value;
}

bool IsConstant(const TASTExp* e) {
  return AsConstant(e) != nullptr;
}

// The comparison of two values of one ordered kind.
template <class T>
bool Compare(uint8_t op, const T& a, const T& b) {
  switch (op) {
    case opEqual:
    case opStringEqual:
      return a == b;
    case opLess:
      return a < b;
    case opGreater:
      return a > b;
    case opLessEqual:
      return a <= b;
    case opGreaterEqual:
      return a >= b;
    default:  // opNotEqual, opStringNotEqual
      return a != b;
  }
}

// The byte-wise order of two texts as -1, 0 or 1.
int CompareBytes(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  const int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
  if (c != 0) return c < 0 ? -1 : 1;
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// ---- the power operator's values ----

// base ^ exponent of two whole 32-bit arguments, wrapping at 32 bits.
uint32_t WholePower(uint32_t base, uint32_t exponent, bool isSigned) {
  if (isSigned && static_cast<int32_t>(exponent) < 0) {
    if (base == 1) return 1;
    if (base == 0xFFFFFFFFu) return (exponent & 1) != 0 ? 0xFFFFFFFFu : 1;
    return 0;
  }
  uint32_t result = 1;
  for (uint32_t square = base; exponent != 0; exponent >>= 1) {
    if ((exponent & 1) != 0) result *= square;
    square *= square;
  }
  return result;
}

// The base-2 logarithm of a positive finite x: the exponent plus the logarithm of the mantissa in
// (sqrt(1/2), sqrt(2)] by the series of atanh.
float Log2Single(float x) {
  int e = 0;
  float m = std::frexp(x, &e) * 2.0f;  // in [1, 2)
  --e;
  if (m > 1.41421356f) {
    m *= 0.5f;
    ++e;
  }
  const float t = (m - 1.0f) / (m + 1.0f);
  const float t2 = t * t;
  const float series = t * (2.0f + t2 * (2.0f / 3 + t2 * (2.0f / 5 + t2 * (2.0f / 7 + t2 * (2.0f / 9)))));
  return static_cast<float>(e) + series * 1.44269504f;
}

// 2 ^ y: the whole part into the exponent, the fraction by the series of exp.
float Exp2Single(float y) {
  if (y >= 128.0f) return HUGE_VALF;
  if (!(y >= -150.0f)) return 0.0f;
  int n = static_cast<int>(y);
  if (static_cast<float>(n) > y) --n;
  const float f = (y - static_cast<float>(n)) * 0.693147181f;
  float term = 1.0f;
  float sum = 1.0f;
  for (int k = 1; k < 10; ++k) {
    term *= f / static_cast<float>(k);
    sum += term;
  }
  const int half = n / 2;
  return sum * std::ldexp(1.0f, half) * std::ldexp(1.0f, n - half);
}

// base ^ exponent of two reals in single precision: a whole exponent multiplies by repeated
// squaring (a negative one takes the reciprocal), any other needs a positive finite base (else 0).
float RealPower(float base, float exponent) {
  if (exponent == 0.0f) return 1.0f;
  if (exponent >= -2147483648.0f && exponent < 2147483648.0f &&
      static_cast<float>(static_cast<int32_t>(exponent)) == exponent) {
    const int32_t n = static_cast<int32_t>(exponent);
    uint32_t k = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    float r = 1.0f;
    for (float p = base; k != 0; k >>= 1) {
      if ((k & 1) != 0) r *= p;
      p *= p;
    }
    return n < 0 ? 1.0f / r : r;
  }
  if (base > 0.0f && std::isfinite(base)) return Exp2Single(exponent * Log2Single(base));
  return 0.0f;
}

std::unique_ptr<TASTExp> Boolean(const TASTExp& at, bool value) {
  return TASTExpConstOrdinal::FromValue(at.Parent(), at.position, value ? 1 : 0, basetype::kBoolean);
}

}  // namespace

// ---- FoldConstants ------------------------------------------------------------------------------

void TASTExpBinOp::FoldConstants(std::unique_ptr<TASTExp>& node, bool& changed) {
  TASTExpBin::FoldConstants(node, changed);
  if (!Left || !Right || node.get() != this) return;
  bool folded = false;
  if (IsConstant(Left.get()) && IsConstant(Right.get()))
    folded = FoldConstantPair();
  else
    folded = FoldKnownComparison();
  if (!folded) return;
  changed = true;
  ReplaceByLeft(node, true, false);
}

bool TASTExpBinOp::FoldConstantPair() {
  TASTError& errors = ASTError();
  // 1. Enumeration values.
  const bool leftEnum = Left->TypeSet.Has(kind::kEnumeration);
  const bool rightEnum = Right->TypeSet.Has(kind::kEnumeration);
  if (leftEnum && rightEnum) {
    const TASTNode* leftOf = EnumerationOf(*Left);
    const TASTNode* rightOf = EnumerationOf(*Right);
    if ((leftOf != nullptr ? leftOf : Left->Parent()) != (rightOf != nullptr ? rightOf : Right->Parent())) {
      errors.SemanticError(kErrEnumerationTypesDiffer, Left->position);
      return false;
    }
    const bool allowed = Operator == opOr || Operator == opXor || Operator == opAnd ||
                         (Operator >= opEqual && Operator <= opNotEqual);
    if (!allowed) errors.SemanticError(kErrOperatorNotApplicable, Left->position);
  } else if (leftEnum || rightEnum) {
    errors.SemanticError(kErrEnumerationExpected, leftEnum ? Right->position : Left->position);
    return false;
  }
  // 2. An ordinal facing a real becomes real.
  const bool leftReal = AsRealConstant(Left.get()) != nullptr;
  const bool rightReal = AsRealConstant(Right.get()) != nullptr;
  if (leftReal != rightReal) {
    std::unique_ptr<TASTExp>& ordinalSide = leftReal ? Right : Left;
    if (auto* k = AsOrdinalConstant(ordinalSide.get())) {
      if (k->TypeCode == basetype::kBoolean) {
        errors.SemanticError(kErrOperatorNotApplicable, Left->position);
        return false;
      }
      auto real = TASTExpConstReal::FromValue(k->Parent(), k->position, static_cast<long double>(k->Value));
      if (leftReal)
        SetRight(std::move(real));
      else
        SetLeft(std::move(real));
    }
  }
  // 3. Strings.
  auto* leftText = AsStringConstant(Left.get());
  auto* rightText = AsStringConstant(Right.get());
  if (leftText != nullptr || rightText != nullptr) {
    if (leftText == nullptr || rightText == nullptr) {
      errors.SemanticError(kErrOperatorNotApplicable, Left->position);
      return false;
    }
    if (Operator == opAdd || Operator == 24) {
      // Doubling constants would otherwise grow without bound; no real program needs more.
      if (leftText->Text.size() + rightText->Text.size() > kMaxStringConstant) {
        errors.SemanticError(kStringTooLong, Left->position);
        return false;
      }
      leftText->SetValue(leftText->Text + rightText->Text);
      return true;
    }
    if (IsComparisonOperator(Operator)) {
      const bool answer = Compare(Operator, CompareBytes(leftText->Text, rightText->Text), 0);
      SetLeft(Boolean(*Left, answer));
      return true;
    }
    errors.SemanticError(kErrOperatorNotApplicable, Left->position);
    return false;
  }
  // 4. Two ordinals.
  auto* a = AsOrdinalConstant(Left.get());
  auto* b = AsOrdinalConstant(Right.get());
  if (a != nullptr && b != nullptr) {
    const bool aBool = a->TypeCode == basetype::kBoolean;
    const bool bBool = b->TypeCode == basetype::kBoolean;
    if (aBool != bBool) {
      errors.SemanticError(kErrOperatorNotApplicable, Left->position);
      return false;
    }
    if (IsComparisonOperator(Operator)) {
      SetLeft(Boolean(*Left, Compare(Operator, a->Value, b->Value)));
      return true;
    }
    if (aBool) {
      int64_t value = 0;
      if (Operator == opOr)
        value = a->Value | b->Value;
      else if (Operator == opXor)
        value = a->Value ^ b->Value;
      else if (Operator == opAnd)
        value = a->Value & b->Value;
      else {
        // Arithmetic and shifts have no meaning on Booleans.
        errors.SemanticError(kErrOperatorNotApplicable, Left->position);
        return false;
      }
      SetLeft(
          TASTExpConstOrdinal::FromValue(a->Parent(), a->position, value != 0 ? 1 : 0, basetype::kBoolean));
      return true;
    }
    const auto x = static_cast<uint64_t>(a->Value);
    const auto y = static_cast<uint64_t>(b->Value);
    int64_t value = 0;
    switch (Operator) {
      case opAdd:
        value = static_cast<int64_t>(x + y);
        break;
      case opSubtract:
        value = static_cast<int64_t>(x - y);
        break;
      case opOr:
        value = static_cast<int64_t>(x | y);
        break;
      case opXor:
        value = static_cast<int64_t>(x ^ y);
        break;
      case opMultiply:
        value = static_cast<int64_t>(x * y);
        break;
      case opDivide:
      case opModulo:
        if (b->Value == 0) {
          errors.SemanticError(kErrDivideByZero, Right->position);
          return false;
        }
        if (b->Value == -1)  // also the most negative value: it wraps to itself, remainder 0
          value = Operator == opDivide ? static_cast<int64_t>(0 - x) : 0;
        else
          value = Operator == opDivide ? a->Value / b->Value : a->Value % b->Value;
        break;
      case opAnd:
        value = static_cast<int64_t>(x & y);
        break;
      case opShiftLeft:
        value = static_cast<int64_t>(x << (y & 63));
        break;
      case opShiftRight:
        value = static_cast<int64_t>(x >> (y & 63));
        break;
      case kOpPower: {
        const bool isSigned = a->Signed || b->Signed;
        const uint32_t bits = WholePower(static_cast<uint32_t>(x), static_cast<uint32_t>(y), isSigned);
        value = isSigned ? static_cast<int64_t>(static_cast<int32_t>(bits)) : static_cast<int64_t>(bits);
        break;
      }
      default:
        return false;  // "&" and the rest stay for Simplify and the checks
    }
    a->SetValue(value);
    return true;
  }
  // 5. Two reals.
  auto* p = AsRealConstant(Left.get());
  auto* q = AsRealConstant(Right.get());
  if (p != nullptr && q != nullptr) {
    if (IsComparisonOperator(Operator)) {
      SetLeft(Boolean(*Left, Compare(Operator, p->Value, q->Value)));
      return true;
    }
    switch (Operator) {
      case opAdd:
        p->SetValue(p->Value + q->Value);
        return true;
      case opSubtract:
        p->SetValue(p->Value - q->Value);
        return true;
      case opMultiply:
        p->SetValue(p->Value * q->Value);
        return true;
      case opDivide:
        if (q->Value == 0.0L) {
          errors.SemanticError(kErrDivideByZero, Right->position);
          return false;
        }
        p->SetValue(p->Value / q->Value);
        return true;
      case kOpPower: {
        const float power = RealPower(static_cast<float>(p->Value), static_cast<float>(q->Value));
        if (!std::isfinite(power)) return false;  // the routine overflows as its road does
        p->SetValue(power);
        return true;
      }
      default:
        errors.SemanticError(kErrOperatorNotApplicable, Left->position);
        return false;
    }
  }
  // 6. No other pair folds.
  return false;
}

bool TASTExpBinOp::FoldKnownComparison() {
  if (Operator == opEqual || Operator == opNotEqual || Operator == opStringEqual ||
      Operator == opStringNotEqual) {
    const bool notEqual = Operator == opNotEqual || Operator == opStringNotEqual;
    auto single = [](const TASTExp& e) {
      return (e.TypeSet.Has(kind::kType) || e.TypeSet.Has(kind::kVariable) || e.TypeSet.Has(kind::kArray) ||
              e.TypeSet.Has(kind::kString)) &&
             IsCharOrString(e) && e.GetBitSize() == 8;
    };
    auto longText = [](const TASTExp& e) {
      const auto* k = AsStringConstant(&e);
      return k != nullptr && k->GetBitSize() > 8;
    };
    if ((longText(*Left) && single(*Right)) || (single(*Left) && longText(*Right))) {
      ReplaceLeftWith(Boolean(*Left, notEqual));
      return true;
    }
  }
  if (Operator == opEqual || Operator == opNotEqual) {
    auto fractional = [](const TASTExp& e) {
      const auto* k = AsRealConstant(&e);
      return k != nullptr && std::isfinite(k->Value) && k->Value != std::nearbyint(k->Value);
    };
    auto converted = [](const TASTExp& e) { return dynamic_cast<const TASTExpOrdToReal*>(&e) != nullptr; };
    if ((converted(*Left) && fractional(*Right)) || (fractional(*Left) && converted(*Right))) {
      ReplaceLeftWith(Boolean(*Left, Operator == opNotEqual));
      return true;
    }
  }
  return false;
}

// ---- Simplify -----------------------------------------------------------------------------------

void TASTExpBinOp::Simplify(std::unique_ptr<TASTExp>& node, bool& changed) {
  TASTExpBin::Simplify(node, changed);
  if (!Left || !Right || node.get() != this) return;
  if (SimplifyPair()) {
    changed = true;
    ReplaceByLeft(node, false, true);
    return;
  }
  if (ReplaceByRoutine(node)) changed = true;
}

bool TASTExpBinOp::SimplifyPair() {
  // 1. Tests against `nothing`.
  if (Operator == opEqual || Operator == opNotEqual || Operator == 18 || Operator == 19) {
    if ((Right->TypeSet.Has(kind::kSub) || Right->TypeSet.Has(kind::kEventReference) ||
         Right->TypeSet.Has(kind::kEvent)) &&
        Left->TypeSet.Has(kind::kNothing))
      SwapOperands();
    if (Right->TypeSet.Has(kind::kNothing) && Left->Symbol != nullptr) {
      if (const std::optional<bool> assigned = SubHandlerAssigned(Left->Symbol->declaringNode)) {
        const bool isNothing = Operator == opEqual || Operator == 18;
        ReplaceLeftWith(Boolean(*Left, isNothing ? !*assigned : *assigned));
        return true;
      }
    }
    if (IsCharOrString(*Left) && Right->TypeSet.Has(kind::kNothing)) {
      if (Operator == 18) Operator = opEqual;
      if (Operator == 19) Operator = opNotEqual;
      TypeCode = basetype::kBoolean;
    }
  }
  // An empty text joined to a string or a character is the other part: the empty constant is
  // typed as the character of code 0, and joining that character would end the text there.
  if (Operator == opAdd && IsCharOrString(*Left) && IsCharOrString(*Right)) {
    auto empty = [](const TASTExp* e) {
      const TASTExpConstString* text = AsStringConstant(e);
      return text != nullptr && text->Text.empty();
    };
    if (empty(Left.get()) && !IsConstant(Right.get())) SwapOperands();
    if (empty(Right.get()) && !IsConstant(Left.get())) return true;
  }
  // 2. The rest only for constants and scalar variables outside enumerations.
  auto plain = [](const TASTExp& e) {
    return !e.TypeSet.Has(kind::kEnumeration) && e.TypeCode != basetype::kEnumeration &&
           (e.TypeSet.Has(kind::kConstant) || e.TypeSet.Has(kind::kVariable)) &&
           e.TypeClass != kTypeClassArray && e.TypeClass != kTypeClassStringArray;
  };
  if (!plain(*Left) || !plain(*Right)) return false;
  // 3. A constant goes to the right of + and *.
  if ((Operator == opAdd || Operator == opMultiply) && IsConstant(Left.get()) && !IsConstant(Right.get()) &&
      !IsCharOrString(*Left) && !IsCharOrString(*Right))
    SwapOperands();
  if (IsBooleanConstant(Right.get()) || IsBooleanConstant(Left.get())) return false;
  const bool leftVariable = !IsConstant(Left.get());
  // 4. A 1-bit value divided by 2 or more, or shifted right by 1 or more, is 0.
  if (Left->GetBitSize() == 1 && AsOrdinalConstant(Left.get()) == nullptr) {
    const auto* count = AsOrdinalConstant(Right.get());
    if (count != nullptr &&
        ((Operator == opDivide && count->Value >= 2) || (Operator == opShiftRight && count->Value >= 1))) {
      ReplaceLeftWith(TASTExpConstOrdinal::FromValue(Left->Parent(), Left->position, 0));
      return true;
    }
  }
  // 5. x + 0, x - 0.
  if ((Operator == opAdd || Operator == opSubtract) && leftVariable &&
      (IsOrdinalValue(Right.get(), 0) || IsRealValue(Right.get(), 0.0L)))
    return true;
  // 6. x * 1, x / 1.
  if ((Operator == opMultiply || Operator == opDivide) && leftVariable &&
      (IsOrdinalValue(Right.get(), 1) || IsRealValue(Right.get(), 1.0L)))
    return true;
  // 7. x / 2.0 becomes x * 0.5.
  if (Operator == opDivide && leftVariable && IsRealValue(Right.get(), 2.0L)) {
    Operator = opMultiply;
    SetRight(TASTExpConstReal::FromValue(Right->Parent(), Right->position, 0.5L));
  }
  // 8. x * 0 is 0.
  if (Operator == opMultiply && leftVariable &&
      (IsOrdinalValue(Right.get(), 0) || IsRealValue(Right.get(), 0.0L))) {
    SwapOperands();
    return true;
  }
  // 9. An operator between a scalar variable and itself.
  if (Left->IsSameVariable(Right.get()) && Left->Symbol != nullptr && Left->Symbol->Holds(kind::kVariable)) {
    const uint8_t base = Left->Symbol->baseType;
    const TASTExp& at = *Left;
    std::unique_ptr<TASTExp> answer;
    auto number = [&](int64_t v) -> std::unique_ptr<TASTExp> {
      if (base == basetype::kReal)
        return TASTExpConstReal::FromValue(at.Parent(), at.position, static_cast<long double>(v));
      return TASTExpConstOrdinal::FromValue(at.Parent(), at.position, v);
    };
    const bool knownBase = base >= basetype::kBoolean && base <= basetype::kString;
    if (Operator == opSubtract && (base == basetype::kOrdinal || base == basetype::kReal))
      answer = number(0);
    else if (Operator == opSubtract && base == basetype::kChar)
      answer = TASTExpConstString::FromValue(at.Parent(), at.position, "");
    else if (Operator == opModulo && base == basetype::kOrdinal)
      answer = number(0);
    else if (Operator == opDivide && (base == basetype::kOrdinal || base == basetype::kReal))
      answer = number(1);
    else if (knownBase && (Operator == opLess || Operator == opGreater || Operator == opNotEqual ||
                           Operator == opStringNotEqual))
      answer = Boolean(at, false);
    else if (knownBase && (Operator == opEqual || Operator == opLessEqual || Operator == opGreaterEqual ||
                           Operator == opStringEqual))
      answer = Boolean(at, true);
    if (answer) {
      ReplaceLeftWith(std::move(answer));
      return true;
    }
  }
  // 10. An unsigned 16-bit value is always below a constant above 65535.
  const TDodevurerKind kind = GetDodevurerKind();
  if (Operator == opLess && WritesNativeText(kind) && leftVariable && Left->TypeCode == basetype::kOrdinal &&
      !Left->Signed && Left->GetBitSize() == 16) {
    const auto* limit = AsOrdinalConstant(Right.get());
    if (limit != nullptr && limit->Value > 65535) {
      ReplaceLeftWith(Boolean(*Left, true));
      return true;
    }
  }
  return false;
}

bool TASTExpBinOp::ReplaceByRoutine(std::unique_ptr<TASTExp>& node) {
  if (routineAnswer_) return false;
  std::unique_ptr<TASTExp> left = TakeLeft();
  std::unique_ptr<TASTExp> right = TakeRight();
  if (left) left->Owner = nullptr;
  if (right) right->Owner = nullptr;
  std::unique_ptr<TASTExp> call = NewOperatorCall(Parent(), Operator, left, right);
  if (!call) {
    SetLeft(std::move(left));
    SetRight(std::move(right));
    return false;
  }
  call->SetParent(Parent());
  const TPosition at = position;
  switch (Operator) {
    case opEqual:
    case opLess:
    case opGreater: {
      // The routine answers 0 for less, 1 for equal, 2 for greater.
      const int64_t answer = Operator == opEqual ? 1 : (Operator == opLess ? 0 : 2);
      Operator = opEqual;
      SetLeft(std::move(call));
      SetRight(TASTExpConstOrdinal::FromValue(Parent(), at, answer));
      routineAnswer_ = true;
      return true;
    }
    case opNotEqual:
      SetLeft(std::move(call));
      SetRight(TASTExpConstOrdinal::FromValue(Parent(), at, 1));
      routineAnswer_ = true;
      return true;
    case opLessEqual:
    case opGreaterEqual: {
      const int64_t first = Operator == opLessEqual ? 0 : 1;
      auto one = std::make_unique<TASTExpBinOp>(Parent(), opEqual, std::move(call),
                                                TASTExpConstOrdinal::FromValue(Parent(), at, first), at);
      // The alias names the answer as the first test holds it: building that test may have put
      // another node in the call's place.
      auto alias = std::make_unique<TASTExpAlias>(Parent(), one->Left.get());
      auto other = std::make_unique<TASTExpBinOp>(
          Parent(), opEqual, std::move(alias), TASTExpConstOrdinal::FromValue(Parent(), at, first + 1), at);
      one->routineAnswer_ = true;
      other->routineAnswer_ = true;
      Operator = opOr;
      SetLeft(std::move(one));
      SetRight(std::move(other));
      TypeCode = basetype::kBoolean;
      SetBitSize(1);
      Signed = false;
      routineAnswer_ = true;
      return true;
    }
    default: {
      // The call takes this node's place (freeing it); its operands are the call's arguments now.
      node = std::move(call);
      return true;
    }
  }
}

// ---- node replacement ---------------------------------------------------------------------------

void TASTExpBinOp::SwapOperands() {
  auto left = TakeLeft();
  auto right = TakeRight();
  SetLeft(std::move(right));
  SetRight(std::move(left));
}

void TASTExpBinOp::ReplaceLeftWith(std::unique_ptr<TASTExp> expression) {
  auto old = TakeLeft();
  if (old) {
    old->CountUse(false);
    old->Owner = nullptr;
    if (old->Shared) static_cast<void>(old.release());
  }
  SetLeft(std::move(expression));
}

void TASTExpBinOp::ReplaceByLeft(std::unique_ptr<TASTExp>& node, bool handNames, bool withdrawUses) {
  std::unique_ptr<TASTExp> left = TakeLeft();
  left->Owner = nullptr;
  if (left->Parent() == this) left->SetParent(Parent());
  if (handNames) {
    left->NameText1 = NameText1;
    left->NameText2 = NameText2;
  }
  if (Right && withdrawUses) Right->CountUse(false);
  SetRight(nullptr);
  // The holder's reference owns this node: replacing it frees this node last.
  std::unique_ptr<TASTExp> self = std::move(node);
  node = std::move(left);
}

}  // namespace cv
