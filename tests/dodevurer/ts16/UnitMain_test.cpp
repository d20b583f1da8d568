// The 16-bit driver's run with stand-in tools in a scratch program folder: argument vectors of
// every step, the start-up objects, the peephole pass on the compiler's output, every failure
// line, and the real program from the kit folder, where no 16-bit tool chain is installed.
#include "dodevurer/ts16/UnitMain.h"

#include <gtest/gtest.h>

#include <ostream>

#include "dodevurer/CaseName.h"

#include "dodevurer/StandinKit.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "support/TestPaths.h"

namespace {

using ts::ts16::TForm1;
using V = std::vector<std::string>;

class Driver16 : public ::testing::Test {
 protected:
  cvtest::ScratchDir dir;
  cvtest::StandinKit kit{dir, {"coff-cc1", "coff-as", "coff-ld", "coff-bin2hex"}};
  std::string lib() const { return kit.ProgramFolder() + "/gcc/lib"; }

  void SetUp() override {
    // The kit's prebuilt start-up objects and the start-up sources.
    dir.write("kit/gcc/lib/crt0_standard.o", "crt0");
    dir.write("kit/gcc/lib/data_init_standard.o", "data init");
    dir.write("kit/gcc/lib/crt0_standard.s", "; crt0 source");
    dir.write("kit/gcc/lib/data_init_standard.S", "; data init source");
  }
  std::string Source(const std::string& body = "//ASM:\tmov.b\tWREG,_x\n//ASM:\tmov.b\t_x,WREG\n") {
    return dir.write("work/blink.c", body);
  }
  V Run(V switches, const std::string& source = "") {
    switches.insert(switches.begin(), source.empty() ? Source() : source);
    switches.insert(switches.begin(), kit.ProgramFolder() + "/tsCorvane16");
    TForm1 f(switches, kit.ProgramFolder());
    f.TimerTimer();
    return cvtest::ResultLines(dir.file("work/blink.qve"));
  }
};

TEST_F(Driver16, DefaultDeviceLinksTheKitsStartupObjects) {
  V lines = Run({"-pic24HJ128GP502", "-osc16000000"});
  EXPECT_EQ(lines, (V{"24HJ128GP502,6700,2,16000000", "SUCCESS"}));
  EXPECT_EQ(kit.RunNames(), (V{"coff-cc1", "coff-as", "coff-ld", "coff-bin2hex"}));
  auto runs = kit.Runs();
  for (const auto& r : runs) EXPECT_EQ(r.cwd, plat::AbsolutePath(dir.file("work")));
  const std::string root = kit.ProgramFolder();
  EXPECT_EQ(runs[0].args, (V{"-quiet", "blink.c", "-o", "blink.s", "-O0", "-I" + root + "/gcc/h",
                             "-mresource=" + root + "/gcc/bin/../c30_device.info", "-mcpu=24HJ128GP502",
                             "-fno-short-double", "-fpch-preprocess", "-mlarge-code"}));
  EXPECT_EQ(runs[1].args, (V{"blink.s", "-o", "blink.o", "-a=blink.lst", "-p24HJ128GP502"}));
  EXPECT_EQ(runs[2].args, (V{"blink.o", lib() + "/crt0_standard.o", lib() + "/data_init_standard.o", "-o",
                             "blink.cof", "-T" + root + "/gcc/gld/p24HJ128GP502.gld", "-mpic30_coff", "-l",
                             lib() + "/libm-coff.a", "--Map=blink.map", "--data-init", "--report-mem"}));
  EXPECT_EQ(runs[3].args, (V{"blink.cof"}));
}

TEST_F(Driver16, PeepholePassRunsBetweenCompilerAndAssembler) {
  Run({"-pic24HJ128GP502"});
  // The assembler copied what it was given into the object.
  EXPECT_EQ(dir.read("work/blink.o"), "\tmov.b\tWREG,_x\r\n;\tmov.b\t_x,WREG\r\n");
}

TEST_F(Driver16, OtherDeviceBuildsItsOwnStartupObjectsInAPrivateFolder) {
  V lines = Run({"-pic24FJ64GA002", "-optim1", "-smallcode", "-clb-mno-pa", "-cla--no-relax", "-linkmy.gld",
                 "-cll-Wl,--heap=0"});
  EXPECT_EQ(lines.back(), "SUCCESS");
  EXPECT_EQ(kit.RunNames(),
            (V{"coff-as", "coff-cc1", "coff-as", "coff-cc1", "coff-as", "coff-ld", "coff-bin2hex"}));
  auto runs = kit.Runs();
  ASSERT_EQ(runs[0].args.size(), 5u);
  std::string crt0 = runs[0].args[2];
  std::string tmp = plat::ExtractFileDir(crt0);
  EXPECT_EQ(runs[0].args,
            (V{lib() + "/crt0_standard.s", "-o", tmp + "/crt0_standard.o", "-p24FJ64GA002", "-I" + lib()}));
  EXPECT_EQ(runs[1].args, (V{"-E", lib() + "/data_init_standard.S", "-o", tmp + "/data_init_standard.pre"}));
  EXPECT_EQ(runs[2].args, (V{tmp + "/data_init_standard.pre", "-o", tmp + "/data_init_standard.o",
                             "-p24FJ64GA002", "-I" + lib()}));
  EXPECT_EQ(runs[3].args,
            (V{"-mno-pa", "-quiet", "blink.c", "-o", "blink.s", "-O1", "-I" + kit.ProgramFolder() + "/gcc/h",
               "-mresource=" + kit.ProgramFolder() + "/gcc/bin/../c30_device.info", "-mcpu=24FJ64GA002",
               "-fno-short-double", "-fpch-preprocess"}));
  EXPECT_EQ(runs[4].args, (V{"--no-relax", "blink.s", "-o", "blink.o", "-a=blink.lst", "-p24FJ64GA002"}));
  EXPECT_EQ(runs[5].args,
            (V{"blink.o", tmp + "/crt0_standard.o", tmp + "/data_init_standard.o", "-o", "blink.cof",
               "-T" + kit.ProgramFolder() + "/gcc/gld/my.gld", "-mpic30_coff", "-l", lib() + "/libm-coff.a",
               "--Map=blink.map", "--data-init", "--report-mem", "--heap=0"}));
  // The linker found the start-up objects built in this run; the folder went with the run.
  EXPECT_NE(tmp, lib());
  EXPECT_FALSE(plat::DirectoryExists(tmp));
}

TEST_F(Driver16, DeviceComparisonIsExact) {
  // The default device written in lower case counts as another device.
  Run({"-pic24hj128gp502"});
  EXPECT_EQ(kit.RunNames().front(), "coff-as");
  EXPECT_EQ(kit.RunNames().size(), 7u);
}

TEST_F(Driver16, FailedStartupBuildNeverLinksOldObjects) {
  // Without start-up sources the start-up build fails; objects of an earlier run, wherever they
  // were, must not be linked instead: the link fails.
  plat::DeleteFile(dir.file("kit/gcc/lib/crt0_standard.s"));
  V lines = Run({"-pic24FJ64GA002"});
  EXPECT_EQ(lines, (V{"ERROR AT LINE [0] ERROR - One or more errors have been reported during linking, build "
                      "sourcefile in MPLAB to identify cause (blink.c)"}));
}

TEST_F(Driver16, DeviceScriptFoundInAnyLetterCase) {
  dir.write("kit/gcc/gld/p24FJ64GA002.gld", "/* script */");
  Run({"-pic24fj64ga002"});
  EXPECT_EQ(kit.Runs().back().name, "coff-bin2hex");
  V link = kit.Runs().at(5).args;
  EXPECT_EQ(link[5], "-T" + kit.ProgramFolder() + "/gcc/gld/p24FJ64GA002.gld");
}

TEST_F(Driver16, LibcWhenPresent) {
  dir.write("kit/gcc/lib/libc-coff.a", "!<arch>\n");
  Run({"-pic24HJ128GP502"});
  V link = kit.Runs().at(2).args;
  EXPECT_EQ(V(link.begin() + 7, link.begin() + 11),
            (V{"-l", lib() + "/libm-coff.a", "-l", lib() + "/libc-coff.a"}));
}

struct FailCase {
  const char* name;
  const char* body;  // of the C source
  V lines;
};

// Shown in test names and failures.
void PrintTo(const FailCase& c, std::ostream* os) {
  *os << cvtest::CaseName(c.name);
}

class Driver16Failures : public Driver16, public ::testing::WithParamInterface<FailCase> {};

TEST_P(Driver16Failures, Lines) {
  EXPECT_EQ(Run({"-pic24HJ128GP502"}, Source(GetParam().body)), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Driver16Failures,
    ::testing::Values(
        FailCase{
            "AssemblerErrors", "//STANDIN:as-error\n", {"ERROR AT LINE [0] [GCC] invalid operands (mov.b)"}},
        // The compiler runs without capture; a compile that wrote nothing is still a failure.
        FailCase{"SilentCompile",
                 "//STANDIN:compile-silent\n",
                 {"ERROR AT LINE [0] ERROR - Compiling failed without an error message (blink.c)"}},
        FailCase{"RomFull", "//STANDIN:rom-full\n", {"ERROR AT LINE [0] Out of ROM"}},
        FailCase{"Link",
                 "//STANDIN:link-fail\n",
                 {"ERROR AT LINE [0] ERROR - One or more errors have been reported during linking, build "
                  "sourcefile "
                  "in MPLAB to identify cause (blink.c)"}},
        FailCase{"Hex",
                 "//STANDIN:hex-fail\n",
                 {"ERROR AT LINE [0] ERROR - One or more errors have been reported when generating HEX file, "
                  "build "
                  "sourcefile in MPLAB to identify cause (blink.c)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Driver16, StaleAssemblerSourceNeverBecomesAProgram) {
  // An earlier run's blink.s must not be assembled when this run's compile writes none.
  dir.write("work/blink.s", "\tmov\tw1,w2\n");
  dir.write("work/blink.hex", ":00000001FF\n");
  V lines = Run({"-pic24HJ128GP502"}, Source("//STANDIN:compile-silent\n"));
  EXPECT_EQ(lines, (V{"ERROR AT LINE [0] ERROR - Compiling failed without an error message (blink.c)"}));
  EXPECT_FALSE(plat::FileExists(dir.file("work/blink.hex")));
}

TEST_F(Driver16, MissingToolsAreReportedInOrder) {
  struct Step {
    const char* tool;
    const char* line;
  } steps[] = {{"coff-cc1", "ERROR AT LINE [0] ERROR - Unable to locate compiler"},
               {"coff-as", "ERROR AT LINE [0] ERROR - Unable to locate assembler"},
               {"coff-ld", "ERROR AT LINE [0] ERROR - Unable to locate linker"},
               {"coff-bin2hex", "ERROR AT LINE [0] ERROR - Unable to locate coff to hex"}};
  // Each tool missing on its own, then all but the last: the first missing one is named.
  for (const auto& s : steps) {
    kit.Remove(s.tool);
    EXPECT_EQ(Run({"-pic24HJ128GP502"}), V{s.line});
    kit.Install(s.tool);
  }
  for (const auto& s : steps) kit.Remove(s.tool);
  EXPECT_EQ(Run({"-pic24HJ128GP502"}), V{steps[0].line});
  EXPECT_TRUE(kit.Runs().empty());
}

TEST_F(Driver16, MissingSourceComesAfterTheTools) {
  plat::CreateDirectories(dir.file("work"));
  TForm1 f(V{"x", dir.file("work/blink.c"), "-pic24HJ128GP502"}, kit.ProgramFolder());
  f.TimerTimer();
  EXPECT_EQ(cvtest::ResultLines(dir.file("work/blink.qve")),
            (V{"ERROR AT LINE [0] ERROR - Unable to locate source file ()"}));
}

struct ReportCase {
  V lines;
  const char* rom;
};

// Shown in test names and failures.
void PrintTo(const ReportCase& c, std::ostream* os) {
  *os << cvtest::CaseName((c.lines.empty() ? std::string("no lines") : c.lines[0]));
}

class ReadLinkReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReadLinkReport, Rom) {
  TForm1 f(V{"x"}, "/kit");
  f.ReadLinkReport(GetParam().lines);
  EXPECT_EQ(f.RomUsed, GetParam().rom);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadLinkReport,
    ::testing::Values(ReportCase{{"Total program memory used (bytes):  0x1a2c  (6700) 5%"}, "6700"},
                      ReportCase{{"  total PROGRAM memory used : 0X00FF"}, "255"},
                      ReportCase{{"total program memory used: n/a", "total program memory used 0x10"}, "16"},
                      ReportCase{
                          {"Link Error: COULD NOT ALLOCATE SECTION .text", "total program memory used 0x10"},
                          "error"},
                      ReportCase{{"total program memory used 0x10", "could not allocate section"}, "16"},
                      ReportCase{{"no report"}, "0"}, ReportCase{{}, "0"}));

TEST(Driver16Kit, WithoutToolChainTheUserGetsAClearError) {
  // As a user runs it: the program from the kit folder, which has no 16-bit tool chain.
  cvtest::ScratchDir dir;
  std::string source = dir.write("blink.c", "int main(void) { return 0; }\n");
  plat::ProcessOptions o;
  o.program = cvtest::KitDir() + "/bin/dodevurer/corvane16/tsCorvane16";
  o.args = {source, "-pic24HJ128GP502", "-osc32000000"};
  o.timeoutMs = 20000;
  auto r = plat::RunProcess(o);
  ASSERT_TRUE(r.Succeeded()) << r.Describe();
  EXPECT_EQ(dir.read("blink.qve"), "ERROR AT LINE [0] ERROR - Unable to locate compiler\r\n");
}

}  // namespace
