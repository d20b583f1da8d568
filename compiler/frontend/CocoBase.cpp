// The grammar framework: scanner positions and pins, the error distance, error storage or the
// syntax-error hook, the parse sequence and the source listing. The derived scanners supply the
// token rules; the derived grammars supply the productions, the symbol fetch and the error texts.
#include "compiler/frontend/CocoBase.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "compiler/driver/cASTError.h"
#include "compiler/driver/cASTErrorText.h"
#include "platform/Text.h"

namespace cv {

bool TryParseInteger(std::string_view text, int32_t& value) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (*first == '+') {
    ++first;
    if (first == last || *first == '-') return false;
  }
  if (first == last) return false;
  int32_t v = 0;
  auto [ptr, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || ptr != last) return false;
  value = v;
  return true;
}

namespace {

std::string PadLeft(const std::string& s, size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TCocoRScanner

TCocoRScanner::TCocoRScanner() = default;
TCocoRScanner::~TCocoRScanner() = default;

uint8_t TCocoRScanner::CharAt(int32_t index) const {
  if (index < 0 || index >= sourceLength_ || index >= static_cast<int32_t>(source_.size())) return 0;
  const auto c = static_cast<uint8_t>(source_[static_cast<size_t>(index)]);
  return c == 26 ? 0 : c;
}

uint8_t TCocoRScanner::UpperCharAt(int32_t index) const {
  const uint8_t c = CharAt(index);
  return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 'a' + 'A') : c;
}

std::string TCocoRScanner::TokenText(TSymbolPosition& pos, TCharFunction charFunction) const {
  if (pos.length > kMaxTokenText) pos.length = kMaxTokenText;
  std::string text(static_cast<size_t>(pos.length > 0 ? pos.length : 0), '\0');
  const bool plain = charFunction == &TCocoRScanner::CharAt;
  const bool upper = charFunction == &TCocoRScanner::UpperCharAt;
  if (!plain && !upper) {
    for (int32_t i = 0; i < pos.length; ++i)
      text[static_cast<size_t>(i)] = static_cast<char>((this->*charFunction)(pos.bufferPosition + i));
    return text;
  }
  // The two framework readers in place, as CharAt and UpperCharAt read: every token's text goes
  // through here.
  const int32_t limit = std::min(sourceLength_, static_cast<int32_t>(source_.size()));
  for (int32_t i = 0; i < pos.length; ++i) {
    const int32_t index = pos.bufferPosition + i;
    uint8_t c = index < 0 || index >= limit ? 0 : static_cast<uint8_t>(source_[static_cast<size_t>(index)]);
    if (c == 26) c = 0;
    if (upper && c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
    text[static_cast<size_t>(i)] = static_cast<char>(c);
  }
  return text;
}

std::string TCocoRScanner::GetString(TSymbolPosition& pos) const {
  return TokenText(pos, &TCocoRScanner::CharAt);
}

void TCocoRScanner::Reset() {
  source_.push_back('\0');
  referenceLine_ = referenceColumn_ = 1;
  lastLine_ = lastColumn_ = 1;
  previousChar_ = 0;
  currentChar_ = 0;
  sourceLength_ = static_cast<int32_t>(source_.size());
  currentLine_ = 1;
  lineStart_ = -2;
  bufferPosition_ = -1;
  lastSymbol_.Clear();
  currentSymbol_.Clear();
  pendingLineEnds_ = 0;
  contextLength_ = 0;
  tokenStart_ = 0;
  NextChar();
}

void TCocoRScanner::AddLineOffset(std::string_view text) {
  int32_t value = 0;
  if (TryParseInteger(text, value))
    lineOffset_ += value;
  else
    lineOffset_ = 0;
}

void TCocoRScanner::PinPosition(int32_t line, int32_t column) {
  pinMode_ = 2;
  pinnedLine_ = line;
  pinnedColumn_ = column;
}

void TCocoRScanner::PinForLine() {
  pinMode_ = 1;
}

void TCocoRScanner::RestorePin() {
  pinMode_ = 2;
}

TPosition TCocoRScanner::Reported(int32_t line, int32_t column) {
  // A pin for one line ends once the tokens have left that line. The pinned line is a line of
  // the source as written, so the scanner's line is compared after the line offset is taken off.
  if (pinMode_ == 1 && pinnedLine_ != line - lineOffset_) pinMode_ = 0;
  if (IsPinned()) return {pinnedLine_, pinnedColumn_};
  return {line - lineOffset_, column};
}

TPosition TCocoRScanner::ReferencePosition() {
  return Reported(referenceLine_, referenceColumn_);
}

TPosition TCocoRScanner::LastTokenPosition() {
  return Reported(lastLine_, lastColumn_);
}

void TCocoRScanner::SetStatusHandler(TStatusUpdateProc handler, TCocoRGrammar* sender) {
  statusHandler_ = std::move(handler);
  statusSender_ = sender;
}

void TCocoRScanner::StepChar() {
  previousChar_ = currentChar_;
  ++bufferPosition_;
  currentChar_ = (this->*charFunction_)(bufferPosition_);
  if (currentChar_ == kCR || (currentChar_ == kLF && previousChar_ != kCR)) CountLine(bufferPosition_);
}

void TCocoRScanner::CountLine(int32_t index) {
  ++currentLine_;
  lineStart_ = index;
  if (statusHandler_ && statusSender_)
    statusHandler_(*statusSender_, std::to_string(currentLine_), currentLine_);
}

void TCocoRScanner::ShiftPositions(int consumedSymbol) {
  lastLine_ = currentSymbol_.line;
  lastColumn_ = currentSymbol_.column - 1;
  referenceColumn_ = currentSymbol_.column - 1;
  referenceLine_ = consumedSymbol == 1 ? currentSymbol_.line : lastSymbol_.line;
  lastSymbol_ = currentSymbol_;
  currentSymbol_.bufferPosition = bufferPosition_;
  currentSymbol_.column = bufferPosition_ - lineStart_;
  currentSymbol_.line = currentLine_;
  currentSymbol_.length = 0;
  tokenStart_ = bufferPosition_;
  contextLength_ = 0;
}

// ---------------------------------------------------------------------------------------------
// TCocoRGrammar

TCocoRGrammar::TCocoRGrammar(int lastTerminal) : lastTerminal_(lastTerminal) {}
TCocoRGrammar::~TCocoRGrammar() = default;

void TCocoRGrammar::SetScanner(TCocoRScanner* scanner) {
  scanner_ = scanner;
  if (scanner_) scanner_->SetStatusHandler(onStatusUpdate_, this);
}

void TCocoRGrammar::SetOnStatusUpdate(TStatusUpdateProc handler) {
  onStatusUpdate_ = std::move(handler);
  if (scanner_) scanner_->SetStatusHandler(onStatusUpdate_, this);
}

std::string& TCocoRGrammar::SourceStream() {
  return scanner_->SourceStream();
}

void TCocoRGrammar::SetSourceLines(const std::vector<std::string>& lines) {
  SourceStream() = plat::JoinLinesCrLf(lines);
}

void TCocoRGrammar::SetSourceText(std::string_view text) {
  SourceStream() = plat::JoinLinesCrLf(plat::SplitLines(text));
}

bool TCocoRGrammar::Successful() const {
  return errors_.empty() && !syntaxErrorReported_ && !nestingExceeded_;
}

void TCocoRGrammar::LoadSourceFile() {
  SourceStream().clear();
  std::error_code ec;
  std::ifstream in;
  if (std::filesystem::is_regular_file(SourceFileName, ec)) in.open(SourceFileName, std::ios::binary);
  std::string bytes;
  if (in.is_open()) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad()) {
    // No syntax error: the file itself is missing or unreadable. It stays in the error list, so
    // the parse is not successful whatever hook is set.
    errors_.push_back({0, 0, 0, SourceFileName, kErrorKindSourceFile});
    return;
  }
  SetSourceText(bytes);
}

void TCocoRGrammar::Execute() {
  ClearErrors();
  listing_.clear();
  listingColumnOffset_ = 1;
  bool sourceReady = true;
  if (!plat::Trim(SourceFileName).empty()) {
    LoadSourceFile();
    sourceReady = errors_.empty();
  }
  scanner_->SetErrorHandler([this](int number, const TSymbolPosition& pos, int kind,
                                   const std::string& data) { StoreError(number, pos, kind, data); });
  if (onStatusUpdate_) onStatusUpdate_(*this, "parsing source", -1);
  if (BeforeParse) BeforeParse(*this);
  if (sourceReady) {
    errorDistance_ = 2;
    nesting_ = 0;
    nestingExceeded_ = false;
    scanner_->Reset();
    try {
      NextSymbol();
      ParseStart();
    } catch (const std::exception& e) {
      // The productions guard their own statements and declarations; whatever still escapes ends
      // this parse as a failure instead of leaving the compile sequence.
      errors_.push_back({0, 0, 0, e.what(), kErrorKindInternal});
    }
  }
  if (AfterParse) AfterParse(*this);
  if (GenListWhen == TGenListType::glAlways || (GenListWhen == TGenListType::glOnError && !errors_.empty()))
    GenerateListing();
  if (ClearSourceStream) scanner_->SourceStream().clear();
  if (Successful()) {
    if (OnSuccess) OnSuccess(*this);
  } else if (OnFailure) {
    OnFailure(*this, static_cast<int>(errors_.size()));
  }
}

void TCocoRGrammar::NextSymbol() {
  if (nestingExceeded_) {
    currentSymbol_ = 0;  // the rest of the text is not read
    return;
  }
  for (;;) {
    scanner_->NextToken(currentSymbol_);
    if (currentSymbol_ <= lastTerminal_) {
      CountSymbol();
      return;
    }
  }
}

void TCocoRGrammar::Expect(int terminal) {
  if (currentSymbol_ == terminal)
    NextSymbol();
  else
    SynError(terminal);
}

TCocoRGrammar::TNestingGuard::TNestingGuard(TCocoRGrammar& grammar)
    : grammar_(grammar), ok_(++grammar.nesting_ <= kMaxNesting && !grammar.nestingExceeded_) {
  if (ok_ || grammar_.nestingExceeded_) return;
  grammar_.ReportNestingTooDeep(grammar_.scanner_->LastTokenPosition());
  grammar_.nestingExceeded_ = true;
  grammar_.currentSymbol_ = 0;
}

void TCocoRGrammar::ReportNestingTooDeep(TPosition pos) {
  ASTError().SemanticError(kNestingTooDeep, pos);
}

void TCocoRGrammar::SynError(int errorNumber) {
  if (nestingExceeded_) return;  // reported once, at the limit
  TSymbolPosition pos = scanner_->currentSymbol_;
  if (scanner_->previousChar_ == TCocoRScanner::kCR) {
    pos = scanner_->lastSymbol_;
    pos.column = 0;
  }
  if (errorDistance_ >= 2) StoreError(errorNumber, pos, kErrorKindSyntax, "");
  errorDistance_ = 0;
}

void TCocoRGrammar::StoreError(int errorNumber, const TSymbolPosition& pos, int kind,
                               const std::string& data) {
  TCocoRScanner& s = *scanner_;
  // A pin for one line ends once the erroneous token stands on another line, even when nothing
  // has asked for a position since the tokens left the pinned line.
  if (s.pinMode_ == 1 && s.pinnedLine_ != pos.line - s.lineOffset_) s.pinMode_ = 0;
  if (OnSyntaxError) {
    syntaxErrorReported_ = true;
    const TPosition at =
        s.IsPinned() ? s.ReferencePosition() : TPosition{pos.line - s.lineOffset_, pos.column - 1};
    OnSyntaxError(*this, errorNumber, at);
    return;
  }
  TCocoError error;
  error.errorCode = errorNumber;
  error.data = data;
  error.kind = kind;
  if (s.IsPinned()) {
    const TPosition at = s.ReferencePosition();
    error.line = at.line;
    error.column = at.column;
  } else {
    error.line = pos.line - s.lineOffset_;
    error.column = pos.column;
  }
  errors_.push_back(error);
  if (OnError) OnError(*this, errors_.back());
}

std::string TCocoRGrammar::ErrorText(int errorNumber, const std::string& data) {
  return FallbackErrorText(errorNumber, data);
}

std::string TCocoRGrammar::FallbackErrorText(int errorNumber, const std::string& data) {
  if (OnCustomError) return OnCustomError(*this, errorNumber, data);
  std::string text = "Error: " + std::to_string(errorNumber);
  if (!plat::Trim(data).empty()) text += " (" + data + ")";
  return text;
}

std::string TCocoRGrammar::Version() const {
  const auto v = VersionNumbers();
  return "Version: " + std::to_string(v[0]) + "." + std::to_string(v[1]) + " Release " +
         std::to_string(v[2]) + " Build " + std::to_string(v[3]);
}

std::string TCocoRGrammar::LexString() {
  return scanner_->GetString(scanner_->lastSymbol_);
}

std::string TCocoRGrammar::LookAheadString() {
  return scanner_->GetString(scanner_->currentSymbol_);
}

void TCocoRGrammar::ReadLine(int32_t& index, std::string& text, bool& atEnd) {
  text.clear();
  uint8_t c = 0;
  for (;;) {
    c = scanner_->CharAt(index);
    ++index;
    if (c == TCocoRScanner::kCR || c == TCocoRScanner::kLF || c == 0) break;
    text.push_back(static_cast<char>(c));
  }
  if (c == TCocoRScanner::kCR && scanner_->CharAt(index) == TCocoRScanner::kLF) {
    ++index;
    listingColumnOffset_ = 0;
  }
  atEnd = text.empty() && c == 0;
}

void TCocoRGrammar::SkipPast(int terminal, int32_t& line) {
  if (currentSymbol_ == terminal) {
    skipFlag_ = false;
    line = scanner_->ReferencePosition().line - 1;
  }
  NextSymbol();
}

void TCocoRGrammar::ClearErrors() {
  errors_.clear();
}

void TCocoRGrammar::ListWrite(std::string_view text) {
  listing_.append(text);
}

void TCocoRGrammar::ListWriteLn(std::string_view text) {
  listing_.append(text);
  listing_.append(plat::kCrLf);
}

std::string TCocoRGrammar::ErrorMessage(const TCocoError& error) {
  switch (error.kind) {
    case kErrorKindSourceFile:
      return "Source file not readable (" + error.data + ")";
    case kErrorKindInternal:
      return "Parse aborted (" + error.data + ")";
    default:
      return ErrorText(error.errorCode, error.data);
  }
}

void TCocoRGrammar::WriteListingError(const std::string& line, const TCocoError& error) {
  std::string text = "*****  ";
  const int32_t indent = error.column + listingColumnOffset_ - 2;
  for (int32_t i = 0; i < indent; ++i)
    text.push_back(static_cast<size_t>(i) < line.size() && line[static_cast<size_t>(i)] == '\t' ? '\t' : ' ');
  text += "^ ";
  text += ErrorMessage(error);
  ListWriteLn(text);
}

void TCocoRGrammar::GenerateListing() {
  if (BeforeGenList) BeforeGenList(*this);
  int32_t index = 0;
  int32_t lineNumber = 0;
  std::string text;
  bool atEnd = false;
  auto writeErrorsOf = [&](int32_t number, const std::string& line) {
    for (const auto& e : errors_)
      if (e.line == number) WriteListingError(line, e);
  };
  for (;;) {
    ReadLine(index, text, atEnd);
    if (atEnd) break;
    ++lineNumber;
    ListWriteLn(PadLeft(std::to_string(lineNumber), 5) + "  " + text);
    writeErrorsOf(lineNumber, text);
  }
  writeErrorsOf(lineNumber + 1, std::string());
  bool printErrorCount = true;
  if (AfterGenList) AfterGenList(*this, printErrorCount);
  if (printErrorCount) {
    ListWriteLn();
    ListWrite(PadLeft(std::to_string(errors_.size()), 5) + " error");
    if (errors_.size() != 1) ListWriteLn("s");
  }
}

}  // namespace cv
