// One run of a plug-in tool: the side-file names, the command-line macros, the hand-over file,
// the start of a real program from its argument vector, and what a failed start leaves behind.
#include "ide/plugins/cPluginProcess.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "gui/cDesktop.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "support/EnvGuard.h"
#include "support/TestPaths.h"

namespace {

class PluginProcess : public ::testing::Test {
 protected:
  void SetUp() override { env_.set("CORVANE_IPC_FOLDER", dir_.file("ipc")); }

  std::unique_ptr<ide::TPlugin> Descriptor(const std::string& caption, const std::string& params) {
    auto d = std::make_unique<ide::TPlugin>();
    d->Caption = caption;
    d->Params = params;
    d->Path = dir_.file("tool.zrp");
    d->ResolvedProgram = cvtest::ToolPath("ide_plugin_standin");
    return d;
  }
  std::string Temp() const { return dir_.path(); }

  cvtest::ScratchDir dir_;
  cvtest::EnvGuard env_;
};

TEST_F(PluginProcess, SideFilesAreNamedFromTheCaptionsFileNamePart) {
  struct Case {
    const char* caption;
    const char* ini;
    const char* selected;
    const char* data;
  };
  const Case cases[] = {
      {"Char Table.exe", "Char Table.ini", "Char Table.selected", "Char Table.data"},
      {"Font Converter", ".ini", ".selected", ".data"},  // no ".": the extension alone
      {"../../etc/evil.tool", "evil.ini", "evil.selected", "evil.data"},
      {"a\\b\\Glyph.v2.x", "Glyph.v2.ini", "Glyph.v2.selected", "Glyph.v2.data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    auto dp = Descriptor(c.caption, "");
    ide::TPlugin& d = *dp;
    ide::TPluginProcess p(&d, 0, Temp());
    EXPECT_EQ(p.HandoverFile, dir_.file(c.ini));
    EXPECT_EQ(p.SelectedFile, dir_.file(c.selected));
    EXPECT_EQ(p.DataFile, dir_.file(c.data));
  }
}

TEST_F(PluginProcess, ASecondRunGetsNumberedNamesWhileTheFirstFilesExist) {
  for (const char* caption : {"Pixel Editor", "Pixel.exe"}) {
    SCOPED_TRACE(caption);
    auto dp = Descriptor(caption, "$PLUGIN");
    ide::TPlugin& d = *dp;
    ide::TPluginProcess first(&d, 0, Temp());
    first.WriteHandover();
    first.WriteDataFile();
    first.WriteSelectionFile();
    ide::TPluginProcess second(&d, 0, Temp());
    const std::string base = plat::RemoveFileExt(first.HandoverFile);
    EXPECT_EQ(second.HandoverFile, base + "0.ini");
    EXPECT_EQ(second.SelectedFile, base + "0.selected");
    EXPECT_EQ(second.DataFile, base + "0.data");
    EXPECT_NE(first.PluginID, second.PluginID);
    EXPECT_NE(second.PluginID, 0);
    EXPECT_EQ(second.MutexName, "Mutex_" + std::to_string(second.PluginID));
    EXPECT_EQ(second.BlockName, "PIB_" + std::to_string(second.PluginID));
    EXPECT_EQ(second.Block().MappedSize(), 4095u);
  }
}

TEST_F(PluginProcess, MacrosAreReplacedAtTheirFirstOccurrenceOnly) {
  auto dp = Descriptor("T.exe", "$PLUGIN $PLUGIN $SOURCE $ASM $HEX $DEVICE $DEVICE $source");
  ide::TPlugin& d = *dp;
  ide::TPluginProcess p(&d, 0, Temp());
  const std::string ini = "\"" + p.HandoverFile + "\"";
  EXPECT_EQ(p.CommandLine, ini + " $PLUGIN $SOURCE $ASM $HEX $DEVICE $DEVICE $source");
  p.SetSourceFile("/w/My Prog.bas");
  p.SetDevice("18F4550");
  EXPECT_EQ(p.CommandLine, ini +
                               " $PLUGIN \"/w/My Prog.bas\" \"/w/My Prog.asm\" \"/w/My Prog.hex\" 18F4550 "
                               "$DEVICE $source");
  EXPECT_EQ(p.FileZRI, "/w/My Prog.cvp");
  const std::vector<std::string> args = ide::TPluginProcess::SplitCommandLine(p.CommandLine);
  ASSERT_EQ(args.size(), 8u);
  EXPECT_EQ(args[0], p.HandoverFile);
  EXPECT_EQ(args[2], "/w/My Prog.bas");
}

TEST_F(PluginProcess, ArgumentsAreSplitBeforeTheMacrosArePutIn) {
  auto dp = Descriptor("T.exe", "$PLUGIN -s=$SOURCE $DEVICE \"$HEX\" $ASM $source");
  ide::TPlugin& d = *dp;
  ide::TPluginProcess p(&d, 0, Temp());
  // Macros not set yet stay as written.
  EXPECT_EQ(p.Arguments(),
            (std::vector<std::string>{p.HandoverFile, "-s=$SOURCE", "$DEVICE", "$HEX", "$ASM", "$source"}));
  // Quotes, blanks and a macro's name inside a value do not move the argument boundaries.
  p.SetSourceFile("/w/a \"b\" $HEX c.bas");
  p.SetDevice("18F 4550");
  EXPECT_EQ(p.Arguments(),
            (std::vector<std::string>{p.HandoverFile, "-s=/w/a \"b\" $HEX c.bas", "18F 4550",
                                      "/w/a \"b\" $HEX c.hex", "/w/a \"b\" $HEX c.asm", "$source"}));
  // An empty device leaves no argument; a file name keeps its own argument.
  p.SetDevice("");
  p.SetSourceFile("");
  EXPECT_EQ(p.Arguments(), (std::vector<std::string>{p.HandoverFile, "-s=", ".hex", ".asm", "$source"}));
}

TEST_F(PluginProcess, HandoverFileWithAndWithoutACurrentFile) {
  auto dp = Descriptor("Tool.exe", "$PLUGIN");
  ide::TPlugin& d = *dp;
  {
    ide::TPluginProcess p(&d, 4242, Temp());
    p.WriteHandover();
    plat::IniFile ini(p.HandoverFile);
    ASSERT_TRUE(ini.Loaded());
    EXPECT_EQ(ini.ReadString("STARTUP", "MutexID"), p.MutexName);
    EXPECT_EQ(ini.ReadInteger("STARTUP", "ManagerID"), 4242);
    EXPECT_EQ(ini.ReadInteger("STARTUP", "PluginID"), p.PluginID);
    EXPECT_EQ(ini.ReadString("STARTUP", "FileData"), p.DataFile);
    EXPECT_EQ(ini.ReadString("STARTUP", "FileSelected"), p.SelectedFile);
    EXPECT_EQ(ini.ReadString("IDE", "PluginZRPFile"), d.Path);
    for (const char* key : {"PathIDE", "PathCompiler", "PathPlugin"})
      EXPECT_EQ(ini.ReadString("IDE", key, "x"), "");
    for (const char* key : {"FileZRI", "FileSource", "FileAsm", "FileHEX", "Device"})
      EXPECT_EQ(ini.ReadString("PROJECT", key, "x"), "") << key;
    EXPECT_EQ(ini.ReadString("PROJECT", "OSC"), "0");
    EXPECT_FALSE(ini.SectionExists("PROGRAMMER_PLUGIN"));
    struct stat st {};
    ASSERT_EQ(::stat(p.HandoverFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  {
    ide::TPluginProcess p(&d, 1, Temp());
    p.SetSourceFile("/w/blink.bas");
    p.SetDevice("18F452");
    p.Osc = 20000000;
    p.SetCompilerPath("/kit/bin");
    p.SetIdePath("/kit");
    p.ProgrammingRole = true;
    p.SetRedirect({true, "Pixel"});
    // A PROGRAMMER section left in the file goes; the other keys are rewritten in place.
    plat::IniFile old;
    old.WriteString("PROGRAMMER", "Name", "old");
    old.WriteString("PROJECT", "Extra", "kept");
    p.WriteTextFile(p.HandoverFile, old.ToText());
    p.WriteHandover();
    plat::IniFile ini(p.HandoverFile);
    EXPECT_EQ(ini.ReadString("PROJECT", "FileSource"), "/w/blink.bas");
    EXPECT_EQ(ini.ReadString("project", "fileasm"), "/w/blink.asm");
    EXPECT_EQ(ini.ReadString("PROJECT", "FileHEX"), "/w/blink.hex");
    EXPECT_EQ(ini.ReadString("PROJECT", "FileZRI"), "/w/blink.cvp");
    EXPECT_EQ(ini.ReadString("PROJECT", "Device"), "18F452");
    EXPECT_EQ(ini.ReadInteger("PROJECT", "OSC"), 20000000);
    EXPECT_EQ(ini.ReadString("PROJECT", "Extra"), "kept");
    EXPECT_EQ(ini.ReadString("IDE", "PathCompiler"), "/kit/bin");
    EXPECT_EQ(ini.ReadString("IDE", "PathIDE"), "/kit");
    EXPECT_FALSE(ini.SectionExists("PROGRAMMER"));
    EXPECT_EQ(ini.ReadString("PROGRAMMER_PLUGIN", "Name"), "Pixel");
    EXPECT_EQ(ini.ReadString("PROGRAMMER_PLUGIN", "PluginRedirect"), "1");
  }
}

TEST_F(PluginProcess, SideFilesAreNeverWrittenThroughALink) {
  auto dp = Descriptor("Tool.exe", "");
  ide::TPlugin& d = *dp;
  ide::TPluginProcess p(&d, 0, Temp());
  const std::string target = dir_.write("target.txt", "precious");
  ASSERT_EQ(::symlink(target.c_str(), p.DataFile.c_str()), 0);
  p.DataText = "overwrite";
  p.WriteDataFile();
  EXPECT_EQ(dir_.read("target.txt"), "precious");
  p.ReadDataFile();
  EXPECT_EQ(p.DataText, "");
}

TEST_F(PluginProcess, DataFilesThatAreMissingHugeOrNoFileReadAsEmpty) {
  auto dp = Descriptor("Tool.exe", "");
  ide::TPluginProcess p(dp.get(), 0, Temp());
  p.DataText = "old";
  p.ReadDataFile();  // no file yet
  EXPECT_EQ(p.DataText, "");
  dir_.write(plat::ExtractFileName(p.DataFile), "line\r\n");
  p.ReadDataFile();
  EXPECT_EQ(p.DataText, "line\r\n");
  // One byte beyond the limit: nothing is read.
  ASSERT_EQ(::truncate(p.DataFile.c_str(), ide::TPluginProcess::kMaxTextFile + 1), 0);
  p.ReadDataFile();
  EXPECT_EQ(p.DataText, "");
  ::unlink(p.DataFile.c_str());
  ::mkfifo(p.DataFile.c_str(), 0600);  // a pipe would block the IDE
  p.ReadDataFile();
  EXPECT_EQ(p.DataText, "");
}

TEST_F(PluginProcess, StartsTheProgramAndEndsItWithTheObject) {
  const std::string log = dir_.file("log.txt");
  auto dp = Descriptor("Tool.exe", "$PLUGIN --log=" + log);
  ide::TPlugin& d = *dp;
  std::string ini, data;
  {
    ide::TPluginProcess p(&d, 0, Temp());
    ASSERT_TRUE(p.Start());
    ini = p.HandoverFile;
    data = p.DataFile;
    EXPECT_TRUE(plat::FileExists(ini));
    EXPECT_TRUE(plat::FileExists(p.SelectedFile));
    EXPECT_TRUE(p.IsRunning());
    EXPECT_GT(p.ProcessId(), 0);
    for (int i = 0; i < 200 && dir_.read("log.txt").find("ready") == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(plat::FileExists(ini));
  EXPECT_FALSE(plat::FileExists(data));
  // The close message reached the tool's window.
  bool closed = false;
  for (int i = 0; i < 200 && !closed; ++i) {
    closed = dir_.read("log.txt").find("16 0") != std::string::npos;
    if (!closed) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(closed) << dir_.read("log.txt");
}

TEST_F(PluginProcess, WithoutPluginMacroNoHandoverFileIsWrittenAtStart) {
  auto dp = Descriptor("Tool.exe", "--no-endpoint");
  ide::TPlugin& d = *dp;
  ide::TPluginProcess p(&d, 0, Temp());
  ASSERT_TRUE(p.Start());
  EXPECT_FALSE(plat::FileExists(p.HandoverFile));
  EXPECT_EQ(dir_.read("Tool.data"), "");
  EXPECT_TRUE(plat::FileExists(p.DataFile));
  // Without a window the program gets SIGTERM and ends.
  p.EndProgram();
  bool ended = false;
  for (int i = 0; i < 300 && !ended; ++i) {
    ended = !p.IsRunning();
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(ended);
}

class RecordingDesktop : public ide::TDesktop {
 public:
  explicit RecordingDesktop(std::vector<std::string>* opened) : opened_(opened) {}
  bool Open(const std::string& what) override {
    opened_->push_back(what);
    return true;
  }

 private:
  std::vector<std::string>* opened_;
};

TEST_F(PluginProcess, NonExecutablesGoToTheDesktopUntrackedAndFailedStartsLeaveNothing) {
  std::vector<std::string> opened;
  auto old = ide::SetDesktop(std::make_unique<RecordingDesktop>(&opened));
  const std::string doc = dir_.write("manual.txt", "read me");
  auto dp = Descriptor("Manual.txt", "$PLUGIN");
  ide::TPlugin& d = *dp;
  d.ResolvedProgram = doc;
  {
    ide::TPluginProcess p(&d, 0, Temp());
    EXPECT_TRUE(p.Start());
    EXPECT_FALSE(p.IsRunning());
    EXPECT_FALSE(plat::FileExists(p.HandoverFile));
  }
  EXPECT_EQ(opened, std::vector<std::string>{doc});
  ide::SetDesktop(std::move(old));

  // An executable file that cannot be run (no interpreter): false, and no side file stays.
  const std::string broken = dir_.write("broken", "#!/nonexistent/interpreter\n");
  ASSERT_EQ(::chmod(broken.c_str(), 0700), 0);
  d.ResolvedProgram = broken;
  ide::TPluginProcess p(&d, 0, Temp());
  // posix_spawn reports the failed exec itself.
  EXPECT_FALSE(p.Start());
  EXPECT_FALSE(plat::FileExists(p.HandoverFile));
  EXPECT_FALSE(plat::FileExists(p.DataFile));
  EXPECT_FALSE(plat::FileExists(p.SelectedFile));
  EXPECT_FALSE(p.IsRunning());
  ide::TPluginProcess none(nullptr);
  EXPECT_FALSE(none.Start());
}

}  // namespace
