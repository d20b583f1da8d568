// The code explorer's re-parse of a small multi-file project in a temporary kit folder: the
// tree it builds, compared as indented text with the reviewed file beside this test; editor
// buffers standing in for files; a project that stops parsing half-way; cancelling; and a
// compilation and an explore run from two threads at once (the compiler lock keeps them apart;
// the thread-sanitizer build of scripts/tsan runs this case too).
#include "compiler/sequence/cExplorerParse.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cProject.h"
#include "compiler/sequence/cCompiler.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/EnvGuard.h"
#include "support/KitFolder.h"

namespace {

using cv::TExplorerItem;

constexpr const char* kDevice = "24HJ128GP502";

class ExplorerParse : public ::testing::Test {
 protected:
  cvtest::KitFolder kit;
  cvtest::ScratchDir work;
  cvtest::EnvGuard env;

  void SetUp() override {
    kit.program("bin/dodevurer/corvane16/tsCorvane16", cvtest::ToolPath("ts_record"));
    for (const char* folder : {"Includes", "Library", "UserLibrary"}) kit.mkdir(folder);
    kit.use();
    cv::InitialiseCompilerServices();
    env.set("CVTEST_RECORD", work.file("toolsuite.record"));
    ASSERT_TRUE(cv::SelectDodevurer("Corvane 16"));
    cv::Compiler().SetDodevurerProgramPath(cv::GetDodevurerProgramPath());
    cv::Project().SetDevice("");
    kit.write(std::string("Includes/") + kDevice + ".bas",
              "#const _core = 24\r\n#const _maxrom = 65536\r\nMODULE Chip\r\nPublic Const DEVICE_ID = 7\r\n"
              "END MODULE\r\n");
  }
  void TearDown() override { cv::Project().SetDevice(""); }

  // A small project: the program imports Shapes and Util, and Util imports Shapes again.
  std::string WriteProject() {
    work.write("Shapes.bas",
               "Module Shapes\r\n"
               "Public Enum TColour As Byte\r\n"
               "  Red\r\n"
               "  Green = 5\r\n"
               "End Enum\r\n"
               "Public Structure TPoint\r\n"
               "  Dim X As Byte\r\n"
               "  Dim Y As Byte\r\n"
               "End Structure\r\n"
               "Const Hidden = 3\r\n"
               "End Module\r\n");
    work.write("Util.bas",
               "Module Util\r\n"
               "Imports \"Shapes.bas\"\r\n"
               "Public Const Limit = 15\r\n"
               "Public Dim Counter As Byte\r\n"
               "Dim Scratch As Byte\r\n"
               "End Module\r\n");
    return work.write("main.bas", std::string("Device = ") + kDevice +
                                      "\r\n"
                                      "Imports \"Shapes.bas\"\r\n"
                                      "Imports \"Util.bas\"\r\n"
                                      "Const Ready = 2 > 1\r\n"
                                      "Const Name = \"probe\"\r\n"
                                      "Dim Total As Byte\r\n"
                                      "Dim Table(4) As Byte\r\n"
                                      "Dim Corner As TPoint\r\n");
  }

  // One line per item: indent, name, detail, then [P] public, [F] file entry, image.
  static void Dump(const TExplorerItem& item, int level, std::string& out) {
    for (const TExplorerItem* child = item.FirstChild(); child; child = child->Next()) {
      out += std::string(level * 2, ' ') + child->name + child->detail;
      if (child->isPublic) out += " [P]";
      if (child->isFile) out += " [F]";
      if (child->image != -1 && child->kind != cv::kExplorerGroup) out += " #" + std::to_string(child->image);
      out += "\n";
      Dump(*child, level + 1, out);
    }
  }
  static std::string Tree(cv::TExplorerParse& parse) {
    std::string out;
    Dump(parse.Model().Root(), 0, out);
    return out;
  }
  static std::string Expected(const std::string& name) {
    std::string text;
    EXPECT_TRUE(plat::ReadFileBytes(cvtest::SourceDir() + "/tests/compiler/sequence/data/" + name, text))
        << name;
    return text;
  }
};

TEST_F(ExplorerParse, AProjectBecomesTheReviewedTree) {
  const std::string source = WriteProject();
  cv::TExplorerParse parse;
  parse.Execute(source);
  EXPECT_FALSE(parse.Failed());
  EXPECT_FALSE(parse.Cancelled());
  EXPECT_TRUE(parse.Ok()) << plat::JoinCrLf(cv::ASTError().LineTexts());
  EXPECT_EQ(parse.Device(), kDevice);
  EXPECT_EQ(Tree(parse), Expected("explorer_project.txt"));
  // The file entry of a module names the file as it is written on disk.
  const TExplorerItem* util = parse.Model().FindItemByFile(work.file("Util.bas"));
  ASSERT_NE(util, nullptr);
  EXPECT_EQ(util->name, "Util");
}

TEST_F(ExplorerParse, AnEditorBufferStandsInForTheFileOnDisk) {
  const std::string source = WriteProject();
  cv::TExplorerParse parse;
  parse.OnSourceRequest = [&](const std::string& file, std::vector<std::string>& lines, bool& found) {
    if (!plat::EqualsNoCase(plat::ExtractFileName(file), "main.bas")) return;
    lines = {std::string("Device = ") + kDevice, "Const Edited = 42"};
    found = true;
  };
  parse.Execute(source);
  const std::string tree = Tree(parse);
  EXPECT_NE(tree.find("Edited = 42"), std::string::npos) << tree;
  EXPECT_EQ(tree.find("Total"), std::string::npos) << tree;
}

TEST_F(ExplorerParse, WhatWasDeclaredBeforeAFaultStaysAndAMissingImportIsNotOk) {
  const std::string source = work.write("broken.bas", std::string("Device = ") + kDevice +
                                                          "\r\n"
                                                          "Imports \"Nowhere.bas\"\r\n"
                                                          "Const First = 1\r\n"
                                                          "Const = \r\n"
                                                          "Const Later = 2\r\n");
  cv::TExplorerParse parse;
  parse.Execute(source);
  EXPECT_FALSE(parse.Failed());
  EXPECT_FALSE(parse.Ok());
  const std::string tree = Tree(parse);
  EXPECT_NE(tree.find("First = 1"), std::string::npos) << tree;
}

TEST_F(ExplorerParse, ACancelledRunReportsCancelledAndNoFailure) {
  const std::string source = WriteProject();
  cv::TExplorerParse parse;
  parse.Cancel();
  parse.Execute(source);
  EXPECT_TRUE(parse.Cancelled());
  EXPECT_FALSE(parse.Failed());
}

// The explorer and a compilation share the preprocessor store, the diagnostics and the file
// finder; each holds the compiler lock for its whole run, so both see consistent results.
TEST_F(ExplorerParse, AnExploreAndACompileInTwoThreadsDoNotRace) {
  const std::string source = WriteProject();
  cv::TExplorerParse reference;
  reference.Execute(source);
  const std::string expected = Tree(reference);

  std::vector<std::string> trees;
  std::thread explorer([&] {
    for (int round = 0; round < 4; ++round) {
      cv::TExplorerParse parse;
      parse.Execute(source);
      trees.push_back(Tree(parse));
    }
  });
  for (int round = 0; round < 4; ++round) cv::Compiler().Compile(source, true);
  explorer.join();
  ASSERT_EQ(trees.size(), 4u);
  for (const std::string& tree : trees) EXPECT_EQ(tree, expected);
}

}  // namespace
