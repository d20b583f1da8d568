/* The Corvane 16 toolsuite's math support: that of the Corvane 32 toolsuite. */
#ifndef CV_RT16_MATH_H
#define CV_RT16_MATH_H

#include "../../corvane32/Math/math.h"
#include "../macros.h"

#endif
