// The stage-time switch: which values turn it on, silence while it is off, and the line format
// scripts/bench reads while it is on.
#include "compiler/sequence/cStageTimes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

namespace {

TEST(StageTimes, SwitchValues) {
  const struct {
    const char* value;
    bool on;
  } cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}, {"00", true}};
  for (const auto& c : cases)
    EXPECT_EQ(cv::TStageTimes::SwitchedOn(c.value), c.on) << (c.value ? c.value : "(unset)");
}

TEST(StageTimes, PrintsNothingWhileOff) {
  ::unsetenv("CORVANE_STAGE_TIMES");
  cv::TStageTimes times;
  testing::internal::CaptureStderr();
  times.Start();
  times.Mark("preprocess");
  times.Finish();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(times.Enabled());
}

TEST(StageTimes, PrintsOneLinePerStageThenThePeakMemory) {
  ::setenv("CORVANE_STAGE_TIMES", "1", 1);
  cv::TStageTimes times;
  testing::internal::CaptureStderr();
  times.Start();
  times.Mark("preprocess");
  times.Mark("declaration-pass");
  times.Finish();
  const std::string out = testing::internal::GetCapturedStderr();
  ::unsetenv("CORVANE_STAGE_TIMES");
  EXPECT_TRUE(std::regex_match(out, std::regex("stage preprocess [0-9]+\\.[0-9]{6}\n"
                                               "stage declaration-pass [0-9]+\\.[0-9]{6}\n"
                                               "peak-memory [1-9][0-9]*\n")))
      << out;
}

}  // namespace
