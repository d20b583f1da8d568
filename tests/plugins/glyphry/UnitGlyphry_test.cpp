// The font converter's window on the offscreen platform: its start, the grid's cell sizes, a box
// that is too large, the range dialog, a whole run to the clipboard and to a stand-in IDE, pause
// and resume, step mode, an aborted run, the data window and the IDE's close message. Screenshots
// go to the test's scratch folder.
#include "plugins/glyphry/UnitGlyphry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <cstdlib>

#include "platform/Text.h"
#include "plugins/common/QVPluginMgr.h"
#include "plugins/common/cAnsiText.h"
#include "support/EnvGuard.h"
#include "support/StandInIde.h"
#include "support/TestPaths.h"

namespace {

using plg::glyphry::TMainForm;

QApplication& App() {
  static int argc = 1;
  static char name[] = "glyphry_window_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return new QApplication(argc, argv);
  }();
  return *app;
}

// Takes the window's screenshot into the scratch folder (and into $CORVANE_KEEP_SCREENSHOTS for
// review, when set) and tells whether anything was drawn: the picture is not one colour.
bool HasContent(QWidget& w, const std::string& file) {
  QCoreApplication::processEvents();  // pending layout requests first, as the event loop would
  const QImage image = w.grab().toImage();
  image.save(QString::fromStdString(file));
  if (const char* keep = std::getenv("CORVANE_KEEP_SCREENSHOTS"); keep && *keep)
    image.save(QString::fromStdString(std::string(keep) + "/" + file.substr(file.rfind('/') + 1)));
  if (image.isNull() || image.size() != w.size()) return false;
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2)
      if (image.pixel(x, y) != first) return true;
  return false;
}

void ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs = 2000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class GlyphryWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.set("XDG_RUNTIME_DIR", scratch_.path());
    App();
    QGuiApplication::clipboard()->setText("sentinel");
  }
  void TearDown() override { plg::PluginLink().Disconnect(); }

  // A shown window with DejaVu Sans Mono at 8 points and the given range.
  std::unique_ptr<TMainForm> Shown(const std::string& range) {
    auto form = std::make_unique<TMainForm>();
    form->show();
    form->Converter().RangeText = range;
    form->FontList()->setCurrentText("DejaVu Sans Mono");
    form->ReMeasure();
    return form;
  }
  // Runs the step timer's ticks until the run stops.
  static void RunToEnd(TMainForm& form) {
    for (int i = 0; i < 5000 && form.StepTimer()->isActive(); ++i) form.ConvertNextGlyph();
  }
  static int CountTables(const std::vector<std::string>& lines) {
    int n = 0;
    for (const auto& l : lines) n += l.rfind("public const ", 0) == 0;
    return n;
  }

  cvtest::ScratchDir scratch_;
  cvtest::EnvGuard env_;
};

TEST_F(GlyphryWindow, StartsWithArialOrTheDesktopsSansAtEightPoints) {
  TMainForm form;
  form.show();
  EXPECT_EQ(form.windowTitle().toStdString(), "Glyphry");
  EXPECT_EQ(form.FontList()->count(), QFontDatabase::families().size());
  const bool arial = QFontDatabase::families().contains("Arial");
  EXPECT_EQ(form.FontList()->currentText().toStdString(), arial ? "Arial" : "DejaVu Sans");
  EXPECT_EQ(form.SizeList()->currentText().toStdString(), "8");
  EXPECT_EQ(form.SizeList()->itemText(0).toStdString(), "6");
  EXPECT_EQ(form.SizeList()->itemText(form.SizeList()->count() - 1).toStdString(), "64");
  EXPECT_EQ(form.Status(), "Ready");
  const plg::TGlyphConverter& c = form.Converter();
  EXPECT_EQ(c.Glyphs.size(), 96u) << "32 to 126 and the letter space";
  EXPECT_EQ(form.SizeLabel()->text().toStdString(), "8 point, maximum size will be " +
                                                        std::to_string(c.MaxWidth) + " x " +
                                                        std::to_string(c.MaxHeight) + " pixels");
  EXPECT_TRUE(form.OkIconShown());
  EXPECT_FALSE(form.WarningIconShown());
  EXPECT_EQ(form.Grid()->Columns(), c.MaxWidth);
  EXPECT_EQ(form.Grid()->Rows(), c.MaxHeight);
  EXPECT_EQ(form.Grid()->Cell(0, 0), "..");
  EXPECT_EQ(form.Grid()->width(), c.MaxWidth * 9 - 1);
  EXPECT_EQ(form.DataForm()->Memo()->toPlainText().toStdString(), "NO DATA");
  EXPECT_EQ(form.ConvertItem()->shortcut(), QKeySequence(Qt::Key_F9));
  EXPECT_EQ(form.StepItem()->shortcut(), QKeySequence(Qt::Key_F10));
  EXPECT_EQ(form.ConvertItem()->toolTip().toStdString(), "Create Font Data");
  EXPECT_EQ(form.StepItem()->toolTip().toStdString(), "Create Font Data, Step Mode");
  EXPECT_TRUE(form.ConvertItem()->isCheckable());
  const auto menus = form.menuBar()->actions();
  ASSERT_EQ(menus.size(), 3);
  EXPECT_EQ(menus[0]->text().toStdString(), "&File");
  EXPECT_EQ(menus[1]->text().toStdString(), "&Options");
  EXPECT_FALSE(menus[2]->isVisible()) << "the help menu is hidden";
  EXPECT_TRUE(HasContent(form, scratch_.file("glyphry.png")));
}

struct CellCase {
  int points;
  int cell;
};

class GlyphryCells : public GlyphryWindow, public ::testing::WithParamInterface<CellCase> {};

TEST_P(GlyphryCells, ThePointSizeChoosesTheCellSize) {
  auto form = Shown("65 - 70");
  form->SizeList()->setCurrentText(QString::number(GetParam().points));
  EXPECT_EQ(form->Grid()->CellSize(), GetParam().cell);
  EXPECT_EQ(form->Grid()->width(), form->Grid()->Columns() * (GetParam().cell + 1) - 1);
  EXPECT_EQ(form->Grid()->height(), form->Grid()->Rows() * (GetParam().cell + 1) - 1);
  EXPECT_EQ(form->Converter().PointSize, GetParam().points);
  EXPECT_TRUE(form->PreviewLabel()->isVisible()) << "a font change shows the preview";
  EXPECT_EQ(form->PreviewLabel()->text().toStdString(), "DejaVu Sans Mono");
  EXPECT_EQ(form->FontList()->toolTip().toStdString(), "DejaVu Sans Mono");
}

INSTANTIATE_TEST_SUITE_P(Sizes, GlyphryCells,
                         ::testing::Values(CellCase{6, 8}, CellCase{30, 8}, CellCase{31, 4}, CellCase{40, 4},
                                           CellCase{50, 4}, CellCase{51, 2}, CellCase{60, 2},
                                           CellCase{64, 2}));

TEST_F(GlyphryWindow, ABoxTooLargeDisablesConvertAndStepAndSaysSoInRed) {
  auto form = Shown("65 - 70");
  form->SizeList()->addItem("200");
  form->SizeList()->setCurrentText("200");
  EXPECT_FALSE(form->Converter().SizeOk);
  EXPECT_FALSE(form->OkIconShown());
  EXPECT_TRUE(form->WarningIconShown());
  EXPECT_EQ(form->SizeLabel()->text().toStdString(), " Font size is too large, maximum pixels is 125 x 125");
  EXPECT_EQ(form->SizeLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_FALSE(form->ConvertItem()->isEnabled());
  EXPECT_FALSE(form->StepItem()->isEnabled());
  form->SizeList()->setCurrentText("8");
  EXPECT_TRUE(form->ConvertItem()->isEnabled());
  EXPECT_TRUE(form->OkIconShown());
}

TEST_F(GlyphryWindow, TheRangeDialogChangesTheRangeOnlyWithOk) {
  TMainForm form;
  form.show();
  std::string shown;
  QTimer::singleShot(0, [&] {
    shown = form.RangeForm()->Edit()->text().toStdString();
    form.RangeForm()->Edit()->setText("65");
    form.RangeForm()->CancelButton()->click();
  });
  form.SetRangeCommand();
  EXPECT_EQ(shown, "32 - 126");
  EXPECT_EQ(form.Converter().RangeText, "32 - 126");
  EXPECT_EQ(form.Converter().Glyphs.size(), 96u) << "no re-measure after Cancel";
  EXPECT_FALSE(form.PreviewLabel()->isVisible());

  QTimer::singleShot(0, [&] {
    form.RangeForm()->Edit()->setText("65 - 66");
    form.RangeForm()->OkButton()->click();
  });
  form.SetRangeCommand();
  EXPECT_EQ(form.Converter().RangeText, "65 - 66");
  EXPECT_EQ(form.Converter().Glyphs.size(), 3u);
  EXPECT_EQ(form.Status(), "Ready");
  EXPECT_EQ(form.RangeForm()->windowTitle().toStdString(), "Range");
}

TEST_F(GlyphryWindow, ARunWithoutAnIdePutsTheModuleOnTheClipboard) {
  auto form = Shown("65 - 66");
  form->ConvertCommand();
  EXPECT_TRUE(form->StepTimer()->isActive());
  EXPECT_EQ(form->StepTimer()->interval(), 25);
  EXPECT_FALSE(form->FontList()->isEnabled());
  EXPECT_FALSE(form->SizeList()->isEnabled());
  EXPECT_FALSE(form->StepItem()->isEnabled());
  EXPECT_TRUE(form->ConvertItem()->isChecked());
  RunToEnd(*form);
  EXPECT_FALSE(form->StepTimer()->isActive());
  EXPECT_EQ(form->Status(), "Font data copied to clipboard");
  const std::vector<std::string>& module = form->Converter().ModuleText;
  EXPECT_EQ(CountTables(module), 8);
  EXPECT_EQ(module.back(), "End Module");
  EXPECT_EQ(module[10], "module DejaVuSansMonoFont");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), plg::AnsiToQString(plat::JoinLinesCrLf(module)));
  EXPECT_EQ(form->Converter().Style, plg::TGlyphStyle::Regular);
  EXPECT_EQ(form->Converter().GlyphIndex, 0);
  EXPECT_EQ(form->Grid()->Cell(0, 0), "..");
  EXPECT_TRUE(form->FontList()->isEnabled());
  EXPECT_TRUE(form->StepItem()->isEnabled());
  EXPECT_FALSE(form->ConvertItem()->isChecked());
  EXPECT_FALSE(form->Paused());
  form->Grid()->setFocus();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(form->Grid(), &press);
  EXPECT_TRUE(form->DataForm()->isVisible()) << "a click on the grid shows the data window";
  EXPECT_EQ(form->DataForm()->Memo()->toPlainText(),
            plg::AnsiToQString(plat::JoinCrLf(module)).replace("\r\n", "\n"));
  EXPECT_TRUE(HasContent(*form->DataForm(), scratch_.file("fontdata.png")));
}

TEST_F(GlyphryWindow, ConvertPausesAndResumesAtTheSameGlyph) {
  auto form = Shown("65 - 70");
  form->ConvertCommand();
  form->ConvertNextGlyph();
  form->ConvertNextGlyph();
  EXPECT_EQ(form->Status(), "Converting - character 0x21 (2 of 7)");
  ASSERT_EQ(form->Converter().GlyphIndex, 2);
  form->ConvertCommand();
  EXPECT_TRUE(form->Paused());
  EXPECT_FALSE(form->StepTimer()->isActive());
  EXPECT_TRUE(form->FontList()->isEnabled());
  EXPECT_TRUE(form->StepItem()->isEnabled());
  EXPECT_EQ(form->Status(), "Converting...");
  form->ConvertCommand();
  EXPECT_TRUE(form->StepTimer()->isActive());
  EXPECT_FALSE(form->StepItem()->isEnabled());
  EXPECT_EQ(form->Converter().GlyphIndex, 2) << "resumed where it paused";
  form->ConvertNextGlyph();
  EXPECT_EQ(form->Status(), "Converting - character 0x22 (3 of 7)");
}

TEST_F(GlyphryWindow, StepModeShowsOneGlyphAtATimeAndStartsOverAfterTheRegularStyle) {
  auto form = Shown("65");
  form->StepCommand();
  EXPECT_EQ(form->Status(), "Converting - character 0x20 (1 of 2)");
  const plg::TGlyphConverter& c = form->Converter();
  EXPECT_EQ(c.GlyphIndex, 1);
  int inked = 0;
  for (int x = 0; x < form->Grid()->Columns(); ++x) {
    for (int y = 0; y < form->Grid()->Rows(); ++y) {
      const std::string& cell = form->Grid()->Cell(x, y);
      if (x < c.InkWidth()) {
        EXPECT_EQ(cell, c.Ink(x, y) ? "@" : "") << x << "," << y;
      } else {
        EXPECT_EQ(cell, "..") << x << "," << y;
      }
      inked += cell == "@";
    }
  }
  EXPECT_GT(inked, 0);
  EXPECT_TRUE(HasContent(*form, scratch_.file("glyphry-step.png")));
  form->StepCommand();  // the letter space: the regular style is complete
  EXPECT_EQ(c.Style, plg::TGlyphStyle::Italic);
  EXPECT_EQ(CountTables(c.ModuleText), 2);
  EXPECT_EQ(form->Status(), "Converting...");
  EXPECT_EQ(form->FontLabel()->text().toStdString(), "DejaVu Sans Mono (Italic)");
  form->StepCommand();  // starts over with the regular style and an empty module
  EXPECT_EQ(c.Style, plg::TGlyphStyle::Regular);
  EXPECT_EQ(c.GlyphIndex, 1);
  EXPECT_TRUE(c.ModuleText.empty());
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "sentinel");
}

TEST_F(GlyphryWindow, AStyleThatComesOutTooLargeAbortsTheRunAndDeliversNothing) {
  auto form = Shown("65");
  form->ConvertCommand();
  form->ConvertNextGlyph();
  form->ConvertNextGlyph();  // regular complete; the italic box is measured
  ASSERT_EQ(CountTables(form->Converter().ModuleText), 2);
  form->Converter().SizeOk = false;  // as if the italic box exceeded 125 pixels
  form->ConvertNextGlyph();
  EXPECT_EQ(form->Status(), "Conversion aborted");
  EXPECT_FALSE(form->StepTimer()->isActive());
  EXPECT_FALSE(form->ConvertItem()->isEnabled());
  EXPECT_FALSE(form->StepItem()->isEnabled());
  EXPECT_TRUE(form->FontList()->isEnabled());
  EXPECT_FALSE(form->Paused());
  EXPECT_EQ(CountTables(form->Converter().ModuleText), 2) << "the tables written so far stay";
  EXPECT_NE(form->Converter().ModuleText.back(), "End Module");
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "sentinel");
}

TEST_F(GlyphryWindow, WithAnIdeTheModuleOpensAsANewPage) {
  cvtest::StandInIde ide(scratch_.path());
  ASSERT_TRUE(ide.Valid());
  auto form = Shown("65");
  ASSERT_TRUE(plg::PluginLink().Attached());
  form->ConvertCommand();
  RunToEnd(*form);
  EXPECT_EQ(form->Status(), "Converting - character 0x21 (2 of 2)") << "the status keeps the last step";
  const std::vector<cvtest::IdeRequest> r = ide.Requests();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_TRUE(r[0].get);
  EXPECT_EQ(r[0].code, 0x8000);
  EXPECT_EQ(r[1].code, 3);
  EXPECT_EQ(r[1].text, "DejaVuSansMono.bas");
  EXPECT_EQ(r[2].code, 6);
  EXPECT_EQ(r[2].text, plat::JoinLinesCrLf(form->Converter().ModuleText));
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "sentinel");
}

TEST_F(GlyphryWindow, TheIdesCloseMessageClosesTheWindow) {
  TMainForm form;
  form.show();
  const plat::WindowHandle window = plg::PluginLink().ToolWindow();
  ASSERT_NE(window, 0) << "the window was handed to Connect";
  ASSERT_TRUE(plat::PostMessage(window, 16, 0, 0));
  ProcessEventsUntil([&] { return !form.isVisible(); });
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
