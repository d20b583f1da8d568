// Window-program start-up (see cWindowProgram.h).
#include "gui/cWindowProgram.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "gui/cDesktop.h"
#include "gui/cQtDialogUi.h"
#include "gui/cTerminalDialogUi.h"
#include "platform/Paths.h"

namespace ide {

namespace {

// Qt platforms that draw without any display server.
bool NeedsNoDisplay(const std::string& platform) {
  const std::string name = platform.substr(0, platform.find(':'));
  for (const char* p : {"offscreen", "minimal", "minimalegl", "vnc", "eglfs", "linuxfb", "vkkhrdisplay"})
    if (name == p) return true;
  return false;
}

QtMessageHandler gPreviousHandler = nullptr;

// The offscreen platform remarks on every window it cannot move or raise; a user at a terminal
// has no window to care about, so those remarks are dropped and everything else goes on.
void DropPlatformRemarks(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QStringLiteral("This plugin does not support"))) return;
  if (gPreviousHandler) {
    gPreviousHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

}  // namespace

TWindowMode ChooseWindowMode(const TEnvironment& env) {
  const std::string platform = env("QT_QPA_PLATFORM");
  if (NeedsNoDisplay(platform)) return TWindowMode::Windows;
  const bool x11 = !env("DISPLAY").empty();
  const bool wayland = !env("WAYLAND_DISPLAY").empty();
  const std::string name = platform.substr(0, platform.find(':'));
  if (name == "xcb") return x11 ? TWindowMode::Windows : TWindowMode::Terminal;
  if (name.rfind("wayland", 0) == 0) return wayland ? TWindowMode::Windows : TWindowMode::Terminal;
  return x11 || wayland ? TWindowMode::Windows : TWindowMode::Terminal;
}

TWindowMode PrepareWindowProgram() {
  const TWindowMode mode = ChooseWindowMode([](const char* name) { return plat::GetEnv(name); });
  if (mode == TWindowMode::Terminal) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return mode;
}

void InstallDialogUi(TWindowMode mode, const std::string& answerLog) {
  if (mode == TWindowMode::Terminal) {
    SetDialogUi(std::make_unique<TTerminalDialogUi>(std::cerr));
    SetDesktop(std::make_unique<TTerminalDesktop>(std::cerr));
    gPreviousHandler = qInstallMessageHandler(DropPlatformRemarks);
  } else {
    SetDialogUi(std::make_unique<TQtDialogUi>(answerLog));
  }
}

}  // namespace ide
