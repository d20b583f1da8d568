// Programs the differential test (scripts/difftest) wrote that one road or more answered wrongly,
// shrunk to what shows the fault, each with the values every road must leave. Each runs on the
// simulated PIC18 (gpsim) and on the host run of the 32-bit road (support/host32); those that
// touch reals run on the host also in the two real formats of the 32-bit toolsuite, whose kit is
// a copy with the toolsuite's setting. The results are module variables read by their names;
// a text or a real is judged by the program itself, into flags.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "dodevurer/ts32/HostProgram32.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/Basic_build.h"
#include "support/Chip_run.h"
#include "support/Module_variables.h"
#include "support/ParamName.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;

using TResult = cvtest::Expected_variable;

struct TRegression {
  const char* name;
  Lines program;  // after the device lines
  std::vector<TResult> results;
};

void PrintTo(const TRegression& c, std::ostream* os) {
  *os << c.name;
}

class DifftestRegressionsOnTheChip : public ::testing::TestWithParam<TRegression> {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  }
  cvtest::ScratchDir dir;
};

TEST_P(DifftestRegressionsOnTheChip, LeaveTheValuesOfTheModel) {
  const TRegression& c = GetParam();
  cvtest::Expect_values_on_chip(dir, cvtest::Build_basic(dir, cvtest::On_pic18(c.program)), c.results,
                                20000000);
}

class DifftestRegressionsOnTheHost : public ::testing::TestWithParam<TRegression> {
 protected:
  cvtest::ScratchDir dir;
};

TEST_P(DifftestRegressionsOnTheHost, LeaveTheValuesOfTheModel) {
  REQUIRE_HOST32();
  const TRegression& c = GetParam();
  const cvtest::Basic_build b = cvtest::Build_basic(dir, cvtest::On_pic32(c.program), "Corvane 32");
  std::string source;
  ASSERT_TRUE(plat::ReadFileBytes(b.Beside(".c"), source)) << b.printed;
  cvtest32::Expect_values_on_host(source, c.results, "the host");
}

class DifftestRegressionsInTheRealFormats : public ::testing::TestWithParam<TRegression> {};

TEST_P(DifftestRegressionsInTheRealFormats, LeaveTheValuesOfTheModelOnTheHost) {
  REQUIRE_HOST32();
  const TRegression& c = GetParam();
  for (const char* name : {"", "microchip", "ieee"}) {
    const std::string format = name;
    SCOPED_TRACE(format.empty() ? "C reals" : format);
    // Built by a kit of the format's own, without the RAM-overlap check of the suites' builds
    // (it takes a Double element read at a run-time index for an overlap on the C reals).
    cvtest::ScratchDir build;
    std::string printed;
    const std::string cPath = cvtest32::Compile_c32_with(cvtest32::Real_format_kit(format), build,
                                                         cvtest::On_pic32(c.program), printed);
    std::string source;
    ASSERT_TRUE(plat::ReadFileBytes(cPath, source)) << printed;
    cvtest32::Expect_values_on_host(source, c.results,
                                    "the host in the " + (format.empty() ? "C" : format) + " format");
  }
}

const TRegression kCases[] = {
    // A bit against a constant above 1 was taken for the constant's truth on the chip: a Bit of 1
    // matched CASE 2 and lay within CASE 2 To 5, and `If B >= 3` held.
    {
        "ABitIsNeverTwo",
        {"Dim B As Bit",
         "Dim R As Byte",
         "Dim S As Byte",
         "Dim F As Byte",
         "Sub Main()",
         "   B = 1",
         "   Select B",
         "      Case 2",
         "         R = 2",
         "      Case 1",
         "         R = 1",
         "      Case Else",
         "         R = 9",
         "   End Select",
         "   Select B",
         "      Case 2 To 5",
         "         S = 2",
         "      Case Else",
         "         S = 9",
         "   End Select",
         "   F = 0",
         "   If B = 2 Then",
         "      F = F Or 1",
         "   End If",
         "   If B <> 2 Then",
         "      F = F Or 2",
         "   End If",
         "   If B >= 3 Then",
         "      F = F Or 4",
         "   End If",
         "   If 3 <= B Then",
         "      F = F Or 8",
         "   End If",
         "   If B < 2 Then",
         "      F = F Or 16",
         "   End If",
         "End Sub"},
        {{"R", 1, false, 1}, {"S", 1, false, 9}, {"F", 1, false, 18}},
    },
    // An empty text joined in front of a string was the character of code 0: the join ended there
    // and left an empty string.
    {
        "EmptyTextJoinedIsTheOtherPart",
        {"Dim S As String(3)",
         "Dim A As String(5)",
         "Dim B As String(5)",
         "Dim C As Char",
         "Dim D As String(5)",
         "Dim F As Byte",
         "Sub Main()",
         "   S = \"ab\"",
         "   C = \"q\"",
         "   A = \"\" + S",
         "   B = S + \"\"",
         "   D = \"\" + C",
         "   F = 0",
         "   If A = \"ab\" Then",
         "      F = F Or 1",
         "   End If",
         "   If B = \"ab\" Then",
         "      F = F Or 2",
         "   End If",
         "   If D = \"q\" Then",
         "      F = F Or 4",
         "   End If",
         "End Sub"},
        {{"F", 1, false, 7}},
    },
    // A computed SELECT after an array element read at a run-time index: the preparation placed the
    // selector's long-lived temporary above the read's short-lived ones, the generation below
    // them, and the compiler stopped with "Working register allocation failure".
    {
        "SelectAfterAnIndexedRead",
        {"Dim V1 As Integer",
         "Dim V3 As SByte",
         "Dim E As Integer",
         "Dim R As Byte",
         "Sub Main()",
         "   Dim Q(3) As Integer",
         "   Dim I As Short",
         "   For I = 0 To 2",
         "      Q(I) = (-171) + I * (-32)",
         "   Next",
         "   V1 = 7",
         "   V3 = 124",
         "   I = 2",
         "   E = Q(I)",
         "   Select (V1 - V3)",
         "   Case (-119)",
         "      R = 1",
         "   Case (-117)",
         "      R = 2",
         "   Case Else",
         "      R = 9",
         "   End Select",
         "End Sub"},
        {{"E", 4, true, -235}, {"R", 1, false, 2}},
    },
    // An unsigned cast of a computed signed value kept the sign of the value's temporary: against
    // 53174 the comparison was signed (53174 as -12362) on both roads.
    {
        "UnsignedCastOfASignedSumComparesUnsigned",
        {"Dim S As Short", "Dim F As Byte", "Dim W As UShort", "Sub Main()", "   F = 0", "   S = 0",
         "   If 53174 > CUShort(S + S) Then", "      F = F Or 1", "   End If",
         "   If CUShort(-(S)) < 53174 Then", "      F = F Or 2", "   End If", "   S = -1",
         "   If 53174 > CUShort(S + S) Then", "      F = F Or 4", "   End If", "   W = CUShort(S + S)",
         "End Sub"},
        {{"F", 1, false, 3}, {"W", 2, false, 65534}},
    },
    // A comparison of characters was sized as a join (24 bits): as the other operand of an OR it
    // widened a Boolean into a 24-bit block copy of a bit, which the assembler refused.
    {
        "CharacterComparisonIsOneBit",
        {"Dim V3 As Boolean",
         "Dim V6 As Char",
         "Dim B As Boolean",
         "Dim R As Byte",
         "Dim Q As Byte",
         "Sub Main()",
         "   V3 = True",
         "   V6 = \"1\"",
         "   B = ((V3 Or (V6 >= \"Z\")) = (Not V3))",
         "   If B Then",
         "      R = 1",
         "   Else",
         "      R = 2",
         "   End If",
         "   V3 = False",
         "   B = (V3 Or (V6 < \"Z\"))",
         "   If B Then",
         "      Q = 1",
         "   Else",
         "      Q = 2",
         "   End If",
         "End Sub"},
        {{"R", 1, false, 2}, {"Q", 1, false, 1}},
    },
    // A character constant under a cast to a number reached the 8-bit back end as a name ("57HHH",
    // refused by the assembler); kept a cast, a product of it was written by no instruction.
    {
        "CharacterConstantCastToANumber",
        {"Dim A As Short", "Dim B As Byte", "Dim C As Integer", "Dim R As Byte", "Sub Main()",
         "   A = CSByte(CByte(\"9\")) - 100", "   B = CByte(\"a\")", "   C = CInt(\"z\") * 2",
         "   If CSByte(CByte(\"9\")) > 95 Then", "      R = 1", "   Else", "      R = 2", "   End If",
         "End Sub"},
        {{"A", 2, true, -43}, {"B", 1, false, 97}, {"C", 4, true, 244}, {"R", 1, false, 2}},
    },
    // A byte array after a byte: its start, taken through a 32-bit view, lay at an odd address
    // and the 32-bit road refused the layout ("not aligned to Long Word").
    {
        "ByteArrayAfterAByte",
        {"Dim R As Integer", "Sub Main()", "   Dim K As SByte", "   Dim Q(5) As SByte", "   Dim I As Short",
         "   K = 1", "   I = 1", "   Q(I) = 3", "   R = Q(I) + K", "End Sub"},
        {{"R", 4, true, 4}},
    },
    // Sign extensions the 8-bit back end has no routine for: from a Bit under a signed cast, and
    // a negated Integer narrowed by CSByte into a Short ("'SIGN#EXTEND' not found").
    {
        "SignedCastsOfABitAndOfAWiderValue",
        {"Dim V As Short", "Dim T As Bit", "Dim L As Integer", "Dim R As Byte", "Dim N As Short",
         "Sub Main()", "   V = -121", "   T = 1", "   If V <= CSByte(T) Then", "      R = 1", "   Else",
         "      R = 2", "   End If", "   L = 290", "   N = CSByte(-(L >> 8))", "End Sub"},
        {{"R", 1, false, 1}, {"N", 2, true, -1}},
    },
    // A Byte under CShort in a remainder with an Integer: the zero-filling widening of the Byte
    // was taken away for the sign extension to 32 bits, which spread its top bit (208 as -48).
    {
        "UnsignedArgumentOfASignedCastWidensWithZeros",
        {"Dim B As Byte", "Dim V As Integer", "Dim R As SByte", "Dim W As Integer", "Sub Main()",
         "   B = 208", "   V = -100", "   R = CShort(B) Mod V", "   W = CShort(B) + V", "End Sub"},
        {{"R", 1, true, 8}, {"W", 4, true, 108}},
    },
    // A negative value shifted left into the 32-bit result of a shift: the chip filled the bits
    // above the value with zeros (924 for -25 << 2, so that no CASE matched).
    {
        "SignedValueShiftedLeftKeepsItsSign",
        {"Dim V8 As SByte", "Dim V0 As Short", "Dim R As Byte", "Dim L As Integer", "Dim M As Integer",
         "Sub Main()", "   V8 = -25", "   V0 = -147", "   Select (V8 << 2)", "   Case (-100)", "      R = 3",
         "   Case Else", "      R = 9", "   End Select", "   L = V8 << 3",
         "   M = CInt(((-218) Mod V0) << 4)", "End Sub"},
        {{"R", 1, false, 3}, {"L", 4, true, -200}, {"M", 4, true, -1136}},
    },
    // A product with a constant first and a signed conversion second: the chip's signed product
    // has no routine with the constant first, and nothing was written (0 for 3 * CShort(v)).
    {
        "ConstantTimesASignedConversion",
        {"Dim V As Integer", "Dim R As Short", "Dim Q As Integer", "Dim P As Short", "Sub Main()",
         "   V = 127", "   R = 3 * CShort(V)", "   Q = 1 * CShort(V)", "   P = ((V \\ V) * CShort(V))",
         "End Sub"},
        {{"R", 2, true, 381}, {"Q", 4, true, 127}, {"P", 2, true, 127}},
    },
    // A conversion narrowing a computed value (CShort over CInt's widened copy) handed on the
    // copy's 32-bit temporary as a 16-bit value: the chip's signed comparison of 16 with 32 bits
    // has no routine and nothing was written, so the branch was always taken.
    {
        "NarrowingConversionOfAWidenedValue",
        {"Dim V As Short", "Dim R As Byte", "Dim Q As Byte", "Dim N As Short", "Sub Main()", "   V = 1",
         "   R = 2", "   If (V And 10) > CShort(CInt(V)) Then", "      R = 1", "   End If", "   V = -300",
         "   Q = 2", "   If CShort(CInt(V)) < -299 Then", "      Q = 1", "   End If",
         "   N = CShort(CInt(V) * 2)", "End Sub"},
        {{"R", 1, false, 2}, {"Q", 1, false, 1}, {"N", 2, true, -600}},
    },
    // The same under a unary operator: a negated UShort (widened to 32 bits) under CShort,
    // compared with a Byte, met 16 bits with 32 and the chip wrote no comparison.
    {
        "NarrowingConversionOfANegatedWord",
        {"Dim B As Byte", "Dim U As UShort", "Dim R As Byte", "Dim N As Short", "Sub Main()", "   B = 16",
         "   U = 0", "   R = 2", "   If CShort(-(U)) > B Then", "      R = 1", "   End If", "   U = 300",
         "   N = CShort(-(U))", "End Sub"},
        {{"R", 1, false, 2}, {"N", 2, true, -300}},
    },
    // A cast over a cast of the same width is the variable itself: a copy of it made for the
    // outer cast at a wider size lost the sign of -288 on the C road (a version of the fix above).
    {
        "CastOverACastOfTheSameWidth",
        {"Dim V As Short", "Dim R As Byte", "Dim Q As Byte", "Dim B As Boolean", "Sub Main()", "   V = -288",
         "   B = (CShort(CShort(V)) < (4 Xor 126))", "   R = 2", "   If B Then", "      R = 1", "   End If",
         "   Q = 2", "   If (51.0 = 43.25) = (CShort(CShort(V)) < 122) Then", "      Q = 1", "   End If",
         "End Sub"},
        {{"R", 1, false, 1}, {"Q", 1, false, 2}},
    },
    // A signed division under an unsigned conversion stays signed: the conversion reads its
    // result as unsigned, it does not make the division unsigned.
    {
        "UnsignedConversionOfASignedQuotient",
        {"Dim S As Short", "Dim T As Short", "Dim R As UShort", "Dim F As Byte", "Sub Main()", "   S = -7",
         "   T = 2", "   R = CUShort(S \\ T)", "   F = 0", "   If CUShort(S Mod T) > 60000 Then",
         "      F = 1", "   End If", "End Sub"},
        {{"R", 2, false, 65533}, {"F", 1, false, 1}},
    },
    // An unsigned 32-bit value (a product of a UShort, a sum with a UInteger) against a signed cast
    // already 32 bits wide: the extension to 64 bits (which are 32) took the cast's own widening
    // away and handed on its Short's 16-bit place, and the chip has no signed comparison of 32
    // with 16 bits ("GTRE#SIGNED_3216 has no translation"). Every operator meets the shape; the
    // narrower form (a UShort against CShort of an SByte) still widens once, from the SByte.
    {
        "UnsignedAgainstAFullWidthSignedCast",
        {"Dim V0 As Short",
         "Dim V2 As Short",
         "Dim S8 As SByte",
         "Dim U As UShort",
         "Dim W As UInteger",
         "Dim R As Byte",
         "Dim A As Integer",
         "Dim S As Integer",
         "Dim M As Integer",
         "Dim D As Integer",
         "Dim Q As Integer",
         "Dim X As Integer",
         "Dim O As Integer",
         "Dim N As Integer",
         "Dim H As Integer",
         "Dim F As UShort",
         "Sub Main()",
         "   V0 = 127",
         "   U = 2646",
         "   R = 2",
         "   If ((8 * U) < CInt(V0)) Then",
         "      R = 1",
         "   End If",
         "   V0 = -300",
         "   S8 = -5",
         "   W = 100000",
         "   A = (8 * U) + CInt(V0)",
         "   S = CInt(V0) - (8 * U)",
         "   M = W * CInt(S8)",
         "   V2 = 300",
         "   D = W \\ CInt(V2)",
         "   Q = W Mod CInt(V2)",
         "   X = (8 * U) Xor CInt(V0)",
         "   O = (8 * U) Or CInt(V0)",
         "   N = (8 * U) And CInt(V0)",
         "   H = U + CShort(S8)",
         "   F = 0",
         "   If (8 * U) < CInt(V0) Then",
         "      F = F Or 1",
         "   End If",
         "   If (8 * U) > CInt(V0) Then",
         "      F = F Or 2",
         "   End If",
         "   If (8 * U) <= CInt(V0) Then",
         "      F = F Or 4",
         "   End If",
         "   If CInt(V0) >= (8 * U) Then",
         "      F = F Or 8",
         "   End If",
         "   If W = CInt(S8) Then",
         "      F = F Or 16",
         "   End If",
         "   If W <> CInt(S8) Then",
         "      F = F Or 32",
         "   End If",
         "   If ((W + U) Or 16) <= CInt(V0) Then",
         "      F = F Or 64",
         "   End If",
         "   If U > CShort(S8) Then",
         "      F = F Or 128",
         "   End If",
         "End Sub"},
        {{"R", 1, false, 2},
         {"A", 4, true, 20868},
         {"S", 4, true, -21468},
         {"M", 4, true, -500000},
         {"D", 4, true, 333},
         {"Q", 4, true, 100},
         {"X", 4, true, -21404},
         {"O", 4, true, -268},
         {"N", 4, true, 21136},
         {"H", 4, true, 2641},
         {"F", 2, false, 2 + 32 + 128}},
    },
    // A cast over a cast narrowed by a third (CSByte over CShort of an Integer) copied its argument
    // at the width it had before (16 bits, or 32 under CInt) into a temporary of 32 bits on the
    // host: -100 became 65436, for the copy widened with zeros. A cast that only changes the sign
    // (CSByte of a Byte holding 200, CShort of a UShort) is read the same way now, at its width
    // and with its sign.
    {
        "NestedNarrowingCastsKeepTheLowBitsAndTheSign",
        {"Dim X As Integer",
         "Dim V As Byte",
         "Dim U As UShort",
         "Dim M As Integer",
         "Dim B As Integer",
         "Dim N As Integer",
         "Dim P As Integer",
         "Dim F As Byte",
         "Sub Main()",
         "   X = -100",
         "   V = 200",
         "   U = 40000",
         "   M = CSByte(CShort(X))",
         "   B = CByte(CShort(X))",
         "   N = CSByte(V)",
         "   P = CShort(U)",
         "   F = 0",
         "   If CSByte(CShort(X)) = -100 Then",
         "      F = F Or 1",
         "   End If",
         "   If CByte(CInt(X)) = 156 Then",
         "      F = F Or 2",
         "   End If",
         "   If CSByte(V) < 0 Then",
         "      F = F Or 4",
         "   End If",
         "   If CShort(U) = -25536 Then",
         "      F = F Or 8",
         "   End If",
         "End Sub"},
        {{"M", 4, true, -100},
         {"B", 4, true, 156},
         {"N", 4, true, -56},
         {"P", 4, true, -25536},
         {"F", 1, false, 15}},
    },
    // The same over an element read at a run-time index, on the chip: the optimiser merged the read
    // into the cast's narrower copy (T := P^; X := T into X := P^), so CByte over CShort of an
    // Integer element read its 16 bits (65436 for 156). A store through the pointer of a value
    // narrowed on the way (T := V; P^ := T) is the same pair the other way round.
    {
        "NestedNarrowingCastsOfAnElement",
        {"Dim X As Integer",
         "Dim Z As Integer",
         "Dim Y As Short",
         "Dim C As Integer",
         "Dim S As Integer",
         "Dim T As Integer",
         "Dim E As Integer",
         "Dim W As Integer",
         "Dim F As Byte",
         "Sub Main()",
         "   Dim Q(3) As Integer",
         "   Dim I As Short",
         "   Dim J As Short",
         "   X = -100",
         "   Y = 200",
         "   Z = -101",
         "   I = 1",
         "   J = 2",
         "   Q(I) = -100",
         "   C = CByte(CShort(Q(I)))",
         "   S = CByte(CShort(Q(I))) + Z",
         "   T = CSByte(CShort(Q(I)))",
         "   Q(J) = CByte(CShort(X))",
         "   E = Q(J)",
         "   Q(J) = CSByte(CInt(Y))",
         "   W = Q(J)",
         "   F = 0",
         "   If CSByte(CShort(Q(I))) < -99 Then",
         "      F = F Or 1",
         "   End If",
         "   If CByte(CInt(Q(I))) = 156 Then",
         "      F = F Or 2",
         "   End If",
         "End Sub"},
        {{"C", 4, true, 156},
         {"S", 4, true, 55},
         {"T", 4, true, -100},
         {"E", 4, true, 156},
         {"W", 4, true, -56},
         {"F", 1, false, 3}},
    },
    // A negated sum of two Shorts (32 bits) kept the 16 bits the negation had copied when it was
    // built: against a Short neither side was widened, and the chip had no signed division,
    // remainder or product of 32 by 16 bits ("DIV#SIGNED_3216_08 has no translation"). A
    // complement and a plus over a sum are the same node.
    {
        "NegatedSumAgainstAShort",
        {"Dim V0 As Short",
         "Dim V6 As Short",
         "Dim R0 As SByte",
         "Dim S As Short",
         "Dim Q As Integer",
         "Dim N As Integer",
         "Dim P As Integer",
         "Dim F As Byte",
         "Sub Main()",
         "   V0 = 25443",
         "   V6 = 280",
         "   R0 = (-((V0 + V6)) \\ V6)",
         "   S = (-((V0 + V6)) Mod V6)",
         "   Q = (-((V0 + V6)) * V6)",
         "   N = (Not (V0 + V6)) \\ V6",
         "   P = (+(V0 + V6)) \\ V6",
         "   F = 0",
         "   If -(V0 + V6) < V6 Then",
         "      F = 1",
         "   End If",
         "End Sub"},
        {{"R0", 1, true, -91},
         {"S", 2, true, -243},
         {"Q", 4, true, -7202440},
         {"N", 4, true, -91},
         {"P", 4, true, 91},
         {"F", 1, false, 1}},
    },
    // A negation of a negated UInteger kept the unsigned type its operand had when it was built:
    // against a UShort neither side was widened, and the comparison came out signed 32 with 16
    // bits (no member on the chip; the UShort read as a Short on the host, so 40000 was below
    // 0). Seed 1.127 of a power-heavy run.
    {
        "NegationOfANegatedUnsigned",
        {"Dim V4 As UInteger", "Dim V5 As UShort", "Dim A As Byte", "Dim B As Byte", "Dim N As Integer",
         "Sub Main()", "   V4 = 7", "   V5 = 40000", "   A = 0", "   B = 0", "   If -(-(V4)) < V5 Then",
         "      A = 1", "   End If", "   If (Not (-(V4))) < V5 Then", "      B = 1", "   End If",
         "   N = -(-(V4)) - V5", "End Sub"},
        {{"A", 1, false, 1}, {"B", 1, false, 1}, {"N", 4, true, -39993}},
    },
    // A signed cast over a Char's code handed on the Char's unsigned byte: the quotient by -3 was
    // worked unsigned on both roads (0 for 97, expected -32), and a code above 127 stayed
    // positive. Seed 8.163 of a power-heavy run.
    {
        "SignedCastOfACharsCode",
        {"Dim V7 As Char", "Dim V8 As Char", "Dim R0 As SByte", "Dim R1 As Short", "Dim R2 As Byte",
         "Sub Main()", "   V7 = \"a\"", "   V8 = CChar(200)", "   R0 = CSByte(CByte(V7)) / (-3)",
         "   R1 = CSByte(CByte(V8)) \\ 7", "   Select (CSByte(CByte(V7)) / (-3))", "   Case -33",
         "      R2 = 1", "   Case -32", "      R2 = 2", "   Case Else", "      R2 = 3", "   End Select",
         "End Sub"},
        {{"R0", 1, true, -32}, {"R1", 2, true, -8}, {"R2", 1, false, 2}},
    },
};

// The programs with reals, which run on the host in each real format of the 32-bit toolsuite.
// They are compiled there without the RAM-overlap check of the other table: the check takes a
// Double element read at a run-time index (copied into its temporary through a pointer) for a
// temporary read before it is written.
const TRegression kRealCases[] = {
    // The complement of a comparison's answer as a value was a complement of the whole word the
    // answer sat in (0xFFFFFFFE for true), so that it differed from False: both roads took the
    // branch of true.
    {
        "NotOfAComparisonStaysOneBit",
        {"Dim X As Single",
         "Dim V As Boolean",
         "Dim B As Boolean",
         "Dim T As Bit",
         "Dim R As Byte",
         "Dim Q As Byte",
         "Sub Main()",
         "   X = 1.0",
         "   V = False",
         "   B = (Not (X <= 2.0)) <> V",
         "   If B Then",
         "      R = 1",
         "   Else",
         "      R = 2",
         "   End If",
         "   T = 1",
         "   B = (Not (X > 2.0)) = (T = 1)",
         "   If B Then",
         "      Q = 1",
         "   Else",
         "      Q = 2",
         "   End If",
         "End Sub"},
        {{"R", 1, false, 2}, {"Q", 1, false, 1}},
    },
    // Reals stored into array elements at a run-time index. The chip wrote the whole part of a
    // literal as a number (-14 for -14.5); the host's C took a Double literal's address, and in
    // the real formats moved a 32-bit value into a Double element with a move it does not have.
    {
        "RealsThroughAPointer",
        {"Dim F As Byte",
         "Sub Main()",
         "   Dim Q(3) As Single",
         "   Dim D(4) As Double",
         "   Dim I As Short",
         "   F = 0",
         "   I = 1",
         "   Q(I) = -14.5",
         "   If Q(I) = -14.5 Then",
         "      F = F Or 1",
         "   End If",
         "   D(I) = 1000.75",
         "   If D(I) = 1000.75 Then",
         "      F = F Or 2",
         "   End If",
         "   Q(I) = -0.125",
         "   If Q(I) = -0.125 Then",
         "      F = F Or 4",
         "   End If",
         "End Sub"},
        {{"F", 1, false, 7}},
    },
    {
        "RealSumIntoDoubleElements",
        {"Dim S As Double", "Dim F As Byte", "Sub Main()", "   Dim D(4) As Double", "   Dim I As Short",
         "   For I = 0 To 3", "      D(I) = 14.75 + I * 8.25", "   Next", "   S = D(3)", "   F = 0",
         "   If S = 39.5 Then", "      F = 1", "   End If", "End Sub"},
        {{"F", 1, false, 1}},
    },
    // The same nesting over a real: in the real formats CShort of a Single is a call whose 32-bit
    // result CSByte's narrowing read as 16 bits, widened with zeros (no CASE matched -100).
    {
        "NestedNarrowingCastsOfAReal",
        {"Dim R0 As Byte", "Dim L As Integer", "Sub Main()", "   Dim V1 As Single", "   V1 = (-100.0)",
         "   Select CSByte(CShort(V1))", "   Case (-101)", "      R0 = 1", "   Case (-100)", "      R0 = 2",
         "   Case (-98)", "      R0 = 3", "   Case Else", "      R0 = 9", "   End Select",
         "   L = CByte(CInt(V1))", "End Sub"},
        {{"R0", 1, false, 2}, {"L", 4, true, 156}},
    },
};

INSTANTIATE_TEST_SUITE_P(Found, DifftestRegressionsOnTheChip, ::testing::ValuesIn(kCases),
                         CVTEST_NAME_BY(name));
INSTANTIATE_TEST_SUITE_P(Found, DifftestRegressionsOnTheHost, ::testing::ValuesIn(kCases),
                         CVTEST_NAME_BY(name));
INSTANTIATE_TEST_SUITE_P(Reals, DifftestRegressionsOnTheChip, ::testing::ValuesIn(kRealCases),
                         CVTEST_NAME_BY(name));
INSTANTIATE_TEST_SUITE_P(Reals, DifftestRegressionsInTheRealFormats, ::testing::ValuesIn(kRealCases),
                         CVTEST_NAME_BY(name));

}  // namespace
