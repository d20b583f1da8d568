// The programmer windows, offscreen: the wizard's installation of a programmer.ini section (with
// the COM picker for "<com#>") and its refusals, the custom entry's page flow and button rules,
// the automatic path search on a tree with a world-writable folder and a symbolic-link loop, the
// path after close, the COM picker on its own, and the "Folder Search" window with its cancel.
#include "ide/programmer/TFormAddProgrammer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <filesystem>

#include "gui/cDialogs.h"
#include "gui/cScriptedDialogUi.h"
#include "ide/programmer/TFormFolderSearch.h"
#include "ide/programmer/TFormSelectCom.h"
#include "ide/programmer/cProgrammer.h"
#include "platform/Paths.h"
#include "support/OffscreenApp.h"
#include "support/Screenshots.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

struct TApplicationFirst {
  TApplicationFirst() { cvtest::OffscreenApp(); }
};

constexpr const char* kIni =
    "[PICkit Tool]\r\nDisplay= PICkit 2 \r\nFilename= pk2cmd \r\nParams= -p<COM#> -f$hex-filename$ \r\n"
    "HookFilename=pkhook\r\nPluginLink=1\r\n"
    "[Broken]\r\nParams=-x\r\n"
    "[Loader Again]\r\nDisplay=corvane loader\r\nFilename=cvloader\r\n"
    "junk line without a section\r\n"
    "[mplab-development-mode]\r\nEmulator=2\r\nSimulator=x\r\n";

class Wizard : public ::testing::Test, private TApplicationFirst {
 protected:
  Wizard() {
    list_.AddBuiltIns();
    auto scripted = std::make_unique<ide::TScriptedDialogUi>();
    ui_ = scripted.get();
    scope_ = std::make_unique<ide::TScopedDialogUi>(std::move(scripted));
    dir_.write("kit/programmer.ini", kIni);
    wizard_ = std::make_unique<ide::TFormAddProgrammer>(list_);
    wizard_->ProgramFolder = dir_.file("kit");
    wizard_->ComPorts = [this] { return ports_; };
  }
  void Open(int page) {
    wizard_->OpenAt(page);
    wizard_->show();
    QApplication::processEvents();
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& a : ui_->asked)
      if (a.what == ide::TScriptedDialogUi::TWhat::Message) out.push_back(a.texts[0] + "|" + a.texts[1]);
    return out;
  }
  std::string Text(const QLineEdit* e) const { return e->text().toStdString(); }
  bool Until(const std::function<bool()>& done, int timeoutMs = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
      if (t.elapsed() > timeoutMs) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
  }

  cvtest::ScratchDir dir_;
  ide::TProgrammer list_;
  ide::TScriptedDialogUi* ui_ = nullptr;
  std::unique_ptr<ide::TScopedDialogUi> scope_;
  std::unique_ptr<ide::TFormAddProgrammer> wizard_;
  std::vector<std::string> ports_{"/dev/ttyACM0", "/dev/ttyUSB1"};
};

TEST_F(Wizard, InstallsASectionWithTheChosenPortAndClosesWithOk) {
  Open(ide::wpAvailable);
  ide::TFormAddProgrammer& w = *wizard_;
  ASSERT_EQ(w.ListAvailable()->count(), 3) << "every section but the development modes";
  EXPECT_EQ(w.ListAvailable()->currentItem()->text(), "PICkit Tool");
  EXPECT_EQ(w.LabelTitle()->text(), "Available Programmers");
  EXPECT_FALSE(w.ButtonBack()->isEnabled());
  EXPECT_TRUE(w.ButtonNext()->isEnabled());
  EXPECT_EQ(w.ButtonCancel()->text(), "Cancel");
  EXPECT_EQ(w.ListMode()->count(), 2);
  EXPECT_EQ(w.BuildMPLABOptions(), "maximize=false, start=true, mode=2");
  EXPECT_TRUE(cvtest::SaveScreenshot(w, "programmer_wizard_available"));

  ui_->Press(QDialog::Accepted);  // Ok in the COM picker on its first port
  w.ButtonNext()->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Text(w.EditDisplayName()), "PICkit 2");
  EXPECT_EQ(Text(w.EditExeName()), "pk2cmd");
  EXPECT_EQ(Text(w.EditParams()), "-p/dev/ttyACM0 -f$hex-filename$");
  EXPECT_EQ(w.HookFilename, "pkhook");
  EXPECT_TRUE(w.PluginLink);
  EXPECT_TRUE(w.PathPending);
  ASSERT_EQ(ui_->asked.size(), 1u);
  EXPECT_EQ(ui_->asked[0].title, "COM Port");
}

TEST_F(Wizard, RefusedSectionsKeepTheWizardOpenWithTheirMessage) {
  struct Case {
    int row;
    std::string message;
  };
  const Case cases[] = {
      {1,
       "Install new programmer...|Broken does not have a valid executable name specified in "
       "\"programmer.ini\"."},
      {2,
       "Install new programmer...|IDE already has corvane loader installed, please select another device."},
  };
  for (const Case& c : cases) {
    ui_->asked.clear();
    Open(ide::wpAvailable);
    wizard_->ListAvailable()->setCurrentRow(c.row);
    wizard_->ButtonNext()->click();
    EXPECT_TRUE(wizard_->isVisible()) << c.row;
    EXPECT_EQ(wizard_->ActivePage(), ide::wpAvailable) << c.row;
    EXPECT_FALSE(wizard_->PathPending) << c.row;
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
  }
}

TEST_F(Wizard, WithoutAChosenPortTheStandInPortFillsThePlaceholder) {
  // The picker closed by its close box, then Ok on a machine without ports.
  struct Case {
    std::vector<std::string> ports;
    bool ok;
  };
  for (const Case& c : {Case{{"/dev/ttyUSB1"}, false}, Case{{}, true}}) {
    ports_ = c.ports;
    if (c.ok) ui_->Press(QDialog::Accepted);
    Open(ide::wpAvailable);
    wizard_->ButtonNext()->click();
    EXPECT_EQ(Text(wizard_->EditParams()), "-p/dev/ttyS0 -f$hex-filename$") << c.ok;
  }
}

TEST_F(Wizard, ACustomEntryWalksItsPagesWithTheButtonRules) {
  fs::create_directories(dir_.file("compiler"));
  dir_.write("compiler/myprog", "");
  wizard_->CompilerFolder = dir_.file("compiler");
  Open(ide::wpAvailable);
  ide::TFormAddProgrammer& w = *wizard_;
  w.RadioCustom()->click();
  EXPECT_FALSE(w.ListAvailable()->isEnabled());
  w.ButtonNext()->click();
  EXPECT_EQ(w.ActivePage(), ide::wpDisplayName);
  EXPECT_EQ(w.LabelTitle()->text(), "Select Display Name");
  EXPECT_FALSE(w.ButtonNext()->isEnabled()) << "no display name yet";
  w.EditDisplayName()->setText("  ");
  EXPECT_FALSE(w.ButtonNext()->isEnabled());
  // A name the list already has, in another letter case, is refused.
  w.EditDisplayName()->setText("CORVANE LOADER");
  ASSERT_TRUE(w.ButtonNext()->isEnabled());
  w.ButtonNext()->click();
  EXPECT_EQ(w.ActivePage(), ide::wpDisplayName);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Install new programmer...|Sorry, CORVANE LOADER is already "
                                                 "assigned, please try typing in another display name"});
  w.EditDisplayName()->setText("My Programmer");
  w.ButtonNext()->click();
  EXPECT_EQ(w.ActivePage(), ide::wpExecutable);
  EXPECT_FALSE(w.ButtonNext()->isEnabled());
  w.EditExeName()->setText("myprog");
  w.ButtonNext()->click();
  EXPECT_EQ(w.ActivePage(), ide::wpPath);
  EXPECT_EQ(w.LabelPath()->text(), ide::kNotDefined);
  // The compiler folder holds the program: no search.
  w.ButtonAuto()->click();
  EXPECT_FALSE(w.Searching());
  EXPECT_EQ(w.LabelPath()->text().toStdString(), dir_.file("compiler"));
  w.ButtonNext()->click();
  EXPECT_EQ(w.ActivePage(), ide::wpParams);
  EXPECT_FALSE(w.ButtonNext()->isEnabled()) << "the last page";
  EXPECT_EQ(w.ButtonCancel()->text(), "Finished");
  EXPECT_FALSE(w.LabelExample()->isVisible());
  emit w.LabelShowExample()->linkActivated("#");
  EXPECT_TRUE(w.LabelExample()->isVisible());
  EXPECT_EQ(w.LabelExample()->text(), "EPICWin Example : -pPIC$target-device$ $hex-filename$");
  // Back from the display name goes to the first page.
  for (int i = 0; i < 3; ++i) w.ButtonBack()->click();
  EXPECT_EQ(w.ActivePage(), ide::wpDisplayName);
  w.ButtonBack()->click();
  EXPECT_EQ(w.ActivePage(), ide::wpAvailable);
  for (int i = 0; i < 4; ++i) w.ButtonNext()->click();
  w.EditParams()->setText("-f$hex-filename$");
  w.ButtonCancel()->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_FALSE(w.PathPending) << "a custom entry's path was chosen on its page";
}

// The chip maker's IDE takes its options and development mode on pages 1 and 2, which then
// write its parameter text; Back walks the same way.
TEST_F(Wizard, TheChipMakersIdeGetsItsOptionPagesAndTheirParameterText) {
  Open(ide::wpDisplayName);
  ide::TFormAddProgrammer& w = *wizard_;
  w.EditDisplayName()->setText("MPLAB");
  w.ButtonNext()->click();
  w.EditExeName()->setText(" MPLAB ");
  w.ButtonNext()->click();
  EXPECT_EQ(w.ActivePage(), ide::wpOptions);
  EXPECT_EQ(w.LabelTitle()->text(), "Select Options");
  w.CheckMaximize()->setChecked(true);
  w.CheckAutoStart()->setChecked(false);
  w.ButtonNext()->click();
  EXPECT_EQ(w.ActivePage(), ide::wpMode);
  ASSERT_EQ(w.ListMode()->count(), 2);
  w.ListMode()->setCurrentRow(1);  // "Simulator=x": not a number, mode 1
  w.ButtonNext()->click();
  EXPECT_EQ(w.ActivePage(), ide::wpPath);
  EXPECT_EQ(Text(w.EditParams()), "maximize=true, start=false, mode=1");
  w.ButtonBack()->click();
  EXPECT_EQ(w.ActivePage(), ide::wpMode);
  w.ListMode()->setCurrentRow(0);
  w.ButtonBack()->click();
  w.ButtonBack()->click();
  EXPECT_EQ(w.ActivePage(), ide::wpExecutable);
  w.ButtonNext()->click();
  w.ButtonNext()->click();
  w.ButtonNext()->click();
  EXPECT_EQ(Text(w.EditParams()), "maximize=true, start=false, mode=2");
  // Any other program goes from its file name straight to its folder.
  w.EditExeName()->setText("pk2cmd");
  w.PageControl()->setCurrentIndex(ide::wpExecutable);
  w.ButtonNext()->click();
  EXPECT_EQ(w.ActivePage(), ide::wpPath);
}

// Without programmer.ini an installation starts at the display name, with nothing left over
// from an earlier edit of an entry.
TEST_F(Wizard, AnInstallationWithoutDefinitionsStartsEmptyAtTheDisplayName) {
  Open(ide::wpParams);
  ide::TFormAddProgrammer& w = *wizard_;
  w.EditDisplayName()->setText("Corvane Loader");
  w.EditExeName()->setText("cvloader");
  w.EditParams()->setText("-x");
  w.LabelPath()->setText("/somewhere");
  w.RadioCustom()->click();
  w.hide();
  std::filesystem::remove(dir_.file("kit/programmer.ini"));
  Open(ide::wpAvailable);
  EXPECT_EQ(w.ActivePage(), ide::wpDisplayName);
  EXPECT_EQ(w.StartPage, ide::wpDisplayName);
  EXPECT_FALSE(w.ButtonBack()->isEnabled());
  EXPECT_EQ(Text(w.EditDisplayName()), "");
  EXPECT_EQ(Text(w.EditExeName()), "");
  EXPECT_EQ(Text(w.EditParams()), "");
  EXPECT_EQ(w.LabelPath()->text(), ide::kNotDefined);
  EXPECT_TRUE(w.RadioSelect()->isChecked());
}

TEST_F(Wizard, TheAutomaticSearchSkipsWorldWritableFoldersAndLinksAndReportsWhatItFound) {
  // The program lies in a world-writable folder, behind a link and, last, in a plain folder.
  dir_.write("tree/open/myprog", "");
  chmod(dir_.file("tree/open").c_str(), 0777);
  fs::create_directories(dir_.file("tree/real/Deep Bin"));
  fs::create_directory_symlink(dir_.file("tree/real/Deep Bin"), dir_.file("tree/alink"));
  fs::create_directory_symlink(dir_.file("tree"), dir_.file("tree/real/loop"));
  wizard_->SearchRoots = {dir_.file("tree")};
  Open(ide::wpDisplayName);
  ide::TFormAddProgrammer& w = *wizard_;
  w.EditDisplayName()->setText("My Programmer");
  w.EditExeName()->setText("myprog");
  w.PageControl()->setCurrentIndex(ide::wpPath);
  w.UpdateButtons();

  w.ButtonAuto()->click();
  ASSERT_TRUE(Until([&] { return !w.Searching(); }));
  EXPECT_EQ(w.LabelPath()->text().toStdString(), "[unable to locate myprog]");
  EXPECT_TRUE(w.ButtonAuto()->isEnabled());

  dir_.write("tree/real/Deep Bin/myprog", "");
  w.ButtonAuto()->click();
  EXPECT_TRUE(w.Searching());
  EXPECT_FALSE(w.ButtonNext()->isEnabled());
  EXPECT_FALSE(w.ButtonBack()->isEnabled());
  EXPECT_FALSE(w.ButtonManual()->isEnabled());
  ASSERT_TRUE(Until([&] { return !w.Searching(); }));
  EXPECT_EQ(w.LabelPath()->text().toStdString(), dir_.file("tree/real/Deep Bin")) << "its letter case kept";
  EXPECT_TRUE(w.ButtonNext()->isEnabled());
  chmod(dir_.file("tree/open").c_str(), 0755);
}

TEST_F(Wizard, CancelDuringTheSearchStopsItAndKeepsTheWizardOpen) {
  dir_.write("zz/myprog", "");
  wizard_->SearchRoots = {"/usr", dir_.file("zz")};  // the file only after a long walk
  Open(ide::wpDisplayName);
  ide::TFormAddProgrammer& w = *wizard_;
  w.EditExeName()->setText("myprog");
  w.PageControl()->setCurrentIndex(ide::wpPath);
  w.ButtonAuto()->click();
  ASSERT_TRUE(w.Searching());
  w.ButtonCancel()->click();
  ASSERT_TRUE(Until([&] { return !w.Searching(); }));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.LabelPath()->text(), "[cancelled]");
  EXPECT_TRUE(w.ButtonAuto()->isEnabled());
  // Closing the wizard while a search runs stops it as well.
  w.ButtonAuto()->click();
  ASSERT_TRUE(w.Searching());
  w.reject();
  EXPECT_FALSE(w.Searching());
}

TEST_F(Wizard, FindManuallyTakesTheChosenFolder) {
  Open(ide::wpDisplayName);
  ide::TFormAddProgrammer& w = *wizard_;
  w.PageControl()->setCurrentIndex(ide::wpPath);
  ui_->Choose("/opt/My Tools");
  w.ButtonManual()->click();
  EXPECT_EQ(w.LabelPath()->text(), "/opt/My Tools") << "its letter case kept";
  ASSERT_EQ(ui_->asked.size(), 1u);
  EXPECT_EQ(ui_->asked[0].what, ide::TScriptedDialogUi::TWhat::Folder);
  EXPECT_EQ(ui_->asked[0].texts[0],
            "Please select the folder that contains the PIC programmer you want the IDE to use:");
  ui_->Cancel();
  w.ButtonManual()->click();
  EXPECT_EQ(w.LabelPath()->text(), "/opt/My Tools") << "a cancelled browser changes nothing";
}

TEST_F(Wizard, ThePathAfterCloseIsTheKitLoaderFolderOrAConfirmedSearchResult) {
  fs::create_directories(dir_.file("kit/bin/bootloader"));
  dir_.write("tree/tools/pk2cmd", "");
  wizard_->SearchRoots = {dir_.file("tree")};
  struct Case {
    std::string file;
    bool confirm;
    std::string path;
  };
  const Case cases[] = {
      {"CVLoader", true, dir_.file("kit/bin/bootloader")},
      {"pk2cmd", true, dir_.file("tree/tools")},
      {"pk2cmd", false, ide::kNotDefined},
      {"nosuch", true, ide::kNotDefined},
  };
  for (const Case& c : cases) {
    ui_->asked.clear();
    if (!c.confirm) ui_->Press(ide::kIdNo);
    wizard_->EditExeName()->setText(QString::fromStdString(c.file));
    wizard_->PathPending = true;
    wizard_->FindPathAfterClose();
    EXPECT_EQ(wizard_->LabelPath()->text().toStdString(), c.path) << c.file << c.confirm;
    EXPECT_FALSE(wizard_->PathPending);
    EXPECT_EQ(Messages().size(), c.path == dir_.file("tree/tools") || !c.confirm ? 1u : 0u)
        << "a found program is confirmed by the user";
  }
}

TEST(ComPicker, ListsThePortsOrSaysThereAreNone) {
  cvtest::OffscreenApp();
  struct Case {
    std::vector<std::string> ports;
    std::vector<std::string> items;
    bool enabled;
    std::string selected;
  };
  const Case cases[] = {
      {{"/dev/ttyUSB0", "/dev/ttyS4"}, {"/dev/ttyUSB0", "/dev/ttyS4"}, true, "/dev/ttyUSB0"},
      {{}, {"No com ports found"}, false, ""},
  };
  for (const Case& c : cases) {
    ide::TFormSelectCom picker;
    picker.PortSource = [&] { return c.ports; };
    picker.show();
    QApplication::processEvents();
    EXPECT_EQ(picker.windowTitle(), "COM Port");
    std::vector<std::string> items;
    for (int i = 0; i < picker.Combo()->count(); ++i)
      items.push_back(picker.Combo()->itemText(i).toStdString());
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(picker.Combo()->isEnabled(), c.enabled);
    EXPECT_TRUE(picker.ButtonOk()->isDefault());
    if (c.enabled) {
      EXPECT_TRUE(cvtest::SaveScreenshot(picker, "programmer_com_picker"));
    }
    picker.ButtonOk()->click();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.SelectedPort, c.selected);
  }
}

class FolderSearch : public ::testing::Test, private TApplicationFirst {
 protected:
  cvtest::ScratchDir dir_;
};

TEST_F(FolderSearch, FindsTheFolderAndClosesItself) {
  dir_.write("tree/a/b/target", "");
  dir_.write("tree/c/other", "");
  ide::TFormFolderSearch window;
  window.FileName = "TARGET";
  window.Roots = {dir_.file("tree")};
  window.SetCaption(ide::kSearchingForProgrammer);
  EXPECT_EQ(window.windowTitle(), "Folder Search");
  EXPECT_EQ(window.exec(), QDialog::Accepted);
  EXPECT_TRUE(window.Found);
  EXPECT_EQ(window.FoundFolder, dir_.file("tree/a/b"));
  EXPECT_FALSE(window.Searching());
  EXPECT_TRUE(window.LabelCaption()->text().isEmpty()) << "closing clears the caption";
}

TEST_F(FolderSearch, CancelStopsTheSearchAndLeavesNothingFound) {
  // A root big enough that the walk is still running when Cancel is pressed, with the file last.
  dir_.write("zz/target", "");
  ide::TFormFolderSearch window;
  window.FileName = "target";
  window.Roots = {"/usr", dir_.file("zz")};
  QTimer::singleShot(0, &window, [&] {
    EXPECT_TRUE(window.Searching());
    EXPECT_EQ(window.LabelCaption()->text(), "Searching for folder, please wait...");
    window.ButtonCancel()->click();
  });
  EXPECT_EQ(window.exec(), QDialog::Rejected);
  EXPECT_FALSE(window.Found);
  EXPECT_TRUE(window.FoundFolder.empty());
  EXPECT_FALSE(window.Searching());
}

}  // namespace
