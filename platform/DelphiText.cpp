// Reals as text, the class library's way, without the C locale. Every conversion goes through
// std::to_chars / std::from_chars, which never look at the locale, so "." is the separator even
// in a program that has called setlocale for a German desktop.
//
// Rounding of digits: a value is first taken to 18 significant decimal digits (correctly rounded
// from its binary form, as the FPU's decimal store does), and that digit string is then cut to
// the wanted precision rounding half away from zero: "3.90625" to two decimals is "3.91", and
// "0.125" to two is "0.13". This is the class library's behaviour; it differs from
// printf, which rounds the binary value half to even. Round and RoundHalfEven, in contrast,
// round the value itself half to even, as the FPU does.
#include "platform/DelphiText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>
#include <vector>

#include "platform/Text.h"

namespace plat {

namespace {

constexpr int kMaxDigits = 18;
constexpr int kNoDecimalLimit = 9999;

// value = 0.<digits> * 10^exponent; digits carry no trailing zeros; empty digits is zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// The value rounded to `precision` significant digits and at most `decimals` decimals.
Decimal ToDecimal(long double value, int precision, int decimals) {
  Decimal d;
  d.negative = std::signbit(value);
  if (value == 0) {
    d.negative = false;
    return d;
  }
  char buf[64];
  auto res =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, kMaxDigits - 1);
  std::string_view text(buf, static_cast<size_t>(res.ptr - buf));  // "d.ddddddddddddddddde+XX"
  std::string all;
  all += text[0];
  all.append(text.substr(2, kMaxDigits - 1));
  size_t e = text.find('e') + 1;
  if (text[e] == '+') ++e;  // from_chars takes "-" but not "+"
  int exp10 = 0;
  std::from_chars(text.data() + e, text.data() + text.size(), exp10);
  d.exponent = exp10 + 1;

  int count = precision;
  if (decimals != kNoDecimalLimit) count = std::min(count, d.exponent + decimals);
  count = std::min(count, kMaxDigits);
  if (count < 0) {
    d = Decimal{};
    return d;
  }
  bool up = count < kMaxDigits && all[static_cast<size_t>(count)] >= '5';
  all.resize(static_cast<size_t>(count));
  if (up) {
    int i = count - 1;
    while (i >= 0 && all[static_cast<size_t>(i)] == '9') all[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
      ++all[static_cast<size_t>(i)];
    } else {
      all = "1";  // 9.99 -> 10.0 (or 0.6 to no digits -> 1): the exponent grows by one
      ++d.exponent;
    }
  }
  while (!all.empty() && all.back() == '0') all.pop_back();
  d.digits = std::move(all);
  if (d.digits.empty()) d = Decimal{};
  return d;
}

std::optional<std::string> Special(long double value) {
  if (std::isnan(value)) return std::string("NAN");
  if (std::isinf(value)) return std::string(value < 0 ? "-INF" : "INF");
  return std::nullopt;
}

// "1.5E20", "1E-5": the general format's exponent form (no "+", no leading zeros).
std::string ExponentForm(const Decimal& d) {
  std::string s = d.negative ? "-" : "";
  s += d.digits[0];
  if (d.digits.size() > 1) s += "." + d.digits.substr(1);
  int e = d.exponent - 1;
  s += "E";
  if (e < 0) s += "-";
  s += std::to_string(std::abs(e));
  return s;
}

// Integer and fraction digits of a decimal (integer "" when below 1, fraction unpadded).
void SplitDigits(const Decimal& d, std::string& intPart, std::string& fracPart) {
  intPart.clear();
  fracPart.clear();
  if (d.digits.empty()) return;
  if (d.exponent <= 0) {
    fracPart = std::string(static_cast<size_t>(-d.exponent), '0') + d.digits;
  } else if (static_cast<size_t>(d.exponent) >= d.digits.size()) {
    intPart = d.digits + std::string(static_cast<size_t>(d.exponent) - d.digits.size(), '0');
  } else {
    intPart = d.digits.substr(0, static_cast<size_t>(d.exponent));
    fracPart = d.digits.substr(static_cast<size_t>(d.exponent));
  }
}

// ---- FormatFloat -------------------------------------------------------------------------

struct Token {
  enum Kind { Zero, Hash, Point, Comma, Exp, Literal } kind;
  std::string text;  // Literal: the text; Exp: "E+", "E-", "e+" or "e-"
  int expDigits = 0;
};

// The sections of a pattern, split at ";" outside quotes.
std::vector<std::string_view> Sections(std::string_view pattern) {
  std::vector<std::string_view> out;
  size_t start = 0;
  char quote = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      out.push_back(pattern.substr(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(pattern.substr(start));
  return out;
}

std::vector<Token> Tokenise(std::string_view s) {
  std::vector<Token> tokens;
  auto literal = [&](std::string_view text) {
    if (!tokens.empty() && tokens.back().kind == Token::Literal)
      tokens.back().text += text;
    else
      tokens.push_back({Token::Literal, std::string(text)});
  };
  bool seenExp = false;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"' || c == '\'') {
      size_t end = s.find(c, i + 1);
      if (end == std::string_view::npos) end = s.size();  // unterminated: to the end
      literal(s.substr(i + 1, end - i - 1));
      i = end;
    } else if (c == '0' && !seenExp) {
      tokens.push_back({Token::Zero, {}});
    } else if (c == '#' && !seenExp) {
      tokens.push_back({Token::Hash, {}});
    } else if (c == '.' && !seenExp) {
      tokens.push_back({Token::Point, {}});
    } else if (c == ',' && !seenExp) {
      tokens.push_back({Token::Comma, {}});
    } else if ((c == 'E' || c == 'e') && !seenExp && i + 1 < s.size() &&
               (s[i + 1] == '+' || s[i + 1] == '-')) {
      Token t{Token::Exp, std::string(s.substr(i, 2))};
      i += 2;
      while (i < s.size() && s[i] == '0') {
        ++t.expDigits;
        ++i;
      }
      t.expDigits = std::min(t.expDigits, 4);
      --i;
      tokens.push_back(std::move(t));
      seenExp = true;
    } else {
      literal(s.substr(i, 1));
    }
  }
  return tokens;
}

struct Layout {
  int intSlots = 0, fracSlots = 0;
  int minInt = 0, minFrac = 0;
  bool thousands = false;
  const Token* exp = nullptr;
};

Layout Measure(const std::vector<Token>& tokens) {
  Layout l;
  bool afterPoint = false;
  int firstZero = -1;
  for (const auto& t : tokens) {
    if (t.kind == Token::Exp) {
      l.exp = &t;
      break;
    }
    if (t.kind == Token::Point) afterPoint = true;
    if (t.kind == Token::Comma) l.thousands = true;
    if (t.kind != Token::Zero && t.kind != Token::Hash) continue;
    if (afterPoint) {
      ++l.fracSlots;
      if (t.kind == Token::Zero) l.minFrac = l.fracSlots;
    } else {
      if (t.kind == Token::Zero && firstZero < 0) firstZero = l.intSlots;
      ++l.intSlots;
    }
  }
  if (firstZero >= 0) l.minInt = l.intSlots - firstZero;
  return l;
}

// Writes one section for a value whose sign is handled by the caller. `zero` reports whether
// the shown number is zero after rounding.
std::string FormatSection(const std::vector<Token>& tokens, long double magnitude, bool& zero) {
  Layout l = Measure(tokens);
  std::string intPart, fracPart, expText;
  if (l.exp) {
    int digitCount = l.intSlots + l.fracSlots;
    Decimal d = ToDecimal(magnitude, std::max(digitCount, 1), kNoDecimalLimit);
    zero = d.digits.empty();
    int e = zero ? 0 : d.exponent - l.intSlots;
    // The mantissa's digits: intSlots before the point, the rest after it.
    std::string digits = d.digits;
    if (digits.size() < static_cast<size_t>(l.intSlots))
      digits.append(static_cast<size_t>(l.intSlots) - digits.size(), '0');
    intPart = digits.substr(0, static_cast<size_t>(l.intSlots));
    fracPart = digits.substr(static_cast<size_t>(l.intSlots));
    size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "" : intPart.substr(nz);
    expText = l.exp->text.substr(0, 1);
    if (e < 0)
      expText += "-";
    else if (l.exp->text[1] == '+')
      expText += "+";
    std::string ed = std::to_string(std::abs(e));
    if (ed.size() < static_cast<size_t>(l.exp->expDigits))
      ed.insert(0, static_cast<size_t>(l.exp->expDigits) - ed.size(), '0');
    expText += ed;
  } else {
    Decimal d = ToDecimal(magnitude, 15, l.fracSlots);
    zero = d.digits.empty();
    SplitDigits(d, intPart, fracPart);
  }
  if (fracPart.size() < static_cast<size_t>(l.minFrac))
    fracPart.append(static_cast<size_t>(l.minFrac) - fracPart.size(), '0');
  while (fracPart.size() > static_cast<size_t>(l.minFrac) && fracPart.back() == '0') fracPart.pop_back();
  if (intPart.size() < static_cast<size_t>(l.minInt))
    intPart.insert(0, static_cast<size_t>(l.minInt) - intPart.size(), '0');

  // Digits are placed right-aligned on the integer slots; the first slot also takes any digits
  // beyond the slots.
  std::string out;
  const int len = static_cast<int>(intPart.size());
  int slot = 0, frac = 0;
  bool afterPoint = false, pointDone = false;
  auto putInt = [&](int pos) {
    if (pos < 0 || pos >= len) return;
    if (l.thousands && pos > 0 && (len - pos) % 3 == 0) out += ',';
    out += intPart[static_cast<size_t>(pos)];
  };
  for (const auto& t : tokens) {
    switch (t.kind) {
      case Token::Zero:
      case Token::Hash:
        if (afterPoint) {
          if (frac < static_cast<int>(fracPart.size())) out += fracPart[static_cast<size_t>(frac)];
          ++frac;
        } else {
          int pos = len - l.intSlots + slot;
          if (slot == 0)
            for (int p = 0; p < pos; ++p) putInt(p);
          putInt(pos);
          ++slot;
        }
        break;
      case Token::Point:
        if (!pointDone) {
          if (l.intSlots == 0)
            for (int p = 0; p < len; ++p) putInt(p);  // no integer slot: the digits go here
          if (!fracPart.empty()) out += '.';
          pointDone = afterPoint = true;
        }
        break;
      case Token::Comma:
        break;  // only switches grouping on
      case Token::Exp:
        if (!pointDone && l.intSlots == 0)
          for (int p = 0; p < len; ++p) putInt(p);
        out += expText;
        break;
      case Token::Literal:
        out += t.text;
        break;
    }
  }
  return out;
}

}  // namespace

std::string FloatToStrGeneral(long double value, int precision) {
  if (auto s = Special(value)) return *s;
  precision = std::clamp(precision, 1, kMaxDigits);
  Decimal d = ToDecimal(value, precision, kNoDecimalLimit);
  if (d.digits.empty()) return "0";
  if (d.exponent > precision || d.exponent < -3) return ExponentForm(d);
  std::string intPart, fracPart;
  SplitDigits(d, intPart, fracPart);
  std::string s = d.negative ? "-" : "";
  s += intPart.empty() ? "0" : intPart;
  if (!fracPart.empty()) s += "." + fracPart;
  return s;
}

std::string FloatToStr(long double value) {
  return FloatToStrGeneral(value, 15);
}

std::string FloatToStrFixed(long double value, int digits) {
  if (auto s = Special(value)) return *s;
  digits = std::clamp(digits, 0, kMaxDigits);
  Decimal d = ToDecimal(value, kMaxDigits, digits);
  // Too large for 18 digits in fixed notation: the general format's exponent form.
  if (d.exponent > kMaxDigits) return ExponentForm(d);
  std::string intPart, fracPart;
  SplitDigits(d, intPart, fracPart);
  fracPart.resize(static_cast<size_t>(digits), '0');
  std::string s = d.negative ? "-" : "";
  s += intPart.empty() ? "0" : intPart;
  if (digits > 0) s += "." + fracPart;
  return s;
}

// Sections: the first serves positive values, zero and (without a usable second section)
// negatives with a "-" in front; the second serves negatives without a sign; the third serves
// values that show as zero after rounding (else the first does, never with a minus). An empty
// pattern is FloatToStr. Fixed patterns keep 15 significant digits, scientific ones as many as
// they have digit places. With only "#" places a zero shows as nothing at all ("#" gives "").
std::string FormatFloat(std::string_view pattern, long double value) {
  if (auto s = Special(value)) return *s;
  auto sections = Sections(pattern);
  if (sections[0].empty()) return FloatToStr(value);
  auto tokensOf = [&](size_t i) {
    return Tokenise(i < sections.size() && !sections[i].empty() ? sections[i] : sections[0]);
  };

  bool negative = value < 0;
  long double magnitude = std::fabs(value);
  bool zero = false;
  // The positive (first) section also serves zero and, without a second section, negatives.
  size_t chosen = (negative && sections.size() >= 2 && !sections[1].empty()) ? 1 : 0;
  std::string text = FormatSection(tokensOf(chosen), magnitude, zero);
  if (zero) {
    // A value shown as zero takes the zero section, else the first one, and never a minus.
    bool z;
    if (sections.size() >= 3 && !sections[2].empty()) return FormatSection(tokensOf(2), 0, z);
    if (chosen != 0) return FormatSection(tokensOf(0), 0, z);
    return text;
  }
  if (negative && chosen == 0) text.insert(0, "-");
  return text;
}

std::optional<long double> StrToFloat(std::string_view text) {
  std::string t = Trim(text);
  // Check the shape first: from_chars alone would accept "inf", "nan" and hex forms.
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  size_t body = i;
  size_t digits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  bool negativeExponent = false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativeExponent = t[i++] == '-';
    size_t expDigits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++expDigits;
    if (expDigits == 0) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;

  long double v = 0;
  auto res = std::from_chars(t.data() + body, t.data() + t.size(), v, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    if (!negativeExponent) return std::nullopt;  // too large for an extended real
    v = 0;                                       // too small: it is zero
  } else if (res.ec != std::errc() || res.ptr != t.data() + t.size()) {
    return std::nullopt;
  }
  return negative ? -v : v;
}

long double RoundHalfEven(long double value) {
  if (!std::isfinite(value)) return value;
  long double lower = std::floor(value);
  long double diff = value - lower;  // exact: both share the value's binary exponent range
  if (diff > 0.5L) return lower + 1;
  if (diff < 0.5L) return lower;
  return std::fmod(lower, 2.0L) == 0 ? lower : lower + 1;
}

namespace {
// The FPU's "integer indefinite" for a value that has no 64-bit integer.
int64_t ToInt64(long double whole) {
  if (std::isnan(whole) || whole >= 9223372036854775808.0L || whole < -9223372036854775808.0L)
    return INT64_MIN;
  return static_cast<int64_t>(whole);
}
}  // namespace

int64_t Round(long double value) {
  return ToInt64(RoundHalfEven(value));
}

int64_t Trunc(long double value) {
  return ToInt64(std::trunc(value));
}

std::string IntToHex(uint64_t value, int digits) {
  static constexpr char kHexUpper[] = "0123456789ABCDEF";
  std::string s;
  do {
    s.insert(s.begin(), kHexUpper[value & 15]);
    value >>= 4;
  } while (value);
  digits = std::min(digits, 64);
  if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<size_t>(digits) - s.size(), '0');
  return s;
}

}  // namespace plat
