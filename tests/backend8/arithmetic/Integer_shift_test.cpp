// The shift-left and shift-right units, one generator for both: the refused bit signatures, the
// cut of each count, the exact lines of the counting loops, and every one of the 125 signatures of
// each unit run in the simulator over edge values and the counts 0, 1, 7, 8, 15, 16, 31, 32, 255,
// 256 and 257, in place and not, against the host's shift; then W as the count, operand 1 or the
// result, and the loops by distance with every variable in bank 0.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "backend8/arithmetic/Integer_shiftleft.h"
#include "backend8/arithmetic/Integer_shiftright.h"
#include "backend8/arithmetic/Member_support.h"
#include "backend8/arithmetic/Operation_tables.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/runtime/Runtime_library.h"
#include "support/Arith8Lines.h"
#include "support/Arith8Sim.h"
#include "support/ParamName.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using namespace b8;
using cvtest::Lines;

bool Refused(int32_t op, const std::string& sig) {
  const char x = sig[0], y = sig[1], z = sig[2];
  if (x == 'T') return true;
  if (y != 'T') return false;
  if (op == Operation_shiftright) return true;
  return !((x == 'B' && z != 'T') || (x == 'W' && z == 'D'));
}

class ShiftLines : public cvtest::Arith_lines {
 protected:
  Lines Call(int32_t op, const std::string& sig, const b8::Operation_places& q) {
    return Run([&] { ASSERT_TRUE(Call_member(Integer_members(op), sig, q)); });
  }
};

TEST_F(ShiftLines, BitsInUnsupportedPlacesAreRefusedWithTheirError) {
  for (int32_t op : {Operation_shiftleft, Operation_shiftright}) {
    for (const std::string& sig : cvtest::Integer_signatures()) {
      if (!Refused(op, sig)) continue;
      const cvtest::Owned_places q = cvtest::Places_for(sig);
      State.Pass_number = 3;
      State.Message_list.clear();
      State.Statement_error_reported = false;
      State.Error_count = 0;
      Call_member(Integer_members(op), sig, q.View());
      ASSERT_FALSE(State.Message_list.empty()) << sig;
      EXPECT_EQ(State.Message_list[0], "Error at Line [1]\t*** Unsupported SHIFT! ***") << sig;
      State.Pass_number = 4;
      EXPECT_EQ(Call(op, sig, q.View()), Lines{}) << sig;
    }
  }
}

TEST_F(ShiftLines, ALeftShiftIntoABitClearsItAndReadsNothing) {
  EXPECT_EQ(Call(Operation_shiftleft, "WBT", {"aw", 0, "a1", 0, "r2", 3}),
            (Lines{"    Movlb 2", "    Bcf r2,3"}));
}

TEST_F(ShiftLines, AConstantCountTakesItsTableRow) {
  // 10 places of a word in place: the low byte moves up, then two single-place steps.
  EXPECT_EQ(Call(Operation_shiftleft, "WCW", {"aw", 0, "10", 0, "aw", 0}),
            (Lines{"    Movf aw,0,0", "    Movwf awH,0", "    Clrf aw,0", "    Bcf STATUS,0,0",
                   "    Rlcf awH,1,0", "    Bcf STATUS,0,0", "    Rlcf awH,1,0"}));
  // 7 places of a dword: a counted loop with W as the pass counter and a label of its own.
  State.Label_counter = 1;
  EXPECT_EQ(Call(Operation_shiftright, "DCD", {"ad", 0, "7", 0, "ad", 0}),
            (Lines{"    Movlw 7", "QBR_LBL2", "    Bcf STATUS,0,0", "    Rrcf adHHH,1,0", "    Rrcf adHH,1,0",
                   "    Rrcf adH,1,0", "    Rrcf ad,1,0", "    Decfsz WREG,1,0", "NOP;[BRA#] QBR_LBL2"}));
}

// The counting loops, line for line: the count's low byte in W counts the passes, a zero count
// branches past the loop, and the end label selects bank 0 again.
struct Loop_case {
  const char* what;
  int32_t op;
  const char* sig;
  b8::Operation_places q;
  bool bank0;
  Lines lines;
};

void PrintTo(const Loop_case& c, std::ostream* os) {
  *os << c.what;
}

class ShiftLoopLines : public cvtest::Arith_lines, public ::testing::WithParamInterface<Loop_case> {};

TEST_P(ShiftLoopLines, WritesExactly) {
  const Loop_case& c = GetParam();
  State.Label_counter = 1;
  State.All_variables_in_bank_0 = c.bank0;
  EXPECT_EQ(Run([&] { ASSERT_TRUE(Call_member(Integer_members(c.op), c.sig, c.q)); }), c.lines) << c.what;
}

const Loop_case kLoopCases[] = {
    {"a byte into a byte selects the result before the zero test",
     Operation_shiftleft,
     "BBB",
     {"a1", 0, "a2", 0, "r2", 0},
     false,
     {"    Movff a1,r2", "    Movf a2,0,0", "    Movlb 2", "NOP;[BZ#] QBL_LBL3", "QBL_LBL2",
      "    Bcf STATUS,0,0", "    Rlcf r2,1", "    Decfsz WREG,1,0", "NOP;[BRA#] QBL_LBL2", "QBL_LBL3",
      "    Movlb 0"}},
    {"a byte into the count reads the count before the copy",
     Operation_shiftleft,
     "BBB",
     {"a1", 0, "r2", 0, "r2", 0},
     false,
     {"    Movlb 2", "    Movf r2,0", "    Movff a1,r2", "NOP;[BZ#] QBL_LBL3", "QBL_LBL2",
      "    Bcf STATUS,0,0", "    Rlcf r2,1", "    Decfsz WREG,1,0", "NOP;[BRA#] QBL_LBL2", "QBL_LBL3",
      "    Movlb 0"}},
    {"with every variable in bank 0 the byte loop branches by distance",
     Operation_shiftright,
     "BBB",
     {"a1", 0, "a2", 0, "r2", 0},
     true,
     {"    Movff a1,r2", "    Movf a2,0,0", "    Movlb 2", "NOP;[BZ#] $ + 10", "    Bcf STATUS,0,0",
      "    Rrcf r2,1", "    Decfsz WREG,1,0", "NOP;[BRA#] $ - 6"}},
    {"a count in W is saved in PRODH and tested after the value is placed",
     Operation_shiftleft,
     "BBB",
     {"a1", 0, "WREG", 0, "r2", 0},
     false,
     {"    Movwf PRODH,0", "    Movff a1,r2", "    Movf PRODH,0,0", "    Movlb 2", "NOP;[BZ#] QBL_LBL3",
      "QBL_LBL2", "    Bcf STATUS,0,0", "    Rlcf r2,1", "    Decfsz WREG,1,0", "NOP;[BRA#] QBL_LBL2",
      "QBL_LBL3", "    Movlb 0"}},
    {"a byte into a word selects bank 0 after the end label",
     Operation_shiftleft,
     "BBW",
     {"a1", 0, "a2", 0, "rw", 0},
     false,
     {"    Movff a1,rw", "    Movlb 2", "    Clrf rwH", "    Movf a2,0,0", "NOP;[BZ#] QBL_LBL3", "QBL_LBL2",
      "    Bcf STATUS,0,0", "    Rlcf rw,1", "    Rlcf rwH,1", "    Decfsz WREG,1,0", "NOP;[BRA#] QBL_LBL2",
      "QBL_LBL3", "    Movlb 0"}},
    {"a dword into a dword takes the end label first",
     Operation_shiftleft,
     "DBD",
     {"ad", 0, "a2", 0, "rdw", 0},
     false,
     {"    Movff adHHH,rdwHHH", "    Movff adHH,rdwHH", "    Movff adH,rdwH", "    Movff ad,rdw",
      "    Movf a2,0,0", "NOP;[BZ#] QBL_LBL2", "QBL_LBL3", "    Bcf STATUS,0,0", "    Movlb 2",
      "    Rlcf rdw,1", "    Rlcf rdwH,1", "    Rlcf rdwHH,1", "    Rlcf rdwHHH,1", "    Decfsz WREG,1,0",
      "NOP;[BRA#] QBL_LBL3", "QBL_LBL2", "    Movlb 0"}},
    {"a word in place by its own low byte reads the count from the word",
     Operation_shiftleft,
     "WBW",
     {"rw", 0, "rw", 0, "rw", 0},
     false,
     {"    Movlb 2", "    Movf rw,0", "NOP;[BZ#] QBL_LBL3", "QBL_LBL2", "    Bcf STATUS,0,0", "    Rlcf rw,1",
      "    Rlcf rwH,1", "    Decfsz WREG,1,0", "NOP;[BRA#] QBL_LBL2", "QBL_LBL3", "    Movlb 0"}},
    {"a constant into W is shifted in W and counted in PRODL",
     Operation_shiftleft,
     "CBA",
     {"5", 0, "a2", 0, "", 0},
     false,
     {"    Movf a2,0,0", "    Movwf PRODL,0", "    Movlw 5", "NOP;[BZ#] QBL_LBL2", "    Bcf STATUS,0,0",
      "    Rlcf WREG,1,0", "    Decfsz PRODL,1,0", "NOP;[BRA#] $ - 6", "QBL_LBL2", "    Movlb 0"}},
    {"a constant into W by a count in W shifts PRODL",
     Operation_shiftleft,
     "CBA",
     {"300", 0, "WREG", 0, "", 0},
     false,
     {"    Movwf PRODH,0", "    Movlw 44", "    Movwf PRODL,0", "    Movf PRODH,0,0", "NOP;[BZ#] $ + 10",
      "    Bcf STATUS,0,0", "    Rlcf PRODL,1,0", "    Decfsz WREG,1,0", "NOP;[BRA#] $ - 6",
      "    Movf PRODL,0,0"}},
    {"a constant into the count saves the count in PRODL",
     Operation_shiftleft,
     "CBB",
     {"300", 0, "r2", 0, "r2", 0},
     false,
     {"    Movff r2,PRODL", "    Movlw 44", "    Movlb 2", "    Movwf r2", "    Movf PRODL,0,0",
      "NOP;[BZ#] QBL_LBL3", "QBL_LBL2", "    Bcf STATUS,0,0", "    Rlcf r2,1", "    Decfsz WREG,1,0",
      "NOP;[BRA#] QBL_LBL2", "QBL_LBL3", "    Movlb 0"}},
    {"a byte constant shifted right into W takes its own label",
     Operation_shiftright,
     "CBA",
     {"5", 0, "a2", 0, "", 0},
     false,
     {"    Movf a2,0,0", "    Movwf PRODL,0", "    Movlw 5", "NOP;[BZ#] Sl@lb2", "    Bcf STATUS,0,0",
      "    Rrcf WREG,1,0", "    Decfsz PRODL,1,0", "NOP;[BRA#] $ - 6", "Sl@lb2", "    Movlb 0"}},
    {"a word constant shifted right into W loops over PRODH and PRODL",
     Operation_shiftright,
     "CBA",
     {"300", 0, "a2", 0, "", 0},
     false,
     {"    Movlw 1", "    Movwf PRODH,0", "    Movlw 44", "    Movwf PRODL,0", "    Movf a2,0,0",
      "NOP;[BZ#] QBR_LBL3", "QBR_LBL2", "    Bcf STATUS,0,0", "    Rrcf PRODH,1,0", "    Rrcf PRODL,1,0",
      "    Decfsz WREG,1,0", "NOP;[BRA#] QBR_LBL2", "QBR_LBL3", "    Movf PRODL,0,0"}},
    {"a word shifted right into a byte loops over PRODH and PRODL by distance",
     Operation_shiftright,
     "WBB",
     {"aw", 0, "a2", 0, "r2", 0},
     false,
     {"    Movff awH,PRODH", "    Movff aw,PRODL", "    Movf a2,0,0", "NOP;[BZ#] $ + 12",
      "    Bcf STATUS,0,0", "    Rrcf PRODH,1,0", "    Rrcf PRODL,1,0", "    Decfsz WREG,1,0",
      "NOP;[BRA#] $ - 8", "    Movff PRODL,r2"}},
    {"a dword shifted right into a byte stores after the end label",
     Operation_shiftright,
     "DBB",
     {"ad", 0, "a2", 0, "r2", 0},
     false,
     {"    Movff adHHH,QB_SV2HHH", "    Movff adHH,QB_SV2HH", "    Movff adH,QB_SV2H", "    Movff ad,QB_SV2",
      "    Movf a2,0,0", "    Movlb 2", "NOP;[BZ#] QBR_LBL2", "QBR_LBL3", "    Bcf STATUS,0,0",
      "    Rrcf QB_SV2HHH,1,0", "    Rrcf QB_SV2HH,1,0", "    Rrcf QB_SV2H,1,0", "    Rrcf QB_SV2,1,0",
      "    Decfsz WREG,1,0", "NOP;[BRA#] QBR_LBL3", "QBR_LBL2", "    Movff QB_SV2,r2", "    Movlb 0"}},
    {"a word shifted right across banks selects each byte in the loop",
     Operation_shiftright,
     "WBW",
     {"aw", 0, "a2", 0, "ws", 0},
     false,
     {"    Movff awH,wsH", "    Movff aw,ws", "    Movf a2,0,0", "    Movlb 1", "NOP;[BZ#] QBR_LBL3",
      "QBR_LBL2", "    Bcf STATUS,0,0", "    Movlb 2", "    Rrcf wsH,1", "    Movlb 1", "    Rrcf ws,1",
      "    Decfsz WREG,1,0", "NOP;[BRA#] QBR_LBL2", "QBR_LBL3", "    Movlb 0"}},
    {"a byte into W loops over PRODL",
     Operation_shiftleft,
     "BBA",
     {"a1", 0, "a2", 0, "", 0},
     false,
     {"    Movff a1,PRODL", "    Movf a2,0,0", "NOP;[BZ#] QBL_LBL3", "QBL_LBL2", "    Bcf STATUS,0,0",
      "    Rlcf PRODL,1,0", "    Decfsz WREG,1,0", "NOP;[BRA#] QBL_LBL2", "QBL_LBL3", "    Movf PRODL,0,0",
      "    Movlb 0"}},
    {"a byte by a bit into W shifts W itself",
     Operation_shiftleft,
     "BTA",
     {"a1", 0, "b1", 6, "", 0},
     false,
     {"    Movf a1,0,0", "    Movlb 1", "    Btfss b1,6", "NOP;[BRA#] QBL_LBL2", "    Bcf STATUS,0,0",
      "    Rlcf WREG,1,0", "QBL_LBL2", "    Movlb 0"}},
    {"a word by a bit into a dword counts the bit in PRODL",
     Operation_shiftleft,
     "WTD",
     {"aw", 0, "b1", 6, "rdw", 0},
     false,
     {"    Clrf WREG,0",   "    Movlb 1",        "    Btfsc b1,6",      "    Movlw 1",
      "    Movwf PRODL,0", "    Movff aw,rdw",   "    Movff awH,rdwH",  "    Movlb 2",
      "    Clrf rdwHH",    "    Clrf rdwHHH",    "    Movf PRODL,0,0",  "NOP;[BZ#] QBL_LBL3",
      "QBL_LBL2",          "    Bcf STATUS,0,0", "    Rlcf rdw,1",      "    Rlcf rdwH,1",
      "    Rlcf rdwHH,1",  "    Rlcf rdwHHH,1",  "    Decfsz WREG,1,0", "NOP;[BRA#] QBL_LBL2",
      "QBL_LBL3",          "    Movlb 0"}},
};
INSTANTIATE_TEST_SUITE_P(Forms, ShiftLoopLines, ::testing::ValuesIn(kLoopCases), CVTEST_NAME_BY(what));

// The library's shift routines serve the forms whose result they compute in one call, and are
// requested exactly by them.
TEST_F(ShiftLines, TheShiftRoutinesAreRequestedByTheFormsThatCallThem) {
  struct Use {
    int32_t op;
    const char* sig;
    b8::Operation_places q;
    Routine routine;
    const char* name;
  };
  const Use uses[] = {
      {Operation_shiftleft, "WCA", {"aw", 0, "3", 0, "", 0}, Routine::QB_SHFT_LEFT, "QB_SHFT_LEFT"},
      {Operation_shiftright, "BCA", {"a1", 0, "3", 0, "", 0}, Routine::QB_SHFT_RGHT, "QB_SHFT_RGHT"},
      {Operation_shiftright, "WCA", {"aw", 0, "9", 0, "", 0}, Routine::QB_SHFT_RGHT, "QB_SHFT_RGHT"},
      {Operation_shiftright, "WBT", {"aw", 0, "a1", 0, "r2", 2}, Routine::QB_SHFT_RGHT, "QB_SHFT_RGHT"},
      {Operation_shiftright, "CBW", {"0", 0, "a1", 0, "rw", 0}, Routine::QB_SHFT_RGHT32, "QB_SHFT_RGHT32"},
      {Operation_shiftright, "CBB", {"300", 0, "a1", 0, "r2", 0}, Routine::QB_SHFT_RGHT32, "QB_SHFT_RGHT32"},
  };
  for (const Use& u : uses) {
    State.Routine_requests.fill(0);
    const Lines lines = Call(u.op, u.sig, u.q);
    EXPECT_TRUE(Routine_requested(u.routine)) << u.sig;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "NOP;#REQ#_CALL " + std::string(u.name)), lines.end())
        << u.sig;
  }
  // The inline forms request nothing: 4 places of a byte and 1 of a word into W, a byte constant
  // into a byte.
  for (const Use& u :
       {Use{Operation_shiftright, "BCA", {"a1", 0, "4", 0, "", 0}, Routine::QB_SHFT_RGHT, "QB_SHFT_RGHT"},
        Use{Operation_shiftleft, "WCA", {"aw", 0, "1", 0, "", 0}, Routine::QB_SHFT_LEFT, "QB_SHFT_LEFT"},
        Use{Operation_shiftright, "CBB", {"200", 0, "a1", 0, "r2", 0}, Routine::QB_SHFT_RGHT32, ""}}) {
    State.Routine_requests.fill(0);
    Call(u.op, u.sig, u.q);
    EXPECT_FALSE(Routine_requested(u.routine)) << u.sig;
  }
  EXPECT_EQ(Call(Operation_shiftright, "BCA", {"a1", 0, "4", 0, "", 0}),
            (Lines{"    Swapf a1,0,0", "    Andlw 15"}));
}

TEST(ShiftTables, EverySignatureHasAMemberInBothUnits) {
  for (int32_t op : {Operation_shiftleft, Operation_shiftright}) {
    const Member_table& table = Integer_members(op);
    for (const std::string& sig : cvtest::Integer_signatures()) {
      EXPECT_FALSE(table[static_cast<size_t>(Signature_index(sig))].Empty()) << Member_word(op) << "_" << sig;
    }
  }
}

// --- Every signature in the simulator ---

std::optional<uint32_t> Shaped(const std::string& sig, uint32_t v) {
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

uint32_t Shifted(uint32_t a, uint32_t count, bool left) {
  if (count >= 32) return 0;
  return left ? a << count : a >> count;
}

// The count each member takes: a variable's low byte; a constant cut to 0-255 for a left shift into
// W or a byte and for a right shift into W, to 0-65535 for a left shift of a word or dword into a
// word, otherwise as it is; two constants modulo 32.
std::optional<uint32_t> Model(int32_t op, const std::string& sig, uint32_t a, uint32_t b) {
  if (Refused(op, sig)) return std::nullopt;
  const bool left = op == Operation_shiftleft;
  const char x = sig[0], y = sig[1], z = sig[2];
  if (x == 'C' && y == 'C') return Shaped(sig, Shifted(a, b & 31u, left));
  if (left && z == 'T') return 0u;
  uint32_t count = b;
  if (y == 'C') {
    if (left && (z == 'A' || z == 'B')) count = b & 255u;
    if (left && x != 'B' && z == 'W') count = b & 0xFFFFu;
    if (!left && z == 'A') count = b & 255u;
  } else if (y != 'T') {
    count = b & 255u;
  }
  return Shaped(sig, Shifted(a, count, left));
}
std::optional<uint32_t> Left_model(const std::string& s, uint32_t a, uint32_t b) {
  return Model(Operation_shiftleft, s, a, b);
}
std::optional<uint32_t> Right_model(const std::string& s, uint32_t a, uint32_t b) {
  return Model(Operation_shiftright, s, a, b);
}

struct Unit_run {
  const char* name;
  int32_t operation;
  cvtest::Value_model model;
  char first;
};

void PrintTo(const Unit_run& u, std::ostream* os) {
  *os << u.name << "_" << u.first;
}

class ShiftInTheSimulator : public ::testing::TestWithParam<Unit_run> {};

TEST_P(ShiftInTheSimulator, EverySignatureGivesTheHostsShift) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::Operand_values values = cvtest::Edge_values(
      {"0", "1", "4", "7", "8", "15", "16", "31", "32", "255", "256", "257", "70000", "-5"});
  // Counts held in variables: the same counts, and a word and a dword count whose low byte is small.
  values.B = {0, 1, 7, 8, 0x81, 0xFF};
  values.W = {0, 1, 0x0104, 0x1234, 0x8000, 0xFFFF};
  values.D = {0, 3, 0x0F000F, 0x80000001u, 0xFFFFFFFFu};
  std::vector<std::string> signatures;
  for (const std::string& s : cvtest::Integer_signatures()) {
    if (s[0] == GetParam().first) signatures.push_back(s);
  }
  for (const std::string& f : cvtest::Check_signatures(dir.path(), GetParam().operation, signatures, values,
                                                       GetParam().model, true, Register_runtime_library)) {
    ADD_FAILURE() << f;
  }
}

std::vector<Unit_run> Runs() {
  std::vector<Unit_run> v;
  for (char first : std::string("BCWD")) {
    v.push_back({"Left", Operation_shiftleft, Left_model, first});
    v.push_back({"Right", Operation_shiftright, Right_model, first});
  }
  return v;
}
INSTANTIATE_TEST_SUITE_P(Units, ShiftInTheSimulator, ::testing::ValuesIn(Runs()), [](const auto& info) {
  return std::string(info.param.name) + "_" + info.param.first;
});

// --- W as the count, the result or operand 1 ---

// W loaded last, right before the shift, as the count, as operand 1 (a byte) or as both, and the
// byte result WREG (taken as a result in W): every value and count shape of both units, bit
// results included, against the host. A loop whose count or value lives in W must neither count with a value
// nor shift the count.
TEST(ShiftWithWInTheSimulator, CountResultAndOperandInWGiveTheHostsShift) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  std::optional<cvtest::Arith_sim> sim;
  sim.emplace(dir.path());
  Register_runtime_library();
  const cvtest::Placement places[] = {cvtest::Placement::Bank0, cvtest::Placement::Bank2,
                                      cvtest::Placement::Straddle};
  const uint32_t values[] = {0x81u, 0xFFFFu, 0x80000001u, 0x12345678u};
  const char* constants[] = {"5", "300", "70000", "4294967291"};
  int turn = 0;
  enum class W_is { Count, Operand, Both, Result };
  for (const int32_t op : {Operation_shiftleft, Operation_shiftright}) {
    for (const W_is w : {W_is::Count, W_is::Operand, W_is::Both, W_is::Result}) {
      for (const char x : std::string("BCWD")) {
        if ((w == W_is::Operand || w == W_is::Both) && x != 'B') continue;
        for (const char z : std::string("ABWDT")) {
          if (w == W_is::Result && z != 'B') continue;
          const std::string sig = std::string(1, x) + "B" + z;
          for (const uint32_t count : {0u, 1u, 3u, 9u}) {
            const size_t k = static_cast<size_t>(turn % 4);
            const uint32_t a = x == 'C' ? Constant_bits(constants[k])
                                        : values[k] & (x == 'B'   ? 0xFFu
                                                       : x == 'W' ? 0xFFFFu
                                                                  : 0xFFFFFFFFu);
            const std::optional<uint32_t> model =
                op == Operation_shiftleft ? Left_model(sig, a, count) : Right_model(sig, a, count);
            ASSERT_TRUE(model.has_value()) << sig;
            const cvtest::Placement where = places[turn++ % 3];
            sim->Begin_case();
            const int width = x == 'B' ? 1 : x == 'W' ? 2 : 4;
            cvtest::Sim_place va{x, x == 'C' ? std::string(constants[k]) : std::string()};
            if (x != 'C')
              va.name = w == W_is::Operand || w == W_is::Both ? "WREG" : sim->Variable(width, where, 0);
            cvtest::Sim_place vn{'B',
                                 w == W_is::Count || w == W_is::Both ? "WREG" : sim->Variable(1, where, 1)};
            cvtest::Sim_place vr{z, ""};
            if (w == W_is::Result) {
              vr.name = "WREG";
            } else if (z != 'A') {
              vr.name = sim->Variable(z == 'B' || z == 'T' ? 1 : z == 'W' ? 2 : 4, where, 2);
              vr.bit = static_cast<uint8_t>(turn % 8);
              sim->Prefill(vr, *model);
            }
            sim->Describe_case(std::string(op == Operation_shiftleft ? "Shiftleft_" : "Shiftright_") + sig +
                               " " + std::to_string(a) + " by " + std::to_string(count) + " with W as " +
                               (w == W_is::Count     ? "the count"
                                : w == W_is::Operand ? "operand 1"
                                : w == W_is::Both    ? "operand 1 and the count"
                                                     : "the result"));
            if (x != 'C' && va.name != "WREG") sim->Load(va, a);
            if (vn.name != "WREG") sim->Load(vn, count);
            // W last: the value or the count (both the same number when W is both).
            if (w == W_is::Operand) Emit_MOVLW(std::to_string(a));
            if (w == W_is::Count) Emit_MOVLW(std::to_string(count));
            if (w == W_is::Both) Emit_MOVLW(std::to_string(count));
            const std::optional<uint32_t> expected =
                w == W_is::Both ? (op == Operation_shiftleft ? Left_model(sig, count, count)
                                                             : Right_model(sig, count, count))
                                : model;
            cvtest::Arith_sim::Dispatch(op, va, vn, vr);
            cvtest::Sim_place check = vr;
            if (w == W_is::Result) check = cvtest::Sim_place{'A', ""};
            sim->Check(check, *expected);
          }
        }
      }
    }
  }
  for (const std::string& f : sim->Run()) ADD_FAILURE() << f;
}

// With every variable in bank 0 the byte loops branch by distance: a byte into a byte (apart, in
// place and into the count) and a constant into a byte, both units, over counts 0 to 9.
TEST(ShiftInBankZeroInTheSimulator, TheLoopsByDistanceGiveTheHostsShift) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::Arith_sim sim(dir.path());
  Register_runtime_library();
  State.All_variables_in_bank_0 = true;
  enum class Into { Own, Operand, Count };
  for (const int32_t op : {Operation_shiftleft, Operation_shiftright}) {
    for (const char x : std::string("BC")) {
      for (const Into into : {Into::Own, Into::Operand, Into::Count}) {
        if (x == 'C' && into == Into::Operand) continue;
        for (const uint32_t count : {0u, 1u, 2u, 7u, 8u, 9u}) {
          const uint32_t a = x == 'C' ? 200u : 0xB5u;
          const std::string sig = std::string(1, x) + "BB";
          const std::optional<uint32_t> expected =
              op == Operation_shiftleft ? Left_model(sig, a, count) : Right_model(sig, a, count);
          ASSERT_TRUE(expected.has_value());
          sim.Begin_case();
          cvtest::Sim_place va{x, x == 'C' ? "200" : sim.Variable(1, cvtest::Placement::Bank0, 0)};
          cvtest::Sim_place vn{'B', sim.Variable(1, cvtest::Placement::Bank0, 1)};
          cvtest::Sim_place vr{'B', into == Into::Operand ? va.name
                                    : into == Into::Count ? vn.name
                                                          : sim.Variable(1, cvtest::Placement::Bank0, 2)};
          sim.Describe_case(std::string(op == Operation_shiftleft ? "Shiftleft_" : "Shiftright_") + sig +
                            " " + std::to_string(a) + " by " + std::to_string(count) +
                            (into == Into::Operand ? " in place"
                             : into == Into::Count ? " into the count"
                                                   : "") +
                            " in bank 0");
          if (x != 'C') sim.Load(va, a);
          sim.Load(vn, count);
          if (into == Into::Own) sim.Prefill(vr, *expected);
          cvtest::Arith_sim::Dispatch(op, va, vn, vr);
          sim.Check(vr, *expected);
        }
      }
    }
  }
  for (const std::string& f : sim.Run()) ADD_FAILURE() << f;
}

// --- Every row of the constant-count tables in the simulator ---

class ShiftCountRows : public ::testing::TestWithParam<Unit_run> {};

TEST_P(ShiftCountRows, EveryCountFromZeroPastTheWidthGivesTheHostsShift) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::Operand_values values;
  std::vector<std::string> counts;
  for (int k = 0; k <= 33; ++k) counts.push_back(std::to_string(k));
  for (const char* k : {"255", "256", "257", "65535", "65536", "65546"}) counts.push_back(k);
  values.C = counts;
  values.B = {0xFF, 0xA5};
  values.W = {0xFFFF, 0xA55A};
  values.D = {0xFFFFFFFFu, 0x9A5C3E71u};
  std::vector<std::string> signatures;
  for (char z : std::string("ABWD")) signatures.push_back(std::string{GetParam().first, 'C', z});
  for (const std::string& f : cvtest::Check_signatures(dir.path(), GetParam().operation, signatures, values,
                                                       GetParam().model, true, Register_runtime_library)) {
    ADD_FAILURE() << f;
  }
}

std::vector<Unit_run> Count_runs() {
  std::vector<Unit_run> v;
  for (char first : std::string("BWD")) {
    v.push_back({"Left", Operation_shiftleft, Left_model, first});
    v.push_back({"Right", Operation_shiftright, Right_model, first});
  }
  return v;
}
INSTANTIATE_TEST_SUITE_P(Tables, ShiftCountRows, ::testing::ValuesIn(Count_runs()), [](const auto& info) {
  return std::string(info.param.name) + "_" + info.param.first;
});

// --- Shifts of two integers into a float ---

uint32_t Float_format(float f) {
  uint32_t ieee = 0;
  std::memcpy(&ieee, &f, sizeof ieee);
  if ((ieee & 0x7FFFFFFFu) == 0) return 0;
  const uint32_t exponent = (ieee >> 23) & 0xFFu;
  const uint32_t high = ((ieee >> 24) & 0x80u) | ((ieee >> 16) & 0x7Fu);
  return exponent | (high << 8) | (((ieee >> 8) & 0xFFu) << 16) | ((ieee & 0xFFu) << 24);
}

// The float member shifts into a word (converted as unsigned) or, with a dword value, a dword
// count beside a word or constant value, or two constants, into a dword (converted as signed).
std::optional<uint32_t> Float_model(int32_t op, const std::string& sig, uint32_t a, uint32_t b) {
  const char x = sig[0], y = sig[1];
  const bool dword = x == 'D' || (x == 'C' && y == 'C') || (y == 'D' && x != 'B');
  const std::optional<uint32_t> v = Model(op, std::string{x, y, dword ? 'D' : 'W'}, a, b);
  if (!v) return std::nullopt;
  return Float_format(dword ? static_cast<float>(static_cast<int32_t>(*v)) : static_cast<float>(*v));
}
std::optional<uint32_t> Left_float(const std::string& s, uint32_t a, uint32_t b) {
  return Float_model(Operation_shiftleft, s, a, b);
}
std::optional<uint32_t> Right_float(const std::string& s, uint32_t a, uint32_t b) {
  return Float_model(Operation_shiftright, s, a, b);
}

class FloatShiftInTheSimulator : public ::testing::TestWithParam<Unit_run> {};

TEST_P(FloatShiftInTheSimulator, EveryIntegerPairIntoAFloatGivesTheHostsValue) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::Operand_values values;
  values.B = {0, 3, 200};
  values.W = {0, 7, 256, 40000};
  values.D = {0, 5, 100000};
  values.T = {0, 1};
  values.C = {"2", "3", "9", "70000"};
  std::vector<std::string> signatures;
  for (char x : std::string("BCTWD")) {
    for (char y : std::string("BCTWD")) signatures.push_back(std::string{x, y, 'F'});
  }
  for (const std::string& f : cvtest::Check_signatures(dir.path(), GetParam().operation, signatures, values,
                                                       GetParam().model, false, Register_runtime_library)) {
    ADD_FAILURE() << f;
  }
}
INSTANTIATE_TEST_SUITE_P(Units, FloatShiftInTheSimulator,
                         ::testing::Values(Unit_run{"Left", Operation_shiftleft, Left_float, 'F'},
                                           Unit_run{"Right", Operation_shiftright, Right_float, 'F'}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
