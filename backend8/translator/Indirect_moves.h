#pragma once
// Indirect, pointer and code-memory moves: the short statements into which the compiler turns
// pointer dereferences, block copies and clears, sign extensions, bits reached through a pointer
// and reads of constant data in program memory ("MOVE#RI_0808", "CLEAR#VAR_C16",
// "CODEMOVE#IR_1616", "SET#BIT" ...). One member per statement word writes a fixed instruction
// sequence through the emitters and moves.
//
// The members share one register convention: FSR0 (INDF0, POSTINC0) points at the destination in
// RAM, FSR1 (INDF1, POSTINC1) at the source, TBLPTR with TABLAT reads program memory, PRODH:PRODL
// counts a 16-bit block and W an 8-bit one, and QB_SV0 holds the mask of the bit routines. Apart
// from the members that load a pointer themselves they use the pointers as the statements before
// them left them, and leave them advanced as their sequences show.
//
// The design choice a reader needs: the block loops branch over their own code with relative
// targets counted in bytes ("$ - 6"), so every body has a fixed size: each instruction in them is
// one program word except Movff, which is two.
#include <string_view>

namespace b8 {

// The operand texts the dispatcher has read for a word (unused ones empty).
struct Indirect_operands {
  std::string_view first;
  std::string_view second;
  std::string_view third;
};

// Writes the sequence of the statement word, with operands already read.
void Indirect_move(std::string_view word, const Indirect_operands& operands);

// Enters every word of this module into the dispatcher's table (move group): each reads its
// operands by its own form and then writes its sequence. The words are spelled only here.
void Register_indirect_moves();

}  // namespace b8
