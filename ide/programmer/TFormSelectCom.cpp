// The serial port picker (see TFormSelectCom.h).
#include "ide/programmer/TFormSelectCom.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/cDialogs.h"
#include "ide/programmer/cProgrammerIni.h"

namespace ide {

TFormSelectCom::TFormSelectCom(QWidget* parent) : QDialog(parent) {
  setObjectName("FormSelectCom");
  setWindowTitle("COM Port");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  PortSource = ListComPorts;
  label_ = new QLabel("Available Port: ", this);
  QFont bold = label_->font();
  bold.setBold(true);
  label_->setFont(bold);
  combo_ = new QComboBox(this);
  combo_->setObjectName("Combo");
  combo_->setEditable(false);
  combo_->setMinimumWidth(160);
  ok_ = new QPushButton("Ok", this);
  ok_->setObjectName("ButtonOk");
  ok_->setDefault(true);
  auto* row = new QHBoxLayout;
  row->addWidget(label_);
  row->addWidget(combo_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(ok_, 0, Qt::AlignRight);
  connect(ok_, &QPushButton::clicked, this, &TFormSelectCom::ButtonOkClick);
  SelectedPort.clear();
}

void TFormSelectCom::ListPorts(std::vector<std::string>& list) const {
  list.clear();
  if (PortSource)
    for (const std::string& p : PortSource()) list.push_back(p);
}

void TFormSelectCom::FillList() {
  combo_->clear();
  std::vector<std::string> ports;
  ListPorts(ports);
  for (const std::string& item : ComPickerItems(ports)) combo_->addItem(QString::fromStdString(item));
  combo_->setEnabled(!ports.empty());
  combo_->setCurrentIndex(0);
}

void TFormSelectCom::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FillList();
}

void TFormSelectCom::ButtonOkClick() {
  SelectedPort = ComPickerSelection(combo_->currentText().toStdString());
  accept();
}

std::string ChooseComPort(const std::string& params, QWidget* parent,
                          const std::function<std::vector<std::string>()>& ports) {
  if (!HasComPlaceholder(params)) return params;
  TFormSelectCom picker(parent);
  if (ports) picker.PortSource = ports;
  picker.FillList();
  TFormNote note{"COM", mtInformation, "COM Port", {"Available Port: "}};
  const int result = ExecuteForm(picker, note, QDialog::Rejected);
  // An Ok that the dialog service answered for the window takes the selection as the button does.
  if (result == QDialog::Accepted && picker.SelectedPort.empty()) picker.ButtonOkClick();
  return FillComPlaceholder(params, result == QDialog::Accepted ? picker.SelectedPort : std::string());
}

}  // namespace ide
