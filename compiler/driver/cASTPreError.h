#pragma once
// TPreError: the preprocessor's reporter. Every operation forwards to the compiler's diagnostics
// list, so preprocessor messages sort, de-duplicate and reach the results file with all the others.
// It adds one thing of its own: the texts of the directive grammar's syntax errors, which are
// numbered by that grammar and so have a table apart from the language grammars' one.
//
// Design choice: the reporter holds a reference to one diagnostics list, the process's list by
// default; tests give each case a list of its own.
#include <cstdint>
#include <string>
#include <string_view>

#include "compiler/driver/cPosition.h"

namespace cv {

class TASTError;

class TPreError {
 public:
  // The list must outlive the reporter; null means the process's diagnostics list.
  explicit TPreError(TASTError* target = nullptr);

  void Clear();
  void SetCurrentFile(const std::string& fileName);
  std::string GetCurrentFile() const;
  // An ERROR line with the directive grammar's text for the error number.
  void SyntaxError(int number, TPosition pos);
  void SystemError(int number, const std::string& text);
  void FileError(int code, const std::string& fileName, TPosition pos);
  void AddErrorText(const std::string& text, TPosition pos);
  void AddErrorAt(const std::string& text, const std::string& file, TPosition pos);
  void AddWarningText(const std::string& text, TPosition pos);
  void AddWarningAt(const std::string& text, const std::string& file, TPosition pos);
  // The general numbered table: the text, then " : " and the extra text when one is given.
  void Error(int number, TPosition pos, const std::string& extra = std::string());
  bool HasErrors() const;

  TASTError& Target() const { return *target_; }

  // Text of a directive-grammar error number; empty for a number outside the table.
  static std::string SyntaxText(int number);

 private:
  TASTError* target_;
};

// The process-wide reporter.
TPreError& PreError();

// General message numbers the preprocessor raises.
namespace pre_err {
inline constexpr int kOperatorNotApplicable = 0;  // "Operator not applicable to operand type"
inline constexpr int kIncompatibleTypes = 1;      // "Incompatible types"
inline constexpr int kDivideByZero = 5;           // "Divide by zero"
inline constexpr int kNotDeclared = 6;            // "Identifier not declared"
inline constexpr int kOutOfRange = 9;             // "Constant value out of range"
inline constexpr int kRedeclared = 10;            // "Identifier redeclared"
inline constexpr int kIdentifierExpected = 11;    // "Identifier expected"
inline constexpr int kExpressionExpected = 13;    // "Expression expected"
inline constexpr int kConstExpected = 14;         // "Constant expression expected"
inline constexpr int kConstIntExpected = 16;      // "Constant integer expression expected"
inline constexpr int kBooleanExpected = 25;       // "Boolean expression expected"
inline constexpr int kHeaderNotOrdinal = 147;     // system: "Header declaration ... ordinal"
}  // namespace pre_err

}  // namespace cv
