#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <climits>
#include <cstdlib>

#include "support/TestPaths.h"

namespace {

using namespace plat;

// ---- name parts ----------------------------------------------------------------------------

struct NameCase {
  const char* path;
  const char* dir;
  const char* name;
  const char* ext;
  const char* noExt;
};

void PrintTo(const NameCase& c, std::ostream* os) {
  *os << '"' << c.path << '"';
}

class PathNameParts : public ::testing::TestWithParam<NameCase> {};

TEST_P(PathNameParts, Split) {
  const auto& c = GetParam();
  EXPECT_EQ(ExtractFileDir(c.path), c.dir);
  EXPECT_EQ(ExtractFileName(c.path), c.name);
  EXPECT_EQ(ExtractFileExt(c.path), c.ext);
  EXPECT_EQ(RemoveFileExt(c.path), c.noExt);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PathNameParts,
    ::testing::Values(NameCase{"/kit/Library/Serial.bas", "/kit/Library", "Serial.bas", ".bas",
                               "/kit/Library/Serial"},
                      NameCase{"proj.v2/main", "proj.v2", "main", "", "proj.v2/main"},  // dot in a folder
                      NameCase{"proj.v2/main.bas", "proj.v2", "main.bas", ".bas", "proj.v2/main"},
                      NameCase{"a.tar.gz", "", "a.tar.gz", ".gz", "a.tar"},  // last dot counts
                      NameCase{"bare", "", "bare", "", "bare"}, NameCase{"/x", "/", "x", "", "/x"},
                      NameCase{"/", "/", "", "", "/"}, NameCase{"dir/", "dir", "", "", "dir/"},
                      NameCase{"a//b.c", "a", "b.c", ".c", "a//b"},
                      NameCase{"/work/.hidden/x", "/work/.hidden", "x", "", "/work/.hidden/x"},
                      NameCase{"name.", "", "name.", ".", "name"},
                      NameCase{"dir/.cvp", "dir", ".cvp", ".cvp", "dir/"}, NameCase{"", "", "", "", ""}));

struct ChangeCase {
  const char* path;
  const char* ext;
  const char* want;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
  *os << '"' << c.path << "\" + \"" << c.ext << '"';
}

class PathChangeExt : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(PathChangeExt, OnlyTheNamePart) {
  EXPECT_EQ(ChangeFileExt(GetParam().path, GetParam().ext), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Table, PathChangeExt,
                         ::testing::Values(ChangeCase{"src/prog.bas", ".qve", "src/prog.qve"},
                                           ChangeCase{"proj.v2/main", ".cvp", "proj.v2/main.cvp"},
                                           ChangeCase{"prog.BAS", "", "prog"},
                                           ChangeCase{"a.b/c.d.e", ".x", "a.b/c.d.x"},
                                           ChangeCase{"noext", ".hex", "noext.hex"}));

TEST(Paths, ToSlashesAndJoin) {
  EXPECT_EQ(ToSlashes("Library\\Sub\\X.BAS"), "Library/Sub/X.BAS");
  struct {
    const char *a, *b, *want;
  } cases[] = {
      {"a", "b", "a/b"},
      {"a/", "b", "a/b"},
      {"a//", "/b", "a/b"},
      {"", "b", "b"},
      {"/", "x", "/x"},
      {"a", "", "a"},
      {"/kit", "bin/x", "/kit/bin/x"},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinPath(c.a, c.b), c.want) << c.a << " + " << c.b;
}

TEST(Paths, AbsolutePathFoldsDotsWithoutTouchingTheDisk) {
  EXPECT_EQ(AbsolutePath("/a/./b/../c//d/"), "/a/c/d");
  EXPECT_EQ(AbsolutePath("/../.."), "/");
  EXPECT_EQ(AbsolutePath("/no/such/../thing"), "/no/thing");
  std::string cwd = CurrentFolder();
  ASSERT_FALSE(cwd.empty());
  EXPECT_EQ(AbsolutePath("x/y"), JoinPath(cwd, "x/y"));
  EXPECT_EQ(AbsolutePath(""), cwd);
}

// ---- file tests and whole-file access ----------------------------------------------------

TEST(Paths, KindsOfEntries) {
  cvtest::ScratchDir d;
  std::string file = d.write("f.txt", "x");
  std::string tool = d.write("tool", "#!/bin/sh\n");
  ASSERT_EQ(::chmod(tool.c_str(), 0755), 0);
  ASSERT_EQ(::symlink(file.c_str(), d.file("link").c_str()), 0);
  EXPECT_TRUE(FileExists(file));
  EXPECT_TRUE(FileExists(d.file("link")));  // links followed
  EXPECT_FALSE(FileExists(d.path()));
  EXPECT_FALSE(FileExists(d.file("missing")));
  EXPECT_FALSE(FileExists(""));
  EXPECT_TRUE(DirectoryExists(d.path()));
  EXPECT_FALSE(DirectoryExists(file));
  EXPECT_FALSE(DirectoryExists(""));
  EXPECT_TRUE(IsExecutableFile(tool));
  EXPECT_FALSE(IsExecutableFile(d.path()));  // a folder is searchable, not executable
  if (::geteuid() != 0) {
    EXPECT_FALSE(IsExecutableFile(file));
  }
}

TEST(Paths, ListDirectorySortsAndFilters) {
  cvtest::ScratchDir d;
  d.write("b.txt", "");
  d.write("A.txt", "");
  d.write("sub/x", "");
  ASSERT_EQ(::symlink("sub", d.file("linkdir").c_str()), 0);
  EXPECT_EQ(ListDirectory(d.path()), (std::vector<std::string>{"A.txt", "b.txt", "linkdir", "sub"}));
  EXPECT_EQ(ListDirectory(d.path(), true, false), (std::vector<std::string>{"A.txt", "b.txt"}));
  EXPECT_EQ(ListDirectory(d.path(), false, true), (std::vector<std::string>{"linkdir", "sub"}));
  EXPECT_TRUE(ListDirectory(d.file("missing")).empty());
}

TEST(Paths, ReadFileBytesKeepsEveryByte) {
  cvtest::ScratchDir d;
  std::string bytes("a\0b\r\n\xff", 6);
  std::string path = d.write("bin", bytes);
  std::string out = "old";
  ASSERT_TRUE(ReadFileBytes(path, out));
  EXPECT_EQ(out, bytes);
  out = "kept";
  EXPECT_FALSE(ReadFileBytes(d.file("missing"), out));
  EXPECT_FALSE(ReadFileBytes(d.path(), out));  // a folder
  EXPECT_EQ(out, "kept");
}

// The durable writer and the one without syncs give the same replacement: whole or not at all,
// permissions kept, no temporary file left, a link's target replaced.
using Whole_file_writer = bool (*)(const std::string&, std::string_view);

class WholeFileWriters : public ::testing::TestWithParam<Whole_file_writer> {
 protected:
  static bool Write(const std::string& path, std::string_view bytes) { return GetParam()(path, bytes); }
};

TEST_P(WholeFileWriters, ReplacesAndKeepsPermissions) {
  cvtest::ScratchDir d;
  std::string path = d.write("prog.cvp", "old contents");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(Write(path, std::string("new\0data", 8)));
  EXPECT_EQ(d.read("prog.cvp"), std::string("new\0data", 8));
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // No temporary file is left beside the target.
  EXPECT_EQ(ListDirectory(d.path()), std::vector<std::string>{"prog.cvp"});

  ASSERT_TRUE(Write(d.file("fresh.txt"), ""));
  EXPECT_TRUE(FileExists(d.file("fresh.txt")));
  EXPECT_EQ(d.read("fresh.txt"), "");
}

TEST_P(WholeFileWriters, FailsWithoutHarm) {
  cvtest::ScratchDir d;
  EXPECT_FALSE(Write(d.file("no/such/folder/x.txt"), "x"));
  EXPECT_FALSE(Write("", "x"));
  // A folder in the way is left alone, and no temporary file stays behind.
  d.write("target/inside", "keep");
  EXPECT_FALSE(Write(d.file("target"), "x"));
  EXPECT_EQ(d.read("target/inside"), "keep");
  EXPECT_EQ(ListDirectory(d.path()), std::vector<std::string>{"target"});
}

TEST_P(WholeFileWriters, ThroughALinkReplacesTheLinkedFile) {
  cvtest::ScratchDir d;
  d.write("real/settings.ini", "old");
  ASSERT_EQ(::symlink(d.file("real/settings.ini").c_str(), d.file("settings.ini").c_str()), 0);
  ASSERT_TRUE(Write(d.file("settings.ini"), "new"));
  EXPECT_EQ(d.read("real/settings.ini"), "new");
  struct stat st;
  ASSERT_EQ(::lstat(d.file("settings.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

INSTANTIATE_TEST_SUITE_P(Paths, WholeFileWriters, ::testing::Values(&WriteFileAtomic, &WriteFileReplacing),
                         [](const ::testing::TestParamInfo<Whole_file_writer>& info) {
                           return std::string(info.param == &WriteFileAtomic ? "Durable" : "Replacing");
                         });

TEST(Paths, DeleteAndCreateDirectories) {
  cvtest::ScratchDir d;
  std::string f = d.write("x", "");
  EXPECT_TRUE(DeleteFile(f));
  EXPECT_FALSE(DeleteFile(f));
  EXPECT_TRUE(CreateDirectories(d.file("a/b/c")));
  EXPECT_TRUE(DirectoryExists(d.file("a/b/c")));
  EXPECT_TRUE(CreateDirectories(d.file("a/b/c/")));  // already there
  d.write("file", "");
  EXPECT_FALSE(CreateDirectories(d.file("file/sub")));
  EXPECT_FALSE(CreateDirectories(""));
}

// ---- case-insensitive lookup -------------------------------------------------------------

class ResolveNoCaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("Library/Serial.BAS", "s");
    dir.write("Library/18F25K22.BAS", "upper");
    dir.write("Library/18f25k22.bas", "lower");
    dir.write("Library/18F25k22.Bas", "mixed");
    dir.write("Includes/P18F25K22.INC", "inc");
    // A file "Lib" and a folder "lib": a folder component must pass over the file.
    dir.write("Lib", "file");
    dir.write("lib/Deep/x.bas", "deep");
  }
  std::string at(const std::string& rel) { return dir.file(rel); }
  cvtest::ScratchDir dir;
};

TEST_F(ResolveNoCaseTest, Table) {
  struct {
    const char* ask;
    const char* want;
  } cases[] = {
      {"Library/Serial.BAS", "Library/Serial.BAS"},  // exact
      {"library/serial.bas", "Library/Serial.BAS"},  // every component folded
      {"LIBRARY/SERIAL.bas", "Library/Serial.BAS"},
      {"Library/18f25k22.bas", "Library/18f25k22.bas"},  // exact spelling wins among variants
      {"Library/18F25K22.BAS", "Library/18F25K22.BAS"},
      {"Library/18F25K22.bAs", "Library/18F25K22.BAS"},  // else the first in byte order
      {"includes/p18f25k22.inc", "Includes/P18F25K22.INC"},
      {"LIB/deep/X.BAS", "lib/Deep/x.bas"},  // the file "Lib" is no folder
      {"Library/./serial.bas", "Library/./Serial.BAS"},
      {"Includes/../library/serial.bas", "Includes/../Library/Serial.BAS"},
  };
  for (const auto& c : cases) {
    auto r = ResolveNoCase(at(c.ask));
    ASSERT_TRUE(r) << c.ask;
    EXPECT_EQ(*r, at(c.want)) << c.ask;
  }
}

TEST_F(ResolveNoCaseTest, MissingNamesGiveNothing) {
  for (const char* ask :
       {"Library/Serial.BA", "Nothing/Serial.BAS", "Library/Serial.BAS/x", "Lib/x.bas/more"}) {
    EXPECT_FALSE(ResolveNoCase(at(ask))) << ask;
  }
  EXPECT_FALSE(ResolveNoCase(""));
}

TEST_F(ResolveNoCaseTest, RelativePathsStayRelative) {
  char old[PATH_MAX];
  ASSERT_NE(::getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  auto r = ResolveNoCase("library/SERIAL.bas");
  auto folder = ResolveNoCase("INCLUDES/");
  ASSERT_EQ(::chdir(old), 0);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, "Library/Serial.BAS");
  ASSERT_TRUE(folder);
  EXPECT_EQ(*folder, "Includes");
}

TEST_F(ResolveNoCaseTest, BackslashNamesAfterToSlashes) {
  auto r = ResolveNoCase(ToSlashes(dir.path() + "\\INCLUDES\\p18f25k22.inc"));
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, at("Includes/P18F25K22.INC"));
}

// ---- environment and program folder ------------------------------------------------------

TEST(Paths, EnvPathRefusesEmptyAndRelativeValues) {
  const char* name = "CORVANE_PATHS_TEST_VAR";
  ::unsetenv(name);
  EXPECT_EQ(GetEnv(name), "");
  EXPECT_FALSE(EnvPath(name));
  struct {
    const char* value;
    bool has;
    const char* want;
  } cases[] = {
      {"", false, ""},        {"relative/dir", false, ""},      {"./x", false, ""}, {" /lead", false, ""},
      {"/abs", true, "/abs"}, {"/abs/dir//", true, "/abs/dir"}, {"/", true, "/"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(::setenv(name, c.value, 1), 0);
    EXPECT_EQ(GetEnv(name), c.value);
    auto p = EnvPath(name);
    EXPECT_EQ(p.has_value(), c.has) << '"' << c.value << '"';
    if (p) {
      EXPECT_EQ(*p, c.want);
      // A path built on it is never "/x" from an empty value.
      EXPECT_NE(JoinPath(*p, "x"), "x");
    }
  }
  ::unsetenv(name);
}

TEST(Paths, ExecutableFolderIsWhereThisTestLies) {
  std::string folder = ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), '/');
  char* mine = ::realpath(cvtest::TestBinDir().c_str(), nullptr);
  char* got = ::realpath(folder.c_str(), nullptr);
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(got, nullptr);
  EXPECT_STREQ(got, mine);
  std::free(mine);
  std::free(got);
}

}  // namespace
