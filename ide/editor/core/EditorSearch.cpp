// Case conversion, text search and the search commands' flow.
#include "ide/editor/core/EditorSearch.h"

#include <algorithm>

namespace ide {

namespace {

bool IsLowerAz(char c) {
  return c >= 'a' && c <= 'z';
}
char UpperAz(char c) {
  return IsLowerAz(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
char LowerAz(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAll(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = LowerAz(c);
  return s;
}

std::string CapitaliseSentences(std::string_view text) {
  std::string s = LowerAll(text);
  bool sentenceStart = true;
  for (char& c : s) {
    if (sentenceStart && IsLowerAz(c)) {
      c = UpperAz(c);
      sentenceStart = false;
    } else if (sentenceStart && c != '\n' && c != '\r' && c != ' ' && c != '\'' && c != ';') {
      sentenceStart = false;  // a digit or other sign after the end of a sentence cancels the capital
    } else if (c == '.' || c == '!' || c == '?') {
      sentenceStart = true;
    }
  }
  return s;
}

std::string CapitaliseWords(std::string_view text) {
  std::string s = LowerAll(text);
  bool wordStart = true;
  for (char& c : s) {
    if (wordStart && IsLowerAz(c)) {
      c = UpperAz(c);
      wordStart = false;
    } else if (c == '\n' || c == '\r' || c == ' ' || c == '"' || c == '.' || c == ';' || c == '_') {
      wordStart = true;
    }
  }
  return s;
}

// Letter case folding over the code page: ASCII, the Latin-1 letters and the five letter pairs
// of 0x80-0x9F.
unsigned char Fold(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  switch (c) {
    case 0x8A:
      return 0x9A;
    case 0x8C:
      return 0x9C;
    case 0x8E:
      return 0x9E;
    case 0x9F:
      return 0xFF;
    default:
      return c;
  }
}

bool MatchesAt(std::string_view text, std::string_view what, size_t at, const TSearchOptions& options) {
  for (size_t k = 0; k < what.size(); ++k) {
    const unsigned char a = static_cast<unsigned char>(text[at + k]), b = static_cast<unsigned char>(what[k]);
    if (options.matchCase ? a != b : Fold(a) != Fold(b)) return false;
  }
  if (options.wholeWord) {
    if (at > 0 && IsWordChar(static_cast<unsigned char>(text[at - 1]))) return false;
    const size_t end = at + what.size();
    if (end < text.size() && IsWordChar(static_cast<unsigned char>(text[end]))) return false;
  }
  return true;
}

}  // namespace

std::string ConvertCase(std::string_view text, TCaseCommand command) {
  switch (command) {
    case TCaseCommand::Uppercase: {
      std::string s(text);
      for (char& c : s) c = UpperAz(c);
      return s;
    }
    case TCaseCommand::Lowercase:
      return LowerAll(text);
    case TCaseCommand::CapitaliseSentence:
      return CapitaliseSentences(text);
    case TCaseCommand::CapitaliseWords:
      return CapitaliseWords(text);
  }
  return std::string(text);
}

bool IsWordChar(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') return true;
  if (c >= 0xC0) return c != 0xD7 && c != 0xF7;
  return c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F ||
         c == 0xAA || c == 0xB5 || c == 0xBA;
}

bool HasNonBlank(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > ' '; });
}

TSearchMatch FindInText(std::string_view text, std::string_view what, int caret,
                        const TSearchOptions& options) {
  const int n = static_cast<int>(text.size()), m = static_cast<int>(what.size());
  if (m == 0 || m > n) return {};
  const int from = std::clamp(caret, 0, n);
  if (!options.up) {
    for (int i = from; i + m <= n; ++i)
      if (MatchesAt(text, what, static_cast<size_t>(i), options)) return {i, m};
  } else {
    for (int i = from - m; i >= 0; --i)
      if (MatchesAt(text, what, static_cast<size_t>(i), options)) return {i, m};
  }
  return {};
}

std::string WordBeforeCaret(std::string_view text, int caret, bool sameLineOnly) {
  const int n = static_cast<int>(text.size());
  const int c = std::clamp(caret, 0, n);
  int j = c - 1;
  while (j >= 0 && !IsWordChar(static_cast<unsigned char>(text[j]))) --j;
  if (j < 0) return {};
  int start = j, end = j + 1;
  while (start > 0 && IsWordChar(static_cast<unsigned char>(text[start - 1]))) --start;
  while (end < n && IsWordChar(static_cast<unsigned char>(text[end]))) ++end;
  if (sameLineOnly) {
    const std::string_view between = text.substr(start, c - start);
    if (between.find_first_of("\r\n") != std::string_view::npos) return {};
  }
  return std::string(text.substr(start, end - start));
}

std::string TSearchView::SelectedText() const {
  const int a = std::min(SelectionStart(), SelectionEnd()), b = std::max(SelectionStart(), SelectionEnd());
  const std::string text = Text();
  const int n = static_cast<int>(text.size());
  return text.substr(std::clamp(a, 0, n), std::clamp(b, 0, n) - std::clamp(a, 0, n));
}

TEditorSearch::TEditorSearch(THooks hooks) : hooks_(std::move(hooks)) {
  replaceDialog.options.wholeWord = true;
}

std::string TEditorSearch::SearchTextAt(const TSearchView& view) {
  const std::string selection = view.SelectedText();
  if (HasNonBlank(selection)) return selection;
  return WordBeforeCaret(view.Text(), view.Caret(), true);
}

void TEditorSearch::Find(TSearchView& view) {
  lastSearchText.clear();
  findDialog.text = SearchTextAt(view);
  if (hooks_.openDialog) hooks_.openDialog(false);
}

void TEditorSearch::Replace(TSearchView& view) {
  lastSearchText.clear();
  replaceDialog.text = SearchTextAt(view);
  if (hooks_.openDialog) hooks_.openDialog(true);
}

void TEditorSearch::FindNext(TSearchView& view) {
  const std::string selection = view.SelectedText();
  if (HasNonBlank(selection)) {
    findDialog.text = selection;
    lastSearchText = selection;
    Search(view, findDialog);
  } else if (!findDialog.text.empty()) {
    Search(view, findDialog);
  } else {
    findDialog.text = WordBeforeCaret(view.Text(), view.Caret(), false);
    lastSearchText = findDialog.text;
    if (hooks_.openDialog) hooks_.openDialog(false);
  }
}

bool TEditorSearch::Search(TSearchView& view, const TSearchDialogState& dialog) {
  lastSearchText = dialog.text;
  const TSearchMatch m = FindInText(view.Text(), dialog.text, view.Caret(), dialog.options);
  if (m.Found()) {
    if (dialog.options.up)
      view.Select(m.start + m.length, m.start);
    else
      view.Select(m.start, m.start + m.length);
    return true;
  }
  if (!replaceAllRunning && hooks_.information)
    hooks_.information("Search string \"" + lastSearchText + "\" not found");
  return false;
}

void TEditorSearch::ReplaceOnce(TSearchView& view) {
  if (view.HasSelection()) view.ReplaceSelection(replaceDialog.replacement);
  Search(view, replaceDialog);
}

int TEditorSearch::ReplaceAll(TSearchView& view) {
  replaceAllRunning = true;
  if (hooks_.closeReplaceDialog) hooks_.closeReplaceDialog();
  int count = 0;
  auto replace = [&] {
    view.ReplaceSelection(replaceDialog.replacement);
    ++count;
    // Searching up, the next search starts before the inserted text, never inside it.
    if (replaceDialog.options.up) {
      const int start = view.Caret() - static_cast<int>(replaceDialog.replacement.size());
      view.Select(start, start);
    }
  };
  if (view.HasSelection()) replace();
  bool found = Search(view, replaceDialog);
  while (found) {
    replace();
    found = Search(view, replaceDialog);
    if (hooks_.processMessages) hooks_.processMessages();
  }
  replaceAllRunning = false;
  if (count == 0 && hooks_.information)
    hooks_.information("The replace string \"" + lastSearchText + "\" cannot be found");
  return count;
}

}  // namespace ide
