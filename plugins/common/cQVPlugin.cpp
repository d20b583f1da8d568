// The plug-in client object (see cQVPlugin.h).
#include "plugins/common/cQVPlugin.h"

#include <QApplication>
#include <QWidget>

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace plg {

TQVPlugin::TQVPlugin(std::vector<std::string> arguments) : appWindow_(std::make_unique<TAppWindow>()) {
  appWindow_->SetHook([this](const plat::IpcMessage& m) { return HookMessage(m.message); });
  Initialise(arguments);
}

TQVPlugin::~TQVPlugin() {
  appWindow_.reset();  // the hook goes first: no event may reach a half-destroyed object
  mutex_.Close();
}

void TQVPlugin::Initialise(const std::vector<std::string>& arguments) {
  mutex_.Close();
  Connected = false;
  if (!arguments.empty()) {
    HandoverPath = arguments.front();
    // A path handed over in its double quotes is the same path.
    if (HandoverPath.size() >= 2 && HandoverPath.front() == '"' && HandoverPath.back() == '"') {
      HandoverPath = HandoverPath.substr(1, HandoverPath.size() - 2);
    }
    if (plat::FileExists(HandoverPath) && plat::LowerAscii(plat::ExtractFileExt(HandoverPath)) == ".ini") {
      Connected = true;
      ReadHandover();
      // The IDE created the mutex and holds it while the run lasts; a mutex that this open
      // creates means the IDE that wrote the file has ended.
      if (!mutex_.Open(MutexID) || !mutex_.ExistedBefore()) {
        mutex_.Close();
        Connected = false;
      }
    }
  }
  ResetTrailingFields();
}

void TQVPlugin::ResetTrailingFields() {
  FirstFlag = false;
  DefaultFileName = "ZRPlugin.BAS";
  SecondFlag = false;
}

void TQVPlugin::ReadHandover() {
  if (!Connected || !plat::FileExists(HandoverPath)) return;
  const plat::IniFile ini(HandoverPath);
  if (!ini.Loaded()) return;  // unreadable: the fields keep what they held
  MutexID = ini.ReadString("STARTUP", "MutexID", "");
  ManagerID = ini.ReadInteger("STARTUP", "ManagerID", 0);
  PluginID = ini.ReadInteger("STARTUP", "PluginID", 0);
  FileData = ini.ReadString("STARTUP", "FileData", "");
  FileSelected = ini.ReadString("STARTUP", "FileSelected", "");
  PathIDE = ini.ReadString("IDE", "PathIDE", "");
  PathCompiler = ini.ReadString("IDE", "PathCompiler", "");
  PathPlugin = ini.ReadString("IDE", "PathPlugin", "");
  PathPluginZRP = ini.ReadString("IDE", "PathPluginZRP", "");
  FileZRI = ini.ReadString("PROJECT", "FileZRI", "");
  FileSource = ini.ReadString("PROJECT", "FileSource", "");
  FileASM = ini.ReadString("PROJECT", "FileASM", "");
  FileHEX = ini.ReadString("PROJECT", "FileHEX", "");
  Device = ini.ReadString("PROJECT", "Device", "");
  OSC = ini.ReadInteger("PROJECT", "OSC", 0);
  ProgrammerPluginName = ini.ReadString("PROGRAMMER_PLUGIN", "Name", "");
  PluginRedirect = ini.ReadBool("PROGRAMMER_PLUGIN", "PluginRedirect", false);
  ProgrammerName = ini.ReadString("PROGRAMMER", "Name", "");
  ProgrammerPath = ini.ReadString("PROGRAMMER", "Path", "");
  ProgrammerFilename = ini.ReadString("PROGRAMMER", "Filename", "");
  ProgrammerParams = ini.ReadString("PROGRAMMER", "Params", "");
  ProgrammerBoundParams = ini.ReadString("PROGRAMMER", "BoundParams", "");
  ResetTrailingFields();
}

bool TQVPlugin::HookMessage(uint32_t message) {
  switch (message) {
    case kPluginIniMessage:
      ReadHandover();
      if (OnIniUpdated) OnIniUpdated(this);
      return true;
    case kPluginExplorerMessage:
      if (OnExplorerUpdated) OnExplorerUpdated(this);
      return true;
    case kPluginCompiledMessage:
      if (OnCompileSucceeded) OnCompileSucceeded(this);
      return true;
    default:
      return false;
  }
}

QWidget* TQVPlugin::ApplicationWindow() const {
  if (appWindow_->MainWindow()) return appWindow_->MainWindow();
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isWindow() && (w->isVisible() || w->isMinimized())) return w;
  }
  return nullptr;
}

void TQVPlugin::RestoreApplication() {
  QWidget* w = ApplicationWindow();
  if (w && w->isMinimized()) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
}

void TQVPlugin::ForceForeground() {
  // The desktop decides in the end; raising and activating is all a Qt program can ask for.
  QWidget* w = ApplicationWindow();
  if (!w) return;
  if (!w->isVisible()) w->show();
  w->raise();
  w->activateWindow();
}

}  // namespace plg
