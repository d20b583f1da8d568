/* Reals in the microchip format: the IEEE 754 single's fields rearranged so that the biased
 * exponent fills byte 3 and the sign is bit 7 of byte 2, above the 23 bits of the mantissa. The
 * conversions of macros_signed.h go through these two; negation flips bit 7 of byte 2. */
#ifndef CV_RT_FP_MICROCHIP_H
#define CV_RT_FP_MICROCHIP_H

#include "math.h"

static inline __cv_u32 __cv_microchip_bits(float f) {
  const __cv_u32 u = __cv_ieee_bits(f);
  return ((u << 1) & 0xFF000000u) | ((u >> 8) & 0x00800000u) | (u & 0x007FFFFFu);
}

static inline float __cv_microchip_value(__cv_u32 m) {
  return __cv_ieee_value(((m >> 1) & 0x7F800000u) | ((m << 8) & 0x80000000u) | (m & 0x007FFFFFu));
}

#undef __CV_REAL_BITS
#undef __CV_REAL_VALUE
#define __CV_REAL_BITS(f) __cv_microchip_bits(f)
#define __CV_REAL_VALUE(u) __cv_microchip_value(u)

#endif
