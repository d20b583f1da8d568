// The assembler listing reader and its line scanners (see Listing_reader.h).
#include "backend8/driver/Listing_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <vector>

#include "backend8/driver/Assembler_run.h"
#include "backend8/driver/Backend_state.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace b8 {

namespace {

// Column of the source text in a listing line (0-based), and the shortest line that is a code
// line at all.
constexpr size_t kSourceColumn = 28;

bool Is_blank(char c) {
  return c == ' ' || c == '\t';
}

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The letters a to z of text[from, to) in capitals, eight bytes at a time: every listing line
// of a compile passes here several times. In each byte below 0x80, adding 0x80 - 'a' sets the
// top bit from 'a' up and adding 0x7F - 'z' sets it above 'z'; where exactly one of the two is
// set the byte is a small letter, and 0x20 taken off it makes the capital.
void Upper_range(std::string& text, size_t from, size_t to) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  char* p = text.data();
  size_t i = from;
  for (; i + 8 <= to; i += 8) {
    uint64_t x;
    std::memcpy(&x, p + i, 8);
    const uint64_t low7 = x & (0x7F * kOnes);
    const uint64_t from_a = low7 + (0x80 - 'a') * kOnes;
    const uint64_t above_z = low7 + (0x7F - 'z') * kOnes;
    const uint64_t letters = (from_a ^ above_z) & ~x & (0x80 * kOnes);
    x ^= letters >> 2;
    std::memcpy(p + i, &x, 8);
  }
  for (; i < to; ++i) p[i] = Upper(p[i]);
}

// The listing's lines; nullptr when the file cannot be read.
const std::vector<std::string>* Read_listing_file() {
  const Listing_file* file = Read_listing_lines(State.Listing_path);
  return file != nullptr ? &file->lines : nullptr;
}

// The first word of a text, as `Read_line_word` reads it.
std::string First_word(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && Is_blank(text[i])) ++i;
  size_t start = i;
  while (i < text.size() && text[i] != ' ' && text[i] != ',') ++i;
  return std::string(text.substr(start, i - start));
}

// gpasm continues a source line wider than the listing in a line that is blank up to the
// source column.
bool Is_continuation_line(std::string_view line) {
  if (line.size() <= kSourceColumn) return false;
  for (size_t i = 0; i < kSourceColumn; ++i) {
    if (line[i] != ' ') return false;
  }
  return true;
}

// A line a macro call expanded to: no line number, an "M" at the end of its column.
bool Is_macro_expansion_line(std::string_view line) {
  if (line.size() <= kSourceColumn || line[26] != 'M') return false;
  for (size_t i = 22; i < 26; ++i) {
    if (line[i] != ' ') return false;
  }
  return true;
}

// A page or column heading, a message, or a line too short to be code.
bool Is_heading_line(std::string_view line) {
  if (Find_word_in_line("LOC", line) == 1 || Find_word_in_line("MESSAGE[308]:", line) == 1 ||
      Find_word_in_line("MPASM", line) == 1) {
    return true;
  }
  // gpasm's banner heads the first page without a form feed.
  if (line.rfind("GPASM-", 0) == 0) return true;
  return line.size() < kSourceColumn;
}

bool All_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

// --- Text helpers ---

std::string Upper_code_text(std::string_view line) {
  std::string out(line);
  // Up to the first quote every character goes to capitals; a line without quotes, or with a
  // comment before its first quote, goes to capitals whole.
  const size_t first_quote = std::min(out.find('\''), out.find('"'));
  const size_t plain = std::min(first_quote, out.size());
  const bool comment_first = out.find(';') < plain;
  const size_t upper_to = first_quote == std::string::npos || comment_first ? out.size() : plain;
  Upper_range(out, 0, upper_to);
  if (upper_to == out.size()) return out;
  char quote = 0;
  for (size_t i = plain; i < out.size(); ++i) {
    char c = out[i];
    if (quote != 0) {
      if (c == '\\' && i + 1 < out.size()) {
        ++i;  // an escaped character, the quote included
      } else if (c == quote) {
        quote = 0;
      }
      continue;
    }
    if (c == ';') {
      Upper_range(out, i, out.size());
      break;
    }
    if (c == '\'' || c == '"') {
      quote = c;
      continue;
    }
    out[i] = Upper(c);
  }
  return out;
}

size_t Find_word_in_line(std::string_view word, std::string_view line) {
  // Most lines do not hold the text at all: a plain search says so fastest.
  if (word.empty() || line.find(word) == std::string_view::npos) return 0;
  const size_t n = line.size();
  size_t pos = 0;
  while (pos < n) {
    while (pos < n && line[pos] == ' ') ++pos;
    if (pos + 1 >= n) break;  // the last character never starts a word
    size_t end = pos;
    while (end < n && line[end] != ' ') ++end;
    if (line[pos] == word[0] && line.substr(pos, end - pos) == word) {
      if (word == "LIST" && end + 2 < n && line[end + 2] == 'P') return 0;
      return pos + 1;
    }
    pos = end;
  }
  return 0;
}

int64_t Hex_text_value(std::string_view text) {
  int64_t v = 0;
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      d = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else {
      break;
    }
    if (v > (INT64_MAX >> 4)) break;  // far beyond any address
    v = v * 16 + d;
  }
  return v;
}

int64_t Parse_listing_columns(std::string_view line) {
  if (line.empty() || (line[0] != '0' && line[0] != '1')) return -1;
  return Hex_text_value(line);
}

std::string Listing_source_text(std::string_view line) {
  return line.size() > kSourceColumn ? std::string(line.substr(kSourceColumn)) : std::string();
}

std::string_view Listing_source_view(std::string_view line) {
  return line.size() > kSourceColumn ? line.substr(kSourceColumn) : std::string_view();
}

std::string_view Trimmed_text(std::string_view s) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  size_t b = 0, e = s.size();
  while (b < e && blank(s[b])) ++b;
  while (e > b && blank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// --- Scanning ---

void Set_listing_line(std::string_view text) {
  State.Listing_line.assign(text);
  State.Listing_position = 0;
}

char Skip_line_blanks() {
  const std::string& l = State.Listing_line;
  size_t& p = State.Listing_position;
  while (p < l.size() && Is_blank(l[p])) ++p;
  return p < l.size() ? l[p] : '\0';
}

const std::string& Read_line_word() {
  Skip_line_blanks();
  const std::string& l = State.Listing_line;
  size_t& p = State.Listing_position;
  size_t start = p;
  while (p < l.size() && l[p] != ' ' && l[p] != ',') ++p;
  State.Listing_word = l.substr(start, p - start);
  return State.Listing_word;
}

const std::string& Read_line_rest() {
  Skip_line_blanks();
  State.Listing_word = State.Listing_line.substr(State.Listing_position);
  State.Listing_position = State.Listing_line.size();
  return State.Listing_word;
}

// --- Label table ---

void Clear_listing_labels() {
  State.Listing_labels.clear();
  State.Listing_label_index.clear();
}

void Add_label_entry(std::string_view name, int64_t value) {
  std::string n = plat::Trim(name);
  State.Listing_labels.push_back(n + "," + std::to_string(value));
  State.Listing_label_index.emplace(std::move(n), value);  // the first entry of a name wins
}

int64_t Label_entry_value(std::string_view entry, std::string_view label) {
  size_t comma = entry.find(',');
  if (comma == std::string_view::npos || entry.substr(0, comma) != label) return -1;
  std::string_view v = entry.substr(comma + 1);
  return All_digits(v) ? std::stoll(std::string(v)) : -1;
}

int64_t Find_label_address(std::string_view label) {
  auto it = State.Listing_label_index.find(std::string(label));
  return it == State.Listing_label_index.end() ? -1 : it->second;
}

// --- The listing ---

bool Read_listing_symbol_table() {
  Clear_listing_labels();
  State.Listing_labels.emplace_back();  // entry 0
  try {
    const std::vector<std::string>* listing = Read_listing_file();
    if (listing == nullptr) return false;
    const std::vector<std::string>& lines = *listing;
    size_t i = 0;
    while (i < lines.size() && lines[i].rfind("SYMBOL", 0) != 0) ++i;
    if (i >= lines.size()) return false;
    i += 2;  // the section line and its heading
    for (; i < lines.size(); ++i) {
      if (lines[i].size() > Listing_line_limit) break;  // ends the reading like the end of the file
      std::string line = plat::UpperAscii(lines[i]);
      if (line.rfind("MEMORY USAGE", 0) == 0) break;
      if (!line.empty() && line[0] == '\f') continue;  // a page heading holds no symbol
      Set_listing_line(line);
      std::string name = Read_line_word();
      if (name.empty()) continue;
      if (Skip_line_blanks() == ',') ++State.Listing_position;
      std::string value = Read_line_word();
      if (value.size() >= 2 && value[0] == '0' && value[1] == '0') {
        Add_label_entry(name, Hex_text_value(value));
      } else if (All_digits(value) && value.size() <= 18) {
        Add_label_entry(name, std::stoll(value));
      }
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool Read_listing_code_lines() {
  State.Listing_lines.clear();
  try {
    const std::vector<std::string>* listing = Read_listing_file();
    if (listing == nullptr) return false;
    const std::vector<std::string>& lines = *listing;
    // Kept lines as read, joined with their continuations; capitalised at the end, so that a
    // literal cut by the line wrap keeps its case in both parts.
    std::vector<std::string> kept;
    bool last_kept = false;  // the line before was kept (a continuation joins it)
    for (const std::string& raw : lines) {
      if (raw.size() > Listing_line_limit) return false;
      if (Is_continuation_line(raw)) {
        if (last_kept) kept.back() += raw.substr(kSourceColumn);
        continue;
      }
      last_kept = false;
      std::string line = Upper_code_text(raw);
      if ((!line.empty() && line[0] == '\f') || First_word(line).empty()) continue;
      if (line.rfind("SYMBOL TABLE", 0) == 0) break;  // the code part of the listing has ended
      if (Find_word_in_line("QB#ASMEND", line) > 0) {
        kept.push_back(raw);
        break;
      }
      size_t list = Find_word_in_line("LIST", line);
      size_t nolist = Find_word_in_line("NOLIST", line);
      if ((list > 0 && list <= 32) || (nolist > 0 && nolist <= 32)) continue;
      if (Is_heading_line(line) || Is_macro_expansion_line(line)) continue;
      if (First_word(Listing_source_text(line)).empty()) continue;
      kept.push_back(raw);
      last_kept = true;
    }
    State.Listing_lines.reserve(kept.size());
    for (const std::string& k : kept) State.Listing_lines.push_back(Upper_code_text(k));
    return true;
  } catch (const std::exception&) {
    State.Listing_lines.clear();
    return false;
  }
}

void Load_listing_line() {
  std::string line;
  if (State.Listing_line_index < State.Listing_lines.size())
    line = State.Listing_lines[State.Listing_line_index];
  while (!line.empty() && line.back() == ' ') line.pop_back();
  Set_listing_line(line);
  State.Listing_line_address = Parse_listing_columns(line);
}

void Load_listing_source() {
  Load_listing_line();
  Set_listing_line(Listing_source_text(State.Listing_line));
}

bool Clean_listing_file() {
  try {
    const std::vector<std::string>* listing = Read_listing_file();
    if (listing == nullptr) return false;
    const std::vector<std::string>& lines = *listing;
    std::vector<std::string> kept;
    kept.reserve(lines.size());
    for (const std::string& raw : lines) {
      std::string line = Upper_code_text(raw);
      const std::string_view source = Trimmed_text(Listing_source_view(line));
      if (source == "LIST" || source == "NOLIST") continue;
      kept.push_back(std::move(line));
    }
    if (!Write_work_file(State.Listing_path, plat::JoinLinesCrLf(kept))) return false;
    Keep_listing_lines(State.Listing_path, std::move(kept));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace b8
