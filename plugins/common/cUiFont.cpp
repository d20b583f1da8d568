// Picks the shared user-interface font once per process (see cUiFont.h).
#include "plugins/common/cUiFont.h"

#include <QApplication>
#include <QFontDatabase>

namespace plg {

QString UiFontName() {
  static const QString name = [] {
    const QStringList installed = QFontDatabase::families();
    for (const char* candidate : {"Segoe UI", "Tahoma", "Arial", "MS Sans Serif"}) {
      if (installed.contains(QString::fromLatin1(candidate), Qt::CaseInsensitive))
        return QString::fromLatin1(candidate);
    }
    return QString();
  }();
  return name;
}

QFont UiFont() {
  QFont font = QApplication::font();
  if (!UiFontName().isEmpty()) font.setFamily(UiFontName());
  return font;
}

}  // namespace plg
