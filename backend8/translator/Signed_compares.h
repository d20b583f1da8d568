#pragma once
// The signed comparison statements of the intermediate text (LESS#SIGNED_0808, GTRE#SIGNED_32CV,
// ...): each jumps to its target label when operand 1 stands in the relation to operand 2 as
// signed numbers of its width, and falls through otherwise. Also the one entry of the dispatcher
// for every signed word: `Call_signed_member` runs a comparison or hands the word to the signed
// arithmetic (Signed_maths.h).
//
// The design choice a reader needs: two variables are compared by one subtraction chain that
// leaves "minuend >= subtrahend, signed" in the N flag (the borrow exclusive-or the sign
// difference of the top bytes), so the four relations are two chains and two jump senses; against
// a constant the sign bit decides first and one unsigned test of the constant's own form does the
// rest. The members with the operands the other way round are mirror rows of a rule table.
#include <string_view>

namespace b8 {

// Runs the member of a signed word ("LESS#SIGNED_16CV", "ADD#SIGNED_0808_16",
// "SIGNEDTOREAL_08") with its texts: operand 1, operand 2 and the target label or result (a
// conversion takes its source and destination as the first two). False when the word names no
// member: nothing is written then.
bool Call_signed_member(std::string_view word, std::string_view a, std::string_view b, std::string_view r);

}  // namespace b8
