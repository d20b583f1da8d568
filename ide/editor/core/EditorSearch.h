#pragma once
// The editor's case-changing commands and its search and replace commands, on any view that
// offers text, caret and selection (TSearchView): Find, Replace, Find Next, a search with a
// dialog's text and options, Replace and Replace All, with the messages they show.
//
// Texts are Windows-1252 bytes and positions are byte positions, which are character
// positions in the editor (one character per byte).
//
// Design choice: a search runs from the caret to the end of the text (the beginning when
// searching up) and never wraps. Replace All searching up starts each search at the start of
// the text it has just inserted, so a replacement that contains the search text is never met
// again and Replace All always ends.
#include <functional>
#include <string>
#include <string_view>

namespace ide {

enum class TCaseCommand { Uppercase, Lowercase, CapitaliseSentence, CapitaliseWords };

// The converted text; only the letters a to z and A to Z change case.
std::string ConvertCase(std::string_view text, TCaseCommand command);

// Letters (also the accented letters of the code page), digits and the underscore.
bool IsWordChar(unsigned char c);
// The text holds something other than white space.
bool HasNonBlank(std::string_view text);

struct TSearchOptions {
  bool matchCase = false;
  bool wholeWord = false;
  bool up = false;
};

struct TSearchMatch {
  int start = -1;
  int length = 0;
  bool Found() const { return start >= 0; }
};

// Searching down: the first match that starts at or after the caret; up: the last match that
// ends at or before it. Without match case, letters compare without regard to case (also the
// accented letters of the code page). An empty search text matches nothing.
TSearchMatch FindInText(std::string_view text, std::string_view what, int caret,
                        const TSearchOptions& options);

// The word Find takes at the caret: the nearest word that begins before the caret, taken whole
// (inside or just after a word, that word; at the first character of a word or after blanks,
// the word before). With sameLineOnly, a word that does not lie on the caret's line is none.
// Empty when there is none.
std::string WordBeforeCaret(std::string_view text, int caret, bool sameLineOnly);

// What the search commands need of the active view.
class TSearchView {
 public:
  virtual ~TSearchView() = default;
  virtual std::string Text() const = 0;
  virtual int Caret() const = 0;
  virtual int SelectionStart() const = 0;
  virtual int SelectionEnd() const = 0;
  // Selects from anchor to caret (equal for no selection) and shows the caret.
  virtual void Select(int anchor, int caret) = 0;
  // Replaces the selection (or inserts at the caret); the caret ends after the new text.
  virtual void ReplaceSelection(std::string_view text) = 0;

  bool HasSelection() const { return SelectionStart() != SelectionEnd(); }
  std::string SelectedText() const;
};

// The text and options a find or replace dialog holds.
struct TSearchDialogState {
  std::string text;
  std::string replacement;
  TSearchOptions options;
};

class TEditorSearch {
 public:
  struct THooks {
    // An information message with an OK button.
    std::function<void(const std::string& message)> information;
    // Opens the modeless Find dialog (replace false) or Replace dialog with its state.
    std::function<void(bool replace)> openDialog;
    std::function<void()> closeReplaceDialog;
    // Lets pending window messages run (between the replacements of Replace All).
    std::function<void()> processMessages;
  };

  explicit TEditorSearch(THooks hooks);

  // "&Find...": takes the search text from the selection or the word at the caret and opens the
  // Find dialog (direction down).
  void Find(TSearchView& view);
  // "&Replace...": as Find, with the Replace dialog (direction down, whole word).
  void Replace(TSearchView& view);
  // "Find &Next" (F3).
  void FindNext(TSearchView& view);
  // A search with a dialog's text and options from the caret; true when a match was selected.
  // Shows "Search string "x" not found" when nothing was found and Replace All is not running.
  bool Search(TSearchView& view, const TSearchDialogState& dialog);
  // The Replace dialog's "Replace": replaces the selection, then searches on.
  void ReplaceOnce(TSearchView& view);
  // The Replace dialog's "Replace All"; the number of replacements.
  int ReplaceAll(TSearchView& view);

  TSearchDialogState findDialog;     // direction down
  TSearchDialogState replaceDialog;  // direction down, whole word
  std::string lastSearchText;
  bool replaceAllRunning = false;

 private:
  // Step 2 of Find: the selection when it holds more than blanks, else the word at the caret.
  static std::string SearchTextAt(const TSearchView& view);
  THooks hooks_;
};

}  // namespace ide
