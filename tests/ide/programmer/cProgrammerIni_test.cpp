// "programmer.ini" with junk lines, a section without a file name, a duplicate display name and
// the development modes; the COM picker's items and the "<com#>" placeholder.
#include "ide/programmer/cProgrammerIni.h"

#include <gtest/gtest.h>

#include "ide/programmer/cProgrammer.h"
#include "platform/IniFile.h"

namespace {

plat::IniFile Ini() {
  plat::IniFile ini;
  ini.LoadFromText(
      "junk before any section\r\n"
      "[PicKit]\r\nDisplay= PICkit 2 \r\nFilename= pk2cmd \r\nParams=-P$target-device$ -F$hex-filename$ "
      "-c<COM#>\r\n"
      "HookFilename=pkhook\r\nPluginLink=1\r\n"
      "[Broken]\r\nParams=-x\r\nno equals sign\r\n"
      "[Loader]\r\nDisplay=corvane loader\r\nFilename=cvloader\r\n"
      "[ MPLAB-Development-Mode ]\r\nEditor=0\r\nSimulator=2\r\nICD=two\r\n");
  return ini;
}

TEST(ProgrammerIni, SectionsModesAndInstallation) {
  const plat::IniFile ini = Ini();
  EXPECT_EQ(ide::ProgrammerIniSections(ini), (std::vector<std::string>{"PicKit", "Broken", "Loader"}));
  EXPECT_EQ(ide::ProgrammerIniModes(ini),
            (std::vector<std::pair<std::string, int>>{{"Editor", 0}, {"Simulator", 2}, {"ICD", 1}}));

  ide::TProgrammer list;
  list.AddBuiltIns();
  std::string message;
  const auto pk = ide::GetProgrammerDetails(ini, "PicKit", list, &message);
  ASSERT_TRUE(pk);
  EXPECT_EQ(pk->displayName, "PICkit 2");
  EXPECT_EQ(pk->filename, "pk2cmd");
  EXPECT_EQ(pk->hookFilename, "pkhook");
  EXPECT_TRUE(pk->pluginLink);
  EXPECT_TRUE(ide::HasComPlaceholder(pk->params));

  EXPECT_FALSE(ide::GetProgrammerDetails(ini, "Broken", list, &message));
  EXPECT_EQ(message, "Broken does not have a valid executable name specified in \"programmer.ini\".");
  EXPECT_FALSE(ide::GetProgrammerDetails(ini, "Loader", list, &message));
  EXPECT_EQ(message, "IDE already has corvane loader installed, please select another device.");
}

TEST(ProgrammerIni, ComPickerAndPlaceholder) {
  EXPECT_EQ(ide::ComPickerItems({}), std::vector<std::string>{"No com ports found"});
  EXPECT_EQ(ide::ComPickerSelection("No com ports found"), "");
  EXPECT_EQ(ide::ComPickerItems({"/dev/ttyUSB0"}), std::vector<std::string>{"/dev/ttyUSB0"});
  EXPECT_EQ(ide::FillComPlaceholder("-c<Com#> -d<com#>", "/dev/ttyUSB0"), "-c/dev/ttyUSB0 -d<com#>");
  EXPECT_EQ(ide::FillComPlaceholder("-c<COM#>", ""), "-c/dev/ttyS0");
  EXPECT_EQ(ide::FillComPlaceholder("-x", "/dev/ttyUSB0"), "-x");
  // The port list of this machine, whatever it holds, gives paths only.
  for (const std::string& p : ide::ListComPorts()) EXPECT_EQ(p.rfind("/dev/", 0), 0u) << p;
}

}  // namespace
