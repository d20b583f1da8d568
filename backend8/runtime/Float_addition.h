#pragma once
// Floating-point addition and subtraction: QB_FLOAT_ADDITION adds b in QB_SV6 to a in QB_SV5 and
// leaves the sum in QB_SV5 (its low mantissa byte also in W); QB_FLOAT_SUBTRACTION flips the
// sign of b and runs on into the addition. Rows 23 and 24 of the writer's routine table.
//
// The design choice a reader needs: the operand with the larger exponent is brought into QB_SV5
// first, and the other one is aligned to it by whole bytes, then by bits, into a guard byte
// (QB_SV0) that keeps the eight bits below the mantissa; bits shifted out of the guard are lost.
// Rounding (bit 6 of QB_SV7) looks at bit 7 of the guard only and rounds a half away from zero.
// Operands whose exponents differ by 26 or more, and a zero second operand, give the first
// operand unchanged.
#include "backend8/runtime/Library_18.h"

namespace b8 {

void Write_QB_FLOAT_SUBTRACTION(Library_text& out);
void Write_QB_FLOAT_ADDITION(Library_text& out);

void Register_float_addition();

}  // namespace b8
