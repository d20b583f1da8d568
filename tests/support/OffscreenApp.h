#pragma once
// One QApplication on the offscreen platform for a widget test program, created before the first
// widget and never destroyed: tearing it down among the other static objects at exit is not safe.
#include <QApplication>
#include <cstdlib>

namespace cvtest {

inline QApplication& OffscreenApp() {
  static int argc = 1;
  static char name[] = "corvane_widget_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return new QApplication(argc, argv);
  }();
  return *app;
}

}  // namespace cvtest
