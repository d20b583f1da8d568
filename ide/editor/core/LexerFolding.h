#pragma once
// Folding: the foldable ranges a definition's folding constructs find in a token list, and the
// fold level of every line that the editor control draws its fold buttons from.
//
// Ranges nest. An end condition closes the innermost open range whose construct it matches;
// ranges opened after that one and still open are dropped with it, as are ranges that are still
// open at the end of the text, since a range has an extent only once its end is found. A
// construct that is not enabled opens no ranges. A range folds only when its end lies on a
// later line than its start.
//
// Design choice: the ranges are found over the whole token list every time. The constructs look
// back at earlier tokens and an unclosed range changes what later end tokens close, so no line
// of the text can be judged without everything before it; a whole pass over the tokens is cheap
// next to the tokenising itself.
#include <QString>
#include <string>
#include <vector>

#include "ide/editor/core/LexerDefinition.h"
#include "ide/editor/core/LexerScanner.h"

namespace ide {

struct TFoldRange {
  int construct = -1;  // index of the folding construct
  int startToken = 0;  // indices into the token list
  int endToken = 0;
  int startPos = 0;  // character span from the start token's start to the end token's end
  int endPos = 0;
  std::string caption;  // shown while collapsed
};

// The lines of a text: CR LF, LF and a lone CR each end a line; a text always has line 0.
class TLineIndex {
 public:
  explicit TLineIndex(const QString& text);
  int LineCount() const { return static_cast<int>(starts_.size()); }
  int LineStart(int line) const { return starts_[line]; }
  // The line holding the character position (positions past the end: the last line).
  int LineOf(int pos) const;

 private:
  std::vector<int> starts_;
};

// Every closed range, in the order of their start tokens (outer before inner).
std::vector<TFoldRange> FindFoldRanges(const TLexerDefinition& definition, const QString& text,
                                       const std::vector<TLexToken>& tokens);

// The fold state of one line: its level (the number of foldable ranges around it) and whether a
// foldable range starts on it, with the caption of the outermost such range.
struct TLineFold {
  int level = 0;
  bool header = false;
  std::string caption;

  bool operator==(const TLineFold&) const = default;
};

// A staple line: the vertical line drawn beside a range of a construct whose staple-line switch
// is on, from below its start line to its end line.
struct TStaple {
  int startLine = 0;
  int endLine = 0;
  bool operator==(const TStaple&) const = default;
};

// The staples of the ranges, outer before inner; ranges that start and end on one line have none.
std::vector<TStaple> StapleLines(const TLexerDefinition& definition, const std::vector<TFoldRange>& ranges,
                                 const TLineIndex& lines);

// One entry per line. A line on which a range starts takes the level of the ranges that enclose
// that range, so the range's own lines, up to and including its end line, lie above it.
std::vector<TLineFold> FoldLevels(const std::vector<TFoldRange>& ranges, const TLineIndex& lines);

}  // namespace ide
