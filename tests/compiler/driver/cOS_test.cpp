#include "compiler/driver/cOS.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/Paths.h"
#include "support/EnvGuard.h"
#include "support/KitFolder.h"

namespace {

using cvtest::EnvGuard;
using cvtest::KitFolder;
using cvtest::ScratchDir;

bool IsAbsolute(const std::string& p) {
  return !p.empty() && p.front() == '/';
}

TEST(Folders, LocalTokenKeepsEverythingInTheProgramFolder) {
  KitFolder kit;
  kit.use();
  const std::string pf = kit.path();
  EXPECT_EQ(cv::ProgramFolder(), pf);
  EXPECT_FALSE(cv::UseSharedFolders());
  EXPECT_EQ(cv::DataFolder(), pf);
  EXPECT_EQ(cv::UserDataFolder(), pf);
  EXPECT_EQ(cv::AppDataFolder(), pf);
  EXPECT_EQ(cv::LibraryFolder(), pf + "/Library");
  EXPECT_EQ(cv::UserLibraryFolder(), pf + "/UserLibrary");
  EXPECT_EQ(cv::IncludesFolder(), pf + "/Includes");
  EXPECT_EQ(cv::DodevurerFolder(), pf + "/bin/dodevurer");
  EXPECT_EQ(cv::ProgramPluginFolder(), pf + "/Plugin");
  EXPECT_EQ(cv::UserPluginFolder(), pf + "/Plugin");
}

TEST(Folders, FixedNamesAreFoundWithoutRegardToCase) {
  KitFolder kit(false);
  kit.write("LOCAL.TOKEN");
  kit.mkdir("LIBRARY");
  kit.mkdir("userlibrary");
  kit.mkdir("INCLUDES");
  kit.mkdir("Bin/Dodevurer");
  kit.use();
  const std::string pf = kit.path();
  EXPECT_FALSE(cv::UseSharedFolders());
  EXPECT_EQ(cv::LibraryFolder(), pf + "/LIBRARY");
  EXPECT_EQ(cv::UserLibraryFolder(), pf + "/userlibrary");
  EXPECT_EQ(cv::IncludesFolder(), pf + "/INCLUDES");
  EXPECT_EQ(cv::DodevurerFolder(), pf + "/Bin/Dodevurer");
}

TEST(Folders, WithoutTokenTheXdgFoldersAreUsed) {
  KitFolder kit(false);
  ScratchDir env;
  EnvGuard guard;
  guard.set("XDG_DATA_DIRS", env.path() + "/share1/:" + env.path() + "/share2");
  guard.set("XDG_DATA_HOME", env.path() + "/data");
  guard.set("XDG_CONFIG_HOME", env.path() + "/config");
  kit.use();
  EXPECT_TRUE(cv::UseSharedFolders());
  EXPECT_EQ(cv::DataFolder(), env.path() + "/share1/Ostrale/Corvane");
  EXPECT_EQ(cv::LibraryFolder(), env.path() + "/share1/Ostrale/Corvane/Library");
  EXPECT_EQ(cv::IncludesFolder(), env.path() + "/share1/Ostrale/Corvane/Includes");
  EXPECT_EQ(cv::UserDataFolder(), env.path() + "/data/Corvane");
  EXPECT_EQ(cv::UserLibraryFolder(), env.path() + "/data/Corvane/UserLibrary");
  EXPECT_EQ(cv::AppDataFolder(), env.path() + "/config/Ostrale/Corvane");
  EXPECT_EQ(cv::UserPluginFolder(), env.path() + "/config/Ostrale/Corvane/Plugin");
  // The toolsuites and the program's plug-ins always stay with the program.
  EXPECT_EQ(cv::DodevurerFolder(), kit.path() + "/bin/dodevurer");
  EXPECT_EQ(cv::ProgramPluginFolder(), kit.path() + "/Plugin");
}

TEST(Folders, SharedFolderNamesInAnotherCaseAreFound) {
  KitFolder kit(false);
  ScratchDir env;
  env.write("share/ostrale/corvane/library/x.bas", "");
  EnvGuard guard;
  guard.set("XDG_DATA_DIRS", env.path() + "/share");
  kit.use();
  EXPECT_EQ(cv::LibraryFolder(), env.path() + "/share/ostrale/corvane/library");
}

struct EnvCase {
  const char* name;
  const char* dataDirs;  // nullptr: unset
  const char* dataHome;
  const char* configHome;
  bool homeSet;
};

class FoldersOnEmptyEnvironment : public ::testing::TestWithParam<EnvCase> {};

TEST_P(FoldersOnEmptyEnvironment, NeverBuildAFolderOnAnEmptyOrRelativeValue) {
  const EnvCase& c = GetParam();
  KitFolder kit(false);
  ScratchDir home;
  EnvGuard guard;
  auto apply = [&](const char* var, const char* value) {
    if (value)
      guard.set(var, value);
    else
      guard.unset(var);
  };
  apply("XDG_DATA_DIRS", c.dataDirs);
  apply("XDG_DATA_HOME", c.dataHome);
  apply("XDG_CONFIG_HOME", c.configHome);
  if (c.homeSet)
    guard.set("HOME", home.path());
  else
    guard.set("HOME", "");
  kit.use();
  ASSERT_TRUE(cv::UseSharedFolders());
  for (const std::string& f :
       {cv::DataFolder(), cv::UserDataFolder(), cv::AppDataFolder(), cv::LibraryFolder(),
        cv::UserLibraryFolder(), cv::IncludesFolder(), cv::TempFolder()}) {
    EXPECT_TRUE(IsAbsolute(f)) << f;
    EXPECT_NE(f.rfind("/Corvane", 0), 0u) << f;  // never built on the root
    EXPECT_NE(f.rfind("/Ostrale", 0), 0u) << f;
  }
  EXPECT_EQ(cv::DataFolder(), "/usr/local/share/Ostrale/Corvane");
  if (c.homeSet) {
    EXPECT_EQ(cv::UserDataFolder(), home.path() + "/.local/share/Corvane");
    EXPECT_EQ(cv::AppDataFolder(), home.path() + "/.config/Ostrale/Corvane");
  } else {
    // Last comes the private temporary root.
    EXPECT_EQ(cv::UserDataFolder(), cv::TempFolder() + "/Corvane");
  }
}

INSTANTIATE_TEST_SUITE_P(Table, FoldersOnEmptyEnvironment,
                         ::testing::Values(EnvCase{"unset", nullptr, nullptr, nullptr, true},
                                           EnvCase{"empty", "", "", "", true},
                                           EnvCase{"relative", "share:also/relative", "data", "cfg", true},
                                           EnvCase{"noHome", "", "", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Folders, TempFolderIsPrivate) {
  std::string t = cv::TempFolder();
  ASSERT_TRUE(IsAbsolute(t));
  struct stat st {};
  ASSERT_EQ(stat(t.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 077, 0u);
  EXPECT_EQ(st.st_uid, getuid());
}

TEST(Folders, TheBuiltKitHoldsEveryFolderOfItsOwn) {
  cv::SetProgramFolder(cvtest::KitDir());
  EXPECT_FALSE(cv::UseSharedFolders());
  std::vector<std::string> folders = {cv::LibraryFolder(), cv::UserLibraryFolder(), cv::IncludesFolder(),
                                      cv::DodevurerFolder()};
  for (const std::string& lib : {cv::LibraryFolder(), cv::UserLibraryFolder()})
    for (const char* list : {"/sys.imports", "/lib.imports"})
      for (const char* family : {"", "/mcu08", "/mcu16", "/mcu32"}) folders.push_back(lib + list + family);
  for (const std::string& f : folders) EXPECT_TRUE(plat::DirectoryExists(f)) << f;
  cv::SetProgramFolder("");
}

TEST(Folders, ProgramFolderDefaultsToTheRunningProgram) {
  cv::SetProgramFolder("");
  EXPECT_EQ(cv::ProgramFolder(), plat::ExecutableFolder());
  cv::SetProgramFolder("/some/kit///");
  EXPECT_EQ(cv::ProgramFolder(), "/some/kit");
  cv::SetProgramFolder("");
}

}  // namespace
