// The grammar factories. The grammars build the syntax tree, so their units live above this
// folder and register their constructors here at start-up (RegisterCorvanePass for the
// declaration pass, RegisterCorvaneBasic for the main parser); the compiler's services install
// both at start-up. A factory nothing registered answers none, and the module loader then
// leaves the file unparsed and the run not ok.
#include "compiler/frontend/CorvaneUnitGrammar.h"

namespace cv {

namespace {

std::function<std::unique_ptr<TCorvaneUnitGrammar>()>& PassMaker() {
  static std::function<std::unique_ptr<TCorvaneUnitGrammar>()> maker;
  return maker;
}

}  // namespace

void RegisterCorvanePass(std::function<std::unique_ptr<TCorvaneUnitGrammar>()> maker) {
  PassMaker() = std::move(maker);
}

std::unique_ptr<TCorvaneUnitGrammar> NewCorvanePass() {
  return PassMaker() ? PassMaker()() : nullptr;
}

namespace {

std::function<std::unique_ptr<TCorvaneUnitGrammar>()>& BasicMaker() {
  static std::function<std::unique_ptr<TCorvaneUnitGrammar>()> maker;
  return maker;
}

}  // namespace

void RegisterCorvaneBasic(std::function<std::unique_ptr<TCorvaneUnitGrammar>()> maker) {
  BasicMaker() = std::move(maker);
}

std::unique_ptr<TCorvaneUnitGrammar> NewCorvaneBasic() {
  return BasicMaker() ? BasicMaker()() : nullptr;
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

void TCorvaneUnitGrammar::ReadDeviceName() {
  const int number = FromPassNumber(PassSym::tNumber, Numbering());
  const int identifier = FromPassNumber(PassSym::tIdentifier, Numbering());
  TPosition position = kNoPosition;
  std::string text;
  if (Is(number)) {
    Get();
    text = Lex();
    position = Pos();
  }
  if (Is(identifier)) {
    Get();
    if (text.empty()) position = Pos();
    text += Lex();
  } else {
    SynError(identifier);
    text.clear();
  }
  deviceText_ = text;
  devicePosition_ = position;
}

void TCorvaneUnitGrammar::ReadClockValue() {
  const int number = FromPassNumber(PassSym::tNumber, Numbering());
  if (Is(number)) {
    Get();
    clockText_ = Lex();
    clockPosition_ = Pos();
  } else {
    SynError(number);
  }
}

void TCorvaneUnitGrammar::CallUnitHooks() {
  if (hooks.OnDevice && !deviceText_.empty()) hooks.OnDevice(deviceText_, devicePosition_);
  if (hooks.OnClock && !clockText_.empty()) hooks.OnClock(clockText_, clockPosition_);
  if (hooks.OnNoDevice && deviceText_.empty()) hooks.OnNoDevice();
  if (hooks.OnModuleStart) hooks.OnModuleStart(*this);
}

}  // namespace cv
