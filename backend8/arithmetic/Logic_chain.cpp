// The OR and XOR byte chains (see Logic_chain.h). Work goes byte by byte through W, low byte
// first; a narrower operand counts as zero-extended, so a byte the wider operand alone has is
// copied and a constant's byte is loaded (zero leaves a byte unchanged under OR and XOR alike).
// A bit operand enters as bit 0 (Btfsc t, then the literal form with 1). A bit result takes bit 0:
// from a full byte in W by `Move_AT`, from a value masked to one bit by the zero flag.
//
// The design choice a reader needs: a constant's literal is its text as it came (a byte form with
// a constant above 255 writes that number and the assembler keeps its low bits), the word forms
// write the low byte and the value shifted right by 8 of `Split_word_constant`, and only the OR's
// in-place word and dword forms and the dword bytes 2 and 3 take the value's own bytes 0-255; W as
// operand 1 of a constant member is combined with the literal form, never loaded over by the
// constant (W XOR c must not become c XOR c).
#include "backend8/arithmetic/Logic_chain.h"

#include <string>

#include "backend8/arithmetic/Integer_maths.h"
#include "backend8/arithmetic/Member_support.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"

namespace b8 {

using sv = std::string_view;

namespace {

uint32_t Or_fold(uint32_t a, uint32_t b) {
  return a | b;
}
uint32_t Xor_fold(uint32_t a, uint32_t b) {
  return a ^ b;
}

std::string H(sv x, int j) {
  return Byte_name(x, j);
}

// The bit number of a constant with exactly one bit set below `limit`, or -1.
int Single_bit(uint32_t c, int limit) {
  for (int k = 0; k < limit; ++k) {
    if (c == (1u << k)) return k;
  }
  return -1;
}

struct Chain {
  const Logic_operation& op;
  const Operation_places& q;

  void Reg(sv x, int d) const { op.register_form(x, d); }
  void Lit(sv text) const { op.literal_form(text); }
  static void Movlw_byte(uint32_t c, int j) { Emit_MOVLW(Byte_of(c, j)); }
  // W holds the other value: OR (or XOR) bit t into bit 0.
  void Bit_in(sv t, uint8_t n) const {
    Emit_BTFSC_after_bank_select(t, n);
    Lit("1");
  }
  void Store(char z) const { Store_W_result(z, q); }
  void Z_store() const { Bit_from_not_zero(q.r, q.p); }

  // x combined with the literal c in W: Movlw c; Reg x,W (or the literal form for W).
  void Constant_with(sv x, sv c) const {
    if (Is_WREG(x)) {
      Lit(c);
    } else {
      Emit_MOVLW(c);
      Reg(x, To_W);
    }
  }

  // The low byte of the register x with the constant's low byte cL into result byte r, then its
  // high part cH into rH (the word forms of the pairs BC and CB).
  void Byte_and_constant_into_word(sv x, sv c) const {
    Split_word_constant(c);
    const std::string cL = Constant_low_text, cH = Constant_high_text;
    Constant_with(x, cL);
    Move_AB(q.r);
    Move_CB(cH, H(q.r, 1));
  }

  // A bit result from a register and a constant: odd inverts (XOR) or sets (OR) bit 0.
  void Register_constant_bit(sv x, sv c, bool word) const {
    if ((Constant_bits(c) & 1u) == 0) {
      if (word) {
        Move_WT(x, q.r, q.p);
      } else {
        Move_BT(x, q.r, q.p);
      }
      return;
    }
    Move_BA(x);
    Lit(c);
    Move_AT(q.r, q.p);
  }

  // A bit result from a bit and a constant.
  void Bit_constant_bit(sv t, uint8_t n, uint32_t c) const {
    if ((c & 1u) == 0) {
      Move_TT(t, n, q.r, q.p);
    } else if (op.is_or) {
      Emit_BSF_after_bank_select(q.r, q.p);
    } else {
      Emit_CLRW();
      Emit_BTFSC_after_bank_select(t, n);
      Emit_MOVLW("1");
      Emit_XORLW("1");
      Z_store();
    }
  }

  // The constant's bytes 2 and 3 into the result's upper bytes.
  void Constant_top(uint32_t c) const {
    Move_CB(std::to_string(Byte_of(c, 2)), H(q.r, 2));
    Move_CB(std::to_string(Byte_of(c, 3)), H(q.r, 3));
  }
  void Clear_top() const {
    Emit_CLRF(H(q.r, 2));
    Emit_CLRF(H(q.r, 3));
  }
  void Copy_top(sv dword) const {
    Move_BB(H(dword, 2), H(q.r, 2));
    Move_BB(H(dword, 3), H(q.r, 3));
  }

  // --- The pair forms ---

  // Register x (a byte or the low byte of a word) with the register y into the result.
  void BB(char z) const {
    const sv a = q.a, b = q.b, r = q.r;
    if (z == 'B' && Same_place(r, a)) {
      Move_BA(b);
      Reg(r, To_F);
      return;
    }
    if (z == 'B') {
      Move_BA(b);
      Reg(a, To_W);
    } else {
      Move_BA(a);
      Reg(b, To_W);
    }
    Store(z);
  }

  void BC(char z) const {
    const sv c = q.b;
    switch (z) {
      case 'A':
        Constant_with(q.a, c);
        break;
      case 'B':
        Byte_constant_into_byte(q.a, c);
        break;
      case 'T':
        Register_constant_bit(q.a, c, false);
        break;
      default:  // W
        Byte_and_constant_into_word(q.a, c);
        break;
    }
  }

  // The OR knows the constant 0 and the single bits 0-7 (of the whole value) in place.
  void Byte_constant_into_byte(sv a, sv c) const {
    const sv r = q.r;
    if (Same_place(r, a)) {
      if (op.is_or) {
        const uint32_t v = Constant_bits(c);
        if (v == 0) return;
        const int k = Single_bit(v, 8);
        if (k >= 0) {
          Emit_BSF_after_bank_select(r, k);
          return;
        }
      }
      if (Is_WREG(a)) {
        Lit(c);
      } else {
        Emit_MOVLW(c);
        Reg(r, To_F);
      }
      return;
    }
    Constant_with(a, c);
    Move_AB(r);
  }

  void BT(char z) const {
    if (z == 'B' && op.is_or) {
      if (Same_place(q.r, q.a) && Same_bank(q.b, q.r)) {
        // In place the bit test guards the Iorwf itself, so only when no bank switch can fall
        // between them.
        Emit_MOVLW("1");
        Emit_BTFSC_after_bank_select(q.b, q.m);
        Reg(q.r, To_F);
        return;
      }
      // The general form: the bit as 0 or 1 in W first, then one Iorwf (no skip before a bank
      // switch whatever the banks of the bit and the result).
      Emit_MOVLW("0");
      Emit_BTFSC_after_bank_select(q.b, q.m);
      Emit_MOVLW("1");
      Reg(q.a, To_W);
      Move_AB(q.r);
      return;
    }
    Move_BA(q.a);
    Bit_in(q.b, q.m);
    Store(z);
  }

  void BW(char z) const {
    const sv a = q.a, b = q.b, r = q.r;
    if (z == 'B' && Same_place(r, a)) {
      Move_BA(b);
      Reg(a, To_F);
      return;
    }
    if (z == 'W' && Same_place(r, b)) {
      Move_BA(a);
      Reg(r, To_F);
      return;
    }
    Move_BA(a);
    Reg(b, To_W);
    if (z == 'W') {
      Move_AB(r);
      Move_BB(H(b, 1), H(r, 1));
    } else {
      Store(z);
    }
  }

  void CB(char z) const {
    const sv c = q.a;
    const sv b = q.b, r = q.r;
    switch (z) {
      case 'A':
        Constant_with(b, c);
        break;
      case 'B':
        if (Same_place(r, b) && !Is_WREG(b)) {
          Emit_MOVLW(c);
          Reg(b, To_F);
        } else {
          Constant_with(b, c);
          Move_AB(r);
        }
        break;
      case 'T':
        Register_constant_bit(b, c, false);
        break;
      default:
        Byte_and_constant_into_word(b, c);
        break;
    }
  }

  void Folded(char z) const {
    const uint32_t v = op.fold(Constant_bits(q.a), Constant_bits(q.b));
    switch (z) {
      case 'A':
        Move_CA(Signed_text(v));
        break;
      case 'B':
        Move_CB(Signed_text(v), q.r);
        break;
      case 'T':
        Move_CT(Signed_text(v), q.r, q.p);
        break;
      case 'W':
        Move_CW(Signed_text(v), q.r);
        break;
      default:
        Move_CD(Unsigned_text(v), q.r);
        break;
    }
  }

  // Constant and bit, either order.
  void CT(sv c, sv t, uint8_t n, char z) const {
    if (z == 'T') {
      Bit_constant_bit(t, n, Constant_bits(c));
      return;
    }
    if (z == 'W') {
      Split_word_constant(c);
      const std::string cH = Constant_high_text;
      Emit_MOVLW(Constant_low_text);
      Bit_in(t, n);
      Move_AB(q.r);
      Move_CB(cH, H(q.r, 1));
      return;
    }
    Emit_MOVLW(c);
    Bit_in(t, n);
    Store(z);
  }

  // The constant's low byte and high part into the word r, with the word x's bytes (in place
  // when x is r).
  void Word_and_split_constant(sv x, sv c) const {
    Split_word_constant(c);
    const std::string cL = Constant_low_text, cH = Constant_high_text;
    const sv r = q.r;
    if (Same_place(r, x)) {
      Emit_MOVLW(cL);
      Reg(r, To_F);
      Emit_MOVLW(cH);
      Reg(H(r, 1), To_F);
      return;
    }
    Emit_MOVLW(cL);
    Reg(x, To_W);
    Move_AB(r);
    Emit_MOVLW(cH);
    Reg(H(x, 1), To_W);
    Move_AB(H(r, 1));
  }

  void CW(char z) const {
    const sv c = q.a;
    const sv b = q.b, r = q.r;
    switch (z) {
      case 'A':
      case 'B':
        Constant_with(b, c);
        Store(z);
        break;
      case 'T':
        if ((Constant_bits(c) & 1u) != 0 && op.is_or) {
          Emit_BSF_after_bank_select(r, q.p);
        } else {
          Register_constant_bit(b, c, true);
        }
        break;
      default:
        Word_and_split_constant(b, c);
        break;
    }
  }

  // A register x (byte, or word when `word`) with a bit t.
  void Register_bit(sv x, bool word, sv t, uint8_t n, char z) const {
    Move_BA(x);
    if (z == 'T') {
      Emit_ANDLW("1");
      Bit_in(t, n);
      Z_store();
      return;
    }
    Bit_in(t, n);
    if (z == 'W' && word) {
      Move_AB(q.r);
      Move_BB(H(x, 1), H(q.r, 1));
    } else {
      Store(z);
    }
  }

  void TT(char z) const {
    Emit_CLRW();
    Emit_BTFSC_after_bank_select(q.a, q.n);
    Emit_ADDLW("1");
    Bit_in(q.b, q.m);
    if (z == 'T') {
      Z_store();
    } else {
      Store(z);
    }
  }

  void WB(char z) const {
    const sv a = q.a, b = q.b, r = q.r;
    if (z == 'B' && Same_place(r, b)) {
      Move_BA(a);
      Reg(b, To_F);
      return;
    }
    if (z == 'W' && Same_place(r, a)) {
      Move_BA(b);
      Reg(r, To_F);
      return;
    }
    Move_BA(b);
    Reg(a, To_W);
    if (z == 'W') {
      Move_AB(r);
      Move_BB(H(a, 1), H(r, 1));
    } else {
      Store(z);
    }
  }

  void WC(char z) const {
    const sv c = q.b;
    switch (z) {
      case 'A':
      case 'B':
        Constant_with(q.a, c);
        Store(z);
        break;
      case 'T':
        Register_constant_bit(q.a, c, true);
        break;
      default:
        if (op.is_or) {
          Word_constant_into_word(Constant_bits(c));
        } else {
          Word_and_split_constant(q.a, c);  // the XOR has no special value
        }
        break;
    }
  }

  // The OR's word form: the constant's own bytes, 0 and the single bits 0-15 special in place.
  void Word_constant_into_word(uint32_t c) const {
    const sv a = q.a, r = q.r;
    const std::string rH = H(r, 1);
    if (Same_place(r, a)) {
      if (op.is_or) {
        if (c == 0) return;
        const int k = Single_bit(c, 16);
        if (k >= 0) {
          Emit_BSF_after_bank_select(k < 8 ? std::string(r) : rH, k % 8);
          return;
        }
      }
      Movlw_byte(c, 0);
      Reg(r, To_F);
      Movlw_byte(c, 1);
      Reg(rH, To_F);
      return;
    }
    Movlw_byte(c, 0);
    Reg(a, To_W);
    Move_AB(r);
    Movlw_byte(c, 1);
    Reg(H(a, 1), To_W);
    Move_AB(rH);
  }

  void WW(char z) const {
    const sv a = q.a, b = q.b, r = q.r;
    if (z != 'W') {
      Move_BA(a);
      Reg(b, To_W);
      Store(z);
      return;
    }
    if (Same_place(r, a) || Same_place(r, b)) {
      const sv other = Same_place(r, a) ? b : a;
      Move_BA(other);
      Reg(r, To_F);
      Move_BA(H(other, 1));
      Reg(H(r, 1), To_F);
      return;
    }
    Move_BA(a);
    Reg(b, To_W);
    Move_AB(r);
    Move_BA(H(a, 1));
    Reg(H(b, 1), To_W);
    Move_AB(H(r, 1));
  }

  // Constant with a dword into a dword.
  void CDD() const {
    const uint32_t c = Constant_bits(q.a);
    const sv b = q.b, r = q.r;
    if (op.is_or && Same_place(r, b)) {
      if (c == 0) return;
      const int k = Single_bit(c, 16);
      if (k >= 0) {
        Emit_BSF_after_bank_select(k < 8 ? std::string(r) : H(r, 1), k % 8);
        return;
      }
    }
    for (int j = 0; j < 4; ++j) {
      Movlw_byte(c, j);
      Reg(H(b, j), To_W);
      Emit_MOVWF(H(r, j));
    }
  }

  void DDD() const {
    const sv a = q.a, b = q.b, r = q.r;
    const bool on_a = Same_place(r, a);
    const bool on_b = !on_a && Same_place(r, b);
    for (int j = 0; j < 4; ++j) {
      if (on_a) {
        Emit_MOVF(H(b, j), To_W);
        Reg(H(r, j), To_F);
      } else if (on_b) {
        Emit_MOVF(H(a, j), To_W);
        Reg(H(r, j), To_F);
      } else {
        Emit_MOVF(H(b, j), To_W);
        Reg(H(a, j), To_W);
        Emit_MOVWF(H(r, j));
      }
    }
  }

  void Run(sv sig) const {
    const char x = sig[0], y = sig[1], z = sig[2];
    if (z == 'D') {
      Dword_result(x, y);
      return;
    }
    Narrow(x, y, z);
  }

  // Results A, B, T, W from operands B, C, T, W.
  void Narrow(char x, char y, char z) const {
    switch (x * 256 + y) {
      case 'B' * 256 + 'B':
        BB(z);
        break;
      case 'B' * 256 + 'C':
        BC(z);
        break;
      case 'B' * 256 + 'T':
        BT(z);
        break;
      case 'B' * 256 + 'W':
        BW(z);
        break;
      case 'C' * 256 + 'B':
        CB(z);
        break;
      case 'C' * 256 + 'C':
        Folded(z);
        break;
      case 'C' * 256 + 'T':
        CT(q.a, q.b, q.m, z);
        break;
      case 'C' * 256 + 'W':
        CW(z);
        break;
      case 'T' * 256 + 'B':
        Register_bit(q.b, false, q.a, q.n, z);
        break;
      case 'T' * 256 + 'C':
        CT(q.b, q.a, q.n, z);
        break;
      case 'T' * 256 + 'T':
        TT(z);
        break;
      case 'T' * 256 + 'W':
        Register_bit(q.b, true, q.a, q.n, z);
        break;
      case 'W' * 256 + 'B':
        WB(z);
        break;
      case 'W' * 256 + 'C':
        WC(z);
        break;
      case 'W' * 256 + 'T':
        Register_bit(q.a, true, q.b, q.m, z);
        break;
      default:  // W W
        WW(z);
        break;
    }
  }

  // The dword results that have a sequence of their own.
  void Dword_result(char x, char y) const {
    const std::string pair{x, y};
    if (pair == "CC") {
      Folded('D');
    } else if (pair == "CD") {
      CDD();
    } else if (pair == "DD") {
      DDD();
    } else if (pair == "BB" || pair == "BT" || pair == "TB" || pair == "TT") {
      Narrow(x, y, 'A');
      Move_AD(q.r);
    } else if (pair == "BC" || pair == "CT" || pair == "CW" || pair == "TC") {
      Narrow(x, y, 'W');
      Constant_top(Constant_bits(x == 'C' ? q.a : q.b));
    } else if (pair == "BW" || pair == "TW" || pair == "WW") {
      Narrow(x, y, 'W');
      Clear_top();
    } else if (pair == "BD" || pair == "WD" || pair == "TD") {
      Narrow(x, 'W', 'W');
      Copy_top(q.b);
    } else {  // D T
      Narrow('W', y, 'W');
      Copy_top(q.a);
    }
  }
};

}  // namespace

const Logic_operation& Or_operation() {
  static const Logic_operation op{Emit_IORWF, Emit_IORLW, Or_fold, true};
  return op;
}

const Logic_operation& Xor_operation() {
  static const Logic_operation op{Emit_XORWF, Emit_XORLW, Xor_fold, false};
  return op;
}

void Logic_member(const Logic_operation& op, std::string_view signature, const Operation_places& q) {
  Chain{op, q}.Run(signature);
}

}  // namespace b8
