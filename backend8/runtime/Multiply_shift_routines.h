#pragma once
// Multiplication and shift routines of the run-time library: QB_MULT32x32 (32 by 32 into a
// 64-bit product, shift and add) with the sign-extending entries QB_SIGN_MULT16x16 and
// QB_SIGN_MULT_NUM_16x16 in front of it, QB_MULT16x16 (16 by 16 on the hardware multiplier),
// QB_SHFT_RGHT32 (32-bit logical shift right by W places) and QB_SHFT_LEFT / QB_SHFT_RGHT (16-bit
// shifts of PRODH:PRODL by W places). Rows 11 to 16 of the writer's routine table.
//
// The design choice a reader needs: the two signed entries are a row of their own, written only
// when a signed 16-bit multiplication was requested as well, and fall through into
// QB_MULT32x32, which is the next row.
#include "backend8/runtime/Library_18.h"

namespace b8 {

void Write_QB_SIGN_MULT16x16(Library_text& out);  // QB_SIGN_MULT16x16, QB_SIGN_MULT_NUM_16x16
void Write_QB_MULT32x32(Library_text& out);
void Write_QB_MULT16x16(Library_text& out);
void Write_QB_SHFT_RGHT32(Library_text& out);
void Write_QB_SHFT_LEFT(Library_text& out);
void Write_QB_SHFT_RGHT(Library_text& out);

void Register_multiply_shift_routines();

}  // namespace b8
