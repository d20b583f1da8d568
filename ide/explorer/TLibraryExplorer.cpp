// The "User Library" panel (see the header).
#include "ide/explorer/TLibraryExplorer.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

#include "ide/explorer/cArchiver.h"
#include "platform/Text.h"

namespace ide {

namespace fs = std::filesystem;

namespace {

bool IsZip(const std::string& path) {
  return plat::LowerAscii(fs::path(path).extension().string()) == ".zip";
}

std::string Normal(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(path, ec);
  if (ec) p = fs::path(path).lexically_normal();
  std::string text = p.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

TLibraryExplorer::TLibraryExplorer(QWidget* parent) : QWidget(parent) {
  setObjectName("LibraryExplorer");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* strip = new QWidget(this);
  strip->setObjectName("PaintBoxLibExp");
  strip->setFixedHeight(kTitleHeight);
  auto* stripLayout = new QHBoxLayout(strip);
  stripLayout->setContentsMargins(4, 0, 2, 0);
  stripLayout->addWidget(new QLabel("User Library", strip), 1);
  back_ = new QToolButton(strip);
  back_->setObjectName("SpeedLibExpBack");
  back_->setToolTip("Back");
  back_->setArrowType(Qt::LeftArrow);
  back_->setAutoRaise(true);
  back_->setEnabled(false);
  stripLayout->addWidget(back_);
  layout->addWidget(strip);

  files_ = new QFileSystemModel(this);
  files_->setNameFilters({"*.bas", "*.zip", "*.BAS", "*.ZIP"});
  files_->setNameFilterDisables(false);
  files_->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
  list_ = new QListView(this);
  list_->setObjectName("ShellLibExp");
  list_->setModel(files_);
  list_->setViewMode(QListView::ListMode);
  list_->setAcceptDrops(true);
  list_->viewport()->setAcceptDrops(true);
  list_->setDragEnabled(true);
  list_->viewport()->installEventFilter(this);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  layout->addWidget(list_, 1);

  popup_ = new QMenu(this);
  popup_->setObjectName("PopupLibExp");
  connect(popup_->addAction("New Folder"), &QAction::triggered, this, [this] { NewFolder(); });
  popup_->addSeparator();
  connect(popup_->addAction("Close"), &QAction::triggered, this, &TLibraryExplorer::closeRequested);
  connect(list_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popup_->popup(list_->viewport()->mapToGlobal(at)); });
  connect(back_, &QToolButton::clicked, this, &TLibraryExplorer::Back);
  connect(list_, &QListView::doubleClicked, this, &TLibraryExplorer::Activate);
}

void TLibraryExplorer::SetRootFolder(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  root_ = Normal(folder);
  files_->setRootPath(QString::fromStdString(root_));
  shown_.clear();
  ShowFolder(root_);
}

bool TLibraryExplorer::ShowFolder(const std::string& folder) {
  const std::string target = Normal(folder);
  const bool inside =
      target == root_ || (target.size() > root_.size() && target.compare(0, root_.size(), root_) == 0 &&
                          target[root_.size()] == '/');
  if (root_.empty() || !inside || !fs::is_directory(target)) return false;
  shown_ = target;
  list_->setRootIndex(files_->index(QString::fromStdString(shown_)));
  back_->setEnabled(!plat::EqualsNoCase(shown_, root_));
  return true;
}

void TLibraryExplorer::Back() {
  const auto cut = shown_.rfind('/');
  if (cut == std::string::npos || cut == 0) return;
  ShowFolder(shown_.substr(0, cut));
}

std::string TLibraryExplorer::NewFolder() {
  std::string name = shown_ + "/New Folder";
  for (int n = 2; fs::exists(name); ++n) name = shown_ + "/New Folder (" + std::to_string(n) + ")";
  std::error_code ec;
  return fs::create_directory(name, ec) ? name : std::string();
}

void TLibraryExplorer::Activate(const QModelIndex& index) {
  const std::string path = files_->filePath(index).toStdString();
  if (fs::is_directory(path)) {
    ShowFolder(path);
  } else if (fs::is_regular_file(path) && plat::LowerAscii(fs::path(path).extension().string()) == ".bas") {
    emit openModule(path);
  }
  // A zip is not opened.
}

void TLibraryExplorer::DropNames(const std::vector<std::string>& names) {
  if (shown_.empty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (const std::string& name : names) {
    const fs::path source(name);
    const fs::path copy = fs::path(shown_) / source.filename();
    std::error_code ec;
    if (fs::equivalent(source, copy, ec)) continue;
    if (fs::is_directory(source)) {
      fs::copy(source, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
      continue;
    }
    if (!fs::is_regular_file(source)) continue;
    fs::copy_file(source, copy, fs::copy_options::overwrite_existing, ec);
    if (ec || !IsZip(copy.string())) continue;
    // The zip is unpacked into the folder that holds it and then removed; without the archiver
    // it stays there, unlisted.
    const pid_t pid = StartArchiver(copy.string(), shown_);
    if (pid < 0) continue;
    WaitForArchiver(pid, kZipWaitMs);
    fs::remove(copy, ec);
  }
  QApplication::restoreOverrideCursor();
}

bool TLibraryExplorer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_->viewport()) {
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
      auto* drag = static_cast<QDropEvent*>(event);
      if (drag->mimeData()->hasUrls()) {
        drag->acceptProposedAction();
        return true;
      }
    } else if (event->type() == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      std::vector<std::string> names;
      for (const QUrl& url : drop->mimeData()->urls())
        if (url.isLocalFile()) names.push_back(url.toLocalFile().toStdString());
      drop->acceptProposedAction();
      DropNames(names);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace ide
