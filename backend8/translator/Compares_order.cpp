// Compare-and-branch emitters of the unsigned orderings: GE and LE (greater or equal, less or
// equal), G and L (greater, less) for bytes, words, dwords, bits and constants. The GE and G
// members carry the work; nearly every LE and L member calls the GE or G member of the mirrored
// code with the operands exchanged. Bits count as 0 or 1; the bit-against-dword members read the
// dword as a signed number (top bytes exclusive-ored with 128).
//
// The design choice a reader needs: a comparison against a constant wider than its variable
// (a byte against 300, a word against 70000, a negative constant read as a large unsigned
// number) is decided while translating: it becomes an unconditional jump or nothing, as the
// unsigned relation says, instead of a test of the constant's low bytes.
#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/translator/Compare_support.h"
#include "backend8/translator/Compares.h"

namespace b8 {

using namespace cmp;

namespace {

std::string Byte_of(sv a, int i) {
  switch (i) {
    case 0:
      return std::string(a);
    case 1:
      return H(a);
    case 2:
      return HH(a);
    default:
      return HHH(a);
  }
}

// W := a - (k + 1) over the low `bytes` bytes of a, the carry telling a > k: the subtraction
// starts at the lowest byte of k that is not 255 with that byte plus 1 (k + 1 has zeros below).
void Subtract_k_plus_1(sv a, uint32_t k, int bytes) {
  int i = 0;
  while (i < bytes - 1 && Kb(k, i) == 255) ++i;
  Movlw(Kb(k, i) + 1);
  Subwf(Byte_of(a, i), W);
  for (int j = i + 1; j < bytes; ++j) {
    Movlw(Kb(k, j));
    Subwfb(Byte_of(a, j), W);
  }
}

// The label before the final jump of the bit-against-dword members: paths from the byte tests
// arrive with the bank of the byte they tested.
void Join_before_jump(sv l, sv dword) {
  Local_label(l);
  if (!Same_bank(dword, HHH(dword))) Forget_bank();
}

// The signed comparison of the bit-as-dword QB_SV2 (or the dword) shared by GETD, GEDT, GTD and
// GDT: `high` is compared against `low` from the top byte down; the carry of the last byte
// subtraction that ran decides.
void Signed_dword_order(sv first, sv second, sv l) {
  // PRODL := first's top byte with its sign flipped; then second's top byte, flipped, from it.
  Movf(HHH(first), W);
  Xorlw(128);
  Movwf("PRODL");
  Movf(HHH(second), W);
  Xorlw(128);
  Subwf("PRODL", W);
  Bnz(l);
  Movf(HH(second), W);
  Subwf(HH(first), W);
  Bnz(l);
  Movf(H(second), W);
  Subwf(H(first), W);
  Bnz(l);
  Movf(second, W);
  Subwf(first, W);
}

}  // namespace

// ============================== GE ==============================

void Compare_GEBB(sv a, sv b, sv t) {
  Movf(b, W);
  if (Bank0()) {
    Cpfslt(a);
    Goto(t);
    return;
  }
  Subwf(a, W);
  Jc(t);
}

void Compare_GEBC(sv a, sv k, sv t) {
  uint32_t kv = K(k);
  if (kv > 255) return;  // no byte reaches it
  uint32_t k0 = Kb(kv, 0);
  if (k0 == 0) {
    Always(t);
  } else if (Bank0() && k0 == 255) {
    Infsnz(a);
    Goto(t);
  } else if (Bank0()) {
    Movlw(k);
    Cpfslt(a);
    Goto(t);
  } else {
    Move_CA(k);
    Subwf(a, W);
    Jc(t);
  }
}

void Compare_GEBT(sv a, sv b, int m, sv t) {
  Setc();
  Move_BA(a);
  Btfsc(b, m);
  Addlw(255);
  Jc(t);
}

void Compare_GEBW(sv a, sv b, sv t) {
  std::string l = New_label();
  Movf(H(b), F);
  Bnz(l);
  Movf(b, W);
  if (Bank0()) {
    Cpfslt(a);
    Goto(t);
  } else {
    Subwf(a, W);
    Jc(t);
  }
  Local_label(l);
  FRB();
}

void Compare_GEBD(sv a, sv b, sv t) {
  std::string l = New_label();
  Movf(HHH(b), F);
  Bnz(l);
  Movf(HH(b), F);
  Bnz(l);
  Movf(H(b), F);
  Bnz(l);
  Movf(b, W);
  Subwf(a, W);
  Jc(t);
  Local_label(l);
  FRB();
}

void Compare_GECB(sv k, sv b, sv t) {
  uint32_t kv = K(k);
  if (kv == 0) {
    Movf(b, F);
    Jz(t);
  } else if (kv > 254) {
    Always(t);
  } else if (Bank0()) {
    Movlw(kv);
    Cpfsgt(b);
    Goto(t);
    RB();
  } else {
    Movlw(kv + 1);
    Subwf(b, W);
    Jnc(t);
  }
}

void Compare_GECC(sv a, sv b, sv t) {
  Constant_result(Kf(a) >= Kf(b), t);
}

void Compare_GECT(sv k, sv b, int m, sv t) {
  if (K(k) == 0) {
    Jbc(b, m, t);
  } else {
    Always(t);
  }
}

void Compare_GECW(sv k, sv a, sv t) {
  std::string l = New_label();
  uint32_t kv = K(k);
  uint32_t k0 = Kb(kv, 0), k1 = kv >> 8;
  std::string ah = H(a);
  if (kv == 0) {
    Movf(a, W);
    Iorwf(ah, W);
    Jz(t);
  } else if (kv >= 65535) {
    Always(t);
  } else if (kv <= 254 && Bank0()) {
    Movf(ah, F);
    Bnz(l);
    if (kv == 254) {
      Incfsz(a);
    } else {
      Movlw(kv);
      Cpfsgt(a);
    }
    Goto(t);
    Local_label(l);
    RB();
  } else if (kv <= 254) {
    Movf(ah, F);
    Bnz(l);
    Movlw(kv + 1);
    Subwf(a, W);
    Jnc(t);
    Local_label(l);
    FRB();
  } else if (kv == 255 && Bank0()) {
    Movf(ah, F);
    Jz(t);
  } else if (k0 == 255) {
    if (Bank0()) {
      Movlw(k1);
      Cpfsgt(ah);
      Goto(t);
      RB();
    } else {
      Movlw(k1 + 1);
      Subwf(ah, W);
      Jnc(t);
    }
  } else if (k1 == 255 && !Bank0()) {
    Incf(ah, W);
    Jnz(t);
    Movlw(k0 + 1);
    Subwf(a, W);
    Jnc(t);
  } else if (Bank0()) {
    Movlw(k0 + 1);
    Subwf(a, W);
    Movlw(k1);
    Subwfb(ah, W);
    Jnc(t);
  } else {
    Movlw(k1);
    Subwf(ah, W);
    Jnc(t);
    Bnz(l);
    Movlw(k0 + 1);
    Subwf(a, W);
    Jnc(t);
    Local_label(l);
    FRB();
  }
}

void Compare_GECD(sv k, sv a, sv t) {
  std::string l = New_label();
  uint32_t kv = K(k);
  uint32_t k0 = Kb(kv, 0), k1 = Kb(kv, 1), k2 = Kb(kv, 2), k3 = Kb(kv, 3);
  std::string ah = H(a), ahh = HH(a), ahhh = HHH(a);
  auto leave = [&] {
    Local_label(l);
    FRB();
  };
  if (kv == 0) {
    Movf(a, W);
    Iorwf(ah, W);
    Iorwf(ahh, W);
    Iorwf(ahhh, W);
    Jz(t);
  } else if (kv <= 254) {
    Movf(ahhh, F);
    Bnz(l);
    Movf(ahh, W);
    Bnz(l);
    Movf(ah, W);
    Bnz(l);
    Movlw(k0 + 1);
    Subwf(a, W);
    Jnc(t);
    leave();
  } else if (kv == 255) {
    Movf(ahhh, F);
    Bnz(l);
    Movf(ahh, W);
    Bnz(l);
    Movf(ah, F);
    Jz(t);
    leave();
  } else if (kv <= 65534 && k0 == 255) {
    Movf(ahhh, F);
    Bnz(l);
    Movf(ahh, F);
    Bnz(l);
    Movf(ah, W);
    Sublw(k1);
    Jc(t);
    leave();
  } else if (kv <= 65534) {
    Movf(ahhh, F);
    Bnz(l);
    Movf(ahh, W);
    Bnz(l);
    Subtract_k_plus_1(a, kv, 2);
    Jnc(t);
    leave();
  } else if (kv == 65535) {
    Movf(ahhh, F);
    Bnz(l);
    Movf(ahh, W);
    Jz(t);
    leave();
  } else if (kv <= 16777214 && k0 == 255 && k1 == 255) {
    Movf(ahhh, F);
    Bnz(l);
    Movf(ahh, W);
    Sublw(k2);
    Jc(t);
    leave();
  } else if (kv <= 16777214 && k0 == 255) {
    Movf(ahhh, F);
    Bnz(l);
    Movf(ahh, W);
    Sublw(k2 - 1);
    Jc(t);
    Xorlw(255);
    Bnz(l);
    Movf(ah, W);
    Sublw(k1);
    Jc(t);
    leave();
  } else if (kv <= 16777214) {
    Subtract_k_plus_1(a, kv, 4);
    Jnc(t);
  } else if (kv == 16777215) {
    Movf(ahhh, W);
    Sublw(0);
    Jc(t);
  } else if (k0 == 255 && k1 == 255 && k2 == 255) {
    Movf(ahhh, W);
    Sublw(k3);
    Jc(t);
  } else if (k0 == 255 && k1 == 255) {
    Movf(ahhh, W);
    Sublw(k3 - 1);
    Jc(t);
    Xorlw(255);
    Bnz(l);
    Movf(ahh, W);
    Sublw(k2);
    Jc(t);
    leave();
  } else {
    Subtract_k_plus_1(a, kv, 4);
    Jnc(t);
  }
}

void Compare_GETB(sv a, int n, sv b, sv t) {
  Clrw();
  Btfsc(a, n);
  Movlw(1);
  Subwf(b, W);
  Jz(t);
  Jnc(t);
}

void Compare_GETC(sv a, int n, sv k, sv t) {
  if (K(k) != 0) {
    Jbs(a, n, t);
  } else {
    Always(t);
  }
}

void Compare_GETT(sv a, int n, sv b, int m, sv t) {
  Jbs(a, n, t);
  Jbc(b, m, t);
}

void Compare_GETW(sv a, int n, sv b, sv t) {
  std::string l = New_label();
  Clrw();
  Btfsc(a, n);
  Movlw(1);
  Movwf("QB_SV0");
  Movf(H(b), W);
  Bnz(l);
  Movf(b, W);
  Subwf("QB_SV0", W);
  Jc(t);
  Local_label(l);
  FRB();
}

void Compare_GETD(sv a, int n, sv b, sv t) {
  std::string l = New_label();
  Move_TD(a, n, "QB_SV2");
  Signed_dword_order("QB_SV2", b, l);
  Join_before_jump(l, b);
  Jc(t);
}

void Compare_GEWB(sv a, sv b, sv t) {
  Movf(H(a), F);
  Jnz(t);
  Movf(b, W);
  if (Bank0()) {
    Cpfslt(a);
    Goto(t);
    return;
  }
  Subwf(a, W);
  Jc(t);
}

void Compare_GEWC(sv a, sv k, sv t) {
  std::string l = New_label();
  uint32_t kv = K(k);
  uint32_t k0 = Kb(kv, 0), kh = kv >> 8;
  std::string ah = H(a);
  if (kv > 65535) return;  // no word reaches it
  if (kv == 0) {
    Always(t);
  } else if (kv == 1) {
    Movf(a, W);
    Iorwf(ah, W);
    Jnz(t);
  } else if (kv <= 254) {
    Movf(ah, F);
    Jnz(t);
    Movlw(k);
    if (Bank0()) {
      Cpfslt(a);
      Goto(t);
    } else {
      Subwf(a, W);
      Jc(t);
    }
  } else if (kv == 255) {
    Movf(ah, F);
    Jnz(t);
    if (Bank0()) {
      Infsnz(a);
      Goto(t);
    } else {
      Incf(a, W);
      Jz(t);
    }
  } else if (kv == 256) {
    if (Bank0()) {
      Tstfsz(ah);
      Goto(t);
    } else {
      Movf(ah, F);
      Jnz(t);
    }
  } else if (Bank0()) {
    Movlw(k0);
    Subwf(a, W);
    Movlw(kh);
    Subwfb(ah, W);
    Jc(t);
  } else {
    Movlw(kh);
    Subwf(ah, W);
    Movlw(k0);
    Guarded(
        ah, a, true, [&] { Subwf(a, W); }, l);
    Jc(t);
  }
}

void Compare_GEWT(sv a, sv b, int m, sv t) {
  Clrw();
  Btfsc(b, m);
  Movlw(1);
  Movwf("QB_SV0");
  Movf(H(a), F);
  Jnz(t);
  Movf("QB_SV0", W);
  Subwf(a, W);
  Jc(t);
}

void Compare_GEWW(sv a, sv b, sv t) {
  Movf(b, W);
  Subwf(a, W);
  Movf(H(b), W);
  Subwfb(H(a), W);
  Jc(t);
}

void Compare_GEWD(sv a, sv b, sv t) {
  std::string l = New_label();
  Movf(HHH(b), F);
  Bnz(l);
  Movf(HH(b), F);
  Bnz(l);
  Movf(H(a), W);
  Subwf(H(b), W);
  Jnc(t);
  Bnz(l);
  Movf(b, W);
  Subwf(a, W);
  Jc(t);
  Local_label(l);
  FRB();
}

void Compare_GEDB(sv a, sv b, sv t) {
  Movf(HHH(a), F);
  Jnz(t);
  Movf(HH(a), F);
  Jnz(t);
  Movf(H(a), F);
  Jnz(t);
  Movf(b, W);
  Subwf(a, W);
  Jc(t);
}

void Compare_GEDC(sv a, sv k, sv t) {
  New_label();  // numbered, never written
  uint32_t kv = K(k);
  uint32_t k0 = Kb(kv, 0), k1 = Kb(kv, 1), k2 = Kb(kv, 2), k3 = Kb(kv, 3);
  std::string ah = H(a), ahh = HH(a), ahhh = HHH(a);
  if (kv == 0) {
    Always(t);
  } else if (kv == 1) {
    Movf(a, W);
    Iorwf(ah, W);
    Iorwf(ahh, W);
    Iorwf(ahhh, W);
    Jnz(t);
  } else if (kv <= 255) {
    Movf(ahhh, F);
    Jnz(t);
    Movf(ahh, F);
    Jnz(t);
    Movf(ah, F);
    Jnz(t);
    Movf(a, W);
    Sublw(kv - 1);
    Jnc(t);
  } else if (kv == 256) {
    Movf(ahh, W);
    Iorwf(ahhh, W);
    Jnz(t);
    Movf(ah, F);
    Jnz(t);
  } else if (kv <= 65535) {
    Movf(ahhh, W);
    Jnz(t);
    Movf(ahh, W);
    Jnz(t);
    Movlw(k0);
    Subwf(a, W);
    Movlw(k1);
    Subwfb(ah, W);
    Jc(t);
  } else if (kv == 65536) {
    Movf(ahhh, F);
    Jnz(t);
    Movf(ahh, W);
    Sublw(0);
    Jnc(t);
  } else {
    Movlw(k0);
    Subwf(a, W);
    Movlw(k1);
    Subwfb(ah, W);
    Movlw(k2);
    Subwfb(ahh, W);
    Movlw(k3);
    Subwfb(ahhh, W);
    Jc(t);
  }
}

void Compare_GEDT(sv a, sv b, int m, sv t) {
  std::string l = New_label();
  Move_TD(b, m, "QB_SV2");
  Signed_dword_order(a, "QB_SV2", l);
  Join_before_jump(l, a);
  Jc(t);
}

void Compare_GEDW(sv a, sv b, sv t) {
  std::string l = New_label();
  Movf(HHH(a), F);
  Jnz(t);
  Movf(HH(a), F);
  Jnz(t);
  Movf(H(a), W);
  Subwf(H(b), W);
  Jnc(t);
  Bnz(l);
  Movf(b, W);
  Subwf(a, W);
  Jc(t);
  Local_label(l);
  FRB();
}

void Compare_GEDD(sv a, sv b, sv t) {
  Movf(b, W);
  Subwf(a, W);
  Movf(H(b), W);
  Subwfb(H(a), W);
  Movf(HH(b), W);
  Subwfb(HH(a), W);
  Movf(HHH(b), W);
  Subwfb(HHH(a), W);
  Jc(t);
}

// ============================== LE ==============================

void Compare_LECC(sv a, sv b, sv t) {
  Constant_result(Kf(a) <= Kf(b), t);
}
void Compare_LETT(sv a, int n, sv b, int m, sv t) {
  Jbc(a, n, t);
  Jbs(b, m, t);
}
void Compare_LEWC(sv a, sv k, sv t) {
  if (K(k) != 0) {
    Compare_GECW(k, a, t);
    return;
  }
  std::string l = New_label();
  Movf(a, F);
  Bnz(l);
  Movf(H(a), F);
  Jz(t);
  Local_label(l);
  FRB();
}
void Compare_LEBB(sv a, sv b, sv t) {
  Compare_GEBB(b, a, t);
}
void Compare_LEBC(sv a, sv b, sv t) {
  Compare_GECB(b, a, t);
}
void Compare_LEBT(sv a, sv b, int m, sv t) {
  Compare_GETB(b, m, a, t);
}
void Compare_LEBW(sv a, sv b, sv t) {
  Compare_GEWB(b, a, t);
}
void Compare_LEBD(sv a, sv b, sv t) {
  Compare_GEDB(b, a, t);
}
void Compare_LECB(sv a, sv b, sv t) {
  Compare_GEBC(b, a, t);
}
void Compare_LECT(sv a, sv b, int m, sv t) {
  Compare_GETC(b, m, a, t);
}
void Compare_LECW(sv a, sv b, sv t) {
  Compare_GEWC(b, a, t);
}
void Compare_LECD(sv a, sv b, sv t) {
  Compare_GEDC(b, a, t);
}
void Compare_LETB(sv a, int n, sv b, sv t) {
  Compare_GEBT(b, a, n, t);
}
void Compare_LETC(sv a, int n, sv b, sv t) {
  Compare_GECT(b, a, n, t);
}
void Compare_LETW(sv a, int n, sv b, sv t) {
  Compare_GEWT(b, a, n, t);
}
void Compare_LETD(sv a, int n, sv b, sv t) {
  Compare_GEDT(b, a, n, t);
}
void Compare_LEWB(sv a, sv b, sv t) {
  Compare_GEBW(b, a, t);
}
void Compare_LEWT(sv a, sv b, int m, sv t) {
  Compare_GETW(b, m, a, t);
}
void Compare_LEWW(sv a, sv b, sv t) {
  Compare_GEWW(b, a, t);
}
void Compare_LEWD(sv a, sv b, sv t) {
  Compare_GEDW(b, a, t);
}
void Compare_LEDB(sv a, sv b, sv t) {
  Compare_GEBD(b, a, t);
}
void Compare_LEDC(sv a, sv b, sv t) {
  Compare_GECD(b, a, t);
}
void Compare_LEDT(sv a, sv b, int m, sv t) {
  Compare_GETD(b, m, a, t);
}
void Compare_LEDW(sv a, sv b, sv t) {
  Compare_GEWD(b, a, t);
}
void Compare_LEDD(sv a, sv b, sv t) {
  Compare_GEDD(b, a, t);
}

// ============================== G ==============================

void Compare_GBB(sv a, sv b, sv t) {
  Movf(a, W);
  Subwf(b, W);
  Jnc(t);
}

void Compare_GBC(sv a, sv k, sv t) {
  uint32_t kv = K(k);
  if (kv >= 255) return;  // no byte exceeds it
  uint32_t k0 = Kb(kv, 0);
  if (k0 == 0) {
    Movf(a, F);
    Jnz(t);
    return;
  }
  Movlw(k0 + 1);
  if (Bank0()) {
    Cpfslt(a);
    Goto(t);
  } else {
    Subwf(a, W);
    Jc(t);
  }
}

void Compare_GBT(sv a, sv b, int m, sv t) {
  std::string l = New_label();
  Move_TA(b, m);
  Subwf(a, W);
  Bz(l);
  Jc(t);
  Local_label(l);
  FRB();
}

void Compare_GBW(sv a, sv b, sv t) {
  std::string l = New_label();
  Movf(H(b), F);
  Bnz(l);
  Movf(a, W);
  Subwf(b, W);
  Jnc(t);
  Local_label(l);
  FRB();
}

void Compare_GBD(sv a, sv b, sv t) {
  std::string l = New_label();
  Movf(HHH(b), F);
  Bnz(l);
  Movf(HH(b), W);
  Bnz(l);
  Movf(H(b), W);
  Bnz(l);
  Movf(a, W);
  Subwf(b, W);
  Jnc(t);
  Local_label(l);
  FRB();
}

void Compare_GCB(sv k, sv b, sv t) {
  uint32_t kv = K(k);
  if (kv > 255) {  // above every byte
    Always(t);
    return;
  }
  uint32_t k0 = Kb(kv, 0);
  if (k0 == 0) return;
  if (k0 == 1) {
    Movf(b, F);
    Jz(t);
  } else if (Bank0() && k0 == 255) {
    Incfsz(b);
    Goto(t);
  } else if (Bank0()) {
    Movlw(k0 - 1);
    Cpfsgt(b);
    Goto(t);
    RB();
  } else {
    Movlw(k);
    Subwf(b, W);
    Jnc(t);
  }
}

void Compare_GCC(sv a, sv b, sv t) {
  Constant_result(Kf(a) > Kf(b), t);
}

void Compare_GCT(sv k, sv b, int m, sv t) {
  uint32_t kv = K(k);
  if (kv == 0) return;
  if (kv == 1) {
    Jbc(b, m, t);
    return;
  }
  Always(t);  // 2 or more exceeds both bit values
}

void Compare_GCW(sv k, sv a, sv t) {
  std::string l = New_label();
  uint32_t kv = K(k);
  uint32_t k0 = Kb(kv, 0), k1 = kv >> 8;
  std::string ah = H(a);
  if (kv == 0) return;
  if (kv > 65535) {  // above every word
    Always(t);
  } else if (kv == 1) {
    Movf(a, W);
    Iorwf(ah, W);
    Jz(t);
  } else if (kv <= 255 && Bank0()) {
    if (kv == 255) {
      Movf(ah, F);
      Bnz(l);
      Incfsz(a);
    } else {
      Movf(ah, F);
      Jnz(l);
      Movlw(k0 - 1);
      Cpfsgt(a);
    }
    Goto(t);
    Local_label(l);
    RB();
  } else if (kv <= 255) {
    Movf(ah, F);
    Jnz(l);
    Movlw(k);
    Subwf(a, W);
    Jnc(t);
    Local_label(l);
    FRB();
  } else if (kv == 256) {
    Movf(ah, F);
    Jz(t);
  } else if (Bank0()) {
    Movlw(k0);
    Subwf(a, W);
    Movlw(k1);
    Subwfb(ah, W);
    Jnc(t);
  } else {
    Movlw(k1);
    Subwf(ah, W);
    Jnc(t);
    Jnz(l);
    Movlw(k0);
    Subwf(a, W);
    Jnc(t);
    Local_label(l);
    FRB();
  }
}

void Compare_GCD(sv k, sv b, sv t) {
  std::string l = New_label();
  uint32_t kv = K(k);
  for (int i = 3; i >= 0; --i) {
    Movlw(Kb(kv, i));
    Subwf(Byte_of(b, i), W);
    Jnc(t);
    if (i > 0) Bnz(l);
  }
  Local_label(l);
  FRB();
}

void Compare_GTB(sv a, int n, sv b, sv t) {
  Move_TA(a, n);
  Subwf(b, W);
  Jnc(t);
}

void Compare_GTC(sv a, int n, sv k, sv t) {
  if (K(k) == 0) Jbs(a, n, t);
}

void Compare_GTT(sv a, int n, sv b, int m, sv t) {
  std::string l = New_label();
  Jbc(a, n, l);
  Jbc(b, m, t);
  Local_label(l);
}

void Compare_GTW(sv a, int n, sv b, sv t) {
  std::string l = New_label();
  Move_TA(a, n);
  Movwf("QB_SV0");
  Movf(H(b), F);
  Bnz(l);
  Movf(b, W);
  Subwf("QB_SV0", W);
  Jz(l);
  Jc(t);
  Local_label(l);
  FRB();
}

void Compare_GTD(sv a, int n, sv b, sv t) {
  std::string l = New_label();
  Move_TD(a, n, "QB_SV2");
  Signed_dword_order(b, "QB_SV2", l);
  Join_before_jump(l, b);
  Jnc(t);
}

void Compare_GWB(sv a, sv b, sv t) {
  Movf(H(a), F);
  Jnz(t);
  Movf(a, W);
  Subwf(b, W);
  Jnc(t);
}

void Compare_GWC(sv a, sv k, sv t) {
  std::string l = New_label();
  uint32_t kv = K(k);
  if (kv >= 65535) return;  // no word exceeds it
  uint32_t k0 = Kb(kv, 0), k1 = Kb(kv, 1);
  std::string ah = H(a);
  if (kv == 0) {
    Movf(a, W);
    Iorwf(ah, W);
    Jnz(t);
  } else if (kv <= 253) {
    Movf(ah, F);
    Jnz(t);
    Movlw(k0 + 1);
    if (Bank0()) {
      Cpfslt(a);
      Goto(t);
    } else {
      Subwf(a, W);
      Jc(t);
    }
  } else if (kv == 254) {
    Movf(ah, F);
    Jnz(t);
    if (Bank0()) {
      Infsnz(a);
      Goto(t);
    } else {
      Incf(a, W);
      Jz(t);
    }
  } else if (kv == 255) {
    if (Bank0()) {
      Tstfsz(ah);
      Goto(t);
    } else {
      Movf(ah, F);
      Jnz(t);
    }
  } else if (k0 == 255) {
    Movlw(k1 + 1);
    Subwf(ah, W);
    Jc(t);
  } else if (Bank0()) {
    Movlw(k0 == 0 ? 1 : k0 + 1);
    Subwf(a, W);
    Movlw(k1);
    Subwfb(ah, W);
    Jc(t);
  } else {
    Movlw(k1);
    Subwf(ah, W);
    Jnc(l);
    Jnz(t);
    if (k0 == 0) {
      Movf(a, W);
      Jnz(t);
    } else {
      Movlw(k0 + 1);
      Subwf(a, W);
      Jc(t);
    }
    Local_label(l);
    FRB();
  }
}

void Compare_GWT(sv a, sv b, int m, sv t) {
  std::string l = New_label();
  Move_TA(b, m);
  Movwf("QB_SV0");
  Movf(H(a), F);
  Jnz(t);
  Movf("QB_SV0", W);
  Subwf(a, W);
  Bz(l);
  Jc(t);
  Local_label(l);
  FRB();
}

void Compare_GWW(sv a, sv b, sv t) {
  Movf(a, W);
  Subwf(b, W);
  Movf(H(a), W);
  Subwfb(H(b), W);
  Jnc(t);
}

void Compare_GWD(sv a, sv b, sv t) {
  std::string l = New_label();
  Movf(HHH(b), W);
  Bnz(l);
  Movf(HH(b), W);
  Bnz(l);
  Movf(H(a), W);
  Subwf(H(b), W);
  Jnc(t);
  Bnz(l);
  Movf(a, W);
  Subwf(b, W);
  Jnc(t);
  Local_label(l);
  FRB();
}

void Compare_GDB(sv a, sv b, sv t) {
  Movf(HHH(a), W);
  Jnz(t);
  Movf(HH(a), W);
  Jnz(t);
  Movf(H(a), W);
  Jnz(t);
  Movf(a, W);
  Subwf(b, W);
  Jnc(t);
}

void Compare_GDC(sv a, sv k, sv t) {
  uint32_t kv = K(k);
  uint32_t k0 = Kb(kv, 0), k1 = Kb(kv, 1);
  std::string ah = H(a), ahh = HH(a), ahhh = HHH(a);
  if (kv == 4294967295u) return;
  if (kv == 0) {
    Movf(a, W);
    Iorwf(ah, W);
    Iorwf(ahh, W);
    Iorwf(ahhh, W);
    Jnz(t);
  } else if (kv <= 254) {
    Movf(ah, W);
    Iorwf(ahh, W);
    Iorwf(ahhh, W);
    Jnz(t);
    Movlw(k0 + 1);
    Subwf(a, W);
    Jc(t);
  } else if (kv == 255) {
    Movf(ahh, W);
    Iorwf(ahhh, W);
    Jnz(t);
    Movf(ah, F);
    Jnz(t);
  } else if (kv <= 65534) {
    Movf(ahh, W);
    Iorwf(ahhh, W);
    Jnz(t);
    Subtract_k_plus_1(a, kv, 2);
    Jc(t);
  } else if (kv == 65535) {
    Movf(ahhh, F);
    Jnz(t);
    Movf(ahh, F);
    Jnz(t);
  } else if (kv <= 16777214) {
    Movf(ahhh, F);
    Jnz(t);
    if (k0 == 255 && k1 == 255) {
      Movlw(Kb(kv, 2) + 1);
      Subwf(ahh, W);
    } else {
      Subtract_k_plus_1(a, kv, 3);
    }
    Jc(t);
  } else if (kv == 16777215) {
    Movf(ahhh, F);
    Jnz(t);
  } else {
    Subtract_k_plus_1(a, kv, 4);
    Jc(t);
  }
}

void Compare_GDT(sv a, sv b, int m, sv t) {
  std::string l = New_label();
  Move_TD(b, m, "QB_SV2");
  Signed_dword_order("QB_SV2", a, l);
  Join_before_jump(l, a);
  Jnc(t);
}

void Compare_GDW(sv a, sv b, sv t) {
  std::string l = New_label();
  Movf(HHH(a), F);
  Jnz(t);
  Movf(HH(a), W);
  Jnz(t);
  Movf(H(a), W);
  Subwf(H(b), W);
  Jnc(t);
  Bnz(l);
  Movf(a, W);
  Subwf(b, W);
  Jnc(t);
  Local_label(l);
  FRB();
}

void Compare_GDD(sv a, sv b, sv t) {
  Movf(a, W);
  Subwf(b, W);
  Movf(H(a), W);
  Subwfb(H(b), W);
  Movf(HH(a), W);
  Subwfb(HH(b), W);
  Movf(HHH(a), W);
  Subwfb(HHH(b), W);
  Jnc(t);
}

// ============================== L ==============================

void Compare_LCC(sv a, sv b, sv t) {
  Constant_result(Kf(a) < Kf(b), t);
}
void Compare_LCB(sv k, sv b, sv t) {
  if (K(k) != 0) {
    Compare_GBC(b, k, t);
    return;
  }
  Movf(b, W);
  Sublw(0);
  Jnc(t);
}
void Compare_LCW(sv k, sv b, sv t) {
  if (K(k) != 0) {
    Compare_GWC(b, k, t);
    return;
  }
  Movf(H(b), F);
  Jnz(t);
  Movf(b, W);
  Sublw(0);
  Jnc(t);
}
void Compare_LBB(sv a, sv b, sv t) {
  Compare_GBB(b, a, t);
}
void Compare_LBC(sv a, sv b, sv t) {
  Compare_GCB(b, a, t);
}
void Compare_LBT(sv a, sv b, int m, sv t) {
  Compare_GTB(b, m, a, t);
}
void Compare_LBW(sv a, sv b, sv t) {
  Compare_GWB(b, a, t);
}
void Compare_LBD(sv a, sv b, sv t) {
  Compare_GDB(b, a, t);
}
void Compare_LCT(sv a, sv b, int m, sv t) {
  Compare_GTC(b, m, a, t);
}
void Compare_LCD(sv a, sv b, sv t) {
  Compare_GDC(b, a, t);
}
void Compare_LTB(sv a, int n, sv b, sv t) {
  Compare_GBT(b, a, n, t);
}
void Compare_LTC(sv a, int n, sv b, sv t) {
  Compare_GCT(b, a, n, t);
}
void Compare_LTT(sv a, int n, sv b, int m, sv t) {
  Compare_GTT(b, m, a, n, t);
}
void Compare_LTW(sv a, int n, sv b, sv t) {
  Compare_GWT(b, a, n, t);
}
void Compare_LTD(sv a, int n, sv b, sv t) {
  Compare_GDT(b, a, n, t);
}
void Compare_LWB(sv a, sv b, sv t) {
  Compare_GBW(b, a, t);
}
void Compare_LWC(sv a, sv b, sv t) {
  Compare_GCW(b, a, t);
}
void Compare_LWT(sv a, sv b, int m, sv t) {
  Compare_GTW(b, m, a, t);
}
void Compare_LWW(sv a, sv b, sv t) {
  Compare_GWW(b, a, t);
}
void Compare_LWD(sv a, sv b, sv t) {
  Compare_GDW(b, a, t);
}
void Compare_LDB(sv a, sv b, sv t) {
  Compare_GBD(b, a, t);
}
void Compare_LDC(sv a, sv b, sv t) {
  Compare_GCD(b, a, t);
}
void Compare_LDT(sv a, sv b, int m, sv t) {
  Compare_GTD(b, m, a, t);
}
void Compare_LDW(sv a, sv b, sv t) {
  Compare_GWD(b, a, t);
}
void Compare_LDD(sv a, sv b, sv t) {
  Compare_GDD(b, a, t);
}

}  // namespace b8
