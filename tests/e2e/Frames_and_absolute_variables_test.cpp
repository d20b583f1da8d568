// Where the procedures' frames go in RAM next to the variables the program placed itself: a
// frame steps over every Absolute variable with its whole range, whether the variable holds the
// frame's first byte, its last byte or only bytes in between, and no frame item shares a byte
// with a module variable. Each program is compiled by the kit's `Corvane` with the native 8-bit
// toolsuite; the placement is read from the assembler text (its "equ" lines) and the debug
// file's frame records, and gpsim (18F26K22 model) shows that writing the locals leaves the
// Absolute variable as the program set it. The debug file's frame and variable records must name
// the bytes the locals really have in RAM, so a debugger shows the values the program stored.
//
// Each case compiles in its own scratch folder, so the cases run in parallel.
#include <gtest/gtest.h>

#include <algorithm>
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

// The frame record of a procedure in the debug file (".proc PRI 00032 $00010 00034 $001D 0012 ...":
// the frame's first byte in hex, its size in decimal).
std::optional<TFrame> FrameOf(const std::string& debug, const std::string& procedure) {
  const std::regex row(
      R"(^\s*\.(?:proc|func|isr) \w+ \d+ \$[0-9A-Fa-f]+ \d+ \$([0-9A-Fa-f]+) (\d+) \d+ \d+ )" + procedure +
      R"(\s*$)");
  std::smatch m;
  for (const std::string& line : plat::SplitLines(debug))
    if (std::regex_match(line, m, row))
      return TFrame{static_cast<uint32_t>(std::stoul(m[1].str(), nullptr, 16)),
                    static_cast<uint32_t>(std::stoul(m[2].str()))};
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

// The addresses of the variable records inside a procedure's record, by name.
std::map<std::string, uint32_t> LocalsOf(const std::string& debug, const std::string& procedure) {
  static const std::regex open(R"(^\s*\.(?:proc|func|isr|event) .* (\w+)\s*$)");
  static const std::regex var(R"(^\s*\.var \w+ \$([0-9A-Fa-f]+) .* (\w+)\s*$)");
  std::map<std::string, uint32_t> locals;
  bool inside = false;
  std::smatch m;
  for (const std::string& line : plat::SplitLines(debug)) {
    if (std::regex_match(line, m, open))
      inside = m[1].str() == procedure;
    else if (plat::Trim(line) == ".end")
      inside = false;
    else if (inside && std::regex_match(line, m, var))
      locals[m[2].str()] = static_cast<uint32_t>(std::stoul(m[1].str(), nullptr, 16));
  }
  return locals;
}

// The RAM item the program stores a constant in ("MOVLW 161" then "MOVWF L5_U08,0"), by the value.
std::optional<std::string> StoredInto(const std::vector<std::string>& asmLines, uint32_t value) {
  static const std::regex store(R"(^\s*MOVWF (\w+),\d\s*$)");
  const std::string load = "MOVLW " + std::to_string(value);
  std::smatch m;
  for (size_t i = 0; i + 1 < asmLines.size(); ++i)
    if (plat::Trim(asmLines[i]) == load && std::regex_match(asmLines[i + 1], m, store)) return m[1].str();
  return std::nullopt;
}

struct TLocalsCase {
  const char* name;
  bool mainHasLocal;
};

class DebugFileFrames : public FramePlacement, public ::testing::WithParamInterface<TLocalsCase> {};

// A handler, a sub with a parameter and locals and Main, with an Absolute array at the first user
// byte that the frames step over: every local's address in the debug file is the address of the
// RAM item the code stores it in, each frame record spans its procedure's locals and the
// temporaries after them (only those for a Main without locals), and on the simulated chip each of those
// bytes holds the value the program stored in that local while the sub spins at the end. A frame also holds
// the temporaries of its procedure's code, after its variables.
TEST_P(DebugFileFrames, GiveEachLocalTheAddressItHasInRam) {
  const TLocalsCase& t = GetParam();
  Lines program = {"Device = 18F25K22",
                   "Clock = 16",
                   "Config FOSC = INTIO67, WDTEN = OFF",
                   "Dim Guard(4) As Byte Absolute 25",
                   "Dim Done As Byte Absolute $1F0",
                   "Dim Ticks As Byte Volatile",
                   "Interrupt OnTimer2(2)",
                   "   Dim Q As Byte",
                   "   Dim R(3) As Byte",
                   "   TMR2IF = 0",
                   "   Q = $B1",
                   "   R(2) = $B2",
                   "   Ticks = Ticks + 1",
                   "End Interrupt",
                   "Sub Spin(ByVal N As Byte)",
                   "   Dim Y As Byte",
                   "   Dim Z(4) As Byte",
                   "   Y = $A1",
                   "   Z(3) = $A2",
                   "   Done = N",
                   "   While True",
                   "   End While",
                   "End Sub",
                   "Sub Main()"};
  if (t.mainHasLocal)
    program.insert(program.end(), {"   Dim K As Byte", "   For K = 0 To 3", "      Guard(K) = K + 1",
                                   "   Next", "   K = $C1"});
  else
    program.insert(program.end(),
                   {"   Guard(0) = 1", "   Guard(1) = 2", "   Guard(2) = 3", "   Guard(3) = 4"});
  program.insert(program.end(),
                 {"   PR2 = 99", "   T2CON = $04", "   TMR2IF = 0", "   TMR2IP = 1", "   TMR2IE = 1",
                  "   Enable(OnTimer2)", "   TMR2IF = 1", "   While Ticks = 0", "   End While",
                  t.mainHasLocal ? "   Spin(K)" : "   Spin($C1)", "End Sub"});
  const TCompiled c = Compile(dir, program);
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  const std::map<std::string, uint32_t> items = RamItems(c.assembler);

  // Each local: its procedure, its name, the byte of it that the program sets and the value.
  struct TLocal {
    const char* procedure;
    const char* name;
    uint32_t element;
    uint32_t value;
    bool storedByConstant;  // a parameter gets its value from the caller's copy
  };
  std::vector<TLocal> locals = {{"OnTimer2", "Q", 0, 0xB1, true},
                                {"OnTimer2", "R", 2, 0xB2, true},
                                {"Spin", "N", 0, 0xC1, false},
                                {"Spin", "Y", 0, 0xA1, true},
                                {"Spin", "Z", 3, 0xA2, true}};
  if (t.mainHasLocal) locals.push_back({"Main", "K", 0, 0xC1, true});

  std::vector<std::string> commands = {"break c 200000", "run", "reg(0x1F0)"};
  std::vector<uint32_t> addresses;
  for (const TLocal& l : locals) {
    const std::map<std::string, uint32_t> records = LocalsOf(c.debug, l.procedure);
    ASSERT_EQ(records.count(l.name), 1u) << l.procedure << "." << l.name << "\n" << c.debug;
    const uint32_t address = records.at(l.name) + l.element;
    addresses.push_back(address);
    EXPECT_TRUE(address < 25 || address >= 29) << l.name << " lies in Guard at " << address;
    if (l.storedByConstant) {
      const std::optional<std::string> item = StoredInto(c.asmLines, l.value);
      ASSERT_TRUE(item.has_value()) << l.name << "\n" << c.assembler;
      ASSERT_EQ(items.count(*item), 1u) << *item;
      EXPECT_EQ(items.at(*item), address) << l.procedure << "." << l.name << " is " << *item;
    }
    commands.push_back("reg(" + std::to_string(address) + ")");
  }

  // Each frame record starts at its procedure's first variable record and spans its variables'
  // bytes, then the temporaries its code uses.
  const std::map<std::string, uint32_t> sizes = {
      {"OnTimer2", 4}, {"Spin", 6}, {"Main", t.mainHasLocal ? 1 : 0}};
  for (const auto& [procedure, bytes] : sizes) {
    const std::optional<TFrame> frame = FrameOf(c.debug, procedure);
    ASSERT_TRUE(frame.has_value()) << procedure << "\n" << c.debug;
    EXPECT_GE(frame->bytes, bytes) << procedure;
    const std::map<std::string, uint32_t> records = LocalsOf(c.debug, procedure);
    if (!records.empty()) {
      uint32_t first = UINT32_MAX;
      for (const auto& [name, address] : records) {
        first = std::min(first, address);
        EXPECT_LT(address, frame->first + frame->bytes) << procedure << "." << name << " after its frame";
      }
      EXPECT_EQ(frame->first, first) << procedure;
    }
  }

  for (uint32_t k = 0; k < 4; ++k) commands.push_back("reg(" + std::to_string(25 + k) + ")");
  const cvtest::SimResult run = cvtest::Simulate(dir.path(), "p18f26k22", c.hexPath, commands);
  ASSERT_TRUE(run.ran) << run.output;
  ASSERT_EQ(run.Reg(0x1F0), 0xC1) << "the sub did not run\n" << run.output;
  for (size_t i = 0; i < locals.size(); ++i)
    EXPECT_EQ(run.Reg(addresses[i]), locals[i].value)
        << locals[i].procedure << "." << locals[i].name << " at " << addresses[i] << "\n"
        << run.output;
  for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(run.Reg(25 + k), k + 1) << "Guard(" << k << ")";
}

INSTANTIATE_TEST_SUITE_P(Cases, DebugFileFrames,
                         ::testing::Values(TLocalsCase{"MainWithALocal", true},
                                           TLocalsCase{"MainWithoutLocals", false}),
                         CVTEST_NAME_BY(name));

}  // namespace
