#pragma once
// TFormExplorer: the code explorer panel, a tree of the current file's declarations (the file's
// explorer model, which the background re-parse fills): group headings, declarations with their
// tails, imported modules with their own declarations, the "CodeEx" settings and the panel's
// menu.
//
// Design choice: the tree is a QTreeView on a model that makes a node's children only when the
// view first asks for them, filtered (system imports, device files) and sorted (by name, then
// public first, both stable) as they are made. The expanded state of every node lives in the
// file's explorer model under the node's key, so it survives every rebuild and re-parse. The
// filters read only the model items and the folders, never the compiler's shared services,
// which a running re-parse may be using.
#include <QAbstractItemModel>
#include <QPixmap>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "ide/explorer/TExplorerThread.h"

class QMenu;
class QAction;
class QTreeView;

namespace plat {
class Settings;
}
namespace cv {
class TASTExplorer;
class TExplorerItem;
}  // namespace cv

namespace ide {

// The 24 pictures of the explorer, 16 x 16 (index as the model assigns them).
inline constexpr int kExplorerImageCount = 24;
QPixmap ExplorerImage(int index);

struct TExplorerViewFlags {
  bool ExploreIncludes = true;
  bool SortNodes = false;
  bool SortNodesPublic = false;
  bool ShowDevice = false;
  bool FullDeclarationSyntax = true;
  bool HighlightPrivate = false;
};

// The tree's nodes over one explorer model.
class TExplorerTreeModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  static constexpr int kItemRole = Qt::UserRole + 1;  // the node's cv::TExplorerItem*
  static constexpr int kPublicRole = Qt::UserRole + 2;
  static constexpr int kPrivateMainRole = Qt::UserRole + 3;  // private and in the explored file

  explicit TExplorerTreeModel(const TExplorerViewFlags& flags, QObject* parent = nullptr);
  ~TExplorerTreeModel() override;

  // Rebuilds every node from the model (none: an empty tree).
  void Reset(cv::TASTExplorer* model);
  cv::TExplorerItem* Item(const QModelIndex& index) const;
  // Whether a node's button shows: visible children, and for a module only with ExploreIncludes.
  bool Expandable(const QModelIndex& index) const;
  void SetExpandedView(const QModelIndex& index, bool expanded);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  struct TNode;
  TNode* NodeOf(const QModelIndex& index) const;
  void MakeChildren(TNode& node) const;
  bool Shown(const cv::TExplorerItem& item) const;

  const TExplorerViewFlags& flags_;
  cv::TASTExplorer* model_ = nullptr;
  std::unique_ptr<TNode> root_;
  bool exploredIsImportList_ = false;
};

class TFormExplorer : public QWidget {
  Q_OBJECT

 public:
  // The auto-expand flags are the main window's, copied into each re-parse's model.
  TFormExplorer(TExplorerAutoExpand& autoExpand, QWidget* parent = nullptr);
  ~TFormExplorer() override;

  void LoadSettings(const plat::Settings& store);
  void SaveSettings(plat::Settings& store) const;
  int StoredWidth() const { return storedWidth_; }
  bool StoredVisible() const { return storedVisible_; }

  const TExplorerViewFlags& Flags() const { return flags_; }
  TExplorerAutoExpand& AutoExpand() { return autoExpand_; }
  void SetExploreIncludes(bool on) { flags_.ExploreIncludes = on; }
  void SetSortNodes(bool on);
  void SetSortNodesPublic(bool on);
  void SetShowDevice(bool on);
  void SetFullDeclarationSyntax(bool on);
  void SetHighlightPrivate(bool on);

  cv::TASTExplorer* Model() const { return model_; }
  void SetModel(cv::TASTExplorer* model) { model_ = model; }
  void ClearView();
  void Rebuild();
  void Refresh(bool fire);
  // Tree hints off while the explorer is being rebuilt.
  void SetHintsEnabled(bool on) { hints_ = on; }
  bool HintsEnabled() const { return hints_; }

  QTreeView* TreeView() const { return tree_; }
  TExplorerTreeModel* TreeModel() const { return treeModel_; }
  QMenu* Menu() const { return menu_; }
  QAction* MenuAction(const QString& text) const;

 signals:
  void sortChanged();
  void refreshed();
  void exploreIncludesChanged();
  void nodeClicked(cv::TExplorerItem* item);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenu();
  void ApplyExpansion(const QModelIndex& parent);

  TExplorerAutoExpand& autoExpand_;
  TExplorerViewFlags flags_;
  cv::TASTExplorer* model_ = nullptr;
  QTreeView* tree_ = nullptr;
  TExplorerTreeModel* treeModel_ = nullptr;
  QMenu* menu_ = nullptr;
  int storedWidth_ = 180;
  bool storedVisible_ = true;
  bool hints_ = true;
  bool restoring_ = false;
};

}  // namespace ide
