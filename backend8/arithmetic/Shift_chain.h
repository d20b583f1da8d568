#pragma once
// The shift generator that the shift-left and shift-right units share: a logical shift of operand 1
// by the count in operand 2 (a variable's low byte, a constant, or a bit for 0 or 1 places), with
// the counts cut as each unit's contract says, two constants folded, and the signatures with a bit
// in an unsupported place refused (error 55 for a left shift, 56 for a right shift, both
// "Unsupported SHIFT"). The units hold the rule tables that name the members.
#include <string_view>

#include "backend8/arithmetic/Member_signatures.h"

namespace b8 {

void Shift_left_member(std::string_view signature, const Operation_places& q);
void Shift_right_member(std::string_view signature, const Operation_places& q);

}  // namespace b8
