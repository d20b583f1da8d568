// The tree root: reset, the scope stack, the filing of the parsers' nodes, the module and
// declaration registries, constant expressions and the root's passes. The built-in tables and
// their registration are in cASTBuiltins.cpp.
#include "compiler/ast/cAST.h"

#include <cctype>
#include <charconv>

#include "compiler/ast/cASTDec.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExpID.h"
#include "compiler/ast/cASTISR.h"
#include "compiler/ast/cASTStatCall.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/frontend/cPreControl.h"
#include "platform/Text.h"

namespace cv {

namespace {

constexpr int kErrIdentifierNotDeclared = 6;
constexpr int kErrConstantExpected = 14;
constexpr int kErrSystem = 114;
constexpr int kErrWorkingRegisters = 115;

IASTModuleScope* ModuleRole(TASTNode* node) {
  return dynamic_cast<IASTModuleScope*>(node);
}

TASTScopeItem* ItemOf(TASTLink* link) {
  return static_cast<TASTScopeItem*>(link);
}

}  // namespace

TAST::TAST() : TASTNode(nullptr, TSymTable::kLarge), builtins_(this), scopeStack_(this) {
  ResetScopeStack();
  RegisterBuiltins();
}

TAST::~TAST() {
  ReleaseTree();
}

void TAST::SystemError(const char* routine) {
  ASTError().SemanticError(kErrSystem, kNoPosition, routine);
}

// ---- reset ------------------------------------------------------------------------------------

void TAST::ClearDeclarationRegistry() {
  // Every entry that still points at a node points at a live one (a node clears its entries when
  // it is freed); tell those nodes before the entries go.
  declarationTable_.ForEach([](TSymData& entry) {
    if (entry.reference != nullptr) static_cast<TASTNode*>(entry.reference)->DetachRegistration(&entry);
  });
  declarationTable_.Clear();
}

void TAST::ReleaseTree() {
  mainUnit_.reset();
  formerUnits_.clear();
  builtins_.Clear();
  scopeStack_.Clear();
  scopeCount_ = 0;
  lastClosedScope_ = nullptr;
  ClearDeclarationRegistry();
  moduleTable_.Clear();
  moduleFileTable_.Clear();
  moduleFiles_.clear();
  declaredLabels_.clear();
}

void TAST::Clear() {
  // The nodes go before the tables they were entered in and the registries that point at them.
  ReleaseTree();
  TASTNode::Clear();
  PassNumber = 0;
  DeclarationPass = 0;
  ASTISR().Reset();
  ResetScopeStack();
  RegisterBuiltins();
  ClearRuntimeRoutineFlags();
}

void TAST::ResetModuleFiles() {
  moduleFileTable_.Clear();
  moduleFiles_.clear();
  ResetScopeStack();
}

// ---- scope stack -------------------------------------------------------------------------------

void TAST::ResetScopeStack() {
  scopeStack_.Clear();
  scopeCount_ = 0;
  PushScope(this);
}

void TAST::PushScope(TASTNode* scope) {
  scopeStack_.Append(std::make_unique<TASTScopeItem>(this, scope));
  ++scopeCount_;
}

void TAST::PopScope() {
  TASTLink* top = scopeStack_.Last();
  if (top == nullptr) return;
  lastClosedScope_ = ItemOf(top)->scope;
  if (top == scopeStack_.First()) return;
  scopeStack_.Delete(top);
  --scopeCount_;
}

TASTNode* TAST::CurrentScope() const {
  TASTLink* top = scopeStack_.Last();
  return top ? ItemOf(top)->scope : nullptr;
}

TASTNode* TAST::CurrentModule() const {
  for (TASTLink* item = scopeStack_.Last(); item != nullptr; item = item->Previous())
    if (ItemOf(item)->module != nullptr) return ItemOf(item)->scope;
  return nullptr;
}

IASTModuleScope* TAST::CurrentModuleRole() const {
  for (TASTLink* item = scopeStack_.Last(); item != nullptr; item = item->Previous())
    if (ItemOf(item)->module != nullptr) return ItemOf(item)->module;
  return nullptr;
}

int32_t TAST::CurrentFileIndex() const {
  for (TASTLink* item = scopeStack_.Last(); item != nullptr; item = item->Previous()) {
    IASTModuleScope* module = ItemOf(item)->module;
    if (module == nullptr) continue;
    if (const TSymData* entry = moduleFileTable_.Find(module->SourcePath())) return entry->value;
  }
  return -1;
}

// ---- filing -------------------------------------------------------------------------------------

TASTNode* TAST::AddToScope(std::unique_ptr<TASTNode> node) {
  if (!node) return nullptr;
  node->fileIndex = CurrentFileIndex();
  TASTLink* top = scopeStack_.Last();
  TASTNode* scope = top ? ItemOf(top)->scope : nullptr;
  if (scope == this) {
    if (ModuleRole(node.get()) == nullptr) {
      SystemError("TAST.AddToScope()");
      return nullptr;
    }
    if (mainUnit_) formerUnits_.push_back(std::move(mainUnit_));
    mainUnit_ = std::move(node);
    return mainUnit_.get();
  }
  if (IASTModuleScope* module = top ? ItemOf(top)->module : nullptr) return module->Add(std::move(node));
  if (auto* members = top ? ItemOf(top)->Members() : nullptr) return members->AddMember(std::move(node));
  if (auto* statement = top ? ItemOf(top)->Statements() : nullptr) return statement->AddItem(std::move(node));
  SystemError("TAST.AddToScope()");
  return nullptr;
}

TASTNode* TAST::AddToModuleScope(std::unique_ptr<TASTNode> node) {
  if (!node) return nullptr;
  IASTModuleScope* module = CurrentModuleRole();
  if (module == nullptr) {
    SystemError("TAST.AddToModuleScope()");
    return nullptr;
  }
  return module->Add(std::move(node));
}

TASTNode* TAST::AddStaticAssignToScope(std::unique_ptr<TASTNode> assignment) {
  if (!assignment) return nullptr;
  TASTNode* scope = CurrentScope();
  IASTStatementBlock* block = dynamic_cast<IASTStatementBlock*>(scope);
  if (block == nullptr)
    if (auto* procedure = dynamic_cast<IASTProcedureScope*>(scope)) block = procedure->BodyBlock();
  if (block == nullptr) {
    SystemError("TAST.AddStaticAssignToScope()");
    return nullptr;
  }
  TASTNode* filed = AddToModuleScope(std::move(assignment));
  if (filed != nullptr) block->AddStaticAssign(filed);
  return filed;
}

void TAST::CreateLabel() {
  TASTNode* scope = CurrentScope();
  IASTStatementBlock* block = nullptr;
  if (auto* procedure = dynamic_cast<IASTProcedureScope*>(scope))
    block = procedure->BodyBlock();
  else
    block = dynamic_cast<IASTStatementBlock*>(scope);
  if (block == nullptr) return;
  std::unique_ptr<TASTNode> statement = block->TakeLastStatement();
  if (!statement) return;
  std::unique_ptr<TASTNode> label = LabelFromCall(statement);
  if (!label) {
    // Not a bare call: the statement cannot become a label; it is dropped with the report.
    SystemError("CreateLabel()");
    return;
  }
  AddToScope(std::move(label));
}

TASTNode* TAST::MergePrototype(std::unique_ptr<TASTNode>& procedure) {
  if (!procedure) return nullptr;
  TASTLink* top = scopeStack_.Last();
  TASTLink* below = top ? top->Previous() : nullptr;
  IASTModuleScope* module = below ? ItemOf(below)->module : nullptr;
  if (module == nullptr) return procedure.get();
  TASTNode* earlier = procedure.get();
  if (!module->FindPrototype(earlier) || earlier == nullptr || earlier == procedure.get())
    return procedure.get();
  PopScope();
  PushScope(earlier);
  if (auto* role = dynamic_cast<IASTProcedureScope*>(procedure.get())) role->LeaveOverloadSet();
  // The main parser looks the definition up at its own position: it must find the earlier node
  // that now holds the definition, not the freed one.
  earlier->TakeRegistrations(*procedure);
  procedure.reset();
  return earlier;
}

// ---- module files and modules -------------------------------------------------------------

void TAST::AddModuleFile(const std::string& path, TASTNode* module) {
  if (moduleFileTable_.Find(path) != nullptr) return;
  TSymData* entry = moduleFileTable_.Add(path);
  entry->reference = module;
  entry->value = static_cast<int32_t>(moduleFiles_.size());
  moduleFiles_.push_back({path, module});
  if (IASTModuleScope* role = ModuleRole(module)) role->SetModuleFileIndex(entry->value);
}

TASTNode* TAST::FindModuleFile(std::string_view path) const {
  const TSymData* entry = moduleFileTable_.Find(path);
  return entry ? static_cast<TASTNode*>(entry->reference) : nullptr;
}

int32_t TAST::ModuleFileIndex(std::string_view path) const {
  const TSymData* entry = moduleFileTable_.Find(path);
  return entry ? entry->value : -1;
}

void TAST::AddModule(TASTNode* module) {
  IASTModuleScope* role = ModuleRole(module);
  if (role == nullptr || moduleTable_.Find(role->SourcePath()) != nullptr) return;
  moduleTable_.Add(role->SourcePath())->reference = module;
}

TASTNode* TAST::FindModule(std::string_view path) const {
  const TSymData* entry = moduleTable_.Find(path);
  return entry ? static_cast<TASTNode*>(entry->reference) : nullptr;
}

// ---- declaration registry -------------------------------------------------------------------

std::string TAST::DeclarationKey(TPosition position) const {
  IASTModuleScope* module = CurrentModuleRole();
  if (module == nullptr) return "";
  return module->ModuleName() + "." + std::to_string(position.column) + "." + std::to_string(position.line);
}

void TAST::RegisterDeclaration(TASTNode* node) {
  if (node == nullptr) return;
  const std::string key = DeclarationKey(node->position);
  if (key.empty() || declarationTable_.Find(key) != nullptr) return;
  node->AttachRegistration(declarationTable_.Add(key));
}

TASTNode* TAST::FindDeclaration(TPosition position) const {
  const std::string key = DeclarationKey(position);
  if (key.empty()) return nullptr;
  const TSymData* entry = declarationTable_.Find(key);
  return entry ? static_cast<TASTNode*>(entry->reference) : nullptr;
}

// ---- constant expressions -------------------------------------------------------------------

std::optional<uint8_t> TAST::ParseCharCode(std::string_view text) {
  std::string t = plat::Trim(text);
  if (!t.empty() && t.front() == '#') t.erase(0, 1);
  if (t.empty()) return std::nullopt;
  bool hex = false;
  for (char c : t)
    if ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) hex = true;
  uint32_t value = 0;
  const char* end = t.data() + t.size();
  auto [stop, error] = std::from_chars(t.data(), end, value, hex ? 16 : 10);
  if (error != std::errc() || stop != end || value >= 256) return std::nullopt;
  return static_cast<uint8_t>(value);
}

bool TAST::IsPreprocessorConstant(const std::string& name) {
  const TPreSym* symbol = PreControl().FindSymbol(name);
  if (symbol == nullptr) return false;
  if (symbol->IsSystem()) return true;
  return symbol->IsDefinedDefine() && symbol->hasValue;
}

std::unique_ptr<TASTLink> TAST::EmptyExpression(TPosition position) {
  auto node = std::make_unique<TASTExp>(CurrentScope());
  node->position = position;
  return node;
}

std::unique_ptr<TASTLink> TAST::PreprocessorConstant(const std::string& name, TPosition position) {
  TASTNode* parent = CurrentScope();
  const TPreSym* symbol = PreControl().FindSymbol(name);
  if (symbol != nullptr) {
    switch (symbol->kind) {
      case kPreKindBoolean:
        return TASTExpConstOrdinal::FromValue(parent, position, symbol->ordinalValue, basetype::kBoolean);
      case kPreKindOrdinal:
        return TASTExpConstOrdinal::FromValue(parent, position, symbol->ordinalValue, basetype::kOrdinal);
      case kPreKindReal:
        return TASTExpConstReal::FromValue(parent, position, symbol->realValue);
      case kPreKindString:
        return TASTExpConstString::FromValue(parent, position, symbol->stringValue);
      default:
        break;
    }
  }
  ASTError().SemanticError(kErrConstantExpected, position);
  return EmptyExpression(position);
}

TSym* TAST::LookUpConstantSymbol(const std::string& name) {
  if (TSym* global = FindScopeSymbol(name)) return global;
  TASTNode* scope = CurrentScope();
  return scope ? scope->FindSymbol(name) : nullptr;
}

std::unique_ptr<TASTLink> TAST::ValueOfSymbol(TSym& symbol, TPosition position, bool reportErrors) {
  TASTFixedValue fixed = FixedValue(symbol, CurrentScope(), position);
  if (fixed.isFixed) {
    if (fixed.value) return std::move(fixed.value);
    if (!reportErrors) return nullptr;
    ASTError().SemanticError(kErrConstantExpected, position);
    return EmptyExpression(position);
  }
  if (!reportErrors) return nullptr;
  if (absoluteParsing_) return NewBoundIdentifier(CurrentScope(), position, symbol);
  ASTError().SemanticError(kErrConstantExpected, position);
  return EmptyExpression(position);
}

std::unique_ptr<TASTLink> TAST::CreateConstFactor(const std::string& text, int tokenKind,
                                                  const std::vector<TPathEntry>* path, TPosition position) {
  TASTNode* parent = CurrentScope();
  switch (tokenKind) {
    case 0:
      break;
    case 2: {
      if (auto code = ParseCharCode(text))
        return TASTExpConstString::FromValue(parent, position, std::string(1, static_cast<char>(*code)));
      ASTError().SemanticError(kErrConstantExpected, position);
      return EmptyExpression(position);
    }
    case 3:
      return OrdinalFromText(parent, position, text);
    case 4:
      return RealFromText(parent, position, text);
    case 5:
      return std::make_unique<TASTExpConstString>(parent, position, text);
    default:
      return EmptyExpression(position);
  }

  TSym* symbol = nullptr;
  if (path != nullptr && path->size() > 1) {
    TASTNode* walk = parent;
    for (const TPathEntry& entry : *path) {
      if (entry.text == "." || walk == nullptr) break;
      TSym* found = walk->FindSymbol(entry.text);
      if (found == nullptr || found->declaringNode == nullptr ||
          (found->scope != kScopePublic && found->scope != kScopeGlobal)) {
        ASTError().SemanticError(kErrIdentifierNotDeclared, entry.position, entry.text);
        return EmptyExpression(entry.position);
      }
      symbol = found;
      walk = found->declaringNode;
    }
  } else {
    symbol = LookUpConstantSymbol(text);
  }

  if (symbol == nullptr) {
    if (IsPreprocessorConstant(text)) return PreprocessorConstant(text, position);
    if (PassNumber > 1) ASTError().SemanticError(kErrIdentifierNotDeclared, position, text);
    return EmptyExpression(position);
  }
  return ValueOfSymbol(*symbol, position, true);
}

std::unique_ptr<TASTLink> TAST::ConstantByName(const std::string& name, TPosition position) {
  TSym* symbol = LookUpConstantSymbol(name);
  if (symbol == nullptr) return IsPreprocessorConstant(name) ? PreprocessorConstant(name, position) : nullptr;
  return ValueOfSymbol(*symbol, position, false);
}

std::unique_ptr<TASTLink> TAST::SizeOfConstant(const std::string& name, TPosition position) {
  TSym* symbol = LookUpConstantSymbol(name);
  if (symbol == nullptr) {
    ASTError().SemanticError(kErrIdentifierNotDeclared, position, name);
    return EmptyExpression(position);
  }
  return TASTExpConstOrdinal::FromValue(CurrentScope(), position, symbol->SizeInBits() / 8,
                                        basetype::kOrdinal);
}

// ---- output -----------------------------------------------------------------------------------

void TAST::ListHardwareRegisters(std::vector<std::string>& lines) {
  if (!mainUnit_) return;
  PreControl().WriteDeviceDefines(lines);
  lines.emplace_back();
  lines.emplace_back("** HARDWARE REGISTERS **");
  mainUnit_->ListVariables(lines);
  lines.emplace_back("** EOF **");
}

// ---- passes -----------------------------------------------------------------------------------

IASTModuleScope* TAST::MainModule() const {
  return ModuleRole(mainUnit_.get());
}

void TAST::SetMainUnitFlag() const {
  if (IASTModuleScope* module = MainModule()) module->SetMainUnit(true);
}

void TAST::Explore(TASTExplorer& explorer) {
  if (!mainUnit_) return;
  SetMainUnitFlag();
  mainUnit_->Explore(explorer);
}

void TAST::Dump(std::vector<std::string>& lines) {
  if (mainUnit_) mainUnit_->Dump(lines);
}

void TAST::ResolveDeclarations() {
  if (!mainUnit_) return;
  SetMainUnitFlag();
  mainUnit_->ResolveDeclarations();
}

void TAST::Resolve() {
  if (!mainUnit_) return;
  SetMainUnitFlag();
  mainUnit_->Resolve();
}

void TAST::CheckTypes() {
  if (mainUnit_) mainUnit_->CheckTypes();
}
void TAST::Optimise() {
  if (mainUnit_) mainUnit_->Optimise();
}
void TAST::CollectCallOrder(TCodeList& code) {
  if (mainUnit_) mainUnit_->CollectCallOrder(code);
}
void TAST::AnalyseAccess(TCodeList& code) {
  if (mainUnit_) mainUnit_->AnalyseAccess(code);
}
void TAST::AddDebugInfo(TDebugInfo& debug) {
  if (mainUnit_) mainUnit_->AddDebugInfo(debug);
}
void TAST::BuildCallGraph(TCodeList& code) {
  if (mainUnit_) mainUnit_->BuildCallGraph(code);
}

namespace {

// One working-register scope around a forwarded code pass.
class TRegisterScopeBracket {
 public:
  explicit TRegisterScopeBracket(TCodeList& code) : code_(code) { code_.PushRegisterScope(); }
  ~TRegisterScopeBracket() { code_.PopRegisterScope(); }
  TRegisterScopeBracket(const TRegisterScopeBracket&) = delete;
  TRegisterScopeBracket& operator=(const TRegisterScopeBracket&) = delete;

  int32_t HighWater() const { return code_.TempHighWater(); }
  void ClearInterruptFlag() const { code_.SetInterruptContext(0); }

 private:
  TCodeList& code_;
};

}  // namespace

void TAST::PrepareCode(TCodeList& code) {
  if (!mainUnit_) return;
  TRegisterScopeBracket scope(code);
  mainUnit_->PrepareCode(code);
  workingRegisterMark_ = scope.HighWater();
}

void TAST::Generate(TCodeList& code) {
  if (!mainUnit_) return;
  TRegisterScopeBracket scope(code);
  scope.ClearInterruptFlag();
  mainUnit_->Generate(code);
}

void TAST::GenerateDeclares(TCodeList& code) {
  if (!mainUnit_) return;
  TRegisterScopeBracket scope(code);
  scope.ClearInterruptFlag();
  mainUnit_->GenerateDeclares(code);
}

void TAST::WriteConstData(TCodeList& code) {
  if (!mainUnit_) return;
  TRegisterScopeBracket scope(code);
  scope.ClearInterruptFlag();
  mainUnit_->WriteConstData(code);
}

void TAST::GenerateMainBlock(TCodeList& code) {
  if (!mainUnit_) return;
  TRegisterScopeBracket scope(code);
  ASTISR().GenerateVectors(code);
  scope.ClearInterruptFlag();
  mainUnit_->GenerateMainBlock(code);
  if (scope.HighWater() != workingRegisterMark_)
    ASTError().SemanticError(kErrWorkingRegisters, mainUnit_->position);
}

void TAST::GenerateConfig(TCodeList& code) {
  if (!mainUnit_) return;
  TRegisterScopeBracket scope(code);
  const char* open = nullptr;
  const char* close = nullptr;
  switch (GetDodevurerKind()) {
    case dkNative:
    case dkQuorvel:
      open = " CONFIG";
      close = " ENDCONFIG";
      break;
    case dkPBP:
      open = " #config";
      close = " #endconfig";
      break;
    case dkAllied8:
      open = "config_start";
      close = "config_end";
      break;
    case dkAllied16:
      open = "' configuration fuses...";
      close = " ";
      break;
    case dkGCC:
      open = "// configuration fuses...";
      close = " ";
      break;
    default:
      return;  // kind 5: no bracket and no fuse lines
  }
  TASTCodeStatement* opening = code.AddText(open);
  scope.ClearInterruptFlag();
  mainUnit_->GenerateConfig(code);
  if (opening != nullptr && code.LastStatementAdded() == opening)
    code.DeleteLastStatement();
  else
    code.AddText(close);
}

}  // namespace cv
