// The operation dispatcher (constant folding, lookup, the refusals by operation, the argument
// order of the members), the signature letters, the byte-name builders, the constant splitter and
// the local-label maker.
#include "backend8/arithmetic/Integer_maths.h"

#include <gtest/gtest.h>

#include "backend8/arithmetic/Float_and.h"
#include "backend8/arithmetic/Integer_addition.h"
#include "backend8/arithmetic/Integer_and.h"
#include "backend8/arithmetic/Operation_tables.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Composite_moves.h"
#include "support/Arith8Lines.h"
#include "support/Arith8Sim.h"

namespace {

using namespace b8;
using cvtest::Lines;
using cvtest::Sim_place;

// The dispatcher's view of a place: a letter and a name (or a constant's text) and a bit.
Sim_place P(char letter, std::string name, uint8_t bit = 0) {
  return Sim_place{letter, std::move(name), bit};
}

class Dispatcher : public cvtest::Arith_lines {
 protected:
  // Runs the dispatcher in pass 3 (where errors are reported) and returns the first report.
  static std::string Report_in_pass_3(int32_t operation, const Sim_place& a, const Sim_place& b,
                                      const Sim_place& r) {
    State.Pass_number = 3;
    State.Message_list.clear();
    State.Statement_error_reported = false;
    State.Error_count = 0;
    cvtest::Arith_sim::Dispatch(operation, a, b, r);
    State.Pass_number = 4;
    return State.Message_list.empty() ? "" : State.Message_list[0];
  }
};

// --- Constant folding ---

struct Fold_case {
  std::string what;
  Sim_place a, b;
  char result;
  std::string name1, name2, signature;
};

void PrintTo(const Fold_case& c, std::ostream* os) {
  *os << c.what;
}

class Folding : public Dispatcher, public ::testing::WithParamInterface<Fold_case> {};

TEST_P(Folding, RewritesTheConstantsAndTheirLetters) {
  const Fold_case& c = GetParam();
  // Operation code 5 names no operation: the folding happens, nothing is called.
  Run([&] { cvtest::Arith_sim::Dispatch(5, c.a, c.b, P(c.result, "r2")); });
  EXPECT_EQ(State.Operand1_name, c.name1);
  EXPECT_EQ(State.Operand2_name, c.name2);
  EXPECT_EQ(State.Operand_signature, c.signature);
  // The letter texts stay as the parser set them.
  EXPECT_EQ(State.Operand1_letter, std::string(1, c.a.letter));
  EXPECT_EQ(State.Operand2_letter, std::string(1, c.b.letter));
}

const Fold_case kFolds[] = {
    {"negated beside a byte", P('B', "a1"), P('S', "5"), 'B', "a1", "251", "BCB"},
    {"negated beside a bit", P('T', "a1", 2), P('S', "5"), 'T', "a1", "251", "TCT"},
    {"negated beside a word", P('W', "aw"), P('S', "5"), 'W', "aw", "65531", "WCW"},
    {"negated beside a dword", P('D', "ad"), P('S', "5"), 'D', "ad", "-5", "DCD"},
    {"negated beside a float", P('F', "af"), P('S', "5"), 'F', "af", "-5", "FCF"},
    {"negated first operand", P('S', "5"), P('B', "a1"), 'B', "251", "a1", "CBB"},
    {"negated 5 beside a constant is a byte", P('C', "7"), P('S', "5"), 'B', "7", "251", "CCB"},
    {"negated 300 beside a constant is a word", P('C', "7"), P('S', "300"), 'W', "7", "65236", "CCW"},
    {"negated 70000 beside a constant is a dword", P('C', "7"), P('S', "70000"), 'D', "7", "-70000", "CCD"},
    {"negated 0 beside a byte", P('B', "a1"), P('S', "0"), 'B', "a1", "256", "BCB"},
    {"complemented beside a byte", P('B', "a1"), P('N', "5"), 'B', "a1", "250", "BCB"},
    {"complemented beside a bit", P('N', "5"), P('T', "a1", 1), 'A', "250", "a1", "CTA"},
    {"complemented beside a word", P('W', "aw"), P('N', "5"), 'W', "aw", "65530", "WCW"},
    {"complemented beside a dword", P('D', "ad"), P('N', "5"), 'D', "ad", "-6", "DCD"},
    {"complemented beside a float", P('N', "5"), P('F', "af"), 'F', "-6", "af", "CFF"},
    {"complemented beside a constant", P('C', "1"), P('N', "5"), 'A', "1", "-6", "CCA"},
    {"negated beside complemented", P('S', "5"), P('N', "3"), 'W', "251", "-4", "CCW"},
    {"complemented beside negated", P('N', "3"), P('S', "5"), 'B', "-4", "251", "CCB"},
    {"plain constants are left alone", P('C', "-5"), P('B', "a1"), 'B', "-5", "a1", "CBB"},
    {"a negated constant beside the W register keeps its text", P('S', "5"), P('A', "WREG"), 'B', "5", "WREG",
     "CAB"},
};
INSTANTIATE_TEST_SUITE_P(Constants, Folding, ::testing::ValuesIn(kFolds), CVTEST_NAME_BY(what));

// --- What is refused, by signature and operation ---

struct Refusal_case {
  std::string what;
  int32_t operation;
  Sim_place a, b;
  char result;
  std::string report;  // empty: nothing is reported
};

void PrintTo(const Refusal_case& c, std::ostream* os) {
  *os << c.what;
}

class Refusals : public Dispatcher, public ::testing::WithParamInterface<Refusal_case> {};

TEST_P(Refusals, ReportTheirErrorAndWriteNothing) {
  const Refusal_case& c = GetParam();
  std::string report = Report_in_pass_3(c.operation, c.a, c.b, P(c.result, "r2", 1));
  EXPECT_EQ(report, c.report.empty() ? "" : "Error at Line [1]\t*** " + c.report + "! ***");
  // In the output pass the same statement writes no line and sets no request flag.
  Lines lines = Run([&] { cvtest::Arith_sim::Dispatch(c.operation, c.a, c.b, P(c.result, "r2", 1)); });
  EXPECT_EQ(lines, Lines{});
  for (uint8_t flag : State.Routine_requests) EXPECT_EQ(flag, 0);
}

// A float member that hands its work to an integer member that refuses its signature: the error
// comes from that member in pass 3, so the statement never reaches the output pass.
TEST_F(Dispatcher, AFloatMemberOverARefusedIntegerMemberReportsItsError) {
  EXPECT_EQ(Report_in_pass_3(Operation_modulus, P('C', "5"), P('T', "a2", 1), P('F', "rf")),
            "Error at Line [1]\t*** Unsupported MODULUS! ***");
  EXPECT_EQ(Report_in_pass_3(Operation_shiftright, P('W', "aw"), P('T', "a2", 1), P('F', "rf")),
            "Error at Line [1]\t*** Unsupported SHIFT! ***");
}

const char kUnrecognised[] = "Unrecognised, or Unsupported Expression ";

const Refusal_case kRefusals[] = {
    {"two negated constants", 0, P('S', "5"), P('S', "3"), 'B', kUnrecognised},
    {"two complemented constants", 0, P('N', "5"), P('N', "3"), 'B', kUnrecognised},
    {"a negated constant beside the W register", 0, P('S', "5"), P('A', "WREG"), 'B', kUnrecognised},
    {"the W register as an operand", 0, P('A', "WREG"), P('B', "a1"), 'B', kUnrecognised},
    {"an array operand", 0, P('Z', "a1"), P('B', "a1"), 'B', kUnrecognised},
    {"a result letter C", 0, P('B', "a1"), P('B', "a2"), 'C', kUnrecognised},
    {"modulus of a bit by a float into W", 3, P('T', "a1", 1), P('F', "af"), 'A', "Unsupported MODULUS"},
    {"modulus with a float first operand", 3, P('F', "af"), P('C', "3"), 'F', "Unsupported MODULUS"},
    {"shift left of a float", 10, P('F', "af"), P('B', "a1"), 'F', "Unsupported SHIFT"},
    {"shift right by a float", 11, P('W', "aw"), P('F', "af"), 'W', "Unsupported SHIFT"},
    {"OR with a float", 8, P('F', "af"), P('F', "bfl"), 'F', "BITWISE OR not supported with FLOAT"},
    {"XOR with a float", 9, P('B', "a1"), P('F', "af"), 'B', "BITWISE XOR not supported with FLOAT"},
    {"AND with a float operand", 7, P('F', "af"), P('B', "a1"), 'A', "BITWISE AND not supported with FLOAT"},
    {"AND of a byte and a word into a float", 7, P('B', "a1"), P('W', "aw"), 'F',
     "BITWISE AND not supported with FLOAT"},
    {"AND of a constant and a dword into a float", 7, P('C', "5"), P('D', "ad"), 'F',
     "BITWISE AND not supported with FLOAT"},
    {"AND of two bytes into a float", 7, P('B', "a1"), P('B', "a2"), 'F',
     "BITWISE AND not supported with FLOAT"},
    {"operation code 5 does nothing", 5, P('B', "a1"), P('B', "a2"), 'B', ""},
    {"operation code 6 does nothing", 6, P('B', "a1"), P('B', "a2"), 'B', ""},
    {"operation code 12 does nothing", 12, P('B', "a1"), P('B', "a2"), 'B', ""},
    {"a division by a bit in 16 bits", 2, P('W', "aw"), P('T', "a1", 2), 'W', "Unsupported DIVIDE"},
    {"a shift of a bit", 10, P('T', "a1", 1), P('C', "1"), 'B', "Unsupported SHIFT"},
    {"a shift by a bit into a bit", 10, P('B', "a1"), P('T', "a2", 1), 'T', "Unsupported SHIFT"},
};
INSTANTIATE_TEST_SUITE_P(Operations, Refusals, ::testing::ValuesIn(kRefusals), CVTEST_NAME_BY(what));

TEST_F(Dispatcher, ReportsNothingOutsidePassThree) {
  for (uint8_t pass : {1, 2, 4}) {
    State.Pass_number = pass;
    State.Message_list.clear();
    cvtest::Arith_sim::Dispatch(0, P('S', "5"), P('S', "3"), P('B', "r2"));
    EXPECT_EQ(State.Message_list, Lines{}) << "pass " << int(pass);
  }
}

// --- What is translated ---

TEST_F(Dispatcher, AndIntoAFloatFromAWordCallsItsMember) {
  // WBF is translated (through BWF), BWF is not: the first letter decides.
  Lines lines = Run([] { cvtest::Arith_sim::Dispatch(7, P('W', "aw"), P('B', "a1"), P('F', "rf")); });
  EXPECT_EQ(lines, Run([] { And_WBF("aw", "a1", "rf"); }));
  EXPECT_FALSE(lines.empty());
  EXPECT_TRUE(Routine_requested(Routine::QB_U16_FLOAT));
}

// Each member gets its places in the order of its signature: a bit number right after its name.
struct Order_case {
  std::string what;
  int32_t operation;
  Sim_place a, b, r;
  std::function<void()> direct;
};

void PrintTo(const Order_case& c, std::ostream* os) {
  *os << c.what;
}

class ArgumentOrder : public Dispatcher, public ::testing::WithParamInterface<Order_case> {};

TEST_P(ArgumentOrder, IsTheMembersOwn) {
  const Order_case& c = GetParam();
  Lines via_dispatcher = Run([&] { cvtest::Arith_sim::Dispatch(c.operation, c.a, c.b, c.r); });
  EXPECT_FALSE(via_dispatcher.empty());
  EXPECT_EQ(via_dispatcher, Run(c.direct));
}

const Order_case kOrders[] = {
    {"bit plus word into a bit", 0, P('T', "a1", 3), P('W', "bw"), P('T', "r2", 5),
     [] { Addition_TWT("a1", 3, "bw", "r2", 5); }},
    {"byte plus bit into W", 0, P('B', "b1"), P('T', "a1", 6), P('A', ""),
     [] { Addition_BTA("b1", "a1", 6); }},
    {"three bits", 0, P('T', "a1", 1), P('T', "b1", 2), P('T', "r2", 7),
     [] { Addition_TTT("a1", 1, "b1", 2, "r2", 7); }},
    {"constant AND bit into a word", 7, P('C', "5"), P('T', "b1", 4), P('W', "rw"),
     [] { And_CTW("5", "b1", 4, "rw"); }},
    {"bit AND constant into a dword", 7, P('T', "b1", 4), P('C', "3"), P('D', "rdw"),
     [] { And_TCD("b1", 4, "3", "rdw"); }},
    {"a folded constant reaches the member as text", 0, P('B', "a1"), P('S', "5"), P('B', "r2"),
     [] { Addition_BCB("a1", "251", "r2"); }},
};
INSTANTIATE_TEST_SUITE_P(Members, ArgumentOrder, ::testing::ValuesIn(kOrders), CVTEST_NAME_BY(what));

// Every integer signature of the built units reaches a member that writes code (the division
// refuses its 16 bit-divisor forms).
TEST_F(Dispatcher, EveryIntegerSignatureOfTheBuiltUnitsWritesCode) {
  for (int32_t operation : {Operation_addition, Operation_and, Operation_divide}) {
    for (const std::string& sig : cvtest::Integer_signatures()) {
      const cvtest::Owned_places q = cvtest::Places_for(sig);
      const std::string report =
          Report_in_pass_3(operation, P(sig[0], q.a, q.n), P(sig[1], q.b, q.m), P(sig[2], q.r, q.p));
      const bool refused = operation == Operation_divide && sig[1] == 'T' && sig[0] != 'D' && sig[2] != 'D';
      EXPECT_EQ(report, refused ? "Error at Line [1]\t*** Unsupported DIVIDE! ***" : "") << sig;
      Lines lines = Run([&] {
        cvtest::Arith_sim::Dispatch(operation, P(sig[0], q.a, q.n), P(sig[1], q.b, q.m), P(sig[2], q.r, q.p));
      });
      // Two constants folded into a result already right, or a constant mask that keeps a
      // register whole, may write nothing; everything else writes.
      if (!refused && sig.substr(0, 2) != "CC") {
        EXPECT_FALSE(lines.empty()) << Member_word(operation) << "_" << sig;
      }
    }
  }
}

// --- Through the translator: an assignment with an operator ---

class Translated : public ::testing::Test {
 protected:
  void SetUp() override {
    cvtest::Reset_backend8_state();
    Row("X", 0x20, Type_byte);
    Row("Y", 0x150, Type_byte);
    Row("WV", 0x22, Type_word);
    Row("WVH", 0x23, Type_byte);
    Clear_label_table();
  }
  static void Row(const std::string& name, int32_t address, uint8_t type) {
    Append_variable_row(name, name, address, type, 0, Kind_df_variable);
  }
  static Lines Direct(const std::function<void()>& f) {
    cvtest::Take_lines();
    State.Current_bank = 0;
    f();
    return cvtest::Take_lines();
  }
};

TEST_F(Translated, ANegatedConstantIsFoldedToTheOperandsWidth) {
  Lines code = cvtest::Translate_passes({"X = Y + -5"});
  ASSERT_EQ(State.Message_list, Lines{});
  EXPECT_EQ(code, Direct([] { Addition_BCB("Y", "251", "X"); }));
  code = cvtest::Translate_passes({"WV = WV + -5"});
  ASSERT_EQ(State.Message_list, Lines{});
  EXPECT_EQ(code, Direct([] { Addition_CWW("65531", "WV", "WV"); }));  // the mirror of WCW
}

TEST_F(Translated, AComplementedConstantIsFolded) {
  Lines code = cvtest::Translate_passes({"X = Y & ~8"});
  ASSERT_EQ(State.Message_list, Lines{});
  EXPECT_EQ(code, Direct([] { And_BCB("Y", "247", "X"); }));
}

TEST_F(Translated, TwoNegatedConstantsAreAnError) {
  EXPECT_EQ(cvtest::Translate_passes({"X = -5 + -3"}), Lines{});
  ASSERT_FALSE(State.Message_list.empty());
  EXPECT_EQ(State.Message_list[0], "Error at Line [1]\t*** Unrecognised, or Unsupported Expression ! ***");
}

// --- Letters, byte names, constant parts, local labels ---

TEST(TypeLetters, NameEachTypeCode) {
  const std::pair<uint8_t, char> letters[] = {{0, 'B'},  {1, 'W'},  {4, 'D'},  {8, 'T'},
                                              {11, 'C'}, {12, 'A'}, {14, 'S'}, {15, 'N'},
                                              {22, 'F'}, {24, 'Z'}, {3, '?'},  {13, '?'}};
  for (auto [code, letter] : letters) EXPECT_EQ(Type_letter(code), letter) << int(code);
}

TEST(ByteNames, ANameBuiltFromAByteNameKeepsTheWholeName) {
  const std::string high = Byte_name("LONGNAME_OF_THIRTY_THREE_LETTERS", 1);
  EXPECT_EQ(Byte_name(high, 1), "LONGNAME_OF_THIRTY_THREE_LETTERSHH");
  EXPECT_EQ(Byte_name(high, 3), "LONGNAME_OF_THIRTY_THREE_LETTERSHHHH");
  EXPECT_EQ(high, "LONGNAME_OF_THIRTY_THREE_LETTERSH");
}

TEST(SplitWordConstant, GivesTheHighPartUncutAndTheLowByte) {
  const std::tuple<const char*, int64_t, int64_t> cases[] = {
      {"4660", 18, 52}, {"70000", 273, 112}, {"255", 0, 255}, {"-5", 16777215, 251}, {"  +300x", 1, 44}};
  for (auto [text, high, low] : cases) {
    Split_word_constant(text);
    EXPECT_EQ(Constant_high_part, high) << text;
    EXPECT_EQ(Constant_low_part, low) << text;
    EXPECT_EQ(Constant_high_text, std::to_string(high)) << text;
    EXPECT_EQ(Constant_low_text, std::to_string(low)) << text;
  }
}

TEST(LocalLabels, NumberTheFirstBuffersAndCount) {
  State = Backend_state{};
  State.Label_counter = 7;
  Make_local_labels(2);
  EXPECT_EQ(Local_labels[0], "E@LB7");
  EXPECT_EQ(Local_labels[1], "E@LB8");
  Make_local_labels(2);
  EXPECT_EQ(Local_labels[0], "E@LB9");
  EXPECT_EQ(Local_labels[1], "E@LB10");
  EXPECT_EQ(Local_labels[2], "E@LB");
  EXPECT_EQ(State.Label_counter, 11);
  Make_local_labels(0);
  for (const std::string& l : Local_labels) EXPECT_EQ(l, "E@LB");
  EXPECT_EQ(State.Label_counter, 11);
  Make_local_labels(3);
  EXPECT_EQ(Local_labels[2], "E@LB13");
  EXPECT_EQ(Local_labels[3], "E@LB");
  Make_local_labels(9);
  EXPECT_EQ(Local_labels[5], "E@LB19");
  EXPECT_EQ(State.Label_counter, 20);
}

}  // namespace
