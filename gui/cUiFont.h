#pragma once
// The user-interface font that every window of the IDE and of the plug-in tools shares, chosen
// once per process: "Segoe UI" on a system with per-user folders (always so here), else "Tahoma";
// when that family is not installed, "Arial"; when Arial is not installed either, "MS Sans Serif".
// The design choice a reader needs: the name follows that rule exactly, but a window is given the
// family only when it is installed. Asking for a family the system lacks (the usual case on Linux,
// and "MS Sans Serif" never exists here) would hand the choice to the font matcher, so such a
// window keeps the desktop's own application font instead.
#include <QFont>
#include <QString>
#include <QStringList>

namespace plg {

// The rule, given whether the system has per-user folders and the installed families (compared
// without regard to letter case).
QString ChooseUiFontName(bool vistaOrLater, const QStringList& installedFamilies);

// The chosen name, decided on the first call (a QGuiApplication must exist by then).
QString UiFontName();
// The font to give a window: the chosen family at the application font's size when that family is
// installed, else the application font.
QFont UiFont();

}  // namespace plg
