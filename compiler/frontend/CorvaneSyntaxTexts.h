#pragma once
// The syntax-error texts of the language grammars, and what the diagnostics' syntax table needs of
// the terminal numbers.
//
// Two sets of texts exist for one error number. The grammar's own texts ("\"END\" expected",
// "invalid cexp") appear in a grammar's listing and wherever a grammar runs without the
// syntax-error hook. The compiler itself sets the hook and shows the message of the diagnostics'
// syntax table instead ("Identifier expected", "Invalid expression"; cASTErrorText), keyed by the
// declaration pass's numbers; the main parser maps its numbers onto that table (its terminals by
// the numbering exchange of CorvaneTokens.h, its production numbers in its own list).
//
// The syntax table names the expected terminal for 8 to 157; the spelling comes from here, through
// the diagnostics' SetSyntaxTerminalSource. RegisterSyntaxTerminals installs it; it is meant for
// the compiler's and the IDE's start-up, and every language grammar's constructor calls it when
// nothing is installed yet, so no syntax error can reach the table before the spelling does.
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

// Installs the terminal spelling of the declaration pass's numbering as the diagnostics' syntax
// terminal source (cASTErrorText's SetSyntaxTerminalSource).
void RegisterSyntaxTerminals();

// The message the compiler shows for a main-parser error number from 0 to 158 (its terminals in
// its own numbering, taken to the table's numbering); empty for other numbers, whose messages
// belong to the main parser's list.
std::string BasicTerminalMessageText(int number);

}  // namespace cv
