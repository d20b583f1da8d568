#include "backend8/driver/Operand_evaluator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend8/arithmetic/Integer_maths.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Composite_moves.h"
#include "support/Backend8Setup.h"

namespace {

using b8::State;
using Lines = std::vector<std::string>;

// Variables of every kind the evaluator tells apart, in pass 3 (where reports count).
class Evaluator : public ::testing::Test {
 protected:
  void SetUp() override {
    cvtest::Reset_backend8_state();
    Row("B", "B", 0x30, b8::Type_byte);
    Row("R", "R", 0x32, b8::Type_byte);
    Row("W", "W", 0x40, b8::Type_word);
    Row("WH", "WH", 0x41, b8::Type_byte);
    Row("D", "D", 0x50, b8::Type_dword);
    Row("DH", "DH", 0x51, b8::Type_byte);
    Row("DHH", "DHH", 0x52, b8::Type_word);
    Row("DHHH", "DHHH", 0x53, b8::Type_byte);
    Row("F", "F", 0x58, b8::Type_float);
    Row("FLAG", "FLAGS", 0x31, b8::Type_bit, 3);  // a bit variable: its byte and bit number
    Row("SEVEN", "SEVEN", 7, b8::Type_constant);  // a named constant
    Row("ARR", "ARR", 0x70, b8::Type_array);
    b8::Clear_label_table();
    State.Pass_number = 1;
    b8::Add_label("LOOP");
    State.Pass_number = 3;
    cvtest::Set_statement("");
  }
  static void Row(const char* name, const char* text, int32_t address, uint8_t type, uint16_t bit = 0) {
    b8::Append_variable_row(name, text, address, type, bit, b8::Kind_df_variable);
  }
  std::string Report() const { return State.Message_list.empty() ? "" : State.Message_list[0]; }
};

struct EvalCase {
  const char* word;
  uint8_t type;
  const char* name;
  int bit;
  const char* report;  // the message of the report, "" for none
};

class Evaluate : public Evaluator, public ::testing::WithParamInterface<EvalCase> {};

TEST_P(Evaluate, Operand) {
  const EvalCase& c = GetParam();
  State.Current_operand = b8::Operand{};
  b8::Evaluate_operand(1, c.word);
  std::string expected_report = *c.report ? std::string("Error at Line [1]\t*** ") + c.report + "! ***" : "";
  EXPECT_EQ(Report(), expected_report) << c.word;
  if (*c.report) return;
  EXPECT_EQ(State.Current_operand.Type_code, c.type) << c.word;
  EXPECT_EQ(State.Current_operand.Name, c.name) << c.word;
  EXPECT_EQ(State.Current_operand.Bit_or_size, c.bit) << c.word;
}

INSTANTIATE_TEST_SUITE_P(
    Casts, Evaluate,
    ::testing::Values(
        EvalCase{"W.HIGHBYTE", 0, "WH", 0, ""}, EvalCase{"D.HIGHBYTE", 0, "DHHH", 0, ""},
        EvalCase{"F.HIGHBYTE", 0, "FHHH", 0, ""}, EvalCase{"W.WORD", 1, "W", 0, ""},
        EvalCase{"D.LOWWORD", 1, "D", 0, ""}, EvalCase{"D.HIGHWORD", 1, "DHH", 0, ""},
        EvalCase{"F.WORD1", 1, "FHH", 0, ""}, EvalCase{"B.LOWBYTE", 0, "B", 0, ""},
        EvalCase{"W.BYTE0", 0, "W", 0, ""}, EvalCase{"W.BYTE1", 0, "WH", 0, ""},
        EvalCase{"D.BYTE2", 0, "DHH", 0, ""}, EvalCase{"F.BYTE3", 0, "FHHH", 0, ""},
        EvalCase{"B.WORD", 0, "", 0, "Invalid Cast"}, EvalCase{"W.HIGHWORD", 0, "", 0, "Invalid Cast"},
        EvalCase{"W.BYTE2", 0, "", 0, "Invalid Cast"}, EvalCase{"B.HIGHBYTE", 0, "", 0, "Invalid Cast"},
        // a constant with a cast of the first five rows, and with another
        EvalCase{"SEVEN.WORD", 0, "", 0, "Invalid cast"}, EvalCase{"SEVEN.BYTE1", 0, "", 0, "Invalid cast"},
        EvalCase{"SEVEN.BYTE3", 0, "", 0, "Invalid Cast"}));

INSTANTIATE_TEST_SUITE_P(
    Bits, Evaluate,
    ::testing::Values(EvalCase{"B.7", 8, "B", 7, ""}, EvalCase{"D.13", 8, "DH", 5, ""},
                      EvalCase{"D.16", 8, "DHH", 0, ""}, EvalCase{"F.31", 8, "FHHH", 7, ""},
                      EvalCase{"W.15", 8, "WH", 7, ""},
                      EvalCase{"D.SEVEN", 8, "D", 7, ""},  // a named constant as the bit number
                      EvalCase{"B.8", 0, "", 0, "Bit number beyond the variable"},
                      EvalCase{"W.20", 0, "", 0, "Bit number beyond the variable"},
                      EvalCase{"FLAG.3", 0, "", 0, "Invalid Cast"},
                      EvalCase{"SEVEN.1", 0, "", 0, "Invalid Cast"},
                      EvalCase{"B.NOPE", 0, "", 0, "Invalid Cast"}, EvalCase{"FLAG", 8, "FLAGS", 3, ""}));

INSTANTIATE_TEST_SUITE_P(
    ConstantsAndNames, Evaluate,
    ::testing::Values(EvalCase{"-5", 11, "-5", 0, ""}, EvalCase{"~0", 11, "-1", 0, ""},
                      EvalCase{"$1F", 11, "31", 0, ""}, EvalCase{"~$FF", 11, "-256", 0, ""},
                      EvalCase{"2.5", 13, "2.5", 0, ""}, EvalCase{"-2.5", 13, "-2.5", 0, ""},
                      EvalCase{".5", 13, ".5", 0, ""}, EvalCase{"LOOP", 3, "LOOP", 0, ""},
                      EvalCase{"LOOP.HIGHBYTE", 3, "LOOP", 0, ""}, EvalCase{"-B", 0, "B", 0, ""},
                      EvalCase{"SEVEN", 11, "SEVEN", 0, ""}, EvalCase{"NOPE", 0, "", 0, "' NOPE ' not found"},
                      EvalCase{"loop", 0, "", 0, "' loop ' not found"}));

TEST_F(Evaluator, AnArrayFollowedByABracketIsAnElement) {
  cvtest::Set_statement("ARR [2]");
  State.Statement_position = 3;
  b8::Evaluate_operand(1, "ARR");
  EXPECT_EQ(State.Current_operand.Type_code, b8::Type_array_element);
  cvtest::Set_statement("ARR");
  State.Statement_position = 3;
  b8::Evaluate_operand(1, "ARR");
  EXPECT_EQ(State.Current_operand.Type_code, b8::Type_array);
}

TEST_F(Evaluator, QuietModeReportsNoUnknownNameAndTheTokenSurvives) {
  State.Token_text = "KEEP";
  b8::Evaluate_operand(0, "NOPE");
  EXPECT_EQ(Report(), "");
  EXPECT_EQ(State.Token_text, "KEEP");
  EXPECT_EQ(State.Statement_position, 0);
}

// --- The expression parser ---

struct Dispatched {
  std::string op1;
  uint8_t type1;
  std::string op2;
  uint8_t type2;
  std::string result;
  std::string signature;
  int32_t code;
};

std::vector<Dispatched> g_dispatched;

void Record_dispatch() {
  g_dispatched.push_back({State.Operand1_name, State.Operand1_type, State.Operand2_name, State.Operand2_type,
                          State.Result_name, State.Operand_signature, State.Operation_code});
}

class Expression : public Evaluator {
 protected:
  void SetUp() override {
    Evaluator::SetUp();
    g_dispatched.clear();
    b8::Set_operation_dispatcher(Record_dispatch);
  }
  void TearDown() override { b8::Set_operation_dispatcher(nullptr); }
  void Parse(const std::string& text, const char* result = "R", uint8_t type = b8::Type_byte) {
    cvtest::Set_statement(text);
    b8::Parse_expression(type, result, 0);
  }
};

struct OperatorCase {
  const char* text;
  const char* signature;
  int32_t code;
  const char* op2;
};

class Operators : public Expression, public ::testing::WithParamInterface<OperatorCase> {};

TEST_P(Operators, OneDispatchPerOperator) {
  const OperatorCase& c = GetParam();
  Parse(c.text);
  ASSERT_EQ(g_dispatched.size(), 1u) << c.text << " " << Report();
  EXPECT_EQ(g_dispatched[0].signature, c.signature) << c.text;
  EXPECT_EQ(g_dispatched[0].code, c.code) << c.text;
  EXPECT_EQ(g_dispatched[0].op1, "B") << c.text;
  EXPECT_EQ(g_dispatched[0].op2, c.op2) << c.text;
  EXPECT_EQ(g_dispatched[0].result, "R") << c.text;
  EXPECT_EQ(State.Statement_position, State.Statement_length) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Operators,
    ::testing::Values(OperatorCase{"B + 1", "BCB", 0, "1"}, OperatorCase{"B - -1", "BSB", 1, "1"},
                      OperatorCase{"B & ~3", "BNB", 7, "3"}, OperatorCase{"B / 3", "BCB", 2, "3"},
                      OperatorCase{"B // 3", "BCB", 3, "3"}, OperatorCase{"B*W", "BWB", 4, "W"},
                      OperatorCase{"B | D", "BDB", 8, "D"}, OperatorCase{"B ^ FLAG", "BTB", 9, "FLAGS"},
                      OperatorCase{"B << 2", "BCB", 10, "2"}, OperatorCase{"B >> $10", "BCB", 11, "16"},
                      OperatorCase{"B + \"A\"", "BCB", 0, "65"}, OperatorCase{"B + SEVEN", "BCB", 0, "7"},
                      OperatorCase{"B + 2.5", "BCB", 0, "2.5"}, OperatorCase{"B - -2.5", "BCB", 1, "-2.5"},
                      OperatorCase{"B + F", "BFB", 0, "F"}, OperatorCase{"B + LOOP", "B?B", 0, "LOOP"}));

TEST_F(Expression, PrecedenceAndParenthesesComputeIntoTheResult) {
  Parse("B + W * 2");
  ASSERT_EQ(g_dispatched.size(), 2u);
  EXPECT_EQ(g_dispatched[0].op1, "W");
  EXPECT_EQ(g_dispatched[0].code, 4);
  // The product stands in the result, and the result is the right operand of the addition.
  EXPECT_EQ(g_dispatched[1].op1, "B");
  EXPECT_EQ(g_dispatched[1].op2, "R");
  EXPECT_EQ(g_dispatched[1].signature, "BBB");
  g_dispatched.clear();
  Parse("(B + 1) << 2", "W", b8::Type_word);
  ASSERT_EQ(g_dispatched.size(), 2u);
  EXPECT_EQ(g_dispatched[0].signature, "BCW");
  EXPECT_EQ(g_dispatched[1].op1, "W");
  EXPECT_EQ(g_dispatched[1].signature, "WCW");
  EXPECT_EQ(g_dispatched[1].code, 10);
}

TEST_F(Expression, OperatorsGoToTheStandardDispatcherUnlessATestPutsItsOwnIn) {
  b8::Set_operation_dispatcher(nullptr);
  b8::Set_standard_operation_dispatcher(Record_dispatch);
  Parse("B + 1");
  EXPECT_EQ(g_dispatched.size(), 1u);
  EXPECT_EQ(Report(), "");
  // With neither, an operator is an error of its own, never a silent success.
  g_dispatched.clear();
  b8::Set_standard_operation_dispatcher(nullptr);
  Parse("B + 1");
  EXPECT_TRUE(g_dispatched.empty());
  EXPECT_EQ(Report(), "Error at Line [1]\t*** Operators not available in this build! ***");
  b8::Set_standard_operation_dispatcher(b8::Dispatch_operation);
}

TEST_F(Expression, TheExpressionEndsBeforeASingleComparisonCharacterOrAStatementEnd) {
  Parse("B + 1 < 3");
  EXPECT_EQ(g_dispatched.size(), 1u);
  EXPECT_EQ(State.Statement_text[static_cast<size_t>(State.Statement_position)], '<');
  g_dispatched.clear();
  Parse("B + 1 : R = 2");
  EXPECT_EQ(g_dispatched.size(), 1u);
  EXPECT_EQ(State.Statement_text[static_cast<size_t>(State.Statement_position)], ':');
}

struct BadExpression {
  const char* text;
  const char* report;
};

class ExpressionErrors : public Expression, public ::testing::WithParamInterface<BadExpression> {};

TEST_P(ExpressionErrors, AreReportedAndDispatchNothingMore) {
  Parse(GetParam().text);
  EXPECT_EQ(Report(), std::string("Error at Line [1]\t*** ") + GetParam().report + "! ***")
      << GetParam().text;
  EXPECT_TRUE(g_dispatched.empty()) << GetParam().text;
  EXPECT_EQ(State.Statement_position, State.Statement_length);
}

INSTANTIATE_TEST_SUITE_P(Table, ExpressionErrors,
                         ::testing::Values(BadExpression{"B + ~2.5", "Cannot complement a FLOAT"},
                                           BadExpression{"B + -W", "Unary operator before a variable"},
                                           BadExpression{"B + (1", "Syntax error"},
                                           BadExpression{"B + NOPE", "' NOPE ' not found"},
                                           BadExpression{"B + ", "Value Expected"},
                                           BadExpression{"B + W.20", "Bit number beyond the variable"}));

struct TermsCase {
  const char* text;
  int terms;
};

class Terms : public Evaluator, public ::testing::WithParamInterface<TermsCase> {};

TEST_P(Terms, AreCountedWithoutMoving) {
  cvtest::Set_statement(GetParam().text);
  EXPECT_EQ(b8::Count_expression_terms(), GetParam().terms) << GetParam().text;
  EXPECT_EQ(State.Statement_position, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Terms,
                         ::testing::Values(TermsCase{"B", 1}, TermsCase{"-B", 1}, TermsCase{"~5", 1},
                                           TermsCase{"B.HIGHBYTE", 1}, TermsCase{"\"A\"", 1},
                                           TermsCase{"B + 1", 2}, TermsCase{"(B+1)*2", 2},
                                           TermsCase{"B << 2", 2}, TermsCase{"B//2", 2},
                                           TermsCase{"B + W * D", 3}, TermsCase{"B < 2", 1},
                                           TermsCase{"B : X = 1 + 2", 1}, TermsCase{"", 0},
                                           TermsCase{": X", 0}));

// --- Constant operands, ports and the expression movers ---

TEST_F(Evaluator, ConstantOperandValueOfNumbersNamesAndVariables) {
  const std::pair<const char*, uint32_t> cases[] = {{"5", 5},    {"$10", 16},    {"SEVEN", 7},
                                                    {"B", 0x30}, {"WH", 0x41},   {"-5", 0xFFFFFFFBu},
                                                    {"~0", ~0u}, {" \"A\"", 65}, {"0X1F", 31}};
  for (const auto& [text, value] : cases) {
    cvtest::Set_statement(text);
    EXPECT_EQ(b8::Constant_operand_value(), value) << text;
  }
  EXPECT_EQ(Report(), "");
  cvtest::Set_statement("NOPE");
  b8::Constant_operand_value();
  EXPECT_EQ(Report(), "Error at Line [1]\t*** ' NOPE ' not found! ***");
}

TEST(Ports, RegistersAndTheirDirectionRegisters) {
  cvtest::Reset_backend8_state();
  for (const char* p : {"GPIO", "PORTA", "PORTH", "PORTJ", "LATA", "LATH", "LATJ"})
    EXPECT_TRUE(b8::Is_port_register(p)) << p;
  for (const char* p : {"PORTI", "PORTK", "LATI", "TRISB", "PORT", "PORTAB", "porta"})
    EXPECT_FALSE(b8::Is_port_register(p)) << p;
  EXPECT_EQ(b8::Port_to_TRIS("GPIO"), "TRISB");
  EXPECT_EQ(b8::Port_to_TRIS("PORTA"), "TRISA");
  EXPECT_EQ(b8::Port_to_TRIS("PORTJ"), "TRISJ");
  b8::State.Pass_number = 3;
  EXPECT_EQ(b8::Port_to_TRIS("LATC"), "TRISB");
  ASSERT_FALSE(b8::State.Message_list.empty());
  EXPECT_EQ(b8::State.Message_list[0], "Error at Line [1]\t*** Unknown PORT! ***");
}

TEST(ExpressionMovers, WriteTheAssemblyTimeExpressionByteByByte) {
  cvtest::Reset_backend8_state();
  cvtest::Var("ptr", 0x20, 2);
  cvtest::Var("far", 0x120, 4);
  b8::Move_expression_to_word("LBL", "ptr");
  EXPECT_EQ(cvtest::Take_lines(), (Lines{"    Movlw ((LBL >> 8) & 255)", "    Movwf ptrH,0",
                                         "    Movlw (LBL & 255)", "    Movwf ptr,0"}));
  b8::Move_expression_to_word("LBL", "FSR0L");  // a register pair takes its own high register
  EXPECT_EQ(cvtest::Take_lines()[1], "    Movwf FSR0H,0");
  b8::Move_expression_to_dword("LBL", "far");
  EXPECT_EQ(cvtest::Take_lines(),
            (Lines{"    Movlb 1", "    Clrf farHHH", "    Clrf farHH", "    Movlw ((LBL >> 8) & 255)",
                   "    Movwf farH", "    Movlw (LBL & 255)", "    Movwf far"}));
  b8::Move_expression_to_byte("LBL", "ptr");
  EXPECT_EQ(cvtest::Take_lines(), (Lines{"    Movlw (LBL & 255)", "    Movwf ptr,0"}));
  b8::Move_expression_to_bit("LBL", "ptr", 3);
  Lines bit = cvtest::Take_lines();
  b8::Move_AT("ptr", 3);
  Lines expected = cvtest::Take_lines();
  expected.insert(expected.begin(), "    Movlw (LBL & 255)");
  EXPECT_EQ(bit, expected);
  b8::State.Current_bank = 2;
  b8::Emit_label_with_bank_reset("HERE");
  EXPECT_EQ(cvtest::Take_lines(), (Lines{"HERE", "    Movlb 0"}));
}

}  // namespace
