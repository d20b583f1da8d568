#pragma once
// The float addition unit: every addition with a float place, through QB_FLOAT_ADDITION, or an integer sum converted to a float, or two constants folded.
// Members `Addition_<signature>` with the argument lists of Member_signatures.h.
#include <cstdint>
#include <string_view>

#include "backend8/arithmetic/Member_signatures.h"

namespace b8 {

// Sets the request flag of QB_FLOAT_ADDITION.
void Request_float_addition();

B8_FLOAT_SIGNATURES(B8_DECLARE_MEMBER, Addition)

}  // namespace b8
