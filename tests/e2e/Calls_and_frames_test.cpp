// Calls, frames and temporaries as a program meets them: sibling and nested calls of functions
// whose parameters and results have every width, a function called in its own argument, calls in
// conditions, in a FOR bound and in array indexes, compound subs in each of their forms, and two
// interrupt handlers of different priorities counting on two timers while the main program
// computes. Every value below is worked out by hand from the program's text.
//
// Each program runs on the simulated chip (the kit's `Corvane` with the native 8-bit toolsuite,
// gpsim's 18F26K22 model) and, where the 32-bit road can run it, on the host run of the C that
// road writes (support/host32); every build also passes the RAM-overlap check (Basic_build).
// The programs name their results as module variables; "_showvar" puts the names into the RAM
// map, which gives their addresses on both roads.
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
#include "support/Module_variables.h"
#include "support/ParamName.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;

using TResult = cvtest::Expected_variable;

struct TCallCase {
  const char* name;
  Lines program;  // after the device lines
  std::vector<TResult> results;
  bool onHost = true;  // the 32-bit road runs it too
};

void PrintTo(const TCallCase& c, std::ostream* os) {
  *os << c.name;
}

class CallsOnTheChip : public ::testing::TestWithParam<TCallCase> {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  }
  cvtest::ScratchDir dir;
};

TEST_P(CallsOnTheChip, LeaveTheValuesWorkedOutByHand) {
  const TCallCase& t = GetParam();
  cvtest::Expect_values_on_chip(dir, cvtest::Build_basic(dir, cvtest::On_pic18(t.program)), t.results,
                                20000000);
}

class CallsOnTheHost : public ::testing::TestWithParam<TCallCase> {
 protected:
  cvtest::ScratchDir dir;
};

TEST_P(CallsOnTheHost, LeaveTheValuesWorkedOutByHand) {
  const TCallCase& t = GetParam();
  if (!t.onHost) GTEST_SKIP() << "the host run has no interrupts";
  REQUIRE_HOST32();
  const cvtest::Basic_build c = cvtest::Build_basic(dir, cvtest::On_pic32(t.program), "Corvane 32");
  std::string source;
  ASSERT_TRUE(plat::ReadFileBytes(c.Beside(".c"), source)) << c.printed;
  cvtest::ScratchDir host;
  const cvtest32::Ram ram = cvtest32::RunOnHost(host, source);
  ASSERT_EQ(ram.error, "") << source;
  for (const TResult& r : t.results) {
    const std::string name = cvtest32::Named(ram, r.name);
    const uint64_t raw = ram.U(name, r.bytes);
    EXPECT_EQ(cvtest::Value_of(raw, r.bytes, r.isSigned), r.value) << r.name;
  }
}

const TCallCase kCases[] = {
    // Two calls of one function added: the first call's result waits in a temporary of the
    // caller while the second call runs. 4*5 + 1*3; 3*3*5 + 1*2 (the default factor 2).
    {"SiblingCallsOfAFunction",
     {"Dim S1 As Short", "Dim S2 As Short", "Function Twice(pV As Short, Optional pK As Byte = 2) As Short",
      "   Twice = pV * pK", "End Function", "Sub Main()", "   S1 = Twice(4, 5) + Twice(1, 3)",
      "   S2 = Twice(Twice(3, 3), 5) + Twice(1)", "End Sub"},
     {{"S1", 2, true, 23}, {"S2", 2, true, 47}}},
    // Outer calls Inner twice and keeps the first result while the second runs; Main keeps
    // Outer(5) while Outer(2) runs. Inner(5) = 11, Inner(6) = 13: Outer(5) = 11 + 39 = 50;
    // Inner(2) = 5, Inner(3) = 7: Outer(2) = 5 + 21 = 26.
    {"NestedCalls",
     {"Dim R As Word", "Dim R2 As Word", "Function Inner(x As Byte) As Byte", "   Inner = x * 2 + 1",
      "End Function", "Function Outer(x As Byte) As Word", "   Outer = Inner(x) + Inner(x + 1) * 3",
      "End Function", "Sub Main()", "   R = Outer(5) + Outer(2)", "   R2 = Outer(Inner(1)) - Outer(1)",
      "End Sub"},
     // Outer(3) = Inner(3) + Inner(4) * 3 = 7 + 27 = 34; Outer(1) = 3 + 15 = 18.
     {{"R", 2, false, 76}, {"R2", 2, false, 16}}},
    // Parameters and results of every width, one to three parameters, each function called in
    // its own arguments and beside itself.
    {"ParametersOfEveryWidth",
     {"Dim RB As Byte", "Dim RS As Short", "Dim RS2 As Short", "Dim RU As UInteger", "Dim RI As Integer",
      "Dim RF As Word", "Dim RP As Byte", "Function AddB(a As Byte, b As Byte) As Byte", "   AddB = a + b",
      "End Function", "Function MixS(a As SByte, b As Short) As Short", "   MixS = a * 3 + b", "End Function",
      "Function Mix3(a As UShort, b As Byte, c As UInteger) As UInteger", "   Mix3 = a * b + c",
      "End Function", "Function Neg32(a As Integer) As Integer", "   Neg32 = 5 - a", "End Function",
      "Function Half(f As Single) As Single", "   Half = f / 2", "End Function",
      "Function Pick(q As Bit, a As Byte, b As Byte) As Byte", "   If q = 1 Then", "      Pick = a",
      "   Else", "      Pick = b", "   End If", "End Function", "Sub Main()",
      // (1 + 2) + (3 + 4) = 10, then 5 + 6 = 11
      "   RB = AddB(AddB(1, 2), AddB(3, 4)) + AddB(5, 6)",
      // -5 * 3 + 100 = 85; 7 * 3 - 50 = -29
      "   RS = MixS(-5, 100) + MixS(7, -50)",
      // MixS(-3, -4) = -13; -2 * 3 - 13 = -19
      "   RS2 = MixS(-2, MixS(-3, -4))",
      // 300 * 7 + 100000 = 102100; 1000 * 3 + 5 = 3005
      "   RU = Mix3(300, 7, 100000) + Mix3(1000, 3, 5)",
      // 5 - 100000 = -99995; 5 + 70000 = 70005
      "   RI = Neg32(100000) + Neg32(-70000)",
      // 5.0 * 4 + 1.5 * 2
      "   RF = Half(10.0) * 4 + Half(3.0) * 2",
      // 10 + 2 * 3
      "   RP = Pick(1, 10, 20) + Pick(0, 1, 2) * Pick(1, 3, 4)", "End Sub"},
     {{"RB", 1, false, 21},
      {"RS", 2, true, 56},
      {"RS2", 2, true, -19},
      {"RU", 4, false, 105105},
      {"RI", 4, true, -29990},
      {"RF", 2, false, 23},
      {"RP", 1, false, 16}}},
    // Calls in conditions, in the bounds of a FOR loop whose body calls again, in the index of an
    // array element on both sides of an assignment, and in a WHILE condition.
    {"CallsInConditionsBoundsAndIndexes",
     {"Dim Flag As Byte", "Dim Flag2 As Byte", "Dim Acc As Word", "Dim RA As Byte", "Dim RB As Byte",
      "Dim Cnt As Byte", "Dim Mask As Word", "Dim I As Byte", "Dim Arr(6) As Byte",
      "Function Inc(x As Byte) As Byte", "   Inc = x + 1", "End Function", "Function Sq(x As Byte) As Word",
      "   Sq = x * x", "End Function", "Sub Main()",
      // 9 > 4 + 4
      "   If Sq(3) > Sq(2) + Inc(3) Then", "      Flag = 1", "   Else", "      Flag = 2", "   End If",
      "   If Inc(Inc(1)) = 3 And Sq(Inc(1)) = 4 Then", "      Flag2 = 7", "   End If",
      // I from 1 to 4: the sum of I * I + I + 1 is 30 + 14
      "   Acc = 0", "   For I = Inc(0) To Sq(2)", "      Acc = Acc + Sq(I) + Inc(I)", "   Next",
      // Arr(3) = 4 + 2; Arr(5) = Arr(3) + 1
      "   Arr(Inc(2)) = Sq(2) + Inc(Sq(1))", "   Arr(Inc(Inc(3))) = Arr(Inc(2)) + Sq(Inc(0))",
      "   RA = Arr(3)", "   RB = Arr(5)",
      // 0, 1, 4, 9 and 16 are below 21, 25 is not
      "   Cnt = 0", "   While Sq(Cnt) < Inc(20)", "      Cnt = Cnt + 1", "   End While",
      // 5 And 3 = 1, 5 Or 8 = 13: the values of bit operations as arguments
      "   Mask = Sq(Cnt And 3) + Inc(Cnt Or 8)", "End Sub"},
     {{"Flag", 1, false, 1},
      {"Flag2", 1, false, 7},
      {"Acc", 2, false, 44},
      {"RA", 1, false, 6},
      {"RB", 1, false, 7},
      {"Cnt", 1, false, 5},
      {"Mask", 2, false, 15}}},
    // A compound sub stands for its members, one call per argument: a member that takes the
    // argument takes each argument in turn, the last such member every argument that is left;
    // a member without parameters is called once, before the others when it comes first and
    // after them when it comes last.
    {"CompoundSubs",
     {"Dim B As Byte", "Dim R1 As Byte", "Dim R2 As Byte", "Dim R3 As Byte", "Dim R4 As Byte",
      "Dim R5 As Byte", "Dim R6 As Byte", "Sub PutA(a As Byte)", "   B = B + a", "End Sub",
      "Sub PutC(a As Byte)", "   B = B + a * 10", "End Sub", "Sub Mark()", "   B = B + 100", "End Sub",
      "Compound Sub Out(PutA, PutC)", "Compound Sub Pre(Mark, PutA)", "Compound Sub Post(PutA, Mark)",
      "Sub Main()",
      // PutA(1), PutC(2)
      "   B = 0", "   Out(1, 2)", "   R1 = B",
      // PutA(1), PutC(2), PutC(3)
      "   B = 0", "   Out(1, 2, 3)", "   R2 = B",
      // Mark(), PutA(5)
      "   B = 0", "   Pre(5)", "   R3 = B",
      // Mark(), PutA(5), PutA(6)
      "   B = 0", "   Pre(5, 6)", "   R4 = B",
      // PutA(4), PutA(6), Mark()
      "   B = 0", "   Post(4, 6)", "   R5 = B",
      // without arguments: Mark() alone
      "   B = 0", "   Pre()", "   R6 = B", "End Sub"},
     {{"R1", 1, false, 21},
      {"R2", 1, false, 51},
      {"R3", 1, false, 105},
      {"R4", 1, false, 111},
      {"R5", 1, false, 110},
      {"R6", 1, false, 100}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CallsOnTheChip, ::testing::ValuesIn(kCases), CVTEST_NAME_BY(name));
INSTANTIATE_TEST_SUITE_P(Cases, CallsOnTheHost, ::testing::ValuesIn(kCases), CVTEST_NAME_BY(name));

// On the 32-bit road a handler saves the five system registers in places of its own frame: the
// C declares them, so the file builds, and the main program around the handler still computes.
TEST(InterruptHandlerOnTheHost, DeclaresItsSavePlaces) {
  REQUIRE_HOST32();
  cvtest::ScratchDir dir;
  const cvtest::Basic_build c = cvtest::Build_basic(
      dir,
      cvtest::On_pic32({"Dim Ticks As Word", "Dim R As Word", "Interrupt OnT(\"8\")", "   Ticks = Ticks + 1",
                        "End Interrupt", "Function Twice(v As Word) As Word", "   Twice = v * 2",
                        "End Function", "Sub Main()", "   Enable(OnT)", "   R = Twice(20) + Twice(1)",
                        "End Sub"}),
      "Corvane 32");
  std::string source;
  ASSERT_TRUE(plat::ReadFileBytes(c.Beside(".c"), source)) << c.printed;
  EXPECT_EQ(c.printed.find("undeclared"), std::string::npos) << c.printed;
  cvtest::ScratchDir host;
  const cvtest32::Ram ram = cvtest32::RunOnHost(host, source);
  ASSERT_EQ(ram.error, "") << source;
  EXPECT_EQ(ram.U(cvtest32::Named(ram, "R"), 2), 42u);
}

// The frame of a Main without locals holds what Main's code keeps there, its temporaries, and
// nothing else: the debug file's record of it names those bytes, and no module variable lies in
// them. Total keeps the value Main set first while Main computes with calls in between.
TEST(FrameOfMain, HoldsItsTemporariesAndNoModuleVariable) {
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::ScratchDir dir;
  const Lines program = cvtest::On_pic18(
      {"Dim Total As Word", "Dim Other As Word", "Function Add3(a As Word, b As Word, c As Word) As Word",
       "   Add3 = a + b + c", "End Function", "Sub Main()", "   Total = 1000",
       // 1000 + 2 + 3, then (4 + 5 + 6) * 2
       "   Other = Add3(Total, 2, 3) + Add3(4, 5, 6) * 2", "End Sub"});
  const cvtest::Basic_build c = cvtest::Build_basic(dir, program);
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  const std::string debug = dir.read("prog.idf");
  static const std::regex record(
      R"(^\s*\.proc \w+ \d+ \$[0-9A-Fa-f]+ \d+ \$([0-9A-Fa-f]+) (\d+) \d+ \d+ Main\s*$)");
  std::smatch m;
  uint32_t first = 0, bytes = 0;
  for (const std::string& line : plat::SplitLines(debug))
    if (std::regex_match(line, m, record)) {
      first = static_cast<uint32_t>(std::stoul(m[1].str(), nullptr, 16));
      bytes = static_cast<uint32_t>(std::stoul(m[2].str()));
    }
  ASSERT_GT(bytes, 0u) << "Main keeps the first result in a temporary of its frame\n" << debug;
  // Every RAM item in Main's frame is a temporary of Main's code.
  static const std::regex item(R"(^(\w+)\s+equ\s+(\d+)\s*$)");
  size_t temporaries = 0;
  for (const std::string& line : c.asmLines)
    if (std::regex_match(line, m, item)) {
      const uint32_t at = static_cast<uint32_t>(std::stoul(m[2].str()));
      if (at < first || at >= first + bytes) continue;
      EXPECT_TRUE(std::regex_search(m[1].str(), std::regex(R"(^W\d+_(?:[USF]\d+|ADR)_\d{5}H*$)")))
          << m[1].str() << " lies in Main's frame";
      ++temporaries;
    }
  EXPECT_GT(temporaries, 0u);
  std::vector<std::string> reads;
  for (const char* name : {"Total", "Other"}) {
    const std::optional<uint32_t> a = cvtest::Module_variable_address(c.assembler, name);
    ASSERT_TRUE(a) << name;
    EXPECT_TRUE(*a + 1 < first || *a >= first + bytes) << name << " lies in Main's frame";
    reads.push_back("reg(" + std::to_string(*a) + ")");
    reads.push_back("reg(" + std::to_string(*a + 1) + ")");
  }
  const cvtest::Chip_run run = cvtest::Run_on_chip(dir.path(), c.hexPath, c.Beside(".lst"), 200000, reads);
  ASSERT_TRUE(run.Passed()) << run.Report();
  const uint32_t total = *cvtest::Module_variable_address(c.assembler, "Total"),
                 other = *cvtest::Module_variable_address(c.assembler, "Other");
  EXPECT_EQ(run.sim.Reg(total).value_or(0) | run.sim.Reg(total + 1).value_or(0) << 8, 1000);
  EXPECT_EQ(run.sim.Reg(other).value_or(0) | run.sim.Reg(other + 1).value_or(0) << 8, 1035);
}

// Two handlers of different priorities count on two timers while the main program computes:
// Timer2 interrupts at the high priority every 452 instruction cycles, Timer4 at the low one
// every 1000. Each handler computes with temporaries of its own and stops its timer after a fixed
// count; the main program's loop computes with a call and temporaries all the while. Nothing any
// of them computes may change under the others. (gpsim holds a high-priority interrupt back until
// a low-priority handler has returned, so the run cannot show the high handler breaking into the
// low one; that their frames never meet is the RAM-overlap check's part, which every build here
// passes.)
TEST(TwoInterruptPriorities, CountOnTwoTimersWhileMainComputes) {
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::ScratchDir dir;
  // clang-format off
  const Lines program = cvtest::On_pic18({
      "Dim HiCount As Byte Volatile",
      "Dim LoCount As Byte Volatile",
      "Dim HiSum As Word",
      "Dim LoSum As Word",
      "Dim Acc As Word",
      "Dim K As Byte",
      "Interrupt Hi(2)",
      // the product registers are the main program's too
      "   Save(PRODL, PRODH)",
      "      TMR2IF = 0",
      "      HiCount = HiCount + 1",
      "      HiSum = HiSum + HiCount * HiCount + 1",
      "      If HiCount = 40 Then",
      "         TMR2ON = 0",
      "      End If",
      "   Restore",
      "End Interrupt",
      "Interrupt Lo(1)",
      "   Dim J As Byte",
      "   Save(PRODL, PRODH)",
      "      TMR4IF = 0",
      "      LoCount = LoCount + 1",
      "      For J = 1 To 10",
      "         LoSum = LoSum + LoCount * J",
      "      Next",
      "      If LoCount = 20 Then",
      "         TMR4ON = 0",
      "      End If",
      "   Restore",
      "End Interrupt",
      "Function Sq(x As Byte) As Word",
      "   Sq = x * x",
      "End Function",
      "Sub Main()",
      "   OSCCON = $72",
      // Timer2: prescaler 4, period 113; Timer4: prescaler 4, period 250
      "   PR2 = 112",
      "   T2CON = $05",
      "   PR4 = 249",
      "   T4CON = $05",
      "   TMR2IP = 1",
      "   TMR4IP = 0",
      "   TMR2IF = 0",
      "   TMR4IF = 0",
      "   TMR2IE = 1",
      "   TMR4IE = 1",
      "   Enable(Hi)",
      "   Enable(Lo)",
      "   Acc = 0",
      "   For K = 1 To 200",
      "      Acc = Acc + Sq(K And 15) + 1",
      "   Next",
      "   While HiCount < 40 Or LoCount < 20",
      "   End While",
      "End Sub"});
  // clang-format on
  const cvtest::Basic_build c = cvtest::Build_basic(dir, program);
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  struct TWant {
    const char* name;
    int bytes;
    int64_t value;
  };
  // The sum of k * k + 1 for k = 1 to 40; of k * j for k = 1 to 20 and j = 1 to 10 (210 * 55);
  // of (K And 15)^2 + 1 for K = 1 to 200: twelve rounds of 0..15 (1240 each) and 1..8 (204),
  // plus 200.
  const TWant want[] = {
      {"HiCount", 1, 40}, {"LoCount", 1, 20}, {"HiSum", 2, 22180}, {"LoSum", 2, 11550}, {"Acc", 2, 15284}};
  std::vector<std::string> reads;
  std::vector<uint32_t> at;
  for (const TWant& w : want) {
    const std::optional<uint32_t> a = cvtest::Module_variable_address(c.assembler, w.name);
    ASSERT_TRUE(a) << "no RAM line for " << w.name;
    at.push_back(*a);
    for (int b = 0; b < w.bytes; ++b) reads.push_back("reg(" + std::to_string(*a + b) + ")");
  }
  const cvtest::Chip_run run = cvtest::Run_on_chip(dir.path(), c.hexPath, c.Beside(".lst"), 4000000, reads);
  ASSERT_TRUE(run.Passed()) << run.Report();
  for (size_t i = 0; i < std::size(want); ++i) {
    uint64_t raw = 0;
    for (int b = want[i].bytes - 1; b >= 0; --b) raw = (raw << 8) | run.sim.Reg(at[i] + b).value_or(0);
    EXPECT_EQ(static_cast<int64_t>(raw), want[i].value) << want[i].name;
  }
}

}  // namespace
