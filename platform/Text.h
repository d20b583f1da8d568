#pragma once
// Byte-string helpers with the Windows habits the system keeps: ASCII-only case folding (bytes
// above 127 are never folded), and line lists that are split on CR LF, LF or a lone CR and joined
// with CR LF, as the compiler counts lines and columns.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

inline constexpr const char* kCrLf = "\r\n";

std::string LowerAscii(std::string_view s);
std::string UpperAscii(std::string_view s);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view s, std::string_view prefix);
bool EndsWithNoCase(std::string_view s, std::string_view suffix);
// Position of needle in hay without regard to ASCII case, or npos.
size_t FindNoCase(std::string_view hay, std::string_view needle, size_t from = 0);

// Delphi Trim: removes every byte <= ' ' at both ends.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// value in decimal with at least minDigits digits, zeros in front and a "-" before them, as
// printf's "%.*lld" writes it; without a formatted print (the code passes name thousands of
// places and markers with it).
std::string PaddedDecimal(int64_t value, int minDigits);
// Appends the digits of value in base (2 to 16, capital letters), at least minDigits of them with
// zeros in front; a zero with minDigits 0 or less appends nothing, as printf's precision.
void AppendPaddedDigits(std::string& text, uint64_t value, unsigned base, int minDigits);

// Splits text into lines; CR LF, LF and a lone CR each end a line. A final line end does not
// start an extra empty line ("a\r\n" is one line, "" is no line).
std::vector<std::string> SplitLines(std::string_view text);
// The same lines as views into text, for a reader that only looks at them while text lives.
std::vector<std::string_view> SplitLineViews(std::string_view text);
// Joins lines with CR LF after every line (the form files are written in).
std::string JoinLinesCrLf(const std::vector<std::string>& lines);
// Joins lines with CR LF between lines (the in-memory form of a string list's text, no final end).
std::string JoinCrLf(const std::vector<std::string>& lines);

std::vector<std::string> Split(std::string_view s, char sep);

// True when the text holds a byte that must never reach a command line or a file line:
// NUL, CR or LF.
bool HasControlBreak(std::string_view s);

}  // namespace plat
