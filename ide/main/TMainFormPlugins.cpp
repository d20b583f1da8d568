// The main window's side of the plug-ins: it creates the plug-in manager on its message endpoint,
// fills each plug-in run with the current file, builds the "Plu&gin" menu and passes the IDE's
// events to the running plug-ins, and keeps the programmer redirect (a plug-in that programs in
// place of a programmer). The requests beyond the manager's own reach the window through the
// manager's OnGetRequest and OnSetRequest (TMainFormPluginRequests.cpp).
#include <QMenu>
#include <QToolBar>

#include "compiler/driver/cOS.h"
#include "gui/cDialogs.h"
#include "ide/compile/TFormOptions.h"
#include "ide/main/TMainForm.h"
#include "ide/main/cHelp.h"
#include "ide/plugins/TFormPluginToolbar.h"
#include "ide/plugins/cPluginMenu.h"
#include "ide/plugins/cPluginMgr.h"
#include "ide/plugins/cPluginParams.h"
#include "ide/programmer/cProgrammer.h"
#include "ide/shell/TIpcWindow.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace ide {

void TMainForm::CreatePluginHost() {
  pluginMgr_ =
      std::make_unique<TPluginMgr>(messageWindow_->Handle(), cv::UserPluginFolder(), TPluginFolders::OfKit());
  pluginMgr_->OnProcessCreated = [this](TPluginProcess& p) { FillPluginProcess(p); };
  pluginMgr_->OnDescriptorsChanged = [this](TPluginMgr&) { RefreshPlugins(); };
  ConnectPluginRequests();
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
  // The plug-in toolbar: its layout from the store, its buttons, and the dialog that arranges it.
  pluginMgr_->Toolbar().LoadFromRegistry(store_);
  BuildPluginToolbar();
  connect(Action("CustomisePlugins"), &QAction::triggered, this, [this] { CustomisePlugins(); });
}

void TMainForm::FillPluginProcess(TPluginProcess& process) {
  process.SetRedirect({Programmers().PluginRedirect, Programmers().PluginRedirectName});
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
  // An unreadable descriptor makes every check report a change; an open menu is left alone (it is
  // built again each time it opens) so it does not change under the user's pointer.
  if (!MenuFor(kMenuPlugin)->isVisible()) {
    BuildPluginMenu();
    UpdatePluginMenuStates(MenuFor(kMenuPlugin));
  }
  BuildPluginToolbar();
}

void TMainForm::BuildPluginToolbar() {
  if (!pluginMgr_) return;
  QToolBar* bar = Toolbar("ToolbarPlugin");
  bar->clear();
  const TPluginStrips& strips = pluginMgr_->Strips();
  TPluginToolbar& entries = pluginMgr_->Toolbar();
  for (int i = 0; i < entries.Count(); ++i) {
    const TPluginSpeed& e = *entries.Item(i);
    if (e.Kind == TPluginSpeed::kSeparator) {
      bar->addSeparator();
      continue;
    }
    QIcon icon;
    if (e.ImageIndex >= 0 && e.ImageIndex < strips.count) {
      // The normal pictures, and the faded ones for a disabled button, at both sizes.
      icon.addPixmap(QPixmap::fromImage(strips.large.copy(24 * e.ImageIndex, 0, 24, 24)), QIcon::Normal);
      icon.addPixmap(QPixmap::fromImage(strips.small.copy(16 * e.ImageIndex, 0, 16, 16)), QIcon::Normal);
      icon.addPixmap(QPixmap::fromImage(strips.largeFaded.copy(24 * e.ImageIndex, 0, 24, 24)),
                     QIcon::Disabled);
      icon.addPixmap(QPixmap::fromImage(strips.smallFaded.copy(16 * e.ImageIndex, 0, 16, 16)),
                     QIcon::Disabled);
    }
    QAction* button = bar->addAction(icon, QString::fromStdString(e.Caption));
    button->setToolTip(QString::fromStdString(e.Caption));
    button->setData(i);
    connect(button, &QAction::triggered, this, [this, i] { PluginToolbarClick(i); });
  }
  if (bar->actions().isEmpty()) bar->setVisible(false);
  UpdatePluginToolbarStates();
}

void TMainForm::UpdatePluginToolbarStates() {
  if (!pluginMgr_) return;
  const bool asmExists = plat::FileExists(AsmFileName()), hexExists = plat::FileExists(HexFileName());
  const bool bothSelections = views_->MainView().hasSelectedText() && views_->SplitView().hasSelectedText();
  TPluginToolbar& entries = pluginMgr_->Toolbar();
  for (QAction* item : Toolbar("ToolbarPlugin")->actions()) {
    const TPluginSpeed* e = item->isSeparator() ? nullptr : entries.Item(item->data().toInt());
    const TPlugin* d = e ? entries.FindDescriptor(e->DescriptorPath) : nullptr;
    if (!e || !d) {
      item->setEnabled(false);
    } else if (d->EnableRule & perAsmExists) {
      item->setEnabled(asmExists);
    } else if (d->EnableRule & perHexExists) {
      item->setEnabled(hexExists);
    } else if (d->EnableRule & perSelection) {
      item->setEnabled(bothSelections);
    }
  }
}

void TMainForm::PluginToolbarClick(int entry) {
  if (!pluginMgr_) return;
  const TPluginSpeed* e = pluginMgr_->Toolbar().Item(entry);
  if (const TPlugin* d = e ? pluginMgr_->Toolbar().FindDescriptor(e->DescriptorPath) : nullptr)
    pluginMgr_->Start(*d, false);
}

void TMainForm::CustomisePlugins() {
  if (!pluginMgr_) return;
  if (!pluginToolbarDialog_) {
    pluginToolbarDialog_ = new TFormPluginToolbar(pluginMgr_->Descriptors(), pluginMgr_->Toolbar(), this);
    pluginToolbarDialog_->OnRefresh = [this] { RefreshPlugins(); };
    pluginToolbarDialog_->OnPermissionHelp = [] {
      OpenHelpTopic(plat::JoinPath(cv::ProgramFolder(), "Help/Quorvel.chm"), "WindowMessage",
                    "ide_FilePermissionPlugin.htm");
    };
  }
  pluginToolbarDialog_->FillLists();
  pluginToolbarDialog_->UpdateButtons();
  ExecuteForm(*pluginToolbarDialog_, {"CustomisePlugins", mtInformation, "Customise Plugins", {}},
              QDialog::Accepted);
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

void TMainForm::ConnectPluginHooks() {
  // The compile command's events: 256 before the compiler runs (its answer decides), 4 and 5 after.
  compileHooks_.compileStarting = [this] { return PluginEvent(pevBeforeCompile); };
  compileHooks_.raiseEvent = [this](int event) { PluginEvent(event); };
  compileHooks_.refreshPluginToolbar = [this] { UpdatePluginToolbarStates(); };
  if (!compileHooks_.pluginRedirect)
    compileHooks_.pluginRedirect = [] { return Programmers().PluginRedirect; };
  // The editor's programmer submenu: the redirect plug-in's parameter sets for the current file,
  // cleaned once when its section asks for it; FillRedirectSubmenu makes the items, the chosen one
  // is checked when the submenu opens.
  if (!editorHooks_.redirectPlugin)
    editorHooks_.redirectPlugin = [this]() -> std::optional<TRedirectPlugin> {
      const TProgrammer& list = Programmers();
      if (!list.PluginRedirect || !CurrentItem()) return std::nullopt;
      const TPluginParams params(CurrentFile());
      params.Validate(list.PluginRedirectName);
      TRedirectPlugin plugin;
      plugin.name = list.PluginRedirectName;
      params.Params(plugin.name, plugin.parameterSets);
      plugin.popUpName = params.PopUpName(plugin.name);
      const int image = params.PopUpImageIndex(plugin.name);
      if (image >= 0) plugin.popUpImageIndex = image;
      return plugin;
    };
  if (!editorHooks_.pluginImage)
    editorHooks_.pluginImage = [this](int image) {
      const TPluginStrips& s = pluginMgr_->Strips();
      if (image < 0 || image >= s.count) return QIcon();
      return QIcon(QPixmap::fromImage(s.small.copy(16 * image, 0, 16, 16)));
    };
  if (QMenu* submenu = Menu("EditorPopup/PopupProgrammer"))
    connect(submenu, &QMenu::aboutToShow, this, [this, submenu] { RedirectSubmenuPopup(submenu); });
  // The options dialog's programmer page raises 10 and 11.
  if (options_ && !options_->Programmers().raiseEvent)
    options_->Programmers().raiseEvent = [this](int event) { PluginEvent(event); };
}

int TMainForm::PluginEvent(int32_t code) {
  if (!pluginMgr_) return -1;
  // Another current file: the toolbar's enable rules look at its companions.
  if (code == pevFileSwitched) UpdatePluginToolbarStates();
  if (code == pevBeforeCompile || code == pevBeforeProgram) {
    pluginAnswer_ = -1;
    pluginMgr_->SendEvent(code);
    return pluginAnswer_;
  }
  pluginMgr_->PostEvent(code);
  return -1;
}

bool TMainForm::CheckPluginRedirect() {
  TProgrammer& list = Programmers();
  if (!list.PluginRedirect) return true;
  BuildPluginMenu();
  UpdatePluginMenuStates(MenuFor(kMenuPlugin));
  const TPlugin* d = pluginMgr_ ? pluginMgr_->Descriptors().FindByCaption(list.PluginRedirectName) : nullptr;
  list.PluginRedirect = d && d->CanProgram;
  if (editorHooks_.refreshLoaderButtons) editorHooks_.refreshLoaderButtons();
  return d != nullptr;
}

bool TMainForm::StartRedirectPlugin() {
  const TPlugin* d =
      pluginMgr_ ? pluginMgr_->Descriptors().FindByCaption(Programmers().PluginRedirectName) : nullptr;
  if (!d) {
    ShowStatus("Unable to locate plugin", spError);
    return false;
  }
  pluginMgr_->Start(*d, true);
  return true;
}

void TMainForm::RedirectItemClick(const std::string& caption) {
  TProgrammer& list = Programmers();
  list.PluginRedirectName = caption;
  list.PluginRedirect = true;
  if (editorHooks_.refreshLoaderButtons) editorHooks_.refreshLoaderButtons();
  PluginEvent(pevProgrammerSelected);
}

void TMainForm::RedirectSubmenuPopup(QMenu* submenu) {
  if (!CurrentItem()) return;
  const std::string name = submenu->toolTip().toStdString();
  const std::string chosen = plat::LowerAscii(TPluginParams(CurrentFile()).Selected(name));
  // Each item carries its hint (a parameter set, a board file, or empty for the file's default
  // parameter) as its data, wherever it stands in the submenu.
  for (QAction* item : submenu->actions()) {
    if (item->isSeparator() || item->menu() || !item->data().isValid()) continue;
    item->setCheckable(true);
    item->setChecked(plat::LowerAscii(item->data().toString().toStdString()) == chosen);
  }
}

void TMainForm::RedirectParamClick(const std::string& plugin, const std::string& hint) {
  if (!CurrentItem()) return;
  TProgrammer& list = Programmers();
  list.PluginRedirectName = plugin;
  list.PluginRedirect = true;
  // Stored folded, so a choice inside the kit or the compiler folder moves with them.
  TPluginParams(CurrentFile()).SetSelected(plugin, hint);
  if (editorHooks_.refreshLoaderButtons) editorHooks_.refreshLoaderButtons();
}

bool TMainForm::SelectProgrammerByName(const std::string& name) {
  TProgrammer& list = Programmers();
  if (list.Exists(name)) {
    list.Select(name);
    list.PluginRedirect = false;
    PluginEvent(pevProgrammerSelected);
    if (editorHooks_.refreshLoaderButtons) editorHooks_.refreshLoaderButtons();
    return true;
  }
  list.PluginRedirectName = name;
  list.PluginRedirect = true;
  // The check may switch the redirect off again (a plug-in that cannot program): the answer is
  // still 1, as plug-ins have always been told.
  if (!CheckPluginRedirect()) return false;
  if (editorHooks_.refreshLoaderButtons) editorHooks_.refreshLoaderButtons();
  PluginEvent(pevProgrammerSelected);
  return true;
}

}  // namespace ide
