#pragma once
// The bootloader tool's run as a program: Qt set up, the window service installed, the flow run
// from a one-shot timer, the exit code returned. cvloader's main calls it with nothing more; the
// test suite's answering program calls it with a log file, so that every window is answered at
// once and logged (the shipped tool reads no switch or variable for that).
#include <string>

namespace ldr {

struct TLoaderProgramOptions {
  std::string answerLog;      // empty: the windows wait for the user
  std::string programFolder;  // empty: the folder of the running program
};

int RunLoaderProgram(int argc, char** argv, const TLoaderProgramOptions& options = {});

}  // namespace ldr
