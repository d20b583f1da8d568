// The arithmetic in whole programs: every member of every unit, reached through the dispatcher for
// each of the 216 signatures, writes lines that the assembler takes; and Corvane08, run from the
// kit on an intermediate text with arithmetic statements, builds a HEX image whose results the
// simulator shows in RAM.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>
#include <sstream>

#include "backend8/arithmetic/Operation_tables.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/runtime/Library_18.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/Arith8Lines.h"
#include "support/Arith8Sim.h"
#include "support/Backend8Files.h"
#include "support/EnvGuard.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using namespace b8;
using cvtest::Lines;

// Every routine of the library as an entry label and a return, so that a program that calls any
// of them assembles.
void Register_routine_labels() {
  for (const Library_row& row : Library_rows()) {
    std::vector<std::string> labels;
    std::stringstream in{std::string(row.entry_labels)};
    std::string label;
    while (std::getline(in, label, ',')) labels.push_back(plat::Trim(label));
    Register_routine_text(row.first_label, [labels](Library_text& out) {
      for (const std::string& l : labels) {
        out.Line(l);
        out.Line("    return 0");
      }
    });
  }
}

std::vector<std::string> All_signatures() {
  std::vector<std::string> all;
  for (char x : std::string("BCTWDF")) {
    for (char y : std::string("BCTWDF")) {
      for (char z : std::string("ABTWDF")) all.push_back(std::string{x, y, z});
    }
  }
  return all;
}

TEST(ArithmeticProgram, EveryMemberOfEveryUnitAssembles) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm is not installed";
  for (int32_t op :
       {Operation_addition, Operation_subtraction, Operation_divide, Operation_modulus, Operation_multiply,
        Operation_and, Operation_or, Operation_xor, Operation_shiftleft, Operation_shiftright}) {
    cvtest::Reset_backend8_state();
    ASSERT_TRUE(cvtest::Load_registers_from_device_header("18f25k22"));
    cvtest::Arith_variables();
    Clear_routine_texts();
    Register_routine_labels();
    State.Include_folder = "/usr/share/gputils/header/";
    int members = 0;
    for (const std::string& sig : All_signatures()) {
      const cvtest::Owned_places q = cvtest::Places_for(sig);
      const size_t before = State.Code_list.size();
      // A member called in the middle of a program: it starts with no bank known.
      Forget_bank();
      cvtest::Arith_sim::Dispatch(op, {sig[0], q.a, q.n}, {sig[1], q.b, q.m}, {sig[2], q.r, q.p});
      if (State.Code_list.size() > before) ++members;
    }
    // Every unit writes code for most signatures; the refused ones (a bit where the operation has
    // no form for it, a float where it takes none) write nothing.
    EXPECT_GT(members, 80) << Member_word(op);
    Emit_line("QB#ASMEND");
    Emit_line("    END");
    State.Message_list.clear();
    Lines all = Build_assembler_front();
    EXPECT_EQ(State.Message_list, Lines{});
    all.insert(all.end(), State.Code_list.begin(), State.Code_list.end());
    cvtest::AssembleResult a = cvtest::Assemble(dir.path(), "ALL", plat::JoinLinesCrLf(all), 120000);
    EXPECT_TRUE(a.Ok()) << Member_word(op) << ":\n" << a.output.substr(0, 3000);
  }
}

// --- Corvane08 from the kit ---

class ArithmeticThroughCorvane08 : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {"src", "tmp"}) plat::CreateDirectories(dir_.file(f));
    ::chmod(dir_.file("tmp").c_str(), 0700);
    env_.set("CORVANE_IPC_FOLDER", dir_.file("ipc"));
    cvtest::Write_scrambled(
        dir_.file("src/prog.inf"),
        cvtest::Device_file_text(cvtest::Device_values{}, cvtest::Device_header_registers("18f25k22")));
  }
  cvtest::ScratchDir dir_;
  cvtest::EnvGuard env_;
};

TEST_F(ArithmeticThroughCorvane08, StatementsWithOperatorsComputeTheirValues) {
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gputils or gpsim is not installed";
  // The system variables are the program's variables here: QB_SV0 and QB_SV2, QB_SV3 hold four
  // bytes each (addresses 0, 6, 10), QB_SV1 and QB_SV4 two (4, 14), QB_SV6 four (20); the last
  // statements negate and complement through the assignment handler (the very last in place).
  const Lines program = {"DEVICE 18F25K22",
                         "QB_SV0 = 200",
                         "QB_SV1 = 100",
                         "QB_SV2 = QB_SV0 + QB_SV1",
                         "QB_SV2H = QB_SV0 + -1",
                         "QB_SV2HH = QB_SV0 & ~15",
                         "QB_SV2HHH = QB_SV0 / 16",
                         "QB_SV3 = QB_SV1 + 70",
                         "QB_SV3H = 7 + 9",
                         "QB_SV3HH = QB_SV0 / 64",
                         "QB_SV3HHH = QB_SV1 & 7",
                         "QB_SV4 = QB_SV0 + 55",
                         "QB_SV4H = QB_SV0 / 256",
                         "QB_SV6 = -QB_SV0",
                         "QB_SV6H = ~QB_SV1",
                         "QB_SV6HH = 9",
                         "QB_SV6HH = -QB_SV6HH"};
  cvtest::Write_scrambled(dir_.file("src/prog.bin"), plat::JoinLinesCrLf(program));
  plat::ProcessOptions o;
  o.program = plat::JoinPath(cvtest::KitDir(), "bin/dodevurer/corvane08/Corvane08");
  o.args = {dir_.file("src/prog.bin"), "-win0", cvtest::KitDir() + "/Includes", dir_.file("tmp")};
  o.workingFolder = dir_.file("src");
  o.timeoutMs = 120000;
  plat::ProcessResult r = plat::RunProcess(o);
  ASSERT_EQ(r.status, plat::ProcessResult::Status::Exited) << r.Describe();
  const Lines results = plat::SplitLines(dir_.read("src/prog.qve"));
  ASSERT_EQ(results.size(), 2u) << dir_.read("src/prog.qve");
  EXPECT_EQ(results[1], "SUCCESS");
  std::smatch end;
  const std::string listing = dir_.read("src/prog.lst");
  ASSERT_TRUE(std::regex_search(listing, end, std::regex(R"(\nQB#ASMEND\s+([0-9A-Fa-f]{8}))")));
  std::vector<std::string> commands = {"break e 0x" + end[1].str(), "break c 100000", "run"};
  for (int a = 0; a <= 23; ++a) commands.push_back("reg(" + std::to_string(a) + ")");
  cvtest::SimResult s = cvtest::Simulate(dir_.path(), "p18f26k22", dir_.file("src/prog.hex"), commands);
  ASSERT_TRUE(s.ran) << s.output;
  const std::pair<uint32_t, int> expected[] = {{6, (200 + 100) & 255},
                                               {7, 199},
                                               {8, 200 & 0xF0},
                                               {9, 200 / 16},
                                               {10, 170},
                                               {11, 16},
                                               {12, 3},
                                               {13, 100 & 7},
                                               {14, 255},
                                               {15, 0},
                                               {20, 256 - 200},
                                               {21, 255 - 100},
                                               {22, 256 - 9}};
  for (auto [address, value] : expected) EXPECT_EQ(s.Reg(address), value) << "address " << address;
}

}  // namespace
