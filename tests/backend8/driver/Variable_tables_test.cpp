#include "backend8/driver/Variable_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Pass_driver.h"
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
