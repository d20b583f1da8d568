// The integer XOR unit (see Integer_xor.h): its rule table; the rows it shares with
// the AND and OR units are in Logic_rules.cpp.
#include "backend8/arithmetic/Integer_xor.h"

#include "backend8/arithmetic/Logic_chain.h"
#include "backend8/arithmetic/Logic_rules.h"
#include "backend8/arithmetic/Member_rules.h"

namespace b8 {

namespace {

void Generate(std::string_view signature, const Operation_places& q) {
  Logic_member(Xor_operation(), signature, q);
}

// clang-format off
constexpr Member_rule kRules[] = {
    // Sequences of their own, written by the byte-chain generator.
    Generated("Xor_BBA", Generate),
    Generated("Xor_BBB", Generate),
    Generated("Xor_BBT", Generate),
    Generated("Xor_BBW", Generate),
    Generated("Xor_BCA", Generate),
    Generated("Xor_BCB", Generate),
    Generated("Xor_BCT", Generate),
    Generated("Xor_BCW", Generate),
    Generated("Xor_BTA", Generate),
    Generated("Xor_BTB", Generate),
    Generated("Xor_BTT", Generate),
    Generated("Xor_BTW", Generate),
    Generated("Xor_BWA", Generate),
    Generated("Xor_BWB", Generate),
    Generated("Xor_BWT", Generate),
    Generated("Xor_BWW", Generate),
    Generated("Xor_CBA", Generate),
    Generated("Xor_CBB", Generate),
    Generated("Xor_CBT", Generate),
    Generated("Xor_CBW", Generate),
    Generated("Xor_CCA", Generate),
    Generated("Xor_CCB", Generate),
    Generated("Xor_CCT", Generate),
    Generated("Xor_CCW", Generate),
    Generated("Xor_CTA", Generate),
    Generated("Xor_CTB", Generate),
    Generated("Xor_CTT", Generate),
    Generated("Xor_CTW", Generate),
    Generated("Xor_CWA", Generate),
    Generated("Xor_CWB", Generate),
    Generated("Xor_CWT", Generate),
    Generated("Xor_CWW", Generate),
    Generated("Xor_TBA", Generate),
    Generated("Xor_TBB", Generate),
    Generated("Xor_TBT", Generate),
    Generated("Xor_TBW", Generate),
    Generated("Xor_TCA", Generate),
    Generated("Xor_TCB", Generate),
    Generated("Xor_TCT", Generate),
    Generated("Xor_TCW", Generate),
    Generated("Xor_TTA", Generate),
    Generated("Xor_TTB", Generate),
    Generated("Xor_TTT", Generate),
    Generated("Xor_TTW", Generate),
    Generated("Xor_TWA", Generate),
    Generated("Xor_TWB", Generate),
    Generated("Xor_TWT", Generate),
    Generated("Xor_TWW", Generate),
    Generated("Xor_WBA", Generate),
    Generated("Xor_WBB", Generate),
    Generated("Xor_WBT", Generate),
    Generated("Xor_WBW", Generate),
    Generated("Xor_WCA", Generate),
    Generated("Xor_WCB", Generate),
    Generated("Xor_WCT", Generate),
    Generated("Xor_WCW", Generate),
    Generated("Xor_WTA", Generate),
    Generated("Xor_WTB", Generate),
    Generated("Xor_WTT", Generate),
    Generated("Xor_WTW", Generate),
    Generated("Xor_WWA", Generate),
    Generated("Xor_WWB", Generate),
    Generated("Xor_WWT", Generate),
    Generated("Xor_WWW", Generate),
    Generated("Xor_BBD", Generate),
    Generated("Xor_BCD", Generate),
    Generated("Xor_BTD", Generate),
    Generated("Xor_BWD", Generate),
    Generated("Xor_BDD", Generate),
    Generated("Xor_CCD", Generate),
    Generated("Xor_CTD", Generate),
    Generated("Xor_CWD", Generate),
    Generated("Xor_CDD", Generate),
    Generated("Xor_TBD", Generate),
    Generated("Xor_TCD", Generate),
    Generated("Xor_TTD", Generate),
    Generated("Xor_TWD", Generate),
    Generated("Xor_TDD", Generate),
    Generated("Xor_WWD", Generate),
    Generated("Xor_WDD", Generate),
    Generated("Xor_DTD", Generate),
    Generated("Xor_DDD", Generate),
};
// clang-format on

}  // namespace

const Member_table& Xor_members() {
  static const Member_table t = [] {
    Member_table table{};
    Apply_member_rules(table, kRules);
    Apply_member_rules(table, Logic_shared_rules());
    return table;
  }();
  return t;
}

}  // namespace b8
