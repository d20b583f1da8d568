// The back end as the compiler runs it: Corvane08 from the kit folder on hand-made intermediate
// and device files, with the assembler adapter and gpasm behind it, for every outcome of the
// results file; the HEX image of a program of moves runs in the simulator.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>

#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "compiler/driver/cStreamIMC.h"
#include "platform/LocalIpc.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/Backend8Files.h"
#include "support/EnvGuard.h"
#include "support/ParamName.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;

std::string Kit_program() {
  return plat::JoinPath(cvtest::KitDir(), "bin/dodevurer/corvane08/Corvane08");
}

class Corvane08 : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {"src", "tmp", "inc"}) plat::CreateDirectories(dir_.file(f));
    ::chmod(dir_.file("tmp").c_str(), 0700);
    env_.set("CORVANE_IPC_FOLDER", dir_.file("ipc"));
    registers_ = cvtest::Device_header_registers("18f25k22");
    registers_.emplace_back("NOTAREG", 0xF5F);  // known to the compiler's device file only
    Device(cvtest::Device_values{});
  }
  std::string Input() const { return dir_.file("src/prog.bin"); }
  void Program(const Lines& lines) { cvtest::Write_scrambled(Input(), plat::JoinLinesCrLf(lines)); }
  void Device(const cvtest::Device_values& v) {
    cvtest::Write_scrambled(dir_.file("src/prog.inf"), cvtest::Device_file_text(v, registers_));
  }
  // The compiler's command line: the file, the window, the include and the temporary folder.
  Lines Arguments(plat::WindowHandle window = 0) const {
    return {Input(), "-win" + std::to_string(window), cvtest::KitDir() + "/Includes", dir_.file("tmp")};
  }
  plat::ProcessResult Run(const Lines& args, const std::string& program = Kit_program()) {
    plat::ProcessOptions o;
    o.program = program;
    o.args = args;
    o.workingFolder = dir_.file("src");
    o.timeoutMs = 120000;
    plat::ProcessResult r = plat::RunProcess(o);
    EXPECT_EQ(r.status, plat::ProcessResult::Status::Exited) << r.Describe();
    EXPECT_EQ(r.exitCode, 0);
    return r;
  }
  Lines Results() const { return plat::SplitLines(dir_.read("src/prog.qve")); }
  bool Output(const char* ext) const { return plat::FileExists(dir_.file(std::string("src/prog.") + ext)); }
  // The temporary folder holds nothing of the run afterwards.
  void Expect_temp_folder_empty() const { EXPECT_EQ(plat::ListDirectory(dir_.file("tmp")), Lines{}); }
  // The back end copied like a second kit, with an assembler of our choice beside it (or none).
  std::string Program_copy(const std::string& assembler_from = "") {
    std::string bin = dir_.file("kit2");
    plat::CreateDirectories(bin);
    std::filesystem::copy_file(Kit_program(), bin + "/Corvane08",
                               std::filesystem::copy_options::overwrite_existing);
    if (!assembler_from.empty()) {
      std::filesystem::copy_file(assembler_from, bin + "/MPASMWIN",
                                 std::filesystem::copy_options::overwrite_existing);
    }
    return bin + "/Corvane08";
  }
  static bool Tools() { return cvtest::Pic18ToolsAvailable(); }

  cvtest::ScratchDir dir_;
  cvtest::EnvGuard env_;
  cvtest::Register_list registers_;
};

const Lines kMoves = {"DEVICE 18F25K22", "TRISB = 0",           "LATB = 170",
                      "QB_SV0 = 55",     "QB_SV1 = QB_SV0",     "QB_SV2 = 300",
                      "QB_SV3 = TRISB",  "START: QB_SV4 = $1F", "QB_SV5 = LATB"};

TEST_F(Corvane08, AProgramOfMovesBecomesAHexImageThatRuns) {
  if (!Tools()) GTEST_SKIP() << "gputils or gpsim is not installed";
  Program(kMoves);
  Run(Arguments());
  Lines results = Results();
  ASSERT_EQ(results.size(), 2u) << dir_.read("src/prog.qve");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(results[0], m, std::regex(R"(18F25K22,(\d+),25,4000000)"))) << results[0];
  EXPECT_GT(std::stoi(m[1].str()), 20);
  EXPECT_EQ(results[1], "SUCCESS");
  for (const char* ext : {"asm", "lst", "err", "hex", "cod"}) EXPECT_TRUE(Output(ext)) << ext;
  EXPECT_EQ(dir_.read("src/prog.err"), "");
  Expect_temp_folder_empty();
  // Run the image to the end of the code and look at what it moved.
  std::smatch end;
  std::string listing = dir_.read("src/prog.lst");
  ASSERT_TRUE(std::regex_search(listing, end, std::regex(R"(\nQB#ASMEND\s+([0-9A-Fa-f]{8}))")));
  cvtest::SimResult s = cvtest::Simulate(dir_.path(), "p18f26k22", dir_.file("src/prog.hex"),
                                         {"break e 0x" + end[1].str(), "break c 100000", "run", "reg(0)",
                                          "reg(4)", "reg(6)", "reg(10)", "reg(14)", "reg(16)"});
  ASSERT_TRUE(s.ran) << s.output;
  EXPECT_EQ(s.Reg(16), 170);  // LATB, read back into RAM
  EXPECT_EQ(s.Reg(0), 55);
  EXPECT_EQ(s.Reg(4), 55);
  EXPECT_EQ(s.Reg(6), 300 & 255);
  EXPECT_EQ(s.Reg(10), 0);  // TRISB after the first move
  EXPECT_EQ(s.Reg(14), 0x1F);
}

TEST_F(Corvane08, TheCallingWindowHearsEveryPassTheAssemblerAndTheOutcome) {
  if (!Tools()) GTEST_SKIP() << "gputils is not installed";
  plat::LocalIpcTestReceiver window;
  ASSERT_TRUE(window.Valid());
  Program(kMoves);
  Run(Arguments(window.Handle()));
  ASSERT_EQ(Results().back(), "SUCCESS");
  const uint32_t progress = plat::RegisterWindowMessage("NY_Jvcipovk_69757519");
  const uint32_t outcome = plat::RegisterWindowMessage("QB_Notify_27092005");
  std::vector<int64_t> outcomes;
  std::vector<int64_t> last_percentage(5, -1);
  for (const plat::IpcMessage& m : window.Messages()) {
    EXPECT_TRUE(m.waitsForReply);
    if (m.message == outcome) outcomes.push_back(m.wParam);
    if (m.message == progress) {
      ASSERT_GE(m.wParam, 1);
      ASSERT_LE(m.wParam, 4);  // phase 4: the optimiser's rewrite
      EXPECT_NE(m.lParam, last_percentage[static_cast<size_t>(m.wParam)]);  // only changes are sent
      last_percentage[static_cast<size_t>(m.wParam)] = m.lParam;
    }
  }
  // The second assembly after the optimiser's rewrite announces itself with 5 again.
  EXPECT_EQ(outcomes, (std::vector<int64_t>{1, 2, 3, 5, 4, 5, 128}));
  EXPECT_EQ(last_percentage[3], 100);
  EXPECT_EQ(last_percentage[4], 100);
}

// An output folder the back end cannot write: the run ends with exit code 1, says which file on
// standard error, and the calling window hears an error, never the success outcome.
TEST_F(Corvane08, AResultsFileThatCannotBeWrittenIsAnErrorNotASuccess) {
  if (!Tools()) GTEST_SKIP() << "gputils is not installed";
  plat::LocalIpcTestReceiver window;
  ASSERT_TRUE(window.Valid());
  Program(kMoves);
  ASSERT_TRUE(plat::CreateDirectories(dir_.file("src/prog.qve/x")));  // stands where the file goes
  plat::ProcessOptions o;
  o.program = Kit_program();
  o.args = Arguments(window.Handle());
  o.workingFolder = dir_.file("src");
  o.timeoutMs = 120000;
  const plat::ProcessResult r = plat::RunProcess(o);
  ASSERT_EQ(r.status, plat::ProcessResult::Status::Exited) << r.Describe();
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.errorOutput.find("Corvane08: cannot write " + dir_.file("src/prog.qve")), std::string::npos)
      << r.errorOutput;
  const uint32_t outcome = plat::RegisterWindowMessage("QB_Notify_27092005");
  std::vector<int64_t> outcomes;
  for (const plat::IpcMessage& m : window.Messages())
    if (m.message == outcome) outcomes.push_back(m.wParam);
  ASSERT_FALSE(outcomes.empty());
  EXPECT_EQ(outcomes.back(), 130);
  EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), 128), 0);
}

struct Failure {
  const char* name;
  Lines program;
  Lines results;
  int64_t outcome;
};

class Translation : public Corvane08, public ::testing::WithParamInterface<Failure> {};

TEST_P(Translation, FailsWithItsNumberedErrors) {
  plat::LocalIpcTestReceiver window;
  dir_.write("src/prog.hex", ":00000001FF\r\n");  // an image of an earlier run
  Program(GetParam().program);
  Run(Arguments(window.Handle()));
  EXPECT_EQ(Results(), GetParam().results) << GetParam().name;
  EXPECT_FALSE(Output("hex")) << GetParam().name;
  EXPECT_FALSE(Output("asm")) << GetParam().name;
  ASSERT_TRUE(window.WaitForCount(1, 1000));
  EXPECT_EQ(window.Messages().back().wParam, GetParam().outcome) << GetParam().name;
  Expect_temp_folder_empty();
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, Translation,
    ::testing::Values(Failure{"an unknown name",
                              {"DEVICE 18F25K22", "NOPE = 1", "LATB = 2"},
                              {"ERROR", "Error at Line [2]\t*** ' NOPE ' not found! ***",
                               "Error ,' NOPE ' not found"},
                              130},
                      Failure{"statement words of later modules",
                              {"IF LATB = 1 THEN START", "START:", "SIGNEDTOREAL_08"},
                              {"ERROR", "Error at Line [3]\t*** SIGNEDTOREAL_08 not supported yet! ***",
                               "Error ,SIGNEDTOREAL_08 not supported yet"},
                              130},
                      Failure{"a line cut in the middle",
                              {"LATB = "},
                              {"ERROR", "Error at Line [1]\t*** Value Missing! ***", "Error ,Value Missing"},
                              130},
                      Failure{"the position of the error as the compiler wrote it",
                              {"// ON_ERROR F0, L7, C3", "LATB = TRISB.1 << 1"},
                              {"ERROR", "Error at Line [2]\t*** Unsupported SHIFT! ***",
                               "Error  F0, L7, C3,Unsupported SHIFT"},
                              130}),
    CVTEST_NAME_BY(name));

TEST_F(Corvane08, AMissingOrForeignInputIsAnError) {
  plat::LocalIpcTestReceiver window;
  Run(Arguments(window.Handle()));
  EXPECT_EQ(Results(), (Lines{"ERROR", "    BASIC file not found!"}));
  dir_.write("src/prog.bin", "DEVICE 18F25K22\r\n");  // plain text: no magic
  Run(Arguments(window.Handle()));
  EXPECT_EQ(Results(), (Lines{"ERROR", ""}));
  ASSERT_TRUE(window.WaitForCount(2, 1000));
  EXPECT_EQ(window.Messages()[0].wParam, 130);
  EXPECT_EQ(window.Messages()[1].wParam, 130);
}

TEST_F(Corvane08, AMissingOrUnreadableDeviceFileIsAnError) {
  Program(kMoves);
  std::filesystem::remove(dir_.file("src/prog.inf"));
  Run(Arguments());
  EXPECT_EQ(Results(), (Lines{"ERROR", "    Device file not found!"}));
  dir_.write("src/prog.inf", cvtest::Device_file_text({}, registers_));  // not scrambled
  Run(Arguments());
  EXPECT_EQ(Results(), (Lines{"ERROR", "    Device file not readable!"}));
  cvtest::Write_scrambled(dir_.file("src/prog.inf"), "_maxram=0x0600\r\n_maxrom=0x8000\r\n");  // cut short
  Run(Arguments());
  EXPECT_EQ(Results(), (Lines{"ERROR", "    Device file not readable!"}));
}

TEST_F(Corvane08, AssemblerErrorsAreReportedWithTheirLines) {
  if (!Tools()) GTEST_SKIP() << "gputils is not installed";
  plat::LocalIpcTestReceiver window;
  Program({"DEVICE 18F25K22", "LATB = 1", "NOTAREG = 5", "@ bogus 3"});
  Run(Arguments(window.Handle()));
  Lines results = Results();
  ASSERT_GE(results.size(), 4u) << dir_.read("src/prog.qve");
  EXPECT_EQ(results.front(), "ASSEMBLER ERRORS");
  EXPECT_EQ(results.back(), "ASSEMBLER ERRORS.");
  // Every error line names the working source and its line, which the copy beside the input holds.
  Lines source = plat::SplitLines(dir_.read("src/prog.asm"));
  std::regex line(R"(Error\[(\d+)\]   (.*/ASL\.QBA) (\d+) : (.*))");
  std::vector<std::string> codes;
  for (size_t i = 1; i + 1 < results.size(); ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(results[i], m, line)) << results[i];
    EXPECT_EQ(m[2].str(), dir_.file("tmp/ASL.QBA"));
    size_t n = std::stoul(m[3].str());
    ASSERT_LE(n, source.size());
    const std::string& text = source[n - 1];
    if (m[1].str() == "113") {
      EXPECT_NE(text.find("NOTAREG"), std::string::npos) << text;
    }
    if (m[1].str() == "181") {
      EXPECT_NE(text.find("bogus"), std::string::npos) << text;
    }
    codes.push_back(m[1].str());
  }
  EXPECT_NE(std::find(codes.begin(), codes.end(), "113"), codes.end());
  EXPECT_NE(std::find(codes.begin(), codes.end(), "181"), codes.end());
  EXPECT_FALSE(Output("hex"));
  EXPECT_TRUE(Output("lst"));
  EXPECT_TRUE(Output("err"));
  EXPECT_EQ(window.Messages().back().wParam, 129);
  Expect_temp_folder_empty();
}

TEST_F(Corvane08, WithoutAnAssemblerTheResultsSaySo) {
  Program(kMoves);
  // No MPASMWIN beside the program and none in the include folder.
  Run(Arguments(), Program_copy());
  EXPECT_EQ(Results(), (Lines{"ASSEMBLER ERROR", "ASSEMBLER ERROR"}));
  EXPECT_TRUE(Output("asm"));  // the source it would have assembled
  // The adapter is there but gpasm is not.
  env_.set("PATH", dir_.file("nothing"));
  Run(Arguments());
  EXPECT_EQ(Results(), (Lines{"ASSEMBLER ERROR", "ASSEMBLER ERROR"}));
}

TEST_F(Corvane08, AnAssemblerThatFailsWithoutErrorLinesIsMpasmFailed) {
  Program(kMoves);
  std::string program = Program_copy(cvtest::ToolPath("asm_standin"));
  for (const char* exit_code : {"1", "0"}) {
    env_.set("ASM_STANDIN_EXIT", exit_code);
    if (exit_code[0] == '1') {
      env_.set("ASM_STANDIN_ERR", "");  // an empty error file after a failure
    } else {
      env_.unset("ASM_STANDIN_ERR");  // no error file at all
    }
    Run(Arguments(), program);
    EXPECT_EQ(Results(), (Lines{"ASSEMBLER ERROR", "ERROR", "MPASM failed"})) << exit_code;
  }
}

TEST_F(Corvane08, AProgramThatFillsTheProgramMemoryIsTooLarge) {
  if (!Tools()) GTEST_SKIP() << "gputils is not installed";
  cvtest::Device_values small;
  small.maxrom = 0x10;
  Device(small);
  Program(kMoves);
  plat::LocalIpcTestReceiver window;
  Run(Arguments(window.Handle()));
  EXPECT_EQ(Results(), (Lines{"ERROR", "Program code too large"}));
  EXPECT_EQ(window.Messages().back().wParam, 130);
}

TEST_F(Corvane08, GarbledIntermediateTextEndsInAResultsFileWithoutAHang) {
  std::mt19937 random(1234);
  for (int round = 0; round < 3; ++round) {
    std::string noise(3000, '\0');
    for (char& c : noise) c = static_cast<char>(random() & 0xFF);
    // Some lines of noise, some of them statements that almost make sense.
    std::string text =
        "DEVICE 18F25K22\r\n" + noise + "\r\nLATB = \"\r\nQB_SV0 = 1, _\r\n" + noise.substr(0, 100);
    cvtest::Write_scrambled(Input(), text);
    Run(Arguments());
    Lines results = Results();
    ASSERT_FALSE(results.empty()) << round;
    EXPECT_TRUE(results[0] == "ERROR" || results[0] == "ASSEMBLER ERRORS" || results.back() == "SUCCESS")
        << results[0];
  }
}

TEST_F(Corvane08, WithoutAnInputArgumentNothingIsReadOrWritten) {
  for (const Lines& args : {Lines{}, Lines{"-win0"}, Lines{"-win0", "-x"}}) {
    Run(args);
    EXPECT_EQ(plat::ListDirectory(dir_.file("src")), (Lines{"prog.inf"}));
  }
}

TEST_F(Corvane08, TwoArgumentsAndAFolderOpenToOthersUseAPrivateFolder) {
  if (!Tools()) GTEST_SKIP() << "gputils is not installed";
  Program(kMoves);
  Run({Input(), "-win0"});
  EXPECT_EQ(Results().back(), "SUCCESS");
  // A working-file name taken by a folder: a run that used this folder could not write it.
  plat::CreateDirectories(dir_.file("tmp/WKNG.QBL"));
  ::chmod(dir_.file("tmp").c_str(), 0777);
  Run(Arguments());
  EXPECT_EQ(Results().back(), "SUCCESS");
  EXPECT_EQ(plat::ListDirectory(dir_.file("tmp")), (Lines{"WKNG.QBL"}));
  ::chmod(dir_.file("tmp").c_str(), 0700);
}

}  // namespace
