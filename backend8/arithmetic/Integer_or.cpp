// The integer OR unit (see Integer_or.h): its rule table; the rows it shares with
// the AND and XOR units are in Logic_rules.cpp.
#include "backend8/arithmetic/Integer_or.h"

#include "backend8/arithmetic/Logic_chain.h"
#include "backend8/arithmetic/Logic_rules.h"
#include "backend8/arithmetic/Member_rules.h"

namespace b8 {

namespace {

void Generate(std::string_view signature, const Operation_places& q) {
  Logic_member(Or_operation(), signature, q);
}

// clang-format off
constexpr Member_rule kRules[] = {
    // Sequences of their own, written by the byte-chain generator.
    Generated("Or_BBA", Generate),
    Generated("Or_BBB", Generate),
    Generated("Or_BBT", Generate),
    Generated("Or_BBW", Generate),
    Generated("Or_BCA", Generate),
    Generated("Or_BCB", Generate),
    Generated("Or_BCT", Generate),
    Generated("Or_BCW", Generate),
    Generated("Or_BTA", Generate),
    Generated("Or_BTB", Generate),
    Generated("Or_BTT", Generate),
    Generated("Or_BTW", Generate),
    Generated("Or_BWA", Generate),
    Generated("Or_BWB", Generate),
    Generated("Or_BWT", Generate),
    Generated("Or_BWW", Generate),
    Generated("Or_CBA", Generate),
    Generated("Or_CBB", Generate),
    Generated("Or_CBT", Generate),
    Generated("Or_CBW", Generate),
    Generated("Or_CCA", Generate),
    Generated("Or_CCB", Generate),
    Generated("Or_CCT", Generate),
    Generated("Or_CCW", Generate),
    Generated("Or_CTA", Generate),
    Generated("Or_CTB", Generate),
    Generated("Or_CTT", Generate),
    Generated("Or_CTW", Generate),
    Generated("Or_CWA", Generate),
    Generated("Or_CWB", Generate),
    Generated("Or_CWT", Generate),
    Generated("Or_CWW", Generate),
    Generated("Or_TBA", Generate),
    Generated("Or_TBB", Generate),
    Generated("Or_TBT", Generate),
    Generated("Or_TBW", Generate),
    Generated("Or_TCA", Generate),
    Generated("Or_TCB", Generate),
    Generated("Or_TCT", Generate),
    Generated("Or_TCW", Generate),
    Generated("Or_TTA", Generate),
    Generated("Or_TTB", Generate),
    Generated("Or_TTT", Generate),
    Generated("Or_TTW", Generate),
    Generated("Or_TWA", Generate),
    Generated("Or_TWB", Generate),
    Generated("Or_TWT", Generate),
    Generated("Or_TWW", Generate),
    Generated("Or_WBA", Generate),
    Generated("Or_WBB", Generate),
    Generated("Or_WBT", Generate),
    Generated("Or_WBW", Generate),
    Generated("Or_WCA", Generate),
    Generated("Or_WCB", Generate),
    Generated("Or_WCT", Generate),
    Generated("Or_WCW", Generate),
    Generated("Or_WTA", Generate),
    Generated("Or_WTB", Generate),
    Generated("Or_WTT", Generate),
    Generated("Or_WTW", Generate),
    Generated("Or_WWA", Generate),
    Generated("Or_WWB", Generate),
    Generated("Or_WWT", Generate),
    Generated("Or_WWW", Generate),
    Generated("Or_BBD", Generate),
    Generated("Or_BCD", Generate),
    Generated("Or_BTD", Generate),
    Generated("Or_BWD", Generate),
    Generated("Or_BDD", Generate),
    Generated("Or_CCD", Generate),
    Generated("Or_CTD", Generate),
    Generated("Or_CWD", Generate),
    Generated("Or_CDD", Generate),
    Generated("Or_TBD", Generate),
    Generated("Or_TCD", Generate),
    Generated("Or_TTD", Generate),
    Generated("Or_TWD", Generate),
    Generated("Or_TDD", Generate),
    Generated("Or_WWD", Generate),
    Generated("Or_WDD", Generate),
    Generated("Or_DTD", Generate),
    Generated("Or_DDD", Generate),
};
// clang-format on

}  // namespace

const Member_table& Or_members() {
  static const Member_table t = [] {
    Member_table table{};
    Apply_member_rules(table, kRules);
    Apply_member_rules(table, Logic_shared_rules());
    return table;
  }();
  return t;
}

}  // namespace b8
