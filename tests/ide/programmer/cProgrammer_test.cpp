// The programmer list on a store in a scratch folder: the built-ins of a first start, stored
// entries and the loader entry brought up to date, damaged stores, the command line in its text
// form and as an argument vector, hostile device names and the key list.
#include "ide/programmer/cProgrammer.h"

#include <gtest/gtest.h>

#include "platform/Settings.h"
#include "support/TestPaths.h"

namespace {

using ide::TProgrammer;

TProgrammer Fresh() {
  TProgrammer p;
  p.BoardId = [] { return 1; };
  p.AddBuiltIns();
  return p;
}

std::string Entry(int n) {
  return std::string(ide::kAvailableProgrammerKey) + "\\" + std::to_string(n);
}

TEST(Programmer, FirstStartGivesBothBuiltInsAndWritesThemAtExit) {
  cvtest::ScratchDir dir;
  plat::Settings store(dir.file("registry.ini"));
  TProgrammer p = Fresh();
  p.Load(store);
  ASSERT_EQ(p.Entries().size(), 2u);
  EXPECT_EQ(p.Entries()[0]->DisplayName, "Corvane Loader");
  EXPECT_EQ(p.Entries()[0]->Filename, "cvloader");
  EXPECT_EQ(p.Entries()[0]->Path, "[not-defined]");
  EXPECT_EQ(p.Entries()[1]->DisplayName, "Corvane XBee Loader");
  EXPECT_EQ(p.Entries()[1]->Params, "$long-hex-filename$ -b38400 -cCOM60 -dtr=on");
  EXPECT_EQ(p.DisplayName(), "Corvane Loader");

  p.Save(store);
  ASSERT_TRUE(store.Flush());
  plat::Settings again(dir.file("registry.ini"));
  EXPECT_EQ(again.ReadInteger(ide::kAvailableProgrammerKey, "Count"), 2);
  EXPECT_EQ(again.ReadString(Entry(1), "DisplayName"), "Corvane XBee Loader");
  EXPECT_EQ(again.ReadString(ide::kCurrentProgrammerKey, "DisplayName"), "Corvane Loader");
  TProgrammer q = Fresh();
  q.ClearEntries();
  q.Load(again);
  EXPECT_EQ(q.Entries().size(), 2u);
  EXPECT_EQ(q.Entries()[0]->Params, p.Entries()[0]->Params);
}

TEST(Programmer, AStoredLoaderEntryGetsTheMissingDeviceAndBoardId) {
  cvtest::ScratchDir dir;
  plat::Settings store(dir.file("registry.ini"));
  store.WriteInteger(ide::kAvailableProgrammerKey, "Count", 2);
  store.WriteString(Entry(0), "DisplayName", "corvane loader");
  store.WriteString(Entry(0), "Filename", "cvloader");
  store.WriteString(Entry(0), "Path", "/opt/kit/bin/bootloader");
  store.WriteString(Entry(0), "Params", "$long-hex-filename$ -mcu=$target-device$");
  store.WriteString(Entry(1), "DisplayName", "Other");
  store.WriteString(Entry(1), "Params", "-x");  // another entry is left alone
  store.WriteString(ide::kCurrentProgrammerKey, "DisplayName", "OTHER");
  TProgrammer p = Fresh();
  p.Load(store);
  ASSERT_EQ(p.Entries().size(), 2u);
  EXPECT_EQ(p.Entries()[0]->Params, "$long-hex-filename$ -mcu=$target-device$ -bid=$board-id$");
  EXPECT_EQ(p.Entries()[0]->Path, "/opt/kit/bin/bootloader");
  EXPECT_EQ(p.Entries()[0]->Hook, "");  // a missing value reads as empty
  EXPECT_EQ(p.Entries()[1]->Params, "-x");
  EXPECT_EQ(p.DisplayName(), "Other");
  EXPECT_FALSE(p.PluginRedirect);
}

TEST(Programmer, DamagedStoresGiveDefinedLists) {
  struct Case {
    const char* what;
    std::function<void(plat::Settings&)> fill;
    std::vector<std::string> names;
    const char* current;
  };
  const std::vector<Case> cases = {
      {"Count of 0 empties the list, Current keeps the loader",
       [](plat::Settings& s) { s.WriteInteger(ide::kAvailableProgrammerKey, "Count", 0); },
       {},
       "Corvane Loader"},
      {"Count that is not a number keeps the built-ins",
       [](plat::Settings& s) { s.WriteString(ide::kAvailableProgrammerKey, "Count", "many"); },
       {"Corvane Loader", "Corvane XBee Loader"},
       "Corvane Loader"},
      {"Count above the stored entries skips the missing numbers",
       [](plat::Settings& s) {
         s.WriteInteger(ide::kAvailableProgrammerKey, "Count", 50);
         s.WriteString(Entry(3), "DisplayName", "Three");
       },
       {"Three"},
       "Corvane Loader"},
      {"a negative Count reads nothing",
       [](plat::Settings& s) { s.WriteInteger(ide::kAvailableProgrammerKey, "Count", -4); },
       {},
       "Corvane Loader"},
      {"an unknown current name leaves Current",
       [](plat::Settings& s) { s.WriteString(ide::kCurrentProgrammerKey, "DisplayName", "Gone"); },
       {"Corvane Loader", "Corvane XBee Loader"},
       "Corvane Loader"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cvtest::ScratchDir dir;
    plat::Settings store(dir.file("registry.ini"));
    c.fill(store);
    TProgrammer p = Fresh();
    p.Load(store);
    std::vector<std::string> names;
    p.ListNames(names);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(p.DisplayName(), c.current);
  }
}

TEST(Programmer, SaveReplacesOlderEntriesAndKeepsTheRedirect) {
  cvtest::ScratchDir dir;
  plat::Settings store(dir.file("registry.ini"));
  store.WriteInteger(ide::kAvailableProgrammerKey, "Count", 3);
  for (int n = 0; n < 3; ++n) store.WriteString(Entry(n), "DisplayName", "old" + std::to_string(n));
  TProgrammer p = Fresh();
  p.Remove("Corvane XBee Loader");
  p.PluginRedirect = true;
  p.PluginRedirectName = "Board Tool";
  p.Save(store);
  EXPECT_FALSE(store.KeyExists(Entry(1)));
  EXPECT_FALSE(store.KeyExists(Entry(2)));
  TProgrammer q = Fresh();
  q.Load(store);
  ASSERT_EQ(q.Entries().size(), 1u);
  EXPECT_TRUE(q.PluginRedirect);
  EXPECT_EQ(q.PluginRedirectName, "Board Tool");
}

TEST(Programmer, SelectRemoveAndUpdateWorkOnCopies) {
  TProgrammer p = Fresh();
  p.Add("PicKit", "/usr/bin", "", "-p$target-device$ [alt+P]", "pk2cmd");
  EXPECT_TRUE(p.Exists("pickit"));
  EXPECT_FALSE(p.Select("nobody"));
  ASSERT_TRUE(p.Select("PICKIT"));
  EXPECT_EQ(p.Filename(), "pk2cmd");
  // Current is a copy: changing the entry does not change it...
  p.Find("PicKit")->Params = "-q";
  EXPECT_EQ(p.Current().Params, "-p$target-device$ [alt+P]");
  // ...unless through UpdateCurrent or SetPath.
  p.UpdateCurrent("/opt/pk", "pk3cmd", "-z");
  EXPECT_EQ(p.Current().Path, "/opt/pk");
  EXPECT_EQ(p.Find("PicKit")->Filename, "pk3cmd");
  p.SetPath("/srv");
  EXPECT_EQ(p.Find("PicKit")->Path, "/srv");
  p.Remove("pickit");
  EXPECT_FALSE(p.Exists("PicKit"));
  EXPECT_EQ(p.DisplayName(), "Corvane Loader");
}

TEST(Programmer, LoaderCommandLineKeepsAHexPathWithBlanksOneArgument) {
  TProgrammer p = Fresh();
  p.HexFile = "my dir/a.hex";
  p.Device = "18F25K22";
  EXPECT_EQ(p.CommandLine(), " \"my dir/a.hex\" -ccorvane -dtr=on -mcu=18F25K22 -bid=1");
  const auto args = p.CommandArguments();
  ASSERT_TRUE(args);
  EXPECT_EQ(*args,
            (std::vector<std::string>{"my dir/a.hex", "-ccorvane", "-dtr=on", "-mcu=18F25K22", "-bid=1"}));
  // Quotes and blanks inside the HEX path cannot make a new argument.
  p.HexFile = "x\" -erase \"y.hex";
  EXPECT_EQ(p.CommandArguments()->front(), "x\" -erase \"y.hex");
  EXPECT_EQ(p.CommandArguments()->size(), 5u);
  // Nor can a macro's text inside it: the path arrives as it is, the template's macros still go.
  p.HexFile = "/w/$board-id$ $target-device$/a.hex";
  EXPECT_EQ(*p.CommandArguments(),
            (std::vector<std::string>{"/w/$board-id$ $target-device$/a.hex", "-ccorvane", "-dtr=on",
                                      "-mcu=18F25K22", "-bid=1"}));
  // The board id of the selected toolsuite.
  p.BoardId = [] { return 7; };
  EXPECT_EQ(p.CommandArguments()->back(), "-bid=7");
}

TEST(Programmer, HostileDeviceNamesAreRefused) {
  TProgrammer p = Fresh();
  p.HexFile = "/tmp/a.hex";
  for (const char* device : {"", "18F452 -erase", "18F452;rm", "../x", "18f452\n", "$(id)", "18F-452"}) {
    SCOPED_TRACE(device);
    p.Device = device;
    std::string error;
    EXPECT_FALSE(p.CommandArguments(&error));
    EXPECT_NE(error.find("Invalid device name"), std::string::npos);
  }
  p.Device = "18f452";
  EXPECT_TRUE(p.CommandArguments());
  // A template that does not use the device does not need one.
  ASSERT_TRUE(p.Select("Corvane XBee Loader"));
  p.Device = "bad name";
  EXPECT_TRUE(p.CommandArguments());
}

TEST(Programmer, MacrosAreReplacedAtTheirFirstOccurrence) {
  TProgrammer p = Fresh();
  p.Add("All", "/p", "",
        "$hex-filename$ $asm-filename$ $long-asm-filename$ -d$target-device$ $target-device$", "prog");
  ASSERT_TRUE(p.Select("All"));
  p.HexFile = "/w/b.hex";
  p.Device = "16F877A";
  EXPECT_EQ(p.CommandLine(), " /w/b.hex /w/b.asm \"/w/b.asm\" -d16F877A $target-device$");
  EXPECT_EQ(*p.CommandArguments(),
            (std::vector<std::string>{"/w/b.hex", "/w/b.asm", "/w/b.asm", "-d16F877A", "$target-device$"}));
}

TEST(Programmer, KeyListAndHook) {
  struct Case {
    const char* params;
    const char* lead;
    const char* keys;
  };
  for (const Case& c : std::vector<Case>{{"-go [ alt+P, F ]", "-go", "alt+P, F"},
                                         {"-go", "-go", ""},
                                         {"-go [open", "-go [open", ""},
                                         {"] -go [", "] -go", ""},
                                         {"-a [x] [y]", "-a", "x"}}) {
    SCOPED_TRACE(c.params);
    const ide::TProgrammerParams split = ide::SplitProgrammerParams(c.params);
    EXPECT_EQ(split.lead, c.lead);
    EXPECT_EQ(split.keys, c.keys);
  }
  TProgrammer p = Fresh();
  p.Add("Hooked", "/opt/my prog", "hook", "-w $hex-filename$ [ctrl+S]", "burn");
  ASSERT_TRUE(p.Select("Hooked"));
  p.HexFile = "/w/a.hex";
  EXPECT_TRUE(p.HasHook());
  EXPECT_EQ(p.KeyList(), "ctrl+S");
  EXPECT_EQ(p.CommandLine(), " \"/opt/my prog/burn\"  -w /w/a.hex");
  EXPECT_EQ(*p.CommandArguments(), (std::vector<std::string>{"/opt/my prog/burn", "-w", "/w/a.hex"}));
}

TEST(Programmer, CommandWordsGroupQuotedBlanks) {
  EXPECT_EQ(ide::SplitCommandWords("  a \"b c\"  d\"e f\"g \"\" "),
            (std::vector<std::string>{"a", "b c", "de fg", ""}));
  EXPECT_TRUE(ide::SplitCommandWords("   ").empty());
}

}  // namespace
