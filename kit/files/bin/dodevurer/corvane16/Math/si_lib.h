/* The Corvane 16 toolsuite's si_lib support: that of the Corvane 32 toolsuite. */
#ifndef CV_RT16_SI_LIB_H
#define CV_RT16_SI_LIB_H

#include "../../corvane32/Math/si_lib.h"
#include "../macros.h"

#endif
