// CorvaneIDE as a user runs it from the kit folder (offscreen, with private configuration, data,
// runtime and message folders): a second start hands its file to the running IDE and ends, and
// when the session ends the running IDE (SIGTERM) closes as the user would, so the next start
// finds the handed-over file among the files to reopen and the first start marked as done.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "ide/main/cMainSettings.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Settings.h"
#include "support/EnvGuard.h"
#include "support/LiveProcess.h"
#include "support/TestPaths.h"

namespace {

class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"run", "config", "tmp", "data", "share", "home", "ipc"})
      ASSERT_TRUE(plat::CreateDirectories(dir_.file(folder)));
    ::chmod(dir_.file("run").c_str(), 0700);
    ::chmod(dir_.file("ipc").c_str(), 0700);
    env_.set("XDG_RUNTIME_DIR", dir_.file("run"));
    env_.set("XDG_CONFIG_HOME", dir_.file("config"));
    env_.set("TMPDIR", dir_.file("tmp"));
    env_.set("XDG_DATA_DIRS", dir_.file("share"));
    env_.set("XDG_DATA_HOME", dir_.file("data"));
    env_.set("HOME", dir_.file("home"));
    env_.set("CORVANE_IPC_FOLDER", dir_.file("ipc"));
    env_.set("QT_QPA_PLATFORM", "offscreen");
  }
  static std::string Ide() { return cvtest::KitDir() + "/CorvaneIDE"; }

  // True once a window of the running IDE listens for messages.
  bool Listening(int timeoutMs) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
      std::error_code ec;
      for (const auto& entry : std::filesystem::directory_iterator(dir_.file("ipc"), ec))
        if (entry.path().extension() == ".sock") return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  cvtest::ScratchDir dir_;
  cvtest::EnvGuard env_;
};

TEST_F(Program, ASecondStartHandsOverAndTheSessionEndKeepsTheFile) {
  const std::string file = dir_.write("work/blink.bas", "Do\n  Toggle PORTB.0\nLoop\n");
  cvtest::LiveProcess first(Ide(), {}, dir_.file("first.err"));
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(Listening(10000)) << dir_.read("first.err");

  plat::ProcessOptions second;
  second.program = Ide();
  second.args = {file};
  second.workingFolder = dir_.path();
  second.timeoutMs = 10000;
  const plat::ProcessResult handed = plat::RunProcess(second);
  EXPECT_EQ(handed.exitCode, 0) << handed.errorOutput;

  ::kill(first.Pid(), SIGTERM);
  EXPECT_EQ(first.Wait(10000), 128 + SIGTERM) << dir_.read("first.err");

  plat::Settings store(dir_.file("config") + "/corvane/registry.ini");
  EXPECT_EQ(store.ReadInteger(ide::kIdeKey, "ZRQVTU"), 0);
  EXPECT_EQ(ide::ReadFileItems(store), (std::vector<std::string>{file}));
  EXPECT_EQ(store.ReadString(ide::kEditorKey, "LastFile"), file);
  EXPECT_EQ(store.ReadInteger(ide::kMainWindowKey, "Maximized"), 1);  // the first start opens maximised
}

}  // namespace
