#pragma once
// The comparison routines of the floating-point format: QB_FLOAT_EQUAL_COMP,
// QB_FLOAT_GREAT_E_COMP and QB_FLOAT_GREAT_COMP compare a in QB_SV5 with b in QB_SV6 and return
// 1 in W for true and 0 for false; the condition compiler turns that into a jump on the zero
// flag. Rows 20 to 22 of the writer's routine table.
//
// The format: four bytes x, xH, xHH, xHHH; x is the exponent biased by 127 (0 means zero), bit 7
// of xH the sign, then 23 mantissa bits with an implied leading 1; no infinity, no not-a-number.
// QB_SV7 is the float status byte: bit 1 overflow, 2 underflow, 3 division by zero, 6 rounding on.
//
// The design choice a reader needs: the comparisons look at the bytes only. Two numbers of one
// sign compare as unsigned byte strings, exponent first (with the roles exchanged when both are
// negative); opposite signs decide alone. An operand with exponent 0 is decided first, as the
// value zero whatever its other bytes hold, so the two zeros are one value in all three.
#include "backend8/runtime/Library_18.h"

namespace b8 {

void Write_QB_FLOAT_EQUAL_COMP(Library_text& out);
void Write_QB_FLOAT_GREAT_E_COMP(Library_text& out);
void Write_QB_FLOAT_GREAT_COMP(Library_text& out);

void Register_float_compare_routines();

}  // namespace b8
