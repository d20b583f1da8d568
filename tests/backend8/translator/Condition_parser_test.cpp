// The condition parser: which emitter a written condition reaches (its code, operands, bit
// numbers and label, compared by the lines that emitter writes), the relation spellings with and
// without blanks, and the errors; plus exact lines of the emitters' edge cases.
#include "backend8/translator/Condition_parser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/translator/Compares.h"
#include "support/Backend8Setup.h"

namespace {

using b8::State;
using Lines = std::vector<std::string>;

class Condition : public ::testing::Test {
 protected:
  void SetUp() override {
    cvtest::Reset_backend8_state();
    Row("X", 0x20, b8::Type_byte);
    Row("WD", 0x22, b8::Type_word);
    Row("WDH", 0x23, b8::Type_byte);
    Row("FL", 0x30, b8::Type_float);
    Row("FLH", 0x31, b8::Type_byte);
    Row("FLHH", 0x32, b8::Type_byte);
    Row("FLHHH", 0x33, b8::Type_byte);
    b8::Append_variable_row("FLAG", "X", 0x20, b8::Type_bit, 3, b8::Kind_df_variable);
  }
  static void Row(const std::string& name, int32_t address, uint8_t type) {
    b8::Append_variable_row(name, name, address, type, 0, b8::Kind_df_variable);
  }
  // The lines of one IF statement in the output pass (the position after the keyword).
  static Lines Compile(const std::string& statement) {
    cvtest::Set_statement(statement);
    State.Statement_position = 2;  // after "IF"
    State.Compare_label_counter = 1;
    b8::Compile_condition(7);
    return cvtest::Take_lines();
  }
  static Lines Expected(const std::function<void()>& emitter) {
    cvtest::Take_lines();
    State.Compare_label_counter = 1;
    emitter();
    return cvtest::Take_lines();
  }
};

// "a <= b" is "b >= a", "a < b" is "b > a" and "a = b" is "b = a": every mirror row, reached by
// its code, writes what its partner writes with the two sides (operand and bit number) exchanged.
TEST_F(Condition, EveryMirrorRowWritesItsPartnerWithTheSidesExchanged) {
  Row("DW", 0x40, b8::Type_dword);
  for (const char* part : {"DWH", "DWHH", "DWHHH"}) Row(part, 0x41, b8::Type_byte);
  // An operand of each letter of the code's pair.
  auto operand = [](char letter) -> std::string {
    switch (letter) {
      case 'C':
        return "5";
      case 'W':
        return "WD";
      case 'D':
        return "DW";
      case 'F':
        return "FL";
      default:
        return "X";  // B, and T with its bit number
    }
  };
  const std::string prefix = "Compare_";
  for (const b8::Member_rule& row : b8::Compare_mirrors) {
    ASSERT_EQ(std::string(row.member.substr(0, prefix.size())), prefix);
    ASSERT_EQ(std::string(row.partner.substr(0, prefix.size())), prefix);
    EXPECT_TRUE(row.exchanged) << row.member;
    const std::string code(row.member.substr(prefix.size()));
    const std::string partner(row.partner.substr(prefix.size()));
    const char left = code[code.size() - 2], right = code[code.size() - 1];
    std::string a = operand(left), b = operand(right);
    // A bit against the constant 5 is decided at compile time: "0 < bit" and "bit < 1" keep a test.
    if (left == 'C' && right == 'T') a = "0";
    if (right == 'C' && left == 'T') b = "1";
    const int n = left == 'T' ? 3 : 0, m = right == 'T' ? 5 : 0;
    Lines got = Expected([&] { b8::Dispatch_comparison(code, a, n, b, m, "LBL"); });
    Lines want = Expected([&] { b8::Dispatch_comparison(partner, b, m, a, n, "LBL"); });
    EXPECT_FALSE(got.empty()) << code;
    EXPECT_EQ(got, want) << code << " against " << partner;
    // The partner is the same two letters exchanged, under the relation that holds the other way
    // round: less becomes greater, equality and inequality stay.
    const std::string relation = code.substr(0, code.size() - 2);
    const std::string turned = relation == "L" ? "G" : relation == "LE" ? "GE" : relation;
    EXPECT_TRUE(relation == "L" || relation == "LE" || relation == "E" || relation == "NE") << code;
    EXPECT_EQ(partner, turned + right + left) << code;
  }
  EXPECT_EQ(State.Error_count, 0);
}

struct Parse_case {
  const char* statement;
  std::function<void()> emitter;
};

class Conditions : public Condition, public ::testing::WithParamInterface<Parse_case> {};

TEST_P(Conditions, ReachTheEmitterOfTheirCode) {
  Lines got = Compile(GetParam().statement);
  EXPECT_FALSE(got.empty()) << GetParam().statement;
  EXPECT_EQ(got, Expected(GetParam().emitter)) << GetParam().statement;
  EXPECT_EQ(State.Error_count, 0);
  EXPECT_TRUE(State.Statement_word.empty());  // the IF statement ends its line
}

INSTANTIATE_TEST_SUITE_P(
    Relations, Conditions,
    ::testing::Values(Parse_case{"IF X = 5 THEN LBL", [] { b8::Compare_EBC("X", "5", "LBL"); }},
                      Parse_case{"IF X=5 THEN LBL", [] { b8::Compare_EBC("X", "5", "LBL"); }},
                      Parse_case{"IF X==5 THEN LBL", [] { b8::Compare_EBC("X", "5", "LBL"); }},
                      Parse_case{"IF X <> 5 THEN LBL", [] { b8::Compare_NEBC("X", "5", "LBL"); }},
                      Parse_case{"IF X<>5 THEN LBL", [] { b8::Compare_NEBC("X", "5", "LBL"); }},
                      Parse_case{"IF X != 5 THEN LBL", [] { b8::Compare_NEBC("X", "5", "LBL"); }},
                      Parse_case{"IF X!=5 THEN LBL", [] { b8::Compare_NEBC("X", "5", "LBL"); }},
                      Parse_case{"IF X <= 5 THEN LBL", [] { b8::Compare_GECB("5", "X", "LBL"); }},
                      Parse_case{"IF X<=5 THEN LBL", [] { b8::Compare_GECB("5", "X", "LBL"); }},
                      Parse_case{"IF X >= 5 THEN LBL", [] { b8::Compare_GEBC("X", "5", "LBL"); }},
                      Parse_case{"IF X>=5 THEN LBL", [] { b8::Compare_GEBC("X", "5", "LBL"); }},
                      Parse_case{"IF X>5 THEN LBL", [] { b8::Compare_GBC("X", "5", "LBL"); }},
                      Parse_case{"IF X < 200 THEN LBL", [] { b8::Compare_GCB("200", "X", "LBL"); }},
                      Parse_case{"IF 5 > WD THEN LBL", [] { b8::Compare_GCW("5", "WD", "LBL"); }},
                      Parse_case{"IF WD = X THEN LBL", [] { b8::Compare_EBW("X", "WD", "LBL"); }},
                      Parse_case{"IF X.3 = 1 THEN LBL", [] { b8::Compare_ECT("1", "X", 3, "LBL"); }},
                      Parse_case{"IF FLAG = 0 THEN LBL", [] { b8::Compare_ECT("0", "X", 3, "LBL"); }},
                      Parse_case{"IF WD > FLAG THEN LBL", [] { b8::Compare_GWT("WD", "X", 3, "LBL"); }},
                      Parse_case{"IF FL > -2 THEN LBL", [] { b8::Compare_GFC("FL", "-2", "LBL"); }},
                      Parse_case{"IF FL = 0 THEN LBL", [] { b8::Compare_ECF("0", "FL", "LBL"); }},
                      Parse_case{"IF X = 5 THEN LBL : X = 7", [] { b8::Compare_EBC("X", "5", "LBL"); }}));

// A string constant compares only with a RAM string (a byte variable where it starts).
TEST_F(Condition, StringOperandReportsVariableExpectedOnceInTheErrorPass) {
  State.Pass_number = 3;
  cvtest::Set_statement("IF \"AB\" = WD THEN LBL");
  State.Statement_position = 2;
  b8::Compile_condition(12);
  ASSERT_GE(State.Message_list.size(), 1u);
  EXPECT_EQ(State.Message_list[0], "Error at Line [12]\t*** Variable Expected! ***");
  EXPECT_EQ(State.Error_count, 1);
  b8::Condition_error("Variable Expected");  // a second error in the same statement
  EXPECT_EQ(State.Error_count, 1);
}

TEST_F(Condition, UnknownCodeAndMissingThenAreReported) {
  State.Pass_number = 3;
  b8::Dispatch_comparison("EXY", "X", 0, "X", 0, "LBL");
  ASSERT_FALSE(State.Message_list.empty());
  EXPECT_NE(State.Message_list[0].find("Unknown Comparison"), std::string::npos);
  State.Message_list.clear();
  State.Statement_error_reported = false;
  cvtest::Set_statement("IF X = 5 GOTO LBL");
  State.Statement_position = 2;
  b8::Compile_condition(3);
  EXPECT_FALSE(State.Message_list.empty());
}

// Exact lines of edge cases whose form the emitters' tables fix.
struct Lines_case {
  const char* what;
  bool bank0;
  std::function<void()> emitter;
  Lines lines;
};

class Emitter_lines : public Condition, public ::testing::WithParamInterface<Lines_case> {};

TEST_P(Emitter_lines, AreTheTablesSequence) {
  State.All_variables_in_bank_0 = GetParam().bank0;
  EXPECT_EQ(Expected(GetParam().emitter), GetParam().lines) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Edges, Emitter_lines,
    ::testing::Values(
        Lines_case{"EBC 0",
                   false,
                   [] { b8::Compare_EBC("X", "0", "T"); },
                   {"    Movf X,1,0", "NOP;#REQ#_BJUMP 1,STATUS,2,T"}},
        Lines_case{"EBC 256 as 0",
                   false,
                   [] { b8::Compare_EBC("X", "256", "T"); },
                   {"    Movf X,1,0", "NOP;#REQ#_BJUMP 1,STATUS,2,T"}},
        Lines_case{"EBC 255",
                   false,
                   [] { b8::Compare_EBC("X", "255", "T"); },
                   {"    Incf X,0,0", "NOP;#REQ#_BJUMP 1,STATUS,2,T"}},
        Lines_case{"EBC on W",
                   false,
                   [] { b8::Compare_EBC("WREG", "9", "T"); },
                   {"    Xorlw 9", "NOP;#REQ#_BJUMP 1,STATUS,2,T"}},
        Lines_case{"NEBC 1 bank 0",
                   true,
                   [] { b8::Compare_NEBC("X", "1", "T"); },
                   {"    Decfsz X,0,0", "NOP;#REQ#_GOTO T"}},
        Lines_case{"ETT same bit",
                   false,
                   [] { b8::Compare_ETT("X", 3, "WD", 3, "T"); },
                   {"    Movf X,0,0", "    Xorwf WD,0,0", "    Andlw 8", "NOP;#REQ#_BJUMP 1,STATUS,2,T"}},
        Lines_case{"ECC 1.0 and 1", false, [] { b8::Compare_ECC("1.0", "1", "T"); }, {"NOP;#REQ#_GOTO T"}},
        Lines_case{"NECC 1.0 and 1", false, [] { b8::Compare_NECC("1.0", "1", "T"); }, {}},
        Lines_case{"GBC 255 never", false, [] { b8::Compare_GBC("X", "255", "T"); }, {}},
        Lines_case{"GCB 1",
                   false,
                   [] { b8::Compare_GCB("1", "X", "T"); },
                   {"    Movf X,1,0", "NOP;#REQ#_BJUMP 1,STATUS,2,T"}},
        Lines_case{"GWC 511",
                   false,
                   [] { b8::Compare_GWC("WD", "511", "T"); },
                   {"    Movlw 2", "    Subwf WDH,0,0", "NOP;#REQ#_BJUMP 1,STATUS,0,T"}},
        Lines_case{"GEBC 0 always", false, [] { b8::Compare_GEBC("X", "0", "T"); }, {"NOP;#REQ#_GOTO T"}},
        Lines_case{"GEWC 256 bank 0",
                   true,
                   [] { b8::Compare_GEWC("WD", "256", "T"); },
                   {"    Tstfsz WDH,0", "NOP;#REQ#_GOTO T"}},
        Lines_case{"ECF 0 requests nothing",
                   false,
                   [] { b8::Compare_ECF("0.0", "FL", "T"); },
                   {"    Movf FL,1,0", "NOP;#REQ#_BJUMP 1,STATUS,2,T"}}));

TEST_F(Condition, LabelsAreConsecutiveAndTheSameInEveryPass) {
  for (uint8_t pass : {3, 4}) {
    State.Pass_number = pass;
    State.Compare_label_counter = 1;
    b8::Compare_EWW("WD", "WD", "T");
    b8::Compare_EWW("WD", "WD", "T");
    EXPECT_EQ(State.Compare_label_counter, 3);
  }
  Lines lines = cvtest::Take_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "QBCPLBL2"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "QBCPLBL3"), lines.end());
}

TEST_F(Condition, FloatRoutineFlagIsSetInEveryPass) {
  State.Pass_number = 2;
  b8::Compare_GEFF("FL", "FL", "T");
  EXPECT_TRUE(b8::Routine_requested(b8::Routine::QB_FLOAT_GREAT_E_COMP));
  EXPECT_TRUE(cvtest::Take_lines().empty());
  b8::Compare_ECF("0", "FL", "T");
  EXPECT_FALSE(b8::Routine_requested(b8::Routine::QB_FLOAT_EQUAL_COMP));
}

}  // namespace
