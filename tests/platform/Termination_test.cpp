// A termination request while a child runs: the child's group is asked to end, RunProcess
// reports the interruption, and no later child starts. Each case is its own process under CTest,
// so the request raised here reaches no other test.
#include "platform/Termination.h"

#include <gtest/gtest.h>

#include <csignal>

#include "platform/Process.h"
#include "support/TestPaths.h"

namespace {

using Status = plat::ProcessResult::Status;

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
