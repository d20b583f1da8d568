// The per-file plug-in parameters in a source's project file: folding and expanding of the three
// folders, the one-time cleaning with and without the file check, the reads with their defaults,
// and a source without a project file, which no operation creates.
#include "ide/plugins/cPluginParams.h"

#include <gtest/gtest.h>

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "support/TestPaths.h"

namespace {

class PluginParams : public ::testing::Test {
 protected:
  ide::TPluginParamFolders Folders() const {
    return {dir_.file("kit/Plugin"), dir_.file("kit"), dir_.file("kit/bin")};
  }
  cvtest::ScratchDir dir_;
};

TEST_F(PluginParams, FoldingReplacesTheFirstFolderOfEachKindAndExpandingRestoresIt) {
  const ide::TPluginParamFolders f = Folders();
  struct Case {
    std::string path;
    std::string folded;
  };
  const Case cases[] = {
      {f.plugin + "/boards/b1.brd", "$PLUGIN/boards/b1.brd"},  // the plug-in folder lies inside the IDE's
      {f.program + "/Samples/x.brd", "$IDE/Samples/x.brd"},
      {f.compiler + "/tool", "$IDE/bin/tool"},  // the IDE's folder is folded before the compiler's
      {"/elsewhere/x.brd", "/elsewhere/x.brd"},
      {f.program, f.program},  // only a folder followed by "/" is folded
      // Only the first plug-in folder; the IDE's folder is then found in the second one.
      {f.plugin + "/a" + f.plugin + "/b", "$PLUGIN/a$IDE/Plugin/b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ide::FoldPluginPath(c.path, f), c.folded) << c.path;
    EXPECT_EQ(ide::ExpandPluginPath(c.folded, f), c.path) << c.folded;
  }
  EXPECT_EQ(ide::ExpandPluginPath("$COMPILER/x", f), f.compiler + "/x");
  // Letter case counts.
  EXPECT_EQ(ide::FoldPluginPath(plat::ToSlashes(dir_.file("KIT/Plugin/x")), f), dir_.file("KIT/Plugin/x"));
}

TEST_F(PluginParams, CleaningKeepsTheExistingFilesRenumberedAndHappensOnce) {
  const ide::TPluginParamFolders f = Folders();
  const std::string a = dir_.write("kit/Plugin/boards/a.brd", "");
  const std::string c = dir_.write("boards/c.brd", "");
  const std::string source = dir_.write("prog.bas", "");
  dir_.write("prog.cvp",
             "[Board Tool]\r\nParamValidate=1\r\nParamFileValidate=1\r\nPopUpName=Boards\r\n"
             "PopUpImageIndex=4\r\nParamDefaultName=$IDE/default\r\nParamSelected=" +
                 dir_.file("boards/gone.brd") + "\r\nParam0=" + a +
                 "\r\nParam1=" + dir_.file("boards/gone.brd") + "\r\nParam2=" + c + "\r\n");
  ide::TPluginParams params(source, f);
  params.Validate("Board Tool");
  const plat::IniFile ini(dir_.file("prog.cvp"));
  EXPECT_FALSE(ini.ValueExists("Board Tool", "ParamValidate"));
  EXPECT_EQ(ini.ReadString("Board Tool", "Param0"), "$PLUGIN/boards/a.brd");
  EXPECT_EQ(ini.ReadString("Board Tool", "Param1"), c);
  EXPECT_FALSE(ini.ValueExists("Board Tool", "Param2"));
  EXPECT_EQ(ini.ReadString("Board Tool", "ParamSelected"), "");
  EXPECT_EQ(ini.ReadString("Board Tool", "PopUpName"), "Boards");
  EXPECT_EQ(params.PopUpImageIndex("Board Tool"), 4);
  EXPECT_EQ(params.DefaultName("Board Tool"), f.program + "/default");
  std::vector<std::string> list;
  params.Params("Board Tool", list);
  EXPECT_EQ(list, (std::vector<std::string>{a, c}));

  // Without the validate mark nothing is cleaned any more; without the file check the numbers stay.
  plat::DeleteFile(c);
  params.Validate("Board Tool");
  list.clear();
  params.Params("Board Tool", list);
  EXPECT_EQ(list.size(), 2u);
  dir_.write("prog.cvp",
             "[T]\r\nParamValidate=1\r\nParam0=" + a + "\r\nParam1=\r\nParam2=/x/y\r\nParam4=/z\r\n");
  params.Validate("T");
  const plat::IniFile second(dir_.file("prog.cvp"));
  EXPECT_EQ(second.ReadString("T", "Param0"), "$PLUGIN/boards/a.brd");
  EXPECT_EQ(second.ReadString("T", "Param2"), "/x/y");
  EXPECT_FALSE(second.ValueExists("T", "Param4"));  // reading stopped at the missing Param3
  list.clear();
  params.Params("T", list);
  EXPECT_EQ(list, (std::vector<std::string>{a, "/x/y"}));  // blank values are not offered
}

TEST_F(PluginParams, TheChosenSetIsStoredFoldedAndChecksItsFileWhenAsked) {
  const ide::TPluginParamFolders f = Folders();
  const std::string source = dir_.write("p.bas", "");
  ide::TPluginParams params(source, f);
  // No project file: defaults, and nothing is created.
  params.SetSelected("T", f.plugin + "/b.brd");
  EXPECT_FALSE(plat::FileExists(dir_.file("p.cvp")));
  EXPECT_EQ(params.Selected("T"), "");
  EXPECT_EQ(params.PopUpImageIndex("T"), -1);

  dir_.write("p.cvp", "[Other]\r\nX=1\r\n");
  params.SetSelected("T", f.plugin + "/b.brd");
  EXPECT_EQ(plat::IniFile(dir_.file("p.cvp")).ReadString("T", "ParamSelected"), "$PLUGIN/b.brd");
  EXPECT_EQ(params.Selected("T"), f.plugin + "/b.brd");
  EXPECT_EQ(plat::IniFile(dir_.file("p.cvp")).ReadString("Other", "X"), "1");
  dir_.write("p.cvp", "[T]\r\nParamFileValidate=1\r\nParamSelected=$PLUGIN/b.brd\r\nPopUpImageIndex=x\r\n");
  EXPECT_EQ(params.Selected("T"), "");
  dir_.write("kit/Plugin/b.brd", "");
  EXPECT_EQ(params.Selected("T"), f.plugin + "/b.brd");
  EXPECT_EQ(params.PopUpImageIndex("T"), -1);
}

}  // namespace
