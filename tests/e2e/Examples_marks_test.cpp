// Every PIC18 example a user starts from builds the same with the back end's source-position marks
// handed to the assembler as comments as with the older labels: the shared build road
// (support/Basic_build.h) makes each native build both ways and compares messages, image, debug
// files, assembler errors and listing code. Here it runs over all of examples/, so an example no
// other suite builds is compared too; the examples for other cores are left to their own suites.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/Basic_build.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

// The examples whose device line names a PIC18 part.
std::vector<std::string> Pic18_examples() {
  std::vector<std::string> found;
  const std::string folder = plat::JoinPath(cvtest::SourceDir(), "examples");
  for (const std::string& name : plat::ListDirectory(folder, true, false)) {
    if (plat::LowerAscii(plat::ExtractFileExt(name)) != ".bas") continue;
    std::string text;
    if (!plat::ReadFileBytes(plat::JoinPath(folder, plat::ExtractFileName(name)), text)) continue;
    for (const std::string& line : plat::SplitLines(text)) {
      const std::string upper = plat::UpperAscii(plat::Trim(line));
      if (upper.rfind("DEVICE", 0) != 0) continue;
      if (upper.find("= 18F") != std::string::npos || upper.find("=18F") != std::string::npos)
        found.push_back(plat::ExtractFileName(name));
      break;
    }
  }
  return found;
}

TEST(ExamplesMarks, EveryPic18ExampleBuildsTheSameWithCommentMarks) {
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  const std::vector<std::string> examples = Pic18_examples();
  ASSERT_FALSE(examples.empty()) << "no PIC18 example found";
  for (const std::string& name : examples) {
    SCOPED_TRACE(name);
    cvtest::ScratchDir dir;
    std::string text;
    ASSERT_TRUE(plat::ReadFileBytes(plat::JoinPath(cvtest::SourceDir(), "examples/" + name), text));
    const cvtest::Basic_build c = cvtest::Build_basic_text(dir, text, "Corvane 8", plat::RemoveFileExt(name));
    EXPECT_FALSE(c.hexPath.empty()) << c.printed;
    EXPECT_TRUE(plat::FileExists(c.Beside(".idf"))) << c.printed;
  }
}

}  // namespace
