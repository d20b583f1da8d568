// Byte-string helpers: ASCII-only case folding, trimming and the line lists (see Text.h).
//
// Design choice: the folding works byte by byte on A-Z and a-z only and never consults the
// locale, so bytes of Windows-1252 text above 127 pass unchanged whatever the environment.
#include "platform/Text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace plat {

namespace {
inline char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}
inline char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
inline bool blank(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}
}  // namespace

std::string LowerAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = lower(c);
  return r;
}

std::string UpperAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = upper(c);
  return r;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && EqualsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

size_t FindNoCase(std::string_view hay, std::string_view needle, size_t from) {
  if (needle.empty()) return from <= hay.size() ? from : std::string_view::npos;
  for (size_t i = from; i + needle.size() <= hay.size(); ++i)
    if (EqualsNoCase(hay.substr(i, needle.size()), needle)) return i;
  return std::string_view::npos;
}

std::string TrimLeft(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && blank(s[b])) ++b;
  return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
  size_t e = s.size();
  while (e > 0 && blank(s[e - 1])) --e;
  return std::string(s.substr(0, e));
}

std::string Trim(std::string_view s) {
  return TrimLeft(TrimRight(s));
}

namespace {

// The one line splitter behind SplitLines and SplitLineViews: Line is std::string or
// std::string_view.
template <class Line>
std::vector<Line> SplitInto(std::string_view text) {
  std::vector<Line> lines;
  // Sized once for the usual line ends; the preprocessor splits whole files with this.
  size_t count = 1;
  if (!text.empty()) {
    const char* at = text.data();
    const char* const end = at + text.size();
    while ((at = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)))) != nullptr) {
      ++count;
      ++at;
    }
  }
  lines.reserve(count);
  size_t start = 0, i = 0;
  while (i < text.size()) {
    // Everything above CR is an ordinary character.
    while (i < text.size() && static_cast<unsigned char>(text[i]) > '\r') ++i;
    if (i == text.size()) break;
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
  return SplitInto<std::string>(text);
}

std::vector<std::string_view> SplitLineViews(std::string_view text) {
  return SplitInto<std::string_view>(text);
}

void AppendPaddedDigits(std::string& text, uint64_t value, unsigned base, int minDigits) {
  char digits[64];
  int count = 0;
  for (; value != 0; value /= base) digits[count++] = "0123456789ABCDEF"[value % base];
  if (minDigits > count) text.append(static_cast<size_t>(minDigits - count), '0');
  while (count > 0) text.push_back(digits[--count]);
}

std::string PaddedDecimal(int64_t value, int minDigits) {
  if (minDigits < 0) minDigits = 1;  // printf's reading of a negative precision
  const uint64_t magnitude =
      value < 0 ? static_cast<uint64_t>(-(value + 1)) + 1u : static_cast<uint64_t>(value);
  std::string text;
  text.reserve(static_cast<size_t>(std::max(minDigits, 20)) + 1);
  if (value < 0) text.push_back('-');
  AppendPaddedDigits(text, magnitude, 10, minDigits);
  return text;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
  // Sized once: the preprocessor joins whole files with this.
  size_t size = 0;
  for (const auto& l : lines) size += l.size() + 2;
  std::string r(size, '\0');
  char* out = r.data();
  for (const auto& l : lines) {
    out = std::copy(l.begin(), l.end(), out);
    *out++ = '\r';
    *out++ = '\n';
  }
  return r;
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string r;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) r += kCrLf;
    r += lines[i];
  }
  return r;
}

std::vector<std::string> Split(std::string_view s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == sep) {
      parts.emplace_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

bool HasControlBreak(std::string_view s) {
  return s.find('\0') != std::string_view::npos || s.find('\r') != std::string_view::npos ||
         s.find('\n') != std::string_view::npos;
}

}  // namespace plat
