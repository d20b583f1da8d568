// Windows-1252 bytes <-> QString, by way of the platform's code-page table.
#include "plugins/common/cAnsiText.h"

#include <QList>

#include "platform/Cp1252.h"

namespace plg {

QString AnsiToQString(std::string_view bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (char c : bytes) out += QChar(static_cast<char16_t>(plat::Cp1252ToUnicode(static_cast<uint8_t>(c))));
  return out;
}

std::string QStringToAnsi(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  for (char32_t cp : text.toUcs4()) {
    const auto byte = plat::UnicodeToCp1252(cp);
    out += byte ? static_cast<char>(*byte) : '?';
  }
  return out;
}

}  // namespace plg
