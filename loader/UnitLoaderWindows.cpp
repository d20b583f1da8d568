// The bootloader tool's windows and its dialog service.
#include "loader/UnitLoaderWindows.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "gui/cQtDialogUi.h"

namespace ldr {

namespace {

constexpr int kPicture = 32;
constexpr int kMargin = 12;
constexpr int kTextLeft = kMargin + kPicture + 12;
constexpr int kTallerBy = 16;  // the board revision messages need a second line

QLabel* AddPicture(QWidget& window, QStyle::StandardPixmap which) {
  auto* picture = new QLabel(&window);
  picture->setPixmap(window.style()->standardIcon(which).pixmap(kPicture, kPicture));
  picture->setGeometry(kMargin, kMargin, kPicture, kPicture);
  return picture;
}

QLabel* AddLabel(QWidget& window, const QString& text, QRect where, bool bold, const char* name = nullptr) {
  auto* label = new QLabel(text, &window);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  label->setGeometry(where);
  label->setWordWrap(where.height() > 24);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  if (name) label->setObjectName(name);
  return label;
}

QPushButton* AddCloseButton(QDialog& dialog, QRect where) {
  auto* button = new QPushButton(QStringLiteral("Close"), &dialog);
  button->setObjectName(QStringLiteral("Close"));
  button->setGeometry(where);
  button->setDefault(true);
  QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
  return button;
}

std::string Text(const QLabel* label) {
  return label ? label->text().toStdString() : std::string();
}

}  // namespace

void CentreOnScreen(QWidget& window) {
  QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
}

// ---- main window --------------------------------------------------------------------------

TForm1::TForm1() {
  setWindowTitle(QStringLiteral("Loader Status"));
  setFixedSize(320, 84);
  AddLabel(*this, QStringLiteral("Programming..."), QRect(16, 12, 288, 20), true, "Status");
  bar_ = new QProgressBar(this);
  bar_->setObjectName(QStringLiteral("Progress"));
  bar_->setGeometry(16, 40, 288, 22);
  bar_->setRange(0, 100);
  bar_->setValue(0);
  CentreOnScreen(*this);
  QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
}

// The bar is stepped one past the value and back so that it draws the new position at once
// instead of animating towards it; at 100 the maximum is raised for that step.
void TForm1::ShowProgress(int percent) {
  if (bar_->value() < percent) {
    if (percent >= 100) {
      bar_->setMaximum(bar_->maximum() + 1);
      bar_->setValue(std::min(percent + 1, bar_->maximum()));
      bar_->setValue(std::min(percent, bar_->maximum()));
      bar_->setMaximum(bar_->maximum() - 1);
      bar_->setValue(std::min(percent, bar_->maximum()));
    } else {
      bar_->setValue(percent + 1);
      bar_->setValue(percent);
    }
  }
  QCoreApplication::processEvents();
}

// ---- error dialog -------------------------------------------------------------------------

TFormError::TFormError(const TErrorText& text, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromLatin1(kLoaderCaption));
  const int extra = text.tall ? kTallerBy : 0;
  setFixedSize(440, 150 + extra);
  AddPicture(*this, QStyle::SP_MessageBoxCritical);
  AddLabel(*this, QStringLiteral("Loader Error"), QRect(kTextLeft, 10, 370, 20), true, "Title");
  const std::string body = text.body.empty() ? kDefaultErrorBody : text.body;
  body_ = AddLabel(*this, QString::fromStdString(body), QRect(kTextLeft, 32, 370, 36), false, "Body");
  message_ = AddLabel(*this, QString::fromStdString(text.message), QRect(kTextLeft, 74, 370, 20 + extra),
                      true, "Message");
  message_->setWordWrap(true);
  close_ = AddCloseButton(*this, QRect(440 - 12 - 80, 110 + extra, 80, 26));
  CentreOnScreen(*this);
}

// ---- information dialog -------------------------------------------------------------------

TFormInformation::TFormInformation(const std::string& firmware, const std::string& target, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QString::fromLatin1(kLoaderCaption));
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setFixedSize(340, 130);
  AddPicture(*this, QStyle::SP_MessageBoxInformation);
  AddLabel(*this, QStringLiteral("Loader Information"), QRect(kTextLeft, 10, 270, 20), true, "Title");
  caption_ = AddLabel(*this, QStringLiteral("Firmware Version -"), QRect(kTextLeft, 36, 10, 20), false,
                      "FirmwareCaption");
  caption_->adjustSize();
  // The version follows its caption, 4 pixels to its right.
  const int x = caption_->x() + caption_->width() + 4;
  firmware_ = AddLabel(*this, QString::fromStdString(firmware), QRect(x, 36, 340 - x - 12, 20), false,
                       "LabelFirmware");
  target_ =
      AddLabel(*this, QString::fromStdString(target), QRect(kTextLeft, 58, 270, 20), false, "LabelTarget");
  AddCloseButton(*this, QRect(340 - 12 - 80, 92, 80, 26));
  CentreOnScreen(*this);
}

// ---- reset prompt -------------------------------------------------------------------------

TFormResetPrompt::TFormResetPrompt() {
  setWindowTitle(QString::fromLatin1(kLoaderCaption));
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setModal(false);
  setFixedSize(400, 100);
  AddPicture(*this, QStyle::SP_MessageBoxWarning);
  AddLabel(*this, QStringLiteral("Reset Required"), QRect(kTextLeft, 10, 330, 20), true, "Title");
  text_ = AddLabel(
      *this,
      QStringLiteral("Please reset the target microcontroller in order to access the bootloader process..."),
      QRect(kTextLeft, 34, 330, 48), false, "Text");
  CentreOnScreen(*this);
}

void TFormResetPrompt::reject() {
  if (onUserClose_) onUserClose_();
  QDialog::reject();
}

// ---- the dialog service -------------------------------------------------------------------

TQtLoaderDialogs::TQtLoaderDialogs(const std::string& answerLog)
    : answering_(answerLog.empty()
                     ? nullptr
                     : std::make_unique<ide::TScopedDialogUi>(std::make_unique<ide::TQtDialogUi>(answerLog))),
      main_(std::make_unique<TForm1>()),
      prompt_(std::make_unique<TFormResetPrompt>()) {}

TQtLoaderDialogs::~TQtLoaderDialogs() = default;

void TQtLoaderDialogs::ShowMainWindow() {
  main_->show();
  mainShown_ = true;
  ide::LogDialogLine("MAIN | " + main_->windowTitle().toStdString() + " | shown");
}

void TQtLoaderDialogs::CloseMainWindow() {
  if (!mainShown_) return;
  ide::LogDialogLine("MAIN | closed | " + std::to_string(main_->Bar()->value()));
  main_->close();
  mainShown_ = false;
}

void TQtLoaderDialogs::ShowProgress(int percent) {
  main_->ShowProgress(percent);
}

// Each window's note is read back from its labels, so what is logged is what the window shows.
void TQtLoaderDialogs::ShowError(const TErrorText& text) {
  TFormError dialog(text);
  ide::ExecuteForm(dialog,
                   {"ERROR",
                    ide::mtError,
                    dialog.windowTitle().toStdString(),
                    {Text(dialog.findChild<QLabel*>("Title")), Text(dialog.Body()), Text(dialog.Message())}},
                   QDialog::Accepted);
}

void TQtLoaderDialogs::ShowInformation(const std::string& firmware, const std::string& target) {
  TFormInformation dialog(firmware, target);
  ide::ExecuteForm(
      dialog,
      {"INFORMATION",
       ide::mtInformation,
       dialog.windowTitle().toStdString(),
       {Text(dialog.findChild<QLabel*>("Title")),
        Text(dialog.FirmwareCaption()) + " " + Text(dialog.LabelFirmware()), Text(dialog.LabelTarget())}},
      QDialog::Accepted);
}

// The service learns of the user's close itself; the prompt's own handler stays unset.
void TQtLoaderDialogs::ShowResetPrompt(std::function<void()> onUserClose) {
  prompt_->SetUserCloseHandler(nullptr);
  ide::ShowWaitPrompt(*prompt_,
                      {"RESET",
                       ide::mtWarning,
                       prompt_->windowTitle().toStdString(),
                       {Text(prompt_->findChild<QLabel*>("Title")), Text(prompt_->Text())}},
                      std::move(onUserClose));
}

bool TQtLoaderDialogs::ResetPromptVisible() const {
  return ide::WaitPromptVisible(*prompt_);
}

void TQtLoaderDialogs::HideResetPrompt() {
  ide::HideWaitPrompt(*prompt_);
}

void TQtLoaderDialogs::PumpMessages() {
  ide::PumpDialogMessages();
}

}  // namespace ldr
