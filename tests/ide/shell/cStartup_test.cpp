// The IDE's start-up with two real processes: a first instance (the probe program running the
// start-up order with a stand-in main window) and second starts that hand over a file, nothing, or
// a name too long for the block. Each test has its own runtime, configuration, data and
// temporary folders, so tests running side by side never meet.
#include "ide/shell/cStartup.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QTimer>
#include <QToolTip>

#include "gui/cUiFont.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "plugins/common/cRequestBlock.h"
#include "support/EnvGuard.h"
#include "support/LiveProcess.h"
#include "support/OffscreenApp.h"
#include "support/TestPaths.h"

namespace {

class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"run", "config", "tmp", "data", "share", "home"})
      ASSERT_TRUE(plat::CreateDirectories(dir_.file(folder)));
    ::chmod(dir_.file("run").c_str(), 0700);
    env_.set("XDG_RUNTIME_DIR", dir_.file("run"));
    env_.set("XDG_CONFIG_HOME", dir_.file("config"));
    env_.set("TMPDIR", dir_.file("tmp"));
    env_.set("XDG_DATA_DIRS", dir_.file("share"));
    env_.set("XDG_DATA_HOME", dir_.file("data"));
    env_.set("HOME", dir_.file("home"));
    env_.set("QT_QPA_PLATFORM", "offscreen");
    env_.unset("CORVANE_IPC_FOLDER");
  }

  // Starts the first instance and waits until its windows listen.
  std::unique_ptr<cvtest::LiveProcess> StartFirst() {
    auto first = std::make_unique<cvtest::LiveProcess>(
        cvtest::ToolPath("ide_startup_probe"), std::vector<std::string>{"instance"}, dir_.file("first.err"));
    std::string line;
    EXPECT_TRUE(first->ReadLine(line, 10000) && line == "ready")
        << "first instance: " << line << " " << dir_.read("first.err");
    return first;
  }

  // A second start with the given arguments; runs to its end.
  plat::ProcessResult StartSecond(const std::vector<std::string>& args) {
    plat::ProcessOptions o;
    o.program = cvtest::ToolPath("ide_startup_probe");
    o.args = {"instance"};
    o.args.insert(o.args.end(), args.begin(), args.end());
    o.workingFolder = dir_.path();
    o.timeoutMs = 10000;
    return plat::RunProcess(o);
  }

  // The first instance's lines until it ends (its stdin is closed first).
  std::vector<std::string> Finish(cvtest::LiveProcess& first) {
    std::vector<std::string> lines;
    first.CloseInput();
    std::string line;
    while (first.ReadLine(line, 5000)) lines.push_back(line);
    EXPECT_EQ(first.Wait(5000), 0) << dir_.read("first.err");
    return lines;
  }

  // Reads lines until `count` hand-over messages arrived, then the lines that follow at once.
  std::vector<std::string> UntilMessages(cvtest::LiveProcess& first, int count) {
    std::vector<std::string> lines;
    std::string line;
    int seen = 0;
    while (first.ReadLine(line, seen >= count ? 300 : 5000)) {
      lines.push_back(line);
      if (line == "message") ++seen;
    }
    return lines;
  }

  // The request flag of the hand-over block, read through the plug-in side's view of blocks.
  int Flag() {
    plg::TRequestBlock block;
    if (!block.Open(ide::kHandOverBlockName)) return -1;
    block.Reset();
    return block.ReadByte();
  }

  static long Count(const std::vector<std::string>& lines, const std::string& what) {
    return std::count(lines.begin(), lines.end(), what);
  }

  cvtest::ScratchDir dir_;
  cvtest::EnvGuard env_;
};

TEST_F(Startup, ASecondStartHandsItsFileOverOnceForSeveralBroadcastsAndEnds) {
  // A name with a blank and a byte above 127: it travels as bytes.
  const std::string file = dir_.write("work/blink \xE4.bas", "' blink\r\n");
  auto first = StartFirst();
  plat::ProcessResult second = StartSecond({file});
  ASSERT_TRUE(second.Succeeded()) << second.Describe() << second.errorOutput;
  EXPECT_EQ(second.output, "") << "a second instance creates no window";

  // Every one of the three windows gets the broadcast; only the first arrival acts.
  std::vector<std::string> lines = UntilMessages(*first, 3);
  EXPECT_EQ(Count(lines, "message"), 3);
  EXPECT_EQ(Count(lines, "open " + file), 1);
  EXPECT_EQ(Count(lines, "restore 1"), 1) << "the minimised window is restored";
  EXPECT_EQ(Count(lines, "front"), 1);
  EXPECT_EQ(Flag(), 0) << "the flag is cleared";

  // A later hand-over of a relative name arrives as the name in the second start's folder.
  second = StartSecond({"work/blink \xE4.bas"});
  ASSERT_TRUE(second.Succeeded()) << second.errorOutput;
  lines = UntilMessages(*first, 3);
  EXPECT_EQ(Count(lines, "open " + file), 1);
  EXPECT_EQ(Count(lines, "restore 0"), 1) << "no longer minimised";
  Finish(*first);
}

TEST_F(Startup, HandOversThatOpenNothingStillBringTheIdeForward) {
  auto first = StartFirst();
  struct Case {
    const char* what;
    std::vector<std::string> args;
    bool note;  // the second start says on stderr why nothing is opened
  };
  const std::string longName = "/" + std::string(599, 'n');
  const Case cases[] = {
      {"no argument", {}, false},
      {"a file that does not exist", {dir_.file("missing.bas")}, false},
      {"a 600-byte name", {longName}, true},
  };
  for (const Case& c : cases) {
    plat::ProcessResult second = StartSecond(c.args);
    ASSERT_TRUE(second.Succeeded()) << c.what << ": " << second.Describe();
    EXPECT_EQ(second.errorOutput.find("longer than 510 bytes") != std::string::npos, c.note)
        << c.what << ": " << second.errorOutput;
    std::vector<std::string> lines = UntilMessages(*first, 3);
    EXPECT_EQ(Count(lines, "message"), 3) << c.what;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("open", 0) == 0; }),
              0)
        << c.what;
    EXPECT_EQ(Count(lines, "front"), 1) << c.what;
    EXPECT_EQ(Flag(), 0) << c.what;
  }
  Finish(*first);
}

TEST_F(Startup, AFirstInstanceThatDiedLeavesNoGuardBehind) {
  {
    auto first = StartFirst();
    ::kill(first->Pid(), SIGKILL);
    first->Wait(5000);
  }
  // The next start is a first instance again: it stays, and says ready.
  auto again = StartFirst();
  EXPECT_TRUE(again->Started());
  plat::ProcessResult second = StartSecond({});
  EXPECT_TRUE(second.Succeeded());
  std::vector<std::string> lines = UntilMessages(*again, 3);
  EXPECT_EQ(Count(lines, "front"), 1);
  // The dead instance's sockets were cleared by the broadcast; the three live ones remain.
  EXPECT_EQ(plat::ListDirectory(dir_.file("run/corvane/ipc")).size(), 3u);
  Finish(*again);
}

TEST_F(Startup, TheUserFoldersAreSeededInASecondInstanceToo) {
  auto first = StartFirst();
  const std::string shared = dir_.file("share/Ostrale/Corvane");
  dir_.write("share/Ostrale/Corvane/samples/led/led.bas", "x");
  for (const char* folder : {"", "/samples", "/samples/led"}) ::chmod((shared + folder).c_str(), 0755);
  plat::ProcessResult second = StartSecond({});
  ASSERT_TRUE(second.Succeeded());
  EXPECT_TRUE(plat::FileExists(dir_.file("data/Corvane/Samples/led/led.bas"))) << second.errorOutput;
  UntilMessages(*first, 3);
  Finish(*first);
}

TEST_F(Startup, ARuntimeFolderOpenToOthersIsRefusedWithAMessage) {
  ASSERT_TRUE(plat::CreateDirectories(dir_.file("run/corvane")));
  ::chmod(dir_.file("run/corvane").c_str(), 0755);
  auto first = StartFirst();
  plat::ProcessResult second = StartSecond({});
  ASSERT_TRUE(second.Succeeded());
  EXPECT_NE(second.errorOutput.find("runtime folder refused: " + dir_.file("run/corvane") +
                                    ": open to group or others (mode 0755)"),
            std::string::npos)
      << second.errorOutput;
  // Both instances passed over the same folder, so they still meet in the next one.
  std::vector<std::string> lines = UntilMessages(*first, 3);
  EXPECT_EQ(Count(lines, "front"), 1);
  Finish(*first);
}

// A first instance in this process: the window steps run in their order after the guard, with the
// interface font, and the message loop runs until the windows end it.
TEST_F(Startup, AFirstInstanceRunsTheWindowStepsInOrderAndTheLoop) {
  QApplication& app = cvtest::OffscreenApp();
  std::vector<std::string> steps;
  ide::TStartupWindows windows;
  windows.createWindows = [&] {
    steps.push_back(ide::SingleInstance().IsFirstInstance() ? "create" : "create in a second instance");
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(7); });
  };
  windows.loadFromRegistry = [&] { steps.push_back("load"); };
  windows.applyUiFont = [&](const QFont& font) {
    steps.push_back(font == plg::UiFont() ? "font" : "another font");
  };
  std::ostringstream notes;
  EXPECT_EQ(ide::RunIdeStartup(app, {}, windows, notes), 7);
  EXPECT_EQ(steps, (std::vector<std::string>{"create", "load", "font"}));
  EXPECT_EQ(QApplication::applicationName().toStdString(), "Corvane IDE");
  EXPECT_EQ(QApplication::font("QMenu").family(), plg::UiFont().family());
  EXPECT_EQ(notes.str(), "");
  // The guard was released at the end: a next start is a first instance again.
  ide::TSingleInstance next;
  next.Run({}, notes);
  EXPECT_TRUE(next.IsFirstInstance());
}

TEST(HintAppearance, TheHintColourIsTheWindowsValueAsRgb) {
  const QColor c = ide::ColorFromWindowsValue(ide::kHintColor);
  EXPECT_EQ(c.red(), 255);
  EXPECT_EQ(c.green(), 255);
  EXPECT_EQ(c.blue(), 240);
  const QColor blue = ide::ColorFromWindowsValue(0xFF0000);
  EXPECT_EQ(blue, QColor(0, 0, 255));
}

TEST(HintAppearance, HintsTakeTheInterfaceFontOnTheHintColour) {
  cvtest::OffscreenApp();
  ide::ApplyHintAppearance();
  EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(255, 255, 240));
  EXPECT_EQ(QToolTip::font().family(), plg::UiFont().family());
}

}  // namespace
