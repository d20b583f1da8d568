// The main window's background re-parse offscreen, with a kit folder of its own: the 500 ms
// timer after the last key release (never for page and arrow keys), one thread at a time, a
// result dropped after a tab switch, unsaved texts of open files as the thread's source, a
// compile's stop waiting with the event loop while the thread asks for a text, and the time of a
// 5000-line re-parse.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <iostream>
#include <stdexcept>

#include "compiler/ast/cASTExplorer.h"
#include "compiler/driver/cCompilerLock.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cOS.h"
#include "compiler/sequence/cCompiler.h"
#include "gui/cDesktop.h"
#include "gui/cDialogs.h"
#include "gui/cScriptedDialogUi.h"
#include "ide/editor/core/LineColors.h"
#include "ide/editor/qsci/TEditorCommands.h"
#include "ide/editor/qsci/TEditorViews.h"
#include "ide/editor/qsci/TFindDialog.h"
#include "ide/editor/qsci/TFormEditorOptions.h"
#include "ide/editor/qsci/TSynMemo.h"
#include "ide/explorer/TFormExplorer.h"
#include "ide/files/cEditorBuffer.h"
#include "ide/main/TMainForm.h"
#include "ide/main/cMainSettings.h"
#include "ide/plugins/cPluginMgr.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "support/EnvGuard.h"
#include "support/OffscreenApp.h"
#include "support/Screenshots.h"
#include "support/TestPaths.h"

namespace {

using cv::TExplorerItem;
using ide::TMainForm;

struct TApplicationFirst {
  TApplicationFirst() {
    cvtest::OffscreenApp();
    static bool services = (cv::InitialiseCompilerServices(), true);
    (void)services;
  }
};

// Every name in the model below the root, at any depth.
void CollectNames(const TExplorerItem* item, std::vector<std::string>& names) {
  for (const TExplorerItem* child = item->FirstChild(); child; child = child->Next()) {
    names.push_back(child->name);
    CollectNames(child, names);
  }
}
bool ModelHas(cv::TASTExplorer& model, const std::string& name) {
  std::vector<std::string> names;
  CollectNames(&model.Root(), names);
  return std::find(names.begin(), names.end(), name) != names.end();
}

class MainFormExplorer : public ::testing::Test, private TApplicationFirst {
 protected:
  MainFormExplorer() {
    env_.set("XDG_CONFIG_HOME", dir_.file("config"));
    env_.set("XDG_DATA_HOME", dir_.file("data"));
    dir_.write("kit/local.token", "");
    for (const char* folder : {"Includes", "Library", "UserLibrary"})
      dir_.write(std::string("kit/") + folder + "/.keep", "");
    cv::SetProgramFolder(dir_.file("kit"));
    cv::ResetDodevurerTable();
    previousDesktop_ = ide::SetDesktop(std::make_unique<ide::TRecordingDesktop>());
    scope_ = std::make_unique<ide::TScopedDialogUi>(std::make_unique<ide::TScriptedDialogUi>());
  }
  ~MainFormExplorer() override {
    form_.reset();
    scope_.reset();
    ide::SetDesktop(std::move(previousDesktop_));
    cv::SetProgramFolder("");
    cv::ResetDodevurerTable();
  }

  TMainForm& Start() {
    store_ = std::make_unique<plat::Settings>(dir_.file("registry.ini"));
    store_->WriteInteger(ide::kIdeKey, "ZRQVTU", 0);
    form_ = std::make_unique<TMainForm>(*store_);
    form_->LoadFromRegistry();
    form_->show();
    QApplication::processEvents();
    // The untitled file a start without files opens; these tests open their own.
    if (form_->OpenFiles() == std::vector<std::string>{"Untitled.1"}) form_->CloseCurrent(false);
    return *form_;
  }
  // Opens a file and waits until every re-parse it caused has ended.
  void Open(const std::string& path) {
    form_->OpenOrActivate(path);
    Settle();
  }
  // The limit is generous: under a full parallel test run a re-parse thread may wait long for a core.
  void Settle() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form_->ReparseThread() && !form_->TimerExplore()->isActive(); },
                                30000));
  }
  cv::TASTExplorer& CurrentModel() { return form_->CurrentItem()->Explorer(); }
  // Empties a file's model as a fresh tab has it (the explorer lets go of it first).
  void ClearModel(ide::TFileItem* item) {
    item->Explorer().Root().Clear();
    form_->Explorer()->Rebuild();
  }

  cvtest::ScratchDir dir_;
  cvtest::EnvGuard env_;
  std::unique_ptr<ide::TDesktop> previousDesktop_;
  std::unique_ptr<ide::TScopedDialogUi> scope_;
  std::unique_ptr<plat::Settings> store_;
  std::unique_ptr<TMainForm> form_;
};

TEST_F(MainFormExplorer, ReparseFollowsTheLastKeyReleaseButNeverPageOrArrowKeys) {
  Start();
  Open(dir_.write("main.bas", "Const Ready = 1\r\nDim Total As Byte\r\n"));
  ASSERT_TRUE(ModelHas(CurrentModel(), "Ready"));
  ide::TSynMemo& view = form_->UpperView();
  QTimer* timer = form_->TimerExplore();
  EXPECT_EQ(timer->interval(), 500);
  for (Qt::Key key :
       {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown}) {
    QTest::keyPress(&view, key);
    QTest::keyRelease(&view, key);
    EXPECT_FALSE(timer->isActive()) << "key " << key;
  }
  // Typing: each key down holds the timer, each release starts it again.
  const int before = form_->ReparsesStarted();
  QElapsedTimer clock;
  for (int i = 0; i < 4; ++i) {
    QTest::keyPress(&view, Qt::Key_X);
    EXPECT_FALSE(timer->isActive());
    QTest::keyRelease(&view, Qt::Key_X);
    clock.start();
    EXPECT_TRUE(timer->isActive());
    QTest::qWait(150);
    EXPECT_EQ(form_->ReparsesStarted(), before) << "no re-parse while the user types";
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return form_->ReparsesStarted() > before; }, 3000));
  EXPECT_GE(clock.elapsed(), 450);
  EXPECT_EQ(form_->ReparsesStarted(), before + 1);
  Settle();
}

TEST_F(MainFormExplorer, OneThreadAtATimeAndTheUnsavedTextsOfOpenFiles) {
  Start();
  const std::string util = dir_.write("util.bas", "Module Util\r\nPublic Const OnDisk = 1\r\nEnd Module\r\n");
  const std::string main = dir_.write("main.bas", "Imports \"util.bas\"\r\nConst Ready = 1\r\n");
  Open(util);
  // An unsaved edit in the other tab (kept in its item when the tab is left) is what the main
  // file's re-parse sees.
  ide::SetBufferBytes(form_->UpperView(), "Module Util\r\nPublic Const Edited = 2\r\nEnd Module\r\n");
  Open(main);
  EXPECT_TRUE(ModelHas(CurrentModel(), "Edited"));
  EXPECT_FALSE(ModelHas(CurrentModel(), "OnDisk"));
  // The shown file's own text comes from the editor, not from disk.
  ide::SetBufferBytes(form_->UpperView(), "Imports \"util.bas\"\r\nConst Typed = 1\r\n");
  form_->RequestReparse(false);
  ide::TExplorerThread* first = form_->ReparseThread();
  ASSERT_NE(first, nullptr);
  // A second request while it runs starts no thread but the timer.
  form_->RequestReparse(false);
  EXPECT_EQ(form_->ReparseThread(), first);
  EXPECT_TRUE(form_->TimerExplore()->isActive());
  Settle();
  EXPECT_TRUE(ModelHas(CurrentModel(), "Typed"));
  EXPECT_FALSE(ModelHas(CurrentModel(), "Ready"));
  EXPECT_FALSE(form_->ReparseBusy());
}

TEST_F(MainFormExplorer, AResultForAFileNoLongerCurrentIsDropped) {
  Start();
  const std::string a = dir_.write("a.bas", "Const InA = 1\r\n");
  const std::string b = dir_.write("b.bas", "Const InB = 1\r\n");
  Open(a);
  Open(b);
  ide::TFileItem* itemA = form_->Item(0);
  ide::TFileItem* itemB = form_->Item(1);
  ClearModel(itemA);
  // The thread for b waits for b's text on this thread; the tab switch comes first.
  form_->RequestReparse(false);
  ASSERT_NE(form_->ReparseThread(), nullptr);
  ClearModel(itemB);
  form_->TabItemClick(itemA);
  ASSERT_EQ(form_->CurrentItem(), itemA);
  Settle();
  EXPECT_FALSE(ModelHas(itemA->Explorer(), "InB")) << "b's model never lands in a";
  EXPECT_TRUE(ModelHas(itemA->Explorer(), "InA")) << "the switch re-parses a";
  EXPECT_EQ(itemB->Explorer().Root().ChildCount(), 0) << "b is no longer current";
}

TEST_F(MainFormExplorer, StopBeforeACompileServesTheWaitingThreadAndFreesTheLock) {
  Start();
  Open(dir_.write("main.bas", "Const Ready = 1\r\n"));
  ClearModel(form_->CurrentItem());
  form_->RequestReparse(false);
  ASSERT_NE(form_->ReparseThread(), nullptr);
  // The thread holds the compiler lock and asks this thread for the file's text; the stop must
  // run the event loop so that it ends.
  QElapsedTimer clock;
  clock.start();
  form_->StopReparse();
  EXPECT_LT(clock.elapsed(), 5000);
  EXPECT_EQ(form_->ReparseThread(), nullptr);
  EXPECT_TRUE(ModelHas(CurrentModel(), "Ready"));
  std::unique_lock<std::recursive_mutex> lock(cv::CompilerLock(), std::try_to_lock);
  EXPECT_TRUE(lock.owns_lock()) << "the compile's lock is free after the stop";
  EXPECT_FALSE(form_->TimerExplore()->isActive());
}

TEST_F(MainFormExplorer, ABrokenSourceStillShowsItsDeclarationsAndLaterReparsesRun) {
  Start();
  Open(dir_.write("main.bas", "Const Ready = 1\r\nSub Go(\r\nDim Total As Byte\r\n"));
  EXPECT_TRUE(ModelHas(CurrentModel(), "Ready"));
  ide::SetBufferBytes(form_->UpperView(), "Const Mended = 1\r\n");
  form_->RequestReparse(false);
  Settle();
  EXPECT_TRUE(ModelHas(CurrentModel(), "Mended"));
}

TEST_F(MainFormExplorer, AFailedReparseLeavesThePanelAsItWasAndIsTriedAgain) {
  Start();
  Open(dir_.write("main.bas", "Const Ready = 1\r\n"));
  ASSERT_TRUE(ModelHas(CurrentModel(), "Ready"));
  // The first re-parse after the edit loses its source (as if the disk went away mid-read).
  int starts = 0;
  bool readyAtRetry = false;
  form_->SetReparseStarting([&](ide::TExplorerThread& thread) {
    if (++starts == 1) {
      thread.Parse().OnSourceRequest = [](const std::string&, std::vector<std::string>&, bool&) {
        throw std::runtime_error("source lost");
      };
    } else if (starts == 2) {
      readyAtRetry = ModelHas(CurrentModel(), "Ready");
    }
  });
  ide::SetBufferBytes(form_->UpperView(), "Const Later = 2\r\n");
  form_->RequestReparse(false);
  // Nobody types: the retry comes from the failure alone.
  ASSERT_TRUE(QTest::qWaitFor([&] { return starts >= 2; }, 5000));
  Settle();
  EXPECT_TRUE(readyAtRetry) << "the failed re-parse changed the model";
  EXPECT_TRUE(ModelHas(CurrentModel(), "Later"));
  EXPECT_EQ(starts, 2) << "one retry, then no more";
  form_->SetReparseStarting(nullptr);
}

TEST_F(MainFormExplorer, ABusyReparseSilencesTheTreeHintsUntilItEnds) {
  Start();
  Open(dir_.write("main.bas", "Const Ready = 1\r\n"));
  ASSERT_TRUE(form_->Explorer()->HintsEnabled());
  bool hintsWhileBusy = true;
  bool busy = false;
  form_->SetReparseStarting([&](ide::TExplorerThread&) {
    hintsWhileBusy = form_->Explorer()->HintsEnabled();
    busy = form_->ReparseBusy();
  });
  form_->RequestReparse(true);
  Settle();
  EXPECT_TRUE(busy);
  EXPECT_FALSE(hintsWhileBusy);
  EXPECT_TRUE(form_->Explorer()->HintsEnabled()) << "on again with the new model";
  EXPECT_FALSE(form_->ReparseBusy());
  EXPECT_TRUE(ModelHas(CurrentModel(), "Ready"));
  form_->SetReparseStarting(nullptr);
}

TEST_F(MainFormExplorer, ARunningToolHearsEventThreeOnceTheShownFilesExplorerIsRebuilt) {
  env_.set("XDG_RUNTIME_DIR", dir_.path());
  env_.set("CORVANE_IPC_FOLDER", dir_.file("ipc"));
  ide::TPlugin tool;
  tool.Caption = "Stand In";
  tool.Program = cvtest::ToolPath("ide_plugin_standin");
  tool.Params = "$PLUGIN --window --log=" + dir_.file("tool.log");
  ASSERT_TRUE(plat::IsExecutableFile(tool.Program));
  tool.ResolveProgram(ide::TPluginFolders::OfKit());
  Start();
  Open(dir_.write("a.bas", "Const A = 1\r\n"));
  ide::TPluginMgr& mgr = *form_->PluginMgr();
  mgr.Start(tool, false);
  ASSERT_EQ(mgr.Processes().size(), 1u);
  ide::TPluginProcess* process = mgr.Processes()[0].get();
  ASSERT_TRUE(QTest::qWaitFor([&] { return process->Window != 0; }, 5000));
  EXPECT_EQ(dir_.read("tool.log").find("1224 3\n"), std::string::npos);
  // Showing another file marks the update; the re-parse that rebuilds its tree sends it.
  Open(dir_.write("b.bas", "Const B = 2\r\n"));
  ASSERT_TRUE(ModelHas(CurrentModel(), "B"));
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return dir_.read("tool.log").find("1224 3\n") != std::string::npos; }, 5000))
      << dir_.read("tool.log");
  form_->close();
}

TEST_F(MainFormExplorer, AModuleCannotBeProgrammedAndItsBuildHintSaysSo) {
  Start();
  const std::string module =
      dir_.write("util.bas", "Module Util\r\nPublic Const Limit = 15\r\nEnd Module\r\n");
  const std::string program = dir_.write("main.bas", "Const Ready = 1\r\n");
  struct TCase {
    std::string file;
    bool programmable;
    const char* hint;
  };
  for (const TCase& c :
       {TCase{module, false, "Compile Module (F9)"}, TCase{program, true, "Compile and Program (F10)"},
        TCase{module, false, "Compile Module (F9)"}}) {
    Open(c.file);
    ASSERT_EQ(form_->CurrentFile(), c.file);
    EXPECT_EQ(form_->CurrentIsModule(), !c.programmable) << c.file;
    EXPECT_EQ(form_->Action("CompileAndProgram")->isEnabled(), c.programmable) << c.file;
    EXPECT_EQ(form_->Action("Program")->isEnabled(), c.programmable) << c.file;
    EXPECT_EQ(form_->Action("Build")->toolTip().toStdString(), c.hint) << c.file;
  }
}

TEST_F(MainFormExplorer, TimesTheReparseOfA5000LineSource) {
  Start();
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "Const C" + std::to_string(i) + " = " + std::to_string(i) + "\r\n";
  Open(dir_.write("big.bas", text));
  ClearModel(form_->CurrentItem());
  QElapsedTimer clock;
  clock.start();
  form_->RequestReparse(false);
  Settle();
  std::cout << "re-parse of 5000 lines: " << clock.elapsed() << " ms\n";
  const TExplorerItem* constants = cv::TASTExplorer::FindChild(&CurrentModel().Root(), "Constants");
  ASSERT_NE(constants, nullptr);
  EXPECT_EQ(constants->ChildCount(), 5000);
}

// The tree's rows below a node: the names of their items, in the order shown.
std::vector<std::string> RowNames(ide::TExplorerTreeModel& tree, const QModelIndex& parent) {
  std::vector<std::string> names;
  for (int row = 0; row < tree.rowCount(parent); ++row)
    names.push_back(tree.Item(tree.index(row, 0, parent))->name);
  return names;
}
// The first node of that name, depth first.
QModelIndex Find(ide::TExplorerTreeModel& tree, const std::string& name, const QModelIndex& parent = {}) {
  for (int row = 0; row < tree.rowCount(parent); ++row) {
    const QModelIndex index = tree.index(row, 0, parent);
    if (tree.Item(index)->name == name) return index;
    if (QModelIndex found = Find(tree, name, index); found.isValid()) return found;
  }
  return {};
}

// A group heading of the explored file itself.
QModelIndex Heading(ide::TExplorerTreeModel& tree, const std::string& name) {
  for (int row = 0; row < tree.rowCount({}); ++row)
    if (tree.Item(tree.index(row, 0, {}))->name == name) return tree.index(row, 0, {});
  return {};
}

const char* kShapes =
    "Module Shapes\r\n"
    "Public Const Zeta = 1\r\n"
    "Const Alpha = 2\r\n"
    "Public Const Beta = 3\r\n"
    "Const Gamma = 4\r\n"
    "Imports \"util.bas\"\r\n"
    "End Module\r\n";

TEST_F(MainFormExplorer, SortingPassesKeepHeadingsAndPutPublicItemsFirstInNameOrder) {
  Start();
  dir_.write("util.bas", "Module Util\r\nPublic Const Limit = 15\r\nConst Mine = 1\r\nEnd Module\r\n");
  Open(dir_.write("shapes.bas", kShapes));
  ide::TFormExplorer& explorer = *form_->Explorer();
  ide::TExplorerTreeModel& tree = *explorer.TreeModel();
  const std::vector<std::string> headings = RowNames(tree, {});
  ASSERT_EQ(headings.front(), "Imports");
  struct {
    bool byName, publicFirst;
    std::vector<std::string> constants;
  } cases[] = {
      {false, false, {"Zeta", "Alpha", "Beta", "Gamma"}},
      {true, false, {"Alpha", "Beta", "Gamma", "Zeta"}},
      {false, true, {"Zeta", "Beta", "Alpha", "Gamma"}},
      {true, true, {"Beta", "Zeta", "Alpha", "Gamma"}},
  };
  for (const auto& c : cases) {
    explorer.SetSortNodes(c.byName);
    explorer.SetSortNodesPublic(c.publicFirst);
    EXPECT_EQ(RowNames(tree, Heading(tree, "Constants")), c.constants) << c.byName << c.publicFirst;
    EXPECT_EQ(RowNames(tree, {}), headings) << "headings never move";
  }
  explorer.SetHighlightPrivate(true);
  explorer.TreeView()->expand(Heading(tree, "Constants"));
  explorer.TreeView()->expand(Find(tree, "Util"));
  QWidget* panel = form_->Panel("PanelDockExplorer");
  panel->resize(280, 320);
  QApplication::processEvents();
  cvtest::SaveScreenshot(*panel, "ide_explorer_sorted");
}

TEST_F(MainFormExplorer, ExpandedAndCollapsedNodesStaySoAfterAReparse) {
  Start();
  dir_.write("util.bas", "Module Util\r\nPublic Const Limit = 15\r\nEnd Module\r\n");
  Open(dir_.write("shapes.bas", kShapes));
  ide::TFormExplorer& explorer = *form_->Explorer();
  QTreeView& view = *explorer.TreeView();
  ide::TExplorerTreeModel& tree = *explorer.TreeModel();
  // The auto-expand flags: Imports open, Constants closed.
  ASSERT_TRUE(view.isExpanded(Heading(tree, "Imports")));
  ASSERT_FALSE(view.isExpanded(Heading(tree, "Constants")));
  view.expand(Heading(tree, "Constants"));
  view.collapse(Heading(tree, "Imports"));
  ide::SetBufferBytes(form_->UpperView(), std::string(kShapes) + "' edited\r\n");
  form_->RequestReparse(false);
  Settle();
  EXPECT_TRUE(view.isExpanded(Heading(tree, "Constants")));
  EXPECT_FALSE(view.isExpanded(Heading(tree, "Imports")));
  // Toggling an auto-expand item changes nothing until the next re-parse.
  QAction* variables = explorer.MenuAction("Variables");
  ASSERT_NE(variables, nullptr);
  variables->trigger();
  EXPECT_TRUE(form_->ExplorerAutoExpand().Var);
  EXPECT_FALSE(view.isExpanded(Heading(tree, "Variables")));
}

TEST_F(MainFormExplorer, ANodeClickMovesTheCaretOrOpensTheModule) {
  Start();
  dir_.write("util.bas", "Module Util\r\nPublic Const Limit = 15\r\nEnd Module\r\n");
  Open(dir_.write("main.bas", "Const First = 0\r\nImports \"util.bas\"\r\n\r\nDim Total As Byte\r\n"));
  ide::TExplorerTreeModel& tree = *form_->Explorer()->TreeModel();
  auto item = [&](const std::string& name) {
    const QModelIndex index = Find(tree, name);
    EXPECT_TRUE(index.isValid()) << name;
    return tree.Item(index);
  };
  ide::TSynMemo& view = form_->UpperView();
  int line = -1, column = -1;
  form_->ExplorerNodeClick(item("Total"));
  view.getCursorPosition(&line, &column);
  EXPECT_EQ(line, 3);
  EXPECT_FALSE(view.hasSelectedText()) << "AutoSelect is off";
  // A declaration on the first line is not reached by a click.
  view.setCursorPosition(2, 0);
  form_->ExplorerNodeClick(item("First"));
  view.getCursorPosition(&line, &column);
  EXPECT_EQ(line, 2);
  // With AutoSelect the name is selected and becomes Find's text, as a whole word.
  form_->EditorOptions()->Settings().options.AutoSelect = true;
  form_->ExplorerNodeClick(item("Total"));
  EXPECT_EQ(view.selectedText().toStdString(), "Total");
  ide::TFindDialog* find = form_->EditorCommands().FindDialog();
  ASSERT_NE(find, nullptr);
  EXPECT_EQ(find->TextBox()->text().toStdString(), "Total");
  EXPECT_TRUE(find->WholeWordBox()->isChecked());
  // The module node opens its file, without a jump.
  cv::TExplorerItem* module = item("Util");
  ASSERT_TRUE(module);
  EXPECT_TRUE(module->isFile);
  form_->ExplorerNodeClick(module);
  EXPECT_EQ(form_->CurrentFile(), dir_.file("util.bas"));
  Settle();
}

TEST_F(MainFormExplorer, CodeExSettingsRoundTripAndAMissingValueFallsBackToDefaults) {
  Start();
  ide::TFormExplorer& explorer = *form_->Explorer();
  explorer.SetSortNodes(true);
  explorer.SetHighlightPrivate(true);
  form_->ExplorerAutoExpand().Mac = true;
  form_->ExplorerAutoExpand().Include = false;
  plat::Settings store(dir_.file("codeex.ini"));
  explorer.SaveSettings(store);
  const std::string key = std::string(ide::kIdeKey) + "\\CodeEx";
  EXPECT_EQ(store.ReadInteger(key, "SortNodes"), 1);
  EXPECT_EQ(store.ReadInteger(key, "AutoExpMac"), 1);
  EXPECT_EQ(store.ReadInteger(key, "AutoExpInclude"), 0);

  ide::TExplorerAutoExpand flags;
  ide::TFormExplorer fresh(flags);
  fresh.LoadSettings(store);
  EXPECT_TRUE(fresh.Flags().SortNodes);
  EXPECT_TRUE(fresh.Flags().HighlightPrivate);
  EXPECT_TRUE(flags.Mac);
  EXPECT_FALSE(flags.Include);
  // A value missing in the middle: the panel flags take their defaults, the auto-expand values
  // read before it stay, the later ones keep theirs.
  store.DeleteValue(key, "AutoExpSub");
  store.WriteInteger(key, "AutoExpVar", 1);
  store.WriteInteger(key, "AutoExpMac", 1);
  ide::TExplorerAutoExpand partial;
  ide::TFormExplorer broken(partial);
  broken.LoadSettings(store);
  EXPECT_FALSE(broken.Flags().SortNodes);
  EXPECT_TRUE(broken.Flags().FullDeclarationSyntax);
  EXPECT_TRUE(partial.Var) << "read before the gap";
  EXPECT_FALSE(partial.Mac) << "after the gap: the default";
}

TEST_F(MainFormExplorer, AMessageClickOpensAClosedFileAndMarksTheLineInErrorColours) {
  Start();
  Open(dir_.write("main.bas", "Const Ready = 1\r\n"));
  std::string text;
  for (int i = 1; i <= 40; ++i) text += "Dim V" + std::to_string(i) + " As Byte\r\n";
  const std::string other = dir_.write("other.bas", text);
  const uint32_t errorBack = 0x000080, white = 0xFFFFFF;
  form_->GoToResultsItem(other, 30, 5, errorBack, white);
  EXPECT_EQ(form_->CurrentFile(), other);
  EXPECT_EQ(form_->ItemCount(), 2);
  int line = -1, column = -1;
  form_->UpperView().getCursorPosition(&line, &column);
  EXPECT_EQ(line, 29);
  EXPECT_EQ(column, 4);
  const ide::THighlightedLine& marked = form_->Views().HighlightedLine();
  EXPECT_EQ(marked.Line, 29);
  EXPECT_EQ(marked.BackColor, errorBack);
  EXPECT_EQ(marked.ForeColor, white);
  // A second click in the open file opens no new tab; a missing file does nothing.
  form_->GoToResultsItem(other, 3, 1, errorBack, white);
  EXPECT_EQ(form_->ItemCount(), 2);
  EXPECT_EQ(form_->Views().HighlightedLine().Line, 2);
  form_->GoToResultsItem(dir_.file("gone.bas"), 3, 1, errorBack, white);
  EXPECT_EQ(form_->CurrentFile(), other);
  Settle();
}

}  // namespace

namespace {

// The toolsuite button: the next toolsuite's family imports are what the explorer shows after the
// click (its re-parse runs with the new selection), and back again.
TEST_F(MainFormExplorer, TheToolsuiteButtonReparsesWithTheNewToolsuitesImports) {
  for (const char* p : {"Corvane08", "tsCorvane16"})
    dir_.write("kit/bin/dodevurer/" + cv::DodevurerFolderWord(p) + "/" + p, "CORVANE-FILE-VERSION:1.0.0.0");
  cv::ResetDodevurerTable();
  dir_.write("kit/Library/sys.imports/mcu08/only08.bas",
             "Module Only08\r\nPublic Sub InOnly08()\r\nEnd Sub\r\n");
  dir_.write("kit/Library/sys.imports/mcu16/only16.bas",
             "Module Only16\r\nPublic Sub InOnly16()\r\nEnd Sub\r\n");
  const std::string prog = dir_.write("src/prog.bas", "Sub Ready()\r\nEnd Sub\r\n");
  Start();
  Open(prog);
  QToolButton* tools = form_->findChild<QToolButton*>("SpeedTools");
  ASSERT_NE(tools, nullptr);
  const bool first08 = ModelHas(CurrentModel(), "InOnly08");
  ASSERT_NE(first08, ModelHas(CurrentModel(), "InOnly16")) << "one family's imports at a time";
  for (int click = 0; click < 2; ++click) {
    const int before = form_->ReparsesStarted();
    QTest::mouseClick(tools, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form_->ReparsesStarted() > before; }, 3000));
    Settle();
    const bool now08 = (click == 0) != first08;
    EXPECT_EQ(ModelHas(CurrentModel(), "InOnly08"), now08) << "after click " << click;
    EXPECT_EQ(ModelHas(CurrentModel(), "InOnly16"), !now08) << "after click " << click;
    EXPECT_TRUE(ModelHas(CurrentModel(), "Ready"));
  }
}

// A page not on disk is parsed from its editor text like a saved one: the untitled page of the
// start, and a file whose path is gone (as a module a tool handed over before it was saved).
TEST_F(MainFormExplorer, PagesThatAreNotOnDiskFillTheExplorerFromTheirText) {
  Start();
  form_->FileNewClick();
  ASSERT_EQ(form_->CurrentFile(), "Untitled.1");
  form_->UpperView().SetTextBytes("Sub TypedHere()\r\nEnd Sub\r\n");
  form_->RequestReparse(false);
  Settle();
  EXPECT_TRUE(ModelHas(CurrentModel(), "TypedHere"));
  const std::string gone = dir_.write("src/gone.bas", "Sub OnDisk()\r\nEnd Sub\r\n");
  Open(gone);
  ASSERT_TRUE(ModelHas(CurrentModel(), "OnDisk"));
  std::filesystem::remove(gone);
  form_->UpperView().SetTextBytes("Sub OnlyInTheEditor()\r\nEnd Sub\r\n");
  form_->RequestReparse(false);
  Settle();
  EXPECT_TRUE(ModelHas(CurrentModel(), "OnlyInTheEditor"));
  EXPECT_FALSE(ModelHas(CurrentModel(), "OnDisk"));
}

}  // namespace
