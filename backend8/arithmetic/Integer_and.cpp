// The integer AND unit (see Integer_and.h): one member per integer signature, on the member
// frame of the addition unit. An AND never carries, so a wider result gets its higher bytes
// cleared, and a bit operand enters as the value 0 or 1. A constant is used in two forms: its own
// text t, written unchanged after Movlw or Andlw (the assembler keeps the low byte), and its bytes
// k0, k1 (or bit 0 alone) as decimal text.
//
// The design choice a reader needs: constant masks that clear a single bit of a register the
// result already is become one Bcf, and masks that keep a byte whole become nothing or a plain
// move; every other mask goes through W. Unlike the addition unit, the members with a bit as
// first operand have sequences of their own rather than calling their mirrors.
#include "backend8/arithmetic/Integer_and.h"

#include "backend8/arithmetic/Logic_rules.h"
#include "backend8/arithmetic/Member_rules.h"

#include <string>

#include "backend8/arithmetic/Integer_maths.h"
#include "backend8/arithmetic/Member_support.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"

namespace b8 {

using sv = std::string_view;

namespace {

// Movf x,W; Andwf y,W.
void And_into_W(sv x, sv y) {
  Emit_MOVF(x, To_W);
  Emit_ANDWF(y, To_W);
}

// The number (0 to 7) of the one clear bit of a byte mask, or -1.
int Single_clear_bit(uint32_t v) {
  for (int j = 0; j < 8; ++j) {
    if (v == (255u & ~(1u << j))) return j;
  }
  return -1;
}

// The number of the one set bit of a byte mask (1, 2, 4 ... 128), or -1.
int Single_set_bit(uint32_t v) {
  for (int j = 0; j < 8; ++j) {
    if (v == (1u << j)) return j;
  }
  return -1;
}

std::string Bit0_text(sv k) {
  return (Constant_bits(k) & 1u) != 0 ? "1" : "0";
}

// Movf x,W; Andlw 1; Btfss t.n; Clrw: W = bit 0 of x when the bit is set, else 0.
void Byte_and_bit(sv x, sv t, uint8_t n) {
  Emit_MOVF(x, To_W);
  Emit_ANDLW("1");
  Emit_BTFSS_after_bank_select(t, n);
  Emit_CLRW();
}

// Movlw (bit 0 of k); Btfss t.n; Clrw.
void Constant_and_bit(sv k, sv t, uint8_t n) {
  Emit_MOVLW(Bit0_text(k));
  Emit_BTFSS_after_bank_select(t, n);
  Emit_CLRW();
}

std::string Constant_and(sv k, sv l) {
  return Signed_text(Constant_bits(k) & Constant_bits(l));
}

}  // namespace

// --- Byte, word and bit operands with results A, B, T, W ---

void And_BBA(sv a, sv b) {
  And_into_W(a, b);
}

void And_BBB(sv a, sv b, sv r) {
  Emit_MOVF(b, To_W);
  if (Same_place(r, a)) {
    Emit_ANDWF(r, To_F);
    return;
  }
  Emit_ANDWF(a, To_W);
  Emit_MOVWF(r);
}

void And_BBT(sv a, sv b, sv r, uint8_t p) {
  And_into_W(a, b);
  Move_AT(r, p);
}

void And_BBW(sv a, sv b, sv r) {
  And_into_W(a, b);
  Move_AW(r);
}

void And_BCA(sv a, sv k) {
  Emit_MOVF(a, To_W);
  Emit_ANDLW(k);
}

void And_BCB(sv a, sv k, sv r) {
  const uint32_t v = Constant_bits(k);
  if (Same_place(r, a)) {
    if (v == 255) return;
    const int clear = Single_clear_bit(v);
    if (clear >= 0) {
      Emit_BCF_after_bank_select(r, clear);
    } else if (Is_WREG(a)) {
      Emit_ANDLW(k);
    } else {
      Emit_MOVLW(k);
      Emit_ANDWF(a, To_F);
    }
    return;
  }
  if (v == 255) {
    Move_BB(a, r);
  } else if (Is_WREG(a)) {
    Emit_ANDLW(k);
    Emit_MOVWF(r);
  } else if (Is_WREG(r)) {
    Emit_MOVLW(k);
    Emit_ANDWF(a, To_W);
  } else {
    Emit_MOVLW(k);
    Emit_ANDWF(a, To_W);
    Emit_MOVWF(r);
  }
}

void And_BCT(sv a, sv k, sv r, uint8_t p) {
  const uint32_t v = Constant_bits(k);
  if (v == 0) {
    Move_CT("0", r, p);
    return;
  }
  const int bit = Single_set_bit(v);
  if (bit >= 0) {
    Move_TT(a, bit, r, p);
    return;
  }
  Emit_MOVLW(Bit0_text(k));
  Emit_ANDWF(a, To_W);
  Bit_from_not_zero(r, p);
}

void And_BCW(sv a, sv k, sv r) {
  Split_word_constant(k);
  Emit_MOVLW(Constant_low_text);
  Emit_ANDWF(a, To_W);
  Move_AW(r);
}

void And_BTA(sv a, sv b, uint8_t n) {
  Byte_and_bit(a, b, n);
}
void And_BTB(sv a, sv b, uint8_t n, sv r) {
  Byte_and_bit(a, b, n);
  Emit_MOVWF(r);
}
void And_BTT(sv a, sv b, uint8_t n, sv r, uint8_t p) {
  Byte_and_bit(a, b, n);
  Bit_from_not_zero(r, p);
}
void And_BTW(sv a, sv b, uint8_t n, sv r) {
  Byte_and_bit(a, b, n);
  Move_AW(r);
}

void And_BWA(sv a, sv b) {
  And_into_W(a, b);
}

void And_BWB(sv a, sv b, sv r) {
  if (Same_place(r, a)) {
    Emit_MOVF(b, To_W);
    Emit_ANDWF(a, To_F);
    return;
  }
  And_into_W(a, b);
  Emit_MOVWF(r);
}

void And_BWT(sv a, sv b, sv r, uint8_t p) {
  And_into_W(a, b);
  Move_AT(r, p);
}

void And_BWW(sv a, sv b, sv r) {
  Emit_MOVF(a, To_W);
  if (Same_place(r, b)) {
    Emit_ANDWF(r, To_F);
    Emit_CLRF(Byte_name(r, 1));
    return;
  }
  Emit_ANDWF(b, To_W);
  Move_AW(r);
}

void And_CBA(sv k, sv b) {
  Emit_MOVLW(k);
  Emit_ANDWF(b, To_W);
}

void And_CBB(sv k, sv b, sv r) {
  Emit_MOVLW(k);
  if (Same_place(r, b)) {
    Emit_ANDWF(b, To_F);
    return;
  }
  Emit_ANDWF(b, To_W);
  Emit_MOVWF(r);
}

void And_CBT(sv k, sv b, sv r, uint8_t p) {
  Emit_MOVLW(Bit0_text(k));
  Emit_ANDWF(b, To_W);
  Bit_from_not_zero(r, p);
}

void And_CBW(sv k, sv b, sv r) {
  Split_word_constant(k);
  Emit_MOVLW(Constant_low_text);
  Emit_ANDWF(b, To_W);
  Move_AW(r);
}

void And_CCA(sv k, sv l) {
  Move_CA(Constant_and(k, l));
}
void And_CCB(sv k, sv l, sv r) {
  Move_CB(Constant_and(k, l), r);
}
void And_CCT(sv k, sv l, sv r, uint8_t p) {
  Move_CT(Constant_and(k, l), r, p);
}
void And_CCW(sv k, sv l, sv r) {
  Move_CW(Constant_and(k, l), r);
}

void And_CTA(sv k, sv b, uint8_t n) {
  Constant_and_bit(k, b, n);
}
void And_CTB(sv k, sv b, uint8_t n, sv r) {
  Constant_and_bit(k, b, n);
  Emit_MOVWF(r);
}
void And_CTT(sv k, sv b, uint8_t n, sv r, uint8_t p) {
  if ((Constant_bits(k) & 1u) != 0) {
    Move_TT(b, n, r, p);
  } else {
    Emit_BCF_after_bank_select(r, p);
  }
}
void And_CTW(sv k, sv b, uint8_t n, sv r) {
  Constant_and_bit(k, b, n);
  Move_AW(r);
}

void And_CWA(sv k, sv b) {
  Emit_MOVLW(k);
  Emit_ANDWF(b, To_W);
}

void And_CWB(sv k, sv b, sv r) {
  Emit_MOVLW(k);
  Emit_ANDWF(b, To_W);
  Emit_MOVWF(r);
}

void And_CWT(sv k, sv b, sv r, uint8_t p) {
  Emit_MOVLW(Bit0_text(k));
  Emit_ANDWF(b, To_W);
  Bit_from_not_zero(r, p);
}

void And_CWW(sv k, sv b, sv r) {
  Split_word_constant(k);
  const std::string low = Constant_low_text;
  const std::string high = Constant_high_text;
  Emit_MOVLW(low);
  if (Same_place(r, b)) {
    Emit_ANDWF(r, To_F);
    Emit_MOVLW(high);
    Emit_ANDWF(Byte_name(r, 1), To_F);
    return;
  }
  Emit_ANDWF(b, To_W);
  Emit_MOVWF(r);
  Emit_MOVLW(high);
  Emit_ANDWF(Byte_name(b, 1), To_W);
  Emit_MOVWF(Byte_name(r, 1));
}

void And_TBA(sv a, uint8_t n, sv b) {
  Byte_and_bit(b, a, n);
}
void And_TBB(sv a, uint8_t n, sv b, sv r) {
  Byte_and_bit(b, a, n);
  Emit_MOVWF(r);
}
void And_TBT(sv a, uint8_t n, sv b, sv r, uint8_t p) {
  Byte_and_bit(b, a, n);
  Bit_from_not_zero(r, p);
}
void And_TBW(sv a, uint8_t n, sv b, sv r) {
  Byte_and_bit(b, a, n);
  Move_AW(r);
}

void And_TCA(sv a, uint8_t n, sv k) {
  Constant_and_bit(k, a, n);
}
void And_TCB(sv a, uint8_t n, sv k, sv r) {
  Constant_and_bit(k, a, n);
  Emit_MOVWF(r);
}
void And_TCT(sv a, uint8_t n, sv k, sv r, uint8_t p) {
  if ((Constant_bits(k) & 1u) != 0) {
    Move_TT(a, n, r, p);
  } else {
    Emit_BCF_after_bank_select(r, p);
  }
}
void And_TCW(sv a, uint8_t n, sv k, sv r) {
  Constant_and_bit(k, a, n);
  Move_AW(r);
}

void And_TTA(sv a, uint8_t n, sv b, uint8_t m) {
  Emit_MOVLW("1");
  Emit_BTFSS_after_bank_select(a, n);
  Emit_CLRW();
  Emit_BTFSS_after_bank_select(b, m);
  Emit_CLRW();
}
void And_TTT(sv a, uint8_t n, sv b, uint8_t m, sv r, uint8_t p) {
  // W counts the clear bits: the result bit is set exactly when it counted none.
  Emit_CLRW();
  Emit_BTFSS_after_bank_select(a, n);
  Emit_ADDLW("1");
  Emit_BTFSS_after_bank_select(b, m);
  Emit_ADDLW("1");
  Select_bank_before_skip(r);
  Emit_SKPNZ();
  Emit_BSF(r, p);
  Emit_SKPZ();
  Emit_BCF(r, p);
}

void And_TTW(sv a, uint8_t n, sv b, uint8_t m, sv r) {
  And_TTA(a, n, b, m);
  Move_AW(r);
}

void And_TWA(sv a, uint8_t n, sv b) {
  Byte_and_bit(b, a, n);
}
void And_TWB(sv a, uint8_t n, sv b, sv r) {
  Byte_and_bit(b, a, n);
  Emit_MOVWF(r);
}
void And_TWT(sv a, uint8_t n, sv b, sv r, uint8_t p) {
  Byte_and_bit(b, a, n);
  Bit_from_not_zero(r, p);
}

void And_TWW(sv a, uint8_t n, sv b, sv r) {
  Emit_CLRW();
  Emit_BTFSC_after_bank_select(a, n);
  Emit_MOVLW("1");
  if (Same_place(r, b)) {
    Emit_ANDWF(r, To_F);
    Emit_CLRF(Byte_name(r, 1));
    return;
  }
  Emit_ANDWF(b, To_W);
  Move_AW(r);
}

void And_WBA(sv a, sv b) {
  And_into_W(b, a);
}

void And_WBB(sv a, sv b, sv r) {
  if (Same_place(r, b)) {
    Emit_MOVF(a, To_W);
    Emit_ANDWF(b, To_F);
    return;
  }
  And_into_W(b, a);
  Emit_MOVWF(r);
}

void And_WBT(sv a, sv b, sv r, uint8_t p) {
  And_into_W(b, a);
  Move_AT(r, p);
}

void And_WBW(sv a, sv b, sv r) {
  Emit_MOVF(b, To_W);
  if (Same_place(r, a)) {
    Emit_ANDWF(r, To_F);
    Emit_CLRF(Byte_name(r, 1));
    return;
  }
  Emit_ANDWF(a, To_W);
  Move_AW(r);
}

void And_WCA(sv a, sv k) {
  Emit_MOVLW(k);
  Emit_ANDWF(a, To_W);
}

void And_WCB(sv a, sv k, sv r) {
  const uint32_t v = Constant_bits(k);
  if (v == 255) {
    Emit_MOVF(a, To_W);
    Emit_MOVWF(r);
    return;
  }
  Emit_MOVLW(Byte_of(v, 0));
  Emit_ANDWF(a, To_W);
  Emit_MOVWF(r);
}

void And_WCT(sv a, sv k, sv r, uint8_t p) {
  Emit_MOVLW(Bit0_text(k));
  Emit_ANDWF(a, To_W);
  Bit_from_not_zero(r, p);
}

void And_WCW(sv a, sv k, sv r) {
  const uint32_t v = Constant_bits(k);
  const uint32_t k0 = Byte_of(v, 0);
  const uint32_t k1 = Byte_of(v, 1);
  if (!Same_place(r, a)) {
    if (v == 255) {
      Move_BB(a, r);
      Emit_MOVF(Byte_name(a, 1), To_W);
      Emit_ANDLW("0");
      Emit_MOVWF(Byte_name(r, 1));
    } else if (v == 65535) {
      Move_BB(a, r);
      Move_BB(Byte_name(a, 1), Byte_name(r, 1));
    } else {
      Emit_MOVLW(k0);
      Emit_ANDWF(a, To_W);
      Emit_MOVWF(r);
      Emit_MOVLW(k1);
      Emit_ANDWF(Byte_name(a, 1), To_W);
      Emit_MOVWF(Byte_name(r, 1));
    }
    return;
  }
  const std::string& rH = Byte_name(r, 1);
  if (v == 65535) return;
  // One bit of the low byte clear (the high byte kept whole).
  if ((v >> 8) == 255u && Single_clear_bit(v & 255u) >= 0) {
    Emit_BCF_after_bank_select(r, Single_clear_bit(v & 255u));
    return;
  }
  // One bit of the high byte clear (the low byte kept whole).
  if ((v & 255u) == 255u && v <= 65535u && Single_clear_bit(v >> 8) >= 0) {
    Emit_BCF_after_bank_select(rH, Single_clear_bit(v >> 8));
    return;
  }
  if (v <= 255u && Single_clear_bit(v) >= 0) {
    Emit_BCF_after_bank_select(r, Single_clear_bit(v));
    Emit_MOVLW("0");
    Emit_ANDWF(rH, To_F);
    return;
  }
  if (v == 255) {
    Emit_MOVLW("0");
    Emit_ANDWF(rH, To_F);
    return;
  }
  // 0xFF00 with one bit of the high byte clear: the low byte cleared.
  if ((v & 255u) == 0 && v <= 65535u && Single_clear_bit(v >> 8) >= 0) {
    Emit_MOVLW("0");
    Emit_ANDWF(r, To_F);
    Emit_BCF_after_bank_select(rH, Single_clear_bit(v >> 8));
    return;
  }
  Emit_MOVLW(k0);
  Emit_ANDWF(r, To_F);
  Emit_MOVLW(k1);
  Emit_ANDWF(rH, To_F);
}

void And_WTA(sv a, sv b, uint8_t n) {
  Byte_and_bit(a, b, n);
}
void And_WTB(sv a, sv b, uint8_t n, sv r) {
  Byte_and_bit(a, b, n);
  Emit_MOVWF(r);
}
void And_WTT(sv a, sv b, uint8_t n, sv r, uint8_t p) {
  Byte_and_bit(a, b, n);
  Bit_from_not_zero(r, p);
}

void And_WTW(sv a, sv b, uint8_t n, sv r) {
  Emit_CLRW();
  Emit_BTFSC_after_bank_select(b, n);
  Emit_MOVLW("1");
  if (Same_place(r, a)) {
    Emit_ANDWF(r, To_F);
    Emit_CLRF(Byte_name(r, 1));
    return;
  }
  Emit_ANDWF(a, To_W);
  Move_AW(r);
}

void And_WWA(sv a, sv b) {
  And_into_W(a, b);
}

void And_WWB(sv a, sv b, sv r) {
  And_into_W(a, b);
  Emit_MOVWF(r);
}

void And_WWT(sv a, sv b, sv r, uint8_t p) {
  And_into_W(a, b);
  Move_AT(r, p);
}

void And_WWW(sv a, sv b, sv r) {
  if (Same_place(r, a) || Same_place(r, b)) {
    const sv other = Same_place(r, a) ? b : a;
    Emit_MOVF(other, To_W);
    Emit_ANDWF(r, To_F);
    Emit_MOVF(Byte_name(other, 1), To_W);
    Emit_ANDWF(Byte_name(r, 1), To_F);
    return;
  }
  And_into_W(a, b);
  Emit_MOVWF(r);
  Emit_MOVF(Byte_name(a, 1), To_W);
  Emit_ANDWF(Byte_name(b, 1), To_W);
  Emit_MOVWF(Byte_name(r, 1));
}

// --- Dword operands with result A ---

// --- Dword results and dword operands ---

namespace {
// Clrf rHH; Clrf rHHH after a word result.
void Clear_top_word(sv r) {
  Emit_CLRF(Byte_name(r, 2));
  Emit_CLRF(Byte_name(r, 3));
}
}  // namespace

void And_BBD(sv a, sv b, sv r) {
  And_BBA(a, b);
  Move_AD(r);
}
void And_BCD(sv a, sv k, sv r) {
  And_BCA(a, k);
  Move_AD(r);
}
void And_BTD(sv a, sv b, uint8_t n, sv r) {
  And_BTA(a, b, n);
  Move_AD(r);
}
void And_BWD(sv a, sv b, sv r) {
  And_BWA(a, b);
  Move_AD(r);
}

void And_BDD(sv a, sv b, sv r) {
  And_BWA(a, b);
  Move_AD(r);
}

void And_CCD(sv k, sv l, sv r) {
  Move_CD(Unsigned_text(Constant_bits(k) & Constant_bits(l)), r);
}
void And_CTD(sv k, sv b, uint8_t n, sv r) {
  And_CTA(k, b, n);
  Move_AD(r);
}
void And_CWD(sv k, sv b, sv r) {
  And_CWW(k, b, r);
  Clear_top_word(r);
}

void And_CDD(sv k, sv b, sv r) {
  const uint32_t v = Constant_bits(k);
  if (v <= 255u) {
    Emit_MOVLW(k);
    Emit_ANDWF(b, To_W);
    Move_AD(r);
    return;
  }
  if (v <= 65535u) {
    And_CWW(k, b, r);
    Clear_top_word(r);
    return;
  }
  for (int j = 0; j <= 3; ++j) {
    Emit_MOVLW(Byte_of(v, j));
    Emit_ANDWF(Byte_name(b, j), To_W);
    Emit_MOVWF(Byte_name(r, j));
  }
}

void And_TBD(sv a, uint8_t n, sv b, sv r) {
  And_TBA(a, n, b);
  Move_AD(r);
}
void And_TCD(sv a, uint8_t n, sv k, sv r) {
  And_TCA(a, n, k);
  Move_AD(r);
}
void And_TTD(sv a, uint8_t n, sv b, uint8_t m, sv r) {
  And_TTA(a, n, b, m);
  Move_AD(r);
}
void And_TWD(sv a, uint8_t n, sv b, sv r) {
  And_TWW(a, n, b, r);
  Clear_top_word(r);
}

void And_WWD(sv a, sv b, sv r) {
  And_WWW(a, b, r);
  Clear_top_word(r);
}

void And_WDD(sv a, sv b, sv r) {
  And_WWW(a, b, r);
  Clear_top_word(r);
}

// --- Bit and dword operands ---

void And_TDD(sv a, uint8_t n, sv b, sv r) {
  And_TWW(a, n, b, r);
  Clear_top_word(r);
}

void And_DTD(sv a, sv b, uint8_t n, sv r) {
  And_WTW(a, b, n, r);
  Clear_top_word(r);
}

// --- Dword with constant, word and dword ---

void And_DDD(sv a, sv b, sv r) {
  if (Same_place(r, a) || Same_place(r, b)) {
    const sv other = Same_place(r, a) ? b : a;
    for (int j = 0; j <= 3; ++j) {
      Emit_MOVF(Byte_name(other, j), To_W);
      Emit_ANDWF(Byte_name(r, j), To_F);
    }
    return;
  }
  for (int j = 0; j <= 3; ++j) {
    Emit_MOVF(Byte_name(b, j), To_W);
    Emit_ANDWF(Byte_name(a, j), To_W);
    Emit_MOVWF(Byte_name(r, j));
  }
}

// --- The rule table: the TTB member stores TTA's result; the rows of a dword operand are the
// logic units' shared rows (Logic_rules.cpp) ---

namespace {

constexpr Member_rule kRules[] = {
    Stored("And_TTB", "And_TTA"),
};

}  // namespace

const Member_table& And_members() {
  static const Member_table t = [] {
    Member_table table{};
    B8_AND_OWN(B8_OWN_MEMBER, And)
    Apply_member_rules(table, kRules);
    Apply_member_rules(table, Logic_shared_rules());
    return table;
  }();
  return t;
}

}  // namespace b8
