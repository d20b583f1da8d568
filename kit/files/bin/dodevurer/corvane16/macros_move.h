/* The Corvane 16 toolsuite's move routines: those of the Corvane 32 toolsuite, on this
 * core's index registers (see macros.h). */
#ifndef CV_RT16_MACROS_MOVE_H
#define CV_RT16_MACROS_MOVE_H

#include "../corvane32/macros_move.h"
#include "macros.h"

#endif
