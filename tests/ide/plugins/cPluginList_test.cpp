// The descriptor list: the folder walk (depth first, any letter case of ".zrp", directories named
// ".zrp" searched, link cycles searched once), bad descriptors left out, the sort by submenu or
// caption, the look-ups the manager uses, and the change test in each of its cases.
#include "ide/plugins/cPluginList.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/Paths.h"
#include "support/EnvGuard.h"
#include "support/TestPaths.h"

namespace {

using ide::TPlugin;
using ide::TPluginList;

class PluginList : public ::testing::Test {
 public:
  void SetUp() override {
    env_.set("XDG_RUNTIME_DIR", scratch_.path());
    root_ = scratch_.file("Plugin");
    ASSERT_TRUE(plat::CreateDirectories(root_));
    list_.SetFolder(root_);
    list_.SetFolders({"/kit/Plugin", "/kit", "/kit/bin"});
  }
  // Writes a descriptor below the plug-in folder through the writer.
  std::string Put(const std::string& rel, const std::string& caption, const std::string& submenu = "",
                  bool canProgram = false, const std::string& program = "") {
    TPlugin p;
    p.Caption = caption;
    p.Submenu = submenu;
    p.CanProgram = canProgram;
    p.Program = program;
    const std::string path = plat::JoinPath(root_, rel);
    EXPECT_TRUE(plat::CreateDirectories(plat::ExtractFileDir(path)));
    EXPECT_TRUE(p.SaveToFile(path));
    return path;
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> out;
    for (int i = 0; i < list_.Count(); ++i) out.push_back(list_.Item(i)->Caption);
    return out;
  }

  cvtest::ScratchDir scratch_;
  cvtest::EnvGuard env_;
  std::string root_;
  TPluginList list_;
};

TEST_F(PluginList, WalksTheTreeDepthFirst) {
  Put("a.zrp", "a");
  Put("b/c.ZRP", "c");
  Put("b/deep/d.Zrp", "d");
  Put("e.zrp/f.zrp", "f");  // a directory named like a descriptor is searched
  scratch_.write("Plugin/b/readme.txt", "not a descriptor");
  scratch_.write("Plugin/zrp", "no extension");
  const auto paths = TPluginList::ScanFolder(root_);
  const std::vector<std::string> expected = {root_ + "/a.zrp", root_ + "/b/c.ZRP", root_ + "/b/deep/d.Zrp",
                                             root_ + "/e.zrp/f.zrp"};
  EXPECT_EQ(paths, expected);
  EXPECT_TRUE(TPluginList::ScanFolder(scratch_.file("missing")).empty());
  EXPECT_TRUE(TPluginList::ScanFolder("").empty());
}

TEST_F(PluginList, ALinkCycleIsSearchedOnce) {
  Put("loop/x.zrp", "x");
  ASSERT_EQ(::symlink(root_.c_str(), (root_ + "/loop/back").c_str()), 0);
  EXPECT_EQ(TPluginList::ScanFolder(root_), std::vector<std::string>{root_ + "/loop/x.zrp"});
}

TEST_F(PluginList, ReloadKeepsReadableDescriptorsSortedByTheirKey) {
  Put("b.zrp", "b");
  Put("A.zrp", "A");
  Put("z.zrp", "zz", "Converters");  // sorts by its submenu, not its caption
  Put("blank.zrp", "Blank", "   ");  // a blank submenu sorts by the caption
  Put("x/y.zrp", "C");
  scratch_.write("Plugin/broken.zrp", "\x06\x08ZRPLUGIN\x02");  // breaks off in the version
  scratch_.write("Plugin/newer.zrp", std::string("\x06\x08ZRPLUGIN\x02\x03", 12));
  list_.Reload();
  EXPECT_EQ(Captions(), (std::vector<std::string>{"A", "Blank", "C", "zz", "b"}));
  // Reloading frees the old list and reads again.
  ASSERT_TRUE(plat::DeleteFile(root_ + "/b.zrp"));
  list_.Reload();
  EXPECT_EQ(Captions(), (std::vector<std::string>{"A", "Blank", "C", "zz"}));
  EXPECT_EQ(list_.Item(4), nullptr);
  EXPECT_EQ(list_.Item(-1), nullptr);
}

TEST_F(PluginList, ProgramsAreResolvedOnLoad) {
  Put("tool/t.zrp", "T", "", false, "$PLUGIN\\tool\\tool");
  scratch_.write("Plugin/side/helper", "#!/bin/sh\n");
  Put("side/s.zrp", "S", "", false, "/nowhere/helper");
  list_.Reload();
  ASSERT_EQ(list_.Count(), 2);
  EXPECT_EQ(list_.FindByCaption("T")->ResolvedProgram, "/kit/Plugin/tool/tool");
  EXPECT_EQ(list_.FindByCaption("S")->ResolvedProgram, root_ + "/side/helper");
}

TEST_F(PluginList, LookUps) {
  Put("1.zrp", "Loader", "", true);
  Put("2.zrp", "loader");
  Put("3.zrp", "Burner", "", true);
  Put("4.zrp", "Viewer");
  list_.Reload();
  ASSERT_EQ(list_.Count(), 4);
  ASSERT_NE(list_.FindByCaption("loader"), nullptr);
  EXPECT_FALSE(list_.FindByCaption("loader")->CanProgram);  // letter case counts
  EXPECT_TRUE(list_.FindByCaption("Loader")->CanProgram);
  EXPECT_EQ(list_.FindByCaption("LOADER"), nullptr);
  EXPECT_EQ(list_.FindByCaption(""), nullptr);

  TPlugin* item = list_.Item(2);
  EXPECT_EQ(list_.Contains(item), item);
  TPlugin stranger;
  stranger.Assign(*item);
  EXPECT_EQ(list_.Contains(&stranger), nullptr);
  EXPECT_EQ(list_.Contains(nullptr), nullptr);

  std::vector<std::string> programmers = {"kept"};
  list_.ListProgrammerPlugins(programmers);
  EXPECT_EQ(programmers, (std::vector<std::string>{"kept", "Burner", "Loader"}));
}

TEST_F(PluginList, ChangeTestCases) {
  struct Case {
    const char* label;
    void (*change)(PluginList&);
    bool changed;
  };
  const Case cases[] = {
      {"nothing done", [](PluginList&) {}, false},
      {"a descriptor saved from the IDE",
       [](PluginList& t) {
         TPlugin* p = t.list_.Item(0);
         p->OnToolbar = true;
         ASSERT_TRUE(p->SaveToFile(p->Path));
       },
       true},
      {"a descriptor removed", [](PluginList& t) { ASSERT_TRUE(plat::DeleteFile(t.root_ + "/one.zrp")); },
       true},
      {"a descriptor added", [](PluginList& t) { t.Put("sub/three.zrp", "three"); }, true},
      {"a descriptor touched",
       [](PluginList& t) {
         struct timespec times[2] = {{0, UTIME_OMIT}, {42, 0}};
         ASSERT_EQ(::utimensat(AT_FDCWD, (t.root_ + "/two.zrp").c_str(), times, 0), 0);
       },
       true},
      {"an unreadable descriptor appears",
       [](PluginList& t) { t.scratch_.write("Plugin/bad.zrp", "garbage"); }, true},
      {"another file appears", [](PluginList& t) { t.scratch_.write("Plugin/notes.txt", "x"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (const std::string& f : TPluginList::ScanFolder(root_)) ASSERT_TRUE(plat::DeleteFile(f));
    Put("one.zrp", "one");
    Put("two.zrp", "two");
    list_.Reload();
    ASSERT_EQ(list_.Count(), 2);
    ASSERT_FALSE(list_.HasChanged());
    c.change(*this);
    EXPECT_EQ(list_.HasChanged(), c.changed);
  }
}

TEST_F(PluginList, AnUnreadableDescriptorKeepsReportingAChange) {
  Put("good.zrp", "good");
  scratch_.write("Plugin/bad.zrp", "\x06\x08ZRPLUGIN\x02\x09");  // a newer version
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    list_.Reload();
    EXPECT_EQ(list_.Count(), 1);
    EXPECT_TRUE(list_.HasChanged());
  }
}

}  // namespace

namespace {

// The kit's own descriptors, as a fresh kit holds them: one for each bundled tool, each read
// without error, its program resolved to the tool's file in the kit folder and started with the
// hand-over file; a second start brings the running tool back.
TEST(KitDescriptors, EveryBundledToolIsDescribedAndFound) {
  cvtest::ScratchDir scratch;
  cvtest::EnvGuard env;
  env.set("XDG_RUNTIME_DIR", scratch.path());
  const std::string kit = cvtest::KitDir();
  TPluginList list;
  list.SetFolder(plat::JoinPath(kit, "Plugin"));
  list.SetFolders({plat::JoinPath(kit, "Plugin"), kit, plat::JoinPath(kit, "bin")});
  list.Reload();
  ASSERT_EQ(list.Count(), 3);
  const char* const tools[] = {"Charlisto", "Glyphry", "Pixello"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(tools[i]);
    const TPlugin* p = list.Item(i);
    EXPECT_EQ(p->Caption, tools[i]) << "sorted by caption";
    EXPECT_EQ(p->ResolvedProgram, plat::JoinPath(kit, tools[i]));
    EXPECT_EQ(::access(p->ResolvedProgram.c_str(), X_OK), 0) << p->ResolvedProgram;
    EXPECT_EQ(p->Params, "$PLUGIN");
    EXPECT_EQ(p->InstanceMode, 1);
    EXPECT_TRUE(p->InMenu);
    EXPECT_FALSE(p->CanProgram);
  }
}

}  // namespace
