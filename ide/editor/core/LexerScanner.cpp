// Tokenising by the rules of a lexer definition. Each pattern is compiled once, with the newline
// convention set to any of CR LF, LF and CR so that "." and "$" see every line end the system
// accepts, and matched anchored at the scanning position.
#include "ide/editor/core/LexerScanner.h"

#include <algorithm>
#include <unordered_set>

#include "platform/Cp1252.h"
#include "platform/Text.h"

namespace ide {

struct TLexerScanner::TCompiledKeywords {
  std::unordered_set<std::string> words;
  bool caseSensitive = false;
};

namespace {

bool IsBlank(QChar c) {
  const char16_t u = c.unicode();
  return u == ' ' || u == '\t' || u == '\r' || u == '\n' || u == '\f' || u == '\v';
}

// The token's text for a word-list comparison: ASCII folded to lower case unless case counts;
// any other character becomes a byte no listed word holds.
std::string WordKey(QStringView text, bool caseSensitive) {
  std::string key;
  key.reserve(text.size());
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= 0x80) {
      key += '\x01';
    } else {
      char b = static_cast<char>(u);
      if (!caseSensitive && b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
      key += b;
    }
  }
  return key;
}

}  // namespace

QString DecodeText(std::string_view bytes) {
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  // Every byte is a character of the Basic Multilingual Plane: one UTF-16 unit each.
  for (char b : bytes) *out++ = QChar(static_cast<char16_t>(plat::Cp1252ToUnicode(static_cast<uint8_t>(b))));
  return text;
}

std::string EncodeText(QStringView text, char replacement) {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t c = text[i].unicode();
    // A surrogate pair is one character, and none the code page holds.
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    const auto b = plat::UnicodeToCp1252(c);
    bytes += b ? static_cast<char>(*b) : replacement;
  }
  return bytes;
}

TLexerScanner::TLexerScanner(TLexerDefinition definition) : definition_(std::move(definition)) {
  for (const TTokenRule& rule : definition_.rules) {
    QRegularExpression::PatternOptions options = QRegularExpression::ExtendedPatternSyntaxOption |
                                                 QRegularExpression::MultilineOption |
                                                 QRegularExpression::DontCaptureOption;
    if (!rule.caseSensitive) options |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression re(QStringLiteral("(*ANYCRLF)") + QString::fromStdString(rule.pattern), options);
    if (!re.isValid() && patternError_.empty())
      patternError_ = rule.name + ": " + re.errorString().toStdString();
    re.optimize();
    patterns_.push_back(std::move(re));
  }
  for (const TKeywordRule& rule : definition_.keywordRules) {
    auto compiled = std::make_shared<TCompiledKeywords>();
    compiled->caseSensitive = rule.caseSensitive;
    for (const std::string& w : rule.words)
      compiled->words.insert(rule.caseSensitive ? w : plat::LowerAscii(w));
    keywords_.push_back(std::move(compiled));
  }
}

void TLexerScanner::ApplyKeywords(const QString& text, TLexToken& token) const {
  for (size_t i = 0; i < keywords_.size(); ++i) {
    const TKeywordRule& rule = definition_.keywordRules[i];
    if (rule.tokenKind != token.kind) continue;
    const TCompiledKeywords& set = *keywords_[i];
    if (set.words.count(WordKey(QStringView(text).mid(token.start, token.length), set.caseSensitive))) {
      token.style = rule.style;
      token.keywordRule = static_cast<int>(i);
      return;
    }
  }
}

TLexToken TLexerScanner::TokenAt(const QString& text, int pos) const {
  TLexToken token;
  for (size_t r = 0; r < patterns_.size(); ++r) {
    // The subject is never checked for UTF-16 validity: that check costs the length of the rest
    // of the text on every call, and the editor's text and decoded bytes are always valid.
    const QRegularExpressionMatch m =
        patterns_[r].match(text, pos, QRegularExpression::NormalMatch,
                           QRegularExpression::AnchorAtOffsetMatchOption |
                               QRegularExpression::DontCheckSubjectStringMatchOption);
    // An empty match would give no token and no progress: the rule does not apply here.
    if (!m.hasMatch() || m.capturedLength(0) == 0) continue;
    token.start = pos;
    token.length = static_cast<int>(m.capturedLength(0));
    token.rule = static_cast<int>(r);
    token.kind = definition_.rules[r].kind;
    token.style = definition_.rules[r].style;
    ApplyKeywords(text, token);
    break;
  }
  return token;
}

std::vector<TLexToken> TLexerScanner::Tokenise(const QString& text, int from, int until) const {
  std::vector<TLexToken> tokens;
  const int size = static_cast<int>(text.size());
  int pos = std::max(0, from);
  while (pos < size && pos < until) {
    if (IsBlank(text[pos])) {
      ++pos;
      continue;
    }
    const TLexToken token = TokenAt(text, pos);
    if (token.rule < 0) {
      ++pos;  // no rule matches: the character belongs to no token
      continue;
    }
    pos = token.End();
    tokens.push_back(token);
  }
  return tokens;
}

std::vector<TLexToken> TLexerScanner::Retokenise(const QString& text, const std::vector<TLexToken>& before,
                                                 int position, int removed, int inserted) const {
  const int size = static_cast<int>(text.size());
  const int delta = inserted - removed;
  // Restart at the start of the line before the edit's line, or earlier at the start of a token
  // that runs over that point: a rule that failed at a position may have looked at the rest of
  // its line, never further.
  int restart = std::clamp(position, 0, size);
  for (int lines = 0; lines < 2 && restart > 0; ++lines) {
    --restart;
    while (restart > 0 && text[restart - 1] != QChar('\n') && text[restart - 1] != QChar('\r')) --restart;
  }
  auto firstAffected = std::lower_bound(before.begin(), before.end(), restart,
                                        [](const TLexToken& t, int p) { return t.End() < p; });
  if (firstAffected != before.end()) restart = std::min(restart, firstAffected->start);
  std::vector<TLexToken> tokens(before.begin(), firstAffected);
  // Old tokens behind the edit, where a scan arriving at an old token's moved start goes on
  // exactly as the old scan did.
  auto behind = std::lower_bound(before.begin(), before.end(), position + removed,
                                 [](const TLexToken& t, int p) { return t.start < p; });
  int pos = restart;
  while (pos < size) {
    if (IsBlank(text[pos])) {
      ++pos;
      continue;
    }
    while (behind != before.end() && behind->start + delta < pos) ++behind;
    if (behind != before.end() && behind->start + delta == pos) {
      for (auto it = behind; it != before.end(); ++it) {
        TLexToken moved = *it;
        moved.start += delta;
        tokens.push_back(moved);
      }
      return tokens;
    }
    const TLexToken token = TokenAt(text, pos);
    if (token.rule < 0) {
      ++pos;
      continue;
    }
    pos = token.End();
    tokens.push_back(token);
  }
  return tokens;
}

std::vector<TLexToken> TLexerScanner::Tokenise(const QString& text) const {
  return Tokenise(text, 0, static_cast<int>(text.size()));
}

std::vector<TLexToken> TLexerScanner::Tokenise(std::string_view bytes) const {
  return Tokenise(DecodeText(bytes));
}

std::vector<int> TLexerScanner::StyleMap(const QString& text) const {
  std::vector<int> map(static_cast<size_t>(text.size()), -1);
  for (const TLexToken& t : Tokenise(text))
    for (int i = t.start; i < t.End(); ++i) map[i] = t.style;
  return map;
}

std::vector<int> TLexerScanner::StyleMap(std::string_view bytes) const {
  return StyleMap(DecodeText(bytes));
}

std::string TLexerScanner::TokenText(const QString& text, const TLexToken& token) {
  return EncodeText(QStringView(text).mid(token.start, token.length));
}

}  // namespace ide
