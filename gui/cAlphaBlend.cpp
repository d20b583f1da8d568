// The alpha drawing engines and the program's drawing unit (see cAlphaBlend.h).
#include "gui/cAlphaBlend.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/Settings.h"

namespace ide {

namespace {

constexpr uint32_t Channel(uint32_t pixel, int shift) {
  return (pixel >> shift) & 0xFF;
}

constexpr uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

uint32_t SoftwareChannel(uint32_t s, uint32_t d, double a) {
  return static_cast<uint32_t>(std::lround(s * a + (1.0 - a) * d));
}

// (s * A + d * (256 - A)) >> 8, limited to 0..255 as the packing instructions do.
uint32_t MmxChannel(uint32_t s, uint32_t d, uint32_t alpha) {
  return std::min<uint32_t>((s * alpha + d * (256 - alpha)) >> 8, 255);
}

// The source with blue, green and red multiplied by A / 255 and rounded.
QImage Premultiplied(const QImage& source) {
  QImage out(source.size(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < source.height(); ++y) {
    const auto* in = reinterpret_cast<const uint32_t*>(source.constScanLine(y));
    auto* row = reinterpret_cast<uint32_t*>(out.scanLine(y));
    for (int x = 0; x < source.width(); ++x) {
      const uint32_t p = in[x], a = Channel(p, 24);
      const auto scale = [a](uint32_t c) { return static_cast<uint32_t>(std::lround(c * a / 255.0)); };
      row[x] = Pack(a, scale(Channel(p, 16)), scale(Channel(p, 8)), scale(Channel(p, 0)));
    }
  }
  return out;
}

template <typename PixelFunction>
void BlendRows(const QImage& source, QImage& destination, QSize area, PixelFunction blend) {
  for (int y = 0; y < area.height(); ++y) {
    const auto* in = reinterpret_cast<const uint32_t*>(source.constScanLine(y));
    auto* out = reinterpret_cast<uint32_t*>(destination.scanLine(y));
    for (int x = 0; x < area.width(); ++x) out[x] = blend(in[x], out[x]);
  }
}

}  // namespace

uint32_t SoftwareBlendPixel(uint32_t source, uint32_t destination) {
  const double a = Channel(source, 24) / 255.0;
  return Pack(Channel(destination, 24), SoftwareChannel(Channel(source, 16), Channel(destination, 16), a),
              SoftwareChannel(Channel(source, 8), Channel(destination, 8), a),
              SoftwareChannel(Channel(source, 0), Channel(destination, 0), a));
}

uint32_t MmxBlendPixel(uint32_t source, uint32_t destination) {
  const uint32_t a = Channel(source, 24);
  return Pack(MmxChannel(a, Channel(destination, 24), a),
              MmxChannel(Channel(source, 16), Channel(destination, 16), a),
              MmxChannel(Channel(source, 8), Channel(destination, 8), a),
              MmxChannel(Channel(source, 0), Channel(destination, 0), a));
}

// Computed in hundredths, so the weights are exact and a half (sum ending in 50) goes to even.
uint32_t DesaturatePixel(uint32_t pixel) {
  const uint32_t sum = Channel(pixel, 16) * 56 + Channel(pixel, 8) * 33 + Channel(pixel, 0) * 11;
  uint32_t grey = sum / 100;
  const uint32_t rest = sum % 100;
  if (rest > 50 || (rest == 50 && grey % 2 == 1)) ++grey;
  return Pack(Channel(pixel, 24), grey, grey, grey);
}

// ---- the unit -----------------------------------------------------------------------------

TAlphaUnit::TAlphaUnit(bool hasMmx, bool hasSystemBlend)
    : hasMmx_(hasMmx),
      hasSystemBlend_(hasSystemBlend),
      engine_(hasMmx ? TBlendEngine::Mmx : TBlendEngine::Software) {}

bool TAlphaUnit::DetectMmx() {
#if defined(__x86_64__) || defined(__i386__)
  return __builtin_cpu_supports("mmx");
#else
  return false;
#endif
}

void TAlphaUnit::ApplySettings(const plat::Settings& store) {
  const std::optional<int32_t> choice = store.ReadInteger(kRenderKey, kAlphaEngineValue);
  if (!choice) return;
  switch (*choice) {
    case 0:
      SetBlendEngineSoftware();
      break;
    case 1:
      SetBlendEngineMmx();
      break;
    case 2:
      SetBlendEngineGdi();
      break;
    default:
      break;
  }
}

void TAlphaUnit::BlendBitmap(const QImage& sourceIn, QImage& destination) const {
  if (sourceIn.isNull() || destination.isNull()) return;
  QImage source = sourceIn.convertToFormat(QImage::Format_ARGB32);
  if (destination.format() != QImage::Format_ARGB32) destination.convertTo(QImage::Format_ARGB32);
  const QSize area = source.size().boundedTo(destination.size());
  if (desaturate_) {
    for (int y = 0; y < source.height(); ++y) {
      auto* row = reinterpret_cast<uint32_t*>(source.scanLine(y));
      for (int x = 0; x < source.width(); ++x) row[x] = DesaturatePixel(row[x]);
    }
  }
  if (engine_ == TBlendEngine::Mmx && hasMmx_) {
    BlendRows(source, destination, area, MmxBlendPixel);
  } else if (engine_ == TBlendEngine::Gdi && hasSystemBlend_) {
    // The destination's bytes are taken as they are, as the system function takes them.
    QImage raw(destination.bits(), destination.width(), destination.height(), destination.bytesPerLine(),
               QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&raw);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QRect(QPoint(0, 0), area), Premultiplied(source), QRect(QPoint(0, 0), area));
  } else if (engine_ == TBlendEngine::Software) {
    BlendRows(source, destination, area, SoftwareBlendPixel);
  }
  // Else the selected engine is unavailable: nothing is drawn.
}

TAlphaUnit& AlphaUnit() {
  static TAlphaUnit unit = [] {
    TAlphaUnit u;
    u.ApplySettings(plat::Settings::User());
    return u;
  }();
  return unit;
}

void SetBlendEngineSoftware() {
  AlphaUnit().SetBlendEngineSoftware();
}
void SetBlendEngineMmx() {
  AlphaUnit().SetBlendEngineMmx();
}
void SetBlendEngineGdi() {
  AlphaUnit().SetBlendEngineGdi();
}
bool IsSoftwareBlend() {
  return AlphaUnit().IsSoftwareBlend();
}
void SetBlendDesaturate(bool on) {
  AlphaUnit().SetBlendDesaturate(on);
}
void BlendBitmap(const QImage& source, QImage& destination) {
  AlphaUnit().BlendBitmap(source, destination);
}

// ---- drawing onto canvases ----------------------------------------------------------------

void DrawAlphaBitmap(QImage& bitmap, QImage& canvas, int x, int y) {
  if (bitmap.isNull() || canvas.isNull()) return;
  if (bitmap.format() != QImage::Format_ARGB32) bitmap.convertTo(QImage::Format_ARGB32);
  const QRect area = QRect(x, y, bitmap.width(), bitmap.height()).intersected(canvas.rect());
  if (area.isEmpty()) return;
  QImage temp =
      canvas.copy(QRect(x, y, bitmap.width(), bitmap.height())).convertToFormat(QImage::Format_ARGB32);
  BlendBitmap(bitmap, temp);
  QPainter painter(&canvas);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(area.topLeft(), temp, area.translated(-x, -y));
}

void DrawAlphaBitmap(QImage& bitmap, QPainter& canvas, int x, int y, QColor background) {
  if (bitmap.isNull()) return;
  if (bitmap.format() != QImage::Format_ARGB32) bitmap.convertTo(QImage::Format_ARGB32);
  QImage temp(bitmap.size(), QImage::Format_ARGB32);
  temp.fill(background);
  BlendBitmap(bitmap, temp);
  canvas.drawImage(x, y, temp);
}

int TImageList::Add(const QImage& image) {
  QImage fitted(std::max(width_, 0), std::max(height_, 0), QImage::Format_ARGB32);
  fitted.fill(Qt::transparent);
  if (!fitted.isNull() && !image.isNull()) {
    QPainter painter(&fitted);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, image.convertToFormat(QImage::Format_ARGB32));
  }
  images_.push_back(fitted);
  return Count() - 1;
}

namespace {

// The image in a fresh 32-bit bitmap of the list's size, with its own alpha channel.
QImage ListPicture(const TImageList& list, int index) {
  if (index < 0 || index >= list.Count()) return {};
  return list.Image(index).convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

void DrawImageListAlpha(const TImageList& list, QImage& canvas, int x, int index, int y) {
  QImage picture = ListPicture(list, index);
  DrawAlphaBitmap(picture, canvas, x, y);
}

void DrawImageListAlpha(const TImageList& list, QPainter& canvas, int x, int index, int y,
                        QColor background) {
  QImage picture = ListPicture(list, index);
  DrawAlphaBitmap(picture, canvas, x, y, background);
}

}  // namespace ide
