#include "compiler/driver/cFileTypes.h"

#include <gtest/gtest.h>

#include "support/ParamName.h"

#include "support/KitFolder.h"

namespace {

TEST(GeneratedFileExtension, ByKind) {
  const char* want[] = {".bin", ".pbp", ".gds", ".gds", ".bin", ".gds", ".c", ".txt", ".txt"};
  for (uint8_t kind = 0; kind < 9; ++kind)
    EXPECT_EQ(cv::GeneratedFileExtension(kind), want[kind]) << int(kind);
  EXPECT_EQ(cv::GeneratedFileExtension(255), ".txt");
}

struct PathCase {
  const char* source;
  const char* stem;
};

class DerivedPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(DerivedPaths, ReplaceOnlyTheFileNamesExtension) {
  const PathCase& c = GetParam();
  const std::string stem = c.stem;
  EXPECT_EQ(cv::SourceWithoutExtension(c.source), stem);
  EXPECT_EQ(cv::IntermediateFile(c.source, 0), stem + ".bin");
  EXPECT_EQ(cv::IntermediateFile(c.source, 6), stem + ".c");
  EXPECT_EQ(cv::DeviceInfoFile(c.source), stem + ".inf");
  EXPECT_EQ(cv::CompileResultsFile(c.source), stem + ".qve");
}

INSTANTIATE_TEST_SUITE_P(Table, DerivedPaths,
                         ::testing::Values(PathCase{"/work/blink.bas", "/work/blink"},
                                           PathCase{"/work/proj.v2/main.bas", "/work/proj.v2/main"},
                                           PathCase{"/work/proj.v2/main", "/work/proj.v2/main"},
                                           PathCase{"/my.dir/file", "/my.dir/file"},
                                           PathCase{"/w/a.b.bas", "/w/a.b"},
                                           PathCase{"rel.d/x.BAS", "rel.d/x"}),
                         CVTEST_NAME_BY(source));

TEST(GeneratedFileExtension, SelectedKindAndSourceTest) {
  cvtest::KitFolder kit;
  kit.program("bin/dodevurer/corvane08/Corvane08");
  kit.program("bin/dodevurer/corvane16/tsCorvane16");
  kit.use();
  EXPECT_EQ(cv::GeneratedFileExtension(), ".c");
  EXPECT_TRUE(cv::IsGeneratedSourceFile("/w/main.C"));
  EXPECT_FALSE(cv::IsGeneratedSourceFile("/w/main.bas"));
  EXPECT_FALSE(cv::IsGeneratedSourceFile("/w/x.c/main"));
  ASSERT_TRUE(cv::SelectDodevurer("Corvane 8"));
  EXPECT_EQ(cv::GeneratedFileExtension(), ".bin");
  EXPECT_TRUE(cv::IsGeneratedSourceFile("/w/main.bin"));
}

}  // namespace
