// The integer modulus unit: the mask forms of the power-of-two divisors, the folded constants, the
// refused bit signatures, the routine requests, and every one of the 125 signatures run in the
// simulator with the library's own division routines, against the host's remainder (a divisor of
// 0 at run time gives the dividend on the 16-bit path and 0 on the 32-bit path).
#include "backend8/arithmetic/Integer_modulus.h"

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
using cvtest::Line_case;
using cvtest::Lines;

class ModulusLines : public cvtest::Arith_lines, public ::testing::WithParamInterface<Line_case> {};

TEST_P(ModulusLines, WritesExactly) {
  EXPECT_EQ(Run(GetParam().call), GetParam().lines) << GetParam().what;
  EXPECT_FALSE(Routine_requested(Routine::QB_DVD16x16));
  EXPECT_FALSE(Routine_requested(Routine::QB_DIV_U_32X32));
}

const Line_case kMaskCases[] = {
    {"byte modulo 8 into another byte masks with 7",
     [] { Modulus_BCB("a1", "8", "r2"); },
     {"    Movlw 7", "    Andwf a1,0,0", "    Movlb 2", "    Movwf r2"}},
    {"byte modulo 8 in place", [] { Modulus_BCB("a1", "8", "al1"); }, {"    Movlw 7", "    Andwf al1,1,0"}},
    {"word modulo 32 into a byte",
     [] { Modulus_WCB("aw", "32", "a1"); },
     {"    Movlw 31", "    Andwf aw,0,0", "    Movwf a1,0"}},
    {"word modulo 1024 copies the low byte and masks the high byte",
     [] { Modulus_WCW("aw", "1024", "rw"); },
     {"    Movff aw,rw", "    Movlw 3", "    Andwf awH,0,0", "    Movlb 2", "    Movwf rwH"}},
    {"word modulo 2 into W keeps bit 0", [] { Modulus_WCA("aw", "2"); }, {"    Movf aw,0,0", "    Andlw 1"}},
    {"word modulo 1 into W is 0", [] { Modulus_WCA("aw", "1"); }, {"    Clrf WREG,0"}},
};
INSTANTIATE_TEST_SUITE_P(Masks, ModulusLines, ::testing::ValuesIn(kMaskCases), CVTEST_NAME_BY(what));

class ModulusRoutes : public cvtest::Arith_lines {
 protected:
  Lines Call(const std::string& sig) {
    const cvtest::Owned_places q = cvtest::Places_for(sig);
    return Run([&] { ASSERT_TRUE(Call_member(Integer_members(Operation_modulus), sig, q.View())); });
  }
};

TEST_F(ModulusRoutes, FoldedConstantsStoreTheRemainder) {
  EXPECT_EQ(Run([] {
              Call_member(Integer_members(Operation_modulus), "CCW", {"1000", 0, "7", 0, "rw", 0});
            }),
            (Lines{"    Movlb 2", "    Clrf rwH", "    Movlw 6", "    Movwf rw"}));
  // A divisor of 0 counts as 1: the remainder 0.
  EXPECT_EQ(Run([] {
              Call_member(Integer_members(Operation_modulus), "CCW", {"1000", 0, "0", 0, "rw", 0});
            }),
            (Lines{"    Movlb 2", "    Clrf rwH", "    Clrf rw"}));
}

TEST_F(ModulusRoutes, EachRoutineIsRequestedByTheSignaturesThatNeedIt) {
  Call("WCB");  // 70000 as divisor: wider than 16 bits
  EXPECT_TRUE(Routine_requested(Routine::QB_DIV_U_32X32));
  EXPECT_FALSE(Routine_requested(Routine::QB_DVD16x16));
  cvtest::Reset_backend8_state();
  cvtest::Arith_variables();
  const Lines lines = Call("WBB");
  EXPECT_TRUE(Routine_requested(Routine::QB_DVD16x16));
  EXPECT_FALSE(Routine_requested(Routine::QB_DIV_U_32X32));
  EXPECT_EQ(lines.back(), "    Movff QB_SV2,r2");
}

TEST_F(ModulusRoutes, BitSignaturesWithoutADwordAreRefusedWithTheirError) {
  for (const char* sig : {"BTB", "CTW", "TBA", "TCT", "TTW", "TWB", "WTB", "WTW"}) {
    const cvtest::Owned_places q = cvtest::Places_for(sig);
    State.Pass_number = 3;
    State.Message_list.clear();
    State.Statement_error_reported = false;
    Call_member(Integer_members(Operation_modulus), sig, q.View());
    ASSERT_FALSE(State.Message_list.empty()) << sig;
    EXPECT_EQ(State.Message_list[0], "Error at Line [1]\t*** Unsupported MODULUS! ***") << sig;
    State.Pass_number = 4;
    EXPECT_EQ(Run([&] { Call_member(Integer_members(Operation_modulus), sig, q.View()); }), Lines{}) << sig;
    EXPECT_FALSE(Routine_requested(Routine::QB_DVD16x16)) << sig;
  }
}

// --- Every signature in the simulator ---

bool Refused(const std::string& sig) {
  const bool bit = sig[0] == 'T' || sig[1] == 'T';
  const bool dword = sig.find('D') != std::string::npos;
  return bit && !dword && sig != "WTA";
}

std::optional<uint32_t> Modulus_model(const std::string& sig, uint32_t a, uint32_t b) {
  if (Refused(sig)) return std::nullopt;
  uint32_t rem = 0;
  if (sig[0] == 'C' && sig[1] == 'C') {
    rem = a % (b == 0 ? 1u : b);
    if (sig[2] == 'T') return (rem & 0xFFu) != 0 ? 1u : 0u;
  } else if (b == 0) {
    // The 16-bit routine leaves the dividend, the 32-bit one 0; every value of a 16-bit case fits.
    const bool wide = sig.find('D') != std::string::npos || a > 0xFFFFu;
    rem = wide ? 0u : a;
  } else {
    rem = a % b;
  }
  switch (sig[2]) {
    case 'A':
    case 'B':
      return rem & 0xFFu;
    case 'W':
      return rem & 0xFFFFu;
    case 'D':
      return rem;
    default:
      return rem & 1u;
  }
}

std::vector<std::string> Signatures_from(char first, const std::string& results) {
  std::vector<std::string> v;
  for (const std::string& s : cvtest::Integer_signatures()) {
    if (s[0] == first && results.find(s[2]) != std::string::npos) v.push_back(s);
  }
  return v;
}

// Parameters: the first operand letter and the result letters of one run.
class ModulusInTheSimulator : public ::testing::TestWithParam<std::pair<char, const char*>> {};

TEST_P(ModulusInTheSimulator, EverySignatureGivesTheRemainderOverEdgeValues) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  const cvtest::Operand_values values =
      cvtest::Edge_values({"0", "1", "2", "7", "8", "10", "128", "256", "512", "1024", "32768", "65535",
                           "65536", "65537", "70000", "-1"});
  for (const std::string& f : cvtest::Check_signatures(
           dir.path(), Operation_modulus, Signatures_from(GetParam().first, GetParam().second), values,
           Modulus_model, true, Register_runtime_library)) {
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
INSTANTIATE_TEST_SUITE_P(ByFirstOperand, ModulusInTheSimulator, ::testing::ValuesIn(Runs()),
                         [](const auto& info) {
                           return std::string(1, info.param.first) + "_" + info.param.second;
                         });

TEST(ModulusTable, EverySignatureHasAMember) {
  const Member_table& table = Integer_members(Operation_modulus);
  for (const std::string& sig : cvtest::Integer_signatures()) {
    EXPECT_FALSE(table[static_cast<size_t>(Signature_index(sig))].Empty()) << sig;
  }
}

}  // namespace
