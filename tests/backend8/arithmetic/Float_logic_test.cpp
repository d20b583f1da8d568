// The float-result units of AND, OR, XOR, modulus and the shifts: which integer member each
// signature hands its work to and how it converts the result, the exchanging members, and the
// error members of a bit as first operand.
#include <gtest/gtest.h>

#include "backend8/arithmetic/Float_and.h"
#include "backend8/arithmetic/Float_modulus.h"
#include "backend8/arithmetic/Float_or.h"
#include "backend8/arithmetic/Float_shiftleft.h"
#include "backend8/arithmetic/Float_shiftright.h"
#include "backend8/arithmetic/Float_xor.h"
#include "backend8/arithmetic/Integer_and.h"
#include "backend8/arithmetic/Operation_tables.h"
#include "backend8/driver/Backend_state.h"
#include "support/Arith8Lines.h"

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
    EXPECT_EQ(Float_members(Operation_and)[static_cast<size_t>(Signature_index(sig))], nullptr) << sig;
  }
}

// The units whose integer members are not built yet: each member names the integer member it
// hands its work to (its report), or reports its own error.
struct Logic_row {
  int32_t operation;
  std::string signature;
  std::string report;  // "<member> not supported yet", or the error text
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
  const std::string pending = " not supported yet";
  // OR and XOR: exchanging members for B, C and T second places under a later first letter.
  for (int32_t op : {Operation_or, Operation_xor}) {
    const std::string word(Member_word(op));
    const std::pair<const char*, const char*> map[] = {
        {"BBF", "BBW"}, {"BCF", "BCW"}, {"BTF", "BTW"}, {"BWF", "BWW"}, {"BDF", "BDD"},
        {"CBF", "BCW"}, {"CCF", "CCD"}, {"CTF", "CTW"}, {"CWF", "CWW"}, {"CDF", "CDD"},
        {"TBF", "BTW"}, {"TCF", "CTW"}, {"TTF", "TTW"}, {"TWF", "TWW"}, {"TDF", "TDD"},
        {"WBF", "BWW"}, {"WCF", "CWW"}, {"WTF", "TWW"}, {"WWF", "WWW"}, {"WDF", "WDD"},
        {"DBF", "BDD"}, {"DCF", "CDD"}, {"DTF", "TDD"}, {"DWF", "WDD"}, {"DDF", "DDD"}};
    for (auto [sig, integer] : map) rows.push_back({op, sig, word + "_" + integer + pending, true});
  }
  // Modulus and the shifts: no exchanges; a bit as first operand is an error member.
  const std::pair<int32_t, std::string> errors[] = {{Operation_modulus, "Unsupported MODULUS"},
                                                    {Operation_shiftleft, "Unsupported SHIFT"},
                                                    {Operation_shiftright, "Unsupported SHIFT"}};
  for (const auto& [op, error] : errors) {
    const std::string word(Member_word(op));
    const std::pair<const char*, const char*> map[] = {
        {"BBF", "BBW"}, {"BCF", "BCW"}, {"BTF", "BTW"}, {"BWF", "BWW"}, {"BDF", "BDW"},
        {"CBF", "CBW"}, {"CCF", "CCD"}, {"CTF", "CTW"}, {"CWF", "CWW"}, {"CDF", "CDD"},
        {"WBF", "WBW"}, {"WCF", "WCW"}, {"WTF", "WTW"}, {"WWF", "WWW"}, {"WDF", "WDD"},
        {"DBF", "DBD"}, {"DCF", "DCD"}, {"DTF", "DTD"}, {"DWF", "DWD"}, {"DDF", "DDD"}};
    for (auto [sig, integer] : map) rows.push_back({op, sig, word + "_" + integer + pending, true});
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
  // In the output pass the integer member of a unit not built yet writes nothing, so both write
  // only the conversion and the copy.
  Lines own = Run([] { Or_CBF("3", "b1", "rf"); });
  EXPECT_EQ(own, Run([] { Or_BCF("b1", "3", "rf"); }));
  Lines expected = {"NOP;#REQ#_CALL QB_U16_FLOAT"};
  expected.insert(expected.end(), kCopyToResult.begin(), kCopyToResult.end());
  EXPECT_EQ(own, expected);
  EXPECT_EQ(Run([] { Xor_DTF("ad", "a1", 2, "rf"); }), Run([] { Xor_TDF("a1", 2, "ad", "rf"); }));
}

}  // namespace
