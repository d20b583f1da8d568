#pragma once
// The scanner of a lexer definition: cuts a text into tokens by the definition's token rules and
// restyles them by its keyword rules.
//
// Patterns are read as the definitions store them: matched without regard to case unless a rule
// says otherwise, in free-spacing form (white space is ignored, an unescaped # starts a comment
// to the end of the pattern line), a dot matches no line break unless the pattern begins with
// "(?s)", $ matches at the end of a line, \Z at the end of the text and *? is a lazy repeat. CR LF,
// LF and a lone CR all end a line. At each position, after white space, the rules are tried in
// order and the first whose pattern matches at exactly that position gives a token spanning the
// match; a character at which no rule matches belongs to no token and scanning goes on at the
// next one.
//
// Design choice: positions are character positions in UTF-16 text (QString). Windows-1252 text
// decodes one byte to one character, so for the system's own byte strings a character position
// is a byte position; the editor layer hands its Unicode text over unchanged. Matching runs on
// the regular-expression engine of QtCore, the one part of Qt the editor core uses.
#include <QRegularExpression>
#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ide/editor/core/LexerDefinition.h"

namespace ide {

struct TLexToken {
  int start = 0;  // character position
  int length = 0;
  int kind = 0;          // token kind of the rule that matched
  int rule = -1;         // index of that token rule
  int style = -1;        // style index after the keyword rules, -1 for none
  int keywordRule = -1;  // index of the keyword rule that restyled the token, -1 for none

  int End() const { return start + length; }
  bool operator==(const TLexToken&) const = default;
};

class TLexerScanner {
 public:
  explicit TLexerScanner(TLexerDefinition definition);

  const TLexerDefinition& Definition() const { return definition_; }
  // Empty when every pattern compiled; else the rule name and the engine's message.
  const std::string& PatternError() const { return patternError_; }

  // Every token of the text, in order.
  std::vector<TLexToken> Tokenise(const QString& text) const;
  // Windows-1252 bytes.
  std::vector<TLexToken> Tokenise(std::string_view bytes) const;
  // The tokens from position `from`, which must not lie inside a token of the whole text (the
  // start of the text, or the end of a token, or a position between tokens), to the first
  // token that ends at or after `until`.
  std::vector<TLexToken> Tokenise(const QString& text, int from, int until) const;

  // The tokens of the text after an edit, from the tokens of the text before it: the edit
  // replaced `removed` characters at `position` by `inserted` characters, giving `text`. Tokens
  // well before the edit are kept, the text from the line before the edit's line is scanned
  // again, and as soon as the scan meets the start of an old token behind the edit, the old
  // tokens from there on are taken over, moved by the change in length. The result is the same
  // as Tokenise(text).
  std::vector<TLexToken> Retokenise(const QString& text, const std::vector<TLexToken>& before, int position,
                                    int removed, int inserted) const;

  // The style index of every character, -1 outside tokens and for tokens without a style.
  std::vector<int> StyleMap(const QString& text) const;
  std::vector<int> StyleMap(std::string_view bytes) const;

  // The token's text as Windows-1252 bytes (characters outside the code page become '?').
  static std::string TokenText(const QString& text, const TLexToken& token);

 private:
  struct TCompiledKeywords;
  // The token at pos, or one with rule -1 when no rule matches there.
  TLexToken TokenAt(const QString& text, int pos) const;
  void ApplyKeywords(const QString& text, TLexToken& token) const;

  TLexerDefinition definition_;
  std::vector<QRegularExpression> patterns_;
  std::vector<std::shared_ptr<const TCompiledKeywords>> keywords_;
  std::string patternError_;
};

// Windows-1252 bytes as the UTF-16 text the scanner and the editor read, one character per
// byte, and such text back as bytes (a character the code page lacks, a surrogate pair counting
// as one, becomes the replacement byte).
QString DecodeText(std::string_view bytes);
std::string EncodeText(QStringView text, char replacement = '?');

}  // namespace ide
