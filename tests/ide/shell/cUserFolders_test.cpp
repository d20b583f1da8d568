// Seeding of the per-user folders: what the tree copy takes and leaves (extension filter at every
// depth, empty folders kept, nothing overwritten, links and untrusted folders passed over), and
// which kit folders go where.
#include "ide/shell/cUserFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

#include "compiler/driver/cOS.h"
#include "platform/Paths.h"
#include "support/EnvGuard.h"
#include "support/TestPaths.h"

namespace {

class Seeding : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
    env_.set("XDG_DATA_DIRS", dir_.file("share"));
    env_.set("XDG_DATA_HOME", dir_.file("data"));
    env_.set("XDG_CONFIG_HOME", dir_.file("config"));
    env_.set("XDG_RUNTIME_DIR", dir_.file("run"));
    env_.set("TMPDIR", dir_.file("tmp"));
    cv::SetProgramFolder(dir_.file("kit"));  // no local.token: the shared folders are in use
    ASSERT_TRUE(plat::CreateDirectories(dir_.file("kit")));
  }
  void TearDown() override { cv::SetProgramFolder(""); }

  // Writes a file and gives every folder on its way below the scratch folder the mode 0755.
  std::string Put(const std::string& name, const std::string& bytes = "x") {
    const std::string path = dir_.write(name, bytes);
    for (std::string d = plat::ExtractFileDir(path); d.size() > dir_.path().size();
         d = plat::ExtractFileDir(d))
      ::chmod(d.c_str(), 0755);
    return path;
  }
  bool Exists(const std::string& name) const {
    struct stat st;
    return ::lstat(dir_.file(name).c_str(), &st) == 0;
  }

  cvtest::ScratchDir dir_;
  cvtest::EnvGuard env_;
};

TEST_F(Seeding, TheSamplesCopyTakesBasFilesAtEveryDepthAndKeepsEmptyFolders) {
  Put("src/Blink.bas");
  Put("src/readme.txt");
  Put("src/.hidden.bas");
  Put("src/lcd/lcd.BAS");
  Put("src/lcd/lcd.bas.bak");
  Put("src/lcd/deep/er/x.bas");
  ASSERT_TRUE(plat::CreateDirectories(dir_.file("src/empty/inner")));
  ide::CopyFolderTree(dir_.file("src"), dir_.file("out/Samples"), ".bas");
  struct Expect {
    const char* name;
    bool copied;
  };
  for (const Expect& e :
       {Expect{"out/Samples/Blink.bas", true}, Expect{"out/Samples/readme.txt", false},
        Expect{"out/Samples/.hidden.bas", true}, Expect{"out/Samples/lcd/lcd.BAS", true},
        Expect{"out/Samples/lcd/lcd.bas.bak", false}, Expect{"out/Samples/lcd/deep/er/x.bas", true},
        Expect{"out/Samples/empty/inner", true}})
    EXPECT_EQ(Exists(e.name), e.copied) << e.name;
  EXPECT_EQ(dir_.read("out/Samples/lcd/lcd.BAS"), "x");
}

TEST_F(Seeding, AnExistingFileIsNeverOverwrittenAndNoWorkingFileIsLeft) {
  Put("src/a.bas", "kit version");
  Put("src/b.bas", "kit b");
  Put("out/a.bas", "user's edit");
  ide::CopyFolderTree(dir_.file("src"), dir_.file("out"));
  EXPECT_EQ(dir_.read("out/a.bas"), "user's edit");
  EXPECT_EQ(dir_.read("out/b.bas"), "kit b");
  // A second run changes nothing and leaves only the two files.
  Put("src/b.bas", "kit b, newer");
  ide::CopyFolderTree(dir_.file("src"), dir_.file("out"));
  EXPECT_EQ(dir_.read("out/b.bas"), "kit b");
  EXPECT_EQ(plat::ListDirectory(dir_.file("out")).size(), 2u);
}

TEST_F(Seeding, LinksAreNeverCopiedOrFollowed) {
  const std::string secret = Put("secret/key.bas", "private");
  Put("src/real.bas");
  ASSERT_EQ(::symlink(secret.c_str(), dir_.file("src/link.bas").c_str()), 0);
  ASSERT_EQ(::symlink(dir_.file("secret").c_str(), dir_.file("src/linked-folder").c_str()), 0);
  // A link already in the destination is not written through either.
  Put("out/.keep");
  ASSERT_EQ(::symlink(dir_.file("elsewhere.bas").c_str(), dir_.file("out/real.bas").c_str()), 0);
  ide::CopyFolderTree(dir_.file("src"), dir_.file("out"));
  EXPECT_FALSE(Exists("out/link.bas"));
  EXPECT_FALSE(Exists("out/linked-folder"));
  EXPECT_FALSE(Exists("elsewhere.bas"));
}

TEST_F(Seeding, PrepareUserFoldersFillsTheThreeUserFoldersFromTheDataFolder) {
  const std::string data = cv::DataFolder();
  ASSERT_EQ(data, dir_.file("share/Ostrale/Corvane"));
  Put("share/Ostrale/Corvane/UserLibrary/util/strings.bas");
  Put("share/Ostrale/Corvane/UserLibrary/util/strings.qcl");
  Put("share/Ostrale/Corvane/Plugin/glyphry.zrp");
  Put("share/Ostrale/Corvane/Samples/led.bas");
  Put("share/Ostrale/Corvane/Samples/led.hex");
  std::ostringstream notes;
  ide::PrepareUserFolders(&notes);
  EXPECT_EQ(notes.str(), "");
  const std::string lib = cv::UserLibraryFolder();
  EXPECT_TRUE(plat::FileExists(plat::JoinPath(lib, "util/strings.bas")));
  EXPECT_TRUE(plat::FileExists(plat::JoinPath(lib, "util/strings.qcl"))) << "the library takes all files";
  EXPECT_TRUE(plat::FileExists(plat::JoinPath(cv::UserPluginFolder(), "glyphry.zrp")));
  EXPECT_EQ(cv::UserPluginFolder(), dir_.file("config/Ostrale/Corvane/Plugin"));
  EXPECT_TRUE(plat::FileExists(dir_.file("data/Corvane/Samples/led.bas")));
  EXPECT_FALSE(Exists("data/Corvane/Samples/led.hex"));
}

TEST_F(Seeding, NothingIsSeededFromFoldersOthersCanWrite) {
  Put("share/Ostrale/Corvane/Plugin/evil.zrp");
  Put("share/Ostrale/Corvane/UserLibrary/ok.bas");
  Put("share/Ostrale/Corvane/UserLibrary/open/planted.bas");
  ::chmod(dir_.file("share/Ostrale/Corvane/Plugin").c_str(), 0777);
  ::chmod(dir_.file("share/Ostrale/Corvane/UserLibrary/open").c_str(), 0775);
  std::ostringstream notes;
  ide::PrepareUserFolders(&notes);
  EXPECT_FALSE(plat::FileExists(plat::JoinPath(cv::UserPluginFolder(), "evil.zrp")));
  EXPECT_NE(notes.str().find("not copying " + dir_.file("share/Ostrale/Corvane/Plugin")), std::string::npos)
      << notes.str();
  EXPECT_TRUE(plat::FileExists(plat::JoinPath(cv::UserLibraryFolder(), "ok.bas")));
  EXPECT_FALSE(plat::FileExists(plat::JoinPath(cv::UserLibraryFolder(), "open/planted.bas")));

  // A data folder that others can write seeds nothing at all.
  ::chmod(dir_.file("share/Ostrale/Corvane").c_str(), 0777);
  Put("share/Ostrale/Corvane/Samples/s.bas");
  ::chmod(dir_.file("share/Ostrale/Corvane").c_str(), 0777);
  ide::PrepareUserFolders(&notes);
  EXPECT_FALSE(Exists("data/Corvane/Samples/s.bas"));
}

TEST_F(Seeding, AKitWithLocalTokenSeedsNoUserFolder) {
  dir_.write("kit/local.token", "");
  cv::SetProgramFolder(dir_.file("kit"));
  Put("kit/Samples/led.bas");
  ide::PrepareUserFolders();
  EXPECT_FALSE(Exists("data"));
  EXPECT_FALSE(Exists("config"));
}

}  // namespace
