/* The Corvane 16 toolsuite's fp_microchip support: that of the Corvane 32 toolsuite. */
#ifndef CV_RT16_FP_MICROCHIP_H
#define CV_RT16_FP_MICROCHIP_H

#include "../../corvane32/Math/fp_microchip.h"
#include "../macros.h"

#endif
