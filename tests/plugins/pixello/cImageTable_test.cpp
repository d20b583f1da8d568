// The TFT image conversions without a window: colour words, the table text of a 2 x 2 picture
// worked out by hand, the line breaks for several widths, the decoded copy, the landscape turn,
// the ".img" bytes and the table name of a file.
#include "plugins/pixello/cImageTable.h"

#include <gtest/gtest.h>

#include "platform/Text.h"

namespace {

struct WordCase {
  int r, g, b;
  uint16_t word;
};

class ColourWords : public ::testing::TestWithParam<WordCase> {};

TEST_P(ColourWords, KeepFiveBitsOfEachChannelWithGreenInTheUpperFive) {
  const WordCase c = GetParam();
  EXPECT_EQ(plg::ColourWord(c.r, c.g, c.b), c.word) << c.r << "," << c.g << "," << c.b;
}

INSTANTIATE_TEST_SUITE_P(Colours, ColourWords,
                         ::testing::Values(WordCase{255, 255, 255, 0xFFDF}, WordCase{255, 0, 0, 0xF800},
                                           WordCase{0, 255, 0, 0x07C0}, WordCase{0, 0, 255, 0x001F},
                                           WordCase{0, 0, 0, 0x0000}, WordCase{7, 7, 7, 0x0000},
                                           WordCase{8, 8, 8, 0x0841}, WordCase{0, 4, 0, 0x0000},
                                           WordCase{128, 64, 32, 0x8204}));

// White, red / green, blue.
QImage TwoByTwo() {
  QImage image(2, 2, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(255, 255, 255));
  image.setPixel(1, 0, qRgb(255, 0, 0));
  image.setPixel(0, 1, qRgb(0, 255, 0));
  image.setPixel(1, 1, qRgb(0, 0, 255));
  return image;
}

TEST(ImageTable, PixelsAreStoredRowByRowHighByteFirst) {
  EXPECT_EQ(plg::PackPixels(TwoByTwo()),
            (std::vector<uint8_t>{0xFF, 0xDF, 0xF8, 0x00, 0x07, 0xC0, 0x00, 0x1F}));
  QImage indexed = TwoByTwo().convertToFormat(QImage::Format_Indexed8);
  EXPECT_EQ(plg::PackPixels(indexed), plg::PackPixels(TwoByTwo()))
      << "any picture format gives the same words";
}

TEST(ImageTable, TheTableOfATwoByTwoPictureReadsExactly) {
  const auto lines = plg::BuildTableLines("Image", 2, 2, plg::PackPixels(TwoByTwo()));
  const std::vector<std::string> expected = {
      "' color, 2 x 2 pixels...",
      "public const Image(6) as ushort = {",
      "   &H0002, &H0002,",
      "   ",  // two pixels wide: every word on a line of its own, the first data line empty
      "   &HFFDF,",
      "   &HF800,",
      "   &H07C0,",
      "   &H001F}",
      "",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(plg::TableText(lines),
            "' color, 2 x 2 pixels...\r\npublic const Image(6) as ushort = {\r\n   &H0002, &H0002,\r\n   \r\n"
            "   &HFFDF,\r\n   &HF800,\r\n   &H07C0,\r\n   &H001F}\r\n\r\n");
}

TEST(ImageTable, AOnePixelPictureAndLargeDimensions) {
  QImage one(1, 1, QImage::Format_RGB32);
  one.fill(qRgb(255, 255, 255));
  EXPECT_EQ(plg::BuildTableLines("Dot", 1, 1, plg::PackPixels(one)),
            (std::vector<std::string>{"' color, 1 x 1 pixels...", "public const Dot(3) as ushort = {",
                                      "   &H0001, &H0001,", "   ", "   &HFFDF}", ""}));
  const auto big = plg::BuildTableLines("Big", 640, 480, std::vector<uint8_t>(640 * 480 * 2, 0));
  EXPECT_EQ(big[1], "public const Big(307202) as ushort = {");
  EXPECT_EQ(big[2], "   &H0280, &H01E0,");
}

struct BreakCase {
  int width;
  int wordsPerLine;
};

class LineBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaks, FollowTheRunningByteCount) {
  const int w = GetParam().width;
  const int h = 3;
  const auto lines =
      plg::BuildTableLines("X", w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 2, 0x12));
  // The data lines follow the three head lines and end before the empty last line.
  std::vector<int> words;
  for (size_t i = 3; i + 1 < lines.size(); ++i) {
    ASSERT_EQ(lines[i].substr(0, 3), "   ") << i;
    int n = 0;
    for (size_t at = lines[i].find("&H"); at != std::string::npos; at = lines[i].find("&H", at + 1)) ++n;
    words.push_back(n);
  }
  const int per = GetParam().wordsPerLine;
  ASSERT_GE(words.size(), 2u);
  EXPECT_EQ(words.front(), per - 1) << "the word that completes the count opens the next line";
  for (size_t i = 1; i + 1 < words.size(); ++i) EXPECT_EQ(words[i], per) << "line " << i;
  int total = 0;
  for (int n : words) total += n;
  EXPECT_EQ(total, w * h);
  EXPECT_EQ(lines[lines.size() - 2].back(), '}');
  EXPECT_EQ(lines.back(), "");
}

INSTANTIATE_TEST_SUITE_P(Widths, LineBreaks,
                         ::testing::Values(BreakCase{20, 10}, BreakCase{24, 12}, BreakCase{25, 5},
                                           BreakCase{124, 12}, BreakCase{125, 25}, BreakCase{640, 64}));

TEST(ImageTable, TheDecodedCopyShowsWhatTheDisplayGets) {
  const QImage copy = plg::DecodedCopy(plg::PackPixels(TwoByTwo()), 2, 2);
  ASSERT_EQ(copy.size(), QSize(2, 2));
  EXPECT_EQ(copy.pixel(0, 0), qRgb(248, 248, 248));
  EXPECT_EQ(copy.pixel(1, 0), qRgb(248, 0, 0));
  EXPECT_EQ(copy.pixel(0, 1), qRgb(0, 248, 0));
  EXPECT_EQ(copy.pixel(1, 1), qRgb(0, 0, 248));
  const QImage shortStore = plg::DecodedCopy({0xFF, 0xFF}, 2, 1);
  EXPECT_EQ(shortStore.pixel(1, 0), qRgb(0, 0, 0)) << "a store too short gives black, not a read past it";
}

TEST(ImageTable, TheLandscapeTurnIsAQuarterTurnAnticlockwise) {
  // 3 x 2: values 0..5 in the blue channel, row by row.
  QImage picture(3, 2, QImage::Format_RGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) picture.setPixel(x, y, qRgb(0, 0, 10 * (y * 3 + x)));
  const QImage turned = plg::RotateBitmap(picture, 270);
  ASSERT_EQ(turned.size(), QSize(2, 3));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(turned.pixel(y, 3 - 1 - x), picture.pixel(x, y)) << x << "," << y;
  // Its first row is the picture's right-hand column read from the top.
  EXPECT_EQ(qBlue(turned.pixel(0, 0)), 20);
  EXPECT_EQ(qBlue(turned.pixel(1, 0)), 50);
  EXPECT_EQ(plg::RotateBitmap(plg::RotateBitmap(picture, 90), 270),
            picture.convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(plg::RotateBitmap(plg::RotateBitmap(picture, 180), 180),
            picture.convertToFormat(QImage::Format_RGB32));
}

TEST(ImageFile, HoldsTheDimensionsThenEveryWordLowByteFirst) {
  const std::vector<uint8_t> store = plg::PackPixels(TwoByTwo());
  EXPECT_EQ(plg::ImageFileBytes(store, 2, 2, false),
            std::string("\x02\x00\x02\x00\xDF\xFF\x00\xF8\xC0\x07\x1F\x00", 12));
  // With landscape the second image is the turned one (h2 = W, w2 = H): the header still reads W, H.
  EXPECT_EQ(plg::ImageFileBytes({}, 240, 320, true).substr(0, 4), std::string("\x40\x01\xF0\x00", 4));
  EXPECT_EQ(plg::ImageFileBytes({}, 320, 240, false).substr(0, 4), std::string("\x40\x01\xF0\x00", 4));
  EXPECT_EQ(plg::ImageFileBytes({}, 0x12345, 1, false).substr(0, 2), std::string("\x45\x23", 2))
      << "each dimension its low 16 bits";
}

TEST(ImageName, IsTheFileNameWithoutFolderExtensionAndBlanks) {
  EXPECT_EQ(plg::CreateImageName("/home/u/pictures/my photo.bmp"), "myphoto");
  EXPECT_EQ(plg::CreateImageName("logo.small.bmp"), "logo.small");
  EXPECT_EQ(plg::CreateImageName("/a folder.x/no point"), "") << "a name without a point gives an empty text";
  EXPECT_EQ(plg::CreateImageName("C:\\Pictures\\Big Logo.bmp"), "BigLogo");
  EXPECT_EQ(plg::CreateImageName(" a b c .bmp"), "abc");
  EXPECT_EQ(plg::CreateImageName(".bmp"), "");
}

}  // namespace
