#pragma once
// The constant expression nodes: TASTExpConstString (strings and single characters),
// TASTExpConstOrdinal (integers and Booleans, 64-bit values) and TASTExpConstReal (80-bit reals),
// all derived from TASTExpConst. The parsers make them from literal tokens, constant folding makes
// them from values, and the tree root makes them for constant expressions.
//
// Design choice: a constant decides its own type code and size from its value (SetValue), so a
// fold only has to store a result: "2 + 3" becomes an 8-bit unsigned 5, "-1" an 8-bit signed
// constant, and a value outside the 32-bit range a constant of type code 0 with error 9. The node
// stays in the tree after an error so that parsing goes on.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "compiler/ast/cASTExp.h"

namespace cv {

// Diagnostics the constants and folds report.
inline constexpr int kErrOperatorNotApplicable = 0;
inline constexpr int kErrDivideByZero = 5;
inline constexpr int kErrConstantOutOfRange = 9;

class TASTExpConst : public TASTExp {
 public:
  // Adds type set member 8 (constant) to the bare expression's set.
  TASTExpConst(TASTNode* parent, TPosition position);

  // Table bytes of constant data: byte or item n of the constant for a table of the symbol's
  // type, written into text as "$" and two upper-case hexadecimal digits ("$00, $41" ... for
  // strings). The base leaves the text as it is.
  virtual void HexBytes(const TSym* symbol, int32_t n, std::string& text) const;
  // A new constant converted to the type of the symbol, or none (a string that cannot become the
  // type).
  std::unique_ptr<TASTExp> ConvertConstant(TSym* typeSymbol) override;

  // The value cut to 1, 8 or 16 bits for those sizes; any other size leaves it as it is.
  static int64_t MaskToSize(int32_t size, int64_t value);
};

class TASTExpConstString final : public TASTExpConst {
 public:
  // A string literal as written: the quotes are removed (UnquoteString), then SetValue.
  TASTExpConstString(TASTNode* parent, TPosition position, std::string_view literal);
  // A constant holding the text as it stands (no quotes removed).
  static std::unique_ptr<TASTExpConstString> FromValue(TASTNode* parent, TPosition position,
                                                       const std::string& text);
  static std::unique_ptr<TASTExpConstString> CreateCopy(TASTNode* parent, const TASTExpConstString& other);

  std::string Text;

  // An empty text or one character: Char (type code 2), type class 4, 8 bits; a longer text:
  // String (type code 5), type class 3, (length + 1) x 8 bits.
  void SetValue(const std::string& text);
  // Types the text as a String even when it has one character or none: a constant handed to a
  // string passed by constant reference is read through its address, so it needs its characters
  // and terminator in program memory, not a character literal.
  void SetStringType();
  // The code of the first character, 0 for an empty text.
  uint8_t CharCode() const;

  void HexBytes(const TSym* symbol, int32_t n, std::string& text) const override;
  void Dump(std::vector<std::string>& lines) override;
  void Generate(TCodeList& code) override;
};

class TASTExpConstOrdinal final : public TASTExpConst {
 public:
  // An integer literal (ParseIntLiteral): type code 3; a text that does not parse gives type
  // code 0 and error 9 at the position.
  TASTExpConstOrdinal(TASTNode* parent, TPosition position, std::string_view literal);
  // A constant of the value with the type code (1 Boolean, 3 ordinal).
  static std::unique_ptr<TASTExpConstOrdinal> FromValue(TASTNode* parent, TPosition position, int64_t value,
                                                        uint8_t typeCode = basetype::kOrdinal);
  static std::unique_ptr<TASTExpConstOrdinal> CreateCopy(TASTNode* parent, const TASTExpConstOrdinal& other);
  // The symbol's ordinal value, type code 3, the size of the symbol.
  static std::unique_ptr<TASTExpConstOrdinal> CreateFromSym(TASTNode* parent, TPosition position,
                                                            const TSym& symbol);

  int64_t Value = 0;
  // For a member of an enumeration written with its type's name: the enumeration's declaration
  // (not owned). The constant is filed under other holders as it moves, so it keeps it here.
  const TASTNode* Enumeration = nullptr;

  // Stores the value and decides signedness and size: negative values are signed 8, 16 or 32
  // bits; others unsigned 1, 8, 16 or 32 bits; beyond the 32-bit ranges type code 0 and error 9.
  void SetValue(int64_t value);
  // 1 for a Boolean or size 1, 255, 65535 or 4294967295 for 8, 16, 32 bits; otherwise 0.
  int64_t MaxValue() const;

  void HexBytes(const TSym* symbol, int32_t n, std::string& text) const override;
  void Dump(std::vector<std::string>& lines) override;
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;
};

class TASTExpConstReal final : public TASTExpConst {
 public:
  // A real literal (ParseRealLiteral): type code 4; a text that does not convert gives type
  // code 0 and error 9.
  TASTExpConstReal(TASTNode* parent, TPosition position, std::string_view literal);
  static std::unique_ptr<TASTExpConstReal> FromValue(TASTNode* parent, TPosition position, long double value);
  static std::unique_ptr<TASTExpConstReal> CreateCopy(TASTNode* parent, const TASTExpConstReal& other);

  long double Value = 0;

  // Type code 4, signed, 32 bits (64 when the toolsuite's reals are double-sized).
  void SetValue(long double value);

  void HexBytes(const TSym* symbol, int32_t n, std::string& text) const override;
  void Dump(std::vector<std::string>& lines) override;
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;
};

// A real literal's text read as the language reads it: the mantissa is normalised to one digit
// before the point with a decimal exponent before conversion, so .5, 0.5 and 5e-1 give one value.
std::optional<long double> ParseRealLiteral(std::string_view text);

// The constant kinds of an expression (none for another node).
TASTExpConst* AsConstant(TASTExp* expression);
TASTExpConstOrdinal* AsOrdinalConstant(TASTExp* expression);
TASTExpConstReal* AsRealConstant(TASTExp* expression);
TASTExpConstString* AsStringConstant(TASTExp* expression);
const TASTExpConst* AsConstant(const TASTExp* expression);
const TASTExpConstOrdinal* AsOrdinalConstant(const TASTExp* expression);
const TASTExpConstReal* AsRealConstant(const TASTExp* expression);
const TASTExpConstString* AsStringConstant(const TASTExp* expression);

// The enumeration declaration an expression's value belongs to: its symbol's enumeration type's,
// or for a member folded to a constant the enumeration it came from; none for any other value.
const TASTNode* EnumerationOf(const TASTExp& expression);

// An ordinal or real constant from a literal token's text; an empty text is error 9 at the
// position and a constant of type code 0.
std::unique_ptr<TASTExpConstOrdinal> OrdinalFromText(TASTNode* parent, TPosition position,
                                                     const std::string& text);
std::unique_ptr<TASTExpConstReal> RealFromText(TASTNode* parent, TPosition position, const std::string& text);

}  // namespace cv
