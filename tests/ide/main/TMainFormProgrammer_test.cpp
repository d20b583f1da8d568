// The main window's programmer commands, offscreen, with a stand-in cvloader of ours in a scratch
// kit folder: the program command starts it with the file's HEX and device (event 257, event 32,
// the 500 ms wait, event 33 not before the poll's count-down), a loader that never ends holds
// event 33 back, a plug-in that answers event 257 programs instead, the Build drop-down with its
// programmers and programming plug-ins, a second click that edits the current entry, the
// installation of a programmer.ini entry through the wizard, the loader's information runs and
// buttons, and the redirect submenu's items with a plug-in's VHBoards folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cOS.h"
#include "gui/cDesktop.h"
#include "gui/cDialogs.h"
#include "gui/cScriptedDialogUi.h"
#include "ide/compile/TCompilerInterface.h"
#include "ide/compile/TFormOptions.h"
#include "ide/editor/qsci/TSynMemo.h"
#include "ide/main/TMainForm.h"
#include "ide/main/TMainFormProgrammer.h"
#include "ide/main/cMainSettings.h"
#include "ide/plugins/cPluginMgr.h"
#include "ide/programmer/TFormAddProgrammer.h"
#include "ide/programmer/cProgrammer.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "support/BootloaderSim.h"
#include "support/EnvGuard.h"
#include "support/LoaderCases.h"
#include "support/OffscreenApp.h"
#include "support/Screenshots.h"
#include "support/TestPaths.h"

namespace {

using ide::TMainForm;

struct TApplicationFirst {
  TApplicationFirst() { cvtest::OffscreenApp(); }
};

class ProgrammerWindow : public ::testing::Test, private TApplicationFirst {
 protected:
  ProgrammerWindow() {
    env_.set("XDG_CONFIG_HOME", dir_.file("config"));
    env_.set("XDG_DATA_HOME", dir_.file("data"));
    env_.set("XDG_RUNTIME_DIR", dir_.path());
    env_.set("CORVANE_IPC_FOLDER", dir_.file("ipc"));
    dir_.write("kit/local.token", "");
    cv::SetProgramFolder(dir_.file("kit"));
    cv::ResetDodevurerTable();
    previousDesktop_ = ide::SetDesktop(std::make_unique<ide::TRecordingDesktop>());
    auto scripted = std::make_unique<ide::TScriptedDialogUi>();
    ui_ = scripted.get();
    scope_ = std::make_unique<ide::TScopedDialogUi>(std::move(scripted));
  }
  ~ProgrammerWindow() override {
    if (form_) {
      ide::TProcess& started = form_->Programmer().started;
      if (started.pid > 0 && ide::IsProcessRunning(started)) kill(started.pid, SIGKILL);
    }
    form_.reset();
    scope_.reset();
    ide::SetDesktop(std::move(previousDesktop_));
    cv::SetProgramFolder("");
    cv::ResetDodevurerTable();
  }
  // The kit's loader: records its arguments, one per line, then runs the tail of the script.
  std::string Loader(const std::string& tail) {
    loader_ = dir_.write(
        "kit/bin/bootloader/cvloader",
        "#!/bin/sh\n: > \"$0.args.tmp\"\nfor a in \"$@\"; do echo \"$a\" >> \"$0.args.tmp\"; done\n"
        "mv \"$0.args.tmp\" \"$0.args\"\n" +
            tail);
    chmod(loader_.c_str(), 0755);
    return loader_;
  }
  std::vector<std::string> LoaderArgs() {
    EXPECT_TRUE(Until([&] { return plat::FileExists(loader_ + ".args"); }));
    std::string text;
    plat::ReadFileBytes(loader_ + ".args", text);
    return plat::Split(plat::TrimRight(text), '\n');
  }
  TMainForm& Start(std::vector<std::string> files = {}) {
    store_ = std::make_unique<plat::Settings>(dir_.file("registry.ini"));
    store_->WriteInteger(ide::kIdeKey, "ZRQVTU", 0);
    form_ = std::make_unique<TMainForm>(*store_, files);
    form_->LoadFromRegistry();
    form_->show();
    QApplication::processEvents();
    // The untitled file a start without files opens; these tests open their own.
    if (form_->OpenFiles() == std::vector<std::string>{"Untitled.1"}) form_->CloseCurrent(false);
    ide::TProgrammerHooks& hooks = form_->Programmer().hooks;
    hooks.raiseEvent = [this](int event) { events_.push_back(event); };
    hooks.beforeProgram = [this] {
      events_.push_back(ide::pevBeforeProgram);
      return pluginAnswers_;
    };
    hooks.searchFolder = [this](const std::string& file) -> std::optional<std::string> {
      searched_.push_back(file);
      return std::nullopt;
    };
    return *form_;
  }
  bool Until(const std::function<bool()>& done, int timeoutMs = 4000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
      if (t.elapsed() > timeoutMs) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
  }
  // An action's enabled state as it shows once its toolbar item is made visible.
  static bool ShownEnabled(QAction* action) {
    const bool visible = action->isVisible();
    action->setVisible(true);
    const bool enabled = action->isEnabled();
    action->setVisible(visible);
    return enabled;
  }
  bool Has(int event) const { return std::find(events_.begin(), events_.end(), event) != events_.end(); }
  std::string Status() const { return form_->StatusPanel(0)->text().toStdString(); }
  // The captions of the drop-down after it opened; "-" for a separator, "*" before a checked item.
  std::vector<std::string> DropDown() {
    QMenu* menu = form_->Programmer().buildDropDown;
    emit menu->aboutToShow();
    std::vector<std::string> out;
    for (QAction* a : menu->actions())
      out.push_back(a->isSeparator() ? "-" : (a->isChecked() ? "*" : "") + a->text().toStdString());
    return out;
  }
  QAction* DropDownItem(const std::string& caption) {
    for (QAction* a : form_->Programmer().buildDropDown->actions())
      if (a->text().toStdString() == caption) return a;
    return nullptr;
  }
  // Runs body on the next modal window (the wizard) once it is shown.
  void OnWizard(std::function<void(ide::TFormAddProgrammer&)> body) {
    QTimer::singleShot(0, [body] {
      auto* wizard = qobject_cast<ide::TFormAddProgrammer*>(QApplication::activeModalWidget());
      ASSERT_NE(wizard, nullptr);
      body(*wizard);
    });
  }

  cvtest::ScratchDir dir_;
  cvtest::EnvGuard env_;
  std::unique_ptr<ide::TDesktop> previousDesktop_;
  ide::TScriptedDialogUi* ui_ = nullptr;
  std::unique_ptr<ide::TScopedDialogUi> scope_;
  std::unique_ptr<plat::Settings> store_;
  std::unique_ptr<TMainForm> form_;
  std::string loader_;
  std::vector<int> events_;
  std::vector<std::string> searched_;
  bool pluginAnswers_ = false;
};

TEST_F(ProgrammerWindow, ProgramStartsTheKitLoaderWithTheHexAndDeviceAndRaisesItsEndAfterTheCountDown) {
  Loader("exit 0\n");  // a loader that ends at once
  const std::string source = dir_.write("src/my dir/blink.bas", "' blink\r\n");
  const std::string hex = dir_.write("src/my dir/blink.hex", ":00000001FF\r\n");
  TMainForm& form = Start({source});
  form.EditorHooks().explorerDevice = [] { return std::string("18F25K22"); };
  // The loader entry ("[not-defined]" at first start) was repaired from the kit when shown.
  EXPECT_EQ(ide::Programmers().Path(), dir_.file("kit/bin/bootloader"));
  EXPECT_TRUE(ShownEnabled(form.Action("LoaderVerify")));

  QElapsedTimer clock;
  clock.start();
  form.Action("Program")->trigger();
  EXPECT_GE(clock.elapsed(), 450) << "the wait before the loader starts";
  EXPECT_EQ(LoaderArgs(), (std::vector<std::string>{hex, "-ccorvane", "-dtr=on", "-mcu=18F25K22",
                                                    "-bid=" + std::to_string(cv::GetDodevurerBoardId())}));
  EXPECT_EQ(events_, (std::vector<int>{ide::pevBeforeProgram, ide::pevProgrammerStarted}));
  EXPECT_TRUE(form.Programmer().timerPollLoader->isActive());
  EXPECT_TRUE(searched_.empty());

  ASSERT_TRUE(Until([&] { return Has(ide::pevProgrammerEnded); }, 5000));
  EXPECT_GE(clock.elapsed(), 1900) << "event 33 comes after four ticks of the poll";
  EXPECT_FALSE(form.Programmer().timerPollLoader->isActive());
  EXPECT_EQ(form.Programmer().started.pid, 0) << "the ended loader's record is cleared";
}

// F10 as the user presses it in the editor: the toolsuite compiles the page into its HEX file,
// then the kit loader receives that file and the page's device.
TEST_F(ProgrammerWindow, F10CompilesThePageAndHandsItsNewHexToTheKitLoader) {
  Loader("exit 0\n");
  const std::string suite = dir_.file("kit/bin/dodevurer/corvane16/tsCorvane16");
  dir_.write("kit/bin/dodevurer/corvane16/tsCorvane16", "");
  std::filesystem::copy_file(cvtest::ToolPath("ts_results"), suite,
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::permissions(suite, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
  cv::ResetDodevurerTable();
  ASSERT_TRUE(cv::SelectDodevurer("Corvane 16"));
  // The stand-in toolsuite writes the HEX file and a report of success.
  env_.set("CVTEST_OUTPUTS", ".hex");
  env_.unset("CVTEST_MODE");
  env_.set("CVTEST_QVE", dir_.write("report.qve",
                                    "SUCCESS\r\nDEVICE,24HJ128GP502,80\r\nROM,1234,32768\r\n"
                                    "RAM,56,8192\r\n"));
  const std::string source = dir_.write("src/my dir/blink.c", "int main(void) { return 0; }\n");
  const std::string hex = dir_.file("src/my dir/blink.hex");
  TMainForm& form = Start({source});
  form.EditorHooks().explorerDevice = [] { return std::string("24HJ128GP502"); };
  form.Programmer().loaderWaitMs = 0;
  ASSERT_FALSE(plat::FileExists(hex));

  QKeyEvent press(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
  QApplication::sendEvent(&form.UpperView(), &press);
  EXPECT_TRUE(plat::FileExists(hex)) << "compiled first";
  EXPECT_EQ(LoaderArgs(), (std::vector<std::string>{hex, "-ccorvane", "-dtr=on", "-mcu=24HJ128GP502",
                                                    "-bid=" + std::to_string(cv::GetDodevurerBoardId())}));
  EXPECT_TRUE(Has(ide::pevProgrammerStarted));
}

TEST_F(ProgrammerWindow, ALoaderThatStillRunsHoldsItsEndEventBack) {
  Loader("exec sleep 30\n");
  const std::string source = dir_.write("src/blink.bas", "' blink\r\n");
  dir_.write("src/blink.hex", ":00000001FF\r\n");
  TMainForm& form = Start({source});
  form.Programmer().loaderWaitMs = 0;
  form.Action("Program")->trigger();
  ASSERT_EQ(LoaderArgs().size(), 5u);
  EXPECT_FALSE(Until([&] { return Has(ide::pevProgrammerEnded); }, 2600)) << "the loader still runs";
  EXPECT_TRUE(form.Programmer().timerPollLoader->isActive());
  kill(form.Programmer().started.pid, SIGTERM);
  EXPECT_TRUE(Until([&] { return Has(ide::pevProgrammerEnded); }, 1500));
}

TEST_F(ProgrammerWindow, APluginThatAnswersTheProgramEventStartsNothing) {
  Loader("exit 0\n");
  const std::string source = dir_.write("src/blink.bas", "' blink\r\n");
  dir_.write("src/blink.hex", ":00000001FF\r\n");
  TMainForm& form = Start({source});
  pluginAnswers_ = true;
  form.Action("Program")->trigger();
  EXPECT_EQ(events_, std::vector<int>{ide::pevBeforeProgram});
  EXPECT_FALSE(plat::FileExists(loader_ + ".args"));
  EXPECT_FALSE(form.Programmer().timerPollLoader->isActive());
  EXPECT_EQ(form.Programmer().started.pid, 0);
}

TEST_F(ProgrammerWindow, AProgrammerThatCannotBeFoundIsReportedInTheStatusLine) {
  const std::string source = dir_.write("src/blink.bas", "' blink\r\n");
  dir_.write("src/blink.hex", ":00000001FF\r\n");
  TMainForm& form = Start({source});
  ide::Programmers().Add("PICkit 2", ide::kNotDefined, "", "-f$hex-filename$", "pk2cmd");
  ide::Programmers().Select("PICkit 2");
  form.Action("Program")->trigger();
  EXPECT_EQ(searched_, std::vector<std::string>{"pk2cmd"});
  EXPECT_EQ(Status(), "Unable to locate programmer");
  EXPECT_EQ(form.StatusPictureIndex(), ide::spError);
  EXPECT_EQ(form.CurrentItem()->statusMessage, "Unable to locate programmer");
  EXPECT_EQ(ide::Programmers().Path(), ide::kNotDefined) << "a search without a result changes nothing";
}

TEST_F(ProgrammerWindow, TheBuildDropDownListsTheProgrammersAndThePluginsThatProgram) {
  // A plug-in that can program, in the user plug-in folder.
  ide::TPlugin d;
  d.Caption = "Board Sim";
  d.CanProgram = true;
  d.Program = "/bin/true";
  std::filesystem::create_directories(cv::UserPluginFolder());
  ASSERT_TRUE(d.SaveToFile(cv::UserPluginFolder() + "/sim.zrp"));
  Loader("exit 0\n");
  TMainForm& form = Start();
  ide::Programmers().Add("PICkit 2", "/opt/pk2", "", "-f$hex-filename$", "pk2cmd");

  EXPECT_EQ(DropDown(), (std::vector<std::string>{"Options", "-", "*Corvane Loader", "Corvane XBee Loader",
                                                  "-", "PICkit 2", "-", "Board Sim"}));
  QMenu* menu = form.Programmer().buildDropDown;
  menu->popup(form.mapToGlobal(QPoint(0, 0)));
  QApplication::processEvents();
  EXPECT_TRUE(cvtest::SaveScreenshot(*menu, "programmer_build_dropdown"));
  menu->hide();

  DropDownItem("PICkit 2")->trigger();
  EXPECT_EQ(ide::Programmers().DisplayName(), "PICkit 2");
  EXPECT_EQ(events_, std::vector<int>{ide::pevProgrammerSelected});
  EXPECT_FALSE(ShownEnabled(form.Action("LoaderVerify"))) << "the loader is no longer the programmer";
  EXPECT_EQ(DropDown()[5], "*PICkit 2") << "opened again: refilled with the new choice";

  // The plug-in takes over: no programmer is checked, the plug-in is.
  DropDownItem("Board Sim")->trigger();
  EXPECT_TRUE(ide::Programmers().PluginRedirect);
  EXPECT_EQ(ide::Programmers().PluginRedirectName, "Board Sim");
  EXPECT_EQ(events_, (std::vector<int>{ide::pevProgrammerSelected, ide::pevProgrammerSelected}));
  EXPECT_EQ(DropDown(), (std::vector<std::string>{"Options", "-", "Corvane Loader", "Corvane XBee Loader",
                                                  "-", "PICkit 2", "-", "*Board Sim"}));
  // A redirect name that matches no caption exactly is switched off when the list opens.
  ide::Programmers().PluginRedirectName = "board sim";
  EXPECT_EQ(DropDown()[5], "*PICkit 2");
  EXPECT_FALSE(ide::Programmers().PluginRedirect);

  // Back to the loader: its buttons follow.
  DropDownItem("Corvane Loader")->trigger();
  EXPECT_TRUE(ShownEnabled(form.Action("LoaderVerify")));
  ide::Programmers().PluginRedirectName = "Board Sim";
  ide::Programmers().PluginRedirect = true;
  form.UpdateLoaderButtons();
  EXPECT_FALSE(ShownEnabled(form.Action("LoaderVerify"))) << "a plug-in programs: the loader buttons are off";
}

TEST_F(ProgrammerWindow, ASecondClickOnTheCurrentProgrammerEditsItsParameters) {
  Loader("exit 0\n");
  Start();
  std::string caption;
  int page = -1;
  OnWizard([&](ide::TFormAddProgrammer& wizard) {
    caption = wizard.windowTitle().toStdString();
    page = wizard.ActivePage();
    EXPECT_EQ(wizard.EditParams()->text().toStdString(), ide::kLoaderParams);
    EXPECT_FALSE(wizard.ButtonBack()->isEnabled()) << "the page it was opened at";
    EXPECT_EQ(wizard.ButtonCancel()->text(), "Finished");
    wizard.EditParams()->setText("$long-hex-filename$ -b115200");
    wizard.ButtonCancel()->click();
  });
  DropDown();
  DropDownItem("Corvane Loader")->trigger();
  EXPECT_EQ(caption, "Editing Corvane Loader");
  EXPECT_EQ(page, ide::wpParams);
  EXPECT_EQ(ide::Programmers().Current().Params, "$long-hex-filename$ -b115200");
  EXPECT_EQ(ide::Programmers().Find("Corvane Loader")->Params, "$long-hex-filename$ -b115200");
  EXPECT_EQ(ide::Programmers().Path(), dir_.file("kit/bin/bootloader")) << "path and file name stay";
}

TEST_F(ProgrammerWindow, InstallingAProgrammerIniEntryAddsSelectsAndStoresIt) {
  Loader("exit 0\n");
  dir_.write(
      "kit/programmer.ini",
      "[USB Loader]\r\nDisplay=My Loader\r\nFilename=cvloader\r\nParams=$long-hex-filename$ -c<COM#>\r\n");
  TMainForm& form = Start();
  form.Programmer().wizard = new ide::TFormAddProgrammer(ide::Programmers(), &form);
  form.Programmer().wizard->ComPorts = [] { return std::vector<std::string>{"/dev/ttyUSB3"}; };
  ui_->Press(QDialog::Accepted);  // Ok in the COM picker
  OnWizard([](ide::TFormAddProgrammer& wizard) {
    ASSERT_EQ(wizard.ListAvailable()->count(), 1);
    wizard.ButtonNext()->click();
  });
  form.Action("InstallProgrammer")->trigger();
  const ide::TProgrammerObject* entry = ide::Programmers().Find("My Loader");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Params, "$long-hex-filename$ -c/dev/ttyUSB3");
  EXPECT_EQ(entry->Filename, "cvloader");
  EXPECT_EQ(entry->Path, dir_.file("kit/bin/bootloader")) << "the kit loader needs no search";
  EXPECT_EQ(ide::Programmers().DisplayName(), "My Loader");
  EXPECT_EQ(events_, std::vector<int>{ide::pevProgrammerAdded});
  EXPECT_FALSE(ShownEnabled(form.Action("LoaderInformation")));

  // The list is written when the window goes.
  form_.reset();
  EXPECT_EQ(store_->ReadInteger(ide::kAvailableProgrammerKey, "Count", 0), 3);
  EXPECT_EQ(store_->ReadString(std::string(ide::kAvailableProgrammerKey) + "\\2", "DisplayName", ""),
            "My Loader");
  EXPECT_EQ(store_->ReadString(ide::kCurrentProgrammerKey, "DisplayName", ""), "My Loader");
}

TEST_F(ProgrammerWindow, TheLoaderRunsPassTheirSuffixesAndTheViewItemFollowsTheLoader) {
  Loader("exec sleep 30\n");
  const std::string source = dir_.write("src/blink.bas", "' blink\r\n");
  TMainForm& form = Start({source});
  form.PopViewPopup();
  EXPECT_TRUE(form.Action("ViewLoaderInfo")->isVisible());
  form.Action("LoaderVerify")->trigger();
  EXPECT_EQ(LoaderArgs(), (std::vector<std::string>{dir_.file("src/blink.hex"), "-iverify"}));
  EXPECT_FALSE(form.Programmer().timerPollLoader->isActive()) << "an information run is not polled";
  // The next run closes the running one first.
  const pid_t first = form.Programmer().started.pid;
  std::filesystem::remove(loader_ + ".args");
  form.Action("ViewLoaderInfo")->trigger();
  EXPECT_EQ(LoaderArgs(), (std::vector<std::string>{dir_.file("src/blink.hex"), "-i"}));
  EXPECT_NE(form.Programmer().started.pid, first);
  EXPECT_NE(kill(first, 0), 0) << "the first loader was closed";

  // Without the tool the item hides and a run reports it.
  kill(form.Programmer().started.pid, SIGKILL);
  std::filesystem::remove(loader_);
  form.PopViewPopup();
  EXPECT_FALSE(form.Action("ViewLoaderInfo")->isVisible());
  form.Action("LoaderErase")->trigger();
  EXPECT_EQ(searched_, std::vector<std::string>{"cvloader"});
  EXPECT_EQ(Status(), "Unable to locate loader");
}

TEST_F(ProgrammerWindow, TheRedirectSubmenuOffersDefaultParameterSetsAndTheBoardsOfThePlugin) {
  ide::TPlugin d;
  d.Caption = "Board Sim";
  d.CanProgram = true;
  d.Program = "/bin/true";
  const std::string folder = cv::UserPluginFolder() + "/sim";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(d.SaveToFile(folder + "/sim.zrp"));
  const std::string a = folder + "/VHBoards/alpha.dsn";
  const std::string b = folder + "/VHBoards/beta.DSN";
  std::filesystem::create_directories(folder + "/VHBoards");
  for (const std::string& f : {a, b, folder + "/VHBoards/notes.txt"}) plat::WriteFileAtomic(f, "");
  const std::string source = dir_.write("src/blink.bas", "' blink\r\n");
  dir_.write("src/blink.cvp", "[Board Sim]\r\nParamDefaultName= Default board \r\n");
  TMainForm& form = Start({source});
  std::vector<std::string> clicks;
  const auto standard = form.Programmer().hooks.redirectParamClick;
  form.Programmer().hooks.redirectParamClick = [&](const std::string& plugin, const std::string& hint) {
    clicks.push_back(plugin + "|" + hint);
  };

  QMenu submenu;
  // The parameter set naming alpha.dsn (in another letter case) stands for its board item.
  form.FillRedirectSubmenu("Board Sim", form.CurrentItem(), {"/boards/Custom One.dsn", plat::UpperAscii(a)},
                           &submenu);
  std::vector<std::string> items;
  for (QAction* act : submenu.actions())
    items.push_back(act->isSeparator() ? "-"
                                       : act->text().toStdString() + "|" + act->statusTip().toStdString());
  EXPECT_EQ(items, (std::vector<std::string>{"Default board|", "-", "Custom One|/boards/Custom One.dsn",
                                             "ALPHA|" + plat::UpperAscii(a), "-", "beta|" + b}));
  EXPECT_TRUE(TMainForm::SubmenuHasHint(b, &submenu));
  EXPECT_FALSE(TMainForm::SubmenuHasHint(folder + "/VHBoards/notes.txt", &submenu));
  submenu.actions().back()->trigger();
  EXPECT_EQ(clicks, std::vector<std::string>{"Board Sim|" + b});

  // The window's own click: the plug-in becomes the redirect and the file keeps the choice.
  form.Programmer().hooks.redirectParamClick = standard;
  submenu.actions()[2]->trigger();
  EXPECT_TRUE(ide::Programmers().PluginRedirect);
  EXPECT_EQ(ide::Programmers().PluginRedirectName, "Board Sim");
  EXPECT_EQ(plat::IniFile(dir_.file("src/blink.cvp")).ReadString("Board Sim", "ParamSelected", ""),
            "/boards/Custom One.dsn");
  EXPECT_FALSE(ShownEnabled(form.Action("LoaderRead")));
}

// The Programmer page of the compile and program options works on the window's list.
TEST_F(ProgrammerWindow, TheOptionsPageSelectsEditsAndRemovesEntries) {
  Loader("exit 0\n");
  TMainForm& form = Start();
  ide::TProgrammerPage& page = form.OptionsDialog()->Programmers();
  ide::Programmers().Add("PICkit 2", "/opt/pk2", "", "-f$hex-filename$", "pk2cmd");
  EXPECT_EQ(page.listNames(),
            (std::vector<std::string>{"Corvane Loader", "Corvane XBee Loader", "PICkit 2"}));
  page.select("PICkit 2");
  EXPECT_EQ(page.currentName(), "PICkit 2");
  EXPECT_FALSE(ShownEnabled(form.Action("LoaderErase")));

  // Edit opens the wizard at the program file with the entry filled in.
  OnWizard([](ide::TFormAddProgrammer& wizard) {
    EXPECT_EQ(wizard.ActivePage(), ide::wpExecutable);
    EXPECT_EQ(wizard.EditExeName()->text(), "pk2cmd");
    wizard.EditExeName()->setText("pk3cmd");
    wizard.ButtonNext()->click();
    EXPECT_EQ(wizard.LabelPath()->text(), "/opt/pk2");
    wizard.ButtonNext()->click();
    wizard.EditParams()->setText("-f$long-hex-filename$");
    wizard.ButtonCancel()->click();
  });
  page.edit();
  EXPECT_EQ(ide::Programmers().Find("PICkit 2")->Filename, "pk3cmd");
  EXPECT_EQ(ide::Programmers().Current().Params, "-f$long-hex-filename$");

  EXPECT_TRUE(events_.empty()) << "neither a choice in the list nor an edit raises an event";

  form.OptionsDialog()->FillProgrammerList();
  form.OptionsDialog()->ButtonRemoveProgrammerClick();  // confirmed with Yes
  EXPECT_EQ(page.currentName(), "Corvane Loader") << "removing the current entry selects the loader";
  EXPECT_EQ(page.listNames(), (std::vector<std::string>{"Corvane Loader", "Corvane XBee Loader"}));
  EXPECT_TRUE(ShownEnabled(form.Action("LoaderErase")));
  EXPECT_EQ(events_, std::vector<int>{ide::pevProgrammerRemoved}) << "raised once";
}

TEST_F(ProgrammerWindow, ClosingTheWindowClosesTheLoaderStartedLast) {
  Loader("exec sleep 30\n");
  const std::string source = dir_.write("src/blink.bas", "' blink\r\n");
  TMainForm& form = Start({source});
  form.Action("LoaderInformation")->trigger();
  ASSERT_EQ(LoaderArgs(), (std::vector<std::string>{dir_.file("src/blink.hex"), "-iinformation"}));
  const pid_t pid = form.Programmer().started.pid;
  ASSERT_GT(pid, 0);
  form_.reset();
  EXPECT_NE(kill(pid, 0), 0) << "the loader was closed and reaped";
}

// The kit's own cvloader, started by the program command, programs the simulated bootloader on a
// pseudo-terminal; the poll then sees it end.
TEST_F(ProgrammerWindow, TheKitLoaderProgramsTheSimulatedBoardFromTheProgramCommand) {
  const cvtest::FamilyCase f = cvtest::FamilyCaseFor(4);
  cvtest::BootloaderSim sim(f.device);
  sim.flash = f.deviceFlash;
  std::filesystem::create_directories(dir_.file("kit/bin/bootloader"));
  std::filesystem::create_symlink(cvtest::KitDir() + "/bin/bootloader/cvloader",
                                  dir_.file("kit/bin/bootloader/cvloader"));
  const std::string source = dir_.write("src/board test.bas", "' blink\r\n");
  dir_.write("src/board test.hex", cvtest::MakeHex(f.hex));
  TMainForm& form = Start({source});
  form.EditorHooks().explorerDevice = [] { return std::string("18F25K22"); };
  // The loader entry names the board's port in place of the USB discovery.
  ide::TProgrammer& list = ide::Programmers();
  ASSERT_EQ(list.Path(), dir_.file("kit/bin/bootloader"));
  list.UpdateCurrent(list.Path(), list.Filename(),
                     "$long-hex-filename$ -c" + sim.SlavePath() + " -mcu=$target-device$");
  form.Programmer().loaderWaitMs = 0;
  sim.Start();
  form.Action("Program")->trigger();
  ASSERT_TRUE(Until([&] { return Has(ide::pevProgrammerEnded); }, 30000));
  sim.Stop();
  EXPECT_EQ(cvtest::OneSyncRequest(sim.Received()), f.programmingRun)
      << cvtest::HexBytes(cvtest::OneSyncRequest(sim.Received()));
  const auto flash = sim.Flash();
  for (const auto& [address, value] : f.flashAfter) {
    ASSERT_TRUE(flash.count(address)) << std::hex << address;
    EXPECT_EQ(flash.at(address), value) << std::hex << address;
  }
}

}  // namespace
