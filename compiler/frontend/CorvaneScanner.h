#pragma once
// The language scanner of Corvane BASIC and the symbol fetch of the two language grammars.
//
// The declaration pass and the main parser must read identical token streams: the main parser
// finds the declaration pass's nodes again by token position. So there is one scanner,
// TCorvaneScanner, and the two grammars' scanners TCorvanePassScanner and TCorvaneBasicScanner are
// the same machine with two differences only: the token numbering ("." and "VOLATILE" exchange 43
// and 47, CorvaneTokens.h) and the comment hooks, which only the main parser's scanner calls.
// Likewise TCorvaneLanguageGrammar holds the one symbol fetch that acts on the position markers
// "?Lk" (pin the following tokens to a macro call's place) and "?Ln" (take the expansion's line
// ends off the line count), and the error texts of the terminals; TCorvanePass and TCorvaneBasic
// derive from it.
//
// The scanner reads every character upper-cased (keywords, digits of every radix and the marker
// letters are case-insensitive); token texts come from the raw buffer in the source's case.
// Text must reach it with CR LF line ends (TCocoRGrammar::SetSourceLines / SetSourceText).
//
// Continuation lines: "_" followed by blanks and a line end joins the next line to this one; the
// line ends it passes are counted, so positions after it stay on the source's lines. A
// continuation always ends the token before it (it is a separator, like a blank), and inside a
// string literal "_" is an ordinary character.
#include <cstdint>
#include <memory>
#include <string>

#include "compiler/frontend/CocoBase.h"
#include "compiler/frontend/CorvaneGrammarWords.h"
#include "compiler/frontend/CorvaneTokens.h"

namespace cv {

class TCorvaneScanner : public TCocoRScanner {
 public:
  explicit TCorvaneScanner(TCorvaneNumbering numbering);

  void NextToken(int& symbol) override;
  void NextChar() override;

  TCorvaneNumbering Numbering() const { return numbering_; }

  // Used by the symbol fetch after a marker: the current token's position goes back to the
  // previous token's, and the previous token's to `lastBefore`, so that the marker leaves no
  // trace in the positions.
  void ForgetMarker(const TSymbolPosition& lastBefore);
  // Ends any pin: the following positions are the tokens' own.
  void EndPin() { pinMode_ = 0; }

 protected:
  // Comment hooks of the main parser's scanner; the declaration pass's scanner calls none.
  virtual void CommentCheckBegins(int32_t offset) {}
  virtual void CommentCheckEnded(int32_t offset, const std::string& text) {}
  virtual bool WantsCommentText() const { return false; }

 private:
  enum TStart : uint8_t {
    kStartError,
    kStartEof,
    kStartWord,
    kStartDecimal,
    kStartDollar,
    kStartPercent,
    kStartAmpersand,
    kStartQuote,
    kStartEol,
    kStartMarker,
    kStartSingle,
    kStartOperator,
  };

  struct TCharState {
    int32_t bufferPosition, lineStart, line;
    uint8_t current, previous;
  };

  void FillStartStates();
  bool ContinuationAt(int32_t index) const;
  void SkipContinuation();
  bool RunCommentCheck();
  bool CommentCheck(int32_t& textEnd);
  bool LineComment(int32_t& textEnd);
  bool BlockComment(int32_t& textEnd);
  TCharState SaveCharState() const;
  void RestoreCharState(const TCharState& state);

  // One step inside a token; false when the new character cannot belong to the same token
  // (a continuation lay between).
  bool Advance();
  int ScanToken();
  int ScanWord();
  int ScanNumber();
  int ScanRadixDigits(bool (*isDigit)(uint8_t), int kind, bool more);
  int ScanAmpersand();
  int ScanString();
  int ScanMarker();
  int ScanOperator();
  int Own(int passNumber) const { return FromPassNumber(passNumber, numbering_); }

  TCorvaneNumbering numbering_;
  bool inString_ = false;
  bool continuationPassed_ = false;
};

// The declaration pass's scanner.
class TCorvanePassScanner final : public TCorvaneScanner {
 public:
  TCorvanePassScanner() : TCorvaneScanner(TCorvaneNumbering::Pass) {}
};

// The main parser's scanner: as the pass's, in its own numbering, with the comment hooks
// BeforeComment (the scanner, the offset) before each comment check and AfterComment (the scanner,
// the offset after the check, the comment's text or "" when there was none) after it.
class TCorvaneBasicScanner final : public TCorvaneScanner {
 public:
  TCorvaneBasicScanner() : TCorvaneScanner(TCorvaneNumbering::Basic) {}

 protected:
  void CommentCheckBegins(int32_t offset) override;
  void CommentCheckEnded(int32_t offset, const std::string& text) override;
  bool WantsCommentText() const override { return static_cast<bool>(AfterComment); }
};

// Base of TCorvanePass and TCorvaneBasic: owns the scanner, fetches symbols acting on the
// markers, and gives the terminals' error texts in the scanner's numbering.
class TCorvaneLanguageGrammar : public TCocoRGrammar {
 public:
  explicit TCorvaneLanguageGrammar(std::unique_ptr<TCorvaneScanner> scanner);
  ~TCorvaneLanguageGrammar() override;

  // Tokens are fetched until one is a terminal or the error token; each such token counts towards
  // the error distance. "?Lk<lllll><ccc>": the following tokens report that line and column (a
  // text that is not numeric is ignored). "?Ln<n>": n is added to the line offset; the pin stays
  // until the token after the marker is consumed, so that the expansion's last token, whose
  // position is taken after the lookahead was read, still reports the call. That token then
  // decides: on a later line of the text than the marker it ends the pin (the macro expansion
  // puts the rest of the call's line there, at its source columns); on the marker's line the pin
  // is kept while the tokens stay on the pinned line.
  void NextSymbol() override;
  // 0 to 157: the terminal in the grammar's numbering and " expected"; 158 "not expected"; from
  // 159 the grammar's ProductionErrorText; any other number the framework's fallback.
  std::string ErrorText(int errorNumber, const std::string& data) override;

  TCorvaneScanner& LanguageScanner() { return *languageScanner_; }
  TCorvaneNumbering Numbering() const { return languageScanner_->Numbering(); }

 protected:
  // The grammar's texts for its production numbers (159 and above); null for a number outside
  // its list.
  virtual const char* ProductionErrorText(int errorNumber) const { return nullptr; }

  // ---- what both grammars read alike; terminals in the grammar's own numbering ----
  int La() const { return CurrentSymbolNumber(); }
  void Get() { NextSymbol(); }
  bool Is(int terminal) const { return La() == terminal; }
  // The token just consumed, in the letter case of the source, and its reference position.
  std::string Lex() { return LexString(); }
  TPosition Pos() { return Scanner().ReferencePosition(); }
  // At an EOL or ":".
  bool AtLineEnd() const;
  // The optional line ends after punctuation.
  void OptNl();
  // An integer type's word (BYTE, SBYTE, SHORT, USHORT, INTEGER, LONG, UINTEGER, ULONG: the
  // types an ENUM may take).
  bool IsIntegerType(int terminal) const;
  // A basic type's word (the integer types, BOOLEAN, BIT, CHAR, SINGLE, DOUBLE and STRING).
  bool IsBasicType(int terminal) const;
  // The type word's lower-case name ("LONG" is "integer", "ULONG" "uinteger"), taken; "STRING"
  // gives "string" when allowed. Anything else reports the error and gives "".
  std::string TypeWord(int error, bool allowString = true);
  // The module-level declaration the word opens (TDeclarationWord::none for none).
  TDeclarationWord DeclarationWord(int terminal) const;
  bool StartsDeclaration(int terminal) const { return DeclarationWord(terminal) != TDeclarationWord::none; }
  // The statement production the word opens (TStatementWord::none for none).
  TStatementWord StatementWord(int terminal) const;
  bool StartsStatement(int terminal) const { return StatementWord(terminal) != TStatementWord::none; }
  // An item of a block of statements: a statement, or a local DIM, STATIC or CONST.
  bool StartsBlockItem(int terminal) const;
  // A number in any radix.
  bool IsNumber(int terminal) const;
  // The first word of a designator: an identifier, a conversion word or a system word.
  bool StartsDesignator(int terminal) const;
  // The type name a conversion word (CBOOL ... CSTR) stands for, or none.
  const char* ConversionName(int terminal) const;
  bool IsTypeCast(int terminal) const { return ConversionName(terminal) != nullptr; }
  // The kind code of a system word (SIZEOF, UBOUND ... CHECKPARAM) in the expression nodes, or 0.
  uint8_t SystemKind(int terminal) const;
  bool IsSystemProc(int terminal) const { return SystemKind(terminal) != 0; }
  // The word after EXIT (exit set) or CONTINUE that names the block left: DO, FOR and WHILE for
  // both, SUB, FUNCTION, INTERRUPT and SELECT for EXIT only.
  bool LeaveTarget(bool exit, int terminal) const;
  // The operator code (CorvaneGrammarWords.h) of a two-operand operator of an expression level
  // (13 XOR up to 1 "^"), or 0.
  uint8_t BinaryCode(int level, int terminal) const;
  // The operator code of a compound assignment ("^=" ... ">>="), or 0.
  uint8_t CompoundCode(int terminal) const;

 private:
  std::unique_ptr<TCorvaneScanner> languageScanner_;
  bool linePinPending_ = false;  // a "?Ln" was read with the current token
  int32_t markerLine_ = 0;       // the text line the "?Ln" stood on
};

}  // namespace cv
