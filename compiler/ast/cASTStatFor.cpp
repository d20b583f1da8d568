// The FOR ... NEXT loop: checks, counting direction, removal and the counting loop's code.
//
// The loop can never run past the end of the counter's range. Where one more step could carry
// the counter round (the TO value lies closer to the end of the range than one step, or the step
// or the TO value is only known at run time), a guard follows the step: an unsigned counter
// counting up has wrapped exactly when the new value is below the step; one counting down is
// tested before the step, which would wrap when the counter is below the step's magnitude; a
// signed counter counting up has wrapped exactly when the new value is below the type's minimum
// plus the step, and one counting down when it is above the maximum plus the (negative) step.
// Only when the TO value is the end of the range itself is the test at the top left out.
#include "compiler/ast/cASTStatFor.h"

#include <cstdlib>

#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExpUnary.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/ast/cASTOpcodes.h"
#include "compiler/ast/cASTUtils.h"

namespace cv {

namespace {

constexpr int kErrIncompatible = 1;
constexpr int kErrNotDeclared = 6;
constexpr int kErrIntegerExpected = 21;
constexpr int kErrIntegerOrCharExpected = 22;
constexpr int kErrControlVariable = 24;
constexpr int kErrSubrange = 45;
constexpr int kErrNotAssignable = 65;
constexpr int kErrUnsignedStepExpected = 126;
constexpr int kErrArrayControl = 169;
constexpr int kErrNextMismatch = 174;

bool IsIntegerOrChar(const TASTExp* e) {
  return e->TypeCode == basetype::kChar || e->TypeCode == basetype::kOrdinal;
}

// A function returning a string (a Char function whose symbol has a length).
bool CallsStringFunction(const TASTExp* e) {
  return e->Symbol != nullptr && e->Symbol->Holds(kind::kFunction) &&
         e->Symbol->baseType == basetype::kChar && e->Symbol->length > 0;
}

// The bounds of an n-bit counter (64-bit arithmetic for every size).
int64_t RangeMax(int32_t bits, bool isSigned) {
  if (bits <= 0) return 0;
  if (bits >= 64) return isSigned ? INT64_MAX : INT64_MAX;
  return isSigned ? (int64_t{1} << (bits - 1)) - 1 : (bits == 63 ? INT64_MAX : (int64_t{1} << bits) - 1);
}
int64_t RangeMin(int32_t bits, bool isSigned) {
  if (!isSigned || bits <= 0) return 0;
  if (bits >= 64) return INT64_MIN;
  return -(int64_t{1} << (bits - 1));
}

// The unary negation (operator 20) of a step written as -k.
TASTExpUnary* AsNegation(TASTExp* e) {
  auto* unary = dynamic_cast<TASTExpUnary*>(e);
  return unary != nullptr && unary->Operator == opNegate && unary->Operand ? unary : nullptr;
}

}  // namespace

TASTStatForNext::TASTStatForNext(TASTNode* parent, TPosition pos)
    : TASTStatBlock(parent, kBlockBuckets, pos) {}

TASTStatForNext::~TASTStatForNext() = default;

void TASTStatForNext::Store(std::unique_ptr<TASTExp>& field, std::unique_ptr<TASTExp> expression) {
  StoreExpression(this, field, std::move(expression));
}

void TASTStatForNext::SetVariable(std::unique_ptr<TASTExp> expression) {
  Store(counter_, std::move(expression));
}
void TASTStatForNext::SetStart(std::unique_ptr<TASTExp> expression) {
  Store(start_, std::move(expression));
}
void TASTStatForNext::SetFinish(std::unique_ptr<TASTExp> expression) {
  Store(finish_, std::move(expression));
}
void TASTStatForNext::SetStep(std::unique_ptr<TASTExp> expression) {
  Store(step_, std::move(expression));
  stepGiven_ = step_ ? 1 : 0;
}

bool TASTStatForNext::IsComplete() const {
  return counter_ && start_ && finish_;
}

void TASTStatForNext::CheckNextVariable(const std::string& name, TPosition pos) {
  TSym* found = FindSymbol(name);
  if (found == nullptr) {
    StatError(kErrNotDeclared, pos);
  } else if (!counter_ || found != counter_->Symbol) {
    StatError(kErrNextMismatch, pos);
  }
}

void TASTStatForNext::Remove() {
  RemoveStatement(*this);
}

// ---- Resolve ----

void TASTStatForNext::Resolve() {
  TASTStatBlock::Resolve();
  if (!counter_) return;
  if (!step_) {
    step_ = TASTExpConstOrdinal::FromValue(this, counter_->position, 1);
    stepGiven_ = 0;
  }
  if (!IsComplete()) return;
  counter_->SetAccessMode(0);
  counter_->Resolve();
  start_->Resolve();
  finish_->Resolve();
  step_->Resolve();
  const int32_t bits = counter_->GetBitSize();
  const bool isSigned = counter_->Signed;
  if (stepGiven_ == 0) {
    step_->SetBitSize(bits);
    step_->Signed = isSigned;
  }
  if (isSigned) {
    for (TASTExp* e : {step_.get(), start_.get(), finish_.get()}) {
      if (AsOrdinalConstant(e) == nullptr) continue;
      e->SetBitSize(bits);
      e->Signed = true;
    }
  }
  // The counting direction.
  if (auto* constant = AsOrdinalConstant(step_.get())) {
    direction_ = constant->Value < 0 ? kDown : kUp;
  } else if (AsNegation(step_.get()) != nullptr) {
    direction_ = kDown;
  } else if (dynamic_cast<TASTExpUnary*>(step_.get()) != nullptr) {
    direction_ = kUp;
  } else {
    direction_ = step_->Signed ? kUndecided : kUp;
  }
  auto* constantStep = AsOrdinalConstant(step_.get());
  if (direction_ == kDown && constantStep != nullptr && !isSigned) {
    constantStep->Value = std::llabs(constantStep->Value);
    constantStep->Signed = false;
  }
  // Guard and test at the top, for a constant TO value.
  guard_ = 0;
  testAtTop_ = 1;
  if (auto* finish = AsOrdinalConstant(finish_.get()); finish != nullptr && direction_ != kUndecided) {
    const int64_t extreme = direction_ == kUp ? RangeMax(bits, isSigned) : RangeMin(bits, isSigned);
    const bool atExtreme = finish->Value == extreme;
    bool closeToExtreme = atExtreme;
    if (constantStep != nullptr) {
      const int64_t magnitude = std::llabs(constantStep->Value);
      const int64_t distance = direction_ == kUp ? extreme - finish->Value : finish->Value - extreme;
      closeToExtreme = distance >= 0 && distance <= magnitude - 1;
    } else {
      closeToExtreme = true;  // a step known only at run time may always carry the counter round
    }
    guard_ = closeToExtreme || atExtreme ? 1 : 0;
    testAtTop_ = atExtreme ? 0 : 1;
  }
}

// ---- CheckTypes ----

void TASTStatForNext::CheckTypes() {
  TASTStatBlock::CheckTypes();
  if (!IsComplete() || !step_) return;
  counter_->CheckTypes();
  start_->CheckTypes();
  finish_->CheckTypes();
  step_->CheckTypes();
  TSym* symbol = counter_->Symbol;
  if (!IsIntegerOrChar(counter_.get())) {
    StatError(kErrControlVariable, counter_->position);
    return;
  }
  if (symbol != nullptr && symbol->Holds(kind::kArray) && counter_->TypeClass == kTypeClassScalar) {
    StatError(kErrArrayControl, counter_->position);
    return;
  }
  const bool ownFunction = symbol != nullptr && symbol->Holds(kind::kFunction) &&
                           symbol->declaringNode != nullptr && EnclosingProc(this) == symbol->declaringNode;
  const bool writable = symbol != nullptr && (symbol->Holds(kind::kVariable) || ownFunction) &&
                        !symbol->Holds(kind::kConstant) && counter_->TypeClass == kTypeClassScalar;
  if (!writable) {
    StatError(kErrNotAssignable, counter_->position);
    return;
  }
  for (TASTExp* bound : {start_.get(), finish_.get()}) {
    if (!IsIntegerOrChar(bound) || CallsStringFunction(bound)) {
      StatError(kErrIntegerOrCharExpected, bound->position);
      return;
    }
    if (bound->TypeCode != counter_->TypeCode) StatError(kErrIncompatible, bound->position);
  }
  if (step_->TypeCode != basetype::kOrdinal) {
    StatError(kErrIntegerExpected, step_->position);
    return;
  }
  if (direction_ == kUndecided) {
    StatError(kErrUnsignedStepExpected, step_->position);
    return;
  }
  if (auto* start = AsOrdinalConstant(start_.get());
      start != nullptr && !OrdinalFitsType(symbol, start->Value)) {
    StatError(kErrSubrange, start_->position);
  } else if (auto* finish = AsOrdinalConstant(finish_.get());
             finish != nullptr && !OrdinalFitsType(symbol, finish->Value)) {
    StatError(kErrSubrange, finish_->position);
  }
}

// ---- Optimise ----

void TASTStatForNext::Optimise() {
  TASTStatBlock::Optimise();
  if (IsComplete() && step_) {
    counter_->Optimise();
    start_->Optimise();
    finish_->Optimise();
    step_->Optimise();
  }
  if (IsDead()) return;
  if (AllDead()) {
    Remove();
    return;
  }
  if (!IsComplete()) return;
  const auto* start = AsOrdinalConstant(start_.get());
  const auto* finish = AsOrdinalConstant(finish_.get());
  if (start == nullptr || finish == nullptr) return;
  const auto* step = AsOrdinalConstant(step_.get());
  // The step as it moves the counter (an unsigned counter counting down holds the magnitude).
  int64_t move = 1;
  if (step != nullptr) move = direction_ == kDown ? -std::llabs(step->Value) : step->Value;
  if (start->Value == finish->Value) {
    singlePass_ = 1;
  } else if (direction_ == kDown) {
    if (start->Value < finish->Value) {
      Remove();
    } else if (step != nullptr && start->Value + move < finish->Value) {
      singlePass_ = 1;
    }
  } else if (direction_ == kUp) {
    if (finish->Value < start->Value) {
      Remove();
    } else if (step != nullptr && start->Value + move > finish->Value) {
      singlePass_ = 1;
    }
  }
}

// ---- the other passes ----

void TASTStatForNext::AnalyseAccess(TCodeList& code) {
  if (IsComplete() && step_) {
    counter_->SetSymbolAccess();
    counter_->AnalyseAccess(code);
    start_->AnalyseAccess(code);
    finish_->AnalyseAccess(code);
    step_->AnalyseAccess(code);
  }
  TASTStatBlock::AnalyseAccess(code);
}

void TASTStatForNext::CollectCallOrder(TCodeList& code) {
  for (TASTExp* e : {counter_.get(), start_.get(), finish_.get(), step_.get()})
    if (e != nullptr) e->CollectCallOrder(code);
  TASTStatBlock::CollectCallOrder(code);
}

void TASTStatForNext::CountUse(bool increment) {
  if (IsDead()) return;
  TASTStatBlock::CountUse(increment);
  if (IsComplete()) {
    counter_->CountUse(increment);
    start_->CountUse(increment);
    finish_->CountUse(increment);
  }
  if (step_) step_->CountUse(increment);
}

bool TASTStatForNext::IsUsed() {
  bool used = TASTStatBlock::IsUsed();
  if (IsComplete()) used = counter_->IsUsed() || start_->IsUsed() || finish_->IsUsed() || used;
  if (step_) used = step_->IsUsed() || used;
  return used;
}

void TASTStatForNext::PropagateSizes() {
  TASTStatBlock::PropagateSizes();
  if (IsComplete()) {
    counter_->PropagateSizes();
    start_->PropagateSizes();
    finish_->PropagateSizes();
  }
  if (step_) step_->PropagateSizes();
}

void TASTStatForNext::BuildCallGraph(TCodeList& code) {
  if (IsDead() || !IsComplete()) return;
  if (singlePass_ != 0) {
    start_->BuildCallGraph(code);
  } else {
    start_->BuildCallGraph(code);
    finish_->BuildCallGraph(code);
    counter_->BuildCallGraph(code);
  }
  TASTStatBlock::BuildCallGraph(code);
}

// ---- PrepareCode ----

void TASTStatForNext::PrepareCode(TCodeList& code) {
  if (IsDead() || !IsComplete() || !step_) return;
  const int32_t bits = counter_->GetBitSize();
  auto prepare = [&](TASTExp* e) {
    code.FreeTemps();
    e->RestartSymbolCount();
    e->PrepareCode(code);
  };
  prepare(counter_.get());
  prepare(start_.get());
  if (singlePass_ != 0) {
    code.FreeTemps();
    TASTStatBlock::PrepareCode(code);
    return;
  }
  stepInTemp_ = 0;
  finishInTemp_ = 0;
  guardInTemp_ = 0;
  TASTExp* stepValue = StepValue();
  if (AsOrdinalConstant(step_.get()) != nullptr) {
    prepare(step_.get());
  } else {
    code.ReserveLongTemp(bits);
    stepInTemp_ = 1;
    prepare(stepValue);
  }
  if (AsOrdinalConstant(finish_.get()) != nullptr) {
    prepare(finish_.get());
  } else {
    code.ReserveLongTemp(bits);
    finish_->SetUseTarget(true);
    finishInTemp_ = 1;
    prepare(finish_.get());
  }
  if (counter_->Signed && GuardNeeded() && stepInTemp_ != 0) {
    code.ReserveLongTemp(bits);
    guardInTemp_ = 1;
  }
  code.FreeTemps();
  TASTStatBlock::PrepareCode(code);
  if (counter_->Signed && step_->Signed && AsOrdinalConstant(step_.get()) != nullptr &&
      step_->GetBitSize() > bits)
    code.ReserveTemp(step_->GetBitSize());
  if (guardInTemp_ != 0) code.FreeLastLongTemp();
  if (finishInTemp_ != 0) code.FreeLastLongTemp();
  if (stepInTemp_ != 0) code.FreeLastLongTemp();
}

TASTExp* TASTStatForNext::StepValue() const {
  // An unsigned counter counting down by -k is lowered by k: the magnitude is what is computed.
  if (direction_ == kDown && counter_ && !counter_->Signed) {
    if (TASTExpUnary* negation = AsNegation(step_.get())) return negation->Operand.get();
  }
  return step_.get();
}

bool TASTStatForNext::GuardNeeded() const {
  return guard_ != 0 || AsOrdinalConstant(finish_.get()) == nullptr;
}

// ---- Generate ----

void TASTStatForNext::Generate(TCodeList& code) {
  if (IsDead() || !IsComplete() || !step_) return;
  const int32_t bits = counter_->GetBitSize();
  const bool isSigned = counter_->Signed;
  auto generate = [&](TASTExp* e) {
    code.FreeTemps();
    e->RestartSymbolCount();
    e->Generate(code);
  };
  // An assignment that sign-extends a narrower signed value into a signed place.
  auto assignOpcode = [&](const TASTExp* value) {
    return AsOrdinalConstant(value) == nullptr && value->Signed && isSigned && value->GetBitSize() < bits
               ? opSignExtend
               : opAssign;
  };
  code.AddSourceLine(fileIndex, counter_->position);
  if (singlePass_ != 0) {
    generate(counter_.get());
    TASTPlace* counterPlace = counter_->ResultPlace;
    generate(start_.get());
    code.AddStatement(assignOpcode(start_.get()), counterPlace, start_->ResultPlace);
    TASTPlace* exitLabel = code.NewLabel("END_FORNEXT_", true);
    code.FreeTemps();
    code.PushContinueLabel(exitLabel, this);
    code.PushExitLabel(exitLabel, this);
    TASTStatBlock::Generate(code);
    code.PopExitLabel();
    code.PopContinueLabel();
    code.AddLabel(exitLabel);
    return;
  }
  TASTPlace* trueLabel = code.NewLabel("TRUE_", true);
  TASTPlace* endLabel = code.NewLabel("END_FORNEXT_", true);
  forNextLabel_ = code.NewLabel("FORNEXT_", true);
  continueLabel_ = code.NewLabel("CONTINUE_", true);
  // Counter := start.
  generate(counter_.get());
  TASTPlace* counterPlace = counter_->ResultPlace;
  generate(start_.get());
  code.AddStatement(assignOpcode(start_.get()), counterPlace, start_->ResultPlace);
  // The step.
  int32_t longTemps = 0;
  TASTExp* stepValue = StepValue();
  if (AsOrdinalConstant(step_.get()) != nullptr) {
    generate(step_.get());
    stepPlace_ = step_->ResultPlace;
  } else {
    stepPlace_ = code.NewLongTemp(stepValue->TypeSet, stepValue->TypeCode, isSigned, bits);
    ++longTemps;
    generate(stepValue);
    code.AddStatement(assignOpcode(stepValue), stepPlace_, stepValue->ResultPlace);
  }
  // The TO value.
  if (AsOrdinalConstant(finish_.get()) != nullptr) {
    generate(finish_.get());
    finishPlace_ = finish_->ResultPlace;
  } else {
    finishPlace_ = code.NewLongTemp(finish_->TypeSet, finish_->TypeCode, isSigned, bits);
    ++longTemps;
    finish_->SetTargetPlace(finishPlace_);
    generate(finish_.get());
    if (finish_->ResultPlace != finishPlace_)
      code.AddStatement(assignOpcode(finish_.get()), finishPlace_, finish_->ResultPlace);
    guard_ = 1;
  }
  // The guard of a signed counter: the type's minimum plus the step when counting up, its maximum
  // plus the (negative) step when counting down.
  guardPlace_ = nullptr;
  if (isSigned && guard_ != 0) {
    const int64_t base = direction_ == kUp ? RangeMin(bits, true) : RangeMax(bits, true);
    if (auto* step = AsOrdinalConstant(step_.get())) {
      guardPlace_ = code.NewTypedOrdinalLiteral(bits, true, base + step->Value);
    } else {
      guardPlace_ = code.NewLongTemp(step_->TypeSet, basetype::kOrdinal, true, bits);
      ++longTemps;
      code.AddStatement(opAdd, guardPlace_, stepPlace_, code.NewTypedOrdinalLiteral(bits, true, base));
    }
  }
  // The loop test.
  code.AddLabel(forNextLabel_);
  if (testAtTop_ != 0) {
    code.AddStatement(direction_ == kDown ? opGreaterEqual : opLessEqual, trueLabel, counterPlace,
                      finishPlace_);
    code.AddStatement(opGoto, endLabel);
  }
  // The body.
  code.AddLabel(trueLabel);
  code.FreeTemps();
  code.PushContinueLabel(continueLabel_, this);
  code.PushExitLabel(endLabel, this);
  TASTStatBlock::Generate(code);
  code.PopExitLabel();
  code.PopContinueLabel();
  // The step and the guard.
  code.AddLabel(continueLabel_);
  GenerateStep(code, counterPlace, endLabel);
  code.AddStatement(opGoto, forNextLabel_);
  code.AddLabel(endLabel);
  for (int32_t i = 0; i < longTemps; ++i) code.FreeLastLongTemp();
}

void TASTStatForNext::GenerateStep(TCodeList& code, TASTPlace* counterPlace, TASTPlace* endLabel) {
  const bool isSigned = counter_->Signed;
  TASTPlace* read = counterPlace;
  if (!isSigned && step_->Signed && direction_ == kUp) read = code.SignedCopy(counterPlace);
  const bool unsignedDown = direction_ == kDown && !isSigned;
  if (unsignedDown) {
    // The step holds the magnitude: test before lowering, which would wrap below 0.
    if (guard_ != 0) code.AddStatement(opLess, endLabel, counterPlace, stepPlace_);
    code.AddStatement(opSubtract, counterPlace, read, stepPlace_);
    return;
  }
  code.AddStatement(opAdd, counterPlace, read, stepPlace_);
  if (guard_ == 0) return;
  if (!isSigned) {
    code.AddStatement(opLess, endLabel, counterPlace, stepPlace_);
  } else if (direction_ == kUp) {
    code.AddStatement(opLess, endLabel, counterPlace, guardPlace_);
  } else {
    code.AddStatement(opGreater, endLabel, counterPlace, guardPlace_);
  }
}

}  // namespace cv
