// The grammar factories. The declaration pass (CorvanePass) is built; the main parser
// (CorvaneBasic) is not part of this build yet, so its factory answers none and the compile
// sequence ends the compilation, after a clean declaration pass, with a diagnostic that says the
// program was not compiled.
#include "compiler/frontend/CorvaneUnitGrammar.h"

#include "compiler/frontend/CorvanePass.h"

namespace cv {

std::unique_ptr<TCorvaneUnitGrammar> NewCorvanePass() {
  return std::make_unique<TCorvanePass>();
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
