#pragma once
// Values of preprocessor directives: the empty value, booleans and ordinals (one class, a boolean
// being an ordinal of kind 1 holding 0 or 1), 80-bit reals and strings. The directive grammar makes
// them from literals and identifiers, and TPreControl combines them with the operators and built-in
// functions of #IF expressions (their evaluation lives in cPreExp.cpp with the classes).
//
// Design choice: a value is held by exactly one owner, a std::unique_ptr (TPreValue). Every
// evaluation takes its operands by value, so they are consumed, and a null TPreValue is the
// "nothing" that follows a diagnostic: an operator that receives nothing yields nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "compiler/driver/cPosition.h"
#include "platform/Object.h"

namespace cv {

class TPreError;

// Value kinds, shared with the symbols of the store.
inline constexpr uint8_t kPreKindNone = 0;
inline constexpr uint8_t kPreKindBoolean = 1;
inline constexpr uint8_t kPreKindOrdinal = 2;
inline constexpr uint8_t kPreKindReal = 3;
inline constexpr uint8_t kPreKindString = 4;

// The ordinal range a literal or a negation may take: -2147483648 to 4294967295.
inline constexpr int64_t kPreOrdinalMin = -2147483648LL;
inline constexpr int64_t kPreOrdinalMax = 4294967295LL;
// The real range: -6.80564693E38 to 6.80564693E38.
inline constexpr long double kPreRealLimit = 6.80564693E38L;

// The base class is also the empty value (kind 0).
class TPreExp : public plat::TObject {
 public:
  explicit TPreExp(TPosition pos) : TPreExp(kPreKindNone, pos) {}
  ~TPreExp() override = default;

  uint8_t kind;
  bool empty;
  TPosition position;
  std::string sourceName;  // the identifier the value was read from; empty for literals and results

  bool IsEmpty() const { return kind == kPreKindNone; }
  bool IsBoolean() const { return kind == kPreKindBoolean; }
  bool IsOrdinal() const { return kind == kPreKindOrdinal; }
  bool IsReal() const { return kind == kPreKindReal; }
  bool IsString() const { return kind == kPreKindString; }
  // Kinds 1 to 3.
  bool IsNumeric() const { return kind >= kPreKindBoolean && kind <= kPreKindReal; }

  // A copy of the same class, kind, payload and source name.
  virtual std::unique_ptr<TPreExp> Clone() const;
  // Booleans and ordinals as 64-bit, reals as they are, anything else 0.
  virtual long double AsReal() const { return 0; }

 protected:
  TPreExp(uint8_t k, TPosition pos) : kind(k), empty(k == kPreKindNone), position(pos) {}
};

using TPreValue = std::unique_ptr<TPreExp>;

class TPreExpString : public TPreExp {
 public:
  // A literal's text: one pair of surrounding double quotes is removed.
  TPreExpString(std::string_view text, TPosition pos);
  // A value made by the store or an operation: the text is taken as it is.
  static std::unique_ptr<TPreExpString> Raw(std::string text, TPosition pos);

  std::string value;

  std::unique_ptr<TPreExp> Clone() const override;
};

class TPreExpOrdinal : public TPreExp {
 public:
  // Parses an integer literal and sets it (SetValue); a text that does not parse gives error 9
  // (through `errors` when it is set) and the value 0.
  TPreExpOrdinal(std::string_view text, uint8_t kind, TPosition pos, TPreError* errors);
  // A value as it is, without a range test.
  TPreExpOrdinal(int64_t value, uint8_t kind, TPosition pos);
  static std::unique_ptr<TPreExpOrdinal> Boolean(bool value, TPosition pos);

  int64_t value = 0;

  // Stores the value, then gives error 9 when it lies outside -2147483648 to 4294967295.
  void SetValue(int64_t v, TPreError* errors);

  std::unique_ptr<TPreExp> Clone() const override;
  long double AsReal() const override { return static_cast<long double>(value); }
};

class TPreExpReal : public TPreExp {
 public:
  // Parses the text with "." as decimal separator and sets it (SetValue); a text that does not
  // parse gives error 9 and the value 0.
  TPreExpReal(std::string_view text, TPosition pos, TPreError* errors);
  TPreExpReal(long double value, TPosition pos) : TPreExp(kPreKindReal, pos), value(value) {}

  long double value = 0;

  // Error 9, and the old value kept, for a value beyond +-6.80564693E38.
  void SetValue(long double v, TPreError* errors);

  std::unique_ptr<TPreExp> Clone() const override;
  long double AsReal() const override { return value; }
};

// A boolean value holding true (any other value is not true).
bool IsTrue(const TPreExp& value);

// Operator codes of the directive expressions (the three-address opcodes of the same operators).
namespace pre_op {
inline constexpr int kAdd = 2;
inline constexpr int kSub = 3;
inline constexpr int kOr = 4;
inline constexpr int kXor = 5;
inline constexpr int kMul = 6;
inline constexpr int kDiv = 7;
inline constexpr int kMod = 8;
inline constexpr int kAnd = 9;
inline constexpr int kShl = 10;
inline constexpr int kShr = 11;
inline constexpr int kEq = 12;
inline constexpr int kLt = 13;
inline constexpr int kGt = 14;
inline constexpr int kLe = 15;
inline constexpr int kGe = 16;
inline constexpr int kNe = 17;
inline constexpr int kNeg = 20;
inline constexpr int kPlus = 21;
inline constexpr int kNot = 22;
}  // namespace pre_op

}  // namespace cv
