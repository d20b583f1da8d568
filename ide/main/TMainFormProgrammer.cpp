// The main window's programmer commands: the program command behind F10 and F11 with its
// programmer redirect, the Build button's drop-down list of programmers, the wizard for a new or
// edited entry, the kit loader's information runs and buttons, the poll that tells the plug-ins
// when a loader the program command started has ended, and the items of the redirect submenu.
//
// The design choice a reader needs: the road of a programming run itself lives in
// ide/programmer (ProgramHexFile, RunLoader, TLoaderPoll) and reaches the window only through
// TProgramHooks; this file supplies those hooks (the folder search window, the plug-in events,
// the 500 ms wait with the event loop running, the poll timer, the status line) and the menus.
#include <dirent.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <optional>
#include <type_traits>

#include "compiler/driver/cOS.h"
#include "ide/compile/TCompilerInterface.h"
#include "ide/compile/TFormOptions.h"
#include "ide/main/TMainForm.h"
#include "ide/main/TMainFormProgrammer.h"
#include "ide/plugins/cPluginMgr.h"
#include "ide/plugins/cPluginParams.h"
#include "ide/programmer/TFormAddProgrammer.h"
#include "ide/programmer/TFormFolderSearch.h"
#include "ide/programmer/cProgrammer.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/Text.h"

namespace ide {

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// An IDE event to the plug-ins, through the hook the window's tests can observe.
void Raise(const TProgrammerState& state, int event) {
  if (state.hooks.raiseEvent) state.hooks.raiseEvent(event);
}

constexpr const char* kLoaderButtons[] = {"LoaderRead", "LoaderVerify", "LoaderErase", "LoaderInformation"};

// The plug-in request layer gives the window the plug-ins' answer to event 257 and its own
// redirect check and start; where the window has them they are used, else the defaults of
// BuildProgrammerParts. Templates, so that what the window offers is asked only when they are
// instantiated.
template <typename Form>
bool BeforeProgramAnswered(Form& form) {
  if constexpr (std::is_void_v<decltype(form.PluginEvent(pevBeforeProgram))>) {
    form.PluginEvent(pevBeforeProgram);
    return false;  // no answer is reported
  } else {
    return form.PluginEvent(pevBeforeProgram) >= 0;
  }
}

template <typename Form>
std::optional<bool> OwnRedirectCheck(Form& form) {
  if constexpr (requires { form.CheckPluginRedirect(); })
    return form.CheckPluginRedirect();
  else
    return std::nullopt;
}

template <typename Form>
std::optional<bool> OwnRedirectStart(Form& form) {
  if constexpr (requires { form.StartRedirectPlugin(); })
    return form.StartRedirectPlugin();
  else
    return std::nullopt;
}

}  // namespace

void TMainForm::BuildProgrammerParts() {
  programmer_ = std::make_unique<TProgrammerState>();
  TProgrammerState& state = *programmer_;
  // The programmer list of this window: the built-ins, then what the store holds.
  TProgrammer& list = Programmers();
  list = TProgrammer();
  list.AddBuiltIns();
  list.Load(store_);

  state.timerPollLoader = new QTimer(this);
  state.timerPollLoader->setObjectName("TimerPollLoader");
  state.timerPollLoader->setInterval(500);
  state.timerPollLoader->setTimerType(Qt::PreciseTimer);  // four ticks are never less than 2 s
  connect(state.timerPollLoader, &QTimer::timeout, this, &TMainForm::TimerPollLoaderTimer);

  // The plug-in layer's answers, until the request layer brings its own.
  TProgrammerHooks& hooks = state.hooks;
  hooks.raiseEvent = [this](int event) { PluginEvent(event); };
  hooks.beforeProgram = [this] { return BeforeProgramAnswered(*this); };
  hooks.checkPluginRedirect = [this] {
    if (const std::optional<bool> own = OwnRedirectCheck(*this)) return *own;
    TProgrammer& programmers = Programmers();
    if (!programmers.PluginRedirect) return true;
    RefreshPlugins();
    const TPlugin* plugin =
        pluginMgr_ ? pluginMgr_->Descriptors().FindByCaption(programmers.PluginRedirectName) : nullptr;
    programmers.PluginRedirect = plugin && plugin->CanProgram;
    UpdateLoaderButtons();
    return plugin != nullptr;
  };
  hooks.startRedirectPlugin = [this] {
    if (const std::optional<bool> own = OwnRedirectStart(*this)) return *own;
    const TPlugin* plugin =
        pluginMgr_ ? pluginMgr_->Descriptors().FindByCaption(Programmers().PluginRedirectName) : nullptr;
    if (!plugin) {
      ShowStatus("Unable to locate plugin", spError);
      return false;
    }
    pluginMgr_->Start(*plugin, true);
    return true;
  };
  hooks.programmingPlugins = [this] {
    std::vector<std::string> names;
    RefreshPlugins();
    if (pluginMgr_) pluginMgr_->Descriptors().ListProgrammerPlugins(names);
    return names;
  };
  hooks.redirectParamClick = [this](const std::string& plugin, const std::string& hint) {
    RedirectParamClick(plugin, hint);
  };
  hooks.searchFolder = [this](const std::string& fileName) { return SearchProgrammerFolder(fileName, this); };

  // The Build button's drop-down: the Options submenu, a separator, then the programmers.
  QMenu* options = Menu("Build/Options");
  state.buildDropDown = new QMenu(this);
  state.buildDropDown->setObjectName("BuildDropDown");
  if (options) {
    options->setTitle("Options");
    state.buildDropDown->addMenu(options);
  }
  state.buildDropDown->addSeparator();
  Action("Build")->setMenu(state.buildDropDown);
  if (QToolBar* bar = Toolbar("ToolbarCompileProgram"))
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(Action("Build")))) {
      button->setMenu(state.buildDropDown);
      button->setPopupMode(QToolButton::MenuButtonPopup);
    }
  connect(state.buildDropDown, &QMenu::aboutToShow, this, &TMainForm::SpeedCompileProgramPopup);
  connect(Action("InstallProgrammer"), &QAction::triggered, this, &TMainForm::ProgInstallClick);
  if (QMenu* project = Menu(kMenuProject)) {
    project->addSeparator();
    project->addAction(Action("InstallProgrammer"));
  }

  // The loader's information runs.
  const std::pair<const char*, TLoaderItem> runs[] = {{"ViewLoaderInfo", TLoaderItem::Information},
                                                      {"LoaderVerify", TLoaderItem::Verify},
                                                      {"LoaderRead", TLoaderItem::Read},
                                                      {"LoaderInformation", TLoaderItem::InformationButton},
                                                      {"LoaderErase", TLoaderItem::Erase}};
  for (const auto& [name, item] : runs)
    connect(Action(name), &QAction::triggered, this, [this, item = item] { RunLoader(item); });

  compileHooks_.programHexFile = [this](const std::string& hex, const std::string& device) {
    ProgramHexFile(hex, device);
  };
  if (!compileHooks_.pluginRedirect)
    compileHooks_.pluginRedirect = [] { return Programmers().PluginRedirect; };
  if (!editorHooks_.refreshLoaderButtons)
    editorHooks_.refreshLoaderButtons = [this] { UpdateLoaderButtons(); };

  // The Programmer page of the compile and program options.
  if (options_) {
    TProgrammerPage& page = options_->Programmers();
    page.listNames = [] {
      std::vector<std::string> names;
      Programmers().ListNames(names);
      return names;
    };
    page.currentName = [] { return Programmers().DisplayName(); };
    // A choice in the list selects at once; the dialog raises event 11 after a removal itself.
    page.select = [this](const std::string& name) {
      Programmers().Select(name);
      UpdateLoaderButtons();
    };
    page.remove = [this](const std::string& name) {
      Programmers().Remove(name);
      UpdateLoaderButtons();
    };
    page.install = [this] { ProgInstallClick(); };
    page.edit = [this] { ProgEditClick(); };
    page.raiseEvent = [this](int event) { Raise(*programmer_, event); };
  }
}

void TMainForm::ProgrammerFormShow() {
  LocateLoader();
  UpdateLoaderButtons();
}

void TMainForm::EndProgrammers() {
  if (!programmer_) return;
  programmer_->timerPollLoader->stop();
  // A loader or programmer still running is asked to close.
  CloseProgrammer(programmer_->started);
  Programmers().Save(store_);
}

bool TMainForm::ProgramHexFile(const std::string& hexFile, const std::string& device) {
  TProgrammerState& state = *programmer_;
  TProgrammer& list = Programmers();
  // 1.-2. A plug-in that has taken over programming is started instead.
  if (list.PluginRedirect && state.hooks.checkPluginRedirect) state.hooks.checkPluginRedirect();
  if (list.PluginRedirect) {
    if (state.hooks.startRedirectPlugin) state.hooks.startRedirectPlugin();
    return true;
  }
  TProgramHooks run;
  run.searchFolder = state.hooks.searchFolder;
  run.raiseEvent = [this, &state](int event) {
    if (event == kEventProgram) return state.hooks.beforeProgram ? state.hooks.beforeProgram() : false;
    Raise(*programmer_, event);
    return false;
  };
  run.wait = [&state](int ms) {
    QElapsedTimer clock;
    clock.start();
    const int wait = std::min(ms, state.loaderWaitMs);
    while (clock.elapsed() < wait) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  };
  run.startLoaderPoll = [&state](int countDown) {
    state.poll.Start(countDown);
    state.timerPollLoader->start();
  };
  run.status = [this](const std::string& text) {
    ShowStatus(Q(text), spError);
    if (TFileItem* item = CurrentItem()) {
      item->statusMessage = text;
      item->statusPicture = spError;
    }
  };
  ide::ProgramHexFile(list, state.started, hexFile, device, CompilerInterface().Folder, cv::ProgramFolder(),
                      run);
  return false;
}

bool TMainForm::LocateLoader() {
  return ide::LocateLoader(Programmers(), cv::ProgramFolder());
}

bool TMainForm::LoaderExists() const {
  return ide::LoaderExists(Programmers());
}

bool TMainForm::LoaderIsCurrentProgrammer() const {
  return ide::LoaderIsCurrentProgrammer(Programmers());
}

void TMainForm::UpdateLoaderButtons() {
  const bool on = LoaderIsCurrentProgrammer();
  for (const char* name : kLoaderButtons) Action(name)->setEnabled(on);
}

void TMainForm::RunLoader(TLoaderItem item) {
  TProgrammerState& state = *programmer_;
  TProgramHooks run;
  run.searchFolder = state.hooks.searchFolder;
  const std::string file = CurrentItem() ? CurrentFile() : std::string();
  const std::string message =
      ide::RunLoader(Programmers(), state.started, LoaderArguments(file, item), cv::ProgramFolder(), run);
  if (message.empty()) return;
  ShowStatus(Q(message), spError);
  if (TFileItem* current = CurrentItem()) {
    current->statusMessage = message;
    current->statusPicture = spError;
  }
}

void TMainForm::TimerPollLoaderTimer() {
  TProgrammerState& state = *programmer_;
  if (!state.poll.Active()) {
    state.timerPollLoader->stop();
    return;
  }
  if (!state.poll.Tick(state.started)) return;
  state.timerPollLoader->stop();
  Raise(*programmer_, pevProgrammerEnded);
}

void TMainForm::SpeedCompileProgramPopup() {
  TProgrammerState& state = *programmer_;
  TProgrammer& list = Programmers();
  if (list.PluginRedirect && state.hooks.checkPluginRedirect) state.hooks.checkPluginRedirect();
  QMenu* menu = state.buildDropDown;
  const QList<QAction*> items = menu->actions();
  for (int i = 2; i < items.size(); ++i) {
    menu->removeAction(items[i]);
    items[i]->deleteLater();
  }
  const std::string current = plat::LowerAscii(list.DisplayName());
  int index = 0;
  for (const auto& entry : list.Entries()) {
    if (index++ == 2) menu->addSeparator();
    QAction* item = menu->addAction(Q(entry->DisplayName));
    item->setCheckable(true);
    const bool checked = !list.PluginRedirect && plat::LowerAscii(entry->DisplayName) == current;
    item->setChecked(checked);
    const std::string name = entry->DisplayName;
    connect(item, &QAction::triggered, this, [this, name, checked] { PopupProgrammerClick(name, checked); });
  }
  const std::vector<std::string> plugins =
      state.hooks.programmingPlugins ? state.hooks.programmingPlugins() : std::vector<std::string>{};
  if (plugins.empty()) return;
  menu->addSeparator();
  for (const std::string& plugin : plugins) {
    QAction* item = menu->addAction(Q(plugin));
    item->setCheckable(true);
    item->setData(15);
    if (editorHooks_.pluginImage) item->setIcon(editorHooks_.pluginImage(15));
    item->setChecked(list.PluginRedirect && plat::EqualsNoCase(plugin, list.PluginRedirectName));
    connect(item, &QAction::triggered, this, [this, plugin] {
      Programmers().PluginRedirectName = plugin;
      Programmers().PluginRedirect = true;
      UpdateLoaderButtons();
      Raise(*programmer_, pevProgrammerSelected);
    });
  }
}

namespace {

TFormAddProgrammer& Wizard(TProgrammerState& state, QWidget* owner) {
  if (!state.wizard) state.wizard = new TFormAddProgrammer(Programmers(), owner);
  state.wizard->CompilerFolder = CompilerInterface().Folder;
  return *state.wizard;
}

}  // namespace

void TMainForm::PopupProgrammerClick(const std::string& displayName, bool wasChecked) {
  TProgrammer& list = Programmers();
  if (wasChecked && plat::EqualsNoCase(displayName, list.DisplayName())) {
    // A second click on the current programmer edits its parameters.
    TFormAddProgrammer& wizard = Wizard(*programmer_, this);
    wizard.setWindowTitle(Q("Editing " + list.DisplayName()));
    wizard.OpenAt(wpParams);
    wizard.EditExeName()->setText(Q(plat::Trim(list.Filename())));
    wizard.LabelPath()->setText(Q(plat::Trim(list.Path())));
    wizard.EditParams()->setText(Q(plat::Trim(list.Current().Params)));
    if (wizard.exec() == QDialog::Accepted)
      list.UpdateCurrent(list.Path(), list.Filename(), wizard.EditParams()->text().toStdString());
  }
  list.Select(displayName);
  list.PluginRedirect = false;
  Raise(*programmer_, pevProgrammerSelected);
  UpdateLoaderButtons();
}

void TMainForm::ProgInstallClick() {
  TProgrammer& list = Programmers();
  TFormAddProgrammer& wizard = Wizard(*programmer_, this);
  wizard.setWindowTitle("Install New Programmer");
  wizard.OpenAt(wpAvailable);
  if (wizard.exec() != QDialog::Accepted) return;
  if (wizard.PathPending) wizard.FindPathAfterClose();
  const std::string name = plat::Trim(wizard.EditDisplayName()->text().toStdString());
  if (name.empty() || list.Exists(name)) return;
  list.Add(name, wizard.LabelPath()->text().toStdString(), wizard.HookFilename,
           wizard.EditParams()->text().toStdString(), plat::Trim(wizard.EditExeName()->text().toStdString()));
  list.Select(name);
  UpdateLoaderButtons();
  Raise(*programmer_, pevProgrammerAdded);
}

void TMainForm::ProgEditClick() {
  TProgrammer& list = Programmers();
  TFormAddProgrammer& wizard = Wizard(*programmer_, this);
  wizard.setWindowTitle(Q("Editing " + list.DisplayName()));
  wizard.OpenAt(wpExecutable);
  wizard.EditDisplayName()->setText(Q(list.DisplayName()));
  wizard.EditExeName()->setText(Q(plat::Trim(list.Filename())));
  wizard.LabelPath()->setText(Q(plat::Trim(list.Path())));
  wizard.EditParams()->setText(Q(plat::Trim(list.Current().Params)));
  if (wizard.exec() != QDialog::Accepted) return;
  list.UpdateCurrent(wizard.LabelPath()->text().toStdString(),
                     plat::Trim(wizard.EditExeName()->text().toStdString()),
                     wizard.EditParams()->text().toStdString());
  UpdateLoaderButtons();
}

bool TMainForm::SubmenuHasHint(const std::string& hint, const QMenu* submenu) {
  const std::string wanted = plat::LowerAscii(hint);
  for (const QAction* a : submenu->actions())
    if (!a->isSeparator() && a->data().isValid() &&
        plat::LowerAscii(a->data().toString().toStdString()) == wanted)
      return true;
  return false;
}

void TMainForm::FillRedirectSubmenu(const std::string& pluginName, const TFileItem* file,
                                    const std::vector<std::string>& parameterSets, QMenu* submenu) {
  const auto add = [this, submenu, pluginName](const std::string& caption, const std::string& hint) {
    QAction* item = submenu->addAction(Q(caption));
    // The hint is the item's data: the check marks and the duplicate test read it there, so the
    // items may stand anywhere in the submenu. The user sees it as tip and in the status line.
    item->setData(Q(hint));
    item->setToolTip(Q(hint));
    item->setStatusTip(Q(hint));
    connect(item, &QAction::triggered, this, [this, pluginName, hint] {
      if (programmer_->hooks.redirectParamClick) programmer_->hooks.redirectParamClick(pluginName, hint);
    });
  };
  // 1. The plug-in's default parameter for this file.
  if (file) {
    const std::string name = plat::Trim(TPluginParams(file->path).DefaultName(pluginName));
    if (!name.empty()) {
      add(name, "");
      submenu->addSeparator();
    }
  }
  // 2. The parameter sets, captioned by their file names.
  for (const std::string& set : parameterSets) add(plat::ChangeFileExt(plat::ExtractFileName(set), ""), set);
  // 3. The boards beside the plug-in's descriptor.
  const TPlugin* plugin = pluginMgr_ ? pluginMgr_->Descriptors().FindByCaption(pluginName) : nullptr;
  if (!plugin) return;
  const std::string boards = plat::JoinPath(plat::ExtractFileDir(plugin->Path), "VHBoards");
  if (!plat::DirectoryExists(boards)) return;
  submenu->addSeparator();
  DIR* dir = opendir(boards.c_str());
  if (!dir) return;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (plat::LowerAscii(plat::ExtractFileExt(name)) != ".dsn") continue;
    const std::string hint = plat::JoinPath(boards, name);
    if (!plat::FileExists(hint) || SubmenuHasHint(hint, submenu)) continue;
    add(plat::ChangeFileExt(name, ""), hint);
  }
  closedir(dir);
}

}  // namespace ide
