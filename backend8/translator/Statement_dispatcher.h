#pragma once
// The statement dispatcher: the one place that decides, from the statement word alone, how a
// statement of the intermediate text is translated. The word is compared with the statement
// words of the language in a fixed order of groups (the pass-1 gate after the device and
// interrupt words, the signed-arithmetic prefixes before the later groups), and a word that
// matches nothing is an assignment.
//
// The design choice a reader needs: the words live in one table, each with its group and its
// handler. A word whose handler is not part of this build yet has no handler in the table and is
// reported as "<word> not supported yet" (code 1), so a program that uses it fails in pass 3
// with a numbered error instead of compiling into code that does not do what it says. Adding a
// statement is filling in its table entry.
#include <string_view>

namespace b8 {

// Translates the statement whose word is in `Statement_word`, the position right after the word;
// the integer is handed on to the condition compiler.
void Dispatch_statement(int line_argument);

// The keyword code of a word (exact comparison); -1 for any other word.
int Statement_word_code(std::string_view word);

// True when the dispatcher knows the word as a statement word (of any group, with or without a
// handler in this build).
bool Is_statement_word(std::string_view word);

// Reports a statement or operation of the language that this build cannot translate yet.
void Report_not_supported(std::string_view what);

// A device name that may become part of a file name and a processor directive: letters and digits
// only, 1 to 20 of them.
bool Is_valid_device_name(std::string_view name);

}  // namespace b8
