// Integer literals in decimal, &H, &O, &B and % notation, and string unquoting.
#include "compiler/driver/cLiteral.h"

#include <limits>

#include "platform/Text.h"

namespace cv {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<int64_t> ParseHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : digits) {
    int d = HexDigit(c);
    if (d < 0 || (value >> 60) != 0) return std::nullopt;  // not a digit, or bits would be lost
    value = (value << 4) | static_cast<uint64_t>(d);
  }
  return static_cast<int64_t>(value);
}

std::optional<int64_t> ParseOctal(std::string_view digits) {
  uint64_t value = 0;
  for (char c : digits) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 8 + static_cast<uint64_t>(c - '0');
  }
  return static_cast<int64_t>(value);
}

std::optional<int64_t> ParseBinary(std::string_view digits) {
  uint64_t value = 0;
  size_t place = 0;
  for (size_t k = digits.size(); k-- > 0; ++place) {
    char c = digits[k];
    if (!IsDigit(c)) return std::nullopt;
    value += static_cast<uint64_t>(c - '0') << (place % 32);
  }
  return static_cast<int64_t>(value);
}

std::optional<int64_t> ParseDecimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // Accumulate the magnitude unsigned; the most negative value has no positive counterpart.
  const uint64_t limit = negative ? uint64_t{1} << 63 : uint64_t{std::numeric_limits<int64_t>::max()};
  uint64_t value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    uint64_t d = static_cast<uint64_t>(c - '0');
    if (value > (limit - d) / 10) return std::nullopt;
    value = value * 10 + d;
  }
  return negative ? static_cast<int64_t>(uint64_t{0} - value) : static_cast<int64_t>(value);
}

}  // namespace

std::optional<int64_t> ParseIntLiteral(std::string_view text) {
  std::string t = plat::UpperAscii(plat::Trim(text));
  std::string_view s = t;
  if (s.empty()) return std::nullopt;
  if (s.starts_with("&H")) return ParseHex(s.substr(2));
  if (s.starts_with("&O")) return ParseOctal(s.substr(2));
  if (s.starts_with("&B")) return ParseBinary(s.substr(2));
  if (s.starts_with("%")) return ParseBinary(s.substr(1));
  return ParseDecimal(s);
}

std::string UnquoteString(std::string_view text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    return std::string(text.substr(1, text.size() - 2));
  return std::string(text);
}

}  // namespace cv
