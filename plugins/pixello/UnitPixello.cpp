// The TFT image converter's window (see UnitPixello.h). The conversions themselves live in
// cImageTable; this file holds the commands, the status line and the hand-over to the IDE or the
// clipboard.
#include "plugins/pixello/UnitPixello.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cmath>

#include "gui/cDialogs.h"
#include "gui/cUiFont.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "plugins/common/QVPluginMgr.h"
#include "plugins/common/cAnsiText.h"
#include "plugins/pixello/cImageTable.h"

namespace plg::pixello {

namespace {

constexpr int kFrameWidth = 648;
constexpr int kFrameHeight = 488;

// The hourglass for the span of one command.
class TBusyCursor {
 public:
  TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// The dotted frame around the shown picture; a mouse button pressed on it loads a picture.
class TImageFrame : public QWidget {
 public:
  explicit TImageFrame(TForm1* form) : QWidget(form), form_(form) {
    setFixedSize(kFrameWidth, kFrameHeight);
    setToolTip("Click to load image...");
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    form_->LoadImage();
  }

 private:
  TForm1* form_;
};

// The window is the dialog's owner through the service (the active window).
std::optional<std::string> TQtPixelloDialogs::OpenImageFile(QWidget*) {
  ide::TOpenDialog dialog;
  dialog.Filter = "Bitmap File (*.bmp)|*.bmp";
  dialog.DefaultExt = "bmp";
  dialog.Options = {ide::ofHideReadOnly, ide::ofFileMustExist, ide::ofEnableSizing};
  if (!ide::ExecuteOpenDialog(dialog)) return std::nullopt;
  return dialog.FileName;
}

std::optional<std::string> TQtPixelloDialogs::SaveImageFile(QWidget*) {
  ide::TSaveDialog dialog;
  dialog.Filter = "Image File (*.img)|*.img";
  dialog.DefaultExt = "img";
  dialog.Options = {ide::ofHideReadOnly, ide::ofOverwritePrompt, ide::ofEnableSizing};
  if (!ide::ExecuteSaveDialog(dialog)) return std::nullopt;
  return dialog.FileName;
}

QImage SamplePicture() {
  // A colour wheel on a grey ground with a white ring: every channel and the pure colours occur.
  constexpr int kSize = 124;
  QImage image(kSize, kSize, QImage::Format_RGB32);
  const double c = (kSize - 1) / 2.0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double dx = x - c, dy = y - c;
      const double r = std::sqrt(dx * dx + dy * dy);
      QColor colour(96, 96, 96);
      if (r < 52) {
        const double hue = std::atan2(dy, dx) / (2 * M_PI) + 0.5;
        colour = QColor::fromHsvF(hue, std::min(1.0, r / 40), 1.0);
      } else if (r < 56) {
        colour = Qt::white;
      }
      image.setPixel(x, y, colour.rgb());
    }
  }
  return image;
}

TForm1::TForm1(TPixelloDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), dialogs_(dialogs) {
  setFont(UiFont());
  appWindow_.SetMainWindow(this);
  Connect(appWindow_.Handle());

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* top = new QWidget(this);
  auto* topLayout = new QHBoxLayout(top);
  loadButton_ = new QPushButton("Load Image...", top);
  topLayout->addWidget(loadButton_);
  topLayout->addStretch();
  layout->addWidget(top);

  frame_ = new TImageFrame(this);
  picture_ = new QLabel(frame_);
  picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* frameHolder = new QHBoxLayout();
  frameHolder->setContentsMargins(8, 4, 8, 4);
  frameHolder->addWidget(frame_);
  layout->addLayout(frameHolder);

  auto* bottom = new QWidget(this);
  auto* bottomLayout = new QHBoxLayout(bottom);
  copyButton_ = new QPushButton("Copy to Clipboard...", bottom);
  saveButton_ = new QPushButton("Save to File...", bottom);
  landscape_ = new QCheckBox("Landscape", bottom);
  landscape_->setChecked(true);
  bottomLayout->addWidget(copyButton_);
  bottomLayout->addWidget(saveButton_);
  bottomLayout->addWidget(landscape_);
  bottomLayout->addStretch();
  layout->addWidget(bottom);

  auto* bar = new QStatusBar(this);
  bar->setSizeGripEnabled(false);
  status_ = new QLabel(bar);
  bar->addWidget(status_, 1);
  layout->addWidget(bar);

  connect(loadButton_, &QPushButton::clicked, this, &TForm1::LoadImage);
  connect(copyButton_, &QPushButton::clicked, this, &TForm1::CopyOrPaste);
  connect(saveButton_, &QPushButton::clicked, this, &TForm1::Save);

  if (IsConnected() != 0) copyButton_->setText("Paste Into Corvane...");
  setFixedSize(sizeHint());
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
  UpdateTitle();
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (started_) return;
  started_ = true;
  imageName_ = "Image";
  UpdateTitle();
  ShowPicture(SamplePicture());
  ProcessImage();
}

void TForm1::SetStatus(const QString& text) {
  status_->setText(" " + text);
}

QString TForm1::StatusText() const {
  return status_->text().mid(1);
}

void TForm1::UpdateTitle() {
  setWindowTitle("Pixello - " + AnsiToQString(imageName_));
}

void TForm1::ShowPicture(const QImage& picture) {
  shown_ = picture.convertToFormat(QImage::Format_RGB32);
  picture_->setPixmap(QPixmap::fromImage(shown_));
  picture_->resize(shown_.size());
  picture_->move((kFrameWidth - shown_.width()) / 2, (kFrameHeight - shown_.height()) / 2);
}

void TForm1::LoadImage() {
  const auto file = dialogs_.OpenImageFile(this);
  if (!file) return;
  copyButton_->setEnabled(true);
  QImage picture;
  if (!picture.load(QString::fromStdString(*file)) || picture.isNull()) {
    SetStatus("Unable to process image file");
    return;
  }
  if (picture.width() > kMaxImageWidth || picture.height() > kMaxImageHeight) {
    SetStatus("ERROR : Image cannot be larger than 640 x 480 pixels");
    return;
  }
  // A name that leaves no identifier (".bmp") keeps the table compilable under the first name.
  imageName_ = CreateImageName(*file);
  if (imageName_.empty()) imageName_ = "Image";
  UpdateTitle();
  ShowPicture(picture);
  ProcessImage();
}

void TForm1::ProcessImage() {
  SetStatus("Processing image, please wait...");
  TBusyCursor busy;
  repaint();
  PackPixels(shown_);
  ShowDecodedCopy();
  BuildTableText();
}

void TForm1::PackPixels(const QImage& picture) {
  pixelBytes_ = plg::PackPixels(picture);
}

void TForm1::ShowDecodedCopy() {
  second_ = DecodedCopy(pixelBytes_, shown_.width(), shown_.height());
}

void TForm1::BuildTableText() {
  tableLines_ = BuildTableLines(imageName_, shown_.width(), shown_.height(), pixelBytes_);
  SetStatus(QString::number(pixelBytes_.size() + 4) + " bytes used");
}

std::string TForm1::TableText() const {
  return plg::TableText(tableLines_);
}

void TForm1::CopyOrPaste() {
  TBusyCursor busy;
  const std::string text = TableText();
  if (IsConnected() != 0) {
    int32_t column = 1, line = 1;
    GetPageCursorPos(column, line);
    SetPageCursorPos(1, line);
    SetPageText(text.c_str());
    SetPageCursorPos(1, line + static_cast<int32_t>(tableLines_.size()));
  } else {
    QGuiApplication::clipboard()->setText(AnsiToQString(text));
  }
}

void TForm1::Save() {
  const auto file = dialogs_.SaveImageFile(this);
  if (!file) return;
  repaint();
  {
    TBusyCursor busy;
    // Every save packs the shown picture afresh, so a save without "Landscape" after one with it
    // writes the picture as shown, not the turned copy left from before.
    if (landscape_->isChecked()) {
      second_ = RotateBitmap(shown_, 270);
    } else {
      second_ = DecodedCopy(plg::PackPixels(shown_), shown_.width(), shown_.height());
    }
    PackPixels(landscape_->isChecked() ? second_ : shown_);
  }
  WriteImageFile(*file, second_.width(), second_.height());
}

bool TForm1::WriteImageFile(const std::string& path, int w2, int h2) {
  TBusyCursor busy;
  // Written through a new file and a rename: a failed save leaves no half-written file.
  return plat::WriteFileAtomic(path, ImageFileBytes(pixelBytes_, w2, h2, landscape_->isChecked()));
}

}  // namespace plg::pixello
