// Modules, the program and module links: filing the parsers' nodes, the lookups with the import
// visibility filter, the module passes in their order, the call-order rearrangement and the
// locator functions.
//
// Design choice: a module link forwards lookups only; every pass slot of a link keeps the base
// behaviour, so the passes reach an imported module once, through its first import.
#include "compiler/ast/cASTModule.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTDecVar.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExpID.h"
#include "compiler/ast/cASTExplorer.h"
#include "compiler/ast/cASTStatCall.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cLibrary.h"
#include "platform/Text.h"

namespace cv {

namespace {

bool VisibleFromImporter(const TSym* symbol) {
  if (symbol == nullptr) return false;
  if (symbol->scope == kScopeGlobal) return true;
  return symbol->scope == kScopePublic &&
         (symbol->lookupScope == kScopePublic || symbol->lookupScope == kScopeGlobal);
}

}  // namespace

// ---- TASTModule ---------------------------------------------------------------------------

TASTModule::TASTModule(TASTNode* parent, TPosition pos, const std::string& sourcePath,
                       const std::string& moduleName)
    : TASTDecID(parent, kModuleBuckets),
      moduleName_(moduleName),
      sourcePath_(sourcePath),
      imports_(this),
      declarations_(this),
      variables_(this, 0),
      mainBlock_(this, kBlockBuckets) {
  SetEnclosingKind(TEnclosingKind::module);
  position = pos;
  name = moduleName;
  Declare(moduleName, this, kScopePublic);
  SetKinds(TKindSet{kind::kModule});
}

TASTModule::~TASTModule() {
  // The lists go in the reverse order of their creation; the symbols of this module's table go
  // after them with the base.
  mainBlock_.Clear();
  declarations_.Clear();
  imports_.Clear();
}

void TASTModule::EnterFile() const {
  ASTError().SetCurrentFile(sourcePath_);
}

TASTNode* TASTModule::Add(std::unique_ptr<TASTNode> node) {
  EnterFile();
  if (!node) return nullptr;
  auto* link = dynamic_cast<TASTLink*>(node.get());
  if (link == nullptr) return nullptr;  // nothing of this kind can be filed; freed here
  std::unique_ptr<TASTLink> item(static_cast<TASTLink*>(node.release()));
  TASTLink* raw = item.get();
  if (dynamic_cast<IASTModuleScope*>(raw) != nullptr) return imports_.Add(item) == 1 ? raw : nullptr;
  if (dynamic_cast<IASTVarBlock*>(raw) != nullptr) {
    variables_.AddVarBlock(std::move(item));
    return raw;
  }
  if (dynamic_cast<IASTStatementScope*>(raw) != nullptr)
    return mainBlock_.AddItem(std::unique_ptr<TASTNode>(item.release()));
  if (dynamic_cast<TASTDec*>(raw) == nullptr) return nullptr;
  if (declarations_.Add(item) != 1) return nullptr;
  if (raw->EnclosingKind() == TEnclosingKind::procedure) {
    auto* procedure = static_cast<TASTDecProc*>(static_cast<TASTNode*>(raw));
    if (procedure->Attributes().Has(kind::kNoBody) && procedure->ExternalName().empty())
      forwards_.push_back(procedure);
  }
  return raw;
  return nullptr;
}

bool TASTModule::FindPrototype(TASTNode*& procedure) {
  auto* definition = dynamic_cast<TASTDecProc*>(procedure);
  if (definition == nullptr || definition->symbol == nullptr) return false;
  static constexpr TKindSet kRoutine{kind::kSub, kind::kFunction};
  for (TASTNode* entry : forwards_) {
    auto* forward = dynamic_cast<TASTDecProc*>(entry);
    if (forward == nullptr || forward == definition || forward->symbol == nullptr) continue;
    if (!SymKindIn(forward->symbol->kinds & definition->symbol->kinds, kRoutine)) continue;
    const TSym* head = forward->symbol->overloadHead;
    const bool sameSet = head != nullptr && head == definition->symbol->overloadHead;
    if (!sameSet && !plat::EqualsNoCase(forward->name, definition->name)) continue;
    if (!forward->MatchesSignature(*definition)) continue;
    forward->TakeDefinition(*definition);
    procedure = forward;
    return true;
  }
  return false;
}

void TASTModule::AddMainCall() {
  TSym* main = FindSymbol("main");
  if (main == nullptr || !main->Holds(kind::kSub)) return;
  auto* procedure = dynamic_cast<TASTDecProc*>(main->declaringNode);
  if (procedure == nullptr || NodeModule(procedure) != this || procedure->FirstFormal() != nullptr) return;
  if (procedure->ImplicitMain()) return;  // the call is already in the main block
  procedure->SetImplicitMain(true);
  // The program runs main from its main block: without this call the sub is never reached and
  // is dropped as unused. The call is filed at main's declaration, so the main block marks that
  // line like any written statement (the debug files map each statement to its line).
  auto call = std::make_unique<TASTStatCall>(this, procedure->position);
  call->fileIndex = procedure->fileIndex >= 0 ? procedure->fileIndex : ModuleFileIndex();
  auto target = std::make_unique<TASTExpID>(call.get(), procedure->position, main->name);
  target->BindSymbol(false);
  call->SetExpression(std::move(target));
  mainBlock_.AddItem(std::move(call));
}

void TASTModule::SetDeviceModule(bool flag) {
  if (symbol == nullptr) return;
  if (flag)
    symbol->kinds.Add(kind::kDeviceModule);
  else
    symbol->kinds.Remove(kind::kDeviceModule);
}

bool TASTModule::IsDeviceModule() const {
  return symbol != nullptr && symbol->Holds(kind::kDeviceModule);
}

TSym* TASTModule::FindSymbol(std::string_view symbolName) {
  if (TSym* own = FindScopeSymbol(symbolName)) return own;
  for (TASTLink* item = imports_.First(); item != nullptr; item = item->Next()) {
    TSym* found = item->FindScopeSymbol(symbolName);
    if (VisibleFromImporter(found)) return found;
  }
  return nullptr;
}

TSym* TASTModule::FindSymbolUnfiltered(std::string_view symbolName) {
  if (TSym* own = FindScopeSymbol(symbolName)) return own;
  for (TASTLink* item = imports_.First(); item != nullptr; item = item->Next())
    if (TSym* found = item->FindScopeSymbol(symbolName)) return found;
  return nullptr;
}

void TASTModule::Clear() {
  TASTDecID::Clear();
  forwards_.clear();
  imports_.Clear();
  declarations_.Clear();
  variables_.Clear();
  mainBlock_.Clear();
  callOrder_.clear();
}

void TASTModule::Dump(std::vector<std::string>& lines) {
  imports_.Dump(lines);
  if (lines.empty() || lines.back().find("---") == std::string::npos)
    lines.emplace_back("// -----------------------------------------------------");
  lines.push_back(std::string(DumpHeading()) + moduleName_);
  variables_.Dump(lines);
  declarations_.Dump(lines);
  mainBlock_.Dump(lines);
}

void TASTModule::Explore(TASTExplorer& explorer) {
  library_ = Library().IsLibraryFile(sourcePath_) ? 1 : 0;
  explorer.AddIdentifier(symbol);
  if (MainUnit()) {
    imports_.Explore(explorer);
    variables_.Explore(explorer);
    declarations_.Explore(explorer);
    return;
  }
  explorer.BeginModule(symbol, sourcePath_, position.line, position.column);
  // A compiled library shows what it declares, not what it imported itself.
  if (!IsLibrary()) imports_.Explore(explorer);
  variables_.Explore(explorer);
  declarations_.Explore(explorer);
  explorer.EndModule();
}

void TASTModule::ResolveDeclarations() {
  imports_.ResolveDeclarations();
  EnterFile();
  variables_.ResolveDeclarations();
  declarations_.ResolveDeclarations();
}

void TASTModule::Resolve() {
  AddMainCall();
  imports_.Resolve();
  EnterFile();
  declarations_.Resolve();
  variables_.Resolve();
  mainBlock_.Resolve();
}

void TASTModule::CheckTypes() {
  imports_.CheckTypes();
  EnterFile();
  declarations_.CheckTypes();
  variables_.CheckTypes();
  mainBlock_.CheckTypes();
}

void TASTModule::Optimise() {
  imports_.Optimise();
  declarations_.Optimise();
  variables_.Optimise();
  mainBlock_.Optimise();
}

void TASTModule::CollectCallOrder(TCodeList& code) {
  imports_.CollectCallOrder(code);
  EnterFile();
  declarations_.CollectCallOrder(code);
  mainBlock_.CollectCallOrder(code);
}

void TASTModule::AnalyseAccess(TCodeList& code) {
  imports_.AnalyseAccess(code);
  EnterFile();
  declarations_.AnalyseAccess(code);
  mainBlock_.AnalyseAccess(code);
}

void TASTModule::BuildCallGraph(TCodeList& code) {
  // The procedures called last move to the end of the declarations, in the reverse order of
  // their last collection; those never called keep their order at the front.
  std::unordered_set<TASTNode*> handled;
  for (auto it = callOrder_.rbegin(); it != callOrder_.rend(); ++it) {
    TASTNode* procedure = *it;
    if (!handled.insert(procedure).second) continue;
    auto* link = dynamic_cast<TASTLink*>(procedure);
    if (link == nullptr || !declarations_.Contains(link)) continue;
    std::unique_ptr<TASTLink> moved = declarations_.Unlink(link);
    declarations_.Add(moved);
  }
  callOrder_.clear();
  imports_.BuildCallGraph(code);
  declarations_.BuildCallGraph(code);
  mainBlock_.BuildCallGraph(code);
}

void TASTModule::GenerateConfig(TCodeList& code) {
  imports_.GenerateConfig(code);
  EnterFile();
  variables_.GenerateConfig(code);
  declarations_.GenerateConfig(code);
}

void TASTModule::WriteConstData(TCodeList& code) {
  imports_.WriteConstData(code);
  EnterFile();
  variables_.WriteConstData(code);
  declarations_.WriteConstData(code);
}

void TASTModule::ListVariables(std::vector<std::string>& lines) {
  imports_.ListVariables(lines);
  EnterFile();
  variables_.ListVariables(lines);
  declarations_.ListVariables(lines);
}

bool TASTModule::IsUsed() {
  return imports_.IsUsed() || variables_.IsUsed() || declarations_.IsUsed() || mainBlock_.IsUsed();
}

void TASTModule::GenerateDeclares(TCodeList& code) {
  if (!IsUsed()) return;
  imports_.GenerateDeclares(code);
  EnterFile();
  variables_.GenerateDeclares(code);
  declarations_.GenerateDeclares(code);
}

void TASTModule::ListExports(std::vector<std::string>& lines) {
  variables_.ListExports(lines);
  declarations_.ListExports(lines);
}

void TASTModule::PrepareCode(TCodeList& code) {
  code.PrepareModule(*this);
}

void TASTModule::Generate(TCodeList& code) {
  code.GenerateModule(*this);
}

void TASTModule::GenerateMainBlock(TCodeList& code) {
  code.GenerateModuleMainBlock(*this);
}

// ---- TASTProgram --------------------------------------------------------------------------

TASTProgram::TASTProgram(TASTNode* parent, TPosition pos, const std::string& sourcePath,
                         const std::string& moduleName)
    : TASTModule(parent, pos, sourcePath, moduleName) {
  moduleName_ = "Main";
  SetKinds(TKindSet{kind::kProgram});
}

void TASTProgram::GenerateDeclares(TCodeList& code) {
  TASTModule::GenerateDeclares(code);
  code.AddText("");
}

// ---- TASTModuleLink -----------------------------------------------------------------------

TASTModuleLink::TASTModuleLink(TASTModule* linked, const std::string& importingPath)
    : TASTDecID(linked != nullptr ? linked->Parent() : nullptr),
      linked_(linked),
      importingPath_(importingPath) {
  if (linked_ != nullptr) {
    name = linked_->name;
    position = linked_->position;
    symbol = linked_->symbol;
  }
}

const std::string& TASTModuleLink::ModuleName() const {
  static const std::string kNone;
  return linked_ != nullptr ? linked_->ModuleName() : kNone;
}

const std::string& TASTModuleLink::SourcePath() const {
  static const std::string kNone;
  return linked_ != nullptr ? linked_->SourcePath() : kNone;
}

TASTNode* TASTModuleLink::Add(std::unique_ptr<TASTNode> /*node*/) {
  return nullptr;
}

TSym* TASTModuleLink::FindSymbol(std::string_view symbolName) {
  return linked_ != nullptr ? linked_->FindSymbol(symbolName) : nullptr;
}

TSym* TASTModuleLink::FindSymbolUnfiltered(std::string_view symbolName) {
  return linked_ != nullptr ? linked_->FindSymbolUnfiltered(symbolName) : nullptr;
}

TSym* TASTModuleLink::FindScopeSymbol(std::string_view symbolName) {
  return linked_ != nullptr ? linked_->FindScopeSymbol(symbolName) : nullptr;
}

void TASTModuleLink::Explore(TASTExplorer& explorer) {
  // A link entry enters nothing, so none is made where the explorer skips (it would count an
  // entry no EndModule leaves), and none for the program itself, which has no file entry.
  if (linked_ == nullptr || linked_->IsDeviceModule() || linked_->MainUnit() || !explorer.IsActive()) return;
  // The module's first import sat inside a compiled library, whose imports are not explored: the
  // module is shown here in full, once.
  if (explorer.FindFileItem(linked_->SourcePath()) == nullptr) {
    linked_->Explore(explorer);
    return;
  }
  explorer.BeginModule(linked_->symbol, importingPath_, linked_->position.line, linked_->position.column);
}

// ---- locators -----------------------------------------------------------------------------

TASTNode* EnclosingProc(TASTNode* node) {
  for (TASTNode* n = node; n != nullptr; n = n->Parent())
    if (dynamic_cast<IASTProcedureScope*>(n) != nullptr) return n;
  return nullptr;
}

TASTModule* NodeModule(TASTNode* node) {
  for (TASTNode* n = node; n != nullptr; n = n->Parent())
    if (auto* module = dynamic_cast<TASTModule*>(n)) return module;
  return nullptr;
}

TASTModule* SymModule(const TSym* symbol) {
  return symbol != nullptr ? NodeModule(symbol->declaringNode) : nullptr;
}

namespace {

void CollectAbsoluteRanges(TASTModule& module, std::unordered_set<const TASTModule*>& seen,
                           std::vector<TAbsoluteRange>& ranges) {
  if (!seen.insert(&module).second) return;
  for (TASTLink* link = module.Imports().First(); link != nullptr; link = link->Next()) {
    auto* node = static_cast<TASTNode*>(link);
    if (auto* imported = dynamic_cast<TASTModule*>(node))
      CollectAbsoluteRanges(*imported, seen, ranges);
    else if (auto* again = dynamic_cast<TASTModuleLink*>(node);
             again != nullptr && again->Linked() != nullptr)
      CollectAbsoluteRanges(*again->Linked(), seen, ranges);
  }
  for (TASTLink* link = module.Variables().VarBlocks().First(); link != nullptr; link = link->Next()) {
    auto* block = dynamic_cast<TASTDecVarBlock*>(static_cast<TASTNode*>(link));
    if (block == nullptr) continue;
    for (const TSym* v : block->VariableSymbols())
      if (v != nullptr && v->absolute && v->address >= 0)
        ranges.push_back({v->address, std::max(1, v->SizeInBits() / 8)});
  }
}

}  // namespace

std::vector<TAbsoluteRange> AbsoluteRanges(TASTModule& module) {
  std::vector<TAbsoluteRange> ranges;
  std::unordered_set<const TASTModule*> seen;
  CollectAbsoluteRanges(module, seen, ranges);
  return ranges;
}

std::string SymModuleFileName(const TSym* symbol) {
  TASTModule* module = SymModule(symbol);
  return module != nullptr ? module->SourcePath() : std::string();
}

int32_t SymFileIndex(const TSym* symbol) {
  TASTModule* module = SymModule(symbol);
  return module != nullptr ? module->ModuleFileIndex() : -1;
}

}  // namespace cv
