#pragma once
// The integer shiftright unit: operand 1 shifted right, unsigned: zeros enter at the high end. Every member
// is a row of the unit's rule table that runs the shift generator of Shift_chain.h for its own signature; all
// 125 are reached through `Shiftright_members`.
#include "backend8/arithmetic/Member_signatures.h"

namespace b8 {

const Member_table& Shiftright_members();

}  // namespace b8
