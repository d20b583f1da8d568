// Look-ups and condition helpers of the lexer definitions.
#include "ide/editor/core/LexerDefinition.h"

namespace ide {

namespace {

TTokenTest MakeTest(TTokenTest::Kind kind, std::initializer_list<const char*> words) {
  TTokenTest t;
  t.test = kind;
  for (const char* w : words) t.words.emplace_back(w);
  return t;
}

}  // namespace

int TLexerDefinition::StyleIndex(std::string_view styleName) const {
  for (size_t i = 0; i < styles.size(); ++i)
    if (styles[i].name == styleName) return static_cast<int>(i);
  return -1;
}

int TLexerDefinition::ConstructIndex(std::string_view constructName) const {
  for (size_t i = 0; i < constructs.size(); ++i)
    if (constructs[i].name == constructName) return static_cast<int>(i);
  return -1;
}

TTokenTest Word(std::initializer_list<const char*> words) {
  return MakeTest(TTokenTest::Kind::Word, words);
}
TTokenTest NotWord(std::initializer_list<const char*> words) {
  return MakeTest(TTokenTest::Kind::NotWord, words);
}
TTokenTest AnyName() {
  return MakeTest(TTokenTest::Kind::Name, {});
}
TTokenTest SymbolText(std::initializer_list<const char*> texts) {
  return MakeTest(TTokenTest::Kind::Symbol, texts);
}

TTokenTest OfKind(int kind) {
  TTokenTest t = MakeTest(TTokenTest::Kind::OfKind, {});
  t.kind = kind;
  return t;
}

TTokenTest NotOfKind(int kind) {
  TTokenTest t = MakeTest(TTokenTest::Kind::NotOfKind, {});
  t.kind = kind;
  return t;
}

}  // namespace ide
