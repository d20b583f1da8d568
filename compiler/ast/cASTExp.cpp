// The run-time routine table of the expression nodes.
#include "compiler/ast/cASTExp.h"

namespace cv {

namespace {

constexpr std::array<std::string_view, kRuntimeRoutineNameCount> kNames = {
    "__fpadd",   "__fpsub",   "__fpmul",   "__fpdiv",   "__fpcomp", "__fpitof", "__fpftoi",
    "__fpexpon", "__siadd",   "__sisub",   "__simul",   "__sidiv",  "__simod",  "__sicomp",
    "__siexpon", "__uiadd",   "__uisub",   "__uimul",   "__uidiv",  "__uimod",  "__uicomp",
    "__uiexpon", "__uidiv32", "__uimod32", "__uicomp32"};

std::array<uint8_t, kRuntimeRoutineCount>& Flags() {
  static std::array<uint8_t, kRuntimeRoutineCount> flags{};
  return flags;
}

}  // namespace

std::string_view RuntimeRoutineName(TRuntimeRoutine routine) {
  const auto i = static_cast<size_t>(routine);
  return i < kNames.size() ? kNames[i] : std::string_view();
}

void SetRuntimeRoutineFlag(TRuntimeRoutine routine, bool value) {
  Flags()[static_cast<size_t>(routine)] = value ? 1 : 0;
}

bool RuntimeRoutineFlag(TRuntimeRoutine routine) {
  return Flags()[static_cast<size_t>(routine)] != 0;
}

void ClearRuntimeRoutineFlags() {
  Flags().fill(0);
}

}  // namespace cv
