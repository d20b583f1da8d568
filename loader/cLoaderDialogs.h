#pragma once
// The one service through which the bootloader tool's run shows anything: the main window with
// its progress bar, the error and information dialogs, the reset prompt, and the pumping of
// window messages during long waits. The Qt windows implement it (UnitLoaderWindows); tests put
// a service in its place that records what was shown and answers at once.
#include <functional>
#include <string>

namespace ldr {

inline constexpr const char* kDefaultErrorBody =
    "An error has occurred trying to program the hex file into the target device";

// What the error dialog shows: Body (the default when empty) and the bold Message line. A tall
// message (the board revision messages) makes the Message label and the dialog 16 pixels taller.
struct TErrorText {
  std::string body;
  std::string message;
  bool tall = false;
};

class TLoaderDialogs {
 public:
  virtual ~TLoaderDialogs() = default;

  // The main window ("Loader Status"), shown only for a programming run.
  virtual void ShowMainWindow() = 0;
  virtual void CloseMainWindow() = 0;
  // ShowProgress of the main window: moves the bar to the percentage and pumps messages.
  virtual void ShowProgress(int percent) = 0;

  // Modal; the last thing a failed run shows.
  virtual void ShowError(const TErrorText& text) = 0;
  // Modal; firmware text such as "1.2", target text "Device - <name>".
  virtual void ShowInformation(const std::string& firmware, const std::string& target) = 0;

  // The reset prompt: non-modal, on top. onUserClose runs when the user closes it through the
  // window's close command; hiding it from the program does not run it.
  virtual void ShowResetPrompt(std::function<void()> onUserClose) = 0;
  virtual bool ResetPromptVisible() const = 0;
  virtual void HideResetPrompt() = 0;

  // Lets the window messages run (repaint, the prompt's close button).
  virtual void PumpMessages() = 0;

  // A remark for the user that needs no answer (data of the HEX file that is not written): on
  // standard error, as "cvloader: " and the text.
  virtual void Note(const std::string& text);
};

}  // namespace ldr
