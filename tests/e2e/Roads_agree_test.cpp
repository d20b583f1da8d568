// One program, one answer on every road: each case is a BASIC program that the differential
// test (scripts/difftest) found giving another value on one road than on the others, shrunk to
// what shows the fault, with the value every road must leave. Each runs on the simulated PIC18
// (gpsim) and on the host run of the 32-bit road (support/host32); the results are read from RAM
// by the variables' names.
//
// The table of signed operators closes the file: + - * \ and Mod over SByte, Short and Integer,
// with variables and negative constants on either side, on both roads, against the host's own
// signed arithmetic (the remainder takes the dividend's sign).
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "dodevurer/ts32/HostProgram32.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/Basic_build.h"
#include "support/Chip_run.h"
#include "support/ParamName.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;

struct TResult {
  std::string name;  // a module variable of the program
  int bytes;
  bool isSigned;
  int64_t value;
};

struct TAgreeCase {
  const char* name;
  Lines program;  // after the device lines
  std::vector<TResult> results;
};

void PrintTo(const TAgreeCase& c, std::ostream* os) {
  *os << c.name;
}

Lines Pic18(const Lines& body) {
  Lines lines = {"Device = 18F25K22", "Clock = 16", "Config FOSC = INTIO67, WDTEN = OFF",
                 "#option _showvar = true"};
  lines.insert(lines.end(), body.begin(), body.end());
  return lines;
}

Lines Pic32(const Lines& body) {
  Lines lines = {"Device = 32MX150F128B", "Clock = 40", "#option _showvar = true"};
  lines.insert(lines.end(), body.begin(), body.end());
  return lines;
}

// The address of a module variable in the assembler file's RAM map ("S_M0_S16 equ 34").
std::optional<uint32_t> AddressIn(const std::string& assembler, const std::string& name) {
  const std::regex row("^" + name + R"(_M\d+_[USF]\d+\s+equ\s+(\d+)\s*$)", std::regex::icase);
  std::smatch m;
  for (const std::string& line : plat::SplitLines(assembler))
    if (std::regex_match(line, m, row)) return static_cast<uint32_t>(std::stoul(m[1].str()));
  return std::nullopt;
}

int64_t Value(uint64_t raw, int bytes, bool isSigned) {
  if (!isSigned || bytes >= 8) return static_cast<int64_t>(raw);
  const int shift = 64 - 8 * bytes;
  return static_cast<int64_t>(raw << shift) >> shift;
}

void ExpectOnChip(const cvtest::ScratchDir& dir, const Lines& program, const std::vector<TResult>& results) {
  const cvtest::Basic_build c = cvtest::Build_basic(dir, Pic18(program));
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  std::vector<std::string> reads;
  std::vector<uint32_t> at;
  for (const TResult& r : results) {
    const std::optional<uint32_t> a = AddressIn(c.assembler, r.name);
    ASSERT_TRUE(a) << "no RAM line for " << r.name;
    at.push_back(*a);
    for (int b = 0; b < r.bytes; ++b) reads.push_back("reg(" + std::to_string(*a + b) + ")");
  }
  const cvtest::Chip_run run = cvtest::Run_on_chip(dir.path(), c.hexPath, c.Beside(".lst"), 20000000, reads);
  ASSERT_TRUE(run.Passed()) << run.Report();
  for (size_t i = 0; i < results.size(); ++i) {
    const TResult& r = results[i];
    uint64_t raw = 0;
    for (int b = r.bytes - 1; b >= 0; --b) {
      const std::optional<uint8_t> v = run.sim.Reg(at[i] + static_cast<uint32_t>(b));
      ASSERT_TRUE(v) << r.name << " was not read";
      raw = (raw << 8) | *v;
    }
    EXPECT_EQ(Value(raw, r.bytes, r.isSigned), r.value) << r.name << " on the chip";
  }
}

// The C name of a module variable; of two names at one address (a second one appears when the
// address is taken as another type), the widest.
std::string HostName(const cvtest32::Ram& ram, const std::string& name) {
  const std::regex key(name + R"(_M\d+_[USF](\d+))");
  std::string best;
  int bits = 0;
  for (const auto& [n, at] : ram.address) {
    std::smatch m;
    if (std::regex_match(n, m, key) && std::stoi(m[1].str()) > bits) {
      best = n;
      bits = std::stoi(m[1].str());
    }
  }
  return best;
}

void ExpectOnHost(const cvtest::ScratchDir& dir, const Lines& program, const std::vector<TResult>& results) {
  const cvtest::Basic_build c = cvtest::Build_basic(dir, Pic32(program), "Corvane 32");
  std::string source;
  ASSERT_TRUE(plat::ReadFileBytes(c.Beside(".c"), source)) << c.printed;
  cvtest::ScratchDir host;
  const cvtest32::Ram ram = cvtest32::RunOnHost(host, source);
  ASSERT_EQ(ram.error, "") << c.printed;
  for (const TResult& r : results) {
    const std::string name = HostName(ram, r.name);
    ASSERT_FALSE(name.empty()) << "no address line for " << r.name;
    EXPECT_EQ(Value(ram.U(name, r.bytes), r.bytes, r.isSigned), r.value) << r.name << " on the host";
  }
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
};

INSTANTIATE_TEST_SUITE_P(Found, RoadsAgreeOnTheChip, ::testing::ValuesIn(kCases), CVTEST_NAME_BY(name));
INSTANTIATE_TEST_SUITE_P(Found, RoadsAgreeOnTheHost, ::testing::ValuesIn(kCases), CVTEST_NAME_BY(name));

// ---- each signed operator over each signed width -------------------------------------------

struct TWidth {
  const char* type;
  int bytes;
};

int64_t Wrap(int64_t v, int bytes) {
  return Value(static_cast<uint64_t>(v), bytes, true);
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
