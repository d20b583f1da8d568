// The signed arithmetic members (see Signed_maths.h). The carry of a low byte survives the sign
// fills: Movf, Movwf, Movlw, Clrf, Setf, Movff and the bit tests leave C alone, so the add and
// subtract steps of the upper bytes still see it. A sign fill is a skip pair only when the sign
// byte and the filled byte need no bank switch between them (`Same_bank`); otherwise the fill
// branches around its Setf and the label after it leaves the bank unknown.
//
// The design choice a reader needs: a difference or sum whose true value needs all 32 bits is
// computed at 32 bits (the constant's four bytes against the sign-filled upper bytes), never at 16
// bits and then widened, so that SUB#SIGNED_16CV_32 of -32768 and 1 gives -32769.
#include "backend8/arithmetic/Signed_maths.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "backend8/arithmetic/Member_rules.h"
#include "backend8/arithmetic/Member_support.h"
#include "backend8/arithmetic/Operation_tables.h"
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
  Emit_MOVLW(std::to_string(v & 255u));
}

int32_t As_signed(uint32_t v) {
  return static_cast<int32_t>(v);
}

// The value of a 16-bit pattern read as a signed word, as 32 bits.
uint32_t Widen_16(uint32_t v) {
  v &= 0xFFFFu;
  return (v & 0x8000u) != 0 ? (v | 0xFFFF0000u) : v;
}

std::string New_label(sv prefix) {
  ++State.Label_counter;
  return std::string(prefix) + std::to_string(State.Label_counter);
}

inline constexpr sv Add_prefix = "QB_A_LBL";
inline constexpr sv Sub_prefix = "QB_S_LBL";
inline constexpr sv Mult_prefix = "QB_M_LBL";

// W = 0 or 255 by bit 7 of s.
void W_sign(sv s) {
  Literal(0);
  Emit_BTFSC_after_bank_select(s, 7);
  Literal(255);
}

// x = 0 or 255 by bit 7 of s, through W.
void W_form(sv s, sv x) {
  W_sign(s);
  Emit_MOVWF(x);
}

// "fill X from s": the skip form when the two need no bank switch, else the branch form, whose
// label joins two paths with different banks. With `reset` a bank reset follows that label.
void Fill(sv x, sv s, sv prefix, bool reset = false) {
  Emit_CLRF(x);
  if (Same_bank(s, x)) {
    Emit_BTFSC_after_bank_select(s, 7);
    Emit_SETF(x);
    return;
  }
  const std::string l = New_label(prefix);
  Emit_BTFSS_after_bank_select(s, 7);
  Emit_pseudo_BRA(l);
  Emit_SETF(x);
  Emit_label(l);
  if (reset) Reset_bank();
}

// x = 0 or 255 by bit 7 of s, by a decrement (the skip or the branch variant).
void Decrement_fill(sv x, sv s, sv prefix, bool reset = false) {
  Emit_CLRF(x);
  if (Same_bank(s, x)) {
    Emit_BTFSC_after_bank_select(s, 7);
    Emit_DECF(x, To_F);
    return;
  }
  const std::string l = New_label(prefix);
  Emit_BTFSS_after_bank_select(s, 7);
  Emit_pseudo_BRA(l);
  Emit_DECF(x, To_F);
  Emit_label(l);
  if (reset) Reset_bank();
}

// The upper bytes HH and HHH of r as copies of bit 7 of rH (W holds the sign byte afterwards).
void Sign_of_high_into_upper(sv r) {
  W_sign(H(r, 1));
  Emit_MOVWF(H(r, 2));
  Emit_MOVWF(H(r, 3));
}

// The low byte of op1 + c0 into W: Incf for 1, else Movlw / Addwf (both set the carry).
void Add_low(sv a, uint32_t c0) {
  if (c0 == 1) {
    Emit_INCF(a, To_W);
  } else {
    Literal(c0);
    Emit_ADDWF(a, To_W);
  }
}

// The low byte of op1 - c0 into W: Decf for 1, else Movlw / Subwf (both leave the borrow in C).
void Sub_low(sv a, uint32_t c0) {
  if (c0 == 1) {
    Emit_DECF(a, To_W);
  } else {
    Literal(c0);
    Emit_SUBWF(a, To_W);
  }
}

// Byte 8 bits signed op1 plus a whole 32-bit constant: the constant's bytes against the sign fill.
void Add_byte_constant_32(sv a, uint32_t c, sv r) {
  Add_low(a, Byte_of(c, 0));
  Emit_MOVWF(r);
  for (int k = 1; k < 4; ++k) {
    Literal(Byte_of(c, k));
    Fill(H(r, k), a, Add_prefix);
    Emit_ADDWFC(H(r, k), To_F);
  }
}

// op1 (sign byte s) minus a whole 32-bit constant, bytes from `from` up: the sign fill less the
// constant's byte less the borrow.
void Sub_fill_minus_constant(sv s, uint32_t c, sv r, int from) {
  for (int k = from; k < 4; ++k) {
    Literal(Byte_of(c, k));
    Fill(H(r, k), s, Sub_prefix);
    Emit_SUBWFB(H(r, k), To_F);
  }
}

// The constant's byte k less the sign fill of s less the borrow, bytes from `from` up.
void Constant_minus_fill(sv s, uint32_t c, sv r, int from) {
  for (int k = from; k < 4; ++k) {
    Literal(Byte_of(c, k));
    Fill(H(r, k), s, Sub_prefix);
    Emit_SUBFWB(H(r, k), To_F);
  }
}

}  // namespace

// --- Sign extension ---

void Sign_extend_byte_to_word(sv s, sv d) {
  const std::string dh = H(d, 1);
  if (Same_bank(dh, s)) {
    Emit_CLRF(dh);
    Emit_BTFSC_after_bank_select(s, 7);
    Emit_SETF(dh);
  } else {
    W_form(s, dh);
  }
}

void Sign_extend_byte_to_dword(sv s, sv d) {
  Sign_extend_byte_to_word(s, d);
  Sign_of_high_into_upper(d);
}

void Sign_extend_word_to_dword(sv s, sv d) {
  const std::string sh = H(s, 1), dhh = H(d, 2), dhhh = H(d, 3);
  for (const auto& [x, from] : {std::pair<std::string, std::string>{dhh, sh}, {dhhh, dhh}}) {
    if (Same_bank(x, from)) {
      Emit_CLRF(x);
      Emit_BTFSC_after_bank_select(from, 7);
      Emit_SETF(x);
    } else {
      W_form(from, x);
    }
  }
}

// --- Addition ---

void Add_signed_0808_08(sv a, sv b, sv r) {
  if (Same_place(a, r)) {
    Emit_MOVF(b, To_W);
    Emit_ADDWF(r, To_F);
    return;
  }
  Emit_MOVF(a, To_W);
  Emit_ADDWF(b, To_W);
  Emit_MOVWF(r);
}

void Add_signed_08CV_08(sv a, sv k, sv r) {
  const uint32_t c = Constant_bits(k) & 255u;
  if (Same_place(a, r)) {
    if (c == 0) return;
    if (c == 1) {
      Emit_INCF(r, To_F);
      return;
    }
    Literal(c);
    Emit_ADDWF(r, To_F);
    return;
  }
  if (c == 0) {
    Move_BB(a, r);
    return;
  }
  Add_low(a, c);
  Emit_MOVWF(r);
}

void Add_signed_0808_16(sv a, sv b, sv r) {
  Emit_MOVF(b, To_W);
  Emit_ADDWF(a, To_W);
  Emit_MOVWF(r);
  W_sign(b);
  Fill(H(r, 1), a, Add_prefix);
  Emit_ADDWFC(H(r, 1), To_F);
}

// The constant is a signed word: its high byte is the literal of the high step (b + 1000 is
// b + 1000, not b - 24).
void Add_signed_08CV_16(sv a, sv k, sv r) {
  const uint32_t c = Constant_bits(k) & 0xFFFFu;
  if (c == 0) {
    Move_BB(a, r);
    Fill(H(r, 1), a, Add_prefix);
    return;
  }
  if (c == 1) {
    Emit_INCF(a, To_W);
  } else {
    // The literal is the word itself: the assembler keeps its low byte.
    Emit_MOVLW(std::to_string(c));
    Emit_ADDWF(a, To_W);
  }
  Emit_MOVWF(r);
  Literal(Byte_of(c, 1));
  Fill(H(r, 1), a, Add_prefix);
  Emit_ADDWFC(H(r, 1), To_F);
}

void Add_signed_0808_32(sv a, sv b, sv r) {
  Add_signed_0808_16(a, b, r);
  Sign_of_high_into_upper(r);
}

void Add_signed_08CV_32(sv a, sv k, sv r) {
  const uint32_t c = Constant_bits(k);
  const int32_t v = As_signed(c);
  if (c == 0) {
    Move_BB(a, r);
    Sign_extend_byte_to_dword(a, r);
    return;
  }
  if (v >= -127 && v <= 127) {
    Add_low(a, Byte_of(c, 0));
    Emit_MOVWF(r);
    Literal(v < 0 ? 255 : 0);
    Fill(H(r, 1), a, Add_prefix);
    Emit_ADDWFC(H(r, 1), To_F);
    Sign_of_high_into_upper(r);
    return;
  }
  if (v >= -32767 && v <= 32767) {
    Add_low(a, Byte_of(c, 0));
    Emit_MOVWF(r);
    Literal(Byte_of(c, 1));
    Fill(H(r, 1), a, Add_prefix);
    Emit_ADDWFC(H(r, 1), To_F);
    Literal(Byte_of(c, 1) > 127 ? 255 : 0);
    Fill(H(r, 2), a, Add_prefix);
    Emit_ADDWFC(H(r, 2), To_F);
    Decrement_fill(H(r, 3), H(r, 2), Add_prefix);
    return;
  }
  Add_byte_constant_32(a, c, r);
}

void Add_signed_1616_08(sv a, sv b, sv r) {
  Emit_MOVF(b, To_W);
  Emit_ADDWF(a, To_W);
  Emit_MOVWF(r);
}

void Add_signed_1616_32(sv a, sv b, sv r) {
  Emit_MOVF(b, To_W);
  Emit_ADDWF(a, To_W);
  Emit_MOVWF(r);
  Emit_MOVF(H(b, 1), To_W);
  Emit_ADDWFC(H(a, 1), To_W);
  Emit_MOVWF(H(r, 1));
  W_sign(H(b, 1));
  Fill(H(r, 2), H(a, 1), Add_prefix);
  Emit_ADDWFC(H(r, 2), To_F);
  Decrement_fill(H(r, 3), H(r, 2), Add_prefix);
}

void Add_signed_16CV_32(sv a, sv k, sv r) {
  const uint32_t c = Constant_bits(k);
  const std::string ah = H(a, 1);
  if (c == 0) {
    Move_BB(a, r);
    Move_BB(ah, H(r, 1));
    Fill(H(r, 2), ah, Add_prefix);
    Decrement_fill(H(r, 3), H(r, 2), Add_prefix);
    return;
  }
  Add_low(a, Byte_of(c, 0));
  Emit_MOVWF(r);
  const bool small = c <= 255;
  Literal(small ? 0 : Byte_of(c, 1));
  Emit_ADDWFC(ah, To_W);
  Emit_MOVWF(H(r, 1));
  Literal(small ? 0 : Byte_of(c, 2));
  Fill(H(r, 2), ah, Add_prefix);
  Emit_ADDWFC(H(r, 2), To_F);
  if (small) {
    Decrement_fill(H(r, 3), H(r, 2), Add_prefix);
    return;
  }
  Literal(Byte_of(c, 3));
  Fill(H(r, 3), ah, Add_prefix);
  Emit_ADDWFC(H(r, 3), To_F);
}

// --- Subtraction ---

void Sub_signed_0808_16(sv a, sv b, sv r) {
  Emit_MOVF(b, To_W);
  Emit_SUBWF(a, To_W);
  Emit_MOVWF(r);
  Literal(0);
  Fill(H(r, 1), a, Sub_prefix, true);
  Emit_BTFSC_after_bank_select(b, 7);
  Literal(255);
  Emit_SUBWFB(H(r, 1), To_F);
}

void Sub_signed_08CV_16(sv a, sv k, sv r) {
  const uint32_t c = Constant_bits(k) & 0xFFFFu;
  if (c == 0) {
    Move_BB(a, r);
    Sign_extend_byte_to_word(a, r);
    return;
  }
  if (c <= 127) {
    Sub_low(a, c);
    Emit_MOVWF(r);
    Literal(0);
    Fill(H(r, 1), a, Sub_prefix, true);
    Emit_SUBWFB(H(r, 1), To_F);
    return;
  }
  // A constant from 128 up: op1 plus the negated constant.
  const uint32_t n = (0x10000u - c) & 0xFFFFu;
  Literal(Byte_of(n, 0));
  Emit_ADDWF(a, To_W);
  Emit_MOVWF(r);
  Literal(Byte_of(n, 1));
  Fill(H(r, 1), a, Sub_prefix, true);
  Emit_ADDWFC(H(r, 1), To_F);
}

void Sub_signed_CV08_16(sv k, sv b, sv r) {
  const uint32_t c = Constant_bits(k) & 0xFFFFu;
  Emit_MOVF(b, To_W);
  Emit_SUBLW(static_cast<int64_t>(Byte_of(c, 0)));
  Emit_MOVWF(r);
  Literal(Byte_of(c, 1));
  Fill(H(r, 1), b, Sub_prefix, true);
  Emit_SUBFWB(H(r, 1), To_F);
}

void Sub_signed_0808_32(sv a, sv b, sv r) {
  Sub_signed_0808_16(a, b, r);
  Sign_of_high_into_upper(r);
}

void Sub_signed_08CV_32(sv a, sv k, sv r) {
  const uint32_t c = Constant_bits(k);
  const int32_t v = As_signed(c);
  if (c == 0) {
    Move_BB(a, r);
    Sign_extend_byte_to_dword(a, r);
    return;
  }
  if (v >= -32640 && v <= 32640) {
    // The difference fits a signed word for every byte operand.
    Sub_signed_08CV_16(a, k, r);
    Sign_extend_word_to_dword(r, r);
    return;
  }
  Sub_low(a, Byte_of(c, 0));
  Emit_MOVWF(r);
  Sub_fill_minus_constant(a, c, r, 1);
}

void Sub_signed_CV08_32(sv k, sv b, sv r) {
  const uint32_t c = Constant_bits(k);
  const int32_t v = As_signed(c);
  if (v >= -32641 && v <= 32639) {
    Sub_signed_CV08_16(k, b, r);
    Sign_extend_word_to_dword(r, r);
    return;
  }
  Emit_MOVF(b, To_W);
  Emit_SUBLW(static_cast<int64_t>(Byte_of(c, 0)));
  Emit_MOVWF(r);
  Constant_minus_fill(b, c, r, 1);
}

void Sub_signed_1616_32(sv a, sv b, sv r) {
  Emit_MOVF(b, To_W);
  Emit_SUBWF(a, To_W);
  Emit_MOVWF(r);
  Emit_MOVF(H(b, 1), To_W);
  Emit_SUBWFB(H(a, 1), To_W);
  Emit_MOVWF(H(r, 1));
  Literal(0);
  Fill(H(r, 2), H(a, 1), Sub_prefix, true);
  Emit_BTFSC_after_bank_select(H(b, 1), 7);
  Literal(255);
  Emit_SUBWFB(H(r, 2), To_F);
  Decrement_fill(H(r, 3), H(r, 2), Sub_prefix, true);
}

// The constant is a signed word; the difference is computed at 32 bits.
void Sub_signed_16CV_32(sv a, sv k, sv r) {
  const uint32_t c = Widen_16(Constant_bits(k));
  if (c == 0) {
    Move_WW(a, r);
    Sign_of_high_into_upper(r);
    return;
  }
  Sub_low(a, Byte_of(c, 0));
  Emit_MOVWF(r);
  Literal(Byte_of(c, 1));
  Emit_SUBWFB(H(a, 1), To_W);
  Emit_MOVWF(H(r, 1));
  Sub_fill_minus_constant(H(a, 1), c, r, 2);
}

void Sub_signed_CV16_32(sv k, sv b, sv r) {
  const uint32_t c = Constant_bits(k);
  const std::string bh = H(b, 1);
  if (c == 0xFFFFFFFFu) {
    // -1 - op2 is the complement of op2, sign-extended.
    Emit_COMF(b, To_W);
    Emit_MOVWF(r);
    Emit_COMF(bh, To_W);
    Emit_MOVWF(H(r, 1));
    Sign_of_high_into_upper(r);
    return;
  }
  Emit_MOVF(b, To_W);
  Emit_SUBLW(static_cast<int64_t>(Byte_of(c, 0)));
  Emit_MOVWF(r);
  Literal(Byte_of(c, 1));
  Emit_SUBFWB(bh, To_W);
  Emit_MOVWF(H(r, 1));
  if (c <= 0xFFFFu) {
    Literal(0);
    Fill(H(r, 2), bh, Sub_prefix);
    Emit_SUBFWB(H(r, 2), To_F);
    Decrement_fill(H(r, 3), H(r, 2), Sub_prefix, true);
    return;
  }
  Constant_minus_fill(bh, c, r, 2);
}

// --- Multiplication ---

namespace {

// The hardware product PRODH:PRODL into r and rH.
void Product_into(sv r) {
  Emit_MOVFF("PRODL", r);
  Emit_MOVFF("PRODH", H(r, 1));
}

}  // namespace

void Mult_signed_0808_16(sv a, sv b, sv r) {
  const std::string l1 = New_label(Mult_prefix);
  const std::string l2 = New_label(Mult_prefix);
  Emit_MOVF(a, To_W);
  Emit_MULWF(b);
  Product_into(r);
  Emit_BTFSS_after_bank_select(b, 7);
  Emit_pseudo_BRA(l1);
  Emit_SUBWF(H(r, 1), To_F);  // W still holds op1
  Emit_label(l1);
  Emit_BTFSS_after_bank_select(a, 7);
  Emit_pseudo_BRA(l2);
  Emit_MOVF(b, To_W);
  Emit_SUBWF(H(r, 1), To_F);
  Emit_label(l2);
  Reset_bank();
}

void Mult_signed_0808_32(sv a, sv b, sv r) {
  Mult_signed_0808_16(a, b, r);
  Sign_of_high_into_upper(r);
}

// op1 times the low word of c into r: PRODH:PRODL of c0, c1 times op1 into the high byte, and for
// a negative op1 c0 taken off the high byte (the correction of the unsigned byte).
void Mult_signed_08CV_16(sv a, sv k, sv r) {
  const uint32_t c = Constant_bits(k) & 0xFFFFu;
  if (c == 0) {
    Move_CW("0", r);
    return;
  }
  if (c == 1) {
    Fill(H(r, 1), a, Mult_prefix);
    Move_BB(a, r);
    Reset_bank();
    return;
  }
  if (c == 256) {
    Move_BB(a, H(r, 1));
    Move_CB("0", r);
    return;
  }
  const std::string l = New_label(Mult_prefix);
  if (c == 257) {
    // op1 into both bytes, then 256 off for a negative op1.
    Emit_MOVF(a, To_W);
    Emit_MOVWF(r);
    Emit_CLRF(H(r, 1));
    Emit_ADDWF(H(r, 1), To_F);
    Emit_BTFSS_after_bank_select(a, 7);
    Emit_pseudo_BRA(l);
    Literal(1);
    Emit_SUBWF(H(r, 1), To_F);
    Emit_label(l);
    Reset_bank();
    return;
  }
  Emit_MOVF(a, To_W);
  Emit_MULLW(std::to_string(Byte_of(c, 0)));
  Product_into(r);
  if (Byte_of(c, 1) == 1) {
    Emit_ADDWF(H(r, 1), To_F);  // W still holds op1: op1 times 256
  } else if (Byte_of(c, 1) != 0) {
    Emit_MULLW(std::to_string(Byte_of(c, 1)));
    Emit_MOVF("PRODL", To_W);
    Emit_ADDWF(H(r, 1), To_F);
  }
  Emit_BTFSS_after_bank_select(a, 7);
  Emit_pseudo_BRA(l);
  Literal(Byte_of(c, 0));
  Emit_SUBWF(H(r, 1), To_F);
  Emit_label(l);
  Reset_bank();
}

void Mult_signed_08CV_32(sv a, sv k, sv r) {
  const uint32_t c = Constant_bits(k);
  if (c == 0) {
    Move_CD("0", r);
    return;
  }
  if (c == 1 || c == 256) {
    Fill(H(r, 3), a, Mult_prefix);
    Fill(H(r, 2), a, Mult_prefix);
    if (c == 1) {
      Fill(H(r, 1), a, Mult_prefix);
      Move_BB(a, r);
    } else {
      Move_BB(a, H(r, 1));
      Emit_CLRF(r);
    }
    return;
  }
  const std::string l = New_label(Mult_prefix);
  if (c <= 255) {
    Emit_MOVF(a, To_W);
    Emit_MULLW(std::to_string(c));
    Product_into(r);
    Emit_BTFSS_after_bank_select(a, 7);
    Emit_pseudo_BRA(l);
    Literal(c);
    Emit_SUBWF(H(r, 1), To_F);
    Emit_label(l);
    Sign_of_high_into_upper(r);
    return;
  }
  if (c <= 511) {
    // op1 times c0, op1 once more into the byte H with its carry, then 256 times c off for a
    // negative op1; the top byte is the sign of the byte HH.
    Emit_MOVF(a, To_W);
    Emit_MULLW(std::to_string(Byte_of(c, 0)));
    Product_into(r);
    Emit_CLRF(H(r, 2));
    Emit_ADDWF(H(r, 1), To_F);
    Literal(0);
    Emit_ADDWFC(H(r, 2), To_F);
    Emit_BTFSS_after_bank_select(a, 7);
    Emit_pseudo_BRA(l);
    Literal(Byte_of(c, 0));
    Emit_SUBWF(H(r, 1), To_F);
    Literal(1);
    Emit_SUBWFB(H(r, 2), To_F);
    Emit_label(l);
    Decrement_fill(H(r, 3), H(r, 2), Mult_prefix, true);
    return;
  }
  // The whole product modulo 2^32: op1 times c2, c3 into the upper word, times c0, c1 into the
  // lower word and its carry, then 256 times c off for a negative op1.
  Emit_MOVF(a, To_W);
  Emit_MULLW(std::to_string(Byte_of(c, 2)));
  Emit_MOVFF("PRODL", H(r, 2));
  Emit_MOVFF("PRODH", H(r, 3));
  Emit_MULLW(std::to_string(Byte_of(c, 3)));
  Emit_MOVF("PRODL", To_W);
  Emit_ADDWF(H(r, 3), To_F);
  Emit_MOVF(a, To_W);
  Emit_MULLW(std::to_string(Byte_of(c, 0)));
  Product_into(r);
  Emit_MULLW(std::to_string(Byte_of(c, 1)));
  Emit_MOVF("PRODL", To_W);
  Emit_ADDWF(H(r, 1), To_F);
  Emit_MOVF("PRODH", To_W);
  Emit_ADDWFC(H(r, 2), To_F);
  Literal(0);
  Emit_ADDWFC(H(r, 3), To_F);
  Emit_BTFSS_after_bank_select(a, 7);
  Emit_pseudo_BRA(l);
  Literal(Byte_of(c, 0));
  Emit_SUBWF(H(r, 1), To_F);
  Literal(Byte_of(c, 1));
  Emit_SUBWFB(H(r, 2), To_F);
  Literal(Byte_of(c, 2));
  Emit_SUBWFB(H(r, 3), To_F);
  Emit_label(l);
  Reset_bank();
}

void Mult_signed_1616_08(sv a, sv b, sv r) {
  Emit_MOVF(b, To_W);
  Emit_MULWF(a);
  Emit_MOVFF("PRODL", r);
}

void Mult_signed_16CV_08(sv a, sv k, sv r) {
  const uint32_t c = Constant_bits(k) & 255u;
  if (c == 0) {
    Move_CB("0", r);
  } else if (c == 1) {
    Move_BB(a, r);
  } else {
    Literal(c);
    Emit_MULWF(a);
    Emit_MOVFF("PRODL", r);
  }
}

// The product modulo 65536 needs no sign correction; the constant cases are shifts, byte moves and
// partial products. In place the word is saved in QB_SV0H:QB_SV0 (or PRODH:PRODL) before its bytes
// are overwritten: not in FSR1H:FSR1L, whose high register keeps only four bits.
void Mult_signed_16CV_16(sv a, sv k, sv r) {
  const uint32_t c = Constant_bits(k) & 0xFFFFu;
  const std::string c0 = std::to_string(Byte_of(c, 0)), c1 = std::to_string(Byte_of(c, 1));
  const std::string ah = H(a, 1), rh = H(r, 1);
  if (c == 0) {
    Move_CW("0", r);
    return;
  }
  auto double_result = [&] {
    Emit_BCF("STATUS", 0);
    Emit_RLCF(r, To_F);
    Emit_RLCF(rh, To_F);
  };
  if (Same_place(r, a)) {
    if (c == 1) return;
    if (c == 2 || c == 4) {
      double_result();
      if (c == 4) double_result();
    } else if (c == 8) {
      const std::string l = New_label(Mult_prefix);
      Emit_MOVLW("3");
      Emit_label(l);
      double_result();
      Emit_DECFSZ("WREG", To_F);
      Emit_pseudo_BRA(l);
    } else if (c == 128) {
      Emit_RRCF(rh, To_W);
      Emit_RRCF(r, To_W);
      Emit_MOVWF(rh);
      Emit_CLRF(r);
      Emit_RRCF(r, To_F);
    } else if (c == 256) {
      Move_BB(r, rh);
      Emit_CLRF(r);
    } else if (c < 256) {
      Emit_MOVF(rh, To_W);
      Emit_MULLW(c0);
      Emit_MOVFF("PRODL", rh);
      Emit_MOVF(r, To_W);
      Emit_MULLW(c0);
      Emit_MOVFF("PRODL", r);
      Emit_MOVF("PRODH", To_W);
      Emit_ADDWF(rh, To_F);
    } else if (c == 257) {
      Emit_MOVFF(rh, "PRODH");
      Emit_MOVF(r, To_W);
      Emit_MOVWF("PRODL");
      Emit_MOVWF(r);
      Emit_CLRF(rh);
      Emit_MOVF("PRODH", To_W);
      Emit_ADDWF(rh, To_F);
      Emit_MOVF("PRODL", To_W);
      Emit_ADDWF(rh, To_F);
    } else if (c == 512) {
      Emit_MOVFF(r, rh);
      Emit_CLRF(r);
      Emit_BCF("STATUS", 0);
      Emit_RLCF(rh, To_F);
    } else {
      Emit_MOVFF(rh, "QB_SV0H");  // FSR1H holds only four bits
      Emit_MOVFF(r, "QB_SV0");
      Emit_MOVF(r, To_W);
      Emit_MULLW(c0);
      Product_into(r);
      Emit_MOVF("QB_SV0H", To_W);
      Emit_MULLW(c0);
      Emit_MOVF("PRODL", To_W);
      Emit_ADDWF(rh, To_F);
      Emit_MOVF("QB_SV0", To_W);
      if (Byte_of(c, 1) != 1) {
        Emit_MULLW(c1);
        Emit_MOVF("PRODL", To_W);
      }
      Emit_ADDWF(rh, To_F);
    }
    return;
  }
  if (c == 1) {
    Move_WW(a, r);
  } else if (c == 2 || c == 4) {
    Emit_BCF("STATUS", 0);
    Emit_RLCF(a, To_W);
    Emit_MOVWF(r);
    Emit_RLCF(ah, To_W);
    Emit_MOVWF(rh);
    if (c == 4) double_result();
  } else if (c == 256) {
    Move_BB(a, rh);
    Emit_CLRF(r);
  } else if (c < 256) {
    Emit_MOVLW(c0);
    Emit_MULWF(a);
    Product_into(r);
    Emit_MULWF(ah);
    Emit_MOVF("PRODL", To_W);
    Emit_ADDWF(rh, To_F);
  } else if (c == 257) {
    Move_BB(a, r);
    Emit_CLRF(rh);
    Emit_MOVF(ah, To_W);
    Emit_ADDWF(rh, To_F);
    Emit_MOVF(a, To_W);
    Emit_ADDWF(rh, To_F);
  } else {
    Emit_MOVF(a, To_W);
    Emit_MULLW(c0);
    Product_into(r);
    Emit_MOVF(ah, To_W);
    Emit_MULLW(c0);
    Emit_MOVF("PRODL", To_W);
    Emit_ADDWF(rh, To_F);
    Emit_MOVF(a, To_W);
    if (Byte_of(c, 1) != 1) {
      Emit_MULLW(c1);
      Emit_MOVF("PRODL", To_W);
    }
    Emit_ADDWF(rh, To_F);
  }
}

void Mult_signed_1616_32(sv a, sv b, sv r) {
  Request_routine(Routine::QB_MULT32x32);
  State.Signed_multiply_request = 1;
  Move_WW(a, "QB_SV0");
  Move_WW(b, "QB_SV2");
  Call_routine("QB_SIGN_MULT16x16");
  Move_DD("QB_SV0", r);
}

void Mult_signed_16CV_32(sv a, sv k, sv r) {
  const uint32_t c = Constant_bits(k);
  const std::string ah = H(a, 1);
  if (c == 0) {
    Move_CD("0", r);
    return;
  }
  if (c == 1) {
    Fill(H(r, 3), ah, Mult_prefix);
    Fill(H(r, 2), ah, Mult_prefix, true);
    Move_BB(ah, H(r, 1));
    Move_BB(a, r);
    return;
  }
  if (c == 256) {
    Fill(H(r, 3), ah, Mult_prefix);
    Move_BB(ah, H(r, 2));
    Move_BB(a, H(r, 1));
    Emit_CLRF(r);
    return;
  }
  if (c <= 255) {
    const std::string l = New_label(Mult_prefix);
    const std::string lit = std::to_string(c);
    Emit_MOVF(a, To_W);
    Emit_MULLW(lit);
    Product_into(r);
    Emit_CLRF(H(r, 2));
    Emit_MOVF(ah, To_W);
    Emit_MULLW(lit);
    Emit_MOVF("PRODL", To_W);
    Emit_ADDWF(H(r, 1), To_F);
    Emit_MOVF("PRODH", To_W);
    Emit_ADDWFC(H(r, 2), To_F);
    Emit_BTFSS_after_bank_select(ah, 7);
    Emit_pseudo_BRA(l);
    Literal(c);
    Emit_SUBWF(H(r, 2), To_F);
    Emit_label(l);
    Decrement_fill(H(r, 3), H(r, 2), Mult_prefix, true);
    return;
  }
  if (c == 257 && !Same_place(r, a)) {
    // op1 + 256 op1 + 65536 op1H, then 65536 times 257 off for a negative op1. In place the
    // product bytes would overwrite op1H before it is read, so that case takes the routine.
    const std::string l = New_label(Mult_prefix);
    Emit_MOVF(ah, To_W);
    Emit_MOVWF(H(r, 2));
    Emit_CLRF(H(r, 3));
    Emit_MOVF(a, To_W);
    Emit_MULLW("1");
    Product_into(r);
    Emit_MOVF(ah, To_W);
    Emit_MULLW("1");
    Emit_MOVF("PRODL", To_W);
    Emit_ADDWF(H(r, 1), To_F);
    Emit_MOVF("PRODH", To_W);
    Emit_ADDWFC(H(r, 2), To_F);
    Literal(0);
    Emit_ADDWFC(H(r, 3), To_F);
    Emit_MOVF(a, To_W);
    Emit_ADDWF(H(r, 1), To_F);
    Literal(0);
    Emit_ADDWFC(H(r, 2), To_F);
    Emit_ADDWFC(H(r, 3), To_F);
    Emit_BTFSS_after_bank_select(ah, 7);
    Emit_pseudo_BRA(l);
    Literal(1);
    Emit_SUBWF(H(r, 2), To_F);
    Literal(1);
    Emit_SUBWFB(H(r, 3), To_F);
    Emit_label(l);
    Reset_bank();
    return;
  }
  Request_routine(Routine::QB_MULT32x32);
  State.Signed_multiply_request = 1;
  Move_CD(Unsigned_text(c), "QB_SV0");
  Move_WW(a, "QB_SV2");
  Call_routine("QB_SIGN_MULT_NUM_16x16");
  Move_DD("QB_SV0", r);
}

// The low word of a 32 by 32 product: only the partial products that reach it.
void Mult_signed_3232_16(sv a, sv b, sv r) {
  Emit_MOVF(a, To_W);
  Emit_MULWF(b);
  Product_into(r);
  Emit_MOVF(H(a, 1), To_W);
  Emit_MULWF(b);
  Emit_MOVF("PRODL", To_W);
  Emit_ADDWF(H(r, 1), To_F);
  Emit_MOVF(a, To_W);
  Emit_MULWF(H(b, 1));
  Emit_MOVF("PRODL", To_W);
  Emit_ADDWF(H(r, 1), To_F);
}

// --- Division and modulus ---

void Request_signed_divide_8() {
  Request_routine(Routine::QB_DIV_S_8X8);
}
void Request_signed_divide_16() {
  Request_routine(Routine::QB_DIV_S_16X16);
}
void Request_signed_divide_32() {
  Request_routine(Routine::QB_SDVD32x32);
}

namespace {

// Width in bytes of a shape part ("08", "16", "32"); 0 for a constant ("CV").
int Part_width(sv part) {
  if (part == "08") return 1;
  if (part == "16") return 2;
  if (part == "32") return 4;
  return 0;
}

// One operand into a routine register of `width` bytes: a constant by its masked value, a
// variable of `own` bytes moved and sign-extended.
void Load_signed(sv x, int own, sv reg, int width) {
  if (own == 0) {
    const uint32_t c = Constant_bits(x);
    if (width == 2) Move_CW(Unsigned_text(c & 0xFFFFu), reg);
    if (width == 4) Move_CD(Unsigned_text(c), reg);
    return;
  }
  if (width == 2) {
    if (own == 2) {
      Move_WW(x, reg);
    } else {
      Move_BW(x, reg);
      Sign_extend_byte_to_word(x, reg);
    }
    return;
  }
  if (own == 4) {
    Move_DD(x, reg);
  } else if (own == 2) {
    Move_WD(x, reg);
    Sign_extend_word_to_dword(x, reg);
  } else {
    Move_BD(x, reg);
    Sign_extend_byte_to_dword(x, reg);
  }
}

// Every signed division and modulus member: the routine by the shape, the loads, the call and
// the store of the quotient or the remainder (sign-extended into a wider result).
void Signed_divide(sv shape, bool modulus, sv a, sv b, sv r) {
  const int wa = Part_width(shape.substr(0, 2));
  const int wb = Part_width(shape.substr(2, 2));
  const int wr = Part_width(shape.substr(5, 2));
  const sv pair = shape.substr(0, 4);
  int routine = 32;
  if (wa <= 1 && wb <= 1 && !(pair == "CV08" && wr != 1)) routine = 8;
  if ((pair == "CV08" && wr == 2) || ((wa == 2 || wb == 2) && wa != 4 && wb != 4 && wr != 4) ||
      shape == "16CV_32") {
    routine = 16;
  }
  if (!modulus && shape == "32CV_32" && Constant_bits(b) == 1) {
    Move_DD(a, r);
    return;
  }
  if (routine == 8) {
    Request_signed_divide_8();
    if (wb == 0) {
      Move_CB(Unsigned_text(Constant_bits(b) & 255u), "PRODH");
    } else {
      Move_BB(b, "PRODH");
    }
    if (wa == 0) {
      Move_CA(Unsigned_text(Constant_bits(a) & 255u));
    } else {
      Move_BA(a);
    }
    Call_routine("QB_DIV_S_8X8");
    if (modulus) {
      if (wr == 1) Move_BB("QB_SV1", r);
      if (wr == 2) {
        Move_BW("QB_SV1", r);
        Sign_extend_byte_to_word(r, r);
      }
      if (wr == 4) {
        Move_BD("QB_SV1", r);
        Sign_extend_byte_to_dword(r, r);
      }
      return;
    }
    if (wr == 1) Move_AB(r);
    if (wr == 2) {
      Move_AW(r);
      Sign_extend_byte_to_word(r, r);
    }
    if (wr == 4) {
      Move_AD(r);
      Sign_extend_byte_to_dword(r, r);
    }
    return;
  }
  if (routine == 16) {
    Request_signed_divide_16();
    Load_signed(a, wa, "QB_SV4", 2);
    Load_signed(b, wb, "QB_SV2", 2);
    Call_routine("QB_DIV_S_16X16");
    if (modulus) {
      if (wr == 1) Move_BB("QB_SV1", r);
      if (wr >= 2) Move_WW("QB_SV1", r);
    } else {
      if (wr == 1) Move_AB(r);
      if (wr >= 2) Move_AW_with_high_byte("QB_SV0", r);
    }
    if (wr == 4) Sign_extend_word_to_dword(r, r);
    return;
  }
  Request_signed_divide_32();
  Load_signed(a, wa, "QB_SV0", 4);
  Load_signed(b, wb, "QB_SV2", 4);
  Call_routine("QB_SDVD32x32");
  const sv from = modulus ? "QB_SV3" : "QB_SV5";
  if (wr == 1) Move_DB(from, r);
  if (wr == 2) Move_DW(from, r);
  if (wr == 4) Move_DD(from, r);
}

}  // namespace

// clang-format off
#define B8_SIGNED_DIVIDE_SHAPES(M) \
  M(0808_08) M(08CV_08) M(CV08_08) M(0808_16) M(08CV_16) M(CV08_16) M(0808_32) M(08CV_32) M(CV08_32) \
  M(1616_08) M(16CV_08) M(CV16_08) M(1616_16) M(16CV_16) M(CV16_16) M(1616_32) M(16CV_32) M(CV16_32) \
  M(3232_08) M(32CV_08) M(CV32_08) M(3232_16) M(32CV_16) M(CV32_16) M(3232_32) M(32CV_32) M(CV32_32)
// clang-format on
#define B8_DEFINE_SIGNED_DIVIDE(SHAPE)        \
  void Div_signed_##SHAPE(sv a, sv b, sv r) { \
    Signed_divide(#SHAPE, false, a, b, r);    \
  }                                           \
  void Mod_signed_##SHAPE(sv a, sv b, sv r) { \
    Signed_divide(#SHAPE, true, a, b, r);     \
  }
B8_SIGNED_DIVIDE_SHAPES(B8_DEFINE_SIGNED_DIVIDE)
#undef B8_DEFINE_SIGNED_DIVIDE

// --- Conversions: (source, destination) ---

void Signedtoreal_08(sv s, sv d, sv) {
  Request_routine(Routine::QB_S8_FLOAT);
  Emit_MOVF(s, To_W);
  Call_routine("QB_S8_FLOAT");
  Store_QB_SV5_to_float(d);
}

void Signedtoreal_16(sv s, sv d, sv) {
  Request_routine(Routine::QB_S16_FLOAT);
  Move_WW(s, "QB_SV5");
  Call_routine("QB_S16_FLOAT");
  Store_QB_SV5_to_float(d);
}

void Signedtoreal_32(sv s, sv d, sv) {
  Request_routine(Routine::QB_INT32_FLOAT);
  if (s != "QB_SV5") Move_FF(s, "QB_SV5");
  Call_routine("QB_INT32_FLOAT");
  if (d != "QB_SV5") Move_FF("QB_SV5", d);
}

namespace {

void Float_to_signed(sv s) {
  Request_routine(Routine::QB_FLOAT_SIGN_32);
  Load_QB_SV5_from_float(s);
  Call_routine("QB_FLOAT_SIGN_32");
}

}  // namespace

void Realtosigned_08(sv s, sv d, sv) {
  Float_to_signed(s);
  Store_float_conversion_result_to_byte(d);
}
void Realtosigned_16(sv s, sv d, sv) {
  Float_to_signed(s);
  Store_float_conversion_result_to_word(d);
}
void Realtosigned_32(sv s, sv d, sv) {
  Float_to_signed(s);
  Store_float_conversion_result_to_dword(d);
}

// --- The member table ---

namespace {

struct Own_member {
  sv name;
  Signed_call call;
};

// A widening member writes its result's low bytes before it has read all of its operands (the
// sign fill and the product's correction read them again), so an operand whose place is the
// result's own low bytes is read from a copy: operand 1 in QB_SV5 (and QB_SV5H), operand 2 in
// QB_SV5HH (and QB_SV5HHH).
void Widening(sv name, Signed_call member, sv a, sv b, sv r) {
  const sv pair = name.substr(name.size() - 7, 4);
  const auto width = [](sv two) { return two == "08" ? 1 : two == "16" ? 2 : 0; };
  std::string ca(a), cb(b);
  const auto copy = [&](sv x, int w, sv scratch, std::string& into) {
    if (w == 0 || !Same_place(x, r)) return;
    if (w == 1) {
      Move_BB(x, scratch);
    } else {
      Move_WW(x, scratch);
    }
    into = scratch;
  };
  copy(a, width(pair.substr(0, 2)), "QB_SV5", ca);
  copy(b, width(pair.substr(2, 2)), "QB_SV5HH", cb);
  member(ca, cb, r);
}

// clang-format off
#define B8_OWN(NAME) Own_member{#NAME, [](sv a, sv b, sv r) { NAME(a, b, r); }},
#define B8_WIDENING(NAME) Own_member{#NAME, [](sv a, sv b, sv r) { Widening(#NAME, NAME, a, b, r); }},
#define B8_OWN_DIVIDE(SHAPE) B8_OWN(Div_signed_##SHAPE) B8_OWN(Mod_signed_##SHAPE)
const Own_member kOwn[] = {
    B8_OWN(Add_signed_0808_08) B8_OWN(Add_signed_08CV_08) B8_WIDENING(Add_signed_0808_16)
    B8_WIDENING(Add_signed_08CV_16) B8_WIDENING(Add_signed_0808_32) B8_WIDENING(Add_signed_08CV_32)
    B8_OWN(Add_signed_1616_08) B8_WIDENING(Add_signed_1616_32) B8_WIDENING(Add_signed_16CV_32)
    B8_WIDENING(Sub_signed_0808_16) B8_WIDENING(Sub_signed_08CV_16) B8_WIDENING(Sub_signed_CV08_16)
    B8_WIDENING(Sub_signed_0808_32) B8_WIDENING(Sub_signed_08CV_32) B8_WIDENING(Sub_signed_CV08_32)
    B8_WIDENING(Sub_signed_1616_32) B8_WIDENING(Sub_signed_16CV_32) B8_WIDENING(Sub_signed_CV16_32)
    B8_WIDENING(Mult_signed_0808_16) B8_WIDENING(Mult_signed_0808_32) B8_WIDENING(Mult_signed_08CV_16)
    B8_WIDENING(Mult_signed_08CV_32) B8_OWN(Mult_signed_1616_08) B8_OWN(Mult_signed_16CV_08)
    B8_OWN(Mult_signed_16CV_16) B8_OWN(Mult_signed_1616_32) B8_OWN(Mult_signed_16CV_32) B8_OWN(Mult_signed_3232_16)
    B8_SIGNED_DIVIDE_SHAPES(B8_OWN_DIVIDE)
    B8_OWN(Signedtoreal_08) B8_OWN(Signedtoreal_16) B8_OWN(Signedtoreal_32)
    B8_OWN(Realtosigned_08) B8_OWN(Realtosigned_16) B8_OWN(Realtosigned_32)
};
#undef B8_OWN_DIVIDE
#undef B8_WIDENING
#undef B8_OWN

// The members that stand for a member of an unsigned family, with the operands in the order
// shown (a mirror hands them over exchanged).
constexpr Member_rule kForwards[] = {
    Mirror("Add_signed_16CV_08", "Addition_CWB"),     Forward("Add_signed_1616_16", "Addition_WWW"),
    Mirror("Add_signed_16CV_16", "Addition_CWW"),     Forward("Add_signed_3232_08", "Addition_DDB"),
    Forward("Add_signed_32CV_08", "Addition_DCB"),    Forward("Add_signed_3232_16", "Addition_DDW"),
    Forward("Add_signed_32CV_16", "Addition_DCW"),    Forward("Add_signed_3232_32", "Addition_DDD"),
    Forward("Add_signed_32CV_32", "Addition_DCD"),
    Forward("Sub_signed_0808_08", "Subtraction_BBB"), Forward("Sub_signed_08CV_08", "Subtraction_BCB"),
    Forward("Sub_signed_CV08_08", "Subtraction_CBB"), Forward("Sub_signed_1616_08", "Subtraction_WWB"),
    Forward("Sub_signed_16CV_08", "Subtraction_WCB"), Forward("Sub_signed_CV16_08", "Subtraction_CWB"),
    Forward("Sub_signed_1616_16", "Subtraction_WWW"), Forward("Sub_signed_16CV_16", "Subtraction_WCW"),
    Forward("Sub_signed_CV16_16", "Subtraction_CWW"), Forward("Sub_signed_3232_08", "Subtraction_DDB"),
    Forward("Sub_signed_32CV_08", "Subtraction_DCB"), Forward("Sub_signed_CV32_08", "Subtraction_CDB"),
    Forward("Sub_signed_3232_16", "Subtraction_DDW"), Forward("Sub_signed_32CV_16", "Subtraction_DCW"),
    Forward("Sub_signed_CV32_16", "Subtraction_CDW"), Forward("Sub_signed_3232_32", "Subtraction_DDD"),
    Forward("Sub_signed_32CV_32", "Subtraction_DCD"), Forward("Sub_signed_CV32_32", "Subtraction_CDD"),
    Forward("Mult_signed_0808_08", "Multiply_BBB"),   Forward("Mult_signed_08CV_08", "Multiply_BCB"),
    Forward("Mult_signed_1616_16", "Multiply_WWW"),
    Forward("Mult_signed_3232_08", "Multiply_DDB"),   Forward("Mult_signed_32CV_08", "Multiply_DCB"),
    Forward("Mult_signed_32CV_16", "Multiply_DCW"),   Forward("Mult_signed_3232_32", "Multiply_DDD"),
    Forward("Mult_signed_32CV_32", "Multiply_DCD"),
};
// clang-format on

int32_t Operation_of(sv partner) {
  if (partner.starts_with("Addition_")) return Operation_addition;
  if (partner.starts_with("Subtraction_")) return Operation_subtraction;
  if (partner.starts_with("Multiply_")) return Operation_multiply;
  return -1;
}

}  // namespace

std::string Signed_member_name(sv keyword) {
  std::string out;
  const size_t hash = keyword.find('#');
  if (hash != sv::npos) {
    if (keyword.substr(hash, 8) != "#SIGNED_") return {};
    out = std::string(keyword.substr(0, hash)) + "_signed_" + std::string(keyword.substr(hash + 8));
  } else if (keyword.starts_with("SIGNEDTOREAL_") || keyword.starts_with("REALTOSIGNED_")) {
    out = std::string(keyword);
  } else {
    return {};
  }
  // The operation word in the member's spelling: "ADD" gives "Add", "SIGNEDTOREAL" "Signedtoreal".
  const size_t end = out.find('_');
  for (size_t i = 1; i < end; ++i) out[i] = static_cast<char>(out[i] - 'A' + 'a');
  return out;
}

Signed_call Signed_maths_member(sv keyword) {
  const std::string name = Signed_member_name(keyword);
  for (const Own_member& m : kOwn) {
    if (m.name == name) return m.call;
  }
  return nullptr;
}

bool Call_signed_maths(sv keyword, sv a, sv b, sv r) {
  const std::string name = Signed_member_name(keyword);
  if (name.empty()) return false;
  for (const Member_rule& rule : kForwards) {
    if (rule.member != name) continue;
    const Operation_places q =
        rule.exchanged ? Operation_places{b, 0, a, 0, r, 0} : Operation_places{a, 0, b, 0, r, 0};
    return Call_member(Integer_members(Operation_of(rule.partner)), Member_signature(rule.partner), q);
  }
  if (Signed_call call = Signed_maths_member(keyword)) {
    call(a, b, r);
    return true;
  }
  return false;
}

}  // namespace b8
