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
  M(WORD, B, B, A) M(WORD, B, B, B) M(WORD, B, B, T) M(WORD, B, B, W) M(WORD, B, B, D) \
  M(WORD, B, C, A) M(WORD, B, C, B) M(WORD, B, C, T) M(WORD, B, C, W) M(WORD, B, C, D) \
  M(WORD, B, T, A) M(WORD, B, T, B) M(WORD, B, T, T) M(WORD, B, T, W) M(WORD, B, T, D) \
  M(WORD, B, W, A) M(WORD, B, W, B) M(WORD, B, W, T) M(WORD, B, W, W) M(WORD, B, W, D) \
  M(WORD, B, D, D) M(WORD, C, B, A) M(WORD, C, B, B) M(WORD, C, B, T) M(WORD, C, B, W) \
  M(WORD, C, B, D) M(WORD, C, C, A) M(WORD, C, C, B) M(WORD, C, C, T) M(WORD, C, C, W) \
  M(WORD, C, C, D) M(WORD, C, T, A) M(WORD, C, T, B) M(WORD, C, T, T) M(WORD, C, T, W) \
  M(WORD, C, T, D) M(WORD, C, W, A) M(WORD, C, W, B) M(WORD, C, W, T) M(WORD, C, W, W) \
  M(WORD, C, W, D) M(WORD, C, D, B) M(WORD, C, D, T) M(WORD, C, D, W) M(WORD, C, D, D) \
  M(WORD, T, B, A) M(WORD, T, B, B) M(WORD, T, B, T) M(WORD, T, B, W) M(WORD, T, B, D) \
  M(WORD, T, C, A) M(WORD, T, C, B) M(WORD, T, C, T) M(WORD, T, C, W) M(WORD, T, C, D) \
  M(WORD, T, T, A) M(WORD, T, T, B) M(WORD, T, T, T) M(WORD, T, T, W) M(WORD, T, T, D) \
  M(WORD, T, W, A) M(WORD, T, W, B) M(WORD, T, W, T) M(WORD, T, W, W) M(WORD, T, W, D) \
  M(WORD, T, D, A) M(WORD, T, D, B) M(WORD, T, D, T) M(WORD, T, D, W) M(WORD, T, D, D) \
  M(WORD, W, B, A) M(WORD, W, B, B) M(WORD, W, B, T) M(WORD, W, B, W) M(WORD, W, B, D) \
  M(WORD, W, C, A) M(WORD, W, C, B) M(WORD, W, C, T) M(WORD, W, C, W) M(WORD, W, C, D) \
  M(WORD, W, T, A) M(WORD, W, T, B) M(WORD, W, T, T) M(WORD, W, T, W) M(WORD, W, T, D) \
  M(WORD, W, W, A) M(WORD, W, W, B) M(WORD, W, W, T) M(WORD, W, W, W) M(WORD, W, W, D) \
  M(WORD, W, D, D) M(WORD, D, B, A) M(WORD, D, B, B) M(WORD, D, B, T) M(WORD, D, B, W) \
  M(WORD, D, B, D) M(WORD, D, C, A) M(WORD, D, C, B) M(WORD, D, C, T) M(WORD, D, C, W) \
  M(WORD, D, C, D) M(WORD, D, T, A) M(WORD, D, T, B) M(WORD, D, T, T) M(WORD, D, T, W) \
  M(WORD, D, T, D) M(WORD, D, W, A) M(WORD, D, W, B) M(WORD, D, W, T) M(WORD, D, W, W) \
  M(WORD, D, W, D) M(WORD, D, D, A) M(WORD, D, D, B) M(WORD, D, D, T) M(WORD, D, D, W) \
  M(WORD, D, D, D)
// clang-format on

namespace b8 {

// Set the request flag of QB_DVD16x16 or QB_DIV_U_32X32 (the modulus unit uses them too).
void Request_unsigned_divide_16();
void Request_unsigned_divide_32();

B8_DIVIDE_OWN(B8_DECLARE_MEMBER, Divide)

// The table of all 125 members, the own members and the rule rows.
const Member_table& Divide_members();

}  // namespace b8
