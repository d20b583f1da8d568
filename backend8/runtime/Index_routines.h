#pragma once
// Run-time routines of the statements that set or read one bit through a pointer: QB_INDTOBIT
// (with QB_BITTOMSK and its table QB_CONVTABLE) turns a bit index into a byte address and a
// one-bit mask, QB_CTOIND stores the carry into the masked bit, QB_GETA_BIT reads bit n of a
// byte into W as 0 or 1. They are rows 1 to 3 of the writer's routine table.
//
// The design choice a reader needs: QB_INDTOBIT clears the carry before its three rotations and
// carries the byte offset into FSR0H. The index is a byte, and its callers load it with a movf
// that leaves the carry as the code before it left it; without the clear a set carry would add
// 32 to the byte offset, and without the carry into FSR0H an array that crosses a 256-byte page
// would be read and written in the wrong page. QB_CONVTABLE needs no alignment: row 1 is the
// first routine behind the vectors, so its computed jump stays in the first 256 bytes.
#include "backend8/runtime/Library_18.h"

namespace b8 {

void Write_QB_INDTOBIT(Library_text& out);  // QB_INDTOBIT, QB_BITTOMSK, QB_CONVTABLE
void Write_QB_CTOIND(Library_text& out);
void Write_QB_GETA_BIT(Library_text& out);

// Registers the three texts with the writer.
void Register_index_routines();

}  // namespace b8
