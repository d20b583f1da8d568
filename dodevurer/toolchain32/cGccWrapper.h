#pragma once
// pic32-gcc: takes the chip maker's PIC32 compiler switches and runs Debian's mipsel-linux-gnu-gcc
// for a PIC32MX (MIPS32 M4K core, little-endian, no FPU, no PIC, no libc).
//
// Switches that Debian's compiler does not know are translated: -mprocessor=<device> becomes the
// device's defines from the device table, the chip maker's tool folders (-B) and its library
// options go, -save-temps keeps its files beside the object. Interrupt handlers written in the
// chip maker's form, __attribute__((interrupt(<priority>), vector(<n>))), are compiled from a copy
// of the source in a private folder: the attribute becomes GCC's plain "interrupt" and a jump to
// the handler is placed in the section of vector n, which the linker script puts at EBase +
// 0x200 + 32 n. A "#line" keeps every message on the user's file and line.
#include <string>
#include <vector>

#include "dodevurer/toolchain32/cDevices32.h"

namespace ts::tc32 {

struct TGccPlan {
  std::vector<std::string> args;      // for mipsel-linux-gnu-gcc, sources not yet replaced
  std::vector<size_t> cSources;       // indexes into args of C source files
  const TDevice32* device = nullptr;  // from -mprocessor=
  std::string error;                  // a switch that cannot be translated
};

// The translated arguments; includeFolder is the kit's PIC32 include folder (added as a system
// include folder so the wrapper works without the driver's -I too).
TGccPlan TranslateGccArgs(const std::vector<std::string>& in, const std::string& includeFolder);

// The flags every PIC32MX compile gets.
std::vector<std::string> BaseFlags();
// The defines of a device.
std::vector<std::string> DeviceDefines(const TDevice32& device);

struct TInterruptHandler {
  std::string name;    // the handler function
  std::string vector;  // the vector text as written (a number or a constant expression)
  int line = 0;        // line of its head, counted from 1
};

// Rewrites the chip maker's interrupt attributes into GCC's; the handlers found are added to
// handlers. The text is unchanged when there are none. Comments, string and character literals
// and preprocessor lines are not looked into; every line stays where it was.
std::string RewriteInterruptHeads(const std::string& text, std::vector<TInterruptHandler>& handlers);

// The text appended to a rewritten source: per handler a range check of its vector and the jump
// in the vector's section, each under a #line that names the handler's head.
std::string VectorStubs(const std::vector<TInterruptHandler>& handlers, const std::string& sourceName);

// The whole wrapper: translate, rewrite where needed, run the cross compiler. Returns the exit code.
int Pic32GccMain(const std::vector<std::string>& argv, const std::string& wrapperFolder);

}  // namespace ts::tc32
