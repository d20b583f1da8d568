// The conversions between strings and numbers: CStr of a Boolean, of every whole type and of the
// reals, and the casts of a String to a whole type, to a real and to a Boolean. They are routines
// of the kit's run-time modules, written in BASIC (sys.imports/mcuNN/runtimeNN.bas), which the
// compiler calls in every mode; the module's comment settles the texts written and read.
//
// Every program runs on the simulated PIC18 (gpsim) and on the host run of the 32-bit road
// (support/host32) in each of its real formats (its own C float, microchip and ieee, each from a
// kit of its own). The folder does not fold these casts, so every program also converts
// constants (a number or a text in quotes as the argument): they reach the same routines and must
// give what the variables give. The results are read from RAM by the variables' names.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "dodevurer/ts32/HostProgram32.h"
#include "platform/Paths.h"
#include "support/Basic_build.h"
#include "support/Chip_run.h"
#include "support/Module_variables.h"
#include "support/ParamName.h"
#include "support/Pic18Sim.h"
#include "support/Ram_overlap.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;

// Every text result is a String(kRoom); every number result is read with its width and sign.
constexpr int kRoom = 16;

struct TRead {
  std::string name;
  int bytes = 0;  // 0: a text
  bool isSigned = false;
  int64_t value = 0;
  std::string text;
};

TRead Text(const std::string& name, const std::string& text) {
  return {name, 0, false, 0, text};
}
TRead Num(const std::string& name, int bytes, bool isSigned, int64_t value) {
  return {name, bytes, isSigned, value, ""};
}

struct TConversionCase {
  const char* name;
  Lines program;  // after the device lines
  std::vector<TRead> reads;
};

void PrintTo(const TConversionCase& c, std::ostream* os) {
  *os << c.name;
}

// The bytes of a String(kRoom) up to its zero byte, "<no zero byte>" appended when it has none.
template <typename ByteAt>
std::string TextAt(ByteAt byteAt) {
  std::string text;
  for (int i = 0; i < kRoom; ++i) {
    const char c = static_cast<char>(byteAt(i));
    if (c == 0) return text;
    text += c;
  }
  return text + "<no zero byte>";
}

class StringConversionsOnTheChip : public ::testing::TestWithParam<TConversionCase> {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  }
  cvtest::ScratchDir dir;
};

TEST_P(StringConversionsOnTheChip, GiveTheTextsAndValues) {
  const TConversionCase& t = GetParam();
  const cvtest::Basic_build c = cvtest::Build_basic(dir, cvtest::On_pic18(t.program));
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  std::vector<std::string> regs;
  std::vector<uint32_t> at;
  for (const TRead& r : t.reads) {
    const auto a = cvtest::Module_variable_address(c.assembler, r.name);
    ASSERT_TRUE(a.has_value()) << "no RAM line for " << r.name;
    at.push_back(*a);
    for (int b = 0; b < (r.bytes == 0 ? kRoom : r.bytes); ++b)
      regs.push_back("reg(" + std::to_string(*a + b) + ")");
  }
  const cvtest::Chip_run run = cvtest::Run_on_chip(dir.path(), c.hexPath, c.Beside(".lst"), 40000000, regs);
  ASSERT_TRUE(run.Passed()) << run.Report();
  for (size_t i = 0; i < t.reads.size(); ++i) {
    const TRead& r = t.reads[i];
    auto byteAt = [&](int b) { return run.sim.Reg(at[i] + static_cast<uint32_t>(b)).value_or(0xEE); };
    if (r.bytes == 0) {
      EXPECT_EQ(TextAt(byteAt), r.text) << r.name << " on the chip";
    } else {
      uint64_t raw = 0;
      for (int b = r.bytes - 1; b >= 0; --b) raw = (raw << 8) | byteAt(b);
      EXPECT_EQ(cvtest::Value_of(raw, r.bytes, r.isSigned), r.value) << r.name << " on the chip";
    }
  }
}

// The 32-bit road in one real format: "" its own C float, "microchip" or "ieee".
class StringConversionsOnTheHost : public ::testing::TestWithParam<std::tuple<TConversionCase, const char*>> {
 protected:
  cvtest::ScratchDir dir;
};

TEST_P(StringConversionsOnTheHost, GiveTheTextsAndValues) {
  REQUIRE_HOST32();
  const TConversionCase& t = std::get<0>(GetParam());
  const std::string format = std::get<1>(GetParam());
  std::string printed;
  const std::string cPath = cvtest32::Compile_c32_with(cvtest32::Real_format_kit(format), dir,
                                                       cvtest::On_pic32(t.program), printed);
  std::string source;
  ASSERT_TRUE(plat::ReadFileBytes(cPath, source)) << printed;
  if (const std::string expanded = cvtest::Expand_c32(cPath); !expanded.empty()) {
    const cvtest::Ram_check ram = cvtest::Check_c32_ram(expanded);
    EXPECT_TRUE(ram.Sound()) << "RAM overlap:\n" << ram.Report();
  }
  cvtest::ScratchDir host;
  const cvtest32::Ram ram = cvtest32::RunOnHost(host, source);
  ASSERT_EQ(ram.error, "") << source;
  const std::string road = "the host (format \"" + format + "\")";
  for (const TRead& r : t.reads) {
    const std::string name = cvtest32::Widest_named(ram, r.name);
    ASSERT_FALSE(name.empty()) << "no address line for " << r.name;
    if (r.bytes == 0) {
      EXPECT_EQ(TextAt([&](int b) { return ram.Byte(name, static_cast<uint32_t>(b)); }), r.text)
          << r.name << " on " << road;
    } else {
      EXPECT_EQ(cvtest::Value_of(ram.U(name, r.bytes), r.bytes, r.isSigned), r.value)
          << r.name << " on " << road;
    }
  }
}

// Declarations of the text results T0 .. T(n-1).
Lines Texts(int n) {
  Lines out;
  for (int i = 0; i < n; ++i) out.push_back("Dim T" + std::to_string(i) + " As String(16)");
  return out;
}

Lines Join(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

const TConversionCase kCases[] = {
    // The whole types written in decimal: the ends of each range, 0 and 1, and constants.
    {"CStrOfUnsigned",
     Join({Texts(9), {"Dim B As Byte",     "Dim W As UShort",          "Dim U As UInteger", "Sub Main()",
                      "   B = 0",          "   T0 = CStr(B)",          "   B = 255",        "   T1 = CStr(B)",
                      "   W = 1",          "   T2 = CStr(W)",          "   W = 65535",      "   T3 = CStr(W)",
                      "   U = 4294967295", "   T4 = CStr(U)",          "   U = 1000000",    "   T5 = CStr(U)",
                      "   T6 = CStr(7)",   "   T7 = CStr(4000000000)", "   T8 = CStr(0)",   "End Sub"}}),
     {Text("T0", "0"), Text("T1", "255"), Text("T2", "1"), Text("T3", "65535"), Text("T4", "4294967295"),
      Text("T5", "1000000"), Text("T6", "7"), Text("T7", "4000000000"), Text("T8", "0")}},
    {"CStrOfSigned",
     Join({Texts(10),
           {"Dim B As SByte",
            "Dim W As Short",
            "Dim I As Integer",
            "Sub Main()",
            "   B = -128",
            "   T0 = CStr(B)",
            "   B = 127",
            "   T1 = CStr(B)",
            "   W = -32768",
            "   T2 = CStr(W)",
            "   W = -1",
            "   T3 = CStr(W)",
            "   I = -2147483648",
            "   T4 = CStr(I)",
            "   I = 2147483647",
            "   T5 = CStr(I)",
            "   I = -10",
            "   T6 = CStr(I)",
            "   T7 = CStr(-45)",
            "   T8 = CStr(-2147483648)",
            "   W = 0",
            "   T9 = CStr(W)",
            "End Sub"}}),
     {Text("T0", "-128"), Text("T1", "127"), Text("T2", "-32768"), Text("T3", "-1"),
      Text("T4", "-2147483648"), Text("T5", "2147483647"), Text("T6", "-10"), Text("T7", "-45"),
      Text("T8", "-2147483648"), Text("T9", "0")}},
    {"CStrOfBoolean",
     Join({Texts(4),
           {"Dim F As Boolean", "Sub Main()", "   F = True", "   T0 = CStr(F)", "   F = False",
            "   T1 = CStr(F)", "   T2 = CStr(True)", "   T3 = CStr(False)", "End Sub"}}),
     {Text("T0", "True"), Text("T1", "False"), Text("T2", "True"), Text("T3", "False")}},
    // Reals: plain between the 10^-5 and the 10^6 place, with an exponent outside, at most 7
    // significant digits, trailing zeros dropped. 16777216 is 2^24 (its 7 digits rounded); 2.5 * 4096
    // and 3E38 are computed and large; 2^-11 rounds its eighth digit (a 5) up.
    {"CStrOfReals",
     Join({Texts(16), {"Dim X As Single",    "Dim D As Double",
                       "Sub Main()",         "   X = 0",
                       "   T0 = CStr(X)",    "   X = 1",
                       "   T1 = CStr(X)",    "   X = -1.25",
                       "   T2 = CStr(X)",    "   X = 1234567",
                       "   T3 = CStr(X)",    "   X = 0.001",
                       "   T4 = CStr(X)",    "   X = 15000000",
                       "   T5 = CStr(X)",    "   X = -0.0000025",
                       "   T6 = CStr(X)",    "   X = 2.5",
                       "   X = X * 4096",    "   T7 = CStr(X)",
                       "   D = 0.75",        "   T8 = CStr(D)",
                       "   T9 = CStr(-3.5)", "   X = 0.1",
                       "   T10 = CStr(X)",   "   X = 16777216",
                       "   T11 = CStr(X)",   "   X = 100000",
                       "   T12 = CStr(X)",   "   X = 3.0E38",
                       "   T13 = CStr(X)",   "   X = -1.5E30",
                       "   T14 = CStr(X)",   "   X = 0.00048828125",
                       "   T15 = CStr(X)",   "End Sub"}}),
     {Text("T0", "0"), Text("T1", "1"), Text("T2", "-1.25"), Text("T3", "1234567"), Text("T4", "0.001"),
      Text("T5", "1.5E7"), Text("T6", "-2.5E-6"), Text("T7", "10240"), Text("T8", "0.75"), Text("T9", "-3.5"),
      Text("T10", "0.1"), Text("T11", "1.677722E7"), Text("T12", "100000"), Text("T13", "3E38"),
      Text("T14", "-1.5E30"), Text("T15", "0.0004882813")}},
    // Texts into the unsigned types: blanks, a stop at the first other character, an empty or
    // non-numeric text as 0, and a value past the type's width wrapped to it. One character in
    // quotes is a Char, whose cast is its code ("7" is 55), not a text.
    {"StringsToUnsigned",
     {"Dim S As String(16)",
      "Dim B0 As Byte",
      "Dim B1 As Byte",
      "Dim B2 As Byte",
      "Dim B3 As Byte",
      "Dim B4 As Byte",
      "Dim B5 As Byte",
      "Dim B6 As Byte",
      "Dim B7 As Byte",
      "Dim W0 As UShort",
      "Dim W1 As UShort",
      "Dim U0 As UInteger",
      "Dim U1 As UInteger",
      "Dim C0 As Byte",
      "Dim C1 As UShort",
      "Dim C2 As UInteger",
      "Dim C3 As Byte",
      "Dim C4 As Byte",
      "Sub Main()",
      "   S = \"0\"",
      "   B0 = CByte(S)",
      "   S = \"123\"",
      "   B1 = CByte(S)",
      "   S = \" 7\"",
      "   B2 = CByte(S)",
      "   S = \"12ab\"",
      "   B3 = CByte(S)",
      "   S = \"\"",
      "   B4 = CByte(S)",
      "   S = \"99999\"",
      "   B5 = CByte(S)",
      "   S = \"-45\"",
      "   B6 = CByte(S)",
      "   S = \"abc\"",
      "   B7 = CByte(S)",
      "   S = \"99999\"",
      "   W0 = CUShort(S)",
      "   S = \"+65535\"",
      "   W1 = CUShort(S)",
      "   S = \"4294967295\"",
      "   U0 = CUInt(S)",
      "   S = \"4294967296\"",
      "   U1 = CULng(S)",
      "   C0 = CByte(\"99999\")",
      "   C1 = CUShort(\"  40000x\")",
      "   C2 = CUInt(\"3000000000\")",
      "   C3 = CByte(\"\")",
      "   C4 = CByte(\"7\")",
      "End Sub"},
     {Num("B0", 1, false, 0), Num("B1", 1, false, 123), Num("B2", 1, false, 7), Num("B3", 1, false, 12),
      Num("B4", 1, false, 0), Num("B5", 1, false, 159), Num("B6", 1, false, 211), Num("B7", 1, false, 0),
      Num("W0", 2, false, 34463), Num("W1", 2, false, 65535), Num("U0", 4, false, 4294967295LL),
      Num("U1", 4, false, 0), Num("C0", 1, false, 159), Num("C1", 2, false, 40000),
      Num("C2", 4, false, 3000000000LL), Num("C3", 1, false, 0), Num("C4", 1, false, 55)}},
    // Texts into the signed types; a cast into a wider variable keeps the cast type's width.
    {"StringsToSigned",
     {"Dim S As String(16)",
      "Dim P0 As SByte",
      "Dim P1 As SByte",
      "Dim P2 As SByte",
      "Dim H0 As Short",
      "Dim H1 As Short",
      "Dim H2 As Short",
      "Dim I0 As Integer",
      "Dim I1 As Integer",
      "Dim I2 As Integer",
      "Dim I3 As Integer",
      "Dim K0 As SByte",
      "Dim K1 As Short",
      "Dim K2 As Integer",
      "Sub Main()",
      "   S = \"-45\"",
      "   P0 = CSByte(S)",
      "   S = \"200\"",
      "   P1 = CSByte(S)",
      "   S = \" -7z\"",
      "   P2 = CSByte(S)",
      "   S = \"-45\"",
      "   H0 = CShort(S)",
      "   S = \"99999\"",
      "   H1 = CShort(S)",
      "   S = \"\"",
      "   H2 = CShort(S)",
      "   S = \"-2147483648\"",
      "   I0 = CInt(S)",
      "   S = \"2147483647\"",
      "   I1 = CLng(S)",
      "   S = \"200\"",
      "   I2 = CSByte(S)",
      "   S = \"99999\"",
      "   I3 = CShort(S)",
      "   K0 = CSByte(\"-128\")",
      "   K1 = CShort(\"-45\")",
      "   K2 = CInt(\" -123456789\")",
      "End Sub"},
     {Num("P0", 1, true, -45), Num("P1", 1, true, -56), Num("P2", 1, true, -7), Num("H0", 2, true, -45),
      Num("H1", 2, true, -31073), Num("H2", 2, true, 0), Num("I0", 4, true, -2147483648LL),
      Num("I1", 4, true, 2147483647), Num("I2", 4, true, -56), Num("I3", 4, true, -31073),
      Num("K0", 1, true, -128), Num("K1", 2, true, -45), Num("K2", 4, true, -123456789)}},
    // A Bit reads the whole number and keeps its lowest bit.
    {"StringsToABit",
     {"Dim S As String(8)", "Dim Z0 As Byte", "Dim Z1 As Byte", "Dim Z2 As Byte", "Dim Z3 As Byte",
      "Sub Main()", "   S = \"1\"", "   Z0 = CBit(S)", "   S = \"2\"", "   Z1 = CBit(S)", "   S = \" 3x\"",
      "   Z2 = CBit(S)", "   Z3 = CBit(\"-1\")", "End Sub"},
     {Num("Z0", 1, false, 1), Num("Z1", 1, false, 0), Num("Z2", 1, false, 1), Num("Z3", 1, false, 1)}},
    // "True" and "false" in any case after blanks, else a whole number: not 0 is True.
    {"StringsToBoolean",
     {"Dim S As String(16)",
      "Dim F0 As Byte",
      "Dim F1 As Byte",
      "Dim F2 As Byte",
      "Dim F3 As Byte",
      "Dim F4 As Byte",
      "Dim F5 As Byte",
      "Dim F6 As Byte",
      "Dim F7 As Byte",
      "Dim G0 As Byte",
      "Dim G1 As Byte",
      "Dim G2 As Byte",
      "Sub Main()",
      "   S = \"True\"",
      "   F0 = 9",
      "   If CBool(S) Then",
      "      F0 = 1",
      "   Else",
      "      F0 = 0",
      "   End If",
      "   S = \"false\"",
      "   F1 = 9",
      "   If CBool(S) Then",
      "      F1 = 1",
      "   Else",
      "      F1 = 0",
      "   End If",
      "   S = \"  TRUE\"",
      "   F2 = 9",
      "   If CBool(S) Then",
      "      F2 = 1",
      "   Else",
      "      F2 = 0",
      "   End If",
      "   S = \"0\"",
      "   F3 = 9",
      "   If CBool(S) Then",
      "      F3 = 1",
      "   Else",
      "      F3 = 0",
      "   End If",
      "   S = \"-7\"",
      "   F4 = 9",
      "   If CBool(S) Then",
      "      F4 = 1",
      "   Else",
      "      F4 = 0",
      "   End If",
      "   S = \"\"",
      "   F5 = 9",
      "   If CBool(S) Then",
      "      F5 = 1",
      "   Else",
      "      F5 = 0",
      "   End If",
      "   S = \"tru\"",
      "   F6 = 9",
      "   If CBool(S) Then",
      "      F6 = 1",
      "   Else",
      "      F6 = 0",
      "   End If",
      "   S = \"FaLsE1\"",
      "   F7 = 9",
      "   If CBool(S) Then",
      "      F7 = 1",
      "   Else",
      "      F7 = 0",
      "   End If",
      "   G0 = 9",
      "   If CBool(\"true\") Then",
      "      G0 = 1",
      "   Else",
      "      G0 = 0",
      "   End If",
      "   G1 = 9",
      "   If CBool(\"False\") Then",
      "      G1 = 1",
      "   Else",
      "      G1 = 0",
      "   End If",
      "   G2 = 9",
      "   If CBool(\"12\") Then",
      "      G2 = 1",
      "   Else",
      "      G2 = 0",
      "   End If",
      "End Sub"},
     {Num("F0", 1, false, 1), Num("F1", 1, false, 0), Num("F2", 1, false, 1), Num("F3", 1, false, 0),
      Num("F4", 1, false, 1), Num("F5", 1, false, 0), Num("F6", 1, false, 0), Num("F7", 1, false, 0),
      Num("G0", 1, false, 1), Num("G1", 1, false, 0), Num("G2", 1, false, 1)}},
    // Texts into reals, read back as whole numbers of quarters and as text.
    {"StringsToReals",
     Join({Texts(4),
           {"Dim S As String(16)",
            "Dim X As Single",
            "Dim Q0 As Integer",
            "Dim Q1 As Integer",
            "Dim Q2 As Integer",
            "Dim Q3 As Integer",
            "Dim Q4 As Integer",
            "Dim Q5 As Integer",
            "Dim Q6 As Integer",
            "Dim Q7 As Integer",
            "Sub Main()",
            "   S = \"1.25\"",
            "   X = CSng(S)",
            "   Q0 = X * 4",
            "   S = \"-45\"",
            "   X = CSng(S)",
            "   Q1 = X * 4",
            "   S = \" 7\"",
            "   X = CSng(S)",
            "   Q2 = X * 4",
            "   S = \"12ab\"",
            "   X = CSng(S)",
            "   Q3 = X * 4",
            "   S = \"\"",
            "   X = CSng(S)",
            "   Q4 = X * 4",
            "   S = \"2.5E3\"",
            "   X = CSng(S)",
            "   Q5 = X * 4",
            "   S = \"-0.75e+1\"",
            "   X = CDbl(S)",
            "   Q6 = X * 4",
            "   X = CSng(\"  +3.5\")",
            "   Q7 = X * 4",
            "   S = \"0.1\"",
            "   T0 = CStr(CSng(S))",
            "   S = \"123.456\"",
            "   T1 = CStr(CSng(S))",
            "   S = \"1e-20\"",
            "   T2 = CStr(CSng(S))",
            "   T3 = CStr(CSng(\"-98765.43\"))",
            "End Sub"}}),
     {Num("Q0", 4, true, 5), Num("Q1", 4, true, -180), Num("Q2", 4, true, 28), Num("Q3", 4, true, 48),
      Num("Q4", 4, true, 0), Num("Q5", 4, true, 10000), Num("Q6", 4, true, -30), Num("Q7", 4, true, 14),
      Text("T0", "0.1"), Text("T1", "123.456"), Text("T2", "1E-20"), Text("T3", "-98765.43")}},
};

INSTANTIATE_TEST_SUITE_P(Cases, StringConversionsOnTheChip, ::testing::ValuesIn(kCases),
                         CVTEST_NAME_BY(name));
INSTANTIATE_TEST_SUITE_P(Cases, StringConversionsOnTheHost,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values("", "microchip", "ieee")),
                         [](const auto& info) {
                           const std::string format = std::get<1>(info.param);
                           return cvtest::ParamName(std::get<0>(info.param).name, info.index) + "_" +
                                  (format.empty() ? "native" : format);
                         });

}  // namespace
