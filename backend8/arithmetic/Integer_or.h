#pragma once
// The integer OR unit: the bitwise OR of two integer operands, byte by byte through W; an OR constant of 0 in
// place writes nothing and a single-bit constant one Bsf. Every member is a row of the unit's rule table:
// most run the byte-chain generator that the OR and XOR units share (Logic_chain.h) for their own signature,
// the others stand for another member (a dword operand read as its low word or byte, or the operands
// exchanged). All 125 are reached through `Or_members`.
#include "backend8/arithmetic/Member_signatures.h"

namespace b8 {

const Member_table& Or_members();

}  // namespace b8
