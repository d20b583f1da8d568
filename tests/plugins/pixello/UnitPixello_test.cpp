// The TFT image converter's window on the offscreen platform: the sample picture at start, loading
// pictures of the largest and too large sizes, unreadable files, the table on the clipboard or
// inserted at the IDE's caret, and the ".img" files with and without "Landscape". The file dialogs
// are answered by a scripted service; the desktop's variant asks the shared dialog service.
#include "plugins/pixello/UnitPixello.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <cstdlib>
#include <deque>

#include "gui/cScriptedDialogUi.h"
#include "platform/Paths.h"
#include "plugins/common/QVPluginMgr.h"
#include "plugins/common/cAnsiText.h"
#include "plugins/pixello/cImageTable.h"
#include "support/EnvGuard.h"
#include "support/StandInIde.h"
#include "support/TestPaths.h"

namespace {

using plg::pixello::TForm1;

QApplication& App() {
  static int argc = 1;
  static char name[] = "pixello_window_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return new QApplication(argc, argv);
  }();
  return *app;
}

// Answers the file dialogs from two queues; an empty queue is a cancelled dialog.
class ScriptedDialogs : public plg::pixello::TPixelloDialogs {
 public:
  std::deque<std::string> open, save;
  std::optional<std::string> OpenImageFile(QWidget*) override { return Next(open); }
  std::optional<std::string> SaveImageFile(QWidget*) override { return Next(save); }

 private:
  static std::optional<std::string> Next(std::deque<std::string>& q) {
    if (q.empty()) return std::nullopt;
    std::string s = q.front();
    q.pop_front();
    return s;
  }
};

bool HasContent(QWidget& w, const std::string& file) {
  QCoreApplication::processEvents();
  const QImage image = w.grab().toImage();
  image.save(QString::fromStdString(file));
  if (const char* keep = std::getenv("CORVANE_KEEP_SCREENSHOTS"); keep && *keep)
    image.save(QString::fromStdString(std::string(keep) + "/" + file.substr(file.rfind('/') + 1)));
  if (image.isNull() || image.size() != w.size()) return false;
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2)
      if (image.pixel(x, y) != first) return true;
  return false;
}

// A picture whose pixel (x, y) has red x, green y and blue 0x55, so every position is told apart.
QImage Gradient(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, 0x55));
  return image;
}

uint16_t WordAt(const std::string& file, size_t index) {
  return static_cast<uint16_t>(static_cast<uint8_t>(file[2 * index]) |
                               (static_cast<uint8_t>(file[2 * index + 1]) << 8));
}

class PixelloWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.set("XDG_RUNTIME_DIR", scratch_.path());
    App();
    QGuiApplication::clipboard()->setText("sentinel");
  }
  void TearDown() override { plg::PluginLink().Disconnect(); }
  std::string Bitmap(const std::string& name, const QImage& image) {
    const std::string path = scratch_.file(name);
    EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
    return path;
  }

  cvtest::ScratchDir scratch_;
  cvtest::EnvGuard env_;
  ScriptedDialogs dialogs_;
};

TEST_F(PixelloWindow, StartsWithTheSamplePicture) {
  TForm1 form(dialogs_);
  form.show();
  EXPECT_EQ(form.windowTitle().toStdString(), "Pixello - Image");
  EXPECT_EQ(form.ShownPicture().size(), QSize(124, 124));
  EXPECT_EQ(form.StatusText().toStdString(), "30756 bytes used");
  ASSERT_GE(form.TableLines().size(), 3u);
  EXPECT_EQ(form.TableLines()[0], "' color, 124 x 124 pixels...");
  EXPECT_EQ(form.TableLines()[1], "public const Image(15378) as ushort = {");
  EXPECT_EQ(form.CopyButton()->text().toStdString(), "Copy to Clipboard...");
  EXPECT_EQ(form.SaveButton()->text().toStdString(), "Save to File...");
  EXPECT_EQ(form.LoadButton()->text().toStdString(), "Load Image...");
  EXPECT_TRUE(form.LandscapeBox()->isChecked());
  EXPECT_EQ(form.SecondImage(), plg::DecodedCopy(form.PixelBytes(), 124, 124));
  EXPECT_TRUE(HasContent(form, scratch_.file("pixello.png")));
}

struct SizeCase {
  int w, h;
  bool accepted;
};

class PixelloSizes : public PixelloWindow, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(PixelloSizes, PicturesUpTo640By480AreAccepted) {
  const SizeCase c = GetParam();
  TForm1 form(dialogs_);
  form.show();
  const std::string before = form.TableText();
  dialogs_.open.push_back(Bitmap("size test.bmp", Gradient(c.w, c.h)));
  form.LoadImage();
  if (c.accepted) {
    EXPECT_EQ(form.ImageName(), "sizetest");
    EXPECT_EQ(form.windowTitle().toStdString(), "Pixello - sizetest");
    EXPECT_EQ(form.ShownPicture().size(), QSize(c.w, c.h));
    EXPECT_EQ(form.StatusText().toStdString(), std::to_string(2 * c.w * c.h + 4) + " bytes used");
    EXPECT_EQ(form.TableLines()[1],
              "public const sizetest(" + std::to_string(c.w * c.h + 2) + ") as ushort = {");
  } else {
    EXPECT_EQ(form.StatusText().toStdString(), "ERROR : Image cannot be larger than 640 x 480 pixels");
    EXPECT_EQ(form.ImageName(), "Image") << "picture, name and table stay as they were";
    EXPECT_EQ(form.ShownPicture().size(), QSize(124, 124));
    EXPECT_EQ(form.TableText(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PixelloSizes,
                         ::testing::Values(SizeCase{640, 480, true}, SizeCase{641, 480, false},
                                           SizeCase{640, 481, false}, SizeCase{1, 1, true},
                                           SizeCase{2, 480, true}));

TEST_F(PixelloWindow, AFileThatIsNoPictureOrACancelledDialogChangesNothing) {
  TForm1 form(dialogs_);
  form.show();
  const std::string before = form.TableText();
  form.LoadImage();  // cancelled
  EXPECT_EQ(form.StatusText().toStdString(), "30756 bytes used");
  dialogs_.open.push_back(scratch_.write("broken.bmp", std::string("BM\x10\x00garbage", 11)));
  form.LoadImage();
  EXPECT_EQ(form.StatusText().toStdString(), "Unable to process image file");
  EXPECT_EQ(form.TableText(), before);
  dialogs_.open.push_back(scratch_.file("missing.bmp"));
  form.LoadImage();
  EXPECT_EQ(form.StatusText().toStdString(), "Unable to process image file");
  dialogs_.open.push_back(Bitmap(".bmp", Gradient(2, 2)));
  form.LoadImage();
  EXPECT_EQ(form.ImageName(), "Image") << "a file name that leaves no identifier keeps the first name";
}

TEST_F(PixelloWindow, WithoutAnIdeTheTableGoesToTheClipboard) {
  TForm1 form(dialogs_);
  form.show();
  dialogs_.open.push_back(Bitmap("tiny.bmp", Gradient(2, 2)));
  form.LoadImage();
  form.CopyOrPaste();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), plg::AnsiToQString(form.TableText()));
  EXPECT_EQ(form.TableText().substr(0, 34), "' color, 2 x 2 pixels...\r\npublic c");
  EXPECT_EQ(form.StatusText().toStdString(), "12 bytes used") << "copying sets no status";
}

TEST_F(PixelloWindow, WithAnIdeTheTableIsInsertedAtTheStartOfTheCaretsLine) {
  cvtest::StandInIde ide(scratch_.path());
  ASSERT_TRUE(ide.Valid());
  ide.SetCaret(17, 30);
  TForm1 form(dialogs_);
  form.show();
  EXPECT_EQ(form.CopyButton()->text().toStdString(), "Paste Into Corvane...");
  dialogs_.open.push_back(Bitmap("tiny.bmp", Gradient(2, 2)));
  form.LoadImage();
  const size_t before = ide.Requests().size();
  form.CopyOrPaste();
  const std::vector<cvtest::IdeRequest> all = ide.Requests();
  const std::vector<cvtest::IdeRequest> r(all.begin() + static_cast<long>(before), all.end());
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].code, 0x8000);
  EXPECT_EQ(r[1].code, 0x800E);
  EXPECT_EQ(r[2].code, 10);
  EXPECT_EQ(r[2].integers, (std::vector<int32_t>{1, 30}));
  EXPECT_EQ(r[3].code, 6);
  EXPECT_EQ(r[3].text, form.TableText());
  EXPECT_EQ(r[4].code, 10);
  // Three head lines, five data lines and the empty last line: the caret ends after the block.
  EXPECT_EQ(r[4].integers, (std::vector<int32_t>{1, 39}));
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "sentinel");
}

TEST_F(PixelloWindow, ALandscapeSaveWritesTheTurnedPictureUnderTheSameHeader) {
  TForm1 form(dialogs_);
  form.show();
  dialogs_.open.push_back(Bitmap("wide.bmp", Gradient(320, 240)));
  form.LoadImage();
  const std::string path = scratch_.file("wide.img");
  dialogs_.save.push_back(path);
  form.Save();
  std::string bytes;
  ASSERT_TRUE(plat::ReadFileBytes(path, bytes));
  ASSERT_EQ(bytes.size(), 4u + 2 * 320 * 240);
  EXPECT_EQ(WordAt(bytes, 0), 320);
  EXPECT_EQ(WordAt(bytes, 1), 240);
  // 320 rows of 240 words: row r, word c is the picture's pixel (W - 1 - r, c).
  const std::string words = bytes.substr(4);
  for (const auto& [r, c] :
       std::vector<std::pair<int, int>>{{0, 0}, {0, 239}, {1, 5}, {319, 0}, {200, 100}}) {
    const int x = 320 - 1 - r, y = c;
    EXPECT_EQ(WordAt(words, static_cast<size_t>(r) * 240 + c), plg::ColourWord(x & 0xFF, y, 0x55))
        << r << "," << c;
  }
  EXPECT_EQ(form.SecondImage().size(), QSize(240, 320));

  // A save without "Landscape" after it writes the picture as shown.
  form.LandscapeBox()->setChecked(false);
  const std::string plain = scratch_.file("plain.img");
  dialogs_.save.push_back(plain);
  form.Save();
  ASSERT_TRUE(plat::ReadFileBytes(plain, bytes));
  ASSERT_EQ(bytes.size(), 4u + 2 * 320 * 240);
  EXPECT_EQ(WordAt(bytes, 0), 320);
  EXPECT_EQ(WordAt(bytes, 1), 240);
  EXPECT_EQ(WordAt(bytes.substr(4), 241), plg::ColourWord(241 - 0, 0, 0x55)) << "row 0, pixel 241";
  EXPECT_EQ(WordAt(bytes.substr(4), 320 + 3), plg::ColourWord(3, 1, 0x55)) << "row 1, pixel 3";
}

TEST_F(PixelloWindow, AWhitePixelIsWrittenAsDFFFAndAFailedSaveLeavesNoFile) {
  TForm1 form(dialogs_);
  form.show();
  QImage white(1, 1, QImage::Format_RGB32);
  white.fill(Qt::white);
  dialogs_.open.push_back(Bitmap("white.bmp", white));
  form.LoadImage();
  EXPECT_EQ(form.TableLines()[4], "   &HFFDF}");
  form.LandscapeBox()->setChecked(false);
  dialogs_.save.push_back(scratch_.file("white.img"));
  form.Save();
  EXPECT_EQ(scratch_.read("white.img"), std::string("\x01\x00\x01\x00\xDF\xFF", 6));

  dialogs_.save.push_back(scratch_.file("no such folder/white.img"));
  form.Save();
  EXPECT_FALSE(plat::FileExists(scratch_.file("no such folder/white.img")));
  form.Save();  // cancelled: nothing happens
  EXPECT_EQ(form.StatusText().toStdString(), "6 bytes used");
}

}  // namespace

namespace {

// The desktop's variant of the two file dialogs asks the shared dialog service: the filter, the
// default extension and the rules of each, and the chosen file comes back.
TEST(PixelloFileDialogs, AskTheSharedDialogService) {
  App();
  auto* ui = new ide::TScriptedDialogUi;
  ide::TScopedDialogUi scope{std::unique_ptr<ide::TDialogUi>(ui)};
  plg::pixello::TQtPixelloDialogs dialogs;
  ui->Choose("/pictures/logo.bmp");
  EXPECT_EQ(dialogs.OpenImageFile(nullptr), std::optional<std::string>("/pictures/logo.bmp"));
  ui->Cancel();
  EXPECT_EQ(dialogs.SaveImageFile(nullptr), std::nullopt);

  using W = ide::TScriptedDialogUi::TWhat;
  ASSERT_EQ(ui->asked.size(), 2u);
  EXPECT_EQ(ui->asked[0].what, W::Open);
  EXPECT_EQ(ui->asked[0].filters, (std::vector<ide::TFileFilter>{{"Bitmap File (*.bmp)", "*.bmp"}}));
  EXPECT_EQ(ui->asked[0].defaultExt, "bmp");
  EXPECT_TRUE(ui->asked[0].flags & ide::kOfnFileMustExist);
  EXPECT_EQ(ui->asked[1].what, W::Save);
  EXPECT_EQ(ui->asked[1].filters, (std::vector<ide::TFileFilter>{{"Image File (*.img)", "*.img"}}));
  EXPECT_EQ(ui->asked[1].defaultExt, "img");
  EXPECT_TRUE(ui->asked[1].flags & ide::kOfnOverwritePrompt);
}

}  // namespace
