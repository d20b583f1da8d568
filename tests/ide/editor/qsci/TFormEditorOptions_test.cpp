// The editor options dialog (offscreen, with the settings file in a scratch folder): it reads the
// store when created and shows the values; colour, font-style, folding and keyword-formatting
// changes act at once; the header preview follows the boxes; OK writes the store; and
// ShowEditorOptions pushes the result into the editor on OK and discards it on Cancel.
#include "ide/editor/qsci/TFormEditorOptions.h"

#include <gtest/gtest.h>

#include <QFontInfo>

#include <QFontDatabase>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include "ide/editor/core/SynVB.h"
#include "ide/editor/qsci/TEditorViews.h"
#include "platform/Settings.h"
#include "support/EnvGuard.h"
#include "support/OffscreenApp.h"
#include "support/TestPaths.h"

namespace {

using ide::Rgb;
using ide::TFormEditorOptions;

struct TApplicationFirst {
  TApplicationFirst() { cvtest::OffscreenApp(); }
};

class OptionsDialog : public ::testing::Test, private TApplicationFirst {
 protected:
  OptionsDialog() { env_.set("XDG_CONFIG_HOME", scratch_.path()); }
  plat::Settings Store() const { return plat::Settings(plat::Settings::DefaultFile()); }
  static void ClickOk(TFormEditorOptions& d) {
    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  }
  // Selects a list row as the user does.
  static void SelectRow(QListWidget* list, int row) { list->setCurrentRow(row); }
  static void Choose(QComboBox* list, const char* name) {
    const int index = list->findText(name);
    ASSERT_GE(index, 0) << name;
    list->setCurrentIndex(index);
    emit list->activated(index);
  }

  cvtest::ScratchDir scratch_;
  cvtest::EnvGuard env_;
};

TEST_F(OptionsDialog, ShowsWhatTheStoreHolds) {
  {
    plat::Settings store = Store();
    ide::TEditorSettings s = ide::DefaultEditorSettings(nullptr);
    s.options.ShowLineNumbers = true;
    s.options.TabWidth = 8;
    s.options.Author = "Ada";
    s.options.SymbolFormat = ide::sfUpperCase;
    s.fontName = "DejaVu Sans Mono";
    s.fontSize = 12;
    s.master.constructs[ide::bcForNext].enabled = true;
    ASSERT_TRUE(ide::SaveEditorSettings(store, s));
  }
  plat::Settings store = Store();
  TFormEditorOptions dialog(store);
  EXPECT_TRUE(dialog.OptionBox("ShowLineNumbers")->isChecked());
  EXPECT_TRUE(dialog.OptionBox("AutoIndent")->isChecked());
  EXPECT_FALSE(dialog.OptionBox("SmartCaret")->isVisibleTo(&dialog));
  EXPECT_EQ(dialog.TabWidthBox()->value(), 8);
  EXPECT_EQ(dialog.RightGutterBox()->minimum(), 4);
  EXPECT_EQ(dialog.RightGutterBox()->maximum(), 160);
  EXPECT_EQ(dialog.AuthorBox()->text(), "Ada");
  EXPECT_EQ(dialog.AuthorBox()->maxLength(), 49);
  EXPECT_EQ(dialog.CopyrightBox()->maxLength(), 30);
  EXPECT_EQ(dialog.KeywordFormatList()->currentText(), "All Uppercase");
  EXPECT_EQ(dialog.SizeList()->currentText(), "12 pt");
  EXPECT_EQ(dialog.StyleList()->count(), 10);
  EXPECT_EQ(dialog.StyleList()->currentRow(), 0);
  EXPECT_EQ(dialog.FoldingList()->count(), 19);
  EXPECT_EQ(dialog.FoldingList()->item(4)->text(), "for...next");
  SelectRow(dialog.FoldingList(), ide::bcForNext);
  EXPECT_TRUE(dialog.FoldEnabledBox()->isChecked());
  EXPECT_EQ(dialog.ForegroundList()->count(), 42);
  EXPECT_EQ(dialog.ForegroundList()->itemText(41), "None");
  // A font that is not installed shows no entry as chosen, and keeps its name.
  dialog.Settings().fontName = "No Such Font";
  dialog.LoadControls();
  EXPECT_EQ(dialog.FontList()->currentIndex(), -1);
  EXPECT_EQ(dialog.Settings().fontName, "No Such Font");
  dialog.Settings().fontSize = 20;
  dialog.LoadControls();
  EXPECT_EQ(dialog.SizeList()->currentIndex(), -1);
}

TEST_F(OptionsDialog, StyleChangesActAtOnceOnTheMaster) {
  plat::Settings store = Store();
  TFormEditorOptions dialog(store);
  auto& styles = dialog.Settings().master.styles;
  SelectRow(dialog.StyleList(), ide::bsReservedWord);
  EXPECT_EQ(dialog.ForegroundList()->currentText(), "Blue");
  EXPECT_EQ(dialog.BackgroundList()->currentText(), "None");
  Choose(dialog.ForegroundList(), "Red");
  EXPECT_EQ(styles[ide::bsReservedWord].color, Rgb(255, 0, 0));
  Choose(dialog.BackgroundList(), "InfoBk");
  EXPECT_EQ(styles[ide::bsReservedWord].bgColor, ide::SystemColor(24));
  // A click on a font-style box sets exactly the three checked attributes: strike-out goes.
  styles[ide::bsNumber].fontStyles = ide::fsStrikeOut | ide::fsItalic;
  SelectRow(dialog.StyleList(), ide::bsNumber);
  EXPECT_TRUE(dialog.ItalicBox()->isChecked());
  dialog.BoldBox()->click();
  EXPECT_EQ(styles[ide::bsNumber].fontStyles, ide::fsBold | ide::fsItalic);
  // A colour without a name selects no entry.
  styles[ide::bsString].color = Rgb(1, 2, 3);
  SelectRow(dialog.StyleList(), ide::bsString);
  EXPECT_EQ(dialog.ForegroundList()->currentIndex(), -1);
  // Folding switches.
  SelectRow(dialog.FoldingList(), ide::bcWith);
  EXPECT_FALSE(dialog.FoldEnabledBox()->isChecked());
  dialog.FoldEnabledBox()->click();
  dialog.StapleBox()->click();
  EXPECT_TRUE(dialog.Settings().master.constructs[ide::bcWith].enabled);
  EXPECT_TRUE(dialog.Settings().master.constructs[ide::bcWith].drawStaple);
  // The font at once.
  dialog.SizeList()->setCurrentIndex(dialog.SizeList()->findText("14 pt"));
  EXPECT_EQ(dialog.Settings().fontSize, 14);
}

TEST_F(OptionsDialog, KeywordFormattingActsAtOnce) {
  plat::Settings store = Store();
  TFormEditorOptions dialog(store);
  std::vector<int> changes;
  QObject::connect(&dialog, &TFormEditorOptions::symbolFormatChanged, [&](int f) { changes.push_back(f); });
  dialog.KeywordFormatList()->setCurrentIndex(3);
  EXPECT_EQ(dialog.Options().SymbolFormat, ide::sfLowerCase);
  EXPECT_EQ(changes, std::vector<int>{3});
}

TEST_F(OptionsDialog, HeaderPreviewFollowsTheBoxes) {
  plat::Settings store = Store();
  TFormEditorOptions dialog(store);
  dialog.AuthorBox()->setText("Grace");
  dialog.CopyrightBox()->setText("Navy");
  const auto lines = dialog.HeaderPreview();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[1], "'*  Name    : UNTITLED.BAS                                                   *");
  EXPECT_EQ(lines[2], "'*  Author  : Grace                                                          *");
  EXPECT_NE(lines[3].find(" Navy"), std::string::npos);
  const QString shown = dialog.HeaderPreviewBox()->toPlainText();
  EXPECT_TRUE(shown.contains("Author  : Grace"));
  EXPECT_TRUE(dialog.HeaderPreviewBox()->isReadOnly());
  EXPECT_EQ(dialog.HeaderPreviewBox()->font().pointSize(), 8);
  EXPECT_EQ(dialog.Options().Author, "[select VIEW...EDITOR OPTIONS]") << "the values change only on OK";
}

TEST_F(OptionsDialog, OkWritesTheStore) {
  plat::Settings store = Store();
  TFormEditorOptions dialog(store);
  dialog.OptionBox("UndoAfterSave")->setChecked(true);
  dialog.TabWidthBox()->setValue(6);
  dialog.AuthorBox()->setText("Ada");
  SelectRow(dialog.StyleList(), ide::bsComment);
  Choose(dialog.ForegroundList(), "Purple");
  ClickOk(dialog);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ASSERT_TRUE(store.Flush());
  const plat::Settings written = Store();
  EXPECT_EQ(written.ReadInteger(ide::kOptionsKey, "UndoAfterSave"), 1);
  EXPECT_EQ(written.ReadInteger(ide::kOptionsKey, "TabWidth"), 6);
  EXPECT_EQ(written.ReadString(ide::kOptionsKey, "Author"), "Ada");
  EXPECT_EQ(written.ReadInteger(ide::kHighlighterKey, "Comment.Color"),
            static_cast<int32_t>(Rgb(128, 0, 128)));
}

TEST_F(OptionsDialog, HelpTopicOfTheCurrentPage) {
  plat::Settings store = Store();
  TFormEditorOptions dialog(store);
  std::vector<std::string> topics;
  dialog.SetHelpHandler([&](const std::string& t) { topics.push_back(t); });
  for (int page = 0; page < 3; ++page) {
    dialog.Pages()->setCurrentIndex(page);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &f1);
  }
  EXPECT_EQ(topics,
            (std::vector<std::string>{"ide_TabGeneral.htm", "ide_TabHighlighter.htm", "ide_TabHeader.htm"}));
}

class ShowOptions : public OptionsDialog {
 protected:
  ShowOptions() : views_(main_, split_), dialog_(store_) {
    views_.SetSymbolFormatSource([this] { return dialog_.Options().SymbolFormat; });
    views_.OptionsToSyntax(dialog_.Settings());
  }
  // Runs ShowEditorOptions, doing `inDialog` while the dialog is open.
  bool Show(std::function<void()> inDialog) {
    QTimer::singleShot(0, &dialog_, std::move(inDialog));
    return ide::ShowEditorOptions(dialog_, views_);
  }
  QColor EditorColor(int style) const {
    return main_.SyntaxLexer()->color(ide::TSyntaxLexer::StyleNumber(style));
  }

  plat::Settings store_ = Store();
  ide::TSynMemo main_, split_;
  ide::TEditorViews views_;
  TFormEditorOptions dialog_;
};

TEST_F(ShowOptions, CancelLeavesEditorAndStoreAsTheyWere) {
  main_.SetTextBytes("sub main()\r\nend sub");
  const bool ok = Show([this] {
    SelectRow(dialog_.StyleList(), ide::bsComment);
    Choose(dialog_.ForegroundList(), "Red");
    dialog_.SizeList()->setCurrentIndex(dialog_.SizeList()->findText("16 pt"));
    dialog_.KeywordFormatList()->setCurrentIndex(ide::sfUpperCase);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog_, &escape);
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(EditorColor(ide::bsComment), QColor(0, 128, 0));
  EXPECT_EQ(dialog_.Settings().master.styles[ide::bsComment].color, Rgb(0, 128, 0));
  EXPECT_EQ(dialog_.Settings().fontSize, 10);
  EXPECT_EQ(dialog_.Options().SymbolFormat, ide::sfDefault);
  EXPECT_FALSE(store_.HasUnsavedChanges());
  ASSERT_TRUE(store_.Flush());
  EXPECT_FALSE(Store().KeyExists(ide::kOptionsKey));
}

TEST_F(ShowOptions, OkPushesIntoTheEditorAndWritesTheStore) {
  const bool ok = Show([this] {
    SelectRow(dialog_.StyleList(), ide::bsComment);
    Choose(dialog_.ForegroundList(), "Red");
    dialog_.OptionBox("ShowLineNumbers")->setChecked(true);
    dialog_.TabWidthBox()->setValue(7);
    ClickOk(dialog_);
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(EditorColor(ide::bsComment), QColor(255, 0, 0));
  EXPECT_TRUE(main_.LineNumbersShown());
  EXPECT_EQ(split_.tabWidth(), 7);
  ASSERT_TRUE(store_.Flush());
  EXPECT_EQ(Store().ReadInteger(ide::kHighlighterKey, "Comment.Color"), static_cast<int32_t>(Rgb(255, 0, 0)));
  EXPECT_EQ(Store().ReadInteger(ide::kOptionsKey, "ShowLineNumbers"), 1);
}

// The stored font is not installed (no "Consolas" or "Courier New" on this desktop): OK without a
// choice keeps its name, and the editor draws in the system's fixed-pitch font, not in the first
// family of the list; a family chosen in the list is what OK stores.
TEST_F(ShowOptions, OnlyAChoiceChangesTheFontAndAMissingFontFallsBackToAFixedPitchOne) {
  const std::string stored = dialog_.Settings().fontName;
  ASSERT_FALSE(QFontDatabase::families().contains(QString::fromStdString(stored), Qt::CaseInsensitive))
      << "this test needs a desktop without " << stored;
  EXPECT_EQ(dialog_.FontList()->currentIndex(), -1) << "no family is shown as chosen";
  EXPECT_TRUE(Show([this] { ClickOk(dialog_); }));
  EXPECT_EQ(dialog_.Settings().fontName, stored);
  ASSERT_TRUE(store_.Flush());
  EXPECT_EQ(Store().ReadString(ide::kHighlighterKey, "HiFontName").value_or(""), stored);
  const QFont drawn = main_.SyntaxLexer()->font(ide::TSyntaxLexer::kOutsideStyle);
  EXPECT_TRUE(QFontInfo(drawn).fixedPitch()) << drawn.family().toStdString();
  EXPECT_EQ(drawn.family(), ide::TSyntaxLexer::FixedPitchFamily());

  const QString chosen = dialog_.FontList()->itemText(dialog_.FontList()->count() - 1);
  EXPECT_TRUE(Show([&] {
    dialog_.FontList()->setCurrentIndex(dialog_.FontList()->count() - 1);
    ClickOk(dialog_);
  }));
  EXPECT_EQ(dialog_.Settings().fontName, chosen.toStdString());
  EXPECT_EQ(main_.SyntaxLexer()->font(ide::TSyntaxLexer::kOutsideStyle).family(), chosen);
}

}  // namespace
