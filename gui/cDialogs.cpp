// The dialog service's rules (see cDialogs.h); the answerers only show and answer.
#include "gui/cDialogs.h"

#include <QString>

#include "gui/cQtDialogUi.h"
#include "platform/Paths.h"

namespace ide {

namespace {

std::unique_ptr<TDialogUi>& Installed() {
  static std::unique_ptr<TDialogUi> ui;
  return ui;
}

std::string Trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

}  // namespace

// ---- message boxes ------------------------------------------------------------------------

uint32_t TaskButtons(TMsgDlgButtons buttons) {
  uint32_t out = 0;
  if (buttons.Has(mbOK)) out |= kTaskOk;
  if (buttons.Has(mbYes)) out |= kTaskYes;
  if (buttons.Has(mbNo)) out |= kTaskNo;
  if (buttons.Has(mbCancel)) out |= kTaskClose;
  if (buttons.Has(mbRetry)) out |= kTaskRetry;
  return out;
}

int ModalResultOf(int pressed) {
  switch (pressed) {
    case kIdOk:
      return mrOk;
    case kIdCancel:
    case kIdClose:
      return mrCancel;
    case kIdRetry:
      return mrRetry;
    case kIdYes:
      return mrYes;
    case kIdNo:
      return mrNo;
    default:
      return pressed;
  }
}

std::string TaskWindowTitle(int kind) {
  switch (kind) {
    case mtWarning:
      return "Warning";
    case mtError:
      return "Error";
    case mtInformation:
    case mtCustom:
      return "Information";
    case mtConfirmation:
      return "Confirmation";
    default:
      return {};
  }
}

int TaskIcon(int kind) {
  switch (kind) {
    case mtWarning:
      return 107;
    case mtError:
      return 105;
    case mtConfirmation:
      return 104;
    case mtCustom:
      return 106;
    default:
      return 81;
  }
}

std::string CutTaskText(const std::string& text) {
  QString s = QString::fromStdString(text);
  if (s.size() <= kTaskTextLimit) return text;
  s.truncate(kTaskTextLimit);
  if (s.back().isHighSurrogate()) s.chop(1);
  return s.toStdString();
}

int DefaultTaskAnswer(uint32_t buttons) {
  if (buttons & kTaskOk) return kIdOk;
  if (buttons & kTaskYes) return kIdYes;
  if (buttons & kTaskNo) return kIdNo;
  if (buttons & kTaskRetry) return kIdRetry;
  if (buttons & kTaskClose) return kIdClose;
  return kIdOk;
}

int ShowTaskMessage(const std::string& mainInstruction, const std::string& text, TMsgDlgType kind,
                    int helpContext, TMsgDlgButtons buttons) {
  TTaskMessage m;
  m.kind = kind;
  m.windowTitle = CutTaskText(TaskWindowTitle(kind));
  m.mainInstruction = CutTaskText(mainInstruction);
  m.content = CutTaskText(text);
  m.buttons = TaskButtons(buttons);
  m.icon = TaskIcon(kind);
  m.helpContext = helpContext;
  return ModalResultOf(DialogUi().TaskMessage(m));
}

int ShowMessageBox(const std::string& text, TMsgDlgType kind, TMsgDlgButtons buttons, int helpContext) {
  return ShowTaskMessage({}, text, kind, helpContext, buttons);
}

// ---- file dialogs -------------------------------------------------------------------------

uint32_t FileDialogFlags(TOpenOptions o) {
  uint32_t flags = 0;
  if (o.Has(ofOverwritePrompt)) flags |= kOfnOverwritePrompt;
  if (o.Has(ofHideReadOnly)) flags |= kOfnHideReadOnly;
  if (o.Has(ofNoChangeDir)) flags |= kOfnNoChangeDir;
  if (o.Has(ofPathMustExist)) flags |= kOfnPathMustExist;
  if (o.Has(ofFileMustExist)) flags |= kOfnFileMustExist;
  if (o.Has(ofNoReadOnlyReturn)) flags |= kOfnNoReadOnlyReturn;
  return flags;
}

std::vector<TFileFilter> ParseFilter(const std::string& filter) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t bar = filter.find('|', start);
    parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  std::vector<TFileFilter> out;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    TFileFilter f{Trimmed(parts[i]), Trimmed(parts[i + 1])};
    if (f.patterns.empty()) continue;
    if (f.name.empty()) f.name = f.patterns;
    out.push_back(f);
  }
  return out;
}

std::string QtFilterText(const TFileFilter& filter) {
  std::string name = filter.name;
  if (!name.empty() && name.back() == ')') {
    const size_t open = name.rfind('(');
    if (open != std::string::npos) name = Trimmed(name.substr(0, open));
  }
  std::string patterns;
  for (char c : filter.patterns) patterns += c == ';' ? ' ' : c;
  return (name.empty() ? patterns : name + " (" + patterns + ")");
}

namespace {

TFileRequest RequestOf(const TOpenDialog& d, bool save) {
  TFileRequest r;
  r.save = save;
  r.title = d.Title;
  r.initialFolder = d.InitialDir;
  r.fileName = d.FileName.size() <= kFileNameLimit ? d.FileName : d.FileName.substr(0, kFileNameLimit);
  r.filters = ParseFilter(d.Filter);
  r.filterIndex = save ? d.FilterIndex : 0;
  r.defaultExt = d.DefaultExt;
  r.flags = FileDialogFlags(d.Options);
  return r;
}

bool Execute(TOpenDialog& dialog, bool save) {
  const std::optional<TFileAnswer> answer = DialogUi().FileDialog(RequestOf(dialog, save));
  if (!answer || answer->fileName.empty()) return false;
  if (!save) dialog.Files = {answer->fileName};
  dialog.FileName = answer->fileName;
  if (save) dialog.FilterIndex = answer->filterIndex;
  dialog.InitialDir = plat::ExtractFileDir(answer->fileName);
  return true;
}

}  // namespace

bool ExecuteOpenDialog(TOpenDialog& dialog) {
  return Execute(dialog, false);
}

bool ExecuteSaveDialog(TSaveDialog& dialog) {
  return Execute(dialog, true);
}

// ---- the programs' own windows ------------------------------------------------------------

int ExecuteForm(QDialog& form, const TFormNote& note, int defaultResult) {
  return DialogUi().Form(form, note, defaultResult);
}

void ShowWaitPrompt(QDialog& window, const TFormNote& note, std::function<void()> onUserClose) {
  DialogUi().ShowPrompt(window, note, std::move(onUserClose));
}

bool WaitPromptVisible(const QDialog& window) {
  return DialogUi().PromptVisible(window);
}

void HideWaitPrompt(QDialog& window) {
  DialogUi().HidePrompt(window);
}

void PumpDialogMessages() {
  DialogUi().Pump();
}

void LogDialogLine(const std::string& line) {
  DialogUi().Log(line);
}

// ---- the installed answerer ---------------------------------------------------------------

TDialogUi& DialogUi() {
  std::unique_ptr<TDialogUi>& ui = Installed();
  if (!ui) ui = std::make_unique<TQtDialogUi>();
  return *ui;
}

std::unique_ptr<TDialogUi> SetDialogUi(std::unique_ptr<TDialogUi> ui) {
  std::unique_ptr<TDialogUi> previous = std::move(Installed());
  Installed() = std::move(ui);
  return previous;
}

}  // namespace ide
