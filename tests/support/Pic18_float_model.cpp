#include "support/Pic18_float_model.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace cvtest {

namespace {

constexpr uint32_t kOne = 0x800000;  // the leading 1 of a 24-bit mantissa

bool Negative(const Pic_float& f) {
  return (f.h & 0x80) != 0;
}

uint32_t Mantissa(const Pic_float& f) {
  return kOne | (uint32_t{f.h & 0x7Fu} << 16) | (uint32_t{f.hh} << 8) | f.hhh;
}

// The bytes of a result: the mantissa's bit 23 is the sign's place, kept for a negative result.
Pic_float Make(int e, uint32_t m, bool negative) {
  Pic_float f;
  f.e = static_cast<uint8_t>(e);
  f.h = static_cast<uint8_t>(((m >> 16) & 0x7F) | (negative ? 0x80 : 0));
  f.hh = static_cast<uint8_t>(m >> 8);
  f.hhh = static_cast<uint8_t>(m);
  return f;
}

Float_result Zero(bool negative, uint8_t status = 0) {
  return {Make(0, kOne, negative), status};
}
Float_result Saturated(bool negative, uint8_t status) {
  return {Make(255, kOne, negative), status};
}

// The byte strings of two floats of one sign, exponent first: -1, 0 or 1.
int Compare_bytes(const Pic_float& a, const Pic_float& b) {
  const uint8_t x[] = {a.e, a.h, a.hh, a.hhh};
  const uint8_t y[] = {b.e, b.h, b.hh, b.hhh};
  for (int i = 0; i < 4; ++i) {
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  }
  return 0;
}

}  // namespace

Pic_float Float_of(double v) {
  if (v == 0) return {};
  int ex = 0;
  double m = std::frexp(std::fabs(v), &ex);  // m in [0.5, 1)
  double scaled = std::ldexp(m, 24);
  if (scaled != std::floor(scaled) || ex + 126 < 1 || ex + 126 > 255) {
    throw std::invalid_argument("not a number of the float format");
  }
  return Make(ex + 126, static_cast<uint32_t>(scaled), v < 0);
}

Pic_float Float_near(double v) {
  if (v == 0) return {};
  int ex = 0;
  double m = std::frexp(std::fabs(v), &ex);
  uint32_t scaled = static_cast<uint32_t>(std::floor(std::ldexp(m, 24) + 0.5));
  if (scaled == (1u << 24)) {
    scaled = kOne;
    ++ex;
  }
  if (ex + 126 < 1 || ex + 126 > 255) throw std::invalid_argument("outside the float format's range");
  return Make(ex + 126, scaled, v < 0);
}

long double Value_of(const Pic_float& f) {
  if (f.e == 0) return Negative(f) ? -0.0L : 0.0L;
  long double v = std::ldexp(static_cast<long double>(Mantissa(f)), f.e - 127 - 23);
  return Negative(f) ? -v : v;
}

std::string Describe(const Pic_float& f) {
  char b[96];
  std::snprintf(b, sizeof b, "%d,%d,%d,%d (%.9Lg)", f.e, f.h, f.hh, f.hhh, Value_of(f));
  return b;
}

Float_result Model_add(Pic_float a, Pic_float b, bool rounding) {
  // The operand with the larger exponent (the first one when they are equal) comes first.
  if (a.e < b.e) std::swap(a, b);
  const int d = a.e - b.e;
  if (d >= 26 || b.e == 0) return {a, 0};
  bool negative = Negative(a);
  const bool differ = Negative(a) != Negative(b);
  const uint64_t ma = Mantissa(a);
  // b aligned into 24 mantissa bits and a guard byte; what falls out below the guard is lost.
  const uint64_t bg = (uint64_t{Mantissa(b)} << 8) >> d;
  int e = a.e;
  uint64_t v;  // mantissa and guard
  if (!differ) {
    v = (ma << 8) + bg;
    if (v >> 32) {  // a carry out of the mantissa: one bit right, exponent up
      v >>= 1;
      if (++e > 255) return Saturated(negative, Status_overflow);
    }
  } else {
    int64_t diff = static_cast<int64_t>(ma << 8) - static_cast<int64_t>(bg);
    if (diff < 0) {
      diff = -diff;
      negative = !negative;
    }
    v = static_cast<uint64_t>(diff);
    // Normalise by whole bytes, at most four, then by bits; an exponent that reaches 0 gives zero.
    int count = 4;
    while ((v >> 24) == 0) {
      v = (v << 8) & 0xFFFFFFFFu;
      e -= 8;
      if (e <= 0) return Zero(negative);
      if (--count == 0) return Zero(negative);
    }
    while ((v & 0x80000000u) == 0) {
      v <<= 1;
      if (--e == 0) return Zero(negative);
    }
  }
  uint32_t m = static_cast<uint32_t>(v >> 8);
  if (rounding && (v & 0x80)) {
    if (++m == (1u << 24)) {
      m = kOne;
      if (++e > 255) return Saturated(negative, Status_overflow);
    }
  }
  return {Make(e, m, negative), 0};
}

Float_result Model_subtract(Pic_float a, Pic_float b, bool rounding) {
  b.h ^= 0x80;
  return Model_add(a, b, rounding);
}

Float_result Model_multiply(Pic_float a, Pic_float b, bool rounding) {
  const bool negative = Negative(a) != Negative(b);
  if (a.e == 0 || b.e == 0) return Zero(negative);
  int e = a.e + b.e - 126;
  if (e >= 256) return Saturated(negative, Status_overflow);
  if (e < 0) return Zero(negative, Status_underflow);
  const uint64_t p = uint64_t{Mantissa(a)} * Mantissa(b);  // 47 or 48 bits
  uint32_t m;
  bool round_bit;
  if (p >> 47) {
    m = static_cast<uint32_t>(p >> 24);
    round_bit = (p >> 23) & 1;
  } else {
    if (e == 0) return Zero(negative, Status_underflow);
    --e;
    m = static_cast<uint32_t>(p >> 23);
    round_bit = (p >> 22) & 1;
  }
  if (rounding && round_bit && ++m == (1u << 24)) {
    m = kOne;
    if (++e > 255) return Saturated(negative, Status_overflow);
  }
  // An exponent of exactly 0 reads as zero; its mantissa stays as computed.
  return {Make(e, m, negative), 0};
}

Float_result Model_divide(Pic_float a, Pic_float b, bool rounding) {
  const bool negative = Negative(a) != Negative(b);
  if (b.e == 0) return Saturated(negative, Status_divide_by_zero);
  if (a.e == 0) return Zero(negative);
  int e = a.e - b.e + 127;
  if (e < 0) return Zero(negative, Status_underflow);
  if (e >= 256) return Saturated(negative, Status_overflow);
  const uint64_t ma = Mantissa(a), mb = Mantissa(b);
  uint64_t q, rem;
  if (ma >= mb) {
    q = (ma << 23) / mb;
    rem = (ma << 23) % mb;
  } else {
    if (e == 0) return Zero(negative, Status_underflow);
    --e;
    q = (ma << 24) / mb;
    rem = (ma << 24) % mb;
  }
  // Up when twice the remainder is at least the divisor: a half away from zero.
  if (rounding && 2 * rem >= mb && ++q == (1u << 24)) {
    q = kOne;
    if (++e > 255) return Saturated(negative, Status_overflow);
  }
  return {Make(e, static_cast<uint32_t>(q), negative), 0};
}

// Exponent 0 is the value zero whatever the other bytes hold: both zeros are one value, above
// every negative number and below every positive one.
bool Model_equal(Pic_float a, Pic_float b) {
  if (a.e == 0 || b.e == 0) return a.e == 0 && b.e == 0;
  return a == b;
}

bool Model_greater_or_equal(Pic_float a, Pic_float b) {
  if (a.e == 0 && b.e == 0) return true;
  if (a.e == 0 || b.e == 0) return a.e == 0 ? Negative(b) : !Negative(a);
  if (Negative(a) != Negative(b)) return !Negative(a);
  int c = Negative(a) ? Compare_bytes(b, a) : Compare_bytes(a, b);
  return c >= 0;
}

bool Model_greater(Pic_float a, Pic_float b) {
  if (a.e == 0 && b.e == 0) return false;
  if (a.e == 0 || b.e == 0) return a.e == 0 ? Negative(b) : !Negative(a);
  if (Negative(a) != Negative(b)) return !Negative(a);
  int c = Negative(a) ? Compare_bytes(b, a) : Compare_bytes(a, b);
  return c > 0;
}

Pic_float Model_int32_to_float(uint32_t v, bool rounding) {
  const bool negative = (v & 0x80000000u) != 0;
  uint32_t mag = negative ? 0u - v : v;
  if (mag == 0) return {};
  int e = 150;  // 127 + 23: a 24-bit mantissa
  uint32_t m;
  if (mag >> 24) {
    // The lowest byte is dropped, rounded into the upper three when rounding is on.
    m = mag >> 8;
    if (rounding && (mag & 0x80)) ++m;
    e += 8;
  } else {
    m = mag;
  }
  while ((m & kOne) == 0) {
    m <<= 1;
    --e;
  }
  return Make(e, m, negative);
}

Integer_result Model_float_to_int32(Pic_float f) {
  if (f.e < 127) return {0, 0};
  const int power = f.e - 127;
  if (power >= 31) return {0x7FFFFFFF, Status_overflow};
  uint64_t mag = Mantissa(f);
  mag = power <= 23 ? mag >> (23 - power) : mag << (power - 23);
  uint32_t v = static_cast<uint32_t>(mag);
  return {Negative(f) ? 0u - v : v, 0};
}

}  // namespace cvtest
