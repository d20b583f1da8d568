#include "backend8/translator/Data_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/driver/Variable_tables.h"
#include "support/Backend8Setup.h"
#include "support/ParamName.h"

namespace {

using b8::State;
using Lines = std::vector<std::string>;

class DataTables : public ::testing::Test {
 protected:
  void SetUp() override {
    cvtest::Reset_backend8_state();
    cvtest::Var("B0", 0x20);
    cvtest::Var("B1", 0x150);
    Row("W0", 0x22, b8::Type_word);
    Row("D0", 0x30, b8::Type_dword);
    Row("F0", 0x40, b8::Type_float);
    Row("ARR", 0x60, b8::Type_array);
    Row("S0", 0x70, b8::Type_string);
    cvtest::Reg("TRISA", 0xF92);
    cvtest::Reg("GPIO", 0xF85);
    cvtest::Reg("PORTJ", 0xF30);  // a port in the banked window, as some larger devices have
    cvtest::Reg("TRISJ", 0xF31);
    b8::Clear_label_table();
  }
  static void Row(const std::string& name, int32_t address, uint8_t type) {
    b8::Append_variable_row(name, name, address, type, 0, b8::Kind_df_variable);
  }
  static Lines Code(const Lines& program) { return cvtest::Translate_passes(program); }
  static std::string First_report() { return State.Message_list.empty() ? "" : State.Message_list[0]; }
};

struct TableCase {
  const char* name;
  Lines program;
  Lines code;
};

class CodeTables : public DataTables, public ::testing::WithParamInterface<TableCase> {};

TEST_P(CodeTables, BecomeDbLines) {
  EXPECT_EQ(Code(GetParam().program), GetParam().code) << GetParam().name;
  EXPECT_EQ(State.Message_list, Lines{}) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CodeTables,
    ::testing::Values(
        TableCase{"numbers take one, two or four bytes, six to a line",
                  {"CDATA 1, 300, 70000"},
                  {"    DB 1,44,1,112,17,1", "    DB 0"}},
        TableCase{"a label gives the expressions of its address",
                  {"HERE:", "CDATA HERE"},
                  {"HERE", "    DB HERE&255,HERE>>8"}},
        TableCase{"a real number gives its float bytes, exponent first",
                  {"CDATA 1.5, -2.0"},
                  {"    DB 127,64,0,0,128,128", "    DB 0,0"}},
        TableCase{"a variable gives its RAM address", {"CDATA B1, B0"}, {"    DB 80,1,32"}},
        TableCase{"a negative number is four bytes", {"CDATA -2"}, {"    DB 254,255,255,255"}},
        TableCase{"character constants and other notations",
                  {"CDATA \"A\", $FF, %101, 0x100"},
                  {"    DB 65,255,5,0,1"}},
        TableCase{
            "a list continued on the next line", {"CDATA 1, 2, _", "3, 4 ' the rest"}, {"    DB 1,2,3,4"}},
        TableCase{"a statement after the list",
                  {"CDATA 7 : B0 = 1"},
                  {"    DB 7", "    Movlw 1", "    Movwf B0,0"}},
        TableCase{"a data label keeps the bank",
                  {"SET_BANK B1", "TBL: CDATA 1"},
                  {"    Movlb 1", "TBL", "    DB 1"}},
        TableCase{"exactly six items fill one line", {"CDATA 1,2,3,4,5,6"}, {"    DB 1,2,3,4,5,6"}}),
    CVTEST_NAME_BY(name));

struct BadCase {
  const char* statement;
  const char* message;
};

class BadTables : public DataTables, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadTables, AreReported) {
  EXPECT_EQ(Code({GetParam().statement}), Lines{});
  EXPECT_EQ(First_report(), std::string("Error at Line [1]\t*** ") + GetParam().message + "! ***");
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadTables,
    ::testing::Values(BadCase{"CDATA 1 2", "Comma missing"}, BadCase{"CDATA 1,, 2", "Value Missing"},
                      BadCase{"CDATA", "Value Missing"}, BadCase{"CDATA 1,", "Value Missing"},
                      BadCase{"CDATA NOPE", "' NOPE ' not found"}, BadCase{"EDATA 1 2", "Comma missing"},
                      BadCase{"EDATA", "Value Missing"}, BadCase{"EDATA B0", "Invalid type B0"}),
    CVTEST_NAME_BY(statement));

TEST_F(DataTables, ACodeTableIsReadFromPassThreeOn) {
  cvtest::Set_program({"CDATA NOPE"});
  cvtest::Run_pass(2);
  EXPECT_EQ(State.Report_serial, 0u);  // not even read
  cvtest::Run_pass(3);
  EXPECT_EQ(First_report(), "Error at Line [1]\t*** ' NOPE ' not found! ***");
  EXPECT_EQ(State.Code_list, Lines{});
}

TEST_F(DataTables, ACodeTableHoldsAtMost32767Items) {
  auto program = [](int values) {
    Lines p;
    std::string line = "CDATA ";
    for (int i = 0; i < values; ++i) {
      line += "-1";
      if (i + 1 < values) line += (i % 50 == 49) ? ", _" : ", ";
      if (i % 50 == 49 || i + 1 == values) {
        p.push_back(line);
        line.clear();
      }
    }
    return p;
  };
  // 8191 four-byte values: 32764 items; one more passes the limit.
  Lines code = Code(program(8191));
  EXPECT_EQ(State.Message_list, Lines{});
  EXPECT_EQ(code.size(), 5461u);  // 32764 items, six to a line
  Code(program(8192));
  EXPECT_EQ(First_report(), "Error at Line [164]\t*** CDATA holds at most 32767 items! ***");
}

TEST_F(DataTables, EepromItemsGatherOverThePass) {
  EXPECT_EQ(Code({"EDATA 1, 2", "EDATA 3", "HERE:", "EDATA 300, HERE, 1.5"}), (Lines{"HERE"}));
  EXPECT_EQ(State.Eeprom_data,
            (Lines{"1", "2", "3", "44", "1", "HERE&255", "HERE>>8", "127", "64", "0", "0"}));
  EXPECT_EQ(State.Eeprom_count, 11u);
  EXPECT_TRUE(b8::Routine_requested(b8::Routine::Eeprom_flag));
  // Without an EDATA statement the writer writes no EEPROM block.
  Code({"B0 = 1"});
  EXPECT_FALSE(b8::Routine_requested(b8::Routine::Eeprom_flag));
  EXPECT_EQ(State.Eeprom_count, 0u);
}

TEST_F(DataTables, TheEepromTableHoldsAtMost1024Items) {
  Lines program;
  std::string sixty;
  for (int i = 0; i < 64; ++i) sixty += i == 0 ? "-1" : ",-1";  // 256 items a statement
  for (int i = 0; i < 4; ++i) program.push_back("EDATA " + sixty);
  Code(program);
  EXPECT_EQ(State.Message_list, Lines{});
  EXPECT_EQ(State.Eeprom_count, 1024u);
  program.push_back("EDATA 1");
  Code(program);
  EXPECT_EQ(First_report(), "Error at Line [5]\t*** EDATA holds at most 1024 items! ***");
  EXPECT_EQ(State.Eeprom_data.size(), 1024u);
}

struct ToggleCase {
  const char* statement;
  Lines code;
  const char* report;  // empty: none
};

class Toggles : public DataTables, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(Toggles, FlipAPortPinAndMakeItAnOutput) {
  const ToggleCase& c = GetParam();
  State.Message_list.clear();
  cvtest::Set_program({c.statement});
  for (uint8_t pass = 1; pass <= 4; ++pass) cvtest::Run_pass(pass);  // pass 4 as well: the lines
  EXPECT_EQ(State.Code_list, c.code) << c.statement;
  if (std::string(c.report).empty()) {
    EXPECT_EQ(State.Message_list, Lines{}) << c.statement;
  } else {
    EXPECT_EQ(First_report(), std::string("Error at Line [1]\t*** ") + c.report + "! ***") << c.statement;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Toggles,
    ::testing::Values(
        ToggleCase{"TOGGLE PORTB.3", {"    Btg PORTB,3,0", "    Bcf TRISB,3,0"}, ""},
        ToggleCase{"TOGGLE PORTA.0", {"    Btg PORTA,0,0", "    Bcf TRISA,0,0"}, ""},
        ToggleCase{"TOGGLE GPIO.5", {"    Btg GPIO,5,0", "    Bcf TRISB,5,0"}, ""},
        ToggleCase{"TOGGLE PORTJ.7", {"    Movlb 15", "    Btg PORTJ,7", "    Bcf TRISJ,7"}, ""},
        ToggleCase{"TOGGLE LATB.1", {"    Btg LATB,1,0", "    Bcf TRISB,1,0"}, "Unknown PORT"},
        ToggleCase{"TOGGLE B0.1", {"    Btg B0,1,0", "    Bcf TRISB,1,0"}, "Unknown PORT"},
        ToggleCase{"TOGGLE B0", {}, ""}, ToggleCase{"TOGGLE W0", {}, ""}, ToggleCase{"TOGGLE 5", {}, ""},
        ToggleCase{"TOGGLE D0", {}, "Invalid type D0"}, ToggleCase{"TOGGLE F0", {}, "Invalid type F0"},
        ToggleCase{"TOGGLE 1.5", {}, "Invalid type 1.5"}, ToggleCase{"TOGGLE ARR", {}, "Invalid type ARR"},
        ToggleCase{"TOGGLE S0", {}, "String not allowed here"}, ToggleCase{"TOGGLE", {}, "Value Missing"}),
    CVTEST_NAME_BY(statement));

}  // namespace
