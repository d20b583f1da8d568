// Reals and conversions of whole BASIC programs on the 32-bit road, proven on the host: the
// console compiler writes the C file for the default PIC32MX device, the file is built for the
// host against the stand-in device header and the kit's run-time, run, and its variables are
// compared with what the host's own float and integer arithmetic gives for the same steps.
//
// The floating-point mode is the toolsuite's: the kit's default (native_ieee, reals are C
// floats) or the one that "bin/dodevurer/Corvane 32/dodevurer.ini" names. A test that needs
// another mode compiles with a kit folder of its own: the console compiler linked into it (the
// compiler takes its kit from the folder it runs from) and every other part of the built kit
// reached through links, so the built kit itself is never changed. The real routines of the
// microchip and ieee modes are also run on their own, from a small C file against the run-time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dodevurer/toolchain32/cCross32.h"
#include "dodevurer/ts32/HostProgram32.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/TestPaths.h"

namespace {

using cvtest32::BasicBuild;
using cvtest32::CompileBasic;
using cvtest32::Named;
using cvtest32::Ram;

float FloatOfBits(uint32_t u) {
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

// A real of the microchip format read back: the biased exponent in byte 3, the sign in bit 7 of
// byte 2, the 23 mantissa bits below it; exponent 0 is zero.
float FloatOfMicrochip(uint32_t m) {
  const uint32_t exponent = m >> 24;
  if (exponent == 0) return 0.0f;
  const uint32_t sign = (m >> 23) & 1;
  return FloatOfBits((sign << 31) | (exponent << 23) | (m & 0x7FFFFF));
}

// A kit folder whose toolsuite runs in the given floating-point mode.
class ModeKit {
 public:
  ModeKit(const cvtest::ScratchDir& scratch, const std::string& fp, const std::string& suite = "Corvane 32")
      : folder_(scratch.file("kit")) {
    cvtest32::Lay_out_format_kit(folder_, fp, suite);
  }
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
};

class RealsOnHost : public ::testing::Test {
 protected:
  cvtest::ScratchDir scratch;
};

// ---------------------------------------------------------------------------------------------
// Single arithmetic

// + - * / and negation of variables and literals, comparisons in IF of every operator against an
// equal and a different value and against ordinals, a literal with no exact binary value met as
// a Single, a real loop counter (FOR needs an ordinal one: a While loop steps the real), reals
// passed to functions by value and by reference, and returned from them, in nested calls and
// inside expressions.
const char* const kRealsBasic =
    "Device = 32MX150F128B\r\n"
    "Clock = 40\r\n"
    "#option _showvar = true\r\n"
    "Dim X As Single\r\n"
    "Dim Y As Single\r\n"
    "Dim Sum As Single\r\n"
    "Dim Diff As Single\r\n"
    "Dim Prod As Single\r\n"
    "Dim Quot As Single\r\n"
    "Dim Neg As Single\r\n"
    "Dim NegNeg As Single\r\n"
    "Dim Lit As Single\r\n"
    "Dim LitFirst As Single\r\n"
    "Dim Acc As Single\r\n"
    "Dim R As Single\r\n"
    "Dim Scaled As Single\r\n"
    "Dim Halved As Single\r\n"
    "Dim Averaged As Single\r\n"
    "Dim Mixed As Single\r\n"
    "Dim Flags As Word\r\n"
    "Dim Steps As Byte\r\n"
    "Dim Tenth As Single\r\n"
    "Dim Tenths As Single\r\n"
    "Dim Count As Byte\r\n"
    "Dim Two As Byte\r\n"
    "Dim MinusThree As SByte\r\n"
    "\r\n"
    "Function Scale(pValue As Single, pBy As Single) As Single\r\n"
    "   Scale = pValue * pBy + 0.5\r\n"
    "End Function\r\n"
    "\r\n"
    "Sub Halve(ByRef pValue As Single)\r\n"
    "   pValue = pValue / 2.0\r\n"
    "End Sub\r\n"
    "\r\n"
    "Function Mean(pA As Single, pB As Single) As Single\r\n"
    "   Mean = (pA + pB) / 2.0\r\n"
    "End Function\r\n"
    "\r\n"
    "Sub Main()\r\n"
    "   X = 3.25\r\n"
    "   Y = -1.5\r\n"
    "   Sum = X + Y\r\n"
    "   Diff = X - Y\r\n"
    "   Prod = X * Y\r\n"
    "   Quot = X / Y\r\n"
    "   Neg = -X\r\n"
    "   NegNeg = -Y\r\n"
    "   Lit = X * 2.5 + 0.125\r\n"
    "   LitFirst = 10.0 - X\r\n"
    "   Flags = 0\r\n"
    "   If X = 3.25 Then\r\n"
    "      Flags = Flags Or 1\r\n"
    "   End If\r\n"
    "   If X <> 3.25 Then\r\n"
    "      Flags = Flags Or 2\r\n"
    "   End If\r\n"
    "   If X < 3.25 Then\r\n"
    "      Flags = Flags Or 4\r\n"
    "   End If\r\n"
    "   If X > 3.25 Then\r\n"
    "      Flags = Flags Or 8\r\n"
    "   End If\r\n"
    "   If X <= 3.25 Then\r\n"
    "      Flags = Flags Or 16\r\n"
    "   End If\r\n"
    "   If X >= 3.25 Then\r\n"
    "      Flags = Flags Or 32\r\n"
    "   End If\r\n"
    "   If Y = X Then\r\n"
    "      Flags = Flags Or 64\r\n"
    "   End If\r\n"
    "   If Y <> X Then\r\n"
    "      Flags = Flags Or 128\r\n"
    "   End If\r\n"
    "   If Y < X Then\r\n"
    "      Flags = Flags Or 256\r\n"
    "   End If\r\n"
    "   If Y > X Then\r\n"
    "      Flags = Flags Or 512\r\n"
    "   End If\r\n"
    "   If Y <= X Then\r\n"
    "      Flags = Flags Or 1024\r\n"
    "   End If\r\n"
    "   If Y >= X Then\r\n"
    "      Flags = Flags Or 2048\r\n"
    "   End If\r\n"
    "   Tenth = 0.1\r\n"
    "   If Tenth = 0.1 Then\r\n"
    "      Flags = Flags Or 4096\r\n"
    "   End If\r\n"
    "   Two = 2\r\n"
    "   MinusThree = -3\r\n"
    "   If X > Two Then\r\n"
    "      Flags = Flags Or 8192\r\n"
    "   End If\r\n"
    "   If MinusThree < Y Then\r\n"
    "      Flags = Flags Or 16384\r\n"
    "   End If\r\n"
    "   If X > 4 Then\r\n"
    "      Flags = Flags Or 32768\r\n"
    "   End If\r\n"
    "   Tenths = 0\r\n"
    "   Count = 0\r\n"
    "   While Count < 10\r\n"
    "      Tenths = Tenths + 0.1\r\n"
    "      Count = Count + 1\r\n"
    "   End While\r\n"
    "   Acc = 0\r\n"
    "   Steps = 0\r\n"
    "   R = 0.5\r\n"
    "   While R <= 2.5\r\n"
    "      Acc = Acc + R\r\n"
    "      Steps = Steps + 1\r\n"
    "      R = R + 0.5\r\n"
    "   End While\r\n"
    "   Scaled = Scale(X, Y)\r\n"
    "   Halved = Y\r\n"
    "   Halve(Halved)\r\n"
    "   Averaged = Mean(Scale(X, 2.0), -Y)\r\n"
    "   Mixed = -Mean(X, Y) * X - Y / 3.0\r\n"
    "End Sub\r\n";

// What the program computes, step by step in the host's float arithmetic.
struct RealsExpected {
  float sum, diff, prod, quot, neg, negNeg, lit, litFirst, acc, r, scaled, halved, averaged, mixed, tenths;
  uint32_t flags = 0;
  uint32_t steps = 0;
};

RealsExpected ExpectedReals() {
  volatile float x = 3.25f;
  volatile float y = -1.5f;
  RealsExpected e{};
  e.sum = x + y;
  e.diff = x - y;
  e.prod = x * y;
  e.quot = x / y;
  e.neg = -x;
  e.negNeg = -y;
  e.lit = x * 2.5f + 0.125f;
  e.litFirst = 10.0f - x;
  const float k = 3.25f;
  const bool compares[] = {x == k, x != k, x<k, x> k, x <= k, x >= k,
                           y == x, y != x, y<x, y> x, y <= x, y >= x};
  for (int i = 0; i < 12; ++i)
    if (compares[i]) e.flags |= 1u << i;
  e.flags |= 1u << 12;  // a Single set to 0.1 equals 0.1
  volatile uint8_t two = 2;
  volatile int8_t minusThree = -3;
  if (x > static_cast<float>(two)) e.flags |= 1u << 13;  // against ordinals
  if (static_cast<float>(minusThree) < y) e.flags |= 1u << 14;
  if (x > 4.0f) e.flags |= 1u << 15;
  volatile float tenths = 0.0f;
  for (int i = 0; i < 10; ++i) tenths = tenths + 0.1f;
  e.tenths = tenths;
  volatile float acc = 0.0f;
  volatile float r = 0.5f;
  while (r <= 2.5f) {
    acc = acc + r;
    ++e.steps;
    r = r + 0.5f;
  }
  e.acc = acc;
  e.r = r;
  const auto scale = [](float v, float by) { return v * by + 0.5f; };
  const auto mean = [](float a, float b) { return (a + b) / 2.0f; };
  e.scaled = scale(x, y);
  e.halved = y / 2.0f;
  e.averaged = mean(scale(x, 2.0f), -y);
  e.mixed = -mean(x, y) * x - y / 3.0f;
  return e;
}

// The reals of a program that ran, each read by its C name as the mode stores it.
void ExpectReals(const Ram& ram, float (*value)(uint32_t)) {
  const RealsExpected e = ExpectedReals();
  const auto real = [&](const char* name) { return value(ram.U(Named(ram, name), 4)); };
  EXPECT_EQ(real("X"), 3.25f);
  EXPECT_EQ(real("Y"), -1.5f);
  EXPECT_EQ(real("Sum"), e.sum);
  EXPECT_EQ(real("Diff"), e.diff);
  EXPECT_EQ(real("Prod"), e.prod);
  EXPECT_EQ(real("Quot"), e.quot) << "a quotient with no exact value, rounded as a float";
  EXPECT_EQ(real("Neg"), e.neg);
  EXPECT_EQ(real("NegNeg"), e.negNeg);
  EXPECT_EQ(real("Lit"), e.lit);
  EXPECT_EQ(real("LitFirst"), e.litFirst) << "a literal as the left operand";
  EXPECT_EQ(ram.U(Named(ram, "Flags"), 2), e.flags) << "bit i: the i-th comparison held";
  EXPECT_EQ(real("Tenth"), 0.1f);
  EXPECT_EQ(real("Tenths"), e.tenths) << "0.1 added ten times in single precision";
  EXPECT_EQ(ram.U(Named(ram, "Steps"), 1), e.steps);
  EXPECT_EQ(real("Acc"), e.acc);
  EXPECT_EQ(real("R"), e.r) << "the loop's real one step past its end";
  EXPECT_EQ(real("Scaled"), e.scaled) << "a function of two reals";
  EXPECT_EQ(real("Halved"), e.halved) << "a real changed through a parameter passed by reference";
  EXPECT_EQ(real("Averaged"), e.averaged) << "a function result as an argument";
  EXPECT_EQ(real("Mixed"), e.mixed) << "a negated function result inside an expression";
}

TEST_F(RealsOnHost, SingleArithmeticComparisonsAndCallsComputeAsTheHostsFloats) {
  REQUIRE_HOST32();
  const BasicBuild b = CompileBasic(scratch, "reals", kRealsBasic);
  ASSERT_FALSE(b.c.empty()) << b.output;
  const Ram ram = cvtest32::RunOnHost(scratch, b.c);
  ASSERT_EQ(ram.error, "") << b.c;
  ExpectReals(ram, FloatOfBits);
}

// ---------------------------------------------------------------------------------------------
// Conversions

// Every ordinal width and sign into a real and back, a real constant into an ordinal, the
// assignments between ordinals of every width and sign, and Booleans.
const char* const kConversionsBasic =
    "Device = 32MX150F128B\r\n"
    "Clock = 40\r\n"
    "#option _showvar = true\r\n"
    "Dim B As Byte\r\n"
    "Dim SB As SByte\r\n"
    "Dim W As Word\r\n"
    "Dim SH As Short\r\n"
    "Dim L As LongWord\r\n"
    "Dim I As Integer\r\n"
    "Dim FB As Single\r\n"
    "Dim FSB As Single\r\n"
    "Dim FW As Single\r\n"
    "Dim FSH As Single\r\n"
    "Dim FL As Single\r\n"
    "Dim FI As Single\r\n"
    "Dim FMix As Single\r\n"
    "Dim FCast As Single\r\n"
    "Dim F As Single\r\n"
    "Dim D As Double\r\n"
    "Dim FD As Single\r\n"
    "Dim RB As Byte\r\n"
    "Dim RSB As SByte\r\n"
    "Dim RW As Word\r\n"
    "Dim RSH As Short\r\n"
    "Dim RL As LongWord\r\n"
    "Dim RI As Integer\r\n"
    "Dim CB As Byte\r\n"
    "Dim CI As Integer\r\n"
    "Dim KB As Byte\r\n"
    "Dim KSB As SByte\r\n"
    "Dim SBtoW As Word\r\n"
    "Dim SBtoL As LongWord\r\n"
    "Dim SBtoI As Integer\r\n"
    "Dim SBtoSH As Short\r\n"
    "Dim SHtoI As Integer\r\n"
    "Dim LtoB As Byte\r\n"
    "Dim ItoSH As Short\r\n"
    "Dim ItoL As LongWord\r\n"
    "Dim WtoI As Integer\r\n"
    "Dim WtoSH As Short\r\n"
    "Dim BtoSB As SByte\r\n"
    "Dim SHtoB As Byte\r\n"
    "Dim BtoL As LongWord\r\n"
    "Dim Yes As Boolean\r\n"
    "Dim No As Boolean\r\n"
    "Dim YesByte As Byte\r\n"
    "Dim Count As Word\r\n"
    "Dim Taken As Byte\r\n"
    "\r\n"
    "Sub Main()\r\n"
    "   B = 200\r\n"
    "   SB = -100\r\n"
    "   W = 60000\r\n"
    "   SH = -30000\r\n"
    "   L = 3000000000\r\n"
    "   I = -123456789\r\n"
    "   FB = B\r\n"
    "   FSB = SB\r\n"
    "   FW = W\r\n"
    "   FSH = SH\r\n"
    "   FL = L\r\n"
    "   FI = I\r\n"
    "   FMix = B * 1.5 + SB\r\n"
    "   FCast = CSng(W) / 4.0\r\n"
    "   D = FI\r\n"
    "   D = D / 3.0\r\n"
    "   FD = D\r\n"
    "   F = 200.75\r\n"
    "   RB = F\r\n"
    "   F = -100.75\r\n"
    "   RSB = F\r\n"
    "   F = 60000.5\r\n"
    "   RW = F\r\n"
    "   F = -30000.9\r\n"
    "   RSH = F\r\n"
    "   F = 3000000000.0\r\n"
    "   RL = F\r\n"
    "   F = -123456.7\r\n"
    "   RI = F\r\n"
    "   CB = CByte(FSB / -8.0)\r\n"
    "   CI = CInt(FI / 1000.0)\r\n"
    "   KB = 3.7\r\n"
    "   KSB = -3.7\r\n"
    "   SBtoI = SB\r\n"
    "   SBtoSH = SB\r\n"
    "   SHtoI = SH\r\n"
    "   LtoB = L\r\n"
    "   ItoSH = I\r\n"
    "   WtoI = W\r\n"
    "   WtoSH = W\r\n"
    "   BtoSB = B\r\n"
    "   SHtoB = SH\r\n"
    "   BtoL = B\r\n"
    "   SB = -1\r\n"
    "   SBtoW = SB\r\n"
    "   SBtoL = SB\r\n"
    "   I = -1\r\n"
    "   ItoL = I\r\n"
    "   Yes = B > 100\r\n"
    "   No = B < 100\r\n"
    "   YesByte = CByte(Yes)\r\n"
    "   Count = CUShort(Yes) + CUShort(No)\r\n"
    "   Taken = 0\r\n"
    "   If Yes Then\r\n"
    "      Taken = Taken Or 1\r\n"
    "   End If\r\n"
    "   If No Then\r\n"
    "      Taken = Taken Or 2\r\n"
    "   End If\r\n"
    "End Sub\r\n";

struct OrdinalCase {
  const char* name;
  int bytes;
  bool isSigned;
  int64_t value;
  const char* why;
};

// The ordinals of the program after it ran. A real becomes an ordinal toward zero, as C casts
// it; a real constant is rounded to the nearest integer when the program is compiled. Between
// ordinals a sign is extended only from a signed value into a wider signed target; into an
// unsigned target the value's bits are zero-extended, and a narrower target keeps the low bits.
const OrdinalCase kOrdinals[] = {
    {"RB", 1, false, 200, "200.75 toward zero"},
    {"RSB", 1, true, -100, "-100.75 toward zero"},
    {"RW", 2, false, 60000, "60000.5 toward zero"},
    {"RSH", 2, true, -30000, "-30000.9 toward zero"},
    {"RL", 4, false, 3000000000LL, "an unsigned value above the signed range"},
    {"RI", 4, true, -123456, "-123456.7 toward zero"},
    {"CB", 1, false, 12, "CByte(-100.0 / -8.0) = CByte(12.5)"},
    {"CI", 4, true, -123456, "CInt(-123456792.0 / 1000.0)"},
    {"KB", 1, false, 4, "the constant 3.7 rounded"},
    {"KSB", 1, true, -4, "the constant -3.7 rounded"},
    {"SBtoI", 4, true, -100, "sign-extended"},
    {"SBtoSH", 2, true, -100, "sign-extended"},
    {"SHtoI", 4, true, -30000, "sign-extended"},
    {"LtoB", 1, false, 0x00, "the low byte of $B2D05E00"},
    {"ItoSH", 2, true, static_cast<int16_t>(static_cast<uint16_t>(-123456789 & 0xFFFF)), "the low word"},
    {"WtoI", 4, true, 60000, "zero-extended"},
    {"WtoSH", 2, true, 60000 - 65536, "the same bits, signed"},
    {"BtoSB", 1, true, 200 - 256, "the same bits, signed"},
    {"SHtoB", 1, false, (-30000) & 0xFF, "the low byte"},
    {"BtoL", 4, false, 200, "zero-extended"},
    {"SBtoW", 2, false, 0xFF, "SByte -1 into a Word: its bits, zero-extended"},
    {"SBtoL", 4, false, 0xFF, "SByte -1 into a LongWord: its bits, zero-extended"},
    {"ItoL", 4, false, 0xFFFFFFFFLL, "Integer -1 into a LongWord: the same 32 bits"},
    {"YesByte", 1, false, 1, "CByte(True)"},
    {"Count", 2, false, 1, "CUShort(True) + CUShort(False)"},
    {"Taken", 1, false, 1, "If on a true and on a false Boolean"},
};

// The conversions of a program that ran. In the microchip and ieee modes the conversions are
// calls of the library's routines, whose ordinal side is an Integer: a LongWord beyond the
// Integer range has no conversion there, and a Double has no format of those modes; both are
// checked in the native mode only.
void ExpectConversions(const Ram& ram, float (*value)(uint32_t), bool native) {
  const auto real = [&](const char* name) { return value(ram.U(Named(ram, name), 4)); };
  EXPECT_EQ(real("FB"), 200.0f);
  EXPECT_EQ(real("FSB"), -100.0f) << "a signed byte converted by its value, not its bits";
  EXPECT_EQ(real("FW"), 60000.0f);
  EXPECT_EQ(real("FSH"), -30000.0f);
  EXPECT_EQ(real("FI"), static_cast<float>(-123456789)) << "rounded to the float's 24 bits";
  EXPECT_EQ(real("FMix"), 200.0f) << "200 * 1.5 + -100: ordinals in a real expression";
  EXPECT_EQ(real("FCast"), 15000.0f);
  if (native) {
    EXPECT_EQ(real("FL"), 3000000000.0f);
    EXPECT_EQ(real("FD"), static_cast<float>(static_cast<double>(static_cast<float>(-123456789)) / 3.0))
        << "through a Double and back";
  }
  for (const OrdinalCase& c : kOrdinals) {
    if (!native && std::string(c.name) == "RL") continue;
    const std::string name = Named(ram, c.name);
    const int64_t got =
        c.isSigned ? static_cast<int64_t>(ram.S(name, c.bytes)) : static_cast<int64_t>(ram.U(name, c.bytes));
    EXPECT_EQ(got, c.value) << c.name << ": " << c.why;
  }
}

TEST_F(RealsOnHost, ConversionsBetweenOrdinalsRealsAndBooleansOnTheHost) {
  REQUIRE_HOST32();
  const BasicBuild b = CompileBasic(scratch, "conv", kConversionsBasic);
  ASSERT_FALSE(b.c.empty()) << b.output;
  const Ram ram = cvtest32::RunOnHost(scratch, b.c);
  ASSERT_EQ(ram.error, "") << b.c;
  ExpectConversions(ram, FloatOfBits, true);
}

// ---------------------------------------------------------------------------------------------
// The real routines of the microchip and ieee modes

uint32_t BitsOfFloat(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

// A float in the microchip format, as the run-time must write it: zero (and a subnormal) as 0,
// an infinity or a not-a-number as the largest number of its sign.
uint32_t MicrochipOf(float f) {
  const uint32_t u = BitsOfFloat(f);
  const uint32_t exponent = (u >> 23) & 0xFF;
  const uint32_t sign = (u >> 31) << 23;
  if (exponent == 0) return 0;
  if (exponent == 0xFF) return 0xFF000000u | sign | 0x7FFFFFu;
  return (exponent << 24) | sign | (u & 0x7FFFFFu);
}

struct Format {
  const char* name;
  const char* header;  // the run-time file of the format
  uint32_t (*bits)(float);
  float (*value)(uint32_t);
};

const Format kFormats[] = {
    {"Ieee", "Math/fp_ieee.h", BitsOfFloat, FloatOfBits},
    {"Microchip", "Math/fp_microchip.h", MicrochipOf, FloatOfMicrochip},
};

void PrintTo(const Format& f, std::ostream* os) {
  *os << f.name;
}

class RealRoutines : public ::testing::TestWithParam<Format> {
 protected:
  cvtest::ScratchDir scratch;

  // Runs one C expression per line against the kit's run-time of the format and gives what each
  // printed (as unsigned hexadecimal, the routine's 32 bits).
  std::vector<uint32_t> Run(const std::vector<std::string>& expressions) {
    std::string c = "#include <stdio.h>\n#include \"" + cvtest::KitDir() + "/bin/dodevurer/corvane32/" +
                    GetParam().header + "\"\nint main(void) {\n";
    for (const std::string& e : expressions) c += "  printf(\"%08x\\n\", (unsigned)(" + e + "));\n";
    c += "  return 0;\n}\n";
    scratch.write("routines.c", c);
    const plat::ProcessResult built = cvtest32::RunTool(
        "gcc", {"-std=c11", "-O1", "-Wall", "-Werror", "-o", "routines", "routines.c"}, scratch.path());
    EXPECT_TRUE(built.Succeeded()) << built.output << built.errorOutput << c;
    if (!built.Succeeded()) return {};
    const plat::ProcessResult ran = cvtest32::RunTool(scratch.file("routines"), {}, scratch.path());
    std::vector<uint32_t> out;
    for (const std::string& line : plat::SplitLines(ran.output))
      if (!line.empty()) out.push_back(static_cast<uint32_t>(std::stoul(line, nullptr, 16)));
    EXPECT_EQ(out.size(), expressions.size()) << ran.output;
    return out;
  }
  std::string Arg(float f) const {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08Xu", GetParam().bits(f));
    return text;
  }
};

struct TwoOperandCase {
  const char* routine;
  float a, b;
};

// The arithmetic of each routine, compared with the host's float result put into the format.
TEST_P(RealRoutines, ArithmeticGivesTheFloatResultInTheFormat) {
  const float big = 3.0e38f;
  const TwoOperandCase cases[] = {
      {"__cv_fpadd", 1.5f, 2.25f},        {"__cv_fpadd", -1.5f, 1.5f}, {"__cv_fpadd", 1.0e-3f, 3.0e7f},
      {"__cv_fpsub", 3.25f, -1.5f},       {"__cv_fpsub", 0.1f, 0.3f},  {"__cv_fpmul", -4.875f, 0.5f},
      {"__cv_fpmul", 0.1f, 0.1f},         {"__cv_fpmul", big, 10.0f},  {"__cv_fpdiv", 3.25f, -1.5f},
      {"__cv_fpdiv", 1.0f, 3.0f},         {"__cv_fpdiv", 1.0f, 0.0f},  {"__cv_fpdiv", 0.0f, 5.0f},
      {"__cv_fpmul", 1.0e-30f, 1.0e-30f},
  };
  std::vector<std::string> lines;
  for (const TwoOperandCase& c : cases)
    lines.push_back(std::string(c.routine) + "(" + Arg(c.a) + ", " + Arg(c.b) + ")");
  const std::vector<uint32_t> got = Run(lines);
  ASSERT_EQ(got.size(), std::size(cases));
  for (size_t i = 0; i < got.size(); ++i) {
    const TwoOperandCase& c = cases[i];
    volatile float a = c.a;
    volatile float b = c.b;
    const std::string r = c.routine;
    const float f = r == "__cv_fpadd" ? a + b : r == "__cv_fpsub" ? a - b : r == "__cv_fpmul" ? a * b : a / b;
    EXPECT_EQ(got[i], GetParam().bits(f)) << lines[i] << " should be " << f;
  }
}

// The comparison's answers, the conversions toward zero with their ends, and the power.
TEST_P(RealRoutines, ComparisonConversionsAndPower) {
  const Format& fmt = GetParam();
  const std::vector<std::string> lines = {
      "__cv_fpcomp(" + Arg(-1.5f) + ", " + Arg(3.25f) + ")",
      "__cv_fpcomp(" + Arg(3.25f) + ", " + Arg(3.25f) + ")",
      "__cv_fpcomp(" + Arg(3.25f) + ", " + Arg(-1.5f) + ")",
      "__cv_fpcomp(" + Arg(0.0f) + ", " + Arg(-0.0f) + ")",
      "__cv_fpitof(-100)",
      "__cv_fpitof(-123456789)",
      "__cv_fpitof(0)",
      "__cv_fpftoi(" + Arg(-100.75f) + ")",
      "__cv_fpftoi(" + Arg(200.75f) + ")",
      "__cv_fpftoi(" + Arg(3.0e9f) + ")",
      "__cv_fpftoi(" + Arg(-3.0e9f) + ")",
      "__cv_fpexpon(" + Arg(2.0f) + ", " + Arg(10.0f) + ")",
      "__cv_fpexpon(" + Arg(-1.5f) + ", " + Arg(3.0f) + ")",
      "__cv_fpexpon(" + Arg(2.0f) + ", " + Arg(-2.0f) + ")",
      "__cv_fpexpon(" + Arg(7.0f) + ", " + Arg(0.0f) + ")",
      "__cv_fpexpon(" + Arg(2.0f) + ", " + Arg(0.5f) + ")",
      "__cv_fpexpon(" + Arg(10.0f) + ", " + Arg(-1.5f) + ")",
      "__cv_fpexpon(" + Arg(-8.0f) + ", " + Arg(0.5f) + ")",
  };
  const std::vector<uint32_t> got = Run(lines);
  ASSERT_EQ(got.size(), lines.size());
  EXPECT_EQ(got[0], 0u) << "less";
  EXPECT_EQ(got[1], 1u) << "equal";
  EXPECT_EQ(got[2], 2u) << "greater";
  EXPECT_EQ(got[3], 1u) << "the zeros of both signs are equal";
  EXPECT_EQ(got[4], fmt.bits(-100.0f));
  EXPECT_EQ(got[5], fmt.bits(static_cast<float>(-123456789))) << "rounded to 24 bits";
  EXPECT_EQ(got[6], fmt.bits(0.0f));
  EXPECT_EQ(static_cast<int32_t>(got[7]), -100) << "toward zero";
  EXPECT_EQ(static_cast<int32_t>(got[8]), 200);
  EXPECT_EQ(got[9], 0x7FFFFFFFu) << "beyond the range: its end";
  EXPECT_EQ(got[10], 0x80000000u);
  EXPECT_EQ(got[11], fmt.bits(1024.0f));
  EXPECT_EQ(got[12], fmt.bits(-3.375f)) << "a negative base with a whole exponent";
  EXPECT_EQ(got[13], fmt.bits(0.25f));
  EXPECT_EQ(got[14], fmt.bits(1.0f));
  EXPECT_NEAR(fmt.value(got[15]), std::sqrt(2.0f), 4e-7f);
  EXPECT_NEAR(fmt.value(got[16]), 0.0316227766f, 1e-8f);
  EXPECT_EQ(got[17], fmt.bits(0.0f)) << "no real root of a negative base";
}

INSTANTIATE_TEST_SUITE_P(Formats, RealRoutines, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

// The microchip format's edges: the sign bit is bit 7 of byte 2, a subnormal result is zero, an
// overflow saturates at the largest number, and exponent 255 (beyond a float) reads as infinity.
TEST(RealRoutinesMicrochip, FormatEdges) {
  cvtest::ScratchDir scratch;
  const std::string c = "#include <stdio.h>\n#include \"" + cvtest::KitDir() +
                        "/bin/dodevurer/corvane32/Math/fp_microchip.h\"\n"
                        "int main(void) {\n"
                        "  printf(\"%08x\\n\", __cv_microchip_bits(-1.0f));\n"
                        "  printf(\"%08x\\n\", __cv_microchip_bits(1.0e-40f));\n"
                        "  printf(\"%08x\\n\", __cv_fpmul(0xFE000000u, 0xFE000000u));\n"
                        "  printf(\"%08x\\n\", __cv_fpmul(0xFE800000u, 0xFE000000u));\n"
                        "  printf(\"%d\\n\", __cv_microchip_value(0xFF000000u) > 3.4e38f);\n"
                        "  printf(\"%d\\n\", __cv_microchip_value(0x00123456u) == 0.0f);\n"
                        "  return 0;\n}\n";
  scratch.write("edges.c", c);
  ASSERT_TRUE(
      cvtest32::RunTool("gcc", {"-std=c11", "-Wall", "-Werror", "-o", "edges", "edges.c"}, scratch.path())
          .Succeeded());
  const std::vector<std::string> out =
      plat::SplitLines(cvtest32::RunTool(scratch.file("edges"), {}, scratch.path()).output);
  ASSERT_GE(out.size(), 6u);
  EXPECT_EQ(out[0], "7f800000") << "-1.0: exponent 127 in byte 3, the sign in bit 7 of byte 2";
  EXPECT_EQ(out[1], "00000000") << "a subnormal float is zero in the format";
  EXPECT_EQ(out[2], "ff7fffff") << "2^127 * 2^127 saturates at the largest positive number";
  EXPECT_EQ(out[3], "ffffffff") << "and a negative product at the largest negative number";
  EXPECT_EQ(out[4], "1") << "exponent 255 reads as infinity";
  EXPECT_EQ(out[5], "1") << "exponent 0 is zero whatever the mantissa";
}

// ---------------------------------------------------------------------------------------------
// Whole programs in the microchip and ieee modes

// The same programs with the toolsuite in a format mode: a real is the 32 bits of the format in
// a DWORD, and every real operation and conversion is a call of the library's routines.
struct ModeCase {
  const char* name;
  const char* fp;  // the toolsuite's FP key
  float (*value)(uint32_t);
};

void PrintTo(const ModeCase& m, std::ostream* os) {
  *os << m.name;
}

const ModeCase kModes[] = {{"Ieee", "ieee", FloatOfBits}, {"Microchip", "microchip", FloatOfMicrochip}};

class RealsInFormatMode : public ::testing::TestWithParam<ModeCase> {
 protected:
  cvtest::ScratchDir scratch;
};

TEST_P(RealsInFormatMode, ArithmeticAndConversionsComputeOnTheHost) {
  REQUIRE_HOST32();
  const ModeKit kit(scratch, GetParam().fp);
  const BasicBuild reals = CompileBasic(scratch, "reals", kRealsBasic, kit.Folder());
  ASSERT_FALSE(reals.c.empty()) << reals.output;
  EXPECT_NE(reals.c.find("__cv_fpadd("), std::string::npos) << "the sums are the routine's";
  const Ram ram = cvtest32::RunOnHost(scratch, reals.c);
  ASSERT_EQ(ram.error, "") << reals.c;
  ExpectReals(ram, GetParam().value);

  const BasicBuild conv = CompileBasic(scratch, "conv", kConversionsBasic, kit.Folder());
  ASSERT_FALSE(conv.c.empty()) << conv.output;
  const Ram converted = cvtest32::RunOnHost(scratch, conv.c);
  ASSERT_EQ(converted.error, "") << conv.c;
  ExpectConversions(converted, GetParam().value, false);

  // The power operator has a routine in these modes only (the native ones report error 170).
  const BasicBuild power = CompileBasic(scratch, "power",
                                        "Device = 32MX150F128B\r\n"
                                        "Clock = 40\r\n"
                                        "#option _showvar = true\r\n"
                                        "Dim X As Single\r\n"
                                        "Dim Cube As Single\r\n"
                                        "Dim Quarter As Single\r\n"
                                        "Sub Main()\r\n"
                                        "   X = -1.5\r\n"
                                        "   Cube = X ^ 3.0\r\n"
                                        "   Quarter = 2.0 ^ (X - 0.5)\r\n"
                                        "End Sub\r\n",
                                        kit.Folder());
  ASSERT_FALSE(power.c.empty()) << power.output;
  const Ram powered = cvtest32::RunOnHost(scratch, power.c);
  ASSERT_EQ(powered.error, "") << power.c;
  EXPECT_EQ(GetParam().value(powered.U(Named(powered, "Cube"), 4)), -3.375f);
  EXPECT_EQ(GetParam().value(powered.U(Named(powered, "Quarter"), 4)), 0.25f);
}

// A UInteger of 2^31 or more converts to a real and back by its own value: through the unsigned
// routines, not the signed ones that take and give an Integer (3e9 became about -1.29e9, and
// 4e9 back from a real saturated at 2147483647). Below 2^31 and for a negative real into an
// Integer nothing changes; the conversions are assignments, casts and arguments.
TEST_P(RealsInFormatMode, UnsignedIntegersOfTwoToThe31AndMoreConvertByTheirValue) {
  REQUIRE_HOST32();
  const ModeKit kit(scratch, GetParam().fp);
  const BasicBuild b = CompileBasic(scratch, "wide",
                                    "Device = 32MX150F128B\r\n"
                                    "Clock = 40\r\n"
                                    "#option _showvar = true\r\n"
                                    "Dim L As UInteger\r\n"
                                    "Dim Back As UInteger\r\n"
                                    "Dim Big As UInteger\r\n"
                                    "Dim Cast As UInteger\r\n"
                                    "Dim Small As UInteger\r\n"
                                    "Dim Negative As Integer\r\n"
                                    "Dim F As Single\r\n"
                                    "Dim G As Single\r\n"
                                    "Dim H As Single\r\n"
                                    "Sub Take(pValue As UInteger)\r\n"
                                    "   Small = pValue\r\n"
                                    "End Sub\r\n"
                                    "Sub Main()\r\n"
                                    "   L = 3000000000\r\n"
                                    "   F = L\r\n"
                                    "   Back = F\r\n"
                                    "   G = 4000000000.0\r\n"
                                    "   Big = G\r\n"
                                    "   Cast = CUInt(G / 2.0)\r\n"
                                    "   H = -7.0\r\n"
                                    "   Negative = H\r\n"
                                    "   Take(H * -1000.0)\r\n"
                                    "End Sub\r\n",
                                    kit.Folder());
  ASSERT_FALSE(b.c.empty()) << b.output;
  EXPECT_NE(b.c.find("__cv_fpitof_u("), std::string::npos) << "the unsigned routine";
  const Ram ram = cvtest32::RunOnHost(scratch, b.c);
  ASSERT_EQ(ram.error, "") << b.c;
  EXPECT_EQ(GetParam().value(ram.U(Named(ram, "F"), 4)), 3.0e9f);
  EXPECT_EQ(ram.U(Named(ram, "Back"), 4), 3000000000u);
  EXPECT_EQ(ram.U(Named(ram, "Big"), 4), 4000000000u);
  EXPECT_EQ(ram.U(Named(ram, "Cast"), 4), 2000000000u);
  EXPECT_EQ(ram.S(Named(ram, "Negative"), 4), -7);
  EXPECT_EQ(ram.U(Named(ram, "Small"), 4), 7000u);
}

// A Double and a Single are both the 32 bits of the format: between them the bits are copied
// (a C cast converted the DWORD holding them as a number, so -2.25 became about 2.16e9).
TEST_P(RealsInFormatMode, DoubleAndSingleExchangeTheirBits) {
  REQUIRE_HOST32();
  const ModeKit kit(scratch, GetParam().fp);
  const BasicBuild b = CompileBasic(scratch, "sizes",
                                    "Device = 32MX150F128B\r\n"
                                    "Clock = 40\r\n"
                                    "#option _showvar = true\r\n"
                                    "Dim D As Double\r\n"
                                    "Dim S As Single\r\n"
                                    "Dim T As Single\r\n"
                                    "Sub Main()\r\n"
                                    "   D = -2.25\r\n"
                                    "   S = D\r\n"
                                    "   T = D - -92.25\r\n"
                                    "   D = S * 2.0\r\n"
                                    "End Sub\r\n",
                                    kit.Folder());
  ASSERT_FALSE(b.c.empty()) << b.output;
  const Ram ram = cvtest32::RunOnHost(scratch, b.c);
  ASSERT_EQ(ram.error, "") << b.c;
  EXPECT_EQ(GetParam().value(ram.U(Named(ram, "S"), 4)), -2.25f);
  EXPECT_EQ(GetParam().value(ram.U(Named(ram, "T"), 4)), 90.0f);
  EXPECT_EQ(GetParam().value(ram.U(Named(ram, "D"), 4)), -4.5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, RealsInFormatMode, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

// The real program of every mode goes on through tsCorvane32 to a PIC32 HEX: in the format modes
// the routines link from the run-time, in the native mode C's own float does the work.
TEST_F(RealsOnHost, RealProgramsOfEveryModeLinkIntoAPic32Hex) {
  if (ts::tc32::CrossTool("gcc").empty() ||
      !plat::FileExists(cvtest::KitDir() + "/bin/dodevurer/corvane32/gcc/pic32mx/lib/libgcc.a"))
    GTEST_SKIP() << "mipsel-linux-gnu tools or the kit's PIC32 library missing";
  for (const char* fp : {"", "ieee", "microchip"}) {
    SCOPED_TRACE(*fp ? fp : "native_ieee");
    cvtest::ScratchDir dir;
    const std::string kit = *fp ? ModeKit(dir, fp).Folder() : cvtest::KitDir();
    const BasicBuild b = CompileBasic(dir, "reals", kRealsBasic, kit);
    EXPECT_NE(b.results.find("[COMPILE_SUCCESS]"), std::string::npos) << b.output << b.results;
    EXPECT_NE(b.hex.find(":020000041D00DD"), std::string::npos) << "no program in PIC32 flash";
  }
}

// A comparison "<=" or ">=" of reals with a comparison routine declared but given no C name: the
// routine is then a body-less declaration, which the call's rewriting replaces; the two tests
// around the routine's answer must not keep the replaced call (the compiler crashed).
TEST_F(RealsOnHost, ABodilessComparisonRoutineAroundLessOrEqualDoesNotCrashTheCompiler) {
  const std::string source =
      scratch.write("bodiless.bas",
                    "Device = 32MX150F128B\r\n"
                    "Clock = 40\r\n"
                    "Public External Function __fpcomp(pLeft As Single, pRight As Single) As Byte\r\n"
                    "Dim X As Single\r\n"
                    "Dim Y As Single\r\n"
                    "Dim Z As Byte\r\n"
                    "Sub Main()\r\n"
                    "   If X <= Y Then\r\n"
                    "      Z = 1\r\n"
                    "   End If\r\n"
                    "   If X >= Y Then\r\n"
                    "      Z = 2\r\n"
                    "   End If\r\n"
                    "End Sub\r\n");
  plat::ProcessOptions o;
  o.program = cvtest::KitDir() + "/Corvane";
  o.args = {source, "-tCorvane 32"};
  o.workingFolder = scratch.path();
  o.timeoutMs = 120000;
  const plat::ProcessResult r = plat::RunProcess(o);
  EXPECT_TRUE(r.Succeeded()) << r.Describe() << r.output << r.errorOutput;
  EXPECT_TRUE(plat::FileExists(scratch.file("bodiless.cvp"))) << r.output;
}

// The 16-bit cores' library module names the same routines, and their run-time is the 32-bit
// one: a real program for a PIC24 in a format mode is C that calls them. There is no PIC24
// compiler here, so the check is the C itself (the host compiler, its syntax and types, with an
// empty stand-in for the device's header).
TEST_P(RealsInFormatMode, SixteenBitRealProgramCallsTheRoutinesInValidC) {
  REQUIRE_HOST32();
  const ModeKit kit(scratch, GetParam().fp, "Corvane 16");
  const std::string source = scratch.write("pic24.bas",
                                           "Device = 24HJ128GP502\r\n"
                                           "Clock = 40\r\n"
                                           "Dim X As Single\r\n"
                                           "Dim Y As Single\r\n"
                                           "Dim N As Integer\r\n"
                                           "Sub Main()\r\n"
                                           "   X = 1.5\r\n"
                                           "   Y = X * 2.0 + X\r\n"
                                           "   If Y <= X Then\r\n"
                                           "      Y = -Y\r\n"
                                           "   End If\r\n"
                                           "   N = Y\r\n"
                                           "End Sub\r\n");
  plat::ProcessOptions o;
  o.program = kit.Folder() + "/Corvane";
  o.args = {source, "-tCorvane 16"};
  o.workingFolder = scratch.path();
  o.timeoutMs = 120000;
  const plat::ProcessResult r = plat::RunProcess(o);
  std::string c;
  ASSERT_TRUE(plat::ReadFileBytes(scratch.file("pic24.c"), c)) << r.output << r.errorOutput;
  EXPECT_NE(c.find("__cv_fpmul("), std::string::npos) << c;
  EXPECT_NE(c.find("__cv_fpcomp("), std::string::npos);
  EXPECT_NE(c.find("__cv_fpftoi("), std::string::npos);
  scratch.write("inc/p24HJ128GP502.h", "");
  const plat::ProcessResult built = cvtest32::RunTool(
      "gcc",
      {"-m32", "-ffreestanding", "-fsyntax-only", "-Wall", "-Werror", "-Wno-unknown-pragmas", "-Wno-overflow",
       "-Wno-unused-label", "-Wno-attributes", "-D__prog__=", "-I" + scratch.file("inc"),
       "-I" + cvtest::SourceDir() + "/tests/support/host32", "pic24.c"},
      scratch.path());
  EXPECT_TRUE(built.Succeeded()) << built.output << built.errorOutput << "\n" << c;
}

}  // namespace
