#pragma once
// Local messages between our programs, in place of registered and broadcast window messages.
// Every window that receives messages has a numeric handle and a Unix stream socket named after
// it ("<handle>.sock") in one private per-user folder; a handle is what the IDE passes to the
// back end after "-win". A registered message name maps to a fixed number, the same in every
// process, so a sender and a receiver agree without asking each other.
//
// One connection carries one message: a fixed 32-byte frame (message number, two 64-bit
// parameters, and whether the sender waits), answered by a 16-byte reply when it does. The
// design choice a reader needs: a synchronous send always has a time limit. Windows' SendMessage
// waits for ever; here a receiver that has gone away is noticed at once (nobody listens on its
// socket), and one that hangs costs the sender at most its time-out, so a dead or stuck IDE can
// never hang the back end or a plug-in.
//
// The folder is created with mode 0700 and must be ours; the receiver also checks that the peer
// of every connection runs under our own user id, and drops anything else unread. The process of
// a window is the one that listens on its socket, as the system reports it for a connection, so
// the windows of a process are found by its id.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace plat {

using WindowHandle = int64_t;

struct IpcMessage {
  uint32_t message = 0;
  int64_t wParam = 0;
  int64_t lParam = 0;
  bool waitsForReply = false;
  int64_t senderPid = 0;  // the process of the connection's peer, as the system reports it (0: not known)
};

// The folder of the receivers' sockets: $CORVANE_IPC_FOLDER when set to an absolute path, else
// UserTempRoot() + "/ipc"; created with mode 0700 when missing. Empty when no usable folder
// exists (it must be a real folder of ours, closed to group and others).
std::string LocalIpcFolder();

// The fixed number of a registered message name (0xC000 to 0xFFFF, as Windows gives them); the
// names are compared without regard to ASCII case. 0 for an empty name. The names the system
// uses have numbers of their own; any other name gets a number from its hash.
uint32_t RegisterWindowMessage(std::string_view name);

struct SendResult {
  enum class Status { Delivered, NoReceiver, TimedOut, Failed };
  Status status = Status::NoReceiver;
  int64_t reply = 0;  // the receiver's answer (Delivered with a reply only)
  bool Delivered() const { return status == Status::Delivered; }
};

// Sends a message and waits up to timeoutMs for the receiver's reply. Handle 0, a handle without
// a live receiver, and a folder that cannot be used give NoReceiver at once. While it waits, the
// messages that arrive for the receivers this thread serves (ServeWhileSending) are handled.
SendResult SendMessage(WindowHandle window, uint32_t message, int64_t wParam, int64_t lParam, int timeoutMs);
// Hands a message over without waiting for its handling (the delivery itself is bounded by a
// short time-out); true when the receiver took it.
bool PostMessage(WindowHandle window, uint32_t message, int64_t wParam, int64_t lParam);
// Posts the message to every live receiver of the user; sockets whose receiver has gone are
// removed. With skipOwnProcess, the receivers of the calling process are left out (Windows'
// "ignore current task"). Returns the number of receivers that took it.
int BroadcastMessage(uint32_t message, int64_t wParam, int64_t lParam, bool skipOwnProcess = false);

// Every live receiver ("top-level window") of a process, in ascending handle order; the process
// is the one that listens on each socket, as the system reports it for the connection.
std::vector<WindowHandle> ProcessWindows(int64_t pid);
// The first of ProcessWindows(pid); 0 when the process has none.
WindowHandle FindProcessWindow(int64_t pid);
// Posts the message to every window of the process; returns how many took it.
int PostToProcessWindows(int64_t pid, uint32_t message, int64_t wParam, int64_t lParam);

// A receiving window: owns the socket of one handle. The owner calls ProcessPending from its event
// loop (Fd() becomes readable when a sender connects); the handler runs on the owner's thread and
// its result is the reply of a synchronous send.
class LocalIpcReceiver {
 public:
  using Handler = std::function<int64_t(const IpcMessage&)>;

  // handle 0: a fresh handle is chosen from the process id. A socket left by a receiver that has
  // gone is replaced; a live one is never taken over (the receiver is then not Valid()).
  explicit LocalIpcReceiver(Handler handler, WindowHandle handle = 0);
  ~LocalIpcReceiver();
  LocalIpcReceiver(const LocalIpcReceiver&) = delete;
  LocalIpcReceiver& operator=(const LocalIpcReceiver&) = delete;

  bool Valid() const { return fd_ >= 0; }
  WindowHandle Handle() const { return handle_; }
  int Fd() const { return fd_; }

  // Handles every connection that is waiting; waits up to timeoutMs for the first one (0: does not
  // wait). Returns the number of messages handled.
  int ProcessPending(int timeoutMs);

  // The calling thread owns this receiver's event loop: a SendMessage on that thread handles the
  // messages that arrive here while it waits for its own reply. Undone on destruction.
  void ServeWhileSending();

  // Without a reply: the connection of the message being handled is left open and unanswered
  // (tests use it to play a receiver that hangs). Connections held so are closed on destruction.
  void HoldRepliesForTest(bool hold) { hold_ = hold; }

 private:
  bool HandleConnection(int client);

  Handler handler_;
  WindowHandle handle_ = 0;
  int fd_ = -1;
  std::string path_;
  std::atomic<bool> hold_{false};
  std::vector<int> held_;
};

// A receiver on a thread of its own that records what it receives, for tests: the back end, a
// plug-in or the IDE sends to Handle(), and the test waits for the messages.
class LocalIpcTestReceiver {
 public:
  LocalIpcTestReceiver();
  ~LocalIpcTestReceiver();
  LocalIpcTestReceiver(const LocalIpcTestReceiver&) = delete;
  LocalIpcTestReceiver& operator=(const LocalIpcTestReceiver&) = delete;

  bool Valid() const { return receiver_.Valid(); }
  WindowHandle Handle() const { return receiver_.Handle(); }
  // The reply given to every synchronous send (0 at the start).
  void SetReply(int64_t reply);
  // Takes messages but never answers them (a receiver that hangs).
  void SetHung(bool hung);
  // Called on the receiver's thread for every message before it is recorded and answered.
  void OnMessage(std::function<void(const IpcMessage&)> callback);

  std::vector<IpcMessage> Messages() const;
  // Waits until at least count messages arrived; false at the time-out.
  bool WaitForCount(size_t count, int timeoutMs) const;

 private:
  int64_t Handle_message(const IpcMessage& m);

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<IpcMessage> messages_;
  std::function<void(const IpcMessage&)> callback_;
  int64_t reply_ = 0;
  LocalIpcReceiver receiver_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace plat
