// The code of procedures in the image: an inline sub is written only where it is called (its
// body is the template of the copies, not a routine of its own behind the jump to MAIN), and the
// main block's start-up call of Main carries the source-line marker of Main's declaration like
// every other statement. Programs are compiled by the kit's `Corvane` with the native 8-bit
// toolsuite; the assembler text is read back and the image runs in gpsim on the 18F26K22 model.
// One case reads the C of the 32-bit road.
//
// Each case compiles in its own scratch folder, so the cases run in parallel.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/Basic_build.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;

// The index of the first line that is exactly the text, or the line count.
size_t Find(const Lines& lines, const std::string& text, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i] == text) return i;
  return lines.size();
}

size_t CountOf(const Lines& lines, const std::string& text) {
  size_t n = 0;
  for (const std::string& line : lines) n += line == text ? 1 : 0;
  return n;
}

class ProcedureCode : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  }
  cvtest::ScratchDir dir;
};

// Two inline subs, one with a loop and an early RETURN (labels of its own, renamed per copy),
// each called twice: the procedures' area behind the jump to MAIN starts with Main itself, each
// body appears once per call, and the copies still count right.
TEST_F(ProcedureCode, AnInlineSubIsWrittenOnlyWhereItIsCalled) {
  const Lines program = {"Device = 18F25K22",
                         "Clock = 16",
                         "Config FOSC = INTIO67, WDTEN = OFF",
                         "Dim Result As Byte Absolute $100",
                         "Dim Result2 As Byte Absolute $101",
                         "Dim Count As Byte",
                         "Dim Steps As Byte",
                         "Dim J As Byte",
                         "Inline Sub Bump()",
                         "   Count = Count + 3",
                         "End Sub",
                         "Inline Sub Walk()",
                         "   For J = 1 To 4",
                         "      Steps = Steps + 1",
                         "   Next",
                         "   If Steps > 5 Then",
                         "      Return",
                         "   End If",
                         "   Steps = Steps + 10",
                         "End Sub",
                         "Sub Main()",
                         "   Count = 1",
                         "   Steps = 0",
                         "   Bump()",
                         "   Walk()",
                         "   Bump()",
                         "   Walk()",
                         "   Result = Count",
                         "   Result2 = Steps",
                         "   While True",
                         "   End While",
                         "End Sub"};
  const cvtest::Basic_build c = cvtest::Build_basic(dir, program);
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  const Lines& a = c.asmLines;
  const size_t jump = Find(a, "    BRA MAIN");
  ASSERT_LT(jump + 1, a.size()) << plat::JoinLinesCrLf(a);
  EXPECT_EQ(a[jump + 1].rfind("PROC_MAIN_", 0), 0u) << "no body behind the jump: " << a[jump + 1];
  EXPECT_EQ(CountOf(a, "    MOVLW 3"), 2u) << "Bump's add, once per call";
  EXPECT_EQ(CountOf(a, "    MOVLW 10"), 2u) << "Walk's last add, once per call";
  const cvtest::SimResult run = cvtest::Simulate(dir.path(), "p18f26k22", c.hexPath,
                                                 {"break c 200000", "run", "reg(0x100)", "reg(0x101)"});
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Reg(0x100), 7);
  EXPECT_EQ(run.Reg(0x101), 4 + 10 + 4) << "the first walk adds 10, the second returns early";
}

// The C of the 32-bit road: no function for the inline sub, its statement once per call.
TEST_F(ProcedureCode, AnInlineSubHasNoFunctionInTheC) {
  const Lines program = {"Device = 32MX150F128B",
                         "Dim Result As Byte Absolute $100",
                         "Dim Count As Byte",
                         "Inline Sub Bump()",
                         "   Count = Count + 3",
                         "End Sub",
                         "Sub Main()",
                         "   Count = 1",
                         "   Bump()",
                         "   Bump()",
                         "   Result = Count",
                         "End Sub"};
  const cvtest::Basic_build c = cvtest::Build_basic(dir, program, "Corvane 32");
  std::string text;
  ASSERT_TRUE(plat::ReadFileBytes(dir.file("prog.c"), text)) << c.printed;
  const Lines lines = plat::SplitLines(text);
  size_t adds = 0;
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("PROC_Bump"), std::string::npos) << line;
    if (line.size() >= 5 && line.compare(line.size() - 5, 5, " + 3;") == 0) ++adds;
  }
  EXPECT_EQ(adds, 2u) << text;
}

// An inline sub whose address is taken is also called through that address: its body stays a
// routine of its own beside the copies.
TEST_F(ProcedureCode, AnInlineSubWhoseAddressIsTakenKeepsItsRoutine) {
  const Lines program = {"Device = 18F25K22",
                         "Clock = 16",
                         "Config FOSC = INTIO67, WDTEN = OFF",
                         "Dim Result As Byte Absolute $100",
                         "Dim Where As Word Absolute $102",
                         "Dim Count As Byte",
                         "Inline Sub Bump()",
                         "   Count = Count + 3",
                         "End Sub",
                         "Sub Main()",
                         "   Count = 1",
                         "   Bump()",
                         "   Where = AddressOf(Bump)",
                         "   Result = Count",
                         "   While True",
                         "   End While",
                         "End Sub"};
  const cvtest::Basic_build c = cvtest::Build_basic(dir, program);
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  size_t head = c.asmLines.size();
  for (size_t i = 0; i < c.asmLines.size() && head == c.asmLines.size(); ++i)
    if (c.asmLines[i].rfind("PROC_BUMP_", 0) == 0) head = i;
  ASSERT_LT(head + 2, c.asmLines.size()) << "the routine's entry label";
  EXPECT_EQ(c.asmLines[head + 1], "    MOVLW 3");
  EXPECT_EQ(CountOf(c.asmLines, "    MOVLW 3"), 2u) << "the routine and the one copy";
  const cvtest::SimResult run =
      cvtest::Simulate(dir.path(), "p18f26k22", c.hexPath, {"break c 100000", "run", "reg(0x100)"});
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Reg(0x100), 4);
}

// A label of a procedure body (an identifier at column 1 followed by a colon) is in the scope of
// the statements around it: GOTO reaches it, and so does AddressOf, whose value is the label's
// program address as the assembler placed it.
TEST_F(ProcedureCode, AddressOfALabelInAProcedureIsItsProgramAddress) {
  const Lines program = {"Device = 18F25K22",
                         "Clock = 16",
                         "Config FOSC = INTIO67, WDTEN = OFF",
                         "Dim Count As Byte Absolute $100",
                         "Dim Where As Word Absolute $102",
                         "Sub Main()",
                         "   Count = 0",
                         "Again:",
                         "   Count = Count + 1",
                         "   If Count < 3 Then",
                         "      GoTo Again",
                         "   End If",
                         "   Where = AddressOf(Again)",
                         "   While True",
                         "   End While",
                         "End Sub"};
  const cvtest::Basic_build c = cvtest::Build_basic(dir, program);
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  // The label's address from the listing's symbol table ("AGAIN_2    00000012").
  std::string listing;
  ASSERT_TRUE(plat::ReadFileBytes(plat::JoinPath(dir.path(), "prog.lst"), listing));
  long address = -1;
  for (const std::string& line : plat::SplitLines(listing))
    if (line.rfind("AGAIN_", 0) == 0 && line.find(' ') != std::string::npos)
      address = std::stol(line.substr(line.find_last_of(' ') + 1), nullptr, 16);
  ASSERT_GT(address, 0) << "the label in the listing's symbol table";
  const cvtest::SimResult run =
      cvtest::Simulate(dir.path(), "p18f26k22", c.hexPath,
                       {"break c 100000", "run", "reg(0x100)", "reg(0x102)", "reg(0x103)"});
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Reg(0x100), 3);
  ASSERT_TRUE(run.Reg(0x102) && run.Reg(0x103));
  EXPECT_EQ(*run.Reg(0x102) | (*run.Reg(0x103) << 8), address);
}

// The start-up call of Main is marked with the line of Main's declaration, as the statements of
// the main block are.
TEST_F(ProcedureCode, TheCallOfMainCarriesItsSourceLineMarker) {
  const Lines program = {"Device = 18F25K22",
                         "Clock = 16",
                         "Config FOSC = INTIO67, WDTEN = OFF",
                         "Dim Result As Byte Absolute $100",
                         "Sub Main()",
                         "   Result = 42",
                         "   While True",
                         "   End While",
                         "End Sub"};
  const cvtest::Basic_build c = cvtest::Build_basic(dir, program);
  ASSERT_FALSE(c.hexPath.empty()) << c.printed;
  const Lines& a = c.asmLines;
  const size_t entry = Find(a, "MAIN");
  ASSERT_LT(entry + 2, a.size()) << plat::JoinLinesCrLf(a);
  // ";?I000003_F000_000005_M000000 ; L#MK ; SUB MAIN()": file 0, line 5, the main block (a
  // comment in the assembler file; the listing gives it its address).
  const std::string& marker = a[entry + 1];
  EXPECT_EQ(marker.rfind(";?I", 0), 0u) << marker;
  EXPECT_NE(marker.find("_F000_000005_M000000 ; L#MK ; SUB MAIN()"), std::string::npos) << marker;
  EXPECT_EQ(a[entry + 2].rfind("    RCALL PROC_MAIN_", 0), 0u) << a[entry + 2];
  const cvtest::SimResult run =
      cvtest::Simulate(dir.path(), "p18f26k22", c.hexPath, {"break c 100000", "run", "reg(0x100)"});
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Reg(0x100), 42);
}

}  // namespace
