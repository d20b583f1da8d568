#pragma once
// The system's 32-bit colour values as Qt colours: RGB values as they are, the Windows system
// colours through the application palette where it has a matching role (window, window text,
// highlight, button face, grey text, tool tips) and through the classic Windows colours
// otherwise, and none as an invalid colour.
#include <QColor>
#include <QPalette>

#include "ide/editor/core/LexerDefinition.h"

namespace ide {

QColor ToQColor(TColor color, const QPalette& palette);
// The same with the application's palette.
QColor ToQColor(TColor color);
// The colour, or the fallback when it is none.
QColor ToQColor(TColor color, TColor fallback);

}  // namespace ide
