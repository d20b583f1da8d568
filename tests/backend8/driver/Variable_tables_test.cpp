#include "backend8/driver/Variable_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/run/Backend_program.h"
#include "support/Backend8Setup.h"

namespace {

using b8::State;

class Tables : public ::testing::Test {
 protected:
  void SetUp() override {
    cvtest::Reset_backend8_state();
    cvtest::Var("low", 0x10);
    cvtest::Var("b0", 0x80);
    cvtest::Var("b1", 0x150);
    cvtest::Var("b2a", 0x200);
    cvtest::Var("b2b", 0x2FF);
  }
};

TEST_F(Tables, NamesAreFoundInAnyCaseAndTheFirstRowWins) {
  b8::Append_variable_row("Count", "Count", 0x40, b8::Type_byte, 0, b8::Kind_df_variable);
  b8::Append_variable_row("COUNT", "COUNT", 0x41, b8::Type_byte, 0, b8::Kind_df_variable);
  EXPECT_EQ(b8::Find_variable_address("count"), 0x40u);
  EXPECT_EQ(b8::Find_variable_address("COUNT"), 0x40u);
  EXPECT_EQ(b8::Find_variable_row("nothing"), -1);
}

TEST_F(Tables, UnknownNameGivesTheCurrentOperandsAddressAndChangesNothing) {
  State.Current_operand.Address = 0x123;
  State.Current_operand.Name = "x";
  EXPECT_EQ(b8::Find_variable_address("b1"), 0x150u);
  EXPECT_EQ(b8::Find_variable_address("unknown"), 0x123u);
  EXPECT_EQ(State.Current_operand.Address, 0x123u);
  EXPECT_EQ(State.Current_operand.Name, "x");
}

TEST_F(Tables, RowsAreRefusedBeyondTheTableAndForBadNames) {
  EXPECT_FALSE(b8::Append_variable_row("", "", 1, 0, 0, b8::Kind_df_variable));
  EXPECT_FALSE(b8::Append_variable_row(std::string(33, 'a'), "a", 1, 0, 0, b8::Kind_df_variable));
  while (State.Variable_count < b8::Variable_table_size) {
    ASSERT_TRUE(b8::Append_variable_row("v" + std::to_string(State.Variable_count), "v", 1, 0, 0, 19));
  }
  EXPECT_FALSE(b8::Append_variable_row("one_more", "one_more", 1, 0, 0, b8::Kind_df_variable));
  EXPECT_EQ(State.Variable_count, b8::Variable_table_size);
  b8::Clear_variable_table();
  EXPECT_EQ(State.Variable_count, 0);
  EXPECT_EQ(b8::Find_variable_row("low"), -1);
}

struct BankCase {
  const char* a;
  const char* b;
  bool same;
};

class SameBank : public Tables, public ::testing::WithParamInterface<BankCase> {};

TEST_P(SameBank, Table) {
  const BankCase& c = GetParam();
  EXPECT_EQ(b8::Same_bank(c.a, c.b), c.same) << c.a << " / " << c.b;
  EXPECT_EQ(b8::Same_bank(c.b, c.a), c.same) << c.b << " / " << c.a;
}

INSTANTIATE_TEST_SUITE_P(Cases, SameBank,
                         ::testing::Values(BankCase{"b2a", "b2b", true},     // both in bank 2
                                           BankCase{"b0", "b1", false},      // bank 0 and bank 1
                                           BankCase{"low", "PORTB", true},   // access RAM and access SFR
                                           BankCase{"PORTB", "WREG", true},  // both access SFRs
                                           BankCase{"low", "QB_SV0", true},  // both access RAM
                                           BankCase{"b0", "low", false},     // banked and access RAM
                                           BankCase{"b0", "b0", true},
                                           BankCase{"ANSELB", "b1", false}));  // bank 15 is no RAM bank here

// --- Lookups into the current operand ---

TEST_F(Tables, FindVariableLoadsTheRowIntoTheCurrentOperand) {
  b8::Append_variable_row("Total", "Total", 0x60, b8::Type_word, 0, b8::Kind_df_variable);
  State.Current_operand.Second_name = "old";
  ASSERT_TRUE(b8::Find_variable(1, "TOTAL"));
  const b8::Operand& op = State.Current_operand;
  EXPECT_EQ(op.Type_code, b8::Type_word);
  EXPECT_EQ(op.Address, 0x60u);
  EXPECT_EQ(op.Value, 0x60);
  EXPECT_EQ(op.Name, "Total");
  EXPECT_EQ(op.Second_name, "Total");
  EXPECT_EQ(op.Kind, b8::Kind_df_variable);
  // Not found: the other fields stay, the second name is cleared.
  EXPECT_FALSE(b8::Find_variable(0, "-TOTAL"));  // a sign is part of the name
  EXPECT_EQ(op.Name, "Total");
  EXPECT_EQ(op.Second_name, "");
}

struct MissingCase {
  const char* name;
  const char* shown;
};

class MissingName : public Tables, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingName, IsReportedInModeOneOnly) {
  State.Pass_number = 3;
  State.Line_number = 4;
  State.Statement_text = "X = 1";
  State.Statement_length = 5;
  EXPECT_FALSE(b8::Find_variable(0, GetParam().name));
  EXPECT_TRUE(State.Message_list.empty());
  EXPECT_FALSE(b8::Find_variable(1, GetParam().name));
  ASSERT_EQ(State.Message_list.size(), 2u);
  EXPECT_EQ(State.Message_list[0],
            std::string("Error at Line [5]\t*** ' ") + GetParam().shown + " ' not found! ***");
  EXPECT_EQ(State.Statement_position, State.Statement_length);  // the rest of the statement is skipped
}

INSTANTIATE_TEST_SUITE_P(Cases, MissingName,
                         ::testing::Values(MissingCase{"NOPE", "NOPE"}, MissingCase{"_X", "X"},
                                           MissingCase{"_XY", "_XY"}, MissingCase{"X_", "X_"}));

TEST_F(Tables, AddressLookupLeavesAWordOperandAsItWas) {
  cvtest::Var("w", 0x150, 2);
  b8::Append_variable_row("dw", "dw", 0x210, b8::Type_dword, 0, b8::Kind_df_variable);
  ASSERT_TRUE(b8::Find_variable(0, "w"));
  State.Current_operand.Type_code = b8::Type_word;
  State.Current_operand.Bit_or_size = 3;
  EXPECT_EQ(b8::Find_variable_address("wH"), 0x151u);
  EXPECT_EQ(b8::Find_variable_address("dw.BYTE1"), 0x210u);  // the evaluator's forms too
  EXPECT_EQ(b8::Find_variable_address("b1"), 0x150u);
  const b8::Operand& op = State.Current_operand;
  EXPECT_EQ(op.Name, "w");
  EXPECT_EQ(op.Type_code, b8::Type_word);
  EXPECT_EQ(op.Bit_or_size, 3);
  EXPECT_EQ(op.Address, 0x150u);
}

TEST_F(Tables, LabelsAreEnteredInPassOneAndFoundExactlyAfterIt) {
  b8::Clear_label_table();
  State.Pass_number = 2;
  b8::Add_label("LATER");  // outside pass 1 nothing is entered
  State.Pass_number = 1;
  b8::Add_label("LOOP1");
  b8::Add_label(std::string(33, 'L'));     // longer than a slot: refused
  EXPECT_EQ(b8::Find_label("LOOP1"), -1);  // nothing is found during pass 1
  State.Pass_number = 2;
  EXPECT_EQ(b8::Find_label("LOOP1"), 1);
  EXPECT_EQ(b8::Find_label("loop1"), -1);
  EXPECT_EQ(b8::Find_label("LATER"), -1);
  EXPECT_EQ(b8::Find_label(""), -1);
  EXPECT_EQ(b8::Find_label(std::string(33, 'L')), -1);
  EXPECT_EQ(State.Label_table.size(), 1u);
}

TEST_F(Tables, AFullLabelTableTakesNoMoreLabels) {
  b8::Clear_label_table();
  State.Pass_number = 1;
  for (int i = 0; i < b8::Label_table_size; ++i) b8::Add_label("L" + std::to_string(i));
  b8::Add_label("ONE_MORE");
  State.Pass_number = 3;
  EXPECT_EQ(b8::Find_label("L19999"), 1);
  EXPECT_EQ(b8::Find_label("ONE_MORE"), -1);
}

// --- Rows added by the declarations and the arranger ---

TEST_F(Tables, AddVariableTakesTheCurrentOperandAndCountsAllocatedRows) {
  State.Declared_variable_count = 0;
  State.Next_free_address = 0x70;
  State.Next_eeprom_address = 5;
  State.Current_operand.Name = "speedH";
  State.Current_operand.Type_code = b8::Type_byte;
  ASSERT_TRUE(b8::Add_variable(1, "speedH", b8::Kind_df_variable));
  State.Current_operand.Name = "ee";
  ASSERT_TRUE(b8::Add_variable(0, "ee", 5));
  State.Current_operand.Name = "QB_SV9";
  ASSERT_TRUE(b8::Add_variable(1, "QB_SV7H", b8::Kind_df_variable));  // not a system name
  ASSERT_TRUE(b8::Add_variable(1, "QB_SV7", b8::Kind_df_variable));
  auto row = [](const char* n) { return static_cast<size_t>(b8::Find_variable_row(n)); };
  EXPECT_EQ(State.Variable_address[row("speedH")], 0x70);
  EXPECT_EQ(State.Variable_address[row("ee")], 5);
  EXPECT_EQ(State.Variable_kind[row("QB_SV7H")], b8::Kind_df_variable);
  // The first QB_SV7 row (the fixture's) wins the lookup; the new one still got kind 3.
  EXPECT_EQ(State.Variable_kind.back(), b8::Kind_system_variable);
  EXPECT_EQ(State.Declared_variable_count, 3);
}

TEST_F(Tables, SkipReservedRamJumpsAGapBetweenBanks) {
  State.Bank_ranges.fill(b8::Bank_range{});
  State.Bank_ranges[0] = {0x60, 0xFF};
  State.Bank_ranges[1] = {0x200, 0x2FF};  // a device with a hole at 0x100
  State.Next_free_address = 0x100;
  State.Next_eeprom_address = 0x1FF;
  b8::Skip_reserved_RAM();
  EXPECT_EQ(State.Next_free_address, 0x200u);
  EXPECT_EQ(State.Next_eeprom_address, 0x200u);
  State.Next_free_address = 0xFF;
  b8::Skip_reserved_RAM();
  EXPECT_EQ(State.Next_free_address, 0xFFu);
}

TEST(Arranger, RegistersFirstThenSystemVariablesInNameOrderThenDfAndAdfRows) {
  b8::State = b8::Backend_state{};
  State.Bank_ranges[0] = {0x60, 0xFF};
  b8::Append_variable_row("DF1", "DF1", 0x30, 0, 0, b8::Kind_df_variable);
  b8::Append_variable_row("PORTB", "PORTB", 0xF81, 0, 0, b8::Kind_register);
  State.Current_operand = b8::Operand{};
  State.Next_free_address = 0;
  // Declared in the driver's order; the arranger sorts them by name.
  const auto& names = b8::System_variable_names();
  for (auto it = names.rbegin(); it != names.rend(); ++it) b8::Declare_system_variable(*it);
  b8::Append_variable_row("ADF1", "ADF1", 0x300, 0, 0, b8::Kind_adf_variable);
  b8::Append_variable_row("EE", "EE", 7, 0, 0, 5);  // another kind: dropped
  b8::Append_variable_row("TRISB", "TRISB", 0xF93, 0, 0, b8::Kind_register);
  ASSERT_TRUE(b8::Arrange_variables());
  EXPECT_EQ(State.Variable_name[0], "PORTB");
  EXPECT_EQ(State.Variable_name[1], "TRISB");
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(State.Variable_name[2 + i], names[i]) << i;
    EXPECT_EQ(State.Variable_address[2 + i], static_cast<int32_t>(i)) << names[i];
  }
  EXPECT_EQ(State.Variable_name[27], "DF1");
  EXPECT_EQ(State.Variable_name[28], "ADF1");
  EXPECT_EQ(State.Variable_count, 29);
  EXPECT_EQ(b8::Find_variable_row("EE"), -1);
  EXPECT_EQ(b8::Find_variable_row("qb_sv0hhh"), 5);
  EXPECT_EQ(State.System_variable_count, 25);
  EXPECT_EQ(State.Arranged_row_count, 26);
  EXPECT_TRUE(State.All_variables_in_bank_0);
  EXPECT_EQ(State.Next_free_address, 0u);
}

// The compiler's data lines count from the first byte after the system variables: one more
// system variable without a later RAM start would overlay the first user variable.
TEST(Arranger, TheSystemVariablesFillTheBytesBelowTheRelocatableRamStart) {
  b8::State = b8::Backend_state{};
  State.Bank_ranges[0] = {0x60, 0xFF};
  State.Current_operand = b8::Operand{};
  for (const std::string& name : b8::System_variable_names()) b8::Declare_system_variable(name);
  ASSERT_TRUE(b8::Arrange_variables());
  EXPECT_EQ(static_cast<uint32_t>(State.System_variable_count), b8::Relocatable_ram_start);
  uint32_t highest = 0;
  for (int32_t i = 0; i < State.Variable_count; ++i)
    highest = std::max(highest, static_cast<uint32_t>(State.Variable_address[static_cast<size_t>(i)]));
  EXPECT_EQ(highest + 1, b8::Relocatable_ram_start);
}

TEST(Arranger, ADfRowAbove255ClearsTheBankZeroFlag) {
  for (int32_t address : {255, 256}) {
    b8::State = b8::Backend_state{};
    b8::Append_variable_row("V", "V", address, 0, 0, b8::Kind_df_variable);
    b8::Arrange_variables();
    EXPECT_EQ(State.All_variables_in_bank_0, address <= 255) << address;
  }
}

TEST(LineSink, OnlyPassFourWritesAndConstantBlocksGoApart) {
  b8::State = b8::Backend_state{};
  for (uint8_t pass = 1; pass <= 3; ++pass) {
    State.Pass_number = pass;
    b8::Emit_line("    Nop");
  }
  EXPECT_TRUE(State.Code_list.empty());
  State.Pass_number = 4;
  b8::Emit_line("LABEL");
  State.In_constant_block = true;
  b8::Emit_line("    Retlw 1");
  State.In_constant_block = false;
  b8::Emit_line("    Nop");
  EXPECT_EQ(State.Code_list, (std::vector<std::string>{"LABEL", "    Nop"}));
  EXPECT_EQ(State.Constant_list, (std::vector<std::string>{"    Retlw 1"}));
}

}  // namespace
