#include "backend8/translator/Assignments.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backend8/arithmetic/Integer_maths.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Operand_evaluator.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "support/Backend8Setup.h"

namespace {

using b8::State;
using Lines = std::vector<std::string>;

// Variables of each kind, with the byte rows the declarations give them.
class Assignment : public ::testing::Test {
 protected:
  void SetUp() override {
    cvtest::Reset_backend8_state();
    Row("B0", 0x20, b8::Type_byte);
    Row("B1", 0x150, b8::Type_byte);
    Row("W0", 0x22, b8::Type_word);
    Row("W0H", 0x23, b8::Type_byte);
    Row("D0", 0x30, b8::Type_dword);
    Row("D0H", 0x31, b8::Type_byte);
    Row("D0HH", 0x32, b8::Type_word);
    Row("D0HHH", 0x33, b8::Type_byte);
    for (const char* f : {"F0", "F1"}) {
      int32_t a = f[1] == '0' ? 0x40 : 0x44;
      Row(f, a, b8::Type_float);
      Row(std::string(f) + "H", a + 1, b8::Type_byte);
      Row(std::string(f) + "HH", a + 2, b8::Type_word);
      Row(std::string(f) + "HHH", a + 3, b8::Type_byte);
    }
    b8::Append_variable_row("T0", "B0", 0x20, b8::Type_bit, 2, b8::Kind_df_variable);
    Row("S0", 0x50, b8::Type_string);
    b8::Clear_label_table();
  }
  static void Row(const std::string& name, int32_t address, uint8_t type) {
    b8::Append_variable_row(name, name, address, type, 0, b8::Kind_df_variable);
  }
  static std::string First_report() { return State.Message_list.empty() ? "" : State.Message_list[0]; }
};

struct MoveCase {
  const char* statement;
  std::function<void()> expected;  // the moves the statement must come to, called in pass 4
};

class Moves : public Assignment, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Moves, ComeToTheMoveOfTheirKinds) {
  Lines code = cvtest::Translate_passes({GetParam().statement, "HERE:"});
  ASSERT_EQ(State.Message_list, Lines{}) << GetParam().statement;
  // The same moves called directly, from the bank the statement started in.
  State.Code_list.clear();
  State.Current_bank = 0;
  State.W_unknown = true;
  GetParam().expected();
  b8::Emit_line("HERE");
  b8::Reset_bank();
  EXPECT_EQ(code, State.Code_list) << GetParam().statement;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Moves,
    ::testing::Values(MoveCase{"B0 = 200", [] { b8::Move_CB("200", "B0"); }},
                      MoveCase{"W0 = 1000", [] { b8::Move_CW("1000", "W0"); }},
                      MoveCase{"D0 = $12345678", [] { b8::Move_CD("305419896", "D0"); }},
                      MoveCase{"T0 = 1", [] { b8::Move_CT("1", "B0", 2); }},
                      MoveCase{"F0 = 3", [] { b8::Move_CF("3", "F0"); }},
                      MoveCase{"B1 = B0", [] { b8::Move_BB("B0", "B1"); }},
                      MoveCase{"W0 = B1", [] { b8::Move_BW("B1", "W0"); }},
                      MoveCase{"D0 = W0", [] { b8::Move_WD("W0", "D0"); }},
                      MoveCase{"B0 = D0.HIGHWORD", [] { b8::Move_WB("D0HH", "B0"); }},
                      MoveCase{"B1 = T0", [] { b8::Move_TB("B0", 2, "B1"); }},
                      MoveCase{"T0 = B1", [] { b8::Move_BT("B1", "B0", 2); }},
                      MoveCase{"B1.7 = T0", [] { b8::Move_TT("B0", 2, "B1", 7); }},
                      MoveCase{"W0 = D0.23", [] { b8::Move_TW("D0HH", 7, "W0"); }},
                      MoveCase{"B0 = 2.75", [] { b8::Move_RB("2.75", "B0"); }},
                      MoveCase{"F1 = 2.75", [] { b8::Move_CF("2.75", "F1"); }},
                      MoveCase{"F1 = F0", [] { b8::Move_FF("F0", "F1"); }},
                      MoveCase{"B0 = F0", [] { b8::Move_FB("F0", "B0"); }},
                      MoveCase{"F0 = W0", [] { b8::Move_WF("W0", "F0"); }},
                      MoveCase{"W0 = HERE", [] { b8::Move_expression_to_word("HERE", "W0"); }},
                      MoveCase{"F0 = HERE",
                               [] {
                                 b8::Move_expression_to_word("HERE", "QB_SV0");
                                 b8::Move_WF("QB_SV0", "F0");
                               }},
                      MoveCase{"F0 = -2.5", [] { b8::Move_CF("-2.5", "F0"); }},
                      MoveCase{"F0 = -7", [] { b8::Move_CF("-7", "F0"); }},
                      MoveCase{"F0 = ~5", [] { b8::Move_CF("-6", "F0"); }},
                      MoveCase{"B0 = -B1", [] { b8::Negate_BB("B1", "B0"); }},
                      MoveCase{"B0 = ~5", [] { b8::Complement_CB("5", "B0"); }},
                      MoveCase{"W0 = ~T0", [] { b8::Complement_TW("B0", 2, "W0"); }},
                      MoveCase{"F0 = -B1",
                               [] {
                                 b8::Negate_BB("B1", "QB_SV0");
                                 b8::Move_BF("QB_SV0", "F0");
                               }},
                      MoveCase{"F0 = -D0",
                               [] {
                                 b8::Negate_DD("D0", "QB_SV5");
                                 b8::Move_DF("QB_SV5", "F0");
                               }},
                      MoveCase{"W0 = -F0", [] { b8::Negate_float_to_integer("F0", "W0", 1); }},
                      MoveCase{"F1 = -F0", [] { b8::Negate_FF("F0", "F1"); }},
                      MoveCase{"B0 = -2.5", [] { b8::Move_CB("-2", "B0"); }},
                      MoveCase{"W0 = ~2.5", [] { b8::Move_CW("-3", "W0"); }},
                      MoveCase{"D0 = -70000.9", [] { b8::Move_CD("-70000", "D0"); }},
                      MoveCase{"T0 = ~0.5", [] { b8::Move_CT("-1", "B0", 2); }},
                      MoveCase{"B0 = VARPTR B1", [] { b8::Move_CB("336", "B0"); }},
                      MoveCase{"W0 = VARPTR(B1)", [] { b8::Move_CW("336", "W0"); }},
                      MoveCase{"D0 = VARPTR [W0]", [] { b8::Move_CD("34", "D0"); }},
                      MoveCase{"T0 = VARPTR B0", [] { b8::Move_CT("32", "B0", 2); }},
                      MoveCase{"F0 = VARPTR F1", [] { b8::Move_CF("68", "F0"); }},
                      MoveCase{"FSR1L = VARPTR B1", [] { b8::Emit_LFSR("1", "B1"); }},
                      MoveCase{"FSR0L = VARPTR(W0)", [] { b8::Emit_LFSR("0", "W0"); }}));

TEST_F(Assignment, ConversionsRequestTheirRoutinesInEveryPass) {
  cvtest::Set_program({"F0 = B0", "B1 = F1"});
  cvtest::Run_pass(2);
  EXPECT_TRUE(b8::Routine_requested(b8::Routine::QB_U8_FLOAT));
  EXPECT_TRUE(b8::Routine_requested(b8::Routine::QB_FLOAT_SIGN_32));
}

struct RefusedCase {
  const char* statement;
  const char* message;
};

class Refused : public Assignment, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(Refused, IsReportedInPassThreeAndWritesNothing) {
  EXPECT_EQ(cvtest::Translate_passes({GetParam().statement}), Lines{});
  EXPECT_EQ(First_report(), std::string("Error at Line [1]\t*** ") + GetParam().message + "! ***")
      << GetParam().statement;
}

INSTANTIATE_TEST_SUITE_P(Table, Refused,
                         ::testing::Values(RefusedCase{"B0 5", "'=' missing"},
                                           RefusedCase{"B0", "'=' missing"},
                                           RefusedCase{"B0 =", "Value Missing"},
                                           RefusedCase{"NOPE = 1", "' NOPE ' not found"},
                                           RefusedCase{"B0 = NOPE", "' NOPE ' not found"},
                                           RefusedCase{"B0 = W0.20", "Bit number beyond the variable"},
                                           RefusedCase{"F0 = ~F1", "Invalid type FLOAT"},
                                           RefusedCase{"F0 = ~2.5", "Cannot complement a FLOAT"},
                                           RefusedCase{"B0 = B1.1 << 1", "Unsupported SHIFT"},
                                           RefusedCase{"W0 = B1 >> B0.3", "Unsupported SHIFT"},
                                           RefusedCase{"B0 = VARPTR", "Value Missing"},
                                           RefusedCase{"B0 = VARPTR(B1", "Parenthasis missing"},
                                           RefusedCase{"B0 = VARPTR NOPE", "' NOPE ' not found"},
                                           RefusedCase{"S0 = VARPTR B1", "String not allowed here"}));

TEST_F(Assignment, ALabelAddressHasNoNegativeOrComplement) {
  for (const char* statement : {"B0 = -HERE", "W0 = ~HERE"}) {
    EXPECT_EQ(cvtest::Translate_passes({"HERE:", statement}), Lines{});
    EXPECT_EQ(First_report(), "Error at Line [2]\t*** Invalid type LABEL! ***") << statement;
  }
}

TEST_F(Assignment, AKeywordSourceAndANonVariableDestinationWriteNothing) {
  EXPECT_EQ(cvtest::Translate_passes({"B0 = DIM", "HERE:", "HERE = 5", "B0 = B0"}), (Lines{"HERE"}));
  EXPECT_EQ(State.Message_list, Lines{});
}

}  // namespace
