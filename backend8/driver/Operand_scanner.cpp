// Real-number reading and the float-format bytes of a literal (see Operand_scanner.h).
#include "backend8/driver/Operand_scanner.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "backend8/driver/Backend_state.h"

namespace b8 {

namespace {
// The part of the text that strtod would look at: leading blanks skipped and a "+" dropped (the
// locale-free reader accepts a "-" itself but not a "+").
std::string_view Number_start(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  text.remove_prefix(i);
  if (!text.empty() && text.front() == '+' && (text.size() < 2 || text[1] != '-')) text.remove_prefix(1);
  return text;
}

template <class T>
T Read_prefix(std::string_view text) {
  text = Number_start(text);
  T value = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // strtod gives 0 for a magnitude below the range and a signed infinity above it.
    std::string_view span = text.substr(0, static_cast<size_t>(r.ptr - text.data()));
    size_t e = span.find_first_of("eE");
    if (e != std::string_view::npos && e + 1 < span.size() && span[e + 1] == '-') return 0;
    bool negative = !span.empty() && span.front() == '-';
    return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
  }
  if (r.ec != std::errc()) return 0;
  return value;
}
}  // namespace

double Read_real_text(std::string_view text) {
  return Read_prefix<double>(text);
}

float Read_single_text(std::string_view text) {
  return Read_prefix<float>(text);
}

int64_t Truncate_real(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
  if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);  // C++ conversion cuts toward zero
}

int32_t Float_literal_to_bytes(std::string_view text) {
  double v = Read_real_text(text);
  int32_t result = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(Truncate_real(v))));
  std::array<int32_t, 4> bytes{0, 0, 0, 0};
  if (v != 0 && !std::isnan(v)) {
    int sign = v < 0 ? 1 : 0;
    double magnitude = std::fabs(v);
    if (std::isinf(magnitude)) {
      bytes[0] = 255;  // the format has no infinity: the largest exponent
    } else {
      float log2v = static_cast<float>(std::log(magnitude) / std::log(2.0));
      bytes[0] = static_cast<int32_t>((static_cast<int64_t>(std::floor(log2v)) + 127) & 255);
    }
    float m = Read_single_text(text);
    uint32_t bits = 0;
    std::memcpy(&bits, &m, sizeof bits);
    bytes[1] = 128 * sign + static_cast<int32_t>((bits >> 16) & 0x7F);
    bytes[2] = static_cast<int32_t>((bits >> 8) & 0xFF);
    bytes[3] = static_cast<int32_t>(bits & 0xFF);
  }
  for (size_t i = 0; i < 4; ++i) {
    State.Float_bytes[i] = bytes[i];
    State.Float_byte_texts[i] = std::to_string(bytes[i]);
  }
  return result;
}

}  // namespace b8
