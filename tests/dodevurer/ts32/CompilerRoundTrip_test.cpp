// The compiler's side of a 32-bit build around the real driver: the command line as the
// compiler builds it, tsCorvane32 from the kit folder, and the compiler's reading of the results
// file (its error import and its success block).
#include <gtest/gtest.h>

#include "compiler/driver/cASTError.h"
#include "compiler/sequence/cConsole.h"
#include "dodevurer/toolchain32/cCross32.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/TestPaths.h"

namespace {

using V = std::vector<std::string>;

const std::string kDriver = cvtest::KitDir() + "/bin/dodevurer/corvane32/tsCorvane32";

class RoundTrip32 : public ::testing::Test {
 protected:
  cvtest::ScratchDir dir;
  std::string basic, generated;

  void SetUp() override {
    if (ts::tc32::CrossTool("gcc").empty() ||
        !plat::FileExists(cvtest::KitDir() + "/bin/dodevurer/corvane32/gcc/pic32mx/lib/libgcc.a"))
      GTEST_SKIP() << "mipsel-linux-gnu tools or the kit's PIC32 library missing";
    std::string text;
    ASSERT_TRUE(plat::ReadFileBytes(cvtest::SourceDir() + "/tests/dodevurer/fixtures/blink32.c", text));
    basic = dir.write("blink32.bas", "' the BASIC source\r\n");
    generated = dir.write("blink32.c", text);
  }

  // Runs the driver with the compiler's command line for kind 6, core 2.
  void Build(const cv::TDodevurerValues& values) {
    cv::TConsoleFields fields;
    fields.file = generated;
    fields.device = "32MX150F128B";
    fields.oscillator = "40000000";
    cv::TDodevurerArguments a = cv::BuildDodevurerArguments(cv::dkGCC, 2, fields, values);
    ASSERT_EQ(a.refused, "");
    plat::ProcessOptions o;
    o.program = kDriver;
    o.args = a.args;
    o.timeoutMs = 120000;
    auto r = plat::RunProcess(o);
    ASSERT_TRUE(r.Succeeded()) << r.Describe();
  }
};

TEST_F(RoundTrip32, SuccessBecomesTheCompilersSuccessBlock) {
  cv::TDodevurerValues values;
  values.optimisationLevel = "1";
  values.maxRom = 131072;
  values.gccCmdCompile = "-DEXTRA=\"a b\"";  // a value with blanks and quotes arrives as one
  values.gccCmdLink = "-Wl,--cref";
  Build(values);
  std::string qve = dir.read("blink32.qve");
  V lines = plat::SplitLines(qve);
  ASSERT_EQ(lines.size(), 2u) << qve;
  std::string rom = plat::Split(lines[0], ',').at(1);
  cv::TASTError errors;
  EXPECT_FALSE(errors.ImportAssemblerErrors(basic));
  cv::TSuccessFacts facts;
  facts.device = "32MX150F128B";
  facts.clockMHz = 40;
  facts.maxRom = 131072;
  facts.ramUsed = 32;
  facts.ramSize = 32768;
  EXPECT_TRUE(errors.RewriteResults(basic, facts, false));
  V block = plat::SplitLines(dir.read("blink32.qve"));
  ASSERT_GE(block.size(), 3u);
  EXPECT_EQ(block[0], "SUCCESS");
  EXPECT_EQ(block[2], "ROM, " + rom + ", 131072");
}

TEST_F(RoundTrip32, CompileErrorsBecomeErrorsAtLineZero) {
  std::string text = dir.read("blink32.c");
  text.replace(text.find("   TRISB.val = 0;"), 17, "   TRISB.val = MISSING;");
  dir.write("blink32.c", text);
  Build({});
  cv::TASTError errors;
  EXPECT_TRUE(errors.ImportAssemblerErrors(basic));
  V got = errors.LineTexts();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], "ERROR, \"\", 0, 0, \"[GCC] 'MISSING' undeclared (first use in this function)\"");
}

TEST_F(RoundTrip32, LinkFailureIsAnError) {
  cv::TDodevurerValues values;
  values.gccLink = dir.file("no such script.ld");
  Build(values);
  cv::TASTError errors;
  EXPECT_TRUE(errors.ImportAssemblerErrors(basic));
  EXPECT_EQ(errors.LineTexts(),
            (V{"ERROR, \"\", 0, 0, \"ERROR - Unable to locate linker file (no such script.ld)\""}));
}

}  // namespace
