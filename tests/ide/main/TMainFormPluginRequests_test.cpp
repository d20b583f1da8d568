// The plug-in requests against the main window, sent by a real plug-in process (the stand-in tool
// runs a script of requests and logs each answer as the plug-in reads it from its request block):
// the get requests and their layouts, the text requests through the data and selection files, the
// set requests that open, insert, replace, save, mark, compile, select programmers and close, the
// disable count of two plug-ins, requests while no file is open, and damaged arguments.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <filesystem>
#include <fstream>

#include "compiler/driver/cCompilerResults.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cOS.h"
#include "gui/cDesktop.h"
#include "gui/cDialogs.h"
#include "gui/cScriptedDialogUi.h"
#include "ide/compile/TCompilerInterface.h"
#include "ide/compile/TFormOptions.h"
#include "ide/editor/qsci/TSynMemo.h"
#include "ide/main/TMainForm.h"
#include "ide/plugins/cPluginMgr.h"
#include "ide/programmer/cProgrammer.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "support/EnvGuard.h"
#include "support/OffscreenApp.h"
#include "support/TestPaths.h"

namespace {

struct TApplicationFirst {
  TApplicationFirst() { cvtest::OffscreenApp(); }
};

// Percent-encodes a script text (blanks, line ends, "%").
std::string Enc(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c <= ' ' || c == '%') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The reverse of the tool's log encoding.
std::string Dec(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

class MainFormPluginRequests : public ::testing::Test, private TApplicationFirst {
 protected:
  MainFormPluginRequests() {
    env_.set("XDG_CONFIG_HOME", dir_.file("config"));
    env_.set("XDG_DATA_HOME", dir_.file("data"));
    env_.set("XDG_RUNTIME_DIR", dir_.path());
    env_.set("CORVANE_IPC_FOLDER", dir_.file("ipc"));
    env_.set("CVTEST_RECORD", dir_.file("record.txt"));
    env_.unset("CVTEST_MODE");
    env_.unset("CVTEST_OUTPUTS");
    dir_.write("kit/local.token", "");
    cv::SetProgramFolder(dir_.file("kit"));
    cv::ResetDodevurerTable();
    previousDesktop_ = ide::SetDesktop(std::make_unique<ide::TRecordingDesktop>());
    auto scripted = std::make_unique<ide::TScriptedDialogUi>();
    ui_ = scripted.get();
    scope_ = std::make_unique<ide::TScopedDialogUi>(std::move(scripted));
  }
  ~MainFormPluginRequests() override {
    form_.reset();
    scope_.reset();
    ide::SetDesktop(std::move(previousDesktop_));
    cv::SetProgramFolder("");
    cv::ResetDodevurerTable();
    cv::CompilerResults().Clear();
  }
  bool Until(const std::function<bool()>& done, int timeoutMs = 6000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
      if (t.elapsed() > timeoutMs) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
  }
  // A descriptor file in the user plug-in folder (read when the window creates its manager).
  void InstallDescriptor(const std::string& caption, bool canProgram) {
    ide::TPlugin d;
    d.Caption = caption;
    d.Program = cvtest::ToolPath("ide_plugin_standin");
    d.Params = "$PLUGIN";
    d.CanProgram = canProgram;
    std::filesystem::create_directories(cv::UserPluginFolder());
    ASSERT_TRUE(d.SaveToFile(cv::UserPluginFolder() + "/" + std::to_string(++descriptorFiles_) + ".zrp"));
  }
  ide::TMainForm& Start() {
    store_ = std::make_unique<plat::Settings>(dir_.file("registry.ini"));
    store_->WriteInteger(ide::kIdeKey, "ZRQVTU", 0);
    form_ = std::make_unique<ide::TMainForm>(*store_, std::vector<std::string>{});
    form_->LoadFromRegistry();
    form_->show();
    QApplication::processEvents();
    // The untitled file a start without files opens; these tests open their own.
    if (form_->OpenFiles() == std::vector<std::string>{"Untitled.1"}) form_->CloseCurrent(false);
    return *form_;
  }
  std::string Open(const std::string& rel, const std::string& text) {
    const std::string path = dir_.write(rel, text);
    (form_ ? *form_ : Start()).OpenOrActivate(path);
    return path;
  }
  // Starts a stand-in plug-in with the script and waits until it ran through; the answers, in
  // order ("" for a request logged without cells).
  std::vector<std::string> Run(const std::string& caption, const std::vector<std::string>& script,
                               const std::string& options = "", bool waitForEnd = true) {
    const std::string scriptFile = dir_.file(caption + ".script");
    {
      std::ofstream out(scriptFile);
      for (const std::string& line : script) out << line << "\n";
    }
    auto d = std::make_unique<ide::TPlugin>();
    d->Caption = caption;
    d->Params = "$PLUGIN --log=" + dir_.file(caption + ".log") + " --script=" + scriptFile + " " + options;
    d->ResolvedProgram = cvtest::ToolPath("ide_plugin_standin");
    d->InstanceMode = 2;  // every run its own process
    descriptors_.push_back(std::move(d));
    form_->PluginMgr()->Start(*descriptors_.back(), false);
    if (waitForEnd) {
      EXPECT_TRUE(Until([&] { return Log(caption).find("done\n") != std::string::npos; })) << Log(caption);
    }
    return Answers(caption);
  }
  std::string Log(const std::string& caption) const { return dir_.read(caption + ".log"); }
  std::vector<std::string> Answers(const std::string& caption) const {
    std::vector<std::string> answers;
    std::istringstream lines(Log(caption));
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("=", 0) == 0) answers.push_back(Dec(line.size() > 2 ? line.substr(2) : ""));
    return answers;
  }
  std::string Text() const { return form_->UpperView().TextBytes(); }

  cvtest::ScratchDir dir_;
  cvtest::EnvGuard env_;
  std::unique_ptr<ide::TDesktop> previousDesktop_;
  ide::TScriptedDialogUi* ui_ = nullptr;
  std::unique_ptr<ide::TScopedDialogUi> scope_;
  std::unique_ptr<plat::Settings> store_;
  std::unique_ptr<ide::TMainForm> form_;
  std::vector<std::unique_ptr<ide::TPlugin>> descriptors_;
  int descriptorFiles_ = 0;
};

TEST_F(MainFormPluginRequests, GetRequestsAnswerInTheirLayouts) {
  const std::string a = Open("src/a.bas", "' a\r\nx = 1\r\n");
  const std::string b = Open("src/b.bas", "' b\r\n");
  const std::string base = dir_.file("src/a");
  struct Case {
    std::string request;
    std::string answer;
  };
  const Case cases[] = {
      {"get 0x8000 : i", "1"},
      {"get 0x8001 : b", "0"},
      {"get 0x8002 : s", cv::ProgramFolder()},
      {"get 0x8003 : s", ide::CompilerInterface().Folder},
      {"get 0x8004 : s", cv::ProgramPluginFolder()},
      {"get 0x8005 : s", b},
      {"get 0x8100 i0 : s", cv::ProgramFolder()},
      {"get 0x8100 i3 : s", cv::UserPluginFolder()},
      {"get 0x8100 i6 : s", cv::UserLibraryFolder()},
      {"get 0x8100 i7 : s", "ERROR"},
      {"get 0x8100 i-1 : s", "ERROR"},
      {"get 0x800F : i", "-1"},  // the first line at the top of the view, minus 1
      {"get 0x8008 : i", "2"},
      {"get 0x8007 i0 : b s", "1|" + a},
      {"get 0x8007 i2 : b", "0"},
      {"get 0x8007 i-5 : b", "0"},
      {"get 0x800E : i i", "1|1"},
      {"get 0xF000 : b", "0"},
      {"get 0x8014 : b", "0"},
      {"get 0x8006 s" + Enc(dir_.file("src/A.BAS")) + " : b s s s s s",
       "1|a|" + a + "|" + base + ".cvp|" + base + ".asm|" + base + ".hex"},
      {"get 0x8006 s" + Enc(dir_.file("src/c.bas")) + " : b", "0"},
      // An unknown code leaves the block as the plug-in wrote it.
      {"get 0x8042 i77 : i", "77"},
  };
  std::vector<std::string> script;
  for (const Case& c : cases) script.push_back(c.request);
  const std::vector<std::string> answers = Run("Get", script);
  ASSERT_EQ(answers.size(), std::size(cases)) << Log("Get");
  for (size_t i = 0; i < answers.size(); ++i) EXPECT_EQ(answers[i], cases[i].answer) << cases[i].request;

  // The rest of 0x8006: modified mark, 16, clock, version flag and numbers, the two lengths.
  const std::vector<std::string> tail =
      Run("Get6", {"get 0x8006 s" + Enc(a) + " : b s s s s s s b i i b i i i i i i"});
  ASSERT_EQ(tail.size(), 1u);
  std::vector<std::string> cells;
  std::istringstream in(tail[0]);
  for (std::string cell; std::getline(in, cell, '|');) cells.push_back(cell);
  ASSERT_EQ(cells.size(), 17u) << tail[0];
  EXPECT_EQ(cells[7], "0");
  EXPECT_EQ(cells[8], "16");
  EXPECT_EQ(cells[10], "1");  // version numbers enabled
  EXPECT_EQ(cells[15], std::to_string(std::string("' a\r\nx = 1\r\n").size() + 1));
  EXPECT_GT(std::stoi(cells[16]), 10);  // the RTF text of the view
}

TEST_F(MainFormPluginRequests, TextRequestsAnswerThroughTheDataAndSelectionFiles) {
  Open("t.bas", "x = 1\ny = 2");
  ide::TSynMemo& view = form_->UpperView();
  view.setSelection(1, 0, 1, 5);
  const std::vector<std::string> answers =
      Run("Text", {"get 0x800B : F", "get 0x800C : F", "get 0x800D : S"});
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0], "x = 1\r\ny = 2\r\n");
  EXPECT_EQ(answers[1].rfind("{\\rtf", 0), 0u) << answers[1];
  EXPECT_EQ(answers[1].substr(answers[1].size() - 3), "}\r\n");
  EXPECT_EQ(answers[2], "y = 2");
}

TEST_F(MainFormPluginRequests, WithoutAFileOnlyTheManagersRequestsAnswer) {
  Start();
  form_->CloseAll(false);
  ASSERT_EQ(form_->ItemCount(), 0);
  const std::vector<std::string> answers =
      Run("None", {"get 0x8005 skept : s", "get 0x8000 : i", "get 0xF000 b9 : b", "set 4", "set 6 Dtext"});
  ASSERT_EQ(answers.size(), 5u);
  EXPECT_EQ(answers[0], "kept");
  EXPECT_EQ(answers[1], "1");
  EXPECT_EQ(answers[2], "9");
  EXPECT_EQ(form_->ItemCount(), 0);
}

TEST_F(MainFormPluginRequests, SetThreeOpensAPageWithBasOrSelectsTheOpenOne) {
  const std::string a = Open("a.bas", "' a\r\n");
  Open("b.bas", "' b\r\n");
  Run("Open", {"set 3 s" + Enc(dir_.file("fresh")), "set 3 s" + Enc(a)});
  ASSERT_EQ(form_->ItemCount(), 3);
  EXPECT_EQ(form_->Item(2)->path, dir_.file("fresh.bas"));
  EXPECT_EQ(form_->CurrentFile(), a);
}

TEST_F(MainFormPluginRequests, InsertionsGoThroughTheEditorAndTheClipboardKeepsItsImage) {
  Open("i.bas", "abc\r\ndef\r\n");
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QApplication::clipboard()->setImage(picture);
  ide::TSynMemo& view = form_->UpperView();
  view.setCursorPosition(1, 1);
  Run("Insert", {"set 6 D<6>", "set 7 i3 i1 D<7>", "set 7 i-4 i99999 D<end>"});
  EXPECT_EQ(Text(), "ab<7>c\r\nd<6>ef\r\n<end>");
  int line = -1, column = -1;
  view.getCursorPosition(&line, &column);
  EXPECT_EQ(line, 1);
  EXPECT_EQ(column, 1);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasImage());
  EXPECT_FALSE(data->hasText());
}

TEST_F(MainFormPluginRequests, SetEightReplacesTheTextAndSavesOnlyWhenAsked) {
  const std::string path = Open("r.bas", "old\r\n");
  ide::TFileItem* item = form_->CurrentItem();
  Run("Replace", {"set 8 b0 Dfirst%0D%0A"});
  EXPECT_EQ(Text(), "first\r\n");
  EXPECT_EQ(dir_.read("r.bas"), "old\r\n");
  EXPECT_TRUE(item->modified);
  EXPECT_TRUE(form_->Action("FileSave")->isEnabled());
  Run("Save", {"set 8 b1 Dsecond%0D%0A"});
  EXPECT_EQ(dir_.read("r.bas"), "second\r\n");
  EXPECT_FALSE(item->modified);
  EXPECT_FALSE(form_->Action("FileSave")->isEnabled());

  // Set 14: an unmodified file answers 1 without saving (its deleted file stays deleted); a
  // modified one is saved; a path that is not open answers 0.
  // Set 14: a modified file is saved; a path that is not open answers 0; an unmodified file
  // answers 1 without saving (what another program wrote to it stays).
  form_->UpperView().insert("x");
  EXPECT_EQ(Run("Dirty", {"set 14 s" + Enc(path) + " : b", "set 14 s" + Enc(dir_.file("no.bas")) + " : b"}),
            (std::vector<std::string>{"1", "0"}));
  EXPECT_EQ(dir_.read("r.bas"), "xsecond\r\n");
  dir_.write("r.bas", "written elsewhere\r\n");
  EXPECT_EQ(Run("Clean", {"set 14 s" + Enc(path) + " : b"}), std::vector<std::string>{"1"});
  EXPECT_EQ(dir_.read("r.bas"), "written elsewhere\r\n");
}

TEST_F(MainFormPluginRequests, LineMarksAreAddedRemovedAndClearedOnEveryFile) {
  Open("m1.bas", "a\r\nb\r\nc\r\n");
  ide::TFileItem* first = form_->CurrentItem();
  Run("Mark1", {"set 15 i2 i255 i65280", "set 15 i3 i1 i2", "set 16 i3"});
  ASSERT_EQ(first->lineMarks.Count(), 1);
  EXPECT_EQ(first->lineMarks.Items()[0].Line, 1);
  EXPECT_NE(first->lineMarks.Find(1), nullptr);
  Open("m2.bas", "a\r\n");
  Run("Mark2", {"set 15 i1 i1 i1"});
  EXPECT_EQ(form_->CurrentItem()->lineMarks.Count(), 1);
  Run("Clear", {"set 17"});
  EXPECT_EQ(first->lineMarks.Count(), 0);
  EXPECT_EQ(form_->CurrentItem()->lineMarks.Count(), 0);
}

TEST_F(MainFormPluginRequests, SetEighteenCompilesAndEventTwoFiftySixCancelsOrFails) {
  const std::string ts = dir_.file("kit/bin/dodevurer/corvane16/tsCorvane16");
  dir_.write("kit/bin/dodevurer/corvane16/tsCorvane16", "");
  std::filesystem::copy_file(cvtest::ToolPath("ts_results"), ts,
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::permissions(ts, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
  env_.set("CVTEST_QVE",
           dir_.write("report.qve", "SUCCESS\r\nDEVICE,24HJ128GP502,80\r\nROM,12,32768\r\nRAM,5,8192\r\n"));
  cv::ResetDodevurerTable();
  ASSERT_TRUE(cv::SelectDodevurer("Corvane 16"));
  Open("prog.c", "\n");
  EXPECT_EQ(Run("Build", {"set 18 : b"}), std::vector<std::string>{"1"});
  EXPECT_TRUE(plat::FileExists(dir_.file("record.txt")));
  EXPECT_NE(Log("Build").find("done"), std::string::npos);

  // A plug-in with a window gets 256 while the compile waits, and its answer counts.
  struct Case {
    const char* options;
    bool ran;
    const char* status;
    const char* event;  // the event after the compile
  };
  const Case cases[] = {
      {"--window", true, nullptr, "1224 4"},
      {"--window --answer=0", false, "Ready", nullptr},
      {"--window --answer=1", false, "Compilation errors", "1224 5"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const std::string caption = "Ev" + std::to_string(++n);
    Run(caption, {}, std::string(c.options) + " --stay");
    ide::TPluginProcess* p = form_->PluginMgr()->Processes().back().get();
    ASSERT_TRUE(Until([&] { return p->Window != 0; }));
    plat::DeleteFile(dir_.file("record.txt"));
    form_->Compile();
    EXPECT_EQ(plat::FileExists(dir_.file("record.txt")), c.ran);
    if (c.status) {
      EXPECT_EQ(form_->StatusPanel(0)->text().toStdString(), c.status);
    }
    EXPECT_NE(Log(caption).find("1224 256\n"), std::string::npos);
    if (c.event) {
      EXPECT_TRUE(Until([&] { return Log(caption).find(std::string(c.event) + "\n") != std::string::npos; }));
    }
    form_->PluginMgr()->Remove(p);
  }
}

TEST_F(MainFormPluginRequests, SetTwentyOneSelectsAProgrammerOrAProgrammingPlugin) {
  InstallDescriptor("Prog Plug", true);
  InstallDescriptor("Plain Plug", false);
  Open("p.bas", "' p\r\n");
  ide::TProgrammer& list = ide::Programmers();
  list.Add("PK2", "/opt/pk2", "", "-f$hex-filename$", "pk2cmd");
  struct Case {
    std::string name;
    std::string answer;
    bool redirect;
  };
  const Case cases[] = {
      {"Prog%20Plug", "1", true},
      {"PK2", "1", false},
      {"Prog%20Plug", "1", true},
      // The check switches the redirect off again, and the answer is still 1.
      {"Plain%20Plug", "1", false},
      // Letter case counts: no plug-in of that caption.
      {"prog%20plug", "0", false},
      {"Nobody", "0", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run("Sel" + std::to_string(++n), {"set 21 s" + c.name + " : b"}),
              std::vector<std::string>{c.answer});
    EXPECT_EQ(list.PluginRedirect, c.redirect);
  }
  EXPECT_EQ(list.DisplayName(), "PK2");
  EXPECT_EQ(list.PluginRedirectName, "Nobody");
  // The names of 0x8012 and 0x8013: the programmers, then the programming plug-ins.
  const std::vector<std::string> names =
      Run("Names", {"get 0x8012 : i", "get 0x8013 i0 : b s", "get 0x8010 : s"});
  std::vector<std::string> expected;
  list.ListNames(expected);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], std::to_string(expected.size() + 1));
  EXPECT_EQ(names[1], "1|" + expected[0]);
  EXPECT_EQ(names[2], "PK2");
  const std::string last = Run("Last", {"get 0x8013 i" + std::to_string(expected.size()) + " : b s"})[0];
  EXPECT_EQ(last, "1|Prog Plug");
}

TEST_F(MainFormPluginRequests, CloseRequestsFollowTheUsersAnswer) {
  const std::string a = Open("a.bas", "' a\r\n");
  const std::string b = Open("b.bas", "' b\r\n");
  EXPECT_EQ(Run("Close", {"set 24 s" + Enc(a) + " : b", "set 24 s" + Enc(a) + " : b"}),
            (std::vector<std::string>{"1", "0"}));
  ASSERT_EQ(form_->ItemCount(), 1);
  EXPECT_EQ(form_->CurrentFile(), b);

  // Set 25 with a changed file whose question is cancelled: nothing closes, the answer is 0.
  form_->UpperView().insert("changed ");
  ui_->Press(ide::mrCancel);
  EXPECT_EQ(Run("All1", {"set 25 s" + Enc(dir_.file("next")) + " : b"}), std::vector<std::string>{"0"});
  EXPECT_EQ(form_->ItemCount(), 1);
  // Answered No: everything closes and the new page opens with ".bas".
  ui_->Press(ide::mrNo);
  EXPECT_EQ(Run("All2", {"set 25 s" + Enc(dir_.file("next")) + " : b"}), std::vector<std::string>{"1"});
  ASSERT_EQ(form_->ItemCount(), 1);
  EXPECT_EQ(form_->CurrentFile(), dir_.file("next.bas"));
  EXPECT_EQ(dir_.read("b.bas"), "' b\r\n");
}

TEST_F(MainFormPluginRequests, TheDisableCountOfTwoPluginsEndsWithTheWindowEnabled) {
  Open("d.bas", "' d\r\n");
  EXPECT_EQ(Run("A", {"set 0x7000 : b", "set 0x7000 : b", "set 0x7001 : b", "set 0x7001 : b"}),
            (std::vector<std::string>{"1", "0", "1", "0"}));
  EXPECT_TRUE(form_->isEnabled());
  // B disables the window and ends without enabling it: the check gives the window back.
  Run("B", {"set 0x7000 : b", "wait 1200", "exit"}, "", false);
  ASSERT_TRUE(Until([&] { return Answers("B").size() == 1; }));
  EXPECT_FALSE(form_->isEnabled());
  EXPECT_EQ(Run("Ask", {"get 0xF000 : b"}), std::vector<std::string>{"1"});
  ASSERT_TRUE(Until([&] { return form_->PluginMgr()->Processes().empty(); }));
  EXPECT_TRUE(form_->isEnabled());
  EXPECT_EQ(form_->PluginMgr()->DisableCount, 0);
}

TEST_F(MainFormPluginRequests, DamagedArgumentsReachOnlyTheNearestEndOfTheText) {
  const std::string path = Open("e.bas", "one\r\ntwo\r\n");
  // A string without its zero byte up to the end of the block reads as empty.
  const std::vector<std::string> answers = Run(
      "Bad", {"get 0x8006 f4095 : b", "set 3 f4095", "set 9 i-3 i99999999", "set 11 i-100", "set 10 i-7 i-7",
              "set 7 i99 i99 D!", "set 13 s" + Enc(path) + " i1 i2 i3 i4", "get 0x800E : i i"});
  ASSERT_EQ(answers.size(), 8u);
  EXPECT_EQ(answers[0], "0");
  EXPECT_EQ(answers[7], "1|1");
  EXPECT_EQ(form_->ItemCount(), 1);
  EXPECT_EQ(Text(), "one\r\ntwo\r\n!");
  EXPECT_EQ(form_->UpperView().firstVisibleLine(), 0);
  EXPECT_EQ(form_->CurrentItem()->version.major, 1);
  EXPECT_EQ(form_->CurrentItem()->version.build, 4);
}

TEST_F(MainFormPluginRequests, TheRedirectNeedsAPluginOfThatExactCaptionThatCanProgram) {
  InstallDescriptor("Prog Plug", true);
  Open("r.bas", "' r\r\n");
  ide::TProgrammer& list = ide::Programmers();
  struct Case {
    const char* name;
    bool check;
    bool redirect;
  };
  const Case cases[] = {{"Prog Plug", true, true}, {"prog plug", false, false}, {"None Such", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list.PluginRedirect = true;
    list.PluginRedirectName = c.name;
    EXPECT_EQ(form_->CheckPluginRedirect(), c.check);
    EXPECT_EQ(list.PluginRedirect, c.redirect);
  }
  // The redirect off: nothing to check.
  EXPECT_TRUE(form_->CheckPluginRedirect());

  list.PluginRedirectName = "prog plug";
  EXPECT_FALSE(form_->StartRedirectPlugin());
  EXPECT_EQ(form_->StatusPanel(0)->text().toStdString(), "Unable to locate plugin");
  EXPECT_TRUE(form_->PluginMgr()->Processes().empty());
  // A click on the plug-in's programmer item makes it the redirect; the start runs it in its
  // programming role, which its hand-over file and get request 0x8001 tell it.
  form_->RedirectItemClick("Prog Plug");
  EXPECT_TRUE(list.PluginRedirect);
  ASSERT_TRUE(form_->StartRedirectPlugin());
  ASSERT_EQ(form_->PluginMgr()->Processes().size(), 1u);
  ide::TPluginProcess* p = form_->PluginMgr()->Processes()[0].get();
  EXPECT_TRUE(p->ProgrammingRole);
  EXPECT_NE(dir_.read(p->HandoverFile).find("PluginRedirect=1"), std::string::npos)
      << dir_.read(p->HandoverFile);
}

TEST_F(MainFormPluginRequests, PagesVersionsOptionsAndProgrammerEntriesThroughRequests) {
  const std::string a = Open("a.bas", "' a\r\n");
  const std::string b = Open("b.bas", "' b\r\n");
  const std::string c = dir_.write("c.bas", "' c\r\n");
  ide::Programmers().Add("PK2", "/opt/pk2", "", "-f$hex-filename$", "pk2cmd");
  const std::vector<std::string> answers =
      Run("Pages",
          {"set 2 s" + Enc(a) + " : b", "set 2 s" + Enc(dir_.file("x.bas")) + " : b",
           "set 23 s" + Enc(c) + " : b", "set 23 s" + Enc(c) + " : b",
           "set 23 s" + Enc(dir_.file("none.bas")) + " : b", "set 12 s" + Enc(b) + " b0", "set 258 b1 : b",
           "set 258 b0 : b", "get 0x8011 sPK2 : b s s s", "get 0x8011 sNone : b", "set 22 sx",
           "set 0x7002 sy b1", "get 0x800A s" + Enc(c) + " : i", "get 0x8009 s" + Enc(c) + " i0 : b"});
  const std::vector<std::string> expected = {
      "1", "0", "1", "0", "0", "", "0", "1", "1|/opt/pk2|pk2cmd|-f$hex-filename$", "0", "", "", "0", "0"};
  EXPECT_EQ(answers, expected);
  ASSERT_EQ(form_->ItemCount(), 3);
  EXPECT_EQ(form_->CurrentFile(), c);
  EXPECT_EQ(form_->FileHistory().front(), c);
  EXPECT_FALSE(form_->Item(1)->version.enable);
  EXPECT_TRUE(form_->Item(0)->version.enable);
}

TEST_F(MainFormPluginRequests, TheProgrammerSubmenuOffersTheRedirectPluginsParameterSets) {
  InstallDescriptor("Prog Plug", true);
  const std::string boards = dir_.write("kit/Plugin/boards/b1.brd", "");
  Open("v.bas", "' v\r\n");
  dir_.write("v.cvp", "[Prog Plug]\r\nPopUpName=Boards\r\nParam0=$PLUGIN/boards/b1.brd\r\nParam1=" +
                          dir_.file("b2.brd") + "\r\nParamSelected=" + dir_.file("b2.brd") + "\r\n");
  ide::TProgrammer& list = ide::Programmers();
  list.PluginRedirect = true;
  list.PluginRedirectName = "Prog Plug";
  form_->PrepareEditorContextMenu();
  QMenu* submenu = form_->Menu("EditorPopup/PopupProgrammer");
  ASSERT_TRUE(submenu->menuAction()->isVisible());
  EXPECT_EQ(submenu->title(), "Boards");
  emit submenu->aboutToShow();
  ASSERT_EQ(submenu->actions().size(), 2);
  EXPECT_EQ(submenu->actions()[0]->text(), "b1");
  EXPECT_EQ(submenu->actions()[0]->toolTip().toStdString(), boards);
  EXPECT_FALSE(submenu->actions()[0]->isChecked());
  EXPECT_TRUE(submenu->actions()[1]->isChecked());
  submenu->actions()[0]->trigger();
  EXPECT_EQ(plat::IniFile(dir_.file("v.cvp")).ReadString("Prog Plug", "ParamSelected"),
            "$PLUGIN/boards/b1.brd");
  emit submenu->aboutToShow();
  EXPECT_TRUE(submenu->actions()[0]->isChecked());
  EXPECT_FALSE(submenu->actions()[1]->isChecked());
}

TEST_F(MainFormPluginRequests, TheWindowsEventsReachAPluginWithAWindow) {
  Open("a.bas", "' a\r\nDIM x AS BYTE\r\n");
  Open("b.bas", "' b\r\n");
  Run("Events", {}, "--window --stay");
  ide::TPluginProcess* p = form_->PluginMgr()->Processes().back().get();
  ASSERT_TRUE(Until([&] { return p->Window != 0; }));
  auto logged = [&](const std::string& line) {
    return Until([&] { return ("\n" + Log("Events")).find("\n" + line + "\n") != std::string::npos; });
  };
  // A tab switch (2), and the re-parse that follows it (3).
  form_->TabItemClick(form_->Item(0));
  EXPECT_TRUE(logged("1224 2"));
  EXPECT_TRUE(logged("1224 3")) << Log("Events");
  // Get 0x8006 tells the device and clock of the file's last re-parse (as its model holds them).
  ide::TFileItem* a = form_->Item(0);
  a->Explorer().hostText = "18F4550";
  a->Explorer().hostNumber = 48000000;
  const std::vector<std::string> info =
      Run("Dev", {"get 0x8006 s" + Enc(a->path) + " : b s s s s s s b i i"});
  ASSERT_EQ(info.size(), 1u);
  EXPECT_EQ(info[0], "1|a|" + a->path + "|" + dir_.file("a.cvp") + "|" + dir_.file("a.asm") + "|" +
                         dir_.file("a.hex") + "|18F4550|0|16|48000000");
  // The programmer page's add and remove (10, 11), a redirect chosen from a menu (9).
  form_->OptionsDialog()->Programmers().raiseEvent(10);
  form_->OptionsDialog()->Programmers().raiseEvent(11);
  form_->RedirectItemClick("Some Plug-in");
  EXPECT_TRUE(logged("1224 10"));
  EXPECT_TRUE(logged("1224 11"));
  EXPECT_TRUE(logged("1224 9"));
  // The programmer's events: 32 and 33 posted; 257 waits, and this plug-in does not take the job.
  EXPECT_EQ(form_->PluginEvent(32), -1);
  EXPECT_EQ(form_->PluginEvent(33), -1);
  EXPECT_EQ(form_->PluginEvent(257), -1);
  EXPECT_TRUE(logged("1224 33"));
  EXPECT_TRUE(logged("1224 257"));
  // One that answers 257 does the programming.
  Run("Programs", {}, "--window --stay --answer=1");
  ide::TPluginProcess* q = form_->PluginMgr()->Processes().back().get();
  ASSERT_TRUE(Until([&] { return q->Window != 0; }));
  EXPECT_EQ(form_->PluginEvent(257), 1);
}

TEST_F(MainFormPluginRequests, EditorRequestsSelectMoveScrollClearAndWriteTheHeader) {
  std::string text;
  for (int i = 1; i <= 60; ++i) text += "line " + std::to_string(i) + "\r\n";
  Open("s.bas", text);
  ide::TSynMemo& view = form_->UpperView();
  // Set 9 selects from a character position, set 10 places the caret (from 1), set 11 scrolls.
  const std::vector<std::string> answers =
      Run("Edit", {"set 9 i8 i4", "get 0x800D : S", "set 10 i3 i2", "get 0x800E : i i", "set 11 i20",
                   "get 0x800F : i", "get 0x8101 : s"});
  // A set request logs an empty answer.
  ASSERT_EQ(answers.size(), 7u) << Log("Edit");
  EXPECT_EQ(answers[1], "line");  // characters 8 to 11: the start of the second line
  EXPECT_EQ(answers[3], "3|2");
  EXPECT_EQ(view.firstVisibleLine(), 20);
  EXPECT_EQ(answers[5], "19");  // the first visible line minus 1
  ide::Programmers().PluginRedirectName = "Some Plug";
  EXPECT_EQ(answers[6], form_->CurrentDevice());
  EXPECT_EQ(Run("Redirect", {"get 0x8015 : s"}), std::vector<std::string>{"Some Plug"});
  int line = -1, column = -1;
  view.getCursorPosition(&line, &column);
  EXPECT_EQ(line, 1);
  EXPECT_EQ(column, 2);

  // Set 4 empties the page as a change; set 5 writes the header block with the file's name.
  Run("Clear", {"set 4", "set 5"});
  EXPECT_TRUE(form_->CurrentItem()->modified);
  EXPECT_EQ(Text().find("line 1"), std::string::npos) << Text();
  EXPECT_NE(Text().find("'*  Name    : " + plat::UpperAscii(dir_.file("s.bas"))), std::string::npos)
      << Text();
}

TEST_F(MainFormPluginRequests, SetTwentyProgramsTheHexFileOrOffersACompile) {
  Open("h.bas", "' h\r\n");
  std::vector<std::string> programmed;
  form_->CompileHooks().programHexFile = [&](const std::string& hex, const std::string&) {
    programmed.push_back(hex);
  };
  ui_->Press(ide::mrNo);
  Run("NoHex", {"set 20"});
  ASSERT_EQ(ui_->asked.size(), 1u);
  EXPECT_EQ(ui_->asked[0].texts[0], "Missing *.hex file...");
  EXPECT_TRUE(programmed.empty());
  const std::string hex = dir_.write("h.hex", ":00000001FF\r\n");
  Run("Hex", {"set 20"});
  EXPECT_EQ(programmed, std::vector<std::string>{hex});
  EXPECT_EQ(ui_->asked.size(), 1u);
}

}  // namespace
