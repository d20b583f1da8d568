// The loader's windows on the offscreen platform: texts, the layout rules (the taller error
// dialog, the firmware label beside its caption), Escape and the close command, the progress
// bar's steps, the answering mode, and the windows going through the shared dialog service.
#include "loader/UnitLoaderWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <cstdlib>

#include "gui/cScriptedDialogUi.h"
#include "platform/Text.h"
#include "support/TestPaths.h"

namespace {

// One application for the test program, created before the first window and never destroyed:
// tearing it down among the other static objects at exit is not safe.
QApplication& App() {
  static int argc = 1;
  static char name[] = "loader_windows_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return new QApplication(argc, argv);
  }();
  return *app;
}

class Windows : public ::testing::Test {
 protected:
  void SetUp() override { App(); }
};

std::string Label(const QWidget& w, const char* name) {
  const QLabel* l = w.findChild<QLabel*>(name);
  return l ? l->text().toStdString() : "<none>";
}

void PressEscape(QWidget& w) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&w, &press);
}

// Something was drawn: the picture is not one colour.
bool HasContent(QWidget& w) {
  const QImage image = w.grab().toImage();
  if (image.size() != w.size()) return false;
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2)
      if (image.pixel(x, y) != first) return true;
  return false;
}

TEST_F(Windows, ErrorDialogShowsItsTextsAndTheDefaultBody) {
  ldr::TFormError dialog({"", "Unable to open COM3"});
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Loader Message");
  EXPECT_EQ(Label(dialog, "Title"), "Loader Error");
  EXPECT_EQ(Label(dialog, "Body"),
            "An error has occurred trying to program the hex file into the target device");
  EXPECT_EQ(Label(dialog, "Message"), "Unable to open COM3");
  EXPECT_TRUE(dialog.Message()->font().bold());
  EXPECT_EQ(dialog.CloseButton()->text().toStdString(), "Close");
  EXPECT_TRUE(HasContent(dialog));

  ldr::TFormError own({"An error has occurred when connecting to Corvane. Make sure the board is plugged in.",
                       "Unable to locate Corvane"});
  EXPECT_EQ(Label(own, "Body"),
            "An error has occurred when connecting to Corvane. Make sure the board is plugged in.");
}

TEST_F(Windows, TheTallErrorDialogIsSixteenPixelsTaller) {
  ldr::TFormError normal({"", "x"});
  ldr::TFormError tall(
      {"", "A Corvane R2 board has been detected but the code generated is for a Corvane R1 board", true});
  EXPECT_EQ(tall.height(), normal.height() + 16);
  EXPECT_EQ(tall.width(), normal.width());
  EXPECT_EQ(tall.Message()->height(), normal.Message()->height() + 16);
  EXPECT_EQ(tall.Message()->y(), normal.Message()->y());
  EXPECT_EQ(tall.CloseButton()->y(), normal.CloseButton()->y() + 16);
  EXPECT_EQ(tall.Body()->geometry(), normal.Body()->geometry());
}

TEST_F(Windows, EscapeAndCloseEndTheModalDialogs) {
  ldr::TFormError error({"", "x"});
  error.show();
  PressEscape(error);
  EXPECT_FALSE(error.isVisible());
  EXPECT_EQ(error.result(), QDialog::Rejected);

  ldr::TFormInformation info("1.2", "Device - $1234");
  info.show();
  PressEscape(info);
  EXPECT_FALSE(info.isVisible());

  ldr::TFormError clicked({"", "x"});
  clicked.show();
  clicked.CloseButton()->click();
  EXPECT_FALSE(clicked.isVisible());
  EXPECT_EQ(clicked.result(), QDialog::Accepted);
}

TEST_F(Windows, InformationDialogPlacesTheFirmwareBesideItsCaption) {
  ldr::TFormInformation dialog("2.10", "Device - PIC18F25K22");
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Loader Message");
  EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(Label(dialog, "Title"), "Loader Information");
  EXPECT_EQ(dialog.FirmwareCaption()->text().toStdString(), "Firmware Version -");
  EXPECT_EQ(dialog.LabelFirmware()->text().toStdString(), "2.10");
  EXPECT_EQ(dialog.LabelTarget()->text().toStdString(), "Device - PIC18F25K22");
  EXPECT_EQ(dialog.LabelFirmware()->x(),
            dialog.FirmwareCaption()->x() + dialog.FirmwareCaption()->width() + 4);
  EXPECT_EQ(dialog.LabelFirmware()->y(), dialog.FirmwareCaption()->y());
  EXPECT_GT(dialog.LabelTarget()->y(), dialog.FirmwareCaption()->y());
  // The caption is as wide as its text, so the version does not overlap it.
  EXPECT_GE(dialog.FirmwareCaption()->width(), dialog.FirmwareCaption()->sizeHint().width());
  EXPECT_TRUE(HasContent(dialog));
}

TEST_F(Windows, ResetPromptTellsOnlyOfAUserClose) {
  ldr::TFormResetPrompt prompt;
  EXPECT_EQ(prompt.windowTitle().toStdString(), "Loader Message");
  EXPECT_EQ(Label(prompt, "Title"), "Reset Required");
  EXPECT_EQ(prompt.Text()->text().toStdString(),
            "Please reset the target microcontroller in order to access the bootloader process...");
  EXPECT_TRUE(prompt.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(prompt.isModal());
  int closes = 0;
  prompt.SetUserCloseHandler([&] { ++closes; });
  prompt.show();
  prompt.hide();  // the program hiding it
  EXPECT_EQ(closes, 0);
  prompt.show();
  prompt.close();  // the window's close command
  EXPECT_EQ(closes, 1);
  prompt.show();
  PressEscape(prompt);
  EXPECT_EQ(closes, 2);
}

TEST_F(Windows, MainWindowBarOnlyMovesForwardAndEndsAtItsMaximum) {
  ldr::TForm1 main;
  EXPECT_EQ(main.windowTitle().toStdString(), "Loader Status");
  EXPECT_EQ(Label(main, "Status"), "Programming...");
  EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "Corvane Loader");
  QProgressBar* bar = main.Bar();
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 100);
  main.ShowProgress(40);
  EXPECT_EQ(bar->value(), 40);
  main.ShowProgress(30);
  EXPECT_EQ(bar->value(), 40);
  main.ShowProgress(100);
  EXPECT_EQ(bar->value(), 100);
  EXPECT_EQ(bar->maximum(), 100);
  ldr::TForm1 over;
  over.ShowProgress(130);  // beyond the end: a full bar
  EXPECT_EQ(over.Bar()->value(), 100);
  EXPECT_EQ(over.Bar()->maximum(), 100);
}

TEST_F(Windows, WindowsAreCentredOnTheScreen) {
  ldr::TFormError dialog({"", "x"});
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QPoint centre = dialog.frameGeometry().center();
  EXPECT_LE(std::abs(centre.x() - area.center().x()), 2);
  EXPECT_LE(std::abs(centre.y() - area.center().y()), 2);
}

TEST_F(Windows, AnsweringModeLogsEachWindowAndAnswersAtOnce) {
  cvtest::ScratchDir scratch;
  const std::string log = scratch.file("dialogs.log");
  ldr::TQtLoaderDialogs dialogs(log);
  dialogs.ShowMainWindow();
  dialogs.ShowProgress(55);
  dialogs.ShowError({"", "A verification error has occurred"});
  dialogs.ShowInformation("1.2", "Device - $1234");
  bool closed = false;
  dialogs.ShowResetPrompt([&] { closed = true; });
  EXPECT_TRUE(dialogs.ResetPromptVisible());
  for (int i = 0; i < 10 && !closed; ++i) dialogs.PumpMessages();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(dialogs.ResetPromptVisible());
  dialogs.CloseMainWindow();
  EXPECT_EQ(
      plat::SplitLines(scratch.read("dialogs.log")),
      (std::vector<std::string>{
          "MAIN | Loader Status | shown",
          "ERROR | Loader Message | Loader Error | An error has occurred trying to program the hex file into "
          "the target device | A verification error has occurred",
          "INFORMATION | Loader Message | Loader Information | Firmware Version - 1.2 | Device - $1234",
          "RESET | Loader Message | Reset Required | Please reset the target microcontroller in order to "
          "access the bootloader process...",
          "MAIN | closed | 55",
      }));
}

TEST_F(Windows, WithoutAnsweringModeTheResetPromptStaysUntilHidden) {
  ldr::TQtLoaderDialogs dialogs;
  bool closed = false;
  dialogs.ShowResetPrompt([&] { closed = true; });
  for (int i = 0; i < 5; ++i) dialogs.PumpMessages();
  EXPECT_TRUE(dialogs.ResetPromptVisible());
  dialogs.HideResetPrompt();
  EXPECT_FALSE(dialogs.ResetPromptVisible());
  EXPECT_FALSE(closed);
}

}  // namespace

namespace {

// The run's windows go through the window programs' shared dialog service: an answerer put in
// place of the screen sees each window's texts and answers it; none of them is shown.
TEST_F(Windows, TheWindowsAreShownThroughTheSharedDialogService) {
  auto* ui = new ide::TScriptedDialogUi;
  ide::TScopedDialogUi scope{std::unique_ptr<ide::TDialogUi>(ui)};
  ldr::TQtLoaderDialogs dialogs;
  dialogs.ShowError({"", "Unable to open COM3"});
  dialogs.ShowInformation("2.1", "Device - PIC18F25K22");
  bool closed = false;
  ui->CloseNextPrompt();
  dialogs.ShowResetPrompt([&] { closed = true; });
  EXPECT_TRUE(dialogs.ResetPromptVisible());
  EXPECT_FALSE(dialogs.ResetPrompt().isVisible());  // the answerer shows nothing
  dialogs.PumpMessages();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(dialogs.ResetPromptVisible());
  dialogs.ShowMainWindow();
  dialogs.CloseMainWindow();

  using W = ide::TScriptedDialogUi::TWhat;
  ASSERT_EQ(ui->asked.size(), 3u);
  EXPECT_EQ(ui->asked[0].what, W::Form);
  EXPECT_EQ(ui->asked[0].kind, ide::mtError);
  EXPECT_EQ(ui->asked[0].title, "Loader Message");
  EXPECT_EQ(ui->asked[0].texts,
            (std::vector<std::string>{
                "Loader Error", "An error has occurred trying to program the hex file into the target device",
                "Unable to open COM3"}));
  EXPECT_EQ(ui->asked[1].kind, ide::mtInformation);
  EXPECT_EQ(ui->asked[1].texts, (std::vector<std::string>{"Loader Information", "Firmware Version - 2.1",
                                                          "Device - PIC18F25K22"}));
  EXPECT_EQ(ui->asked[2].what, W::Prompt);
  EXPECT_EQ(ui->asked[2].texts[0], "Reset Required");
  EXPECT_EQ(ui->LogLines(), (std::vector<std::string>{"MAIN | Loader Status | shown", "MAIN | closed | 0"}));
}

}  // namespace
