// The directive grammar's productions and actions. The rule each function reads is written above
// it; the actions follow the grammar table of the directive language.
#include "compiler/frontend/CorvanePreprocessor.h"

#include "compiler/driver/cASTErrorText.h"

#include <array>

#include "platform/Text.h"

namespace cv {

using namespace pre_sym;
using namespace pre_op;

namespace {

// Decision sets.
const TCocoSet kFirstExp13 = {tIdentifier,  tString,         tNumber,   tHex,     tBin,    tLParen,
                              tIsValidPort, tIsValidPortPin, tIsOption, tGetTris, tGetLat, tDefined,
                              tStrToInt,    tIntToStr,       tNot,      tPlus,    tMinus};
const TCocoSet kFirstFunction = {tIsValidPort, tIsValidPortPin, tIsOption, tGetTris,
                                 tGetLat,      tDefined,        tStrToInt, tIntToStr};
const TCocoSet kOps09 = {tAssign, tLess, tGreater, tLessEqual, tGreaterEqual, tNotEqual, tIn};
const TCocoSet kRelOps = {tAssign, tLess, tGreater, tLessEqual, tGreaterEqual, tNotEqual};
const TCocoSet kFirstItem = {tImports, tConst,  tOption, tDefine, tExternal, tUndefine, tVariable,
                             tIfDef,   tIfNDef, tIf,     tError,  tWarning,  tToken};

constexpr std::array<const char*, kLastTerminal> kTerminalNames = {
    "EOF",         "TokenIdentifier",
    "TokenString", "TokenNumber",
    "TokenHex",    "TokenOct",
    "TokenBin",    "EOL",
    "END",         "#SYSOPTION",
    "DEVICE",      "=",
    "CLOCK",       "IMPORTS",
    ",",           "#CONST",
    "#OPTION",     "#DEFINE",
    "#EXTERNAL",   ".",
    "#UNDEFINE",   "#VARIABLE",
    "#IFDEF",      "THEN",
    "#ENDIF",      "#IFNDEF",
    "#IF",         "#ELSEIF",
    "#ELSE",       "#ERROR",
    "#WARNING",    "#TOKEN",
    "IN",          "(",
    ")",           "TO",
    "ISVALIDPORT", "ISVALIDPORTPIN",
    "ISOPTION",    "GETTRIS",
    "GETLAT",      "DEFINED",
    "STRTOINT",    "INTTOSTR",
    "XOR",         "OR",
    "ORELSE",      "AND",
    "ANDALSO",     "NOT",
    "<",           ">",
    "<=",          ">=",
    "<>",          "<<",
    ">>",          "&",
    "+",           "-",
    "MOD",         "\\",
    "*",           "/",
    "^",
};

// Error numbers after "not expected", one per decision point.
constexpr std::array<const char*, 16> kProductionNames = {
    "number_or_device", "cfactor_exp",          "cfactor_exp",       "cexp_prec_02",
    "cexp_prec_03",     "cexp_prec_06",         "cexp_prec_08",      "cexp_prec_09",
    "cexp_prec_11",     "cexp_prec_12",         "pre_function",      "const_in",
    "pre_include_item", "device_or_clock_item", "pre_option_define", "pre_item",
};

bool IsLettersAndDigits(const std::string& s) {
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return !s.empty();
}

}  // namespace

TCorvanePreprocessor::TCorvanePreprocessor(TPreControl& control, TPreImportTree* tree)
    : TCocoRGrammar(kLastTerminal), control_(control), tree_(tree) {
  SetScanner(&scanner_);
}

TCorvanePreprocessor::~TCorvanePreprocessor() = default;

std::string TCorvanePreprocessor::TerminalName(int terminal) {
  if (terminal < 0 || terminal >= kLastTerminal) return std::string();
  const std::string name = kTerminalNames[static_cast<size_t>(terminal)];
  // The token classes are named bare, every other terminal in double quotes.
  return terminal <= tEol ? name : "\"" + name + "\"";
}

std::string TCorvanePreprocessor::ErrorText(int errorNumber, const std::string& data) {
  if (errorNumber >= 0 && errorNumber < kLastTerminal) return TerminalName(errorNumber) + " expected";
  if (errorNumber == kLastTerminal) return "not expected";
  const int production = errorNumber - kLastTerminal - 1;
  if (production >= 0 && production < static_cast<int>(kProductionNames.size()))
    return std::string("invalid ") + kProductionNames[static_cast<size_t>(production)];
  return FallbackErrorText(errorNumber, data);
}

bool TCorvanePreprocessor::ExpectName(std::string& name) {
  if (Sym() != tIdentifier) {
    SynError(tIdentifier);
    return false;
  }
  Get();
  name = LexString();
  return true;
}

// ---------------------------------------------------------------------------------------------
// Tree items for IMPORTS

std::optional<TPreImportItem> TCorvanePreprocessor::ConstantByName(const std::string& name,
                                                                   TPosition position) {
  if (tree_) return tree_->ConstantByName(name, position);
  const TPreSym* sym = control_.FindSymbol(name);
  if (!sym || !sym->IsConstOrSystem()) return std::nullopt;
  TPreImportItem item;
  item.isStringConstant = sym->kind == kPreKindString;
  item.text = sym->kind == kPreKindString ? sym->stringValue : std::string();
  return item;
}

TPreImportItem TCorvanePreprocessor::NewConstString(const std::string& text) {
  if (tree_) return tree_->NewConstString(text);
  return TPreImportItem{true, text};
}

// ---------------------------------------------------------------------------------------------
// File and items

void TCorvanePreprocessor::ReportNestingTooDeep(TPosition pos) {
  control_.Errors().Error(kNestingTooDeep, pos);
}

void TCorvanePreprocessor::ParseStart() {
  PreFile();
}

// pre_file = {"#SYSOPTION" option_body} {device_or_clock_item} [pre_items] "END".
void TCorvanePreprocessor::PreFile() {
  while (Sym() == tSysOption) {
    Get();
    OptionBody(true, false);
  }
  while (Sym() == tDevice || Sym() == tClock) DeviceOrClockItem();
  if (onDeviceResolved) onDeviceResolved();
  if (kFirstItem.Contains(Sym())) PreItems();
  Expect(tEnd);
}

// device_or_clock_item = "DEVICE" "=" cexp_prec_13 | "CLOCK" "=" cexp_prec_13.
void TCorvanePreprocessor::DeviceOrClockItem() {
  if (Sym() == tDevice) {
    Get();
    Expect(tAssign);
    TPreValue value = Exp13();
    const TPosition at = LastPos();
    control_.DeviceDirective(std::move(value), at);
    if (onDevice) onDevice(control_.DeviceName(), at);
  } else if (Sym() == tClock) {
    Get();
    Expect(tAssign);
    TPreValue value = Exp13();
    control_.ClockDirective(std::move(value), LastPos());
  } else {
    SynError(79);
  }
}

// pre_items = pre_item {pre_item}.
void TCorvanePreprocessor::PreItems() {
  TNestingGuard nesting(*this);  // blocks nest through here
  if (!nesting.Ok()) return;
  PreItem();
  while (kFirstItem.Contains(Sym())) PreItem();
}

// pre_item = pre_imports | pre_const_item | pre_option_define | pre_undefine_item
//          | pre_variable_item | pre_ifdef_item | pre_ifndef_item | pre_if_item | pre_error_item
//          | pre_warning_item | pre_token_item.
void TCorvanePreprocessor::PreItem() {
  switch (Sym()) {
    case tImports:
      return PreImports();
    case tConst:
      return PreConstItem();
    case tOption:
    case tDefine:
    case tExternal:
      return PreOptionDefine();
    case tUndefine:
      return PreUndefineItem();
    case tVariable:
      return PreVariableItem();
    case tIfDef:
      return PreIfDefItem(false);
    case tIfNDef:
      return PreIfDefItem(true);
    case tIf:
      return PreIfItem();
    case tError:
      return PreMessageItem(true);
    case tWarning:
      return PreMessageItem(false);
    case tToken:
      return PreTokenItem();
    default:
      SynError(81);
  }
}

// pre_imports = "IMPORTS" pre_include_item {"," pre_include_item}.
void TCorvanePreprocessor::PreImports() {
  Expect(tImports);
  PreIncludeItem();
  while (Sym() == tComma) {
    Get();
    PreIncludeItem();
  }
}

// pre_include_item = [TokenNumber] TokenIdentifier | TokenString.
void TCorvanePreprocessor::PreIncludeItem() {
  TPreImportItem item;
  if (Sym() == tNumber || Sym() == tIdentifier) {
    std::string text;
    TPosition at{-1, -1};
    const bool number = Sym() == tNumber;
    if (number) {
      Get();
      text = LexString();
      at = RefPos();
    }
    if (Sym() == tIdentifier) {
      Get();
      text += LexString();
      if (!number) at = RefPos();
    } else {
      SynError(tIdentifier);
    }
    if (auto constant = ConstantByName(text, at))
      item = *constant;
    else
      item = NewConstString(text);
  } else if (Sym() == tString) {
    Get();
    item = NewConstString(LexString());
  } else {
    SynError(78);
    return;
  }
  if (onImport) onImport(item, RefPos());
}

// pre_const_item = "#CONST" TokenIdentifier "=" cexp_prec_13.
void TCorvanePreprocessor::PreConstItem() {
  Expect(tConst);
  std::string name;
  const bool named = ExpectName(name);
  const TPosition at = LastPos();
  Expect(tAssign);
  TPreValue value = Exp13();
  if (named) control_.ConstDirective(name, std::move(value), at);
}

// pre_option_define = "#OPTION" option_body | "#DEFINE" option_body | "#EXTERNAL" option_body.
void TCorvanePreprocessor::PreOptionDefine() {
  switch (Sym()) {
    case tOption:
      Get();
      OptionBody(true, false);
      break;
    case tDefine:
      Get();
      OptionBody(false, false);
      break;
    case tExternal:
      Get();
      externalFlag_ = true;
      OptionBody(false, true);
      externalFlag_ = false;
      break;
    default:
      SynError(80);
  }
}

// option_body = TokenIdentifier ["=" cexp_prec_13 ["." cexp_prec_13]].
void TCorvanePreprocessor::OptionBody(bool option, bool external) {
  std::string name;
  const bool named = ExpectName(name);
  TPosition at = LastPos();
  TPreValue value;
  auto defineBit = [&](TPreValue bit) {
    // name@ holds the bit of a port-pin option; never external itself, but marked so for
    // #EXTERNAL.
    TPreSym* sym = control_.OptionDirective(name + "@", std::move(bit), false, option, LastPos());
    if (sym && external) control_.MarkExternal(sym);
  };
  if (Sym() == tAssign) {
    Get();
    value = Exp13();
    at = LastPos();
    if (Sym() == tDot) {
      Get();
      TPreValue bit = Exp13();
      if (named) defineBit(std::move(bit));
    }
  }
  if (!named) return;
  if (TPreValue pin = control_.SplitPinValue(name, value.get())) defineBit(std::move(pin));
  control_.OptionDirective(name, std::move(value), external, option, at);
}

// pre_undefine_item = "#UNDEFINE" TokenIdentifier.
void TCorvanePreprocessor::PreUndefineItem() {
  Expect(tUndefine);
  std::string name;
  if (ExpectName(name)) control_.UndefineDirective(name, LastPos());
}

// pre_variable_item = "#VARIABLE" TokenIdentifier "=" cexp_prec_13.
void TCorvanePreprocessor::PreVariableItem() {
  Expect(tVariable);
  std::string name;
  const bool named = ExpectName(name);
  const TPosition at = LastPos();
  Expect(tAssign);
  TPreValue value = Exp13();
  if (named) control_.VariableDirective(name, std::move(value), at);
}

// pre_ifdef_item  = "#IFDEF" TokenIdentifier ["THEN"] [pre_items] [pre_else_part] "#ENDIF".
// pre_ifndef_item = "#IFNDEF" TokenIdentifier ["THEN"] [pre_items] [pre_else_part] "#ENDIF".
void TCorvanePreprocessor::PreIfDefItem(bool ifNotDefined) {
  Get();
  std::string name;
  ExpectName(name);
  // The scope is opened even without a name, so that #ENDIF closes what was opened.
  if (ifNotDefined)
    control_.IfNDefDirective(name, LastPos());
  else
    control_.IfDefDirective(name, LastPos());
  if (Sym() == tThen) Get();
  if (kFirstItem.Contains(Sym())) PreItems();
  if (Sym() == tElse) PreElsePart();
  Expect(tEndIf);
  control_.EndIfDirective(LastPos());
}

// pre_if_item = "#IF" cexp_prec_13 ["THEN"] [pre_items] {pre_elseif_part} [pre_else_part] "#ENDIF".
void TCorvanePreprocessor::PreIfItem() {
  Expect(tIf);
  TPreValue condition = Exp13();
  control_.IfDirective(std::move(condition), LastPos());
  if (Sym() == tThen) Get();
  if (kFirstItem.Contains(Sym())) PreItems();
  while (Sym() == tElseIf) PreElseIfPart();
  if (Sym() == tElse) PreElsePart();
  Expect(tEndIf);
  control_.EndIfDirective(LastPos());
}

// pre_elseif_part = "#ELSEIF" cexp_prec_13 ["THEN"] [pre_items].
void TCorvanePreprocessor::PreElseIfPart() {
  Expect(tElseIf);
  // The branch is usually inactive while its condition is read; the value must still be made.
  const bool wasActive = control_.IsScopeActive();
  control_.SetScopeActive(true);
  TPreValue condition = Exp13();
  control_.SetScopeActive(wasActive);
  control_.ElseIfDirective(std::move(condition), LastPos());
  if (Sym() == tThen) Get();
  if (kFirstItem.Contains(Sym())) PreItems();
}

// pre_else_part = "#ELSE" [pre_items].
void TCorvanePreprocessor::PreElsePart() {
  Expect(tElse);
  control_.ElseDirective(LastPos());
  if (kFirstItem.Contains(Sym())) PreItems();
}

// pre_error_item = "#ERROR" pre_message_args.  pre_warning_item = "#WARNING" pre_message_args.
// pre_message_args = cexp_prec_13 ["," cexp_prec_13].
void TCorvanePreprocessor::PreMessageItem(bool error) {
  Get();
  TPreValue message = Exp13();
  TPreValue option;
  if (Sym() == tComma) {
    Get();
    option = Exp13();
  }
  // The message, and the option whose declaring place receives it.
  if (error)
    control_.ErrorDirective(std::move(message), std::move(option), LastPos());
  else
    control_.WarningDirective(std::move(message), std::move(option), LastPos());
}

// pre_token_item = "#TOKEN" TokenIdentifier ["=" cexp_prec_13].
void TCorvanePreprocessor::PreTokenItem() {
  Expect(tToken);
  std::string name;
  const bool named = ExpectName(name);
  const TPosition at = LastPos();
  TPreValue value;
  if (Sym() == tAssign) {
    Get();
    value = Exp13();
  }
  if (named) control_.TokenDirective(name, std::move(value), at);
}

// ---------------------------------------------------------------------------------------------
// Expressions, loosest first

// cexp_prec_13 = cexp_prec_12 {"XOR" cexp_prec_12}.
TPreValue TCorvanePreprocessor::Exp13() {
  TNestingGuard nesting(*this);  // parentheses, function arguments and IN lists nest through here
  if (!nesting.Ok()) return nullptr;
  TPreValue left = Exp12();
  while (Sym() == tXor) {
    Get();
    TPreValue right = Exp12();
    left = control_.EvalBinary(kXor, std::move(left), RefPos(), std::move(right));
  }
  return left;
}

// cexp_prec_12 = cexp_prec_11 {("OR" | "ORELSE") cexp_prec_11}.
TPreValue TCorvanePreprocessor::Exp12() {
  TPreValue left = Exp11();
  while (Sym() == tOr || Sym() == tOrElse) {
    if (Sym() == tOr || Sym() == tOrElse)
      Get();
    else
      SynError(75);
    TPreValue right = Exp11();
    left = control_.EvalBinary(kOr, std::move(left), RefPos(), std::move(right));
  }
  return left;
}

// cexp_prec_11 = cexp_prec_10 {("AND" | "ANDALSO") cexp_prec_10}.
TPreValue TCorvanePreprocessor::Exp11() {
  TPreValue left = Exp10();
  while (Sym() == tAnd || Sym() == tAndAlso) {
    if (Sym() == tAnd || Sym() == tAndAlso)
      Get();
    else
      SynError(74);
    TPreValue right = Exp10();
    left = control_.EvalBinary(kAnd, std::move(left), RefPos(), std::move(right));
  }
  return left;
}

// cexp_prec_10 = ["NOT"] cexp_prec_09.
TPreValue TCorvanePreprocessor::Exp10() {
  if (Sym() != tNot) return Exp09();
  Get();
  TPreValue operand = Exp09();
  return control_.EvalUnary(kNot, std::move(operand), RefPos());
}

// cexp_prec_09 = cexp_prec_08 {relop cexp_prec_08 | const_in}.
TPreValue TCorvanePreprocessor::Exp09() {
  TPreValue left = Exp08();
  while (kOps09.Contains(Sym())) {
    if (kRelOps.Contains(Sym())) {
      int op = kEq;
      switch (Sym()) {
        case tLess:
          op = kLt;
          break;
        case tGreater:
          op = kGt;
          break;
        case tLessEqual:
          op = kLe;
          break;
        case tGreaterEqual:
          op = kGe;
          break;
        case tNotEqual:
          op = kNe;
          break;
        default:
          break;
      }
      Get();
      TPreValue right = Exp08();
      left = control_.EvalBinary(op, std::move(left), RefPos(), std::move(right));
    } else if (Sym() == tIn) {
      left = ConstIn(std::move(left));
    } else {
      SynError(73);
    }
  }
  return left;
}

// cexp_prec_08 = cexp_prec_07 {("<<" | ">>") cexp_prec_07}.
TPreValue TCorvanePreprocessor::Exp08() {
  TPreValue left = Exp07();
  while (Sym() == tShl || Sym() == tShr) {
    const int op = Sym() == tShl ? kShl : kShr;
    Get();
    TPreValue right = Exp07();
    left = control_.EvalBinary(op, std::move(left), RefPos(), std::move(right));
  }
  return left;
}

// cexp_prec_07 = cexp_prec_06 {"&" cexp_prec_06}.
TPreValue TCorvanePreprocessor::Exp07() {
  TPreValue left = Exp06();
  while (Sym() == tAmpersand) {
    Get();
    TPreValue right = Exp06();
    left = control_.EvalBinary(kAdd, std::move(left), RefPos(), std::move(right));
  }
  return left;
}

// cexp_prec_06 = cexp_prec_05 {("+" | "-") cexp_prec_05}.
TPreValue TCorvanePreprocessor::Exp06() {
  TPreValue left = Exp05();
  while (Sym() == tPlus || Sym() == tMinus) {
    const int op = Sym() == tPlus ? kAdd : kSub;
    Get();
    TPreValue right = Exp05();
    left = control_.EvalBinary(op, std::move(left), RefPos(), std::move(right));
  }
  return left;
}

// cexp_prec_05 = cexp_prec_04 {"MOD" cexp_prec_04}.
TPreValue TCorvanePreprocessor::Exp05() {
  TPreValue left = Exp04();
  while (Sym() == tMod) {
    Get();
    TPreValue right = Exp04();
    left = control_.EvalBinary(kMod, std::move(left), RefPos(), std::move(right));
  }
  return left;
}

// cexp_prec_04 = cexp_prec_03 {"\" cexp_prec_03}.
TPreValue TCorvanePreprocessor::Exp04() {
  TPreValue left = Exp03();
  while (Sym() == tIntDivide) {
    Get();
    TPreValue right = Exp03();
    left = control_.EvalBinary(kDiv, std::move(left), RefPos(), std::move(right));
  }
  return left;
}

// cexp_prec_03 = cexp_prec_02 {("*" | "/") cexp_prec_02}.
TPreValue TCorvanePreprocessor::Exp03() {
  TPreValue left = Exp02();
  while (Sym() == tStar || Sym() == tSlash) {
    const int op = Sym() == tStar ? kMul : kDiv;
    Get();
    TPreValue right = Exp02();
    left = control_.EvalBinary(op, std::move(left), RefPos(), std::move(right));
  }
  return left;
}

// cexp_prec_02 = [("+" | "-")] cexp_prec_01.
TPreValue TCorvanePreprocessor::Exp02() {
  if (Sym() != tPlus && Sym() != tMinus) return Exp01();
  const int op = Sym() == tPlus ? kPlus : kNeg;
  Get();
  TPreValue operand = Exp01();
  return control_.EvalUnary(op, std::move(operand), RefPos());
}

// cexp_prec_01 = cfactor_exp {"^" cfactor_exp}.   ("^" multiplies: there is no power.)
TPreValue TCorvanePreprocessor::Exp01() {
  TPreValue left = CFactor();
  while (Sym() == tCaret) {
    Get();
    TPreValue right = CFactor();
    left = control_.EvalBinary(kMul, std::move(left), RefPos(), std::move(right));
  }
  return left;
}

// cfactor_exp = TokenIdentifier | TokenString | number_or_device | "(" [cexp_prec_13] ")"
//             | pre_function.
TPreValue TCorvanePreprocessor::CFactor() {
  switch (Sym()) {
    case tIdentifier:
      Get();
      return control_.EvalIdentifier(LexString(), RefPos());
    case tString:
      Get();
      return control_.NewLiteral(kPreKindString, LexString(), RefPos());
    case tNumber:
    case tHex:
    case tBin:
    case tOct:  // not accepted: number_or_device reports it
      return NumberOrDevice();
    case tLParen: {
      Get();
      TPreValue value;
      if (kFirstExp13.Contains(Sym()))
        value = Exp13();
      else if (Sym() == tRParen)
        value = control_.NewEmptyValue(RefPos());
      else
        SynError(67);
      Expect(tRParen);
      return value;
    }
    default:
      if (kFirstFunction.Contains(Sym())) return PreFunction();
      SynError(68);
      return nullptr;
  }
}

// number_or_device = TokenNumber [TokenIdentifier] | TokenHex | TokenBin.
TPreValue TCorvanePreprocessor::NumberOrDevice() {
  std::string text;
  if (Sym() == tNumber) {
    deviceNameFlag_ = false;
    Get();
    text = LexString();
    if (Sym() == tIdentifier) {
      // 18F25K22 scans as the number 18 and the identifier F25K22: together a device name.
      Get();
      const std::string joined = text + LexString();
      if (IsLettersAndDigits(joined)) {
        text = joined;
        deviceNameFlag_ = true;
      }
    }
  } else if (Sym() == tHex || Sym() == tBin) {
    deviceNameFlag_ = false;
    Get();
    text = LexString();
    // "$FF" is the "&HFF" that the literal reader takes.
    if (!text.empty() && text[0] == '$') text = "&H" + text.substr(1);
  } else {
    SynError(66);
    return nullptr;
  }
  const TPosition at = RefPos();
  if (deviceNameFlag_) return control_.NewLiteral(kPreKindString, plat::LowerAscii(text), at);
  if (text.find('.') != std::string::npos) return control_.NewLiteral(kPreKindReal, text, at);
  return control_.NewLiteral(kPreKindOrdinal, text, at);
}

// pre_function = fname "(" cexp_prec_13 ")".
TPreValue TCorvanePreprocessor::PreFunction() {
  const int function = Sym();
  if (kFirstFunction.Contains(function))
    Get();
  else
    SynError(76);
  const TPosition at = LastPos();
  Expect(tLParen);
  TPreValue x = Exp13();
  Expect(tRParen);
  switch (function) {
    case tIsValidPort:
      return control_.FnIsValidPort(std::move(x), at);
    case tIsValidPortPin:
      return control_.FnIsValidPortPin(std::move(x), at);
    case tIsOption:
      return control_.FnIsOption(std::move(x), at);
    case tGetTris:
      return control_.FnGetTris(std::move(x), at);
    case tGetLat:
      return control_.FnGetLat(std::move(x), at);
    case tDefined:
      return control_.FnDefined(std::move(x), at);
    case tStrToInt:
      return control_.FnStrToInt(std::move(x), at);
    case tIntToStr:
      return control_.FnIntToStr(std::move(x), at);
    default:
      return nullptr;
  }
}

// const_in = "IN" "(" [const_in_list] ")".   const_in_list = const_in_item {"," const_in_item}.
TPreValue TCorvanePreprocessor::ConstIn(TPreValue subject) {
  Expect(tIn);
  Expect(tLParen);
  TPreValue result;
  if (kFirstExp13.Contains(Sym())) {
    result = ConstInItem(subject);
    while (Sym() == tComma) {
      Get();
      TPreValue next = ConstInItem(subject);
      result = control_.EvalBinary(kOr, std::move(result), RefPos(), std::move(next));
    }
  } else if (Sym() == tRParen) {
    const TPosition at = RefPos();
    result = control_.EvalBinary(kEq, std::move(subject), at, control_.NewEmptyValue(at));
  } else {
    SynError(77);
  }
  Expect(tRParen);
  return result;
}

// const_in_item = cexp_prec_13 ["TO" cexp_prec_13].
TPreValue TCorvanePreprocessor::ConstInItem(const TPreValue& subject) {
  TPreValue low = Exp13();
  if (Sym() == tTo) {
    Get();
    TPreValue high = Exp13();
    const TPosition at = RefPos();
    TPreValue above = control_.EvalBinary(kGe, control_.CopyValue(subject.get()), at, std::move(low));
    TPreValue below = control_.EvalBinary(kLe, control_.CopyValue(subject.get()), at, std::move(high));
    return control_.EvalBinary(kAnd, std::move(above), at, std::move(below));
  }
  const TPosition at = RefPos();
  if (const auto* word = dynamic_cast<const TPreExpString*>(low.get()); word && low->IsString()) {
    if (plat::EqualsNoCase(word->value, "ports"))
      return control_.IsValidPort(control_.CopyValue(subject.get()), at);
    if (plat::EqualsNoCase(word->value, "portpins"))
      return control_.IsPinNumber(control_.CopyValue(subject.get()), at);
  }
  return control_.EvalBinary(kEq, control_.CopyValue(subject.get()), at, std::move(low));
}

}  // namespace cv
