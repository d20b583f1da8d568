// One program, one answer on every road: each case is a BASIC program that the differential
// test (scripts/difftest) found giving another value on one road than on the others, shrunk to
// what shows the fault, with the value every road must leave. Each runs on the simulated PIC18
// (gpsim) and on the host run of the 32-bit road (support/host32); the results are read from RAM
// by the variables' names.
//
// A second table holds the programs of reals: they run on the chip and on the host in each real
// format of the 32-bit road (its own C float, and the microchip and ieee formats, where every real
// operation and conversion is a call of a run-time routine), each format from a kit of its own.
//
// The table of signed operators closes the file: + - * \ and Mod over SByte, Short and Integer,
// with variables and negative constants on either side, on both roads, against the host's own
// signed arithmetic (the remainder takes the dividend's sign).
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dodevurer/ts32/HostProgram32.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/Basic_build.h"
#include "support/Chip_run.h"
#include "support/Module_variables.h"
#include "support/ParamName.h"
#include "support/Pic18Sim.h"
#include "support/Ram_overlap.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;

using TResult = cvtest::Expected_variable;

struct TAgreeCase {
  const char* name;
  Lines program;  // after the device lines
  std::vector<TResult> results;
};

void PrintTo(const TAgreeCase& c, std::ostream* os) {
  *os << c.name;
}

void ExpectOnChip(const cvtest::ScratchDir& dir, const Lines& program, const std::vector<TResult>& results) {
  cvtest::Expect_values_on_chip(dir, cvtest::Build_basic(dir, cvtest::On_pic18(program)), results, 20000000);
}

void ExpectRunOnHost(const std::string& cPath, const std::string& printed,
                     const std::vector<TResult>& results) {
  std::string source;
  ASSERT_TRUE(plat::ReadFileBytes(cPath, source)) << printed;
  cvtest32::Expect_values_on_host(source, results, "the host");
}

void ExpectOnHost(const cvtest::ScratchDir& dir, const Lines& program, const std::vector<TResult>& results) {
  const cvtest::Basic_build c = cvtest::Build_basic(dir, cvtest::On_pic32(program), "Corvane 32");
  ExpectRunOnHost(c.Beside(".c"), c.printed, results);
}

// The program built by the format's kit, held to the RAM-overlap check as every build of the
// suites is, then run on the host.
void ExpectOnHostIn(const std::string& format, const cvtest::ScratchDir& dir, const Lines& program,
                    const std::vector<TResult>& results) {
  std::string printed;
  const std::string cPath =
      cvtest32::Compile_c32_with(cvtest32::Real_format_kit(format), dir, cvtest::On_pic32(program), printed);
  ASSERT_TRUE(plat::FileExists(cPath)) << printed;
  std::string note;
  const std::string expanded = cvtest::Expand_c32(cPath, &note);
  if (!expanded.empty()) {
    const cvtest::Ram_check ram = cvtest::Check_c32_ram(expanded);
    EXPECT_TRUE(ram.Sound()) << "RAM overlap:\n" << ram.Report();
  }
  ExpectRunOnHost(cPath, printed, results);
}

class RoadsAgreeOnTheChip : public ::testing::TestWithParam<TAgreeCase> {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  }
  cvtest::ScratchDir dir;
};

TEST_P(RoadsAgreeOnTheChip, LeavesTheValueOfTheModel) {
  ExpectOnChip(dir, GetParam().program, GetParam().results);
}

class RoadsAgreeOnTheHost : public ::testing::TestWithParam<TAgreeCase> {
 protected:
  cvtest::ScratchDir dir;
};

TEST_P(RoadsAgreeOnTheHost, LeavesTheValueOfTheModel) {
  REQUIRE_HOST32();
  ExpectOnHost(dir, GetParam().program, GetParam().results);
}

// The shrunk programs, each with what it found.
const TAgreeCase kCases[] = {
    // The chip's signed remainder was the magnitude (2); the folder and C give the dividend's
    // sign, and the C road took the remainder unsigned (0, through a zero-extended divisor).
    {"SignedModTakesTheDividendsSign",
     {"Dim A As Short", "Dim B As Short", "Dim R As Short", "Dim F As Short", "Dim Q As Short", "Sub Main()",
      "   A = -100", "   B = 7", "   R = A Mod B", "   F = -100 Mod 7", "   Q = (A \\ B) * B + R", "End Sub"},
     {{"R", 2, true, -2}, {"F", 2, true, -2}, {"Q", 2, true, -100}}},
    // A negative divisor: the divisor widened for the remainder lost its sign on the C road.
    {"SignedModByANegativeVariable",
     {"Dim A As Integer", "Dim B As SByte", "Dim R As Integer", "Sub Main()", "   A = 100", "   B = -7",
      "   R = A Mod B", "End Sub"},
     {{"R", 4, true, 2}}},
    // A negative constant divisor was written as an unsigned literal (0xFFFFFFFE): C divided
    // unsigned and gave 0.
    {"DivisionByANegativeConstant",
     {"Dim S3 As Short", "Dim S4 As Short", "Sub Main()", "   S3 = 7", "   S3 = S3 / -2", "   S4 = -7",
      "   S4 = S4 / -2", "End Sub"},
     {{"S3", 2, true, -3}, {"S4", 2, true, 3}}},
    // An SByte element of a constant array read at a run-time index into a Short: the C road
    // read the byte zero-extended (156).
    {"SByteConstantElementIsSignExtended",
     {"Const STab(3) As SByte = {-1, -100, 50}", "Dim I As Byte", "Dim X As Short", "Sub Main()", "   I = 1",
      "   X = STab(I)", "End Sub"},
     {{"X", 2, true, -100}}},
    // The negation of a negative SByte into a UShort: C negated the unsigned bits (0xFF32).
    {"NegatedSByteIntoAWiderUnsigned",
     {"Dim V As SByte", "Dim R As UShort", "Sub Main()", "   V = -50", "   R = -V", "End Sub"},
     {{"R", 2, false, 50}}},
    // Every SELECT on the C road placed its end label twice (a duplicate label for the C
    // compiler); the case after a negative one is taken.
    {"SelectWithCaseElse",
     {"Dim V As Integer", "Dim R As Byte", "Sub Main()", "   V = 0", "   Select V", "   Case -2",
      "      R = 1", "   Case 0", "      R = 2", "   Case Else", "      R = 9", "   End Select", "End Sub"},
     {{"R", 1, false, 2}}},
    // An SByte selector against a negative CASE: the C road compared the byte's unsigned bits with
    // the constant's 32 (0x80 against 0xFFFFFF80) and took no case.
    {"SelectOnASignedByteWithANegativeCase",
     {"Dim V As SByte", "Dim W As Short", "Dim R As Byte", "Dim Q As Byte", "Sub Main()", "   V = -128",
      "   W = -2", "   Select V", "   Case -128", "      R = 1", "   Case -126", "      R = 2",
      "   Case Else", "      R = 9", "   End Select", "   If W = -2 Then", "      Q = 1", "   End If",
      "End Sub"},
     {{"R", 1, false, 1}, {"Q", 1, false, 1}}},
    // Bitwise operators and a shift of signed bytes and words into wider results: the C road
    // took the unsigned bits (146 for -110 And -110, 0xF9 << 1 for -7 << 1), and negated the
    // unsigned Or of a Short.
    {"SignedBitwiseAndShiftIntoWiderResults",
     {"Dim B As SByte", "Dim W As Short", "Dim S As SByte", "Dim A As Integer", "Dim O As UInteger",
      "Dim L As Short", "Sub Main()", "   B = -110", "   W = -30639", "   S = -7", "   A = B And B",
      "   O = -(W Or W)", "   L = S << 1", "End Sub"},
     {{"A", 4, true, -110}, {"O", 4, false, 30639}, {"L", 2, true, -14}}},
    // The complement of a Byte as a SELECT's selector: C compared its int -76 with 180. And the
    // fold of Not over a signed constant gave 32639 for Not CShort(128) (and error 45 into a
    // Short).
    {"ComplementsKeepTheirWidthAndSign",
     {"Dim V As Byte", "Dim R As Byte", "Dim N As Short", "Dim K As Short", "Sub Main()", "   V = 75",
      "   Select Not V", "   Case 180", "      R = 1", "   Case Else", "      R = 9", "   End Select",
      "   N = 128", "   N = Not N", "   K = Not CShort(128)", "End Sub"},
     {{"R", 1, false, 1}, {"N", 2, true, -129}, {"K", 2, true, -129}}},
    // A negative constant added to a Short into an Integer: the chip's member read all 32 bits of
    // the constant's 16-bit text (65248 for -288) and gave 65504.
    {"NegativeConstantIntoAWiderSignedSum",
     {"Dim V As Short", "Dim R As Integer", "Dim P As Integer", "Sub Main()", "   V = 256",
      "   R = V + (-288)", "   P = V * -3", "End Sub"},
     {{"R", 4, true, -32}, {"P", 4, true, -768}}},
    // The same into a Short from an SByte, in a condition: -54 + -7 was 195 on the chip, so
    // 5 <= it held; and -70 / an SByte holding -128 into a UShort was 65535.
    {"NegativeConstantIntoAWiderSignedWord",
     {"Dim V As SByte", "Dim R As Byte", "Dim S As Short", "Dim W As SByte", "Dim Q As UShort", "Sub Main()",
      "   V = -54", "   R = 2", "   If 5 <= (V + (-7)) Then", "      R = 1", "   End If", "   S = V + (-7)",
      "   W = -128", "   Q = (-70) / W", "End Sub"},
     {{"R", 1, false, 2}, {"S", 2, true, -61}, {"Q", 2, false, 0}}},
    // -100 + 100 at run time leaves a negative zero on the chip; it equals zero and is neither
    // below nor above it in every comparison (the chip's ordered comparisons put it below +0).
    {"NegativeZeroIsZero",
     {"Dim X As Single",
      "Dim Y As Single",
      "Dim F As Single",
      "Dim G As Single",
      "Dim Flags As Word",
      "Dim More As Word",
      "Sub Main()",
      "   X = -100.0",
      "   Y = 100.0",
      "   F = X + Y",
      "   G = 0.0",
      "   Flags = 0",
      "   More = 0",
      "   If F = 0 Then",
      "      Flags = Flags Or 1",
      "   End If",
      "   If F < 0 Then",
      "      Flags = Flags Or 2",
      "   End If",
      "   If F >= 0 Then",
      "      Flags = Flags Or 4",
      "   End If",
      "   If F <= 0 Then",
      "      Flags = Flags Or 8",
      "   End If",
      "   If F > 0 Then",
      "      Flags = Flags Or 16",
      "   End If",
      "   If F <> 0 Then",
      "      Flags = Flags Or 32",
      "   End If",
      "   If F = G Then",
      "      Flags = Flags Or 64",
      "   End If",
      "   If F < G Then",
      "      Flags = Flags Or 128",
      "   End If",
      "   If G > F Then",
      "      Flags = Flags Or 256",
      "   End If",
      "   If F >= G Then",
      "      Flags = Flags Or 512",
      "   End If",
      "   If G <= F Then",
      "      Flags = Flags Or 1024",
      "   End If",
      "   If F <> G Then",
      "      Flags = Flags Or 2048",
      "   End If",
      "   If F > G Then",
      "      Flags = Flags Or 4096",
      "   End If",
      "   If G < F Then",
      "      Flags = Flags Or 8192",
      "   End If",
      "   If F <= G Then",
      "      More = More Or 1",
      "   End If",
      "   If G >= F Then",
      "      More = More Or 2",
      "   End If",
      "   If F < 0.0 Then",
      "      More = More Or 4",
      "   End If",
      "   If F >= 0.0 Then",
      "      More = More Or 8",
      "   End If",
      "   If 0.0 > F Then",
      "      More = More Or 16",
      "   End If",
      "   If 0.0 <= F Then",
      "      More = More Or 32",
      "   End If",
      "End Sub"},
     {{"Flags", 2, false, 1 | 4 | 8 | 64 | 512 | 1024}, {"More", 2, false, 1 | 2 | 8 | 32}}},
    // A function's result passed on by a cast, left of another call or beside another argument:
    // the two callees' frames share their bytes, and the first result was read after the second
    // call had overwritten it (202, twice Plus1's 101, for 121 on both roads).
    {"CastCallResultSurvivesTheNextCall",
     {"Dim X As Short",
      "Dim Y As Short",
      "Dim R As Short",
      "Dim S As Short",
      "Dim T As Short",
      "Function Twice(A As Short) As Short",
      "   Twice = A * 2",
      "End Function",
      "Function Plus1(A As Short) As Short",
      "   Plus1 = A + 1",
      "End Function",
      "Function Sum(A As Short, B As Short) As Short",
      "   Sum = A - B",
      "End Function",
      "Sub Main()",
      "   X = 10",
      "   Y = 100",
      "   R = CShort(Twice(X)) + Plus1(Y)",
      "   S = Sum(CShort(Twice(X)), Y)",
      "   T = Sum(Plus1(Y), CShort(Twice(X)))",
      "End Sub"},
     {{"R", 2, true, 121}, {"S", 2, true, -80}, {"T", 2, true, 81}}},
    // A complement has its operand's width, and is widened as its operand's type widens: the
    // chip complemented into the wider destination and set the bytes the operand lacks (65534
    // for Not of a Byte holding 1 into a UShort, 0xFF05 for Not of an SByte holding -6 into a
    // Short). Into a variable of the operand's own type, through a temporary and as a folded
    // constant, every form gives the same.
    {"ComplementWidensByItsOperandsType",
     {"Dim B As Byte",
      "Dim SB As SByte",
      "Dim W As UShort",
      "Dim SW As Short",
      "Dim Z As UShort",
      "Dim R0 As UShort",
      "Dim R1 As Short",
      "Dim R2 As Short",
      "Dim R3 As Integer",
      "Dim R4 As UInteger",
      "Dim R5 As Integer",
      "Dim R6 As UShort",
      "Dim R7 As Short",
      "Dim R8 As UInteger",
      "Dim F0 As UShort",
      "Dim F1 As Short",
      "Sub Main()",
      "   B = 1",
      "   SB = -6",
      "   W = 1",
      "   SW = -300",
      "   Z = 0",
      "   R0 = Not B",
      "   R1 = Not SB",
      "   SB = 5",
      "   R2 = Not SB",
      "   R3 = Not W",
      "   R4 = Not B",
      "   R5 = Not SW",
      "   R6 = (Not B) + Z",
      "   B = Not B",
      "   R7 = B",
      "   R8 = Not W",
      "   F0 = Not CByte(1)",
      "   F1 = Not CSByte(-6)",
      "End Sub"},
     {{"R0", 2, false, 254},
      {"R1", 2, true, 5},
      {"R2", 2, true, -6},
      {"R3", 4, true, 65534},
      {"R4", 4, false, 254},
      {"R5", 4, true, 299},
      {"R6", 2, false, 254},
      {"R7", 2, true, 254},
      {"R8", 4, false, 65534},
      {"F0", 2, false, 254},
      {"F1", 2, true, 5}}},
    // A signed operand shifted left into a wider result: the chip shifted its bits unsigned
    // (1992 for -7 << 3 from an SByte into a Short).
    {"SignedShiftLeftIntoAWiderResult",
     {"Dim V As SByte", "Dim S As Short", "Dim K As Byte", "Dim R0 As Short", "Dim R1 As Integer",
      "Dim R2 As Integer", "Dim R3 As Short", "Dim R4 As SByte", "Sub Main()", "   V = -7", "   S = -300",
      "   K = 2", "   R0 = V << 3", "   R1 = V << 3", "   R2 = S << 4", "   R3 = V << K", "   R4 = V << 3",
      "End Sub"},
     {{"R0", 2, true, -56},
      {"R1", 4, true, -56},
      {"R2", 4, true, -4800},
      {"R3", 2, true, -28},
      {"R4", 1, true, -56}}},
    // Casts of computed values and casts under a wider operator. CShort of a Byte inside a sum
    // with a UShort: the wider operator's sign extension took the place of the cast's zero
    // extension (232 became -24, and 275 Xor it 65275). CByte and CUShort of a signed quotient:
    // the cast made the quotient unsigned but its temporary stayed signed, so its complement was
    // widened with ones (4294967295 and -1). A Byte compared with CByte of a Short: compared
    // signed, at the Short's width.
    {"CastsOfComputedValuesKeepTheirType",
     {"Dim B As Byte",
      "Dim W As UShort",
      "Dim I As Integer",
      "Dim S As Short",
      "Dim K As Byte",
      "Dim R0 As UShort",
      "Dim R1 As UInteger",
      "Dim R2 As Integer",
      "Dim R3 As Byte",
      "Dim R4 As Integer",
      "Sub Main()",
      "   B = 232",
      "   W = 275",
      "   I = 255",
      "   S = -15508",
      "   K = 53",
      "   R0 = W Xor CShort(B)",
      "   R1 = Not CByte(9 \\ I)",
      "   R2 = Not CUShort((-128) \\ S)",
      "   S = 100",
      "   R3 = 2",
      "   If K > CByte(S) Then",
      "      R3 = 1",
      "   End If",
      "   R4 = W + CShort(B)",
      "End Sub"},
     {{"R0", 2, false, 507},
      {"R1", 4, false, 255},
      {"R2", 4, true, 65535},
      {"R3", 1, false, 2},
      {"R4", 4, true, 507}}},
    // The complement of a UShort in the 32-bit road's 32-bit temporaries kept its upper half
    // set: (Not 84) >> 3 was 65525 (8181).
    {"ComplementOfANarrowValueInAWideTemporary",
     {"Dim B As Byte", "Dim W As UShort", "Dim R0 As UShort", "Dim R1 As UInteger", "Dim R2 As UShort",
      "Sub Main()", "   B = 84", "   W = 84", "   R0 = (Not CUShort(B)) >> 3", "   R1 = (Not W) + 1",
      "   R2 = (Not B) >> 1", "End Sub"},
     {{"R0", 2, false, 8181}, {"R1", 4, false, 65452}, {"R2", 2, false, 85}}},
    // The negation of a signed shift, a 32-bit value on the chip, extended "into" a Short: the
    // native text named a sign-extension routine without widths, which the back end refused.
    {"NegatedShiftIntoANarrowerResult",
     {"Dim V As SByte", "Dim R0 As Short", "Dim R1 As Short", "Dim R2 As SByte", "Sub Main()", "   V = 0",
      "   R0 = -((V << 3))", "   V = -7", "   R1 = -((V << 3))", "   V = 5", "   R2 = -((V << 2))",
      "End Sub"},
     {{"R0", 2, true, 0}, {"R1", 2, true, 56}, {"R2", 1, true, -20}}},
    // A negative constant times a computed signed value into a word: the constant stayed first,
    // the chip's back end has no member of that order and wrote no code (0 for 17920).
    {"ConstantTimesAComputedSignedValue",
     {"Dim V As Short", "Dim R0 As UShort", "Dim R1 As Short", "Dim R2 As Integer", "Sub Main()",
      "   V = 256", "   R0 = ((-7) * CInt((V * (-10))))", "   R1 = (-3) * CInt(V + 1)",
      "   R2 = 5 + CInt(V * (-2))", "End Sub"},
     {{"R0", 2, false, 17920}, {"R1", 2, true, -771}, {"R2", 4, true, -507}}},
    // A computed SELECT after an expression statement: its preparation kept the statement's
    // temporaries, its generation freed them, and the 32-bit road stopped with the
    // working-register error.
    {"SelectAfterAnExpressionStatement",
     {"Dim V As SByte", "Dim X As Short", "Dim R As Byte", "Sub Main()", "   V = -1", "   X = V Xor 3",
      "   Select (((-78) Xor (V << 2)) Mod 48)", "   Case 28", "      R = 1", "   Case 30", "      R = 2",
      "   Case Else", "      R = 9", "   End Select", "End Sub"},
     {{"X", 2, true, -4}, {"R", 1, false, 2}}},
    // Real constants just below a power of two: the chip's constant took the exponent of a
    // logarithm rounded to single precision, one too high, so 255.99998 was 511.99997 (and
    // 3.4028235E38 twice itself); a text that rounds up to 1.0 became 0.5.
    {"RealConstantsJustBelowAPowerOfTwo",
     {"Dim F As Single", "Dim G As Single", "Dim H As Single", "Dim W As UShort", "Dim A As Byte",
      "Dim B As Byte", "Dim C As Byte", "Sub Main()", "   F = 255.99998", "   G = 3.4028235E38",
      "   H = 0.99999998", "   W = CUShort(F)", "   If F < 256.0 Then A = 1", "   If G < 3.5E38 Then",
      "      If G > 3.0E38 Then B = 1", "   End If", "   If H = 1.0 Then C = 1", "End Sub"},
     {{"W", 2, false, 255}, {"A", 1, false, 1}, {"B", 1, false, 1}, {"C", 1, false, 1}}},
    // A real constant below 1E-25 kept only the digits within forty decimals on both roads
    // (1.1754944E-38 became 1.18E-38).
    {"TinyRealConstantsKeepTheirDigits",
     {"Dim F As Single", "Dim W As UShort", "Sub Main()", "   F = 1.1754944E-38",
      "   W = CUShort((F * 1.0E30) * 1.0E12)", "End Sub"},
     {{"W", 2, false, 11754}}},
};

INSTANTIATE_TEST_SUITE_P(Found, RoadsAgreeOnTheChip, ::testing::ValuesIn(kCases), CVTEST_NAME_BY(name));
INSTANTIATE_TEST_SUITE_P(Found, RoadsAgreeOnTheHost, ::testing::ValuesIn(kCases), CVTEST_NAME_BY(name));

// ---- programs of reals, in every real format ---------------------------------------------------

// In the microchip and ieee formats each real operation and conversion is a routine call, and
// these programs nest them: results and parameters of routines called one after the other.
const TAgreeCase kRealCases[] = {
    // A conversion added to an SByte: the SByte's conversion (a routine call) came first when
    // the call was generated but last when it was prepared, and the result copies counted in
    // the two walks differed (the working-register error).
    {"RealSumOfAConversionAndAnSByte",
     {"Dim B As Byte", "Dim SB As SByte", "Dim R0 As Byte", "Dim R1 As Byte", "Sub Main()", "   B = 49",
      "   SB = -51", "   R0 = 2", "   If (CSng(B) + SB) <> 78.25 Then", "      R0 = 1", "   End If",
      "   R1 = 2", "   If (CSng(B) + SB) = -2.0 Then", "      R1 = 1", "   End If", "End Sub"},
     {{"R0", 1, false, 1}, {"R1", 1, false, 1}}},
    // A conversion's result passed on by CSng as the left argument of a subtraction routine,
    // whose right argument was written first into the parameter at the same address: 90 <
    // 880.75 came out false.
    {"ConversionResultBesideANestedRoutine",
     {"Dim V0 As Single", "Dim V3 As Short", "Dim V4 As Double", "Dim R0 As Byte", "Sub Main()",
      "   V0 = 1000.5", "   V3 = -65", "   V4 = -2.25", "   R0 = 2",
      "   If (V4 - (-92.25)) < (CSng(V3) - (54.75 - V0)) Then", "      R0 = 1", "   End If", "End Sub"},
     {{"R0", 1, false, 1}}},
    // The 32-bit result of the real-to-integer routine read only through a narrower view
    // (CShort over it): the C file used the full-width name without declaring it.
    {"NarrowedConversionOfARealRoutineResult",
     {"Dim D As Double", "Dim E As Single", "Dim U As UInteger", "Dim R0 As Short", "Dim R1 As Byte",
      "Dim R2 As Integer", "Sub Main()", "   D = 100.0", "   E = -7.0", "   U = 53",
      "   R0 = CSByte(CShort(D))", "   R1 = 2", "   If U > CByte(CShort(D)) Then", "      R1 = 1",
      "   End If", "   R2 = CShort(E)", "End Sub"},
     {{"R0", 2, true, 100}, {"R1", 1, false, 2}, {"R2", 4, true, -7}}},
};

INSTANTIATE_TEST_SUITE_P(Reals, RoadsAgreeOnTheChip, ::testing::ValuesIn(kRealCases), CVTEST_NAME_BY(name));
INSTANTIATE_TEST_SUITE_P(Reals, RoadsAgreeOnTheHost, ::testing::ValuesIn(kRealCases), CVTEST_NAME_BY(name));

class RoadsAgreeInARealFormat : public ::testing::TestWithParam<std::tuple<TAgreeCase, const char*>> {
 protected:
  cvtest::ScratchDir dir;
};

TEST_P(RoadsAgreeInARealFormat, LeavesTheValueOfTheModel) {
  REQUIRE_HOST32();
  const auto& [c, format] = GetParam();
  ExpectOnHostIn(format, dir, c.program, c.results);
}

INSTANTIATE_TEST_SUITE_P(Reals, RoadsAgreeInARealFormat,
                         ::testing::Combine(::testing::ValuesIn(kRealCases),
                                            ::testing::Values("microchip", "ieee")),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
                         });

// ---- each signed operator over each signed width -------------------------------------------

struct TWidth {
  const char* type;
  int bytes;
};

int64_t Wrap(int64_t v, int bytes) {
  return cvtest::Value_of(static_cast<uint64_t>(v), bytes, true);
}

// x op y for the operators of the table, C's truncating division and its remainder.
int64_t Apply(char op, int64_t x, int64_t y) {
  switch (op) {
    case '+':
      return x + y;
    case '-':
      return x - y;
    case '*':
      return x * y;
    case '\\':
      return x / y;
    default:
      return x % y;
  }
}

// One program per width: every operator between a variable and a variable, a variable and a
// negative constant, and a negative constant and a variable, over pairs of every sign; each
// result in its own variable of the width.
struct TSignedTable {
  Lines program;
  std::vector<TResult> results;
};

TSignedTable SignedTable(const TWidth& w) {
  const struct {
    int64_t x, y;
  } pairs[] = {{-100, 7}, {100, -7}, {-100, -7}, {-7, 2}, {7, -2}, {-1, 3}, {-9, -9}};
  const struct {
    char op;
    const char* text;
  } ops[] = {{'+', "+"}, {'-', "-"}, {'*', "*"}, {'\\', "\\"}, {'m', "Mod"}};
  TSignedTable t;
  Lines body = {"Sub Main()"};
  Lines decls = {std::string("Dim X As ") + w.type, std::string("Dim Y As ") + w.type};
  int n = 0;
  for (const auto& p : pairs) {
    body.push_back("   X = " + std::to_string(p.x));
    body.push_back("   Y = " + std::to_string(p.y));
    for (const auto& o : ops) {
      const int64_t want = Wrap(Apply(o.op, p.x, p.y), w.bytes);
      const std::string forms[] = {"X " + std::string(o.text) + " Y",
                                   "X " + std::string(o.text) + " " + std::to_string(p.y),
                                   std::to_string(p.x) + " " + o.text + " Y"};
      for (const std::string& form : forms) {
        const std::string r = "R" + std::to_string(n++);
        decls.push_back("Dim " + r + " As " + w.type);
        body.push_back("   " + r + " = " + form);
        t.results.push_back({r, w.bytes, true, want});
      }
    }
  }
  body.push_back("End Sub");
  t.program = decls;
  t.program.insert(t.program.end(), body.begin(), body.end());
  return t;
}

class SignedOperators : public ::testing::TestWithParam<TWidth> {
 protected:
  cvtest::ScratchDir dir;
};

TEST_P(SignedOperators, KeepTheSignOnTheHost) {
  REQUIRE_HOST32();
  const TSignedTable t = SignedTable(GetParam());
  ExpectOnHost(dir, t.program, t.results);
}

TEST_P(SignedOperators, KeepTheSignOnTheChip) {
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  const TSignedTable t = SignedTable(GetParam());
  ExpectOnChip(dir, t.program, t.results);
}

INSTANTIATE_TEST_SUITE_P(Widths, SignedOperators,
                         ::testing::Values(TWidth{"SByte", 1}, TWidth{"Short", 2}, TWidth{"Integer", 4}),
                         [](const ::testing::TestParamInfo<TWidth>& i) { return std::string(i.param.type); });

}  // namespace
