// The integer multiply unit (see Integer_multiply.h).
//
// The design choice a reader needs: the inline path forms the low word of the product from the
// partial products of the operands' low words (low x low gives both bytes, high x low and low x
// high add their low byte to the high byte) into the scratch pair QB_SV3:QB_SV3H, reading every
// operand byte before anything is stored, so a result that is one of the operands (under any name)
// needs no form of its own; the result then takes the bytes its width holds. A bit factor is first
// made a byte 0 or 1 in QB_SV5 (the second in QB_SV5H). A constant's zero byte adds no partial
// product.
#include "backend8/arithmetic/Integer_multiply.h"

#include <string>

#include "backend8/arithmetic/Member_rules.h"
#include "backend8/arithmetic/Member_support.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"

namespace b8 {

using sv = std::string_view;

void Request_multiply_32() {
  Request_routine(Routine::QB_MULT32x32);
}

namespace {

constexpr sv QB_SV0 = "QB_SV0";
constexpr sv QB_SV2 = "QB_SV2";
constexpr sv QB_SV3 = "QB_SV3";
constexpr sv QB_SV3H = "QB_SV3H";
constexpr sv PRODL = "PRODL";
constexpr sv PRODH = "PRODH";

// One factor of the inline path: a register (byte or word) or a constant.
struct Factor {
  bool constant = false;
  uint32_t value = 0;
  std::string name;
  bool word = false;
  // Byte j (0 or 1) as a register name; empty for a missing high byte.
  std::string Byte(int j) const { return j == 0 ? name : word ? Byte_name(name, 1) : std::string(); }
  bool Zero(int j) const { return constant ? ((value >> (8 * j)) & 255u) == 0 : Byte(j).empty(); }
};

Factor Factor_of(char letter, sv x, uint8_t bit, sv scratch) {
  Factor f;
  switch (letter) {
    case 'C':
      f.constant = true;
      f.value = Constant_bits(x) & 0xFFFFu;
      break;
    case 'T':
      Move_TB(x, bit, scratch);
      f.name = std::string(scratch);
      break;
    default:
      f.name = std::string(x);
      f.word = letter == 'W';
      break;
  }
  return f;
}

// W = x_i times y_j into PRODH:PRODL (at most one factor is a constant).
void Partial(const Factor& x, int i, const Factor& y, int j) {
  if (x.constant) {
    Emit_MOVF(y.Byte(j), To_W);
    Emit_MULLW(std::to_string((x.value >> (8 * i)) & 255u));
  } else if (y.constant) {
    Emit_MOVF(x.Byte(i), To_W);
    Emit_MULLW(std::to_string((y.value >> (8 * j)) & 255u));
  } else {
    Emit_MOVF(x.Byte(i), To_W);
    Emit_MULWF(y.Byte(j));
  }
}

void Inline(sv sig, const Operation_places& q) {
  const Factor a = Factor_of(sig[0], q.a, q.n, "QB_SV5");
  const Factor b = Factor_of(sig[1], q.b, q.m, "QB_SV5H");
  const char z = sig[2];
  if (a.Zero(0) || b.Zero(0)) {
    // A constant with a zero low byte: only the cross products reach the high byte.
    Emit_CLRF(QB_SV3);
    Emit_CLRF(QB_SV3H);
  } else {
    Partial(a, 0, b, 0);
    Emit_MOVFF(PRODL, QB_SV3);
    Emit_MOVFF(PRODH, QB_SV3H);
  }
  if (z == 'W') {
    for (auto [i, j] : {std::pair{1, 0}, std::pair{0, 1}}) {
      if (a.Zero(i) || b.Zero(j)) continue;
      Partial(a, i, b, j);
      Emit_MOVF(PRODL, To_W);
      Emit_ADDWF(QB_SV3H, To_F);
    }
  }
  switch (z) {
    case 'A':
      Emit_MOVF(QB_SV3, To_W);
      break;
    case 'B':
      Move_BB(QB_SV3, q.r);
      break;
    case 'T':
      Move_BT(QB_SV3, q.r, q.p);
      break;
    default:
      Move_WW(QB_SV3, q.r);
      break;
  }
}

void Load_32(char letter, sv x, uint8_t bit, sv reg) {
  switch (letter) {
    case 'B':
      Move_BD(x, reg);
      break;
    case 'W':
      Move_WD(x, reg);
      break;
    case 'T':
      Move_TD(x, bit, reg);
      break;
    case 'C':
      Move_CD(x, reg);
      break;
    default:
      Move_DD(x, reg);
      break;
  }
}

// The 32-bit product through QB_MULT32x32: operand 1 into QB_SV0, operand 2 into QB_SV2, the low
// 32 bits of the product back in QB_SV0.
void By_routine(sv sig, const Operation_places& q) {
  Request_multiply_32();
  Load_32(sig[0], q.a, q.n, QB_SV0);
  Load_32(sig[1], q.b, q.m, QB_SV2);
  Call_routine("QB_MULT32x32");
  switch (sig[2]) {
    case 'A':
      Move_DA(QB_SV0);
      break;
    case 'B':
      Move_DB(QB_SV0, q.r);
      break;
    case 'T':
      Move_DT(QB_SV0, q.r, q.p);
      break;
    case 'W':
      Move_DW(QB_SV0, q.r);
      break;
    default:
      Move_DD(QB_SV0, q.r);
      break;
  }
}

// Two constants: the product wraps at 32 bits.
void Folded(sv sig, const Operation_places& q) {
  const std::string v = Signed_text(Constant_bits(q.a) * Constant_bits(q.b));
  switch (sig[2]) {
    case 'A':
      Move_CA(v);
      break;
    case 'B':
      Move_CB(v, q.r);
      break;
    case 'T':
      Move_CT(v, q.r, q.p);
      break;
    case 'W':
      Move_CW(v, q.r);
      break;
    default:
      Move_CD(v, q.r);
      break;
  }
}

// clang-format off
constexpr Member_rule kRules[] = {
    Generated("Multiply_BBA", Inline),
    Generated("Multiply_BBB", Inline),
    Generated("Multiply_BBT", Inline),
    Generated("Multiply_BBW", Inline),
    Generated("Multiply_BBD", By_routine),
    Generated("Multiply_BCA", Inline),
    Generated("Multiply_BCB", Inline),
    Generated("Multiply_BCT", Inline),
    Generated("Multiply_BCW", Inline),
    Generated("Multiply_BCD", By_routine),
    Generated("Multiply_BTA", Inline),
    Generated("Multiply_BTB", Inline),
    Generated("Multiply_BTT", Inline),
    Generated("Multiply_BTW", Inline),
    Generated("Multiply_BTD", By_routine),
    Generated("Multiply_BWA", Inline),
    Generated("Multiply_BWB", Inline),
    Generated("Multiply_BWT", Inline),
    Generated("Multiply_BWW", Inline),
    Generated("Multiply_BWD", By_routine),
    Generated("Multiply_BDD", By_routine),
    Generated("Multiply_CBA", Inline),
    Generated("Multiply_CBB", Inline),
    Generated("Multiply_CBT", Inline),
    Generated("Multiply_CBW", Inline),
    Generated("Multiply_CBD", By_routine),
    Generated("Multiply_CCA", Folded),
    Generated("Multiply_CCB", Folded),
    Generated("Multiply_CCT", Folded),
    Generated("Multiply_CCW", Folded),
    Generated("Multiply_CCD", Folded),
    Generated("Multiply_CTA", Inline),
    Generated("Multiply_CTB", Inline),
    Generated("Multiply_CTT", Inline),
    Generated("Multiply_CTW", Inline),
    Generated("Multiply_CTD", By_routine),
    Generated("Multiply_CWA", Inline),
    Generated("Multiply_CWB", Inline),
    Generated("Multiply_CWT", Inline),
    Generated("Multiply_CWW", Inline),
    Generated("Multiply_CWD", By_routine),
    Generated("Multiply_CDD", By_routine),
    Generated("Multiply_TBA", Inline),
    Generated("Multiply_TBB", Inline),
    Generated("Multiply_TBT", Inline),
    Generated("Multiply_TBW", Inline),
    Generated("Multiply_TBD", By_routine),
    Generated("Multiply_TCA", Inline),
    Generated("Multiply_TCB", Inline),
    Generated("Multiply_TCT", Inline),
    Generated("Multiply_TCW", Inline),
    Generated("Multiply_TCD", By_routine),
    Generated("Multiply_TTA", Inline),
    Generated("Multiply_TTB", Inline),
    Generated("Multiply_TTT", Inline),
    Generated("Multiply_TTW", Inline),
    Generated("Multiply_TTD", By_routine),
    Generated("Multiply_TWA", Inline),
    Generated("Multiply_TWB", Inline),
    Generated("Multiply_TWT", Inline),
    Generated("Multiply_TWW", Inline),
    Generated("Multiply_TWD", By_routine),
    Generated("Multiply_TDD", By_routine),
    Generated("Multiply_WBA", Inline),
    Generated("Multiply_WBB", Inline),
    Generated("Multiply_WBT", Inline),
    Generated("Multiply_WBW", Inline),
    Generated("Multiply_WBD", By_routine),
    Generated("Multiply_WCA", Inline),
    Generated("Multiply_WCB", Inline),
    Generated("Multiply_WCT", Inline),
    Generated("Multiply_WCW", Inline),
    Generated("Multiply_WCD", By_routine),
    Generated("Multiply_WTA", Inline),
    Generated("Multiply_WTB", Inline),
    Generated("Multiply_WTT", Inline),
    Generated("Multiply_WTW", Inline),
    Generated("Multiply_WTD", By_routine),
    Generated("Multiply_WWA", Inline),
    Generated("Multiply_WWB", Inline),
    Generated("Multiply_WWT", Inline),
    Generated("Multiply_WWW", Inline),
    Generated("Multiply_WWD", By_routine),
    Generated("Multiply_WDD", By_routine),
    Generated("Multiply_DBD", By_routine),
    Generated("Multiply_DCD", By_routine),
    Generated("Multiply_DTD", By_routine),
    Generated("Multiply_DWD", By_routine),
    Generated("Multiply_DDD", By_routine),
    // A dword factor of a narrower result: its low word gives the same low bytes.
    Forward("Multiply_BDA", "Multiply_BWA"),
    Forward("Multiply_BDB", "Multiply_BWB"),
    Forward("Multiply_BDT", "Multiply_BWT"),
    Forward("Multiply_BDW", "Multiply_BWW"),
    Forward("Multiply_CDA", "Multiply_CWA"),
    Forward("Multiply_CDB", "Multiply_CWB"),
    Forward("Multiply_CDT", "Multiply_CWT"),
    Forward("Multiply_CDW", "Multiply_CWW"),
    Forward("Multiply_TDA", "Multiply_TWA"),
    Forward("Multiply_TDB", "Multiply_TWB"),
    Forward("Multiply_TDT", "Multiply_TWT"),
    Forward("Multiply_TDW", "Multiply_TWW"),
    Forward("Multiply_WDA", "Multiply_WWA"),
    Forward("Multiply_WDB", "Multiply_WWB"),
    Forward("Multiply_WDT", "Multiply_WWT"),
    Forward("Multiply_WDW", "Multiply_WWW"),
    Forward("Multiply_DBA", "Multiply_WBA"),
    Forward("Multiply_DBB", "Multiply_WBB"),
    Forward("Multiply_DBT", "Multiply_WBT"),
    Forward("Multiply_DBW", "Multiply_WBW"),
    Forward("Multiply_DCA", "Multiply_WCA"),
    Forward("Multiply_DCB", "Multiply_WCB"),
    Forward("Multiply_DCT", "Multiply_WCT"),
    Forward("Multiply_DCW", "Multiply_WCW"),
    Forward("Multiply_DTA", "Multiply_WTA"),
    Forward("Multiply_DTB", "Multiply_WTB"),
    Forward("Multiply_DTT", "Multiply_WTT"),
    Forward("Multiply_DTW", "Multiply_WTW"),
    Forward("Multiply_DWA", "Multiply_WWA"),
    Forward("Multiply_DWB", "Multiply_WWB"),
    Forward("Multiply_DWT", "Multiply_WWT"),
    Forward("Multiply_DWW", "Multiply_WWW"),
    Forward("Multiply_DDA", "Multiply_WWA"),
    Forward("Multiply_DDB", "Multiply_WWB"),
    Forward("Multiply_DDT", "Multiply_WWT"),
    Forward("Multiply_DDW", "Multiply_WWW"),
};
// clang-format on

}  // namespace

const Member_table& Multiply_members() {
  static const Member_table t = [] {
    Member_table table{};
    Apply_member_rules(table, kRules);
    return table;
  }();
  return t;
}

}  // namespace b8
