// Plug-in descriptors: the exact bytes a descriptor is written as, every field through a save and
// a load, a table of good and damaged files with the result and the fields each gives, the lock
// held by another process, the file-time check, Assign, and the resolution of program macros.
#include "ide/plugins/cPlugin.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <string>

#include "platform/Paths.h"
#include "support/EnvGuard.h"
#include "support/TestPaths.h"

namespace {

using ide::TPlugin;

// Builds descriptor bytes value by value, on its own, so the reader is checked against the
// encoding rather than against the writer.
struct Bytes {
  std::string b;
  Bytes& Str(const std::string& s) {
    b += '\x06';
    b += static_cast<char>(s.size());
    b += s;
    return *this;
  }
  Bytes& LStr(const std::string& s) {
    b += '\x0C';
    for (int i = 0; i < 4; ++i) b += static_cast<char>(static_cast<uint32_t>(s.size()) >> (8 * i));
    b += s;
    return *this;
  }
  Bytes& Int8(int8_t v) { return Raw("\x02").Raw(std::string(1, static_cast<char>(v))); }
  Bytes& Int16(int16_t v) {
    b += '\x03';
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>((v >> 8) & 0xFF);
    return *this;
  }
  Bytes& Int32(int32_t v) {
    b += '\x04';
    for (int i = 0; i < 4; ++i) b += static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
    return *this;
  }
  Bytes& Bool(bool v) { return Raw(v ? "\x09" : "\x08"); }
  Bytes& Raw(const std::string& s) {
    b += s;
    return *this;
  }
  // Values 3 to 17 of a typical descriptor.
  Bytes& Body() {
    return Str("Charlisto")
        .Bool(true)
        .Bool(false)
        .Bool(false)
        .Bool(true)
        .Bool(true)
        .Str("Tools")
        .Bool(false)
        .Bool(true)
        .Int8(1)
        .Int16(-300)
        .Str("Ctrl+F9")
        .Str("$PLUGIN\\charlisto\\Charlisto")
        .Str("\"$PLUGIN\"")
        .Bool(true);
  }
};

class Descriptor : public ::testing::Test {
 protected:
  void SetUp() override { env_.set("XDG_RUNTIME_DIR", scratch_.path()); }
  cvtest::ScratchDir scratch_;
  cvtest::EnvGuard env_;
};

TEST_F(Descriptor, IsWrittenAsTaggedValuesInOrder) {
  TPlugin p;
  p.Caption = "Hex";
  p.Separators = ide::psAfter;
  p.EnableRule = ide::perHexExists | ide::perSelection;
  p.Submenu = "";
  p.SubmenuSeparators = ide::psBefore;
  p.InstanceMode = 1;
  p.ExtraValue = 70000;
  p.Shortcut = "Ctrl+H";
  p.Program = "hexview";
  p.Params = "";
  p.CanProgram = true;
  p.AutoStart = false;
  p.InMenu = true;
  p.OnToolbar = true;
  const std::string path = scratch_.file("hex.zrp");
  ASSERT_TRUE(p.SaveToFile(path));
  EXPECT_EQ(p.Path, path);
  const std::string expected = Bytes()
                                   .Str("ZRPLUGIN")
                                   .Int8(2)
                                   .Str("Hex")
                                   .Bool(false)
                                   .Bool(true)
                                   .Bool(false)
                                   .Bool(true)
                                   .Bool(true)
                                   .Str("")
                                   .Bool(true)
                                   .Bool(false)
                                   .Int8(1)
                                   .Int32(70000)
                                   .Str("Ctrl+H")
                                   .Str("hexview")
                                   .Str("")
                                   .Bool(true)
                                   .Bool(false)
                                   .Bool(true)
                                   .Bool(true)
                                   .b;
  EXPECT_EQ(scratch_.read("hex.zrp"), expected);
}

TEST_F(Descriptor, EveryFieldSurvivesASaveAndALoad) {
  struct Case {
    const char* label;
    int32_t instance, extra;
    std::string caption;
  };
  const Case cases[] = {
      {"one-byte integers", -128, 127, "A"},
      {"two-byte integers", -32768, 32767, "B"},
      {"four-byte integers", INT32_MIN, INT32_MAX, "C"},
      {"string over 255 bytes", 2, -129, std::string(300, 'x')},
      {"string of exactly 255 bytes", 0, 32768, std::string(255, 'y')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TPlugin out;
    out.Caption = c.caption;
    out.Separators = 3;
    out.EnableRule = 5;
    out.Submenu = "Sub \xE9";
    out.SubmenuSeparators = 2;
    out.Program = "$IDE/bin/tool";
    out.Params = "-x \"$FILE\"";
    out.Shortcut = "Shift+Ctrl+Z";
    out.InstanceMode = c.instance;
    out.ExtraValue = c.extra;
    out.CanProgram = true;
    out.AutoStart = true;
    out.InMenu = false;
    out.OnToolbar = true;
    const std::string path = scratch_.file("round.zrp");
    ASSERT_TRUE(out.SaveToFile(path));
    TPlugin in;
    ASSERT_EQ(in.LoadFromFile(path), ide::plrRead);
    EXPECT_EQ(in.Path, path);
    EXPECT_EQ(in.Caption, c.caption);
    EXPECT_EQ(in.Separators, 3);
    EXPECT_EQ(in.EnableRule, 5);
    EXPECT_EQ(in.Submenu, "Sub \xE9");
    EXPECT_EQ(in.SubmenuSeparators, 2);
    EXPECT_EQ(in.Program, "$IDE/bin/tool");
    EXPECT_EQ(in.Params, "-x \"$FILE\"");
    EXPECT_EQ(in.Shortcut, "Shift+Ctrl+Z");
    EXPECT_EQ(in.InstanceMode, c.instance);
    EXPECT_EQ(in.ExtraValue, c.extra);
    EXPECT_TRUE(in.CanProgram);
    EXPECT_TRUE(in.AutoStart);
    EXPECT_FALSE(in.InMenu);
    EXPECT_TRUE(in.OnToolbar);
    EXPECT_NE(in.FileTime, 0);
  }
}

// A file's bytes, the result of reading it and what the fields then hold.
struct FileCase {
  const char* label;
  std::string bytes;
  int result;
  std::string caption;  // Caption afterwards
  bool autoStart, inMenu, onToolbar;
  bool canProgram;
  bool pathSet;
};

void PrintTo(const FileCase& c, std::ostream* os) {
  *os << c.label;
}

std::string Sig() {
  return Bytes().Str("ZRPLUGIN").b;
}

class DescriptorFiles : public Descriptor, public ::testing::WithParamInterface<FileCase> {};

TEST_P(DescriptorFiles, GiveTheirResultAndFields) {
  const FileCase& c = GetParam();
  const std::string path = scratch_.write("tool.zrp", c.bytes);
  TPlugin p;
  p.Caption = "untouched";
  EXPECT_EQ(p.LoadFromFile(path), c.result);
  EXPECT_EQ(p.Caption, c.caption);
  EXPECT_EQ(p.AutoStart, c.autoStart);
  EXPECT_EQ(p.InMenu, c.inMenu);
  EXPECT_EQ(p.OnToolbar, c.onToolbar);
  EXPECT_EQ(p.CanProgram, c.canProgram);
  EXPECT_EQ(p.Path, c.pathSet ? path : "");
  // The time is that of the descriptor's own path, which only a good read sets.
  EXPECT_EQ(p.FileTime != 0, c.pathSet);
}

const FileCase kFiles[] = {
    {"version 2", Sig() + Bytes().Int8(2).Body().Bool(true).Bool(false).Bool(true).b, 0, "Charlisto", true,
     false, true, true, true},
    {"version 1 keeps the defaults of the last three", Sig() + Bytes().Int8(1).Body().b, 0, "Charlisto",
     false, true, false, true, true},
    {"version 1 ignores what follows", Sig() + Bytes().Int8(1).Body().Bool(true).Bool(false).b, 0,
     "Charlisto", false, true, false, true, true},
    {"version 0 reads as version 1", Sig() + Bytes().Int8(0).Body().b, 0, "Charlisto", false, true, false,
     true, true},
    {"trailing bytes ignored", Sig() + Bytes().Int8(2).Body().Bool(false).Bool(true).Bool(false).b + "junk",
     0, "Charlisto", false, true, false, true, true},
    {"long-string signature and wide version",
     Bytes().LStr("ZRPLUGIN").Int32(2).Body().Bool(true).Bool(true).Bool(true).b, 0, "Charlisto", true, true,
     true, true, true},
    {"version 3", Sig() + Bytes().Int8(3).Body().Bool(true).Bool(false).Bool(true).b, 3, "untouched", false,
     true, false, false, false},
    {"version 300", Sig() + Bytes().Int16(300).b, 3, "untouched", false, true, false, false, false},
    {"signature in other letter case", Bytes().Str("zrplugin").Int8(2).Body().b, 2, "untouched", false, true,
     false, false, false},
    {"other signature", Bytes().Str("ZRPLUGIN2").Int8(2).Body().b, 2, "untouched", false, true, false, false,
     false},
    {"empty file", "", 4, "untouched", false, true, false, false, false},
    {"signature as an integer", Bytes().Int8(2).b, 4, "untouched", false, true, false, false, false},
    {"version as a string", Sig() + Bytes().Str("2").b, 4, "untouched", false, true, false, false, false},
    {"version 2 cut after value 17", Sig() + Bytes().Int8(2).Body().b, 4, "Charlisto", false, true, false,
     true, false},
    {"cut inside the caption",
     Sig() + Bytes().Int8(2).b +
         "\x06\x09"
         "Char",
     4, "untouched", false, true, false, false, false},
    {"string length past the end",
     Sig() + Bytes().Int8(2).b +
         "\x0C\xFF\xFF\xFF\x7F"
         "abc",
     4, "untouched", false, true, false, false, false},
    {"boolean where a string belongs", Sig() + Bytes().Int8(2).Bool(true).b, 4, "untouched", false, true,
     false, false, false},
    {"unknown tag for a boolean", Sig() + Bytes().Int8(2).Str("X").Raw("\x07").b, 4, "X", false, true, false,
     false, false},
    {"integer cut short", Sig() + "\x04\x01\x00", 4, "untouched", false, true, false, false, false},
};

INSTANTIATE_TEST_SUITE_P(Table, DescriptorFiles, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<FileCase>& i) {
                           std::string n;
                           for (const char* s = i.param.label; *s; ++s)
                             n += std::isalnum(static_cast<unsigned char>(*s)) ? *s : '_';
                           return n;
                         });

TEST_F(Descriptor, MissingAndUnopenableFiles) {
  TPlugin p;
  EXPECT_EQ(p.LoadFromFile(scratch_.file("none.zrp")), ide::plrNoFile);
  EXPECT_EQ(p.FileTime, 0);
  EXPECT_EQ(p.Path, "");
  // A directory is no descriptor file.
  ASSERT_TRUE(plat::CreateDirectories(scratch_.file("dir.zrp")));
  EXPECT_EQ(p.LoadFromFile(scratch_.file("dir.zrp")), ide::plrNoFile);
  // Saving where no file can be created fails and leaves the path alone.
  p.Caption = "x";
  EXPECT_FALSE(p.SaveToFile(scratch_.file("no/such/folder/x.zrp")));
  EXPECT_FALSE(p.SaveToFile(scratch_.file("dir.zrp")));
  EXPECT_EQ(p.Path, "");
  if (::geteuid() != 0) {
    const std::string path = scratch_.write("locked.zrp", Sig() + Bytes().Int8(1).Body().b);
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    EXPECT_EQ(p.LoadFromFile(path), ide::plrUnreadable);
  }
}

TEST_F(Descriptor, ALockHeldElsewhereForMoreThanASecondFailsReadAndWrite) {
  const std::string path = scratch_.write("held.zrp", Sig() + Bytes().Int8(1).Body().b);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    plat::NamedMutex held;
    const char report = held.Open(TPlugin::kMutexName) && held.Lock(0) ? 'y' : 'n';
    (void)!::write(fds[1], &report, 1);
    ::sleep(10);  // killed by the test
    ::_exit(0);
  }
  ASSERT_GT(pid, 0);
  ::close(fds[1]);
  char report = 0;
  ASSERT_EQ(::read(fds[0], &report, 1), 1);
  ASSERT_EQ(report, 'y');

  TPlugin p;
  EXPECT_EQ(p.LoadFromFile(path), ide::plrUnreadable);
  EXPECT_EQ(p.Caption, "");
  EXPECT_EQ(p.FileTime, 0);  // the time is not taken without the lock either
  p.Caption = "new";
  EXPECT_FALSE(p.SaveToFile(scratch_.file("other.zrp")));
  EXPECT_FALSE(plat::FileExists(scratch_.file("other.zrp")));

  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(fds[0]);
  // The holder is gone: the lock is free again.
  EXPECT_EQ(p.LoadFromFile(path), ide::plrRead);
  EXPECT_EQ(p.Caption, "Charlisto");
}

TEST_F(Descriptor, FileTimeFollowsTheFile) {
  const std::string path = scratch_.write("t.zrp", Sig() + Bytes().Int8(1).Body().b);
  TPlugin p;
  EXPECT_FALSE(p.FileChanged());  // no path yet
  ASSERT_EQ(p.LoadFromFile(path), ide::plrRead);
  EXPECT_FALSE(p.FileChanged());
  // Another write time.
  struct timespec times[2] = {{0, UTIME_OMIT}, {1000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_TRUE(p.FileChanged());
  p.RecordFileTime();
  EXPECT_EQ(p.FileTime, int64_t{1000000} * 1000000000);
  EXPECT_FALSE(p.FileChanged());
  // Saving leaves the descriptor seen as changed until it is read again.
  ASSERT_TRUE(p.SaveToFile(path));
  EXPECT_TRUE(p.FileChanged());
  ASSERT_EQ(p.LoadFromFile(path), ide::plrRead);
  EXPECT_FALSE(p.FileChanged());
  // A file that is gone is no change of its own (the list sees it gone) and records no time.
  ASSERT_TRUE(plat::DeleteFile(path));
  EXPECT_FALSE(p.FileChanged());
  p.RecordFileTime();
  EXPECT_EQ(p.FileTime, 0);
}

TEST_F(Descriptor, AssignCopiesTheDescriptorButNotItsPictureOrTime) {
  TPlugin a;
  a.Path = "/x/a.zrp";
  a.Caption = "A";
  a.Separators = 1;
  a.EnableRule = 7;
  a.Submenu = "S";
  a.SubmenuSeparators = 2;
  a.Program = "p";
  a.ResolvedProgram = "/r/p";
  a.Params = "q";
  a.Shortcut = "F2";
  a.InstanceMode = 4;
  a.ExtraValue = 9;
  a.CanProgram = true;
  a.AutoStart = true;
  a.InMenu = false;
  a.OnToolbar = true;
  a.ImageIndex = 3;
  a.FileTime = 12345;
  a.HasIcon = true;
  TPlugin b;
  b.Assign(a);
  EXPECT_EQ(b.Path, a.Path);
  EXPECT_EQ(b.Caption, "A");
  EXPECT_EQ(b.Separators, 1);
  EXPECT_EQ(b.EnableRule, 7);
  EXPECT_EQ(b.Submenu, "S");
  EXPECT_EQ(b.SubmenuSeparators, 2);
  EXPECT_EQ(b.Program, "p");
  EXPECT_EQ(b.ResolvedProgram, "/r/p");
  EXPECT_EQ(b.Params, "q");
  EXPECT_EQ(b.Shortcut, "F2");
  EXPECT_EQ(b.InstanceMode, 4);
  EXPECT_EQ(b.ExtraValue, 9);
  EXPECT_TRUE(b.CanProgram);
  EXPECT_TRUE(b.AutoStart);
  EXPECT_FALSE(b.InMenu);
  EXPECT_TRUE(b.OnToolbar);
  EXPECT_EQ(b.ImageIndex, -1);
  EXPECT_EQ(b.FileTime, 0);
  EXPECT_FALSE(b.HasIcon);
}

struct ResolveCase {
  const char* label;
  std::string program;
  std::string resolved;  // "@" stands for the scratch folder
};

TEST_F(Descriptor, ProgramMacrosResolveOnceInTheirOrder) {
  const ide::TPluginFolders folders{"/kit/Plugin", "/kit", "/kit/bin"};
  scratch_.write("desc/beside", "#!/bin/sh\n");
  scratch_.write("real/Tool", "#!/bin/sh\n");
  const ResolveCase cases[] = {
      {"plugin folder and a file name", "$PLUGIN\\tool", "/kit/Plugin/tool"},
      {"ide only when there is no plugin", "$IDE/a $COMPILER/b", "/kit/a $COMPILER/b"},
      {"plugin wins over an earlier ide", "$IDE $PLUGIN $PLUGIN", "$IDE /kit/Plugin $PLUGIN"},
      {"compiler only when neither", "$COMPILER/corvane", "/kit/bin/corvane"},
      {"letter case counts", "$plugin/x", "$plugin/x"},
      {"web address, any case, leading blanks", "  HtTp://Example.org/$PLUGIN",
       "  HtTp://Example.org/$PLUGIN"},
      {"missing file found beside the descriptor", "/nowhere/beside", "@/desc/beside"},
      {"existing file kept", "@/real/Tool", "@/real/Tool"},
      {"existing file in other letter case", "@/REAL/tool", "@/real/Tool"},
      {"missing everywhere stays", "/nowhere/gone", "/nowhere/gone"},
      {"empty program", "", ""},
  };
  auto at = [&](std::string s) {
    if (const size_t i = s.find('@'); i != std::string::npos) s.replace(i, 1, scratch_.path());
    return s;
  };
  for (const ResolveCase& c : cases) {
    SCOPED_TRACE(c.label);
    TPlugin p;
    p.Path = scratch_.file("desc/tool.zrp");
    p.Program = at(c.program);
    p.ResolveProgram(folders);
    EXPECT_EQ(p.ResolvedProgram, at(c.resolved));
    EXPECT_EQ(p.Program, at(c.program));  // the descriptor's own text is kept for writing back
  }
}

}  // namespace
