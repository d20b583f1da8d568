// The assignment statement: its rewriting, checks, conversions and the three shapes of its code.
#include "compiler/ast/cASTStatAssign.h"

#include <cmath>

#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTExpAlias.h"
#include "compiler/ast/cASTExpBinOp.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExpID.h"
#include "compiler/ast/cASTExpUnary.h"
#include "compiler/ast/cASTOpcodes.h"
#include "compiler/ast/cASTUtils.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/frontend/cCompilerOptions.h"

namespace cv {

namespace {

constexpr int kErrIncompatible = 1;
constexpr int kErrSubrange = 45;
constexpr int kErrNotAssignable = 65;
constexpr int kErrStringArrayLengths = 67;
constexpr int kErrArraySizes = 68;
constexpr int kErrTypecastTarget = 78;
constexpr int kErrEnumerationExpected = 181;
constexpr int kErrEnumerationsDiffer = 182;
constexpr const char* kStringArrayWarning =
    "Ensure that the number of string characters for both arrays are the same size";

// The kinds of an expression: its symbol's kind set when it has a symbol, else its type set.
TKindSet KindsOf(const TASTExp* e) {
  return e->Symbol != nullptr ? e->Symbol->kinds : e->TypeSet;
}

bool IsNothing(const TASTExp* e) {
  return e->TypeSet.Has(kind::kNothing) || (e->Symbol != nullptr && e->Symbol->Holds(kind::kNothing));
}

const TKindSet kRoutineKinds{kind::kSub, kind::kFunction, kind::kEventReference};
const TKindSet kNoValueKinds{kind::kSub, kind::kEventReference, kind::kInterrupt, kind::kMacro, kind::kEvent};
const TKindSet kStorageKinds{kind::kVariable, kind::kArray, kind::kStringArray, kind::kString};

bool BranchOperator(uint8_t op) {
  switch (op) {
    case opAdd:
    case opSubtract:
    case opOr:
    case opXor:
    case opAnd:
    case opNot:
      return true;
    default:
      return op >= opEqual && op <= opNotEqual;
  }
}

}  // namespace

TASTStatAssign::TASTStatAssign(TASTNode* parent, TPosition pos) : TASTStatement(parent, 0, pos) {}

TASTStatAssign::~TASTStatAssign() = default;

void TASTStatAssign::SetTarget(std::unique_ptr<TASTExp> expression) {
  StoreExpression(this, target_, std::move(expression), false);
  if (target_) target_->SetAccessMode(0);
}

void TASTStatAssign::SetValue(std::unique_ptr<TASTExp> expression) {
  StoreExpression(this, value_, std::move(expression));
}

void TASTStatAssign::SetOperatorValue(TASTExp*, std::unique_ptr<TASTExp> operation) {
  if (auto* bin = dynamic_cast<TASTExpBin*>(operation.get())) operatorCode_ = bin->Operator;
  SetValue(std::move(operation));
  auto* bin = dynamic_cast<TASTExpBin*>(value_.get());
  if (bin != nullptr && bin->Left && bin->Right) {
    std::unique_ptr<TASTExp> left = bin->TakeLeft();
    std::unique_ptr<TASTExp> right = bin->TakeRight();
    std::unique_ptr<TASTExp> call = NewStrConcatCall(this, bin->Operator, left, right);
    if (call) {
      // s += t: one call of the concatenation routine does the whole assignment.
      value_.reset();
      target_ = std::move(call);
      target_->SetParent(this);
      target_->SetStatementUse(true);
      operatorCode_ = kCallForm;
      return;
    }
    // The left operand is the target; the operation reads it through an alias.
    operatorCode_ = 0;
    target_ = std::move(left);
    target_->SetParent(this);
    target_->SetAccessMode(0);
    auto alias = std::make_unique<TASTExpAlias>(bin, target_.get());
    alias->SeparateAccess = 1;
    alias->SetAccessMode(1);
    bin->SetLeft(std::move(alias));
    bin->SetRight(std::move(right));
    return;
  }
  // Rewriting made the operation a routine call of the target and the value: the first argument
  // is the target, and the call reads it through an alias.
  auto* call = dynamic_cast<TASTExpID*>(value_.get());
  if (call != nullptr && call->Symbol != nullptr &&
      (call->Symbol->Holds(kind::kSub) || call->Symbol->Holds(kind::kFunction))) {
    std::vector<std::unique_ptr<TASTLink>> arguments = call->Arguments.DetachAll();
    if (arguments.size() == 2) {
      operatorCode_ = 0;
      target_.reset(static_cast<TASTExp*>(arguments[0].release()));
      target_->SetParent(this);
      target_->SetAccessMode(0);
      std::unique_ptr<TASTLink> alias = std::make_unique<TASTExpAlias>(call, target_.get());
      static_cast<TASTExpAlias*>(alias.get())->SeparateAccess = 1;
      static_cast<TASTExpAlias*>(alias.get())->SetAccessMode(1);
      call->Arguments.Add(alias);
      call->Arguments.Add(arguments[1]);
      return;
    }
    for (auto& argument : arguments) call->Arguments.Add(argument);
  }
  // Nothing an assignment can express is left.
  operatorCode_ = 0;
  value_.reset();
  SetDead(true);
}

void TASTStatAssign::ReportAt(int number, const TASTExp* at) const {
  StatError(number, at != nullptr ? at->position : position);
}

void TASTStatAssign::ReportIncompatible(const TASTExp* at) const {
  ReportAt(kErrIncompatible, at);
}

void TASTStatAssign::Dump(std::vector<std::string>&) {}

// ---- Resolve ----

void TASTStatAssign::Resolve() {
  if (IsDead()) return;
  if (IsCallForm()) {
    if (target_) target_->Resolve();
    return;
  }
  if (!target_ || !value_) return;
  if (IsNothing(value_.get()) &&
      (target_->TypeSet.Has(kind::kString) || target_->TypeSet.Has(kind::kStringArray) ||
       target_->TypeCode == basetype::kChar || target_->TypeCode == basetype::kString)) {
    value_ = TASTExpConstString::FromValue(this, value_->position, "");
  }
  if (auto* bin = dynamic_cast<TASTExpBin*>(value_.get());
      bin != nullptr && bin->TypeCode == basetype::kBoolean && BranchOperator(bin->Operator)) {
    value_->SetBranchMode(true);
  }
  branchValue_ = value_->BranchMode && value_->TypeCode == basetype::kBoolean;
  target_->Resolve();
  value_->Resolve();
  // An assignment to a function's name sets its result: the function has it on record, so it
  // draws no "might be undefined" warning.
  if (TSym* result = target_->Symbol; result != nullptr && result->Holds(kind::kFunction))
    if (auto* function = dynamic_cast<TASTDecFunc*>(result->declaringNode)) function->SetResultAssigned(true);
  WrapHandlerValue();
  const TPosition at = value_->position;
  // Ordinal into real.
  if (target_->TypeCode == basetype::kReal && value_->TypeCode == basetype::kOrdinal) {
    if (auto* constant = AsOrdinalConstant(value_.get())) {
      value_ = TASTExpConstReal::FromValue(this, at, static_cast<long double>(constant->Value));
    } else if (std::unique_ptr<TASTExp> call = NewConversionCall(this, opOrdinalToReal, value_)) {
      value_ = std::move(call);
    } else {
      const uint8_t typeClass = value_->TypeClass;
      value_ = std::make_unique<TASTExpOrdToReal>(this, std::move(value_), target_->TypeSet);
      value_->SetTypeClass(typeClass);
    }
  }
  // Real into ordinal: a constant is rounded to the nearest integer.
  if (target_->TypeCode == basetype::kOrdinal && value_->TypeCode == basetype::kReal) {
    if (auto* constant = AsRealConstant(value_.get())) {
      auto rounded =
          TASTExpConstOrdinal::FromValue(this, at, static_cast<int64_t>(std::llroundl(constant->Value)));
      rounded->SetBitSize(target_->GetBitSize());
      value_ = std::move(rounded);
    } else if (std::unique_ptr<TASTExp> call = NewConversionCall(
                   this, opRealToOrdinal, value_, !target_->Signed && target_->GetBitSize() == 32)) {
      value_ = std::move(call);
    } else {
      const uint8_t typeClass = value_->TypeClass;
      value_ = std::make_unique<TASTExpRealToOrd>(this, std::move(value_), target_->TypeSet,
                                                  target_->TypeCode, target_->GetBitSize(), target_->Signed);
      value_->SetTypeClass(typeClass);
    }
  }
  // Sign extension of a narrower signed value into a signed target.
  if (target_->Signed && value_->Signed && target_->TypeCode != basetype::kReal &&
      value_->TypeCode != basetype::kReal && value_->GetBitSize() < target_->GetBitSize()) {
    if (AsOrdinalConstant(value_.get()) != nullptr) {
      value_->SetBitSize(target_->GetBitSize());
      value_->Signed = true;
    } else {
      value_ = WrapSignExtend(this, std::move(value_), target_->GetBitSize());
    }
  }
  if (auto* unary = dynamic_cast<TASTExpUnary*>(value_.get())) {
    auto* extend = dynamic_cast<TASTExpSignExtend*>(unary->Operand.get());
    if (extend != nullptr && extend->Operand && extend->Operand->GetBitSize() >= target_->GetBitSize())
      unary->StripSignExtend();
  }
  if (value_) value_->SetParent(this);
}

// A handler, or a sub, assigned to a handler variable is stored as its address: the value goes
// into AddressOf. A sub handed over this way becomes address-taken (a handler itself).
void TASTStatAssign::WrapHandlerValue() {
  // The kinds of the declared names (a variable typed by a sub type holds 13 and 17).
  const TKindSet to = KindsOf(target_.get()) | target_->TypeSet;
  const TKindSet from = KindsOf(value_.get()) | value_->TypeSet;
  const bool variableTarget = to.Has(kind::kVariable) || to.Has(kind::kArray);
  const bool variableValue = from.Has(kind::kVariable) || from.Has(kind::kArray);
  if (!variableTarget || variableValue) return;
  if (to.Has(kind::kEventReference) && from.Has(kind::kEventReference)) {
    value_ = WrapInAddressOf(this, std::move(value_));
    return;
  }
  if (to.Has(kind::kSub) && to.Has(kind::kVariable) && from.Has(kind::kSub)) {
    if (TSym* sub = value_->Symbol) {
      sub->kinds.Remove(kind::kSub);
      sub->kinds.Add(kind::kEventReference);
      sub->addressTaken = 1;
    }
    value_->TypeSet.Remove(kind::kSub);
    value_->TypeSet.Add(kind::kEventReference);
    value_ = WrapInAddressOf(this, std::move(value_));
  }
}

// ---- CheckTypes ----

bool TASTStatAssign::CheckEnumerations() {
  TSym* targetType = target_->Symbol != nullptr ? target_->Symbol->elementType : nullptr;
  if (targetType == nullptr) return true;
  const TKindSet t = targetType->kinds;
  TSym* valueType = value_->Symbol != nullptr ? value_->Symbol->elementType : nullptr;
  const TKindSet v = valueType != nullptr ? valueType->kinds : value_->TypeSet;
  const bool targetEnum = t.Has(kind::kEnumeration);
  const bool valueEnum = v.Has(kind::kEnumeration);
  if (targetEnum && value_->TypeCode == basetype::kBoolean) {
    ReportIncompatible(target_.get());
    return false;
  }
  if (targetEnum != valueEnum) {
    ReportAt(kErrEnumerationExpected, target_.get());
    return false;
  }
  if (targetEnum) {
    // A value without a typed symbol (a member written with its type's name, folded to a
    // constant) belongs to the declaration it is filed under.
    const TASTNode* valueDeclaration = valueType != nullptr        ? valueType->declaringNode
                                       : value_->Symbol != nullptr ? value_->Symbol->declaringNode
                                                                   : EnumerationOf(*value_);
    if (targetType->declaringNode != valueDeclaration) {
      ReportAt(kErrEnumerationsDiffer, target_.get());
      return false;
    }
  }
  return true;
}

bool TASTStatAssign::CheckCompatibility() {
  TASTExp* t = target_.get();
  TASTExp* v = value_.get();
  const TKindSet tk = KindsOf(t);
  const TKindSet vk = KindsOf(v);
  TSym* ts = t->Symbol;
  auto incompatible = [&] {
    ReportIncompatible(t);
    return false;
  };
  // A type used as a typecast.
  if (tk.Has(kind::kType) && !SymKindIn(tk, kRoutineKinds)) {
    ReportAt(kErrTypecastTarget, t);
    return false;
  }
  // Inside a function its own name is the result: a variable there (TASTExpID sets IsVariable).
  const bool functionResult = tk.Has(kind::kFunction) && t->IsVariable;
  if (tk.Has(kind::kProgramMemory) || t->TypeSet.Has(kind::kProgramMemory) ||
      (!SymKindIn(tk, kStorageKinds) && !functionResult &&
       !(tk.Has(kind::kType) && SymKindIn(tk, kRoutineKinds)))) {
    ReportAt(kErrNotAssignable, t);
    return false;
  }
  const bool valueOrdinal = v->TypeCode == basetype::kOrdinal;
  if (t->TypeCode == basetype::kStructure) {
    if (v->TypeCode == basetype::kStructure) {
      TSym* targetType = ts != nullptr ? ts->elementType : nullptr;
      TSym* valueType = v->Symbol != nullptr
                            ? (v->Symbol->Holds(kind::kType) ? v->Symbol : v->Symbol->elementType)
                            : nullptr;
      if (targetType != valueType) return incompatible();
    } else {
      const bool sameSize = valueOrdinal && v->GetBitSize() == t->GetBitSize();
      const bool fixedByte = valueOrdinal && t->GetBitSize() == 8 && ts != nullptr && ts->absolute != 0;
      const bool openArray = valueOrdinal && ts != nullptr && ts->Holds(kind::kOpenArray);
      if (!sameSize && !fixedByte && !openArray) return incompatible();
    }
    return true;
  }
  if (t->TypeClass == kTypeClassArray && v->TypeClass != kTypeClassArray) {
    const bool openArray =
        ts != nullptr && ts->Holds(kind::kOpenArray) && v->TypeClass == kTypeClassScalar && valueOrdinal;
    if (!openArray) return incompatible();
    return true;
  }
  if (t->TypeClass == kTypeClassStringArray && v->TypeClass != kTypeClassStringArray) return incompatible();
  if (SymKindIn(vk, kNoValueKinds) && !vk.Has(kind::kVariable) && !vk.Has(kind::kArray))
    return incompatible();
  if (v->TypeClass == kTypeClassArray && t->TypeClass != kTypeClassArray) return incompatible();
  if (v->TypeClass == kTypeClassStringArray && t->TypeClass != kTypeClassStringArray) return incompatible();
  if (t->TypeClass == kTypeClassStringArray) {
    TSym* vs = v->Symbol;
    const bool byReference = t->IsByReference() || v->IsByReference();
    if (ts != nullptr && vs != nullptr) {
      if (!byReference) {
        if (ts->length != vs->length) {
          ReportAt(kErrStringArrayLengths, t);
          return false;
        }
      } else if (ts->elementCount > 0 && vs->elementCount > 0) {
        if (ts->elementCount != vs->elementCount) {
          ReportAt(kErrArraySizes, t);
          return false;
        }
        if (ts->length != vs->length) {
          ReportAt(kErrStringArrayLengths, t);
          return false;
        }
      } else {
        ASTError().AddWarningText(kStringArrayWarning, t->position);
      }
    }
    return true;
  }
  const bool targetString = t->TypeClass == kTypeClassString;
  const bool valueString = v->TypeClass == kTypeClassString;
  if (targetString) {
    if (v->TypeCode != basetype::kChar && v->TypeCode != basetype::kString && !IsNothing(v))
      return incompatible();
    return true;
  }
  if (valueString && v->TypeCode != basetype::kBoolean) return incompatible();
  if (t->TypeCode == basetype::kReal && v->TypeCode != basetype::kReal) return incompatible();
  if (t->TypeCode == basetype::kBoolean && v->TypeCode != basetype::kBoolean && !IsNothing(v))
    return incompatible();
  if (t->TypeCode == basetype::kOrdinal) {
    const bool fits = v->TypeCode == basetype::kChar || valueOrdinal || v->TypeCode == basetype::kReal ||
                      (v->TypeCode == basetype::kStructure && v->GetBitSize() == t->GetBitSize());
    if (!fits) return incompatible();
  }
  if (t->TypeCode == basetype::kChar) {
    const bool fits = v->TypeCode == basetype::kChar || valueOrdinal ||
                      (v->TypeCode == basetype::kString && v->TypeClass == kTypeClassScalar);
    if (!fits) return incompatible();
  }
  if (t->TypeCode == basetype::kChar || t->TypeCode == basetype::kOrdinal) {
    const bool stringFunction =
        v->Symbol != nullptr && v->Symbol->Holds(kind::kFunction) && v->Symbol->length > 0;
    if ((v->TypeCode == basetype::kString && v->TypeClass != kTypeClassScalar) || stringFunction)
      return incompatible();
  }
  return true;
}

void TASTStatAssign::CheckTypes() {
  if (IsCallForm()) {
    if (target_) target_->CheckTypes();
    return;
  }
  if (!target_) {
    ReportAt(kErrNotAssignable, value_.get());
    return;
  }
  if (!value_) {
    if (!IsDead()) ReportIncompatible(target_.get());
    return;
  }
  target_->CheckTypes();
  value_->CheckTypes();
  if (!CheckEnumerations()) return;
  CheckCompatibility();
}

// ---- the other semantic passes ----

void TASTStatAssign::Optimise() {
  if (IsCallForm()) {
    if (target_) target_->Optimise();
    return;
  }
  if (!target_ || !value_ || IsDead()) return;
  target_->Optimise();
  value_->Optimise();
  if (target_->IsSameVariable(value_.get())) {
    target_->CountUse(false);
    value_->CountUse(false);
    SetDead(true);
  }
}

void TASTStatAssign::AnalyseAccess(TCodeList& code) {
  if (IsCallForm()) {
    if (target_) target_->AnalyseAccess(code);
    return;
  }
  if (!target_ || !value_) return;
  value_->AnalyseAccess(code);
  target_->AnalyseAccess(code);
}

void TASTStatAssign::CollectCallOrder(TCodeList& code) {
  if (IsCallForm()) {
    if (target_) target_->CollectCallOrder(code);
    return;
  }
  if (!target_ || !value_) return;
  value_->CollectCallOrder(code);
  target_->CollectCallOrder(code);
}

void TASTStatAssign::CountUse(bool increment) {
  if (IsDead()) return;
  if (IsCallForm()) {
    if (target_) target_->CountUse(increment);
    return;
  }
  if (!target_ || !value_) return;
  value_->CountUse(increment);
  target_->CountUse(increment);
}

bool TASTStatAssign::IsUsed() {
  if (IsCallForm()) return target_ && target_->IsUsed();
  if (!target_ || !value_) return false;
  const bool value = value_->IsUsed();
  return value || target_->IsUsed();
}

void TASTStatAssign::PropagateSizes() {
  if (IsCallForm()) {
    if (target_) target_->PropagateSizes();
    return;
  }
  if (!target_ || !value_) return;
  value_->PropagateSizes();
  target_->PropagateSizes();
  value_->UpdateSizeFromSymbol();
  TSym* symbol = target_->Symbol;
  if (symbol == nullptr) return;
  // A string variable keeps its declared room: what is assigned to it is cut to the room when
  // it runs, and a constant that does not fit is refused when the code is prepared. Only a
  // string without a room of its own yet takes the size of what is assigned to it.
  const bool stringVariable = symbol->Holds(kind::kString) && symbol->length <= 0 &&
                              (value_->TypeCode == basetype::kChar || value_->TypeCode == basetype::kString);
  // A function whose result type is the built-in String type.
  const bool stringFunction = symbol->Holds(kind::kFunction) &&
                              (symbol->IsString() || (symbol->elementType != nullptr &&
                                                      symbol->elementType->Holds(kind::kStringType)));
  if (!stringVariable && !stringFunction) return;
  auto* function = dynamic_cast<TASTDecFunc*>(symbol->declaringNode);
  if (stringFunction && function != nullptr) function->SetAssignedString(true);
  const bool sizeWritten = function != nullptr ? function->ResultSizeGiven() : symbol->resultSizeGiven != 0;
  const int32_t bytes = value_->GetBitSize() / 8;
  if (bytes > symbol->length && !(stringFunction && sizeWritten)) symbol->length = bytes;
  target_->UpdateSizeFromSymbol();
}

void TASTStatAssign::BuildCallGraph(TCodeList& code) {
  if (IsCallForm()) {
    if (target_) target_->BuildCallGraph(code);
    return;
  }
  if (value_ && !IsDead()) value_->BuildCallGraph(code);
}

// ---- code ----

bool TASTStatAssign::ValueReadsTarget() const {
  TSym* symbol = target_->Symbol;
  if (symbol == nullptr) return false;
  const bool stringTarget = symbol->Holds(kind::kString) || symbol->Holds(kind::kStringArray) ||
                            (symbol->Holds(kind::kFunction) && symbol->IsString());
  if (!stringTarget) return false;
  if (auto* bin = dynamic_cast<TASTExpBin*>(value_.get());
      bin != nullptr && bin->Left && IsIdentifierExpression(bin->Left.get()) && bin->Left->Symbol == symbol)
    return bin->Right && bin->Right->References(symbol);
  return value_->References(symbol);
}

bool TASTStatAssign::NeedsStaging() const {
  const TSym* root = target_->RootSymbol;
  const TSym* symbol = target_->Symbol;
  // A member of an array element is a variable item of the array too: its place is reached
  // through the element's address, which a value computed in place would overwrite.
  return (root != nullptr && (root->IsByReference() || root->Holds(kind::kArray))) ||
         target_->TypeClass == kTypeClassString || target_->TypeClass == kTypeClassArray ||
         (symbol != nullptr && (symbol->Holds(kind::kArray) || symbol->Holds(kind::kStringArray)));
}

void TASTStatAssign::PrepareCode(TCodeList& code) {
  TASTStatement::PrepareCode(code);
  if (IsDead() || !target_) return;
  if (IsCallForm()) {
    code.FreeTemps();
    target_->RestartSymbolCount();
    target_->PrepareCode(code);
    return;
  }
  if (!value_) return;
  TSym* symbol = target_->Symbol;
  if (symbol != nullptr) {
    const bool ordinalSymbol =
        symbol->baseType == basetype::kBoolean || symbol->baseType == basetype::kOrdinal;
    if (auto* ordinal = AsOrdinalConstant(value_.get()); ordinal != nullptr && ordinalSymbol) {
      if (!OrdinalFitsType(symbol, ordinal->Value)) ReportAt(kErrSubrange, value_.get());
    } else if (auto* real = AsRealConstant(value_.get());
               real != nullptr && symbol->baseType == basetype::kOrdinal) {
      if (!RealFitsType(symbol, real->Value)) ReportAt(kErrSubrange, value_.get());
    } else if (auto* text = AsStringConstant(value_.get());
               text != nullptr && target_->TypeClass == kTypeClassString && symbol->IsUsed()) {
      // A function result padded to the core's alignment holds only its declared room.
      if (!StringFits(symbol->StringRoomBits(target_->GetBitSize()), text->Text))
        ReportAt(kErrSubrange, value_.get());
    }
  }
  code.FreeTemps();
  if (branchValue_) {
    value_->FalseLabel = code.NewLabel("FALSE_", true);
    value_->TrueLabel = code.NewLabel("TRUE_", true);
    target_->RestartSymbolCount();
    target_->PrepareCode(code);
    value_->SetUseTarget(true);
    value_->RestartSymbolCount();
    value_->PrepareCode(code);
    return;
  }
  if (NeedsStaging()) code.ReserveTemp(target_->GetBitSize());
  target_->RestartSymbolCount();
  target_->PrepareCode(code);
  value_->SetUseTarget(!ValueReadsTarget());
  value_->RestartSymbolCount();
  value_->PrepareCode(code);
  if (AsRealConstant(value_.get()) != nullptr && target_->TypeCode == basetype::kReal &&
      target_->TypeClass != kTypeClassScalar)
    code.ReserveTemp(32);
}

void TASTStatAssign::Generate(TCodeList& code) {
  TASTStatement::Generate(code);
  if (IsDead() || !target_) return;
  if (IsCallForm()) {
    code.AddSourceLine(fileIndex, position);
    target_->RestartSymbolCount();
    target_->Generate(code);
    return;
  }
  if (!value_) return;
  code.AddSourceLine(fileIndex, position);
  code.FreeTemps();
  // Each expression counts its own calls right before it is generated, as before it was prepared:
  // the target's copies of repeated calls must not follow the value's counts.
  target_->RestartSymbolCount();
  if (branchValue_) {
    if (target_->Symbol != nullptr && value_->UsesSymbol(target_->Symbol)) {
      GenerateShapeA(code);
    } else {
      GenerateShapeB(code);
    }
  } else {
    GenerateShapeC(code);
  }
  RedirectPortLatch(code);
}

void TASTStatAssign::GenerateShapeA(TCodeList& code) {
  TASTPlace* after = code.NewLabel("CONTINUE_", true);
  target_->Generate(code);
  value_->RestartSymbolCount();
  value_->Generate(code);
  code.AddLabel(value_->TrueLabel);
  code.AddStatement(opAssign, target_->ResultPlace, code.NewOrdinalLiteral(1));
  code.AddStatement(opGoto, after);
  code.AddLabel(value_->FalseLabel);
  code.AddStatement(opAssign, target_->ResultPlace, code.NewOrdinalLiteral(0));
  code.AddLabel(after);
}

void TASTStatAssign::GenerateShapeB(TCodeList& code) {
  target_->Generate(code);
  code.AddStatement(opAssign, target_->ResultPlace, code.NewOrdinalLiteral(0));
  value_->RestartSymbolCount();
  value_->Generate(code);
  code.AddLabel(value_->TrueLabel);
  code.AddStatement(opAssign, target_->ResultPlace, code.NewOrdinalLiteral(1));
  code.AddLabel(value_->FalseLabel);
}

void TASTStatAssign::GenerateShapeC(TCodeList& code) {
  const bool realIntoArray = AsRealConstant(value_.get()) != nullptr &&
                             target_->TypeCode == basetype::kReal && target_->TypeClass != kTypeClassScalar;
  TASTPlace* realTemp =
      realIntoArray ? code.NewTemp(TKindSet{kind::kVariable}, basetype::kReal, true, 32) : nullptr;
  TASTPlace* staging = NeedsStaging() ? code.NewTemp(target_->TypeSet, target_->TypeCode, target_->Signed,
                                                     target_->GetBitSize())
                                      : nullptr;
  target_->Generate(code);
  TASTPlace* place = target_->ResultPlace;
  TASTPlace* source = nullptr;
  // A value that reads the target string (T = S + T, an element of a string array too) is built
  // apart and stored whole, as it was prepared: built in the target it would overwrite what it
  // still has to read, and its temporaries would not be those the preparation counted.
  const bool readsTarget = ValueReadsTarget();
  if (code.IsIndexed(place) || code.IsIndexed(value_->ResultPlace)) {
    if (!readsTarget) value_->SetTargetPlace(place);
    value_->RestartSymbolCount();
    value_->Generate(code);
    source = value_->ResultPlace;
  } else if (code.IsIndirect(place)) {
    TASTPlace* into = staging != nullptr ? staging : place;
    if (staging != nullptr || !readsTarget) value_->SetTargetPlace(into);
    value_->RestartSymbolCount();
    value_->Generate(code);
    source = value_->ResultPlace;
    if (realTemp != nullptr) {
      code.AddStatement(opAssign, realTemp, source);
      source = realTemp;
    }
    if (staging != nullptr && staging != source) {
      code.AddStatement(opAssign, staging, source);
      source = staging;
    }
  } else {
    if (!readsTarget) value_->SetTargetPlace(place);
    value_->RestartSymbolCount();
    value_->Generate(code);
    source = value_->ResultPlace;
  }
  if (place != source) code.AddStatement(opAssign, place, source);
}

void TASTStatAssign::RedirectPortLatch(TCodeList& code) {
  if (!Options().writeToLatch) return;
  TASTPlace* place = target_->ResultPlace;
  std::string latch = code.PinLatchName(place);
  if (latch.empty()) return;
  if (GetDodevurerKind() == dkGCC) {
    if (latch.rfind("__", 0) == 0) {
      latch.erase(0, 2);
    } else if (latch.rfind('_', 0) == 0) {
      latch.erase(0, 1);
    }
  }
  if (TSym* symbol = FindSymbol(latch)) code.MoveToRegister(place, latch, symbol);
}

}  // namespace cv
