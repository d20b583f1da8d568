/* The Corvane 16 toolsuite's string routines: those of the Corvane 32 toolsuite, on this
 * core's index registers (see macros.h). */
#ifndef CV_RT16_MACROS_STRING_H
#define CV_RT16_MACROS_STRING_H

#include "../corvane32/macros_string.h"
#include "macros.h"

#endif
