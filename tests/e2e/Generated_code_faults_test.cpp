// Faults the examples met on the simulated chip, each kept by the smallest program that shows it:
// the programs are compiled by the kit's `Corvane` with the native 8-bit toolsuite and run in
// gpsim on the 18F26K22 model (the 18F25K22's core and registers), which reports the port
// registers and the result bytes the programs leave at fixed addresses.
//
// Each case compiles in its own scratch folder, so the cases run in parallel.
#include <gtest/gtest.h>

#include <cstdint>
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

// The head every program starts with, then its own lines, then the endless loop of Main.
Lines Program(const Lines& declarations, const Lines& body) {
  Lines all = {"Device = 18F25K22", "Clock = 16", "Config FOSC = INTIO67, WDTEN = OFF"};
  all.insert(all.end(), declarations.begin(), declarations.end());
  all.push_back("Sub Main()");
  for (const std::string& line : body) all.push_back("   " + line);
  all.insert(all.end(), {"   While True", "   End While", "End Sub"});
  return all;
}

const Lines kResults = {"Dim Result As Byte Absolute $100", "Dim Result2 As Byte Absolute $101",
                        "Dim Result3 As Byte Absolute $102", "Dim Result4 As Byte Absolute $103"};

Lines With(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class GeneratedCode : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  }
  cvtest::SimResult Run(const cvtest::Basic_build& c, const Lines& commands) {
    Lines all = {"break c 200000", "run"};
    all.insert(all.end(), commands.begin(), commands.end());
    return cvtest::Simulate(dir.path(), "p18f26k22", c.hexPath, all);
  }
  cvtest::ScratchDir dir;
};

// One bit stored into a whole device register changes that bit only: the register's other bits
// keep what the byte stores before left there.
TEST_F(GeneratedCode, OneBitStoresToADeviceRegisterKeepItsOtherBits) {
  const cvtest::Basic_build c =
      cvtest::Build_basic(dir, Program({}, {"TRISB = $FF", "TRISB.0 = 0", "LATB = $0F", "LATB.7 = 1",
                                            "LATB.1 = 0", "TRISB.6 = 0", "TRISB.6 = 1"}));
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  const cvtest::SimResult run = Run(c, {"reg(0xF8A)", "reg(0xF93)"});
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Named("trisb"), 0xFE) << run.output;
  EXPECT_EQ(run.Named("latb"), 0x8D) << run.output;
}

// A port pin handed to a ByRef Bit parameter: the callee writes and reads that pin, next to a bit
// of an ordinary variable handed the same way.
TEST_F(GeneratedCode, APortPinReachesAByRefBitParameterByItsAddress) {
  const Lines declarations =
      With(kResults, {"Dim Flags As Byte", "Sub SetIt(ByRef pPin As Bit)", "   pPin = 1", "End Sub",
                      "Sub ClearIt(ByRef pPin As Bit)", "   pPin = 0", "End Sub",
                      "Function IsSet(ByRef pPin As Bit) As Byte", "   IsSet = 0", "   If pPin = 1 Then",
                      "      IsSet = 1", "   End If", "End Function"});
  const cvtest::Basic_build c =
      cvtest::Build_basic(dir, Program(declarations, {"TRISB = 0", "LATB = $01", "Flags = 0", "SetIt(LATB.3)",
                                                      "ClearIt(LATB.0)", "SetIt(Flags.5)", "Result = Flags",
                                                      "Result2 = IsSet(LATB.3)", "Result3 = IsSet(LATB.0)"}));
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  const cvtest::SimResult run = Run(c, {"reg(0x100)", "reg(0x101)", "reg(0x102)", "reg(0xF8A)"});
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Named("latb"), 0x08) << "bit 3 set and bit 0 cleared through the parameter";
  EXPECT_EQ(run.Reg(0x100), 0x20) << "the variable's bit 5";
  EXPECT_EQ(run.Reg(0x101), 1) << "the set pin read back through the parameter";
  EXPECT_EQ(run.Reg(0x102), 0) << "the cleared pin read back through the parameter";
}

// The address of a sub stored into a word: the program compiles and the word holds the sub's
// entry, the address the assembler's listing gives its label.
TEST_F(GeneratedCode, TheAddressOfASubFitsAWord) {
  const cvtest::Basic_build c =
      cvtest::Build_basic(dir, Program({"Dim Later As Word Absolute $100", "Dim Count As Byte", "Sub Tick()",
                                        "   Count = Count + 1", "End Sub"},
                                       {"Tick()", "Later = AddressOf(Tick)"}));
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  std::string listing;
  ASSERT_TRUE(plat::ReadFileBytes(plat::ChangeFileExt(c.hexPath, ".lst"), listing));
  // The symbol table at the listing's end: "PROC_TICK_0   00000024".
  std::smatch m;
  ASSERT_TRUE(std::regex_search(listing, m, std::regex(R"(PROC_TICK_\d+\s+([0-9A-Fa-f]{8}))"))) << listing;
  const int entry = static_cast<int>(std::stoul(m[1].str(), nullptr, 16));
  ASSERT_GT(entry, 0);
  const cvtest::SimResult run = Run(c, {"reg(0x100)", "reg(0x101)"});
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Reg(0x100), entry & 0xFF) << run.output;
  EXPECT_EQ(run.Reg(0x101), (entry >> 8) & 0xFF) << run.output;
}

// A string assigned and then compared with literals in the same sub: the equal literal and the
// different ones (shorter, longer, one character apart) each give their own answer.
TEST_F(GeneratedCode, AStringAssignedThenComparedInOneSub) {
  const cvtest::Basic_build c = cvtest::Build_basic(
      dir, Program(With(kResults, {"Dim Text As String(12)"}),
                   {"Result = 0", "Result2 = 0", "Result3 = 0", "Result4 = 0", "Text = \"abc\"",
                    "If Text = \"abc\" Then", "   Result = 1", "End If", "If Text = \"ab\" Then",
                    "   Result2 = 1", "End If", "If Text = \"abcd\" Then", "   Result3 = 1", "End If",
                    "If Text <> \"abd\" Then", "   Result4 = 1", "End If"}));
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  const cvtest::SimResult run = Run(c, {"reg(0x100)", "reg(0x101)", "reg(0x102)", "reg(0x103)"});
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Reg(0x100), 1) << "equal";
  EXPECT_EQ(run.Reg(0x101), 0) << "a shorter literal";
  EXPECT_EQ(run.Reg(0x102), 0) << "a longer literal";
  EXPECT_EQ(run.Reg(0x103), 1) << "one character apart";
}

// A store to a port pin goes to the pin's latch (the default of write_to_latch): the port's
// read-modify-write would read the input pins and clear the latch bits set before.
TEST_F(GeneratedCode, APortPinStoreWritesTheLatch) {
  const cvtest::Basic_build c =
      cvtest::Build_basic(dir, Program({}, {"TRISB = $FF", "LATB = $F0", "PORTB.1 = 1", "PORTB.4 = 0"}));
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  std::string assembly;
  ASSERT_TRUE(plat::ReadFileBytes(plat::ChangeFileExt(c.hexPath, ".asm"), assembly));
  // The bit stores name LATB's address (3978), never PORTB's (3969).
  EXPECT_EQ(assembly.find("_C3969_"), std::string::npos) << assembly;
  const cvtest::SimResult run = Run(c, {"reg(0xF8A)"});
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Named("latb"), 0xE2) << run.output;
}

}  // namespace
