#include "backend8/run/Backend_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Variable_tables.h"
#include "compiler/driver/cStreamIMC.h"
#include "platform/Paths.h"
#include "support/Backend8Files.h"
#include "support/Backend8Setup.h"
#include "support/ParamName.h"
#include "support/TestPaths.h"

namespace {

using b8::State;
using Lines = std::vector<std::string>;

class Program : public ::testing::Test {
 protected:
  void SetUp() override { b8::State = b8::Backend_state{}; }
  // Input, include and temporary folder as the compiler passes them.
  void Command(const Lines& arguments) {
    Lines all = {"Corvane08"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    b8::Read_command_line(all);
  }
  cvtest::ScratchDir dir_;
};

TEST_F(Program, FourArgumentsGiveTheInputAndBothFolders) {
  std::string tmp = dir_.file("tmp");
  ASSERT_TRUE(plat::CreateDirectories(tmp));
  ::chmod(tmp.c_str(), 0700);
  Command({"\"/src/prog.bin\"", "-win12", "\"/kit/Includes\"", "\"" + tmp + "\""});
  EXPECT_EQ(State.Input_path, "/src/prog.bin");
  EXPECT_EQ(State.Include_folder, "/kit/Includes/");
  EXPECT_EQ(State.Temp_folder, tmp + "/");
  EXPECT_EQ(State.Results_path, "/src/prog.qve");
  EXPECT_EQ(State.Assembler_source_path, tmp + "/ASL.QBA");
  EXPECT_EQ(State.Working_file_path, tmp + "/WKNG.QBL");
  EXPECT_EQ(State.Program_folder, plat::ExecutableFolder());
  Command({"/src/prog.bin", "-win12", "/kit/Includes/", tmp + "/"});  // a slash is not doubled
  EXPECT_EQ(State.Include_folder, "/kit/Includes/");
  EXPECT_EQ(State.Temp_folder, tmp + "/");
}

TEST_F(Program, TwoArgumentsOrFewerTakeTheLastNonSwitchAsInput) {
  Command({"a.bin", "-win3"});
  EXPECT_EQ(State.Input_path, "a.bin");
  EXPECT_EQ(State.Results_path, "a.qve");
  Command({"a.bin", "b.bin"});
  EXPECT_EQ(State.Input_path, "b.bin");
  // Both folders take the built-in default: one private folder of the run.
  EXPECT_EQ(State.Include_folder, State.Temp_folder);
  EXPECT_TRUE(b8::Is_private_folder(State.Temp_folder));
  for (const Lines& none : {Lines{}, Lines{"-win3"}, Lines{"-a", "-b"}}) {
    Command(none);
    EXPECT_EQ(State.Input_path, "");
  }
  Command({"C:\\work\\prog.bin"});
  EXPECT_EQ(State.Input_path, "C:/work/prog.bin");
}

TEST_F(Program, ATemporaryFolderOthersCanWriteToIsNotUsed) {
  std::string open_folder = dir_.file("open");
  ASSERT_TRUE(plat::CreateDirectories(open_folder));
  ASSERT_EQ(::chmod(open_folder.c_str(), 0777), 0);
  for (const std::string& unsafe :
       {open_folder, std::string("/tmp"), dir_.file("missing"), dir_.write("file", "")}) {
    Command({"/src/prog.bin", "-win0", "/inc", unsafe});
    EXPECT_NE(State.Temp_folder, plat::JoinPath(unsafe, "")) << unsafe;
    EXPECT_TRUE(b8::Is_private_folder(State.Temp_folder)) << unsafe;
    EXPECT_EQ(State.Assembler_source_path, State.Temp_folder + "ASL.QBA");
  }
}

struct ScrambledCase {
  const char* name;
  std::string bytes;
  bool ok;
  Lines lines;
};

class Scrambled : public Program, public ::testing::WithParamInterface<ScrambledCase> {};

TEST_P(Scrambled, FileIsReadOrRefused) {
  std::string path = dir_.write("in.bin", GetParam().bytes);
  Lines list = {"stale"};
  EXPECT_EQ(b8::Read_scrambled_file(path, list), GetParam().ok) << GetParam().name;
  EXPECT_EQ(list, GetParam().lines) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Scrambled,
    ::testing::Values(
        ScrambledCase{"lines", cv::EncodeIntermediate("A = 1\r\nB\nC\rD"), true, {"A = 1", "B", "C", "D"}},
        ScrambledCase{"magic only", cv::EncodeIntermediate(""), true, {}},
        ScrambledCase{"too short", std::string("\x75\xCD\xAC", 3), false, {}},
        ScrambledCase{"another magic", std::string("\x75\xCD\xAC\x02", 4) + "xyz", false, {}},
        ScrambledCase{"plain text", "DEVICE 18F25K22\r\n", false, {}}, ScrambledCase{"empty", "", false, {}}),
    CVTEST_NAME_BY(name));

TEST_F(Program, AMissingFileIsRefusedToo) {
  Lines list;
  EXPECT_FALSE(b8::Read_scrambled_file(dir_.file("none.bin"), list));
  EXPECT_FALSE(b8::Read_scrambled_file("", list));
}

TEST_F(Program, LoadProgramNumbersTheLinesAndAddsAnEmptyOne) {
  State.Input_path = dir_.file("prog.bin");
  EXPECT_FALSE(b8::Load_program());
  EXPECT_EQ(State.Start_message, "    BASIC file not found!");
  State.Start_message.clear();
  dir_.write("prog.bin", "no magic");
  EXPECT_FALSE(b8::Load_program());
  EXPECT_EQ(State.Start_message, "");
  cvtest::Write_scrambled(State.Input_path, "X = 1   \r\n\r\n  Y\t ");
  ASSERT_TRUE(b8::Load_program());
  EXPECT_EQ(State.Line_list, (Lines{"[0]X = 1", "[1]", "[2]  Y", "[3]"}));
  EXPECT_EQ(State.Line_count, 4);
}

// --- The device file ---

class DeviceFile : public Program {
 protected:
  void SetUp() override {
    Program::SetUp();
    State.Input_path = dir_.file("prog.bin");
  }
  void Write(const std::string& text) { cvtest::Write_scrambled(dir_.file("prog.inf"), text); }
  void Write(const cvtest::Device_values& v, const cvtest::Register_list& r = {}) {
    Write(cvtest::Device_file_text(v, r));
  }
};

TEST_F(DeviceFile, ValuesByPositionAndTheMemoryMap) {
  cvtest::Device_values v;
  v.ram_banks = 4;
  Write(v);
  ASSERT_TRUE(b8::Read_device_file());
  EXPECT_EQ(State.RAM_limit, 0x600);
  EXPECT_EQ(State.ROM_size, 0x8000);
  EXPECT_EQ(State.EEPROM_size, 0x100u);
  EXPECT_EQ(State.RAM_bank_count, 4);
  EXPECT_EQ(State.Access_RAM_top, 0x5Fu);
  EXPECT_EQ(State.Access_SFR_start, 0xF60u);
  EXPECT_EQ(State.EEPROM_start, 0xF00000u);
  EXPECT_TRUE(State.Debug_flag);
  EXPECT_EQ(State.Call_form, 2);
  EXPECT_TRUE(State.Scratch_list.empty());
  const b8::Bank_range expected[] = {{0x60, 255}, {256, 511}, {512, 767}, {768, 1023}, {0, 0}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(State.Bank_ranges[i].First, expected[i].First) << i;
    EXPECT_EQ(State.Bank_ranges[i].Last, expected[i].Last) << i;
  }
  EXPECT_EQ(State.RAM_top, 1023u);
}

TEST_F(DeviceFile, OneBankLeavesTheOthersEmptyAndNoRamTop) {
  cvtest::Device_values v;
  v.ram_banks = 1;
  v.access_top = 0x7F;
  State.RAM_top = 77;
  State.Bank_ranges[3] = {1, 2};
  Write(v);
  ASSERT_TRUE(b8::Read_device_file());
  EXPECT_EQ(State.Bank_ranges[0].First, 0x80u);
  EXPECT_EQ(State.Bank_ranges[0].Last, 255u);
  for (size_t i = 1; i < 16; ++i) EXPECT_EQ(State.Bank_ranges[i].Last, 0u) << i;
  EXPECT_EQ(State.RAM_top, 0u);
  EXPECT_EQ(State.Access_SFR_start, 0xF80u);
}

TEST_F(DeviceFile, NumbersInTheirNotationsAnd65535AsMinusOne) {
  Write(
      "_maxram=0xFFFF\r\n_maxrom=$8000\r\n_ports = "
      "3\r\nx\r\n_adres=0X0A\r\n_eeprom=256\r\n_ram_banks=0x0002\r\n"
      "_maxaccess=0x005F\r\n_lfsr=0x01\r\n\r\n\r\n\r\n\r\n_eeprom_start=junk\r\n_debug=0x00\r\n");
  ASSERT_TRUE(b8::Read_device_file());
  EXPECT_EQ(State.RAM_limit, -1);
  EXPECT_EQ(State.ROM_size, 0x8000);
  EXPECT_EQ(State.EEPROM_size, 256u);
  EXPECT_EQ(State.EEPROM_start, 0u);  // no number
  EXPECT_FALSE(State.Debug_flag);
}

TEST_F(DeviceFile, AMissingCutOrForeignFileIsRefused) {
  EXPECT_FALSE(b8::Read_device_file());
  Write("_maxram=0x0600\r\n_maxrom=0x8000\r\n");  // cut after two values
  EXPECT_FALSE(b8::Read_device_file());
  dir_.write("prog.inf", cvtest::Device_file_text({}, {}));  // not scrambled
  EXPECT_FALSE(b8::Read_device_file());
  EXPECT_EQ(State.Scratch_list, Lines{""});
}

TEST_F(DeviceFile, RegistersOfTheRegisterSection) {
  std::string text = cvtest::Device_file_text({}, {{"PORTB", 0xF81}, {"WREG", 0xFE8}});
  text.insert(text.find("WREG"), "\r\n   \r\n");  // empty lines are skipped
  text += "AFTER=0x0001\r\n";                     // nothing after the end marker
  Write(text);
  State.Next_free_address = 33;
  b8::Append_variable_row("OLD", "OLD", 1, 0, 0, b8::Kind_df_variable);
  b8::Load_hardware_registers();
  EXPECT_EQ(State.Variable_count, 2);
  EXPECT_EQ(b8::Find_variable_row("OLD"), -1);
  EXPECT_EQ(b8::Find_variable_address("PORTB"), 0xF81u);
  EXPECT_EQ(State.Variable_kind[1], b8::Kind_register);
  EXPECT_EQ(State.WREG_address, 0xFE8u);
  EXPECT_EQ(State.Next_free_address, 33u);
  Write("_maxram=0x0600\r\n");  // no register section: no register
  b8::Load_hardware_registers();
  EXPECT_EQ(State.Variable_count, 0);
}

TEST_F(Program, SystemVariablesAreDeclaredOnceAtTheRunningAddress) {
  EXPECT_EQ(b8::System_variable_names().size(), 25u);
  EXPECT_TRUE(b8::Is_system_variable("QB_SV5HHH"));
  EXPECT_FALSE(b8::Is_system_variable("QB_SV8"));
  EXPECT_FALSE(b8::Is_system_variable("QB_SV1HH"));  // QB_SV1 has two bytes only
  State.Current_operand.Name = "keep";
  State.Current_operand.Type_code = b8::Type_word;
  State.Next_free_address = 10;
  b8::Declare_system_variable("QB_SV1");
  b8::Declare_system_variable("QB_SV1");
  EXPECT_EQ(State.Variable_count, 1);
  EXPECT_EQ(State.Variable_address[0], 10);
  EXPECT_EQ(State.Variable_kind[0], b8::Kind_system_variable);
  EXPECT_EQ(State.Variable_type_code[0], b8::Type_byte);
  EXPECT_EQ(State.Next_free_address, 11u);
  EXPECT_EQ(State.Current_operand.Name, "keep");
  EXPECT_EQ(State.Current_operand.Type_code, b8::Type_word);
}

TEST_F(Program, TheWorkingFileGoesInFrontOfTheCode) {
  State.Working_file_path =
      dir_.write("WKNG.QBL", " processor PIC18F25K22\r\n" + std::string(400, 'x') + "\r\nQBCDSTD");
  State.Code_list = {"    Nop"};
  b8::Read_working_file();
  ASSERT_EQ(State.Code_list.size(), 4u);
  EXPECT_EQ(State.Code_list[0], " processor PIC18F25K22");
  EXPECT_EQ(State.Code_list[1].size(), 400u);  // a long line is kept whole
  EXPECT_EQ(State.Code_list[2], "QBCDSTD");
  EXPECT_EQ(State.Code_list[3], "    Nop");
  State.Working_file_path = dir_.file("none");
  b8::Read_working_file();  // a missing file adds nothing (after the bounded wait)
  EXPECT_EQ(State.Code_list.size(), 4u);
}

TEST_F(Program, TheSuccessLine) {
  State.Device_name = "18F25K22";
  State.Code_size = 20;
  State.Arranged_row_count = 25;
  State.Declared_variable_count = 3;
  State.Clock_frequency = 64000000;
  EXPECT_EQ(b8::Success_line(), "18F25K22,20,28,64000000");
}

}  // namespace
