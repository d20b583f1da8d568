#pragma once
// The integer shift-left unit: operand 1 shifted left by operand 2 (not built yet: see the .cpp).
// One member per integer signature, `Shiftleft_BBA` ... `Shiftleft_DDD`, with the argument lists of
// Member_signatures.h; each writes its PIC18 sequence through the emitters (pass 4 only).
#include <cstdint>
#include <string_view>

#include "backend8/arithmetic/Member_signatures.h"

namespace b8 {

B8_INTEGER_SIGNATURES(B8_DECLARE_MEMBER, Shiftleft)

}  // namespace b8
