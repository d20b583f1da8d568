// The language scanner's machine: a start-state table picks the token class from the first
// (upper-cased) character, one routine per class reads the rest, and words are looked up among
// the reserved words. Blanks are the characters 1 to 32 except CR; CR is the line-end token.
// Comments: "'" and "//" to the end of the line (the line end is still delivered as EOL), "/*"
// to the matching "*/" with nesting (no EOL for the lines inside).
#include "compiler/frontend/CorvaneScanner.h"

#include "compiler/driver/cASTErrorText.h"
#include "compiler/frontend/CorvaneSyntaxTexts.h"
#include "compiler/frontend/cScanCharacters.h"

namespace cv {

namespace {

using namespace scan_chars;
bool IsBlankInLine(uint8_t c) {
  return c == ' ' || c == '\t';
}

// The single-character terminals (pass numbering).
int SingleKind(uint8_t c) {
  switch (c) {
    case ':':
      return PassSym::tColon;
    case '=':
      return PassSym::tAssign;
    case ',':
      return PassSym::tComma;
    case '(':
      return PassSym::tLParen;
    case ')':
      return PassSym::tRParen;
    case '{':
      return PassSym::tLBrace;
    case '}':
      return PassSym::tRBrace;
    case '.':
      return PassSym::tDot;
    case '[':
      return PassSym::tLBracket;
    case ']':
      return PassSym::tRBracket;
    default:
      return kErrorToken;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

TCorvaneScanner::TCorvaneScanner(TCorvaneNumbering numbering) : numbering_(numbering) {
  charFunction_ = &TCocoRScanner::UpperCharAt;
  FillStartStates();
}

void TCorvaneScanner::FillStartStates() {
  startState_.fill(kStartError);
  for (int c = 'A'; c <= 'Z'; ++c) startState_[c] = kStartWord;
  for (int c = 'a'; c <= 'z'; ++c) startState_[c] = kStartWord;  // never seen upper-cased; kept whole
  startState_['_'] = kStartWord;
  for (int c = '0'; c <= '9'; ++c) startState_[c] = kStartDecimal;
  startState_['$'] = kStartDollar;
  startState_['%'] = kStartPercent;
  startState_['&'] = kStartAmpersand;
  startState_['"'] = kStartQuote;
  startState_[kCR] = kStartEol;
  startState_[0] = kStartEof;
  startState_['?'] = kStartMarker;
  for (uint8_t c : {':', '=', ',', '(', ')', '{', '}', '.', '[', ']'}) startState_[c] = kStartSingle;
  for (uint8_t c : {'^', '*', '/', '\\', '+', '-', '<', '>'}) startState_[c] = kStartOperator;
}

// ---------------------------------------------------------------------------------------------
// Characters

bool TCorvaneScanner::ContinuationAt(int32_t index) const {
  int32_t p = index + 1;
  while (IsBlankInLine(CharAt(p))) ++p;
  const uint8_t c = CharAt(p);
  return c == kCR || c == kLF;
}

void TCorvaneScanner::SkipContinuation() {
  int32_t p = bufferPosition_ + 1;
  while (IsBlankInLine(CharAt(p))) ++p;
  uint8_t previous = currentChar_;
  for (uint8_t c = CharAt(p); c == kCR || c == kLF; c = CharAt(p)) {
    if (c == kCR || previous != kCR) CountLine(p);
    previous = c;
    ++p;
  }
  previousChar_ = previous;
  bufferPosition_ = p;
  currentChar_ = (this->*charFunction_)(p);
  // The next character stands at the start of a line: scanner column 2, as after a CR LF.
  lineStart_ = p - 2;
  continuationPassed_ = true;
}

void TCorvaneScanner::NextChar() {
  continuationPassed_ = false;
  StepChar();
  while (currentChar_ == '_' && !inString_ && ContinuationAt(bufferPosition_)) SkipContinuation();
}

bool TCorvaneScanner::Advance() {
  NextChar();
  ++currentSymbol_.length;
  return !continuationPassed_;
}

// ---------------------------------------------------------------------------------------------
// Comments

TCorvaneScanner::TCharState TCorvaneScanner::SaveCharState() const {
  return {bufferPosition_, lineStart_, currentLine_, currentChar_, previousChar_};
}

void TCorvaneScanner::RestoreCharState(const TCharState& s) {
  bufferPosition_ = s.bufferPosition;
  lineStart_ = s.lineStart;
  currentLine_ = s.line;
  currentChar_ = s.current;
  previousChar_ = s.previous;
  continuationPassed_ = false;
}

bool TCorvaneScanner::RunCommentCheck() {
  const int32_t start = bufferPosition_;
  CommentCheckBegins(start);
  int32_t textEnd = start;
  const bool comment = CommentCheck(textEnd);
  std::string text;
  if (WantsCommentText() && textEnd > start)
    text = source_.substr(static_cast<size_t>(start), static_cast<size_t>(textEnd - start));
  CommentCheckEnded(bufferPosition_, text);
  return comment;
}

bool TCorvaneScanner::CommentCheck(int32_t& textEnd) {
  if (currentChar_ == '\'') return LineComment(textEnd);
  const TCharState atSlash = SaveCharState();
  NextChar();
  if (currentChar_ == '/') return LineComment(textEnd);
  if (currentChar_ == '*') return BlockComment(textEnd);
  RestoreCharState(atSlash);  // a plain "/": scanned as an operator
  textEnd = bufferPosition_;
  return false;
}

bool TCorvaneScanner::LineComment(int32_t& textEnd) {
  const int32_t startLine = currentLine_;
  while (currentChar_ != kCR && currentChar_ != 0) NextChar();
  textEnd = bufferPosition_;
  if (currentChar_ == 0) return false;  // the text ends inside the comment: EOF follows
  // The CR is counted already; the next NextToken steps back onto it to deliver EOL.
  pendingLineEnds_ = currentLine_ - startLine;
  NextChar();
  return true;
}

bool TCorvaneScanner::BlockComment(int32_t& textEnd) {
  int depth = 1;
  NextChar();
  for (;;) {
    if (currentChar_ == 0) {
      textEnd = bufferPosition_;
      return false;
    }
    if (currentChar_ == '*') {
      NextChar();
      if (currentChar_ == '/') {
        NextChar();
        if (--depth == 0) {
          textEnd = bufferPosition_;
          return true;
        }
      }
      continue;
    }
    if (currentChar_ == '/') {
      NextChar();
      if (currentChar_ == '*') {
        NextChar();
        ++depth;
      }
      continue;
    }
    NextChar();
  }
}

void TCorvaneBasicScanner::CommentCheckBegins(int32_t offset) {
  if (BeforeComment) BeforeComment(*this, offset);
}

void TCorvaneBasicScanner::CommentCheckEnded(int32_t offset, const std::string& text) {
  if (AfterComment) AfterComment(*this, offset, text);
}

// ---------------------------------------------------------------------------------------------
// Tokens

void TCorvaneScanner::NextToken(int& symbol) {
  for (;;) {
    if (pendingLineEnds_ > 0) {
      --bufferPosition_;
      --pendingLineEnds_;
      currentChar_ = kCR;
    }
    while (currentChar_ >= 1 && currentChar_ <= 32 && currentChar_ != kCR) NextChar();
    if ((currentChar_ == '/' || currentChar_ == '\'') && RunCommentCheck()) continue;
    break;
  }
  ShiftPositions(symbol);
  symbol = ScanToken();
}

void TCorvaneScanner::ForgetMarker(const TSymbolPosition& lastBefore) {
  currentSymbol_ = lastSymbol_;
  lastSymbol_ = lastBefore;
}

int TCorvaneScanner::ScanToken() {
  if (bufferPosition_ >= sourceLength_) {
    currentChar_ = 0;
    return PassSym::tEof;
  }
  switch (startState_[currentChar_]) {
    case kStartEof:
      return PassSym::tEof;  // stays on the 0: every further call delivers EOF again
    case kStartWord:
      return ScanWord();
    case kStartDecimal:
      return ScanNumber();
    case kStartDollar:
      return ScanRadixDigits(IsHexDigit, Own(PassSym::tHex), Advance());
    case kStartPercent:
      return ScanRadixDigits(IsBinDigit, Own(PassSym::tBin), Advance());
    case kStartAmpersand:
      return ScanAmpersand();
    case kStartQuote:
      return ScanString();
    case kStartEol:
      Advance();
      return Own(PassSym::tEol);
    case kStartMarker:
      return ScanMarker();
    case kStartSingle: {
      const int kind = SingleKind(currentChar_);
      Advance();
      return Own(kind);
    }
    case kStartOperator:
      return ScanOperator();
    default:
      Advance();
      return kErrorToken;
  }
}

int TCorvaneScanner::ScanWord() {
  bool more = Advance();
  while (more && IsWordChar(currentChar_)) more = Advance();
  if (more && IsSuffix(currentChar_)) {
    Advance();
    return Own(PassSym::tIdentifier);  // a suffix character never makes a reserved word
  }
  TSymbolPosition word = currentSymbol_;
  return Own(KeywordKind(TokenText(word, charFunction_)));
}

int TCorvaneScanner::ScanNumber() {
  bool more = Advance();
  while (more && (IsDecimal(currentChar_) || currentChar_ == '.')) more = Advance();
  if (more && currentChar_ == 'E') {
    more = Advance();
    if (more && (currentChar_ == '+' || currentChar_ == '-')) more = Advance();
    while (more && IsDecimal(currentChar_)) more = Advance();
  }
  return Own(PassSym::tNumber);
}

// After a radix prefix: one or more digits of the radix, else the error token.
int TCorvaneScanner::ScanRadixDigits(bool (*isDigit)(uint8_t), int kind, bool more) {
  if (!more || !isDigit(currentChar_)) return kErrorToken;
  while (more && isDigit(currentChar_)) more = Advance();
  return kind;
}

int TCorvaneScanner::ScanAmpersand() {
  if (!Advance()) return Own(PassSym::tAmpersand);
  switch (currentChar_) {
    case '=':
      Advance();
      return Own(PassSym::tConcatAssign);
    case 'H':
      return ScanRadixDigits(IsHexDigit, Own(PassSym::tHex), Advance());
    case 'O':
      return ScanRadixDigits(IsOctDigit, Own(PassSym::tOct), Advance());
    case 'B':
      return ScanRadixDigits(IsBinDigit, Own(PassSym::tBin), Advance());
    default:
      return Own(PassSym::tAmpersand);
  }
}

int TCorvaneScanner::ScanString() {
  inString_ = true;
  Advance();
  while (currentChar_ != '"' && currentChar_ != kCR && currentChar_ != 0) Advance();
  inString_ = false;
  if (currentChar_ != '"') return kErrorToken;  // the line (or the text) ended first
  Advance();
  return Own(PassSym::tString);
}

int TCorvaneScanner::ScanMarker() {
  bool more = Advance();
  if (!more || currentChar_ != 'L') return kErrorToken;
  more = Advance();
  int kind;
  if (more && currentChar_ == 'N')
    kind = kLineOffsetMarker;
  else if (more && currentChar_ == 'K')
    kind = kPositionMarker;
  else
    return kErrorToken;
  more = Advance();
  while (more && IsDecimal(currentChar_)) more = Advance();
  return kind;
}

int TCorvaneScanner::ScanOperator() {
  const uint8_t first = currentChar_;
  const bool more = Advance();
  const uint8_t c = more ? currentChar_ : 0;
  auto take = [this](int kind) {
    Advance();
    return Own(kind);
  };
  switch (first) {
    case '^':
      return c == '=' ? take(PassSym::tPowerAssign) : Own(PassSym::tCaret);
    case '*':
      if (c == '=') return take(PassSym::tMultiplyAssign);
      if (c == '(') return take(PassSym::tDerefParen);
      return Own(PassSym::tStar);
    case '/':
      return c == '=' ? take(PassSym::tDivideAssign) : Own(PassSym::tSlash);
    case '\\':
      return c == '=' ? take(PassSym::tIntDivideAssign) : Own(PassSym::tIntDivide);
    case '+':
      return c == '=' ? take(PassSym::tAddAssign) : Own(PassSym::tPlus);
    case '-':
      return c == '=' ? take(PassSym::tSubtractAssign) : Own(PassSym::tMinus);
    case '<':
      if (c == '=') return take(PassSym::tLessEqual);
      if (c == '>') return take(PassSym::tNotEqual);
      if (c == '<') {
        if (Advance() && currentChar_ == '=') return take(PassSym::tShlAssign);
        return Own(PassSym::tShl);
      }
      return Own(PassSym::tLess);
    case '>':
      if (c == '=') return take(PassSym::tGreaterEqual);
      if (c == '>') {
        if (Advance() && currentChar_ == '=') return take(PassSym::tShrAssign);
        return Own(PassSym::tShr);
      }
      return Own(PassSym::tGreater);
    default:
      return kErrorToken;
  }
}

// ---------------------------------------------------------------------------------------------
// TCorvaneLanguageGrammar

TCorvaneLanguageGrammar::TCorvaneLanguageGrammar(std::unique_ptr<TCorvaneScanner> scanner)
    : TCocoRGrammar(kLastTerminal), languageScanner_(std::move(scanner)) {
  SetScanner(languageScanner_.get());
  if (!HasSyntaxTerminalSource()) RegisterSyntaxTerminals();
}

TCorvaneLanguageGrammar::~TCorvaneLanguageGrammar() = default;

void TCorvaneLanguageGrammar::NextSymbol() {
  TCorvaneScanner& s = *languageScanner_;
  const int consumed = currentSymbol_;
  if (linePinPending_) {
    // The token being consumed is the first one after a "?Ln" marker.
    linePinPending_ = false;
    if (s.CurrentSymbol().line > markerLine_)
      s.EndPin();
    else
      s.PinForLine();
  }
  for (;;) {
    const TSymbolPosition lastBefore = s.LastSymbol();
    int kind = consumed;
    s.NextToken(kind);
    if (kind <= kErrorToken) {
      currentSymbol_ = kind;
      CountSymbol();
      return;
    }
    TSymbolPosition marker = s.CurrentSymbol();
    const std::string text = s.GetString(marker);
    const std::string digits = text.size() > 3 ? text.substr(3) : std::string();
    if (kind == kLineOffsetMarker) {
      s.AddLineOffset(digits);
      linePinPending_ = true;
      markerLine_ = marker.line;
    } else if (kind == kPositionMarker) {
      int32_t line = 0, column = 0;
      if (TryParseInteger(digits.substr(0, 5), line) &&
          TryParseInteger(digits.size() > 5 ? digits.substr(5, 3) : std::string(), column)) {
        s.PinPosition(line, column);
        linePinPending_ = false;
      }
    }
    s.ForgetMarker(lastBefore);
  }
}

std::string TCorvaneLanguageGrammar::ErrorText(int errorNumber, const std::string& data) {
  if (errorNumber >= 0 && errorNumber <= kErrorToken) return TerminalErrorText(errorNumber, Numbering());
  if (const char* text = ProductionErrorText(errorNumber)) return text;
  return FallbackErrorText(errorNumber, data);
}

}  // namespace cv
