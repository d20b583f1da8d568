#include "dodevurer/common/cDriverFrame.h"

#include <gtest/gtest.h>

#include <ostream>

#include "dodevurer/CaseName.h"

#include "dodevurer/StandinKit.h"
#include "platform/Paths.h"
#include "support/TestPaths.h"

namespace {

using ts::TDriverFrame;
using V = std::vector<std::string>;

TDriverFrame Frame(V args) {
  args.insert(args.begin(), "/kit/bin/dodevurer/corvane16/tsCorvane16");
  return TDriverFrame(std::move(args), "24HJ128GP502", "16000000");
}

// ---- source path and the names derived from it ----

struct PathCase {
  const char* name;
  const char* file;   // written below the scratch folder when not empty
  const char* param;  // the first parameter, below the scratch folder ("" for none)
  bool withSwitch;    // a second parameter follows
  bool kept;          // the source path is taken
  const char* base;   // expected base path below the scratch folder ("" for an empty base)
  const char* sourceName;
};

// Shown in test names and failures.
void PrintTo(const PathCase& c, std::ostream* os) {
  *os << cvtest::CaseName(c.name);
}

class SourcePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(SourcePath, DerivedNames) {
  const auto& c = GetParam();
  cvtest::ScratchDir dir;
  if (*c.file) dir.write(c.file, "int x;\n");
  V args;
  if (*c.param) args.push_back(c.param[0] == '-' ? std::string(c.param) : dir.file(c.param));
  if (c.withSwitch) args.push_back("-pic24FJ64GA002");
  TDriverFrame f = Frame(args);
  f.TakeSourcePath();
  EXPECT_EQ(f.SourcePath, c.kept ? dir.file(c.param) : "");
  std::string base = *c.base ? dir.file(c.base) : "";
  EXPECT_EQ(f.BasePath, base);
  EXPECT_EQ(f.ResultsPath, base + ".qve");
  EXPECT_EQ(f.SourceName, c.sourceName);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SourcePath,
    ::testing::Values(PathCase{"Plain", "blink.c", "blink.c", true, true, "blink", "blink"},
                      PathCase{"TwoDots", "blink.v2.c", "blink.v2.c", true, true, "blink.v2", "blink.v2"},
                      // A dot in a folder is no extension: the results file stays beside the source.
                      PathCase{"DotInFolder", "my.dir/blink", "my.dir/blink", true, true, "my.dir/blink",
                               "blink"},
                      // A missing file is no source, but the results go where the compiler looks for them.
                      PathCase{"Missing", "", "gone.c", true, false, "gone", ""},
                      // The path alone, without any switch, is not taken at all.
                      PathCase{"NoSwitch", "blink.c", "blink.c", false, false, "", ""},
                      PathCase{"NoParameters", "", "", false, false, "", ""},
                      // Switches only: no source, and no results file named after a switch.
                      PathCase{"SwitchFirst", "", "-pic24FJ64GA002", true, false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- switches ----

TEST(DriverSwitches, DefaultsWithoutSwitches) {
  TDriverFrame f = Frame({"x.c", "-osc8000000"});
  f.ReadDevice();
  f.ReadClock();
  f.ReadOptimise();
  f.ReadExtraCompileOptions();
  f.ReadExtraAssemblerOptions();
  f.ReadExtraLinkOptions();
  f.ReadLinkScript();
  f.ReadSmallCode();
  EXPECT_EQ(f.Device, "24HJ128GP502");
  EXPECT_EQ(f.Clock, "8000000");
  EXPECT_EQ(f.OptimiseOption, "-O0");
  EXPECT_EQ(f.ExtraCompileOptions, "");
  EXPECT_EQ(f.ExtraAssemblerOptions, "");
  EXPECT_EQ(f.ExtraLinkOptions, " ");
  EXPECT_EQ(f.LinkScriptOverride, "");
  EXPECT_TRUE(f.LargeCode);
}

TEST(DriverSwitches, ValuesAsWrittenWithSwitchesInAnyCase) {
  TDriverFrame f = Frame({"x.c", "-PIC24fj64Ga002", "-OSC32000000", "-Optims", "-clb-Wall -DX=1",
                          "-cla--defsym=A=1", "-SMALLCODE", "-linkmy.gld"});
  f.ReadDevice();
  f.ReadClock();
  f.ReadOptimise();
  f.ReadExtraCompileOptions();
  f.ReadExtraAssemblerOptions();
  f.ReadLinkScript();
  f.ReadSmallCode();
  EXPECT_EQ(f.Device, "24fj64Ga002");
  EXPECT_EQ(f.Clock, "32000000");
  EXPECT_EQ(f.OptimiseOption, "-Os");
  EXPECT_EQ(f.ExtraCompileOptions, " -Wall -DX=1");
  EXPECT_EQ(f.ExtraAssemblerOptions, " --defsym=A=1");
  EXPECT_EQ(f.LinkScriptOverride, "my.gld");
  EXPECT_FALSE(f.LargeCode);
}

TEST(DriverSwitches, OptimiseWithEmptyValueIsBareO) {
  TDriverFrame f = Frame({"x.c", "-optim"});
  f.ReadOptimise();
  EXPECT_EQ(f.OptimiseOption, "-O");
}

struct LinkOptionCase {
  bool present;
  const char* value;
  const char* want;
};

// Shown in test names and failures.
void PrintTo(const LinkOptionCase& c, std::ostream* os) {
  *os << cvtest::CaseName(c.value);
}

class ReworkLinkOptions : public ::testing::TestWithParam<LinkOptionCase> {};

TEST_P(ReworkLinkOptions, Text) {
  EXPECT_EQ(ts::ReworkLinkOptions(GetParam().present, GetParam().value), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReworkLinkOptions,
    ::testing::Values(LinkOptionCase{false, "", " "}, LinkOptionCase{true, "", " "},
                      LinkOptionCase{true, "-Wl,--defsym=_min_heap_size=512", " --defsym=_min_heap_size=512"},
                      LinkOptionCase{true, "-Wl,-Map=x.map -Wl,--cref", " -Map=x.map  --cref"},
                      LinkOptionCase{true, "  --gc-sections  ", " --gc-sections"}));

// ---- the GCC error filter ----

struct FilterCase {
  V output;
  V lines;
};

// Shown in test names and failures.
void PrintTo(const FilterCase& c, std::ostream* os) {
  *os << cvtest::CaseName((c.output.empty() ? std::string() : c.output[0]));
}

class GccErrorFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(GccErrorFilter, ResultLines) {
  EXPECT_EQ(TDriverFrame::GccErrorLines(GetParam().output), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GccErrorFilter,
    ::testing::Values(
        FilterCase{{"blink.c: In function 'main':", "blink.c:12:4: error: 'FOO' undeclared (first use)."},
                   {"ERROR AT LINE [0] [GCC] 'FOO' undeclared (first use)"}},
        FilterCase{{"x.c:1:1: error: two stops.."}, {"ERROR AT LINE [0] [GCC] two stops."}},
        FilterCase{{"x.s:2: Error: invalid operands (mov.b)."},
                   {"ERROR AT LINE [0] [GCC] invalid operands (mov.b)"}},
        FilterCase{{"x.c:1:1: error:    spaced .  "}, {"ERROR AT LINE [0] [GCC] spaced"}},
        // The message is what follows " error: ": nothing after it gives an empty message.
        FilterCase{{"x.c:1:1: error: "}, {"ERROR AT LINE [0] [GCC] "}},
        FilterCase{{"error: no blank in front", "x.c:3: warning: unused", "ERROR : System -> ExecuteGCC()"},
                   {}},
        FilterCase{{"a.c:1: error: one", "a.c:2: error: two"},
                   {"ERROR AT LINE [0] [GCC] one", "ERROR AT LINE [0] [GCC] two"}}));

class ResultsFile : public ::testing::Test {
 protected:
  cvtest::ScratchDir dir;
  TDriverFrame f = Frame({dir.write("blink.c", "x"), "-pic24FJ64GA002"});
  void SetUp() override { f.TakeSourcePath(); }
  std::string Results() const { return dir.read("blink.qve"); }
};

TEST_F(ResultsFile, GccErrorsReplaceTheFileOnlyWhenThereAreAny) {
  dir.write("blink.qve", "OLD\r\n");
  EXPECT_TRUE(f.ReportGccErrors({"no message here"}).empty());
  EXPECT_EQ(Results(), "OLD\r\n");
  EXPECT_EQ(f.ReportGccErrors({"x.c:1:2: error: bad."}).size(), 1u);
  EXPECT_EQ(Results(), "ERROR AT LINE [0] [GCC] bad\r\n");
}

TEST_F(ResultsFile, SuccessIsTwoLinesWithTheSwitchTextsAsGiven) {
  f.ReadDevice();
  f.RomUsed = "1234";
  f.WriteSuccess();
  EXPECT_EQ(Results(), "24FJ64GA002,1234,2,16000000\r\nSUCCESS\r\n");
}

TEST_F(ResultsFile, DefaultSuccessLine) {
  TDriverFrame d = Frame({dir.file("blink.c"), "-x"});
  d.TakeSourcePath();
  d.WriteSuccess();
  EXPECT_EQ(Results(), "24HJ128GP502,0,2,16000000\r\nSUCCESS\r\n");
}

TEST_F(ResultsFile, FailureLinesNameTheSourceFile) {
  f.WriteSourceMissing();
  EXPECT_EQ(Results(), "ERROR AT LINE [0] ERROR - Unable to locate source file (blink.c)\r\n");
  f.WriteLinkingFailed();
  EXPECT_EQ(
      Results(),
      "ERROR AT LINE [0] ERROR - One or more errors have been reported during linking, build sourcefile in "
      "MPLAB to identify cause (blink.c)\r\n");
  f.WriteHexFailed();
  EXPECT_EQ(Results(),
            "ERROR AT LINE [0] ERROR - One or more errors have been reported when generating HEX file, build "
            "sourcefile in MPLAB to identify cause (blink.c)\r\n");
}

TEST_F(ResultsFile, LineBreaksFromTheCommandLineNeverMakeExtraLines) {
  // A device text with a line break must not give the compiler a second, forged line.
  TDriverFrame d = Frame({dir.file("blink.c"), "-pic24FJ\r\nSUCCESS"});
  d.TakeSourcePath();
  d.ReadDevice();
  d.WriteSuccess();
  EXPECT_EQ(cvtest::ResultLines(dir.file("blink.qve")), (V{"24FJ  SUCCESS,0,2,16000000", "SUCCESS"}));
}

TEST_F(ResultsFile, DeleteResultsFile) {
  dir.write("blink.qve", "OLD\r\n");
  f.DeleteResultsFile();
  EXPECT_FALSE(plat::FileExists(dir.file("blink.qve")));
  f.DeleteResultsFile();  // nothing to delete is fine
}

// ---- hexadecimal figures of the map and link report ----

struct HexCase {
  const char* line;
  bool found;
  unsigned long long value;
};

// Shown in test names and failures.
void PrintTo(const HexCase& c, std::ostream* os) {
  *os << cvtest::CaseName(c.line);
}

class LeadingHex : public ::testing::TestWithParam<HexCase> {};

TEST_P(LeadingHex, Value) {
  unsigned long long v = 99;
  EXPECT_EQ(ts::LeadingHexAfter0x(GetParam().line, v), GetParam().found);
  if (GetParam().found) {
    EXPECT_EQ(v, GetParam().value);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LeadingHex,
    ::testing::Values(HexCase{"total program memory used   :  0x2b68  11112", true, 0x2b68},
                      HexCase{"x 0x  1a2c (6700)", true, 0x1a2c},
                      HexCase{"x 0x1A2C", true, 1},  // digits are lower case: callers lower-case first
                      HexCase{"no figure", false, 0}, HexCase{"x 0xzz", false, 0},
                      HexCase{"x 0x10 y 0x20", true, 0x10}, HexCase{"x 0x123456789abcdef01", false, 0}));

}  // namespace
