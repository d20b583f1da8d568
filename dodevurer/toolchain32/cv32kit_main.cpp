// cv32kit: build-time tool that fills the kit's gcc/pic32mx folder (linker scripts and run-time
// objects); see cKitBuild32.h. Usage: cv32kit <pic32mx folder> <runtime sources> <include folder>
// <stamp file>.
#include <cstdio>

#include "dodevurer/toolchain32/cKitBuild32.h"
#include "platform/Paths.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: cv32kit <pic32mx folder> <runtime sources> <include folder> <stamp>\n");
    return 2;
  }
  ts::tc32::TKitBuild kit{argv[1], argv[2], argv[3]};
  std::string error;
  if (!ts::tc32::WriteLinkerScripts(kit, error) || !ts::tc32::BuildRuntime(kit, error)) {
    std::fprintf(stderr, "cv32kit: %s\n", error.c_str());
    return 1;
  }
  return plat::WriteFileAtomic(argv[4], "built\n") ? 0 : 1;
}
