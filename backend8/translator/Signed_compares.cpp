// The signed comparison members (see Signed_compares.h). Two variables are compared by a chain
// that subtracts byte by byte from the low byte up (Subwf, then Subwfb with the borrow in C); Movf
// and Xorwf of the top bytes then set N to their sign difference without touching C, and Btfsc
// STATUS,0 / Xorlw 128 flips N when C is set, so N ends as "no borrow" exclusive-or "signs
// differ": 1 exactly when the minuend is at least the subtrahend. A variable against a constant
// tests the sign bit first and then one unsigned test chosen by the constant (masked to 8 or 16
// bits, or taken whole for dwords); the dword forms against a non-negative constant use the
// condition compiler's unsigned dword compares. Every jump to the target goes through
// `Jump_on_bit` (or `Jump` in the bank-0 forms), so the target is reached with bank 0 selected.
#include "backend8/translator/Signed_compares.h"

#include <cstdint>
#include <string>

#include "backend8/arithmetic/Member_rules.h"
#include "backend8/arithmetic/Member_support.h"
#include "backend8/arithmetic/Signed_maths.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"
#include "backend8/translator/Compare_support.h"
#include "backend8/translator/Condition_parser.h"

namespace b8 {

using sv = std::string_view;

namespace {

constexpr int N_flag = 4;

uint32_t Masked(sv k, int bytes) {
  const uint32_t c = Constant_bits(k);
  return bytes == 4 ? c : c & ((1u << (8 * bytes)) - 1u);
}

// N = 1 when the variable m is at least the variable s.
void Chain_vv(sv m, sv s, int bytes) {
  Emit_MOVF(s, To_W);
  Emit_SUBWF(m, To_W);
  for (int j = 1; j < bytes; ++j) {
    Emit_MOVF(Byte_name(s, j), To_W);
    Emit_SUBWFB(Byte_name(m, j), To_W);
  }
  Emit_MOVF(Byte_name(s, bytes - 1), To_W);
  Emit_XORWF(Byte_name(m, bytes - 1), To_W);
  Emit_BTFSC("STATUS", 0);
  Emit_XORLW(int64_t{128});
}

void Jump_if_at_least(sv t) {
  Jump_on_bit(1, "STATUS", N_flag, t);
}
void Jump_if_below(sv t) {
  Jump_on_bit(0, "STATUS", N_flag, t);
}

// a < b, a <= b, a >= b for two variables.
template <int Bytes>
void Less_vv(sv a, sv b, sv t) {
  Chain_vv(a, b, Bytes);
  Jump_if_below(t);
}
template <int Bytes>
void Lesse_vv(sv a, sv b, sv t) {
  Chain_vv(b, a, Bytes);
  Jump_if_at_least(t);
}
template <int Bytes>
void Gtre_vv(sv a, sv b, sv t) {
  Chain_vv(a, b, Bytes);
  Jump_if_at_least(t);
}

// --- Signed bytes against a constant: the sign bit decides first, one unsigned test the rest ---
// (c is the constant's low byte; 128 to 255 are -128 to -1.) With every variable in bank 0 the
// forms skip over `Jump`, which leaves the bank alone; otherwise the jumps are `Jump_on_bit`.

using cmp::Bank0;

// The label that the sign test branched to: W and, outside bank 0, the bank are unknown there.
void Join(sv l, bool reset) {
  cmp::Local_label(l);
  if (reset) Force_reset_bank();
}

// Btfss / Btfsc x,7 / BRA L.
void Branch_on_sign(sv x, bool when_set, sv l) {
  if (when_set) {
    Emit_BTFSC_after_bank_select(x, 7);
  } else {
    Emit_BTFSS_after_bank_select(x, 7);
  }
  Emit_pseudo_BRA(l);
}

// a <= c
void Lesse_byte_constant(sv a, sv k, sv t) {
  const uint32_t c = Masked(k, 1);
  if (c == 0) {
    Jump_on_bit(1, a, 7, t);
    Emit_MOVF(a, To_F);
    Jump_on_bit(1, "STATUS", 2, t);
  } else if (c <= 127) {
    Jump_on_bit(1, a, 7, t);
    if (Bank0()) {
      Emit_MOVLW(int64_t{c});
      Emit_CPFSGT(a);
      Jump(t);
      Reset_bank();
    } else {
      Emit_MOVLW(int64_t{c + 1});
      Emit_SUBWF(a, To_W);
      Jump_on_bit(0, "STATUS", 0, t);
    }
  } else if (c == 255) {
    Jump_on_bit(1, a, 7, t);
  } else if (c == 254) {
    const std::string l = cmp::New_label();
    Jump_on_bit(0, a, 7, l);
    if (Bank0()) {
      Emit_INCFSZ(a, To_W);
      Jump(t);
      Join(l, false);
    } else {
      Emit_MOVLW(int64_t{255});
      Emit_SUBWF(a, To_W);
      Jump_on_bit(0, "STATUS", 0, t);
      Join(l, true);
    }
  } else {
    const std::string l = cmp::New_label();
    Branch_on_sign(a, false, l);
    if (Bank0()) {
      Emit_MOVLW(int64_t{c});
      Emit_CPFSGT(a);
      Jump(t);
      Join(l, false);
      Reset_bank();
    } else {
      Emit_MOVLW(int64_t{c + 1});
      Emit_SUBWF(a, To_W);
      Jump_on_bit(0, "STATUS", 0, t);
      Join(l, true);
    }
  }
}

// c <= b
void Lesse_constant_byte(sv k, sv b, sv t) {
  const uint32_t c = Masked(k, 1);
  if (c == 0) {
    Jump_on_bit(0, b, 7, t);
  } else if (c <= 127) {
    const std::string l = cmp::New_label();
    Branch_on_sign(b, true, l);
    if (c == 1 && Bank0()) {
      Emit_TSTFSZ(b);
      Jump(t);
      Join(l, false);
    } else {
      Emit_MOVLW(int64_t{c});
      Emit_SUBWF(b, To_W);
      Jump_on_bit(1, "STATUS", 0, t);
      Join(l, true);
    }
  } else if (c == 255) {
    Jump_on_bit(0, b, 7, t);
    if (Bank0()) {
      Emit_INFSNZ(b, To_W);
      Jump(t);
    } else {
      Emit_INCF(b, To_W);
      Jump_on_bit(1, "STATUS", 2, t);
    }
  } else {
    Jump_on_bit(0, b, 7, t);
    Emit_MOVLW(int64_t{c});
    if (Bank0()) {
      Emit_CPFSLT(b);
      Jump(t);
    } else {
      Emit_SUBWF(b, To_W);
      Jump_on_bit(1, "STATUS", 0, t);
    }
  }
}

// a < c; no byte is below -128, so that constant writes nothing at all.
void Less_byte_constant(sv a, sv k, sv t) {
  const uint32_t c = Masked(k, 1);
  if (c == 128) return;
  if (c == 0) {
    Jump_on_bit(1, a, 7, t);
  } else if (c <= 127) {
    Jump_on_bit(1, a, 7, t);
    if (Bank0()) {
      Emit_MOVLW(int64_t{c - 1});
      Emit_CPFSGT(a);
      Jump(t);
      Reset_bank();
    } else {
      Emit_MOVF(a, To_W);
      Emit_SUBLW(int64_t{c - 1});
      Jump_on_bit(1, "STATUS", 0, t);
    }
  } else if (Bank0()) {
    const std::string l = cmp::New_label();
    if (c == 255) {
      Jump_on_bit(0, a, 7, l);
      Emit_INCFSZ(a, To_W);
    } else {
      Branch_on_sign(a, false, l);
      Emit_MOVLW(int64_t{c - 1});
      Emit_CPFSGT(a);
    }
    Jump(t);
    Join(l, false);
  } else {
    // The signed byte as an offset value from 0 to 255.
    Emit_MOVF(a, To_W);
    Emit_XORLW(int64_t{128});
    Emit_SUBLW(int64_t{c - 129});
    Jump_on_bit(1, "STATUS", 0, t);
  }
}

// c < b
void Less_constant_byte(sv k, sv b, sv t) {
  const uint32_t c = Masked(k, 1);
  if (c <= 127) {
    const std::string l = cmp::New_label();
    Branch_on_sign(b, true, l);
    if (Bank0()) {
      if (c == 0) {
        Emit_TSTFSZ(b);
      } else {
        Emit_MOVLW(int64_t{c + 1});
        Emit_CPFSLT(b);
      }
      Jump(t);
      Join(l, false);
    } else {
      Emit_MOVF(b, To_W);
      Emit_SUBLW(int64_t{c});
      Jump_on_bit(0, "STATUS", 0, t);
      Join(l, true);
    }
  } else if (c == 255) {
    Jump_on_bit(0, b, 7, t);
  } else if (Bank0()) {
    Jump_on_bit(0, b, 7, t);
    Emit_MOVLW(int64_t{c + 1});
    Emit_CPFSLT(b);
    Jump(t);
  } else {
    Emit_MOVF(b, To_W);
    Emit_XORLW(int64_t{128});
    Emit_SUBLW(int64_t{c - 128});
    Jump_on_bit(0, "STATUS", 0, t);
  }
}

// --- Signed words against a constant: the sign bit of the high byte first, then the bytes ---
// (c is the constant's low word; 32768 to 65535 are negative.)

void Word_minus_constant(sv x, uint32_t c) {
  Emit_MOVLW(int64_t{Byte_of(c, 0)});
  Emit_SUBWF(x, To_W);
  Emit_MOVLW(int64_t{Byte_of(c, 1)});
  Emit_SUBWFB(Byte_name(x, 1), To_W);
}

// x minus the constant, all four bytes (C set when no borrow is needed).
void Dword_minus_constant(sv x, uint32_t c) {
  Emit_MOVLW(int64_t{Byte_of(c, 0)});
  Emit_SUBWF(x, To_W);
  for (int j = 1; j < 4; ++j) {
    Emit_MOVLW(int64_t{Byte_of(c, j)});
    Emit_SUBWFB(Byte_name(x, j), To_W);
  }
}

// a < c
void Less_word_constant(sv a, sv k, sv t) {
  const uint32_t c = Masked(k, 2);
  const std::string ah = Byte_name(a, 1);
  if (c == 0) {
    Jump_on_bit(1, ah, 7, t);
  } else if (c <= 32767) {
    Jump_on_bit(1, ah, 7, t);
    if (Byte_of(c, 0) == 0) {
      Emit_MOVF(ah, To_W);
      Emit_SUBLW(int64_t{Byte_of(c, 1) - 1});
      Jump_on_bit(1, "STATUS", 0, t);
    } else {
      Word_minus_constant(a, c);
      Jump_on_bit(0, "STATUS", 0, t);
    }
  } else {
    const std::string l = cmp::New_label();
    Branch_on_sign(ah, false, l);
    Word_minus_constant(a, c);
    Jump_on_bit(0, "STATUS", 0, t);
    Join(l, true);
  }
}

// a <= c
void Lesse_word_constant(sv a, sv k, sv t) {
  const uint32_t c = Masked(k, 2);
  const std::string ah = Byte_name(a, 1);
  if (c == 0) {
    Jump_on_bit(1, ah, 7, t);
    Emit_MOVF(a, To_W);
    Emit_IORWF(ah, To_W);
    Jump_on_bit(1, "STATUS", 2, t);
  } else if (c <= 254) {
    const std::string l = cmp::New_label();
    Jump_on_bit(1, ah, 7, t);
    Emit_MOVF(ah, To_F);
    Emit_pseudo_BNZ(l);
    Emit_MOVF(a, To_W);
    Emit_SUBLW(int64_t{c});
    Jump_on_bit(1, "STATUS", 0, t);
    Join(l, true);
  } else if (c == 255) {
    Jump_on_bit(1, ah, 7, t);
    Emit_MOVF(ah, To_F);
    Jump_on_bit(1, "STATUS", 2, t);
  } else if (c <= 32767) {
    const std::string l = cmp::New_label();
    Jump_on_bit(1, ah, 7, t);
    Emit_MOVF(ah, To_W);
    Emit_SUBLW(int64_t{Byte_of(c, 1)});
    Emit_pseudo_BNC(l);
    Jump_on_bit(0, "STATUS", 2, t);
    Emit_MOVF(a, To_W);
    Emit_SUBLW(int64_t{Byte_of(c, 0)});
    Jump_on_bit(1, "STATUS", 0, t);
    Join(l, true);
  } else if (c == 65535) {
    Jump_on_bit(1, ah, 7, t);
  } else {
    const std::string l = cmp::New_label();
    Jump_on_bit(0, ah, 7, l);
    Word_minus_constant(a, c + 1);
    Jump_on_bit(0, "STATUS", 0, t);
    Join(l, true);
  }
}

// c < b
void Less_constant_word(sv k, sv b, sv t) {
  const uint32_t c = Masked(k, 2);
  const std::string bh = Byte_name(b, 1);
  if (c == 0) {
    const std::string l = cmp::New_label();
    Branch_on_sign(bh, true, l);
    Emit_MOVF(b, To_W);
    Emit_IORWF(bh, To_W);
    Jump_on_bit(0, "STATUS", 2, t);
    Join(l, true);
  } else if (c <= 32767) {
    const std::string l = cmp::New_label();
    Jump_on_bit(1, bh, 7, l);
    if (c == 254) {
      Emit_MOVF(bh, To_F);
      Jump_on_bit(0, "STATUS", 2, t);
      Emit_INCF(b, To_W);
      Jump_on_bit(1, "STATUS", 2, t);
    } else if (c == 255) {
      Emit_MOVF(bh, To_F);
      Jump_on_bit(0, "STATUS", 2, t);
    } else if (Byte_of(c, 0) == 255) {
      Emit_MOVLW(int64_t{Byte_of(c, 1) + 1});
      Emit_SUBWF(bh, To_W);
      Jump_on_bit(1, "STATUS", 0, t);
    } else {
      Emit_MOVLW(int64_t{Byte_of(c, 0) + 1});
      Emit_SUBWF(b, To_W);
      Emit_MOVLW(int64_t{Byte_of(c, 1)});
      Emit_SUBWFB(bh, To_W);
      Jump_on_bit(1, "STATUS", 0, t);
    }
    Join(l, true);
  } else if (c == 65535) {
    Jump_on_bit(0, bh, 7, t);
  } else {
    Jump_on_bit(0, bh, 7, t);
    Word_minus_constant(b, c + 1);
    Jump_on_bit(1, "STATUS", 0, t);
  }
}

// c <= b
void Lesse_constant_word(sv k, sv b, sv t) {
  const uint32_t c = Masked(k, 2);
  const std::string bh = Byte_name(b, 1);
  if (c == 0) {
    Jump_on_bit(0, bh, 7, t);
  } else if (c <= 255) {
    const std::string l = cmp::New_label();
    Branch_on_sign(bh, true, l);
    if (Bank0()) {
      if (c == 255) {
        Emit_MOVF(bh, To_F);
      } else {
        Emit_MOVF(bh, To_W);
      }
      Jump_on_bit(0, "STATUS", 2, t);
      if (c == 255) {
        Emit_INFSNZ(b, To_W);
      } else {
        Emit_MOVLW(int64_t{c});
        Emit_CPFSLT(b);
      }
      Jump(t);
      Join(l, false);
    } else {
      Emit_MOVF(bh, To_F);
      Jump_on_bit(0, "STATUS", 2, t);
      Emit_MOVF(b, To_W);
      Emit_SUBLW(int64_t{c - 1});
      Jump_on_bit(0, "STATUS", 0, t);
      Join(l, true);
    }
  } else if (c <= 32767) {
    const std::string l = cmp::New_label();
    Branch_on_sign(bh, true, l);
    Word_minus_constant(b, c);
    Jump_on_bit(1, "STATUS", 0, t);
    Join(l, true);
  } else {
    Jump_on_bit(0, bh, 7, t);
    Word_minus_constant(b, c);
    Jump_on_bit(1, "STATUS", 0, t);
  }
}

// a < c for a dword: the sign of the top byte, then for a non-negative constant one byte at a
// time from the top (below: jump; above: done), for a negative one the four-byte chain.
void Less_dword_constant(sv a, sv k, sv t) {
  const uint32_t c = Masked(k, 4);
  const std::string top = Byte_name(a, 3);
  if (c == 0) {
    Jump_on_bit(1, top, 7, t);
    return;
  }
  const std::string l = cmp::New_label();
  if (c <= 2147483647u) {
    Jump_on_bit(1, top, 7, t);
    for (int j = 3; j >= 1; --j) {
      Emit_MOVLW(int64_t{Byte_of(c, j)});
      Emit_SUBWF(Byte_name(a, j), To_W);
      Jump_on_bit(0, "STATUS", 0, t);
      Jump_on_bit(0, "STATUS", 2, l);
    }
    Emit_MOVLW(int64_t{Byte_of(c, 0)});
    Emit_SUBWF(a, To_W);
    Jump_on_bit(0, "STATUS", 0, t);
  } else {
    Jump_on_bit(0, top, 7, l);
    Dword_minus_constant(a, c);
    Jump_on_bit(0, "STATUS", 0, t);
  }
  Join(l, true);
}

// a <= c for a dword. A negative a is below every non-negative constant, and a non-negative a
// against such a constant is the condition compiler's unsigned "dword <= constant"; against a
// negative constant only a negative a can be at most c, and then a - (c + 1) borrows.
void Lesse_dword_constant(sv a, sv k, sv t) {
  const uint32_t c = Masked(k, 4);
  const std::string top = Byte_name(a, 3);
  if (c <= 2147483647u) {
    Jump_on_bit(1, top, 7, t);
    Dispatch_comparison("LEDC", a, 0, std::to_string(c), 0, t);
  } else if (c == 4294967295u) {
    Jump_on_bit(1, top, 7, t);
  } else {
    const std::string l = cmp::New_label();
    Branch_on_sign(top, false, l);
    Dword_minus_constant(a, c + 1);
    Jump_on_bit(0, "STATUS", 0, t);
    Join(l, true);
  }
}

// c <= b for a dword: a non-negative b against a positive constant is the condition compiler's
// unsigned "constant <= dword" (a negative b branches past it); a negative constant is at most
// every non-negative b, and a negative b when b - c needs no borrow.
void Lesse_constant_dword(sv k, sv b, sv t) {
  const uint32_t c = Masked(k, 4);
  const std::string top = Byte_name(b, 3);
  if (c == 0) {
    Jump_on_bit(0, top, 7, t);
  } else if (c <= 2147483647u) {
    const std::string l = cmp::New_label();
    Branch_on_sign(top, true, l);
    Dispatch_comparison("LECD", std::to_string(c), 0, b, 0, t);
    Join(l, true);
  } else {
    Jump_on_bit(0, top, 7, t);
    Dword_minus_constant(b, c);
    Jump_on_bit(1, "STATUS", 0, t);
  }
}

// a > c for a dword. Against a non-negative constant a negative a branches to the end first;
// against a negative one a non-negative a jumps at once. The constants whose low bytes are all
// ones (255, 65535, 16777215) or that end below a power of two (134217727) test the upper bytes
// alone; a constant with a low byte of 255 is compared one byte at a time from the top, since
// c + 1 would carry out of its low byte.
void Gtr_dword_constant(sv a, sv k, sv t) {
  const uint32_t c = Masked(k, 4);
  const std::string l = cmp::New_label();
  const std::string ah = Byte_name(a, 1), ahh = Byte_name(a, 2), ahhh = Byte_name(a, 3);
  const auto negative_falls_through = [&] { Branch_on_sign(ahhh, true, l); };
  const auto jump_if_not_zero = [&] { Jump_on_bit(0, "STATUS", 2, t); };
  const int64_t c0 = Byte_of(c, 0), c1 = Byte_of(c, 1);
  if (c == 0) {
    negative_falls_through();
    Emit_MOVF(a, To_W);
    Emit_IORWF(ah, To_W);
    Emit_IORWF(ahh, To_W);
    Emit_IORWF(ahhh, To_W);
    jump_if_not_zero();
  } else if (c <= 254) {
    negative_falls_through();
    Emit_MOVF(ah, To_W);
    Emit_IORWF(ahh, To_W);
    Emit_IORWF(ahhh, To_W);
    jump_if_not_zero();
    Emit_MOVLW(c0 + 1);
    Emit_SUBWF(a, To_W);
    Jump_on_bit(1, "STATUS", 0, t);
  } else if (c == 255) {
    negative_falls_through();
    Emit_MOVF(ahh, To_W);
    Emit_IORWF(ahhh, To_W);
    jump_if_not_zero();
    Emit_MOVF(ah, To_F);
    jump_if_not_zero();
  } else if (c <= 65534) {
    negative_falls_through();
    Emit_MOVF(ahh, To_W);
    Emit_IORWF(ahhh, To_W);
    jump_if_not_zero();
    if (c0 == 255) {
      Emit_MOVLW(c1 + 1);
      Emit_SUBWF(ah, To_W);
    } else {
      Emit_MOVLW(c0 + 1);
      Emit_SUBWF(a, To_W);
      Emit_MOVLW(c1);
      Emit_SUBWFB(ah, To_W);
    }
    Jump_on_bit(1, "STATUS", 0, t);
  } else if (c == 65535) {
    negative_falls_through();
    Emit_MOVF(ahhh, To_F);
    jump_if_not_zero();
    Emit_MOVF(ahh, To_F);
    jump_if_not_zero();
  } else if (c == 16777215) {
    negative_falls_through();
    Emit_MOVF(ahhh, To_F);
    jump_if_not_zero();
  } else if (c == 134217727) {
    negative_falls_through();
    Emit_MOVLW(int64_t{8});
    Emit_SUBWF(ahhh, To_W);
    Jump_on_bit(1, "STATUS", 0, t);
  } else {
    if (c <= 2147483647u) {
      negative_falls_through();
    } else {
      Jump_on_bit(0, ahhh, 7, t);
    }
    if (c0 == 255) {
      // Above c's byte: greater; below it: not; equal: the next byte decides.
      for (int j = 3; j >= 1; --j) {
        Emit_MOVF(Byte_name(a, j), To_W);
        Emit_SUBLW(int64_t{Byte_of(c, j)});
        Jump_on_bit(0, "STATUS", 0, t);
        Emit_pseudo_BNZ(l);
      }
      Emit_MOVF(a, To_W);
      Emit_SUBLW(c0);
      Jump_on_bit(0, "STATUS", 0, t);
    } else {
      Dword_minus_constant(a, c + 1);
      Jump_on_bit(1, "STATUS", 0, t);
    }
  }
  Join(l, true);
}

struct Compare_member {
  sv name;
  Signed_call call;
};

const Compare_member kOwn[] = {
    {"Less_signed_0808", Less_vv<1>},
    {"Less_signed_1616", Less_vv<2>},
    {"Less_signed_3232", Less_vv<4>},
    {"Lesse_signed_0808", Lesse_vv<1>},
    {"Lesse_signed_1616", Lesse_vv<2>},
    {"Lesse_signed_3232", Lesse_vv<4>},
    {"Gtre_signed_0808", Gtre_vv<1>},
    {"Gtre_signed_1616", Gtre_vv<2>},
    {"Gtre_signed_3232", Gtre_vv<4>},
    {"Less_signed_08CV", Less_byte_constant},
    {"Less_signed_16CV", Less_word_constant},
    {"Less_signed_32CV", Less_dword_constant},
    {"Lesse_signed_08CV", Lesse_byte_constant},
    {"Lesse_signed_16CV", Lesse_word_constant},
    {"Lesse_signed_32CV", Lesse_dword_constant},
    {"Less_signed_CV08", Less_constant_byte},
    {"Less_signed_CV16", Less_constant_word},
    {"Lesse_signed_CV08", Lesse_constant_byte},
    {"Lesse_signed_CV16", Lesse_constant_word},
    {"Lesse_signed_CV32", Lesse_constant_dword},
    {"Gtr_signed_32CV", Gtr_dword_constant},
};

// The members that only call another one with operand 1 and operand 2 exchanged.
constexpr Member_rule kMirrors[] = {
    Mirror("Less_signed_CV32", "Gtr_signed_32CV"),   Mirror("Gtr_signed_0808", "Less_signed_0808"),
    Mirror("Gtr_signed_08CV", "Less_signed_CV08"),   Mirror("Gtr_signed_CV08", "Less_signed_08CV"),
    Mirror("Gtr_signed_1616", "Less_signed_1616"),   Mirror("Gtr_signed_16CV", "Less_signed_CV16"),
    Mirror("Gtr_signed_CV16", "Less_signed_16CV"),   Mirror("Gtr_signed_3232", "Less_signed_3232"),
    Mirror("Gtr_signed_CV32", "Less_signed_32CV"),   Mirror("Gtre_signed_08CV", "Lesse_signed_CV08"),
    Mirror("Gtre_signed_CV08", "Lesse_signed_08CV"), Mirror("Gtre_signed_16CV", "Lesse_signed_CV16"),
    Mirror("Gtre_signed_CV16", "Lesse_signed_16CV"), Mirror("Gtre_signed_32CV", "Lesse_signed_CV32"),
    Mirror("Gtre_signed_CV32", "Lesse_signed_32CV"),
};

Signed_call Own_compare(sv name) {
  for (const Compare_member& m : kOwn) {
    if (m.name == name) return m.call;
  }
  return nullptr;
}

}  // namespace

bool Call_signed_member(sv word, sv a, sv b, sv r) {
  const std::string name = Signed_member_name(word);
  if (name.empty()) return false;
  for (const Member_rule& rule : kMirrors) {
    if (rule.member != name) continue;
    Signed_call partner = Own_compare(rule.partner);
    if (partner == nullptr) return false;
    partner(b, a, r);
    return true;
  }
  if (Signed_call own = Own_compare(name)) {
    own(a, b, r);
    return true;
  }
  return Call_signed_maths(word, a, b, r);
}

}  // namespace b8
