// The editing commands as actions.
#include "ide/editor/qsci/TEditorCommands.h"

#include <QAction>
#include <QCoreApplication>

#include "gui/cDialogs.h"
#include "ide/editor/core/LexerScanner.h"
#include "ide/editor/qsci/TEditorViews.h"
#include "ide/editor/qsci/TFindDialog.h"
#include "platform/Text.h"

namespace ide {

namespace {

struct TCommandInfo {
  const char* caption;
  QKeySequence shortcut;
  QKeySequence extra;
};

// Captions and shortcuts; the extra shortcuts are the ones the main window adds when it is shown.
const TCommandInfo& Info(int command) {
  static const TCommandInfo kInfo[TEditorCommands::kCommandCount] = {
      {"&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), {}},
      {"&Redo", {}, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
      {"&Cut", QKeySequence(Qt::CTRL | Qt::Key_X), {}},
      {"C&opy", QKeySequence(Qt::CTRL | Qt::Key_C), {}},
      {"&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), {}},
      {"&Delete", QKeySequence(Qt::CTRL | Qt::Key_Delete), {}},
      {"&Select All", QKeySequence(Qt::CTRL | Qt::Key_A), {}},
      {"&Uppercase", {}, QKeySequence(Qt::CTRL | Qt::Key_F5)},
      {"&Lowercase", {}, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F5)},
      {"Capitalise &Sentence", {}, QKeySequence(Qt::ALT | Qt::Key_F5)},
      {"Capitalise &Words", {}, QKeySequence(Qt::SHIFT | Qt::Key_F5)},
      {"&Find...", QKeySequence(Qt::CTRL | Qt::Key_F), {}},
      {"&Replace...", QKeySequence(Qt::CTRL | Qt::Key_R), {}},
      {"Find &Next", QKeySequence(Qt::Key_F3), {}},
  };
  return kInfo[command];
}

}  // namespace

TEditorCommands::TEditorCommands(TEditorViews& views, QWidget* dialogParent)
    : QObject(dialogParent),
      views_(views),
      dialogParent_(dialogParent),
      search_(TEditorSearch::THooks{
          [this](const std::string& message) { information_(message); },
          [this](bool replace) { OpenDialog(replace); },
          [this] {
            if (replaceDialog_) replaceDialog_->hide();
          },
          // Timers and paints go on while Replace All works; user input waits, so no other
          // command can change or close the page under it.
          [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); },
      }) {
  information_ = [this](const std::string& message) {
    ide::ShowMessageBox(DecodeText(message).toStdString(), ide::mtInformation, {ide::mbOK});
  };
  for (int c = 0; c < kCommandCount; ++c) {
    const TCommandInfo& info = Info(c);
    auto* action = new QAction(QString::fromLatin1(info.caption), this);
    QList<QKeySequence> shortcuts;
    if (!info.shortcut.isEmpty()) shortcuts << info.shortcut;
    if (!info.extra.isEmpty()) shortcuts << info.extra;
    action->setShortcuts(shortcuts);
    connect(action, &QAction::triggered, this, [this, c] { Run(static_cast<TCommand>(c)); });
    actions_[c] = action;
  }
  findDialog_ = new TFindDialog(false, search_.findDialog, dialogParent);
  replaceDialog_ = new TFindDialog(true, search_.replaceDialog, dialogParent);
  connect(findDialog_, &TFindDialog::findNextRequested, this, [this] {
    if (search_.Search(views_.ActiveView().SearchView(), search_.findDialog))
      views_.ActiveView().ShowSearchMatch();
  });
  connect(replaceDialog_, &TFindDialog::findNextRequested, this, [this] {
    if (search_.Search(views_.ActiveView().SearchView(), search_.replaceDialog))
      views_.ActiveView().ShowSearchMatch();
  });
  connect(replaceDialog_, &TFindDialog::replaceRequested, this, [this] {
    search_.ReplaceOnce(views_.ActiveView().SearchView());
    ShowMatch(views_.ActiveView());
    emit explorerRefreshRequested();
  });
  connect(replaceDialog_, &TFindDialog::replaceAllRequested, this, [this] {
    search_.ReplaceAll(views_.ActiveView().SearchView());
    emit explorerRefreshRequested();
  });
  for (TSynMemo* view : {&views_.MainView(), &views_.SplitView()})
    connect(view, &QsciScintilla::selectionChanged, this, &TEditorCommands::UpdateStates);
  UpdateStates();
}

void TEditorCommands::SetInformationHandler(std::function<void(const std::string&)> handler) {
  information_ = std::move(handler);
}

void TEditorCommands::UpdateStates() {
  TSynMemo& view = views_.ActiveView();
  const bool selection = view.hasSelectedText();
  actions_[cmUndo]->setEnabled(view.isUndoAvailable());
  actions_[cmRedo]->setEnabled(view.isRedoAvailable());
  actions_[cmPaste]->setEnabled(view.SendScintilla(QsciScintillaBase::SCI_CANPASTE) != 0 &&
                                !view.isReadOnly());
  for (TCommand c :
       {cmCut, cmCopy, cmDelete, cmUppercase, cmLowercase, cmCapitaliseSentence, cmCapitaliseWords})
    actions_[c]->setEnabled(selection);
  actions_[cmSelectAll]->setEnabled(HasNonBlank(view.TextBytes()));
}

void TEditorCommands::ConvertSelection(TCaseCommand command) {
  TSynMemo& view = views_.ActiveView();
  TSearchView& v = view.SearchView();
  if (!v.HasSelection()) return;
  const int anchor = v.Caret() == v.SelectionEnd() ? v.SelectionStart() : v.SelectionEnd();
  const int caret = v.Caret();
  v.ReplaceSelection(ConvertCase(view.SelectedBytes(), command));
  v.Select(anchor, caret);  // the converted text stays selected
}

void TEditorCommands::ShowMatch(TSynMemo& view) {
  // The selection a search left is its match when it holds the last search text.
  const std::string selected = view.SelectedBytes();
  if (!selected.empty() && plat::LowerAscii(selected) == plat::LowerAscii(search_.lastSearchText))
    view.ShowSearchMatch();
}

void TEditorCommands::OpenDialog(bool replace) {
  TFindDialog* dialog = replace ? replaceDialog_ : findDialog_;
  dialog->LoadState();
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

void TEditorCommands::Run(TCommand command) {
  TSynMemo& view = views_.ActiveView();
  switch (command) {
    case cmUndo:
      view.undo();
      break;
    case cmRedo:
      view.redo();
      break;
    case cmCut:
      view.cut();
      break;
    case cmCopy:
      view.copy();
      break;
    case cmPaste:
      view.paste();
      break;
    case cmDelete:
      view.removeSelectedText();
      break;
    case cmSelectAll:
      view.selectAll();
      return;
    case cmUppercase:
      ConvertSelection(TCaseCommand::Uppercase);
      break;
    case cmLowercase:
      ConvertSelection(TCaseCommand::Lowercase);
      break;
    case cmCapitaliseSentence:
      ConvertSelection(TCaseCommand::CapitaliseSentence);
      break;
    case cmCapitaliseWords:
      ConvertSelection(TCaseCommand::CapitaliseWords);
      break;
    case cmFind:
      search_.Find(view.SearchView());
      return;
    case cmReplace:
      search_.Replace(view.SearchView());
      return;
    case cmFindNext:
      search_.FindNext(view.SearchView());
      ShowMatch(view);
      findDialog_->LoadState();  // an open Find dialog shows the text it now holds
      return;
    case kCommandCount:
      return;
  }
  if (command == cmUndo || command == cmRedo) UpdateStates();
  emit explorerRefreshRequested();
}

}  // namespace ide
