// The integer divide unit: the routine calls with their loads and stores, the inline forms for
// powers of two (shifts, byte moves, counted loops), the refusals of a bit divisor, the request
// flags, and every signature run in the simulator against stand-ins of the two division routines
// written from their contract, over edge values and every special divisor.
#include "backend8/arithmetic/Integer_divide.h"

#include <gtest/gtest.h>

#include "backend8/arithmetic/Member_support.h"
#include "backend8/arithmetic/Operation_tables.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/runtime/Runtime_library.h"
#include "support/Arith8Lines.h"
#include "support/Arith8Sim.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using namespace b8;
using cvtest::Line_case;
using cvtest::Lines;

// A member that is a row of the unit's rule table, called through the table.
void Divide_row(std::string_view signature, const Operation_places& q) {
  ASSERT_TRUE(Call_member(Divide_members(), signature, q)) << signature;
}

class DivideLines : public cvtest::Arith_lines, public ::testing::WithParamInterface<Line_case> {};

TEST_P(DivideLines, WritesExactly) {
  EXPECT_EQ(Run(GetParam().call), GetParam().lines) << GetParam().what;
}

const Line_case kRoutineCases[] = {
    {"byte by byte into W",
     [] {
       Divide_row("BBA", {"a1", 0, "b1", 0, {}, 0});
     },
     {"    Clrf QB_SV0H,0", "    Movff a1,QB_SV0", "    Clrf QB_SV1H,0", "    Movff b1,QB_SV1",
      "NOP;#REQ#_CALL QB_DVD16x16"}},
    {"word by byte into a word takes the high byte from QB_SV0H",
     [] {
       Divide_row("WBW", {"aw", 0, "a1", 0, "rw", 0});
     },
     {"    Movff awH,QB_SV0H", "    Movff aw,QB_SV0", "    Clrf QB_SV1H,0", "    Movff a1,QB_SV1",
      "NOP;#REQ#_CALL QB_DVD16x16", "    Movlb 2", "    Movwf rw", "    Movff QB_SV0H,rwH"}},
    {"bit by byte loads 0 or 1",
     [] {
       Divide_row("TBB", {"a1", 3, "b1", 0, "r2", 0});
     },
     {"    Clrf WREG,0", "    Btfsc a1,3,0", "    Movlw 1", "    Clrf QB_SV0H,0", "    Movwf QB_SV0,0",
      "    Clrf QB_SV1H,0", "    Movff b1,QB_SV1", "NOP;#REQ#_CALL QB_DVD16x16", "    Movlb 2",
      "    Movwf r2"}},
    {"a constant dividend is taken modulo 65536",
     [] { Divide_CBB("70000", "b1", "r2"); },
     {"    Movlw 17", "    Movwf QB_SV0H,0", "    Movlw 112", "    Movwf QB_SV0,0", "    Clrf QB_SV1H,0",
      "    Movff b1,QB_SV1", "NOP;#REQ#_CALL QB_DVD16x16", "    Movlb 2", "    Movwf r2"}},
    {"word by word into a bit stores bit 0 of the quotient",
     [] {
       Divide_row("WWT", {"aw", 0, "bw", 0, "r2", 5});
     },
     {"    Movff awH,QB_SV0H", "    Movff aw,QB_SV0", "    Movff bwH,QB_SV1H", "    Movff bw,QB_SV1",
      "NOP;#REQ#_CALL QB_DVD16x16", "    Movlb 2", "    Bsf r2,5", "    Btfss WREG,0,0", "    Bcf r2,5"}},
    {"dword by dword",
     [] {
       Divide_row("DDD", {"ad", 0, "bd", 0, "rdw", 0});
     },
     {"    Movff adHHH,QB_SV0HHH", "    Movff adHH,QB_SV0HH", "    Movff adH,QB_SV0H", "    Movff ad,QB_SV0",
      "    Movff bdHHH,QB_SV2HHH", "    Movff bdHH,QB_SV2HH", "    Movff bdH,QB_SV2H", "    Movff bd,QB_SV2",
      "NOP;#REQ#_CALL QB_DIV_U_32X32", "    Movff QB_SV5HHH,rdwHHH", "    Movff QB_SV5HH,rdwHH",
      "    Movff QB_SV5H,rdwH", "    Movff QB_SV5,rdw"}},
    {"byte by a bit into a dword uses the 32-bit routine",
     [] {
       Divide_row("BTD", {"a1", 0, "b1", 6, "rdw", 0});
     },
     {"    Clrf QB_SV0HHH,0", "    Clrf QB_SV0HH,0", "    Clrf QB_SV0H,0", "    Movff a1,QB_SV0",
      "    Clrf WREG,0", "    Movlb 1", "    Btfsc b1,6", "    Movlw 1", "    Clrf QB_SV2HHH,0",
      "    Clrf QB_SV2HH,0", "    Clrf QB_SV2H,0", "    Movwf QB_SV2,0", "NOP;#REQ#_CALL QB_DIV_U_32X32",
      "    Movff QB_SV5HHH,rdwHHH", "    Movff QB_SV5HH,rdwHH", "    Movff QB_SV5H,rdwH",
      "    Movff QB_SV5,rdw"}},
    {"dword by byte into W",
     [] {
       Divide_row("DBA", {"ad", 0, "a1", 0, {}, 0});
     },
     {"    Movff adHHH,QB_SV0HHH", "    Movff adHH,QB_SV0HH", "    Movff adH,QB_SV0H", "    Movff ad,QB_SV0",
      "    Clrf QB_SV2HHH,0", "    Clrf QB_SV2HH,0", "    Clrf QB_SV2H,0", "    Movff a1,QB_SV2",
      "NOP;#REQ#_CALL QB_DIV_U_32X32", "    Movf QB_SV5,0,0"}},
    {"dword by byte into a bit",
     [] {
       Divide_row("DBT", {"ad", 0, "a1", 0, "r2", 5});
     },
     {"    Movff adHHH,QB_SV0HHH", "    Movff adHH,QB_SV0HH", "    Movff adH,QB_SV0H", "    Movff ad,QB_SV0",
      "    Clrf QB_SV2HHH,0", "    Clrf QB_SV2HH,0", "    Clrf QB_SV2H,0", "    Movff a1,QB_SV2",
      "NOP;#REQ#_CALL QB_DIV_U_32X32", "    Movlb 2", "    Bsf r2,5", "    Btfss QB_SV5,0,0",
      "    Bcf r2,5"}},
    {"byte by 4 takes the routine",
     [] { Divide_BCA("a1", "4"); },
     {"    Clrf QB_SV0H,0", "    Movff a1,QB_SV0", "    Clrf QB_SV1H,0", "    Movlw 4", "    Movwf QB_SV1,0",
      "NOP;#REQ#_CALL QB_DVD16x16"}},
};
INSTANTIATE_TEST_SUITE_P(Routines, DivideLines, ::testing::ValuesIn(kRoutineCases), CVTEST_NAME_BY(what));

const Line_case kInlineCases[] = {
    {"byte by 0 into W", [] { Divide_BCA("a1", "0"); }, {"    Clrf WREG,0"}},
    {"byte by 256 into W", [] { Divide_BCA("a1", "256"); }, {"    Clrf WREG,0"}},
    {"byte by 65536 into W", [] { Divide_BCA("a1", "65536"); }, {"    Clrf WREG,0"}},
    {"byte by 65537 is the byte", [] { Divide_BCA("a1", "65537"); }, {"    Movf a1,0,0"}},
    {"byte by 2 into W", [] { Divide_BCA("a1", "2"); }, {"    Bcf STATUS,0,0", "    Rrcf a1,0,0"}},
    {"byte by 16 into W", [] { Divide_BCA("a1", "16"); }, {"    Swapf a1,0,0", "    Andlw 15"}},
    {"byte by 0 into a byte", [] { Divide_BCB("a1", "0", "r2"); }, {"    Movlb 2", "    Clrf r2"}},
    {"byte by 2 in place", [] { Divide_BCB("a1", "2", "al1"); }, {"    Bcf STATUS,0,0", "    Rrcf al1,1,0"}},
    {"byte by 8 into another byte",
     [] { Divide_BCB("a1", "8", "r2"); },
     {"    Bcf STATUS,0,0", "    Rrcf a1,0,0", "    Movlb 2", "    Movwf r2", "    Bcf STATUS,0,0",
      "    Rrcf r2,1", "    Bcf STATUS,0,0", "    Rrcf r2,1"}},
    {"byte by 32 in place",
     [] { Divide_BCB("b1", "32", "b1"); },
     {"    Movlb 1", "    Swapf b1,0", "    Andlw 15", "    Movwf b1", "    Bcf STATUS,0,0",
      "    Rrcf b1,1"}},
    {"byte by 64 into another byte",
     [] { Divide_BCB("a1", "64", "r2"); },
     {"    Rlcf a1,0,0", "    Movlb 2", "    Movwf r2", "    Rlcf r2,1", "    Rlcf r2,1", "    Movlw 3",
      "    Andwf r2,1"}},
    {"byte by 64 in place",
     [] { Divide_BCB("a1", "64", "a1"); },
     {"    Rlcf a1,1,0", "    Rlcf a1,1,0", "    Rlcf a1,1,0", "    Movlw 3", "    Andwf a1,1,0"}},
    {"byte by 128 in place",
     [] { Divide_BCB("b1", "128", "b1"); },
     {"    Movlb 1", "    Rlcf b1,1", "    Rlcf b1,1", "    Movlw 1", "    Andwf b1,1"}},
    {"byte by 1 into a word clears the high byte",
     [] { Divide_BCW("a1", "1", "rw"); },
     {"    Movff a1,rw", "    Movlb 2", "    Clrf rwH"}},
    {"constant 0 by a byte into W", [] { Divide_CBA("0", "b1"); }, {"    Clrf WREG,0"}},
    {"constant 0 by a word into a word",
     [] { Divide_CWW("0", "bw", "rw"); },
     {"    Movlb 2", "    Clrf rwH", "    Clrf rw"}},
    {"word by 8 into a byte counts a loop in QB_SV0",
     [] { Divide_WCB("aw", "8", "r2"); },
     {"    Movf aw,0,0", "    Movlb 2", "    Movwf r2", "    Movf awH,0,0", "    Movwf QB_SV0H,0",
      "    Movlw 3", "    Movwf QB_SV0,0", "QB_D_LBL1", "    Rrcf QB_SV0H,1,0", "    Rrcf r2,1",
      "    Decf QB_SV0,1,0", "NOP;[BNZ#] QB_D_LBL1"}},
    {"word by 64 in place loops with the long step",
     [] { Divide_WCW("bw", "64", "bw"); },
     {"    Movlw 6", "    Movwf QB_SV0,0", "QB_D_LBL1", "    Bcf STATUS,0,0", "    Movlb 1", "    Rrcf bwH,1",
      "    Rrcf bw,1", "    Decfsz QB_SV0,1,0", "NOP;[GOTO#] QB_D_LBL1"}},
    {"word by 16 in place across a bank boundary selects both banks in every turn",
     [] { Divide_WCW("ws", "16", "ws"); },
     {"    Movlw 4", "    Movwf QB_SV0,0", "QB_D_LBL1", "    Bcf STATUS,0,0", "    Movlb 2", "    Rrcf wsH,1",
      "    Movlb 1", "    Rrcf ws,1", "    Decf QB_SV0,1,0", "NOP;[BNZ#] QB_D_LBL1"}},
    {"word by 4 into a byte",
     [] { Divide_WCB("aw", "4", "r2"); },
     {"    Rrcf awH,0,0", "    Movwf QB_SV0,0", "    Rrcf aw,0,0", "    Movlb 2", "    Movwf r2",
      "    Rrcf QB_SV0,1,0", "    Rrcf r2,1"}},
    {"word by 2048 into a byte",
     [] { Divide_WCB("aw", "2048", "r2"); },
     {"    Movf awH,0,0", "    Movlb 2", "    Movwf r2", "    Bcf STATUS,0,0", "    Rrcf r2,1",
      "    Bcf STATUS,0,0", "    Rrcf r2,1", "    Bcf STATUS,0,0", "    Rrcf r2,1"}},
    {"word by 32768 gives bit 15",
     [] { Divide_WCW("aw", "32768", "rw"); },
     {"    Rlcf awH,0,0", "    Movlb 2", "    Rlcf rw,1", "    Movlw 1", "    Andwf rw,1", "    Clrf rwH"}},
    {"word by 16384 in place gives the two top bits",
     [] { Divide_WCW("bw", "16384", "bw"); },
     {"    Movlb 1", "    Rlcf bwH,0", "    Movwf bw", "    Rlcf bw,1", "    Rlcf bw,1", "    Movlw 3",
      "    Andwf bw,1", "    Clrf bwH"}},
    {"word by 256 in place",
     [] { Divide_WCW("bw", "256", "alw"); },
     {"    Movlb 1", "    Movf alwH,0", "    Movwf alw", "    Clrf alwH"}},
    {"word by 256 into a dword",
     [] { Divide_WCD("aw", "256", "rdw"); },
     {"    Movff awH,rdw", "    Movlb 2", "    Clrf rdwH", "    Clrf rdwHH", "    Clrf rdwHHH"}},
    {"word by 2 into a dword",
     [] { Divide_WCD("aw", "2", "rdw"); },
     {"    Movlb 2", "    Clrf rdwHHH", "    Clrf rdwHH", "    Bcf STATUS,0,0", "    Rrcf awH,0,0",
      "    Movwf rdwH", "    Rrcf aw,0,0", "    Movwf rdw"}},
    {"dword by 512 into a word",
     [] { Divide_DCW("ad", "512", "rw"); },
     {"    Movf adH,0,0", "    Movlb 2", "    Movwf rw", "    Movf adHH,0,0", "    Movwf rwH",
      "    Movf adHHH,0,0", "    Rrcf WREG,1,0", "    Rrcf rwH,1", "    Rrcf rw,1"}},
    {"dword by 4 in place rotates twice and masks the top byte",
     [] { Divide_DCD("bd", "4", "bd"); },
     {"    Movlb 1", "    Rrcf bdHHH,1", "    Rrcf bdHH,1", "    Rrcf bdH,1", "    Rrcf bd,1",
      "    Rrcf bdHHH,1", "    Rrcf bdHH,1", "    Rrcf bdH,1", "    Rrcf bd,1", "    Movlw 63",
      "    Andwf bdHHH,1"}},
    {"dword by 65536",
     [] { Divide_DCD("ad", "65536", "rdw"); },
     {"    Movff adHH,rdw", "    Movff adHHH,rdwH", "    Movlb 2", "    Clrf rdwHH", "    Clrf rdwHHH"}},
    {"dword by 512 into another dword",
     [] { Divide_DCD("ad", "512", "rdw"); },
     {"    Bcf STATUS,0,0", "    Movlb 2", "    Clrf rdwHHH", "    Rrcf adHHH,0,0", "    Movwf rdwHH",
      "    Rrcf adHH,0,0", "    Movwf rdwH", "    Rrcf adH,0,0", "    Movwf rdw"}},
    {"dword by 0 into W", [] { Divide_DCA("ad", "0"); }, {"    Movlw 0"}},
    {"a constant by the constant 0 stores the dividend",
     [] {
       Divide_row("CCB", {"7", 0, "0", 0, "r2", 0});
     },
     {"    Movlw 7", "    Movlb 2", "    Movwf r2"}},
};
INSTANTIATE_TEST_SUITE_P(Inline, DivideLines, ::testing::ValuesIn(kInlineCases), CVTEST_NAME_BY(what));

class Divide : public cvtest::Arith_lines {};

TEST_F(Divide, ABitDivisorIn16BitsIsRefusedWithError49) {
  for (std::string sig : {"BTA", "BTB", "BTT", "BTW", "CTA", "CTB", "CTT", "CTW", "TTA", "TTB", "TTT", "TTW",
                          "WTA", "WTB", "WTT", "WTW"}) {
    const cvtest::Owned_places q = cvtest::Places_for(sig);
    State.Pass_number = 3;
    State.Message_list.clear();
    State.Statement_error_reported = false;
    ASSERT_TRUE(Call_member(Integer_members(Operation_divide), sig, q.View()));
    ASSERT_FALSE(State.Message_list.empty()) << sig;
    EXPECT_EQ(State.Message_list[0], "Error at Line [1]\t*** Unsupported DIVIDE! ***") << sig;
    State.Pass_number = 4;
    EXPECT_EQ(Run([&] { Call_member(Integer_members(Operation_divide), sig, q.View()); }), Lines{}) << sig;
  }
}

TEST_F(Divide, RoutineCallsRequestTheirRoutineInEveryPass) {
  for (uint8_t pass : {1, 2, 3, 4}) {
    State.Pass_number = pass;
    State.Routine_requests.fill(0);
    Divide_row("WWW", {"aw", 0, "bw", 0, "rw", 0});
    Divide_row("TDT", {"a1", 1, "bd", 0, "r2", 3});
    EXPECT_TRUE(Routine_requested(Routine::QB_DVD16x16)) << int(pass);
    EXPECT_TRUE(Routine_requested(Routine::QB_DIV_U_32X32)) << int(pass);
  }
  // The inline forms request nothing.
  State.Routine_requests.fill(0);
  Run([] {
    Divide_WCW("aw", "8", "rw");
    Divide_DCD("ad", "256", "rdw");
    Divide_BCB("a1", "2", "r2");
  });
  for (uint8_t flag : State.Routine_requests) EXPECT_EQ(flag, 0);
}

TEST_F(Divide, EachLoopTakesANewLabel) {
  Lines lines = Run([] {
    Divide_WCB("aw", "16", "r2");
    Divide_WCW("aw", "128", "rw");
  });
  EXPECT_NE(std::find(lines.begin(), lines.end(), "QB_D_LBL1"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "QB_D_LBL2"), lines.end());
  EXPECT_EQ(State.Label_counter, 3);
}

TEST_F(Divide, BeforeTheDeviceFileALoopStepsWithTheLongForm) {
  State.Call_form = 0;
  Lines lines = Run([] { Divide_WCB("aw", "8", "r2"); });
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "    Decfsz QB_SV0,1,0");
  EXPECT_EQ(lines.back(), "NOP;[GOTO#] QB_D_LBL1");
}

class DivideForwarding : public cvtest::Arith_lines,
                         public ::testing::WithParamInterface<cvtest::Forward_case> {};

TEST_P(DivideForwarding, DividesByTheLowWordOnly) {
  const cvtest::Forward_case& c = GetParam();
  const cvtest::Owned_places q = cvtest::Places_for(c.signature);
  const Member_table& table = Integer_members(Operation_divide);
  Lines own = Run([&] { ASSERT_TRUE(Call_member(table, c.signature, q.View())); });
  Lines partner = Run([&] { ASSERT_TRUE(Call_member(table, c.partner, q.View())); });
  EXPECT_FALSE(own.empty());
  EXPECT_EQ(own, partner);
}

INSTANTIATE_TEST_SUITE_P(
    Reductions, DivideForwarding,
    ::testing::Values(cvtest::Forward_case{"BDA", "BWA", false}, cvtest::Forward_case{"CDA", "CWA", false},
                      cvtest::Forward_case{"WDA", "WWA", false}, cvtest::Forward_case{"BDB", "BWB", false},
                      cvtest::Forward_case{"BDT", "BWT", false}, cvtest::Forward_case{"BDW", "BWW", false},
                      cvtest::Forward_case{"WDB", "WWB", false}, cvtest::Forward_case{"WDT", "WWT", false},
                      cvtest::Forward_case{"WDW", "WWW", false}),
    [](const auto& info) { return info.param.signature + "_" + info.param.partner; });

// --- Every signature in the simulator ---

bool Is_one_of(const std::string& sig, std::initializer_list<const char*> list) {
  for (const char* s : list) {
    if (sig == s) return true;
  }
  return false;
}

std::optional<uint32_t> Divide_model(const std::string& sig, uint32_t a, uint32_t b) {
  const char x = sig[0], y = sig[1], z = sig[2];
  if (y == 'T' && x != 'D' && z != 'D') return std::nullopt;  // refused
  uint32_t q = 0;
  if (x == 'C' && y == 'C') {
    q = a / (b == 0 ? 1 : b);
  } else {
    const bool reduction = Is_one_of(sig, {"BDA", "CDA", "WDA", "BDB", "BDT", "BDW", "WDB", "WDT", "WDW"});
    const bool wide = sig.find('D') != std::string::npos && !reduction;
    const uint32_t dividend = wide ? a : a & 0xFFFFu;
    const uint32_t divisor = wide ? b : b & 0xFFFFu;
    if (Is_one_of(sig, {"CBA", "CBB", "CBW", "CWA", "CWB", "CWW", "CDA"}) && a == 0) {
      q = 0;  // a constant dividend 0 gives 0 before any routine
    } else if (Is_one_of(sig, {"BCA", "BCB", "BCW"}) && divisor == 0) {
      q = 0;  // the byte forms take the constant modulo 65536: 0 and 65536 give 0
    } else if (Is_one_of(sig, {"WCA", "BCD", "DCA"}) && b == 0) {
      q = 0;
    } else if (Is_one_of(sig, {"WCB", "WCW"}) && (b == 0 || b == 65536)) {
      q = 0;
    } else if (divisor == 0) {
      q = wide ? 0u : 65535u;  // what the routines give for a zero divisor
    } else {
      q = dividend / divisor;
    }
  }
  switch (z) {
    case 'A':
    case 'B':
      return q & 0xFFu;
    case 'W':
      return q & 0xFFFFu;
    case 'D':
      return q;
    default:
      if (x == 'C' && y == 'C') return (q & 0xFFu) != 0 ? 1u : 0u;
      return q & 1u;
  }
}

// The routine calls run against the stand-ins of the two division routines and against the
// run-time library's own routines: both keep the same contract.
struct Routine_source {
  const char* name;
  void (*register_texts)();
};

class DivideInTheSimulator : public ::testing::TestWithParam<Routine_source> {};

TEST_P(DivideInTheSimulator, EverySignatureGivesTheQuotientOverEdgeValuesAndSpecialDivisors) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  const cvtest::Operand_values values = cvtest::Edge_values(
      {"0",    "1",    "2",    "3",    "4",     "8",     "16",    "32",    "64", "128",  "256",   "512",
       "1024", "2048", "4096", "8192", "16384", "32768", "65536", "65537", "10", "1000", "70000", "-1"});
  for (const std::string& f :
       cvtest::Check_signatures(dir.path(), Operation_divide, cvtest::Integer_signatures(), values,
                                Divide_model, true, GetParam().register_texts)) {
    ADD_FAILURE() << f;
  }
}

INSTANTIATE_TEST_SUITE_P(RoutineSources, DivideInTheSimulator,
                         ::testing::Values(Routine_source{"StandIns", cvtest::Register_division_stand_ins},
                                           Routine_source{"Library", Register_runtime_library}),
                         [](const auto& info) { return std::string(info.param.name); });

// The inline forms of a word or dword divided by each power of two, in place and not, with the
// dividend's bytes across a bank boundary.
TEST(DivideAcrossABankBoundary, PowersOfTwoInPlaceAndNot) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::Arith_sim sim(dir.path());
  cvtest::Register_division_stand_ins();
  for (uint32_t n = 0; n <= 16; ++n) {
    const uint32_t k = 1u << n;
    const std::string text = std::to_string(k);
    for (const char* sig : {"WCW", "WCB", "DCD", "DCW"}) {
      for (cvtest::Result_in where : {cvtest::Result_in::Own_place, cvtest::Result_in::Operand_1}) {
        if (where == cvtest::Result_in::Operand_1 && std::string(sig) == "WCB") continue;
        const uint32_t value = sig[0] == 'W' ? 0xB7E5u : 0xC3A5B7E5u;
        cvtest::Case_spec c = cvtest::Make_case(sig, value, k);
        c.text_b = text;
        c.where_a = cvtest::Placement::Straddle;
        c.where_r = cvtest::Placement::Bank3;
        c.result_in = where;
        c.expected = *Divide_model(sig, value, k);
        cvtest::Add_case(sim, Operation_divide, c);
      }
    }
  }
  for (const std::string& f : sim.Run()) ADD_FAILURE() << f;
}

}  // namespace
