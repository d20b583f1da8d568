#pragma once
// The integer divide unit: unsigned operand 1 / operand 2, inline shifts and moves for constant
// divisors that are powers of two, otherwise through the run-time division routines QB_DVD16x16
// (16 bits) and QB_DIV_U_32X32 (32 bits). A division by a bit is refused in the 16-bit forms.
// One member per integer signature, `Divide_BBA` ... `Divide_DDD`, with the argument lists of
// Member_signatures.h; each writes its PIC18 sequence through the emitters (pass 4 only).
#include <cstdint>
#include <string_view>

#include "backend8/arithmetic/Member_signatures.h"

namespace b8 {

// Set the request flag of QB_DVD16x16 or QB_DIV_U_32X32 (the modulus unit uses them too).
void Request_unsigned_divide_16();
void Request_unsigned_divide_32();

B8_INTEGER_SIGNATURES(B8_DECLARE_MEMBER, Divide)

}  // namespace b8
