// Printing with header, footer and page count.
#include "ide/editor/qsci/TSynPrinter.h"

#include <Qsci/qsciscintillabase.h>

#include <QDateTime>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <memory>

#include "ide/editor/qsci/EditorColors.h"
#include "ide/editor/qsci/TSyntaxLexer.h"
#include "platform/Cp1252.h"

namespace ide {

namespace {

// A page number no text reaches: the counting pass lays out every page and draws none.
constexpr int kPastEveryPage = 1 << 28;
constexpr int kHeaderPixels = 13;  // on a 96 dpi screen
constexpr double kScreenDpi = 96.0;

std::string SystemDateTime() {
  return QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat).toStdString();
}

// Scintilla drops the end of a wrapped line that runs over more than about a page; lines longer
// than this are printed from a copy in which they are broken every kLongLine bytes.
constexpr int kLongLine = 1000;

int LongestLine(QsciScintillaBase& view) {
  const int lines = static_cast<int>(view.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
  long longest = 0;
  for (int l = 0; l < lines; ++l)
    longest = std::max(longest,
                       view.SendScintilla(QsciScintillaBase::SCI_LINELENGTH, static_cast<unsigned long>(l)));
  return static_cast<int>(longest);
}

// A copy of the view's text and styles with every line cut into pieces of at most kLongLine
// bytes (never inside a UTF-8 character); the line ends it adds take the style of the text
// before them.
void CopyWithShortLines(QsciScintillaBase& view, QsciScintillaBase& copy) {
  using B = QsciScintillaBase;
  copy.SendScintilla(B::SCI_SETCODEPAGE, long(B::SC_CP_UTF8));
  for (int style = 0; style < 64; ++style) {
    const unsigned long s = static_cast<unsigned long>(style);
    copy.SendScintilla(B::SCI_STYLESETFORE, s, view.SendScintilla(B::SCI_STYLEGETFORE, s));
    copy.SendScintilla(B::SCI_STYLESETBACK, s, view.SendScintilla(B::SCI_STYLEGETBACK, s));
    copy.SendScintilla(B::SCI_STYLESETBOLD, s, view.SendScintilla(B::SCI_STYLEGETBOLD, s));
    copy.SendScintilla(B::SCI_STYLESETITALIC, s, view.SendScintilla(B::SCI_STYLEGETITALIC, s));
    copy.SendScintilla(B::SCI_STYLESETUNDERLINE, s, view.SendScintilla(B::SCI_STYLEGETUNDERLINE, s));
    copy.SendScintilla(B::SCI_STYLESETSIZE, s, view.SendScintilla(B::SCI_STYLEGETSIZE, s));
    copy.SendScintilla(B::SCI_STYLESETCASE, s, view.SendScintilla(B::SCI_STYLEGETCASE, s));
    char font[256] = {};
    if (view.SendScintilla(B::SCI_STYLEGETFONT, s, static_cast<void*>(font)) < static_cast<long>(sizeof font))
      copy.SendScintilla(B::SCI_STYLESETFONT, static_cast<uintptr_t>(s), font);
  }
  view.SendScintilla(B::SCI_COLOURISE, 0UL, -1L);
  const long length = view.SendScintilla(B::SCI_GETLENGTH);
  const auto* text = reinterpret_cast<const char*>(view.SendScintilla(B::SCI_GETCHARACTERPOINTER));
  std::string cells;
  cells.reserve(static_cast<size_t>(length) * 2 + static_cast<size_t>(length / kLongLine) * 4 + 2);
  long run = 0;  // bytes since the last line end
  for (long i = 0; i < length; ++i) {
    const char c = text[i];
    const char style =
        static_cast<char>(view.SendScintilla(B::SCI_GETSTYLEAT, static_cast<unsigned long>(i)));
    const bool lineEnd = c == '\n' || c == '\r';
    if (!lineEnd && run >= kLongLine && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      cells += '\n';
      cells += style;
      run = 0;
    }
    cells += c;
    cells += style;
    run = lineEnd ? 0 : run + 1;
  }
  copy.SendScintilla(B::SCI_ADDSTYLEDTEXT, static_cast<uintptr_t>(cells.size()), cells.data());
}

}  // namespace

TSynPrinter::TSynPrinter() : QsciPrinter(QPrinter::HighResolution) {
  setWrapMode(QsciScintilla::WrapWord);
  setPageOrientation(QPageLayout::Portrait);
  dateTime_ = SystemDateTime;
  ApplySetup(TPageSetup());
}

void TSynPrinter::ApplySetup(const TPageSetup& setup) {
  setup_ = setup;
  setPageMargins(QMarginsF(setup.leftCm * 10, setup.topCm * 10, setup.rightCm * 10, setup.bottomCm * 10),
                 QPageLayout::Millimeter);
}

QFont TSynPrinter::HeaderFont(const QPaintDevice& device) {
  QFont font(TSyntaxLexer::InstalledFamilyOr(QStringLiteral("Courier New")));
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(std::max(1, static_cast<int>(kHeaderPixels * device.logicalDpiY() / kScreenDpi + 0.5)));
  return font;
}

int TSynPrinter::Render(QsciScintillaBase& shown, QPainter& painter, int first, int last) {
  printTime_ = dateTime_ ? dateTime_() : std::string();
  std::unique_ptr<QsciScintillaBase> copy;
  if (LongestLine(shown) > kLongLine) {
    copy = std::make_unique<QsciScintillaBase>();
    CopyWithShortLines(shown, *copy);
  }
  QsciScintillaBase& view = copy ? *copy : shown;
  // Line numbers stay off the page: the number band prints only while it is a number margin.
  const long marginType = view.SendScintilla(QsciScintillaBase::SCI_GETMARGINTYPEN, 0UL);
  view.SendScintilla(QsciScintillaBase::SCI_SETMARGINTYPEN, 0UL, long(QsciScintillaBase::SC_MARGIN_SYMBOL));
  view.SendScintilla(QsciScintillaBase::SCI_SETPRINTCOLOURMODE, long(QsciScintillaBase::SC_PRINT_NORMAL));

  const bool empty = view.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) == 0;
  counting_ = true;
  counted_ = 0;
  setFromTo(kPastEveryPage, kPastEveryPage);
  if (!empty) printRange(&view, painter);
  counting_ = false;
  pageCount_ = empty ? 1 : std::max(1, counted_);

  if (first > 0 && last >= first)
    setFromTo(first, last);
  else
    setFromTo(0, 0);
  if (empty) {
    // An empty text is one empty page, with its header and footer.
    QRect area(0, 0, width(), height());
    formatPage(painter, true, area, 1);
  } else {
    printRange(&view, painter);
  }
  setFromTo(0, 0);
  view.SendScintilla(QsciScintillaBase::SCI_SETMARGINTYPEN, 0UL, marginType);
  return pageCount_;
}

void TSynPrinter::formatPage(QPainter& painter, bool drawing, QRect& area, int pageNumber) {
  if (counting_) counted_ = std::max(counted_, pageNumber);  // copies repeat the numbers
  const QFont font = HeaderFont(*painter.device());
  const int lineHeight = QFontMetrics(font, painter.device()).height();
  const int headerHeight = static_cast<int>(HeaderLines(setup_.header).size()) * lineHeight;
  const int footerHeight = static_cast<int>(HeaderLines(setup_.footer).size()) * lineHeight;
  const QRect header(area.left(), area.top(), area.width(), headerHeight);
  const QRect footer(area.left(), area.bottom() + 1 - footerHeight, area.width(), footerHeight);
  area.setTop(area.top() + headerHeight);
  area.setBottom(area.bottom() - footerHeight);
  if (!drawing) return;
  painter.save();
  painter.setFont(font);
  painter.setPen(Qt::black);
  DrawLines(painter, header, setup_.header, pageNumber);
  DrawLines(painter, footer, setup_.footer, pageNumber);
  painter.restore();
}

void TSynPrinter::DrawLines(QPainter& painter, const QRect& box, const std::string& text, int pageNumber) {
  const int lineHeight = QFontMetrics(painter.font(), painter.device()).height();
  int top = box.top();
  for (const THeaderLine& line : HeaderLines(ExpandPlaceholders(text, pageNumber, pageCount_, printTime_))) {
    const QRect row(box.left(), top, box.width(), lineHeight);
    const std::pair<const std::string*, int> parts[] = {
        {&line.left, Qt::AlignLeft}, {&line.centre, Qt::AlignHCenter}, {&line.right, Qt::AlignRight}};
    for (const auto& [part, align] : parts)
      if (!part->empty())
        painter.drawText(row, align | Qt::AlignVCenter, QString::fromStdString(plat::Cp1252ToUtf8(*part)));
    top += lineHeight;
  }
}

}  // namespace ide
