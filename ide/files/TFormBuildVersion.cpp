// The version dialog (see the header).
#include "ide/files/TFormBuildVersion.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/IniFile.h"
#include "platform/Text.h"

namespace ide {

TFormBuildVersion::TFormBuildVersion(QWidget* parent) : QDialog(parent) {
  setObjectName("FormBuildVersion");
  setWindowTitle("Version Information");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  const char* labels[] = {"Major", "Minor", "Release", "Build"};
  for (int i = 0; i < 4; ++i) {
    numbers_[i] = new QSpinBox(this);
    numbers_[i]->setObjectName(QString("SpinVersion%1").arg(i));
    numbers_[i]->setRange(0, 255);
    numbers_[i]->setWrapping(true);
    form->addRow(labels[i], numbers_[i]);
  }
  rollover_ = new QSpinBox(this);
  rollover_->setObjectName("SpinRollover");
  rollover_->setRange(9, 255);
  rollover_->setWrapping(false);
  form->addRow("Rollover", rollover_);
  layout->addLayout(form);
  enable_ = new QCheckBox("Enable version information", this);
  enable_->setObjectName("CheckEnable");
  layout->addWidget(enable_);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("ButtonOK");
  ok->setDefault(true);
  buttons->addButton("Cancel", QDialogButtonBox::RejectRole)->setObjectName("ButtonCancel");
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    ClampFields();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The rollover value is each number's maximum.
  connect(rollover_, &QSpinBox::valueChanged, this, [this](int value) {
    for (QSpinBox* n : numbers_) n->setMaximum(value);
  });
}

void TFormBuildVersion::Load(const TVersionNumbers& v) {
  const int rollover = std::clamp(v.rollover, 9, 255);
  for (QSpinBox* n : numbers_) n->setMaximum(rollover);
  rollover_->setValue(rollover);
  enable_->setChecked(v.enable);
  const int values[] = {v.major, v.minor, v.release, v.build};
  for (int i = 0; i < 4; ++i) numbers_[i]->setValue(values[i]);
}

int TFormBuildVersion::ClampField(std::string_view text, int rollover) {
  const auto value = plat::ParseDelphiInt(text);
  if (!value || *value < 0) return 0;
  return *value > rollover ? rollover : static_cast<int>(*value);
}

void TFormBuildVersion::ClampFields() {
  for (QSpinBox* n : numbers_) {
    const int value = ClampField(n->cleanText().toStdString(), rollover_->value());
    n->setValue(value);
  }
}

TVersionNumbers TFormBuildVersion::Values() const {
  TVersionNumbers v;
  v.enable = enable_->isChecked();
  v.rollover = rollover_->value();
  v.major = numbers_[0]->value();
  v.minor = numbers_[1]->value();
  v.release = numbers_[2]->value();
  v.build = numbers_[3]->value();
  return v;
}

}  // namespace ide
