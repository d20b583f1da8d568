// The integer OR and XOR units, one generator for both: the exact lines of the forms that a
// constant, the in-place test or W as operand 1 choose, and every one of the 125 signatures of each
// unit run in the simulator over edge values, in place and not, against the host's OR and XOR.
#include <gtest/gtest.h>

#include "backend8/arithmetic/Integer_or.h"
#include "backend8/arithmetic/Integer_xor.h"
#include "backend8/arithmetic/Member_support.h"
#include "backend8/arithmetic/Operation_tables.h"
#include "backend8/driver/Backend_state.h"
#include "support/Arith8Lines.h"
#include "support/Arith8Sim.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using namespace b8;
using cvtest::Lines;

struct Logic_line_case {
  std::string what;
  int32_t operation;
  std::string signature;
  b8::Operation_places places;
  Lines lines;
};

void PrintTo(const Logic_line_case& c, std::ostream* os) {
  *os << c.what;
}

class LogicLines : public cvtest::Arith_lines, public ::testing::WithParamInterface<Logic_line_case> {};

TEST_P(LogicLines, WritesExactly) {
  const Logic_line_case& c = GetParam();
  EXPECT_EQ(Run([&] { ASSERT_TRUE(Call_member(Integer_members(c.operation), c.signature, c.places)); }),
            c.lines);
}

const Logic_line_case kCases[] = {
    {"or of 0 in place writes nothing", Operation_or, "BCB", {"a1", 0, "0", 0, "a1", 0}, {}},
    {"or of a single bit in place is one Bsf",
     Operation_or,
     "BCB",
     {"b1", 0, "64", 0, "b1", 0},
     {"    Movlb 1", "    Bsf b1,6"}},
    {"or of 255 in place takes the general form",
     Operation_or,
     "BCB",
     {"a1", 0, "255", 0, "al1", 0},
     {"    Movlw 255", "    Iorwf al1,1,0"}},
    {"or of W with a constant into W is one Iorlw",
     Operation_or,
     "BCB",
     {"WREG", 0, "6", 0, "WREG", 0},
     {"    Iorlw 6"}},
    {"xor of W with a constant uses Xorlw",
     Operation_xor,
     "BCB",
     {"WREG", 0, "6", 0, "a2", 0},
     {"    Xorlw 6", "    Movwf a2,0"}},
    {"xor of W with a constant into W", Operation_xor, "BCA", {"WREG", 0, "6", 0, "", 0}, {"    Xorlw 6"}},
    {"or of 256 into a word in place sets bit 0 of the high byte",
     Operation_or,
     "WCW",
     {"aw", 0, "256", 0, "aw", 0},
     {"    Bsf awH,0,0"}},
    {"or of 768 into a word in place",
     Operation_or,
     "WCW",
     {"aw", 0, "768", 0, "aw", 0},
     {"    Movlw 0", "    Iorwf aw,1,0", "    Movlw 3", "    Iorwf awH,1,0"}},
    {"xor of 256 into a word in place has no single-bit form",
     Operation_xor,
     "WCW",
     {"aw", 0, "256", 0, "aw", 0},
     {"    Movlw 0", "    Xorwf aw,1,0", "    Movlw 1", "    Xorwf awH,1,0"}},
    {"or of an odd constant and a word into a bit is one Bsf",
     Operation_or,
     "CWT",
     {"3", 0, "aw", 0, "a2", 4},
     {"    Bsf a2,4,0"}},
    {"xor of an odd constant and a bit stores the inverse of the bit",
     Operation_xor,
     "CTT",
     {"1", 0, "a1", 2, "a2", 4},
     {"    Clrf WREG,0", "    Btfsc a1,2,0", "    Movlw 1", "    Xorlw 1", "    Btfsc STATUS,2,0",
      "    Bcf a2,4,0", "    Btfss STATUS,2,0", "    Bsf a2,4,0"}},
    {"or of a bit into a byte in place when one bank holds both: the test guards the Iorwf",
     Operation_or,
     "BTB",
     {"b1", 0, "b2", 3, "b1", 0},
     {"    Movlw 1", "    Movlb 1", "    Btfsc b2,3", "    Iorwf b1,1"}},
    {"or of a bit into a byte in place across banks: the bit is made 0 or 1 in W first",
     Operation_or,
     "BTB",
     {"r2", 0, "b2", 3, "r2", 0},
     {"    Movlw 0", "    Movlb 1", "    Btfsc b2,3", "    Movlw 1", "    Movlb 2", "    Iorwf r2,0",
      "    Movwf r2"}},
    {"xor of a bit into a byte has no in-place form",
     Operation_xor,
     "BTB",
     {"a1", 0, "a2", 3, "a1", 0},
     {"    Movf a1,0,0", "    Btfsc a2,3,0", "    Xorlw 1", "    Movwf a1,0"}},
    {"or of a byte with a constant above 255 writes the constant as it came",
     Operation_or,
     "BCB",
     {"a1", 0, "256", 0, "a1", 0},
     {"    Movlw 256", "    Iorwf a1,1,0"}},
    {"xor of 0 in place is no special value",
     Operation_xor,
     "BCB",
     {"a1", 0, "0", 0, "a1", 0},
     {"    Movlw 0", "    Xorwf a1,1,0"}},
    {"or of a byte and a wide constant into a word: the low byte, then the value shifted by 8",
     Operation_or,
     "BCW",
     {"a1", 0, "70000", 0, "aw", 0},
     {"    Movlw 112", "    Iorwf a1,0,0", "    Movwf aw,0", "    Movlw 273", "    Movwf awH,0"}},
    {"or of the constant 1 and a word in place keeps both pairs",
     Operation_or,
     "CWW",
     {"1", 0, "aw", 0, "aw", 0},
     {"    Movlw 1", "    Iorwf aw,1,0", "    Movlw 0", "    Iorwf awH,1,0"}},
    {"or of a single bit above 15 into a dword in place takes the four-byte form",
     Operation_or,
     "CDD",
     {"65536", 0, "ad", 0, "ad", 0},
     {"    Movlw 0", "    Iorwf ad,0,0", "    Movwf ad,0", "    Movlw 0", "    Iorwf adH,0,0",
      "    Movwf adH,0", "    Movlw 1", "    Iorwf adHH,0,0", "    Movwf adHH,0", "    Movlw 0",
      "    Iorwf adHHH,0,0", "    Movwf adHHH,0"}},
    {"or of a single bit in place of a dword is one Bsf",
     Operation_or,
     "CDD",
     {"2048", 0, "ad", 0, "ad", 0},
     {"    Bsf adH,3,0"}},
    {"or of a word and a constant into a dword keeps the split high part as it came, then byte 2",
     Operation_or,
     "WCD",
     {"aw", 0, "1179648", 0, "ad", 0},
     {"    Movlw 0", "    Iorwf aw,0,0", "    Movwf ad,0", "    Movlw 4608", "    Iorwf awH,0,0",
      "    Movwf adH,0", "    Movlw 18", "    Movwf adHH,0", "    Clrf adHHH,0"}},
    {"or of a byte and a dword into a dword copies the dword's upper bytes",
     Operation_or,
     "BDD",
     {"a1", 0, "bd", 0, "ad", 0},
     {"    Movf a1,0,0", "    Movlb 1", "    Iorwf bd,0", "    Movwf ad,0", "    Movff bdH,adH",
      "    Movff bdHH,adHH", "    Movff bdHHH,adHHH"}},
    {"xor of a word and a constant in place uses the split constant",
     Operation_xor,
     "WCW",
     {"aw", 0, "256", 0, "aw", 0},
     {"    Movlw 0", "    Xorwf aw,1,0", "    Movlw 1", "    Xorwf awH,1,0"}},
    {"xor of an odd constant and a word into a bit goes through W",
     Operation_xor,
     "CWT",
     {"3", 0, "aw", 0, "a2", 4},
     {"    Movf aw,0,0", "    Xorlw 3", "    Bsf a2,4,0", "    Btfss WREG,0,0", "    Bcf a2,4,0"}},
    {"xor of an even constant and a bit copies the bit",
     Operation_xor,
     "TCT",
     {"a1", 2, "4", 0, "a2", 4},
     {"    Bsf a2,4,0", "    Btfss a1,2,0", "    Bcf a2,4,0"}},
    {"or of two bits into a bit through the zero flag",
     Operation_or,
     "TTT",
     {"a1", 2, "a2", 3, "a1", 5},
     {"    Clrf WREG,0", "    Btfsc a1,2,0", "    Addlw 1", "    Btfsc a2,3,0", "    Iorlw 1",
      "    Btfsc STATUS,2,0", "    Bcf a1,5,0", "    Btfss STATUS,2,0", "    Bsf a1,5,0"}},
    {"or of two constants into a dword passes the unsigned text",
     Operation_or,
     "CCD",
     {"2147483648", 0, "0", 0, "ad", 0},
     {"    Movlw 128", "    Movwf adHHH,0", "    Clrf adHH,0", "    Clrf adH,0", "    Clrf ad,0"}},
};
INSTANTIATE_TEST_SUITE_P(Forms, LogicLines, ::testing::ValuesIn(kCases), CVTEST_NAME_BY(what));

TEST(LogicTables, EverySignatureHasAMemberInBothUnits) {
  for (int32_t op : {Operation_or, Operation_xor}) {
    const Member_table& table = Integer_members(op);
    for (const std::string& sig : cvtest::Integer_signatures()) {
      EXPECT_FALSE(table[static_cast<size_t>(Signature_index(sig))].Empty()) << Member_word(op) << "_" << sig;
    }
    // A mirror row hands the operands over exchanged.
    EXPECT_TRUE(table[static_cast<size_t>(Signature_index("DCD"))].exchanged);
  }
}

// --- Every signature in the simulator ---

std::optional<uint32_t> Shape(const std::string& sig, uint32_t v) {
  switch (sig[2]) {
    case 'A':
    case 'B':
      return v & 0xFFu;
    case 'W':
      return v & 0xFFFFu;
    case 'D':
      return v;
    default:
      // Two constants into a bit: the constant mover sets the bit for a non-zero low byte.
      if (sig[0] == 'C' && sig[1] == 'C') return (v & 0xFFu) != 0 ? 1u : 0u;
      return v & 1u;
  }
}
std::optional<uint32_t> Or_model(const std::string& sig, uint32_t a, uint32_t b) {
  return Shape(sig, a | b);
}
std::optional<uint32_t> Xor_model(const std::string& sig, uint32_t a, uint32_t b) {
  return Shape(sig, a ^ b);
}

struct Unit_run {
  const char* name;
  int32_t operation;
  cvtest::Value_model model;
  char first;
};

void PrintTo(const Unit_run& u, std::ostream* os) {
  *os << u.name << "_" << u.first;
}

class LogicInTheSimulator : public ::testing::TestWithParam<Unit_run> {};

TEST_P(LogicInTheSimulator, EverySignatureGivesTheHostsValue) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  const cvtest::Operand_values values =
      cvtest::Edge_values({"0", "1", "2", "3", "64", "255", "256", "768", "32768", "65535", "65536",
                           "1179648", "-5", "2147483648"});
  std::vector<std::string> signatures;
  for (const std::string& s : cvtest::Integer_signatures()) {
    if (s[0] == GetParam().first) signatures.push_back(s);
  }
  for (const std::string& f : cvtest::Check_signatures(dir.path(), GetParam().operation, signatures, values,
                                                       GetParam().model, true)) {
    ADD_FAILURE() << f;
  }
}

std::vector<Unit_run> Runs() {
  std::vector<Unit_run> v;
  for (char first : std::string("BCTWD")) {
    v.push_back({"Or", Operation_or, Or_model, first});
    v.push_back({"Xor", Operation_xor, Xor_model, first});
  }
  return v;
}
INSTANTIATE_TEST_SUITE_P(Units, LogicInTheSimulator, ::testing::ValuesIn(Runs()), [](const auto& info) {
  return std::string(info.param.name) + "_" + info.param.first;
});

}  // namespace
