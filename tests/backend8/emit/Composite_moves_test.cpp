#include "backend8/emit/Composite_moves.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/emit/Instruction_emitters.h"
#include "support/Backend8Setup.h"

namespace {

using b8::State;
using Lines = std::vector<std::string>;
using namespace b8;

// Variables in the access RAM, in bank 0 above it, and in banks 1 to 3.
class Moves : public ::testing::Test {
 protected:
  void SetUp() override {
    cvtest::Reset_backend8_state();
    cvtest::Var("acc", 0x20);
    cvtest::Var("aw", 0x22, 2);
    cvtest::Var("ad", 0x24, 4);
    cvtest::Var("af", 0x28, 4);
    cvtest::Var("bw", 0x80, 2);
    cvtest::Var("w1", 0x150, 2);
    cvtest::Var("t1", 0x160);
    cvtest::Var("t1b", 0x161);
    cvtest::Var("d2", 0x210, 4);
    cvtest::Var("t2", 0x220);
    cvtest::Var("f3", 0x310, 4);
  }
  Lines Run(const std::function<void()>& f) {
    cvtest::Take_lines();
    f();
    return cvtest::Take_lines();
  }
};

struct MoveCase {
  const char* what;
  std::function<void()> call;
  Lines lines;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.what;
}

std::string CaseName(const ::testing::TestParamInfo<MoveCase>& info) {
  std::string s;
  for (char ch : std::string(info.param.what)) s += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return s;
}

// Every case starts in pass 4 with bank 0 selected.
class MoveLines : public Moves, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveLines, WritesExactly) {
  const MoveCase& c = GetParam();
  EXPECT_EQ(Run(c.call), c.lines) << c.what;
}

const MoveCase kVariableMoves[] = {
    {"byte to itself", [] { Move_BB("acc", "acc"); }, {}},
    {"byte from W", [] { Move_BB("WREG", "d2"); }, {"    Movlb 2", "    Movwf d2"}},
    {"byte into W", [] { Move_BB("acc", "WREG"); }, {"    Movf acc,0,0"}},
    {"byte to byte", [] { Move_BB("acc", "d2"); }, {"    Movff acc,d2"}},
    {"word low byte into byte", [] { Move_WB("w1", "acc"); }, {"    Movff w1,acc"}},
    {"dword low byte into byte", [] { Move_DB("d2", "acc"); }, {"    Movff d2,acc"}},
    {"word to word, high byte first", [] { Move_WW("aw", "w1"); }, {"    Movff awH,w1H", "    Movff aw,w1"}},
    {"word to itself", [] { Move_WW("w1", "w1"); }, {}},
    {"dword low word into word", [] { Move_DW("d2", "aw"); }, {"    Movff d2H,awH", "    Movff d2,aw"}},
    {"dword to dword, top byte first",
     [] { Move_DD("ad", "d2"); },
     {"    Movff adHHH,d2HHH", "    Movff adHH,d2HH", "    Movff adH,d2H", "    Movff ad,d2"}},
    {"float to itself", [] { Move_FF("f3", "f3"); }, {}},
    {"float to float",
     [] { Move_FF("af", "f3"); },
     {"    Movff afHHH,f3HHH", "    Movff afHH,f3HH", "    Movff afH,f3H", "    Movff af,f3"}},
    {"byte into word", [] { Move_BW("acc", "w1"); }, {"    Movlb 1", "    Clrf w1H", "    Movff acc,w1"}},
    {"W into word", [] { Move_BW("WREG", "w1"); }, {"    Movlb 1", "    Clrf w1H", "    Movwf w1"}},
    {"byte into dword",
     [] { Move_BD("acc", "ad"); },
     {"    Clrf adHHH,0", "    Clrf adHH,0", "    Clrf adH,0", "    Movff acc,ad"}},
    {"W into dword",
     [] { Move_BD("WREG", "d2"); },
     {"    Movlb 2", "    Clrf d2HHH", "    Clrf d2HH", "    Clrf d2H", "    Movwf d2"}},
    {"word into dword",
     [] { Move_WD("aw", "d2"); },
     {"    Movlb 2", "    Clrf d2HHH", "    Clrf d2HH", "    Movff awH,d2H", "    Movff aw,d2"}},
    {"byte loaded into W", [] { Move_BA("acc"); }, {"    Movf acc,0,0"}},
    {"W into W", [] { Move_BA("WREG"); }, {}},
    {"word into W", [] { Move_WA("w1"); }, {"    Movlb 1", "    Movf w1,0"}},
    {"dword into W", [] { Move_DA("ad"); }, {"    Movf ad,0,0"}},
    {"W into byte", [] { Move_AB("acc"); }, {"    Movwf acc,0"}},
    {"W stored into word", [] { Move_AW("w1"); }, {"    Movlb 1", "    Clrf w1H", "    Movwf w1"}},
    {"W stored into dword",
     [] { Move_AD("ad"); },
     {"    Clrf adHHH,0", "    Clrf adHH,0", "    Clrf adH,0", "    Movwf ad,0"}},
    {"W and a high byte into word",
     [] { Move_AW_with_high_byte("QB_SV0", "w1"); },
     {"    Movlb 1", "    Movwf w1", "    Movff QB_SV0H,w1H"}},
    {"bit into W",
     [] { Move_TA("t1", 3); },
     {"    Clrf WREG,0", "    Movlb 1", "    Btfsc t1,3", "    Movlw 1"}},
    {"bit into byte",
     [] { Move_TB("acc", 7, "d2"); },
     {"    Clrf WREG,0", "    Btfsc acc,7,0", "    Movlw 1", "    Movlb 2", "    Movwf d2"}},
    {"bit into word",
     [] { Move_TW("acc", 0, "aw"); },
     {"    Clrf WREG,0", "    Btfsc acc,0,0", "    Movlw 1", "    Clrf awH,0", "    Movwf aw,0"}},
    {"bit into dword",
     [] { Move_TD("acc", 0, "ad"); },
     {"    Clrf WREG,0", "    Btfsc acc,0,0", "    Movlw 1", "    Clrf adHHH,0", "    Clrf adHH,0",
      "    Clrf adH,0", "    Movwf ad,0"}},
    {"W bit 0 into bit",
     [] { Move_AT("t2", 5); },
     {"    Movlb 2", "    Bsf t2,5", "    Btfss WREG,0,0", "    Bcf t2,5"}},
};
INSTANTIATE_TEST_SUITE_P(Variables, MoveLines, ::testing::ValuesIn(kVariableMoves), CaseName);

const MoveCase kBitCopies[] = {
    // Two banks: DC carries the bit across the switch.
    {"bit from bank 1 to bank 2",
     [] { Move_TT("t1", 3, "t2", 5); },
     {"    Movlb 1", "    Bcf STATUS,1,0", "    Btfsc t1,3", "    Bsf STATUS,1,0", "    Movlb 2",
      "    Btfsc STATUS,1,0", "    Bsf t2,5", "    Btfss STATUS,1,0", "    Bcf t2,5"}},
    // A pin is only set when the source is set and only cleared when it is clear.
    {"bit from bank 1 to a port pin",
     [] { Move_TT("t1", 3, "PORTB", 2); },
     {"    Movlb 1", "    Btfsc t1,3", "    Bsf PORTB,2,0", "    Btfss t1,3", "    Bcf PORTB,2,0"}},
    {"bit within one bank",
     [] { Move_TT("t1", 0, "t1b", 1); },
     {"    Movlb 1", "    Bsf t1b,1", "    Btfss t1,0", "    Bcf t1b,1"}},
    {"bit from access RAM to bank 2",
     [] { Move_TT("acc", 0, "t2", 1); },
     {"    Movlb 2", "    Bsf t2,1", "    Btfss acc,0,0", "    Bcf t2,1"}},
    {"bit from access RAM to a latch",
     [] { Move_TT("acc", 4, "LATB", 0); },
     {"    Btfsc acc,4,0", "    Bsf LATB,0,0", "    Btfss acc,4,0", "    Bcf LATB,0,0"}},
    {"bit from bank 2 to access RAM",
     [] { Move_TT("t2", 6, "acc", 6); },
     {"    Movlb 2", "    Bsf acc,6,0", "    Btfss t2,6", "    Bcf acc,6,0"}},
    // Byte bit 0 into a bit.
    {"port into bank 1 bit",
     [] { Move_BT("PORTB", "t1", 4); },
     {"    Movlb 1", "    Btfsc PORTB,0,0", "    Bsf t1,4", "    Btfss PORTB,0,0", "    Bcf t1,4"}},
    {"byte into bit of the same page",
     [] { Move_BT("w1", "t1", 2); },
     {"    Movlb 1", "    Bsf t1,2", "    Btfss w1,0", "    Bcf t1,2"}},
    {"byte into bit of another bank",
     [] { Move_BT("w1", "t2", 6); },
     {"    Movlb 1", "    Rrcf w1,0", "    Movlb 2", "    Btfsc STATUS,0,0", "    Bsf t2,6",
      "    Btfss STATUS,0,0", "    Bcf t2,6"}},
    {"banked byte into access bit",
     [] { Move_BT("w1", "acc", 1); },
     {"    Movlb 1", "    Bsf acc,1,0", "    Btfss w1,0", "    Bcf acc,1,0"}},
    {"access byte into bank 2 bit",
     [] { Move_BT("acc", "t2", 3); },
     {"    Movlb 2", "    Bsf t2,3", "    Btfss acc,0,0", "    Bcf t2,3"}},
    {"word low byte into bit",
     [] { Move_WT("aw", "acc", 0); },
     {"    Bsf acc,0,0", "    Btfss aw,0,0", "    Bcf acc,0,0"}},
    {"dword low byte into bit",
     [] { Move_DT("d2", "t2", 7); },
     {"    Movlb 2", "    Bsf t2,7", "    Btfss d2,0", "    Bcf t2,7"}},
};
INSTANTIATE_TEST_SUITE_P(Bits, MoveLines, ::testing::ValuesIn(kBitCopies), CaseName);

const MoveCase kConstantMoves[] = {
    {"constant 300 into W", [] { Move_CA("300"); }, {"    Movlw 44"}},
    {"constant -1 into W", [] { Move_CA("-1"); }, {"    Movlw 255"}},
    {"real text into W is cut", [] { Move_CA("65.9"); }, {"    Movlw 65"}},
    {"no number into W", [] { Move_CA("x"); }, {"    Movlw 0"}},
    {"byte 0", [] { Move_CB("0", "acc"); }, {"    Clrf acc,0"}},
    {"byte 255", [] { Move_CB("255", "acc"); }, {"    Setf acc,0"}},
    {"byte -1", [] { Move_CB("-1", "acc"); }, {"    Setf acc,0"}},
    {"byte 300 keeps its text", [] { Move_CB("300", "acc"); }, {"    Movlw 300", "    Movwf acc,0"}},
    {"byte constant into W", [] { Move_CB("300", "WREG"); }, {"    Movlw 300"}},
    {"byte into bank 2", [] { Move_CB("65", "d2"); }, {"    Movlw 65", "    Movlb 2", "    Movwf d2"}},
    {"bit set", [] { Move_CT("3", "t2", 1); }, {"    Movlb 2", "    Bsf t2,1"}},
    {"bit clear when the low byte is 0", [] { Move_CT("256", "acc", 1); }, {"    Bcf acc,1,0"}},
    {"word into FSR1 is one Lfsr", [] { Move_CW("4660", "FSR1L"); }, {"    Lfsr 1,4660"}},
    {"word into FSR0", [] { Move_CW("0", "FSR0L"); }, {"    Lfsr 0,0"}},
    {"word into FSR2", [] { Move_CW("65535", "FSR2L"); }, {"    Lfsr 2,65535"}},
    {"word with equal bytes loads W once",
     [] { Move_CW("16705", "aw"); },
     {"    Movlw 65", "    Movwf awH,0", "    Movwf aw,0"}},
    {"word 0x12FF", [] { Move_CW("4863", "aw"); }, {"    Movlw 18", "    Movwf awH,0", "    Setf aw,0"}},
    {"word keeps the low 16 bits",
     [] { Move_CW("70000", "aw"); },
     {"    Movlw 17", "    Movwf awH,0", "    Movlw 112", "    Movwf aw,0"}},
    {"word -2",
     [] { Move_CW("-2", "w1"); },
     {"    Movlb 1", "    Setf w1H", "    Movlw 254", "    Movwf w1"}},
    {"dword of four equal bytes",
     [] { Move_CD("303174162", "ad"); },
     {"    Movlw 18", "    Movwf adHHH,0", "    Movwf adHH,0", "    Movwf adH,0", "    Movwf ad,0"}},
    {"dword 0, 255, 0, 18",
     [] { Move_CD("16711698", "ad"); },
     {"    Clrf adHHH,0", "    Setf adHH,0", "    Clrf adH,0", "    Movlw 18", "    Movwf ad,0"}},
    {"dword repeats only the byte just before",
     [] { Move_CD("301994496", "ad"); },
     {"    Movlw 18", "    Movwf adHHH,0", "    Clrf adHH,0", "    Movlw 18", "    Movwf adH,0",
      "    Clrf ad,0"}},
    {"dword -1",
     [] { Move_CD("-1", "d2"); },
     {"    Movlb 2", "    Setf d2HHH", "    Setf d2HH", "    Setf d2H", "    Setf d2"}},
    {"24-bit constant",
     [] { Load_24_bit_constant("65793", "ad"); },
     {"    Movlw 1", "    Movwf adHH,0", "    Movwf adH,0", "    Movwf ad,0"}},
    {"float 0",
     [] { Move_CF("0", "af"); },
     {"    Clrf afHHH,0", "    Clrf afHH,0", "    Clrf afH,0", "    Clrf af,0"}},
    {"float 1.0",
     [] { Move_CF("1.0", "af"); },
     {"    Clrf afHHH,0", "    Clrf afHH,0", "    Clrf afH,0", "    Movlw 127", "    Movwf af,0"}},
    {"float 1.5",
     [] { Move_CF("1.5", "af"); },
     {"    Clrf afHHH,0", "    Clrf afHH,0", "    Movlw 64", "    Movwf afH,0", "    Movlw 127",
      "    Movwf af,0"}},
    {"float -2.0 saves the second Movlw",
     [] { Move_CF("-2.0", "af"); },
     {"    Clrf afHHH,0", "    Clrf afHH,0", "    Movlw 128", "    Movwf afH,0", "    Movwf af,0"}},
    {"float by bytes without saving",
     [] { Move_CF_by_bytes("-2.0", "af"); },
     {"    Clrf afHHH,0", "    Clrf afHH,0", "    Movlw 128", "    Movwf afH,0", "    Movlw 128",
      "    Movwf af,0"}},
    {"real into byte", [] { Move_RB("300.9", "acc"); }, {"    Movlw 44", "    Movwf acc,0"}},
    {"real 256 into byte", [] { Move_RB("256.0", "acc"); }, {"    Movlw 0", "    Movwf acc,0"}},
    {"real 255.9 into byte", [] { Move_RB("255.9", "acc"); }, {"    Setf acc,0"}},
    {"real below 1 into byte", [] { Move_RB("0.3", "acc"); }, {"    Clrf acc,0"}},
    {"real odd into bit", [] { Move_RT("3.0", "acc", 2); }, {"    Bsf acc,2,0"}},
    {"real even into bit", [] { Move_RT("2.0", "t1", 2); }, {"    Movlb 1", "    Bcf t1,2"}},
    {"real -1.5 into word",
     [] { Move_RW("-1.5", "aw"); },
     {"    Movlw -1", "    Movwf awH,0", "    Setf aw,0"}},
    {"real 300.9 into word",
     [] { Move_RW("300.9", "aw"); },
     {"    Movlw 1", "    Movwf awH,0", "    Movlw 44", "    Movwf aw,0"}},
    {"real above 16 bits into word",
     [] { Move_RW("70000", "aw"); },
     {"    Movlw 273", "    Movwf awH,0", "    Movlw 112", "    Movwf aw,0"}},
    {"real -2.5 into dword",
     [] { Move_RD("-2.5", "ad"); },
     {"    Setf adHHH,0", "    Setf adHH,0", "    Setf adH,0", "    Movlw 254", "    Movwf ad,0"}},
};
INSTANTIATE_TEST_SUITE_P(Constants, MoveLines, ::testing::ValuesIn(kConstantMoves), CaseName);

const std::string kCall = "NOP;#REQ#_CALL ";
const Lines kSv5ToF3 = {"    Movff QB_SV5HHH,f3HHH", "    Movff QB_SV5HH,f3HH", "    Movff QB_SV5H,f3H",
                        "    Movff QB_SV5,f3"};
const Lines kAfToSv5 = {"    Movff afHHH,QB_SV5HHH", "    Movff afHH,QB_SV5HH", "    Movff afH,QB_SV5H",
                        "    Movff af,QB_SV5"};

Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

const MoveCase kConversions[] = {
    {"byte to float", [] { Move_BF("acc", "f3"); },
     Join({{"    Movf acc,0,0", kCall + "QB_U8_FLOAT"}, kSv5ToF3})},
    {"bit to float", [] { Move_TF("t1", 3, "f3"); },
     Join({{"    Clrf WREG,0", "    Movlb 1", "    Btfsc t1,3", "    Movlw 1", "    Movwf QB_SV5,0",
            kCall + "QB_U8_FLOAT"},
           kSv5ToF3})},
    {"word to float", [] { Move_WF("w1", "f3"); },
     Join({{"    Movff w1H,QB_SV5H", "    Movff w1,QB_SV5", kCall + "QB_U16_FLOAT"}, kSv5ToF3})},
    {"dword to float", [] { Move_DF("d2", "f3"); },
     Join({{"    Movff d2,QB_SV5", "    Movff d2H,QB_SV5H", "    Movff d2HH,QB_SV5HH",
            "    Movff d2HHH,QB_SV5HHH", kCall + "QB_INT32_FLOAT"},
           kSv5ToF3})},
    {"dword already in QB_SV5 to float", [] { Move_DF("QB_SV5", "f3"); },
     Join({{kCall + "QB_INT32_FLOAT"}, kSv5ToF3})},
    {"float to byte", [] { Move_FB("af", "acc"); },
     Join({kAfToSv5, {kCall + "QB_FLOAT_SIGN_32", "    Movwf acc,0"}})},
    {"float to word", [] { Move_FW("af", "w1"); },
     Join({kAfToSv5, {kCall + "QB_FLOAT_SIGN_32", "    Movff QB_SV5HH,w1H", "    Movlb 1", "    Movwf w1"}})},
    {"float to dword", [] { Move_FD("af", "d2"); },
     Join({kAfToSv5,
           {kCall + "QB_FLOAT_SIGN_32", "    Movff QB_SV5,d2HHH", "    Movff QB_SV5H,d2HH",
            "    Movff QB_SV5HH,d2H", "    Movlb 2", "    Movwf d2"}})},
    {"float to bit", [] { Move_FT("af", "t2", 1); },
     Join({kAfToSv5,
           {kCall + "QB_FLOAT_SIGN_32", "    Movlb 2", "    Bsf t2,1", "    Btfss WREG,0,0",
            "    Bcf t2,1"}})},
    {"float in QB_SV5 to byte",
     [] { Move_FB("QB_SV5", "acc"); },
     {kCall + "QB_FLOAT_SIGN_32", "    Movwf acc,0"}},
    {"store into QB_SV5 as dword", [] { Store_float_conversion_result_to_dword("QB_SV5"); }, {}},
    {"store into W", [] { Store_float_conversion_result_to_W(); }, {}},
    {"QB_SV5 from itself", [] { Load_QB_SV5_from_float("QB_SV5"); }, {}},
    {"QB_SV6 from itself", [] { Load_QB_SV6_from_float("QB_SV6"); }, {}},
    {"QB_SV5 stored to itself", [] { Store_QB_SV5_to_float("QB_SV5"); }, {}},
    {"float into QB_SV6",
     [] { Load_QB_SV6_from_float("af"); },
     {"    Movff afHHH,QB_SV6HHH", "    Movff afHH,QB_SV6HH", "    Movff afH,QB_SV6H",
      "    Movff af,QB_SV6"}},
    {"QB_SV5 stored to a float", [] { Store_QB_SV5_to_float("f3"); }, kSv5ToF3},
    {"byte into QB_SV5", [] { Load_QB_SV5_from_byte("acc"); }, {"    Movf acc,0,0", kCall + "QB_U8_FLOAT"}},
    {"bit into QB_SV5",
     [] { Load_QB_SV5_from_bit("acc", 2); },
     {"    Clrf WREG,0", "    Btfsc acc,2,0", "    Movlw 1", kCall + "QB_U8_FLOAT"}},
    {"dword into QB_SV5",
     [] { Load_QB_SV5_from_dword("ad"); },
     {"    Movff adHHH,QB_SV5HHH", "    Movff adHH,QB_SV5HH", "    Movff adH,QB_SV5H", "    Movff ad,QB_SV5",
      kCall + "QB_INT32_FLOAT"}},
    {"word into QB_SV6 goes through QB_SV5",
     [] { Load_QB_SV6_from_word("w1"); },
     {"    Movff w1,QB_SV5", "    Movff w1H,QB_SV5H", kCall + "QB_U16_FLOAT", "    Movff QB_SV5HHH,QB_SV6HHH",
      "    Movff QB_SV5HH,QB_SV6HH", "    Movff QB_SV5H,QB_SV6H", "    Movff QB_SV5,QB_SV6"}},
    {"constant into QB_SV5",
     [] { Load_QB_SV5_from_constant("1.5"); },
     {"    Clrf QB_SV5HHH,0", "    Clrf QB_SV5HH,0", "    Movlw 64", "    Movwf QB_SV5H,0", "    Movlw 127",
      "    Movwf QB_SV5,0"}},
    {"constant into QB_SV6",
     [] { Load_QB_SV6_from_constant("-2.0"); },
     {"    Clrf QB_SV6HHH,0", "    Clrf QB_SV6HH,0", "    Movlw 128", "    Movwf QB_SV6H,0",
      "    Movwf QB_SV6,0"}},
};
INSTANTIATE_TEST_SUITE_P(Conversions, MoveLines, ::testing::ValuesIn(kConversions), CaseName);

// Each conversion requests exactly its routine, in every pass, also where it writes nothing.
struct RequestCase {
  const char* what;
  std::function<void()> call;
  Routine routine;
};

class ConversionRequests : public Moves, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(ConversionRequests, SetOnlyTheirFlagInEveryPass) {
  const RequestCase& c = GetParam();
  for (uint8_t pass = 1; pass <= 4; ++pass) {
    State.Routine_requests.fill(0);
    State.Pass_number = pass;
    c.call();
    for (size_t r = 0; r < Routine_count; ++r) {
      EXPECT_EQ(State.Routine_requests[r] != 0, r == static_cast<size_t>(c.routine))
          << c.what << ", pass " << int(pass) << ", flag " << Routine_name(static_cast<Routine>(r));
    }
    EXPECT_EQ(State.Code_list.empty(), pass != 4) << c.what;
    cvtest::Take_lines();
  }
}

const RequestCase kRequests[] = {
    {"Move_BF", [] { Move_BF("acc", "af"); }, Routine::QB_U8_FLOAT},
    {"Move_TF", [] { Move_TF("acc", 1, "af"); }, Routine::QB_U8_FLOAT},
    {"Move_WF", [] { Move_WF("aw", "af"); }, Routine::QB_U16_FLOAT},
    {"Move_DF", [] { Move_DF("ad", "af"); }, Routine::QB_INT32_FLOAT},
    {"Move_FB", [] { Move_FB("af", "acc"); }, Routine::QB_FLOAT_SIGN_32},
    {"Move_FT", [] { Move_FT("af", "acc", 0); }, Routine::QB_FLOAT_SIGN_32},
    {"Move_FW", [] { Move_FW("af", "aw"); }, Routine::QB_FLOAT_SIGN_32},
    {"Move_FD", [] { Move_FD("af", "ad"); }, Routine::QB_FLOAT_SIGN_32},
    {"Load_QB_SV5_from_byte", [] { Load_QB_SV5_from_byte("acc"); }, Routine::QB_U8_FLOAT},
    {"Load_QB_SV5_from_bit", [] { Load_QB_SV5_from_bit("acc", 0); }, Routine::QB_U8_FLOAT},
    {"Load_QB_SV5_from_word", [] { Load_QB_SV5_from_word("aw"); }, Routine::QB_U16_FLOAT},
    {"Load_QB_SV5_from_dword", [] { Load_QB_SV5_from_dword("ad"); }, Routine::QB_INT32_FLOAT},
    {"Load_QB_SV6_from_byte", [] { Load_QB_SV6_from_byte("acc"); }, Routine::QB_U8_FLOAT},
    {"Load_QB_SV6_from_bit", [] { Load_QB_SV6_from_bit("acc", 0); }, Routine::QB_U8_FLOAT},
    {"Load_QB_SV6_from_word", [] { Load_QB_SV6_from_word("aw"); }, Routine::QB_U16_FLOAT},
    {"Load_QB_SV6_from_dword", [] { Load_QB_SV6_from_dword("ad"); }, Routine::QB_INT32_FLOAT},
};
INSTANTIATE_TEST_SUITE_P(Table, ConversionRequests, ::testing::ValuesIn(kRequests),
                         [](const ::testing::TestParamInfo<RequestCase>& i) {
                           return std::string(i.param.what);
                         });

TEST(ByteNames, NameEachByteAndThePairHighRegisters) {
  const std::pair<int, const char*> bytes[] = {{0, "X"}, {1, "XH"}, {2, "XHH"}, {3, "XHHH"}};
  for (auto [j, name] : bytes) EXPECT_EQ(Byte_name("X", j), name) << j;
  // Only the high byte knows the register pairs; the upper bytes of a pair register are plain.
  const std::pair<const char*, const char*> highs[] = {
      {"FSR0L", "FSR0H"}, {"FSR1L", "FSR1H"},  {"FSR2L", "FSR2H"},  {"TBLPTRL", "TBLPTRH"},
      {"PRODL", "PRODH"}, {"COUNT", "COUNTH"}, {"FSR0H", "FSR0HH"}, {"fsr0l", "fsr0lH"}};
  for (auto [low, high] : highs) EXPECT_EQ(High_byte_name(low), high) << low;
  EXPECT_EQ(Byte_name("FSR0L", 1), "FSR0LH");
}

TEST(ByteNames, ANameHeldStaysWhileOthersAreBuilt) {
  // Names are returned by value: one kept while the next ones are built keeps its text.
  const std::string& a = Byte_name("A", 1);
  const std::string b = Byte_name("B", 1);
  const std::string c = High_byte_name("C");
  EXPECT_EQ(a, "AH");
  EXPECT_EQ(b, "BH");
  EXPECT_EQ(c, "CH");
}

TEST_F(Moves, CallBeforeTheDeviceFileIsAPlainLongCall) {
  State.Call_form = 0;
  EXPECT_EQ(Run([] { Load_QB_SV5_from_byte("acc"); }),
            (Lines{"    Movf acc,0,0", "NOP;[CALL#] QB_U8_FLOAT"}));
}

// A byte bit 0 into a bank-0 bit above the access RAM, after other code left bank 2 selected: the
// two share page 0, but only the destination needs the BSR, so bank 0 must be selected again.
TEST_F(Moves, ByteIntoBitOfPageZeroSelectsTheDestinationBank) {
  State.Current_bank = 2;
  EXPECT_EQ(Run([] { Move_BT("acc", "bw", 3); }),
            (Lines{"    Movlb 0", "    Bsf bw,3", "    Btfss acc,0,0", "    Bcf bw,3"}));
  State.Current_bank = 2;
  cvtest::Reg("ANSEL_HI", 0xF5E);  // banked SFR in page 0xF, read like a port into it
  EXPECT_EQ(Run([] { Move_BT("PORTB", "ANSEL_HI", 1); }),
            (Lines{"    Movlb 15", "    Btfsc PORTB,0,0", "    Bsf ANSEL_HI,1", "    Btfss PORTB,0,0",
                   "    Bcf ANSEL_HI,1"}));
}

TEST_F(Moves, NothingOutsidePassFour) {
  for (uint8_t pass = 1; pass <= 3; ++pass) {
    State.Pass_number = pass;
    State.Current_bank = 0;
    Move_TT("t1", 3, "t2", 5);
    Move_BT("w1", "t2", 6);
    Move_AT("t2", 1);
    Move_CW("4660", "FSR1L");
    Move_CD("-1", "d2");
    Move_CF("1.5", "f3");
    Move_WD("aw", "d2");
    Move_FD("af", "d2");
    EXPECT_TRUE(State.Code_list.empty()) << "pass " << int(pass);
    EXPECT_EQ(State.Current_bank, 0) << "pass " << int(pass);
  }
}

}  // namespace
