#pragma once
// A stand-in for the IDE's side of the plug-in protocol, for the plug-in tools' tests: it publishes
// the table of running plug-ins ("PluginManagerGIB") with one entry for a process, creates that
// plug-in's mutex, request block and data file, and answers the requests the tools send on a
// thread of its own: get 0x8000 (the IDE is there), get 0x800E (the caret), set 3 (open a page),
// set 6 (insert the data file's text) and set 10 (move the caret). Every request is recorded.
//
// Its block cells are encoded here on their own (32-bit little-endian integers, zero-terminated
// strings), so a test checks the tools' side against the wire format, not against itself.
#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/LocalIpc.h"
#include "platform/SharedMemory.h"

namespace cvtest {

struct IdeRequest {
  bool get = false;
  int32_t code = 0;
  std::vector<int32_t> integers;  // integer arguments, in order
  std::string text;               // the string argument, or the data file's text for set 6
};

class StandInIde {
 public:
  // The side files lie in `folder`. The table lists `otherEntries` entries of other processes
  // before the one for `pid`.
  StandInIde(const std::string& folder, int32_t pluginId = 5150, pid_t pid = ::getpid(),
             int otherEntries = 0);
  ~StandInIde();
  StandInIde(const StandInIde&) = delete;
  StandInIde& operator=(const StandInIde&) = delete;

  bool Valid() const;
  plat::WindowHandle Window() const { return receiver_ ? receiver_->Handle() : 0; }
  int32_t PluginID() const { return pluginId_; }
  const std::string& DataFile() const { return dataFile_; }
  std::string MutexName() const { return "Mutex_" + std::to_string(pluginId_); }

  // The caret that get 0x800E answers; with no file open the IDE leaves the block alone.
  void SetCaret(int32_t column, int32_t line);
  void SetFileOpen(bool open);
  // The IDE's window goes away (its blocks stay): requests then reach nobody.
  void CloseWindow();
  // Overwrites the table block with raw bytes (a damaged table).
  void WriteTableBytes(const std::string& bytes);

  std::vector<IdeRequest> Requests() const;
  bool WaitForRequests(size_t count, int timeoutMs) const;

 private:
  int64_t Handle(const plat::IpcMessage& m);
  void Run();

  int32_t pluginId_;
  std::string dataFile_;
  std::string selectionFile_;
  plat::SharedBlock table_;
  plat::NamedMutex tableMutex_;
  plat::SharedBlock block_;
  plat::NamedMutex blockMutex_;
  plat::NamedMutex pluginMutex_;
  std::unique_ptr<plat::LocalIpcReceiver> receiver_;
  std::thread thread_;

  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  std::vector<IdeRequest> requests_;
  int32_t caretColumn_ = 1;
  int32_t caretLine_ = 1;
  bool fileOpen_ = true;
  bool stop_ = false;
};

}  // namespace cvtest
