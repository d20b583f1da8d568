// Styling and folding through a custom QScintilla lexer.
#include "ide/editor/qsci/TSyntaxLexer.h"

#include <Qsci/qsciscintilla.h>

#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>

#include "ide/editor/qsci/EditorColors.h"

namespace ide {

namespace {

// UTF-8 length of the character at i (a surrogate pair counts once, at its first unit).
int Utf8Length(const QString& text, int i) {
  const char16_t c = text[i].unicode();
  if (c < 0x80) return 1;
  if (c < 0x800) return 2;
  if (c >= 0xD800 && c < 0xDC00) return 4;
  if (c >= 0xDC00 && c < 0xE000) return 0;
  return 3;
}

}  // namespace

TSyntaxLexer::TSyntaxLexer(TLexerDefinition definition, QObject* parent)
    : QsciLexerCustom(parent), scanner_(std::move(definition)) {
  editorFont_ = QFont(InstalledFamilyOr("Courier New"), 10);
  editorFont_.setStyleHint(QFont::TypeWriter);
  ApplyStyles();
}

void TSyntaxLexer::SetDefinition(TLexerDefinition definition) {
  scanner_ = TLexerScanner(std::move(definition));
  scanned_ = false;
  ApplyStyles();
}

QString TSyntaxLexer::InstalledFamilyOr(const QString& family) {
  if (QFontDatabase::families().contains(family, Qt::CaseInsensitive)) return family;
  return FixedPitchFamily();
}

QString TSyntaxLexer::FixedPitchFamily() {
  // The system's fixed-pitch font is a name ("monospace") that the font configuration may map to
  // a proportional face; then the first installed fixed-pitch family is taken.
  const QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  if (QFontInfo(system).fixedPitch()) return QFontInfo(system).family();
  for (const QString& family : QFontDatabase::families())
    if (QFontDatabase::isFixedPitch(family)) return family;
  return system.family();
}

void TSyntaxLexer::SetEditorFont(const QFont& font) {
  editorFont_ = font;
  editorFont_.setFamily(InstalledFamilyOr(font.family()));
  ApplyStyles();
}

void TSyntaxLexer::SetKeywordFormatter(TKeywordFormatter formatter) {
  formatter_ = std::move(formatter);
  RefreshKeywords();
}

void TSyntaxLexer::RefreshKeywords() {
  if (editor()) editor()->recolor();
}

void TSyntaxLexer::ApplyStyles() {
  const TLexerDefinition& d = Definition();
  caseStyles_.assign(d.styles.size(), -1);
  int next = StyleNumber(static_cast<int>(d.styles.size()) - 1) + 1;
  for (size_t i = 0; i < d.styles.size(); ++i)
    if (d.styles[i].caseDisplay) {
      caseStyles_[i] = next;
      next += 2;
    }
  setDefaultFont(defaultFont(kOutsideStyle));
  setDefaultColor(defaultColor(kOutsideStyle));
  setDefaultPaper(defaultPaper(kOutsideStyle));
  // Tell the editor about every style that is in use (QsciLexer keeps them per style number).
  for (int s = 0; s < next; ++s) {
    setColor(defaultColor(s), s);
    setPaper(defaultPaper(s), s);
    setFont(defaultFont(s), s);
    setEolFill(defaultEolFill(s), s);
  }
  ApplyCaseAttributes();
  if (editor()) editor()->recolor();
}

void TSyntaxLexer::ApplyCaseAttributes() {
  if (!editor()) return;
  for (int s = 0; s < 32; ++s)
    editor()->SendScintilla(QsciScintillaBase::SCI_STYLESETCASE, s, long(CaseOf(s)));
}

int TSyntaxLexer::UpperCaseStyle(int definitionStyle) const {
  if (definitionStyle < 0 || definitionStyle >= static_cast<int>(caseStyles_.size())) return -1;
  return caseStyles_[definitionStyle];
}

int TSyntaxLexer::LowerCaseStyle(int definitionStyle) const {
  const int upper = UpperCaseStyle(definitionStyle);
  return upper < 0 ? -1 : upper + 1;
}

int TSyntaxLexer::DefinitionStyleOf(int style) const {
  const int count = static_cast<int>(Definition().styles.size());
  if (style >= 1 && style <= count) return style - 1;
  for (int i = 0; i < count; ++i)
    if (caseStyles_[i] >= 0 && (style == caseStyles_[i] || style == caseStyles_[i] + 1)) return i;
  return -1;
}

int TSyntaxLexer::AttributeStyle(int style) const {
  return style == kOutsideStyle ? Definition().baseStyle : DefinitionStyleOf(style);
}

int TSyntaxLexer::CaseOf(int style) const {
  for (int upper : caseStyles_)
    if (upper >= 0 && style == upper)
      return QsciScintillaBase::SC_CASE_UPPER;
    else if (upper >= 0 && style == upper + 1)
      return QsciScintillaBase::SC_CASE_LOWER;
  return QsciScintillaBase::SC_CASE_MIXED;
}

const char* TSyntaxLexer::language() const {
  return "Corvane";
}

QString TSyntaxLexer::description(int style) const {
  if (style == kOutsideStyle) return QStringLiteral("Text");
  const int d = DefinitionStyleOf(style);
  if (d < 0) return QString();
  QString name = QString::fromStdString(Definition().styles[d].name);
  const int c = CaseOf(style);
  if (c == QsciScintillaBase::SC_CASE_UPPER) name += QStringLiteral(" (upper case)");
  if (c == QsciScintillaBase::SC_CASE_LOWER) name += QStringLiteral(" (lower case)");
  return name;
}

QColor TSyntaxLexer::defaultColor(int style) const {
  const TLexerDefinition& d = Definition();
  const TLexerStyle* base = d.BaseStyle();
  const TColor baseColor = base && base->color != clNone ? base->color : clWindowText;
  const int ds = AttributeStyle(style);
  const TColor own = ds >= 0 ? d.styles[ds].color : clNone;
  return ToQColor(own, baseColor);
}

QColor TSyntaxLexer::defaultPaper(int style) const {
  const TLexerDefinition& d = Definition();
  const TLexerStyle* base = d.BaseStyle();
  const TColor baseBg = base && base->bgColor != clNone ? base->bgColor : clWindow;
  const int ds = AttributeStyle(style);
  const TColor own = ds >= 0 ? d.styles[ds].bgColor : clNone;
  return ToQColor(own, baseBg);
}

QFont TSyntaxLexer::defaultFont(int style) const {
  const TLexerDefinition& d = Definition();
  QFont font = editorFont_;
  if (const TLexerStyle* base = d.BaseStyle(); base && !base->fontName.empty()) {
    font.setFamily(InstalledFamilyOr(QString::fromStdString(base->fontName)));
    if (base->fontSize > 0) font.setPointSize(base->fontSize);
  }
  font.setStyleHint(QFont::TypeWriter);
  const int ds = AttributeStyle(style);
  const uint8_t fs = ds >= 0 ? d.styles[ds].fontStyles : 0;
  font.setBold(fs & fsBold);
  font.setItalic(fs & fsItalic);
  font.setUnderline(fs & fsUnderline);
  font.setStrikeOut(fs & fsStrikeOut);
  return font;
}

bool TSyntaxLexer::defaultEolFill(int style) const {
  return false;
}

void TSyntaxLexer::setEditor(QsciScintilla* editor) {
  QsciLexerCustom::setEditor(editor);
  scanned_ = false;
  ApplyCaseAttributes();
}

void TSyntaxLexer::Update() {
  QsciScintilla* ed = editor();
  const QString text = ed ? ed->text() : QString();
  if (scanned_ && text == text_) return;
  if (!scanned_) {
    tokens_ = scanner_.Tokenise(text);
  } else {
    // The changed stretch: everything between the common beginning and the common end.
    const int oldSize = static_cast<int>(text_.size()), newSize = static_cast<int>(text.size());
    int prefix = 0;
    const int shorter = std::min(oldSize, newSize);
    while (prefix < shorter && text_[prefix] == text[prefix]) ++prefix;
    int suffix = 0;
    while (suffix < shorter - prefix && text_[oldSize - 1 - suffix] == text[newSize - 1 - suffix]) ++suffix;
    tokens_ =
        scanner_.Retokenise(text, tokens_, prefix, oldSize - prefix - suffix, newSize - prefix - suffix);
  }
  text_ = text;
  scanned_ = true;
  bytes_.resize(static_cast<size_t>(text_.size()) + 1);
  int offset = 0;
  for (int i = 0; i < static_cast<int>(text_.size()); ++i) {
    bytes_[i] = offset;
    offset += Utf8Length(text_, i);
  }
  bytes_[text_.size()] = offset;
  const std::vector<TFoldRange> ranges = FindFoldRanges(Definition(), text_, tokens_);
  const TLineIndex lines(text_);
  folds_ = FoldLevels(ranges, lines);
  staples_ = StapleLines(Definition(), ranges, lines);
  PushFoldLevels(folds_);
}

void TSyntaxLexer::PushFoldLevels(const std::vector<TLineFold>& folds) {
  QsciScintilla* ed = editor();
  if (!ed) return;
  const int lines = static_cast<int>(ed->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
  for (int line = 0; line < lines && line < static_cast<int>(folds.size()); ++line) {
    int level = QsciScintillaBase::SC_FOLDLEVELBASE + folds[line].level;
    if (folds[line].header) level |= QsciScintillaBase::SC_FOLDLEVELHEADERFLAG;
    const int current = static_cast<int>(ed->SendScintilla(QsciScintillaBase::SCI_GETFOLDLEVEL, line));
    if (current != level) ed->SendScintilla(QsciScintillaBase::SCI_SETFOLDLEVEL, line, long(level));
  }
}

const std::vector<TLexToken>& TSyntaxLexer::Tokens() {
  Update();
  return tokens_;
}

const std::vector<TLineFold>& TSyntaxLexer::LineFolds() {
  Update();
  return folds_;
}

const std::vector<TStaple>& TSyntaxLexer::Staples() {
  Update();
  return staples_;
}

std::string TSyntaxLexer::FoldCaption(int line) {
  Update();
  if (line < 0 || line >= static_cast<int>(folds_.size()) || !folds_[line].header) return {};
  return folds_[line].caption;
}

int TSyntaxLexer::CharOfByte(int byte) const {
  auto it = std::lower_bound(bytes_.begin(), bytes_.end(), byte);
  return static_cast<int>(it - bytes_.begin());
}

void TSyntaxLexer::StyleToken(const TLexToken& token, int from, int to) {
  const int style = StyleNumber(token.style);
  const int upper = UpperCaseStyle(token.style);
  if (upper < 0 || !formatter_) {
    setStyling(ByteLength(from, to), style);
    return;
  }
  // Each letter gets the style that shows it in the case the formatter chose.
  const std::string typed = TLexerScanner::TokenText(text_, token);
  const std::string shown = formatter_(typed);
  for (int i = from; i < to; ++i) {
    const size_t k = static_cast<size_t>(i - token.start);
    int s = style;
    if (shown.size() == typed.size() && shown[k] != typed[k]) {
      if (shown[k] >= 'A' && shown[k] <= 'Z') s = upper;
      if (shown[k] >= 'a' && shown[k] <= 'z') s = upper + 1;
    }
    setStyling(ByteLength(i, i + 1), s);
  }
}

void TSyntaxLexer::styleText(int start, int end) {
  if (!editor()) return;
  Update();
  const int first = CharOfByte(start), last = std::min(CharOfByte(end), static_cast<int>(text_.size()));
  if (last <= first) return;
  startStyling(bytes_[first]);
  auto it = std::lower_bound(tokens_.begin(), tokens_.end(), first,
                             [](const TLexToken& t, int p) { return t.End() <= p; });
  int pos = first;
  for (; it != tokens_.end() && it->start < last; ++it) {
    if (it->start > pos) {
      setStyling(ByteLength(pos, it->start), kOutsideStyle);
      pos = it->start;
    }
    const int to = std::min(it->End(), last);
    StyleToken(*it, pos, to);
    pos = to;
  }
  if (pos < last) setStyling(ByteLength(pos, last), kOutsideStyle);
}

}  // namespace ide
