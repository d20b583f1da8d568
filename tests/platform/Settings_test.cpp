#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "platform/Paths.h"
#include "support/TestPaths.h"

namespace {

using plat::Settings;
using Names = std::vector<std::string>;

const char* kIde = "\\Software\\OstraleUK\\CorvaneIDE";

// Every test has its own configuration folder.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    file = config.file("corvane/registry.ini");
  }
  cvtest::ScratchDir config;
  std::string file;
};

TEST_F(SettingsTest, DefaultFileFromXdgThenHomeNeverFromEmptyValues) {
  std::string savedHome = plat::GetEnv("HOME");
  struct {
    const char* xdg;
    const char* home;
    std::string want;
  } cases[] = {
      {config.path().c_str(), "/home/u", file},
      {"", "/home/u", "/home/u/.config/corvane/registry.ini"},
      {"relative", "/home/u/", "/home/u/.config/corvane/registry.ini"},
      {nullptr, "/home/u", "/home/u/.config/corvane/registry.ini"},
      {"", "", ""},
      {nullptr, "home", ""},
      {nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    if (c.xdg)
      ::setenv("XDG_CONFIG_HOME", c.xdg, 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
    if (c.home)
      ::setenv("HOME", c.home, 1);
    else
      ::unsetenv("HOME");
    EXPECT_EQ(Settings::DefaultFile(), c.want)
        << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
  }
  ::setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(SettingsTest, UserStoreLivesInTheDefaultFile) {
  Settings& s = Settings::User();
  EXPECT_EQ(s.FileName(), file);
  EXPECT_EQ(&s, &Settings::User());
  ASSERT_TRUE(s.WriteInteger("\\Software\\OstraleUK\\Render", "AlphaEngine", 2));
  ASSERT_TRUE(s.Flush());
  EXPECT_TRUE(plat::FileExists(file));
  EXPECT_EQ(Settings(file).ReadInteger("Software\\OstraleUK\\Render", "AlphaEngine", 0), 2);
}

TEST_F(SettingsTest, ValuesRoundTripThroughTheFile) {
  std::string allBytes;
  for (int c = 0; c < 256; ++c) allBytes += static_cast<char>(c);
  std::vector<uint8_t> binary(allBytes.begin(), allBytes.end());
  std::vector<std::string> strings = {
      "",
      "Consolas",
      "  blanks around  ",
      "line1\r\nline2\rline3\nend",
      "a=b=c",
      "100% sure %41",
      ";not a comment",
      "[not a section]",
      std::string("nul\0inside", 10),
      "C:\\Program Files\\x.exe",
      "\xE4\xF6\xFC high bytes",
      " ",
      "\t",
      allBytes,
  };
  std::vector<std::string> names = {"",      "plain", "with=equals", " lead",    "trail ",
                                    ";semi", "[br",   "100%",        "Font Name"};
  {
    Settings s(file);
    for (size_t i = 0; i < strings.size(); ++i)
      ASSERT_TRUE(s.WriteString(kIde, "S" + std::to_string(i), strings[i]));
    for (size_t i = 0; i < names.size(); ++i)
      ASSERT_TRUE(s.WriteInteger("\\Software\\Names", names[i], int32_t(i)));
    ASSERT_TRUE(s.WriteInteger(kIde, "Min", INT32_MIN));
    ASSERT_TRUE(s.WriteInteger(kIde, "Max", INT32_MAX));
    ASSERT_TRUE(s.WriteInteger(kIde, "SysColour", static_cast<int32_t>(0x80000005u)));
    ASSERT_TRUE(s.WriteBinary(kIde, "AllBytes", binary));
    ASSERT_TRUE(s.WriteBinary(kIde, "Empty", {}));
  }
  Settings back(file);
  for (size_t i = 0; i < strings.size(); ++i)
    EXPECT_EQ(back.ReadString(kIde, "S" + std::to_string(i)), strings[i]) << i;
  EXPECT_EQ(back.ValueNames("Software\\Names"), names);
  for (size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(back.ReadInteger("\\Software\\Names", names[i]), int32_t(i)) << '"' << names[i] << '"';
  EXPECT_EQ(back.ReadInteger(kIde, "Min"), INT32_MIN);
  EXPECT_EQ(back.ReadInteger(kIde, "Max"), INT32_MAX);
  EXPECT_EQ(back.ReadInteger(kIde, "SysColour"), static_cast<int32_t>(0x80000005u));
  EXPECT_EQ(back.ReadBinary(kIde, "AllBytes"), binary);
  EXPECT_EQ(back.ReadBinary(kIde, "Empty"), std::vector<uint8_t>{});
}

TEST_F(SettingsTest, FileLayout) {
  Settings s(file);
  ASSERT_TRUE(s.WriteInteger("\\Software\\OstraleUK\\CorvaneIDE\\Editor", "TabWidth", 3));
  ASSERT_TRUE(s.WriteString("\\Software\\OstraleUK\\CorvaneIDE\\Editor", "FontName", "Consolas"));
  ASSERT_TRUE(s.WriteBinary("\\Software\\OstraleUK\\CorvaneIDE", "Layout", {0x0a, 0x1b, 0xff}));
  ASSERT_TRUE(s.WriteString("\\Software\\OstraleUK\\Render", "Odd", "two\r\nlines "));
  ASSERT_TRUE(s.Flush());
  std::string text;
  ASSERT_TRUE(plat::ReadFileBytes(file, text));
  EXPECT_EQ(text,
            "[Software]\r\n\r\n"
            "[Software\\OstraleUK]\r\n\r\n"
            "[Software\\OstraleUK\\CorvaneIDE]\r\nLayout=b:0a1bff\r\n\r\n"
            "[Software\\OstraleUK\\CorvaneIDE\\Editor]\r\nTabWidth=i:3\r\nFontName=s:Consolas\r\n\r\n"
            "[Software\\OstraleUK\\Render]\r\nOdd=s:two%0d%0alines%20\r\n");
}

TEST_F(SettingsTest, KeysMatchWithoutCaseAndKeepTheFirstSpelling) {
  Settings s(file);
  ASSERT_TRUE(s.WriteInteger("\\Software\\OstraleUK\\CorvaneIDE\\Editor", "TabWidth", 3));
  ASSERT_TRUE(s.WriteInteger("software\\ostraleuk\\corvaneide\\EDITOR\\", "TABWIDTH", 4));
  ASSERT_TRUE(s.CreateKey("SOFTWARE\\OSTRALEUK\\CorvaneIDE\\Toolbars"));
  EXPECT_EQ(s.ReadInteger("\\\\Software\\\\OstraleUK\\CorvaneIDE\\Editor", "tabwidth", 0), 4);
  EXPECT_EQ(s.ValueNames("\\Software\\OstraleUK\\CorvaneIDE\\Editor"), Names{"TabWidth"});
  EXPECT_EQ(s.SubKeys("\\software\\ostraleuk\\CORVANEIDE"), (Names{"Editor", "Toolbars"}));
  EXPECT_EQ(s.SubKeys(""), Names{"Software"});
  EXPECT_TRUE(s.KeyExists("\\Software"));
  EXPECT_TRUE(s.KeyExists("Software\\OstraleUK"));
  EXPECT_TRUE(s.KeyExists("\\"));  // the root
  EXPECT_FALSE(s.KeyExists("\\Software\\Other"));
  EXPECT_FALSE(s.KeyExists("\\Software\\OstraleUK\\CorvaneIDE\\Edit"));
}

TEST_F(SettingsTest, TypesAreKept) {
  Settings s(file);
  ASSERT_TRUE(s.WriteInteger(kIde, "Count", 5));
  ASSERT_TRUE(s.WriteString(kIde, "Name", "5"));
  EXPECT_EQ(s.ReadString(kIde, "Count"), std::nullopt);  // an integer is no string
  EXPECT_EQ(s.ReadString(kIde, "Count", "def"), "def");
  EXPECT_EQ(s.ReadInteger(kIde, "Name"), std::nullopt);
  EXPECT_EQ(s.ReadInteger(kIde, "Name", -1), -1);
  EXPECT_EQ(s.ReadBinary(kIde, "Name"), std::nullopt);
  EXPECT_TRUE(s.ValueExists(kIde, "name"));
  // A write of another type replaces the value and its type.
  ASSERT_TRUE(s.WriteString(kIde, "COUNT", "text"));
  ASSERT_TRUE(s.Flush());
  EXPECT_EQ(Settings(file).ReadString(kIde, "Count"), "text");
  EXPECT_EQ(Settings(file).ReadInteger(kIde, "Count"), std::nullopt);
  EXPECT_EQ(s.ValueNames(kIde), (Names{"Count", "Name"}));
}

TEST_F(SettingsTest, MissingKeysAndValues) {
  Settings s(file);
  EXPECT_FALSE(plat::FileExists(file));  // nothing written before a change
  EXPECT_EQ(s.ReadInteger("\\No\\Key", "x"), std::nullopt);
  EXPECT_EQ(s.ReadInteger("\\No\\Key", "x", 7), 7);
  EXPECT_EQ(s.ReadString("\\No\\Key", "x", "d"), "d");
  EXPECT_EQ(s.ReadBinary("\\No\\Key", "x"), std::nullopt);
  EXPECT_FALSE(s.ValueExists("\\No\\Key", "x"));
  EXPECT_TRUE(s.SubKeys("\\No\\Key").empty());
  EXPECT_TRUE(s.ValueNames("\\No\\Key").empty());
  EXPECT_FALSE(s.DeleteValue("\\No\\Key", "x"));
  EXPECT_FALSE(s.DeleteKey("\\No\\Key"));
  EXPECT_FALSE(s.DeleteKey("\\"));
  EXPECT_FALSE(plat::FileExists(file));
}

TEST_F(SettingsTest, DeleteValueAndKeyWithSubKeys) {
  Settings s(file);
  ASSERT_TRUE(s.WriteInteger(kIde + std::string("\\Editor"), "A", 1));
  ASSERT_TRUE(s.WriteInteger(kIde + std::string("\\Editor\\Deep\\Deeper"), "B", 2));
  ASSERT_TRUE(s.WriteInteger(kIde + std::string("\\EditorX"), "C", 3));  // same prefix, not a child
  ASSERT_TRUE(s.WriteInteger(kIde, "D", 4));
  EXPECT_TRUE(s.DeleteValue(kIde, "d"));
  EXPECT_FALSE(s.ValueExists(kIde, "D"));
  EXPECT_TRUE(s.DeleteKey(kIde + std::string("\\EDITOR")));
  ASSERT_TRUE(s.Flush());
  Settings back(file);
  EXPECT_FALSE(back.KeyExists(kIde + std::string("\\Editor")));
  EXPECT_FALSE(back.KeyExists(kIde + std::string("\\Editor\\Deep")));
  EXPECT_EQ(back.ReadInteger(kIde + std::string("\\EditorX"), "C", 0), 3);
  EXPECT_EQ(back.SubKeys(kIde), Names{"EditorX"});
  EXPECT_TRUE(back.ValueNames(kIde).empty());
}

TEST_F(SettingsTest, ChangesReachTheFileInOneWriteOnFlushOrAtTheEnd) {
  const uint64_t start = Settings::FileWritesSoFar();
  {
    Settings s(file);
    for (int i = 0; i < 150; ++i) ASSERT_TRUE(s.WriteInteger(kIde, "V" + std::to_string(i % 10), i));
    ASSERT_TRUE(s.DeleteValue(kIde, "V0"));
    ASSERT_TRUE(s.CreateKey(kIde + std::string("\\Toolbars")));
    EXPECT_TRUE(s.HasUnsavedChanges());
    EXPECT_FALSE(plat::FileExists(file));  // nothing on disk before the flush
    EXPECT_EQ(Settings::FileWritesSoFar(), start);
    ASSERT_TRUE(s.Flush());
    EXPECT_EQ(Settings::FileWritesSoFar(), start + 1);
    EXPECT_FALSE(s.HasUnsavedChanges());
    EXPECT_EQ(Settings(file).ReadInteger(kIde, "V9"), 149);
    // A second flush, and writes of the values the store already holds, write nothing.
    ASSERT_TRUE(s.Flush());
    ASSERT_TRUE(s.WriteInteger(kIde, "v9", 149));
    ASSERT_TRUE(s.CreateKey(kIde));
    EXPECT_FALSE(s.DeleteValue(kIde, "V0"));
    EXPECT_FALSE(s.HasUnsavedChanges());
    // A change left unflushed is written when the store ends.
    ASSERT_TRUE(s.WriteString(kIde, "Last", "one"));
    EXPECT_EQ(Settings::FileWritesSoFar(), start + 1);
  }
  EXPECT_EQ(Settings::FileWritesSoFar(), start + 2);
  Settings back(file);
  EXPECT_EQ(back.ReadString(kIde, "Last"), "one");
  EXPECT_FALSE(back.ValueExists(kIde, "V0"));
  EXPECT_EQ(back.ReadInteger(kIde, "V1"), 141);
  EXPECT_TRUE(back.KeyExists(kIde + std::string("\\Toolbars")));
  // No temporary files beside the store.
  EXPECT_EQ(plat::ListDirectory(plat::ExtractFileDir(file)), Names{"registry.ini"});
}

TEST_F(SettingsTest, AFlushKeepsWhatAnotherStoreWroteMeanwhile) {
  Settings a(file);
  Settings b(file);
  ASSERT_TRUE(a.WriteString(kIde, "Shared", "from a"));
  ASSERT_TRUE(a.WriteString(kIde, "OnlyA", "a"));
  ASSERT_TRUE(a.WriteInteger(kIde + std::string("\\Gone"), "X", 1));
  ASSERT_TRUE(a.Flush());
  // b read the file before a wrote it; its own changes go over what a wrote, nothing else.
  ASSERT_TRUE(b.WriteString(kIde, "Shared", "from b"));
  ASSERT_TRUE(b.WriteString(kIde, "OnlyB", "b"));
  ASSERT_TRUE(b.CreateKey(kIde + std::string("\\Gone")));  // already made by a: still one key
  ASSERT_TRUE(b.Flush());
  Settings back(file);
  EXPECT_EQ(back.ReadString(kIde, "Shared"), "from b");
  EXPECT_EQ(back.ReadString(kIde, "OnlyA"), "a");
  EXPECT_EQ(back.ReadString(kIde, "OnlyB"), "b");
  EXPECT_EQ(back.ReadInteger(kIde + std::string("\\Gone"), "X"), 1);
  // b's view after its flush is the merged one too.
  EXPECT_EQ(b.ReadString(kIde, "OnlyA"), "a");
  // A delete is laid over the file in the same way: a never saw OnlyB, which stays.
  ASSERT_TRUE(a.DeleteKey(kIde + std::string("\\Gone")));
  ASSERT_TRUE(a.Flush());
  Settings after(file);
  EXPECT_FALSE(after.KeyExists(kIde + std::string("\\Gone")));
  EXPECT_EQ(after.ReadString(kIde, "OnlyB"), "b");
  EXPECT_EQ(after.ReadString(kIde, "Shared"), "from b");
}

TEST_F(SettingsTest, ReloadSeesOthersAndDropsWhatWasNotFlushed) {
  Settings a(file);
  Settings b(file);
  ASSERT_TRUE(a.WriteString(kIde, "Last", "one"));
  ASSERT_TRUE(a.Flush());
  ASSERT_TRUE(b.WriteString(kIde, "Mine", "unsaved"));
  EXPECT_EQ(b.ReadString(kIde, "Last"), std::nullopt);  // b has not looked yet
  b.Reload();
  EXPECT_EQ(b.ReadString(kIde, "Last"), "one");
  EXPECT_FALSE(b.ValueExists(kIde, "Mine"));
  EXPECT_FALSE(b.HasUnsavedChanges());
}

TEST_F(SettingsTest, HandEditedLinesSurviveARewrite) {
  config.write("corvane/registry.ini",
               "stray=before any section\n"
               "[\\Software\\Hand\\]\n"
               "Good=i:$10\n"
               "NoType=hello\n"
               "BadInt=i:12abc\n"
               "Huge=i:99999999999\n"
               "BadHex=b:0g\n"
               "OddHex=b:abc\n"
               "Bare line\n"
               "Percent=s:50%zz%4\n"
               "; comment\n");
  Settings s(file);
  EXPECT_EQ(s.ReadInteger("Software\\Hand", "Good"), 16);
  EXPECT_EQ(s.ReadString("Software\\Hand", "NoType"), "hello");
  EXPECT_EQ(s.ReadString("Software\\Hand", "BadInt"), "i:12abc");
  EXPECT_EQ(s.ReadString("Software\\Hand", "Huge"), "i:99999999999");
  EXPECT_EQ(s.ReadString("Software\\Hand", "BadHex"), "b:0g");
  EXPECT_EQ(s.ReadString("Software\\Hand", "OddHex"), "b:abc");
  EXPECT_EQ(s.ReadString("Software\\Hand", "Bare line"), "");
  EXPECT_EQ(s.ReadString("Software\\Hand", "Percent"), "50%zz%4");
  ASSERT_TRUE(s.WriteInteger("Software\\Hand", "New", 1));
  ASSERT_TRUE(s.Flush());
  Settings back(file);
  for (const char* n : {"NoType", "BadInt", "Huge", "BadHex", "OddHex", "Bare line", "Percent"})
    EXPECT_EQ(back.ReadString("Software\\Hand", n), s.ReadString("Software\\Hand", n)) << n;
  EXPECT_EQ(back.ReadInteger("Software\\Hand", "Good"), 16);
  EXPECT_EQ(back.ReadInteger("Software\\Hand", "New"), 1);
}

TEST_F(SettingsTest, FailedSaveIsReportedAndKeptInMemory) {
  config.write("blocker", "a file where a folder should be");
  Settings s(config.file("blocker/corvane/registry.ini"));
  ASSERT_TRUE(s.WriteInteger(kIde, "X", 1));
  EXPECT_FALSE(s.Flush());
  EXPECT_EQ(s.ReadInteger(kIde, "X"), 1);
  EXPECT_TRUE(s.HasUnsavedChanges());  // the next flush tries again
  EXPECT_EQ(config.read("blocker"), "a file where a folder should be");
}

TEST_F(SettingsTest, StoreInMemoryOnly) {
  Settings s("");
  EXPECT_TRUE(s.WriteString(kIde, "X", "y"));
  EXPECT_EQ(s.ReadString(kIde, "X"), "y");
  s.Reload();
  EXPECT_FALSE(s.ValueExists(kIde, "X"));
  EXPECT_FALSE(plat::DirectoryExists(config.file("corvane")));
}

}  // namespace
