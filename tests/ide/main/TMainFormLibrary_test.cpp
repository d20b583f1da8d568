// The user library panel offscreen, with a kit folder of its own and the kit's archiver: Back at
// and below the root, opening modules but not zips, files and zips dropped on the list (the zip
// unpacked with its folders and removed), zips dropped on the editor with and without the
// archiver, Copy to User Library from a library sub-folder, and a screenshot of the panel.
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <fstream>

#include <QApplication>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cOS.h"
#include "compiler/sequence/cCompiler.h"
#include "gui/cDesktop.h"
#include "gui/cDialogs.h"
#include "gui/cScriptedDialogUi.h"
#include "ide/editor/qsci/TSynMemo.h"
#include "ide/explorer/TFormExplorer.h"
#include "ide/explorer/TLibraryExplorer.h"
#include "ide/main/TMainForm.h"
#include "ide/main/cMainSettings.h"
#include "platform/Settings.h"
#include "support/EnvGuard.h"
#include "support/OffscreenApp.h"
#include "support/Screenshots.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using ide::TMainForm;

struct TApplicationFirst {
  TApplicationFirst() {
    cvtest::OffscreenApp();
    static bool services = (cv::InitialiseCompilerServices(), true);
    (void)services;
  }
};

void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files) {
  archive* a = archive_write_new();
  archive_write_set_format_zip(a);
  ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK);
  for (const auto& [name, data] : files) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, name.c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, static_cast<la_int64_t>(data.size()));
    archive_write_header(a, entry);
    archive_write_data(a, data.data(), data.size());
    archive_entry_free(entry);
  }
  archive_write_close(a);
  archive_write_free(a);
}

class MainFormLibrary : public ::testing::Test, private TApplicationFirst {
 protected:
  MainFormLibrary() {
    env_.set("XDG_CONFIG_HOME", dir_.file("config"));
    env_.set("XDG_DATA_HOME", dir_.file("data"));
    dir_.write("kit/local.token", "");
    for (const char* folder : {"Includes", "Library", "UserLibrary"})
      fs::create_directories(dir_.file(std::string("kit/") + folder));
    cv::SetProgramFolder(dir_.file("kit"));
    cv::ResetDodevurerTable();
    previousDesktop_ = ide::SetDesktop(std::make_unique<ide::TRecordingDesktop>());
    scope_ = std::make_unique<ide::TScopedDialogUi>(std::make_unique<ide::TScriptedDialogUi>());
  }
  ~MainFormLibrary() override {
    form_.reset();
    scope_.reset();
    ide::SetDesktop(std::move(previousDesktop_));
    cv::SetProgramFolder("");
    cv::ResetDodevurerTable();
  }
  void InstallArchiver() {
    fs::create_directories(dir_.file("kit/bin/unzip"));
    fs::copy_file(cvtest::KitDir() + "/bin/unzip/7z", dir_.file("kit/bin/unzip/7z"));
  }
  TMainForm& Start() {
    store_ = std::make_unique<plat::Settings>(dir_.file("registry.ini"));
    store_->WriteInteger(ide::kIdeKey, "ZRQVTU", 0);
    form_ = std::make_unique<TMainForm>(*store_);
    form_->LoadFromRegistry();
    form_->show();
    QApplication::processEvents();
    // The untitled file a start without files opens; these tests open their own.
    if (form_->OpenFiles() == std::vector<std::string>{"Untitled.1"}) form_->CloseCurrent(false);
    return *form_;
  }
  std::string UserLibrary() const { return cv::UserLibraryFolder(); }

  cvtest::ScratchDir dir_;
  cvtest::EnvGuard env_;
  std::unique_ptr<ide::TDesktop> previousDesktop_;
  std::unique_ptr<ide::TScopedDialogUi> scope_;
  std::unique_ptr<plat::Settings> store_;
  std::unique_ptr<TMainForm> form_;
};

TEST_F(MainFormLibrary, BackAtAndBelowTheRootAndNeverAboveIt) {
  Start();
  ide::TLibraryExplorer& library = *form_->LibraryExplorer();
  fs::create_directories(UserLibrary() + "/graphics/fonts");
  EXPECT_FALSE(library.BackButton()->isEnabled()) << "at the root";
  ASSERT_TRUE(library.ShowFolder(UserLibrary() + "/graphics"));
  EXPECT_TRUE(library.BackButton()->isEnabled());
  ASSERT_TRUE(library.ShowFolder(UserLibrary() + "/graphics/fonts"));
  library.Back();
  EXPECT_EQ(library.ShownFolder(), fs::weakly_canonical(UserLibrary() + "/graphics").string());
  library.Back();
  EXPECT_FALSE(library.BackButton()->isEnabled());
  library.Back();
  EXPECT_EQ(library.ShownFolder(), library.RootFolder()) << "Back at the root stays there";
  for (const std::string& outside :
       {UserLibrary() + "/..", dir_.path(), std::string("/"), UserLibrary() + "/graphics/../../kit"})
    EXPECT_FALSE(library.ShowFolder(outside)) << outside;
  EXPECT_EQ(library.ShownFolder(), library.RootFolder());
  EXPECT_FALSE(fs::path(library.NewFolder()).empty());
  EXPECT_TRUE(fs::is_directory(UserLibrary() + "/New Folder"));
  EXPECT_TRUE(fs::is_directory(library.NewFolder())) << "a second one gets its own name";
}

TEST_F(MainFormLibrary, ThePanelTakesHalfTheExplorerWithItsSplitterGivesTheFocusBackAndHidesWithIt) {
  Start();
  form_->resize(800, 600);
  QApplication::processEvents();
  QWidget* panel = form_->Panel("PanelDockLibExp");
  auto* splitter = form_->findChild<QSplitter*>("SplitterLibExp");
  ASSERT_NE(splitter, nullptr);
  ASSERT_EQ(splitter->count(), 2);
  EXPECT_EQ(splitter->widget(1), panel);
  EXPECT_FALSE(form_->UserLibraryShown()) << "hidden at start";
  EXPECT_FALSE(splitter->handle(1)->isVisible());
  form_->ShowUserLibrary();
  QApplication::processEvents();
  EXPECT_TRUE(form_->UserLibraryShown());
  EXPECT_TRUE(splitter->handle(1)->isVisible());
  const int half = form_->Panel("PanelDockExplorer")->height() / 2;
  EXPECT_NEAR(panel->height(), half, 3);
  // A second show keeps the height the user may have dragged to.
  splitter->setSizes({splitter->sizes()[0] + 40, splitter->sizes()[1] - 40});
  const int dragged = panel->height();
  form_->ShowUserLibrary();
  EXPECT_EQ(panel->height(), dragged);
  // Once the list has been filled anew the code explorer has the focus back.
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  fs::create_directories(UserLibrary() + "/fresh");
  form_->UpperView().setFocus();
  ASSERT_TRUE(form_->LibraryExplorer()->ShowFolder(UserLibrary() + "/fresh"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return form_->Explorer()->hasFocus(); }, 5000));
  // "Close" in the list's menu hides the panel and its splitter.
  emit form_->LibraryExplorer()->closeRequested();
  QApplication::processEvents();
  EXPECT_FALSE(form_->UserLibraryShown());
  EXPECT_FALSE(splitter->handle(1)->isVisible());
}

TEST_F(MainFormLibrary, ADoubleClickOpensAModuleButNotAZip) {
  Start();
  ide::TLibraryExplorer& library = *form_->LibraryExplorer();
  const std::string module = dir_.write("kit/UserLibrary/Delays.BAS", "Module Delays\r\nEnd Module\r\n");
  dir_.write("kit/UserLibrary/pack.zip", "PK");
  QFileSystemModel& files = *library.FileModel();
  const int before = form_->ItemCount();
  library.Activate(files.index(QString::fromStdString(UserLibrary() + "/pack.zip")));
  EXPECT_EQ(form_->ItemCount(), before);
  library.Activate(files.index(QString::fromStdString(module)));
  EXPECT_EQ(form_->ItemCount(), before + 1);
  EXPECT_EQ(form_->CurrentFile(), module);
}

TEST_F(MainFormLibrary, AZipDroppedOnTheListIsUnpackedWithItsFoldersAndRemoved) {
  InstallArchiver();
  Start();
  ide::TLibraryExplorer& library = *form_->LibraryExplorer();
  fs::create_directories(UserLibrary() + "/mine");
  ASSERT_TRUE(library.ShowFolder(UserLibrary() + "/mine"));
  const std::string zip = dir_.file("drop/lcd pack.zip");
  fs::create_directories(dir_.file("drop"));
  WriteZip(zip, {{"lcd/lcd.bas", "Module LCD\r\n"}, {"lcd/fonts/font5x7.bas", "Module Font\r\n"}});
  const std::string plain = dir_.write("drop/util.bas", "Module Util\r\n");
  library.DropNames({zip, plain});
  const std::string shown = UserLibrary() + "/mine";
  EXPECT_TRUE(fs::exists(shown + "/lcd/lcd.bas"));
  EXPECT_TRUE(fs::exists(shown + "/lcd/fonts/font5x7.bas"));
  EXPECT_FALSE(fs::exists(shown + "/lcd pack.zip")) << "the copied zip is removed";
  EXPECT_TRUE(fs::exists(zip)) << "the dropped original stays";
  EXPECT_TRUE(fs::exists(shown + "/util.bas"));
  form_->ShowUserLibrary();
  EXPECT_TRUE(form_->UserLibraryShown());
  QListView& list = *library.List();
  EXPECT_TRUE(QTest::qWaitFor([&] { return list.model()->rowCount(list.rootIndex()) == 2; }, 5000))
      << "the folder lcd and util.bas";
  library.resize(240, 200);
  EXPECT_TRUE(cvtest::SaveScreenshot(library, "ide_library_explorer"));
}

TEST_F(MainFormLibrary, ZipsDroppedOnTheEditorWithAndWithoutTheArchiver) {
  Start();
  const std::string first = dir_.file("a.zip");
  const std::string second = dir_.file("b.zip");
  WriteZip(first, {{"a/a.bas", "Module A\r\n"}});
  WriteZip(second, {{"b/b.bas", "Module B\r\n"}});
  form_->OnDropFiles({first, second});
  EXPECT_EQ(form_->StatusPanel(4)->text().toStdString(), " Unable to unzip and install to user library...");
  EXPECT_TRUE(form_->StatusEraseTimer()->isActive());
  QTest::qWait(200);
  EXPECT_FALSE(fs::exists(UserLibrary() + "/a"));
  EXPECT_FALSE(fs::exists(UserLibrary() + "/b"));

  InstallArchiver();
  form_->OnDropFiles({first});
  EXPECT_EQ(form_->StatusPanel(4)->text().toStdString(),
            " \"a.zip\" unzipped and installed to user library...");
  EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(UserLibrary() + "/a/a.bas"); }, 10000));
  EXPECT_TRUE(fs::exists(first)) << "the zip stays where it was";
}

TEST_F(MainFormLibrary, CopyToUserLibraryKeepsTheLibrarySubFolder) {
  Start();
  const std::string module = dir_.write("kit/Library/sub/x.bas", "Module X\r\nEnd Module\r\n");
  form_->OpenOrActivate(module);
  ASSERT_EQ(form_->CurrentFile(), module);
  EXPECT_TRUE(form_->CanCopyToUserLibrary());
  form_->CopyToUserLibrary();
  EXPECT_EQ(dir_.read("kit/UserLibrary/sub/x.bas"), "Module X\r\nEnd Module\r\n");
  EXPECT_EQ(form_->LibraryExplorer()->ShownFolder(), fs::weakly_canonical(UserLibrary() + "/sub").string());
  EXPECT_EQ(form_->StatusPanel(4)->text().toStdString(), " \"x.bas\" installed to user library...");
  form_->OpenOrActivate(UserLibrary() + "/sub/x.bas");
  EXPECT_FALSE(form_->CanCopyToUserLibrary()) << "a file of the user library";
}

// The list shows folders and the files "*.bas;*.zip" (any letter case) and nothing else.
TEST_F(MainFormLibrary, TheListShowsFoldersModulesAndZipsOnly) {
  Start();
  ide::TLibraryExplorer& library = *form_->LibraryExplorer();
  fs::create_directories(UserLibrary() + "/shown/graphics");
  for (const char* name : {"a.bas", "B.BAS", "c.zip", "notes.txt", "a.cvp", "a.cvb", "bas", "x.bas.bak"})
    std::ofstream(UserLibrary() + "/shown/" + name).put('\n');
  ASSERT_TRUE(library.ShowFolder(UserLibrary() + "/shown"));
  QFileSystemModel* model = library.FileModel();
  const QModelIndex root = library.List()->rootIndex();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        model->fetchMore(root);
        return model->rowCount(root) >= 4;
      },
      30000))
      << "the file model's gatherer thread is slow on a loaded machine";
  QTest::qWait(200);
  std::vector<std::string> shown;
  for (int row = 0; row < model->rowCount(root); ++row)
    if (!library.List()->isRowHidden(row))
      shown.push_back(model->index(row, 0, root).data().toString().toStdString());
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"B.BAS", "a.bas", "c.zip", "graphics"}));
}

}  // namespace
