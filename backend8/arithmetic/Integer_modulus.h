#pragma once
// The integer modulus unit: the remainder of the unsigned division of operand 1 by operand 2.
// Constant divisors that are powers of two mask the dividend, two constants fold while
// translating, a bit divisor (or dividend) without a dword place is refused with error 52
// ("Unsupported MODULUS"), and every other signature loads both operands and calls a division
// routine: QB_DVD16x16 (remainder in QB_SV2) when every value fits 16 bits, QB_DIV_U_32X32
// (remainder in QB_SV3) otherwise. The members with a sequence of their own are listed below; the
// others are rows of the unit's rule table, and all 125 are reached through `Modulus_members`.
#include <cstdint>
#include <string_view>

#include "backend8/arithmetic/Member_signatures.h"

// clang-format off
#define B8_MODULUS_OWN(M, WORD) \
  M(WORD, B, C, A) M(WORD, B, C, B) M(WORD, B, C, W) \
  M(WORD, W, C, A) M(WORD, W, C, B) M(WORD, W, C, W)
// clang-format on

namespace b8 {

B8_MODULUS_OWN(B8_DECLARE_MEMBER, Modulus)

// The table of all 125 members, the own members and the rule rows.
const Member_table& Modulus_members();

}  // namespace b8
