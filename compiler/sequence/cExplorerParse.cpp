// The code explorer's re-parse (see the header): preprocessing with the host's buffers, the
// declaration pass over the main file and everything it imports, then the model.
//
// The module loader runs under the explorer's rules: a DEVICE or CLOCK clause counts only until
// the first import of any kind locks it (an imported module's clause never changes what the
// program said), syntax errors and C headers are not recorded, no library is built, a cancel
// stops it between files, and a failure inside a file empties the tree and the model instead of
// leaving the run. A missing import makes the run not ok without stopping it, so the model still
// shows what was declared before.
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
#include "compiler/sequence/cModuleLoader.h"
#include "platform/DelphiText.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace cv {

TExplorerParse::TExplorerParse()
    : tree_(std::make_unique<TAST>()),
      preprocessor_(std::make_unique<TPreprocessor>(PreControl(), PreError(), CompilerFind(), Library(),
                                                    PreMacro(), PreMacroCircular())),
      loader_(std::make_unique<TModuleLoader>(*tree_, *preprocessor_, device_, clock_, ok_)) {
  loader_->rules.anyImportLocksClock = true;
  loader_->rules.reportSyntaxErrors = false;
  loader_->rules.recordCIncludes = false;
  loader_->rules.buildLibraries = false;
  loader_->cancelled = [this] { return Terminated(); };
  loader_->onParseFailure = [this] {
    tree_->Clear();
    model_.Reset();
    ResetButtonVariables();
  };
}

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

void TExplorerParse::Run(const std::string& givenFile) {
  // A page without a folder (an untitled one) is taken in the working folder, as the
  // preprocessor takes it, so both ask the host for its text under the same path.
  std::string mainFile = plat::ToSlashes(givenFile);
  if (!mainFile.empty() && mainFile[0] != '/') mainFile = plat::AbsolutePath(mainFile);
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

  tree_->DeclarationPass = 1;
  loader_->BeginPass(mainFolder_);
  loader_->ParseModule(mainPath);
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

}  // namespace cv
