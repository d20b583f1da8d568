/* Reals in the microchip format: the IEEE 754 single's fields rearranged so that the biased
 * exponent fills byte 3 and the sign is bit 7 of byte 2, above the 23 bits of the mantissa. The
 * conversions of macros_signed.h and the real routines go through the two conversions below;
 * negation flips bit 7 of byte 2.
 *
 * The format has no infinity, no not-a-number and no subnormal: exponent 0 is zero whatever the
 * mantissa, and exponent 255 is one more binade of ordinary numbers, beyond a C float. A C float
 * goes into the format with a subnormal as 0 and an infinity or a not-a-number as the largest
 * number of its sign (a result that overflows saturates); back from the format, exponent 255
 * reads as the infinity of its sign. */
#ifndef CV_RT_FP_MICROCHIP_H
#define CV_RT_FP_MICROCHIP_H

#include "math.h"

static inline __cv_u32 __cv_microchip_bits(float f) {
  const __cv_u32 u = __cv_ieee_bits(f);
  const __cv_u32 exponent = (u >> 23) & 0xFFu;
  const __cv_u32 sign = (u >> 8) & 0x00800000u;
  if (exponent == 0) return 0;
  if (exponent == 0xFF) return 0xFF000000u | sign | 0x007FFFFFu;
  return (exponent << 24) | sign | (u & 0x007FFFFFu);
}

static inline float __cv_microchip_value(__cv_u32 m) {
  const __cv_u32 exponent = m >> 24;
  const __cv_u32 sign = (m << 8) & 0x80000000u;
  if (exponent == 0) return 0.0f;
  if (exponent == 0xFF) return __cv_ieee_value(sign | 0x7F800000u);
  return __cv_ieee_value(sign | (exponent << 23) | (m & 0x007FFFFFu));
}

#undef __CV_REAL_BITS
#undef __CV_REAL_VALUE
#define __CV_REAL_BITS(f) __cv_microchip_bits(f)
#define __CV_REAL_VALUE(u) __cv_microchip_value(u)

#include "fp_routines.h"

#endif
