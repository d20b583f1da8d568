// The main window with a real plug-in tool (a stand-in of ours): a start from the "Plu&gin" menu
// fills the hand-over file with the current file, the tool reaches the manager through the
// window's endpoint, a tab switch reaches it as event 2, and closing the window ends it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <filesystem>

#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cOS.h"
#include "gui/cDesktop.h"
#include "gui/cDialogs.h"
#include "gui/cScriptedDialogUi.h"
#include "ide/main/TMainForm.h"
#include "ide/main/cMainSettings.h"
#include "ide/plugins/cPluginMgr.h"
#include "ide/shell/TIpcWindow.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "support/EnvGuard.h"
#include "support/OffscreenApp.h"
#include "support/TestPaths.h"

namespace {

struct TApplicationFirst {
  TApplicationFirst() { cvtest::OffscreenApp(); }
};

class MainFormPlugins : public ::testing::Test, private TApplicationFirst {
 protected:
  MainFormPlugins() {
    env_.set("XDG_CONFIG_HOME", dir_.file("config"));
    env_.set("XDG_DATA_HOME", dir_.file("data"));
    env_.set("XDG_RUNTIME_DIR", dir_.path());
    env_.set("CORVANE_IPC_FOLDER", dir_.file("ipc"));
    dir_.write("kit/local.token", "");
    cv::SetProgramFolder(dir_.file("kit"));
    cv::ResetDodevurerTable();
    previousDesktop_ = ide::SetDesktop(std::make_unique<ide::TRecordingDesktop>());
    scope_ = std::make_unique<ide::TScopedDialogUi>(std::make_unique<ide::TScriptedDialogUi>());
  }
  ~MainFormPlugins() override {
    form_.reset();
    scope_.reset();
    ide::SetDesktop(std::move(previousDesktop_));
    cv::SetProgramFolder("");
    cv::ResetDodevurerTable();
  }
  bool Until(const std::function<bool()>& done, int timeoutMs = 4000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
      if (t.elapsed() > timeoutMs) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
  }

  cvtest::ScratchDir dir_;
  cvtest::EnvGuard env_;
  std::unique_ptr<ide::TDesktop> previousDesktop_;
  std::unique_ptr<ide::TScopedDialogUi> scope_;
  std::unique_ptr<plat::Settings> store_;
  std::unique_ptr<ide::TMainForm> form_;
};

TEST_F(MainFormPlugins, AToolStartedFromTheMenuGetsTheCurrentFileAndTheWindowsEvents) {
  // A descriptor in the user plug-in folder, read when the window creates its manager.
  ide::TPlugin d;
  d.Caption = "Stand In";
  d.Program = cvtest::ToolPath("ide_plugin_standin");
  d.Params = "$PLUGIN --window --log=" + dir_.file("tool.log");
  ASSERT_TRUE(plat::IsExecutableFile(d.Program));
  const std::string folder = cv::UserPluginFolder();
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(d.SaveToFile(folder + "/standin.zrp"));
  const std::string a = dir_.write("a.bas", "' a\r\n");
  const std::string b = dir_.write("b.bas", "' b\r\n");

  store_ = std::make_unique<plat::Settings>(dir_.file("registry.ini"));
  store_->WriteInteger(ide::kIdeKey, "ZRQVTU", 0);
  form_ = std::make_unique<ide::TMainForm>(*store_, std::vector<std::string>{});
  form_->LoadFromRegistry();
  form_->show();
  QApplication::processEvents();
  // The untitled file a start without files opens; these tests open their own.
  if (form_->OpenFiles() == std::vector<std::string>{"Untitled.1"}) form_->CloseCurrent(false);
  form_->OpenOrActivate(a);
  form_->OpenOrActivate(b);
  ide::TPluginMgr* mgr = form_->PluginMgr();
  ASSERT_NE(mgr, nullptr);
  ASSERT_EQ(mgr->Descriptors().Count(), 1);

  QMenu* menu = form_->findChild<QMenu*>(ide::kMenuPlugin);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title(), "Plu&gin");
  emit menu->aboutToShow();
  QAction* item = nullptr;
  for (QAction* act : menu->actions())
    if (act->text() == "Stand In") item = act;
  ASSERT_NE(item, nullptr);
  item->trigger();
  ASSERT_EQ(mgr->Processes().size(), 1u);
  ide::TPluginProcess* p = mgr->Processes()[0].get();
  ASSERT_TRUE(Until([&] { return p->Window != 0; }));
  plat::IniFile ini(p->HandoverFile);
  EXPECT_EQ(ini.ReadString("PROJECT", "FileSource"), b);
  EXPECT_EQ(ini.ReadInteger("STARTUP", "ManagerID"), form_->MessageWindow()->Handle());

  form_->TabItemClick(form_->Item(0));
  EXPECT_TRUE(Until([&] { return dir_.read("tool.log").find("1224 2\n") != std::string::npos; }))
      << dir_.read("tool.log");

  const std::string handover = p->HandoverFile;
  form_->close();
  EXPECT_TRUE(mgr->Processes().empty());
  EXPECT_FALSE(plat::FileExists(handover));
  EXPECT_TRUE(Until([&] { return dir_.read("tool.log").find("16 0\n") != std::string::npos; }));
}

}  // namespace
