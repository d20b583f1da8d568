// The compile and program options dialog: its pages by toolsuite core, the optimisation level
// (an unknown stored level passed on, Escape keeping a click), the inverted working-files switch
// that only OK changes, the settings written at destruction, the refusals of the programmer
// page, and screenshots of the pages.
#include "ide/compile/TFormOptions.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTabWidget>

#include "compiler/driver/cDodevurer.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "gui/cDialogs.h"
#include "gui/cScriptedDialogUi.h"
#include "ide/compile/TCompilerInterface.h"
#include "platform/Settings.h"
#include "support/KitFolder.h"
#include "support/OffscreenApp.h"
#include "support/Screenshots.h"

namespace {

using ide::TFormOptions;

class FormOptions : public ::testing::Test {
 protected:
  FormOptions() {
    cvtest::OffscreenApp();
    for (const char* p : {"bin/dodevurer/corvane08/Corvane08", "bin/dodevurer/corvane16/tsCorvane16",
                          "bin/dodevurer/corvane32/tsCorvane32"})
      kit_.program(p);
    kit_.use();
    cv::SetGccOptimisationLevel("0");
    auto scripted = std::make_unique<ide::TScriptedDialogUi>();
    ui_ = scripted.get();
    scope_ = std::make_unique<ide::TScopedDialogUi>(std::move(scripted));
  }
  ~FormOptions() override { cv::SetGccOptimisationLevel("0"); }
  std::vector<std::string> names_{"Corvane Loader", "Corvane XBee Loader"};
  void Connect(TFormOptions& form) {
    form.Programmers().listNames = [this] { return names_; };
    form.Programmers().currentName = [this] { return names_.front(); };
    form.Programmers().remove = [this](const std::string& name) { std::erase(names_, name); };
  }

  cvtest::KitFolder kit_;
  plat::Settings store_{""};
  ide::TCompilerInterface compiler_;
  ide::TScriptedDialogUi* ui_ = nullptr;
  std::unique_ptr<ide::TScopedDialogUi> scope_;
};

struct TCoreCase {
  const char* toolsuite;
  bool optimizationShown;
  bool coffEnabled;
};

TEST_F(FormOptions, PagesFollowTheCoreOfTheToolsuite) {
  for (const TCoreCase& c : {TCoreCase{"Corvane 8", false, true}, TCoreCase{"Corvane 16", true, true},
                             TCoreCase{"Corvane 32", true, false}}) {
    ASSERT_TRUE(cv::SelectDodevurer(c.toolsuite)) << c.toolsuite;
    TFormOptions form(store_, compiler_);
    form.ShowSettings();
    EXPECT_EQ(form.PageShown("Optimization"), c.optimizationShown) << c.toolsuite;
    EXPECT_EQ(form.CheckCOFF()->isEnabled(), c.coffEnabled) << c.toolsuite;
    if (c.optimizationShown && c.coffEnabled) {
      form.resize(360, 200);
      for (int i = 0; i < form.PageControl()->count(); ++i) {
        form.PageControl()->setCurrentIndex(i);
        cvtest::SaveScreenshot(form, "ide_options_" + form.PageControl()->tabText(i).toStdString());
      }
    }
  }
}

TEST_F(FormOptions, UnknownStoredLevelChecksNoButtonAndIsPassedOnUnchanged) {
  store_.CreateKey(ide::kCompilerKey);
  store_.WriteString(ide::kCompilerKey, "GCCOptimize", "2");
  store_.WriteInteger(ide::kCompilerKey, "GenerateCOFF", 1);
  {
    TFormOptions form(store_, compiler_);
    EXPECT_TRUE(form.GenerateCoff);
    form.ShowSettings();
    EXPECT_FALSE(form.OpNone()->isChecked());
    EXPECT_FALSE(form.OpSpeed()->isChecked());
    EXPECT_FALSE(form.OpSize()->isChecked());
    EXPECT_EQ(cv::GccOptimisationLevel(), "2");
  }
  EXPECT_EQ(store_.ReadString(ide::kCompilerKey, "GCCOptimize"), std::optional<std::string>("2"));
}

TEST_F(FormOptions, LevelClickCountsAfterEscapeButWorkingFilesOnlyChangeOnOk) {
  TFormOptions form(store_, compiler_);
  form.ShowSettings();
  EXPECT_TRUE(form.OpNone()->isChecked());
  form.OpSize()->click();
  form.CheckWorkingFiles()->setChecked(true);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&form, &escape);
  EXPECT_EQ(cv::GccOptimisationLevel(), "s");
  EXPECT_TRUE(compiler_.DeleteWorkingFiles);
  form.ShowSettings();
  EXPECT_TRUE(form.OpSize()->isChecked());
  EXPECT_FALSE(form.OpNone()->isChecked());
  EXPECT_FALSE(form.CheckWorkingFiles()->isChecked()) << "shown afresh from the setting";
  form.CheckWorkingFiles()->setChecked(true);
  form.ButtonOKClick();
  EXPECT_FALSE(compiler_.DeleteWorkingFiles);
}

TEST_F(FormOptions, BuiltInLoaderAndTheLastEntryCannotBeDeleted) {
  TFormOptions form(store_, compiler_);
  Connect(form);
  form.ShowSettings();
  names_ = {"CORVANE loader", "Corvane XBee Loader"};
  form.FillProgrammerList();
  form.ComboBox()->setCurrentIndex(0);
  form.ButtonRemoveProgrammerClick();
  ASSERT_EQ(ui_->asked.size(), 1u);
  EXPECT_EQ(ui_->asked[0].texts[1],
            "CORVANE loader is a default Corvane IDE programmer and cannot be deleted.");
  form.ComboBox()->setCurrentIndex(1);
  ui_->Press(ide::kIdYes);
  form.ButtonRemoveProgrammerClick();
  EXPECT_EQ(ui_->asked[1].texts[1], "Are you sure you want to remove Corvane XBee Loader");
  EXPECT_EQ(names_, std::vector<std::string>{"CORVANE loader"});
  names_ = {"Other Programmer"};
  form.FillProgrammerList();
  form.ComboBox()->setCurrentIndex(0);
  form.ButtonRemoveProgrammerClick();
  EXPECT_EQ(ui_->asked[2].texts[1], "Unable to remove, at least one programmer entry must be active.");
  EXPECT_EQ(names_, std::vector<std::string>{"Other Programmer"});
}

}  // namespace
