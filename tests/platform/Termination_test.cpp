// A termination request while a child runs: the child's group is asked to end, RunProcess
// reports the interruption, and no later child starts. Each case is its own process under CTest,
// so the request raised here reaches no other test.
#include "platform/Termination.h"

#include <gtest/gtest.h>

#include <csignal>

#include <unistd.h>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/Process.h"
#include "support/LiveProcess.h"
#include "support/TestPaths.h"

namespace {

using Status = plat::ProcessResult::Status;

// Still running: a process that exists and is no zombie.
bool Running(pid_t pid) {
  std::string stat;
  if (!plat::ReadFileBytes("/proc/" + std::to_string(pid) + "/stat", stat)) return false;
  const size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

TEST(Termination, RunningChildIsStoppedAndNoNewOneStarts) {
  plat::InstallTerminationHandlers();
  ASSERT_GE(plat::TerminationFd(), 0);
  EXPECT_EQ(plat::TerminationSignal(), 0);

  plat::ProcessOptions o;
  o.program = cvtest::ToolPath("proc_child");
  o.args = {"sleep", "20000"};
  o.tickMs = 50;
  int ticks = 0;
  o.onTick = [&] {
    if (++ticks == 2) ::raise(SIGTERM);  // arrives while the child sleeps
    return true;
  };
  auto started = std::chrono::steady_clock::now();
  plat::ProcessResult r = plat::RunProcess(o);
  auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(plat::TerminationSignal(), SIGTERM);
  EXPECT_EQ(r.status, Status::Cancelled);
  EXPECT_TRUE(r.interrupted);
  EXPECT_EQ(r.Describe(), "interrupted by signal 15 (SIGTERM)");
  EXPECT_LT(took, std::chrono::seconds(5));  // the sleeping child ended on SIGTERM, not at 20 s

  plat::ProcessOptions later;
  later.program = cvtest::ToolPath("proc_child");
  later.args = {"say", "hello"};
  plat::ProcessResult second = plat::RunProcess(later);
  EXPECT_EQ(second.status, Status::NotStarted);
  EXPECT_TRUE(second.interrupted);
  EXPECT_EQ(second.output, "");
}

// A child that ignores SIGTERM is killed once the grace is over.
TEST(Termination, ChildThatIgnoresTheRequestIsKilledAfterTheGrace) {
  plat::InstallTerminationHandlers();
  plat::ProcessOptions o;
  o.program = "/bin/sh";
  o.args = {"-c", "trap '' TERM; sleep 20"};
  o.tickMs = 50;
  o.onTick = [] {
    ::raise(SIGTERM);
    return true;
  };
  auto started = std::chrono::steady_clock::now();
  plat::ProcessResult r = plat::RunProcess(o);
  auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(r.status, Status::Cancelled);
  EXPECT_TRUE(r.interrupted);
  EXPECT_GE(took, std::chrono::milliseconds(1900));
  EXPECT_LT(took, std::chrono::seconds(10));
}

// A program of the kit dies with the program of the kit that started it, also when that one is
// killed by a signal it cannot handle; a program started by anyone else is left alone.
TEST(Termination, AKitProgramEndsWithTheKitProgramThatStartedIt) {
  cvtest::ScratchDir work;
  for (const bool kitChild : {true, false}) {
    SCOPED_TRACE(kitChild ? "kit program" : "other program");
    const std::string pidFile = work.file(kitChild ? "kit.pid" : "other.pid");
    std::vector<std::string> steps = {"spawn", "pidfile", pidFile, "sleep", "20000"};
    if (kitChild) steps.insert(steps.begin() + 1, "kit");
    cvtest::LiveProcess parent(cvtest::ToolPath("proc_child"), steps, work.file("parent.err"));
    ASSERT_TRUE(parent.Started());
    std::string text;
    for (int i = 0; i < 500 && !plat::ReadFileBytes(pidFile, text); ++i) ::usleep(10000);
    const pid_t child = static_cast<pid_t>(std::atol(text.c_str()));
    ASSERT_GT(child, 0);
    ::kill(parent.Pid(), SIGKILL);
    parent.Wait(5000);
    bool running = true;
    for (int i = 0; i < 300 && (running = Running(child)); ++i) ::usleep(10000);
    if (running) ::kill(child, SIGKILL);
    EXPECT_EQ(running, !kitChild);
  }
}

// Without handlers a program's children run as before.
TEST(Termination, WithoutHandlersNothingChanges) {
  EXPECT_EQ(plat::TerminationFd(), -1);
  plat::ExitIfTerminated();  // no request: returns
  plat::ProcessOptions o;
  o.program = cvtest::ToolPath("proc_child");
  o.args = {"say", "hello"};
  plat::ProcessResult r = plat::RunProcess(o);
  EXPECT_TRUE(r.Succeeded()) << r.Describe();
  EXPECT_FALSE(r.interrupted);
  EXPECT_EQ(r.output, "hello\n");
}

}  // namespace
