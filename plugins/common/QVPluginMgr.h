#pragma once
// The plug-in manager library: how the font converter and the TFT image converter reach the IDE's
// current editor page. Six functions, texts as zero-terminated 8-bit strings, numbers as 32-bit
// signed integers.
//
// How it finds the IDE: Connect looks this process up in the IDE's table of running plug-ins (the
// shared block kPluginTableBlock: the IDE's window, then one entry per plug-in it started with
// its process id, PluginID, mutex, request block and side files). Every other function is one of
// the IDE's numbered plug-in requests (gui/cPluginProtocol.h): the arguments go into the request
// block, the request goes to the IDE's window as the registered get or set message with the
// PluginID and the code, and the answer comes back in the same block; texts go
// through the data file under the plug-in's mutex. A tool that the IDE did not start (or whose IDE
// has gone) is simply not connected: IsConnected gives 0 and the other functions do nothing.
#include <cstdint>
#include <string>

#include "gui/cPluginProtocol.h"
#include "platform/LocalIpc.h"
#include "plugins/common/cRequestBlock.h"

namespace plg {

// The library's state: one per process (PluginLink()), behind the six functions.
class TPluginLink {
 public:
  // Forgets any earlier connection, then looks for this process in the IDE's table.
  void Connect(plat::WindowHandle window);
  // Whether Connect found this process in the table (the IDE may have gone since).
  bool Attached() const { return pluginId_ != 0; }
  int32_t IsConnected();
  void SetPageNew(const char* pageName);
  void SetPageText(const char* text);
  void GetPageCursorPos(int32_t& column, int32_t& line);
  void SetPageCursorPos(int32_t column, int32_t line);
  void Disconnect();

  plat::WindowHandle ToolWindow() const { return toolWindow_; }
  plat::WindowHandle IdeWindow() const { return ideWindow_; }
  int32_t PluginID() const { return pluginId_; }
  const std::string& DataFile() const { return dataFile_; }

  // Milliseconds the library waits for the IDE to answer one request.
  static constexpr int kRequestTimeoutMs = 5000;

 private:
  bool Request(bool get, int32_t code);

  plat::WindowHandle toolWindow_ = 0;
  plat::WindowHandle ideWindow_ = 0;
  int32_t pluginId_ = 0;
  std::string mutexName_;
  std::string dataFile_;
  TRequestBlock block_;
};

TPluginLink& PluginLink();

// The six functions of the library, on PluginLink().
void Connect(plat::WindowHandle window);
int32_t IsConnected();
void SetPageNew(const char* pageName);
void SetPageText(const char* text);
void GetPageCursorPos(int32_t& column, int32_t& line);
void SetPageCursorPos(int32_t column, int32_t line);

}  // namespace plg
