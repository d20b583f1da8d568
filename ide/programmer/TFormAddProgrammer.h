#pragma once
// TFormAddProgrammer, the wizard "Install New Programmer": it installs a ready-made definition of
// "programmer.ini" or builds a custom entry page by page (display name, program file, its folder,
// parameters), and edits the parameters of an installed entry when a caller opens it at its last
// page. The callers read the edit boxes, LabelPath, HookFilename and PathPending after OK.
//
// The design choice a reader needs: the pages sit in a stacked widget without tabs and every page
// change or edit runs one UpdateButtons, so the rules for Next, Back and Cancel/Finished live in
// one place. The automatic folder search runs on a TSearchThread whose progress and end are
// queued to the main thread; a program it finds is shown in LabelPath, where the user sees it
// before the entry is stored.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace ide {

class TProgrammer;
class TSearchThread;

enum TWizardPage {
  wpAvailable = 0,
  wpOptions = 1,
  wpMode = 2,
  wpDisplayName = 3,
  wpExecutable = 4,
  wpPath = 5,
  wpParams = 6,
  wpCount = 7
};

class TFormAddProgrammer : public QDialog {
  Q_OBJECT

 public:
  explicit TFormAddProgrammer(TProgrammer& list, QWidget* parent = nullptr);
  ~TFormAddProgrammer() override;

  // Reloads the programmer.ini list and makes the page the active and starting page (page 0
  // with an empty list becomes page 3).
  void OpenAt(int page);
  // After OK when PathPending: the kit loader's folder, else the folder search; PathPending off.
  void FindPathAfterClose();

  void GetProgrammerList();
  void GetModeList();
  bool GetProgrammerDetails();
  // The parameters and file name of the selected programmer.ini section, trimmed.
  std::string GetParamDetails() const;
  std::string GetFilenameDetails() const;
  // The option text of the chip maker's IDE: "maximize=...", ", start=..." and the mode.
  std::string BuildMPLABOptions() const;
  std::string BuildMPLABMode(const std::string& options) const;

  void ButtonNextClick();
  void ButtonBackClick();
  void ButtonCancelClick();
  void ButtonFindPathClick();
  void ButtonFindPathManualClick();
  void RadioSelectClick();
  void RadioCustomClick();
  void LabelShowExampleClick();
  void UpdateButtons();
  void UpdateTitle();

  int ActivePage() const;
  // The program file names the chip maker's IDE, whose option pages (1 and 2) then follow page 4.
  bool IsChipMakerIde() const;
  bool Searching() const { return search_ != nullptr; }

  int StartPage = wpAvailable;
  bool PathPending = false;
  std::string HookFilename;
  bool PluginLink = false;
  std::string CompilerFolder;
  // The folder of programmer.ini and of the kit loader; the compiler's ProgramFolder when empty.
  std::string ProgramFolder;
  // The roots of the automatic search; the trusted roots when empty.
  std::vector<std::string> SearchRoots;
  // The ports offered by the COM picker; the machine's when empty.
  std::function<std::vector<std::string>()> ComPorts;

  QLabel* LabelTitle() const { return title_; }
  QStackedWidget* PageControl() const { return pages_; }
  QPushButton* ButtonBack() const { return back_; }
  QPushButton* ButtonNext() const { return next_; }
  QPushButton* ButtonCancel() const { return cancel_; }
  QListWidget* ListAvailable() const { return listAvailable_; }
  QRadioButton* RadioSelect() const { return radioSelect_; }
  QRadioButton* RadioCustom() const { return radioCustom_; }
  QCheckBox* CheckAutoStart() const { return checkAutoStart_; }
  QCheckBox* CheckMaximize() const { return checkMaximize_; }
  QListWidget* ListMode() const { return listMode_; }
  QLineEdit* EditDisplayName() const { return editDisplayName_; }
  QLineEdit* EditExeName() const { return editExeName_; }
  QLabel* LabelPath() const { return labelPath_; }
  QPushButton* ButtonAuto() const { return buttonAuto_; }
  QPushButton* ButtonManual() const { return buttonManual_; }
  QLineEdit* EditParams() const { return editParams_; }
  QLabel* LabelShowExample() const { return labelShowExample_; }
  QLabel* LabelExample() const { return labelExample_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  std::string programFolder() const;
  std::string iniPath() const;
  std::string selectedSection() const;
  void setPage(int page);
  void OnSearchNext(const std::string& folder);
  void OnSearchTerminate();
  void UpdateSearch(bool running);
  void StopSearch();

  TProgrammer& list_;
  QLabel* title_;
  QStackedWidget* pages_;
  QPushButton* back_;
  QPushButton* next_;
  QPushButton* cancel_;
  QListWidget* listAvailable_;
  QRadioButton* radioSelect_;
  QRadioButton* radioCustom_;
  QCheckBox* checkAutoStart_;
  QCheckBox* checkMaximize_;
  QListWidget* listMode_;
  QLineEdit* editDisplayName_;
  QLineEdit* editExeName_;
  QLabel* labelPath_;
  QPushButton* buttonAuto_;
  QPushButton* buttonManual_;
  QLineEdit* editParams_;
  QLabel* labelShowExample_;
  QLabel* labelExample_;
  std::vector<std::pair<std::string, int>> modes_;
  std::unique_ptr<TSearchThread> search_;
};

}  // namespace ide
