#pragma once
// The statement dispatcher: the one place that decides, from the statement word alone, how a
// statement of the intermediate text is translated. The word is compared with the statement
// words of the language in a fixed order of groups (the pass-1 gate after the device and
// interrupt words, the signed-arithmetic prefixes before the later groups), and a word that
// matches nothing is an assignment.
//
// The design choice a reader needs: the words live in one table, each with its group and its
// handler, and the modules that translate statements enter their own words (Register_statement),
// so the dispatcher knows none of them by header and each word is spelled once, beside its
// handler. The run installs every module's words before the first pass. A word whose handler is
// not part of this build yet has no handler in the table and is reported as "<word> not
// supported yet" (code 1), so a program that uses it fails in pass 3 with a numbered error
// instead of compiling into code that does not do what it says.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace b8 {

// The groups of statement words, in the order the dispatcher tests them.
enum class Statement_group : int {
  Every_pass = 2,  // DEVICE and the interrupt handlers; also in pass 1
  Comments = 4,    // REMARK, ON_ERROR
  Let = 5,
  Data_blocks = 6,        // DF, ADF and their ends, DIM
  Condition = 7,          // IF
  Declarations = 8,       // DECLARE and the options that are their own word
  Asm_blocks = 9,         // ASM, ASM-
  Own_short = 10,         // SB#PR, RB#PR, CONST, ENDCONST
  Moves = 11,             // pointer, move, string and code-memory words
  Save_restore = 12,      // SAVE#SYSTEM, RESTORE#SYSTEM
  Label_address = 14,     // ADDROF#LABEL_R32, ADDROF#LABEL_R16
  Config = 15,            // CONFIG, CONFIG_REQ, ENDCONFIG
  Short_statements = 16,  // RETFIE ... SET_BANK
  Inline_asm = 17,        // ASM# + mnemonic
};

// Translates one statement; the integer is the line argument of the pass loop.
using Statement_handler = std::function<void(int line_argument)>;

// A statement word as a module enters it: its spelling and, for the words of the language's
// keyword table, its keyword code (`Statement_word_code`); -1 for a word without one. A plain
// spelling converts, so `{"GOTO", "GOSUB"}` and `{{"CONFIG", 10}}` both read as word lists.
struct Entered_word {
  std::string_view text;
  int code = -1;
  Entered_word(const char* spelling) : text(spelling) {}
  Entered_word(const std::string& spelling) : text(spelling) {}
  Entered_word(std::string_view spelling, int keyword_code = -1) : text(spelling), code(keyword_code) {}
};

// Enters the words into the table with their group, handler and keyword code. A word entered
// twice keeps its first entry.
void Register_statement(Statement_group group, Statement_handler handler,
                        std::initializer_list<Entered_word> words);
// The translation of a statement whose word is no statement word: an assignment to that word.
// Until one is entered, such a word is reported as not supported.
void Register_assignment(Statement_handler handler);

// Translates the statement whose word is in `Statement_word`, the position right after the word;
// the integer is handed on to the condition compiler.
void Dispatch_statement(int line_argument);

// The keyword code of a word (exact comparison): the code a module entered with the word, or
// one of the keywords that are no statement word (THEN, the type names, VARPTR, ...); -1 for
// any other word.
int Statement_word_code(std::string_view word);

// True when the dispatcher knows the word as a statement word (of any group).
bool Is_statement_word(std::string_view word);

// Reports a statement word entered without a handler, or an operation whose operands have no
// translation (the complement of a real, a constant as destination).
void Report_no_translation(std::string_view what);

// A device name that may become part of a file name and a processor directive: letters and digits
// only, 1 to 20 of them.
bool Is_valid_device_name(std::string_view name);

}  // namespace b8
