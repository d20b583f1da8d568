// A string never outgrows its declaration: an assignment or a join keeps the first characters that
// fit in the destination's room (a `String(n)` holds n bytes, its zero byte included) and cuts the
// rest, and the bytes placed around it keep their values. Each program declares byte
// neighbours before and after the string it fills past its room, then reads back the neighbours
// and the string's bytes up to its zero byte. The cases cover a join in a loop, a join into one
// of its own operands (of two and of more parts), a copy from a longer string, string members of
// structures, elements of string arrays, locals, and strings passed by reference, whose callee
// cuts to the caller's room.
//
// Every program runs on the simulated PIC18 (gpsim) and on the host run of the 32-bit road
// (support/host32); the values are read from RAM by the variables' names ("_showvar").
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "dodevurer/ts32/HostProgram32.h"
#include "platform/Paths.h"
#include "support/Basic_build.h"
#include "support/Chip_run.h"
#include "support/Module_variables.h"
#include "support/ParamName.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;

// A module variable read back: a byte with its value, or a string of `room` bytes (at most 8)
// whose text must be `text`, followed by its zero byte within the room.
struct TRead {
  const char* name;
  int room;  // 1 for a byte
  int64_t value = 0;
  const char* text = nullptr;
};

TRead Byte(const char* name, int64_t value) {
  return {name, 1, value, nullptr};
}
TRead Str(const char* name, int room, const char* text) {
  return {name, room, 0, text};
}

struct TBoundCase {
  const char* name;
  Lines program;  // after the device lines
  std::vector<TRead> reads;
};

void PrintTo(const TBoundCase& c, std::ostream* os) {
  *os << c.name;
}

// The bytes of a string read as one number (lowest address lowest) as text up to its zero byte;
// "<no zero byte>" appended when the room holds none.
std::string TextOf(uint64_t raw, int room) {
  std::string text;
  for (int i = 0; i < room; ++i) {
    const char c = static_cast<char>((raw >> (8 * i)) & 255);
    if (c == 0) return text;
    text += c;
  }
  return text + "<no zero byte>";
}

void ExpectRead(const TRead& r, uint64_t raw, const char* road) {
  if (r.text != nullptr)
    EXPECT_EQ(TextOf(raw, r.room), r.text) << r.name << " " << road;
  else
    EXPECT_EQ(static_cast<int64_t>(raw), r.value) << r.name << " " << road;
}

class BoundedStringsOnTheChip : public ::testing::TestWithParam<TBoundCase> {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  }
  cvtest::ScratchDir dir;
};

TEST_P(BoundedStringsOnTheChip, KeepWhatFitsAndTheNeighbours) {
  const TBoundCase& t = GetParam();
  const cvtest::Basic_build c = cvtest::Build_basic(dir, cvtest::On_pic18(t.program));
  std::vector<cvtest::Module_variable> vars;
  for (const TRead& r : t.reads) vars.push_back({r.name, r.room});
  const cvtest::Chip_values v = cvtest::Run_and_read(dir, c, vars, 4000000);
  ASSERT_EQ(v.error, "");
  for (size_t i = 0; i < t.reads.size(); ++i) ExpectRead(t.reads[i], v.raw[i], "on the chip");
}

class BoundedStringsOnTheHost : public ::testing::TestWithParam<TBoundCase> {
 protected:
  cvtest::ScratchDir dir;
};

TEST_P(BoundedStringsOnTheHost, KeepWhatFitsAndTheNeighbours) {
  REQUIRE_HOST32();
  const TBoundCase& t = GetParam();
  const cvtest::Basic_build c = cvtest::Build_basic(dir, cvtest::On_pic32(t.program), "Corvane 32");
  std::string source;
  ASSERT_TRUE(plat::ReadFileBytes(c.Beside(".c"), source)) << c.printed;
  cvtest::ScratchDir host;
  const cvtest32::Ram ram = cvtest32::RunOnHost(host, source);
  ASSERT_EQ(ram.error, "") << source;
  for (const TRead& r : t.reads) {
    const std::string name = cvtest32::Named(ram, r.name);
    ASSERT_FALSE(name.empty()) << "no address line for " << r.name;
    uint64_t raw = 0;
    for (int b = r.room - 1; b >= 0; --b) raw = (raw << 8) | ram.Byte(name, static_cast<uint32_t>(b));
    ExpectRead(r, raw, "on the host");
  }
}

const TBoundCase kCases[] = {
    // Five joins of four characters into a String(8) starting empty: seven characters and the
    // zero byte fit; the loop runs its five rounds and the neighbours keep their values.
    {"JoinInALoop",
     {"Dim before As Byte", "Dim T1 As String(8)", "Dim after As Byte", "Dim i As Byte", "Dim n As Byte",
      "Sub Main()", "   before = 11", "   after = 22", "   n = 0", "   T1 = \"\"", "   For i = 1 To 5",
      "      T1 = T1 + \"abcd\"", "      n = n + 1", "   Next", "End Sub"},
     {Byte("before", 11), Str("T1", 8, "abcdabc"), Byte("after", 22), Byte("n", 5)}},
    // A copy of a longer string, and joins of a constant and a variable either way round.
    {"CopyAndJoinsOfALongerString",
     {"Dim b0 As Byte", "Dim T1 As String(6)", "Dim b1 As Byte", "Dim T2 As String(4)", "Dim b2 As Byte",
      "Dim T3 As String(5)", "Dim b3 As Byte", "Dim L As String(20)", "Sub Main()", "   b0 = 1", "   b1 = 2",
      "   b2 = 3", "   b3 = 4", "   L = \"0123456789\"", "   T1 = L", "   T2 = \"xy\" + L",
      "   T3 = L + \"q\"", "End Sub"},
     {Byte("b0", 1), Str("T1", 6, "01234"), Byte("b1", 2), Str("T2", 4, "xy0"), Byte("b2", 3),
      Str("T3", 5, "0123"), Byte("b3", 4)}},
    // A join of more than two parts into one of its own operands, with constants and characters.
    {"JoinOfManyPartsIntoItsOwnOperand",
     {"Dim b0 As Byte", "Dim T1 As String(6)", "Dim b1 As Byte", "Dim T2 As String(4)", "Dim b2 As Byte",
      "Dim c As Char", "Sub Main()", "   b0 = 1", "   b1 = 2", "   b2 = 3", "   c = \"z\"", "   T1 = \"ab\"",
      "   T1 = T1 + \"cd\" + T1 + \"ef\"", "   T2 = \"a\"", "   T2 = T2 + c + c + c + c", "End Sub"},
     {Byte("b0", 1), Str("T1", 6, "abcda"), Byte("b1", 2), Str("T2", 4, "azz"), Byte("b2", 3)}},
    // Elements of a string array, at a constant and at a run-time index: each keeps its own
    // room, and the next element keeps its text.
    {"ElementsOfAStringArray",
     {"Dim b0 As Byte",
      "Dim Arr(3) As String(4)",
      "Dim b1 As Byte",
      "Dim k As Byte",
      "Dim L As String(20)",
      "Dim E0 As String(8)",
      "Dim E1 As String(8)",
      "Dim E2 As String(8)",
      "Sub Main()",
      "   b0 = 1",
      "   b1 = 2",
      "   k = 1",
      "   L = \"0123456789\"",
      "   Arr(2) = \"ok\"",
      "   Arr(0) = L",
      "   Arr(k) = Arr(k) + L + \"x\"",
      "   E0 = Arr(0)",
      "   E1 = Arr(1)",
      "   E2 = Arr(2)",
      "End Sub"},
     {Byte("b0", 1), Byte("b1", 2), Str("E0", 8, "012"), Str("E1", 8, "012"), Str("E2", 8, "ok")}},
    // A join into an element that reads the element after its first part: built apart, then
    // stored within the element's room.
    {"JoinReadingItsElementAfterAConstant",
     {"Dim b0 As Byte", "Dim Q2(2) As String(5)", "Dim b1 As Byte", "Dim k As Byte", "Dim L As String(20)",
      "Dim E0 As String(8)", "Dim E1 As String(8)", "Sub Main()", "   b0 = 1", "   b1 = 2", "   k = 1",
      "   L = \"0123456789\"", "   Q2(0) = \"ab\"", "   Q2(1) = \"cd\"", "   Q2(k) = \"x\" + Q2(k)",
      "   Q2(0) = L + Q2(0)", "   E0 = Q2(0)", "   E1 = Q2(1)", "End Sub"},
     {Byte("b0", 1), Byte("b1", 2), Str("E0", 8, "0123"), Str("E1", 8, "xcd")}},
    // A string member of a structure between two byte members.
    {"StringMemberOfAStructure",
     {"Structure TS",   "   A As Byte",          "   N As String(5)",   "   B As Byte",
      "End Structure",  "Dim S As TS",           "Dim L As String(20)", "Dim SA As Byte",
      "Dim SB As Byte", "Dim SN As String(8)",   "Sub Main()",          "   S.A = 4",
      "   S.B = 5",     "   L = \"0123456789\"", "   S.N = L",          "   S.N = S.N + \"zz\"",
      "   SA = S.A",    "   SB = S.B",           "   SN = S.N",         "End Sub"},
     {Byte("SA", 4), Byte("SB", 5), Str("SN", 8, "0123")}},
    // A function with a sized String result and a String parameter: the result is cut to its
    // room.
    {"FunctionWithAStringParameter",
     {"Dim b0 As Byte", "Dim R As String(8)", "Dim R2 As String(8)", "Dim T As String(8)",
      "Dim L As String(20)", "Dim b1 As Byte", "Function F(ByRef S As String) As String(8)",
      "   F = S + \"!\"", "End Function", "Sub Main()", "   b0 = 1", "   b1 = 2", "   T = \"abc\"",
      "   L = \"abcdefghij\"", "   R = F(T)", "   R2 = F(L)", "End Sub"},
     {Byte("b0", 1), Str("R", 8, "abc!"), Str("R2", 8, "abcdefg"), Byte("b1", 2)}},
    // A result whose room is no multiple of the core's alignment keeps its declared room on every
    // road, though the 32-bit road pads its storage to 8 bytes: five characters of a String(6).
    {"FunctionResultOfAnUnalignedRoom",
     {"Dim b0 As Byte", "Dim R As String(8)", "Dim R2 As String(8)", "Dim T As String(8)",
      "Dim L As String(20)", "Dim b1 As Byte", "Function G(ByRef S As String) As String(6)",
      "   G = S + \"!\"", "End Function", "Sub Main()", "   b0 = 1", "   b1 = 2", "   T = \"ab\"",
      "   L = \"abcdefghij\"", "   R = G(T)", "   R2 = G(L)", "End Sub"},
     {Byte("b0", 1), Str("R", 8, "ab!"), Str("R2", 8, "abcde"), Byte("b1", 2)}},
    // Strings passed ByRef: the callee cuts to the room of the caller's string, also when it
    // passes its parameter on, and whatever the longest string passed to it is.
    {"StringsPassedByReference",
     {"Dim b0 As Byte",
      "Dim T1 As String(4)",
      "Dim b1 As Byte",
      "Dim T2 As String(8)",
      "Dim b2 As Byte",
      "Dim T3 As String(3)",
      "Dim b3 As Byte",
      "Dim Arr(2) As String(3)",
      "Dim E0 As String(8)",
      "Dim E1 As String(8)",
      "Sub AddTo(ByRef X As String)",
      "   X = X + \"ab\"",
      "End Sub",
      "Sub Twice(ByRef Y As String)",
      "   AddTo(Y)",
      "   AddTo(Y)",
      "End Sub",
      "Sub Main()",
      "   b0 = 1",
      "   b1 = 2",
      "   b2 = 3",
      "   b3 = 4",
      "   T1 = \"x\"",
      "   T2 = \"y\"",
      "   T3 = \"\"",
      "   Arr(0) = \"k\"",
      "   Arr(1) = \"m\"",
      "   Twice(T1)",
      "   Twice(T2)",
      "   AddTo(T3)",
      "   AddTo(Arr(0))",
      "   E0 = Arr(0)",
      "   E1 = Arr(1)",
      "End Sub"},
     {Byte("b0", 1), Str("T1", 4, "xab"), Byte("b1", 2), Str("T2", 8, "yabab"), Byte("b2", 3),
      Str("T3", 3, "ab"), Byte("b3", 4), Str("E0", 8, "ka"), Str("E1", 8, "m")}},
    // An open string array passed by reference: a store into an element, at a constant and at a
    // run-time index, keeps to the room of the elements of the array passed, though a longer
    // array is passed to the same sub; the next element and the byte after keep their values.
    {"OpenStringArrayPassedByReference",
     {"Dim Ra(3) As String(4)",
      "Dim b0 As Byte",
      "Dim Rb(3) As String(10)",
      "Dim k As Byte",
      "Dim E0 As String(8)",
      "Dim E1 As String(8)",
      "Dim E2 As String(8)",
      "Dim F1 As String(12)",
      "Dim F2 As String(12)",
      "Sub S(ByRef A() As String)",
      "   A(1) = \"xyz12\"",
      "   A(k) = \"pq\" + A(1)",
      "End Sub",
      "Sub Main()",
      "   b0 = 5",
      "   k = 2",
      "   Ra(0) = \"a\"",
      "   Ra(1) = \"b\"",
      "   Ra(2) = \"c\"",
      "   S(Ra)",
      "   S(Rb)",
      "   E0 = Ra(0)",
      "   E1 = Ra(1)",
      "   E2 = Ra(2)",
      "   F1 = Rb(1)",
      "   F2 = Rb(2)",
      "End Sub"},
     {Byte("b0", 5), Str("E0", 8, "a"), Str("E1", 8, "xyz"), Str("E2", 8, "pqx"), Str("F1", 8, "xyz12"),
      Str("F2", 8, "pqxyz12")}},
    // The first element of an open string array passed by reference, stored through the
    // parameter's pointer itself: it keeps to the element room of the array passed too.
    {"FirstElementOfAnOpenStringArray",
     {"Dim Ra(2) As String(4)", "Dim b0 As Byte", "Dim Rb(2) As String(10)", "Dim E0 As String(8)",
      "Dim E1 As String(8)", "Dim F0 As String(12)", "Sub S(ByRef A() As String)", "   A(0) = \"0123456\"",
      "End Sub", "Sub Main()", "   b0 = 5", "   Ra(1) = \"k\"", "   S(Ra)", "   S(Rb)", "   E0 = Ra(0)",
      "   E1 = Ra(1)", "   F0 = Rb(0)", "End Sub"},
     {Byte("b0", 5), Str("E0", 8, "012"), Str("E1", 8, "k"), Str("F0", 8, "0123456")}},
    // A local string of a sub, joined past its room, then copied out.
    {"LocalString",
     {"Dim b0 As Byte", "Dim R As String(8)", "Dim b1 As Byte", "Sub P()", "   Dim before As Byte",
      "   Dim X As String(3)", "   Dim after As Byte", "   before = 7", "   after = 9", "   X = \"a\"",
      "   X = X + \"bcd\" + X", "   R = X", "   b0 = before", "   b1 = after", "End Sub", "Sub Main()",
      "   P()", "End Sub"},
     {Byte("b0", 7), Str("R", 8, "ab"), Byte("b1", 9)}},
};

INSTANTIATE_TEST_SUITE_P(Cases, BoundedStringsOnTheChip, ::testing::ValuesIn(kCases), CVTEST_NAME_BY(name));
INSTANTIATE_TEST_SUITE_P(Cases, BoundedStringsOnTheHost, ::testing::ValuesIn(kCases), CVTEST_NAME_BY(name));

// A constant is refused by the room it is stored to, also where the storage is padded: seven
// characters do not fit a String(6) result on either road, five do.
TEST(BoundedStringConstants, AFunctionResultRefusesWhatPassesItsDeclaredRoom) {
  for (const char* suite : {"Corvane 8", "Corvane 32"}) {
    for (const bool fits : {false, true}) {
      cvtest::ScratchDir dir;
      const Lines body = {"Dim R As String(8)",
                          "Function F() As String(6)",
                          fits ? "   F = \"abcde\"" : "   F = \"abcdefg\"",
                          "End Function",
                          "Sub Main()",
                          "   R = F()",
                          "End Sub"};
      const cvtest::Basic_build c = cvtest::Build_basic(
          dir, std::string(suite) == "Corvane 8" ? cvtest::On_pic18(body) : cvtest::On_pic32(body), suite);
      const bool refused =
          c.printed.find("Constant expression violates subrange bounds") != std::string::npos;
      EXPECT_EQ(refused, !fits) << suite << "\n" << c.printed;
      EXPECT_EQ(c.hexPath.empty(), !fits) << suite << "\n" << c.printed;
    }
  }
}

}  // namespace
