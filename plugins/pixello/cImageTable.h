#pragma once
// The TFT image converter's conversions, free of windows: a picture's pixels as 16-bit colour
// words (red 5 bits, green 5 bits in the upper part of the 6-bit green field, blue 5 bits), the
// picture rebuilt from its words, the BASIC constant table text, the quarter turn for landscape
// files and the bytes of the ".img" file.
//
// The words travel as a byte store, high byte first, as the window keeps them; the table reads the
// bytes in pairs and the file writes each word low byte first.
#include <QImage>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plg {

inline constexpr int kMaxImageWidth = 640;
inline constexpr int kMaxImageHeight = 480;

uint16_t ColourWord(int red, int green, int blue);

// Every pixel row by row from the top, each row from the left: high byte, then low byte.
std::vector<uint8_t> PackPixels(const QImage& picture);

// A 32-bit picture rebuilt from the words: red = (word >> 11) x 8, green = ((word >> 6) and 31) x 8,
// blue = (word and 31) x 8.
QImage DecodedCopy(const std::vector<uint8_t>& pixelBytes, int width, int height);

// The table's lines as the window's memo holds them, the empty line after "}" included.
std::vector<std::string> BuildTableLines(std::string_view imageName, int width, int height,
                                         const std::vector<uint8_t>& pixelBytes);
// The table text: every line ended by CR LF.
std::string TableText(const std::vector<std::string>& lines);

// The picture turned clockwise by a multiple of 90 degrees. 270 is the landscape turn, a quarter
// turn anticlockwise: a W x H picture becomes an H x W one in which pixel (x, y) of the picture is
// pixel (y, W - 1 - x), so its first row is the picture's right-hand column from top to bottom.
QImage RotateBitmap(const QImage& picture, int degrees);

// The ".img" file: two dimension words (h2 then w2 with landscape, w2 then h2 without, each its
// low 16 bits), then every word of the store, low byte first.
std::string ImageFileBytes(const std::vector<uint8_t>& pixelBytes, int w2, int h2, bool landscape);

// The table name for a file: the name without its folder, cut before its last "." (a name without
// a point gives an empty text), every blank removed.
std::string CreateImageName(std::string_view fileName);

// Hexadecimal with at least `digits` upper-case digits.
std::string HexDigits(uint32_t value, int digits);

}  // namespace plg
