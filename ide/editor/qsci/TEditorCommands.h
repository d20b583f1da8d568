#pragma once
// The editing commands of the main window and of the editor's context menu, acting on the active
// view: Undo, Redo, Cut, Copy, Paste, Delete, Select All, the four case commands, Find, Replace
// and Find Next, as actions with their menu captions and shortcuts. Their enabled states follow
// the active view; the commands that change the text ask for a code explorer refresh.
//
// Design choice: the actions are the seam to the main window, which puts them into its menus,
// toolbar and context menu; the search flow itself is the editor core's (TEditorSearch), with
// this class supplying the dialogs, the message box and the message pumping.
#include <QObject>
#include <array>
#include <functional>
#include <string>

#include "ide/editor/core/EditorSearch.h"

class QAction;
class QWidget;

namespace ide {

class TEditorViews;
class TFindDialog;
class TSynMemo;

class TEditorCommands : public QObject {
  Q_OBJECT

 public:
  enum TCommand {
    cmUndo,
    cmRedo,
    cmCut,
    cmCopy,
    cmPaste,
    cmDelete,
    cmSelectAll,
    cmUppercase,
    cmLowercase,
    cmCapitaliseSentence,
    cmCapitaliseWords,
    cmFind,
    cmReplace,
    cmFindNext,
    kCommandCount
  };

  // dialogParent: the window the Find and Replace dialogs and messages belong to.
  TEditorCommands(TEditorViews& views, QWidget* dialogParent);

  QAction* Action(TCommand command) const { return actions_[command]; }
  // Enables the commands as the active view allows.
  void UpdateStates();

  TEditorSearch& Search() { return search_; }
  TFindDialog* FindDialog() const { return findDialog_; }
  TFindDialog* ReplaceDialog() const { return replaceDialog_; }
  // Where information messages go (the default shows a message box).
  void SetInformationHandler(std::function<void(const std::string&)> handler);

 signals:
  void explorerRefreshRequested();

 private:
  void Run(TCommand command);
  void ConvertSelection(TCaseCommand command);
  void OpenDialog(bool replace);
  void ShowMatch(TSynMemo& view);

  TEditorViews& views_;
  QWidget* dialogParent_;
  std::array<QAction*, kCommandCount> actions_{};
  TEditorSearch search_;
  TFindDialog* findDialog_ = nullptr;
  TFindDialog* replaceDialog_ = nullptr;
  std::function<void(const std::string&)> information_;
};

}  // namespace ide
