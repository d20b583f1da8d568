// The integer addition unit (see Integer_addition.h): one member per integer signature, in the
// member order that every integer unit shares. Carries pass upward with Addwfc; a result wider
// than the operands receives the carry out of the top operand byte and zeros above it; a sum
// wraps to the width of the result. Members whose result may be one of their operands test the
// addresses (r = a, r = b) and then work on the result register in place.
//
// The design choice a reader needs: most members are written once. A mirror member calls the
// member with the operands exchanged (the bit number travels with its operand), a member whose
// result is narrower than a dword operand calls the member of the narrower signature, and a
// dword sum with a bit operand first copies the bit into the scratch byte QB_SV5 (a second bit
// into QB_SV5H) and lets the byte member do the rest.
#include "backend8/arithmetic/Integer_addition.h"

#include <string>

#include "backend8/arithmetic/Member_support.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"

namespace b8 {

using sv = std::string_view;

namespace {

// Movf a,W; Addwf b,W: the byte sum of the low bytes in W.
void Low_sum(sv a, sv b) {
  Emit_MOVF(a, To_W);
  Emit_ADDWF(b, To_W);
}

// Bit 0 of a (or of its inverse, for an odd constant) into r.p: Rrcf puts it into the carry.
void Inverse_bit0(sv a, sv r, uint8_t p) {
  Emit_RRCF(a, To_W);
  Select_bank_before_skip(r);
  Emit_SKPNC();
  Emit_BCF(r, p);
  Emit_SKPC();
  Emit_BSF(r, p);
}

// The byte sum in W into a word result: the carry becomes the high byte.
void Store_with_carry_word(sv r) {
  Emit_MOVWF(r);
  const std::string& rH = Byte_name(r, 1);
  Emit_CLRF(rH);
  Emit_RLCF(rH, To_F);
}

}  // namespace

// --- Byte, word and bit operands with results A, B, T, W ---

void Addition_BBA(sv a, sv b) {
  Low_sum(a, b);
}

void Addition_BBB(sv a, sv b, sv r) {
  if (Same_place(r, a)) {
    Emit_MOVF(b, To_W);
    Emit_ADDWF(r, To_F);
    return;
  }
  Emit_MOVF(b, To_W);
  Emit_ADDWF(a, To_W);
  Emit_MOVWF(r);
}

void Addition_BBT(sv a, sv b, sv r, uint8_t p) {
  Low_sum(a, b);
  Move_AT(r, p);
}

void Addition_BBW(sv a, sv b, sv r) {
  Low_sum(a, b);
  Store_with_carry_word(r);
}

void Addition_BCA(sv a, sv k) {
  const uint32_t k0 = Constant_bits(k) & 255u;
  if (k0 == 0) {
    Emit_MOVF(a, To_W);
  } else if (k0 == 1) {
    Emit_INCF(a, To_W);
  } else if (k0 == 255) {
    Emit_DECF(a, To_W);
  } else {
    Emit_MOVLW(std::to_string(k0));
    Emit_ADDWF(a, To_W);
  }
}

void Addition_BCB(sv a, sv k, sv r) {
  const uint32_t k0 = Constant_bits(k) & 255u;
  if (Same_place(r, a)) {
    if (k0 == 0) return;
    if (k0 == 1) {
      Emit_INCF(r, To_F);
    } else if (k0 == 255) {
      Emit_DECF(r, To_F);
    } else {
      Emit_MOVLW(std::to_string(k0));
      Emit_ADDWF(r, To_F);
    }
    return;
  }
  if (k0 == 0) {
    Move_BB(a, r);
    return;
  }
  Addition_BCA(a, k);
  Emit_MOVWF(r);
}

void Addition_BCT(sv a, sv k, sv r, uint8_t p) {
  if ((Constant_bits(k) & 1u) != 0) {
    Inverse_bit0(a, r, p);
  } else {
    Move_BT(a, r, p);
  }
}

void Addition_BCW(sv a, sv k, sv r) {
  const uint32_t v = Constant_bits(k) & 0xFFFFu;
  const uint32_t k0 = v & 255u;
  if (v == 0) {
    Move_BW(a, r);
    return;
  }
  if (v == 1) {
    Emit_INCF(a, To_W);
    Emit_MOVWF(r);
    Emit_MOVLW("0");
    const std::string& rH = Byte_name(r, 1);
    Emit_CLRF(rH);
    Emit_ADDWFC(rH, To_F);
    return;
  }
  if (k0 == 0) {
    Move_BB(a, r);
    Move_CB(Byte_text(v, 1), Byte_name(r, 1));
    return;
  }
  if (k0 == 1) {
    Emit_INCF(a, To_W);
  } else {
    Emit_MOVLW(std::to_string(k0));
    Emit_ADDWF(a, To_W);
  }
  Move_AW(r);
  const std::string& rH = Byte_name(r, 1);
  if (v < 256) {
    Emit_RLCF(rH, To_F);
  } else {
    Emit_MOVLW(Byte_text(v, 1));
    Emit_ADDWFC(rH, To_F);
  }
}

void Addition_BTA(sv a, sv b, uint8_t n) {
  Emit_MOVF(a, To_W);
  Emit_BTFSC_after_bank_select(b, n);
  Emit_ADDLW("1");
}

void Addition_BTB(sv a, sv b, uint8_t n, sv r) {
  Addition_BTA(a, b, n);
  Emit_MOVWF(r);
}

void Addition_BTT(sv a, sv b, uint8_t n, sv r, uint8_t m) {
  Addition_BTA(a, b, n);
  Move_AT(r, m);
}

void Addition_BTW(sv a, sv b, uint8_t n, sv r) {
  Emit_MOVF(a, To_W);
  Emit_CLRC();
  Emit_BTFSC_after_bank_select(b, n);
  Emit_ADDLW("1");
  Store_with_carry_word(r);
}

void Addition_BWA(sv a, sv b) {
  Low_sum(a, b);
}

void Addition_BWB(sv a, sv b, sv r) {
  if (Same_place(r, a)) {
    Emit_MOVF(b, To_W);
    Emit_ADDWF(a, To_F);
    return;
  }
  Low_sum(a, b);
  Emit_MOVWF(r);
}

void Addition_BWT(sv a, sv b, sv r, uint8_t p) {
  Low_sum(a, b);
  Move_AT(r, p);
}

void Addition_BWW(sv a, sv b, sv r) {
  if (Same_place(r, b)) {
    Emit_MOVF(a, To_W);
    Emit_ADDWF(r, To_F);
    Emit_MOVLW("0");
    Emit_ADDWFC(Byte_name(r, 1), To_F);
    return;
  }
  Low_sum(a, b);
  Emit_MOVWF(r);
  Emit_MOVLW("0");
  Emit_ADDWFC(Byte_name(b, 1), To_W);
  Emit_MOVWF(Byte_name(r, 1));
}

void Addition_CBA(sv k, sv b) {
  Addition_BCA(b, k);
}
void Addition_CBB(sv k, sv b, sv r) {
  Addition_BCB(b, k, r);
}
void Addition_CBT(sv k, sv b, sv r, uint8_t p) {
  Addition_BCT(b, k, r, p);
}
void Addition_CBW(sv k, sv b, sv r) {
  Addition_BCW(b, k, r);
}

namespace {
// Two constants: the sum in 32-bit arithmetic as signed decimal text.
std::string Constant_sum(sv k, sv l) {
  return Signed_text(Constant_bits(k) + Constant_bits(l));
}
}  // namespace

void Addition_CCA(sv k, sv l) {
  Move_CA(Constant_sum(k, l));
}
void Addition_CCB(sv k, sv l, sv r) {
  Move_CB(Constant_sum(k, l), r);
}
void Addition_CCT(sv k, sv l, sv r, uint8_t p) {
  Move_CT(Constant_sum(k, l), r, p);
}
void Addition_CCW(sv k, sv l, sv r) {
  Move_CW(Constant_sum(k, l), r);
}

void Addition_CTA(sv k, sv b, uint8_t n) {
  Emit_MOVLW(Byte_text(Constant_bits(k), 0));
  Emit_BTFSC_after_bank_select(b, n);
  Emit_ADDLW("1");
}

void Addition_CTB(sv k, sv b, uint8_t n, sv r) {
  Addition_CTA(k, b, n);
  Emit_MOVWF(r);
}

void Addition_CTT(sv k, sv b, uint8_t n, sv r, uint8_t m) {
  if ((Constant_bits(k) & 1u) == 0) {
    Move_TT(b, n, r, m);
    return;
  }
  // The inverse of the bit, carried in the digit-carry flag across a bank switch.
  Emit_CLRDC();
  Emit_BTFSS_after_bank_select(b, n);
  Emit_SETDC();
  Select_bank_before_skip(r);
  Emit_SKPNDC();
  Emit_BSF(r, m);
  Emit_SKPDC();
  Emit_BCF(r, m);
}

void Addition_CTW(sv k, sv b, uint8_t n, sv r) {
  const uint32_t v = Constant_bits(k) & 0xFFFFu;
  Emit_CLRW();
  Emit_BTFSC_after_bank_select(b, n);
  Emit_MOVLW("1");
  Emit_ADDLW(Byte_text(v, 0));
  Move_AW(r);
  const std::string& rH = Byte_name(r, 1);
  if (v < 256) {
    Emit_RLCF(rH, To_F);
  } else {
    Emit_MOVLW(Byte_text(v, 1));
    Emit_ADDWFC(rH, To_F);
  }
}

void Addition_CWA(sv k, sv b) {
  const uint32_t k0 = Constant_bits(k) & 255u;
  if (k0 == 1) {
    Emit_INCF(b, To_W);
  } else {
    Emit_MOVLW(std::to_string(k0));
    Emit_ADDWF(b, To_W);
  }
}

void Addition_CWB(sv k, sv b, sv r) {
  const uint32_t k0 = Constant_bits(k) & 255u;
  if (k0 == 0) {
    Move_BB(b, r);
    return;
  }
  Addition_CWA(k, b);
  Emit_MOVWF(r);
}

void Addition_CWT(sv k, sv b, sv r, uint8_t p) {
  if ((Constant_bits(k) & 1u) != 0) {
    Inverse_bit0(b, r, p);
  } else {
    Move_BT(b, r, p);
  }
}

void Addition_CWW(sv k, sv b, sv r) {
  const uint32_t v = Constant_bits(k) & 0xFFFFu;
  const uint32_t k0 = v & 255u;
  if (Same_place(r, b)) {
    const std::string& rH = Byte_name(r, 1);
    if (v == 256) {
      Emit_INCF(rH, To_F);
    } else if (k0 == 0) {
      Emit_MOVLW(Byte_text(v, 1));
      Emit_ADDWF(rH, To_F);
    } else if (v == 1) {
      if (Same_bank(r, rH)) {
        Emit_INFSNZ(r, To_F);
        Emit_INCF(rH, To_F);
      } else {
        // No skip over the bank switch to the high byte: the carry goes there instead.
        Emit_INCF(r, To_F);
        Emit_CLRW();
        Emit_ADDWFC(rH, To_F);
      }
    } else {
      Emit_MOVLW(std::to_string(k0));
      Emit_ADDWF(r, To_F);
      Emit_MOVLW(Byte_text(v, 1));
      Emit_ADDWFC(rH, To_F);
    }
    return;
  }
  if (v == 0) {
    Move_WW(b, r);
    return;
  }
  Emit_MOVLW(std::to_string(k0));
  Emit_ADDWF(b, To_W);
  Emit_MOVWF(r);
  Emit_MOVLW(Byte_text(v, 1));
  Emit_ADDWFC(Byte_name(b, 1), To_W);
  Emit_MOVWF(Byte_name(r, 1));
}

void Addition_TBA(sv a, uint8_t n, sv b) {
  Addition_BTA(b, a, n);
}
void Addition_TBB(sv a, uint8_t n, sv b, sv r) {
  Addition_BTB(b, a, n, r);
}
void Addition_TBT(sv a, uint8_t n, sv b, sv r, uint8_t m) {
  Addition_BTT(b, a, n, r, m);
}
void Addition_TBW(sv a, uint8_t n, sv b, sv r) {
  Addition_BTW(b, a, n, r);
}

void Addition_TCA(sv a, uint8_t n, sv k) {
  Addition_CTA(k, a, n);
}
void Addition_TCB(sv a, uint8_t n, sv k, sv r) {
  Addition_CTB(k, a, n, r);
}
void Addition_TCT(sv a, uint8_t n, sv k, sv r, uint8_t m) {
  Addition_CTT(k, a, n, r, m);
}
void Addition_TCW(sv a, uint8_t n, sv k, sv r) {
  Addition_CTW(k, a, n, r);
}

void Addition_TTA(sv a, uint8_t n, sv b, uint8_t m) {
  Emit_CLRW();
  Emit_BTFSC_after_bank_select(a, n);
  Emit_ADDLW("1");
  Emit_BTFSC_after_bank_select(b, m);
  Emit_ADDLW("1");
}

void Addition_TTB(sv a, uint8_t n, sv b, uint8_t m, sv r) {
  Addition_TTA(a, n, b, m);
  Emit_MOVWF(r);
}

void Addition_TTT(sv a, uint8_t n, sv b, uint8_t m, sv r, uint8_t p) {
  // The exclusive or of the two bits, read from the zero flag.
  Emit_CLRW();
  Emit_BTFSC_after_bank_select(a, n);
  Emit_ADDLW("1");
  Emit_BTFSC_after_bank_select(b, m);
  Emit_XORLW("1");
  Bit_from_not_zero(r, p);
}

void Addition_TTW(sv a, uint8_t n, sv b, uint8_t m, sv r) {
  Addition_TTA(a, n, b, m);
  Move_AW(r);
}

void Addition_TWA(sv a, uint8_t n, sv b) {
  Emit_MOVF(b, To_W);
  Emit_BTFSC_after_bank_select(a, n);
  Emit_ADDLW("1");
}

void Addition_TWB(sv a, uint8_t n, sv b, sv r) {
  Addition_TWA(a, n, b);
  Emit_MOVWF(r);
}

void Addition_TWT(sv a, uint8_t n, sv b, sv r, uint8_t m) {
  Addition_TWA(a, n, b);
  Move_AT(r, m);
}

void Addition_TWW(sv a, uint8_t n, sv b, sv r) {
  Emit_CLRW();
  Emit_BTFSC_after_bank_select(a, n);
  Emit_MOVLW("1");
  if (Same_place(r, b)) {
    Emit_ADDWF(r, To_F);
    const std::string& rH = Byte_name(r, 1);
    if (!Same_bank(r, rH)) Select_bank_before_skip(rH);
    Emit_SKPNC();
    Emit_INCF(rH, To_F);
    return;
  }
  Emit_ADDWF(b, To_W);
  Emit_MOVWF(r);
  Emit_MOVF(Byte_name(b, 1), To_W);
  Emit_SKPNC();
  Emit_ADDLW("1");
  Emit_MOVWF(Byte_name(r, 1));
}

void Addition_WBA(sv a, sv b) {
  Addition_BWA(b, a);
}
void Addition_WBB(sv a, sv b, sv r) {
  Addition_BWB(b, a, r);
}
void Addition_WBT(sv a, sv b, sv r, uint8_t p) {
  Addition_BWT(b, a, r, p);
}
void Addition_WBW(sv a, sv b, sv r) {
  Addition_BWW(b, a, r);
}

void Addition_WCA(sv a, sv k) {
  Addition_CWA(k, a);
}
void Addition_WCB(sv a, sv k, sv r) {
  Addition_CWB(k, a, r);
}
void Addition_WCT(sv a, sv k, sv r, uint8_t p) {
  Addition_CWT(k, a, r, p);
}
void Addition_WCW(sv a, sv k, sv r) {
  Addition_CWW(k, a, r);
}

void Addition_WTA(sv a, sv b, uint8_t n) {
  Addition_TWA(b, n, a);
}
void Addition_WTB(sv a, sv b, uint8_t n, sv r) {
  Addition_TWB(b, n, a, r);
}
void Addition_WTT(sv a, sv b, uint8_t n, sv r, uint8_t m) {
  Addition_TWT(b, n, a, r, m);
}
void Addition_WTW(sv a, sv b, uint8_t n, sv r) {
  Addition_TWW(b, n, a, r);
}

void Addition_WWA(sv a, sv b) {
  Low_sum(a, b);
}

void Addition_WWB(sv a, sv b, sv r) {
  Low_sum(a, b);
  Emit_MOVWF(r);
}

void Addition_WWT(sv a, sv b, sv r, uint8_t p) {
  Low_sum(a, b);
  Move_AT(r, p);
}

void Addition_WWW(sv a, sv b, sv r) {
  if (Same_place(r, a) || Same_place(r, b)) {
    // In place: the other operand is added into the result.
    const sv other = Same_place(r, a) ? b : a;
    Emit_MOVF(other, To_W);
    Emit_ADDWF(r, To_F);
    Emit_MOVF(Byte_name(other, 1), To_W);
    Emit_ADDWFC(Byte_name(r, 1), To_F);
    return;
  }
  Emit_MOVF(b, To_W);
  Emit_ADDWF(a, To_W);
  Emit_MOVWF(r);
  Emit_MOVF(Byte_name(b, 1), To_W);
  Emit_ADDWFC(Byte_name(a, 1), To_W);
  Emit_MOVWF(Byte_name(r, 1));
}

// --- Dword operands with result A ---

void Addition_BDA(sv a, sv b) {
  Low_sum(a, b);
}
void Addition_CDA(sv k, sv b) {
  if ((Constant_bits(k) & 255u) == 1) {
    Emit_INCF(b, To_W);
    return;
  }
  // The constant's own text: the assembler keeps its low byte.
  Emit_MOVLW(k);
  Emit_ADDWF(b, To_W);
}
void Addition_WDA(sv a, sv b) {
  Low_sum(a, b);
}
void Addition_DBA(sv a, sv b) {
  Addition_BDA(b, a);
}
void Addition_DCA(sv a, sv k) {
  Addition_CDA(k, a);
}
void Addition_DWA(sv a, sv b) {
  Addition_WDA(b, a);
}
void Addition_DDA(sv a, sv b) {
  Low_sum(a, b);
}

// --- Dword results and dword operands ---

void Addition_BBD(sv a, sv b, sv r) {
  Addition_BBW(a, b, r);
  Emit_CLRF(Byte_name(r, 2));
  Emit_CLRF(Byte_name(r, 3));
}

void Addition_BCD(sv a, sv k, sv r) {
  const uint32_t v = Constant_bits(k);
  const std::string rH = Byte_name(r, 1), rHH = Byte_name(r, 2), rHHH = Byte_name(r, 3);
  if (v == 0) {
    Move_BD(a, r);
    return;
  }
  if (v < 256) {
    Emit_CLRF(rHH);
    Emit_CLRF(rHHH);
    if (v == 1) {
      Emit_INCF(a, To_W);
    } else {
      Emit_MOVLW(Byte_text(v, 0));
      Emit_ADDWF(a, To_W);
    }
    Emit_MOVWF(r);
    Emit_MOVLW("0");
    Emit_CLRF(rH);
    Emit_ADDWFC(rH, To_F);
    return;
  }
  Emit_MOVLW(Byte_text(v, 0));
  Emit_ADDWF(a, To_W);
  Emit_MOVWF(r);
  if (v <= 65535) {
    Emit_MOVLW(Byte_text(v, 1));
    Emit_CLRF(rH);
    Emit_ADDWFC(rH, To_F);
    Emit_MOVLW("0");
    Emit_CLRF(rHH);
    Emit_ADDWFC(rHH, To_F);
    Emit_CLRF(rHHH);
    return;
  }
  for (int j = 1; j <= 3; ++j) {
    Emit_MOVLW(Byte_text(v, j));
    Emit_CLRF(Byte_name(r, j));
    Emit_ADDWFC(Byte_name(r, j), To_F);
  }
}

void Addition_BTD(sv a, sv b, uint8_t n, sv r) {
  Move_TB(b, n, QB_SV5);
  Addition_BBD(QB_SV5, a, r);
}

void Addition_BWD(sv a, sv b, sv r) {
  Emit_CLRF(Byte_name(r, 2));
  Emit_CLRF(Byte_name(r, 3));
  Low_sum(a, b);
  Emit_MOVWF(r);
  Emit_MOVLW("0");
  Emit_ADDWFC(Byte_name(b, 1), To_W);
  Emit_MOVWF(Byte_name(r, 1));
  Emit_MOVLW("0");
  Emit_ADDWFC(Byte_name(r, 2), To_F);
}

void Addition_BDB(sv a, sv b, sv r) {
  Addition_BBB(a, b, r);
}
void Addition_BDT(sv a, sv b, sv r, uint8_t p) {
  Addition_BBT(a, b, r, p);
}
void Addition_BDW(sv a, sv b, sv r) {
  Addition_BWW(a, b, r);
}

void Addition_BDD(sv a, sv b, sv r) {
  Low_sum(a, b);
  Emit_MOVWF(r);
  for (int j = 1; j <= 3; ++j) {
    Emit_MOVLW("0");
    Emit_ADDWFC(Byte_name(b, j), To_W);
    Emit_MOVWF(Byte_name(r, j));
  }
}

void Addition_CBD(sv k, sv b, sv r) {
  Addition_BCD(b, k, r);
}

void Addition_CCD(sv k, sv l, sv r) {
  Move_CD(Constant_sum(k, l), r);
}

void Addition_CTD(sv k, sv b, uint8_t n, sv r) {
  Move_TB(b, n, QB_SV5);
  Addition_BCD(QB_SV5, k, r);
}

void Addition_CWD(sv k, sv b, sv r) {
  const uint32_t v = Constant_bits(k);
  if (v == 0) {
    Move_WD(b, r);
    return;
  }
  const std::string rH = Byte_name(r, 1), rHH = Byte_name(r, 2), rHHH = Byte_name(r, 3);
  const std::string& bH = Byte_name(b, 1);
  if (v <= 255) {
    if (v == 1) {
      Emit_INCF(b, To_W);
    } else {
      Emit_MOVLW(Byte_text(v, 0));
      Emit_ADDWF(b, To_W);
    }
    Emit_MOVWF(r);
    Emit_MOVLW("0");
    Emit_ADDWFC(bH, To_W);
    Emit_MOVWF(rH);
    Emit_MOVLW("0");
    Emit_CLRF(rHH);
    Emit_ADDWFC(rHH, To_F);
    Emit_CLRF(rHHH);
    Emit_ADDWFC(rHHH, To_F);
    return;
  }
  if (v == 256) {
    Emit_MOVF(b, To_W);
    Emit_MOVWF(r);
    Emit_INCF(bH, To_W);
    Emit_MOVWF(rH);
    Emit_MOVLW("0");
    Emit_CLRF(rHH);
    Emit_ADDWFC(rHH, To_F);
    Emit_CLRF(rHHH);
    Emit_ADDWFC(rHHH, To_F);
    return;
  }
  Emit_MOVLW(Byte_text(v, 0));
  Emit_ADDWF(b, To_W);
  Emit_MOVWF(r);
  Emit_MOVLW(Byte_text(v, 1));
  Emit_ADDWFC(bH, To_W);
  Emit_MOVWF(rH);
  Emit_MOVLW(Byte_text(v, 2));
  Emit_CLRF(rHH);
  Emit_ADDWFC(rHH, To_F);
  Emit_MOVLW(Byte_text(v, 3));
  Emit_CLRF(rHHH);
  Emit_ADDWFC(rHHH, To_F);
}

void Addition_CDB(sv k, sv b, sv r) {
  Addition_CWB(k, b, r);
}
void Addition_CDT(sv k, sv b, sv r, uint8_t p) {
  Addition_CWT(k, b, r, p);
}
void Addition_CDW(sv k, sv b, sv r) {
  Addition_CWW(k, b, r);
}

void Addition_CDD(sv k, sv b, sv r) {
  const uint32_t v = Constant_bits(k);
  if (Same_place(r, b)) {
    if (v == 0) return;
    if (v == 256) {
      Emit_INCF(Byte_name(r, 1), To_F);
      Emit_MOVLW("0");
      Emit_ADDWFC(Byte_name(r, 2), To_F);
      Emit_ADDWFC(Byte_name(r, 3), To_F);
      return;
    }
    if (v == 65535) {
      Emit_MOVLW("255");
      Emit_ADDWF(r, To_F);
      Emit_ADDWFC(Byte_name(r, 1), To_F);
      Emit_MOVLW("0");
      Emit_ADDWFC(Byte_name(r, 2), To_F);
      Emit_ADDWFC(Byte_name(r, 3), To_F);
      return;
    }
    if (v <= 255) {
      if (v == 1) {
        Emit_INCF(r, To_F);
      } else {
        Emit_MOVLW(Byte_text(v, 0));
        Emit_ADDWF(r, To_F);
      }
      Emit_MOVLW("0");
      for (int j = 1; j <= 3; ++j) Emit_ADDWFC(Byte_name(r, j), To_F);
      return;
    }
    Emit_MOVLW(Byte_text(v, 0));
    Emit_ADDWF(r, To_F);
    for (int j = 1; j <= 3; ++j) {
      Emit_MOVLW(Byte_text(v, j));
      Emit_ADDWFC(Byte_name(r, j), To_F);
    }
    return;
  }
  if (v == 0) {
    Move_DD(b, r);
    return;
  }
  int first_carry_byte = 1;  // the bytes above take the carry with Movlw 0 (or the constant's byte)
  if (v == 1) {
    Emit_INCF(b, To_W);
    Emit_MOVWF(r);
  } else if (v == 256) {
    Emit_MOVF(b, To_W);
    Emit_MOVWF(r);
    Emit_INCF(Byte_name(b, 1), To_W);
    Emit_MOVWF(Byte_name(r, 1));
    first_carry_byte = 2;
  } else {
    Emit_MOVLW(Byte_text(v, 0));
    Emit_ADDWF(b, To_W);
    Emit_MOVWF(r);
  }
  const bool constant_bytes = v != 1 && v != 256;
  for (int j = first_carry_byte; j <= 3; ++j) {
    Emit_MOVLW(constant_bytes ? Byte_text(v, j) : std::string("0"));
    Emit_ADDWFC(Byte_name(b, j), To_W);
    Emit_MOVWF(Byte_name(r, j));
  }
}

void Addition_TBD(sv a, uint8_t n, sv b, sv r) {
  Move_TB(a, n, QB_SV5);
  Addition_BBD(QB_SV5, b, r);
}

void Addition_TCD(sv a, uint8_t n, sv k, sv r) {
  Move_TB(a, n, QB_SV5);
  Addition_BCD(QB_SV5, k, r);
}

void Addition_TTD(sv a, uint8_t n, sv b, uint8_t m, sv r) {
  Move_TB(a, n, QB_SV5);
  Move_TB(b, m, QB_SV5H);
  Addition_BBD(QB_SV5, QB_SV5H, r);
}

void Addition_TWD(sv a, uint8_t n, sv b, sv r) {
  Move_TB(a, n, QB_SV5);
  Addition_BWD(QB_SV5, b, r);
}

void Addition_WBD(sv a, sv b, sv r) {
  Addition_BWD(b, a, r);
}
void Addition_WCD(sv a, sv k, sv r) {
  Addition_CWD(k, a, r);
}

void Addition_WTD(sv a, sv b, uint8_t n, sv r) {
  Move_TB(b, n, QB_SV5);
  Addition_BWD(QB_SV5, a, r);
}

void Addition_WWD(sv a, sv b, sv r) {
  Emit_MOVF(b, To_W);
  Emit_ADDWF(a, To_W);
  Emit_MOVWF(r);
  Emit_MOVF(Byte_name(b, 1), To_W);
  Emit_ADDWFC(Byte_name(a, 1), To_W);
  Emit_MOVWF(Byte_name(r, 1));
  Emit_MOVLW("0");
  Emit_CLRF(Byte_name(r, 2));
  Emit_ADDWFC(Byte_name(r, 2), To_F);
  Emit_CLRF(Byte_name(r, 3));
}

void Addition_WDB(sv a, sv b, sv r) {
  Addition_WWB(a, b, r);
}

void Addition_WDT(sv a, sv b, sv r, uint8_t p) {
  Addition_BBA(a, b);
  Move_AT(r, p);
}

void Addition_WDW(sv a, sv b, sv r) {
  Addition_WWW(a, b, r);
}

void Addition_WDD(sv a, sv b, sv r) {
  Low_sum(a, b);
  Emit_MOVWF(r);
  Emit_MOVF(Byte_name(a, 1), To_W);
  Emit_ADDWFC(Byte_name(b, 1), To_W);
  Emit_MOVWF(Byte_name(r, 1));
  for (int j = 2; j <= 3; ++j) {
    Emit_MOVLW("0");
    Emit_ADDWFC(Byte_name(b, j), To_W);
    Emit_MOVWF(Byte_name(r, j));
  }
}

void Addition_DBB(sv a, sv b, sv r) {
  Addition_BDB(b, a, r);
}
void Addition_DBT(sv a, sv b, sv r, uint8_t p) {
  Addition_BDT(b, a, r, p);
}
void Addition_DBW(sv a, sv b, sv r) {
  Addition_BDW(b, a, r);
}
void Addition_DBD(sv a, sv b, sv r) {
  Addition_BDD(b, a, r);
}

// --- Bit and dword operands ---

void Addition_TDA(sv a, uint8_t n, sv b) {
  Addition_TWA(a, n, b);
}
void Addition_TDB(sv a, uint8_t n, sv b, sv r) {
  Addition_TWB(a, n, b, r);
}
void Addition_TDT(sv a, uint8_t n, sv b, sv r, uint8_t m) {
  Addition_TWT(a, n, b, r, m);
}
void Addition_TDW(sv a, uint8_t n, sv b, sv r) {
  Addition_TWW(a, n, b, r);
}
void Addition_TDD(sv a, uint8_t n, sv b, sv r) {
  Move_TB(a, n, QB_SV5);
  Addition_BDD(QB_SV5, b, r);
}

void Addition_DTA(sv a, sv b, uint8_t n) {
  Addition_WTA(a, b, n);
}
void Addition_DTB(sv a, sv b, uint8_t n, sv r) {
  Addition_WTB(a, b, n, r);
}
void Addition_DTT(sv a, sv b, uint8_t n, sv r, uint8_t m) {
  Addition_WTT(a, b, n, r, m);
}
void Addition_DTW(sv a, sv b, uint8_t n, sv r) {
  Addition_WTW(a, b, n, r);
}
void Addition_DTD(sv a, sv b, uint8_t n, sv r) {
  Move_TB(b, n, QB_SV5);
  Addition_BDD(QB_SV5, a, r);
}

// --- Dword with constant, word and dword ---

void Addition_DCB(sv a, sv k, sv r) {
  Addition_CDB(k, a, r);
}
void Addition_DCT(sv a, sv k, sv r, uint8_t p) {
  Addition_CDT(k, a, r, p);
}
void Addition_DCW(sv a, sv k, sv r) {
  Addition_CDW(k, a, r);
}
void Addition_DCD(sv a, sv k, sv r) {
  Addition_CDD(k, a, r);
}

void Addition_DWB(sv a, sv b, sv r) {
  Addition_WWB(a, b, r);
}
void Addition_DWT(sv a, sv b, sv r, uint8_t p) {
  Addition_WWT(a, b, r, p);
}
void Addition_DWW(sv a, sv b, sv r) {
  Addition_WWW(a, b, r);
}

void Addition_DWD(sv a, sv b, sv r) {
  if (!Same_place(r, a)) {
    Addition_WDD(b, a, r);
    return;
  }
  Emit_MOVF(b, To_W);
  Emit_ADDWF(r, To_F);
  Emit_MOVF(Byte_name(b, 1), To_W);
  Emit_ADDWFC(Byte_name(r, 1), To_F);
  Emit_MOVLW("0");
  Emit_ADDWFC(Byte_name(r, 2), To_F);
  Emit_ADDWFC(Byte_name(r, 3), To_F);
}

void Addition_DDB(sv a, sv b, sv r) {
  Addition_WWB(a, b, r);
}
void Addition_DDT(sv a, sv b, sv r, uint8_t p) {
  Addition_WWT(a, b, r, p);
}
void Addition_DDW(sv a, sv b, sv r) {
  Addition_WWW(a, b, r);
}

void Addition_DDD(sv a, sv b, sv r) {
  if (Same_place(r, a) || Same_place(r, b)) {
    const sv other = Same_place(r, a) ? b : a;
    for (int j = 0; j <= 3; ++j) {
      Emit_MOVF(Byte_name(other, j), To_W);
      if (j == 0) {
        Emit_ADDWF(Byte_name(r, j), To_F);
      } else {
        Emit_ADDWFC(Byte_name(r, j), To_F);
      }
    }
    return;
  }
  for (int j = 0; j <= 3; ++j) {
    Emit_MOVF(Byte_name(b, j), To_W);
    if (j == 0) {
      Emit_ADDWF(Byte_name(a, j), To_W);
    } else {
      Emit_ADDWFC(Byte_name(a, j), To_W);
    }
    Emit_MOVWF(Byte_name(r, j));
  }
}

}  // namespace b8
