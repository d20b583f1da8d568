// The output hook of RunProcess: a caller that follows a child's progress sees the output while
// the child still runs, in order, and the result still holds all of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/Process.h"
#include "support/TestPaths.h"

namespace {

using Clock = std::chrono::steady_clock;

TEST(ProcessOutputHook, SeesEachPieceWhileTheChildRuns) {
  plat::ProcessOptions o;
  o.program = cvtest::ToolPath("proc_child");
  o.args = {"say", "first", "sleep", "400", "say", "second"};
  o.timeoutMs = 20000;
  std::string seen;
  Clock::time_point firstSeen{};
  o.onOutput = [&](std::string_view piece) {
    if (seen.empty()) firstSeen = Clock::now();
    seen.append(piece);
  };
  const auto start = Clock::now();
  plat::ProcessResult r = plat::RunProcess(o);
  const auto end = Clock::now();
  ASSERT_TRUE(r.Succeeded()) << r.Describe();
  EXPECT_EQ(seen, "first\nsecond\n");
  EXPECT_EQ(r.output, "first\nsecond\n");
  // The first line arrived well before the child ended, not in one piece at the end.
  EXPECT_LT(firstSeen - start, end - start - std::chrono::milliseconds(250));
}

TEST(ProcessOutputHook, GetsStandardErrorToo) {
  plat::ProcessOptions o;
  o.program = cvtest::ToolPath("proc_child");
  o.args = {"err", "10", "out", "5"};
  o.timeoutMs = 20000;
  std::string seen;
  o.onOutput = [&](std::string_view piece) { seen.append(piece); };
  plat::ProcessResult r = plat::RunProcess(o);
  ASSERT_TRUE(r.Succeeded()) << r.Describe();
  EXPECT_EQ(seen.size(), 15u);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 'e'), 10);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 'o'), 5);
  EXPECT_EQ(r.errorOutput, std::string(10, 'e'));
}

}  // namespace
