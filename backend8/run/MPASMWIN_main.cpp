// MPASMWIN: the classic PIC18 assembler's command line on gputils' gpasm, for the back end.
#include <iostream>
#include <string>
#include <vector>

#include "backend8/driver/Assembler_adapter.h"
#include "platform/Paths.h"
#include "platform/Termination.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  plat::InstallTerminationHandlers();
  std::string report;
  int status = b8::Run_assembler_adapter(arguments, plat::ExecutableFolder(), report);
  std::cout << report;
  plat::ExitIfTerminated();
  return status;
}
