#pragma once
// The float-result AND unit: the integer AND of two non-float operands, converted into a float.
// Members `And_<signature>` with the argument lists of Member_signatures.h.
#include <cstdint>
#include <string_view>

#include "backend8/arithmetic/Member_signatures.h"

namespace b8 {

B8_FLOAT_AND_SIGNATURES(B8_DECLARE_MEMBER, And)

}  // namespace b8
