// The console compiler on programs whose variable, structure and array declarations are wrong:
// the numbered diagnostics of the declaration nodes reach the project file with the source file,
// line and column, and nothing is handed to a toolsuite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/KitFolder.h"
#include "support/TestPaths.h"

namespace {

class DeclarationDiagnostics : public ::testing::Test {
 protected:
  cvtest::KitFolder kit;
  cvtest::ScratchDir work;
  std::string record;

  void SetUp() override {
    kit.program("Corvane", cvtest::KitDir() + "/Corvane");
    for (const char* folder : {"Includes", "Library", "UserLibrary"}) kit.mkdir(folder);
    kit.program("bin/dodevurer/corvane16/tsCorvane16", cvtest::ToolPath("ts_record"));
    kit.write("Includes/24HJ128GP502.bas", "#const _core = 24\r\n");
    record = work.file("toolsuite.record");
  }

  // The COMPILE_ERROR section of the project file after compiling the source.
  std::string CompileErrors(const std::string& source) {
    plat::ProcessOptions o;
    o.program = kit.file("Corvane");
    o.args = {source};
    o.workingFolder = work.path();
    o.environment["CVTEST_RECORD"] = record;
    o.environment["CVTEST_MODE"] = "success";
    o.timeoutMs = 60000;
    plat::ProcessResult r = plat::RunProcess(o);
    EXPECT_EQ(r.status, plat::ProcessResult::Status::Exited) << r.Describe();
    EXPECT_FALSE(plat::FileExists(record));
    plat::IniFile cvp(plat::ChangeFileExt(source, ".cvp"));
    return plat::JoinCrLf(cvp.ReadSectionValues("COMPILE_ERROR"));
  }
};

TEST_F(DeclarationDiagnostics, ErrorsOfArrayBoundsAndStructureMembersCarryTheirPositions) {
  const std::string source = work.write("decl.bas",
                                        "Structure TRec\r\n"
                                        "  Dim Count As Byte\r\n"
                                        "  Dim Bad As Nowhere\r\n"
                                        "End Structure\r\n"
                                        "Dim Table(1 To 4) As Byte\r\n");
  const std::string errors = CompileErrors(source);
  EXPECT_NE(errors.find("|" + source + "|, 3, 14, |Invalid variable type : Nowhere|"), std::string::npos)
      << errors;
  EXPECT_NE(errors.find("|" + source + "|, 5, 11, |Lower array bounds must equal zero|"), std::string::npos)
      << errors;
}

}  // namespace
