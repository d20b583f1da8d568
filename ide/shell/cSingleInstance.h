#pragma once
// The single-instance guard of the IDE: one IDE runs per user, and a second start hands its file
// to the running one and ends. The guard mutex "Ostrale QuorvelIDE" exists while a first instance
// holds it; a later start finds it already there, writes the request flag and its file name into
// the 512-byte shared block "OSTRALE_QUORVEL_IDE_IB" and broadcasts the registered message
// "WM_OSTRALE_QUORVEL_IDE" to every window of the user but its own. The running IDE's message hook
// (AppMessage) reads the block, opens the file, comes to the front and clears the flag.
//
// The design choice a reader needs: the broadcast reaches every window of every program of the
// user, so the running IDE gets the message once per window; the request flag makes the first
// arrival act and the others find nothing to do. The file name travels as bytes and is never cut:
// a name that does not fit (over 510 bytes) is handed over empty, so the running IDE only comes to
// the front rather than open a wrong file.
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ide/plugins/cMMObject.h"
#include "platform/LocalIpc.h"
#include "platform/SharedMemory.h"

namespace ide {

inline constexpr const char* kHandOverMessageName = "WM_OSTRALE_QUORVEL_IDE";
inline constexpr const char* kHandOverBlockName = "OSTRALE_QUORVEL_IDE_IB";
inline constexpr const char* kGuardMutexName = "Ostrale QuorvelIDE";
inline constexpr int32_t kHandOverBlockSize = 512;
// The longest name the block holds: 512 bytes less the flag and the zero byte.
inline constexpr size_t kMaxHandOverName = kHandOverBlockSize - 2;

// Windows' codes for the outcome of creating the guard mutex.
inline constexpr int kMutexCreatedNew = 0;
inline constexpr int kMutexAlreadyExists = 183;
inline constexpr int kMutexFailed = 5;

// Layout of the hand-over block: the request flag, then the file name as a string cell.
struct HandOverBlock {
  static constexpr int32_t kFlagOffset = 0;
  static constexpr uint8_t kRequest = 1;
  static constexpr uint8_t kNothing = 0;
};

// What the running IDE does with a hand-over; the main window installs its own. Empty members do
// nothing.
struct THandOverActions {
  std::function<bool(const std::string&)> fileExists;      // default: a regular file of that name
  std::function<void(const std::string&)> openOrActivate;  // open in a new tab or select its tab
  std::function<void()> restoreIfMinimized;
  std::function<void()> forceForeground;
};

class TSingleInstance {
 public:
  TSingleInstance() = default;
  ~TSingleInstance() { Close(); }
  TSingleInstance(const TSingleInstance&) = delete;
  TSingleInstance& operator=(const TSingleInstance&) = delete;

  // The guard. args are the program's arguments after its name; the first one is the file handed
  // over by a second start (a relative name is made absolute against the working folder, since the
  // running IDE has a working folder of its own). Notes for the user (a name that cannot be handed
  // over, an unusable runtime folder) go to `notes`.
  void Run(const std::vector<std::string>& args, std::ostream& notes);

  bool IsFirstInstance() const { return isFirstInstance_; }
  uint32_t HandOverMessage() const { return message_; }
  int MutexCreationCode() const { return mutexCode_; }
  const std::string& HandOverText() const { return handOverText_; }
  TMMServer* Block() const { return block_.get(); }

  // The application-message hook: true (handled) for the hand-over message, whether or not a
  // request waited; false for every other message, which passes on untouched.
  bool AppMessage(const plat::IpcMessage& message, const THandOverActions& actions);

  // Releases the block and, in the first instance, the guard mutex (end of the process).
  void Close();

 private:
  bool isFirstInstance_ = true;
  std::string handOverText_;
  uint32_t message_ = 0;
  int mutexCode_ = kMutexCreatedNew;
  std::unique_ptr<TMMServer> block_;
  plat::NamedMutex mutex_;
};

// The process's guard (one per process, as the IDE's start-up runs it).
TSingleInstance& SingleInstance();

}  // namespace ide
