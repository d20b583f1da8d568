/* The unsigned integer routines of the Corvane 32 toolsuite's C: the C compiler does
 * this arithmetic itself (64-bit division through the kit's libgcc.a), so nothing is added here
 * beyond the base. */
#ifndef CV_RT_UI_LIB_H
#define CV_RT_UI_LIB_H

#include "math.h"

#endif
