// The grammar factories. The declaration pass (CorvanePass) and the main parser (CorvaneBasic)
// are not part of this build yet, so both answer none; the compile sequence then ends the
// compilation with a diagnostic that says the program was not compiled. A grammar's own unit
// replaces its factory here when it arrives.
#include "compiler/frontend/CorvaneUnitGrammar.h"

namespace cv {

std::unique_ptr<TCorvaneUnitGrammar> NewCorvanePass() { return nullptr; }

std::unique_ptr<TCorvaneUnitGrammar> NewCorvaneBasic() { return nullptr; }

}  // namespace cv
