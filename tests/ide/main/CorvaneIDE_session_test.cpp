// A user's first hour with the real program: build/kit/CorvaneIDE on a virtual X display (Xvfb,
// started here on a display number it picks itself), with private configuration, data and
// runtime folders, driven through its scripted-session driver. The session opens an example,
// switches the toolsuite and watches the explorer follow, makes some three hundred edits (typing,
// Return, BackSpace, undo, redo, copy and paste, block indent and unindent, Replace All),
// compiles with F9, breaks the program and follows the error to its line, starts and closes each
// bundled plug-in from the Plugin menu, prints to a PDF file through the print dialog, saves and
// quits; a second start must bring the files and the layout back. Any abort, assertion on stderr,
// missing window, tab or file fails it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/LiveProcess.h"
#include "support/TestPaths.h"

namespace {

// The state blocks of a driver log: label -> key -> values (a key may repeat, as "result").
using TDump = std::map<std::string, std::vector<std::string>>;

struct TSessionLog {
  std::string text;
  std::map<std::string, TDump> dumps;
  std::string Value(const std::string& dump, const std::string& key) const {
    const auto d = dumps.find(dump);
    if (d == dumps.end()) return "<no dump " + dump + ">";
    const auto k = d->second.find(key);
    return k == d->second.end() || k->second.empty() ? "<no " + key + ">" : k->second.front();
  }
  std::vector<std::string> Values(const std::string& dump, const std::string& key) const {
    const auto d = dumps.find(dump);
    if (d == dumps.end()) return {};
    const auto k = d->second.find(key);
    return k == d->second.end() ? std::vector<std::string>{} : k->second;
  }
  bool Has(const std::string& line) const { return text.find(line) != std::string::npos; }
};

TSessionLog ReadLog(const std::string& path) {
  TSessionLog log;
  std::ifstream in(path);
  std::string line, current;
  while (std::getline(in, line)) {
    log.text += line + "\n";
    if (line.rfind("DUMP ", 0) == 0) {
      current = line.substr(5);
      log.dumps[current];
    } else if (line.rfind("> ", 0) == 0) {
      current.clear();
    } else if (!current.empty()) {
      const size_t eq = line.find('=');
      if (eq != std::string::npos) log.dumps[current][line.substr(0, eq)].push_back(line.substr(eq + 1));
    }
  }
  return log;
}

std::string Unix(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

class Session : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!plat::FileExists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    for (const char* folder : {"run", "config", "data", "home", "work"})
      ASSERT_TRUE(plat::CreateDirectories(dir_.file(folder)));
    ::chmod(dir_.file("run").c_str(), 0700);
    // Xvfb picks a free display number and writes it on its standard output.
    xvfb_ = std::make_unique<cvtest::LiveProcess>(
        "/usr/bin/Xvfb",
        std::vector<std::string>{"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
        dir_.file("xvfb.err"));
    ASSERT_TRUE(xvfb_->Started());
    std::string number;
    ASSERT_TRUE(xvfb_->ReadLine(number, 20000)) << ReadFile(dir_.file("xvfb.err"));
    display_ = ":" + plat::Trim(number);
  }

  // Runs the program on the file with a script; the window titles of the display are collected
  // while it runs.
  plat::ProcessResult Run(const std::string& name, const std::string& script,
                          const std::vector<std::string>& args) {
    const std::string scriptFile = dir_.file(name + ".script");
    std::ofstream(scriptFile) << script;
    plat::ProcessOptions options;
    options.program = plat::JoinPath(cvtest::KitDir(), "CorvaneIDE");
    options.args = args;
    options.workingFolder = dir_.file("work");
    options.environment = {{"DISPLAY", display_},
                           {"QT_QPA_PLATFORM", "xcb"},
                           {"XDG_CONFIG_HOME", dir_.file("config")},
                           {"XDG_DATA_HOME", dir_.file("data")},
                           {"XDG_RUNTIME_DIR", dir_.file("run")},
                           {"HOME", dir_.file("home")},
                           {"CORVANE_IPC_FOLDER", dir_.file("ipc")},
                           {"CORVANE_IDE_DRIVER", scriptFile},
                           {"CORVANE_IDE_DRIVER_LOG", dir_.file(name + ".log")}};
    options.unsetEnvironment = {"CORVANE_TEST"};
    options.timeoutMs = 100000;
    options.tickMs = 250;
    options.onTick = [this] {
      plat::ProcessOptions list;
      list.program = "xwininfo";
      list.args = {"-root", "-tree"};
      list.environment = {{"DISPLAY", display_}};
      list.timeoutMs = 5000;
      const plat::ProcessResult windows = plat::RunProcess(list);
      std::istringstream lines(windows.output);
      for (std::string line; std::getline(lines, line);) {
        const size_t open = line.find(" \""), close = line.find("\": (");
        if (open != std::string::npos && close != std::string::npos && close > open)
          titles_.insert(line.substr(open + 2, close - open - 2));
      }
      return true;
    };
    return plat::RunProcess(options);
  }
  bool TitleSeen(const std::string& prefix) const {
    return std::any_of(titles_.begin(), titles_.end(),
                       [&](const std::string& t) { return t.rfind(prefix, 0) == 0; });
  }
  // The run ended by itself, with its driver's QUIT, and nothing on stderr says a check failed.
  static void ExpectCleanRun(const plat::ProcessResult& run, const TSessionLog& log) {
    EXPECT_EQ(run.status, plat::ProcessResult::Status::Exited) << run.Describe() << "\n" << run.errorOutput;
    EXPECT_EQ(run.exitCode, 0) << run.errorOutput << "\n" << log.text;
    EXPECT_FALSE(log.Has("FAIL ")) << log.text;
    EXPECT_TRUE(log.Has("QUIT")) << log.text;
    for (const char* bad : {"Assertion", "ASSERT", "QPrinter::", "QPainter::begin", "Cannot be changed"})
      EXPECT_EQ(run.errorOutput.find(bad), std::string::npos) << bad << " in stderr:\n" << run.errorOutput;
  }

  cvtest::ScratchDir dir_;
  std::unique_ptr<cvtest::LiveProcess> xvfb_;
  std::string display_;
  std::set<std::string> titles_;
};

TEST_F(Session, AUsersFirstHourWithTheRealProgram) {
  const std::string original = ReadFile(plat::JoinPath(cvtest::SourceDir(), "examples/blink.bas"));
  ASSERT_FALSE(original.empty());
  const std::string blink = dir_.write("work/blink.bas", original);
  const std::string count =
      dir_.write("work/count.bas", ReadFile(plat::JoinPath(cvtest::SourceDir(), "examples/count.bas")));
  const std::string pdf = dir_.file("session.pdf");
  const std::string previewPdf = dir_.file("preview.pdf");
  const int originalLines = static_cast<int>(std::count(original.begin(), original.end(), '\n'));
  const int first = originalLines + 1;  // the first appended line

  // The script, and the text it must leave, built side by side.
  std::ostringstream s;
  std::vector<std::string> added;
  s << "dump start\n";
  // The toolsuite button: Corvane 16 -> Corvane 32 -> Corvane 8, the explorer following.
  s << "toolsuite\nsettle\ndump suite32\ntoolsuite\nsettle\ndump suite08\n";
  // Typing at the end of the file: thirty comment lines, each ended with Return.
  s << "key Ctrl+End\n";
  for (int i = 1; i <= 30; ++i) {
    s << "type ' note " << i << "\nkey Return\n";
    added.push_back("' note " + std::to_string(i));
  }
  // BackSpace takes back the last line break and " 30"; the line becomes "' noted".
  s << "key BackSpace 4\ntype d\nkey Return\n";
  added.back() = "' noted";
  // Undo and redo as often: the text is the same afterwards.
  s << "key Ctrl+Z 4\nkey Ctrl+Y 4\n";
  // Copy the first added line and paste it at the end.
  s << "select " << first << " " << first << "\nkey Ctrl+C\nkey Ctrl+End\nkey Ctrl+V\n";
  added.push_back("' note 1");
  // Block indent of lines 2 to 4 of the added ones: twice in, once out.
  s << "select " << first + 1 << " " << first + 3 << "\nkey Tab\nkey Tab\nkey Shift+Tab\n";
  for (int i = 1; i <= 3; ++i) added[i] = "   " + added[i];
  // Search and replace, from the top of the text.
  s << "key Ctrl+Home\nreplace note => remark\n";
  std::string expected = original;
  for (const std::string& line : added) expected += line + "\n";
  expected = Replaced(expected, "note", "remark");
  s << "dump edited\n";
  // Compile: a success.
  s << "key F9\nwait 500\ndump compiled\n";
  // Break the program, compile, follow the error to its line, mend it, compile again.
  s << "goto 11\ntype Bogus = 1\nkey Return\nkey F9\nwait 500\ndump broken\n";
  s << "clickresult 0\nwait 200\ndump followed\n";
  s << "select 11 11\nkey Delete\nkey F9\nwait 500\ndump mended\n";
  // Each bundled tool from the Plugin menu, started and closed.
  s << "plugin Charlisto\nplugin Glyphry\nplugin Pixello\n";
  // Print to a PDF file through the print dialog, save, open a second file, quit.
  s << "print " << pdf << "\nprint preview " << previewPdf << "\n";
  s << "key Ctrl+S\nopen " << count << "\nsettle\ndump final\nquit\n";

  const plat::ProcessResult run = Run("first", s.str(), {blink});
  const TSessionLog log = ReadLog(dir_.file("first.log"));
  ExpectCleanRun(run, log);
  ASSERT_TRUE(log.Has("DUMP final")) << log.text;

  // The window and its file.
  EXPECT_EQ(log.Value("start", "title"), "Corvane IDE - blink.bas");
  EXPECT_EQ(log.Value("start", "tabs"), blink);
  EXPECT_EQ(log.Value("start", "plugin-menu"), "Charlisto|Glyphry|Pixello");
  EXPECT_TRUE(TitleSeen("Corvane IDE - blink.bas"));
  for (const std::string& t : titles_)
    EXPECT_EQ(t.find("Corvane IDE", t.find("Corvane IDE") + 1), std::string::npos) << "title " << t;

  // The toolsuite switch: the explorer shows the new toolsuite's imports.
  EXPECT_EQ(log.Value("start", "toolsuite"), "Corvane 16");
  EXPECT_NE(log.Value("start", "explorer").find("Commands16"), std::string::npos);
  EXPECT_EQ(log.Value("suite32", "toolsuite"), "Corvane 32");
  EXPECT_NE(log.Value("suite32", "explorer").find("Commands32"), std::string::npos);
  EXPECT_EQ(log.Value("suite32", "explorer").find("Commands16"), std::string::npos);
  EXPECT_EQ(log.Value("suite08", "toolsuite"), "Corvane 8");
  EXPECT_NE(log.Value("suite08", "explorer").find("Commands08"), std::string::npos);

  // The edits left exactly the expected text.
  EXPECT_EQ(Unix(ReadFile(dir_.file("first.log.edited.txt"))), Unix(expected));
  EXPECT_EQ(log.Value("edited", "modified"), "1");

  // Compile, break, follow, mend.
  EXPECT_EQ(log.Value("compiled", "status").rfind("Success : ", 0), 0u) << log.Value("compiled", "status");
  EXPECT_EQ(log.Value("compiled", "results-shown"), "1");
  EXPECT_EQ(log.Value("broken", "status"), "Compilation errors");
  const std::vector<std::string> errors = log.Values("broken", "result");
  ASSERT_FALSE(errors.empty()) << log.text;
  EXPECT_NE(errors[0].find("[ERROR]"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("(11)"), std::string::npos) << errors[0];
  EXPECT_EQ(log.Value("followed", "caret").rfind("11:", 0), 0u) << log.Value("followed", "caret");
  EXPECT_EQ(log.Value("mended", "status").rfind("Success : ", 0), 0u) << log.Value("mended", "status");

  // The tools' windows were on the display, and each closed again.
  for (const char* tool : {"Charlisto", "Glyphry", "Pixello"}) {
    EXPECT_TRUE(log.Has(std::string("PLUGIN ") + tool + " closed")) << tool;
    EXPECT_TRUE(TitleSeen(tool)) << tool << " never showed a window";
  }

  // Both PDF files, from File > Print and from the preview's Print, hold the program.
  for (const std::string& file : {pdf, previewPdf}) {
    plat::ProcessOptions info;
    info.program = "pdfinfo";
    info.args = {file};
    const plat::ProcessResult pages = plat::RunProcess(info);
    EXPECT_NE(pages.output.find("Pages:"), std::string::npos) << file << pages.output << pages.errorOutput;
    EXPECT_EQ(pages.output.find("Pages:          0"), std::string::npos) << file;
    plat::ProcessOptions text;
    text.program = "pdftotext";
    text.args = {file, "-"};
    EXPECT_NE(plat::RunProcess(text).output.find("Blink an LED"), std::string::npos) << file;
  }
  // The preview opened at a usable size on a display without a window manager.
  const size_t preview = log.text.find("PREVIEW ");
  ASSERT_NE(preview, std::string::npos) << log.text;
  int width = 0, height = 0;
  ASSERT_EQ(std::sscanf(log.text.c_str() + preview, "PREVIEW %dx%d", &width, &height), 2);
  EXPECT_GE(width, 640);
  EXPECT_GE(height, 480);

  // Saved as shown; both files open, count.bas current.
  EXPECT_EQ(Unix(ReadFile(blink)), Unix(expected));
  EXPECT_EQ(log.Value("final", "tabs"), blink + "|" + count);
  EXPECT_EQ(log.Value("final", "current"), count);

  // The second start: the files and the layout come back.
  titles_.clear();
  const plat::ProcessResult again =
      Run("second", "settle\ndump restart\nopen " + blink + "\nsettle\ndump back\nquit\n", {});
  const TSessionLog log2 = ReadLog(dir_.file("second.log"));
  ExpectCleanRun(again, log2);
  EXPECT_EQ(log2.Value("restart", "tabs"), blink + "|" + count);
  EXPECT_EQ(log2.Value("restart", "current"), count);
  EXPECT_EQ(log2.Value("restart", "title"), "Corvane IDE - count.bas");
  EXPECT_EQ(log2.Value("restart", "explorer-shown"), log.Value("final", "explorer-shown"));
  EXPECT_EQ(Unix(ReadFile(dir_.file("second.log.back.txt"))), Unix(expected));
  EXPECT_EQ(log2.Value("back", "results-shown"), "1") << "blink.bas's results panel comes back with it";
  EXPECT_EQ(log2.Value("back", "results-height"), log.Value("mended", "results-height"));
  EXPECT_TRUE(TitleSeen("Corvane IDE - count.bas"));
}

}  // namespace
