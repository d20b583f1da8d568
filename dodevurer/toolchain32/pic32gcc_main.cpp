// pic32-gcc: the PIC32 C compiler of the kit, over Debian's mipsel-linux-gnu-gcc (cGccWrapper.h).
#include "dodevurer/toolchain32/cGccWrapper.h"
#include "platform/Paths.h"
#include "platform/Termination.h"

int main(int argc, char** argv) {
  plat::InstallTerminationHandlers();
  int status = ts::tc32::Pic32GccMain(std::vector<std::string>(argv, argv + argc), plat::ExecutableFolder());
  plat::ExitIfTerminated();  // after its working folder is gone
  return status;
}
