#pragma once
// The message tables of the diagnostics: the texts that numbered syntax, general, system, file,
// type, message and warning diagnostics carry. The texts are the compiler's vocabulary and reach
// the results file and the user word for word, their misspellings included, so they are kept
// here as plain tables in number order and nowhere else. A number without a text gives an empty
// text; the caller still records the diagnostic.
//
// The one text that is not fixed here is the syntax message for an expected terminal (numbers 8
// to 157): it is the terminal's spelling in the declaration pass's token numbering, which the
// language scanner owns. The frontend registers that spelling with SetSyntaxTerminalSource at
// start-up. Until it does, or when it knows no spelling for a number, such a number gives the
// table's own text for an unexpected symbol ("Symbol not expected").
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace cv {

// Gives the terminal of number n (8 to 157, the declaration pass's numbering) as written in the
// source language, without quotes: "END" for 9, "." for 43; an empty text when it has none.
using TSyntaxTerminalSource = std::function<std::string(uint32_t terminal)>;

// Registers (or, with an empty function, removes) the terminal source. Called once at start-up,
// before any compilation runs; not meant to change while a compilation or the IDE's background
// parse is running.
void SetSyntaxTerminalSource(TSyntaxTerminalSource source);
bool HasSyntaxTerminalSource();

// Text of the syntax table: 0-7 the token classes, 8-157 the quoted terminal + " expected",
// 158-256 the table, anything higher "Symbol not expected".
std::string SyntaxErrorText(uint32_t number);

// Text of the general table (0-198); empty for unlisted numbers.
std::string GeneralErrorText(int number);

// General numbers of the limits the compiler sets itself.
inline constexpr int kNestingTooDeep = 197;
inline constexpr int kStringTooLong = 198;
inline constexpr size_t kMaxStringConstant = 65536;
// The general text, followed by " : " and the extra text when that is not empty.
std::string SemanticErrorText(int number, std::string_view extra);

// Message of the system table; 188 and 189 begin with the given text.
std::string SystemErrorText(int number, std::string_view text);

// File diagnostics: 51 "Unable to open system file", 121 "Invalid modifier : " + file.
std::string FileErrorText(int number, std::string_view file);

// Type diagnostics: 1, 2, 3 and 150; the operands never enter the text.
std::string TypeErrorText(int kind);

// Message table by kind (the name inside the text).
std::string MessageKindText(int kind, std::string_view name);

// Warning table by kind: the name inside the text for kinds 1-4, appended as " : " + name for
// kinds 0, 5, 6, 7 and every kind outside 0-7 when the name is not empty.
std::string WarningKindText(int kind, std::string_view name);

}  // namespace cv
