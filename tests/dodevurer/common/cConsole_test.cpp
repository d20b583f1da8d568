#include "dodevurer/common/cConsole.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/Paths.h"
#include "support/TestPaths.h"

namespace {

using ts::TConsole;
using V = std::vector<std::string>;

const std::string kTools = plat::ExtractFileDir(cvtest::ToolPath("dvtool"));

struct Counted {
  TConsole console;
  int calls = 0;
  explicit Counted(TConsole::TDriver d) : console(d) {
    console.OnProgress = [this](TConsole&) { ++calls; };
  }
};

TEST(TConsole, CapturedRunKeepsStdoutAndStderrLines) {
  for (auto driver : {TConsole::TDriver::Bits32, TConsole::TDriver::Bits16}) {
    Counted c(driver);
    int rc = c.console.RunCaptured(kTools, "dvtool",
                                   {"out", "first line", "err", "x.c:1:1: error: bad", "exit", "3"});
    EXPECT_EQ(rc, 3);
    EXPECT_EQ(c.console.Lines, (V{"first line", "x.c:1:1: error: bad"}));
    // A tool that ends at once: the handler was called when the wait began.
    EXPECT_GE(c.calls, 1);
  }
}

TEST(TConsole, LastLineWithoutLineEndIsKept) {
  TConsole c(TConsole::TDriver::Bits32);
  c.RunCaptured(kTools, "dvtool", {"out", "a", "raw", "no end"});
  EXPECT_EQ(c.Lines, (V{"a", "no end"}));
}

TEST(TConsole, LargeOutputIsReadWhileTheToolRuns) {
  // Far more than a pipe holds: the tool must neither stall nor lose output.
  TConsole c(TConsole::TDriver::Bits16);
  c.LimitMs = 20000;
  auto start = std::chrono::steady_clock::now();
  int rc = c.RunCaptured(kTools, "dvtool", {"bytes", "1048576", "out", "last"});
  EXPECT_EQ(rc, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  ASSERT_EQ(c.Lines.size(), 1048576u / 64 + 1);
  EXPECT_EQ(c.Lines.back(), "last");
}

TEST(TConsole, ToolPastTheLimitIsEndedWithStillActiveCode) {
  Counted c(TConsole::TDriver::Bits16);
  c.console.LimitMs = 1200;
  auto start = std::chrono::steady_clock::now();
  int rc = c.console.RunCaptured(kTools, "dvtool", {"out", "before", "sleep", "30000", "out", "after"});
  EXPECT_EQ(rc, TConsole::kStillActive);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(c.console.Lines, (V{"before"}));  // what it wrote until then
  EXPECT_GE(c.calls, 2);                      // at the start and about every 500 ms
}

TEST(TConsole, HiddenRunOfThe16BitDriverHasTheLimitToo) {
  TConsole c(TConsole::TDriver::Bits16);
  c.LimitMs = 500;
  EXPECT_EQ(c.Run(kTools, "dvtool", {"sleep", "30000"}), TConsole::kStillActive);
}

TEST(TConsole, ConsoleRunOfThe32BitDriverWaitsWithoutLimitAndKeepsLines) {
  Counted c(TConsole::TDriver::Bits32);
  c.console.LimitMs = 100;  // not used by this run
  c.console.RunCaptured(kTools, "dvtool", {"out", "compile output"});
  int before = c.calls;
  EXPECT_EQ(c.console.Run(kTools, "dvtool", {"sleep", "1300", "out", "link output", "exit", "4"}), 4);
  EXPECT_EQ(c.console.Lines, (V{"compile output"}));
  EXPECT_EQ(c.console.LastOutput(), "link output\n");
  // No call at the start; then every 500 ms.
  EXPECT_GE(c.calls - before, 2);
}

TEST(TConsole, HiddenRunOfThe16BitDriverClearsLines) {
  TConsole c(TConsole::TDriver::Bits16);
  c.RunCaptured(kTools, "dvtool", {"out", "x"});
  c.Run(kTools, "dvtool", {"out", "y"});
  EXPECT_TRUE(c.Lines.empty());
}

TEST(TConsole, MissingProgramStartsNothing) {
  for (auto driver : {TConsole::TDriver::Bits32, TConsole::TDriver::Bits16}) {
    Counted c(driver);
    c.console.Lines = {"stale"};
    EXPECT_EQ(c.console.RunCaptured(kTools, "no-such-tool", {}), -1);
    EXPECT_TRUE(c.console.Lines.empty());
    EXPECT_EQ(c.calls, 0);
  }
}

TEST(TConsole, ToolsStartInTheWorkingFolderWithTheirArgumentsUntouched) {
  cvtest::ScratchDir dir;
  TConsole c(TConsole::TDriver::Bits32);
  c.WorkingFolder = dir.path();
  c.RunCaptured(kTools, "dvtool", {"pwd", "touch", "a file; rm -rf x", "out", "$(echo no) `x` \"q\""});
  ASSERT_EQ(c.Lines.size(), 2u);
  EXPECT_EQ(c.Lines[0], std::filesystem::canonical(dir.path()).string());
  EXPECT_EQ(c.Lines[1], "$(echo no) `x` \"q\"");
  EXPECT_TRUE(plat::FileExists(dir.file("a file; rm -rf x")));
}

}  // namespace
