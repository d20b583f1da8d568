#pragma once
// The operand readers of the statement translator: the reader of the operand of an inline
// instruction ("ASM#" words) in its three modes, the readers of the comma-separated operand lists
// of the address-of-label and signed statements, and the small readers that the handlers of the
// translator share (one operand word evaluated, one operand word as written).
//
// The design choice a reader needs: an operand that is missing, or a missing comma, is reported
// here and the reader returns false, so the handler calls no member and writes nothing; a name
// that is in no table is reported by the evaluator and the reading goes on (the report has moved
// the position to the end, so the next comma is missing and the reading stops there in any case).
#include <string>

namespace b8 {

// Modes of `Asm_operand`.
inline constexpr int Asm_literal = 0;
inline constexpr int Asm_register = 1;
inline constexpr int Asm_bit = 2;

// Reads the operand of an inline instruction in the mode given and leaves its final text in
// `Token_text` (also returned):
// - literal: "(" takes the rest of the statement as written; otherwise a sign, a "HIGH" or "LOW"
//   prefix and a label name or the value of a constant expression, the rest of the statement
//   skipped;
// - register: "(" as above; otherwise the evaluated name of a byte, word, dword, float or
//   constant (a bit is refused), the word as read for anything else; a following "," is taken;
// - bit: a bit variable's register and bit, or a register part, a comma and the bit number.
std::string Asm_operand(int mode);

// Reads "first, second" (two) or "first, second, third" (three): the evaluated names of the first
// two into `First_operand_text` and `Second_operand_text`, the last one left in `Current_operand`.
// False after a reported error (a missing operand, error 15; a missing comma, error 3).
bool Read_two_operands();
bool Read_three_operands();

// One operand word (word characters and "."), evaluated in the mode given; its resolved name
// into `name`. An empty word reports error 15 and gives false.
bool Read_evaluated_operand(std::string& name, int mode = 1);
// One operand word exactly as the statement spells it (letter case kept); passed through the
// evaluator first when `evaluate` is set, for its reports. An empty word reports error 15.
bool Read_written_operand(std::string& word, bool evaluate);

}  // namespace b8
