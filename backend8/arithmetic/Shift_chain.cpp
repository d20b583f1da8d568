// The shift generator of the shift-left and shift-right units (see Shift_chain.h).
//
// Every shift works on a row of work bytes: the result's own bytes when they can hold the value
// (a left shift needs only as many value bytes as the result has; a right shift needs all of the
// value's bytes), otherwise the scratch byte PRODL (a left shift into W) or the scratch register
// QB_SV2 (a right shift whose result is narrower than its value), from which the result takes its
// low bytes. The value is placed there zero-extended or cut, then:
// - a constant count takes the unrolled sequence of the count tables (Shift_count_tables.h); the
//   few pairs without a table (a dword shifted right into W) become whole-byte moves and at most
//   seven single-place steps (Bcf STATUS,0 and Rlcf from the low byte up, or Rrcf from the high
//   byte down), a count at or beyond the width clearing the row;
// - a variable count takes the counting loop of its member's form (Shift_loops.h), the count's
//   low byte in W counting the passes (a result that is WREG is taken as a result in W);
// - a bit count is one conditional single-place step (of W itself for a byte into W); a word
//   shifted into a dword by a bit takes the bit as a count of 0 or 1 in PRODL and the word's loop.
// A result in W, or a byte result WREG, takes the low work byte last. The shift routines of the
// run-time library serve the forms whose result the library computes in one call: a word shifted
// left by a constant into W (QB_SHFT_LEFT), a byte or word shifted right by a constant into W and
// bit 0 of a byte or word shifted right by a variable (QB_SHFT_RGHT), and a constant shifted right
// by a variable into a bit, a word, a dword, or a byte when the constant is 256 or more
// (QB_SHFT_RGHT32); each sets its routine's request flag.
//
// The design choice a reader needs: which counts are cut before use is part of each unit's
// contract: a left shift into W or a byte takes the count modulo 256, a left shift of a word into a
// word modulo 65536, two constants modulo 32, and every other shift takes the count as it is.
#include "backend8/arithmetic/Shift_chain.h"

#include <string>
#include <vector>

#include "backend8/arithmetic/Member_support.h"
#include "backend8/arithmetic/Shift_count_tables.h"
#include "backend8/arithmetic/Shift_loops.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"

namespace b8 {

using sv = std::string_view;

namespace {

constexpr sv PRODL = "PRODL";
constexpr sv PRODH = "PRODH";
constexpr sv QB_SV2 = "QB_SV2";

int Width(char letter) {
  return letter == 'W' ? 2 : letter == 'D' || letter == 'C' ? 4 : 1;
}

// The value of letter x into the row `work` of `width` bytes, zero-extended or cut.
void Place(char x, sv value, sv work, int width) {
  switch (width) {
    case 1:
      if (x == 'C') {
        Move_CB(value, work);
      } else {
        Move_BB(value, work);
      }
      break;
    case 2:
      if (x == 'C') {
        Move_CW(Unsigned_text(Constant_bits(value) & 0xFFFFu), work);
      } else if (x == 'B') {
        Move_BW(value, work);
      } else if (x == 'W') {
        Move_WW(value, work);
      } else {
        Move_DW(value, work);
      }
      break;
    default:
      if (x == 'C') {
        Move_CD(Unsigned_text(Constant_bits(value)), work);
      } else if (x == 'B') {
        Move_BD(value, work);
      } else if (x == 'W') {
        Move_WD(value, work);
      } else {
        Move_DD(value, work);
      }
      break;
  }
}

struct Row {
  std::string name;
  int width;
  std::string Byte(int j) const { return Byte_name(name, j); }
};

// One single-place step over the row.
void Step(const Row& w, bool left) {
  Emit_CLRC();
  for (int i = 0; i < w.width; ++i) {
    const int j = left ? i : w.width - 1 - i;
    if (left) {
      Emit_RLCF(w.Byte(j), To_F);
    } else {
      Emit_RRCF(w.Byte(j), To_F);
    }
  }
}

// The row shifted by a known count.
void Shift_by(const Row& w, uint32_t count, bool left) {
  if (count >= static_cast<uint32_t>(8 * w.width)) {
    for (int j = 0; j < w.width; ++j) Emit_CLRF(w.Byte(j));
    return;
  }
  const int bytes = static_cast<int>(count / 8);
  if (bytes > 0) {
    for (int i = 0; i < w.width; ++i) {
      const int j = left ? w.width - 1 - i : i;
      const int from = left ? j - bytes : j + bytes;
      if (from >= 0 && from < w.width) {
        Move_BB(w.Byte(from), w.Byte(j));
      } else {
        Emit_CLRF(w.Byte(j));
      }
    }
  }
  for (uint32_t k = 0; k < count % 8; ++k) Step(w, left);
}

std::string Next_label(sv prefix) {
  ++State.Label_counter;
  return std::string(prefix) + std::to_string(State.Label_counter);
}

struct Shift {
  bool left;
  sv prefix;  // the local labels' prefix
  int error;  // the code of a refused signature
  sv sig;
  const Operation_places& q;

  char Result() const { return sig[2] == 'B' && Is_WREG(q.r) ? 'A' : sig[2]; }

  // The work row of the signature.
  Row Work() const {
    const char z = Result();
    if (left) {
      if (z == 'A') return Row{std::string(PRODL), 1};
      return Row{std::string(q.r), Width(z)};
    }
    const int value_width = Width(sig[0]);
    if ((z == 'B' || z == 'W' || z == 'D') && Width(z) >= value_width) return Row{std::string(q.r), Width(z)};
    return Row{std::string(QB_SV2), value_width};
  }

  void Store(const Row& w) const {
    switch (Result()) {
      case 'A':
        Emit_MOVF(w.name, To_W);
        break;
      case 'B':
        Move_BB(w.name, q.r);
        break;
      case 'T':
        Move_BT(w.name, q.r, q.p);
        break;
      case 'W':
        Move_WW(w.name, q.r);
        break;
      default:
        Move_DD(w.name, q.r);
        break;
    }
  }

  // The count of a constant-count member after the unit's cut.
  uint32_t Constant_count() const {
    const uint32_t k = Constant_bits(q.b);
    if (!left) return Result() == 'A' ? k & 255u : k;
    const char z = Result();
    if (z == 'A' || z == 'B') return k & 255u;
    if (sig[0] != 'B' && z == 'W') return k & 0xFFFFu;
    return k;
  }

  void Folded() const {
    const uint32_t a = Constant_bits(q.a);
    const uint32_t k = Constant_bits(q.b) & 31u;
    const std::string v = Signed_text(left ? a << k : a >> k);
    Store_constant_result(sig[2], v, q);
  }

  // A right shift by a constant into a bit: bit K of the value, 0 from its width up.
  void Right_constant_bit() const {
    const uint32_t k = Constant_bits(q.b);
    if (k >= static_cast<uint32_t>(8 * Width(sig[0]))) {
      Emit_BCF_after_bank_select(q.r, q.p);
    } else if (sig[0] == 'C') {
      Move_CT(Unsigned_text((Constant_bits(q.a) >> k) & 1u), q.r, q.p);
    } else {
      Move_TT(Byte_name(q.a, static_cast<int>(k / 8)), static_cast<int>(k % 8), q.r, q.p);
    }
  }

  void By_constant() const {
    const char z = Result();
    if (Shift_by_count_table(left, sig[0], z, q.a, Constant_bits(q.b), z == 'A' ? sv() : q.r)) return;
    const Row w = Work();
    Place(sig[0], q.a, w.name, w.width);
    Shift_by(w, Constant_count(), left);
    if (w.name != q.r || Result() == 'A') Store(w);
  }

  void By_variable() const { Shift_by_variable(left, prefix, sig, Result(), q); }

  void By_bit() const {
    if (left && sig[0] == 'W') {
      // The bit as a count of 0 or 1 in PRODL, then the word's counting loop into the dword.
      Move_TB(q.b, q.m, PRODL);
      Operation_places by_prodl = q;
      by_prodl.b = PRODL;
      Shift_by_variable(left, prefix, "WBD", 'D', by_prodl);
      return;
    }
    if (Result() == 'A' && !Is_WREG(q.b)) {
      // The value shifted in W itself (a bit of W is read from the value's copy below instead).
      const std::string end = Next_label(prefix);
      Move_BA(q.a);
      Emit_BTFSS_after_bank_select(q.b, q.m);
      Emit_pseudo_BRA(end);
      Emit_CLRC();
      Emit_RLCF("WREG", To_F);
      Emit_label(end);
      Reset_bank();
      return;
    }
    const Row w = Work();
    Place(sig[0], q.a, w.name, w.width);
    const std::string end = Next_label(prefix);
    Emit_BTFSS_after_bank_select(q.b, q.m);
    Emit_pseudo_BRA(end);
    Step(w, left);
    Emit_label(end);
    Reset_bank();
    if (w.name != q.r || Result() == 'A') Store(w);
  }

  // --- The forms that call a shift routine of the run-time library ---

  // A word shifted left by a constant into W: the low byte of the word shifted, through
  // QB_SHFT_LEFT from 2 places on (the count cut to 0-255); a count of 0 leaves the word's low byte.
  bool Left_word_into_w() const {
    const uint32_t k = Constant_bits(q.b) & 255u;
    if (k == 0) {
      Emit_MOVF(q.a, To_W);
    } else if (k == 1) {
      Emit_CLRC();
      Emit_RLCF(q.a, To_W);
    } else {
      Request_routine(Routine::QB_SHFT_LEFT);
      Move_WW(q.a, PRODL);
      Move_CA(q.b);
      Call_routine("QB_SHFT_LEFT");
    }
    return true;
  }

  // A byte or word shifted right by a constant into W (the count cut to 0-255): 0 leaves the
  // value's low byte, 1 and (for a byte) 4 are inline, every other count calls QB_SHFT_RGHT.
  bool Right_into_w() const {
    const uint32_t k = Constant_bits(q.b) & 255u;
    const bool word = sig[0] == 'W';
    if (k == 0) {
      Emit_MOVF(q.a, To_W);
    } else if (k == 1) {
      Emit_CLRC();
      if (word) Emit_RRCF(Byte_name(q.a, 1), To_W);
      Emit_RRCF(q.a, To_W);
    } else if (k == 4 && !word) {
      Emit_SWAPF(q.a, To_W);
      Emit_ANDLW("15");
    } else {
      Request_routine(Routine::QB_SHFT_RGHT);
      if (word) {
        Move_WW(q.a, PRODL);
      } else {
        Move_BW(q.a, PRODL);
      }
      Move_CA(q.b);
      Call_routine("QB_SHFT_RGHT");
    }
    return true;
  }

  // Bit 0 of a byte or word shifted right by a byte or word count: QB_SHFT_RGHT with the count's
  // low byte in W.
  void Right_bit_by_routine() const {
    Request_routine(Routine::QB_SHFT_RGHT);
    // A count in W is saved where the value's loads into PRODL:PRODH leave it alone.
    if (Is_WREG(q.b)) Emit_MOVWF(QB_SV2);
    const sv count = Is_WREG(q.b) ? QB_SV2 : q.b;
    if (sig[0] == 'W') {
      Move_WW(q.a, PRODL);
    } else {
      Move_BW(q.a, PRODL);
    }
    Emit_MOVF(count, To_W);
    Call_routine("QB_SHFT_RGHT");
    Move_AT(q.r, q.p);
  }

  // A constant shifted right by a variable count into a bit, a word or a dword (or into a byte
  // from 256 on): QB_SHFT_RGHT32 on the constant's 32 bits in QB_SV2.
  void Right_constant_by_routine() const {
    Request_routine(Routine::QB_SHFT_RGHT32);
    if (Is_WREG(q.b)) Emit_MOVWF(PRODH);
    const sv count = Is_WREG(q.b) ? PRODH : q.b;
    Move_CD(Unsigned_text(Constant_bits(q.a)), QB_SV2);
    Emit_MOVF(count, To_W);
    Call_routine("QB_SHFT_RGHT32");
    Store(Row{std::string(QB_SV2), 4});
  }

  // The routine forms of the signature, when it has one.
  bool By_routine() const {
    const char x = sig[0], y = sig[1], z = Result();
    if (left) return x == 'W' && y == 'C' && z == 'A' && Left_word_into_w();
    if ((x == 'B' || x == 'W') && y == 'C' && z == 'A') return Right_into_w();
    if ((x == 'B' || x == 'W') && y != 'C' && z == 'T') {
      Right_bit_by_routine();
      return true;
    }
    const bool wide_constant = Constant_bits(q.a) > 255u;
    if (x == 'C' && y != 'C' && (z == 'T' || z == 'W' || z == 'D' || (z == 'B' && wide_constant))) {
      Right_constant_by_routine();
      return true;
    }
    return false;
  }

  bool Refused() const {
    const char x = sig[0], y = sig[1], z = sig[2];
    if (x == 'T') return true;
    if (y != 'T') return false;
    if (!left) return true;
    // A left shift by a bit: a byte into W, a byte, a word or a dword, and a word into a dword.
    return !((x == 'B' && z != 'T') || (x == 'W' && z == 'D'));
  }

  void Run() const {
    if (Refused()) {
      Report_error_code(error);
      return;
    }
    const char x = sig[0], y = sig[1], z = sig[2];
    if (x == 'C' && y == 'C') {
      Folded();
    } else if (left && z == 'T') {
      // The low bit of a left shift is always 0.
      Emit_BCF_after_bank_select(q.r, q.p);
    } else if (By_routine()) {
      // done
    } else if (y == 'T') {
      By_bit();
    } else if (y == 'C' && z == 'T') {
      Right_constant_bit();
    } else if (y == 'C') {
      By_constant();
    } else {
      By_variable();
    }
  }
};

}  // namespace

void Shift_left_member(std::string_view signature, const Operation_places& q) {
  Shift{true, "QBL_LBL", 55, signature, q}.Run();
}

void Shift_right_member(std::string_view signature, const Operation_places& q) {
  Shift{false, "QBR_LBL", 56, signature, q}.Run();
}

}  // namespace b8
