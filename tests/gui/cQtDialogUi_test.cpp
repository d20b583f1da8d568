// The dialog service's Qt windows on the offscreen platform, answered by real key presses and
// clicks: each message kind, the open and save dialogs with their rules (the file must exist,
// the overwrite question, the default extension, the filter index) and the folder picker; then
// the answering mode that logs each window and answers it at once. Screenshots of the windows go
// to the test-artefact folder.
#include "gui/cQtDialogUi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "gui/cFolderDlg.h"
#include "platform/Text.h"
#include "support/OffscreenApp.h"
#include "support/Screenshots.h"
#include "support/TestPaths.h"

namespace {

// Runs `act` on the next modal window of type T once it is up (polled from the event loop). A
// window that never comes is failed and every modal window is closed, so a test cannot hang.
template <typename T>
void WhenShown(std::function<void(T&)> act) {
  auto* timer = new QTimer;
  auto ticks = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, ticks, act] {
    if (auto* window = dynamic_cast<T*>(QApplication::activeModalWidget()); window && window->isVisible()) {
      timer->stop();
      timer->deleteLater();
      act(*window);
    } else if (++*ticks > 500) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "the expected window did not show";
      while (QWidget* w = QApplication::activeModalWidget()) w->close();
    }
  });
  timer->start(10);
}

class QtDialogs : public ::testing::Test {
 protected:
  void SetUp() override { cvtest::OffscreenApp(); }
  ide::TScopedDialogUi ui_{std::make_unique<ide::TQtDialogUi>()};
  cvtest::ScratchDir scratch_;
};

// Enters a name into the dialog's name field and presses Enter. The text is set, not typed
// letter by letter, so the field's completion list does not open and take the Enter.
void Type(QFileDialog& dialog, const std::string& name) {
  QLineEdit* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(edit, nullptr);
  edit->setText(QString::fromStdString(name));
  QTest::keyClick(edit, Qt::Key_Return);
}

TEST_F(QtDialogs, EachMessageKindShowsItsTitleIconAndButtons) {
  struct Case {
    ide::TMsgDlgType kind;
    const char* title;
    const char* shot;
  };
  const Case cases[] = {{ide::mtWarning, "Warning", "message_warning"},
                        {ide::mtError, "Error", "message_error"},
                        {ide::mtInformation, "Information", "message_information"},
                        {ide::mtConfirmation, "Confirmation", "message_confirmation"}};
  for (const Case& c : cases) {
    std::string title, instruction, content;
    std::vector<std::string> buttons;
    WhenShown<ide::TTaskDialogWindow>([&](ide::TTaskDialogWindow& w) {
      title = w.windowTitle().toStdString();
      instruction = w.Instruction()->text().toStdString();
      content = w.Content()->text().toStdString();
      for (QPushButton* b : w.findChildren<QPushButton*>()) buttons.push_back(b->text().toStdString());
      EXPECT_TRUE(cvtest::SaveScreenshot(w, c.shot));
      QTest::keyClick(&w, Qt::Key_Return);  // the default button: Yes
    });
    const int result = ide::ShowTaskMessage("Save the changes?", "blink.bas has been changed.", c.kind, 0,
                                            {ide::mbYes, ide::mbNo, ide::mbCancel, ide::mbHelp});
    EXPECT_EQ(result, ide::mrYes) << c.title;
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(instruction, "Save the changes?");
    EXPECT_EQ(content, "blink.bas has been changed.");
    EXPECT_EQ(buttons, (std::vector<std::string>{"Yes", "No", "Close"}));
  }
}

TEST_F(QtDialogs, CloseEscapeAndButtonsAnswerTheirResults) {
  struct Case {
    std::function<void(ide::TTaskDialogWindow&)> act;
    int expected;
  };
  const std::vector<Case> cases = {
      {[](ide::TTaskDialogWindow& w) { w.Button(ide::kIdClose)->click(); }, ide::mrCancel},
      {[](ide::TTaskDialogWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }, ide::mrCancel},
      {[](ide::TTaskDialogWindow& w) { w.close(); }, ide::mrCancel},  // the title-bar button
      {[](ide::TTaskDialogWindow& w) { w.Button(ide::kIdRetry)->click(); }, ide::mrRetry},
      {[](ide::TTaskDialogWindow& w) { QTest::keyClick(&w, Qt::Key_Return); }, ide::mrRetry},
  };
  for (const Case& c : cases) {
    WhenShown<ide::TTaskDialogWindow>(c.act);
    EXPECT_EQ(ide::ShowMessageBox("Unable to program the board", ide::mtError, {ide::mbRetry, ide::mbCancel}),
              c.expected);
  }
  // A message without buttons still has OK; a long text is cut.
  int buttons = 0;
  size_t shown = 0;
  WhenShown<ide::TTaskDialogWindow>([&](ide::TTaskDialogWindow& w) {
    buttons = static_cast<int>(w.findChildren<QPushButton*>().size());
    shown = w.Content()->text().size();
    EXPECT_FALSE(w.Instruction()->isVisibleTo(&w));
    w.Button(ide::kIdOk)->click();
  });
  EXPECT_EQ(ide::ShowMessageBox(std::string(5000, 'x'), ide::mtInformation, {ide::mbAbort}), ide::mrOk);
  EXPECT_EQ(buttons, 1);
  EXPECT_EQ(shown, 1024u);
}

TEST_F(QtDialogs, TheOpenDialogTakesATypedNameWithTheDefaultExtension) {
  scratch_.write("src/blink.bas", "' blink\r\n");
  scratch_.write("src/notes.txt", "x");
  ide::TOpenDialog dialog;
  dialog.Title = "Open Source";
  dialog.Filter = "Basic Files (*.bas)|*.bas|All Files|*";
  dialog.InitialDir = scratch_.file("src");
  dialog.DefaultExt = "bas";
  dialog.Options = {ide::ofFileMustExist};
  std::string title, filter;
  WhenShown<QFileDialog>([&](QFileDialog& w) {
    title = w.windowTitle().toStdString();
    filter = w.selectedNameFilter().toStdString();
    EXPECT_EQ(w.directory().absolutePath().toStdString(), scratch_.file("src"));
    EXPECT_TRUE(cvtest::SaveScreenshot(w, "open_dialog"));
    Type(w, "blink");
  });
  ASSERT_TRUE(ide::ExecuteOpenDialog(dialog));
  EXPECT_EQ(title, "Open Source");
  EXPECT_EQ(filter, "Basic Files (*.bas)");
  EXPECT_EQ(dialog.FileName, scratch_.file("src/blink.bas"));
  EXPECT_EQ(dialog.Files, std::vector<std::string>{scratch_.file("src/blink.bas")});
  EXPECT_EQ(dialog.InitialDir, scratch_.file("src"));

  WhenShown<QFileDialog>([&](QFileDialog& w) { QTest::keyClick(&w, Qt::Key_Escape); });
  EXPECT_FALSE(ide::ExecuteOpenDialog(dialog));
  EXPECT_EQ(dialog.FileName, scratch_.file("src/blink.bas"));
}

TEST_F(QtDialogs, AFileThatMustExistIsAskedForAgain) {
  scratch_.write("blink.bas", "x");
  ide::TOpenDialog dialog;
  dialog.InitialDir = scratch_.path();
  dialog.Options = {ide::ofFileMustExist};
  std::string warning;
  bool stillOpen = false;
  WhenShown<QFileDialog>([&](QFileDialog& files) {
    WhenShown<ide::TTaskDialogWindow>([&, filesPtr = &files](ide::TTaskDialogWindow& w) {
      warning = w.windowTitle().toStdString() + ": " + w.Instruction()->text().toStdString() + " / " +
                w.Content()->text().toStdString();
      QTest::keyClick(&w, Qt::Key_Return);
      QTimer::singleShot(0, [&, filesPtr] {
        stillOpen = filesPtr->isVisible();
        Type(*filesPtr, "blink.bas");
      });
    });
    Type(files, "missing.bas");
  });
  ASSERT_TRUE(ide::ExecuteOpenDialog(dialog));
  EXPECT_EQ(warning, "Warning: missing.bas / File not found.\nCheck the file name and try again.");
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(dialog.FileName, scratch_.file("blink.bas"));
}

TEST_F(QtDialogs, APathThatMustExistIsAskedForAgain) {
  ide::TSaveDialog dialog;
  dialog.InitialDir = scratch_.path();
  dialog.Options = {ide::ofPathMustExist};
  std::string warning;
  WhenShown<QFileDialog>([&](QFileDialog& files) {
    WhenShown<ide::TTaskDialogWindow>([&, filesPtr = &files](ide::TTaskDialogWindow& w) {
      warning = w.Content()->text().toStdString();
      QTest::keyClick(&w, Qt::Key_Return);
      QTimer::singleShot(0, [filesPtr] { Type(*filesPtr, "here.txt"); });
    });
    Type(files, scratch_.file("no-such-folder/out.txt"));
  });
  ASSERT_TRUE(ide::ExecuteSaveDialog(dialog));
  EXPECT_EQ(warning, "Path does not exist.\nCheck the path and try again.");
  EXPECT_EQ(dialog.FileName, scratch_.file("here.txt"));
}

TEST_F(QtDialogs, SavingOverAFileAsksFirstAndTakesTheFilterIndex) {
  scratch_.write("picture.img", "old");
  ide::TSaveDialog dialog;
  dialog.Filter = "Text|*.txt|Image File (*.img)|*.img";
  dialog.FilterIndex = 2;
  dialog.DefaultExt = "img";
  dialog.InitialDir = scratch_.path();
  dialog.Options = {ide::ofOverwritePrompt};
  std::string question;
  WhenShown<QFileDialog>([&](QFileDialog& files) {
    EXPECT_EQ(files.selectedNameFilter().toStdString(), "Image File (*.img)");
    EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptSave);
    WhenShown<ide::TTaskDialogWindow>([&, filesPtr = &files](ide::TTaskDialogWindow& w) {
      question = w.Instruction()->text().toStdString();
      EXPECT_TRUE(cvtest::SaveScreenshot(w, "save_overwrite_question"));
      w.Button(ide::kIdNo)->click();  // not that one: another name
      QTimer::singleShot(0, [filesPtr] { Type(*filesPtr, "second"); });
    });
    Type(files, "picture");
  });
  ASSERT_TRUE(ide::ExecuteSaveDialog(dialog));
  EXPECT_EQ(question, "picture.img already exists.");
  EXPECT_EQ(dialog.FileName, scratch_.file("second.img"));
  EXPECT_EQ(dialog.FilterIndex, 2);
  EXPECT_EQ(scratch_.read("picture.img"), "old");

  // Without the overwrite prompt nothing is asked.
  dialog.Options = {};
  WhenShown<QFileDialog>([&](QFileDialog& files) { Type(files, "picture.img"); });
  ASSERT_TRUE(ide::ExecuteSaveDialog(dialog));
  EXPECT_EQ(dialog.FileName, scratch_.file("picture.img"));
}

TEST_F(QtDialogs, TheFolderPickerOpensAtItsSelectionAndAnswersByKeys) {
  scratch_.write("project/sub/a.bas", "x");
  ide::TFolderDlg picker;
  picker.Root = ide::vrDrives;
  picker.Title = "Choose the project folder";
  picker.SetCaption("Project Folder");
  picker.SetSelection(scratch_.file("project"));
  picker.ShowSelectionInStatus = true;
  std::vector<std::string> changes;
  picker.OnSelChanged = [&](ide::TFolderDlg&, const std::string& path) { changes.push_back(path); };
  int created = 0;
  picker.OnCreate = [&](ide::TFolderDlg& sender) {
    ++created;
    EXPECT_NE(sender.Window(), nullptr);
  };
  std::string caption, title, selected, status;
  WhenShown<ide::TFolderDialogWindow>([&](ide::TFolderDialogWindow& w) {
    caption = w.windowTitle().toStdString();
    title = w.TitleLabel()->text().toStdString();
    selected = w.SelectedPath();
    status = w.Status()->text().toStdString();
    EXPECT_EQ(picker.Caption(), "Project Folder");
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();  // Center
    EXPECT_LE((w.geometry().center() - area.center()).manhattanLength(), 4);
    EXPECT_TRUE(cvtest::SaveScreenshot(w, "folder_picker"));
    QTest::keyClick(&w, Qt::Key_Return);
  });
  ASSERT_TRUE(picker.Execute());
  EXPECT_EQ(created, 1);
  EXPECT_EQ(caption, "Project Folder");
  EXPECT_EQ(title, "Choose the project folder");
  EXPECT_EQ(selected, scratch_.file("project"));
  EXPECT_FALSE(changes.empty());
  EXPECT_EQ(changes.back(), scratch_.file("project"));
  EXPECT_FALSE(status.empty());  // the selected path, fitted to the status line
  EXPECT_EQ(picker.Selection(), scratch_.file("project"));
  EXPECT_EQ(picker.GetFolder(), scratch_.file("project"));
  EXPECT_EQ(picker.Window(), nullptr);

  // The root of the file system as the Selection opens there; Escape cancels and clears it.
  picker.SetSelection("/");
  WhenShown<ide::TFolderDialogWindow>([&](ide::TFolderDialogWindow& w) {
    selected = w.SelectedPath();
    QTest::keyClick(&w, Qt::Key_Escape);
  });
  EXPECT_FALSE(picker.Execute());
  EXPECT_EQ(selected, "/");
  EXPECT_EQ(picker.Selection(), "");
}

TEST_F(QtDialogs, TheFolderPickerFollowsTheArrowKeys) {
  scratch_.write("project/sub/a.bas", "x");
  ide::TFolderDlg picker;
  picker.Root = ide::vrDrives;
  picker.SetSelection(scratch_.file("project"));
  picker.ShowSelectionInStatus = true;
  std::vector<std::string> changes;
  picker.OnSelChanged = [&](ide::TFolderDlg&, const std::string& path) { changes.push_back(path); };
  std::string status;
  WhenShown<ide::TFolderDialogWindow>([&](ide::TFolderDialogWindow& w) {
    // The folders are read in the background: wait until "project" shows its one sub-folder.
    QTreeView* tree = w.Tree();
    for (int i = 0; i < 400 && tree->model()->rowCount(tree->currentIndex()) == 0; ++i) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      QTest::qWait(5);
    }
    tree->expand(tree->currentIndex());
    QTest::keyClick(tree, Qt::Key_Down);  // the first row below "project": "sub"
    status = w.Status()->text().toStdString();
    QTest::keyClick(&w, Qt::Key_Return);
  });
  ASSERT_TRUE(picker.Execute());
  EXPECT_EQ(picker.Selection(), scratch_.file("project/sub"));
  EXPECT_EQ(status, scratch_.file("project/sub"));
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back(), scratch_.file("project/sub"));
  EXPECT_EQ(picker.StatusText(), scratch_.file("project/sub"));
}

TEST_F(QtDialogs, TheFolderPickerWhileOpen) {
  scratch_.write("a/x.txt", "x");
  scratch_.write("b/y.txt", "y");
  ide::TFolderDlg picker;
  picker.Root = ide::vrDrives;
  picker.SetSelection(scratch_.file("does-not-exist"));
  picker.SetEnableOKButton(false);
  const std::string longText = scratch_.path() + "/" + std::string(400, 'q') + "/status";
  const std::string deep = scratch_.file(std::string(200, 'd') + "/leaf");
  scratch_.write(std::string(200, 'd') + "/leaf/x.txt", "x");
  std::string before, shownStatus, selectedAfter, fittedFolder, unfitted;
  bool okEnabled = true, okLater = false;
  WhenShown<ide::TFolderDialogWindow>([&](ide::TFolderDialogWindow& w) {
    before = w.SelectedPath();  // nothing selected: the root stands for it
    okEnabled = w.OkButton()->isEnabled();
    picker.SetStatusText(longText);
    shownStatus = w.Status()->text().toStdString();
    // An existing folder is shortened from its front folders instead; unfitted it shows whole.
    picker.SetStatusText(deep);
    fittedFolder = w.Status()->text().toStdString();
    picker.SetFitStatusText(false);
    unfitted = w.Status()->text().toStdString();
    picker.SetSelection(scratch_.file("b"));
    selectedAfter = w.SelectedPath();
    picker.SetEnableOKButton(true);
    okLater = w.OkButton()->isEnabled();
    picker.SetCaption(std::string(300, 'c'));
    EXPECT_EQ(picker.Caption().size(), 255u);
    w.OkButton()->click();
  });
  ASSERT_TRUE(picker.Execute());
  EXPECT_EQ(before, "/");
  EXPECT_FALSE(okEnabled);
  EXPECT_TRUE(okLater);
  EXPECT_EQ(picker.Selection(), scratch_.file("b"));
  EXPECT_EQ(selectedAfter, scratch_.file("b"));
  // Not an existing folder: cut at the end.
  ASSERT_GE(shownStatus.size(), 3u);
  EXPECT_EQ(shownStatus.substr(shownStatus.size() - 3), "...");
  EXPECT_LT(shownStatus.size(), longText.size());
  EXPECT_EQ(fittedFolder, "/.../leaf");
  EXPECT_EQ(unfitted, deep);
}

TEST_F(QtDialogs, AnsweringModeLogsEachWindowAndAnswersAtOnce) {
  const std::string log = scratch_.file("dialogs.log");
  ide::TScopedDialogUi answering(std::make_unique<ide::TQtDialogUi>(log));
  EXPECT_EQ(ide::ShowTaskMessage("Main", "Content", ide::mtWarning, 0, {ide::mbNo, ide::mbCancel}),
            ide::mrNo);
  ide::TOpenDialog open;
  open.Title = "Open";
  open.InitialDir = "/start";
  open.Filter = "Hex Files (*.hex)|*.hex";
  EXPECT_FALSE(ide::ExecuteOpenDialog(open));
  ide::TFolderDlg picker;
  picker.Title = "Pick";
  EXPECT_FALSE(picker.Execute());
  QDialog prompt;
  bool closed = false;
  ide::ShowWaitPrompt(prompt, {"RESET", ide::mtWarning, "Loader Message", {"Reset Required"}},
                      [&] { closed = true; });
  for (int i = 0; i < 10 && !closed; ++i) ide::PumpDialogMessages();
  EXPECT_TRUE(closed);
  ide::LogDialogLine("MAIN | closed | 100");
  EXPECT_EQ(plat::SplitLines(scratch_.read("dialogs.log")),
            (std::vector<std::string>{"MESSAGE | Warning | Main | Content",
                                      "OPEN | Open | /start | Hex Files (*.hex)",
                                      "FOLDER | Browse for Folder | Pick | ",
                                      "RESET | Loader Message | Reset Required", "MAIN | closed | 100"}));
}

}  // namespace
