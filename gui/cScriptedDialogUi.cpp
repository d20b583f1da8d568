// The scripted answerer (see cScriptedDialogUi.h).
#include "gui/cScriptedDialogUi.h"

#include "gui/cFolderDlg.h"

namespace ide {

std::optional<TScriptedDialogUi::TAnswer> TScriptedDialogUi::Next() {
  if (answers_.empty()) return std::nullopt;
  TAnswer a = answers_.front();
  answers_.pop_front();
  return a;
}

int TScriptedDialogUi::TaskMessage(const TTaskMessage& m) {
  TAsked a;
  a.what = TWhat::Message;
  a.kind = m.kind;
  a.title = m.windowTitle;
  a.texts = {m.mainInstruction, m.content};
  a.buttons = m.buttons;
  a.icon = m.icon;
  asked.push_back(a);
  const std::optional<TAnswer> answer = Next();
  return answer ? answer->pressed : DefaultTaskAnswer(m.buttons);
}

std::optional<TFileAnswer> TScriptedDialogUi::FileDialog(const TFileRequest& r) {
  TAsked a;
  a.what = r.save ? TWhat::Save : TWhat::Open;
  a.title = r.title;
  a.filters = r.filters;
  a.filterIndex = r.filterIndex;
  a.folder = r.initialFolder;
  a.fileName = r.fileName;
  a.defaultExt = r.defaultExt;
  a.flags = r.flags;
  asked.push_back(a);
  const std::optional<TAnswer> answer = Next();
  if (!answer || answer->cancel) return std::nullopt;
  return TFileAnswer{answer->path, answer->filterIndex};
}

std::optional<std::string> TScriptedDialogUi::FolderDialog(TFolderDlg& dialog) {
  TAsked a;
  a.what = TWhat::Folder;
  a.title = dialog.Caption();
  a.texts = {dialog.Title};
  a.folder = dialog.Selection();
  a.flags = dialog.BrowseFlags();
  a.root = RootFolder(dialog.Root);
  a.status = dialog.StatusText();
  asked.push_back(a);
  const std::optional<TAnswer> answer = Next();
  if (!answer || answer->cancel) return std::nullopt;
  return answer->path;
}

int TScriptedDialogUi::Form(QDialog&, const TFormNote& note, int defaultResult) {
  TAsked a;
  a.what = TWhat::Form;
  a.kind = note.kind;
  a.title = note.title;
  a.texts = note.texts;
  asked.push_back(a);
  const std::optional<TAnswer> answer = Next();
  return answer ? answer->pressed : defaultResult;
}

void TScriptedDialogUi::ShowPrompt(QDialog& window, const TFormNote& note,
                                   std::function<void()> onUserClose) {
  TAsked a;
  a.what = TWhat::Prompt;
  a.kind = note.kind;
  a.title = note.title;
  a.texts = note.texts;
  asked.push_back(a);
  prompts_[&window] = std::move(onUserClose);
  if (!answers_.empty() && answers_.front().closePrompt) {
    answers_.pop_front();
    closing_.push_back(&window);
  }
}

bool TScriptedDialogUi::PromptVisible(const QDialog& window) const {
  return prompts_.count(&window) > 0;
}

void TScriptedDialogUi::HidePrompt(QDialog& window) {
  prompts_.erase(&window);
}

void TScriptedDialogUi::Pump() {
  const std::vector<const QDialog*> closing = std::move(closing_);
  closing_.clear();
  for (const QDialog* window : closing) {
    const auto it = prompts_.find(window);
    if (it == prompts_.end()) continue;
    std::function<void()> onClose = std::move(it->second);
    prompts_.erase(it);
    if (onClose) onClose();
  }
}

}  // namespace ide
