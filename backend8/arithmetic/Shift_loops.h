#pragma once
// The counting loops of the shift-left and shift-right units: a shift of operand 1 by a count held
// in a variable (its low byte). The count's low byte in W counts the passes (Decfsz WREG), one
// single-place shift of the work bytes per pass, and a zero count branches past the loop; each
// member's form says where the value is placed, which bytes rotate and what follows the loop.
//
// The design choice a reader needs: the count is read with Movf into W right before the zero test,
// after the value is placed, as the members' forms write it. Where that would read the wrong
// byte, the count is first copied into a scratch register and read from there: a count that is
// WREG itself (its Movf writes nothing, and the value's loads may change W) and a count whose
// register the result's placement writes over. A result that is WREG is taken as a result in W, so
// W is never both the pass counter and the value.
#include <string_view>

#include "backend8/arithmetic/Member_signatures.h"

namespace b8 {

// Writes the shift of signature `sig` (operand 2 a byte, word or dword variable) with the result
// letter `result` (B turned into A when the result byte is WREG). `left` chooses the unit, whose
// local labels take `prefix`.
void Shift_by_variable(bool left, std::string_view prefix, std::string_view sig, char result,
                       const Operation_places& q);

}  // namespace b8
