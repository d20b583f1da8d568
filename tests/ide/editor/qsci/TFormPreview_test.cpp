// Printing and the print preview (offscreen): pages written to a PDF file and read back with
// pdftotext (header, footer, page numbers and count, page ranges, the print dialog's choices),
// an empty text and a very long line, a printer that cannot be opened, and the preview's paging,
// keys, zoom and status, with a screenshot.
#include "ide/editor/qsci/TFormPreview.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QTimer>

#include "gui/cScriptedDialogUi.h"
#include "ide/editor/qsci/TSynMemo.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "support/OffscreenApp.h"
#include "support/Screenshots.h"
#include "support/TestPaths.h"

namespace {

using ide::TFormPreview;

struct TApplicationFirst {
  TApplicationFirst() { cvtest::OffscreenApp(); }
};

std::string Lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += "Dim line" + std::to_string(i) + " As Byte ' line " + std::to_string(i) + "\r\n";
  return text;
}

class Preview : public ::testing::Test, private TApplicationFirst {
 protected:
  Preview() {
    form_.SetFileName(dir_.file("folder/blink.bas"));
    form_.Printer().SetDateTimeSource([] { return std::string("27/12/2026 23:59"); });
  }
  // The pages printed into a PDF file, as pdftotext reads them: one entry per page.
  std::vector<std::string> PrintedPages(const std::string& pdf) {
    plat::ProcessOptions options;
    options.program = "pdftotext";
    options.args = {"-layout", pdf, "-"};
    options.timeoutMs = 20000;
    const plat::ProcessResult result = plat::RunProcess(options);
    EXPECT_TRUE(result.Succeeded()) << result.Describe() << result.errorOutput;
    std::vector<std::string> pages;
    std::string page;
    for (char c : result.output) {
      if (c == '\f') {
        pages.push_back(page);
        page.clear();
      } else {
        page += c;
      }
    }
    if (!page.empty() && page.find_first_not_of(" \n") != std::string::npos) pages.push_back(page);
    return pages;
  }
  std::string ToPdf(const std::string& name) {
    const std::string pdf = dir_.file(name);
    form_.Printer().setOutputFileName(QString::fromStdString(pdf));
    return pdf;
  }

  cvtest::ScratchDir dir_;
  ide::TSynMemo memo_;
  TFormPreview form_;
};

TEST_F(Preview, PrintingWritesEveryPageWithHeaderFooterAndPageCount) {
  memo_.SetTextBytes(Lines(150));
  form_.SetMemo(&memo_);
  form_.SpeedHeaderFooter()->setChecked(true);
  const std::string pdf = ToPdf("all.pdf");
  ASSERT_TRUE(form_.PrintAll());
  const std::vector<std::string> pages = PrintedPages(pdf);
  const int count = form_.Printer().PageCount();
  ASSERT_GE(count, 2) << "150 lines fill more than one page";
  ASSERT_EQ(static_cast<int>(pages.size()), count) << "the counting pass matches the pages drawn";
  for (int p = 1; p <= count; ++p) {
    const std::string& page = pages[p - 1];
    EXPECT_NE(page.find("blink.bas"), std::string::npos) << "header, page " << p;
    EXPECT_EQ(page.find("folder"), std::string::npos) << "only the name part, page " << p;
    EXPECT_NE(page.find("Page " + std::to_string(p) + " of " + std::to_string(count)), std::string::npos)
        << page;
    EXPECT_NE(page.find("27/12/2026 23:59"), std::string::npos) << "footer, page " << p;
    EXPECT_EQ(page.find("#PAGE"), std::string::npos);
  }
  EXPECT_NE(pages[0].find("Dim line1 As Byte"), std::string::npos);
  EXPECT_NE(pages[count - 1].find("line 150"), std::string::npos);
  EXPECT_EQ(form_.Printer().docName(), "blink.bas") << "the job title";
  // Header and footer are in "Courier New" or, where it is missing, the system's fixed-pitch font.
  const QFont headerFont = ide::TSynPrinter::HeaderFont(form_.Printer());
  EXPECT_TRUE(QFontInfo(headerFont).fixedPitch()) << headerFont.family().toStdString();
  EXPECT_EQ(headerFont.pixelSize(), (13 * form_.Printer().logicalDpiY() + 48) / 96)
      << "13 screen pixels high";

  // Without "Header and Footer" neither is printed, and the text takes their room.
  form_.SpeedHeaderFooter()->setChecked(false);
  const std::string plain = ToPdf("plain.pdf");
  ASSERT_TRUE(form_.PrintAll());
  const std::vector<std::string> plainPages = PrintedPages(plain);
  ASSERT_FALSE(plainPages.empty());
  for (const std::string& page : plainPages) {
    EXPECT_EQ(page.find("blink.bas"), std::string::npos);
    EXPECT_EQ(page.find("Page "), std::string::npos);
    EXPECT_EQ(page.find("23:59"), std::string::npos);
  }
  EXPECT_LE(plainPages.size(), pages.size());
}

TEST_F(Preview, PageRangesAndThePrintDialogsChoices) {
  memo_.SetTextBytes(Lines(300));
  form_.SpeedHeaderFooter()->setChecked(true);
  form_.SetMemo(&memo_);
  const std::string pdf = ToPdf("range.pdf");
  ASSERT_TRUE(form_.PrintPages(2, 3));
  const int count = form_.Printer().PageCount();
  ASSERT_GE(count, 4);
  std::vector<std::string> pages = PrintedPages(pdf);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find("Page 2 of " + std::to_string(count)), std::string::npos);
  EXPECT_NE(pages[1].find("Page 3 of " + std::to_string(count)), std::string::npos);

  struct Case {
    const char* name;
    std::optional<TFormPreview::TPrintChoice> choice;
    int pagesPrinted;  // -1: no file written
  };
  const Case cases[] = {
      {"cancelled", std::nullopt, -1},
      {"selection", TFormPreview::TPrintChoice{TFormPreview::TPrintChoice::Selection, 0, 0}, -1},
      {"range", TFormPreview::TPrintChoice{TFormPreview::TPrintChoice::PageRange, 4, 4}, 1},
      {"all", TFormPreview::TPrintChoice{TFormPreview::TPrintChoice::AllPages, 0, 0}, count},
  };
  for (const Case& c : cases) {
    int min = 0, max = 0;
    form_.SetPrintDialog([&](QPrinter&, int lo, int hi) {
      min = lo;
      max = hi;
      return c.choice;
    });
    const std::string file = ToPdf(std::string(c.name) + ".pdf");
    form_.PrintWithDialog();
    EXPECT_EQ(min, 1) << c.name;
    EXPECT_EQ(max, count) << c.name << ": the dialog offers 1 to the page count";
    if (c.pagesPrinted < 0) {
      EXPECT_FALSE(plat::FileExists(file)) << c.name << " prints nothing";
      continue;
    }
    pages = PrintedPages(file);
    EXPECT_EQ(static_cast<int>(pages.size()), c.pagesPrinted) << c.name;
  }
}

TEST_F(Preview, AnEmptyTextAndAVeryLongLinePrintDefinedPages) {
  form_.SpeedHeaderFooter()->setChecked(true);
  memo_.SetTextBytes("");
  form_.SetMemo(&memo_);
  std::string pdf = ToPdf("empty.pdf");
  ASSERT_TRUE(form_.PrintAll());
  std::vector<std::string> pages = PrintedPages(pdf);
  ASSERT_EQ(pages.size(), 1u) << "an empty text is one page";
  EXPECT_NE(pages[0].find("Page 1 of 1"), std::string::npos);

  // A line of 128 KB (Scintilla alone prints about a page of such a line) wraps over many
  // pages, and every byte of it is printed.
  std::string line;
  for (int i = 0; line.size() < (1u << 17); ++i) line += "w" + std::to_string(i) + " ";
  memo_.SetTextBytes("' before\r\n" + line + "\r\n' after\r\n");
  form_.SetMemo(&memo_);
  pdf = ToPdf("long.pdf");
  ASSERT_TRUE(form_.PrintAll());
  const int count = form_.Printer().PageCount();
  EXPECT_GT(count, 20) << "the line wraps over many pages";
  pages = PrintedPages(pdf);
  ASSERT_EQ(static_cast<int>(pages.size()), count);
  EXPECT_NE(pages[0].find("Page 1 of " + std::to_string(count)), std::string::npos);
  EXPECT_NE(pages[0].find("' before"), std::string::npos);
  EXPECT_NE(pages[count - 1].find("' after"), std::string::npos);
  const std::string lastWord = line.substr(line.rfind('w', line.size() - 2));
  EXPECT_NE(pages[count - 1].find(lastWord.substr(0, lastWord.size() - 1)), std::string::npos)
      << "the end of the long line reaches the last page";
}

TEST_F(Preview, APrinterThatCannotBeOpenedGivesAMessageNotACrash) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed here";
  auto scripted = std::make_unique<ide::TScriptedDialogUi>();
  ide::TScriptedDialogUi* ui = scripted.get();
  ide::TScopedDialogUi scope(std::move(scripted));
  memo_.SetTextBytes(Lines(3));
  form_.SetMemo(&memo_);
  EXPECT_FALSE(form_.PrintAll());
  ASSERT_EQ(ui->asked.size(), 1u);
  EXPECT_EQ(ui->asked[0].kind, ide::mtError);
  // The preview still pages the text.
  EXPECT_EQ(form_.PageCount(), 1);
}

TEST_F(Preview, PagingKeysStatusAndZoom) {
  auto key = [this](int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(form_.Preview(), &press);
  };
  // One page: Previous and Next are disabled, Home and End change nothing.
  memo_.SetTextBytes(Lines(5));
  form_.SetMemo(&memo_);
  form_.resize(700, 800);
  form_.show();
  QApplication::processEvents();
  EXPECT_EQ(form_.PageCount(), 1);
  EXPECT_FALSE(form_.SpeedPrevious()->isEnabled());
  EXPECT_FALSE(form_.SpeedNext()->isEnabled());
  key(Qt::Key_End);
  key(Qt::Key_Home);
  EXPECT_EQ(form_.CurrentPage(), 1);
  EXPECT_EQ(form_.StatusPanel()->text(), "Page 1 of 1");
  EXPECT_EQ(form_.ZoomList()->currentText(), "100 %") << "the zoom list starts at 100 %";
  EXPECT_EQ(form_.Preview()->zoomMode(), QPrintPreviewWidget::CustomZoom);

  // Several pages.
  memo_.SetTextBytes(Lines(300));
  form_.SetMemo(&memo_);
  const int count = form_.PageCount();
  ASSERT_GE(count, 4);
  const QString of = QString(" of %1").arg(count);
  EXPECT_EQ(form_.StatusPanel()->text(), "Page 1" + of) << "a new text starts at page 1";
  key(Qt::Key_PageDown);
  EXPECT_EQ(form_.CurrentPage(), 2);
  EXPECT_TRUE(form_.SpeedPrevious()->isEnabled());
  key(Qt::Key_End);
  EXPECT_EQ(form_.CurrentPage(), count);
  EXPECT_FALSE(form_.SpeedNext()->isEnabled());
  key(Qt::Key_PageDown);
  EXPECT_EQ(form_.CurrentPage(), count) << "no page after the last";
  form_.SpeedPrevious()->trigger();
  EXPECT_EQ(form_.StatusPanel()->text(), QString("Page %1").arg(count - 1) + of);
  key(Qt::Key_Home);
  EXPECT_EQ(form_.CurrentPage(), 1);
  key(Qt::Key_PageUp);
  EXPECT_EQ(form_.CurrentPage(), 1);
  form_.SpeedNext()->trigger();
  EXPECT_EQ(form_.CurrentPage(), 2);

  // Header and footer take room on every page, so the count can only grow.
  form_.SpeedHeaderFooter()->trigger();
  EXPECT_GE(form_.PageCount(), count);

  // Zoom: "Page Width" follows the window, the percentages are fixed factors.
  form_.ZoomList()->setCurrentIndex(0);
  EXPECT_EQ(form_.Preview()->zoomMode(), QPrintPreviewWidget::FitToWidth);
  form_.ZoomList()->setCurrentIndex(5);
  EXPECT_EQ(form_.Preview()->zoomMode(), QPrintPreviewWidget::CustomZoom);
  EXPECT_DOUBLE_EQ(form_.Preview()->zoomFactor(), 1.5);
  form_.ZoomList()->setCurrentIndex(0);
  EXPECT_TRUE(cvtest::SaveScreenshot(form_, "print_preview"));

  // F1 opens the preview's help topic; Esc closes the form.
  std::string topic;
  form_.SetHelpHandler([&](const std::string& t) { topic = t; });
  key(Qt::Key_F1);
  EXPECT_EQ(topic, "ide_PrintPreview.htm");
  key(Qt::Key_Escape);
  EXPECT_FALSE(form_.isVisible());
}

}  // namespace

namespace {

// The print dialog itself, as a user fills it: the file printer "Print to File (PDF)" with a file
// name, then Print. Every page reaches the file (the pages counted for the dialog must not leave
// the printer busy).
TEST_F(Preview, TheRealPrintDialogPrintsToAPdfFile) {
  memo_.SetTextBytes(Lines(150));
  form_.SetMemo(&memo_);
  form_.SpeedHeaderFooter()->setChecked(true);
  form_.SetPrintDialog(nullptr);
  form_.UseSystemPrintDialog();
  // From the File menu (the form hidden), then twice more from the shown preview's own Print.
  for (const char* name : {"menu.pdf", "preview.pdf", "again.pdf"}) {
    SCOPED_TRACE(name);
    const std::string pdf = dir_.file(name);
    if (std::string(name) == "preview.pdf") {
      form_.show();
      QApplication::processEvents();
    }
    bool seen = false;
    QTimer::singleShot(200, [&] {
      auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      seen = true;
      for (QComboBox* box : dialog->findChildren<QComboBox*>()) {
        const int pdfEntry = box->findText("Print to File (PDF)");
        if (pdfEntry >= 0) box->setCurrentIndex(pdfEntry);
      }
      for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
        if (edit->objectName() == "filename") edit->setText(QString::fromStdString(pdf));
      dialog->accept();
    });
    form_.PrintWithDialog();
    ASSERT_TRUE(seen);
    ASSERT_TRUE(plat::FileExists(pdf));
    const std::vector<std::string> pages = PrintedPages(pdf);
    EXPECT_EQ(static_cast<int>(pages.size()), form_.Printer().PageCount());
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages[0].find("Dim line1 As Byte"), std::string::npos);
  }
  form_.hide();
}

// Shown without a window manager (nothing maximises it), the form is still big enough for a page
// and its tools.
TEST_F(Preview, AShownFormHasAUsableSizeWithoutAWindowManager) {
  memo_.SetTextBytes(Lines(5));
  form_.SetMemo(&memo_);
  form_.show();
  QApplication::processEvents();
  EXPECT_GE(form_.width(), 640);
  EXPECT_GE(form_.height(), 480);
  form_.resize(100, 100);
  QApplication::processEvents();
  EXPECT_GE(form_.width(), 640) << "nor can it be made smaller";
  form_.hide();
}

}  // namespace
