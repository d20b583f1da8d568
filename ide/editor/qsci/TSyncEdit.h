#pragma once
// Synchronised editing: within a marked range of the text, every name that occurs more than once
// can be edited in all its places at once. The range gets a light green background, the names
// that take part are underlined in the button-face colour, and the name the caret stands in is
// framed blue in all its places, each place holding one of Scintilla's multiple selections, so
// typing, deleting and pasting act on all of them together.
//
// Design choice: the places are found again after every change instead of being moved along with
// the edits: the range keeps its start and grows or shrinks with the edits inside it, and a scan
// of the lexer's name tokens in it gives the groups. Names are compared without regard to case,
// as the compiler compares them; reserved words never take part. An edit outside the range, the
// caret leaving it, or Esc ends synchronised editing.
#include <QObject>
#include <string>
#include <vector>

#include "ide/editor/core/LexerDefinition.h"

namespace ide {

class TSynMemo;

class TSyncEdit : public QObject {
  Q_OBJECT

 public:
  static constexpr TColor kRangeBack = Rgb(224, 255, 224);
  static constexpr TColor kActiveFrame = Rgb(0, 0, 255);
  static constexpr TColor kInactiveLine = SystemColor(scBtnFace);
  // Scintilla indicators: the range background, the active words' frames, the inactive words'
  // underlines.
  static constexpr int kRangeIndicator = 12, kActiveIndicator = 13, kInactiveIndicator = 14;

  explicit TSyncEdit(TSynMemo& memo);

  // Starts on the selection; false (nothing changes) when it holds no name that occurs twice.
  bool Start();
  void Stop();
  bool Active() const { return active_; }
  // The range (control positions) and the places of the names that take part, each group sorted.
  int RangeStart() const { return start_; }
  int RangeEnd() const { return end_; }
  struct TPlace {
    int start, end;
    bool operator==(const TPlace&) const = default;
  };
  const std::vector<std::vector<TPlace>>& Groups() const { return groups_; }
  // The group the caret stands in, -1 when none.
  int ActiveGroup() const { return activeGroup_; }

  // From the control: a change of the text and a move of the caret.
  void TextChanged(int position, int inserted, int deleted);
  void CaretMoved();

 private:
  void Scan();
  void Draw();
  void Activate();

  TSynMemo& memo_;
  bool active_ = false;
  bool busy_ = false;     // the selections are being set
  bool pending_ = false;  // an edit is waiting for the groups to be found again
  int start_ = 0, end_ = 0;
  std::vector<std::vector<TPlace>> groups_;
  int activeGroup_ = -1;
};

}  // namespace ide
