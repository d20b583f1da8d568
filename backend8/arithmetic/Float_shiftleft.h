#pragma once
// The float-result shift-left unit: an integer shifted left by an integer count, converted into a float.
// Members `Shiftleft_<signature>` with the argument lists of Member_signatures.h.
#include <cstdint>
#include <string_view>

#include "backend8/arithmetic/Member_signatures.h"

namespace b8 {

B8_FLOAT_RESULT_SIGNATURES(B8_DECLARE_MEMBER, Shiftleft)

}  // namespace b8
