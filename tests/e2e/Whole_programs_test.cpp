// Whole programs that once gave a wrong result or were refused, each through the kit's console
// compiler `Corvane` with the native 8-bit toolsuite and then run on gpsim's 18F26K22 model (the
// 18F25K22's core and registers). Each program leaves what it computed in RAM at fixed addresses,
// which the simulator reads back after a fixed number of cycles.
//
// A case may bring a module of its own, written beside the program, so a fault that shows only
// across modules is run as a user meets it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/Basic_build.h"
#include "support/ParamName.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;
using Expected = std::vector<std::pair<uint32_t, uint8_t>>;  // RAM address, value

struct TProgramCase {
  const char* name;
  Lines program;       // after the device head
  std::string module;  // name of a module file beside the program, or empty
  Lines moduleText;    // its text
  Expected registers;  // what RAM holds once the program has run
};

Lines Head(const Lines& body) {
  Lines lines = {"Device = 18F25K22", "Clock = 16", "Config FOSC = INTIO67, WDTEN = OFF", ""};
  lines.insert(lines.end(), body.begin(), body.end());
  return lines;
}

class WholePrograms : public ::testing::TestWithParam<TProgramCase> {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  }
  cvtest::ScratchDir dir;
};

TEST_P(WholePrograms, CompileAndLeaveTheirResultsInRam) {
  const TProgramCase& t = GetParam();
  if (!t.module.empty()) dir.write(t.module + ".bas", plat::JoinLinesCrLf(t.moduleText));
  const std::string printed = cvtest::Build_basic(dir, Head(t.program)).printed;
  ASSERT_TRUE(plat::FileExists(dir.file("prog.hex"))) << printed;

  std::vector<std::string> commands = {"break c 200000", "run"};
  for (const auto& [address, value] : t.registers) commands.push_back("reg(" + std::to_string(address) + ")");
  const cvtest::SimResult run = cvtest::Simulate(dir.path(), "p18f26k22", dir.file("prog.hex"), commands);
  ASSERT_TRUE(run.ran) << run.output;
  for (const auto& [address, value] : t.registers)
    EXPECT_EQ(run.Reg(address), value) << "at " << address << "\n" << run.output << "\n" << printed;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholePrograms,
    ::testing::Values(
        // Two buffers of 128 bytes do not fit below $100 beside the system bytes: the second one
        // must be placed above R and Seen, not across them. R is written first and must keep
        // its values while the buffers are filled.
        TProgramCase{
            "BuffersStepOverAnAbsoluteArray",
            {"Dim R(16) As Byte Absolute $100", "Dim Seen(3) As Byte Absolute $110", "Dim A(128) As Byte",
             "Dim B(128) As Byte", "Dim I As Byte", "Sub Main()", "   For I = 0 To 15", "      R(I) = I + 1",
             "   Next", "   For I = 0 To 127", "      A(I) = 200", "      B(I) = I", "   Next",
             "   Seen(0) = B(0)", "   Seen(1) = B(127)", "   Seen(2) = A(127)", "   While True",
             "   End While", "End Sub"},
            "",
            {},
            {{0x100, 1}, {0x107, 8}, {0x10F, 16}, {0x110, 0}, {0x111, 127}, {0x112, 200}}},
        // A program whose main does nothing yet still builds: its image starts and stops.
        TProgramCase{"EmptyMain", {"Sub Main()", "End Sub"}, "", {}, {}},
        // An inline sub's code is copied into its caller; the copy leaves no stray line behind.
        TProgramCase{"InlineSubIsCopiedIntoItsCaller",
                     {"Dim Result As Byte Absolute $100", "Dim Result2 As Byte Absolute $101",
                      "Inline Sub Put()", "   Result = 42", "End Sub", "Sub Main()", "   Put()",
                      "   Result2 = Result + 1", "   While True", "   End While", "End Sub"},
                     "",
                     {},
                     {{0x100, 42}, {0x101, 43}}},
        // A string literal assigned in a module's sub that main calls reaches the string.
        TProgramCase{"StringLiteralAssignedInAModuleSub",
                     {"Imports Txt", "Dim Result As Byte Absolute $100", "Dim Result2 As Byte Absolute $101",
                      "Sub Main()", "   Txt.SetIt()", "   Result = Txt.text_(0)", "   Result2 = Txt.text_(1)",
                      "   While True", "   End While", "End Sub"},
                     "Txt",
                     {"Module Txt", "Public Dim text_ As String", "Public Sub SetIt()", "   text_ = \"ab\"",
                      "End Sub", "End Module"},
                     {{0x100, 'a'}, {0x101, 'b'}}},
        // An element store through an index known only at run time takes the value computed
        // from that index.
        TProgramCase{"ElementStoreThroughARunTimeIndex",
                     {"Dim B(4) As Byte Absolute $100", "Dim I As Byte", "Sub Main()", "   B(0) = 1",
                      "   I = 3", "   B(I) = I + 11", "   While True", "   End While", "End Sub"},
                     "",
                     {},
                     {{0x100, 1}, {0x103, 14}}},
        // A module-level constant array is read from program memory both through an index known
        // only at run time (the sum and the last element) and through a constant index.
        TProgramCase{"ConstantArrayReadThroughRunTimeAndConstantIndexes",
                     {"Const Primes(6) As Byte = {2, 3, 5, 7, 11, 13}", "Dim Sum As Byte Absolute $100",
                      "Dim Third As Byte Absolute $101", "Dim Last As Byte Absolute $102", "Dim I As Byte",
                      "Sub Main()", "   Sum = 0", "   For I = 0 To 5", "      Sum = Sum + Primes(I)",
                      "   Next", "   Third = Primes(2)", "   I = 5", "   Last = Primes(I)", "   While True",
                      "   End While", "End Sub"},
                     "",
                     {},
                     {{0x100, 41}, {0x101, 5}, {0x102, 13}}},
        // Members of a module-level structure variable are stored at the variable's address plus
        // their offsets: each keeps its own value when written one after the other, reads back in
        // an expression, and a Word after a Byte takes both of its bytes.
        TProgramCase{
            "MembersOfAStructureVariable",
            {"Structure TPoint",
             "   X As Byte",
             "   Y As Byte",
             "End Structure",
             "Structure TMixed",
             "   B As Byte",
             "   W As Word",
             "End Structure",
             "Dim P As TPoint",
             "Dim M As TMixed",
             "Dim R(5) As Byte Absolute $100",
             "Dim RW As Word Absolute $106",
             "Sub Main()",
             "   P.X = 3",
             "   P.Y = 4",
             "   M.B = 7",
             "   M.W = $1234",
             "   R(0) = P.X",
             "   R(1) = P.Y",
             "   R(2) = P.X + P.Y",
             "   R(3) = M.B",
             "   R(4) = P.Y * 10 - M.B",
             "   RW = M.W + 1",
             "   While True",
             "   End While",
             "End Sub"},
            "",
            {},
            {{0x100, 3}, {0x101, 4}, {0x102, 7}, {0x103, 7}, {0x104, 33}, {0x106, 0x35}, {0x107, 0x12}}}),
    CVTEST_NAME_BY(name));

}  // namespace
