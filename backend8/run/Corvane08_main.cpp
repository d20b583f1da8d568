// Corvane08, the native 8-bit back end: translates the compiler's intermediate text for a PIC18
// device into assembly, runs the assembler and writes the results file. It shows no window and
// always ends with exit code 0; the outcome is in "<source>.qve" and in the outcome message.
#include <string>
#include <vector>

#include "backend8/run/Backend_program.h"
#include "platform/Termination.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv, argv + argc);
  plat::InstallTerminationHandlers();
  int status = b8::Run_backend(arguments);
  plat::ExitIfTerminated();  // after its working folder is gone
  return status;
}
