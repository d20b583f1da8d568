// The Qt answerer of the dialog service (see cQtDialogUi.h).
#include "gui/cQtDialogUi.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <fstream>

#include "gui/cFolderDlg.h"
#include "platform/Paths.h"

namespace ide {

namespace {

struct TButtonInfo {
  uint32_t flag;
  int id;
  const char* text;
};
constexpr TButtonInfo kButtons[] = {{kTaskOk, kIdOk, "OK"},
                                    {kTaskYes, kIdYes, "Yes"},
                                    {kTaskNo, kIdNo, "No"},
                                    {kTaskRetry, kIdRetry, "Retry"},
                                    {kTaskClose, kIdClose, "Close"}};

QStyle::StandardPixmap IconPixmap(int icon) {
  switch (icon) {
    case 107:
      return QStyle::SP_MessageBoxWarning;
    case 105:
      return QStyle::SP_MessageBoxCritical;
    case 104:
      return QStyle::SP_MessageBoxQuestion;
    default:
      return QStyle::SP_MessageBoxInformation;
  }
}

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Runs the dialog; in answering mode the answer is given as soon as the dialog is up.
int Exec(QDialog& dialog, bool answering, const std::function<void()>& answer) {
  if (answering) QTimer::singleShot(0, &dialog, answer);
  return dialog.exec();
}

std::string FilterList(const std::vector<TFileFilter>& filters) {
  std::string out;
  for (const TFileFilter& f : filters) out += (out.empty() ? "" : ";;") + QtFilterText(f);
  return out;
}

// Qt's file dialog with the rules checked on accepting, each question asked through the service.
class TFileDialogWindow : public QFileDialog {
 public:
  TFileDialogWindow(const TFileRequest& request, QWidget* owner) : QFileDialog(owner), request_(request) {
    setOption(QFileDialog::DontUseNativeDialog, true);
    setOption(QFileDialog::DontConfirmOverwrite, true);
    setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::AnyFile);
    setWindowTitle(request.title.empty() ? (request.save ? QStringLiteral("Save As") : QStringLiteral("Open"))
                                         : Q(request.title));
    QStringList filters;
    for (const TFileFilter& f : request.filters) filters << Q(QtFilterText(f));
    if (!filters.isEmpty()) {
      setNameFilters(filters);
      const int index =
          request.filterIndex >= 1 && request.filterIndex <= filters.size() ? request.filterIndex : 1;
      selectNameFilter(filters[index - 1]);
    }
    if (!request.initialFolder.empty() && plat::DirectoryExists(request.initialFolder))
      setDirectory(Q(request.initialFolder));
    if (!request.defaultExt.empty()) setDefaultSuffix(Q(request.defaultExt));
    if (!request.fileName.empty()) selectFile(Q(request.fileName));
    if (QLineEdit* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
      field->installEventFilter(this);
  }

  TFileAnswer Answer() const {
    TFileAnswer a;
    a.fileName = ChosenPath();
    a.filterIndex = std::max(1, static_cast<int>(nameFilters().indexOf(selectedNameFilter())) + 1);
    return a;
  }

 protected:
  void accept() override {
    fieldAccepted_ = fieldReturn_;
    if (Acceptable()) QFileDialog::accept();
  }

  // One Enter in the name field reaches accept twice: through the field's own signal, then, as
  // the field lets the key go on, through the dialog's default button. The second is passed
  // over, so a refused name asks its question once.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      fieldReturn_ = key == Qt::Key_Return || key == Qt::Key_Enter;
      fieldAccepted_ = false;
    }
    return QFileDialog::eventFilter(watched, event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    const bool handled = fieldReturn_ && fieldAccepted_;
    fieldReturn_ = fieldAccepted_ = false;
    if (handled && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
      event->accept();
      return;
    }
    QFileDialog::keyPressEvent(event);
  }

 private:
  // The file the name field names (with the default extension when it has none), else the one
  // selected in the list. Qt's own answer prefers a stale list selection over a name typed
  // after it, so the field is read first.
  std::string ChosenPath() const {
    const QLineEdit* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = field ? field->text().trimmed() : QString();
    if (typed.isEmpty()) {
      const QStringList files = selectedFiles();
      return files.isEmpty() ? std::string() : files.front().toStdString();
    }
    QString path = QDir::isAbsolutePath(typed) ? typed : directory().absoluteFilePath(typed);
    const QFileInfo info(path);
    if (!info.exists() && info.suffix().isEmpty() && !defaultSuffix().isEmpty())
      path += '.' + defaultSuffix();
    return QDir::cleanPath(path).toStdString();
  }

  bool Acceptable() {
    const std::string path = ChosenPath();
    if (path.empty() || plat::DirectoryExists(path)) return true;  // Qt opens a folder instead
    const std::string name = plat::ExtractFileName(path);
    if ((request_.flags & kOfnFileMustExist) && !plat::FileExists(path)) {
      ShowTaskMessage(name, "File not found.\nCheck the file name and try again.", mtWarning, 0, {mbOK});
      return false;
    }
    if ((request_.flags & kOfnPathMustExist) && !plat::DirectoryExists(plat::ExtractFileDir(path))) {
      ShowTaskMessage(name, "Path does not exist.\nCheck the path and try again.", mtWarning, 0, {mbOK});
      return false;
    }
    if (request_.save && (request_.flags & kOfnOverwritePrompt) && plat::FileExists(path)) {
      return ShowTaskMessage(name + " already exists.", "Do you want to replace it?", mtConfirmation, 0,
                             {mbYes, mbNo}) == mrYes;
    }
    return true;
  }

  TFileRequest request_;
  bool fieldReturn_ = false;    // an Enter in the name field is being handled
  bool fieldAccepted_ = false;  // and it has reached accept already
};

}  // namespace

bool HasWidgets() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

QWidget* DialogOwner() {
  return QApplication::activeWindow();
}

std::string NoteLine(const TFormNote& note) {
  std::string line = note.tag + " | " + note.title;
  for (const std::string& t : note.texts) line += " | " + t;
  return line;
}

// ---- the message box window ---------------------------------------------------------------

TTaskDialogWindow::TTaskDialogWindow(const TTaskMessage& m, QWidget* owner) : QDialog(owner) {
  setWindowTitle(Q(m.windowTitle));
  setObjectName(QStringLiteral("TaskDialog"));
  auto* layout = new QVBoxLayout(this);
  auto* body = new QHBoxLayout();
  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("Icon"));
  icon->setPixmap(style()->standardIcon(IconPixmap(m.icon)).pixmap(32, 32));
  icon->setAlignment(Qt::AlignTop);
  body->addWidget(icon);
  auto* texts = new QVBoxLayout();
  instruction_ = new QLabel(Q(m.mainInstruction), this);
  instruction_->setObjectName(QStringLiteral("MainInstruction"));
  QFont big = instruction_->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.2);
  instruction_->setFont(big);
  instruction_->setWordWrap(true);
  instruction_->setVisible(!m.mainInstruction.empty());
  content_ = new QLabel(Q(m.content), this);
  content_->setObjectName(QStringLiteral("Content"));
  content_->setWordWrap(true);
  content_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  texts->addWidget(instruction_);
  texts->addWidget(content_);
  body->addLayout(texts, 1);
  layout->addLayout(body);

  auto* row = new QHBoxLayout();
  row->addStretch();
  const uint32_t shown = m.buttons ? m.buttons : kTaskOk;
  const int defaultId = DefaultTaskAnswer(shown);
  for (const TButtonInfo& b : kButtons) {
    if (!(shown & b.flag)) continue;
    auto* button = new QPushButton(QString::fromLatin1(b.text), this);
    button->setObjectName(QString::fromLatin1(b.text));
    button->setDefault(b.id == defaultId);
    button->setAutoDefault(true);
    connect(button, &QPushButton::clicked, this, [this, id = b.id] { done(id); });
    row->addWidget(button);
    buttons_[b.id] = button;
  }
  layout->addLayout(row);
  setMinimumWidth(360);
  setMaximumWidth(640);
  if (QPushButton* first = Button(defaultId)) first->setFocus();
}

QPushButton* TTaskDialogWindow::Button(int id) const {
  const auto it = buttons_.find(id);
  return it == buttons_.end() ? nullptr : it->second;
}

// ---- the answerer -------------------------------------------------------------------------

TQtDialogUi::TQtDialogUi(std::string answerLog) : answerLog_(std::move(answerLog)) {}

void TQtDialogUi::Log(const std::string& line) {
  if (answerLog_.empty()) return;
  std::ofstream out(answerLog_, std::ios::app | std::ios::binary);
  out << line << '\n';
}

int TQtDialogUi::TaskMessage(const TTaskMessage& m) {
  if (!HasWidgets()) return 0;
  TTaskDialogWindow window(m, DialogOwner());
  return Exec(window, Answering(), [this, &window, &m] {
    Log("MESSAGE | " + m.windowTitle + " | " + m.mainInstruction + " | " + m.content);
    window.done(DefaultTaskAnswer(m.buttons));
  });
}

std::optional<TFileAnswer> TQtDialogUi::FileDialog(const TFileRequest& request) {
  if (!HasWidgets()) return std::nullopt;
  TFileDialogWindow window(request, DialogOwner());
  const int result = Exec(window, Answering(), [this, &window, &request] {
    Log(std::string(request.save ? "SAVE" : "OPEN") + " | " + window.windowTitle().toStdString() + " | " +
        request.initialFolder + " | " + FilterList(request.filters));
    window.reject();
  });
  if (result != QDialog::Accepted) return std::nullopt;
  return window.Answer();
}

std::optional<std::string> TQtDialogUi::FolderDialog(TFolderDlg& dialog) {
  if (!HasWidgets()) return std::nullopt;
  TFolderDialogWindow window(dialog, dialog.Owner ? dialog.Owner : DialogOwner());
  const int result = Exec(window, Answering(), [this, &window, &dialog] {
    Log("FOLDER | " + window.windowTitle().toStdString() + " | " + dialog.Title + " | " + dialog.Selection());
    window.reject();
  });
  if (result != QDialog::Accepted) return std::nullopt;
  return window.SelectedPath();
}

int TQtDialogUi::Form(QDialog& form, const TFormNote& note, int defaultResult) {
  return Exec(form, Answering(), [this, &form, &note, defaultResult] {
    Log(NoteLine(note));
    form.done(defaultResult);
  });
}

void TQtDialogUi::ShowPrompt(QDialog& window, const TFormNote& note, std::function<void()> onUserClose) {
  HidePrompt(window);
  // A user's close of a dialog (its close command or Escape) is a reject; a hide is not.
  prompts_[&window] = QObject::connect(&window, &QDialog::rejected, &window, [onUserClose] {
    if (onUserClose) onUserClose();
  });
  window.show();
  window.raise();
  if (Answering()) {
    Log(NoteLine(note));
    QTimer::singleShot(0, &window, [&window] { window.close(); });
  }
}

bool TQtDialogUi::PromptVisible(const QDialog& window) const {
  return window.isVisible();
}

void TQtDialogUi::HidePrompt(QDialog& window) {
  const auto it = prompts_.find(&window);
  if (it != prompts_.end()) {
    QObject::disconnect(it->second);
    prompts_.erase(it);
  }
  window.hide();
}

void TQtDialogUi::Pump() {
  QCoreApplication::processEvents();
}

}  // namespace ide
