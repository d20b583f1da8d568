#pragma once
// The string statements of the translator and the string tests of the condition compiler.
// Strings are zero-terminated byte sequences, in RAM (reached through FSR0 and FSR1) or in
// program memory (at a label, reached through TBLPTR and the table read). Assignment and
// concatenation append bytes at the FSR0 destination ("ASSIGN#SS", "CONCAT#CS",
// "CONCATCHAR#RS" ...) and most of them close the string with a zero; comparisons leave the
// outcome in the Z flag of STATUS, Z set meaning equal ("COMPARE#SS", "COMPARECHAR#SC" ...), and
// "EQUAL#STR" / "NOTEQUAL#STR" jump on it. The ten condition members `Compare_EZZ` ...
// `Compare_NELZ` load the pointers themselves, compare and jump; a string constant written in
// the condition is placed in program memory under a label of its own ("QB_STR#LBL" + number).
//
// A destination holds what fits in its room and no more: "ROOM#STR" n (a constant, or a word
// variable holding the room) sets the room of the next assignment or join, zero byte included,
// and every character is stored through QB_STR_PUT, which stores it only while room is left and
// else drops it. So a string is cut to its room and never writes past it; the terminator lands
// at most on the room's last byte.
//
// The design choice a reader needs: the compare loops branch over their own code with relative
// targets counted in bytes ("$ + 6", "$ - 8"), so every instruction inside them is one program
// word (the copy loops call the store, so they branch to labels of their own); and
// no sequence ever branches relative to code it did not write itself: the one-character
// comparisons set Z without a branch, so the jump a following "EQUAL#STR" writes may take any
// form the optimiser gives it.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace b8 {

// The counter of the characters a destination may still take (low byte; its "H" byte above):
// set by "ROOM#STR", counted down by QB_STR_PUT. The string words call no arithmetic routine
// that uses the system variable.
inline constexpr std::string_view String_room_counter = "QB_SV0";

// Places a string constant: its label line "QB_STR#LBL" + the counter, then its bytes as
// "    DB " lines of at most 20 values and the terminating zero. Texts of length 0 or 1 come as
// the scanner gives them (a character code in decimal, or "0" for the empty string) and make the
// one line "    DB " + text + ",0". Sets `String_literals_present`, advances
// `String_label_counter` and returns true.
bool Place_string_literal(std::string_view text, int length);
// The label the next placed constant gets.
std::string Next_string_label();

// The RAM-with-RAM compare loop: the string at FSR1 against the one at FSR0.
void Compare_RAM_strings();

// TBLPTR from a label (TBLPTRU too when `Upper_64K_access` is set and `upper` asks for it).
void Load_TBLPTR_from_label(std::string_view label, bool upper);

// The string tests of the condition compiler: Z a string variable in RAM (its name, whose value
// is its address), Q a string constant written in the condition (its characters, without quotes),
// L a string in program memory at a label. Each jumps to the label when the strings are equal (E)
// or differ (NE).
void Compare_EZZ(std::string_view a, std::string_view b, std::string_view label);
void Compare_NEZZ(std::string_view a, std::string_view b, std::string_view label);
void Compare_EZQ(std::string_view a, std::string_view q, std::string_view label);
void Compare_NEZQ(std::string_view a, std::string_view q, std::string_view label);
void Compare_EQZ(std::string_view q, std::string_view b, std::string_view label);
void Compare_NEQZ(std::string_view q, std::string_view b, std::string_view label);
void Compare_EZL(std::string_view a, std::string_view l, std::string_view label);
void Compare_NEZL(std::string_view a, std::string_view l, std::string_view label);
void Compare_ELZ(std::string_view l, std::string_view b, std::string_view label);
void Compare_NELZ(std::string_view l, std::string_view b, std::string_view label);

// How a string word's operands are read. An empty operand reports error 15 ("Value Missing"), a
// missing comma error 3, and the member is then not called.
enum class String_word_form {
  None,
  Evaluated,    // one word through the operand evaluator; its resolved name
  Written,      // one word as written (passed through the evaluator for its reports)
  Label,        // one label as written (labels of program memory are the assembler's)
  Two_written,  // two words as written, a comma between
};

// The operand texts a string word has read (unused ones empty).
struct String_operands {
  std::string first;
  std::string second;
};

using String_member = std::function<void(const String_operands&)>;

// Enters the words into the dispatcher's table (move group) with their operand form and member.
void Register_string_word(String_word_form form, std::initializer_list<std::string_view> words,
                          String_member member);

// Enters the compare words ("COMPARE#SS" ... "NOTEQUAL#STR").
void Register_string_compare_statements();
// Enters every string word: assignment, concatenation and comparison.
void Register_string_statements();

}  // namespace b8
