// Source-position marks through the assembler (see Source_marks.h).
#include "backend8/driver/Source_marks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "backend8/driver/Listing_reader.h"
#include "platform/Text.h"

namespace b8 {

namespace {

// Listing columns (0-based): the location counter, the object code, the line number and the
// source text; the source text of a line wider than the listing goes on in continuation lines
// that are blank up to the source column.
constexpr size_t kAddressDigits = 6;
constexpr size_t kObjectColumn = 7;
constexpr size_t kLineNumberColumn = 22;
constexpr size_t kSourceColumn = 28;
// The listing width the writer asks for (" LIST ... c = 255"): the source characters per line.
constexpr size_t kListingWidth = 255;
constexpr size_t kSourcePerLine = kListingWidth - kSourceColumn;

bool Is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool Blank_up_to(std::string_view line, size_t column) {
  if (line.size() < column) return false;
  for (size_t i = 0; i < column; ++i) {
    if (line[i] != ' ') return false;
  }
  return true;
}

}  // namespace

int64_t Listing_line_address(std::string_view line) {
  if (line.size() <= kAddressDigits || line[kAddressDigits] != ' ') return -1;
  int64_t v = 0;
  for (size_t i = 0; i < kAddressDigits; ++i) {
    const char c = line[i];
    if (!Is_hex_digit(c)) return -1;
    v = v * 16 + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
  }
  return v;
}

int64_t Listing_object_bytes(std::string_view line) {
  if (line.size() <= kObjectColumn) return 0;
  const std::string_view object = line.substr(kObjectColumn, kLineNumberColumn - kObjectColumn);
  int64_t bytes = 0;
  size_t i = 0;
  while (i < object.size()) {
    while (i < object.size() && object[i] == ' ') ++i;
    size_t digits = 0;
    while (i < object.size() && Is_hex_digit(object[i])) ++i, ++digits;
    if (i < object.size() && object[i] != ' ') return bytes;  // no object code column
    bytes += static_cast<int64_t>(digits / 2);
  }
  return bytes;
}

bool Is_object_continuation(std::string_view line) {
  return Blank_up_to(line, kObjectColumn) && line.size() <= kLineNumberColumn + 1;
}

void Source_words(std::string_view s, std::string& first, std::string& second) {
  const char* at = s.data();
  const char* const end = at + s.size();
  // One word into w, in capitals; false when a comment ends the words there.
  const auto word = [&](std::string& w) {
    while (at != end && (*at == ' ' || *at == '\t')) ++at;
    const char* const start = at;
    while (at != end && *at != ' ' && *at != '\t' && *at != ';') ++at;
    w.assign(start, static_cast<size_t>(at - start));
    for (char& c : w)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return at == end || *at != ';';
  };
  if (!word(first)) {
    second.clear();
    return;
  }
  word(second);
}

bool Is_org(const std::string& w) {
  return std::string_view(w) == "ORG";
}

bool Leaves_counter(const std::string& word) {
  const std::string_view w = word;  // the lengths are compared before any byte
  return w == "__CONFIG" || w == "CONFIG" || w == "__IDLOCS";
}

namespace {

bool Is_source_continuation(std::string_view line) {
  return line.size() > kSourceColumn && Blank_up_to(line, kSourceColumn);
}

// A hidden mark as the listing shows it: no address, its line number, ";?" in the source column.

bool Is_hidden_mark_listing_line(std::string_view line) {
  if (line.size() <= kSourceColumn + 1 || !Blank_up_to(line, kLineNumberColumn)) return false;
  if (line[kSourceColumn] != ';' || line[kSourceColumn + 1] != '?') return false;
  return line.find("L#MK", kSourceColumn) != std::string_view::npos;
}

std::string Address_text(int64_t address) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%06llX", static_cast<unsigned long long>(address & 0xFFFFFF));
  return buf;
}

}  // namespace

bool Mark_labels_wanted() {
  const char* v = std::getenv("CORVANE08_MARK_LABELS");
  return v != nullptr && std::string_view(v) == "1";
}

bool Is_source_mark_line(std::string_view line) {
  return !line.empty() && line[0] == '?' && line.find("L#MK") != std::string_view::npos;
}

void Hide_source_marks(std::vector<std::string>& lines) {
  if (Mark_labels_wanted()) return;
  for (std::string& line : lines) {
    if (Is_source_mark_line(line)) line.insert(line.begin(), ';');
  }
}

std::vector<std::string> Restore_listing_marks(const std::vector<std::string>& listing) {
  std::vector<std::string> out;
  out.reserve(listing.size());
  int64_t counter = 0;
  size_t i = 0;
  for (; i < listing.size(); ++i) {
    const std::string& line = listing[i];
    if (line.rfind("SYMBOL TABLE", 0) == 0) break;
    if (Is_hidden_mark_listing_line(line)) {
      // The mark's whole text, its continuation lines joined, without the ";".
      std::string text = line.substr(kSourceColumn + 1);
      while (i + 1 < listing.size() && Is_source_continuation(listing[i + 1]))
        text += listing[++i].substr(kSourceColumn);
      const std::string head =
          Address_text(counter) + line.substr(kAddressDigits, kSourceColumn - kAddressDigits);
      const std::string indent(kSourceColumn, ' ');
      out.push_back(head + text.substr(0, kSourcePerLine));
      for (size_t at = kSourcePerLine; at < text.size(); at += kSourcePerLine)
        out.push_back(indent + text.substr(at, kSourcePerLine));
      continue;
    }
    out.push_back(line);
    const int64_t address = Listing_line_address(line);
    if (address >= 0) {
      std::string first, second;
      Source_words(Listing_source_text(line), first, second);
      if (Is_org(first) || Is_org(second)) {
        counter = address;
      } else if (!Leaves_counter(first) && !Leaves_counter(second)) {
        counter = address + Listing_object_bytes(line);
      }
    } else if (Is_object_continuation(line)) {
      counter += Listing_object_bytes(line);
    }
  }
  out.insert(out.end(), listing.begin() + static_cast<std::ptrdiff_t>(i), listing.end());
  return out;
}

}  // namespace b8
