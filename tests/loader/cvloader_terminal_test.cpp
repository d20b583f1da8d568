// cvloader started where no display exists (no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM,
// as over SSH): it runs on the offscreen platform, its windows speak on stderr with their titles,
// and every run ends with the exit code it has with windows. The reset prompt says on stderr that
// it waits; Ctrl+C then counts as closing it, so the run ends as a closed prompt ends it, with 1.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>
#include <map>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/Process.h"
#include "support/BootloaderSim.h"
#include "support/LoaderCases.h"
#include "support/TestPaths.h"

namespace {

// The pid of our child running `name`, read from /proc (the process runner does not tell it).
pid_t ChildNamed(const std::string& name) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string pid = entry.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    if (line.substr(open + 1, close - open - 1) != name.substr(0, 15)) continue;
    std::istringstream rest(line.substr(close + 2));
    std::string state;
    pid_t parent = 0;
    rest >> state >> parent;
    if (parent == ::getpid()) return static_cast<pid_t>(std::stol(pid));
  }
  return 0;
}

class NoDisplay : public ::testing::Test {
 protected:
  plat::ProcessResult Run(std::vector<std::string> args, std::function<void(std::string_view)> onOutput = {},
                          std::map<std::string, std::string> extra = {}) {
    plat::ProcessOptions o;
    o.program = plat::JoinPath(cvtest::KitDir(), "bin/bootloader/cvloader");
    o.args = std::move(args);
    o.timeoutMs = 60000;
    o.environment = {{"XDG_CONFIG_HOME", scratch.file("config")}, {"XDG_RUNTIME_DIR", scratch.path()}};
    for (auto& [k, v] : extra) o.environment[k] = v;
    o.unsetEnvironment = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    o.onOutput = std::move(onOutput);
    return plat::RunProcess(o);
  }

  cvtest::ScratchDir scratch;
};

TEST_F(NoDisplay, ErrorsGoToStderrAndKeepTheirExitCodes) {
  const std::string bad = scratch.write("bad.hex", ":020000040000FA\r\n:0400000012345678\r\n");
  cvtest::BootloaderSim sim(cvtest::FamilyCaseFor(4).device);
  sim.Start();
  const plat::ProcessResult badHex = Run({bad, "-c" + sim.SlavePath()});
  sim.Stop();
  ASSERT_EQ(badHex.status, plat::ProcessResult::Status::Exited) << badHex.Describe() << badHex.errorOutput;
  EXPECT_EQ(badHex.exitCode, 3);
  EXPECT_NE(badHex.errorOutput.find(
                "Loader Message: Loader Error\n"
                "  An error has occurred trying to program the hex file into the target device\n"
                "  Unable to open bad.hex\n"),
            std::string::npos)
      << badHex.errorOutput;

  const plat::ProcessResult noPort = Run({bad, "-c/dev/cvloader-no-such-port"});
  ASSERT_EQ(noPort.status, plat::ProcessResult::Status::Exited) << noPort.Describe() << noPort.errorOutput;
  EXPECT_EQ(noPort.exitCode, 4);
  EXPECT_NE(noPort.errorOutput.find("  Unable to open /dev/cvloader-no-such-port\n"), std::string::npos);
  EXPECT_EQ(noPort.errorOutput.find("platform plugin"), std::string::npos);
}

// The shipped tool has no answering mode: the variable an earlier build read answers nothing and
// names no file that it would write.
TEST_F(NoDisplay, NoVariableMakesTheShippedToolAnswerItsOwnWindows) {
  const std::string bad = scratch.write("bad.hex", ":020000040000FA\r\n:0400000012345678\r\n");
  const std::string log = scratch.file("answers.log");
  cvtest::BootloaderSim sim(cvtest::FamilyCaseFor(4).device);
  sim.Start();
  const plat::ProcessResult r =
      Run({bad, "-c" + sim.SlavePath()}, {}, {{"CVLOADER_ANSWER_DIALOGS", log}, {"CVTEST_DIALOG_LOG", log}});
  sim.Stop();
  EXPECT_EQ(r.exitCode, 3) << r.errorOutput;
  EXPECT_NE(r.errorOutput.find("Unable to open bad.hex"), std::string::npos) << r.errorOutput;
  EXPECT_FALSE(plat::FileExists(log));
}

TEST_F(NoDisplay, AProgrammingAndAnInformationRunEndWithZero) {
  const cvtest::FamilyCase f = cvtest::FamilyCaseFor(4);
  cvtest::BootloaderSim sim(f.device);
  sim.flash = f.deviceFlash;
  const std::string hex = scratch.write("prog.hex", cvtest::MakeHex(f.hex));
  sim.Start();
  const plat::ProcessResult program = Run({hex, "-c" + sim.SlavePath()});
  sim.Stop();
  ASSERT_EQ(program.status, plat::ProcessResult::Status::Exited) << program.Describe() << program.errorOutput;
  EXPECT_EQ(program.exitCode, 0) << program.errorOutput;
  // The offscreen platform's own remarks about windows it cannot move are not the user's business.
  EXPECT_EQ(program.errorOutput.find("This plugin does not support"), std::string::npos)
      << program.errorOutput;

  cvtest::BootloaderSim fresh(f.device);
  fresh.Start();
  const plat::ProcessResult info = Run({hex, "-c" + fresh.SlavePath(), "-iread"});
  fresh.Stop();
  ASSERT_EQ(info.status, plat::ProcessResult::Status::Exited) << info.Describe() << info.errorOutput;
  EXPECT_EQ(info.exitCode, 0);
  EXPECT_NE(info.errorOutput.find("Loader Message: Loader Information\n  Firmware Version - "),
            std::string::npos)
      << info.errorOutput;
}

TEST_F(NoDisplay, TheResetPromptWaitsUntilInterruptedAndThenEndsWithOne) {
  const cvtest::FamilyCase f = cvtest::FamilyCaseFor(4);
  cvtest::BootloaderSim sim(f.device);
  sim.sync = cvtest::BootloaderSim::Sync::Silent;
  const std::string hex = scratch.write("prog.hex", cvtest::MakeHex(f.hex));
  std::string seen;
  bool interrupted = false;
  sim.Start();
  const plat::ProcessResult r = Run({hex, "-c" + sim.SlavePath()}, [&](std::string_view piece) {
    seen += piece;
    if (!interrupted && seen.find("(waiting; press Ctrl+C to stop)") != std::string::npos) {
      if (const pid_t child = ChildNamed("cvloader")) {
        ::kill(child, SIGINT);
        interrupted = true;
      }
    }
  });
  sim.Stop();
  ASSERT_TRUE(interrupted) << r.errorOutput;
  ASSERT_EQ(r.status, plat::ProcessResult::Status::Exited) << r.Describe() << r.errorOutput;
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.errorOutput.find("Loader Message: Reset Required\n"
                               "  Please reset the target microcontroller in order to access the bootloader "
                               "process...\n"),
            std::string::npos)
      << r.errorOutput;
}

}  // namespace
