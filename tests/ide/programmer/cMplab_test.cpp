// The project file for the chip maker's IDE: device ids from the built-in table and from a damaged
// table file, the development mode of an option text, and the written project.
#include "ide/programmer/cMplab.h"

#include <gtest/gtest.h>

#include "ide/programmer/cProgrammer.h"
#include "platform/Text.h"
#include "support/TestPaths.h"

namespace {

TEST(Mplab, BuiltInTablesAreComplete) {
  EXPECT_EQ(ide::MplabBuiltInDevices().size(), 154u);
  EXPECT_EQ(ide::MplabBuiltInTemplate().size(), 65u);
  EXPECT_STREQ(ide::MplabBuiltInTemplate().front(), "[PROJECT]");
  EXPECT_STREQ(ide::MplabBuiltInTemplate().back(), "CodeCoverageReset=1");
}

TEST(Mplab, DeviceIdTextFromTheBuiltInTable) {
  cvtest::ScratchDir dir;  // a program folder without table files
  ide::TMPLAB m(dir.path());
  m.WriteProject(dir.file("a.hex"), "");
  for (const auto& [device, id] : std::vector<std::pair<const char*, const char*>>{{"18F452", "0x452F"},
                                                                                   {" 18f452 ", "0x452F"},
                                                                                   {"16F84A", "0x6F84"},
                                                                                   {"12C508", "0x2508"},
                                                                                   {"16F876A", "0x876A"},
                                                                                   {"18F25K22", "0x0000"},
                                                                                   {"", "0x0000"}}) {
    SCOPED_TRACE(device);
    EXPECT_EQ(m.DeviceIdText(device), id);
  }
}

TEST(Mplab, DamagedTableRowsAreIgnoredOrGetIdZero) {
  cvtest::ScratchDir dir;
  dir.write(
      "mplab-device.tpl",
      "18F1=0x1234\r\nno equals here\r\n18F2 = 0xZZ\r\n18F3=77\r\n18f1=0x9999\r\n=0x12\r\n18F4=0x123456\r\n");
  ide::TMPLAB m(dir.path());
  m.WriteProject(dir.file("a.hex"), "18F1");
  EXPECT_EQ(m.DeviceIdText("18F1"), "0x1234");    // the repeated row is ignored
  EXPECT_EQ(m.DeviceIdText("18F2"), "0x0000");    // bad number
  EXPECT_EQ(m.DeviceIdText("18F3"), "0x004D");    // decimal
  EXPECT_EQ(m.DeviceIdText("18F4"), "0x0000");    // beyond 16 bits
  EXPECT_EQ(m.DeviceIdText("18F452"), "0x0000");  // the file replaces the built-in table
}

TEST(Mplab, DevelopmentModeOfTheOptionText) {
  struct Case {
    const char* options;
    int mode;
  };
  for (const Case& c : std::vector<Case>{{"", 1},
                                         {"maximize=true", 1},
                                         {"mode=2, maximize=true", 2},
                                         {" MODE = 3 ", 3},
                                         {"mode=2,mode=4", 4},
                                         {"mode=two", 1},
                                         {"mode=5,mode=x", 1},
                                         {"mode=99999999999999", 1}}) {
    SCOPED_TRACE(c.options);
    ide::TMPLAB m;
    m.OptionText = c.options;
    EXPECT_EQ(m.DevelopmentMode(), c.mode);
  }
}

TEST(Mplab, WriteProjectFillsTheTemplate) {
  cvtest::ScratchDir dir;
  ide::TMPLAB m(dir.path());
  m.OptionText = "mode=2, maximize=true";
  const std::string project = m.WriteProject(dir.file("work/blink.hex"), "18F452");
  EXPECT_TRUE(project.empty());  // its folder does not exist: nothing written, no crash
  dir.write("work/.keep", "");
  ASSERT_EQ(m.WriteProject(dir.file("work/blink.hex"), "18F452"), dir.file("work/blink.pjt"));
  const std::vector<std::string> lines = plat::SplitLines(dir.read("work/blink.pjt"));
  ASSERT_EQ(lines.size(), 65u);
  EXPECT_EQ(lines[1], "Target=blink.hex");
  EXPECT_EQ(lines[2], "Development_Mode=2");
  EXPECT_EQ(lines[3], "Processor=0x452F");
}

TEST(Mplab, ATemplateFileWithoutTheModeMarkerKeepsTheRest) {
  cvtest::ScratchDir dir;
  dir.write("mplab.tpl", "T=$hex-filename$ $hex-filename$\r\nP=$target-device$\r\nM=mode\r\n");
  ide::TMPLAB m(dir.path());
  ASSERT_FALSE(m.WriteProject(dir.file("x.hex"), "nothing").empty());
  EXPECT_EQ(dir.read("x.pjt"), "T=x.hex $hex-filename$\r\nP=0x0000\r\nM=mode\r\n");
}

TEST(Mplab, TheMplabProgrammerGetsTheProjectFile) {
  cvtest::ScratchDir dir;
  ide::TProgrammer p;
  p.ProgramFolderOverride = dir.path();
  p.Add("MPLAB", "/opt/mplab", "", "mode=3 [alt+x]", "mplab");
  ASSERT_TRUE(p.Select("MPLAB"));
  p.HexFile = dir.file("a.hex");
  p.Device = "16F877";
  EXPECT_EQ(p.CommandLine(), " " + dir.file("a.pjt"));
  EXPECT_NE(dir.read("a.pjt").find("Development_Mode=3\r\nProcessor=0x877F"), std::string::npos);
  EXPECT_EQ(*p.CommandArguments(), std::vector<std::string>{dir.file("a.pjt")});
  p.Device = "16F877 x";
  EXPECT_FALSE(p.CommandArguments());
}

}  // namespace
