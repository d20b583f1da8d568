#pragma once
// Number readers of the operand scanner that the emitters and moves share: real-number text as
// the C library's strtod reads it, and the conversion of such a text into the four bytes of the
// run-time library's float format.
//
// The float format: byte 0 (stored in x) is the power-of-two exponent + 127, 0 for the value 0;
// byte 1 (xH) holds the sign in bit 7 and mantissa bits 22-16 of the IEEE single-precision value;
// bytes 2 and 3 (xHH, xHHH) hold mantissa bits 15-8 and 7-0. The leading 1 is implied, and there
// is no infinity or not-a-number. The reading never depends on the C locale.
#include <cstdint>
#include <string_view>

namespace b8 {

// The real number at the start of the text (leading blanks and a "+" or "-" sign allowed, as
// strtod reads it); 0 when the text does not start with a number.
double Read_real_text(std::string_view text);
// The same read as a single-precision number (rounded once, from the decimal text).
float Read_single_text(std::string_view text);
// A real value cut toward zero to an integer; 0 for not-a-number, clamped at the int64 range.
int64_t Truncate_real(double value);

// Fills `Float_bytes` and `Float_byte_texts` (exponent, sign and high mantissa, middle, low) with
// the float-format bytes of the text and returns the value cut toward zero to 32 bits. 1.5 gives
// 127, 64, 0, 0 and -2.0 gives 128, 128, 0, 0.
int32_t Float_literal_to_bytes(std::string_view text);

}  // namespace b8
