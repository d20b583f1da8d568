#pragma once
// The two editor views of the main window and the state the main window keeps for them: the
// editor's instance of the BASIC definition, which definition the current page uses, the
// keyword display case, the highlighted line and the current page's line marks, and the
// undo-after-save switch of the shared text buffer. OptionsToSyntax and SyntaxToOptions move the
// editor options between the options dialog's state and the views.
//
// Design choice: the split view shows the main view's document, so text, styles, fold levels,
// change marks and line colours are one; each view keeps its own lexer (computing the same
// styles) and its own folded ranges.
#include <QObject>
#include <functional>
#include <string>
#include <unordered_map>

#include "ide/editor/core/EditorOptions.h"
#include "ide/editor/core/Highlighters.h"
#include "ide/editor/core/LineColors.h"
#include "ide/editor/qsci/TSynMemo.h"

namespace ide {

class TEditorViews : public QObject {
  Q_OBJECT

 public:
  TEditorViews(TSynMemo& mainView, TSynMemo& splitView, QObject* parent = nullptr);

  TSynMemo& MainView() const { return main_; }
  TSynMemo& SplitView() const { return split_; }
  // The split view when it has the keyboard focus (also while a dialog of the window is active)
  // and is visible, else the main view.
  TSynMemo& ActiveView() const;

  // The definition the current page uses; BASIC pages take the editor's instance.
  void SetHighlighter(THighlighter highlighter);
  THighlighter Highlighter() const { return highlighter_; }
  const TLexerDefinition& EditorSynVB() const { return synVB_; }

  // The keyword display case (SymbolFormat) is read through this function each time a reserved
  // word is drawn; RefreshKeywordDisplay draws the text again after it changed.
  void SetSymbolFormatSource(std::function<int()> source);
  void RefreshKeywordDisplay();
  // The views read reserved words from a copy of the compiler's keyword table, so painting never
  // touches the table while a background re-parse uses it; taken at creation and after each
  // re-parse, on the main thread while no re-parse runs.
  void RefreshKeywordCopy();
  size_t KeywordCopySize() const { return keywordCopy_.size(); }

  // The line marks of the current page (null when no page is open) and the highlighted line.
  void SetPageMarks(const TLineColorList* marks);
  const TLineColorList* PageMarks() const { return marks_; }
  THighlightedLine& HighlightedLine() { return highlighted_; }
  // Highlights a line after a jump to a compiler message; the next caret move clears it.
  void MarkLine(int line, TColor backColor, TColor foreColor);
  void ClearHighlightedLine();
  // Draws the marks and the highlighted line again in both views.
  void RefreshLineColors();

  // After the buffer was saved: change marks cleared, the undo history kept only when
  // UndoAfterSave is set.
  void MarkSaved();
  bool UndoAfterSave() const { return undoAfterSave_; }

  void OptionsToSyntax(const TEditorSettings& settings);
  void SyntaxToOptions(TEditorSettings& settings) const;

  // The status text of the main view's caret: "Ln 3 : Col 7".
  QString CaretText() const;

 signals:
  void caretTextChanged(const QString& text);

 private:
  void ApplyDefinition();

  TSynMemo& main_;
  TSynMemo& split_;
  TLexerDefinition synVB_;
  THighlighter highlighter_ = THighlighter::SynVB;
  std::function<int()> symbolFormat_;
  std::unordered_map<std::string, std::string> keywordCopy_;  // lower case -> canonical spelling
  const TLineColorList* marks_ = nullptr;
  THighlightedLine highlighted_;
  long markedCaret_ = -1;  // the main view's caret when the line was highlighted
  bool undoAfterSave_ = false;
};

}  // namespace ide
