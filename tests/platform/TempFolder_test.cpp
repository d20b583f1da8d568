#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <functional>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "support/TestPaths.h"

namespace {

using plat::TempFolder;
using plat::UserTempRoot;

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Sets the two variables for one test and puts them back afterwards.
class TempRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRuntime = Save("XDG_RUNTIME_DIR");
    savedTmp = Save("TMPDIR");
    savedCache = Save("XDG_CACHE_HOME");
    ASSERT_EQ(::chmod(runtime.path().c_str(), 0700), 0);
    ASSERT_EQ(::chmod(tmp.path().c_str(), 0700), 0);
  }
  void TearDown() override {
    Restore("XDG_RUNTIME_DIR", savedRuntime);
    Restore("TMPDIR", savedTmp);
    Restore("XDG_CACHE_HOME", savedCache);
  }
  static std::pair<bool, std::string> Save(const char* n) {
    const char* v = std::getenv(n);
    return {v != nullptr, v ? v : ""};
  }
  static void Restore(const char* n, const std::pair<bool, std::string>& v) {
    if (v.first)
      ::setenv(n, v.second.c_str(), 1);
    else
      ::unsetenv(n);
  }
  void Set(const char* rt, const char* tm) {
    if (rt)
      ::setenv("XDG_RUNTIME_DIR", rt, 1);
    else
      ::unsetenv("XDG_RUNTIME_DIR");
    if (tm)
      ::setenv("TMPDIR", tm, 1);
    else
      ::unsetenv("TMPDIR");
    ::setenv("XDG_CACHE_HOME", cache.file("user-cache").c_str(), 1);  // made when it is used
  }
  std::string uid = std::to_string(::geteuid());
  std::string tmpChoice() const { return tmp.file("corvane-" + uid); }
  std::string cacheChoice() const { return cache.file("user-cache/corvane/tmp"); }
  // A root made by mkdtemp below the folder: "corvane-<uid>-" and six characters, ours, 0700.
  bool IsOwnRootUnder(const std::string& root, const std::string& folder) const {
    struct stat st;
    std::string name = plat::ExtractFileName(root);
    return plat::ExtractFileDir(root) == folder && name.rfind("corvane-" + uid + "-", 0) == 0 &&
           name.size() == ("corvane-" + uid + "-").size() + 6 && ::lstat(root.c_str(), &st) == 0 &&
           S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700;
  }
  std::pair<bool, std::string> savedRuntime, savedTmp, savedCache;
  cvtest::ScratchDir runtime, tmp, cache;
};

TEST_F(TempRootTest, ChoicesInOrderSkippingEmptyAndRelativeValues) {
  struct {
    const char* rt;
    const char* tm;
    std::string want;
  } cases[] = {
      {runtime.path().c_str(), tmp.path().c_str(), runtime.file("corvane")},
      {"", tmp.path().c_str(), tmpChoice()},
      {"relative/run", tmp.path().c_str(), tmpChoice()},
      {nullptr, tmp.path().c_str(), tmpChoice()},
      {nullptr, "", "/tmp/corvane-" + uid},
      {"", "tmp", "/tmp/corvane-" + uid},
  };
  for (const auto& c : cases) {
    Set(c.rt, c.tm);
    std::string root = UserTempRoot();
    EXPECT_EQ(root, c.want) << (c.rt ? c.rt : "(unset)") << " / " << (c.tm ? c.tm : "(unset)");
    EXPECT_EQ(ModeOf(root), 0700u) << root;
    EXPECT_TRUE(plat::RefusedTempRoots().empty()) << "skipped values are not refusals";
  }
  // Nothing was ever created from an empty or relative value.
  EXPECT_FALSE(plat::DirectoryExists("relative"));
  EXPECT_FALSE(plat::DirectoryExists("corvane"));
}

TEST_F(TempRootTest, RootOpenToOthersIsNotUsed) {
  ASSERT_TRUE(plat::CreateDirectories(runtime.file("corvane")));
  ASSERT_EQ(::chmod(runtime.file("corvane").c_str(), 0755), 0);
  Set(runtime.path().c_str(), tmp.path().c_str());
  EXPECT_EQ(UserTempRoot(), tmpChoice());
  EXPECT_EQ(ModeOf(runtime.file("corvane")), 0755u);  // left as it was
  EXPECT_EQ(plat::RefusedTempRoots(),
            std::vector<std::string>{runtime.file("corvane") + ": open to group or others (mode 0755)"});
}

TEST_F(TempRootTest, RootThatIsALinkOrAFileIsNotUsed) {
  cvtest::ScratchDir elsewhere;
  ASSERT_EQ(::chmod(elsewhere.path().c_str(), 0700), 0);
  ASSERT_EQ(::symlink(elsewhere.path().c_str(), runtime.file("corvane").c_str()), 0);
  tmp.write("corvane-" + uid, "a file");
  Set(runtime.path().c_str(), tmp.path().c_str());
  EXPECT_EQ(UserTempRoot(), cacheChoice());
  EXPECT_TRUE(plat::ListDirectory(elsewhere.path()).empty());  // nothing went through the link
  EXPECT_EQ(plat::RefusedTempRoots(), (std::vector<std::string>{runtime.file("corvane") + ": a symbolic link",
                                                                tmpChoice() + ": not a folder"}));
}

// Another local user who takes the shared name first cannot stop our work, nor split it: every
// program of ours goes to the same private folder of fixed name in the user's cache, so the
// source locks, the IDE's IPC folder and its shared memory stay shared between them.
struct TSquatCase {
  const char* name;
  bool needsRoot;  // only root can give a folder away
  std::function<void(const std::string& shared)> squat;
  std::string refusal;  // after the shared name and ": "
};

class SquattedSharedName : public TempRootTest, public ::testing::WithParamInterface<TSquatCase> {};

TEST_P(SquattedSharedName, LeadsEveryRunToTheOneCacheRoot) {
  const TSquatCase& c = GetParam();
  if (c.needsRoot && ::geteuid() != 0) GTEST_SKIP() << "only root can give a folder away";
  c.squat(tmpChoice());
  Set(nullptr, tmp.path().c_str());
  const std::string root = UserTempRoot();
  EXPECT_EQ(root, cacheChoice());
  EXPECT_EQ(ModeOf(root), 0700u);
  EXPECT_EQ(ModeOf(plat::ExtractFileDir(root)), 0700u);
  EXPECT_EQ(plat::RefusedTempRoots(), std::vector<std::string>{tmpChoice() + ": " + c.refusal});
  {
    TempFolder work("compile");
    ASSERT_TRUE(work.Valid());
    EXPECT_EQ(plat::ExtractFileDir(work.Path()), root);
  }
  // No root of a run's own is left beside the squatted name, and the name is left alone.
  EXPECT_EQ(plat::ListDirectory(tmp.path()), std::vector<std::string>{"corvane-" + uid});
  if (plat::DirectoryExists(tmpChoice())) {
    EXPECT_TRUE(plat::ListDirectory(tmpChoice()).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SquattedSharedName,
                         ::testing::Values(TSquatCase{"OwnedByAnotherUser", true,
                                                      [](const std::string& shared) {
                                                        ASSERT_TRUE(plat::CreateDirectories(shared));
                                                        ASSERT_EQ(::chmod(shared.c_str(), 0700), 0);
                                                        ASSERT_EQ(::chown(shared.c_str(), 65534, 65534), 0);
                                                      },
                                                      "owned by another user (uid 65534)"},
                                           TSquatCase{"OpenToOthers", false,
                                                      [](const std::string& shared) {
                                                        ASSERT_TRUE(plat::CreateDirectories(shared));
                                                        ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
                                                      },
                                                      "open to group or others (mode 0777)"},
                                           TSquatCase{"AFile", false,
                                                      [](const std::string& shared) {
                                                        ASSERT_TRUE(plat::WriteFileAtomic(shared, "taken"));
                                                      },
                                                      "not a folder"}),
                         [](const ::testing::TestParamInfo<TSquatCase>& info) {
                           return std::string(info.param.name);
                         });

// The cache root is checked as the others are: one open to others is not used either, and only
// then does a process fall back to a root of its own.
TEST_F(TempRootTest, UnfitCacheRootLeavesARootOfTheProcessOwn) {
  ASSERT_TRUE(plat::WriteFileAtomic(tmpChoice(), "taken"));
  ASSERT_TRUE(plat::CreateDirectories(cacheChoice()));
  ASSERT_EQ(::chmod(cacheChoice().c_str(), 0755), 0);
  Set(nullptr, tmp.path().c_str());
  const std::string root = UserTempRoot();
  EXPECT_TRUE(IsOwnRootUnder(root, tmp.path())) << root;
  EXPECT_EQ(UserTempRoot(), root);          // kept for the process
  EXPECT_EQ(ModeOf(cacheChoice()), 0755u);  // left as it was
  EXPECT_EQ(plat::RefusedTempRoots(),
            (std::vector<std::string>{tmpChoice() + ": not a folder",
                                      cacheChoice() + ": open to group or others (mode 0755)"}));
}

TEST_F(TempRootTest, RootOwnedBySomeoneElseIsNotUsed) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder away";
  ASSERT_TRUE(plat::CreateDirectories(runtime.file("corvane")));
  ASSERT_EQ(::chmod(runtime.file("corvane").c_str(), 0700), 0);
  ASSERT_EQ(::chown(runtime.file("corvane").c_str(), 65534, 65534), 0);
  Set(runtime.path().c_str(), tmp.path().c_str());
  EXPECT_EQ(UserTempRoot(), tmpChoice());
  EXPECT_EQ(plat::RefusedTempRoots(),
            std::vector<std::string>{runtime.file("corvane") + ": owned by another user (uid 65534)"});
}

TEST_F(TempRootTest, FoldersArePrivateFreshAndRemoved) {
  Set(runtime.path().c_str(), nullptr);
  std::string root = runtime.file("corvane");
  std::string kept;
  {
    TempFolder a("compile");
    TempFolder b("compile");
    ASSERT_TRUE(a.Valid());
    ASSERT_TRUE(b.Valid());
    EXPECT_NE(a.Path(), b.Path());
    EXPECT_EQ(plat::ExtractFileDir(a.Path()), root);
    EXPECT_EQ(plat::ExtractFileName(a.Path()).rfind("compile-", 0), 0u);
    EXPECT_EQ(ModeOf(a.Path()), 0700u);
    EXPECT_EQ(a.File("ASL.QBA"), a.Path() + "/ASL.QBA");
    ASSERT_TRUE(plat::WriteFileAtomic(a.File("ASL.QBA"), "x"));
    b.Keep();
    kept = b.Path();
  }
  EXPECT_EQ(plat::ListDirectory(root), std::vector<std::string>{plat::ExtractFileName(kept)});
  EXPECT_TRUE(plat::RemoveTree(kept));
  EXPECT_TRUE(plat::ListDirectory(root).empty());
}

TEST_F(TempRootTest, PrefixCannotLeaveTheRoot) {
  Set(runtime.path().c_str(), nullptr);
  TempFolder t("../escape");
  ASSERT_TRUE(t.Valid());
  EXPECT_EQ(plat::ExtractFileDir(t.Path()), runtime.file("corvane"));
  TempFolder plain("");
  ASSERT_TRUE(plain.Valid());
  EXPECT_EQ(plat::ExtractFileName(plain.Path()).rfind("run-", 0), 0u);
}

TEST_F(TempRootTest, MovingHandsOverTheFolder) {
  Set(runtime.path().c_str(), nullptr);
  TempFolder a("m");
  std::string path = a.Path();
  TempFolder b(std::move(a));
  EXPECT_FALSE(a.Valid());
  EXPECT_EQ(b.Path(), path);
  {
    TempFolder c("other");
    std::string cPath = c.Path();
    c = std::move(b);  // c's own folder goes, b's is now c's
    EXPECT_FALSE(plat::DirectoryExists(cPath));
    EXPECT_EQ(c.Path(), path);
    EXPECT_TRUE(plat::DirectoryExists(path));
  }
  EXPECT_FALSE(plat::DirectoryExists(path));
}

TEST_F(TempRootTest, RemoveNowEvenWhenKept) {
  Set(runtime.path().c_str(), nullptr);
  TempFolder t;
  std::string path = t.Path();
  t.Keep();
  t.Remove();
  EXPECT_FALSE(t.Valid());
  EXPECT_FALSE(plat::DirectoryExists(path));
  t.Remove();  // twice is harmless
}

// ---- RemoveTree ----------------------------------------------------------------------------

TEST(RemoveTree, RemovesEverythingButFollowsNoLink) {
  cvtest::ScratchDir d, outside;
  std::string precious = outside.write("precious.txt", "keep me");
  d.write("tree/a/b/c.txt", "x");
  d.write("tree/top.txt", "y");
  ASSERT_EQ(::symlink(outside.path().c_str(), d.file("tree/a/linkdir").c_str()), 0);
  ASSERT_EQ(::symlink(precious.c_str(), d.file("tree/linkfile").c_str()), 0);
  ASSERT_EQ(::symlink("/nowhere", d.file("tree/dangling").c_str()), 0);
  ASSERT_EQ(::chmod(d.file("tree/a/b").c_str(), 0500), 0);  // read-only folder of ours
  EXPECT_TRUE(plat::RemoveTree(d.file("tree")));
  EXPECT_FALSE(plat::DirectoryExists(d.file("tree")));
  EXPECT_EQ(outside.read("precious.txt"), "keep me");
}

TEST(RemoveTree, EdgeCases) {
  cvtest::ScratchDir d;
  EXPECT_TRUE(plat::RemoveTree(d.file("missing")));  // nothing to remove
  EXPECT_TRUE(plat::RemoveTree(d.file("no/such/parent")));
  EXPECT_FALSE(plat::RemoveTree(""));
  EXPECT_FALSE(plat::RemoveTree("/"));
  std::string f = d.write("single", "x");
  EXPECT_TRUE(plat::RemoveTree(f));
  EXPECT_FALSE(plat::FileExists(f));
  d.write("withslash/x", "");
  EXPECT_TRUE(plat::RemoveTree(d.file("withslash/")));
  EXPECT_FALSE(plat::DirectoryExists(d.file("withslash")));
  // A link to a folder goes as a link.
  d.write("target/keep", "k");
  ASSERT_EQ(::symlink(d.file("target").c_str(), d.file("link").c_str()), 0);
  EXPECT_TRUE(plat::RemoveTree(d.file("link")));
  EXPECT_EQ(d.read("target/keep"), "k");
}

TEST(RemoveTree, ReadOnlyFoldersOfOursAreOpenedUp) {
  if (::geteuid() == 0) GTEST_SKIP() << "root removes anything anyway";
  cvtest::ScratchDir d;
  d.write("locked/inner/file", "x");
  ASSERT_EQ(::chmod(d.file("locked/inner").c_str(), 0500), 0);
  ASSERT_EQ(::chmod(d.file("locked").c_str(), 0000), 0);
  EXPECT_TRUE(plat::RemoveTree(d.file("locked")));
  EXPECT_FALSE(plat::DirectoryExists(d.file("locked")));
}

}  // namespace
