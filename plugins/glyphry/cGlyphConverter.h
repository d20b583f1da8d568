#pragma once
// The font converter's engine, free of widgets: it measures the glyphs of a range of characters
// in the drawing font, renders them one at a time into their y-scan bytes, and grows the module
// text style by style (regular, italic, bold, bold italic) until "End Module".
//
// Glyphs are drawn with Qt's font engine on a white image in black, without anti-aliasing, so a
// pixel is pure black or pure white as on the 16-colour surface the tool was made for: the two ink
// tests (pure black while measuring, anything but white while rendering) then agree, and a glyph's
// bits do not depend on a smoothing setting. The font's size is set in pixels from its point size
// at 96 dots per inch (8 points: 11 pixels), so the result does not depend on the screen.
#include <QDate>
#include <QFont>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "plugins/glyphry/cGlyphTables.h"

namespace plg {

class TGlyphConverter {
 public:
  TGlyphConverter();

  // The drawing font.
  QString FontName = "Arial";
  int PointSize = 8;
  TGlyphStyle Style = TGlyphStyle::Regular;
  // The range text of the range dialog.
  std::string RangeText = "32 - 126";
  // Settings of the module header; the date comes from Today (the clock, unless a test sets it).
  std::string ModuleAuthor;
  std::string NoticeHolder;
  std::function<QDate()> Today;

  TGlyphList Glyphs;
  QImage GlyphBitmap;
  int32_t MaxWidth = 0;   // W
  int32_t MaxHeight = 0;  // H
  int32_t TopRow = 0;
  int GlyphIndex = 0;
  bool SizeOk = true;
  // The module text, one entry per line.
  std::vector<std::string> ModuleText{"NO DATA"};

  QFont DrawingFont() const;
  // The pixel size of a point size at 96 dots per inch, rounded as Windows' MulDiv rounds.
  static int PixelSize(int pointSize);

  // Builds Glyphs for the drawing font and the range; gives SizeOk.
  bool MeasureGlyphs();

  enum class TStep { Converted, StyleDone, ModuleDone, Aborted };
  // Renders and stores the record at GlyphIndex and advances; after a style's last record it
  // appends that style's tables and moves on to the next style (measured anew). Aborted, with
  // nothing done, while SizeOk is false.
  TStep ConvertNextGlyph();

  // The y-scan text of one record as it renders now; fills Ink.
  std::string RenderYScan(const TItem& item);
  // The ink of the glyph rendered last: its width in columns of the box's height in rows.
  int InkWidth() const { return inkWidth_; }
  int InkHeight() const { return inkHeight_; }
  bool Ink(int x, int y) const;

  std::string FontIdentifier() const;
  std::string StyleSuffix() const { return plg::StyleSuffix(Style); }
  void AddYScanTable();
  void AddXScanTable();
  void AddModuleHeader();

 private:
  void Draw(uint8_t code, int top);

  int inkWidth_ = 0;
  int inkHeight_ = 0;
  std::vector<uint8_t> ink_;
};

// The login name of the user, the default author and notice holder of the module header.
std::string DefaultModuleAuthor();

}  // namespace plg
