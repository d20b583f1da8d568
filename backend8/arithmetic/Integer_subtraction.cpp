// The integer subtraction unit (see Integer_subtraction.h). The borrow runs upward through C
// (C = 1 means no borrow): the low byte with Subwf, Sublw or an added two's complement, the bytes
// above with Subwfb, Subfwb or Addwfc; Movf, Movwf, Movlw, Clrf and the bit instructions leave C
// alone, so they may stand between the steps. A missing operand byte counts as zero. Subtracting
// 1 is Decf and subtracting 255 is Incf (x - 255 = x + 1 modulo 256). Members whose result may be
// operand 1 (operand 2 for a constant or word minus a dword) compare the addresses and then work
// on the result's own bytes.
//
// The design choice a reader needs: a dword result from byte or word operands is sign-extended
// from the last borrow, so that it holds the 32-bit two's complement of a negative difference;
// a bit operand as the only dword partner goes into the scratch byte QB_SV5 and the byte member
// does the rest. A wide constant is reduced to the width the member works at (the low byte, the
// low word, or the whole 32 bits).
#include "backend8/arithmetic/Integer_subtraction.h"

#include <string>

#include "backend8/arithmetic/Member_rules.h"
#include "backend8/arithmetic/Member_support.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"

namespace b8 {

using sv = std::string_view;

namespace {

std::string H(sv x, int j) {
  return Byte_name(x, j);
}

void Literal(uint32_t v) {
  Emit_MOVLW(std::to_string(v));
}

// The byte just computed into rx is 0 or 255 from the last borrow: Movlw 0, Clrf x, Subwfb x,1.
void Borrow_into(sv x) {
  Literal(0);
  Emit_CLRF(x);
  Emit_SUBWFB(x, To_F);
}

// The top byte copies bit 7 of the byte below it (the sign step): Clrf top, then a decrement when
// bit 7 is set. A skip may not stand in front of a bank switch, so with the two bytes in
// different banks the decrement is branched around.
void Sign_step(sv below, sv top) {
  Emit_CLRF(top);
  if (Same_bank(below, top)) {
    Emit_BTFSC_after_bank_select(below, 7);
    Emit_DECF(top, To_F);
    return;
  }
  ++State.Label_counter;
  const std::string label = "QB_S_LBL" + std::to_string(State.Label_counter);
  Emit_BTFSS_after_bank_select(below, 7);
  Emit_pseudo_BRA(label);
  Emit_DECF(top, To_F);
  Emit_label(label);
  if (!State.All_variables_in_bank_0) Reset_bank();
}

// Result bit = the inverse of bit t (for an odd constant minus or plus a bit): DC carries the
// inverted bit across the bank switch to the result.
void Inverse_bit_through_dc(sv t, uint8_t n, sv r, uint8_t p) {
  Emit_CLRDC();
  Emit_BTFSS_after_bank_select(t, n);
  Emit_SETDC();
  Select_bank_before_skip(r);
  Emit_SKPNDC();
  Emit_BSF(r, p);
  Emit_SKPDC();
  Emit_BCF(r, p);
}

// Constant minus a bit, or a bit minus a constant, into a bit: the parity of the difference.
void Constant_and_bit_into_bit(uint32_t k, sv t, uint8_t n, sv r, uint8_t p) {
  if ((k & 1u) == 0) {
    Move_TT(t, n, r, p);
  } else {
    Inverse_bit_through_dc(t, n, r, p);
  }
}

// The difference of two constants, as the constant movers take it.
std::string Folded(sv a, sv b) {
  return Signed_text(Constant_bits(a) - Constant_bits(b));
}

}  // namespace

// --- Results in W, a byte or a bit ---

void Subtraction_BBA(sv a, sv b) {
  Emit_MOVF(b, To_W);
  Emit_SUBWF(a, To_W);
}

void Subtraction_BBB(sv a, sv b, sv r) {
  if (Same_place(r, a)) {
    Emit_MOVF(b, To_W);
    Emit_SUBWF(r, To_F);
    return;
  }
  Subtraction_BBA(a, b);
  Emit_MOVWF(r);
}

void Subtraction_BBT(sv a, sv b, sv r, uint8_t p) {
  Subtraction_BBA(a, b);
  Move_AT(r, p);
}

void Subtraction_BCA(sv a, sv k) {
  const uint32_t k0 = Constant_bits(k) & 255u;
  if (k0 == 1) {
    Emit_DECF(a, To_W);
  } else if (k0 == 255) {
    Emit_INCF(a, To_W);
  } else if (Is_WREG(a)) {
    if (k0 != 0) Emit_ADDLW(std::to_string(256u - k0));
  } else {
    Literal(k0);
    Emit_SUBWF(a, To_W);
  }
}

void Subtraction_BCB(sv a, sv k, sv r) {
  const uint32_t k0 = Constant_bits(k) & 255u;
  if (Same_place(r, a)) {
    if (k0 == 0) return;
    if (k0 == 1) {
      Emit_DECF(r, To_F);
    } else if (k0 == 255) {
      Emit_INCF(r, To_F);
    } else if (Is_WREG(a)) {
      Emit_ADDLW(std::to_string(256u - k0));
    } else {
      Literal(k0);
      Emit_SUBWF(r, To_F);
    }
    return;
  }
  if (k0 == 0) {
    Move_BB(a, r);
  } else if (k0 == 1) {
    Emit_DECF(a, To_W);
    Emit_MOVWF(r);
  } else if (k0 == 255) {
    Emit_INCF(a, To_W);
    Emit_MOVWF(r);
  } else if (Is_WREG(a)) {
    Emit_MOVWF(r);
    Literal(k0);
    Emit_SUBWF(r, To_F);
  } else {
    Literal(k0);
    Emit_SUBWF(a, To_W);
    Emit_MOVWF(r);
  }
}

// Movlw k would overwrite operand 1 when it is WREG: then W minus k is an Addlw.
void Subtraction_BCT(sv a, sv k, sv r, uint8_t p) {
  if (Is_WREG(a)) {
    Subtraction_BCA(a, k);
  } else {
    Literal(Constant_bits(k) & 255u);
    Emit_SUBWF(a, To_W);
  }
  Move_AT(r, p);
}

void Subtraction_WCA(sv a, sv k) {
  const uint32_t v = Constant_bits(k) & 0xFFFFu;
  const uint32_t lo = v & 255u;
  if (v == 1) {
    Emit_DECF(a, To_W);
  } else if (v == 255) {
    Emit_INCF(a, To_W);
  } else if (v != 0 && (v < 256 || lo != 0)) {
    Literal(lo);
    Emit_SUBWF(a, To_W);
  } else {
    Emit_MOVF(a, To_W);
  }
}

void Subtraction_WCB(sv a, sv k, sv r) {
  const uint32_t v = Constant_bits(k) & 0xFFFFu;
  const uint32_t lo = v & 255u;
  if (v == 1) {
    Emit_DECF(a, To_W);
    Emit_MOVWF(r);
  } else if (v == 255) {
    Emit_INCF(a, To_W);
    Emit_MOVWF(r);
  } else if (v != 0 && (v < 256 || lo != 0)) {
    Literal(lo);
    Emit_SUBWF(a, To_W);
    Emit_MOVWF(r);
  } else {
    Move_BB(a, r);
  }
}

void Subtraction_BTA(sv a, sv t, uint8_t n) {
  Emit_MOVF(a, To_W);
  Emit_BTFSC_after_bank_select(t, n);
  Emit_ADDLW("255");
}

void Subtraction_BTT(sv a, sv t, uint8_t n, sv r, uint8_t p) {
  Subtraction_BTA(a, t, n);
  Move_AT(r, p);
}

void Subtraction_CBA(sv k, sv b) {
  Emit_MOVF(b, To_W);
  Emit_SUBLW(std::to_string(Constant_bits(k) & 255u));
}

void Subtraction_CBT(sv k, sv b, sv r, uint8_t p) {
  Subtraction_CBA(k, b);
  Move_AT(r, p);
}

void Subtraction_CCA(sv a, sv b) {
  Move_CA(Folded(a, b));
}

void Subtraction_CCB(sv a, sv b, sv r) {
  Move_CB(Folded(a, b), r);
}

void Subtraction_CCT(sv a, sv b, sv r, uint8_t p) {
  Move_CT(Folded(a, b), r, p);
}

void Subtraction_CTA(sv k, sv t, uint8_t n) {
  Literal(Constant_bits(k) & 255u);
  Emit_BTFSC_after_bank_select(t, n);
  Emit_ADDLW("255");
}

void Subtraction_CTT(sv k, sv t, uint8_t n, sv r, uint8_t p) {
  Constant_and_bit_into_bit(Constant_bits(k), t, n, r, p);
}

void Subtraction_TBA(sv t, uint8_t n, sv b) {
  Emit_COMF(b, To_W);
  Emit_ADDLW("1");
  Emit_BTFSC_after_bank_select(t, n);
  Emit_ADDLW("1");
}

// The parity of t - b equals that of t + b.
void Subtraction_TBT(sv t, uint8_t n, sv b, sv r, uint8_t p) {
  Emit_MOVF(b, To_W);
  Emit_BTFSC_after_bank_select(t, n);
  Emit_ADDLW("1");
  Move_AT(r, p);
}

void Subtraction_TCA(sv t, uint8_t n, sv k) {
  Literal((256u - (Constant_bits(k) & 255u)) & 255u);
  Emit_BTFSC_after_bank_select(t, n);
  Emit_ADDLW("1");
}

void Subtraction_TCT(sv t, uint8_t n, sv k, sv r, uint8_t p) {
  Constant_and_bit_into_bit(Constant_bits(k), t, n, r, p);
}

void Subtraction_TTA(sv t, uint8_t n, sv u, uint8_t m) {
  Emit_CLRW();
  Emit_BTFSC_after_bank_select(t, n);
  Emit_MOVLW("1");
  Emit_BTFSC_after_bank_select(u, m);
  Emit_ADDLW("255");
}

void Subtraction_TTT(sv t, uint8_t n, sv u, uint8_t m, sv r, uint8_t p) {
  Emit_CLRW();
  Emit_BTFSC_after_bank_select(t, n);
  Emit_ADDLW("1");
  Emit_BTFSC_after_bank_select(u, m);
  Emit_XORLW("1");
  Bit_from_not_zero(r, p);
}

// Bit 0 of b - t equals bit 0 of t - b.
void Subtraction_TDT(sv t, uint8_t n, sv b, sv r, uint8_t p) {
  Move_TA(t, n);
  Emit_SUBWF(b, To_W);
  Move_AT(r, p);
}

// --- Word results ---

void Subtraction_BBW(sv a, sv b, sv r) {
  Subtraction_BBA(a, b);
  Emit_MOVWF(r);
  const std::string rH = H(r, 1);
  Emit_CLRF(rH);
  Emit_SKPC();
  Emit_DECF(rH, To_F);
}

// Adds 65536 - v.
void Subtraction_BCW(sv a, sv k, sv r) {
  const uint32_t v = Constant_bits(k) & 0xFFFFu;
  const uint32_t lo = v & 255u;
  const uint32_t hi = v >> 8;
  const std::string rH = H(r, 1);
  if (v == 0) {
    Move_BW(a, r);
    return;
  }
  if (lo == 0) {
    Move_BB(a, r);
    Move_CB(std::to_string(256u - hi), rH);
    return;
  }
  Literal(256u - lo);
  Emit_ADDWF(a, To_W);
  Emit_MOVWF(r);
  Emit_CLRF(rH);
  Literal(((65536u - v) >> 8) & 255u);
  Emit_ADDWFC(rH, To_F);
}

void Subtraction_BTW(sv a, sv t, uint8_t n, sv r) {
  Emit_SETC();
  Subtraction_BTA(a, t, n);
  Emit_MOVWF(r);
  const std::string rH = H(r, 1);
  Emit_CLRF(rH);
  Emit_SKPC();
  Emit_DECF(rH, To_F);
}

void Subtraction_BWW(sv a, sv b, sv r) {
  Subtraction_BBA(a, b);
  Emit_MOVWF(r);
  Literal(0);
  Emit_SUBFWB(H(b, 1), To_W);
  Emit_MOVWF(H(r, 1));
}

void Subtraction_CBW(sv k, sv b, sv r) {
  const uint32_t v = Constant_bits(k);
  Emit_MOVF(b, To_W);
  Emit_SUBLW(std::to_string(Byte_of(v, 0)));
  Emit_MOVWF(r);
  Literal(Byte_of(v, 1));
  Emit_SKPC();
  Emit_ADDLW("255");
  Emit_MOVWF(H(r, 1));
}

void Subtraction_CCW(sv a, sv b, sv r) {
  Move_CW(Folded(a, b), r);
}

void Subtraction_CTW(sv k, sv t, uint8_t n, sv r) {
  const uint32_t v = Constant_bits(k);
  Emit_SETC();
  Literal(Byte_of(v, 0));
  Emit_BTFSC_after_bank_select(t, n);
  Emit_ADDLW("255");
  Move_AW(r);
  Literal(Byte_of(v, 1));
  Emit_SKPC();
  Emit_ADDLW("255");
  Emit_MOVWF(H(r, 1));
}

void Subtraction_CWW(sv k, sv b, sv r) {
  const uint32_t v = Constant_bits(k);
  Emit_MOVF(b, To_W);
  Emit_SUBLW(std::to_string(Byte_of(v, 0)));
  Emit_MOVWF(r);
  Literal(Byte_of(v, 1));
  Emit_SUBFWB(H(b, 1), To_W);
  Emit_MOVWF(H(r, 1));
}

// The bit plus -v; the assembler computes the two bytes of -v.
void Subtraction_TCW(sv t, uint8_t n, sv k, sv r) {
  const std::string v = std::to_string(Constant_bits(k) & 0xFFFFu);
  Emit_CLRW();
  Emit_BTFSC_after_bank_select(t, n);
  Emit_MOVLW("1");
  Emit_ADDLW("low(-" + v + ")");
  Emit_MOVWF(r);
  Emit_MOVLW("low(-(" + v + ") >> 8)");
  Emit_SKPNC();
  Emit_ADDLW("1");
  Emit_MOVWF(H(r, 1));
}

void Subtraction_TTW(sv t, uint8_t n, sv u, uint8_t m, sv r) {
  Emit_SETC();
  Subtraction_TTA(t, n, u, m);
  Emit_MOVWF(r);
  const std::string rH = H(r, 1);
  Emit_CLRF(rH);
  Emit_SKPC();
  Emit_DECF(rH, To_F);
}

void Subtraction_WBW(sv a, sv b, sv r) {
  if (Same_place(r, a)) {
    Emit_MOVF(b, To_W);
    Emit_SUBWF(r, To_F);
    Literal(0);
    Emit_SUBWFB(H(r, 1), To_F);
    return;
  }
  Subtraction_BBA(a, b);
  Emit_MOVWF(r);
  Literal(0);
  Emit_SUBWFB(H(a, 1), To_W);
  Emit_MOVWF(H(r, 1));
}

// The constant is reduced to its low word, as every member reduces a wide constant to its width.
void Subtraction_WCW(sv a, sv k, sv r) {
  const uint32_t v = Constant_bits(k) & 0xFFFFu;
  const uint32_t lo = v & 255u;
  const uint32_t hi = v >> 8;
  const bool in_place = Same_place(r, a);
  const std::string aH = H(a, 1);
  const std::string rH = H(r, 1);
  // Low byte by a one-operand instruction, the high byte minus `high` with the borrow.
  auto low_then_borrow = [&](void (*low)(sv, int), uint32_t high) {
    if (in_place) {
      low(r, To_F);
      Literal(high);
      Emit_SUBWFB(rH, To_F);
    } else {
      low(a, To_W);
      Emit_MOVWF(r);
      Literal(high);
      Emit_SUBWFB(aH, To_W);
      Emit_MOVWF(rH);
    }
  };
  const bool power_of_two_high = lo == 0 && hi >= 2 && (hi & (hi - 1)) == 0;
  if (v == 0) {
    if (!in_place) Move_WW(a, r);
  } else if (v == 1) {
    low_then_borrow(Emit_DECF, 0);
  } else if (v == 255) {
    low_then_borrow(Emit_INCF, 0);
  } else if (v == 256) {
    if (in_place) {
      Emit_DECF(rH, To_F);
    } else {
      Emit_MOVF(a, To_W);
      Emit_MOVWF(r);
      Emit_DECF(aH, To_W);
      Emit_MOVWF(rH);
    }
  } else if (v == 257 && in_place) {
    low_then_borrow(Emit_DECF, 1);
  } else if (power_of_two_high) {
    if (in_place) {
      Literal(hi);
      Emit_SUBWF(rH, To_F);
    } else {
      Emit_MOVF(a, To_W);
      Emit_MOVWF(r);
      Literal(hi);
      Emit_SUBWF(aH, To_W);
      Emit_MOVWF(rH);
    }
  } else if (v == 65535) {
    if (in_place) {
      Emit_INCF(r, To_F);
      Literal(0);
      Emit_ADDWFC(rH, To_F);
    } else {
      Emit_INCF(a, To_W);
      Emit_MOVWF(r);
      Literal(0);
      Emit_ADDWFC(aH, To_W);
      Emit_MOVWF(rH);
    }
  } else if (in_place) {
    Literal(lo);
    Emit_SUBWF(r, To_F);
    Literal(hi);
    Emit_SUBWFB(rH, To_F);
  } else {
    Literal(lo);
    Emit_SUBWF(a, To_W);
    Emit_MOVWF(r);
    Literal(hi);
    Emit_SUBWFB(aH, To_W);
    Emit_MOVWF(rH);
  }
}

void Subtraction_WTW(sv a, sv t, uint8_t n, sv r) {
  Emit_SETC();
  Subtraction_BTA(a, t, n);
  Emit_MOVWF(r);
  Emit_MOVF(H(a, 1), To_W);
  Emit_SKPC();
  Emit_ADDLW("255");
  Emit_MOVWF(H(r, 1));
}

void Subtraction_WWW(sv a, sv b, sv r) {
  if (Same_place(r, a)) {
    Emit_MOVF(b, To_W);
    Emit_SUBWF(r, To_F);
    Emit_MOVF(H(b, 1), To_W);
    Emit_SUBWFB(H(r, 1), To_F);
    return;
  }
  Subtraction_BBA(a, b);
  Emit_MOVWF(r);
  Emit_MOVF(H(b, 1), To_W);
  Emit_SUBWFB(H(a, 1), To_W);
  Emit_MOVWF(H(r, 1));
}

// --- Dword results ---

void Subtraction_BBD(sv a, sv b, sv r) {
  Subtraction_BBA(a, b);
  Emit_MOVWF(r);
  const std::string rH = H(r, 1);
  Borrow_into(rH);
  Emit_BTFSC_after_bank_select(rH, 7);
  Emit_MOVLW("255");
  Emit_MOVWF(H(r, 2));
  Emit_MOVWF(H(r, 3));
}

// Adds the two's complement of k; one Movlw serves the upper bytes that take the same byte.
void Subtraction_BCD(sv a, sv k, sv r) {
  const uint32_t kv = Constant_bits(k);
  const uint32_t c = 0u - kv;
  Literal(Byte_of(c, 0));
  Emit_ADDWF(a, To_W);
  Emit_MOVWF(r);
  for (int j = 1; j <= 3; ++j) {
    const bool load = j == 1 || (j == 2 && kv > 255) || (j == 3 && kv > 65535);
    if (load) Literal(Byte_of(c, j));
    const std::string x = H(r, j);
    Emit_CLRF(x);
    Emit_ADDWFC(x, To_F);
  }
}

void Subtraction_BWD(sv a, sv b, sv r) {
  Subtraction_BWW(a, b, r);
  const std::string rHH = H(r, 2);
  Borrow_into(rHH);
  Sign_step(rHH, H(r, 3));
}

void Subtraction_BDD(sv a, sv b, sv r) {
  Subtraction_BBA(a, b);
  Emit_MOVWF(r);
  for (int j = 1; j <= 3; ++j) {
    Literal(0);
    Emit_SUBFWB(H(b, j), To_W);
    Emit_MOVWF(H(r, j));
  }
}

void Subtraction_CBD(sv k, sv b, sv r) {
  const uint32_t kv = Constant_bits(k);
  Emit_MOVF(b, To_W);
  Emit_SUBLW(std::to_string(Byte_of(kv, 0)));
  Emit_MOVWF(r);
  for (int j = 1; j <= 3; ++j) {
    const bool load = j == 1 || (j == 2 && kv > 255) || (j == 3 && kv > 65535);
    if (load) Literal(kv <= 255 ? 0u : kv <= 65535 && j == 2 ? 0u : Byte_of(kv, j));
    const std::string x = H(r, j);
    Emit_CLRF(x);
    Emit_SUBFWB(x, To_F);
  }
}

void Subtraction_CCD(sv a, sv b, sv r) {
  Move_CD(Folded(a, b), r);
}

void Subtraction_CWD(sv k, sv b, sv r) {
  const uint32_t kv = Constant_bits(k);
  Emit_MOVF(b, To_W);
  Emit_SUBLW(std::to_string(Byte_of(kv, 0)));
  Emit_MOVWF(r);
  Literal(Byte_of(kv, 1));
  Emit_SUBFWB(H(b, 1), To_W);
  Emit_MOVWF(H(r, 1));
  const std::string rHH = H(r, 2);
  const std::string rHHH = H(r, 3);
  Literal(kv <= 65535 ? 0u : Byte_of(kv, 2));
  Emit_CLRF(rHH);
  Emit_SUBFWB(rHH, To_F);
  if (kv > 65535) Literal(Byte_of(kv, 3));
  Emit_CLRF(rHHH);
  Emit_SUBFWB(rHHH, To_F);
}

void Subtraction_CDD(sv k, sv b, sv r) {
  const uint32_t kv = Constant_bits(k);
  if (Same_place(r, b)) {
    Emit_MOVF(r, To_W);
    Emit_SUBLW(std::to_string(Byte_of(kv, 0)));
    Emit_MOVWF(r);
    for (int j = 1; j <= 3; ++j) {
      Literal(Byte_of(kv, j));
      Emit_SUBFWB(H(r, j), To_F);
    }
    return;
  }
  Emit_MOVF(b, To_W);
  Emit_SUBLW(std::to_string(Byte_of(kv, 0)));
  Emit_MOVWF(r);
  for (int j = 1; j <= 3; ++j) {
    Literal(Byte_of(kv, j));
    Emit_SUBFWB(H(b, j), To_W);
    Emit_MOVWF(H(r, j));
  }
}

void Subtraction_WBD(sv a, sv b, sv r) {
  Subtraction_BBA(a, b);
  Emit_MOVWF(r);
  Literal(0);
  Emit_SUBWFB(H(a, 1), To_W);
  Emit_MOVWF(H(r, 1));
  const std::string rHH = H(r, 2);
  Borrow_into(rHH);
  Sign_step(rHH, H(r, 3));
}

void Subtraction_WCD(sv a, sv k, sv r) {
  const uint32_t kv = Constant_bits(k);
  if (kv == 0) {
    Move_WD(a, r);
    return;
  }
  const uint32_t c = 0u - kv;
  Literal(Byte_of(c, 0));
  Emit_ADDWF(a, To_W);
  Emit_MOVWF(r);
  Literal(Byte_of(c, 1));
  Emit_ADDWFC(H(a, 1), To_W);
  Emit_MOVWF(H(r, 1));
  const std::string rHH = H(r, 2);
  const std::string rHHH = H(r, 3);
  Literal(Byte_of(c, 2));
  Emit_CLRF(rHH);
  Emit_ADDWFC(rHH, To_F);
  if (kv > 65535) Literal(Byte_of(c, 3));
  Emit_CLRF(rHHH);
  Emit_ADDWFC(rHHH, To_F);
}

void Subtraction_WWD(sv a, sv b, sv r) {
  Subtraction_BBA(a, b);
  Emit_MOVWF(r);
  Emit_MOVF(H(b, 1), To_W);
  Emit_SUBWFB(H(a, 1), To_W);
  Emit_MOVWF(H(r, 1));
  const std::string rHH = H(r, 2);
  Borrow_into(rHH);
  Sign_step(rHH, H(r, 3));
}

void Subtraction_WDD(sv a, sv b, sv r) {
  if (Same_place(r, b)) {
    Emit_MOVF(r, To_W);
    Emit_SUBWF(a, To_W);
    Emit_MOVWF(r);
    const std::string rH = H(r, 1);
    Emit_MOVF(rH, To_W);
    Emit_SUBWFB(H(a, 1), To_W);
    Emit_MOVWF(rH);
    Literal(0);
    Emit_SUBFWB(H(r, 2), To_F);
    Emit_SUBFWB(H(r, 3), To_F);
    return;
  }
  Subtraction_BBA(a, b);
  Emit_MOVWF(r);
  Emit_MOVF(H(b, 1), To_W);
  Emit_SUBWFB(H(a, 1), To_W);
  Emit_MOVWF(H(r, 1));
  for (int j = 2; j <= 3; ++j) {
    Literal(0);
    Emit_SUBFWB(H(b, j), To_W);
    Emit_MOVWF(H(r, j));
  }
}

void Subtraction_DBD(sv a, sv b, sv r) {
  if (Same_place(r, a)) {
    Emit_MOVF(b, To_W);
    Emit_SUBWF(r, To_F);
    Literal(0);
    for (int j = 1; j <= 3; ++j) Emit_SUBWFB(H(r, j), To_F);
    return;
  }
  Subtraction_BBA(a, b);
  Emit_MOVWF(r);
  for (int j = 1; j <= 3; ++j) {
    Literal(0);
    Emit_SUBWFB(H(a, j), To_W);
    Emit_MOVWF(H(r, j));
  }
}

void Subtraction_DCD(sv a, sv k, sv r) {
  const uint32_t kv = Constant_bits(k);
  const bool in_place = Same_place(r, a);
  // Bytes from `first` up: minus 0 with the borrow, in place or through W.
  auto borrow_from = [&](int first) {
    if (in_place) {
      Literal(0);
      for (int j = first; j <= 3; ++j) Emit_SUBWFB(H(r, j), To_F);
    } else {
      for (int j = first; j <= 3; ++j) {
        Literal(0);
        Emit_SUBWFB(H(a, j), To_W);
        Emit_MOVWF(H(r, j));
      }
    }
  };
  if (kv == 0) {
    if (!in_place) Move_DD(a, r);
  } else if (kv == 1 || kv == 255) {
    auto low = kv == 1 ? Emit_DECF : Emit_INCF;
    if (in_place) {
      low(r, To_F);
    } else {
      low(a, To_W);
      Emit_MOVWF(r);
    }
    borrow_from(1);
  } else if (kv == 256) {
    if (in_place) {
      Emit_DECF(H(r, 1), To_F);
    } else {
      Emit_MOVF(a, To_W);
      Emit_MOVWF(r);
      Emit_DECF(H(a, 1), To_W);
      Emit_MOVWF(H(r, 1));
    }
    borrow_from(2);
  } else if (kv < 256) {
    Literal(kv);
    if (in_place) {
      Emit_SUBWF(r, To_F);
    } else {
      Emit_SUBWF(a, To_W);
      Emit_MOVWF(r);
    }
    borrow_from(1);
  } else if (in_place) {
    Literal(Byte_of(kv, 0));
    Emit_SUBWF(r, To_F);
    for (int j = 1; j <= 3; ++j) {
      Literal(Byte_of(kv, j));
      Emit_SUBWFB(H(r, j), To_F);
    }
  } else {
    Literal(Byte_of(kv, 0));
    Emit_SUBWF(a, To_W);
    Emit_MOVWF(r);
    for (int j = 1; j <= 3; ++j) {
      Literal(Byte_of(kv, j));
      Emit_SUBWFB(H(a, j), To_W);
      Emit_MOVWF(H(r, j));
    }
  }
}

void Subtraction_DWD(sv a, sv b, sv r) {
  if (Same_place(r, a)) {
    Emit_MOVF(b, To_W);
    Emit_SUBWF(r, To_F);
    Emit_MOVF(H(b, 1), To_W);
    Emit_SUBWFB(H(r, 1), To_F);
    for (int j = 2; j <= 3; ++j) {
      Literal(0);
      Emit_SUBWFB(H(r, j), To_F);
    }
    return;
  }
  Subtraction_BBA(a, b);
  Emit_MOVWF(r);
  Emit_MOVF(H(b, 1), To_W);
  Emit_SUBWFB(H(a, 1), To_W);
  Emit_MOVWF(H(r, 1));
  for (int j = 2; j <= 3; ++j) {
    Literal(0);
    Emit_SUBWFB(H(a, j), To_W);
    Emit_MOVWF(H(r, j));
  }
}

void Subtraction_DDD(sv a, sv b, sv r) {
  if (Same_place(r, a)) {
    Emit_MOVF(b, To_W);
    Emit_SUBWF(r, To_F);
    for (int j = 1; j <= 3; ++j) {
      Emit_MOVF(H(b, j), To_W);
      Emit_SUBWFB(H(r, j), To_F);
    }
    return;
  }
  Subtraction_BBA(a, b);
  Emit_MOVWF(r);
  for (int j = 1; j <= 3; ++j) {
    Emit_MOVF(H(b, j), To_W);
    Emit_SUBWFB(H(a, j), To_W);
    Emit_MOVWF(H(r, j));
  }
}

// --- The rule table: members that are another member ---

namespace {

// A word operand as its low byte, a dword operand as its low word (or byte).
constexpr Member_rule kRules[] = {
    Stored("Subtraction_WBB", "Subtraction_BBA"),  Stored("Subtraction_BTB", "Subtraction_BTA"),
    Stored("Subtraction_CBB", "Subtraction_CBA"),  Stored("Subtraction_CTB", "Subtraction_CTA"),
    Stored("Subtraction_TBB", "Subtraction_TBA"),  Stored("Subtraction_TCB", "Subtraction_TCA"),
    Stored("Subtraction_TTB", "Subtraction_TTA"),  Widened("Subtraction_TBW", "Subtraction_BBW"),
    Widened("Subtraction_TWW", "Subtraction_BWW"), Widened("Subtraction_BTD", "Subtraction_BBD"),
    Widened("Subtraction_CTD", "Subtraction_CBD"), Widened("Subtraction_TBD", "Subtraction_BBD"),
    Widened("Subtraction_TCD", "Subtraction_BCD"), Widened("Subtraction_TTD", "Subtraction_BBD"),
    Widened("Subtraction_TWD", "Subtraction_BWD"), Widened("Subtraction_TDD", "Subtraction_BDD"),
    Widened("Subtraction_WTD", "Subtraction_WBD"), Widened("Subtraction_DTD", "Subtraction_DBD"),
    Forward("Subtraction_BWA", "Subtraction_BBA"), Forward("Subtraction_WBA", "Subtraction_BBA"),
    Forward("Subtraction_WWA", "Subtraction_BBA"), Forward("Subtraction_BWB", "Subtraction_BBB"),
    Forward("Subtraction_WWB", "Subtraction_WBB"), Forward("Subtraction_BWT", "Subtraction_BBT"),
    Forward("Subtraction_WBT", "Subtraction_BBT"), Forward("Subtraction_WWT", "Subtraction_BBT"),
    Forward("Subtraction_WCT", "Subtraction_BCT"), Forward("Subtraction_WTA", "Subtraction_BTA"),
    Forward("Subtraction_WTB", "Subtraction_BTB"), Forward("Subtraction_WTT", "Subtraction_BTT"),
    Forward("Subtraction_CWA", "Subtraction_CBA"), Forward("Subtraction_CWB", "Subtraction_CBB"),
    Forward("Subtraction_CWT", "Subtraction_CBT"), Forward("Subtraction_TWA", "Subtraction_TBA"),
    Forward("Subtraction_TWB", "Subtraction_TBB"), Forward("Subtraction_TWT", "Subtraction_TBT"),
    Forward("Subtraction_TDA", "Subtraction_TWA"), Forward("Subtraction_TDB", "Subtraction_TWB"),
    Forward("Subtraction_TDW", "Subtraction_TWW"), Forward("Subtraction_BDA", "Subtraction_BWA"),
    Forward("Subtraction_BDB", "Subtraction_BWB"), Forward("Subtraction_BDT", "Subtraction_BWT"),
    Forward("Subtraction_BDW", "Subtraction_BWW"), Forward("Subtraction_CDA", "Subtraction_CWA"),
    Forward("Subtraction_CDB", "Subtraction_CWB"), Forward("Subtraction_CDT", "Subtraction_CWT"),
    Forward("Subtraction_CDW", "Subtraction_CWW"), Forward("Subtraction_WDA", "Subtraction_WWA"),
    Forward("Subtraction_WDB", "Subtraction_WWB"), Forward("Subtraction_WDT", "Subtraction_WWT"),
    Forward("Subtraction_WDW", "Subtraction_WWW"), Forward("Subtraction_DBA", "Subtraction_WBA"),
    Forward("Subtraction_DBB", "Subtraction_WBB"), Forward("Subtraction_DBT", "Subtraction_WBT"),
    Forward("Subtraction_DBW", "Subtraction_WBW"), Forward("Subtraction_DCA", "Subtraction_WCA"),
    Forward("Subtraction_DCB", "Subtraction_WCB"), Forward("Subtraction_DCT", "Subtraction_WCT"),
    Forward("Subtraction_DCW", "Subtraction_WCW"), Forward("Subtraction_DWA", "Subtraction_WWA"),
    Forward("Subtraction_DWB", "Subtraction_WWB"), Forward("Subtraction_DWT", "Subtraction_WWT"),
    Forward("Subtraction_DWW", "Subtraction_WWW"), Forward("Subtraction_DDA", "Subtraction_WWA"),
    Forward("Subtraction_DDB", "Subtraction_WWB"), Forward("Subtraction_DDT", "Subtraction_WWT"),
    Forward("Subtraction_DDW", "Subtraction_WWW"), Forward("Subtraction_DTA", "Subtraction_WTA"),
    Forward("Subtraction_DTB", "Subtraction_WTB"), Forward("Subtraction_DTT", "Subtraction_WTT"),
    Forward("Subtraction_DTW", "Subtraction_WTW"),
};

}  // namespace

const Member_table& Subtraction_members() {
  static const Member_table t = [] {
    Member_table table{};
    B8_SUBTRACTION_OWN(B8_OWN_MEMBER, Subtraction)
    Apply_member_rules(table, kRules);
    return table;
  }();
  return t;
}

}  // namespace b8
