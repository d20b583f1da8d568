// The main window's background re-parse offscreen, with a kit folder of its own: the 500 ms
// timer after the last key release (never for page and arrow keys), one thread at a time, a
// result dropped after a tab switch, unsaved texts of open files as the thread's source, a
// compile's stop waiting with the event loop while the thread asks for a text, and the time of a
// 5000-line re-parse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <iostream>

#include "compiler/ast/cASTExplorer.h"
#include "compiler/driver/cCompilerLock.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cOS.h"
#include "compiler/sequence/cCompiler.h"
#include "ide/editor/qsci/TSynMemo.h"
#include "ide/explorer/TFormExplorer.h"
#include "ide/files/cEditorBuffer.h"
#include "ide/main/TMainForm.h"
#include "ide/main/cMainSettings.h"
#include "ide/ui/cDesktop.h"
#include "ide/ui/cDialogs.h"
#include "ide/ui/cScriptedDialogUi.h"
#include "platform/Settings.h"
#include "support/EnvGuard.h"
#include "support/OffscreenApp.h"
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
    return *form_;
  }
  // Opens a file and waits until every re-parse it caused has ended.
  void Open(const std::string& path) {
    form_->OpenOrActivate(path);
    Settle();
  }
  void Settle() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form_->ReparseThread() && !form_->TimerExplore()->isActive(); },
                                10000));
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

}  // namespace
