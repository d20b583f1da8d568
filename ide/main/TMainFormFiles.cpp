// The main window's source files: the file items behind the tabs of ToolbarTab, switching between
// them, the File menu, dropped files, files changed on disk, the file label with its read-only
// and build-root rules, the project files of every tab, the version dialog and the navigation
// history.
//
// The design choice a reader needs: the shared text buffer holds the text of exactly one item
// (shownItem_), and StoreEditorState copies the buffer back into that item, never into whichever
// tab happens to be selected; so a tab can be selected before it is shown (AddFileTab, the
// closing loop) without another file's text ever landing in it.
#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QDate>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSplitter>
#include <QStyle>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <array>

#include "compiler/driver/cCompilerIncludes.h"
#include "compiler/driver/cCompilerResults.h"
#include "compiler/driver/cUtilities.h"
#include "compiler/frontend/cPreprocessor.h"
#include "gui/cDialogs.h"
#include "ide/editor/core/Highlighters.h"
#include "ide/editor/core/TextExport.h"
#include "ide/editor/qsci/TFormEditorOptions.h"
#include "ide/editor/qsci/TSynMemo.h"
#include "ide/explorer/TFormExplorer.h"
#include "ide/files/TFormBuildVersion.h"
#include "ide/files/cEditorBuffer.h"
#include "ide/main/TMainForm.h"
#include "ide/main/cHelp.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace ide {

namespace {

bool SamePath(const std::string& a, const std::string& b) {
  return plat::LowerAscii(a) == plat::LowerAscii(b);
}

QPixmap LockPicture() {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(120, 120, 120), 2));
  p.drawArc(QRectF(4, 1, 8, 9), 0, 180 * 16);
  p.setPen(QColor(150, 110, 20));
  p.setBrush(QColor(230, 180, 40));
  p.drawRoundedRect(QRectF(2.5, 6.5, 11, 8), 1.5, 1.5);
  return picture;
}

QPixmap BuildPicture() {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(30, 100, 30));
  p.setBrush(QColor(60, 170, 60));
  const QPointF arrow[] = {{4, 2}, {14, 8}, {4, 14}};
  p.drawPolygon(arrow, 3);
  return picture;
}

// A header field line: its 14-character head, the value padded to 63 characters, "*".
std::string HeaderField(const std::string& head, const std::string& value) {
  std::string line = head + value;
  if (value.size() < 63) line += std::string(63 - value.size(), ' ');
  return line + "*";
}

}  // namespace

// ---- parts ----------------------------------------------------------------------------------

void TMainForm::BuildFileParts() {
  TTitleStrip* strip = TitleStrip("PanelDockProgram");
  labelProgram_ = strip->Caption();
  labelProgram_->setObjectName("LabelProgram");
  labelProgram_->setText("");
  labelProgram_->move(8, 0);
  labelProgram_->installEventFilter(this);
  alphaReadOnly_ = new QLabel(strip);
  alphaReadOnly_->setObjectName("AlphaReadOnly");
  alphaReadOnly_->setPixmap(LockPicture());
  alphaReadOnly_->setToolTip("Read Only");
  alphaReadOnly_->setGeometry(4, 5, 16, 16);
  alphaReadOnly_->hide();
  alphaReadOnly_->installEventFilter(this);
  alphaBuild_ = new QLabel(strip);
  alphaBuild_->setObjectName("AlphaBuild");
  alphaBuild_->setPixmap(BuildPicture());
  alphaBuild_->setToolTip("Compiler Build Root File");
  alphaBuild_->setGeometry(4, 5, 16, 16);
  alphaBuild_->hide();
  alphaBuild_->installEventFilter(this);

  Toolbar("ToolbarTab")->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  for (TSynMemo* view : {upper_, lower_}) {
    view->setAcceptDrops(true);
    view->viewport()->setAcceptDrops(true);
    view->viewport()->installEventFilter(this);
  }
  versionDialog_ = new TFormBuildVersion(this);

  TNavigationHistory::THost host;
  host.currentPath = [this] { return CurrentFile(); };
  host.show = [this](const std::string& path) {
    if (!ActivateIfOpen(path)) {
      StoreEditorState();
      OpenInNewTab(path, false);
    }
  };
  host.buttons = [this](bool back, bool forward) {
    Action("HistoryBack")->setEnabled(back);
    Action("HistoryForward")->setEnabled(forward);
  };
  history_.SetHost(std::move(host));
  history_.UpdateButtons();

  TFileItem::SetWriteFailedHandler(
      [](const TFileItem&) { OpenIdeHelpTopic(kTopicFilePermission, kWindowMessage); });
}

void TMainForm::ConnectFileCommands() {
  connect(Action("FileNew"), &QAction::triggered, this, &TMainForm::FileNewClick);
  connect(Action("FileOpen"), &QAction::triggered, this, &TMainForm::FileOpenClick);
  connect(Action("FileSave"), &QAction::triggered, this, [this] { DoFileSave(CurrentItem()); });
  connect(Action("FileSaveAs"), &QAction::triggered, this, [this] { DoFileSaveAs(CurrentItem()); });
  connect(Action("FileSaveAll"), &QAction::triggered, this, [this] { DoFileSaveAll(); });
  connect(Action("FileClose"), &QAction::triggered, this, [this] { CloseFile(CurrentItem()); });
  connect(Action("FileCloseAll"), &QAction::triggered, this, &TMainForm::FileCloseAllClick);
  connect(Menu(kMenuFile), &QMenu::aboutToShow, this, &TMainForm::OnFilePopup);
  connect(upper_, &QsciScintilla::modificationChanged, this, [this](bool changed) {
    if (!CurrentItem()) return;
    changed = changed || forcedModified_;
    Action("FileSave")->setEnabled(changed);
    bool any = changed;
    for (const auto& item : items_)
      if (item.get() != shownItem_ && item->modified) any = true;
    Action("FileSaveAll")->setEnabled(any);
  });
  connect(Action("HistoryBack"), &QAction::triggered, this, [this] { history_.GoBack(); });
  connect(Action("HistoryForward"), &QAction::triggered, this, [this] { history_.GoForward(); });
  for (TSynMemo* view : {upper_, lower_})
    connect(view, &TSynMemo::navigateRequested, this,
            [this](bool forward) { forward ? history_.GoForward() : history_.GoBack(); });
}

bool TMainForm::FileEventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick &&
      (watched == labelProgram_ || watched == alphaReadOnly_ || watched == alphaBuild_)) {
    LabelProgramDblClick();
    return true;
  }
  if (!upper_ || (watched != upper_->viewport() && watched != lower_->viewport())) return false;
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
    auto* drag = static_cast<QDragMoveEvent*>(event);
    if (!drag->mimeData()->hasUrls()) return false;
    drag->acceptProposedAction();
    return true;
  }
  if (event->type() == QEvent::Drop) {
    auto* drop = static_cast<QDropEvent*>(event);
    if (!drop->mimeData()->hasUrls()) return false;
    std::vector<std::string> names;
    for (const QUrl& url : drop->mimeData()->urls())
      if (url.isLocalFile()) names.push_back(url.toLocalFile().toStdString());
    drop->acceptProposedAction();
    OnDropFiles(names);
    return true;
  }
  return false;
}

// ---- items and tabs -------------------------------------------------------------------------

TFileItem* TMainForm::Item(int index) const {
  return index >= 0 && index < ItemCount() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

int TMainForm::IndexOf(const TFileItem* item) const {
  for (int i = 0; i < ItemCount(); ++i)
    if (items_[static_cast<size_t>(i)].get() == item) return i;
  return -1;
}

QAction* TMainForm::TabOf(const TFileItem* item) const {
  const int index = IndexOf(item);
  return index < 0 ? nullptr : tabs_[static_cast<size_t>(index)];
}

std::vector<std::string> TMainForm::OpenFiles() const {
  std::vector<std::string> files;
  for (const auto& item : items_) files.push_back(item->path);
  return files;
}

std::string TMainForm::CurrentFile() const {
  const TFileItem* item = CurrentItem();
  return item ? item->path : std::string();
}

void TMainForm::AddToHistory(const std::string& path) {
  AddToFileHistory(fileHistory_, path);
}

bool TMainForm::IsUntitled(const std::string& path) {
  return ide::IsUntitled(path);
}

std::string TMainForm::NextUntitledName() const {
  for (int n = 1;; ++n) {
    const std::string name = "Untitled." + std::to_string(n);
    bool used = false;
    for (const auto& item : items_) used = used || SamePath(item->path, name);
    if (!used) return name;
  }
}

void TMainForm::StoreEditorState() {
  TFileItem* item = shownItem_;
  if (!item) return;
  item->modified = BufferModified();
  item->upperFolds = CaptureFolds(*upper_);
  item->lowerFolds = CaptureFolds(*lower_);
  item->text = BufferBytes(*upper_);
  item->changedLines = ChangedLines(*upper_);
  item->resultsVisible = ResultsShown();
  // The height of the panel as last shown: a hidden panel's own height is no size the user gave.
  const int height = Panel("PanelDockResults")->height();
  if (item->resultsVisible && height > 0) item->resultsHeight = height;
}

void TMainForm::SetTabCaptions() {
  for (int i = 0; i < ItemCount(); ++i) {
    const TFileItem* item = Item(i);
    tabs_[static_cast<size_t>(i)]->setText(QString::fromStdString(plat::RemoveFileExt(item->fileName)));
    tabs_[static_cast<size_t>(i)]->setToolTip(QString::fromStdString(item->path));
  }
}

void TMainForm::AddTab(TFileItem* item) {
  QAction* tab = Toolbar("ToolbarTab")
                     ->addAction(style()->standardIcon(QStyle::SP_FileIcon),
                                 QString::fromStdString(plat::RemoveFileExt(item->fileName)));
  tab->setCheckable(true);
  tab->setToolTip(QString::fromStdString(item->path));
  connect(tab, &QAction::triggered, this, [this, item] { TabItemClick(item); });
  tabs_.push_back(tab);
}

void TMainForm::RemoveTab(int index) {
  if (index < 0 || index >= ItemCount()) return;
  TFileItem* item = Item(index);
  if (item == shownItem_) {
    shownItem_ = nullptr;
    views_->SetPageMarks(nullptr);
  }
  // The explorer never keeps the model of a file that goes.
  if (explorer_ && explorer_->Model() == &item->Explorer()) {
    explorer_->SetModel(nullptr);
    explorer_->Rebuild();
  }
  QAction* tab = tabs_[static_cast<size_t>(index)];
  Toolbar("ToolbarTab")->removeAction(tab);
  tab->deleteLater();
  tabs_.erase(tabs_.begin() + index);
  items_.erase(items_.begin() + index);
  if (items_.empty()) {
    currentTab_ = -1;
    SetBufferBytes(*upper_, "");
    forcedModified_ = false;
    UpdateFileLabel();
    UpdateTitle();
  }
}

void TMainForm::SelectTab(int index) {
  if (index < 0 || index >= ItemCount()) return;
  currentTab_ = index;
  for (int i = 0; i < ItemCount(); ++i) {
    QAction* tab = tabs_[static_cast<size_t>(i)];
    tab->setChecked(i == index);
    if (auto* button = qobject_cast<QToolButton*>(Toolbar("ToolbarTab")->widgetForAction(tab))) {
      QPalette palette = button->palette();
      palette.setColor(QPalette::ButtonText, QApplication::palette().color(
                                                 i == index ? QPalette::Active : QPalette::Disabled,
                                                 i == index ? QPalette::ButtonText : QPalette::WindowText));
      button->setPalette(palette);
    }
  }
  UpdateFileLabel();
  tabChanged_ = true;
}

void TMainForm::TabItemClick(TFileItem* item) {
  const int index = IndexOf(item);
  if (index < 0) return;
  if (index == currentTab_) {
    tabs_[static_cast<size_t>(index)]->setChecked(true);
    return;
  }
  history_.Push(CurrentFile());
  StoreEditorState();
  SelectTab(index);
  ShowCurrentItem();
  cv::CompilerResults().LoadFromFile(CurrentFile());
  PluginEvent(2);  // another file became the current file
}

void TMainForm::ShowCurrentItem() {
  TFileItem* item = CurrentItem();
  if (!item) return;
  CheckFileChanged(item);
  ChooseHighlighter();
  SetBufferBytes(*upper_, item->text);
  SetChangedLines(*upper_, item->changedLines);
  ApplyFolds(*upper_, item->upperFolds);
  ApplyFolds(*lower_, item->lowerFolds);
  views_->SetPageMarks(&item->lineMarks);
  views_->RefreshLineColors();
  shownItem_ = item;
  ShowModified(item->modified);
  const bool project = item->HasProjectFile();
  if (!project) {
    item->statusMessage = "Ready";
    item->statusPicture = 0;
    item->resultsVisible = false;
  }
  // A jump from the results panel keeps the panel as it is.
  if (panelsFollowFile_) {
    LoadItemResults(*item);
    ShowStatus(QString::fromStdString(item->statusMessage), item->statusPicture);
  }
  versionText_.clear();
  if (item->version.enable) versionText_ = item->VersionText();
  QWidget* results = Panel("PanelDockResults");
  const QList<int> sizes = splitterBottom_->sizes();
  if (panelsFollowFile_ && sizes.size() == 2 && item->resultsHeight > 0 &&
      sizes[0] + sizes[1] > item->resultsHeight) {
    const int total = sizes[0] + sizes[1];
    splitterBottom_->setSizes({std::max(0, total - item->resultsHeight), item->resultsHeight});
  }
  if (panelsFollowFile_) {
    if (results->isHidden() || project)
      results->setVisible(item->resultsVisible);
    else
      results->hide();
  }
  UpdateTitle();
  // The label follows marks read with the project files after the tab was selected.
  UpdateFileLabel();
  tabChanged_ = false;
  ShowCaretPosition();
  // The explorer follows the shown file (busy while its model is still empty).
  explorerUpdateDue_ = true;
  emit explorerModelChanged();
  RequestReparse(item->Explorer().Root().ChildCount() == 0);
}

void TMainForm::OpenInNewTab(const std::string& path, bool isNew) {
  if (panelsFollowFile_) HideResults();
  auto item = std::make_unique<TFileItem>();
  item->Load(isNew ? std::string() : path);
  if (isNew) {
    item->path = path;
    item->fileName = plat::ExtractFileName(path);
    item->extension = plat::ExtractFileExt(path);
  }
  item->modified = false;
  TFileItem* raw = item.get();
  items_.push_back(std::move(item));
  AddTab(raw);
  SelectTab(ItemCount() - 1);
  ShowCurrentItem();
  upper_->update();
}

void TMainForm::AddFileTab(const std::string& path) {
  auto item = std::make_unique<TFileItem>();
  item->Load(path);
  TFileItem* raw = item.get();
  items_.push_back(std::move(item));
  AddTab(raw);
  SelectTab(ItemCount() - 1);
}

bool TMainForm::ActivateIfOpen(const std::string& path) {
  if (CurrentItem() && SamePath(CurrentFile(), path)) {
    if (shownItem_ != CurrentItem()) ShowCurrentItem();
    return true;
  }
  for (int i = 0; i < ItemCount(); ++i) {
    if (!SamePath(Item(i)->path, path)) continue;
    StoreEditorState();
    SelectTab(i);
    ShowCurrentItem();
    return true;
  }
  return false;
}

void TMainForm::OpenOrActivate(const std::string& path) {
  if (!plat::FileExists(path)) return;
  history_.Push(CurrentFile());
  StoreEditorState();
  if (!ActivateIfOpen(path)) OpenInNewTab(path, false);
  upper_->setFocus();
}

bool TMainForm::BufferModified() const {
  return upper_->isModified() || forcedModified_;
}

void TMainForm::ShowModified(bool modified) {
  upper_->setModified(modified);
  forcedModified_ = modified && !upper_->isModified();
  Action("FileSave")->setEnabled(modified);
  bool any = modified;
  for (const auto& item : items_)
    if (item.get() != shownItem_ && item->modified) any = true;
  Action("FileSaveAll")->setEnabled(any);
}

void TMainForm::ShowCaretPosition() {
  statusPanels_[1]->setText(views_->CaretText());
}

void TMainForm::ChooseHighlighter() {
  const TFileItem* item = CurrentItem();
  views_->SetHighlighter(ide::ChooseHighlighter(item ? item->path : std::string()));
  upper_->update();
  lower_->update();
}

void TMainForm::InsertHeaderTemplate(const std::string& name) {
  const TEditorOptions& o = editorOptions_->Options();
  const std::string stars = "'" + std::string(77, '*');
  const std::string date =
      QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
  const std::vector<std::string> lines = {
      stars,
      HeaderField("'*  Name    : ", plat::UpperAscii(name)),
      HeaderField("'*  Author  : ", o.Author),
      HeaderField("'*  Notice  : ",
                  "Copyright (c) " + std::to_string(QDate::currentDate().year()) + " " + o.Copyright),
      HeaderField("'*          : ", "All Rights Reserved"),
      HeaderField("'*  Date    : ", date),
      HeaderField("'*  Version : ", "1.0"),
      HeaderField("'*  Notes   : ", ""),
      HeaderField("'*          : ", ""),
      stars,
      "",
      "' Imports section...",
      "",
      "' Declarations...",
      "",
      "Sub Main()",
      "",
      "End Sub",
  };
  std::string header;
  for (const std::string& line : lines) header += line + "\r\n";
  // The template belongs to the new file: the buffer does not count as changed by it.
  const bool modified = BufferModified();
  SetBufferBytes(*upper_, header + BufferBytes(*upper_));
  ShowModified(modified);
}

void TMainForm::InsertAutoHeader() {
  if (!editorOptions_->Options().HeaderAuto || !CurrentItem()) return;
  InsertHeaderTemplate(CurrentFile());
  upper_->setCursorPosition(18, 0);
  ShowCaretPosition();
}

// ---- the File menu --------------------------------------------------------------------------

void TMainForm::FileNewClick() {
  StoreEditorState();
  OpenInNewTab(NextUntitledName(), true);
  InsertAutoHeader();
}

void TMainForm::FileOpenClick() {
  TOpenDialog dialog;
  dialog.Title = "Open";
  dialog.Filter = "Basic File (*.bas)|*.bas|Include File (*.inc)|*.inc|Any File (*.*)|*.*";
  dialog.DefaultExt = "bas";
  dialog.InitialDir = openFolder_;
  dialog.Options = {ofHideReadOnly, ofEnableSizing, ofAllowMultiSelect, ofFileMustExist, ofPathMustExist};
  if (!ExecuteOpenDialog(dialog)) return;
  std::vector<std::string> files = dialog.Files;
  if (files.empty()) files.push_back(dialog.FileName);
  for (const std::string& file : files) {
    if (!plat::FileExists(file)) continue;  // a folder or a name that went meanwhile
    StoreEditorState();
    if (!ActivateIfOpen(file)) {
      OpenInNewTab(file, false);
      AddToHistory(file);
      CurrentItem()->LoadProject();
    }
    openFolder_ = plat::ExtractFileDir(file);
  }
  ShowCurrentItem();
}

bool TMainForm::DoFileSave(TFileItem* item) {
  if (!item) return false;
  if (IsUntitled(item->path) || IsDriveAPath(item->path) || !plat::FileExists(item->path) ||
      IsReadOnlyFile(item->path) || item->systemFile)
    return DoFileSaveAs(item);
  bool written;
  if (item == shownItem_) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    item->text = BufferBytes(*upper_);
    item->changedLines.clear();
    views_->MarkSaved();
    written = item->Save();
    if (written) {
      AddToHistory(item->path);
      ShowModified(false);
    }
    QApplication::restoreOverrideCursor();
    StoreEditorState();
    item->SaveProject();
  } else {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    item->changedLines.clear();
    written = item->Save();
    item->SaveProject();
    QApplication::restoreOverrideCursor();
  }
  upper_->update();
  lower_->update();
  return written;
}

bool TMainForm::DoFileSaveAs(TFileItem* item) {
  if (!item) return false;
  StoreEditorState();
  TSaveDialog dialog;
  dialog.Title = "Save As";
  dialog.Filter =
      "Basic File (*.bas)|*.bas|Include File (*.inc)|*.inc|HTML File (*.htm)|*.htm|Rich Text File "
      "(*.rtf)|*.rtf|Any File (*.*)|*.*";
  dialog.FileName = plat::RemoveFileExt(item->fileName);
  dialog.FilterIndex = 1;
  dialog.DefaultExt = "bas";
  dialog.InitialDir = saveFolder_.empty() ? plat::ExtractFileDir(item->path) : saveFolder_;
  // The overwrite question is asked below, about the name really written.
  dialog.Options = {ofHideReadOnly, ofEnableSizing, ofPathMustExist, ofNoReadOnlyReturn};
  if (!ExecuteSaveDialog(dialog)) return false;
  std::string target = dialog.FileName;
  const bool exportHtml = dialog.FilterIndex == 3, exportRtf = dialog.FilterIndex == 4;
  if (exportHtml) target = plat::RemoveFileExt(target) + ".html";
  if (exportRtf) target = plat::RemoveFileExt(target) + ".rtf";
  if (plat::FileExists(target) &&
      ShowTaskMessage("Confirm Save As", target + " already exists.\r\nDo you want to replace it?",
                      mtConfirmation, 0, {mbYes, mbNo}) != mrYes)
    return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  bool written = false;
  if (exportHtml || exportRtf) {
    // The upper view's text with its highlighting; an item not shown is exported in the base style.
    const bool shown = item == shownItem_;
    const TExportOptions options = ExportOptionsOf(*upper_, item->fileName);
    const std::vector<TStyledRun> runs = shown ? StyledRuns(*upper_) : PlainRuns(item->text);
    written =
        plat::WriteFileAtomic(target, exportHtml ? ExportHtml(runs, options) : ExportRtf(runs, options));
  } else {
    const bool current = item == shownItem_;
    if (current) StoreEditorState();
    item->changedLines.clear();
    if (current) views_->MarkSaved();
    written = item->SaveAs(target);
    item->SaveProject();
    SetTabCaptions();
    AddToHistory(target);
    if (current) {
      ShowModified(item->modified);
      UpdateTitle();
      UpdateFileLabel();
    }
  }
  QApplication::restoreOverrideCursor();
  saveFolder_ = plat::ExtractFileDir(target);
  return written;
}

bool TMainForm::DoFileSaveAll() {
  StoreEditorState();
  for (int i = 0; i < ItemCount(); ++i) {
    TFileItem* item = Item(i);
    if (IsUntitled(item->path)) {
      if (item->modified && !DoFileSaveAs(item)) return false;
      continue;
    }
    if (!plat::FileExists(item->path) || IsReadOnlyFile(item->path) || item->systemFile) continue;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool current = item == shownItem_;
    if (current) item->text = BufferBytes(*upper_);
    const bool written = item->Save();
    if (written) AddToHistory(item->path);
    QApplication::restoreOverrideCursor();
    if (!written) return false;
    if (current) ShowModified(false);
  }
  ShowModified(BufferModified());
  return true;
}

bool TMainForm::SaveQuestion(TFileItem* item, bool withCancel, bool& proceed) {
  proceed = true;
  if (!item->modified) return false;
  const int answer = ShowTaskMessage(
      "Source file has changed...", "Do you want to save the changes made to " + item->fileName + "?",
      mtConfirmation, 0, withCancel ? TMsgDlgButtons{mbYes, mbNo, mbCancel} : TMsgDlgButtons{mbYes, mbNo});
  if (answer == mrCancel) {
    proceed = false;
    return false;
  }
  if (answer != mrYes) return false;
  proceed = DoFileSave(item);
  return true;
}

bool TMainForm::CloseCurrent(bool withCancel) {
  TFileItem* item = CurrentItem();
  if (!item) return true;
  StoreEditorState();
  if (item->modified) {
    if (shownItem_ != item) ShowCurrentItem();
    bool proceed = true;
    SaveQuestion(item, withCancel, proceed);
    if (!proceed) return false;
  }
  // An untitled page is no file: the next start has nothing of it to open.
  if (!IsUntitled(item->path)) closedFiles_.push_back(item->path);
  const int index = currentTab_;
  RemoveTab(index);
  if (!items_.empty()) {
    currentTab_ = -1;
    SelectTab(std::max(0, index - 1));
  }
  return true;
}

bool TMainForm::CloseItem(TFileItem* item, bool withCancel) {
  if (!item) return true;
  if (item == CurrentItem()) return CloseCurrent(withCancel);
  if (item == shownItem_) StoreEditorState();
  bool proceed = true;
  SaveQuestion(item, withCancel, proceed);
  if (!proceed) return false;
  if (!IsUntitled(item->path)) closedFiles_.push_back(item->path);
  const int index = IndexOf(item);
  RemoveTab(index);
  if (currentTab_ >= index) --currentTab_;
  currentTab_ = items_.empty() ? -1 : std::clamp(currentTab_, 0, ItemCount() - 1);
  return true;
}

void TMainForm::CloseFile(TFileItem* item) {
  if (!item) return;
  history_.Push(item->path);
  if (item == CurrentItem()) {
    StoreEditorState();
    item->SaveProject();
    closedFiles_.clear();
    CloseCurrent(true);
    if (items_.empty()) {
      FileNewClick();
      StoreEditorState();
    }
    ShowCurrentItem();
  } else {
    item->SaveProject();
    closedFiles_.clear();
    CloseItem(item, true);
  }
}

bool TMainForm::CloseAll(bool withCancel) {
  const std::string remembered = CurrentFile();
  history_.Push(remembered);
  StoreEditorState();
  closedFiles_.clear();
  bool closed = true;
  while (!items_.empty() && closed) {
    SelectTab(0);
    closed = CloseCurrent(withCancel);
  }
  if (!items_.empty() && (CurrentFile() != remembered || shownItem_ != CurrentItem())) ShowCurrentItem();
  return closed;
}

void TMainForm::FileCloseAllClick() {
  StoreEditorState();
  SaveAllProjects();
  closedFiles_.clear();
  CloseAll(true);
  if (items_.empty()) {
    FileNewClick();
    StoreEditorState();
  }
}

std::vector<std::string> TMainForm::ReopenList() const {
  std::vector<std::string> list;
  for (const std::string& path : fileHistory_)
    if (!IsDriveAPath(path) && plat::FileExists(path)) list.push_back(path);
  return list;
}

void TMainForm::OnFilePopup() {
  QMenu* reopen = Menu(std::string(kMenuFile) + "/&Reopen");
  if (!reopen) return;
  reopen->clear();
  const std::vector<std::string> list = ReopenList();
  for (const std::string& path : list) {
    QAction* entry = reopen->addAction(QString::fromStdString(path));
    connect(entry, &QAction::triggered, this, [this, path] { MRUListClick(path); });
  }
  reopen->menuAction()->setEnabled(!list.empty());
}

void TMainForm::MRUListClick(const std::string& path) {
  if (!plat::FileExists(path)) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (!ActivateIfOpen(path)) {
    StoreEditorState();
    OpenInNewTab(path, false);
  }
  AddToHistory(path);
  QApplication::restoreOverrideCursor();
  CurrentItem()->LoadProject();
  ShowCurrentItem();
}

void TMainForm::OnDropFiles(const std::vector<std::string>& names) {
  if (names.empty()) return;
  history_.Push(CurrentFile());
  StoreEditorState();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (const std::string& dropped : names) {
    // Folders are taken by the drop but open nothing: only files get a tab.
    if (!plat::FileExists(dropped)) continue;
    if (plat::LowerAscii(plat::ExtractFileExt(dropped)) == ".zip") {
      // A zipped library goes into the user library; without the archiver the drop ends.
      if (!InstallDroppedZip(dropped)) break;
      continue;
    }
    const std::string path = GetFilenameFromProject(dropped);
    bool open = false;
    for (const auto& item : items_) open = open || SamePath(item->path, path);
    if (open) continue;
    StoreEditorState();
    AddFileTab(path);
    AddToHistory(path);
    ShowCurrentItem();
  }
  QApplication::restoreOverrideCursor();
}

// ---- changes on disk, the file label, the build root ---------------------------------------

bool TMainForm::CheckFileChanged(TFileItem* item) {
  // The question's own window can activate the main window again: one question at a time.
  if (checkingFiles_ || !item || !item->ChangedOnDisk()) return false;
  if (item == shownItem_) StoreEditorState();
  // Unsaved edits are never dropped without a question, whatever the option says.
  if (editorOptions_->Options().FileChangePrompt || item->modified) {
    checkingFiles_ = true;
    const int answer = ShowTaskMessage("File change has been detected...",
                                       "The date or time stamp for " + item->path + " has changed. Reload?",
                                       mtConfirmation, 0, {mbYes, mbNo});
    checkingFiles_ = false;
    if (answer != mrYes) return false;
  }
  item->Load(item->path);
  return true;
}

void TMainForm::CheckAllFilesChanged() {
  if (checkingFiles_ || items_.empty()) return;
  if (CheckFileChanged(CurrentItem())) ShowCurrentItem();
  for (int i = 0; i < ItemCount(); ++i)
    if (Item(i) != CurrentItem()) CheckFileChanged(Item(i));
}

void TMainForm::ShowWritable(const std::string& name) {
  upper_->setReadOnly(false);
  lower_->setReadOnly(false);
  for (const char* action : {"Build", "Compile"})
    if (QAction* a = Action(action)) a->setEnabled(true);
  // A module is compiled, never programmed.
  const bool module = currentIsModule_ && currentIsModule_();
  for (const char* action : {"CompileAndProgram", "Program"})
    if (QAction* a = Action(action)) a->setEnabled(!module);
  alphaReadOnly_->hide();
  labelProgram_->move(8, labelProgram_->y());
  labelProgram_->setText(QString::fromStdString(name));
}

void TMainForm::ShowReadOnly(const std::string& name, bool systemFile) {
  upper_->setReadOnly(true);
  lower_->setReadOnly(true);
  for (const char* action : {"Build", "Compile", "CompileAndProgram", "Program"})
    if (QAction* a = Action(action)) a->setEnabled(false);
  alphaReadOnly_->move(4, 5);
  alphaReadOnly_->show();
  labelProgram_->move(22, labelProgram_->y());
  labelProgram_->setText(QString::fromStdString(
      name + (systemFile ? " is a compiler system file and is read only" : " is read only")));
}

void TMainForm::UpdateFileLabel() {
  alphaBuild_->hide();
  bool seen = false;
  for (const auto& item : items_) {
    if (item->buildRoot && seen) item->buildRoot = false;
    seen = seen || item->buildRoot;
  }
  TFileItem* item = CurrentItem();
  const std::string name = item ? plat::RemoveFileExt(item->fileName) : std::string();
  ShowWritable(name);
  if (!item || IsDriveAPath(item->path)) return;
  if (IsReadOnlyFile(item->path) || item->systemFile) {
    ShowReadOnly(name, item->systemFile);
  } else if (item->buildRoot) {
    alphaBuild_->move(4, 5);
    alphaBuild_->show();
    labelProgram_->move(24, labelProgram_->y());
    labelProgram_->setText(
        QString::fromStdString("The program \"" + name + "\" is the compiler build root file"));
  }
}

void TMainForm::LabelProgramDblClick() {
  TFileItem* item = CurrentItem();
  if (!item) return;
  if (cv::IsLibraryOrIncludesPath(item->path)) {
    item->systemFile = !item->systemFile;
  } else if (currentIsModule_ && currentIsModule_()) {
    return;
  } else {
    const bool wasRoot = item->buildRoot;
    for (const auto& other : items_) other->buildRoot = false;
    item->buildRoot = !wasRoot;
  }
  UpdateFileLabel();
}

void TMainForm::SwitchToBuildRoot() {
  TFileItem* current = CurrentItem();
  if (!current || current->buildRoot) return;
  for (int i = 0; i < ItemCount(); ++i) {
    if (!Item(i)->buildRoot) continue;
    buildRootReturn_ = currentTab_;
    StoreEditorState();
    history_.Push(CurrentFile());
    SelectTab(i);
    ShowCurrentItem();
    HideResults();
    repaint();
    return;
  }
}

void TMainForm::ReturnFromBuildRoot(bool successWithoutMessages, bool programmingRedirected) {
  const int back = buildRootReturn_;
  buildRootReturn_ = -1;
  if (!successWithoutMessages || back < 0 || back >= ItemCount()) return;
  if (programmingRedirected) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int i = 0; i < 1000; ++i) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
      QThread::msleep(1);
    }
    QApplication::restoreOverrideCursor();
  }
  history_.DropLastBack();
  StoreEditorState();
  SelectTab(back);
  ShowCurrentItem();
}

// ---- project files and versions -------------------------------------------------------------

void TMainForm::SaveAllProjects() {
  StoreEditorState();
  for (const auto& item : items_) item->SaveProject();
  if (CurrentItem() && shownItem_ != CurrentItem()) ShowCurrentItem();
}

void TMainForm::LoadAllProjects() {
  for (const auto& item : items_) item->LoadProject();
  if (CurrentItem()) ShowCurrentItem();
}

std::vector<std::string> TMainForm::VersionSymbolEntries() const {
  const TFileItem* item = CurrentItem();
  if (!item) return {};
  const TVersionNumbers& v = item->version;
  std::vector<std::string> entries = {
      "ORD,_ProjectVersion," + std::to_string(PackVersion(v.major, v.minor, v.release, v.build)),
      "STR,_ProjectVersionStr," + item->VersionText()};
  std::array<int, 4> numbers{};
  if (cv::GetFileVersionNumbers(numbers)) {
    entries.push_back("ORD,_CompilerVersion," +
                      std::to_string(PackVersion(numbers[0], numbers[1], numbers[2], numbers[3])));
    entries.push_back("STR,_CompilerVersionStr," + std::to_string(numbers[0]) + "." +
                      std::to_string(numbers[1]) + "." + std::to_string(numbers[2]) + "." +
                      std::to_string(numbers[3]));
  }
  return entries;
}

void TMainForm::PredefineVersionSymbols(cv::TPreprocessor& preprocessor) const {
  const TFileItem* item = CurrentItem();
  if (!item) return;
  preprocessor.Reset();
  const TVersionNumbers& v = item->version;
  preprocessor.AddOrdinalDefine("_ProjectVersion", PackVersion(v.major, v.minor, v.release, v.build));
  preprocessor.AddStringDefine("_ProjectVersionStr", item->VersionText());
  std::array<int, 4> n{};
  if (cv::GetFileVersionNumbers(n)) {
    preprocessor.AddOrdinalDefine("_CompilerVersion", PackVersion(n[0], n[1], n[2], n[3]));
    preprocessor.AddStringDefine("_CompilerVersionStr", std::to_string(n[0]) + "." + std::to_string(n[1]) +
                                                            "." + std::to_string(n[2]) + "." +
                                                            std::to_string(n[3]));
  }
}

void TMainForm::EditVersion() {
  TFileItem* item = CurrentItem();
  if (!item) return;
  versionDialog_->setFont(font());
  versionDialog_->Load(item->version);
  TFormNote note;
  note.tag = "VERSION";
  note.kind = mtCustom;
  note.title = "Version Information";
  if (ExecuteForm(*versionDialog_, note, mrCancel) != mrOk) return;
  versionDialog_->ClampFields();
  item->version = versionDialog_->Values();
  versionText_.clear();
  if (item->version.enable) versionText_ = item->VersionText() + " - This value will be used next build";
  PluginEvent(12);  // the build version of a file was changed
}

}  // namespace ide
