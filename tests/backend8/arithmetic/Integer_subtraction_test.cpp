// The integer subtraction unit: the exact lines of the forms that choose their sequence by a
// constant, the in-place test or the banks of the result, and every one of the 125 signatures run
// in the simulator over edge values and the special constants, in place and not, against the
// host's difference at the result's width.
#include "backend8/arithmetic/Integer_subtraction.h"

#include <gtest/gtest.h>

#include "backend8/arithmetic/Member_support.h"
#include "backend8/arithmetic/Operation_tables.h"
#include "backend8/driver/Backend_state.h"
#include "support/Arith8Lines.h"
#include "support/Arith8Sim.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using namespace b8;
using cvtest::Line_case;
using cvtest::Lines;

class SubtractionLines : public cvtest::Arith_lines, public ::testing::WithParamInterface<Line_case> {};

TEST_P(SubtractionLines, WritesExactly) {
  // sd: a dword whose top byte alone lies in bank 2.
  cvtest::Var("sd", 0x1FD, 4);
  EXPECT_EQ(Run(GetParam().call), GetParam().lines) << GetParam().what;
}

const Line_case kCases[] = {
    {"byte minus 1 in place is one decrement", [] { Subtraction_BCB("a1", "1", "a1"); }, {"    Decf a1,1,0"}},
    {"byte minus 255 in place is one increment",
     [] { Subtraction_BCB("b1", "255", "b1"); },
     {"    Movlb 1", "    Incf b1,1"}},
    {"byte minus 0 in place writes nothing", [] { Subtraction_BCB("a1", "0", "al1"); }, {}},
    {"W minus a constant is an add of its complement",
     [] { Subtraction_BCB("WREG", "3", "r2"); },
     {"    Movlb 2", "    Movwf r2", "    Movlw 3", "    Subwf r2,1"}},
    {"W minus a constant into W", [] { Subtraction_BCA("WREG", "3"); }, {"    Addlw 253"}},
    {"word minus 256 in place touches the high byte only",
     [] { Subtraction_WCW("aw", "256", "aw"); },
     {"    Decf awH,1,0"}},
    {"word minus 1024 in place",
     [] { Subtraction_WCW("aw", "1024", "aw"); },
     {"    Movlw 4", "    Subwf awH,1,0"}},
    {"word minus 65535 in place adds one",
     [] { Subtraction_WCW("aw", "65535", "aw"); },
     {"    Incf aw,1,0", "    Movlw 0", "    Addwfc awH,1,0"}},
    {"word minus 70000 subtracts its low word 4464",
     [] { Subtraction_WCW("aw", "70000", "aw"); },
     {"    Movlw 112", "    Subwf aw,1,0", "    Movlw 17", "    Subwfb awH,1,0"}},
    {"word minus 65536 into another word is a move",
     [] { Subtraction_WCW("aw", "65536", "rw"); },
     {"    Movff awH,rwH", "    Movff aw,rw"}},
    {"byte minus 5 into a dword adds the complement with one literal for the upper bytes",
     [] { Subtraction_BCD("a1", "5", "rdw"); },
     {"    Movlw 251", "    Addwf a1,0,0", "    Movlb 2", "    Movwf rdw", "    Movlw 255", "    Clrf rdwH",
      "    Addwfc rdwH,1", "    Clrf rdwHH", "    Addwfc rdwHH,1", "    Clrf rdwHHH", "    Addwfc rdwHHH,1"}},
    {"byte minus word into a dword sign-extends with a skip when the top bytes share a bank",
     [] { Subtraction_BWD("a1", "aw", "rdw"); },
     {"    Movf aw,0,0", "    Subwf a1,0,0", "    Movlb 2", "    Movwf rdw", "    Movlw 0",
      "    Subfwb awH,0,0", "    Movwf rdwH", "    Movlw 0", "    Clrf rdwHH", "    Subwfb rdwHH,1",
      "    Clrf rdwHHH", "    Btfsc rdwHH,7", "    Decf rdwHHH,1"}},
    {"byte minus word into a dword branches when the top bytes lie in two banks",
     [] { Subtraction_BWD("a1", "aw", "sd"); },
     {"    Movf aw,0,0", "    Subwf a1,0,0", "    Movlb 1", "    Movwf sd", "    Movlw 0",
      "    Subfwb awH,0,0", "    Movwf sdH", "    Movlw 0", "    Clrf sdHH", "    Subwfb sdHH,1",
      "    Movlb 2", "    Clrf sdHHH", "    Movlb 1", "    Btfss sdHH,7", "NOP;[BRA#] QB_S_LBL2",
      "    Movlb 2", "    Decf sdHHH,1", "QB_S_LBL2", "    Movlb 0"}},
    {"constant minus an even constant into a bit copies the bit",
     [] { Subtraction_CTT("4", "a1", 2, "a2", 3); },
     {"    Bsf a2,3,0", "    Btfss a1,2,0", "    Bcf a2,3,0"}},
};
INSTANTIATE_TEST_SUITE_P(Forms, SubtractionLines, ::testing::ValuesIn(kCases), CVTEST_NAME_BY(what));

TEST(SubtractionTable, EverySignatureHasAMemberAndTheRowsStandForTheirPartners) {
  const Member_table& table = Integer_members(Operation_subtraction);
  for (const std::string& sig : cvtest::Integer_signatures()) {
    EXPECT_FALSE(table[static_cast<size_t>(Signature_index(sig))].Empty()) << sig;
  }
  // A dword read as its low word: the row gives the partner's entry, no exchange.
  const Member_entry& row = table[static_cast<size_t>(Signature_index("DDW"))];
  const Member_entry& partner = table[static_cast<size_t>(Signature_index("WWW"))];
  EXPECT_EQ(row.call, partner.call);
  EXPECT_FALSE(row.exchanged);
}

// --- Every signature in the simulator ---

std::optional<uint32_t> Subtraction_model(const std::string& sig, uint32_t a, uint32_t b) {
  const uint32_t d = a - b;
  switch (sig[2]) {
    case 'A':
    case 'B':
      return d & 0xFFu;
    case 'W':
      return d & 0xFFFFu;
    case 'D':
      return d;
    default:
      // Two constants into a bit: the constant mover sets the bit for a non-zero low byte.
      if (sig[0] == 'C' && sig[1] == 'C') return (d & 0xFFu) != 0 ? 1u : 0u;
      return d & 1u;
  }
}

const cvtest::Operand_values& Values() {
  static const cvtest::Operand_values values = cvtest::Edge_values(
      {"0",     "1",     "2",     "127",   "128", "254", "255",  "256",  "257",      "512",       "1024",
       "32768", "65535", "65536", "70000", "-5",  "-1",  "-256", "4660", "16777215", "2147483648"});
  return values;
}

std::vector<std::string> Signatures_from(char first) {
  std::vector<std::string> v;
  for (const std::string& s : cvtest::Integer_signatures()) {
    if (s[0] == first) v.push_back(s);
  }
  return v;
}

class SubtractionInTheSimulator : public ::testing::TestWithParam<char> {};

TEST_P(SubtractionInTheSimulator, EverySignatureGivesTheDifferenceOverEdgeValues) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  const std::vector<std::string> failures = cvtest::Check_signatures(
      dir.path(), Operation_subtraction, Signatures_from(GetParam()), Values(), Subtraction_model, true);
  for (const std::string& f : failures) ADD_FAILURE() << f;
}
INSTANTIATE_TEST_SUITE_P(ByFirstOperand, SubtractionInTheSimulator,
                         ::testing::Values('B', 'C', 'T', 'W', 'D'),
                         [](const auto& info) { return std::string(1, info.param); });

// The sign step of a dword result with its two top bytes in different banks, and the in-place
// word and dword forms across a bank boundary.
TEST(SubtractionAcrossBanks, SignStepAndInPlaceForms) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::Arith_sim sim(dir.path());
  using cvtest::Case_spec;
  using cvtest::Placement;
  using cvtest::Result_in;
  for (const char* sig : {"BWD", "WBD", "WWD", "BBD"}) {
    for (uint32_t a : {0u, 1u, 0xFFu, 0x8000u, 0xFFFFu}) {
      for (uint32_t b : {0u, 1u, 0xFFu, 0x7FFFu}) {
        Case_spec c = cvtest::Make_case(sig, a & (sig[0] == 'B' ? 0xFFu : 0xFFFFu),
                                        b & (sig[1] == 'B' ? 0xFFu : 0xFFFFu));
        c.where_a = Placement::Bank3;
        c.where_r = Placement::Straddle_top;
        c.expected = c.a - c.b;
        cvtest::Add_case(sim, Operation_subtraction, c);
      }
    }
  }
  for (uint32_t w : {0x0000u, 0x0001u, 0x00FFu, 0x0100u, 0xFFFFu}) {
    for (const char* k : {"1", "255", "256", "257", "1024", "65535", "70000"}) {
      Case_spec c = cvtest::Make_case("WCW", w, Constant_bits(k));
      c.text_b = k;
      c.where_a = Placement::Straddle;
      c.result_in = Result_in::Operand_1;
      c.expected = (w - Constant_bits(k)) & 0xFFFFu;
      cvtest::Add_case(sim, Operation_subtraction, c);
    }
  }
  for (uint32_t d : {0x0u, 0x100u, 0x10000u, 0xFFFFFFFFu}) {
    for (const char* k : {"1", "255", "256", "300", "-1"}) {
      Case_spec c = cvtest::Make_case("DCD", d, Constant_bits(k));
      c.text_b = k;
      c.where_a = Placement::Straddle;
      c.result_in = Result_in::Operand_1;
      c.expected = d - Constant_bits(k);
      cvtest::Add_case(sim, Operation_subtraction, c);
    }
  }
  for (const std::string& f : sim.Run()) ADD_FAILURE() << f;
}

}  // namespace
