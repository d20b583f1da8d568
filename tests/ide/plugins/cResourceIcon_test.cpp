// The plug-in pictures: the filters' values, the resampler's scale factor, contributors and
// mirrored edges, its byte sums (rounded half to even, clamped, both passes), opacity, alpha from a
// mask, and icons read from an ".ico" beside a descriptor, from a file that is no icon, and from the
// desktop's icon of a program found along PATH.
#include "ide/plugins/cResourceIcon.h"

#include <gtest/gtest.h>

#include <QImageWriter>
#include <cmath>

#include "platform/Paths.h"
#include "support/EnvGuard.h"
#include "support/OffscreenApp.h"
#include "support/TestPaths.h"

namespace {

TEST(ResampleFilter, ValuesOfTheThreeFilters) {
  struct Case {
    const char* name;
    double x;
    double value;
  };
  const Case cases[] = {
      {"B-Spline", 0, 2.0 / 3},
      {"B-Spline", 1, 1.0 / 6},
      {"B-Spline", -1.5, 1.0 / 48},
      {"B-Spline", 2, 0},
      {"Lanczos3", 0, 1},
      {"Lanczos3", 0.5, 0.6079271},
      {"Lanczos3", -1.5, -0.1350949},
      {"Lanczos3", 3, 0},
      {"Mitchell", 0, 8.0 / 9},
      {"Mitchell", 1, 1.0 / 18},
      {"Mitchell", -0.5, 0.5347222},
      {"Mitchell", 1.5, -0.0347222},
      {"Mitchell", 2, 0},
  };
  for (const Case& c : cases) {
    const ide::TResampleFilter* f = ide::FindResampleFilter(c.name);
    ASSERT_NE(f, nullptr) << c.name;
    EXPECT_NEAR(f->value(c.x), c.value, 1e-6) << c.name << " " << c.x;
  }
  EXPECT_EQ(ide::FindResampleFilter("Lanczos3")->support, 3);
  EXPECT_EQ(ide::FindResampleFilter("Mitchell")->support, 2);
  EXPECT_EQ(ide::FindResampleFilter("lanczos3"), nullptr);
}

TEST(Resample, ThirtyTwoToTwentyFourMapsEndToEndWithMirroredEdges) {
  EXPECT_DOUBLE_EQ(ide::ResampleScale(32, 24), 23.0 / 31);
  EXPECT_DOUBLE_EQ(ide::ResampleScale(1, 24), 24.0);
  const ide::TResampleFilter& lanczos = *ide::FindResampleFilter("Lanczos3");
  const auto all = ide::ResampleContributors(32, 24, lanczos);
  ASSERT_EQ(all.size(), 24u);
  const double x = 23.0 / 31;
  // The first destination pixel lies on source pixel 0: j from -5 to 5 (3 / x is 4.04), weights
  // f(j x) x, the negative ones mirrored to -j; at 5 x > 3 the weight is 0 and dropped.
  ASSERT_EQ(all[0].size(), 9u);
  for (size_t n = 0; n < all[0].size(); ++n) {
    const int j = static_cast<int>(n) - 4;
    EXPECT_EQ(all[0][n].index, std::abs(j));
    EXPECT_NEAR(all[0][n].weight, lanczos.value(j * x) * x, 1e-12);
  }
  // The last one on source pixel 31; beyond it the index mirrors to 2 * 32 - j - 1.
  bool centre = false;
  for (const ide::TContributor& c : all[23]) {
    EXPECT_LT(c.index, 32);
    if (c.index == 31 && std::fabs(c.weight - x) < 1e-9) centre = true;
  }
  EXPECT_TRUE(centre);
}

double Quarter(double x) {
  return std::fabs(x) < 0.5 ? 1.25 : 0;
}

TEST(Resample, SumsAreRoundedHalfToEvenAndClampedInBothPasses) {
  const ide::TResampleFilter boost{"test", 0.5, Quarter};
  QImage source(2, 1, QImage::Format_ARGB32);
  uchar* in = source.scanLine(0);
  const uchar bytes[8] = {2, 6, 200, 0, 1, 3, 4, 255};
  std::copy(bytes, bytes + 8, in);
  QImage dest(2, 1, QImage::Format_ARGB32);
  dest.fill(0);
  ide::Resample(source, dest, boost);
  // Each pass multiplies by 1.25 and rounds: 2 -> 2.5 -> 2 -> 2.5 -> 2; 6 -> 7.5 -> 8 -> 10;
  // 200 -> 250 -> 312.5 -> 255; 1 -> 1.25 -> 1 -> 1; 3 -> 3.75 -> 4 -> 5; 4 -> 5 -> 6.25 -> 6.
  const uchar* out = dest.constScanLine(0);
  EXPECT_EQ(std::vector<int>(out, out + 8), (std::vector<int>{2, 10, 255, 0, 1, 5, 6, 255}));
  QImage empty;
  ide::Resample(empty, dest, boost);  // nothing to do
  EXPECT_EQ(dest.constScanLine(0)[1], 10);
}

TEST(PictureAlpha, OpacityAndMask) {
  QImage p(5, 1, QImage::Format_ARGB32);
  const uchar alphas[5] = {255, 150, 1, 3, 0};
  for (int x = 0; x < 5; ++x) p.scanLine(0)[x * 4 + 3] = alphas[x];
  ide::SetOpacity(p, 150);  // ignored
  ide::SetOpacity(p, -1);   // ignored
  EXPECT_EQ(p.constScanLine(0)[3], 255);
  ide::SetOpacity(p, 60);
  std::vector<int> got;
  for (int x = 0; x < 5; ++x) got.push_back(p.constScanLine(0)[x * 4 + 3]);
  // 255 * 0.6 = 153, 150 * 0.6 = 90, 0.6 -> 1, 1.8 -> 2.
  EXPECT_EQ(got, (std::vector<int>{153, 90, 1, 2, 0}));
  ide::SetOpacity(p, 50);
  EXPECT_EQ(p.constScanLine(0)[2 * 4 + 3], 0);  // 0.5 rounds to even
  EXPECT_EQ(p.constScanLine(0)[3 * 4 + 3], 1);

  QImage mask(3, 1, QImage::Format_RGB32);
  mask.setPixel(0, 0, qRgb(255, 255, 255));
  mask.setPixel(1, 0, qRgb(0, 0, 0));
  mask.setPixel(2, 0, qRgb(255, 255, 254));
  QImage picture(3, 1, QImage::Format_ARGB32);
  picture.fill(0);
  ide::AlphaFromMask(picture, mask);
  EXPECT_EQ(picture.constScanLine(0)[3], 0);
  EXPECT_EQ(picture.constScanLine(0)[7], 255);
  EXPECT_EQ(picture.constScanLine(0)[11], 255);
}

class ResourceIcon : public ::testing::Test {
 protected:
  void SetUp() override { cvtest::OffscreenApp(); }
  void TearDown() override { ide::TResourceIcon::AssociatedIcon = saved_; }
  std::string WriteIcon(const std::string& rel, QColor colour) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    const std::string path = dir_.write(rel, "");
    QImageWriter writer(QString::fromStdString(path), "ico");
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return path;
  }
  cvtest::ScratchDir dir_;
  std::function<QImage(const std::string&, int)> saved_ = ide::TResourceIcon::AssociatedIcon;
};

TEST_F(ResourceIcon, AnIconBesideTheDescriptorIsReadAtThirtyTwoAndScaled) {
  WriteIcon("tool.ico", QColor(10, 20, 30, 255));
  ide::TResourceIcon icon;
  icon.LoadSibling(dir_.file("tool.zrp"));
  EXPECT_EQ(icon.IconFile, dir_.file("tool.ico"));
  ASSERT_FALSE(icon.IsEmpty());
  EXPECT_EQ(icon.Source.size(), QSize(32, 32));
  EXPECT_EQ(QColor(icon.Source.pixel(5, 5)), QColor(10, 20, 30));
  icon.ScaleTo(24, 24);
  EXPECT_EQ(icon.Picture.size(), QSize(24, 24));
  icon.ScaleTo(32, 32);
  EXPECT_EQ(icon.Picture, icon.Source);

  // A file of that name that is no icon gives no picture; so does a missing one.
  dir_.write("bad.ico", "not an icon at all");
  icon.LoadSibling(dir_.file("bad.zrp"));
  EXPECT_TRUE(icon.IsEmpty());
  icon.LoadSibling(dir_.file("none.zrp"));
  EXPECT_TRUE(icon.IsEmpty());
  EXPECT_EQ(icon.IconFile, "");
}

TEST_F(ResourceIcon, TheProgramsIconIsFoundAlongPath) {
  cvtest::EnvGuard env;
  const std::string program = dir_.write("bin/mytool", "#!/bin/sh\n");
  env.set("PATH", "/nonexistent:" + dir_.file("bin"));
  std::string asked;
  ide::TResourceIcon::AssociatedIcon = [&](const std::string& file, int size) {
    asked = file;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 255, 128));
    return image;
  };
  ide::TResourceIcon icon;
  icon.LoadAssociated("mytool");
  EXPECT_EQ(icon.FileName, program);
  EXPECT_EQ(asked, program);
  ASSERT_FALSE(icon.IsEmpty());
  EXPECT_EQ(qAlpha(icon.Picture.pixel(0, 0)), 128);
  icon.LoadAssociated("othertool");
  EXPECT_EQ(icon.FileName, "");
  EXPECT_TRUE(icon.IsEmpty());
}

}  // namespace
