// The three plug-in programs run from the kit folder as the IDE starts them, on the offscreen
// platform: each shows its window, answers the IDE's close message (WM_CLOSE to every window of
// the process) and ends with exit code 0; the character table reads its hand-over file and writes
// its layout into the user's settings store when it closes. Started where no display exists,
// each runs on the offscreen platform by itself and closes the same way.
#include <gtest/gtest.h>

#include "platform/IniFile.h"
#include "platform/LocalIpc.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Settings.h"
#include "platform/SharedMemory.h"
#include "support/EnvGuard.h"
#include "support/TestPaths.h"

namespace {

constexpr uint32_t kWmClose = 16;

class PluginPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    // The runtime folder is shared with the child: its window and the IDE's mutex meet there.
    env_.set("XDG_RUNTIME_DIR", scratch_.path());
    env_.unset("CORVANE_IPC_FOLDER");
  }

  // Runs a program until it has taken `before` (messages sent to its windows once they exist),
  // then the close message.
  plat::ProcessResult Run(const std::string& name, std::vector<std::string> args,
                          std::vector<uint32_t> before = {}, bool display = true) {
    plat::ProcessOptions o;
    o.program = plat::JoinPath(cvtest::KitDir(), name);
    o.args = std::move(args);
    o.workingFolder = cvtest::KitDir();
    o.environment = {{"QT_QPA_PLATFORM", "offscreen"},
                     {"XDG_RUNTIME_DIR", scratch_.path()},
                     {"XDG_CONFIG_HOME", scratch_.file("config")}};
    if (!display) {  // as over SSH: nothing names a display or a platform
      o.environment.erase("QT_QPA_PLATFORM");
      o.unsetEnvironment = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    }
    o.timeoutMs = 30000;
    o.tickMs = 50;
    size_t sent = 0;
    o.onTick = [&, before] {
      // Messages reach the program only once its window is up; each is repeated until taken.
      const uint32_t next = sent < before.size() ? before[sent] : kWmClose;
      if (plat::BroadcastMessage(next, 0, 0) > 0) ++sent;
      return true;
    };
    plat::ProcessResult r = plat::RunProcess(o);
    closedAfter_ = sent;
    return r;
  }

  cvtest::ScratchDir scratch_;
  cvtest::EnvGuard env_;
  size_t closedAfter_ = 0;
};

TEST_F(PluginPrograms, GlyphryAndPixelloStartAloneAndCloseOnTheIdesMessage) {
  for (const char* program : {"Glyphry", "Pixello"}) {
    const plat::ProcessResult r = Run(program, {});
    EXPECT_TRUE(r.Succeeded()) << program << ": " << r.Describe() << "\n" << r.errorOutput;
    EXPECT_GE(closedAfter_, 1u) << program;
  }
}

TEST_F(PluginPrograms, WithoutADisplayEachToolRunsOffscreenAndClosesNormally) {
  for (const char* program : {"Glyphry", "Pixello", "Charlisto"}) {
    const plat::ProcessResult r = Run(program, {}, {}, /*display=*/false);
    EXPECT_TRUE(r.Succeeded()) << program << ": " << r.Describe() << "\n" << r.errorOutput;
    EXPECT_EQ(r.errorOutput.find("platform plugin"), std::string::npos) << program << ": " << r.errorOutput;
    EXPECT_GE(closedAfter_, 1u) << program;
  }
}

TEST_F(PluginPrograms, CharlistoReadsItsHandoverFileAndSavesItsLayoutWhenClosed) {
  plat::NamedMutex ide;
  ASSERT_TRUE(ide.Open("Mutex_31337"));
  const std::string handover = scratch_.write(
      "Charlisto.ini",
      "[STARTUP]\r\nMutexID=Mutex_31337\r\nPluginID=31337\r\n[PROJECT]\r\nDevice=18F25K22\r\n");
  const plat::ProcessResult r = Run("Charlisto", {handover}, {1034, 1035, 1036});
  ASSERT_TRUE(r.Succeeded()) << r.Describe() << "\n" << r.errorOutput;
  // The three messages, then the close; under load the close may go out again before the
  // program has ended.
  EXPECT_GE(closedAfter_, 4u);
  plat::Settings store(plat::JoinPath(scratch_.file("config"), "corvane/registry.ini"));
  EXPECT_EQ(store.ReadInteger("\\Software\\OstraleUK\\QuorvelIDE\\Plugin\\Charlisto", "StayOnTop"), 1);
  EXPECT_EQ(store.ReadInteger("\\Software\\OstraleUK\\QuorvelIDE\\Plugin\\Charlisto\\Columns", "Width4"),
            252);
}

TEST_F(PluginPrograms, CharlistoStartsWithADamagedOrMissingHandoverFile) {
  const std::string damaged =
      scratch_.write("bad.ini", std::string("\x00\xFF[STARTUP\r\nMutexID\r\n=\r\n", 24));
  for (const std::string& argument :
       {damaged, scratch_.file("missing.ini"), std::string("--no-such-switch")}) {
    const plat::ProcessResult r = Run("Charlisto", {argument});
    EXPECT_TRUE(r.Succeeded()) << argument << ": " << r.Describe() << "\n" << r.errorOutput;
  }
}

}  // namespace
