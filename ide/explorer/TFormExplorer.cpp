// The code explorer panel (see the header): the pictures, the tree model, the panel with its
// settings, menu, expansion memory, private underline and hot tracking.
#include "ide/explorer/TFormExplorer.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "compiler/ast/cASTExplorer.h"
#include "compiler/driver/cOS.h"
#include "compiler/frontend/cExplorerItem.h"
#include "ide/main/cMainSettings.h"
#include "platform/Settings.h"
#include "platform/Text.h"

namespace ide {

namespace {

using cv::TExplorerItem;

const std::string kCodeExKey = std::string(kIdeKey) + "\\CodeEx";

QString Text(const std::string& s) {
  return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size()));
}

// One picture: a shape in the colour of its kind with the kind's letter; public declarations
// carry a green corner mark.
QPixmap DrawImage(int index) {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  auto folder = [&](QColor colour, bool open) {
    p.setPen(colour.darker(160));
    p.setBrush(colour);
    p.drawRect(1, 4, 13, 9);
    p.drawRect(1, 2, 5, 2);
    if (open) {
      p.setBrush(colour.lighter(130));
      p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(13, 13), QPoint(1, 13)}));
    }
  };
  auto page = [&](bool open) {
    p.setPen(QColor(40, 70, 140));
    p.setBrush(open ? QColor(200, 220, 255) : QColor(120, 160, 230));
    p.drawRect(3, 1, 10, 13);
    p.drawLine(5, 5, 11, 5);
    p.drawLine(5, 8, 11, 8);
  };
  auto badge = [&](QColor colour, const char* letter, bool round) {
    p.setPen(colour.darker(150));
    p.setBrush(colour);
    if (round)
      p.drawEllipse(1, 1, 13, 13);
    else
      p.drawRoundedRect(1, 1, 13, 13, 3, 3);
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(1, 1, 13, 13), Qt::AlignCenter, letter);
  };
  const int kind = index >= 14 && index <= 22 ? index - 9 : index;
  switch (kind) {
    case 0:
      folder(QColor(220, 220, 220), false);
      break;
    case 1:
      folder(QColor(240, 200, 80), false);
      break;
    case 2:
      folder(QColor(240, 200, 80), true);
      break;
    case 3:
      page(false);
      break;
    case 4:
      page(true);
      break;
    case 5:
      badge(QColor(150, 90, 200), "C", false);
      break;
    case 6:
      badge(QColor(210, 140, 40), "E", false);
      break;
    case 7:
      badge(QColor(40, 150, 150), "S", false);
      break;
    case 8:
      badge(QColor(60, 110, 200), "V", true);
      break;
    case 9:
      badge(QColor(30, 70, 150), "@", true);
      break;
    case 10:
      badge(QColor(200, 60, 60), "S", true);
      break;
    case 11:
      badge(QColor(60, 160, 60), "F", true);
      break;
    case 12:
      badge(QColor(120, 120, 120), "M", false);
      break;
    case 13:
      badge(QColor(220, 90, 0), "!", true);
      break;
    default:
      p.setPen(Qt::gray);
      p.drawEllipse(5, 5, 6, 6);
      break;
  }
  if (index >= 14 && index <= 22) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 170, 0));
    p.drawEllipse(10, 10, 6, 6);
  }
  return picture;
}

bool IsContainer(const TExplorerItem& item) {
  return item.kind == cv::kExplorerGroup || item.kind == cv::kExplorerOverloads || item.isFile;
}

// The path lies in the given folder (compared without regard to case).
bool InFolder(const std::string& path, const std::string& folder) {
  if (folder.empty() || path.size() <= folder.size()) return false;
  const char next = path[folder.size()];
  return (next == '/' || next == '\\') && plat::EqualsNoCase(path.substr(0, folder.size()), folder);
}

// The underline under private declarations of the explored file.
class TExplorerDelegate : public QStyledItemDelegate {
 public:
  TExplorerDelegate(const TExplorerViewFlags& flags, QObject* parent)
      : QStyledItemDelegate(parent), flags_(flags) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem plain = option;
    plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);  // no selection drawing
    QStyledItemDelegate::paint(painter, plain, index);
    if (!flags_.HighlightPrivate || !index.data(TExplorerTreeModel::kPrivateMainRole).toBool()) return;
    const int x0 = option.rect.left() + option.decorationSize.width() + 6;
    const int x1 = x0 + option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
    const int y = option.rect.bottom() - 4;
    painter->save();
    painter->setPen(Qt::black);
    for (int x = x0; x < x1; x += 2) painter->drawPoint(x, y);
    painter->restore();
  }

 private:
  const TExplorerViewFlags& flags_;
};

}  // namespace

QPixmap ExplorerImage(int index) {
  static std::vector<QPixmap> pictures = [] {
    std::vector<QPixmap> all;
    for (int i = 0; i < kExplorerImageCount; ++i) all.push_back(DrawImage(i));
    return all;
  }();
  if (index < 0 || index >= kExplorerImageCount) return {};
  return pictures[static_cast<size_t>(index)];
}

// ---- the tree model ----

struct TExplorerTreeModel::TNode {
  TExplorerItem* item = nullptr;
  TNode* parent = nullptr;
  int row = 0;
  bool expandable = false;
  bool expanded = false;
  bool made = false;
  std::vector<std::unique_ptr<TNode>> children;
};

TExplorerTreeModel::TExplorerTreeModel(const TExplorerViewFlags& flags, QObject* parent)
    : QAbstractItemModel(parent), flags_(flags) {}

TExplorerTreeModel::~TExplorerTreeModel() = default;

void TExplorerTreeModel::Reset(cv::TASTExplorer* model) {
  beginResetModel();
  model_ = model;
  root_.reset();
  if (model_) {
    root_ = std::make_unique<TNode>();
    root_->item = &model_->Root();
    root_->expandable = true;
    // A file of the import lists shows the system imports it would otherwise hide.
    const std::string explored = plat::LowerAscii(model_->Root().fileName);
    exploredIsImportList_ = explored.find("/sys.imports/") != std::string::npos ||
                            explored.find("/lib.imports/") != std::string::npos;
  }
  endResetModel();
}

bool TExplorerTreeModel::Shown(const TExplorerItem& item) const {
  if (item.systemImport && !exploredIsImportList_) return false;
  if (!flags_.ShowDevice && InFolder(item.fileName, cv::IncludesFolder())) return false;
  return true;
}

void TExplorerTreeModel::MakeChildren(TNode& node) const {
  if (node.made) return;
  node.made = true;
  const bool top = &node == root_.get();
  for (TExplorerItem* child = node.item->FirstChild(); child; child = child->Next()) {
    if (!top && !Shown(*child)) continue;
    auto made = std::make_unique<TNode>();
    made->item = child;
    made->parent = &node;
    const bool visible = child->HasUserChild();
    made->expandable = top ? visible : visible && (!child->isFile || flags_.ExploreIncludes);
    node.children.push_back(std::move(made));
  }
  // Headings keep the model's order; the rest by name, then public first, both passes stable.
  auto heading = [](const TNode& n) { return n.item->kind == cv::kExplorerGroup; };
  if (flags_.SortNodes)
    std::stable_sort(node.children.begin(), node.children.end(), [&](const auto& a, const auto& b) {
      if (heading(*a) || heading(*b)) return false;
      return plat::LowerAscii(a->item->name) < plat::LowerAscii(b->item->name);
    });
  if (flags_.SortNodesPublic)
    std::stable_sort(node.children.begin(), node.children.end(), [&](const auto& a, const auto& b) {
      if (heading(*a) || heading(*b)) return false;
      return a->item->isPublic && !b->item->isPublic;
    });
  for (size_t i = 0; i < node.children.size(); ++i) node.children[i]->row = static_cast<int>(i);
}

TExplorerTreeModel::TNode* TExplorerTreeModel::NodeOf(const QModelIndex& index) const {
  return index.isValid() ? static_cast<TNode*>(index.internalPointer()) : root_.get();
}

cv::TExplorerItem* TExplorerTreeModel::Item(const QModelIndex& index) const {
  TNode* node = index.isValid() ? NodeOf(index) : nullptr;
  return node ? node->item : nullptr;
}

bool TExplorerTreeModel::Expandable(const QModelIndex& index) const {
  TNode* node = NodeOf(index);
  return node && node->expandable;
}

void TExplorerTreeModel::SetExpandedView(const QModelIndex& index, bool expanded) {
  if (TNode* node = index.isValid() ? NodeOf(index) : nullptr) {
    node->expanded = expanded;
    emit dataChanged(index, index, {Qt::DecorationRole});
  }
}

QModelIndex TExplorerTreeModel::index(int row, int column, const QModelIndex& parent) const {
  TNode* node = NodeOf(parent);
  if (!node || column != 0 || row < 0) return {};
  MakeChildren(*node);
  if (row >= static_cast<int>(node->children.size())) return {};
  return createIndex(row, 0, node->children[static_cast<size_t>(row)].get());
}

QModelIndex TExplorerTreeModel::parent(const QModelIndex& child) const {
  TNode* node = child.isValid() ? NodeOf(child) : nullptr;
  if (!node || !node->parent || node->parent == root_.get()) return {};
  return createIndex(node->parent->row, 0, node->parent);
}

int TExplorerTreeModel::rowCount(const QModelIndex& parent) const {
  TNode* node = NodeOf(parent);
  if (!node || !node->expandable) return 0;
  MakeChildren(*node);
  return static_cast<int>(node->children.size());
}

int TExplorerTreeModel::columnCount(const QModelIndex&) const {
  return 1;
}

bool TExplorerTreeModel::hasChildren(const QModelIndex& parent) const {
  TNode* node = NodeOf(parent);
  return node && node->expandable;
}

QVariant TExplorerTreeModel::data(const QModelIndex& index, int role) const {
  TNode* node = index.isValid() ? NodeOf(index) : nullptr;
  if (!node) return {};
  const TExplorerItem& item = *node->item;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
      // A module without a file (a compiled library) shows its name alone.
      const bool bare = item.isFile && item.fileName.empty();
      return Text(flags_.FullDeclarationSyntax && !bare ? item.name + item.detail : item.name);
    }
    case Qt::DecorationRole: {
      int image = item.image;
      if (IsContainer(item)) {
        if (!item.HasUserChild())
          image = item.selectedImage;
        else if (node->expanded)
          image = item.openImage;
      }
      return image >= 0 ? QVariant(ExplorerImage(image)) : QVariant();
    }
    case Qt::ForegroundRole:
      if (IsContainer(item) && !item.HasUserChild())
        return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
      return {};
    case kItemRole:
      return QVariant::fromValue(static_cast<void*>(node->item));
    case kPublicRole:
      return item.isPublic;
    case kPrivateMainRole:
      return item.kind == cv::kExplorerEntry && !item.isPublic && !item.inImport && !item.isFile;
    default:
      return {};
  }
}

// ---- the panel ----

TFormExplorer::TFormExplorer(TExplorerAutoExpand& autoExpand, QWidget* parent)
    : QWidget(parent), autoExpand_(autoExpand) {
  setObjectName("FormExplorer");
  setWindowTitle("Explorer");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  tree_ = new QTreeView(this);
  tree_->setObjectName("TreeView");
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(true);
  tree_->setUniformRowHeights(true);
  tree_->setMouseTracking(true);
  tree_->setFocusPolicy(Qt::NoFocus);
  tree_->setSelectionMode(QAbstractItemView::NoSelection);
  tree_->setExpandsOnDoubleClick(true);
  tree_->setIconSize(QSize(16, 16));
  tree_->setItemDelegate(new TExplorerDelegate(flags_, tree_));
  treeModel_ = new TExplorerTreeModel(flags_, this);
  tree_->setModel(treeModel_);
  tree_->viewport()->installEventFilter(this);
  layout->addWidget(tree_);
  storedWidth_ = width();

  connect(tree_, &QTreeView::expanded, this, [this](const QModelIndex& index) {
    treeModel_->SetExpandedView(index, true);
    if (model_ && !restoring_) {
      if (TExplorerItem* item = treeModel_->Item(index)) model_->SetState(item->StateKey(), 1);
    }
    const bool was = restoring_;
    restoring_ = true;
    ApplyExpansion(index);
    restoring_ = was;
  });
  connect(tree_, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
    treeModel_->SetExpandedView(index, false);
    if (model_ && !restoring_) {
      if (TExplorerItem* item = treeModel_->Item(index)) model_->SetState(item->StateKey(), 0);
    }
  });
  connect(tree_, &QTreeView::clicked, this, [this](const QModelIndex& index) {
    if (TExplorerItem* item = treeModel_->Item(index)) emit nodeClicked(item);
  });
  // Hot tracking: the hand over a node that has a file and leads somewhere.
  connect(tree_, &QTreeView::entered, this, [this](const QModelIndex& index) {
    TExplorerItem* item = treeModel_->Item(index);
    const bool hot = item && item->kind != cv::kExplorerGroup && !item->fileName.empty();
    tree_->viewport()->setCursor(hot ? Qt::PointingHandCursor : Qt::ArrowCursor);
  });
  BuildMenu();
  tree_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(tree_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { menu_->popup(tree_->viewport()->mapToGlobal(at)); });
}

TFormExplorer::~TFormExplorer() = default;

bool TFormExplorer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tree_->viewport() && event->type() == QEvent::ToolTip && !hints_) return true;
  if (watched == tree_->viewport() && event->type() == QEvent::Leave)
    tree_->viewport()->setCursor(Qt::ArrowCursor);
  return QWidget::eventFilter(watched, event);
}

void TFormExplorer::BuildMenu() {
  menu_ = new QMenu("Explorer", this);
  menu_->setObjectName("ExplorerMenu");
  auto add = [this](QMenu* menu, const char* text, std::function<void(bool)> toggled) {
    QAction* action = menu->addAction(text);
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, toggled);
    return action;
  };
  QAction* includes = add(menu_, "Explore Includes", [this](bool on) {
    flags_.ExploreIncludes = on;
    emit exploreIncludesChanged();
  });
  QAction* sort = add(menu_, "Sort Nodes", [this](bool on) { SetSortNodes(on); });
  QAction* sortPublic =
      add(menu_, "Show Public Declarations First", [this](bool on) { SetSortNodesPublic(on); });
  QAction* device = add(menu_, "Show Device", [this](bool on) { SetShowDevice(on); });
  QAction* syntax = add(menu_, "Show Declaration Syntax", [this](bool on) { SetFullDeclarationSyntax(on); });
  QAction* priv = add(menu_, "Highlight Private Declarations", [this](bool on) { SetHighlightPrivate(on); });
  QMenu* expand = menu_->addMenu("Auto Expand");
  expand->setObjectName("ExplorerAutoExpand");
  struct TFlag {
    const char* text;
    bool TExplorerAutoExpand::*flag;
  };
  static const TFlag flags[] = {{"Imports", &TExplorerAutoExpand::Include},
                                {"Constants", &TExplorerAutoExpand::Const},
                                {"Enumerations", &TExplorerAutoExpand::Type},
                                {"Structures", &TExplorerAutoExpand::Struct},
                                {"Variables", &TExplorerAutoExpand::Var},
                                {"Subs and Functions", &TExplorerAutoExpand::Sub},
                                {"Functions", &TExplorerAutoExpand::Func},
                                {"Macros", &TExplorerAutoExpand::Mac},
                                {"Interrupts and Events", &TExplorerAutoExpand::Int}};
  std::vector<std::pair<QAction*, bool TExplorerAutoExpand::*>> expandItems;
  for (const auto& f : flags) {
    auto member = f.flag;
    // A toggle takes effect at the next re-parse.
    QAction* action = add(expand, f.text, [this, member](bool on) { autoExpand_.*member = on; });
    if (std::string_view(f.text) == "Functions") action->setVisible(false);
    expandItems.emplace_back(action, member);
  }
  connect(menu_, &QMenu::aboutToShow, this, [=, this] {
    includes->setChecked(flags_.ExploreIncludes);
    sort->setChecked(flags_.SortNodes);
    sortPublic->setChecked(flags_.SortNodesPublic);
    device->setChecked(flags_.ShowDevice);
    syntax->setChecked(flags_.FullDeclarationSyntax);
    priv->setChecked(flags_.HighlightPrivate);
  });
  connect(expand, &QMenu::aboutToShow, this, [this, expandItems] {
    for (const auto& [action, member] : expandItems) action->setChecked(autoExpand_.*member);
  });
}

QAction* TFormExplorer::MenuAction(const QString& text) const {
  for (QAction* action : menu_->findChildren<QAction*>())
    if (action->text() == text) return action;
  return nullptr;
}

void TFormExplorer::LoadSettings(const plat::Settings& store) {
  if (!store.KeyExists(kCodeExKey)) return;
  struct TValue {
    const char* name;
    bool* target;
  };
  const TValue flags[] = {{"Visible", &storedVisible_},
                          {"ExploreIncludes", &flags_.ExploreIncludes},
                          {"SortNodes", &flags_.SortNodes},
                          {"SortNodesPublic", &flags_.SortNodesPublic},
                          {"ShowDevice", &flags_.ShowDevice},
                          {"FullDeclarationSyntax", &flags_.FullDeclarationSyntax},
                          {"HighlightPrivate", &flags_.HighlightPrivate},
                          {"AutoExpInclude", &autoExpand_.Include},
                          {"AutoExpConst", &autoExpand_.Const},
                          {"AutoExpType", &autoExpand_.Type},
                          {"AutoExpStruct", &autoExpand_.Struct},
                          {"AutoExpVar", &autoExpand_.Var},
                          {"AutoExpSub", &autoExpand_.Sub},
                          {"AutoExpFunc", &autoExpand_.Func},
                          {"AutoExpInt", &autoExpand_.Int},
                          {"AutoExpMac", &autoExpand_.Mac}};
  const auto width = store.ReadInteger(kCodeExKey, "Width");
  bool failed = !width;
  if (width) storedWidth_ = *width;
  for (const auto& v : flags) {
    if (failed) break;
    const auto value = store.ReadInteger(kCodeExKey, v.name);
    if (!value) {
      failed = true;
      break;
    }
    *v.target = *value != 0;
  }
  if (failed) {
    // The panel flags take their defaults; the auto-expand values read so far stay.
    storedVisible_ = true;
    flags_ = TExplorerViewFlags{};
    storedWidth_ = width ? *width : this->width();
  }
}

void TFormExplorer::SaveSettings(plat::Settings& store) const {
  store.CreateKey(kCodeExKey);
  store.WriteInteger(kCodeExKey, "Width", width());
  store.WriteInteger(kCodeExKey, "Visible", isVisible() ? 1 : 0);
  const std::pair<const char*, bool> values[] = {{"ExploreIncludes", flags_.ExploreIncludes},
                                                 {"SortNodes", flags_.SortNodes},
                                                 {"SortNodesPublic", flags_.SortNodesPublic},
                                                 {"ShowDevice", flags_.ShowDevice},
                                                 {"FullDeclarationSyntax", flags_.FullDeclarationSyntax},
                                                 {"HighlightPrivate", flags_.HighlightPrivate},
                                                 {"AutoExpInclude", autoExpand_.Include},
                                                 {"AutoExpConst", autoExpand_.Const},
                                                 {"AutoExpType", autoExpand_.Type},
                                                 {"AutoExpStruct", autoExpand_.Struct},
                                                 {"AutoExpVar", autoExpand_.Var},
                                                 {"AutoExpSub", autoExpand_.Sub},
                                                 {"AutoExpFunc", autoExpand_.Func},
                                                 {"AutoExpInt", autoExpand_.Int},
                                                 {"AutoExpMac", autoExpand_.Mac}};
  for (const auto& [name, on] : values) store.WriteInteger(kCodeExKey, name, on ? 1 : 0);
}

void TFormExplorer::SetSortNodes(bool on) {
  if (flags_.SortNodes == on) return;
  flags_.SortNodes = on;
  emit sortChanged();
}

void TFormExplorer::SetSortNodesPublic(bool on) {
  if (flags_.SortNodesPublic == on) return;
  flags_.SortNodesPublic = on;
  emit sortChanged();
}

void TFormExplorer::SetShowDevice(bool on) {
  if (flags_.ShowDevice == on) return;
  flags_.ShowDevice = on;
  Refresh(false);
}

void TFormExplorer::SetFullDeclarationSyntax(bool on) {
  if (flags_.FullDeclarationSyntax == on) return;
  flags_.FullDeclarationSyntax = on;
  Refresh(false);
}

void TFormExplorer::SetHighlightPrivate(bool on) {
  if (flags_.HighlightPrivate == on) return;
  flags_.HighlightPrivate = on;
  Refresh(false);
}

void TFormExplorer::ClearView() {
  treeModel_->Reset(nullptr);
  if (model_) {
    model_->Reset();
    treeModel_->Reset(model_);
  }
  tree_->viewport()->update();
}

void TFormExplorer::ApplyExpansion(const QModelIndex& parent) {
  const int rows = treeModel_->rowCount(parent);
  for (int row = 0; row < rows; ++row) {
    const QModelIndex index = treeModel_->index(row, 0, parent);
    TExplorerItem* item = treeModel_->Item(index);
    if (!item || !treeModel_->Expandable(index)) continue;
    const int32_t state = model_ ? model_->GetState(item->StateKey()) : -1;
    if (state == 1 || (state < 0 && item->expanded)) tree_->expand(index);  // expands its children too
  }
}

void TFormExplorer::Rebuild() {
  if (model_) {
    tree_->setUpdatesEnabled(false);
    treeModel_->Reset(model_);
    restoring_ = true;
    ApplyExpansion({});
    restoring_ = false;
    tree_->setUpdatesEnabled(true);
  } else {
    treeModel_->Reset(nullptr);
  }
  tree_->viewport()->setCursor(Qt::ArrowCursor);
}

void TFormExplorer::Refresh(bool fire) {
  if (model_ && model_->Root().ChildCount() == 0) model_->Reset();
  Rebuild();
  tree_->viewport()->update();
  if (fire) emit refreshed();
}

}  // namespace ide
