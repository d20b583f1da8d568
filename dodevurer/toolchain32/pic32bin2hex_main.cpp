// pic32-bin2hex: the PIC32 ELF-to-HEX converter of the kit, over Debian's objcopy (cHexWrapper.h).
#include "dodevurer/toolchain32/cHexWrapper.h"

int main(int argc, char** argv) {
  return ts::tc32::Pic32Bin2HexMain(std::vector<std::string>(argv, argv + argc));
}
