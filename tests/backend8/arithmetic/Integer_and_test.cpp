// The integer AND unit: the exact lines of its member forms (the single-bit masks among them), the
// members that hand their work to another, and every one of the 125 signatures run in the
// simulator over edge values and masks, in its own place and in place.
#include "backend8/arithmetic/Integer_and.h"

#include <gtest/gtest.h>

#include "backend8/arithmetic/Member_support.h"
#include "backend8/arithmetic/Operation_tables.h"
#include "support/Arith8Lines.h"
#include "support/Arith8Sim.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using namespace b8;
using cvtest::Line_case;
using cvtest::Lines;

class AndLines : public cvtest::Arith_lines, public ::testing::WithParamInterface<Line_case> {};

TEST_P(AndLines, WritesExactly) {
  EXPECT_EQ(Run(GetParam().call), GetParam().lines) << GetParam().what;
}

const Line_case kByteCases[] = {
    {"byte AND byte into W", [] { And_BBA("a1", "a2"); }, {"    Movf a1,0,0", "    Andwf a2,0,0"}},
    {"word AND byte into W takes the byte first", [] { And_WBA("aw", "a1"); }, {"    Movf a1,0,0", "    Andwf aw,0,0"}},
    {"byte AND byte into a second name of the first",
     [] { And_BBB("a1", "b1", "al1"); },
     {"    Movlb 1", "    Movf b1,0", "    Andwf al1,1,0"}},
    {"byte AND 255 into itself writes nothing", [] { And_BCB("a1", "255", "al1"); }, {}},
    {"byte AND 247 into itself clears bit 3", [] { And_BCB("a1", "247", "a1"); }, {"    Bcf a1,3,0"}},
    {"byte AND 127 into itself in bank 1", [] { And_BCB("b1", "127", "b1"); }, {"    Movlb 1", "    Bcf b1,7"}},
    {"W AND a mask into itself", [] { And_BCB("WREG", "15", "WREG"); }, {"    Andlw 15"}},
    {"byte AND a mask into itself", [] { And_BCB("a1", "15", "a1"); }, {"    Movlw 15", "    Andwf a1,1,0"}},
    {"byte AND 255 into another byte is a move", [] { And_BCB("a1", "255", "r2"); }, {"    Movff a1,r2"}},
    {"W AND a mask into a byte", [] { And_BCB("WREG", "15", "r2"); }, {"    Andlw 15", "    Movlb 2", "    Movwf r2"}},
    {"byte AND a mask into W", [] { And_BCB("a1", "15", "WREG"); }, {"    Movlw 15", "    Andwf a1,0,0"}},
    {"byte AND a negative mask writes its text",
     [] { And_BCB("a1", "-16", "r2"); },
     {"    Movlw -16", "    Andwf a1,0,0", "    Movlb 2", "    Movwf r2"}},
    {"byte AND 0 into a bit clears it", [] { And_BCT("a1", "0", "r2", 4); }, {"    Movlb 2", "    Bcf r2,4"}},
    {"byte AND 8 into a bit copies bit 3",
     [] { And_BCT("a1", "8", "a2", 5); },
     {"    Bsf a2,5,0", "    Btfss a1,3,0", "    Bcf a2,5,0"}},
    {"byte AND 3 into a bit is bit 0 of the AND",
     [] { And_BCT("a1", "3", "r2", 4); },
     {"    Movlw 1", "    Andwf a1,0,0", "    Movlb 2", "    Btfsc STATUS,2,0", "    Bcf r2,4", "    Btfss STATUS,2,0",
      "    Bsf r2,4"}},
    {"byte AND 6 into a bit is 0",
     [] { And_BCT("a1", "6", "r2", 4); },
     {"    Movlw 0", "    Andwf a1,0,0", "    Movlb 2", "    Btfsc STATUS,2,0", "    Bcf r2,4", "    Btfss STATUS,2,0",
      "    Bsf r2,4"}},
    {"byte AND a constant into a word takes its low byte",
     [] { And_BCW("a1", "4660", "rw"); },
     {"    Movlw 52", "    Andwf a1,0,0", "    Movlb 2", "    Clrf rwH", "    Movwf rw"}},
    {"constant AND byte into W writes the constant's text", [] { And_CBA("300", "a1"); }, {"    Movlw 300", "    Andwf a1,0,0"}},
    {"constant AND byte into the byte in place",
     [] { And_CBB("12", "b1", "b1"); },
     {"    Movlw 12", "    Movlb 1", "    Andwf b1,1"}},
    {"word AND 255 into a byte is a move", [] { And_WCB("aw", "255", "r2"); }, {"    Movf aw,0,0", "    Movlb 2", "    Movwf r2"}},
    {"word AND a constant into a byte takes its low byte",
     [] { And_WCB("aw", "4660", "r2"); },
     {"    Movlw 52", "    Andwf aw,0,0", "    Movlb 2", "    Movwf r2"}},
    {"byte AND bit into W",
     [] { And_BTA("a1", "b1", 3); },
     {"    Movf a1,0,0", "    Andlw 1", "    Movlb 1", "    Btfss b1,3", "    Clrf WREG,0"}},
    {"bit AND byte into a bit",
     [] { And_TBT("b1", 3, "a1", "r2", 5); },
     {"    Movf a1,0,0", "    Andlw 1", "    Movlb 1", "    Btfss b1,3", "    Clrf WREG,0", "    Movlb 2",
      "    Btfsc STATUS,2,0", "    Bcf r2,5", "    Btfss STATUS,2,0", "    Bsf r2,5"}},
    {"odd constant AND bit into a bit copies the bit across banks",
     [] { And_CTT("3", "b1", 2, "r2", 4); },
     {"    Movlb 1", "    Bcf STATUS,1,0", "    Btfsc b1,2", "    Bsf STATUS,1,0", "    Movlb 2", "    Btfsc STATUS,1,0",
      "    Bsf r2,4", "    Btfss STATUS,1,0", "    Bcf r2,4"}},
    {"even constant AND bit into a bit clears it", [] { And_TCT("b1", 2, "2", "r2", 4); }, {"    Movlb 2", "    Bcf r2,4"}},
    {"constant AND bit into a byte",
     [] { And_CTB("5", "b1", 2, "r2"); },
     {"    Movlw 1", "    Movlb 1", "    Btfss b1,2", "    Clrf WREG,0", "    Movlb 2", "    Movwf r2"}},
    {"bit AND bit into W",
     [] { And_TTA("a1", 1, "b1", 2); },
     {"    Movlw 1", "    Btfss a1,1,0", "    Clrf WREG,0", "    Movlb 1", "    Btfss b1,2", "    Clrf WREG,0"}},
    {"bit AND bit into a bit is set only when both are",
     [] { And_TTT("a1", 1, "b1", 2, "r2", 3); },
     {"    Clrf WREG,0", "    Btfss a1,1,0", "    Addlw 1", "    Movlb 1", "    Btfss b1,2", "    Addlw 1", "    Movlb 2",
      "    Btfsc STATUS,2,0", "    Bsf r2,3", "    Btfss STATUS,2,0", "    Bcf r2,3"}},
    {"bit AND word into the word in place",
     [] { And_TWW("a1", 1, "bw", "alw"); },
     {"    Clrf WREG,0", "    Btfsc a1,1,0", "    Movlw 1", "    Movlb 1", "    Andwf alw,1", "    Clrf alwH"}},
    {"word AND bit into another word",
     [] { And_WTW("aw", "b1", 2, "rw"); },
     {"    Clrf WREG,0", "    Movlb 1", "    Btfsc b1,2", "    Movlw 1", "    Andwf aw,0,0", "    Movlb 2", "    Clrf rwH",
      "    Movwf rw"}},
};
INSTANTIATE_TEST_SUITE_P(BytesAndBits, AndLines, ::testing::ValuesIn(kByteCases), CVTEST_NAME_BY(what));

// Word AND constant into the word itself: the masks that touch one byte or one bit.
const Line_case kWordMaskCases[] = {
    {"65535 writes nothing", [] { And_WCW("bw", "65535", "bw"); }, {}},
    {"one low bit clear", [] { And_WCW("bw", "65531", "bw"); }, {"    Movlb 1", "    Bcf bw,2"}},
    {"one high bit clear", [] { And_WCW("bw", "61439", "alw"); }, {"    Movlb 1", "    Bcf alwH,4"}},
    {"one bit of the low byte clear and the high byte cleared",
     [] { And_WCW("bw", "251", "bw"); },
     {"    Movlb 1", "    Bcf bw,2", "    Movlw 0", "    Andwf bwH,1"}},
    {"255 clears the high byte", [] { And_WCW("bw", "255", "bw"); }, {"    Movlw 0", "    Movlb 1", "    Andwf bwH,1"}},
    {"0xFE00 clears the low byte and bit 0 of the high byte",
     [] { And_WCW("bw", "65024", "bw"); },
     {"    Movlw 0", "    Movlb 1", "    Andwf bw,1", "    Bcf bwH,0"}},
    {"0x7F00 clears the low byte and bit 7 of the high byte",
     [] { And_WCW("bw", "32512", "bw"); },
     {"    Movlw 0", "    Movlb 1", "    Andwf bw,1", "    Bcf bwH,7"}},
    {"any other mask",
     [] { And_WCW("bw", "4660", "bw"); },
     {"    Movlw 52", "    Movlb 1", "    Andwf bw,1", "    Movlw 18", "    Andwf bwH,1"}},
    {"a mask above 65535 is not cut first",
     [] { And_WCW("bw", "131071", "bw"); },
     {"    Movlw 255", "    Movlb 1", "    Andwf bw,1", "    Movlw 255", "    Andwf bwH,1"}},
    {"255 into another word",
     [] { And_WCW("aw", "255", "rw"); },
     {"    Movff aw,rw", "    Movf awH,0,0", "    Andlw 0", "    Movlb 2", "    Movwf rwH"}},
    {"65535 into another word is a move", [] { And_WCW("aw", "65535", "rw"); }, {"    Movff aw,rw", "    Movff awH,rwH"}},
    {"another mask into another word",
     [] { And_WCW("aw", "4660", "rw"); },
     {"    Movlw 52", "    Andwf aw,0,0", "    Movlb 2", "    Movwf rw", "    Movlw 18", "    Andwf awH,0,0",
      "    Movwf rwH"}},
    {"constant AND word in place",
     [] { And_CWW("70000", "bw", "bw"); },
     {"    Movlw 112", "    Movlb 1", "    Andwf bw,1", "    Movlw 273", "    Andwf bwH,1"}},
    {"word AND word into the second in place",
     [] { And_WWW("aw", "bw", "bw"); },
     {"    Movf aw,0,0", "    Movlb 1", "    Andwf bw,1", "    Movf awH,0,0", "    Andwf bwH,1"}},
};
INSTANTIATE_TEST_SUITE_P(WordMasks, AndLines, ::testing::ValuesIn(kWordMaskCases), CVTEST_NAME_BY(what));

const Line_case kDwordCases[] = {
    {"dword AND a constant of at most 255 clears the three high bytes",
     [] { And_CDD("200", "bd", "rd"); },
     {"    Movlw 200", "    Movlb 1", "    Andwf bd,0", "    Movlb 2", "    Clrf rdHHH", "    Clrf rdHH", "    Clrf rdH",
      "    Movwf rd"}},
    {"dword AND a word constant",
     [] { And_CDD("4660", "ad", "rd"); },
     {"    Movlw 52", "    Andwf ad,0,0", "    Movlb 2", "    Movwf rd", "    Movlw 18", "    Andwf adH,0,0",
      "    Movwf rdH", "    Clrf rdHH", "    Clrf rdHHH"}},
    {"dword AND a constant above 65535 ANDs all four bytes",
     [] { And_CDD("305419896", "ad", "rd"); },
     {"    Movlw 120", "    Andwf ad,0,0", "    Movlb 2", "    Movwf rd", "    Movlw 86", "    Andwf adH,0,0",
      "    Movwf rdH", "    Movlw 52", "    Andwf adHH,0,0", "    Movwf rdHH", "    Movlw 18", "    Andwf adHHH,0,0",
      "    Movwf rdHHH"}},
    {"two constants into a dword as an unsigned text",
     [] { And_CCD("-1", "-1", "rd"); },
     {"    Movlb 2", "    Setf rdHHH", "    Setf rdHH", "    Setf rdH", "    Setf rd"}},
    {"dword AND dword into the first in place",
     [] { And_DDD("bd", "ad", "ald"); },
     {"    Movf ad,0,0", "    Movlb 1", "    Andwf ald,1", "    Movf adH,0,0", "    Andwf aldH,1", "    Movf adHH,0,0",
      "    Andwf aldHH,1", "    Movf adHHH,0,0", "    Andwf aldHHH,1"}},
    {"byte AND dword into a dword is the byte AND",
     [] { And_BDD("a1", "bd", "rd"); },
     {"    Movf a1,0,0", "    Movlb 1", "    Andwf bd,0", "    Movlb 2", "    Clrf rdHHH", "    Clrf rdHH", "    Clrf rdH",
      "    Movwf rd"}},
    {"dword AND bit into a dword",
     [] { And_DTD("ad", "b1", 2, "rd"); },
     {"    Clrf WREG,0", "    Movlb 1", "    Btfsc b1,2", "    Movlw 1", "    Andwf ad,0,0", "    Movlb 2", "    Clrf rdH",
      "    Movwf rd", "    Clrf rdHH", "    Clrf rdHHH"}},
};
INSTANTIATE_TEST_SUITE_P(Dwords, AndLines, ::testing::ValuesIn(kDwordCases), CVTEST_NAME_BY(what));

// --- Members that hand their work to another ---

class AndForwarding : public cvtest::Arith_lines, public ::testing::WithParamInterface<cvtest::Forward_case> {};

TEST_P(AndForwarding, WritesThePartnersLines) {
  const cvtest::Forward_case& c = GetParam();
  const cvtest::Owned_places q = cvtest::Places_for(c.signature);
  const Member_table& table = Integer_members(Operation_and);
  Lines own = Run([&] { ASSERT_TRUE(Call_member(table, c.signature, q.View())); });
  Lines partner = Run([&] {
    ASSERT_TRUE(Call_member(table, c.partner, c.exchanged ? cvtest::Exchanged(q.View()) : q.View()));
  });
  EXPECT_FALSE(own.empty());
  EXPECT_EQ(own, partner);
}

std::vector<cvtest::Forward_case> And_forwards() {
  std::vector<cvtest::Forward_case> v;
  for (auto [s, p] : std::vector<std::pair<std::string, std::string>>{
           {"CBD", "BCD"}, {"WBD", "BWD"}, {"WCD", "CWD"}, {"WTD", "TWD"}, {"DBA", "BDA"}, {"DBB", "BDB"},
           {"DBT", "BDT"}, {"DBW", "BDW"}, {"DBD", "BDD"}, {"DCA", "CDA"}, {"DCB", "CDB"}, {"DCT", "CDT"},
           {"DCW", "CDW"}, {"DCD", "CDD"}, {"DWA", "WDA"}, {"DWD", "WDD"}}) {
    v.push_back({s, p, true});
  }
  for (auto [s, p] : std::vector<std::pair<std::string, std::string>>{
           {"BDA", "BWA"}, {"CDA", "CWA"}, {"WDA", "WWA"}, {"DDA", "BBA"}, {"BDB", "BBB"}, {"BDT", "BBT"},
           {"BDW", "BWW"}, {"CDB", "CWB"}, {"CDT", "CWT"}, {"CDW", "CWW"}, {"WDB", "WWB"}, {"WDT", "WWT"},
           {"WDW", "WWW"}, {"TDA", "TWA"}, {"TDB", "TWB"}, {"TDT", "TWT"}, {"TDW", "TWW"}, {"DTA", "WTA"},
           {"DTB", "WTB"}, {"DTT", "WTT"}, {"DTW", "WTW"}, {"DWB", "WWB"}, {"DWT", "WWT"}, {"DWW", "WWW"},
           {"DDB", "WWB"}, {"DDT", "WWT"}, {"DDW", "WWW"}}) {
    v.push_back({s, p, false});
  }
  return v;
}
INSTANTIATE_TEST_SUITE_P(Members, AndForwarding, ::testing::ValuesIn(And_forwards()),
                         [](const auto& info) { return info.param.signature + "_" + info.param.partner; });

// --- Every signature in the simulator ---

int Single_set_bit(uint32_t v) {
  for (int j = 0; j < 8; ++j) {
    if (v == (1u << j)) return j;
  }
  return -1;
}

std::optional<uint32_t> And_model(const std::string& sig, uint32_t a, uint32_t b) {
  const uint32_t x = a & b;
  switch (sig[2]) {
    case 'A':
    case 'B':
      return x & 0xFFu;
    case 'W':
      return x & 0xFFFFu;
    case 'D':
      return x;
    default:
      // Into a bit: bit 0 of the AND; a byte AND a single-bit mask copies that bit; two
      // constants set the bit for a non-zero low byte.
      if (sig == "BCT" && Single_set_bit(b) >= 0) return x != 0 ? 1u : 0u;
      if (sig[0] == 'C' && sig[1] == 'C') return (x & 0xFFu) != 0 ? 1u : 0u;
      return x & 1u;
  }
}

TEST(AndInTheSimulator, EverySignatureGivesTheAndOverEdgeValuesAndMasks) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  const cvtest::Operand_values values =
      cvtest::Edge_values({"0", "1", "3", "6", "8", "128", "255", "254", "127", "247", "256", "65535", "65534",
                           "61439", "251", "65024", "32767", "4660", "70000", "-1", "-16", "16777215"});
  for (const std::string& f : cvtest::Check_signatures(dir.path(), Operation_and, cvtest::Integer_signatures(),
                                                       values, And_model, true)) {
    ADD_FAILURE() << f;
  }
}

// The word masks in place across a bank boundary, one byte's Bcf in each bank.
TEST(AndInTheSimulator, WordMasksInPlaceAcrossABankBoundary) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::Arith_sim sim(dir.path());
  for (uint32_t w : {0xFFFFu, 0x1234u, 0x00FFu, 0xFF00u}) {
    for (const char* k : {"65531", "61439", "251", "255", "65024", "32512", "4660", "65535"}) {
      cvtest::Case_spec c = cvtest::Make_case("WCW", w, Constant_bits(k));
      c.text_b = k;
      c.where_a = cvtest::Placement::Straddle;
      c.result_in = cvtest::Result_in::Operand_1;
      c.expected = w & Constant_bits(k) & 0xFFFFu;
      cvtest::Add_case(sim, Operation_and, c);
    }
  }
  for (const std::string& f : sim.Run()) ADD_FAILURE() << f;
}

}  // namespace
