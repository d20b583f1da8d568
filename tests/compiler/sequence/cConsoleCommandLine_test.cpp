// The console compiler's switches applied in-process: the toolsuite row, the board, the GCC
// optimisation level (which only reaches a toolsuite's command line) and the project device, with
// the prefix matching of the switch reader; and the resolution of the source path.
#include "compiler/sequence/cConsoleCommandLine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cProject.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "platform/Paths.h"
#include "support/KitFolder.h"
#include "support/ParamName.h"

namespace {

using Strings = std::vector<std::string>;

class ConsoleCommandLineTest : public ::testing::Test {
 protected:
  cvtest::KitFolder kit;
  cvtest::ScratchDir work;

  void SetUp() override {
    for (const char* program : {"bin/dodevurer/corvane16/tsCorvane16", "bin/dodevurer/corvane32/tsCorvane32",
                                "bin/dodevurer/corvane08/Corvane08", "bin/dodevurer/gds/tsGDS"})
      kit.program(program);
    kit.use();
    cv::SetGccOptimisationLevel("0");
    cv::Project().SetDevice("");
  }
  void TearDown() override {
    cv::SetGccOptimisationLevel("0");
    cv::Project().SetDevice("");
  }

  cv::TConsoleCommandLine Apply(Strings args) {
    args.insert(args.begin(), "Corvane");
    return cv::ApplyConsoleCommandLine(cv::cCommandParams(args));
  }
};

struct TSwitchCase {
  const char* name;
  Strings args;  // after the source
  const char* row;
  uint8_t kind;
  int32_t board;
  const char* level;
  const char* device;  // the project's device as the compilation sees it
};

class ConsoleSwitches : public ConsoleCommandLineTest, public ::testing::WithParamInterface<TSwitchCase> {};

TEST_P(ConsoleSwitches, Apply) {
  const TSwitchCase& c = GetParam();
  Strings args{work.write("main.bas", "")};
  args.insert(args.end(), c.args.begin(), c.args.end());
  Apply(args);
  ASSERT_NE(cv::SelectedDodevurer(), nullptr);
  EXPECT_EQ(cv::SelectedDodevurer()->displayName, c.row);
  EXPECT_EQ(cv::GetDodevurerKind(), c.kind);
  EXPECT_EQ(cv::GetDodevurerBoardId(), c.board);
  EXPECT_EQ(cv::GccOptimisationLevel(), c.level);
  EXPECT_EQ(cv::Project().GetDevice(), c.device);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConsoleSwitches,
    ::testing::Values(
        TSwitchCase{"Defaults", {}, "Corvane 16", 6, 2, "0", "24HJ128GP502"},
        TSwitchCase{"Suite", {"-tCorvane 32"}, "Corvane 32", 6, 2, "0", "32MX150F128B"},
        TSwitchCase{"SuiteOfKind2", {"-tgravine"}, "Gravine", 2, 12, "0", "18F25K22"},
        TSwitchCase{"NativeSuite", {"-TCorvane 8"}, "Corvane 8", 0, 12, "0", "18F25K22"},
        TSwitchCase{"UnknownSuite", {"-tQuorvel"}, "Corvane 16", 6, 2, "0", "24HJ128GP502"},
        TSwitchCase{"LevelValue", {"-O2"}, "Corvane 16", 6, 2, "2", "24HJ128GP502"},
        TSwitchCase{"LevelFirstValueWins", {"-O2", "-O3"}, "Corvane 16", 6, 2, "2", "24HJ128GP502"},
        TSwitchCase{"LevelAloneEmptiesIt", {"-O"}, "Corvane 16", 6, 2, "", "24HJ128GP502"},
        TSwitchCase{"LevelLowerCaseSwitch", {"-os"}, "Corvane 16", 6, 2, "s", "24HJ128GP502"},
        TSwitchCase{"LevelBlanksTrimmed", {"-O 1 "}, "Corvane 16", 6, 2, "1", "24HJ128GP502"},
        TSwitchCase{"BoardR1", {"-corvane_r1"}, "Corvane 16", 6, 1, "0", "24HJ128GP502"},
        TSwitchCase{"BoardR2ThenR1", {"-corvane_r2", "-CORVANE_R1"}, "Corvane 16", 6, 1, "0", "24HJ128GP502"},
        TSwitchCase{"BoardR2", {"-corvane_r2"}, "Corvane 16", 6, 2, "0", "24HJ128GP502"},
        TSwitchCase{
            "ChipkitUno", {"-tCorvane 32", "-chipkit_uno"}, "Corvane 32", 6, 100, "0", "32MX320F128H"},
        TSwitchCase{"ChipkitLosesToR2",
                    {"-chipkit_uno", "-corvane_r2", "-tCorvane 32"},
                    "Corvane 32",
                    6,
                    2,
                    "0",
                    "32MX150F128B"},
        TSwitchCase{"BoardOnNativeRow", {"-tCorvane 8", "-corvane_r1"}, "Corvane 8", 0, 1, "0", "18F25K22"},
        TSwitchCase{"Device", {"-p18F46K22"}, "Corvane 16", 6, 2, "0", "18F46K22"},
        TSwitchCase{"DeviceKeepsCase", {"-P18f46k22"}, "Corvane 16", 6, 2, "0", "18f46k22"},
        TSwitchCase{"EmptyDevice", {"-p", "-p "}, "Corvane 16", 6, 2, "0", "24HJ128GP502"},
        TSwitchCase{"AllTogether",
                    {"-O3", "-p32MX795F512L", "-chipkit_uno", "-tcorvane 32"},
                    "Corvane 32",
                    6,
                    100,
                    "3",
                    "32MX795F512L"}),
    CVTEST_NAME_BY(name));

TEST_F(ConsoleCommandLineTest, DodevurerPathIsTheSelectedRowsProgram) {
  EXPECT_EQ(Apply({"x.bas"}).dodevurerPath, kit.file("bin/dodevurer/corvane16/tsCorvane16"));
  EXPECT_EQ(Apply({"x.bas", "-tCorvane 8"}).dodevurerPath, kit.file("bin/dodevurer/corvane08/Corvane08"));
  // A row registered from <ProgramFolder>/bin only has no program in its toolsuite folder.
  kit.program("bin/tsPBP");
  kit.use();
  const cv::TConsoleCommandLine pbp = Apply({"x.bas", "-tPICBasic PRO"});
  EXPECT_EQ(cv::GetDodevurerKind(), 1);
  EXPECT_EQ(pbp.dodevurerPath, "");
}

TEST_F(ConsoleCommandLineTest, NoRowInstalledGivesNoProgram) {
  cvtest::KitFolder empty;
  empty.use();
  const cv::TConsoleCommandLine line = Apply({work.write("x.bas", "")});
  EXPECT_EQ(cv::SelectedDodevurer(), nullptr);
  EXPECT_EQ(line.dodevurerPath, "");
  EXPECT_EQ(line.sourcePath, work.file("x.bas"));
}

TEST_F(ConsoleCommandLineTest, SourcePathResolution) {
  const std::string source = work.write("sub/prog.bas", "");
  const std::string top = work.write("top.bas", "");
  EXPECT_EQ(Apply({source}).sourcePath, source);
  EXPECT_EQ(Apply({work.file("sub/missing.bas")}).sourcePath, "");
  EXPECT_EQ(Apply({work.file("sub")}).sourcePath, "");
  EXPECT_EQ(Apply({}).sourcePath, "");
  EXPECT_EQ(Apply({"-tCorvane 16", source}).sourcePath, "");

  // A bare name is looked up in the current folder, and a relative folder is made absolute.
  const std::string here = plat::CurrentFolder();
  ASSERT_EQ(chdir(work.path().c_str()), 0);
  const std::string bare = Apply({"top.bas"}).sourcePath;
  const std::string notHere = Apply({"prog.bas"}).sourcePath;
  const std::string relative = Apply({"sub/prog.bas"}).sourcePath;
  const std::string backslashes = Apply({"sub\\prog.bas"}).sourcePath;
  ASSERT_EQ(chdir(here.c_str()), 0);
  EXPECT_EQ(bare, top);
  EXPECT_EQ(notHere, "");
  EXPECT_EQ(relative, source);
  EXPECT_EQ(backslashes, source);
}

}  // namespace
