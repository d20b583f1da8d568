// Where the procedures' frames go in RAM next to the variables the program placed itself: a
// frame steps over every Absolute variable with its whole range, whether the variable holds the
// frame's first byte, its last byte or only bytes in between, and no frame item shares a byte
// with a module variable. Each program is compiled by the kit's `Corvane` with the native 8-bit
// toolsuite; the placement is read from the assembler text (its "equ" lines) and the debug
// file's frame records, and gpsim (18F26K22 model) shows that writing the locals leaves the
// Absolute variable as the program set it.
//
// Each case compiles in its own scratch folder, so the cases run in parallel.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "support/Basic_build.h"
#include "support/ParamName.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;

// The build and its debug file, whose frame records show where the locals went.
struct TCompiled : cvtest::Basic_build {
  std::string debug;  // the .idf file
};

TCompiled Compile(const cvtest::ScratchDir& dir, const Lines& program) {
  return TCompiled{cvtest::Build_basic(dir, program), dir.read("prog.idf")};
}

// The RAM items the assembler text names ("L3_U08 equ 28"), by name.
std::map<std::string, uint32_t> RamItems(const std::string& assembler) {
  static const std::regex row(R"(^(\w+) equ (\d+)\s*$)");
  std::map<std::string, uint32_t> items;
  std::smatch m;
  for (const std::string& line : plat::SplitLines(assembler))
    if (std::regex_match(line, m, row)) items[m[1].str()] = static_cast<uint32_t>(std::stoul(m[2].str()));
  return items;
}

struct TFrame {
  uint32_t first = 0;
  uint32_t bytes = 0;
};

// The frame record of a procedure in the debug file (".proc PRI 00032 $00010 00034 $001D 0012 ...").
std::optional<TFrame> FrameOf(const std::string& debug, const std::string& procedure) {
  const std::regex row(
      R"(^\s*\.(?:proc|func) \w+ \d+ \$[0-9A-Fa-f]+ \d+ \$([0-9A-Fa-f]+) ([0-9A-Fa-f]+) \d+ \d+ )" +
      procedure + R"(\s*$)");
  std::smatch m;
  for (const std::string& line : plat::SplitLines(debug))
    if (std::regex_match(line, m, row))
      return TFrame{static_cast<uint32_t>(std::stoul(m[1].str(), nullptr, 16)),
                    static_cast<uint32_t>(std::stoul(m[2].str(), nullptr, 16))};
  return std::nullopt;
}

class FramePlacement : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  }
  cvtest::ScratchDir dir;
};

struct TAbsoluteCase {
  const char* name;
  uint32_t address;    // of the Absolute array A
  uint32_t count;      // its bytes
  uint32_t localSize;  // bytes of the local array the sub fills
};

class FramesOverAbsolute : public FramePlacement, public ::testing::WithParamInterface<TAbsoluteCase> {};

// Main sets A(K) = K + 1, then a sub fills its local array with $AA: A keeps its values, and no
// local of the sub, nor its frame, lies in A's bytes.
TEST_P(FramesOverAbsolute, LeaveTheAbsoluteVariableAsItWas) {
  const TAbsoluteCase& t = GetParam();
  const std::string last = std::to_string(t.localSize - 1);
  const Lines program = {
      "Device = 18F25K22",
      "Clock = 16",
      "Config FOSC = INTIO67, WDTEN = OFF",
      "Dim A(" + std::to_string(t.count) + ") As Byte Absolute " + std::to_string(t.address),
      "Dim Result As Byte Absolute $1F0",
      "Sub Fill()",
      "   Dim L(" + std::to_string(t.localSize) + ") As Byte",
      "   Dim I As Byte",
      "   For I = 0 To " + last,
      "      L(I) = $AA",
      "   Next",
      "   Result = L(" + last + ")",
      "End Sub",
      "Sub Main()",
      "   Dim K As Byte",
      "   For K = 0 To " + std::to_string(t.count - 1),
      "      A(K) = K + 1",
      "   Next",
      "   Fill()",
      "   While True",
      "   End While",
      "End Sub"};
  const TCompiled c = Compile(dir, program);
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  const uint32_t end = t.address + t.count;  // one past A

  for (const auto& [name, address] : RamItems(c.assembler))
    if (name[0] == 'L') {
      EXPECT_TRUE(address < t.address || address >= end) << name << " at " << address;
    }
  for (const char* procedure : {"Fill", "Main"}) {
    const std::optional<TFrame> frame = FrameOf(c.debug, procedure);
    ASSERT_TRUE(frame.has_value()) << procedure << "\n" << c.debug;
    EXPECT_TRUE(frame->first + frame->bytes <= t.address || frame->first >= end)
        << procedure << "'s frame at " << frame->first << ", " << frame->bytes << " bytes";
  }

  std::vector<std::string> commands = {"break c 400000", "run", "reg(0x1F0)"};
  for (uint32_t k = 0; k < t.count; ++k) commands.push_back("reg(" + std::to_string(t.address + k) + ")");
  const cvtest::SimResult run = cvtest::Simulate(dir.path(), "p18f26k22", c.hexPath, commands);
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Reg(0x1F0), 0xAA) << run.output;
  for (uint32_t k = 0; k < t.count; ++k) EXPECT_EQ(run.Reg(t.address + k), k + 1) << "A(" << k << ")";
}

// The sub's frame is the first one placed, at the start of user RAM (25 in these programs).
INSTANTIATE_TEST_SUITE_P(Cases, FramesOverAbsolute,
                         ::testing::Values(
                             // The frame (25 to 275) covers the whole of A and ends after it.
                             TAbsoluteCase{"FrameAcrossTheVariable", 0x100, 16, 250},
                             // A holds the frame's first byte.
                             TAbsoluteCase{"VariableAtTheFramesStart", 25, 4, 8},
                             // A holds the frame's last bytes only.
                             TAbsoluteCase{"VariableAtTheFramesEnd", 54, 4, 30}),
                         CVTEST_NAME_BY(name));

// With an interrupt handler the ordinary frames follow the handlers' frames in RAM, further up
// than frame placement counts: a frame clear of A by that count still lands on it, unless the
// whole class moves past A.
TEST_F(FramePlacement, FramesAfterAnInterruptHandlersFrameStayOffAbsoluteVariables) {
  const TCompiled c = Compile(dir, {"Device = 18F25K22",
                                    "Clock = 16",
                                    "Config FOSC = INTIO67, WDTEN = OFF",
                                    "Dim A(4) As Byte Absolute $30",
                                    "Dim Result As Byte Absolute $1F0",
                                    "Dim Ticks As Byte Volatile",
                                    "Interrupt OnTimer2(2)",
                                    "   Dim Q(6) As Byte",
                                    "   Dim J As Byte",
                                    "   TMR2IF = 0",
                                    "   For J = 0 To 5",
                                    "      Q(J) = Ticks",
                                    "   Next",
                                    "   Ticks = Q(2) + 1",
                                    "End Interrupt",
                                    "Sub Fill()",
                                    "   Dim L(8) As Byte",
                                    "   Dim I As Byte",
                                    "   For I = 0 To 7",
                                    "      L(I) = $AA",
                                    "   Next",
                                    "   Result = L(7)",
                                    "End Sub",
                                    "Sub Main()",
                                    "   Dim K As Byte",
                                    "   For K = 0 To 3",
                                    "      A(K) = K + 1",
                                    "   Next",
                                    "   Enable(OnTimer2)",
                                    "   Fill()",
                                    "   While True",
                                    "   End While",
                                    "End Sub"});
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  for (const auto& [name, address] : RamItems(c.assembler)) {
    if (name[0] == 'L') {
      EXPECT_TRUE(address < 0x30 || address >= 0x34) << name << " at " << address;
    }
  }
  const cvtest::SimResult run = cvtest::Simulate(
      dir.path(), "p18f26k22", c.hexPath,
      {"break c 200000", "run", "reg(0x1F0)", "reg(0x30)", "reg(0x31)", "reg(0x32)", "reg(0x33)"});
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Reg(0x1F0), 0xAA) << run.output;
  for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(run.Reg(0x30 + k), k + 1) << "A(" << k << ")";
}

// A Main without locals of its own beside a callee with locals and a module variable: Main's
// temporaries go to the working registers and the module variables after every frame, so no
// frame item (parameter, local, result) shares a byte with a module variable, and the module
// variable keeps what the callee adds to it.
TEST_F(FramePlacement, NoFrameItemSharesAByteWithAModuleVariable) {
  const TCompiled c = Compile(dir, {"Device = 18F25K22",
                                    "Clock = 16",
                                    "Config FOSC = INTIO67, WDTEN = OFF",
                                    "Dim Total As Word",
                                    "Dim Result As Byte Absolute $100",
                                    "Dim Result2 As Byte Absolute $101",
                                    "Function Twice(N As Byte) As Byte",
                                    "   Twice = N * 2",
                                    "End Function",
                                    "Sub Bump(ByVal N As Byte)",
                                    "   Dim Local1 As Byte",
                                    "   Local1 = N + 1",
                                    "   Total = Total + Local1",
                                    "End Sub",
                                    "Sub Main()",
                                    "   Total = 1000",
                                    "   Bump(3)",
                                    "   Result = Twice(3) + Twice(4)",
                                    "   Result2 = Total.Byte0",
                                    "   While True",
                                    "   End While",
                                    "End Sub"});
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  const std::map<std::string, uint32_t> items = RamItems(c.assembler);
  std::map<uint32_t, std::string> module;
  for (const auto& [name, address] : items)
    if (name[0] == 'M') module[address] = name;
  ASSERT_FALSE(module.empty()) << c.assembler;
  for (const auto& [name, address] : items) {
    if (name[0] != 'L' && name[0] != 'P' && name[0] != 'F') continue;
    EXPECT_EQ(module.count(address), 0u) << name << " shares " << address << " with " << module[address];
  }
  const cvtest::SimResult run = cvtest::Simulate(dir.path(), "p18f26k22", c.hexPath,
                                                 {"break c 200000", "run", "reg(0x100)", "reg(0x101)"});
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Reg(0x100), 14) << run.output;
  EXPECT_EQ(run.Reg(0x101), (1000 + 4) & 0xFF) << run.output;
}

}  // namespace
