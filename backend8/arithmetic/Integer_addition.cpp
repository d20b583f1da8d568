// The integer addition unit (see Integer_addition.h): one member per integer signature, in the
// member order that every integer unit shares. Carries pass upward with Addwfc; a result wider
// than the operands receives the carry out of the top operand byte and zeros above it; a sum
// wraps to the width of the result. Members whose result may be one of their operands test the
// addresses (r = a, r = b) and then work on the result register in place.
//
// The design choice a reader needs: most members are written once. A mirror member is a row of
// the rule table at the end that hands the work over with the operands exchanged (the bit number
// travels with its operand), a member whose result is narrower than a dword operand is a row that
// stands for the member of the narrower signature, and a dword sum with a bit operand first
// copies the bit into the scratch byte QB_SV5 (a second bit into QB_SV5H) and lets the byte
// member do the rest.
#include "backend8/arithmetic/Integer_addition.h"

#include "backend8/arithmetic/Member_rules.h"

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
    Move_CB(std::to_string(Byte_of(v, 1)), Byte_name(r, 1));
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
    Emit_MOVLW(Byte_of(v, 1));
    Emit_ADDWFC(rH, To_F);
  }
}

void Addition_BTA(sv a, sv b, uint8_t n) {
  Emit_MOVF(a, To_W);
  Emit_BTFSC_after_bank_select(b, n);
  Emit_ADDLW("1");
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
  Emit_MOVLW(Byte_of(Constant_bits(k), 0));
  Emit_BTFSC_after_bank_select(b, n);
  Emit_ADDLW("1");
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
  Emit_ADDLW(Byte_of(v, 0));
  Move_AW(r);
  const std::string& rH = Byte_name(r, 1);
  if (v < 256) {
    Emit_RLCF(rH, To_F);
  } else {
    Emit_MOVLW(Byte_of(v, 1));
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
      Emit_MOVLW(Byte_of(v, 1));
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
      Emit_MOVLW(Byte_of(v, 1));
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
  Emit_MOVLW(Byte_of(v, 1));
  Emit_ADDWFC(Byte_name(b, 1), To_W);
  Emit_MOVWF(Byte_name(r, 1));
}

void Addition_TTA(sv a, uint8_t n, sv b, uint8_t m) {
  Emit_CLRW();
  Emit_BTFSC_after_bank_select(a, n);
  Emit_ADDLW("1");
  Emit_BTFSC_after_bank_select(b, m);
  Emit_ADDLW("1");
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
      Emit_MOVLW(Byte_of(v, 0));
      Emit_ADDWF(a, To_W);
    }
    Emit_MOVWF(r);
    Emit_MOVLW("0");
    Emit_CLRF(rH);
    Emit_ADDWFC(rH, To_F);
    return;
  }
  Emit_MOVLW(Byte_of(v, 0));
  Emit_ADDWF(a, To_W);
  Emit_MOVWF(r);
  if (v <= 65535) {
    Emit_MOVLW(Byte_of(v, 1));
    Emit_CLRF(rH);
    Emit_ADDWFC(rH, To_F);
    Emit_MOVLW("0");
    Emit_CLRF(rHH);
    Emit_ADDWFC(rHH, To_F);
    Emit_CLRF(rHHH);
    return;
  }
  for (int j = 1; j <= 3; ++j) {
    Emit_MOVLW(Byte_of(v, j));
    Emit_CLRF(Byte_name(r, j));
    Emit_ADDWFC(Byte_name(r, j), To_F);
  }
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

void Addition_BDD(sv a, sv b, sv r) {
  Low_sum(a, b);
  Emit_MOVWF(r);
  for (int j = 1; j <= 3; ++j) {
    Emit_MOVLW("0");
    Emit_ADDWFC(Byte_name(b, j), To_W);
    Emit_MOVWF(Byte_name(r, j));
  }
}

void Addition_CCD(sv k, sv l, sv r) {
  Move_CD(Constant_sum(k, l), r);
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
      Emit_MOVLW(Byte_of(v, 0));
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
  Emit_MOVLW(Byte_of(v, 0));
  Emit_ADDWF(b, To_W);
  Emit_MOVWF(r);
  Emit_MOVLW(Byte_of(v, 1));
  Emit_ADDWFC(bH, To_W);
  Emit_MOVWF(rH);
  Emit_MOVLW(Byte_of(v, 2));
  Emit_CLRF(rHH);
  Emit_ADDWFC(rHH, To_F);
  Emit_MOVLW(Byte_of(v, 3));
  Emit_CLRF(rHHH);
  Emit_ADDWFC(rHHH, To_F);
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
        Emit_MOVLW(Byte_of(v, 0));
        Emit_ADDWF(r, To_F);
      }
      Emit_MOVLW("0");
      for (int j = 1; j <= 3; ++j) Emit_ADDWFC(Byte_name(r, j), To_F);
      return;
    }
    Emit_MOVLW(Byte_of(v, 0));
    Emit_ADDWF(r, To_F);
    for (int j = 1; j <= 3; ++j) {
      Emit_MOVLW(Byte_of(v, j));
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
    Emit_MOVLW(Byte_of(v, 0));
    Emit_ADDWF(b, To_W);
    Emit_MOVWF(r);
  }
  const bool constant_bytes = v != 1 && v != 256;
  for (int j = first_carry_byte; j <= 3; ++j) {
    Emit_MOVLW(constant_bytes ? Byte_of(v, j) : 0u);
    Emit_ADDWFC(Byte_name(b, j), To_W);
    Emit_MOVWF(Byte_name(r, j));
  }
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

void Addition_WDT(sv a, sv b, sv r, uint8_t p) {
  Addition_BBA(a, b);
  Move_AT(r, p);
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

// --- Bit and dword operands ---

// --- Dword with constant, word and dword ---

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

// --- The rule table: members that are another member, the operands exchanged or not ---

namespace {

// clang-format off
constexpr Member_rule kRules[] = {
    Stored("Addition_BTB", "Addition_BTA"),
    Stored("Addition_CTB", "Addition_CTA"),
    Stored("Addition_TTB", "Addition_TTA"),
    Stored("Addition_TWB", "Addition_TWA"),
    Widened("Addition_BTD", "Addition_BBD", true),
    Widened("Addition_CTD", "Addition_BCD", true),
    Widened("Addition_TBD", "Addition_BBD"),
    Widened("Addition_TCD", "Addition_BCD"),
    Widened("Addition_TTD", "Addition_BBD"),
    Widened("Addition_TWD", "Addition_BWD"),
    Widened("Addition_WTD", "Addition_BWD", true),
    Widened("Addition_TDD", "Addition_BDD"),
    Widened("Addition_DTD", "Addition_BDD", true),
    Mirror("Addition_CBA", "Addition_BCA"),
    Mirror("Addition_CBB", "Addition_BCB"),
    Mirror("Addition_CBT", "Addition_BCT"),
    Mirror("Addition_CBW", "Addition_BCW"),
    Mirror("Addition_TBA", "Addition_BTA"),
    Mirror("Addition_TBB", "Addition_BTB"),
    Mirror("Addition_TBT", "Addition_BTT"),
    Mirror("Addition_TBW", "Addition_BTW"),
    Mirror("Addition_TCA", "Addition_CTA"),
    Mirror("Addition_TCB", "Addition_CTB"),
    Mirror("Addition_TCT", "Addition_CTT"),
    Mirror("Addition_TCW", "Addition_CTW"),
    Mirror("Addition_WBA", "Addition_BWA"),
    Mirror("Addition_WBB", "Addition_BWB"),
    Mirror("Addition_WBT", "Addition_BWT"),
    Mirror("Addition_WBW", "Addition_BWW"),
    Mirror("Addition_WCA", "Addition_CWA"),
    Mirror("Addition_WCB", "Addition_CWB"),
    Mirror("Addition_WCT", "Addition_CWT"),
    Mirror("Addition_WCW", "Addition_CWW"),
    Mirror("Addition_DBA", "Addition_BDA"),
    Mirror("Addition_DCA", "Addition_CDA"),
    Mirror("Addition_DWA", "Addition_WDA"),
    Mirror("Addition_CBD", "Addition_BCD"),
    Mirror("Addition_WBD", "Addition_BWD"),
    Mirror("Addition_WCD", "Addition_CWD"),
    Forward("Addition_WDB", "Addition_WWB"),
    Forward("Addition_WDW", "Addition_WWW"),
    Forward("Addition_BDB", "Addition_BBB"),
    Mirror("Addition_DBB", "Addition_BDB"),
    Forward("Addition_BDT", "Addition_BBT"),
    Mirror("Addition_DBT", "Addition_BDT"),
    Forward("Addition_BDW", "Addition_BWW"),
    Mirror("Addition_DBW", "Addition_BDW"),
    Mirror("Addition_DBD", "Addition_BDD"),
    Forward("Addition_TDA", "Addition_TWA"),
    Forward("Addition_TDB", "Addition_TWB"),
    Forward("Addition_TDT", "Addition_TWT"),
    Forward("Addition_TDW", "Addition_TWW"),
    Mirror("Addition_WTA", "Addition_TWA"),
    Forward("Addition_DTA", "Addition_WTA"),
    Mirror("Addition_WTB", "Addition_TWB"),
    Forward("Addition_DTB", "Addition_WTB"),
    Mirror("Addition_WTT", "Addition_TWT"),
    Forward("Addition_DTT", "Addition_WTT"),
    Mirror("Addition_WTW", "Addition_TWW"),
    Forward("Addition_DTW", "Addition_WTW"),
    Forward("Addition_CDB", "Addition_CWB"),
    Mirror("Addition_DCB", "Addition_CDB"),
    Forward("Addition_CDT", "Addition_CWT"),
    Mirror("Addition_DCT", "Addition_CDT"),
    Forward("Addition_CDW", "Addition_CWW"),
    Mirror("Addition_DCW", "Addition_CDW"),
    Mirror("Addition_DCD", "Addition_CDD"),
    Forward("Addition_DWB", "Addition_WWB"),
    Forward("Addition_DWT", "Addition_WWT"),
    Forward("Addition_DWW", "Addition_WWW"),
    Forward("Addition_DDB", "Addition_WWB"),
    Forward("Addition_DDT", "Addition_WWT"),
    Forward("Addition_DDW", "Addition_WWW"),
};
// clang-format on

}  // namespace

const Member_table& Addition_members() {
  static const Member_table t = [] {
    Member_table table{};
    B8_ADDITION_OWN(B8_OWN_MEMBER, Addition)
    Apply_member_rules(table, kRules);
    return table;
  }();
  return t;
}

}  // namespace b8
