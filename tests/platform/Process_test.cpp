#include "platform/Process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>

#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/TestPaths.h"

namespace {

using plat::ProcessOptions;
using plat::ProcessResult;
using plat::RunProcess;
using Status = ProcessResult::Status;
using Clock = std::chrono::steady_clock;

std::string Child() {
  return cvtest::ToolPath("proc_child");
}

ProcessResult RunChild(std::vector<std::string> steps, int timeoutMs = 20000) {
  ProcessOptions o;
  o.program = Child();
  o.args = std::move(steps);
  o.timeoutMs = timeoutMs;
  return RunProcess(o);
}

long MsSince(Clock::time_point t) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

// ---- how a child ends --------------------------------------------------------------------

class ProcessExitCode : public ::testing::TestWithParam<int> {};

TEST_P(ProcessExitCode, IsReported) {
  int code = GetParam();
  ProcessResult r = RunChild({"say", "hello", "exit", std::to_string(code)});
  ASSERT_EQ(r.status, Status::Exited) << r.Describe();
  EXPECT_EQ(r.exitCode, code);
  EXPECT_EQ(r.Succeeded(), code == 0);
  EXPECT_TRUE(r.Started());
  EXPECT_EQ(r.output, "hello\n");
  EXPECT_EQ(r.errorOutput, "");
  EXPECT_EQ(r.Describe(), "exit code " + std::to_string(code));
}

INSTANTIATE_TEST_SUITE_P(Table, ProcessExitCode, ::testing::Values(0, 1, 2, 240, 255));

struct SignalCase {
  int sig;
  const char* describe;
};

void PrintTo(const SignalCase& c, std::ostream* os) {
  *os << c.sig;
}

class ProcessSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(ProcessSignal, IsAFailure) {
  ProcessResult r = RunChild({"out", "100", "signal", std::to_string(GetParam().sig)});
  ASSERT_EQ(r.status, Status::Signalled) << r.Describe();
  EXPECT_EQ(r.signal, GetParam().sig);
  EXPECT_FALSE(r.Succeeded());
  EXPECT_EQ(r.output, std::string(100, 'o'));  // what it wrote before it died is kept
  EXPECT_EQ(r.Describe(), GetParam().describe);
}

INSTANTIATE_TEST_SUITE_P(Table, ProcessSignal,
                         ::testing::Values(SignalCase{SIGKILL, "killed by signal 9 (SIGKILL)"},
                                           SignalCase{SIGSEGV, "killed by signal 11 (SIGSEGV)"},
                                           SignalCase{SIGTERM, "killed by signal 15 (SIGTERM)"},
                                           SignalCase{SIGABRT, "killed by signal 6 (SIGABRT)"},
                                           SignalCase{SIGPIPE, "killed by signal 13 (SIGPIPE)"}));

// ---- programs that cannot start ------------------------------------------------------------

TEST(Process, ProgramsThatCannotStart) {
  cvtest::ScratchDir d;
  std::string plain = d.write("plain.txt", "not a program");
  std::string garbage = d.write("garbage", "\x01\x02\x03 not an executable format");
  ASSERT_EQ(::chmod(garbage.c_str(), 0755), 0);
  struct {
    std::string program;
    std::string why;
  } cases[] = {
      {"corvane-no-such-program-xyz", "No such file or directory"},
      {d.file("missing"), "No such file or directory"},
      {plain, "Permission denied"},  // no execute bit (even root needs one)
      {d.path(), "Permission denied"},
      {garbage, "Exec format error"},  // never handed to a shell instead
      {"", "no program named"},
  };
  for (const auto& c : cases) {
    ProcessOptions o;
    o.program = c.program;
    ProcessResult r = RunProcess(o);
    EXPECT_EQ(r.status, Status::NotStarted) << c.program;
    EXPECT_FALSE(r.Started());
    EXPECT_FALSE(r.Succeeded());
    EXPECT_EQ(r.startError, "cannot start " + c.program + ": " + c.why);
    EXPECT_EQ(r.Describe(), r.startError);
  }
}

TEST(Process, MissingWorkingFolderDoesNotStart) {
  cvtest::ScratchDir d;
  ProcessOptions o;
  o.program = Child();
  o.workingFolder = d.file("gone");
  ProcessResult r = RunProcess(o);
  EXPECT_EQ(r.status, Status::NotStarted);
  EXPECT_NE(r.startError.find("cannot start " + Child() + ": working folder " + d.file("gone")),
            std::string::npos)
      << r.startError;
}

// ---- what the child gets -------------------------------------------------------------------

TEST(Process, ArgumentsArriveVerbatimWithoutAShell) {
  ProcessOptions o;
  o.program = Child();
  o.args = {"argv", "two words", "", "$(touch /tmp/x)", "a;b|c", "'q'", "\"dq\"", "*", "-x=\\y"};
  ProcessResult r = RunProcess(o);
  ASSERT_TRUE(r.Succeeded()) << r.Describe();
  EXPECT_EQ(r.output, "[two words]\n[]\n[$(touch /tmp/x)]\n[a;b|c]\n['q']\n[\"dq\"]\n[*]\n[-x=\\y]\n");
}

TEST(Process, WorkingFolderIsTheChildsOnly) {
  cvtest::ScratchDir d;
  std::string before = plat::CurrentFolder();
  ProcessOptions o;
  o.program = Child();
  o.args = {"cwd"};
  o.workingFolder = d.path();
  ProcessResult r = RunProcess(o);
  ASSERT_TRUE(r.Succeeded()) << r.Describe();
  char* real = ::realpath(d.path().c_str(), nullptr);
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(r.output, std::string(real) + "\n");
  std::free(real);
  EXPECT_EQ(plat::CurrentFolder(), before);
}

TEST(Process, RelativeProgramIsFoundFromOurFolderNotTheChilds) {
  cvtest::ScratchDir d;
  std::string toolDir = plat::ExtractFileDir(Child());
  std::string before = plat::CurrentFolder();
  ASSERT_EQ(::chdir(toolDir.c_str()), 0);
  ProcessOptions o;
  o.program = "./proc_child";
  o.args = {"say", "ran"};
  o.workingFolder = d.path();
  ProcessResult r = RunProcess(o);
  ASSERT_EQ(::chdir(before.c_str()), 0);
  ASSERT_TRUE(r.Succeeded()) << r.Describe();
  EXPECT_EQ(r.output, "ran\n");
}

TEST(Process, EnvironmentAdditionsOverridesAndRemovals) {
  ::setenv("CORVANE_PT_KEEP", "kept", 1);
  ::setenv("CORVANE_PT_OVER", "old", 1);
  ::setenv("CORVANE_PT_GONE", "here", 1);
  ProcessOptions o;
  o.program = Child();
  o.args = {"env", "CORVANE_PT_KEEP", "env", "CORVANE_PT_OVER", "env", "CORVANE_PT_GONE",
            "env", "CORVANE_PT_NEW",  "env", "CORVANE_PT_EMPTY"};
  o.environment = {{"CORVANE_PT_OVER", "new"}, {"CORVANE_PT_NEW", "a=b c"}, {"CORVANE_PT_EMPTY", ""}};
  o.unsetEnvironment = {"CORVANE_PT_GONE"};
  ProcessResult r = RunProcess(o);
  ASSERT_TRUE(r.Succeeded()) << r.Describe();
  EXPECT_EQ(r.output,
            "CORVANE_PT_KEEP=kept\nCORVANE_PT_OVER=new\nCORVANE_PT_GONE unset\n"
            "CORVANE_PT_NEW=a=b c\nCORVANE_PT_EMPTY=\n");
  EXPECT_STREQ(std::getenv("CORVANE_PT_OVER"), "old");  // ours untouched
  EXPECT_STREQ(std::getenv("CORVANE_PT_GONE"), "here");
}

TEST(Process, ChildGetsOnlyTheStandardDescriptors) {
  // A descriptor of ours without close-on-exec must not leak into the child.
  int leaky = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(leaky, 0);
  ProcessResult r = RunChild({"fds"});
  ::close(leaky);
  ASSERT_TRUE(r.Succeeded()) << r.Describe();
  EXPECT_EQ(r.output, "0\n1\n2\n");
}

TEST(Process, WithoutInputStdinIsEmpty) {
  ProcessResult r = RunChild({"count"});
  ASSERT_TRUE(r.Succeeded()) << r.Describe();
  EXPECT_EQ(r.output, "0\n");
}

// ---- large amounts of data ------------------------------------------------------------------

TEST(Process, ChattyChildOnBothStreamsNeverBlocks) {
  const long n = 6 * 1024 * 1024;
  ProcessResult r = RunChild({"both", std::to_string(n), "say", "done"});
  ASSERT_TRUE(r.Succeeded()) << r.Describe();
  ASSERT_EQ(r.output.size(), static_cast<size_t>(n) + 5);
  ASSERT_EQ(r.errorOutput.size(), static_cast<size_t>(n));
  EXPECT_EQ(r.output.find_first_not_of('o'), static_cast<size_t>(n));
  EXPECT_EQ(r.output.substr(n), "done\n");
  EXPECT_EQ(r.errorOutput.find_first_not_of('e'), std::string::npos);
}

TEST(Process, LargeInputIsFedWhileOutputIsRead) {
  // cat writes back while we still write: a blocking write of the whole input would deadlock.
  ProcessOptions o;
  o.program = Child();
  o.args = {"cat"};
  o.timeoutMs = 20000;
  for (int i = 0; o.input.size() < 5u * 1024 * 1024; ++i) o.input += "line " + std::to_string(i) + "\r\n";
  ProcessResult r = RunProcess(o);
  ASSERT_TRUE(r.Succeeded()) << r.Describe();
  EXPECT_TRUE(r.output == o.input) << r.output.size() << " of " << o.input.size();
}

TEST(Process, ChildThatIgnoresItsInputDoesNotHurtUs) {
  ProcessOptions o;
  o.program = Child();
  o.args = {"say", "bye"};  // exits without reading
  o.input = std::string(4 * 1024 * 1024, 'i');
  o.timeoutMs = 20000;
  ProcessResult r = RunProcess(o);  // a SIGPIPE in our process would end this test
  ASSERT_TRUE(r.Succeeded()) << r.Describe();
  EXPECT_EQ(r.output, "bye\n");
}

TEST(Process, SmallInputIsCounted) {
  ProcessOptions o;
  o.program = Child();
  o.args = {"count"};
  o.input = "abc\r\n";
  ProcessResult r = RunProcess(o);
  ASSERT_TRUE(r.Succeeded()) << r.Describe();
  EXPECT_EQ(r.output, "5\n");
}

// ---- time-outs, ticks and cancelling ------------------------------------------------------

// Waiting for a quiet child without a time-out sleeps in poll(); it must not spin.
TEST(Process, WaitingForAQuietChildTakesNoProcessorTime) {
  auto cpu = [] {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000000L + u.ru_utime.tv_usec + u.ru_stime.tv_usec;
  };
  ProcessOptions o;
  o.program = Child();
  o.args = {"sleep", "600"};
  long before = cpu();
  ProcessResult r = RunProcess(o);
  long used = cpu() - before;
  EXPECT_TRUE(r.Succeeded()) << r.Describe();
  EXPECT_LT(used, 150000L) << "microseconds of processor time while the child slept";
}

TEST(Process, TimeOutKillsAndReapsTheChild) {
  auto t0 = Clock::now();
  ProcessResult r = RunChild({"say", "started", "sleep", "10000", "say", "never"}, 300);
  long ms = MsSince(t0);
  EXPECT_EQ(r.status, Status::TimedOut);
  EXPECT_FALSE(r.Succeeded());
  EXPECT_EQ(r.Describe(), "timed out");
  EXPECT_EQ(r.output, "started\n");
  EXPECT_GE(ms, 290);
  EXPECT_LT(ms, 5000);
}

TEST(Process, TimeOutAlsoWhenTheChildClosedItsOutput) {
  auto t0 = Clock::now();
  ProcessResult r = RunChild({"closeout", "sleep", "10000"}, 200);
  EXPECT_EQ(r.status, Status::TimedOut);
  EXPECT_LT(MsSince(t0), 5000);
}

TEST(Process, ChildThatEndsInTimeIsNotTimedOut) {
  ProcessResult r = RunChild({"sleep", "50", "exit", "4"}, 10000);
  EXPECT_EQ(r.status, Status::Exited);
  EXPECT_EQ(r.exitCode, 4);
}

TEST(Process, TicksComeWhileTheChildRuns) {
  int ticks = 0;
  ProcessOptions o;
  o.program = Child();
  o.args = {"sleep", "600"};
  o.tickMs = 50;
  o.onTick = [&] { return ++ticks, true; };
  auto t0 = Clock::now();
  ProcessResult r = RunProcess(o);
  long expected = MsSince(t0) / 50;  // about one per tickMs, however slow the machine is today
  ASSERT_TRUE(r.Succeeded()) << r.Describe();
  EXPECT_GE(ticks, 5);
  EXPECT_GE(ticks, expected - 3);
  EXPECT_LE(ticks, expected + 1);
}

TEST(Process, TickReturningFalseCancels) {
  int ticks = 0;
  ProcessOptions o;
  o.program = Child();
  o.args = {"sleep", "10000"};
  o.tickMs = 30;
  o.onTick = [&] { return ++ticks < 3; };
  auto t0 = Clock::now();
  ProcessResult r = RunProcess(o);
  EXPECT_EQ(r.status, Status::Cancelled);
  EXPECT_EQ(r.Describe(), "cancelled");
  EXPECT_FALSE(r.Succeeded());
  EXPECT_EQ(ticks, 3);
  EXPECT_LT(MsSince(t0), 5000);
}

TEST(Process, GrandchildHoldingTheOutputOpenIsNotWaitedFor) {
  auto t0 = Clock::now();
  ProcessResult r = RunChild({"orphan", "4000", "say", "parent done"});
  ASSERT_TRUE(r.Succeeded()) << r.Describe();
  EXPECT_EQ(r.output, "parent done\n");
  EXPECT_LT(MsSince(t0), 2500);
}

TEST(Process, UncapturedOutputStillGivesTheExitCode) {
  ProcessOptions o;
  o.program = Child();
  o.args = {"exit", "3"};
  o.captureOutput = false;
  ProcessResult r = RunProcess(o);
  EXPECT_EQ(r.status, Status::Exited);
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.output, "");
}

// ---- finding programs ---------------------------------------------------------------------

class ProcessPath : public ::testing::Test {
 protected:
  void SetUp() override { saved = plat::GetEnv("PATH"); }
  void TearDown() override { ::setenv("PATH", saved.c_str(), 1); }
  std::string saved;
};

TEST_F(ProcessPath, FindProgramSearchesAbsoluteEntriesOnly) {
  std::string toolDir = plat::ExtractFileDir(Child());
  ::setenv("PATH", ("/nonexistent::" + toolDir + ":/usr/bin").c_str(), 1);
  EXPECT_EQ(plat::FindProgram("proc_child"), Child());
  EXPECT_EQ(plat::FindProgram(Child()), Child());
  EXPECT_FALSE(plat::FindProgram("corvane-no-such-program-xyz"));
  EXPECT_FALSE(plat::FindProgram(""));
  EXPECT_FALSE(plat::FindProgram(toolDir + "/missing"));

  // Empty and relative PATH entries never mean our current folder.
  std::string before = plat::CurrentFolder();
  ASSERT_EQ(::chdir(toolDir.c_str()), 0);
  ::setenv("PATH", ":.:tools:", 1);
  auto found = plat::FindProgram("proc_child");
  ASSERT_EQ(::chdir(before.c_str()), 0);
  EXPECT_FALSE(found);
}

TEST_F(ProcessPath, BareNameRunsFromPath) {
  ::setenv("PATH", plat::ExtractFileDir(Child()).c_str(), 1);
  ProcessOptions o;
  o.program = "proc_child";
  o.args = {"argv", "x"};
  ProcessResult r = RunProcess(o);
  ASSERT_TRUE(r.Succeeded()) << r.Describe();
  EXPECT_EQ(r.output, "[x]\n");
}

}  // namespace
