#pragma once
// The integer multiply unit: operand 1 times operand 2, unsigned and wrapping to the result's width.
// Results up to a word come from the hardware multiplier inline, and so do the dword products of
// a byte with a byte, a word or a few constants and of a dword with a byte or a constant below 256;
// the other dword products call the run-time routine QB_MULT32x32, a word factor into a bit calls
// QB_MULT16x16, and two constants fold while translating. Every member is a row of the unit's rule
// table, reached through `Multiply_members`.
#include "backend8/arithmetic/Member_signatures.h"

namespace b8 {

// Set the request flags of QB_MULT32x32 and QB_MULT16x16.
void Request_multiply_32();
void Request_unsigned_multiply_16();

const Member_table& Multiply_members();

}  // namespace b8
