#pragma once
// The import-list end finder. An IMPORTS list may run over several lines without continuation
// marks, each line ending after a comma; the preprocessor must keep all of them in the directive
// text while it blanks every other plain line. TCorvanePreprocessorInclude reads one list from
// its IMPORTS word on and records where its last item stands:
//
//   PreIncludeList = "IMPORTS" PreIncludeItem {"," PreIncludeItem}.
//   PreIncludeItem = TokenIdentifier | TokenString.
//
// Nothing after the list is examined, and a malformed list stops the recording at its last good
// item; the directive grammar reports the fault itself later.
//
// Design choice: the end position is the line of the item's own token. (The reference position
// would give a string item the line of the comma before it, so a list ending in a string alone on
// its line lost that line.)
#include "compiler/frontend/CocoBase.h"

namespace cv {

namespace include_sym {
enum : int { tEof = 0, tIdentifier, tString, tImports, tComma, tNoSym };
}  // namespace include_sym

class TCorvanePreprocessorIncludeScanner final : public TCocoRScanner {
 public:
  TCorvanePreprocessorIncludeScanner();
  void NextToken(int& symbol) override;
  void NextChar() override { StepChar(); }

 private:
  void Advance() {
    NextChar();
    ++currentSymbol_.length;
  }
  uint8_t Peek() const { return (this->*charFunction_)(bufferPosition_ + 1); }
  // A block comment from `open` to `close` (two characters each for "(*" "*)"), nesting.
  void SkipBlock(uint8_t open1, uint8_t open2, uint8_t close1, uint8_t close2);
  int ScanToken();
};

class TCorvanePreprocessorInclude final : public TCocoRGrammar {
 public:
  TCorvanePreprocessorInclude();

  // (line, column) of the last item read; (0, 0) until one has been read.
  TPosition EndPosition() const { return endPosition_; }

  std::string ErrorText(int errorNumber, const std::string& data) override;

 protected:
  void ParseStart() override;
  std::array<int, 4> VersionNumbers() const override { return {0, 0, 0, 1015}; }

 private:
  void PreIncludeItem();

  TCorvanePreprocessorIncludeScanner scanner_;
  TPosition endPosition_{0, 0};
};

}  // namespace cv
