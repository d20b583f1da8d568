#include "platform/LocalIpc.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/Paths.h"
#include "support/EnvGuard.h"
#include "support/TestPaths.h"

namespace {

using plat::IpcMessage;
using plat::SendResult;
using Clock = std::chrono::steady_clock;

long long Elapsed_ms(Clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
}

// Every test gets a socket folder of its own, so that broadcasts of tests running side by side
// never meet.
class Ipc : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = dir_.file("ipc");
    env_.set("CORVANE_IPC_FOLDER", folder_);
  }
  cvtest::ScratchDir dir_;
  cvtest::EnvGuard env_;
  std::string folder_;
};

TEST(RegisteredMessages, FixedNumbersForTheSystemsNamesWhateverTheCase) {
  const uint32_t progress = plat::RegisterWindowMessage("NY_Jvcipovk_69757519");
  const uint32_t outcome = plat::RegisterWindowMessage("QB_Notify_27092005");
  EXPECT_NE(progress, 0u);
  EXPECT_NE(progress, outcome);
  EXPECT_EQ(plat::RegisterWindowMessage("ny_jvcipovk_69757519"), progress);
  EXPECT_EQ(plat::RegisterWindowMessage("01112004_WM_PLG_UPDATE_GET"),
            plat::RegisterWindowMessage("01112004_wm_plg_update_get"));
  EXPECT_NE(plat::RegisterWindowMessage("01112004_WM_PLG_UPDATE_GET"),
            plat::RegisterWindowMessage("01112004_WM_PLG_UPDATE_SET"));
  EXPECT_EQ(plat::RegisterWindowMessage(""), 0u);
  // Any other name: the same number every time, in the registered range, clear of the fixed ones.
  for (const char* name : {"Some_Other_Message", "x", "WM_PLUGIN_42"}) {
    uint32_t n = plat::RegisterWindowMessage(name);
    EXPECT_EQ(n, plat::RegisterWindowMessage(name)) << name;
    EXPECT_GE(n, 0xC200u) << name;
    EXPECT_LE(n, 0xFFFFu) << name;
  }
}

TEST_F(Ipc, SendWaitsForTheReplyAndPostDoesNot) {
  plat::LocalIpcTestReceiver receiver;
  ASSERT_TRUE(receiver.Valid());
  receiver.SetReply(77);
  SendResult r = plat::SendMessage(receiver.Handle(), 0xC101, 3, -5, 2000);
  ASSERT_TRUE(r.Delivered());
  EXPECT_EQ(r.reply, 77);
  EXPECT_TRUE(plat::PostMessage(receiver.Handle(), 0xC102, 128, 1LL << 40));
  ASSERT_TRUE(receiver.WaitForCount(2, 2000));
  std::vector<IpcMessage> m = receiver.Messages();
  EXPECT_EQ(m[0].message, 0xC101u);
  EXPECT_EQ(m[0].wParam, 3);
  EXPECT_EQ(m[0].lParam, -5);
  EXPECT_TRUE(m[0].waitsForReply);
  EXPECT_EQ(m[1].message, 0xC102u);
  EXPECT_EQ(m[1].wParam, 128);
  EXPECT_EQ(m[1].lParam, 1LL << 40);
  EXPECT_FALSE(m[1].waitsForReply);
}

TEST_F(Ipc, TheHandlerHasRunWhenTheSendReturns) {
  plat::LocalIpcTestReceiver receiver;
  ASSERT_TRUE(receiver.Valid());
  bool handled = false;
  receiver.OnMessage([&](const IpcMessage&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    handled = true;
  });
  ASSERT_TRUE(plat::SendMessage(receiver.Handle(), 1, 0, 0, 3000).Delivered());
  EXPECT_TRUE(handled);
}

TEST_F(Ipc, NoReceiverIsNoticedAtOnce) {
  auto start = Clock::now();
  EXPECT_EQ(plat::SendMessage(0, 1, 0, 0, 5000).status, SendResult::Status::NoReceiver);
  EXPECT_EQ(plat::SendMessage(-3, 1, 0, 0, 5000).status, SendResult::Status::NoReceiver);
  EXPECT_EQ(plat::SendMessage(123456789, 1, 0, 0, 5000).status, SendResult::Status::NoReceiver);
  EXPECT_FALSE(plat::PostMessage(123456789, 1, 0, 0));
  // A receiver that has gone leaves no live socket behind.
  plat::WindowHandle gone = 0;
  {
    plat::LocalIpcTestReceiver receiver;
    gone = receiver.Handle();
  }
  EXPECT_EQ(plat::SendMessage(gone, 1, 0, 0, 5000).status, SendResult::Status::NoReceiver);
  EXPECT_LT(Elapsed_ms(start), 1000);
}

TEST_F(Ipc, AReceiverThatHangsCostsTheSenderOnlyItsTimeOut) {
  plat::LocalIpcTestReceiver receiver;
  ASSERT_TRUE(receiver.Valid());
  receiver.SetHung(true);
  auto start = Clock::now();
  SendResult r = plat::SendMessage(receiver.Handle(), 1, 0, 0, 300);
  long long ms = Elapsed_ms(start);
  EXPECT_EQ(r.status, SendResult::Status::TimedOut);
  EXPECT_GE(ms, 250);
  EXPECT_LT(ms, 2000);
  EXPECT_TRUE(receiver.WaitForCount(1, 1000));  // it did take the message
}

// A socket file whose receiver died without removing it (a crash).
void Leave_stale_socket(const std::string& path) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ::close(fd);
  ASSERT_TRUE(plat::FileExists(path) || ::access(path.c_str(), F_OK) == 0);
}

TEST_F(Ipc, AStaleSocketIsTakenOverButALiveReceiverKeepsItsHandle) {
  ASSERT_FALSE(plat::LocalIpcFolder().empty());
  Leave_stale_socket(folder_ + "/4242.sock");
  EXPECT_EQ(plat::SendMessage(4242, 1, 0, 0, 1000).status, SendResult::Status::NoReceiver);
  plat::LocalIpcReceiver first([](const IpcMessage& m) { return m.wParam + 1; }, 4242);
  ASSERT_TRUE(first.Valid());
  EXPECT_EQ(first.Handle(), 4242);
  plat::LocalIpcReceiver second([](const IpcMessage&) { return 0; }, 4242);
  EXPECT_FALSE(second.Valid());
  // The first receiver still answers, from its owner's loop.
  std::thread owner([&] {
    for (int i = 0; i < 100 && first.ProcessPending(20) == 0; ++i) {
    }
  });
  SendResult r = plat::SendMessage(4242, 1, 41, 0, 3000);
  owner.join();
  ASSERT_TRUE(r.Delivered());
  EXPECT_EQ(r.reply, 42);
}

TEST_F(Ipc, GarbageOnTheSocketIsDroppedAndTheReceiverGoesOn) {
  plat::LocalIpcTestReceiver receiver;
  ASSERT_TRUE(receiver.Valid());
  for (const std::string& junk : {std::string("hello"), std::string(32, '\xff'), std::string()}) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::string path = folder_ + "/" + std::to_string(receiver.Handle()) + ".sock";
    std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    if (!junk.empty()) {
      ASSERT_EQ(::write(fd, junk.data(), junk.size()), static_cast<ssize_t>(junk.size()));
    }
    ::close(fd);
  }
  SendResult r = plat::SendMessage(receiver.Handle(), 9, 1, 2, 3000);
  EXPECT_TRUE(r.Delivered());
  ASSERT_TRUE(receiver.WaitForCount(1, 1000));
  EXPECT_EQ(receiver.Messages().size(), 1u);
  EXPECT_EQ(receiver.Messages()[0].message, 9u);
}

TEST_F(Ipc, BroadcastReachesEveryLiveReceiverAndClearsStaleSockets) {
  plat::LocalIpcTestReceiver a;
  plat::LocalIpcTestReceiver b;
  ASSERT_TRUE(a.Valid() && b.Valid());
  EXPECT_NE(a.Handle(), b.Handle());
  Leave_stale_socket(folder_ + "/99.sock");
  dir_.write("ipc/notes.txt", "not a socket");
  EXPECT_EQ(plat::BroadcastMessage(0xC300, 7, 8), 2);
  ASSERT_TRUE(a.WaitForCount(1, 2000));
  ASSERT_TRUE(b.WaitForCount(1, 2000));
  EXPECT_EQ(a.Messages()[0].wParam, 7);
  EXPECT_EQ(b.Messages()[0].lParam, 8);
  EXPECT_NE(::access((folder_ + "/99.sock").c_str(), F_OK), 0);
  EXPECT_TRUE(plat::FileExists(folder_ + "/notes.txt"));
}

// The sender (this thread) owns receiver `self`; the receiver it sends to asks `self` something
// while it handles the message, as a plug-in asks the IDE during the IDE's own send. Only a sender
// that serves its receivers while it waits gets the nested question answered; one that does not
// leaves the nested send to its time-out.
TEST_F(Ipc, ASendServesTheMessagesArrivingForItsThreadWhileItWaits) {
  for (const bool serve : {true, false}) {
    plat::LocalIpcReceiver self([](const IpcMessage& m) { return m.wParam + 1; });
    ASSERT_TRUE(self.Valid());
    if (serve) self.ServeWhileSending();
    plat::LocalIpcTestReceiver other;
    ASSERT_TRUE(other.Valid());
    SendResult nested;
    other.OnMessage(
        [&](const IpcMessage&) { nested = plat::SendMessage(self.Handle(), 0xC400, 41, 0, 400); });
    other.SetReply(5);
    const auto start = Clock::now();
    SendResult outer = plat::SendMessage(other.Handle(), 0xC401, 0, 0, 3000);
    ASSERT_TRUE(outer.Delivered()) << serve;
    EXPECT_EQ(outer.reply, 5);
    if (serve) {
      ASSERT_TRUE(nested.Delivered());
      EXPECT_EQ(nested.reply, 42);
      EXPECT_LT(Elapsed_ms(start), 300) << "nobody waited for a time-out";
    } else {
      EXPECT_EQ(nested.status, SendResult::Status::TimedOut);
      EXPECT_GE(Elapsed_ms(start), 350);
    }
  }
}

// A child process with one receiver, which it serves until it is killed; its handle comes back
// through a pipe.
pid_t StartReceiverChild(plat::WindowHandle& handle) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    plat::LocalIpcReceiver r([](const IpcMessage&) { return 0; });
    plat::WindowHandle h = r.Valid() ? r.Handle() : 0;
    (void)!::write(fds[1], &h, sizeof h);
    for (;;) r.ProcessPending(100);
  }
  ::close(fds[1]);
  handle = 0;
  if (::read(fds[0], &handle, sizeof handle) != sizeof handle) handle = 0;
  ::close(fds[0]);
  return pid;
}

TEST_F(Ipc, TheWindowsOfAProcessAreFoundByItsIdAndABroadcastCanLeaveOutItsOwn) {
  plat::WindowHandle childWindow = 0;
  const pid_t child = StartReceiverChild(childWindow);
  ASSERT_GT(child, 0);
  ASSERT_GT(childWindow, 0);
  {
    plat::LocalIpcTestReceiver a;
    plat::LocalIpcTestReceiver b;
    ASSERT_TRUE(a.Valid() && b.Valid());
    Leave_stale_socket(folder_ + "/77.sock");
    std::vector<plat::WindowHandle> own{a.Handle(), b.Handle()};
    std::sort(own.begin(), own.end());
    EXPECT_EQ(plat::ProcessWindows(::getpid()), own);
    EXPECT_EQ(plat::FindProcessWindow(::getpid()), own.front());
    EXPECT_EQ(plat::ProcessWindows(child), std::vector<plat::WindowHandle>{childWindow});
    EXPECT_EQ(plat::FindProcessWindow(child), childWindow);
    EXPECT_EQ(plat::FindProcessWindow(1), 0) << "a process without windows";
    EXPECT_EQ(plat::FindProcessWindow(0), 0);

    EXPECT_EQ(plat::PostToProcessWindows(::getpid(), 0xC500, 1, 2), 2);
    ASSERT_TRUE(a.WaitForCount(1, 2000) && b.WaitForCount(1, 2000));
    EXPECT_EQ(a.Messages()[0].message, 0xC500u);

    // Only the child's window takes a broadcast that leaves out this process.
    EXPECT_EQ(plat::BroadcastMessage(0xC501, 0, 0, true), 1);
    EXPECT_FALSE(a.WaitForCount(2, 100));
    EXPECT_EQ(b.Messages().size(), 1u);
    EXPECT_EQ(plat::BroadcastMessage(0xC501, 0, 0), 3);
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(plat::FindProcessWindow(child), 0) << "its window went with it";
}

TEST(RegisteredMessages, TheIdesHandOverMessageHasAFixedNumber) {
  const uint32_t n = plat::RegisterWindowMessage("WM_OSTRALE_QUORVEL_IDE");
  EXPECT_EQ(n, plat::RegisterWindowMessage("wm_ostrale_quorvel_ide"));
  EXPECT_GE(n, 0xC000u);
  EXPECT_LT(n, 0xC200u) << "one of the system's own numbers, not a hashed one";
}

TEST_F(Ipc, AFolderOpenToOthersIsNotUsed) {
  ASSERT_TRUE(plat::CreateDirectories(folder_));
  ASSERT_EQ(::chmod(folder_.c_str(), 0777), 0);
  EXPECT_EQ(plat::LocalIpcFolder(), "");
  plat::LocalIpcReceiver r([](const IpcMessage&) { return 0; });
  EXPECT_FALSE(r.Valid());
  EXPECT_EQ(plat::SendMessage(5, 1, 0, 0, 100).status, SendResult::Status::NoReceiver);
  EXPECT_EQ(plat::BroadcastMessage(1, 0, 0), 0);
  ::chmod(folder_.c_str(), 0700);
  EXPECT_EQ(plat::LocalIpcFolder(), folder_);
}

TEST(IpcFolder, DefaultsToThePrivateUserRoot) {
  cvtest::EnvGuard env;
  env.unset("CORVANE_IPC_FOLDER");
  std::string f = plat::LocalIpcFolder();
  ASSERT_FALSE(f.empty());
  EXPECT_EQ(plat::ExtractFileName(f), "ipc");
  struct stat st;
  ASSERT_EQ(::lstat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);
}

}  // namespace
