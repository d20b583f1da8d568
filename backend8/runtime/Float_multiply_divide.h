#pragma once
// Floating-point multiplication and division: QB_FLOAT_MULTIPLY and QB_FLOAT_DIVIDE take a in
// QB_SV5 and b in QB_SV6 and leave a x b or a / b in QB_SV5 (its low mantissa byte also in W).
// Rows 25 and 26 of the writer's routine table (the division stands first).
//
// The design choice a reader needs: both compute the result's exponent from the two biased
// exponents before their 24-step mantissa loop (overflow and underflow are decided there), then
// normalise by at most one bit and round on the next bit, a half away from zero. The product's
// low half collects in the multiplier register QB_SV3, the division's remainder lives there.
// An exponent that comes out as exactly 0 reads as zero and sets no flag; only one below 0 sets
// the underflow bit.
#include "backend8/runtime/Library_18.h"

namespace b8 {

void Write_QB_FLOAT_DIVIDE(Library_text& out);
void Write_QB_FLOAT_MULTIPLY(Library_text& out);

void Register_float_multiply_divide();

}  // namespace b8
