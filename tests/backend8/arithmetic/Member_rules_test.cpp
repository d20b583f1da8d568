// The rule rows of the arithmetic units: what a forward, a mirror, a widened and a stored row hand
// to their partner (which places, which operands moved into the scratch bytes first, and the lines
// those moves and the store write), and the tables the rows refuse to build.
#include "backend8/arithmetic/Member_rules.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "backend8/arithmetic/Member_signatures.h"
#include "backend8/arithmetic/Operation_tables.h"
#include "support/Arith8Lines.h"

namespace {

using namespace b8;
using cvtest::Lines;

// The places the recording members received, as "a/n b/m r/p".
std::vector<std::string>& Received() {
  static std::vector<std::string> received;
  return received;
}

void Record(const Operation_places& q) {
  Received().push_back(std::string(q.a) + "/" + std::to_string(q.n) + " " + std::string(q.b) + "/" +
                       std::to_string(q.m) + " " + std::string(q.r) + "/" + std::to_string(q.p));
}

// A table whose own members BBD, BWD, BBB and BBA record their places.
Member_table Recording_table() {
  Member_table table{};
  for (const char* own : {"BBD", "BWD", "BBB", "BBA"})
    table[static_cast<size_t>(Signature_index(own))].call = Record;
  return table;
}

class MemberRules : public cvtest::Arith_lines {
 protected:
  void SetUp() override {
    cvtest::Arith_lines::SetUp();
    Received().clear();
  }
};

TEST_F(MemberRules, RowsHandTheirPartnerThePlacesTheyStandFor) {
  Member_table table = Recording_table();
  const Member_rule rows[] = {
      Widened("Probe_TBD", "Probe_BBD"),       Widened("Probe_BTD", "Probe_BBD"),
      Widened("Probe_WTD", "Probe_BWD", true), Widened("Probe_TTD", "Probe_BBD"),
      Mirror("Probe_BTB", "Probe_BBB"),        Forward("Probe_TDD", "Probe_TBD"),
      Mirror("Probe_DTD", "Probe_TDD"),
  };
  Apply_member_rules(table, rows);
  struct Case {
    const char* signature;
    Operation_places places;
    const char* received;
  };
  const Case cases[] = {
      // The bit becomes QB_SV5 in its own place; the byte stays.
      {"TBD", {"a1", 3, "b1", 0, "rdw", 0}, "QB_SV5/0 b1/0 rdw/0"},
      {"BTD", {"a1", 0, "b1", 5, "rdw", 0}, "a1/0 QB_SV5/0 rdw/0"},
      // Widened, then exchanged: the word first, the bit's byte second.
      {"WTD", {"aw", 0, "b1", 2, "rdw", 0}, "QB_SV5/0 aw/0 rdw/0"},
      // Two bits: the first into QB_SV5, the second into QB_SV5H.
      {"TTD", {"a1", 1, "b1", 2, "rdw", 0}, "QB_SV5/0 QB_SV5H/0 rdw/0"},
      {"BTB", {"a1", 0, "b1", 4, "r2", 0}, "b1/4 a1/0 r2/0"},
      // A forward keeps the widening; a mirror of it widens the same operand in its new place.
      {"TDD", {"a1", 6, "ad", 0, "rdw", 0}, "QB_SV5/0 ad/0 rdw/0"},
      {"DTD", {"ad", 0, "a1", 6, "rdw", 0}, "QB_SV5/0 ad/0 rdw/0"},
  };
  for (const Case& c : cases) {
    Received().clear();
    ASSERT_TRUE(Call_member(table, c.signature, c.places)) << c.signature;
    ASSERT_EQ(Received().size(), 1u) << c.signature;
    EXPECT_EQ(Received()[0], c.received) << c.signature;
  }
}

TEST_F(MemberRules, AWidenedOperandIsMovedIntoItsScratchByteFirst) {
  Member_table table = Recording_table();
  const Member_rule rows[] = {Widened("Probe_TTD", "Probe_BBD")};
  Apply_member_rules(table, rows);
  const Lines lines = Run([&] { ASSERT_TRUE(Call_member(table, "TTD", {"a1", 1, "b1", 2, "rdw", 0})); });
  EXPECT_EQ(lines, (Lines{"    Clrf WREG,0", "    Btfsc a1,1,0", "    Movlw 1", "    Movwf QB_SV5,0",
                          "    Clrf WREG,0", "    Movlb 1", "    Btfsc b1,2", "    Movlw 1",
                          "    Movwf QB_SV5H,0"}));
}

TEST_F(MemberRules, AStoredRowMovesThePartnersResultIntoItsOwnByte) {
  Member_table table = Recording_table();
  const Member_rule rows[] = {Stored("Probe_WBB", "Probe_BBA"), Mirror("Probe_BWB", "Probe_WBB")};
  Apply_member_rules(table, rows);
  // The store goes to the result as given, whichever way the operands were handed over.
  for (const auto& [signature, places] : {std::pair{"WBB", Operation_places{"aw", 0, "b1", 0, "r2", 0}},
                                          std::pair{"BWB", Operation_places{"b1", 0, "aw", 0, "r2", 0}}}) {
    Received().clear();
    const Lines lines = Run([&] { ASSERT_TRUE(Call_member(table, signature, places)); });
    EXPECT_EQ(Received(), (std::vector<std::string>{"aw/0 b1/0 r2/0"})) << signature;
    EXPECT_EQ(lines, (Lines{"    Movlb 2", "    Movwf r2"})) << signature;
  }
}

TEST(MemberRulesRefused, ATableThatCannotStandIsRefusedWhenBuilt) {
  struct Case {
    const char* what;
    std::vector<Member_rule> rows;
  };
  const Case cases[] = {
      {"a partner without an entry", {Widened("Probe_TBD", "Probe_BCD")}},
      {"a widened row over a widened partner",
       {Widened("Probe_TBD", "Probe_BBD"), Widened("Probe_TTD", "Probe_TBD")}},
      {"a widened row over a mirror", {Mirror("Probe_BBW", "Probe_BBD"), Widened("Probe_TBW", "Probe_BBW")}},
      {"a mirror of two widened bits", {Widened("Probe_TTD", "Probe_BBD"), Mirror("Probe_TTW", "Probe_TTD")}},
      {"a name that is no member name", {Widened("Probe", "Probe_BBD")}},
      {"a stored row whose partner leaves no result in W", {Stored("Probe_BBB", "Probe_BBD")}},
      {"a stored row that is no byte member", {Stored("Probe_BBW", "Probe_BBA")}},
  };
  for (const Case& c : cases) {
    Member_table table = Recording_table();
    EXPECT_THROW(Apply_member_rules(table, c.rows), std::logic_error) << c.what;
  }
}

}  // namespace
