// Local messages over Unix sockets (see LocalIpc.h). The frame, little-endian:
//   offset 0  u32 magic "CVIP"   4  u32 flags (bit 0: the sender waits for a reply)
//          8  u32 message       12  u32 reserved
//         16  i64 wParam        24  i64 lParam
// and the reply: u32 magic, u32 reserved, i64 result. Every read and write is bounded by poll, so
// neither side can be held by a peer that stops half-way.
#include "platform/LocalIpc.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/Paths.h"
#include "platform/TempFolder.h"
#include "platform/Text.h"

namespace plat {

namespace {

constexpr uint32_t kMagic = 0x50495643u;  // "CVIP"
constexpr size_t kFrameSize = 32;
constexpr size_t kReplySize = 16;
constexpr int kPostTimeoutMs = 1000;     // delivery of a posted message
constexpr int kReceiveTimeoutMs = 1000;  // a sender that connects must send its frame by then

using Clock = std::chrono::steady_clock;

void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put64(uint8_t* p, int64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
}
uint32_t Get32(const uint8_t* p) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
  return v;
}
int64_t Get64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return static_cast<int64_t>(v);
}

int Remaining_ms(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Writes all bytes before the deadline.
bool Write_all(int fd, const uint8_t* data, size_t size, Clock::time_point deadline) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::send(fd, data + done, size - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, Remaining_ms(deadline)) <= 0) return false;
      continue;
    }
    return false;
  }
  return true;
}

// Reads exactly size bytes before the deadline; false on a time-out, an error or an early end.
bool Read_all(int fd, uint8_t* data, size_t size, Clock::time_point deadline) {
  size_t done = 0;
  while (done < size) {
    pollfd p{fd, POLLIN, 0};
    int r = ::poll(&p, 1, Remaining_ms(deadline));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    ssize_t n = ::recv(fd, data + done, size - done, MSG_DONTWAIT);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    return false;
  }
  return true;
}

bool Fill_address(const std::string& path, sockaddr_un& a) {
  std::memset(&a, 0, sizeof a);
  a.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof a.sun_path) return false;
  std::memcpy(a.sun_path, path.c_str(), path.size());
  return true;
}

std::string Socket_path(const std::string& folder, WindowHandle handle) {
  return folder + "/" + std::to_string(handle) + ".sock";
}

// A folder fit for our sockets: a real folder (no link), ours, closed to group and others.
bool Private_folder(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

enum class Connect { Ok, NoReceiver, Failed };

// Connects to the socket of a handle; the descriptor is non-blocking. peerPid, when given, gets
// the process id of the receiver (the process that listens on the socket).
Connect Connect_to(WindowHandle window, int& fd_out, int timeoutMs, pid_t* peerPid = nullptr) {
  fd_out = -1;
  if (peerPid) *peerPid = 0;
  if (window <= 0) return Connect::NoReceiver;
  std::string folder = LocalIpcFolder();
  if (folder.empty()) return Connect::NoReceiver;
  sockaddr_un a;
  if (!Fill_address(Socket_path(folder, window), a)) return Connect::NoReceiver;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return Connect::Failed;
  int r = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  if (r != 0 && errno == EAGAIN) {
    // The receiver's queue is full: wait for room, within the time-out.
    pollfd p{fd, POLLOUT, 0};
    r = ::poll(&p, 1, timeoutMs) > 0 ? 0 : -1;
    if (r == 0) {
      int err = 0;
      socklen_t len = sizeof err;
      ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
      if (err != 0) {
        errno = err;
        r = -1;
      }
    }
  }
  if (r != 0) {
    int err = errno;
    ::close(fd);
    return (err == ENOENT || err == ECONNREFUSED || err == ENOTSOCK) ? Connect::NoReceiver : Connect::Failed;
  }
  if (peerPid) {
    ucred cred{};
    socklen_t len = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0) *peerPid = cred.pid;
  }
  fd_out = fd;
  return Connect::Ok;
}

std::array<uint8_t, kFrameSize> Frame(uint32_t message, int64_t wParam, int64_t lParam, bool wait) {
  std::array<uint8_t, kFrameSize> f{};
  Put32(&f[0], kMagic);
  Put32(&f[4], wait ? 1u : 0u);
  Put32(&f[8], message);
  Put64(&f[16], wParam);
  Put64(&f[24], lParam);
  return f;
}

// Receivers that a send on their owner's thread serves while it waits for its reply.
struct Served_receiver {
  LocalIpcReceiver* receiver;
  std::thread::id owner;
};
std::mutex& Served_lock() {
  static std::mutex lock;
  return lock;
}
std::vector<Served_receiver>& Served() {
  static std::vector<Served_receiver> served;
  return served;
}

// The served receivers of the calling thread, as descriptors.
std::vector<int> Served_fds() {
  std::vector<int> fds;
  std::lock_guard<std::mutex> guard(Served_lock());
  for (const Served_receiver& r : Served())
    if (r.owner == std::this_thread::get_id() && r.receiver->Fd() >= 0) fds.push_back(r.receiver->Fd());
  return fds;
}

// The receiver of a descriptor, when it is still served on this thread.
LocalIpcReceiver* Served_receiver_of(int fd) {
  std::lock_guard<std::mutex> guard(Served_lock());
  for (const Served_receiver& r : Served())
    if (r.owner == std::this_thread::get_id() && r.receiver->Fd() == fd) return r.receiver;
  return nullptr;
}

// Reads the reply of a send before the deadline. Meanwhile messages that arrive for the served
// receivers of this thread are handled, as a waiting SendMessage handles the messages sent to the
// windows of its thread: two windows that send to each other never wait for each other's time-out.
bool Await_reply(int fd, uint8_t* data, size_t size, Clock::time_point deadline) {
  size_t done = 0;
  while (done < size) {
    std::vector<pollfd> polls{{fd, POLLIN, 0}};
    for (int served : Served_fds()) polls.push_back({served, POLLIN, 0});
    int r = ::poll(polls.data(), polls.size(), Remaining_ms(deadline));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    for (size_t i = 1; i < polls.size(); ++i) {
      if (!(polls[i].revents & POLLIN)) continue;
      if (LocalIpcReceiver* receiver = Served_receiver_of(polls[i].fd)) receiver->ProcessPending(0);
    }
    if (polls[0].revents == 0) continue;
    ssize_t n = ::recv(fd, data + done, size - done, MSG_DONTWAIT);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    return false;
  }
  return true;
}

// Sends one frame on a connected socket (which it closes) and, when the sender waits, reads the
// reply before the deadline.
SendResult Deliver_on(int fd, uint32_t message, int64_t wParam, int64_t lParam, bool wait,
                      Clock::time_point deadline) {
  SendResult result;
  auto frame = Frame(message, wParam, lParam, wait);
  if (!Write_all(fd, frame.data(), frame.size(), deadline)) {
    ::close(fd);
    result.status = Remaining_ms(deadline) == 0 ? SendResult::Status::TimedOut : SendResult::Status::Failed;
    return result;
  }
  if (!wait) {
    ::close(fd);
    result.status = SendResult::Status::Delivered;
    return result;
  }
  std::array<uint8_t, kReplySize> reply{};
  bool got = Await_reply(fd, reply.data(), reply.size(), deadline);
  bool timed_out = !got && Remaining_ms(deadline) == 0;
  ::close(fd);
  if (!got || Get32(&reply[0]) != kMagic) {
    result.status = timed_out ? SendResult::Status::TimedOut : SendResult::Status::Failed;
    return result;
  }
  result.status = SendResult::Status::Delivered;
  result.reply = Get64(&reply[8]);
  return result;
}

SendResult Deliver(WindowHandle window, uint32_t message, int64_t wParam, int64_t lParam, bool wait,
                   int timeoutMs) {
  SendResult result;
  if (timeoutMs < 0) timeoutMs = 0;
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  int fd = -1;
  switch (Connect_to(window, fd, timeoutMs)) {
    case Connect::NoReceiver:
      result.status = SendResult::Status::NoReceiver;
      return result;
    case Connect::Failed:
      result.status = SendResult::Status::Failed;
      return result;
    case Connect::Ok:
      break;
  }
  return Deliver_on(fd, message, wParam, lParam, wait, deadline);
}

// The registered names of the system, with the numbers every process gives them.
struct Known_name {
  const char* name;
  uint32_t number;
};
constexpr Known_name kKnownNames[] = {
    {"NY_Jvcipovk_69757519", 0xC101},        // back-end progress
    {"QB_Notify_27092005", 0xC102},          // back-end outcome
    {"01112004_WM_PLG_UPDATE_GET", 0xC103},  // plug-in requests
    {"01112004_WM_PLG_UPDATE_SET", 0xC104},
    {"WM_OSTRALE_QUORVEL_IDE", 0xC105},  // the IDE's single-instance hand-over
};

// The handles of the live sockets in the folder, in ascending order.
std::vector<WindowHandle> Socket_handles(const std::string& folder) {
  std::vector<WindowHandle> handles;
  for (const std::string& name : ListDirectory(folder, true, true)) {
    if (name.size() <= 5 || name.size() > 24 || name.compare(name.size() - 5, 5, ".sock") != 0) continue;
    std::string digits = name.substr(0, name.size() - 5);
    if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
    handles.push_back(std::stoll(digits));
  }
  std::sort(handles.begin(), handles.end());
  return handles;
}

}  // namespace

std::string LocalIpcFolder() {
  std::string folder;
  if (auto env = EnvPath("CORVANE_IPC_FOLDER")) {
    folder = *env;
  } else {
    std::string root = UserTempRoot();
    if (root.empty()) return {};
    folder = JoinPath(root, "ipc");
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return Private_folder(folder) ? folder : std::string();
}

uint32_t RegisterWindowMessage(std::string_view name) {
  if (name.empty()) return 0;
  for (const Known_name& k : kKnownNames) {
    if (EqualsNoCase(name, k.name)) return k.number;
  }
  // FNV-1a of the lower-case name, folded into 0xC200 ... 0xFFFF (clear of the fixed numbers).
  uint32_t h = 2166136261u;
  for (char c : LowerAscii(name)) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return 0xC200u + h % (0x10000u - 0xC200u);
}

SendResult SendMessage(WindowHandle window, uint32_t message, int64_t wParam, int64_t lParam, int timeoutMs) {
  return Deliver(window, message, wParam, lParam, true, timeoutMs);
}

bool PostMessage(WindowHandle window, uint32_t message, int64_t wParam, int64_t lParam) {
  return Deliver(window, message, wParam, lParam, false, kPostTimeoutMs).Delivered();
}

int BroadcastMessage(uint32_t message, int64_t wParam, int64_t lParam, bool skipOwnProcess) {
  std::string folder = LocalIpcFolder();
  if (folder.empty()) return 0;
  int count = 0;
  const pid_t self = ::getpid();
  for (WindowHandle h : Socket_handles(folder)) {
    int fd = -1;
    pid_t peer = 0;
    Connect c = Connect_to(h, fd, kPostTimeoutMs, &peer);
    if (c == Connect::NoReceiver) {
      ::unlink(Socket_path(folder, h).c_str());  // its receiver has gone
      continue;
    }
    if (c != Connect::Ok) continue;
    if (skipOwnProcess && peer == self) {
      ::close(fd);  // the receiver sees a connection without a frame and drops it
      continue;
    }
    auto deadline = Clock::now() + std::chrono::milliseconds(kPostTimeoutMs);
    if (Deliver_on(fd, message, wParam, lParam, false, deadline).Delivered()) ++count;
  }
  return count;
}

std::vector<WindowHandle> ProcessWindows(int64_t pid) {
  std::vector<WindowHandle> windows;
  if (pid <= 0) return windows;
  std::string folder = LocalIpcFolder();
  if (folder.empty()) return windows;
  for (WindowHandle h : Socket_handles(folder)) {
    int fd = -1;
    pid_t peer = 0;
    if (Connect_to(h, fd, kPostTimeoutMs, &peer) != Connect::Ok) continue;
    ::close(fd);  // the receiver sees a connection without a frame and drops it
    if (peer == pid) windows.push_back(h);
  }
  return windows;
}

WindowHandle FindProcessWindow(int64_t pid) {
  std::vector<WindowHandle> windows = ProcessWindows(pid);
  return windows.empty() ? 0 : windows.front();
}

int PostToProcessWindows(int64_t pid, uint32_t message, int64_t wParam, int64_t lParam) {
  int count = 0;
  for (WindowHandle h : ProcessWindows(pid))
    if (PostMessage(h, message, wParam, lParam)) ++count;
  return count;
}

// --- LocalIpcReceiver ---

namespace {
// Binds the socket to its path. A path left by a receiver that has gone is taken over; a live
// receiver's is not.
bool Bind_socket(int fd, WindowHandle h, const std::string& path) {
  sockaddr_un a;
  if (!Fill_address(path, a)) return false;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return true;
  if (errno != EADDRINUSE) return false;
  int probe = -1;
  Connect c = Connect_to(h, probe, 100);
  if (probe >= 0) ::close(probe);
  if (c != Connect::NoReceiver) return false;
  ::unlink(path.c_str());
  return ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
}
}  // namespace

LocalIpcReceiver::LocalIpcReceiver(Handler handler, WindowHandle handle) : handler_(std::move(handler)) {
  std::string folder = LocalIpcFolder();
  if (folder.empty()) return;
  static std::atomic<int> counter{0};
  // A chosen handle is tried once; a fresh one is looked for among the process's 63 numbers.
  for (int attempt = 0; attempt < (handle > 0 ? 1 : 63); ++attempt) {
    WindowHandle h = handle > 0 ? handle : static_cast<WindowHandle>(::getpid()) * 64 + (counter++ % 63) + 1;
    std::string path = Socket_path(folder, h);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return;
    if (!Bind_socket(fd, h, path)) {
      ::close(fd);
      continue;
    }
    ::chmod(path.c_str(), 0600);
    if (::listen(fd, 16) != 0) {
      ::close(fd);
      ::unlink(path.c_str());
      return;
    }
    fd_ = fd;
    handle_ = h;
    path_ = path;
    return;
  }
}

LocalIpcReceiver::~LocalIpcReceiver() {
  {
    std::lock_guard<std::mutex> guard(Served_lock());
    auto& served = Served();
    served.erase(std::remove_if(served.begin(), served.end(),
                                [this](const Served_receiver& r) { return r.receiver == this; }),
                 served.end());
  }
  for (int c : held_) ::close(c);
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(path_.c_str());
  }
}

bool LocalIpcReceiver::HandleConnection(int client) {
  // Only our own user may talk to our windows.
  ucred cred{};
  socklen_t len = sizeof cred;
  if (::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != ::geteuid()) {
    ::close(client);
    return false;
  }
  auto deadline = Clock::now() + std::chrono::milliseconds(kReceiveTimeoutMs);
  std::array<uint8_t, kFrameSize> f{};
  if (!Read_all(client, f.data(), f.size(), deadline) || Get32(&f[0]) != kMagic) {
    ::close(client);
    return false;
  }
  IpcMessage m;
  m.waitsForReply = (Get32(&f[4]) & 1u) != 0;
  m.message = Get32(&f[8]);
  m.wParam = Get64(&f[16]);
  m.lParam = Get64(&f[24]);
  m.senderPid = cred.pid;
  int64_t result = handler_ ? handler_(m) : 0;
  if (hold_) {
    held_.push_back(client);
    return true;
  }
  if (m.waitsForReply) {
    std::array<uint8_t, kReplySize> r{};
    Put32(&r[0], kMagic);
    Put64(&r[8], result);
    Write_all(client, r.data(), r.size(), Clock::now() + std::chrono::milliseconds(kReceiveTimeoutMs));
  }
  ::close(client);
  return true;
}

void LocalIpcReceiver::ServeWhileSending() {
  if (fd_ < 0) return;
  std::lock_guard<std::mutex> guard(Served_lock());
  for (Served_receiver& r : Served()) {
    if (r.receiver == this) {
      r.owner = std::this_thread::get_id();
      return;
    }
  }
  Served().push_back({this, std::this_thread::get_id()});
}

int LocalIpcReceiver::ProcessPending(int timeoutMs) {
  if (fd_ < 0) return 0;
  int handled = 0;
  int wait = timeoutMs < 0 ? 0 : timeoutMs;
  for (;;) {
    pollfd p{fd_, POLLIN, 0};
    int r = ::poll(&p, 1, wait);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return handled;
    int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (client < 0) return handled;
    if (HandleConnection(client)) ++handled;
    wait = 0;  // then only what is already waiting
  }
}

// --- LocalIpcTestReceiver ---

LocalIpcTestReceiver::LocalIpcTestReceiver()
    : receiver_([this](const IpcMessage& m) { return Handle_message(m); }) {
  if (!receiver_.Valid()) return;
  thread_ = std::thread([this] {
    for (;;) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_) return;
      }
      receiver_.ProcessPending(20);
    }
  });
}

LocalIpcTestReceiver::~LocalIpcTestReceiver() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  if (thread_.joinable()) thread_.join();
}

int64_t LocalIpcTestReceiver::Handle_message(const IpcMessage& m) {
  std::function<void(const IpcMessage&)> callback;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    callback = callback_;
  }
  if (callback) callback(m);
  std::lock_guard<std::mutex> lock(mutex_);
  messages_.push_back(m);
  changed_.notify_all();
  return reply_;
}

void LocalIpcTestReceiver::SetReply(int64_t reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  reply_ = reply;
}

void LocalIpcTestReceiver::SetHung(bool hung) {
  receiver_.HoldRepliesForTest(hung);
}

void LocalIpcTestReceiver::OnMessage(std::function<void(const IpcMessage&)> callback) {
  std::lock_guard<std::mutex> lock(mutex_);
  callback_ = std::move(callback);
}

std::vector<IpcMessage> LocalIpcTestReceiver::Messages() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return messages_;
}

bool LocalIpcTestReceiver::WaitForCount(size_t count, int timeoutMs) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [&] { return messages_.size() >= count; });
}

}  // namespace plat
