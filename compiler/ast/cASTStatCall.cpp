// Call statements, RAISEEVENT, ENABLE/DISABLE, labels and GOTO: their checks and code.
#include "compiler/ast/cASTStatCall.h"

#include <algorithm>
#include <vector>

#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTISR.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/ast/cASTOpcodes.h"
#include "compiler/ast/cASTUnique.h"
#include "compiler/driver/cDodevurer.h"
#include "platform/Text.h"

namespace cv {

namespace {

constexpr int kErrLabelNotDeclared = 7;
constexpr int kErrRedeclared = 10;
constexpr int kErrCallExpected = 93;
constexpr int kErrInterruptExpected = 95;
constexpr int kErrVectorInUse = 96;
constexpr int kErrEnableInsideInterrupt = 97;
constexpr int kErrMacroNotFound = 109;
constexpr int kErrGotoOutside = 118;
constexpr int kErrLabelExpected = 119;
constexpr int kErrCallToHandler = 176;
constexpr int kErrHandlerExpected = 177;

const TKindSet kCallable{kind::kSub, kind::kFunction, kind::kMacro, kind::kFurtherCallable};
const TKindSet kProcedureTypes{kind::kSub, kind::kEventReference};

// A sub declaration with a resolved HANDLES target.
bool HandlesEvent(const TSym* symbol) {
  if (symbol == nullptr) return false;
  const std::optional<bool> answer = SubHandlerAssigned(symbol->declaringNode);
  return answer.has_value() && *answer;
}

bool IsSubDeclaration(const TSym* symbol) {
  return symbol != nullptr && dynamic_cast<const TASTDecSub*>(symbol->declaringNode) != nullptr;
}

}  // namespace

// ---- TASTStatCall ----

TASTStatCall::TASTStatCall(TASTNode* parent, TPosition pos) : TASTStatement(parent, 0, pos) {}

TASTStatCall::~TASTStatCall() = default;

void TASTStatCall::SetExpression(std::unique_ptr<TASTExp> expression) {
  StoreExpression(this, expression_, std::move(expression));
  if (expression_) expression_->SetStatementUse(true);
}

void TASTStatCall::Report(int number) const {
  StatError(number, expression_ ? expression_->position : position);
}

void TASTStatCall::Dump(std::vector<std::string>&) {}

void TASTStatCall::Resolve() {
  if (expression_) expression_->Resolve();
}

void TASTStatCall::CheckTypes() {
  if (!expression_) return;
  TSym* symbol = expression_->Symbol;
  if (IsIdentifierExpression(expression_.get()) && symbol != nullptr) {
    // A call through a variable (or array) of a sub or event-handler type.
    const bool throughVariable = (symbol->Holds(kind::kVariable) || symbol->Holds(kind::kArray)) &&
                                 SymKindIn(symbol->kinds, kProcedureTypes);
    if (!throughVariable) {
      if (!SymKindIn(symbol->kinds, kCallable)) {
        Report(kErrCallExpected);
        return;
      }
      if (IsSubDeclaration(symbol) && HandlesEvent(symbol)) {
        Report(kErrCallToHandler);
        return;
      }
    }
  }
  expression_->CheckTypes();
}

void TASTStatCall::Optimise() {
  if (expression_) expression_->Optimise();
}

void TASTStatCall::AnalyseAccess(TCodeList& code) {
  if (expression_) expression_->AnalyseAccess(code);
}

void TASTStatCall::CollectCallOrder(TCodeList& code) {
  if (expression_) expression_->CollectCallOrder(code);
}

void TASTStatCall::CountUse(bool increment) {
  if (expression_) expression_->CountUse(increment);
}

bool TASTStatCall::IsUsed() {
  return expression_ && expression_->IsUsed();
}

void TASTStatCall::PropagateSizes() {
  if (expression_) expression_->PropagateSizes();
}

void TASTStatCall::BuildCallGraph(TCodeList& code) {
  if (expression_) expression_->BuildCallGraph(code);
}

void TASTStatCall::PrepareCode(TCodeList& code) {
  if (!expression_) return;
  code.FreeTemps();
  expression_->RestartSymbolCount();
  expression_->PrepareCode(code);
}

void TASTStatCall::Generate(TCodeList& code) {
  if (!expression_) return;
  if (IsIdentifierExpression(expression_.get()) && expression_->Symbol != nullptr &&
      expression_->Symbol->Holds(kind::kMacro)) {
    Report(kErrMacroNotFound);
    return;
  }
  code.AddSourceLine(fileIndex, position);
  code.FreeTemps();
  expression_->RestartSymbolCount();
  expression_->Generate(code);
}

// ---- TASTStatCallEvent ----

TASTStatCallEvent::TASTStatCallEvent(TASTNode* parent, TPosition pos) : TASTStatCall(parent, pos) {}

void TASTStatCallEvent::Resolve() {
  if (!expression_) return;
  TSym* symbol = expression_->Symbol;
  if (symbol != nullptr && symbol->Holds(kind::kEvent)) eventDeclaration = 1;
  expression_->Resolve();
}

void TASTStatCallEvent::CheckTypes() {
  if (!expression_) return;
  TSym* symbol = expression_->Symbol;
  if (!IsSubDeclaration(symbol) || (eventDeclaration == 0 && !HandlesEvent(symbol))) {
    Report(kErrHandlerExpected);
  }
  expression_->CheckTypes();
}

void TASTStatCallEvent::Optimise() {
  if (eventDeclaration == 0) TASTStatCall::Optimise();
}
void TASTStatCallEvent::AnalyseAccess(TCodeList& code) {
  if (eventDeclaration == 0) TASTStatCall::AnalyseAccess(code);
}
void TASTStatCallEvent::CollectCallOrder(TCodeList& code) {
  if (eventDeclaration == 0) TASTStatCall::CollectCallOrder(code);
}
void TASTStatCallEvent::CountUse(bool increment) {
  if (eventDeclaration == 0) TASTStatCall::CountUse(increment);
}
bool TASTStatCallEvent::IsUsed() {
  return eventDeclaration == 0 && TASTStatCall::IsUsed();
}
void TASTStatCallEvent::PropagateSizes() {
  if (eventDeclaration == 0) TASTStatCall::PropagateSizes();
}
void TASTStatCallEvent::BuildCallGraph(TCodeList& code) {
  if (eventDeclaration == 0) TASTStatCall::BuildCallGraph(code);
}
void TASTStatCallEvent::PrepareCode(TCodeList& code) {
  if (eventDeclaration == 0) TASTStatCall::PrepareCode(code);
}
void TASTStatCallEvent::Generate(TCodeList& code) {
  if (eventDeclaration != 0 || !expression_) return;
  code.AddSourceLine(fileIndex, position);
  code.FreeTemps();
  expression_->RestartSymbolCount();
  expression_->Generate(code);
}

// ---- TASTStatCallInterrupt ----

TASTStatCallInterrupt::TASTStatCallInterrupt(TASTNode* parent, TPosition pos) : TASTStatCall(parent, pos) {}

TASTNode* TASTStatCallInterrupt::Handler() const {
  if (!expression_ || expression_->Symbol == nullptr) return nullptr;
  TASTNode* declaration = expression_->Symbol->declaringNode;
  return dynamic_cast<TASTDecInterrupt*>(declaration) != nullptr ? declaration : nullptr;
}

void TASTStatCallInterrupt::CheckTypes() {
  if (!expression_) return;
  if (IsIdentifierExpression(expression_.get()) && expression_->RootSymbol != nullptr) {
    if (!expression_->RootSymbol->Holds(kind::kInterrupt)) {
      Report(kErrInterruptExpected);
    } else if (dynamic_cast<TASTDecInterrupt*>(EnclosingProc(const_cast<TASTStatCallInterrupt*>(this))) !=
               nullptr) {
      Report(kErrEnableInsideInterrupt);
    }
  }
  expression_->CheckTypes();
}

void TASTStatCallInterrupt::PrepareCode(TCodeList&) {
  auto* handler = dynamic_cast<TASTDecInterrupt*>(Handler());
  if (handler == nullptr) return;
  TASTISR& isr = ASTISR();
  const TDodevurerKind kind = GetDodevurerKind();
  TASTDecProc* holder = ServesWideCores(kind) ? isr.FindLevelByName(handler->VectorName())
                                              : isr.FindLevelByPriority(handler->Priority());
  if (holder != nullptr && holder != handler) {
    Report(kErrVectorInUse);
    return;
  }
  if (enable == 0 || holder != nullptr) return;
  if (!handler->VectorName().empty()) {
    isr.AddNamedLevel(handler->VectorName(), handler->SecondVectorText(), handler, expression_->Symbol,
                      handler->IplText(), handler->VectorNumber());
  } else {
    isr.AddLevel(handler->Level(), expression_->Symbol, handler, handler->Priority());
  }
}

void TASTStatCallInterrupt::Generate(TCodeList& code) {
  TASTNode* handler = Handler();
  if (handler == nullptr) return;
  code.AddSourceLine(fileIndex, position);
  ASTISR().EmitEnable(*handler, expression_->Symbol, code, enable != 0);
}

// ---- TASTStatLabel ----

TASTStatLabel::TASTStatLabel(TASTNode* parent, TPosition pos) : TASTStatement(parent, 0, pos) {}

// The labels of the tree are listed by its root, which owns the list: a label statement keeps no
// link to it, so neither can outlive the other.
bool TASTStatLabel::DeclaredElsewhere() {
  const auto* root = dynamic_cast<const TAST*>(FindRoot());
  if (root == nullptr) return false;
  const TASTNode* procedure = EnclosingProc(this);
  const TASTNode* module = NodeModule(this);
  for (const TDeclaredLabel& label : root->DeclaredLabels())
    if (plat::EqualsNoCase(label.name, labelName_) &&
        (label.procedure != procedure || label.module != module))
      return true;
  return false;
}

TSym* TASTStatLabel::LookUp(const std::string& name) {
  TSym* found = RootTableSymbol(this, name);
  return found != nullptr ? found : FindSymbol(name);
}

void TASTStatLabel::SetLabel(std::unique_ptr<TASTExp> identifier) {
  identifier_ = std::move(identifier);
  if (!identifier_) return;
  identifier_->SetParent(this);
  labelName_ = identifier_->Name;
  if (LookUp(labelName_) != nullptr) {
    StatError(kErrRedeclared, identifier_->position, labelName_);
    return;
  }
  auto symbol = std::make_unique<TSym>(labelName_);
  symbol->kinds = TKindSet{kind::kLabel};
  symbol->objectByte = 1;
  symbol->declaringNode = Parent();
  labelSymbol_ = AddSymbol(std::move(symbol));
  if (labelSymbol_ != nullptr) {
    identifier_->Symbol = labelSymbol_;
    if (auto* root = dynamic_cast<TAST*>(FindRoot()))
      root->NoteDeclaredLabel({labelName_, EnclosingProc(this), NodeModule(this)});
  }
}

void TASTStatLabel::CountUse(bool increment) {
  if (identifier_) identifier_->CountUse(increment);
}

bool TASTStatLabel::IsUsed() {
  return identifier_ && identifier_->IsUsed();
}

void TASTStatLabel::PrepareCode(TCodeList&) {
  if (labelSymbol_ == nullptr) return;
  const bool blank = labelSymbol_->codeName.find_first_not_of(' ') == std::string::npos;
  if (blank) labelSymbol_->codeName = ASTUnique().UniqueName(labelName_ + "_");
}

void TASTStatLabel::Generate(TCodeList& code) {
  if (labelSymbol_ == nullptr) return;
  TASTPlace* label = code.NewLabel(labelSymbol_->codeName, false);
  code.SetLabelKept(label, labelSymbol_->addressTaken != 0);
  code.AddLabel(label);
}

// ---- TASTStatLabelGoto ----

TASTStatLabelGoto::TASTStatLabelGoto(TASTNode* parent, TPosition pos, const std::string& name)
    : TASTStatLabel(parent, pos) {
  labelName_ = name;
}

void TASTStatLabelGoto::Resolve() {
  labelSymbol_ = LookUp(labelName_);
}

void TASTStatLabelGoto::CheckTypes() {
  if (labelSymbol_ == nullptr) {
    // A label of another sub, function or module is out of reach, not undeclared.
    if (DeclaredElsewhere())
      StatError(kErrGotoOutside, position);
    else
      StatError(kErrLabelNotDeclared, position, labelName_);
    return;
  }
  if (FindSymbol(labelName_) != labelSymbol_) {
    StatError(kErrGotoOutside, position);
    return;
  }
  if (!labelSymbol_->Holds(kind::kLabel)) StatError(kErrLabelExpected, position);
}

void TASTStatLabelGoto::CountUse(bool increment) {
  TASTStatLabel::CountUse(increment);
}

bool TASTStatLabelGoto::IsUsed() {
  return TASTStatLabel::IsUsed();
}

void TASTStatLabelGoto::Generate(TCodeList& code) {
  if (labelSymbol_ == nullptr) return;
  TASTPlace* label = nullptr;
  if (labelSymbol_->objectByte == 1) {
    code.AddSourceLine(fileIndex, position);
    label = code.NewLabel(labelSymbol_->codeName, false);
  } else {
    label = code.NewLabel(labelSymbol_->name, false);
  }
  code.AddStatement(opGoto, label);
}

// ---- label making ----

std::unique_ptr<TASTNode> LabelFromCall(std::unique_ptr<TASTNode>& statement) {
  auto* call = dynamic_cast<TASTStatCall*>(statement.get());
  if (call == nullptr || dynamic_cast<TASTStatCallEvent*>(call) != nullptr ||
      dynamic_cast<TASTStatCallInterrupt*>(call) != nullptr || call->Expression() == nullptr)
    return nullptr;
  std::unique_ptr<TASTExp> identifier = call->TakeExpression();
  TASTNode* parent = call->Parent();
  const TPosition at = identifier->position;
  const int32_t file = call->fileIndex;
  statement.reset();  // the call statement is freed
  auto label = std::make_unique<TASTStatLabel>(parent, at);
  label->fileIndex = file;
  label->SetLabel(std::move(identifier));
  return label;
}

}  // namespace cv
