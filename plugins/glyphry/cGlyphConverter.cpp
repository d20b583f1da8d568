// The font converter's engine (see cGlyphConverter.h).
#include "plugins/glyphry/cGlyphConverter.h"

#include <pwd.h>
#include <unistd.h>

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <climits>

#include "platform/Cp1252.h"
#include "plugins/common/cAnsiText.h"

namespace plg {

namespace {

bool IsPureBlack(QRgb p) {
  return qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 0;
}
bool IsPureWhite(QRgb p) {
  return qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 255;
}

QString CharacterOf(uint8_t code) {
  return QString(QChar(static_cast<char16_t>(plat::Cp1252ToUnicode(code))));
}

}  // namespace

std::string DefaultModuleAuthor() {
  if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) return pw->pw_name;
  return {};
}

TGlyphConverter::TGlyphConverter()
    : ModuleAuthor(DefaultModuleAuthor()),
      NoticeHolder(DefaultModuleAuthor()),
      Today([] { return QDate::currentDate(); }) {
  GlyphBitmap = QImage(200, 100, QImage::Format_RGB32);
  GlyphBitmap.fill(Qt::white);
}

int TGlyphConverter::PixelSize(int pointSize) {
  return (pointSize * 96 + 36) / 72;
}

QFont TGlyphConverter::DrawingFont() const {
  QFont font(FontName);
  font.setPixelSize(std::max(1, PixelSize(PointSize)));
  font.setBold(Style == TGlyphStyle::Bold || Style == TGlyphStyle::BoldItalic);
  font.setItalic(Style == TGlyphStyle::Italic || Style == TGlyphStyle::BoldItalic);
  font.setKerning(false);
  font.setStyleStrategy(
      QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias | QFont::NoFontMerging));
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

std::string TGlyphConverter::FontIdentifier() const {
  return plg::FontIdentifier(QStringToAnsi(FontName));
}

void TGlyphConverter::Draw(uint8_t code, int top) {
  GlyphBitmap.fill(Qt::white);
  if (code == 0) return;  // the letter space draws nothing
  QPainter painter(&GlyphBitmap);
  const QFont font = DrawingFont();
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  // The character cell's top-left corner at (0, top): the base line lies one ascent below it.
  painter.drawText(0, top + QFontMetrics(font, &GlyphBitmap).ascent(), CharacterOf(code));
}

bool TGlyphConverter::MeasureGlyphs() {
  Glyphs.clear();
  int32_t w = 0, h = 0;
  const QFont font = DrawingFont();
  const QFontMetrics metrics(font, &GlyphBitmap);
  for (int code = 32; code <= 255; ++code) {
    if (!InRange(RangeText, code)) continue;
    auto item = std::make_unique<TItem>();
    item->Code = static_cast<uint8_t>(code);
    item->Comment = "' code for " + std::string(1, static_cast<char>(code));
    item->Width = metrics.horizontalAdvance(CharacterOf(item->Code));
    item->Height = metrics.height();
    w = std::max(w, item->Width);
    h = std::max(h, item->Height);
    Glyphs.push_back(std::move(item));
  }

  int32_t maxX = 0, maxY = 0;
  TopRow = INT32_MAX;
  GlyphBitmap = QImage(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
  for (auto& item : Glyphs) {
    int32_t width = 0;
    Draw(item->Code, 0);
    for (int y = 0; y < h && y < GlyphBitmap.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(GlyphBitmap.constScanLine(y));
      for (int x = 0; x < w && x < GlyphBitmap.width(); ++x) {
        if (!IsPureBlack(row[x])) continue;
        TopRow = std::min(TopRow, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        width = std::max(width, x);
      }
    }
    item->Width = width + 1;
  }
  if (TopRow == INT32_MAX) {
    // No character of the range left a black pixel: the box is the character cell's full height,
    // one column wide, with its top row at the cell's top.
    TopRow = 0;
    maxY = std::max(h, 1) - 1;
  }

  auto space = std::make_unique<TItem>();
  space->MakeLetterSpace(maxY - TopRow + 1);
  space->Comment = "' single pixel letter space";
  Glyphs.push_back(std::move(space));

  MaxWidth = maxX + 1;
  MaxHeight = maxY - TopRow + 1;
  for (auto& item : Glyphs) item->Height = MaxHeight;
  SizeOk = true;
  if (MaxWidth > kMaxGlyphBox) {
    MaxWidth = kMaxGlyphBox;
    SizeOk = false;
  }
  if (MaxHeight > kMaxGlyphBox) {
    MaxHeight = kMaxGlyphBox;
    SizeOk = false;
  }
  return SizeOk;
}

bool TGlyphConverter::Ink(int x, int y) const {
  if (x < 0 || y < 0 || x >= inkWidth_ || y >= inkHeight_) return false;
  return ink_[static_cast<size_t>(x) * inkHeight_ + y] != 0;
}

std::string TGlyphConverter::RenderYScan(const TItem& item) {
  Draw(item.Code, -TopRow);
  const int32_t width = std::max(0, item.Width);
  inkWidth_ = width;
  inkHeight_ = std::max(0, MaxHeight);
  ink_.assign(static_cast<size_t>(width) * inkHeight_, 0);
  std::string text = "&H" + Hex2(static_cast<uint32_t>(width));
  uint32_t v = 0;
  int n = 0;
  for (int32_t x = 0; x < width; ++x) {
    for (int32_t y = 0; y < MaxHeight; ++y) {
      v >>= 1;
      const bool ink = GlyphBitmap.valid(x, y) && !IsPureWhite(GlyphBitmap.pixel(x, y));
      if (ink) {
        v |= 0x80;
        ink_[static_cast<size_t>(x) * inkHeight_ + y] = 1;
      }
      if (++n == 8) {
        text += ",&H" + Hex2(v);
        v = 0;
        n = 0;
      }
    }
    if (n > 0) {
      v >>= 8 - n;
      text += ",&H" + Hex2(v);
      v = 0;
      n = 0;
    }
  }
  return text;
}

TGlyphConverter::TStep TGlyphConverter::ConvertNextGlyph() {
  if (!SizeOk || GlyphIndex < 0 || GlyphIndex >= static_cast<int>(Glyphs.size())) return TStep::Aborted;
  TItem& item = *Glyphs[GlyphIndex];
  item.SetYScan(RenderYScan(item));
  ++GlyphIndex;
  if (GlyphIndex < static_cast<int>(Glyphs.size())) return TStep::Converted;

  if (Style == TGlyphStyle::Regular) AddModuleHeader();
  AddYScanTable();
  AddXScanTable();
  if (Style == TGlyphStyle::BoldItalic) {
    ModuleText.emplace_back("End Module");
    return TStep::ModuleDone;
  }
  GlyphIndex = 0;
  Style = Style == TGlyphStyle::Regular  ? TGlyphStyle::Italic
          : Style == TGlyphStyle::Italic ? TGlyphStyle::Bold
                                         : TGlyphStyle::BoldItalic;
  SizeOk = MeasureGlyphs();
  return TStep::StyleDone;
}

void TGlyphConverter::AddYScanTable() {
  const auto lines = YScanTableLines(FontIdentifier(), StyleSuffix(), MaxHeight, Glyphs);
  ModuleText.insert(ModuleText.end(), lines.begin(), lines.end());
}

void TGlyphConverter::AddXScanTable() {
  const auto lines = XScanTableLines(FontIdentifier(), StyleSuffix(), MaxHeight, Glyphs);
  ModuleText.insert(ModuleText.end(), lines.begin(), lines.end());
}

void TGlyphConverter::AddModuleHeader() {
  const QDate today = Today ? Today() : QDate::currentDate();
  THeaderFields fields;
  fields.ModuleAuthor = ModuleAuthor;
  fields.NoticeHolder = NoticeHolder;
  fields.Year = today.year();
  fields.ShortDate = QStringToAnsi(QLocale::system().toString(today, QLocale::ShortFormat));
  const auto header = ModuleHeaderLines(FontIdentifier(), fields);
  ModuleText.insert(ModuleText.begin(), header.begin(), header.end());
  ModuleText.push_back("module " + FontIdentifier() + "Font");
  ModuleText.emplace_back();
}

}  // namespace plg
