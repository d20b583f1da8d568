// The integer multiply unit (see Integer_multiply.h).
//
// Products into a byte, a word or W come from the hardware multiplier inline (a constant that is
// 0, 1, 2, 4, 128, or a power of two from 256 up, as a clear, a copy, shifts or byte moves).
// Products into a dword are inline for a byte or word times a byte, a byte times a word, a byte
// times the constants below 256 and the powers of two to 32768, and a dword times a byte or a
// constant below 256 (or 2, 4, 256, 65536 as shifts and byte moves); the others call QB_MULT32x32.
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
  bool Zero(int j) const { return constant ? Byte_of(value, j) == 0 : Byte(j).empty(); }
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
    Emit_MULLW(std::to_string(Byte_of(x.value, i)));
  } else if (y.constant) {
    Emit_MOVF(x.Byte(i), To_W);
    Emit_MULLW(std::to_string(Byte_of(y.value, j)));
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
  Store_constant_result(sig[2], v, q);
}

// --- Special constants of the byte and word products ---

// A byte or word times a constant into a byte or word: the constants whose product is a clear, a
// copy, a shift or a byte move; every other constant takes the inline partial products.
void Constant_product(sv sig, const Operation_places& q) {
  const bool first = sig[0] == 'C';
  const char x = first ? sig[1] : sig[0];
  const char z = sig[2];
  const sv a = first ? q.b : q.a;
  const sv r = q.r;
  const uint32_t v = Constant_bits(first ? q.a : q.b) & (z == 'B' ? 0xFFu : 0xFFFFu);
  const bool in_place = Same_place(r, a);
  const std::string rH = Byte_name(r, 1);
  if (z == 'B') {
    if (v == 0) {
      Emit_CLRF(r);
    } else if (v == 1) {
      if (!in_place) Move_BB(a, r);
    } else if (v == 2) {
      Emit_CLRC();
      if (in_place) {
        Emit_RLCF(r, To_F);
      } else {
        Emit_RLCF(a, To_W);
        Emit_MOVWF(r);
      }
    } else {
      Inline(sig, q);
    }
    return;
  }
  if (v == 0) {
    Emit_CLRF(r);
    Emit_CLRF(rH);
  } else if (v == 1) {
    if (x == 'B') {
      Move_BW(a, r);
    } else if (!in_place) {
      Move_WW(a, r);
    }
  } else if (v == 256 || v == 512) {
    Emit_MOVFF(a, rH);
    Emit_CLRF(r);
    if (v == 512) {
      Emit_CLRC();
      Emit_RLCF(rH, To_F);
    }
  } else if (x == 'B') {
    Inline(sig, q);
  } else if (v == 2 || v == 4) {
    Emit_CLRC();
    if (in_place) {
      Emit_RLCF(r, To_F);
      Emit_RLCF(rH, To_F);
    } else {
      Emit_RLCF(a, To_W);
      Emit_MOVWF(r);
      Emit_RLCF(Byte_name(a, 1), To_W);
      Emit_MOVWF(rH);
    }
    if (v == 4) {
      Emit_CLRC();
      Emit_RLCF(r, To_F);
      Emit_RLCF(rH, To_F);
    }
  } else if (v == 128) {
    Emit_RRCF(Byte_name(a, 1), To_W);
    Emit_RRCF(a, To_W);
    Emit_MOVWF(rH);
    Emit_CLRF(r);
    Emit_RRCF(r, To_F);
  } else if (v == 1024 || v == 2048 || v == 8192 || v == 16384) {
    Emit_MOVF(a, To_W);
    Emit_MULLW(std::to_string(v / 256));
    Emit_MOVFF(PRODL, rH);
    Emit_CLRF(r);
  } else if (v == 4096) {
    Emit_SWAPF(a, To_W);
    Emit_ANDLW("240");
    Emit_MOVWF(rH);
    Emit_CLRF(r);
  } else if (v == 32768) {
    Emit_RRCF(a, To_W);  // bit 0 of the value into the carry
    Emit_RRCF(rH, To_F);
    Emit_MOVLW("128");
    Emit_ANDWF(rH, To_F);
    Emit_CLRF(r);
  } else {
    Inline(sig, q);
  }
}

// --- Dword products inline ---

std::string H(sv x, int j) {
  return Byte_name(x, j);
}

// A byte a times the byte b (or W loaded with b) into the dword r.
void Byte_byte_into_dword(sv a, sv b, sv r) {
  Emit_MOVF(b, To_W);
  Emit_MULWF(a);
  Emit_MOVFF(PRODL, r);
  Emit_MOVFF(PRODH, H(r, 1));
  Emit_CLRF(H(r, 2));
  Emit_CLRF(H(r, 3));
}

void Byte_byte_dword(sv, const Operation_places& q) {
  Byte_byte_into_dword(q.a, q.b, q.r);
}

// A byte a times a word b into a dword: the two partial products, the second added one byte up.
void Byte_word_into_dword(sv a, sv b, sv r) {
  Emit_MOVF(a, To_W);
  Emit_MULWF(b);
  Emit_MOVFF(PRODL, r);
  Emit_MOVFF(PRODH, H(r, 1));
  Emit_CLRF(H(r, 2));
  Emit_MULWF(H(b, 1));
  Emit_MOVF(PRODL, To_W);
  Emit_ADDWF(H(r, 1), To_F);
  Emit_MOVF(PRODH, To_W);
  Emit_ADDWFC(H(r, 2), To_F);
  Emit_CLRF(H(r, 3));
}

void Byte_word_dword(sv, const Operation_places& q) {
  Byte_word_into_dword(q.a, q.b, q.r);
}

// A dword a times a byte (the register b, or the literal k when b is empty) into the dword r. In
// place the bytes are taken from the top down, each read before the byte it is added into.
void Dword_byte_into_dword(sv a, sv b, sv k, sv r) {
  auto times = [&](sv x) {
    if (b.empty()) {
      Emit_MOVF(x, To_W);
      Emit_MULLW(k);
    } else {
      Emit_MOVF(x, To_W);
      Emit_MULWF(b);
    }
  };
  auto times_w = [&](sv x) {  // W holds the byte factor already
    if (b.empty()) {
      Emit_MOVLW(k);
    } else {
      Emit_MOVF(b, To_W);
    }
    Emit_MULWF(x);
  };
  if (Same_place(r, a)) {
    times(H(r, 3));
    Emit_MOVFF(PRODL, H(r, 3));
    times(H(r, 2));
    Emit_MOVFF(PRODL, H(r, 2));
    Emit_MOVF(PRODH, To_W);
    Emit_ADDWF(H(r, 3), To_F);
    times(H(r, 1));
    Emit_MOVFF(PRODL, H(r, 1));
    Emit_MOVF(PRODH, To_W);
    Emit_ADDWF(H(r, 2), To_F);
    Emit_MOVLW("0");
    Emit_ADDWFC(H(r, 3), To_F);
    times(r);
    Emit_MOVFF(PRODL, r);
    Emit_MOVF(PRODH, To_W);
    Emit_ADDWF(H(r, 1), To_F);
    Emit_MOVLW("0");
    Emit_ADDWFC(H(r, 2), To_F);
    Emit_ADDWFC(H(r, 3), To_F);
    return;
  }
  times_w(H(a, 2));
  Emit_MOVFF(PRODL, H(r, 2));
  Emit_MOVFF(PRODH, H(r, 3));
  Emit_MULWF(H(a, 3));
  Emit_MOVF(PRODL, To_W);
  Emit_ADDWF(H(r, 3), To_F);
  times_w(a);
  Emit_MOVFF(PRODL, r);
  Emit_MOVFF(PRODH, H(r, 1));
  Emit_MULWF(H(a, 1));
  Emit_MOVF(PRODL, To_W);
  Emit_ADDWF(H(r, 1), To_F);
  Emit_MOVF(PRODH, To_W);
  Emit_ADDWFC(H(r, 2), To_F);
  Emit_MOVLW("0");
  Emit_ADDWFC(H(r, 3), To_F);
}

void Dword_byte_dword(sv, const Operation_places& q) {
  Dword_byte_into_dword(q.a, q.b, {}, q.r);
}

// The dword r shifted left one place (Clrc first), in place.
void Double_dword(sv r) {
  Emit_CLRC();
  for (int j = 0; j < 4; ++j) Emit_RLCF(H(r, j), To_F);
}

// A byte times a constant into a dword: the special values, else the routine.
void Byte_constant_dword(sv sig, const Operation_places& q) {
  const sv a = sig[0] == 'C' ? q.b : q.a;
  const sv k = sig[0] == 'C' ? q.a : q.b;
  const sv r = q.r;
  const uint32_t v = Constant_bits(k);
  if (v == 0) {
    Move_CD("0", r);
  } else if (v == 1) {
    Move_BD(a, r);
  } else if (v < 256) {
    Emit_MOVF(a, To_W);
    Emit_MULLW(std::to_string(v));
    Emit_MOVFF(PRODL, r);
    Emit_MOVFF(PRODH, H(r, 1));
    Emit_CLRF(H(r, 2));
    Emit_CLRF(H(r, 3));
  } else if (v == 256) {
    Emit_CLRF(H(r, 3));
    Emit_CLRF(H(r, 2));
    Emit_MOVF(a, To_W);
    Emit_MOVWF(H(r, 1));
    Emit_CLRF(r);
  } else if (v == 512 || v == 1024 || v == 2048 || v == 4096 || v == 8192 || v == 16384 || v == 32768) {
    Emit_MOVF(a, To_W);
    Emit_MULLW(std::to_string(v / 256));
    Emit_MOVFF(PRODL, H(r, 1));
    Emit_MOVFF(PRODH, H(r, 2));
    Emit_CLRF(H(r, 3));
    Emit_CLRF(r);
  } else {
    By_routine(sig, q);
  }
}

// A word or dword times a constant 0 or 1 into a dword; other constants by the routine.
void Wide_constant_dword(sv sig, const Operation_places& q) {
  const bool first = sig[0] == 'C';
  const char letter = first ? sig[1] : sig[0];
  const sv x = first ? q.b : q.a;
  const uint32_t v = Constant_bits(first ? q.a : q.b);
  if (v == 0) {
    Move_CD("0", q.r);
  } else if (v == 1) {
    if (letter == 'W') {
      Move_WD(x, q.r);
    } else {
      Move_DD(x, q.r);
    }
  } else {
    By_routine(sig, q);
  }
}

// A dword times a constant into a dword: byte moves for 256 and 65536, shifts for 2 and 4, the
// byte-times-dword chain for other constants below 256, else the routine.
void Dword_constant_dword(sv sig, const Operation_places& q) {
  const sv a = sig[0] == 'C' ? q.b : q.a;
  const sv k = sig[0] == 'C' ? q.a : q.b;
  const sv r = q.r;
  const uint32_t v = Constant_bits(k);
  if (v == 0) {
    Move_CD("0", r);
  } else if (v == 1) {
    Move_DD(a, r);
  } else if (v == 2 || v == 4) {
    Move_DD(a, r);
    Double_dword(r);
    if (v == 4) Double_dword(r);
  } else if (v == 256 || v == 65536) {
    const int by = v == 256 ? 1 : 2;
    // Top byte first, so that in place no byte is overwritten before it is read.
    for (int j = 3; j >= 0; --j) {
      if (j >= by) {
        Move_BB(H(a, j - by), H(r, j));
      } else {
        Emit_CLRF(H(r, j));
      }
    }
  } else if (v < 256) {
    Dword_byte_into_dword(a, {}, std::to_string(v), r);
  } else {
    By_routine(sig, q);
  }
}

// clang-format off
constexpr Member_rule kRules[] = {
    Generated("Multiply_BBA", Inline),
    Generated("Multiply_BBB", Inline),
    Generated("Multiply_BBT", Inline),
    Generated("Multiply_BBW", Inline),
    Generated("Multiply_BBD", Byte_byte_dword),
    Generated("Multiply_BCA", Inline),
    Generated("Multiply_BCB", Constant_product),
    Generated("Multiply_BCT", Inline),
    Generated("Multiply_BCW", Constant_product),
    Generated("Multiply_BCD", Byte_constant_dword),
    Generated("Multiply_BTA", Inline),
    Generated("Multiply_BTB", Inline),
    Generated("Multiply_BTT", Inline),
    Generated("Multiply_BTW", Inline),
    Generated("Multiply_BTD", By_routine),
    Generated("Multiply_BWA", Inline),
    Generated("Multiply_BWB", Inline),
    Generated("Multiply_BWT", Inline),
    Generated("Multiply_BWW", Inline),
    Generated("Multiply_BWD", Byte_word_dword),

    Generated("Multiply_CBA", Inline),
    Generated("Multiply_CBB", Constant_product),
    Generated("Multiply_CBT", Inline),
    Generated("Multiply_CBW", Constant_product),
    Generated("Multiply_CBD", Byte_constant_dword),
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
    Generated("Multiply_CWW", Constant_product),
    Generated("Multiply_CWD", Wide_constant_dword),
    Generated("Multiply_CDD", Dword_constant_dword),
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

    Generated("Multiply_WCA", Inline),
    Generated("Multiply_WCB", Inline),
    Generated("Multiply_WCT", Inline),
    Generated("Multiply_WCW", Constant_product),
    Generated("Multiply_WCD", Wide_constant_dword),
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
    Generated("Multiply_DBD", Dword_byte_dword),
    Generated("Multiply_DCD", Dword_constant_dword),
    Generated("Multiply_DTD", By_routine),
    Generated("Multiply_DWD", By_routine),
    Generated("Multiply_DDD", By_routine),
    Mirror("Multiply_WBD", "Multiply_BWD"),
    Mirror("Multiply_BDD", "Multiply_DBD"),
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
