// The code explorer's re-parse (see the header): preprocessing with the host's buffers, the
// declaration pass over the main file and everything it imports, then the model.
//
// The hooks follow the compilation's module loading with two differences: a DEVICE or CLOCK
// clause counts only until the first import locks it (an imported module's clause never changes
// what the program said), and a missing import makes the run not ok without stopping it, so the
// model still shows what was declared before.
#include "compiler/sequence/cExplorerParse.h"

#include <cmath>
#include <exception>
#include <mutex>

#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTConstPlace.h"
#include "compiler/ast/cASTDatabase.h"
#include "compiler/ast/cASTExpIDExt.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/ast/cASTRoles.h"
#include "compiler/ast/cASTUnique.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cASTPreError.h"
#include "compiler/driver/cCompilerFindFilename.h"
#include "compiler/driver/cCompilerLock.h"
#include "compiler/driver/cFileTypes.h"
#include "compiler/driver/cLibrary.h"
#include "compiler/driver/cOS.h"
#include "compiler/driver/cProject.h"
#include "compiler/frontend/CorvaneUnitGrammar.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/frontend/cPreMacro.h"
#include "compiler/frontend/cPreMacroCircular.h"
#include "compiler/frontend/cPreprocessor.h"
#include "compiler/sequence/cCompilerServices.h"
#include "platform/DelphiText.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace cv {

namespace {

constexpr int kErrStringExpected = 26;      // "String expression expected"
constexpr int kErrUnableToImport = 50;      // "Unable to import namespace"
constexpr int kErrUnableToOpenSystem = 51;  // "Unable to open system file"
constexpr int kErrInvalidLibrary = 141;     // "SYSTEM ERROR : Invalid library file"

std::string Unquoted(const std::string& text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
  return text;
}

bool IsExistingFile(const std::string& path) {
  return !path.empty() && plat::FileExists(path);
}

}  // namespace

TExplorerParse::TExplorerParse()
    : tree_(std::make_unique<TAST>()),
      preprocessor_(std::make_unique<TPreprocessor>(PreControl(), PreError(), CompilerFind(), Library(),
                                                    PreMacro(), PreMacroCircular())) {}

TExplorerParse::~TExplorerParse() = default;

void TExplorerParse::Execute(const std::string& mainFile) {
  const std::lock_guard<std::recursive_mutex> lock(CompilerLock());
  failed_ = false;
  cancelledResult_ = false;
  try {
    Run(mainFile);
  } catch (const std::exception&) {
    failed_ = true;
  }
  if (Terminated()) {
    failed_ = false;
    cancelledResult_ = true;
  }
}

void TExplorerParse::Run(const std::string& mainFile) {
  device_ = Project().GetDevice();
  clock_ = Project().GetClock();
  ok_ = false;
  mainFolder_ = plat::ExtractFileDir(mainFile);
  if (!mainFolder_.empty() && mainFolder_.back() != '/') mainFolder_ += '/';
  mainName_ = plat::ExtractFileName(mainFile);

  CompilerFind().SetProjectFolder(mainFolder_);
  CompilerFind().SetMainFileName(mainName_);
  const std::string mainPath = CompilerFind().FindFile(mainFile);

  ok_ = true;
  ASTError().Clear();
  ASTDatabase().ClearDefines();

  // The host's buffers stand in for the files on disk.
  preprocessor_->OnLoadFile = [this](const std::string& file, std::vector<std::string>& lines,
                                     bool& handled) {
    if (OnSourceRequest) OnSourceRequest(file, lines, handled);
  };
  preprocessor_->SetDevice(device_);
  preprocessor_->SetClock(clock_);
  preprocessor_->Preprocess(ProgramFolder() + "/", mainPath, false);
  if (ASTError().HasErrors()) ok_ = false;

  tree_->Clear();
  ASTUnique().Reset();
  ConstPlace().Reset();
  ResetButtonVariables();
  deviceLocked_ = false;
  clockLocked_ = false;

  tree_->DeclarationPass = 1;
  ParseFile(mainPath);
  deviceLocked_ = false;
  clockLocked_ = false;
  tree_->ResetModuleFiles();
  tree_->DeclarationPass = 0;

  model_.preprocessor = preprocessor_.get();
  if (auto* main = dynamic_cast<TASTModule*>(tree_->MainUnit())) {
    model_.hostText = device_;
    model_.hostNumber = static_cast<int32_t>(std::llround(clock_ * 1000000.0L));
    model_.Begin(main->symbol);
    tree_->Explore(model_);
  } else {
    model_.Begin(nullptr);
  }
  model_.Prune();
}

void TExplorerParse::ParseFile(const std::string& path) {
  if (Terminated() || path.empty()) return;
  if (TASTNode* module = tree_->FindModuleFile(path)) {
    if (CompilerTreeServices().newModuleLink)
      tree_->AddToScope(CompilerTreeServices().newModuleLink(*module));
    return;
  }

  std::unique_ptr<TCorvaneUnitGrammar> grammar;
  try {
    std::vector<std::string> lines;
    if (const std::vector<std::string>* cached = preprocessor_->GetFileLines(path)) {
      lines = *cached;
    } else if (Library().IsLibraryFile(path)) {
      if (Library().Load(path, lines) != TLibrary::kOk) ASTError().SystemError(kErrInvalidLibrary, path);
    } else {
      std::string text;
      if (!plat::ReadFileBytes(path, text)) return;  // a missing file ends the step silently
      lines = plat::SplitLines(text);
    }
    grammar = NewCorvanePass();
    if (!grammar) {
      ok_ = false;
      return;
    }
    lines.emplace_back("end");
    grammar->SetSourceLines(lines);
    grammar->filePath = path;
    grammar->tree = tree_.get();
    // The explorer shows what parsed; its syntax errors are the compiler's business.
    grammar->OnSyntaxError = [](TCocoRGrammar&, int, TPosition) {};
    grammar->hooks.OnDevice = [this](const std::string& name, TPosition pos) { OnDevice(name, pos); };
    grammar->hooks.OnClock = [this](const std::string& text, TPosition) { OnClock(text); };
    grammar->hooks.OnNoDevice = [this] { OnNoDevice(); };
    grammar->hooks.OnImport = [this](std::unique_ptr<TASTNode> e, TPosition pos) {
      OnImport(std::move(e), pos);
    };
    grammar->hooks.OnModuleStart = [this](TCocoRGrammar&) { OnAutoImports(); };
    if (!Terminated()) {
      grammar->Execute();
      if (!grammar->Successful()) ok_ = false;
    }
    grammar.reset();
    if (TASTNode* module = tree_->FindModuleFile(path); module && IsDeviceModulePath(path)) {
      if (CompilerTreeServices().markDeviceModule) CompilerTreeServices().markDeviceModule(*module);
    }
  } catch (const std::exception&) {
    grammar.reset();
    ok_ = false;
    tree_->Clear();
    model_.Reset();
    ResetButtonVariables();
  }
}

bool TExplorerParse::IsDeviceModulePath(const std::string& path) const {
  return plat::EqualsNoCase(SourceWithoutExtension(path), plat::JoinPath(IncludesFolder(), device_));
}

std::string TExplorerParse::Resolve(const std::string& name) const {
  CompilerFind().SetProjectFolder(mainFolder_);
  return CompilerFind().FindFile(name);
}

void TExplorerParse::OnImport(std::unique_ptr<TASTNode> expression, TPosition position) {
  std::optional<std::string> text;
  if (expression && CompilerTreeServices().stringConstantText)
    text = CompilerTreeServices().stringConstantText(*expression);
  expression.reset();
  if (!text) {
    ASTError().SemanticError(kErrStringExpected, position);
    return;
  }
  const std::string name = Unquoted(*text);
  if (TCompilerFind::IsCInclude(name)) return;
  deviceLocked_ = true;
  clockLocked_ = true;
  const std::string path = Resolve(name);
  if (!IsExistingFile(path)) {
    ASTError().SemanticError(kErrUnableToImport, position, name);
    ok_ = false;
    return;
  }
  ParseFile(path);
}

void TExplorerParse::OnNoDevice() {
  const std::string path = Resolve(device_ + ".BAS");
  if (!IsExistingFile(path)) {
    ASTError().SystemError(kErrUnableToOpenSystem, device_);
    ok_ = false;
    return;
  }
  // The device module itself has no DEVICE clause: it is not linked into its own scope.
  if (auto* current = dynamic_cast<IASTModuleScope*>(tree_->CurrentScope());
      current && plat::EqualsNoCase(current->SourcePath(), path))
    return;
  ParseFile(path);
}

void TExplorerParse::OnDevice(const std::string& name, TPosition position) {
  if (deviceLocked_) return;
  const std::string path = Resolve(name + ".BAS");
  if (!IsExistingFile(path)) {
    ASTError().FileError(kErrUnableToOpenSystem, name, position);
    ok_ = false;
    return;
  }
  device_ = name;
  model_.hostText = name;
  ParseFile(path);
}

void TExplorerParse::OnClock(const std::string& text) {
  if (clockLocked_) return;
  if (std::optional<long double> mhz = plat::StrToFloat(plat::Trim(text))) {
    clock_ = *mhz;
    model_.hostNumber = static_cast<int32_t>(std::llround(clock_ * 1000000.0L));
  }
}

void TExplorerParse::OnAutoImports() {
  auto* module = dynamic_cast<IASTModuleScope*>(tree_->CurrentScope());
  if (module == nullptr) return;
  const std::string file = module->SourcePath();
  if (CompilerFind().IsSystemImport(file)) return;
  if (tree_->ModuleFileIndex(file) == 1) return;
  const bool libraryMode = CompilerFind().IsLibraryImport(file);
  const std::vector<std::string> list = CompilerFind().ImportList();  // a nested parse may rebuild it
  for (const std::string& entry : list) {
    if (Terminated()) return;
    const std::string path = Resolve(entry);
    if (plat::EqualsNoCase(path, file)) continue;
    if (libraryMode && !CompilerFind().IsSystemImport(path)) continue;
    ParseFile(path);
  }
}

}  // namespace cv
