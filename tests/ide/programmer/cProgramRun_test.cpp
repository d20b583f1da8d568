// One programming run with a stand-in cvloader of ours in a scratch kit folder: the loader entry
// repaired from bin/bootloader, event 32 and the 500 ms wait before the start, the arguments the
// loader receives, event 33 not before the count-down has run out, a plug-in that takes the job,
// a programmer found in the compiler folder, the information runs and a loader that will not close.
#include "ide/programmer/cProgramRun.h"

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/TestPaths.h"

namespace {

struct Kit {
  cvtest::ScratchDir dir;
  std::string loader;
  std::string hex;
  std::vector<std::string> log;  // what the window would have done, in order
  ide::TProgrammer list;
  ide::TProcess started;
  ide::TProgramHooks hooks;

  explicit Kit(const std::string& loaderExtra = "") {
    loader = Executable("bin/bootloader/cvloader", loaderExtra);
    hex = dir.write("my dir/a.hex", ":00000001FF\r\n");
    list.BoardId = [] { return 1; };
    list.ProgramFolderOverride = dir.path();
    list.AddBuiltIns();
    hooks.searchFolder = [this](const std::string& f) -> std::optional<std::string> {
      log.push_back("search " + f);
      return std::nullopt;
    };
    hooks.raiseEvent = [this](int e) {
      log.push_back("event " + std::to_string(e) + (plat::FileExists(loader + ".args") ? " after" : ""));
      return false;
    };
    hooks.wait = [this](int ms) {
      log.push_back("wait " + std::to_string(ms) + (plat::FileExists(loader + ".args") ? " after" : ""));
    };
    hooks.startLoaderPoll = [this](int n) { log.push_back("poll " + std::to_string(n)); };
    hooks.status = [this](const std::string& s) { log.push_back("status " + s); };
  }
  ~Kit() {
    if (started.pid > 0 && ide::IsProcessRunning(started)) kill(started.pid, SIGKILL);
    if (started.pid > 0) ide::CloseProgrammer(started);
  }
  // Records its arguments, one per line, then sleeps.
  std::string Executable(const std::string& name, const std::string& extra = "") {
    const std::string path = dir.write(
        name, "#!/bin/sh\n" + extra + ": > \"$0.args.tmp\"\n" +
                  "for a in \"$@\"; do echo \"$a\" >> \"$0.args.tmp\"; done\nmv \"$0.args.tmp\" \"$0.args\"\n"
                  "exec sleep 30\n");
    chmod(path.c_str(), 0755);
    return path;
  }
  std::vector<std::string> Args(const std::string& program) {
    for (int i = 0; i < 200 && !plat::FileExists(program + ".args"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return plat::Split(plat::TrimRight(dir.read(program.substr(dir.path().size() + 1) + ".args")), '\n');
  }
};

TEST(ProgramRun, F10StartsTheKitLoaderWithTheHexAndTheDevice) {
  Kit k;
  EXPECT_FALSE(ide::ProgramHexFile(k.list, k.started, k.hex, "18F25K22", k.dir.file("compiler"), k.dir.path(),
                                   k.hooks));
  // The entry was "[not-defined]": repaired from bin/bootloader, no search.
  EXPECT_EQ(k.list.Path(), ide::LoaderFolder(k.dir.path()));
  EXPECT_EQ(k.list.Find("Corvane Loader")->Path, ide::LoaderFolder(k.dir.path()));
  EXPECT_EQ(k.Args(k.loader),
            (std::vector<std::string>{k.hex, "-ccorvane", "-dtr=on", "-mcu=18F25K22", "-bid=1"}));
  EXPECT_EQ(k.log, (std::vector<std::string>{"event 257", "event 32", "poll 4", "wait 500"}));
  EXPECT_TRUE(ide::IsProcessRunning(k.started));
  EXPECT_EQ(k.started.path, plat::LowerAscii(k.loader));
}

TEST(ProgramRun, TheLoaderPollRaisesItsEndNotBeforeFourTicks) {
  Kit k;
  const std::string quick = k.dir.write("quick.sh", "#!/bin/sh\nexit 0\n");
  chmod(quick.c_str(), 0755);
  ASSERT_TRUE(ide::StartProgrammerProcess(quick, {}, "", k.started));
  for (int i = 0; i < 200 && ide::IsProcessRunning(k.started); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ide::TLoaderPoll poll;
  poll.Start(4);
  // The loader has ended at once; the end still waits for four ticks (2 s).
  for (int tick = 1; tick <= 3; ++tick) EXPECT_FALSE(poll.Tick(k.started)) << tick;
  EXPECT_TRUE(poll.Tick(k.started));
  EXPECT_FALSE(poll.Active());
  EXPECT_EQ(k.started.pid, 0);
  EXPECT_FALSE(poll.Tick(k.started));  // only once

  // A loader still running keeps the poll going past its count-down.
  ASSERT_TRUE(ide::StartProgrammerProcess(k.loader, {}, "", k.started));
  poll.Start(4);
  for (int tick = 1; tick <= 6; ++tick) EXPECT_FALSE(poll.Tick(k.started)) << tick;
  kill(k.started.pid, SIGTERM);
  for (int i = 0; i < 200 && ide::IsProcessRunning(k.started); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(poll.Tick(k.started));
}

TEST(ProgramRun, APluginThatAnswersProgramsInsteadAndNothingStarts) {
  Kit k;
  k.hooks.raiseEvent = [&](int e) {
    k.log.push_back("event " + std::to_string(e));
    return e == ide::kEventProgram;
  };
  ide::ProgramHexFile(k.list, k.started, k.hex, "18F452", "", k.dir.path(), k.hooks);
  EXPECT_EQ(k.started.pid, 0);
  EXPECT_EQ(k.log, std::vector<std::string>{"event 257"});
}

TEST(ProgramRun, AProgrammerInTheCompilerFolderIsRepairedWithoutASearchAndNoLoaderEvents) {
  Kit k;
  const std::string prog = k.Executable("compiler/burn");
  k.list.Add("Burner", "[not-defined]", "", "-w $long-hex-filename$ [alt+P]", "burn");
  ASSERT_TRUE(k.list.Select("Burner"));
  ide::ProgramHexFile(k.list, k.started, k.hex, "18F452", k.dir.file("compiler"), k.dir.path(), k.hooks);
  EXPECT_EQ(k.list.Find("Burner")->Path, k.dir.file("compiler"));
  EXPECT_EQ(k.Args(prog), (std::vector<std::string>{"-w", k.hex}));
  EXPECT_EQ(k.log, std::vector<std::string>{"event 257"});
}

TEST(ProgramRun, FailuresGiveTheirStatusAndStartNothing) {
  struct Case {
    const char* what;
    std::function<void(Kit&)> setUp;
    std::string device;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {"a programmer found nowhere",
       [](Kit& k) {
         k.list.Add("Gone", "[not-defined]", "", "$hex-filename$", "gone");
         k.list.Select("Gone");
       },
       "18F452",
       {"search gone", "status Unable to locate programmer"}},
      {"a hook program that is missing",
       [](Kit& k) {
         k.list.Add("Hooked", k.dir.file("compiler"), "hook", "$hex-filename$", "burn");
         k.Executable("compiler/burn");
         k.list.Select("Hooked");
       },
       "18F452",
       {"status Unable to locate programmer hook"}},
      {"a hostile device name",
       [](Kit&) {},
       "18F452 -erase",
       {"status Invalid device name \"18F452 -erase\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Kit k;
    c.setUp(k);
    ide::ProgramHexFile(k.list, k.started, k.hex, c.device, "", k.dir.path(), k.hooks);
    EXPECT_EQ(k.started.pid, 0);
    EXPECT_EQ(k.log, c.log);
  }
}

TEST(ProgramRun, AHookProgramReceivesTheProgrammersFullPathFirst) {
  Kit k;
  k.Executable("compiler/burn");
  const std::string hook = k.Executable("ProgrammerHook/hook");
  k.list.Add("Hooked", k.dir.file("compiler"), "hook", "-x $hex-filename$", "burn");
  ASSERT_TRUE(k.list.Select("Hooked"));
  ide::ProgramHexFile(k.list, k.started, k.hex, "18F452", "", k.dir.path(), k.hooks);
  EXPECT_EQ(k.Args(hook), (std::vector<std::string>{k.dir.file("compiler/burn"), "-x", k.hex}));
}

TEST(ProgramRun, InformationRunsPassTheirSuffixes) {
  struct Case {
    ide::TLoaderItem item;
    std::vector<std::string> tail;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{
           {ide::TLoaderItem::Information, {"-i"}, " \"/w/a.hex\" -i"},
           {ide::TLoaderItem::Verify, {"-iverify"}, " \"/w/a.hex\" -iverify"},
           {ide::TLoaderItem::Read, {"-iread", "-winshow"}, " \"/w/a.hex\" -iread -winshow"},
           {ide::TLoaderItem::InformationButton, {"-iinformation"}, " \"/w/a.hex\" -iinformation"},
           {ide::TLoaderItem::Erase, {"-ierase"}, " \"/w/a.hex\" -ierase"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ide::LoaderArgumentText("/w/a.bas", c.item), c.text);
    std::vector<std::string> args{"/w/a.hex"};
    args.insert(args.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(ide::LoaderArguments("/w/a.bas", c.item), args);
  }
  EXPECT_EQ(ide::LoaderArgumentText("", ide::TLoaderItem::Information), " \"\" -i");

  Kit k;
  EXPECT_FALSE(ide::LoaderExists(k.list));
  EXPECT_EQ(ide::RunLoader(k.list, k.started, ide::LoaderArguments("", ide::TLoaderItem::Verify),
                           k.dir.path(), k.hooks),
            "");
  EXPECT_TRUE(ide::LoaderExists(k.list));
  EXPECT_EQ(k.Args(k.loader), (std::vector<std::string>{"", "-iverify"}));
  EXPECT_TRUE(ide::LoaderIsCurrentProgrammer(k.list));
  k.list.PluginRedirect = true;
  EXPECT_FALSE(ide::LoaderIsCurrentProgrammer(k.list));
}

TEST(ProgramRun, ALoaderThatWillNotCloseBlocksTheNextRun) {
  Kit k("trap '' TERM\n");
  ASSERT_EQ(ide::RunLoader(k.list, k.started, {"", "-i"}, k.dir.path(), k.hooks), "");
  k.Args(k.loader);
  const ide::TProcess first = k.started;
  EXPECT_EQ(ide::RunLoader(k.list, k.started, {"", "-i"}, k.dir.path(), k.hooks),
            "Unable to close programmer");
  EXPECT_EQ(k.started.pid, first.pid);

  ide::TProgrammer none;
  EXPECT_EQ(ide::RunLoader(none, k.started, {}, k.dir.path(), k.hooks), "Unable to locate loader");
}

}  // namespace
