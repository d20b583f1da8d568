#pragma once
// The integer AND unit: the bitwise AND of two integer operands into the result.
// One member per integer signature, `And_BBA` ... `And_DDD`, with the argument lists of
// Member_signatures.h; each writes its PIC18 sequence through the emitters (pass 4 only).
#include <cstdint>
#include <string_view>

#include "backend8/arithmetic/Member_signatures.h"

namespace b8 {

B8_INTEGER_SIGNATURES(B8_DECLARE_MEMBER, And)

}  // namespace b8
