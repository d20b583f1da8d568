// Picks the shared user-interface font once per process (see cUiFont.h).
#include "gui/cUiFont.h"

#include <QApplication>
#include <QFontDatabase>

namespace plg {

QString ChooseUiFontName(bool vistaOrLater, const QStringList& installedFamilies) {
  const QString first = QString::fromLatin1(vistaOrLater ? "Segoe UI" : "Tahoma");
  if (installedFamilies.contains(first, Qt::CaseInsensitive)) return first;
  const QString arial = QString::fromLatin1("Arial");
  if (installedFamilies.contains(arial, Qt::CaseInsensitive)) return arial;
  return QString::fromLatin1("MS Sans Serif");
}

QString UiFontName() {
  // Linux systems always have the per-user and shared folders that the "Vista or later" test is
  // about (the compiler's IsVistaOrLater is true here as well).
  static const QString name = ChooseUiFontName(true, QFontDatabase::families());
  return name;
}

QFont UiFont() {
  QFont font = QApplication::font();
  if (QFontDatabase::families().contains(UiFontName(), Qt::CaseInsensitive)) font.setFamily(UiFontName());
  return font;
}

}  // namespace plg
