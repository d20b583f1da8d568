// The range finder keeps a stack of open ranges and, per comment-run construct, the run being
// read; the level pass turns the closed ranges into per-line levels with a difference array.
#include "ide/editor/core/LexerFolding.h"

#include <algorithm>

#include "platform/Text.h"

namespace ide {

namespace {

// Tokens longer than this are never compared with a word (no listed word is this long).
constexpr int kLongestWord = 40;

bool InWords(const std::string& key, const std::vector<std::string>& words) {
  return !key.empty() && std::find(words.begin(), words.end(), key) != words.end();
}

class TRangeFinder {
 public:
  TRangeFinder(const TLexerDefinition& definition, const QString& text, const std::vector<TLexToken>& tokens)
      : text_(text), tokens_(tokens) {
    // Conditions with their words in lower case, so a test is a plain comparison.
    for (const TFoldConstruct& c : definition.constructs) {
      TFoldConstruct lowered = c;
      for (TTokenTest& t : lowered.start)
        for (std::string& w : t.words) w = plat::LowerAscii(w);
      for (TFoldCondition& end : lowered.ends)
        for (TTokenTest& t : end)
          for (std::string& w : t.words) w = plat::LowerAscii(w);
      constructs_.push_back(std::move(lowered));
    }
    keys_.reserve(tokens.size());
    for (const TLexToken& t : tokens)
      keys_.push_back(t.length <= kLongestWord ? plat::LowerAscii(TLexerScanner::TokenText(text, t))
                                               : std::string());
    runStart_.assign(constructs_.size(), -1);
  }

  std::vector<TFoldRange> Run() {
    for (int i = 0; i < static_cast<int>(tokens_.size()); ++i) {
      if (tokens_[i].kind != kCommentKind) CloseRuns(i - 1);
      CloseByEnd(i);
      OpenByStart(i);
    }
    CloseRuns(static_cast<int>(tokens_.size()) - 1);
    std::stable_sort(ranges_.begin(), ranges_.end(), [](const TFoldRange& a, const TFoldRange& b) {
      return a.startToken != b.startToken ? a.startToken < b.startToken : a.endToken > b.endToken;
    });
    return std::move(ranges_);
  }

 private:
  static constexpr int kCommentKind = 1;

  bool Test(const TTokenTest& test, int index) const {
    const TLexToken& t = tokens_[index];
    const std::string& key = keys_[index];
    switch (test.test) {
      case TTokenTest::Kind::Word:
        return t.kind == 2 && InWords(key, test.words);
      case TTokenTest::Kind::NotWord:
        return !InWords(key, test.words);
      case TTokenTest::Kind::Name:
        return t.kind == 2;
      case TTokenTest::Kind::Symbol:
        return t.kind == 3 && InWords(key, test.words);
      case TTokenTest::Kind::OfKind:
        return t.kind == test.kind;
      case TTokenTest::Kind::NotOfKind:
        return t.kind != test.kind;
    }
    return false;
  }

  // tests[0] on the token itself, tests[1] on the one before, ...; no token there: no match.
  bool Matches(const TFoldCondition& condition, int index) const {
    if (condition.empty()) return false;
    for (size_t k = 0; k < condition.size(); ++k) {
      const int j = index - static_cast<int>(k);
      if (j < 0 || !Test(condition[k], j)) return false;
    }
    return true;
  }

  void Add(int construct, int startToken, int endToken) {
    const TFoldConstruct& c = constructs_[construct];
    TFoldRange r;
    r.construct = construct;
    r.startToken = startToken;
    r.endToken = endToken;
    r.startPos = tokens_[startToken].start;
    r.endPos = tokens_[endToken].End();
    r.caption =
        c.captionAfterName ? TLexerScanner::TokenText(text_, tokens_[startToken]) + c.caption : c.caption;
    ranges_.push_back(std::move(r));
  }

  // A token that is not a comment ends every comment run before it.
  void CloseRuns(int lastToken) {
    for (size_t c = 0; c < runStart_.size(); ++c) {
      if (runStart_[c] < 0) continue;
      Add(static_cast<int>(c), runStart_[c], lastToken);
      runStart_[c] = -1;
    }
  }

  void CloseByEnd(int index) {
    for (int s = static_cast<int>(open_.size()) - 1; s >= 0; --s) {
      const TFoldConstruct& c = constructs_[open_[s].construct];
      const bool ends = std::any_of(c.ends.begin(), c.ends.end(),
                                    [&](const TFoldCondition& end) { return Matches(end, index); });
      if (!ends) continue;
      Add(open_[s].construct, open_[s].startToken, index);
      open_.resize(s);  // ranges opened inside it and still open have no end: dropped
      return;
    }
  }

  void OpenByStart(int index) {
    for (size_t ci = 0; ci < constructs_.size(); ++ci) {
      const TFoldConstruct& c = constructs_[ci];
      if (!c.enabled || !Matches(c.start, index)) continue;
      const int construct = static_cast<int>(ci);
      switch (c.endMode) {
        case TFoldConstruct::EndMode::SameToken:
          Add(construct, index, index);
          break;
        case TFoldConstruct::EndMode::CommentRun:
          if (runStart_[ci] < 0) runStart_[ci] = index;
          break;
        case TFoldConstruct::EndMode::Condition:
          open_.push_back({construct, index});
          break;
      }
    }
  }

  struct TOpen {
    int construct;
    int startToken;
  };
  const QString& text_;
  const std::vector<TLexToken>& tokens_;
  std::vector<TFoldConstruct> constructs_;
  std::vector<std::string> keys_;
  std::vector<TOpen> open_;
  std::vector<int> runStart_;
  std::vector<TFoldRange> ranges_;
};

}  // namespace

TLineIndex::TLineIndex(const QString& text) {
  starts_.push_back(0);
  const int n = static_cast<int>(text.size());
  for (int i = 0; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (c == '\r' && i + 1 < n && text[i + 1] == QChar('\n')) ++i;
    if (c == '\r' || c == '\n') starts_.push_back(i + 1);
  }
}

int TLineIndex::LineOf(int pos) const {
  auto it = std::upper_bound(starts_.begin(), starts_.end(), pos);
  return static_cast<int>(it - starts_.begin()) - 1;
}

std::vector<TFoldRange> FindFoldRanges(const TLexerDefinition& definition, const QString& text,
                                       const std::vector<TLexToken>& tokens) {
  return TRangeFinder(definition, text, tokens).Run();
}

std::vector<TLineFold> FoldLevels(const std::vector<TFoldRange>& ranges, const TLineIndex& lines) {
  const int count = lines.LineCount();
  std::vector<int> diff(static_cast<size_t>(count) + 1, 0);
  std::vector<TLineFold> result(static_cast<size_t>(count));
  std::vector<bool> headerTaken(static_cast<size_t>(count), false);
  std::vector<int> enclosingEnds;  // end tokens of the foldable ranges around the current one
  std::vector<int> headerLevel(static_cast<size_t>(count), 0);
  // The ranges come outer before inner, so the first foldable range of a line is its outermost.
  for (const TFoldRange& r : ranges) {
    const int first = lines.LineOf(r.startPos);
    const int last = lines.LineOf(std::max(r.startPos, r.endPos - 1));
    if (last <= first) continue;
    while (!enclosingEnds.empty() && enclosingEnds.back() < r.startToken) enclosingEnds.pop_back();
    if (!headerTaken[first]) {
      headerTaken[first] = true;
      headerLevel[first] = static_cast<int>(enclosingEnds.size());
      result[first].caption = r.caption;
    }
    enclosingEnds.push_back(r.endToken);
    diff[first + 1] += 1;
    diff[last + 1] -= 1;
  }
  int level = 0;
  for (int line = 0; line < count; ++line) {
    level += diff[line];
    result[line].header = headerTaken[line];
    result[line].level = headerTaken[line] ? headerLevel[line] : level;
  }
  return result;
}

std::vector<TStaple> StapleLines(const TLexerDefinition& definition, const std::vector<TFoldRange>& ranges,
                                 const TLineIndex& lines) {
  std::vector<TStaple> staples;
  for (const TFoldRange& r : ranges) {
    if (r.construct < 0 || r.construct >= static_cast<int>(definition.constructs.size())) continue;
    if (!definition.constructs[r.construct].drawStaple) continue;
    const int first = lines.LineOf(r.startPos), last = lines.LineOf(std::max(r.startPos, r.endPos - 1));
    if (last > first) staples.push_back(TStaple{first, last});
  }
  return staples;
}

}  // namespace ide
