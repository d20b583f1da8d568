// The TFT image conversions (see cImageTable.h).
#include "plugins/pixello/cImageTable.h"

#include "platform/Paths.h"

namespace plg {

uint16_t ColourWord(int red, int green, int blue) {
  return static_cast<uint16_t>(((red >> 3) << 11) | ((green >> 3) << 6) | (blue >> 3));
}

std::vector<uint8_t> PackPixels(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(image.width()) * image.height() * 2);
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const uint16_t word = ColourWord(qRed(row[x]), qGreen(row[x]), qBlue(row[x]));
      bytes.push_back(static_cast<uint8_t>(word >> 8));
      bytes.push_back(static_cast<uint8_t>(word & 0xFF));
    }
  }
  return bytes;
}

QImage DecodedCopy(const std::vector<uint8_t>& pixelBytes, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  size_t k = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint16_t word = 0;
      if (k + 1 < pixelBytes.size()) word = static_cast<uint16_t>((pixelBytes[k] << 8) | pixelBytes[k + 1]);
      k += 2;
      image.setPixel(x, y, qRgb((word >> 11) * 8, ((word >> 6) & 31) * 8, (word & 31) * 8));
    }
  }
  return image;
}

std::string HexDigits(uint32_t value, int digits) {
  static const char* kHex = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), kHex[value & 15]);
    value >>= 4;
  } while (value != 0);
  while (static_cast<int>(text.size()) < digits) text.insert(text.begin(), '0');
  return text;
}

std::vector<std::string> BuildTableLines(std::string_view imageName, int width, int height,
                                         const std::vector<uint8_t>& pixelBytes) {
  const size_t n = pixelBytes.size() & ~size_t{1};
  // A line ends whenever the running byte count reaches a multiple of b.
  size_t b = static_cast<size_t>(width > 0 ? width : 0) / 5;
  if (b < 5) b = static_cast<size_t>(width > 0 ? width : 1);
  std::vector<std::string> data(1);
  size_t c = 0;
  for (size_t k = 0; k < n; k += 2) {
    c += 2;
    if (c % b == 0) data.emplace_back("   ");
    data.back() += "&H" + HexDigits(pixelBytes[k], 2) + HexDigits(pixelBytes[k + 1], 2) + ",";
  }
  if (!data.back().empty() && data.back().back() == ',') data.back().pop_back();
  data.back() += "}";

  std::vector<std::string> lines;
  lines.push_back("' color, " + std::to_string(width) + " x " + std::to_string(height) + " pixels...");
  lines.push_back("public const " + std::string(imageName) + "(" + std::to_string((n + 4) / 2) +
                  ") as ushort = {");
  lines.push_back("   &H" + HexDigits(static_cast<uint32_t>(width), 4) + ", &H" +
                  HexDigits(static_cast<uint32_t>(height), 4) + ",");
  data.front().insert(0, "   ");
  for (std::string& line : data) lines.push_back(std::move(line));
  lines.emplace_back();
  return lines;
}

std::string TableText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

QImage RotateBitmap(const QImage& picture, int degrees) {
  const int quarter = ((degrees / 90) % 4 + 4) % 4;
  const QImage in = picture.convertToFormat(QImage::Format_RGB32);
  if (quarter == 0) return in;
  const int w = in.width();
  const int h = in.height();
  QImage out(quarter == 2 ? w : h, quarter == 2 ? h : w, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const QRgb p = in.pixel(x, y);
      switch (quarter) {
        case 1:
          out.setPixel(h - 1 - y, x, p);
          break;  // 90: a quarter turn clockwise
        case 2:
          out.setPixel(w - 1 - x, h - 1 - y, p);
          break;  // 180
        default:
          out.setPixel(y, w - 1 - x, p);
          break;  // 270: a quarter turn anticlockwise
      }
    }
  }
  return out;
}

std::string ImageFileBytes(const std::vector<uint8_t>& pixelBytes, int w2, int h2, bool landscape) {
  std::string bytes;
  auto put16 = [&bytes](uint32_t v) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>((v >> 8) & 0xFF);
  };
  put16(static_cast<uint32_t>(landscape ? h2 : w2));
  put16(static_cast<uint32_t>(landscape ? w2 : h2));
  for (size_t k = 0; k + 1 < pixelBytes.size(); k += 2) put16((pixelBytes[k] << 8) | pixelBytes[k + 1]);
  return bytes;
}

std::string CreateImageName(std::string_view fileName) {
  std::string name = plat::ExtractFileName(plat::ToSlashes(fileName));
  const size_t dot = name.rfind('.');
  name = dot == std::string::npos ? std::string() : name.substr(0, dot);
  std::string result;
  for (char c : name) {
    if (c != ' ') result += c;
  }
  return result;
}

}  // namespace plg
