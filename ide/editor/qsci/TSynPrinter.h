#pragma once
// The syntax printer: prints an editor view's text with its highlighting through QsciPrinter, on
// pages with the IDE's margins, and draws the header and the footer of the page setup on each
// page, with the page number, the page count and the print time put into their placeholders.
//
// Design choice: a page's footer names the page count, which is known only when the whole text
// has been laid out. Render therefore makes two passes on the one painter it is given: a counting
// pass that lays out every page without drawing (the page range is moved past any real page),
// then the drawing pass over the pages asked for. Both passes measure on the same device, so the
// count always matches the pages drawn, on paper, in a PDF file and in the preview. A text with
// a line of more than a thousand bytes is printed from a copy with its styles in which such lines
// are broken into pieces, since Scintilla leaves out the end of a wrapped line that runs over
// more than about a page.
#include <Qsci/qsciprinter.h>

#include <QFont>
#include <functional>
#include <string>

#include "ide/editor/core/PrintPage.h"

class QsciScintillaBase;

namespace ide {

class TSynPrinter : public QsciPrinter {
 public:
  TSynPrinter();

  // Margins, header and footer.
  void ApplySetup(const TPageSetup& setup);
  const TPageSetup& Setup() const { return setup_; }

  // The date and time text of #DATETIME#: the system's short date and time by default.
  void SetDateTimeSource(std::function<std::string()> source) { dateTime_ = std::move(source); }

  // Lays out the view's whole text and draws pages first to last (0, 0: all of them) with a painter
  // already begun on this printer; the number of pages of the text, 0 when it could not be laid
  // out. Line numbers are never printed.
  int Render(QsciScintillaBase& view, QPainter& painter, int first = 0, int last = 0);
  int PageCount() const { return pageCount_; }

  // "Courier New", 13 pixels high on the screen, or the system's fixed-pitch font when that font
  // is not installed; scaled to the painter's device.
  static QFont HeaderFont(const QPaintDevice& device);

  void formatPage(QPainter& painter, bool drawing, QRect& area, int pageNumber) override;

 private:
  void DrawLines(QPainter& painter, const QRect& box, const std::string& text, int pageNumber);

  TPageSetup setup_;
  std::function<std::string()> dateTime_;
  std::string printTime_;  // fixed for one Render
  int pageCount_ = 0;
  int counted_ = 0;
  bool counting_ = false;
};

}  // namespace ide
