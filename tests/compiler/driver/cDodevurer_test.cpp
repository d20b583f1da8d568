#include "compiler/driver/cDodevurer.h"

#include <gtest/gtest.h>

#include "support/ParamName.h"

#include "platform/Settings.h"
#include "support/KitFolder.h"

namespace {

using cvtest::KitFolder;

// Every toolsuite program of a full kit, where the table looks for it.
const char* const kAllPrograms[] = {"bin/dodevurer/corvane08/Corvane08",
                                    "bin/dodevurer/quorvel/tsQuorvel",
                                    "bin/dodevurer/gds/tsGDS",
                                    "bin/dodevurer/pellion/tsPellion",
                                    "bin/dodevurer/pbp/tsPBP",
                                    "bin/dodevurer/microchip16/tsMicrochip16",
                                    "bin/dodevurer/microchip32/tsMicrochip32",
                                    "bin/dodevurer/corvane16/tsCorvane16",
                                    "bin/dodevurer/corvane32/tsCorvane32",
                                    "bin/dodevurer/gds16/tsGDS16"};

class FullKit : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* p : kAllPrograms) kit.program(p);
    kit.use();
  }
  void Select(const char* name) { ASSERT_TRUE(cv::SelectDodevurer(name)) << name; }
  KitFolder kit;
};

// ---- rows present or absent ----------------------------------------------------------------

TEST(DodevurerRows, PresentOnlyWhereTheirProgramsLie) {
  KitFolder kit;
  kit.program("bin/dodevurer/corvane08/Corvane08");
  kit.program("bin/dodevurer/CORVANE16/tscorvane16");      // folder and file in another case
  kit.program("bin/tsGDS");                                // the second place a program may lie
  kit.program("bin/dodevurer/tspbp/tsPBP");                // wrong folder: the word is "pbp"
  kit.program("bin/dodevurer/corvane32/tsCorvane32.exe");  // Linux programs carry no ".exe"
  kit.mkdir("bin/dodevurer/quorvel/tsQuorvel");            // a folder is no program
  kit.use();
  EXPECT_EQ(cv::ListDodevurerNames(), (std::vector<std::string>{"Corvane 8", "Gravine", "Corvane 16"}));
  EXPECT_EQ(cv::DodevurerCount(), 3);
  EXPECT_FALSE(cv::SelectDodevurer("PICBasic PRO"));
  EXPECT_FALSE(cv::SelectDodevurer("Corvane 32"));
  EXPECT_FALSE(cv::SelectDodevurer("Quorvel"));
}

TEST(DodevurerRows, EmptyKitHasNoRowsAndTheNoRowDefaults) {
  KitFolder kit;
  kit.use();
  EXPECT_EQ(cv::DodevurerCount(), 0);
  EXPECT_EQ(cv::SelectedDodevurer(), nullptr);
  EXPECT_EQ(cv::GetDodevurerKind(), 6);  // the selected kind stands without its row
  EXPECT_EQ(cv::GetDodevurerCore(), 0);
  EXPECT_EQ(cv::GetDodevurerBoardId(), 1);
  EXPECT_TRUE(cv::GetDodevurerSignExtend());
  EXPECT_EQ(cv::GetDodevurerFPMode(), 1);
  EXPECT_EQ(cv::GetDodevurerFPName(), "microchip");
  EXPECT_EQ(cv::GetDodevurerSIName(), "native");
  EXPECT_EQ(cv::GetDodevurerUIName(), "native");
  EXPECT_EQ(cv::GetDodevurerIdent('_'), "");
  EXPECT_EQ(cv::GetDodevurerProgram(), "");
  EXPECT_EQ(cv::GetDodevurerFolder(), "");
  EXPECT_EQ(cv::GetDodevurerProgramPath(), "");
  EXPECT_FALSE(cv::IsCorvaneDodevurer());
  EXPECT_EQ(cv::GetDodevurerKindName(), "gcc");
  EXPECT_EQ(cv::GetDodevurerCoreName(), "dc08");
  EXPECT_TRUE(cv::HasDoubleReals());
  EXPECT_EQ(cv::NameSeparatorChar(), '_');
  EXPECT_EQ(cv::DefaultDevice(), "18F25K22");
  EXPECT_EQ(cv::DefaultClock(), 64);
  // A board id cannot be set without a row.
  cv::SetDodevurerBoardId(100);
  EXPECT_EQ(cv::GetDodevurerBoardId(), 1);
  EXPECT_EQ(cv::DefaultDevice(), "18F25K22");
}

TEST(DodevurerRows, ProgramPathIsBelowTheToolsuiteFolderAsSpelledOnDisk) {
  KitFolder kit;
  std::string real = kit.program("bin/Dodevurer/Corvane16/TSCORVANE16");
  kit.use();
  EXPECT_EQ(cv::GetDodevurerProgramPath(), real);
  EXPECT_EQ(cv::GetDodevurerProgram(), "tsCorvane16");
  EXPECT_EQ(cv::GetDodevurerFolder(), "corvane16");
}

// ---- row defaults --------------------------------------------------------------------------

struct RowCase {
  const char* name;
  uint8_t kind, core, FP, SI, UI;
  bool signExtend;
  int32_t board;
  const char* kindName;
  const char* coreName;
  const char* ident;
  const char* folder;
  bool corvane, doubleReals;
  char separator;
};

class DodevurerRowDefaults : public FullKit, public ::testing::WithParamInterface<RowCase> {};

TEST_P(DodevurerRowDefaults, FieldsAndNames) {
  const RowCase& c = GetParam();
  Select(c.name);
  const cv::TDodevurer* row = cv::SelectedDodevurer();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->displayName, c.name);
  EXPECT_EQ(cv::GetDodevurerKind(), c.kind);
  EXPECT_EQ(cv::GetDodevurerCore(), c.core);
  EXPECT_EQ(cv::GetDodevurerFPMode(), c.FP);
  EXPECT_EQ(row->SI, c.SI);
  EXPECT_EQ(row->UI, c.UI);
  EXPECT_EQ(row->Const, 0);
  EXPECT_EQ(cv::GetDodevurerSignExtend(), c.signExtend);
  EXPECT_EQ(cv::GetDodevurerBoardId(), c.board);
  EXPECT_EQ(cv::GetDodevurerKindName(), c.kindName);
  EXPECT_EQ(cv::GetDodevurerCoreName(), c.coreName);
  EXPECT_EQ(cv::GetDodevurerIdent('_'), c.ident);
  EXPECT_EQ(cv::GetDodevurerFolder(), c.folder);
  EXPECT_EQ(cv::IsCorvaneDodevurer(), c.corvane);
  EXPECT_EQ(cv::HasDoubleReals(), c.doubleReals);
  EXPECT_EQ(cv::NameSeparatorChar(), c.separator);
}

INSTANTIATE_TEST_SUITE_P(Table, DodevurerRowDefaults,
                         ::testing::Values(RowCase{"Corvane 8", 0, 0, 0, 0, 0, true, 12, "corvane", "dc08",
                                                   "corvane_8", "corvane08", true, false, '#'},
                                           RowCase{"Quorvel", 4, 0, 0, 0, 0, true, 12, "quorvel", "dc08",
                                                   "quorvel", "quorvel", false, false, '#'},
                                           RowCase{"Gravine", 2, 0, 0, 0, 0, false, 12, "gds", "dc08",
                                                   "gravine", "gds", false, false, '_'},
                                           RowCase{"Pellion", 5, 0, 0, 0, 0, false, 12, "pellion", "dc08",
                                                   "pellion", "pellion", false, false, '_'},
                                           RowCase{"PICBasic PRO", 1, 0, 1, 1, 1, true, 12, "pbp", "dc08",
                                                   "picbasic_pro", "pbp", false, false, '_'},
                                           RowCase{"Microchip 16", 6, 1, 2, 0, 0, true, 2, "gcc", "dc16",
                                                   "microchip_16", "microchip16", false, true, '_'},
                                           RowCase{"Microchip 32", 6, 2, 2, 0, 0, true, 2, "gcc", "dc32",
                                                   "microchip_32", "microchip32", false, true, '_'},
                                           RowCase{"Corvane 16", 6, 1, 2, 0, 0, true, 2, "gcc", "dc16",
                                                   "corvane_16", "corvane16", true, true, '_'},
                                           RowCase{"Corvane 32", 6, 2, 2, 0, 0, true, 2, "gcc", "dc32",
                                                   "corvane_32", "corvane32", true, true, '_'},
                                           RowCase{"Gravine 24", 3, 1, 2, 0, 0, false, 2, "gds", "dc16",
                                                   "gravine_24", "gds16", false, true, '_'}),
                         CVTEST_NAME_BY(name));

TEST_F(FullKit, RowsKeepRegistrationOrder) {
  EXPECT_EQ(
      cv::ListDodevurerNames(),
      (std::vector<std::string>{"Corvane 8", "Quorvel", "Gravine", "Pellion", "PICBasic PRO", "Microchip 16",
                                "Microchip 32", "Corvane 16", "Corvane 32", "Gravine 24"}));
}

// ---- selection -----------------------------------------------------------------------------

TEST_F(FullKit, InitialSelectionIsCorvane16) {
  ASSERT_NE(cv::SelectedDodevurer(), nullptr);
  EXPECT_EQ(cv::SelectedDodevurer()->displayName, "Corvane 16");
  EXPECT_EQ(cv::GetDodevurerCore(), 1);
}

TEST_F(FullKit, SelectionIgnoresCaseAndAnUnknownNameChangesNothing) {
  Select("picbasic pro");
  EXPECT_EQ(cv::GetDodevurerKind(), 1);
  EXPECT_EQ(cv::GetDodevurerFPName(), "microchip");
  EXPECT_EQ(cv::GetDodevurerSIName(), "library");
  EXPECT_EQ(cv::Dodevurers().SelectedName(), "picbasic pro");
  EXPECT_FALSE(cv::SelectDodevurer("Corvane 64"));
  EXPECT_FALSE(cv::SelectDodevurer(""));
  EXPECT_EQ(cv::SelectedDodevurer()->displayName, "PICBasic PRO");
  EXPECT_EQ(cv::GetDodevurerKind(), 1);
}

TEST_F(FullKit, BoardIdBelongsToTheSelectedRowOnly) {
  Select("Corvane 32");
  cv::SetDodevurerBoardId(100);
  Select("Microchip 32");
  EXPECT_EQ(cv::GetDodevurerBoardId(), 2);
  Select("Corvane 32");
  EXPECT_EQ(cv::GetDodevurerBoardId(), 100);
}

struct DeviceCase {
  const char* row;
  int32_t board;  // -1: the row's default
  const char* device;
  int32_t clock;
};

class DodevurerDefaultDevice : public FullKit, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DodevurerDefaultDevice, DeviceAndClock) {
  const DeviceCase& c = GetParam();
  Select(c.row);
  if (c.board >= 0) cv::SetDodevurerBoardId(c.board);
  EXPECT_EQ(cv::DefaultDevice(), c.device);
  EXPECT_EQ(cv::DefaultClock(), c.clock);
}

INSTANTIATE_TEST_SUITE_P(Table, DodevurerDefaultDevice,
                         ::testing::Values(DeviceCase{"Corvane 8", -1, "18F25K22", 64},
                                           DeviceCase{"Gravine", -1, "18F25K22", 64},
                                           DeviceCase{"Corvane 16", -1, "24HJ128GP502", 32},
                                           DeviceCase{"Corvane 16", 1, "24HJ128GP502", 32},
                                           DeviceCase{"Corvane 32", -1, "32MX150F128B", 40},
                                           DeviceCase{"Corvane 32", 100, "32MX320F128H", 80},
                                           DeviceCase{"Corvane 32", 101, "32MX795F512L", 80},
                                           // Board rules come last and win on any core.
                                           DeviceCase{"Corvane 16", 100, "32MX320F128H", 80},
                                           DeviceCase{"Corvane 8", 101, "32MX795F512L", 80}),
                         CVTEST_NAME_BY(row));

// ---- dodevurer.ini -------------------------------------------------------------------------

struct IniCase {
  const char* text;
  uint8_t FP, SI, UI, Const;
  bool signExtend;
};

class DodevurerIni : public ::testing::TestWithParam<IniCase> {};

TEST_P(DodevurerIni, AppliesRecognisedValuesOnly) {
  const IniCase& c = GetParam();
  KitFolder kit;
  kit.program("bin/dodevurer/corvane16/tsCorvane16");
  kit.write("bin/dodevurer/Corvane 16/dodevurer.ini", c.text);
  kit.use();
  const cv::TDodevurer* row = cv::SelectedDodevurer();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->FP, c.FP);
  EXPECT_EQ(row->SI, c.SI);
  EXPECT_EQ(row->UI, c.UI);
  EXPECT_EQ(row->Const, c.Const);
  EXPECT_EQ(row->SignExtend, c.signExtend);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DodevurerIni,
    ::testing::Values(
        IniCase{"[Corvane 16]\r\nFP=IEEE\r\n", 3, 0, 0, 0, true},
        IniCase{"[Corvane 16]\r\nFP=float\r\n", 2, 0, 0, 0, true},    // unknown: the row's default
        IniCase{"[Corvane 16]\r\nFP=\r\nSI=\r\n", 2, 0, 0, 0, true},  // empty: unchanged
        IniCase{"[corvane 16]\nFP=native\nSI=Library\nUI=library\nConst=ASM\nSignExtend=0\n", 0, 1, 1, 1,
                false},
        IniCase{"[Corvane 16]\r\nFP=native_ieee\r\nUI=native\r\nConst=native\r\nSignExtend=1\r\n", 2, 0, 0, 0,
                true},
        IniCase{"[Corvane 16]\r\nFP=microchip\r\nSignExtend=maybe\r\n", 1, 0, 0, 0, true},
        IniCase{"[Corvane 32]\r\nFP=ieee\r\n", 2, 0, 0, 0, true},  // another row's section
        IniCase{"garbage\x01\x02 without = sections\r\n[", 2, 0, 0, 0, true}),
    CVTEST_NAME_BY(text));

TEST(DodevurerIniPlace, IsFoundByDisplayNameWithoutRegardToCase) {
  KitFolder kit;
  kit.program("bin/dodevurer/gds/tsGDS");
  kit.write("bin/dodevurer/GRAVINE/DODEVURER.INI", "[Gravine]\r\nSignExtend=1\r\nFP=ieee\r\n");
  // The folder word's folder is not where the options live.
  kit.write("bin/dodevurer/gds/dodevurer.ini", "[Gravine]\r\nSI=library\r\n");
  kit.use();
  ASSERT_TRUE(cv::SelectDodevurer("Gravine"));
  EXPECT_TRUE(cv::GetDodevurerSignExtend());
  EXPECT_EQ(cv::GetDodevurerFPName(), "ieee");
  EXPECT_EQ(cv::GetDodevurerSIName(), "native");
}

// ---- widths --------------------------------------------------------------------------------

struct WidthCase {
  const char* row;
  int data, ram;
  uint32_t align3, align0, round17, round0, widen16, widen8;
};

class DodevurerWidths : public FullKit, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(DodevurerWidths, ByCore) {
  const WidthCase& c = GetParam();
  Select(c.row);
  EXPECT_EQ(cv::CoreDataWidth(), c.data);
  EXPECT_EQ(cv::RamPointerWidth(), c.ram);
  EXPECT_EQ(cv::AlignSizeToCore(3), c.align3);
  EXPECT_EQ(cv::AlignSizeToCore(0), c.align0);
  EXPECT_EQ(cv::RoundBitsToCore(17), c.round17);
  EXPECT_EQ(cv::RoundBitsToCore(0), c.round0);
  EXPECT_EQ(cv::WidenBitsForCore(16), c.widen16);
  EXPECT_EQ(cv::WidenBitsForCore(8), c.widen8);
}

INSTANTIATE_TEST_SUITE_P(Table, DodevurerWidths,
                         ::testing::Values(WidthCase{"Corvane 8", 8, 16, 3, 0, 24, 0, 16, 8},
                                           WidthCase{"Corvane 16", 16, 16, 4, 0, 32, 0, 16, 8},
                                           WidthCase{"Corvane 32", 32, 32, 4, 0, 32, 0, 32, 8}),
                         CVTEST_NAME_BY(row));

TEST_F(FullKit, AlignmentKeepsExactMultiples) {
  Select("Corvane 16");
  EXPECT_EQ(cv::AlignSizeToCore(4), 4u);
  EXPECT_EQ(cv::RoundBitsToCore(32), 32u);
  Select("Corvane 32");
  EXPECT_EQ(cv::AlignSizeToCore(5), 8u);
  EXPECT_EQ(cv::RoundBitsToCore(33), 64u);
}

TEST_F(FullKit, PointerWidthsFollowCoreRomSizeAndReference) {
  std::array<uint8_t, 5> plain{};
  std::array<uint8_t, 5> code{};
  code[4] = 1;  // member 32
  std::array<uint8_t, 5> other{};
  other[3] = 0x80;  // member 31 is not the code mark
  bool large = false;
  cv::SetLargeRomQuery([&] { return large; });

  Select("Corvane 8");
  EXPECT_EQ(cv::RomPointerWidth(), 16);
  EXPECT_EQ(cv::PointerWidth(code, 1), 16);
  large = true;
  EXPECT_EQ(cv::RomPointerWidth(), 32);
  EXPECT_EQ(cv::PointerWidth(plain, 1), 16);
  EXPECT_EQ(cv::PointerWidth(plain, 2), 16);
  EXPECT_EQ(cv::PointerWidth(plain, 3), 32);
  EXPECT_EQ(cv::PointerWidth(code, 1), 32);
  EXPECT_EQ(cv::PointerWidth(other, 1), 16);
  Select("Corvane 32");
  large = false;
  EXPECT_EQ(cv::PointerWidth(plain, 1), 32);
  EXPECT_EQ(cv::RamPointerWidth(), 32);
  cv::SetLargeRomQuery(nullptr);
  EXPECT_EQ(cv::RomPointerWidth(), 16);
}

// ---- the IDE's additions -------------------------------------------------------------------

TEST_F(FullKit, BoardListsByCoreAndKind) {
  auto names = [] {
    std::vector<std::string> out;
    for (const cv::TBoard& b : cv::GetBoardList()) out.push_back(b.name + "/" + std::to_string(b.id));
    return out;
  };
  Select("Corvane 8");
  EXPECT_EQ(names(), (std::vector<std::string>{"Corvane R2/12"}));
  EXPECT_EQ(cv::GetBoardName(), "Corvane R2");
  Select("Quorvel");
  EXPECT_EQ(cv::BoardCount(), 1);
  Select("Gravine");  // other 8-bit kinds offer no board
  EXPECT_EQ(cv::BoardCount(), 0);
  EXPECT_EQ(cv::GetBoardName(), "");
  EXPECT_EQ(cv::NextBoardId(), 12);
  Select("Corvane 16");
  EXPECT_EQ(names(), (std::vector<std::string>{"Corvane R1/1", "Corvane R2/2"}));
  Select("Corvane 32");
  EXPECT_EQ(names(), (std::vector<std::string>{"Corvane R2/2", "chipKIT Uno/100", "chipKIT Max32/101"}));
}

TEST_F(FullKit, NextBoardWrapsAndKeepsAnUnknownId) {
  Select("Corvane 32");
  EXPECT_EQ(cv::NextBoardId(), 100);
  cv::SetDodevurerBoardId(100);
  EXPECT_EQ(cv::NextBoardId(), 101);
  EXPECT_EQ(cv::GetBoardName(), "chipKIT Uno");
  cv::SetDodevurerBoardId(101);
  EXPECT_EQ(cv::NextBoardId(), 2);
  cv::SetDodevurerBoardId(7);
  EXPECT_EQ(cv::NextBoardId(), 7);
  EXPECT_EQ(cv::GetBoardName(), "");
}

TEST_F(FullKit, SettingRoundTripAndFallback) {
  plat::Settings settings("");
  Select("Corvane 32");
  cv::SetDodevurerBoardId(101);
  ASSERT_TRUE(cv::SaveDodevurerSetting(settings));
  EXPECT_EQ(settings.ReadString(cv::kDodevurerSettingsKey, "Active", ""), "corvane 32");
  EXPECT_EQ(settings.ReadInteger(cv::kDodevurerSettingsKey, "BoardID", 0), 101);

  cv::ResetDodevurerTable();
  cv::LoadDodevurerSetting(settings);
  ASSERT_NE(cv::SelectedDodevurer(), nullptr);
  EXPECT_EQ(cv::SelectedDodevurer()->displayName, "Corvane 32");
  EXPECT_EQ(cv::GetDodevurerBoardId(), 101);
  EXPECT_EQ(cv::DefaultDevice(), "32MX795F512L");

  Select("Corvane 8");
  plat::Settings empty("");
  cv::LoadDodevurerSetting(empty);
  EXPECT_EQ(cv::GetDodevurerKind(), 6);
  ASSERT_NE(cv::SelectedDodevurer(), nullptr);
  EXPECT_EQ(cv::SelectedDodevurer()->displayName, "Corvane 16");
}

}  // namespace
