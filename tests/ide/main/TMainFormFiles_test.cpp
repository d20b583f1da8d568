// The main window's source files offscreen, each test with its own settings store, kit folder and
// scripted dialogs: untitled names and the program header, saving and Save As (also to HTML and
// RTF), every byte value through the editor, library files, files changed on disk, closing with
// questions, Reopen, dropped files, folds and marks kept per tab, the file label, the version
// dialog, the navigation history, and screenshots of the tabs, the label states and the dialog.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>

#include "compiler/driver/cCompilerResults.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cOS.h"
#include "compiler/frontend/cPreprocessor.h"
#include "gui/cDesktop.h"
#include "gui/cDialogs.h"
#include "gui/cScriptedDialogUi.h"
#include "ide/editor/qsci/TEditorViews.h"
#include "ide/editor/qsci/TFormEditorOptions.h"
#include "ide/editor/qsci/TSynMemo.h"
#include "ide/files/TFormBuildVersion.h"
#include "ide/files/cEditorBuffer.h"
#include "ide/main/TMainForm.h"
#include "ide/main/cMainSettings.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "support/EnvGuard.h"
#include "support/OffscreenApp.h"
#include "support/Screenshots.h"
#include "support/TestPaths.h"

namespace {

using ide::TFileItem;
using ide::TMainForm;

struct TApplicationFirst {
  TApplicationFirst() { cvtest::OffscreenApp(); }
};

class MainFormFiles : public ::testing::Test, private TApplicationFirst {
 protected:
  MainFormFiles() {
    env_.set("XDG_CONFIG_HOME", dir_.file("config"));
    env_.set("XDG_DATA_HOME", dir_.file("data"));
    dir_.write("kit/local.token", "");
    cv::SetProgramFolder(dir_.file("kit"));
    cv::ResetDodevurerTable();
    auto desktop = std::make_unique<ide::TRecordingDesktop>();
    previousDesktop_ = ide::SetDesktop(std::move(desktop));
    auto scripted = std::make_unique<ide::TScriptedDialogUi>();
    ui_ = scripted.get();
    scope_ = std::make_unique<ide::TScopedDialogUi>(std::move(scripted));
  }
  ~MainFormFiles() override {
    form_.reset();
    scope_.reset();
    ide::SetDesktop(std::move(previousDesktop_));
    cv::SetProgramFolder("");
    cv::ResetDodevurerTable();
  }

  TMainForm& Start(std::vector<std::string> args = {}) {
    store_ = std::make_unique<plat::Settings>(dir_.file("registry.ini"));
    store_->WriteInteger(ide::kIdeKey, "ZRQVTU", 0);
    form_ = std::make_unique<TMainForm>(*store_, std::move(args));
    form_->LoadFromRegistry();
    form_->show();
    QApplication::processEvents();
    // The untitled file a start without files opens; these tests open their own.
    if (form_->OpenFiles() == std::vector<std::string>{"Untitled.1"}) form_->CloseCurrent(false);
    return *form_;
  }
  std::vector<std::string> TabCaptions() const {
    std::vector<std::string> captions;
    for (QAction* a : form_->Toolbar("ToolbarTab")->actions()) captions.push_back(a->text().toStdString());
    return captions;
  }
  // Moves the file's last-write time, as an edit outside the IDE does.
  static void Touch(const std::string& path, int seconds) {
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    struct timespec times[2] = {{0, UTIME_OMIT}, {st.st_mtim.tv_sec + seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }
  std::vector<std::string> Questions() const {
    std::vector<std::string> texts;
    for (const auto& a : ui_->asked)
      if (a.what == ide::TScriptedDialogUi::TWhat::Message) texts.push_back(a.texts[0] + "|" + a.texts[1]);
    return texts;
  }

  cvtest::ScratchDir dir_;
  cvtest::EnvGuard env_;
  std::unique_ptr<ide::TDesktop> previousDesktop_;
  ide::TScriptedDialogUi* ui_ = nullptr;
  std::unique_ptr<ide::TScopedDialogUi> scope_;
  std::unique_ptr<plat::Settings> store_;
  std::unique_ptr<TMainForm> form_;
};

TEST_F(MainFormFiles, NewFilesTakeTheFirstFreeUntitledNumberAndTheProgramHeader) {
  TMainForm& form = Start();
  form.FileNewClick();
  form.FileNewClick();
  EXPECT_EQ(form.OpenFiles(), (std::vector<std::string>{"Untitled.1", "Untitled.2"}));
  EXPECT_EQ(TabCaptions(), (std::vector<std::string>{"Untitled", "Untitled"}));
  form.SelectTab(0);
  form.ShowCurrentItem();
  form.CloseFile(form.CurrentItem());
  EXPECT_TRUE(Questions().empty()) << "the header alone is no change to save";
  form.FileNewClick();
  EXPECT_EQ(form.OpenFiles(), (std::vector<std::string>{"Untitled.2", "Untitled.1"}));

  // The header: ten 78-character lines, then the program skeleton; the caret below "End Sub".
  const std::string text = ide::BufferBytes(form.UpperView());
  std::vector<std::string> lines;
  for (size_t from = 0, at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(text.substr(from, at - from));
  ASSERT_EQ(lines.size(), 18u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(lines[i].size(), 78u) << lines[i];
  EXPECT_EQ(lines[1].substr(0, 24), "'*  Name    : UNTITLED.1");
  EXPECT_EQ(lines[4], "'*          : All Rights Reserved                                            *");
  EXPECT_EQ(lines[6].substr(0, 17), "'*  Version : 1.0");
  EXPECT_EQ(lines[15], "Sub Main()");
  EXPECT_EQ(lines[17], "End Sub");
  int line = -1, column = -1;
  form.UpperView().getCursorPosition(&line, &column);
  EXPECT_EQ(line, 18);
  EXPECT_EQ(column, 0);
}

TEST_F(MainFormFiles, SavingAnUntitledFileAsksForANameAndRenamesTheTab) {
  TMainForm& form = Start();
  form.FileNewClick();
  form.UpperView().insertAt("' mine\n", 0, 0);
  const std::string target = dir_.file("src/prog.bas");
  plat::CreateDirectories(dir_.file("src"));
  ui_->Choose(target, 1);
  EXPECT_TRUE(form.DoFileSave(form.CurrentItem()));
  ASSERT_EQ(ui_->asked.size(), 1u);
  EXPECT_EQ(ui_->asked[0].what, ide::TScriptedDialogUi::TWhat::Save);
  EXPECT_EQ(ui_->asked[0].fileName, "Untitled");
  EXPECT_EQ(TabCaptions(), (std::vector<std::string>{"prog"}));
  EXPECT_EQ(form.windowTitle().toStdString(), "Corvane IDE - prog.bas");
  EXPECT_EQ(dir_.read("src/prog.bas").substr(0, 7), "' mine\n");
  EXPECT_FALSE(form.UpperView().isModified());
  EXPECT_FALSE(form.Action("FileSave")->isEnabled());
  EXPECT_EQ(form.FileHistory().front(), target);
  EXPECT_TRUE(plat::FileExists(dir_.file("src/prog.cvp")));
  EXPECT_TRUE(plat::FileExists(dir_.file("src/prog.cvb")));
}

TEST_F(MainFormFiles, EveryByteValueSurvivesOpeningAndSavingThroughTheEditor) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  all += "\r\nlf\nlone cr\rno final line end";
  const std::string path = dir_.write("src/bytes.bas", all);
  TMainForm& form = Start({path});
  ASSERT_EQ(form.CurrentFile(), path);
  EXPECT_EQ(ide::BufferBytes(form.UpperView()), all);
  dir_.write("src/bytes.bas", "");  // the save must write the whole text again
  ASSERT_TRUE(form.DoFileSave(form.CurrentItem()));
  EXPECT_EQ(dir_.read("src/bytes.bas"), all);
}

TEST_F(MainFormFiles, ALibraryFileIsReadOnlyAndItsCopyKeepsTheMark) {
  const std::string library = dir_.write("kit/Library/delays.bas", "Module Delays\r\n");
  TMainForm& form = Start({library});
  ASSERT_TRUE(form.CurrentItem());
  EXPECT_TRUE(form.CurrentItem()->systemFile);
  EXPECT_EQ(form.LabelProgram()->text().toStdString(), "delays is a compiler system file and is read only");
  EXPECT_FALSE(form.AlphaReadOnly()->isHidden());
  EXPECT_TRUE(form.UpperView().isReadOnly());
  cvtest::SaveScreenshot(form, "ide_files_label_system_file");

  const std::string copy = dir_.file("mine/delays.bas");
  plat::CreateDirectories(dir_.file("mine"));
  ui_->Choose(copy, 1);
  EXPECT_TRUE(form.DoFileSave(form.CurrentItem()));
  EXPECT_EQ(ui_->asked.at(0).what, ide::TScriptedDialogUi::TWhat::Save) << "a system file asks for a name";
  EXPECT_EQ(dir_.read("mine/delays.bas"), "Module Delays\r\n");
  EXPECT_EQ(form.CurrentFile(), copy);
  EXPECT_TRUE(form.CurrentItem()->systemFile);
  EXPECT_TRUE(form.UpperView().isReadOnly());
  EXPECT_EQ(dir_.read("kit/Library/delays.bas"), "Module Delays\r\n");
  EXPECT_FALSE(plat::FileExists(dir_.file("mine/delays.cvp"))) << "no project files for a system file";

  // The include folder's files unlock and lock again by a double-click on the label.
  const std::string include = dir_.write("kit/Includes/p18.bas", "' device\r\n");
  form.OpenOrActivate(include);
  EXPECT_TRUE(form.CurrentItem()->systemFile);
  QTest::mouseDClick(form.LabelProgram(), Qt::LeftButton);
  EXPECT_FALSE(form.CurrentItem()->systemFile);
  EXPECT_EQ(form.LabelProgram()->text().toStdString(), "p18");
  EXPECT_FALSE(form.UpperView().isReadOnly());
  form.LabelProgramDblClick();
  EXPECT_TRUE(form.UpperView().isReadOnly());
}

TEST_F(MainFormFiles, AFileChangedOnDiskIsReloadedAskedAboutOrKept) {
  const struct {
    const char* what;
    bool prompt;
    bool edited;
    int answer;  // 0: no question expected
    bool reloaded;
  } cases[] = {
      {"prompt off", false, false, 0, true},
      {"prompt on, Yes", true, false, ide::kIdYes, true},
      {"prompt on, No", true, false, ide::kIdNo, false},
      {"prompt off but unsaved edits, No", false, true, ide::kIdNo, false},
      {"prompt off but unsaved edits, Yes", false, true, ide::kIdYes, true},
  };
  for (const auto& c : cases) {
    const std::string path = dir_.write("src/w.bas", "old\r\n");
    TMainForm& form = Start({path});
    form.EditorOptions()->Settings().options.FileChangePrompt = c.prompt;
    if (c.edited) form.UpperView().insertAt("edit ", 0, 0);
    dir_.write("src/w.bas", "new\r\n");
    Touch(path, 10);
    ui_->asked.clear();
    if (c.answer) ui_->Press(c.answer);
    form.CheckAllFilesChanged();
    EXPECT_EQ(Questions().size(), c.answer ? 1u : 0u) << c.what;
    if (c.answer) {
      EXPECT_EQ(Questions()[0], "File change has been detected...|The date or time stamp for " + path +
                                    " has changed. Reload?")
          << c.what;
    }
    const std::string shown = ide::BufferBytes(form.UpperView());
    EXPECT_EQ(shown, c.reloaded ? "new\r\n" : (c.edited ? "edit old\r\n" : "old\r\n")) << c.what;
    EXPECT_EQ(form.UpperView().isModified(), !c.reloaded && c.edited) << c.what;
    // A No keeps the recorded time: the question comes back at the next activation.
    ui_->asked.clear();
    if (c.answer && !c.reloaded) {
      ui_->Press(ide::kIdNo);
      form.CheckAllFilesChanged();
      EXPECT_EQ(Questions().size(), 1u) << c.what;
    }
    form.UpperView().setModified(false);
    form_.reset();
  }
}

TEST_F(MainFormFiles, CloseAllStopsAtACancelledQuestion) {
  const std::string a = dir_.write("src/a.bas", "a\r\n");
  const std::string b = dir_.write("src/b.bas", "b\r\n");
  const std::string c = dir_.write("src/c.bas", "c\r\n");
  TMainForm& form = Start();
  for (const std::string& p : {a, b, c}) form.OpenOrActivate(p);
  form.ActivateIfOpen(b);
  form.UpperView().insertAt("changed ", 0, 0);
  form.ActivateIfOpen(c);
  ui_->Press(ide::kIdCancel);
  EXPECT_FALSE(form.CloseAll(true));
  EXPECT_EQ(form.OpenFiles(), (std::vector<std::string>{b, c}));
  EXPECT_EQ(form.ClosedFiles(), (std::vector<std::string>{a}));
  ASSERT_EQ(Questions().size(), 1u);
  EXPECT_EQ(Questions()[0], "Source file has changed...|Do you want to save the changes made to b.bas?");
  EXPECT_EQ(ide::BufferBytes(form.UpperView()), "changed b\r\n")
      << "the cancelled file is shown with its edit";
  EXPECT_EQ(dir_.read("src/b.bas"), "b\r\n");

  // Closing a changed untitled file, answering Yes and cancelling the name keeps its tab.
  form.FileNewClick();
  form.UpperView().insertAt("x", 0, 0);
  ui_->Press(ide::kIdYes);
  ui_->Cancel();
  form.CloseFile(form.CurrentItem());
  EXPECT_EQ(form.OpenFiles().back(), "Untitled.1");
  form.UpperView().setModified(false);
  form.CurrentItem()->modified = false;
  for (int i = 0; i < form.ItemCount(); ++i) form.Item(i)->modified = false;
}

TEST_F(MainFormFiles, FileOpenOpensTheChosenFileWithItsProjectSettingsOnce) {
  const std::string a = dir_.write("src/a.bas", "a\r\n");
  dir_.write("src/a.cvp", "[Version]\r\nBuild=3\r\n[Project]\r\nRoot=1\r\n");
  TMainForm& form = Start();
  ui_->Choose(a);
  form.FileOpenClick();
  ASSERT_EQ(ui_->asked.size(), 1u);
  EXPECT_EQ(ui_->asked[0].filters.size(), 3u);
  EXPECT_EQ(ui_->asked[0].filters[0].patterns, "*.bas");
  EXPECT_EQ(form.OpenFiles(), (std::vector<std::string>{a}));
  EXPECT_EQ(form.CurrentItem()->version.build, 3);
  EXPECT_EQ(form.FileHistory().front(), a);
  EXPECT_EQ(form.LabelProgram()->text().toStdString(), "The program \"a\" is the compiler build root file");
  // Opened again, the file is not opened twice; the next dialog starts in its folder.
  ui_->Choose(a);
  form.FileOpenClick();
  EXPECT_EQ(form.ItemCount(), 1);
  EXPECT_EQ(ui_->asked[1].folder, dir_.file("src"));
}

TEST_F(MainFormFiles, SaveAllWritesEveryExistingFileButNoProjectFiles) {
  const std::string a = dir_.write("src/a.bas", "a\r\n");
  const std::string b = dir_.write("src/b.bas", "b\r\n");
  const std::string gone = dir_.write("src/gone.bas", "g\r\n");
  const std::string library = dir_.write("kit/Library/lib.bas", "l\r\n");
  TMainForm& form = Start({a});
  for (const std::string& p : {b, gone, library}) form.OpenOrActivate(p);
  form.FileNewClick();  // untitled and unchanged: skipped without a question
  form.ActivateIfOpen(a);
  form.UpperView().insertAt("1", 0, 0);
  form.ActivateIfOpen(b);
  form.UpperView().insertAt("2", 0, 0);
  EXPECT_TRUE(form.Action("FileSaveAll")->isEnabled());
  ::unlink(gone.c_str());
  EXPECT_TRUE(form.DoFileSaveAll());
  EXPECT_TRUE(ui_->asked.empty());
  EXPECT_EQ(dir_.read("src/a.bas"), "1a\r\n");
  EXPECT_EQ(dir_.read("src/b.bas"), "2b\r\n");
  EXPECT_FALSE(plat::FileExists(gone)) << "a file that went is not written again";
  EXPECT_FALSE(plat::FileExists(dir_.file("src/a.cvp")));
  EXPECT_FALSE(form.Action("FileSaveAll")->isEnabled());
  EXPECT_FALSE(form.Action("FileSave")->isEnabled());
}

TEST_F(MainFormFiles, ReopenListsOnlyFilesThatStillExistAndOpensTheChosenOne) {
  const std::string a = dir_.write("src/a.bas", "a\r\n");
  const std::string b = dir_.write("src/b.bas", "b\r\n");
  TMainForm& form = Start();
  form.AddToHistory(a);
  form.AddToHistory(b);
  ::unlink(b.c_str());
  EXPECT_EQ(form.ReopenList(), (std::vector<std::string>{a}));
  form.OnFilePopup();
  QMenu* reopen = form.Menu("File/&Reopen");
  ASSERT_TRUE(reopen);
  ASSERT_EQ(reopen->actions().size(), 1);
  EXPECT_TRUE(reopen->menuAction()->isEnabled());
  dir_.write("src/a.cvp", "[Version]\r\nBuild=41\r\n");
  reopen->actions()[0]->trigger();
  EXPECT_EQ(form.CurrentFile(), a);
  EXPECT_EQ(form.CurrentItem()->version.build, 41) << "Reopen reads the project file";
  EXPECT_EQ(form.FileHistory().size(), 2u) << "the deleted file stays in the stored history";
  ::unlink(a.c_str());
  form.OnFilePopup();
  EXPECT_FALSE(reopen->menuAction()->isEnabled());
}

TEST_F(MainFormFiles, SaveAsHtmlOrRtfExportsBesideTheNameAndAsksAboutThatFile) {
  const std::string path = dir_.write("src/blink.bas", "If a < b Then\r\n");
  TMainForm& form = Start({path});
  ui_->Choose(dir_.file("src/a.htm"), 3);
  EXPECT_TRUE(form.DoFileSaveAs(form.CurrentItem()));
  const std::string html = dir_.read("src/a.html");
  // The export carries the highlighting: keywords in their own colour, the rest escaped.
  EXPECT_NE(html.find(">If</span> a &lt; b <span"), std::string::npos) << html;
  EXPECT_FALSE(plat::FileExists(dir_.file("src/a.htm")));
  EXPECT_EQ(form.CurrentFile(), path);
  EXPECT_EQ(TabCaptions(), (std::vector<std::string>{"blink"}));

  // a.rtf exists: the question names it, and No writes nothing.
  dir_.write("src/a.rtf", "keep");
  ui_->Choose(dir_.file("src/a.txt"), 4);
  ui_->Press(ide::kIdNo);
  EXPECT_FALSE(form.DoFileSaveAs(form.CurrentItem()));
  ASSERT_EQ(Questions().size(), 1u);
  EXPECT_NE(Questions()[0].find(dir_.file("src/a.rtf") + " already exists."), std::string::npos);
  EXPECT_EQ(dir_.read("src/a.rtf"), "keep");
  ui_->Choose(dir_.file("src/a.txt"), 4);
  ui_->Press(ide::kIdYes);
  EXPECT_TRUE(form.DoFileSaveAs(form.CurrentItem()));
  EXPECT_EQ(dir_.read("src/a.rtf").rfind("{\\rtf1", 0), 0u);
}

TEST_F(MainFormFiles, EachTabKeepsItsTextFoldsAndMarksWhileAnotherIsShown) {
  const std::string a = dir_.write("src/a.bas", "x = 1\r\nSub main()\r\n  y = 2\r\nEnd Sub\r\nz = 3");
  const std::string b = dir_.write("src/b.bas", "' b\r\n");
  TMainForm& form = Start({a});
  form.UpperView().SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
  ASSERT_TRUE(form.UpperView().SendScintilla(QsciScintillaBase::SCI_GETFOLDLEVEL, 1UL) &
              QsciScintillaBase::SC_FOLDLEVELHEADERFLAG)
      << "Sub starts a fold";
  form.UpperView().ToggleFoldAt(1);
  form.UpperView().insertAt("' end\r\n", 4, 0);
  form.CurrentItem()->lineMarks.Add(1, ide::Rgb(255, 0, 0), ide::clNone);
  TFileItem* first = form.CurrentItem();
  form.OpenOrActivate(b);
  EXPECT_EQ(ide::BufferBytes(form.UpperView()), "' b\r\n");
  EXPECT_EQ(form.Views().PageMarks(), &form.CurrentItem()->lineMarks);
  EXPECT_EQ(first->upperFolds.size(), 1u);
  EXPECT_TRUE(first->lowerFolds.empty());

  form.TabItemClick(first);
  EXPECT_EQ(ide::BufferBytes(form.UpperView()),
            "x = 1\r\nSub main()\r\n  y = 2\r\nEnd Sub\r\n' end\r\nz = 3");
  EXPECT_TRUE(form.Action("FileSave")->isEnabled()) << "still modified";
  form.StoreEditorState();
  EXPECT_TRUE(first->modified);
  EXPECT_FALSE(form.UpperView().SendScintilla(QsciScintillaBase::SCI_GETFOLDEXPANDED, 1UL)) << "still folded";
  EXPECT_TRUE(form.LowerView().SendScintilla(QsciScintillaBase::SCI_GETFOLDEXPANDED, 1UL))
      << "the lower view's own";
  EXPECT_TRUE(form.UpperView().LineMarkedChanged(4));
  EXPECT_EQ(form.Views().PageMarks(), &first->lineMarks);

  // Saved, the folds go to the side file and come back at the next start.
  ASSERT_TRUE(form.DoFileSave(first));
  form_.reset();
  store_->WriteInteger(ide::kOptionsKey, "OpenLastFile", 0);
  TMainForm& again = Start({a});
  EXPECT_FALSE(again.UpperView().SendScintilla(QsciScintillaBase::SCI_GETFOLDEXPANDED, 1UL));
}

TEST_F(MainFormFiles, DroppedFilesOpenUnlessTheyAreOpenAndFoldersOpenNothing) {
  const std::string a = dir_.write("src/a.bas", "a\r\n");
  const std::string b = dir_.write("src/b.bas", "b\r\n");
  const std::string c = dir_.write("src/c.bas", "c\r\n");
  dir_.write("src/c.cvp", "[Project]\r\nFilename=" + c + "\r\n");
  TMainForm& form = Start({a});
  form.OpenOrActivate(b);
  form.OnDropFiles({a, dir_.file("src"), dir_.file("src/c.cvp"), dir_.file("src/none.bas")});
  EXPECT_EQ(form.OpenFiles(), (std::vector<std::string>{a, b, c}));
  EXPECT_EQ(form.CurrentFile(), c);
  EXPECT_EQ(ide::BufferBytes(form.UpperView()), "c\r\n");
  form.OnDropFiles({a});
  EXPECT_EQ(form.CurrentFile(), c) << "a dropped file that is open is not selected";
  EXPECT_EQ(form.NavigationHistory().BackList.back(), c);
}

TEST_F(MainFormFiles, TheFileLabelShowsTheBuildRootAndOneRootOnly) {
  const std::string a = dir_.write("src/a.bas", "a\r\n");
  const std::string b = dir_.write("src/b.bas", "b\r\n");
  const std::string ro = dir_.write("src/ro.bas", "r\r\n");
  ::chmod(ro.c_str(), 0444);
  TMainForm& form = Start({a});
  form.OpenOrActivate(b);
  form.Item(0)->buildRoot = true;
  form.Item(1)->buildRoot = true;
  form.UpdateFileLabel();
  EXPECT_FALSE(form.Item(1)->buildRoot) << "the first in tab order keeps the mark";
  EXPECT_EQ(form.LabelProgram()->text().toStdString(), "b");
  form.LabelProgramDblClick();
  EXPECT_TRUE(form.Item(1)->buildRoot);
  EXPECT_FALSE(form.Item(0)->buildRoot);
  EXPECT_EQ(form.LabelProgram()->text().toStdString(), "The program \"b\" is the compiler build root file");
  EXPECT_FALSE(form.AlphaBuild()->isHidden());
  cvtest::SaveScreenshot(form, "ide_files_label_build_root");

  // Compiling from a: the root is shown, then the return takes back the history entry.
  form.ActivateIfOpen(a);
  const size_t back = form.NavigationHistory().BackList.size();
  form.SwitchToBuildRoot();
  EXPECT_EQ(form.CurrentFile(), b);
  form.ReturnFromBuildRoot(true);
  EXPECT_EQ(form.CurrentFile(), a);
  EXPECT_EQ(form.NavigationHistory().BackList.size(), back);

  if (::access(ro.c_str(), W_OK) != 0) {  // not as root
    form.OpenOrActivate(ro);
    EXPECT_EQ(form.LabelProgram()->text().toStdString(), "ro is read only");
    EXPECT_TRUE(form.UpperView().isReadOnly());
    EXPECT_FALSE(form.Action("Build")->isEnabled());
    cvtest::SaveScreenshot(form, "ide_files_label_read_only");
  }
  ::chmod(ro.c_str(), 0644);
}

TEST_F(MainFormFiles, BackAndForwardMoveBetweenFilesAndReopenClosedOnes) {
  const std::string a = dir_.write("src/a.bas", "a\r\n");
  const std::string b = dir_.write("src/b.bas", "b\r\n");
  TMainForm& form = Start({a});
  auto& history = form.NavigationHistory();
  history.BackList.clear();
  history.UpdateButtons();
  EXPECT_FALSE(form.Action("HistoryBack")->isEnabled());
  form.OpenOrActivate(b);
  EXPECT_EQ(history.BackList, (std::vector<std::string>{a}));
  EXPECT_TRUE(form.Action("HistoryBack")->isEnabled());

  history.GoBack();
  EXPECT_EQ(form.CurrentFile(), a);
  EXPECT_EQ(history.ForwardList, (std::vector<std::string>{b}));
  EXPECT_TRUE(form.Action("HistoryForward")->isEnabled());
  EXPECT_FALSE(form.Action("HistoryBack")->isEnabled());
  history.GoForward();
  EXPECT_EQ(form.CurrentFile(), b);

  // A tab click is a push: Forward is no longer available; the clicked file's results are read.
  history.GoBack();
  dir_.write("src/b.cvp", "[COMPILE_SUCCESS]\r\nDevice=18F25K20\r\nROM_Used=12\r\n");
  form.TabItemClick(form.Item(1));
  EXPECT_EQ(cv::CompilerResults().RomUsed(), 12);
  EXPECT_TRUE(history.ForwardList.empty());
  EXPECT_FALSE(form.Action("HistoryForward")->isEnabled());

  // Back after closing a file opens it again in a new tab.
  form.CloseFile(form.CurrentItem());
  EXPECT_EQ(form.OpenFiles(), (std::vector<std::string>{a}));
  history.GoBack();
  EXPECT_EQ(form.OpenFiles(), (std::vector<std::string>{a, b}));
  EXPECT_EQ(form.CurrentFile(), b);

  // Back to the file that is current changes nothing on screen but moves the entry forward.
  history.Push(b);
  history.GoBack();
  EXPECT_EQ(form.CurrentFile(), b);
  EXPECT_EQ(history.ForwardList.back(), b);

  // The browser keys of an editor view.
  history.Push(a);
  QTest::keyRelease(&form.UpperView(), Qt::Key_Back);
  EXPECT_EQ(form.CurrentFile(), a);
  QTest::keyRelease(&form.UpperView(), Qt::Key_Forward);
  EXPECT_EQ(form.CurrentFile(), b);
}

TEST_F(MainFormFiles, TheVersionDialogTakesSpinBoxValuesAndCorrectsTheFields) {
  const struct {
    const char* text;
    int rollover;
    int value;
  } fields[] = {{"7", 9, 7}, {"12", 9, 9}, {"-3", 9, 0}, {"x1", 9, 0}, {"", 20, 0}, {"255", 255, 255}};
  for (const auto& f : fields)
    EXPECT_EQ(ide::TFormBuildVersion::ClampField(f.text, f.rollover), f.value) << f.text;

  const std::string path = dir_.write("src/v.bas", "v\r\n");
  TMainForm& form = Start({path});
  ide::TFormBuildVersion& dialog = *form.VersionDialog();
  dialog.Load(form.CurrentItem()->version);
  EXPECT_EQ(dialog.Number(3)->value(), 1);
  EXPECT_EQ(dialog.Number(0)->maximum(), 9);
  dialog.Rollover()->setValue(20);
  EXPECT_EQ(dialog.Number(2)->maximum(), 20) << "the rollover is each number's maximum";
  // Typing: digits go in, letters do not, and the editing keys work.
  dialog.show();
  QSpinBox* minor = dialog.Number(1);
  minor->setFocus();
  minor->selectAll();
  QTest::keyClicks(minor, "1a5");
  EXPECT_EQ(minor->text().toStdString(), "15");
  QTest::keyClick(minor, Qt::Key_Left);
  QTest::keyClick(minor, Qt::Key_Delete);
  EXPECT_EQ(minor->text().toStdString(), "1");
  cvtest::SaveScreenshot(dialog, "ide_files_version_dialog");
  dialog.hide();

  ui_->Press(ide::mrOk);
  form.EditVersion();
  EXPECT_EQ(form.CurrentItem()->version, (ide::TVersionNumbers{true, 9, 0, 0, 0, 1}));
  EXPECT_EQ(form.VersionText(), "0.0.0.1 - This value will be used next build");
  ui_->Press(ide::mrCancel);
  form.CurrentItem()->version.build = 5;
  form.EditVersion();
  EXPECT_EQ(form.CurrentItem()->version.build, 5);

  form.CurrentItem()->version = {false, 9, 1, 2, 3, 4};
  const std::vector<std::string> entries = form.VersionSymbolEntries();
  ASSERT_GE(entries.size(), 2u);
  EXPECT_EQ(entries[0], "ORD,_ProjectVersion,16909060");
  EXPECT_EQ(entries[1], "STR,_ProjectVersionStr,1.2.3.4");
  // The same symbols reach the preprocessor, replacing what it held.
  cv::TPreprocessor& preprocessor = cv::Preprocessor();
  preprocessor.AddOrdinalDefine("_Stale", 1);
  form.PredefineVersionSymbols(preprocessor);
  ASSERT_GE(preprocessor.HostDefines().size(), 2u);
  EXPECT_EQ(preprocessor.HostDefines()[0], "ORD,_ProjectVersion,16909060");
  EXPECT_EQ(preprocessor.HostDefines()[1], "STR,_ProjectVersionStr,1.2.3.4");
  EXPECT_EQ(preprocessor.HostDefines().size(), entries.size());
  preprocessor.Reset();
}

TEST_F(MainFormFiles, ScreenshotOfTabs) {
  const std::string a = dir_.write("src/blink.bas", "Do\r\n  Toggle PORTB.0\r\nLoop\r\n");
  const std::string b = dir_.write("src/serial.bas", "' serial\r\n");
  TMainForm& form = Start({a});
  form.OpenOrActivate(b);
  form.FileNewClick();
  form.resize(1000, 600);
  QApplication::processEvents();
  EXPECT_EQ(TabCaptions(), (std::vector<std::string>{"blink", "serial", "Untitled"}));
  EXPECT_EQ(form.Toolbar("ToolbarTab")->actions()[0]->toolTip().toStdString(), a);
  EXPECT_TRUE(form.Toolbar("ToolbarTab")->actions()[2]->isChecked());
  EXPECT_FALSE(form.Toolbar("ToolbarTab")->actions()[0]->isChecked());
  EXPECT_TRUE(cvtest::SaveScreenshot(form, "ide_files_tabs"));
}

}  // namespace
