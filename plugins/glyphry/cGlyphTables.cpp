// Glyph records and module text (see cGlyphTables.h). The x-scan is derived from the y-scan text,
// not from the picture, so both tables of a glyph always agree bit for bit.
#include "plugins/glyphry/cGlyphTables.h"

#include <charconv>
#include <optional>

#include "platform/CommaText.h"
#include "platform/Text.h"

namespace plg {

namespace {

// A token read as a decimal integer (an optional sign, then digits only); nothing when it is none.
std::optional<int64_t> Decimal(std::string_view token) {
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  if (token.empty()) return std::nullopt;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value, 10);
  if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

// The value of one "&Hxx" item; 0 when it is not one.
uint8_t HexItem(std::string_view item) {
  const std::string text = plat::Trim(item);
  if (text.size() < 3 || text[0] != '&' || (text[1] != 'H' && text[1] != 'h')) return 0;
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(), value, 16);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return static_cast<uint8_t>(value);
}

std::string PadTo(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

TOffsets BuildOffsets(const TGlyphList& glyphs, bool xScan) {
  TOffsets result;
  result.TableSize = 4;
  const auto n = static_cast<int32_t>(glyphs.size());
  int32_t offset = 2 * n;
  for (int32_t i = 1; i <= n; ++i) {
    result.OffsetLines.push_back("   &H" + Hex2(static_cast<uint32_t>(offset) % 256) + ",&H" +
                                 Hex2((static_cast<uint32_t>(offset) / 256) % 256) + ", ' " +
                                 std::to_string(i));
    const TItem& item = *glyphs[i - 1];
    const int32_t count = xScan ? item.XScanCount : item.YScanCount;
    offset += count;
    result.TableSize += 2 + count;
  }
  return result;
}

std::vector<std::string> TableLines(std::string_view f, std::string_view s, int32_t height,
                                    const TGlyphList& glyphs, bool xScan) {
  const TOffsets offsets = xScan ? BuildXScanOffsets(glyphs) : BuildYScanOffsets(glyphs);
  std::vector<std::string> lines;
  lines.push_back(xScan ? "#ifdef GLCD_XFONT ' scan along x" : "#ifndef GLCD_XFONT ' scan along y");
  lines.push_back("public const " + std::string(f) + std::string(s) + "(" +
                  std::to_string(offsets.TableSize) + ") as byte = {");
  lines.push_back(std::string(xScan ? "   &H42,&H" : "   &H82,&H") +
                  Hex2(static_cast<uint32_t>(glyphs.size())) + ",&H00,&H" +
                  Hex2(static_cast<uint32_t>(height)) + ",");
  for (const std::string& line : offsets.OffsetLines) lines.push_back(line);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const TItem& item = *glyphs[i];
    std::string line = "   " + (xScan ? item.XScan : item.YScan);
    if (i + 1 < glyphs.size()) line += ",";
    lines.push_back(PadTo(std::move(line), 80) + item.Comment);
  }
  lines.emplace_back("}");
  lines.emplace_back("#endif");
  lines.emplace_back();
  return lines;
}

}  // namespace

std::string Hex2(uint32_t value) {
  static const char* kHex = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), kHex[value & 15]);
    value >>= 4;
  } while (value != 0);
  if (text.size() < 2) text.insert(text.begin(), '0');
  return text;
}

bool InRange(std::string_view rangeText, int32_t code) {
  if (plat::Trim(rangeText).empty()) return true;
  const std::vector<std::string> tokens = plat::SplitCommaText(rangeText);
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i] == "-") {
      if (i == 0 || i + 1 == tokens.size()) continue;  // a "-" first or last is ignored
      const auto low = Decimal(tokens[i - 1]);
      const auto high = Decimal(tokens[i + 1]);
      // Either neighbour not an integer: both count as 0.
      const int64_t from = low && high ? *low : 0;
      const int64_t to = low && high ? *high : 0;
      if (from <= code && code <= to) return true;
    } else if (Decimal(tokens[i]).value_or(0) == code) {
      return true;
    }
  }
  return false;
}

void TItem::MakeLetterSpace(int32_t h) {
  IsLetterSpace = true;
  Width = 1;
  Height = h;
  const int32_t zeroBytes = (h + 8) / 8;
  YScanCount = zeroBytes + 1;
  YScan = "&H" + Hex2(1);
  for (int32_t i = 0; i < zeroBytes; ++i) YScan += ",&H00";
  BuildXScan();
}

void TItem::SetYScan(const std::string& text) {
  if (IsLetterSpace) return;
  YScan = text;
  YScanCount = static_cast<int32_t>(plat::Split(text, ',').size());
  BuildXScan();
}

void TItem::BuildXScan() {
  const int32_t width = Width > 0 ? Width : 0;
  const int32_t height = Height > 0 ? Height : 0;
  const int32_t bytesPerColumn = (height + 7) / 8;
  const int32_t s = 8 * bytesPerColumn;  // bits per column
  // The column bits, bit 0 of each byte first; items after the width byte, missing ones clear.
  const std::vector<std::string> items = plat::Split(YScan, ',');
  auto bit = [&](int32_t column, int32_t row) {
    const size_t index = 1 + static_cast<size_t>(column) * bytesPerColumn + static_cast<size_t>(row / 8);
    if (index >= items.size()) return 0;
    return (HexItem(items[index]) >> (row % 8)) & 1;
  };
  std::vector<uint8_t> packed;
  for (int32_t row = 0; row < s; ++row) {
    uint32_t value = 0;
    int count = 0;
    for (int32_t column = 0; column < width; ++column) {
      value = (value << 1) | static_cast<uint32_t>(bit(column, row));
      if (++count == 8) {
        packed.push_back(static_cast<uint8_t>(value));
        value = 0;
        count = 0;
      }
    }
    if (count > 0) {
      // The row's last byte: its pixels move up to the high end.
      if (width % 8 != 0) value <<= 8 - (width % 8);
      packed.push_back(static_cast<uint8_t>(value));
    }
  }
  XScanCount = height * ((width + 7) / 8);
  XScan = "&H" + Hex2(static_cast<uint32_t>(width) & 0xFF);
  for (int32_t i = 0; i < XScanCount && i < static_cast<int32_t>(packed.size()); ++i)
    XScan += ",&H" + Hex2(packed[i]);
  ++XScanCount;
}

std::string StyleSuffix(TGlyphStyle style) {
  switch (style) {
    case TGlyphStyle::Regular:
      return "";
    case TGlyphStyle::Italic:
      return "Italic";
    case TGlyphStyle::Bold:
      return "Bold";
    case TGlyphStyle::BoldItalic:
      return "BoldItalic";
  }
  return "";
}

std::string FontIdentifier(std::string_view fontName) {
  std::string id;
  for (char c : fontName) {
    if (c != ' ') id += c;
  }
  return id;
}

TOffsets BuildYScanOffsets(const TGlyphList& glyphs) {
  return BuildOffsets(glyphs, false);
}

TOffsets BuildXScanOffsets(const TGlyphList& glyphs) {
  return BuildOffsets(glyphs, true);
}

std::vector<std::string> YScanTableLines(std::string_view fontIdentifier, std::string_view styleSuffix,
                                         int32_t height, const TGlyphList& glyphs) {
  return TableLines(fontIdentifier, styleSuffix, height, glyphs, false);
}

std::vector<std::string> XScanTableLines(std::string_view fontIdentifier, std::string_view styleSuffix,
                                         int32_t height, const TGlyphList& glyphs) {
  return TableLines(fontIdentifier, styleSuffix, height, glyphs, true);
}

std::vector<std::string> ModuleHeaderLines(std::string_view fontIdentifier, const THeaderFields& fields) {
  auto pad = [](std::string s) { return PadTo(std::move(s), 50); };
  const std::string rule = "'" + std::string(64, '*');
  return {
      rule,
      "'*  Name    : " + pad(std::string(fontIdentifier) + ".bas") + "*",
      "'*  Author  : " + pad(fields.ModuleAuthor) + "*",
      "'*  Notice  : " + pad("Copyright (c) " + std::to_string(fields.Year) + " " + fields.NoticeHolder) +
          "*",
      "'*          : All Rights Reserved                               *",
      "'*  Date    : " + pad(fields.ShortDate) + "*",
      "'*  Version : " + pad("1.0") + "*",
      "'*  Notes   :                                                   *",
      "'*          :                                                   *",
      rule,
  };
}

}  // namespace plg
