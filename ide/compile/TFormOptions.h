#pragma once
// TFormOptions, the "Compile and Program Options" dialog: whether working files are kept,
// whether the debugger's ".cof" file is generated, the GCC optimisation level of the 16-bit and
// 32-bit toolsuites, and the default programmer with its install, edit and delete buttons.
//
// The design choice a reader needs: the dialog lives from start-up to exit and holds the COFF
// switch and the level itself; they change at once on a click (Escape keeps them), are read by
// every compile and written to the settings store once, when the dialog is destroyed. Only OK
// changes whether working files are kept. The programmer list belongs to the programmer module,
// which reaches the page through TProgrammerPage.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace plat {
class Settings;
}

namespace ide {

class TCompilerInterface;

// What the Programmer page needs of the programmer list.
struct TProgrammerPage {
  std::function<std::vector<std::string>()> listNames;
  std::function<std::string()> currentName;
  std::function<void(const std::string&)> select;
  std::function<void(const std::string&)> remove;
  std::function<void()> install;  // the wizard at its first page, the entry added, event 10
  std::function<void()> edit;     // the wizard at its executable page for the current entry
  std::function<void(int event)> raiseEvent;
};

class TFormOptions : public QDialog {
  Q_OBJECT

 public:
  TFormOptions(plat::Settings& store, TCompilerInterface& compiler, QWidget* parent = nullptr);
  ~TFormOptions() override;

  bool GenerateCoff = false;

  void LoadSettings();
  void SaveSettings();
  void ShowSettings();
  void FillProgrammerList();

  TProgrammerPage& Programmers() { return programmers_; }
  // F1: the dialog's help topic (the main window opens it).
  std::function<void()> OnHelp;

  void ButtonOKClick();
  void ButtonRemoveProgrammerClick();

  QTabWidget* PageControl() const { return pages_; }
  QCheckBox* CheckWorkingFiles() const { return checkWorkingFiles_; }
  QCheckBox* CheckCOFF() const { return checkCoff_; }
  QRadioButton* OpNone() const { return opNone_; }
  QRadioButton* OpSpeed() const { return opSpeed_; }
  QRadioButton* OpSize() const { return opSize_; }
  QComboBox* ComboBox() const { return combo_; }
  // Whether the page of that caption is shown.
  bool PageShown(const QString& caption) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  plat::Settings& store_;
  TCompilerInterface& compiler_;
  TProgrammerPage programmers_;
  QTabWidget* pages_ = nullptr;
  QWidget* pageOptimization_ = nullptr;
  QCheckBox* checkWorkingFiles_ = nullptr;
  QCheckBox* checkCoff_ = nullptr;
  QRadioButton* opNone_ = nullptr;
  QRadioButton* opSpeed_ = nullptr;
  QRadioButton* opSize_ = nullptr;
  QComboBox* combo_ = nullptr;
  QPushButton* buttonOk_ = nullptr;
};

}  // namespace ide
