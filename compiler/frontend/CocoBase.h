#pragma once
// The run-time base of the compiler's grammars: every grammar is a scanner class derived from
// TCocoRScanner and a recursive-descent parser with one token of lookahead derived from
// TCocoRGrammar. The base holds the source buffer, the token positions, the error list, the
// listing and the events, and carries the compiler's position and error handling:
//   - a line offset subtracted from every reported line, and pinned positions, so that the tokens
//     of text a macro expansion spliced in report the place of the call;
//   - the syntax-error hook OnSyntaxError, which takes every syntax error by number and position
//     in place of the error list (the compile sequence points it at the diagnostics);
//   - the error distance: an error is passed on only when at least two tokens were read since the
//     previous one, so one fault gives one message;
//   - raw line reading for assembler blocks.
//
// Columns: the scanner's own column is the buffer index minus the index of the character that
// ended the previous line (-2 before the first line). Source text is always held with CR LF line
// ends (SetSourceLines / SetSourceText rejoin any other form), so the first character of a line has
// scanner column 2, and every position handed out subtracts 1, giving columns counted from 1.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/driver/cPosition.h"
#include "platform/Object.h"

namespace cv {

// Positions the parsers hand out are cv::TPosition (line then column, both from 1; (-1, -1) for
// none). Where one must fit one integer (name lists of the parsers) it is packed as
// column shl 16 or (line and 0xFFFF); lines above 65535 keep only their low 16 bits.
constexpr int32_t PackSourcePosition(TPosition position) {
  return static_cast<int32_t>((static_cast<uint32_t>(position.column) << 16) |
                              (static_cast<uint32_t>(position.line) & 0xFFFFu));
}
constexpr TPosition UnpackSourcePosition(int32_t packed) {
  const auto u = static_cast<uint32_t>(packed);
  return {static_cast<int32_t>(u & 0xFFFFu), static_cast<int32_t>(u >> 16)};
}

// Position record of one token, in the scanner's own terms.
struct TSymbolPosition {
  int32_t line = 0;
  int32_t column = 0;          // scanner column (reported column + 1)
  int32_t length = 0;          // characters
  int32_t bufferPosition = 0;  // index of the token's first character
  void Clear() { *this = TSymbolPosition{}; }
};

// One error kept in the grammar's error list (only when no syntax-error hook is set).
struct TCocoError {
  int errorCode = 0;
  int32_t column = 0;
  int32_t line = 0;
  std::string data;
  int kind = 0;  // 0 for syntax errors
};

// Error kinds of entries that are not syntax errors.
inline constexpr int kErrorKindSyntax = 0;
inline constexpr int kErrorKindSourceFile = 1;  // SourceFileName could not be read
inline constexpr int kErrorKindInternal = 2;    // a failure escaped the start production

enum class TGenListType { glNever, glAlways, glOnError };

// The framework's integer reading of a whole text: an optional "+" or "-" and decimal digits,
// nothing else. False for any other text (also for an empty one or an overflow).
bool TryParseInteger(std::string_view text, int32_t& value);

class TCocoRScanner;
class TCocoRGrammar;

using TNotifyEvent = std::function<void(TCocoRGrammar& sender)>;
using TAfterGenListEvent = std::function<void(TCocoRGrammar& sender, bool& printErrorCount)>;
using TBeforeCommentEvent = std::function<void(TCocoRScanner& sender, int32_t srcStreamPos)>;
using TAfterCommentEvent =
    std::function<void(TCocoRScanner& sender, int32_t srcStreamPos, const std::string& commentStr)>;
using TCustomErrorEvent =
    std::function<std::string(TCocoRGrammar& sender, int errorCode, const std::string& data)>;
using TErrorEvent = std::function<void(TCocoRGrammar& sender, const TCocoError& error)>;
using TFailureEvent = std::function<void(TCocoRGrammar& sender, int numErrors)>;
using TStatusUpdateProc =
    std::function<void(TCocoRGrammar& sender, const std::string& status, int32_t lineNum)>;
// The syntax-error hook: every syntax error by number and reported position.
using TSyntaxErrorEvent = std::function<void(TCocoRGrammar& sender, int errorNumber, TPosition position)>;

// A set of token numbers for the grammars' decisions: bit k of word w stands for symbol 16w + k.
// Room for symbols 0 to 159, the terminals, the error token and the first marker.
class TCocoSet {
 public:
  static constexpr int kWords = 10;
  constexpr TCocoSet() = default;
  constexpr TCocoSet(std::initializer_list<int> symbols) {
    for (int s : symbols) Include(s);
  }
  constexpr void Include(int symbol) {
    if (symbol >= 0 && symbol < kWords * 16)
      words_[symbol / 16] = static_cast<uint16_t>(words_[symbol / 16] | (1u << (symbol % 16)));
  }
  constexpr bool Contains(int symbol) const {
    return symbol >= 0 && symbol < kWords * 16 && (words_[symbol / 16] >> (symbol % 16)) & 1u;
  }
  constexpr uint16_t Word(int w) const { return words_[w]; }

 private:
  std::array<uint16_t, kWords> words_{};
};

// Base of every scanner.
class TCocoRScanner : public plat::TObject {
 public:
  using TCharFunction = uint8_t (TCocoRScanner::*)(int32_t index) const;
  static constexpr uint8_t kCR = 13;
  static constexpr uint8_t kLF = 10;
  static constexpr int32_t kMaxTokenText = 255;

  TCocoRScanner();
  ~TCocoRScanner() override;
  TCocoRScanner(const TCocoRScanner&) = delete;
  TCocoRScanner& operator=(const TCocoRScanner&) = delete;

  // Reads the next token. On entry `symbol` holds the number of the token the parser has just
  // consumed (it decides the reference line); on return it holds the new token's number.
  virtual void NextToken(int& symbol) = 0;
  // Advances one character.
  virtual void NextChar() = 0;

  // The byte at that index; 0 at or beyond the source length and for the byte 26.
  uint8_t CharAt(int32_t index) const;
  // The same, with a to z upper-cased.
  uint8_t UpperCharAt(int32_t index) const;
  // The token's text read from its buffer position; a length above 255 is cut to 255, in the
  // record too.
  std::string TokenText(TSymbolPosition& pos, TCharFunction charFunction) const;
  // TokenText in the letter case of the source.
  std::string GetString(TSymbolPosition& pos) const;

  // Start of a parse: appends the terminating 0 byte, clears the token positions and reads the
  // first character. Pins and the line offset are kept.
  void Reset();

  // Adds the text's integer value to the line offset; a text that is no integer sets it to 0.
  void AddLineOffset(std::string_view text);
  void PinPosition(int32_t line, int32_t column);
  void PinForLine();
  void RestorePin();
  bool IsPinned() const { return pinMode_ == 1 || pinMode_ == 2; }

  // The position of the token just consumed as the parsers take it: its line when it was an
  // identifier, otherwise the line of the token before it; its column. Pinned when pinned.
  TPosition ReferencePosition();
  // The same with the consumed token's own line.
  TPosition LastTokenPosition();

  std::string& SourceStream() { return source_; }
  const std::string& SourceStream() const { return source_; }

  // What the grammars and tests read of the scanner state.
  const TSymbolPosition& CurrentSymbol() const { return currentSymbol_; }
  const TSymbolPosition& LastSymbol() const { return lastSymbol_; }
  uint8_t CurrentChar() const { return currentChar_; }
  uint8_t PreviousChar() const { return previousChar_; }
  int32_t CurrentLine() const { return currentLine_; }
  int32_t BufferPosition() const { return bufferPosition_; }
  int32_t LineOffset() const { return lineOffset_; }
  int PinMode() const { return pinMode_; }
  TPosition PinnedPosition() const { return {pinnedLine_, pinnedColumn_}; }

  // Status updates with each new line; the grammar is the Sender.
  void SetStatusHandler(TStatusUpdateProc handler, TCocoRGrammar* sender);
  // Where the scanner's own error reports go (set by the grammar's parse).
  using TScannerErrorHandler =
      std::function<void(int errorNumber, const TSymbolPosition& pos, int kind, const std::string& data)>;
  void SetErrorHandler(TScannerErrorHandler handler) { errorHandler_ = std::move(handler); }

  // Comment events of the grammars that publish them (the generated scanner calls them).
  TBeforeCommentEvent BeforeComment;
  TAfterCommentEvent AfterComment;

 protected:
  friend class TCocoRGrammar;

  // The framework's character advance: remember the previous character, step one and count a
  // line at a CR or at an LF not preceded by a CR.
  void StepChar();
  // Counts one line ending at `index` (the CR or lone LF) and reports it.
  void CountLine(int32_t index);
  // Step 2 of every NextToken: the consumed token becomes the last symbol and the position
  // queries take its place; the current symbol starts at the current character.
  void ShiftPositions(int consumedSymbol);

  // In the order the framework keeps them.
  int32_t tokenStart_ = 0;
  int32_t bufferPosition_ = -1;
  int32_t contextLength_ = 0;
  TCharFunction charFunction_ = &TCocoRScanner::CharAt;
  TSymbolPosition lastSymbol_;
  uint8_t currentChar_ = 0;
  int32_t currentLine_ = 1;
  uint8_t previousChar_ = 0;
  TSymbolPosition currentSymbol_;
  int32_t pendingLineEnds_ = 0;
  TStatusUpdateProc statusHandler_;
  TCocoRGrammar* statusSender_ = nullptr;
  TScannerErrorHandler errorHandler_;
  int32_t sourceLength_ = 0;
  std::string source_;
  int32_t lineStart_ = -2;
  int32_t lineOffset_ = 0;
  int pinMode_ = 0;
  int32_t referenceLine_ = 1;
  int32_t referenceColumn_ = 1;
  int32_t lastLine_ = 1;
  int32_t lastColumn_ = 1;
  int32_t pinnedLine_ = 0;
  int32_t pinnedColumn_ = 0;
  std::array<uint8_t, 256> startState_{};

 private:
  TPosition Reported(int32_t line, int32_t column);
};

// Base of every parser.
class TCocoRGrammar : public plat::TObject {
 public:
  // `lastTerminal`: the grammar's highest terminal number; tokens above it are pragmas.
  explicit TCocoRGrammar(int lastTerminal);
  ~TCocoRGrammar() override;
  TCocoRGrammar(const TCocoRGrammar&) = delete;
  TCocoRGrammar& operator=(const TCocoRGrammar&) = delete;

  // Events.
  TNotifyEvent AfterParse, BeforeGenList, BeforeParse, OnSuccess;
  TAfterGenListEvent AfterGenList;
  TCustomErrorEvent OnCustomError;
  TErrorEvent OnError;
  TFailureEvent OnFailure;
  // When set, syntax errors go here and the error list stays empty.
  TSyntaxErrorEvent OnSyntaxError;

  bool ClearSourceStream = true;
  TGenListType GenListWhen = TGenListType::glOnError;
  // File to load before parsing; empty when the caller fills the source stream.
  std::string SourceFileName;

  // Setting the status handler also hands it to the scanner.
  void SetOnStatusUpdate(TStatusUpdateProc handler);
  const TStatusUpdateProc& OnStatusUpdate() const { return onStatusUpdate_; }

  // The scanner's source stream.
  std::string& SourceStream();
  // Saves lines into the source stream as a string list does: CR LF after every line.
  void SetSourceLines(const std::vector<std::string>& lines);
  // Saves text into the source stream with its line ends (CR LF, LF or a lone CR) made CR LF.
  void SetSourceText(std::string_view text);

  // The parse, as every grammar runs it: errors cleared, source loaded, events, error distance 2,
  // scanner reset, first symbol, start production, listing, success or failure event.
  void Execute();
  // True when the error list is empty and no error went to OnSyntaxError.
  bool Successful() const;

  // The message for an error number (each grammar supplies its list; see FallbackErrorText).
  virtual std::string ErrorText(int errorNumber, const std::string& data);
  // Fetches the next symbol; tokens above the last terminal are pragmas, skipped here.
  virtual void NextSymbol();
  // "Version: " major "." minor " Release " release " Build " build, from the grammar's numbers.
  virtual std::string Version() const;

  // Text of the last symbol and of the current symbol, in the letter case of the source.
  std::string LexString();
  std::string LookAheadString();

  // Raw reading: the characters from `index` up to the first CR, LF or 0; the index moves past
  // the terminator (and past the LF of a CR LF, which also makes the listing column offset 0).
  // `atEnd` is true when the line is empty and the terminator was 0.
  void ReadLine(int32_t& index, std::string& text, bool& atEnd);
  // When the current symbol is `terminal`: clears the skip flag and sets `line` to the reference
  // line minus 1. In every case fetches the next symbol.
  void SkipPast(int terminal, int32_t& line);

  void ClearErrors();
  void GenerateListing();
  void ListWrite(std::string_view text);
  void ListWriteLn(std::string_view text = {});

  const std::vector<TCocoError>& Errors() const { return errors_; }
  const std::string& Listing() const { return listing_; }
  int CurrentSymbolNumber() const { return currentSymbol_; }
  int ErrorDistance() const { return errorDistance_; }
  int LastTerminal() const { return lastTerminal_; }
  bool SkipFlag() const { return skipFlag_; }
  TCocoRScanner& Scanner() { return *scanner_; }

  // How deep productions that contain themselves (parenthesised expressions, nested blocks) may
  // nest. A text nested deeper is not parsed any further: the hand-written descent would
  // otherwise run out of stack on a few kilobytes of parentheses.
  static constexpr int kMaxNesting = 256;
  // True once the text nested deeper than kMaxNesting in this parse.
  bool NestingExceeded() const { return nestingExceeded_; }

 protected:
  // Held by every production that can contain itself, for as long as it runs. Ok() is false when
  // the production lies deeper than kMaxNesting: it must then return at once. The first time
  // that happens the grammar reports it (ReportNestingTooDeep), and from then on every symbol
  // read is the end of the text and no further syntax error is reported, so every production
  // above it ends as well.
  class TNestingGuard {
   public:
    explicit TNestingGuard(TCocoRGrammar& grammar);
    ~TNestingGuard() { --grammar_.nesting_; }
    TNestingGuard(const TNestingGuard&) = delete;
    TNestingGuard& operator=(const TNestingGuard&) = delete;
    bool Ok() const { return ok_; }

   private:
    TCocoRGrammar& grammar_;
    bool ok_;
  };
  // Reports the nesting limit at the current symbol: "Nesting too deep" (197) in the current file.
  virtual void ReportNestingTooDeep(TPosition pos);

  // The grammar's start production.
  virtual void ParseStart() = 0;
  // The four numbers of Version.
  virtual std::array<int, 4> VersionNumbers() const { return {0, 0, 0, 0}; }

  // Takes `terminal` when it is the current symbol, else reports it as expected.
  void Expect(int terminal);
  // Reports error `errorNumber` at the current symbol (at the last symbol with column 0 right
  // after a line end), when at least two symbols were read since the previous error.
  void SynError(int errorNumber);
  // Hands an error to OnSyntaxError or records it in the error list.
  void StoreError(int errorNumber, const TSymbolPosition& pos, int kind, const std::string& data);
  // For numbers outside the grammar's list: OnCustomError when set, else "Error: " and the
  // number, with " (" data ")" when the data is not blank.
  std::string FallbackErrorText(int errorNumber, const std::string& data);
  // Called by the derived grammar's constructor with its scanner (owned by the derived grammar).
  void SetScanner(TCocoRScanner* scanner);
  // The symbol fetch counts every terminal it delivers towards the error distance.
  void CountSymbol() { ++errorDistance_; }

  bool skipFlag_ = false;
  int errorDistance_ = 2;
  std::vector<TCocoError> errors_;
  std::string listing_;
  int listingColumnOffset_ = 1;
  bool syntaxErrorReported_ = false;
  int currentSymbol_ = 0;

 private:
  int nesting_ = 0;
  bool nestingExceeded_ = false;

  void LoadSourceFile();
  void WriteListingError(const std::string& line, const TCocoError& error);
  std::string ErrorMessage(const TCocoError& error);

  TCocoRScanner* scanner_ = nullptr;
  int lastTerminal_;
  TStatusUpdateProc onStatusUpdate_;
};

}  // namespace cv
