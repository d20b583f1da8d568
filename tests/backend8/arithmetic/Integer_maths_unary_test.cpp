// The unary members: the exact lines of the complement and negate forms (in place, across a bank
// boundary, from constants and bits, the float negations), and every integer pair of source and
// destination kind run in the simulator over edge values, in its own place and in place.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "backend8/arithmetic/Integer_maths.h"
#include "backend8/arithmetic/Member_support.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/runtime/Runtime_library.h"
#include "support/Arith8Lines.h"
#include "support/Arith8Sim.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using namespace b8;
using cvtest::Line_case;
using cvtest::Lines;

class UnaryLines : public cvtest::Arith_lines, public ::testing::WithParamInterface<Line_case> {};

TEST_P(UnaryLines, WritesExactly) {
  EXPECT_EQ(Run(GetParam().call), GetParam().lines) << GetParam().what;
}

const Line_case kComplements[] = {
    {"a byte into itself", [] { Complement_BB("a1", "al1"); }, {"    Comf al1,1,0"}},
    {"a byte into another",
     [] { Complement_BB("a1", "r2"); },
     {"    Comf a1,0,0", "    Movlb 2", "    Movwf r2"}},
    {"a byte into a word",
     [] { Complement_BW("a1", "rw"); },
     {"    Comf a1,0,0", "    Movlb 2", "    Movwf rw", "    Setf rwH"}},
    {"a byte into a bit",
     [] { Complement_BT("a1", "r2", 4); },
     {"    Comf a1,0,0", "    Movlb 2", "    Bsf r2,4", "    Btfss WREG,0,0", "    Bcf r2,4"}},
    {"the constant 0 into a byte", [] { Complement_CB("0", "r2"); }, {"    Movlb 2", "    Setf r2"}},
    {"a constant into a word",
     [] { Complement_CW("4660", "rw"); },
     {"    Movlw 237", "    Movlb 2", "    Movwf rwH", "    Movlw 203", "    Movwf rw"}},
    {"an even constant into a bit sets it",
     [] { Complement_CT("6", "r2", 4); },
     {"    Movlb 2", "    Bsf r2,4"}},
    {"an odd constant into a bit clears it",
     [] { Complement_CT("7", "r2", 4); },
     {"    Movlb 2", "    Bcf r2,4"}},
    {"a bit into a byte",
     [] { Complement_TB("b1", 2, "r2"); },
     {"    Movlw 255", "    Movlb 1", "    Btfsc b1,2", "    Movlw 254", "    Movlb 2", "    Movwf r2"}},
    {"a bit into a word",
     [] { Complement_TW("a1", 2, "rw"); },
     {"    Movlw 255", "    Btfsc a1,2,0", "    Movlw 254", "    Movlb 2", "    Movwf rw", "    Movlw 255",
      "    Movwf rwH"}},
    {"a bit into a bit",
     [] { Complement_TT("a1", 1, "r2", 3); },
     {"    Clrf WREG,0", "    Btfss a1,1,0", "    Addlw 1", "    Movlb 2", "    Btfsc STATUS,2,0",
      "    Bcf r2,3", "    Btfss STATUS,2,0", "    Bsf r2,3"}},
    {"a word into itself",
     [] { Complement_WW("bw", "alw"); },
     {"    Movlb 1", "    Comf alw,1", "    Comf alwH,1"}},
    {"a word into another",
     [] { Complement_WW("aw", "rw"); },
     {"    Comf aw,0,0", "    Movlb 2", "    Movwf rw", "    Comf awH,0,0", "    Movwf rwH"}},
    {"a word into a dword in place",
     [] { Complement_WD("bd", "bd"); },
     {"    Movlb 1", "    Comf bd,1", "    Comf bdH,1", "    Setf bdHH", "    Setf bdHHH"}},
    {"a dword into a word takes its low word",
     [] { Complement_DW("ad", "rw"); },
     {"    Comf ad,0,0", "    Movlb 2", "    Movwf rw", "    Comf adH,0,0", "    Movwf rwH"}},
    {"a dword into itself",
     [] { Complement_DD("bd", "ald"); },
     {"    Movlb 1", "    Comf ald,1", "    Comf aldH,1", "    Comf aldHH,1", "    Comf aldHHH,1"}},
    {"a dword into another",
     [] { Complement_DD("ad", "rdw"); },
     {"    Comf ad,0,0", "    Movlb 2", "    Movwf rdw", "    Comf adH,0,0", "    Movwf rdwH",
      "    Comf adHH,0,0", "    Movwf rdwHH", "    Comf adHHH,0,0", "    Movwf rdwHHH"}},
};
INSTANTIATE_TEST_SUITE_P(Complement, UnaryLines, ::testing::ValuesIn(kComplements), CVTEST_NAME_BY(what));

const Line_case kNegations[] = {
    {"a byte into itself", [] { Negate_BB("b1", "b1"); }, {"    Movlb 1", "    Negf b1"}},
    {"a byte into another",
     [] { Negate_BB("a1", "r2"); },
     {"    Comf a1,0,0", "    Addlw 1", "    Movlb 2", "    Movwf r2"}},
    {"a byte into a word in one bank",
     [] { Negate_BW("a1", "rw"); },
     {"    Movf a1,0,0", "    Sublw 0", "    Movlb 2", "    Movwf rw", "    Clrf rwH", "    Btfsc rw,7",
      "    Decf rwH,1"}},
    {"a byte into a word across a bank boundary tests W",
     [] { Negate_BW("a1", "ws"); },
     {"    Movf a1,0,0", "    Sublw 0", "    Movlb 1", "    Movwf ws", "    Movlb 2", "    Clrf wsH",
      "    Btfsc WREG,7,0", "    Decf wsH,1"}},
    {"a byte into a dword",
     [] { Negate_BD("a1", "rdw"); },
     {"    Movf a1,0,0", "    Sublw 0", "    Movlb 2", "    Movwf rdw", "    Movlw 0", "    Btfsc rdw,7",
      "    Movlw 255", "    Movwf rdwH", "    Movwf rdwHH", "    Movwf rdwHHH"}},
    {"a byte into a bit keeps bit 0",
     [] { Negate_BT("a1", "a2", 3); },
     {"    Bsf a2,3,0", "    Btfss a1,0,0", "    Bcf a2,3,0"}},
    {"the constant 1 into a byte",
     [] { Negate_CB("1", "r2"); },
     {"    Movlw 255", "    Movlb 2", "    Movwf r2"}},
    {"the constant 1 into a word",
     [] { Negate_CW("1", "rw"); },
     {"    Movlb 2", "    Setf rwH", "    Setf rw"}},
    {"an odd constant into a bit sets it", [] { Negate_CT("7", "r2", 4); }, {"    Movlb 2", "    Bsf r2,4"}},
    {"a bit into a dword",
     [] { Negate_TD("b1", 2, "rdw"); },
     {"    Clrf WREG,0", "    Movlb 1", "    Btfsc b1,2", "    Movlw 255", "    Movlb 2", "    Movwf rdw",
      "    Movwf rdwH", "    Movwf rdwHH", "    Movwf rdwHHH"}},
    {"a word into itself",
     [] { Negate_WW("bw", "bw"); },
     {"    Bsf STATUS,0,0", "    Movlw 0", "    Movlb 1", "    Subfwb bw,1", "    Subfwb bwH,1"}},
    {"a word into another",
     [] { Negate_WW("aw", "rw"); },
     {"    Movf aw,0,0", "    Sublw 0", "    Movlb 2", "    Movwf rw", "    Movlw 0", "    Subfwb awH,0,0",
      "    Movwf rwH"}},
    {"a word into a dword",
     [] { Negate_WD("aw", "rdw"); },
     {"    Movf aw,0,0", "    Sublw 0", "    Movlb 2", "    Movwf rdw", "    Movlw 0", "    Subfwb awH,0,0",
      "    Movwf rdwH", "    Movlw 0", "    Btfsc rdwH,7", "    Movlw 255", "    Movwf rdwHH",
      "    Movwf rdwHHH"}},
    {"a dword into another",
     [] { Negate_DD("ad", "rdw"); },
     {"    Movf ad,0,0", "    Sublw 0", "    Movlb 2", "    Movwf rdw", "    Movlw 0", "    Subfwb adH,0,0",
      "    Movwf rdwH", "    Movlw 0", "    Subfwb adHH,0,0", "    Movwf rdwHH", "    Movlw 0",
      "    Subfwb adHHH,0,0", "    Movwf rdwHHH"}},
    {"a dword into itself",
     [] { Negate_DD("bd", "bd"); },
     {"    Bsf STATUS,0,0", "    Movlw 0", "    Movlb 1", "    Subfwb bd,1", "    Subfwb bdH,1",
      "    Subfwb bdHH,1", "    Subfwb bdHHH,1"}},
    {"a float onto itself flips the sign bit only",
     [] { Negate_FF("bfl", "bfl"); },
     {"    Movlw 128", "    Movlb 1", "    Xorwf bflH,1"}},
    {"a float into another",
     [] { Negate_FF("af", "rf"); },
     {"    Movff afHHH,rfHHH", "    Movff afHH,rfHH", "    Movff afH,rfH", "    Movlw 128", "    Movlb 2",
      "    Xorwf rfH,1", "    Movff af,rf"}},
    {"a float into a word",
     [] { Negate_float_to_integer("bfl", "rw", Type_word); },
     {"    Movff bflHHH,QB_SV5HHH", "    Movff bflHH,QB_SV5HH", "    Movff bflH,QB_SV5H",
      "    Movff bfl,QB_SV5", "    Movlw 128", "    Xorwf QB_SV5H,1,0", "NOP;#REQ#_CALL QB_FLOAT_SIGN_32",
      "    Movff QB_SV5HH,rwH", "    Movlb 2", "    Movwf rw"}},
    {"QB_SV5 into a dword",
     [] { Negate_float_to_integer("QB_SV5", "rdw", Type_dword); },
     {"    Movlw 128", "    Xorwf QB_SV5H,1,0", "NOP;#REQ#_CALL QB_FLOAT_SIGN_32", "    Movff QB_SV5,rdwHHH",
      "    Movff QB_SV5H,rdwHH", "    Movff QB_SV5HH,rdwH", "    Movlb 2", "    Movwf rdw"}},
    {"a float into a bit",
     [] { Negate_FT("QB_SV5", "r2", 6); },
     {"    Movlw 128", "    Xorwf QB_SV5H,1,0", "NOP;#REQ#_CALL QB_FLOAT_SIGN_32", "    Movlb 2",
      "    Bsf r2,6", "    Btfss WREG,0,0", "    Bcf r2,6"}},
};
INSTANTIATE_TEST_SUITE_P(Negate, UnaryLines, ::testing::ValuesIn(kNegations), CVTEST_NAME_BY(what));

// The assignment handler's way in: the member of the pair of kinds, and a system variable between
// an integer source and a float destination.
struct Move_case {
  std::string what;
  std::function<bool()> call;
  std::function<void()> same;
};

void PrintTo(const Move_case& c, std::ostream* os) {
  *os << c.what;
}

class MoveUnary : public cvtest::Arith_lines, public ::testing::WithParamInterface<Move_case> {};

TEST_P(MoveUnary, WritesTheMembersLines) {
  bool handled = false;
  Lines own = Run([&] { handled = GetParam().call(); });
  EXPECT_TRUE(handled);
  EXPECT_FALSE(own.empty());
  EXPECT_EQ(own, Run(GetParam().same));
}

const Move_case kMoveCases[] = {
    {"negated byte into a byte", [] { return Move_unary('-', Type_byte, "a1", 0, Type_byte, "r2", 0); },
     [] { Negate_BB("a1", "r2"); }},
    {"complemented bit into a bit", [] { return Move_unary('~', Type_bit, "a1", 3, Type_bit, "r2", 6); },
     [] { Complement_TT("a1", 3, "r2", 6); }},
    {"negated constant into a dword",
     [] { return Move_unary('-', Type_constant, "70000", 0, Type_dword, "rdw", 0); },
     [] { Negate_CD("70000", "rdw"); }},
    {"complemented word into a byte", [] { return Move_unary('~', Type_word, "aw", 0, Type_byte, "r2", 0); },
     [] { Complement_WB("aw", "r2"); }},
    {"negated byte into a float through QB_SV0",
     [] { return Move_unary('-', Type_byte, "a1", 0, Type_float, "rf", 0); },
     [] {
       Negate_BB("a1", "QB_SV0");
       Move_BF("QB_SV0", "rf");
     }},
    {"complemented bit into a float", [] { return Move_unary('~', Type_bit, "b1", 2, Type_float, "rf", 0); },
     [] {
       Complement_TB("b1", 2, "QB_SV0");
       Move_BF("QB_SV0", "rf");
     }},
    {"negated word into a float", [] { return Move_unary('-', Type_word, "aw", 0, Type_float, "rf", 0); },
     [] {
       Negate_WW("aw", "QB_SV0");
       Move_WF("QB_SV0", "rf");
     }},
    {"negated dword into a float through QB_SV5",
     [] { return Move_unary('-', Type_dword, "ad", 0, Type_float, "rf", 0); },
     [] {
       Negate_DD("ad", "QB_SV5");
       Move_DF("QB_SV5", "rf");
     }},
    {"complemented dword into a float through QB_SV0",
     [] { return Move_unary('~', Type_dword, "ad", 0, Type_float, "rf", 0); },
     [] {
       Complement_DD("ad", "QB_SV0");
       Move_DF("QB_SV0", "rf");
     }},
    {"negated float into a word", [] { return Move_unary('-', Type_float, "af", 0, Type_word, "rw", 0); },
     [] { Negate_float_to_integer("af", "rw", Type_word); }},
    {"negated float into a bit", [] { return Move_unary('-', Type_float, "af", 0, Type_bit, "r2", 1); },
     [] { Negate_FT("af", "r2", 1); }},
    {"negated float into a float", [] { return Move_unary('-', Type_float, "af", 0, Type_float, "rf", 0); },
     [] { Negate_FF("af", "rf"); }},
};
INSTANTIATE_TEST_SUITE_P(Pairs, MoveUnary, ::testing::ValuesIn(kMoveCases), CVTEST_NAME_BY(what));

TEST(MoveUnaryRefusals, PairsWithoutAMemberWriteNothing) {
  cvtest::Reset_backend8_state();
  cvtest::Arith_variables();
  EXPECT_FALSE(Move_unary('~', Type_float, "af", 0, Type_byte, "r2", 0));
  EXPECT_FALSE(Move_unary('-', Type_byte, "a1", 0, Type_array, "r2", 0));
  EXPECT_FALSE(Move_unary('-', Type_array_element, "a1", 0, Type_byte, "r2", 0));
  EXPECT_FALSE(Move_unary('+', Type_byte, "a1", 0, Type_byte, "r2", 0));
  EXPECT_TRUE(State.Code_list.empty());
}

TEST(UnaryRequests, AFloatNegationRequestsTheConversionInEveryPass) {
  cvtest::Reset_backend8_state();
  cvtest::Arith_variables();
  for (uint8_t pass : {1, 2, 3}) {
    State.Pass_number = pass;
    State.Routine_requests.fill(0);
    Negate_float_to_integer("af", "a1", Type_byte);
    EXPECT_TRUE(Routine_requested(Routine::QB_FLOAT_SIGN_32));
    EXPECT_TRUE(State.Code_list.empty());
  }
}

// --- Every pair of integer kinds in the simulator ---

using Unary_member = std::function<void(std::string_view, uint8_t, std::string_view, uint8_t)>;

// The member of a pair, with the bit numbers passed where the kinds have them.
Unary_member Member_of(bool negate, char s, char d) {
  using sv = std::string_view;
  static const std::map<std::string, std::function<void(sv, uint8_t, sv, uint8_t)>> members = {
#define B8_UNARY(WORD, S, D, CALL)                                            \
  {                                                                           \
#WORD #S #D, [](sv s, uint8_t m, sv d, uint8_t n) { (void)m, (void)n; CALL; } \
  }
      B8_UNARY(C, B, B, Complement_BB(s, d)),    B8_UNARY(C, B, T, Complement_BT(s, d, n)),
      B8_UNARY(C, B, W, Complement_BW(s, d)),    B8_UNARY(C, B, D, Complement_BD(s, d)),
      B8_UNARY(C, C, B, Complement_CB(s, d)),    B8_UNARY(C, C, T, Complement_CT(s, d, n)),
      B8_UNARY(C, C, W, Complement_CW(s, d)),    B8_UNARY(C, C, D, Complement_CD(s, d)),
      B8_UNARY(C, T, B, Complement_TB(s, m, d)), B8_UNARY(C, T, T, Complement_TT(s, m, d, n)),
      B8_UNARY(C, T, W, Complement_TW(s, m, d)), B8_UNARY(C, T, D, Complement_TD(s, m, d)),
      B8_UNARY(C, W, B, Complement_WB(s, d)),    B8_UNARY(C, W, T, Complement_WT(s, d, n)),
      B8_UNARY(C, W, W, Complement_WW(s, d)),    B8_UNARY(C, W, D, Complement_WD(s, d)),
      B8_UNARY(C, D, B, Complement_DB(s, d)),    B8_UNARY(C, D, T, Complement_DT(s, d, n)),
      B8_UNARY(C, D, W, Complement_DW(s, d)),    B8_UNARY(C, D, D, Complement_DD(s, d)),
      B8_UNARY(N, B, B, Negate_BB(s, d)),        B8_UNARY(N, B, T, Negate_BT(s, d, n)),
      B8_UNARY(N, B, W, Negate_BW(s, d)),        B8_UNARY(N, B, D, Negate_BD(s, d)),
      B8_UNARY(N, C, B, Negate_CB(s, d)),        B8_UNARY(N, C, T, Negate_CT(s, d, n)),
      B8_UNARY(N, C, W, Negate_CW(s, d)),        B8_UNARY(N, C, D, Negate_CD(s, d)),
      B8_UNARY(N, T, B, Negate_TB(s, m, d)),     B8_UNARY(N, T, T, Negate_TT(s, m, d, n)),
      B8_UNARY(N, T, W, Negate_TW(s, m, d)),     B8_UNARY(N, T, D, Negate_TD(s, m, d)),
      B8_UNARY(N, W, B, Negate_WB(s, d)),        B8_UNARY(N, W, T, Negate_WT(s, d, n)),
      B8_UNARY(N, W, W, Negate_WW(s, d)),        B8_UNARY(N, W, D, Negate_WD(s, d)),
      B8_UNARY(N, D, B, Negate_DB(s, d)),        B8_UNARY(N, D, T, Negate_DT(s, d, n)),
      B8_UNARY(N, D, W, Negate_DW(s, d)),        B8_UNARY(N, D, D, Negate_DD(s, d)),
#undef B8_UNARY
  };
  return members.at(std::string{negate ? 'N' : 'C', s, d});
}

// The value a destination of kind d gets: the complement of the source value (bytes the source
// lacks count as 0, so they come out 255), or the negation of the source value at the source's
// width, widened by its sign; a bit destination takes bit 0.
uint32_t Unary_model(bool negate, char s, char d, uint32_t v) {
  uint32_t x = 0;
  if (!negate) {
    x = ~v;
  } else {
    x = 0u - v;
    if (s == 'B' || s == 'T') x = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(x & 0xFF)));
    if (s == 'W') x = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(x & 0xFFFF)));
  }
  switch (d) {
    case 'B':
      return x & 0xFFu;
    case 'W':
      return x & 0xFFFFu;
    case 'D':
      return x;
    default:
      return x & 1u;
  }
}

TEST(UnaryInTheSimulator, EveryPairOfKindsOverEdgeValues) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  const cvtest::Operand_values values = cvtest::Edge_values(
      {"0", "1", "5", "127", "128", "200", "255", "256", "65535", "65536", "-1", "-200", "2147483647"});
  std::vector<std::string> failures;
  int k = 0;
  for (bool negate : {false, true}) {
    cvtest::Arith_sim sim(dir.path());
    for (char s : std::string("BCTWD")) {
      for (char d : std::string("BTWD")) {
        std::vector<uint32_t> vs;
        std::vector<std::string> texts;
        if (s == 'C') {
          texts = values.C;
          for (const std::string& t : texts) vs.push_back(Constant_bits(t));
        } else {
          vs = s == 'B' ? values.B : s == 'W' ? values.W : s == 'D' ? values.D : values.T;
        }
        // The destination in a rotating placement (0), across a bank boundary (1), in place (2).
        const bool can_be_in_place = s != 'C' && s != 'T' && d != 'T';
        for (int turn = 0; turn <= (can_be_in_place ? 2 : 1); ++turn) {
          const bool in_place = turn == 2;
          for (size_t i = 0; i < vs.size(); ++i, ++k) {
            const uint32_t expected = Unary_model(negate, s, d, vs[i]);
            sim.Begin_case();
            auto where = [&](int shift) {
              return static_cast<cvtest::Placement>((k + shift) % cvtest::Placement_count);
            };
            cvtest::Sim_place src{s, s == 'C' ? texts[i] : "", static_cast<uint8_t>(k % 8)};
            cvtest::Sim_place dst{d, "", static_cast<uint8_t>((k + 3) % 8)};
            if (in_place) {
              src.name = sim.Variable(std::max(cvtest::Width_of(s), cvtest::Width_of(d)), where(0), 0);
              dst.name =
                  k % 2 ? src.name : sim.Alias(src.name, std::max(cvtest::Width_of(s), cvtest::Width_of(d)));
            } else {
              if (s != 'C') src.name = sim.Variable(cvtest::Width_of(s), where(0), 0);
              dst.name =
                  sim.Variable(cvtest::Width_of(d), turn == 1 ? cvtest::Placement::Straddle : where(5), 2);
            }
            sim.Describe_case(std::string(negate ? "Negate_" : "Complement_") + s + d + " of " +
                              (s == 'C' ? texts[i] : std::to_string(vs[i])) + (in_place ? " in place" : ""));
            sim.Load(src, vs[i]);
            if (!in_place) sim.Prefill(dst, expected);
            Member_of(negate, s, d)(src.name, src.bit, dst.name, dst.bit);
            sim.Check(dst, expected);
          }
        }
      }
    }
    for (const std::string& f : sim.Run()) failures.push_back(f);
  }
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

// A float negated onto itself or into another float: the sign flips, the rest stays.
TEST(UnaryInTheSimulator, AFloatNegationFlipsTheSignBit) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::Arith_sim sim(dir.path());
  int k = 0;
  for (uint32_t f : {0x7F400000u, 0x80C01234u, 0x00000000u, 0xFF7FFFFFu}) {
    for (bool in_place : {false, true}) {
      sim.Begin_case();
      const auto where = static_cast<cvtest::Placement>(k++ % cvtest::Placement_count);
      cvtest::Sim_place src{'F', sim.Variable(4, where, 0), 0};
      cvtest::Sim_place dst{'F', in_place ? src.name : sim.Variable(4, cvtest::Placement::Straddle, 2), 0};
      const uint32_t expected = f ^ 0x8000u;  // bit 7 of the H byte
      sim.Describe_case("Negate_FF of " + std::to_string(f) + (in_place ? " in place" : ""));
      sim.Load(src, f);
      if (!in_place) sim.Prefill(dst, expected);
      Negate_FF(src.name, dst.name);
      sim.Check(dst, expected);
    }
  }
  for (const std::string& f : sim.Run()) ADD_FAILURE() << f;
}

// A float negated into an integer, through the library's QB_FLOAT_SIGN_32: the sign changes, then
// the fraction is cut off and the integer cut to the destination's width.
TEST(UnaryInTheSimulator, AFloatNegatedIntoAnIntegerIsCutTowardZero) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::Arith_sim sim(dir.path());
  Register_runtime_library();
  struct Case {
    uint32_t f;  // the float's four bytes
    int32_t negated;
  };
  // The bytes x (exponent), xH (sign and top mantissa bits), xHH, xHHH from the low end.
  const Case cases[] = {{0x00002080u, -2},     // 2.5
                        {0x0000C080u, 3},      // -3.0
                        {0x0000607Fu, -1},     // 1.75
                        {0x00000000u, 0},      // 0.0
                        {0x00004088u, -768}};  // 768.0
  int k = 0;
  for (const Case& c : cases) {
    for (char d : std::string("BTWD")) {
      sim.Begin_case();
      const auto where = static_cast<cvtest::Placement>(k++ % cvtest::Placement_count);
      cvtest::Sim_place src{'F', sim.Variable(4, where, 0), 0};
      cvtest::Sim_place dst{d, sim.Variable(cvtest::Width_of(d), cvtest::Placement::Bank5, 2),
                            static_cast<uint8_t>(k % 8)};
      const uint32_t v = static_cast<uint32_t>(c.negated);
      const uint32_t expected = d == 'B' ? v & 0xFFu : d == 'W' ? v & 0xFFFFu : d == 'D' ? v : v & 1u;
      sim.Describe_case(std::string("Negate of the float ") + std::to_string(c.f) + " into " + d);
      sim.Load(src, c.f);
      sim.Prefill(dst, expected);
      if (d == 'T') {
        Negate_FT(src.name, dst.name, dst.bit);
      } else {
        Negate_float_to_integer(src.name, dst.name, d == 'B' ? Type_byte : d == 'W' ? Type_word : Type_dword);
      }
      sim.Check(dst, expected);
    }
  }
  for (const std::string& f : sim.Run()) ADD_FAILURE() << f;
}

}  // namespace
