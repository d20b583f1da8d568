#pragma once
// The user-interface font that every window of the system shares: the first installed of
// "Segoe UI", "Tahoma", "Arial" and "MS Sans Serif", chosen once; where none of them is
// installed (the usual case on Linux), the desktop's own application font.
#include <QFont>
#include <QString>

namespace plg {

// The chosen family name; empty when the desktop's font is used.
QString UiFontName();
// The font to give a window: the chosen family at the application font's size.
QFont UiFont();

}  // namespace plg
