// The editing commands on the views (offscreen): captions and shortcuts, enabled states, the case
// commands on a selection, Undo, and Find, Find Next, Replace and Replace All through the dialogs
// and their buttons, with the messages they show.
#include "ide/editor/qsci/TEditorCommands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ide/editor/qsci/TEditorViews.h"
#include "ide/editor/qsci/TFindDialog.h"
#include "support/OffscreenApp.h"

namespace {

using ide::TEditorCommands;

struct TApplicationFirst {
  TApplicationFirst() { cvtest::OffscreenApp(); }
};

class Commands : public ::testing::Test, private TApplicationFirst {
 protected:
  Commands() : views_(main_, split_), commands_(views_, &window_) {
    commands_.SetInformationHandler([this](const std::string& m) { messages_.push_back(m); });
    QObject::connect(&commands_, &TEditorCommands::explorerRefreshRequested, [this] { ++refreshes_; });
  }
  void Trigger(TEditorCommands::TCommand c) { commands_.Action(c)->trigger(); }
  bool Enabled(TEditorCommands::TCommand c) const { return commands_.Action(c)->isEnabled(); }
  void Select(int anchor, int caret) { main_.SearchView().Select(anchor, caret); }

  QWidget window_;
  ide::TSynMemo main_, split_;
  ide::TEditorViews views_;
  TEditorCommands commands_;
  std::vector<std::string> messages_;
  int refreshes_ = 0;
};

TEST_F(Commands, CaptionsAndShortcuts) {
  struct {
    TEditorCommands::TCommand command;
    const char* caption;
    const char* shortcuts;
  } const expected[] = {
      {TEditorCommands::cmUndo, "&Undo", "Ctrl+Z"},
      {TEditorCommands::cmRedo, "&Redo", "Ctrl+Shift+Z"},
      {TEditorCommands::cmCut, "&Cut", "Ctrl+X"},
      {TEditorCommands::cmCopy, "C&opy", "Ctrl+C"},
      {TEditorCommands::cmPaste, "&Paste", "Ctrl+V"},
      {TEditorCommands::cmDelete, "&Delete", "Ctrl+Del"},
      {TEditorCommands::cmSelectAll, "&Select All", "Ctrl+A"},
      {TEditorCommands::cmUppercase, "&Uppercase", "Ctrl+F5"},
      {TEditorCommands::cmLowercase, "&Lowercase", "Ctrl+Alt+F5"},
      {TEditorCommands::cmCapitaliseSentence, "Capitalise &Sentence", "Alt+F5"},
      {TEditorCommands::cmCapitaliseWords, "Capitalise &Words", "Shift+F5"},
      {TEditorCommands::cmFind, "&Find...", "Ctrl+F"},
      {TEditorCommands::cmReplace, "&Replace...", "Ctrl+R"},
      {TEditorCommands::cmFindNext, "Find &Next", "F3"},
  };
  for (const auto& e : expected) {
    const QAction* a = commands_.Action(e.command);
    EXPECT_EQ(a->text(), e.caption);
    QStringList keys;
    for (const QKeySequence& k : a->shortcuts()) keys << k.toString();
    EXPECT_EQ(keys.join(", "), e.shortcuts) << e.caption;
  }
}

TEST_F(Commands, StatesFollowTheActiveView) {
  main_.SetTextBytes("   ");
  commands_.UpdateStates();
  EXPECT_FALSE(Enabled(TEditorCommands::cmSelectAll)) << "only blanks";
  EXPECT_FALSE(Enabled(TEditorCommands::cmCut));
  EXPECT_FALSE(Enabled(TEditorCommands::cmUppercase));
  main_.SetTextBytes("bc def");
  main_.insertAt("a", 0, 0);
  Select(0, 3);  // the selection change updates the states
  EXPECT_TRUE(Enabled(TEditorCommands::cmSelectAll));
  for (auto c : {TEditorCommands::cmCut, TEditorCommands::cmCopy, TEditorCommands::cmDelete,
                 TEditorCommands::cmUppercase, TEditorCommands::cmCapitaliseWords})
    EXPECT_TRUE(Enabled(c)) << c;
  EXPECT_TRUE(Enabled(TEditorCommands::cmUndo));
  EXPECT_FALSE(Enabled(TEditorCommands::cmRedo));
  Trigger(TEditorCommands::cmUndo);
  EXPECT_TRUE(Enabled(TEditorCommands::cmRedo));
  main_.setReadOnly(true);
  commands_.UpdateStates();
  EXPECT_FALSE(Enabled(TEditorCommands::cmPaste));
}

TEST_F(Commands, CaseCommandsReplaceTheSelectionAndKeepIt) {
  main_.SetTextBytes("x = hello. world? 3 apples");
  Select(4, 26);
  Trigger(TEditorCommands::cmCapitaliseSentence);
  EXPECT_EQ(main_.TextBytes(), "x = Hello. World? 3 apples");
  EXPECT_EQ(main_.SelectedBytes(), "Hello. World? 3 apples");
  Trigger(TEditorCommands::cmUppercase);
  EXPECT_EQ(main_.TextBytes(), "x = HELLO. WORLD? 3 APPLES");
  Select(26, 11);  // selected backwards: the caret stays at the front
  Trigger(TEditorCommands::cmLowercase);
  EXPECT_EQ(main_.TextBytes(), "x = HELLO. world? 3 apples");
  EXPECT_EQ(main_.SearchView().Caret(), 11);
  EXPECT_EQ(refreshes_, 3);
  Select(0, 0);
  Trigger(TEditorCommands::cmUppercase);  // no selection: nothing changes
  EXPECT_EQ(main_.TextBytes(), "x = HELLO. world? 3 apples");
}

TEST_F(Commands, FindOpensTheDialogAndItsFindNextSearches) {
  main_.SetTextBytes("Dim  x As Byte\r\nx = x + 1\r\n");
  Select(5, 5);
  Trigger(TEditorCommands::cmFind);
  ide::TFindDialog& find = *commands_.FindDialog();
  EXPECT_TRUE(find.isVisible());
  EXPECT_EQ(find.TextBox()->text(), "Dim");
  EXPECT_TRUE(!find.UpButton()->isChecked());
  find.TextBox()->setText("x");
  find.WholeWordBox()->setChecked(true);
  find.FindNextButton()->click();
  EXPECT_EQ(main_.SearchView().SelectionStart(), 5);
  EXPECT_TRUE(main_.SearchMatchShown()) << "the match is drawn in the search-match colours";
  Select(1, 1);
  EXPECT_FALSE(main_.SearchMatchShown()) << "until the selection moves";
  Select(5, 5);
  find.FindNextButton()->click();
  EXPECT_EQ(main_.SearchView().SelectionStart(), 5);
  find.FindNextButton()->click();
  EXPECT_EQ(main_.SearchView().SelectionStart(), 16);
  find.FindNextButton()->click();
  EXPECT_EQ(main_.SearchView().SelectionStart(), 20);
  find.FindNextButton()->click();  // no wrapping: this one fails
  EXPECT_EQ(messages_, std::vector<std::string>{"Search string \"x\" not found"});
  EXPECT_EQ(commands_.Search().lastSearchText, "x");
  // F3 with a selection makes it the dialog's text and searches on from the caret.
  Select(7, 9);  // "As"
  Trigger(TEditorCommands::cmFindNext);
  EXPECT_EQ(find.TextBox()->text(), "As");
  EXPECT_EQ(messages_.size(), 2u);
  Select(0, 0);
  Trigger(TEditorCommands::cmFindNext);
  EXPECT_EQ(main_.SearchView().SelectionStart(), 7);
  EXPECT_TRUE(main_.SearchMatchShown());
}

TEST_F(Commands, ReplaceDialogReplacesOneAndAll) {
  main_.SetTextBytes("cat dog cat cat");
  Select(0, 3);
  Trigger(TEditorCommands::cmReplace);
  ide::TFindDialog& replace = *commands_.ReplaceDialog();
  EXPECT_TRUE(replace.isVisible());
  EXPECT_EQ(replace.TextBox()->text(), "cat");
  EXPECT_TRUE(replace.WholeWordBox()->isChecked());
  replace.ReplacementBox()->setText("cow");
  replace.ReplaceButton()->click();  // the selected cat, then the next one is selected
  EXPECT_EQ(main_.TextBytes(), "cow dog cat cat");
  EXPECT_EQ(main_.SelectedBytes(), "cat");
  replace.ReplaceAllButton()->click();
  EXPECT_EQ(main_.TextBytes(), "cow dog cow cow");
  EXPECT_FALSE(replace.isVisible());
  EXPECT_TRUE(messages_.empty());
  Select(0, 0);
  replace.ReplaceAllButton()->click();  // nothing left to replace
  EXPECT_EQ(messages_, std::vector<std::string>{"The replace string \"cat\" cannot be found"});
  EXPECT_GE(refreshes_, 3);
}

}  // namespace
