// Directive values and their evaluation: literals, identifiers, the operators and the built-in
// functions of #IF expressions.
//
// Integer operators work on the 64-bit values and keep the low 32 bits of the result read as an
// unsigned number, so 1 - 2 gives 4294967295, as the native back end's 32-bit arithmetic does.
// The 64-bit arithmetic itself runs unsigned, so nothing overflows; a zero divisor, the most
// negative value divided by -1 and shift counts beyond the width are caught here, giving error 5
// and nothing for the divisions and a count masked to 0..63 for the shifts.
#include "compiler/frontend/cPreExp.h"

#include "compiler/driver/cASTErrorText.h"

#include <limits>

#include "compiler/driver/cASTPreError.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cLiteral.h"
#include "compiler/frontend/cPreControl.h"
#include "platform/DelphiText.h"
#include "platform/Text.h"

namespace cv {

using namespace pre_err;
using namespace pre_op;

// ---------------------------------------------------------------------------------------------
// Value classes

std::unique_ptr<TPreExp> TPreExp::Clone() const {
  return std::make_unique<TPreExp>(*this);
}

TPreExpString::TPreExpString(std::string_view text, TPosition pos)
    : TPreExp(kPreKindString, pos), value(UnquoteString(text)) {}

std::unique_ptr<TPreExpString> TPreExpString::Raw(std::string text, TPosition pos) {
  auto v = std::make_unique<TPreExpString>(std::string_view(), pos);
  v->value = std::move(text);
  return v;
}

std::unique_ptr<TPreExp> TPreExpString::Clone() const {
  return std::make_unique<TPreExpString>(*this);
}

TPreExpOrdinal::TPreExpOrdinal(std::string_view text, uint8_t kind, TPosition pos, TPreError* errors)
    : TPreExp(kind, pos) {
  // A literal beyond the ordinal range is kept, with error 9, like any value set.
  if (auto parsed = ParseIntLiteral(text))
    SetValue(*parsed, errors);
  else if (errors)
    errors->Error(kOutOfRange, pos);
}

TPreExpOrdinal::TPreExpOrdinal(int64_t value, uint8_t kind, TPosition pos)
    : TPreExp(kind, pos), value(value) {}

std::unique_ptr<TPreExpOrdinal> TPreExpOrdinal::Boolean(bool value, TPosition pos) {
  return std::make_unique<TPreExpOrdinal>(value ? 1 : 0, kPreKindBoolean, pos);
}

void TPreExpOrdinal::SetValue(int64_t v, TPreError* errors) {
  value = v;
  if ((v < kPreOrdinalMin || v > kPreOrdinalMax) && errors) errors->Error(kOutOfRange, position);
}

std::unique_ptr<TPreExp> TPreExpOrdinal::Clone() const {
  return std::make_unique<TPreExpOrdinal>(*this);
}

TPreExpReal::TPreExpReal(std::string_view text, TPosition pos, TPreError* errors)
    : TPreExp(kPreKindReal, pos) {
  // A text beyond the real range leaves the value 0, with error 9.
  if (auto parsed = plat::StrToFloat(text))
    SetValue(*parsed, errors);
  else if (errors)
    errors->Error(kOutOfRange, pos);
}

void TPreExpReal::SetValue(long double v, TPreError* errors) {
  // A NaN passes both tests, as it does in the FPU compare the range test stands for.
  if (v < -kPreRealLimit || v > kPreRealLimit) {
    if (errors) errors->Error(kOutOfRange, position);
    return;
  }
  value = v;
}

std::unique_ptr<TPreExp> TPreExpReal::Clone() const {
  return std::make_unique<TPreExpReal>(*this);
}

bool IsTrue(const TPreExp& value) {
  auto* o = dynamic_cast<const TPreExpOrdinal*>(&value);
  return o && value.IsBoolean() && o->value != 0;
}

// ---------------------------------------------------------------------------------------------
// Literals and identifiers

namespace {

const TPreExpOrdinal* AsOrdinal(const TPreExp& v) {
  return (v.IsBoolean() || v.IsOrdinal()) ? dynamic_cast<const TPreExpOrdinal*>(&v) : nullptr;
}
const TPreExpString* AsString(const TPreExp& v) {
  return v.IsString() ? dynamic_cast<const TPreExpString*>(&v) : nullptr;
}

// The low 32 bits of a 64-bit result, read as an unsigned number.
int64_t Low32(uint64_t v) {
  return static_cast<int64_t>(v & 0xFFFFFFFFu);
}

// A count of port letters: _ports plus a few, saturated (only 26 letters are ever tried).
int64_t PlusPorts(int64_t ports, int64_t extra) {
  return ports > std::numeric_limits<int64_t>::max() - extra ? std::numeric_limits<int64_t>::max()
                                                             : ports + extra;
}

}  // namespace

bool TPreControl::Skipping() const {
  const TPreScope* s = Innermost();
  return s && (!s->active || s->insideInactive);
}

TPreValue TPreControl::NewLiteral(uint8_t kind, const std::string& text, TPosition pos) {
  // Inside an inactive region a literal is still made, but reports nothing.
  TPreError* errors = Skipping() ? nullptr : &errors_;
  switch (kind) {
    case kPreKindBoolean:
    case kPreKindOrdinal:
      return std::make_unique<TPreExpOrdinal>(text, kind, pos, errors);
    case kPreKindReal:
      return std::make_unique<TPreExpReal>(text, pos, errors);
    case kPreKindString:
      return std::make_unique<TPreExpString>(text, pos);
    default:
      return nullptr;
  }
}

TPreValue TPreControl::NewEmptyValue(TPosition pos) {
  return std::make_unique<TPreExp>(pos);
}

TPreValue TPreControl::CopyValue(const TPreExp* value) const {
  if (!value) return nullptr;
  if (value->IsEmpty()) return std::make_unique<TPreExp>(value->position);
  return value->Clone();
}

TPreValue TPreControl::EvalIdentifier(const std::string& name, TPosition pos) {
  if (Skipping()) return nullptr;
  TPreSym* sym = FindSymbol(name);
  // An undeclared name stands for itself, so DEVICE-like words and port names compare as text.
  if (!sym) return TPreExpString::Raw(name, pos);
  if (sym->IsDefine() && !sym->hasValue) {
    if (sym->isOption) return nullptr;
    auto v = std::make_unique<TPreExp>(pos);
    v->sourceName = name;
    return v;
  }
  TPreValue v = sym->MakeValue(pos);
  v->sourceName = name;
  return v;
}

// ---------------------------------------------------------------------------------------------
// Operators

TPreValue TPreControl::EvalCompare(int op, const TPreExp& left, const TPreExp& right) {
  const TPosition at = left.position;
  auto result = [&](bool b) -> TPreValue { return TPreExpOrdinal::Boolean(b, at); };
  if (Skipping()) return nullptr;

  if (left.IsEmpty() || right.IsEmpty()) {
    // A side is set when it was read from a symbol that holds a value.
    auto isSet = [](const TPreExp& v) { return !v.sourceName.empty() && v.kind >= 1 && v.kind <= 4; };
    bool l = isSet(left), r = isSet(right);
    if (op == kEq) return result(l == r);
    if (op == kNe) return result(l != r);
    return result(false);
  }
  if (left.IsString() && right.IsString()) {
    const std::string& a = AsString(left)->value;
    const std::string& b = AsString(right)->value;
    if (op == kEq) return result(a == b);
    if (op == kNe) return result(a != b);
    errors_.Error(kOperatorNotApplicable, at);
    return result(false);
  }
  if ((op == kOr || op == kXor || op == kAnd) && left.IsBoolean() && right.IsBoolean()) {
    bool a = AsOrdinal(left)->value != 0, b = AsOrdinal(right)->value != 0;
    if (op == kOr) return result(a || b);
    if (op == kXor) return result(a != b);
    return result(a && b);
  }
  auto compare = [&](auto a, auto b) -> TPreValue {
    switch (op) {
      case kEq:
        return result(a == b);
      case kLt:
        return result(a < b);
      case kGt:
        return result(a > b);
      case kLe:
        return result(a <= b);
      case kGe:
        return result(a >= b);
      case kNe:
        return result(a != b);
      default:
        return result(false);
    }
  };
  if (left.IsOrdinal() && right.IsOrdinal()) return compare(AsOrdinal(left)->value, AsOrdinal(right)->value);
  if (left.IsNumeric() && right.IsNumeric()) return compare(left.AsReal(), right.AsReal());
  return result(false);  // a string against a non-string
}

TPreValue TPreControl::EvalBinary(int op, TPreValue left, TPosition pos, TPreValue right) {
  if (!left || !right || Skipping()) return nullptr;

  const bool comparison = op >= kEq && op <= kNe;
  if ((comparison && (left->IsEmpty() || right->IsEmpty())) || (left->IsString() != right->IsString()))
    return EvalCompare(op, *left, *right);
  if (comparison || ((op == kOr || op == kXor || op == kAnd) && left->IsBoolean() && right->IsBoolean()))
    return EvalCompare(op, *left, *right);

  if (op < kAdd || op > kShr) {
    errors_.Error(kOperatorNotApplicable, left->position);
    return nullptr;
  }
  const TPosition at = left->position;

  // a. Two strings: only + applies, as concatenation.
  if (left->IsString() && right->IsString()) {
    if (op == kAdd) {
      const std::string& a = AsString(*left)->value;
      const std::string& b = AsString(*right)->value;
      // A few doubling constants would otherwise take gigabytes: no real source needs this much.
      if (a.size() + b.size() > kMaxStringConstant) {
        errors_.Error(kStringTooLong, at);
        return nullptr;
      }
      return TPreExpString::Raw(a + b, at);
    }
    errors_.Error(kOperatorNotApplicable, at);
    return nullptr;
  }
  // b. Booleans take no arithmetic.
  if (left->IsBoolean()) {
    errors_.Error(kOperatorNotApplicable, at);
    return nullptr;
  }
  if (right->IsBoolean()) {
    errors_.Error(kIncompatibleTypes, right->position);
    return nullptr;
  }
  // c. Reals take no integer operator.
  const bool integerOnly = op == kOr || op == kXor || op == kMod || op == kAnd || op == kShl || op == kShr;
  if (integerOnly && left->IsReal()) {
    errors_.Error(kOperatorNotApplicable, at);
    return nullptr;
  }
  if (integerOnly && right->IsReal()) {
    errors_.Error(kIncompatibleTypes, right->position);
    return nullptr;
  }
  // d. Two ordinals: 64-bit operation, low 32 bits of the result as unsigned.
  if (left->IsOrdinal() && right->IsOrdinal()) {
    const int64_t a = AsOrdinal(*left)->value;
    const int64_t b = AsOrdinal(*right)->value;
    const uint64_t ua = static_cast<uint64_t>(a), ub = static_cast<uint64_t>(b);
    uint64_t r = 0;
    switch (op) {
      case kAdd:
        r = ua + ub;
        break;
      case kSub:
        r = ua - ub;
        break;
      case kOr:
        r = ua | ub;
        break;
      case kXor:
        r = ua ^ ub;
        break;
      case kMul:
        r = ua * ub;
        break;
      case kAnd:
        r = ua & ub;
        break;
      case kShl:
        r = ua << (ub & 63);
        break;
      case kShr:
        r = ua >> (ub & 63);
        break;
      case kDiv:
      case kMod:
        if (b == 0 || (a == std::numeric_limits<int64_t>::min() && b == -1)) {
          errors_.Error(kDivideByZero, right->position);
          return nullptr;
        }
        r = static_cast<uint64_t>(op == kDiv ? a / b : a % b);
        break;
      default:
        break;
    }
    return std::make_unique<TPreExpOrdinal>(Low32(r), kPreKindOrdinal, at);
  }
  // e. Numeric with at least one real: + - * / as 80-bit reals.
  if (left->IsNumeric() && right->IsNumeric()) {
    const long double a = left->AsReal(), b = right->AsReal();
    long double r = 0;
    switch (op) {
      case kAdd:
        r = a + b;
        break;
      case kSub:
        r = a - b;
        break;
      case kMul:
        r = a * b;
        break;
      case kDiv:
        if (b == 0) {
          errors_.Error(kDivideByZero, right->position);
          return nullptr;
        }
        r = a / b;
        break;
      default:
        return nullptr;  // the integer operators were refused above
    }
    auto v = std::make_unique<TPreExpReal>(0.0L, at);
    v->SetValue(r, &errors_);
    return v;
  }
  // f. An empty operand: nothing, without a diagnostic.
  return nullptr;
}

TPreValue TPreControl::EvalUnary(int op, TPreValue operand, TPosition pos) {
  if (Skipping()) return operand;
  if (!operand) {
    errors_.Error(kConstExpected, pos);
    return nullptr;
  }
  if (op == kNeg) {
    if (auto* r = dynamic_cast<TPreExpReal*>(operand.get()); r && operand->IsReal()) {
      r->value = -r->value;
    } else if (auto* o = dynamic_cast<TPreExpOrdinal*>(operand.get()); o && operand->IsOrdinal()) {
      o->SetValue(static_cast<int64_t>(uint64_t{0} - static_cast<uint64_t>(o->value)), &errors_);
    } else if (operand->IsString() || operand->IsBoolean()) {
      errors_.Error(kOperatorNotApplicable, operand->position);
    }
  } else if (op == kNot) {
    auto* o = dynamic_cast<TPreExpOrdinal*>(operand.get());
    if (o && operand->IsBoolean()) {
      o->value = o->value != 0 ? 0 : 1;
    } else if (o && operand->IsOrdinal()) {
      o->value = Low32(~static_cast<uint64_t>(o->value));
    } else if (operand->IsString() || operand->IsReal()) {
      errors_.Error(kOperatorNotApplicable, operand->position);
    }
  }
  return operand;
}

// ---------------------------------------------------------------------------------------------
// Built-in functions

int64_t TPreControl::PortCount() const {
  TPreSym* ports = FindSymbol("_ports");
  return ports && ports->IsOrdinal() ? ports->ordinalValue : 0;
}

char TPreControl::PortLetter(const std::string& text, int64_t count) const {
  const std::string wanted = plat::LowerAscii(plat::Trim(text));
  int index = 0;  // running letter index: 0 is "a"
  for (int64_t n = 0; n < count; ++n) {
    // Letters the device lacks (a symbol _no_port<letter>) are passed over.
    while (index <= 20 && FindSymbol(std::string("_no_port") + static_cast<char>('a' + index))) ++index;
    // Ports go no further than "z", however large _ports is.
    if (index > 'z' - 'a') break;
    char letter = static_cast<char>('a' + index);
    if (wanted == std::string("port") + letter) return letter;
    ++index;
  }
  return 0;
}

TPreValue TPreControl::FnIsValidPort(TPreValue x, TPosition pos) {
  bool valid = false;
  if (x && x->IsString()) {
    TPreSym* ports = FindSymbol("_ports");
    if (ports && ports->IsOrdinal())
      valid = PortLetter(AsString(*x)->value, PlusPorts(ports->ordinalValue, 6)) != 0;
  }
  return TPreExpOrdinal::Boolean(valid, pos);
}

TPreValue TPreControl::IsValidPort(TPreValue x, TPosition pos) {
  return FnIsValidPort(std::move(x), pos);
}

TPreValue TPreControl::FnIsValidPortPin(TPreValue x, TPosition pos) {
  if (!x) return TPreExpOrdinal::Boolean(false, pos);
  const std::string source = x->sourceName;
  TPreValue port = FnIsValidPort(CopyValue(x.get()), pos);
  bool valid = AsOrdinal(*port)->value != 0;
  if (valid) {
    TPreSym* bit = FindSymbol(source + "@");
    const uint8_t core = GetDodevurerCore();
    const uint32_t limit = core == 2 ? 32 : core == 1 ? 16 : 8;
    valid = bit && bit->IsOrdinal() && static_cast<uint32_t>(bit->ordinalValue) < limit;
  }
  return TPreExpOrdinal::Boolean(valid, pos);
}

TPreValue TPreControl::FnIsOption(TPreValue x, TPosition pos) {
  TPreSym* sym = x && !x->sourceName.empty() ? FindSymbol(x->sourceName) : nullptr;
  return TPreExpOrdinal::Boolean(sym && sym->IsDefinedOption(), pos);
}

TPreValue TPreControl::FnDefined(TPreValue x, TPosition pos) {
  TPreSym* sym = x && !x->sourceName.empty() ? FindSymbol(x->sourceName) : nullptr;
  return TPreExpOrdinal::Boolean(sym && sym->IsDefinedDefine(), pos);
}

namespace {

// The conversion of a text to a 32-bit integer the way the class library's StrToInt reads it:
// leading blanks, an optional sign, decimal digits or "$"/"0x" hexadecimal.
std::optional<int32_t> TextToInt32(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= s.size()) return std::nullopt;
  uint64_t value = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    int d = (c >= '0' && c <= '9')   ? c - '0'
            : (c >= 'a' && c <= 'f') ? c - 'a' + 10
            : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                     : 99;
    if (d >= base) return std::nullopt;
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  if (base == 16) {  // hexadecimal covers the 32 bits: $FFFFFFFF is -1
    uint32_t bits = static_cast<uint32_t>(value);
    if (negative) bits = 0u - bits;
    return static_cast<int32_t>(bits);
  }
  if (negative ? value > 2147483648ull : value > 2147483647ull) return std::nullopt;
  return static_cast<int32_t>(negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value));
}

}  // namespace

TPreValue TPreControl::FnStrToInt(TPreValue x, TPosition pos) {
  TPreSym* sym = x && !x->sourceName.empty() ? FindSymbol(x->sourceName) : nullptr;
  if (!sym || sym->kind != kPreKindString) return nullptr;
  auto n = TextToInt32(sym->stringValue);
  if (!n) return nullptr;
  return std::make_unique<TPreExpOrdinal>(*n, kPreKindOrdinal, pos);
}

TPreValue TPreControl::FnIntToStr(TPreValue x, TPosition pos) {
  TPreSym* sym = x && !x->sourceName.empty() ? FindSymbol(x->sourceName) : nullptr;
  if (!sym || sym->kind != kPreKindOrdinal) return nullptr;
  return TPreExpString::Raw(std::to_string(sym->ordinalValue), pos);
}

TPreValue TPreControl::FnGetTris(TPreValue x, TPosition pos) {
  TPreSym* sym = x && !x->sourceName.empty() ? FindSymbol(x->sourceName) : nullptr;
  if (!sym || sym->kind != kPreKindString) return nullptr;
  char letter = PortLetter(sym->stringValue, PlusPorts(PortCount(), 5));
  if (!letter) return nullptr;
  return TPreExpString::Raw(std::string("TRIS") + static_cast<char>(letter - 'a' + 'A'), pos);
}

TPreValue TPreControl::FnGetLat(TPreValue x, TPosition pos) {
  TPreSym* sym = x && !x->sourceName.empty() ? FindSymbol(x->sourceName) : nullptr;
  if (!sym || sym->kind != kPreKindString) return nullptr;
  char letter = PortLetter(sym->stringValue, PortCount());
  if (!letter) return nullptr;
  return TPreExpString::Raw(std::string("LAT") + static_cast<char>(letter - 'a' + 'A'), pos);
}

TPreValue TPreControl::IsPinNumber(TPreValue x, TPosition pos) {
  const TPreExpOrdinal* o = x && x->IsOrdinal() ? AsOrdinal(*x) : nullptr;
  return TPreExpOrdinal::Boolean(o && static_cast<uint32_t>(o->value) < 8, pos);
}

}  // namespace cv
