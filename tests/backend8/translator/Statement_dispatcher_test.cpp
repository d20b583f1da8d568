#include "backend8/translator/Statement_dispatcher.h"

#include <gtest/gtest.h>

#include "platform/Text.h"

#include <algorithm>
#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/run/Statement_handlers.h"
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
    b8::Append_variable_row("W0", "W0", 0x22, b8::Type_word, 0, b8::Kind_df_variable);
    b8::Append_variable_row("W0H", "W0H", 0x23, b8::Type_byte, 0, b8::Kind_df_variable);
    b8::Append_variable_row("D0", "D0", 0x30, b8::Type_dword, 0, b8::Kind_df_variable);
    for (const char* h : {"D0H", "D0HH", "D0HHH"}) {
      b8::Append_variable_row(h, h, 0x30 + static_cast<int32_t>(std::string(h).size()) - 2, b8::Type_byte, 0,
                              b8::Kind_df_variable);
    }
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
  // A member reads its three operands, then goes to the signed arithmetic or comparisons; a word
  // of a family that has no such member writes no code and is an error naming it (left out
  // silently, the statement was missing from the program without a word).
  for (const char* word : {"ADD#SIGNED_0808_64", "ADD#SIGNED_CV08_08", "GTRE#SIGNED_0808_16",
                           "LESSE#SIGNED_0816", "MULT#SIGNED_CV32_16"}) {
    EXPECT_EQ(Code({std::string(word) + " A, B, L"}), Lines{}) << word;
    EXPECT_EQ(First_report(), "Error at Line [1]\t*** " + std::string(word) + " has no translation! ***");
  }
  for (const char* member : {"ADD#SIGNED_08CV_16", "SUB#SIGNED_CV32_32", "MOD#SIGNED_1616_08",
                             "LESSE#SIGNED_CV16", "GTR#SIGNED_3232"}) {
    EXPECT_FALSE(Code({std::string(member) + " D0, 5, W0"}).empty()) << member;
    EXPECT_EQ(State.Message_list, Lines{}) << member;
  }
  // A conversion takes (source, destination).
  const Lines conversion = Code({"SIGNEDTOREAL_16 W0, D0"});
  EXPECT_NE(std::find(conversion.begin(), conversion.end(), "    Movff QB_SV5HHH,D0HHH"), conversion.end())
      << plat::JoinLinesCrLf(conversion);
  EXPECT_EQ(State.Message_list, Lines{});
  // The operands are read first: a missing one or a missing comma is the statement's error.
  Code({"MULT#SIGNED_0808_08 B0, B1"});
  EXPECT_EQ(First_report(), "Error at Line [1]\t*** Comma missing! ***");
  Code({"DIV#SIGNED_0808_08 B0, , B1"});
  EXPECT_EQ(First_report(), "Error at Line [1]\t*** Value Missing! ***");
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
            "REMARK marks a source position", {"REMARK 12 The Source Line"}, {"12 ; L#MK The Source Line"}},
        ShortCase{
            "END sleeps in a loop on its halt label", {"END"}, {"QBGLB2", "    Sleep", "NOP;[BRA#] QBGLB2"}},
        ShortCase{"each halt gets the next label; STOP does not sleep",
                  {"END", "STOP"},
                  {"QBGLB2", "    Sleep", "NOP;[BRA#] QBGLB2", "QBGLB3", "NOP;[BRA#] QBGLB3"}},
        ShortCase{"the halt label resets the bank",
                  {"SET_BANK B1", "STOP"},
                  {"    Movlb 1", "QBGLB2", "    Movlb 0", "NOP;[BRA#] QBGLB2"}},
        ShortCase{"a watchdog keeps being cleared in the halt loop",
                  {"DECLARE WATCHDOG = ON", "END"},
                  {"QBGLB2", "    Clrwdt", "    Sleep", "NOP;[BRA#] QBGLB2"}},
        ShortCase{"a watchdog switched off again",
                  {"WATCHDOG ON", "WATCHDOG OFF", "STOP"},
                  {"QBGLB2", "NOP;[BRA#] QBGLB2"}},
        ShortCase{"ORG in decimal", {"ORG $100", "ORG 64"}, {"    Org 256", "    Org 64"}},
        ShortCase{"a label address into a word",
                  {"HERE:", "ADDROF#LABEL_R16 HERE, W0"},
                  {"HERE", "    Movlw ((HERE >> 8) & 255)", "    Movwf W0H,0", "    Movlw (HERE & 255)",
                   "    Movwf W0,0"}},
        ShortCase{"a label address into a dword",
                  {"HERE:", "ADDROF#LABEL_R32 HERE, D0"},
                  {"HERE", "    Clrf D0HHH,0", "    Clrf D0HH,0", "    Movlw ((HERE >> 8) & 255)",
                   "    Movwf D0H,0", "    Movlw (HERE & 255)", "    Movwf D0,0"}},
        ShortCase{"the context statements write their comment lines",
                  {"SAVE#SYSTEM 1", "RESTORE#SYSTEM 1"},
                  {"; SAVE SCRATCH", "; RESTORE SCRATCH"}},
        ShortCase{"GOTO and GOSUB reset the bank before their markers",
                  {"SET_BANK B1", "GOTO THERE", "SET_BANK B1", "GOSUB THERE", "THERE:"},
                  {"    Movlb 1", "    Movlb 0", "NOP;#REQ#_GOTO THERE", "    Movlb 1", "    Movlb 0",
                   "NOP;#REQ#_CALL THERE", "THERE"}}),
    CVTEST_NAME_BY(name));

TEST_F(Dispatcher, SbPrWithoutAWordIsAMissingValue) {
  Code({"SB#PR"});
  EXPECT_EQ(First_report(), "Error at Line [1]\t*** Value Missing! ***");
}

TEST_F(Dispatcher, AMissingOperandStopsTheProgramBeforePassFour) {
  for (const char* statement : {"MOVE#RI_0808", "CODEMOVE#IR_0808", "GOTO", "GOSUB", "DELAYUS", "TOGGLE",
                                "SET_BANK", "LOAD#ADDR B0,", "SIGN#EXTEND_0816 B0"}) {
    EXPECT_EQ(Code({"B0 = 1", statement, "B1 = 2"}), Lines{}) << statement;
    EXPECT_EQ(State.Error_count, 1) << statement;
    const std::string report = First_report();
    EXPECT_TRUE(report == "Error at Line [2]\t*** Value Missing! ***" ||
                report == "Error at Line [2]\t*** Comma missing! ***")
        << statement << ": " << report;
  }
}

TEST_F(Dispatcher, AnUnknownNameInAnOperandIsReported) {
  Code({"ACCESS#FRAMESIZE NOPE"});
  EXPECT_EQ(First_report(), "Error at Line [1]\t*** ' NOPE ' not found! ***");
  Code({"MOVE#IR_1616 NOPE"});
  EXPECT_EQ(First_report(), "Error at Line [1]\t*** ' NOPE ' not found! ***");
}

// A module's words reach the dispatcher only through the table: a word entered there is
// dispatched by its group, a second entry of the same word leaves the first in place, and a word
// entered without a handler is reported as having no translation.
TEST_F(Dispatcher, WordsEnteredIntoTheTableAreDispatchedByTheirEntry) {
  std::vector<std::string> calls;
  b8::Register_statement(b8::Statement_group::Short_statements,
                         [&calls](int) {
                           calls.push_back("first " + State.Statement_word);
                           State.Statement_position = State.Statement_length;
                         },
                         {{"PROBE#ONE", 900}, "PROBE#TWO"});
  b8::Register_statement(b8::Statement_group::Short_statements, [&calls](int) { calls.push_back("second"); },
                         {{"PROBE#ONE", 901}});
  b8::Register_statement(b8::Statement_group::Moves, b8::Statement_handler(), {"PROBE#LATER"});
  EXPECT_TRUE(b8::Is_statement_word("PROBE#TWO"));
  // The keyword code comes with the word's first entry; a word entered without one has none.
  EXPECT_EQ(b8::Statement_word_code("PROBE#ONE"), 900);
  EXPECT_EQ(b8::Statement_word_code("PROBE#TWO"), -1);
  Code({"PROBE#ONE", "PROBE#TWO 5"});
  // Passes 2 to 4 dispatch every statement; pass 1 only the words of every pass.
  const std::vector<std::string> each_pass = {"first PROBE#ONE", "first PROBE#TWO"};
  std::vector<std::string> expected;
  for (int pass = 2; pass <= 4; ++pass) expected.insert(expected.end(), each_pass.begin(), each_pass.end());
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(State.Report_serial, 0u);
  calls.clear();
  Code({"PROBE#LATER"});
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(First_report(), "Error at Line [1]\t*** PROBE#LATER has no translation! ***");
}

TEST(StatementWords, KeywordCodesAreExact) {
  b8::Install_statement_handlers();
  // The whole table: the codes come from the modules that enter the words and from the
  // dispatcher's own keywords, so a word lost on either side shows here.
  const std::pair<const char*, int> codes[] = {
      {"ASM", 1},
      {"ASM-", 1},
      {"ENDASM", 2},
      {"CALL", 7},
      {"CDATA", 8},
      {"CONFIG", 10},
      {"DECLARE", 16},
      {"DELAYMS", 17},
      {"DELAYUS", 18},
      {"DEVICE", 19},
      {"DIM", 21},
      {"EDATA", 22},
      {"END", 23},
      {"GOSUB", 30},
      {"RETURN", 31},
      {"GOTO", 32},
      {"IF", 35},
      {"THEN", 36},
      {"LET", 42},
      {"ORG", 53},
      {"REM", 66},
      {"STOP", 77},
      {"S_ASM", 95},
      {"BOOTLOADER", 134},
      {"WATCHDOG", 177},
      {"BYTE", 230},
      {"WORD", 231},
      {"BIT", 232},
      {"FLOAT", 234},
      {"DWORD", 241},
      {"FILE_REF", 253},
      {"_SHOW_VARS", 273},
      {"VARPTR", 285},
      {"SET_BANK", 322},
      {"RESET_BANK", 323},
      {"ACCESS_UPPER_64K", 372},
      // Exact comparison; statement words outside the table have no code.
      {"rem", -1},
      {"REMARK", -1},
      {"", -1},
      {"ENDIF", -1},
      {"TOGGLE", -1},
      {"XTAL_ACTUAL", -1},
      {"ASM#MOVLW", -1},
      {"GOTO ", -1}};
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

// IF reaches the condition compiler: a test of B0 and a jump, and no report.
TEST_F(Dispatcher, IfIsCompiledByTheConditionCompiler) {
  const Lines lines = Code({"B0 = 1", "IF B0 = 1 THEN HERE", "HERE:"});
  EXPECT_EQ(State.Error_count, 0) << First_report();
  bool jumps = false;
  for (const std::string& l : lines) jumps |= l.find("HERE") != std::string::npos;
  EXPECT_TRUE(jumps) << plat::JoinCrLf(lines);
}
