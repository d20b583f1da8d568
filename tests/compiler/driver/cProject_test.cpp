// The project's device and clock: the command line's device, else the selected toolsuite's
// default, and the default clock per core and board; and the store created from them.
#include "compiler/driver/cProject.h"

#include "compiler/frontend/PreTestKit.h"

namespace {

using pretest::SuiteKit;

TEST(Project, DefaultDeviceAndClockPerToolsuiteAndBoard) {
  SuiteKit kit;
  struct {
    const char* suite;
    int32_t board;
    const char* device;
    long double clock;
  } cases[] = {
      {"Corvane 8", -1, "18F25K22", 64},       {"PICBasic PRO", -1, "18F25K22", 64},
      {"Corvane 16", -1, "24HJ128GP502", 32},  {"Corvane 16", 1, "24HJ128GP502", 32},
      {"Corvane 32", 2, "32MX150F128B", 40},   {"Corvane 32", 100, "32MX320F128H", 80},
      {"Corvane 32", 101, "32MX795F512L", 80},
  };
  for (const auto& c : cases) {
    SuiteKit::Select(c.suite, c.board);
    cv::TProject project;
    EXPECT_EQ(project.GetDevice(), c.device) << c.suite << " board " << c.board;
    EXPECT_EQ(project.GetClock(), c.clock) << c.suite << " board " << c.board;
    project.SetDevice("18F46K22");
    EXPECT_EQ(project.GetDevice(), "18F46K22") << "a given device wins";
  }
}

TEST(Project, WithoutAToolsuiteRowTheEightBitDefaultsApply) {
  cv::TProject project;
  EXPECT_EQ(project.GetDevice(), "18F25K22");
  EXPECT_EQ(project.GetClock(), 64);
}

TEST(Project, ClockFieldIsApartFromTheDefault) {
  cv::TProject project;
  EXPECT_EQ(project.Clock(), 0) << "0 at creation";
  project.SetClock(20);
  EXPECT_EQ(project.GetClock(), 64) << "GetClock never reads the field";
  struct {
    long double mhz;
    int64_t hz;
  } cases[] = {{20, 20000000}, {0.032768L, 32768}, {7.3728L, 7372800}, {64, 64000000}};
  for (const auto& c : cases) {
    project.SetClock(c.mhz);
    EXPECT_EQ(project.ClockHz(), c.hz) << static_cast<double>(c.mhz);
  }
}

TEST(Project, TheStoreTakesTheProjectsDeviceAndClockAtCreation) {
  SuiteKit kit;
  SuiteKit::Select("Corvane 32", 100);
  cv::TASTError diagnostics;
  cv::TPreError pre(&diagnostics);
  cv::TProject project;
  project.SetDevice("32MX320F128H ");
  cv::TPreControl store(project, pre);
  EXPECT_EQ(store.DeviceName(), "32mx320f128h");
  EXPECT_EQ(store.Clock(), 80);
  EXPECT_EQ(store.FindSymbol("_device")->stringValue, "32mx320f128h");
  EXPECT_EQ(store.FindSymbol("_clock")->realValue, 80);
}

}  // namespace
