// The main window's editor offscreen: the function keys and Ctrl+Tab in either view, the events
// that reach the plug-ins and the explorer, the Edit menu's commands through the shared actions
// with copy also as RTF, the context menu's items per state, the programmer submenu's rules and
// its items from a real redirect plug-in, the current page's other file names and device, and the
// toolbar's Print written to a PDF file.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <filesystem>

#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cOS.h"
#include "compiler/driver/cProject.h"
#include "gui/cDesktop.h"
#include "gui/cScriptedDialogUi.h"
#include "ide/editor/qsci/TFormEditorOptions.h"
#include "ide/editor/qsci/TFormPreview.h"
#include "ide/editor/qsci/TSynMemo.h"
#include "ide/main/TMainForm.h"
#include "ide/main/TMainFormProgrammer.h"
#include "ide/main/cEditorMenu.h"
#include "ide/plugins/cPlugin.h"
#include "ide/plugins/cPluginParams.h"
#include "ide/programmer/cProgrammer.h"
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

class EditorWindow : public ::testing::Test, private TApplicationFirst {
 protected:
  EditorWindow() {
    env_.set("XDG_CONFIG_HOME", dir_.file("config"));
    env_.set("XDG_DATA_HOME", dir_.file("data"));
    dir_.write("kit/local.token", "");
    for (const std::string p : {"Corvane08", "tsCorvane16"})
      dir_.write("kit/bin/dodevurer/" + cv::DodevurerFolderWord(p) + "/" + p, "CORVANE-FILE-VERSION:9.8.7.6");
    cv::SetProgramFolder(dir_.file("kit"));
    cv::ResetDodevurerTable();
    auto desktop = std::make_unique<ide::TRecordingDesktop>();
    previousDesktop_ = ide::SetDesktop(std::move(desktop));
  }
  ~EditorWindow() override {
    form_.reset();
    ide::SetDesktop(std::move(previousDesktop_));
    cv::SetProgramFolder("");
    cv::ResetDodevurerTable();
  }
  TMainForm& Start(std::vector<std::string> files) {
    form_ = std::make_unique<TMainForm>(store_, std::vector<std::string>{});
    form_->LoadFromRegistry();
    form_->show();
    QApplication::processEvents();
    // The untitled file a start without files opens; these tests open their own.
    if (form_->OpenFiles() == std::vector<std::string>{"Untitled.1"}) form_->CloseCurrent(false);
    for (const std::string& f : files) form_->OpenOrActivate(f);
    QApplication::processEvents();
    return *form_;
  }
  static void Key(QWidget& view, QEvent::Type type, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent event(type, key, mods);
    QApplication::sendEvent(&view, &event);
  }
  static void Press(QWidget& view, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Key(view, QEvent::KeyPress, key, mods);
    Key(view, QEvent::KeyRelease, key, mods);
  }

  cvtest::ScratchDir dir_;
  cvtest::EnvGuard env_;
  plat::Settings store_{dir_.file("registry.ini")};
  std::unique_ptr<TMainForm> form_;
  std::unique_ptr<ide::TDesktop> previousDesktop_;
};

TEST(EditorMenuRules, FunctionKeysRouteToTheirCommands) {
  EXPECT_STREQ(ide::CommandOfKey(Qt::Key_F9), ide::kCommandCompile);
  EXPECT_STREQ(ide::CommandOfKey(Qt::Key_F10), ide::kCommandCompileAndProgram);
  EXPECT_STREQ(ide::CommandOfKey(Qt::Key_F11), ide::kCommandProgram);
  EXPECT_STREQ(ide::CommandOfKey(Qt::Key_F12), ide::kCommandSyntaxCheck);
  for (int key : {Qt::Key_F8, Qt::Key_F3, Qt::Key_A}) EXPECT_EQ(ide::CommandOfKey(key), nullptr) << key;
}

TEST(EditorMenuRules, TheProgrammerSubmenuFollowsTheRedirectPlugin) {
  using ide::TProgrammerSubmenu;
  using ide::TRedirectPlugin;
  const TRedirectPlugin labcenter{"Labcenter VSM", {}, "", std::nullopt};
  const TRedirectPlugin other{"Other Programmer", {}, "Boards", 3};
  const TRedirectPlugin withSets{"Sim", {"Board A", "Board B"}, "Simulator", 4};
  const TRedirectPlugin noImage{"Sim", {"Board A"}, "Simulator", std::nullopt};
  const TRedirectPlugin blankCaption{"Labcenter", {"Board A"}, "  ", 2};
  struct Case {
    const char* name;
    const TRedirectPlugin* plugin;
    bool pageOpen;
    TProgrammerSubmenu expected;
  } const cases[] = {
      {"not redirected", nullptr, true, {}},
      {"no page open", &withSets, false, {}},
      {"labcenter without sets", &labcenter, true, {true, "Virtual Hardware Boards", 1, "Labcenter VSM", {}}},
      {"another plug-in without sets", &other, true, {}},
      {"sets with caption and image", &withSets, true, {true, "Simulator", 4, "Sim", {"Board A", "Board B"}}},
      {"sets without an image", &noImage, true, {true, "Simulator", -1, "Sim", {"Board A"}}},
      {"a blank caption hides it", &blankCaption, true, {false, "  ", -1, "", {}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ide::ProgrammerSubmenu(c.plugin, c.pageOpen), c.expected) << c.name;
  EXPECT_EQ(ide::WithExtension("", ".hex"), "");
  EXPECT_EQ(ide::WithExtension("/p/blink.bas", ".hex"), "/p/blink.hex");
  EXPECT_EQ(ide::WithExtension("/p.d/blink", ".asm"), "/p.d/blink.asm");
}

TEST_F(EditorWindow, FunctionKeysCtrlTabAndTheNavigationKeysInEitherView) {
  const std::string a = dir_.write("src/a.bas", "' a\n"), b = dir_.write("src/b.bas", "' b\n"),
                    c = dir_.write("src/c.bas", "' c\n");
  TMainForm& form = Start({a, b, c});
  std::vector<std::string> ran;
  // The compile commands run too; their messages are answered by the script.
  const ide::TScopedDialogUi scripted(std::make_unique<ide::TScriptedDialogUi>());
  for (const ide::TKeyRoute& route : ide::FunctionKeyRoutes())
    QObject::connect(form.Action(route.command), &QAction::triggered,
                     [&ran, route] { ran.push_back(route.command); });
  // Every modifier combination runs the command, in the upper and in the lower view.
  Press(form.UpperView(), Qt::Key_F9);
  Press(form.LowerView(), Qt::Key_F10, Qt::ShiftModifier);
  Press(form.UpperView(), Qt::Key_F11, Qt::ControlModifier | Qt::AltModifier);
  Press(form.LowerView(), Qt::Key_F12);
  Press(form.UpperView(), Qt::Key_F8);
  EXPECT_EQ(ran, (std::vector<std::string>{"Compile", "CompileAndProgram", "Program", "SyntaxCheck"}));

  // Ctrl+Tab: the next page, after the last the first; each left file goes on the Back history.
  ASSERT_EQ(form.CurrentFile(), c);
  Press(form.UpperView(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(form.CurrentFile(), a);
  Press(form.LowerView(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(form.CurrentFile(), b);
  EXPECT_EQ(form.NavigationHistory().BackList.back(), a);
  // Not with a selection, nor with another modifier.
  form.UpperView().selectAll();
  Press(form.UpperView(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(form.CurrentFile(), b);
  form.UpperView().setSelection(0, 0, 0, 0);
  Press(form.UpperView(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(form.CurrentFile(), b);
  // The browser keys move in the navigation history.
  Press(form.UpperView(), Qt::Key_Back);
  EXPECT_EQ(form.CurrentFile(), a);
  Press(form.UpperView(), Qt::Key_Forward);
  EXPECT_EQ(form.CurrentFile(), b);
}

TEST_F(EditorWindow, ViewEventsReachThePluginsAndTheExplorerTimer) {
  const std::string a = dir_.write("src/a.bas", "Dim x As Byte\n");
  TMainForm& form = Start({a});
  std::vector<std::string> reported;
  int stops = 0, restarts = 0;
  form.EditorHooks().reportSelection = [&](const std::string& s) { reported.push_back(s); };
  form.EditorHooks().stopExplorerTimer = [&] { ++stops; };
  form.EditorHooks().restartExplorerTimer = [&] { ++restarts; };
  ide::TSynMemo& view = form.UpperView();
  view.setCursorPosition(0, 0);
  // Shift+Right three times: reported once, when Shift comes up.
  for (int i = 0; i < 3; ++i) {
    Key(view, QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
    Key(view, QEvent::KeyRelease, Qt::Key_Right, Qt::ShiftModifier);
  }
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(stops, 3);
  EXPECT_EQ(restarts, 0) << "arrow keys do not restart the explorer timer";
  Key(view, QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);  // the state before: Shift is now up
  ASSERT_EQ(reported, (std::vector<std::string>{"Dim"}));
  EXPECT_EQ(restarts, 1);
  Press(view, Qt::Key_End);
  EXPECT_EQ(restarts, 2);
  Press(view, Qt::Key_PageDown);
  EXPECT_EQ(restarts, 2);
  // A mouse button released in the lower view reports its selection.
  form.LowerView().selectAll();
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(form.LowerView().viewport(), &release);
  EXPECT_EQ(reported.back(), "Dim x As Byte\n");
  // The caret panel follows the selection.
  view.setCursorPosition(0, 4);
  QApplication::processEvents();
  EXPECT_EQ(form.StatusPanel(1)->text(), "Ln 1 : Col 5");
}

TEST_F(EditorWindow, EditCommandsActThroughTheSharedActionsAndCopyAlsoGivesRtf) {
  const std::string a = dir_.write("src/a.bas", "dim x as byte ' note\n");
  TMainForm& form = Start({a});
  int refreshes = 0;
  form.EditorHooks().explorerRefresh = [&] { ++refreshes; };
  ide::TSynMemo& view = form.UpperView();
  view.setSelection(0, 0, 0, 0);
  form.UpdateEditorStates();
  for (const char* name : {"EditCut", "EditCopy", "EditDelete", "EditUppercase"})
    EXPECT_FALSE(form.Action(name)->isEnabled()) << name << " without a selection";
  EXPECT_FALSE(form.Menu("Edit/Change C&ase")->menuAction()->isEnabled());
  EXPECT_TRUE(form.Action("EditSelectAll")->isEnabled());
  EXPECT_TRUE(form.Action("FilePrint")->isEnabled());
  EXPECT_TRUE(form.Action("FilePrintPreview")->isEnabled());

  view.setSelection(0, 0, 0, 5);  // "dim x"
  QApplication::processEvents();
  EXPECT_TRUE(form.Action("EditCopy")->isEnabled());
  EXPECT_TRUE(form.Menu("EditorPopup/Change C&ase")->menuAction()->isEnabled());
  form.Action("EditUppercase")->trigger();
  EXPECT_EQ(view.TextBytes(), "DIM X as byte ' note\n");
  EXPECT_EQ(refreshes, 1);
  form.Action("EditUndo")->trigger();
  EXPECT_EQ(view.TextBytes(), "dim x as byte ' note\n");

  // Copy: plain text and the same text as RTF, reserved words in their colour (blue).
  view.setSelection(0, 0, 0, 20);
  form.Action("EditCopy")->trigger();
  const QMimeData* copied = QApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->text(), "dim x as byte ' note");
  const std::string rtf = copied->data("text/rtf").toStdString();
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u) << rtf;
  EXPECT_NE(rtf.find("\\red0\\green0\\blue255"), std::string::npos) << "the reserved words' colour";
  EXPECT_NE(rtf.find("\\red0\\green128\\blue0"), std::string::npos) << "the comment's colour";
  EXPECT_NE(rtf.find("note"), std::string::npos);
  view.SetCopyAsRtf(false);
  form.Action("EditCopy")->trigger();
  EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasFormat("text/rtf"));
}

TEST_F(EditorWindow, TheContextMenuItemsFollowTheState) {
  const std::string a = dir_.write("src/a.bas", "' a\n");
  TMainForm& form = Start({a});
  auto shownEnabled = [](QAction* action) {
    const bool visible = action->isVisible();
    action->setVisible(true);
    const bool enabled = action->isEnabled();
    action->setVisible(visible);
    return enabled;
  };
  QAction* programmer = form.Menu("EditorPopup/PopupProgrammer")->menuAction();
  // The pop-up's own entry of the Debug Options submenu, as the user sees the pop-up.
  QAction* debug = nullptr;
  for (QAction* entry : form.Menu("EditorPopup")->actions())
    if (entry->menu() == form.Menu("EditorPopup/PopupDebugOptions") &&
        entry != form.Action("ViewDebugOptions"))
      debug = entry;
  ASSERT_NE(debug, nullptr);
  QAction* imc = form.Action("ViewIMC");
  QAction* remarks = form.Action("ViewRemarks");

  // Native toolsuite, nothing redirected, no results: the plain menu.
  ASSERT_TRUE(cv::SelectDodevurer("corvane 8"));
  form.PrepareEditorContextMenu();
  EXPECT_FALSE(programmer->isVisible());
  EXPECT_FALSE(debug->isVisible()) << "the debug options stay hidden for kinds 0 and 4";
  EXPECT_FALSE(form.Action("PopupResults")->isEnabled());
  EXPECT_TRUE(form.Action("PopupExplorer")->isChecked());
  // a.bas lies outside the user library and the includes: it may be copied there.
  EXPECT_TRUE(form.Action("PopupCopyToUserLibrary")->isEnabled());

  // Kind 6: the debug items hidden and disabled; View IMC and the remarks follow a.c.
  ASSERT_TRUE(cv::SelectDodevurer("corvane 16"));
  form.PrepareEditorContextMenu();
  EXPECT_FALSE(debug->isVisible());
  EXPECT_FALSE(shownEnabled(imc));
  EXPECT_FALSE(remarks->isEnabled());
  dir_.write("src/a.c", "int main;\n");
  form.PrepareEditorContextMenu();
  EXPECT_FALSE(debug->isVisible());
  EXPECT_TRUE(shownEnabled(debug));
  EXPECT_TRUE(shownEnabled(imc));
  EXPECT_TRUE(remarks->isEnabled());

  // Results to show, the explorer hidden, the page copyable, programming redirected.
  form.SetResultsQuery([] { return true; });
  form.HideExplorer();
  form.EditorHooks().canCopyToUserLibrary = [] { return true; };
  std::vector<std::string> clicked;
  form.EditorHooks().redirectPlugin = [] {
    return std::optional<ide::TRedirectPlugin>(
        ide::TRedirectPlugin{"Sim", {"/boards/Board A.dsn", "/boards/Board B.dsn"}, "Simulator", 2});
  };
  form.Programmer().hooks.redirectParamClick = [&](const std::string& plugin, const std::string& hint) {
    clicked.push_back(plugin + "|" + hint);
  };
  form.PrepareEditorContextMenu();
  EXPECT_TRUE(form.Action("PopupResults")->isEnabled());
  EXPECT_FALSE(form.Action("PopupResults")->isChecked());
  EXPECT_FALSE(form.Action("PopupExplorer")->isChecked());
  EXPECT_TRUE(form.Action("PopupCopyToUserLibrary")->isEnabled());
  ASSERT_TRUE(programmer->isVisible());
  EXPECT_EQ(programmer->text(), "Simulator");
  QMenu* sub = form.Menu("EditorPopup/PopupProgrammer");
  ASSERT_EQ(sub->actions().size(), 2);
  EXPECT_EQ(sub->toolTip(), "Sim");
  EXPECT_EQ(sub->actions()[1]->text(), "Board B");
  sub->actions()[1]->trigger();
  EXPECT_EQ(clicked, std::vector<std::string>{"Sim|/boards/Board B.dsn"})
      << "the plug-in and the item's hint";
  form.PrepareEditorContextMenu();  // opened again: refilled, not doubled
  EXPECT_EQ(sub->actions().size(), 2);
  // The explorer item shows it again; Close Page closes the page.
  form.Action("PopupExplorer")->trigger();
  EXPECT_TRUE(form.ExplorerShown());
  form.Action("PopupClosePage")->trigger();
  EXPECT_EQ(form.OpenFiles().size(), 1u) << "a new untitled page takes the last one's place";
  EXPECT_NE(form.CurrentFile(), a);
}

// The editor's programmer submenu with a real redirect plug-in: the same items the programmer
// module makes (the file's default parameter, the parameter sets, the boards beside the
// plug-in's descriptor), the chosen one checked by its hint wherever it stands, and a click that
// makes the plug-in the redirect and stores the choice folded.
TEST_F(EditorWindow, TheRedirectSubmenuComesFromTheProgrammerModuleAndStoresTheChoiceFolded) {
  ide::TPlugin d;
  d.Caption = "Board Sim";
  d.CanProgram = true;
  d.Program = "/bin/true";
  const std::string kit = dir_.file("kit");
  const std::string folder = cv::UserPluginFolder() + "/sim";
  ASSERT_EQ(folder, kit + "/Plugin/sim") << "a kit with its local token keeps the plug-ins in its folder";
  std::filesystem::create_directories(folder + "/VHBoards");
  ASSERT_TRUE(d.SaveToFile(folder + "/sim.zrp"));
  const std::string alpha = folder + "/VHBoards/alpha.dsn", beta = folder + "/VHBoards/beta.dsn";
  for (const std::string& f : {alpha, beta}) plat::WriteFileAtomic(f, "");
  const std::string source = dir_.write("src/blink.bas", "' blink\r\n");
  const std::string cvp =
      dir_.write("src/blink.cvp",
                 "[Board Sim]\r\nPopUpName=Boards\r\nParamDefaultName= Default board \r\n"
                 "Param0=$IDE/boards/Custom One.dsn\r\nParam1=/opt/boards/Field.dsn\r\n"
                 "Param2=" +
                     plat::UpperAscii(alpha) + "\r\nParamSelected=$IDE/boards/Custom One.dsn\r\n");
  TMainForm& form = Start({source});
  ide::Programmers().PluginRedirectName = "Board Sim";
  ide::Programmers().PluginRedirect = true;

  QMenu* sub = form.Menu("EditorPopup/PopupProgrammer");
  // The items as the submenu shows them: "-" a separator, "*" a check mark, then caption|hint.
  const auto shown = [&] {
    form.PrepareEditorContextMenu();
    sub->popup(QPoint(0, 0));  // opening it sets the check marks
    QApplication::processEvents();
    sub->hide();
    std::vector<std::string> items;
    for (QAction* a : sub->actions())
      items.push_back(a->isSeparator() ? "-"
                                       : (a->isChecked() ? "*" : "") + a->text().toStdString() + "|" +
                                             a->data().toString().toStdString());
    return items;
  };
  const std::string custom = kit + "/boards/Custom One.dsn";
  // The set naming alpha.dsn (in capitals) stands for that board's own item.
  EXPECT_EQ(shown(), (std::vector<std::string>{"Default board|", "-", "*Custom One|" + custom,
                                               "Field|/opt/boards/Field.dsn",
                                               "ALPHA|" + plat::UpperAscii(alpha), "-", "beta|" + beta}));
  ASSERT_TRUE(sub->menuAction()->isVisible());
  sub->popup(QPoint(0, 0));
  QApplication::processEvents();
  EXPECT_TRUE(cvtest::SaveScreenshot(*sub, "editor_redirect_submenu"));
  sub->hide();
  EXPECT_EQ(sub->title(), "Boards");
  EXPECT_EQ(sub->toolTip(), "Board Sim");
  // The programmer module's own submenu for the same plug-in and file holds the same items.
  QMenu own;
  std::vector<std::string> sets;
  ide::TPluginParams(source).Params("Board Sim", sets);
  form.FillRedirectSubmenu("Board Sim", form.CurrentItem(), sets, &own);
  ASSERT_EQ(own.actions().size(), sub->actions().size());
  for (qsizetype i = 0; i < own.actions().size(); ++i) {
    EXPECT_EQ(own.actions()[i]->text(), sub->actions()[i]->text()) << i;
    EXPECT_EQ(own.actions()[i]->data(), sub->actions()[i]->data()) << i;
  }
  // The Build drop-down checks the same plug-in, and no programmer.
  QMenu* dropDown = form.Programmer().buildDropDown;
  emit dropDown->aboutToShow();
  std::vector<std::string> checked;
  for (QAction* a : dropDown->actions())
    if (a->isChecked()) checked.push_back(a->text().toStdString());
  EXPECT_EQ(checked, std::vector<std::string>{"Board Sim"});

  // A click: the plug-in becomes the redirect, the file keeps the choice folded against the
  // plug-in folder (the boards lie below it), then the kit folder; the next opening checks it.
  struct Click {
    const char* caption;
    std::string stored;
  } const clicks[] = {
      {"beta", "$PLUGIN/sim/VHBoards/beta.dsn"},
      {"Field", "/opt/boards/Field.dsn"},  // outside the kit: as it is
      {"Custom One", "$IDE/boards/Custom One.dsn"},
      {"Default board", ""},
  };
  for (const Click& c : clicks) {
    shown();
    ide::Programmers().PluginRedirect = false;
    ide::Programmers().PluginRedirectName = "other";
    QAction* item = nullptr;
    for (QAction* a : sub->actions())
      if (a->text() == c.caption) item = a;
    ASSERT_NE(item, nullptr) << c.caption;
    item->trigger();
    EXPECT_TRUE(ide::Programmers().PluginRedirect) << c.caption;
    EXPECT_EQ(ide::Programmers().PluginRedirectName, "Board Sim") << c.caption;
    EXPECT_EQ(plat::IniFile(cvp).ReadString("Board Sim", "ParamSelected", "?"), c.stored) << c.caption;
    std::vector<std::string> marks;
    for (const std::string& i : shown())
      if (i.starts_with("*")) marks.push_back(i.substr(1, i.find('|') - 1));
    EXPECT_EQ(marks, std::vector<std::string>{c.caption}) << "checked after the click on " << c.caption;
  }
}

// A Labcenter plug-in keeps no parameter sets: its "Virtual Hardware Boards" submenu lists the
// boards of its VHBoards folder, and a click chooses one for the page.
TEST_F(EditorWindow, TheVirtualHardwareBoardsSubmenuListsThePluginsBoards) {
  ide::TPlugin d;
  d.Caption = "Labcenter VSM";
  d.CanProgram = true;
  d.Program = "/bin/true";
  const std::string folder = cv::UserPluginFolder() + "/vsm";
  std::filesystem::create_directories(folder + "/VHBoards");
  ASSERT_TRUE(d.SaveToFile(folder + "/vsm.zrp"));
  const std::string board = folder + "/VHBoards/Amicus18.DSN";
  plat::WriteFileAtomic(board, "");
  plat::WriteFileAtomic(folder + "/VHBoards/readme.txt", "");
  const std::string source = dir_.write("src/blink.bas", "' blink\r\n");
  const std::string cvp = dir_.write("src/blink.cvp", "[Labcenter VSM]\r\n");
  TMainForm& form = Start({source});
  ide::Programmers().PluginRedirectName = "Labcenter VSM";
  ide::Programmers().PluginRedirect = true;
  form.PrepareEditorContextMenu();
  QMenu* sub = form.Menu("EditorPopup/PopupProgrammer");
  ASSERT_TRUE(sub->menuAction()->isVisible());
  EXPECT_EQ(sub->title(), ide::kVirtualBoardsCaption);
  std::vector<std::string> items;
  for (QAction* a : sub->actions()) items.push_back(a->isSeparator() ? "-" : a->text().toStdString());
  EXPECT_EQ(items, (std::vector<std::string>{"-", "Amicus18"}));
  sub->actions().back()->trigger();
  EXPECT_EQ(plat::IniFile(cvp).ReadString("Labcenter VSM", "ParamSelected", ""),
            "$PLUGIN/vsm/VHBoards/Amicus18.DSN");
}

TEST_F(EditorWindow, OtherFileNamesAndTheCurrentDevice) {
  const std::string a = dir_.write("src/blink.bas", "' a\n");
  TMainForm& form = Start({a});
  EXPECT_EQ(form.CurrentFileWithExtension(".hex"), dir_.file("src/blink.hex"));
  EXPECT_EQ(form.CurrentFileWithExtension(".asm"), dir_.file("src/blink.asm"));
  EXPECT_EQ(form.CurrentDevice(), cv::Project().GetDevice()) << "no parse yet: the project's device";
  form.EditorHooks().explorerDevice = [] { return std::string("18F4550"); };
  EXPECT_EQ(form.CurrentDevice(), "18F4550");
}

TEST_F(EditorWindow, TheToolbarPrintPrintsTheUpperViewAtOnce) {
  const std::string a = dir_.write("src/blink.bas", "Dim led As Byte\n' toggles the led\n");
  TMainForm& form = Start({a});
  const std::string pdf = dir_.file("out.pdf");
  form.PreviewForm()->Printer().setOutputFileName(QString::fromStdString(pdf));
  form.PreviewForm()->SpeedHeaderFooter()->setChecked(true);
  form.Action("PrintDirect")->trigger();
  EXPECT_FALSE(form.PreviewForm()->isVisible()) << "printed without the preview";
  ASSERT_TRUE(plat::FileExists(pdf));
  EXPECT_EQ(form.PreviewForm()->FileName(), a);
  EXPECT_EQ(form.PreviewForm()->Printer().docName(), "blink.bas");
  EXPECT_EQ(form.PreviewForm()->Printer().PageCount(), 1);
}

TEST_F(EditorWindow, EditorOptionsOkAppliesToolbarsAndTitleWhileCancelChangesNothing) {
  const std::string a = dir_.write("src/blink.bas", "' a\n");
  TMainForm& form = Start({a});
  int loaderRefreshes = 0, explorerRefreshes = 0;
  form.EditorHooks().refreshLoaderButtons = [&] { ++loaderRefreshes; };
  form.EditorHooks().explorerRefresh = [&] { ++explorerRefreshes; };
  ide::TFormEditorOptions& dialog = *form.EditorOptions();
  QToolBar* standard = form.Toolbar("ToolbarStandard");
  ASSERT_EQ(standard->toolButtonStyle(), Qt::ToolButtonTextBesideIcon) << "captions shown by default";
  EXPECT_EQ(form.windowTitle(), "Corvane IDE - blink.bas");

  // Cancel: nothing of the window changes; the loader buttons are refreshed all the same.
  dialog.Settings().options.ToolbarCaptions = false;
  QTimer::singleShot(0, &dialog, [&dialog] {
    dialog.OptionBox("FullTitleFilename")->setChecked(true);
    dialog.reject();
  });
  form.Action("ViewEditorOptions")->trigger();
  EXPECT_EQ(form.windowTitle(), "Corvane IDE - blink.bas");
  EXPECT_EQ(standard->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
  EXPECT_EQ(loaderRefreshes, 1);
  EXPECT_EQ(explorerRefreshes, 0);

  // OK: the captions, the title with the full path, an explorer refresh.
  QTimer::singleShot(0, &dialog, [&dialog] {
    dialog.OptionBox("FullTitleFilename")->setChecked(true);
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  form.Action("ViewEditorOptions")->trigger();
  EXPECT_EQ(form.windowTitle(), QString::fromStdString("Corvane IDE - " + a));
  EXPECT_EQ(standard->toolButtonStyle(), Qt::ToolButtonIconOnly);
  EXPECT_EQ(loaderRefreshes, 2);
  EXPECT_EQ(explorerRefreshes, 1);
}

}  // namespace
