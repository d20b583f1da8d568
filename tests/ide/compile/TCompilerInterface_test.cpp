// The IDE's build object with a stand-in toolsuite (ts_results) in a temporary kit: where the
// toolsuite program is looked for, a generated source handed straight to the toolsuite (it
// survives its own clean-up), the working files removed or kept, a toolsuite that dies, and the
// settings in the store.
#include "ide/compile/TCompilerInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cFileTypes.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "support/EnvGuard.h"
#include "support/KitFolder.h"
#include "support/TestPaths.h"

namespace {

using ide::TCompilerInterface;

constexpr const char* kCorvane16 = "bin/dodevurer/corvane16/tsCorvane16";

class CompilerInterface : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.set("CVTEST_RECORD", work_.file("record.txt"));
    env_.set("CVTEST_QVE", work_.write("report.qve",
                                       "SUCCESS\r\nDEVICE,24HJ128GP502,80\r\nROM,1234,32768\r\n"
                                       "RAM,56,8192\r\n"));
    env_.unset("CVTEST_MODE");
    env_.unset("CVTEST_OUTPUTS");
  }
  void Install(const std::string& where) {
    kit_.program(where, cvtest::ToolPath("ts_results"));
    kit_.use();
    ASSERT_TRUE(cv::SelectDodevurer("Corvane 16")) << "the 16-bit row";
    ci_.LoadSettings(store_);
  }
  std::vector<std::string> Record() const {
    std::string text;
    plat::ReadFileBytes(work_.file("record.txt"), text);
    return plat::SplitLines(text);
  }

  cvtest::KitFolder kit_;
  cvtest::ScratchDir work_;
  cvtest::EnvGuard env_;
  plat::Settings store_{""};
  TCompilerInterface ci_;
};

TEST_F(CompilerInterface, ToolsuiteIsLookedForOnlyInItsOwnFolderBelowBin) {
  Install("bin/tsCorvane16");  // the table finds the row, but not where the IDE looks
  EXPECT_EQ(TCompilerInterface::DriverPath(), "dodevurer/corvane16/tsCorvane16");
  EXPECT_EQ(ci_.DriverFile(), kit_.file("bin/dodevurer/corvane16/tsCorvane16"));
  EXPECT_FALSE(ci_.DriverExists());
  Install(kCorvane16);
  EXPECT_TRUE(ci_.DriverExists());
}

TEST_F(CompilerInterface, GeneratedSourceGoesStraightToTheToolsuiteAndSurvivesTheCleanUp) {
  Install(kCorvane16);
  env_.set("CVTEST_OUTPUTS", ".asm,.lst,.o,.inf,.hex,.cof");
  const std::string source = work_.write("sub/prog.c", "int main(void) { return 0; }\n");
  work_.write("sub/prog.qve", "an earlier report\r\n");
  ASSERT_TRUE(ci_.Compile(source));

  const std::vector<std::string> record = Record();
  ASSERT_FALSE(record.empty());
  EXPECT_EQ(record[1], "arg=" + source);
  std::string report;
  ASSERT_TRUE(plat::ReadFileBytes(work_.file("sub/prog.qve"), report));
  EXPECT_EQ(report.rfind("SUCCESS", 0), 0u) << "this run's report, not the earlier one";
  EXPECT_TRUE(plat::FileExists(source)) << "the compiled file is its own generated source";
  for (const char* gone : {"sub/prog.asm", "sub/prog.lst", "sub/prog.o", "sub/prog.inf"})
    EXPECT_FALSE(plat::FileExists(work_.file(gone))) << gone;
  for (const char* kept : {"sub/prog.hex", "sub/prog.cof"})
    EXPECT_TRUE(plat::FileExists(work_.file(kept))) << kept;
}

TEST_F(CompilerInterface, KeepingWorkingFilesRemovesOnlyTheDeviceFile) {
  Install(kCorvane16);
  env_.set("CVTEST_OUTPUTS", ".asm,.lst,.inf");
  const std::string source = work_.write("prog.c", "\n");
  ci_.DeleteWorkingFiles = false;
  ASSERT_TRUE(ci_.Compile(source));
  EXPECT_TRUE(plat::FileExists(work_.file("prog.asm")));
  EXPECT_TRUE(plat::FileExists(work_.file("prog.lst")));
  EXPECT_FALSE(plat::FileExists(work_.file("prog.inf")));
}

TEST_F(CompilerInterface, CleanUpTakesTheBaseFromTheFileNameOnly) {
  Install(kCorvane16);
  // A dot in the folder name: the base is ".../proj.v2/main", never ".../proj".
  const std::string source = work_.write("proj.v2/main", "' no extension\r\n");
  for (const char* f : {"proj.asm", "proj.c", "proj.inf", "proj.v2/main.asm", "proj.v2/main.c",
                        "proj.v2/main.inf", "proj.v2/main.hex", "proj.v2/main.cvp"})
    work_.write(f, "x");
  ci_.CleanWorkingFiles(source);
  for (const char* kept : {"proj.asm", "proj.c", "proj.inf", "proj.v2/main.hex", "proj.v2/main.cvp"})
    EXPECT_TRUE(plat::FileExists(work_.file(kept))) << kept;
  for (const char* gone : {"proj.v2/main.asm", "proj.v2/main.c", "proj.v2/main.inf"})
    EXPECT_FALSE(plat::FileExists(work_.file(gone))) << gone;
  EXPECT_TRUE(plat::FileExists(source));
}

TEST_F(CompilerInterface, ToolsuiteThatDiesOrWritesNoReportLeavesAnErrorReport) {
  Install(kCorvane16);
  for (const char* mode : {"die", "none"}) {
    env_.set("CVTEST_MODE", mode);
    const std::string source = work_.write("prog.c", "\n");
    ASSERT_TRUE(ci_.Compile(source)) << mode;
    std::string report;
    ASSERT_TRUE(plat::ReadFileBytes(work_.file("prog.qve"), report)) << mode;
    EXPECT_EQ(report.rfind("ERROR", 0), 0u) << mode << ": " << report;
  }
}

TEST_F(CompilerInterface, SettingsKeepTheDeleteSwitchAndWriteTheFolder) {
  Install(kCorvane16);
  EXPECT_TRUE(ci_.DeleteWorkingFiles) << "absent value";
  store_.CreateKey(ide::kCompilerKey);
  store_.WriteString(ide::kCompilerKey, "DeleteWorkingFiles", "not a number");
  ci_.LoadSettings(store_);
  EXPECT_TRUE(ci_.DeleteWorkingFiles) << "unreadable value";
  // The value is stored inverted: 1 keeps the working files.
  ci_.DeleteWorkingFiles = false;
  ci_.SaveSettings(store_);
  EXPECT_EQ(store_.ReadInteger(ide::kCompilerKey, "DeleteWorkingFiles"), std::optional<int32_t>(1));
  EXPECT_EQ(store_.ReadString(ide::kCompilerKey, "Path"), std::optional<std::string>(kit_.file("bin")));
  TCompilerInterface again;
  again.LoadSettings(store_);
  EXPECT_FALSE(again.DeleteWorkingFiles);
  again.DeleteWorkingFiles = true;
  again.SaveSettings(store_);
  EXPECT_EQ(store_.ReadInteger(ide::kCompilerKey, "DeleteWorkingFiles"), std::optional<int32_t>(0));
  TCompilerInterface third;
  third.LoadSettings(store_);
  EXPECT_TRUE(third.DeleteWorkingFiles);
}

}  // namespace
