// The constant expression nodes: typing from the value, table bytes, conversion to a declared type,
// literal places in the code, and the constants made from literal tokens.
//
// Design choice: a conversion reads an ordinal source as its low 32 bits (sign-extended when the
// source is signed, zero-extended otherwise), so a negative constant keeps its sign through the
// signed rules instead of turning into a huge positive number.
#include "compiler/ast/cASTExpConst.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "compiler/ast/cASTOpcodes.h"
#include "compiler/ast/cASTUtils.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"
#include "platform/DelphiText.h"
#include "platform/Text.h"

namespace cv {

namespace {

std::string HexByte(uint32_t value) {
  return "$" + plat::IntToHex(value & 0xFFu, 2);
}

// The largest value of an unsigned or signed type of 8, 16 or 32 bits (0 for other sizes).
int64_t SignedMask(int32_t bits) {
  switch (bits) {
    case 8:
      return 0x7F;
    case 16:
      return 0x7FFF;
    case 32:
      return 0x7FFFFFFF;
    default:
      return 0;
  }
}

// A real truncated toward zero, held inside the 64-bit range (NaN gives 0).
int64_t TruncToInt64(long double value) {
  if (std::isnan(value)) return 0;
  constexpr long double kMax = 9223372036854775807.0L;
  if (value >= kMax) return std::numeric_limits<int64_t>::max();
  if (value <= -kMax) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(std::trunc(value));
}

}  // namespace

// ---- TASTExpConst -----------------------------------------------------------------------------

TASTExpConst::TASTExpConst(TASTNode* parent, TPosition pos) : TASTExp(parent) {
  position = pos;
  TKindSet set = TypeSet;
  set.Add(kind::kConstant);
  SetTypeFlags(set);
}

void TASTExpConst::HexBytes(const TSym*, int32_t, std::string&) const {}

int64_t TASTExpConst::MaskToSize(int32_t size, int64_t value) {
  switch (size) {
    case 1:
      return value & 1;
    case 8:
      return value & 0xFF;
    case 16:
      return value & 0xFFFF;
    default:
      return value;
  }
}

std::unique_ptr<TASTExp> TASTExpConst::ConvertConstant(TSym* typeSymbol) {
  if (typeSymbol == nullptr) return nullptr;
  const auto* ordinal = dynamic_cast<const TASTExpConstOrdinal*>(this);
  const auto* real = dynamic_cast<const TASTExpConstReal*>(this);
  const auto* text = dynamic_cast<const TASTExpConstString*>(this);
  const int32_t targetBits = typeSymbol->SizeInBits();
  const uint8_t targetType = typeSymbol->baseType;

  // 1. The source value.
  int64_t v = 0;
  if (real != nullptr) {
    v = TruncToInt64(real->Value);
  } else if (ordinal != nullptr) {
    const auto low = static_cast<uint32_t>(static_cast<uint64_t>(ordinal->Value) & 0xFFFFFFFFu);
    v = ordinal->Signed ? static_cast<int64_t>(static_cast<int32_t>(low)) : static_cast<int64_t>(low);
  }

  // 2. A real target.
  if (targetType == basetype::kReal) {
    if (text != nullptr) return nullptr;
    auto result = TASTExpConstReal::FromValue(
        Parent(), position, real != nullptr ? real->Value : static_cast<long double>(ordinal->Value));
    result->TypeCode = targetType;
    result->SetBitSize(targetBits);
    result->ElementBits = targetBits;
    return result;
  }

  // 3. A Char target: a one-character string.
  if (targetType == basetype::kChar) {
    if (text != nullptr && typeSymbol->Holds(kind::kStringType)) return nullptr;
    std::string one;
    if (text != nullptr) {
      if (!text->Text.empty()) one = text->Text.substr(0, 1);
    } else {
      one = std::string(1, static_cast<char>(v & 0xFF));
    }
    auto result = TASTExpConstString::FromValue(Parent(), position, one);
    result->TypeCode = targetType;
    result->SetBitSize(targetBits);
    return result;
  }

  // 5. A string source fits no other target.
  if (text != nullptr) return nullptr;

  // 4. Ordinal and real sources into any other target.
  const bool sourceSigned = Signed;
  const int32_t sourceBits = GetBitSize();
  int64_t value = v;
  if (typeSymbol->isSigned == 0) {
    value = targetBits == 32 ? (v & 0xFFFFFFFFLL) : MaskToSize(targetBits, v);
  } else if (sourceSigned) {
    const int64_t mask = SignedMask(targetBits);
    if (sourceBits > targetBits && mask != 0) {
      // A negative value keeps its sign and loses its high bits; a non-negative one is cut to the
      // target's positive range (negating it first would turn 2 into -126).
      value = v < 0 ? -((-v) & mask) : (v & mask);
    }
  } else if ((targetBits == 8 || targetBits == 16) && sourceBits >= targetBits) {
    value = MaskToSize(targetBits, v);
    const int64_t half = targetBits == 8 ? 128 : 32768;
    if (value >= half) value -= 2 * half;
  }

  // 6. The result takes the target's type code and size.
  auto result = TASTExpConstOrdinal::FromValue(Parent(), position, 0);
  result->Value = value;
  result->TypeCode = targetType;
  result->Signed = typeSymbol->isSigned != 0;
  result->SetBitSize(targetBits);
  result->ElementBits = targetBits;
  return result;
}

// ---- TASTExpConstString -------------------------------------------------------------------------

TASTExpConstString::TASTExpConstString(TASTNode* parent, TPosition pos, std::string_view literal)
    : TASTExpConst(parent, pos) {
  SetValue(UnquoteString(literal));
}

std::unique_ptr<TASTExpConstString> TASTExpConstString::FromValue(TASTNode* parent, TPosition pos,
                                                                  const std::string& text) {
  auto result = std::make_unique<TASTExpConstString>(parent, pos, std::string_view());
  result->SetValue(text);
  return result;
}

std::unique_ptr<TASTExpConstString> TASTExpConstString::CreateCopy(TASTNode* parent,
                                                                   const TASTExpConstString& other) {
  return FromValue(parent, other.position, other.Text);
}

void TASTExpConstString::SetValue(const std::string& text) {
  Text = text;
  ElementBits = 8;
  if (text.size() <= 1) {
    TypeCode = basetype::kChar;
    SetTypeClass(kTypeClassScalar);
    SetBitSize(8);
  } else {
    TypeCode = basetype::kString;
    SetTypeClass(kTypeClassString);
    SetBitSize(static_cast<int32_t>((text.size() + 1) * 8));
  }
}

void TASTExpConstString::SetStringType() {
  TypeCode = basetype::kString;
  SetTypeClass(kTypeClassString);
  SetBitSize(static_cast<int32_t>((Text.size() + 1) * 8));
}

uint8_t TASTExpConstString::CharCode() const {
  return Text.empty() ? 0 : static_cast<uint8_t>(Text[0]);
}

void TASTExpConstString::HexBytes(const TSym* symbol, int32_t n, std::string& text) const {
  const bool asString =
      (symbol != nullptr && (symbol->Holds(kind::kStringArray) || symbol->Holds(kind::kString))) ||
      Text.size() > 1;
  if (!asString) {
    text = HexByte(CharCode());
    return;
  }
  if (Text.empty()) {
    text = "$00, $00";
    return;
  }
  std::string out;
  for (int32_t i = 0; i + 1 < n; ++i) {
    const uint8_t c =
        static_cast<size_t>(i) < Text.size() ? static_cast<uint8_t>(Text[static_cast<size_t>(i)]) : 0;
    out += HexByte(c) + ", ";
  }
  out += "$00";
  text = out;
}

void TASTExpConstString::Dump(std::vector<std::string>& lines) {
  lines.push_back("CONST STRING   : \"" + Text + "\"");
}

void TASTExpConstString::Generate(TCodeList& code) {
  if (TypeCode == basetype::kChar)
    ResultPlace = code.NewCharLiteral(CharCode());
  else
    ResultPlace = code.NewStringLiteral(Text, GetBitSize());
}

// ---- TASTExpConstOrdinal ------------------------------------------------------------------------

TASTExpConstOrdinal::TASTExpConstOrdinal(TASTNode* parent, TPosition pos, std::string_view literal)
    : TASTExpConst(parent, pos) {
  TypeCode = basetype::kOrdinal;
  if (literal.empty()) return;  // the factories set the value themselves
  const std::optional<int64_t> value = ParseIntLiteral(literal);
  if (!value) {
    TypeCode = basetype::kNone;
    ASTError().SemanticError(kErrConstantOutOfRange, position);
    return;
  }
  SetValue(*value);
}

std::unique_ptr<TASTExpConstOrdinal> TASTExpConstOrdinal::FromValue(TASTNode* parent, TPosition pos,
                                                                    int64_t value, uint8_t typeCode) {
  auto result = std::make_unique<TASTExpConstOrdinal>(parent, pos, std::string_view());
  result->SetValue(value);
  if (result->TypeCode != basetype::kNone) result->TypeCode = typeCode;
  return result;
}

std::unique_ptr<TASTExpConstOrdinal> TASTExpConstOrdinal::CreateCopy(TASTNode* parent,
                                                                     const TASTExpConstOrdinal& other) {
  auto result = std::make_unique<TASTExpConstOrdinal>(parent, other.position, std::string_view());
  result->SetTypeFlags(other.TypeSet);
  result->TypeClass = other.TypeClass;
  result->Value = other.Value;
  result->TypeCode = other.TypeCode;
  result->Signed = other.Signed;
  result->SetBitSize(other.GetBitSize());
  result->ElementBits = other.ElementBits;
  result->Enumeration = other.Enumeration;
  return result;
}

const TASTNode* EnumerationOf(const TASTExp& expression) {
  const TSym* type = expression.Symbol != nullptr ? expression.Symbol->elementType : nullptr;
  if (type != nullptr && type->kinds.Has(kind::kEnumeration)) return type->declaringNode;
  if (const TASTExpConstOrdinal* constant = AsOrdinalConstant(&expression)) return constant->Enumeration;
  return nullptr;
}

std::unique_ptr<TASTExpConstOrdinal> TASTExpConstOrdinal::CreateFromSym(TASTNode* parent, TPosition pos,
                                                                        const TSym& symbol) {
  auto result = FromValue(parent, pos, symbol.ordinalValue, basetype::kOrdinal);
  result->TypeCode = basetype::kOrdinal;
  result->SetBitSize(symbol.SizeInBits());
  result->ElementBits = symbol.SizeInBits();
  return result;
}

void TASTExpConstOrdinal::SetValue(int64_t value) {
  Value = value;
  int32_t bits = 0;
  if (value < 0) {
    Signed = true;
    if (value >= -128)
      bits = 8;
    else if (value >= -32768)
      bits = 16;
    else if (value >= -2147483648LL)
      bits = 32;
  } else {
    Signed = false;
    if (value <= 1)
      bits = 1;
    else if (value < 256)
      bits = 8;
    else if (value <= 65535)
      bits = 16;
    else if (value <= 4294967295LL)
      bits = 32;
  }
  if (bits == 0) {
    TypeCode = basetype::kNone;
    ASTError().SemanticError(kErrConstantOutOfRange, position);
    return;
  }
  SetBitSize(bits);
  ElementBits = bits;
}

int64_t TASTExpConstOrdinal::MaxValue() const {
  if (TypeCode == basetype::kBoolean || GetBitSize() == 1) return 1;
  switch (GetBitSize()) {
    case 8:
      return 255;
    case 16:
      return 65535;
    case 32:
      return 4294967295LL;
    default:
      return 0;
  }
}

void TASTExpConstOrdinal::HexBytes(const TSym*, int32_t n, std::string& text) const {
  if (n < 0 || n > 3) {
    text.clear();
    return;
  }
  const auto low = static_cast<uint32_t>(static_cast<uint64_t>(Value) & 0xFFFFFFFFu);
  text = HexByte(low >> (8 * n));
}

void TASTExpConstOrdinal::Dump(std::vector<std::string>& lines) {
  std::string line = "CONST ORDINAL  : " + std::to_string(Value);
  if (TypeCode == basetype::kBoolean)
    line += " [BOOL]";
  else if (GetBitSize() == 1)
    line += " [1BIT]";
  else if (GetBitSize() == 8)
    line += " [8BIT]";
  else if (GetBitSize() == 16)
    line += " [16BIT]";
  else if (GetBitSize() == 32)
    line += " [32BIT]";
  else if (TypeCode == basetype::kNone)
    line += "[BADN]";
  if (Signed) line += "[SIGNED]";
  lines.push_back(line);
}

void TASTExpConstOrdinal::PrepareCode(TCodeList&) {}

void TASTExpConstOrdinal::Generate(TCodeList& code) {
  ResultPlace = code.NewTypedOrdinalLiteral(GetBitSize(), Signed, Value);
  if (BranchMode && TypeCode == basetype::kBoolean)
    code.AddStatement(opGoto, Value != 0 ? TrueLabel : FalseLabel);
}

// ---- TASTExpConstReal -----------------------------------------------------------------------------

TASTExpConstReal::TASTExpConstReal(TASTNode* parent, TPosition pos, std::string_view literal)
    : TASTExpConst(parent, pos) {
  TypeCode = basetype::kReal;
  if (literal.empty()) return;  // the factories set the value themselves
  const std::optional<long double> plain = plat::StrToFloat(literal);
  const std::optional<long double> value = plain ? ParseRealLiteral(literal) : std::nullopt;
  if (!value) {
    TypeCode = basetype::kNone;
    ASTError().SemanticError(kErrConstantOutOfRange, position);
    return;
  }
  SetValue(*value);
}

std::unique_ptr<TASTExpConstReal> TASTExpConstReal::FromValue(TASTNode* parent, TPosition pos,
                                                              long double value) {
  auto result = std::make_unique<TASTExpConstReal>(parent, pos, std::string_view());
  result->SetValue(value);
  return result;
}

std::unique_ptr<TASTExpConstReal> TASTExpConstReal::CreateCopy(TASTNode* parent,
                                                               const TASTExpConstReal& other) {
  auto result = FromValue(parent, other.position, other.Value);
  result->TypeCode = other.TypeCode;
  return result;
}

void TASTExpConstReal::SetValue(long double value) {
  Value = value;
  TypeCode = basetype::kReal;
  Signed = true;
  const int32_t bits = HasDoubleReals() ? 64 : 32;
  SetBitSize(bits);
  ElementBits = bits;
}

void TASTExpConstReal::HexBytes(const TSym*, int32_t n, std::string& text) const {
  if (n < 0 || n > 3) {
    text.clear();
    return;
  }
  text = HexByte(RealToMicrochipFloat(Value) >> (8 * n));
}

void TASTExpConstReal::Dump(std::vector<std::string>& lines) {
  std::string line = "CONST REAL     : " + plat::FloatToStrGeneral(Value, 18);
  if (TypeCode == basetype::kReal)
    line += " [F32BIT]";
  else if (TypeCode == basetype::kNone)
    line += "[BADN]";
  if (Signed) line += "[SIGNED]";
  lines.push_back(line);
}

void TASTExpConstReal::PrepareCode(TCodeList&) {}

void TASTExpConstReal::Generate(TCodeList& code) {
  ResultPlace = code.NewRealLiteral(Value);
}

// ---- real literals ------------------------------------------------------------------------------

std::optional<long double> ParseRealLiteral(std::string_view literal) {
  std::string t = plat::Trim(literal);
  if (t.empty()) return std::nullopt;
  bool negative = false;
  if (!t.empty() && t[0] == '-') {
    negative = true;
    t.erase(0, 1);
  }
  for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string form;
  if (t.find('e') != std::string::npos) {
    form = t;
  } else {
    if (t.find('.') == std::string::npos) t += ".0";
    const size_t dot = t.find('.');  // 0-based; the position counted from 1 is dot + 1
    std::string digits = t;
    digits.erase(dot, 1);
    if (digits.empty()) return std::nullopt;
    if (dot + 1 != 2) {
      // The point moves behind the first digit; the exponent counts the places it moved.
      const long exponent = static_cast<long>(dot) - 1;
      form = digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
    } else if (digits[0] >= '1' && digits[0] <= '9') {
      form = t + "e0";
    } else {
      // 0.00123: the zeros are passed over and the point goes behind the first other digit.
      const size_t first = digits.find_first_not_of('0');
      if (first == std::string::npos) {
        form = "0";
      } else {
        form = digits.substr(0, first + 1) + "." + digits.substr(first + 1) + "e-" + std::to_string(first);
      }
    }
  }
  // A point with no digit after it ("5.e-1") is completed for the conversion.
  const size_t dot = form.find('.');
  if (dot != std::string::npos && (dot + 1 == form.size() || form[dot + 1] == 'e')) form.insert(dot + 1, "0");
  const std::optional<long double> value = plat::StrToFloat(form);
  if (!value) return std::nullopt;
  return negative ? -*value : *value;
}

// ---- kinds of constants -------------------------------------------------------------------------

TASTExpConst* AsConstant(TASTExp* expression) {
  return dynamic_cast<TASTExpConst*>(expression);
}
// The three kinds of constant are final classes, so the exact type answers what a cast would
// (the semantic passes ask of nearly every operand whether it is a constant).
template <class T, class E>
T* AsExactly(E* expression) {
  return expression != nullptr && typeid(*expression) == typeid(T) ? static_cast<T*>(expression) : nullptr;
}

TASTExpConstOrdinal* AsOrdinalConstant(TASTExp* expression) {
  return AsExactly<TASTExpConstOrdinal>(expression);
}
TASTExpConstReal* AsRealConstant(TASTExp* expression) {
  return AsExactly<TASTExpConstReal>(expression);
}
TASTExpConstString* AsStringConstant(TASTExp* expression) {
  return AsExactly<TASTExpConstString>(expression);
}
const TASTExpConst* AsConstant(const TASTExp* expression) {
  return dynamic_cast<const TASTExpConst*>(expression);
}
const TASTExpConstOrdinal* AsOrdinalConstant(const TASTExp* expression) {
  return AsExactly<const TASTExpConstOrdinal>(expression);
}
const TASTExpConstReal* AsRealConstant(const TASTExp* expression) {
  return AsExactly<const TASTExpConstReal>(expression);
}
const TASTExpConstString* AsStringConstant(const TASTExp* expression) {
  return AsExactly<const TASTExpConstString>(expression);
}

// ---- constants from literal tokens ---------------------------------------------------------------

std::unique_ptr<TASTExpConstOrdinal> OrdinalFromText(TASTNode* parent, TPosition position,
                                                     const std::string& text) {
  if (text.empty()) {
    ASTError().SemanticError(kErrConstantOutOfRange, position);
    auto bad = std::make_unique<TASTExpConstOrdinal>(parent, position, std::string_view());
    bad->TypeCode = basetype::kNone;
    return bad;
  }
  return std::make_unique<TASTExpConstOrdinal>(parent, position, text);
}

std::unique_ptr<TASTExpConstReal> RealFromText(TASTNode* parent, TPosition position,
                                               const std::string& text) {
  if (text.empty()) {
    ASTError().SemanticError(kErrConstantOutOfRange, position);
    auto bad = std::make_unique<TASTExpConstReal>(parent, position, std::string_view());
    bad->TypeCode = basetype::kNone;
    return bad;
  }
  return std::make_unique<TASTExpConstReal>(parent, position, text);
}

}  // namespace cv
