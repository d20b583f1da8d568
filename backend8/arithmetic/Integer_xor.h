#pragma once
// The integer XOR unit: the bitwise exclusive OR of two integer operands, byte by byte through W; no constant
// value has a form of its own. Every member is a row of the unit's rule table: most run the byte-chain
// generator that the OR and XOR units share (Logic_chain.h) for their own signature, the others stand for
// another member (a dword operand read as its low word or byte, or the operands exchanged). All 125 are
// reached through `Xor_members`.
#include "backend8/arithmetic/Member_signatures.h"

namespace b8 {

const Member_table& Xor_members();

}  // namespace b8
