// pic32-bin2hex: the PIC32 ELF-to-HEX converter of the kit, over Debian's objcopy (cHexWrapper.h).
#include "dodevurer/toolchain32/cHexWrapper.h"
#include "platform/Termination.h"

int main(int argc, char** argv) {
  plat::InstallTerminationHandlers();
  int status = ts::tc32::Pic32Bin2HexMain(std::vector<std::string>(argv, argv + argc));
  plat::ExitIfTerminated();  // after its working folder is gone
  return status;
}
