// The terminal names and the reserved-word table of the language grammars, both made from the one
// terminal list. A terminal is a reserved word when its text is a word (letters only); the scanner
// looks a word up by its first letter and then compares length and characters, so the table is
// kept in 26 small buckets.
#include "compiler/frontend/CorvaneTokens.h"

#include <array>
#include <vector>

namespace cv {

namespace {

struct TTerminalEntry {
  int number;
  std::string_view text;
};

constexpr TTerminalEntry kTerminals[] = {
#define CORVANE_ENTRY(name, number, text) {number, text},
    CORVANE_TERMINALS(CORVANE_ENTRY)
#undef CORVANE_ENTRY
};
static_assert(sizeof(kTerminals) / sizeof(kTerminals[0]) == kLastTerminal + 1,
              "every terminal from 0 to the last has an entry");

constexpr bool TerminalsInNumberOrder() {
  for (int i = 0; i <= kLastTerminal; ++i)
    if (kTerminals[i].number != i) return false;
  return true;
}
static_assert(TerminalsInNumberOrder(), "the terminal list is indexed by number");

constexpr bool IsWordText(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

using TKeywordBuckets = std::array<std::vector<TTerminalEntry>, 26>;

const TKeywordBuckets& Keywords() {
  static const TKeywordBuckets buckets = [] {
    TKeywordBuckets b;
    // Terminals 0 to 8 are token classes and ":", never words; from 9 on every all-letter terminal
    // is reserved.
    for (const auto& t : kTerminals)
      if (t.number >= 9 && IsWordText(t.text)) b[t.text[0] - 'A'].push_back(t);
    return b;
  }();
  return buckets;
}

}  // namespace

std::string_view TerminalName(int passNumber) {
  if (passNumber < 0 || passNumber > kLastTerminal) return {};
  return kTerminals[passNumber].text;
}

int KeywordKind(std::string_view upperWord) {
  if (upperWord.empty() || upperWord[0] < 'A' || upperWord[0] > 'Z') return PassSym::tIdentifier;
  for (const auto& k : Keywords()[upperWord[0] - 'A'])
    if (k.text.size() == upperWord.size() && k.text == upperWord) return k.number;
  return PassSym::tIdentifier;
}

}  // namespace cv
