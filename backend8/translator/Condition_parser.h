#pragma once
// The condition compiler: one IF statement of the intermediate text ("IF X >= 5 THEN LABEL") is
// parsed, both operands are classified by a kind letter (B byte, W word, D dword, T bit, C
// constant, F float), the relation prefix and the two letters make a condition code ("GEBC"),
// and the compare-and-branch emitter of that code writes the test and the jump to the label.
// Strings compare for equality only: a quoted string constant (Q) or a label of a string in
// program memory (L) against a byte variable, which is then the first byte of a RAM string (Z),
// gives the codes EZQ, EQZ, EZL, ELZ and their NE forms; a string constant against anything else
// reports "Variable Expected".
//
// The design choice a reader needs: the parser knows exactly one relation between two operands
// (no AND, OR, NOT or parentheses) and reads each operand afresh from a saved position with the
// translator's own word reader, so an operand that stands right after a relation character
// ("X>=5") is read whole; the scanner shares `Statement_text` and `Statement_position` with the
// rest of the translator.
#include <string_view>

namespace b8 {

// Compiles the IF statement whose keyword has just been read (the position stands right after
// it). The line number is the one error reports print. Clears the statement loop's keyword, so
// the IF statement is the last one translated on its line.
void Compile_condition(int line_number);

// Calls the emitter of the condition code with the operands (names or constant texts) and their
// bit numbers (read only for bit operands) and the label; an unknown code reports
// "Unknown Comparison" (code 1).
void Dispatch_comparison(std::string_view code, std::string_view operand1, int bit1,
                         std::string_view operand2, int bit2, std::string_view label);

// The parser's own error line (pass 3, once per statement): "Error at Line [n]\t*** message! ***".
void Condition_error(std::string_view message);

// Enters IF into the dispatcher's table.
void Register_condition_statements();

}  // namespace b8
