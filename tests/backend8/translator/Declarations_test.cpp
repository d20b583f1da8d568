#include "backend8/translator/Declarations.h"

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

class Declarations : public ::testing::Test {
 protected:
  void SetUp() override {
    cvtest::Reset_backend8_state();
    cvtest::Var("B0", 0x20);
    cvtest::Var("B1", 0x150);
    b8::Clear_label_table();
  }
  static Lines Code(const Lines& program) { return cvtest::Translate_passes(program); }
  static std::string First_report() { return State.Message_list.empty() ? "" : State.Message_list[0]; }
  static std::string Report_at(int line, const std::string& message) {
    return "Error at Line [" + std::to_string(line) + "]\t*** " + message + "! ***";
  }
};

// --- Variable blocks ---

struct Row {
  std::string name;
  int type;
  int address;
  int kind;
  bool operator==(const Row& o) const {
    return name == o.name && type == o.type && address == o.address && kind == o.kind;
  }
};

std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << "{" << r.name << ", type " << r.type << ", 0x" << std::hex << r.address << std::dec
            << ", kind " << r.kind << "}";
}

struct BlockCase {
  const char* name;
  Lines program;
  std::vector<Row> rows;
};

class VariableBlocks : public Declarations, public ::testing::WithParamInterface<BlockCase> {};

// The rows a block adds in pass 2, where the table is built, with their declared and second names.
TEST_P(VariableBlocks, EnterTheirRows) {
  const int32_t before = State.Variable_count;
  cvtest::Set_program(GetParam().program);
  cvtest::Run_pass(2);
  std::vector<Row> rows;
  for (int32_t i = before; i < State.Variable_count; ++i) {
    const size_t r = static_cast<size_t>(i);
    rows.push_back({State.Variable_name[r], State.Variable_type_code[r], State.Variable_address[r],
                    State.Variable_kind[r]});
    EXPECT_EQ(State.Variable_operand_text[r], State.Variable_name[r]);
    EXPECT_EQ(State.Variable_bit_or_size[r], 0);
  }
  EXPECT_EQ(rows, GetParam().rows) << GetParam().name;
  EXPECT_EQ(State.Declared_variable_count, static_cast<int32_t>(GetParam().rows.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, VariableBlocks,
    ::testing::Values(
        BlockCase{"a word at offset 0 follows the system variables",
                  {"DF", "COUNT, 0, WORD", "EDF"},
                  {{"COUNT", 1, 25, 19}, {"COUNTH", 0, 26, 19}}},
        BlockCase{"every type",
                  {"DF", "B, 0, BYTE", "D, 1, DWORD", "F, 5, FLOAT", "EDF"},
                  {{"B", 0, 25, 19},
                   {"D", 4, 26, 19},
                   {"DH", 0, 27, 19},
                   {"DHH", 1, 28, 19},
                   {"DHHH", 0, 29, 19},
                   {"F", 22, 30, 19},
                   {"FH", 0, 31, 19},
                   {"FHH", 1, 32, 19},
                   {"FHHH", 0, 33, 19}}},
        BlockCase{"a type the back end does not place is skipped",
                  {"DF", "S, 0, STRING", "B, 3, BYTE", "EDF"},
                  {{"B", 0, 28, 19}}},
        BlockCase{
            "an absolute float keeps its high word relocatable",
            {"ADF", "F, 768, FLOAT", "EADF"},
            {{"F", 22, 0x300, 100}, {"FH", 0, 0x301, 100}, {"FHH", 1, 0x302, 19}, {"FHHH", 0, 0x303, 100}}},
        BlockCase{"an absolute byte and word",
                  {"ADF", "P, 96, BYTE", "Q, 0x62, WORD", "EADF"},
                  {{"P", 0, 96, 100}, {"Q", 1, 0x62, 100}, {"QH", 0, 0x63, 100}}},
        BlockCase{"a line continued after a comma", {"DF", "X, _", "3, BYTE", "EDF"}, {{"X", 0, 28, 19}}},
        BlockCase{"a block without its end runs to the end of the text",
                  {"DF", "X, 0, BYTE", "Y, 1, BYTE"},
                  {{"X", 0, 25, 19}, {"Y", 0, 26, 19}}},
        BlockCase{"the end word of the other block does not end it",
                  {"DF", "X, 0, BYTE", "EADF", "EDF", "Y, 1, BYTE"},
                  {{"X", 0, 25, 19}}}),
    CVTEST_NAME_BY(name));

TEST_F(Declarations, AVariableAboveBankZeroClearsTheBankZeroFlag) {
  for (const auto& [offset, in_bank_0] : {std::pair{"230", true}, std::pair{"231", false}}) {
    State.All_variables_in_bank_0 = true;
    cvtest::Set_program({"DF", std::string("X, ") + offset + ", BYTE", "EDF"});
    cvtest::Run_pass(3);
    EXPECT_EQ(State.All_variables_in_bank_0, in_bank_0) << offset;
  }
  // An absolute variable in the access SFRs is no RAM variable.
  State.All_variables_in_bank_0 = true;
  cvtest::Set_program({"ADF", "R, 3968, BYTE", "EADF"});
  cvtest::Run_pass(3);
  EXPECT_TRUE(State.All_variables_in_bank_0);
}

TEST_F(Declarations, ABlockLineWithoutItsCommaStopsTheBlock) {
  EXPECT_EQ(Code({"DF", "X 0 BYTE", "Y, 1, BYTE", "EDF"}), Lines{});
  EXPECT_EQ(First_report(), Report_at(2, "Comma missing"));
  // The rest of the block went to the dispatcher as statements: Y is no variable.
  EXPECT_LT(b8::Find_variable_row("Y"), 0);
  EXPECT_LT(b8::Find_variable_row("X"), 0);
}

TEST_F(Declarations, PassFourStepsOverABlock) {
  State.Message_list.clear();
  cvtest::Set_program({"DF", "X, 0, BYTE", "EDF", "X = 7"});
  for (uint8_t pass = 1; pass <= 3; ++pass) cvtest::Run_pass(pass);
  ASSERT_EQ(State.Error_count, 0);
  const int32_t rows = State.Variable_count;
  cvtest::Run_pass(4);
  EXPECT_EQ(State.Code_list, (Lines{"    Movlw 7", "    Movwf X,0"}));
  EXPECT_EQ(State.Variable_count, rows);  // no row entered twice
}

// --- CONFIG ---

TEST_F(Declarations, AConfigurationBlockIsCollectedInPassFour) {
  EXPECT_EQ(Code({"CONFIG", "CONFIG FOSC = intio67 ' the internal oscillator", "", "CONFIG LVP = OFF",
                  "ENDCONFIG", "B0 = 1"}),
            (Lines{"    Movlw 1", "    Movwf B0,0"}));
  EXPECT_TRUE(State.Config_present);
  EXPECT_EQ(State.Config_list, (Lines{" CONFIG FOSC = INTIO67", " CONFIG LVP = OFF"}));
  EXPECT_FALSE(State.Watchdog_on);
}

TEST_F(Declarations, AConfigurationThatSwitchesTheWatchdogOnMakesHaltsClearIt) {
  const Lines halt = {"QBGLB2", "NOP;[BRA#] QBGLB2"};
  const Lines halt_clearing = {"QBGLB2", "    Clrwdt", "NOP;[BRA#] QBGLB2"};
  EXPECT_EQ(Code({"CONFIG", "CONFIG WDT = ON", "ENDCONFIG", "STOP"}), halt_clearing);
  EXPECT_TRUE(State.Watchdog_on);
  EXPECT_EQ(Code({"CONFIG", "CONFIG WDT = OFF", "ENDCONFIG", "STOP"}), halt);
  EXPECT_FALSE(State.Watchdog_on);
}

TEST_F(Declarations, AConfigurationBlockWithoutItsEndTakesTheRestOfTheProgram) {
  EXPECT_EQ(Code({"B0 = 1", "CONFIG", "CONFIG LVP = OFF", "b1 = 2"}),
            (Lines{"    Movlw 1", "    Movwf B0,0"}));
  EXPECT_EQ(State.Config_list, (Lines{" CONFIG LVP = OFF", " B1 = 2"}));
}

TEST_F(Declarations, ASecondConfigurationBlockAddsToTheFirst) {
  Code({"CONFIG", "CONFIG LVP = OFF", "ENDCONFIG", "CONFIG", "CONFIG XINST = OFF", "ENDCONFIG"});
  EXPECT_EQ(State.Config_list, (Lines{" CONFIG LVP = OFF", " CONFIG XINST = OFF"}));
}

// --- DECLARE ---

TEST_F(Declarations, TheFirstClockOfAPassStands) {
  Code({"DECLARE XTAL_ACTUAL = 20000000", "XTAL_ACTUAL 8000000", "DECLARE XTAL_ACTUAL $10"});
  EXPECT_EQ(State.Clock_frequency, 20000000u);
  EXPECT_TRUE(State.Clock_set);
  // The clock is kept from pass to pass: from pass 3 on, a delay before the statement is counted
  // at the clock the statement set in pass 2, like every delay after it.
  State.Clock_frequency = 4000000;
  const Lines at_20_mhz = {"    Movlw 4", "    Decfsz WREG,1,0", "NOP;[BRA#] $ - 2", "NOP;[BRA#] $ + 2"};
  Lines twice = at_20_mhz;
  twice.insert(twice.end(), at_20_mhz.begin(), at_20_mhz.end());
  EXPECT_EQ(Code({"DELAYUS 3", "XTAL_ACTUAL = 20000000", "DELAYUS 3"}), twice);
}

TEST_F(Declarations, UpperProgramMemoryIsReachedOnlyOnDevicesThatHaveIt) {
  for (const auto& [rom, on] : {std::pair{0x10000, false}, std::pair{0x20000, true}}) {
    State.ROM_size = rom;
    cvtest::Set_program({"DECLARE ACCESS_UPPER_64K = ON"});
    cvtest::Run_pass(2);
    EXPECT_EQ(State.Upper_64K_access, on) << rom;
  }
  cvtest::Set_program({"ACCESS_UPPER_64K ON", "ACCESS_UPPER_64K OFF"});
  cvtest::Run_pass(2);
  EXPECT_FALSE(State.Upper_64K_access);
}

TEST_F(Declarations, OperandsByAddressAndTheBootloader) {
  EXPECT_EQ(Code({"DECLARE _SHOW_VARS = OFF", "B1 = 5", "_SHOW_VARS ON", "B0 = 5"}),
            (Lines{"    Movlw 5", "    Movlb 1", "    Movwf 336", "    Movlw 5", "    Movwf B0,0"}));
  Code({"DECLARE BOOTLOADER = FALSE"});
  EXPECT_EQ(State.Bootloader_mode, 0);
  Code({"DECLARE BOOTLOADER TRUE"});
  EXPECT_EQ(State.Bootloader_mode, 1);
  // As a word of its own BOOTLOADER is no declaration.
  Code({"BOOTLOADER = 1"});
  EXPECT_EQ(First_report(), Report_at(1, "' BOOTLOADER ' not found"));
}

TEST_F(Declarations, OptionsWithoutAnEffectReadTheirWord) {
  EXPECT_EQ(Code({"DECLARE _OPT2 = 1", "_WREG_TRACKING OFF", "DECLARE UNKNOWN_OPTION = 12", "B0 = 1"}),
            (Lines{"    Movlw 1", "    Movwf B0,0"}));
  EXPECT_EQ(State.Message_list, Lines{});
  EXPECT_FALSE(State.W_tracking);
}

struct SwitchCase {
  const char* statement;
  const char* report;  // empty: none
};

class Switches : public Declarations, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(Switches, AreReadOrRefused) {
  Code({GetParam().statement});
  if (std::string(GetParam().report).empty()) {
    EXPECT_EQ(State.Message_list, Lines{}) << GetParam().statement;
  } else {
    EXPECT_EQ(First_report(), Report_at(1, GetParam().report)) << GetParam().statement;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Switches,
                         ::testing::Values(SwitchCase{"DECLARE WATCHDOG = ON", ""},
                                           SwitchCase{"WATCHDOG TRUE", ""}, SwitchCase{"WATCHDOG 1", ""},
                                           SwitchCase{"WATCHDOG = OFF", ""}, SwitchCase{"WATCHDOG FALSE", ""},
                                           SwitchCase{"WATCHDOG 0", ""},
                                           SwitchCase{"DECLARE WATCHDOG = MAYBE", "Invalid switch"},
                                           SwitchCase{"_SHOW_VARS YES", "Invalid switch"},
                                           SwitchCase{"DECLARE WATCHDOG", "Value Missing"},
                                           SwitchCase{"DECLARE BOOTLOADER =", "Value Missing"}),
                         CVTEST_NAME_BY(statement));

TEST(SwitchWords, GiveTheirValue) {
  cvtest::Reset_backend8_state();
  for (const char* on : {"ON", "TRUE", "1"}) EXPECT_TRUE(b8::Switch_value(on)) << on;
  for (const char* off : {"OFF", "FALSE", "0", "2", ""}) EXPECT_FALSE(b8::Switch_value(off)) << off;
}

// --- The interrupt context ---

class InterruptContext : public Declarations {
 protected:
  void SetUp() override {
    Declarations::SetUp();
    if (!cvtest::Load_registers_from_device_header("18f25k22")) GTEST_SKIP() << "no device header";
    State.RAM_top = 0x5FF;
    State.RAM_limit = 0x600;
    State.System_variable_count = 25;
  }
};

TEST_F(InterruptContext, SaveAndRestoreCopyTheSystemVariablesBelowTheTopOfRam) {
  EXPECT_EQ(Code({"SAVE#SYSTEM 2", "RESTORE#SYSTEM 2"}),
            (Lines{"; SAVE SCRATCH", "    Lfsr 0,1510", "    Lfsr 1,24", "    Movlw 25",
                   "    Movff POSTDEC1,POSTDEC0", "    Decfsz WREG,1,0", "NOP;[BRA#] $ - 6",
                   "; RESTORE SCRATCH", "    Lfsr 0,1510", "    Lfsr 1,24", "    Movlw 25",
                   "    Movff POSTDEC0,POSTDEC1", "    Decfsz WREG,1,0", "NOP;[BRA#] $ - 6"}));
  EXPECT_EQ(State.Save_area_address, 1510);
  EXPECT_EQ(State.RAM_limit, 1510);
}

TEST_F(InterruptContext, ARestoreBeforeAnySaveUsesTheRamLimit) {
  EXPECT_EQ(Code({"RESTORE#SYSTEM 2"}),
            (Lines{"; RESTORE SCRATCH", "    Lfsr 0,1536", "    Lfsr 1,24", "    Movlw 25",
                   "    Movff POSTDEC0,POSTDEC1", "    Decfsz WREG,1,0", "NOP;[BRA#] $ - 6"}));
}

TEST_F(InterruptContext, OnlyTheValueTwoHasAnEffect) {
  EXPECT_EQ(Code({"SAVE#SYSTEM 1", "RESTORE#SYSTEM 3", "SAVE#SYSTEM 0"}),
            (Lines{"; SAVE SCRATCH", "; RESTORE SCRATCH", "; SAVE SCRATCH"}));
  EXPECT_EQ(State.RAM_limit, 0x600);
  // Without system variables there is nothing to save.
  State.System_variable_count = 0;
  EXPECT_EQ(Code({"SAVE#SYSTEM 2"}), (Lines{"; SAVE SCRATCH"}));
}

TEST_F(InterruptContext, SaveActsInPassFourOnly) {
  cvtest::Set_program({"SAVE#SYSTEM 2"});
  for (uint8_t pass = 1; pass <= 3; ++pass) cvtest::Run_pass(pass);
  EXPECT_EQ(State.RAM_limit, 0x600);
  EXPECT_EQ(State.Save_area_address, 0x600);
}

// --- ON_ERROR ---

TEST_F(Declarations, TheErrorPositionTakesEffectFromPassThree) {
  Code({"ON_ERROR F1, L2, C3", "NOPE = 1"});
  ASSERT_EQ(State.Message_list.size(), 2u);
  EXPECT_EQ(State.Message_list[1], "Error  F1, L2, C3,' NOPE ' not found");
  // In passes 1 and 2 it is not read.
  State.Error_context = "before";
  cvtest::Set_program({"ON_ERROR F9"});
  cvtest::Run_pass(2);
  EXPECT_EQ(State.Error_context, "before");
}

}  // namespace
