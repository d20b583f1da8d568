// Programming through the outside AVR-style loader, with a stand-in that prints the loader's
// progress bars: the argument vector, progress from the '#' characters, the outcomes, and where
// the loader and its configuration are looked for.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "loader/cProgram.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "support/LoaderTestDoubles.h"
#include "support/TestPaths.h"

namespace {

using Clock = std::chrono::steady_clock;

class AVRDude : public ::testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv("CVTEST_AVRDUDE_HASHES");
    ::unsetenv("CVTEST_AVRDUDE_EXIT");
    ::unsetenv("CVTEST_AVRDUDE_STALL_MS");
    ::setenv("CVTEST_AVRDUDE_ARGS", scratch.file("args.txt").c_str(), 1);
    tool.program = cvtest::ToolPath("avrdude_standin");
    tool.config = scratch.write("avrdude.conf", "# configuration\n");
    hex = scratch.write("blink.hex", ":00000001FF\n");
    port.Port = "ttyUSB3";
    timings.AvrDudeSilence = 300;
    program.SetProgressHandler([this](int p) { progress.push_back(p); });
  }
  std::vector<std::string> Args() const { return plat::SplitLines(scratch.read("args.txt")); }

  cvtest::ScratchDir scratch;
  cvtest::ScriptedPort port;
  ldr::TLoaderTimings timings;
  ldr::TDevice device;
  std::unique_ptr<cv::THexFile> image = std::make_unique<cv::THexFile>();
  ldr::TProgram program{port, device, *image, timings};
  ldr::TAvrDudeTool tool;
  std::string hex;
  std::vector<int> progress;
};

TEST_F(AVRDude, RunsTheLoaderWithItsArgumentVectorAndFollowsItsBars) {
  ASSERT_TRUE(program.ProgramWithAVRDude(hex, tool));
  EXPECT_EQ(program.ErrorCode, 0);
  EXPECT_EQ(Args(),
            (std::vector<std::string>{"-C", tool.config, "-p", "PIC32", "-c", "stk500v2", "-P",
                                      "/dev/ttyUSB3", "-b", "115200", "-U", "flash:w:" + hex + ":i"}));
  std::vector<int> expected;
  for (int p = 1; p <= 100; ++p) expected.push_back(p);
  EXPECT_EQ(progress, expected);
}

TEST_F(AVRDude, APathWithBlanksAndQuotesStaysOneArgument) {
  const std::string odd = scratch.write("my \"board\" $(x).hex", ":00000001FF\n");
  ASSERT_TRUE(program.ProgramWithAVRDude(odd, tool));
  const auto args = Args();
  ASSERT_EQ(args.size(), 12u);
  EXPECT_EQ(args.back(), "flash:w:" + odd + ":i");
}

TEST_F(AVRDude, FailsUnlessTheBarsCompleteAndTheLoaderSucceeds) {
  struct Row {
    const char* what;
    const char* hashes;
    const char* exit;
    int lastProgress;
  };
  const Row rows[] = {
      {"bars end early", "120", "0", 70},
      {"no bar beyond the first", "50", "0", 0},
      {"full bars, then a verification error", "150", "1", 100},
  };
  for (const Row& row : rows) {
    progress.clear();
    ::setenv("CVTEST_AVRDUDE_HASHES", row.hashes, 1);
    ::setenv("CVTEST_AVRDUDE_EXIT", row.exit, 1);
    EXPECT_FALSE(program.ProgramWithAVRDude(hex, tool)) << row.what;
    EXPECT_EQ(program.ErrorCode, ldr::kErrUnknown) << row.what;
    EXPECT_EQ(progress.empty() ? 0 : progress.back(), row.lastProgress) << row.what;
  }
}

TEST_F(AVRDude, GivesUpOnALoaderThatFallsSilent) {
  ::setenv("CVTEST_AVRDUDE_HASHES", "80", 1);
  ::setenv("CVTEST_AVRDUDE_STALL_MS", "20000", 1);
  const auto start = Clock::now();
  EXPECT_FALSE(program.ProgramWithAVRDude(hex, tool));
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(program.ErrorCode, ldr::kErrUnknown);
  EXPECT_EQ(progress.back(), 30);
}

TEST_F(AVRDude, AMissingLoaderOrConfigurationStopsBeforeAnythingRuns) {
  ldr::TAvrDudeTool missing = tool;
  missing.program = scratch.file("no-avrdude");
  EXPECT_FALSE(program.ProgramWithAVRDude(hex, missing));
  EXPECT_EQ(program.ErrorCode, ldr::kErrAvrDudeMissing);
  missing = tool;
  missing.config.clear();
  EXPECT_FALSE(program.ProgramWithAVRDude(hex, missing));
  EXPECT_EQ(program.ErrorCode, ldr::kErrAvrDudeConfigMissing);
  EXPECT_FALSE(plat::FileExists(scratch.file("args.txt")));
  EXPECT_TRUE(progress.empty());
}

// ---- where the loader is found --------------------------------------------------------------

class FindAvrDude : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
    ::setenv("PATH", scratch.file("bin").c_str(), 1);
  }
  void TearDown() override { ::setenv("PATH", savedPath_.c_str(), 1); }
  std::string Executable(const std::string& name) {
    const std::string p = scratch.write(name, "#!/bin/sh\n");
    ::chmod(p.c_str(), 0755);
    return p;
  }

  cvtest::ScratchDir scratch;
  plat::Settings settings{""};
  std::string savedPath_;
};

TEST_F(FindAvrDude, TakesTheSettingThenTheKitFolderThenPath) {
  const std::string kit = scratch.file("kit");
  const std::string onPath = Executable("bin/avrdude");
  EXPECT_EQ(ldr::FindAvrDude(settings, kit).program, onPath);

  const std::string inKit = Executable("kit/avrdude/avrdude");
  EXPECT_EQ(ldr::FindAvrDude(settings, kit).program, inKit);

  const std::string chosen = Executable("tools/my-avrdude");
  settings.WriteString(ldr::kLoaderSettingsKey, "AVRDude", chosen);
  EXPECT_EQ(ldr::FindAvrDude(settings, kit).program, chosen);

  // A setting that names no program is not worked round: the loader is missing.
  settings.WriteString(ldr::kLoaderSettingsKey, "AVRDude", scratch.file("tools/gone"));
  EXPECT_EQ(ldr::FindAvrDude(settings, kit).program, "");
}

TEST_F(FindAvrDude, LooksForNothingElseOnDisk) {
  // Loaders that lie about, but not in one of the named places, are never taken.
  Executable("kit/avrdude/bin/avrdude");
  Executable("kit/other/avrdude");
  Executable("kit/avrdude.exe");
  const ldr::TAvrDudeTool tool = ldr::FindAvrDude(settings, scratch.file("kit"));
  EXPECT_EQ(tool.program, "");
}

TEST_F(FindAvrDude, FindsTheConfigurationBySettingKitFolderOrBesideTheProgram) {
  const std::string kit = scratch.file("kit");
  const std::string program = Executable("bin/avrdude");
  const std::string beside = scratch.write("bin/avrdude.conf", "#\n");
  EXPECT_EQ(ldr::FindAvrDude(settings, kit).config, beside);
  const std::string inKit = scratch.write("kit/avrdude/avrdude.conf", "#\n");
  EXPECT_EQ(ldr::FindAvrDude(settings, kit).config, inKit);
  const std::string chosen = scratch.write("conf/mine.conf", "#\n");
  settings.WriteString(ldr::kLoaderSettingsKey, "AVRDudeConfig", chosen);
  EXPECT_EQ(ldr::FindAvrDude(settings, kit).config, chosen);
  EXPECT_EQ(ldr::FindAvrDude(settings, kit).program, program);
}

}  // namespace
