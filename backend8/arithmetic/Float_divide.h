#pragma once
// The float divide unit: every division with a float place, through QB_FLOAT_DIVIDE, two constants folded, or a float divided by a power of two done on its exponent.
// Members `Divide_<signature>` with the argument lists of Member_signatures.h.
#include <cstdint>
#include <string_view>

#include "backend8/arithmetic/Member_signatures.h"

namespace b8 {

// Sets the request flag of QB_FLOAT_DIVIDE.
void Request_float_divide();

B8_FLOAT_SIGNATURES(B8_DECLARE_MEMBER, Divide)

}  // namespace b8
