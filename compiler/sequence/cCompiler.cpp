// TCompiler.Compile and the steps around the parses: paths, preprocessing, the core check, the
// reset of the process-wide state, the two parse passes, the toolsuite run with the import of its
// errors, the success rewrite and the debug files. Module loading is in cCompilerModules.cpp and
// cModuleLoader.cpp, the semantic passes and the assembly of the generated source in
// cCompilerCodegen.cpp.
//
// Every step that fails records a diagnostic and clears ok; from then on nothing is written but
// the results file, and no toolsuite is started.
#include "compiler/sequence/cCompiler.h"

#include "compiler/ast/CorvaneBasic.h"
#include "compiler/ast/CorvanePass.h"
#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTConstPlace.h"
#include "compiler/ast/cASTDatabase.h"
#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTExpIDExt.h"
#include "compiler/ast/cASTISR.h"
#include "compiler/ast/cASTUnique.h"
#include "compiler/codegen/cASTDataPlace.h"
#include "compiler/codegen/cASTDataPlaceRAM.h"
#include "compiler/codegen/cASTPlace.h"
#include "compiler/codegen/cCOFFFile.h"
#include "compiler/codegen/cCOFFFile16.h"
#include "compiler/codegen/cDebug.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cASTPreError.h"
#include "compiler/driver/cCompilerFindFilename.h"
#include "compiler/driver/cCompilerIncludes.h"
#include "compiler/driver/cCompilerLock.h"
#include "compiler/driver/cCompilerResults.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cFileTypes.h"
#include "compiler/driver/cHexFile.h"
#include "compiler/driver/cLibrary.h"
#include "compiler/driver/cOS.h"
#include "compiler/driver/cProject.h"
#include "compiler/frontend/CorvaneSyntaxTexts.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/frontend/cPreMacro.h"
#include "compiler/frontend/cPreMacroCircular.h"
#include "compiler/frontend/cPreprocessor.h"
#include "compiler/sequence/cCompilerServices.h"
#include "compiler/sequence/cModuleLoader.h"
#include "platform/DelphiText.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace cv {

namespace {

constexpr int kErrCoreMismatch = 190;       // "Dodevurer core does not match target device core"
constexpr int kErrUnableToOpenSystem = 51;  // "Unable to open system file"
constexpr int64_t kPic18CoreValue = 18;

// A symbol of the store that exists: a constant or system symbol, or a define that is defined.
TPreSym* ExistingSymbol(const char* name) {
  TPreSym* sym = PreControl().FindSymbol(name);
  if (sym && sym->IsDefine() && !sym->defined) return nullptr;
  return sym;
}

std::optional<std::string> TextOf(const char* name) {
  TPreSym* sym = ExistingSymbol(name);
  if (sym && sym->kind == kPreKindString) return sym->stringValue;
  return std::nullopt;
}

// The tree as the directive grammar asks it about IMPORTS names.
class TTreeImports : public TPreImportTree {
 public:
  explicit TTreeImports(TAST& tree) : tree_(tree) {}
  std::optional<TPreImportItem> ConstantByName(const std::string& name, TPosition position) override {
    std::unique_ptr<TASTLink> constant = tree_.ConstantByName(name, position);
    if (!constant) return std::nullopt;
    TPreImportItem item;
    if (std::optional<std::string> text = CompilerTreeServices().stringConstantText(*constant)) {
      item.isStringConstant = true;
      item.text = *text;
    }
    return item;
  }
  TPreImportItem NewConstString(const std::string& text) override { return {true, text}; }

 private:
  TAST& tree_;
};

}  // namespace

TCompiler::TCompiler() : tree_(std::make_unique<TAST>()) {
  loader_ = NewModuleLoader();
}

TCompiler::~TCompiler() = default;

TCompiler& Compiler() {
  static TCompiler compiler;
  return compiler;
}

void TCompiler::SetPaths(const std::string& sourcePath) {
  sourcePath_ = sourcePath;
  sourceFolder_ = plat::ExtractFileDir(sourcePath);
  if (!sourceFolder_.empty() && sourceFolder_.back() != '/') sourceFolder_ += '/';
  sourceName_ = plat::ExtractFileName(sourcePath);
  programFolder_ = ProgramFolder() + "/";
  generatedPath_ = IntermediateFile(sourcePath, GetDodevurerKind());
  deviceFilePath_ = DeviceInfoFile(sourcePath);
  resultsPath_ = CompileResultsFile(sourcePath);
}

void TCompiler::SetProjectClock() {
  Project().SetClock(clock_);
}

void TCompiler::SaveDiagnostics() const {
  ASTError().SaveToFile(resultsPath_);
}

bool TCompiler::FailOnErrors() {
  if (!ASTError().HasErrors()) return false;
  ok_ = false;
  SaveDiagnostics();
  return true;
}

bool TCompiler::Compile(const std::string& sourcePath, bool checkOnly) {
  const std::lock_guard<std::recursive_mutex> lock(CompilerLock());
  Library().Reset();
  device_ = Project().GetDevice();
  clock_ = Project().GetClock();
  SetProjectClock();
  ok_ = false;
  hasWarnings_ = false;
  hasHints_ = false;

  SetPaths(sourcePath);
  CompilerFind().SetProjectFolder(sourceFolder_);
  CompilerFind().SetMainFileName(sourceName_);
  const std::string resolved = CompilerFind().FindFile(sourcePath);
  if (resolved.empty() || !plat::FileExists(resolved)) return false;

  ok_ = true;
  ASTError().Clear();
  RefreshLibraryFolders();

  stageTimes_.Start();
  Preprocess(resolved);
  stageTimes_.Mark("preprocess");
  if (afterPreprocessing) afterPreprocessing();
  CheckCore();
  if (FailOnErrors()) {
    stageTimes_.Finish();
    return true;
  }

  ResetForCompilation();
  RunParsePasses(resolved);
  if (ok_) {
    RunSemanticPasses();
    stageTimes_.Mark("semantic-and-code");
    if (diagnosticSwitch) tree_->Dump(outputLines_);
  } else {
    SaveDiagnostics();
  }

  if (!checkOnly) {
    if (ok_) {
      RunToolsuite();
      stageTimes_.Mark("toolsuite");
    }
    if (ok_) ImportDodevurerErrors();
    if (ok_ && plat::FileExists(resultsPath_)) RewriteResults();
    if (!ASTError().HasErrors()) {
      try {
        WriteDebugFiles(IsDebugMode());
      } catch (const EDebugFileError& e) {
        // The program was built; the debug file that could not be written is reported with it.
        ReportDebugFileError(e);
      }
    }
  }
  stageTimes_.Finish();
  return true;
}

bool TCompiler::Preprocess(const std::string& resolvedPath) {
  // The tree is reused from the last compilation: empty it first, so that no IMPORTS name can be
  // resolved from a constant of an earlier program.
  tree_->Clear();
  TPreprocessor& pre = Preprocessor();
  // The tree answers IMPORTS names that name string constants once it can tell them; until then
  // the preprocessor store answers alone.
  TTreeImports imports(*tree_);
  pre.tree = CompilerTreeServices().stringConstantText ? &imports : nullptr;
  pre.SetDevice(device_);
  pre.SetClock(clock_);
  bool success = pre.Preprocess(programFolder_, resolvedPath, true);
  pre.tree = nullptr;
  // The parse takes the text the preprocessor read: a main file it could not read (gone since it
  // was found) is an error, never an empty program.
  if (!pre.GetFileLines(pre.MainFolder() + pre.MainName())) {
    ASTError().FileError(kErrUnableToOpenSystem, resolvedPath, TPosition{0, 0});
    success = false;
  }
  Options().Load();
  return success;
}

void TCompiler::CheckCore() {
  TPreSym* core = ExistingSymbol("_core");
  if (core == nullptr) return;
  const bool pic18 = core->IsOrdinal() && core->ordinalValue == kPic18CoreValue;
  const bool wantPic18 = GetDodevurerCore() == 0;
  if (pic18 != wantPic18) ASTError().SystemError(kErrCoreMismatch, "");
}

void TCompiler::ResetForCompilation() {
  tree_->Clear();
  ASTUnique().Reset();
  outputLines_.clear();
  ConstPlace().Reset();
  DataPlace().Reset();
  ResetButtonVariables();
  SetProjectClock();
}

void TCompiler::RunParsePasses(const std::string& resolvedPath) {
  loader_->BeginPass(sourceFolder_);
  tree_->DeclarationPass = 1;
  ParseModule(resolvedPath);
  tree_->DeclarationPass = 0;
  stageTimes_.Mark("declaration-pass");
  if (!ok_) return;

  tree_->ResolveDeclarations();
  tree_->ResetModuleFiles();
  loader_->BeginPass(sourceFolder_);
  ParseModule(resolvedPath);
  if (ok_) stageTimes_.Mark("main-parse");
}

// ---- toolsuite and results ---------------------------------------------------------------------

TDodevurerValues TCompiler::CollectDodevurerValues() const {
  TDodevurerValues v;
  v.debugMode = IsDebugMode();
  if (TPreSym* rom = ExistingSymbol("_maxrom"); rom && rom->IsOrdinal()) v.maxRom = rom->ordinalValue;
  if (TPreSym* ram = ExistingSymbol("_maxram"); ram && ram->IsOrdinal()) v.maxRam = ram->ordinalValue;
  if (TPreSym* small = ExistingSymbol("_smallcode"); small && small->kind == kPreKindBoolean)
    v.smallCode = small->ordinalValue != 0;
  v.gccOptimisation = Options().GccOptimisation();
  v.optimisationLevel = GccOptimisationLevel();
  v.gccLink = TextOf("_gccLink");
  v.gccCmdCompile = TextOf("_gccCmdCompile");
  v.gccCmdAssemble = TextOf("_gccCmdAssemble");
  v.gccCmdLink = TextOf("_gccCmdLink");
  v.maxAccessExists = ExistingSymbol("_maxaccess") != nullptr;
  return v;
}

void TCompiler::RunToolsuite() {
  TDodevurerJob job;
  job.programPath = dodevurerProgramPath_;
  job.sourcePath = sourcePath_;
  job.outputLines = &outputLines_;
  job.listDeviceFile = [this](std::vector<std::string>& lines) {
    tree_->ListHardwareRegisters(lines);
    return !ASTError().HasErrors();
  };
  job.device = device_;
  job.clockMHz = clock_;
  job.window = window;
  job.values = CollectDodevurerValues();
  const bool ran = cv::RunDodevurer(console_, job, [](const std::string& text) {
    ASTError().AddError(text, "", TPosition{0, 0});
  });
  if (!ran) {
    ok_ = false;
    SaveDiagnostics();
  }
}

void TCompiler::ImportDodevurerErrors() {
  std::vector<TModuleFile> files;
  tree_->GetModuleFiles(files);
  std::vector<std::string> paths;
  paths.reserve(files.size());
  for (const TModuleFile& f : files) paths.push_back(f.path);
  ASTError().SetModuleFiles(std::move(paths));
  if (ASTError().ImportAssemblerErrors(sourcePath_)) {
    outputLines_.clear();
    SaveDiagnostics();
    ok_ = false;
  }
}

void TCompiler::RewriteResults() {
  TSuccessFacts facts;
  facts.device = device_;
  facts.clockMHz = clock_;
  facts.maxRom = PreControl().GetOrdinal("_maxrom");
  facts.ramUsed = DataPlaceRAM().RAMUsed();
  facts.ramSize = PreControl().GetOrdinal("_maxram");
  ASTError().RewriteResults(sourcePath_, facts, hasWarnings_ || hasHints_);
}

void TCompiler::ReportDebugFileError(const std::exception& error) {
  ASTError().AddError(error.what(), "", TPosition{0, 0});
  SaveDiagnostics();
}

void TCompiler::WriteDebugFiles(bool coff) {
  const uint8_t core = GetDodevurerCore();
  if (core == 2) return;
  const std::string base = SourceWithoutExtension(sourcePath_);
  plat::DeleteFile(base + ".idf");
  plat::DeleteFile(base + ".cof");
  if (!coff && !Options().debug) return;

  TDebug& debug = Debug();
  debug.NotifyStart();
  debug.Clear();
  std::vector<TModuleFile> files;
  tree_->GetModuleFiles(files);
  debug.moduleFiles = files;
  debug.SetFileName(sourcePath_);
  int32_t accessStart = Options().GetConstOrdinal("_accessstart");
  if (accessStart == 0) accessStart = Options().GetConstOrdinal("_estimated_access_start$");
  debug.accessStart = accessStart;
  debug.accessSize = Options().GetConstOrdinal("_maxaccess");
  debug.targetIsis = Options().isisDebug;
  debug.systemModule = Options().debugSystem;
  debug.deviceId = Options().GetConstOrdinal("_device_id");
  debug.deviceName = device_;
  debug.clockHz = plat::Round(clock_ * 1000000.0L);
  debug.programMemorySize = PreControl().GetOrdinal("_maxrom");
  debug.ramSize = PreControl().GetOrdinal("_maxram");
  debug.ramStart = DataPlaceRAM().RAMStart();
  debug.dodevurerKind = GetDodevurerKind();
  debug.core = core;
  debug.dodevurerName = GetDodevurerIdent(' ');
  // X and Y data RAM of the 16-bit core; an option that is absent keeps its default.
  auto optionOr = [](const char* name, int32_t fallback) {
    return PreControl().FindSymbol(name) ? Options().GetConstOrdinal(name) : fallback;
  };
  debug.xramStart = optionOr("_xramstart", 2048);
  debug.xramSize = optionOr("_xram", 0);
  debug.yramStart = optionOr("_yramstart", 0);
  debug.yramSize = optionOr("_yram", 0);
  // The start and done notifications stay paired whatever the writers do.
  struct TDone {
    TDebug& debug;
    ~TDone() {
      COFF().Clear();
      debug.NotifyDone();
    }
  } done{debug};
  debug.Generate(*tree_);
  if (coff) {
    // The COFF image is made from the ".idf" just written: from its lines still at hand, else
    // from the file.
    const std::string idf = base + ".idf";
    std::vector<std::string> written;
    const bool atHand = debug.TakeWrittenIdf(written);
    TCOFFWriter& writer = core == 0 ? static_cast<TCOFFWriter&>(COFF()) : static_cast<TCOFFWriter&>(COFF16());
    if (atHand) {
      writer.LoadFromLines(std::move(written));
    } else {
      writer.LoadFromIDF(idf);
    }
    writer.SaveToFile(base + ".cof");
  }
}

// ---- start-up --------------------------------------------------------------------------------------

void InitialiseCompilerServices() {
  // In the order of creation; each accessor creates its object on first use and the objects go
  // in the reverse order when the process ends.
  ASTError();
  Library();
  CompilerFind();
  ASTDatabase();
  ASTUnique();
  HexFile();
  ConstPlace();
  // String literals become labelled constants in program memory, and program-memory tables
  // record the elements the code reads: both go to constant placement.
  PlaceConstantServices().stringConstLabel = [](const std::string& text) {
    return ConstPlace().StringConstLabel(text);
  };
  PlaceConstantServices().markElementUsed = [](const std::string& table, int32_t offset) {
    ConstPlace().MarkElementUsed(table, offset);
  };
  Project();
  Options();  // creates the preprocessor's reporter and store after the project
  PreError();
  PreControl();
  PreMacro();
  PreMacroCircular();
  Preprocessor();
  DataPlace();
  DataPlaceRAM();  // binds the store's RAM-size hooks
  Debug();
  COFF();
  COFF16();
  Dodevurers();
  RegisterSyntaxTerminals();
  // Module links, the device-module mark and string constants for module loading; the
  // declaration pass and the main parser as the grammar factory's two grammars.
  InstallCompilerTreeServices();
  ASTISR();
  InstallCorvanePass();
  InstallCorvaneBasic();
  Compiler();
  CompilerResults();
}

}  // namespace cv
