// The IDE program CorvaneIDE: the start-up order of the shell with the main window's steps
// (create the window, read its settings and show it, set the interface font), then the message
// loop. The window is shown only after its settings are read, so it opens where the user left it.
// SIGTERM, SIGINT and SIGHUP (a session that logs out) close the window as the user would, so the
// settings and the open files are kept; the program then ends with that signal.
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "compiler/sequence/cCompiler.h"
#include "gui/cWindowProgram.h"
#include "ide/main/TMainForm.h"
#include "ide/main/cSessionDriver.h"
#include "ide/shell/cStartup.h"
#include "platform/Settings.h"
#include "platform/Termination.h"

int main(int argc, char** argv) {
  plat::InstallTerminationHandlers();
  // The IDE's build of the compiler: the code explorer's re-parse and the compile use it.
  cv::InitialiseCompilerServices();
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
    QTimer::singleShot(0, form.get(), [&form] {
      form->show();
      // A scripted session of the tests, only when one is asked for.
      ide::StartSessionDriverIfAsked(*form);
    });
    if (plat::TerminationFd() >= 0) {
      auto* notifier = new QSocketNotifier(plat::TerminationFd(), QSocketNotifier::Read, form.get());
      QObject::connect(notifier, &QSocketNotifier::activated, form.get(), [&form, notifier] {
        notifier->setEnabled(false);
        // Messages that arrived before the signal (a file handed over) are handled first.
        QCoreApplication::processEvents();
        form->close();
        QCoreApplication::quit();
      });
    }
  };
  windows.applyUiFont = [&](const QFont& font) { form->setFont(font); };
  const int code = ide::RunIdeStartup(app, args, windows, std::cerr);
  form.reset();
  plat::ExitIfTerminated();
  return code;
}
