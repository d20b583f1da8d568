#pragma once
// The float-result OR unit: the integer OR of two non-float operands, converted into a float.
// Members `Or_<signature>` with the argument lists of Member_signatures.h.
#include <cstdint>
#include <string_view>

#include "backend8/arithmetic/Member_signatures.h"

namespace b8 {

B8_FLOAT_RESULT_SIGNATURES(B8_DECLARE_MEMBER, Or)

}  // namespace b8
