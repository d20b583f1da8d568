// The folder picker's component through the scripted answerer: what it asks (title, caption,
// selection, root folder, browse flags), Selection and GetFolder after a choice and after a
// cancel; the roots' folders and shell identifiers.
#include "gui/cFolderDlg.h"

#include <gtest/gtest.h>

#include <QDir>

#include "gui/cScriptedDialogUi.h"
#include "support/OffscreenApp.h"
#include "support/TestPaths.h"

namespace {

using ide::TScriptedDialogUi;

TEST(FolderDlg, AskedWithItsPropertiesAndAnsweredWithAFolder) {
  cvtest::OffscreenApp();
  auto* ui = new TScriptedDialogUi;
  ide::TScopedDialogUi scope{std::unique_ptr<ide::TDialogUi>(ui)};
  ide::TFolderDlg picker;
  EXPECT_EQ(picker.Root, ide::vrDesktop);
  EXPECT_TRUE(picker.Center);
  EXPECT_TRUE(picker.FitStatusText());
  EXPECT_TRUE(picker.EnableOKButton());
  EXPECT_EQ(picker.ImageIndex, -1);
  picker.Title = "Select the library folder";
  picker.SetCaption("Library");
  picker.Root = ide::vrPersonal;
  picker.SetSelection("/home/user/lib");  // not open: kept as given
  EXPECT_EQ(picker.Selection(), "/home/user/lib");
  picker.SetStatusText("Pick one");
  ui->Choose("/home/user/lib/sub");
  ASSERT_TRUE(picker.Execute());
  const TScriptedDialogUi::TAsked& a = ui->asked.at(0);
  EXPECT_EQ(a.what, TScriptedDialogUi::TWhat::Folder);
  EXPECT_EQ(a.title, "Library");
  EXPECT_EQ(a.texts, std::vector<std::string>{"Select the library folder"});
  EXPECT_EQ(a.folder, "/home/user/lib");
  EXPECT_EQ(a.root, ide::RootFolder(ide::vrPersonal));
  EXPECT_EQ(a.status, "Pick one");
  EXPECT_EQ(a.flags, 0x4u);  // the status flag, for the status text
  EXPECT_EQ(picker.Selection(), "/home/user/lib/sub");
  EXPECT_EQ(picker.GetFolder(), "/home/user/lib/sub");

  ui->Cancel();
  EXPECT_FALSE(picker.Execute());
  EXPECT_EQ(picker.Selection(), "");
  EXPECT_EQ(picker.GetFolder(), "");
  EXPECT_FALSE(picker.Execute());  // nothing queued: cancelled
}

TEST(FolderDlg, BrowseFlagsOfTheOptions) {
  struct Case {
    ide::TBrowseTypes options;
    bool status;
    uint32_t flags;
  };
  const Case cases[] = {
      {{}, false, 0},
      {{ide::btDirectoriesOnly}, false, 0x1},
      {{ide::btDomainOnly, ide::btAncestors}, false, 0x2 | 0x8},
      {{ide::btComputers, ide::btPrinters, ide::btIncludeFiles}, false, 0x1000 | 0x2000 | 0x4000},
      {{ide::btDirectoriesOnly}, true, 0x1 | 0x4},
  };
  for (const Case& c : cases) {
    ide::TFolderDlg picker;
    picker.Options = c.options;
    picker.ShowSelectionInStatus = c.status;
    EXPECT_EQ(picker.BrowseFlags(), c.flags);
  }
}

TEST(FolderDlg, RootsAndTheirFolders) {
  cvtest::OffscreenApp();
  const std::string home = QDir::homePath().toStdString();
  EXPECT_EQ(ide::RootFolder(ide::vrDesktop), home);
  EXPECT_EQ(ide::RootFolder(ide::vrDesktopExpanded), home);
  EXPECT_EQ(ide::RootFolder(ide::vrDrives), "/");
  EXPECT_EQ(ide::RootFolder(ide::vrRecycleBin), home);
  EXPECT_EQ(ide::RootFolder(ide::vrNetwork), home);
  const std::string documents = ide::RootFolder(ide::vrPersonal);
  EXPECT_TRUE(documents == home || documents.rfind(home, 0) == 0) << documents;

  const std::pair<ide::TViewRoot, int> ids[] = {
      {ide::vrDesktop, 0},      {ide::vrPersonal, 5},
      {ide::vrStartMenu, 0x0B}, {ide::vrDesktopDirectory, 0x10},
      {ide::vrDrives, 0x11},    {ide::vrAppData, 0x1A},
      {ide::vrPrintHood, 0x1B}, {ide::vrDesktopExpanded, 0xFEFE},
  };
  for (const auto& [root, id] : ids) EXPECT_EQ(ide::ShellFolderId(root), id) << root;
}

}  // namespace
