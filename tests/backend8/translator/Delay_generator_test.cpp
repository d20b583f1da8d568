#include "backend8/translator/Delay_generator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Jump_markers.h"
#include "support/Backend8Setup.h"
#include "support/ParamName.h"

namespace {

using b8::State;
using Lines = std::vector<std::string>;

// The three blocks the inline sequences are made of.
const std::string kNop = "    Nop";
const std::string kPad = "NOP;[BRA#] $ + 2";
Lines Loop(int m) {
  return {"    Movlw " + std::to_string(m), "    Decfsz WREG,1,0", "NOP;[BRA#] $ - 2"};
}
Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class Delays : public ::testing::Test {
 protected:
  void SetUp() override {
    cvtest::Reset_backend8_state();
    cvtest::Var("B0", 0x20);
    cvtest::Var("B1", 0x150);
    b8::Append_variable_row("W0", "W0", 0x22, b8::Type_word, 0, b8::Kind_df_variable);
    b8::Append_variable_row("W0H", "W0H", 0x23, b8::Type_byte, 0, b8::Kind_df_variable);
    b8::Append_variable_row("D0", "D0", 0x30, b8::Type_dword, 0, b8::Kind_df_variable);
    cvtest::Var("D0H", 0x31);
    b8::Append_variable_row("D0HH", "D0HH", 0x32, b8::Type_word, 0, b8::Kind_df_variable);
    cvtest::Var("D0HHH", 0x33);
    b8::Append_variable_row("F0", "F0", 0x40, b8::Type_float, 0, b8::Kind_df_variable);
    cvtest::Var("F0H", 0x41);
    b8::Append_variable_row("F0HH", "F0HH", 0x42, b8::Type_word, 0, b8::Kind_df_variable);
    cvtest::Var("F0HHH", 0x43);
    b8::Append_variable_row("T0", "B0", 0x20, b8::Type_bit, 2, b8::Kind_df_variable);
    b8::Clear_label_table();
  }
  static Lines Code(uint32_t clock, const std::string& statement) {
    State.Clock_frequency = clock;
    return cvtest::Translate_passes({statement});
  }
};

struct InlineCase {
  uint32_t clock;
  int n;
  Lines code;
};

class InlineDelays : public Delays, public ::testing::WithParamInterface<InlineCase> {};

TEST_P(InlineDelays, AreCountedInCycles) {
  const InlineCase& c = GetParam();
  EXPECT_EQ(Code(c.clock, "DELAYUS " + std::to_string(c.n)), c.code) << c.clock << " Hz, " << c.n << " us";
  EXPECT_EQ(State.Message_list, Lines{});
  EXPECT_FALSE(b8::Routine_requested(b8::Routine::QBDLYUS));
}

INSTANTIATE_TEST_SUITE_P(
    Table, InlineDelays,
    ::testing::Values(InlineCase{4000000, 0, {}}, InlineCase{64000000, 0, {}}, InlineCase{4000000, 1, {kNop}},
                      InlineCase{4000000, 2, {kPad}}, InlineCase{4000000, 3, {kNop, kPad}},
                      InlineCase{4000000, 4, {kPad, kPad}}, InlineCase{4000000, 5, {kPad, kPad, kNop}},
                      InlineCase{4000000, 6, {kPad, kPad, kPad}}, InlineCase{4000000, 7, Loop(2)},
                      InlineCase{4000000, 23, Join({Loop(7), {kNop}})},
                      InlineCase{5000000, 3, {kPad, kNop}},  // three cycles: the pad first above 5 MHz
                      InlineCase{5000000, 12, Join({Loop(4), {kNop}})},  // one of the two odd rows
                      InlineCase{5000000, 11, Loop(4)}, InlineCase{7000000, 25, Join({Loop(14), {kPad}})},
                      InlineCase{8000000, 15, Join({Loop(9), {kPad}})},
                      InlineCase{14000000, 15, Join({Loop(17), {kNop}})},  // the other odd row
                      InlineCase{20000000, 3, Join({Loop(4), {kPad}})},
                      InlineCase{20000000, 10, Join({Loop(16), {kNop}})}, InlineCase{26500000, 15, Loop(32)},
                      InlineCase{48000000, 1, Join({Loop(3), {kPad}})},
                      InlineCase{62999999, 15, Join({Loop(59), {kPad}})},
                      InlineCase{63500000, 15, Join({Loop(78), {kNop}})},
                      InlineCase{64000000, 15, Join({Loop(79), {kPad}})}, InlineCase{80000000, 1, Loop(5)}));

struct CallCase {
  const char* name;
  uint32_t clock;
  const char* statement;
  Lines code;
};

class RoutineDelays : public Delays, public ::testing::WithParamInterface<CallCase> {};

TEST_P(RoutineDelays, LoadTheirCountAndCallTheRoutine) {
  const CallCase& c = GetParam();
  EXPECT_EQ(Code(c.clock, c.statement), c.code) << c.statement;
  EXPECT_EQ(State.Message_list, Lines{});
}

INSTANTIATE_TEST_SUITE_P(
    Microseconds, RoutineDelays,
    ::testing::Values(
        CallCase{"above the inline limit at 4 MHz",
                 4000000,
                 "DELAYUS 24",
                 {"    Movlw 24", "NOP;#REQ#_CALL QBDLYUS"}},
        CallCase{"above the inline limit at 5 MHz",
                 5000000,
                 "DELAYUS 26",
                 {"    Movlw 26", "NOP;#REQ#_CALL QBDLYUS"}},
        CallCase{"above the inline limit from 8 MHz",
                 8000000,
                 "DELAYUS 16",
                 {"    Movlw 16", "NOP;#REQ#_CALL QBDLYUS"}},
        CallCase{"a byte count", 4000000, "DELAYUS 255", {"    Movlw 255", "NOP;#REQ#_CALL QBDLYUS"}},
        CallCase{"a 16-bit count",
                 20000000,
                 "DELAYUS 300",
                 {"    Movlw 1", "    Movwf QB_SV0H,0", "    Movlw 44", "NOP;#REQ#_CALL QBDLYUS16"}},
        CallCase{"a real number cut to its whole part",
                 4000000,
                 "DELAYUS 300.7",
                 {"    Movlw 1", "    Movwf QB_SV0H,0", "    Movlw 44", "NOP;#REQ#_CALL QBDLYUS16"}},
        CallCase{"hexadecimal",
                 4000000,
                 "DELAYUS $1FF",
                 {"    Movlw 1", "    Movwf QB_SV0H,0", "    Movlw 255", "NOP;#REQ#_CALL QBDLYUS16"}},
        CallCase{"a byte variable", 4000000, "DELAYUS B0", {"    Movf B0,0,0", "NOP;#REQ#_CALL QBDLYUS"}},
        CallCase{"a banked byte variable",
                 4000000,
                 "DELAYUS B1",
                 {"    Movlb 1", "    Movf B1,0", "NOP;#REQ#_CALL QBDLYUS"}},
        CallCase{"W itself", 4000000, "DELAYUS WREG", {"NOP;#REQ#_CALL QBDLYUS"}},
        CallCase{"a word variable",
                 4000000,
                 "DELAYUS W0",
                 {"    Movff W0H,QB_SV0H", "    Movf W0,0,0", "NOP;#REQ#_CALL QBDLYUS16"}},
        CallCase{"a dword variable: its low word",
                 4000000,
                 "DELAYUS D0",
                 {"    Movff D0H,QB_SV0H", "    Movf D0,0,0", "NOP;#REQ#_CALL QBDLYUS16"}},
        CallCase{"a negative count reaches the inline table as its low byte",
                 4000000,
                 "DELAYUS -250",
                 {kPad, kPad, kPad}},
        CallCase{"a negative count whose low byte has no sequence", 4000000, "DELAYUS -1", {}},
        CallCase{"a bit writes nothing", 4000000, "DELAYUS T0", {}}),
    CVTEST_NAME_BY(name));

INSTANTIATE_TEST_SUITE_P(
    Milliseconds, RoutineDelays,
    ::testing::Values(
        CallCase{"a byte count", 4000000, "DELAYMS 200", {"    Movlw 200", "NOP;#REQ#_CALL QBDLYMS"}},
        CallCase{"zero", 4000000, "DELAYMS 0", {"    Movlw 0", "NOP;#REQ#_CALL QBDLYMS"}},
        CallCase{"a 16-bit count",
                 4000000,
                 "DELAYMS 1000",
                 {"    Movlw 3", "    Movwf QB_SV1H,0", "    Movlw 232", "NOP;#REQ#_CALL QBDLYMS16"}},
        CallCase{"a count above 65535 counts modulo 65536",
                 4000000,
                 "DELAYMS 70000",
                 {"    Movlw 17", "    Movwf QB_SV1H,0", "    Movlw 112", "NOP;#REQ#_CALL QBDLYMS16"}},
        CallCase{"a negative count is a large unsigned one",
                 4000000,
                 "DELAYMS -1",
                 {"    Movlw 255", "    Movwf QB_SV1H,0", "    Movlw 255", "NOP;#REQ#_CALL QBDLYMS16"}},
        CallCase{"a real number", 4000000, "DELAYMS 2.9", {"    Movlw 2", "NOP;#REQ#_CALL QBDLYMS"}},
        CallCase{"a byte variable", 4000000, "DELAYMS B0", {"    Movf B0,0,0", "NOP;#REQ#_CALL QBDLYMS"}},
        CallCase{"W itself", 4000000, "DELAYMS WREG", {"NOP;#REQ#_CALL QBDLYMS"}},
        CallCase{"a word variable",
                 4000000,
                 "DELAYMS W0",
                 {"    Movff W0H,QB_SV1H", "    Movf W0,0,0", "NOP;#REQ#_CALL QBDLYMS16"}},
        CallCase{"a bit writes nothing", 4000000, "DELAYMS T0", {}}),
    CVTEST_NAME_BY(name));

TEST_F(Delays, AFloatCountIsConvertedIntoTheRoutinesCountRegisters) {
  struct Case {
    const char* statement;
    const char* count;
    const char* routine;
  };
  for (const Case& c :
       {Case{"DELAYUS F0", "QB_SV0", "QBDLYUS16"}, Case{"DELAYMS F0", "QB_SV1", "QBDLYMS16"}}) {
    Lines code = Code(4000000, c.statement);
    State.Code_list.clear();
    State.Current_bank = 0;
    b8::Move_FW("F0", c.count);
    b8::Call_routine(c.routine);
    EXPECT_EQ(code, State.Code_list) << c.statement;
    EXPECT_TRUE(b8::Routine_requested(b8::Routine::QB_FLOAT_SIGN_32)) << c.statement;
  }
}

TEST_F(Delays, TheRoutinesAreRequestedInEveryPass) {
  struct Case {
    const char* statement;
    bool us;
    bool ms;
  };
  const Case cases[] = {{"DELAYUS 5", false, false},  {"DELAYUS 0", false, false},
                        {"DELAYUS 24", true, false},  {"DELAYUS B0", true, false},
                        {"DELAYUS T0", false, false}, {"DELAYMS 5", false, true},
                        {"DELAYMS T0", false, true},  {"DELAYMS HERE", false, true}};
  for (const Case& c : cases) {
    State.Clock_frequency = 4000000;
    cvtest::Set_program({"HERE:", c.statement});
    cvtest::Run_pass(1);
    cvtest::Run_pass(2);
    EXPECT_EQ(b8::Routine_requested(b8::Routine::QBDLYUS), c.us) << c.statement;
    EXPECT_EQ(b8::Routine_requested(b8::Routine::QBDLYMS), c.ms) << c.statement;
  }
}

TEST_F(Delays, AMissingCountIsReported) {
  for (const char* statement : {"DELAYUS", "DELAYMS"}) {
    EXPECT_EQ(Code(4000000, statement), Lines{});
    ASSERT_FALSE(State.Message_list.empty());
    EXPECT_EQ(State.Message_list[0], "Error at Line [1]\t*** Value Missing! ***");
  }
  Code(4000000, "DELAYMS NOPE");
  EXPECT_EQ(State.Message_list[0], "Error at Line [1]\t*** ' NOPE ' not found! ***");
}

}  // namespace
