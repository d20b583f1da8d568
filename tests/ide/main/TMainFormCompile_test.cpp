// The compile commands of the main window, offscreen, with a stand-in toolsuite (ts_results) in
// a temporary kit that writes a chosen report: a success with and without warnings, errors of a
// BASIC source, no toolsuite, an untitled file, the syntax check, plug-in answers, a toolsuite
// that dies after an earlier success, and the option dialog's switches as the compile reads them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "compiler/driver/cCompilerResults.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cOS.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/sequence/cCompiler.h"
#include "compiler/sequence/cConsole.h"
#include "gui/cDesktop.h"
#include "gui/cDialogs.h"
#include "gui/cScriptedDialogUi.h"
#include "ide/compile/TCompilerInterface.h"
#include "ide/compile/TFormOptions.h"
#include "ide/compile/TFormProgress.h"
#include "ide/compile/TFormResults.h"
#include "ide/editor/qsci/TFormEditorOptions.h"
#include "ide/editor/qsci/TSynMemo.h"
#include "ide/explorer/TFormExplorer.h"
#include "ide/main/TMainForm.h"
#include "ide/shell/TIpcWindow.h"
#include "platform/IniFile.h"
#include "platform/LocalIpc.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "support/EnvGuard.h"
#include "support/OffscreenApp.h"
#include "support/Screenshots.h"
#include "support/TestPaths.h"

namespace {

using ide::TMainForm;

struct TApplicationFirst {
  TApplicationFirst() { cvtest::OffscreenApp(); }
};

constexpr const char* kSuccess = "SUCCESS\r\nDEVICE,24HJ128GP502,80\r\nROM,1234,32768\r\nRAM,56,8192\r\n";

class MainFormCompile : public ::testing::Test, private TApplicationFirst {
 protected:
  MainFormCompile() {
    env_.set("XDG_CONFIG_HOME", dir_.file("config"));
    env_.set("XDG_DATA_HOME", dir_.file("data"));
    env_.set("CVTEST_RECORD", dir_.file("record.txt"));
    env_.unset("CVTEST_MODE");
    env_.unset("CVTEST_OUTPUTS");
    Report(kSuccess);
    dir_.write("kit/local.token", "");
    cv::SetProgramFolder(dir_.file("kit"));
    cv::ResetDodevurerTable();
    previousDesktop_ = ide::SetDesktop(std::make_unique<ide::TRecordingDesktop>());
    auto scripted = std::make_unique<ide::TScriptedDialogUi>();
    ui_ = scripted.get();
    scope_ = std::make_unique<ide::TScopedDialogUi>(std::move(scripted));
  }
  ~MainFormCompile() override {
    form_.reset();
    scope_.reset();
    ide::SetDesktop(std::move(previousDesktop_));
    cv::SetProgramFolder("");
    cv::ResetDodevurerTable();
    cv::CompilerResults().Clear();
    ide::CompilerInterface().CompileRoutine = nullptr;
  }
  // Until the main parser compiles a BASIC program to its end, a stand-in compile routine gives
  // a BASIC source the chosen report, as the compiler does after the toolsuite ran.
  void StandInCompiler() {
    ide::CompilerInterface().CompileRoutine = [this](const std::string& source, bool syntaxOnly) {
      syntaxOnly_.push_back(syntaxOnly);
      std::string report;
      plat::ReadFileBytes(dir_.file("report.qve"), report);
      return plat::WriteFileAtomic(plat::ChangeFileExt(source, ".qve"), report);
    };
  }
  void InstallToolsuite() {
    const std::string to = dir_.file("kit/bin/dodevurer/corvane16/tsCorvane16");
    dir_.write("kit/bin/dodevurer/corvane16/tsCorvane16", "");
    std::filesystem::copy_file(cvtest::ToolPath("ts_results"), to,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(to, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    cv::ResetDodevurerTable();
    ASSERT_TRUE(cv::SelectDodevurer("Corvane 16"));
  }
  void Report(const std::string& text) { env_.set("CVTEST_QVE", dir_.write("report.qve", text)); }
  TMainForm& Start() {
    store_ = std::make_unique<plat::Settings>(dir_.file("registry.ini"));
    store_->WriteInteger(ide::kIdeKey, "ZRQVTU", 0);
    form_ = std::make_unique<TMainForm>(*store_);
    form_->LoadFromRegistry();
    form_->show();
    QApplication::processEvents();
    // The untitled file a start without files opens; these tests open their own.
    if (form_->OpenFiles() == std::vector<std::string>{"Untitled.1"}) form_->CloseCurrent(false);
    form_->CompileHooks().raiseEvent = [this](int event) { events_.push_back(event); };
    form_->CompileHooks().stopReparse = [this] { reparseStopped_ = form_->ReparseBlocked(); };
    return *form_;
  }
  TMainForm& Open(const std::string& rel, const std::string& text) {
    TMainForm& form = form_ ? *form_ : Start();
    form.OpenInNewTab(dir_.write(rel, text), false);
    return form;
  }
  std::string Status() const { return form_->StatusPanel(0)->text().toStdString(); }
  bool ToolsuiteRan() const { return plat::FileExists(dir_.file("record.txt")); }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& a : ui_->asked)
      if (a.what == ide::TScriptedDialogUi::TWhat::Message) texts.push_back(a.texts[0] + "|" + a.texts[1]);
    return texts;
  }

  cvtest::ScratchDir dir_;
  cvtest::EnvGuard env_;
  std::unique_ptr<ide::TDesktop> previousDesktop_;
  ide::TScriptedDialogUi* ui_ = nullptr;
  std::unique_ptr<ide::TScopedDialogUi> scope_;
  std::unique_ptr<plat::Settings> store_;
  std::unique_ptr<TMainForm> form_;
  std::vector<int> events_;
  std::vector<bool> syntaxOnly_;
  bool reparseStopped_ = false;
};

TEST_F(MainFormCompile, SuccessWithWarningsShowsTheSummaryWithPictureTwoAndTheMessageList) {
  InstallToolsuite();
  StandInCompiler();
  Report(std::string(kSuccess) + "WARNING,\"\",12,3,\"Variable x is never used\"\r\n");
  TMainForm& form = Open("src/prog.bas", "' a program\r\n");
  EXPECT_TRUE(form.Compile());
  EXPECT_EQ(syntaxOnly_, std::vector<bool>{false});
  EXPECT_TRUE(reparseStopped_) << "the re-parse is blocked before it is stopped";
  EXPECT_FALSE(form.ReparseBlocked());
  EXPECT_TRUE(form.isEnabled());
  EXPECT_EQ(Status(), "Success : 1234 program bytes used, 56 variable bytes used");
  EXPECT_EQ(form.StatusPictureIndex(), ide::spWarning);
  EXPECT_TRUE(form.ResultsShown());
  EXPECT_EQ(form.Results()->View(), 0);
  ASSERT_EQ(form.Results()->LineCount(), 1);
  EXPECT_EQ(form.Results()->Node(0).Text, "[WARNING] (12) : Variable x is never used");
  EXPECT_EQ(form.Results()->Node(0).ImageIndex, 1);
  EXPECT_EQ(events_, std::vector<int>{4});
  // The results are in the project file, the report is gone.
  plat::IniFile cvp(dir_.file("src/prog.cvp"));
  EXPECT_EQ(cvp.ReadString("COMPILE_SUCCESS", "ROM_Used", ""), "1234");
  EXPECT_FALSE(plat::FileExists(dir_.file("src/prog.qve")));
  cvtest::SaveScreenshot(*form.Results(), "ide_results_messages");
}

TEST_F(MainFormCompile, CleanSuccessWithoutFullSummaryHidesThePanelWithPictureZero) {
  InstallToolsuite();
  StandInCompiler();
  TMainForm& form = Open("prog.bas", "' a program\r\n");
  form.EditorOptions()->Settings().options.FullSummary = false;
  ASSERT_TRUE(form.Compile());
  EXPECT_EQ(Status(), "Success : 1234 program bytes used, 56 variable bytes used");
  EXPECT_EQ(form.StatusPictureIndex(), ide::spNeutral);
  EXPECT_FALSE(form.ResultsShown());
  form.EditorOptions()->Settings().options.FullSummary = true;
  ASSERT_TRUE(form.Compile());
  EXPECT_TRUE(form.ResultsShown());
  EXPECT_EQ(form.Results()->View(), 1);
  cvtest::SaveScreenshot(form, "ide_main_success_summary");
}

TEST_F(MainFormCompile, GeneratedSourceCompiledDirectlyEndsReadyWithThePanelHidden) {
  InstallToolsuite();
  TMainForm& form = Open("prog.c", "int main(void) { return 0; }\n");
  ASSERT_TRUE(form.Compile());
  EXPECT_TRUE(ToolsuiteRan());
  EXPECT_EQ(Status(), "Ready");
  EXPECT_FALSE(form.ResultsShown());
  EXPECT_EQ(events_, std::vector<int>{4});
  EXPECT_TRUE(plat::FileExists(dir_.file("prog.c")));
}

TEST_F(MainFormCompile, ErrorsOfABasicSourceGiveCompilationErrorsAndEventFive) {
  InstallToolsuite();
  for (const char* folder : {"Library", "UserLibrary"})
    std::filesystem::create_directories(dir_.file("kit/" + std::string(folder)));
  dir_.write("kit/Includes/24HJ128GP502.bas", "#const _core = 24\r\n");
  TMainForm& form = Open("prog.bas", "#error \"stop here\"\r\n");
  EXPECT_FALSE(form.Compile());
  EXPECT_FALSE(ToolsuiteRan());
  EXPECT_EQ(Status(), "Compilation errors");
  EXPECT_EQ(form.StatusPictureIndex(), ide::spError);
  EXPECT_TRUE(form.ResultsShown());
  std::string lines;
  bool found = false;
  for (int row = 0; row < form.Results()->LineCount(); ++row) {
    const ide::ResultsNode node = form.Results()->Node(row);
    lines += node.Text + "\n";
    if (node.Kind == 0 && node.Text.find("stop here") != std::string::npos) found = true;
  }
  EXPECT_TRUE(found) << lines;
  EXPECT_EQ(events_, std::vector<int>{5});
}

TEST_F(MainFormCompile, AutoErrorJumpsToTheFirstError) {
  InstallToolsuite();
  StandInCompiler();
  Report("WARNING,\"\",2,1,\"first a warning\"\r\nERROR,\"\",7,4,\"then an error\"\r\n");
  TMainForm& form = Open("prog.bas", "' a program\r\n");
  std::vector<int> jumps;
  form.CompileHooks().goToResultsItem = [&](const ide::ResultsNode& node) { jumps.push_back(node.Line); };
  EXPECT_FALSE(form.Compile());
  EXPECT_EQ(jumps, std::vector<int>{7});
}

TEST_F(MainFormCompile, MissingToolsuiteSavesNothingAndSaysSo) {
  // The program lies in bin, but not in its toolsuite folder.
  const std::string elsewhere = dir_.file("kit/bin/tsCorvane16");
  dir_.write("kit/bin/tsCorvane16", "");
  std::filesystem::copy_file(cvtest::ToolPath("ts_results"), elsewhere,
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::permissions(elsewhere, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
  cv::ResetDodevurerTable();
  TMainForm& form = Open("prog.bas", "' the text on disk\r\n");
  form.CurrentItem()->modified = true;
  form.CurrentItem()->text = "' edited\r\n";
  EXPECT_FALSE(form.Compile());
  EXPECT_EQ(Messages(), std::vector<std::string>{"|Unable to locate compiler"});
  std::string disk;
  plat::ReadFileBytes(dir_.file("prog.bas"), disk);
  EXPECT_EQ(disk, "' the text on disk\r\n");
  EXPECT_FALSE(ToolsuiteRan());
  EXPECT_FALSE(form.ReparseBlocked());
}

TEST_F(MainFormCompile, UntitledFileAsksForANameAndCancellingChangesNothing) {
  InstallToolsuite();
  TMainForm& form = Start();
  form.FileNewClick();
  form.ShowStatus("before", ide::spBusy);
  ui_->Cancel();
  EXPECT_FALSE(form.Compile());
  ASSERT_FALSE(ui_->asked.empty());
  EXPECT_EQ(ui_->asked[0].what, ide::TScriptedDialogUi::TWhat::Save);
  EXPECT_EQ(Status(), "before");
  EXPECT_TRUE(form.isEnabled());
  EXPECT_FALSE(form.ReparseBlocked());
  EXPECT_FALSE(ToolsuiteRan());
  EXPECT_TRUE(events_.empty());
}

TEST_F(MainFormCompile, SyntaxCheckSaysSyntaxOkOnlyWithoutWarnings) {
  InstallToolsuite();
  StandInCompiler();
  TMainForm& form = Open("prog.bas", "' a program\r\n");
  EXPECT_TRUE(form.SyntaxCheck());
  EXPECT_EQ(syntaxOnly_, std::vector<bool>{true});
  EXPECT_EQ(Status(), "Syntax OK");
  EXPECT_FALSE(ide::CompilerInterface().SyntaxOnly);
  Report(std::string(kSuccess) + "WARNING,\"\",1,1,\"careful\"\r\n");
  EXPECT_TRUE(form.SyntaxCheck());
  EXPECT_NE(Status(), "Syntax OK");
  EXPECT_TRUE(form.ResultsShown());
}

TEST_F(MainFormCompile, PluginAnswersCancelOrFailTheCompile) {
  InstallToolsuite();
  TMainForm& form = Open("prog.c", "\n");
  int answer = 0;
  form.CompileHooks().compileStarting = [&] { return answer; };
  EXPECT_FALSE(form.Compile());
  EXPECT_EQ(Status(), "Ready");
  EXPECT_TRUE(events_.empty());
  EXPECT_FALSE(ToolsuiteRan());

  ASSERT_TRUE([&] {
    form.CompileHooks().compileStarting = nullptr;
    return form.Compile();
  }()) << "an earlier success";
  plat::DeleteFile(dir_.file("record.txt"));
  events_.clear();
  answer = 1;
  form.CompileHooks().compileStarting = [&] { return answer; };
  EXPECT_FALSE(form.Compile());
  EXPECT_FALSE(ToolsuiteRan());
  EXPECT_EQ(Status(), "Compilation errors");
  EXPECT_EQ(events_, std::vector<int>{5});
}

TEST_F(MainFormCompile, ToolsuiteThatDiesAfterASuccessNeverShowsTheOldSuccess) {
  InstallToolsuite();
  TMainForm& form = Open("prog.c", "\n");
  ASSERT_TRUE(form.Compile());
  for (const char* mode : {"die", "none"}) {
    env_.set("CVTEST_MODE", mode);
    EXPECT_FALSE(form.Compile()) << mode;
    EXPECT_EQ(Status(), "Compilation errors") << mode;
    EXPECT_FALSE(cv::CompilerResults().HasSuccessData()) << mode;
  }
}

TEST_F(MainFormCompile, GarbledReportIsNoSuccess) {
  InstallToolsuite();
  Report("SUCCESS\r\n\x01\x02 garbage,\r\n,,,\r\n");
  TMainForm& form = Open("prog.c", "\n");
  form.Compile();
  EXPECT_EQ(Status().rfind("Success", 0), std::string::npos) << Status();
  EXPECT_FALSE(cv::CompilerResults().HasSuccessData());
}

TEST_F(MainFormCompile, OptionsDialogSwitchesReachTheNextCompile) {
  InstallToolsuite();
  env_.set("CVTEST_OUTPUTS", ".asm");
  TMainForm& form = Open("prog.c", "\n");
  ide::TFormOptions& options = *form.OptionsDialog();
  options.ShowSettings();
  options.CheckWorkingFiles()->setChecked(true);
  options.ButtonOKClick();
  EXPECT_FALSE(ide::CompilerInterface().DeleteWorkingFiles);
  ASSERT_TRUE(form.Compile());
  EXPECT_TRUE(plat::FileExists(dir_.file("prog.asm"))) << "kept";
  options.ShowSettings();
  options.CheckWorkingFiles()->setChecked(false);
  options.ButtonOKClick();
  ASSERT_TRUE(form.Compile());
  EXPECT_FALSE(plat::FileExists(dir_.file("prog.asm"))) << "deleted";
}

TEST_F(MainFormCompile, MissingHexOffersACompileAndThenProgramsTheImage) {
  InstallToolsuite();
  TMainForm& form = Open("prog.c", "\n");
  std::vector<std::string> programmed;
  form.CompileHooks().programHexFile = [&](const std::string& hex, const std::string&) {
    programmed.push_back(hex);
  };
  ui_->Press(ide::kIdNo);
  form.SpeedProgram();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0],
            "Missing *.hex file...|Corvane IDE is unable to locate 'prog.hex'. Do you want to "
            "compile now?");
  EXPECT_FALSE(ToolsuiteRan());
  EXPECT_TRUE(programmed.empty());
  ui_->Press(ide::kIdYes);
  form.SpeedProgram();
  EXPECT_TRUE(ToolsuiteRan());
  EXPECT_EQ(programmed, std::vector<std::string>{dir_.file("prog.hex")});
}

TEST_F(MainFormCompile, TheDebugOptionsAndExploreIncludesReachTheCompilerAndTheRemarksItemSwitchesComments) {
  InstallToolsuite();
  StandInCompiler();
  TMainForm& form = Open("prog.bas", "' a program\r\n");
  QAction* peephole = form.Action("DebugPeephole");
  QAction* target = form.Action("DebugTarget");
  QAction* diagnostic = form.Action("DebugDiagnostic");
  ASSERT_TRUE(peephole && target && diagnostic);
  EXPECT_TRUE(peephole->isChecked());
  EXPECT_TRUE(target->isChecked());
  EXPECT_FALSE(diagnostic->isChecked());
  EXPECT_TRUE(form.Menu("EditorPopup/PopupDebugOptions")->actions().contains(diagnostic));
  EXPECT_EQ(form.Action("ViewDebugOptions")->menu(), form.Menu("EditorPopup/PopupDebugOptions"));
  peephole->trigger();
  diagnostic->trigger();
  ASSERT_TRUE(form.Compile());
  EXPECT_FALSE(cv::Compiler().optimiseSwitch);
  EXPECT_TRUE(cv::Compiler().indexReuseSwitch);
  EXPECT_TRUE(cv::Compiler().diagnosticSwitch);
  // Every suite of the table but the native back end takes the marks (Quorvel too); the native
  // one and a kind without a row keep what the compiler holds.
  const uint8_t selected = cv::Dodevurers().SelectedKind();
  const std::string name = cv::Dodevurers().SelectedName();
  const std::pair<uint8_t, bool> takes[] = {{0, false}, {4, true}, {6, true}, {7, false}};
  for (const auto& [kind, taken] : takes) {
    cv::Dodevurers().SetSelection(kind, name);
    cv::Compiler().optimiseSwitch = true;
    form.Compile();
    EXPECT_EQ(cv::Compiler().optimiseSwitch, !taken) << "kind " << int{kind};
  }
  cv::Dodevurers().SetSelection(selected, name);
  // #TOKEN names register only while the explorer explores includes.
  for (const bool explore : {false, true}) {
    form.Explorer()->SetExploreIncludes(explore);
    cv::PreControl().RegisterTokens = !explore;
    ASSERT_TRUE(form.Compile());
    EXPECT_EQ(cv::PreControl().RegisterTokens, explore);
  }
  // The remarks item switches the source-line comments, and the menu shows the switch.
  QAction* remarks = form.Action("ViewRemarks");
  remarks->trigger();
  EXPECT_TRUE(cv::ShowSourceComments());
  remarks->trigger();
  EXPECT_FALSE(cv::ShowSourceComments());
  // The check mark follows the switch however it was set (a source's option sets it too).
  cv::SetShowSourceComments(true);
  form.PrepareEditorContextMenu();
  EXPECT_TRUE(remarks->isChecked());
  cv::SetShowSourceComments(false);
}

TEST_F(MainFormCompile, TheContextMenuNamesTheGeneratedSourceByToolsuiteKind) {
  TMainForm& form = Open("prog.bas", "' a program\r\n");
  QAction* imc = form.Action("ViewIMC");
  QAction* remarks = form.Action("ViewRemarks");
  // The pop-up's own entry of the Debug Options submenu, as the user sees the pop-up.
  QAction* debug = nullptr;
  for (QAction* entry : form.Menu("EditorPopup")->actions())
    if (entry->menu() == form.Menu("EditorPopup/PopupDebugOptions") &&
        entry != form.Action("ViewDebugOptions"))
      debug = entry;
  ASSERT_NE(debug, nullptr);
  struct TCase {
    uint8_t kind;
    const char* caption;  // null: the item is hidden whatever the marker says
    const char* remarks;
  };
  const TCase cases[] = {
      {0, nullptr, "Generate REMARK and ON ERROR"},
      {1, "View PBP Code...", "Embed Source Line as Comments"},
      {2, "View GRAVINE Code...", "Embed Source Line as Comments"},
      {3, "View GRAVINE Code...", "Embed Source Line as Comments"},
      {4, nullptr, "Generate REMARK and ON ERROR"},
      {5, "View Pellion Code...", "Embed Source Line as Comments"},
      {6, "View C Code...", "Embed Source Line as Comments"},
  };
  for (const bool marker : {false, true}) {
    if (marker) dir_.write("kit/imc.token", "");
    for (const TCase& c : cases) {
      cv::Dodevurers().SetSelection(c.kind, "kind test");
      form.PrepareEditorContextMenu();
      const std::string at =
          "kind " + std::to_string(c.kind) + (marker ? " with" : " without") + " imc.token";
      EXPECT_FALSE(debug->isVisible()) << at;
      EXPECT_FALSE(form.Action("DebugDiagnostic")->isVisible()) << at;
      EXPECT_EQ(remarks->text().toStdString(), c.remarks) << at;
      if (c.caption) {
        EXPECT_EQ(imc->text().toStdString(), c.caption) << at;
        EXPECT_EQ(imc->isVisible(), marker) << at;
        EXPECT_FALSE(form.Action("DebugPeephole")->isVisible()) << at;
      } else {
        EXPECT_FALSE(imc->isVisible()) << at;
      }
    }
  }
}

TEST_F(MainFormCompile, TheBackEndsMessagesDriveTheProgressWindowAndTheFixupOfItsFolder) {
  InstallToolsuite();
  TMainForm& form = Open("prog.bas", "' a program\r\n");
  ASSERT_NE(form.MessageWindow(), nullptr);
  const plat::WindowHandle window = form.MessageWindow()->Handle();
  ide::TCompilerHook& hook = form.CompilerHook();
  bool shown = false;
  std::string assembling;
  std::string fixed;
  std::string asl;
  ide::CompilerInterface().CompileRoutine = [&](const std::string& source, bool) {
    // What the compiler's run does before its back end calls: a private folder with the
    // assembler source, and the options of the source read.
    const std::string work = cv::Compiler().Console().NewWorkFolder();
    asl = plat::JoinPath(work, "ASL.QBA");
    plat::WriteFileAtomic(asl, "    ORG 0x00\r\n    ORG 0x08\r\nQBCDSTD\r\n    BSF 24,6,0\r\n");
    cv::Options().resetOrigin = 0x800;
    plat::PostMessage(window, ide::ProgressMessage(), 1, 0);
    shown = QTest::qWaitFor([&] { return hook.Form().isVisible(); }, 3000);
    plat::PostMessage(window, ide::ProgressMessage(), 4, 0);
    if (QTest::qWaitFor([&] { return hook.Form().LabelCaption()->text().startsWith("Assembling"); }, 3000))
      assembling = hook.Form().LabelCaption()->text().toStdString();
    plat::PostMessage(window, ide::NotifyMessage(), 5, 0);
    if (QTest::qWaitFor([&] { return hook.LastFixup() != ide::TFixupResult::Missing; }, 3000))
      plat::ReadFileBytes(asl, fixed);
    return plat::WriteFileAtomic(plat::ChangeFileExt(source, ".qve"), kSuccess);
  };
  ASSERT_TRUE(form.Compile());
  cv::Options().resetOrigin = 0;
  EXPECT_TRUE(shown);
  EXPECT_EQ(assembling, "Assembling, please wait...");
  EXPECT_EQ(hook.LastFixup(), ide::TFixupResult::Written);
  EXPECT_EQ(fixed, "    org 0X000800\r\n    org 0X000808\r\nQBCDSTD\r\n\r\n");
  EXPECT_FALSE(hook.Form().isVisible()) << "closed when the compile returned";
  // A late notify after the compile touches nothing.
  plat::WriteFileAtomic(asl, "    ORG 0x08\r\nQBCDSTD\r\n");
  plat::PostMessage(window, ide::NotifyMessage(), 5, 0);
  QTest::qWait(50);
  std::string after;
  plat::ReadFileBytes(asl, after);
  EXPECT_EQ(after, "    ORG 0x08\r\nQBCDSTD\r\n");
}

TEST_F(MainFormCompile, EachTabShowsItsOwnResultsAndAMessageClickKeepsThePanel) {
  InstallToolsuite();
  StandInCompiler();
  const std::string lib = dir_.write("src/lib.bas", "' one\r\n' two\r\n' three\r\n");
  Report(std::string(kSuccess) + "WARNING,\"" + lib + "\",3,2,\"look here\"\r\n");
  TMainForm& form = Open("src/prog.bas", "' a program\r\n");
  ASSERT_TRUE(form.Compile());
  ASSERT_EQ(form.Results()->LineCount(), 1);
  // A file without results empties the panel; back on prog.bas its results are read again.
  form.OpenInNewTab(dir_.write("src/other.bas", "' other\r\n"), false);
  EXPECT_EQ(form.Results()->LineCount(), 0);
  EXPECT_FALSE(form.ResultsShown());
  form.TabItemClick(form.Item(0));
  ASSERT_EQ(form.CurrentFile(), dir_.file("src/prog.bas"));
  ASSERT_EQ(form.Results()->LineCount(), 1);
  EXPECT_EQ(form.Results()->View(), 0);
  // A click on the message opens lib.bas at the message and leaves the panel as it was.
  form.ShowResults();
  ASSERT_TRUE(form.ResultsShown());
  form.Results()->OnItemClick(form.Results()->Node(0));
  EXPECT_EQ(form.CurrentFile(), lib);
  int line = -1, column = -1;
  form.UpperView().getCursorPosition(&line, &column);
  EXPECT_EQ(line, 2);
  EXPECT_EQ(column, 1);
  EXPECT_TRUE(form.ResultsShown()) << "lib.bas has no results of its own";
  EXPECT_EQ(form.Results()->LineCount(), 1);
}

TEST_F(MainFormCompile, F1InTheOptionsDialogOpensItsHelpTopic) {
  auto recording = std::make_unique<ide::TRecordingDesktop>();
  ide::TRecordingDesktop* desktop = recording.get();
  std::unique_ptr<ide::TDesktop> before = ide::SetDesktop(std::move(recording));
  TMainForm& form = Start();
  QTest::keyClick(form.OptionsDialog(), Qt::Key_F1);
  ASSERT_EQ(desktop->opened.size(), 1u);
  EXPECT_NE(desktop->opened[0].find("#ide_OptionsCompileAndProgram.htm"), std::string::npos)
      << desktop->opened[0];
  ide::SetDesktop(std::move(before));
}

}  // namespace

namespace {

// The project file keeps the results panel's last shown height: 117 for a file whose panel was
// never shown (not the hidden panel's leftover height), the height the user gave it while it was
// shown after it was hidden again, and the next start shows the panel at that height.
TEST_F(MainFormCompile, TheProjectFileKeepsTheResultsPanelsLastShownHeight) {
  InstallToolsuite();
  StandInCompiler();
  TMainForm& form = Open("src/prog.bas", "' a program\r\n");
  form.resize(900, 700);
  QApplication::processEvents();
  form.SaveAllProjects();
  EXPECT_EQ(plat::IniFile(dir_.file("src/prog.cvp")).ReadInteger("Results", "Height", -1), 117);

  Report(std::string(kSuccess) + "WARNING,\"\",12,3,\"Variable x is never used\"\r\n");
  ASSERT_TRUE(form.Compile());
  QWidget* panel = form.Panel("PanelDockResults");
  auto* splitter = qobject_cast<QSplitter*>(panel->parentWidget());
  ASSERT_NE(splitter, nullptr);
  ASSERT_TRUE(form.ResultsShown());
  const QList<int> sizes = splitter->sizes();
  splitter->setSizes({sizes[0] + sizes[1] - 200, 200});
  QApplication::processEvents();
  ASSERT_EQ(panel->height(), 200);
  form.HideResults();
  QApplication::processEvents();
  form.SaveAllProjects();
  EXPECT_EQ(plat::IniFile(dir_.file("src/prog.cvp")).ReadInteger("Results", "Height", -1), 200);
}

}  // namespace
