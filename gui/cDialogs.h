#pragma once
// The one dialog service of every window program: message boxes (ShowTaskMessage,
// ShowMessageBox), the open and save file dialogs (ExecuteOpenDialog, ExecuteSaveDialog), the
// folder picker (TFolderDlg, cFolderDlg.h) and the programs' own modal windows and wait prompts.
//
// The service turns each call into a request (kind, window title, texts, buttons, filters, start
// folder) and hands it to the program's answerer, a TDialogUi: the Qt windows (cQtDialogUi.h),
// the terminal of a program started without a display (cTerminalDialogUi.h), or the scripted
// answerer of the tests (cScriptedDialogUi.h). Everything the rules fix (titles by kind, which
// buttons show, the mapping back to modal results, the 1024-character cut, filter parsing, the
// folder the next dialog starts in) happens here, once, before any answerer sees the request.
//
// Message boxes take the path of the newer system dialogs (IsVistaOrLater is always true): the
// task-dialog buttons are OK, Yes, No, Retry and Cancel, which shows as a Close button; the other
// buttons are not shown. Texts are UTF-8.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace ide {

class TFolderDlg;

// ---- message boxes ------------------------------------------------------------------------

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp
};

class TMsgDlgButtons {
 public:
  constexpr TMsgDlgButtons() = default;
  constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
    for (TMsgDlgBtn b : buttons) bits_ |= 1u << b;
  }
  constexpr bool Has(TMsgDlgBtn b) const { return (bits_ >> b) & 1u; }

 private:
  uint32_t bits_ = 0;
};

// Modal results.
inline constexpr int mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                     mrNo = 7;

// Task-dialog buttons shown, and the answers of the pressed button.
inline constexpr uint32_t kTaskOk = 0x01, kTaskYes = 0x02, kTaskNo = 0x04, kTaskRetry = 0x10,
                          kTaskClose = 0x20;
inline constexpr int kIdOk = 1, kIdCancel = 2, kIdRetry = 4, kIdYes = 6, kIdNo = 7, kIdClose = 8;
// Longest text handed to the task dialog, in UTF-16 units.
inline constexpr int kTaskTextLimit = 1024;

// The task-dialog buttons of a button set: OK, Yes, No, Cancel as Close, Retry; no others.
uint32_t TaskButtons(TMsgDlgButtons buttons);
// The modal result of the pressed task-dialog button: Cancel and Close give mrCancel; any value
// without a mapping is returned as it is.
int ModalResultOf(int pressed);
// "Warning", "Error", "Information", "Confirmation"; custom "Information"; other kinds "".
std::string TaskWindowTitle(int kind);
int TaskIcon(int kind);
// The text cut to kTaskTextLimit UTF-16 units (a cut never leaves half a surrogate pair).
std::string CutTaskText(const std::string& text);
// The answer of the button that Enter presses: the first shown in the order OK, Yes, No, Retry,
// Close; OK when none is shown (the task dialog then shows OK).
int DefaultTaskAnswer(uint32_t taskButtons);

// What an answerer is asked to show.
struct TTaskMessage {
  int kind = mtInformation;
  std::string windowTitle;
  std::string mainInstruction;
  std::string content;
  uint32_t buttons = 0;  // task-dialog buttons; 0 shows OK
  int icon = 0;
  int helpContext = 0;
};

int ShowTaskMessage(const std::string& mainInstruction, const std::string& text, TMsgDlgType kind,
                    int helpContext, TMsgDlgButtons buttons);
// ShowTaskMessage with an empty main instruction.
int ShowMessageBox(const std::string& text, TMsgDlgType kind, TMsgDlgButtons buttons, int helpContext = 0);

// ---- file dialogs -------------------------------------------------------------------------

enum TOpenOption {
  ofReadOnly,
  ofOverwritePrompt,
  ofHideReadOnly,
  ofNoChangeDir,
  ofAllowMultiSelect,
  ofPathMustExist,
  ofFileMustExist,
  ofCreatePrompt,
  ofNoReadOnlyReturn,
  ofEnableSizing,
};

class TOpenOptions {
 public:
  constexpr TOpenOptions() = default;
  constexpr TOpenOptions(std::initializer_list<TOpenOption> options) {
    for (TOpenOption o : options) bits_ |= 1u << o;
  }
  constexpr bool Has(TOpenOption o) const { return (bits_ >> o) & 1u; }
  void Include(TOpenOption o) { bits_ |= 1u << o; }

 private:
  uint32_t bits_ = 0;
};

// The dialog flags passed on: overwrite prompt 2, hide read-only 4, no change of folder 8, path
// must exist 0x800, file must exist 0x1000, no read-only return 0x8000; no others.
inline constexpr uint32_t kOfnOverwritePrompt = 0x2, kOfnHideReadOnly = 0x4, kOfnNoChangeDir = 0x8,
                          kOfnPathMustExist = 0x800, kOfnFileMustExist = 0x1000,
                          kOfnNoReadOnlyReturn = 0x8000;
uint32_t FileDialogFlags(TOpenOptions options);

// One filter of a "Name (*.x)|*.x|..." filter text; patterns as written ("*.bas;*.inc").
struct TFileFilter {
  std::string name;
  std::string patterns;
  bool operator==(const TFileFilter&) const = default;
};
// Name and pattern pairs; a pair with an empty pattern is dropped, an empty name becomes the
// pattern, a name without a pattern at the end is dropped.
std::vector<TFileFilter> ParseFilter(const std::string& filter);
// The Qt form "Name (*.bas *.inc)": a pattern list in brackets at the end of the name is
// replaced by the patterns the filter really has.
std::string QtFilterText(const TFileFilter& filter);

// The class-library dialog objects: what the dialog starts with, and after a successful run
// what was chosen.
class TOpenDialog {
 public:
  std::string FileName;
  std::vector<std::string> Files;
  std::string Filter;
  int FilterIndex = 1;
  std::string InitialDir;
  std::string Title;
  std::string DefaultExt;
  TOpenOptions Options{ofHideReadOnly, ofEnableSizing};
};
class TSaveDialog : public TOpenDialog {};

inline constexpr size_t kFileNameLimit = 260;

struct TFileRequest {
  bool save = false;
  std::string title;
  std::string initialFolder;
  std::string fileName;  // at most kFileNameLimit bytes
  std::vector<TFileFilter> filters;
  int filterIndex = 0;  // 1-based; 0 (the open dialog) starts on the first filter
  std::string defaultExt;
  uint32_t flags = 0;
};
struct TFileAnswer {
  std::string fileName;
  int filterIndex = 1;
};

// On success: the file name set (the open dialog's Files hold just it), the save dialog's filter
// index updated, and InitialDir the chosen file's folder. The process's current folder never
// changes (Qt's dialogs leave it alone), so "no change of folder" always holds.
bool ExecuteOpenDialog(TOpenDialog& dialog);
bool ExecuteSaveDialog(TSaveDialog& dialog);

// ---- the programs' own windows ------------------------------------------------------------

// What one of a program's own windows shows, for the answerers that do not show it: a tag for
// the answer log ("ERROR"), the message kind, the window title and its texts in order.
struct TFormNote {
  std::string tag;
  int kind = mtInformation;
  std::string title;
  std::vector<std::string> texts;
};

// Runs a modal window of the program; the answerers that do not show it return defaultResult.
int ExecuteForm(QDialog& form, const TFormNote& note, int defaultResult);
// A non-modal prompt that waits for something outside the program (the board's reset). It stays
// until HideWaitPrompt, or until the user closes it (onUserClose runs then, not on a hide).
void ShowWaitPrompt(QDialog& window, const TFormNote& note, std::function<void()> onUserClose);
bool WaitPromptVisible(const QDialog& window);
void HideWaitPrompt(QDialog& window);
// Lets the window messages run during a long wait (and a terminal's interrupt reach a prompt).
void PumpDialogMessages();
// A line for the answer log of the answering mode; nothing in the other modes.
void LogDialogLine(const std::string& line);

// ---- answerers ----------------------------------------------------------------------------

class TDialogUi {
 public:
  virtual ~TDialogUi() = default;
  // The pressed task-dialog answer (kIdOk ... kIdClose), 0 when nothing could be shown.
  virtual int TaskMessage(const TTaskMessage& message) = 0;
  virtual std::optional<TFileAnswer> FileDialog(const TFileRequest& request) = 0;
  // The chosen folder, or nothing when cancelled.
  virtual std::optional<std::string> FolderDialog(TFolderDlg& dialog) = 0;
  virtual int Form(QDialog& form, const TFormNote& note, int defaultResult) = 0;
  virtual void ShowPrompt(QDialog& window, const TFormNote& note, std::function<void()> onUserClose) = 0;
  virtual bool PromptVisible(const QDialog& window) const = 0;
  virtual void HidePrompt(QDialog& window) = 0;
  virtual void Pump() = 0;
  virtual void Log(const std::string&) {}
};

// The program's answerer: the Qt windows until another is installed.
TDialogUi& DialogUi();
// Installs an answerer; returns the one it replaces.
std::unique_ptr<TDialogUi> SetDialogUi(std::unique_ptr<TDialogUi> ui);

// An answerer for the span of a scope (a test, a run in answering mode).
class TScopedDialogUi {
 public:
  explicit TScopedDialogUi(std::unique_ptr<TDialogUi> ui) : previous_(SetDialogUi(std::move(ui))) {}
  ~TScopedDialogUi() { SetDialogUi(std::move(previous_)); }
  TScopedDialogUi(const TScopedDialogUi&) = delete;
  TScopedDialogUi& operator=(const TScopedDialogUi&) = delete;

 private:
  std::unique_ptr<TDialogUi> previous_;
};

}  // namespace ide
