#pragma once
// The small readers that every statement handler uses instead of a tokeniser of its own. They all
// work on the statement being translated (`Statement_text` at `Statement_position`) and move the
// position: character tests, a blank skipper, word readers with slightly different word
// characters, readers of the rest of a statement, comma and bracket readers that also follow a
// continuation line ("," then "_"), and the reader of numeric constants in four notations.
// Readers marked "as written" take their characters from `Statement_text_as_written`, which has
// the same length as `Statement_text` and differs only in letter case.
//
// Also here: the reading of real-number text (as the C library's strtod reads it, without the
// locale) and the conversion of such a text into the four bytes of the run-time library's float
// format. The float format: byte 0 (stored in x) is the power-of-two exponent + 127, 0 for the
// value 0; byte 1 (xH) holds the sign in bit 7 and mantissa bits 22-16 of the IEEE
// single-precision value; bytes 2 and 3 (xHH, xHHH) hold mantissa bits 15-8 and 7-0. The leading
// 1 is implied, and there is no infinity or not-a-number.
#include <cstdint>
#include <string>
#include <string_view>

namespace b8 {

// --- Character tests ---
bool Is_number_start(char c);          // a digit, '"' (a character constant), '$' (hex), '%' (base 2)
bool Is_letter(char c);                // a letter or '_'
bool Is_statement_terminator(char c);  // NUL, LF, CR, "'", ':', ';'
bool Is_word_character(char c);        // Is_letter or Is_number_start
bool Is_add_operator(char c);
bool Is_multiply_operator(char c);
bool Is_and_operator(char c);
bool Is_or_operator(char c);
bool Is_shift_character(char c);
bool Is_blank(char c);  // blank or tab

// The character at the position (NUL at or past the end).
char Current_character();

// --- Readers ---
// Steps over blanks (a blank, or any character outside 32 to 126) and returns the character it
// stops on; 0 when the position is already at or past the end. When only blanks remain, the
// position ends on the last character and a blank is returned.
char Skip_blanks();
// The next word into `Token_text`: word characters and "$", "-", "~", "#"; a quoted string
// instead when one starts there.
const std::string& Read_word();
// The same, with "." as a word character too.
const std::string& Read_word_dot();
// Like Read_word_dot without "$"; the position is left where it was.
std::string Peek_word();
// As written: everything up to a statement terminator (trimmed at the end).
const std::string& Read_rest();
// As written: everything up to "'", "," or ";".
const std::string& Read_to_comma();
// As written: everything up to "'", ")" or ";".
const std::string& Read_to_paren();
// When a double quote stands at the position: the string (with its backslash escapes) into
// `Token_text`; returns its length, or 0 when no string starts here. A one-character string gives
// the character's code in decimal, the empty string "0" (result 1).
int Read_quoted_string();
// Steps over a "," (and a continuation mark after it); reports error 3 when there is none.
bool Expect_comma();
// Like Expect_comma, but the end of the statement is accepted as well; counts the separators.
bool Next_operand_separator();
// Step over "(" or "[" (")" or "]") when it is the next character that is not blank.
bool Open_bracket();
bool Close_bracket();

// --- Constants ---
// The value of a constant word: "0X" or "$" + hexadecimal digits, "0B" or "%" + base-2 digits,
// otherwise decimal as atol reads it. Sets `Value_text` (signed decimal), and
// `Constant_high_byte_text` and `Constant_low_byte_text` (value >> 8, value & 255).
uint32_t Read_constant(std::string_view text);

// --- Real numbers ---
// The real number at the start of the text (leading blanks and a "+" or "-" sign allowed, as
// strtod reads it); 0 when the text does not start with a number.
double Read_real_text(std::string_view text);
// The same read as a single-precision number (rounded once, from the decimal text).
float Read_single_text(std::string_view text);
// A real value cut toward zero to an integer; 0 for not-a-number, clamped at the int64 range.
int64_t Truncate_real(double value);
// Fills `Float_bytes` and `Float_byte_texts` (exponent, sign and high mantissa, middle, low) with
// the float-format bytes of the text and returns the value cut toward zero to 32 bits. 1.5 gives
// 127, 64, 0, 0 and -2.0 gives 128, 128, 0, 0.
int32_t Float_literal_to_bytes(std::string_view text);

// Loads entry `Line_index` into the statement scanner; false when it holds no statement or lies
// past the end.
bool Read_line();

}  // namespace b8
