#pragma once
// The overload cost ranking: how well one call argument fits one formal parameter. Every formal
// and every argument falls into one of twelve rank classes (Boolean, Bit, Char, the six ordinal
// sizes and signs, real, string, string constant; 0 for none), and a 12 x 12 matrix gives the
// cost of passing an argument of one class to a formal of another. The overload choice of a call
// sums these costs over the arguments and keeps the cheapest candidates.
//
// Design choice: costs below 100 are widening or same-size conversions, costs of 100 and more
// narrowing ones or a change of sign, so a sum of a few costs still orders the candidates the way
// a reader expects; kNoOverload (the largest 32-bit value) marks a pair that cannot be passed.
#include <array>
#include <cstdint>

namespace cv {

class TSym;
class TASTExp;

inline constexpr int32_t kNoOverload = 2147483647;

namespace rank {
inline constexpr int kNone = 0;
inline constexpr int kBoolean = 1;
inline constexpr int kBit = 2;
inline constexpr int kChar = 3;
inline constexpr int kByte = 4;
inline constexpr int kSByte = 5;
inline constexpr int kUShort = 6;
inline constexpr int kShort = 7;
inline constexpr int kUInteger = 8;
inline constexpr int kInteger = 9;
inline constexpr int kReal = 10;
inline constexpr int kString = 11;
inline constexpr int kStringConstant = 12;
}  // namespace rank

// The rank class of a formal parameter (by its symbol) and of an argument (by its expression).
int RankClassOfFormal(const TSym& formal);
int RankClassOfArgument(const TASTExp& argument);
// The matrix cell for an argument class and a formal class (1 to 12 each); the string/string
// cell answers 0 here (OverloadCost settles it); kNoOverload outside the table.
int32_t RankMatrixCost(int argumentClass, int formalClass);
// The cost of passing the argument to the formal: 0 for an exact fit, kNoOverload when it cannot
// be passed.
int32_t OverloadCost(const TSym& formal, const TASTExp& argument);

}  // namespace cv
