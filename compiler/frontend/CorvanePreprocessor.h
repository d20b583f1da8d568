#pragma once
// The directive grammar: TCorvanePreprocessorScanner and TCorvanePreprocessor parse the directive
// text of one source file (its directive lines, every other line blank, a last line "end") and
// carry out each directive through the preprocessor store TPreControl: DEVICE and CLOCK clauses,
// IMPORTS lists, #CONST, #VARIABLE, #OPTION, #SYSOPTION, #DEFINE, #EXTERNAL, #UNDEFINE, #TOKEN,
// #ERROR, #WARNING and the conditional directives with their expressions.
//
//   pre_file     = {"#SYSOPTION" option_body} {device_or_clock_item} [pre_items] "END".
//   pre_items    = pre_item {pre_item}.
//   pre_item     = pre_imports | pre_const_item | pre_option_define | pre_undefine_item
//                | pre_variable_item | pre_ifdef_item | pre_ifndef_item | pre_if_item
//                | pre_error_item | pre_warning_item | pre_token_item.
//
// It is written by hand in the form a Coco/R-style generator produces: terminals numbered from 0,
// one error number per decision point after "not expected", recursive descent with one token of
// lookahead, and semantic actions that run whether or not the symbol before them was there.
//
// Design choice: the store is called unconditionally; it knows which conditional scope is active
// and ignores what lies in an inactive region, so inactive text is parsed (and must be well
// formed) but has no effect.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "compiler/frontend/CocoBase.h"
#include "compiler/frontend/cPreControl.h"

namespace cv {

// Terminal numbers of the directive grammar.
namespace pre_sym {
enum : int {
  tEof = 0,
  tIdentifier,
  tString,
  tNumber,
  tHex,
  tOct,
  tBin,
  tEol,
  tEnd,
  tSysOption,
  tDevice = 10,
  tAssign,
  tClock,
  tImports,
  tComma,
  tConst,
  tOption,
  tDefine,
  tExternal,
  tDot,
  tUndefine = 20,
  tVariable,
  tIfDef,
  tThen,
  tEndIf,
  tIfNDef,
  tIf,
  tElseIf,
  tElse,
  tError,
  tWarning = 30,
  tToken,
  tIn,
  tLParen,
  tRParen,
  tTo,
  tIsValidPort,
  tIsValidPortPin,
  tIsOption,
  tGetTris,
  tGetLat = 40,
  tDefined,
  tStrToInt,
  tIntToStr,
  tXor,
  tOr,
  tOrElse,
  tAnd,
  tAndAlso,
  tNot,
  tLess = 50,
  tGreater,
  tLessEqual,
  tGreaterEqual,
  tNotEqual,
  tShl,
  tShr,
  tAmpersand,
  tPlus,
  tMinus,
  tMod = 60,
  tIntDivide,
  tStar,
  tSlash,
  tCaret,
  tNoSym,
};
inline constexpr int kLastTerminal = tNoSym;
}  // namespace pre_sym

// An IMPORTS item as the grammar hands it on: the constant the item names, or a new string
// constant of the item's text (quotes included when it was written as a string).
struct TPreImportItem {
  bool isStringConstant = false;
  std::string text;
};

// What the directive grammar needs of the syntax tree for IMPORTS items. The tree knows the
// program's constants (a preprocessor constant counts too) and makes string constants in its
// current scope. Without a tree the grammar asks the preprocessor store alone.
class TPreImportTree {
 public:
  virtual ~TPreImportTree() = default;
  // The constant of that name, or nothing.
  virtual std::optional<TPreImportItem> ConstantByName(const std::string& name, TPosition position) = 0;
  // A new string constant with the text.
  virtual TPreImportItem NewConstString(const std::string& text) = 0;
};

class TCorvanePreprocessorScanner final : public TCocoRScanner {
 public:
  TCorvanePreprocessorScanner();
  void NextToken(int& symbol) override;
  // The framework's step with the upper-cased read in place: this scanner reads every character
  // of the directive text, and the step through the character function costs more than the read.
  void NextChar() override {
    previousChar_ = currentChar_;
    ++bufferPosition_;
    uint8_t c = 0;
    if (bufferPosition_ >= 0 && bufferPosition_ < sourceLength_ &&
        bufferPosition_ < static_cast<int32_t>(source_.size())) {
      c = static_cast<uint8_t>(source_[static_cast<size_t>(bufferPosition_)]);
      if (c == 26)
        c = 0;
      else if (c >= 'a' && c <= 'z')
        c = static_cast<uint8_t>(c - 'a' + 'A');
    }
    currentChar_ = c;
    if (currentChar_ == kCR || (currentChar_ == kLF && previousChar_ != kCR)) CountLine(bufferPosition_);
  }

 private:
  void Advance() {
    NextChar();
    ++currentSymbol_.length;
  }
  // Skips blanks and comments; false when a comment runs to the end of the text.
  void SkipBlanksAndComments();
  int ScanToken();
  int ScanIdentifier();
  int ScanNumber();
  int ScanDigits(bool (*isDigit)(uint8_t), int kind);
  int ScanString();
  int ScanDirectiveName();
  int ScanOperator();
};

class TCorvanePreprocessor final : public TCocoRGrammar {
 public:
  using TImportHook = std::function<void(const TPreImportItem& item, TPosition position)>;
  using TDeviceHook = std::function<void(const std::string& device, TPosition position)>;
  using TResolvedHook = std::function<void()>;

  explicit TCorvanePreprocessor(TPreControl& control, TPreImportTree* tree = nullptr);
  ~TCorvanePreprocessor() override;

  // Called for each IMPORTS item.
  TImportHook onImport;
  // Called once per file after the DEVICE and CLOCK clauses, whether or not there were any.
  TResolvedHook onDeviceResolved;
  // Called after each DEVICE clause with the store's device name.
  TDeviceHook onDevice;

  // "EOF expected", "TokenIdentifier expected", "\"END\" expected", ... "not expected",
  // "invalid number_or_device" ... "invalid pre_item".
  std::string ErrorText(int errorNumber, const std::string& data) override;
  // The terminal's name as the error texts write it.
  static std::string TerminalName(int terminal);

 protected:
  void ParseStart() override;
  // Through the store's reporter, like every other error of the directives.
  void ReportNestingTooDeep(TPosition pos) override;

 private:
  int Sym() const { return currentSymbol_; }
  void Get() { NextSymbol(); }
  bool ExpectName(std::string& name);
  TPosition LastPos() { return Scanner().LastTokenPosition(); }
  TPosition RefPos() { return Scanner().ReferencePosition(); }

  void PreFile();
  void DeviceOrClockItem();
  void PreItems();
  void PreItem();
  void PreImports();
  void PreIncludeItem();
  void PreConstItem();
  void PreOptionDefine();
  void OptionBody(bool option, bool external);
  void PreUndefineItem();
  void PreVariableItem();
  void PreIfDefItem(bool ifNotDefined);
  void PreIfItem();
  void PreElseIfPart();
  void PreElsePart();
  void PreMessageItem(bool error);
  void PreTokenItem();

  TPreValue Exp13();
  TPreValue Exp12();
  TPreValue Exp11();
  TPreValue Exp10();
  TPreValue Exp09();
  TPreValue Exp08();
  TPreValue Exp07();
  TPreValue Exp06();
  TPreValue Exp05();
  TPreValue Exp04();
  TPreValue Exp03();
  TPreValue Exp02();
  TPreValue Exp01();
  TPreValue CFactor();
  TPreValue NumberOrDevice();
  TPreValue PreFunction();
  TPreValue ConstIn(TPreValue subject);
  TPreValue ConstInItem(const TPreValue& subject);

  std::optional<TPreImportItem> ConstantByName(const std::string& name, TPosition position);
  TPreImportItem NewConstString(const std::string& text);

  TCorvanePreprocessorScanner scanner_;
  TPreControl& control_;
  TPreImportTree* tree_;
  bool deviceNameFlag_ = false;
  bool externalFlag_ = false;
};

}  // namespace cv
