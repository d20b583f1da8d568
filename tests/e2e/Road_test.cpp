// The whole road of a BASIC program: the kit's console compiler `Corvane` with the native 8-bit
// toolsuite turns a source into a HEX image, and gpsim runs that image on the 18F26K22 model
// (the 18F25K22's core and registers). The programs leave their results in RAM at fixed
// addresses, which the simulator reads back after a fixed number of cycles.
//
// Each case compiles in its own scratch folder, so the cases run in parallel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/Basic_build.h"
#include "support/Chip_run.h"
#include "support/ParamName.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;

// The head every program here shares: the device, its clock and the watchdog off (gpsim resets
// a program whose watchdog runs), and the result bytes at fixed addresses.
Lines Program(const Lines& body) {
  Lines lines = {"Device = 18F25K22",
                 "Clock = 16",
                 "Config FOSC = INTIO67, WDTEN = OFF",
                 "Dim Result As Byte Absolute $100",
                 "Dim Result2 As Byte Absolute $101",
                 ""};
  lines.insert(lines.end(), body.begin(), body.end());
  return lines;
}

// Runs the image for `cycles` instruction cycles and reads the result bytes.
cvtest::SimResult RunFor(const cvtest::ScratchDir& dir, const cvtest::Basic_build& c, uint64_t cycles) {
  return cvtest::Simulate(dir.path(), "p18f26k22", c.hexPath,
                          {"break c " + std::to_string(cycles), "run", "reg(0x100)", "reg(0x101)"});
}

class Road : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  }
  cvtest::ScratchDir dir;
};

// A program names the device module's CONFIG settings from its own module: they are written for
// the assembler as it takes them.
TEST_F(Road, ConfigSettingsOfTheDeviceModuleReachTheAssembler) {
  const cvtest::Basic_build c = cvtest::Build_basic(dir, Program({"Sub Main()", "   Result = 1", "End Sub"}));
  EXPECT_EQ(c.printed.find("not declared"), std::string::npos) << c.printed;
  EXPECT_NE(c.assembler.find(" CONFIG FOSC = INTIO67"), std::string::npos) << c.printed;
  EXPECT_NE(c.assembler.find(" CONFIG WDTEN = OFF"), std::string::npos) << c.printed;
  EXPECT_FALSE(c.hexPath.empty()) << c.printed;
}

// ---- programs whose results the simulated chip computes ---------------------------------------

struct TRunCase {
  const char* name;
  Lines body;
  uint8_t result;
  uint8_t result2;
};

class RoadRuns : public Road, public ::testing::WithParamInterface<TRunCase> {};

TEST_P(RoadRuns, MainComputesTheResultOnTheChip) {
  const TRunCase& t = GetParam();
  const cvtest::Basic_build c = cvtest::Build_basic(dir, Program(t.body));
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  // Every name these programs declare is used.
  EXPECT_EQ(c.printed.find("never used"), std::string::npos) << c.printed;
  const cvtest::SimResult run = RunFor(dir, c, 200000);
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Reg(0x100), t.result) << run.output;
  EXPECT_EQ(run.Reg(0x101), t.result2) << run.output;
}

// Every program ends in an endless loop so that the chip stays at its results.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoadRuns,
    ::testing::Values(
        // The entry procedure main is called without a call of its own.
        TRunCase{"MainIsTheEntry",
                 {"Dim A As Byte", "Sub Main()", "   A = 20", "   Result = A + 22", "   Result2 = A - 21",
                  "   While True", "   End While", "End Sub"},
                 42,
                 255},
        TRunCase{"WordArithmetic",
                 {"Dim W As Word", "Sub Main()", "   W = 300", "   W = W * 3", "   Result = W.Byte0",
                  "   Result2 = W.Byte1", "   While True", "   End While", "End Sub"},
                 900 & 0xFF,
                 900 >> 8},
        TRunCase{"ForLoopSum",
                 {"Dim I As Byte", "Dim S As Word", "Sub Main()", "   S = 0", "   For I = 1 To 100",
                  "      S = S + I", "   Next", "   Result = S.Byte0", "   Result2 = S.Byte1",
                  "   While True", "   End While", "End Sub"},
                 5050 & 0xFF,
                 5050 >> 8},
        // A sub called from main with a parameter.
        TRunCase{"SubWithParameter",
                 {"Dim A As Byte", "Sub Store(N As Byte)", "   Result = N + 1", "End Sub", "Sub Main()",
                  "   A = 6", "   Store(A)", "   Result2 = 7", "   While True", "   End While", "End Sub"},
                 7,
                 7},
        // A parameter read only in a product is used.
        TRunCase{"ParameterInAProduct",
                 {"Sub Twice(N As Byte)", "   Result = N * 2", "End Sub", "Sub Main()", "   Twice(21)",
                  "   Result2 = 3", "   While True", "   End While", "End Sub"},
                 42,
                 3},
        // An array element joined with a constant is a scalar argument (it was taken for the
        // whole array, "Incompatible parameter types").
        TRunCase{
            "ArrayElementPlusConstantAsArgument",
            {"Sub Store(N As Byte)", "   Result = N", "End Sub", "Sub Main()", "   Dim Digits(4) As Byte",
             "   Dim I As Byte", "   I = 2", "   Digits(I) = 7", "   Store(Digits(I) + 48)",
             "   Result2 = Digits(2) + 1", "   While True", "   End While", "End Sub"},
            55,
            8},
        // A text in quotes passed ByRefConst is a labelled constant in program memory, and the
        // characters of the parameter are read from there.
        TRunCase{"TextInQuotesReadThroughByRefConst",
                 {"Sub Take(ByRefConst pText As String)", "   Dim I As Byte", "   I = 1",
                  "   Result = CByte(pText(0))", "   Result2 = CByte(pText(I))", "End Sub", "Sub Main()",
                  "   Take(\"AZ\")", "   While True", "   End While", "End Sub"},
                 'A',
                 'Z'},
        // A sub nothing calls is left out, though its body calls a used one: its locals have no
        // place, and it reached the back end naming them ("L-1_U08 not found").
        TRunCase{"UncalledSubWithLocalsIsLeftOut",
                 {"Sub Store(N As Byte)", "   Result = N", "End Sub", "Sub Unused()", "   Dim A As Byte",
                  "   A = 3", "   Store(A)", "End Sub", "Sub Main()", "   Store(9)", "   Result2 = 4",
                  "   While True", "   End While", "End Sub"},
                 9,
                 4},
        // One bit of a fixed register, read through a declared flag and written directly: the
        // bit number stays on the register (the whole register was tested and cleared).
        TRunCase{"FlagBitOfAFixedRegister",
                 {"Dim Flag As LATB.5", "Sub Main()", "   LATB = $20", "   If Flag = 1 Then",
                  "      Result = 1", "   Else", "      Result = 2", "   End If", "   LATB = $FF",
                  "   LATB.5 = 0", "   Result2 = LATB", "   While True", "   End While", "End Sub"},
                 1,
                 0xDF},
        // Two function results in one expression: the first is kept in a temporary while the
        // second call runs; a call as the argument of another. A function's name is its result
        // variable inside its body.
        TRunCase{"FunctionResultsInOneExpression",
                 {"Function SquareOf(N As Byte) As Byte", "   SquareOf = N * N", "End Function",
                  "Function PlusOne(N As Byte) As Byte", "   PlusOne = N + 1", "End Function", "Sub Main()",
                  "   Dim R As Byte", "   R = SquareOf(3) + PlusOne(3)", "   Result = R",
                  "   Result2 = SquareOf(PlusOne(4))", "   While True", "   End While", "End Sub"},
                 13,
                 25},
        // An operation's value stored into an element at a run-time index goes through a
        // temporary and the pointer (it overwrote the pointer itself).
        TRunCase{"OperationStoredIntoAnElementAtARunTimeIndex",
                 {"Dim Digits(4) As Byte", "Sub Main()", "   Dim I As Byte", "   Dim X As Byte", "   I = 1",
                  "   X = 23", "   Digits(I) = 5", "   Digits(2) = X Mod 10", "   I = 3",
                  "   Digits(I) = X Mod 10", "   Result = Digits(1) + Digits(2)", "   Result2 = Digits(3)",
                  "   While True", "   End While", "End Sub"},
                 8,
                 3},
        // Each width and sign: negative quotients, a product past 16 bits, and the high byte of
        // a wide result.
        TRunCase{
            "SignedByteDivision",
            {"Sub Main()", "   Dim X As SByte", "   Dim Y As SByte", "   X = -100", "   Y = X / 7",
             "   Result = Y", "   Y = X / -7", "   Result2 = Y", "   While True", "   End While", "End Sub"},
            static_cast<uint8_t>(-14),
            14},
        TRunCase{"IntegerProductAndQuotient",
                 {"Sub Main()", "   Dim X As Integer", "   X = -300", "   X = X * 7", "   Result = X.Byte1",
                  "   X = X / -100", "   Result2 = X.Byte0", "   While True", "   End While", "End Sub"},
                 static_cast<uint8_t>((-2100 >> 8) & 0xFF),
                 21},
        TRunCase{"UnsignedLongArithmetic",
                 {"Sub Main()", "   Dim L As ULong", "   L = 4000000000", "   L = L / 3 + 7",
                  "   Result = L.Byte3", "   Result2 = L.Byte0", "   While True", "   End While", "End Sub"},
                 static_cast<uint8_t>((4000000000u / 3 + 7) >> 24),
                 static_cast<uint8_t>((4000000000u / 3 + 7) & 0xFF)},
        TRunCase{"LongProductPastSixteenBits",
                 {"Sub Main()", "   Dim L As Long", "   Dim W As Word", "   W = 1000", "   L = W",
                  "   L = L * -70", "   Result = L.Byte2", "   L = L Mod 1000", "   Result2 = CByte(-L)",
                  "   While True", "   End While", "End Sub"},
                 static_cast<uint8_t>((-70000 >> 16) & 0xFF),
                 0},
        // Comparisons take the sign of their operands: -1 is below 1 as a signed value, 255 is
        // above 1 as an unsigned one; each true result adds its own bit.
        TRunCase{"ComparisonsOfEveryKind",
                 {"Sub Main()",
                  "   Dim S As SByte",
                  "   Dim B As Byte",
                  "   Dim I As Integer",
                  "   Dim W As Word",
                  "   Dim N As Byte",
                  "   S = -1",
                  "   B = 255",
                  "   I = -1000",
                  "   W = 64000",
                  "   N = 0",
                  "   If S < 1 Then",
                  "      N = N + 1",
                  "   End If",
                  "   If B > 1 Then",
                  "      N = N + 2",
                  "   End If",
                  "   If I < S Then",
                  "      N = N + 4",
                  "   End If",
                  "   If W >= 64000 Then",
                  "      N = N + 8",
                  "   End If",
                  "   If W <> 64000 Then",
                  "      N = N + 16",
                  "   End If",
                  "   If I <= -1001 Then",
                  "      N = N + 32",
                  "   End If",
                  "   Result = N",
                  "   Result2 = 0",
                  "   If B = 255 And S = -1 Then",
                  "      Result2 = 1",
                  "   End If",
                  "   While True",
                  "   End While",
                  "End Sub"},
                 1 + 2 + 4 + 8,
                 1},
        TRunCase{"SelectChoosesTheArm",
                 {"Function Grade(X As Byte) As Byte", "   Select X", "      Case 1", "         Grade = 10",
                  "      Case 2 To 4", "         Grade = 20", "      Case 7, 9", "         Grade = 30",
                  "      Case Else", "         Grade = 40", "   End Select", "End Function", "Sub Main()",
                  "   Result = Grade(1) + Grade(3)", "   Result2 = Grade(9) + Grade(5)", "   While True",
                  "   End While", "End Sub"},
                 30,
                 70},
        TRunCase{"SingleArithmetic",
                 {"Sub Main()", "   Dim F As Single", "   Dim G As Single", "   F = 1.5", "   G = F * 4.0",
                  "   Result = CByte(G)", "   G = G / 8.0 + 0.25", "   Result2 = CByte(G * 100.0)",
                  "   While True", "   End While", "End Sub"},
                 6,
                 100},
        TRunCase{"OverloadChosenByTheArgumentsType",
                 {"Overloads Sub Put(N As Byte)", "   Result = N", "End Sub", "Overloads Sub Put(N As Word)",
                  "   Result2 = N.Byte1", "End Sub", "Sub Main()", "   Dim W As Word", "   Dim B As Byte",
                  "   W = $1234", "   B = 7", "   Put(B)", "   Put(W)", "   While True", "   End While",
                  "End Sub"},
                 7,
                 0x12},
        TRunCase{"BitArrayAtRunTimeIndexes",
                 {"Dim Flags(16) As Bit",
                  "Sub Main()",
                  "   Dim I As Byte",
                  "   Dim N As Byte",
                  "   For I = 0 To 15",
                  "      Flags(I) = 0",
                  "   Next",
                  "   Flags(3) = 1",
                  "   I = 12",
                  "   Flags(I) = 1",
                  "   N = 0",
                  "   For I = 0 To 15",
                  "      If Flags(I) = 1 Then",
                  "         N = N + I",
                  "      End If",
                  "   Next",
                  "   Result = N",
                  "   Result2 = Flags(12) + Flags(13)",
                  "   While True",
                  "   End While",
                  "End Sub"},
                 15,
                 1},
        // A string comparison as the condition after a join: the condition's temporaries are
        // reserved as they are generated (it was error 115).
        TRunCase{"StringsJoinedComparedAndIndexed",
                 {"Dim First As String(12)", "Dim Full As String(32)", "Sub Main()", "   First = \"Ada\"",
                  "   Full = First + \" L\"", "   If First = \"Ada\" Then", "      Result = CByte(Full(4))",
                  "   Else", "      Result = 1", "   End If", "   Full += \"X\"",
                  "   Result2 = CByte(Full(5))", "   While True", "   End While", "End Sub"},
                 'L',
                 'X'},
        // A comparison of strings is one Boolean, so it fits a Boolean parameter (it kept the
        // strings' class: "no overloaded sub or function").
        TRunCase{"StringComparisonsAsBooleanArguments",
                 {"Dim First As String(8)", "Sub Put(F As Boolean, G As Boolean)", "   If F Then",
                  "      Result = 1", "   End If", "   If G Then", "      Result2 = 1", "   Else",
                  "      Result2 = 2", "   End If", "End Sub", "Sub Main()", "   First = \"Ada\"",
                  "   Put(First = \"Ada\", First = \"Bob\")", "   While True", "   End While", "End Sub"},
                 1,
                 2},
        // A timer interrupt handler counts while main waits for its count: the handler's code
        // reaches the list through the interrupt manager and its entry label stays for the vector.
        TRunCase{"TimerInterruptHandlerCounts",
                 {"Dim Ticks As Byte Volatile",
                  "Interrupt OnTimer2(2)",
                  "   TMR2IF = 0",
                  "   Ticks += 1",
                  "End Interrupt",
                  "Sub Main()",
                  "   Ticks = 0",
                  "   PR2 = 99",
                  "   T2CON = $04",
                  "   TMR2IF = 0",
                  "   TMR2IP = 1",
                  "   TMR2IE = 1",
                  "   Enable(OnTimer2)",
                  "   While Ticks < 10",
                  "   End While",
                  "   Result = Ticks",
                  "   Result2 = 7",
                  "   While True",
                  "   End While",
                  "End Sub"},
                 10,
                 7}),
    CVTEST_NAME_BY(name));

// ---- what a program prints on the UART -------------------------------------------------------

// Runs an image with the UART's transmit pin on gpsim's usart module until the program reaches
// its end or the cycle guard stops it.
cvtest::Chip_run RunWithUart(const cvtest::ScratchDir& dir, const cvtest::Basic_build& c, uint64_t guard) {
  return cvtest::Run_on_chip(dir.path(), c.hexPath, dir.file("prog.lst"), guard);
}

// The serial-output library prints "expression => value" lines of every kind of value through
// the UART, which gpsim's usart module reads on the transmit pin.
TEST_F(Road, SerialOutPrintsExpressionsAndValues) {
  const cvtest::Basic_build c = cvtest::Build_basic(dir, {"Device = 18F25K22",
                                                          "Clock = 16",
                                                          "Config FOSC = INTIO67, WDTEN = OFF, LVP = OFF",
                                                          "Imports SerialOut",
                                                          "Dim A As Byte",
                                                          "Dim B As Byte",
                                                          "Dim S As Short",
                                                          "Dim Name As String(8)",
                                                          "Sub Main()",
                                                          "   OSCCON = $72",
                                                          "   Open()",
                                                          "   A = 200",
                                                          "   B = 7",
                                                          "   S = -1234",
                                                          "   Name = \"Ada\"",
                                                          "   Show(\"A * B\", A * B)",
                                                          "   Show(\"S / 10\", S / 10)",
                                                          "   Show(\"A > B\", A > B)",
                                                          "   Show(\"Name\", Name)",
                                                          "   Show(\"B\", B)",
                                                          "   Show(\"\", S)",
                                                          "   Write(\"done\")",
                                                          "   NewLine()",
                                                          "End Sub"});
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  const cvtest::Chip_run run = RunWithUart(dir, c, 1500000);
  ASSERT_TRUE(run.Passed()) << run.Report();
  EXPECT_EQ(run.lines, (Lines{"A * B => 1400", "S / 10 => -123", "A > B => true", "Name => Ada", "B => 7",
                              " => -1234", "done"}))
      << run.Report();
}

// ---- the examples a user starts from --------------------------------------------------------

struct TExampleCase {
  const char* name;  // the file under examples/
  uint64_t cycles;   // the guard: past the whole output (a character takes about 4200 cycles)
  Lines printed;
};

class RoadExamples : public Road, public ::testing::WithParamInterface<TExampleCase> {};

TEST_P(RoadExamples, PrintWhatTheyCompute) {
  const TExampleCase& t = GetParam();
  std::string text;
  ASSERT_TRUE(
      plat::ReadFileBytes(plat::JoinPath(cvtest::SourceDir(), std::string("examples/") + t.name), text));
  const cvtest::Basic_build c = cvtest::Build_basic_text(dir, text);
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  const cvtest::Chip_run run = RunWithUart(dir, c, t.cycles);
  ASSERT_TRUE(run.Passed()) << run.Report();
  EXPECT_EQ(run.lines, t.printed) << run.Report();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoadExamples,
    ::testing::Values(
        TExampleCase{
            "count.bas",
            3000000,
            {"Counter => 0", "Counter => 1", "Counter => 2", "Counter => 3", "Counter => 4", "Counter => 5",
             "Counter => 6", "Counter => 7", "Counter => 8", "Counter => 9", "done"}},
        TExampleCase{"arithmetic.bas",
                     8000000,
                     {"A + B => 207", "A - B => 193", "A * B => 1400", "A / B => 28", "A Mod B => 4",
                      "W + 5536 => 65536", "W / 3 => 20000", "S * 2 => -2468", "S / 10 => -123",
                      "L * 3 => -300000", "L / -7 => 14285", "A > B => true", "S < 0 => true"}},
        // Four times 250 periods of one millisecond, then a quarter second.
        TExampleCase{"delays.bas", 6000000, {"Tick => 1", "Tick => 2", "Tick => 3", "Tick => 4", "done"}},
        TExampleCase{"eeprom.bas",
                     3000000,
                     {"EEPROM => 3", "EEPROM => 1", "EEPROM => 4", "EEPROM => 1", "EEPROM => 5",
                      "EEPROM => 9", "EEPROM => 2", "EEPROM => 6"}},
        TExampleCase{"strings.bas",
                     3000000,
                     {"First => Ada", "Full => Ada Lovelace", "First is Ada => true", "First = Last => false",
                      "Full => count: 3"}}),
    [](const ::testing::TestParamInfo<TExampleCase>& info) {
      const std::string name = info.param.name;
      return name.substr(0, name.find('.'));
    });

// The timer example's handler counts a tick a millisecond while main prints every 100: each
// line shows at least 100 more ticks than the one before (printing takes time of its own).
TEST_F(Road, TimerExampleCountsInItsInterruptHandler) {
  std::string text;
  ASSERT_TRUE(plat::ReadFileBytes(plat::JoinPath(cvtest::SourceDir(), "examples/timer.bas"), text));
  const cvtest::Basic_build c = cvtest::Build_basic_text(dir, text);
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  const cvtest::Chip_run run = RunWithUart(dir, c, 3000000);
  ASSERT_TRUE(run.Passed()) << run.Report();
  const Lines& printed = run.lines;
  ASSERT_EQ(printed.size(), 5u) << run.Report();
  long before = 0;
  for (const std::string& line : printed) {
    ASSERT_EQ(line.rfind("Ticks => ", 0), 0u) << line;
    const long ticks = std::stol(line.substr(9));
    EXPECT_GE(ticks - before, 100) << run.Report();
    before = ticks;
  }
}

// ---- how a run ends ---------------------------------------------------------------------------

struct TRunEndCase {
  const char* name;
  const char* config;  // the program's CONFIG line
  Lines after;         // what follows printing "started"
  cvtest::Run_end end;
  const char* cause;   // gpsim's name of the reset, or empty
  Lines printed;       // the UART's lines when the run stopped
  const char* report;  // what the report opens with
  int scriptStatus;    // the exit status of scripts/run-on-chip
};

class RoadRunEnds : public Road, public ::testing::WithParamInterface<TRunEndCase> {};

// The runners (the suite's and the demo's script) end a program that hangs or resets the chip,
// say which, and keep what the UART sent so far; only a program that reached its end passes.
TEST_P(RoadRunEnds, AreJudgedAndReportedWithTheOutputSoFar) {
  const TRunEndCase& t = GetParam();
  Lines source = {"Device = 18F25K22", "Clock = 16",      t.config,    "Imports SerialOut",
                  "Sub Main()",        "   OSCCON = $72", "   Open()", "   Write(\"started\")",
                  "   NewLine()"};
  source.insert(source.end(), t.after.begin(), t.after.end());
  source.push_back("End Sub");
  const cvtest::Basic_build c = cvtest::Build_basic(dir, source);
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  const uint64_t guard = 400000;
  const cvtest::Chip_run run = RunWithUart(dir, c, guard);
  EXPECT_EQ(run.Passed(), t.end == cvtest::Run_end::Ended) << run.Report();
  EXPECT_EQ(run.end, t.end) << run.Report();
  EXPECT_EQ(run.reset_cause, t.cause) << run.Report();
  EXPECT_EQ(run.lines, t.printed) << run.Report();
  const std::string report = run.Report();
  EXPECT_EQ(report.rfind(t.report, 0), 0u) << report;
  for (const std::string& line : t.printed)
    EXPECT_NE(report.find("\n  " + line), std::string::npos) << report;
  // Only the guard runs a program to its last cycle.
  ASSERT_TRUE(run.cycles.has_value()) << run.Report();
  if (t.end == cvtest::Run_end::Hung)
    EXPECT_GE(*run.cycles, guard) << run.Report();
  else
    EXPECT_LT(*run.cycles, guard) << run.Report();

  // The demo's runner on the same image: the output so far, then its verdict, and its status.
  plat::ProcessOptions o;
  o.program = plat::JoinPath(cvtest::SourceDir(), "scripts/run-on-chip");
  o.args = {c.hexPath, std::to_string(guard)};
  o.workingFolder = dir.path();
  o.timeoutMs = 90000;
  const plat::ProcessResult p = plat::RunProcess(o);
  ASSERT_EQ(p.status, plat::ProcessResult::Status::Exited) << p.output << p.errorOutput;
  EXPECT_EQ(p.exitCode, t.scriptStatus) << p.output << p.errorOutput;
  Lines expected = t.printed;
  expected.push_back(std::string("run-on-chip: ") + t.report);
  Lines got = plat::SplitLines(p.output);
  ASSERT_EQ(got.size(), expected.size()) << p.output;
  for (size_t i = 0; i + 1 < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << p.output;
  EXPECT_EQ(got.back().rfind(expected.back(), 0), 0u) << p.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoadRunEnds,
    ::testing::Values(
        // Main returns: the END statement's halt label, and the line's last characters still
        // leave the UART.
        TRunEndCase{"EndsAfterALine",
                    "Config FOSC = INTIO67, WDTEN = OFF, LVP = OFF",
                    {},
                    cvtest::Run_end::Ended,
                    "",
                    {"started"},
                    "ended after ",
                    0},
        TRunEndCase{"LoopsForeverAfterALine",
                    "Config FOSC = INTIO67, WDTEN = OFF, LVP = OFF",
                    {"   While True", "   End While"},
                    cvtest::Run_end::Hung,
                    "",
                    {"started"},
                    "hang: still running after 4000",
                    1},
        // The reset comes while the line's last character is still being shifted out.
        TRunEndCase{"ResetInstructionInAnAsmBlock",
                    "Config FOSC = INTIO67, WDTEN = OFF, LVP = OFF",
                    {"   Asm", "      RESET", "   End Asm", "   While True", "   End While"},
                    cvtest::Run_end::Reset,
                    "SOFT_RESET",
                    {"starte"},
                    "reset (SOFT_RESET) after ",
                    2},
        // The watchdog the program leaves running (its shortest period) resets the waiting loop;
        // the CONFIG words come from the image, so the simulated chip has it running too.
        TRunEndCase{"WatchdogLeftRunning",
                    "Config FOSC = INTIO67, WDTEN = ON, WDTPS = 1, LVP = OFF",
                    {"   While True", "   End While"},
                    cvtest::Run_end::Reset,
                    "WDT_RESET",
                    {"started"},
                    "reset (WDT_RESET) after ",
                    2}),
    CVTEST_NAME_BY(name));

// ---- FOR loops at the ends of their counter's range ------------------------------------------

struct TForCase {
  const char* name;
  const char* counterType;
  const char* range;  // what follows "For I = "
  uint8_t passes;
};

class RoadForPasses : public Road, public ::testing::WithParamInterface<TForCase> {};

// The loop runs exactly as often as its range says, also where the counter would wrap past the
// end of its type.
TEST_P(RoadForPasses, CountsThePassesOfTheRange) {
  const TForCase& t = GetParam();
  const cvtest::Basic_build c = cvtest::Build_basic(
      dir, Program({"Sub Main()", std::string("   Dim I As ") + t.counterType, "   Dim N As Byte",
                    "   Dim S As Byte", "   S = 2", "   N = S - 2", std::string("   For I = ") + t.range,
                    "      N = N + 1", "   Next", "   Result = N", "   Result2 = 1", "   While True",
                    "   End While", "End Sub"}));
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  const cvtest::SimResult run = RunFor(dir, c, 200000);
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Reg(0x101), 1) << run.output;
  EXPECT_EQ(run.Reg(0x100), t.passes) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Cases, RoadForPasses,
                         ::testing::Values(TForCase{"UpByTwoToTheLastEven", "Byte", "0 To 254 Step 2", 128},
                                           TForCase{"DownByTwoToOne", "Byte", "9 To 1 Step -2", 5},
                                           TForCase{"DownByOne", "Byte", "10 To 1 Step -1", 10},
                                           TForCase{"UpToTheTypesEnd", "Byte", "250 To 255", 6},
                                           TForCase{"StepOverTheEnd", "Byte", "0 To 255 Step 85", 4},
                                           TForCase{"DownToZero", "Byte", "255 To 0 Step -51", 6},
                                           TForCase{"SignedAcrossZero", "SByte", "-128 To 127 Step 127", 3},
                                           TForCase{"SignedNearTheEnd", "SByte", "120 To 127 Step 3", 3},
                                           TForCase{"FinishBelowStart", "Byte", "5 To 1", 0},
                                           // A step known only at run time (S is 2).
                                           TForCase{"RunTimeStepToTheLastEven", "Byte", "0 To 254 Step S",
                                                    128},
                                           TForCase{"RunTimeStepOverTheEnd", "Byte", "1 To 255 Step S", 128}),
                         CVTEST_NAME_BY(name));

// Every read of program memory sets the table pointer's upper byte itself: after an Asm block
// leaves TBLPTRU at 1, a constant array at a run-time index, a ByRefConst string, a string
// assignment from a literal and a comparison with one still read the first 64 KB.
TEST_F(Road, ProgramMemoryReadsSetTheTablePointersUpperByte) {
  const Lines upper = {"   Asm", "      MOVLW 1", "      MOVWF TBLPTRU", "   End Asm"};
  Lines body = {"Dim Result3 As Byte Absolute $102",
                "Dim Result4 As Byte Absolute $103",
                "Dim Result5 As Byte Absolute $104",
                "Dim Result6 As Byte Absolute $105",
                "Const Table(4) As Byte = {11, 22, 33, 44}",
                "Dim Name As String(8)",
                "Sub Take(ByRefConst pText As String)",
                "   Dim I As Byte",
                "   I = 1"};
  auto with_upper = [&](const Lines& lines) {
    body.insert(body.end(), upper.begin(), upper.end());
    body.insert(body.end(), lines.begin(), lines.end());
  };
  with_upper({"   Result3 = CByte(pText(0))"});
  with_upper({"   Result4 = CByte(pText(I))", "End Sub", "Sub Main()", "   Dim J As Byte", "   J = 2"});
  with_upper({"   Result = Table(J)"});
  with_upper({"   Take(\"AZ\")"});
  with_upper({"   Name = \"Ada\""});
  body.insert(body.end(), {"   Result5 = CByte(Name(1))"});
  with_upper({"   If Name = \"Ada\" Then", "      Result6 = 1", "   Else", "      Result6 = 2", "   End If",
              "   Result2 = TBLPTRU", "   While True", "   End While", "End Sub"});
  const cvtest::Basic_build c = cvtest::Build_basic(dir, Program(body));
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  const cvtest::SimResult run = cvtest::Simulate(dir.path(), "p18f26k22", c.hexPath,
                                                 {"break c 200000", "run", "reg(0x100)", "reg(0x101)",
                                                  "reg(0x102)", "reg(0x103)", "reg(0x104)", "reg(0x105)"});
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Reg(0x100), 33) << run.output;   // Table(2)
  EXPECT_EQ(run.Reg(0x102), 'A') << run.output;  // pText(0)
  EXPECT_EQ(run.Reg(0x103), 'Z') << run.output;  // pText(I)
  EXPECT_EQ(run.Reg(0x104), 'd') << run.output;  // Name(1)
  EXPECT_EQ(run.Reg(0x105), 1) << run.output;    // Name = "Ada"
  // The comparison's routine leaves the upper byte cleared.
  EXPECT_EQ(run.Reg(0x101), 0) << run.output;
}

// DelayMS waits by the clock: at 16 MHz ten milliseconds are 40000 instruction cycles, so the
// second store has not happened at 30000 cycles and has at 50000.
TEST_F(Road, DelayWaitsByTheClock) {
  const cvtest::Basic_build c =
      cvtest::Build_basic(dir, Program({"Sub Main()", "   Result = 1", "   DelayMS(10)", "   Result = 2",
                                        "   While True", "   End While", "End Sub"}));
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  const cvtest::SimResult before = RunFor(dir, c, 30000);
  const cvtest::SimResult after = RunFor(dir, c, 50000);
  EXPECT_EQ(before.Reg(0x100), 1) << before.output;
  EXPECT_EQ(after.Reg(0x100), 2) << after.output;
}

// ---- user names in the assembler text ------------------------------------------------------

struct TAsmNameCase {
  const char* name;  // the variable's name, also the case's
  bool clashes;      // a symbol of the device header
};

class RoadAsmNames : public Road, public ::testing::WithParamInterface<TAsmNameCase> {};

// Variables keep generated names in the assembler text, but an inline assembler block reaches a
// variable by the user's own name. A name the device header defines as well (DONE, DC) cannot be
// assembled: the build names the variable in a numbered error of its own besides gpasm's line.
// Other names, a gpasm directive's among them, assemble and run.
TEST_P(RoadAsmNames, ANameTheHeaderDefinesIsReportedByName) {
  const TAsmNameCase& t = GetParam();
  const std::string n = t.name;
  const cvtest::Basic_build c = cvtest::Build_basic(
      dir,
      Program({"Dim " + n + " As Byte", "Dim Plain As Byte", "Sub Main()", "   " + n + " = 0", "   Plain = 1",
               "   Asm", "      movlw 42", "      movwf " + n, "   End Asm", "   Result = " + n,
               "   Result2 = Plain + 6", "   While True", "   End While", "End Sub"}));
  const std::string named = "Error[1900]";
  const std::string text = "Name clashes with an assembler directive or device symbol: \"" + n + "\"";
  if (t.clashes) {
    EXPECT_TRUE(c.hexPath.empty()) << c.printed;
    EXPECT_NE(c.printed.find(named), std::string::npos) << c.printed;
    EXPECT_NE(c.printed.find(text), std::string::npos) << c.printed;
    EXPECT_EQ(c.printed.find("\"Plain\""), std::string::npos) << c.printed;
    return;
  }
  EXPECT_EQ(c.printed.find(named), std::string::npos) << c.printed;
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  const cvtest::SimResult run = RunFor(dir, c, 200000);
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Reg(0x100), 42) << run.output;
  EXPECT_EQ(run.Reg(0x101), 7) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Cases, RoadAsmNames,
                         ::testing::Values(TAsmNameCase{"DONE", true}, TAsmNameCase{"DC", true},
                                           TAsmNameCase{"Done", true}, TAsmNameCase{"DA", false},
                                           TAsmNameCase{"DB", false}, TAsmNameCase{"Counter", false}),
                         CVTEST_NAME_BY(name));

// ---- programs the build refuses --------------------------------------------------------------

struct TRefusedCase {
  const char* name;
  Lines source;
  const char* printedLine;  // the end of a line Corvane prints
  const char* projectItem;  // what the project file's item holds
};

// A program of nine thousand additions: more code than the device's 32 KB hold.
Lines TooLargeProgram() {
  Lines lines = {"Device = 18F25K22", "Clock = 16", "Dim A As Byte", "Dim B As Byte = 1", "Sub Main()"};
  for (int i = 0; i < 9000; ++i) lines.push_back("   A = B + " + std::to_string(i % 200));
  lines.push_back("End Sub");
  return lines;
}

class RoadRefuses : public Road, public ::testing::WithParamInterface<TRefusedCase> {};

// The build says why in a line of its own and in the project file, and leaves no image (a program
// too large for the device assembled cleanly, and its image was left beside the source).
TEST_P(RoadRefuses, SaysWhyAndLeavesNoImage) {
  const TRefusedCase& t = GetParam();
  const cvtest::Basic_build c = cvtest::Build_basic(dir, t.source);
  EXPECT_TRUE(c.hexPath.empty()) << c.printed;
  const Lines printed = plat::SplitLines(c.printed);
  EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [&](const std::string& line) {
    return line.ends_with(t.printedLine);
  })) << c.printed;
  ASSERT_TRUE(plat::FileExists(dir.file("prog.cvp"))) << c.printed;
  const std::string project = dir.read("prog.cvp");
  EXPECT_NE(project.find("[COMPILE_ERROR]"), std::string::npos) << project;
  EXPECT_NE(project.find(t.projectItem), std::string::npos) << project;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoadRefuses,
    ::testing::Values(TRefusedCase{"ProgramTooLargeForTheDevice", TooLargeProgram(),
                                   "[ERROR] : Program code too large",
                                   "ERROR, ||, 0, 0, |Program code too large|"},
                      // A device the kit has no module for (error 51).
                      TRefusedCase{"DeviceWithoutAModule",
                                   {"Device = 18F4550", "Clock = 16", "Sub Main()", "End Sub"},
                                   "[ERROR] : Unable to open system file",
                                   "ERROR, |18f4550|, 0, 0, |Unable to open system file|"},
                      // The expected symbol in quotes, without a stray quote after the message.
                      TRefusedCase{"UnclosedBracket",
                                   {"Device = 18F25K22", "Clock = 16", "Dim A As Byte", "Sub Main()",
                                    "   A = (1 + 2", "End Sub"},
                                   "prog.bas 6 : \")\" expected",
                                   "||)| expected|"}),
    CVTEST_NAME_BY(name));

// ---- constant arrays at a fixed address ------------------------------------------------------

// The address of a label in the listing's symbol table.
std::optional<uint32_t> LabelAddress(const std::string& listing, const std::string& label) {
  const std::regex row("^" + label + R"(\s+([0-9A-Fa-f]{8})\s*$)", std::regex::icase);
  std::smatch m;
  for (const std::string& line : plat::SplitLines(listing))
    if (std::regex_match(line, m, row)) return static_cast<uint32_t>(std::stoul(m[1].str(), nullptr, 16));
  return std::nullopt;
}

// Absolute places a constant array in program memory at that address; the code stays where it
// was, below it, and the reads at constant and run-time indexes find the elements there.
TEST_F(Road, ConstantArraysAtAnAbsoluteAddressAreReadFromThere) {
  const cvtest::Basic_build c = cvtest::Build_basic(
      dir, Program({"Dim Result3 As Byte Absolute $102", "Dim Result4 As Byte Absolute $103",
                    "Const Table(4) As Byte = {11, 22, 33, 44} Absolute $1000",
                    "Const Wide(3) As Word = {1000, 2000, 3000} Absolute $2000", "Sub Main()",
                    "   Dim J As Byte", "   Dim W As Word", "   J = 2", "   Result = Table(J)",
                    "   Result2 = Table(3)", "   J = 1", "   W = Wide(J)", "   Result3 = W.Byte0",
                    "   Result4 = W.Byte1", "   While True", "   End While", "End Sub"}));
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  const std::string listing = dir.read("prog.lst");
  EXPECT_EQ(LabelAddress(listing, "_DB_TABLE_0"), 0x1000u) << c.assembler;
  EXPECT_EQ(LabelAddress(listing, "_DB_WIDE_1"), 0x2000u) << c.assembler;
  const std::optional<uint32_t> code = LabelAddress(listing, "QBCDSTD");
  ASSERT_TRUE(code.has_value()) << c.assembler;
  EXPECT_LT(*code, 0x1000u) << c.assembler;
  const cvtest::SimResult run =
      cvtest::Simulate(dir.path(), "p18f26k22", c.hexPath,
                       {"break c 200000", "run", "reg(0x100)", "reg(0x101)", "reg(0x102)", "reg(0x103)"});
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Reg(0x100), 33) << run.output;
  EXPECT_EQ(run.Reg(0x101), 44) << run.output;
  EXPECT_EQ(run.Reg(0x102), 2000 & 0xFF) << run.output;
  EXPECT_EQ(run.Reg(0x103), 2000 >> 8) << run.output;
}

struct TAbsoluteRefusedCase {
  const char* name;
  const char* address;
  const char* printed;  // the end of the line that says why
  const char* section;  // where the project file lists it
};

class RoadAbsoluteArrays : public Road, public ::testing::WithParamInterface<TAbsoluteRefusedCase> {};

// An address the table cannot start at or a table past the end of program memory is the
// compiler's error 38 at the address; a table over the code is the assembler's. No image is left.
TEST_P(RoadAbsoluteArrays, ThatCannotBePlacedAreRefused) {
  const TAbsoluteRefusedCase& t = GetParam();
  const cvtest::Basic_build c = cvtest::Build_basic(
      dir, Program({std::string("Const Table(4) As Byte = {11, 22, 33, 44} Absolute ") + t.address,
                    "Sub Main()", "   Dim J As Byte", "   J = 2", "   Result = Table(J)", "End Sub"}));
  EXPECT_TRUE(c.hexPath.empty()) << c.printed;
  EXPECT_NE(c.printed.find(t.printed), std::string::npos) << c.printed;
  const std::string project = dir.read("prog.cvp");
  EXPECT_NE(project.find(t.section), std::string::npos) << project;
}

INSTANTIATE_TEST_SUITE_P(Cases, RoadAbsoluteArrays,
                         ::testing::Values(
                             // A table starts on an instruction word.
                             TAbsoluteRefusedCase{"OddAddress", "$1001",
                                                  "prog.bas 7 : Invalid absolute address", "[COMPILE_ERROR]"},
                             // The 18F25K22 has 32 KB: the last two of the four bytes would lie past it.
                             TAbsoluteRefusedCase{"PastTheEndOfProgramMemory", "$7FFE",
                                                  "prog.bas 7 : Invalid absolute address", "[COMPILE_ERROR]"},
                             TAbsoluteRefusedCase{"OverTheCode", "$10",
                                                  "Overwriting previous address contents",
                                                  "[ASSEMBLER_ERROR]"}),
                         CVTEST_NAME_BY(name));

// ---- diagnostics of the front half on the road ------------------------------------------------

struct TStringParameterCase {
  const char* name;
  const char* parameter;
  bool boundsError;
};

class RoadStringParameters : public Road, public ::testing::WithParamInterface<TStringParameterCase> {};

// A String parameter without a size is an open string when it is passed by reference; a ByVal
// copy needs a size of its own.
TEST_P(RoadStringParameters, OnlyACopyNeedsAStringSize) {
  const TStringParameterCase& t = GetParam();
  const cvtest::Basic_build c =
      cvtest::Build_basic(dir, Program({std::string("Sub Take(") + t.parameter + ")", "   Result = 5",
                                        "End Sub", "Sub Main()", "   Result = 1", "End Sub"}));
  EXPECT_EQ(c.printed.find("String bounds too small") != std::string::npos, t.boundsError) << c.printed;
}

INSTANTIATE_TEST_SUITE_P(Cases, RoadStringParameters,
                         ::testing::Values(TStringParameterCase{"ByRefConst", "ByRefConst pText As String",
                                                                false},
                                           TStringParameterCase{"ByRef", "ByRef pText As String", false},
                                           TStringParameterCase{"ByValSized", "pText As String(8)", false},
                                           TStringParameterCase{"ByValOpen", "pText As String", true}),
                         CVTEST_NAME_BY(name));

}  // namespace
