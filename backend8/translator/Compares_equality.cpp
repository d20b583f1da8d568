// Compare-and-branch emitters of the relations E (jump when equal) and NE (jump when not equal)
// for bytes, words, dwords, bits and constants. Most members compare from the lowest byte or
// test the upper bytes for zero first; the forms for programs whose variables all lie in bank 0
// use compare-and-skip instructions followed by a plain jump, since no bank switch can then fall
// between a skip and the instruction it skips.
//
// The design choice a reader needs: a pair of letters is written once; the same letters the other
// way round are mirror rows (Compares_mirrors.cpp) that hand the operands over exchanged, each bit
// number travelling with its operand.
#include "backend8/arithmetic/Member_support.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"
#include "backend8/translator/Compare_support.h"
#include "backend8/translator/Compares.h"

namespace b8 {

using namespace cmp;

namespace {

// The final jump of an equality sequence: on Z set for E, on Z clear for NE.
void Final(bool equal, sv t) {
  if (equal) {
    Jump_on_bit(1, "STATUS", 2, t);
  } else {
    Jump_on_bit(0, "STATUS", 2, t);
  }
}

// A constant against a bit counts as 1 when its low byte is not 0.
bool Bit_constant(sv k) {
  return Byte_of(Constant_bits(k), 0) != 0;
}

// A bit holds 0 or 1: against any other constant it is never equal (a Bit of 1 equalled 2 when
// the constant was taken for its truth, so a SELECT over a bit took CASE 2).
bool Beyond_a_bit(sv k) {
  return Constant_bits(k) > 1;
}

// Word against constant, for E and NE; the label number is taken by the caller.
void Word_constant(bool equal, sv k_text, sv a, sv t, const std::string& l) {
  uint32_t k = Constant_bits(k_text) & 0xFFFFu;
  uint32_t k0 = Byte_of(k, 0), k1 = Byte_of(k, 1);
  std::string ah = Byte_name(a, 1);
  if (k == 0) {
    Emit_MOVF(ah, To_W);
    Emit_IORWF(a, To_W);
  } else if (k == 1) {
    Emit_DECF(a, To_W);
    Emit_IORWF(ah, To_W);
  } else if (k <= 254) {
    Emit_MOVF(a, To_W);
    Emit_XORLW(k0);
    Emit_IORWF(ah, To_W);
  } else if (k == 255) {
    Emit_INCF(a, To_W);
    Emit_IORWF(ah, To_W);
  } else if (k == 256) {
    Emit_DECF(ah, To_W);
    Emit_IORWF(a, To_W);
  } else if (k == 65535) {
    Emit_INCF(a, To_W);
    if (equal) {
      Guarded(
          a, ah, false, [&] { Emit_INCF(ah, To_W); }, l);
    } else {
      Emit_pseudo_BNZ(l);
      Emit_INCF(ah, To_W);
      Local_label(l);
      Forget_bank();
    }
  } else if (k0 == 0) {
    Emit_MOVF(ah, To_W);
    Emit_XORLW(k1);
    Emit_IORWF(a, To_W);
  } else if (k0 == 1 || k0 == 255) {
    if (k0 == 1) {
      Emit_DECF(a, To_W);
    } else {
      Emit_INCF(a, To_W);
    }
    Emit_MOVLW(k1);
    Guarded(
        a, ah, false, [&] { Emit_XORWF(ah, To_W); }, l);
  } else {
    Emit_MOVF(ah, To_W);
    Emit_XORLW(k1);
    Emit_MOVLW(k0);
    Guarded(
        ah, a, false, [&] { Emit_XORWF(a, To_W); }, l);
  }
  Final(equal, t);
}

void Dword_constant_equal(sv k_text, sv a, sv t) {
  uint32_t k = Constant_bits(k_text);
  uint32_t k0 = Byte_of(k, 0), k1 = Byte_of(k, 1), k2 = Byte_of(k, 2), k3 = Byte_of(k, 3);
  std::string ah = Byte_name(a, 1), ahh = Byte_name(a, 2), ahhh = Byte_name(a, 3);
  if (k == 0) {
    Emit_MOVF(ahhh, To_W);
    Emit_IORWF(ahh, To_W);
    Emit_IORWF(ah, To_W);
    Emit_IORWF(a, To_W);
    Jump_on_bit(1, "STATUS", 2, t);
  } else if (k == 1 || k == 255 || (k >= 2 && k <= 254)) {
    if (k == 1) {
      Emit_DECF(a, To_W);
    } else if (k == 255) {
      Emit_INCF(a, To_W);
    } else {
      Emit_MOVF(a, To_W);
      Emit_XORLW(k0);
    }
    Emit_IORWF(ah, To_W);
    Emit_IORWF(ahh, To_W);
    Emit_IORWF(ahhh, To_W);
    Jump_on_bit(1, "STATUS", 2, t);
  } else if (k == 256) {
    Emit_DECF(ah, To_W);
    Emit_IORWF(a, To_W);
    Emit_IORWF(ahh, To_W);
    Emit_IORWF(ahhh, To_W);
    Jump_on_bit(1, "STATUS", 2, t);
  } else if (k <= 65535 && (k0 == 0 || k0 == 255)) {
    std::string l = New_label();
    if (k0 == 0) {
      Emit_MOVF(a, To_W);
    } else {
      Emit_INCF(a, To_W);
    }
    Emit_IORWF(ahh, To_W);
    Emit_IORWF(ahhh, To_W);
    Jump_on_bit(0, "STATUS", 2, l);
    Emit_MOVF(ah, To_W);
    Emit_XORLW(k1);
    Jump_on_bit(1, "STATUS", 2, t);
    Local_label(l);
    Force_reset_bank();
  } else if (k <= 65535) {
    Emit_MOVF(ah, To_W);
    Emit_XORLW(k1);
    Emit_MOVLW(k0);
    Guarded(ah, a, true, [&] { Emit_XORWF(a, To_W); });
    Emit_IORWF(ahh, To_W);
    Emit_IORWF(ahhh, To_W);
    Jump_on_bit(1, "STATUS", 2, t);
  } else if (Bank0()) {
    std::string l = New_label();
    Emit_MOVLW(k0);
    Emit_CPFSEQ(a);
    Emit_pseudo_BRA(l);
    Emit_MOVLW(k1);
    Emit_CPFSEQ(ah);
    Emit_pseudo_BRA(l);
    Emit_MOVLW(k2);
    Emit_CPFSEQ(ahh);
    Emit_pseudo_BRA(l);
    Emit_MOVF(ahhh, To_W);
    Emit_XORLW(k3);
    Jump_on_bit(1, "STATUS", 2, t);
    Local_label(l);
  } else {
    Emit_MOVF(ahhh, To_W);
    Emit_XORLW(k3);
    Emit_MOVLW(k0);
    Guarded(ahhh, a, true, [&] { Emit_XORWF(a, To_W); });
    Emit_MOVLW(k1);
    Guarded(a, ah, true, [&] { Emit_XORWF(ah, To_W); });
    Emit_MOVLW(k2);
    Guarded(ah, ahh, true, [&] { Emit_XORWF(ahh, To_W); });
    Jump_on_bit(1, "STATUS", 2, t);
  }
}

void Dword_constant_not_equal(sv k_text, sv a, sv t) {
  uint32_t k = Constant_bits(k_text);
  uint32_t k0 = Byte_of(k, 0), k1 = Byte_of(k, 1), k2 = Byte_of(k, 2), k3 = Byte_of(k, 3);
  std::string ah = Byte_name(a, 1), ahh = Byte_name(a, 2), ahhh = Byte_name(a, 3);
  if (k == 0) {
    Emit_MOVF(ahhh, To_W);
    Emit_IORWF(ahh, To_W);
    Emit_IORWF(ah, To_W);
    Emit_IORWF(a, To_W);
  } else if (k <= 255) {
    if (k == 1) {
      Emit_DECF(a, To_W);
    } else if (k == 255) {
      Emit_INCF(a, To_W);
    } else {
      Emit_MOVF(a, To_W);
      Emit_XORLW(k0);
    }
    Emit_IORWF(ah, To_W);
    Emit_IORWF(ahh, To_W);
    Emit_IORWF(ahhh, To_W);
  } else if (k == 256) {
    Emit_DECF(ah, To_W);
    Emit_IORWF(a, To_W);
    Emit_IORWF(ahh, To_W);
    Emit_IORWF(ahhh, To_W);
  } else if (k <= 65534 && k0 == 0) {
    Emit_MOVF(a, To_W);
    Emit_IORWF(ahh, To_W);
    Emit_IORWF(ahhh, To_W);
    Jump_on_bit(0, "STATUS", 2, t);
    Emit_MOVF(ah, To_W);
    Emit_XORLW(k1);
  } else if (k <= 65534) {
    Emit_MOVF(ahh, To_W);
    Emit_IORWF(ahhh, To_W);
    Jump_on_bit(0, "STATUS", 2, t);
    Emit_MOVF(a, To_W);
    Emit_XORLW(k0);
    Jump_on_bit(0, "STATUS", 2, t);
    Emit_MOVF(ah, To_W);
    Emit_XORLW(k1);
  } else if (k == 65535) {
    Emit_INCF(a, To_W);
    Emit_IORWF(ahh, To_W);
    Emit_IORWF(ahhh, To_W);
    Jump_on_bit(0, "STATUS", 2, t);
    Emit_INCF(ah, To_W);
  } else if (k == 65536) {
    Emit_DECF(ahh, To_W);
    Emit_IORWF(a, To_W);
    Emit_IORWF(ah, To_W);
    Emit_IORWF(ahhh, To_W);
  } else {
    Emit_MOVF(a, To_W);
    Emit_XORLW(k0);
    Jump_on_bit(0, "STATUS", 2, t);
    Emit_MOVF(ah, To_W);
    Emit_XORLW(k1);
    Jump_on_bit(0, "STATUS", 2, t);
    Emit_MOVF(ahh, To_W);
    Emit_XORLW(k2);
    Jump_on_bit(0, "STATUS", 2, t);
    Emit_MOVF(ahhh, To_W);
    Emit_XORLW(k3);
  }
  Jump_on_bit(0, "STATUS", 2, t);
}

// Bit a.n into W as 0 or 1 (Clrw; Btfsc a.n; Movlw 1).
void Bit_to_W(sv a, int n) {
  Emit_CLRW();
  Emit_BTFSC_after_bank_select(a, n);
  Emit_MOVLW(1);
}

void Bit_bit(sv a, int n, sv b, int m, sv t, bool equal) {
  New_label();  // numbered, never written
  if (n == m) {
    Emit_MOVF(a, To_W);
    Emit_XORWF(b, To_W);
    Emit_ANDLW(int64_t{1} << n);
  } else {
    Emit_CLRW();
    Emit_BTFSC_after_bank_select(a, n);
    Emit_ADDLW(1);
    Emit_BTFSC_after_bank_select(b, m);
    Emit_SUBLW(1);
  }
  Final(equal, t);
}

}  // namespace

// --- E ---

void Compare_EBB(sv a, sv b, sv t) {
  Move_BA(a);
  Emit_SUBWF(b, To_W);
  Jump_on_bit(1, "STATUS", 2, t);
}

void Compare_EBC(sv a, sv k, sv t) {
  uint32_t k0 = Byte_of(Constant_bits(k), 0);
  if (Is_WREG(a)) {
    Emit_XORLW(k0);
  } else if (k0 == 0) {
    Emit_MOVF(a, To_F);
  } else if (k0 == 255) {
    Emit_INCF(a, To_W);
  } else {
    Emit_MOVLW(k0);
    Emit_SUBWF(a, To_W);
  }
  Jump_on_bit(1, "STATUS", 2, t);
}

void Compare_EBT(sv a, sv b, int m, sv t) {
  Move_BA(a);
  Emit_BTFSC_after_bank_select(b, m);
  Emit_SUBLW(1);
  Jump_on_bit(1, "STATUS", 2, t);
}

void Compare_EBW(sv a, sv b, sv t) {
  std::string l = New_label();
  if (Bank0()) {
    Emit_MOVF(b, To_W);
    Emit_CPFSEQ(a);
    Emit_pseudo_BRA(l);
    Emit_MOVF(Byte_name(b, 1), To_W);
    Jump_on_bit(1, "STATUS", 2, t);
    Local_label(l);
    return;
  }
  Emit_MOVF(Byte_name(b, 1), To_F);
  Jump_on_bit(0, "STATUS", 2, l);
  Emit_MOVF(b, To_W);
  Emit_SUBWF(a, To_W);
  Jump_on_bit(1, "STATUS", 2, t);
  Local_label(l);
  Force_reset_bank();
}

void Compare_EBD(sv a, sv b, sv t) {
  std::string l = New_label();
  Emit_MOVF(Byte_name(b, 2), To_W);
  Emit_IORWF(Byte_name(b, 3), To_W);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(Byte_name(b, 1), To_W);
  Emit_IORWF(Byte_name(b, 2), To_W);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(b, To_W);
  Emit_XORWF(a, To_W);
  Jump_on_bit(1, "STATUS", 2, t);
  Local_label(l);
  Force_reset_bank();
}

void Compare_ECC(sv a, sv b, sv t) {
  Constant_result(Read_single_text(a) == Read_single_text(b), t);
}

void Compare_ECT(sv k, sv b, int m, sv t) {
  if (Beyond_a_bit(k)) {
    Constant_result(false, t);
  } else if (Bit_constant(k)) {
    Jump_on_bit(1, b, m, t);
  } else {
    Jump_on_bit(0, b, m, t);
  }
}

void Compare_ECW(sv k, sv a, sv t) {
  std::string l = New_label();
  Word_constant(true, k, a, t, l);
}

void Compare_ECD(sv k, sv a, sv t) {
  Dword_constant_equal(k, a, t);
}

void Compare_ETT(sv a, int n, sv b, int m, sv t) {
  Bit_bit(a, n, b, m, t, true);
}

void Compare_ETW(sv a, int n, sv b, sv t) {
  std::string l = New_label();
  Bit_to_W(a, n);
  Emit_MOVF(Byte_name(b, 1), To_F);
  Emit_pseudo_BNZ(l);
  Emit_SUBWF(b, To_W);
  Jump_on_bit(1, "STATUS", 2, t);
  Local_label(l);
  Force_reset_bank();
}

void Compare_ETD(sv a, int n, sv b, sv t) {
  std::string l = New_label();
  Bit_to_W(a, n);
  Emit_MOVF(Byte_name(b, 1), To_F);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(Byte_name(b, 2), To_F);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(Byte_name(b, 3), To_F);
  Emit_pseudo_BNZ(l);
  Emit_SUBWF(b, To_W);
  Jump_on_bit(1, "STATUS", 2, t);
  Local_label(l);
  Force_reset_bank();
}

void Compare_EWW(sv a, sv b, sv t) {
  std::string l = New_label();
  if (Bank0()) {
    Emit_MOVF(a, To_W);
    Emit_CPFSEQ(b);
    Emit_pseudo_BRA(l);
    Emit_MOVF(Byte_name(a, 1), To_W);
    Emit_XORWF(Byte_name(b, 1), To_W);
    Jump_on_bit(1, "STATUS", 2, t);
    Local_label(l);
    return;
  }
  Emit_MOVF(Byte_name(b, 1), To_W);
  Emit_SUBWF(Byte_name(a, 1), To_W);
  Jump_on_bit(0, "STATUS", 2, l);
  Emit_MOVF(b, To_W);
  Emit_SUBWF(a, To_W);
  Jump_on_bit(1, "STATUS", 2, t);
  Local_label(l);
  Force_reset_bank();
}

void Compare_EWD(sv a, sv b, sv t) {
  std::string l = New_label();
  if (Bank0()) {
    Emit_MOVF(b, To_W);
    Emit_CPFSEQ(a);
    Emit_pseudo_BRA(l);
    Emit_MOVF(Byte_name(b, 1), To_W);
    Emit_CPFSEQ(Byte_name(a, 1));
    Emit_pseudo_BRA(l);
    Emit_MOVF(Byte_name(b, 2), To_W);
    Emit_pseudo_BNZ(l);
    Emit_MOVF(Byte_name(b, 3), To_W);
    Jump_on_bit(1, "STATUS", 2, t);
    Local_label(l);
    return;
  }
  Emit_MOVF(b, To_W);
  Emit_SUBWF(a, To_W);
  Jump_on_bit(0, "STATUS", 2, l);
  Emit_MOVF(Byte_name(b, 1), To_W);
  Emit_SUBWF(Byte_name(a, 1), To_W);
  Jump_on_bit(0, "STATUS", 2, l);
  Emit_MOVF(Byte_name(b, 2), To_F);
  Jump_on_bit(0, "STATUS", 2, l);
  Emit_MOVF(Byte_name(b, 3), To_F);
  Jump_on_bit(1, "STATUS", 2, t);
  Local_label(l);
  Force_reset_bank();
}

void Compare_EDD(sv a, sv b, sv t) {
  std::string l = New_label();
  if (Bank0()) {
    Emit_MOVF(a, To_W);
    Emit_CPFSEQ(b);
    Emit_pseudo_BRA(l);
    Emit_MOVF(Byte_name(a, 1), To_W);
    Emit_CPFSEQ(Byte_name(b, 1));
    Emit_pseudo_BRA(l);
    Emit_MOVF(Byte_name(a, 2), To_W);
    Emit_CPFSEQ(Byte_name(b, 2));
    Emit_pseudo_BRA(l);
    Emit_MOVF(Byte_name(a, 3), To_W);
    Emit_XORWF(Byte_name(b, 3), To_W);
    Jump_on_bit(1, "STATUS", 2, t);
    Local_label(l);
    return;
  }
  Emit_MOVF(Byte_name(b, 3), To_W);
  Emit_XORWF(Byte_name(a, 3), To_W);
  Jump_on_bit(0, "STATUS", 2, l);
  Emit_MOVF(Byte_name(b, 2), To_W);
  Emit_XORWF(Byte_name(a, 2), To_W);
  Jump_on_bit(0, "STATUS", 2, l);
  Emit_MOVF(Byte_name(b, 1), To_W);
  Emit_XORWF(Byte_name(a, 1), To_W);
  Jump_on_bit(0, "STATUS", 2, l);
  Emit_MOVF(b, To_W);
  Emit_XORWF(a, To_W);
  Local_label(l);
  Jump_on_bit(1, "STATUS", 2, t);
}

// --- NE ---

void Compare_NEBB(sv a, sv b, sv t) {
  if (Bank0()) {
    Emit_MOVF(a, To_W);
    Emit_CPFSEQ(b);
    Jump(t);
    return;
  }
  Move_BA(a);
  Emit_SUBWF(b, To_W);
  Jump_on_bit(0, "STATUS", 2, t);
}

void Compare_NEBC(sv a, sv k, sv t) {
  uint32_t k0 = Byte_of(Constant_bits(k), 0);
  if (k0 == 0) {
    if (Bank0()) {
      Emit_TSTFSZ(a);
      Jump(t);
    } else {
      Emit_MOVF(a, To_F);
      Jump_on_bit(0, "STATUS", 2, t);
    }
  } else if (k0 == 1 && Bank0()) {
    Emit_DECFSZ(a, To_W);
    Jump(t);
  } else if (k0 == 255) {
    if (Bank0()) {
      Emit_INCFSZ(a, To_W);
      Jump(t);
    } else {
      Emit_INCF(a, To_W);
      Jump_on_bit(0, "STATUS", 2, t);
    }
  } else if (Is_WREG(a)) {
    Emit_SUBLW(k0);
    Jump_on_bit(0, "STATUS", 2, t);
  } else if (Bank0()) {
    Emit_MOVLW(k0);
    Emit_CPFSEQ(a);
    Jump(t);
  } else {
    Emit_MOVLW(k0);
    Emit_SUBWF(a, To_W);
    Jump_on_bit(0, "STATUS", 2, t);
  }
}

void Compare_NEBT(sv a, sv b, int m, sv t) {
  Move_BA(a);
  Emit_BTFSC_after_bank_select(b, m);
  Emit_SUBLW(1);
  Jump_on_bit(0, "STATUS", 2, t);
}

void Compare_NEBW(sv a, sv b, sv t) {
  if (Bank0()) {
    Emit_MOVF(b, To_W);
    Emit_CPFSEQ(a);
    Jump(t);
    Emit_TSTFSZ(Byte_name(b, 1));
    Jump(t);
    return;
  }
  Emit_MOVF(Byte_name(b, 1), To_F);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(b, To_W);
  Emit_SUBWF(a, To_W);
  Jump_on_bit(0, "STATUS", 2, t);
}

void Compare_NEBD(sv a, sv b, sv t) {
  Emit_MOVF(b, To_W);
  Emit_SUBWF(a, To_W);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(Byte_name(b, 1), To_F);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(Byte_name(b, 2), To_F);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(Byte_name(b, 3), To_F);
  Jump_on_bit(0, "STATUS", 2, t);
}

void Compare_NECC(sv a, sv b, sv t) {
  Constant_result(Read_single_text(a) != Read_single_text(b), t);
}

void Compare_NECT(sv k, sv b, int m, sv t) {
  if (Beyond_a_bit(k)) {
    Constant_result(true, t);
  } else if (Bit_constant(k)) {
    Jump_on_bit(0, b, m, t);
  } else {
    Jump_on_bit(1, b, m, t);
  }
}

void Compare_NECW(sv k, sv a, sv t) {
  std::string l = New_label();
  Word_constant(false, k, a, t, l);
}

void Compare_NECD(sv k, sv a, sv t) {
  Dword_constant_not_equal(k, a, t);
}

void Compare_NETT(sv a, int n, sv b, int m, sv t) {
  Bit_bit(a, n, b, m, t, false);
}

void Compare_NETW(sv a, int n, sv b, sv t) {
  Bit_to_W(a, n);
  Emit_MOVF(Byte_name(b, 1), To_F);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_SUBWF(b, To_W);
  Jump_on_bit(0, "STATUS", 2, t);
}

void Compare_NETD(sv a, int n, sv b, sv t) {
  Bit_to_W(a, n);
  Emit_MOVF(Byte_name(b, 1), To_F);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(Byte_name(b, 2), To_F);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(Byte_name(b, 3), To_F);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_SUBWF(b, To_W);
  Jump_on_bit(0, "STATUS", 2, t);
}

void Compare_NEWW(sv a, sv b, sv t) {
  if (Bank0()) {
    Emit_MOVF(a, To_W);
    Emit_CPFSEQ(b);
    Jump(t);
    Emit_MOVF(Byte_name(a, 1), To_W);
    Emit_CPFSEQ(Byte_name(b, 1));
    Jump(t);
    return;
  }
  Emit_MOVF(Byte_name(b, 1), To_W);
  Emit_SUBWF(Byte_name(a, 1), To_W);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(b, To_W);
  Emit_SUBWF(a, To_W);
  Jump_on_bit(0, "STATUS", 2, t);
}

void Compare_NEWD(sv a, sv b, sv t) {
  Emit_MOVF(b, To_W);
  Emit_SUBWF(a, To_W);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(Byte_name(b, 1), To_W);
  Emit_SUBWF(Byte_name(a, 1), To_W);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(Byte_name(b, 2), To_F);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(Byte_name(b, 3), To_F);
  Jump_on_bit(0, "STATUS", 2, t);
}

void Compare_NEDD(sv a, sv b, sv t) {
  Emit_MOVF(b, To_W);
  Emit_SUBWF(a, To_W);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(Byte_name(b, 1), To_W);
  Emit_SUBWF(Byte_name(a, 1), To_W);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(Byte_name(b, 2), To_W);
  Emit_SUBWF(Byte_name(a, 2), To_W);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(Byte_name(b, 3), To_W);
  Emit_SUBWF(Byte_name(a, 3), To_W);
  Jump_on_bit(0, "STATUS", 2, t);
}

}  // namespace b8
