// Synchronised editing on Scintilla's multiple selections.
#include "ide/editor/qsci/TSyncEdit.h"

#include <QTimer>
#include <map>

#include "ide/editor/qsci/EditorColors.h"
#include "ide/editor/qsci/TSynMemo.h"
#include "platform/Text.h"

namespace ide {

namespace {

constexpr int kNameKind = 2;

long Bgr(TColor c) {
  const QColor q = ToQColor(c);
  return q.red() | (q.green() << 8) | (q.blue() << 16);
}

}  // namespace

TSyncEdit::TSyncEdit(TSynMemo& memo) : QObject(&memo), memo_(memo) {
  using B = QsciScintillaBase;
  const struct {
    int indicator, style;
    TColor color;
  } looks[] = {{kRangeIndicator, B::INDIC_FULLBOX, kRangeBack},
               {kActiveIndicator, B::INDIC_BOX, kActiveFrame},
               {kInactiveIndicator, B::INDIC_PLAIN, kInactiveLine}};
  for (const auto& look : looks) {
    memo_.SendScintilla(B::SCI_INDICSETSTYLE, look.indicator, long(look.style));
    memo_.SendScintilla(B::SCI_INDICSETFORE, look.indicator, Bgr(look.color));
    memo_.SendScintilla(B::SCI_INDICSETUNDER, look.indicator, 1L);
  }
  memo_.SendScintilla(B::SCI_INDICSETALPHA, kRangeIndicator, 255L);
  memo_.SendScintilla(B::SCI_INDICSETOUTLINEALPHA, kRangeIndicator, 255L);
  memo_.SendScintilla(B::SCI_SETMULTIPLESELECTION, 1L);
  memo_.SendScintilla(B::SCI_SETADDITIONALSELECTIONTYPING, 1L);
}

bool TSyncEdit::Start() {
  using B = QsciScintillaBase;
  const int from = static_cast<int>(memo_.SendScintilla(B::SCI_GETSELECTIONSTART));
  const int to = static_cast<int>(memo_.SendScintilla(B::SCI_GETSELECTIONEND));
  if (to <= from) return false;
  start_ = from;
  end_ = to;
  Scan();
  if (groups_.empty()) return false;
  active_ = true;
  memo_.SendScintilla(B::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(from));
  Draw();
  Activate();
  return true;
}

void TSyncEdit::Stop() {
  using B = QsciScintillaBase;
  if (!active_) return;
  active_ = false;
  groups_.clear();
  activeGroup_ = -1;
  const long length = memo_.SendScintilla(B::SCI_GETLENGTH);
  for (int indicator : {kRangeIndicator, kActiveIndicator, kInactiveIndicator}) {
    memo_.SendScintilla(B::SCI_SETINDICATORCURRENT, indicator);
    memo_.SendScintilla(B::SCI_INDICATORCLEARRANGE, 0UL, length);
  }
  const long caret = memo_.SendScintilla(B::SCI_GETCURRENTPOS);
  busy_ = true;
  memo_.SendScintilla(B::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(caret));
  busy_ = false;
}

void TSyncEdit::Scan() {
  groups_.clear();
  std::map<std::string, std::vector<TPlace>> byName;
  std::vector<std::string> order;
  const std::string text = memo_.TextBytes();
  for (const TLexToken& t : memo_.SyntaxLexer()->Tokens()) {
    if (t.kind != kNameKind || t.keywordRule >= 0 || t.length <= 0) continue;
    const int s = memo_.CharToPosition(t.start), e = memo_.CharToPosition(t.End());
    if (s < start_ || e > end_) continue;
    const std::string key =
        plat::LowerAscii(text.substr(static_cast<size_t>(t.start), static_cast<size_t>(t.length)));
    if (key.empty() || key[0] == '#') continue;
    auto& places = byName[key];
    if (places.empty()) order.push_back(key);
    places.push_back(TPlace{s, e});
  }
  for (const std::string& key : order)
    if (byName[key].size() > 1) groups_.push_back(byName[key]);
}

void TSyncEdit::Draw() {
  using B = QsciScintillaBase;
  const long length = memo_.SendScintilla(B::SCI_GETLENGTH);
  for (int indicator : {kRangeIndicator, kActiveIndicator, kInactiveIndicator}) {
    memo_.SendScintilla(B::SCI_SETINDICATORCURRENT, indicator);
    memo_.SendScintilla(B::SCI_INDICATORCLEARRANGE, 0UL, length);
  }
  memo_.SendScintilla(B::SCI_SETINDICATORCURRENT, kRangeIndicator);
  memo_.SendScintilla(B::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start_), long(end_ - start_));
  for (int g = 0; g < static_cast<int>(groups_.size()); ++g) {
    memo_.SendScintilla(B::SCI_SETINDICATORCURRENT,
                        g == activeGroup_ ? kActiveIndicator : kInactiveIndicator);
    for (const TPlace& p : groups_[g])
      memo_.SendScintilla(B::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(p.start),
                          long(p.end - p.start));
  }
}

void TSyncEdit::Activate() {
  using B = QsciScintillaBase;
  const int caret = static_cast<int>(memo_.SendScintilla(B::SCI_GETCURRENTPOS));
  int group = -1, place = -1;
  for (int g = 0; g < static_cast<int>(groups_.size()) && group < 0; ++g)
    for (int p = 0; p < static_cast<int>(groups_[g].size()); ++p)
      if (caret >= groups_[g][p].start && caret <= groups_[g][p].end) {
        group = g;
        place = p;
        break;
      }
  const bool changed = group != activeGroup_;
  activeGroup_ = group;
  if (changed) Draw();
  if (group < 0) return;
  // One caret in every place of the name, at the same offset as the caret the user moves.
  const int offset = caret - groups_[group][place].start;
  const int selections = static_cast<int>(memo_.SendScintilla(B::SCI_GETSELECTIONS));
  if (selections == static_cast<int>(groups_[group].size()) && !changed) return;
  busy_ = true;
  memo_.SendScintilla(B::SCI_SETSELECTION, static_cast<unsigned long>(caret), long(caret));
  for (int p = 0; p < static_cast<int>(groups_[group].size()); ++p) {
    if (p == place) continue;
    const int at = std::min(groups_[group][p].start + offset, groups_[group][p].end);
    memo_.SendScintilla(B::SCI_ADDSELECTION, static_cast<unsigned long>(at), long(at));
  }
  memo_.SendScintilla(B::SCI_SETMAINSELECTION, 0UL);
  busy_ = false;
}

void TSyncEdit::TextChanged(int position, int inserted, int deleted) {
  if (!active_) return;
  if (position < start_) {
    if (position + deleted > start_) {
      Stop();  // the edit reaches into the range from before it
      return;
    }
    start_ += inserted - deleted;
    end_ += inserted - deleted;
  } else if (position <= end_) {
    end_ = std::max(start_, end_ + inserted - std::min(deleted, end_ - position));
  } else {
    Stop();
    return;
  }
  // The groups and their look are rebuilt once the edit (in all places) is complete; until then
  // the caret's moves are the edit's own.
  if (pending_) return;
  pending_ = true;
  QTimer::singleShot(0, this, [this] {
    pending_ = false;
    if (!active_) return;
    Scan();
    activeGroup_ = -1;
    Draw();
    const int caret = static_cast<int>(memo_.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    for (int g = 0; g < static_cast<int>(groups_.size()); ++g)
      for (const TPlace& p : groups_[g])
        if (caret >= p.start && caret <= p.end) activeGroup_ = g;
    Draw();
  });
}

void TSyncEdit::CaretMoved() {
  if (!active_ || busy_ || pending_) return;
  const int caret = static_cast<int>(memo_.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
  if (caret < start_ || caret > end_) {
    Stop();
    return;
  }
  // Moving to another name: its places take the carets.
  const int before = activeGroup_;
  int group = -1;
  for (int g = 0; g < static_cast<int>(groups_.size()); ++g)
    for (const TPlace& p : groups_[g])
      if (caret >= p.start && caret <= p.end) group = g;
  if (group != before) {
    if (memo_.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONS) > 1) {
      busy_ = true;
      memo_.SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(caret));
      busy_ = false;
    }
    Activate();
  }
}

}  // namespace ide
