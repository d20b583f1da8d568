#pragma once
// The bootloader tool's windows on Qt Widgets: the main window with its progress bar (TForm1),
// the error dialog (TFormError), the information dialog (TFormInformation), the reset prompt,
// and TQtLoaderDialogs, which shows them for the run through the window programs' shared dialog
// service (gui/cDialogs.h): the service's answerer shows them, logs them, or writes them to
// the terminal when the tool runs without a display.
//
// The windows are laid out at fixed pixel positions, as the tool's forms are, so that the
// taller variant of the error dialog is exactly 16 pixels taller. Every window is centred on
// the screen and shows a 32 x 32 picture on its left.
//
// Answering mode (for the test suite's answering program, never the shipped tool): the service
// answers every window at once: it still opens as usual, its texts are read back from its labels
// and appended to a log file as one line, a modal dialog is closed, the reset prompt is closed as
// a user would close it. The suite learns what was shown and never hangs on a dialog.
#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "gui/cDialogs.h"
#include "loader/cLoaderDialogs.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace ldr {

inline constexpr const char* kLoaderCaption = "Loader Message";
inline constexpr const char* kStartTitle = "TZR Loader";
inline constexpr const char* kApplicationTitle = "Corvane Loader";

// Centres a window on the screen it is on.
void CentreOnScreen(QWidget& window);

// Main window "Loader Status".
class TForm1 : public QWidget {
 public:
  TForm1();
  // Moves the bar to the percentage (only ever forwards) and lets the messages run.
  void ShowProgress(int percent);
  QProgressBar* Bar() const { return bar_; }

 private:
  QProgressBar* bar_;
};

// Error dialog "Loader Message" / "Loader Error".
class TFormError : public QDialog {
 public:
  explicit TFormError(const TErrorText& text, QWidget* parent = nullptr);
  QLabel* Body() const { return body_; }
  QLabel* Message() const { return message_; }
  QPushButton* CloseButton() const { return close_; }

 private:
  QLabel* body_;
  QLabel* message_;
  QPushButton* close_;
};

// Information dialog "Loader Message" / "Loader Information", always on top.
class TFormInformation : public QDialog {
 public:
  TFormInformation(const std::string& firmware, const std::string& target, QWidget* parent = nullptr);
  QLabel* FirmwareCaption() const { return caption_; }
  QLabel* LabelFirmware() const { return firmware_; }
  QLabel* LabelTarget() const { return target_; }

 private:
  QLabel* caption_;
  QLabel* firmware_;
  QLabel* target_;
};

// The reset prompt "Reset Required": non-modal, on top. A close by the user (the window's close
// command) runs the handler; Hide() from the program does not.
class TFormResetPrompt : public QDialog {
 public:
  TFormResetPrompt();
  void SetUserCloseHandler(std::function<void()> handler) { onUserClose_ = std::move(handler); }
  QLabel* Text() const { return text_; }

 protected:
  // The window's close command and Escape both end up here.
  void reject() override;

 private:
  QLabel* text_;
  std::function<void()> onUserClose_;
};

class TQtLoaderDialogs : public TLoaderDialogs {
 public:
  // answerLog: the answering mode's file, installed for the object's life; "" keeps the
  // program's answerer (the screen's, or the terminal's without a display).
  explicit TQtLoaderDialogs(const std::string& answerLog = {});
  ~TQtLoaderDialogs() override;

  void ShowMainWindow() override;
  void CloseMainWindow() override;
  void ShowProgress(int percent) override;
  void ShowError(const TErrorText& text) override;
  void ShowInformation(const std::string& firmware, const std::string& target) override;
  void ShowResetPrompt(std::function<void()> onUserClose) override;
  bool ResetPromptVisible() const override;
  void HideResetPrompt() override;
  void PumpMessages() override;

  TForm1& MainWindow() { return *main_; }
  TFormResetPrompt& ResetPrompt() { return *prompt_; }

 private:
  std::unique_ptr<ide::TScopedDialogUi> answering_;
  std::unique_ptr<TForm1> main_;
  std::unique_ptr<TFormResetPrompt> prompt_;
  bool mainShown_ = false;
};

}  // namespace ldr
