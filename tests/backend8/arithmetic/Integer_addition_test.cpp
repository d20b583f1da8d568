// The integer addition unit: the exact lines of its member forms, the members that hand their work
// to another, and every one of the 125 signatures run in the simulator over edge values, with the
// result in its own place and in place of an operand.
#include "backend8/arithmetic/Integer_addition.h"

#include <gtest/gtest.h>

#include "backend8/arithmetic/Member_support.h"
#include "backend8/arithmetic/Operation_tables.h"
#include "backend8/driver/Backend_state.h"
#include "support/Arith8Lines.h"
#include "support/Arith8Sim.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using namespace b8;
using cvtest::Line_case;
using cvtest::Lines;

class AdditionLines : public cvtest::Arith_lines, public ::testing::WithParamInterface<Line_case> {};

TEST_P(AdditionLines, WritesExactly) {
  EXPECT_EQ(Run(GetParam().call), GetParam().lines) << GetParam().what;
}

const Line_case kByteCases[] = {
    {"byte plus byte into W", [] { Addition_BBA("a1", "a2"); }, {"    Movf a1,0,0", "    Addwf a2,0,0"}},
    {"byte plus byte into the first in place",
     [] { Addition_BBB("a1", "b1", "a1"); },
     {"    Movlb 1", "    Movf b1,0", "    Addwf a1,1,0"}},
    {"byte plus byte into a second name of the first",
     [] { Addition_BBB("a1", "b1", "al1"); },
     {"    Movlb 1", "    Movf b1,0", "    Addwf al1,1,0"}},
    {"byte plus byte into another byte",
     [] { Addition_BBB("a1", "b1", "r2"); },
     {"    Movlb 1", "    Movf b1,0", "    Addwf a1,0,0", "    Movlb 2", "    Movwf r2"}},
    {"byte plus byte into a bit",
     [] { Addition_BBT("a1", "a2", "r2", 4); },
     {"    Movf a1,0,0", "    Addwf a2,0,0", "    Movlb 2", "    Bsf r2,4", "    Btfss WREG,0,0",
      "    Bcf r2,4"}},
    {"byte plus byte into a word takes the carry",
     [] { Addition_BBW("a1", "a2", "rw"); },
     {"    Movf a1,0,0", "    Addwf a2,0,0", "    Movlb 2", "    Movwf rw", "    Clrf rwH",
      "    Rlcf rwH,1"}},
    {"byte plus byte into a dword",
     [] { Addition_BBD("a1", "a2", "rdw"); },
     {"    Movf a1,0,0", "    Addwf a2,0,0", "    Movlb 2", "    Movwf rdw", "    Clrf rdwH",
      "    Rlcf rdwH,1", "    Clrf rdwHH", "    Clrf rdwHHH"}},
    {"byte plus 0 into W", [] { Addition_BCA("a1", "0"); }, {"    Movf a1,0,0"}},
    {"byte plus 1 into W", [] { Addition_BCA("a1", "1"); }, {"    Incf a1,0,0"}},
    {"byte plus 255 into W", [] { Addition_BCA("a1", "255"); }, {"    Decf a1,0,0"}},
    {"byte plus -1 is byte minus 1", [] { Addition_BCA("a1", "-1"); }, {"    Decf a1,0,0"}},
    {"byte plus 300 adds its low byte",
     [] { Addition_BCA("a1", "300"); },
     {"    Movlw 44", "    Addwf a1,0,0"}},
    {"byte plus 0 in place writes nothing", [] { Addition_BCB("a1", "0", "a1"); }, {}},
    {"byte plus 256 in place writes nothing", [] { Addition_BCB("a1", "256", "al1"); }, {}},
    {"byte plus 1 in place", [] { Addition_BCB("b1", "1", "b1"); }, {"    Movlb 1", "    Incf b1,1"}},
    {"byte plus 255 in place", [] { Addition_BCB("a1", "255", "al1"); }, {"    Decf al1,1,0"}},
    {"byte plus 9 in place", [] { Addition_BCB("a1", "9", "a1"); }, {"    Movlw 9", "    Addwf a1,1,0"}},
    {"byte plus 0 into another byte is a move", [] { Addition_BCB("a1", "0", "r2"); }, {"    Movff a1,r2"}},
    {"byte plus 7 into another byte",
     [] { Addition_BCB("a1", "7", "r2"); },
     {"    Movlw 7", "    Addwf a1,0,0", "    Movlb 2", "    Movwf r2"}},
    {"byte plus an odd constant into a bit is the inverse of bit 0",
     [] { Addition_BCT("b1", "3", "r2", 4); },
     {"    Movlb 1", "    Rrcf b1,0", "    Movlb 2", "    Btfsc STATUS,0,0", "    Bcf r2,4",
      "    Btfss STATUS,0,0", "    Bsf r2,4"}},
    {"byte plus an even constant into a bit copies bit 0",
     [] { Addition_BCT("a1", "2", "a2", 3); },
     {"    Bsf a2,3,0", "    Btfss a1,0,0", "    Bcf a2,3,0"}},
    {"byte plus 0 into a word",
     [] { Addition_BCW("a1", "0", "rw"); },
     {"    Movlb 2", "    Clrf rwH", "    Movff a1,rw"}},
    {"byte plus 1 into a word",
     [] { Addition_BCW("a1", "1", "rw"); },
     {"    Incf a1,0,0", "    Movlb 2", "    Movwf rw", "    Movlw 0", "    Clrf rwH", "    Addwfc rwH,1"}},
    {"byte plus 256 into a word copies the byte and loads 1 into the high byte",
     [] { Addition_BCW("a1", "256", "rw"); },
     {"    Movff a1,rw", "    Movlw 1", "    Movlb 2", "    Movwf rwH"}},
    {"byte plus 5 into a word takes the carry",
     [] { Addition_BCW("a1", "5", "rw"); },
     {"    Movlw 5", "    Addwf a1,0,0", "    Movlb 2", "    Clrf rwH", "    Movwf rw", "    Rlcf rwH,1"}},
    {"byte plus 65541 into a word is byte plus 5",
     [] { Addition_BCW("a1", "65541", "rw"); },
     {"    Movlw 5", "    Addwf a1,0,0", "    Movlb 2", "    Clrf rwH", "    Movwf rw", "    Rlcf rwH,1"}},
    {"byte plus 513 into a word",
     [] { Addition_BCW("a1", "513", "rw"); },
     {"    Incf a1,0,0", "    Movlb 2", "    Clrf rwH", "    Movwf rw", "    Movlw 2", "    Addwfc rwH,1"}},
    {"byte plus bit into W",
     [] { Addition_BTA("a1", "b1", 3); },
     {"    Movf a1,0,0", "    Movlb 1", "    Btfsc b1,3", "    Addlw 1"}},
    {"byte plus bit into a word",
     [] { Addition_BTW("a1", "b1", 3, "rw"); },
     {"    Movf a1,0,0", "    Bcf STATUS,0,0", "    Movlb 1", "    Btfsc b1,3", "    Addlw 1", "    Movlb 2",
      "    Movwf rw", "    Clrf rwH", "    Rlcf rwH,1"}},
    {"byte plus word into the word in place",
     [] { Addition_BWW("a1", "bw", "alw"); },
     {"    Movf a1,0,0", "    Movlb 1", "    Addwf alw,1", "    Movlw 0", "    Addwfc alwH,1"}},
    {"byte plus word into another word",
     [] { Addition_BWW("a1", "bw", "rw"); },
     {"    Movf a1,0,0", "    Movlb 1", "    Addwf bw,0", "    Movlb 2", "    Movwf rw", "    Movlw 0",
      "    Movlb 1", "    Addwfc bwH,0", "    Movlb 2", "    Movwf rwH"}},
    {"byte plus word into the byte in place",
     [] { Addition_BWB("a1", "bw", "a1"); },
     {"    Movlb 1", "    Movf bw,0", "    Addwf a1,1,0"}},
    {"byte plus byte plus dword sum of bits uses QB_SV5",
     [] {
       ASSERT_TRUE(Call_member(Addition_members(), "TTD", {"a1", 1, "b1", 2, "rdw", 0}));
     },
     {"    Clrf WREG,0", "    Btfsc a1,1,0", "    Movlw 1", "    Movwf QB_SV5,0", "    Clrf WREG,0",
      "    Movlb 1", "    Btfsc b1,2", "    Movlw 1", "    Movwf QB_SV5H,0", "    Movf QB_SV5,0,0",
      "    Addwf QB_SV5H,0,0", "    Movlb 2", "    Movwf rdw", "    Clrf rdwH", "    Rlcf rdwH,1",
      "    Clrf rdwHH", "    Clrf rdwHHH"}},
};
INSTANTIATE_TEST_SUITE_P(Bytes, AdditionLines, ::testing::ValuesIn(kByteCases), CVTEST_NAME_BY(what));

const Line_case kWordAndBitCases[] = {
    {"word plus 1 in place in one bank",
     [] { Addition_CWW("1", "bw", "bw"); },
     {"    Movlb 1", "    Infsnz bw,1", "    Incf bwH,1"}},
    {"word plus 1 in place across a bank boundary has no skip over the bank switch",
     [] { Addition_CWW("1", "ws", "ws"); },
     {"    Movlb 1", "    Incf ws,1", "    Clrf WREG,0", "    Movlb 2", "    Addwfc wsH,1"}},
    {"word plus 256 in place", [] { Addition_CWW("256", "bw", "alw"); }, {"    Movlb 1", "    Incf alwH,1"}},
    {"word plus 512 in place",
     [] { Addition_CWW("512", "bw", "bw"); },
     {"    Movlw 2", "    Movlb 1", "    Addwf bwH,1"}},
    {"word plus 258 in place",
     [] { Addition_CWW("258", "bw", "bw"); },
     {"    Movlw 2", "    Movlb 1", "    Addwf bw,1", "    Movlw 1", "    Addwfc bwH,1"}},
    {"word plus 0 into another word is a move",
     [] { Addition_CWW("0", "bw", "rw"); },
     {"    Movff bwH,rwH", "    Movff bw,rw"}},
    {"word plus 4660 into another word",
     [] { Addition_CWW("4660", "aw", "rw"); },
     {"    Movlw 52", "    Addwf aw,0,0", "    Movlb 2", "    Movwf rw", "    Movlw 18", "    Addwfc awH,0,0",
      "    Movwf rwH"}},
    {"word plus word into the first in place",
     [] { Addition_WWW("aw", "bw", "aw"); },
     {"    Movlb 1", "    Movf bw,0", "    Addwf aw,1,0", "    Movf bwH,0", "    Addwfc awH,1,0"}},
    {"word plus word into the second in place",
     [] { Addition_WWW("aw", "bw", "alw"); },
     {"    Movf aw,0,0", "    Movlb 1", "    Addwf alw,1", "    Movf awH,0,0", "    Addwfc alwH,1"}},
    {"word plus word into a third",
     [] { Addition_WWW("aw", "bw", "rw"); },
     {"    Movlb 1", "    Movf bw,0", "    Addwf aw,0,0", "    Movlb 2", "    Movwf rw", "    Movlb 1",
      "    Movf bwH,0", "    Addwfc awH,0,0", "    Movlb 2", "    Movwf rwH"}},
    {"bit plus bit into a bit is their exclusive or",
     [] { Addition_TTT("a1", 1, "b1", 2, "r2", 3); },
     {"    Clrf WREG,0", "    Btfsc a1,1,0", "    Addlw 1", "    Movlb 1", "    Btfsc b1,2", "    Xorlw 1",
      "    Movlb 2", "    Btfsc STATUS,2,0", "    Bcf r2,3", "    Btfss STATUS,2,0", "    Bsf r2,3"}},
    {"odd constant plus bit into a bit is the inverse of the bit",
     [] { Addition_CTT("1", "b1", 2, "r2", 3); },
     {"    Bcf STATUS,1,0", "    Movlb 1", "    Btfss b1,2", "    Bsf STATUS,1,0", "    Movlb 2",
      "    Btfsc STATUS,1,0", "    Bsf r2,3", "    Btfss STATUS,1,0", "    Bcf r2,3"}},
    {"even constant plus bit into a bit copies the bit",
     [] { Addition_CTT("2", "a1", 2, "a2", 3); },
     {"    Bsf a2,3,0", "    Btfss a1,2,0", "    Bcf a2,3,0"}},
    {"constant plus bit into a word",
     [] { Addition_CTW("300", "a1", 2, "rw"); },
     {"    Clrf WREG,0", "    Btfsc a1,2,0", "    Movlw 1", "    Addlw 44", "    Movlb 2", "    Clrf rwH",
      "    Movwf rw", "    Movlw 1", "    Addwfc rwH,1"}},
    {"bit plus word into the word in place",
     [] { Addition_TWW("a1", 1, "bw", "bw"); },
     {"    Clrf WREG,0", "    Btfsc a1,1,0", "    Movlw 1", "    Movlb 1", "    Addwf bw,1",
      "    Btfsc STATUS,0,0", "    Incf bwH,1"}},
    {"bit plus word in place across a bank boundary selects the high byte's bank before the skip",
     [] { Addition_TWW("a1", 1, "ws", "ws"); },
     {"    Clrf WREG,0", "    Btfsc a1,1,0", "    Movlw 1", "    Movlb 1", "    Addwf ws,1", "    Movlb 2",
      "    Btfsc STATUS,0,0", "    Incf wsH,1"}},
    {"bit plus word into another word",
     [] { Addition_TWW("a1", 1, "aw", "rw"); },
     {"    Clrf WREG,0", "    Btfsc a1,1,0", "    Movlw 1", "    Addwf aw,0,0", "    Movlb 2", "    Movwf rw",
      "    Movf awH,0,0", "    Btfsc STATUS,0,0", "    Addlw 1", "    Movwf rwH"}},
    {"two bits into a word",
     [] { Addition_TTW("a1", 1, "b1", 2, "rw"); },
     {"    Clrf WREG,0", "    Btfsc a1,1,0", "    Addlw 1", "    Movlb 1", "    Btfsc b1,2", "    Addlw 1",
      "    Movlb 2", "    Clrf rwH", "    Movwf rw"}},
    {"two constants into a byte keep the low byte",
     [] { Addition_CCB("200", "100", "r2"); },
     {"    Movlw 300", "    Movlb 2", "    Movwf r2"}},
    {"two constants into a word wrap",
     [] { Addition_CCW("65535", "1", "rw"); },
     {"    Movlb 2", "    Clrf rwH", "    Clrf rw"}},
    {"two constants into W", [] { Addition_CCA("250", "10"); }, {"    Movlw 4"}},
    {"two constants beyond 24 bits keep their exact low byte",
     [] { Addition_CCB("16777215", "2", "r2"); },
     {"    Movlw 16777217", "    Movlb 2", "    Movwf r2"}},
    {"two constants beyond 24 bits into W", [] { Addition_CCA("16777215", "2"); }, {"    Movlw 1"}},
};
INSTANTIATE_TEST_SUITE_P(WordsAndBits, AdditionLines, ::testing::ValuesIn(kWordAndBitCases),
                         CVTEST_NAME_BY(what));

const Line_case kDwordCases[] = {
    {"constant plus dword into W writes the constant's own text",
     [] { Addition_CDA("-5", "bd"); },
     {"    Movlw -5", "    Movlb 1", "    Addwf bd,0"}},
    {"constant ending in 1 plus dword into W",
     [] { Addition_CDA("257", "bd"); },
     {"    Movlb 1", "    Incf bd,0"}},
    {"constant plus word into W writes the low byte",
     [] { Addition_CWA("-5", "bw"); },
     {"    Movlw 251", "    Movlb 1", "    Addwf bw,0"}},
    {"byte plus 1000 into a dword",
     [] { Addition_BCD("a1", "1000", "rdw"); },
     {"    Movlw 232", "    Addwf a1,0,0", "    Movlb 2", "    Movwf rdw", "    Movlw 3", "    Clrf rdwH",
      "    Addwfc rdwH,1", "    Movlw 0", "    Clrf rdwHH", "    Addwfc rdwHH,1", "    Clrf rdwHHH"}},
    {"byte plus 70000 into a dword",
     [] { Addition_BCD("a1", "70000", "rdw"); },
     {"    Movlw 112", "    Addwf a1,0,0", "    Movlb 2", "    Movwf rdw", "    Movlw 17", "    Clrf rdwH",
      "    Addwfc rdwH,1", "    Movlw 1", "    Clrf rdwHH", "    Addwfc rdwHH,1", "    Movlw 0",
      "    Clrf rdwHHH", "    Addwfc rdwHHH,1"}},
    {"byte plus 9 into a dword",
     [] { Addition_BCD("a1", "9", "rdw"); },
     {"    Movlb 2", "    Clrf rdwHH", "    Clrf rdwHHH", "    Movlw 9", "    Addwf a1,0,0", "    Movwf rdw",
      "    Movlw 0", "    Clrf rdwH", "    Addwfc rdwH,1"}},
    {"dword plus 65535 in place adds 255 to the two low bytes",
     [] { Addition_CDD("65535", "bd", "bd"); },
     {"    Movlw 255", "    Movlb 1", "    Addwf bd,1", "    Addwfc bdH,1", "    Movlw 0",
      "    Addwfc bdHH,1", "    Addwfc bdHHH,1"}},
    {"dword plus 256 in place",
     [] { Addition_CDD("256", "bd", "ald"); },
     {"    Movlb 1", "    Incf aldH,1", "    Movlw 0", "    Addwfc aldHH,1", "    Addwfc aldHHH,1"}},
    {"dword plus 0 in place writes nothing", [] { Addition_CDD("0", "bd", "bd"); }, {}},
    {"dword plus 1 into another dword",
     [] { Addition_CDD("1", "ad", "rdw"); },
     {"    Incf ad,0,0", "    Movlb 2", "    Movwf rdw", "    Movlw 0", "    Addwfc adH,0,0",
      "    Movwf rdwH", "    Movlw 0", "    Addwfc adHH,0,0", "    Movwf rdwHH", "    Movlw 0",
      "    Addwfc adHHH,0,0", "    Movwf rdwHHH"}},
    {"dword plus -2 into another dword",
     [] { Addition_CDD("-2", "ad", "rdw"); },
     {"    Movlw 254", "    Addwf ad,0,0", "    Movlb 2", "    Movwf rdw", "    Movlw 255",
      "    Addwfc adH,0,0", "    Movwf rdwH", "    Movlw 255", "    Addwfc adHH,0,0", "    Movwf rdwHH",
      "    Movlw 255", "    Addwfc adHHH,0,0", "    Movwf rdwHHH"}},
    {"dword plus dword into the second in place",
     [] { Addition_DDD("ad", "bd", "bd"); },
     {"    Movf ad,0,0", "    Movlb 1", "    Addwf bd,1", "    Movf adH,0,0", "    Addwfc bdH,1",
      "    Movf adHH,0,0", "    Addwfc bdHH,1", "    Movf adHHH,0,0", "    Addwfc bdHHH,1"}},
    {"dword plus word in place",
     [] { Addition_DWD("bd", "aw", "bd"); },
     {"    Movf aw,0,0", "    Movlb 1", "    Addwf bd,1", "    Movf awH,0,0", "    Addwfc bdH,1",
      "    Movlw 0", "    Addwfc bdHH,1", "    Addwfc bdHHH,1"}},
    {"word plus 256 into a dword",
     [] { Addition_CWD("256", "aw", "rdw"); },
     {"    Movf aw,0,0", "    Movlb 2", "    Movwf rdw", "    Incf awH,0,0", "    Movwf rdwH", "    Movlw 0",
      "    Clrf rdwHH", "    Addwfc rdwHH,1", "    Clrf rdwHHH", "    Addwfc rdwHHH,1"}},
    {"word plus word into a dword",
     [] { Addition_WWD("aw", "bw", "rdw"); },
     {"    Movlb 1", "    Movf bw,0", "    Addwf aw,0,0", "    Movlb 2", "    Movwf rdw", "    Movlb 1",
      "    Movf bwH,0", "    Addwfc awH,0,0", "    Movlb 2", "    Movwf rdwH", "    Movlw 0",
      "    Clrf rdwHH", "    Addwfc rdwHH,1", "    Clrf rdwHHH"}},
};
INSTANTIATE_TEST_SUITE_P(Dwords, AdditionLines, ::testing::ValuesIn(kDwordCases), CVTEST_NAME_BY(what));

// --- Members that hand their work to another ---

class AdditionForwarding : public cvtest::Arith_lines,
                           public ::testing::WithParamInterface<cvtest::Forward_case> {};

TEST_P(AdditionForwarding, WritesThePartnersLines) {
  const cvtest::Forward_case& c = GetParam();
  const cvtest::Owned_places q = cvtest::Places_for(c.signature);
  const Member_table& table = Integer_members(Operation_addition);
  Lines own = Run([&] { ASSERT_TRUE(Call_member(table, c.signature, q.View())); });
  Lines partner = Run([&] {
    ASSERT_TRUE(Call_member(table, c.partner, c.exchanged ? cvtest::Exchanged(q.View()) : q.View()));
  });
  EXPECT_FALSE(own.empty());
  EXPECT_EQ(own, partner);
}

std::vector<cvtest::Forward_case> Addition_forwards() {
  std::vector<cvtest::Forward_case> v;
  auto mirror = [&](std::string pair, std::string results) {
    for (char z : results) v.push_back({pair + z, std::string{pair[1], pair[0], z}, true});
  };
  mirror("CB", "ABTWD");
  mirror("TB", "ABTW");
  mirror("TC", "ABTW");
  mirror("WB", "ABTWD");
  mirror("WC", "ABTWD");
  mirror("WT", "ABTW");
  mirror("DB", "ABTWD");
  mirror("DC", "ABTWD");
  mirror("DW", "A");
  for (auto [s, p] : std::vector<std::pair<std::string, std::string>>{
           {"BDB", "BBB"}, {"BDT", "BBT"}, {"BDW", "BWW"}, {"CDB", "CWB"}, {"CDT", "CWT"}, {"CDW", "CWW"},
           {"WDB", "WWB"}, {"WDW", "WWW"}, {"TDA", "TWA"}, {"TDB", "TWB"}, {"TDT", "TWT"}, {"TDW", "TWW"},
           {"DTA", "WTA"}, {"DTB", "WTB"}, {"DTT", "WTT"}, {"DTW", "WTW"}, {"DWB", "WWB"}, {"DWT", "WWT"},
           {"DWW", "WWW"}, {"DDB", "WWB"}, {"DDT", "WWT"}, {"DDW", "WWW"}}) {
    v.push_back({s, p, false});
  }
  return v;
}
INSTANTIATE_TEST_SUITE_P(Members, AdditionForwarding, ::testing::ValuesIn(Addition_forwards()),
                         [](const auto& info) { return info.param.signature + "_" + info.param.partner; });

// --- Every signature in the simulator ---

std::optional<uint32_t> Addition_model(const std::string& sig, uint32_t a, uint32_t b) {
  const uint32_t sum = a + b;
  switch (sig[2]) {
    case 'A':
    case 'B':
      return sum & 0xFFu;
    case 'W':
      return sum & 0xFFFFu;
    case 'D':
      return sum;
    default:
      // Two constants into a bit: the constant mover sets the bit for a non-zero low byte.
      if (sig[0] == 'C' && sig[1] == 'C') return (sum & 0xFFu) != 0 ? 1u : 0u;
      return sum & 1u;
  }
}

TEST(AdditionInTheSimulator, EverySignatureGivesTheSumOverEdgeValues) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  const cvtest::Operand_values values =
      cvtest::Edge_values({"0", "1", "2", "255", "256", "257", "65535", "65536", "-5", "70000", "4660",
                           "16777215", "-1", "16777218"});
  const std::vector<std::string> failures = cvtest::Check_signatures(
      dir.path(), Operation_addition, cvtest::Integer_signatures(), values, Addition_model, true);
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

// The forms that choose their sequence by the banks of a word's two bytes, in place across a bank
// boundary: a skip there would skip the bank switch instead of the instruction.
TEST(AdditionInTheSimulator, InPlaceSumsAcrossABankBoundary) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::Arith_sim sim(dir.path());
  using cvtest::Case_spec;
  using cvtest::Placement;
  using cvtest::Result_in;
  for (uint32_t w : {0x0000u, 0x0001u, 0x00FFu, 0x01FFu, 0xFFFFu}) {
    for (const char* k : {"1", "255", "256", "258"}) {
      Case_spec c = cvtest::Make_case("CWW", Constant_bits(k), w);
      c.text_a = k;
      c.where_b = Placement::Straddle;
      c.result_in = Result_in::Operand_2;
      c.expected = (w + Constant_bits(k)) & 0xFFFFu;
      cvtest::Add_case(sim, Operation_addition, c);
    }
    for (uint32_t bit : {0u, 1u}) {
      Case_spec c = cvtest::Make_case("TWW", bit, w);
      c.bit_a = 6;
      c.where_a = Placement::Bank3;
      c.where_b = Placement::Straddle;
      c.result_in = Result_in::Operand_2;
      c.expected = (w + bit) & 0xFFFFu;
      cvtest::Add_case(sim, Operation_addition, c);
    }
    Case_spec c = cvtest::Make_case("WWW", w, 0x0101u);
    c.where_a = Placement::Straddle;
    c.where_b = Placement::Bank1;
    c.result_in = Result_in::Operand_1;
    c.expected = (w + 0x0101u) & 0xFFFFu;
    cvtest::Add_case(sim, Operation_addition, c);
  }
  for (uint32_t d : {0x0u, 0xFFu, 0xFFFFu, 0x00FFFFFFu, 0xFFFFFFFFu}) {
    for (const char* k : {"1", "200", "256", "65535", "70000"}) {
      Case_spec c = cvtest::Make_case("CDD", Constant_bits(k), d);
      c.text_a = k;
      c.where_b = Placement::Straddle;
      c.result_in = Result_in::Operand_2;
      c.expected = d + Constant_bits(k);
      cvtest::Add_case(sim, Operation_addition, c);
    }
  }
  for (const std::string& f : sim.Run()) ADD_FAILURE() << f;
}

}  // namespace
