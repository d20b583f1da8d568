// The reader of "comma text" item lists (see CommaText.h).
//
// Design choice: one pass over the bytes with the quoted item read by its own helper, so the
// rules for blanks, commas and doubled quotes sit in one place each.
#include "platform/CommaText.h"

namespace plat {

namespace {

inline bool IsBlank(char c) {
  return c != '\0' && static_cast<unsigned char>(c) <= ' ';
}

// Reads a quoted item starting at the opening quote at text[i]; leaves i after the closing
// quote (or at the end when the quote is never closed).
std::string ExtractQuoted(std::string_view text, size_t& i) {
  std::string item;
  ++i;  // opening quote
  while (i < text.size() && text[i] != '\0') {
    if (text[i] == '"') {
      if (i + 1 < text.size() && text[i + 1] == '"') {
        item += '"';
        i += 2;
        continue;
      }
      ++i;  // closing quote
      return item;
    }
    item += text[i++];
  }
  return item;
}

}  // namespace

std::vector<std::string> SplitCommaText(std::string_view text) {
  const size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);

  std::vector<std::string> items;
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  while (i < text.size()) {
    if (text[i] == '"') {
      items.push_back(ExtractQuoted(text, i));
    } else {
      const size_t start = i;
      while (i < text.size() && !IsBlank(text[i]) && text[i] != ',') ++i;
      items.emplace_back(text.substr(start, i - start));
    }
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i < text.size() && text[i] == ',') {
      if (i + 1 == text.size()) items.emplace_back();
      do {
        ++i;
      } while (i < text.size() && IsBlank(text[i]));
    }
  }
  return items;
}

}  // namespace plat
