// "Customise Plugins" (see TFormPluginToolbar.h).
#include "ide/plugins/TFormPluginToolbar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ide/plugins/cPluginList.h"
#include "ide/plugins/cPluginToolbar.h"
#include "platform/Text.h"

namespace ide {

namespace {

// The item's descriptor path; empty for the separator.
std::string PathOf(const QListWidgetItem* item) {
  return item ? item->data(Qt::UserRole).toString().toStdString() : std::string();
}

void Select(QListWidget* list, int index) {
  if (list->count() == 0) return;
  list->setCurrentRow(std::clamp(index, 0, list->count() - 1));
}

}  // namespace

TFormPluginToolbar::TFormPluginToolbar(TPluginList& list, TPluginToolbar& toolbar, QWidget* parent)
    : QDialog(parent), list_(list), toolbar_(toolbar) {
  setObjectName("FormPluginToolbar");
  setWindowTitle("Customise Plugins");
  setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
  avail_ = new QListWidget(this);
  avail_->setObjectName("ListAvail");
  current_ = new QListWidget(this);
  current_->setObjectName("ListCurrent");
  shortcut_ = new QLineEdit(this);
  shortcut_->setObjectName("EditShortcut");
  auto button = [this](const char* caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(caption);
    return b;
  };
  add_ = button("Add to Toolbar");
  remove_ = button("Remove");
  up_ = button("Move Up");
  down_ = button("Move Down");
  update_ = button("Update Shortcut");
  reset_ = button("Reset");
  close_ = button("Close");
  update_->setEnabled(false);

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel("Available Plugins", this), 0, 0);
  grid->addWidget(new QLabel("Current Toolbar Plugins", this), 0, 2);
  grid->addWidget(avail_, 1, 0, 4, 1);
  grid->addWidget(current_, 1, 2, 4, 1);
  auto* middle = new QVBoxLayout;
  for (QPushButton* b : {add_, remove_, up_, down_}) middle->addWidget(b);
  middle->addStretch();
  grid->addLayout(middle, 1, 1, 4, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(shortcut_);
  bottom->addWidget(update_);
  bottom->addStretch();
  bottom->addWidget(reset_);
  bottom->addWidget(close_);
  grid->addLayout(bottom, 5, 0, 1, 3);

  connect(avail_, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
  connect(current_, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
  connect(add_, &QPushButton::clicked, this, [this] { AddClick(); });
  connect(remove_, &QPushButton::clicked, this, [this] { RemoveClick(); });
  connect(up_, &QPushButton::clicked, this, [this] { MoveUpClick(); });
  connect(down_, &QPushButton::clicked, this, [this] { MoveDownClick(); });
  connect(update_, &QPushButton::clicked, this, [this] { UpdateShortcutClick(); });
  connect(reset_, &QPushButton::clicked, this, [this] { ResetClick(); });
  connect(close_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(shortcut_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Letters are shortcuts in capitals.
    const QString upper = QString::fromStdString(plat::UpperAscii(text.toStdString()));
    if (upper != text) {
      const int pos = shortcut_->cursorPosition();
      shortcut_->setText(upper);
      shortcut_->setCursorPosition(pos);
    }
    update_->setEnabled(true);
  });
  FillLists();
  UpdateButtons();
}

QPushButton* TFormPluginToolbar::Button(const std::string& caption) const {
  return findChild<QPushButton*>(QString::fromStdString(caption));
}

void TFormPluginToolbar::showEvent(QShowEvent* event) {
  FillLists();
  UpdateButtons();
  QDialog::showEvent(event);
}

void TFormPluginToolbar::FillLists() {
  const int availIndex = avail_->currentRow(), currentIndex = current_->currentRow();
  const QSignalBlocker a(avail_), c(current_);
  avail_->clear();
  avail_->addItem(kSeparatorText);
  for (int i = 0; i < list_.Count(); ++i) {
    const TPlugin* d = list_.Item(i);
    if (!d->HasIcon || plat::LowerAscii(plat::Trim(d->Submenu)) == "uninstall") continue;
    auto* item = new QListWidgetItem(QString::fromStdString(d->Caption), avail_);
    item->setData(Qt::UserRole, QString::fromStdString(d->Path));
  }
  current_->clear();
  for (int i = 0; i < toolbar_.Count(); ++i) {
    const TPluginSpeed* e = toolbar_.Item(i);
    current_->addItem(e->Kind == TPluginSpeed::kSeparator ? QString(kSeparatorText)
                                                          : QString::fromStdString(e->Caption));
  }
  if (availIndex >= 0) Select(avail_, availIndex);
  if (currentIndex >= 0) Select(current_, currentIndex);
}

TPlugin* TFormPluginToolbar::SelectedDescriptor() const {
  const std::string path = PathOf(avail_->currentItem());
  return path.empty() ? nullptr : toolbar_.FindDescriptor(path);
}

bool TFormPluginToolbar::OnToolbarAlready(const TPlugin* d) const {
  if (!d) return false;
  const std::string path = plat::LowerAscii(d->Path);
  for (int i = 0; i < toolbar_.Count(); ++i)
    if (toolbar_.Item(i)->Kind == TPluginSpeed::kButton &&
        plat::LowerAscii(toolbar_.Item(i)->DescriptorPath) == path)
      return true;
  return false;
}

void TFormPluginToolbar::UpdateButtons() {
  const int a = avail_->currentRow(), c = current_->currentRow(), n = current_->count();
  TPlugin* d = SelectedDescriptor();
  add_->setEnabled(a >= 0 && !OnToolbarAlready(d));
  up_->setEnabled(c >= 0 && c < n - 1);
  down_->setEnabled(c > 0);
  remove_->setEnabled(c >= 0);
  update_->setEnabled(false);
  shortcut_->clear();
  shortcut_->setEnabled(false);
  if (d) {
    shortcut_->setEnabled(true);
    shortcut_->setText(QString::fromStdString(d->Shortcut));
  }
}

void TFormPluginToolbar::Refresh() {
  if (OnRefresh) OnRefresh();
}

void TFormPluginToolbar::AddClick() {
  if (avail_->currentRow() < 0) return;
  TPlugin* d = SelectedDescriptor();
  if (OnToolbarAlready(d)) return;
  if (!d) {
    toolbar_.AddSeparator();
  } else if (!toolbar_.AddPlugin(d)) {
    if (OnPermissionHelp) OnPermissionHelp();
  }
  Refresh();
  FillLists();
  Select(current_, current_->count() - 1);
  UpdateButtons();
}

void TFormPluginToolbar::RemoveClick() {
  const int index = current_->currentRow();
  if (!toolbar_.RemoveEntry(toolbar_.Item(index))) {
    if (OnPermissionHelp) OnPermissionHelp();
    return;
  }
  Refresh();
  FillLists();
  Select(current_, index);
  UpdateButtons();
}

void TFormPluginToolbar::MoveUpClick() {
  const int index = current_->currentRow();
  if (!toolbar_.MoveLater(toolbar_.Item(index))) return;
  Refresh();
  FillLists();
  Select(current_, index + 1);
  UpdateButtons();
}

void TFormPluginToolbar::MoveDownClick() {
  const int index = current_->currentRow();
  if (!toolbar_.MoveEarlier(toolbar_.Item(index))) return;
  Refresh();
  FillLists();
  Select(current_, index - 1);
  UpdateButtons();
}

void TFormPluginToolbar::UpdateShortcutClick() {
  TPlugin* d = SelectedDescriptor();
  if (current_->currentRow() < 0 || !d) return;
  d->Shortcut = shortcut_->text().toStdString();
  d->SaveToFile(d->Path);  // errors are ignored
  Refresh();
  FillLists();
  UpdateButtons();
}

void TFormPluginToolbar::ResetClick() {
  if (!toolbar_.Reset()) {
    if (OnPermissionHelp) OnPermissionHelp();
  } else {
    Refresh();
  }
  FillLists();
  UpdateButtons();
}

}  // namespace ide
