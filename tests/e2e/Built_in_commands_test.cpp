// The built-in commands on the chip (pins, flow words, bounds, addresses): programs compiled by
// the kit's `Corvane` with the native 8-bit toolsuite run in gpsim on the 18F26K22 model (the
// 18F25K22's core and registers), which reports the port's latch and direction registers and the
// result bytes the programs leave at fixed addresses.
//
// Each case compiles in its own scratch folder, so the cases run in parallel.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "support/Basic_build.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;

class BuiltInCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  }
  cvtest::ScratchDir dir;
};

// The blink example toggles RB0 every half second: 2,000,000 instruction cycles at 16 MHz.
TEST_F(BuiltInCommands, TheBlinkExampleTogglesItsLatchBit) {
  std::string source;
  ASSERT_TRUE(plat::ReadFileBytes(plat::JoinPath(cvtest::SourceDir(), "examples/blink.bas"), source));
  const cvtest::Basic_build c = cvtest::Build_basic_file(dir, dir.write("blink.bas", source));
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  auto at = [&](uint64_t cycles) {
    return cvtest::Simulate(dir.path(), "p18f26k22", c.hexPath,
                            {"break c " + std::to_string(cycles), "run", "reg(0xF8A)", "reg(0xF93)"});
  };
  const cvtest::SimResult first = at(1000000);
  const cvtest::SimResult second = at(3000000);
  const cvtest::SimResult third = at(5000000);
  ASSERT_TRUE(first.Named("trisb")) << first.output;
  EXPECT_EQ(*first.Named("trisb") & 1, 0) << "RB0 is an output";
  EXPECT_EQ(first.Named("latb"), 0x01) << first.output;
  EXPECT_EQ(second.Named("latb"), 0x00) << second.output;
  EXPECT_EQ(third.Named("latb"), 0x01) << third.output;
}

// Each pin command changes its own pin's bits and leaves the port's other pins alone; RETURN,
// EXIT and CONTINUE leave their procedure or loop where the program says.
TEST_F(BuiltInCommands, PinsAndFlowWordsRunOnTheChip) {
  const Lines program = {"Device = 18F25K22",
                         "Clock = 16",
                         "Config FOSC = INTIO67, WDTEN = OFF",
                         "Dim Result As Byte Absolute $100",
                         "Dim Result2 As Byte Absolute $101",
                         "Dim Result3 As Byte Absolute $102",
                         "Dim I As Byte",
                         "Dim S As Byte",
                         "Sub Store(N As Byte)",
                         "   Result2 = N",
                         "   If N > 3 Then",
                         "      Return",
                         "   End If",
                         "   Result2 = N + 100",
                         "End Sub",
                         "Sub Early(N As Byte)",
                         "   If N > 3 Then",
                         "      Exit Sub",
                         "   End If",
                         "   Result3 = N",
                         "End Sub",
                         "Sub Main()",
                         "   LATB = $F0",
                         "   TRISB = $FF",
                         "   S = 0",
                         "   For I = 1 To 10",
                         "      If I = 3 Then",
                         "         Continue For",
                         "      End If",
                         "      If I = 6 Then",
                         "         Exit For",
                         "      End If",
                         "      S = S + I",
                         "   Next",
                         "   Result = S",
                         "   Store(2)",
                         "   Store(9)",
                         "   Early(2)",
                         "   Early(7)",
                         "   High(PORTB.1)",
                         "   Low(PORTB.7)",
                         "   Low(PORTB.2)",
                         "   Toggle(PORTB.2)",
                         "   Toggle(PORTB.6)",
                         "   Output(PORTB.3)",
                         "   Input(PORTB.3)",
                         "   Output(PORTB.4)",
                         "   While True",
                         "   End While",
                         "End Sub"};
  const cvtest::Basic_build c = cvtest::Build_basic(dir, program);
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  const cvtest::SimResult run = cvtest::Simulate(
      dir.path(), "p18f26k22", c.hexPath,
      {"break c 200000", "run", "reg(0x100)", "reg(0x101)", "reg(0x102)", "reg(0xF8A)", "reg(0xF93)"});
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Reg(0x100), 1 + 2 + 4 + 5) << "CONTINUE skips 3, EXIT leaves at 6";
  EXPECT_EQ(run.Reg(0x101), 9) << "RETURN left Store(9) before its second store";
  EXPECT_EQ(run.Reg(0x102), 2) << "EXIT SUB left Early(7) before its store";
  // Latch: $F0, bit 1 set, bit 7 cleared, bit 2 cleared then toggled, bit 6 toggled off.
  EXPECT_EQ(run.Named("latb"), 0x36);
  // Direction: bits 1, 7, 2 and 6 made outputs by High, Low and Toggle, bit 3 back to an input, bit 4
  // an output; bits 0 and 5 stay inputs.
  EXPECT_EQ(run.Named("trisb"), 0x29);
}

// The pin commands on a pin passed to a ByRef Bit parameter reach the port through its address
// and the bit number: the same steps on the same pins as the direct form above leave the same
// latch and direction bits.
TEST_F(BuiltInCommands, PinCommandsThroughAReferenceParameter) {
  const Lines program = {"Device = 18F25K22",
                         "Clock = 16",
                         "Config FOSC = INTIO67, WDTEN = OFF",
                         "Sub SetHigh(ByRef pPin As Bit)",
                         "   High(pPin)",
                         "End Sub",
                         "Sub SetLow(ByRef pPin As Bit)",
                         "   Low(pPin)",
                         "End Sub",
                         "Sub Flip(ByRef pPin As Bit)",
                         "   Toggle(pPin)",
                         "End Sub",
                         "Sub MakeInput(ByRef pPin As Bit)",
                         "   Input(pPin)",
                         "End Sub",
                         "Sub MakeOutput(ByRef pPin As Bit)",
                         "   Output(pPin)",
                         "End Sub",
                         "Sub Main()",
                         "   LATB = $F0",
                         "   TRISB = $FF",
                         "   SetHigh(PORTB.1)",
                         "   SetLow(PORTB.7)",
                         "   SetLow(PORTB.2)",
                         "   Flip(PORTB.2)",
                         "   Flip(PORTB.6)",
                         "   MakeOutput(PORTB.3)",
                         "   MakeInput(PORTB.3)",
                         "   MakeOutput(PORTB.4)",
                         "   While True",
                         "   End While",
                         "End Sub"};
  const cvtest::Basic_build c = cvtest::Build_basic(dir, program);
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  const cvtest::SimResult run = cvtest::Simulate(dir.path(), "p18f26k22", c.hexPath,
                                                 {"break c 200000", "run", "reg(0xF8A)", "reg(0xF93)"});
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Named("latb"), 0x36);
  EXPECT_EQ(run.Named("trisb"), 0x29);
}

// A bit of the latch is a pin as well: the commands on LATB pins (named or through an alias)
// write the latch bit and make the port's pin an output or input, like the same commands on the
// PORTB pins above; a store into a port pin goes to its latch.
TEST_F(BuiltInCommands, PinCommandsOnLatchBits) {
  const Lines program = {"Device = 18F25K22",
                         "Clock = 16",
                         "Config FOSC = INTIO67, WDTEN = OFF",
                         "Dim Led As LATB.6",
                         "Sub Main()",
                         "   LATB = $F0",
                         "   TRISB = $FF",
                         "   High(LATB.1)",
                         "   Low(LATB.7)",
                         "   Low(LATB.2)",
                         "   Toggle(LATB.2)",
                         "   Toggle(Led)",
                         "   Output(LATB.3)",
                         "   Input(LATB.3)",
                         "   Output(LATB.4)",
                         "   PORTB.0 = 1",
                         "   While True",
                         "   End While",
                         "End Sub"};
  const cvtest::Basic_build c = cvtest::Build_basic(dir, program);
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  const cvtest::SimResult run = cvtest::Simulate(dir.path(), "p18f26k22", c.hexPath,
                                                 {"break c 200000", "run", "reg(0xF8A)", "reg(0xF93)"});
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Named("latb"), 0x37) << "the PORTB steps' latch, and bit 0 stored through the port";
  EXPECT_EQ(run.Named("trisb"), 0x29);
}

// UBOUND of an array, of a sized string and of an open array parameter (its hidden bound), BITOF
// of a bit declared over a byte, and ADDRESSOF of a variable at a fixed address.
TEST_F(BuiltInCommands, BoundsBitMasksAndAddressesOnTheChip) {
  const Lines program = {"Device = 18F25K22",
                         "Clock = 16",
                         "Config FOSC = INTIO67, WDTEN = OFF",
                         "Dim Result As Byte Absolute $100",
                         "Dim Result2 As Byte Absolute $101",
                         "Dim Result3 As Byte Absolute $102",
                         "Dim Result4 As Byte Absolute $103",
                         "Dim Result5 As Word Absolute $104",
                         "Dim Table(7) As Byte",
                         "Dim Text As String(12)",
                         "Dim Flags As Byte",
                         "Dim Ready As Flags.5",
                         "Dim W As Word Absolute $110",
                         "Sub Count(ByRef pItems() As Byte)",
                         "   Result4 = UBound(pItems)",
                         "End Sub",
                         "Sub Main()",
                         "   Result = UBound(Table)",
                         "   Result2 = UBound(Text)",
                         "   Result3 = BitOf(Ready)",
                         "   Count(Table)",
                         "   Result5 = AddressOf(W)",
                         "   While True",
                         "   End While",
                         "End Sub"};
  const cvtest::Basic_build c = cvtest::Build_basic(dir, program);
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  const cvtest::SimResult run = cvtest::Simulate(dir.path(), "p18f26k22", c.hexPath,
                                                 {"break c 200000", "run", "reg(0x100)", "reg(0x101)",
                                                  "reg(0x102)", "reg(0x103)", "reg(0x104)", "reg(0x105)"});
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Reg(0x100), 6) << "seven elements, the highest index 6";
  EXPECT_EQ(run.Reg(0x101), 12);
  EXPECT_EQ(run.Reg(0x102), 0x20) << "the mask of bit 5";
  EXPECT_EQ(run.Reg(0x103), 6) << "the bound handed to the open array";
  EXPECT_EQ(run.Reg(0x104), 0x10);
  EXPECT_EQ(run.Reg(0x105), 0x01);
}

// ADDRESSOF of a ByRef parameter is the address the parameter holds: the caller's variable's. Both
// code walks take no temporary for it (the compile stopped with "Working register allocation
// failure" when the preparing walk reserved one).
TEST_F(BuiltInCommands, AddressOfAReferenceParameterIsTheCallersVariable) {
  const Lines program = {"Device = 18F25K22",
                         "Clock = 16",
                         "Config FOSC = INTIO67, WDTEN = OFF",
                         "Dim Where As Word Absolute $104",
                         "Dim Again As Word Absolute $106",
                         "Dim Value As Byte Absolute $123",
                         "Dim Count As Word Absolute $140",
                         "Sub Locate(ByRef P As Byte)",
                         "   Where = AddressOf(P)",
                         "End Sub",
                         "Sub LocateWord(ByRef Q As Word)",
                         "   Again = AddressOf(Q)",
                         "End Sub",
                         "Sub Main()",
                         "   Locate(Value)",
                         "   LocateWord(Count)",
                         "   While True",
                         "   End While",
                         "End Sub"};
  const cvtest::Basic_build c = cvtest::Build_basic(dir, program);
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  const cvtest::SimResult run =
      cvtest::Simulate(dir.path(), "p18f26k22", c.hexPath,
                       {"break c 200000", "run", "reg(0x104)", "reg(0x105)", "reg(0x106)", "reg(0x107)"});
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Reg(0x104), 0x23);
  EXPECT_EQ(run.Reg(0x105), 0x01);
  EXPECT_EQ(run.Reg(0x106), 0x40);
  EXPECT_EQ(run.Reg(0x107), 0x01);
}

// ERASE of open array parameters: the sub clears as many bytes as the bound its caller handed
// over, computed at run time, and nothing beyond. Each array is fenced by bytes that must keep
// their values.
TEST_F(BuiltInCommands, EraseOfAnOpenArrayClearsItsElementsOnly) {
  const Lines program = {"Device = 18F25K22",
                         "Clock = 16",
                         "Config FOSC = INTIO67, WDTEN = OFF",
                         "Dim Before As Byte Absolute $100",
                         "Dim Table(6) As Byte Absolute $101",
                         "Dim After As Byte Absolute $107",
                         "Dim Words(3) As Word Absolute $108",
                         "Dim Last As Byte Absolute $10E",
                         "Dim Small(2) As Byte Absolute $110",
                         "Dim Tail As Byte Absolute $112",
                         "Dim I As Byte",
                         "Sub Clear(ByRef pItems() As Byte)",
                         "   Erase(pItems)",
                         "End Sub",
                         "Sub ClearWords(ByRef pItems() As Word)",
                         "   Erase(pItems)",
                         "End Sub",
                         "Sub Main()",
                         "   Before = $55",
                         "   After = $AA",
                         "   Last = $77",
                         "   Tail = $99",
                         "   For I = 0 To 5",
                         "      Table(I) = I + 1",
                         "   Next",
                         "   For I = 0 To 2",
                         "      Words(I) = $1234",
                         "   Next",
                         "   Small(0) = $11",
                         "   Small(1) = $22",
                         "   Clear(Small)",
                         "   Clear(Table)",
                         "   ClearWords(Words)",
                         "   While True",
                         "   End While",
                         "End Sub"};
  const cvtest::Basic_build c = cvtest::Build_basic(dir, program);
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  std::vector<std::string> commands = {"break c 200000", "run"};
  for (uint32_t a = 0x100; a <= 0x112; ++a) {
    char text[16];
    std::snprintf(text, sizeof text, "reg(0x%X)", a);
    commands.push_back(text);
  }
  const cvtest::SimResult run = cvtest::Simulate(dir.path(), "p18f26k22", c.hexPath, commands);
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Reg(0x100), 0x55);
  for (uint32_t a = 0x101; a <= 0x106; ++a) EXPECT_EQ(run.Reg(a), 0) << "Table at " << a;
  EXPECT_EQ(run.Reg(0x107), 0xAA);
  for (uint32_t a = 0x108; a <= 0x10D; ++a) EXPECT_EQ(run.Reg(a), 0) << "Words at " << a;
  EXPECT_EQ(run.Reg(0x10E), 0x77);
  EXPECT_EQ(run.Reg(0x110), 0);
  EXPECT_EQ(run.Reg(0x111), 0);
  EXPECT_EQ(run.Reg(0x112), 0x99) << "the two-element array's neighbour";
}

// A three-byte member array reached through a ByRef structure parameter has no place to store
// bytes at an offset: the clear routine clears its three bytes (the compiler crashed here), and
// the members on both sides keep their values.
TEST_F(BuiltInCommands, EraseOfAThreeByteMemberThroughAReference) {
  const Lines program = {"Device = 18F25K22",
                         "Clock = 16",
                         "Config FOSC = INTIO67, WDTEN = OFF",
                         "Structure TPoint",
                         "   X As Word",
                         "   Tag(3) As Byte",
                         "   Y As Word",
                         "End Structure",
                         "Dim P As TPoint Absolute $100",
                         "Dim After As Byte Absolute $107",
                         "Sub ClearTag(ByRef pP As TPoint)",
                         "   Erase(pP.Tag)",
                         "End Sub",
                         "Sub Main()",
                         "   P.X = $1234",
                         "   P.Tag(0) = 1",
                         "   P.Tag(1) = 2",
                         "   P.Tag(2) = 3",
                         "   P.Y = $5678",
                         "   After = $AA",
                         "   ClearTag(P)",
                         "   While True",
                         "   End While",
                         "End Sub"};
  const cvtest::Basic_build c = cvtest::Build_basic(dir, program);
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  std::vector<std::string> commands = {"break c 200000", "run"};
  for (uint32_t a = 0x100; a <= 0x107; ++a) {
    char text[16];
    std::snprintf(text, sizeof text, "reg(0x%X)", a);
    commands.push_back(text);
  }
  const cvtest::SimResult run = cvtest::Simulate(dir.path(), "p18f26k22", c.hexPath, commands);
  ASSERT_TRUE(run.ran) << run.output;
  const uint8_t want[] = {0x34, 0x12, 0, 0, 0, 0x78, 0x56, 0xAA};
  for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(run.Reg(0x100 + i), want[i]) << "at " << 0x100 + i;
}

}  // namespace
