// Oversized declarations on the road of the native 8-bit toolsuite: every size a declaration
// forms (a string length, an element count, their product with the element size, a structure's
// total) is refused with a numbered error at the declaration, never overflowing, and no image is
// written. Declarations at the size limit pass the front end and meet the device's RAM check;
// the largest forms that fit the 18F25K22 build and run on the simulated chip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Basic_build.h"
#include "support/ParamName.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kOutOfRange = "prog.bas 4 : Constant value out of range";
constexpr const char* kDeviceMaximum = "Program variable allocation exceeds device maximum";

struct TSizeCase {
  const char* name;
  Lines declarations;  // from line 4 on
  const char* use;     // a statement of Main that uses the declaration, so it is placed
  const char* message;
  const char* absent = nullptr;  // a message the case must not draw
};

class DeclaredSizes : public ::testing::TestWithParam<TSizeCase> {
 protected:
  cvtest::ScratchDir dir;
};

TEST_P(DeclaredSizes, AnOversizedDeclarationIsANumberedError) {
  const TSizeCase& t = GetParam();
  Lines lines = {"Device = 18F25K22", "Clock = 16", "Dim Result As Byte"};
  lines.insert(lines.end(), t.declarations.begin(), t.declarations.end());
  lines.insert(lines.end(), {"Sub Main()", std::string("   ") + t.use, "   Result = 1", "End Sub"});
  const cvtest::Basic_build c = cvtest::Build_basic(dir, lines);
  EXPECT_NE(c.printed.find(t.message), std::string::npos) << c.printed;
  EXPECT_TRUE(c.hexPath.empty()) << c.printed;
  EXPECT_EQ(c.printed.find("runtime error"), std::string::npos) << c.printed;
  if (t.absent != nullptr) {
    EXPECT_EQ(c.printed.find(t.absent), std::string::npos) << c.printed;
  }
}

// 2^30 bits (128 MB) is the largest size one declaration may form.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeclaredSizes,
    ::testing::Values(
        // Strings: 2^27 characters at the limit, one more past it, and the 32-bit extremes.
        TSizeCase{"StringAtTheLimit", {"Dim X As String(134217728)"}, "X = \"A\"", kDeviceMaximum},
        TSizeCase{"StringPastTheLimit", {"Dim X As String(134217729)"}, "X = \"A\"", kOutOfRange},
        TSizeCase{"StringOfLargestSigned", {"Dim X As String(2147483647)"}, "X = \"A\"", kOutOfRange},
        TSizeCase{"StringPast32Bits", {"Dim X As String(4294967297)"}, "X = \"A\"", kOutOfRange},
        TSizeCase{
            "StringNegative", {"Dim X As String(-1)"}, "X = \"A\"", "prog.bas 4 : String bounds too small"},
        // A string keeps its declared room: a constant longer than the room is refused (four
        // characters and the zero byte into a String(4)), not given a larger string.
        TSizeCase{"ConstantLongerThanItsRoom",
                  {"Dim X As String(4)"},
                  "X = \"abcd\"",
                  "prog.bas 6 : Constant expression violates subrange bounds"},
        // Arrays: the element count times the element size.
        TSizeCase{"ByteArrayAtTheLimit", {"Dim B(134217728) As Byte"}, "B(0) = 1", kDeviceMaximum},
        TSizeCase{"ByteArrayPastTheLimit", {"Dim B(134217729) As Byte"}, "B(0) = 1", kOutOfRange},
        TSizeCase{"WordArrayPastTheLimit", {"Dim W(67108865) As Word"}, "W(0) = 1", kOutOfRange},
        TSizeCase{"ArrayOfLargestSigned", {"Dim B(2147483647) As Byte"}, "B(0) = 1", kOutOfRange},
        TSizeCase{"ArrayPast32Bits", {"Dim B(4294967297) As Byte"}, "B(0) = 1", kOutOfRange},
        TSizeCase{"ArrayNegative",
                  {"Dim B(-1) As Byte"},
                  "B(0) = 1",
                  "prog.bas 4 : Constant expression must be greater than zero"},
        TSizeCase{"ArrayWithUpperBound", {"Dim B(0 To 4294967297) As Byte"}, "B(0) = 1", kOutOfRange},
        // A refused count leaves no further errors on the array's indexes.
        TSizeCase{
            "BitArrayPastTheLimit", {"Dim B(1073741825) As Bit"}, "B(5) = 1", kOutOfRange, "subrange bounds"},
        // Sizes at the limit joined, copied or summed stay sizes: the device's RAM check refuses them.
        TSizeCase{"JoinedStringsAtTheLimit", {"Dim L As String(134217728)"}, "L = L + L + L", kDeviceMaximum},
        TSizeCase{"TwoArraysAtTheLimit",
                  {"Dim B(134217728) As Byte", "Dim D(134217728) As Byte"},
                  "B = D",
                  kDeviceMaximum},
        // Local and static declarations come through the main parser.
        TSizeCase{"LocalStringAtTheLimit",
                  {"Sub P()", "   Dim L As String(134217728)", "   L = L + L", "End Sub"},
                  "P()",
                  kDeviceMaximum},
        TSizeCase{"LocalStringPastTheLimit",
                  {"Sub P()", "   Dim L As String(134217729)", "   L = \"A\"", "End Sub"},
                  "P()",
                  "prog.bas 5 : Constant value out of range : L"},
        TSizeCase{"StaticArrayPast32Bits",
                  {"Sub P()", "   Static L(4294967297) As Byte", "   L(0) = 1", "End Sub"},
                  "P()",
                  "prog.bas 5 : Constant value out of range"},
        // A string array: count and length fit alone, their product does not.
        TSizeCase{"StringArrayAtTheLimit", {"Dim C(1024) As String(131072)"}, "C(0) = \"A\"", kDeviceMaximum},
        TSizeCase{"StringArrayPastTheLimit", {"Dim C(1025) As String(131072)"}, "C(0) = \"A\"", kOutOfRange},
        // Structures: members that fit alone but not together, and arrays of structures.
        TSizeCase{"StructureTotalPastTheLimit",
                  {"Structure TS", "   A(67108864) As Word", "   B As Byte", "End Structure", "Dim S As TS"},
                  "S.B = 1",
                  kOutOfRange},
        TSizeCase{"StructureArrayAtTheLimit",
                  {"Structure TU", "   A(1024) As Byte", "End Structure", "Dim S(131072) As TU"},
                  "S(0).A(0) = 1",
                  kDeviceMaximum},
        TSizeCase{"StructureArrayPastTheLimit",
                  {"Structure TU", "   A(1024) As Byte", "End Structure", "Dim S(131073) As TU"},
                  "S(0).A(0) = 1",
                  "prog.bas 7 : Constant value out of range"},
        // Constant arrays and function results take their sizes the same way.
        TSizeCase{"ConstantArrayPast32Bits",
                  {"Const K(4294967297) As Byte = {1, 2}"},
                  "Result = K(0)",
                  kOutOfRange},
        TSizeCase{"FunctionResultPastTheLimit",
                  {"Function F() As String(2147483647)", "   F = \"A\"", "End Function"},
                  "Result = 2",
                  kOutOfRange}),
    CVTEST_NAME_BY(name));

// The largest forms that fit the device's RAM build, and the chip reads back what was stored at
// the far end of each.
TEST(DeclaredSizesOnTheChip, TheLargestLegalFormsBuildAndRun) {
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::ScratchDir dir;
  const cvtest::Basic_build c = cvtest::Build_basic(dir, {"Device = 18F25K22",
                                                          "Clock = 16",
                                                          "Config FOSC = INTIO67, WDTEN = OFF",
                                                          "Dim Result As Byte Absolute $100",
                                                          "Dim Result2 As Byte Absolute $101",
                                                          "Structure TU",
                                                          "   A(16) As Byte",
                                                          "   W As Word",
                                                          "End Structure",
                                                          "Dim S(20) As TU",
                                                          "Dim B(400) As Byte",
                                                          "Dim X As String(255)",
                                                          "Sub Main()",
                                                          "   B(399) = 7",
                                                          "   S(19).A(15) = 9",
                                                          "   S(19).W = 1000",
                                                          "   X = \"AB\"",
                                                          "   Result = B(399) + S(19).A(15)",
                                                          "   Result2 = S(19).W.Byte1",
                                                          "   If X = \"AB\" Then",
                                                          "      Result2 = Result2 + 1",
                                                          "   End If",
                                                          "   While True",
                                                          "   End While",
                                                          "End Sub"});
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  const cvtest::SimResult run = cvtest::Simulate(dir.path(), "p18f26k22", c.hexPath,
                                                 {"break c 200000", "run", "reg(0x100)", "reg(0x101)"});
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Reg(0x100), 16) << run.output;
  EXPECT_EQ(run.Reg(0x101), (1000 >> 8) + 1) << run.output;
}

}  // namespace
