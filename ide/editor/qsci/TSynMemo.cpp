// The editor view's fixed settings, gutter, change marks, line colours and events.
#include "ide/editor/qsci/TSynMemo.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include "ide/editor/core/SynVB.h"
#include "ide/editor/qsci/EditorColors.h"
#include "ide/editor/qsci/TSyncEdit.h"
#include "platform/Cp1252.h"
#include "platform/Text.h"

namespace ide {

namespace {

// Markers 2 to 17 draw line backgrounds, one colour each; 25 to 31 are Scintilla's fold markers.
constexpr int kFirstBackgroundMarker = 2;
constexpr int kBackgroundMarkers = 16;
// The indicator that colours the text of a marked line, one colour per drawn range.
constexpr int kTextColorIndicator = QsciScintillaBase::INDIC_CONTAINER;

long Bgr(const QColor& c) {
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}
long Bgr(TColor c) {
  return Bgr(ToQColor(c));
}

}  // namespace

TSynMemo::TSynMemo(QWidget* parent)
    : QsciScintilla(parent), lexer_(new TSyntaxLexer(SynVB(), this)), searchView_(*this) {
  setUtf8(true);
  setLexer(lexer_);
  ApplyFixedSettings();
  connect(this, &QsciScintilla::marginClicked, this, [this](int margin, int line, Qt::KeyboardModifiers) {
    if (margin == kFoldMargin) ToggleFoldAt(line);
  });
  connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int position, int type, const char*, int length, int linesAdded, int, int, int, int, int) {
            OnModified(position, type, length, linesAdded);
          });
  sync_ = new TSyncEdit(*this);
  hint_ = new QLabel(this, Qt::ToolTip);
  hint_->setObjectName("EditorHint");
  hint_->setAutoFillBackground(true);
  hint_->setMargin(3);
  hint_->setTextFormat(Qt::PlainText);
  QPalette hintPalette = hint_->palette();
  hintPalette.setColor(QPalette::Window, ToQColor(kHintBack));
  hintPalette.setColor(QPalette::WindowText, ToQColor(clWindowText));
  hint_->setPalette(hintPalette);
  hint_->setFont(LineNumberFont());
  connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, [this] {
    const QRect bar = verticalScrollBar()->geometry();
    ShowHint(ScrollHint(),
             mapToGlobal(QPoint(bar.left() - 60, QCursor::pos().y() - mapToGlobal(QPoint()).y())));
  });
  connect(verticalScrollBar(), &QScrollBar::sliderReleased, hint_, &QWidget::hide);
  connect(this, &QsciScintilla::cursorPositionChanged, this, [this](int, int) { sync_->CaretMoved(); });
  connect(this, &QsciScintilla::selectionChanged, this, [this] {
    if (matchStart_ >= 0 &&
        (Send(SCI_GETSELECTIONSTART) != matchStart_ || Send(SCI_GETSELECTIONEND) != matchEnd_)) {
      matchStart_ = matchEnd_ = -1;
      setSelectionBackgroundColor(ToQColor(clHighlight));
      setSelectionForegroundColor(ToQColor(clHighlightText));
    }
  });
}

void TSynMemo::ShowSearchMatch() {
  matchStart_ = Send(SCI_GETSELECTIONSTART);
  matchEnd_ = Send(SCI_GETSELECTIONEND);
  if (matchStart_ == matchEnd_) {
    matchStart_ = matchEnd_ = -1;
    return;
  }
  setSelectionBackgroundColor(ToQColor(kSearchMatchBack));
  setSelectionForegroundColor(ToQColor(kSearchMatchText));
}

long TSynMemo::Send(unsigned int msg, unsigned long w, long l) const {
  return SendScintilla(msg, w, l);
}

void TSynMemo::ApplyFixedSettings() {
  QFont font("Courier New", 10);
  font.setStyleHint(QFont::TypeWriter);
  lexer_->SetEditorFont(font);
  setTabWidth(3);
  setIndentationsUseTabs(false);
  setAutoIndent(true);
  Send(SCI_SETINDENT, 3);
  Send(SCI_SETBACKSPACEUNINDENTS, 1);
  Send(SCI_SETENDATLASTLINE, 0);  // the view may scroll past the last line
  Send(SCI_SETMARGINLEFT, 0, 4);
  setCaretLineVisible(false);
  setSelectionBackgroundColor(ToQColor(clHighlight));
  setSelectionForegroundColor(ToQColor(clHighlightText));
  setEdgeMode(EdgeNone);
  setEdgeColor(ToQColor(clGray));
  setEdgeColumn(80);

  // Gutter: band 0 line numbers, a gap, the change band, the fold buttons.
  setMarginsFont(LineNumberFont());
  setMarginsBackgroundColor(ToQColor(clBtnFace));
  setMarginsForegroundColor(ToQColor(clWindowText));
  setMarginLineNumbers(kLineNumberMargin, false);
  Send(SCI_SETMARGINMASKN, kLineNumberMargin, 0);
  Send(SCI_SETMARGINTYPEN, kGapMargin, SC_MARGIN_COLOUR);
  Send(SCI_SETMARGINBACKN, kGapMargin, Bgr(clWindow));
  Send(SCI_SETMARGINMASKN, kGapMargin, 0);
  Send(SCI_SETMARGINTYPEN, kChangeMargin, SC_MARGIN_COLOUR);
  Send(SCI_SETMARGINBACKN, kChangeMargin, Bgr(clWindow));
  Send(SCI_SETMARGINMASKN, kChangeMargin, 1L << kChangeMarker);
  Send(SCI_MARKERDEFINE, kChangeMarker, SC_MARK_FULLRECT);
  Send(SCI_MARKERSETBACK, kChangeMarker, Bgr(kChangeColor));
  Send(SCI_SETMARGINTYPEN, kFoldMargin, SC_MARGIN_SYMBOL);
  Send(SCI_SETMARGINMASKN, kFoldMargin, static_cast<long>(SC_MASK_FOLDERS));
  setMarginSensitivity(kFoldMargin, true);
  Send(SCI_SETFOLDMARGINCOLOUR, 1, Bgr(clWindow));
  Send(SCI_SETFOLDMARGINHICOLOUR, 1, Bgr(clWindow));
  const struct {
    int marker, symbol;
  } folders[] = {{SC_MARKNUM_FOLDEROPEN, SC_MARK_BOXMINUS},
                 {SC_MARKNUM_FOLDER, SC_MARK_BOXPLUS},
                 {SC_MARKNUM_FOLDERSUB, SC_MARK_VLINE},
                 {SC_MARKNUM_FOLDERTAIL, SC_MARK_LCORNER},
                 {SC_MARKNUM_FOLDEREND, SC_MARK_BOXPLUSCONNECTED},
                 {SC_MARKNUM_FOLDEROPENMID, SC_MARK_BOXMINUSCONNECTED},
                 {SC_MARKNUM_FOLDERMIDTAIL, SC_MARK_TCORNER}};
  for (const auto& f : folders) {
    Send(SCI_MARKERDEFINE, f.marker, f.symbol);
    Send(SCI_MARKERSETFORE, f.marker, Bgr(clWindow));
    Send(SCI_MARKERSETBACK, f.marker, Bgr(kFoldButtonPen));
  }
  Send(SCI_SETAUTOMATICFOLD, SC_AUTOMATICFOLD_SHOW | SC_AUTOMATICFOLD_CHANGE);
  // A collapsed range shows its caption as silver text in a silver frame.
  Send(SCI_FOLDDISPLAYTEXTSETSTYLE, SC_FOLDDISPLAYTEXT_BOXED);
  Send(SCI_STYLESETFORE, STYLE_FOLDDISPLAYTEXT, Bgr(clSilver));
  Send(SCI_STYLESETBACK, STYLE_FOLDDISPLAYTEXT, Bgr(clWindow));
  SetGutter(kGutterWidth, kBand0Width);

  // Line colours: background markers and the text-colour indicator.
  for (int m = 0; m < kBackgroundMarkers; ++m)
    Send(SCI_MARKERDEFINE, kFirstBackgroundMarker + m, SC_MARK_BACKGROUND);
  markerColors_.assign(kBackgroundMarkers, clNone);
  Send(SCI_INDICSETSTYLE, kTextColorIndicator, INDIC_TEXTFORE);
  Send(SCI_INDICSETFLAGS, kTextColorIndicator, SC_INDICFLAG_VALUEBEFORE);
}

QFont TSynMemo::LineNumberFont() {
  QFont font("Courier New", 8);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

void TSynMemo::SetTextBytes(std::string_view bytes) {
  setText(DecodeText(bytes));
  ClearChangeMarks();  // the text as it was brought in is the saved text
}

std::string TSynMemo::TextBytes() const {
  const QString t = text();
  return EncodeText(t);
}

std::string TSynMemo::SelectedBytes() const {
  const QString t = selectedText();
  return EncodeText(t);
}

int TSynMemo::CharToPosition(int charIndex) const {
  if (charIndex <= 0) return 0;
  const long length = Send(SCI_GETLENGTH);
  if (charIndex >= Send(SCI_COUNTCHARACTERS, 0, length)) return static_cast<int>(length);
  return static_cast<int>(Send(SCI_POSITIONRELATIVE, 0, charIndex));
}

int TSynMemo::PositionToChar(int position) const {
  return static_cast<int>(Send(SCI_COUNTCHARACTERS, 0, std::max(0, position)));
}

void TSynMemo::SetGutterBackground(TColor color) {
  const long bgr = Bgr(color);
  Send(SCI_SETMARGINBACKN, kGapMargin, bgr);
  Send(SCI_SETMARGINBACKN, kChangeMargin, bgr);
  Send(SCI_SETFOLDMARGINCOLOUR, 1, bgr);
  Send(SCI_SETFOLDMARGINHICOLOUR, 1, bgr);
  for (int marker = static_cast<int>(SC_MARKNUM_FOLDEREND); marker <= static_cast<int>(SC_MARKNUM_FOLDEROPEN);
       ++marker)
    Send(SCI_MARKERSETFORE, marker, bgr);
  Send(SCI_STYLESETBACK, STYLE_FOLDDISPLAYTEXT, bgr);
}

void TSynMemo::SetGutter(int gutterWidth, int band0Width) {
  band0Width_ = band0Width;
  setMarginWidth(kLineNumberMargin, band0Width);
  setMarginWidth(kGapMargin, kGapWidth);
  setMarginWidth(kChangeMargin, kChangeWidth);
  setMarginWidth(kFoldMargin, std::max(0, gutterWidth - band0Width - kGapWidth - kChangeWidth));
}

int TSynMemo::GutterWidth() const {
  int w = 0;
  for (int m = kLineNumberMargin; m <= kFoldMargin; ++m) w += marginWidth(m);
  return w;
}

int TSynMemo::Band0Width() const {
  return marginWidth(kLineNumberMargin);
}

void TSynMemo::SetLineNumbersShown(bool shown) {
  lineNumbersShown_ = shown;
  setMarginLineNumbers(kLineNumberMargin, shown);
}

void TSynMemo::SetRightMargin(int column, bool shown) {
  setEdgeColumn(column);
  setEdgeMode(shown ? EdgeLine : EdgeNone);
}

int TSynMemo::RightMarginColumn() const {
  return edgeColumn();
}

bool TSynMemo::RightMarginShown() const {
  return edgeMode() != EdgeNone;
}

bool TSynMemo::LineMarkedChanged(int line) const {
  return (Send(SCI_MARKERGET, line) & (1L << kChangeMarker)) != 0;
}

void TSynMemo::ClearChangeMarks() {
  Send(SCI_MARKERDELETEALL, kChangeMarker);
}

void TSynMemo::OnModified(int position, int type, int length, int linesAdded) {
  if (!(type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT))) return;
  sync_->TextChanged(position, type & SC_MOD_INSERTTEXT ? length : 0, type & SC_MOD_DELETETEXT ? length : 0);
  const int first = static_cast<int>(Send(SCI_LINEFROMPOSITION, position));
  const int last = first + std::max(0, linesAdded);
  for (int line = first; line <= last; ++line) Send(SCI_MARKERADD, line, kChangeMarker);
  // Marks keep their line numbers: draw them again once the edit is complete.
  if (linesAdded != 0 && (marks_ || highlighted_) && !refreshQueued_) {
    refreshQueued_ = true;
    QTimer::singleShot(0, this, [this] {
      refreshQueued_ = false;
      RefreshLineColors();
    });
  }
}

void TSynMemo::SetLineColorSource(const TLineColorList* marks, const THighlightedLine* highlighted) {
  marks_ = marks;
  highlighted_ = highlighted;
  RefreshLineColors();
}

int TSynMemo::BackgroundMarker(TColor color) {
  for (int m = 0; m < kBackgroundMarkers; ++m)
    if (markerColors_[m] == color) return kFirstBackgroundMarker + m;
  for (int m = 0; m < kBackgroundMarkers; ++m)
    if (markerColors_[m] == clNone) {
      markerColors_[m] = color;
      Send(SCI_MARKERSETBACK, kFirstBackgroundMarker + m, Bgr(color));
      return kFirstBackgroundMarker + m;
    }
  return kFirstBackgroundMarker + kBackgroundMarkers -
         1;  // more colours than markers: the last one is shared
}

void TSynMemo::RefreshLineColors() {
  for (int m = 0; m < kBackgroundMarkers; ++m) {
    Send(SCI_MARKERDELETEALL, kFirstBackgroundMarker + m);
    markerColors_[m] = clNone;
  }
  Send(SCI_SETINDICATORCURRENT, kTextColorIndicator);
  Send(SCI_INDICATORCLEARRANGE, 0, Send(SCI_GETLENGTH));
  std::vector<int32_t> lines;
  if (marks_)
    for (const TLineColor& m : marks_->Items()) lines.push_back(m.Line);
  const THighlightedLine none;
  const THighlightedLine& highlighted = highlighted_ ? *highlighted_ : none;
  if (highlighted.Line >= 0) lines.push_back(highlighted.Line);
  const int lineCount = static_cast<int>(Send(SCI_GETLINECOUNT));
  for (int32_t line : lines) {
    if (line < 0 || line >= lineCount) continue;  // waits until the text reaches that line
    const auto colors = LineColorsFor(line, marks_, highlighted);
    if (!colors) continue;
    if (colors->BackColor != clNone && !(Send(SCI_MARKERGET, line) >> kFirstBackgroundMarker & 0xFFFF))
      Send(SCI_MARKERADD, line, BackgroundMarker(colors->BackColor));
    if (colors->ForeColor != clNone) {
      const long start = Send(SCI_POSITIONFROMLINE, line);
      const long end = Send(SCI_GETLINEENDPOSITION, line);
      Send(SCI_SETINDICATORVALUE, SC_INDICVALUEBIT | Bgr(colors->ForeColor));
      if (end > start) Send(SCI_INDICATORFILLRANGE, start, end - start);
    }
  }
}

TLineColors TSynMemo::DrawnLineColors(int line) const {
  TLineColors c;
  const long markers = Send(SCI_MARKERGET, line);
  for (int m = 0; m < kBackgroundMarkers; ++m)
    if (markers & (1L << (kFirstBackgroundMarker + m))) {
      c.BackColor = static_cast<TColor>(Bgr(markerColors_[m]));
      break;
    }
  const long start = Send(SCI_POSITIONFROMLINE, line);
  const long value = Send(SCI_INDICATORVALUEAT, kTextColorIndicator, start);
  if (value != 0 && Send(SCI_GETLINEENDPOSITION, line) > start) {
    const long bgr = value & SC_INDICVALUEMASK;
    c.ForeColor = static_cast<TColor>(bgr);
  }
  return c;
}

std::vector<TSynMemo::TStapleShape> TSynMemo::VisibleStaples() const {
  std::vector<TStapleShape> shapes;
  const int height = viewport()->height();
  const int textLeft = GutterWidth();
  for (const TStaple& staple : lexer_->Staples()) {
    const unsigned long start = static_cast<unsigned long>(staple.startLine);
    const unsigned long end = static_cast<unsigned long>(staple.endLine);
    // A collapsed range, or one inside a collapsed range, shows no staple.
    if (!Send(SCI_GETFOLDEXPANDED, start) || !Send(SCI_GETLINEVISIBLE, start) ||
        !Send(SCI_GETLINEVISIBLE, end))
      continue;
    const long startEnd = Send(SCI_GETLINEENDPOSITION, start);
    const int top = static_cast<int>(Send(SCI_POINTYFROMPOSITION, 0, startEnd) + Send(SCI_TEXTHEIGHT, start));
    const int bottom = static_cast<int>(Send(SCI_POINTYFROMPOSITION, 0, Send(SCI_POSITIONFROMLINE, end)));
    if (bottom < 0 || top > height || bottom <= top) continue;
    // Half a character right of the start line's first non-blank, so the line runs beside the
    // indented body and ends beside the range's last line.
    const long indent = Send(SCI_GETLINEINDENTPOSITION, start);
    const int halfChar = static_cast<int>(SendScintilla(SCI_TEXTWIDTH, uintptr_t(STYLE_DEFAULT), "x") / 2);
    const int x = static_cast<int>(Send(SCI_POINTXFROMPOSITION, 0, indent)) + halfChar;
    if (x < textLeft) continue;
    shapes.push_back(TStapleShape{x, top, bottom});
  }
  return shapes;
}

void TSynMemo::paintEvent(QPaintEvent* event) {
  QsciScintilla::paintEvent(event);
  const std::vector<TStapleShape> shapes = VisibleStaples();
  if (shapes.empty()) return;
  QPainter painter(viewport());
  painter.setClipRect(QRect(GutterWidth(), 0, viewport()->width(), viewport()->height()));
  painter.setPen(QPen(ToQColor(kStapleColor), 1, Qt::DotLine));
  for (const TStapleShape& s : shapes) {
    painter.drawLine(s.x, s.top, s.x, s.bottom);
    painter.drawLine(s.x, s.bottom, s.x + 4, s.bottom);  // the foot points to the range's end
  }
}

std::vector<TStyledRun> TSynMemo::StyledRuns(int startPos, int endPos) const {
  std::vector<TStyledRun> runs;
  const long length = Send(SCI_GETLENGTH);
  startPos = std::clamp(startPos, 0, static_cast<int>(length));
  endPos = std::clamp(endPos, startPos, static_cast<int>(length));
  const QByteArray all = bytes(0, static_cast<int>(length));  // the control's UTF-8 text
  int pos = startPos;
  while (pos < endPos) {
    const int style = static_cast<int>(Send(SCI_GETSTYLEAT, static_cast<unsigned long>(pos)));
    int end = pos + 1;
    while (end < endPos && Send(SCI_GETSTYLEAT, static_cast<unsigned long>(end)) == style) ++end;
    // Never split a UTF-8 character.
    while (end < endPos && (static_cast<unsigned char>(all[end]) & 0xC0) == 0x80) ++end;
    TStyledRun run;
    run.text = EncodeText(QString::fromUtf8(all.constData() + pos, end - pos));
    const long caseMode = Send(SCI_STYLEGETCASE, static_cast<unsigned long>(style));
    for (char& c : run.text)
      if (caseMode == SC_CASE_UPPER && c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
      else if (caseMode == SC_CASE_LOWER && c >= 'A' && c <= 'Z')
        c = static_cast<char>(c - 'A' + 'a');
    const QColor fore = lexer_->color(style), back = lexer_->paper(style);
    run.color = Rgb(fore.red(), fore.green(), fore.blue());
    run.bgColor = back == lexer_->paper(TSyntaxLexer::kOutsideStyle)
                      ? clNone
                      : Rgb(back.red(), back.green(), back.blue());
    const QFont font = lexer_->font(style);
    run.fontStyles =
        (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) | (font.underline() ? fsUnderline : 0);
    if (!runs.empty() && runs.back().color == run.color && runs.back().bgColor == run.bgColor &&
        runs.back().fontStyles == run.fontStyles)
      runs.back().text += run.text;
    else
      runs.push_back(std::move(run));
    pos = end;
  }
  return runs;
}

QMimeData* TSynMemo::toMimeData(const QByteArray& text, bool rectangular) const {
  QMimeData* data = QsciScintilla::toMimeData(text, rectangular);
  if (!copyAsRtf_ || !data) return data;
  const std::string bytes = EncodeText(QString::fromUtf8(text));
  std::vector<TStyledRun> runs =
      StyledRuns(static_cast<int>(Send(SCI_GETSELECTIONSTART)), static_cast<int>(Send(SCI_GETSELECTIONEND)));
  std::string selected;
  for (const TStyledRun& r : runs) selected += r.text;
  // A rectangular block or a copied line is not the plain selection: it goes over uncoloured.
  if (rectangular || plat::LowerAscii(selected) != plat::LowerAscii(bytes)) runs = PlainRuns(bytes);
  TExportOptions options;
  const QFont font = lexer_->font(TSyntaxLexer::kOutsideStyle);
  options.fontName = font.family().toStdString();
  options.fontSize = font.pointSize() > 0 ? font.pointSize() : 10;
  const QColor fore = lexer_->color(TSyntaxLexer::kOutsideStyle),
               back = lexer_->paper(TSyntaxLexer::kOutsideStyle);
  options.color = Rgb(fore.red(), fore.green(), fore.blue());
  options.bgColor = Rgb(back.red(), back.green(), back.blue());
  const std::string rtf = ExportRtf(runs, options);
  data->setData(QStringLiteral("text/rtf"), QByteArray(rtf.data(), static_cast<qsizetype>(rtf.size())));
  return data;
}

std::string TSynMemo::HintAt(const QPoint& at) const {
  const long pos =
      Send(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(std::max(at.x(), GutterWidth() + 1)), at.y());
  const int line = static_cast<int>(Send(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos)));
  if (at.x() < GutterWidth()) return "Line " + std::to_string(line + 1);
  // A collapsed range: its caption stands after the end of the start line.
  const bool header = Send(SCI_GETFOLDLEVEL, static_cast<unsigned long>(line)) & SC_FOLDLEVELHEADERFLAG;
  if (header && !Send(SCI_GETFOLDEXPANDED, static_cast<unsigned long>(line))) {
    const long lineEnd = Send(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    if (at.x() > Send(SCI_POINTXFROMPOSITION, 0, lineEnd)) {
      const int last = static_cast<int>(Send(SCI_GETLASTCHILD, static_cast<unsigned long>(line), -1));
      std::string hidden;
      for (int l = line + 1; l <= last && l <= line + kHintLines; ++l) {
        const long from = Send(SCI_POSITIONFROMLINE, static_cast<unsigned long>(l));
        const long to = Send(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(l));
        if (!hidden.empty()) hidden += "\n";
        const QByteArray part = bytes(static_cast<int>(from), static_cast<int>(to));  // ends in a NUL
        hidden += EncodeText(QString::fromUtf8(part.constData(), static_cast<qsizetype>(to - from)));
      }
      if (last > line + kHintLines) hidden += "\n...";
      return hidden;
    }
  }
  if (!tokenHint_) return {};
  const long exact = Send(SCI_POSITIONFROMPOINTCLOSE, static_cast<unsigned long>(at.x()), at.y());
  if (exact < 0) return {};
  const int ch = PositionToChar(static_cast<int>(exact));
  const std::vector<TLexToken>& tokens = lexer_->Tokens();
  auto it = std::lower_bound(tokens.begin(), tokens.end(), ch,
                             [](const TLexToken& t, int p) { return t.End() <= p; });
  if (it == tokens.end() || it->start > ch) return {};
  const std::string text = TextBytes();
  return tokenHint_(text.substr(static_cast<size_t>(it->start), static_cast<size_t>(it->length)), it->kind);
}

std::string TSynMemo::ScrollHint() const {
  return "Line " +
         std::to_string(
             Send(SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(Send(SCI_GETFIRSTVISIBLELINE))) + 1);
}

void TSynMemo::ShowHint(const std::string& text, const QPoint& globalPos) {
  if (text.empty()) {
    hint_->hide();
    return;
  }
  hint_->setText(DecodeText(text));
  hint_->adjustSize();
  hint_->move(globalPos + QPoint(12, 16));
  hint_->show();
  hint_->raise();
}

bool TSynMemo::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::ToolTip: {
      auto* help = static_cast<QHelpEvent*>(event);
      ShowHint(HintAt(help->pos()), help->globalPos());
      return true;
    }
    case QEvent::MouseMove:
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
      if (hint_->isVisible() && !verticalScrollBar()->isSliderDown()) hint_->hide();
      break;
    default:
      break;
  }
  return QsciScintilla::viewportEvent(event);
}

void TSynMemo::contextMenuEvent(QContextMenuEvent* event) {
  emit contextMenuRequested(event->globalPos());
  event->accept();
}

void TSynMemo::ToggleFoldAt(int line) {
  if (!(Send(SCI_GETFOLDLEVEL, line) & SC_FOLDLEVELHEADERFLAG)) return;
  const std::string caption = plat::Cp1252ToUtf8(lexer_->FoldCaption(line));
  SendScintilla(SCI_TOGGLEFOLDSHOWTEXT, static_cast<unsigned long>(line), caption.c_str());
}

void TSynMemo::keyPressEvent(QKeyEvent* event) {
  hint_->hide();
  emit keyPressedInView();
  shiftDown_ = event->modifiers() & Qt::ShiftModifier;
  const int key = event->key();
  if (key >= Qt::Key_F9 && key <= Qt::Key_F12) {
    emit functionKeyPressed(key);
    event->accept();
    return;
  }
  if (key == Qt::Key_J && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
    if (!sync_->Active()) sync_->Start();
    event->accept();
    return;
  }
  if (key == Qt::Key_Escape && sync_->Active()) {
    sync_->Stop();
    event->accept();
    return;
  }
  if (key == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier && !hasSelectedText()) {
    emit nextPageRequested();
    event->accept();
    return;
  }
  QsciScintilla::keyPressEvent(event);
}

void TSynMemo::keyReleaseEvent(QKeyEvent* event) {
  if (shiftDown_ && !(event->modifiers() & Qt::ShiftModifier)) {
    shiftDown_ = false;
    emit selectionToReport();
  }
  const int key = event->key();
  if (key == Qt::Key_Back || key == Qt::Key_Forward) emit navigateRequested(key == Qt::Key_Forward);
  const bool moves = key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Left ||
                     key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
  if (!moves) emit keyReleasedInView(key);
  QsciScintilla::keyReleaseEvent(event);
}

void TSynMemo::mouseReleaseEvent(QMouseEvent* event) {
  shiftDown_ = false;
  emit selectionToReport();
  QsciScintilla::mouseReleaseEvent(event);
}

bool TSynMemo::focusNextPrevChild(bool) {
  return false;
}

int TSynMemo::TView::Caret() const {
  return memo_.PositionToChar(static_cast<int>(memo_.Send(SCI_GETCURRENTPOS)));
}

int TSynMemo::TView::SelectionStart() const {
  return memo_.PositionToChar(static_cast<int>(memo_.Send(SCI_GETSELECTIONSTART)));
}

int TSynMemo::TView::SelectionEnd() const {
  return memo_.PositionToChar(static_cast<int>(memo_.Send(SCI_GETSELECTIONEND)));
}

void TSynMemo::TView::Select(int anchor, int caret) {
  memo_.Send(SCI_SETSEL, static_cast<unsigned long>(memo_.CharToPosition(anchor)),
             memo_.CharToPosition(caret));
}

void TSynMemo::TView::ReplaceSelection(std::string_view text) {
  memo_.replaceSelectedText(DecodeText(text));
}

}  // namespace ide
