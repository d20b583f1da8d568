#pragma once
// The dialog service's scripted answerer, for tests of every window program: it shows nothing,
// records what each call asked (kind, title, texts, buttons, filters, start folder) and gives the
// answers queued for it in order. A call without a queued answer takes the default the terminal
// takes too: the button Enter would press, a cancelled file or folder dialog, a window's default,
// a wait prompt that stays up.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "gui/cDialogs.h"

namespace ide {

class TScriptedDialogUi : public TDialogUi {
 public:
  enum class TWhat { Message, Open, Save, Folder, Form, Prompt };

  struct TAsked {
    TWhat what = TWhat::Message;
    int kind = mtInformation;
    std::string title;               // window title (the file dialog's title, the picker's caption)
    std::vector<std::string> texts;  // instruction and content; a window's texts; the picker's title
    uint32_t buttons = 0;
    int icon = 0;
    std::vector<TFileFilter> filters;
    int filterIndex = 0;
    std::string folder;  // start folder; the picker's Selection
    std::string fileName;
    std::string defaultExt;
    uint32_t flags = 0;  // dialog or browse flags
    std::string root;    // the picker's root folder
    std::string status;  // the picker's status text
  };

  struct TAnswer {
    int pressed = 0;      // a message's task-dialog answer, a window's result
    bool cancel = false;  // a file or folder dialog cancelled
    std::string path;     // the chosen file or folder
    int filterIndex = 1;
    bool closePrompt = false;  // the user closes the wait prompt at the next pump
  };

  std::vector<TAsked> asked;

  void Press(int id) {
    TAnswer a;
    a.pressed = id;
    answers_.push_back(a);
  }
  void Choose(const std::string& path, int filterIndex = 1) {
    TAnswer a;
    a.path = path;
    a.filterIndex = filterIndex;
    answers_.push_back(a);
  }
  void Cancel() {
    TAnswer a;
    a.cancel = true;
    answers_.push_back(a);
  }
  void CloseNextPrompt() {
    TAnswer a;
    a.closePrompt = true;
    answers_.push_back(a);
  }
  size_t Unused() const { return answers_.size(); }
  std::vector<std::string> LogLines() const { return log_; }

  int TaskMessage(const TTaskMessage& message) override;
  std::optional<TFileAnswer> FileDialog(const TFileRequest& request) override;
  std::optional<std::string> FolderDialog(TFolderDlg& dialog) override;
  int Form(QDialog& form, const TFormNote& note, int defaultResult) override;
  void ShowPrompt(QDialog& window, const TFormNote& note, std::function<void()> onUserClose) override;
  bool PromptVisible(const QDialog& window) const override;
  void HidePrompt(QDialog& window) override;
  void Pump() override;
  void Log(const std::string& line) override { log_.push_back(line); }

 private:
  std::optional<TAnswer> Next();

  std::deque<TAnswer> answers_;
  std::map<const QDialog*, std::function<void()>> prompts_;
  std::vector<const QDialog*> closing_;
  std::vector<std::string> log_;
};

}  // namespace ide
