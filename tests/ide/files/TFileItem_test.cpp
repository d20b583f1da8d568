// The source file item without a window: loading and saving bytes (all 256 byte values, NULs,
// no final line end), generated sources and compiled libraries, the change-on-disk test, the
// `.cvp` sections with their defaults and corrections, the `.cvb` side file with its exact bytes
// and its size check, damaged side files, which files get no project files, and version counting.
#include "ide/files/TFileItem.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cFileTypes.h"
#include "compiler/driver/cLibrary.h"
#include "compiler/driver/cOS.h"
#include "compiler/driver/cStreamIMC.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/ValueStream.h"
#include "support/TestPaths.h"

namespace {

using ide::TFileItem;

std::string Hex(const std::string& bytes) {
  std::string out;
  char buffer[4];
  for (unsigned char c : bytes) {
    std::snprintf(buffer, sizeof buffer, "%02X ", c);
    out += buffer;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

class FileItem : public ::testing::Test {
 protected:
  FileItem() {
    dir_.write("kit/local.token", "");
    cv::SetProgramFolder(dir_.file("kit"));
  }
  ~FileItem() override { cv::SetProgramFolder(""); }
  cvtest::ScratchDir dir_;
};

TEST_F(FileItem, EveryByteValueSurvivesLoadAndSave) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  all += "\r\nlast line without an end\rcr\n";
  all += "tail";
  const std::string path = dir_.write("src/bytes.bas", all);
  TFileItem item;
  item.Load(path);
  EXPECT_EQ(item.text, all);
  EXPECT_EQ(item.fileName, "bytes.bas");
  EXPECT_EQ(item.extension, ".bas");
  EXPECT_EQ(item.folder, dir_.file("src") + "/");
  EXPECT_FALSE(item.systemFile);
  item.modified = true;
  ASSERT_TRUE(item.SaveAs(dir_.file("src/copy.bas")));
  EXPECT_FALSE(item.modified);
  EXPECT_EQ(dir_.read("src/copy.bas"), all);
  EXPECT_EQ(item.fileName, "copy.bas");
}

TEST_F(FileItem, AFailedSaveKeepsTheModifiedMarkAndRunsTheHandler) {
  TFileItem item;
  item.Load(dir_.file("no/such/folder/x.bas"));
  EXPECT_TRUE(item.text.empty());
  item.text = "x";
  item.modified = true;
  std::string reported;
  TFileItem::SetWriteFailedHandler([&](const TFileItem& failed) { reported = failed.path; });
  EXPECT_FALSE(item.Save());
  TFileItem::SetWriteFailedHandler({});
  EXPECT_TRUE(item.modified);
  EXPECT_EQ(reported, item.path);
}

TEST_F(FileItem, LibraryAndIncludeFilesAreSystemFilesAndCompiledLibrariesShowTheirModuleText) {
  TFileItem include;
  include.Load(dir_.write("kit/Includes/p18f452.bas", "' device\r\n"));
  EXPECT_TRUE(include.systemFile);
  EXPECT_EQ(include.text, "' device\r\n");

  const std::string source = dir_.write("src/lib.bas", "Module M\r\n");
  ASSERT_EQ(cv::Library().Save(source, {"Module M", "End Module"}), 0);
  TFileItem library;
  library.Load(cv::TLibrary::LibraryPath(source));
  EXPECT_TRUE(library.systemFile);
  EXPECT_EQ(library.text, "Module M\r\nEnd Module\r\n");
}

TEST_F(FileItem, AGeneratedSourceIsReadAndWrittenThroughTheIntermediateFileRoutines) {
  const uint8_t kind = cv::GetDodevurerKind();
  const std::string path = dir_.file("src/prog" + cv::GeneratedFileExtension());
  const bool scrambled = kind == 0 || kind == 4;
  dir_.write("src/prog" + cv::GeneratedFileExtension(),
             scrambled ? cv::EncodeIntermediate("MOVLW 1\r\n") : std::string("MOVLW 1\r\n"));
  TFileItem item;
  item.Load(path);
  EXPECT_TRUE(item.IsGeneratedSource());
  EXPECT_EQ(item.text, "MOVLW 1\r\n");
  item.text = "MOVLW 2\r\n";
  ASSERT_TRUE(item.Save());
  EXPECT_EQ(dir_.read("src/prog" + cv::GeneratedFileExtension()),
            scrambled ? cv::EncodeIntermediate("MOVLW 2\r\n") : std::string("MOVLW 2\r\n"));
  item.SaveProject();
  EXPECT_FALSE(item.HasProjectFile());
}

TEST_F(FileItem, AChangeOnDiskIsALaterWriteTime) {
  const std::string path = dir_.write("src/a.bas", "a\r\n");
  TFileItem item;
  item.Load(path);
  EXPECT_FALSE(item.ChangedOnDisk());
  struct timespec times[2] = {{0, UTIME_OMIT}, {item.times.write / 1000000000 + 5, 123}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_TRUE(item.ChangedOnDisk());
  item.Load(path);
  EXPECT_FALSE(item.ChangedOnDisk());
  ::unlink(path.c_str());
  EXPECT_FALSE(item.ChangedOnDisk()) << "a deleted file has not changed";
}

TEST_F(FileItem, TheSideFileOfA300ByteSourceWithoutFoldsHasItsExactBytes) {
  TFileItem item;
  item.Load(dir_.write("src/p.bas", std::string(300, 'x')));
  item.SaveProject();
  EXPECT_EQ(Hex(dir_.read("src/p.cvb")), "04 12 20 04 16 02 01 03 2C 01 02 00 02 00");
  const plat::IniFile ini(dir_.file("src/p.cvp"));
  EXPECT_EQ(ini.ReadString("Project", "Data"), dir_.file("src/p.cvb"));
  EXPECT_EQ(ini.ReadString("Project", "Filename"), dir_.file("src/p.bas"));
  EXPECT_EQ(ini.ReadString("Version", "Build"), "1");
  EXPECT_EQ(ini.ReadString("Results", "View"), "1");
  EXPECT_EQ(ini.ReadString("Status", "Message"), "Ready");
  EXPECT_EQ(ide::GetFilenameFromProject(dir_.file("src/p.cvp")), dir_.file("src/p.bas"));
}

TEST_F(FileItem, FoldsComeBackOnlyWhileTheSourceKeepsItsSize) {
  const std::string path = dir_.write("src/f.bas", "Sub A()\r\nEnd Sub\r\n");
  TFileItem item;
  item.Load(path);
  item.upperFolds = {{0, 2, 0, 2, true, false, "Sub A()"}};
  item.lowerFolds = {{0, 2, 0, 2, true, false, "Sub A()"}, {4, 9, 40, 5, true, true, std::string(300, 'n')}};
  item.SaveProject();

  TFileItem same;
  same.Load(path);
  same.LoadProject();
  EXPECT_EQ(same.upperFolds, item.upperFolds);
  EXPECT_EQ(same.lowerFolds, item.lowerFolds);

  dir_.write("src/f.bas", "Sub A()\r\nEnd Sub\r\n'\r\n");
  TFileItem grown;
  grown.Load(path);
  grown.LoadProject();
  EXPECT_TRUE(grown.upperFolds.empty());
  EXPECT_TRUE(grown.lowerFolds.empty());
}

TEST_F(FileItem, ADamagedSideFileLeavesTheFoldStatesAsTheyWere) {
  const std::string path = dir_.write("src/d.bas", "x\r\n");
  const std::string good = ide::EncodeSideFile(3, {{1, 2, 3, 4, true, false, "t"}}, {});
  plat::TValueWriter hugeCount;
  hugeCount.Integer(ide::kSideFileMagic);
  hugeCount.Integer(1);
  hugeCount.Integer(3);
  hugeCount.Integer(0x7FFFFFFF);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"another magic", "\x04\x13\x20\x04\x16" + good.substr(5)},
      {"a truncated fold list", good.substr(0, good.size() - 4)},
      {"a huge count", hugeCount.Bytes()},
      {"no lower list", good.substr(0, good.size() - 2)},
      {"a text file", "[Project]\r\n"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    dir_.write("src/d.cvb", c.bytes);
    TFileItem item;
    item.Load(path);
    const ide::TFoldState before = {{7, 8, 9, 1, true, false, "kept"}};
    item.upperFolds = before;
    item.LoadProject();
    EXPECT_EQ(item.upperFolds, before) << c.what;
    EXPECT_TRUE(item.lowerFolds.empty()) << c.what;
  }
  dir_.write("src/d.cvb", good);
  TFileItem item;
  item.Load(path);
  item.LoadProject();
  EXPECT_EQ(item.upperFolds.size(), 1u) << "the good file itself is read";
}

TEST_F(FileItem, ProjectSettingsReadWithTheirDefaultsAndCorrections) {
  const struct {
    const char* what;
    const char* cvp;
    int rollover, build, picture;
    bool visible;
    uint8_t view;
    const char* message;
  } cases[] = {
      {"clamped",
       "[Version]\nRollover=300\nBuild=4\n[Status]\nImage=7\nMessage=Done\n[Results]\nVisible=1\nView=2\n",
       255, 4, 0, true, 1, "Done"},
      {"no version section", "[Project]\nRoot=0\n", 255, 0, 0, false, 0, "Ready"},
      {"view 0 hides the panel", "[Results]\nVisible=1\nView=0\n", 255, 0, 0, false, 0, "Ready"},
      {"junk", "\x01\x02garbage\n[Version]\nRollover=abc\nBuild=x\n[Status]\nImage=-1\n", 255, 0, 0, false, 0,
       "Ready"},
      {"negative rollover", "[Version]\nRollover=-1\n[Status]\nImage=4\n", 255, 0, 4, false, 0, "Ready"},
  };
  for (const auto& c : cases) {
    const std::string path = dir_.write("src/s.bas", "x\r\n");
    dir_.write("src/s.cvp", c.cvp);
    TFileItem item;
    item.Load(path);
    item.LoadProject();
    EXPECT_EQ(item.version.rollover, c.rollover) << c.what;
    EXPECT_EQ(item.version.build, c.build) << c.what;
    EXPECT_EQ(item.statusPicture, c.picture) << c.what;
    EXPECT_EQ(item.resultsVisible, c.visible) << c.what;
    EXPECT_EQ(item.resultsView, c.view) << c.what;
    EXPECT_EQ(item.statusMessage, c.message) << c.what;
  }
}

TEST_F(FileItem, WritingTheProjectKeepsTheResultsSectionsAndNamesCompanionsFromTheFileName) {
  const std::string path = dir_.write("proj.v2/main", "x\r\n");
  TFileItem noExtension;
  noExtension.Load(path);
  EXPECT_EQ(noExtension.ProjectIniFile(), dir_.file("proj.v2/main.cvp"));

  const std::string source = dir_.write("proj.v2/prog.bas", "x\r\n");
  dir_.write("proj.v2/prog.cvp", "[COMPILE_SUCCESS]\r\nDevice=18F452\r\n[Version]\r\nBuild=7\r\n");
  TFileItem item;
  item.Load(source);
  item.LoadProject();
  item.buildRoot = true;
  item.SaveProject();
  const plat::IniFile ini(dir_.file("proj.v2/prog.cvp"));
  EXPECT_EQ(ini.ReadString("COMPILE_SUCCESS", "Device"), "18F452");
  EXPECT_EQ(ini.ReadString("Version", "Build"), "7");
  EXPECT_EQ(ini.ReadString("Project", "Root"), "1");
}

TEST_F(FileItem, SomeFilesGetNoProjectFiles) {
  struct Case {
    const char* what;
    std::string path;
    bool systemFile;
    bool cvp, cvb;
  };
  const Case cases[] = {
      {"an include file", dir_.write("src/defs.inc", "x"), false, false, false},
      {"a user library module", dir_.write("kit/UserLibrary/m.bas", "x"), false, false, false},
      {"a system file", dir_.write("src/sys.bas", "x"), true, false, false},
      {"an unlocked include file", dir_.write("kit/Includes/dev.bas", "x"), false, false, true},
      {"a missing file", dir_.file("src/gone.bas"), false, false, false},
      {"a name with a colon", dir_.write("src/data:x.bas", "x"), false, true, true},
  };
  for (const Case& c : cases) {
    TFileItem item;
    item.Load(c.path);
    item.systemFile = c.systemFile;
    item.SaveProject();
    EXPECT_EQ(plat::FileExists(item.ProjectIniFile()), c.cvp) << c.what;
    EXPECT_EQ(plat::FileExists(item.ProjectSideFile()), c.cvb) << c.what;
  }
}

TEST(Versions, CountingRollsOverAtTheRolloverValue) {
  const struct {
    ide::TVersionNumbers before, after;
  } cases[] = {
      {{true, 9, 0, 0, 0, 1}, {true, 9, 0, 0, 0, 2}},   {{true, 9, 0, 0, 9, 9}, {true, 9, 0, 1, 0, 0}},
      {{true, 9, 9, 9, 9, 9}, {true, 9, 0, 0, 0, 0}},   {{true, 255, 1, 2, 3, 255}, {true, 255, 1, 2, 4, 0}},
      {{false, 9, 0, 0, 9, 9}, {false, 9, 0, 0, 9, 9}},
  };
  for (const auto& c : cases) {
    TFileItem item;
    item.version = c.before;
    item.AdvanceVersion();
    EXPECT_EQ(item.version, c.after) << item.VersionText();
  }
  TFileItem fresh;
  EXPECT_EQ(fresh.VersionText(), "0.0.0.1");
  EXPECT_EQ(ide::PackVersion(1, 2, 3, 4), 16909060u);
  EXPECT_EQ(ide::PackVersion(0x101, 0, 0, 0x1FF), 0x010000FFu);
}

TEST(Names, UntitledAndDriveA) {
  EXPECT_TRUE(ide::IsUntitled("/x/UNTITLED.3"));
  EXPECT_TRUE(ide::IsUntitled("Untitled.1"));
  EXPECT_FALSE(ide::IsUntitled("/untitled.1/prog.bas"));
  EXPECT_FALSE(ide::IsDriveAPath("a:/prog.bas"));
  EXPECT_FALSE(ide::IsDriveAPath("/src/data:x.bas"));
}

}  // namespace
