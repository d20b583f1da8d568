// The image button on the offscreen platform: which picture each state shows, the pressed state
// only with an ImageDown picture, the disabled picture only when it has pixels, the automatic
// size by alignment, swallowed mouse events, and the grey drawing that leaves the unit's flag
// off afterwards. Screenshots of the states go to the test-artefact folder.
#include "gui/cAlphaPaint.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include "gui/cAlphaBlend.h"
#include "support/OffscreenApp.h"
#include "support/Screenshots.h"

namespace {

using ide::TAlphaPaint;

QImage Solid(int w, int h, QColor colour) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

class AlphaPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    cvtest::OffscreenApp();
    ide::SetBlendEngineSoftware();  // exact colours: opaque pictures come out as they are
  }
  void TearDown() override { ide::SetBlendEngineMmx(); }

  static QRgb Centre(const TAlphaPaint& p) { return p.Render().pixel(p.width() / 2, p.height() / 2); }
};

TEST_F(AlphaPaint, EachStateShowsItsPicture) {
  TAlphaPaint paint;
  paint.resize(16, 16);
  paint.SetImage(Solid(16, 16, Qt::red));
  paint.SetImageDown(Solid(16, 16, Qt::green));
  paint.SetImageDisabled(Solid(16, 16, Qt::blue));
  paint.show();
  EXPECT_EQ(Centre(paint), QColor(Qt::red).rgb());
  cvtest::SaveScreenshot(paint, "alphapaint_normal");

  QTest::mousePress(&paint, Qt::LeftButton, {}, QPoint(8, 8));
  EXPECT_EQ(paint.State(), TAlphaPaint::TState::Pressed);
  EXPECT_EQ(Centre(paint), QColor(Qt::green).rgb());
  cvtest::SaveScreenshot(paint, "alphapaint_pressed");
  QTest::mouseRelease(&paint, Qt::LeftButton, {}, QPoint(8, 8));
  EXPECT_EQ(paint.State(), TAlphaPaint::TState::Normal);
  EXPECT_EQ(Centre(paint), QColor(Qt::red).rgb());

  paint.setEnabled(false);
  EXPECT_EQ(Centre(paint), QColor(Qt::blue).rgb());
  cvtest::SaveScreenshot(paint, "alphapaint_disabled");
}

TEST_F(AlphaPaint, WithoutAnImageDownThereIsNoPressedState) {
  TAlphaPaint paint;
  paint.resize(8, 8);
  paint.SetImage(Solid(8, 8, Qt::red));
  int downs = 0, ups = 0;
  paint.OnMouseDown = [&](QMouseEvent&) { ++downs; };
  paint.OnMouseUp = [&](QMouseEvent&) { ++ups; };
  paint.show();
  QTest::mousePress(&paint, Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_EQ(paint.State(), TAlphaPaint::TState::Normal);
  EXPECT_EQ(Centre(paint), QColor(Qt::red).rgb());
  QTest::mouseRelease(&paint, Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_EQ(downs, 1);  // the events still go on
  EXPECT_EQ(ups, 1);
}

TEST_F(AlphaPaint, ADisabledControlWithAnEmptyDisabledPictureShowsImage) {
  TAlphaPaint paint;
  paint.resize(8, 8);
  paint.SetImage(Solid(8, 8, Qt::red));
  paint.SetImageDisabled(QImage(0, 0, QImage::Format_ARGB32));
  paint.setEnabled(false);
  EXPECT_EQ(Centre(paint), QColor(Qt::red).rgb());
}

TEST_F(AlphaPaint, SwallowedMouseEventsChangeNothing) {
  TAlphaPaint paint;
  paint.resize(8, 8);
  paint.SetImage(Solid(8, 8, Qt::red));
  paint.SetImageDown(Solid(8, 8, Qt::green));
  paint.SetDisableMouseEvents(true);
  int events = 0;
  paint.OnMouseDown = paint.OnMouseUp = paint.OnMouseMove = [&](QMouseEvent&) { ++events; };
  paint.show();
  QTest::mousePress(&paint, Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_EQ(paint.State(), TAlphaPaint::TState::Normal);
  QTest::mouseMove(&paint, QPoint(5, 5));
  QTest::mouseRelease(&paint, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(events, 0);
}

TEST_F(AlphaPaint, AutoSizeFollowsThePictureByAlignment) {
  struct Case {
    TAlphaPaint::TAlign align;
    QSize expected;
  };
  const Case cases[] = {
      {TAlphaPaint::TAlign::alNone, {24, 12}},   {TAlphaPaint::TAlign::alLeft, {24, 40}},
      {TAlphaPaint::TAlign::alRight, {24, 40}},  {TAlphaPaint::TAlign::alTop, {40, 12}},
      {TAlphaPaint::TAlign::alBottom, {40, 12}}, {TAlphaPaint::TAlign::alClient, {40, 40}},
  };
  for (const Case& c : cases) {
    TAlphaPaint paint;
    paint.setGeometry(5, 7, 40, 40);
    paint.SetAlign(c.align);
    paint.SetAutoSize(true);
    paint.SetImage(Solid(24, 12, Qt::red));
    EXPECT_EQ(paint.size(), c.expected) << static_cast<int>(c.align);
    EXPECT_EQ(paint.pos(), QPoint(5, 7));
  }
  TAlphaPaint off;
  off.resize(40, 40);
  off.SetImage(Solid(24, 12, Qt::red));
  EXPECT_EQ(off.size(), QSize(40, 40));
  TAlphaPaint empty;
  empty.resize(40, 40);
  empty.SetAutoSize(true);
  empty.SetImage(QImage());
  EXPECT_EQ(empty.size(), QSize(40, 40));
}

TEST_F(AlphaPaint, AlphaGreyAndStretchedDrawing) {
  TAlphaPaint paint;
  paint.resize(8, 8);
  QPalette palette = paint.palette();
  palette.setColor(paint.backgroundRole(), Qt::black);
  paint.setPalette(palette);
  paint.SetImage(Solid(8, 8, QColor(255, 255, 255, 128)));
  EXPECT_EQ(Centre(paint), qRgb(128, 128, 128));  // half white over the black background

  paint.SetImage(Solid(8, 8, Qt::red));
  paint.SetDesaturate(true);
  EXPECT_EQ(Centre(paint), qRgb(143, 143, 143));
  EXPECT_FALSE(ide::AlphaUnit().BlendDesaturate());  // switched off after the drawing
  cvtest::SaveScreenshot(paint, "alphapaint_desaturated");

  // Without alpha the picture is drawn as it is, stretched into its own size.
  paint.SetDesaturate(false);
  paint.SetAlphaBlending(false);
  paint.SetImage(Solid(4, 4, QColor(255, 255, 255, 128)));
  const QImage drawn = paint.Render();
  EXPECT_EQ(QColor(drawn.pixel(1, 1)).red(), 255);
  EXPECT_EQ(drawn.pixel(6, 6), qRgb(0, 0, 0));

  // Assigning copies the picture.
  QImage source = Solid(8, 8, Qt::blue);
  paint.SetImage(source);
  source.fill(Qt::yellow);
  EXPECT_EQ(paint.Image().pixel(0, 0), QColor(Qt::blue).rgb());
}

}  // namespace
