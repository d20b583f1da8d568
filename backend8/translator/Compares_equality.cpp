// Compare-and-branch emitters of the relations E (jump when equal) and NE (jump when not equal)
// for bytes, words, dwords, bits and constants. Most members compare from the lowest byte or
// test the upper bytes for zero first; the forms for programs whose variables all lie in bank 0
// use compare-and-skip instructions followed by a plain jump, since no bank switch can then fall
// between a skip and the instruction it skips.
//
// The design choice a reader needs: the members that exist only as the mirror of another (their
// letters exchanged) call that member with the operands exchanged, each bit number travelling
// with its operand, so each sequence is written once.
#include "backend8/driver/Backend_state.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/translator/Compare_support.h"
#include "backend8/translator/Compares.h"

namespace b8 {

using namespace cmp;

namespace {

// The final jump of an equality sequence: on Z set for E, on Z clear for NE.
void Final(bool equal, sv t) {
  if (equal) {
    Jz(t);
  } else {
    Jnz(t);
  }
}

// A constant against a bit counts as 1 when its low byte is not 0.
bool Bit_constant(sv k) {
  return Kb(K(k), 0) != 0;
}

// Word against constant, for E and NE; the label number is taken by the caller.
void Word_constant(bool equal, sv k_text, sv a, sv t, const std::string& l) {
  uint32_t k = K(k_text) & 0xFFFFu;
  uint32_t k0 = Kb(k, 0), k1 = Kb(k, 1);
  std::string ah = H(a);
  if (k == 0) {
    Movf(ah, W);
    Iorwf(a, W);
  } else if (k == 1) {
    Decf(a, W);
    Iorwf(ah, W);
  } else if (k <= 254) {
    Movf(a, W);
    Xorlw(k0);
    Iorwf(ah, W);
  } else if (k == 255) {
    Incf(a, W);
    Iorwf(ah, W);
  } else if (k == 256) {
    Decf(ah, W);
    Iorwf(a, W);
  } else if (k == 65535) {
    Incf(a, W);
    if (equal) {
      Guarded(
          a, ah, false, [&] { Incf(ah, W); }, l);
    } else {
      Bnz(l);
      Incf(ah, W);
      Local_label(l);
      Forget_bank();
    }
  } else if (k0 == 0) {
    Movf(ah, W);
    Xorlw(k1);
    Iorwf(a, W);
  } else if (k0 == 1 || k0 == 255) {
    if (k0 == 1) {
      Decf(a, W);
    } else {
      Incf(a, W);
    }
    Movlw(k1);
    Guarded(
        a, ah, false, [&] { Xorwf(ah, W); }, l);
  } else {
    Movf(ah, W);
    Xorlw(k1);
    Movlw(k0);
    Guarded(
        ah, a, false, [&] { Xorwf(a, W); }, l);
  }
  Final(equal, t);
}

void Dword_constant_equal(sv k_text, sv a, sv t) {
  uint32_t k = K(k_text);
  uint32_t k0 = Kb(k, 0), k1 = Kb(k, 1), k2 = Kb(k, 2), k3 = Kb(k, 3);
  std::string ah = H(a), ahh = HH(a), ahhh = HHH(a);
  if (k == 0) {
    Movf(ahhh, W);
    Iorwf(ahh, W);
    Iorwf(ah, W);
    Iorwf(a, W);
    Jz(t);
  } else if (k == 1 || k == 255 || (k >= 2 && k <= 254)) {
    if (k == 1) {
      Decf(a, W);
    } else if (k == 255) {
      Incf(a, W);
    } else {
      Movf(a, W);
      Xorlw(k0);
    }
    Iorwf(ah, W);
    Iorwf(ahh, W);
    Iorwf(ahhh, W);
    Jz(t);
  } else if (k == 256) {
    Decf(ah, W);
    Iorwf(a, W);
    Iorwf(ahh, W);
    Iorwf(ahhh, W);
    Jz(t);
  } else if (k <= 65535 && (k0 == 0 || k0 == 255)) {
    std::string l = New_label();
    if (k0 == 0) {
      Movf(a, W);
    } else {
      Incf(a, W);
    }
    Iorwf(ahh, W);
    Iorwf(ahhh, W);
    Jnz(l);
    Movf(ah, W);
    Xorlw(k1);
    Jz(t);
    Local_label(l);
    FRB();
  } else if (k <= 65535) {
    Movf(ah, W);
    Xorlw(k1);
    Movlw(k0);
    Guarded(ah, a, true, [&] { Xorwf(a, W); });
    Iorwf(ahh, W);
    Iorwf(ahhh, W);
    Jz(t);
  } else if (Bank0()) {
    std::string l = New_label();
    Movlw(k0);
    Cpfseq(a);
    Bra(l);
    Movlw(k1);
    Cpfseq(ah);
    Bra(l);
    Movlw(k2);
    Cpfseq(ahh);
    Bra(l);
    Movf(ahhh, W);
    Xorlw(k3);
    Jz(t);
    Local_label(l);
  } else {
    Movf(ahhh, W);
    Xorlw(k3);
    Movlw(k0);
    Guarded(ahhh, a, true, [&] { Xorwf(a, W); });
    Movlw(k1);
    Guarded(a, ah, true, [&] { Xorwf(ah, W); });
    Movlw(k2);
    Guarded(ah, ahh, true, [&] { Xorwf(ahh, W); });
    Jz(t);
  }
}

void Dword_constant_not_equal(sv k_text, sv a, sv t) {
  uint32_t k = K(k_text);
  uint32_t k0 = Kb(k, 0), k1 = Kb(k, 1), k2 = Kb(k, 2), k3 = Kb(k, 3);
  std::string ah = H(a), ahh = HH(a), ahhh = HHH(a);
  if (k == 0) {
    Movf(ahhh, W);
    Iorwf(ahh, W);
    Iorwf(ah, W);
    Iorwf(a, W);
  } else if (k <= 255) {
    if (k == 1) {
      Decf(a, W);
    } else if (k == 255) {
      Incf(a, W);
    } else {
      Movf(a, W);
      Xorlw(k0);
    }
    Iorwf(ah, W);
    Iorwf(ahh, W);
    Iorwf(ahhh, W);
  } else if (k == 256) {
    Decf(ah, W);
    Iorwf(a, W);
    Iorwf(ahh, W);
    Iorwf(ahhh, W);
  } else if (k <= 65534 && k0 == 0) {
    Movf(a, W);
    Iorwf(ahh, W);
    Iorwf(ahhh, W);
    Jnz(t);
    Movf(ah, W);
    Xorlw(k1);
  } else if (k <= 65534) {
    Movf(ahh, W);
    Iorwf(ahhh, W);
    Jnz(t);
    Movf(a, W);
    Xorlw(k0);
    Jnz(t);
    Movf(ah, W);
    Xorlw(k1);
  } else if (k == 65535) {
    Incf(a, W);
    Iorwf(ahh, W);
    Iorwf(ahhh, W);
    Jnz(t);
    Incf(ah, W);
  } else if (k == 65536) {
    Decf(ahh, W);
    Iorwf(a, W);
    Iorwf(ah, W);
    Iorwf(ahhh, W);
  } else {
    Movf(a, W);
    Xorlw(k0);
    Jnz(t);
    Movf(ah, W);
    Xorlw(k1);
    Jnz(t);
    Movf(ahh, W);
    Xorlw(k2);
    Jnz(t);
    Movf(ahhh, W);
    Xorlw(k3);
  }
  Jnz(t);
}

// Bit a.n into W as 0 or 1 (Clrw; Btfsc a.n; Movlw 1).
void Bit_to_W(sv a, int n) {
  Clrw();
  Btfsc(a, n);
  Movlw(1);
}

void Bit_bit(sv a, int n, sv b, int m, sv t, bool equal) {
  New_label();  // numbered, never written
  if (n == m) {
    Movf(a, W);
    Xorwf(b, W);
    Andlw(int64_t{1} << n);
  } else {
    Clrw();
    Btfsc(a, n);
    Addlw(1);
    Btfsc(b, m);
    Sublw(1);
  }
  Final(equal, t);
}

}  // namespace

// --- E ---

void Compare_EBB(sv a, sv b, sv t) {
  Move_BA(a);
  Subwf(b, W);
  Jz(t);
}

void Compare_EBC(sv a, sv k, sv t) {
  uint32_t k0 = Kb(K(k), 0);
  if (Is_WREG(a)) {
    Xorlw(k0);
  } else if (k0 == 0) {
    Movf(a, F);
  } else if (k0 == 255) {
    Incf(a, W);
  } else {
    Movlw(k0);
    Subwf(a, W);
  }
  Jz(t);
}

void Compare_EBT(sv a, sv b, int m, sv t) {
  Move_BA(a);
  Btfsc(b, m);
  Sublw(1);
  Jz(t);
}

void Compare_EBW(sv a, sv b, sv t) {
  std::string l = New_label();
  if (Bank0()) {
    Movf(b, W);
    Cpfseq(a);
    Bra(l);
    Movf(H(b), W);
    Jz(t);
    Local_label(l);
    return;
  }
  Movf(H(b), F);
  Jnz(l);
  Movf(b, W);
  Subwf(a, W);
  Jz(t);
  Local_label(l);
  FRB();
}

void Compare_EBD(sv a, sv b, sv t) {
  std::string l = New_label();
  Movf(HH(b), W);
  Iorwf(HHH(b), W);
  Bnz(l);
  Movf(H(b), W);
  Iorwf(HH(b), W);
  Bnz(l);
  Movf(b, W);
  Xorwf(a, W);
  Jz(t);
  Local_label(l);
  FRB();
}

void Compare_ECC(sv a, sv b, sv t) {
  Constant_result(Kf(a) == Kf(b), t);
}

void Compare_ECT(sv k, sv b, int m, sv t) {
  if (Bit_constant(k)) {
    Jbs(b, m, t);
  } else {
    Jbc(b, m, t);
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
  Movf(H(b), F);
  Bnz(l);
  Subwf(b, W);
  Jz(t);
  Local_label(l);
  FRB();
}

void Compare_ETD(sv a, int n, sv b, sv t) {
  std::string l = New_label();
  Bit_to_W(a, n);
  Movf(H(b), F);
  Bnz(l);
  Movf(HH(b), F);
  Bnz(l);
  Movf(HHH(b), F);
  Bnz(l);
  Subwf(b, W);
  Jz(t);
  Local_label(l);
  FRB();
}

void Compare_EWW(sv a, sv b, sv t) {
  std::string l = New_label();
  if (Bank0()) {
    Movf(a, W);
    Cpfseq(b);
    Bra(l);
    Movf(H(a), W);
    Xorwf(H(b), W);
    Jz(t);
    Local_label(l);
    return;
  }
  Movf(H(b), W);
  Subwf(H(a), W);
  Jnz(l);
  Movf(b, W);
  Subwf(a, W);
  Jz(t);
  Local_label(l);
  FRB();
}

void Compare_EWD(sv a, sv b, sv t) {
  std::string l = New_label();
  if (Bank0()) {
    Movf(b, W);
    Cpfseq(a);
    Bra(l);
    Movf(H(b), W);
    Cpfseq(H(a));
    Bra(l);
    Movf(HH(b), W);
    Bnz(l);
    Movf(HHH(b), W);
    Jz(t);
    Local_label(l);
    return;
  }
  Movf(b, W);
  Subwf(a, W);
  Jnz(l);
  Movf(H(b), W);
  Subwf(H(a), W);
  Jnz(l);
  Movf(HH(b), F);
  Jnz(l);
  Movf(HHH(b), F);
  Jz(t);
  Local_label(l);
  FRB();
}

void Compare_EDD(sv a, sv b, sv t) {
  std::string l = New_label();
  if (Bank0()) {
    Movf(a, W);
    Cpfseq(b);
    Bra(l);
    Movf(H(a), W);
    Cpfseq(H(b));
    Bra(l);
    Movf(HH(a), W);
    Cpfseq(HH(b));
    Bra(l);
    Movf(HHH(a), W);
    Xorwf(HHH(b), W);
    Jz(t);
    Local_label(l);
    return;
  }
  Movf(HHH(b), W);
  Xorwf(HHH(a), W);
  Jnz(l);
  Movf(HH(b), W);
  Xorwf(HH(a), W);
  Jnz(l);
  Movf(H(b), W);
  Xorwf(H(a), W);
  Jnz(l);
  Movf(b, W);
  Xorwf(a, W);
  Local_label(l);
  Jz(t);
}

// --- NE ---

void Compare_NEBB(sv a, sv b, sv t) {
  if (Bank0()) {
    Movf(a, W);
    Cpfseq(b);
    Goto(t);
    return;
  }
  Move_BA(a);
  Subwf(b, W);
  Jnz(t);
}

void Compare_NEBC(sv a, sv k, sv t) {
  uint32_t k0 = Kb(K(k), 0);
  if (k0 == 0) {
    if (Bank0()) {
      Tstfsz(a);
      Goto(t);
    } else {
      Movf(a, F);
      Jnz(t);
    }
  } else if (k0 == 1 && Bank0()) {
    Decfsz(a);
    Goto(t);
  } else if (k0 == 255) {
    if (Bank0()) {
      Incfsz(a);
      Goto(t);
    } else {
      Incf(a, W);
      Jnz(t);
    }
  } else if (Is_WREG(a)) {
    Sublw(k0);
    Jnz(t);
  } else if (Bank0()) {
    Movlw(k0);
    Cpfseq(a);
    Goto(t);
  } else {
    Movlw(k0);
    Subwf(a, W);
    Jnz(t);
  }
}

void Compare_NEBT(sv a, sv b, int m, sv t) {
  Move_BA(a);
  Btfsc(b, m);
  Sublw(1);
  Jnz(t);
}

void Compare_NEBW(sv a, sv b, sv t) {
  if (Bank0()) {
    Movf(b, W);
    Cpfseq(a);
    Goto(t);
    Tstfsz(H(b));
    Goto(t);
    return;
  }
  Movf(H(b), F);
  Jnz(t);
  Movf(b, W);
  Subwf(a, W);
  Jnz(t);
}

void Compare_NEBD(sv a, sv b, sv t) {
  Movf(b, W);
  Subwf(a, W);
  Jnz(t);
  Movf(H(b), F);
  Jnz(t);
  Movf(HH(b), F);
  Jnz(t);
  Movf(HHH(b), F);
  Jnz(t);
}

void Compare_NECC(sv a, sv b, sv t) {
  Constant_result(Kf(a) != Kf(b), t);
}

void Compare_NECT(sv k, sv b, int m, sv t) {
  if (Bit_constant(k)) {
    Jbc(b, m, t);
  } else {
    Jbs(b, m, t);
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
  Movf(H(b), F);
  Jnz(t);
  Subwf(b, W);
  Jnz(t);
}

void Compare_NETD(sv a, int n, sv b, sv t) {
  Bit_to_W(a, n);
  Movf(H(b), F);
  Jnz(t);
  Movf(HH(b), F);
  Jnz(t);
  Movf(HHH(b), F);
  Jnz(t);
  Subwf(b, W);
  Jnz(t);
}

void Compare_NEWW(sv a, sv b, sv t) {
  if (Bank0()) {
    Movf(a, W);
    Cpfseq(b);
    Goto(t);
    Movf(H(a), W);
    Cpfseq(H(b));
    Goto(t);
    return;
  }
  Movf(H(b), W);
  Subwf(H(a), W);
  Jnz(t);
  Movf(b, W);
  Subwf(a, W);
  Jnz(t);
}

void Compare_NEWD(sv a, sv b, sv t) {
  Movf(b, W);
  Subwf(a, W);
  Jnz(t);
  Movf(H(b), W);
  Subwf(H(a), W);
  Jnz(t);
  Movf(HH(b), F);
  Jnz(t);
  Movf(HHH(b), F);
  Jnz(t);
}

void Compare_NEDD(sv a, sv b, sv t) {
  Movf(b, W);
  Subwf(a, W);
  Jnz(t);
  Movf(H(b), W);
  Subwf(H(a), W);
  Jnz(t);
  Movf(HH(b), W);
  Subwf(HH(a), W);
  Jnz(t);
  Movf(HHH(b), W);
  Subwf(HHH(a), W);
  Jnz(t);
}

// --- Mirrors: the letters and the operands exchanged ---

void Compare_ECB(sv a, sv b, sv t) {
  Compare_EBC(b, a, t);
}
void Compare_ETB(sv a, int n, sv b, sv t) {
  Compare_EBT(b, a, n, t);
}
void Compare_ETC(sv a, int n, sv b, sv t) {
  Compare_ECT(b, a, n, t);
}
void Compare_EWB(sv a, sv b, sv t) {
  Compare_EBW(b, a, t);
}
void Compare_EWC(sv a, sv b, sv t) {
  Compare_ECW(b, a, t);
}
void Compare_EWT(sv a, sv b, int m, sv t) {
  Compare_ETW(b, m, a, t);
}
void Compare_EDB(sv a, sv b, sv t) {
  Compare_EBD(b, a, t);
}
void Compare_EDC(sv a, sv b, sv t) {
  Compare_ECD(b, a, t);
}
void Compare_EDT(sv a, sv b, int m, sv t) {
  Compare_ETD(b, m, a, t);
}
void Compare_EDW(sv a, sv b, sv t) {
  Compare_EWD(b, a, t);
}

void Compare_NECB(sv a, sv b, sv t) {
  Compare_NEBC(b, a, t);
}
void Compare_NETB(sv a, int n, sv b, sv t) {
  Compare_NEBT(b, a, n, t);
}
void Compare_NETC(sv a, int n, sv b, sv t) {
  Compare_NECT(b, a, n, t);
}
void Compare_NEWB(sv a, sv b, sv t) {
  Compare_NEBW(b, a, t);
}
void Compare_NEWC(sv a, sv b, sv t) {
  Compare_NECW(b, a, t);
}
void Compare_NEWT(sv a, sv b, int m, sv t) {
  Compare_NETW(b, m, a, t);
}
void Compare_NEDB(sv a, sv b, sv t) {
  Compare_NEBD(b, a, t);
}
void Compare_NEDC(sv a, sv b, sv t) {
  Compare_NECD(b, a, t);
}
void Compare_NEDT(sv a, sv b, int m, sv t) {
  Compare_NETD(b, m, a, t);
}
void Compare_NEDW(sv a, sv b, sv t) {
  Compare_NEWD(b, a, t);
}

}  // namespace b8
