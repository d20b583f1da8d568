// The compile and program options dialog.
#include "ide/compile/TFormOptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "compiler/driver/cDodevurer.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "gui/cDialogs.h"
#include "ide/compile/TCompilerInterface.h"
#include "platform/Settings.h"
#include "platform/Text.h"

namespace ide {

namespace {
constexpr const char* kBoxCaption = "Compile and program...";
}

TFormOptions::TFormOptions(plat::Settings& store, TCompilerInterface& compiler, QWidget* parent)
    : QDialog(parent), store_(store), compiler_(compiler) {
  setObjectName("FormOptions");
  setWindowTitle("Compile and Program Options");
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  pages_->setObjectName("PageControl");
  pages_->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(pages_);

  auto* compilerPage = new QWidget(pages_);
  auto* c = new QVBoxLayout(compilerPage);
  checkWorkingFiles_ = new QCheckBox("Keep all working files", compilerPage);
  checkWorkingFiles_->setObjectName("CheckWorkingFiles");
  checkCoff_ = new QCheckBox("Generate debugger *.cof file", compilerPage);
  checkCoff_->setObjectName("CheckCOFF");
  c->addWidget(checkWorkingFiles_);
  c->addWidget(checkCoff_);
  c->addStretch();
  pages_->addTab(compilerPage, "Compiler");

  pageOptimization_ = new QWidget(pages_);
  auto* o = new QVBoxLayout(pageOptimization_);
  opNone_ = new QRadioButton("No optimization", pageOptimization_);
  opNone_->setObjectName("OpNone");
  opSpeed_ = new QRadioButton("Optimize for size and speed", pageOptimization_);
  opSpeed_->setObjectName("OpSpeed");
  opSize_ = new QRadioButton("Optimize for size", pageOptimization_);
  opSize_->setObjectName("OpSize");
  // Exclusive by hand: an unknown stored level leaves all three unchecked.
  for (QRadioButton* b : {opNone_, opSpeed_, opSize_}) {
    b->setAutoExclusive(false);
    o->addWidget(b);
  }
  o->addStretch();
  pages_->addTab(pageOptimization_, "Optimization");

  auto* programmerPage = new QWidget(pages_);
  auto* p = new QVBoxLayout(programmerPage);
  p->addWidget(new QLabel("Default Programmer", programmerPage));
  combo_ = new QComboBox(programmerPage);
  combo_->setObjectName("ComboBox");
  p->addWidget(combo_);
  auto* buttons = new QHBoxLayout();
  auto* edit = new QPushButton("Edit...", programmerPage);
  edit->setObjectName("ButtonEditProgrammer");
  auto* add = new QPushButton("Install New Programmer...", programmerPage);
  add->setObjectName("Button2");
  auto* remove = new QPushButton("Delete Programmer Entry", programmerPage);
  remove->setObjectName("Button4");
  buttons->addWidget(edit);
  buttons->addWidget(add);
  buttons->addWidget(remove);
  p->addLayout(buttons);
  p->addStretch();
  pages_->addTab(programmerPage, "Programmer");

  buttonOk_ = new QPushButton("OK", this);
  buttonOk_->setObjectName("ButtonOK");
  buttonOk_->setDefault(true);
  layout->addWidget(buttonOk_, 0, Qt::AlignRight);

  connect(buttonOk_, &QPushButton::clicked, this, &TFormOptions::ButtonOKClick);
  connect(checkCoff_, &QCheckBox::clicked, this, [this](bool on) { GenerateCoff = on; });
  const auto level = [this](QRadioButton* chosen, const char* value) {
    connect(chosen, &QRadioButton::clicked, this, [this, chosen, value] {
      for (QRadioButton* b : {opNone_, opSpeed_, opSize_}) b->setChecked(b == chosen);
      cv::SetGccOptimisationLevel(value);
    });
  };
  level(opNone_, "0");
  level(opSpeed_, "1");
  level(opSize_, "s");
  connect(combo_, &QComboBox::activated, this, [this](int index) {
    if (programmers_.select && index >= 0) programmers_.select(combo_->itemText(index).toStdString());
  });
  connect(add, &QPushButton::clicked, this, [this] {
    if (programmers_.install) programmers_.install();
    FillProgrammerList();
    combo_->setFocus();
  });
  connect(edit, &QPushButton::clicked, this, [this] {
    if (programmers_.edit) programmers_.edit();
    FillProgrammerList();
    combo_->setFocus();
  });
  connect(remove, &QPushButton::clicked, this, &TFormOptions::ButtonRemoveProgrammerClick);

  GenerateCoff = cv::IsDebugMode();
  LoadSettings();
}

TFormOptions::~TFormOptions() {
  SaveSettings();
}

void TFormOptions::LoadSettings() {
  if (!store_.KeyExists(kCompilerKey)) return;
  const bool coffExists = store_.ValueExists(kCompilerKey, "GenerateCOFF");
  const std::optional<int32_t> coff = store_.ReadInteger(kCompilerKey, "GenerateCOFF");
  const bool levelExists = store_.ValueExists(kCompilerKey, "GCCOptimize");
  const std::optional<std::string> level = store_.ReadString(kCompilerKey, "GCCOptimize");
  if ((coffExists && !coff) || (levelExists && !level)) {
    // An unreadable value: both fall back.
    GenerateCoff = cv::IsDebugMode();
    cv::SetGccOptimisationLevel("0");
    return;
  }
  if (coff) GenerateCoff = *coff != 0;
  if (level) cv::SetGccOptimisationLevel(*level);
}

void TFormOptions::SaveSettings() {
  store_.CreateKey(kCompilerKey);
  store_.WriteInteger(kCompilerKey, "GenerateCOFF", GenerateCoff ? 1 : 0);
  store_.WriteString(kCompilerKey, "GCCOptimize", cv::GccOptimisationLevel());
}

bool TFormOptions::PageShown(const QString& caption) const {
  for (int i = 0; i < pages_->count(); ++i)
    if (pages_->tabText(i) == caption) return pages_->isTabVisible(i);
  return false;
}

void TFormOptions::ShowSettings() {
  FillProgrammerList();
  checkWorkingFiles_->setChecked(!compiler_.DeleteWorkingFiles);
  checkCoff_->setChecked(GenerateCoff);
  const std::string& level = cv::GccOptimisationLevel();
  opNone_->setChecked(level == "0");
  opSpeed_->setChecked(level == "1");
  opSize_->setChecked(level == "s");
  buttonOk_->setFocus();
  const uint8_t core = cv::GetDodevurerCore();
  const int optimization = pages_->indexOf(pageOptimization_);
  if (core == 1 || core == 2) {
    pages_->setTabVisible(optimization, true);
    checkCoff_->setEnabled(core == 1);
  } else {
    pages_->setTabVisible(optimization, false);
    checkCoff_->setEnabled(true);
  }
}

void TFormOptions::FillProgrammerList() {
  combo_->clear();
  if (!programmers_.listNames) return;
  const std::string current = programmers_.currentName ? programmers_.currentName() : std::string();
  int selected = -1;
  for (const std::string& name : programmers_.listNames()) {
    combo_->addItem(QString::fromStdString(name));
    if (selected < 0 && name == current) selected = combo_->count() - 1;
  }
  combo_->setCurrentIndex(selected);
}

void TFormOptions::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ShowSettings();
}

void TFormOptions::ButtonOKClick() {
  compiler_.DeleteWorkingFiles = !checkWorkingFiles_->isChecked();
  accept();
}

void TFormOptions::ButtonRemoveProgrammerClick() {
  const std::string name = combo_->currentText().toStdString();
  if (plat::LowerAscii(name) == "corvane loader") {
    ShowTaskMessage(kBoxCaption, name + " is a default Corvane IDE programmer and cannot be deleted.",
                    mtInformation, 0, {mbOK});
  } else if (combo_->count() <= 1) {
    ShowTaskMessage(kBoxCaption, "Unable to remove, at least one programmer entry must be active.",
                    mtInformation, 0, {mbOK});
  } else if (ShowTaskMessage(kBoxCaption, "Are you sure you want to remove " + name, mtConfirmation, 0,
                             {mbYes, mbNo}) == mrYes) {
    if (programmers_.remove) programmers_.remove(name);
    FillProgrammerList();
    if (programmers_.raiseEvent) programmers_.raiseEvent(11);
  }
  combo_->setFocus();
}

void TFormOptions::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  if (event->key() == Qt::Key_F1) {
    if (OnHelp) OnHelp();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace ide
