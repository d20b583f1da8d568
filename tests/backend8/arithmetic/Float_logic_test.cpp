// The float-result units of AND, OR, XOR, modulus and the shifts: which integer member each
// signature hands its work to and how it converts the result, the exchanging members, and the
// error members of a bit as first operand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "backend8/arithmetic/Float_and.h"
#include "backend8/arithmetic/Float_modulus.h"
#include "backend8/arithmetic/Float_or.h"
#include "backend8/arithmetic/Float_shiftleft.h"
#include "backend8/arithmetic/Float_shiftright.h"
#include "backend8/arithmetic/Float_xor.h"
#include "backend8/arithmetic/Integer_and.h"
#include "backend8/arithmetic/Operation_tables.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/runtime/Runtime_library.h"
#include "support/Arith8Lines.h"
#include "support/Arith8Sim.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using namespace b8;
using cvtest::Lines;

class FloatLogic : public cvtest::Arith_lines {
 protected:
  // The first report of the member in pass 3, and whether it set any request flag.
  static std::string Report(int32_t operation, const std::string& sig) {
    const cvtest::Owned_places q = cvtest::Places_for(sig);
    State.Pass_number = 3;
    State.Message_list.clear();
    State.Statement_error_reported = false;
    State.Error_count = 0;
    State.Routine_requests.fill(0);
    EXPECT_TRUE(Call_member(Float_members(operation), sig, q.View())) << sig;
    State.Pass_number = 4;
    return State.Message_list.empty() ? "" : State.Message_list[0];
  }
  static bool Any_flag() {
    for (uint8_t f : State.Routine_requests) {
      if (f != 0) return true;
    }
    return false;
  }
};

const Lines kCopyToResult = {"    Movff QB_SV5HHH,rfHHH", "    Movff QB_SV5HH,rfHH", "    Movff QB_SV5H,rfH",
                             "    Movff QB_SV5,rf"};

// The AND into a float: the integer member into QB_SV5, the conversion, the copy into the result.
struct And_row {
  std::string signature, integer;  // the integer member's signature, or "" for an exchanging member
  std::string exchanged;           // the member an exchanging one calls
  Routine conversion;
};

class FloatAnd : public FloatLogic, public ::testing::WithParamInterface<And_row> {};

TEST_P(FloatAnd, ConvertsTheIntegerAndInQB_SV5) {
  const And_row& row = GetParam();
  const cvtest::Owned_places q = cvtest::Places_for(row.signature);
  const Member_table& floats = Float_members(Operation_and);
  State.Routine_requests.fill(0);
  Lines own = Run([&] { ASSERT_TRUE(Call_member(floats, row.signature, q.View())); });
  if (!row.exchanged.empty()) {
    EXPECT_EQ(own, Run([&] { Call_member(floats, row.exchanged, cvtest::Exchanged(q.View())); }));
    return;
  }
  EXPECT_TRUE(Routine_requested(row.conversion));
  b8::Operation_places into_sv5 = q.View();
  into_sv5.r = "QB_SV5";
  Lines expected =
      Run([&] { ASSERT_TRUE(Call_member(Integer_members(Operation_and), row.integer, into_sv5)); });
  expected.push_back("NOP;#REQ#_CALL " + std::string(Routine_name(row.conversion)));
  expected.insert(expected.end(), kCopyToResult.begin(), kCopyToResult.end());
  EXPECT_EQ(own, expected);
}

constexpr Routine U16 = Routine::QB_U16_FLOAT;
constexpr Routine I32 = Routine::QB_INT32_FLOAT;

INSTANTIATE_TEST_SUITE_P(Members, FloatAnd,
                         ::testing::Values(And_row{"BTF", "BTW", "", U16}, And_row{"BWF", "BWW", "", U16},
                                           And_row{"BDF", "BDD", "", I32}, And_row{"CTF", "CTW", "", U16},
                                           And_row{"CWF", "CWW", "", U16}, And_row{"CDF", "CDD", "", I32},
                                           And_row{"TBF", "", "BTF", U16}, And_row{"TCF", "", "CTF", U16},
                                           And_row{"TTF", "TTW", "", U16}, And_row{"TWF", "TWW", "", U16},
                                           And_row{"TDF", "TDD", "", I32}, And_row{"WBF", "", "BWF", U16},
                                           And_row{"WCF", "", "CWF", U16}, And_row{"WTF", "", "TWF", U16},
                                           And_row{"WWF", "WWW", "", U16}, And_row{"WDF", "WDD", "", I32},
                                           And_row{"DBF", "", "BDF", U16}, And_row{"DCF", "", "CDF", U16},
                                           And_row{"DTF", "", "TDF", U16}, And_row{"DWF", "", "WDF", U16},
                                           And_row{"DDF", "DDD", "", I32}),
                         [](const auto& info) { return info.param.signature; });

TEST_F(FloatLogic, AndHasNoMemberForAByteOrConstantPairIntoAFloat) {
  for (const char* sig : {"BBF", "BCF", "CBF", "CCF"}) {
    EXPECT_TRUE(Float_members(Operation_and)[static_cast<size_t>(Signature_index(sig))].Empty()) << sig;
  }
}

// The error members of the float units: each reports its own error.
struct Logic_row {
  int32_t operation;
  std::string signature;
  std::string report;  // the error text
  bool sets_flag;      // the converting members set their conversion flag first
};

void PrintTo(const Logic_row& r, std::ostream* os) {
  *os << Member_word(r.operation) << "_" << r.signature;
}

class FloatLogicRows : public FloatLogic, public ::testing::WithParamInterface<Logic_row> {};

TEST_P(FloatLogicRows, HandTheirWorkToTheRightMember) {
  const Logic_row& row = GetParam();
  EXPECT_EQ(Report(row.operation, row.signature), "Error at Line [1]\t*** " + row.report + "! ***");
  EXPECT_EQ(Any_flag(), row.sets_flag);
}

std::vector<Logic_row> Logic_rows() {
  std::vector<Logic_row> rows;
  // Modulus and the shifts: a bit as first operand is an error member (the others run in the
  // simulator below and in the shift tests).
  const std::pair<int32_t, std::string> errors[] = {{Operation_modulus, "Unsupported MODULUS"},
                                                    {Operation_shiftleft, "Unsupported SHIFT"},
                                                    {Operation_shiftright, "Unsupported SHIFT"}};
  for (const auto& [op, error] : errors) {
    for (const char* sig : {"TBF", "TCF", "TTF", "TWF", "TDF"}) rows.push_back({op, sig, error, false});
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Members, FloatLogicRows, ::testing::ValuesIn(Logic_rows()), [](const auto& info) {
  return std::string(Member_word(info.param.operation)) + "_" + info.param.signature;
});

TEST_F(FloatLogic, AnErrorMemberWritesNothing) {
  for (int32_t op : {Operation_modulus, Operation_shiftleft, Operation_shiftright}) {
    const cvtest::Owned_places q = cvtest::Places_for("TWF");
    EXPECT_EQ(Run([&] { Call_member(Float_members(op), "TWF", q.View()); }), Lines{});
  }
}

TEST_F(FloatLogic, AnExchangingMemberWritesItsPartnersLines) {
  // The integer OR into QB_SV5, then the conversion and the copy.
  Lines own = Run([] { Or_CBF("3", "b1", "rf"); });
  EXPECT_EQ(own, Run([] { Or_BCF("b1", "3", "rf"); }));
  Lines expected = {"    Movlw 3",        "    Movlb 1",        "    Iorwf b1,0",
                    "    Movwf QB_SV5,0", "    Clrf QB_SV5H,0", "NOP;#REQ#_CALL QB_U16_FLOAT"};
  expected.insert(expected.end(), kCopyToResult.begin(), kCopyToResult.end());
  EXPECT_EQ(own, expected);
  EXPECT_EQ(Run([] { Xor_DTF("ad", "a1", 2, "rf"); }), Run([] { Xor_TDF("a1", 2, "ad", "rf"); }));
}

// --- The float results of OR, XOR and modulus in the simulator ---

uint32_t Float_format(float f) {
  uint32_t ieee = 0;
  std::memcpy(&ieee, &f, sizeof ieee);
  if ((ieee & 0x7FFFFFFFu) == 0) return 0;
  const uint32_t exponent = (ieee >> 23) & 0xFFu;
  const uint32_t high = ((ieee >> 24) & 0x80u) | ((ieee >> 16) & 0x7Fu);
  return exponent | (high << 8) | (((ieee >> 8) & 0xFFu) << 16) | ((ieee & 0xFFu) << 24);
}

// The integer value, cut to the width the unit converts from (a word as unsigned, a dword as
// signed), as a float.
std::optional<uint32_t> As_float(uint32_t v, bool dword) {
  const double d = dword ? static_cast<double>(static_cast<int32_t>(v)) : static_cast<double>(v & 0xFFFFu);
  return Float_format(static_cast<float>(d));
}

bool Has_dword(const std::string& sig) {
  return sig[0] == 'D' || sig[1] == 'D';
}

std::optional<uint32_t> Or_float(const std::string& sig, uint32_t a, uint32_t b) {
  return As_float(a | b, Has_dword(sig) || (sig[0] == 'C' && sig[1] == 'C'));
}
std::optional<uint32_t> Xor_float(const std::string& sig, uint32_t a, uint32_t b) {
  return As_float(a ^ b, Has_dword(sig) || (sig[0] == 'C' && sig[1] == 'C'));
}
std::optional<uint32_t> Modulus_float(const std::string& sig, uint32_t a, uint32_t b) {
  // Refused (a bit without a dword), or the routine's own answer for a divisor of 0.
  if (sig[0] == 'T' || (sig[1] == 'T' && sig[0] != 'D') || b == 0) return std::nullopt;
  return As_float(a % b, sig[0] == 'D' || sig[0] == 'C' || sig[1] == 'D');
}

struct Float_logic_run {
  const char* name;
  int32_t operation;
  cvtest::Value_model model;
};

class FloatLogicInTheSimulator : public ::testing::TestWithParam<Float_logic_run> {};

TEST_P(FloatLogicInTheSimulator, EveryIntegerPairIntoAFloatGivesTheHostsValue) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::Operand_values values;
  values.B = {0, 3, 200};
  values.W = {0, 7, 256, 40000};
  values.D = {0, 5, 100000};
  values.T = {0, 1};
  values.C = {"2", "3", "-4", "70000"};
  std::vector<std::string> signatures;
  for (char x : std::string("BCTWD")) {
    for (char y : std::string("BCTWD")) signatures.push_back(std::string{x, y, 'F'});
  }
  for (const std::string& f : cvtest::Check_signatures(dir.path(), GetParam().operation, signatures, values,
                                                       GetParam().model, false, Register_runtime_library)) {
    ADD_FAILURE() << f;
  }
}

INSTANTIATE_TEST_SUITE_P(Units, FloatLogicInTheSimulator,
                         ::testing::Values(Float_logic_run{"Or", Operation_or, Or_float},
                                           Float_logic_run{"Xor", Operation_xor, Xor_float},
                                           Float_logic_run{"Modulus", Operation_modulus, Modulus_float}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
