#pragma once
// The modeless Find and Replace dialogs of the search commands. A dialog shows and edits a search
// state of the editor core (text, replacement, match case, whole word, direction); its buttons
// copy the controls into that state and ask the search commands to act.
#include <QDialog>

#include "ide/editor/core/EditorSearch.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ide {

class TFindDialog : public QDialog {
  Q_OBJECT

 public:
  TFindDialog(bool replace, TSearchDialogState& state, QWidget* parent = nullptr);

  bool IsReplace() const { return replace_; }
  // Controls from the state, and the state from the controls.
  void LoadState();
  void StoreState();

  QLineEdit* TextBox() const { return text_; }
  QLineEdit* ReplacementBox() const { return replacement_; }
  QCheckBox* MatchCaseBox() const { return matchCase_; }
  QCheckBox* WholeWordBox() const { return wholeWord_; }
  QRadioButton* UpButton() const { return up_; }
  QPushButton* FindNextButton() const { return findNext_; }
  QPushButton* ReplaceButton() const { return replaceOne_; }
  QPushButton* ReplaceAllButton() const { return replaceAll_; }

 signals:
  void findNextRequested();
  void replaceRequested();
  void replaceAllRequested();

 private:
  bool replace_;
  TSearchDialogState& state_;
  QLineEdit* text_ = nullptr;
  QLineEdit* replacement_ = nullptr;
  QCheckBox* matchCase_ = nullptr;
  QCheckBox* wholeWord_ = nullptr;
  QRadioButton* up_ = nullptr;
  QRadioButton* down_ = nullptr;
  QPushButton* findNext_ = nullptr;
  QPushButton* replaceOne_ = nullptr;
  QPushButton* replaceAll_ = nullptr;
};

}  // namespace ide
