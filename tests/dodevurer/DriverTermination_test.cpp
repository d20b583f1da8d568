// A toolsuite driver ended by SIGTERM, SIGINT or SIGHUP while a tool runs: the tool ends with it
// (no orphan keeps running) and the driver's private working folder is removed. The driver runs
// as its own program, copied into a scratch program folder whose tools are stand-ins.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <thread>

#include "dodevurer/StandinKit.h"
#include "platform/Paths.h"
#include "support/TestPaths.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

bool Alive(pid_t pid) {
  return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// Waits for a child of ours to end; -1 when it is still running after the time given.
int WaitFor(pid_t pid, std::chrono::milliseconds limit) {
  auto until = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(10ms);
  }
  return -1;
}

class DriverTermination : public ::testing::TestWithParam<int> {
 protected:
  cvtest::ScratchDir dir;
  cvtest::StandinKit kit{dir, {"pic32-gcc", "pic32-ld", "pic32-bin2hex"}};
  std::string runtime = dir.file("runtime");

  void SetUp() override {
    dir.write("kit/gcc/pic32mx/link/32MX150F128.ld", "MEMORY { }\n");
    dir.write("kit/gcc/pic32mx/link/common.ld", "SECTIONS\n{\n  .text : { }\n}\n");
    std::string driver;
    ASSERT_TRUE(plat::ReadFileBytes(cvtest::KitDir() + "/bin/dodevurer/corvane32/tsCorvane32", driver));
    std::string copy = dir.write("kit/tsCorvane32", driver);
    ASSERT_EQ(::chmod(copy.c_str(), 0755), 0);
    ASSERT_TRUE(plat::CreateDirectories(runtime));
    ASSERT_EQ(::chmod(runtime.c_str(), 0700), 0);
  }
};

TEST_P(DriverTermination, ToolEndsAndWorkingFolderGoes) {
  const int sig = GetParam();
  std::string source = dir.write("work/blink.c", "// STANDIN:compile-hang\nint main(void) { return 0; }\n");
  std::string program = dir.file("kit/tsCorvane32");
  std::vector<std::string> args = {program, source, "-pic32MX150F128B"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  pid_t driver = -1;
  ASSERT_EQ(::posix_spawn(&driver, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);

  // The stand-in compiler says when it runs.
  std::string pidFile = dir.file("tools.log.pid"), pidText;
  auto until = std::chrono::steady_clock::now() + 20s;
  while (!plat::ReadFileBytes(pidFile, pidText) || pidText.empty()) {
    ASSERT_LT(std::chrono::steady_clock::now(), until) << "the tool step never started";
    std::this_thread::sleep_for(10ms);
  }
  pid_t tool = static_cast<pid_t>(std::stol(pidText));
  ASSERT_TRUE(Alive(tool));
  std::vector<std::string> work = plat::ListDirectory(runtime + "/corvane");
  ASSERT_FALSE(work.empty()) << "the driver made no working folder";

  ASSERT_EQ(::kill(driver, sig), 0);
  int status = WaitFor(driver, 10s);
  ASSERT_NE(status, -1) << "the driver did not end";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "status " << status;
  EXPECT_FALSE(Alive(tool)) << "the tool was left running";
  EXPECT_TRUE(plat::ListDirectory(runtime + "/corvane").empty()) << "the working folder was left behind";
  if (Alive(tool)) ::kill(tool, SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(Signals, DriverTermination, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
