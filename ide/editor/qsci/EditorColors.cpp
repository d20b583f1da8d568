// Colour values to Qt colours.
#include "ide/editor/qsci/EditorColors.h"

#include <QApplication>

namespace ide {

namespace {

// The classic Windows system colours, for roles a Qt palette has no counterpart of.
constexpr TColor kClassic[25] = {
    Rgb(200, 200, 200), Rgb(0, 0, 0),       Rgb(153, 180, 209), Rgb(191, 205, 219), Rgb(240, 240, 240),
    Rgb(255, 255, 255), Rgb(100, 100, 100), Rgb(0, 0, 0),       Rgb(0, 0, 0),       Rgb(0, 0, 0),
    Rgb(180, 180, 180), Rgb(244, 247, 252), Rgb(171, 171, 171), Rgb(0, 120, 215),   Rgb(255, 255, 255),
    Rgb(240, 240, 240), Rgb(160, 160, 160), Rgb(109, 109, 109), Rgb(0, 0, 0),       Rgb(0, 0, 0),
    Rgb(255, 255, 255), Rgb(105, 105, 105), Rgb(227, 227, 227), Rgb(0, 0, 0),       Rgb(255, 255, 225),
};

QColor FromRgb(TColor c) {
  return QColor(static_cast<int>(RedOf(c)), static_cast<int>(GreenOf(c)), static_cast<int>(BlueOf(c)));
}

}  // namespace

QColor ToQColor(TColor color, const QPalette& palette) {
  if (color == clNone) return QColor();
  if (IsRgbColor(color)) return FromRgb(color);
  if (!IsSystemColor(color)) return QColor();
  const uint32_t n = color - SystemColor(0);
  switch (n) {
    case scWindow:
      return palette.color(QPalette::Active, QPalette::Base);
    case scWindowText:
      return palette.color(QPalette::Active, QPalette::Text);
    case scHighlight:
      return palette.color(QPalette::Active, QPalette::Highlight);
    case scHighlightText:
      return palette.color(QPalette::Active, QPalette::HighlightedText);
    case scBtnFace:
      return palette.color(QPalette::Active, QPalette::Button);
    case scBtnText:
      return palette.color(QPalette::Active, QPalette::ButtonText);
    case scGrayText:
      return palette.color(QPalette::Disabled, QPalette::Text);
    case scInfoText:
      return palette.color(QPalette::Active, QPalette::ToolTipText);
    case scInfoBk:
      return palette.color(QPalette::Active, QPalette::ToolTipBase);
    default:
      return n < 25 ? FromRgb(kClassic[n]) : QColor();
  }
}

QColor ToQColor(TColor color) {
  return ToQColor(color, QApplication::palette());
}

QColor ToQColor(TColor color, TColor fallback) {
  return ToQColor(color == clNone ? fallback : color);
}

}  // namespace ide
