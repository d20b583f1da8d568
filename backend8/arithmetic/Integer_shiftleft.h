#pragma once
// The integer shiftleft unit: operand 1 shifted left: zeros enter at the low end; a bit result is always 0.
// Every member is a row of the unit's rule table that runs the shift generator of Shift_chain.h for its own
// signature; all 125 are reached through `Shiftleft_members`.
#include "backend8/arithmetic/Member_signatures.h"

namespace b8 {

const Member_table& Shiftleft_members();

}  // namespace b8
