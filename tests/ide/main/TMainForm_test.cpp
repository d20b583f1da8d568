// The main window offscreen, each test with its own settings store, program folder and
// configuration folders: first start and restart placement, the files of the last session, the
// toolsuite and board buttons, the split code window, the View and Toolbars menus, the status
// line, the Help menu through a recording desktop, and screenshots of the window, its menus and
// the About box in the test-artefact folder.
#include "ide/main/TMainForm.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cOS.h"
#include "gui/cDesktop.h"
#include "gui/cDialogs.h"
#include "gui/cScriptedDialogUi.h"
#include "ide/editor/core/EditorOptions.h"
#include "ide/editor/qsci/TEditorViews.h"
#include "ide/editor/qsci/TFormEditorOptions.h"
#include "ide/editor/qsci/TFormPreview.h"
#include "ide/editor/qsci/TSynMemo.h"
#include "ide/main/TFormAbout.h"
#include "ide/main/cHelp.h"
#include "platform/Settings.h"
#include "support/EnvGuard.h"
#include "support/OffscreenApp.h"
#include "support/Screenshots.h"
#include "support/TestPaths.h"

namespace {

using ide::TMainForm;

struct TApplicationFirst {
  TApplicationFirst() { cvtest::OffscreenApp(); }
};

class MainForm : public ::testing::Test, private TApplicationFirst {
 protected:
  MainForm() {
    env_.set("XDG_CONFIG_HOME", dir_.file("config"));
    env_.set("XDG_DATA_HOME", dir_.file("data"));
    kit_ = dir_.file("kit");
    dir_.write("kit/local.token", "");
    UseToolsuites({"Corvane08", "tsQuorvel", "tsCorvane16"});
    auto desktop = std::make_unique<ide::TRecordingDesktop>();
    desktop_ = desktop.get();
    previousDesktop_ = ide::SetDesktop(std::move(desktop));
  }
  ~MainForm() override {
    ide::SetDesktop(std::move(previousDesktop_));
    cv::SetProgramFolder("");
    cv::ResetDodevurerTable();
  }
  // A kit whose bin folder holds these toolsuite programs.
  void UseToolsuites(const std::vector<std::string>& programs) {
    for (const std::string& p : programs)
      dir_.write("kit/bin/dodevurer/" + cv::DodevurerFolderWord(p) + "/" + p, "CORVANE-FILE-VERSION:9.8.7.6");
    cv::SetProgramFolder(kit_);
    cv::ResetDodevurerTable();
  }
  std::string StoreFile() const { return dir_.file("registry.ini"); }
  plat::Settings Store() const { return plat::Settings(StoreFile()); }

  // Creates the window as the start-up does: created, settings read, shown.
  std::unique_ptr<TMainForm> Start(plat::Settings& store, std::vector<std::string> args = {}) {
    auto form = std::make_unique<TMainForm>(store, std::move(args));
    form->LoadFromRegistry();
    form->show();
    QApplication::processEvents();
    return form;
  }

  cvtest::ScratchDir dir_;
  cvtest::EnvGuard env_;
  std::string kit_;
  ide::TRecordingDesktop* desktop_ = nullptr;
  std::unique_ptr<ide::TDesktop> previousDesktop_;
};

TEST_F(MainForm, TheFirstStartOpensMaximisedAndTheExitMarksItUsed) {
  plat::Settings store = Store();
  {
    auto form = Start(store);
    EXPECT_TRUE(form->isMaximized());
    EXPECT_EQ(form->windowTitle().toStdString(), "Corvane IDE - Untitled.1");
    form->close();
  }
  plat::Settings written = Store();
  EXPECT_EQ(written.ReadInteger(ide::kIdeKey, "ZRQVTU"), 0);
  EXPECT_EQ(written.ReadInteger(ide::kMainWindowKey, "Maximized"), 1);
  EXPECT_EQ(written.ReadString(ide::kInstallKey, "Context"), "Corvane IDE ");
  EXPECT_EQ(written.ReadString(ide::kInstallKey, "IDE"), kit_);
  EXPECT_TRUE(written.KeyExists(ide::kToolbarPluginKey));
}

TEST_F(MainForm, TheSettingsFileIsWrittenOnceAtTheExitAndNotAtAllWhenNothingChanged) {
  plat::Settings store = Store();
  for (int run = 0; run < 2; ++run) {
    const uint64_t before = plat::Settings::FileWritesSoFar();
    {
      auto form = Start(store);
      form->setWindowState(Qt::WindowNoState);
      form->setGeometry(40, 50, 900, 600);
      QApplication::processEvents();
      EXPECT_EQ(plat::Settings::FileWritesSoFar(), before) << "run " << run << ": written before the exit";
      form->close();
    }
    // The first exit writes what the first use changed; the second finds the same values.
    EXPECT_EQ(plat::Settings::FileWritesSoFar(), before + (run == 0 ? 1 : 0)) << "run " << run;
    EXPECT_FALSE(store.HasUnsavedChanges());
  }
  EXPECT_EQ(Store().ReadInteger(ide::kMainWindowKey, "Width"), 900);
}

TEST_F(MainForm, ANormalExitAndRestartRestoreThePlacementAndTheLayout) {
  {
    plat::Settings store = Store();
    store.WriteInteger(ide::kIdeKey, "ZRQVTU", 0);
    auto form = Start(store);
    form->setWindowState(Qt::WindowNoState);
    form->setGeometry(40, 50, 900, 600);
    form->Toolbar("ToolbarExpHistory")->hide();
    form->close();
  }
  plat::Settings written = Store();
  EXPECT_EQ(written.ReadInteger(ide::kMainWindowKey, "Maximized"), 0);
  EXPECT_EQ(written.ReadInteger(ide::kMainWindowKey, "Width"), 900);
  auto again = Start(written);
  EXPECT_FALSE(again->isMaximized());
  EXPECT_EQ(again->geometry(), QRect(40, 50, 900, 600));
  EXPECT_TRUE(again->Toolbar("ToolbarExpHistory")->isHidden());
  EXPECT_FALSE(again->Toolbar("ToolbarStandard")->isHidden());
}

TEST_F(MainForm, AMaximisedExitWritesOnlyMaximizedAndTheNextStartIsMaximised) {
  plat::Settings store = Store();
  store.WriteInteger(ide::kIdeKey, "ZRQVTU", 0);
  ide::WritePlacement(store, {30, 40, 700, 500, false});
  {
    auto form = Start(store);
    EXPECT_FALSE(form->isMaximized());
    form->showMaximized();
    form->close();
  }
  plat::Settings written = Store();
  EXPECT_EQ(written.ReadInteger(ide::kMainWindowKey, "Maximized"), 1);
  EXPECT_EQ(written.ReadInteger(ide::kMainWindowKey, "Left"), 30);
  EXPECT_EQ(written.ReadInteger(ide::kMainWindowKey, "Width"), 700);
  EXPECT_TRUE(Start(written)->isMaximized());
}

TEST_F(MainForm, ADamagedStoreGivesTheDefaults) {
  plat::Settings store = Store();
  store.WriteString(ide::kIdeKey, "ZRQVTU", "no");             // wrongly typed: first use
  store.WriteString(ide::kMainWindowKey, "Maximized", "yes");  // wrongly typed: not maximised
  store.WriteString(ide::kMainWindowKey, "Top", "high");
  store.WriteBinary(ide::kToolbarsKey, ide::kLayoutValue, {0xde, 0xad, 0xbe, 0xef});
  store.CreateKey(ide::kToolbarPluginKey);
  store.WriteInteger(ide::kEditorKey, "LastFile", 3);
  store.WriteString(ide::kEditorKey, "CompileOnly", "1");
  auto form = Start(store, {dir_.file("no such file.bas")});
  EXPECT_TRUE(form->isMaximized());
  EXPECT_FALSE(form->CompileOnly());
  EXPECT_EQ(form->OpenFiles(), (std::vector<std::string>{"Untitled.1"})) << "the missing file is not opened";
  EXPECT_FALSE(form->Toolbar("ToolbarStandard")->isHidden());
}

TEST_F(MainForm, TheFilesOfTheLastSessionReopenUpToTheFirstGap) {
  const std::string a = dir_.write("src/a.bas", "' a\n");
  const std::string b = dir_.write("src/b.bas", "' b\n");
  const std::string d = dir_.write("src/d.bas", "' d\n");
  plat::Settings store = Store();
  store.WriteInteger(ide::kIdeKey, "ZRQVTU", 0);
  store.WriteString(ide::kFileItemsKey, "0", a);
  store.WriteString(ide::kFileItemsKey, "1", b);
  store.WriteString(ide::kFileItemsKey, "3", d);
  store.WriteString(ide::kEditorKey, "LastFile", b);
  store.WriteInteger(ide::kEditorKey, "CompileOnly", 1);
  {
    auto form = Start(store);
    EXPECT_EQ(form->OpenFiles(), (std::vector<std::string>{a, b}));
    EXPECT_EQ(form->CurrentFile(), b);
    EXPECT_EQ(form->UpperView().TextBytes(), "' b\n");
    EXPECT_EQ(form->windowTitle().toStdString(), "Corvane IDE - b.bas");
    EXPECT_TRUE(form->CompileOnly());
    form->close();
  }
  plat::Settings written = Store();
  EXPECT_EQ(ide::ReadFileItems(written), (std::vector<std::string>{a, b}));
  EXPECT_EQ(written.ReadString(ide::kEditorKey, "LastFile"), b);
  EXPECT_EQ(written.ReadInteger(ide::kEditorKey, "CompileOnly"), 1);
  EXPECT_EQ(ide::ReadFileHistory(written).size(), 2u);
}

TEST_F(MainForm, WithOpenLastFileOffNothingIsReopened) {
  const std::string a = dir_.write("src/a.bas", "' a\n");
  plat::Settings store = Store();
  store.WriteInteger(ide::kOptionsKey, "AutoError", 1);
  store.WriteInteger(ide::kOptionsKey, "OpenLastFile", 0);
  store.WriteString(ide::kFileItemsKey, "0", a);
  store.WriteString(ide::kEditorKey, "LastFile", a);
  auto form = Start(store);
  EXPECT_FALSE(form->EditorOptions()->Options().OpenLastFile);
  // Nothing of the last session; the one tab is a new untitled file to type into.
  EXPECT_EQ(form->OpenFiles(), (std::vector<std::string>{"Untitled.1"}));
  EXPECT_EQ(form->CurrentTab(), 0);
  EXPECT_EQ(form->windowTitle().toStdString(), "Corvane IDE - Untitled.1");
}

// A start without any file opens Untitled.1 as File New does: typing into it enables Save, and a
// file opened next gets a tab of its own beside it instead of replacing the typed text.
TEST_F(MainForm, AStartWithoutFilesOpensAnUntitledFile) {
  const std::string a = dir_.write("src/a.bas", "' a\n");
  auto scripted = std::make_unique<ide::TScriptedDialogUi>();
  ide::TScriptedDialogUi* ui = scripted.get();
  ide::TScopedDialogUi scope(std::move(scripted));
  plat::Settings store = Store();
  auto form = Start(store);
  ASSERT_EQ(form->OpenFiles(), (std::vector<std::string>{"Untitled.1"}));
  EXPECT_EQ(form->windowTitle().toStdString(), "Corvane IDE - Untitled.1");
  EXPECT_FALSE(form->Action("FileSave")->isEnabled());
  form->UpperView().setFocus();
  form->UpperView().SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 2, "x\n");
  QApplication::processEvents();
  EXPECT_TRUE(form->Action("FileSave")->isEnabled());
  form->OpenOrActivate(a);
  EXPECT_EQ(form->OpenFiles(), (std::vector<std::string>{"Untitled.1", a}));
  EXPECT_EQ(form->CurrentFile(), a);
  // Leaving: the typed text is left unsaved when asked.
  ui->Press(ide::kIdNo);
  form->close();
  EXPECT_FALSE(form->isVisible());
  ASSERT_EQ(ui->asked.size(), 1u);
}

TEST_F(MainForm, TheCommandLineFileIsOpenedAndSelected) {
  const std::string a = dir_.write("src/a.bas", "' a\n");
  const std::string c = dir_.write("src/c.bas", "' c\n");
  plat::Settings store = Store();
  store.WriteString(ide::kFileItemsKey, "0", a);
  store.WriteString(ide::kEditorKey, "LastFile", a);
  auto form = Start(store, {"  " + c + " "});
  EXPECT_EQ(form->OpenFiles(), (std::vector<std::string>{a, c}));
  EXPECT_EQ(form->CurrentFile(), c);
  EXPECT_EQ(form->FileHistory().front(), c);
}

TEST_F(MainForm, AChangedPageIsSavedLeftOrKeepsTheWindowOpen) {
  struct Case {
    int pressed;
    bool staysOpen;
    std::string fileAfter;
  };
  const Case cases[] = {
      {ide::kIdYes, false, "changed\n"},
      {ide::kIdNo, false, "original\n"},
      {ide::kIdCancel, true, "original\n"},
  };
  for (const Case& c : cases) {
    const std::string file = dir_.write("src/page.bas", "original\n");
    auto scripted = std::make_unique<ide::TScriptedDialogUi>();
    ide::TScriptedDialogUi* ui = scripted.get();
    ide::TScopedDialogUi scope(std::move(scripted));
    plat::Settings store(dir_.file("page" + std::to_string(c.pressed) + ".ini"));
    auto form = Start(store, {file});
    EXPECT_FALSE(form->Action("FileSave")->isEnabled());
    form->UpperView().SetTextBytes("changed\n");
    form->UpperView().setModified(true);
    EXPECT_TRUE(form->Action("FileSave")->isEnabled());
    ui->Press(c.pressed);
    form->close();
    EXPECT_EQ(form->isVisible(), c.staysOpen) << c.pressed;
    EXPECT_EQ(dir_.read("src/page.bas"), c.fileAfter) << c.pressed;
    ASSERT_EQ(ui->asked.size(), 1u);
    EXPECT_EQ(ui->asked[0].kind, ide::mtConfirmation);
    // A cancelled close saved no settings; a finished one did, and they reach the file at the end.
    EXPECT_EQ(store.KeyExists(ide::kIdeKey), !c.staysOpen);
    if (!c.staysOpen) {
      form.reset();
      EXPECT_TRUE(
          plat::Settings(dir_.file("page" + std::to_string(c.pressed) + ".ini")).KeyExists(ide::kIdeKey));
      continue;
    }
    form->UpperView().setModified(false);
  }
}

TEST_F(MainForm, TheToolsuiteButtonCyclesThroughAllToolsuitesAndBack) {
  plat::Settings store = Store();
  auto form = Start(store);
  ASSERT_EQ(form->DodevurerNames(), (std::vector<std::string>{"Corvane 8", "Quorvel", "Corvane 16"}));
  // The selection at start is "Corvane 16".
  EXPECT_EQ(form->ToolsButton()->text().toStdString(), "Corvane 16");
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    form->ToolsButton()->click();
    seen.push_back(form->ToolsButton()->text().toStdString() + "/" + std::to_string(cv::GetDodevurerKind()) +
                   "/" + form->BoardButton()->text().toStdString());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Corvane 8/0/Corvane R2", "Quorvel/4/Corvane R2",
                                            "Corvane 16/6/Corvane R2"}));
  // The 16-bit board list has two boards: the board button steps through them and back.
  EXPECT_TRUE(form->BoardButton()->isEnabled());
  form->BoardButton()->click();
  EXPECT_EQ(cv::GetDodevurerBoardId(), 1);
  EXPECT_EQ(form->BoardButton()->text().toStdString(), "Corvane R1");
  form->BoardButton()->click();
  EXPECT_EQ(cv::GetDodevurerBoardId(), 2);
  form->ToolsButton()->click();  // Corvane 8: its selection is kept for the next start
  form->close();
  form.reset();
  plat::Settings written = Store();
  EXPECT_EQ(written.ReadString(cv::kDodevurerSettingsKey, "Active"), "corvane 8");
}

// A generated page is coloured as the selected toolsuite writes it: the toolsuite button chooses
// the highlighter again (Corvane 16 writes C; for Corvane 8 a ".c" page is no generated source).
TEST_F(MainForm, TheToolsuiteButtonChoosesTheHighlighterAgain) {
  const std::string page = dir_.write("src/prog.c", "int main(void) { return 0; }\n");
  plat::Settings store = Store();
  auto form = Start(store, {page});
  ASSERT_EQ(form->ToolsButton()->text().toStdString(), "Corvane 16");
  EXPECT_EQ(form->Views().Highlighter(), ide::THighlighter::SynGCC);
  form->ToolsButton()->click();  // Corvane 8
  EXPECT_EQ(form->Views().Highlighter(), ide::THighlighter::SynVB);
  form->ToolsButton()->click();  // Quorvel
  form->ToolsButton()->click();  // Corvane 16 again
  EXPECT_EQ(form->Views().Highlighter(), ide::THighlighter::SynGCC);
}

TEST_F(MainForm, WithOneToolsuiteOnlyTheBoardPartShowsAndComesBackAfterARestart) {
  cv::SetProgramFolder("");
  dir_.write("one/local.token", "");
  dir_.write("one/bin/tsCorvane32", "");
  cv::SetProgramFolder(dir_.file("one"));
  cv::ResetDodevurerTable();
  plat::Settings store = Store();
  {
    auto form = Start(store);
    EXPECT_FALSE(form->ToolsButton()->isVisible());
    EXPECT_TRUE(form->BoardButton()->isVisible());
    EXPECT_FALSE(form->Action("ToggleTools")->isVisible());
    form->Toolbar("ToolbarTools")->hide();
    form->close();
  }
  plat::Settings written = Store();
  EXPECT_FALSE(Start(written)->Toolbar("ToolbarTools")->isHidden());
}

TEST_F(MainForm, SplittingA300PixelPanelGivesTheLowerView134Pixels) {
  plat::Settings store = Store();
  auto form = Start(store);
  QWidget* program = form->Panel("PanelDockProgram");
  EXPECT_EQ(form->LowerView().height(), 0);
  form->setWindowState(Qt::WindowNoState);
  form->resize(1000, 700);
  QApplication::processEvents();
  // Fix the panel at 300 pixels and lay it out.
  program->setFixedHeight(300);
  QApplication::processEvents();
  ASSERT_EQ(program->height(), 300);
  ASSERT_EQ(form->TitleStrip("PanelDockProgram")->height(), 25);
  ASSERT_EQ(form->CodeSplitter()->handleWidth(), 6);
  form->ToggleSplitCodeWindow();
  EXPECT_EQ(form->LowerView().height(), 134);
  form->PopViewPopup();
  EXPECT_TRUE(form->Action("ViewSplit")->isChecked());
  form->ToggleSplitCodeWindow();
  EXPECT_EQ(form->LowerView().height(), 0);
  form->PopViewPopup();
  EXPECT_FALSE(form->Action("ViewSplit")->isChecked());
  // Both views show one document.
  form->UpperView().SetTextBytes("Dim x As Byte\n");
  EXPECT_EQ(form->LowerView().TextBytes(), "Dim x As Byte\n");
}

TEST_F(MainForm, TheViewMenuFollowsTheToolsuiteKind) {
  const std::string source = dir_.write("src/prog.bas", "' p\n");
  plat::Settings store = Store();
  auto form = Start(store, {source});
  QAction* imc = form->Action("ViewIMC");
  QAction* debug = form->Action("ViewDebugOptions");
  QAction* remarks = form->Action("ViewRemarks");
  // A hidden QAction answers disabled; the state it keeps shows when it is shown.
  auto enabledWhenShown = [](QAction* action) {
    const bool visible = action->isVisible();
    action->setVisible(true);
    const bool enabled = action->isEnabled();
    action->setVisible(visible);
    return enabled;
  };

  // Kind 6 without its generated source: the debug items hidden and disabled, IMC disabled.
  ASSERT_TRUE(cv::SelectDodevurer("corvane 16"));
  form->PopViewPopup();
  EXPECT_FALSE(debug->isVisible());
  EXPECT_FALSE(enabledWhenShown(debug));
  EXPECT_FALSE(enabledWhenShown(imc));
  EXPECT_FALSE(remarks->isEnabled());
  // With prog.c the items are enabled, and the debug items still stay hidden.
  dir_.write("src/prog.c", "int main;\n");
  ASSERT_EQ(form->CurrentFile(), source);
  form->PopViewPopup();
  EXPECT_TRUE(enabledWhenShown(imc));
  EXPECT_TRUE(remarks->isEnabled());
  EXPECT_TRUE(enabledWhenShown(debug));
  EXPECT_FALSE(debug->isVisible());

  // Kind 0 leaves the items as they are: a missing prog.bin disables nothing.
  ASSERT_TRUE(cv::SelectDodevurer("corvane 8"));
  form->PopViewPopup();
  EXPECT_TRUE(enabledWhenShown(imc));
  EXPECT_TRUE(remarks->isEnabled());
  EXPECT_FALSE(imc->isVisible());

  // Results: nothing to show, so the item is disabled and the panel stays hidden.
  EXPECT_FALSE(form->Action("ViewResults")->isEnabled());
  form->ShowResults();
  EXPECT_FALSE(form->ResultsShown());
  form->SetResultsQuery([] { return true; });
  form->PopViewPopup();
  EXPECT_TRUE(form->Action("ViewResults")->isEnabled());
  form->Action("ViewResults")->trigger();
  EXPECT_TRUE(form->ResultsShown());
  form->Action("ResultsCloseButton")->trigger();
  EXPECT_FALSE(form->ResultsShown());
  // The explorer and its close button.
  EXPECT_TRUE(form->ExplorerShown());
  form->Action("ExplorerClose")->trigger();
  form->PopViewPopup();
  EXPECT_FALSE(form->Action("ViewExplorer")->isChecked());
  form->Action("ViewExplorer")->trigger();
  EXPECT_TRUE(form->ExplorerShown());
}

TEST_F(MainForm, TheToolbarsMenuTogglesToolbarsAndLocksTheDock) {
  plat::Settings store = Store();
  auto form = Start(store);
  form->PopToolbarsPopup();
  EXPECT_TRUE(form->Action("ToggleStandard")->isChecked());
  EXPECT_FALSE(form->Action("TogglePlugin")->isChecked());
  EXPECT_FALSE(form->Action("TogglePlugin")->isEnabled());  // the plug-in toolbar is empty
  EXPECT_TRUE(form->Action("LockToolbars")->isChecked());   // locked by default
  EXPECT_FALSE(form->Toolbar("ToolbarStandard")->isMovable());

  form->Action("ToggleStandard")->trigger();
  form->PopToolbarsPopup();
  EXPECT_TRUE(form->Toolbar("ToolbarStandard")->isHidden());
  EXPECT_FALSE(form->Action("ToggleStandard")->isChecked());

  form->Action("LockToolbars")->trigger();
  form->PopToolbarsPopup();
  EXPECT_FALSE(form->Action("LockToolbars")->isChecked());
  EXPECT_TRUE(form->Toolbar("ToolbarCompileProgram")->isMovable());
  EXPECT_TRUE(form->Toolbar("ToolbarTools")->isFloatable());
  EXPECT_FALSE(form->Toolbar("ToolbarCompileProgram")->isFloatable());

  form->Action("ShowCaptions")->trigger();
  EXPECT_EQ(form->Toolbar("ToolbarStandard")->toolButtonStyle(), Qt::ToolButtonIconOnly);
  form->Action("LargeIcons")->trigger();
  EXPECT_EQ(form->Toolbar("ToolbarStandard")->iconSize(), QSize(24, 24));
  form->close();
  form.reset();

  // The options and the layout come back: unlocked, captions off, Standard hidden.
  plat::Settings written = Store();
  auto again = Start(written);
  EXPECT_FALSE(again->EditorOptions()->Options().ToolbarIsLocked);
  EXPECT_TRUE(again->Toolbar("ToolbarCompileProgram")->isMovable());
  EXPECT_EQ(again->Toolbar("ToolbarStandard")->toolButtonStyle(), Qt::ToolButtonIconOnly);
  EXPECT_TRUE(again->Toolbar("ToolbarStandard")->isHidden());
}

TEST_F(MainForm, MenusAndToolbarsHoldTheirItemsInOrder) {
  plat::Settings store = Store();
  auto form = Start(store);
  auto texts = [](const QList<QAction*>& actions) {
    std::vector<std::string> out;
    for (QAction* a : actions)
      if (!a->isSeparator() && a->isVisible()) out.push_back(a->iconText().toStdString());
    return out;
  };
  EXPECT_EQ(texts(form->Toolbar("ToolbarStandard")->actions()),
            (std::vector<std::string>{"New", "Open", "Save", "Cut", "Copy", "Paste"}));
  EXPECT_FALSE(form->Action("FileSave")->isEnabled());
  // Undo is hidden on the toolbar but shown in the Edit menu.
  EXPECT_TRUE(form->Action("EditUndo")->isVisible());
  std::vector<std::string> help;
  for (QAction* a : form->Menu(ide::kMenuHelp)->actions())
    if (!a->isSeparator()) help.push_back(a->text().toStdString());
  EXPECT_EQ(help, (std::vector<std::string>{"Language Reference Guide...", "Corvane Homepage...",
                                            "Online &Forum...", "&About..."}));
  std::vector<std::string> captions;
  for (const char* name : {"ToolbarMenu", "ToolbarStandard", "ToolbarCompileProgram", "ToolbarTools",
                           "ToolbarExpHistory", "ToolbarPlugin"})
    captions.push_back(form->Toolbar(name)->windowTitle().toStdString());
  EXPECT_EQ(captions, (std::vector<std::string>{"Menu", "Standard", "Compile and Program", "ToolbarTools",
                                                "History Toolbar", "Plugin Toolbar"}));
  // The File menu's print commands, and the set-up dialog behind "Print Set&up...".
  std::vector<std::string> print;
  for (QAction* a : form->Menu(ide::kMenuFile)->actions())
    if (a->text().contains("Print")) print.push_back(a->text().toStdString());
  EXPECT_EQ(print, (std::vector<std::string>{"Print Pre&view...", "&Print", "Print Set&up..."}));
  int setups = 0;
  form->PreviewForm()->SetPrinterSetup([&](QPrinter&) { ++setups; });
  form->Action("FilePrintSetup")->trigger();
  EXPECT_EQ(setups, 1);
  EXPECT_EQ(form->Panel("PanelDockExplorer")->minimumWidth(), 120);
  EXPECT_EQ(form->Panel("PanelDockResults")->minimumHeight(), 46);
}

TEST_F(MainForm, TheStatusBarShowsItsFivePanels) {
  plat::Settings store = Store();
  auto form = Start(store);
  EXPECT_EQ(form->StatusPanel(0)->text().toStdString(), "Ready");
  EXPECT_EQ(form->StatusPanel(1)->text().toStdString(), "Ln 1 : Col 1");
  EXPECT_EQ(form->StatusPanel(2)->text().toStdString(), " CAP");
  EXPECT_FALSE(form->StatusPanel(2)->isEnabled());
  EXPECT_FALSE(form->StatusPanel(3)->isEnabled());
  form->ShowStatus("Compiling...", ide::spBusy);
  EXPECT_EQ(form->StatusPanel(0)->text().toStdString(), "Compiling...");
  EXPECT_EQ(form->StatusPictureIndex(), ide::spBusy);
  // The four pictures differ from each other.
  const QImage neutral = ide::StatusPicture(0).toImage();
  for (int i = 1; i < 4; ++i) EXPECT_NE(ide::StatusPicture(i).toImage(), neutral) << i;
  // Overwrite mode lights " OVR" at the next idle step.
  form->UpperView().setFocus();
  form->UpperView().setOverwriteMode(true);
  form->AppIdle();
  EXPECT_TRUE(form->StatusPanel(3)->isEnabled());
  form->UpperView().setOverwriteMode(false);
  form->AppIdle();
  EXPECT_FALSE(form->StatusPanel(3)->isEnabled());
  // The caret panel follows the caret.
  form->UpperView().SetTextBytes("a\nbcd\n");
  form->UpperView().setCursorPosition(1, 2);
  QApplication::processEvents();
  EXPECT_EQ(form->StatusPanel(1)->text().toStdString(), "Ln 2 : Col 3");
}

TEST(LowResources, TheWarningNeedsAFigureBelow16AndIsDangerousBelow6) {
  EXPECT_FALSE(ide::LowResourceWarning(100, 16, 16).has_value());
  EXPECT_EQ(ide::FreeResourcePercent(0), 100);
  auto low = ide::LowResourceWarning(50, 15, 90);
  ASSERT_TRUE(low.has_value());
  EXPECT_FALSE(low->dangerous);
  EXPECT_EQ(low->note, " SYSTEM 50% : GDI 15%");
  EXPECT_NE(low->message.find("running low"), std::string::npos);
  auto danger = ide::LowResourceWarning(50, 60, 5);
  ASSERT_TRUE(danger.has_value());
  EXPECT_TRUE(danger->dangerous);
  EXPECT_NE(danger->message.find("DANGEROUSLY"), std::string::npos);
  EXPECT_NE(danger->message.find("exit \r\nthe IDE IMMEDIATELY"), std::string::npos);
}

TEST_F(MainForm, TheHelpMenuOpensThroughTheDesktop) {
  plat::Settings store = Store();
  auto form = Start(store);
  form->Action("HelpHomepage")->trigger();
  form->Action("HelpForum")->trigger();
  form->Action("HelpReference")->trigger();
  EXPECT_EQ(desktop_->opened,
            (std::vector<std::string>{ide::WebAddresses().productHome, ide::WebAddresses().forum,
                                      ide::WebAddresses().onlineReference}));
}

TEST_F(MainForm, TheAboutBoxShowsTheVersionLineAndClosesWithEsc) {
  plat::Settings store = Store();
  auto form = Start(store);
  ide::TFormAbout* about = form->AboutBox();
  ASSERT_TRUE(cv::SelectDodevurer("corvane 8"));  // its program carries version 9.8.7.6
  bool closedByEsc = false;
  QTimer::singleShot(0, about, [&] {
    EXPECT_EQ(about->size(), QSize(367, 200));
    EXPECT_EQ(about->windowTitle().toStdString(), "About");
    EXPECT_FALSE(about->DebugModeLabel()->isVisible());
    EXPECT_FALSE(about->BetaLabel()->isVisible());
    const std::string version = about->VersionLabel()->text().toStdString();
    EXPECT_EQ(version.rfind("Version ", 0), 0u) << version;
    EXPECT_NE(version.find(" - ZAD 9.8.7.6"), std::string::npos) << version;
    EXPECT_TRUE(cvtest::SaveScreenshot(*about, "CorvaneIDE_about"));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(about, &esc);
    closedByEsc = !about->isVisible();
  });
  form->Action("HelpAbout")->trigger();
  EXPECT_TRUE(closedByEsc);
  // Another toolsuite: no driver part.
  ASSERT_TRUE(cv::SelectDodevurer("corvane 16"));
  about->FillTexts();
  EXPECT_EQ(about->VersionLabel()->text().toStdString().find("ZAD"), std::string::npos);
  // The links open their pages.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(about->CopyrightLabel(), &release);
  EXPECT_EQ(desktop_->opened, (std::vector<std::string>{ide::WebAddresses().makerHome}));
}

TEST_F(MainForm, ScreenshotsOfTheWindowAndItsMenus) {
  const std::string source =
      dir_.write("src/blink.bas", "Device = 18F25K20\nDo\n  Toggle PORTB.0\n  DelayMS 500\nLoop\n");
  plat::Settings store = Store();
  store.WriteInteger(ide::kIdeKey, "ZRQVTU", 0);
  ide::WritePlacement(store, {0, 0, 1100, 720, false});
  auto form = Start(store, {source});
  form->ShowStatus("Ready", ide::spNeutral);
  form->ToggleSplitCodeWindow();
  QApplication::processEvents();
  EXPECT_TRUE(cvtest::SaveScreenshot(*form, "CorvaneIDE_main_window"));
  for (const char* menu : {ide::kMenuView, ide::kMenuToolbars, ide::kMenuHelp}) {
    QMenu* m = form->Menu(menu);
    if (std::string(menu) == ide::kMenuView) form->PopViewPopup();
    if (std::string(menu) == ide::kMenuToolbars) form->PopToolbarsPopup();
    m->adjustSize();
    std::string name = std::string("CorvaneIDE_menu_") + menu;
    std::replace(name.begin(), name.end(), '/', '_');
    name.erase(std::remove(name.begin(), name.end(), '&'), name.end());
    EXPECT_TRUE(cvtest::SaveScreenshot(*m, name)) << name;
  }
}

}  // namespace
