#pragma once
// The font converter's glyph records and the text of its BASIC font module, free of any drawing:
// the range rule, the two bit encodings of a glyph (the y-scan, a run of column bytes, and the
// x-scan derived from it, a run of row bytes), the letter-space entry, the offset lists and
// tables, and the module header.
//
// Texts are 8-bit (Windows-1252) byte strings, as the module is handed over. Hexadecimal numbers
// are written "&H" with at least two upper-case digits; decimal numbers plainly.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plg {

inline constexpr int kMaxGlyphBox = 125;  // the largest glyph box in either direction

// At least two upper-case hexadecimal digits.
std::string Hex2(uint32_t value);

// Whether a code belongs to the range text: empty takes every code; otherwise tokens split at
// commas and blanks, "-" between two tokens a range of the two decimal numbers, any other token a
// single decimal number (a token that is no integer counts as 0).
bool InRange(std::string_view rangeText, int32_t code);

// One glyph record.
class TItem {
 public:
  bool IsLetterSpace = false;
  uint8_t Code = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  std::string XScan;
  std::string YScan;
  std::string Comment;
  int32_t XScanCount = 0;  // bytes in XScan, the width byte included
  int32_t YScanCount = 0;  // bytes in YScan, the width byte included

  // The entry that closes every glyph list: width 1, height h, all bits clear.
  void MakeLetterSpace(int32_t h);
  // Stores a rendered y-scan text and derives the x-scan (ignored on the letter-space entry).
  void SetYScan(const std::string& text);
  // Derives XScan and XScanCount from YScan, Width and Height.
  void BuildXScan();
};

using TGlyphList = std::vector<std::unique_ptr<TItem>>;

enum class TGlyphStyle { Regular, Italic, Bold, BoldItalic };

// "" for regular, else "Italic", "Bold" or "BoldItalic".
std::string StyleSuffix(TGlyphStyle style);
// The font name with every blank removed.
std::string FontIdentifier(std::string_view fontName);

// The offset lines of one table and its declared element count.
struct TOffsets {
  int32_t TableSize = 0;
  std::vector<std::string> OffsetLines;
};
TOffsets BuildYScanOffsets(const TGlyphList& glyphs);
TOffsets BuildXScanOffsets(const TGlyphList& glyphs);

// One table, ready to append to the module: the conditional line, the declaration, the head line,
// the offsets, one line per record, "}", "#endif" and an empty line.
std::vector<std::string> YScanTableLines(std::string_view fontIdentifier, std::string_view styleSuffix,
                                         int32_t height, const TGlyphList& glyphs);
std::vector<std::string> XScanTableLines(std::string_view fontIdentifier, std::string_view styleSuffix,
                                         int32_t height, const TGlyphList& glyphs);

// The ten header lines placed at the top of the module.
struct THeaderFields {
  std::string ModuleAuthor;
  std::string NoticeHolder;
  int Year = 0;           // four digits
  std::string ShortDate;  // today in the user's short date format
};
std::vector<std::string> ModuleHeaderLines(std::string_view fontIdentifier, const THeaderFields& fields);

}  // namespace plg
