// Programs whose jumps, calls and bit jumps lie at every distance that matters (one instruction
// either side of each limit, forward and backward), built with the back end's markers, assembled
// by gpasm, optimised, assembled again and run in gpsim. Every case writes its number into a log
// in RAM at the place it must reach; padding between a jump and its target counts wrong landings.
// So a case passes only when its jump went exactly where its source says, with the form that
// its distance in the first listing asks for.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"
#include "backend8/optimiser/Optimiser.h"
#include "backend8/runtime/Library_18.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/Backend8Setup.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using b8::State;
using namespace b8;
using Lines = std::vector<std::string>;

constexpr uint32_t kLogStart = 0x300;  // FSR0 walks up from here
constexpr uint32_t kWrong = 0x31;      // raised by every padding word that runs

// One case of a program: the label its jump must reach, the distance it was built for (target
// minus marker in the first listing), the log it must leave, and the instruction the optimiser
// must choose ("" for a single skip, which names no label).
struct Case {
  std::string target;
  int64_t distance;
  std::vector<uint8_t> log;
  std::string mnemonic;
  std::string what;
};

class Program_builder {
 public:
  void Log(int value) {
    Emit_MOVLW(std::to_string(value));
    Emit_MOVWF("POSTINC0");
  }
  void Pad(int64_t words) {
    for (int64_t i = 0; i < words; ++i) Emit_INCF("wrong", 1);
  }
  void Label(const std::string& name) { Emit_line(name); }
  int Next() { return ++k_; }
  std::string Name(const char* prefix, int k) { return prefix + std::to_string(k); }

  // Forward jump with nothing but padding before the target (d >= 2).
  void Goto_forward(int64_t d, const std::function<void(const std::string&)>& jump,
                    const std::string& mnemonic) {
    int k = Next();
    std::string t = Name("T_", k);
    jump(t);
    Pad((d - 2) / 2);
    Label(t);
    Log(k);
    cases_.push_back({t, d, {uint8_t(k)}, mnemonic, "goto +" + std::to_string(d)});
  }
  // Backward jump: a long jump over the target to the marker, which jumps back (d <= -6).
  void Goto_backward(int64_t d, const std::function<void(const std::string&)>& jump,
                     const std::string& mnemonic) {
    int k = Next();
    std::string t = Name("T_", k), a = Name("A_", k), n = Name("N_", k);
    Jump_long(a);
    Label(t);
    Log(k);
    Jump_long(n);
    Pad((-d - 6) / 2);
    Label(a);
    jump(t);
    Pad(1);  // runs only when the jump falls through
    Label(n);
    cases_.push_back({t, d, {uint8_t(k)}, mnemonic, "goto " + std::to_string(d)});
  }
  // Forward call (d >= 8): the routine logs k, the return logs k + 0x80.
  void Call_forward(int64_t d, const std::function<void(const std::string&)>& call,
                    const std::string& mnemonic) {
    int k = Next();
    std::string s = Name("S_", k), n = Name("N_", k);
    call(s);
    Log(k | 0x80);
    Jump_long(n);
    Pad((d - 8) / 2);
    Label(s);
    Log(k);
    Emit_RETURN();
    Label(n);
    cases_.push_back({s, d, {uint8_t(k), uint8_t(k | 0x80)}, mnemonic, "call +" + std::to_string(d)});
  }
  // Backward call (d <= -6).
  void Call_backward(int64_t d, const std::function<void(const std::string&)>& call,
                     const std::string& mnemonic) {
    int k = Next();
    std::string s = Name("S_", k), a = Name("A_", k);
    Jump_long(a);
    Label(s);
    Log(k);
    Emit_RETURN();
    Pad((-d - 6) / 2);
    Label(a);
    call(s);
    Log(k | 0x80);
    cases_.push_back({s, d, {uint8_t(k), uint8_t(k | 0x80)}, mnemonic, "call " + std::to_string(d)});
  }

  // A conditional jump: `set` makes the condition, `jump` writes `pre` bytes and then the
  // marker. When taken the log holds k; when not, what the fall-through path logs.
  void Conditional(int64_t d, bool taken, const std::function<void()>& set,
                   const std::function<void(const std::string&)>& jump, int64_t pre,
                   const std::string& mnemonic, const std::string& what) {
    int k = Next();
    std::string t = Name("T_", k), a = Name("A_", k), n = Name("N_", k);
    const uint8_t fall = uint8_t(k | 0x40);
    std::vector<uint8_t> log;
    set();
    if (d > 0 && d <= 8) {
      // The words up to the target log the fall-through value held in W.
      Emit_MOVLW(std::to_string(fall));
      jump(t);
      for (int64_t i = 0; i < d / 2 - 1; ++i) Emit_MOVWF("POSTINC0");
      Label(t);
      Log(k);
      if (!taken) log.assign(size_t(d / 2 - 1), fall);
      log.push_back(uint8_t(k));
    } else if (d > 0) {
      jump(t);
      Log(fall);
      Jump_long(n);
      Pad((d - 8) / 2);
      Label(t);
      Log(k);
      Label(n);
      log.push_back(taken ? uint8_t(k) : fall);
    } else {
      Jump_long(a);
      Label(t);
      Log(k);
      Jump_long(n);
      Pad((-d - 6 - pre) / 2);
      Label(a);
      jump(t);
      Log(fall);
      Label(n);
      log.push_back(taken ? uint8_t(k) : fall);
    }
    cases_.push_back(
        {t, d, log, mnemonic, what + " " + std::to_string(d) + (taken ? " taken" : " not taken")});
  }

  const std::vector<Case>& cases() const { return cases_; }
  void Add_case(Case c) { cases_.push_back(std::move(c)); }

 private:
  int k_ = 0;
  std::vector<Case> cases_;
};

class BranchDistances : public ::testing::Test {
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
    State.Input_path = dir_.file("distances.qbi");
    cvtest::Var("wrong", kWrong);
    cvtest::Var("flags", 0x33);
    cvtest::Var("bv", 0x150);  // bank 1
    Emit_LFSR("0", std::to_string(kLogStart));
    Emit_CLRF("wrong");
  }

  // Ends the program, assembles it, optimises, assembles again, runs it, and checks every case.
  void Run_and_check(const Program_builder& p) {
    Emit_line("QB_TEST_END");
    Emit_line("    bra QB_TEST_END");
    Emit_line(" LIST");
    Emit_line("QB#ASMEND");
    Emit_line("    END");
    Optimise_before_assembly();
    Lines all = Build_assembler_front();
    all.insert(all.end(), State.Code_list.begin(), State.Code_list.end());
    State.Code_list.clear();
    ASSERT_TRUE(plat::WriteFileAtomic(State.Assembler_source_path, plat::JoinLinesCrLf(all)));
    cvtest::AssembleResult first = cvtest::AssembleFile(State.Assembler_source_path);
    ASSERT_TRUE(first.Ok()) << first.output;

    // The distances the cases were built for, as the first listing has them.
    std::map<std::string, int64_t> marker_at;
    static const std::regex marker(
        R"(^([0-9A-F]{6}) 0000 .*NOP;(?:#REQ#_\w+|\[\w+#\]) (?:[01],\w+,\d,)?(\w+)\s*$)");
    for (const std::string& line : plat::SplitLines(first.listing)) {
      std::smatch m;
      if (std::regex_match(line, m, marker)) marker_at[m[2].str()] = std::stoll(m[1].str(), nullptr, 16);
    }
    for (const Case& c : p.cases()) {
      ASSERT_TRUE(marker_at.count(c.target) && first.symbols.count(c.target)) << c.what;
      ASSERT_EQ(int64_t(first.symbols[c.target]) - marker_at[c.target], c.distance) << c.what;
    }

    cvtest::AssembleResult second;
    Assembler_services services;
    services.Run_assembler = [&] {
      second = cvtest::AssembleFile(State.Assembler_source_path);
      return second.ran;
    };
    ASSERT_TRUE(Optimise_after_assembly(services));
    ASSERT_TRUE(second.Ok()) << second.output;

    // The instruction chosen for each case names its label; a single skip names none.
    Lines rewritten = plat::SplitLines(dir_.read("ASL.QBA"));
    for (const Case& c : p.cases()) {
      std::vector<std::string> found;
      for (const std::string& l : rewritten) {
        const std::string tail = " " + c.target;
        if (l.size() > tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0 &&
            l.rfind("    ", 0) == 0) {
          found.push_back(plat::Trim(l.substr(0, l.size() - tail.size())));
        }
      }
      if (c.mnemonic.empty()) {
        EXPECT_TRUE(found.empty()) << c.what << ": " << (found.empty() ? "" : found[0]);
      } else {
        EXPECT_EQ(found, (Lines{c.mnemonic})) << c.what;
      }
    }

    // Run it and read the log back.
    std::vector<uint8_t> expected;
    for (const Case& c : p.cases()) expected.insert(expected.end(), c.log.begin(), c.log.end());
    ASSERT_TRUE(second.symbols.count("QB_TEST_END"));
    char stop[32];
    std::snprintf(stop, sizeof stop, "break e 0x%x", second.symbols["QB_TEST_END"]);
    Lines commands = {stop, "break c 2000000", "run", "reg(0x31)", "reg(0xfe9)", "reg(0xfea)"};
    for (size_t i = 0; i < expected.size(); ++i)
      commands.push_back("reg(" + std::to_string(kLogStart + i) + ")");
    cvtest::SimResult s = cvtest::Simulate(dir_.path(), "p18f26k22", second.hexPath, commands, 60000);
    ASSERT_TRUE(s.ran) << s.output;
    // gpsim shows the pointer's bytes under their register names.
    std::smatch low, high;
    static const std::regex fsr0l(R"(fsr0l\[[^\]]*\]\s*=\s*\$([0-9A-Fa-f]+))");
    static const std::regex fsr0h(R"(fsr0h\[[^\]]*\]\s*=\s*\$([0-9A-Fa-f]+))");
    ASSERT_TRUE(std::regex_search(s.output, low, fsr0l) && std::regex_search(s.output, high, fsr0h))
        << s.output;
    EXPECT_EQ(s.Reg(kWrong), std::optional<uint8_t>(0)) << "padding ran";
    uint32_t entries =
        uint32_t(std::stoul(low[1].str(), nullptr, 16) + 256 * std::stoul(high[1].str(), nullptr, 16));
    EXPECT_EQ(entries - kLogStart, expected.size());
    // Case by case, so that a failure names the case.
    size_t at = 0;
    for (const Case& c : p.cases()) {
      std::vector<uint8_t> got;
      for (size_t i = 0; i < c.log.size(); ++i) {
        std::optional<uint8_t> v = s.Reg(kLogStart + uint32_t(at + i));
        got.push_back(v ? *v : 0xFF);
      }
      EXPECT_EQ(got, c.log) << c.what;
      if (got != c.log) break;  // the later cases are shifted
      at += c.log.size();
    }
  }

  cvtest::ScratchDir dir_;
};

std::string Short_or_long(int64_t d, const char* short_form, const char* long_form) {
  return (d < 0 ? -d : d) <= 1020 ? short_form : long_form;
}

TEST_F(BranchDistances, CallsAndGotos) {
  Program_builder p;
  auto required_goto = [](const std::string& l) { Jump(l); };
  auto required_call = [](const std::string& l) { Call_routine(l); };
  for (int64_t d : {4, 1020, 1022}) p.Goto_forward(d, required_goto, Short_or_long(d, "BRA", "GOTO"));
  for (int64_t d : {-6, -1020, -1022}) p.Goto_backward(d, required_goto, Short_or_long(d, "BRA", "GOTO"));
  for (int64_t d : {8, 1020, 1022}) p.Call_forward(d, required_call, Short_or_long(d, "RCALL", "CALL"));
  for (int64_t d : {-6, -1020, -1022}) p.Call_backward(d, required_call, Short_or_long(d, "RCALL", "CALL"));
  // Placeholders become the instruction they name whatever the distance.
  p.Goto_forward(
      200, [](const std::string& l) { Emit_pseudo_BRA(l); }, "BRA");
  p.Goto_forward(
      10, [](const std::string& l) { Jump_long(l); }, "GOTO");
  p.Call_backward(
      -100, [](const std::string& l) { Emit_pseudo_RCALL(l); }, "RCALL");
  p.Call_forward(
      12, [](const std::string& l) { Emit_pseudo_CALL(l); }, "CALL");
  // The conditional placeholders, taken and not.
  struct Flag_branch {
    void (*emit)(std::string_view);
    const char* mnemonic;
    int bit;
    bool jumps_when_set;
  };
  const Flag_branch branches[] = {
      {Emit_pseudo_BZ, "BZ", 2, true},   {Emit_pseudo_BNZ, "BNZ", 2, false},
      {Emit_pseudo_BC, "BC", 0, true},   {Emit_pseudo_BNC, "BNC", 0, false},
      {Emit_pseudo_BOV, "BOV", 3, true}, {Emit_pseudo_BNOV, "BNOV", 3, false},
      {Emit_pseudo_BN, "BN", 4, true},   {Emit_pseudo_BNN, "BNN", 4, false},
  };
  for (const Flag_branch& b : branches) {
    for (bool set : {true, false}) {
      p.Conditional(
          30, set == b.jumps_when_set,
          [&b, set] {
            if (set) {
              Emit_BSF("STATUS", b.bit);
            } else {
              Emit_BCF("STATUS", b.bit);
            }
          },
          [&b](const std::string& l) { b.emit(l); }, 0, b.mnemonic, b.mnemonic);
    }
  }
  Run_and_check(p);
}

// --- Bit jumps on each kind of register ---

struct Bit_register {
  std::string what;
  std::string reg;
  int bit;
  bool banked;
};

void PrintTo(const Bit_register& r, std::ostream* os) {
  *os << r.what;
}

class BitJumpDistances : public BranchDistances, public ::testing::WithParamInterface<Bit_register> {};

// The instruction that names the label, for a bit jump built at distance d.
std::string Bit_jump_mnemonic(const Bit_register& r, int sense, int64_t d) {
  int64_t m = d < 0 ? -d : d;
  if (d == 4) return "";  // a single skip
  if (m > 120) return m <= 1023 ? "BRA" : "GOTO";
  // A banked register's marker tests OV (STATUS bit 3) with sense 1.
  int bit = r.banked ? 3 : r.bit;
  if (r.banked) sense = 1;
  if (r.reg == "STATUS" || r.banked) {
    switch (bit) {
      case 0:
        return sense ? "BC" : "BNC";
      case 2:
        return sense ? "BZ" : "BNZ";
      case 3:
        return sense ? "BOV" : "BNOV";
      case 4:
        return sense ? "BN" : "BNN";
    }
  }
  return "BRA";
}

TEST_P(BitJumpDistances, EachJumpGoesWhereItsSourceSays) {
  const Bit_register r = GetParam();
  Program_builder p;
  const int64_t pre = r.banked ? 10 : 0;  // the bank-test words in front of the marker
  auto set_bit = [r](bool value) {
    if (r.banked) {
      if (value) {
        Emit_BSF_after_bank_select(r.reg, r.bit);
      } else {
        Emit_BCF_after_bank_select(r.reg, r.bit);
      }
      Reset_bank();
    } else if (value) {
      Emit_BSF(r.reg, r.bit);
    } else {
      Emit_BCF(r.reg, r.bit);
    }
  };
  for (int64_t d :
       {int64_t(4), int64_t(6), int64_t(8), int64_t(120), int64_t(122), int64_t(1022), int64_t(1024),
        -(6 + pre), int64_t(-120), int64_t(-122), int64_t(-1022), int64_t(-1024)}) {
    for (int sense : {1, 0}) {
      for (bool value : {true, false}) {
        p.Conditional(
            d, value == (sense == 1), [&] { set_bit(value); },
            [&](const std::string& l) { Jump_on_bit(sense, r.reg, r.bit, l); }, pre,
            Bit_jump_mnemonic(r, sense, d),
            r.what + " sense " + std::to_string(sense) + (value ? " bit set" : " bit clear"));
      }
    }
  }
  Run_and_check(p);
}

INSTANTIATE_TEST_SUITE_P(Registers, BitJumpDistances,
                         ::testing::Values(Bit_register{"carry", "STATUS", 0, false},
                                           Bit_register{"digit_carry", "STATUS", 1, false},
                                           Bit_register{"zero", "STATUS", 2, false},
                                           Bit_register{"overflow", "STATUS", 3, false},
                                           Bit_register{"negative", "STATUS", 4, false},
                                           Bit_register{"access_ram", "flags", 3, false},
                                           Bit_register{"banked_ram", "bv", 5, true}),
                         [](const auto& info) { return info.param.what; });

// Two bit jumps in a row, the first to the instruction after the second: the first may become a
// single skip only where the second stays one instruction.
TEST_F(BranchDistances, BitJumpInFrontOfAnotherBitJump) {
  Program_builder p;
  struct Combo {
    bool x;
    bool y;
  };
  auto set = [](const char* reg, int bit, bool value) {
    if (value) {
      Emit_BSF(reg, bit);
    } else {
      Emit_BCF(reg, bit);
    }
  };
  // Second jump on another access bit with a far label (a skip and a BRA), then on Z near (BZ).
  for (bool second_on_zero : {false, true}) {
    for (Combo c : {Combo{true, false}, Combo{true, true}, Combo{false, true}, Combo{false, false}}) {
      int k = p.Next();
      std::string near = p.Name("L_", k), far = p.Name("F_", k), n = p.Name("N_", k);
      set("flags", 0, c.x);
      if (second_on_zero) {
        set("STATUS", 2, c.y);
      } else {
        set("flags", 1, c.y);
      }
      Jump_on_bit(1, "flags", 0, near);
      if (second_on_zero) {
        Jump_on_bit(1, "STATUS", 2, far);
      } else {
        Jump_on_bit(1, "flags", 1, far);
      }
      p.Label(near);
      p.Log(k);
      Jump_long(n);
      p.Pad(10);
      p.Label(far);
      p.Log(k | 0x80);
      p.Label(n);
      const bool to_far = !c.x && c.y;
      std::string what = std::string(second_on_zero ? "then BZ" : "then skip and BRA") +
                         (c.x ? " x set" : " x clear") + (c.y ? " y set" : " y clear");
      // The first jump: two instructions in front of a skip and a BRA, a single skip before BZ.
      p.Add_case({near, 4, {uint8_t(to_far ? k | 0x80 : k)}, second_on_zero ? "" : "BRA", what});
    }
  }
  Run_and_check(p);
}

}  // namespace
