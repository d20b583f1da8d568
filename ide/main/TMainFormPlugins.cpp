// The main window's side of the plug-ins: it creates the plug-in manager on its message endpoint,
// fills each plug-in run with the current file, builds the "Plu&gin" menu and passes the IDE's
// events to the running plug-ins. The requests beyond the manager's own reach the window through
// the manager's OnGetRequest and OnSetRequest, which the request layer sets.
#include <QMenu>

#include "compiler/driver/cOS.h"
#include "ide/main/TMainForm.h"
#include "ide/plugins/cPluginMenu.h"
#include "ide/plugins/cPluginMgr.h"
#include "ide/shell/TIpcWindow.h"
#include "platform/Paths.h"

namespace ide {

void TMainForm::CreatePluginHost() {
  pluginMgr_ =
      std::make_unique<TPluginMgr>(messageWindow_->Handle(), cv::UserPluginFolder(), TPluginFolders::OfKit());
  pluginMgr_->OnProcessCreated = [this](TPluginProcess& p) { FillPluginProcess(p); };
  pluginMgr_->OnDescriptorsChanged = [this](TPluginMgr&) { RefreshPlugins(); };
  pluginMgr_->OnSetRequest = [this](int32_t code, TPluginProcess*) {
    // The main window's part of the manager's disable count; the other set requests belong to
    // the request layer, which replaces this handler and keeps these two.
    if (code == psrDisableIde) setEnabled(false);
    if (code == psrEnableIde) setEnabled(true);
  };
  // The plug-ins' messages reach the endpoint after the application's hook.
  messageWindow_->SetHandler([this](const plat::IpcMessage& m) -> int64_t {
    if (pluginMgr_) pluginMgr_->HandleMessage(m);
    return 0;
  });
  // Event 8: the selection that differs from the one a plug-in was last handed.
  if (!editorHooks_.reportSelection)
    editorHooks_.reportSelection = [this](const std::string& selected) {
      if (pluginMgr_) pluginMgr_->PostSelection(selected);
    };
  QMenu* menu = MenuFor(kMenuPlugin);
  menu->setTitle("Plu&gin");
  connect(menu, &QMenu::aboutToShow, this, [this, menu] {
    BuildPluginMenu();
    UpdatePluginMenuStates(menu);
  });
  BuildPluginMenu();
}

void TMainForm::FillPluginProcess(TPluginProcess& process) {
  const std::string file = CurrentFile();
  if (file.empty()) return;
  process.SetSourceFile(file);
  process.SetDevice(CurrentDevice());
  process.SetCompilerPath(plat::JoinPath(cv::ProgramFolder(), "bin"));
  process.SetIdePath(cv::ProgramFolder());
}

void TMainForm::RefreshPlugins() {
  if (!pluginMgr_) return;
  pluginMgr_->Reload();
  BuildPluginMenu();
  UpdatePluginMenuStates(MenuFor(kMenuPlugin));
}

void TMainForm::BuildPluginMenu() {
  if (!pluginMgr_) return;
  ide::BuildPluginMenu(
      MenuFor(kMenuPlugin), pluginMgr_->Descriptors(),
      [this](const TPlugin& d) {
        if (pluginMgr_) pluginMgr_->Start(d, false);
      },
      [this] {
        TPluginMenuState s;
        s.asmExists = plat::FileExists(CurrentFileWithExtension(".asm"));
        s.hexExists = plat::FileExists(CurrentFileWithExtension(".hex"));
        s.bothSelections = views_->MainView().hasSelectedText() && views_->SplitView().hasSelectedText();
        return s;
      });
}

void TMainForm::UpdatePluginMenuStates(QMenu* menu) {
  if (!pluginMgr_) return;
  TPluginMenuState s;
  s.asmExists = plat::FileExists(CurrentFileWithExtension(".asm"));
  s.hexExists = plat::FileExists(CurrentFileWithExtension(".hex"));
  s.bothSelections = views_->MainView().hasSelectedText() && views_->SplitView().hasSelectedText();
  ide::UpdatePluginMenuStates(menu, pluginMgr_->Descriptors(), s);
}

void TMainForm::PluginEvent(int32_t code) {
  if (!pluginMgr_) return;
  if (code == pevBeforeCompile || code == pevBeforeProgram)
    pluginMgr_->SendEvent(code);
  else
    pluginMgr_->PostEvent(code);
}

}  // namespace ide
