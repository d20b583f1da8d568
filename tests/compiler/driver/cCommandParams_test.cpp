#include "compiler/driver/cCommandParams.h"

#include <gtest/gtest.h>

#include "support/TestPaths.h"

namespace {

using cv::cCommandParams;

cCommandParams P(std::vector<std::string> v) {
  v.insert(v.begin(), "/kit/Corvane");
  return cCommandParams(std::move(v));
}

struct GetCase {
  std::vector<std::string> args;
  const char* sw;
  const char* want;
};

class CommandParamsGet : public ::testing::TestWithParam<GetCase> {};

TEST_P(CommandParamsGet, Value) {
  const auto& c = GetParam();
  EXPECT_EQ(P(c.args).GetParam(c.sw), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandParamsGet,
    ::testing::Values(GetCase{{"a.bas", "-p18F25K22"}, "-p", "18F25K22"},
                      GetCase{{"a.bas", "-P18f25k22"}, "-p", "18f25k22"},  // switch case ignored, value kept
                      GetCase{{"-tCorvane 08", "a.bas"}, "-t", "Corvane 08"},  // anywhere on the line
                      GetCase{{"a.bas", "-t  Gravine  "}, "-t", "Gravine"},    // trimmed
                      GetCase{{"a.bas", "-O", "-O2", "-O3"}, "-O", "2"},       // first non-empty
                      GetCase{{"a.bas", "-O"}, "-O", ""}, GetCase{{"a.bas"}, "-p", ""},
                      GetCase{{"a.bas", "-toolsuite"}, "-t", "oolsuite"},  // prefix alone decides
                      GetCase{{"-p"}, "-p", ""}));

TEST(CommandParams, HasParamIgnoresProgramAndCase) {
  cCommandParams p({"-corvane_r1", "x.bas", "-CHIPKIT_UNO"});
  EXPECT_FALSE(p.HasParam("-corvane_r1"));  // parameter 0 is the program
  EXPECT_TRUE(p.HasParam("-chipkit_uno"));
  EXPECT_TRUE(p.HasParam("-chip"));
  EXPECT_FALSE(p.HasParam("-corvane_r2"));
  EXPECT_EQ(p.Count(), 2u);
}

TEST(CommandParams, FileParamIsFirstExistingFile) {
  cvtest::ScratchDir dir;
  std::string hex = dir.write("prog.hex", ":00000001FF\n");
  EXPECT_EQ(P({"-c1", dir.file("missing.hex"), hex, "-b9600"}).GetFileParam(), hex);
  EXPECT_EQ(P({"-c1", dir.path()}).GetFileParam(), "");  // a folder is no file
  EXPECT_EQ(P({}).GetFileParam(), "");
}

TEST(CommandParams, FromArgv) {
  const char* argv[] = {"prog", "-b115200", nullptr};
  cCommandParams p(2, argv);
  EXPECT_EQ(p.GetParam("-b"), "115200");
  EXPECT_EQ(p.Param(5), "");
}

}  // namespace
