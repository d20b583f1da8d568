#pragma once
// TLibraryExplorer: the "User Library" panel below the code explorer: a title strip with the
// back button and a list of the user library's folders, modules (".bas") and zips, never above
// its root; a double-click opens a module or enters a folder; files dropped on the list are
// copied into the shown folder, and a dropped zip is unpacked there by the archiver (waited for
// up to 30 s with the event loop running) and then deleted.
//
// Design choice: the list is a QListView on a QFileSystemModel whose root is the user library;
// every folder change goes through ShowFolder, which refuses any folder outside that root, so
// neither Back nor a double-click can leave it.
#include <QWidget>
#include <string>
#include <vector>

class QFileSystemModel;
class QListView;
class QMenu;
class QModelIndex;
class QToolButton;

namespace ide {

class TLibraryExplorer : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTitleHeight = 21;
  static constexpr int kZipWaitMs = 30000;

  explicit TLibraryExplorer(QWidget* parent = nullptr);

  void SetRootFolder(const std::string& folder);
  const std::string& RootFolder() const { return root_; }
  const std::string& ShownFolder() const { return shown_; }
  // Shows the folder when it is the root or lies below it; false otherwise.
  bool ShowFolder(const std::string& folder);
  void Back();
  // A new folder "New Folder" (or "New Folder (2)", ...) in the shown folder.
  std::string NewFolder();
  // The list's drop: copies the names into the shown folder; zips are unpacked there and removed.
  void DropNames(const std::vector<std::string>& names);
  // A double-click on an entry of the list.
  void Activate(const QModelIndex& index);

  QToolButton* BackButton() const { return back_; }
  QListView* List() const { return list_; }
  QFileSystemModel* FileModel() const { return files_; }
  QMenu* PopupMenu() const { return popup_; }

 signals:
  void openModule(const std::string& path);
  void closeRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::string root_;
  std::string shown_;
  QToolButton* back_ = nullptr;
  QListView* list_ = nullptr;
  QFileSystemModel* files_ = nullptr;
  QMenu* popup_ = nullptr;
};

}  // namespace ide
