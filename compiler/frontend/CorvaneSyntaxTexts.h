#pragma once
// The syntax-error texts of the language grammars, and the syntax message table that the
// diagnostics show for them.
//
// Two sets of texts exist for one error number. The grammar's own texts ("\"END\" expected",
// "invalid cexp") appear in a grammar's listing and wherever a grammar runs without the
// syntax-error hook. The compiler itself sets the hook and shows the message of the syntax table
// instead ("Identifier expected", "Invalid expression"), keyed by the declaration pass's numbers;
// the main parser maps its numbers onto that table (its terminals by the numbering exchange of
// CorvaneTokens.h, its production numbers in its own list).
//
// Both depend on the terminal numbers, so they live here beside the scanner: the diagnostics take
// the syntax table through SyntaxMessageText.
#include <cstdint>
#include <string>

#include "compiler/frontend/CorvaneTokens.h"

namespace cv {

// How a terminal is named in the grammar texts: EOF, TokenIdentifier, ... EOL for 0 to 7, every
// other terminal as written and in double quotes; empty outside 0 to 157.
std::string TerminalDisplayName(int number, TCorvaneNumbering numbering);

// The grammar's own text for 0 to 158 in the given numbering: the terminal's display name and
// " expected", or "not expected" for 158. Empty for any other number.
std::string TerminalErrorText(int number, TCorvaneNumbering numbering);

// The declaration pass's texts for its production numbers 159 to 256; null for other numbers.
const char* PassProductionErrorText(int number);

// The syntax message table of the diagnostics, keyed by the declaration pass's numbers: 0 to 7
// named token classes, 8 to 157 the terminal in double quotes and " expected", 158 to 256 the
// message table, any higher number "Symbol not expected".
std::string SyntaxMessageText(uint32_t number);

// The message the compiler shows for a main-parser error number from 0 to 158 (its terminals in
// its own numbering); empty for other numbers, whose messages belong to the main parser's list.
std::string BasicTerminalMessageText(int number);

}  // namespace cv
