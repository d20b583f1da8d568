#pragma once
// TFormEditorOptions, the editor options dialog ("Options"): the General page of editing
// behaviour, the Highlighter page with the BASIC styles' colours and font styles, the editor font,
// the folding constructs and the keyword formatting, and the Header page with the author and
// copyright of the program header and its preview. It is created once at start-up, reads the
// settings store then, and keeps the option values and the master BASIC definition for the whole
// run; OK writes them back.
//
// Design choice: colour, font-style and folding changes act at once on the dialog's master
// definition and the keyword formatting at once on the option value (so the editor shows it while
// the dialog is open); everything else is copied from the controls on OK. ShowEditorOptions then
// pushes the result into the editor, or after Cancel reads the editor back, which discards them.
#include <QDialog>
#include <functional>
#include <string>

#include "ide/editor/core/EditorOptions.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;

namespace plat {
class Settings;
}

namespace ide {

class TEditorViews;

class TFormEditorOptions : public QDialog {
  Q_OBJECT

 public:
  // Reads the store; fontInstalled says whether a font name is among the installed fonts.
  TFormEditorOptions(plat::Settings& store, QWidget* parent = nullptr,
                     std::function<bool(std::string_view)> fontInstalled = nullptr);

  TEditorSettings& Settings() { return settings_; }
  const TEditorOptions& Options() const { return settings_.options; }

  // Controls from the values (done when the dialog is shown), and the values from the controls
  // followed by the store being written (done by OK).
  void LoadControls();
  void StoreControls();
  void SaveToRegistry();

  // The header preview for a file name, from the contents of the Author and Copyright boxes.
  std::vector<std::string> HeaderPreview() const;

  // F1 opens the help topic of the current page through this hook (topic, help file, window).
  void SetHelpHandler(std::function<void(const std::string& topic)> handler) { help_ = std::move(handler); }

  // Controls, for the main window's tests and plug-in requests.
  QTabWidget* Pages() const { return pages_; }
  QListWidget* StyleList() const { return styles_; }
  QComboBox* ForegroundList() const { return foreground_; }
  QComboBox* BackgroundList() const { return background_; }
  QCheckBox* BoldBox() const { return bold_; }
  QCheckBox* ItalicBox() const { return italic_; }
  QCheckBox* UnderlineBox() const { return underline_; }
  QComboBox* FontList() const { return fontList_; }
  QComboBox* SizeList() const { return sizeList_; }
  QListWidget* FoldingList() const { return folding_; }
  QCheckBox* FoldEnabledBox() const { return foldEnabled_; }
  QCheckBox* StapleBox() const { return staple_; }
  QComboBox* KeywordFormatList() const { return keywordFormat_; }
  QLineEdit* AuthorBox() const { return author_; }
  QLineEdit* CopyrightBox() const { return copyright_; }
  QPlainTextEdit* HeaderPreviewBox() const { return preview_; }
  QCheckBox* OptionBox(const char* name) const;
  QSpinBox* RightGutterBox() const { return rightGutter_; }
  QSpinBox* TabWidthBox() const { return tabWidth_; }

 signals:
  // The keyword formatting changed while the dialog is open.
  void symbolFormatChanged(int symbolFormat);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* BuildGeneralPage();
  QWidget* BuildHighlighterPage();
  QWidget* BuildHeaderPage();
  void FillColorList(QComboBox* list);
  void ShowSelectedStyle();
  void ShowSelectedConstruct();
  void SetFontStyleFromBoxes();
  void UpdatePreview();
  TLexerStyle* SelectedStyle();
  TFoldConstruct* SelectedConstruct();

  plat::Settings& store_;
  TEditorSettings settings_;
  std::function<void(const std::string&)> help_;
  bool loading_ = false;
  QTabWidget* pages_ = nullptr;
  std::vector<std::pair<const char*, QCheckBox*>> optionBoxes_;
  QSpinBox* rightGutter_ = nullptr;
  QSpinBox* tabWidth_ = nullptr;
  QListWidget* styles_ = nullptr;
  QComboBox* foreground_ = nullptr;
  QComboBox* background_ = nullptr;
  QCheckBox* bold_ = nullptr;
  QCheckBox* italic_ = nullptr;
  QCheckBox* underline_ = nullptr;
  QComboBox* fontList_ = nullptr;
  QComboBox* sizeList_ = nullptr;
  QListWidget* folding_ = nullptr;
  QCheckBox* foldEnabled_ = nullptr;
  QCheckBox* staple_ = nullptr;
  QComboBox* keywordFormat_ = nullptr;
  QLineEdit* author_ = nullptr;
  QLineEdit* copyright_ = nullptr;
  QPlainTextEdit* preview_ = nullptr;
};

// "&Editor Options...": reads the editor into the dialog, shows it modally and, on OK, pushes the
// result into the editor (true); on Cancel reads the editor back into the dialog, which discards
// its changes, and restores the keyword formatting (false). The caller then refreshes toolbars,
// title, explorer and loader buttons.
bool ShowEditorOptions(TFormEditorOptions& dialog, TEditorViews& views);

}  // namespace ide
