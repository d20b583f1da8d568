/* The Corvane 16 toolsuite's fp_ieee support: that of the Corvane 32 toolsuite. */
#ifndef CV_RT16_FP_IEEE_H
#define CV_RT16_FP_IEEE_H

#include "../../corvane32/Math/fp_ieee.h"
#include "../macros.h"

#endif
