// cvloader: programs a HEX file into a board through its serial bootloader, or shows the
// bootloader's information. One run per start; the exit code tells the caller how it ended.
//
// The command line is read before Qt sees it, since Qt takes some switches of its own out of
// the argument list. The run starts from a one-shot timer, so the main window is on the screen
// before the first byte goes to the board. Without a display the tool runs on the offscreen
// platform and its windows speak through the terminal; the exit codes stay the same.
#include <QApplication>
#include <QTimer>

#include "compiler/driver/cCommandParams.h"
#include "ide/ui/cWindowProgram.h"
#include "loader/UnitLoaderWindows.h"
#include "loader/cBoardPorts.h"
#include "loader/cCom.h"
#include "loader/cLoaderFlow.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

int main(int argc, char** argv) {
  const cv::cCommandParams params(argc, argv);
  const ide::TWindowMode mode = ide::PrepareWindowProgram();
  QApplication app(argc, argv);
  ide::InstallDialogUi(mode, plat::GetEnv(ldr::kAnswerDialogsVariable));
  QApplication::setQuitOnLastWindowClosed(false);
  QCoreApplication::setApplicationName(QString::fromLatin1(ldr::kStartTitle));

  ldr::TCom com;
  ldr::TQtLoaderDialogs dialogs;
  ldr::TLoaderServices services;
  services.com = &com;
  services.dialogs = &dialogs;
  services.settings = &plat::Settings::User();
  services.listPorts = ldr::ListSerialPorts;
  services.programFolder = plat::ExecutableFolder();
  com.WriteTimeout = services.timings.ComWriteTimeout;

  ldr::TLoaderFlow flow(params, services);
  flow.Create();
  int exitCode = ldr::kExitOk;
  QTimer::singleShot(services.timings.StartupTimer, [&] {
    exitCode = flow.Run();
    QCoreApplication::quit();
  });
  app.exec();
  return exitCode;
}
