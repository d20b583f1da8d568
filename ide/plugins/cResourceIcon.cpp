// The plug-in pictures and their resampler (see cResourceIcon.h).
#include "ide/plugins/cResourceIcon.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <cmath>

#include "compiler/driver/cFileTypes.h"
#include "platform/Paths.h"

namespace ide {

namespace {

constexpr double kPi = 3.14159265358979323846;

double Sinc(double x) {
  if (x == 0) return 1;
  return std::sin(kPi * x) / (kPi * x);
}

const TResampleFilter kFilters[] = {
    {"B-Spline", 2, BSplineFilter},
    {"Lanczos3", 3, Lanczos3Filter},
    {"Mitchell", 2, MitchellFilter},
};

uint8_t ToByte(double sum) {
  const double r = std::nearbyint(sum);  // the default rounding: halves to even
  return static_cast<uint8_t>(r > 255 ? 255 : r < 0 ? 0 : r);
}

// The file along PATH (or as given when it names a folder).
std::string FindProgram(const std::string& name) {
  if (name.empty()) return {};
  if (plat::FileExists(name)) return name;
  if (name.find('/') != std::string::npos) return {};
  const std::string path = plat::GetEnv("PATH");
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = path.find(':', start);
    const std::string folder = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!folder.empty() && plat::FileExists(plat::JoinPath(folder, name)))
      return plat::JoinPath(folder, name);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {};
}

}  // namespace

double BSplineFilter(double x) {
  const double a = std::fabs(x);
  if (a < 1) return 0.5 * a * a * a - x * x + 2.0 / 3.0;
  if (a < 2) return (2 - a) * (2 - a) * (2 - a) / 6;
  return 0;
}

double Lanczos3Filter(double x) {
  if (std::fabs(x) < 3) return Sinc(x) * Sinc(x / 3);
  return 0;
}

double MitchellFilter(double x) {
  const double a = std::fabs(x);
  if (a < 1) return (7 * a * a * a - 12 * x * x + 16.0 / 3.0) / 6;
  if (a < 2) return (-(7.0 / 3.0) * a * a * a + 12 * x * x - 20 * a + 32.0 / 3.0) / 6;
  return 0;
}

const TResampleFilter* FindResampleFilter(const std::string& name) {
  for (const TResampleFilter& f : kFilters)
    if (name == f.name) return &f;
  return nullptr;
}

double ResampleScale(int sourceSize, int destSize) {
  if (sourceSize == 1) return static_cast<double>(destSize) / sourceSize;
  return static_cast<double>(destSize - 1) / (sourceSize - 1);
}

std::vector<std::vector<TContributor>> ResampleContributors(int sourceSize, int destSize,
                                                            const TResampleFilter& filter) {
  std::vector<std::vector<TContributor>> all(static_cast<size_t>(std::max(destSize, 0)));
  if (sourceSize <= 0) return all;
  double scale = ResampleScale(sourceSize, destSize);
  // One destination pixel from several: (1 - 1) / (s - 1) is 0, so the factor d / s takes over.
  if (scale <= 0) scale = static_cast<double>(destSize) / sourceSize;
  const double r = filter.support;
  for (int i = 0; i < destSize; ++i) {
    const double c = i / scale;
    const double width = scale >= 1 ? r : r / scale;
    for (int j = static_cast<int>(std::floor(c - width)); j <= static_cast<int>(std::ceil(c + width)); ++j) {
      const double w = scale >= 1 ? filter.value(c - j) : filter.value((c - j) * scale) * scale;
      if (w == 0) continue;
      int k = j < 0 ? -j : j >= sourceSize ? 2 * sourceSize - j - 1 : j;
      k = std::clamp(k, 0, sourceSize - 1);  // a picture narrower than the filter
      all[static_cast<size_t>(i)].push_back({k, w});
    }
  }
  return all;
}

void Resample(const QImage& sourceIn, QImage& dest, const TResampleFilter& filter) {
  if (sourceIn.isNull() || sourceIn.width() == 0 || sourceIn.height() == 0 || dest.isNull()) return;
  const QImage source = sourceIn.convertToFormat(QImage::Format_ARGB32);
  if (dest.format() != QImage::Format_ARGB32) dest = dest.convertToFormat(QImage::Format_ARGB32);
  const int ws = source.width(), hs = source.height(), wd = dest.width(), hd = dest.height();
  QImage work(wd, hs, QImage::Format_ARGB32);
  const auto columns = ResampleContributors(ws, wd, filter);
  for (int y = 0; y < hs; ++y) {
    const uchar* in = source.constScanLine(y);
    uchar* out = work.scanLine(y);
    for (int x = 0; x < wd; ++x)
      for (int b = 0; b < 4; ++b) {
        double sum = 0;
        for (const TContributor& c : columns[static_cast<size_t>(x)]) sum += c.weight * in[c.index * 4 + b];
        out[x * 4 + b] = ToByte(sum);
      }
  }
  const auto rows = ResampleContributors(hs, hd, filter);
  for (int y = 0; y < hd; ++y) {
    uchar* out = dest.scanLine(y);
    for (int x = 0; x < wd; ++x)
      for (int b = 0; b < 4; ++b) {
        double sum = 0;
        for (const TContributor& c : rows[static_cast<size_t>(y)])
          sum += c.weight * work.constScanLine(c.index)[x * 4 + b];
        out[x * 4 + b] = ToByte(sum);
      }
  }
}

void AlphaFromMask(QImage& picture, const QImage& maskIn) {
  if (picture.isNull()) return;
  const QImage mask = maskIn.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < picture.height(); ++y) {
    uchar* p = picture.scanLine(y);
    for (int x = 0; x < picture.width(); ++x) {
      const bool white = x < mask.width() && y < mask.height() && (mask.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
      p[x * 4 + 3] = white ? 0 : 255;
    }
  }
}

void SetOpacity(QImage& picture, int percent) {
  if (percent < 0 || percent > 100 || picture.isNull()) return;
  for (int y = 0; y < picture.height(); ++y) {
    uchar* p = picture.scanLine(y);
    for (int x = 0; x < picture.width(); ++x)
      p[x * 4 + 3] = static_cast<uchar>(std::nearbyint(p[x * 4 + 3] * percent / 100.0));
  }
}

std::function<QImage(const std::string&, int)> TResourceIcon::AssociatedIcon = [](const std::string& file,
                                                                                  int size) {
  // The icon provider needs the GUI; a manager in a program without it has no desktop icons.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return QImage();
  // The icon theme's icon of the program's name first (what the desktop shows for a tool), else
  // the icon provider's icon of the file.
  const QFileInfo info(QString::fromStdString(file));
  QIcon icon = QIcon::fromTheme(info.completeBaseName());
  if (icon.isNull() || icon.pixmap(size, size).isNull()) icon = QFileIconProvider().icon(info);
  return icon.isNull() ? QImage() : icon.pixmap(size, size).toImage();
};

void TResourceIcon::LoadAssociated(const std::string& name) {
  // The desktop's PATH takes the place of the Windows and system folders.
  FileName = FindProgram(name);
  IconFile.clear();
  Load();
}

void TResourceIcon::LoadSibling(const std::string& path) {
  FileName.clear();
  const std::string ico = cv::SourceWithoutExtension(path) + ".ico";
  IconFile = !path.empty() && plat::FileExists(ico) ? ico : std::string();
  Load();
}

void TResourceIcon::Load() {
  Source = QImage();
  Picture = QImage();
  QImage icon;
  if (!IconFile.empty() && plat::FileExists(IconFile)) {
    QImageReader reader(QString::fromStdString(IconFile), "ico");
    reader.read(&icon);  // a file that is not an icon gives none
  } else if (!FileName.empty() && plat::FileExists(FileName) && AssociatedIcon) {
    icon = AssociatedIcon(FileName, kIconSize);
  }
  if (icon.isNull()) return;
  Source = QImage(kIconSize, kIconSize, QImage::Format_ARGB32);
  Source.fill(0);
  {
    QPainter painter(&Source);
    painter.drawImage(QRect(0, 0, kIconSize, kIconSize), icon);
  }
  bool anyAlpha = false;
  for (int y = 0; y < Source.height() && !anyAlpha; ++y)
    for (int x = 0; x < Source.width() && !anyAlpha; ++x) anyAlpha = Source.constScanLine(y)[x * 4 + 3] != 0;
  // No alpha at all: from the icon's mask (white where the icon is transparent).
  if (!anyAlpha) AlphaFromMask(Source, icon.createAlphaMask().scaled(kIconSize, kIconSize));
  Picture = Source.copy();
}

void TResourceIcon::ScaleTo(int width, int height) {
  if (Source.isNull() || width <= 0 || height <= 0) return;
  if (Source.size() == QSize(width, height)) {
    Picture = Source.copy();
    return;
  }
  Picture = QImage(width, height, QImage::Format_ARGB32);
  Picture.fill(0);
  Resample(Source, Picture, *FindResampleFilter("Lanczos3"));
}

}  // namespace ide
