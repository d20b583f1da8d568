#pragma once
// The expression nodes' process-wide run-time routine table: thirty one-byte flags, each set
// when a compilation needs a routine of the run-time library or a helper of a back end. The
// first 25 name routines ("__fpadd" ... "__uicomp32"); the access analysis of a used procedure
// whose name begins with a routine's name sets its flag, and the program's code generation
// writes one define per set flag. The last five belong to other parts: the bit-mask and
// code-string flags, which the statement renderers set and the compile sequence reads to settle
// its "bitmask_used" and "codestr_used" marker lines, and the three delay flags (DelayMS,
// DelayUS and the third delay routine), which make the program include the delay macros.
//
// Every flag is false at program start and cleared again whenever the tree root is cleared
// (ClearRuntimeRoutineFlags, which the root calls through its service table), so nothing of one
// compilation leaks into the next.
#include <array>
#include <cstdint>
#include <string_view>

namespace cv {

enum class TRuntimeRoutine : uint8_t {
  fpadd, fpsub, fpmul, fpdiv, fpcomp, fpitof, fpftoi, fpexpon,
  siadd, sisub, simul, sidiv, simod, sicomp, siexpon,
  uiadd, uisub, uimul, uidiv, uimod, uicomp, uiexpon, uidiv32, uimod32, uicomp32,
  bitmask, codeString, delayMs, delayUs, delay32,
};
inline constexpr size_t kRuntimeRoutineCount = 30;
inline constexpr size_t kRuntimeRoutineNameCount = 25;  // the flags that name a routine

// "__fpadd" ... "__uicomp32" for the first 25 flags, empty for the other five.
std::string_view RuntimeRoutineName(TRuntimeRoutine routine);

void SetRuntimeRoutineFlag(TRuntimeRoutine routine, bool value = true);
bool RuntimeRoutineFlag(TRuntimeRoutine routine);
// Clears all thirty flags.
void ClearRuntimeRoutineFlags();

// The two flags the compile sequence reads after rendering.
inline bool BitmaskUsedFlag() { return RuntimeRoutineFlag(TRuntimeRoutine::bitmask); }
inline bool CodeStringUsedFlag() { return RuntimeRoutineFlag(TRuntimeRoutine::codeString); }

}  // namespace cv
