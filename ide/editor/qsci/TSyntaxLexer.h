#pragma once
// The editor control's lexer: a QScintilla custom lexer that colours and folds the text by a lexer
// definition of the editor core. It keeps the tokens of the whole text, brings them up to date
// after each change by re-scanning only around the change, gives the requested stretch its
// styles, and pushes the fold level of every line whose level changed.
//
// Scintilla styles: 0 is text outside tokens (the base style, or the editor's own look when the
// definition names none); definition style i is Scintilla style i + 1; each style with the
// case-display flag gets two more, shown in upper and in lower case. A reserved word is displayed
// in another case without changing the stored text by giving each of its letters the style that
// shows it as the keyword formatter says.
//
// Design choice: the lexer finds a change by comparing the text with the one it last scanned
// (common beginning and end), not from the control's change notifications, so several edits
// between two paints and a text shared by two views are handled alike.
#include <Qsci/qscilexercustom.h>

#include <QFont>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ide/editor/core/LexerDefinition.h"
#include "ide/editor/core/LexerFolding.h"
#include "ide/editor/core/LexerScanner.h"

namespace ide {

class TSyntaxLexer : public QsciLexerCustom {
  Q_OBJECT

 public:
  explicit TSyntaxLexer(TLexerDefinition definition, QObject* parent = nullptr);

  // Replaces the definition; styles are applied to the editor and the text coloured again.
  void SetDefinition(TLexerDefinition definition);
  const TLexerDefinition& Definition() const { return scanner_.Definition(); }

  // The editor control's own font and colours, used where the definition sets none.
  void SetEditorFont(const QFont& font);
  const QFont& EditorFont() const { return editorFont_; }

  // The displayed text of a reserved word (a token whose style has the case-display flag); null
  // shows words as typed. RefreshKeywords colours the text again after the rule changed.
  using TKeywordFormatter = std::function<std::string(std::string_view typed)>;
  void SetKeywordFormatter(TKeywordFormatter formatter);
  void RefreshKeywords();

  // The tokens and line folds of the editor's current text.
  const std::vector<TLexToken>& Tokens();
  const std::vector<TLineFold>& LineFolds();
  // The staple lines of the ranges whose construct draws one.
  const std::vector<TStaple>& Staples();
  // The caption of the range that starts on the line, empty when none does.
  std::string FoldCaption(int line);

  // Scintilla style numbers.
  static constexpr int kOutsideStyle = 0;
  static int StyleNumber(int definitionStyle) {
    return definitionStyle < 0 ? kOutsideStyle : definitionStyle + 1;
  }
  int UpperCaseStyle(int definitionStyle) const;  // -1 when the style has no case display
  int LowerCaseStyle(int definitionStyle) const;

  // The family itself when it is installed, else the system's fixed-pitch family: a stored
  // "Consolas" or "Courier New" is not on every desktop, and a text editor must stay fixed pitch.
  static QString InstalledFamilyOr(const QString& family);
  // An installed family whose letters all have one width.
  static QString FixedPitchFamily();

  // QsciLexer
  const char* language() const override;
  QString description(int style) const override;
  QColor defaultColor(int style) const override;
  QColor defaultPaper(int style) const override;
  QFont defaultFont(int style) const override;
  bool defaultEolFill(int style) const override;
  void styleText(int start, int end) override;
  void setEditor(QsciScintilla* editor) override;

 private:
  // The definition style a Scintilla style shows (-1 for text outside tokens).
  int DefinitionStyleOf(int style) const;
  // The definition style whose colours and font a Scintilla style takes (the base style for text
  // outside tokens).
  int AttributeStyle(int style) const;
  int CaseOf(int style) const;  // 0 mixed, 1 upper, 2 lower
  void Update();                // brings tokens and folds up to the editor's text
  void PushFoldLevels(const std::vector<TLineFold>& folds);
  void ApplyStyles();
  void ApplyCaseAttributes();
  void StyleToken(const TLexToken& token, int from, int to);
  int ByteLength(int fromChar, int toChar) const { return bytes_[toChar] - bytes_[fromChar]; }
  int CharOfByte(int byte) const;

  TLexerScanner scanner_;
  QFont editorFont_;
  TKeywordFormatter formatter_;
  std::vector<int> caseStyles_;  // per definition style: the first of its two case styles, or -1
  QString text_;                 // the text the tokens belong to
  std::vector<int> bytes_;       // UTF-8 offset of every character of text_, and of its end
  std::vector<TLexToken> tokens_;
  std::vector<TLineFold> folds_;
  std::vector<TStaple> staples_;
  bool scanned_ = false;
};

}  // namespace ide
