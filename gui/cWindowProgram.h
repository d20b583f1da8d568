#pragma once
// The start of every window program: where no display exists (no DISPLAY or WAYLAND_DISPLAY, as
// over SSH) Qt would abort before the program could say anything, so the program runs on Qt's
// offscreen platform instead and its dialog service answers in the terminal (messages on the
// error stream, questions with their defaults). A platform chosen in QT_QPA_PLATFORM that needs
// no display (offscreen, as the tests choose it) keeps the windows.
//
//   const ide::TWindowMode mode = ide::PrepareWindowProgram();   // before the QApplication
//   QApplication app(argc, argv);
//   ide::InstallDialogUi(mode);                                  // after it
#include <functional>
#include <string>

namespace ide {

enum class TWindowMode { Windows, Terminal };

using TEnvironment = std::function<std::string(const char* name)>;

// The mode for an environment; pure, for the tests.
TWindowMode ChooseWindowMode(const TEnvironment& env);
// Chooses from this process's environment; in terminal mode sets QT_QPA_PLATFORM=offscreen.
TWindowMode PrepareWindowProgram();
// Installs the dialog service's answerer and the desktop of the mode. answerLog: the Qt
// answerer's answering mode (see cQtDialogUi.h), "" for a user at the screen.
void InstallDialogUi(TWindowMode mode, const std::string& answerLog = {});

}  // namespace ide
