#pragma once
// Conversions between integers and the float format: QB_FLOAT_SIGN_32 turns the float in QB_SV5
// into a signed 32-bit integer (most significant byte in QB_SV5, least significant in QB_SV5HHH
// and W), truncating toward zero and saturating to 2147483647 with the overflow bit; QB_S8_FLOAT,
// QB_S16_FLOAT, QB_U8_FLOAT, QB_U16_FLOAT and QB_INT32_FLOAT turn a signed or unsigned byte (in
// W), word or signed 32-bit integer (in QB_SV5, least significant byte first) into a float in
// QB_SV5. Rows 27 to 32 of the writer's routine table.
//
// The design choice a reader needs: the four short routines only widen their operand to 32 bits
// and end in QB_INT32_FLOAT: the unsigned ones run on into the next row (the writer requests the
// rows they run into), the signed ones branch to it. From 2^24 upward QB_INT32_FLOAT keeps the
// upper three bytes of the magnitude, rounding the dropped byte into them when rounding is on.
#include "backend8/runtime/Library_18.h"

namespace b8 {

void Write_QB_FLOAT_SIGN_32(Library_text& out);
void Write_QB_S8_FLOAT(Library_text& out);
void Write_QB_S16_FLOAT(Library_text& out);
void Write_QB_U8_FLOAT(Library_text& out);
void Write_QB_U16_FLOAT(Library_text& out);
void Write_QB_INT32_FLOAT(Library_text& out);

void Register_float_conversion_routines();

}  // namespace b8
