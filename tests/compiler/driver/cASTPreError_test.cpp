// The preprocessor's reporter: the directive grammar's syntax texts and the forwarding of every
// operation to the diagnostics list it was given.
#include "compiler/driver/cASTPreError.h"

#include <gtest/gtest.h>

#include "compiler/driver/cASTError.h"
#include "compiler/driver/cASTErrorText.h"

namespace {

using cv::TASTError;
using cv::TPosition;
using cv::TPreError;
using H = cv::TASTError::THead;

TEST(PreErrorSyntaxText, ByTheGrammarsNumber) {
  struct {
    int number;
    const char* text;
  } cases[] = {
      {0, "EOF expected"},
      {1, "Identifier expected"},
      {3, "Number number expected"},
      {8, "'END' expected"},
      {19, "'.' expected"},
      {24, "'#ENDIF' expected"},
      {42, "\"STRTOINT\" expected"},
      {43, "\"INTTOSTR\" expected"},
      {61, "'\\' expected"},
      {64, "'^' expected"},
      {65, "Symbol not expected"},
      {66, "Invalid expression"},
      {75, "Invalid expression"},
      {76, "Invalid statement"},
      {78, "Invalid statement"},
      {79, "Invalid DEVICE or CLOCK declaration"},
      {80, "Invalid statement"},
      {81, "Invalid statement"},
      {82, ""},
      {-1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TPreError::SyntaxText(c.number), c.text) << c.number;
}

TEST(PreErrorSyntaxText, EveryExpectedTerminalNamesItself) {
  for (int n = 0; n <= 64; ++n) {
    std::string text = TPreError::SyntaxText(n);
    EXPECT_TRUE(text.size() > 9 && text.ends_with(" expected")) << n << ": " << text;
  }
}

TEST(PreErrorForwarding, EveryOperationReachesTheList) {
  TASTError list;
  TPreError pre(&list);
  pre.SetCurrentFile("/p/main.bas");
  EXPECT_EQ(pre.GetCurrentFile(), "/p/main.bas");
  EXPECT_EQ(list.CurrentFile(), "/p/main.bas");
  EXPECT_FALSE(pre.HasErrors());

  pre.SyntaxError(80, {3, 1});
  pre.Error(10, {4, 2}, "X");
  pre.Error(14, {5, 3});
  pre.AddWarningText("w", {6, 1});
  pre.AddWarningAt("wa", "/p/lib.bas", {7, 1});
  pre.AddErrorText("e", {8, 1});
  pre.AddErrorAt("ea", "/p/lib.bas", {9, 1});
  pre.FileError(51, "18f25k22", {10, 1});
  pre.SystemError(147, "_adc");
  EXPECT_TRUE(pre.HasErrors());
  std::vector<std::string> expected = {
      TASTError::FormatLine(H::Error, "_adc", {0, 0}, cv::SystemErrorText(147, "_adc")),
      TASTError::FormatLine(H::Error, "/p/main.bas", {3, 1}, "Invalid statement"),
      TASTError::FormatLine(H::Error, "/p/main.bas", {4, 2}, "Identifier redeclared : X"),
      TASTError::FormatLine(H::Error, "/p/main.bas", {5, 3}, "Constant expression expected"),
      TASTError::FormatLine(H::Warning, "/p/main.bas", {6, 1}, "w"),
      TASTError::FormatLine(H::Warning, "/p/lib.bas", {7, 1}, "wa"),
      TASTError::FormatLine(H::Error, "/p/main.bas", {8, 1}, "e"),
      TASTError::FormatLine(H::Error, "/p/lib.bas", {9, 1}, "ea"),
      TASTError::FormatLine(H::Error, "18f25k22", {10, 1}, cv::FileErrorText(51, "18f25k22")),
  };
  EXPECT_EQ(list.LineTexts(), expected);
  pre.Clear();
  EXPECT_FALSE(pre.HasErrors());
  EXPECT_TRUE(list.LineTexts().empty());
}

TEST(PreErrorForwarding, TheGeneralNumbersTheStoreRaises) {
  // The store names its diagnostics by number; each number must select the intended text.
  using namespace cv::pre_err;
  struct {
    int number;
    const char* text;
  } cases[] = {{kOperatorNotApplicable, "Operator not applicable to operand type"},
               {kIncompatibleTypes, "Incompatible types"},
               {kDivideByZero, "Divide by zero"},
               {kNotDeclared, "Identifier not declared"},
               {kOutOfRange, "Constant value out of range"},
               {kRedeclared, "Identifier redeclared"},
               {kIdentifierExpected, "Identifier expected"},
               {kExpressionExpected, "Expression expected"},
               {kConstExpected, "Constant expression expected"},
               {kConstIntExpected, "Constant integer expression expected"},
               {kBooleanExpected, "Boolean expression expected"}};
  for (const auto& c : cases) EXPECT_EQ(cv::GeneralErrorText(c.number), c.text) << c.number;
  EXPECT_EQ(cv::SystemErrorText(kHeaderNotOrdinal, ""),
            "Header declaration (#variable or #const) should be of type ordinal");
}

TEST(PreErrorForwarding, TheProcessReporterUsesTheProcessList) {
  cv::PreError().SetCurrentFile("/p/x.bas");
  EXPECT_EQ(cv::ASTError().CurrentFile(), "/p/x.bas");
  EXPECT_EQ(&cv::PreError().Target(), &cv::ASTError());
}

}  // namespace
