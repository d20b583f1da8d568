// Compiled library files: save and load, the exact file layout, and every result code for
// damaged, foreign and oversized files.
#include "compiler/driver/cLibrary.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "compiler/driver/cLibraryLinker.h"
#include "support/TestPaths.h"

namespace {

using cv::TLibrary;
using Lines = std::vector<std::string>;

std::string U32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  return s;
}

std::string Item(const std::string& bytes) {
  return U32(static_cast<uint32_t>(bytes.size())) + bytes;
}

// C, "MLIB", L and the code of the text (also used to build cases before the tests run).
std::string Block(const std::string& text) {
  cv::TLibWriteStream out;
  if (cv::TLinker().Compress(out, text) != 0) return "compression failed";
  return out.Bytes();
}

// A library file put together field by field.
std::string LibraryBytes(uint32_t version, const std::string& moduleText, uint32_t magic = TLibrary::kMagic) {
  return U32(magic) + U32(version) + Item("Notice\r\n") + Item("Sub A\x03\x03\r\n") + Block(moduleText);
}

const Lines kModule = {"Module Demo", "", "Sub Blink(ByVal n As Byte)", "  High PORTB.0", "End Sub"};

class LibraryFiles : public testing::Test {
 protected:
  cvtest::ScratchDir dir;
  TLibrary library;
  Lines text;
};

TEST_F(LibraryFiles, SaveWritesBesideTheSourceAndLoadsBack) {
  const std::string source = dir.write("main.bas", "ignored");
  library.description = {"Sub Blink(ByVal n As Byte)", "Const Top = 3"};
  ASSERT_EQ(library.Save(source, kModule), 0);
  const std::string qcl = dir.file("main.qcl");
  ASSERT_TRUE(std::filesystem::exists(qcl));
  EXPECT_TRUE(library.IsLibraryFile(qcl));
  EXPECT_TRUE(library.WasSaved(source));
  EXPECT_TRUE(library.WasSaved(dir.path() + "/MAIN.BAS"));  // lower-cased path
  EXPECT_FALSE(library.WasSaved(dir.file("other.bas")));

  TLibrary reader;
  ASSERT_EQ(reader.Load(qcl, text), 0);
  EXPECT_EQ(text, kModule);
  EXPECT_EQ(reader.header, Lines{TLibrary::kNotice});
  // Several lines stored as one, with 0x03 where CR and LF were.
  EXPECT_EQ(reader.description, Lines{"Sub Blink(ByVal n As Byte)\x03\x03"
                                      "Const Top = 3\x03\x03"});
}

TEST_F(LibraryFiles, FileLayoutFieldByField) {
  const std::string source = dir.write("lib.bas", "");
  library.description = {"A", "B"};
  ASSERT_EQ(library.Save(source, {"x = 1"}), 0);
  const std::string bytes = dir.read("lib.qcl");
  const std::string notice = std::string(TLibrary::kNotice) + "\r\n";
  const std::string expectedHead = std::string("\x05\x20\x09\x04", 4) + U32(1) + Item(notice) +
                                   Item(
                                       "A\x03\x03"
                                       "B\x03\x03\r\n");
  ASSERT_GE(bytes.size(), expectedHead.size() + 12);
  EXPECT_EQ(bytes.substr(0, expectedHead.size()), expectedHead);
  // The rest is exactly the compressed block of the module text with CR LF after each line.
  EXPECT_EQ(bytes.substr(expectedHead.size()), Block("x = 1\r\n"));
  EXPECT_EQ(bytes.substr(expectedHead.size() + 4, 8), "MLIB" + U32(7));
}

TEST_F(LibraryFiles, EmptyModuleTextAndDescription) {
  const std::string source = dir.write("empty.bas", "");
  ASSERT_EQ(library.Save(source, {}), 0);
  const std::string bytes = dir.read("empty.qcl");
  // The description item is empty, and the block's text length is 0.
  EXPECT_NE(bytes.find(U32(0) + U32(8) + "MLIB" + U32(0)), std::string::npos);
  text = {"stale"};
  ASSERT_EQ(library.Load(dir.file("empty.qcl"), text), 0);
  EXPECT_TRUE(text.empty());
  EXPECT_TRUE(library.description.empty());
}

TEST_F(LibraryFiles, LargeModuleRoundTrip) {
  Lines big;
  for (int i = 0; i < 20000; ++i)
    big.push_back("  PORTB = " + std::to_string(i % 256) + " ' line " + std::to_string(i));
  const std::string source = dir.write("big.bas", "");
  ASSERT_EQ(library.Save(source, big), 0);
  ASSERT_EQ(library.Load(dir.file("big.qcl"), text), 0);
  EXPECT_EQ(text, big);
}

TEST_F(LibraryFiles, FileMadeFieldByFieldLoads) {
  // A library assembled from the layout alone, its code worked out by hand: 60 spaces.
  const std::string file = dir.write("hand.qcl", U32(TLibrary::kMagic) + U32(1) + Item("Any notice\r\n") +
                                                     Item("") + U32(11) + "MLIB" + U32(60) + "\xC5\x1D\x80");
  ASSERT_EQ(library.Load(file, text), 0);
  EXPECT_EQ(text, Lines{std::string(60, ' ')});
  EXPECT_EQ(library.header, Lines{"Any notice"});
}

TEST_F(LibraryFiles, ModuleTextEndsAtAZeroByte) {
  // Item texts were always handed on as zero-terminated strings.
  const std::string file = dir.write("nul.qcl", LibraryBytes(1, std::string("a\r\nb\0c\r\nd\r\n", 11)));
  ASSERT_EQ(library.Load(file, text), 0);
  EXPECT_EQ(text, (Lines{"a", "b"}));
}

struct VersionCase {
  int32_t version;
  int result;
  friend void PrintTo(const VersionCase& c, std::ostream* os) { *os << "version " << c.version; }
};

class LibraryVersion : public LibraryFiles, public testing::WithParamInterface<VersionCase> {};

TEST_P(LibraryVersion, OnlyVersionsAboveOneAreRefused) {
  const VersionCase& c = GetParam();
  const std::string file = dir.write("v.qcl", LibraryBytes(static_cast<uint32_t>(c.version), "Sub X\r\n"));
  EXPECT_EQ(library.Load(file, text), c.result) << c.version;
  if (c.result == 0) {
    EXPECT_EQ(text, Lines{"Sub X"});
  }
}

INSTANTIATE_TEST_SUITE_P(Library, LibraryVersion,
                         testing::Values(VersionCase{1, 0}, VersionCase{0, 0}, VersionCase{-1, 0},
                                         VersionCase{-2147483647 - 1, 0}, VersionCase{2, 5},
                                         VersionCase{0x7FFFFFFF, 5}));

struct DamagedCase {
  const char* name;
  std::string bytes;
  int result;
  friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedLibrary : public LibraryFiles, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedLibrary, GivesItsResultCode) {
  const std::string file = dir.write("bad.qcl", GetParam().bytes);
  text = {"stale"};
  EXPECT_EQ(library.Load(file, text), GetParam().result);
  EXPECT_TRUE(text.empty());
}

const std::string kHead = U32(TLibrary::kMagic) + U32(1);

INSTANTIATE_TEST_SUITE_P(
    Library, DamagedLibrary,
    testing::Values(
        DamagedCase{"EmptyFile", "", 4}, DamagedCase{"ShorterThanTheMagic", "\x05\x20", 4},
        DamagedCase{"WrongMagic", LibraryBytes(1, "x", 0x04092006), 4},
        DamagedCase{"TextFile", "Sub Main\r\nEnd Sub\r\n", 4},
        DamagedCase{"MagicWithoutVersion", U32(TLibrary::kMagic), 1}, DamagedCase{"NoHeaderItem", kHead, 1},
        DamagedCase{"HeaderLongerThanTheFile", kHead + U32(100) + "Notice", 1},
        DamagedCase{"HeaderLengthNegative", kHead + U32(0x80000000u) + "Notice", 1},
        DamagedCase{"HeaderLengthHuge", kHead + U32(0x7FFFFFFFu), 1},
        DamagedCase{"NoDescription", kHead + Item("N\r\n"), 1},
        DamagedCase{"DescriptionTruncated", kHead + Item("N\r\n") + U32(50) + "Sub", 1},
        DamagedCase{"NoBlock", kHead + Item("N\r\n") + Item(""), 18},
        DamagedCase{"BlockTruncated", LibraryBytes(1, "Sub Main\r\nEnd Sub\r\n").substr(0, 50), 18},
        DamagedCase{"BlockLengthHuge", kHead + Item("N\r\n") + Item("") + U32(0xFFFFFF00u) + "MLIB", 18},
        DamagedCase{"TextLengthInconsistentWithCode",
                    kHead + Item("N\r\n") + Item("") + U32(11) + "MLIB" + U32(1000000) + "\xC5\x1D\x80", 18}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST_F(LibraryFiles, EveryTruncationFailsWithTheCodeOfWhereItEnds) {
  const std::string good = LibraryBytes(1, "Sub Main\r\n  x = x + 1\r\nEnd Sub\r\n");
  const size_t blockStart = 8 + 4 + 8 + 4 + 9;  // magic, version, "Notice\r\n", "Sub A..\r\n"
  for (size_t cut = 0; cut < good.size(); ++cut) {
    const std::string file = dir.write("cut.qcl", good.substr(0, cut));
    const int expected = cut < 4 ? 4 : cut < blockStart ? 1 : 18;
    EXPECT_EQ(library.Load(file, text), expected) << "cut at " << cut;
  }
  EXPECT_EQ(library.Load(dir.write("cut.qcl", good), text), 0);
}

TEST_F(LibraryFiles, BlockWithoutItsMagicLoadsAsEmptyText) {
  const std::string file = dir.write("nomagic.qcl", kHead + Item("N\r\n") + Item("") +
                                                        Item(std::string("XLIB\x05\x00\x00\x00"
                                                                         "abcde",
                                                                         13)));
  ASSERT_EQ(library.Load(file, text), 0);
  EXPECT_TRUE(text.empty());
}

TEST_F(LibraryFiles, MissingAndUnreadableFiles) {
  EXPECT_EQ(library.Load(dir.file("none.qcl"), text), 3);
  std::filesystem::create_directory(dir.file("folder.qcl"));
  EXPECT_EQ(library.Load(dir.file("folder.qcl"), text), 3);
  if (geteuid() != 0) {  // root reads every file
    const std::string file = dir.write("locked.qcl", LibraryBytes(1, "x"));
    std::filesystem::permissions(file, std::filesystem::perms::none);
    EXPECT_EQ(library.Load(file, text), 1);
    EXPECT_FALSE(library.IsLibraryFile(file));
  }
}

TEST_F(LibraryFiles, OversizedFileIsRefusedUnread) {
  // A sparse file past the size limit, starting with a valid head: refused before reading.
  const std::string file = dir.write("huge.qcl", kHead);
  std::filesystem::resize_file(file, TLibrary::kMaxFileSize + 1);
  EXPECT_TRUE(library.IsLibraryFile(file));
  EXPECT_EQ(library.Load(file, text), 1);
}

TEST_F(LibraryFiles, IsLibraryFileLooksAtTheFirstFourBytesOnly) {
  EXPECT_TRUE(library.IsLibraryFile(dir.write("a.bas", U32(TLibrary::kMagic))));
  EXPECT_TRUE(library.IsLibraryFile(dir.write("b.qcl", LibraryBytes(1, "x"))));
  EXPECT_FALSE(library.IsLibraryFile(dir.write("c.qcl", "\x05\x20\x09")));
  EXPECT_FALSE(library.IsLibraryFile(dir.write("d.qcl", LibraryBytes(1, "x", 0x05092004))));
  EXPECT_FALSE(library.IsLibraryFile(dir.file("missing.qcl")));
  EXPECT_FALSE(library.IsLibraryFile(dir.path()));
}

TEST(Library, LibraryPathReplacesOnlyTheNamesExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"/p/main.bas", "/p/main.qcl"},
      {"/p/main.BAS", "/p/main.qcl"},
      {"/p/a.b.bas", "/p/a.b.qcl"},
      {"/p/my.dir/main", "/p/my.dir/main.qcl"},  // a dot in a folder is no extension
      {"main", "main.qcl"},
  };
  for (const auto& [source, library] : cases) EXPECT_EQ(TLibrary::LibraryPath(source), library);
}

TEST_F(LibraryFiles, FailedSaveLeavesNothingAndIsNotRecorded) {
  // No such folder.
  EXPECT_EQ(library.Save(dir.file("no/such/main.bas"), kModule), 1);
  EXPECT_FALSE(library.WasSaved(dir.file("no/such/main.bas")));
  // The library's name is taken by a folder: the folder stays as it was.
  std::filesystem::create_directory(dir.file("taken.qcl"));
  dir.write("taken.qcl/keep", "k");
  EXPECT_EQ(library.Save(dir.file("taken.bas"), kModule), 1);
  EXPECT_EQ(dir.read("taken.qcl/keep"), "k");
  EXPECT_FALSE(library.WasSaved(dir.file("taken.bas")));
}

TEST_F(LibraryFiles, SaveReplacesAnOlderLibrary) {
  const std::string source = dir.write("m.bas", "");
  ASSERT_EQ(library.Save(source, {"old"}), 0);
  ASSERT_EQ(library.Save(source, {"new", "text"}), 0);
  ASSERT_EQ(library.Load(dir.file("m.qcl"), text), 0);
  EXPECT_EQ(text, (Lines{"new", "text"}));
  EXPECT_EQ(library.SavedFiles().size(), 1u);
}

TEST_F(LibraryFiles, ResetEmptiesTheLists) {
  const std::string source = dir.write("r.bas", "");
  library.description = {"Sub R"};
  ASSERT_EQ(library.Save(source, {"x"}), 0);
  library.Reset();
  EXPECT_TRUE(library.header.empty());
  EXPECT_TRUE(library.description.empty());
  EXPECT_FALSE(library.WasSaved(source));
}

TEST(Library, OneGlobalInstance) {
  EXPECT_EQ(&cv::Library(), &cv::Library());
}

}  // namespace
