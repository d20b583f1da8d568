#pragma once
// Argument texts of the tool steps. Each driver builds a tool's arguments as one text from fixed
// pieces with placeholders ("$source", "$root/", "$lib", ...) and the user's extra options. We
// split that text into an argument vector first, the way the Windows C run-time splits a command
// line (blanks separate, double quotes group and are dropped), and only then fill in the
// placeholders word by word: a source name or kit folder holding blanks or quotes therefore stays
// one argument, and nothing in a value can open a new one. The vector goes to posix_spawn as it is.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ts {

// Placeholder name and its value, replaced in the order given.
using TPlaceholders = std::vector<std::pair<std::string, std::string>>;

// Splits an argument text into words. Blanks and tabs separate words; a double quote starts or
// ends a quoted stretch and is removed; 2n backslashes before a quote give n backslashes and the
// quote acts, 2n+1 give n backslashes and a literal quote; other backslashes are kept. A pair of
// quotes with nothing between them still gives an (empty) word.
std::vector<std::string> SplitArgumentText(std::string_view text);

// Every occurrence of every placeholder, left to right; where two could start at one place the
// earlier in the list wins. Filled-in values are not scanned again.
std::string ExpandPlaceholders(std::string text, const TPlaceholders& placeholders);

// SplitArgumentText, then ExpandPlaceholders on each word.
std::vector<std::string> ExpandArguments(std::string_view text, const TPlaceholders& placeholders);

// Builds a tool's argument vector piece by piece, in the order of its argument text. Fixed
// pieces are whole words with placeholders (a filled-in path stays one word, whatever it holds);
// the user's extra options are split into words first and then filled in the same way.
class TArgBuilder {
 public:
  explicit TArgBuilder(TPlaceholders placeholders) : placeholders_(std::move(placeholders)) {}
  // One word, placeholders filled.
  TArgBuilder& Word(std::string_view templ);
  // A text of several words (user options), split, then filled word by word.
  TArgBuilder& Text(std::string_view text);
  // One word taken as it is (a path the user named, which is never expanded).
  TArgBuilder& Literal(std::string word);
  std::vector<std::string> Args;

 private:
  TPlaceholders placeholders_;
};

// The words joined by blanks, each holding a blank or quote put in double quotes: for messages
// and logs only, never for running anything.
std::string ArgumentsForDisplay(const std::vector<std::string>& args);

}  // namespace ts
