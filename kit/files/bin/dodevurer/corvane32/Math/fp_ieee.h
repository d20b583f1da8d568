/* Reals in the ieee format (IEEE 754 single, the sign in bit 7 of byte 3): the C float's own
 * bits, which the conversions of macros_signed.h already use; then the real routines in that
 * format. */
#ifndef CV_RT_FP_IEEE_H
#define CV_RT_FP_IEEE_H

#include "math.h"

#undef __CV_REAL_BITS
#undef __CV_REAL_VALUE
#define __CV_REAL_BITS(f) __cv_ieee_bits(f)
#define __CV_REAL_VALUE(u) __cv_ieee_value(u)

#include "fp_routines.h"

#endif
