// The plug-in manager with real plug-in processes (a stand-in tool of ours): starts and instance
// modes, which events reach a plug-in with and without a window, synchronous events answered,
// refused and never answered, requests that do not come from the tracked program, the disable
// count, the check that drops ended plug-ins and the table of running plug-ins.
#include "ide/plugins/cPluginMgr.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/Paths.h"
#include "support/EnvGuard.h"
#include "support/TestPaths.h"

namespace {

using Clock = std::chrono::steady_clock;

class PluginMgr : public ::testing::Test {
 protected:
  void SetUp() override {
    // The named blocks and the endpoints of this test alone (the tool inherits both).
    env_.set("XDG_RUNTIME_DIR", dir_.path());
    env_.set("CORVANE_IPC_FOLDER", dir_.file("ipc"));
    ::mkdir(dir_.file("zrp").c_str(), 0700);
    ::mkdir(dir_.file("tmp").c_str(), 0700);
    ide_ = std::make_unique<plat::LocalIpcReceiver>([this](const plat::IpcMessage& m) -> int64_t {
      if (mgr_) mgr_->HandleMessage(m);
      return 0;
    });
    ASSERT_TRUE(ide_->Valid());
    ide_->ServeWhileSending();
    mgr_ = std::make_unique<ide::TPluginMgr>(ide_->Handle(), dir_.file("zrp"), ide::TPluginFolders{},
                                             dir_.file("tmp"));
    mgr_->OnSetRequest = [this](int32_t code, ide::TPluginProcess* p) {
      int answer = -1;
      if (p && (code == 256 || code == 257)) {
        p->Block().Reset();
        answer = p->Block().ReadByte();
      }
      sets_.push_back({code, answer});
    };
  }
  void TearDown() override { mgr_.reset(); }

  // The descriptors live as long as the test, as the manager's list keeps them.
  const ide::TPlugin& Descriptor(const std::string& caption, const std::string& options, int mode = 2) {
    auto d = std::make_unique<ide::TPlugin>();
    d->Caption = caption;
    d->Params = "$PLUGIN --log=" + Log(caption) + " " + options;
    d->ResolvedProgram = cvtest::ToolPath("ide_plugin_standin");
    d->InstanceMode = mode;
    descriptors_.push_back(std::move(d));
    return *descriptors_.back();
  }
  std::string Log(const std::string& caption) const { return dir_.file(caption + ".log"); }
  std::string LogText(const std::string& caption) const { return dir_.read(caption + ".log"); }

  // Serves the IDE's endpoint until the condition holds (at most timeoutMs).
  bool Pump(const std::function<bool()>& done, int timeoutMs = 4000) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
      if (Clock::now() > end) return false;
      ide_->ProcessPending(10);
    }
    return true;
  }
  bool Logged(const std::string& caption, const std::string& line, int timeoutMs = 4000) {
    return Pump([&] { return ("\n" + LogText(caption)).find("\n" + line + "\n") != std::string::npos; },
                timeoutMs);
  }
  ide::TPluginProcess* Started(const ide::TPlugin& d) {
    mgr_->Start(d, false);
    if (mgr_->Processes().empty()) return nullptr;
    ide::TPluginProcess* p = mgr_->Processes().back().get();
    return d.Params.find("--no-endpoint") != std::string::npos || Logged(d.Caption, "ready") ? p : nullptr;
  }
  plat::IpcMessage Request(uint32_t message, ide::TPluginProcess& p, int64_t code) {
    plat::IpcMessage m;
    m.message = message;
    m.wParam = p.PluginID;
    m.lParam = code;
    m.senderPid = p.ProcessId();
    return m;
  }

  cvtest::ScratchDir dir_;
  cvtest::EnvGuard env_;
  std::unique_ptr<plat::LocalIpcReceiver> ide_;
  std::unique_ptr<ide::TPluginMgr> mgr_;
  std::vector<std::pair<int32_t, int>> sets_;
  std::vector<std::unique_ptr<ide::TPlugin>> descriptors_;
};

TEST_F(PluginMgr, StartWritesTheTableAndTheCheckDropsAPluginThatEnded) {
  ide::TPluginProcess* p = Started(Descriptor("A", "--no-endpoint"));
  ASSERT_NE(p, nullptr);
  ide::TMMObject table(ide::kPluginTableBlock);
  table.Open(65535);
  table.Reset();
  EXPECT_EQ(table.ReadInteger(), static_cast<int32_t>(ide_->Handle()));
  ASSERT_EQ(table.ReadInteger(), 1);
  EXPECT_EQ(table.ReadInteger(), p->ProcessId());
  EXPECT_EQ(table.ReadInteger(), p->PluginID);
  EXPECT_EQ(table.ReadString(), p->MutexName);
  EXPECT_EQ(table.ReadString(), p->BlockName);
  EXPECT_EQ(table.ReadString(), p->DataFile);
  EXPECT_EQ(table.ReadString(), p->SelectedFile);
  const std::string ini = p->HandoverFile;

  ::kill(p->ProcessId(), SIGTERM);
  EXPECT_TRUE(Pump([&] {
    mgr_->Check();
    return mgr_->Processes().empty();
  }));
  EXPECT_FALSE(plat::FileExists(ini));
  table.Reset();
  table.ReadInteger();
  EXPECT_EQ(table.ReadInteger(), 0);
}

TEST_F(PluginMgr, InstanceModeZeroReplacesTheRunningProgramAndModeOneReusesIt) {
  // Mode 0: the first run is asked to close and leaves the list.
  ide::TPluginProcess* first = Started(Descriptor("M0", "--window", 0));
  ASSERT_NE(first, nullptr);
  const int32_t firstId = first->PluginID;
  mgr_->Start(Descriptor("M0", "--window", 0), false);
  ASSERT_EQ(mgr_->Processes().size(), 1u);
  EXPECT_NE(mgr_->Processes()[0]->PluginID, firstId);
  EXPECT_TRUE(Logged("M0", "16 0"));
  mgr_->Remove(mgr_->Processes()[0].get());

  // Mode 1 with a window: the running one gets event 1, with its hand-over file rewritten.
  int created = 0;
  mgr_->OnProcessCreated = [&](ide::TPluginProcess& p) {
    ++created;
    p.SetDevice("18F" + std::to_string(created));
  };
  ide::TPluginProcess* reused = Started(Descriptor("M1", "--window", 1));
  ASSERT_NE(reused, nullptr);
  ASSERT_TRUE(Pump([&] { return reused->Window != 0; }));
  mgr_->Start(Descriptor("M1", "--window", 1), true);
  ASSERT_EQ(mgr_->Processes().size(), 1u);
  EXPECT_EQ(mgr_->Processes()[0].get(), reused);
  EXPECT_TRUE(reused->ProgrammingRole);
  EXPECT_TRUE(Logged("M1", "1224 1"));
  // The caption has no ".", so the file is named by its extension alone.
  EXPECT_EQ(reused->HandoverFile, dir_.file("tmp/.ini"));
  EXPECT_NE(dir_.read("tmp/.ini").find("Device=18F3"), std::string::npos) << dir_.read("tmp/.ini");
  mgr_->Remove(reused);

  // Mode 1 without a window: message 1034.
  ide::TPluginProcess* quiet = Started(Descriptor("Q1", "", 1));
  ASSERT_NE(quiet, nullptr);
  mgr_->Start(Descriptor("Q1", "", 1), false);
  EXPECT_EQ(mgr_->Processes().size(), 1u);
  EXPECT_TRUE(Logged("Q1", "1034 0"));
}

TEST_F(PluginMgr, APluginWithoutWindowGetsOnlyEventsThreeAndFour) {
  ASSERT_NE(Started(Descriptor("Quiet", "")), nullptr);
  ide::TPluginProcess* loud = Started(Descriptor("Loud", "--window"));
  ASSERT_NE(loud, nullptr);
  ASSERT_TRUE(Pump([&] { return loud->Window != 0; }));
  for (int32_t code : {2, 3, 4, 5, 9, 10, 11, 12, 32, 33}) mgr_->PostEvent(code);
  mgr_->PostSelection("abc");
  loud->SelectedText = "abc";
  mgr_->PostSelection("abc");  // the same selection again: nothing for it
  ASSERT_TRUE(Logged("Loud", "1224 33"));
  ASSERT_TRUE(Logged("Quiet", "1036 0"));
  EXPECT_EQ(LogText("Quiet"), "ready\n1035 0\n1036 0\n");
  EXPECT_EQ(
      LogText("Loud"),
      "ready\n1224 2\n1224 3\n1224 4\n1224 5\n1224 9\n1224 10\n1224 11\n1224 12\n1224 32\n1224 33\n1224 8\n");
}

TEST_F(PluginMgr, SynchronousEventsAreAnsweredInsideTheWaitAndAHangIsCutShort) {
  struct Case {
    const char* caption;
    const char* options;
    int32_t event;
    int answer;  // -1: no set request arrives
  };
  const Case cases[] = {
      {"Zero", "--window --answer=0", 256, 0},
      {"One", "--window --answer=1", 256, 1},
      {"Prog", "--window --answer=1", 257, 1},
      {"Hang", "--window --hang", 256, -1},
  };
  mgr_->SendTimeoutMs = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    ide::TPluginProcess* p = Started(Descriptor(c.caption, c.options));
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Pump([&] { return p->Window != 0; }));
    sets_.clear();
    const auto t0 = Clock::now();
    mgr_->SendEvent(c.event);
    EXPECT_LT(Clock::now() - t0, std::chrono::milliseconds(1200));
    if (c.answer < 0) {
      EXPECT_TRUE(sets_.empty());
    } else {
      ASSERT_EQ(sets_.size(), 1u);
      EXPECT_EQ(sets_[0].first, c.event);
      EXPECT_EQ(sets_[0].second, c.answer);
    }
    mgr_->Remove(p);
  }
}

TEST_F(PluginMgr, RequestsNotFromTheTrackedProgramAreIgnored) {
  ide::TPluginProcess* a = Started(Descriptor("A", ""));
  ASSERT_NE(a, nullptr);
  // B announces its window under A's PluginID: A's window stays unknown, so does B's.
  ide::TPluginProcess* b = Started(Descriptor("B", "--window --claim=" + std::to_string(a->PluginID)));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->Window, 0);
  EXPECT_EQ(b->Window, 0);

  int refreshed = 0;
  mgr_->OnProcessCreated = [&](ide::TPluginProcess&) { ++refreshed; };
  // From this (untracked) process: consumed, no effect.
  const uint32_t set = ide::TPluginMgr::SetMessage();
  EXPECT_TRUE(plat::SendMessage(ide_->Handle(), set, a->PluginID, 1, 1000).Delivered());
  plat::IpcMessage fromUs = Request(ide::kPluginRefreshMessage, *a, 0);
  fromUs.senderPid = ::getpid();
  EXPECT_TRUE(mgr_->HandleMessage(fromUs));
  // An unknown PluginID from the tracked program, and an ordinary message.
  plat::IpcMessage unknown = Request(ide::kPluginRefreshMessage, *a, 0);
  unknown.wParam = a->PluginID + 1000;
  EXPECT_TRUE(mgr_->HandleMessage(unknown));
  plat::IpcMessage other = Request(1026, *a, 0);
  EXPECT_FALSE(mgr_->HandleMessage(other));
  EXPECT_EQ(refreshed, 0);
  EXPECT_TRUE(sets_.empty());
  // The genuine one counts.
  EXPECT_TRUE(mgr_->HandleMessage(Request(ide::kPluginRefreshMessage, *a, 0)));
  EXPECT_EQ(refreshed, 1);
}

TEST_F(PluginMgr, DisableCountFollowsThePluginsAndAnEndedOneCannotKeepItRaised) {
  ide::TPluginProcess* a = Started(Descriptor("A", "--no-endpoint"));
  ide::TPluginProcess* b = Started(Descriptor("B", "--no-endpoint"));
  ASSERT_TRUE(a && b);
  const uint32_t set = ide::TPluginMgr::SetMessage();
  auto answer = [](ide::TPluginProcess* p) {
    p->Block().Reset();
    return static_cast<int>(p->Block().ReadByte());
  };
  mgr_->HandleMessage(Request(set, *a, ide::psrDisableIde));
  EXPECT_EQ(answer(a), 1);
  mgr_->HandleMessage(Request(set, *a, ide::psrDisableIde));
  EXPECT_EQ(answer(a), 0);
  mgr_->HandleMessage(Request(set, *b, ide::psrDisableIde));
  EXPECT_EQ(mgr_->DisableCount, 2);
  mgr_->HandleMessage(Request(set, *a, ide::psrEnableIde));
  EXPECT_EQ(answer(a), 1);
  EXPECT_EQ(mgr_->DisableCount, 1);
  // Only the first disable and the final enable reach the main window.
  ASSERT_EQ(sets_.size(), 1u);
  EXPECT_EQ(sets_[0].first, ide::psrDisableIde);
  ::kill(b->ProcessId(), SIGTERM);
  ASSERT_TRUE(Pump([&] {
    mgr_->Check();
    return mgr_->Processes().size() == 1;
  }));
  EXPECT_EQ(mgr_->DisableCount, 0);
  ASSERT_EQ(sets_.size(), 2u);
  EXPECT_EQ(sets_[1].first, ide::psrEnableIde);
}

TEST_F(PluginMgr, APluginThatDiesWhileTheIdeWaitsOrFloodsTheIdeLeavesItWorking) {
  mgr_->SendTimeoutMs = 3000;
  ide::TPluginProcess* dying = Started(Descriptor("Die", "--window --die"));
  ASSERT_NE(dying, nullptr);
  ASSERT_TRUE(Pump([&] { return dying->Window != 0; }));
  sets_.clear();
  const auto t0 = Clock::now();
  mgr_->SendEvent(256);
  EXPECT_LT(Clock::now() - t0, std::chrono::milliseconds(2500)) << "the wait ends with the plug-in";
  EXPECT_TRUE(sets_.empty());
  EXPECT_TRUE(Pump([&] {
    mgr_->Check();
    return mgr_->Processes().empty();
  }));

  // A flood of posted requests (posting may drop some, as a full queue does): those that arrive
  // are served, and the endpoint still answers the next plug-in at once.
  ide::TPluginProcess* flood = Started(Descriptor("Flood", "--flood=300"));
  ASSERT_NE(flood, nullptr);
  Pump([&] { return sets_.size() >= 300; }, 1500);
  EXPECT_GT(sets_.size(), 0u);
  EXPECT_LE(sets_.size(), 300u);
  for (const auto& [code, answer] : sets_) EXPECT_EQ(code, 22);
  ide::TPluginProcess* after = Started(Descriptor("After", "--window"));
  ASSERT_NE(after, nullptr);
  EXPECT_TRUE(Pump([&] { return after->Window != 0; }));
}

}  // namespace
