// The main window's compile commands: compile, compile and program, program, syntax check, the
// Build toolbar item with its Options submenu, the results panel in the bottom dock and the
// notifications of the debug writer.
//
// The design choice a reader needs: the compile command is one routine (CompileCurrent) whose
// every early end runs through the same closing steps (re-parse unblocked, cursor restored), and
// whatever later modules add (plug-in events, the re-parse, programming) reaches it through
// TCompileHooks, so the command runs and is tested without them.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "compiler/codegen/cASTDataPlace.h"
#include "compiler/driver/cCompilerResults.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cFileTypes.h"
#include "compiler/driver/cOS.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/frontend/cPreprocessor.h"
#include "compiler/sequence/cCompiler.h"
#include "compiler/sequence/cConsole.h"
#include "gui/cDialogs.h"
#include "ide/compile/TCompilerInterface.h"
#include "ide/compile/TFormOptions.h"
#include "ide/compile/TFormProgress.h"
#include "ide/compile/TFormResults.h"
#include "ide/editor/core/EditorOptions.h"
#include "ide/editor/qsci/TFormEditorOptions.h"
#include "ide/editor/qsci/TSynMemo.h"
#include "ide/main/TMainForm.h"
#include "ide/main/cHelp.h"
#include "ide/shell/TIpcWindow.h"
#include "platform/Paths.h"

namespace ide {

namespace {

// Ends every run of the compile command the same way.
class TCompileEnd {
 public:
  explicit TCompileEnd(std::function<void()> end) : end_(std::move(end)) {}
  ~TCompileEnd() { end_(); }
  TCompileEnd(const TCompileEnd&) = delete;
  TCompileEnd& operator=(const TCompileEnd&) = delete;

 private:
  std::function<void()> end_;
};

}  // namespace

void TMainForm::BuildCompileParts() {
  results_ = new TFormResults(Panel("PanelDockResults"));
  if (QWidget* host = Panel("PanelDockResults")->findChild<QWidget*>("ResultsHost")) {
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    results_->setParent(host);
    layout->addWidget(results_);
  }
  SetResultsQuery([this] { return results_->HasAnything(); });
  results_->OnItemClick = [this](const ResultsNode& node) {
    if (compileHooks_.goToResultsItem) compileHooks_.goToResultsItem(node);
  };
  results_->OnToggle = [this] {
    if (TFileItem* item = CurrentItem()) item->resultsView = static_cast<uint8_t>(results_->View());
  };
  results_->OnVersionClick = [this] { EditVersion(); };

  TCompilerInterface& ci = CompilerInterface();
  ci.LoadSettings(store_);
  options_ = new TFormOptions(store_, ci, this);
  connect(Action("ViewCompileOptions"), &QAction::triggered, this, [this] {
    options_->exec();
    if (editorHooks_.refreshLoaderButtons) editorHooks_.refreshLoaderButtons();
  });
  options_->OnHelp = [] { OpenIdeHelpTopic(kTopicCompileOptions); };
  ci.Window = messageWindow_ ? static_cast<int64_t>(messageWindow_->Handle()) : 0;
  ci.OnWait = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 1); };
  // The back ends' progress and notify messages reach the endpoint whose handle follows "-win";
  // the compiler's hook sees them before the handler already in place.
  compilerHook_ = std::make_shared<TCompilerHook>(this);
  if (messageWindow_) {
    TIpcWindow::Handler next = messageWindow_->CurrentHandler();
    messageWindow_->SetHandler(
        [hook = std::weak_ptr<TCompilerHook>(compilerHook_), next](const plat::IpcMessage& m) -> int64_t {
          if (auto h = hook.lock(); h && h->HandleMessage(m)) return 0;
          return next ? next(m) : 0;
        });
  }

  // The hidden Debug Options submenus (View menu and context menu) share their three items;
  // step 5 of a compile reads their check marks.
  QMenu* debugMenu = Menu("EditorPopup/PopupDebugOptions");
  struct TDebugItem {
    const char* name;
    const char* caption;
    bool checked;
  };
  for (const TDebugItem& d : {TDebugItem{"DebugPeephole", "Peephole Optimisation", true},
                              TDebugItem{"DebugTarget", "Target Optimisation", true},
                              TDebugItem{"DebugDiagnostic", "Diagnostic", false}}) {
    auto* action = new QAction(QString::fromLatin1(d.caption), this);
    action->setObjectName(d.name);
    action->setCheckable(true);
    action->setChecked(d.checked);
    actions_[d.name] = action;
    if (debugMenu) debugMenu->addAction(action);
  }
  if (debugMenu) {
    // The pop-up's own entry of the submenu: once the View item shares the submenu, the
    // submenu's menuAction() is that item, and the pop-up's entry would stay visible.
    popupDebugItem_ = debugMenu->menuAction();
    popupDebugItem_->setVisible(false);
    Action("ViewDebugOptions")->setMenu(debugMenu);
  }
  connect(Action("ViewRemarks"), &QAction::triggered, this, [](bool on) { cv::SetShowSourceComments(on); });

  // The Project menu shows the commands that the editor's function keys run.
  struct TProjectItem {
    const char* name;
    const char* caption;
    const char* key;
  };
  for (const TProjectItem& p :
       {TProjectItem{"Compile", "Compile", "F9"},
        TProjectItem{"CompileAndProgram", "Compile and Program", "F10"},
        TProjectItem{"Program", "Program", "F11"}, TProjectItem{"SyntaxCheck", "Syntax Check", "F12"}}) {
    QAction* a = Action(p.name);
    a->setText(p.caption);
    a->setShortcut(QKeySequence(QString::fromLatin1(p.key)));
    if (QMenu* project = Menu("Project")) project->addAction(a);
  }
  connect(Action("Compile"), &QAction::triggered, this, &TMainForm::ProjectCompileClick);
  connect(Action("CompileAndProgram"), &QAction::triggered, this, &TMainForm::ProjectCompileProgramClick);
  connect(Action("Program"), &QAction::triggered, this, &TMainForm::SpeedProgram);
  connect(Action("SyntaxCheck"), &QAction::triggered, this, &TMainForm::ProjectSyntaxOnlyClick);
  connect(Action("Build"), &QAction::triggered, this, &TMainForm::SpeedCompileProgramClick);
  connect(Action("CompileOnlyF9"), &QAction::triggered, this, [this] { Compile(); });
  for (const char* name : {"BuildCompileOnly", "BuildCompileProgram"})
    connect(Action(name), &QAction::triggered, this, &TMainForm::UpdateCompileHints);
  if (QMenu* options = Menu("Build/Options"))
    connect(options, &QMenu::aboutToShow, this, [this] {
      const bool module = currentIsModule_ && currentIsModule_();
      Action("BuildCompileOnly")->setChecked(module || compileOnly_);
      Action("BuildCompileProgram")->setChecked(!module && !compileOnly_);
      Action("BuildCompileProgram")->setEnabled(!module);
    });
  connect(Action("ResultsToggleView"), &QAction::triggered, this, [this] {
    if (ResultsShown()) results_->Toggle();
  });
  connect(Action("ViewIMC"), &QAction::triggered, this, &TMainForm::PopViewIMCClick);
  UpdateCompileHints();
}

std::string TMainForm::HexFileName() const {
  return CurrentFile().empty() ? std::string() : plat::ChangeFileExt(CurrentFile(), ".hex");
}

std::string TMainForm::AsmFileName() const {
  return CurrentFile().empty() ? std::string() : plat::ChangeFileExt(CurrentFile(), ".asm");
}

void TMainForm::UpdateCompileHints() {
  Action("CompileOnlyF9")->setToolTip("Compile (F9)");
  const bool module = currentIsModule_ && currentIsModule_();
  Action("Build")->setToolTip(compileOnly_ ? "Compile (F9)"
                              : module     ? "Compile Module (F9)"
                                           : "Compile and Program (F10)");
}

bool TMainForm::Compile() {
  reparseBlocked_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const TCompileEnd end([this] {
    reparseBlocked_ = false;
    QApplication::restoreOverrideCursor();
  });
  return CompileCurrent();
}

bool TMainForm::CompileCurrent() {
  // 1.-2. What the compile routine reads of the IDE's settings.
  cv::PreControl().RegisterTokens = compileHooks_.exploreIncludes ? compileHooks_.exploreIncludes() : true;
  cv::Options().DebugDefault = cv::IsDebugMode() || cv::ShowSourceComments();
  cv::Options().IsisDebugDefault = compileHooks_.pluginRedirect && compileHooks_.pluginRedirect();
  // 3. No re-parse runs beside the compile.
  if (compileHooks_.stopReparse) compileHooks_.stopReparse();
  // 4.-5. The build sets of the Debug Options items.
  cv::TCompiler& compiler = cv::Compiler();
  compiler.libraryBuilding = false;
  // Every suite of the table but the native back end takes them; the native one keeps its defaults.
  if (const uint8_t kind = cv::GetDodevurerKind(); kind != cv::dkNative && kind < cv::kDodevurerKindCount) {
    compiler.optimiseSwitch = Action("DebugPeephole") ? Action("DebugPeephole")->isChecked() : true;
    compiler.indexReuseSwitch = Action("DebugTarget") ? Action("DebugTarget")->isChecked() : true;
    compiler.diagnosticSwitch = Action("DebugDiagnostic") ? Action("DebugDiagnostic")->isChecked() : false;
  }
  // 6. The version symbols.
  PredefineVersionSymbols(cv::Preprocessor());

  const auto finish = [this](bool result) {
    raise();
    activateWindow();
    if (compileHooks_.requestReparse) compileHooks_.requestReparse();
    return result;
  };
  // 7. A new document gets its name first.
  TFileItem* item = CurrentItem();
  if (item && IsUntitled(item->fileName) && !DoFileSaveAs(item)) return false;
  // 8. Changes made outside the IDE.
  CheckAllFilesChanged();
  // 9. The toolsuite program.
  TCompilerInterface& ci = CompilerInterface();
  if (!ci.DriverExists()) {
    ShowMessageBox("Unable to locate compiler", mtInformation, {mbOK});
    return finish(false);
  }
  // 10. Every modified file is saved.
  if (!DoFileSaveAll()) return false;

  item = CurrentItem();
  bool result = false;
  if (item && plat::FileExists(item->path)) {
    const TEditorOptions& options = editorOptions_->Options();
    // 11.1-11.2
    ShowStatus("Compiling, please wait...", spBusy);
    if (!options.FullSummary) HideResults();
    upper_->repaint();
    lower_->repaint();
    statusBar()->repaint();
    setEnabled(false);
    // 11.3 Plug-ins may cancel or fail the compile.
    const int answer = compileHooks_.compileStarting ? compileHooks_.compileStarting() : -1;
    if (answer == 0) {
      setEnabled(true);
      ShowStatus("Ready", spNeutral);
      if (compileHooks_.refreshPluginToolbar) compileHooks_.refreshPluginToolbar();
      item->SaveProject();
      return finish(false);
    }
    bool ran = false;
    cv::TCompilerResults& results = cv::CompilerResults();
    if (answer < 0) {
      // 11.6 The compiler runs.
      cv::SetDebugMode(options_->GenerateCoff);
      cv::SetShowSourceComments(false);
      cv::SetShowAsmComments(false);
      // The fix-up asks for the compilation's folder and options when the back end calls.
      compilerHook_->StartCompile([] { return cv::Compiler().Console().WorkFolder(); },
                                  [] {
                                    return TFixupValues{cv::Options().resetOrigin,
                                                        cv::Options().programOrigin,
                                                        cv::DataPlace().WriteDataFlag()};
                                  });
      ran = ci.Compile(item->path);
      compilerHook_->EndCompile();
      setEnabled(true);
      repaint();
      results.FoldResultsFile(item->path);
      results.LoadFromFile(item->path);
    } else {
      // A plug-in failed the compile: no results of an earlier compile may count.
      results.Clear();
    }
    if (ran && results.Succeeded()) {
      // 11.7
      result = true;
      if (results.HasSuccessData()) {
        item->AdvanceVersion();
        results_->SetVersionText("");
        if (item->version.enable) results_->SetVersionText(item->VersionText());
      }
      const bool messages = results.HasWarnings() || results.HasMessages();
      if (messages) {
        results_->ShowView(0);
        ShowResults();
      } else if (options.FullSummary && results.HasSuccessData()) {
        results_->ShowView(1);
        ShowResults();
      } else {
        results_->Refill();
      }
      if (item->IsGeneratedSource()) {
        ShowStatus("Ready", spNeutral);
        HideResults();
      } else if (results.HasSuccessData()) {
        ShowStatus(QString::fromStdString("Success : " + results_->SuccessSummary()),
                   results.HasWarnings()   ? spWarning
                   : results.HasMessages() ? spBusy
                                           : spNeutral);
        repaint();
      } else if (!messages) {
        HideResults();
        ShowStatus("Ready", spNeutral);
      } else {
        ShowStatus("Ready", spNeutral);
      }
      if (compileHooks_.raiseEvent) compileHooks_.raiseEvent(4);
    } else {
      // 11.8 Errors, a plug-in's failure, or a compile that never found its source.
      result = false;
      setEnabled(true);
      results_->ShowView(0);
      ShowResults();
      ShowStatus("Compilation errors", spError);
      if (compileHooks_.raiseEvent) compileHooks_.raiseEvent(5);
    }
    // 11.9 The jump to the first problem.
    if (!result && options.AutoError) {
      if (std::optional<ResultsNode> first = results_->FirstProblemItem())
        if (compileHooks_.goToResultsItem) compileHooks_.goToResultsItem(*first);
      results_->ShowView(0);
      ShowResults();
    }
    // 11.10
    if (compileHooks_.refreshPluginToolbar) compileHooks_.refreshPluginToolbar();
    item->SaveProject();
  }
  // 12.
  statusBar()->repaint();
  return finish(result);
}

bool TMainForm::SyntaxCheck() {
  results_->ClearTree();
  TCompilerInterface& ci = CompilerInterface();
  ci.SyntaxOnly = true;
  const bool result = Compile();
  ci.SyntaxOnly = false;
  const cv::TCompilerResults& results = cv::CompilerResults();
  if (!results.HasErrors() && !results.HasWarnings()) ShowStatus("Syntax OK", spNeutral);
  return result;
}

void TMainForm::OfferCompileForMissingHex() {
  const int answer =
      ShowTaskMessage("Missing *.hex file...",
                      "Corvane IDE is unable to locate '" + plat::ExtractFileName(HexFileName()) +
                          "'. Do you want to compile now?",
                      mtConfirmation, 0, {mbYes, mbNo});
  if (answer != mrYes) return;
  if (Compile() && compileHooks_.programHexFile) compileHooks_.programHexFile(HexFileName(), CurrentDevice());
}

void TMainForm::ProjectCompileClick() {
  TFileItem* item = CurrentItem();
  if (!item || item->systemFile) return;
  SwitchToBuildRoot();
  const bool ok = Compile();
  const cv::TCompilerResults& r = cv::CompilerResults();
  ReturnFromBuildRoot(ok && r.HasSuccessData() && !r.HasWarnings() && !r.HasMessages());
}

void TMainForm::ProjectCompileProgramClick() {
  TFileItem* item = CurrentItem();
  if (!item || item->systemFile) return;
  SwitchToBuildRoot();
  const bool ok = Compile();
  item = CurrentItem();
  const bool module = currentIsModule_ && currentIsModule_();
  if (ok && item && (!module || item->IsGeneratedSource()) && compileHooks_.programHexFile)
    compileHooks_.programHexFile(HexFileName(), CurrentDevice());
  const cv::TCompilerResults& r = cv::CompilerResults();
  ReturnFromBuildRoot(ok && r.HasSuccessData() && !r.HasWarnings() && !r.HasMessages());
}

void TMainForm::SpeedProgram() {
  TFileItem* item = CurrentItem();
  if (!item || item->systemFile) return;
  const bool module = currentIsModule_ && currentIsModule_();
  if (module && !item->IsGeneratedSource()) return;
  if (plat::FileExists(HexFileName())) {
    if (compileHooks_.programHexFile) compileHooks_.programHexFile(HexFileName(), CurrentDevice());
  } else {
    OfferCompileForMissingHex();
  }
}

void TMainForm::ProjectSyntaxOnlyClick() {
  TFileItem* item = CurrentItem();
  if (!item || item->systemFile) return;
  SyntaxCheck();
}

void TMainForm::SpeedCompileProgramClick() {
  if (!CurrentItem()) return;
  if (compileOnly_) {
    SwitchToBuildRoot();
    const bool ok = Compile();
    const cv::TCompilerResults& r = cv::CompilerResults();
    ReturnFromBuildRoot(ok && r.HasSuccessData() && !r.HasWarnings() && !r.HasMessages());
    return;
  }
  SwitchToBuildRoot();
  const bool ok = Compile();
  TFileItem* item = CurrentItem();
  const bool module = currentIsModule_ && currentIsModule_();
  if (ok && item && (!module || item->IsGeneratedSource()) && compileHooks_.programHexFile)
    compileHooks_.programHexFile(HexFileName(), CurrentDevice());
  const cv::TCompilerResults& r = cv::CompilerResults();
  ReturnFromBuildRoot(ok && r.HasSuccessData() && !r.HasWarnings() && !r.HasMessages());
}

void TMainForm::CoffGenerationStarted() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ShowStatus(" Generating COFF file, please wait...", spNeutral);
  statusBar()->repaint();
}

void TMainForm::CoffGenerationDone() {
  QApplication::restoreOverrideCursor();
}

void TMainForm::LoadItemResults(TFileItem& item) {
  if (!results_) return;  // a file shown while the window is still being built
  results_->LoadProjectResults(item.path);
  results_->ShowView(item.resultsView);
}

void TMainForm::PrepareGeneratedSourceItems() {
  QAction* debugOptions = PopupDebugOptionsItem();
  QAction* imc = Action("ViewIMC");
  QAction* remarks = Action("ViewRemarks");
  Action("DebugDiagnostic")->setVisible(false);
  const uint8_t kind = cv::GetDodevurerKind();
  if (cv::WritesReadableSource(kind)) {
    imc->setText(kind == cv::dkPBP       ? "View PBP Code..."
                 : kind == cv::dkPellion ? "View Pellion Code..."
                 : kind == cv::dkGCC     ? "View C Code..."
                                         : "View GRAVINE Code...");
    // The generated source is a developer's view: a marker file beside the IDE shows it.
    imc->setVisible(plat::FileExists(plat::JoinPath(cv::ProgramFolder(), "imc.token")));
    for (QAction* item : {debugOptions, Action("ViewDebugOptions"), Action("ViewDebugOptions2")})
      item->setVisible(false);
    remarks->setText("Embed Source Line as Comments");
    Action("DebugPeephole")->setVisible(false);
    Action("DebugTarget")->setVisible(false);
  } else {
    imc->setText("View IMC...");
    imc->setVisible(false);
    debugOptions->setVisible(false);
    remarks->setText("Generate REMARK and ON ERROR");
  }
  remarks->setChecked(cv::ShowSourceComments());
  const QList<int> sizes = codeSplitter_->sizes();
  Action("ViewSplit")->setChecked(sizes.size() > 1 && sizes[1] > 0);
}

void TMainForm::PopViewIMCClick() {
  if (CurrentFile().empty()) return;
  const std::string generated = cv::SourceWithoutExtension(CurrentFile()) + cv::GeneratedFileExtension();
  if (plat::FileExists(generated) && !ActivateIfOpen(generated)) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    OpenInNewTab(generated, false);
    QApplication::restoreOverrideCursor();
  }
}

}  // namespace ide
