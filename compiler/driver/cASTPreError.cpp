// The preprocessor's reporter: its syntax-error texts and the forwarding to the diagnostics list.
#include "compiler/driver/cASTPreError.h"

#include <array>

#include "compiler/driver/cASTError.h"

namespace cv {

namespace {

// Texts of the directive grammar's error numbers 0 to 81. Numbers 0 to 64 name the expected
// terminal, 65 is an unexpected symbol, 66 on are the productions that found no alternative.
constexpr std::array<const char*, 82> kSyntaxTexts = {
    "EOF expected",                         // 0
    "Identifier expected",                  // 1
    "String expected",                      // 2
    "Number number expected",               // 3
    "Hex number expected",                  // 4
    "Octal number expected",                // 5
    "Binary number expected",               // 6
    "EOL expected",                         // 7
    "'END' expected",                       // 8
    "'#SYSOPTION' expected",                // 9
    "'DEVICE' expected",                    // 10
    "'=' expected",                         // 11
    "'CLOCK' expected",                     // 12
    "'IMPORTS' expected",                   // 13
    "',' expected",                         // 14
    "'#CONST' expected",                    // 15
    "'#OPTION' expected",                   // 16
    "'#DEFINE' expected",                   // 17
    "'#EXTERNAL' expected",                 // 18
    "'.' expected",                         // 19
    "'#UNDEFINE' expected",                 // 20
    "'#VARIABLE' expected",                 // 21
    "'#IFDEF' expected",                    // 22
    "'THEN' expected",                      // 23
    "'#ENDIF' expected",                    // 24
    "'#IFNDEF' expected",                   // 25
    "'#IF' expected",                       // 26
    "'#ELSEIF' expected",                   // 27
    "'#ELSE' expected",                     // 28
    "'#ERROR' expected",                    // 29
    "'#WARNING' expected",                  // 30
    "'#TOKEN' expected",                    // 31
    "'IN' expected",                        // 32
    "'(' expected",                         // 33
    "')' expected",                         // 34
    "'TO' expected",                        // 35
    "'ISVALIDPORT' expected",               // 36
    "'ISVALIDPORTPIN' expected",            // 37
    "'ISOPTION' expected",                  // 38
    "'GETTRIS' expected",                   // 39
    "'GETLAT' expected",                    // 40
    "'DEFINED' expected",                   // 41
    "\"STRTOINT\" expected",                // 42
    "\"INTTOSTR\" expected",                // 43
    "'XOR' expected",                       // 44
    "'OR' expected",                        // 45
    "'ORELSE' expected",                    // 46
    "'AND' expected",                       // 47
    "'ANDALSO' expected",                   // 48
    "'NOT' expected",                       // 49
    "'<' expected",                         // 50
    "'>' expected",                         // 51
    "'<=' expected",                        // 52
    "'>=' expected",                        // 53
    "'<>' expected",                        // 54
    "'<<' expected",                        // 55
    "'>>' expected",                        // 56
    "'&' expected",                         // 57
    "'+' expected",                         // 58
    "'-' expected",                         // 59
    "'MOD' expected",                       // 60
    "'\\' expected",                        // 61
    "'*' expected",                         // 62
    "'/' expected",                         // 63
    "'^' expected",                         // 64
    "Symbol not expected",                  // 65
    "Invalid expression",                   // 66 number_or_device
    "Invalid expression",                   // 67 cfactor_exp (inside parentheses)
    "Invalid expression",                   // 68 cfactor_exp
    "Invalid expression",                   // 69 cexp_prec_02
    "Invalid expression",                   // 70 cexp_prec_03
    "Invalid expression",                   // 71 cexp_prec_06
    "Invalid expression",                   // 72 cexp_prec_08
    "Invalid expression",                   // 73 cexp_prec_09
    "Invalid expression",                   // 74 cexp_prec_11
    "Invalid expression",                   // 75 cexp_prec_12
    "Invalid statement",                    // 76 pre_function
    "Invalid statement",                    // 77 const_in
    "Invalid statement",                    // 78 pre_include_item
    "Invalid DEVICE or CLOCK declaration",  // 79 device_or_clock_item
    "Invalid statement",                    // 80 pre_option_define
    "Invalid statement",                    // 81 pre_item
};

}  // namespace

TPreError::TPreError(TASTError* target) : target_(target ? target : &ASTError()) {}

std::string TPreError::SyntaxText(int number) {
  if (number < 0 || number >= static_cast<int>(kSyntaxTexts.size())) return std::string();
  return kSyntaxTexts[static_cast<size_t>(number)];
}

void TPreError::Clear() {
  target_->Clear();
}

void TPreError::SetCurrentFile(const std::string& fileName) {
  target_->SetCurrentFile(fileName);
}

std::string TPreError::GetCurrentFile() const {
  return target_->CurrentFile();
}

void TPreError::SyntaxError(int number, TPosition pos) {
  target_->AddErrorText(SyntaxText(number), pos);
}

void TPreError::SystemError(int number, const std::string& text) {
  target_->SystemError(number, text);
}

void TPreError::FileError(int code, const std::string& fileName, TPosition pos) {
  target_->FileError(code, fileName, pos);
}

void TPreError::AddErrorText(const std::string& text, TPosition pos) {
  target_->AddErrorText(text, pos);
}

void TPreError::AddErrorAt(const std::string& text, const std::string& file, TPosition pos) {
  target_->AddErrorAt(text, file, pos);
}

void TPreError::AddWarningText(const std::string& text, TPosition pos) {
  target_->AddWarningText(text, pos);
}

void TPreError::AddWarningAt(const std::string& text, const std::string& file, TPosition pos) {
  target_->AddWarningAt(text, file, pos);
}

void TPreError::Error(int number, TPosition pos, const std::string& extra) {
  target_->SemanticError(number, pos, extra);
}

bool TPreError::HasErrors() const {
  return target_->HasErrors();
}

TPreError& PreError() {
  static TPreError instance;
  return instance;
}

}  // namespace cv
