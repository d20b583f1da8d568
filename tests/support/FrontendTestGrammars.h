#pragma once
// Two small grammars on the language scanner for the front end's tests:
//   - TTokenRecorder reads every token of a text up to EOF and records its kind, its text and the
//     two positions the parsers take right after consuming it, so a test can compare whole token
//     streams (of both grammars' scanners) against a table;
//   - TScriptGrammar runs a test's own steps as its start production (Expect, SynError,
//     NextSymbol ...), to drive the framework's error handling token by token.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/frontend/CorvaneScanner.h"
#include "compiler/frontend/CorvaneSyntaxTexts.h"

namespace cvtest {

inline std::unique_ptr<cv::TCorvaneScanner> MakeLanguageScanner(cv::TCorvaneNumbering numbering) {
  if (numbering == cv::TCorvaneNumbering::Pass) return std::make_unique<cv::TCorvanePassScanner>();
  return std::make_unique<cv::TCorvaneBasicScanner>();
}

// A language grammar with the declaration pass's production texts (enough for error texts).
class TTestLanguageGrammar : public cv::TCorvaneLanguageGrammar {
 public:
  explicit TTestLanguageGrammar(cv::TCorvaneNumbering numbering)
      : cv::TCorvaneLanguageGrammar(MakeLanguageScanner(numbering)) {}

 protected:
  const char* ProductionErrorText(int number) const override {
    return Numbering() == cv::TCorvaneNumbering::Pass ? cv::PassProductionErrorText(number) : nullptr;
  }
};

struct TRecordedToken {
  int kind = 0;
  std::string text;
  cv::TPosition last;       // LastTokenPosition after consuming the token
  cv::TPosition reference;  // ReferencePosition after consuming the token
};

class TTokenRecorder : public TTestLanguageGrammar {
 public:
  using TTestLanguageGrammar::TTestLanguageGrammar;
  std::vector<TRecordedToken> tokens;

 protected:
  void ParseStart() override {
    // A bound far above any test text: a scanner that stopped advancing fails instead of hanging.
    for (int guard = 0; guard < 100000; ++guard) {
      TRecordedToken t;
      t.kind = CurrentSymbolNumber();
      t.text = LookAheadString();
      NextSymbol();
      t.last = Scanner().LastTokenPosition();
      t.reference = Scanner().ReferencePosition();
      tokens.push_back(t);
      if (t.kind == cv::PassSym::tEof) return;
    }
  }
};

// The token stream of a text; `normalise` makes its line ends CR LF first, as every caller of the
// grammars does.
inline std::vector<TRecordedToken> ScanTokens(std::string_view text, cv::TCorvaneNumbering numbering,
                                              bool normalise = true) {
  TTokenRecorder g(numbering);
  if (normalise)
    g.SetSourceText(text);
  else
    g.SourceStream().assign(text);
  g.Execute();
  return g.tokens;
}

class TScriptGrammar : public TTestLanguageGrammar {
 public:
  using cv::TCocoRGrammar::Expect;
  using cv::TCocoRGrammar::skipFlag_;
  using cv::TCocoRGrammar::StoreError;
  using cv::TCocoRGrammar::SynError;
  using TTestLanguageGrammar::TTestLanguageGrammar;

  std::function<void(TScriptGrammar&)> script;
  // Steps past `count` symbols.
  void Skip(int count) {
    for (int i = 0; i < count; ++i) NextSymbol();
  }

 protected:
  void ParseStart() override {
    if (script) script(*this);
  }
  std::array<int, 4> VersionNumbers() const override { return {1, 2, 3, 4}; }
};

}  // namespace cvtest
