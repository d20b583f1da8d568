// The bootloader tool's run as a program (see cLoaderProgram.h).
//
// The command line is read before Qt sees it, since Qt takes some switches of its own out of
// the argument list. The run starts from a one-shot timer, so the main window is on the screen
// before the first byte goes to the board. Without a display the tool runs on the offscreen
// platform and its windows speak through the terminal; the exit codes stay the same.
#include "loader/cLoaderProgram.h"

#include <QApplication>
#include <QTimer>

#include "compiler/driver/cCommandParams.h"
#include "gui/cWindowProgram.h"
#include "loader/UnitLoaderWindows.h"
#include "loader/cBoardPorts.h"
#include "loader/cCom.h"
#include "loader/cLoaderFlow.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

namespace ldr {

int RunLoaderProgram(int argc, char** argv, const TLoaderProgramOptions& options) {
  const cv::cCommandParams params(argc, argv);
  const ide::TWindowMode mode = ide::PrepareWindowProgram();
  QApplication app(argc, argv);
  ide::InstallDialogUi(mode, options.answerLog);
  QApplication::setQuitOnLastWindowClosed(false);
  QCoreApplication::setApplicationName(QString::fromLatin1(kStartTitle));

  TCom com;
  TQtLoaderDialogs dialogs;
  TLoaderServices services;
  services.com = &com;
  services.dialogs = &dialogs;
  services.settings = &plat::Settings::User();
  services.listPorts = ListSerialPorts;
  services.programFolder = options.programFolder.empty() ? plat::ExecutableFolder() : options.programFolder;
  com.WriteTimeout = services.timings.ComWriteTimeout;

  TLoaderFlow flow(params, services);
  flow.Create();
  int exitCode = kExitOk;
  QTimer::singleShot(services.timings.StartupTimer, [&] {
    exitCode = flow.Run();
    QCoreApplication::quit();
  });
  app.exec();
  return exitCode;
}

}  // namespace ldr
