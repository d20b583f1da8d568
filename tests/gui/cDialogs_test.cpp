// The dialog service's rules, answered by the scripted answerer: titles, icons and buttons by
// kind, the mapping back to modal results, the 1024-character cut, filters and the file dialogs'
// requests and results; the choice of the terminal mode and what the terminal answerer says.
#include "gui/cDialogs.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <csignal>
#include <map>
#include <sstream>

#include "gui/cScriptedDialogUi.h"
#include "gui/cTerminalDialogUi.h"
#include "gui/cWindowProgram.h"
#include "support/OffscreenApp.h"

namespace {

using ide::TScriptedDialogUi;

// Installs a scripted answerer for one test and gives access to it.
class Scripted {
 public:
  Scripted() : ui_(new TScriptedDialogUi), scope_(std::unique_ptr<ide::TDialogUi>(ui_)) {}
  TScriptedDialogUi* operator->() { return ui_; }

 private:
  TScriptedDialogUi* ui_;
  ide::TScopedDialogUi scope_;
};

TEST(MessageBoxes, TitleAndIconByKind) {
  struct Case {
    int kind;
    const char* title;
    int icon;
  };
  const Case cases[] = {
      {ide::mtWarning, "Warning", 107},        {ide::mtError, "Error", 105},
      {ide::mtInformation, "Information", 81}, {ide::mtConfirmation, "Confirmation", 104},
      {ide::mtCustom, "Information", 106},     {42, "", 81},
  };
  for (const Case& c : cases) {
    Scripted ui;
    ide::ShowTaskMessage("Main", "Text", static_cast<ide::TMsgDlgType>(c.kind), 7, {ide::mbOK});
    ASSERT_EQ(ui->asked.size(), 1u);
    const TScriptedDialogUi::TAsked& a = ui->asked[0];
    EXPECT_EQ(a.what, TScriptedDialogUi::TWhat::Message);
    EXPECT_EQ(a.kind, c.kind);
    EXPECT_EQ(a.title, c.title) << c.kind;
    EXPECT_EQ(a.icon, c.icon) << c.kind;
    EXPECT_EQ(a.texts, (std::vector<std::string>{"Main", "Text"}));
  }
}

TEST(MessageBoxes, OnlyOkYesNoCancelAndRetryAreShownWithCancelAsClose) {
  using B = ide::TMsgDlgButtons;
  struct Case {
    B buttons;
    uint32_t shown;
  };
  const Case cases[] = {
      {B{ide::mbOK}, ide::kTaskOk},
      {B{ide::mbYes, ide::mbNo}, ide::kTaskYes | ide::kTaskNo},
      {B{ide::mbYes, ide::mbNo, ide::mbCancel}, ide::kTaskYes | ide::kTaskNo | ide::kTaskClose},
      {B{ide::mbOK, ide::mbCancel}, ide::kTaskOk | ide::kTaskClose},
      {B{ide::mbRetry, ide::mbCancel}, ide::kTaskRetry | ide::kTaskClose},
      {B{ide::mbAbort, ide::mbIgnore, ide::mbAll, ide::mbNoToAll, ide::mbYesToAll, ide::mbHelp}, 0},
      {B{}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ide::TaskButtons(c.buttons), c.shown);
  EXPECT_EQ(ide::kTaskClose, 0x20u);
  EXPECT_EQ(ide::kTaskRetry, 0x10u);
}

TEST(MessageBoxes, ThePressedButtonMapsBackToAModalResult) {
  const std::map<int, int> cases = {
      {ide::kIdOk, ide::mrOk},
      {ide::kIdCancel, ide::mrCancel},
      {ide::kIdClose, ide::mrCancel},
      {ide::kIdRetry, ide::mrRetry},
      {ide::kIdYes, ide::mrYes},
      {ide::kIdNo, ide::mrNo},
      {0, 0},
      {3, 3},
      {5, 5},
      {9, 9},
      {-1, -1},
  };
  for (const auto& [pressed, result] : cases) EXPECT_EQ(ide::ModalResultOf(pressed), result) << pressed;

  // Through the service: Close and the title-bar's Cancel both answer mrCancel.
  Scripted ui;
  ui->Press(ide::kIdClose);
  ui->Press(ide::kIdCancel);
  ui->Press(ide::kIdYes);
  const ide::TMsgDlgButtons ync{ide::mbYes, ide::mbNo, ide::mbCancel};
  EXPECT_EQ(ide::ShowMessageBox("Save?", ide::mtConfirmation, ync), ide::mrCancel);
  EXPECT_EQ(ide::ShowMessageBox("Save?", ide::mtConfirmation, ync), ide::mrCancel);
  EXPECT_EQ(ide::ShowMessageBox("Save?", ide::mtConfirmation, ync), ide::mrYes);
  EXPECT_EQ(ui->asked[0].texts[0], "");  // a message box has no main instruction
  EXPECT_EQ(ui->asked[0].buttons, ide::kTaskYes | ide::kTaskNo | ide::kTaskClose);
}

TEST(MessageBoxes, TheDefaultAnswerIsTheFirstButtonShown) {
  const std::map<uint32_t, int> cases = {
      {ide::kTaskOk | ide::kTaskClose, ide::kIdOk},
      {ide::kTaskYes | ide::kTaskNo, ide::kIdYes},
      {ide::kTaskNo | ide::kTaskClose, ide::kIdNo},
      {ide::kTaskRetry | ide::kTaskClose, ide::kIdRetry},
      {ide::kTaskClose, ide::kIdClose},
      {0, ide::kIdOk},
  };
  for (const auto& [buttons, answer] : cases) EXPECT_EQ(ide::DefaultTaskAnswer(buttons), answer) << buttons;
  Scripted ui;  // nothing queued: the default
  EXPECT_EQ(ide::ShowMessageBox("Retry?", ide::mtError, {ide::mbRetry, ide::mbCancel}), ide::mrRetry);
}

TEST(MessageBoxes, TextsAreCutTo1024Characters) {
  struct Case {
    std::string text;
    size_t expectedBytes;
  };
  const std::string euro = "\xE2\x82\xAC";      // one UTF-16 unit, three bytes
  const std::string clef = "\xF0\x9D\x84\x9E";  // a surrogate pair, four bytes
  std::string clefs;
  for (int i = 0; i < 600; ++i) clefs += clef;
  std::string euros;
  for (int i = 0; i < 1100; ++i) euros += euro;
  const Case cases[] = {
      {std::string(1024, 'a'), 1024},
      {std::string(1025, 'a'), 1024},
      {std::string(100000, 'a'), 1024},
      {"", 0},
      {euros, 1024 * 3},
      {"x" + clefs, 1 + 511 * 4},  // 1 + 511 pairs = 1023 units: no half pair at the end
  };
  for (const Case& c : cases) EXPECT_EQ(ide::CutTaskText(c.text).size(), c.expectedBytes) << c.text.size();

  Scripted ui;
  ide::ShowTaskMessage(std::string(2000, 'm'), std::string(100000, 'c'), ide::mtWarning, 0, {ide::mbOK});
  EXPECT_EQ(ui->asked[0].texts[0].size(), 1024u);
  EXPECT_EQ(ui->asked[0].texts[1].size(), 1024u);
}

TEST(FileDialogs, FiltersFromTheBarSeparatedText) {
  using F = ide::TFileFilter;
  const std::vector<std::pair<std::string, std::vector<F>>> cases = {
      {"Basic Files (*.bas)|*.bas|All Files (*.*)|*.*",
       {{"Basic Files (*.bas)", "*.bas"}, {"All Files (*.*)", "*.*"}}},
      {"Sources|*.bas;*.inc", {{"Sources", "*.bas;*.inc"}}},
      {"", {}},
      {"Lonely name", {}},
      {"A|*.a|B", {{"A", "*.a"}}},
      {"|*.hex", {{"*.hex", "*.hex"}}},
      {"Empty||Next|*.n", {{"Next", "*.n"}}},
      {"||||", {}},
  };
  for (const auto& [text, filters] : cases) EXPECT_EQ(ide::ParseFilter(text), filters) << text;

  EXPECT_EQ(ide::QtFilterText({"Basic Files (*.bas)", "*.bas"}), "Basic Files (*.bas)");
  EXPECT_EQ(ide::QtFilterText({"Sources", "*.bas;*.inc"}), "Sources (*.bas *.inc)");
  EXPECT_EQ(ide::QtFilterText({"Sources (*.bas)", "*.bas;*.inc"}), "Sources (*.bas *.inc)");
  EXPECT_EQ(ide::QtFilterText({"", "*.x"}), "*.x");
}

TEST(FileDialogs, OnlyTheSixRuleFlagsArePassed) {
  using O = ide::TOpenOptions;
  EXPECT_EQ(ide::FileDialogFlags(O{ide::ofOverwritePrompt}), 0x2u);
  EXPECT_EQ(ide::FileDialogFlags(O{ide::ofHideReadOnly, ide::ofNoChangeDir}), 0xCu);
  EXPECT_EQ(ide::FileDialogFlags(O{ide::ofPathMustExist, ide::ofFileMustExist, ide::ofNoReadOnlyReturn}),
            0x800u | 0x1000u | 0x8000u);
  EXPECT_EQ(ide::FileDialogFlags(
                O{ide::ofAllowMultiSelect, ide::ofEnableSizing, ide::ofCreatePrompt, ide::ofReadOnly}),
            0u);
}

TEST(FileDialogs, TheOpenDialogAsksAndTakesTheChosenFile) {
  Scripted ui;
  ide::TOpenDialog dialog;
  dialog.Title = "Open Source";
  dialog.Filter = "Basic Files (*.bas)|*.bas|All Files|*.*";
  dialog.FilterIndex = 2;
  dialog.InitialDir = "/home/user/src";
  dialog.FileName = std::string(300, 'n');
  dialog.DefaultExt = "bas";
  dialog.Options = {ide::ofFileMustExist, ide::ofAllowMultiSelect};
  ui->Choose("/home/user/blink/blink.bas", 2);
  ASSERT_TRUE(ide::ExecuteOpenDialog(dialog));
  const TScriptedDialogUi::TAsked& a = ui->asked[0];
  EXPECT_EQ(a.what, TScriptedDialogUi::TWhat::Open);
  EXPECT_EQ(a.title, "Open Source");
  EXPECT_EQ(a.folder, "/home/user/src");
  EXPECT_EQ(a.filters.size(), 2u);
  EXPECT_EQ(a.filterIndex, 0);         // the open dialog always starts on the first filter
  EXPECT_EQ(a.fileName.size(), 260u);  // the name buffer's limit
  EXPECT_EQ(a.defaultExt, "bas");
  EXPECT_EQ(a.flags, ide::kOfnFileMustExist);
  EXPECT_EQ(dialog.FileName, "/home/user/blink/blink.bas");
  EXPECT_EQ(dialog.Files, std::vector<std::string>{"/home/user/blink/blink.bas"});
  EXPECT_EQ(dialog.FilterIndex, 2);                  // only the save dialog takes the filter index back
  EXPECT_EQ(dialog.InitialDir, "/home/user/blink");  // the next dialog starts where this one ended

  ui->Cancel();
  dialog.Files = {"kept"};
  EXPECT_FALSE(ide::ExecuteOpenDialog(dialog));
  EXPECT_EQ(dialog.FileName, "/home/user/blink/blink.bas");
  EXPECT_EQ(dialog.Files, std::vector<std::string>{"kept"});
  EXPECT_EQ(dialog.InitialDir, "/home/user/blink");
}

TEST(FileDialogs, TheSaveDialogPassesAndTakesBackTheFilterIndex) {
  Scripted ui;
  ide::TSaveDialog dialog;
  dialog.Filter = "Image File (*.img)|*.img|Text|*.txt";
  dialog.FilterIndex = 2;
  dialog.Options = {ide::ofOverwritePrompt, ide::ofHideReadOnly};
  ui->Choose("/tmp/out/picture.img", 1);
  ASSERT_TRUE(ide::ExecuteSaveDialog(dialog));
  EXPECT_EQ(ui->asked[0].what, TScriptedDialogUi::TWhat::Save);
  EXPECT_EQ(ui->asked[0].filterIndex, 2);
  EXPECT_EQ(ui->asked[0].flags, ide::kOfnOverwritePrompt | ide::kOfnHideReadOnly);
  EXPECT_EQ(dialog.FilterIndex, 1);
  EXPECT_EQ(dialog.FileName, "/tmp/out/picture.img");
  EXPECT_TRUE(dialog.Files.empty());
  EXPECT_EQ(dialog.InitialDir, "/tmp/out");
  // An answer without a name is no choice.
  ui->Choose("");
  EXPECT_FALSE(ide::ExecuteSaveDialog(dialog));
}

TEST(WindowMode, TerminalOnlyWhereNoDisplayCanBeOpened) {
  struct Case {
    std::map<std::string, std::string> env;
    ide::TWindowMode expected;
  };
  using M = ide::TWindowMode;
  const std::vector<Case> cases = {
      {{}, M::Terminal},
      {{{"DISPLAY", ":0"}}, M::Windows},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, M::Windows},
      {{{"QT_QPA_PLATFORM", "offscreen"}}, M::Windows},
      {{{"QT_QPA_PLATFORM", "minimal"}}, M::Windows},
      {{{"QT_QPA_PLATFORM", "xcb"}}, M::Terminal},
      {{{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "w"}}, M::Terminal},
      {{{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":0"}}, M::Terminal},
      {{{"QT_QPA_PLATFORM", "wayland-egl"}, {"WAYLAND_DISPLAY", "w"}}, M::Windows},
      {{{"QT_QPA_PLATFORM", "vnc:size=800x600"}}, M::Windows},
  };
  for (const Case& c : cases) {
    const auto env = [&](const char* name) {
      const auto it = c.env.find(name);
      return it == c.env.end() ? std::string() : it->second;
    };
    EXPECT_EQ(ide::ChooseWindowMode(env), c.expected) << c.env.size();
  }
}

TEST(TerminalAnswerer, MessagesGoToTheStreamWithTheirTitleAndTakeTheDefault) {
  cvtest::OffscreenApp();
  std::ostringstream out;
  ide::TScopedDialogUi scope(std::make_unique<ide::TTerminalDialogUi>(out));
  EXPECT_EQ(ide::ShowMessageBox("Unable to open COM3", ide::mtError, {ide::mbOK}), ide::mrOk);
  EXPECT_EQ(ide::ShowTaskMessage("Save changes?", "blink.bas was changed.", ide::mtConfirmation, 0,
                                 {ide::mbYes, ide::mbNo, ide::mbCancel}),
            ide::mrYes);
  ide::TOpenDialog open;
  EXPECT_FALSE(ide::ExecuteOpenDialog(open));
  QDialog form;
  EXPECT_EQ(
      ide::ExecuteForm(form, {"ERROR", ide::mtError, "Loader Message", {"Loader Error", "Body", "Msg"}}, 5),
      5);
  EXPECT_EQ(out.str(),
            "Error: Unable to open COM3\n"
            "Confirmation: Save changes?\n"
            "  blink.bas was changed.\n"
            "  (answered Yes)\n"
            "Open: no file chosen: there is no display to show the file dialog on\n"
            "Loader Message: Loader Error\n"
            "  Body\n"
            "  Msg\n");
}

TEST(TerminalAnswerer, AWaitPromptStaysUntilHiddenOrInterrupted) {
  cvtest::OffscreenApp();
  std::ostringstream out;
  ide::TScopedDialogUi scope(std::make_unique<ide::TTerminalDialogUi>(out));
  QDialog prompt;
  int closes = 0;
  ide::ShowWaitPrompt(prompt, {"RESET", ide::mtWarning, "Loader Message", {"Reset Required", "Please reset"}},
                      [&] { ++closes; });
  for (int i = 0; i < 3; ++i) ide::PumpDialogMessages();
  EXPECT_TRUE(ide::WaitPromptVisible(prompt));
  EXPECT_EQ(closes, 0);
  ide::HideWaitPrompt(prompt);  // the board answered
  EXPECT_FALSE(ide::WaitPromptVisible(prompt));
  EXPECT_EQ(closes, 0);

  // Ctrl+C while the prompt waits counts as the user's close, once.
  ide::ShowWaitPrompt(prompt, {"RESET", ide::mtWarning, "Loader Message", {"Reset Required"}},
                      [&] { ++closes; });
  std::raise(SIGINT);
  ide::PumpDialogMessages();
  ide::PumpDialogMessages();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(ide::WaitPromptVisible(prompt));
  EXPECT_NE(
      out.str().find("Loader Message: Reset Required\n  Please reset\n  (waiting; press Ctrl+C to stop)\n"),
      std::string::npos);
  EXPECT_NE(out.str().find("(interrupted)"), std::string::npos);
}

TEST(ScriptedAnswerer, PromptsFormsAndTheLog) {
  cvtest::OffscreenApp();
  Scripted ui;
  QDialog prompt, form;
  int closes = 0;
  ui->CloseNextPrompt();
  ide::ShowWaitPrompt(prompt, {"RESET", ide::mtWarning, "T", {"x"}}, [&] { ++closes; });
  EXPECT_TRUE(ide::WaitPromptVisible(prompt));
  ide::PumpDialogMessages();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(ide::WaitPromptVisible(prompt));
  ui->Press(QDialog::Rejected);
  EXPECT_EQ(ide::ExecuteForm(form, {"INFO", ide::mtInformation, "T", {"a", "b"}}, QDialog::Accepted),
            QDialog::Rejected);
  EXPECT_EQ(ide::ExecuteForm(form, {"INFO", ide::mtInformation, "T", {"a", "b"}}, QDialog::Accepted),
            QDialog::Accepted);
  ide::LogDialogLine("MAIN | shown");
  EXPECT_EQ(ui->LogLines(), std::vector<std::string>{"MAIN | shown"});
  EXPECT_EQ(ui->asked.size(), 3u);
  EXPECT_EQ(ui->Unused(), 0u);
}

}  // namespace
