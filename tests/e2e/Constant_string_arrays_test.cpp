// Strings of a constant array on the PIC18: the kit's console compiler `Corvane` with the native
// 8-bit toolsuite builds one program that copies the array's elements into RAM strings at fixed
// addresses, and gpsim runs it on the 18F26K22 model (the 18F25K22's core) and reads the bytes
// back. The elements lie in program memory, so every copy must go through the table pointer:
// an element at a constant index once had its address loaded into the RAM pointer instead, and
// the copy read whatever the table pointer still held.
//
// The destinations are filled with other text first, so a copy that writes nothing or the wrong
// text shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "support/Basic_build.h"
#include "support/ParamName.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;

// Each destination string, where it lives and what it must hold after the run.
struct TCopyCase {
  const char* name;
  uint32_t address;
  const char* expected;
};

std::ostream& operator<<(std::ostream& os, const TCopyCase& c) {
  return os << c.name;
}

const TCopyCase kCopies[] = {
    {"FirstElementAtAConstantIndex", 0x110, "ab"},
    {"MiddleElementAtAConstantIndex", 0x118, "cde"},
    {"LastElementAtAConstantIndex", 0x120, "f"},
    {"ElementAtARunTimeIndex", 0x128, "cde"},
    {"TextInQuotes", 0x130, "xyz"},
    // The characters a ByRefConst parameter reads from an element passed to it.
    {"ElementPassedByRefConst", 0x138, "cde"},
};

const Lines kProgram = {
    "Device = 18F25K22",
    "Clock = 16",
    "Config FOSC = INTIO67, WDTEN = OFF",
    "Const Names(3) As String = {\"ab\", \"cde\", \"f\"}",
    "Dim S0 As String(8) Absolute $110",
    "Dim S1 As String(8) Absolute $118",
    "Dim S2 As String(8) Absolute $120",
    "Dim SI As String(8) Absolute $128",
    "Dim SL As String(8) Absolute $130",
    "Dim C0 As Byte Absolute $138",
    "Dim C1 As Byte Absolute $139",
    "Dim C2 As Byte Absolute $13A",
    "Dim C3 As Byte Absolute $13B",
    "Dim I As Byte",
    "Sub Take(ByRefConst pText As String)",
    "   C0 = CByte(pText(0))",
    "   C1 = CByte(pText(1))",
    "   C2 = CByte(pText(2))",
    "   C3 = CByte(pText(3))",
    "End Sub",
    "Sub Main()",
    "   S0 = \"zzzzzzz\"",
    "   S1 = \"zzzzzzz\"",
    "   S2 = \"zzzzzzz\"",
    "   SI = \"zzzzzzz\"",
    "   SL = \"zzzzzzz\"",
    "   S0 = Names(0)",
    "   S1 = Names(1)",
    "   S2 = Names(2)",
    "   I = 1",
    "   SI = Names(I)",
    "   SL = \"xyz\"",
    "   Take(Names(1))",
    "   While True",
    "   End While",
    "End Sub",
};

// The assembler lines of one BASIC statement: from its marker line (upper-cased source text; the
// assembler file holds the markers as comments) to the next marker.
Lines StatementLines(const std::string& assembler, const std::string& statement) {
  Lines lines;
  bool inside = false;
  for (const std::string& line : plat::SplitLines(assembler)) {
    if (line.rfind(";?I", 0) == 0) {
      if (inside) break;
      inside = line.size() >= statement.size() &&
               line.compare(line.size() - statement.size(), statement.size(), statement) == 0;
      continue;
    }
    if (inside) lines.push_back(line);
  }
  return lines;
}

// One compile and one run for each suite: the program is the same for every case.
class ConstantStringArrays : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!cvtest::Pic18ToolsAvailable()) return;
    dir_ = new cvtest::ScratchDir();
    compiled_ = new cvtest::Basic_build(cvtest::Build_basic(*dir_, kProgram));
    if (!compiled_->hexPath.empty()) {
      std::vector<std::string> commands = {"break c 30000", "run"};
      for (uint32_t a = 0x110; a < 0x140; ++a) commands.push_back("reg(" + std::to_string(a) + ")");
      run_ = new cvtest::SimResult(cvtest::Simulate(dir_->path(), "p18f26k22", compiled_->hexPath, commands));
    }
  }
  static void TearDownTestSuite() {
    delete run_;
    delete compiled_;
    delete dir_;
    run_ = nullptr;
    compiled_ = nullptr;
    dir_ = nullptr;
  }
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    ASSERT_FALSE(compiled_->hexPath.empty()) << compiled_->printed;
    ASSERT_TRUE(run_ && run_->ran) << (run_ ? run_->output : std::string());
  }
  static cvtest::ScratchDir* dir_;
  static cvtest::Basic_build* compiled_;
  static cvtest::SimResult* run_;
};

cvtest::ScratchDir* ConstantStringArrays::dir_ = nullptr;
cvtest::Basic_build* ConstantStringArrays::compiled_ = nullptr;
cvtest::SimResult* ConstantStringArrays::run_ = nullptr;

class ConstantStringArrayCopies : public ConstantStringArrays,
                                  public ::testing::WithParamInterface<TCopyCase> {};

// The bytes at the address up to the terminator (or eight of them) are the expected text.
TEST_P(ConstantStringArrayCopies, CopyHoldsTheElementText) {
  const TCopyCase& t = GetParam();
  std::string text;
  for (uint32_t a = t.address; a < t.address + 8; ++a) {
    const std::optional<uint8_t> b = run_->Reg(a);
    ASSERT_TRUE(b.has_value()) << "no value read at " << a << "\n" << run_->output;
    if (*b == 0) break;
    text.push_back(static_cast<char>(*b));
  }
  EXPECT_EQ(text, t.expected) << compiled_->assembler;
}

INSTANTIATE_TEST_SUITE_P(Cases, ConstantStringArrayCopies, ::testing::ValuesIn(kCopies),
                         CVTEST_NAME_BY(name));

// The copy of an element at a constant index moves the element's address into the table
// pointer and reads through it, as the run-time index does; the RAM source pointer A1 is not
// part of it.
TEST_F(ConstantStringArrays, ConstantIndexLoadsTheTablePointer) {
  for (const char* statement : {"S0 = NAMES(0)", "S1 = NAMES(1)", "S2 = NAMES(2)", "SI = NAMES(I)"}) {
    const Lines lines = StatementLines(compiled_->assembler, statement);
    std::string joined;
    for (const std::string& line : lines) joined += line + "\n";
    EXPECT_NE(joined.find(",TBLPTRL"), std::string::npos) << statement << "\n" << joined;
    EXPECT_NE(joined.find("RCALL QB_LOAD_MEMSTR"), std::string::npos) << statement << "\n" << joined;
    EXPECT_EQ(joined.find(" A1"), std::string::npos) << statement << "\n" << joined;
  }
}

}  // namespace
