#pragma once
// An editor view (the main view and the split view of the main window share one text buffer):
// QScintilla with the IDE's fixed settings, its own syntax lexer, the gutter of line numbers,
// change marks and fold buttons, line colour marks, and the key and mouse events the main window
// reacts to.
//
// Gutter: margin 0 the line numbers (band 0, button-face colour), margin 1 a 3-pixel gap, margin
// 2 the 5-pixel band that marks modified and new lines, margin 3 the fold buttons; 39 pixels in
// all without line numbers. A click on a fold button folds or unfolds the range and shows its
// caption while it is folded.
//
// Design choice: text crosses the view's edge as Windows-1252 bytes (TextBytes, SetTextBytes, and
// character positions for those bytes); inside, the control holds UTF-8, so every character of
// the code page, the euro sign included, is shown as itself.
#include <Qsci/qsciscintilla.h>

#include <QLabel>

#include <functional>
#include <string>
#include <string_view>

#include "ide/editor/core/EditorSearch.h"
#include "ide/editor/core/LexerDefinition.h"
#include "ide/editor/core/LineColors.h"
#include "ide/editor/core/TextExport.h"
#include "ide/editor/qsci/TSyntaxLexer.h"

namespace ide {

class TSyncEdit;

class TSynMemo : public QsciScintilla {
  Q_OBJECT

 public:
  static constexpr int kLineNumberMargin = 0, kGapMargin = 1, kChangeMargin = 2, kFoldMargin = 3;
  static constexpr int kGutterWidth = 39, kBand0Width = 17, kGapWidth = 3, kChangeWidth = 5;
  static constexpr int kChangeMarker = 1;
  static constexpr TColor kChangeColor = Rgb(255, 238, 98);
  static constexpr TColor kFoldButtonPen = Rgb(165, 165, 165);

  explicit TSynMemo(QWidget* parent = nullptr);

  TSyntaxLexer* SyntaxLexer() const { return lexer_; }

  // Text and positions as Windows-1252 bytes. SetTextBytes brings a page's text in: no line
  // counts as changed and there is nothing to undo.
  void SetTextBytes(std::string_view bytes);
  std::string TextBytes() const;
  std::string SelectedBytes() const;
  int CharToPosition(int charIndex) const;
  int PositionToChar(int position) const;

  // The gutter: its whole width and the width of band 0 (the line numbers).
  void SetGutter(int gutterWidth, int band0Width);
  int GutterWidth() const;
  int Band0Width() const;
  // The background of the gutter beside band 0 (the editor background).
  void SetGutterBackground(TColor color);
  void SetLineNumbersShown(bool shown);
  bool LineNumbersShown() const { return lineNumbersShown_; }
  // "Courier New" 8 pt.
  static QFont LineNumberFont();

  void SetRightMargin(int column, bool shown);
  int RightMarginColumn() const;
  bool RightMarginShown() const;
  // The option is kept for the dialog; the control has no smart caret of its own.
  void SetSmartCaret(bool on) { smartCaret_ = on; }
  bool SmartCaret() const { return smartCaret_; }

  // Change marks of band 2: set on every line an edit touches, cleared by a save.
  bool LineMarkedChanged(int line) const;
  void ClearChangeMarks();

  // Line colours: the marks of the current page (null when none) and the highlighted line,
  // owned by the caller. RefreshLineColors draws them again (also done after lines were added or
  // removed, since marks keep their line numbers).
  void SetLineColorSource(const TLineColorList* marks, const THighlightedLine* highlighted);
  void RefreshLineColors();
  // The colours drawn on a line by the marks: text and background, none when unmarked.
  TLineColors DrawnLineColors(int line) const;

  // Staple lines: dotted, RGB(164,164,164), at the indentation of the range's start line.
  static constexpr TColor kStapleColor = Rgb(164, 164, 164);
  // The staples drawn now: the x position in the viewport and the top and bottom y of each.
  struct TStapleShape {
    int x = 0, top = 0, bottom = 0;
    bool operator==(const TStapleShape&) const = default;
  };
  std::vector<TStapleShape> VisibleStaples() const;

  // Folds or unfolds the range that starts on the line, showing its caption while folded.
  void ToggleFoldAt(int line);

  // The text between two positions of the control as the view draws it: runs of one style each,
  // with its colours and font style, reserved words in the case they are shown in.
  std::vector<TStyledRun> StyledRuns(int startPos, int endPos) const;
  // "Copy also as RTF": text copied or dragged from the view also goes to the clipboard as RTF
  // ("text/rtf"), in the view's colours and font. On by default.
  void SetCopyAsRtf(bool on) { copyAsRtf_ = on; }
  bool CopyAsRtf() const { return copyAsRtf_; }

  // Search match: the match a search has just selected is drawn white on black until the
  // selection changes.
  static constexpr TColor kSearchMatchText = clWhite, kSearchMatchBack = clBlack;
  void ShowSearchMatch();
  bool SearchMatchShown() const { return matchStart_ >= 0; }

  // Hints, on RGB(255,255,198): over the gutter the line, over a collapsed range's caption the
  // lines it hides (at most kHintLines), over a token what the token-hint source says (none
  // without one), and while the vertical scroll bar is dragged the top line.
  static constexpr TColor kHintBack = Rgb(255, 255, 198);
  static constexpr int kHintLines = 20;
  std::string HintAt(const QPoint& viewportPos) const;
  std::string ScrollHint() const;
  using TTokenHintSource = std::function<std::string(const std::string& tokenText, int tokenKind)>;
  void SetTokenHintSource(TTokenHintSource source) { tokenHint_ = std::move(source); }
  QLabel* HintWindow() const { return hint_; }

  // Synchronised editing (Ctrl+Shift+J on a selection, Esc ends it).
  TSyncEdit& SyncEdit() const { return *sync_; }

  // A search view on this control.
  TSearchView& SearchView() { return searchView_; }

 signals:
  void functionKeyPressed(int key);  // F9 to F12, whatever modifiers are down
  void nextPageRequested();          // Ctrl+Tab with an empty selection
  void keyPressedInView();
  void keyReleasedInView(int key);
  void selectionToReport();  // Shift released after a key press, or a mouse button released
  void navigateRequested(bool forward);
  // The user asked for the context menu at a point of the screen.
  void contextMenuRequested(const QPoint& globalPos);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  QMimeData* toMimeData(const QByteArray& text, bool rectangular) const override;
  bool focusNextPrevChild(bool next) override;

 private:
  class TView : public TSearchView {
   public:
    explicit TView(TSynMemo& memo) : memo_(memo) {}
    std::string Text() const override { return memo_.TextBytes(); }
    int Caret() const override;
    int SelectionStart() const override;
    int SelectionEnd() const override;
    void Select(int anchor, int caret) override;
    void ReplaceSelection(std::string_view text) override;

   private:
    TSynMemo& memo_;
  };

  void ApplyFixedSettings();
  void OnModified(int position, int type, int length, int linesAdded);
  long Send(unsigned int msg, unsigned long w = 0, long l = 0) const;
  int BackgroundMarker(TColor color);

  TSyntaxLexer* lexer_;
  TView searchView_;
  bool lineNumbersShown_ = false;
  bool smartCaret_ = false;
  bool shiftDown_ = false;
  int band0Width_ = kBand0Width;
  const TLineColorList* marks_ = nullptr;
  const THighlightedLine* highlighted_ = nullptr;
  std::vector<TColor> markerColors_;  // background colour of each marker of the pool
  bool refreshQueued_ = false;
  bool copyAsRtf_ = true;
  TSyncEdit* sync_ = nullptr;
  QLabel* hint_ = nullptr;
  TTokenHintSource tokenHint_;
  void ShowHint(const std::string& text, const QPoint& globalPos);
  long matchStart_ = -1, matchEnd_ = -1;  // the search match shown, -1 when none
};

}  // namespace ide
