// The integer multiply unit (see Integer_multiply.h).
//
// Each member writes the sequence of its signature: a byte times a byte on the hardware
// multiplier (Mulwf, Mullw; the product in PRODH:PRODL); a word result from three partial
// products (low x low gives both bytes, high x low and low x high add their PRODL to the high
// byte); a bit factor as the other value or zero (Btfss t; Clrw); the special constants of each
// member as clears, copies, shifts and byte moves. The dword products that have no inline form,
// and the products of a word into a bit, call QB_MULT32x32 and QB_MULT16x16.
//
// The design choice a reader needs: a result that is one of its operands is found by address
// before anything is written, and the members that would overwrite an operand byte before reading
// it take their in-place forms: the word products save the operand in QB_SV0:QB_SV0H, the dword
// products work from the top byte down.
#include "backend8/arithmetic/Integer_multiply.h"

#include <string>

#include "backend8/arithmetic/Integer_maths.h"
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

void Request_unsigned_multiply_16() {
  Request_routine(Routine::QB_MULT16x16);
}

namespace {

constexpr sv QB_SV0 = "QB_SV0";
constexpr sv QB_SV0H = "QB_SV0H";
constexpr sv QB_SV1 = "QB_SV1";
constexpr sv QB_SV2 = "QB_SV2";
constexpr sv QB_SV5 = "QB_SV5";
constexpr sv PRODL = "PRODL";
constexpr sv PRODH = "PRODH";

std::string H(sv x, int j) {
  return Byte_name(x, j);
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

// --- Results in W, a byte or a bit ---

// W = the byte x times the byte y.
void Times(sv x, sv y) {
  Move_BA(x);
  Emit_MULWF(y);
}

void Store_low_product(char z, const Operation_places& q) {
  switch (z) {
    case 'A':
      Emit_MOVF(PRODL, To_W);
      break;
    case 'B':
      Move_BB(PRODL, q.r);
      break;
    default:
      Move_BT(PRODL, q.r, q.p);
      break;
  }
}

// Byte times byte into W, a byte or a bit.
void Byte_byte(sv sig, const Operation_places& q) {
  Times(q.a, q.b);
  Store_low_product(sig[2], q);
}

// Byte times word into W or a byte (the word's low byte in W first).
void Byte_word(sv sig, const Operation_places& q) {
  Times(q.b, q.a);
  if (sig[2] == 'A') {
    Emit_MOVF(PRODL, To_W);
  } else {
    Emit_MOVFF(PRODL, q.r);
  }
}

// A value times a bit: the value in W, cleared when the bit is 0.
void Value_bit(sv value, sv t, uint8_t n, char z, const Operation_places& q) {
  Move_BA(value);
  Emit_BTFSS_after_bank_select(t, n);
  Emit_CLRW();
  Store_W_result(z, q);
}

void Register_bit(sv sig, const Operation_places& q) {
  if (sig[0] == 'T') {
    Value_bit(q.b, q.a, q.n, sig[2], q);
  } else {
    Value_bit(q.a, q.b, q.m, sig[2], q);
  }
}

// A constant times a bit: the constant in W, cleared when the bit is 0; into a bit, the bit
// itself for an odd constant, else 0.
void Constant_bit(sv sig, const Operation_places& q) {
  const bool first = sig[0] == 'C';
  const sv c = first ? q.a : q.b;
  const sv t = first ? q.b : q.a;
  const uint8_t n = first ? q.m : q.n;
  if (sig[2] == 'T') {
    if ((Constant_bits(c) & 1u) != 0) {
      Move_TT(t, n, q.r, q.p);
    } else {
      Emit_BCF_after_bank_select(q.r, q.p);
    }
    return;
  }
  if (sig[2] == 'W') {
    Split_word_constant(c);
    const std::string low = Constant_low_text, high = Constant_high_text;
    for (int j = 0; j < 2; ++j) {
      Move_CA(j == 0 ? low : high);
      Emit_BTFSS_after_bank_select(t, n);
      Emit_CLRW();
      Move_AB(H(q.r, j));
    }
    return;
  }
  Move_CA(c);
  Emit_BTFSS_after_bank_select(t, n);
  Emit_CLRW();
  Store_W_result(sig[2], q);
}

void Bit_bit(sv sig, const Operation_places& q) {
  if (sig[2] == 'T') {
    Emit_CLRZ();
    Emit_BTFSS_after_bank_select(q.a, q.n);
    Emit_SETZ();
    Emit_BTFSS_after_bank_select(q.b, q.m);
    Emit_SETZ();
    Select_bank(q.r);
    Emit_SKPNZ();
    Emit_BCF(q.r, q.p);
    Emit_SKPZ();
    Emit_BSF(q.r, q.p);
    return;
  }
  Emit_MOVLW("1");
  Emit_BTFSS_after_bank_select(q.a, q.n);
  Emit_CLRW();
  Emit_BTFSS_after_bank_select(q.b, q.m);
  Emit_CLRW();
  Store_W_result(sig[2], q);
}

// Bit 0 of a product with a word factor, through QB_MULT16x16 (W holds the product's low byte).
void Word_product_bit(sv sig, const Operation_places& q) {
  Request_unsigned_multiply_16();
  switch (sig[0]) {
    case 'B':
      Move_BW(q.a, QB_SV5);
      break;
    case 'C':
      Move_CW(q.a, QB_SV5);
      break;
    default:
      Move_WW(q.a, QB_SV5);
      break;
  }
  if (sig[1] == 'C') {
    Move_CW(q.b, QB_SV1);
  } else {
    Move_WW(q.b, QB_SV1);
  }
  Call_routine("QB_MULT16x16");
  Move_AT(q.r, q.p);
}

// A byte times a constant (its low byte k) into W, a byte or a bit.
void Byte_constant(sv sig, const Operation_places& q) {
  const sv a = q.a, r = q.r;
  const uint32_t k = Constant_bits(q.b) & 0xFFu;
  const std::string kt = std::to_string(k);
  switch (sig[2]) {
    case 'A':
      Move_BA(a);
      Emit_MULLW(kt);
      Emit_MOVF(PRODL, To_W);
      return;
    case 'B': {
      const bool in_place = Same_place(r, a);
      if (k == 0) {
        Emit_CLRF(r);
      } else if (k == 1) {
        if (!in_place) Move_BB(a, r);
      } else if (k == 2) {
        Emit_CLRC();
        if (in_place) {
          Emit_RLCF(r, To_F);
        } else {
          Emit_RLCF(a, To_W);
          Move_AB(r);
        }
      } else {
        Move_BA(a);
        Emit_MULLW(kt);
        Emit_MOVFF(PRODL, r);
      }
      return;
    }
    default:
      if (k == 0) {
        Move_CT("0", r, q.p);
      } else if (k == 1) {
        Move_BT(a, r, q.p);
      } else {
        Move_BA(a);
        Emit_MULLW(kt);
        Move_BT(PRODL, r, q.p);
      }
      return;
  }
}

// --- Word results ---

void Byte_byte_word(sv, const Operation_places& q) {
  Times(q.a, q.b);
  Emit_MOVFF(PRODL, q.r);
  Emit_MOVFF(PRODH, H(q.r, 1));
}

// Byte times word into a word; a result that is the word saves its high byte in QB_SV0 first.
void Byte_word_word(sv, const Operation_places& q) {
  std::string bH = H(q.b, 1);
  if (Same_place(q.r, q.b)) {
    Emit_MOVFF(bH, QB_SV0);
    bH = std::string(QB_SV0);
  }
  Times(q.a, q.b);
  Emit_MOVFF(PRODL, q.r);
  Emit_MOVFF(PRODH, H(q.r, 1));
  Emit_MULWF(bH);
  Emit_MOVF(PRODL, To_W);
  Emit_ADDWF(H(q.r, 1), To_F);
}

void Register_bit_word(sv sig, const Operation_places& q) {
  const bool first = sig[0] == 'T';
  const char x = first ? sig[1] : sig[0];
  const sv v = first ? q.b : q.a;
  const sv t = first ? q.a : q.b;
  const uint8_t n = first ? q.n : q.m;
  if (x != 'W') {
    Value_bit(v, t, n, 'W', q);
    return;
  }
  for (int j = 0; j < 2; ++j) {
    Move_BA(H(v, j));
    Emit_BTFSS_after_bank_select(t, n);
    Emit_CLRW();
    Move_AB(H(q.r, j));
  }
}

// Byte times constant into a word (v the constant's low word).
void Byte_constant_word(sv, const Operation_places& q) {
  const sv a = q.a, r = q.r;
  const std::string rH = H(r, 1);
  const uint32_t v = Constant_bits(q.b) & 0xFFFFu;
  const uint32_t lo = v & 0xFFu, hi = v >> 8;
  if (v == 0) {
    Emit_CLRF(r);
    Emit_CLRF(rH);
  } else if (v == 1) {
    Move_BW(a, r);
  } else if (v < 256) {
    Move_BA(a);
    Emit_MULLW(std::to_string(v));
    Emit_MOVFF(PRODL, r);
    Emit_MOVFF(PRODH, rH);
  } else if (v == 256 || v == 512) {
    Emit_MOVFF(a, rH);
    Emit_CLRF(r);
    if (v == 512) {
      Emit_CLRC();
      Emit_RLCF(rH, To_F);
    }
  } else {
    Move_BA(a);
    Emit_MULLW(std::to_string(lo));
    Emit_MOVFF(PRODL, r);
    Emit_MOVFF(PRODH, rH);
    if (hi != 1) {
      Emit_MULLW(std::to_string(hi));
      Emit_MOVF(PRODL, To_W);
    }
    Emit_ADDWF(rH, To_F);  // with hi = 1, W still holds the byte
  }
}

// Word times constant into a word (v the constant's low word).
void Word_constant_word(sv, const Operation_places& q) {
  const sv a = q.a, r = q.r;
  const std::string aH = H(a, 1), rH = H(r, 1);
  const bool in_place = Same_place(r, a);
  const uint32_t v = Constant_bits(q.b) & 0xFFFFu;
  const uint32_t lo = v & 0xFFu, hi = v >> 8;
  auto doubled = [&] {
    Emit_CLRC();
    if (in_place) {
      Emit_RLCF(r, To_F);
      Emit_RLCF(rH, To_F);
    } else {
      Emit_RLCF(a, To_W);
      Emit_MOVWF(r);
      Emit_RLCF(aH, To_W);
      Emit_MOVWF(rH);
    }
  };
  if (v == 0) {
    Emit_CLRF(r);
    Emit_CLRF(rH);
  } else if (v == 1) {
    if (!in_place) Move_WW(a, r);
  } else if (v == 2 || v == 4) {
    doubled();
    if (v == 4) {
      Emit_CLRC();
      Emit_RLCF(r, To_F);
      Emit_RLCF(rH, To_F);
    }
  } else if (v == 128) {
    Emit_RRCF(aH, To_W);
    Emit_RRCF(a, To_W);
    Emit_MOVWF(rH);
    Emit_CLRF(r);
    Emit_RRCF(r, To_F);
  } else if (v < 256) {
    const std::string k = std::to_string(v);
    Emit_MOVF(aH, To_W);
    Emit_MULLW(k);
    Emit_MOVFF(PRODL, rH);
    Emit_MOVF(a, To_W);
    Emit_MULLW(k);
    Emit_MOVFF(PRODL, r);
    Emit_MOVF(PRODH, To_W);
    Emit_ADDWF(rH, To_F);
  } else if (v == 256 || v == 512) {
    Emit_MOVFF(a, rH);
    Emit_CLRF(r);
    if (v == 512) {
      Emit_CLRC();
      Emit_RLCF(rH, To_F);
    }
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
    const std::string l = std::to_string(lo);
    sv low = a, high = aH;
    if (in_place) {
      Emit_MOVFF(rH, QB_SV0H);
      Emit_MOVF(r, To_W);
      Emit_MOVWF(QB_SV0);
      low = QB_SV0;
      high = QB_SV0H;
    } else {
      Emit_MOVF(a, To_W);
    }
    Emit_MULLW(l);
    Emit_MOVFF(PRODL, r);
    Emit_MOVFF(PRODH, rH);
    Emit_MOVF(high, To_W);
    Emit_MULLW(l);
    Emit_MOVF(PRODL, To_W);
    Emit_ADDWF(rH, To_F);
    Emit_MOVF(low, To_W);
    if (hi >= 2) {
      Emit_MULLW(std::to_string(hi));
      Emit_MOVF(PRODL, To_W);
    }
    Emit_ADDWF(rH, To_F);
  }
}

// Word times word into a word; a result that is an operand is saved in QB_SV0:QB_SV0H first and
// the operand read from there.
void Word_word_word(sv, const Operation_places& q) {
  const sv r = q.r;
  const std::string rH = H(r, 1);
  const bool on_a = Same_place(r, q.a), on_b = Same_place(r, q.b);
  std::string a(q.a), aH = H(q.a, 1), b(q.b), bH = H(q.b, 1);
  if (on_a || on_b) {
    Emit_MOVF(rH, To_W);
    Emit_MOVWF(QB_SV0H);
    Emit_MOVF(r, To_W);
    Emit_MOVWF(QB_SV0);
    if (on_a) {
      a = QB_SV0;
      aH = QB_SV0H;
    }
    if (on_b) {
      b = QB_SV0;
      bH = QB_SV0H;
    }
  }
  if (!on_a) Emit_MOVF(a, To_W);
  Emit_MULWF(b);
  Emit_MOVFF(PRODL, r);
  Emit_MOVFF(PRODH, rH);
  Emit_MOVF(aH, To_W);
  Emit_MULWF(b);
  Emit_MOVF(PRODL, To_W);
  Emit_ADDWF(rH, To_F);
  Emit_MOVF(a, To_W);
  Emit_MULWF(bH);
  Emit_MOVF(PRODL, To_W);
  Emit_ADDWF(rH, To_F);
}

// --- Dword results ---

void Byte_byte_dword(sv, const Operation_places& q) {
  const sv r = q.r;
  Times(q.b, q.a);
  Emit_MOVFF(PRODL, r);
  Emit_MOVFF(PRODH, H(r, 1));
  Emit_CLRF(H(r, 2));
  Emit_CLRF(H(r, 3));
}

void Byte_word_dword(sv, const Operation_places& q) {
  const sv a = q.a, b = q.b, r = q.r;
  if (Same_place(r, b)) {
    // The result on the word: a times bH first, while bH is still the factor, then a times b.
    Times(a, H(b, 1));
    Emit_MOVFF(PRODL, H(r, 1));
    Emit_MOVFF(PRODH, H(r, 2));
    Emit_MULWF(b);  // W still holds a
    Emit_MOVFF(PRODL, r);
    Emit_MOVF(PRODH, To_W);
    Emit_ADDWF(H(r, 1), To_F);
    Emit_MOVLW("0");
    Emit_ADDWFC(H(r, 2), To_F);
    Emit_CLRF(H(r, 3));
    return;
  }
  Times(a, b);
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

// A dword a times a byte (the register b, or the literal k when b is empty) into the dword r. In
// place the bytes are taken from the top down, each read before the byte it is added into.
void Dword_byte_into_dword(sv a, sv b, sv k, sv r) {
  auto times = [&](sv x) {
    Emit_MOVF(x, To_W);
    if (b.empty()) {
      Emit_MULLW(k);
    } else {
      Emit_MULWF(b);
    }
  };
  auto times_w = [&](sv x) {  // the byte factor into W, times x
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

// A byte times a constant into a dword: the special values, else the routine.
void Byte_constant_dword(sv sig, const Operation_places& q) {
  const sv a = q.a, r = q.r;
  const uint32_t v = Constant_bits(q.b);
  if (v == 0) {
    Move_CD("0", r);
  } else if (v == 1) {
    Move_BD(a, r);
  } else if (v == 2) {
    Emit_CLRC();
    Emit_RLCF(a, To_W);
    Emit_MOVWF(r);
    Emit_CLRF(H(r, 1));
    Emit_RLCF(H(r, 1), To_F);
    Emit_CLRF(H(r, 2));
    Emit_CLRF(H(r, 3));
  } else if (v < 256) {
    Move_BA(a);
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
  } else if (v == 512) {
    Emit_CLRF(H(r, 3));
    Emit_CLRF(H(r, 2));
    Emit_MOVFF(a, H(r, 1));
    Emit_CLRF(r);
    Emit_CLRC();
    Emit_RLCF(H(r, 1), To_F);
    Emit_RLCF(H(r, 2), To_F);
  } else if (v == 1024 || v == 2048 || v == 4096 || v == 8192) {
    Move_BA(a);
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

// A dword times a constant into a dword: shifts for 2 and 4, byte moves for 256, 512 and 65536,
// the byte-times-dword chain for other constants below 256, else the routine.
void Dword_constant_dword(sv sig, const Operation_places& q) {
  const sv a = q.a, r = q.r;
  const bool in_place = Same_place(r, a);
  const uint32_t v = Constant_bits(q.b);
  auto double_result = [&] {
    Emit_CLRC();
    for (int j = 0; j < 4; ++j) Emit_RLCF(H(r, j), To_F);
  };
  if (v == 0) {
    Move_CD("0", r);
  } else if (v == 1) {
    Move_DD(a, r);
  } else if (v == 2 || v == 4) {
    if (in_place) {
      double_result();
    } else {
      Emit_CLRC();
      for (int j = 0; j < 4; ++j) {
        Emit_RLCF(H(a, j), To_W);
        Emit_MOVWF(H(r, j));
      }
    }
    if (v == 4) double_result();
  } else if (v == 256) {
    const sv s = in_place ? r : a;
    Emit_MOVFF(H(s, 2), H(r, 3));
    Emit_MOVFF(H(s, 1), H(r, 2));
    Emit_MOVFF(s, H(r, 1));
    Emit_CLRF(r);
  } else if (v == 512) {
    Emit_CLRC();
    if (in_place) {
      Emit_MOVFF(H(r, 2), H(r, 3));
      Emit_MOVFF(H(r, 1), H(r, 2));
      Emit_MOVFF(r, H(r, 1));
      Emit_CLRF(r);
      for (int j = 1; j < 4; ++j) Emit_RLCF(H(r, j), To_F);
    } else {
      Emit_CLRF(r);
      for (int j = 0; j < 3; ++j) {
        Emit_RLCF(H(a, j), To_W);
        Emit_MOVWF(H(r, j + 1));
      }
    }
  } else if (v == 65536) {
    const sv s = in_place ? r : a;
    Emit_MOVFF(H(s, 1), H(r, 3));
    Emit_MOVFF(s, H(r, 2));
    Emit_CLRF(r);
    Emit_CLRF(H(r, 1));
  } else if (v < 256) {
    Dword_byte_into_dword(a, {}, std::to_string(v), r);
  } else {
    By_routine(sig, q);
  }
}

// clang-format off
constexpr Member_rule kRules[] = {
    // Results in W, a byte or a bit.
    Generated("Multiply_BBA", Byte_byte),
    Generated("Multiply_BBB", Byte_byte),
    Generated("Multiply_BBT", Byte_byte),
    Generated("Multiply_BWA", Byte_word),
    Generated("Multiply_BWB", Byte_word),
    Generated("Multiply_BWT", Word_product_bit),
    Generated("Multiply_BCA", Byte_constant),
    Generated("Multiply_BCB", Byte_constant),
    Generated("Multiply_BCT", Byte_constant),
    Generated("Multiply_BTA", Register_bit),
    Generated("Multiply_BTB", Register_bit),
    Generated("Multiply_BTT", Register_bit),
    Generated("Multiply_WTA", Register_bit),
    Generated("Multiply_WTB", Register_bit),
    Generated("Multiply_WTT", Register_bit),
    Generated("Multiply_TBA", Register_bit),
    Generated("Multiply_TBB", Register_bit),
    Generated("Multiply_TBT", Register_bit),
    Generated("Multiply_TWA", Register_bit),
    Generated("Multiply_TWB", Register_bit),
    Generated("Multiply_TWT", Register_bit),
    Mirror("Multiply_CBA", "Multiply_BCA"),
    Mirror("Multiply_CBB", "Multiply_BCB"),
    Mirror("Multiply_CBT", "Multiply_BCT"),
    Generated("Multiply_CCA", Folded),
    Generated("Multiply_CCB", Folded),
    Generated("Multiply_CCT", Folded),
    Generated("Multiply_CTA", Constant_bit),
    Generated("Multiply_CTB", Constant_bit),
    Generated("Multiply_CTT", Constant_bit),
    Generated("Multiply_TCA", Constant_bit),
    Generated("Multiply_TCB", Constant_bit),
    Generated("Multiply_TCT", Constant_bit),
    Generated("Multiply_CWT", Word_product_bit),
    Generated("Multiply_WCT", Word_product_bit),
    Generated("Multiply_TTA", Bit_bit),
    Generated("Multiply_TTB", Bit_bit),
    Generated("Multiply_TTT", Bit_bit),
    Forward("Multiply_WBA", "Multiply_BBA"),
    Forward("Multiply_WWA", "Multiply_BBA"),
    Mirror("Multiply_WBB", "Multiply_BWB"),
    Forward("Multiply_WBT", "Multiply_BBT"),
    Forward("Multiply_WWT", "Multiply_BBT"),
    Forward("Multiply_WWB", "Multiply_BBB"),
    Forward("Multiply_WCA", "Multiply_BCA"),
    Forward("Multiply_WCB", "Multiply_BCB"),
    Mirror("Multiply_CWA", "Multiply_WCA"),
    Mirror("Multiply_CWB", "Multiply_WCB"),
    Forward("Multiply_BDA", "Multiply_BWA"),
    Forward("Multiply_BDB", "Multiply_BWB"),
    Forward("Multiply_BDT", "Multiply_BWT"),
    Forward("Multiply_CDA", "Multiply_CWA"),
    Forward("Multiply_CDB", "Multiply_CWB"),
    Forward("Multiply_CDT", "Multiply_CWT"),
    Forward("Multiply_WDA", "Multiply_WWA"),
    Forward("Multiply_WDB", "Multiply_WWB"),
    Forward("Multiply_WDT", "Multiply_WWT"),
    Forward("Multiply_DBA", "Multiply_WBA"),
    Forward("Multiply_DBB", "Multiply_WBB"),
    Mirror("Multiply_DBT", "Multiply_WBT"),
    Forward("Multiply_DCA", "Multiply_WCA"),
    Forward("Multiply_DCB", "Multiply_WCB"),
    Forward("Multiply_DCT", "Multiply_WCT"),
    Forward("Multiply_DWA", "Multiply_WWA"),
    Forward("Multiply_DWB", "Multiply_WWB"),
    Forward("Multiply_DWT", "Multiply_WWT"),
    Forward("Multiply_DDA", "Multiply_WWA"),
    Forward("Multiply_DDB", "Multiply_WWB"),
    Forward("Multiply_DDT", "Multiply_WWT"),
    Generated("Multiply_TDA", By_routine),
    Generated("Multiply_TDB", By_routine),
    Generated("Multiply_TDT", By_routine),
    Generated("Multiply_DTA", By_routine),
    Generated("Multiply_DTB", By_routine),
    Generated("Multiply_DTT", By_routine),

    // Word results.
    Generated("Multiply_BBW", Byte_byte_word),
    Generated("Multiply_BCW", Byte_constant_word),
    Generated("Multiply_BTW", Register_bit_word),
    Generated("Multiply_BWW", Byte_word_word),
    Mirror("Multiply_CBW", "Multiply_BCW"),
    Generated("Multiply_WCW", Word_constant_word),
    Mirror("Multiply_CWW", "Multiply_WCW"),
    Generated("Multiply_CCW", Folded),
    Generated("Multiply_CTW", Constant_bit),
    Generated("Multiply_TCW", Constant_bit),
    Generated("Multiply_TBW", Register_bit_word),
    Generated("Multiply_TTW", Bit_bit),
    Generated("Multiply_TWW", Register_bit_word),
    Mirror("Multiply_WBW", "Multiply_BWW"),
    Generated("Multiply_WTW", Register_bit_word),
    Generated("Multiply_WWW", Word_word_word),
    Forward("Multiply_BDW", "Multiply_BWW"),
    Forward("Multiply_CDW", "Multiply_CWW"),
    Forward("Multiply_WDW", "Multiply_WWW"),
    Forward("Multiply_DWW", "Multiply_WWW"),
    Forward("Multiply_DDW", "Multiply_WWW"),
    Mirror("Multiply_DBW", "Multiply_BDW"),
    Forward("Multiply_DCW", "Multiply_WCW"),
    Generated("Multiply_TDW", By_routine),
    Generated("Multiply_DTW", By_routine),

    // Dword results.
    Generated("Multiply_BBD", Byte_byte_dword),
    Generated("Multiply_BCD", Byte_constant_dword),
    Generated("Multiply_BTD", By_routine),
    Generated("Multiply_BWD", Byte_word_dword),
    Generated("Multiply_BDD", By_routine),
    Mirror("Multiply_CBD", "Multiply_BCD"),
    Generated("Multiply_CCD", Folded),
    Generated("Multiply_CTD", By_routine),
    Generated("Multiply_CWD", Wide_constant_dword),
    Generated("Multiply_CDD", Wide_constant_dword),
    Generated("Multiply_TBD", By_routine),
    Generated("Multiply_TCD", By_routine),
    Generated("Multiply_TTD", By_routine),
    Generated("Multiply_TWD", By_routine),
    Generated("Multiply_TDD", By_routine),
    Mirror("Multiply_WBD", "Multiply_BWD"),
    Generated("Multiply_WCD", Wide_constant_dword),
    Generated("Multiply_WTD", By_routine),
    Generated("Multiply_WWD", By_routine),
    Generated("Multiply_WDD", By_routine),
    Generated("Multiply_DBD", Dword_byte_dword),
    Generated("Multiply_DCD", Dword_constant_dword),
    Generated("Multiply_DTD", By_routine),
    Generated("Multiply_DWD", By_routine),
    Generated("Multiply_DDD", By_routine),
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
