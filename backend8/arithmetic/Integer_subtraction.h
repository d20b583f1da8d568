#pragma once
// The integer subtraction unit: operand 1 minus operand 2 into the result, unsigned and wrapping to
// the result's width; a dword result from narrower operands holds the 32-bit two's complement of
// the difference. The members with a sequence of their own are listed below; the others (a dword
// operand read as its low word or byte, a word read as its low byte) are rows of the unit's rule
// table, and every one of the 125 signatures is reached through `Subtraction_members`.
#include <cstdint>
#include <string_view>

#include "backend8/arithmetic/Member_signatures.h"

// clang-format off
#define B8_SUBTRACTION_OWN(M, WORD) \
  M(WORD, B, B, A) M(WORD, B, B, B) M(WORD, B, B, T) M(WORD, B, B, W) M(WORD, B, B, D) \
  M(WORD, B, C, A) M(WORD, B, C, B) M(WORD, B, C, T) M(WORD, B, C, W) M(WORD, B, C, D) \
  M(WORD, B, T, A) M(WORD, B, T, T) M(WORD, B, T, W) \
  M(WORD, B, W, W) M(WORD, B, W, D) M(WORD, B, D, D) \
  M(WORD, C, B, A) M(WORD, C, B, T) M(WORD, C, B, W) M(WORD, C, B, D) \
  M(WORD, C, C, A) M(WORD, C, C, B) M(WORD, C, C, T) M(WORD, C, C, W) M(WORD, C, C, D) \
  M(WORD, C, T, A) M(WORD, C, T, T) M(WORD, C, T, W) \
  M(WORD, C, W, W) M(WORD, C, W, D) M(WORD, C, D, D) \
  M(WORD, T, B, A) M(WORD, T, B, T) \
  M(WORD, T, C, A) M(WORD, T, C, T) M(WORD, T, C, W) \
  M(WORD, T, T, A) M(WORD, T, T, T) M(WORD, T, T, W) \
  M(WORD, T, D, T) \
  M(WORD, W, B, W) M(WORD, W, B, D) \
  M(WORD, W, C, A) M(WORD, W, C, B) M(WORD, W, C, W) M(WORD, W, C, D) \
  M(WORD, W, T, W) M(WORD, W, W, W) M(WORD, W, W, D) M(WORD, W, D, D) \
  M(WORD, D, B, D) M(WORD, D, C, D) M(WORD, D, W, D) M(WORD, D, D, D)
// clang-format on

namespace b8 {

B8_SUBTRACTION_OWN(B8_DECLARE_MEMBER, Subtraction)

// The table of all 125 members, the own members and the rule rows.
const Member_table& Subtraction_members();

}  // namespace b8
