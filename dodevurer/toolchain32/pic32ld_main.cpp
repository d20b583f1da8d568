// pic32-ld: the PIC32 linker of the kit, over Debian's mipsel-linux-gnu-ld (cLdWrapper.h).
#include "dodevurer/toolchain32/cLdWrapper.h"
#include "platform/Termination.h"

int main(int argc, char** argv) {
  plat::InstallTerminationHandlers();
  int status = ts::tc32::Pic32LdMain(std::vector<std::string>(argv, argv + argc));
  plat::ExitIfTerminated();  // after its working folder is gone
  return status;
}
