#include "compiler/driver/cASTErrorText.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace cv;

struct NumberText {
  int number;
  const char* text;
};

TEST(SyntaxTable, TokenClassesAndFixedRanges) {
  const NumberText cases[] = {
      {0, "EOF expected"},
      {1, "Identifier expected"},
      {3, "Number expected"},
      {6, "Binary number expected"},
      {7, "EOL expected"},
      {158, "Symbol not expected"},
      {159, "Invalid expression"},
      {167, "Invalid FOR control expression"},
      {169, "Invalid DO loop"},
      {176, "Invalid expression"},
      {178, "Invalid system procedure"},
      {183, "Invalid assignment"},
      {191, "Symbol not expected"},
      {192, "Invalid declaration"},
      {199, "Invalid formal type declaration"},
      {210, "invalid _dec_deref"},
      {214, "Invalid declaration initialisation"},
      {226, "Symbol not expected"},
      {241, "Invalid declaration"},
      {250, "Invalid import"},
      {252, "Invalid access modifier"},
      {254, "Invalid newline"},
      {256, "Symbol not expected"},
      {257, "Symbol not expected"},
      {300, "Symbol not expected"},
  };
  for (const auto& c : cases) EXPECT_EQ(SyntaxErrorText(static_cast<uint32_t>(c.number)), c.text) << c.number;
  EXPECT_EQ(SyntaxErrorText(0xFFFFFFFFu), "Symbol not expected");
}

TEST(SyntaxTable, EveryProductionNumberHasAText) {
  for (uint32_t n = 158; n <= 256; ++n) EXPECT_FALSE(SyntaxErrorText(n).empty()) << n;
}

// The expected-terminal texts come from the frontend's terminal table through the registered
// source; each test leaves no source behind.
class SyntaxTerminals : public ::testing::Test {
 protected:
  void TearDown() override { SetSyntaxTerminalSource(nullptr); }
};

TEST_F(SyntaxTerminals, RegisteredTerminalIsQuotedAndExpected) {
  const std::map<uint32_t, std::string> spelling = {
      {9, "END"}, {27, "ABSOLUTE"}, {43, "."}, {47, "VOLATILE"}};
  SetSyntaxTerminalSource([&](uint32_t n) {
    auto it = spelling.find(n);
    return it == spelling.end() ? std::string() : it->second;
  });
  ASSERT_TRUE(HasSyntaxTerminalSource());
  EXPECT_EQ(SyntaxErrorText(9), "\"END\" expected");
  EXPECT_EQ(SyntaxErrorText(27), "\"ABSOLUTE\" expected");
  EXPECT_EQ(SyntaxErrorText(43), "\".\" expected");
  EXPECT_EQ(SyntaxErrorText(47), "\"VOLATILE\" expected");
  // A number the source has no spelling for falls back to the unexpected-symbol text.
  EXPECT_EQ(SyntaxErrorText(100), "Symbol not expected");
  // The token classes and the production numbers never ask the source.
  EXPECT_EQ(SyntaxErrorText(1), "Identifier expected");
  EXPECT_EQ(SyntaxErrorText(168), "Invalid DO loop");
}

TEST_F(SyntaxTerminals, SourceIsAskedOnlyForTerminalNumbers) {
  std::vector<uint32_t> asked;
  SetSyntaxTerminalSource([&](uint32_t n) {
    asked.push_back(n);
    return std::string("X");
  });
  for (uint32_t n : {0u, 7u, 8u, 157u, 158u, 256u, 400u}) SyntaxErrorText(n);
  EXPECT_EQ(asked, (std::vector<uint32_t>{8, 157}));
}

TEST_F(SyntaxTerminals, WithoutSourceTerminalNumbersFallBack) {
  EXPECT_FALSE(HasSyntaxTerminalSource());
  for (uint32_t n : {8u, 9u, 43u, 157u}) EXPECT_EQ(SyntaxErrorText(n), "Symbol not expected") << n;
}

TEST(GeneralTable, TextsAsWritten) {
  const NumberText cases[] = {
      {0, "Operator not applicable to operand type"},
      {6, "Identifier not declared"},
      {19, "Strings larger than 255 bytes (including line terminator) are not supported"},
      {41, "Identifier does not has an absolute address"},
      {50, "Unable to import namespace"},
      {110, "Calling a macro from within a macro is not currently supported."},
      {114, "SYSTEM ERROR"},
      {142, "SYSTEM ERROR : Unexpected exception - please contact Ostrale"},
      {148, "Overloaded sub or function with identical parameters already exists"},
      {154, "Subroutine must have at least one formal paramter"},
      {158, "Cannot make a recursive context save"},
      {165, "Unsatisfied forward declaration"},
      {171,
       "Procedure must be declared using 'overloads' because another procedure has been declared using "
       "'overloads'"},
      {184,
       "This operation is not currently supported for strings passed by constant reference (ByRefConst)"},
      {187, "This pointer operation is not currently supported"},
      {191, "This pin does not support Analog to Digital Conversion (ADC)"},
      {195, "Device not supported"},
      {196, "This toolsuite does not support external calls"},
  };
  for (const auto& c : cases) EXPECT_EQ(GeneralErrorText(c.number), c.text) << c.number;
}

TEST(GeneralTable, GapsAndNumbersOutsideGiveEmptyText) {
  for (int n : {-1, 143, 145, 147, 159, 162, 164, 188, 189, 190, 199, 255, 256, 1000})
    EXPECT_EQ(GeneralErrorText(n), "") << n;
  for (int n = 0; n <= 142; ++n) EXPECT_FALSE(GeneralErrorText(n).empty()) << n;
}

// The limits the compiler sets itself follow the table's last number.
TEST(GeneralTable, LimitsOfOurOwn) {
  EXPECT_EQ(GeneralErrorText(cv::kNestingTooDeep), "Nesting too deep (more than 256 levels)");
  EXPECT_EQ(GeneralErrorText(cv::kStringTooLong), "String constant too long (more than 65536 characters)");
}

TEST(GeneralTable, ExtraTextFollowsAfterColon) {
  EXPECT_EQ(SemanticErrorText(50, "MyLib"), "Unable to import namespace : MyLib");
  EXPECT_EQ(SemanticErrorText(50, ""), "Unable to import namespace");
  EXPECT_EQ(SemanticErrorText(143, "MyLib"), " : MyLib");
  EXPECT_EQ(SemanticErrorText(143, ""), "");
}

TEST(SystemTable, TextsAndAlignmentMessages) {
  EXPECT_EQ(SystemErrorText(51, "18F99.BAS"), "Unable to open system file");
  EXPECT_EQ(SystemErrorText(140, ""), "Keyword 'MODULE' expected but not found");
  EXPECT_EQ(SystemErrorText(144, ""), "No more RAM available (64 bytes minimum is reserved for stack)");
  EXPECT_EQ(SystemErrorText(147, ""), "Header declaration (#variable or #const) should be of type ordinal");
  EXPECT_EQ(SystemErrorText(190, ""), "Dodevurer core does not match target device core");
  EXPECT_EQ(SystemErrorText(188, "Buffer"), "Buffer is not aligned to Word (16 bit) boundary");
  EXPECT_EQ(SystemErrorText(189, "Buffer(3)"), "Buffer(3) is not aligned to Long Word (32 bit) boundary");
  for (int n : {0, 6, 142, 145, 191, 196, 300}) EXPECT_EQ(SystemErrorText(n, "x"), "") << n;
}

TEST(FileAndTypeTexts, OnlyTheirNumbersHaveTexts) {
  EXPECT_EQ(FileErrorText(51, "a.bas"), "Unable to open system file");
  EXPECT_EQ(FileErrorText(121, "volatile"), "Invalid modifier : volatile");
  EXPECT_EQ(FileErrorText(6, "a.bas"), "");
  EXPECT_EQ(TypeErrorText(1), "Incompatible types");
  EXPECT_EQ(TypeErrorText(2), "Incompatible parameter types");
  EXPECT_EQ(TypeErrorText(3), "Invalid parameter expression");
  EXPECT_EQ(TypeErrorText(150),
            "There is no overloaded sub or function that can be called with these arguments");
  EXPECT_EQ(TypeErrorText(0), "");
  EXPECT_EQ(TypeErrorText(4), "");
}

struct KindCase {
  int kind;
  const char* name;
  const char* text;
};

TEST(MessageTable, NameInsideTheText) {
  const KindCase cases[] = {
      {0, "Counter", "Identifier 'Counter' is declared but never used"},
      {1, "x", "Value assigned to 'x' is never used"},
      {2, "ignored", "This pin is digital IO only, subroutine call has been eliminated during compilation"},
      {3, "x", ""},
      {-1, "x", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MessageKindText(c.kind, c.name), c.text) << c.kind;
}

TEST(WarningTable, NameInsideOrAppended) {
  const KindCase cases[] = {
      {0, "", "Ensure that the number of string characters for both arrays are the same size"},
      {0, "s1", "Ensure that the number of string characters for both arrays are the same size : s1"},
      {1, "", "Variable '' might not have been initialized"},
      {1, "Total", "Variable 'Total' might not have been initialized"},
      {2, "GetValue", "Return value of function 'GetValue' might be undefined"},
      {3, "Name", "Return string of function 'Name' might not have been dimensioned"},
      {4, "Buf", "String 'Buf' may not have been dimensioned correctly"},
      {5, "", "Low interrupt explicitly defined, option PROG_ISR_LO will be ignored"},
      {6, "OnHigh", "High interrupt explicitly defined, option PROG_ISR_HI will be ignored : OnHigh"},
      {7, "PORTB.0", "This pin does not support Analog to Digital Conversion (ADC) : PORTB.0"},
      {9, "X", " : X"},
      {9, "", ""},
      {-3, "X", " : X"},
  };
  for (const auto& c : cases) EXPECT_EQ(WarningKindText(c.kind, c.name), c.text) << c.kind << " " << c.name;
}

}  // namespace
