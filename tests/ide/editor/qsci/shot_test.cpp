#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include "ide/editor/qsci/TSynMemo.h"
#include "ide/editor/qsci/TEditorViews.h"
#include "ide/editor/core/EditorOptions.h"
QApplication& App() {
  static int argc = 1; static char name[] = "t"; static char* argv[] = {name, nullptr};
  static QApplication* app = [] { ::setenv("QT_QPA_PLATFORM", "offscreen", 1); return new QApplication(argc, argv); }();
  return *app;
}
TEST(Shot, Take) {
  App();
  ide::TSynMemo a, b;
  ide::TEditorViews views(a, b);
  auto s = ide::DefaultEditorSettings(nullptr);
  s.options.ShowLineNumbers = true;
  s.options.SymbolFormat = 2;
  views.OptionsToSyntax(s);
  views.SetSymbolFormatSource([]{ return 0; });
  a.resize(700, 420);
  a.SetTextBytes("' Blink a LED\r\nDevice = 18F25K22\r\nClock = 64\r\n#define LED PORTB.0\r\nDim count As Byte = &HFF\r\nsub main()\r\n  dim x as integer = 12.5e3 + 15 // note\r\n  delayms(100)\r\n  s = \"hello\"\r\n  asm\r\n    movlw 1\r\n  end asm\r\n  /* block\r\n  comment */\r\nEnd Sub\r\n");
  a.show();
  QApplication::processEvents();
  QImage img = a.grab().toImage();
  img.save("/tmp/shot.png");
}
