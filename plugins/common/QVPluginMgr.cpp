// The plug-in manager library (see QVPluginMgr.h). Each request is synchronous: the IDE handles it
// while the library waits (at most kRequestTimeoutMs), so the answer is in the request block when
// the send returns. Cells that the IDE answers are preset first, so an unanswered request reads the
// preset values rather than whatever the block held before.
#include "plugins/common/QVPluginMgr.h"

#include <unistd.h>

#include "platform/Paths.h"
#include "platform/SharedMemory.h"

namespace plg {

namespace {

constexpr int kSideFileWaitMs = 1000;  // the side files' mutex, as the IDE waits for it
constexpr int32_t kMaxTableEntries = 4096;

}  // namespace

void TPluginLink::Disconnect() {
  block_.Close();
  ideWindow_ = 0;
  pluginId_ = 0;
  mutexName_.clear();
  dataFile_.clear();
}

void TPluginLink::Connect(plat::WindowHandle window) {
  Disconnect();
  toolWindow_ = window;
  TRequestBlock table;
  if (!table.Open(kPluginTableBlock)) return;
  const auto self = static_cast<int32_t>(::getpid());
  table.Reset();
  table.Lock();
  const int32_t ide = table.ReadInteger();
  const int32_t count = table.ReadInteger();
  for (int32_t i = 0; i < count && i < kMaxTableEntries; ++i) {
    const int32_t pid = table.ReadInteger();
    const int32_t id = table.ReadInteger();
    std::string mutexName = table.ReadString();
    std::string blockName = table.ReadString();
    std::string dataFile = table.ReadString();
    table.ReadString();  // the selection file: not used here
    if (pid == self && id != 0) {
      // Our entry counts only with a request block the IDE holds open.
      if (block_.Open(blockName)) {
        ideWindow_ = ide;
        pluginId_ = id;
        mutexName_ = std::move(mutexName);
        dataFile_ = plat::ToSlashes(dataFile);
      }
      break;
    }
    if (table.Cursor() >= table.Size()) break;
  }
  table.Unlock();
}

bool TPluginLink::Request(bool get, int32_t code) {
  if (!Attached() || !block_.IsOpen()) return false;
  const uint32_t message = plat::RegisterWindowMessage(get ? kGetMessageName : kSetMessageName);
  return plat::SendMessage(ideWindow_, message, pluginId_, code, kRequestTimeoutMs).Delivered();
}

int32_t TPluginLink::IsConnected() {
  if (!Attached() || !block_.IsOpen()) return 0;
  block_.Reset();
  block_.Lock();
  block_.WriteInteger(0);
  block_.Unlock();
  if (!Request(true, pgrIdePresent)) return 0;
  block_.Reset();
  block_.Lock();
  const int32_t answer = block_.ReadInteger();
  block_.Unlock();
  return answer == 1 ? 1 : 0;
}

void TPluginLink::SetPageNew(const char* pageName) {
  if (!block_.IsOpen()) return;
  block_.Reset();
  block_.WriteString(pageName ? pageName : "");
  Request(false, psrOpenPage);
}

void TPluginLink::SetPageText(const char* text) {
  if (!block_.IsOpen() || dataFile_.empty()) return;
  // The data file is written under the plug-in's mutex, which the IDE takes to read it; after a
  // second the write goes ahead without it, as the IDE's own accesses do.
  plat::NamedMutex mutex;
  const bool locked = mutex.Open(mutexName_) && mutex.Lock(kSideFileWaitMs);
  const bool written = plat::WriteFileAtomic(dataFile_, text ? text : "");
  if (locked) mutex.Unlock();
  if (written) Request(false, psrInsertText);
}

void TPluginLink::GetPageCursorPos(int32_t& column, int32_t& line) {
  column = 1;
  line = 1;
  if (!block_.IsOpen()) return;
  // Preset to the first position: the IDE leaves the block alone while no file is open.
  block_.Reset();
  block_.WriteInteger(1);
  block_.WriteInteger(1);
  if (!Request(true, pgrCaret)) return;
  block_.Reset();
  column = block_.ReadInteger();
  line = block_.ReadInteger();
}

void TPluginLink::SetPageCursorPos(int32_t column, int32_t line) {
  if (!block_.IsOpen()) return;
  block_.Reset();
  block_.WriteInteger(column);
  block_.WriteInteger(line);
  Request(false, psrCaret);
}

TPluginLink& PluginLink() {
  static TPluginLink link;
  return link;
}

void Connect(plat::WindowHandle window) {
  PluginLink().Connect(window);
}
int32_t IsConnected() {
  return PluginLink().IsConnected();
}
void SetPageNew(const char* pageName) {
  PluginLink().SetPageNew(pageName);
}
void SetPageText(const char* text) {
  PluginLink().SetPageText(text);
}
void GetPageCursorPos(int32_t& column, int32_t& line) {
  PluginLink().GetPageCursorPos(column, line);
}
void SetPageCursorPos(int32_t column, int32_t line) {
  PluginLink().SetPageCursorPos(column, line);
}

}  // namespace plg
