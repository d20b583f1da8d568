// The IDE's start-up order (see cStartup.h).
#include "ide/shell/cStartup.h"

#include <QApplication>
#include <QMenu>
#include <QPalette>
#include <QToolTip>

#include "gui/cUiFont.h"
#include "ide/shell/TIpcWindow.h"
#include "ide/shell/cUserFolders.h"

namespace ide {

QColor ColorFromWindowsValue(uint32_t value) {
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

void ApplyHintAppearance() {
  QToolTip::setFont(plg::UiFont());
  QPalette palette = QToolTip::palette();
  palette.setColor(QPalette::ToolTipBase, ColorFromWindowsValue(kHintColor));
  QToolTip::setPalette(palette);
}

THandOverActions MainWindowHandOverActions(QWidget* mainWindow,
                                           std::function<void(const std::string&)> openOrActivate) {
  THandOverActions actions;
  actions.openOrActivate = std::move(openOrActivate);
  actions.restoreIfMinimized = [mainWindow] {
    if (mainWindow && mainWindow->isMinimized()) {
      mainWindow->setWindowState(mainWindow->windowState() & ~Qt::WindowMinimized);
      mainWindow->show();
    }
  };
  actions.forceForeground = [mainWindow] {
    if (!mainWindow) return;
    mainWindow->raise();
    mainWindow->activateWindow();
  };
  return actions;
}

void InstallHandOverHook(THandOverActions actions) {
  SetAppMessageHook(
      [actions](const plat::IpcMessage& message) { return SingleInstance().AppMessage(message, actions); });
}

int RunIdeStartup(QApplication& app, const std::vector<std::string>& args, const TStartupWindows& windows,
                  std::ostream& notes) {
  // What the module initialisations do, in a second instance too: font, guard, user folders.
  plg::UiFontName();  // chosen once, now: before the guard
  SingleInstance().Run(args, notes);
  PrepareUserFolders(&notes);
  // A second instance has handed over; it ends without a window.
  if (!SingleInstance().IsFirstInstance()) {
    SingleInstance().Close();
    return 0;
  }
  // The title, the windows, their settings, and the interface font on menus, hints and windows.
  // The application's name, not its display name: a display name is appended to every window title
  // by the window system's platform, and the main window writes its whole title itself.
  QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
  if (windows.createWindows) windows.createWindows();
  if (windows.loadFromRegistry) windows.loadFromRegistry();
  const QFont font = plg::UiFont();
  QApplication::setFont(font, "QMenu");
  QApplication::setFont(font, "QMenuBar");
  QToolTip::setFont(font);
  if (windows.applyUiFont) windows.applyUiFont(font);
  // The message loop; showing the main window is the main window's own business.
  const int code = app.exec();
  SetAppMessageHook({});
  SingleInstance().Close();
  return code;
}

}  // namespace ide
