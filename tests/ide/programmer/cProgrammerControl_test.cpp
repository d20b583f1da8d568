// A started programmer: its arguments arrive as given in the child's own working folder, the
// record tells when it ends, a close ends a polite program and reports one that ignores it, and
// the key list and window options parse as the programmer entries write them.
#include "ide/programmer/cProgrammerControl.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/Paths.h"
#include "support/TestPaths.h"

namespace {

// A stand-in programmer: writes its folder and arguments, one per line, then sleeps.
std::string StandIn(const cvtest::ScratchDir& dir, const std::string& extra = "") {
  const std::string path = dir.write(
      "prog/standin", "#!/bin/sh\n" + extra +
                          "pwd > \"$0.args\"\nfor a in \"$@\"; do echo \"$a\" >> \"$0.args\"; done\n"
                          "exec sleep 30\n");
  chmod(path.c_str(), 0755);
  return path;
}

bool WaitForFile(const std::string& path) {
  for (int i = 0; i < 100; ++i) {
    if (plat::FileExists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST(ProgrammerControl, StartsFromAnArgumentVectorInItsOwnFolderAndCloses) {
  cvtest::ScratchDir dir;
  dir.write("work/.keep", "");
  const std::string prog = StandIn(dir);
  const std::string before = plat::AbsolutePath(".");
  ide::TProcess p;
  ASSERT_TRUE(
      ide::StartProgrammerProcess(prog, {"my dir/a.hex", "-mcu=18F452", "$(id)"}, dir.file("work"), p));
  EXPECT_GT(p.pid, 0);
  EXPECT_EQ(plat::AbsolutePath("."), before);  // the IDE's own folder is untouched
  ASSERT_TRUE(WaitForFile(prog + ".args"));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(dir.read("prog/standin.args"), dir.file("work") + "\nmy dir/a.hex\n-mcu=18F452\n$(id)\n");
  EXPECT_TRUE(ide::IsProcessRunning(p));
  EXPECT_EQ(ide::CloseProgrammer(p), 0u);
  EXPECT_EQ(p.pid, 0);
  EXPECT_EQ(ide::CloseProgrammer(p), 0u);  // an empty record
}

TEST(ProgrammerControl, AProgramThatEndsAtOnceIsSeenEnded) {
  cvtest::ScratchDir dir;
  const std::string prog = dir.write("quick", "#!/bin/sh\nexit 3\n");
  chmod(prog.c_str(), 0755);
  ide::TProcess p;
  ASSERT_TRUE(ide::StartProgrammerProcess(prog, {}, "", p));
  for (int i = 0; i < 200 && ide::IsProcessRunning(p); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(ide::IsProcessRunning(p));
  EXPECT_EQ(p.exitCode, 3);
  EXPECT_EQ(ide::CloseProgrammer(p), 0u);
  EXPECT_EQ(p.pid, 0);
}

TEST(ProgrammerControl, AStartThatFailsClearsTheRecord) {
  cvtest::ScratchDir dir;
  ide::TProcess p;
  p.pid = 4242;
  EXPECT_FALSE(ide::StartProgrammerProcess(dir.file("missing"), {}, "", p));
  EXPECT_EQ(p.pid, 0);
  EXPECT_FALSE(ide::IsProcessRunning(p));
}

TEST(ProgrammerControl, AProgramThatIgnoresTheCloseIsReported) {
  cvtest::ScratchDir dir;
  const std::string prog = StandIn(dir, "trap '' TERM\n");
  ide::TProcess p;
  ASSERT_TRUE(ide::StartProgrammerProcess(prog, {}, "", p));
  ASSERT_TRUE(WaitForFile(prog + ".args"));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_NE(ide::CloseProgrammer(p), 0u);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
  EXPECT_TRUE(ide::IsProcessRunning(p));  // the record is kept
  kill(p.pid, SIGKILL);
  for (int i = 0; i < 200 && ide::IsProcessRunning(p); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ide::CloseProgrammer(p), 0u);
}

// A programmer with a message endpoint gets the close message first; SIGTERM follows only when
// its windows stay open, and one that ignores both is reported after the two waits.
TEST(ProgrammerControl, AProgramWithAWindowIsClosedByTheCloseMessageThenByTerm) {
  struct Case {
    std::vector<std::string> ignores;
    unsigned result;
    std::string log;
  };
  const Case cases[] = {
      {{}, 0u, "close\n"},
      {{"keepopen"}, 0u, "close\nterm\n"},
      {{"keepopen", "ignoreterm"}, 1u, "close\nterm\n"},
  };
  for (const Case& c : cases) {
    cvtest::ScratchDir dir;
    const std::string log = dir.file("log");
    std::vector<std::string> args{log};
    args.insert(args.end(), c.ignores.begin(), c.ignores.end());
    ide::TProcess p;
    ASSERT_TRUE(ide::StartProgrammerProcess(cvtest::ToolPath("programmer_window"), args, "", p));
    ASSERT_TRUE(WaitForFile(log + ".ready"));
    EXPECT_EQ(ide::CloseProgrammer(p), c.result) << c.ignores.size();
    std::string text;
    plat::ReadFileBytes(log, text);
    EXPECT_EQ(text, c.log) << c.ignores.size();
    EXPECT_EQ(p.pid == 0, c.result == 0) << "a closed program's record is cleared, a running one's kept";
    if (p.pid > 0) {
      kill(p.pid, SIGKILL);
      for (int i = 0; i < 200 && ide::IsProcessRunning(p); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
}

TEST(ProgrammerControl, KeyListsParseToKeysWithTheirFlags) {
  const auto keys = ide::ParseHookKeys(" alt+P, ctrl+s ,F, ,shift+, win+Q");
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].key, 'P');
  EXPECT_EQ(keys[0].modifiers, ide::kKeyAlt);
  EXPECT_TRUE(keys[0].extended);
  EXPECT_EQ(keys[1].key, 's');  // the character itself is the key code
  EXPECT_EQ(keys[1].modifiers, ide::kKeyCtrl);
  EXPECT_TRUE(keys[1].extended);
  EXPECT_EQ(keys[2].key, 'F');
  EXPECT_EQ(keys[2].modifiers, 0u);
  EXPECT_FALSE(keys[2].extended);
  EXPECT_EQ(keys[3].key, 'Q');  // an unknown modifier word sends the plain key
  EXPECT_EQ(keys[3].modifiers, 0u);
  EXPECT_TRUE(ide::ParseHookKeys("  ").empty());
  EXPECT_TRUE(ide::SendHookKeys(ide::TProcess{}, "alt+P").empty());  // nothing started
}

TEST(ProgrammerControl, MplabOptionsGiveWindowActionsAndNeverWait) {
  EXPECT_EQ(ide::MplabWindowActions("Mode=2, MAXIMIZE = True, start=true, minimize=false, junk"),
            (std::vector<int>{ide::kActionMaximise, ide::kActionStart}));
  cvtest::ScratchDir dir;
  const std::string prog = StandIn(dir);
  ide::TProcess p;
  ASSERT_TRUE(ide::StartProgrammerProcess(prog, {}, "", p));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ide::DriveMplabWindow(p, "maximize=true"), std::vector<int>{ide::kActionMaximise});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(ide::CloseProgrammer(p), 0u);
}

// The window an ended launcher leaves behind is known by its title prefix.
TEST(ProgrammerControl, TitledWindowsOfAnEndedLauncherAreKnownByTheirPrefix) {
  struct Prefix {
    const char* program;
    const char* prefix;
  } const prefixes[] = {
      {"/opt/Microchip/MPLAB.EXE", "mplab ide"},
      {" /opt/mplab/mplab ", "mplab ide"},
      {"/opt/picall/PicAllW.exe", "picall"},
      {"/opt/picall/picall.exe", ""},
      {"/usr/bin/pk2cmd", ""},
      {"/opt/mplab.exe/other", ""},
  };
  for (const Prefix& c : prefixes) EXPECT_EQ(ide::TitledWindowPrefix(c.program), c.prefix) << c.program;
  struct Title {
    const char* title;
    const char* prefix;
    bool matches;
  } const titles[] = {
      {"  MPLAB IDE v8.92 - blink.pjt ", "mplab ide", true},
      {"MPLAB", "mplab ide", false},
      {"Output - MPLAB IDE", "mplab ide", false},
      {"", "mplab ide", false},
      {"PICALL programmer", "picall", true},
      {"anything", "", false},
  };
  for (const Title& c : titles)
    EXPECT_EQ(ide::TitleMatchesPrefix(c.title, c.prefix), c.matches) << c.title << " / " << c.prefix;
}

}  // namespace
