/* Arithmetic support of the Corvane 32 toolsuite's C, included whenever the program needs a
 * floating-point, unsigned or signed routine. The C compiler does this arithmetic itself (with
 * the kit's soft-float and 64-bit helpers in libgcc.a), so this file only gathers the base. */
#ifndef CV_RT_MATH_H
#define CV_RT_MATH_H

#include "../macros.h"
#include "../macros_signed.h"

#endif
