// The case commands, text search, the word Find takes at the caret, and the flow of Find, Find
// Next, Replace and Replace All on a view held in memory, with the messages they show.
#include "ide/editor/core/EditorSearch.h"

#include <gtest/gtest.h>

#include "support/EscapedText.h"
#include "support/ParamName.h"

namespace {

using ide::TCaseCommand;
using ide::TSearchOptions;

struct TCaseCase {
  const char* text;
  TCaseCommand command;
  const char* expected;
};

void PrintTo(const TCaseCase& c, std::ostream* os) {
  *os << '"' << cvtest::Escaped(c.text) << "\" command " << int(c.command);
}

class CaseCommands : public ::testing::TestWithParam<TCaseCase> {};

TEST_P(CaseCommands, ConvertOnlyTheLettersAToZ) {
  EXPECT_EQ(ide::ConvertCase(GetParam().text, GetParam().command), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, CaseCommands, ::testing::Values(
    TCaseCase{"hello. world? 3 apples", TCaseCommand::CapitaliseSentence, "Hello. World? 3 apples"},
    TCaseCase{"'  first line", TCaseCommand::CapitaliseSentence, "'  First line"},
    TCaseCase{"\tfirst", TCaseCommand::CapitaliseSentence, "\tfirst"},
    TCaseCase{"ONE. TWO! three", TCaseCommand::CapitaliseSentence, "One. Two! Three"},
    TCaseCase{"x.;y", TCaseCommand::CapitaliseSentence, "X.;Y"},
    TCaseCase{"line one.\r\nline two", TCaseCommand::CapitaliseSentence, "Line one.\r\nLine two"},
    TCaseCase{"my_var.count (x)", TCaseCommand::CapitaliseWords, "My_Var.Count (X)"},
    TCaseCase{"a1b", TCaseCommand::CapitaliseWords, "A1b"},
    TCaseCase{"1abc", TCaseCommand::CapitaliseWords, "1Abc"},
    TCaseCase{"say \"hi\" now", TCaseCommand::CapitaliseWords, "Say \"Hi\" Now"},
    TCaseCase{"a-b", TCaseCommand::CapitaliseWords, "A-b"},
    TCaseCase{"MIXED case", TCaseCommand::CapitaliseWords, "Mixed Case"},
    TCaseCase{"caf\xE9 \xC9t\xE9 x", TCaseCommand::Uppercase, "CAF\xE9 \xC9T\xE9 X"},
    TCaseCase{"ABC \xC9", TCaseCommand::Lowercase, "abc \xC9"}),
    CVTEST_NAME_BY(text));
// clang-format on

struct TFindCase {
  const char* text;
  const char* what;
  int caret;
  TSearchOptions options;
  int start;
};

void PrintTo(const TFindCase& c, std::ostream* os) {
  *os << '"' << cvtest::Escaped(c.what) << "\" in \"" << cvtest::Escaped(c.text) << "\" from " << c.caret
      << (c.options.up ? " up" : " down") << (c.options.matchCase ? " case" : "")
      << (c.options.wholeWord ? " word" : "");
}

class TextSearch : public ::testing::TestWithParam<TFindCase> {};

TEST_P(TextSearch, FromTheCaretWithoutWrapping) {
  const TFindCase& c = GetParam();
  const ide::TSearchMatch m = ide::FindInText(c.text, c.what, c.caret, c.options);
  EXPECT_EQ(m.start, c.start);
  if (m.Found()) {
    EXPECT_EQ(m.length, static_cast<int>(std::string(c.what).size()));
  }
}

constexpr TSearchOptions kDown{};
constexpr TSearchOptions kUp{false, false, true};
constexpr TSearchOptions kCase{true, false, false};
constexpr TSearchOptions kWord{false, true, false};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, TextSearch, ::testing::Values(
    TFindCase{"abc abc", "abc", 0, kDown, 0},
    TFindCase{"abc abc", "abc", 1, kDown, 4},
    TFindCase{"abc abc", "abc", 5, kDown, -1},
    TFindCase{"abc abc", "abc", 7, kUp, 4},
    TFindCase{"abc abc", "abc", 6, kUp, 0},
    TFindCase{"abc abc", "abc", 2, kUp, -1},
    TFindCase{"ABC abc", "abc", 0, kCase, 4},
    TFindCase{"ABC abc", "abc", 0, kDown, 0},
    TFindCase{"abcd abc", "abc", 0, kWord, 5},
    TFindCase{"x_abc abc", "abc", 0, kWord, 6},
    TFindCase{"abc1", "abc", 0, kWord, -1},
    TFindCase{"(abc)", "abc", 0, kWord, 1},
    TFindCase{"CAF\xC9", "caf\xE9", 0, kDown, 0},
    TFindCase{"CAF\xC9", "caf\xE9", 0, kCase, -1},
    TFindCase{"abc", "", 0, kDown, -1},
    TFindCase{"ab", "abc", 0, kDown, -1},
    TFindCase{"abc", "c", 99, kUp, 2}),
    CVTEST_NAME_BY(text));
// clang-format on

struct TWordCase {
  const char* text;
  int caret;
  bool sameLineOnly;
  const char* word;
};

void PrintTo(const TWordCase& c, std::ostream* os) {
  *os << '"' << cvtest::Escaped(c.text) << "\" at " << c.caret << (c.sameLineOnly ? " on its line" : "");
}

class WordAtCaret : public ::testing::TestWithParam<TWordCase> {};

TEST_P(WordAtCaret, NearestWordBeginningBeforeTheCaret) {
  EXPECT_EQ(ide::WordBeforeCaret(GetParam().text, GetParam().caret, GetParam().sameLineOnly),
            GetParam().word);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, WordAtCaret, ::testing::Values(
    TWordCase{"Dim  x", 5, true, "Dim"},    // at the first character of a word: the word before
    TWordCase{"Dim  x", 6, true, "x"},      // just after a word
    TWordCase{"Dim  x", 1, true, "Dim"},    // inside a word: taken whole
    TWordCase{"Dim  x", 4, true, "Dim"},    // after blanks
    TWordCase{"x = count", 4, true, "x"},
    TWordCase{"first\r\nsecond", 7, true, ""},  // at the start of a line: none
    TWordCase{"first\r\nsecond", 7, false, "first"},
    TWordCase{"", 0, true, ""},
    TWordCase{"  ", 2, false, ""}),
    CVTEST_NAME_BY(text));
// clang-format on

// A view in memory: text, anchor and caret.
class TMemoryView : public ide::TSearchView {
 public:
  explicit TMemoryView(std::string text, int caret = 0)
      : text_(std::move(text)), anchor_(caret), caret_(caret) {}
  std::string Text() const override { return text_; }
  int Caret() const override { return caret_; }
  int SelectionStart() const override { return std::min(anchor_, caret_); }
  int SelectionEnd() const override { return std::max(anchor_, caret_); }
  void Select(int anchor, int caret) override {
    anchor_ = anchor;
    caret_ = caret;
  }
  void ReplaceSelection(std::string_view text) override {
    const int a = SelectionStart();
    text_.replace(a, SelectionEnd() - a, text);
    anchor_ = caret_ = a + static_cast<int>(text.size());
  }

 private:
  std::string text_;
  int anchor_;
  int caret_;
};

class SearchFlow : public ::testing::Test {
 protected:
  SearchFlow()
      : search_(ide::TEditorSearch::THooks{
            [this](const std::string& m) { messages_.push_back(m); },
            [this](bool replace) { opened_.push_back(replace ? "replace" : "find"); }, [this] { ++closed_; },
            [this] { ++pumped_; }}) {}
  std::vector<std::string> messages_;
  std::vector<std::string> opened_;
  int closed_ = 0;
  int pumped_ = 0;
  ide::TEditorSearch search_;
};

TEST_F(SearchFlow, DialogDefaults) {
  EXPECT_FALSE(search_.findDialog.options.up);
  EXPECT_FALSE(search_.findDialog.options.wholeWord);
  EXPECT_FALSE(search_.replaceDialog.options.up);
  EXPECT_TRUE(search_.replaceDialog.options.wholeWord);
  EXPECT_EQ(search_.lastSearchText, "");
}

TEST_F(SearchFlow, FindTakesTheSelectionOrTheWordOnTheCaretLine) {
  TMemoryView view("Dim  x As Byte\r\nnext", 5);
  search_.lastSearchText = "old";
  search_.Find(view);
  EXPECT_EQ(search_.findDialog.text, "Dim");
  EXPECT_EQ(search_.lastSearchText, "");
  view.Select(10, 14);
  search_.Find(view);
  EXPECT_EQ(search_.findDialog.text, "Byte");
  view.Select(16, 16);  // start of the second line
  search_.Find(view);
  EXPECT_EQ(search_.findDialog.text, "");
  view.Select(4, 5);  // a blank selection counts as none
  search_.Replace(view);
  EXPECT_EQ(search_.replaceDialog.text, "Dim");
  EXPECT_EQ(opened_, (std::vector<std::string>{"find", "find", "find", "replace"}));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(SearchFlow, SearchSelectsTheMatchAndReportsAFailureOnce) {
  TMemoryView view("one two one", 0);
  search_.findDialog.text = "one";
  EXPECT_TRUE(search_.Search(view, search_.findDialog));
  EXPECT_EQ(view.SelectionStart(), 0);
  EXPECT_EQ(view.Caret(), 3);  // down: caret at the end of the match
  EXPECT_TRUE(search_.Search(view, search_.findDialog));
  EXPECT_EQ(view.SelectionStart(), 8);
  EXPECT_FALSE(search_.Search(view, search_.findDialog));  // no wrapping
  EXPECT_EQ(messages_, (std::vector<std::string>{"Search string \"one\" not found"}));
  EXPECT_EQ(view.SelectionStart(), 8);  // a failed search leaves the selection
  search_.findDialog.options.up = true;
  view.Select(11, 11);
  EXPECT_TRUE(search_.Search(view, search_.findDialog));
  EXPECT_EQ(view.Caret(), 8);  // up: caret at the start of the match
  EXPECT_EQ(search_.lastSearchText, "one");
}

TEST_F(SearchFlow, FindNextUsesSelectionThenDialogThenTheWordAtTheCaret) {
  TMemoryView view("alpha\r\nbeta alpha beta", 0);
  view.Select(7, 11);  // "beta"
  search_.FindNext(view);
  EXPECT_EQ(search_.findDialog.text, "beta");
  EXPECT_EQ(view.SelectionStart(), 18);
  view.Select(0, 0);
  search_.FindNext(view);  // the dialog's text
  EXPECT_EQ(view.SelectionStart(), 7);
  EXPECT_TRUE(opened_.empty());
  // Empty dialog, no selection, caret at the start of a line: the word above, and the dialog.
  search_.findDialog.text.clear();
  view.Select(7, 7);
  search_.FindNext(view);
  EXPECT_EQ(search_.findDialog.text, "alpha");
  EXPECT_EQ(search_.lastSearchText, "alpha");
  EXPECT_EQ(opened_, std::vector<std::string>{"find"});
  EXPECT_EQ(view.Caret(), 7);  // no search ran
}

TEST_F(SearchFlow, ReplaceReplacesAnySelectionThenFindsTheNext) {
  TMemoryView view("cat dog cat", 0);
  view.Select(4, 7);  // "dog", not the search text
  search_.replaceDialog.text = "cat";
  search_.replaceDialog.replacement = "cow";
  search_.ReplaceOnce(view);
  EXPECT_EQ(view.Text(), "cat cow cat");
  EXPECT_EQ(view.SelectionStart(), 8);
  EXPECT_EQ(view.SelectionEnd(), 11);
}

struct TReplaceAllCase {
  const char* name;
  const char* text;
  int anchor, caret;
  const char* what;
  const char* replacement;
  TSearchOptions options;
  const char* result;
  int count;
};

class ReplaceAll : public SearchFlow, public ::testing::WithParamInterface<TReplaceAllCase> {};

TEST_P(ReplaceAll, ReplacesEveryMatchAndEnds) {
  const TReplaceAllCase& c = GetParam();
  TMemoryView view(c.text);
  view.Select(c.anchor, c.caret);
  search_.replaceDialog.text = c.what;
  search_.replaceDialog.replacement = c.replacement;
  search_.replaceDialog.options = c.options;
  EXPECT_EQ(search_.ReplaceAll(view), c.count);
  EXPECT_EQ(view.Text(), c.result);
  EXPECT_EQ(closed_, 1);
  EXPECT_FALSE(search_.replaceAllRunning);
  if (c.count > 0) {
    EXPECT_TRUE(messages_.empty()) << "no not-found message during Replace All";
  } else {
    EXPECT_EQ(messages_,
              std::vector<std::string>{"The replace string \"" + std::string(c.what) + "\" cannot be found"});
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceAll, ::testing::Values(
    TReplaceAllCase{"Down", "a b a b a", 0, 0, "a", "xx", {}, "xx b xx b xx", 3},
    TReplaceAllCase{"FromTheCaretOnly", "a b a b a", 3, 3, "a", "x", {}, "a b x b x", 2},
    TReplaceAllCase{"WholeWords", "ab abc ab", 0, 0, "ab", "z", {false, true, false}, "z abc z", 2},
    TReplaceAllCase{"DownWithTheSearchTextInTheReplacement", "ab ab", 0, 0, "ab", "xabx", {}, "xabx xabx", 2},
    TReplaceAllCase{"UpWithTheSearchTextInTheReplacement", "ab ab ab", 8, 8, "ab", "abab", {false, false, true},
                    "abab abab abab", 3},
    TReplaceAllCase{"EmptyReplacement", "aaaa", 0, 0, "a", "", {}, "", 4},
    TReplaceAllCase{"SelectionReplacedFirst", "dog cat", 0, 3, "cat", "cow", {}, "cow cow", 2},
    TReplaceAllCase{"NothingFound", "abc", 0, 0, "q", "z", {}, "abc", 0},
    TReplaceAllCase{"EmptySearchText", "abc", 0, 0, "", "z", {}, "abc", 0}),
    [](const ::testing::TestParamInfo<TReplaceAllCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(SearchFlow, ReplaceAllLetsMessagesRunBetweenReplacements) {
  TMemoryView view("a a a");
  search_.replaceDialog.text = "a";
  search_.replaceDialog.replacement = "b";
  search_.replaceDialog.options.wholeWord = false;
  EXPECT_EQ(search_.ReplaceAll(view), 3);
  EXPECT_EQ(pumped_, 3);
}

}  // namespace
