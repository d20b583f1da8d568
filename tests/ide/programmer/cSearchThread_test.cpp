// The folder search on a scratch tree: a program in a world-writable folder and behind a symbolic
// link is not found, a link loop does not hang the walk, the real folder is found in any letter
// case with progress per folder entered, a cancelled search ends without a result, and only the
// trusted roots are walked.
#include "ide/programmer/cSearchThread.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/Paths.h"
#include "support/EnvGuard.h"
#include "support/TestPaths.h"

namespace {

TEST(SearchThread, SkipsWorldWritableFoldersAndLinksAndFindsTheRealOne) {
  cvtest::ScratchDir dir;
  dir.write("root/a-open/PK2CMD", "planted");
  chmod(dir.file("root/a-open").c_str(), 0777);
  dir.write("elsewhere/pk2cmd", "linked");
  ASSERT_EQ(symlink(dir.file("elsewhere").c_str(), dir.file("root/b-link").c_str()), 0);
  ASSERT_EQ(symlink(dir.file("root").c_str(), dir.file("root/c-loop").c_str()), 0);
  dir.write("root/d/e/Pk2Cmd", "real");
  ide::TSearchThread search("pk2cmd", {dir.file("root")});
  std::vector<std::string> progress;
  search.OnProgress = [&](const std::string& f) { progress.push_back(f); };
  EXPECT_TRUE(search.Run());
  EXPECT_EQ(search.FoundFolder(), dir.file("root/d/e"));
  EXPECT_EQ(progress, (std::vector<std::string>{ide::ShortenPath(dir.file("root/d")),
                                                ide::ShortenPath(dir.file("root/d/e"))}));
  chmod(dir.file("root/a-open").c_str(), 0755);
}

TEST(SearchThread, NothingFoundAndCancelled) {
  cvtest::ScratchDir dir;
  dir.write("root/x/y/other", "");
  ide::TSearchThread missing("pk2cmd", {dir.file("root"), dir.file("no-such-root")});
  EXPECT_FALSE(missing.Run());
  EXPECT_FALSE(missing.Found());

  dir.write("root/x/y/pk2cmd", "");
  ide::TSearchThread search("pk2cmd", {dir.file("root")});
  bool ended = false;
  search.OnProgress = [&](const std::string&) { search.Cancel(); };
  search.OnTerminate = [&] { ended = true; };
  search.Start();
  search.Wait();
  EXPECT_TRUE(ended);
  EXPECT_TRUE(search.Cancelled());
  EXPECT_FALSE(search.Found());
}

// The roots are the kit, the system's program folders and the home folder, the ones that exist,
// in that order; a root anyone may write to is not walked, nor a root that is a link.
TEST(SearchThread, OnlyTrustedRootsAreWalked) {
  cvtest::ScratchDir dir;
  cvtest::EnvGuard env;
  env.set("HOME", dir.file("home"));
  dir.write("home/.keep", "");
  std::vector<std::string> expected = {dir.file("kit")};
  for (const char* system : {"/usr/local/bin", "/usr/bin", "/opt"})
    if (plat::DirectoryExists(system)) expected.push_back(system);
  dir.write("kit/.keep", "");
  expected.push_back(dir.file("home"));
  EXPECT_EQ(ide::TrustedSearchRoots(dir.file("kit")), expected);
  env.set("HOME", dir.file("no-such-home"));
  expected.pop_back();
  EXPECT_EQ(ide::TrustedSearchRoots(dir.file("kit")), expected) << "a missing folder is left out";

  dir.write("open/pk2cmd", "planted");
  chmod(dir.file("open").c_str(), 0777);
  ASSERT_EQ(symlink(dir.file("open").c_str(), dir.file("linked").c_str()), 0);
  dir.write("real/pk2cmd", "");
  ide::TSearchThread search("pk2cmd", {dir.file("open"), dir.file("linked"), dir.file("real")});
  EXPECT_TRUE(search.Run());
  EXPECT_EQ(search.FoundFolder(), dir.file("real"));
  chmod(dir.file("open").c_str(), 0755);
}

TEST(SearchThread, ShortenPath) {
  EXPECT_EQ(ide::ShortenPath("/usr"), "/usr");
  EXPECT_EQ(ide::ShortenPath("/usr/bin"), "/us.../bin");
  EXPECT_EQ(ide::ShortenPath("/home/me/tools/pk"), "/ho.../pk");
}

}  // namespace
