// Module loading during parsing: TCompiler's parse driver and the five unit hooks the language
// grammars call. A hook finds a module file, parses it recursively with a fresh grammar into the
// same tree, or links a module that this pass parsed already (the main parse only where the
// declaration pass made no link); the diagnostics' current file is saved and restored around
// every nested parse.
//
// The import-list flag is saved and restored around the import lists of each module (a module
// of "lib.imports" runs its own list inside the outer one), so the modules that come after it in
// the outer list still count as import-list modules. A module is never linked into its own
// scope: the device module, which has no DEVICE clause, does not receive a link to itself.
#include <utility>

#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTDecOption.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/ast/cASTRoles.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cCompilerFindFilename.h"
#include "compiler/driver/cCompilerIncludes.h"
#include "compiler/driver/cFileTypes.h"
#include "compiler/driver/cLibrary.h"
#include "compiler/driver/cOS.h"
#include "compiler/driver/cProject.h"
#include "compiler/frontend/CorvaneSyntaxHook.h"
#include "compiler/frontend/CorvaneUnitGrammar.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/frontend/cPreprocessor.h"
#include "compiler/sequence/cCompiler.h"
#include "compiler/sequence/cCompilerServices.h"
#include "platform/DelphiText.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace cv {

namespace {

constexpr int kErrSystem = 114;             // "SYSTEM ERROR" (+ " : " and what failed)
constexpr int kErrStringExpected = 26;      // "String expression expected"
constexpr int kErrUnableToImport = 50;      // "Unable to import namespace"
constexpr int kErrUnableToOpenSystem = 51;  // "Unable to open system file"
constexpr int kErrInvalidLibrary = 141;     // "SYSTEM ERROR : Invalid library file"

bool IsExistingFile(const std::string& path) {
  return !path.empty() && plat::FileExists(path);
}

// The text without one pair of enclosing double quotes.
std::string Unquoted(const std::string& text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
  return text;
}

IASTModuleScope* ModuleRole(TASTNode* node) {
  return dynamic_cast<IASTModuleScope*>(node);
}

}  // namespace

TCompilerTreeServices& CompilerTreeServices() {
  static TCompilerTreeServices services;
  return services;
}

void InstallCompilerTreeServices() {
  TCompilerTreeServices& services = CompilerTreeServices();
  services.newModuleLink = [](TASTNode& module) -> std::unique_ptr<TASTNode> {
    auto* linked = dynamic_cast<TASTModule*>(&module);
    if (linked == nullptr) return nullptr;
    return std::make_unique<TASTModuleLink>(linked, linked->SourcePath());
  };
  services.holdsModule = [](TASTNode& scope, TASTNode& module) {
    auto* importer = dynamic_cast<TASTModule*>(&scope);
    if (importer == nullptr) return false;
    for (TASTLink* item = importer->Imports().First(); item != nullptr; item = item->Next()) {
      if (item == &module) return true;
      if (auto* link = dynamic_cast<TASTModuleLink*>(item); link && link->Linked() == &module) return true;
    }
    return false;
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
  // The assigned value of a CONFIG fuse (the header's watchdog switch reads "wdt").
  services.configFuseValue = ConfigFuseValue;
}

// ---- the parse driver ------------------------------------------------------------------------

void TCompiler::ParseModule(const std::string& path) {
  const std::string savedFile = ASTError().CurrentFile();
  if (IsExistingFile(path)) ParseWithGrammar(path, tree_->DeclarationPass != 0);
  ASTError().SetCurrentFile(savedFile);
}

void TCompiler::ParseWithGrammar(const std::string& path, bool declarationPass) {
  // A module parsed in this pass already is linked, not parsed again. The main parse links it
  // only where the declaration pass did not: the tree keeps that pass's links.
  if (TASTNode* module = tree_->FindModuleFile(path)) {
    TASTNode* scope = tree_->CurrentScope();
    if (!declarationPass && scope != nullptr && CompilerTreeServices().holdsModule &&
        CompilerTreeServices().holdsModule(*scope, *module))
      return;
    if (!CompilerTreeServices().newModuleLink) {
      ASTError().SemanticError(kErrSystem, {0, 0}, "module links are not available in this build : " + path);
      ok_ = false;
      return;
    }
    tree_->AddToScope(CompilerTreeServices().newModuleLink(*module));
    return;
  }

  std::vector<std::string> lines;
  if (const std::vector<std::string>* cached = Preprocessor().GetFileLines(path)) {
    lines = *cached;
  } else if (Library().IsLibraryFile(path)) {
    if (Library().Load(path, lines) != TLibrary::kOk) ASTError().SystemError(kErrInvalidLibrary, path);
  } else {
    std::string text;
    if (plat::ReadFileBytes(path, text)) lines = plat::SplitLines(text);
  }

  std::unique_ptr<TCorvaneUnitGrammar> grammar = NewUnitGrammar(declarationPass);
  if (!grammar) {
    if (!grammarMissingReported_) {
      ASTError().SetCurrentFile(path);
      ASTError().SemanticError(kErrSystem, {0, 0},
                               std::string("this build holds no BASIC parser (") +
                                   (declarationPass ? "declaration pass" : "main parser") + "); " +
                                   plat::ExtractFileName(path) + " was not compiled");
      grammarMissingReported_ = true;
    }
    ok_ = false;
    return;
  }

  lines.emplace_back("end");
  grammar->SetSourceLines(lines);
  ASTError().SetCurrentFile(path);
  grammar->filePath = path;
  grammar->tree = tree_.get();
  TCorvaneUnitGrammar* g = grammar.get();
  // A grammar with its own message column (the main parser) reports its messages itself; the
  // declaration pass's numbers key the syntax table.
  TSyntaxErrorEvent tableHook =
      DiagnosticsSyntaxHook(ASTError(), [g](int n) { return g->SyntaxTableNumber(n); });
  grammar->OnSyntaxError = [g, tableHook](TCocoRGrammar& sender, int number, TPosition position) {
    const std::string message = g->SyntaxMessage(number);
    if (message.empty())
      tableHook(sender, number, position);
    else
      ASTError().AddErrorText(message, position);
  };
  grammar->hooks.OnDevice = [this](const std::string& name, TPosition pos) { OnDevice(name, pos); };
  grammar->hooks.OnClock = [this](const std::string& text, TPosition pos) { OnClock(text, pos); };
  grammar->hooks.OnNoDevice = [this] { OnNoDevice(); };
  grammar->hooks.OnImport = [this](std::unique_ptr<TASTNode> e, TPosition pos) {
    OnImport(std::move(e), pos);
  };
  grammar->hooks.OnModuleStart = [this](TCocoRGrammar& gr) { OnModuleStart(gr); };
  grammar->Execute();

  // The grammar's listing and extra lines stand in the output until code rendering fills it.
  outputLines_ = plat::SplitLines(grammar->Listing());
  grammar->GetExtraLines(outputLines_);
  if (!grammar->Successful()) ok_ = false;

  if (TASTNode* module = tree_->FindModuleFile(path); module && IsDeviceModulePath(path)) {
    if (CompilerTreeServices().markDeviceModule) CompilerTreeServices().markDeviceModule(*module);
  }
}

bool TCompiler::IsDeviceModulePath(const std::string& path) const {
  return plat::EqualsNoCase(SourceWithoutExtension(path), plat::JoinPath(IncludesFolder(), device_));
}

void TCompiler::ParseImported(const std::string& path) {
  ParseModule(path);
  if (!libraryBuilding) return;
  if (IsLibraryOrIncludesPath(path) || ASTError().HasErrors()) return;
  TASTNode* main = tree_->MainUnit();
  if (!main || !CompilerTreeServices().isProgram || CompilerTreeServices().isProgram(*main)) return;
  BuildLibrary(path);
}

void TCompiler::BuildLibrary(const std::string& path) {
  if (Library().IsLibraryFile(path) || Library().WasSaved(path)) return;
  TASTNode* main = tree_->MainUnit();
  if (!main || ModuleRole(main) == nullptr) return;
  Library().description.clear();
  main->ListExports(Library().description);
  std::string text;
  if (!plat::ReadFileBytes(path, text)) return;
  Library().Save(path, plat::SplitLines(text));
}

// ---- hooks -------------------------------------------------------------------------------------

void TCompiler::OnDevice(const std::string& name, TPosition pos) {
  if (importSeen_) return;  // only the main file's clause counts
  CompilerFind().SetProjectFolder(sourceFolder_);
  const std::string path = CompilerFind().FindFile(name + ".BAS");
  if (IsExistingFile(path)) {
    device_ = name;
    ParseModule(path);
  } else {
    ASTError().FileError(kErrUnableToOpenSystem, name, pos);
    ok_ = false;
  }
}

void TCompiler::OnClock(const std::string& text, TPosition pos) {
  if (userImportSeen_) return;
  // Reals are read with "." whatever the locale, so the separator needs no switch here.
  if (std::optional<long double> mhz = plat::StrToFloat(plat::Trim(text))) {
    clock_ = *mhz;
    SetProjectClock();
  }
}

void TCompiler::OnNoDevice() {
  CompilerFind().SetProjectFolder(sourceFolder_);
  const std::string path = CompilerFind().FindFile(device_ + ".BAS");
  if (IsExistingFile(path)) {
    // The device module itself has no DEVICE clause: it is not linked into its own scope.
    IASTModuleScope* current = ModuleRole(tree_->CurrentScope());
    if (current && plat::EqualsNoCase(current->SourcePath(), path)) return;
    ParseModule(path);
  } else {
    ASTError().SystemError(kErrUnableToOpenSystem, device_);
    ok_ = false;
  }
}

void TCompiler::OnImport(std::unique_ptr<TASTNode> expression, TPosition pos) {
  std::optional<std::string> text;
  if (expression && CompilerTreeServices().stringConstantText)
    text = CompilerTreeServices().stringConstantText(*expression);
  expression.reset();
  if (!text) {
    ASTError().SemanticError(kErrStringExpected, pos);
    return;
  }
  const std::string name = Unquoted(*text);
  CompilerFind().SetProjectFolder(sourceFolder_);
  if (TCompilerFind::IsCInclude(name)) {
    std::string include = plat::Trim(name);
    if (include.find('<') == std::string::npos && include.find('>') == std::string::npos)
      include = CompilerFind().FindFile(include);
    PreControl().AddCInclude(include);
    return;
  }
  importSeen_ = true;
  if (!importListsRunning_) userImportSeen_ = true;
  const std::string path = CompilerFind().FindFile(name);
  if (!IsExistingFile(path)) {
    ASTError().SemanticError(kErrUnableToImport, pos, name);
    ok_ = false;
    return;
  }
  ParseImported(path);
}

void TCompiler::OnModuleStart(TCocoRGrammar& /*grammar*/) {
  IASTModuleScope* module = ModuleRole(tree_->CurrentScope());
  if (module == nullptr) return;
  const std::string file = module->SourcePath();
  if (CompilerFind().IsSystemImport(file)) return;
  // The device module (module file 1) receives no automatic imports.
  if (tree_->ModuleFileIndex(file) == 1) return;
  const bool libraryImport = CompilerFind().IsLibraryImport(file);

  const bool wasRunning = importListsRunning_;
  importListsRunning_ = true;
  const std::vector<std::string> list = CompilerFind().ImportList();  // a nested parse may rebuild it
  for (const std::string& entry : list) {
    CompilerFind().SetProjectFolder(sourceFolder_);
    const std::string path = CompilerFind().FindFile(entry);
    if (plat::EqualsNoCase(path, file)) continue;
    if (libraryImport && !CompilerFind().IsSystemImport(path)) continue;
    ParseImported(path);
  }
  importListsRunning_ = wasRunning;
}

}  // namespace cv
