// The string codes of the condition compiler run for real, through the comparison dispatch: two
// RAM strings (EZZ, NEZZ, which no intermediate-text operand reaches, since the back end's
// variables have no string type of their own) and a RAM string against a constant the member
// places itself (EZQ, EQZ and their NE forms). One program holds every pair, each comparison
// storing 1 (jumped) or 2 (fell through) into a result byte of its own; it is assembled with the
// library's string routine and the placed constants, its jump markers resolved by the optimiser's
// post-pass, and run in gpsim. The RAM strings cross bank boundaries.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"
#include "backend8/optimiser/Optimiser.h"
#include "backend8/runtime/Library_18.h"
#include "backend8/runtime/String_routines.h"
#include "backend8/translator/Condition_parser.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/Backend8Setup.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using b8::State;

constexpr uint32_t kA = 0x1F8;  // the RAM strings, across the boundaries of banks 1/2 and 2/3
constexpr uint32_t kB = 0x2F8;
constexpr uint32_t kResults = 0x400;

class StringCodesRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    cvtest::Reset_backend8_state();
    ASSERT_TRUE(cvtest::Load_registers_from_device_header("18f25k22"));
    b8::Clear_routine_texts();
    b8::Register_string_routines();
    State.Bootloader_mode = 0;
    State.Include_folder = "/usr/share/gputils/header/";
    State.Temp_folder = dir_.path() + "/";
    State.Working_file_path = State.Temp_folder + "WKNG.QBL";
    State.Assembler_source_path = State.Temp_folder + "ASL.QBA";
    State.Input_path = dir_.file("str.qbi");
    cvtest::Var("SA", kA);
    cvtest::Var("SB", kB);
  }
  cvtest::ScratchDir dir_;
};

// Writes the string and its terminator at the address (FSR2, which the members leave alone).
void Ram_string(uint32_t address, const std::string& s) {
  b8::Emit_line("    lfsr 2, " + std::to_string(address));
  for (unsigned char c : s) {
    b8::Emit_line("    movlw " + std::to_string(c));
    b8::Emit_line("    movwf POSTINC2, 0");
  }
  b8::Emit_line("    clrf INDF2, 0");
}

TEST_F(StringCodesRun, JumpExactlyWhenTheStringsAreEqual) {
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"", ""},
      {"", "A"},
      {"A", ""},
      {"HELLO", "HELLO"},
      {"HELL", "HELLO"},
      {"HELLO", "HELL"},
      {"HELLO", "JELLO"},
      {"HELLO", "HELLP"},
      {"hello", "HELLO"},
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"},
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRSTU"}};
  struct Expected {
    std::string what;
    bool jumps;
  };
  std::vector<Expected> expected;
  uint32_t result = kResults;
  for (const auto& [x, y] : pairs) {
    Ram_string(kA, x);
    Ram_string(kB, y);
    const bool equal = x == y;
    for (const char* code : {"EZZ", "NEZZ", "EZQ", "NEZQ", "EQZ", "NEQZ"}) {
      const std::string c = code;
      const std::string n = std::to_string(result), taken = "TK" + n, next = "NX" + n;
      b8::Reset_bank();
      // SA holds x; the second operand is SB (holding y) or y as a constant.
      if (c == "EZZ" || c == "NEZZ") b8::Dispatch_comparison(c, "SA", 0, "SB", 0, taken);
      if (c == "EZQ" || c == "NEZQ") b8::Dispatch_comparison(c, "SA", 0, y, 0, taken);
      if (c == "EQZ" || c == "NEQZ") b8::Dispatch_comparison(c, y, 0, "SA", 0, taken);
      const std::string res = "RES" + n;
      cvtest::Var(res, result);
      b8::Move_CB("2", res);
      b8::Jump_after_bank_reset(next);
      b8::Emit_label(taken);
      b8::Move_CB("1", res);
      b8::Reset_bank();
      b8::Emit_label(next);
      b8::Reset_bank();
      expected.push_back({c + " \"" + x + "\", \"" + y + "\"", equal == (c[0] == 'E')});
      ++result;
    }
  }
  ASSERT_EQ(State.Error_count, 0) << (State.Message_list.empty() ? "" : State.Message_list[0]);
  ASSERT_TRUE(b8::Routine_requested(b8::Routine::QB_PGMRAM_CMP));
  b8::Reset_bank();
  b8::Emit_line("QB_TEST_END");
  b8::Emit_line("    bra QB_TEST_END");
  b8::Emit_line(" LIST");
  b8::Emit_line("QB#ASMEND");
  b8::Emit_line("    END");
  b8::Optimise_before_assembly();
  std::vector<std::string> all = b8::Build_assembler_front();
  all.insert(all.end(), State.Code_list.begin(), State.Code_list.end());
  State.Code_list.clear();
  ASSERT_TRUE(plat::WriteFileAtomic(State.Assembler_source_path, plat::JoinLinesCrLf(all)));
  cvtest::AssembleResult first = cvtest::AssembleFile(State.Assembler_source_path, 60000);
  ASSERT_TRUE(first.Ok()) << first.output;
  cvtest::AssembleResult second;
  b8::Assembler_services services;
  services.Run_assembler = [&] {
    second = cvtest::AssembleFile(State.Assembler_source_path, 60000);
    return second.ran;
  };
  ASSERT_TRUE(b8::Optimise_after_assembly(services));
  ASSERT_TRUE(second.Ok()) << second.output;
  ASSERT_TRUE(second.symbols.count("QB_TEST_END"));

  char stop[40];
  std::snprintf(stop, sizeof stop, "break e 0x%x", second.symbols["QB_TEST_END"]);
  std::vector<std::string> commands = {stop, "break c 5000000", "run"};
  for (uint32_t r = kResults; r < result; ++r) commands.push_back("reg(" + std::to_string(r) + ")");
  cvtest::SimResult s = cvtest::Simulate(dir_.path(), "p18f26k22", second.hexPath, commands, 60000);
  ASSERT_TRUE(s.ran) << s.output;
  int failures = 0;
  for (uint32_t r = kResults; r < result; ++r) {
    const Expected& e = expected[r - kResults];
    std::optional<uint8_t> v = s.Reg(r);
    ASSERT_TRUE(v.has_value()) << e.what << "\n" << s.output.substr(0, 2000);
    if (*v != (e.jumps ? 1 : 2) && ++failures <= 20) {
      ADD_FAILURE() << e.what << ": " << (e.jumps ? "should jump" : "should fall through") << ", result "
                    << int(*v);
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
