// The semantic passes of procedures and their formals: resolution (parameter area, overload
// checks 148 and 149), the type checks (171, 57, 196 and the formal checks), use counting with
// the recursion guard (166), the run-time routine flags and the access walk; the event binding
// of handlers, the function result and the header arguments of interrupt handlers.
//
// Design choice: every check reports at the node the user wrote (the later overload, the formal,
// the SIZEOF name) and leaves the node in a defined state, so the passes always run to the end;
// the counting guard turns a call cycle into one diagnostic instead of endless recursion.
#include <algorithm>
#include <charconv>
#include <optional>

#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTExpBinDeref.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExpID.h"
#include "compiler/ast/cASTExplorer.h"
#include "compiler/ast/cASTISR.h"
#include "compiler/ast/cASTUnique.h"
#include "compiler/ast/cASTUtils.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"

namespace cv {

namespace {

constexpr int kErrInvalidParameterExpression = 3;
constexpr int kErrIdentifierNotDeclared = 6;
constexpr int kErrParameterNotDeclared = 8;
constexpr int kErrConstantExpected = 14;
constexpr int kErrConstantIntegerExpected = 16;
constexpr int kErrConstantStringExpected = 27;
constexpr int kErrStringParameterExpected = 28;
constexpr int kErrStringByValue = 29;
constexpr int kErrMustReturnString = 30;
constexpr int kErrSubrangeBounds = 45;
constexpr int kErrStructureConstant = 46;
constexpr int kErrArrayByRef = 54;
constexpr int kErrDefaultRequired = 57;
constexpr int kErrDefaultByVal = 58;
constexpr int kErrAliasByVal = 60;
constexpr int kErrAliasSystem = 61;
constexpr int kErrReturnAlias = 63;
constexpr int kErrInvalidReturn = 64;
constexpr int kErrTooManyParameters = 85;
constexpr int kErrNotEnoughParameters = 86;
constexpr int kErrInvalidPriority = 98;
constexpr int kErrInvalidVector = 99;
constexpr int kErrEventMismatch = 125;
constexpr int kErrIdenticalOverload = 148;
constexpr int kErrOverloadScope = 149;
constexpr int kErrCircular = 166;
constexpr int kErrOverloadsRequired = 171;
constexpr int kErrEventExpected = 177;
constexpr int kErrHandlerAssigned = 178;
constexpr int kErrHandlerInline = 179;
constexpr int kErrNoExternalCalls = 196;

TSym* RootOf(TSym* symbol) {
  return symbol != nullptr && symbol->baseVariable != nullptr ? symbol->baseVariable : symbol;
}

// The register an alias formal stands on: the root's register target, else the root.
TSym* RegisterOf(TSym* symbol) {
  TSym* root = RootOf(symbol);
  if (root == nullptr) return nullptr;
  return root->aliasTarget != nullptr && root->aliasTarget != root ? root->aliasTarget : root;
}

bool IsSystemRegister(const TSym* symbol) {
  return symbol != nullptr && symbol->systemFlag != 0;
}

bool IsAliasFormal(const TSym& formal) {
  return formal.aliasFlag != 0;
}

// A statement is dead when nothing of it is executed: the body holds declarations only.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool SameFormalShape(const TSym& a, const TSym& b) {
  if (a.baseType != b.baseType || a.elementSize != b.elementSize || a.isSigned != b.isSigned ||
      a.passingMode != b.passingMode)
    return false;
  if (a.Holds(kind::kArray) != b.Holds(kind::kArray) ||
      a.Holds(kind::kStringArray) != b.Holds(kind::kStringArray))
    return false;
  if ((a.Holds(kind::kArray) || a.Holds(kind::kStringArray)) &&
      a.Holds(kind::kEventReference) != b.Holds(kind::kEventReference))
    return false;
  // A Char variable and a string share the base type but not the shape.
  if (a.IsString() != b.IsString() || a.Holds(kind::kString) != b.Holds(kind::kString)) return false;
  if (a.baseType == basetype::kStructure && a.elementType != b.elementType) return false;
  return true;
}

}  // namespace

// ---- shapes and areas -------------------------------------------------------------------------

bool TASTDecProc::SameShapes(const TASTDecProc& other) const {
  const bool macro = attributes_.Has(kind::kMacro);
  const bool otherMacro = other.attributes_.Has(kind::kMacro);
  if (macro || otherMacro) return macro && otherMacro && ParameterCount() == other.ParameterCount();
  const TASTDecFormalID* a = FirstFormal();
  const TASTDecFormalID* b = other.FirstFormal();
  for (; a != nullptr && b != nullptr; a = NextFormal(a), b = other.NextFormal(b)) {
    if (a->symbol == nullptr || b->symbol == nullptr) return false;
    if (!SameFormalShape(*a->symbol, *b->symbol)) return false;
  }
  return a == nullptr && b == nullptr;
}

int32_t TASTDecProc::ParameterAreaBits() const {
  // Each slot is taken up to the core's unit, as the parameters' placement steps over them: a
  // sum rounded once would end the area before the last parameter ends (an open array's bound
  // and a byte after it on the 32-bit core), and the locals would start over that parameter.
  int32_t bits = 0;
  for (const TASTDecFormalID* f = FirstFormal(); f != nullptr; f = NextFormal(f))
    if (f->symbol != nullptr && !IsAliasFormal(*f->symbol))
      bits += static_cast<int32_t>(RoundBitsToCore(static_cast<uint32_t>(f->symbol->FrameSlotSize())));
  return bits;
}

bool TASTDecProc::IsParameterOnly() {
  if (FirstFormal() == nullptr) return false;
  for (TASTDecFormalID* f = FirstFormal(); f != nullptr; f = NextFormal(f)) {
    if (f->symbol == nullptr || !IsAliasFormal(*f->symbol)) return false;
    if (!IsSystemRegister(RegisterOf(f->symbol))) return false;
  }
  return body_.AllDead();
}

int TASTDecProc::BaseArgumentError() const {
  return inOverloadSet_ ? 150 : 2;
}

// ---- resolution -------------------------------------------------------------------------------

void TASTDecProc::ResolveDeclarations() {
  groups_.ResolveDeclarations();
  body_.ResolveDeclarations();
  if (symbol != nullptr && !attributes_.Has(kind::kNoBody)) symbol->parameterArea = ParameterAreaBits();
}

void TASTDecProc::Resolve() {
  groups_.Resolve();
  body_.Resolve();
  inlineStart_ = nullptr;
  inlineEnd_ = nullptr;
  if (symbol == nullptr) return;
  symbol->accessByte = access_;
  symbol->localsArea = body_.StorageBits();
  if (!inOverloadSet_) return;
  TSym* head = symbol->overloadHead != nullptr ? symbol->overloadHead : symbol;
  for (TASTNode* node : head->members) {
    if (node == this) break;
    auto* earlier = dynamic_cast<TASTDecProc*>(node);
    if (earlier != nullptr && SameShapes(*earlier)) {
      Report(kErrIdenticalOverload);
      break;
    }
  }
  if (symbol != head && symbol->scope != head->scope) Report(kErrOverloadScope);
}

void TASTDecProc::CheckTypes() {
  if (inOverloadSet_ && overloads_ && symbol != nullptr) {
    TSym* head = symbol->overloadHead != nullptr ? symbol->overloadHead : symbol;
    for (TASTNode* node : head->members)
      if (auto* member = dynamic_cast<TASTDecProc*>(node); member != nullptr && !member->overloads_) {
        member->Report(kErrOverloadsRequired);
        return;
      }
  }
  groups_.CheckTypes();
  body_.CheckTypes();
  bool defaulted = false;
  for (TASTDecFormalID* f = FirstFormal(); f != nullptr; f = NextFormal(f)) {
    if (f->symbol == nullptr) continue;
    if (f->symbol->hasDefault) {
      defaulted = true;
    } else if (defaulted) {
      ASTError().SemanticError(kErrDefaultRequired, f->position, f->name);
    }
  }
  if (!externalName_.empty() && GetDodevurerKind() != dkGCC) Report(kErrNoExternalCalls);
}

void TASTDecProc::Optimise() {
  if (!IsUsed()) return;
  groups_.Optimise();
  body_.Optimise();
  if (implicitMain_ && body_.AllDead()) inline_ = 1;
}

// ---- use counts ---------------------------------------------------------------------------------

void TASTDecProc::CountUse(bool increment) {
  if (counting_) {
    Report(kErrCircular, name);
    return;
  }
  if (symbol == nullptr) return;
  symbol->CountUse(increment);
  for (TASTDecFormalID* f = FirstFormal(); f != nullptr; f = NextFormal(f))
    if (f->symbol != nullptr && (IsAliasFormal(*f->symbol) || IsSystemRegister(RootOf(f->symbol))))
      f->symbol->CountUse(increment);
  counting_ = 1;
  body_.CountUse(increment);
  counting_ = 0;
  symbol->accessByte = access_;
  symbol->localsArea = body_.StorageBits();
}

bool TASTDecProc::IsUsed() {
  if (symbol != nullptr && symbol->IsUsed()) return true;
  // A sub or function that nothing calls is left out whatever its body calls: its body was never
  // counted, so its locals have no place, and a library's unused routines would reach the back
  // end naming storage that does not exist. Handlers and events keep the body's answer.
  const auto* sub = dynamic_cast<const TASTDecSub*>(this);
  const bool routine = (sub != nullptr && !sub->IsHandler() && !sub->IsEvent()) ||
                       dynamic_cast<const TASTDecFunc*>(this) != nullptr;
  if (routine && symbol != nullptr && !symbol->Holds(kind::kEventReference)) return false;
  return body_.IsUsed();
}

void TASTDecProc::PropagateSizes() {
  if (!IsUsed() || counting_) return;
  counting_ = 1;
  body_.PropagateSizes();
  counting_ = 0;
}

void TASTDecProc::BuildCallGraph(TCodeList& code) {
  if (IsUsed()) body_.BuildCallGraph(code);
}

void TASTDecProc::CollectCallOrder(TCodeList& code) {
  (void)code;
}

void TASTDecProc::CollectCallOrderOnCall(TCodeList& code) {
  if (IsUsed()) body_.CollectCallOrder(code);
}

void TASTDecProc::AnalyseAccess(TCodeList& code) {
  (void)code;
}

std::optional<bool> SubHandlerAssigned(const TASTNode* declaration) {
  const auto* sub = dynamic_cast<const TASTDecSub*>(declaration);
  if (sub == nullptr) return std::nullopt;
  return sub->HandledEvent() != nullptr;
}

std::vector<std::string> RuntimeRoutineNames() {
  std::vector<std::string> names;
  for (size_t i = 0; i < kRuntimeRoutineNameCount; ++i)
    names.emplace_back(RuntimeRoutineName(static_cast<TRuntimeRoutine>(i)));
  return names;
}

void TASTDecProc::AnalyseAccessOnCall(TCodeList& code) {
  if (!IsUsed()) return;
  const std::string own = Lower(name);
  for (size_t i = 0; i < kRuntimeRoutineNameCount; ++i) {
    const auto routine = static_cast<TRuntimeRoutine>(i);
    const std::string routineName = Lower(std::string(RuntimeRoutineName(routine)));
    // The unsigned twin of a routine ("__fpitof_u" of "__fpitof") needs the routine's library.
    if (routineName.starts_with(own) || own == routineName + "_u") SetRuntimeRoutineFlag(routine);
  }
  if (symbol != nullptr && symbol->Holds(kind::kEventReference)) {
    const bool saved = code.CalledFromInterrupt();
    code.SetCalledFromInterrupt(true);
    body_.AnalyseAccess(code);
    code.SetCalledFromInterrupt(saved);
    return;
  }
  if (analysed_) return;
  analysed_ = 1;
  const std::string savedFile = ASTError().CurrentFile();
  if (fileIndex >= 0 && static_cast<size_t>(fileIndex) < ASTError().ModuleFiles().size())
    ASTError().SetCurrentFile(ASTError().ModuleFiles()[static_cast<size_t>(fileIndex)]);
  body_.AnalyseAccess(code);
  ASTError().SetCurrentFile(savedFile);
}

void TASTDecProc::WriteConstData(TCodeList& code) {
  if (!IsUsed()) return;
  code.PushRegisterScope();
  body_.WriteConstData(code);
  code.PopRegisterScope();
}

void TASTDecProc::AddDebugInfo(TDebugInfo& debug) {
  if (!IsUsed() || IsInline() || symbol == nullptr) return;
  const bool saved = debug.InInterruptContext();
  debug.SetInInterruptContext(symbol->accessByte != 0);
  debug.BeginScope(symbol);
  groups_.AddDebugInfo(debug);
  body_.AddDebugInfo(debug);
  debug.EndScope();
  debug.SetInInterruptContext(saved);
}

// ---- formals ------------------------------------------------------------------------------------

TASTDecFormalBlock* TASTDecFormalID::Group() const {
  TASTNode* list = Parent();
  return list != nullptr ? dynamic_cast<TASTDecFormalBlock*>(list->Parent()) : nullptr;
}

void TASTDecFormalBlock::ResolveDeclarations() {
  TASTDecVarBlock::ResolveDeclarations();
  if (!defaultValue_) return;
  for (TASTLink* item = variables.First(); item != nullptr; item = item->Next())
    if (auto* formal = dynamic_cast<TASTDecVar*>(item); formal != nullptr && formal->symbol != nullptr)
      ApplyDefaultValue(*formal->symbol);
}

void TASTDecFormalID::Resolve() {
  TASTDecVar::Resolve();
  if (symbol != nullptr && IsAliasFormal(*symbol)) {
    symbol->CountUse(true);
    if (TSym* root = RootOf(symbol); root != nullptr && root != symbol) root->currentAccess = this;
  }
}

void TASTDecFormalID::CheckTypes() {
  TASTDecVar::CheckTypes();
  if (symbol == nullptr) return;
  TSym& f = *symbol;
  auto report = [&](int number) { ASTError().SemanticError(number, position, name); };
  if ((f.Holds(kind::kArray) || f.Holds(kind::kStringArray)) && f.passingMode == kByValue)
    report(kErrArrayByRef);
  if (f.hasDefault && f.IsByReference()) report(kErrDefaultByVal);
  if (IsAliasFormal(f)) {
    if (f.passingMode != kByValue) report(kErrAliasByVal);
    if (!IsSystemRegister(RegisterOf(&f)) || f.SizeInBits() == 1) report(kErrAliasSystem);
  }
  if (!f.hasDefault || defaultValue == nullptr) {
    if (f.hasDefault) report(kErrConstantExpected);
    return;
  }
  const TASTExp& d = *defaultValue;
  const TASTExpConstOrdinal* ordinal = AsOrdinalConstant(&d);
  const TASTExpConstReal* real = AsRealConstant(&d);
  const TASTExpConstString* text = AsStringConstant(&d);
  if (ordinal == nullptr && real == nullptr && text == nullptr) {
    report(kErrConstantExpected);
    return;
  }
  const uint8_t type = f.baseType;
  const bool stringFormal = f.Holds(kind::kString) || f.IsString();
  if ((type == basetype::kBoolean || type == basetype::kChar || stringFormal) && real != nullptr) {
    report(kErrInvalidParameterExpression);
    return;
  }
  if (type == basetype::kReal && ordinal == nullptr && real == nullptr) {
    report(kErrInvalidParameterExpression);
    return;
  }
  if (type == basetype::kStructure) {
    report(kErrStructureConstant);
    return;
  }
  const uint8_t given = d.TypeCode;
  bool mismatch = false;
  if ((given == basetype::kBoolean) != (type == basetype::kBoolean))
    mismatch = true;
  else if (stringFormal)
    mismatch = given != basetype::kChar && given != basetype::kString;
  else if (type == basetype::kChar && f.Holds(kind::kVariable))
    mismatch = d.TypeClass != kTypeClassScalar && d.TypeClass != kTypeClassUntyped
                   ? true
                   : given != basetype::kChar && given != basetype::kOrdinal;
  else if (type == basetype::kOrdinal && f.Holds(kind::kVariable))
    mismatch = given != basetype::kChar && given != basetype::kOrdinal && given != basetype::kReal;
  if (mismatch) {
    ASTError().TypeError(kErrInvalidParameterExpression, d.position, given, type);
    return;
  }
  if (ordinal != nullptr && (type == basetype::kOrdinal || type == basetype::kBoolean) &&
      !OrdinalFitsType(&f, ordinal->Value))
    report(kErrSubrangeBounds);
  else if (real != nullptr && type == basetype::kOrdinal && !RealFitsType(&f, real->Value))
    report(kErrSubrangeBounds);
}

void TASTDecFormalID::PrepareCode(TCodeList& code) {
  TASTDecVar::PrepareCode(code);
  if (defaultValue != nullptr) defaultValue->PrepareCode(code);
}

TASTPlace* TASTDecFormalID::DefaultPlace() const {
  return defaultValue != nullptr ? defaultValue->ResultPlace : nullptr;
}

void TASTDecFormalID::GenerateDefault(TCodeList& code) {
  if (defaultValue != nullptr) defaultValue->Generate(code);
}

// ---- the code explorer ------------------------------------------------------------------------

void TASTDecSub::Explore(TASTExplorer& explorer) {
  if (symbol == nullptr) return;
  if (IsHandler())
    explorer.AddInterrupt(symbol, position.line, position.column);
  else
    explorer.AddSub(symbol, visibility_, name, position.line, position.column);
}

void TASTDecFunc::Explore(TASTExplorer& explorer) {
  if (symbol != nullptr) explorer.AddFunction(symbol, visibility_, name, position.line, position.column);
}

void TASTDecMacro::Explore(TASTExplorer& explorer) {
  if (symbol != nullptr) explorer.AddMacro(symbol, position.line, position.column, name);
}

void TASTDecInterrupt::Explore(TASTExplorer& explorer) {
  if (symbol != nullptr) explorer.AddInterrupt(symbol, position.line, position.column);
}

// ---- events and handlers ---------------------------------------------------------------------

void TASTDecSub::ResolveDeclarations() {
  TASTDecProc::ResolveDeclarations();
  if (handles_.empty()) return;
  // The first part is bound as an identifier; each further part is a member access on what the
  // parts before it name (a module's event, a member of a structure), resolved when the
  // expression is simplified for binding.
  const THandlesPart& head = handles_.front();
  auto first = std::make_unique<TASTExpID>(this, head.position, head.text);
  first->BindSymbol(false);
  if (first->Symbol == nullptr) {
    ASTError().SemanticError(kErrIdentifierNotDeclared, head.position, head.text);
    return;
  }
  std::unique_ptr<TASTExp> event = std::move(first);
  for (size_t i = 1; i < handles_.size(); ++i) {
    auto member = std::make_unique<TASTExpID>(this, handles_[i].position, handles_[i].text);
    event =
        std::make_unique<TASTExpBinDeref>(this, std::move(event), std::move(member), handles_[i].position);
  }
  BindEvent(std::move(event));
}

void TASTDecSub::BindEvent(std::unique_ptr<TASTExp> event) {
  if (!event) return;
  RewriteExpression(event);
  const TPosition at = event->position;
  TSym* bound = event->Symbol;
  const TKindSet types = bound != nullptr ? (event->TypeSet | bound->kinds) : event->TypeSet;
  if (types.Has(kind::kSub) || (bound != nullptr && bound->referenceTarget != nullptr)) {
    ASTError().SemanticError(kErrHandlerAssigned, at);
    return;
  }
  if (!types.Has(kind::kEvent)) {
    ASTError().SemanticError(kErrEventExpected, at);
    return;
  }
  inlineAllowed_ = 0;
  // The event's declaring procedure; the handler is compared as if it were not defined yet.
  auto* declared = bound != nullptr ? dynamic_cast<TASTDecProc*>(bound->declaringNode) : nullptr;
  if (declared != nullptr && !SameShapes(*declared)) {
    ASTError().SemanticError(kErrEventMismatch, at);
    return;
  }
  if (symbol != nullptr && bound != nullptr) {
    symbol->scope = bound->scope;
    bound->referenceTarget = symbol;
    if (event->RootSymbol != nullptr) event->RootSymbol->referenceTarget = symbol;
  }
  handledEvent_ = std::move(event);
}

void TASTDecSub::Resolve() {
  TASTDecProc::Resolve();
  if (IsHandler() && inline_ != 0) Report(kErrHandlerInline);
}

// ---- functions ----------------------------------------------------------------------------------

void TASTDecFunc::ResolveDeclarations() {
  TASTDecProc::ResolveDeclarations();
  if (symbol == nullptr) return;
  if (!resultTypeName_.empty() && resultType_ == nullptr) {
    // The result type is bound by name as a variable's type is (the "sub" type, the root's
    // table, the scopes; errors 34 and 36), from the function's own scope.
    resultReference_ = std::make_unique<TASTDecVarType>(this, resultPosition_);
    resultReference_->BindSymbol(resultTypeName_);
    resultType_ = resultReference_->symbol;
  }
  int32_t sizeValue = -1;
  if (resultSize_) {
    SimplifyExpression(resultSize_);
    if (const TASTExpConstOrdinal* size = AsOrdinalConstant(resultSize_.get())) {
      const std::optional<int32_t> declared = DeclaredCount(size->Value);
      if (!declared) ASTError().SemanticError(kErrConstantOutOfRange, resultSize_->position);
      sizeValue = declared.value_or(2);
    }
  }
  TSym& f = *symbol;
  f.storageClass = storage::kFunctionResult;
  if (resultType_ != nullptr) {
    TSym& t = *resultType_;
    if (t.objectByte != 0 && (t.Holds(kind::kVariable) || t.aliasFlag || t.registerPlaced)) {
      TSym* root = RootOf(&t);
      f.aliasFlag = 1;
      f.baseVariable = root;
      f.aliasTarget = t.aliasTarget;
      f.baseType = t.baseType;
      f.isSigned = t.isSigned;
      f.elementSize = t.elementSize;
      f.bitOffset = t.bitOffset;
      if (IsSystemRegister(RegisterOf(&t)) && CoreDataWidth() < t.elementSize) {
        f.aliasFlag = 0;
        f.baseVariable = nullptr;
      }
    } else {
      f.baseType = t.baseType;
      f.isSigned = t.isSigned;
      f.elementSize = t.elementSize;
      f.elementType = &t;
      if (t.Holds(kind::kStringType)) {
        const int32_t length = sizeValue > 0 ? sizeValue : t.length;
        f.length = static_cast<int32_t>(AlignSizeToCore(static_cast<uint32_t>(std::max(length, 0))));
        f.stringRoom = f.length > length && length > 0 ? length : 0;
      }
      if (sizeValue > 0 && (t.Holds(kind::kArray) || t.Holds(kind::kStringArray))) f.elementCount = sizeValue;
    }
  }
  f.resultSizeGiven = resultSizeGiven_;
  if (resultSizeOf_.empty()) return;
  if (resultType_ == nullptr || !resultType_->Holds(kind::kStringType)) {
    ASTError().SemanticError(kErrMustReturnString, resultSizeOfPosition_, resultSizeOf_);
    return;
  }
  TSym* parameter = FindLocalSymbol(resultSizeOf_);
  if (parameter == nullptr) {
    ASTError().SemanticError(kErrParameterNotDeclared, resultSizeOfPosition_, resultSizeOf_);
    return;
  }
  if (!parameter->IsString() && !parameter->Holds(kind::kString)) {
    ASTError().SemanticError(kErrStringParameterExpected, resultSizeOfPosition_, resultSizeOf_);
    return;
  }
  if (parameter->passingMode != kByValue) {
    ASTError().SemanticError(kErrStringByValue, resultSizeOfPosition_, resultSizeOf_);
    return;
  }
  for (TASTDecFormalID* formal = FirstFormal(); formal != nullptr; formal = NextFormal(formal))
    if (formal->symbol == parameter) sizeOfFormal_ = formal;
}

void TASTDecFunc::CheckTypes() {
  TASTDecProc::CheckTypes();
  if (resultType_ == nullptr) return;
  const TSym& t = *resultType_;
  if (t.objectByte != 0 && (t.aliasFlag || t.Holds(kind::kVariable))) {
    TSym* reg = t.aliasTarget;
    if (reg != nullptr && !IsSystemRegister(reg))
      ASTError().SemanticError(kErrReturnAlias, resultPosition_, t.name);
    return;
  }
  const bool typeLike = t.Holds(kind::kType) || t.Holds(kind::kStringType);
  const bool badKind = t.Holds(kind::kArrayType) || t.Holds(kind::kArray) || t.Holds(kind::kSub) ||
                       t.Holds(kind::kEventReference);
  const bool badBase = t.baseType == basetype::kNone || t.baseType == basetype::kString || t.baseType > 7;
  if (!typeLike || badKind || badBase) ASTError().SemanticError(kErrInvalidReturn, resultPosition_, t.name);
}

void TASTDecFunc::AnalyseAccessOnCall(TCodeList& code) {
  const bool first = analysed_ == 0;
  TASTDecProc::AnalyseAccessOnCall(code);
  if (!first || symbol == nullptr || !IsUsed()) return;
  if (!symbol->aliasFlag && !resultAssigned_ && !attributes_.Has(kind::kNoBody) &&
      !attributes_.Has(kind::kExternalName))
    ASTError().WarningByKind(2, position, name);
}

bool TASTDecFunc::IsParameterOnly() {
  if (symbol == nullptr || !symbol->aliasFlag || !IsSystemRegister(RegisterOf(symbol))) return false;
  return TASTDecProc::IsParameterOnly();
}

// ---- interrupt handlers -----------------------------------------------------------------------

void TASTDecInterrupt::SetVectorArgument(std::unique_ptr<TASTExp> expression) {
  vector_ = std::move(expression);
  if (!vector_) return;
  SimplifyExpression(vector_);
  const TPosition at = vector_->position;
  const TDodevurerKind kind = GetDodevurerKind();
  const uint8_t core = GetDodevurerCore();
  if (ServesWideCores(kind)) {
    const TASTExpConstString* text = AsStringConstant(vector_.get());
    if (text == nullptr || (core != 1 && core != 2)) {
      if (text == nullptr) ASTError().SemanticError(kErrConstantStringExpected, at);
      return;
    }
    const size_t comma = text->Text.find(',');
    const std::string before = text->Text.substr(0, comma);
    secondVector_ = comma == std::string::npos ? std::string() : text->Text.substr(comma + 1);
    if (core == 1) {
      vectorName_ = before;
      return;
    }
    vectorNumber_ = before;
    int32_t number = 0;
    const char* end = before.data() + before.size();
    if (auto [stop, error] = std::from_chars(before.data(), end, number);
        before.empty() || error != std::errc() || stop != end)
      ASTError().SemanticError(kErrInvalidVector, at);
    if (symbol != nullptr) {
      if (symbol->codeName.empty()) symbol->codeName = ASTUnique().UniqueName(name + "_");
      vectorName_ = symbol->codeName;
    }
    if (iplText_.empty()) iplText_ = "IPL1AUTO";
    return;
  }
  if (const TASTExpConstOrdinal* number = AsOrdinalConstant(vector_.get())) {
    if (number->Value != 1 && number->Value != 2) {
      ASTError().SemanticError(kErrInvalidPriority, at);
      return;
    }
    priority_ = static_cast<int32_t>(number->Value);
    level_number_ = priority_;
    return;
  }
  ASTError().SemanticError(kErrConstantIntegerExpected, at);
}

void TASTDecInterrupt::SetLevelArgument(std::unique_ptr<TASTExp> expression) {
  level_ = std::move(expression);
  if (!level_) return;
  SimplifyExpression(level_);
  const TPosition at = level_->position;
  const uint8_t core = GetDodevurerCore();
  if (core == 2) {
    if (const TASTExpConstString* text = AsStringConstant(level_.get()))
      iplText_ = text->Text;
    else
      ASTError().SemanticError(kErrConstantStringExpected, at);
    return;
  }
  if (const TASTExpConstOrdinal* number = AsOrdinalConstant(level_.get()))
    level_number_ = static_cast<int32_t>(number->Value);
  else
    ASTError().SemanticError(kErrConstantIntegerExpected, at);
  if (core == 1) ASTError().SemanticError(kErrTooManyParameters, at);
}

void TASTDecInterrupt::CheckTypes() {
  TASTDecProc::CheckTypes();
  const TDodevurerKind kind = GetDodevurerKind();
  if (ServesWideCores(kind) && vectorName_.empty()) Report(kErrNotEnoughParameters);
}

void TASTDecInterrupt::AnalyseAccess(TCodeList& code) {
  if (!IsUsed()) return;
  const bool saved = code.InHandler();
  code.SetInHandler(true);
  body_.AnalyseAccess(code);
  code.SetInHandler(saved);
}

void TASTDecInterrupt::CollectCallOrder(TCodeList& code) {
  if (!IsUsed()) return;
  const bool saved = code.InHandler();
  code.SetInHandler(true);
  body_.CollectCallOrder(code);
  code.SetInHandler(saved);
}

}  // namespace cv
