// Forwards a grammar's syntax errors to the diagnostics' numbered syntax operation.
#include "compiler/frontend/CorvaneSyntaxHook.h"

#include "compiler/driver/cASTError.h"

namespace cv {

TSyntaxErrorEvent DiagnosticsSyntaxHook(TASTError& diagnostics, std::function<uint32_t(int)> toTableNumber) {
  return [&diagnostics, map = std::move(toTableNumber)](TCocoRGrammar&, int number, TPosition position) {
    const uint32_t tableNumber = map ? map(number) : static_cast<uint32_t>(number);
    diagnostics.SyntaxError(tableNumber, position);
  };
}

}  // namespace cv
