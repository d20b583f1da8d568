// The Find and Replace dialogs, laid out as the standard find dialogs.
#include "ide/editor/qsci/TFindDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ide/editor/core/LexerScanner.h"

namespace ide {

namespace {

std::string Bytes(const QString& s) {
  return EncodeText(s);
}

}  // namespace

TFindDialog::TFindDialog(bool replace, TSearchDialogState& state, QWidget* parent)
    : QDialog(parent), replace_(replace), state_(state) {
  setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
  setModal(false);
  auto* grid = new QGridLayout;
  text_ = new QLineEdit(this);
  auto* findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
  findLabel->setBuddy(text_);
  grid->addWidget(findLabel, 0, 0);
  grid->addWidget(text_, 0, 1);
  if (replace) {
    replacement_ = new QLineEdit(this);
    auto* replaceLabel = new QLabel(QStringLiteral("Re&place with:"), this);
    replaceLabel->setBuddy(replacement_);
    grid->addWidget(replaceLabel, 1, 0);
    grid->addWidget(replacement_, 1, 1);
  }
  wholeWord_ = new QCheckBox(QStringLiteral("Match &whole word only"), this);
  matchCase_ = new QCheckBox(QStringLiteral("Match &case"), this);
  auto* options = new QVBoxLayout;
  options->addWidget(wholeWord_);
  options->addWidget(matchCase_);
  auto* direction = new QGroupBox(QStringLiteral("Direction"), this);
  up_ = new QRadioButton(QStringLiteral("&Up"), direction);
  down_ = new QRadioButton(QStringLiteral("&Down"), direction);
  auto* directionLayout = new QHBoxLayout(direction);
  directionLayout->addWidget(up_);
  directionLayout->addWidget(down_);
  auto* lower = new QHBoxLayout;
  lower->addLayout(options);
  lower->addWidget(direction);
  auto* left = new QVBoxLayout;
  left->addLayout(grid);
  left->addLayout(lower);

  auto* buttons = new QVBoxLayout;
  findNext_ = new QPushButton(QStringLiteral("&Find Next"), this);
  findNext_->setDefault(true);
  buttons->addWidget(findNext_);
  connect(findNext_, &QPushButton::clicked, this, [this] {
    StoreState();
    emit findNextRequested();
  });
  if (replace) {
    replaceOne_ = new QPushButton(QStringLiteral("&Replace"), this);
    replaceAll_ = new QPushButton(QStringLiteral("Replace &All"), this);
    buttons->addWidget(replaceOne_);
    buttons->addWidget(replaceAll_);
    connect(replaceOne_, &QPushButton::clicked, this, [this] {
      StoreState();
      emit replaceRequested();
    });
    connect(replaceAll_, &QPushButton::clicked, this, [this] {
      StoreState();
      emit replaceAllRequested();
    });
  }
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(cancel);
  buttons->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(buttons);
  LoadState();
}

void TFindDialog::LoadState() {
  text_->setText(DecodeText(state_.text));
  if (replacement_) replacement_->setText(DecodeText(state_.replacement));
  matchCase_->setChecked(state_.options.matchCase);
  wholeWord_->setChecked(state_.options.wholeWord);
  up_->setChecked(state_.options.up);
  down_->setChecked(!state_.options.up);
}

void TFindDialog::StoreState() {
  state_.text = Bytes(text_->text());
  if (replacement_) state_.replacement = Bytes(replacement_->text());
  state_.options.matchCase = matchCase_->isChecked();
  state_.options.wholeWord = wholeWord_->isChecked();
  state_.options.up = up_->isChecked();
}

}  // namespace ide
