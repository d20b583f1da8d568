#pragma once
// The integer multiply unit: operand 1 times operand 2, unsigned and wrapping to the result's width.
// Results up to a word come from the hardware multiplier inline, and so do the dword products of
// a byte or a constant with a byte, word or dword that the multiplier reaches in a few partial
// products; the other dword products call the run-time routine QB_MULT32x32; two constants fold
// while translating. Every member is a row of the unit's
// rule table, reached through `Multiply_members`.
#include "backend8/arithmetic/Member_signatures.h"

namespace b8 {

// Sets the request flag of QB_MULT32x32.
void Request_multiply_32();

const Member_table& Multiply_members();

}  // namespace b8
