// The plug-in toolbar in the main window: buttons from the stored layout with the descriptors'
// icons, their enable rules as the current file's companions appear, a click that starts the tool,
// the layout written back at close, and "Customise Plugins" adding, moving and removing entries
// with the descriptors' flags written to their files. Both are kept as pictures for review.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImageWriter>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <filesystem>

#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cOS.h"
#include "gui/cDesktop.h"
#include "gui/cDialogs.h"
#include "gui/cScriptedDialogUi.h"
#include "ide/main/TMainForm.h"
#include "ide/plugins/TFormPluginToolbar.h"
#include "ide/plugins/cPluginMgr.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "support/EnvGuard.h"
#include "support/OffscreenApp.h"
#include "support/Screenshots.h"
#include "support/TestPaths.h"

namespace {

struct TApplicationFirst {
  TApplicationFirst() { cvtest::OffscreenApp(); }
};

class MainFormPluginToolbar : public ::testing::Test, private TApplicationFirst {
 protected:
  MainFormPluginToolbar() {
    env_.set("XDG_CONFIG_HOME", dir_.file("config"));
    env_.set("XDG_DATA_HOME", dir_.file("data"));
    env_.set("XDG_RUNTIME_DIR", dir_.path());
    env_.set("CORVANE_IPC_FOLDER", dir_.file("ipc"));
    dir_.write("kit/local.token", "");
    cv::SetProgramFolder(dir_.file("kit"));
    cv::ResetDodevurerTable();
    previousDesktop_ = ide::SetDesktop(std::make_unique<ide::TRecordingDesktop>());
    scope_ = std::make_unique<ide::TScopedDialogUi>(std::make_unique<ide::TScriptedDialogUi>());
    store_ = std::make_unique<plat::Settings>(dir_.file("registry.ini"));
    store_->WriteInteger(ide::kIdeKey, "ZRQVTU", 0);
  }
  ~MainFormPluginToolbar() override {
    form_.reset();
    scope_.reset();
    ide::SetDesktop(std::move(previousDesktop_));
    cv::SetProgramFolder("");
    cv::ResetDodevurerTable();
  }
  // A descriptor with an icon of one colour beside it.
  std::string Descriptor(const std::string& name, const std::string& caption, bool onToolbar, QColor colour,
                         uint8_t enableRule = 0) {
    ide::TPlugin d;
    d.Caption = caption;
    d.Program = cvtest::ToolPath("ide_plugin_standin");
    d.Params = "$PLUGIN --no-endpoint";
    d.OnToolbar = onToolbar;
    d.EnableRule = enableRule;
    const std::string path = plat::JoinPath(cv::UserPluginFolder(), name + "/" + name + ".zrp");
    std::filesystem::create_directories(plat::ExtractFileDir(path));
    EXPECT_TRUE(d.SaveToFile(path));
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 4; y < 28; ++y)
      for (int x = 4; x < 28; ++x) image.setPixelColor(x, y, colour);
    QImageWriter writer(QString::fromStdString(plat::ChangeFileExt(path, ".ico")), "ico");
    EXPECT_TRUE(writer.write(image));
    return path;
  }
  void StoreLayout(const std::vector<std::string>& values) {
    store_->WriteInteger(ide::kPluginToolbarKey, "SpeedCount", static_cast<int32_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
      store_->WriteString(ide::kPluginToolbarKey, std::to_string(i + 1), values[i]);
  }
  ide::TMainForm& Start() {
    form_ = std::make_unique<ide::TMainForm>(*store_, std::vector<std::string>{});
    form_->LoadFromRegistry();
    form_->show();
    QApplication::processEvents();
    // The untitled file a start without files opens; these tests open their own.
    if (form_->OpenFiles() == std::vector<std::string>{"Untitled.1"}) form_->CloseCurrent(false);
    return *form_;
  }
  std::string Buttons() const {
    std::string out;
    for (QAction* a : form_->Toolbar("ToolbarPlugin")->actions()) {
      out += out.empty() ? "" : " ";
      out += a->isSeparator() ? std::string("-") : a->text().toStdString() + (a->isEnabled() ? "" : "(off)");
    }
    return out;
  }
  bool OnToolbarOnDisk(const std::string& path) {
    ide::TPlugin p;
    p.LoadFromFile(path);
    return p.OnToolbar;
  }

  cvtest::ScratchDir dir_;
  cvtest::EnvGuard env_;
  std::unique_ptr<ide::TDesktop> previousDesktop_;
  std::unique_ptr<ide::TScopedDialogUi> scope_;
  std::unique_ptr<plat::Settings> store_;
  std::unique_ptr<ide::TMainForm> form_;
};

TEST_F(MainFormPluginToolbar, ButtonsFollowTheLayoutTheEnableRulesAndStartTheirTool) {
  const std::string hex = Descriptor("hexview", "Hex View", true, QColor(0, 120, 215), ide::perHexExists);
  const std::string term = Descriptor("terminal", "Terminal", true, QColor(16, 124, 16));
  Descriptor("other", "Not On Bar", false, QColor(200, 0, 0));
  StoreLayout({term, "SEP", hex});
  Start();
  const std::string source = dir_.write("prog.bas", "' p\r\n");
  form_->OpenOrActivate(source);
  EXPECT_EQ(Buttons(), "Terminal - Hex View(off)");
  QAction* hexButton = form_->Toolbar("ToolbarPlugin")->actions()[2];
  EXPECT_FALSE(hexButton->icon().isNull());
  EXPECT_EQ(hexButton->toolTip(), "Hex View");
  dir_.write("prog.hex", ":00000001FF\r\n");
  form_->UpdatePluginToolbarStates();
  EXPECT_EQ(Buttons(), "Terminal - Hex View");
  form_->Toolbar("ToolbarPlugin")->setVisible(true);
  form_->Toolbar("ToolbarPlugin")->setIconSize(QSize(24, 24));
  QApplication::processEvents();
  cvtest::SaveScreenshot(*form_->Toolbar("ToolbarPlugin"), "PluginToolbar");

  form_->Toolbar("ToolbarPlugin")->actions()[0]->trigger();
  ASSERT_EQ(form_->PluginMgr()->Processes().size(), 1u);
  EXPECT_EQ(form_->PluginMgr()->Processes()[0]->Descriptor().Caption, "Terminal");

  // The layout goes back to the store at close, in its order.
  form_->close();
  EXPECT_EQ(store_->ReadInteger(ide::kPluginToolbarKey, "SpeedCount", -1), 3);
  EXPECT_EQ(store_->ReadString(ide::kPluginToolbarKey, "1", ""), term);
  EXPECT_EQ(store_->ReadString(ide::kPluginToolbarKey, "2", ""), "SEP");
  EXPECT_EQ(store_->ReadString(ide::kPluginToolbarKey, "3", ""), hex);
}

TEST_F(MainFormPluginToolbar, CustomisePluginsAddsMovesAndRemovesEntries) {
  const std::string a = Descriptor("alpha", "Alpha", true, QColor(0, 120, 215));
  const std::string b = Descriptor("beta", "Beta", false, QColor(16, 124, 16));
  ide::TPlugin un;
  un.Caption = "Uninstall Me";
  un.Submenu = " Uninstall ";
  un.Program = "/bin/true";
  const std::string unPath = plat::JoinPath(cv::UserPluginFolder(), "alpha/un.zrp");
  ASSERT_TRUE(un.SaveToFile(unPath));
  std::filesystem::copy_file(plat::ChangeFileExt(a, ".ico"), plat::ChangeFileExt(unPath, ".ico"));
  StoreLayout({a});
  Start();
  form_->CustomisePlugins();
  ide::TFormPluginToolbar* dialog = form_->PluginToolbarDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Customise Plugins");
  auto texts = [](QListWidget* list) {
    std::string out;
    for (int i = 0; i < list->count(); ++i) out += (i ? "|" : "") + list->item(i)->text().toStdString();
    return out;
  };
  // Descriptors of the "uninstall" submenu are not offered.
  EXPECT_EQ(texts(dialog->ListAvail()), "--- Separator ---|Alpha|Beta");
  EXPECT_EQ(texts(dialog->ListCurrent()), "Alpha");

  // Alpha is on the toolbar already: no add; its shortcut can be edited.
  dialog->ListAvail()->setCurrentRow(1);
  EXPECT_FALSE(dialog->Button("Add to Toolbar")->isEnabled());
  EXPECT_TRUE(dialog->EditShortcut()->isEnabled());
  dialog->ListAvail()->setCurrentRow(2);
  ASSERT_TRUE(dialog->Button("Add to Toolbar")->isEnabled());
  dialog->AddClick();
  EXPECT_TRUE(OnToolbarOnDisk(b));
  dialog->ListAvail()->setCurrentRow(0);
  dialog->AddClick();
  EXPECT_EQ(texts(dialog->ListCurrent()), "Alpha|Beta|--- Separator ---");
  EXPECT_EQ(dialog->ListCurrent()->currentRow(), 2);
  EXPECT_EQ(Buttons(), "Alpha Beta -");

  // "Move Up" on the first entry makes it the second; "Move Down" on the last brings it forward.
  dialog->ListCurrent()->setCurrentRow(0);
  EXPECT_FALSE(dialog->Button("Move Down")->isEnabled());
  dialog->MoveUpClick();
  EXPECT_EQ(texts(dialog->ListCurrent()), "Beta|Alpha|--- Separator ---");
  EXPECT_EQ(dialog->ListCurrent()->currentRow(), 1);
  dialog->ListCurrent()->setCurrentRow(2);
  EXPECT_FALSE(dialog->Button("Move Up")->isEnabled());
  dialog->MoveDownClick();
  EXPECT_EQ(texts(dialog->ListCurrent()), "Beta|--- Separator ---|Alpha");
  EXPECT_EQ(Buttons(), "Beta - Alpha");

  dialog->ListAvail()->setCurrentRow(2);
  dialog->ListCurrent()->setCurrentRow(0);
  dialog->EditShortcut()->setText("CTRL+F5");
  dialog->UpdateShortcutClick();
  ide::TPlugin reread;
  reread.LoadFromFile(b);
  EXPECT_EQ(reread.Shortcut, "CTRL+F5");

  dialog->ListCurrent()->setCurrentRow(2);
  dialog->RemoveClick();
  EXPECT_FALSE(OnToolbarOnDisk(a));
  EXPECT_EQ(texts(dialog->ListCurrent()), "Beta|--- Separator ---");
  dialog->show();
  QApplication::processEvents();
  cvtest::SaveScreenshot(*dialog, "CustomisePlugins");
  dialog->hide();

  // "Reset": every descriptor off the toolbar, then the built-in layout (here only its separators,
  // since none of its tools is installed).
  dialog->ResetClick();
  EXPECT_FALSE(OnToolbarOnDisk(b));
  EXPECT_EQ(texts(dialog->ListCurrent()), "--- Separator ---|--- Separator ---");
  EXPECT_EQ(Buttons(), "- -");
}

}  // namespace
