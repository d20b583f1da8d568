#pragma once
// Jump and call markers, and their resolution. The PIC18 has short relative jumps and calls (BRA,
// RCALL and the conditional branches, one word) and long absolute ones (GOTO, CALL, two words).
// While the back end writes the program it does not know the final addresses, so every jump or
// call whose form is chosen later leaves the emitters as a marker line: a one-word NOP, written
// from the first column, whose comment says what it stands for. The first assembly assembles the
// markers as NOPs; the optimiser then reads the listing and, marker by marker, writes the short
// or the long form according to the distance from the marker to its label, and assembles again.
//
// Placeholders "NOP;[BRA#] L" and its siblings always become the instruction they name;
// "NOP;#REQ#_CALL L" and "NOP;#REQ#_GOTO L" become RCALL/BRA or CALL/GOTO by distance, and the
// bit jump "NOP;#REQ#_BJUMP s,R,b,L" becomes a single skip, a conditional branch, or a skip and a
// BRA or GOTO. Distances are taken from the one listing of the first assembly, before any marker grows;
// the limits (1020 bytes for calls and gotos, 120 for a near bit jump) keep the margin that the
// growth of the markers in between may take up.
//
// The design choice a reader needs: a single skip is written only where the instruction it skips
// stays one instruction. The one line that can turn from one word into two instructions is
// another bit-jump marker, so the resolution looks at the next code line first (a mark line or
// a label in between is no instruction) and keeps the two-instruction form when that line is a
// bit-jump marker that does not resolve to one instruction itself.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace b8 {

// --- Writing side (pass 4 only; every marker leaves W unknown, and only the operations that say
// so change the bank) ---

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
// A jump by distance that leaves the bank alone (between the local labels of one sequence).
void Jump(std::string_view label);
// `Reset_bank`, then a jump by distance (the GOTO statement, the condition compiler).
void Jump_after_bank_reset(std::string_view label);
// The call of a run-time routine or generated subroutine: `Emit_required_CALL` once the device
// file has set `Call_form` to 2, else `Emit_pseudo_CALL`. The bank is left unchanged; the
// caller sets the routine's request flag first.
void Call_routine(std::string_view name);
// `Reset_bank`, then a call by distance (the GOSUB statement).
void Call_after_bank_reset(std::string_view label);
// `Emit_DECF` (counter, destination), then the placeholder BNZ to the label.
void Decrement_and_branch_if_not_zero(std::string_view counter, std::string_view label, int destination);
// Jumps to the label when bit `bit` of the register equals `sense` (1 set, 0 clear), reaching
// the label and the next line alike with bank 0 selected. A register in the banked window is
// tested in its bank and the result carried across the bank reset in the OV flag.
void Jump_on_bit(int sense, std::string_view reg, int bit, std::string_view label);

// The inline assembler's GOTO and the DC-flag branch statements: the label that follows in the
// statement, up to the first character that ends a statement, as a long jump. An empty label
// reports error 2 ("Syntax Error") and writes nothing.
void Jump_to_statement_label();

// --- Resolution side (the optimiser, for one marker line of the listing) ---

// Farthest distance in bytes of a short call or goto, and of a near bit jump; the farthest
// distance of a far bit jump that still uses BRA.
inline constexpr int64_t Short_call_limit = 1020;
inline constexpr int64_t Near_bit_jump_limit = 120;
inline constexpr int64_t Far_bit_jump_bra_limit = 1023;

// "    RCALL " or "    CALL " + label for the marker at A and the label at T (-1: not in the
// symbol table, which gives the long form).
void Write_call_for_distance(std::vector<std::string>& out, int64_t a, int64_t t, std::string_view label);
// "    BRA " or "    GOTO " + label, by the same rule.
void Write_goto_for_distance(std::vector<std::string>& out, int64_t a, int64_t t, std::string_view label);
// The lines of a bit jump: a single skip (label 4 bytes on, next line not in the way), a near
// form (a conditional branch on STATUS, or a skip and BRA), or a far form (a skip and BRA/GOTO).
void Write_bit_jump(std::vector<std::string>& out, int64_t a, int64_t t, int sense, std::string_view reg,
                    int bit, std::string_view label, bool next_line_flag);

// The fields of a bit-jump marker's text after the marker word ("1,PORTB,3,LABEL").
struct Bit_jump_fields {
  int sense = 0;
  std::string reg;
  int bit = 0;
  std::string label;
};
// False when the text is not sense, register, bit and label separated by commas.
bool Parse_bit_jump_fields(std::string_view text, Bit_jump_fields& fields);

// For the current listing line (`Listing_line_index`, `Listing_line_address`): true when the
// next code line is a bit-jump marker that resolves to more than one instruction, which keeps
// the current marker from becoming a single skip. The current line and address stay as they were.
bool Next_line_is_near_bit_jump();

}  // namespace b8
