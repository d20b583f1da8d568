#pragma once
// Alpha drawing: a 32-bit picture blended onto a canvas by one of three engines, optionally
// turned grey first. The engines are pure functions over ARGB pixels (QImage::Format_ARGB32,
// stored blue, green, red, alpha, rows from the top), each with its own arithmetic:
//   software  round(s * a + (1 - a) * d) on blue, green and red, a = A / 255, alpha kept;
//   MMX       (s * A + d * (256 - A)) >> 8 on all four bytes (opaque white comes out 254);
//   system    a premultiplied copy drawn by QPainter's source-over.
// The MMX engine is plain C++ computing the MMX formula; it is available where the processor
// has MMX (every x86-64). Exactly one engine is selected; one that is selected but unavailable
// draws nothing. The choice is made once per program from the processor and the settings value
// "AlphaEngine" (read, never written).
#include <QColor>
#include <QImage>
#include <cstdint>
#include <vector>

class QPainter;

namespace plat {
class Settings;
}

namespace ide {

inline constexpr const char* kRenderKey = "\\Software\\OstraleUK\\Render";
inline constexpr const char* kAlphaEngineValue = "AlphaEngine";

enum class TBlendEngine { Software = 0, Mmx = 1, Gdi = 2 };

// One pixel of each engine: source over destination, both 0xAARRGGBB.
uint32_t SoftwareBlendPixel(uint32_t source, uint32_t destination);
uint32_t MmxBlendPixel(uint32_t source, uint32_t destination);
// Blue, green and red become round(R * 0.56 + G * 0.33 + B * 0.11), halves to even; alpha kept.
uint32_t DesaturatePixel(uint32_t pixel);

// The drawing unit's state: one per program (AlphaUnit()), or made freely in tests.
class TAlphaUnit {
 public:
  // Starts with the MMX engine when it is available, else the software engine.
  explicit TAlphaUnit(bool hasMmx = DetectMmx(), bool hasSystemBlend = true);
  static bool DetectMmx();

  // "AlphaEngine" under kRenderKey: 0 software, 1 MMX, 2 system; anything else keeps the choice.
  void ApplySettings(const plat::Settings& store);

  void SetBlendEngineSoftware() { engine_ = TBlendEngine::Software; }
  void SetBlendEngineMmx() { engine_ = TBlendEngine::Mmx; }
  void SetBlendEngineGdi() { engine_ = TBlendEngine::Gdi; }
  TBlendEngine Engine() const { return engine_; }
  bool IsSoftwareBlend() const { return engine_ == TBlendEngine::Software; }
  bool HasMmx() const { return hasMmx_; }
  bool HasSystemBlend() const { return hasSystemBlend_; }

  void SetBlendDesaturate(bool on) { desaturate_ = on; }
  bool BlendDesaturate() const { return desaturate_; }
  int GlobalAlpha() const { return globalAlpha_; }

  // Blends the source over the destination (their common area) with the selected engine. The
  // destination becomes 32-bit ARGB when it is not.
  void BlendBitmap(const QImage& source, QImage& destination) const;

 private:
  bool hasMmx_;
  bool hasSystemBlend_;
  TBlendEngine engine_;
  bool desaturate_ = false;
  int globalAlpha_ = 255;
};

// The program's unit, set up on first use from the user's settings store.
TAlphaUnit& AlphaUnit();

// The program's unit, as the windows call it.
void SetBlendEngineSoftware();
void SetBlendEngineMmx();
void SetBlendEngineGdi();
bool IsSoftwareBlend();
void SetBlendDesaturate(bool on);
void BlendBitmap(const QImage& source, QImage& destination);

// The bitmap (made 32-bit in place) blended onto the canvas area at (x, y): the area is copied
// out, blended and copied back; parts outside the canvas are left out.
void DrawAlphaBitmap(QImage& bitmap, QImage& canvas, int x, int y);
// The same on a painter, whose area cannot be read back: the area is taken as the background
// colour (a window's own background when it paints itself).
void DrawAlphaBitmap(QImage& bitmap, QPainter& canvas, int x, int y, QColor background);

// A list of pictures of one size, as toolbars and trees keep their icons.
class TImageList {
 public:
  TImageList(int width, int height) : width_(width), height_(height) {}
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const { return static_cast<int>(images_.size()); }
  // Adds a picture, cut or padded (transparent) to the list's size; returns its index.
  int Add(const QImage& image);
  const QImage& Image(int index) const { return images_[static_cast<size_t>(index)]; }

 private:
  int width_;
  int height_;
  std::vector<QImage> images_;
};

// One picture of the list with its alpha at (x, y); an index outside the list draws nothing.
void DrawImageListAlpha(const TImageList& list, QImage& canvas, int x, int index, int y);
void DrawImageListAlpha(const TImageList& list, QPainter& canvas, int x, int index, int y, QColor background);

}  // namespace ide
