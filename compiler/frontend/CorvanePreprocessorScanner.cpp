// The directive grammar's scanner. Every character is read upper-cased, so keywords, directive
// names and digits of every radix match in any case; token texts come from the raw buffer.
// Characters 1 to 32 are blanks (line ends included: directives have no line structure here, the
// driver has joined continued ones); the character 0 ends the text.
#include "compiler/frontend/CorvanePreprocessor.h"

#include <array>
#include <string_view>

#include "compiler/frontend/cScanCharacters.h"

namespace cv {

using namespace pre_sym;

namespace {

using namespace scan_chars;

struct TWord {
  std::string_view text;
  int symbol;
};

constexpr std::array<TWord, 22> kKeywords = {{
    {"AND", tAnd},
    {"ANDALSO", tAndAlso},
    {"CLOCK", tClock},
    {"DEFINED", tDefined},
    {"DEVICE", tDevice},
    {"END", tEnd},
    {"GETLAT", tGetLat},
    {"GETTRIS", tGetTris},
    {"IMPORTS", tImports},
    {"IN", tIn},
    {"INTTOSTR", tIntToStr},
    {"ISOPTION", tIsOption},
    {"ISVALIDPORT", tIsValidPort},
    {"ISVALIDPORTPIN", tIsValidPortPin},
    {"MOD", tMod},
    {"NOT", tNot},
    {"OR", tOr},
    {"ORELSE", tOrElse},
    {"STRTOINT", tStrToInt},
    {"THEN", tThen},
    {"TO", tTo},
    {"XOR", tXor},
}};

// The names after "#".
constexpr std::array<TWord, 16> kDirectives = {{
    {"CONST", tConst},
    {"DEFINE", tDefine},
    {"ELSE", tElse},
    {"ELSEIF", tElseIf},
    {"ENDIF", tEndIf},
    {"ERROR", tError},
    {"EXTERNAL", tExternal},
    {"IF", tIf},
    {"IFDEF", tIfDef},
    {"IFNDEF", tIfNDef},
    {"OPTION", tOption},
    {"SYSOPTION", tSysOption},
    {"TOKEN", tToken},
    {"UNDEFINE", tUndefine},
    {"VARIABLE", tVariable},
    {"WARNING", tWarning},
}};

constexpr size_t LongestWord(const auto& words) {
  size_t longest = 0;
  for (const TWord& w : words) longest = w.text.size() > longest ? w.text.size() : longest;
  return longest;
}
constexpr int32_t kLongestKeyword = static_cast<int32_t>(LongestWord(kKeywords));
constexpr size_t kLongestDirective = LongestWord(kDirectives);

}  // namespace

TCorvanePreprocessorScanner::TCorvanePreprocessorScanner() {
  charFunction_ = &TCocoRScanner::UpperCharAt;
}

void TCorvanePreprocessorScanner::SkipBlanksAndComments() {
  for (;;) {
    while (currentChar_ >= 1 && currentChar_ <= 32) NextChar();
    if (currentChar_ == '\'') {
      while (currentChar_ != kCR && currentChar_ != 0) NextChar();
      continue;
    }
    if (currentChar_ == '/' && (this->*charFunction_)(bufferPosition_ + 1) == '*') {
      NextChar();
      NextChar();
      // Block comments nest; the text ending inside one ends the scan at EOF.
      int depth = 1;
      while (depth > 0 && currentChar_ != 0) {
        const uint8_t next = (this->*charFunction_)(bufferPosition_ + 1);
        if (currentChar_ == '/' && next == '*') {
          ++depth;
          NextChar();
        } else if (currentChar_ == '*' && next == '/') {
          --depth;
          NextChar();
        }
        NextChar();
      }
      continue;
    }
    return;
  }
}

void TCorvanePreprocessorScanner::NextToken(int& symbol) {
  SkipBlanksAndComments();
  ShiftPositions(symbol);
  symbol = ScanToken();
}

int TCorvanePreprocessorScanner::ScanToken() {
  const uint8_t c = currentChar_;
  if (c == 0 || bufferPosition_ >= sourceLength_) return tEof;
  if (IsLetter(c)) return ScanIdentifier();
  if (IsDecimal(c)) return ScanNumber();
  switch (c) {
    case '$':
      Advance();
      return ScanDigits(IsHexDigit, tHex);
    case '%':
      Advance();
      return ScanDigits(IsBinDigit, tBin);
    case '&':
      Advance();
      if (currentChar_ == 'H') {
        Advance();
        return ScanDigits(IsHexDigit, tHex);
      }
      if (currentChar_ == 'O') {
        Advance();
        return ScanDigits(IsOctDigit, tOct);
      }
      if (currentChar_ == 'B') {
        Advance();
        return ScanDigits(IsBinDigit, tBin);
      }
      return tAmpersand;
    case '"':
      return ScanString();
    case '#':
      return ScanDirectiveName();
    default:
      return ScanOperator();
  }
}

int TCorvanePreprocessorScanner::ScanIdentifier() {
  Advance();
  while (IsLetter(currentChar_) || IsDecimal(currentChar_)) Advance();
  if (IsSuffix(currentChar_)) {
    Advance();
    return tIdentifier;  // a suffix character never makes a keyword
  }
  // The word upper-cased in a buffer of its own: no keyword is longer than kLongestKeyword.
  const int32_t length = currentSymbol_.length;
  if (length > kLongestKeyword) return tIdentifier;
  char text[kLongestKeyword];
  for (int32_t i = 0; i < length; ++i)
    text[i] = static_cast<char>((this->*charFunction_)(currentSymbol_.bufferPosition + i));
  const std::string_view word(text, static_cast<size_t>(length));
  for (const TWord& k : kKeywords)
    if (k.text == word) return k.symbol;
  return tIdentifier;
}

int TCorvanePreprocessorScanner::ScanNumber() {
  while (IsDecimal(currentChar_) || currentChar_ == '.') Advance();
  if (currentChar_ == 'E') {
    Advance();
    if (currentChar_ == '+' || currentChar_ == '-' || IsDecimal(currentChar_)) {
      Advance();
      while (IsDecimal(currentChar_)) Advance();
    }
  }
  return tNumber;
}

int TCorvanePreprocessorScanner::ScanDigits(bool (*isDigit)(uint8_t), int kind) {
  if (!isDigit(currentChar_)) return tNoSym;
  while (isDigit(currentChar_)) Advance();
  return kind;
}

int TCorvanePreprocessorScanner::ScanString() {
  Advance();
  while (currentChar_ != '"' && currentChar_ != kCR && currentChar_ != 0) Advance();
  if (currentChar_ != '"') return tNoSym;  // the line or the text ended first
  Advance();
  return tString;
}

int TCorvanePreprocessorScanner::ScanDirectiveName() {
  Advance();
  // The longest run of letters that can still become a directive name; it never grows longer
  // than the longest name.
  char name[kLongestDirective];
  size_t size = 0;
  auto extendsToPrefix = [&](char next) {
    for (const TWord& d : kDirectives)
      if (d.text.size() > size && d.text[size] == next &&
          d.text.substr(0, size) == std::string_view(name, size))
        return true;
    return false;
  };
  while (IsLetter(currentChar_) && extendsToPrefix(static_cast<char>(currentChar_))) {
    name[size++] = static_cast<char>(currentChar_);
    Advance();
  }
  const std::string_view word(name, size);
  for (const TWord& d : kDirectives)
    if (d.text == word) return d.symbol;
  return tNoSym;
}

int TCorvanePreprocessorScanner::ScanOperator() {
  const uint8_t first = currentChar_;
  Advance();
  const uint8_t c = currentChar_;
  auto take = [this](int kind) {
    Advance();
    return kind;
  };
  switch (first) {
    case '(':
      return tLParen;
    case ')':
      return tRParen;
    case '*':
      return tStar;
    case '+':
      return tPlus;
    case ',':
      return tComma;
    case '-':
      return tMinus;
    case '.':
      return tDot;
    case '/':
      return tSlash;
    case '=':
      return tAssign;
    case '\\':
      return tIntDivide;
    case '^':
      return tCaret;
    case '<':
      if (c == '=') return take(tLessEqual);
      if (c == '>') return take(tNotEqual);
      if (c == '<') return take(tShl);
      return tLess;
    case '>':
      if (c == '=') return take(tGreaterEqual);
      if (c == '>') return take(tShr);
      return tGreater;
    default:
      return tNoSym;
  }
}

}  // namespace cv
