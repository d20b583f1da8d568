#pragma once
// The integer AND unit: the bitwise AND of two integer operands into the result.
// The members with a sequence of their own are listed below, with the argument lists of
// Member_signatures.h; the others are rows of the unit's rule table (another member, the operands
// exchanged or not), and all 125 are reached through `And_members`.
#include <cstdint>
#include <string_view>

#include "backend8/arithmetic/Member_signatures.h"

// clang-format off
// The members with a sequence of their own; the others are rows of the unit's rule table.
#define B8_AND_OWN(M, WORD) \
  M(WORD, B, B, A) M(WORD, B, B, B) M(WORD, B, B, T) M(WORD, B, B, W) M(WORD, B, B, D) \
  M(WORD, B, C, A) M(WORD, B, C, B) M(WORD, B, C, T) M(WORD, B, C, W) M(WORD, B, C, D) \
  M(WORD, B, T, A) M(WORD, B, T, B) M(WORD, B, T, T) M(WORD, B, T, W) M(WORD, B, T, D) \
  M(WORD, B, W, A) M(WORD, B, W, B) M(WORD, B, W, T) M(WORD, B, W, W) M(WORD, B, W, D) \
  M(WORD, B, D, D) M(WORD, C, B, A) M(WORD, C, B, B) M(WORD, C, B, T) M(WORD, C, B, W) \
  M(WORD, C, C, A) M(WORD, C, C, B) M(WORD, C, C, T) M(WORD, C, C, W) M(WORD, C, C, D) \
  M(WORD, C, T, A) M(WORD, C, T, B) M(WORD, C, T, T) M(WORD, C, T, W) M(WORD, C, T, D) \
  M(WORD, C, W, A) M(WORD, C, W, B) M(WORD, C, W, T) M(WORD, C, W, W) M(WORD, C, W, D) \
  M(WORD, C, D, D) M(WORD, T, B, A) M(WORD, T, B, B) M(WORD, T, B, T) M(WORD, T, B, W) \
  M(WORD, T, B, D) M(WORD, T, C, A) M(WORD, T, C, B) M(WORD, T, C, T) M(WORD, T, C, W) \
  M(WORD, T, C, D) M(WORD, T, T, A) M(WORD, T, T, T) M(WORD, T, T, W) \
  M(WORD, T, T, D) M(WORD, T, W, A) M(WORD, T, W, B) M(WORD, T, W, T) M(WORD, T, W, W) \
  M(WORD, T, W, D) M(WORD, T, D, D) M(WORD, W, B, A) M(WORD, W, B, B) M(WORD, W, B, T) \
  M(WORD, W, B, W) M(WORD, W, C, A) M(WORD, W, C, B) M(WORD, W, C, T) M(WORD, W, C, W) \
  M(WORD, W, T, A) M(WORD, W, T, B) M(WORD, W, T, T) M(WORD, W, T, W) M(WORD, W, W, A) \
  M(WORD, W, W, B) M(WORD, W, W, T) M(WORD, W, W, W) M(WORD, W, W, D) M(WORD, W, D, D) \
  M(WORD, D, T, D) M(WORD, D, D, D)
// clang-format on

namespace b8 {

B8_AND_OWN(B8_DECLARE_MEMBER, And)

// The table of all 125 members, the own members and the rule rows.
const Member_table& And_members();

}  // namespace b8
