// A tiny program built the way the back end builds one: the emitters and moves write the code in
// pass 4, the writer writes the front part with the real device include file, the two are joined
// and assembled by gpasm, and gpsim runs the image and shows what landed in RAM. This is where a
// missing or superfluous bank selection shows: a value in the wrong bank.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/runtime/Library_18.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/Backend8Setup.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using b8::State;
using namespace b8;

class AssembledProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    cvtest::Reset_backend8_state();
    ASSERT_TRUE(cvtest::Load_registers_from_device_header("18f25k22"));
    b8::Clear_routine_texts();
    State.Include_folder = "/usr/share/gputils/header/";
    State.Temp_folder = dir_.path() + "/";
    State.Working_file_path = State.Temp_folder + "WKNG.QBL";
  }

  // The front part in front of the code, and the driver's end lines behind it.
  std::string Source() {
    Emit_line(" LIST");
    Emit_line("QB#ASMEND");
    Emit_line("    END");
    EXPECT_TRUE(b8::Write_assembler_file());
    std::string front = dir_.read("WKNG.QBL");
    std::vector<std::string> lines = plat::SplitLines(front);
    lines.insert(lines.end(), State.Code_list.begin(), State.Code_list.end());
    return plat::JoinLinesCrLf(lines);
  }

  cvtest::ScratchDir dir_;
};

TEST_F(AssembledProgram, MovesPutTheirValuesIntoRam) {
  cvtest::Var("cnt", 0x30);
  cvtest::Var("flag", 0x31);
  cvtest::Var("total", 0x60, 2);  // bank 0 above the access RAM
  cvtest::Var("b0", 0x80);
  cvtest::Var("b0b", 0x81);
  cvtest::Var("b0c", 0x82);
  cvtest::Var("fl", 0x140, 4);  // bank 1
  cvtest::Var("bits1", 0x150);
  cvtest::Var("far", 0x210, 4);  // bank 2
  cvtest::Var("b2x", 0x230);
  cvtest::Var("bits2", 0x250);
  cvtest::Var("far2", 0x320, 4);  // bank 3

  Move_CB("55", "cnt");
  Move_CW("4660", "total");
  Move_CD("305419896", "far");
  Move_WD("total", "far2");
  Move_CF("1.5", "fl");
  Move_CT("1", "bits1", 3);
  Move_TT("bits1", 3, "bits2", 5);  // bank 1 to bank 2 through the DC flag
  Move_BT("cnt", "bits2", 0);
  Move_DB("far", "b0");
  // Two paths that meet at a label: the taken one selects bank 2 and jumps, the other falls
  // through in bank 0. After the label bank 0 must be selected again before b0c is written.
  Move_CT("1", "flag", 0);
  Emit_BTFSS("flag", 0);
  Emit_line("    bra ELSE_PATH");
  Move_CB("7", "b2x");
  Emit_line("    bra JOIN");
  Emit_label("ELSE_PATH");
  Move_CB("9", "b0b");
  Emit_label("JOIN");
  Move_CB("5", "b0c");
  Reset_bank();
  Emit_label("QB_TEST_END");
  Emit_line("    bra QB_TEST_END");

  cvtest::AssembleResult a = cvtest::Assemble(dir_.path(), "ASL", Source());
  ASSERT_TRUE(a.Ok()) << a.output;
  EXPECT_TRUE(a.errorFile.empty()) << a.output;
  ASSERT_TRUE(a.symbols.count("QB_TEST_END"));
  EXPECT_EQ(a.symbols["cnt"], 0x30u);  // the writer's equates reached the assembler

  char stop[32];
  std::snprintf(stop, sizeof stop, "break e 0x%x", a.symbols["QB_TEST_END"]);
  std::vector<std::string> commands = {stop, "break c 100000", "run"};
  const uint32_t shown[] = {0x18,  0x30,  0x31,  0x60,  0x61,  0x80,  0x81,  0x82,
                            0x140, 0x141, 0x142, 0x143, 0x150, 0x210, 0x211, 0x212,
                            0x213, 0x230, 0x250, 0x282, 0x320, 0x321, 0x322, 0x323};
  for (uint32_t r : shown) commands.push_back("reg(" + std::to_string(r) + ")");
  cvtest::SimResult s = cvtest::Simulate(dir_.path(), "p18f26k22", a.hexPath, commands);
  ASSERT_TRUE(s.ran) << s.output;

  struct Expect {
    uint32_t address;
    uint8_t value;
    const char* what;
  };
  const Expect expected[] = {
      {0x18, 0x40, "QB_SV7: rounding switched on after the start label"},
      {0x30, 55, "byte constant"},
      {0x31, 0x01, "bit constant"},
      {0x60, 0x34, "word constant, low byte"},
      {0x61, 0x12, "word constant, high byte"},
      {0x210, 0x78, "dword constant, byte 0"},
      {0x211, 0x56, "dword constant, byte 1"},
      {0x212, 0x34, "dword constant, byte 2"},
      {0x213, 0x12, "dword constant, byte 3"},
      {0x320, 0x34, "word into dword, byte 0"},
      {0x321, 0x12, "word into dword, byte 1"},
      {0x322, 0x00, "word into dword, byte 2 cleared"},
      {0x323, 0x00, "word into dword, byte 3 cleared"},
      {0x140, 127, "float 1.5, exponent"},
      {0x141, 64, "float 1.5, sign and high mantissa"},
      {0x142, 0, "float 1.5, middle mantissa"},
      {0x143, 0, "float 1.5, low mantissa"},
      {0x150, 0x08, "bit 3 set in bank 1"},
      {0x250, 0x21, "bit 5 copied into bank 2, bit 0 from the byte"},
      {0x80, 0x78, "low byte of the dword"},
      {0x230, 7, "the taken path wrote in bank 2"},
      {0x81, 0, "the other path did not run"},
      {0x82, 5, "after the join the write lands in bank 0"},
      {0x282, 0, "and not in bank 2"},
  };
  for (const Expect& e : expected) {
    std::optional<uint8_t> v = s.Reg(e.address);
    ASSERT_TRUE(v.has_value()) << e.what << "\n" << s.output;
    EXPECT_EQ(int(*v), int(e.value)) << e.what << " (0x" << std::hex << e.address << ")";
  }
}

TEST_F(AssembledProgram, FrontPartWithVectorsAndEepromAssembles) {
  State.Bootloader_mode = 0;
  State.High_interrupt_used = true;
  State.High_interrupt_label = "HIGH_ISR";
  State.Clock_frequency = 16000000;
  State.Watchdog_on = true;
  Request_routine(Routine::Eeprom_flag);
  State.EEPROM_start = 0xF00000;
  State.Eeprom_data = {"1", "2", "HIGH_ISR&255", "HIGH_ISR>>8"};
  State.Eeprom_count = 4;
  Emit_label("HIGH_ISR");
  Emit_RETFIE();
  cvtest::AssembleResult a = cvtest::Assemble(dir_.path(), "ASL", Source());
  ASSERT_TRUE(a.Ok()) << a.output;
  // The vector markers assemble to NOPs until the optimiser replaces them; the start label
  // follows the high-priority vector at 0x08.
  EXPECT_EQ(a.symbols["QBCDSTD"], 0x0Au);
  std::string hex;
  ASSERT_TRUE(plat::ReadFileBytes(a.hexPath, hex));
  EXPECT_NE(hex.find(":0200000400F00A"), std::string::npos) << hex;  // EEPROM data at 0xF00000
}

}  // namespace
