#pragma once
// The plug-in manager: the IDE's side of the plug-in system. It keeps the descriptor list and the
// tracked runs, starts plug-ins (with the instance modes of their descriptors), checks every 500 ms
// for runs that ended and descriptors that changed, publishes the table of running plug-ins in the
// block "PluginManagerGIB", delivers the IDE's events to the plug-ins and takes their messages to the
// IDE's endpoint: 1025 and the two registered request messages.
//
// The design choice a reader needs: a message to the IDE counts only when it comes from a program
// the IDE started, i.e. the peer's process is the tracked process whose PluginID the message names
// (the endpoint already admits only our own user). Anything else is consumed and ignored, as an
// unknown PluginID is. The manager itself serves get requests 0x8000, 0x8001 and 0x800B-0x800D and
// set requests 1, 6-8, 0x7000 and 0x7001; every other request is handed to the request layer through
// OnGetRequest and OnSetRequest. Synchronous events wait a bounded time per plug-in, so a plug-in that hangs
// in its handler cannot freeze the IDE.
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ide/plugins/cMMObject.h"
#include "ide/plugins/cPluginList.h"
#include "ide/plugins/cPluginProcess.h"
#include "ide/plugins/cPluginToolbar.h"
#include "platform/LocalIpc.h"

namespace ide {

// The plug-in protocol's names as the IDE's code uses them (gui/cPluginProtocol.h names them all).
using plg::kPluginTableBlock;
using enum plg::TPluginEvent;
using enum plg::TPluginGetRequest;
using enum plg::TPluginSetRequest;

class TPluginMgr {
 public:
  using ProcessEvent = std::function<void(TPluginProcess&)>;
  using RequestEvent = std::function<void(int32_t code, TPluginProcess* process)>;

  // Loads the descriptors below descriptorFolder, writes the table and starts the 500 ms check
  // when an event loop exists. appWindow is the IDE's endpoint handle; tempFolder holds the side
  // files (TempFolder when empty).
  TPluginMgr(plat::WindowHandle appWindow, std::string descriptorFolder, TPluginFolders folders,
             std::string tempFolder = {});
  ~TPluginMgr();
  TPluginMgr(const TPluginMgr&) = delete;
  TPluginMgr& operator=(const TPluginMgr&) = delete;

  // When the main window closes: stops the check and ends every tracked plug-in.
  void Shutdown();
  void Start(const TPlugin& descriptor, bool programmingRole);
  void StartAutoPlugins();
  void Remove(TPluginProcess* process);
  void ClearProcesses();
  void Check();
  void PostEvent(int32_t code);
  void SendEvent(int32_t code);
  void PostSelection(const std::string& text);
  void WriteTable();
  // The hook on the IDE's endpoint: true for the messages the manager takes.
  bool HandleMessage(const plat::IpcMessage& message);
  // Reads the descriptor folder again, builds the picture strips and brings the toolbar's entries
  // up to date.
  void Reload();

  TPluginList& Descriptors() { return descriptors_; }
  const TPluginStrips& Strips() const { return strips_; }
  TPluginToolbar& Toolbar() { return toolbar_; }
  const std::vector<std::unique_ptr<TPluginProcess>>& Processes() const { return processes_; }
  TPluginProcess* FindProcess(int64_t pluginId) const;
  plat::WindowHandle AppWindow() const { return appWindow_; }
  int32_t DisableCount = 0;
  // The longest wait of a synchronous event for one plug-in.
  int SendTimeoutMs = 3000;
  // The programmer redirect written into the hand-over files.
  TPluginRedirect Redirect;

  std::function<void(TPluginMgr&)> OnDescriptorsChanged;
  ProcessEvent OnProcessCreated;
  // Fill the process's DataText (file and RTF text) or SelectedText for get requests 0x800B-0x800D.
  ProcessEvent OnFileText;
  ProcessEvent OnRtfText;
  ProcessEvent OnSelectedText;
  RequestEvent OnGetRequest;
  RequestEvent OnSetRequest;

  static uint32_t GetMessage();
  static uint32_t SetMessage();

 private:
  void SetRequest(int32_t code, TPluginProcess& process);
  void GetRequest(int32_t code, TPluginProcess& process);
  TPluginProcess* SameProgram(const TPluginProcess& process);

  plat::WindowHandle appWindow_ = 0;
  std::string tempFolder_;
  TMMServer table_;
  TPluginList descriptors_;
  std::string userPluginFolder_;
  TPluginStrips strips_;
  TPluginToolbar toolbar_;
  std::vector<std::unique_ptr<TPluginProcess>> processes_;
  std::unique_ptr<QTimer> timer_;
};

}  // namespace ide
