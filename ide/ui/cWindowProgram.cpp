// Window-program start-up (see cWindowProgram.h).
#include "ide/ui/cWindowProgram.h"

#include <cstdlib>
#include <iostream>

#include "ide/ui/cDesktop.h"
#include "ide/ui/cQtDialogUi.h"
#include "ide/ui/cTerminalDialogUi.h"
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
  } else {
    SetDialogUi(std::make_unique<TQtDialogUi>(answerLog));
  }
}

}  // namespace ide
