// Reals and conversions of whole BASIC programs on the 32-bit road, proven on the host: the
// console compiler writes the C file for the default PIC32MX device, the file is built for the
// host against the stand-in device header and the kit's run-time, run, and its variables are
// compared with what the host's own float and integer arithmetic gives for the same steps.
//
// The floating-point mode is the toolsuite's: the kit's default (native_ieee, reals are C
// floats) or the one that "bin/dodevurer/Corvane 32/dodevurer.ini" names. A test that needs
// another mode compiles with a kit folder of its own: the console compiler linked into it (the
// compiler takes its kit from the folder it runs from) and every other part of the built kit
// reached through links, so the built kit itself is never changed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "dodevurer/ts32/HostProgram32.h"
#include "platform/Paths.h"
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
[[maybe_unused]] float FloatOfMicrochip(uint32_t m) {
  const uint32_t exponent = m >> 24;
  if (exponent == 0) return 0.0f;
  const uint32_t sign = (m >> 23) & 1;
  return FloatOfBits((sign << 31) | (exponent << 23) | (m & 0x7FFFFF));
}

// A kit folder whose toolsuite runs in the given floating-point mode.
class ModeKit {
 public:
  ModeKit(const cvtest::ScratchDir& scratch, const std::string& fp) : folder_(scratch.file("kit")) {
    namespace fs = std::filesystem;
    const std::string built = cvtest::KitDir();
    fs::create_directories(folder_ + "/bin/dodevurer");
    std::error_code e;
    fs::create_hard_link(built + "/Corvane", folder_ + "/Corvane", e);
    if (e) fs::copy_file(built + "/Corvane", folder_ + "/Corvane");
    for (const auto& entry : fs::directory_iterator(built)) {
      const std::string name = entry.path().filename().string();
      if (name != "Corvane" && name != "bin") fs::create_symlink(entry.path(), folder_ + "/" + name);
    }
    for (const auto& entry : fs::directory_iterator(built + "/bin/dodevurer"))
      fs::create_symlink(entry.path(), folder_ + "/bin/dodevurer/" + entry.path().filename().string());
    if (!fp.empty())
      scratch.write("kit/bin/dodevurer/Corvane 32/dodevurer.ini", "[Corvane 32]\r\nFP=" + fp + "\r\n");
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
// equal and a different value, a real loop counter (FOR needs an ordinal one: a While loop steps
// the real), reals passed to functions by value and by reference, and returned from them, in
// nested calls and inside expressions.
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
  float sum, diff, prod, quot, neg, negNeg, lit, litFirst, acc, r, scaled, halved, averaged, mixed;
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
// ordinals a signed value is sign-extended into a wider signed target only; into an unsigned
// target its bits are zero-extended (the assignment rules of every back end), and a narrower
// target keeps the low bits.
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

TEST_F(RealsOnHost, ConversionsBetweenOrdinalsRealsAndBooleansOnTheHost) {
  REQUIRE_HOST32();
  const BasicBuild b = CompileBasic(scratch, "conv", kConversionsBasic);
  ASSERT_FALSE(b.c.empty()) << b.output;
  const Ram ram = cvtest32::RunOnHost(scratch, b.c);
  ASSERT_EQ(ram.error, "") << b.c;
  const auto real = [&](const char* name) { return FloatOfBits(ram.U(Named(ram, name), 4)); };
  EXPECT_EQ(real("FB"), 200.0f);
  EXPECT_EQ(real("FSB"), -100.0f) << "a signed byte converted by its value, not its bits";
  EXPECT_EQ(real("FW"), 60000.0f);
  EXPECT_EQ(real("FSH"), -30000.0f);
  EXPECT_EQ(real("FL"), 3000000000.0f);
  EXPECT_EQ(real("FI"), static_cast<float>(-123456789)) << "rounded to the float's 24 bits";
  EXPECT_EQ(real("FMix"), 200.0f) << "200 * 1.5 + -100: ordinals in a real expression";
  EXPECT_EQ(real("FCast"), 15000.0f);
  EXPECT_EQ(real("FD"), static_cast<float>(static_cast<double>(static_cast<float>(-123456789)) / 3.0))
      << "through a Double and back";
  for (const OrdinalCase& c : kOrdinals) {
    const std::string name = Named(ram, c.name);
    const int64_t got =
        c.isSigned ? static_cast<int64_t>(ram.S(name, c.bytes)) : static_cast<int64_t>(ram.U(name, c.bytes));
    EXPECT_EQ(got, c.value) << c.name << ": " << c.why;
  }
}

}  // namespace
