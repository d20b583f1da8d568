#pragma once
// The TFT image converter's window: "Load Image..." (or a click on the dotted frame) loads a bitmap
// of at most 640 x 480 pixels; the picture is shown, converted into 16-bit colour words and a BASIC
// constant table; "Copy to Clipboard..." ("Paste Into Corvane..." when an IDE is attached) hands
// the table over, "Save to File..." writes the ".img" file, turned for "Landscape" when ticked.
// File dialogs go through a small service, so tests answer them; the desktop's variant asks the
// window programs' shared dialog service.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "plugins/common/cAppWindow.h"

namespace plg::pixello {

class TPixelloDialogs {
 public:
  virtual ~TPixelloDialogs() = default;
  // "Bitmap File (*.bmp)", default extension "bmp", the file must exist; nothing when cancelled.
  virtual std::optional<std::string> OpenImageFile(QWidget* parent) = 0;
  // "Image File (*.img)", default extension "img", asks before overwriting; nothing when cancelled.
  virtual std::optional<std::string> SaveImageFile(QWidget* parent) = 0;
};

// The file dialogs of the shared dialog service.
class TQtPixelloDialogs : public TPixelloDialogs {
 public:
  std::optional<std::string> OpenImageFile(QWidget* parent) override;
  std::optional<std::string> SaveImageFile(QWidget* parent) override;
};

// The built-in 124 x 124 sample picture shown at start.
QImage SamplePicture();

class TImageFrame;

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm1(TPixelloDialogs& dialogs, QWidget* parent = nullptr);

  // The three commands.
  void LoadImage();
  void CopyOrPaste();
  void Save();

  // The steps behind them.
  void ProcessImage();
  void PackPixels(const QImage& picture);
  void ShowDecodedCopy();
  void BuildTableText();
  bool WriteImageFile(const std::string& path, int w2, int h2);

  const std::string& ImageName() const { return imageName_; }
  const QImage& ShownPicture() const { return shown_; }
  const QImage& SecondImage() const { return second_; }
  const std::vector<uint8_t>& PixelBytes() const { return pixelBytes_; }
  const std::vector<std::string>& TableLines() const { return tableLines_; }
  std::string TableText() const;
  QString StatusText() const;
  QPushButton* CopyButton() const { return copyButton_; }
  QPushButton* SaveButton() const { return saveButton_; }
  QPushButton* LoadButton() const { return loadButton_; }
  QCheckBox* LandscapeBox() const { return landscape_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SetStatus(const QString& text);
  void UpdateTitle();
  void ShowPicture(const QImage& picture);

  TPixelloDialogs& dialogs_;
  TAppWindow appWindow_;
  std::string imageName_ = "Image";
  QImage shown_;
  QImage second_;
  std::vector<uint8_t> pixelBytes_;
  std::vector<std::string> tableLines_;
  QPushButton* loadButton_ = nullptr;
  TImageFrame* frame_ = nullptr;
  QLabel* picture_ = nullptr;
  QPushButton* copyButton_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  QCheckBox* landscape_ = nullptr;
  QLabel* status_ = nullptr;
  bool started_ = false;
};

}  // namespace plg::pixello
