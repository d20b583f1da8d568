#include "backend8/driver/Operand_scanner.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "backend8/driver/Backend_state.h"
#include "support/Backend8Setup.h"

namespace {

using b8::State;

// A statement in pass 3, where reports are counted.
class Scanner : public ::testing::Test {
 protected:
  void SetUp() override {
    cvtest::Reset_backend8_state();
    State.Pass_number = 3;
  }
  void Statement(const std::string& text) { cvtest::Set_statement(text); }
  int32_t Position() const { return State.Statement_position; }
  // The first line of the last report ("" when none).
  std::string Report() const { return State.Message_list.empty() ? "" : State.Message_list[0]; }
};

TEST_F(Scanner, SkipBlanksStepsOverTabsAndControlCharactersAlike) {
  Statement(" \t\x01\x7f\xa0X");
  EXPECT_EQ(b8::Skip_blanks(), 'X');
  EXPECT_EQ(Position(), 5);
  // Only blanks left: the position rests on the last one and a blank is returned.
  Statement("A \t ");
  State.Statement_position = 1;
  EXPECT_EQ(b8::Skip_blanks(), ' ');
  EXPECT_EQ(Position(), 3);
  State.Statement_position = 4;
  EXPECT_EQ(b8::Skip_blanks(), 0);
  EXPECT_EQ(Position(), 4);
}

TEST_F(Scanner, WordReadersTakeTheirOwnWordCharacters) {
  Statement("  ab$1-~#.c,rest");
  EXPECT_EQ(b8::Read_word(), "AB$1-~#");
  EXPECT_EQ(Position(), 9);  // on the "."
  Statement("ab$1-~#.c,rest");
  EXPECT_EQ(b8::Read_word_dot(), "AB$1-~#.C");
  Statement("  Name.5 = 2");
  EXPECT_EQ(b8::Peek_word(), "NAME.5");
  EXPECT_EQ(Position(), 0);  // a peek does not move
}

TEST_F(Scanner, RestReadersKeepTheLetterCaseAndStopAtTheirCharacters) {
  Statement("  Goto Here : next");
  EXPECT_EQ(b8::Read_rest(), "Goto Here");
  Statement("  Ab, cD");
  EXPECT_EQ(b8::Read_to_comma(), "Ab");
  EXPECT_EQ(Position(), 4);
  Statement("fN(x) ; c");
  EXPECT_EQ(b8::Read_to_paren(), "fN(x");
  Statement("a 'comment");
  EXPECT_EQ(b8::Read_rest(), "a");
}

struct QuoteCase {
  const char* text;
  int result;
  const char* token;
};

class QuotedString : public Scanner, public ::testing::WithParamInterface<QuoteCase> {};

TEST_P(QuotedString, Reads) {
  const QuoteCase& c = GetParam();
  Statement(c.text);
  EXPECT_EQ(b8::Read_quoted_string(), c.result) << c.text;
  EXPECT_EQ(State.Token_text, c.token) << c.text;
  EXPECT_EQ(Report(), "") << c.text;
}

INSTANTIATE_TEST_SUITE_P(Table, QuotedString,
                         ::testing::Values(QuoteCase{"\"Hello\" x", 5, "Hello"},    // as written, case kept
                                           QuoteCase{"\"A\"", 1, "65"},             // one character: its code
                                           QuoteCase{"\"\"", 1, "0"},               // the empty string
                                           QuoteCase{"\"\\\"q\\\\\"", 3, "\"q\\"},  // \" and \\ escapes
                                           QuoteCase{"\"\\n\\r\\t\\b\\f\\a\\v\"", 7, "\n\r\t\b\f\a\v"},
                                           QuoteCase{"\"\\n\"", 1, "10"},  // an escaped character alone
                                           QuoteCase{"\"a\\zb\"", 4,
                                                     "a\\zb"},  // an unknown escape stays as written
                                           QuoteCase{"X\"A\"", 0, ""}));  // no string here

TEST_F(Scanner, QuotedStringErrors) {
  Statement("\"open");
  EXPECT_EQ(b8::Read_quoted_string(), 0);
  EXPECT_EQ(Report(), "Error at Line [1]\t*** Quote missing! ***");
  State.Message_list.clear();
  Statement("\"" + std::string(301, 'x') + "\"");
  EXPECT_EQ(b8::Read_quoted_string(), 20);
  EXPECT_EQ(Report(), "Error at Line [1]\t*** characters! ***");
  State.Message_list.clear();
  Statement("\"" + std::string(300, 'x') + "\"");
  EXPECT_EQ(b8::Read_quoted_string(), 300);
  EXPECT_EQ(Report(), "");
}

TEST_F(Scanner, AWordReaderReadsAQuotedStringInstead) {
  Statement("  \"z\"  ,");
  EXPECT_EQ(b8::Read_word(), "122");
  EXPECT_EQ(b8::Skip_blanks(), ',');
}

struct ConstantCase {
  const char* word;
  uint32_t value;
  const char* value_text;
  const char* high;
  const char* low;
};

class Constants : public Scanner, public ::testing::WithParamInterface<ConstantCase> {};

TEST_P(Constants, InFourNotations) {
  const ConstantCase& c = GetParam();
  EXPECT_EQ(b8::Read_constant(c.word), c.value) << c.word;
  EXPECT_EQ(State.Value_text, c.value_text) << c.word;
  EXPECT_EQ(State.Constant_high_byte_text, c.high) << c.word;
  EXPECT_EQ(State.Constant_low_byte_text, c.low) << c.word;
  EXPECT_EQ(Report(), "") << c.word;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Constants,
    ::testing::Values(ConstantCase{"0X1F", 31, "31", "0", "31"}, ConstantCase{"$1F", 31, "31", "0", "31"},
                      ConstantCase{"%11111", 31, "31", "0", "31"},
                      ConstantCase{"0B11111", 31, "31", "0", "31"}, ConstantCase{"31", 31, "31", "0", "31"},
                      ConstantCase{"300", 300, "300", "1", "44"}, ConstantCase{"0x1f", 31, "31", "0", "31"},
                      // blanks inside a base-2 number are 0 digits
                      ConstantCase{"%1 1", 5, "5", "0", "5"},
                      // decimal as atol: leading digits, a sign, nothing at all
                      ConstantCase{"12AB", 12, "12", "0", "12"},
                      ConstantCase{"-1", 0xFFFFFFFFu, "-1", "16777215", "255"},
                      ConstantCase{"ABC", 0, "0", "0", "0"}, ConstantCase{"4294967296", 0, "0", "0", "0"},
                      ConstantCase{"0B12", 0, "0", "0", "0"},  // no base-2 number: read as decimal
                      ConstantCase{"$FFFFFFFF", 0xFFFFFFFFu, "-1", "16777215", "255"}));

TEST_F(Scanner, ABase2NumberWithOtherDigitsIsInvalid) {
  EXPECT_EQ(b8::Read_constant("%12"), 0u);
  EXPECT_EQ(Report(), "Error at Line [1]\t*** Invalid number! ***");
}

TEST_F(Scanner, CommasAndBrackets) {
  Statement(" , x");
  EXPECT_TRUE(b8::Expect_comma());
  EXPECT_EQ(Position(), 2);
  Statement(" x");
  EXPECT_FALSE(b8::Expect_comma());
  EXPECT_EQ(Report(), "Error at Line [1]\t*** Comma missing! ***");
  Statement(" ( [ ) ]x");
  EXPECT_TRUE(b8::Open_bracket());
  EXPECT_TRUE(b8::Open_bracket());
  EXPECT_FALSE(b8::Open_bracket());
  EXPECT_TRUE(b8::Close_bracket());
  EXPECT_TRUE(b8::Close_bracket());
  EXPECT_FALSE(b8::Close_bracket());
  EXPECT_EQ(Position(), 8);
}

TEST_F(Scanner, AContinuationMarkGoesOnAtTheNextLineWithAStatement) {
  cvtest::Set_program({"CDATA 1, _", "   2, 3"});
  State.Statement_position = 7;  // after "1"
  EXPECT_TRUE(b8::Expect_comma());
  EXPECT_EQ(State.Line_index, 1);
  EXPECT_EQ(State.Statement_text, "2, 3");
  EXPECT_EQ(Position(), 0);
  EXPECT_EQ(b8::Read_word(), "2");
}

TEST_F(Scanner, AContinuationWithoutAStatementAfterItIsACommandError) {
  cvtest::Set_program({"CDATA 1, _", "", "", "X = 1"});
  State.Statement_position = 7;
  EXPECT_FALSE(b8::Expect_comma());
  EXPECT_EQ(State.Line_index, 3);
  // Reported at the line before the statement's line.
  EXPECT_EQ(Report(), "Error at Line [3]\t*** Command error! ***");
  State.Message_list.clear();
  cvtest::Set_program({"CDATA 1, _"});
  State.Statement_position = 7;
  EXPECT_FALSE(b8::Expect_comma());
  EXPECT_EQ(Report().rfind("Error at Line [", 0), 0u);
}

TEST_F(Scanner, OperandSeparatorsAcceptTheEndAndCountThemselves) {
  Statement("1, 2 ' x");
  State.Separator_count = 0;
  b8::Read_word();
  EXPECT_TRUE(b8::Next_operand_separator());
  b8::Read_word();
  EXPECT_TRUE(b8::Next_operand_separator());  // the comment ends the statement
  EXPECT_EQ(State.Separator_count, 2);
  Statement("1 2");
  b8::Read_word();
  EXPECT_FALSE(b8::Next_operand_separator());
  EXPECT_EQ(Report(), "Error at Line [1]\t*** Comma missing! ***");
  State.Message_list.clear();
  State.Statement_error_reported = false;
  Statement("1, 2");
  State.Separator_count = 32767;
  b8::Read_word();
  EXPECT_FALSE(b8::Next_operand_separator());
  EXPECT_EQ(Report(), "Error at Line [1]\t*** incorrectly terminated! ***");
}

TEST_F(Scanner, ACharacterTestTable) {
  struct Row {
    char c;
    bool number_start, letter, terminator, blank;
  };
  const Row rows[] = {
      {'7', true, false, false, false},  {'"', true, false, false, false},  {'$', true, false, false, false},
      {'%', true, false, false, false},  {'q', false, true, false, false},  {'_', false, true, false, false},
      {':', false, false, true, false},  {'\'', false, false, true, false}, {';', false, false, true, false},
      {'\0', false, false, true, false}, {'\r', false, false, true, false}, {'\t', false, false, false, true},
      {'.', false, false, false, false}, {'#', false, false, false, false}};
  for (const Row& r : rows) {
    EXPECT_EQ(b8::Is_number_start(r.c), r.number_start) << int(r.c);
    EXPECT_EQ(b8::Is_letter(r.c), r.letter) << int(r.c);
    EXPECT_EQ(b8::Is_word_character(r.c), r.number_start || r.letter) << int(r.c);
    EXPECT_EQ(b8::Is_statement_terminator(r.c), r.terminator) << int(r.c);
    EXPECT_EQ(b8::Is_blank(r.c), r.blank) << int(r.c);
  }
  EXPECT_TRUE(b8::Is_or_operator('|') && b8::Is_or_operator('^') && b8::Is_shift_character('<'));
  EXPECT_TRUE(b8::Is_add_operator('-') && b8::Is_multiply_operator('/') && b8::Is_and_operator('&'));
}

struct FloatCase {
  const char* text;
  std::array<int32_t, 4> bytes;  // exponent, sign and high mantissa, middle, low
  int32_t value;                 // the number cut to an integer
};

class FloatBytes : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatBytes, OfTheLiteral) {
  const FloatCase& c = GetParam();
  b8::State = b8::Backend_state{};
  EXPECT_EQ(b8::Float_literal_to_bytes(c.text), c.value) << c.text;
  EXPECT_EQ(b8::State.Float_bytes, c.bytes) << c.text;
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(b8::State.Float_byte_texts[i], std::to_string(c.bytes[i])) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FloatBytes,
    ::testing::Values(FloatCase{"1.5", {127, 64, 0, 0}, 1}, FloatCase{"-2.0", {128, 128, 0, 0}, -2},
                      FloatCase{"0", {0, 0, 0, 0}, 0}, FloatCase{"-0.0", {0, 0, 0, 0}, 0},
                      FloatCase{"1.0", {127, 0, 0, 0}, 1},
                      // 0.1 is 0x3DCCCCCD in single precision: rounded once from the text.
                      FloatCase{"0.1", {123, 76, 204, 205}, 0}, FloatCase{"-0.75", {126, 192, 0, 0}, 0},
                      FloatCase{"3.7", {128, 108, 204, 205}, 3}, FloatCase{"-3.7", {128, 236, 204, 205}, -3},
                      FloatCase{"1e3", {136, 122, 0, 0}, 1000}, FloatCase{" +2.5", {128, 32, 0, 0}, 2},
                      FloatCase{"12abc", {130, 64, 0, 0}, 12},  // strtod reads the number at the start
                      FloatCase{"abc", {0, 0, 0, 0}, 0}, FloatCase{"", {0, 0, 0, 0}, 0},
                      // Just below a power of two the exponent is the single's own, not one
                      // more; a text that rounds up to a power of two takes that power's.
                      FloatCase{"255.99998", {134, 127, 255, 255}, 255},
                      FloatCase{"-3.4028235E38", {254, 255, 255, 255}, 0},
                      FloatCase{"0.99999998", {127, 0, 0, 0}, 0}));

TEST(RealText, ReadsLikeStrtodWithoutTheLocale) {
  EXPECT_DOUBLE_EQ(b8::Read_real_text("  -12.5e1xyz"), -125.0);
  EXPECT_DOUBLE_EQ(b8::Read_real_text("+7"), 7.0);
  EXPECT_DOUBLE_EQ(b8::Read_real_text("."), 0.0);
  EXPECT_DOUBLE_EQ(b8::Read_real_text("1e-400"), 0.0);
  EXPECT_TRUE(std::isinf(b8::Read_real_text("1e400")));
  EXPECT_EQ(b8::Truncate_real(-2.9), -2);
  EXPECT_EQ(b8::Truncate_real(1e30), INT64_MAX);
  EXPECT_EQ(b8::Truncate_real(std::nan("")), 0);
}

}  // namespace
