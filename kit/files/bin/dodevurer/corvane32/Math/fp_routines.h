/* The real routines of the microchip and ieee modes: the library module of the 32-bit cores
 * declares them as external functions of these names, and the compiler turns a real operation
 * or conversion into a call of one of them. Arguments and results are the 32 bits of the
 * selected format (__CV_REAL_BITS and __CV_REAL_VALUE, set by Math/fp_ieee.h or
 * Math/fp_microchip.h before this file). The arithmetic itself is the C compiler's single
 * precision (the kit's libgcc.a soft-float on the PIC32), rounded to nearest, so both modes give
 * the IEEE 754 results wherever their formats can hold them. Loops are written with "for": the
 * host check's stand-in device header gives "while" the meaning of the program's end. */
#ifndef CV_RT_FP_ROUTINES_H
#define CV_RT_FP_ROUTINES_H

#include "math.h"

static inline __cv_u32 __cv_fpadd(__cv_u32 a, __cv_u32 b) {
  return __CV_REAL_BITS(__CV_REAL_VALUE(a) + __CV_REAL_VALUE(b));
}

static inline __cv_u32 __cv_fpsub(__cv_u32 a, __cv_u32 b) {
  return __CV_REAL_BITS(__CV_REAL_VALUE(a) - __CV_REAL_VALUE(b));
}

static inline __cv_u32 __cv_fpmul(__cv_u32 a, __cv_u32 b) {
  return __CV_REAL_BITS(__CV_REAL_VALUE(a) * __CV_REAL_VALUE(b));
}

static inline __cv_u32 __cv_fpdiv(__cv_u32 a, __cv_u32 b) {
  return __CV_REAL_BITS(__CV_REAL_VALUE(a) / __CV_REAL_VALUE(b));
}

/* 0 when a is less than b, 1 when they are equal, 2 when a is greater; a not-a-number of the
 * ieee format is unordered and answers 2, so only "<>" holds for it. */
static inline __cv_u8 __cv_fpcomp(__cv_u32 a, __cv_u32 b) {
  const float x = __CV_REAL_VALUE(a);
  const float y = __CV_REAL_VALUE(b);
  if (x < y) return 0;
  if (x == y) return 1;
  return 2;
}

static inline __cv_u32 __cv_fpitof(__cv_s32 v) {
  return __CV_REAL_BITS((float)v);
}

/* Toward zero, as a C cast; a value beyond the 32-bit range gives the nearest end of it and a
 * not-a-number 0, where a C cast would be undefined. */
static inline __cv_s32 __cv_fpftoi(__cv_u32 a) {
  const float x = __CV_REAL_VALUE(a);
  if (x != x) return 0;
  if (x >= 2147483648.0f) return (__cv_s32)0x7FFFFFFF;
  if (x <= -2147483648.0f) return (__cv_s32)0x80000000u;
  return (__cv_s32)x;
}

/* The unsigned twins: a UInteger of 2^31 or more converts by its own value. A real of 2^32 or
 * more gives the largest UInteger, a negative one the two's complement of its integer part (as
 * the signed routine gives it) and a not-a-number 0. */
static inline __cv_u32 __cv_fpitof_u(__cv_u32 v) {
  return __CV_REAL_BITS((float)v);
}

static inline __cv_u32 __cv_fpftoi_u(__cv_u32 a) {
  const float x = __CV_REAL_VALUE(a);
  if (x != x) return 0;
  if (x >= 4294967296.0f) return 0xFFFFFFFFu;
  if (x < 0.0f) return (__cv_u32)__cv_fpftoi(a);
  return (__cv_u32)x;
}

/* The base-2 logarithm of a positive finite x: the exponent plus the logarithm of the mantissa
 * in [sqrt(1/2), sqrt(2)) by the series of atanh. */
static inline float __cv_log2f(float x) {
  __cv_u32 u = __cv_ieee_bits(x);
  int e = (int)((u >> 23) & 0xFF);
  if (e == 0) { /* a subnormal: scaled into the normal range first */
    x *= 8388608.0f;
    u = __cv_ieee_bits(x);
    e = (int)((u >> 23) & 0xFF) - 23;
  }
  e -= 127;
  float m = __cv_ieee_value((u & 0x007FFFFFu) | 0x3F800000u);
  if (m > 1.41421356f) {
    m *= 0.5f;
    ++e;
  }
  const float t = (m - 1.0f) / (m + 1.0f);
  const float t2 = t * t;
  const float series = t * (2.0f + t2 * (2.0f / 3 + t2 * (2.0f / 5 + t2 * (2.0f / 7 + t2 * (2.0f / 9)))));
  return (float)e + series * 1.44269504f;
}

/* 2 to the power y: the integer part into the exponent, the fraction by its series. */
static inline float __cv_exp2f(float y) {
  if (y >= 128.0f) return __builtin_inff();
  if (y < -150.0f) return 0.0f;
  int n = (int)y;
  if ((float)n > y) --n;
  const float f = (y - (float)n) * 0.693147181f; /* in [0, ln 2) */
  float term = 1.0f;
  float sum = 1.0f;
  for (int k = 1; k < 10; ++k) {
    term *= f / (float)k;
    sum += term;
  }
  /* sum * 2^n, in two steps so that neither factor leaves the normal range */
  const int half = n / 2;
  return sum * __cv_ieee_value((__cv_u32)(half + 127) << 23) *
         __cv_ieee_value((__cv_u32)(n - half + 127) << 23);
}

/* base to the power exponent. A whole exponent multiplies (exact where the products are); any
 * other needs a positive base and goes through the logarithm; a negative or zero base with a
 * broken exponent has no real result: 0. */
static inline __cv_u32 __cv_fpexpon(__cv_u32 base, __cv_u32 exponent) {
  const float b = __CV_REAL_VALUE(base);
  const float y = __CV_REAL_VALUE(exponent);
  if (y == 0.0f) return __CV_REAL_BITS(1.0f);
  if (y >= -2147483648.0f && y < 2147483648.0f && (float)(__cv_s32)y == y) {
    const __cv_s32 n = (__cv_s32)y;
    __cv_u32 k = n < 0 ? 0u - (__cv_u32)n : (__cv_u32)n;
    float r = 1.0f;
    float p = b;
    for (; k != 0; k >>= 1) {
      if (k & 1) r *= p;
      p *= p;
    }
    return __CV_REAL_BITS(n < 0 ? 1.0f / r : r);
  }
  if (b > 0.0f && b < __builtin_inff()) return __CV_REAL_BITS(__cv_exp2f(y * __cv_log2f(b)));
  return __CV_REAL_BITS(0.0f);
}

#endif
