// The grammar factories. The declaration pass (CorvanePass) and the main parser (CorvaneBasic)
// are not part of this build yet, so both answer none; the compile sequence then ends the
// compilation with a diagnostic that says the program was not compiled. A grammar's own unit
// replaces its factory here when it arrives.
#include "compiler/frontend/CorvaneUnitGrammar.h"

namespace cv {

std::unique_ptr<TCorvaneUnitGrammar> NewCorvanePass() {
  return nullptr;
}

std::unique_ptr<TCorvaneUnitGrammar> NewCorvaneBasic() {
  return nullptr;
}

namespace {

TUnitGrammarFactory& Factory() {
  static TUnitGrammarFactory factory;
  return factory;
}

}  // namespace

std::unique_ptr<TCorvaneUnitGrammar> NewUnitGrammar(bool declarationPass) {
  if (Factory()) return Factory()(declarationPass);
  return declarationPass ? NewCorvanePass() : NewCorvaneBasic();
}

TUnitGrammarFactory SetUnitGrammarFactory(TUnitGrammarFactory factory) {
  TUnitGrammarFactory previous = std::move(Factory());
  Factory() = std::move(factory);
  return previous;
}

}  // namespace cv
