#pragma once
// The float subtraction unit: every subtraction with a float place, through QB_FLOAT_SUBTRACTION, or an integer difference converted to a float, or two constants folded.
// Members `Subtraction_<signature>` with the argument lists of Member_signatures.h.
#include <cstdint>
#include <string_view>

#include "backend8/arithmetic/Member_signatures.h"

namespace b8 {

// Sets the request flag of QB_FLOAT_SUBTRACTION.
void Request_float_subtraction();

B8_FLOAT_SIGNATURES(B8_DECLARE_MEMBER, Subtraction)

}  // namespace b8
