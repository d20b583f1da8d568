// The overload cost ranking: rank classes of formals and arguments and the cost matrix.
//
// Design choice: the matrix is one constant table indexed by argument class (row) and formal
// class (column), exactly as a reader would look it up; the one cell that depends on the pair
// (a string to a string formal) is settled in OverloadCost, not in the table. So is a literal of one
// character (or none) handed to a string passed by constant reference: the literal is typed Char, and
// the table has no Char-to-BYREFCONST cell, so Show("x", n) against overloads that all take their
// text BYREFCONST found no candidate at all, while the same call of a single sub compiled. A Char
// constant costs 1 there: above a Char formal (0), below a string formal (2), as a longer literal
// prefers the BYREFCONST form.
#include "compiler/ast/cASTOverloadRank.h"

#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cSymbol.h"

namespace cv {

namespace {

constexpr int32_t X = kNoOverload;

// Rows: argument class 1..12; columns: formal class 1..12.
constexpr std::array<std::array<int32_t, 12>, 12> kMatrix{{
    {0, X, X, X, X, X, X, X, X, X, X, X},                  // 1 Boolean
    {X, 0, 7, 1, 2, 3, 4, 5, 6, 8, X, X},                  // 2 Bit
    {X, 101, 0, 1, 100, 3, 4, 5, 6, X, 2, X},              // 3 Char
    {X, 101, 5, 0, 100, 1, 2, 3, 4, 6, X, X},              // 4 Byte
    {X, 104, 101, 100, 0, 102, 1, 103, 2, 3, X, X},        // 5 SByte
    {X, 104, 102, 101, 103, 0, 100, 1, 2, 3, X, X},        // 6 UShort
    {X, 105, 104, 103, 100, 101, 0, 102, 1, 2, X, X},      // 7 Short
    {X, 106, 104, 103, 105, 101, 102, 0, 100, 1, X, X},    // 8 UInteger
    {X, 106, 105, 104, 101, 103, 100, 102, 0, 1, X, X},    // 9 Integer
    {X, 107, 106, 105, 104, 103, 102, 101, 100, 0, X, X},  // 10 real
    {X, X, 2, X, X, X, X, X, X, X, 0, X},                  // 11 string
    {X, X, 3, X, X, X, X, X, X, X, 1, 0},                  // 12 string constant
}};

int OrdinalClass(int32_t bits, bool isSigned) {
  switch (bits) {
    case 1:
      return rank::kBit;
    case 8:
      return isSigned ? rank::kSByte : rank::kByte;
    case 16:
      return isSigned ? rank::kShort : rank::kUShort;
    case 32:
      return isSigned ? rank::kInteger : rank::kUInteger;
    default:
      return rank::kNone;
  }
}

}  // namespace

int RankClassOfFormal(const TSym& formal) {
  if (formal.baseType == basetype::kBoolean) return rank::kBoolean;
  if (formal.Holds(kind::kString) && formal.passingMode == kByRefConst) return rank::kStringConstant;
  if (formal.Holds(kind::kString) || formal.Holds(kind::kStringArray)) return rank::kString;
  if (formal.baseType == basetype::kChar && formal.length > 0) return rank::kString;
  switch (formal.baseType) {
    case basetype::kChar:
      return rank::kChar;
    case basetype::kOrdinal:
      return OrdinalClass(formal.elementSize, formal.isSigned != 0);
    case basetype::kReal:
      return rank::kReal;
    case basetype::kString:
      return rank::kString;
    default:
      return rank::kNone;
  }
}

int RankClassOfArgument(const TASTExp& argument) {
  const bool scalar = argument.TypeClass == kTypeClassScalar;
  const int32_t bits = scalar ? argument.GetBitSize() : argument.ElementBits;
  switch (argument.TypeCode) {
    case basetype::kBoolean:
      return rank::kBoolean;
    case basetype::kChar:
      return scalar ? rank::kChar : rank::kString;
    case basetype::kOrdinal:
      return OrdinalClass(bits, argument.Signed);
    case basetype::kReal:
      return rank::kReal;
    case basetype::kString:
      return argument.TypeSet.Has(kind::kConstant) ? rank::kStringConstant : rank::kString;
    default:
      return rank::kNone;
  }
}

int32_t RankMatrixCost(int argumentClass, int formalClass) {
  if (argumentClass < 1 || argumentClass > 12 || formalClass < 1 || formalClass > 12) return kNoOverload;
  return kMatrix[static_cast<size_t>(argumentClass - 1)][static_cast<size_t>(formalClass - 1)];
}

int32_t OverloadCost(const TSym& formal, const TASTExp& argument) {
  if (formal.baseType == basetype::kStructure) {
    const TSym* symbol = argument.Symbol;
    return symbol != nullptr && symbol->elementType == formal.elementType ? 0 : kNoOverload;
  }
  const int a = RankClassOfArgument(argument);
  const int f = RankClassOfFormal(formal);
  if (a == rank::kNone || f == rank::kNone) return kNoOverload;
  if (a == rank::kString && f == rank::kString)
    return formal.passingMode == kByValue && argument.IsVariable ? 1 : 0;
  if (a == rank::kChar && f == rank::kStringConstant && argument.TypeSet.Has(kind::kConstant)) return 1;
  return RankMatrixCost(a, f);
}

}  // namespace cv
