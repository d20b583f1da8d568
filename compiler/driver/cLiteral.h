#pragma once
// Integer literals in the language's notations and the removal of string quotes. The preprocessor's
// values and the syntax tree's ordinal constants read literals through the same two functions, so a
// number means the same in a directive and in a statement.
//
// Design choice: the digit loops run on unsigned 64-bit values, so an over-long octal or binary
// literal wraps instead of overflowing; hexadecimal and decimal literals that do not fit in 64 bits
// are rejected.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cv {

// The text is trimmed and upper-cased first. "&H" hexadecimal, "&O" octal (value * 8 + digit),
// "&B" or "%" base 2 (the digit at place i, counted from the last, adds digit shl (i mod 32)),
// otherwise decimal with an optional sign. Nothing for an empty or malformed text.
std::optional<int64_t> ParseIntLiteral(std::string_view text);

// A text of length 1 stays; a text that starts and ends with a double quote loses both.
std::string UnquoteString(std::string_view text);

}  // namespace cv
