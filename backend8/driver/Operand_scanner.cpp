// The statement readers, the constant reader, real-number reading and the float-format bytes of
// a literal (see Operand_scanner.h).
#include "backend8/driver/Operand_scanner.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Output_gates.h"
#include "platform/Text.h"

namespace b8 {

// --- Character tests ---

bool Is_number_start(char c) {
  return (c >= '0' && c <= '9') || c == '"' || c == '$' || c == '%';
}
bool Is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool Is_statement_terminator(char c) {
  return c == 0 || c == '\n' || c == '\r' || c == '\'' || c == ':' || c == ';';
}
bool Is_word_character(char c) {
  return Is_letter(c) || Is_number_start(c);
}
bool Is_add_operator(char c) {
  return c == '+' || c == '-';
}
bool Is_multiply_operator(char c) {
  return c == '*' || c == '/';
}
bool Is_and_operator(char c) {
  return c == '&';
}
bool Is_or_operator(char c) {
  return c == '|' || c == '^';
}
bool Is_shift_character(char c) {
  return c == '<' || c == '>';
}
bool Is_blank(char c) {
  return c == ' ' || c == '\t';
}

namespace {

// A blank for the blank skipper: a blank, or any character outside the printable range.
bool Skippable(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u <= 32 || u > 126;
}

bool At_end() {
  return State.Statement_position >= State.Statement_length || State.Statement_position < 0;
}

char Char_at(int32_t i) {
  if (i < 0 || i >= State.Statement_length || static_cast<size_t>(i) >= State.Statement_text.size()) return 0;
  return State.Statement_text[static_cast<size_t>(i)];
}

char Written_at(int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= State.Statement_text_as_written.size()) return 0;
  return State.Statement_text_as_written[static_cast<size_t>(i)];
}

// Reads a word of word characters and the extra characters; a quoted string instead.
const std::string& Read_word_with(std::string_view extra) {
  State.Token_text.clear();
  char c = Skip_blanks();
  if (c == '"') {
    Read_quoted_string();
    return State.Token_text;
  }
  while (!At_end()) {
    char ch = Char_at(State.Statement_position);
    if (!Is_word_character(ch) && extra.find(ch) == std::string_view::npos) break;
    State.Token_text += ch;
    ++State.Statement_position;
  }
  return State.Token_text;
}

// As written, up to one of the stop characters (the ends of a statement always stop it).
const std::string& Read_written_until(std::string_view stops) {
  State.Token_text.clear();
  char c = Skip_blanks();
  if (c == '"') {
    Read_quoted_string();
    return State.Token_text;
  }
  std::string text;
  while (!At_end()) {
    char ch = Char_at(State.Statement_position);
    if (ch == 0 || ch == '\n' || ch == '\r' || stops.find(ch) != std::string_view::npos) break;
    text += Written_at(State.Statement_position);
    ++State.Statement_position;
  }
  State.Token_text = plat::TrimRight(text);
  return State.Token_text;
}

// After a "," and its continuation mark "_": the operands go on at the start of the next line
// that holds a statement.
bool Continue_on_next_line() {
  ++State.Line_index;
  if (Read_line()) {
    State.Statement_position = 0;
    return true;
  }
  while (State.Line_index < State.Line_count) {
    ++State.Line_index;
    if (Read_line()) {
      --State.Line_number;  // reported at the line before the statement's line
      break;
    }
  }
  Report_error(1, "Command error");
  return false;
}

// The continuation mark after a comma that has just been stepped over.
bool Follow_continuation(bool& continued) {
  continued = false;
  if (Peek_word() != "_") return true;
  Skip_blanks();
  ++State.Statement_position;
  continued = true;
  return Continue_on_next_line();
}

}  // namespace

char Current_character() {
  return At_end() ? 0 : Char_at(State.Statement_position);
}

// --- Readers ---

char Skip_blanks() {
  if (At_end()) return 0;
  while (State.Statement_position < State.Statement_length - 1 &&
         Skippable(Char_at(State.Statement_position))) {
    ++State.Statement_position;
  }
  char c = Char_at(State.Statement_position);
  return Skippable(c) ? ' ' : c;
}

const std::string& Read_word() {
  return Read_word_with("$-~#");
}

const std::string& Read_word_dot() {
  return Read_word_with("$-~#.");
}

std::string Peek_word() {
  const int32_t position = State.Statement_position;
  const std::string token = State.Token_text;
  std::string word = Read_word_with("-~#.");
  State.Statement_position = position;
  State.Token_text = token;
  return word;
}

const std::string& Read_rest() {
  return Read_written_until("':;");
}

const std::string& Read_to_comma() {
  return Read_written_until("',;");
}

const std::string& Read_to_paren() {
  return Read_written_until("');");
}

int Read_quoted_string() {
  if (Current_character() != '"') return 0;
  ++State.Statement_position;
  std::string text;
  bool closed = false;
  while (!At_end()) {
    char c = Written_at(State.Statement_position++);
    if (c == '"') {
      closed = true;
      break;
    }
    if (c == '\\' && !At_end()) {
      char e = Written_at(State.Statement_position);
      const char* from = "\"\\nrbtfav";
      const char to[] = {'"', '\\', '\n', '\r', 8, '\t', 12, 7, 11};
      const char* hit = std::strchr(from, e);
      if (e != 0 && hit != nullptr) {
        text += to[hit - from];
        ++State.Statement_position;
        continue;
      }
    }
    text += c;
  }
  if (!closed) {
    Report_error(1, "Quote missing");
    State.Token_text.clear();
    return 0;
  }
  if (text.size() > 300) {
    Report_error(1, "characters");
    State.Token_text = text;
    return 20;
  }
  if (text.size() == 1) {
    State.Token_text = std::to_string(static_cast<unsigned char>(text[0]));
    Skip_blanks();
    return 1;
  }
  if (text.empty()) {
    State.Token_text.assign(1, '0');
    Skip_blanks();
    return 1;
  }
  State.Token_text = text;
  return static_cast<int>(text.size());
}

bool Expect_comma() {
  char c = Skip_blanks();
  if (c != ',' || At_end()) {
    Report_error(3, "");
    return false;
  }
  ++State.Statement_position;
  bool continued = false;
  return Follow_continuation(continued);
}

bool Next_operand_separator() {
  if (++State.Separator_count > 32767) {
    State.Separator_count = -32768;  // the 16-bit count wraps to its lowest value
    Report_error(79, "");
    return false;
  }
  char c = Skip_blanks();
  if (!At_end() && c != ',' && !Is_statement_terminator(c)) {
    Report_error(3, "");
    return false;
  }
  if (c != ',' || At_end()) return true;
  ++State.Statement_position;
  bool continued = false;
  bool ok = Follow_continuation(continued);
  if (continued) State.Separator_count = 0;
  return ok;
}

bool Open_bracket() {
  char c = Skip_blanks();
  if (At_end() || (c != '(' && c != '[')) return false;
  ++State.Statement_position;
  return true;
}

bool Close_bracket() {
  char c = Skip_blanks();
  if (At_end() || (c != ')' && c != ']')) return false;
  ++State.Statement_position;
  return true;
}

// --- Constants ---

namespace {
int Hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The leading hexadecimal digits (the value of a word without readable digits is 0).
uint32_t Hex_value(std::string_view digits) {
  uint32_t v = 0;
  for (char c : digits) {
    int d = Hex_digit(c);
    if (d < 0) break;
    v = v * 16 + static_cast<uint32_t>(d);
  }
  return v;
}

// Base 2: only "0", "1" and blanks (worth 0); the first character is the highest digit.
uint32_t Binary_value(std::string_view digits) {
  uint32_t v = 0;
  for (char c : digits) {
    if (c != '0' && c != '1' && c != ' ') {
      Report_error(1, "Invalid number");
      return 0;
    }
    v = v * 2 + (c == '1' ? 1u : 0u);
  }
  return v;
}

// Decimal as atol reads it: blanks, a sign, then the leading digits.
uint32_t Decimal_value(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint64_t v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    v = v * 10 + static_cast<uint64_t>(text[i] - '0');
  uint32_t low = static_cast<uint32_t>(v);
  return negative ? 0u - low : low;
}
}  // namespace

uint32_t Read_constant(std::string_view text) {
  uint32_t value = 0;
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'X' || text[1] == 'x')) {
    value = Hex_value(text.substr(2));
  } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'B' || text[1] == 'b') &&
             text.find_first_not_of("01 ", 2) == std::string_view::npos) {
    value = Binary_value(text.substr(2));
  } else if (!text.empty() && text[0] == '$') {
    value = Hex_value(text.substr(1));
  } else if (!text.empty() && text[0] == '%') {
    value = Binary_value(text.substr(1));
  } else {
    value = Decimal_value(text);
  }
  State.Value_text = std::to_string(static_cast<int32_t>(value));
  State.Constant_high_byte_text = std::to_string(value >> 8);
  State.Constant_low_byte_text = std::to_string(value & 255);
  return value;
}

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
    float m = Read_single_text(text);
    uint32_t bits = 0;
    std::memcpy(&bits, &m, sizeof bits);
    if (std::isinf(magnitude)) {
      bytes[0] = 255;  // the format has no infinity: the largest exponent
    } else if (((bits >> 23) & 0xFF) != 0) {
      // The exponent of the single the mantissa bits come from: a logarithm rounded to single
      // precision reaches the next whole number just below a power of two (255.99998 became
      // 511.99997, 3.4028235E38 twice itself), and a text that rounds up to a power of two
      // would keep the exponent below it.
      bytes[0] = static_cast<int32_t>((bits >> 23) & 0xFF);
    } else {
      float log2v = static_cast<float>(std::log(magnitude) / std::log(2.0));
      bytes[0] = static_cast<int32_t>((static_cast<int64_t>(std::floor(log2v)) + 127) & 255);
    }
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

bool Read_line() {
  State.Statement_text.clear();
  State.Statement_text_as_written.clear();
  State.Raw_line_text.clear();
  State.Statement_length = 0;
  if (State.Line_index < 0 || State.Line_index >= State.Line_count ||
      static_cast<size_t>(State.Line_index) >= State.Line_list.size()) {
    return false;
  }
  const std::string_view entry = State.Line_list[static_cast<size_t>(State.Line_index)];
  // "[n]": the digits from the second character on are the line number; the statement is what
  // follows them and the "]".
  size_t i = 1;
  while (i < entry.size() && entry[i] >= '0' && entry[i] <= '9') ++i;
  const std::string_view digits = entry.size() > 1 ? entry.substr(1, i - 1) : std::string_view();
  State.Line_number = static_cast<int32_t>(Read_constant(digits));
  if (i < entry.size()) ++i;  // the "]"
  const std::string_view rest = entry.substr(std::min(i, entry.size()));
  State.Raw_line_text.assign(rest.substr(0, Statement_length_limit));
  // The text without the blanks (every byte up to a space) at either end.
  size_t b = 0, e = rest.size();
  while (b < e && static_cast<unsigned char>(rest[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(rest[e - 1]) <= ' ') --e;
  if (b == e) return false;
  const std::string_view text = rest.substr(b, std::min<size_t>(e - b, Statement_length_limit));
  State.Statement_text_as_written.assign(text);
  State.Statement_text.assign(text);
  for (char& c : State.Statement_text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  State.Statement_length = static_cast<int32_t>(text.size());
  return true;
}

}  // namespace b8
