// The BASIC back ends as a user runs them: one small program compiled by the Corvane program for
// the rows "PICBasic PRO", "Gravine", "Pellion" and "Gravine 24", each with a stand-in toolsuite
// program of ours (ts_record) in the row's folder of a temporary kit. Each run must write the
// generated source beside the program (".pbp" or ".gds"), start the row's program once with the
// argument vector of its kind, hand it exactly that file, and write the text of the reviewed
// golden file under tests/golden/basic/ (dates, versions and place numbers masked).
//
// After a reviewed change of the generated text, regenerate the golden files with
//     CORVANE_UPDATE_GOLDEN=1 ctest --test-dir build -R CorvaneBasicBackEnds
// (each case then rewrites its file and reports itself skipped), read the diff, and commit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/KitFolder.h"
#include "support/ParamName.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;

// Without a device line, so that one source serves every row; the device comes with -p.
constexpr const char* kProgram =
    "' A small program compiled for each BASIC back end: a counted loop, unsigned and signed\r\n"
    "' arithmetic, a string joined from another and a character, and a port set.\r\n"
    "Clock = 16\r\n"
    "\r\n"
    "Dim Count As Byte\r\n"
    "Dim Total As Word\r\n"
    "Dim Delta As Short\r\n"
    "Dim First As String(8)\r\n"
    "Dim Name As String(12)\r\n"
    "\r\n"
    "Sub Main()\r\n"
    "   Total = 0\r\n"
    "   Delta = -5\r\n"
    "   For Count = 0 To 9\r\n"
    "      Total = Total + Count\r\n"
    "   Next\r\n"
    "   Delta = Delta - Count\r\n"
    "   Name = First + \"!\"\r\n"
    "   If Total > 40 Then\r\n"
    "      PORTB = 1\r\n"
    "   End If\r\n"
    "End Sub\r\n";

struct TBackEndCase {
  std::string name;
  const char* suite;      // -t value
  const char* device;     // -p value
  const char* program;    // the row's program below the kit folder
  const char* extension;  // of the generated file
  const char* golden;     // below tests/golden/basic
  Lines switches;         // the arguments after the file
};

std::ostream& operator<<(std::ostream& os, const TBackEndCase& c) {
  return os << c.name;
}

std::string FromHex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

// The stand-in's record: its argument vector and the bytes of the file it was handed.
struct TRecord {
  Lines args;
  std::string file;
};

TRecord ReadRecord(const std::string& text) {
  TRecord record;
  for (const std::string& line : plat::SplitLines(text)) {
    if (line.rfind("arg=", 0) == 0) record.args.push_back(FromHex(line.substr(4)));
    if (line.rfind("file=", 0) == 0) record.file = FromHex(line.substr(5));
  }
  return record;
}

// The header's date, time and compiler version, and the place numbers of temporaries, change
// from run to run and build to build; everything else is compared as written.
std::string Mask(const std::string& line) {
  static const std::regex header(R"(^('\* (Corvane Compiler|Date|Time) +: ).*$)");
  static const std::regex place(R"((_ADR|_[US][0-9]+)_[0-9]{5}\b)");
  std::string masked = std::regex_replace(line, header, "$1#");
  return std::regex_replace(masked, place, "$1_#####");
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BasicBackEnd : public ::testing::TestWithParam<TBackEndCase> {
 protected:
  cvtest::KitFolder kit;
  cvtest::ScratchDir work;

  void SetUp() override {
    kit.program("Corvane", cvtest::KitDir() + "/Corvane");
    for (const char* folder : {"Includes", "Library", "UserLibrary"})
      std::filesystem::copy(cvtest::KitDir() + "/" + folder, kit.file(folder),
                            std::filesystem::copy_options::recursive);
  }
};

TEST_P(BasicBackEnd, WritesTheGoldenSourceBesideTheProgramAndStartsTheRowsProgram) {
  const TBackEndCase& c = GetParam();
  kit.program(c.program, cvtest::ToolPath("ts_record"));
  const std::string source = work.write("prog.bas", kProgram);
  const std::string record = work.file("toolsuite.record");

  plat::ProcessOptions o;
  o.program = kit.file("Corvane");
  o.args = {source, std::string("-t") + c.suite, std::string("-p") + c.device};
  o.workingFolder = work.path();
  o.environment["CVTEST_RECORD"] = record;
  o.environment["CVTEST_MODE"] = "success";
  o.timeoutMs = 60000;
  const plat::ProcessResult run = plat::RunProcess(o);
  ASSERT_EQ(run.status, plat::ProcessResult::Status::Exited) << run.Describe();
  EXPECT_EQ(run.output.find("Error"), std::string::npos) << run.output;

  // The generated source stays beside the program.
  const std::string generated = work.file(std::string("prog") + c.extension);
  ASSERT_TRUE(plat::FileExists(generated)) << run.output;
  const std::string text = ReadFile(generated);
  EXPECT_FALSE(plat::FileExists(work.file("prog.bin")));
  EXPECT_FALSE(plat::FileExists(work.file("prog.inf")));

  // The row's program was started on that file with the switches of its kind.
  ASSERT_TRUE(plat::FileExists(record)) << "the row's program was not started";
  const TRecord started = ReadRecord(ReadFile(record));
  Lines expected{kit.file(c.program), generated};
  expected.insert(expected.end(), c.switches.begin(), c.switches.end());
  EXPECT_EQ(started.args, expected);
  EXPECT_EQ(started.file, text);

  // Every line ends with CR LF; the masked lines are the reviewed golden text.
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  Lines masked;
  for (const std::string& line : plat::SplitLines(text)) masked.push_back(Mask(line));
  const std::string goldenPath = cvtest::SourceDir() + "/tests/golden/basic/" + c.golden;
  if (const char* update = std::getenv("CORVANE_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream out(goldenPath, std::ios::binary | std::ios::trunc);
    for (const std::string& line : masked) out << line << "\n";
    GTEST_SKIP() << "rewrote " << goldenPath << ": review it before committing";
  }
  const std::string golden = ReadFile(goldenPath);
  ASSERT_FALSE(golden.empty()) << "no golden file " << goldenPath;
  const Lines want = plat::SplitLines(golden);
  for (size_t i = 0; i < want.size() && i < masked.size(); ++i)
    EXPECT_EQ(masked[i], want[i]) << c.golden << " line " << i + 1;
  EXPECT_EQ(masked.size(), want.size()) << c.golden;
}

// A source without statements still gives a whole source: the header, the jump to the main
// label, the main label and the end.
TEST_P(BasicBackEnd, ASourceWithoutStatementsWritesAWholeFrame) {
  const TBackEndCase& c = GetParam();
  kit.program(c.program, cvtest::ToolPath("ts_record"));
  const std::string source = work.write("empty.bas", "' nothing but a comment\r\n");
  const std::string record = work.file("toolsuite.record");

  plat::ProcessOptions o;
  o.program = kit.file("Corvane");
  o.args = {source, std::string("-t") + c.suite, std::string("-p") + c.device};
  o.workingFolder = work.path();
  o.environment["CVTEST_RECORD"] = record;
  o.environment["CVTEST_MODE"] = "success";
  o.timeoutMs = 60000;
  const plat::ProcessResult run = plat::RunProcess(o);
  ASSERT_EQ(run.status, plat::ProcessResult::Status::Exited) << run.Describe();

  const std::string generated = work.file(std::string("empty") + c.extension);
  ASSERT_TRUE(plat::FileExists(generated)) << run.output;
  Lines lines = plat::SplitLines(ReadFile(generated));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.front().rfind("'****", 0), 0u) << lines.front();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "   goto MAIN"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "MAIN:"), lines.end());
  EXPECT_EQ(lines.back(), "   end");
  ASSERT_TRUE(plat::FileExists(record));
  EXPECT_EQ(ReadRecord(ReadFile(record)).args.at(1), generated);
}

// The run-time routines of the library modes, one inside or beside another: "<=" and ">=" are one
// comparison call whose answer two tests read, an ordinal operand of a real routine is converted
// by the conversion routine's call first, and a routine's result is the argument of the next.
struct TRoutineCase {
  std::string name;
  const char* suite;
  const char* device;
  const char* program;  // the row's program below the kit folder
  const char* ini;      // the row's dodevurer.ini, empty for its own modes
};

void PrintTo(const TRoutineCase& c, std::ostream* os) {
  *os << c.name;
}

class RoutineCalls : public ::testing::TestWithParam<TRoutineCase> {
 protected:
  cvtest::KitFolder kit;
  cvtest::ScratchDir work;
};

TEST_P(RoutineCalls, ComparisonsAndConversionsCallTheirRoutinesInsideOthers) {
  const TRoutineCase& c = GetParam();
  kit.program("Corvane", cvtest::KitDir() + "/Corvane");
  for (const char* folder : {"Includes", "Library", "UserLibrary"})
    std::filesystem::copy(cvtest::KitDir() + "/" + folder, kit.file(folder),
                          std::filesystem::copy_options::recursive);
  kit.program(c.program, cvtest::ToolPath("ts_record"));
  if (*c.ini) kit.write(std::string("bin/dodevurer/") + c.suite + "/dodevurer.ini", c.ini);
  const std::string source = work.write("calls.bas",
                                        "Dim A As Byte\r\n"
                                        "Dim W As Word\r\n"
                                        "Dim T As Word\r\n"
                                        "Dim S As Short\r\n"
                                        "Dim R As Short\r\n"
                                        "Dim F As Float\r\n"
                                        "Dim X As Byte\r\n"
                                        "Sub Main()\r\n"
                                        "   A = 3\r\n"
                                        "   W = 4\r\n"
                                        "   T = 5\r\n"
                                        "   S = -1\r\n"
                                        "   R = 2\r\n"
                                        "   F = 1.5\r\n"
                                        "   If S <= R Then\r\n"
                                        "      X = 1\r\n"
                                        "   End If\r\n"
                                        "   If W >= T Then\r\n"
                                        "      X = 2\r\n"
                                        "   End If\r\n"
                                        "   F = A + 3.0\r\n"
                                        "   F = A / F\r\n"
                                        "   F = 2.5 * A\r\n"
                                        "   S = S - 2 * S / 3\r\n"
                                        "End Sub\r\n");
  plat::ProcessOptions o;
  o.program = kit.file("Corvane");
  o.args = {source, std::string("-t") + c.suite, std::string("-p") + c.device};
  o.workingFolder = work.path();
  o.timeoutMs = 60000;
  const plat::ProcessResult run = plat::RunProcess(o);
  ASSERT_EQ(run.status, plat::ProcessResult::Status::Exited) << run.Describe();
  EXPECT_EQ(run.output.find("Error["), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Hint["), std::string::npos) << run.output;
  const std::string generated =
      work.file(std::string("calls") + (std::string(c.suite) == "PICBasic PRO" ? ".pbp" : ".gds"));
  Lines body;
  bool inMain = false;
  for (const std::string& line : plat::SplitLines(ReadFile(generated))) {
    if (line == "PROC_Main_0:") inMain = true;
    if (inMain && line.find("RD_I") == std::string::npos) body.push_back(line);
    if (inMain && line == "   return") break;
  }
  ASSERT_FALSE(body.empty()) << run.output;
  // The lines in their order: each routine once per operator, its answer tested or passed on.
  const char* const want[] = {R"(   gosub PROC___sicomp_0)",
                              R"(   if F0_U08 = 0 then (bra )?TRUE_\d+)",
                              R"(   if F0_U08 <> 1 then (bra )?ENDIF_\d+)",
                              R"(   gosub PROC___uicomp_0)",
                              R"(   if F0_U08 = 1 then (bra )?TRUE_\d+)",
                              R"(   if F0_U08 <> 2 then (bra )?ENDIF_\d+)",
                              R"(   gosub PROC___fpitof_0)",
                              R"(   P4_F32 = F0_F32)",
                              R"(   gosub PROC___fpadd_0)",
                              R"(   gosub PROC___fpitof_0)",
                              R"(   gosub PROC___fpdiv_0)",
                              R"(   gosub PROC___fpitof_0)",
                              R"(   gosub PROC___fpmul_0)",
                              R"(   gosub PROC___simul_0)",
                              R"(   gosub PROC___sidiv_0)",
                              R"(   gosub PROC___sisub_0)",
                              R"(   M\d+_S16 = F8_S32.*)"};
  size_t at = 0;
  for (const char* pattern : want) {
    const std::regex p(pattern);
    while (at < body.size() && !std::regex_match(body[at], p)) ++at;
    ASSERT_LT(at, body.size()) << "missing " << pattern << " in:\n" << plat::JoinCrLf(body);
    ++at;
  }
  EXPECT_EQ(std::count(body.begin(), body.end(), "   gosub PROC___sicomp_0"), 1) << "one call for \"<=\"";
  EXPECT_EQ(std::count(body.begin(), body.end(), "   gosub PROC___uicomp_0"), 1) << "one call for \">=\"";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RoutineCalls,
    ::testing::Values(TRoutineCase{"PICBasicPRO", "PICBasic PRO", "18F25K22", "bin/dodevurer/pbp/tsPBP", ""},
                      TRoutineCase{"Gravine24LibraryModes", "Gravine 24", "24HJ128GP502",
                                   "bin/dodevurer/gds16/tsGDS16",
                                   "[Gravine 24]\r\nFP=ieee\r\nSI=library\r\nUI=library\r\n"}),
    CVTEST_NAME_BY(name));

// The command lines: the device, the clock in Hz, debug mode (always on in the console
// compiler), the memory sizes of the device and, for the allied kinds, "-smallcode" on a device
// of less than 80000 bytes of program memory.
INSTANTIATE_TEST_SUITE_P(
    Rows, BasicBackEnd,
    ::testing::Values(
        TBackEndCase{"PICBasicPRO",
                     "PICBasic PRO",
                     "18F25K22",
                     "bin/dodevurer/pbp/tsPBP",
                     ".pbp",
                     "small_program.pbp",
                     {"-pic18F25K22", "-osc16000000", "-debug", "-maxrom32768", "-maxram1536"}},
        TBackEndCase{"Gravine",
                     "Gravine",
                     "18F25K22",
                     "bin/dodevurer/gds/tsGDS",
                     ".gds",
                     "small_program_gravine.gds",
                     {"-pic18F25K22", "-osc16000000", "-debug", "-maxrom32768", "-maxram1536", "-smallcode"}},
        TBackEndCase{"Pellion",
                     "Pellion",
                     "18F25K22",
                     "bin/dodevurer/pellion/tsPellion",
                     ".gds",
                     "small_program_pellion.gds",
                     {"-pic18F25K22", "-osc16000000", "-debug", "-maxrom32768", "-maxram1536", "-smallcode"}},
        TBackEndCase{"Gravine24",
                     "Gravine 24",
                     "24HJ128GP502",
                     "bin/dodevurer/gds16/tsGDS16",
                     ".gds",
                     "small_program_gravine24.gds",
                     {"-pic24HJ128GP502", "-osc16000000", "-debug", "-maxrom131072", "-maxram8192"}}),
    CVTEST_NAME_BY(name));

}  // namespace
