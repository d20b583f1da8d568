#pragma once
// The dialog service's answerer for a window program started where no display exists (over SSH,
// in a service): nothing is shown; every message and window goes to the error stream with its
// title, and every question takes its default answer (the button Enter would press; a file or
// folder dialog is cancelled, a program's own window answers its default).
//
// A wait prompt (the loader's "Reset Required") says so on the stream and stays up until the
// program hides it, that is until the board answers, or until the user interrupts with Ctrl+C:
// the interrupt then counts as the user's close of the prompt, so the program ends the way it
// ends when the prompt is closed, with its own exit code.
#include <iosfwd>
#include <map>

#include "gui/cDialogs.h"

namespace ide {

class TTerminalDialogUi : public TDialogUi {
 public:
  explicit TTerminalDialogUi(std::ostream& out);
  ~TTerminalDialogUi() override;

  int TaskMessage(const TTaskMessage& message) override;
  std::optional<TFileAnswer> FileDialog(const TFileRequest& request) override;
  std::optional<std::string> FolderDialog(TFolderDlg& dialog) override;
  int Form(QDialog& form, const TFormNote& note, int defaultResult) override;
  void ShowPrompt(QDialog& window, const TFormNote& note, std::function<void()> onUserClose) override;
  bool PromptVisible(const QDialog& window) const override;
  void HidePrompt(QDialog& window) override;
  // Lets Qt's events run and hands an interrupt to the prompts that are up.
  void Pump() override;

  // What an interrupt does; the signal handler only sets a flag that Pump reads.
  static void Interrupt();

 private:
  void Print(const std::string& title, const std::vector<std::string>& texts);

  std::ostream& out_;
  std::map<const QDialog*, std::function<void()>> prompts_;
  bool handlerInstalled_ = false;
};

}  // namespace ide
