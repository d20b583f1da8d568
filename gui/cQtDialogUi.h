#pragma once
// The dialog service's Qt answerer: the task-dialog window of the message boxes, the file
// dialogs (Qt's own widgets, not the platform's, so they look and behave the same everywhere and
// every question they ask comes back through the service), the folder picker and the programs'
// own windows, all modal to the application's active window.
//
// Without a widget application (a console program calling the service) nothing is shown: a
// message answers 0, file and folder dialogs are cancelled.
//
// Answering mode: given a log file, every window still opens, one line telling what it shows is
// appended to the file, and it is answered at once with its default (a file or folder dialog is
// cancelled, a wait prompt is closed as a user would close it). A caller that runs a program
// without a user (the test suite) learns what was shown and never hangs on a window.
#include <QDialog>
#include <functional>
#include <map>
#include <string>

#include "gui/cDialogs.h"

class QLabel;
class QPushButton;

namespace ide {

// The message box window: icon, main instruction, content and the task-dialog buttons in the
// order OK, Yes, No, Retry, Close. exec() answers the pressed button's id; Escape and the
// title-bar button answer kIdCancel.
class TTaskDialogWindow : public QDialog {
 public:
  explicit TTaskDialogWindow(const TTaskMessage& message, QWidget* owner = nullptr);
  QPushButton* Button(int id) const;
  QLabel* Instruction() const { return instruction_; }
  QLabel* Content() const { return content_; }

 protected:
  void reject() override { done(kIdCancel); }

 private:
  std::map<int, QPushButton*> buttons_;
  QLabel* instruction_;
  QLabel* content_;
};

class TQtDialogUi : public TDialogUi {
 public:
  explicit TQtDialogUi(std::string answerLog = {});

  int TaskMessage(const TTaskMessage& message) override;
  std::optional<TFileAnswer> FileDialog(const TFileRequest& request) override;
  std::optional<std::string> FolderDialog(TFolderDlg& dialog) override;
  int Form(QDialog& form, const TFormNote& note, int defaultResult) override;
  void ShowPrompt(QDialog& window, const TFormNote& note, std::function<void()> onUserClose) override;
  bool PromptVisible(const QDialog& window) const override;
  void HidePrompt(QDialog& window) override;
  void Pump() override;
  void Log(const std::string& line) override;

  bool Answering() const { return !answerLog_.empty(); }

 private:
  std::string answerLog_;
  std::map<const QDialog*, QMetaObject::Connection> prompts_;
};

// True when the program has a widget application; without one nothing can be shown, and the
// service answers as the system does when its dialog library is missing: a message gives 0, a
// file or folder dialog is cancelled.
bool HasWidgets();
// The owner of the service's windows: the application's active window, else none.
QWidget* DialogOwner();
// The log line of a note: tag | title | texts...
std::string NoteLine(const TFormNote& note);

}  // namespace ide
