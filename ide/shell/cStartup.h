#pragma once
// The start of the IDE program CorvaneIDE, in the order its steps must run: the user-interface
// font, the single-instance guard, the seeding of the per-user folders (a second instance runs all
// three, then hands over and ends), then the application title, the windows, the registry
// settings, the font on menus, hints and windows, and the message loop.
//
// The design choice a reader needs: the windows are not known here. The program's main passes
// them in as steps (TStartupWindows), so this order stays in one place while each window arrives
// with its own module; the main window then installs the hand-over hook with its own actions
// (MainWindowHandOverActions, InstallHandOverHook). The application object exists before the font
// is chosen, since the font list needs it; the title is set where the order puts it.
#include <QColor>
#include <QFont>
#include <QWidget>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ide/shell/cSingleInstance.h"

class QApplication;

namespace ide {

inline constexpr const char* kApplicationTitle = "Corvane IDE";
// The hint colour as a Windows colour value (0x00BBGGRR): red 255, green 255, blue 240.
inline constexpr uint32_t kHintColor = 0xF0FFFF;

// The window steps of the start-up, filled in by the program's main as the windows exist.
struct TStartupWindows {
  std::function<void()> createWindows;            // the main window first, then the others
  std::function<void()> loadFromRegistry;         // the main window's settings
  std::function<void(const QFont&)> applyUiFont;  // the interface font on the windows that take it
};

// The whole start-up; the exit code of the message loop, or 0 at once for a second instance.
// args are the program's arguments after its name; notes for the user go to `notes` (stderr).
int RunIdeStartup(QApplication& app, const std::vector<std::string>& args, const TStartupWindows& windows,
                  std::ostream& notes);

// An RGB colour from a Windows colour value 0x00BBGGRR.
QColor ColorFromWindowsValue(uint32_t value);

// The hint appearance the main window sets up when it is created: tool tips in the interface font
// on the hint colour.
void ApplyHintAppearance();

// The hand-over actions on the main window: open through openOrActivate, restore the window when
// it is minimised, and bring it to the front (raise and activate).
THandOverActions MainWindowHandOverActions(QWidget* mainWindow,
                                           std::function<void(const std::string&)> openOrActivate);

// Installs the application-message hook that runs the guard's hand-over with these actions.
void InstallHandOverHook(THandOverActions actions);

}  // namespace ide
