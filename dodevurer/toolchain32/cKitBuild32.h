#pragma once
// Building the kit's PIC32 folder (gcc/pic32mx) at build time: the linker scripts of every
// family from the device table, and the run-time objects and archives compiled with Debian's
// mipsel-linux-gnu-gcc from our sources: cpp-startup.o (start-up code), crti.o and crtn.o (the
// frame of .init/.fini), libgcc.a (soft-float and 64-bit helpers), libpic32.a (block routines,
// default handlers) and per device lib/proc/<device>/processor.o (system services built with
// the device's figures). Nothing is fetched; the build needs only the cross tools.
#include <string>
#include <vector>

namespace ts::tc32 {

struct TKitBuild {
  std::string pic32Folder;    // .../gcc/pic32mx (written)
  std::string runtimeFolder;  // sources of the run-time code
  std::string includeFolder;  // the kit's PIC32 headers
};

// Writes link/*.ld. False with a message in error on failure.
bool WriteLinkerScripts(const TKitBuild& kit, std::string& error);
// Compiles the run-time code into lib/. False with a message in error on failure.
bool BuildRuntime(const TKitBuild& kit, std::string& error);

// The compile flags of run-time code (the wrapper's base flags, optimised, no library calls
// made up from loops).
std::vector<std::string> RuntimeFlags(const TKitBuild& kit);

}  // namespace ts::tc32
