#pragma once
// The float multiply unit: every multiplication with a float place, through QB_FLOAT_MULTIPLY, an integer product converted to a float, two constants folded, or a float times a power of two done on its exponent.
// Members `Multiply_<signature>` with the argument lists of Member_signatures.h.
#include <cstdint>
#include <string_view>

#include "backend8/arithmetic/Member_signatures.h"

namespace b8 {

// Sets the request flag of QB_FLOAT_MULTIPLY.
void Request_float_multiply();

B8_FLOAT_SIGNATURES(B8_DECLARE_MEMBER, Multiply)

}  // namespace b8
