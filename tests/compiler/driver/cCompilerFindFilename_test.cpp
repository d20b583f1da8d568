#include "compiler/driver/cCompilerFindFilename.h"

#include <gtest/gtest.h>
#include <filesystem>

#include "support/ParamName.h"

#include "compiler/driver/cCompilerIncludes.h"
#include "platform/Paths.h"
#include "support/KitFolder.h"

namespace {

using cvtest::KitFolder;

// A kit with modules spread over every place the finder looks, in mixed letter case.
class FinderTree : public ::testing::Test {
 protected:
  void SetUp() override {
    kit.program("bin/dodevurer/corvane08/Corvane08");
    kit.program("bin/dodevurer/corvane16/tsCorvane16");
    for (const char* f :
         {"Includes/18f25k22.bas", "Includes/Blink.bas", "Library/blink.bas", "Library/main.bas",
          "Library/Util/strings.bas", "Library/Compiled/util.qcl", "Library/mcu08/only8.bas",
          "Library/MCU16/only16.bas", "Library/mcu32/only32.bas", "Library/mcu16/deeper/Deep16.BAS",
          "UserLibrary/STRINGS.BAS", "UserLibrary/mcu16/only16.bas", "proj/main.bas", "proj/blink.bas",
          "proj/sub/Helper.BAS", "proj/sub/more/last.bas", "proj/Z.qcl"})
      kit.write(f, f);
    kit.use();
    cv::SelectDodevurer("Corvane 8");
    find.SetProjectFolder(kit.path() + "/proj/");
    find.SetMainFileName("main.bas");
  }
  std::string Rel(const std::string& found) const {
    const std::string prefix = kit.path() + "/";
    return found.rfind(prefix, 0) == 0 ? found.substr(prefix.size()) : found;
  }
  KitFolder kit;
  cv::TCompilerFind find;
};

struct FindCase {
  const char* name;
  const char* core0;  // expected, relative to the kit, on core 0
  const char* core1;  // and on core 1
};

class FinderOrder : public FinderTree, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FinderOrder, FindsTheFirstPlaceThatHoldsTheName) {
  const FindCase& c = GetParam();
  EXPECT_EQ(Rel(find.FindFile(c.name)), c.core0) << "core 0: " << c.name;
  ASSERT_TRUE(cv::SelectDodevurer("Corvane 16"));
  EXPECT_EQ(Rel(find.FindFile(c.name)), c.core1) << "core 1: " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FinderOrder,
    ::testing::Values(
        // A device module comes from the Includes folder, in whatever case it was written.
        FindCase{"18F25K22.BAS", "Includes/18f25k22.bas", "Includes/18f25k22.bas"},
        FindCase{"18F25K22", "Includes/18f25k22.bas", "Includes/18f25k22.bas"},
        // Without extension the project folder comes first; with one, the Includes folder.
        FindCase{"blink", "proj/blink.bas", "proj/blink.bas"},
        FindCase{"BLINK", "proj/blink.bas", "proj/blink.bas"},
        FindCase{"blink.bas", "Includes/Blink.bas", "Includes/Blink.bas"},
        // The project's sub-folders come before the libraries.
        FindCase{"helper", "proj/sub/Helper.BAS", "proj/sub/Helper.BAS"},
        FindCase{"last.bas", "proj/sub/more/last.bas", "proj/sub/more/last.bas"},
        // A module never resolves to the main file by its own name ...
        FindCase{"main.bas", "Library/main.bas", "Library/main.bas"},
        FindCase{"MAIN.BAS", "Library/main.bas", "Library/main.bas"},
        // ... except without extension, where the project folder is tried as it is.
        FindCase{"main", "proj/main.bas", "proj/main.bas"},
        // The user library hides the library.
        FindCase{"strings.bas", "UserLibrary/STRINGS.BAS", "UserLibrary/STRINGS.BAS"},
        FindCase{"strings", "UserLibrary/STRINGS.BAS", "UserLibrary/STRINGS.BAS"},
        // ".qcl" after ".bas", in the project and in the libraries.
        FindCase{"z", "proj/Z.qcl", "proj/Z.qcl"},
        FindCase{"util", "Library/Compiled/util.qcl", "Library/Compiled/util.qcl"},
        // Family folders only for their core, below any depth; a user module of the family first.
        FindCase{"only8.bas", "Library/mcu08/only8.bas", "only8.bas"},
        FindCase{"only16.bas", "only16.bas", "UserLibrary/mcu16/only16.bas"},
        FindCase{"only32.bas", "only32.bas", "only32.bas"},
        FindCase{"deep16.bas", "deep16.bas", "Library/mcu16/deeper/Deep16.BAS"},
        // Found nowhere: the name without extension unchanged, with one its bare file name.
        FindCase{"missing", "missing", "missing"}, FindCase{"missing.bas", "missing.bas", "missing.bas"},
        FindCase{"x\\y/missing.bas", "x/y/missing.bas", "x/y/missing.bas"}),
    CVTEST_NAME_BY(name));

TEST_F(FinderTree, NamesWithAFolderPartAreTakenAsTheyAre) {
  // Not searched anywhere else, only matched without regard to case.
  EXPECT_EQ(find.FindFile(kit.path() + "/PROJ/SUB/helper.bas"), kit.path() + "/proj/sub/Helper.BAS");
  EXPECT_EQ(find.FindFile(kit.path() + "\\Library\\Util\\strings.bas"),
            kit.path() + "/Library/Util/strings.bas");
  EXPECT_EQ(find.FindFile("sub/nothing.bas"), "sub/nothing.bas");
  EXPECT_TRUE(cv::TCompilerFind::HasFolderPart("a/b.bas"));
  EXPECT_TRUE(cv::TCompilerFind::HasFolderPart("a\\b.bas"));
  EXPECT_FALSE(cv::TCompilerFind::HasFolderPart("b.bas"));
}

TEST_F(FinderTree, ProjectTreeIsListedOnlyWhenTheFolderChanges) {
  const std::string proj = kit.path() + "/proj/";
  auto before = find.ProjectFolders();
  EXPECT_EQ(before, (std::vector<std::string>{kit.path() + "/proj", kit.path() + "/proj/sub",
                                              kit.path() + "/proj/sub/more"}));
  kit.write("proj/added/new.bas", "");
  find.SetProjectFolder(proj);
  EXPECT_EQ(find.ProjectFolders(), before);
  EXPECT_EQ(find.FindFile("new.bas"), "new.bas");
  find.SetProjectFolder(kit.path() + "/proj");  // another text: listed again
  EXPECT_EQ(Rel(find.FindFile("new.bas")), "proj/added/new.bas");
  find.SetProjectFolder(kit.path() + "/no such folder/");
  EXPECT_TRUE(find.ProjectFolders().empty());
}

TEST(FolderTree, DepthFirstInByteOrderAndSafeFromLinkLoops) {
  cvtest::ScratchDir dir;
  for (const char* f : {"b/x", "a/z/y", "a/B/w", "c"}) dir.write(f, "");
  std::filesystem::create_directory_symlink(dir.path() + "/a", dir.path() + "/a/z/loop");
  std::vector<std::string> list;
  cv::ListFolderTree(dir.path() + "//", list);
  const std::string p = dir.path();
  EXPECT_EQ(list, (std::vector<std::string>{p, p + "/a", p + "/a/B", p + "/a/z", p + "/b"}));
  std::vector<std::string> none;
  cv::ListFolderTree(p + "/missing", none);
  EXPECT_TRUE(none.empty());
}

struct CoreFilterCase {
  const char* folder;
  bool core0, core1, core2;
};

class FamilyFilter : public ::testing::TestWithParam<CoreFilterCase> {};

TEST_P(FamilyFilter, ExcludesOtherFamiliesOnly) {
  const CoreFilterCase& c = GetParam();
  EXPECT_EQ(cv::FolderMatchesCore(c.folder, 0), c.core0);
  EXPECT_EQ(cv::FolderMatchesCore(c.folder, 1), c.core1);
  EXPECT_EQ(cv::FolderMatchesCore(c.folder, 2), c.core2);
  EXPECT_TRUE(cv::FolderMatchesCore(c.folder, 7));
}

INSTANTIATE_TEST_SUITE_P(Table, FamilyFilter,
                         ::testing::Values(CoreFilterCase{"/kit/Library", true, true, true},
                                           CoreFilterCase{"/kit/Library/mcu08", true, false, false},
                                           CoreFilterCase{"/kit/Library/MCU16/", false, true, false},
                                           CoreFilterCase{"/kit/Library/mcu32/deep/er", false, false, true},
                                           CoreFilterCase{"\\kit\\Library\\Mcu16\\x", false, true, false},
                                           CoreFilterCase{"/kit/Library/mcu16x", true, true, true},
                                           CoreFilterCase{"/kit/Library/xmcu08", true, true, true}),
                         CVTEST_NAME_BY(folder));

TEST_F(FinderTree, LibraryAndIncludesPaths) {
  EXPECT_TRUE(cv::IsLibraryOrIncludesPath(kit.path() + "/Library/Util/strings.bas"));
  EXPECT_TRUE(cv::IsLibraryOrIncludesPath(kit.path() + "/INCLUDES/x.bas"));
  EXPECT_FALSE(cv::IsLibraryOrIncludesPath(kit.path() + "/UserLibrary/STRINGS.BAS"));
  EXPECT_FALSE(cv::IsLibraryOrIncludesPath(kit.path() + "/proj/main.bas"));
  EXPECT_TRUE(find.IsInLibraryFolder(kit.path() + "/library/blink.bas"));
  EXPECT_FALSE(find.IsInLibraryFolder(kit.path() + "/LibraryOld/blink.bas"));
  EXPECT_TRUE(find.IsInUserLibraryFolder(kit.path() + "/UserLibrary/a.bas"));
  EXPECT_TRUE(find.IsInIncludesFolder(kit.path() + "/Includes/18f25k22.bas"));
}

struct CIncludeCase {
  const char* name;
  bool c;
};

class CIncludes : public ::testing::TestWithParam<CIncludeCase> {};

TEST_P(CIncludes, ByExtensionOrAngleBrackets) {
  EXPECT_EQ(cv::TCompilerFind::IsCInclude(GetParam().name), GetParam().c) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Table, CIncludes,
                         ::testing::Values(CIncludeCase{"<stdio.h>", true}, CIncludeCase{"util.c", true},
                                           CIncludeCase{"UTIL.H", true}, CIncludeCase{"  io.h  ", true},
                                           CIncludeCase{"dir.v2/x.h", true}, CIncludeCase{"a>b", true},
                                           CIncludeCase{"util", false}, CIncludeCase{"util.cpp", false},
                                           CIncludeCase{"x.bas", false}, CIncludeCase{"dir.c/util", false},
                                           CIncludeCase{"", false}),
                         CVTEST_NAME_BY(name));

// ---- import lists --------------------------------------------------------------------------

class ImportLists : public ::testing::Test {
 protected:
  void SetUp() override {
    kit.program("bin/dodevurer/corvane08/Corvane08");
    kit.program("bin/dodevurer/corvane16/tsCorvane16");
    kit.program("bin/dodevurer/corvane32/tsCorvane32");
    for (const char* f :
         {"UserLibrary/sys.imports/user.bas", "UserLibrary/sys.imports/Shared.bas",
          "Library/SYS.IMPORTS/a.bas", "Library/SYS.IMPORTS/shared.bas", "Library/SYS.IMPORTS/project.cvp",
          "Library/SYS.IMPORTS/project.CVB", "Library/SYS.IMPORTS/folder/inner.bas",
          "Library/lib.imports/A.BAS", "Library/lib.imports/b.qcl", "UserLibrary/lib.imports/c.bas",
          "Library/SYS.IMPORTS/mcu08/eight.bas", "Library/SYS.IMPORTS/MCU16/sixteen.bas",
          "Library/lib.imports/mcu16/B.bas", "UserLibrary/sys.imports/mcu32/thirtytwo.bas",
          "Library/sys.importsold/stale.bas"})
      kit.write(f, "");
    kit.use();
  }
  std::vector<std::string> Rel(uint8_t core) {
    find.BuildImportList(core);
    std::vector<std::string> out;
    for (const std::string& p : find.ImportList()) out.push_back(p.substr(kit.path().size() + 1));
    return out;
  }
  KitFolder kit;
  cv::TCompilerFind find;
};

TEST_F(ImportLists, OrderAndHidingByName) {
  EXPECT_EQ(Rel(0), (std::vector<std::string>{"UserLibrary/sys.imports/Shared.bas",
                                              "UserLibrary/sys.imports/user.bas", "Library/SYS.IMPORTS/a.bas",
                                              "UserLibrary/lib.imports/c.bas", "Library/lib.imports/b.qcl",
                                              "Library/SYS.IMPORTS/mcu08/eight.bas"}));
  EXPECT_EQ(Rel(1), (std::vector<std::string>{"UserLibrary/sys.imports/Shared.bas",
                                              "UserLibrary/sys.imports/user.bas", "Library/SYS.IMPORTS/a.bas",
                                              "UserLibrary/lib.imports/c.bas", "Library/lib.imports/b.qcl",
                                              "Library/SYS.IMPORTS/MCU16/sixteen.bas"}));
  EXPECT_EQ(Rel(2).back(), "UserLibrary/sys.imports/mcu32/thirtytwo.bas");
  // The selected core decides without an argument.
  ASSERT_TRUE(cv::SelectDodevurer("Corvane 16"));
  find.BuildImportList();
  EXPECT_EQ(find.ImportList().back(), kit.path() + "/Library/SYS.IMPORTS/MCU16/sixteen.bas");
  // A new build starts from an empty list.
  find.BuildImportList();
  EXPECT_EQ(find.ImportList().size(), 6u);
}

TEST_F(ImportLists, SystemAndLibraryImportsAreTheLibrarysOnly) {
  const std::string p = kit.path() + "/";
  EXPECT_TRUE(find.IsSystemImport(p + "Library/SYS.IMPORTS/a.bas"));
  EXPECT_TRUE(find.IsSystemImport(p + "library/sys.imports/mcu16/x.bas"));
  EXPECT_FALSE(find.IsSystemImport(p + "UserLibrary/sys.imports/user.bas"));
  EXPECT_FALSE(find.IsSystemImport(p + "Library/lib.imports/A.BAS"));
  EXPECT_FALSE(find.IsSystemImport(p + "Library/sys.importsold/stale.bas"));
  EXPECT_TRUE(find.IsLibraryImport(p + "Library/lib.imports/A.BAS"));
  EXPECT_FALSE(find.IsLibraryImport(p + "UserLibrary/lib.imports/c.bas"));
  find.BuildImportList(0);
  EXPECT_TRUE(find.IsInImportList(p + "library/sys.imports/A.BAS"));
  EXPECT_FALSE(find.IsInImportList(p + "Library/lib.imports/A.BAS"));  // hidden by sys.imports/a.bas
}

}  // namespace
