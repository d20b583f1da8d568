// The font converter's engine with a real font (DejaVu Sans Mono): measuring and both encodings
// checked against the glyph as the test draws it itself, the blank, the record order for range
// texts, a range without ink, a box over 125 pixels, and a whole run over the four styles.
#include "plugins/glyphry/cGlyphConverter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <cstdlib>
#include <sstream>

#include "platform/Text.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "glyph_converter_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return new QApplication(argc, argv);
  }();
  return *app;
}

constexpr const char* kMono = "DejaVu Sans Mono";

class GlyphConverter : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    ASSERT_TRUE(QFontDatabase::families().contains(kMono)) << "fonts-dejavu-core must be installed";
    converter_.FontName = kMono;
    converter_.PointSize = 8;
    converter_.ModuleAuthor = "Author";
    converter_.NoticeHolder = "Holder";
    converter_.Today = [] { return QDate(2026, 12, 27); };
  }
  plg::TGlyphConverter converter_;
};

// The character as the test draws it: the cell's top-left at (0, 0), no smoothing, 11 pixels for
// 8 points.
QImage DrawnCell(QChar ch, int pixelSize, bool bold = false) {
  QFont font(kMono);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
  QImage probe(1, 1, QImage::Format_RGB32);
  const QFontMetrics m(font, &probe);
  QImage image(m.horizontalAdvance(ch), m.height(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(0, m.ascent(), QString(ch));
  return image;
}

std::vector<int> Bytes(const std::string& scan) {
  std::vector<int> bytes;
  for (const std::string& item : plat::Split(scan, ','))
    bytes.push_back(std::stoi(item.substr(2), nullptr, 16));
  return bytes;
}

std::string Picture(const QImage& image) {
  std::ostringstream s;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) s << (image.pixel(x, y) == qRgb(255, 255, 255) ? '.' : '#');
    s << '\n';
  }
  return s.str();
}

TEST_F(GlyphConverter, BothEncodingsOfALetterMatchTheDrawnGlyph) {
  EXPECT_EQ(plg::TGlyphConverter::PixelSize(8), 11);
  converter_.RangeText = "65";
  ASSERT_TRUE(converter_.MeasureGlyphs());
  ASSERT_EQ(converter_.Glyphs.size(), 2u);
  EXPECT_EQ(converter_.Glyphs[0]->Code, 65);
  EXPECT_EQ(converter_.Glyphs[0]->Comment, "' code for A");
  EXPECT_TRUE(converter_.Glyphs[1]->IsLetterSpace);

  // The box from the test's own drawing: only pure black and pure white pixels, and the ink's
  // top row, right-most column and bottom row.
  const QImage cell = DrawnCell('A', 11);
  int top = cell.height(), maxX = -1, maxY = -1;
  for (int y = 0; y < cell.height(); ++y) {
    for (int x = 0; x < cell.width(); ++x) {
      const QRgb p = cell.pixel(x, y);
      ASSERT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255)) << "drawn without smoothing";
      if (p != qRgb(0, 0, 0)) continue;
      top = std::min(top, y);
      maxX = std::max(maxX, x);
      maxY = std::max(maxY, y);
    }
  }
  ASSERT_GE(maxX, 0) << "A leaves ink";
  EXPECT_EQ(converter_.TopRow, top);
  EXPECT_EQ(converter_.MaxWidth, maxX + 1);
  EXPECT_EQ(converter_.MaxHeight, maxY - top + 1);
  const int width = converter_.Glyphs[0]->Width;
  const int h = converter_.MaxHeight;
  EXPECT_EQ(width, maxX + 1);

  ASSERT_EQ(converter_.ConvertNextGlyph(), plg::TGlyphConverter::TStep::Converted);
  const plg::TItem& a = *converter_.Glyphs[0];
  const std::vector<int> y = Bytes(a.YScan);
  const std::vector<int> x = Bytes(a.XScan);
  const int perColumn = (h + 7) / 8;
  const int perRow = (width + 7) / 8;
  ASSERT_EQ(static_cast<int>(y.size()), 1 + width * perColumn);
  ASSERT_EQ(static_cast<int>(x.size()), 1 + h * perRow);
  EXPECT_EQ(a.YScanCount, static_cast<int>(y.size()));
  EXPECT_EQ(a.XScanCount, static_cast<int>(x.size()));
  EXPECT_EQ(y[0], width);
  EXPECT_EQ(x[0], width);
  for (int col = 0; col < width; ++col) {
    for (int row = 0; row < h; ++row) {
      const bool ink = cell.pixel(col, row + top) != qRgb(255, 255, 255);
      // y-scan: a column's rows from the top in bit 0 upwards; x-scan: a row's pixels from bit 7.
      EXPECT_EQ(((y[1 + col * perColumn + row / 8] >> (row % 8)) & 1) != 0, ink) << col << "," << row << "\n"
                                                                                 << Picture(cell);
      EXPECT_EQ(((x[1 + row * perRow + col / 8] >> (7 - col % 8)) & 1) != 0, ink) << col << "," << row;
      EXPECT_EQ(converter_.Ink(col, row), ink);
    }
  }
  // Bits past the box are clear: the rows below H in a column's last byte, the pixels past the
  // width in a row's last byte.
  for (int col = 0; col < width; ++col)
    EXPECT_EQ(y[col * perColumn + perColumn] >> (h - 8 * (perColumn - 1)), 0);
  if (width % 8 != 0) {
    for (int row = 0; row < h; ++row) EXPECT_EQ(x[row * perRow + perRow] & ((1 << (8 - width % 8)) - 1), 0);
  }
}

TEST_F(GlyphConverter, TheBlankIsOnePixelWideWithoutInk) {
  converter_.RangeText = "32 - 33";
  ASSERT_TRUE(converter_.MeasureGlyphs());
  ASSERT_EQ(converter_.Glyphs.size(), 3u);
  const plg::TItem& blank = *converter_.Glyphs[0];
  EXPECT_EQ(blank.Code, 32);
  EXPECT_EQ(blank.Width, 1);
  ASSERT_EQ(converter_.ConvertNextGlyph(), plg::TGlyphConverter::TStep::Converted);
  std::string expected = "&H01";
  for (int i = 0; i < (converter_.MaxHeight + 7) / 8; ++i) expected += ",&H00";
  EXPECT_EQ(blank.YScan, expected);
  EXPECT_EQ(converter_.Glyphs[1]->Code, 33);
  EXPECT_GT(converter_.Glyphs[1]->Width, 1)
      << "the exclamation mark starts at the cell's left edge, untrimmed";
}

TEST_F(GlyphConverter, RecordsFollowCodeOrderAndEachCodeOnce) {
  converter_.RangeText = "65 - 70, 48, 66, 48";
  ASSERT_TRUE(converter_.MeasureGlyphs());
  std::vector<int> codes;
  for (const auto& item : converter_.Glyphs) codes.push_back(item->IsLetterSpace ? -1 : item->Code);
  EXPECT_EQ(codes, (std::vector<int>{48, 65, 66, 67, 68, 69, 70, -1}));

  converter_.RangeText = "";
  ASSERT_TRUE(converter_.MeasureGlyphs());
  ASSERT_EQ(converter_.Glyphs.size(), 225u) << "224 codes and the letter space";
  EXPECT_EQ(converter_.Glyphs[0]->Code, 32);
  EXPECT_EQ(converter_.Glyphs[223]->Code, 255);
  EXPECT_EQ(converter_.Glyphs[223]->Comment, "' code for \xFF")
      << "the comment names the character in 8 bits";
  for (const auto& item : converter_.Glyphs) EXPECT_EQ(item->Height, converter_.MaxHeight);
}

TEST_F(GlyphConverter, ARangeWithoutInkStillGivesAUsableTable) {
  for (const char* range : {"32", "1000", "48-57"}) {
    converter_.RangeText = range;
    ASSERT_TRUE(converter_.MeasureGlyphs()) << range;
    EXPECT_EQ(converter_.TopRow, 0) << range;
    EXPECT_GE(converter_.MaxHeight, 1) << range;
    EXPECT_LE(converter_.MaxHeight, plg::kMaxGlyphBox) << range;
    EXPECT_EQ(converter_.MaxWidth, 1) << range;
    converter_.GlyphIndex = 0;
    plg::TGlyphConverter::TStep step = plg::TGlyphConverter::TStep::Converted;
    while (step == plg::TGlyphConverter::TStep::Converted) step = converter_.ConvertNextGlyph();
    EXPECT_EQ(step, plg::TGlyphConverter::TStep::StyleDone) << range;
    converter_.Style = plg::TGlyphStyle::Regular;
    converter_.ModuleText.clear();
  }
}

TEST_F(GlyphConverter, ABoxOverOneHundredAndTwentyFivePixelsIsRefused) {
  converter_.PointSize = 150;  // 200 pixels: capitals about 146 pixels high
  converter_.RangeText = "65 - 66";
  EXPECT_FALSE(converter_.MeasureGlyphs());
  EXPECT_FALSE(converter_.SizeOk);
  EXPECT_LE(converter_.MaxWidth, 125);
  EXPECT_EQ(converter_.MaxHeight, 125) << "the height is clamped";
  EXPECT_EQ(converter_.ConvertNextGlyph(), plg::TGlyphConverter::TStep::Aborted);
  EXPECT_EQ(converter_.GlyphIndex, 0);
  EXPECT_EQ(converter_.Glyphs[0]->YScan, "") << "nothing is encoded from a box that is too large";
}

TEST_F(GlyphConverter, ARunWritesTheHeaderAndEightTablesInStyleOrder) {
  converter_.RangeText = "65";
  converter_.ModuleText.clear();
  ASSERT_TRUE(converter_.MeasureGlyphs());
  using Step = plg::TGlyphConverter::TStep;
  std::vector<Step> steps;
  std::vector<std::string> recordLines;  // the line of glyph A in each y-scan table
  for (int i = 0; i < 20; ++i) {
    const plg::TGlyphStyle style = converter_.Style;
    const Step step = converter_.ConvertNextGlyph();
    steps.push_back(step);
    if (step != Step::Converted) {
      EXPECT_EQ(converter_.ModuleText.back() == "End Module", step == Step::ModuleDone);
      (void)style;
    }
    if (step == Step::ModuleDone || step == Step::Aborted) break;
  }
  EXPECT_EQ(steps, (std::vector<Step>{Step::Converted, Step::StyleDone, Step::Converted, Step::StyleDone,
                                      Step::Converted, Step::StyleDone, Step::Converted, Step::ModuleDone}));
  const std::vector<std::string>& m = converter_.ModuleText;
  ASSERT_EQ(m.size(), 12u + 8 * 10 + 1);
  EXPECT_EQ(m[1], "'*  Name    : DejaVuSansMono.bas                                *");
  EXPECT_EQ(m[3], "'*  Notice  : Copyright (c) 2026 Holder                         *");
  const std::string date =
      QLocale::system().toString(QDate(2026, 12, 27), QLocale::ShortFormat).toStdString();
  EXPECT_EQ(m[5].substr(0, 14 + date.size()), "'*  Date    : " + date);
  EXPECT_EQ(m[10], "module DejaVuSansMonoFont");
  EXPECT_EQ(m[11], "");
  const char* names[] = {"DejaVuSansMono", "DejaVuSansMonoItalic", "DejaVuSansMonoBold",
                         "DejaVuSansMonoBoldItalic"};
  for (int t = 0; t < 8; ++t) {
    const size_t at = 12 + 10 * t;
    EXPECT_EQ(m[at], t % 2 == 0 ? "#ifndef GLCD_XFONT ' scan along y" : "#ifdef GLCD_XFONT ' scan along x");
    EXPECT_EQ(m[at + 1].rfind(std::string("public const ") + names[t / 2] + "(", 0), 0u) << m[at + 1];
    EXPECT_EQ(m[at + 2].substr(0, 8), t % 2 == 0 ? "   &H82," : "   &H42,");
    EXPECT_EQ(m[at + 7], "}");
    EXPECT_EQ(m[at + 8], "#endif");
    EXPECT_EQ(m[at + 9], "");
    if (t % 2 == 0) recordLines.push_back(m[at + 5]);
  }
  EXPECT_EQ(m.back(), "End Module");
  // Each style is drawn in its own face: bold A is not regular A.
  EXPECT_NE(recordLines[0], recordLines[2]);
  EXPECT_NE(recordLines[0], recordLines[1]);
}

}  // namespace
