// The main window's side of the code explorer's background re-parse: the 500 ms timer that
// editing restarts, one re-parse thread at a time, the texts of open files the thread asks for,
// and taking its model over when it ends (only for the file that is still current).
//
// Design choice: the main thread never blocks on the compiler lock nor on the thread itself.
// StopReparse waits in a local event loop, so a thread that waits for a file text or for its end
// handler is served meanwhile; a compile calls it first and only then takes the lock.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <filesystem>

#include "compiler/ast/cASTExplorer.h"
#include "compiler/driver/cLibrary.h"
#include "compiler/driver/cOS.h"
#include "compiler/frontend/cExplorerItem.h"
#include "compiler/frontend/cPreControl.h"
#include "ide/compile/TFormResults.h"
#include "ide/editor/core/EditorOptions.h"
#include "ide/editor/qsci/TEditorCommands.h"
#include "ide/editor/qsci/TFindDialog.h"
#include "ide/editor/qsci/TFormEditorOptions.h"
#include "ide/editor/qsci/TSynMemo.h"
#include "ide/explorer/TFormExplorer.h"
#include "ide/explorer/TLibraryExplorer.h"
#include "ide/explorer/cArchiver.h"
#include "ide/files/cEditorBuffer.h"
#include "ide/main/TMainForm.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace ide {

namespace {

// The editor views' keys: a key down holds the re-parse timer, the release of any key but the
// page and arrow keys stops a running re-parse and starts the timer again, so a re-parse
// follows 500 ms after the last key is released.
class TReparseKeyFilter : public QObject {
 public:
  explicit TReparseKeyFilter(TMainForm* form) : QObject(form), form_(form) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      form_->TimerExplore()->stop();
    } else if (event->type() == QEvent::KeyRelease) {
      switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
          break;
        default:
          if (TExplorerThread* thread = form_->ReparseThread()) thread->Terminate();
          form_->TimerExplore()->start();
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  TMainForm* form_;
};

}  // namespace

void TMainForm::BuildExplorerParts() {
  timerExplore_ = new QTimer(this);
  timerExplore_->setObjectName("TimerExplore");
  timerExplore_->setInterval(500);
  timerExplore_->setSingleShot(true);
  // A tick while a thread still runs waits another 500 ms.
  connect(timerExplore_, &QTimer::timeout, this, [this] {
    if (reparseThread_)
      timerExplore_->start();
    else
      RequestReparse(false);
  });
  auto* keys = new TReparseKeyFilter(this);
  for (TSynMemo* view : {upper_, lower_}) view->installEventFilter(keys);
  SetCurrentIsModuleQuery([this] { return CurrentIsModule(); });
  // A compile waits for a running re-parse before it takes the compiler lock, and asks for a
  // fresh one when it ends.
  compileHooks_.stopReparse = [this] { StopReparse(); };
  compileHooks_.requestReparse = [this] { RequestReparse(false); };
  // A click on a results message, and the jump to the first problem of a failed compile.
  compileHooks_.goToResultsItem = [this](const ResultsNode& node) {
    GoToResultsItem(node.FileName, node.Line, node.Column, static_cast<uint32_t>(node.BackColour),
                    static_cast<uint32_t>(node.TextColour));
  };

  QWidget* host = findChild<QWidget*>("ExplorerHost");
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  explorer_ = new TFormExplorer(explorerAutoExpand_, host);
  layout->addWidget(explorer_);
  explorer_->LoadSettings(store_);
  compileHooks_.exploreIncludes = [this] { return explorer_->Flags().ExploreIncludes; };
  connect(explorer_, &TFormExplorer::nodeClicked, this, &TMainForm::ExplorerNodeClick);
  connect(explorer_, &TFormExplorer::sortChanged, this, &TMainForm::RefreshExplorerView);
  connect(explorer_, &TFormExplorer::exploreIncludesChanged, this, [this] { RequestReparse(false); });
  connect(explorer_, &TFormExplorer::refreshed, this,
          [this] { RequestReparse(explorer_->Model() && explorer_->Model()->Root().ChildCount() == 0); });
  // A shown file's model, or one a re-parse has just filled.
  BuildLibraryParts();
  editorHooks_.canCopyToUserLibrary = [this] { return CanCopyToUserLibrary(); };
  editorHooks_.copyToUserLibrary = [this] { CopyToUserLibrary(); };
  connect(this, &TMainForm::explorerModelChanged, this, [this] {
    TFileItem* item = CurrentItem();
    explorer_->SetModel(item ? &item->Explorer() : nullptr);
    explorer_->Rebuild();
    explorer_->SetHintsEnabled(true);
  });
}

void TMainForm::RefreshExplorerView() {
  if (!CurrentItem()) return;
  explorer_->Rebuild();
  explorer_->SetHintsEnabled(true);
}

void TMainForm::MarkLine(int line, uint32_t backColor, uint32_t textColor) {
  if (line <= 0) {
    views_->ClearHighlightedLine();
    return;
  }
  views_->MarkLine(line - 1, backColor, textColor);
}

void TMainForm::GoToResultsItem(const std::string& file, int line, int column, uint32_t backColor,
                                uint32_t textColor) {
  if (!plat::FileExists(file) || cv::Library().IsLibraryFile(file)) return;
  if (!plat::EqualsNoCase(file, CurrentFile())) {
    history_.Push(CurrentFile());
    AddToHistory(file);
  }
  // The results panel keeps what it shows while the file is opened or made current.
  panelsFollowFile_ = false;
  if (!ActivateIfOpen(file)) {
    StoreEditorState();
    AddFileTab(file);
    ShowCurrentItem();
  }
  panelsFollowFile_ = true;
  if (line < 0) return;
  const int at = std::max(0, line - 1);
  for (TSynMemo* view : {upper_, lower_}) view->ensureLineVisible(at);  // unfolds the line's ranges
  ActiveEditor().setCursorPosition(at, std::max(0, column - 1));
  MarkLine(line, backColor, textColor);
}

// ---- the user library ----

void TMainForm::BuildLibraryParts() {
  QWidget* panel = Panel("PanelDockLibExp");
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  libraryExplorer_ = new TLibraryExplorer(panel);
  layout->addWidget(libraryExplorer_);
  libraryExplorer_->SetRootFolder(cv::UserLibraryFolder());
  // The library panel shares the explorer panel with the tree through a splitter of its own,
  // which goes with the panel when it is hidden.
  QWidget* explorerPanel = Panel("PanelDockExplorer");
  if (auto* column = qobject_cast<QVBoxLayout*>(explorerPanel->layout())) {
    QWidget* host = findChild<QWidget*>("ExplorerHost");
    auto* splitter = new QSplitter(Qt::Vertical, explorerPanel);
    splitter->setObjectName("SplitterLibExp");
    splitter->setHandleWidth(kSplitterWidth);
    splitter->setChildrenCollapsible(false);
    column->insertWidget(column->indexOf(host), splitter, 1);
    splitter->addWidget(host);
    splitter->addWidget(panel);
    splitter->setStretchFactor(0, 1);
  }
  panel->hide();
  // Once the list has been filled the explorer takes the focus back.
  connect(libraryExplorer_->FileModel(), &QFileSystemModel::directoryLoaded, this, [this] {
    if (explorer_->isVisible()) explorer_->setFocus();
  });
  connect(libraryExplorer_, &TLibraryExplorer::closeRequested, this, &TMainForm::HideUserLibrary);
  connect(libraryExplorer_, &TLibraryExplorer::openModule, this, [this](const std::string& path) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    StoreEditorState();
    if (!ActivateIfOpen(path)) {
      AddFileTab(path);
      AddToHistory(path);
      ShowCurrentItem();
    }
    QApplication::restoreOverrideCursor();
  });
  QAction* view = explorer_->Menu()->addAction("View User Library...");
  view->setObjectName("ViewUserLibrary");
  view->setCheckable(true);
  connect(view, &QAction::triggered, this, [this](bool on) { on ? ShowUserLibrary() : HideUserLibrary(); });
  connect(explorer_->Menu(), &QMenu::aboutToShow, this,
          [this, view] { view->setChecked(UserLibraryShown()); });
  statusEraseTimer_ = new QTimer(this);
  statusEraseTimer_->setObjectName("TimerStatusErase");
  statusEraseTimer_->setSingleShot(true);
  statusEraseTimer_->setInterval(10000);
  connect(statusEraseTimer_, &QTimer::timeout, this, [this] {
    StatusPanel(4)->clear();
    StatusPanel(4)->setStyleSheet({});
  });
}

bool TMainForm::UserLibraryShown() const {
  return !Panel("PanelDockLibExp")->isHidden();
}

void TMainForm::ShowUserLibrary() {
  QWidget* panel = Panel("PanelDockLibExp");
  if (UserLibraryShown()) return;
  // Half the explorer panel's height, the rest for the tree.
  const int height = Panel("PanelDockExplorer")->height() / 2;
  panel->show();
  if (auto* splitter = findChild<QSplitter*>("SplitterLibExp")) {
    const QList<int> sizes = splitter->sizes();
    const int total = sizes.size() == 2 ? sizes[0] + sizes[1] : 0;
    if (total > 0) splitter->setSizes({std::max(0, total - height), std::min(height, total)});
  }
  if (explorer_->isVisible()) explorer_->setFocus();
}

void TMainForm::HideUserLibrary() {
  // A hidden widget takes its splitter handle with it.
  Panel("PanelDockLibExp")->hide();
}

bool TMainForm::UnzipToUserLibrary(const std::string& zip) {
  return StartArchiver(zip, cv::UserLibraryFolder()) >= 0;
}

void TMainForm::ShowLibraryNote(const std::string& text, bool error) {
  StatusPanel(4)->setStyleSheet(error ? "color: #ff0000;" : "");
  StatusPanel(4)->setText(QString::fromStdString(text));
  statusEraseTimer_->start();
}

bool TMainForm::InstallDroppedZip(const std::string& zip) {
  if (!UnzipToUserLibrary(zip)) {
    ShowLibraryNote(" Unable to unzip and install to user library...", true);
    return false;
  }
  ShowLibraryNote(" \"" + plat::ExtractFileName(zip) + "\" unzipped and installed to user library...", false);
  return true;
}

bool TMainForm::CanCopyToUserLibrary() const {
  TFileItem* item = CurrentItem();
  if (!item) return false;
  auto startsWith = [&](const std::string& folder) {
    return item->path.size() >= folder.size() &&
           plat::EqualsNoCase(item->path.substr(0, folder.size()), folder);
  };
  return !startsWith(cv::UserLibraryFolder()) && !startsWith(cv::IncludesFolder());
}

void TMainForm::CopyToUserLibrary() {
  TFileItem* item = CurrentItem();
  if (!item) return;
  namespace fs = std::filesystem;
  const std::string library = cv::LibraryFolder();
  const std::string folder =
      item->folder.empty() ? std::string() : item->folder.substr(0, item->folder.size() - 1);
  std::error_code ec;
  std::string target;
  bool copied = false;
  if (folder.size() >= library.size() && plat::EqualsNoCase(folder.substr(0, library.size()), library)) {
    // A module of the kit's library goes to the same sub-folder of the user library.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    target = cv::UserLibraryFolder() + folder.substr(library.size());
    fs::create_directories(target, ec);
    copied =
        fs::copy_file(item->path, target + "/" + item->fileName, fs::copy_options::overwrite_existing, ec);
    QApplication::restoreOverrideCursor();
  } else {
    copied = fs::copy_file(item->path, cv::UserLibraryFolder() + "/" + item->fileName,
                           fs::copy_options::overwrite_existing, ec);
  }
  if (copied) ShowLibraryNote(" \"" + item->fileName + "\" installed to user library...", false);
  if (!target.empty() && fs::is_directory(target)) libraryExplorer_->ShowFolder(target);
}

TSynMemo& TMainForm::ActiveEditor() const {
  if (lower_->hasFocus() && lower_->height() > 0) return *lower_;
  return *upper_;
}

void TMainForm::ExplorerNodeClick(cv::TExplorerItem* item) {
  if (reparseBusy_ || !item) return;
  if (item->inImport || item->isFile) {
    // Declared in another file, or an imported module itself: that file first.
    const std::string file = item->fileName;
    if (file.empty() || !plat::FileExists(file)) return;
    OpenOrActivate(file);
    if (item->isFile) return;
  }
  // A heading leads nowhere; a declaration on the first line neither.
  if (item->kind == cv::kExplorerGroup || item->image <= 0 || item->position.y <= 0) return;
  TSynMemo& view = ActiveEditor();
  view.setCursorPosition(item->position.y, item->position.x);
  if (editorOptions_->Options().AutoSelect) {
    view.setSelection(item->position.y, item->position.x, item->position.y,
                      item->position.x + static_cast<int>(item->name.size()));
    // The name becomes what Find and Find Next look for, as a whole word.
    if (TFindDialog* find = editorCommands_->FindDialog()) {
      find->TextBox()->setText(QString::fromStdString(item->name));
      find->WholeWordBox()->setChecked(true);
      find->StoreState();
    }
  }
  view.setFocus();
}

void TMainForm::RequestReparse(bool busy) {
  if (!isVisible()) return;
  reparseBusy_ = busy;
  if (busy) explorer_->SetHintsEnabled(false);
  if (reparseThread_)
    timerExplore_->start();
  else
    StartReparse();
}

void TMainForm::StartReparse() {
  if (reparseBlocked_) return;
  if (reparseThread_) {
    timerExplore_->start();
    return;
  }
  TFileItem* item = CurrentItem();
  if (!item) return;
  if (reparseBusy_) explorer_->ClearView();
  // Whether #TOKEN names register, as for a compile; no compile and no thread runs now.
  cv::PreControl().RegisterTokens = explorer_->Flags().ExploreIncludes;
  auto* thread = new TExplorerThread(item, item->path, this);
  PredefineVersionSymbols(thread->Parse().Preprocessor());
  ApplyAutoExpand(explorerAutoExpand_, thread->Parse().Model());
  thread->ProvideFileText = [this](const std::string& path, std::vector<std::string>& lines) {
    return ProvideFileText(path, lines);
  };
  thread->ReparseDone = [this](TExplorerThread& ended) { ReparseDone(ended); };
  connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  if (reparseStarting_) reparseStarting_(*thread);
  reparseThread_ = thread;
  ++reparsesStarted_;
  thread->start(QThread::NormalPriority);
}

void TMainForm::StopReparse() {
  if (timerExplore_) timerExplore_->stop();
  QPointer<TExplorerThread> thread = reparseThread_;
  if (!thread) return;
  QEventLoop loop;
  connect(thread.data(), &QThread::finished, &loop, &QEventLoop::quit);
  if (thread->isRunning()) loop.exec();
  if (timerExplore_) timerExplore_->stop();
  reparseThread_ = nullptr;
}

void TMainForm::EndReparseForDestruction() {
  if (timerExplore_) timerExplore_->stop();
  TExplorerThread* thread = reparseThread_;
  if (!thread) return;
  // No event loop while the window goes: only the thread's own calls are served (its text
  // requests and its end, which then changes nothing) until it has ended.
  closing_ = true;
  reparseBlocked_ = true;
  destroying_ = true;
  thread->Terminate();
  while (!thread->wait(10)) QCoreApplication::sendPostedEvents(thread, QEvent::MetaCall);
  reparseThread_ = nullptr;
}

bool TMainForm::ProvideFileText(const std::string& path, std::vector<std::string>& lines) {
  try {
    for (const auto& item : items_) {
      // The parse asks for a page without a folder (an untitled one) in the working folder.
      const bool relative = !item->path.empty() && item->path[0] != '/';
      if (!plat::EqualsNoCase(relative ? plat::AbsolutePath(item->path) : item->path, path)) continue;
      // The shown file's text is the editor's, saved or not; another tab's is its item's.
      lines = SplitSourceLines(item.get() == shownItem_ ? BufferBytes(*upper_) : item->text);
      return true;
    }
  } catch (const std::exception&) {
  }
  return false;
}

void TMainForm::ReparseDone(TExplorerThread& thread) {
  if (destroying_) return;
  TFileItem* item = CurrentItem();
  // The item pointer is only compared: a file closed meanwhile may have left its address to a
  // new one, so the path must match too.
  if (!thread.Failed() && !thread.Cancelled() && item && item == thread.FileItem() &&
      item->path == thread.MainFile()) {
    item->Explorer().CopyFrom(&thread.Parse().Model());
    emit explorerModelChanged();
    upper_->viewport()->update();
    lower_->viewport()->update();
    // The explorer was refreshed after a switch: plug-in event 3.
    if (explorerUpdateDue_) PluginEvent(3);
    explorerUpdateDue_ = false;
  }
  if (reparseThread_ == &thread) reparseThread_ = nullptr;
  reparseBusy_ = false;
  // A failed re-parse is tried again 500 ms later.
  if (thread.Failed() && !closing_) timerExplore_->start();
  // The thread waits for this handler, so its keyword table is copied safely now.
  views_->RefreshKeywordCopy();
  // A module cannot be programmed.
  const bool module = CurrentIsModule();
  Action("CompileAndProgram")->setEnabled(!module);
  Action("Program")->setEnabled(!module);
  UpdateCompileHints();
  UpdateFileLabel();
}

bool TMainForm::CurrentIsModule() const {
  TFileItem* item = CurrentItem();
  // Only a re-parse that found a module heading makes the file a module; a model not filled
  // yet, or one whose parse failed, says nothing.
  return item && item->Explorer().RootIsModule();
}

}  // namespace ide
