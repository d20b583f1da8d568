#include "backend8/run/Pass_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/driver/Variable_tables.h"
#include "support/Backend8Setup.h"
#include "support/ParamName.h"

namespace {

using b8::State;
using Lines = std::vector<std::string>;

// A program run through the statement loop pass by pass, on the fixture's registers and
// variables (B0 in the access RAM, B1 in bank 1).
class Passes : public ::testing::Test {
 protected:
  void SetUp() override {
    cvtest::Reset_backend8_state();
    cvtest::Var("B0", 0x20);
    cvtest::Var("B1", 0x150);
    b8::Clear_label_table();
  }
  void Program(const Lines& lines) { cvtest::Set_program(lines); }
  void Run_pass(uint8_t pass) {
    State.Pass_number = pass;
    b8::Reset_pass_state();
    b8::Translate_lines(0);
  }
  // Passes 1 to 4 as the driver runs them (the table stays as the fixture made it).
  Lines Translate(const Lines& lines) {
    Program(lines);
    for (uint8_t pass = 1; pass <= 3; ++pass) Run_pass(pass);
    if (State.Error_count != 0) return {};
    Run_pass(4);
    return State.Code_list;
  }
};

TEST_F(Passes, ReadLineTakesTheNumberAndKeepsTheRawText) {
  State.Line_list = {"[5]  Goto Here  ", "[6]   ", "[17]x"};
  State.Line_count = 3;
  State.Line_index = 0;
  ASSERT_TRUE(b8::Read_line());
  EXPECT_EQ(State.Line_number, 5);
  EXPECT_EQ(State.Statement_text, "GOTO HERE");
  EXPECT_EQ(State.Statement_text_as_written, "Goto Here");
  EXPECT_EQ(State.Raw_line_text, "  Goto Here  ");
  EXPECT_EQ(State.Statement_length, 9);
  State.Line_index = 1;
  EXPECT_FALSE(b8::Read_line());  // no statement, but its number is read
  EXPECT_EQ(State.Line_number, 6);
  State.Line_index = 2;
  ASSERT_TRUE(b8::Read_line());
  EXPECT_EQ(State.Line_number, 17);
  State.Line_index = 3;
  EXPECT_FALSE(b8::Read_line());
  EXPECT_EQ(State.Statement_text, "");
}

TEST_F(Passes, AVeryLongLineIsCutToTheStatementBuffer) {
  State.Line_list = {"[0]B0 = 1 ' " + std::string(500, 'x')};
  State.Line_count = 1;
  State.Line_index = 0;
  ASSERT_TRUE(b8::Read_line());
  EXPECT_EQ(State.Statement_length, 349);
}

struct LabelCase {
  const char* name;
  Lines program;
  Lines code;  // pass 4 output
};

class Labels : public Passes, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(Labels, LineAndBank) {
  EXPECT_EQ(Translate(GetParam().program), GetParam().code) << GetParam().name;
  EXPECT_EQ(State.Message_list, Lines{}) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Labels,
    ::testing::Values(
        LabelCase{"alone", {"HERE:"}, {"HERE"}},
        LabelCase{"a bank reset only after another bank",
                  {"SET_BANK B1", "HERE: RESET_BANK"},
                  {"    Movlb 1", "HERE", "    Movlb 0", "    Movlb 0"}},
        LabelCase{"bank 0 already", {"HERE: RESET_BANK"}, {"HERE", "    Movlb 0"}},
        LabelCase{"plus: Movlb 0 whatever the bank", {"HERE:+"}, {"HERE", "    Movlb 0"}},
        LabelCase{"double colon is a plain label",
                  {"SET_BANK B1", "HERE::"},
                  {"    Movlb 1", "HERE", "    Movlb 0"}},
        LabelCase{"minus: a data label keeps the bank",
                  {"SET_BANK B1", "TBL:-", "B1 = 7"},
                  {"    Movlb 1", "TBL", "    Movlw 7", "    Movwf B1"}},
        LabelCase{"comment after the label",
                  {"SET_BANK B1", "HERE: ' note : B0 = 1"},
                  {"    Movlb 1", "HERE", "    Movlb 0"}},
        LabelCase{"an interrupt handler's label keeps the bank",
                  {"ON_INTERRUPT GOTO ISR", "SET_BANK B1", "ISR:"},
                  {"    Movlb 1", "ISR"}},
        LabelCase{"a label and a move", {"START: B0 = 5"}, {"START", "    Movlw 5", "    Movwf B0,0"}}),
    CVTEST_NAME_BY(name));

TEST_F(Passes, ALabelIsKnownFromPassTwoOn) {
  Translate({"B0 = HERE", "HERE:"});
  EXPECT_EQ(State.Code_list[0], "    Movlw (HERE & 255)");
  EXPECT_EQ(State.Label_table, (Lines{"HERE"}));
}

TEST_F(Passes, StatementsSeparatedByColonsRunOneAfterTheOther) {
  EXPECT_EQ(Translate({"B0 = 1 : B0 = 2:B0=3"}), (Lines{"    Movlw 1", "    Movwf B0,0", "    Movlw 2",
                                                        "    Movwf B0,0", "    Movlw 3", "    Movwf B0,0"}));
}

TEST_F(Passes, AnAtLineIsOneStatementOfAssemblerText) {
  EXPECT_EQ(Translate({"@ movlw 5 : nop", "HERE: @ clrf 3"}),
            (Lines{" LIST", ";[QB#START_OF_ASM]", "  movlw 5 : nop", ";[QB#END_OF_ASM]", " LIST", "HERE",
                   " LIST", ";[QB#START_OF_ASM]", "  clrf 3", ";[QB#END_OF_ASM]", " LIST"}));
}

TEST_F(Passes, CommentsAndThePositionLineOfTheCompiler) {
  EXPECT_EQ(Translate({"' B0 = 1", "; B0 = 2", "// B0 = 3", "REM B0 = 4 : B0 = 5"}), Lines{});
  Program({"// ON_ERROR F0, L12, C3", "NOPE = 1"});
  Run_pass(1);
  Run_pass(2);
  Run_pass(3);
  ASSERT_EQ(State.Message_list.size(), 2u);
  EXPECT_EQ(State.Message_list[1], "Error  F0, L12, C3,' NOPE ' not found");
}

TEST_F(Passes, OneReportPerLineAndTwentyOneAtMost) {
  Lines program = {"NOPE = 1 : ALSO = 2"};
  for (int i = 0; i < 21; ++i) program.push_back("MISSING" + std::to_string(i) + " = 1");
  Translate(program);
  EXPECT_EQ(State.Error_count, 21);
  ASSERT_EQ(State.Message_list.size(), 42u);
  EXPECT_EQ(State.Message_list[0], "Error at Line [1]\t*** ' NOPE ' not found! ***");
  EXPECT_EQ(State.Message_list[1], "Error ,' NOPE ' not found");
  EXPECT_EQ(State.Message_list[40], "Error at Line [21]\t*** ' MISSING19 ' not found! ***");
  EXPECT_TRUE(State.Code_list.empty());  // pass 4 never ran
}

TEST_F(Passes, TheSixthLineIsReportedAsLineSix) {
  Translate({"B0 = 1", "", "B0 = 2", "' x", "B0 = 3", "B0 = "});
  ASSERT_FALSE(State.Message_list.empty());
  EXPECT_EQ(State.Message_list[0], "Error at Line [6]\t*** Value Missing! ***");
}

TEST_F(Passes, ReportsCountInPassThreeOnlyButAlwaysEndTheStatement) {
  for (uint8_t pass : {1, 2, 4}) {
    State.Pass_number = pass;
    cvtest::Set_statement("B0 = 1");
    b8::Report_error(3, "");
    EXPECT_EQ(State.Statement_position, 6) << int(pass);
  }
  EXPECT_TRUE(State.Message_list.empty());
  EXPECT_EQ(State.Error_count, 0);
  State.Pass_number = 3;
  State.Error_context = "F1, L2, C3";
  cvtest::Set_statement("B0 = 1");
  b8::Report_error(0, "Own text");
  EXPECT_EQ(State.Message_list, (Lines{"    *** Own text ***", "Error F1, L2, C3,Own text"}));
}

TEST_F(Passes, AStatementWithoutAWordIsASyntaxError) {
  Translate({"B0 = 1", "= 5"});
  ASSERT_FALSE(State.Message_list.empty());
  EXPECT_EQ(State.Message_list[0], "Error at Line [2]\t*** Syntax Error! ***");
}

TEST_F(Passes, EndmEndsPassesTwoToFourButNotPassOne) {
  Program({"B0 = 1", "ENDM", "NOPE = 1"});
  Run_pass(1);
  EXPECT_EQ(State.Line_index, State.Line_count);
  Run_pass(3);
  EXPECT_EQ(State.Line_index, 1);
  // ENDM itself is an assignment of an unknown name; the line after it is never read.
  ASSERT_EQ(State.Message_list.size(), 2u);
  EXPECT_EQ(State.Message_list[0], "Error at Line [2]\t*** ' ENDM ' not found! ***");
}

TEST_F(Passes, ResetPassStateStartsEveryPassAlike) {
  State.Code_list = {"x"};
  State.Constant_list = {"x"};
  State.In_constant_block = true;
  State.Constants_present = true;
  State.Label_counter = State.Compare_label_counter = State.String_label_counter = State.Halt_label_counter =
      9;
  State.Current_bank = 3;
  State.Named_operands = 0;
  State.Eeprom_count = 4;
  State.Eeprom_data = {"1"};
  State.Declared_variable_count = 5;
  State.RAM_limit = 0x5F0;
  State.Bootloader_mode = 0;
  State.Watchdog_on = State.High_interrupt_used = State.Low_interrupt_used = State.Config_present = true;
  State.Clock_set = State.Upper_64K_access = true;
  State.Routine_requests.fill(1);
  State.Signed_multiply_request = 1;
  State.Statement_error_reported = true;
  b8::Reset_pass_state();
  EXPECT_TRUE(State.Code_list.empty() && State.Constant_list.empty());
  EXPECT_FALSE(State.In_constant_block || State.Constants_present || State.Statement_error_reported);
  EXPECT_EQ(State.Label_counter + State.Compare_label_counter + State.String_label_counter +
                State.Halt_label_counter,
            4);
  EXPECT_EQ(State.Current_bank, 0);
  EXPECT_EQ(State.Named_operands, 1);
  EXPECT_EQ(State.Eeprom_count, 0u);
  EXPECT_TRUE(State.Eeprom_data.empty());
  EXPECT_EQ(State.Declared_variable_count, 0);
  EXPECT_EQ(State.Save_area_address, 0x5F0);
  EXPECT_EQ(State.Bootloader_mode, 1);
  EXPECT_FALSE(State.Watchdog_on || State.High_interrupt_used || State.Low_interrupt_used ||
               State.Config_present);
  EXPECT_FALSE(State.Clock_set || State.Upper_64K_access);
  for (uint8_t r : State.Routine_requests) EXPECT_EQ(r, 0);
  EXPECT_EQ(State.Signed_multiply_request, 0);
}

TEST(ErrorMessages, ByCode) {
  const std::tuple<int, const char*, const char*> cases[] = {
      {1, "Own", "Own"},
      {2, "", "Syntax Error"},
      {2, "IF", "IF Syntax Error"},
      {3, "", "Comma missing"},
      {4, "", "'[' missing"},
      {5, "", "']' missing"},
      {14, "X", "'X' PROTECTED keyword"},
      {15, "", "Value Missing"},
      {17, "THEN", "THEN Missing"},
      {18, "", "'(' missing"},
      {19, "", "')' missing"},
      {49, "", "Unsupported DIVIDE"},
      {52, "", "Unsupported MODULUS"},
      {55, "", "Unsupported SHIFT"},
      {56, "", "Unsupported SHIFT"},
      {61, "X", "Not supported with X"},
      {62, "X", "X "},
      {63, "", "Arithmetic overflow"},
      {64, "", "Division by Zero"},
      {65, "", "Invalid Port"},
      {70, "X", "Quotes missing X Declare"},
      {71, "", "Invalid Cast"},
      {73, "", "Unsupported extension"},
      {74, "", "Cannot complement a FLOAT"},
      {77, "", "SIGN comparison"},
      {78, "", "Extra Comma"},
      {79, "", "incorrectly terminated"},
      {9, "BITWISE AND", "BITWISE AND not supported with FLOAT"},
      {21, "FLOAT", "Invalid type FLOAT"},
      {200, "", "Error 200"}};
  for (const auto& [code, text, message] : cases) EXPECT_EQ(b8::Error_message(code, text), message) << code;
}

}  // namespace
