#include "backend8/translator/Statement_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Pass_driver.h"
#include "backend8/driver/Variable_tables.h"
#include "support/Backend8Setup.h"
#include "support/ParamName.h"

namespace {

using b8::State;
using Lines = std::vector<std::string>;

class Dispatcher : public ::testing::Test {
 protected:
  void SetUp() override {
    cvtest::Reset_backend8_state();
    cvtest::Var("B0", 0x20);
    cvtest::Var("B1", 0x150);
    cvtest::Var("V1A0", 0x1A0);
    cvtest::Var("ADDX", 0x21);
    b8::Clear_label_table();
  }
  static Lines Code(const Lines& program) { return cvtest::Translate_passes(program); }
  static std::string First_report() { return State.Message_list.empty() ? "" : State.Message_list[0]; }
};

TEST_F(Dispatcher, PassOneRunsOnlyTheDeviceAndInterruptWords) {
  cvtest::Set_program({"DEVICE 18F46K22", "ON_LOW_INTERRUPT LOWISR", "NOPE = 1", "GOTO SOMEWHERE"});
  cvtest::Run_pass(1);
  EXPECT_EQ(State.Device_name, "18F46K22");
  EXPECT_EQ(State.Low_interrupt_label, "LOWISR");
  EXPECT_TRUE(State.Low_interrupt_used);
  EXPECT_EQ(State.Report_serial, 0u);  // the assignment and GOTO were never dispatched
}

TEST_F(Dispatcher, DeviceNamesAreCheckedBeforeTheyAreTaken) {
  Code({"DEVICE = 18F26K22"});
  EXPECT_EQ(State.Device_name, "18F26K22");
  Code({"DEVICE \"../../x\""});
  EXPECT_EQ(First_report(), "Error at Line [1]\t*** Invalid device name ../../x! ***");
  EXPECT_EQ(State.Device_name, "18F26K22");
}

TEST_F(Dispatcher, InterruptWordsTakeTheHandlerLabelWithOrWithoutGoto) {
  Code({"ON_INTERRUPT GOTO HIGHISR", "ON_HARDWARE_INTERRUPT HW"});
  EXPECT_EQ(State.High_interrupt_label, "HW");
  EXPECT_TRUE(State.High_interrupt_used);
  EXPECT_FALSE(State.Low_interrupt_used);
}

TEST_F(Dispatcher, LetIsTheAssignmentWithoutIt) {
  Lines with_let = Code({"LET B0 = 5"});
  EXPECT_EQ(with_let, Code({"B0 = 5"}));
  EXPECT_EQ(with_let, (Lines{"    Movlw 5", "    Movwf B0,0"}));
}

TEST_F(Dispatcher, SignedPrefixesCaptureTheirWords) {
  // A member is a statement of its own (not in this build yet); anything else with the prefix is
  // nothing at all, in every pass.
  EXPECT_EQ(Code({"ADD#SIGNED_0808_64 A, B, C", "ADD#SIGNED_CV08_08 A, B, C", "GTRE#SIGNED_0808_16 A, B, L"}),
            Lines{});
  EXPECT_EQ(State.Message_list, Lines{});
  for (const char* member : {"ADD#SIGNED_08CV_16", "SUB#SIGNED_CV32_32", "MOD#SIGNED_1616_08",
                             "LESSE#SIGNED_CV16", "GTR#SIGNED_3232"}) {
    Code({std::string(member) + " A, B, C"});
    EXPECT_EQ(First_report(), "Error at Line [1]\t*** " + std::string(member) + " not supported yet! ***");
  }
  // A variable that merely begins with the letters of a prefix is an assignment's destination.
  EXPECT_EQ(Code({"ADDX = 1"}), (Lines{"    Movlw 1", "    Movwf ADDX,0"}));
}

TEST_F(Dispatcher, AConstantBlockGoesToTheConstantList) {
  Lines code = Code({"CONST", "@ db 1", "ENDCONST", "B0 = 1"});
  EXPECT_EQ(code, (Lines{"    Movlw 1", "    Movwf B0,0"}));
  EXPECT_EQ(State.Constant_list,
            (Lines{" LIST", ";[QB#START_OF_ASM]", "  db 1", ";[QB#END_OF_ASM]", " LIST"}));
  EXPECT_TRUE(State.Constants_present);
  EXPECT_FALSE(State.In_constant_block);
}

struct ShortCase {
  const char* name;
  Lines program;
  Lines code;
};

class ShortStatements : public Dispatcher, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ShortStatements, Code) {
  EXPECT_EQ(Code(GetParam().program), GetParam().code) << GetParam().name;
  EXPECT_EQ(State.Message_list, Lines{}) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShortStatements,
    ::testing::Values(
        ShortCase{
            "SET_BANK always selects", {"SET_BANK V1A0", "SET_BANK V1A0"}, {"    Movlb 1", "    Movlb 1"}},
        ShortCase{"SET_BANK of a symbol", {"SET_BANK Some_Sym"}, {"    BANKSEL Some_Sym"}},
        ShortCase{"SET_BANK of an access variable", {"SET_BANK B0"}, {}},
        ShortCase{"RESET_BANK in bank 0", {"RESET_BANK"}, {"    Movlb 0"}},
        ShortCase{
            "RETFIE", {"RETFIE", "RETFIE FAST", "RETFIE 1"}, {"    Retfie", "    Retfie 1", "    Retfie 1"}},
        ShortCase{"RETURN resets the bank",
                  {"SET_BANK B1", "RETURN"},
                  {"    Movlb 1", "    Movlb 0", "    Return 0"}},
        ShortCase{"bank comments",
                  {"SB#PR B1", "RB#PR"},
                  {"; SETTING BANK FOR \"B1\"", "; RESETTING BANK (IF NEEDED)"}},
        ShortCase{"words that write nothing",
                  {"DIM X AS BYTE", "EDF", "EADF", "CONFIG_REQ", "ENDCONFIG", "ACCESS#FRAMESIZE 4"},
                  {}},
        ShortCase{
            "REMARK marks a source position", {"REMARK 12 The Source Line"}, {"12 ; L#MK The Source Line"}}),
    CVTEST_NAME_BY(name));

class NotYet : public Dispatcher, public ::testing::WithParamInterface<const char*> {};

TEST_P(NotYet, IsReportedAndWritesNothing) {
  std::string statement = GetParam();
  std::string word = statement.substr(0, statement.find(' '));
  EXPECT_EQ(Code({"B0 = 1", statement}), Lines{});
  EXPECT_EQ(First_report(), "Error at Line [2]\t*** " + word + " not supported yet! ***");
  EXPECT_EQ(State.Error_count, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, NotYet,
                         ::testing::Values("GOTO HERE", "GOSUB HERE", "IF B0 = 1 THEN HERE",
                                           "DECLARE XTAL_ACTUAL = 8", "XTAL_ACTUAL = 8", "DF", "ADF", "ASM",
                                           "CDATA 1, 2", "EDATA 1", "MOVE#RI_0808 B0", "CODEMOVE#IR_0808 B0",
                                           "ASM#NOP", "ASM#MOVLW 5", "CONFIG", "SAVE#SYSTEM 2",
                                           "ADDROF#LABEL_R16 HERE, B0", "END", "STOP", "DELAYMS 5",
                                           "TOGGLE B0", "ORG 100"));

TEST_F(Dispatcher, SbPrWithoutAWordIsAMissingValue) {
  Code({"SB#PR"});
  EXPECT_EQ(First_report(), "Error at Line [1]\t*** Value Missing! ***");
}

TEST(StatementWords, KeywordCodesAreExact) {
  const std::pair<const char*, int> codes[] = {{"ASM", 1},        {"ASM-", 1},     {"ENDASM", 2},
                                               {"CONFIG", 10},    {"REM", 66},     {"STOP", 77},
                                               {"WATCHDOG", 177}, {"VARPTR", 285}, {"ACCESS_UPPER_64K", 372},
                                               {"DIM", 21},       {"THEN", 36},    {"rem", -1},
                                               {"REMARK", -1},    {"", -1},        {"BYTE", 230},
                                               {"FLOAT", 234}};
  for (const auto& [word, code] : codes) EXPECT_EQ(b8::Statement_word_code(word), code) << word;
  EXPECT_TRUE(b8::Is_statement_word("MOVE#II_C16"));
  EXPECT_TRUE(b8::Is_statement_word("ADD#ANYTHING"));
  EXPECT_FALSE(b8::Is_statement_word("ADDX"));
}

TEST(DeviceNames, OnlyLettersAndDigits) {
  for (const char* ok : {"18F25K22", "18f4550", "X"}) EXPECT_TRUE(b8::Is_valid_device_name(ok)) << ok;
  for (const char* bad : {"", "18F/25", "..", "18F25K22 ", "a\\b", "P18F-1", "123456789012345678901"}) {
    EXPECT_FALSE(b8::Is_valid_device_name(bad)) << bad;
  }
}

}  // namespace
