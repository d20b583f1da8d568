/* The Corvane 16 toolsuite's signed routines: those of the Corvane 32 toolsuite, on this
 * core's index registers (see macros.h). */
#ifndef CV_RT16_MACROS_SIGNED_H
#define CV_RT16_MACROS_SIGNED_H

#include "../corvane32/macros_signed.h"
#include "macros.h"

#endif
