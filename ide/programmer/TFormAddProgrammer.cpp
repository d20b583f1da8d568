// The wizard "Install New Programmer" (see TFormAddProgrammer.h).
#include "ide/programmer/TFormAddProgrammer.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include "compiler/driver/cOS.h"
#include "gui/cDialogs.h"
#include "gui/cFolderDlg.h"
#include "ide/programmer/TFormFolderSearch.h"
#include "ide/programmer/TFormSelectCom.h"
#include "ide/programmer/cProgramRun.h"
#include "ide/programmer/cProgrammer.h"
#include "ide/programmer/cProgrammerIni.h"
#include "ide/programmer/cSearchThread.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace ide {

namespace {

constexpr const char* kPageTitles[wpCount] = {
    "Available Programmers",        "Select Options",         "Development Mode",  "Select Display Name",
    "Select Programmer Executable", "Select Programmer Path", "Select Parameters",
};
constexpr const char* kInstallCaption = "Install new programmer...";

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}
std::string S(const QString& s) {
  return s.toStdString();
}

}  // namespace

TFormAddProgrammer::TFormAddProgrammer(TProgrammer& list, QWidget* parent) : QDialog(parent), list_(list) {
  setObjectName("FormAddProgrammer");
  setWindowTitle("Install New Programmer");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  title_ = new QLabel(this);
  title_->setObjectName("LabelTitle");
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  auto* picture = new QLabel(this);
  picture->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(48, 48));
  pages_ = new QStackedWidget(this);
  pages_->setObjectName("PageControl");
  const auto page = [this](QLayout*& layout) {
    auto* w = new QWidget(pages_);
    layout = new QVBoxLayout(w);
    pages_->addWidget(w);
    return w;
  };
  QLayout* l = nullptr;
  // 0 Available Programmers
  QWidget* p0 = page(l);
  listAvailable_ = new QListWidget(p0);
  listAvailable_->setObjectName("ListAvailable");
  radioSelect_ = new QRadioButton("Install selected programmer", p0);
  radioSelect_->setObjectName("RadioSelect");
  radioSelect_->setChecked(true);
  radioCustom_ = new QRadioButton("Create a custom programmer entry", p0);
  radioCustom_->setObjectName("RadioCustom");
  l->addWidget(listAvailable_);
  l->addWidget(radioSelect_);
  l->addWidget(radioCustom_);
  // 1 Select Options
  QWidget* p1 = page(l);
  checkAutoStart_ = new QCheckBox("Automatically start the default MPLAB programmer", p1);
  checkAutoStart_->setObjectName("CheckAutoStart");
  checkAutoStart_->setChecked(true);
  checkMaximize_ = new QCheckBox("Maximize MPLAB", p1);
  checkMaximize_->setObjectName("CheckMaximize");
  l->addWidget(checkAutoStart_);
  l->addWidget(checkMaximize_);
  static_cast<QVBoxLayout*>(l)->addStretch();
  // 2 Development Mode
  QWidget* p2 = page(l);
  listMode_ = new QListWidget(p2);
  listMode_->setObjectName("ListMode");
  l->addWidget(listMode_);
  // 3 Select Display Name
  QWidget* p3 = page(l);
  editDisplayName_ = new QLineEdit(p3);
  editDisplayName_->setObjectName("EditDisplayName");
  l->addWidget(editDisplayName_);
  static_cast<QVBoxLayout*>(l)->addStretch();
  // 4 Select Programmer Executable
  QWidget* p4 = page(l);
  editExeName_ = new QLineEdit(p4);
  editExeName_->setObjectName("EditExeName");
  l->addWidget(editExeName_);
  static_cast<QVBoxLayout*>(l)->addStretch();
  // 5 Select Programmer Path
  QWidget* p5 = page(l);
  labelPath_ = new QLabel(kNotDefined, p5);
  labelPath_->setObjectName("LabelPath");
  labelPath_->setFont(bold);
  buttonAuto_ = new QPushButton("Find Automatically...", p5);
  buttonAuto_->setObjectName("ButtonAuto");
  buttonManual_ = new QPushButton("Find Manually...", p5);
  buttonManual_->setObjectName("ButtonManual");
  l->addWidget(labelPath_);
  auto* finds = new QHBoxLayout;
  finds->addWidget(buttonAuto_);
  finds->addWidget(buttonManual_);
  static_cast<QVBoxLayout*>(l)->addLayout(finds);
  static_cast<QVBoxLayout*>(l)->addStretch();
  // 6 Select Parameters
  QWidget* p6 = page(l);
  editParams_ = new QLineEdit(p6);
  editParams_->setObjectName("EditParams");
  labelShowExample_ = new QLabel("<a href=\"#\">Click here to view an example</a>", p6);
  labelShowExample_->setObjectName("LabelShowExample");
  labelExample_ = new QLabel("EPICWin Example : -pPIC$target-device$ $hex-filename$", p6);
  labelExample_->setObjectName("LabelExample");
  labelExample_->setVisible(false);
  l->addWidget(editParams_);
  l->addWidget(labelShowExample_);
  l->addWidget(labelExample_);
  static_cast<QVBoxLayout*>(l)->addStretch();

  back_ = new QPushButton("< Back", this);
  back_->setObjectName("ButtonBack");
  next_ = new QPushButton("Next >", this);
  next_->setObjectName("ButtonNext");
  cancel_ = new QPushButton("Cancel", this);
  cancel_->setObjectName("ButtonCancel");
  for (QPushButton* b : {back_, next_, cancel_}) b->setAutoDefault(false);

  auto* head = new QHBoxLayout;
  head->addWidget(title_, 1);
  head->addWidget(picture);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(back_);
  buttons->addWidget(next_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addWidget(pages_, 1);
  layout->addLayout(buttons);
  resize(460, 300);

  connect(next_, &QPushButton::clicked, this, &TFormAddProgrammer::ButtonNextClick);
  connect(back_, &QPushButton::clicked, this, &TFormAddProgrammer::ButtonBackClick);
  connect(cancel_, &QPushButton::clicked, this, &TFormAddProgrammer::ButtonCancelClick);
  connect(buttonAuto_, &QPushButton::clicked, this, &TFormAddProgrammer::ButtonFindPathClick);
  connect(buttonManual_, &QPushButton::clicked, this, &TFormAddProgrammer::ButtonFindPathManualClick);
  connect(radioSelect_, &QRadioButton::clicked, this, &TFormAddProgrammer::RadioSelectClick);
  connect(radioCustom_, &QRadioButton::clicked, this, &TFormAddProgrammer::RadioCustomClick);
  connect(editDisplayName_, &QLineEdit::textChanged, this, &TFormAddProgrammer::UpdateButtons);
  connect(editExeName_, &QLineEdit::textChanged, this, &TFormAddProgrammer::UpdateButtons);
  connect(labelShowExample_, &QLabel::linkActivated, this, &TFormAddProgrammer::LabelShowExampleClick);
  setPage(wpAvailable);
}

TFormAddProgrammer::~TFormAddProgrammer() {
  StopSearch();
}

std::string TFormAddProgrammer::programFolder() const {
  return ProgramFolder.empty() ? cv::ProgramFolder() : ProgramFolder;
}

std::string TFormAddProgrammer::iniPath() const {
  return plat::JoinPath(programFolder(), "programmer.ini");
}

std::string TFormAddProgrammer::selectedSection() const {
  const QListWidgetItem* item = listAvailable_->currentItem();
  return item ? S(item->text()) : std::string();
}

int TFormAddProgrammer::ActivePage() const {
  return pages_->currentIndex();
}

void TFormAddProgrammer::setPage(int page) {
  pages_->setCurrentIndex(page);
  UpdateButtons();
  UpdateTitle();
}

void TFormAddProgrammer::OpenAt(int page) {
  GetProgrammerList();
  if (page == wpAvailable) {
    // An installation starts empty, also when it goes straight to the custom entry's pages.
    editDisplayName_->clear();
    editExeName_->clear();
    editParams_->clear();
    labelPath_->setText(kNotDefined);
    radioSelect_->setChecked(true);
    listAvailable_->setEnabled(true);
  }
  if (page >= 0 && page < wpCount) {
    if (page == wpAvailable && listAvailable_->count() == 0) page = wpDisplayName;
    StartPage = page;
    pages_->setCurrentIndex(page);
  }
  UpdateButtons();
  UpdateTitle();
}

void TFormAddProgrammer::GetProgrammerList() {
  listAvailable_->clear();
  const plat::IniFile ini(iniPath());
  for (const std::string& s : ProgrammerIniSections(ini)) listAvailable_->addItem(Q(s));
  if (listAvailable_->count() > 0) listAvailable_->setCurrentRow(0);
}

void TFormAddProgrammer::GetModeList() {
  listMode_->clear();
  modes_ = ProgrammerIniModes(plat::IniFile(iniPath()));
  for (const auto& [name, number] : modes_) listMode_->addItem(Q(name));
  if (listMode_->count() > 0) listMode_->setCurrentRow(0);
}

std::string TFormAddProgrammer::GetParamDetails() const {
  return plat::Trim(plat::IniFile(iniPath()).ReadString(selectedSection(), "Params", ""));
}

std::string TFormAddProgrammer::GetFilenameDetails() const {
  return plat::Trim(plat::IniFile(iniPath()).ReadString(selectedSection(), "Filename", ""));
}

bool TFormAddProgrammer::GetProgrammerDetails() {
  const std::string section = selectedSection();
  const plat::IniFile ini(iniPath());
  editDisplayName_->setText(Q(plat::Trim(ini.ReadString(section, "Display", section))));
  std::string message;
  const std::optional<TProgrammerDetails> d = ide::GetProgrammerDetails(ini, section, list_, &message);
  if (!d) {
    ShowTaskMessage(kInstallCaption, message, mtInformation, 0, {mbOK});
    if (list_.Exists(plat::Trim(S(editDisplayName_->text())))) setPage(wpAvailable);
    return false;
  }
  HookFilename = d->hookFilename;
  PluginLink = d->pluginLink;
  editExeName_->setText(Q(d->filename));
  PathPending = true;
  return true;
}

std::string TFormAddProgrammer::BuildMPLABOptions() const {
  std::string options = checkMaximize_->isChecked() ? "maximize=true" : "maximize=false";
  options += checkAutoStart_->isChecked() ? ", start=true" : ", start=false";
  return BuildMPLABMode(options);
}

std::string TFormAddProgrammer::BuildMPLABMode(const std::string& options) const {
  int number = 1;
  const int row = listMode_->currentRow();
  if (row >= 0 && row < static_cast<int>(modes_.size())) number = modes_[static_cast<size_t>(row)].second;
  return options + (options.empty() ? "mode=" : ", mode=") + std::to_string(number);
}

void TFormAddProgrammer::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  PathPending = false;
  HookFilename.clear();
  PluginLink = false;
  GetProgrammerList();
  GetModeList();
  if (StartPage == wpAvailable) {
    editDisplayName_->clear();
    editExeName_->clear();
    editParams_->clear();
    labelPath_->setText(kNotDefined);
  }
  labelShowExample_->setVisible(true);
  labelExample_->setVisible(false);
  UpdateButtons();
  UpdateTitle();
}

void TFormAddProgrammer::UpdateButtons() {
  const int page = ActivePage();
  bool next = page != wpParams;
  if (page == wpDisplayName) next = next && !plat::Trim(S(editDisplayName_->text())).empty();
  if (page == wpExecutable) next = next && !plat::Trim(S(editExeName_->text())).empty();
  next_->setEnabled(next && !Searching());
  back_->setEnabled(page != StartPage && !Searching());
  cancel_->setText(page == wpParams ? "Finished" : "Cancel");
}

void TFormAddProgrammer::UpdateTitle() {
  const int page = ActivePage();
  if (page >= 0 && page < wpCount) title_->setText(kPageTitles[page]);
  if (!isVisible()) return;
  if (page == wpDisplayName) editDisplayName_->setFocus();
  if (page == wpExecutable) editExeName_->setFocus();
  if (page == wpPath) buttonAuto_->setFocus();
  if (page == wpParams) editParams_->setFocus();
}

void TFormAddProgrammer::ButtonNextClick() {
  const int page = ActivePage();
  if (page == wpAvailable) {
    if (radioCustom_->isChecked()) {
      setPage(wpDisplayName);
      return;
    }
    if (!listAvailable_->currentItem()) return;
    editExeName_->setText(Q(GetFilenameDetails()));
    editParams_->setText(Q(ChooseComPort(GetParamDetails(), this, ComPorts)));
    if (GetProgrammerDetails()) accept();
    return;
  }
  if (page == wpDisplayName) {
    const std::string name = plat::Trim(S(editDisplayName_->text()));
    if (list_.Exists(name)) {
      ShowTaskMessage(kInstallCaption,
                      "Sorry, " + name + " is already assigned, please try typing in another display name",
                      mtInformation, 0, {mbOK});
      return;
    }
  }
  // The chip maker's IDE takes options, not arguments: its two pages follow the file name, and
  // what they choose becomes its parameter text.
  if (page == wpExecutable && IsChipMakerIde()) {
    setPage(wpOptions);
    return;
  }
  if (page == wpMode) {
    editParams_->setText(Q(BuildMPLABOptions()));
    setPage(wpPath);
    return;
  }
  if (page + 1 < wpCount) setPage(page + 1);
}

bool TFormAddProgrammer::IsChipMakerIde() const {
  const std::string file = plat::LowerAscii(plat::Trim(S(editExeName_->text())));
  return file == "mplab" || file == "mplab.exe";
}

void TFormAddProgrammer::ButtonBackClick() {
  const int page = ActivePage();
  if (page == StartPage) return;
  int previous = page - 1;
  if (page == wpDisplayName) previous = wpAvailable;
  if (page == wpOptions) previous = wpExecutable;
  if (page == wpPath && IsChipMakerIde()) previous = wpMode;
  setPage(previous);
}

void TFormAddProgrammer::ButtonCancelClick() {
  if (Searching()) {
    // Cancel stops the search and keeps the wizard open.
    search_->Cancel();
    return;
  }
  if (ActivePage() == wpParams)
    accept();
  else
    reject();
}

void TFormAddProgrammer::RadioSelectClick() {
  listAvailable_->setEnabled(true);
}

void TFormAddProgrammer::RadioCustomClick() {
  editDisplayName_->clear();
  editExeName_->clear();
  editParams_->clear();
  listAvailable_->setEnabled(false);
}

void TFormAddProgrammer::LabelShowExampleClick() {
  labelShowExample_->setVisible(false);
  labelExample_->setVisible(true);
}

void TFormAddProgrammer::ButtonFindPathClick() {
  if (Searching()) return;
  const std::string file = plat::Trim(S(editExeName_->text()));
  if (file.empty()) return;
  if (!CompilerFolder.empty() && plat::FileExists(plat::JoinPath(CompilerFolder, file))) {
    labelPath_->setText(Q(CompilerFolder));
    return;
  }
  search_ = std::make_unique<TSearchThread>(
      file, SearchRoots.empty() ? TrustedSearchRoots(programFolder()) : SearchRoots);
  TSearchThread* running = search_.get();
  search_->OnProgress = [this](const std::string& folder) {
    QMetaObject::invokeMethod(
        this, [this, folder] { OnSearchNext(folder); }, Qt::QueuedConnection);
  };
  search_->OnTerminate = [this, running] {
    QMetaObject::invokeMethod(
        this,
        [this, running] {
          if (search_.get() == running) OnSearchTerminate();
        },
        Qt::QueuedConnection);
  };
  UpdateSearch(true);
  search_->Start();
}

void TFormAddProgrammer::OnSearchNext(const std::string& folder) {
  if (Searching()) labelPath_->setText(Q(plat::LowerAscii(folder)));
}

void TFormAddProgrammer::OnSearchTerminate() {
  search_->Wait();
  const std::string file = plat::Trim(S(editExeName_->text()));
  // The found folder keeps its letter case: the file system tells names apart by it.
  if (search_->Cancelled())
    labelPath_->setText("[cancelled]");
  else if (search_->Found())
    labelPath_->setText(Q(search_->FoundFolder()));
  else
    labelPath_->setText(Q("[unable to locate " + file + "]"));
  search_.reset();
  UpdateSearch(false);
}

void TFormAddProgrammer::UpdateSearch(bool running) {
  buttonAuto_->setEnabled(!running);
  buttonManual_->setEnabled(!running);
  UpdateButtons();
}

void TFormAddProgrammer::StopSearch() {
  if (!search_) return;
  search_->Cancel();
  search_->Wait();
  search_.reset();
}

void TFormAddProgrammer::ButtonFindPathManualClick() {
  TFolderDlg dialog;
  dialog.Title = "Please select the folder that contains the PIC programmer you want the IDE to use:";
  dialog.SetSelection("/");
  dialog.SetCaption("Select Folder");
  dialog.Root = vrDrives;
  dialog.Owner = this;
  if (dialog.Execute() && !dialog.Selection().empty()) labelPath_->setText(Q(dialog.Selection()));
}

void TFormAddProgrammer::FindPathAfterClose() {
  const std::string file = plat::Trim(S(editExeName_->text()));
  const std::string lower = plat::LowerAscii(file);
  bool done = false;
  if (lower == kLoaderFileName || lower == std::string(kLoaderFileName) + ".exe") {
    const std::string folder = LoaderFolder(programFolder());
    labelPath_->setText(Q(folder));
    done = plat::DirectoryExists(folder);
  }
  if (!done) {
    const std::optional<std::string> found = SearchProgrammerFolder(
        file, this, SearchRoots.empty() ? TrustedSearchRoots(programFolder()) : SearchRoots);
    labelPath_->setText(Q(found ? *found : std::string(kNotDefined)));
  }
  PathPending = false;
}

void TFormAddProgrammer::done(int result) {
  // Closing the wizard by any means stops a running search.
  StopSearch();
  UpdateSearch(false);
  QDialog::done(result);
}

}  // namespace ide
