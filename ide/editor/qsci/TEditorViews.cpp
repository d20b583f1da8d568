// The views' shared state, the choice of definition and the options push.
#include "ide/editor/qsci/TEditorViews.h"

#include <QFontMetrics>

#include "compiler/ast/cASTDatabase.h"
#include "ide/editor/core/SynVB.h"
#include "platform/Text.h"

namespace ide {

TEditorViews::TEditorViews(TSynMemo& mainView, TSynMemo& splitView, QObject* parent)
    : QObject(parent), main_(mainView), split_(splitView), synVB_(SynVB()) {
  split_.setDocument(main_.document());
  symbolFormat_ = [] { return static_cast<int>(sfDefault); };
  RefreshKeywordCopy();
  const auto formatter = [this](std::string_view typed) {
    const auto found = keywordCopy_.find(plat::LowerAscii(typed));
    return FormatKeyword(typed, symbolFormat_ ? symbolFormat_() : sfAsTyped,
                         found == keywordCopy_.end() ? nullptr : &found->second);
  };
  for (TSynMemo* view : {&main_, &split_}) {
    view->SyntaxLexer()->SetKeywordFormatter(formatter);
    view->SetLineColorSource(nullptr, &highlighted_);
  }
  ApplyDefinition();
  // The control reports a caret move when it next updates, which may be after a jump has
  // placed the caret and highlighted its line: only a move away from where the caret stood when
  // the line was highlighted clears it.
  connect(&main_, &QsciScintilla::cursorPositionChanged, this, [this](int, int) {
    emit caretTextChanged(CaretText());
    if (highlighted_.Line >= 0 && main_.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS) != markedCaret_)
      ClearHighlightedLine();
  });
}

TSynMemo& TEditorViews::ActiveView() const {
  const bool focused = split_.hasFocus() || (split_.window() && split_.window()->focusWidget() == &split_);
  return focused && split_.isVisible() && split_.height() > 0 ? split_ : main_;
}

void TEditorViews::SetHighlighter(THighlighter highlighter) {
  highlighter_ = highlighter;
  ApplyDefinition();
}

void TEditorViews::ApplyDefinition() {
  const TLexerDefinition definition =
      highlighter_ == THighlighter::SynVB ? synVB_ : DefinitionOf(highlighter_);
  for (TSynMemo* view : {&main_, &split_}) view->SyntaxLexer()->SetDefinition(definition);
}

void TEditorViews::SetSymbolFormatSource(std::function<int()> source) {
  symbolFormat_ = std::move(source);
  RefreshKeywordDisplay();
}

void TEditorViews::RefreshKeywordCopy() {
  std::unordered_map<std::string, std::string> copy;
  cv::ASTDatabase().ForEachKeyword([&](const std::string& word) { copy[plat::LowerAscii(word)] = word; });
  keywordCopy_ = std::move(copy);
}

void TEditorViews::RefreshKeywordDisplay() {
  for (TSynMemo* view : {&main_, &split_}) view->SyntaxLexer()->RefreshKeywords();
}

void TEditorViews::SetPageMarks(const TLineColorList* marks) {
  marks_ = marks;
  for (TSynMemo* view : {&main_, &split_}) view->SetLineColorSource(marks_, &highlighted_);
}

void TEditorViews::MarkLine(int line, TColor backColor, TColor foreColor) {
  highlighted_.Set(line, backColor, foreColor);
  markedCaret_ = main_.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
  RefreshLineColors();
}

void TEditorViews::ClearHighlightedLine() {
  highlighted_.Clear();
  RefreshLineColors();
}

void TEditorViews::RefreshLineColors() {
  for (TSynMemo* view : {&main_, &split_}) view->RefreshLineColors();
}

void TEditorViews::MarkSaved() {
  main_.ClearChangeMarks();
  if (!undoAfterSave_) main_.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
  main_.SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
}

void TEditorViews::OptionsToSyntax(const TEditorSettings& settings) {
  const TEditorOptions& o = settings.options;
  // 1, 2: the editor's BASIC definition is the master, with the editor font in its base style.
  synVB_ = settings.master;
  if (synVB_.baseStyle >= 0) {
    synVB_.styles[synVB_.baseStyle].fontName = settings.fontName;
    synVB_.styles[synVB_.baseStyle].fontSize = settings.fontSize;
  }
  ApplyDefinition();
  // 3: views and gutters take the base style's background, or the system window colour.
  const TLexerStyle* base = synVB_.BaseStyle();
  const TColor background = base && base->bgColor != clNone ? base->bgColor : clWindow;
  // 4: the gutter grows by the width of five digits of the line-number font.
  int gutter = TSynMemo::kGutterWidth, band0 = TSynMemo::kBand0Width;
  if (o.ShowLineNumbers) {
    const int w = QFontMetrics(TSynMemo::LineNumberFont()).horizontalAdvance(QStringLiteral("99999"));
    gutter += w;
    band0 += w;
  }
  main_.SetGutter(gutter, band0);
  split_.SetGutter(main_.GutterWidth(), main_.Band0Width());
  // 5: margin, caret, indentation and tabs.
  for (TSynMemo* view : {&main_, &split_}) {
    view->SetGutterBackground(background);
    view->SetLineNumbersShown(o.ShowLineNumbers);
    view->SetRightMargin(ClampedRightGutterWidth(o.RightGutterWidth), o.ShowRightGutter);
    view->SetSmartCaret(o.SmartCaret);
    view->setAutoIndent(o.AutoIndent);
    view->setIndentationsUseTabs(!o.SpaceToTab);
    view->setTabWidth(ClampedTabWidth(o.TabWidth));
  }
  // 6: the shared buffer's undo history across saves.
  undoAfterSave_ = o.UndoAfterSave;
}

void TEditorViews::SyntaxToOptions(TEditorSettings& settings) const {
  TEditorOptions& o = settings.options;
  if (const TLexerStyle* base = synVB_.BaseStyle()) {
    settings.fontName = base->fontName;
    settings.fontSize = base->fontSize;
  }
  o.ShowLineNumbers = main_.LineNumbersShown();
  o.RightGutterWidth = main_.RightMarginColumn();
  o.ShowRightGutter = main_.RightMarginShown();
  settings.master = synVB_;
  o.SmartCaret = main_.SmartCaret();
  o.AutoIndent = main_.autoIndent();
  o.SpaceToTab = !main_.indentationsUseTabs();
  o.TabWidth = main_.tabWidth();
  o.UndoAfterSave = undoAfterSave_;
}

QString TEditorViews::CaretText() const {
  int line = 0, index = 0;
  main_.getCursorPosition(&line, &index);
  return QStringLiteral("Ln %1 : Col %2").arg(line + 1).arg(index + 1);
}

}  // namespace ide
