// Modules, the program and module links: filing the parsers' nodes, the lookups with the import
// visibility filter, the module passes in their order, the call-order rearrangement and the
// locator functions.
//
// Design choice: a module link forwards lookups only; every pass slot of a link keeps the base
// behaviour, so the passes reach an imported module once, through its first import.
#include "compiler/ast/cASTModule.h"

#include <cmath>
#include <optional>
#include <unordered_set>

#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTServices.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTPlace.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cCompilerOptions.h"
#include "compiler/driver/cCompilerServices.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cOS.h"
#include "compiler/driver/cPreControl.h"
#include "compiler/driver/cProject.h"
#include "platform/Paths.h"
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
      mainBlock_(this) {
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
  if (dynamic_cast<IASTStatementScope*>(raw) != nullptr) return mainBlock_.Add(item) == 1 ? raw : nullptr;
  if (dynamic_cast<TASTDec*>(raw) == nullptr) return nullptr;
  if (declarations_.Add(item) != 1) return nullptr;
  if (auto* procedure = dynamic_cast<TASTDecProc*>(raw);
      procedure != nullptr && procedure->Attributes().Has(kind::kNoBody) && procedure->ExternalName().empty())
    forwards_.push_back(procedure);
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
  procedure->SetImplicitMain(true);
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

void TASTModule::CollectCallOrder(TASTCode& code) {
  imports_.CollectCallOrder(code);
  EnterFile();
  declarations_.CollectCallOrder(code);
  mainBlock_.CollectCallOrder(code);
}

void TASTModule::AnalyseAccess(TASTCode& code) {
  imports_.AnalyseAccess(code);
  EnterFile();
  declarations_.AnalyseAccess(code);
  mainBlock_.AnalyseAccess(code);
}

void TASTModule::BuildCallGraph(TASTCode& code) {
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

void TASTModule::GenerateConfig(TASTCode& code) {
  imports_.GenerateConfig(code);
  EnterFile();
  variables_.GenerateConfig(code);
  declarations_.GenerateConfig(code);
}

void TASTModule::WriteConstData(TASTCode& code) {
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

void TASTModule::GenerateDeclares(TASTCode& code) {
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

void TASTModule::EnterCodeModule(TASTCode& code) {
  code.PushModule(fileIndex_);
  if (symbol == nullptr) return;
  symbol->moduleIndex = code.CurrentModule();
  symbol->procedureId = code.CurrentProcId() & 0xFFFF;
}

void TASTModule::PrepareCode(TASTCode& code) {
  imports_.PrepareCode(code);
  EnterFile();
  declarations_.PrepareCode(code);
  variables_.PrepareCode(code);
  code.SetInterruptContext(0);
  mainBlock_.PrepareCode(code);
  code.ModuleDataBytes += variables_.StorageBits() / 8;
}

void TASTModule::Generate(TASTCode& code) {
  EnterCodeModule(code);
  imports_.Generate(code);
  EnterFile();
  variables_.Generate(code);
  declarations_.Generate(code);
  code.PopModule();
}

void TASTModule::GenerateMainBlock(TASTCode& code) {
  EnterCodeModule(code);
  imports_.GenerateMainBlock(code);
  EnterFile();
  if (!mainBlock_.IsEmpty()) {
    code.AddText("");
    code.AddText(code.FormatComment(moduleName_, false));
  }
  code.SetInterruptContext(0);
  mainBlock_.Generate(code);
  code.PopModule();
}

// ---- TASTProgram --------------------------------------------------------------------------

TASTProgram::TASTProgram(TASTNode* parent, TPosition pos, const std::string& sourcePath,
                         const std::string& moduleName)
    : TASTModule(parent, pos, sourcePath, moduleName) {
  moduleName_ = "Main";
  SetKinds(TKindSet{kind::kProgram});
}

namespace {

// The run-time routine defines, in the order the back ends expect them.
constexpr TRuntimeRoutine kDefineOrder[] = {
    TRuntimeRoutine::fpadd,   TRuntimeRoutine::fpsub,    TRuntimeRoutine::fpmul,   TRuntimeRoutine::fpdiv,
    TRuntimeRoutine::fpcomp,  TRuntimeRoutine::fpitof,   TRuntimeRoutine::fpftoi,  TRuntimeRoutine::fpexpon,
    TRuntimeRoutine::uiadd,   TRuntimeRoutine::uisub,    TRuntimeRoutine::uimul,   TRuntimeRoutine::uidiv,
    TRuntimeRoutine::uimod,   TRuntimeRoutine::uicomp,   TRuntimeRoutine::uiexpon, TRuntimeRoutine::uidiv32,
    TRuntimeRoutine::uimod32, TRuntimeRoutine::uicomp32, TRuntimeRoutine::siadd,   TRuntimeRoutine::sisub,
    TRuntimeRoutine::simul,   TRuntimeRoutine::sidiv,    TRuntimeRoutine::simod,   TRuntimeRoutine::sicomp,
    TRuntimeRoutine::siexpon};

bool AnyFlag(TRuntimeRoutine first, TRuntimeRoutine last) {
  for (auto r = static_cast<size_t>(first); r <= static_cast<size_t>(last); ++r)
    if (RuntimeRoutineFlag(static_cast<TRuntimeRoutine>(r))) return true;
  return false;
}

bool FloatFlag() {
  return AnyFlag(TRuntimeRoutine::fpadd, TRuntimeRoutine::fpexpon);
}
bool SignedFlag() {
  return AnyFlag(TRuntimeRoutine::siadd, TRuntimeRoutine::siexpon);
}
bool UnsignedFlag() {
  return AnyFlag(TRuntimeRoutine::uiadd, TRuntimeRoutine::uicomp32);
}

}  // namespace

std::string TASTProgram::LibraryFolder() {
  const std::string base = DodevurerFolder();
  const uint8_t core = GetDodevurerCore();
  switch (GetDodevurerKind()) {
    case 1:
      return base + "/PBP";
    case 2:
      return base + "/GDS";
    case 3:
      return base + "/GDS16";
    case 4:
      return base + "/Quorvel";
    case 5:
      return base + "/Pellion";
    case 6:
      if (IsCorvaneDodevurer() && core == 1) return base + "/Corvane16";
      if (IsCorvaneDodevurer() && core == 2) return base + "/Corvane32";
      return base + (core == 2 ? "/Microchip32" : "/Microchip16");
    default:
      return base + "/Corvane";
  }
}

void TASTProgram::IncludeFile(TASTCode& code, const std::string& path, const std::string& extension) {
  const uint8_t kind = GetDodevurerKind();
  const std::string wanted = path + (!extension.empty() ? extension : kind == 6 ? ".h" : ".inc");
  const std::optional<std::string> found = plat::ResolveNoCase(wanted);
  if (!found || !plat::FileExists(*found)) return;  // a missing include file is skipped
  const std::string& file = *found;
  switch (kind) {
    case 1:
    case 2:
    case 3:
    case 5:
      code.AddText("include \"" + file + "\"");
      return;
    case 6:
      code.AddText("#include \"" + file + "\"");
      return;
    default: {
      std::string text;
      if (!plat::ReadFileBytes(file, text)) return;
      for (const std::string& line : plat::SplitLines(text)) code.AddText(line);
      return;
    }
  }
}

void TASTProgram::IncludeExternalFiles(TASTCode& code) {
  if (GetDodevurerKind() != 6) return;
  std::vector<std::string> includes;
  PreControl().GetCIncludes(includes);
  if (includes.empty()) return;
  code.AddText(" ");
  code.AddText("// external files...");
  for (const std::string& name : includes) {
    const std::string trimmed = plat::Trim(name);
    if (!trimmed.empty() && trimmed.front() == '<')
      code.AddText("#include " + trimmed);
    else
      code.AddText("#include \"" + trimmed + "\"");
  }
  code.AddText(" ");
}

void TASTProgram::Generate(TASTCode& code) {
  const uint8_t kind = GetDodevurerKind();
  const uint8_t core = GetDodevurerCore();
  EnterCodeModule(code);
  // The entry label; the other back ends jump over the procedures to it.
  TASTPlaceLabel* entry = nullptr;
  if (kind == 6) {
    entry = code.NewProcLabel("main", 1);
    if (entry != nullptr) entry->Kept = 1;
  } else {
    entry = code.NewLabel("MAIN", false);
    code.AddStatement(opGoto, entry);
  }
  bool anyRoutine = false;
  for (TRuntimeRoutine r : kDefineOrder) anyRoutine |= RuntimeRoutineFlag(r);
  if (anyRoutine) {
    code.AddText("   asm");
    for (TRuntimeRoutine r : kDefineOrder)
      if (RuntimeRoutineFlag(r)) code.AddText("   #define " + std::string(RuntimeRoutineName(r)) + "_used");
    code.AddText("   endasm");
  }
  if (kind != 3 && kind != 6) {
    code.AddText("   #remap.define bitmask_used");
    code.AddText("   #remap.define codestr_used");
  }
  const std::string folder = LibraryFolder();
  for (const char* name : {"/macros", "/macros_address", "/macros_move", "/macros_string", "/macros_signed"})
    IncludeFile(code, folder + name);
  IncludeExternalFiles(code);
  if (RuntimeRoutineFlag(TRuntimeRoutine::delayMs) || RuntimeRoutineFlag(TRuntimeRoutine::delayUs) ||
      RuntimeRoutineFlag(TRuntimeRoutine::delay32))
    IncludeFile(code, folder + "/macros_delay");
  const std::string math = folder + "/Math";
  if (FloatFlag() || UnsignedFlag() || SignedFlag()) {
    if (kind == 2 || kind == 3 || kind == 5) {
      code.AddText("   asm");
      code.AddText("   #define ACCESS 0");
      code.AddText("   endasm");
    }
    IncludeFile(code, math + "/math");
    if (FloatFlag()) {
      const uint8_t fp = GetDodevurerFPMode();
      if (fp == 1) IncludeFile(code, math + "/fp_microchip");
      if (fp == 3) IncludeFile(code, math + "/fp_ieee");
    }
    if (UnsignedFlag()) IncludeFile(code, math + "/ui_lib");
    if (SignedFlag()) IncludeFile(code, math + "/si_lib");
  }
  code.AddText("");
  if (kind == 6 && core == 1) {
    code.AddText("   asm(\".section .text,code\");");
    code.AddText("   asm(\".align 2\");");
    code.AddText("   asm(\".global\t_progstart\");");
    code.AddText("   asm(\"_progstart:\");");
  } else if (kind == 3) {
    code.AddText("   asm");
    code.AddText("   .global _progstart");
    code.AddText("   _progstart:");
    code.AddText("   endasm");
  }
  Imports().Generate(code);
  EnterFile();
  Variables().Generate(code);
  Declarations().Generate(code);
  code.AddText("");
  if (entry != nullptr) code.AddLabel(entry);
  code.PopModule();
}

void TASTProgram::GenerateMainBlock(TASTCode& code) {
  const uint8_t kind = GetDodevurerKind();
  const uint8_t core = GetDodevurerCore();
  EnterCodeModule(code);
  if (kind == 6 && core == 2) {
    if (!PreControl().IsPic32MZ()) {
      const auto hz = static_cast<int64_t>(std::llround(static_cast<double>(Project().Clock()) * 1000000.0));
      code.AddText("   SYSTEMConfigPerformance(" + std::to_string(hz) + "L);");
    }
    switch (Options().pbDivider) {
      case 2:
        code.AddText("   mOSCSetPBDIV(OSC_PB_DIV_2);");
        break;
      case 4:
        code.AddText("   mOSCSetPBDIV(OSC_PB_DIV_4);");
        break;
      case 8:
        code.AddText("   mOSCSetPBDIV(OSC_PB_DIV_8);");
        break;
      default:
        break;
    }
    if (code.HasRAMData()) {
      code.AddAsmLine("la      $t0, USER_RAM");
      code.AddAsmLine("la      $t1, USER_RAM_END");
      code.AddAsmLine("_cv_init:");
      code.AddAsmLine("sw      $zero, 0x0($t0)");
      code.AddAsmLine("addu    $t0, 4");
      code.AddAsmLine("bltu    $t0, $t1, _cv_init");
    }
  }
  Imports().GenerateMainBlock(code);
  EnterFile();
  code.AddText("");
  code.AddText(code.FormatComment(moduleName_, false));
  code.SetInterruptContext(0);
  if (Options().lockPps && (kind == 3 || kind == 6)) {
    if (TSym* osccon = FindSymbol("OSCCON")) {
      TASTPlaceID* place = code.NewIdPlace(osccon, 16, false);
      if (place != nullptr) place->RegisterStorage();
      code.AddText(" ");
      code.AddText(kind == 6 ? "   // lock peripereral pin select..."
                             : "   ' lock periperheral pin select...");
      if (core == 1 && place != nullptr) {
        code.AddAsmLine(".equ OSCCON, " + place->GetAddressText());
        code.AddAsmLine("mov      #OSCCON, w1", "w1");
        code.AddAsmLine("mov      #0x46, w2", "w2");
        code.AddAsmLine("mov      #0x57, w3", "w3");
        code.AddAsmLine("mov.b    w2, [w1]");
        code.AddAsmLine("mov.b    w3, [w1]");
        code.AddAsmLine("bset     OSCCON, #6");
      }
      code.AddText(" ");
      code.AddText(kind == 6 ? "   // main program entry point..." : "   ' main program entry point...");
    }
  }
  MainBlock().Generate(code);
  if (Complete()) {
    if (IsDebugMode()) code.AddMarker("END");
    code.AddLabel(code.NewLabel("MAIN_TERMINATE", false));
    if (kind == 6) {
      code.AddText("   while (1) {};");
      code.AddStatement(opProcEnd, nullptr);
    } else if (Options().endProgram) {
      code.AddStatement(opEnd, nullptr);
    }
  }
  code.PopModule();
}

void TASTProgram::GenerateDeclares(TASTCode& code) {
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

std::string SymModuleFileName(const TSym* symbol) {
  TASTModule* module = SymModule(symbol);
  return module != nullptr ? module->SourcePath() : std::string();
}

int32_t SymFileIndex(const TSym* symbol) {
  TASTModule* module = SymModule(symbol);
  return module != nullptr ? module->ModuleFileIndex() : -1;
}

// ---- the compile sequence's module services -------------------------------------------------

void InstallModuleServices() {
  TCompilerTreeServices& services = CompilerTreeServices();
  services.newModuleLink = [](TASTNode& module) -> std::unique_ptr<TASTNode> {
    auto* linked = dynamic_cast<TASTModule*>(&module);
    if (linked == nullptr) return nullptr;
    return std::make_unique<TASTModuleLink>(linked, linked->SourcePath());
  };
  services.markDeviceModule = [](TASTNode& module) {
    if (auto* m = dynamic_cast<TASTModule*>(&module)) m->SetDeviceModule(true);
  };
  services.isProgram = [](const TASTNode& unit) {
    return dynamic_cast<const TASTProgram*>(&unit) != nullptr;
  };
  services.stringConstantText = [](const TASTNode& expression) -> std::optional<std::string> {
    if (const auto* text = AsStringConstant(dynamic_cast<const TASTExp*>(&expression))) return text->Text;
    return std::nullopt;
  };
  // A constant named in a constant expression stands for a copy of its value.
  ASTRootServices().expressions.fixedValue = [](TSym& symbol, TASTNode* parent, TPosition pos) {
    TASTFixedValue fixed;
    auto* declaration = dynamic_cast<TASTDecFixed*>(symbol.declaringNode);
    if (declaration == nullptr) return fixed;
    fixed.isFixed = true;
    const TASTExp* value = declaration->Value();
    std::unique_ptr<TASTExp> copy;
    if (const auto* text = AsStringConstant(value))
      copy = TASTExpConstString::CreateCopy(parent, *text);
    else if (const auto* ordinal = AsOrdinalConstant(value))
      copy = TASTExpConstOrdinal::CreateCopy(parent, *ordinal);
    else if (const auto* real = AsRealConstant(value))
      copy = TASTExpConstReal::CreateCopy(parent, *real);
    if (copy) {
      copy->position = pos;
      fixed.value = std::move(copy);
    }
    return fixed;
  };
}

}  // namespace cv
