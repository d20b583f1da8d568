// The compile commands of the main window, offscreen, with a stand-in toolsuite (ts_results) in
// a temporary kit that writes a chosen report: a success with and without warnings, errors of a
// BASIC source, no toolsuite, an untitled file, the syntax check, plug-in answers, a toolsuite
// that dies after an earlier success, and the option dialog's switches as the compile reads them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <filesystem>
#include <string>
#include <vector>

#include "compiler/driver/cCompilerResults.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cOS.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "ide/build/TCompilerInterface.h"
#include "ide/build/TFormOptions.h"
#include "ide/build/TFormResults.h"
#include "ide/editor/qsci/TFormEditorOptions.h"
#include "ide/main/TMainForm.h"
#include "ide/ui/cDesktop.h"
#include "ide/ui/cDialogs.h"
#include "ide/ui/cScriptedDialogUi.h"
#include "platform/IniFile.h"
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

}  // namespace
