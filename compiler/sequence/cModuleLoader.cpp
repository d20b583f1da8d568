// The module loader (see the header): one parse of a file, the link of a module parsed already,
// and the five unit hooks, for the compilation and the explorer's re-parse alike.
//
// The import-list flag is saved and restored around the import lists of each module (a module
// of "lib.imports" runs its own list inside the outer one), so the modules that come after it in
// the outer list still count as import-list modules. A module is never linked into its own
// scope: the device module, which has no DEVICE clause, does not receive a link to itself.
#include "compiler/sequence/cModuleLoader.h"

#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTRoles.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cCompilerFindFilename.h"
#include "compiler/driver/cCompilerIncludes.h"
#include "compiler/driver/cFileTypes.h"
#include "compiler/driver/cLibrary.h"
#include "compiler/driver/cOS.h"
#include "compiler/frontend/CorvaneSyntaxHook.h"
#include "compiler/frontend/CorvaneUnitGrammar.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/frontend/cPreprocessor.h"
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

TModuleLoader::TModuleLoader(TAST& tree, TPreprocessor& preprocessor, std::string& device, long double& clock,
                             bool& ok)
    : tree_(tree), preprocessor_(preprocessor), device_(device), clock_(clock), ok_(ok) {}

void TModuleLoader::BeginPass(const std::string& folder) {
  folder_ = folder;
  importSeen_ = false;
  clockLocked_ = false;
  importListsRunning_ = false;
}

std::string TModuleLoader::Resolve(const std::string& name) const {
  CompilerFind().SetProjectFolder(folder_);
  std::string path = CompilerFind().FindFile(name);
  if (IsAvailable(path)) return path;
  // Gone from disk since the preprocessor found it: the file it read is the one meant.
  std::string preprocessed = preprocessor_.ResolvedName(name);
  if (PreprocessedLines(preprocessed)) return preprocessed;
  return path;
}

// ---- the parse of one file -----------------------------------------------------------------

const std::vector<std::string>* TModuleLoader::PreprocessedLines(const std::string& path) const {
  if (path.empty()) return nullptr;
  if (const std::vector<std::string>* lines = preprocessor_.GetFileLines(path)) return lines;
  // The preprocessor files the main file under its absolute path.
  if (path.front() != '/') return preprocessor_.GetFileLines(plat::AbsolutePath(path));
  return nullptr;
}

bool TModuleLoader::IsAvailable(const std::string& path) const {
  return PreprocessedLines(path) != nullptr || IsExistingFile(path);
}

void TModuleLoader::ParseModule(const std::string& path) {
  if (Cancelled()) return;
  const std::string savedFile = ASTError().CurrentFile();
  if (IsAvailable(path)) {
    if (onParseFailure) {
      try {
        ParseWithGrammar(path, tree_.DeclarationPass != 0);
      } catch (const std::exception&) {
        ok_ = false;
        onParseFailure();
      }
    } else {
      ParseWithGrammar(path, tree_.DeclarationPass != 0);
    }
  }
  ASTError().SetCurrentFile(savedFile);
}

void TModuleLoader::ParseWithGrammar(const std::string& path, bool declarationPass) {
  // A module parsed in this pass already is linked, not parsed again. The main parse links it
  // only where the declaration pass did not: the tree keeps that pass's links.
  if (TASTNode* module = tree_.FindModuleFile(path)) {
    TASTNode* scope = tree_.CurrentScope();
    if (!declarationPass && scope != nullptr && CompilerTreeServices().holdsModule &&
        CompilerTreeServices().holdsModule(*scope, *module))
      return;
    if (!CompilerTreeServices().newModuleLink) {
      ASTError().SemanticError(kErrSystem, {0, 0}, "module links are not available in this build : " + path);
      ok_ = false;
      return;
    }
    tree_.AddToScope(CompilerTreeServices().newModuleLink(*module));
    return;
  }

  // The text the preprocessor read is the text that is parsed: the file on disk may have changed
  // or gone since. Only a module the preprocessor never saw is read here, and one that cannot be
  // read is an error, never an empty unit.
  std::vector<std::string> lines;
  if (const std::vector<std::string>* cached = PreprocessedLines(path)) {
    lines = *cached;
  } else if (Library().IsLibraryFile(path)) {
    if (Library().Load(path, lines) != TLibrary::kOk) ASTError().SystemError(kErrInvalidLibrary, path);
  } else {
    std::string text;
    if (!plat::ReadFileBytes(path, text)) {
      ASTError().FileError(kErrUnableToOpenSystem, path, TPosition{0, 0});
      ok_ = false;
      return;
    }
    lines = plat::SplitLines(text);
  }

  // Both grammars are part of every build; only a host's own factory can answer none.
  std::unique_ptr<TCorvaneUnitGrammar> grammar = NewUnitGrammar(declarationPass);
  if (!grammar) {
    ok_ = false;
    return;
  }
  lines.emplace_back("end");
  grammar->SetSourceLines(lines);
  ASTError().SetCurrentFile(path);
  RunGrammar(*grammar, path);
  grammar.reset();

  if (TASTNode* module = tree_.FindModuleFile(path); module && IsDeviceModulePath(path)) {
    if (CompilerTreeServices().markDeviceModule) CompilerTreeServices().markDeviceModule(*module);
  }
}

void TModuleLoader::RunGrammar(TCorvaneUnitGrammar& grammar, const std::string& path) {
  grammar.filePath = path;
  grammar.tree = &tree_;
  TCorvaneUnitGrammar* g = &grammar;
  if (rules.reportSyntaxErrors) {
    // A grammar with its own message column (the main parser) reports its messages itself; the
    // declaration pass's numbers key the syntax table.
    TSyntaxErrorEvent tableHook =
        DiagnosticsSyntaxHook(ASTError(), [g](int n) { return g->SyntaxTableNumber(n); });
    grammar.OnSyntaxError = [g, tableHook](TCocoRGrammar& sender, int number, TPosition position) {
      const std::string message = g->SyntaxMessage(number);
      if (message.empty())
        tableHook(sender, number, position);
      else
        ASTError().AddErrorText(message, position);
    };
  } else {
    grammar.OnSyntaxError = [](TCocoRGrammar&, int, TPosition) {};
  }
  grammar.hooks.OnDevice = [this](const std::string& name, TPosition pos) { OnDevice(name, pos); };
  grammar.hooks.OnClock = [this](const std::string& text, TPosition) { OnClock(text); };
  grammar.hooks.OnNoDevice = [this] { OnNoDevice(); };
  grammar.hooks.OnImport = [this](std::unique_ptr<TASTNode> e, TPosition pos) {
    OnImport(std::move(e), pos);
  };
  grammar.hooks.OnModuleStart = [this](TCocoRGrammar&) { OnModuleStart(); };
  if (Cancelled()) return;
  grammar.Execute();
  if (onUnitParsed) onUnitParsed(grammar);
  if (!grammar.Successful()) ok_ = false;
}

bool TModuleLoader::IsDeviceModulePath(const std::string& path) const {
  return plat::EqualsNoCase(SourceWithoutExtension(path), plat::JoinPath(IncludesFolder(), device_));
}

void TModuleLoader::ParseImported(const std::string& path) {
  ParseModule(path);
  if (!rules.buildLibraries) return;
  if (IsLibraryOrIncludesPath(path) || ASTError().HasErrors()) return;
  TASTNode* main = tree_.MainUnit();
  if (!main || !CompilerTreeServices().isProgram || CompilerTreeServices().isProgram(*main)) return;
  BuildLibrary(path);
}

void TModuleLoader::BuildLibrary(const std::string& path) {
  if (Library().IsLibraryFile(path) || Library().WasSaved(path)) return;
  TASTNode* main = tree_.MainUnit();
  if (!main || ModuleRole(main) == nullptr) return;
  Library().description.clear();
  main->ListExports(Library().description);
  std::string text;
  if (!plat::ReadFileBytes(path, text)) return;
  Library().Save(path, plat::SplitLines(text));
}

// ---- hooks -------------------------------------------------------------------------------------

void TModuleLoader::OnDevice(const std::string& name, TPosition pos) {
  if (importSeen_) return;  // only the main file's clause counts
  const std::string path = Resolve(name + ".BAS");
  if (IsAvailable(path)) {
    device_ = name;
    ParseModule(path);
  } else {
    ASTError().FileError(kErrUnableToOpenSystem, name, pos);
    ok_ = false;
  }
}

void TModuleLoader::OnClock(const std::string& text) {
  if (clockLocked_) return;
  // Reals are read with "." whatever the locale, so the separator needs no switch here.
  if (std::optional<long double> mhz = plat::StrToFloat(plat::Trim(text))) {
    clock_ = *mhz;
    if (onClockChanged) onClockChanged();
  }
}

void TModuleLoader::OnNoDevice() {
  const std::string path = Resolve(device_ + ".BAS");
  if (IsAvailable(path)) {
    // The device module itself has no DEVICE clause: it is not linked into its own scope.
    IASTModuleScope* current = ModuleRole(tree_.CurrentScope());
    if (current && plat::EqualsNoCase(current->SourcePath(), path)) return;
    ParseModule(path);
  } else {
    ASTError().SystemError(kErrUnableToOpenSystem, device_);
    ok_ = false;
  }
}

void TModuleLoader::OnImport(std::unique_ptr<TASTNode> expression, TPosition pos) {
  std::optional<std::string> text;
  if (expression && CompilerTreeServices().stringConstantText)
    text = CompilerTreeServices().stringConstantText(*expression);
  expression.reset();
  if (!text) {
    ASTError().SemanticError(kErrStringExpected, pos);
    return;
  }
  const std::string name = Unquoted(*text);
  if (TCompilerFind::IsCInclude(name)) {
    if (!rules.recordCIncludes) return;
    std::string include = plat::Trim(name);
    if (include.find('<') == std::string::npos && include.find('>') == std::string::npos)
      include = Resolve(include);
    PreControl().AddCInclude(include);
    return;
  }
  importSeen_ = true;
  if (rules.anyImportLocksClock || !importListsRunning_) clockLocked_ = true;
  const std::string path = Resolve(name);
  if (!IsAvailable(path)) {
    ASTError().SemanticError(kErrUnableToImport, pos, name);
    ok_ = false;
    return;
  }
  ParseImported(path);
}

void TModuleLoader::OnModuleStart() {
  IASTModuleScope* module = ModuleRole(tree_.CurrentScope());
  if (module == nullptr) return;
  const std::string file = module->SourcePath();
  if (CompilerFind().IsSystemImport(file)) return;
  // The device module (module file 1) receives no automatic imports.
  if (tree_.ModuleFileIndex(file) == 1) return;
  const bool libraryImport = CompilerFind().IsLibraryImport(file);

  const bool wasRunning = importListsRunning_;
  importListsRunning_ = true;
  const std::vector<std::string> list = CompilerFind().ImportList();  // a nested parse may rebuild it
  for (const std::string& entry : list) {
    if (Cancelled()) break;
    const std::string path = Resolve(entry);
    if (plat::EqualsNoCase(path, file)) continue;
    if (libraryImport && !CompilerFind().IsSystemImport(path)) continue;
    ParseImported(path);
  }
  importListsRunning_ = wasRunning;
}

}  // namespace cv
