// Line colour marks.
#include "ide/editor/core/LineColors.h"

#include <algorithm>

namespace ide {

void TLineColorList::Add(int32_t line, TColor backColor, TColor foreColor) {
  items_.push_back(TLineColor{line, backColor, foreColor});
}

const TLineColor* TLineColorList::Find(int32_t line) const {
  auto it =
      std::find_if(items_.begin(), items_.end(), [line](const TLineColor& m) { return m.Line == line; });
  return it == items_.end() ? nullptr : &*it;
}

void TLineColorList::Remove(int32_t line) {
  auto it =
      std::find_if(items_.begin(), items_.end(), [line](const TLineColor& m) { return m.Line == line; });
  if (it != items_.end()) items_.erase(it);
}

void THighlightedLine::Set(int32_t line, TColor backColor, TColor foreColor) {
  Line = line;
  BackColor = backColor;
  ForeColor = foreColor;
}

std::optional<TLineColors> LineColorsFor(int32_t line, const TLineColorList* marks,
                                         const THighlightedLine& highlighted) {
  if (highlighted.Line >= 0 && highlighted.Line == line)
    return TLineColors{highlighted.ForeColor, highlighted.BackColor};
  if (marks)
    if (const TLineColor* mark = marks->Find(line)) return TLineColors{mark->ForeColor, mark->BackColor};
  return std::nullopt;
}

}  // namespace ide
