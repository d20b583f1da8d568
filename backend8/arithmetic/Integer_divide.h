#pragma once
// The integer divide unit: unsigned operand 1 / operand 2, inline shifts and moves for constant
// divisors that are powers of two, otherwise through the run-time division routines QB_DVD16x16
// (16 bits) and QB_DIV_U_32X32 (32 bits). A division by a bit is refused in the 16-bit forms.
// The members with a sequence of their own are listed below, with the argument lists of
// Member_signatures.h; the others are rows of the unit's rule table (another member, the operands
// exchanged or not), and all 125 are reached through `Divide_members`.
#include <cstdint>
#include <string_view>

#include "backend8/arithmetic/Member_signatures.h"

// clang-format off
// The members with a sequence of their own; the others are rows of the unit's rule table.
#define B8_DIVIDE_OWN(M, WORD) \
  M(WORD, B, C, A) M(WORD, B, C, B) M(WORD, B, C, W) M(WORD, C, B, A) M(WORD, C, B, B) \
  M(WORD, C, B, W) M(WORD, C, W, A) M(WORD, C, W, B) M(WORD, C, W, W) M(WORD, W, C, A) \
  M(WORD, W, C, B) M(WORD, W, C, W) M(WORD, D, C, A) M(WORD, B, C, D) M(WORD, W, C, D) \
  M(WORD, D, C, B) M(WORD, D, C, W) M(WORD, D, C, D)
// clang-format on

namespace b8 {

// Set the request flag of QB_DVD16x16 or QB_DIV_U_32X32 (the modulus unit uses them too).
void Request_unsigned_divide_16();
void Request_unsigned_divide_32();

B8_DIVIDE_OWN(B8_DECLARE_MEMBER, Divide)

// The table of all 125 members, the own members and the rule rows.
const Member_table& Divide_members();

}  // namespace b8
