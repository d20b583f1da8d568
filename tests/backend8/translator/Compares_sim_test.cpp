// The compare-and-branch emitters run for real: for one operand pair, a program compares edge
// values under all six relations, each comparison storing 1 (jumped) or 2 (fell through) into a
// result byte of its own; the program is assembled, its jump markers resolved by the optimiser's
// post-pass, and run in gpsim. The results are checked against the relation computed here.
// Each pair runs twice: with its variables across bank boundaries, and in the bank-0 forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"
#include "backend8/optimiser/Optimiser.h"
#include "backend8/runtime/Library_18.h"
#include "backend8/translator/Condition_parser.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/Backend8Setup.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using b8::State;

struct Pair_case {
  const char* letters;  // "BW": operand 1 a byte, operand 2 a word
  bool bank0;
};

std::string Case_name(const ::testing::TestParamInfo<Pair_case>& info) {
  return std::string(info.param.letters) + (info.param.bank0 ? "_bank0" : "_banked");
}

// Edge values of each kind; constants also go beyond the width of the other operand.
std::vector<int64_t> Values(char letter, char other) {
  switch (letter) {
    case 'B':
      return {0, 1, 2, 127, 128, 254, 255};
    case 'W':
      return {0, 1, 254, 255, 256, 257, 511, 32768, 65279, 65534, 65535};
    case 'D':
      return {0, 1, 255, 256, 65535, 65536, 16777215, 16777216, 2147483647, 2147483648LL, 4294967295LL};
    case 'T':
      return {0, 1};
    default:  // a constant
      switch (other) {
        case 'B':
          return {0, 1, 2, 127, 254, 255, 256, 300};
        case 'W':
          return {0, 1, 2, 253, 254, 255, 256, 257, 511, 767, 1000, 65279, 65534, 65535, 65536, 70000};
        case 'D':
          return {
              0,        1,        2,        200,          254,          255,          256,         257,
              65534,    65535,    65536,    65537,        70000,        16711935,     16777214,    16777215,
              16777216, 33554431, 50000000, 2147483648LL, 4278190079LL, 4294967294LL, 4294967295LL};
        default:
          return {0, 1, 2, 5};
      }
  }
}

class Comparisons_run : public ::testing::TestWithParam<Pair_case> {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    cvtest::Reset_backend8_state();
    ASSERT_TRUE(cvtest::Load_registers_from_device_header("18f25k22"));
    b8::Clear_routine_texts();
    State.Bootloader_mode = 0;
    State.Include_folder = "/usr/share/gputils/header/";
    State.Temp_folder = dir_.path() + "/";
    State.Working_file_path = State.Temp_folder + "WKNG.QBL";
    State.Assembler_source_path = State.Temp_folder + "ASL.QBA";
    State.Input_path = dir_.file("cmp.qbi");
  }
  void Run_relation(const std::string& rel, const std::string& letters, bool bank0);
  cvtest::ScratchDir dir_;
};

// The truth of a relation on two values; a bit against a dword reads the dword as signed.
bool Holds(const std::string& rel, int64_t x, int64_t y) {
  if (rel == "E") return x == y;
  if (rel == "NE") return x != y;
  if (rel == "G") return x > y;
  if (rel == "L") return x < y;
  if (rel == "GE") return x >= y;
  return x <= y;
}

TEST_P(Comparisons_run, JumpExactlyWhenTheRelationHolds) {
  const std::string letters = GetParam().letters;
  const bool bank0 = GetParam().bank0;
  State.All_variables_in_bank_0 = bank0;
  // Operand 1 and 2 variables: across bank boundaries, or all in bank 0 above the access RAM.
  cvtest::Var("OPA", bank0 ? 0x60 : 0x1FE, 4);
  cvtest::Var("OPB", bank0 ? 0x70 : 0x2FF, 4);
  cvtest::Var("BITA", bank0 ? 0x80 : 0x150);
  cvtest::Var("BITB", bank0 ? 0x81 : 0x3FF);
  // One program per relation: the dword pairs would not fit the program memory together.
  for (const char* rel : {"E", "NE", "G", "L", "GE", "LE"}) {
    SCOPED_TRACE(rel);
    Run_relation(rel, letters, bank0);
  }
}

void Comparisons_run::Run_relation(const std::string& rel, const std::string& letters, bool bank0) {
  const char l1 = letters[0], l2 = letters[1];
  State.Code_list.clear();

  struct Expected {
    std::string what;
    bool jumps;
  };
  std::vector<Expected> expected;
  auto load = [](char letter, const std::string& name, const std::string& bit_reg, int bit, int64_t v) {
    std::string text = std::to_string(v);
    if (letter == 'B') b8::Move_CB(text, name);
    if (letter == 'W') b8::Move_CW(text, name);
    if (letter == 'D') b8::Move_CD(text, name);
    if (letter == 'T') b8::Move_CT(text, bit_reg, bit);
  };
  auto as_value = [&](char letter, char other, int64_t v) -> int64_t {
    // A dword compared with a bit is signed.
    if (letter == 'D' && other == 'T' && v >= 2147483648LL) return v - 4294967296LL;
    // Against a bit, a constant counts as its value: a bit is never equal to 2, nor at least 2.
    return v;
  };
  const std::vector<int64_t> v1 = Values(l1, l2), v2 = Values(l2, l1);
  uint32_t result = 0x400;
  {
    // Constants travel as text; E and NE use only the low bytes of a wider constant, so they are
    // tried within the width of the other operand.
    for (int64_t x : v1) {
      for (int64_t y : v2) {
        bool equality = rel == "E" || rel == "NE";
        if (equality && l1 == 'C' && l2 != 'D' && x > (l2 == 'B' ? 255 : 65535)) continue;
        if (equality && l2 == 'C' && l1 != 'D' && y > (l1 == 'B' ? 255 : 65535)) continue;
        if (l1 == 'C' && l2 == 'C') continue;
        std::string n = std::to_string(result);
        std::string taken = "TK" + n, next = "NX" + n;
        load(l1, "OPA", "BITA", 5, x);
        load(l2, "OPB", "BITB", 3, y);
        b8::Reset_bank();
        std::string a = l1 == 'C' ? std::to_string(x) : (l1 == 'T' ? "BITA" : "OPA");
        std::string b = l2 == 'C' ? std::to_string(y) : (l2 == 'T' ? "BITB" : "OPB");
        b8::Dispatch_comparison(rel + letters, a, 5, b, 3, taken);
        std::string res = "RES" + n;
        cvtest::Var(res, result);
        b8::Move_CB("2", res);
        b8::Jump_after_bank_reset(next);
        b8::Emit_label(taken);
        b8::Move_CB("1", res);
        b8::Reset_bank();
        b8::Emit_label(next);
        b8::Reset_bank();
        expected.push_back({rel + letters + " " + std::to_string(x) + ", " + std::to_string(y),
                            Holds(rel, as_value(l1, l2, x), as_value(l2, l1, y))});
        ++result;
      }
    }
  }
  ASSERT_LT(result, 0xF00u) << "too many cases for the RAM";
  ASSERT_EQ(State.Error_count, 0) << (State.Message_list.empty() ? "" : State.Message_list[0]);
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
  for (uint32_t r = 0x400; r < result; ++r) commands.push_back("reg(" + std::to_string(r) + ")");
  cvtest::SimResult s = cvtest::Simulate(dir_.path(), "p18f26k22", second.hexPath, commands, 60000);
  ASSERT_TRUE(s.ran) << s.output;
  int failures = 0;
  for (uint32_t r = 0x400; r < result; ++r) {
    const Expected& e = expected[r - 0x400];
    std::optional<uint8_t> v = s.Reg(r);
    ASSERT_TRUE(v.has_value()) << e.what << "\n" << s.output.substr(0, 2000);
    uint8_t want = e.jumps ? 1 : 2;
    if (*v != want && ++failures <= 20) {
      ADD_FAILURE() << e.what << ": " << (e.jumps ? "should jump" : "should fall through") << ", result "
                    << int(*v);
    }
  }
  EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, Comparisons_run,
    ::testing::Values(
        Pair_case{"BB", false}, Pair_case{"BB", true}, Pair_case{"BC", false}, Pair_case{"BC", true},
        Pair_case{"CB", false}, Pair_case{"CB", true}, Pair_case{"BW", false}, Pair_case{"BW", true},
        Pair_case{"WB", false}, Pair_case{"WB", true}, Pair_case{"BD", false}, Pair_case{"DB", false},
        Pair_case{"WW", false}, Pair_case{"WW", true}, Pair_case{"WC", false}, Pair_case{"WC", true},
        Pair_case{"CW", false}, Pair_case{"CW", true}, Pair_case{"WD", false}, Pair_case{"WD", true},
        Pair_case{"DW", false}, Pair_case{"DD", false}, Pair_case{"DD", true}, Pair_case{"DC", false},
        Pair_case{"DC", true}, Pair_case{"CD", false}, Pair_case{"CD", true}, Pair_case{"BT", false},
        Pair_case{"TB", false}, Pair_case{"TT", false}, Pair_case{"TW", false}, Pair_case{"WT", false},
        Pair_case{"TD", false}, Pair_case{"DT", false}, Pair_case{"CT", false}, Pair_case{"TC", false}),
    Case_name);

}  // namespace
