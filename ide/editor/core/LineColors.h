#pragma once
// Line colour marks: the per-file marks that plug-ins set (TLineColorList) and the one
// highlighted line that a jump to a compiler message sets, and the rule by which a drawn line
// takes its colours from them.
//
// Design choice: marks are kept by line number only and never move with the text, as the
// plug-ins that set them count lines themselves; several marks may name one line, the first one
// counts, and a mark for a line beyond the end of the text waits until the text reaches it.
#include <cstdint>
#include <optional>
#include <vector>

#include "ide/editor/core/LexerDefinition.h"

namespace ide {

struct TLineColor {
  int32_t Line = 0;  // zero-based
  TColor BackColor = clNone;
  TColor ForeColor = clNone;

  bool operator==(const TLineColor&) const = default;
};

class TLineColorList {
 public:
  TLineColorList() { items_.reserve(16); }

  // Appends a mark; an earlier mark of the same line stays in front of it.
  void Add(int32_t line, TColor backColor, TColor foreColor);
  // The first mark of the line, or null.
  const TLineColor* Find(int32_t line) const;
  // Removes the first mark of the line; nothing when there is none.
  void Remove(int32_t line);
  void Clear() { items_.clear(); }

  const std::vector<TLineColor>& Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }

 private:
  std::vector<TLineColor> items_;
};

// The highlighted line of the main window.
struct THighlightedLine {
  int32_t Line = -1;  // none
  TColor BackColor = Rgb(128, 0, 0);
  TColor ForeColor = clWhite;

  void Set(int32_t line, TColor backColor, TColor foreColor);
  // No line, maroon background, white text.
  void Clear() { *this = THighlightedLine(); }
};

struct TLineColors {
  TColor ForeColor = clNone;
  TColor BackColor = clNone;

  bool operator==(const TLineColors&) const = default;
};

// The colours a line is drawn in: the highlighted line's when it is that line, else the first
// mark's of the current page, else none (the editor's own colours stay). marks may be null when
// no page is open.
std::optional<TLineColors> LineColorsFor(int32_t line, const TLineColorList* marks,
                                         const THighlightedLine& highlighted);

}  // namespace ide
