// The integer multiply unit: the exact lines of the special constants, the in-place forms and the
// partial products; which members ask for QB_MULT32x32 and QB_MULT16x16; and every one of the 125
// signatures run in the simulator with the library's own routines over edge values, in place and
// not, against the host's product at the result's width.
#include "backend8/arithmetic/Integer_multiply.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "backend8/arithmetic/Member_support.h"
#include "backend8/arithmetic/Operation_tables.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/runtime/Runtime_library.h"
#include "support/Arith8Lines.h"
#include "support/Arith8Sim.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using namespace b8;
using cvtest::Lines;

struct Multiply_line_case {
  std::string what;
  std::string signature;
  b8::Operation_places places;
  Lines lines;
};

void PrintTo(const Multiply_line_case& c, std::ostream* os) {
  *os << c.what;
}

class MultiplyLines : public cvtest::Arith_lines, public ::testing::WithParamInterface<Multiply_line_case> {};

TEST_P(MultiplyLines, WritesExactly) {
  const Multiply_line_case& c = GetParam();
  EXPECT_EQ(
      Run([&] { ASSERT_TRUE(Call_member(Integer_members(Operation_multiply), c.signature, c.places)); }),
      c.lines);
}

const Multiply_line_case kCases[] = {
    {"byte times byte into a word takes both product bytes",
     "BBW",
     {"a1", 0, "a2", 0, "rw", 0},
     {"    Movf a1,0,0", "    Mulwf a2,0", "    Movff PRODL,rw", "    Movff PRODH,rwH"}},
    {"word times 300 in place works from the saved word and adds its low byte for the 256 part",
     "WCW",
     {"aw", 0, "300", 0, "aw", 0},
     {"    Movff awH,QB_SV0H", "    Movf aw,0,0", "    Movwf QB_SV0,0", "    Mullw 44", "    Movff PRODL,aw",
      "    Movff PRODH,awH", "    Movf QB_SV0H,0,0", "    Mullw 44", "    Movf PRODL,0,0",
      "    Addwf awH,1,0", "    Movf QB_SV0,0,0", "    Addwf awH,1,0"}},
    {"word times 768 multiplies by the high byte too",
     "WCW",
     {"aw", 0, "768", 0, "rw", 0},
     {"    Movf aw,0,0", "    Mullw 0", "    Movff PRODL,rw", "    Movff PRODH,rwH", "    Movf awH,0,0",
      "    Mullw 0", "    Movf PRODL,0,0", "    Movlb 2", "    Addwf rwH,1", "    Movf aw,0,0", "    Mullw 3",
      "    Movf PRODL,0,0", "    Addwf rwH,1"}},
    {"word times 128 shifts right through the carry",
     "WCW",
     {"aw", 0, "128", 0, "rw", 0},
     {"    Rrcf awH,0,0", "    Rrcf aw,0,0", "    Movlb 2", "    Movwf rwH", "    Clrf rw", "    Rrcf rw,1"}},
    {"word times 512 in place moves the byte up and shifts once",
     "WCW",
     {"aw", 0, "512", 0, "aw", 0},
     {"    Movff aw,awH", "    Clrf aw,0", "    Bcf STATUS,0,0", "    Rlcf awH,1,0"}},
    {"constant 4096 times a word swaps the low byte's nibbles into the high byte",
     "CWW",
     {"4096", 0, "aw", 0, "rw", 0},
     {"    Swapf aw,0,0", "    Andlw 240", "    Movlb 2", "    Movwf rwH", "    Clrf rw"}},
    {"byte times 2 in place is one shift",
     "BCB",
     {"a1", 0, "2", 0, "a1", 0},
     {"    Bcf STATUS,0,0", "    Rlcf a1,1,0"}},
    {"byte times a word constant with high byte 1 adds the byte itself",
     "BCW",
     {"a1", 0, "300", 0, "aw", 0},
     {"    Movf a1,0,0", "    Mullw 44", "    Movff PRODL,aw", "    Movff PRODH,awH", "    Addwf awH,1,0"}},
    {"byte times 4096 into a dword multiplies by 16 into the bytes H and HH",
     "BCD",
     {"a1", 0, "4096", 0, "ad", 0},
     {"    Movf a1,0,0", "    Mullw 16", "    Movff PRODL,adH", "    Movff PRODH,adHH", "    Clrf adHHH,0",
      "    Clrf ad,0"}},
    {"dword times 65536 in place moves the bytes up by two",
     "DCD",
     {"ad", 0, "65536", 0, "ad", 0},
     {"    Movff adH,adHHH", "    Movff ad,adHH", "    Clrf ad,0", "    Clrf adH,0"}},
    {"dword times 2 into another dword rotates each byte through W",
     "DCD",
     {"ad", 0, "2", 0, "rdw", 0},
     {"    Bcf STATUS,0,0", "    Rlcf ad,0,0", "    Movlb 2", "    Movwf rdw", "    Rlcf adH,0,0",
      "    Movwf rdwH", "    Rlcf adHH,0,0", "    Movwf rdwHH", "    Rlcf adHHH,0,0", "    Movwf rdwHHH"}},
    {"word times word into op1 saves op1 first and leaves out its first load",
     "WWW",
     {"aw", 0, "bw", 0, "aw", 0},
     {"    Movf awH,0,0", "    Movwf QB_SV0H,0", "    Movf aw,0,0", "    Movwf QB_SV0,0", "    Movlb 1",
      "    Mulwf bw", "    Movff PRODL,aw", "    Movff PRODH,awH", "    Movf QB_SV0H,0,0", "    Mulwf bw",
      "    Movf PRODL,0,0", "    Addwf awH,1,0", "    Movf QB_SV0,0,0", "    Mulwf bwH", "    Movf PRODL,0,0",
      "    Addwf awH,1,0"}},
    {"bit times bit into a bit through the zero flag",
     "TTT",
     {"a1", 2, "a2", 3, "a1", 5},
     {"    Bcf STATUS,2,0", "    Btfss a1,2,0", "    Bsf STATUS,2,0", "    Btfss a2,3,0",
      "    Bsf STATUS,2,0", "    Btfsc STATUS,2,0", "    Bcf a1,5,0", "    Btfss STATUS,2,0",
      "    Bsf a1,5,0"}},
    {"an even constant times a bit clears the result bit",
     "CTT",
     {"2", 0, "a1", 2, "a2", 4},
     {"    Bcf a2,4,0"}},
    {"a bit times a word constant: the low byte, then the value shifted by 8",
     "TCW",
     {"a1", 2, "300", 0, "rw", 0},
     {"    Movlw 44", "    Btfss a1,2,0", "    Clrf WREG,0", "    Movlb 2", "    Movwf rw", "    Movlw 1",
      "    Btfss a1,2,0", "    Clrf WREG,0", "    Movwf rwH"}},
};
INSTANTIATE_TEST_SUITE_P(Forms, MultiplyLines, ::testing::ValuesIn(kCases), CVTEST_NAME_BY(what));

// Each member asks for the routine it calls, and no other.
TEST(MultiplyRequests, EachRoutineExactlyWhereAMemberCallsIt) {
  struct Request_case {
    std::string signature;
    b8::Operation_places places;
    bool mult32, mult16;
  };
  const Request_case cases[] = {
      {"TDW", {"a1", 2, "ad", 0, "rw", 0}, true, false},   // a bit times a dword: the routine at any width
      {"WWD", {"aw", 0, "bw", 0, "rdw", 0}, true, false},  // no inline word-by-word dword product
      {"BCD", {"a1", 0, "16384", 0, "ad", 0}, true, false},
      {"BWT", {"a1", 0, "aw", 0, "a2", 3}, false, true},  // a word factor into a bit
      {"WCT", {"aw", 0, "5", 0, "a2", 3}, false, true},
      {"WWW", {"aw", 0, "bw", 0, "rw", 0}, false, false},
      {"DBD", {"ad", 0, "a1", 0, "rdw", 0}, false, false},
      {"DCD", {"ad", 0, "200", 0, "ad", 0}, false, false},
  };
  for (const Request_case& c : cases) {
    cvtest::Reset_backend8_state();
    cvtest::Arith_variables();
    cvtest::Take_lines();
    ASSERT_TRUE(Call_member(Integer_members(Operation_multiply), c.signature, c.places)) << c.signature;
    const Lines lines = cvtest::Take_lines();
    EXPECT_EQ(Routine_requested(Routine::QB_MULT32x32), c.mult32) << c.signature;
    EXPECT_EQ(Routine_requested(Routine::QB_MULT16x16), c.mult16) << c.signature;
    const bool calls32 = std::find(lines.begin(), lines.end(), "NOP;#REQ#_CALL QB_MULT32x32") != lines.end();
    const bool calls16 = std::find(lines.begin(), lines.end(), "NOP;#REQ#_CALL QB_MULT16x16") != lines.end();
    EXPECT_EQ(calls32, c.mult32) << c.signature;
    EXPECT_EQ(calls16, c.mult16) << c.signature;
  }
}

TEST(MultiplyTable, EverySignatureHasAMember) {
  const Member_table& table = Integer_members(Operation_multiply);
  for (const std::string& sig : cvtest::Integer_signatures()) {
    EXPECT_FALSE(table[static_cast<size_t>(Signature_index(sig))].Empty()) << sig;
  }
}

std::optional<uint32_t> Multiply_model(const std::string& sig, uint32_t a, uint32_t b) {
  const uint32_t v = a * b;
  switch (sig[2]) {
    case 'A':
    case 'B':
      return v & 0xFFu;
    case 'W':
      return v & 0xFFFFu;
    case 'D':
      return v;
    default:
      if (sig[0] == 'C' && sig[1] == 'C') return (v & 0xFFu) != 0 ? 1u : 0u;
      return v & 1u;
  }
}

// Parameters: the first operand letter and the result letters of one run.
class MultiplyInTheSimulator : public ::testing::TestWithParam<std::pair<char, const char*>> {};

TEST_P(MultiplyInTheSimulator, EverySignatureGivesTheProductOverEdgeValues) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  const cvtest::Operand_values values =
      cvtest::Edge_values({"0", "1", "2", "3", "4", "128", "200", "255", "256", "300", "512", "1024", "4096",
                           "8192", "16384", "32768", "65536", "-5", "70000"});
  std::vector<std::string> signatures;
  for (const std::string& s : cvtest::Integer_signatures()) {
    if (s[0] == GetParam().first && std::string(GetParam().second).find(s[2]) != std::string::npos) {
      signatures.push_back(s);
    }
  }
  for (const std::string& f : cvtest::Check_signatures(dir.path(), Operation_multiply, signatures, values,
                                                       Multiply_model, true, Register_runtime_library)) {
    ADD_FAILURE() << f;
  }
}
std::vector<std::pair<char, const char*>> Runs() {
  std::vector<std::pair<char, const char*>> v;
  for (char first : std::string("BCTWD")) {
    v.push_back({first, "ABT"});
    v.push_back({first, "WD"});
  }
  return v;
}
INSTANTIATE_TEST_SUITE_P(ByFirstOperand, MultiplyInTheSimulator, ::testing::ValuesIn(Runs()),
                         [](const auto& info) {
                           return std::string(1, info.param.first) + "_" + info.param.second;
                         });

// A byte times a word into a dword whose low word is the word operand (the dword's upper bytes
// hold a pattern first): the word's high byte must be read before the product's byte 1 is written
// over it. Both operand orders, in bank 0 and across banks.
TEST(MultiplyOntoTheWordInTheSimulator, ReadsTheWordBeforeWritingOverIt) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  std::optional<cvtest::Arith_sim> sim;
  sim.emplace(dir.path());
  Register_runtime_library();
  const cvtest::Placement places[] = {cvtest::Placement::Bank0, cvtest::Placement::Straddle,
                                      cvtest::Placement::Bank2};
  int turn = 0;
  for (const char* sig : {"BWD", "WBD"}) {
    for (const uint32_t x : {0u, 1u, 0x7Fu, 0x80u, 0xFFu}) {
      for (const uint32_t w : {0u, 1u, 0xFFu, 0x100u, 0x1234u, 0x8000u, 0xFFFFu}) {
        const cvtest::Placement where = places[turn++ % 3];
        sim->Begin_case();
        cvtest::Sim_place d{'D', sim->Variable(4, where, 2)};
        cvtest::Sim_place word{'W', sim->Alias(d.name, 2)};
        cvtest::Sim_place byte{'B', sim->Variable(1, cvtest::Placement::Bank1, 0)};
        const uint32_t expected = x * w;
        sim->Describe_case(std::string("Multiply_") + sig + " " + std::to_string(x) + " by " +
                           std::to_string(w) + " onto the word, expected " + std::to_string(expected));
        sim->Load(d, 0xA5C30000u | w);
        sim->Load(byte, x);
        if (sig[0] == 'B') {
          cvtest::Arith_sim::Dispatch(Operation_multiply, byte, word, d);
        } else {
          cvtest::Arith_sim::Dispatch(Operation_multiply, word, byte, d);
        }
        sim->Check(d, expected);
      }
    }
  }
  for (const std::string& f : sim->Run()) ADD_FAILURE() << f;
}

}  // namespace
