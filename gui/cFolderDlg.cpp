// The folder picker (see cFolderDlg.h).
#include "gui/cFolderDlg.h"

#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTreeView>
#include <QVBoxLayout>

#include "gui/cDialogs.h"
#include "gui/cPathText.h"
#include "platform/Paths.h"

namespace ide {

namespace {

constexpr int kShellIds[] = {0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    0x0A, 0x0B,  0x10,
                             0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0xFEFE};
static_assert(std::size(kShellIds) == vrDesktopExpanded + 1);

std::string HomeFolder() {
  return QDir::homePath().toStdString();
}

}  // namespace

int ShellFolderId(TViewRoot root) {
  return root >= vrDesktop && root <= vrDesktopExpanded ? kShellIds[root] : 0;
}

std::string RootFolder(TViewRoot root) {
  switch (root) {
    case vrPersonal: {
      const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
      return documents.isEmpty() || !QDir(documents).exists() ? HomeFolder() : documents.toStdString();
    }
    case vrDrives:
      return "/";
    default:
      return HomeFolder();
  }
}

// ---- the component ------------------------------------------------------------------------

TFolderDlg::~TFolderDlg() = default;

uint32_t TFolderDlg::BrowseFlags() const {
  static constexpr uint32_t kFlags[] = {0x1, 0x2, 0x8, 0x1000, 0x2000, 0x4000};
  uint32_t flags = 0;
  for (int t = btDirectoriesOnly; t <= btIncludeFiles; ++t)
    if (Options.Has(static_cast<TBrowseType>(t))) flags |= kFlags[t];
  if (!statusText_.empty() || ShowSelectionInStatus) flags |= 0x4;
  return flags;
}

bool TFolderDlg::Execute() {
  const std::optional<std::string> chosen = DialogUi().FolderDialog(*this);
  if (!chosen || chosen->empty()) {
    selection_.clear();
    chosenPath_.clear();
    displayName_.clear();
    return false;
  }
  Chosen(*chosen);
  selection_ = *chosen;
  return true;
}

void TFolderDlg::Chosen(const std::string& path) {
  chosenPath_ = path;
  displayName_ = path == "/" ? path : plat::ExtractFileName(NormaliseFolder(path));
}

std::string TFolderDlg::GetFolder() const {
  if (!chosenPath_.empty()) return chosenPath_;
  if (!displayName_.empty()) return displayName_;
  return selection_;
}

void TFolderDlg::SetSelection(const std::string& folder) {
  selection_ = folder;
  if (!window_) return;
  if (!selection_.empty() && FolderExists(selection_) && selection_.back() != '/') selection_ += '/';
  window_->SelectPath(selection_);
}

void TFolderDlg::SetStatusText(const std::string& text) {
  statusText_ = text;
  if (window_) window_->ShowStatus();
}

void TFolderDlg::SetFitStatusText(bool on) {
  fitStatusText_ = on;
  if (window_) window_->ShowStatus();
}

void TFolderDlg::SetEnableOKButton(bool on) {
  enableOk_ = on;
  if (window_) window_->OkButton()->setEnabled(on);
}

void TFolderDlg::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (window_) window_->setWindowTitle(QString::fromStdString(caption));
}

std::string TFolderDlg::Caption() const {
  if (!window_) return caption_;
  return window_->windowTitle().left(kCaptionLimit).toStdString();
}

// ---- the window ---------------------------------------------------------------------------

TFolderDialogWindow::TFolderDialogWindow(TFolderDlg& component, QWidget* owner)
    : QDialog(owner), component_(component), root_(RootFolder(component.Root)) {
  setWindowTitle(QStringLiteral("Browse for Folder"));
  resize(420, 440);
  auto* layout = new QVBoxLayout(this);
  title_ = new QLabel(QString::fromStdString(component.Title), this);
  title_->setObjectName(QStringLiteral("Title"));
  title_->setWordWrap(true);
  layout->addWidget(title_);

  model_ = new QFileSystemModel(this);
  QDir::Filters filters = QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives;
  if (component.Options.Has(btIncludeFiles)) filters |= QDir::Files;
  model_->setFilter(filters);
  model_->setRootPath(QString::fromStdString(root_));
  tree_ = new QTreeView(this);
  tree_->setObjectName(QStringLiteral("Tree"));
  tree_->setModel(model_);
  // "/" shows as the tree's one top item; any other root shows its contents, and stands for
  // the selection while no item is selected, as the browser's top item does.
  if (root_ != "/") tree_->setRootIndex(model_->index(QString::fromStdString(root_)));
  tree_->setHeaderHidden(true);
  tree_->setSortingEnabled(true);
  tree_->sortByColumn(0, Qt::AscendingOrder);
  for (int column = 1; column < model_->columnCount(); ++column) tree_->hideColumn(column);
  layout->addWidget(tree_, 1);

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("Status"));
  status_->setProperty("controlId", kStatusLineId);
  status_->setMinimumWidth(1);
  status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  layout->addWidget(status_);

  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("OK"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("Cancel"));
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { SelectionChanged(); });

  component_.window_ = this;
}

TFolderDialogWindow::~TFolderDialogWindow() {
  if (component_.window_ == this) component_.window_ = nullptr;
}

std::string TFolderDialogWindow::SelectedPath() const {
  const QModelIndex current = tree_->currentIndex();
  return current.isValid() ? model_->filePath(current).toStdString() : root_;
}

// A path inside the root is selected and shown; any other leaves the selection as it is.
void TFolderDialogWindow::SelectPath(const std::string& path) {
  const std::string folder = NormaliseFolder(path);
  if (folder.empty()) return;
  const std::string absolute = plat::AbsolutePath(folder);
  const bool inside = root_ == "/" || absolute == root_ || absolute.rfind(root_ + "/", 0) == 0;
  if (!inside || !(plat::DirectoryExists(absolute) || plat::FileExists(absolute))) return;
  if (absolute == root_ && root_ != "/") {
    tree_->setCurrentIndex(QModelIndex());
    return;
  }
  const QModelIndex index = model_->index(QString::fromStdString(absolute));
  if (!index.isValid()) return;
  tree_->setCurrentIndex(index);
  tree_->scrollTo(index);
  tree_->expand(index);
}

void TFolderDialogWindow::ShowStatus() {
  const std::string& text = component_.StatusText();
  std::string shown = text;
  if (component_.FitStatusText())
    shown = FolderExists(text) ? CompactPath(*status_, text) : CompactText(*status_, text);
  status_->setText(QString::fromStdString(shown));
}

void TFolderDialogWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!initialised_) Initialise();
}

// What the browser does when it has been created: centre, OK state, status, selection, caption,
// then the component's OnCreate.
void TFolderDialogWindow::Initialise() {
  initialised_ = true;
  if (component_.Center) {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  }
  ok_->setEnabled(component_.EnableOKButton());
  ShowStatus();
  if (!component_.Selection().empty()) {
    SelectPath(component_.Selection());
  } else if (!component_.chosenPath_.empty()) {
    component_.selection_ = component_.chosenPath_;
    SelectPath(component_.chosenPath_);
  }
  if (!component_.caption_.empty()) setWindowTitle(QString::fromStdString(component_.caption_));
  if (component_.OnCreate) component_.OnCreate(component_);
}

void TFolderDialogWindow::SelectionChanged() {
  if (!component_.ShowSelectionInStatus && !component_.OnSelChanged) return;
  const std::string path = SelectedPath();
  if (component_.ShowSelectionInStatus) component_.SetStatusText(path);
  if (component_.OnSelChanged) component_.OnSelChanged(component_, path);
}

}  // namespace ide
