// The scripted-session driver (see the header).
#include "ide/main/cSessionDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/frontend/cExplorerItem.h"
#include "ide/compile/TFormResults.h"
#include "ide/editor/qsci/TEditorCommands.h"
#include "ide/editor/qsci/TFindDialog.h"
#include "ide/editor/qsci/TSynMemo.h"
#include "ide/files/TFileItem.h"
#include "ide/files/cEditorBuffer.h"
#include "ide/main/TMainForm.h"
#include "ide/main/cMainActions.h"
#include "ide/plugins/cPluginMgr.h"
#include "ide/plugins/cPluginProcess.h"
#include "platform/LocalIpc.h"
#include "platform/Text.h"

// The shortcut map's entry for a key press, exported by Qt's GUI library (the test library's key
// presses use it the same way): true when a shortcut took the key.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace ide {

namespace {

class TSessionDriver : public QObject {
 public:
  TSessionDriver(TMainForm& form, std::vector<std::string> lines, std::string logPath)
      : QObject(&form), form_(form), lines_(std::move(lines)), logPath_(std::move(logPath)), log_(logPath_) {
    modalWatch_.setInterval(100);
    connect(&modalWatch_, &QTimer::timeout, this, [this] { AnswerModal(); });
    modalWatch_.start();
    QTimer::singleShot(300, this, [this] {
      // Without a window manager nothing activates the window: the driver does, as a click would.
      form_.activateWindow();
      if (!RunUntil([this] { return form_.isActiveWindow(); }, 3000)) QApplication::setActiveWindow(&form_);
      form_.UpperView().setFocus();
      Log(std::string("ACTIVE ") + (form_.isActiveWindow() ? "1" : "0"));
      Next();
    });
  }

 private:
  void Log(const std::string& line) {
    log_ << line << '\n';
    log_.flush();
  }
  void Fail(const std::string& why) {
    Log("FAIL " + why);
    failed_ = true;
    form_.close();
    QCoreApplication::exit(3);
  }
  // Lets the window run for a while (timers, paints, other processes' messages).
  static void Run(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QCoreApplication::sendPostedEvents();
    }
  }
  static bool RunUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
      if (clock.elapsed() > ms) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
  }

  void Next() {
    while (!failed_ && index_ < lines_.size()) {
      const std::string line = plat::Trim(lines_[index_++]);
      if (line.empty() || line[0] == '#') continue;
      Log("> " + line);
      if (!Step(line)) return;  // the step goes on from the event loop, or the session ended
      Run(30);
    }
  }

  // One script line; false when the session must not go on at once.
  bool Step(const std::string& line) {
    const size_t space = line.find(' ');
    const std::string word = line.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : plat::Trim(line.substr(space + 1));
    std::istringstream args(rest);
    if (word == "key") {
      std::string sequence;
      int count = 1;
      args >> sequence >> count;
      const QKeySequence keys = QKeySequence::fromString(QString::fromStdString(sequence));
      if (keys.isEmpty()) {
        Fail("no such key: " + sequence);
        return false;
      }
      for (int i = 0; i < count; ++i)
        Press(keys[0].key(), keys[0].keyboardModifiers(), TextOf(keys[0].key()));
    } else if (word == "type") {
      for (char c : rest) {
        const int key = c == ' '                 ? Qt::Key_Space
                        : (c >= 'a' && c <= 'z') ? Qt::Key_A + (c - 'a')
                                                 : QChar(c).toUpper().unicode();
        Press(key, Qt::NoModifier, QString(QChar(c)));
      }
    } else if (word == "action") {
      QAction* action = form_.Action(rest);
      if (!action) {
        Fail("no such command: " + rest);
        return false;
      }
      action->trigger();
    } else if (word == "open") {
      form_.OpenOrActivate(rest);
    } else if (word == "goto" || word == "select") {
      int first = 0, last = 0;
      args >> first >> last;
      TSynMemo& view = form_.UpperView();
      view.setFocus();
      if (word == "goto")
        view.setCursorPosition(first - 1, 0);
      else
        view.setSelection(first - 1, 0, last, 0);
    } else if (word == "replace") {
      const size_t arrow = rest.find(" => ");
      if (arrow == std::string::npos) {
        Fail("replace needs <find> => <replacement>");
        return false;
      }
      form_.Action("EditReplace")->trigger();
      Run(100);
      TFindDialog* dialog = form_.EditorCommands().ReplaceDialog();
      if (!dialog || !dialog->isVisible()) {
        Fail("the Replace dialog did not open");
        return false;
      }
      dialog->TextBox()->setText(QString::fromStdString(rest.substr(0, arrow)));
      dialog->ReplacementBox()->setText(QString::fromStdString(rest.substr(arrow + 4)));
      dialog->WholeWordBox()->setChecked(false);
      dialog->MatchCaseBox()->setChecked(false);
      dialog->ReplaceAllButton()->click();
      Run(100);
      dialog->close();
    } else if (word == "clickresult") {
      int row = 0;
      args >> row;
      TFormResults* results = form_.Results();
      if (!results || row < 0 || row >= results->LineCount()) {
        Fail("no results row " + std::to_string(row));
        return false;
      }
      if (results->OnItemClick) results->OnItemClick(results->Node(row));
    } else if (word == "toolsuite") {
      auto* button = form_.findChild<QToolButton*>("SpeedTools");
      if (!button) {
        Fail("no toolsuite button");
        return false;
      }
      button->click();
    } else if (word == "plugin") {
      return StartAndClosePlugin(rest);
    } else if (word == "print") {
      return PrintToPdf(rest);
    } else if (word == "wait") {
      int ms = 0;
      args >> ms;
      Run(ms);
    } else if (word == "settle") {
      if (!RunUntil([this] { return !form_.ReparseThread() && !form_.TimerExplore()->isActive(); }, 20000)) {
        Fail("the re-parse did not end");
        return false;
      }
    } else if (word == "dump") {
      Dump(rest);
    } else if (word == "quit") {
      Log("QUIT");
      modalWatch_.stop();
      form_.close();
      QCoreApplication::quit();
      return false;
    } else {
      Fail("unknown step: " + word);
      return false;
    }
    return true;
  }

  static QString TextOf(int key) {
    switch (key) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        return "\r";
      case Qt::Key_Tab:
        return "\t";
      case Qt::Key_Backspace:
        return "\b";
      default:
        return {};
    }
  }

  // A key press and release at the focused widget, the shortcut map asked first.
  void Press(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = &form_.UpperView();
    if (!qt_sendShortcutOverrideEvent(target, 0, key, modifiers, text, false, 1)) {
      QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
      QApplication::sendEvent(target, &press);
    }
    QWidget* after = QApplication::focusWidget() ? QApplication::focusWidget() : target;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(after, &release);
    QCoreApplication::processEvents();
  }

  // Questions and messages are logged and answered: the button named by the default answer
  // ("No" for a question whether to save, else the dialog's default button).
  void AnswerModal() {
    QWidget* modal = QApplication::activeModalWidget();
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box || !box->isVisible()) return;
    Log("MODAL " + box->windowTitle().toStdString() + " | " + box->text().toStdString());
    QAbstractButton* answer = box->button(QMessageBox::No);
    if (!answer) answer = box->defaultButton();
    if (!answer) answer = box->escapeButton();
    if (!answer && !box->buttons().isEmpty()) answer = box->buttons().front();
    if (answer) answer->click();
  }

  bool StartAndClosePlugin(const std::string& caption) {
    QAction* item = nullptr;
    if (QMenu* menu = form_.Menu(kMenuPlugin))
      for (QAction* a : menu->actions())
        if (a->text().remove('&').toStdString() == caption) item = a;
    TPluginMgr* plugins = form_.PluginMgr();
    if (!item || !plugins) {
      Fail("no Plugin menu item " + caption);
      return false;
    }
    item->trigger();
    TPluginProcess* process = nullptr;
    const bool shown = RunUntil(
        [&] {
          for (const auto& p : plugins->Processes())
            if (p->ProcessId() > 0 && !plat::ProcessWindows(p->ProcessId()).empty()) process = p.get();
          return process != nullptr;
        },
        15000);
    if (!shown) {
      Fail("no window of " + caption);
      return false;
    }
    const pid_t pid = process->ProcessId();
    Log("PLUGIN " + caption + " started");
    Run(1500);  // its window is on the display for a while
    plugins->Remove(process);
    if (!RunUntil([&] { return plat::ProcessWindows(pid).empty(); }, 15000)) {
      Fail(caption + " did not close");
      return false;
    }
    Log("PLUGIN " + caption + " closed");
    return true;
  }

  // The print dialog, once it is up: the PDF file printer and the file, then Print.
  void FillPrintDialogSoon(const std::string& pdf, bool& seen) {
    QTimer::singleShot(500, this, [this, pdf, &seen] {
      auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      seen = true;
      for (QComboBox* box : dialog->findChildren<QComboBox*>())
        if (const int entry = box->findText("Print to File (PDF)"); entry >= 0) box->setCurrentIndex(entry);
      for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
        if (edit->objectName() == "filename") edit->setText(QString::fromStdString(pdf));
      Log("PRINTDIALOG " + dialog->windowTitle().toStdString());
      dialog->accept();
    });
  }

  // File > Print, or with "preview" first File > Print Preview and the preview's own Print.
  bool PrintToPdf(const std::string& rest) {
    const bool fromPreview = rest.rfind("preview ", 0) == 0;
    const std::string pdf = fromPreview ? plat::Trim(rest.substr(8)) : rest;
    bool seen = false;
    if (fromPreview) {
      bool previewSeen = false;
      QTimer::singleShot(500, this, [this, pdf, &seen, &previewSeen] {
        QWidget* preview = QApplication::activeModalWidget();
        if (!preview || preview->objectName() != "FormPreview") return;
        previewSeen = true;
        Log("PREVIEW " + std::to_string(preview->width()) + "x" + std::to_string(preview->height()));
        for (QAction* a : preview->findChildren<QAction*>())
          if (a->text() == "&Print") {
            FillPrintDialogSoon(pdf, seen);
            a->trigger();
            break;
          }
        preview->close();
      });
      form_.Action("FilePrintPreview")->trigger();
      if (!previewSeen) {
        Fail("no print preview");
        return false;
      }
    } else {
      FillPrintDialogSoon(pdf, seen);
      form_.Action("FilePrint")->trigger();
    }
    if (!seen) {
      Fail("no print dialog");
      return false;
    }
    return true;
  }

  static void CollectNames(const cv::TExplorerItem* item, int depth, std::vector<std::string>& names) {
    for (const cv::TExplorerItem* child = item->FirstChild(); child; child = child->Next()) {
      names.push_back(child->name);
      if (depth > 0) CollectNames(child, depth - 1, names);
    }
  }

  void Dump(const std::string& label) {
    Log("DUMP " + label);
    Log("title=" + form_.windowTitle().toStdString());
    std::string tabs;
    for (const std::string& f : form_.OpenFiles()) tabs += (tabs.empty() ? "" : "|") + f;
    Log("tabs=" + tabs);
    Log("current=" + form_.CurrentFile());
    int line = 0, column = 0;
    form_.UpperView().getCursorPosition(&line, &column);
    Log("caret=" + std::to_string(line + 1) + ":" + std::to_string(column + 1));
    Log("modified=" + std::to_string(form_.UpperView().isModified() ? 1 : 0));
    Log("status=" + form_.StatusPanel(0)->text().toStdString());
    Log("results-shown=" + std::to_string(form_.ResultsShown() ? 1 : 0));
    if (TFormResults* results = form_.Results()) {
      Log("results=" + std::to_string(results->LineCount()));
      for (int row = 0; row < results->LineCount(); ++row) Log("result=" + results->Node(row).Text);
    }
    QWidget* panel = form_.Panel("PanelDockResults");
    Log("results-height=" + std::to_string(panel ? panel->height() : -1));
    QWidget* explorer = form_.Panel("PanelDockExplorer");
    Log("explorer-shown=" + std::to_string(explorer && !explorer->isHidden() ? 1 : 0));
    if (auto* button = form_.findChild<QToolButton*>("SpeedTools"))
      Log("toolsuite=" + button->text().toStdString());
    if (TFileItem* item = form_.CurrentItem()) {
      std::vector<std::string> names;
      CollectNames(&item->Explorer().Root(), 2, names);
      std::string joined;
      for (const std::string& n : names) joined += (joined.empty() ? "" : "|") + n;
      Log("explorer=" + joined);
    }
    std::string plugins;
    if (QMenu* menu = form_.Menu(kMenuPlugin))
      for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->isVisible())
          plugins += (plugins.empty() ? "" : "|") + a->text().toStdString();
    Log("plugin-menu=" + plugins);
    std::ofstream text(logPath_ + "." + label + ".txt", std::ios::binary);
    text << BufferBytes(form_.UpperView());
  }

  TMainForm& form_;
  std::vector<std::string> lines_;
  size_t index_ = 0;
  std::string logPath_;
  std::ofstream log_;
  QTimer modalWatch_;
  bool failed_ = false;
};

}  // namespace

void StartSessionDriverIfAsked(TMainForm& form) {
  const char* script = std::getenv("CORVANE_IDE_DRIVER");
  if (!script || !*script) return;
  const char* log = std::getenv("CORVANE_IDE_DRIVER_LOG");
  std::ifstream in(script);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  new TSessionDriver(form, std::move(lines), log && *log ? log : std::string(script) + ".log");
}

}  // namespace ide
