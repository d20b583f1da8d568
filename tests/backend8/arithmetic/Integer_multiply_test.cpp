// The integer multiply unit: the inline products read every operand byte before the result is
// written (so x = x * y and x = x * x hold), dword products call QB_MULT32x32, and every one of the
// 125 signatures runs in the simulator with the library's own routine over edge values, in place
// and not, against the host's product at the result's width.
#include "backend8/arithmetic/Integer_multiply.h"

#include <gtest/gtest.h>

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

class MultiplyLines : public cvtest::Arith_lines {};

TEST_F(MultiplyLines, ByteTimesByteIntoAWordTakesBothProductBytes) {
  EXPECT_EQ(Run([] {
              Call_member(Integer_members(Operation_multiply), "BBW", {"a1", 0, "a2", 0, "rw", 0});
            }),
            (Lines{"    Movf a1,0,0", "    Mulwf a2,0", "    Movff PRODL,QB_SV3", "    Movff PRODH,QB_SV3H",
                   "    Movff QB_SV3H,rwH", "    Movff QB_SV3,rw"}));
  EXPECT_FALSE(Routine_requested(Routine::QB_MULT32x32));
}

TEST_F(MultiplyLines, AConstantsZeroByteAddsNoPartialProduct) {
  // 768: the low byte 0 gives no low product, only the high byte 3 times the word's low byte.
  EXPECT_EQ(
      Run([] {
        Call_member(Integer_members(Operation_multiply), "WCW", {"aw", 0, "768", 0, "aw", 0});
      }),
      (Lines{"    Clrf QB_SV3,0", "    Clrf QB_SV3H,0", "    Movf aw,0,0", "    Mullw 3",
             "    Movf PRODL,0,0", "    Addwf QB_SV3H,1,0", "    Movff QB_SV3H,awH", "    Movff QB_SV3,aw"}));
}

TEST_F(MultiplyLines, PowersOfTwoAreShiftsAndByteMoves) {
  EXPECT_EQ(Run([] {
              Call_member(Integer_members(Operation_multiply), "WCW", {"aw", 0, "512", 0, "aw", 0});
            }),
            (Lines{"    Movff aw,awH", "    Clrf aw,0", "    Bcf STATUS,0,0", "    Rlcf awH,1,0"}));
  EXPECT_EQ(Run([] {
              Call_member(Integer_members(Operation_multiply), "CWW", {"4096", 0, "aw", 0, "rw", 0});
            }),
            (Lines{"    Swapf aw,0,0", "    Andlw 240", "    Movlb 2", "    Movwf rwH", "    Clrf rw"}));
  EXPECT_EQ(Run([] {
              Call_member(Integer_members(Operation_multiply), "BCB", {"a1", 0, "2", 0, "a1", 0});
            }),
            (Lines{"    Bcf STATUS,0,0", "    Rlcf a1,1,0"}));
}

TEST_F(MultiplyLines, DwordProductsCallTheRoutine) {
  Run([] { Call_member(Integer_members(Operation_multiply), "TDW", {"a1", 2, "ad", 0, "rw", 0}); });
  EXPECT_FALSE(Routine_requested(Routine::QB_MULT32x32));  // a narrower result needs the low words only
  const Lines lines = Run([] {
    Call_member(Integer_members(Operation_multiply), "WWD", {"aw", 0, "bw", 0, "rdw", 0});
  });
  EXPECT_TRUE(Routine_requested(Routine::QB_MULT32x32));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "NOP;#REQ#_CALL QB_MULT32x32"), lines.end());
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

}  // namespace
