// The character table's window (see UnitCharlisto.h). The grid is a table view over the code-table
// model; bold and grey come from the model's roles, so painting needs no code of its own here.
#include "plugins/charlisto/UnitCharlisto.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QVBoxLayout>

#include "gui/cUiFont.h"

namespace plg::charlisto {

TMainForm::TMainForm(TQVPlugin& plugin, plat::Settings& store, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      plugin_(plugin),
      store_(store) {
  setWindowTitle("Charlisto");
  setFixedSize(412, 201);

  // 1. The IDE's "come forward" message.
  plugin_.OnIniUpdated = [this](TQVPlugin*) { ComeForward(); };
  plugin_.AppWindow().SetMainWindow(this);

  // 2. The table and the shared font.
  const QFont font = UiFont();
  setFont(font);
  model_ = new TCodeTableModel(this);
  model_->SetBaseFont(font);
  model_->SetGreyText(palette().color(QPalette::Disabled, QPalette::WindowText));
  view_ = new QTableView(this);
  view_->setObjectName("CodeTable");
  view_->setFont(font);
  view_->setModel(model_);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setShowGrid(true);
  view_->setWordWrap(false);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 4);
  QHeaderView* header = view_->horizontalHeader();
  header->setFont(font);
  header->setSectionsMovable(true);
  header->setSectionsClickable(true);
  header->setHighlightSections(false);
  header->setStretchLastSection(false);
  header->setMinimumSectionSize(kMinimumWidths[4]);
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  for (int n = 0; n < kColumnCount; ++n) header->resizeSection(n, kDefaultWidths[n]);
  connect(header, &QHeaderView::sectionClicked, this, &TMainForm::HeaderClicked);
  connect(header, &QHeaderView::sectionResized, this, &TMainForm::SectionResized);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);

  menu_ = new QMenu(this);
  stayOnTop_ = menu_->addAction("&Stay on Top");
  stayOnTop_->setCheckable(true);
  stayOnTop_->setChecked(true);
  menu_->addSeparator();
  exit_ = menu_->addAction("E&xit");
  connect(stayOnTop_, &QAction::toggled, this, &TMainForm::ApplyStayOnTop);
  connect(exit_, &QAction::triggered, this, &QWidget::close);
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(view_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { menu_->popup(view_->viewport()->mapToGlobal(pos)); });

  // 3 and 4. The stored layout, and the window on top or not.
  LoadLayout();
  ApplyStayOnTop(stayOnTop_->isChecked());

  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
      if (state == Qt::ApplicationActive) ApplicationActivated();
    });
  }
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect area = s->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
}

void TMainForm::LoadLayout() {
  TCharlistoLayout layout = CurrentLayout();
  layout.StayOnTop = stayOnTop_->isChecked();
  plg::LoadLayout(store_, layout);
  stayOnTop_->setChecked(layout.StayOnTop);
  model_->SetSelectedColumn(layout.SelectedColumn);
  QHeaderView* header = view_->horizontalHeader();
  for (int n = 0; n < kColumnCount; ++n) header->resizeSection(n, ClampWidth(n, layout.Width[n]));
  const auto order = VisualOrder(layout.Position);
  for (int slot = 0; slot < kColumnCount; ++slot) header->moveSection(header->visualIndex(order[slot]), slot);
}

TCharlistoLayout TMainForm::CurrentLayout() const {
  TCharlistoLayout layout;
  layout.StayOnTop = stayOnTop_->isChecked();
  layout.SelectedColumn = model_->SelectedColumn();
  const QHeaderView* header = view_->horizontalHeader();
  for (int n = 0; n < kColumnCount; ++n) {
    layout.Position[n] = header->visualIndex(n);
    layout.Width[n] = header->sectionSize(n);
  }
  return layout;
}

void TMainForm::SaveLayout() {
  plg::SaveLayout(store_, CurrentLayout());
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (!saved_) {
    SaveLayout();
    store_.Flush();  // the layout is the tool's only setting: written once, as it closes
    saved_ = true;
  }
  QWidget::closeEvent(event);
}

void TMainForm::HeaderClicked(int column) {
  model_->SetSelectedColumn(column);
  view_->viewport()->update();
}

void TMainForm::SectionResized(int logical, int, int newSize) {
  // The per-column minimum widths, which the header knows only as one least width.
  const int wanted = ClampWidth(logical, newSize);
  if (wanted != newSize) view_->horizontalHeader()->resizeSection(logical, wanted);
}

void TMainForm::StayOnTopClicked() {
  // The check item toggles its tick, and the tick sets the window's place (ApplyStayOnTop).
  stayOnTop_->trigger();
}

void TMainForm::ApplyStayOnTop(bool onTop) {
  if (IsStayOnTop() == onTop) return;
  // Changing the flag re-creates the native window; keep where it is and how large it is.
  const QRect where = geometry();
  const bool shown = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  setGeometry(where);
  if (shown) show();
}

void TMainForm::ApplicationActivated() {
  if (activatedOnce_) return;
  activatedOnce_ = true;
  raise();
  activateWindow();
}

void TMainForm::ComeForward() {
  plugin_.RestoreApplication();
  plugin_.ForceForeground();
}

}  // namespace plg::charlisto
