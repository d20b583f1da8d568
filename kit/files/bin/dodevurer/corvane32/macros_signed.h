/* Sign extension and the conversions between signed numbers and reals that the C of the
 * Corvane 32 toolsuite calls: (source, destination) in that order.
 *
 * In the native floating-point modes the compiler writes C casts and these conversions are not
 * used. In the microchip and ieee modes a real is kept as the 32 bits of its format in an
 * unsigned variable, so the conversions go through a C float and pack or unpack its bits by the
 * format: __CV_REAL_BITS and __CV_REAL_VALUE, IEEE 754 single unless Math/fp_microchip.h
 * redefines them (it is included after this file, before any use). */
#ifndef CV_RT_MACROS_SIGNED_H
#define CV_RT_MACROS_SIGNED_H

#include "macros.h"

#define __Sign_Extend_0816(s, d) ((d) = (__cv_u16)(__cv_s16)(__cv_s8)(s))
#define __Sign_Extend_0832(s, d) ((d) = (__cv_u32)(__cv_s32)(__cv_s8)(s))
#define __Sign_Extend_1632(s, d) ((d) = (__cv_u32)(__cv_s32)(__cv_s16)(s))

#define __CV_REAL_BITS(f) __cv_ieee_bits(f)
#define __CV_REAL_VALUE(u) __cv_ieee_value(u)

/* A signed number of 8, 16 or 32 bits into a real of the selected format. */
#define SignedToReal_08(s, d) ((d) = __CV_REAL_BITS((float)(__cv_s8)(s)))
#define SignedToReal_16(s, d) ((d) = __CV_REAL_BITS((float)(__cv_s16)(s)))
#define SignedToReal_32(s, d) ((d) = __CV_REAL_BITS((float)(__cv_s32)(s)))

/* A real of the selected format into a signed number of 8, 16 or 32 bits (toward zero). */
#define RealToSigned_08(s, d) ((d) = (__cv_s8)__CV_REAL_VALUE(s))
#define RealToSigned_16(s, d) ((d) = (__cv_s16)__CV_REAL_VALUE(s))
#define RealToSigned_32(s, d) ((d) = (__cv_s32)__CV_REAL_VALUE(s))

#endif
