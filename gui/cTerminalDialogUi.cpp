// The terminal answerer (see cTerminalDialogUi.h).
#include "gui/cTerminalDialogUi.h"

#include <QCoreApplication>
#include <QDialog>
#include <atomic>
#include <csignal>
#include <ostream>

#include "gui/cFolderDlg.h"

namespace ide {

namespace {

std::atomic<bool> gInterrupted{false};
struct sigaction gPreviousAction;

extern "C" void OnInterrupt(int) {
  gInterrupted.store(true);
}

const char* AnswerText(int id) {
  switch (id) {
    case kIdOk:
      return "OK";
    case kIdYes:
      return "Yes";
    case kIdNo:
      return "No";
    case kIdRetry:
      return "Retry";
    case kIdClose:
      return "Close";
    default:
      return "Cancel";
  }
}

}  // namespace

TTerminalDialogUi::TTerminalDialogUi(std::ostream& out) : out_(out) {}

TTerminalDialogUi::~TTerminalDialogUi() {
  if (handlerInstalled_) sigaction(SIGINT, &gPreviousAction, nullptr);
}

void TTerminalDialogUi::Interrupt() {
  gInterrupted.store(true);
}

// "Title: first text", each further text on its own line below, indented.
void TTerminalDialogUi::Print(const std::string& title, const std::vector<std::string>& texts) {
  bool first = true;
  for (const std::string& text : texts) {
    if (text.empty()) continue;
    if (first) {
      out_ << (title.empty() ? std::string() : title + ": ") << text << '\n';
      first = false;
    } else {
      out_ << "  " << text << '\n';
    }
  }
  if (first) out_ << title << '\n';
  out_.flush();
}

int TTerminalDialogUi::TaskMessage(const TTaskMessage& m) {
  const int answer = DefaultTaskAnswer(m.buttons);
  Print(m.windowTitle, {m.mainInstruction, m.content});
  const uint32_t shown = m.buttons ? m.buttons : kTaskOk;
  if (shown != kTaskOk) out_ << "  (answered " << AnswerText(answer) << ")\n";
  out_.flush();
  return answer;
}

std::optional<TFileAnswer> TTerminalDialogUi::FileDialog(const TFileRequest& request) {
  const std::string title = !request.title.empty() ? request.title : request.save ? "Save As" : "Open";
  Print(title, {"no file chosen: there is no display to show the file dialog on"});
  return std::nullopt;
}

std::optional<std::string> TTerminalDialogUi::FolderDialog(TFolderDlg& dialog) {
  Print(dialog.Caption().empty() ? "Browse for Folder" : dialog.Caption(),
        {dialog.Title, "no folder chosen: there is no display to show the folder picker on"});
  return std::nullopt;
}

int TTerminalDialogUi::Form(QDialog&, const TFormNote& note, int defaultResult) {
  Print(note.title, note.texts);
  return defaultResult;
}

void TTerminalDialogUi::ShowPrompt(QDialog& window, const TFormNote& note,
                                   std::function<void()> onUserClose) {
  // The handler is in place before the prompt is shown: a Ctrl+C as soon as the prompt can be
  // read ends the wait, rather than the program.
  gInterrupted.store(false);
  if (!handlerInstalled_) {
    struct sigaction action = {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &gPreviousAction);
    handlerInstalled_ = true;
  }
  prompts_[&window] = std::move(onUserClose);
  Print(note.title, note.texts);
  out_ << "  (waiting; press Ctrl+C to stop)\n";
  out_.flush();
}

bool TTerminalDialogUi::PromptVisible(const QDialog& window) const {
  return prompts_.count(&window) > 0;
}

void TTerminalDialogUi::HidePrompt(QDialog& window) {
  prompts_.erase(&window);
  if (prompts_.empty() && handlerInstalled_) {
    sigaction(SIGINT, &gPreviousAction, nullptr);
    handlerInstalled_ = false;
  }
}

void TTerminalDialogUi::Pump() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
  if (!gInterrupted.exchange(false) || prompts_.empty()) return;
  out_ << "  (interrupted)\n";
  out_.flush();
  auto closing = std::move(prompts_);
  prompts_.clear();
  if (handlerInstalled_) {
    sigaction(SIGINT, &gPreviousAction, nullptr);
    handlerInstalled_ = false;
  }
  for (auto& [window, onClose] : closing)
    if (onClose) onClose();
}

}  // namespace ide
