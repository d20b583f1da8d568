#pragma once
// Jump and call markers. The back end does not know final code addresses while it writes the
// program, so a jump or call whose form depends on the distance leaves the emitters as a one-word
// NOP with a marker comment, written from the first column; the optimiser replaces it after the
// first assembly. Placeholders "NOP;[BRA#] L" and their siblings always become the instruction
// they name; "NOP;#REQ#_CALL L" and "NOP;#REQ#_GOTO L" become the short or the long form by
// distance.
//
// This module holds the writing side that the composite moves and the statement translator need;
// the resolution side joins it with the optimiser. Every marker is written in pass 4 only and
// leaves W unknown; only the operations that say so change the bank.
#include <string_view>

namespace b8 {

// The placeholders "NOP;[X#] " + target: always the instruction X. The target is a label or a
// text such as "$ + 10", taken as written.
void Emit_pseudo_RCALL(std::string_view target);
void Emit_pseudo_CALL(std::string_view target);
void Emit_pseudo_GOTO(std::string_view target);
void Emit_pseudo_BRA(std::string_view target);
void Emit_pseudo_BZ(std::string_view target);
void Emit_pseudo_BNZ(std::string_view target);
void Emit_pseudo_BOV(std::string_view target);
void Emit_pseudo_BNOV(std::string_view target);
void Emit_pseudo_BN(std::string_view target);
void Emit_pseudo_BNN(std::string_view target);
void Emit_pseudo_BC(std::string_view target);
void Emit_pseudo_BNC(std::string_view target);
// "NOP;#REQ#_GOTO " / "NOP;#REQ#_CALL " + label: short or long by distance.
void Emit_required_GOTO(std::string_view label);
void Emit_required_CALL(std::string_view label);

// A GOTO that stays long.
void Jump_long(std::string_view label);
// A jump by distance that leaves the bank alone.
void Jump(std::string_view label);
// `Reset_bank`, then a jump by distance (the GOTO statement).
void Jump_after_bank_reset(std::string_view label);
// The call of a run-time routine or generated subroutine: W unknown, `Emit_required_CALL` once the
// device file has set `Call_form` to 2, else `Emit_pseudo_CALL`. The bank is left unchanged; the
// caller sets the routine's request flag first.
void Call_routine(std::string_view name);
// `Reset_bank`, then a call by distance (the GOSUB statement).
void Call_after_bank_reset(std::string_view label);

// The inline assembler's GOTO and the DC-flag branch statements: the label that follows in the
// statement, up to the first character that ends a statement, as a long jump. An empty label
// reports error 2 ("Syntax Error") and writes nothing.
void Jump_to_statement_label();

}  // namespace b8
