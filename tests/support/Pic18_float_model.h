#pragma once
// A host model of the 8-bit back end's float format and of what its run-time routines compute,
// for checking the routines in the simulator. A float is four bytes: the exponent biased by 127
// (0 means zero), the sign in bit 7 of the next byte, then 23 mantissa bits with an implied
// leading 1, most significant first; there is no infinity and no not-a-number. The status byte
// QB_SV7 has bit 1 overflow, 2 underflow, 3 division by zero and 6 rounding on.
//
// The model works on integers as the routines' descriptions state them: the addition aligns the
// smaller operand into a guard byte below the mantissa (bits below the guard are lost), every
// rounding looks at the first dropped bit only and rounds a half away from zero, exponents are
// decided before normalising, and saturated results are exponent 255 with a mantissa of 1.0. The
// tests check the model itself against exact arithmetic where the two must agree.
#include <cstdint>
#include <string>

namespace cvtest {

struct Pic_float {
  uint8_t e = 0;    // biased exponent
  uint8_t h = 0;    // sign and mantissa bits 22-16
  uint8_t hh = 0;   // mantissa bits 15-8
  uint8_t hhh = 0;  // mantissa bits 7-0
  bool operator==(const Pic_float&) const = default;
};

// The float of a number that the format holds exactly (the tests' constants); exponent 0 for 0.
Pic_float Float_of(double v);
// The float nearest to a number (a half away from zero), for constants such as 0.99 or 3.0e9.
Pic_float Float_near(double v);
// The value of a float (exponent 0 reads as a zero of its sign).
long double Value_of(const Pic_float& f);
// "133,72,0,0 (100)": the bytes and the value, for messages.
std::string Describe(const Pic_float& f);

struct Float_result {
  Pic_float value;
  uint8_t status = 0;  // the status bits the routine sets (1, 2 or 3)
};

inline constexpr uint8_t Status_overflow = 0x02;
inline constexpr uint8_t Status_underflow = 0x04;
inline constexpr uint8_t Status_divide_by_zero = 0x08;
inline constexpr uint8_t Status_rounding = 0x40;

Float_result Model_add(Pic_float a, Pic_float b, bool rounding);
Float_result Model_subtract(Pic_float a, Pic_float b, bool rounding);
Float_result Model_multiply(Pic_float a, Pic_float b, bool rounding);
Float_result Model_divide(Pic_float a, Pic_float b, bool rounding);

// The comparisons: W = 1 for true.
bool Model_equal(Pic_float a, Pic_float b);
bool Model_greater_or_equal(Pic_float a, Pic_float b);
bool Model_greater(Pic_float a, Pic_float b);

// Integer to float: a signed 32-bit integer (the byte, word and unsigned routines widen first).
Pic_float Model_int32_to_float(uint32_t v, bool rounding);
// Float to signed 32-bit integer, truncated toward zero; 2147483647 and the overflow bit when it
// does not fit.
struct Integer_result {
  uint32_t value = 0;
  uint8_t status = 0;
};
Integer_result Model_float_to_int32(Pic_float f);

}  // namespace cvtest
