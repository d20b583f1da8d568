// The user-library archiver: a table of archives (folders, climbing and absolute names, links
// out of the target, control bytes, a bomb, damaged files), overwriting, and the program itself
// run with the IDE's command line.
#include "ide/unzip/cArchiveExtract.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "support/TestPaths.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct TEntry {
  std::string Name;
  std::string Data;  // file contents
  char Type = 'f';   // 'f' file, 'd' folder, 'l' symbolic link to Data
};

void WriteZip(const std::string& path, const std::vector<TEntry>& entries) {
  archive* a = archive_write_new();
  archive_write_set_format_zip(a);
  ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK);
  for (const auto& e : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, e.Name.c_str());
    if (e.Type == 'd') {
      archive_entry_set_filetype(entry, AE_IFDIR);
      archive_entry_set_perm(entry, 0755);
    } else if (e.Type == 'l') {
      archive_entry_set_filetype(entry, AE_IFLNK);
      archive_entry_set_perm(entry, 0777);
      archive_entry_set_symlink(entry, e.Data.c_str());
    } else {
      archive_entry_set_filetype(entry, AE_IFREG);
      archive_entry_set_perm(entry, 0644);
      archive_entry_set_size(entry, static_cast<la_int64_t>(e.Data.size()));
    }
    ASSERT_EQ(archive_write_header(a, entry), ARCHIVE_OK) << e.Name;
    if (e.Type == 'f' && !e.Data.empty()) archive_write_data(a, e.Data.data(), e.Data.size());
    archive_entry_free(entry);
  }
  archive_write_close(a);
  archive_write_free(a);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every path below `folder`, relative, sorted.
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (auto& e : fs::recursive_directory_iterator(folder))
    names.push_back(e.path().lexically_relative(folder).generic_string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ArchiveEntryChecks, NamesAndLinkTargets) {
  struct {
    std::string name;
    std::optional<std::string> path;
  } names[] = {
      {"lib/a.bas", "lib/a.bas"},
      {"lib\\sub\\b.bas", "lib/sub/b.bas"},
      {"./lib//c.bas", "lib/c.bas"},
      {"a..b/c..", "a..b/c.."},
      {"../x", std::nullopt},
      {"lib/../../x", std::nullopt},
      {"lib\\..\\x", std::nullopt},
      {"/etc/x", std::nullopt},
      {"\\etc\\x", std::nullopt},
      {"C:/x", std::nullopt},
      {"bad\x01name", std::nullopt},
      {"tab\tname", std::nullopt},
      {"", std::nullopt},
      {"./", std::nullopt},
  };
  for (const auto& c : names) EXPECT_EQ(ide::SafeEntryPath(c.name), c.path) << c.name;

  struct {
    std::string entry, target;
    bool safe;
  } links[] = {
      {"l", "lib/a.bas", true},    {"lib/l", "../b.bas", true}, {"lib/sub/l", "../../b", true},
      {"l", "../b", false},        {"lib/l", "../../b", false}, {"l", "/", false},
      {"l", "/etc/passwd", false}, {"l", "a/../../b", false},   {"l", "", false},
  };
  for (const auto& c : links)
    EXPECT_EQ(ide::IsSafeLinkTarget(c.entry, c.target), c.safe) << c.entry << " -> " << c.target;
}

TEST(ArchiveExtract, TableOfArchives) {
  cvtest::ScratchDir scratch;
  const std::string outside = scratch.file("outside");
  fs::create_directories(outside);
  struct TCase {
    const char* title;
    std::vector<TEntry> entries;
    std::vector<std::string> listing;  // of the target after the extraction
    int refused;
  } cases[] = {
      {"sub-folders",
       {{"lib", "", 'd'}, {"lib/a.bas", "module a"}, {"lib/sub/b.bas", "module b"}},
       {"lib", "lib/a.bas", "lib/sub", "lib/sub/b.bas"},
       0},
      {"climbing name", {{"../x.bas", "evil"}, {"ok.bas", "fine"}}, {"ok.bas"}, 1},
      {"absolute name", {{outside + "/abs.bas", "evil"}, {"ok.bas", "fine"}}, {"ok.bas"}, 1},
      {"link to the root", {{"up", "/", 'l'}, {"up/etc/x", "evil"}}, {"up", "up/etc", "up/etc/x"}, 1},
      {"link out of the target",
       {{"out", "../outside", 'l'}, {"in", "ok.bas", 'l'}, {"ok.bas", "fine"}},
       {"in", "ok.bas"},
       1},
      {"control bytes", {{"bad\x1b[2J.bas", "x"}, {"ok.bas", "fine"}}, {"ok.bas"}, 1},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const std::string zip = scratch.file("case" + std::to_string(n) + ".zip");
    const fs::path target = scratch.file("target" + std::to_string(n++));
    WriteZip(zip, c.entries);
    auto result = ide::ExtractArchive(zip, target.string());
    EXPECT_FALSE(result.Fatal) << result.Error;
    EXPECT_EQ(static_cast<int>(result.Refused.size()), c.refused);
    EXPECT_EQ(Listing(target), c.listing);
    // Nothing ever lands beside the target or in the outside folder.
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_FALSE(fs::exists(scratch.file("x.bas")));
    for (const auto& r : result.Refused)
      EXPECT_EQ(r.find('\x1b'), std::string::npos) << "refusals are printable";
  }
  EXPECT_EQ(ReadFile(scratch.file("target0/lib/sub/b.bas")), "module b");
  EXPECT_TRUE(fs::is_symlink(scratch.file("target4/in")));
}

TEST(ArchiveExtract, OverwritesFilesAndRefusesFolderLinksAlreadyOnDisk) {
  cvtest::ScratchDir scratch;
  const std::string zip = scratch.file("lib.zip");
  WriteZip(zip, {{"a.bas", "new"}, {"lnk/x.bas", "evil"}});
  scratch.write("target/a.bas", "old text, longer than the new one");
  fs::create_directories(scratch.file("elsewhere"));
  fs::create_directory_symlink(scratch.file("elsewhere"), scratch.file("target/lnk"));
  auto result = ide::ExtractArchive(zip, scratch.file("target"));
  EXPECT_FALSE(result.Fatal) << result.Error;
  EXPECT_EQ(ReadFile(scratch.file("target/a.bas")), "new");
  ASSERT_EQ(result.Refused.size(), 1u);
  EXPECT_TRUE(fs::is_empty(scratch.file("elsewhere")));
}

TEST(ArchiveExtract, BombStopsAtTheBoundAndLeavesNoHalfFile) {
  cvtest::ScratchDir scratch;
  const std::string zip = scratch.file("bomb.zip");
  WriteZip(zip, {{"small.bas", "fine"}, {"zeros.bin", std::string(8u << 20, '\0')}, {"after.bas", "x"}});
  ASSERT_LT(fs::file_size(zip), 200000u) << "the archive is much smaller than what it unpacks to";
  ide::TExtractLimits limits;
  limits.MaxTotalBytes = 1u << 20;
  auto result = ide::ExtractArchive(zip, scratch.file("target"), limits);
  EXPECT_TRUE(result.Fatal);
  EXPECT_LE(result.Bytes, limits.MaxTotalBytes);
  EXPECT_EQ(Listing(scratch.file("target")), std::vector<std::string>{"small.bas"});
}

TEST(ArchiveExtract, DamagedAndForeignFilesFailCleanly) {
  cvtest::ScratchDir scratch;
  const std::string good = scratch.file("good.zip");
  std::string big;
  for (int i = 0; i < 20000; ++i) big += std::to_string(i * 7919 % 100003) + "\n";
  WriteZip(good, {{"a.bas", big}, {"b.bas", big}});
  const std::string bytes = ReadFile(good);
  struct {
    const char* title;
    std::string bytes;
  } cases[] = {
      {"truncated", bytes.substr(0, bytes.size() / 2)},
      {"garbled data",
       [&] {
         std::string s = bytes;
         for (std::size_t i = 100; i < s.size() / 2; i += 3) s[i] = static_cast<char>(s[i] ^ 0x5a);
         return s;
       }()},
      {"not a zip", "module x\r\nend\r\n"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const std::string zip = scratch.write(std::string(c.title) + ".zip", c.bytes);
    const std::string target = scratch.file(std::string("t_") + c.title);
    auto result = ide::ExtractArchive(zip, target);
    EXPECT_TRUE(result.Fatal || !result.Refused.empty()) << "a damaged archive is reported";
    // Whatever was written is whole: no entry is left with part of its text.
    if (fs::exists(target)) {
      for (const auto& name : Listing(target)) EXPECT_EQ(ReadFile(fs::path(target) / name), big) << name;
    }
  }
  EXPECT_TRUE(ide::ExtractArchive(scratch.file("missing.zip"), scratch.file("t")).Fatal);
}

TEST(ArchiverCommandLine, ReadsTheIdeCommandLine) {
  auto command = ide::ParseArchiverCommand({"x", "/a b/lib.zip", "-o/u lib/", "*.*", "-r", "-y"});
  ASSERT_TRUE(command);
  EXPECT_EQ(command->Archive, "/a b/lib.zip");
  EXPECT_EQ(command->Target, "/u lib/");
  auto bounded = ide::ParseArchiverCommand({"x", "z.zip", "-ot", "-max1000"});
  ASSERT_TRUE(bounded);
  EXPECT_EQ(bounded->Limits.MaxTotalBytes, 1000u);
  for (const auto& bad : std::vector<std::vector<std::string>>{{},
                                                               {"x", "z.zip"},
                                                               {"e", "z.zip", "-ot"},
                                                               {"x", "z.zip", "-ot", "-max12k"},
                                                               {"x", "z.zip", "-ot", "-p"}}) {
    EXPECT_FALSE(ide::ParseArchiverCommand(bad)) << bad.size();
  }
}

int RunProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ArchiverProgram, ExtractsWithTheIdeCommandLineAndExitCodes) {
  cvtest::ScratchDir scratch;
  const std::string program = cvtest::KitDir() + "/bin/unzip/7z";
  ASSERT_TRUE(fs::exists(program));
  const std::string zip = scratch.file("my lib; rm -rf x.zip");
  WriteZip(zip, {{"lib/a.bas", "module a"}});
  const std::string target = scratch.file("user library");
  EXPECT_EQ(RunProgram({program, "x", zip, "-o" + target, "*.*", "-r", "-y"}), 0);
  EXPECT_EQ(ReadFile(target + "/lib/a.bas"), "module a");
  WriteZip(zip, {{"../x.bas", "evil"}, {"b.bas", "b"}});
  EXPECT_EQ(RunProgram({program, "x", zip, "-o" + target, "*.*", "-r", "-y"}), 1);
  EXPECT_FALSE(fs::exists(scratch.file("x.bas")));
  EXPECT_EQ(RunProgram({program, "x", scratch.write("n.zip", "no zip"), "-o" + target, "*.*", "-r", "-y"}),
            2);
  EXPECT_EQ(RunProgram({program, "l", zip}), 7);
}

}  // namespace
