// The plug-in client object: which first arguments count as a hand-over file, the IDE's mutex as
// the test of a running IDE, every key with its default, damaged and missing files, and the three
// messages turned into events (also without a connection).
#include "plugins/common/cQVPlugin.h"

#include <gtest/gtest.h>

#include "platform/LocalIpc.h"
#include "support/EnvGuard.h"
#include "support/TestPaths.h"

namespace {

// A hand-over file as the IDE writes it (its key spelling "FileAsm" included), CR LF.
std::string HandoverText(const std::string& mutex) {
  return "[STARTUP]\r\nMutexID=" + mutex +
         "\r\nManagerID=1234\r\nPluginID=98765\r\nFileData=/tmp/p/Charlisto.data\r\n"
         "FileSelected=/tmp/p/Charlisto.selected\r\n"
         "[IDE]\r\nPathIDE=/opt/corvane\r\nPathCompiler=/opt/corvane/bin\r\nPathPlugin=/opt/corvane/"
         "Plugin\r\n"
         "PathPluginZRP=/home/u/Plugin\r\nPluginZRPFile=/home/u/Plugin/Charlisto.zrp\r\n"
         "[PROJECT]\r\nFileZRI=/src/blink.cvp\r\nFileSource=/src/blink.bas\r\nFileAsm=/src/blink.asm\r\n"
         "FileHEX=/src/blink.hex\r\nDevice=18F25K22\r\nOSC=64000000\r\n"
         "[PROGRAMMER_PLUGIN]\r\nName=MyLoader\r\nPluginRedirect=1\r\n";
}

class ClientObject : public ::testing::Test {
 protected:
  void SetUp() override { env_.set("XDG_RUNTIME_DIR", scratch_.path()); }

  cvtest::ScratchDir scratch_;
  cvtest::EnvGuard env_;
};

void ExpectDefaults(const plg::TQVPlugin& p) {
  EXPECT_EQ(p.MutexID, "");
  EXPECT_EQ(p.ManagerID, 0);
  EXPECT_EQ(p.PluginID, 0);
  EXPECT_EQ(p.FileData, "");
  EXPECT_EQ(p.FileSource, "");
  EXPECT_EQ(p.OSC, 0);
  EXPECT_FALSE(p.PluginRedirect);
  EXPECT_EQ(p.ProgrammerName, "");
}

TEST_F(ClientObject, ReadsEveryKeyWhileTheIdesMutexExists) {
  plat::NamedMutex ide;
  ASSERT_TRUE(ide.Open("Mutex_98765"));
  const std::string path = scratch_.write("Charlisto.ini", HandoverText("Mutex_98765"));
  plg::TQVPlugin p({path});
  EXPECT_TRUE(p.Connected);
  EXPECT_TRUE(p.HoldsMutex());
  EXPECT_EQ(p.HandoverPath, path);
  EXPECT_EQ(p.MutexID, "Mutex_98765");
  EXPECT_EQ(p.ManagerID, 1234);
  EXPECT_EQ(p.PluginID, 98765);
  EXPECT_EQ(p.FileData, "/tmp/p/Charlisto.data");
  EXPECT_EQ(p.FileSelected, "/tmp/p/Charlisto.selected");
  EXPECT_EQ(p.PathIDE, "/opt/corvane");
  EXPECT_EQ(p.PathCompiler, "/opt/corvane/bin");
  EXPECT_EQ(p.PathPlugin, "/opt/corvane/Plugin");
  EXPECT_EQ(p.PathPluginZRP, "/home/u/Plugin");
  EXPECT_EQ(p.FileZRI, "/src/blink.cvp");
  EXPECT_EQ(p.FileSource, "/src/blink.bas");
  EXPECT_EQ(p.FileASM, "/src/blink.asm") << "the IDE's FileAsm is read as FileASM";
  EXPECT_EQ(p.FileHEX, "/src/blink.hex");
  EXPECT_EQ(p.Device, "18F25K22");
  EXPECT_EQ(p.OSC, 64000000);
  EXPECT_EQ(p.ProgrammerPluginName, "MyLoader");
  EXPECT_TRUE(p.PluginRedirect);
  EXPECT_EQ(p.ProgrammerName, "") << "the IDE writes no PROGRAMMER section";
  EXPECT_FALSE(p.FirstFlag);
  EXPECT_EQ(p.DefaultFileName, "ZRPlugin.BAS");
  EXPECT_FALSE(p.SecondFlag);
}

struct ArgumentCase {
  const char* name;
  const char* file;  // written into the scratch folder; nullptr: not written
  const char* argument;
  bool connected;
};

class HandoverArgument : public ClientObject, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(HandoverArgument, OnlyAnExistingIniFileConnects) {
  plat::NamedMutex ide;
  ASSERT_TRUE(ide.Open("Mutex_1"));
  const ArgumentCase c = GetParam();
  if (c.file) scratch_.write(c.file, HandoverText("Mutex_1"));
  std::string argument = c.argument;
  const size_t at = argument.find("$DIR");
  if (at != std::string::npos) argument.replace(at, 4, scratch_.path());
  plg::TQVPlugin p({argument, "second argument"});
  EXPECT_EQ(p.Connected, c.connected);
  EXPECT_EQ(p.HoldsMutex(), c.connected);
  EXPECT_EQ(p.MutexID, c.connected ? "Mutex_1" : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, HandoverArgument,
                         ::testing::Values(ArgumentCase{"LowerCase", "h.ini", "$DIR/h.ini", true},
                                           ArgumentCase{"CapitalExtension", "H.INI", "$DIR/H.INI", true},
                                           ArgumentCase{"MixedExtension", "h.Ini", "$DIR/h.Ini", true},
                                           ArgumentCase{"InDoubleQuotes", "h.ini", "\"$DIR/h.ini\"", true},
                                           ArgumentCase{"OtherExtension", "h.txt", "$DIR/h.txt", false},
                                           ArgumentCase{"IniInsideTheName", "h.ini.bak", "$DIR/h.ini.bak",
                                                        false},
                                           ArgumentCase{"NoExtension", "handover", "$DIR/handover", false},
                                           ArgumentCase{"MissingFile", nullptr, "$DIR/missing.ini", false},
                                           ArgumentCase{"AFolder", nullptr, "$DIR", false},
                                           ArgumentCase{"Empty", nullptr, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClientObject, WithoutArgumentsTheToolWorksAlone) {
  plg::TQVPlugin p({});
  EXPECT_FALSE(p.Connected);
  EXPECT_EQ(p.HandoverPath, "");
  ExpectDefaults(p);
  EXPECT_EQ(p.DefaultFileName, "ZRPlugin.BAS");
}

TEST_F(ClientObject, AFileWhoseIdeHasEndedIsReadOnceButDoesNotConnect) {
  const std::string path = scratch_.write("h.ini", HandoverText("Mutex_55"));
  plg::TQVPlugin p({path});
  EXPECT_FALSE(p.Connected);
  EXPECT_FALSE(p.HoldsMutex()) << "the mutex this open created is closed again";
  EXPECT_EQ(p.MutexID, "Mutex_55");
  EXPECT_EQ(p.Device, "18F25K22");
  // The probe must not have left a mutex behind that a later test would take for the IDE's.
  plat::NamedMutex probe;
  ASSERT_TRUE(probe.Open("Mutex_55"));
  EXPECT_FALSE(probe.ExistedBefore());
}

TEST_F(ClientObject, MissingKeysAndBadValuesGiveTheDefaults) {
  plat::NamedMutex ide;
  ASSERT_TRUE(ide.Open("M"));
  const std::string path = scratch_.write("h.ini",
                                          "[startup]\nmutexid=M\nManagerID=twelve\nPluginID=\n"
                                          "[Project]\nOSC=0x10\nDevice = 18F46K22 \n"
                                          "[PROGRAMMER_PLUGIN]\nPluginRedirect=yes\n");
  plg::TQVPlugin p({path});
  EXPECT_TRUE(p.Connected) << "section and key names match without regard to case";
  EXPECT_EQ(p.ManagerID, 0);
  EXPECT_EQ(p.PluginID, 0);
  EXPECT_EQ(p.OSC, 16);
  EXPECT_EQ(p.Device, "18F46K22");
  EXPECT_FALSE(p.PluginRedirect);
  EXPECT_EQ(p.FileSource, "");
  EXPECT_EQ(p.PathIDE, "");
}

TEST_F(ClientObject, ADamagedFileKeepsWhatWasReadBeforeTheDamage) {
  plat::NamedMutex ide;
  ASSERT_TRUE(ide.Open("Mutex_3"));
  struct Case {
    const char* what;
    std::string text;
  };
  const std::string full = HandoverText("Mutex_3");
  const Case cases[] = {
      {"cut off in the middle of a line", full.substr(0, full.find("FileHEX") + 6)},
      {"binary junk after the project section", full.substr(0, full.find("[PROGRAMMER_PLUGIN]")) +
                                                    std::string("\x00\xFF\x01\r\n[\x80\x81\r\n=\r\n", 14)},
      {"a NUL inside a value", std::string("[STARTUP]\r\nMutexID=Mutex_3\r\nPluginID=4\0\x7F\r\n", 43)},
  };
  for (const Case& c : cases) {
    const std::string path = scratch_.write("damaged.ini", c.text);
    plg::TQVPlugin p({path});
    EXPECT_TRUE(p.Connected) << c.what;
    EXPECT_EQ(p.MutexID, "Mutex_3") << c.what;
  }
  plg::TQVPlugin cut({scratch_.write("cut.ini", cases[0].text)});
  EXPECT_EQ(cut.FileASM, "/src/blink.asm");
  EXPECT_EQ(cut.FileHEX, "") << "the key cut off before its = is missing";
  EXPECT_EQ(cut.Device, "");
  plg::TQVPlugin junk({scratch_.write("junk.ini", cases[1].text)});
  EXPECT_EQ(junk.OSC, 64000000);
  EXPECT_EQ(junk.ProgrammerPluginName, "");
}

// Sends a message to the tool's application window and lets the tool handle it.
void Deliver(plg::TQVPlugin& p, uint32_t message) {
  ASSERT_TRUE(plat::PostMessage(p.AppWindow().Handle(), message, 0, 0));
  EXPECT_EQ(p.AppWindow().ProcessMessages(1000), 1);
}

TEST_F(ClientObject, TheThreeMessagesBecomeTheThreeEvents) {
  plat::NamedMutex ide;
  ASSERT_TRUE(ide.Open("Mutex_8"));
  const std::string path = scratch_.write("h.ini", HandoverText("Mutex_8"));
  plg::TQVPlugin p({path});
  ASSERT_TRUE(p.Connected);
  ASSERT_NE(p.AppWindow().Handle(), 0);
  std::vector<std::string> events;
  p.OnIniUpdated = [&](plg::TQVPlugin* s) { events.push_back("ini " + s->Device); };
  p.OnExplorerUpdated = [&](plg::TQVPlugin*) { events.push_back("explorer"); };
  p.OnCompileSucceeded = [&](plg::TQVPlugin*) { events.push_back("compiled"); };

  // The IDE rewrites the file, then posts 1034: the event sees the new values.
  std::string text = HandoverText("Mutex_8");
  text.replace(text.find("18F25K22"), 8, "18F14K50");
  scratch_.write("h.ini", text);
  Deliver(p, plg::kPluginIniMessage);
  Deliver(p, plg::kPluginExplorerMessage);
  Deliver(p, plg::kPluginCompiledMessage);
  Deliver(p, 1224);  // an event message for plug-ins with a window of their own: not ours
  EXPECT_EQ(events, (std::vector<std::string>{"ini 18F14K50", "explorer", "compiled"}));
  EXPECT_EQ(p.Device, "18F14K50");
}

TEST_F(ClientObject, WithoutAConnectionTheMessagesStillFireButNothingIsReRead) {
  const std::string path = scratch_.write("h.ini", HandoverText("Mutex_gone"));
  plg::TQVPlugin p({path});
  ASSERT_FALSE(p.Connected);
  int fired = 0;
  p.OnIniUpdated = [&](plg::TQVPlugin*) { ++fired; };
  scratch_.write("h.ini", "[PROJECT]\r\nDevice=Other\r\n");
  Deliver(p, plg::kPluginIniMessage);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(p.Device, "18F25K22") << "the re-read needs a connection";
}

TEST_F(ClientObject, TheHookHandlesExactlyItsThreeMessagesAndSkipsUnassignedEvents) {
  plg::TQVPlugin p({});
  EXPECT_TRUE(p.HookMessage(1034));
  EXPECT_TRUE(p.HookMessage(1035));
  EXPECT_TRUE(p.HookMessage(1036));
  for (uint32_t other : {0u, 16u, 1025u, 1033u, 1037u, 1224u}) EXPECT_FALSE(p.HookMessage(other)) << other;
}

}  // namespace
