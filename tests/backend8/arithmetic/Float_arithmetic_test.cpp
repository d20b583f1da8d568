// The float arithmetic units: the loads, routine calls and stores of the members with a float
// operand, the members with two integer operands and a float result, the folding of two
// constants, multiplication and division by a constant on the exponent, and the request flags;
// line by line, and in the simulator: the exponent forms and folds on their own, every float
// signature with the run-time library's float routines over values whose results are exact.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "backend8/arithmetic/Float_addition.h"
#include "backend8/arithmetic/Float_divide.h"
#include "backend8/arithmetic/Float_multiply.h"
#include "backend8/arithmetic/Float_subtraction.h"
#include "backend8/arithmetic/Integer_addition.h"
#include "backend8/arithmetic/Operation_tables.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/runtime/Runtime_library.h"
#include "support/Arith8Lines.h"
#include "support/Arith8Sim.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using namespace b8;
using cvtest::Line_case;
using cvtest::Lines;

Lines Concat(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The four-byte copy of a float, highest byte first.
Lines Copy(const std::string& s, const std::string& d) {
  return {"    Movff " + s + "HHH," + d + "HHH", "    Movff " + s + "HH," + d + "HH",
          "    Movff " + s + "H," + d + "H", "    Movff " + s + "," + d};
}

const Lines kSign32 = {"NOP;#REQ#_CALL QB_FLOAT_SIGN_32"};

class FloatLines : public cvtest::Arith_lines, public ::testing::WithParamInterface<Line_case> {};

TEST_P(FloatLines, WritesExactly) {
  EXPECT_EQ(Run(GetParam().call), GetParam().lines) << GetParam().what;
}

const Line_case kOperandCases[] = {
    {"byte plus float into W", [] { Addition_BFA("b1", "af"); },
     Concat({{"    Movlb 1", "    Movf b1,0", "NOP;#REQ#_CALL QB_U8_FLOAT"},
             Copy("af", "QB_SV6"),
             {"NOP;#REQ#_CALL QB_FLOAT_ADDITION"},
             kSign32})},
    {"word plus float into a byte", [] { Addition_WFB("aw", "bfl", "r2"); },
     Concat({{"    Movff aw,QB_SV5", "    Movff awH,QB_SV5H", "NOP;#REQ#_CALL QB_U16_FLOAT"},
             Copy("bfl", "QB_SV6"),
             {"NOP;#REQ#_CALL QB_FLOAT_ADDITION"},
             kSign32,
             {"    Movlb 2", "    Movwf r2"}})},
    {"float minus byte converts the byte into QB_SV6 first", [] { Subtraction_FBA("af", "b1"); },
     Concat({{"    Movlb 1", "    Movf b1,0", "NOP;#REQ#_CALL QB_U8_FLOAT"},
             Copy("QB_SV5", "QB_SV6"),
             Copy("af", "QB_SV5"),
             {"NOP;#REQ#_CALL QB_FLOAT_SUBTRACTION"},
             kSign32})},
    {"float minus constant into a float loads the constant straight into QB_SV6",
     [] { Subtraction_FCF("af", "1.5", "rf"); },
     Concat({{"    Clrf QB_SV6HHH,0", "    Clrf QB_SV6HH,0", "    Movlw 64", "    Movwf QB_SV6H,0",
              "    Movlw 127", "    Movwf QB_SV6,0"},
             Copy("af", "QB_SV5"),
             {"NOP;#REQ#_CALL QB_FLOAT_SUBTRACTION"},
             Copy("QB_SV5", "rf")})},
    {"QB_SV5 times QB_SV6 into QB_SV5 copies nothing",
     [] { Multiply_FFF("QB_SV5", "QB_SV6", "QB_SV5"); },
     {"NOP;#REQ#_CALL QB_FLOAT_MULTIPLY"}},
    {"float plus float into a dword stores the bytes reversed", [] { Addition_FFD("af", "bfl", "rdw"); },
     Concat({Copy("af", "QB_SV5"),
             Copy("bfl", "QB_SV6"),
             {"NOP;#REQ#_CALL QB_FLOAT_ADDITION"},
             kSign32,
             {"    Movff QB_SV5,rdwHHH", "    Movff QB_SV5H,rdwHH", "    Movff QB_SV5HH,rdwH", "    Movlb 2",
              "    Movwf rdw"}})},
    {"float plus float into a word", [] { Addition_FFW("af", "bfl", "rw"); },
     Concat({Copy("af", "QB_SV5"),
             Copy("bfl", "QB_SV6"),
             {"NOP;#REQ#_CALL QB_FLOAT_ADDITION"},
             kSign32,
             {"    Movff QB_SV5HH,rwH", "    Movlb 2", "    Movwf rw"}})},
    {"float times bit into a bit exchanges the operands", [] { Multiply_FTT("af", "b1", 2, "r2", 5); },
     Concat(
         {{"    Clrf WREG,0", "    Movlb 1", "    Btfsc b1,2", "    Movlw 1", "NOP;#REQ#_CALL QB_U8_FLOAT"},
          Copy("af", "QB_SV6"),
          {"NOP;#REQ#_CALL QB_FLOAT_MULTIPLY"},
          kSign32,
          {"    Movlb 2", "    Bsf r2,5", "    Btfss WREG,0,0", "    Bcf r2,5"}})},
    {"byte divided by a float into a float: the float into QB_SV6 first, the byte through its mover",
     [] { Divide_BFF("b1", "af", "rf"); },
     Concat({Copy("af", "QB_SV6"),
             {"    Movlb 1", "    Movf b1,0", "NOP;#REQ#_CALL QB_U8_FLOAT"},
             {"NOP;#REQ#_CALL QB_FLOAT_DIVIDE"},
             Copy("QB_SV5", "rf")})},
    {"float divided by a word into a float converts the word with its mover",
     [] { Divide_FWF("bfl", "aw", "rf"); },
     Concat({{"    Movff awH,QB_SV5H", "    Movff aw,QB_SV5", "NOP;#REQ#_CALL QB_U16_FLOAT"},
             Copy("QB_SV5", "QB_SV6"),
             Copy("bfl", "QB_SV5"),
             {"NOP;#REQ#_CALL QB_FLOAT_DIVIDE"},
             Copy("QB_SV5", "rf")})},
    {"float divided by a bit into a float stores the bit into QB_SV5 first",
     [] { Divide_FTF("bfl", "a1", 4, "rf"); },
     Concat({{"    Clrf WREG,0", "    Btfsc a1,4,0", "    Movlw 1", "    Movwf QB_SV5,0",
              "NOP;#REQ#_CALL QB_U8_FLOAT"},
             Copy("QB_SV5", "QB_SV6"),
             Copy("bfl", "QB_SV5"),
             {"NOP;#REQ#_CALL QB_FLOAT_DIVIDE"},
             Copy("QB_SV5", "rf")})},
};
INSTANTIATE_TEST_SUITE_P(FloatOperand, FloatLines, ::testing::ValuesIn(kOperandCases), CVTEST_NAME_BY(what));

const Line_case kIntegerOperandCases[] = {
    {"byte plus byte into a float adds in a word and converts it", [] { Addition_BBF("a1", "a2", "rf"); },
     Concat({{"    Movf a1,0,0", "    Addwf a2,0,0", "    Movwf QB_SV5,0", "    Clrf QB_SV5H,0",
              "    Rlcf QB_SV5H,1,0", "NOP;#REQ#_CALL QB_U16_FLOAT"},
             Copy("QB_SV5", "rf")})},
    {"bit plus bit into a float converts the byte in W", [] { Addition_TTF("a1", 1, "b1", 2, "rf"); },
     Concat({{"    Clrf WREG,0", "    Btfsc a1,1,0", "    Addlw 1", "    Movlb 1", "    Btfsc b1,2",
              "    Addlw 1", "NOP;#REQ#_CALL QB_U8_FLOAT"},
             Copy("QB_SV5", "rf")})},
    {"byte plus constant into a float loads both into the float routine",
     [] { Addition_BCF("b1", "2", "rf"); },
     Concat({{"    Movlb 1", "    Movf b1,0", "NOP;#REQ#_CALL QB_U8_FLOAT", "    Clrf QB_SV6HHH,0",
              "    Clrf QB_SV6HH,0", "    Clrf QB_SV6H,0", "    Movlw 128", "    Movwf QB_SV6,0",
              "NOP;#REQ#_CALL QB_FLOAT_ADDITION"},
             Copy("QB_SV5", "rf")})},
    {"constant minus byte into a float converts the byte into QB_SV6 first",
     [] { Subtraction_CBF("2", "b1", "rf"); },
     Concat({{"    Movlb 1", "    Movf b1,0", "NOP;#REQ#_CALL QB_U8_FLOAT"},
             Copy("QB_SV5", "QB_SV6"),
             {"    Clrf QB_SV5HHH,0", "    Clrf QB_SV5HH,0", "    Clrf QB_SV5H,0", "    Movlw 128",
              "    Movwf QB_SV5,0", "NOP;#REQ#_CALL QB_FLOAT_SUBTRACTION"},
             Copy("QB_SV5", "rf")})},
    {"constant times word into a float: the word into QB_SV5, the constant into QB_SV6",
     [] { Multiply_CWF("2", "aw", "rf"); },
     Concat({{"    Movff aw,QB_SV5", "    Movff awH,QB_SV5H", "NOP;#REQ#_CALL QB_U16_FLOAT",
              "    Clrf QB_SV6HHH,0", "    Clrf QB_SV6HH,0", "    Clrf QB_SV6H,0", "    Movlw 128",
              "    Movwf QB_SV6,0", "NOP;#REQ#_CALL QB_FLOAT_MULTIPLY"},
             Copy("QB_SV5", "rf")})},
    {"byte divided by byte into a float: the divisor first, both through their movers",
     [] { Divide_BBF("a1", "b1", "rf"); },
     Concat({{"    Movlb 1", "    Movf b1,0", "NOP;#REQ#_CALL QB_U8_FLOAT"},
             Copy("QB_SV5", "QB_SV6"),
             {"    Movf a1,0,0", "NOP;#REQ#_CALL QB_U8_FLOAT", "NOP;#REQ#_CALL QB_FLOAT_DIVIDE"},
             Copy("QB_SV5", "rf")})},
};
INSTANTIATE_TEST_SUITE_P(IntegerOperands, FloatLines, ::testing::ValuesIn(kIntegerOperandCases),
                         CVTEST_NAME_BY(what));

const Line_case kConstantCases[] = {
    {"two constants added in single precision",
     [] { Addition_CCF("1.5", "2.25", "rf"); },
     {"    Movlb 2", "    Clrf rfHHH", "    Clrf rfHH", "    Movlw 112", "    Movwf rfH", "    Movlw 128",
      "    Movwf rf"}},
    {"a constant divided by the constant 0 is the dividend",
     [] { Divide_CCF("7", "0", "rf"); },
     {"    Movlb 2", "    Clrf rfHHH", "    Clrf rfHH", "    Movlw 96", "    Movwf rfH", "    Movlw 129",
      "    Movwf rf"}},
    {"a float times 1 in place writes nothing", [] { Multiply_CFF("1", "bfl", "bfl"); }, {}},
    {"a float times 1 into another is a copy", [] { Multiply_FCF("af", "1", "rf"); }, Copy("af", "rf")},
    {"a float times 2 adds 1 to the exponent and keeps zero zero", [] { Multiply_CFF("2", "af", "rf"); },
     Concat({{"    Movff afHHH,rfHHH", "    Movff afHH,rfHH", "    Movff afH,rfH"},
             {"    Movf af,0,0", "    Btfss STATUS,2,0", "    Incfsz af,0,0", "NOP;[BRA#] $ + 6",
              "    Bsf QB_SV7,1,0", "    Movf af,0,0", "    Movlb 2", "    Movwf rf"}})},
    {"a float times 4194304 in place adds 22 to the exponent",
     [] { Multiply_CFF("4194304", "bfl", "bfl"); },
     {"    Bcf STATUS,0,0", "    Movlb 1", "    Movf bfl,0", "    Btfss STATUS,2,0", "    Addlw 22",
      "NOP;[BNC#] $ + 6", "    Bsf QB_SV7,1,0", "    Movlw 255", "    Movwf bfl"}},
    {"a float times 3 calls the multiply routine", [] { Multiply_CFF("3", "af", "rf"); },
     Concat({{"    Clrf QB_SV5HHH,0", "    Clrf QB_SV5HH,0", "    Movlw 64", "    Movwf QB_SV5H,0",
              "    Movlw 128", "    Movwf QB_SV5,0"},
             Copy("af", "QB_SV6"),
             {"NOP;#REQ#_CALL QB_FLOAT_MULTIPLY"},
             Copy("QB_SV5", "rf")})},
    {"a float divided by 0 is 0.0",
     [] { Divide_FCF("bfl", "0", "rf"); },
     {"    Movlb 2", "    Clrf rfHHH", "    Clrf rfHH", "    Clrf rfH", "    Clrf rf"}},
    {"a float divided by 2 in place",
     [] { Divide_FCF("bfl", "2", "bfl"); },
     {"    Movlb 1", "    Movf bfl,1", "    Btfsc STATUS,2,0", "    Bsf QB_SV7,2,0", "    Btfss STATUS,2,0",
      "    Decf bfl,1"}},
    {"a float divided by 2 into another", [] { Divide_FCF("af", "2", "rf"); },
     Concat({{"    Movff afHHH,rfHHH", "    Movff afHH,rfHH", "    Movff afH,rfH"},
             {"    Movf af,0,0", "    Btfsc STATUS,2,0", "    Bsf QB_SV7,2,0", "    Btfss STATUS,2,0",
              "    Decf af,0,0", "    Movlb 2", "    Movwf rf"}})},
    {"a float divided by 8 subtracts 3 from the exponent", [] { Divide_FCF("af", "8", "rf"); },
     Concat({{"    Movff afHHH,rfHHH", "    Movff afHH,rfHH", "    Movff afH,rfH"},
             {"    Movlw 3", "    Subwf af,0,0", "NOP;[BC#] $ + 6", "    Bsf QB_SV7,2,0", "    Movlw 0",
              "    Movlb 2", "    Movwf rf"}})},
    {"a float divided by 64 in place",
     [] { Divide_FCF("bfl", "64", "bfl"); },
     {"    Movlw 6", "    Movlb 1", "    Subwf bfl,1", "NOP;[BC#] $ + 6", "    Bsf QB_SV7,2,0",
      "    Clrf bfl"}},
    {"a float divided by 1 calls the divide routine", [] { Divide_FCF("af", "1", "rf"); },
     Concat({{"    Clrf QB_SV6HHH,0", "    Clrf QB_SV6HH,0", "    Clrf QB_SV6H,0", "    Movlw 127",
              "    Movwf QB_SV6,0"},
             Copy("af", "QB_SV5"),
             {"NOP;#REQ#_CALL QB_FLOAT_DIVIDE"},
             Copy("QB_SV5", "rf")})},
};
INSTANTIATE_TEST_SUITE_P(Constants, FloatLines, ::testing::ValuesIn(kConstantCases), CVTEST_NAME_BY(what));

// Members whose lines are another member's: the exchanging members and the rows that name another.
struct Same_case {
  std::string what;
  std::function<void()> call, same;
};

void PrintTo(const Same_case& c, std::ostream* os) {
  *os << c.what;
}

class FloatSameLines : public cvtest::Arith_lines, public ::testing::WithParamInterface<Same_case> {};

TEST_P(FloatSameLines, AsTheMemberTheyHandTo) {
  Lines own = Run(GetParam().call);
  EXPECT_FALSE(own.empty());
  EXPECT_EQ(own, Run(GetParam().same));
}

const Same_case kSameCases[] = {
    {"float plus byte is byte plus float", [] { Addition_FBA("af", "b1"); },
     [] { Addition_BFA("b1", "af"); }},
    {"float times bit into a word", [] { Multiply_FTW("af", "b1", 2, "rw"); },
     [] { Multiply_TFW("b1", 2, "af", "rw"); }},
    {"float times constant into a float", [] { Multiply_FCF("af", "8", "rf"); },
     [] { Multiply_CFF("8", "af", "rf"); }},
    {"constant plus byte into a float", [] { Addition_CBF("5", "b1", "rf"); },
     [] { Addition_BCF("b1", "5", "rf"); }},
    {"bit times word into a float", [] { Multiply_WTF("aw", "b1", 3, "rf"); },
     [] { Multiply_TWF("b1", 3, "aw", "rf"); }},
    {"dword plus constant into a float", [] { Addition_DCF("ad", "9", "rf"); },
     [] { Addition_CDF("9", "ad", "rf"); }},
    {"a float times 0.5 is the division by 2", [] { Multiply_CFF("0.5", "af", "rf"); },
     [] { Divide_FCF("af", "2", "rf"); }},
    {"a float times 0.25 is the division by 4", [] { Multiply_CFF("0.25", "af", "af"); },
     [] { Divide_FCF("af", "4", "af"); }},
    {"a float divided by 0.5 is the multiplication by 2", [] { Divide_FCF("af", "0.5", "rf"); },
     [] { Multiply_CFF("2", "af", "rf"); }},
};
INSTANTIATE_TEST_SUITE_P(Forwarding, FloatSameLines, ::testing::ValuesIn(kSameCases), CVTEST_NAME_BY(what));

// The request flags a member sets, in every pass.
struct Flag_case {
  std::string what;
  std::function<void()> call;
  std::set<Routine> flags;
};

void PrintTo(const Flag_case& c, std::ostream* os) {
  *os << c.what;
}

class FloatFlags : public cvtest::Arith_lines, public ::testing::WithParamInterface<Flag_case> {};

TEST_P(FloatFlags, AreSetInEveryPass) {
  for (uint8_t pass : {1, 3, 4}) {
    State.Pass_number = pass;
    State.Routine_requests.fill(0);
    GetParam().call();
    std::set<Routine> set;
    for (size_t i = 0; i < Routine_count; ++i) {
      if (State.Routine_requests[i] != 0) set.insert(static_cast<Routine>(i));
    }
    EXPECT_EQ(set, GetParam().flags) << "pass " << int(pass);
  }
}

const Flag_case kFlagCases[] = {
    {"byte plus float into W",
     [] { Addition_BFA("b1", "af"); },
     {Routine::QB_FLOAT_SIGN_32, Routine::QB_FLOAT_ADDITION, Routine::QB_U8_FLOAT}},
    {"byte plus float into a float",
     [] { Addition_BFF("b1", "af", "rf"); },
     {Routine::QB_FLOAT_ADDITION, Routine::QB_U8_FLOAT}},
    {"dword minus float into a word",
     [] { Subtraction_DFW("ad", "af", "rw"); },
     {Routine::QB_FLOAT_SIGN_32, Routine::QB_FLOAT_SUBTRACTION, Routine::QB_INT32_FLOAT}},
    {"word times word into a float",
     [] { Multiply_WWF("aw", "bw", "rf"); },
     {Routine::QB_MULT32x32, Routine::QB_INT32_FLOAT}},
    {"word plus word into a float", [] { Addition_WWF("aw", "bw", "rf"); }, {Routine::QB_INT32_FLOAT}},
    {"two constants", [] { Divide_CCF("1", "3", "rf"); }, {}},
    {"a float times 4", [] { Multiply_CFF("4", "af", "rf"); }, {}},
    {"a float times 3", [] { Multiply_CFF("3", "af", "rf"); }, {Routine::QB_FLOAT_MULTIPLY}},
    {"a float divided by 0", [] { Divide_FCF("af", "0", "rf"); }, {}},
    {"a float divided by 10", [] { Divide_FCF("af", "10", "rf"); }, {Routine::QB_FLOAT_DIVIDE}},
};
INSTANTIATE_TEST_SUITE_P(Members, FloatFlags, ::testing::ValuesIn(kFlagCases), CVTEST_NAME_BY(what));

// --- In the simulator: the exponent forms and the folds ---

// The float format of a single-precision value: the exponent in the low byte, then the sign with
// the top mantissa bits, then the two lower mantissa bytes (as the bytes x, xH, xHH, xHHH).
uint32_t Format_of(float f) {
  uint32_t ieee = 0;
  std::memcpy(&ieee, &f, sizeof ieee);
  if ((ieee & 0x7FFFFFFFu) == 0) return 0;
  const uint32_t exponent = (ieee >> 23) & 0xFFu;
  const uint32_t high = ((ieee >> 24) & 0x80u) | ((ieee >> 16) & 0x7Fu);
  return exponent | (high << 8) | (((ieee >> 8) & 0xFFu) << 16) | ((ieee & 0xFFu) << 24);
}

TEST(FloatInTheSimulator, MultiplyAndDivideByPowersOfTwoWorkOnTheExponent) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::Arith_sim sim(dir.path());
  // Floats as their four bytes: 1.5, -3.25, 0.0, a large one (exponent 250), the largest
  // (exponent 255) and small ones (exponents 1 and 3).
  const uint32_t floats[] = {Format_of(1.5f), Format_of(-3.25f), 0u,         0x5A3C00FAu,
                             0x12345FFu,      0x00400001u,       0x7F000003u};
  int k = 0;
  for (uint32_t f : floats) {
    const uint32_t exponent = f & 0xFFu;
    for (int n : {0, 1, 2, 5, 22}) {
      const std::string text = std::to_string(1u << n);
      for (bool multiply : {true, false}) {
        if (!multiply && n == 0) continue;  // a division by 1 goes to the float routine
        for (bool in_place : {false, true}) {
          uint32_t e = exponent;
          uint32_t flags = 0;
          if (exponent != 0 && n > 0) {
            if (multiply) {
              e = exponent + n;
              if (e > 255) {
                e = 255;
                flags = 2;
              }
            } else if (exponent < static_cast<uint32_t>(n) || (n == 1 && exponent == 0)) {
              e = 0;
              flags = 4;
            } else {
              e = exponent - n;
            }
          }
          // Dividing 0.0 by 2 or more flags an underflow and leaves it 0.0.
          if (!multiply && exponent == 0 && n > 0) flags = 4;
          const uint32_t expected = (f & 0xFFFFFF00u) | e;
          sim.Begin_case();
          const auto where = static_cast<cvtest::Placement>(k++ % cvtest::Placement_count);
          cvtest::Sim_place x{'F', sim.Variable(4, where, 0), 0};
          cvtest::Sim_place r{'F', in_place ? x.name : sim.Variable(4, cvtest::Placement::Straddle, 2), 0};
          sim.Describe_case(std::string(multiply ? "times " : "divided by ") + text + " of " +
                            std::to_string(f) + (in_place ? " in place" : ""));
          sim.Load(x, f);
          if (!in_place) sim.Prefill(r, expected);
          Emit_CLRF("QB_SV7");
          if (multiply) {
            cvtest::Arith_sim::Dispatch(Operation_multiply, {'C', text, 0}, x, r);
          } else {
            cvtest::Arith_sim::Dispatch(Operation_divide, x, {'C', text, 0}, r);
          }
          sim.Check(r, expected);
          sim.Check({'B', "QB_SV7", 0}, flags);
        }
      }
    }
  }
  for (const std::string& f : sim.Run()) ADD_FAILURE() << f;
}

TEST(FloatInTheSimulator, TwoConstantsFoldIntoTheirFloat) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::Arith_sim sim(dir.path());
  struct Fold {
    int32_t operation;
    const char *k, *l;
    float value;
  };
  const Fold folds[] = {
      {Operation_addition, "1.5", "2.25", 3.75f},
      {Operation_addition, "0.1", "0.2", 0.1f + 0.2f},
      {Operation_subtraction, "1", "2", -1.0f},
      {Operation_subtraction, "100000", "0.5", 100000.0f - 0.5f},
      {Operation_multiply, "1.5", "2.25", 3.375f},
      {Operation_multiply, "-3", "1E20", -3e20f},
      {Operation_divide, "7", "0", 7.0f},
      {Operation_divide, "1", "3", 1.0f / 3.0f},
      {Operation_divide, "-1", "1E-30", -1.0f / 1e-30f},
      {Operation_addition, "5", "-5", 0.0f},
  };
  int k = 0;
  for (const Fold& f : folds) {
    sim.Begin_case();
    cvtest::Sim_place r{'F',
                        sim.Variable(4, static_cast<cvtest::Placement>(k++ % cvtest::Placement_count), 2), 0};
    sim.Describe_case(std::string(Member_word(f.operation)) + "_CCF " + f.k + ", " + f.l);
    sim.Prefill(r, Format_of(f.value));
    cvtest::Arith_sim::Dispatch(f.operation, {'C', f.k, 0}, {'C', f.l, 0}, r);
    sim.Check(r, Format_of(f.value));
  }
  for (const std::string& f : sim.Run()) ADD_FAILURE() << f;
}

// --- The members with the run-time library's float routines ---

// A place's value as a float: integers as the conversions read them (bytes, words and bits
// unsigned, dwords and constants signed), floats from their four bytes.
float Value_as_float(char letter, uint32_t v) {
  switch (letter) {
    case 'D':
    case 'C':
      return static_cast<float>(static_cast<int32_t>(v));
    case 'F': {
      if ((v & 0xFFu) == 0) return 0.0f;
      const uint32_t ieee = ((v & 0x8000u) << 16) | ((v & 0xFFu) << 23) | ((v & 0x7F00u) << 8) |
                            ((v >> 8) & 0xFF00u) | (v >> 24);
      float f = 0;
      std::memcpy(&f, &ieee, sizeof f);
      return f;
    }
    default:
      return static_cast<float>(v);
  }
}

bool Power_of_two_magnitude(float f) {
  int e = 0;
  return f != 0 && std::fabs(std::frexp(f, &e)) == 0.5f;
}

// The expected result: the operation on the two values (chosen so that it is exact), stored by
// the result's kind (an integer result cut toward zero, then to the result's width). Nothing for
// the cases left out: a division that is not exact or by zero, an integer result out of the
// 32-bit range, and the subtractions and multiplications of two integers, whose integer result
// is converted from the width of the unit's row (not the float difference or product).
std::optional<uint32_t> Float_model(int32_t op, const std::string& sig, uint32_t a, uint32_t b) {
  const char x = sig[0], y = sig[1], z = sig[2];
  const auto integer = [](char c) { return c == 'B' || c == 'T' || c == 'W' || c == 'D'; };
  if ((op == Operation_subtraction || op == Operation_multiply) && integer(x) && integer(y))
    return std::nullopt;
  const float fa = Value_as_float(x, a), fb = Value_as_float(y, b);
  float result = 0;
  switch (op) {
    case Operation_addition:
      result = fa + fb;
      break;
    case Operation_subtraction:
      result = fa - fb;
      break;
    case Operation_multiply:
      result = fa * fb;
      break;
    default:
      if (!Power_of_two_magnitude(fb)) return std::nullopt;
      result = fa / fb;
      break;
  }
  if (z == 'F') return Format_of(result);
  if (std::fabs(result) >= 2147483648.0f) return std::nullopt;
  const uint32_t i = static_cast<uint32_t>(static_cast<int32_t>(std::trunc(result)));
  switch (z) {
    case 'A':
    case 'B':
      return i & 0xFFu;
    case 'W':
      return i & 0xFFFFu;
    case 'T':
      return i & 1u;
    default:
      return i;
  }
}

std::optional<uint32_t> Add_model(const std::string& s, uint32_t a, uint32_t b) {
  return Float_model(Operation_addition, s, a, b);
}
std::optional<uint32_t> Sub_model(const std::string& s, uint32_t a, uint32_t b) {
  return Float_model(Operation_subtraction, s, a, b);
}
std::optional<uint32_t> Mul_model(const std::string& s, uint32_t a, uint32_t b) {
  return Float_model(Operation_multiply, s, a, b);
}
std::optional<uint32_t> Div_model(const std::string& s, uint32_t a, uint32_t b) {
  return Float_model(Operation_divide, s, a, b);
}

std::vector<std::string> Float_signatures() {
  std::vector<std::string> out;
  for (char x : std::string("BCTWDF")) {
    for (char y : std::string("BCTWDF")) {
      for (char z : std::string("ABTWDF")) {
        if (x == 'F' || y == 'F' || z == 'F') out.push_back(std::string{x, y, z});
      }
    }
  }
  return out;
}

struct Float_unit_case {
  const char* name;
  int32_t operation;
  cvtest::Value_model model;
};

class FloatWithTheLibrary : public ::testing::TestWithParam<Float_unit_case> {};

TEST_P(FloatWithTheLibrary, EveryFloatSignatureComputesItsValue) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::Operand_values values;
  values.B = {0, 3, 4, 200};
  values.W = {0, 7, 256, 40000};
  values.D = {0, 5, 0xFFFFFFFEu, 100000};
  values.T = {0, 1};
  values.C = {"2", "-4", "3"};
  values.F = {Format_of(1.5f), Format_of(-2.0f), Format_of(100.25f), Format_of(0.5f), Format_of(-8.0f)};
  for (const std::string& f :
       cvtest::Check_signatures(dir.path(), GetParam().operation, Float_signatures(), values,
                                GetParam().model, true, Register_runtime_library)) {
    ADD_FAILURE() << f;
  }
}

INSTANTIATE_TEST_SUITE_P(Units, FloatWithTheLibrary,
                         ::testing::Values(Float_unit_case{"Addition", Operation_addition, Add_model},
                                           Float_unit_case{"Subtraction", Operation_subtraction, Sub_model},
                                           Float_unit_case{"Multiply", Operation_multiply, Mul_model},
                                           Float_unit_case{"Divide", Operation_divide, Div_model}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
