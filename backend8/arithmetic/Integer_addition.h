#pragma once
// The integer addition unit: operand 1 plus operand 2 into the result, carries passed upward.
// One member per integer signature, `Addition_BBA` ... `Addition_DDD`, with the argument lists of
// Member_signatures.h; each writes its PIC18 sequence through the emitters (pass 4 only).
#include <cstdint>
#include <string_view>

#include "backend8/arithmetic/Member_signatures.h"

namespace b8 {

B8_INTEGER_SIGNATURES(B8_DECLARE_MEMBER, Addition)

}  // namespace b8
