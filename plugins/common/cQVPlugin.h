#pragma once
// The plug-in client object: the plug-in side of the IDE's hand-over file for tools that do not use
// the plug-in manager library. It reads the hand-over INI file named by the first command-line
// argument, decides once at start whether the IDE that wrote it still runs (its mutex must already
// exist), and turns the IDE's messages 1034, 1035 and 1036 to the application window into three
// events. One instance per program, created before any window.
//
// The fields are public, in the order the IDE's file lists them, because the tool reads them as a
// record. The one choice a reader needs: the connection is decided once, at start; the messages are
// answered whether connected or not, and only the re-read of the file on 1034 needs a connection.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/cPluginProtocol.h"
#include "platform/SharedMemory.h"
#include "plugins/common/cAppWindow.h"

namespace plg {

class TQVPlugin {
 public:
  using Event = std::function<void(TQVPlugin* sender)>;

  // Hooks the application window's messages, then Initialise with the program's arguments (the
  // program name not included).
  explicit TQVPlugin(std::vector<std::string> arguments);
  ~TQVPlugin();
  TQVPlugin(const TQVPlugin&) = delete;
  TQVPlugin& operator=(const TQVPlugin&) = delete;

  bool Connected = false;
  // STARTUP
  std::string MutexID;
  int32_t ManagerID = 0;
  int32_t PluginID = 0;
  std::string HandoverPath;
  std::string FileData;
  std::string FileSelected;
  // IDE
  std::string PathIDE;
  std::string PathCompiler;
  std::string PathPlugin;
  std::string PathPluginZRP;
  // PROJECT
  std::string FileZRI;
  std::string FileSource;
  std::string FileASM;
  std::string FileHEX;
  std::string Device;
  int32_t OSC = 0;
  // PROGRAMMER_PLUGIN
  std::string ProgrammerPluginName;
  bool PluginRedirect = false;
  // PROGRAMMER (the IDE writes none; kept for files that carry one)
  std::string ProgrammerName;
  std::string ProgrammerPath;
  std::string ProgrammerFilename;
  std::string ProgrammerParams;
  std::string ProgrammerBoundParams;
  // Reset on every reading of the file; the character table reads none of them.
  bool FirstFlag = false;
  std::string DefaultFileName = "ZRPlugin.BAS";
  bool SecondFlag = false;

  Event OnIniUpdated;
  Event OnExplorerUpdated;
  Event OnCompileSucceeded;

  // Reads the file into the fields; only while connected and while the file exists.
  void ReadHandover();
  // The hook on the application window's messages: true for the three messages it handles.
  bool HookMessage(uint32_t message);
  // Bring the tool back from the task bar, and to the front.
  void RestoreApplication();
  void ForceForeground();

  TAppWindow& AppWindow() { return *appWindow_; }
  // Whether the IDE's mutex is held open by this object.
  bool HoldsMutex() const { return mutex_.IsOpen(); }

 private:
  void Initialise(const std::vector<std::string>& arguments);
  void ResetTrailingFields();
  QWidget* ApplicationWindow() const;

  plat::NamedMutex mutex_;
  std::unique_ptr<TAppWindow> appWindow_;
};

}  // namespace plg
