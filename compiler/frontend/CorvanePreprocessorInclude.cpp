// The import-list end finder's scanner and grammar.
#include "compiler/frontend/CorvanePreprocessorInclude.h"

namespace cv {

using namespace include_sym;

namespace {

bool IsLetter(uint8_t c) {
  return c >= 'A' && c <= 'Z';
}
bool IsDigit(uint8_t c) {
  return c >= '0' && c <= '9';
}

}  // namespace

TCorvanePreprocessorIncludeScanner::TCorvanePreprocessorIncludeScanner() {
  charFunction_ = &TCocoRScanner::UpperCharAt;
}

void TCorvanePreprocessorIncludeScanner::SkipBlock(uint8_t open1, uint8_t open2, uint8_t close1,
                                                   uint8_t close2) {
  const bool pairOpen = open2 != 0;
  NextChar();
  if (pairOpen) NextChar();
  int depth = 1;
  while (depth > 0 && currentChar_ != 0) {
    const bool opens = currentChar_ == open1 && (!pairOpen || Peek() == open2);
    const bool closes = currentChar_ == close1 && (close2 == 0 || Peek() == close2);
    if (opens) {
      ++depth;
      if (pairOpen) NextChar();
    } else if (closes) {
      --depth;
      if (close2 != 0) NextChar();
    }
    NextChar();
  }
}

void TCorvanePreprocessorIncludeScanner::NextToken(int& symbol) {
  for (;;) {
    while (currentChar_ >= 1 && currentChar_ <= 32) NextChar();
    if (currentChar_ == '\'' || (currentChar_ == '/' && Peek() == '/')) {
      while (currentChar_ != kCR && currentChar_ != 0) NextChar();
      continue;
    }
    if (currentChar_ == '{') {
      SkipBlock('{', 0, '}', 0);
      continue;
    }
    if (currentChar_ == '(' && Peek() == '*') {
      SkipBlock('(', '*', '*', ')');
      continue;
    }
    break;
  }
  ShiftPositions(symbol);
  symbol = ScanToken();
}

int TCorvanePreprocessorIncludeScanner::ScanToken() {
  const uint8_t c = currentChar_;
  if (c == 0 || bufferPosition_ >= sourceLength_) return tEof;
  if (IsLetter(c) || (c == '_' && IsLetter(Peek()))) {
    Advance();
    while (IsLetter(currentChar_) || IsDigit(currentChar_) || currentChar_ == '_' || currentChar_ == '$' ||
           currentChar_ == '@')
      Advance();
    TSymbolPosition word = currentSymbol_;
    return TokenText(word, charFunction_) == "IMPORTS" ? tImports : tIdentifier;
  }
  if (c == '"') {
    Advance();
    while (currentChar_ != '"' && currentChar_ != kCR && currentChar_ != 0) Advance();
    if (currentChar_ != '"') return tNoSym;
    Advance();
    return tString;
  }
  Advance();
  return c == ',' ? tComma : tNoSym;
}

TCorvanePreprocessorInclude::TCorvanePreprocessorInclude() : TCocoRGrammar(tNoSym) {
  SetScanner(&scanner_);
}

std::string TCorvanePreprocessorInclude::ErrorText(int errorNumber, const std::string& data) {
  switch (errorNumber) {
    case 0:
      return "EOF expected";
    case 1:
      return "TokenIdentifier expected";
    case 2:
      return "TokenString expected";
    case 3:
      return "\"IMPORTS\" expected";
    case 4:
      return "\",\" expected";
    case 5:
      return "not expected";
    case 6:
      return "invalid PreIncludeItem";
    default:
      return FallbackErrorText(errorNumber, data);
  }
}

// PreIncludeList = "IMPORTS" PreIncludeItem {"," PreIncludeItem}.
void TCorvanePreprocessorInclude::ParseStart() {
  Expect(tImports);
  PreIncludeItem();
  while (currentSymbol_ == tComma) {
    NextSymbol();
    PreIncludeItem();
  }
}

// PreIncludeItem = TokenIdentifier | TokenString.
void TCorvanePreprocessorInclude::PreIncludeItem() {
  if (currentSymbol_ == tIdentifier || currentSymbol_ == tString) {
    NextSymbol();
    endPosition_ = Scanner().LastTokenPosition();
  } else {
    SynError(6);
  }
}

}  // namespace cv
