// Local-message endpoints on the Qt event loop: messages are handled on the main thread while the
// loop runs, the application hook sees them first and may take them, and an endpoint answers a
// nested request while the main thread waits in its own send.
#include "ide/shell/TIpcWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <future>
#include <thread>

#include "support/EnvGuard.h"
#include "support/LiveProcess.h"
#include "support/OffscreenApp.h"
#include "support/TestPaths.h"

namespace {

using plat::IpcMessage;
using plat::SendResult;

class IpcWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    cvtest::OffscreenApp();
    env_.set("CORVANE_IPC_FOLDER", dir_.file("ipc"));
    env_.set("QT_QPA_PLATFORM", "offscreen");
  }
  void TearDown() override { ide::SetAppMessageHook({}); }

  // Runs the event loop until the future is ready (at most timeoutMs).
  template <typename T>
  bool RunUntil(std::future<T>& f, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (f.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
      if (t.elapsed() > timeoutMs) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
  }

  cvtest::ScratchDir dir_;
  cvtest::EnvGuard env_;
};

TEST_F(IpcWindow, MessagesAreHandledOnTheMainThreadAndTheHookComesFirst) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<uint32_t> byWindow;
  std::vector<uint32_t> byHook;
  bool allOnMain = true;
  ide::TIpcWindow window([&](const IpcMessage& m) {
    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
    byWindow.push_back(m.message);
    return m.wParam * 2;
  });
  ASSERT_TRUE(window.Valid());
  ide::SetAppMessageHook([&](const IpcMessage& m) {
    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
    byHook.push_back(m.message);
    return m.message == 0xC105;  // takes the hand-over only
  });
  auto sends = std::async(std::launch::async, [h = window.Handle()] {
    std::vector<SendResult> r;
    r.push_back(plat::SendMessage(h, 0xC600, 21, 0, 3000));
    r.push_back(plat::SendMessage(h, 0xC105, 21, 0, 3000));
    return r;
  });
  ASSERT_TRUE(RunUntil(sends, 5000));
  std::vector<SendResult> r = sends.get();
  ASSERT_TRUE(r[0].Delivered() && r[1].Delivered());
  EXPECT_EQ(r[0].reply, 42) << "passed on to the window's handler";
  EXPECT_EQ(r[1].reply, 0) << "taken by the hook";
  EXPECT_EQ(byHook, (std::vector<uint32_t>{0xC600, 0xC105}));
  EXPECT_EQ(byWindow, std::vector<uint32_t>{0xC600});
  EXPECT_TRUE(allOnMain);
}

TEST_F(IpcWindow, AWindowAnswersANestedRequestWhileTheMainThreadSends) {
  // The "plug-in" asks the IDE window something while it handles the IDE's own send.
  ide::TIpcWindow ide([](const IpcMessage& m) { return m.wParam + 100; });
  ASSERT_TRUE(ide.Valid());
  std::atomic<int64_t> nested{-1};
  plat::LocalIpcTestReceiver plugin;
  plugin.OnMessage([&](const IpcMessage&) {
    SendResult r = plat::SendMessage(ide.Handle(), 0xC601, 7, 0, 1000);
    nested = r.Delivered() ? r.reply : -2;
  });
  QElapsedTimer t;
  t.start();
  SendResult outer = plat::SendMessage(plugin.Handle(), 0xC602, 0, 0, 3000);  // no event loop runs here
  EXPECT_TRUE(outer.Delivered());
  EXPECT_EQ(nested.load(), 107);
  EXPECT_LT(t.elapsed(), 500);
}

// The same between two real processes: the IDE (the probe program, sending from inside its Qt
// event loop) sends to a plug-in window here, which asks the IDE's window something before it
// answers.
TEST_F(IpcWindow, AnIdeProcessAnswersThePluginsRequestWhileItsOwnSendWaits) {
  plat::LocalIpcTestReceiver plugin;
  ASSERT_TRUE(plugin.Valid());
  plugin.SetReply(9);
  cvtest::LiveProcess idep(cvtest::ToolPath("ide_startup_probe"),
                           {"ide-send", std::to_string(plugin.Handle())}, dir_.file("ide.err"));
  std::string line;
  ASSERT_TRUE(idep.ReadLine(line, 10000)) << dir_.read("ide.err");
  ASSERT_EQ(line.rfind("window ", 0), 0u) << line;
  const plat::WindowHandle ideWindow = std::stoll(line.substr(7));
  std::atomic<int64_t> nested{-1};
  plugin.OnMessage([&](const IpcMessage&) {
    SendResult r = plat::SendMessage(ideWindow, 0xC701, 5, 0, 1000);
    nested = r.Delivered() ? r.reply : -2;
  });
  ASSERT_TRUE(idep.WriteLine("go"));
  ASSERT_TRUE(idep.ReadLine(line, 10000)) << dir_.read("ide.err");
  EXPECT_EQ(nested.load(), 105) << "the IDE answered while its send waited";
  ASSERT_EQ(line.rfind("reply 0 9 ", 0), 0u) << line;
  EXPECT_LT(std::stoll(line.substr(10)), 900) << "nobody waited for a time-out";
  EXPECT_EQ(idep.Wait(5000), 0);
}

TEST_F(IpcWindow, AClosedWindowNoLongerReceives) {
  plat::WindowHandle handle = 0;
  {
    ide::TIpcWindow window;
    ASSERT_TRUE(window.Valid());
    handle = window.Handle();
  }
  EXPECT_EQ(plat::SendMessage(handle, 1, 0, 0, 200).status, SendResult::Status::NoReceiver);
}

}  // namespace
