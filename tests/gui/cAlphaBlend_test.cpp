// The alpha engines' arithmetic pixel by pixel, the engine choice from the settings value, the
// engines that are selected but unavailable, and the drawing onto canvases and from image lists.
#include "gui/cAlphaBlend.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <vector>

#include "platform/Settings.h"
#include "support/OffscreenApp.h"

namespace {

using ide::TAlphaUnit;
using ide::TBlendEngine;

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF, kOpaqueBlack = 0xFF000000;

QImage Filled(int w, int h, uint32_t pixel) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(pixel);
  return image;
}

// One pixel blended by a unit with the engine selected.
uint32_t Blend(TAlphaUnit& unit, uint32_t source, uint32_t destination) {
  QImage dst = Filled(1, 1, destination);
  unit.BlendBitmap(Filled(1, 1, source), dst);
  return dst.pixel(0, 0);
}

TAlphaUnit WithEngine(TBlendEngine engine, bool mmx = true, bool system = true) {
  TAlphaUnit unit(mmx, system);
  if (engine == TBlendEngine::Software) unit.SetBlendEngineSoftware();
  if (engine == TBlendEngine::Mmx) unit.SetBlendEngineMmx();
  if (engine == TBlendEngine::Gdi) unit.SetBlendEngineGdi();
  return unit;
}

TEST(AlphaEngines, PixelArithmeticPerEngine) {
  cvtest::OffscreenApp();
  struct Case {
    TBlendEngine engine;
    uint32_t source, destination, expected;
  };
  const std::vector<Case> cases = {
      // Opaque white over black: the MMX formula loses one step, the other two do not.
      {TBlendEngine::Mmx, kOpaqueWhite, kOpaqueBlack, 0xFFFEFEFE},
      {TBlendEngine::Software, kOpaqueWhite, kOpaqueBlack, 0xFFFFFFFF},
      {TBlendEngine::Gdi, kOpaqueWhite, kOpaqueBlack, 0xFFFFFFFF},
      // Every opaque colour above 0 comes out one lower with MMX; 0 stays 0, and an opaque
      // destination's alpha stays 255 ((255 * 255 + 255 * 1) >> 8).
      {TBlendEngine::Mmx, 0xFF804001, kOpaqueBlack, 0xFF7F3F00},
      {TBlendEngine::Software, 0xFF804001, 0xFF102030, 0xFF804001},
      // Half alpha (128) of white over black: 255*128/255 = 128 in software, (255*128)>>8 = 127
      // with MMX, where alpha goes through the formula too ((128*128 + 255*128)>>8 = 191).
      {TBlendEngine::Software, 0x80FFFFFF, kOpaqueBlack, 0xFF808080},
      {TBlendEngine::Mmx, 0x80FFFFFF, kOpaqueBlack, 0xBF7F7F7F},
      {TBlendEngine::Gdi, 0x80FFFFFF, kOpaqueBlack, 0xFF808080},
      // Fully transparent leaves the destination in software and the system engine.
      {TBlendEngine::Software, 0x00FFFFFF, 0xFF336699, 0xFF336699},
      {TBlendEngine::Gdi, 0x00FFFFFF, 0xFF336699, 0xFF336699},
      {TBlendEngine::Mmx, 0x00FFFFFF, 0xFF336699, 0xFF336699},
      // Software keeps the destination's alpha whatever the source's.
      {TBlendEngine::Software, 0xFF000000, 0x40FFFFFF, 0x40000000},
      // A quarter (64) of red over blue: round(255*64/255) = 64 and round(255*191/255) = 191 in
      // software; (255*64)>>8 = 63, (255*192)>>8 = 191 and alpha (64*64 + 255*192)>>8 = 207 with MMX.
      {TBlendEngine::Software, 0x40FF0000, 0xFF0000FF, 0xFF4000BF},
      {TBlendEngine::Mmx, 0x40FF0000, 0xFF0000FF, 0xCF3F00BF},
  };
  for (const Case& c : cases) {
    TAlphaUnit unit = WithEngine(c.engine);
    EXPECT_EQ(Blend(unit, c.source, c.destination), c.expected)
        << "engine " << static_cast<int>(c.engine) << " source " << std::hex << c.source << " over "
        << c.destination;
  }
}

TEST(AlphaEngines, ThePixelFunctionsAgreeWithTheBitmapBlend) {
  for (uint32_t alpha : {0u, 1u, 127u, 128u, 254u, 255u})
    for (uint32_t c : {0u, 1u, 100u, 255u}) {
      const uint32_t s = (alpha << 24) | (c << 16) | ((255 - c) << 8) | c, d = 0xFF204060;
      TAlphaUnit soft = WithEngine(TBlendEngine::Software), mmx = WithEngine(TBlendEngine::Mmx);
      EXPECT_EQ(Blend(soft, s, d), ide::SoftwareBlendPixel(s, d));
      EXPECT_EQ(Blend(mmx, s, d), ide::MmxBlendPixel(s, d));
    }
}

TEST(AlphaEngines, DesaturateWeighsRedGreenBlueAndRoundsHalvesToEven) {
  struct Case {
    uint32_t pixel, expected;
  };
  const std::vector<Case> cases = {
      {0xFFFF0000, 0xFF8F8F8F},                // 255 * 0.56 = 142.8 -> 143
      {0xFF00FF00, 0xFF545454},                // 84.15 -> 84
      {0xFF0000FF, 0xFF1C1C1C},                // 28.05 -> 28
      {0x80FFFFFF, 0x80FFFFFF},                // white stays white, alpha kept
      {0xFF000032, 0xFF060606},                // 50 * 0.11 = 5.5 -> 6 (even)
      {0xFF00000A, 0xFF010101},                // 1.1 -> 1
      {0xFF000000 | (0x96 << 0), 0xFF101010},  // 150 * 0.11 = 16.5 -> 16 (even)
  };
  for (const Case& c : cases) EXPECT_EQ(ide::DesaturatePixel(c.pixel), c.expected) << std::hex << c.pixel;

  cvtest::OffscreenApp();
  TAlphaUnit unit = WithEngine(TBlendEngine::Software);
  unit.SetBlendDesaturate(true);
  EXPECT_EQ(Blend(unit, 0xFFFF0000, kOpaqueBlack), 0xFF8F8F8F);
  unit.SetBlendDesaturate(false);
  EXPECT_EQ(Blend(unit, 0xFFFF0000, kOpaqueBlack), 0xFFFF0000);
}

TEST(AlphaEngines, SelectedButUnavailableDrawsNothing) {
  cvtest::OffscreenApp();
  TAlphaUnit noMmx = WithEngine(TBlendEngine::Mmx, /*mmx=*/false);
  EXPECT_EQ(Blend(noMmx, kOpaqueWhite, kOpaqueBlack), kOpaqueBlack);
  TAlphaUnit noSystem = WithEngine(TBlendEngine::Gdi, true, /*system=*/false);
  EXPECT_EQ(Blend(noSystem, kOpaqueWhite, kOpaqueBlack), kOpaqueBlack);
  TAlphaUnit software = WithEngine(TBlendEngine::Software, false, false);
  EXPECT_EQ(Blend(software, kOpaqueWhite, kOpaqueBlack), kOpaqueWhite);
}

TEST(AlphaEngines, StartChoiceAndEveryAlphaEngineValue) {
  cvtest::OffscreenApp();
  EXPECT_EQ(TAlphaUnit(true, true).Engine(), TBlendEngine::Mmx);
  EXPECT_EQ(TAlphaUnit(false, true).Engine(), TBlendEngine::Software);
  EXPECT_TRUE(TAlphaUnit(false, true).IsSoftwareBlend());
  EXPECT_EQ(TAlphaUnit::DetectMmx(), true);  // every x86-64 has MMX

  struct Case {
    const char* stored;  // nullptr: no value; "s:" a string value
    bool mmx;
    TBlendEngine expected;
  };
  const std::vector<Case> cases = {
      {"0", true, TBlendEngine::Software}, {"1", true, TBlendEngine::Mmx},
      {"2", true, TBlendEngine::Gdi},      {"1", false, TBlendEngine::Mmx},  // selected, not available
      {"3", true, TBlendEngine::Mmx},      {"-1", false, TBlendEngine::Software},
      {"s:2", true, TBlendEngine::Mmx},    {nullptr, false, TBlendEngine::Software},
  };
  for (const Case& c : cases) {
    plat::Settings store("");
    if (c.stored && std::string(c.stored).rfind("s:", 0) == 0)
      store.WriteString(ide::kRenderKey, ide::kAlphaEngineValue, c.stored + 2);
    else if (c.stored)
      store.WriteInteger(ide::kRenderKey, ide::kAlphaEngineValue, std::stoi(c.stored));
    TAlphaUnit unit(c.mmx, true);
    unit.ApplySettings(store);
    EXPECT_EQ(unit.Engine(), c.expected) << (c.stored ? c.stored : "missing") << " mmx " << c.mmx;
    // The value is only read.
    EXPECT_EQ(store.ValueExists(ide::kRenderKey, ide::kAlphaEngineValue), c.stored != nullptr);
  }
  // "AlphaEngine" = 1 without MMX: the pictures are not drawn at all.
  plat::Settings store("");
  store.WriteInteger(ide::kRenderKey, ide::kAlphaEngineValue, 1);
  TAlphaUnit unit(false, true);
  unit.ApplySettings(store);
  EXPECT_EQ(Blend(unit, kOpaqueWhite, kOpaqueBlack), kOpaqueBlack);
}

TEST(AlphaEngines, BitmapsOfOtherSizesAndFormats) {
  cvtest::OffscreenApp();
  TAlphaUnit unit = WithEngine(TBlendEngine::Software);
  QImage empty;
  QImage dst = Filled(2, 2, kOpaqueBlack);
  unit.BlendBitmap(empty, dst);
  EXPECT_EQ(dst.pixel(0, 0), kOpaqueBlack);
  QImage none(0, 0, QImage::Format_ARGB32);
  unit.BlendBitmap(Filled(2, 2, kOpaqueWhite), none);
  EXPECT_TRUE(none.isNull());

  // Only the common area is blended; rows count from the top.
  QImage src = Filled(3, 1, kOpaqueWhite);
  src.setPixel(0, 0, 0xFFFF0000);
  QImage small = Filled(2, 2, kOpaqueBlack);
  unit.BlendBitmap(src, small);
  EXPECT_EQ(small.pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(small.pixel(1, 0), kOpaqueWhite);
  EXPECT_EQ(small.pixel(0, 1), kOpaqueBlack);

  // A 24-bit destination becomes 32-bit.
  QImage rgb(1, 1, QImage::Format_RGB888);
  rgb.fill(Qt::black);
  unit.BlendBitmap(Filled(1, 1, kOpaqueWhite), rgb);
  EXPECT_EQ(rgb.format(), QImage::Format_ARGB32);
  EXPECT_EQ(rgb.pixel(0, 0), kOpaqueWhite);
}

TEST(AlphaDrawing, ABitmapIsBlendedOntoTheCanvasAreaAndClipped) {
  cvtest::OffscreenApp();
  ide::SetBlendEngineSoftware();
  QImage canvas = Filled(4, 4, 0xFF0000FF);
  QImage bitmap = Filled(2, 2, 0x80FF0000);
  ide::DrawAlphaBitmap(bitmap, canvas, 3, 3);  // only one pixel lies on the canvas
  EXPECT_EQ(canvas.pixel(3, 3), ide::SoftwareBlendPixel(0x80FF0000, 0xFF0000FF));
  EXPECT_EQ(canvas.pixel(2, 2), 0xFF0000FFu);
  ide::DrawAlphaBitmap(bitmap, canvas, 10, 10);  // entirely outside
  EXPECT_EQ(canvas.pixel(3, 3), ide::SoftwareBlendPixel(0x80FF0000, 0xFF0000FF));

  QImage rgb(3, 3, QImage::Format_RGB888);  // "made 32-bit in place"
  rgb.fill(Qt::green);
  bitmap = rgb;
  ide::DrawAlphaBitmap(bitmap, canvas, 0, 0);
  EXPECT_EQ(bitmap.format(), QImage::Format_ARGB32);
  EXPECT_EQ(canvas.pixel(1, 1), 0xFF00FF00u);

  // On a painter the area is the background colour.
  QImage target = Filled(2, 2, 0xFFFFFFFF);
  {
    QPainter painter(&target);
    QImage half = Filled(1, 1, 0x80FFFFFF);
    ide::DrawAlphaBitmap(half, painter, 1, 1, Qt::black);
  }
  EXPECT_EQ(target.pixel(1, 1), 0xFF808080u);
  EXPECT_EQ(target.pixel(0, 0), 0xFFFFFFFFu);
  ide::SetBlendEngineMmx();
}

TEST(AlphaDrawing, ImageListPicturesByIndex) {
  cvtest::OffscreenApp();
  ide::SetBlendEngineSoftware();
  ide::TImageList list(2, 2);
  EXPECT_EQ(list.Add(Filled(2, 2, 0xFFFF0000)), 0);
  EXPECT_EQ(list.Add(Filled(5, 5, 0x800000FF)), 1);  // cut to the list's size
  EXPECT_EQ(list.Add(QImage()), 2);                  // an empty picture is transparent
  EXPECT_EQ(list.Image(1).size(), QSize(2, 2));

  QImage canvas = Filled(6, 2, kOpaqueBlack);
  ide::DrawImageListAlpha(list, canvas, 0, 0, 0);
  ide::DrawImageListAlpha(list, canvas, 2, 1, 0);
  ide::DrawImageListAlpha(list, canvas, 4, 2, 0);
  ide::DrawImageListAlpha(list, canvas, 4, 7, 0);   // no such image
  ide::DrawImageListAlpha(list, canvas, 4, -1, 0);  // no such image
  EXPECT_EQ(canvas.pixel(1, 1), 0xFFFF0000u);
  EXPECT_EQ(canvas.pixel(3, 0), 0xFF000080u);
  EXPECT_EQ(canvas.pixel(5, 1), kOpaqueBlack);
  ide::SetBlendEngineMmx();
}

}  // namespace
