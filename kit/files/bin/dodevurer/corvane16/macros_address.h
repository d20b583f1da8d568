/* The Corvane 16 toolsuite's address routines: those of the Corvane 32 toolsuite, on this
 * core's index registers (see macros.h). */
#ifndef CV_RT16_MACROS_ADDRESS_H
#define CV_RT16_MACROS_ADDRESS_H

#include "../corvane32/macros_address.h"
#include "macros.h"

#endif
