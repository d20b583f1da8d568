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

#include "ide/editor/qsci/EditorColors.h"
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
  QFont font(QStringLiteral("Courier New"));
  if (!QFontInfo(font).exactMatch()) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(std::max(1, static_cast<int>(kHeaderPixels * device.logicalDpiY() / kScreenDpi + 0.5)));
  return font;
}

int TSynPrinter::Render(QsciScintillaBase& view, QPainter& painter, int first, int last) {
  printTime_ = dateTime_ ? dateTime_() : std::string();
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
