// The choice of the shared interface font: the rule over the installed families, and the window
// font when the chosen family is not installed.
#include "gui/cUiFont.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>

#include "support/OffscreenApp.h"

namespace {

TEST(UiFont, TheRuleOverTheInstalledFamilies) {
  struct Case {
    bool vista;
    QStringList installed;
    const char* chosen;
  };
  const Case cases[] = {
      {true, {"Segoe UI", "Tahoma", "Arial"}, "Segoe UI"},
      {true, {"segoe ui"}, "Segoe UI"},      // compared without regard to case
      {true, {"Tahoma", "Arial"}, "Arial"},  // Tahoma is the choice of older systems only
      {false, {"Segoe UI", "Tahoma"}, "Tahoma"},
      {false, {"Segoe UI", "ARIAL"}, "Arial"},
      {true, {"Tahoma", "DejaVu Sans"}, "MS Sans Serif"},
      {false, {}, "MS Sans Serif"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(plg::ChooseUiFontName(c.vista, c.installed), QString::fromLatin1(c.chosen))
        << c.vista << " " << c.installed.join(",").toStdString();
}

TEST(UiFont, AFamilyThatIsNotInstalledLeavesTheApplicationFont) {
  cvtest::OffscreenApp();
  const QString name = plg::UiFontName();
  EXPECT_EQ(name, plg::ChooseUiFontName(true, QFontDatabase::families()));
  if (QFontDatabase::families().contains(name, Qt::CaseInsensitive)) {
    EXPECT_EQ(plg::UiFont().family(), name);
  } else {
    EXPECT_EQ(plg::UiFont().family(), QApplication::font().family()) << name.toStdString();
  }
  EXPECT_EQ(plg::UiFont().pointSizeF(), QApplication::font().pointSizeF());
}

}  // namespace
