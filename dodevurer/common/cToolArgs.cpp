// Splitting and expansion of tool argument texts (see cToolArgs.h).
#include "dodevurer/common/cToolArgs.h"

namespace ts {

std::vector<std::string> SplitArgumentText(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
      ++i;
      continue;
    }
    inWord = true;
    if (c == '\\') {
      size_t n = 0;
      while (i < text.size() && text[i] == '\\') {
        ++n;
        ++i;
      }
      if (i < text.size() && text[i] == '"') {
        word.append(n / 2, '\\');
        if (n % 2 == 1) {
          word.push_back('"');
          ++i;
        }
        // An even count leaves the quote to act on the next round.
      } else {
        word.append(n, '\\');
      }
      continue;
    }
    if (c == '"') {
      quoted = !quoted;
      ++i;
      continue;
    }
    word.push_back(c);
    ++i;
  }
  if (inWord) words.push_back(word);
  return words;
}

std::string ExpandPlaceholders(std::string text, const TPlaceholders& placeholders) {
  // One scan: a filled-in value is never scanned again, so a source name that happens to hold a
  // placeholder ("$lib...") cannot turn into a path of the tool chain.
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    bool replaced = false;
    for (const auto& [name, value] : placeholders) {
      if (!name.empty() && text.compare(i, name.size(), name) == 0) {
        out += value;
        i += name.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

std::vector<std::string> ExpandArguments(std::string_view text, const TPlaceholders& placeholders) {
  std::vector<std::string> words = SplitArgumentText(text);
  for (auto& w : words) w = ExpandPlaceholders(std::move(w), placeholders);
  return words;
}

TArgBuilder& TArgBuilder::Word(std::string_view templ) {
  Args.push_back(ExpandPlaceholders(std::string(templ), placeholders_));
  return *this;
}

TArgBuilder& TArgBuilder::Text(std::string_view text) {
  for (auto& w : ExpandArguments(text, placeholders_)) Args.push_back(std::move(w));
  return *this;
}

TArgBuilder& TArgBuilder::Literal(std::string word) {
  Args.push_back(std::move(word));
  return *this;
}

std::string ArgumentsForDisplay(const std::vector<std::string>& args) {
  std::string out;
  for (const auto& a : args) {
    if (!out.empty()) out += ' ';
    bool plain = !a.empty() && a.find_first_of(" \t\"") == std::string::npos;
    if (plain) {
      out += a;
    } else {
      out += '"';
      for (char c : a) {
        if (c == '"') out += '\\';
        out += c;
      }
      out += '"';
    }
  }
  return out;
}

}  // namespace ts
