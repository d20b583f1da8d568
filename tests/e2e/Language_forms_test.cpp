// The language as a user writes it: one small program per construct (the built-in constants,
// enumerations, WITH blocks, structures and their arrays, EEPROM labels, the loop forms, SELECT,
// strings, each declaration and statement form), every value worked out by hand from the
// program's text.
//
// Each program is compiled for the PIC18 (the kit's `Corvane` with the native 8-bit toolsuite) and
// run on gpsim's 18F26K22 model to its end; the same program is built on the 32-bit road and, where
// the host harness can, run on the host (support/host32). The programs name their results as
// module variables of whole bytes; "_showvar" puts the names into the RAM map, which gives their
// addresses on both roads. A second table holds forms the language refuses, each with the
// numbered error it must give.
//
// Each case compiles in its own scratch folder, so the cases run in parallel.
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
  const char* name;  // a module variable of the program
  int bytes;
  int64_t value;  // unsigned, as the bytes hold it
};

struct TFormCase {
  const char* name;
  Lines program;  // after the device lines
  std::vector<TResult> results;
  bool onHost = true;                  // the host harness runs it (no interrupts)
  const char* cRoadRefusal = nullptr;  // the message the 32-bit device gives instead (no data EEPROM)
};

void PrintTo(const TFormCase& c, std::ostream* os) {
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

// The address of a module variable in the assembler file's RAM map ("R_M0_U08 equ 34").
std::optional<uint32_t> AddressIn(const std::string& assembler, const std::string& name) {
  const std::regex row("^" + name + R"(_M\d+_[USF]\d+\s+equ\s+(\d+)\s*$)", std::regex::icase);
  std::smatch m;
  for (const std::string& line : plat::SplitLines(assembler))
    if (std::regex_match(line, m, row)) return static_cast<uint32_t>(std::stoul(m[1].str()));
  return std::nullopt;
}

class FormsOnTheChip : public ::testing::TestWithParam<TFormCase> {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  }
  cvtest::ScratchDir dir;
};

TEST_P(FormsOnTheChip, LeaveTheValuesWorkedOutByHand) {
  const TFormCase& t = GetParam();
  const cvtest::Basic_build c = cvtest::Build_basic(dir, Pic18(t.program));
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  std::vector<std::string> reads;
  std::vector<uint32_t> at;
  for (const TResult& r : t.results) {
    const std::optional<uint32_t> a = AddressIn(c.assembler, r.name);
    ASSERT_TRUE(a) << "no RAM line for " << r.name << "\n" << c.printed;
    at.push_back(*a);
    for (int b = 0; b < r.bytes; ++b) reads.push_back("reg(" + std::to_string(*a + b) + ")");
  }
  const cvtest::Chip_run run = cvtest::Run_on_chip(dir.path(), c.hexPath, c.Beside(".lst"), 4000000, reads);
  ASSERT_TRUE(run.Passed()) << run.Report();
  for (size_t i = 0; i < t.results.size(); ++i) {
    const TResult& r = t.results[i];
    int64_t raw = 0;
    for (int b = r.bytes - 1; b >= 0; --b) {
      const std::optional<uint8_t> v = run.sim.Reg(at[i] + static_cast<uint32_t>(b));
      ASSERT_TRUE(v) << r.name << " was not read";
      raw = (raw << 8) | *v;
    }
    EXPECT_EQ(raw, r.value) << r.name;
  }
}

class FormsOnTheCRoad : public ::testing::TestWithParam<TFormCase> {
 protected:
  cvtest::ScratchDir dir;
};

// The 32-bit road writes C that its tool chain takes (an image is written); where the host
// harness builds, the same C runs on the host and leaves the same values.
TEST_P(FormsOnTheCRoad, BuildAndLeaveTheSameValues) {
  const TFormCase& t = GetParam();
  const cvtest::Basic_build c = cvtest::Build_basic(dir, Pic32(t.program), "Corvane 32");
  if (t.cRoadRefusal != nullptr) {
    EXPECT_NE(c.printed.find(t.cRoadRefusal), std::string::npos) << c.printed;
    EXPECT_FALSE(plat::FileExists(c.Beside(".hex"))) << c.printed;
    return;
  }
  std::string source;
  ASSERT_TRUE(plat::ReadFileBytes(c.Beside(".c"), source)) << c.printed;
  EXPECT_TRUE(plat::FileExists(c.Beside(".hex"))) << c.printed;
  if (!t.onHost) return;
  REQUIRE_HOST32();
  cvtest::ScratchDir host;
  const cvtest32::Ram ram = cvtest32::RunOnHost(host, source);
  ASSERT_EQ(ram.error, "") << source;
  for (const TResult& r : t.results) {
    const std::string name = cvtest32::Named(ram, r.name);
    EXPECT_EQ(static_cast<int64_t>(ram.U(name, r.bytes)), r.value) << r.name;
  }
}

const Lines kDebugProgram = {"Structure TPt",
                             "   px As Byte",
                             "   py As Byte",
                             "End Structure",
                             "Const Primes(4) As Byte = {2, 3, 5, 7}",
                             "Const Greeting = \"hello\"",
                             "Dim P As TPt",
                             "Dim S As String",
                             "Dim R As Byte",
                             "Dim C As Byte",
                             "Sub Main()",
                             "   P.px = Primes(2)",
                             "   S = Greeting",
                             "   R = P.px",
                             "   C = S(1)",
                             "End Sub"};

const TFormCase kForms[] = {
    // True and False are constants: they fold where a constant is needed (a CONST's value, the
    // bit-number form of BitOf, a condition) and are stored into a Boolean; NOT of True is False.
    {"BuiltInConstantsTrueAndFalse",
     {"Const NoMask As Boolean = False",
      "Dim Flag As Boolean",
      "Dim RT As Byte",
      "Dim RF As Byte",
      "Dim RN As Byte",
      "Dim RC As Byte",
      "Dim RB As Byte",
      "Dim RM As Byte",
      "Dim X As Byte",
      "Sub Main()",
      "   Flag = True",
      "   RT = 0",
      "   If Flag Then RT = 1",
      "   Flag = False",
      "   RF = 2",
      "   If Flag Then RF = 3",
      "   Flag = (Not True)",
      "   RN = 4",
      "   If Flag Then RN = 5",
      "   RC = 6",
      "   If NoMask Then RC = 7",
      "   X = 5",
      "   RB = BitOf(X.3, False)",
      "   RM = BitOf(X.3)",
      "End Sub"},
     {{"RT", 1, 1}, {"RF", 1, 2}, {"RN", 1, 4}, {"RC", 1, 6}, {"RB", 1, 3}, {"RM", 1, 8}}},
    // Members are numbered in order from the last value given (Red 0, Green 5, Blue 6); a member
    // written with its type's name is assigned to a variable of that type, passed to a parameter
    // of it and compared with it; a second enumeration counts from 0 again.
    {"EnumerationMembersAssignedPassedAndCompared",
     {"Enum Colour",
      "   Red",
      "   Green = 5",
      "   Blue",
      "End Enum",
      "Enum Shade",
      "   Light",
      "   Dark",
      "End Enum",
      "Dim c As Colour",
      "Dim s As Shade",
      "Dim RC As Byte",
      "Dim RP As Byte",
      "Dim RQ As Byte",
      "Dim RS As Byte",
      "Dim RR As Byte",
      "Sub P(x As Colour)",
      "   If x = Colour.Blue Then RP = 1",
      "   If x = Colour.Green Then RP = 2",
      "End Sub",
      "Sub Main()",
      "   RP = 0",
      "   c = Colour.Blue",
      "   RC = CByte(c)",
      "   P(Colour.Blue)",
      "   RQ = 0",
      "   c = Colour.Green",
      "   If c = Colour.Green Then RQ = 9",
      "   s = Shade.Dark",
      "   RS = CByte(s) + 10",
      "   c = Colour.Red",
      "   RR = CByte(c) + 20",
      "End Sub"},
     {{"RC", 1, 6}, {"RP", 1, 1}, {"RQ", 1, 9}, {"RS", 1, 11}, {"RR", 1, 20}}},
    // Inside WITH a member is named with a leading point: written, read, in an operation; over a
    // structure variable, an element of an array of structures, and a member structure of a
    // nested WITH, where the inner target is itself a member named through the outer one.
    {"WithOverStructuresElementsAndNestedWith",
     {"Structure TPoint",
      "   x As Byte",
      "   y As Byte",
      "   dir As Byte",
      "End Structure",
      "Structure TBox",
      "   a As TPoint",
      "   n As Byte",
      "End Structure",
      "Dim p As TPoint",
      "Dim pts(3) As TPoint",
      "Dim b As TBox",
      "Dim RX As Byte",
      "Dim RY As Byte",
      "Dim RD As Byte",
      "Dim RE As Byte",
      "Dim RA As Byte",
      "Dim RN As Byte",
      "Dim RO As Byte",
      "Sub Main()",
      "   p.y = 4",
      "   p.dir = 2",
      "   With p",
      "      .x = 9",
      "      RY = .y",
      "      RD = .dir + 1",
      "   End With",
      "   RX = p.x",
      "   pts(1).x = 3",
      "   With pts(1)",
      "      .y = .x + 4",
      "   End With",
      "   RE = pts(1).y",
      "   RO = pts(0).y + pts(2).y",
      "   With b",
      "      .n = 7",
      "      With .a",
      "         .x = 11",
      "         .y = .x + b.n",
      "      End With",
      "   End With",
      "   RA = b.a.x + b.a.y",
      "   RN = b.n",
      "End Sub"},
     {{"RX", 1, 9}, {"RY", 1, 4}, {"RD", 1, 3}, {"RE", 1, 7}, {"RO", 1, 0}, {"RA", 1, 29}, {"RN", 1, 7}}},
    // A member of an array-of-structures element stored through an index known only at run time:
    // a computed value and a constant each reach their element, a Word member takes both bytes,
    // and the neighbouring elements keep their values.
    {"MemberOfAnArrayElementThroughARunTimeIndex",
     {"Structure TPt",
      "   px As Byte",
      "   pw As Word",
      "   py As Byte",
      "End Structure",
      "Dim pts(3) As TPt",
      "Dim i As Byte",
      "Dim k As Byte",
      "Dim R1 As Byte",
      "Dim R2 As Byte",
      "Dim R3 As Word",
      "Dim R4 As Byte",
      "Dim R5 As Byte",
      "Sub Main()",
      "   i = 1",
      "   k = 4",
      "   pts(i).px = k + 1",
      "   pts(i).py = 7",
      "   pts(i).pw = k * 100 + 3",
      "   i = i + 1",
      "   pts(i).px = pts(i - 1).px * 2",
      "   R1 = pts(1).px",
      "   R2 = pts(1).py",
      "   R3 = pts(1).pw",
      "   R4 = pts(2).px",
      "   R5 = pts(0).px + pts(0).py",
      "End Sub"},
     {{"R1", 1, 5}, {"R2", 1, 7}, {"R3", 2, 403}, {"R4", 1, 10}, {"R5", 1, 0}}},
    // WITH over an element chosen by an index known only at run time: each member access goes
    // through that element.
    {"WithOverAnElementOfARunTimeIndex",
     {"Structure TPoint", "   x As Byte", "   y As Byte", "End Structure", "Dim pts(3) As TPoint",
      "Dim i As Byte", "Dim R1 As Byte", "Dim R2 As Byte", "Dim R3 As Byte", "Sub Main()", "   i = 2",
      "   With pts(i)", "      .x = 5", "      .y = .x + 1", "   End With", "   R1 = pts(2).x",
      "   R2 = pts(2).y", "   R3 = pts(1).x + pts(1).y", "End Sub"},
     {{"R1", 1, 5}, {"R2", 1, 6}, {"R3", 1, 0}}},
    // The loop forms with constant conditions: LOOP UNTIL False and LOOP WHILE True loop until
    // EXIT; LOOP UNTIL True and LOOP WHILE False run the body once; DO WHILE True loops, DO WHILE
    // False and DO UNTIL True never run; a loop with a run-time condition at its head and at its
    // end, and CONTINUE inside a loop with its condition at the end.
    {"LoopFormsWithConstantAndRunTimeConditions",
     {"Dim N As Byte",
      "Dim M As Byte",
      "Dim U As Byte",
      "Dim W As Byte",
      "Dim H As Byte",
      "Dim Z As Byte",
      "Dim D As Byte",
      "Dim C As Byte",
      "Dim I As Byte",
      "Sub Main()",
      "   N = 0",
      "   Do",
      "      N = N + 1",
      "      If N = 5 Then Exit Do",
      "   Loop Until False",
      "   M = 0",
      "   Do",
      "      M = M + 1",
      "      If M = 7 Then Exit Do",
      "   Loop While True",
      "   U = 0",
      "   Do",
      "      U = U + 1",
      "   Loop Until True",
      "   W = 10",
      "   Do",
      "      W = W + 1",
      "   Loop While False",
      "   H = 0",
      "   Do While True",
      "      H = H + 2",
      "      If H > 7 Then Exit Do",
      "   Loop",
      "   Z = 3",
      "   Do While False",
      "      Z = 4",
      "   Loop",
      "   Do Until True",
      "      Z = 5",
      "   Loop",
      "   D = 1",
      "   Do Until D > 50",
      "      D = D * 3",
      "   Loop",
      "   C = 0",
      "   I = 0",
      "   Do",
      "      I = I + 1",
      "      If I = 2 Then Continue Do",
      "      C = C + I",
      "   Loop While I < 4",
      "End Sub"},
     {{"N", 1, 5},
      {"M", 1, 7},
      {"U", 1, 1},
      {"W", 1, 11},
      {"H", 1, 8},
      {"Z", 1, 3},
      {"D", 1, 81},
      {"C", 1, 8}}},
    // SELECT CASE over each clause form (a value, a list, a range, IS and a bare relation, ELSE),
    // a selector computed from an expression, EXIT SELECT, no arm taken, and a constant selector
    // whose arms fold away; run for several values in a loop so each arm is taken.
    {"SelectCaseClauseForms",
     {"Dim I As Byte",
      "Dim S As Word",
      "Dim X As Byte",
      "Dim E As Byte",
      "Dim K As Byte",
      "Sub Main()",
      "   S = 0",
      "   For I = 0 To 12",
      "      Select Case I",
      "      Case 0",
      "         S = S + 1",
      "      Case 1, 3",
      "         S = S + 10",
      "      Case 4 To 6",
      "         S = S + 100",
      "      Case Is > 10",
      "         S = S + 1000",
      "      Case Else",
      "         S = S + 10000",
      "      End Select",
      "   Next",
      "   X = 0",
      "   I = 5",
      "   Select I * 2 + 1",
      "   Case 11",
      "      X = 1",
      "      If I = 5 Then Exit Select",
      "      X = 2",
      "   Case 12",
      "      X = 3",
      "   End Select",
      "   E = 7",
      "   Select I",
      "   Case 1",
      "      E = 8",
      "   End Select",
      "   K = 0",
      "   Select 4",
      "   Case 3",
      "      K = 1",
      "   Case 4",
      "      K = 2",
      "   End Select",
      "End Sub"},
     // I = 0: 1; 1 and 3: 20; 4, 5, 6: 300; 11, 12: 2000; 2, 7, 8, 9, 10: 50000.
     {{"S", 2, 52321}, {"X", 1, 1}, {"E", 1, 7}, {"K", 1, 2}}},
    // An EEPROM block's label is a constant holding the block's address; a block without an
    // address follows the one before it (16 + two bytes).
    {"EepromLabelsHoldTheirAddresses",
     {"EEPROM(16) Lbl = {1, 2}", "EEPROM Second = {3}", "Dim n As Byte", "Dim m As Byte", "Sub Main()",
      "   n = Lbl", "   m = Second + 1", "End Sub"},
     {{"n", 1, 16}, {"m", 1, 19}},
     false,
     "Device does not support EEPROM"},
    // Strings: a literal assigned and compared with literals in one sub; joins of a variable and
    // a literal on either side; a join that reads its own target on the right (T = S + T) and on
    // the left (T = T + "!"), each built whole before it is stored.
    {"StringAssignCompareAndJoin",
     {"Dim s As String",
      "Dim T As String",
      "Dim U As String",
      "Dim R As Byte",
      "Dim C0 As Byte",
      "Dim C3 As Byte",
      "Dim C5 As Byte",
      "Dim C6 As Byte",
      "Dim Q0 As Byte",
      "Dim Q3 As Byte",
      "Sub Check()",
      "   s = \"abc\"",
      "   R = 0",
      "   If s = \"abc\" Then R = 1",
      "   If s <> \"abd\" Then R = R + 2",
      "   If s = \"ab\" Then R = R + 4",
      "End Sub",
      "Sub Main()",
      "   Check()",
      "   T = \"xy\"",
      "   T = s + T",
      "   C0 = T(0)",
      "   C3 = T(3)",
      "   C5 = T(5)",
      "   T = T + \"!\"",
      "   C6 = T(5)",
      "   U = \"q\" + s",
      "   Q0 = U(0)",
      "   Q3 = U(3)",
      "End Sub"},
     {{"R", 1, 3},
      {"C0", 1, 'a'},
      {"C3", 1, 'x'},
      {"C5", 1, 0},
      {"C6", 1, '!'},
      {"Q0", 1, 'q'},
      {"Q3", 1, 'c'}}},
    // A structure, a constant array and a named string constant in one program: each is read
    // back (the debug files of the same build are checked below).
    {"StructureConstantArrayAndStringConstant", kDebugProgram, {{"R", 1, 5}, {"C", 1, 'e'}}},
    // Statement forms: the compound assignments, a braced value into an array, a function's
    // RETURN with and without leaving early, EXIT SUB through a ByRef parameter, FOR with an
    // inline control variable, a negative STEP and NEXT with its name, CONTINUE FOR and CONTINUE
    // WHILE, EXIT WHILE, single-line IF with ELSE, block IF with ELSEIF and ELSE, GOTO a label.
    {"StatementForms",
     {"Dim A As Byte",
      "Dim B As Word",
      "Dim C As Byte",
      "Dim D As Byte",
      "Dim E As Byte",
      "Dim F As Byte",
      "Dim G As Byte",
      "Dim H As Byte",
      "Dim Arr(3) As Byte",
      "Dim V0 As Byte",
      "Dim V2 As Byte",
      "Function Twice(x As Byte) As Byte",
      "   If x > 100 Then",
      "      Return 0",
      "   End If",
      "   Return x * 2",
      "End Function",
      "Sub Early(ByRef r As Byte)",
      "   r = 1",
      "   If r = 1 Then Exit Sub",
      "   r = 2",
      "End Sub",
      "Sub Main()",
      "   A = 10",
      "   A += 5",
      "   A -= 3",
      "   A *= 2",
      "   A /= 4",
      "   A <<= 2",
      "   A >>= 1",
      "   A = A And 14",
      "   B = 1000",
      "   B \\= 7",
      "   C = Twice(21)",
      "   D = Twice(200)",
      "   Early(E)",
      "   F = 0",
      "   For I As Byte = 10 To 1 Step -3",
      "      F = F + I",
      "   Next I",
      "   G = 0",
      "   For I As Byte = 0 To 9",
      "      If I Mod 2 = 1 Then Continue For",
      "      G = G + I",
      "   Next",
      "   H = 0",
      "   While H < 20",
      "      H = H + 3",
      "      If H = 9 Then Continue While",
      "      If H > 14 Then Exit While",
      "   End While",
      "   Arr = {7, 8, 9}",
      "   V0 = Arr(0)",
      "   V2 = Arr(2)",
      "   If V0 = 7 Then V0 = V0 + 1 Else V0 = 0",
      "   If V2 = 1 Then",
      "      V2 = 100",
      "   ElseIf V2 = 9 Then",
      "      V2 = V2 + 10",
      "   Else",
      "      V2 = 200",
      "   End If",
      "   GoTo Skip",
      "   V2 = 0",
      "Skip:",
      "End Sub"},
     {{"A", 1, 12},
      {"B", 2, 142},
      {"C", 1, 42},
      {"D", 1, 0},
      {"E", 1, 1},
      {"F", 1, 22},
      {"G", 1, 20},
      {"H", 1, 15},
      {"V0", 1, 8},
      {"V2", 1, 19}}},
    // Declaration forms: a TYPE alias, a structure and one with union members, an enumeration
    // of a wider underlying type, typed and array constants, an array with initial values, an
    // OPTIONAL parameter, OVERLOADS chosen by the argument's type, an INLINE sub with a ByRef
    // parameter, a STATIC local with its initial value run once, and a local DIM and CONST.
    {"DeclarationForms",
     {"Type TCount = Word",
      "Structure TPair",
      "   lo As Byte",
      "   hi As Byte",
      "End Structure",
      "Structure TOver",
      "   Union w As Word",
      "   Union b As Byte",
      "End Structure",
      "Enum TSize As UShort",
      "   Small = 300",
      "   Big",
      "End Enum",
      "Dim Cnt As TCount",
      "Dim Pr As TPair",
      "Dim Ov As TOver",
      "Dim Sz As TSize",
      "Dim K1 As Word",
      "Dim K2 As Byte",
      "Dim K3 As Byte",
      "Dim K4 As Byte",
      "Dim K5 As Byte",
      "Dim K6 As Byte",
      "Dim K7 As Word",
      "Dim K8 As Byte",
      "Const Limit As Word = 1000",
      "Const Tab(3) As Word = {100, 200, 300}",
      "Dim Init(3) As Byte = {4, 5, 6}",
      "Function Add(a As Byte, Optional b As Byte = 10) As Byte",
      "   Add = a + b",
      "End Function",
      "Overloads Function Pick(a As Byte) As Byte",
      "   Pick = 1",
      "End Function",
      "Overloads Function Pick(a As Word) As Byte",
      "   Pick = 2",
      "End Function",
      "Inline Sub Bump(ByRef x As Byte)",
      "   x = x + 1",
      "End Sub",
      "Sub Count()",
      "   Static Calls As Byte = 0",
      "   Calls = Calls + 1",
      "   K8 = Calls",
      "End Sub",
      "Sub Main()",
      "   Dim Local As Byte",
      "   Const Three = 3",
      "   Cnt = Limit + 234",
      "   K1 = Cnt",
      "   Pr.lo = 1",
      "   Pr.hi = 2",
      "   K2 = Pr.lo + Pr.hi * 10",
      "   Ov.w = $1234",
      "   K3 = Ov.b",
      "   Sz = TSize.Big",
      "   K7 = CUShort(Sz)",
      "   Local = Three",
      "   K4 = Add(Local) + Add(Local, 1)",
      "   K5 = Pick(K4) * 10 + Pick(K1)",
      "   Bump(K5)",
      "   K6 = Init(0) + Init(2) + CByte(Tab(1) / 10)",
      "   Count()",
      "   Count()",
      "   Count()",
      "End Sub"},
     {{"K1", 2, 1234},
      {"K2", 1, 21},
      {"K3", 1, 0x34},
      {"K7", 2, 301},
      {"K4", 1, 17},
      {"K5", 1, 13},
      {"K6", 1, 30},
      {"K8", 1, 3}}},
    // CALL, a COMPOUND sub (one member call per argument, in order), SAVE ... RESTORE of
    // a variable changed inside the block, and IFSYM of a sub the program uses.
    {"CallCompoundSaveAndIfSym",
     {"Dim P1 As Byte",
      "Dim P2 As Byte",
      "Dim P3 As Byte",
      "Dim P4 As Byte",
      "Dim P5 As Byte",
      "Dim P6 As Byte",
      "Dim Hold As Byte",
      "Sub SetA(x As Byte)",
      "   P1 = x",
      "End Sub",
      "Sub SetB(x As Byte)",
      "   P2 = x + 1",
      "End Sub",
      "Compound Sub SetBoth(SetA, SetB)",
      "Sub Keep()",
      "   Hold = 5",
      "   Save(Hold)",
      "      Hold = 9",
      "      P4 = Hold",
      "   Restore",
      "   P5 = Hold",
      "End Sub",
      "Sub Main()",
      "   Call SetA(3)",
      "   SetBoth(7, 4)",
      "   P3 = 0",
      "   IfSym(Keep) Then",
      "      P3 = 1",
      "   End IfSym",
      "   Keep()",
      "   P6 = P1 + P2",
      "End Sub"},
     {{"P1", 1, 7}, {"P2", 1, 5}, {"P3", 1, 1}, {"P4", 1, 9}, {"P5", 1, 5}, {"P6", 1, 12}}},
    // Operators and built-ins over the type families: members of the wider built-in types
    // (Byte1, LowWord), a signed value converted, XOR and OR, NOT of a constant, a Bit in a
    // condition with ANDALSO and ORELSE, MOD and a shift, SIZEOF and UBOUND of a member array.
    {"OperatorsAndBuiltIns",
     {"Dim Q1 As Byte",
      "Dim Q2 As Byte",
      "Dim Q3 As Byte",
      "Dim Q4 As Byte",
      "Dim Q5 As Word",
      "Dim Q6 As Byte",
      "Dim Q7 As Byte",
      "Dim Q8 As Byte",
      "Dim W As Word",
      "Dim L As LongWord",
      "Dim Sh As Short",
      "Dim Bt As Bit",
      "Sub Main()",
      "   W = $ABCD",
      "   Q1 = W.Byte1",
      "   L = 100000",
      "   Q5 = L.LowWord",
      "   Sh = -5",
      "   Q2 = CByte(Sh + 10)",
      "   Q3 = (12 Xor 10) Or 1",
      "   Q4 = (Not $F0)",
      "   Bt = 1",
      "   Q6 = 0",
      "   If Bt = 1 AndAlso Q1 = $AB Then Q6 = 1",
      "   If Q1 = 0 OrElse Q3 = 7 Then Q6 = Q6 + 2",
      "   Q7 = 17 Mod 5 + (1 << 3)",
      "   Q8 = SizeOf(L) * 10 + UBound(Sh.Bits)",
      "End Sub"},
     {{"Q1", 1, 0xAB},
      {"Q5", 2, 34464},
      {"Q2", 1, 5},
      {"Q3", 1, 7},
      {"Q4", 1, 0x0F},
      {"Q6", 1, 3},
      {"Q7", 1, 10},
      {"Q8", 1, 55}}},
    // EXIT FUNCTION from inside a FOR, EXIT FOR, CONTINUE DO and EXIT DO in a DO WHILE loop,
    // and statements joined on one line with colons.
    {"ExitsContinuesAndJoinedStatements",
     {"Dim E1 As Byte",
      "Dim E2 As Byte",
      "Dim E3 As Byte",
      "Dim E4 As Byte",
      "Dim E5 As Byte",
      "Dim Buf(4) As Byte",
      "Function Find(v As Byte) As Byte",
      "   For i As Byte = 0 To 3",
      "      If Buf(i) = v Then",
      "         Find = i",
      "         Exit Function",
      "      End If",
      "   Next",
      "   Find = 255",
      "End Function",
      "Sub Main()",
      "   Buf = {5, 6, 7, 8}",
      "   E1 = Find(7)",
      "   E2 = Find(9)",
      "   E3 = 0",
      "   For j As Byte = 1 To 100",
      "      E3 = j",
      "      If j = 6 Then Exit For",
      "   Next",
      "   E4 = 0",
      "   Do While E4 < 50",
      "      E4 = E4 + 4",
      "      If E4 < 20 Then Continue Do",
      "      Exit Do",
      "   Loop",
      "   E5 = 1 : E5 = E5 + 1 : E5 = E5 * 3",
      "End Sub"},
     {{"E1", 1, 2}, {"E2", 1, 255}, {"E3", 1, 6}, {"E4", 1, 20}, {"E5", 1, 6}}},
    // ERASE clears an array that a braced value filled; CBOOL of a number not zero is True, and
    // NOT of a Boolean variable in a condition.
    {"EraseAndBooleanConversion",
     {"Dim H1 As Byte", "Dim H2 As Byte", "Dim H4 As Byte", "Dim Vals(4) As Byte", "Dim Flag As Boolean",
      "Sub Main()", "   Vals = {1, 2, 3, 4}", "   Erase(Vals)", "   H1 = Vals(2) + 9", "   Flag = CBool(5)",
      "   H2 = 0", "   If Flag Then H2 = 1", "   H4 = 3", "   If Not Flag Then H4 = 4", "End Sub"},
     {{"H1", 1, 9}, {"H2", 1, 1}, {"H4", 1, 3}}},
    // RAISEEVENT of the sub that HANDLES an event calls it; RAISEEVENT of the EVENT declaration
    // itself compiles to nothing.
    {"RaiseEventOfItsHandler",
     {"Dim G1 As Byte", "Dim G3 As Byte", "Event OnDone()", "Sub Done() Handles OnDone", "   G3 = G3 + 42",
      "End Sub", "Sub Main()", "   G3 = 0", "   RaiseEvent OnDone()", "   G1 = G3 + 1",
      "   RaiseEvent Done()", "End Sub"},
     {{"G1", 1, 1}, {"G3", 1, 42}}},
    // A FOR whose control variable is a WITH member named with a leading point, and a module
    // variable declared with an initial value.
    {"ForOverAWithMemberAndAnInitialValue",
     {"Structure TCnt", "   x As Byte", "   total As Byte", "End Structure", "Dim c As TCnt",
      "Dim S1 As Byte", "Dim Start As Byte = 40", "Dim S3 As Byte", "Sub Main()", "   With c",
      "      .total = 0", "      For .x = 1 To 4", "         .total = .total + .x", "      Next",
      "   End With", "   S1 = c.total", "   S3 = Start + 2", "End Sub"},
     {{"S1", 1, 10}, {"S3", 1, 42}}},
    // SELECT CASE over a string variable against string literals, each arm taken once.
    {"SelectCaseOverAString",
     {"Dim Name As String",
      "Dim T As Byte",
      "Dim R As Word",
      "Sub Pick()",
      "   Select Case Name",
      "   Case \"alpha\"",
      "      T = 1",
      "   Case \"beta\", \"b\"",
      "      T = 2",
      "   Case Else",
      "      T = 3",
      "   End Select",
      "End Sub",
      "Sub Main()",
      "   Name = \"beta\"",
      "   Pick()",
      "   R = T",
      "   Name = \"gamma\"",
      "   Pick()",
      "   R = R * 10 + T",
      "   Name = \"alpha\"",
      "   Pick()",
      "   R = R * 10 + T",
      "   Name = \"b\"",
      "   Pick()",
      "   R = R * 10 + T",
      "End Sub"},
     {{"R", 2, 2312}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FormsOnTheChip, ::testing::ValuesIn(kForms), CVTEST_NAME_BY(name));
INSTANTIATE_TEST_SUITE_P(Cases, FormsOnTheCRoad, ::testing::ValuesIn(kForms), CVTEST_NAME_BY(name));

// A loop whose constant condition never ends it stays a loop even with an empty body: the
// program's last "stay here" loop keeps the chip in it and the statement after it never runs.
TEST(EmptyEndlessLoop, KeepsTheChipInIt) {
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  for (const char* end : {"   Loop Until False", "   Loop While True"}) {
    cvtest::ScratchDir dir;
    const cvtest::Basic_build c = cvtest::Build_basic(
        dir, Pic18({"Dim N As Byte", "Sub Main()", "   N = 1", "   Do", end, "   N = 2", "End Sub"}));
    ASSERT_FALSE(c.hexPath.empty()) << c.printed;
    const std::optional<uint32_t> at = AddressIn(c.assembler, "N");
    ASSERT_TRUE(at) << c.printed;
    const cvtest::Chip_run run = cvtest::Run_on_chip(dir.path(), c.hexPath, c.Beside(".lst"), 200000,
                                                     {"reg(" + std::to_string(*at) + ")"});
    EXPECT_EQ(run.end, cvtest::Run_end::Hung) << end << "\n" << run.Report();
    EXPECT_EQ(run.sim.Reg(*at), std::optional<uint8_t>(1)) << end;
  }
}

// The same build leaves its debug files: the debug walk goes through the structure, the constant
// array and the string constant, and the structure with its members is listed.
TEST(DebugFilesOfStructuresAndConstants, AreWritten) {
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::ScratchDir dir;
  const cvtest::Basic_build c = cvtest::Build_basic(dir, Pic18(kDebugProgram));
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  std::string idf, cof;
  ASSERT_TRUE(plat::ReadFileBytes(c.Beside(".idf"), idf)) << c.printed;
  ASSERT_TRUE(plat::ReadFileBytes(c.Beside(".cof"), cof)) << c.printed;
  EXPECT_FALSE(cof.empty());
  EXPECT_NE(idf.find(".structure"), std::string::npos) << idf;
  EXPECT_NE(idf.find("TPt"), std::string::npos) << idf;
  EXPECT_NE(idf.find("px"), std::string::npos) << idf;
}

// ---- forms the language refuses ----------------------------------------------------------------

struct TRefusedCase {
  const char* name;
  Lines program;        // after the device lines
  int line;             // of the program, counted from its first line
  const char* message;  // the message shown there
};

void PrintTo(const TRefusedCase& c, std::ostream* os) {
  *os << c.name;
}

class RefusedForms : public ::testing::TestWithParam<TRefusedCase> {
 protected:
  cvtest::ScratchDir dir;
};

// Each is refused on the PIC18 road with its numbered message at its line, and no image is left.
TEST_P(RefusedForms, GiveTheirMessageAndNoImage) {
  const TRefusedCase& t = GetParam();
  const Lines program = Pic18(t.program);
  const int line = t.line + static_cast<int>(program.size() - t.program.size());
  const cvtest::Basic_build c = cvtest::Build_basic(dir, program);
  EXPECT_NE(c.printed.find("prog.bas " + std::to_string(line) + " : " + t.message), std::string::npos)
      << c.printed;
  EXPECT_FALSE(plat::FileExists(dir.file("prog.hex"))) << c.printed;
}

const Lines kTwoEnumerations = {
    "Enum Colour", "   Red",   "   Green",        "End Enum",      "Enum Shade",         "   Light",
    "   Dark",     "End Enum", "Dim c As Colour", "Dim n As Byte", "Sub P(x As Colour)", "End Sub"};

Lines With(const Lines& head, const Lines& body) {
  Lines lines = head;
  lines.insert(lines.end(), body.begin(), body.end());
  return lines;
}

const TRefusedCase kRefused[] = {
    // An enumeration variable takes only members of its own enumeration, and a parameter of an
    // enumeration only such members (line 14: the first statement after the twelve head lines).
    {"AMemberOfAnotherEnumeration", With(kTwoEnumerations, {"Sub Main()", "   c = Shade.Dark", "End Sub"}),
     14, "Enumeration types are different"},
    {"AnEnumerationIntoAByte", With(kTwoEnumerations, {"Sub Main()", "   n = c", "End Sub"}), 14,
     "Enumeration expected"},
    {"ANumberIntoAnEnumeration", With(kTwoEnumerations, {"Sub Main()", "   c = 1", "End Sub"}), 14,
     "Enumeration expected"},
    {"AMemberOfAnotherEnumerationPassed",
     With(kTwoEnumerations, {"Sub Main()", "   P(Shade.Dark)", "End Sub"}), 14,
     "Enumeration types are different"},
    {"ANumberPassedForAnEnumeration", With(kTwoEnumerations, {"Sub Main()", "   P(1)", "End Sub"}), 14,
     "Enumeration expected"},
    // A member is named through its enumeration: alone it is no name of the module.
    {"AMemberWithoutItsEnumeration", With(kTwoEnumerations, {"Sub Main()", "   c = Green", "End Sub"}), 14,
     "Identifier not declared : Green"},
    // A stray END after a procedure would end the program there and drop the rest unread.
    {"AStrayEndInterrupt",
     {"Dim N As Byte", "Interrupt OnT(1)", "   N = N + 1", "End Interrupt", "End Interrupt", "Sub Main()",
      "   N = 0", "End Sub"},
     5,
     "EOF expected"},
    {"AStrayEndSub",
     {"Dim N As Byte", "Sub P()", "   N = 1", "End Sub", "End Sub", "Sub Main()", "   P()", "End Sub"},
     5,
     "EOF expected"},
    // A sub that handles an event is reached only through RAISEEVENT; RAISEEVENT needs one.
    {"ACallOfAnEventHandler",
     {"Dim N As Byte", "Event OnDone()", "Sub Done() Handles OnDone", "   N = 1", "End Sub", "Sub Main()",
      "   Done()", "End Sub"},
     7,
     "Unable to make a call to an event handler"},
    {"RaiseEventOfAPlainSub",
     {"Dim N As Byte", "Sub Plain()", "   N = 1", "End Sub", "Sub Main()", "   RaiseEvent Plain()",
      "End Sub"},
     6,
     "Event handler expected"},
    // True facing a real constant: the operator does not apply, reported at the left operand.
    {"ARealPlusTrue",
     {"Dim A As Single", "Sub Main()", "   A = 1.5 + True", "End Sub"},
     3,
     "Operator not applicable to operand type"},
};

// True facing a real constant is reported at the left operand (1.5, column 8), not at True.
TEST(RefusedFormsPosition, ARealPlusTrueIsReportedAtTheLeftOperand) {
  cvtest::ScratchDir dir;
  const cvtest::Basic_build c =
      cvtest::Build_basic(dir, Pic18({"Dim A As Single", "Sub Main()", "   A = 1.5 + True", "End Sub"}));
  std::string project;
  ASSERT_TRUE(plat::ReadFileBytes(c.Beside(".cvp"), project)) << c.printed;
  EXPECT_NE(project.find("prog.bas|, 7, 8, |Operator not applicable to operand type|"), std::string::npos)
      << project;
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedForms, ::testing::ValuesIn(kRefused), CVTEST_NAME_BY(name));

}  // namespace
