/* The Corvane 16 toolsuite's ui_lib support: that of the Corvane 32 toolsuite. */
#ifndef CV_RT16_UI_LIB_H
#define CV_RT16_UI_LIB_H

#include "../../corvane32/Math/ui_lib.h"
#include "../macros.h"

#endif
