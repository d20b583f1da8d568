#pragma once
// Integer division routines of the run-time library: unsigned QB_DVD16x16 (16 by 16, restoring)
// and QB_DIV_U_32X32 (32 by 32), signed QB_DIV_S_8X8, QB_DIV_S_16X16 and QB_SDVD32x32. Each
// yields quotient and remainder at once, so the divide and modulus members share them. Rows 6
// to 10 of the writer's routine table.
//
// The design choice a reader needs: the signed routines divide the magnitudes and negate the
// quotient when the operands' signs differ; their remainder takes the dividend's sign (bit 6 of
// the sign byte keeps it), so that (a / b) * b + a Mod b = a for every sign. Four-byte values go through
// shared line patterns (clear, rotate, negate, subtract in place) so that every place that uses a pattern
// writes exactly its lines.
#include "backend8/runtime/Library_18.h"

namespace b8 {

void Write_QB_DIV_U_32X32(Library_text& out);
void Write_QB_DIV_S_8X8(Library_text& out);
void Write_QB_DIV_S_16X16(Library_text& out);
void Write_QB_SDVD32x32(Library_text& out);
void Write_QB_DVD16x16(Library_text& out);

void Register_division_routines();

}  // namespace b8
