// The "Folder Search" window (see TFormFolderSearch.h).
#include "ide/programmer/TFormFolderSearch.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "compiler/driver/cOS.h"
#include "gui/cDialogs.h"
#include "ide/programmer/cSearchThread.h"
#include "platform/Paths.h"

namespace ide {

namespace {
constexpr const char* kDefaultCaption = "Searching for folder, please wait...";
}

TFormFolderSearch::TFormFolderSearch(QWidget* parent) : QDialog(parent) {
  setObjectName("FormFolderSearch");
  setWindowTitle("Folder Search");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* picture = new QLabel(this);
  picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));
  caption_ = new QLabel(kDefaultCaption, this);
  caption_->setObjectName("LabelCaption");
  QFont bold = caption_->font();
  bold.setBold(true);
  caption_->setFont(bold);
  search_ = new QLabel(this);
  search_->setObjectName("LabelSearch");
  cancel_ = new QPushButton("Cancel", this);
  cancel_->setObjectName("ButtonCancel");
  auto* texts = new QVBoxLayout;
  texts->addWidget(caption_);
  texts->addWidget(search_);
  auto* row = new QHBoxLayout;
  row->addWidget(picture, 0, Qt::AlignTop);
  row->addLayout(texts, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(cancel_, 0, Qt::AlignRight);
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
}

TFormFolderSearch::~TFormFolderSearch() {
  StopSearch();
}

void TFormFolderSearch::SetCaption(const std::string& text) {
  caption_->setText(QString::fromStdString(text));
}

void TFormFolderSearch::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (caption_->text().isEmpty()) caption_->setText(kDefaultCaption);
  search_->setFixedWidth(std::max(caption_->sizeHint().width(), 240));
  search_->clear();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center().x() - width() / 2, y());
  Found = false;
  FoundFolder.clear();
  StopSearch();
  thread_ = std::make_unique<TSearchThread>(FileName,
                                            Roots.empty() ? TrustedSearchRoots(cv::ProgramFolder()) : Roots);
  thread_->OnProgress = [this](const std::string& folder) {
    QMetaObject::invokeMethod(
        this, [this, folder] { OnProgress(folder); }, Qt::QueuedConnection);
  };
  TSearchThread* running = thread_.get();
  thread_->OnTerminate = [this, running] {
    QMetaObject::invokeMethod(
        this,
        [this, running] {
          if (thread_.get() == running) OnTerminate();
        },
        Qt::QueuedConnection);
  };
  thread_->Start();
}

void TFormFolderSearch::OnProgress(const std::string& text) {
  if (!thread_) return;
  search_->setText(QString::fromStdString(text));
  search_->repaint();
}

void TFormFolderSearch::OnTerminate() {
  thread_->Wait();
  if (!thread_->Cancelled()) {
    Found = thread_->Found();
    FoundFolder = thread_->FoundFolder();
  }
  thread_.reset();
  accept();
}

void TFormFolderSearch::StopSearch() {
  if (!thread_) return;
  thread_->Cancel();
  thread_->Wait();
  thread_.reset();
}

void TFormFolderSearch::done(int result) {
  // Closing by any means clears the caption and stops a running search.
  caption_->clear();
  StopSearch();
  QDialog::done(result);
}

std::optional<std::string> SearchProgrammerFolder(const std::string& fileName, QWidget* parent,
                                                  const std::vector<std::string>& roots) {
  if (fileName.empty()) return std::nullopt;
  TFormFolderSearch window(parent);
  window.SetCaption(kSearchingForProgrammer);
  window.FileName = fileName;
  window.Roots = roots;
  window.exec();
  if (!window.Found) return std::nullopt;
  const std::string program = plat::JoinPath(window.FoundFolder, fileName);
  const int answer = ShowTaskMessage(
      "Programmer found", "The search found \"" + program + "\". Do you want Corvane IDE to use it?",
      mtConfirmation, 0, {mbYes, mbNo});
  if (answer != mrYes) return std::nullopt;
  return window.FoundFolder;
}

}  // namespace ide
