// The IDE program CorvaneIDE: the start-up order of the shell with the main window's steps
// (create the window, read its settings and show it, set the interface font), then the message
// loop. The window is shown only after its settings are read, so it opens where the user left it.
#include <QApplication>
#include <QTimer>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "ide/main/TMainForm.h"
#include "ide/shell/cStartup.h"
#include "ide/ui/cWindowProgram.h"
#include "platform/Settings.h"

int main(int argc, char** argv) {
  const ide::TWindowMode mode = ide::PrepareWindowProgram();
  QApplication app(argc, argv);
  ide::InstallDialogUi(mode);
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);

  std::unique_ptr<ide::TMainForm> form;
  ide::TStartupWindows windows;
  windows.createWindows = [&] {
    form = std::make_unique<ide::TMainForm>(plat::Settings::User(), args);
    ide::InstallHandOverHook(ide::MainWindowHandOverActions(
        form.get(), [&form](const std::string& path) { form->OpenOrActivate(path); }));
  };
  windows.loadFromRegistry = [&] {
    form->LoadFromRegistry();
    QTimer::singleShot(0, form.get(), [&form] { form->show(); });
  };
  windows.applyUiFont = [&](const QFont& font) { form->setFont(font); };
  const int code = ide::RunIdeStartup(app, args, windows, std::cerr);
  form.reset();
  return code;
}
