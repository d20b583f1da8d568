// The conditional statements and loops: condition checks, removal of arms and loops that can
// never run, and their compare-and-branch code.
#include "compiler/ast/cASTStatCond.h"

#include "compiler/ast/cASTExpAlias.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExpID.h"
#include "compiler/ast/cASTExpIDSystem.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/ast/cASTOpcodes.h"

namespace cv {

namespace {

constexpr int kErrBooleanExpected = 25;
constexpr int kErrEndSelectExpected = 180;

// The ordinal value of a constant condition, when it is one.
bool ConstantValue(const TASTExp* condition, int64_t& value) {
  const TASTExpConstOrdinal* constant = AsOrdinalConstant(condition);
  if (constant == nullptr) return false;
  value = constant->Value;
  return true;
}

// A string variable named without an index: a SELECT over it compares the variable itself.
bool IsWholeString(const TASTExpID* id) {
  return id != nullptr && id->Symbol != nullptr && id->ArgumentTotal() == 0 &&
         id->Symbol->Holds(kind::kString) && (id->RootSymbol == nullptr || id->RootSymbol == id->Symbol);
}

bool IsArm(const TASTNode* node) {
  return dynamic_cast<const TASTStatIf*>(node) != nullptr;
}

// The arm may be removed: its procedure is used, or it lies outside any procedure.
bool RemovalAllowed(TASTNode* arm) {
  TASTNode* proc = EnclosingProc(arm);
  return proc == nullptr || proc->IsUsed();
}

}  // namespace

// ---- TASTStatConditional ----

TASTStatConditional::TASTStatConditional(TASTNode* parent, TPosition pos)
    : TASTStatBlock(parent, kBlockBuckets, pos) {}

TASTStatConditional::~TASTStatConditional() = default;

void TASTStatConditional::SetCondition(std::unique_ptr<TASTExp> expression) {
  StoreExpression(this, condition_, std::move(expression));
}

void TASTStatConditional::Resolve() {
  if (condition_) {
    condition_->SetBranchMode(true);
    condition_->Resolve();
  }
  TASTStatBlock::Resolve();
}

void TASTStatConditional::CheckTypes() {
  if (condition_) {
    condition_->CheckTypes();
    if (condition_->TypeCode != basetype::kBoolean) StatError(kErrBooleanExpected, condition_->position);
  }
  TASTStatBlock::CheckTypes();
}

void TASTStatConditional::Optimise() {
  if (condition_) condition_->Optimise();
  TASTStatBlock::Optimise();
}

void TASTStatConditional::AnalyseAccess(TCodeList& code) {
  if (condition_) condition_->AnalyseAccess(code);
  TASTStatBlock::AnalyseAccess(code);
}

void TASTStatConditional::CollectCallOrder(TCodeList& code) {
  if (condition_) condition_->CollectCallOrder(code);
  TASTStatBlock::CollectCallOrder(code);
}

void TASTStatConditional::BuildCallGraph(TCodeList& code) {
  if (condition_) condition_->BuildCallGraph(code);
  TASTStatBlock::BuildCallGraph(code);
}

void TASTStatConditional::CountUse(bool increment) {
  if (IsDead()) return;
  TASTStatBlock::CountUse(increment);
  if (condition_) condition_->CountUse(increment);
}

bool TASTStatConditional::IsUsed() {
  const bool block = TASTStatBlock::IsUsed();
  return (condition_ && condition_->IsUsed()) || block;
}

void TASTStatConditional::PropagateSizes() {
  TASTStatBlock::PropagateSizes();
  if (condition_) condition_->PropagateSizes();
}

void TASTStatConditional::PrepareCode(TCodeList& code) {
  PrepareBase(code);
}

void TASTStatConditional::PrepareBase(TCodeList& code) {
  if (condition_) {
    if (condition_->BranchMode) {
      condition_->TrueLabel = untilFlag != 0 ? falseLabel_ : trueLabel_;
      condition_->FalseLabel = untilFlag != 0 ? trueLabel_ : falseLabel_;
    }
    code.FreeTemps();
    condition_->RestartSymbolCount();
    condition_->PrepareCode(code);
  }
  code.FreeTemps();
  TASTStatBlock::PrepareCode(code);
}

void TASTStatConditional::GenerateCondition(TCodeList& code, TASTPlace* falseTarget) {
  if (!condition_) return;
  code.FreeTemps();
  condition_->RestartSymbolCount();
  condition_->Generate(code);
  if (condition_->BranchMode) {
    code.AddLabel(trueLabel_);
  } else {
    // A value: zero is false. With the until flag the condition is inverted, so a value that is
    // not zero leaves for the false target.
    code.AddStatement(untilFlag != 0 ? opNotEqual : opEqual, falseTarget, condition_->ResultPlace,
                      code.NewOrdinalLiteral(0));
  }
}

void TASTStatConditional::GenerateBody(TCodeList& code) {
  TASTStatBlock::Generate(code);
}

// ---- TASTStatWhile ----

TASTStatWhile::TASTStatWhile(TASTNode* parent, TPosition pos) : TASTStatConditional(parent, pos) {}

void TASTStatWhile::Optimise() {
  TASTStatConditional::Optimise();
  int64_t value = 0;
  if (ConstantValue(condition_.get(), value) && ((value == 0) != (untilFlag != 0))) RemoveStatement(*this);
}

void TASTStatWhile::PrepareCode(TCodeList& code) {
  if (IsDead() || !condition_) return;
  trueLabel_ = code.NewLabel("TRUE_", true);
  falseLabel_ = code.NewLabel("FALSE_", true);
  // The earlier statement's temporaries are free here as they are when the condition is
  // generated: kept, they raised the reserved high-water mark above the generated one (error 115).
  code.FreeTemps();
  condition_->RestartSymbolCount();
  condition_->PrepareCode(code);
  PrepareBase(code);
}

void TASTStatWhile::Generate(TCodeList& code) {
  if (IsDead() || !condition_) return;
  code.AddSourceLine(fileIndex, condition_->position);
  TASTPlace* head = code.NewLabel("WHILE_", true);
  code.AddLabel(head);
  // In branch mode with the until flag the condition's true jump leaves the loop (its labels
  // were handed over the other way round), so the body always starts at TRUE_.
  GenerateCondition(code, falseLabel_);
  code.FreeTemps();
  code.PushContinueLabel(head, this);
  code.PushExitLabel(falseLabel_, this);
  GenerateBody(code);
  code.PopExitLabel();
  code.PopContinueLabel();
  code.AddStatement(opGoto, head);
  code.AddLabel(falseLabel_);
}

// ---- TASTStatRepeat ----

TASTStatRepeat::TASTStatRepeat(TASTNode* parent, TPosition pos) : TASTStatConditional(parent, pos) {}

bool TASTStatRepeat::IsSinglePass() const {
  int64_t value = 0;
  if (!ConstantValue(condition_.get(), value)) return false;
  return untilFlag != 0 ? value == 0 : value != 0;
}

void TASTStatRepeat::AnalyseAccess(TCodeList& code) {
  TASTStatBlock::AnalyseAccess(code);
  if (condition_) condition_->AnalyseAccess(code);
}

void TASTStatRepeat::CollectCallOrder(TCodeList& code) {
  TASTStatBlock::CollectCallOrder(code);
  if (condition_) condition_->CollectCallOrder(code);
}

void TASTStatRepeat::Optimise() {
  TASTStatConditional::Optimise();
}

void TASTStatRepeat::PrepareCode(TCodeList& code) {
  if (!condition_) return;
  trueLabel_ = code.NewLabel("TRUE_", true);
  falseLabel_ = code.NewLabel("REPEAT_", true);
  PrepareBase(code);
  if (IsSinglePass()) return;
  condition_->RestartSymbolCount();
  condition_->PrepareCode(code);
}

void TASTStatRepeat::Generate(TCodeList& code) {
  if (!condition_) return;
  code.FreeTemps();
  if (IsSinglePass()) {
    // The body once; EXIT and CONTINUE both leave it (a jump to the head would run it again).
    code.PushContinueLabel(trueLabel_, this);
    code.PushExitLabel(trueLabel_, this);
    GenerateBody(code);
    code.PopExitLabel();
    code.PopContinueLabel();
    code.AddLabel(trueLabel_);
    return;
  }
  code.AddLabel(falseLabel_);
  code.PushContinueLabel(falseLabel_, this);
  code.PushExitLabel(trueLabel_, this);
  GenerateBody(code);
  code.PopExitLabel();
  code.PopContinueLabel();
  code.AddSourceLine(fileIndex, condition_->position);
  GenerateCondition(code, falseLabel_);
  // The exit label (EXIT jumps here) also when the condition is tested as a value.
  if (!condition_->BranchMode) code.AddLabel(trueLabel_);
}

// ---- TASTStatIf ----

TASTStatIf::TASTStatIf(TASTNode* parent, TPosition pos) : TASTStatConditional(parent, pos) {}

bool TASTStatIf::LaterLiveArm() const {
  for (TASTLink* arm = Next(); arm != nullptr; arm = arm->Next())
    if (IsArm(arm) && !IsDeadStatement(arm)) return true;
  return false;
}

bool TASTStatIf::RemoveIfAllowed() {
  if (IsDead()) return false;
  if (!RemovalAllowed(this)) return false;
  RemoveStatement(*this);
  return true;
}

void TASTStatIf::Resolve() {
  TASTStatConditional::Resolve();
  int64_t value = 0;
  if (ConstantValue(condition_.get(), value)) {
    constantState = value != 0 ? kAlwaysTrue : kAlwaysFalse;
    return;
  }
  // IFSYM is decided now: the arm is always taken or never.
  const auto* command = dynamic_cast<const TASTExpIDSystem*>(condition_.get());
  if (command != nullptr && (command->Kind == syskind::kIfSym || command->Kind == syskind::kIfSymNot))
    constantState = command->EvalSymbolsUsed() ? kAlwaysTrue : kAlwaysFalse;
}

void TASTStatIf::Optimise() {
  TASTStatConditional::Optimise();
  if (IsDead()) return;
  if (!condition_) {
    if (AllDead()) SetDead(true);
    return;
  }
  if (AlwaysFalse()) RemoveIfAllowed();
}

void TASTStatIf::BuildCallGraph(TCodeList& code) {
  if (IsDead()) return;
  if (condition_ && !AlwaysTrue()) condition_->BuildCallGraph(code);
  TASTStatBlock::BuildCallGraph(code);
}

void TASTStatIf::PrepareCode(TCodeList& code) {
  if (IsDead()) return;
  trueLabel_ = code.NewLabel("TRUE_", true);
  falseLabel_ = LaterLiveArm() ? code.NewLabel("FALSE_", true) : endLabel;
  if (condition_ && !AlwaysTrue()) {
    code.FreeTemps();
    condition_->RestartSymbolCount();
    condition_->PrepareCode(code);
    PrepareBase(code);
  } else {
    code.FreeTemps();
    TASTStatBlock::PrepareCode(code);
  }
}

void TASTStatIf::Generate(TCodeList& code) {
  if (IsDead()) return;
  if (condition_ && !AlwaysTrue()) {
    code.AddSourceLine(fileIndex, condition_->position);
    GenerateCondition(code, falseLabel_);
  }
  code.FreeTemps();
  GenerateBody(code);
  if (LaterLiveArm()) {
    code.AddStatement(opGoto, endLabel);
    code.AddLabel(falseLabel_);
  } else {
    code.AddLabel(endLabel);
  }
}

// ---- TASTStatElse ----

TASTStatElse::TASTStatElse(TASTNode* parent, TPosition pos) : TASTStatIf(parent, pos) {}

// ---- TASTStatIfThen ----

TASTStatIfThen::TASTStatIfThen(TASTNode* parent, TPosition pos)
    : TASTStatement(parent, 0, pos), arms_(this) {}

TASTNode* TASTStatIfThen::AddItem(std::unique_ptr<TASTNode> node) {
  TASTNode* raw = node.get();
  if (!IsArm(raw)) return nullptr;  // freed
  raw->SetParent(this);
  std::unique_ptr<TASTLink> link(static_cast<TASTLink*>(node.release()));
  return arms_.Add(link) == 1 ? raw : nullptr;
}

void TASTStatIfThen::Clear() {
  TASTStatement::Clear();
  arms_.Clear();
}

void TASTStatIfThen::Resolve() {
  TASTDecList::Resolve();
  arms_.Resolve();
}

void TASTStatIfThen::CheckTypes() {
  TASTDecList::CheckTypes();
  bool elseSeen = false;
  for (TASTLink* arm = arms_.First(); arm != nullptr; arm = arm->Next()) {
    if (dynamic_cast<TASTStatElse*>(arm) == nullptr) continue;
    if (elseSeen) {
      StatError(kErrEndSelectExpected, arm->position);
      break;
    }
    elseSeen = true;
  }
  arms_.CheckTypes();
}

void TASTStatIfThen::Optimise() {
  arms_.Optimise();
  // Arms after an always-true arm can never run.
  bool decided = false;
  for (TASTLink* arm = arms_.First(); arm != nullptr; arm = arm->Next()) {
    auto* ifArm = dynamic_cast<TASTStatIf*>(arm);
    if (ifArm == nullptr || ifArm->IsDead()) continue;
    if (decided) {
      ifArm->RemoveIfAllowed();
    } else if (ifArm->AlwaysTrue()) {
      decided = true;
    }
  }
  // Trailing arms with a condition and nothing to do are dropped, from the last one backwards,
  // so an IF of empty arms goes as a whole.
  for (TASTLink* arm = arms_.Last(); arm != nullptr; arm = arm->Previous()) {
    auto* ifArm = dynamic_cast<TASTStatIf*>(arm);
    if (ifArm == nullptr || ifArm->IsDead()) continue;
    if (ifArm->Condition() == nullptr || !ifArm->AllDead() || ifArm->LaterLiveArm()) break;
    if (!RemovalAllowed(ifArm)) break;
    RemoveStatement(*ifArm);
  }
  auto* first = dynamic_cast<TASTStatIf*>(arms_.First());
  if (first == nullptr || (first->IsDead() && !first->LaterLiveArm())) SetDead(true);
}

void TASTStatIfThen::AnalyseAccess(TCodeList& code) {
  TASTDecList::AnalyseAccess(code);
  arms_.AnalyseAccess(code);
}

void TASTStatIfThen::CollectCallOrder(TCodeList& code) {
  TASTDecList::CollectCallOrder(code);
  arms_.CollectCallOrder(code);
}

void TASTStatIfThen::AddDebugInfo(TDebugInfo& debug) {
  TASTDecList::AddDebugInfo(debug);
  arms_.AddDebugInfo(debug);
}

void TASTStatIfThen::CountUse(bool increment) {
  arms_.CountUse(increment);
}

bool TASTStatIfThen::IsUsed() {
  return arms_.IsUsed();
}

void TASTStatIfThen::PropagateSizes() {
  arms_.PropagateSizes();
}

void TASTStatIfThen::PrepareArms(TCodeList& code, TASTPlace* label) {
  endLabel_ = label;
  for (TASTLink* arm = arms_.First(); arm != nullptr; arm = arm->Next())
    if (auto* ifArm = dynamic_cast<TASTStatIf*>(arm)) ifArm->endLabel = label;
  if (!IsDead()) arms_.PrepareCode(code);
}

void TASTStatIfThen::PrepareCode(TCodeList& code) {
  PrepareArms(code, code.NewLabel("ENDIF_", true));
}

void TASTStatIfThen::BuildCallGraph(TCodeList& code) {
  if (!IsDead()) arms_.BuildCallGraph(code);
}

void TASTStatIfThen::Generate(TCodeList& code) {
  if (!IsDead()) arms_.Generate(code);
}

void TASTStatIfThen::WriteConstData(TCodeList& code) {
  arms_.WriteConstData(code);
}

int32_t TASTStatIfThen::VariableBits() {
  int32_t bits = 0;
  for (TASTLink* arm = arms_.First(); arm != nullptr; arm = arm->Next())
    if (auto* statement = dynamic_cast<TASTStatement*>(arm)) bits += statement->VariableBits();
  return bits;
}

int32_t TASTStatIfThen::StorageBits() {
  int32_t bits = 0;
  for (TASTLink* arm = arms_.First(); arm != nullptr; arm = arm->Next())
    if (auto* statement = dynamic_cast<TASTStatement*>(arm)) bits += statement->StorageBits();
  return bits;
}

// ---- TASTStatSelect ----

TASTStatSelect::TASTStatSelect(TASTNode* parent, TPosition pos) : TASTStatIfThen(parent, pos) {}

TASTStatSelect::~TASTStatSelect() {
  // The arms' comparisons hold aliases of the selector: they go first.
  arms_.Clear();
}

void TASTStatSelect::SetSelector(std::unique_ptr<TASTExp> expression) {
  StoreExpression(this, selector_, std::move(expression));
}

std::unique_ptr<TASTExp> TASTStatSelect::SelectorOperand() {
  if (!selector_) return nullptr;
  if (const auto* ordinal = AsOrdinalConstant(selector_.get()))
    return TASTExpConstOrdinal::CreateCopy(this, *ordinal);
  if (const auto* real = AsRealConstant(selector_.get())) return TASTExpConstReal::CreateCopy(this, *real);
  if (const auto* text = AsStringConstant(selector_.get()))
    return TASTExpConstString::CreateCopy(this, *text);
  // A whole string variable is named again in each comparison, which then takes it as an IF's
  // comparison does: an alias of it reserves nothing when prepared but a pointer temporary when
  // generated (error 115).
  if (auto* id = dynamic_cast<TASTExpID*>(selector_.get()); IsWholeString(id))
    return NewBoundIdentifier(this, selector_->position, *id->Symbol);
  return std::make_unique<TASTExpAlias>(this, selector_.get());
}

void TASTStatSelect::Resolve() {
  if (selector_) selector_->Resolve();
  TASTStatIfThen::Resolve();
}

void TASTStatSelect::CheckTypes() {
  if (selector_) selector_->CheckTypes();
  TASTStatIfThen::CheckTypes();
}

void TASTStatSelect::Optimise() {
  if (selector_) selector_->Optimise();
  TASTStatIfThen::Optimise();
}

void TASTStatSelect::AnalyseAccess(TCodeList& code) {
  if (selector_) selector_->AnalyseAccess(code);
  TASTStatIfThen::AnalyseAccess(code);
}

void TASTStatSelect::CollectCallOrder(TCodeList& code) {
  if (selector_) selector_->CollectCallOrder(code);
  TASTStatIfThen::CollectCallOrder(code);
}

void TASTStatSelect::CountUse(bool increment) {
  TASTStatIfThen::CountUse(increment);
  if (selector_) selector_->CountUse(increment);
}

bool TASTStatSelect::IsUsed() {
  const bool arms = TASTStatIfThen::IsUsed();
  return arms || (selector_ && selector_->IsUsed());
}

void TASTStatSelect::PropagateSizes() {
  TASTStatIfThen::PropagateSizes();
  if (selector_) selector_->PropagateSizes();
}

void TASTStatSelect::BuildCallGraph(TCodeList& code) {
  if (IsDead()) return;
  if (selector_) selector_->BuildCallGraph(code);
  TASTStatIfThen::BuildCallGraph(code);
}

void TASTStatSelect::PrepareCode(TCodeList& code) {
  if (!selector_ || IsDead()) return;
  TASTPlace* endSelect = code.NewLabel("END_SELECT_", true);
  // The statement starts with no short-lived temporary held, as its generation does: the
  // selector's long-lived one lies at the same place in both walks.
  code.FreeTemps();
  selector_->RestartSymbolCount();
  // A computed selector lands in a long-lived temporary that no CASE condition can take over.
  selectorInTemp_ =
      AsConstant(selector_.get()) == nullptr && !IsIdentifierExpression(selector_.get()) ? 1 : 0;
  if (selectorInTemp_ != 0) {
    code.ReserveLongTemp(selector_->GetBitSize());
    selector_->SetUseTarget(true);
  }
  // A whole string variable is read by each CASE comparison itself and has no code of its own:
  // prepared as a value it would reserve a pointer temporary that its generation never takes.
  if (!IsWholeString(dynamic_cast<const TASTExpID*>(selector_.get()))) selector_->PrepareCode(code);
  PrepareArms(code, endSelect);
  if (selectorInTemp_ != 0) code.FreeLastLongTemp();
}

void TASTStatSelect::Generate(TCodeList& code) {
  if (!selector_ || IsDead()) return;
  code.AddSourceLine(fileIndex, selector_->position);
  code.PushExitLabel(endLabel_, this);
  code.FreeTemps();
  selector_->RestartSymbolCount();
  TASTPlace* held = nullptr;
  if (selectorInTemp_ != 0) {
    held =
        code.NewLongTemp(selector_->TypeSet, selector_->TypeCode, selector_->Signed, selector_->GetBitSize());
    selector_->SetTargetPlace(held);
  }
  selector_->Generate(code);
  if (held != nullptr) {
    if (selector_->ResultPlace != held) code.AddStatement(opAssign, held, selector_->ResultPlace);
    // The CASE operands are aliases of the selector: they read its result, now the held copy.
    selector_->ResultPlace = held;
  }
  arms_.Generate(code);
  // The last live arm places END_SELECT_, as an IF's last arm places ENDIF_: a second one here
  // would define the label twice. Without a live arm it is placed here, for EXIT SELECT.
  bool placed = false;
  for (TASTLink* arm = arms_.First(); arm != nullptr; arm = arm->Next())
    if (auto* statement = dynamic_cast<TASTStatIf*>(arm); statement != nullptr && !statement->IsDead())
      placed = true;
  if (!placed) code.AddLabel(endLabel_);
  if (held != nullptr) code.FreeLastLongTemp();
  code.PopExitLabel();
}

}  // namespace cv
