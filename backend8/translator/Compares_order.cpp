// Compare-and-branch emitters of the unsigned orderings: GE and LE (greater or equal, less or
// equal), G and L (greater, less) for bytes, words, dwords, bits and constants. The GE and G
// members carry the work; nearly every LE and L member is a mirror row (Compares_mirrors.cpp): the
// GE or G member of the exchanged letters, the operands exchanged. Bits count as 0 or 1; the
// bit-against-dword members read the dword as a signed number (top bytes exclusive-ored with 128).
//
// The design choice a reader needs: a comparison against a constant wider than its variable
// (a byte against 300, a word against 70000, a negative constant read as a large unsigned
// number) is decided while translating: it becomes an unconditional jump or nothing, as the
// unsigned relation says, instead of a test of the constant's low bytes.
#include "backend8/arithmetic/Member_support.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"
#include "backend8/translator/Compare_support.h"
#include "backend8/translator/Compares.h"

namespace b8 {

using namespace cmp;

namespace {

// W := a - (k + 1) over the low `bytes` bytes of a, the carry telling a > k: the subtraction
// starts at the lowest byte of k that is not 255 with that byte plus 1 (k + 1 has zeros below).
void Subtract_k_plus_1(sv a, uint32_t k, int bytes) {
  int i = 0;
  while (i < bytes - 1 && Byte_of(k, i) == 255) ++i;
  Emit_MOVLW(Byte_of(k, i) + 1);
  Emit_SUBWF(Byte_name(a, i), To_W);
  for (int j = i + 1; j < bytes; ++j) {
    Emit_MOVLW(Byte_of(k, j));
    Emit_SUBWFB(Byte_name(a, j), To_W);
  }
}

// The label before the final jump of the bit-against-dword members: paths from the byte tests
// arrive with the bank of the byte they tested.
void Join_before_jump(sv l, sv dword) {
  Local_label(l);
  if (!Same_bank(dword, Byte_name(dword, 3))) Forget_bank();
}

// The signed comparison of the bit-as-dword QB_SV2 (or the dword) shared by GETD, GEDT, GTD and
// GDT: `high` is compared against `low` from the top byte down; the carry of the last byte
// subtraction that ran decides.
void Signed_dword_order(sv first, sv second, sv l) {
  // PRODL := first's top byte with its sign flipped; then second's top byte, flipped, from it.
  Emit_MOVF(Byte_name(first, 3), To_W);
  Emit_XORLW(128);
  Emit_MOVWF("PRODL");
  Emit_MOVF(Byte_name(second, 3), To_W);
  Emit_XORLW(128);
  Emit_SUBWF("PRODL", To_W);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(Byte_name(second, 2), To_W);
  Emit_SUBWF(Byte_name(first, 2), To_W);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(Byte_name(second, 1), To_W);
  Emit_SUBWF(Byte_name(first, 1), To_W);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(second, To_W);
  Emit_SUBWF(first, To_W);
}

}  // namespace

// ============================== GE ==============================

void Compare_GEBB(sv a, sv b, sv t) {
  Emit_MOVF(b, To_W);
  if (Bank0()) {
    Emit_CPFSLT(a);
    Jump(t);
    return;
  }
  Emit_SUBWF(a, To_W);
  Jump_on_bit(1, "STATUS", 0, t);
}

void Compare_GEBC(sv a, sv k, sv t) {
  uint32_t kv = Constant_bits(k);
  if (kv > 255) return;  // no byte reaches it
  uint32_t k0 = Byte_of(kv, 0);
  if (k0 == 0) {
    Jump_after_bank_reset(t);
  } else if (Bank0() && k0 == 255) {
    Emit_INFSNZ(a, To_W);
    Jump(t);
  } else if (Bank0()) {
    Emit_MOVLW(k);
    Emit_CPFSLT(a);
    Jump(t);
  } else {
    Move_CA(k);
    Emit_SUBWF(a, To_W);
    Jump_on_bit(1, "STATUS", 0, t);
  }
}

void Compare_GEBT(sv a, sv b, int m, sv t) {
  Emit_SETC();
  Move_BA(a);
  Emit_BTFSC_after_bank_select(b, m);
  Emit_ADDLW(255);
  Jump_on_bit(1, "STATUS", 0, t);
}

void Compare_GEBW(sv a, sv b, sv t) {
  std::string l = New_label();
  Emit_MOVF(Byte_name(b, 1), To_F);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(b, To_W);
  if (Bank0()) {
    Emit_CPFSLT(a);
    Jump(t);
  } else {
    Emit_SUBWF(a, To_W);
    Jump_on_bit(1, "STATUS", 0, t);
  }
  Local_label(l);
  Force_reset_bank();
}

void Compare_GEBD(sv a, sv b, sv t) {
  std::string l = New_label();
  Emit_MOVF(Byte_name(b, 3), To_F);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(Byte_name(b, 2), To_F);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(Byte_name(b, 1), To_F);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(b, To_W);
  Emit_SUBWF(a, To_W);
  Jump_on_bit(1, "STATUS", 0, t);
  Local_label(l);
  Force_reset_bank();
}

void Compare_GECB(sv k, sv b, sv t) {
  uint32_t kv = Constant_bits(k);
  if (kv == 0) {
    Emit_MOVF(b, To_F);
    Jump_on_bit(1, "STATUS", 2, t);
  } else if (kv > 254) {
    Jump_after_bank_reset(t);
  } else if (Bank0()) {
    Emit_MOVLW(kv);
    Emit_CPFSGT(b);
    Jump(t);
    Reset_bank();
  } else {
    Emit_MOVLW(kv + 1);
    Emit_SUBWF(b, To_W);
    Jump_on_bit(0, "STATUS", 0, t);
  }
}

void Compare_GECC(sv a, sv b, sv t) {
  Constant_result(Read_single_text(a) >= Read_single_text(b), t);
}

void Compare_GECT(sv k, sv b, int m, sv t) {
  if (Constant_bits(k) == 0) {
    Jump_on_bit(0, b, m, t);
  } else {
    Jump_after_bank_reset(t);
  }
}

void Compare_GECW(sv k, sv a, sv t) {
  std::string l = New_label();
  uint32_t kv = Constant_bits(k);
  uint32_t k0 = Byte_of(kv, 0), k1 = kv >> 8;
  std::string ah = Byte_name(a, 1);
  if (kv == 0) {
    Emit_MOVF(a, To_W);
    Emit_IORWF(ah, To_W);
    Jump_on_bit(1, "STATUS", 2, t);
  } else if (kv >= 65535) {
    Jump_after_bank_reset(t);
  } else if (kv <= 254 && Bank0()) {
    Emit_MOVF(ah, To_F);
    Emit_pseudo_BNZ(l);
    if (kv == 254) {
      Emit_INCFSZ(a, To_W);
    } else {
      Emit_MOVLW(kv);
      Emit_CPFSGT(a);
    }
    Jump(t);
    Local_label(l);
    Reset_bank();
  } else if (kv <= 254) {
    Emit_MOVF(ah, To_F);
    Emit_pseudo_BNZ(l);
    Emit_MOVLW(kv + 1);
    Emit_SUBWF(a, To_W);
    Jump_on_bit(0, "STATUS", 0, t);
    Local_label(l);
    Force_reset_bank();
  } else if (kv == 255 && Bank0()) {
    Emit_MOVF(ah, To_F);
    Jump_on_bit(1, "STATUS", 2, t);
  } else if (k0 == 255) {
    if (Bank0()) {
      Emit_MOVLW(k1);
      Emit_CPFSGT(ah);
      Jump(t);
      Reset_bank();
    } else {
      Emit_MOVLW(k1 + 1);
      Emit_SUBWF(ah, To_W);
      Jump_on_bit(0, "STATUS", 0, t);
    }
  } else if (k1 == 255 && !Bank0()) {
    Emit_INCF(ah, To_W);
    Jump_on_bit(0, "STATUS", 2, t);
    Emit_MOVLW(k0 + 1);
    Emit_SUBWF(a, To_W);
    Jump_on_bit(0, "STATUS", 0, t);
  } else if (Bank0()) {
    Emit_MOVLW(k0 + 1);
    Emit_SUBWF(a, To_W);
    Emit_MOVLW(k1);
    Emit_SUBWFB(ah, To_W);
    Jump_on_bit(0, "STATUS", 0, t);
  } else {
    Emit_MOVLW(k1);
    Emit_SUBWF(ah, To_W);
    Jump_on_bit(0, "STATUS", 0, t);
    Emit_pseudo_BNZ(l);
    Emit_MOVLW(k0 + 1);
    Emit_SUBWF(a, To_W);
    Jump_on_bit(0, "STATUS", 0, t);
    Local_label(l);
    Force_reset_bank();
  }
}

void Compare_GECD(sv k, sv a, sv t) {
  std::string l = New_label();
  uint32_t kv = Constant_bits(k);
  uint32_t k0 = Byte_of(kv, 0), k1 = Byte_of(kv, 1), k2 = Byte_of(kv, 2), k3 = Byte_of(kv, 3);
  std::string ah = Byte_name(a, 1), ahh = Byte_name(a, 2), ahhh = Byte_name(a, 3);
  auto leave = [&] {
    Local_label(l);
    Force_reset_bank();
  };
  if (kv == 0) {
    Emit_MOVF(a, To_W);
    Emit_IORWF(ah, To_W);
    Emit_IORWF(ahh, To_W);
    Emit_IORWF(ahhh, To_W);
    Jump_on_bit(1, "STATUS", 2, t);
  } else if (kv <= 254) {
    Emit_MOVF(ahhh, To_F);
    Emit_pseudo_BNZ(l);
    Emit_MOVF(ahh, To_W);
    Emit_pseudo_BNZ(l);
    Emit_MOVF(ah, To_W);
    Emit_pseudo_BNZ(l);
    Emit_MOVLW(k0 + 1);
    Emit_SUBWF(a, To_W);
    Jump_on_bit(0, "STATUS", 0, t);
    leave();
  } else if (kv == 255) {
    Emit_MOVF(ahhh, To_F);
    Emit_pseudo_BNZ(l);
    Emit_MOVF(ahh, To_W);
    Emit_pseudo_BNZ(l);
    Emit_MOVF(ah, To_F);
    Jump_on_bit(1, "STATUS", 2, t);
    leave();
  } else if (kv <= 65534 && k0 == 255) {
    Emit_MOVF(ahhh, To_F);
    Emit_pseudo_BNZ(l);
    Emit_MOVF(ahh, To_F);
    Emit_pseudo_BNZ(l);
    Emit_MOVF(ah, To_W);
    Emit_SUBLW(k1);
    Jump_on_bit(1, "STATUS", 0, t);
    leave();
  } else if (kv <= 65534) {
    Emit_MOVF(ahhh, To_F);
    Emit_pseudo_BNZ(l);
    Emit_MOVF(ahh, To_W);
    Emit_pseudo_BNZ(l);
    Subtract_k_plus_1(a, kv, 2);
    Jump_on_bit(0, "STATUS", 0, t);
    leave();
  } else if (kv == 65535) {
    Emit_MOVF(ahhh, To_F);
    Emit_pseudo_BNZ(l);
    Emit_MOVF(ahh, To_W);
    Jump_on_bit(1, "STATUS", 2, t);
    leave();
  } else if (kv <= 16777214 && k0 == 255 && k1 == 255) {
    Emit_MOVF(ahhh, To_F);
    Emit_pseudo_BNZ(l);
    Emit_MOVF(ahh, To_W);
    Emit_SUBLW(k2);
    Jump_on_bit(1, "STATUS", 0, t);
    leave();
  } else if (kv <= 16777214 && k0 == 255) {
    Emit_MOVF(ahhh, To_F);
    Emit_pseudo_BNZ(l);
    Emit_MOVF(ahh, To_W);
    Emit_SUBLW(k2 - 1);
    Jump_on_bit(1, "STATUS", 0, t);
    Emit_XORLW(255);
    Emit_pseudo_BNZ(l);
    Emit_MOVF(ah, To_W);
    Emit_SUBLW(k1);
    Jump_on_bit(1, "STATUS", 0, t);
    leave();
  } else if (kv <= 16777214) {
    Subtract_k_plus_1(a, kv, 4);
    Jump_on_bit(0, "STATUS", 0, t);
  } else if (kv == 16777215) {
    Emit_MOVF(ahhh, To_W);
    Emit_SUBLW(0);
    Jump_on_bit(1, "STATUS", 0, t);
  } else if (k0 == 255 && k1 == 255 && k2 == 255) {
    Emit_MOVF(ahhh, To_W);
    Emit_SUBLW(k3);
    Jump_on_bit(1, "STATUS", 0, t);
  } else if (k0 == 255 && k1 == 255) {
    Emit_MOVF(ahhh, To_W);
    Emit_SUBLW(k3 - 1);
    Jump_on_bit(1, "STATUS", 0, t);
    Emit_XORLW(255);
    Emit_pseudo_BNZ(l);
    Emit_MOVF(ahh, To_W);
    Emit_SUBLW(k2);
    Jump_on_bit(1, "STATUS", 0, t);
    leave();
  } else {
    Subtract_k_plus_1(a, kv, 4);
    Jump_on_bit(0, "STATUS", 0, t);
  }
}

void Compare_GETB(sv a, int n, sv b, sv t) {
  Emit_CLRW();
  Emit_BTFSC_after_bank_select(a, n);
  Emit_MOVLW(1);
  Emit_SUBWF(b, To_W);
  Jump_on_bit(1, "STATUS", 2, t);
  Jump_on_bit(0, "STATUS", 0, t);
}

void Compare_GETC(sv a, int n, sv k, sv t) {
  const uint32_t kv = Constant_bits(k);
  if (kv > 1) return;  // no bit value reaches 2 or more
  if (kv != 0) {
    Jump_on_bit(1, a, n, t);
  } else {
    Jump_after_bank_reset(t);
  }
}

void Compare_GETT(sv a, int n, sv b, int m, sv t) {
  Jump_on_bit(1, a, n, t);
  Jump_on_bit(0, b, m, t);
}

void Compare_GETW(sv a, int n, sv b, sv t) {
  std::string l = New_label();
  Emit_CLRW();
  Emit_BTFSC_after_bank_select(a, n);
  Emit_MOVLW(1);
  Emit_MOVWF("QB_SV0");
  Emit_MOVF(Byte_name(b, 1), To_W);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(b, To_W);
  Emit_SUBWF("QB_SV0", To_W);
  Jump_on_bit(1, "STATUS", 0, t);
  Local_label(l);
  Force_reset_bank();
}

void Compare_GETD(sv a, int n, sv b, sv t) {
  std::string l = New_label();
  Move_TD(a, n, "QB_SV2");
  Signed_dword_order("QB_SV2", b, l);
  Join_before_jump(l, b);
  Jump_on_bit(1, "STATUS", 0, t);
}

void Compare_GEWB(sv a, sv b, sv t) {
  Emit_MOVF(Byte_name(a, 1), To_F);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(b, To_W);
  if (Bank0()) {
    Emit_CPFSLT(a);
    Jump(t);
    return;
  }
  Emit_SUBWF(a, To_W);
  Jump_on_bit(1, "STATUS", 0, t);
}

void Compare_GEWC(sv a, sv k, sv t) {
  std::string l = New_label();
  uint32_t kv = Constant_bits(k);
  uint32_t k0 = Byte_of(kv, 0), kh = kv >> 8;
  std::string ah = Byte_name(a, 1);
  if (kv > 65535) return;  // no word reaches it
  if (kv == 0) {
    Jump_after_bank_reset(t);
  } else if (kv == 1) {
    Emit_MOVF(a, To_W);
    Emit_IORWF(ah, To_W);
    Jump_on_bit(0, "STATUS", 2, t);
  } else if (kv <= 254) {
    Emit_MOVF(ah, To_F);
    Jump_on_bit(0, "STATUS", 2, t);
    Emit_MOVLW(k);
    if (Bank0()) {
      Emit_CPFSLT(a);
      Jump(t);
    } else {
      Emit_SUBWF(a, To_W);
      Jump_on_bit(1, "STATUS", 0, t);
    }
  } else if (kv == 255) {
    Emit_MOVF(ah, To_F);
    Jump_on_bit(0, "STATUS", 2, t);
    if (Bank0()) {
      Emit_INFSNZ(a, To_W);
      Jump(t);
    } else {
      Emit_INCF(a, To_W);
      Jump_on_bit(1, "STATUS", 2, t);
    }
  } else if (kv == 256) {
    if (Bank0()) {
      Emit_TSTFSZ(ah);
      Jump(t);
    } else {
      Emit_MOVF(ah, To_F);
      Jump_on_bit(0, "STATUS", 2, t);
    }
  } else if (Bank0()) {
    Emit_MOVLW(k0);
    Emit_SUBWF(a, To_W);
    Emit_MOVLW(kh);
    Emit_SUBWFB(ah, To_W);
    Jump_on_bit(1, "STATUS", 0, t);
  } else {
    Emit_MOVLW(kh);
    Emit_SUBWF(ah, To_W);
    Emit_MOVLW(k0);
    Guarded(
        ah, a, true, [&] { Emit_SUBWF(a, To_W); }, l);
    Jump_on_bit(1, "STATUS", 0, t);
  }
}

void Compare_GEWT(sv a, sv b, int m, sv t) {
  Emit_CLRW();
  Emit_BTFSC_after_bank_select(b, m);
  Emit_MOVLW(1);
  Emit_MOVWF("QB_SV0");
  Emit_MOVF(Byte_name(a, 1), To_F);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF("QB_SV0", To_W);
  Emit_SUBWF(a, To_W);
  Jump_on_bit(1, "STATUS", 0, t);
}

void Compare_GEWW(sv a, sv b, sv t) {
  Emit_MOVF(b, To_W);
  Emit_SUBWF(a, To_W);
  Emit_MOVF(Byte_name(b, 1), To_W);
  Emit_SUBWFB(Byte_name(a, 1), To_W);
  Jump_on_bit(1, "STATUS", 0, t);
}

void Compare_GEWD(sv a, sv b, sv t) {
  std::string l = New_label();
  Emit_MOVF(Byte_name(b, 3), To_F);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(Byte_name(b, 2), To_F);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(Byte_name(a, 1), To_W);
  Emit_SUBWF(Byte_name(b, 1), To_W);
  Jump_on_bit(0, "STATUS", 0, t);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(b, To_W);
  Emit_SUBWF(a, To_W);
  Jump_on_bit(1, "STATUS", 0, t);
  Local_label(l);
  Force_reset_bank();
}

void Compare_GEDB(sv a, sv b, sv t) {
  Emit_MOVF(Byte_name(a, 3), To_F);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(Byte_name(a, 2), To_F);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(Byte_name(a, 1), To_F);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(b, To_W);
  Emit_SUBWF(a, To_W);
  Jump_on_bit(1, "STATUS", 0, t);
}

void Compare_GEDC(sv a, sv k, sv t) {
  New_label();  // numbered, never written
  uint32_t kv = Constant_bits(k);
  uint32_t k0 = Byte_of(kv, 0), k1 = Byte_of(kv, 1), k2 = Byte_of(kv, 2), k3 = Byte_of(kv, 3);
  std::string ah = Byte_name(a, 1), ahh = Byte_name(a, 2), ahhh = Byte_name(a, 3);
  if (kv == 0) {
    Jump_after_bank_reset(t);
  } else if (kv == 1) {
    Emit_MOVF(a, To_W);
    Emit_IORWF(ah, To_W);
    Emit_IORWF(ahh, To_W);
    Emit_IORWF(ahhh, To_W);
    Jump_on_bit(0, "STATUS", 2, t);
  } else if (kv <= 255) {
    Emit_MOVF(ahhh, To_F);
    Jump_on_bit(0, "STATUS", 2, t);
    Emit_MOVF(ahh, To_F);
    Jump_on_bit(0, "STATUS", 2, t);
    Emit_MOVF(ah, To_F);
    Jump_on_bit(0, "STATUS", 2, t);
    Emit_MOVF(a, To_W);
    Emit_SUBLW(kv - 1);
    Jump_on_bit(0, "STATUS", 0, t);
  } else if (kv == 256) {
    Emit_MOVF(ahh, To_W);
    Emit_IORWF(ahhh, To_W);
    Jump_on_bit(0, "STATUS", 2, t);
    Emit_MOVF(ah, To_F);
    Jump_on_bit(0, "STATUS", 2, t);
  } else if (kv <= 65535) {
    Emit_MOVF(ahhh, To_W);
    Jump_on_bit(0, "STATUS", 2, t);
    Emit_MOVF(ahh, To_W);
    Jump_on_bit(0, "STATUS", 2, t);
    Emit_MOVLW(k0);
    Emit_SUBWF(a, To_W);
    Emit_MOVLW(k1);
    Emit_SUBWFB(ah, To_W);
    Jump_on_bit(1, "STATUS", 0, t);
  } else if (kv == 65536) {
    Emit_MOVF(ahhh, To_F);
    Jump_on_bit(0, "STATUS", 2, t);
    Emit_MOVF(ahh, To_W);
    Emit_SUBLW(0);
    Jump_on_bit(0, "STATUS", 0, t);
  } else {
    Emit_MOVLW(k0);
    Emit_SUBWF(a, To_W);
    Emit_MOVLW(k1);
    Emit_SUBWFB(ah, To_W);
    Emit_MOVLW(k2);
    Emit_SUBWFB(ahh, To_W);
    Emit_MOVLW(k3);
    Emit_SUBWFB(ahhh, To_W);
    Jump_on_bit(1, "STATUS", 0, t);
  }
}

void Compare_GEDT(sv a, sv b, int m, sv t) {
  std::string l = New_label();
  Move_TD(b, m, "QB_SV2");
  Signed_dword_order(a, "QB_SV2", l);
  Join_before_jump(l, a);
  Jump_on_bit(1, "STATUS", 0, t);
}

void Compare_GEDW(sv a, sv b, sv t) {
  std::string l = New_label();
  Emit_MOVF(Byte_name(a, 3), To_F);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(Byte_name(a, 2), To_F);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(Byte_name(a, 1), To_W);
  Emit_SUBWF(Byte_name(b, 1), To_W);
  Jump_on_bit(0, "STATUS", 0, t);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(b, To_W);
  Emit_SUBWF(a, To_W);
  Jump_on_bit(1, "STATUS", 0, t);
  Local_label(l);
  Force_reset_bank();
}

void Compare_GEDD(sv a, sv b, sv t) {
  Emit_MOVF(b, To_W);
  Emit_SUBWF(a, To_W);
  Emit_MOVF(Byte_name(b, 1), To_W);
  Emit_SUBWFB(Byte_name(a, 1), To_W);
  Emit_MOVF(Byte_name(b, 2), To_W);
  Emit_SUBWFB(Byte_name(a, 2), To_W);
  Emit_MOVF(Byte_name(b, 3), To_W);
  Emit_SUBWFB(Byte_name(a, 3), To_W);
  Jump_on_bit(1, "STATUS", 0, t);
}

// ============================== LE ==============================

void Compare_LECC(sv a, sv b, sv t) {
  Constant_result(Read_single_text(a) <= Read_single_text(b), t);
}
void Compare_LETT(sv a, int n, sv b, int m, sv t) {
  Jump_on_bit(0, a, n, t);
  Jump_on_bit(1, b, m, t);
}
void Compare_LEWC(sv a, sv k, sv t) {
  if (Constant_bits(k) != 0) {
    Compare_GECW(k, a, t);
    return;
  }
  std::string l = New_label();
  Emit_MOVF(a, To_F);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(Byte_name(a, 1), To_F);
  Jump_on_bit(1, "STATUS", 2, t);
  Local_label(l);
  Force_reset_bank();
}

// ============================== G ==============================

void Compare_GBB(sv a, sv b, sv t) {
  Emit_MOVF(a, To_W);
  Emit_SUBWF(b, To_W);
  Jump_on_bit(0, "STATUS", 0, t);
}

void Compare_GBC(sv a, sv k, sv t) {
  uint32_t kv = Constant_bits(k);
  if (kv >= 255) return;  // no byte exceeds it
  uint32_t k0 = Byte_of(kv, 0);
  if (k0 == 0) {
    Emit_MOVF(a, To_F);
    Jump_on_bit(0, "STATUS", 2, t);
    return;
  }
  Emit_MOVLW(k0 + 1);
  if (Bank0()) {
    Emit_CPFSLT(a);
    Jump(t);
  } else {
    Emit_SUBWF(a, To_W);
    Jump_on_bit(1, "STATUS", 0, t);
  }
}

void Compare_GBT(sv a, sv b, int m, sv t) {
  std::string l = New_label();
  Move_TA(b, m);
  Emit_SUBWF(a, To_W);
  Emit_pseudo_BZ(l);
  Jump_on_bit(1, "STATUS", 0, t);
  Local_label(l);
  Force_reset_bank();
}

void Compare_GBW(sv a, sv b, sv t) {
  std::string l = New_label();
  Emit_MOVF(Byte_name(b, 1), To_F);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(a, To_W);
  Emit_SUBWF(b, To_W);
  Jump_on_bit(0, "STATUS", 0, t);
  Local_label(l);
  Force_reset_bank();
}

void Compare_GBD(sv a, sv b, sv t) {
  std::string l = New_label();
  Emit_MOVF(Byte_name(b, 3), To_F);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(Byte_name(b, 2), To_W);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(Byte_name(b, 1), To_W);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(a, To_W);
  Emit_SUBWF(b, To_W);
  Jump_on_bit(0, "STATUS", 0, t);
  Local_label(l);
  Force_reset_bank();
}

void Compare_GCB(sv k, sv b, sv t) {
  uint32_t kv = Constant_bits(k);
  if (kv > 255) {  // above every byte
    Jump_after_bank_reset(t);
    return;
  }
  uint32_t k0 = Byte_of(kv, 0);
  if (k0 == 0) return;
  if (k0 == 1) {
    Emit_MOVF(b, To_F);
    Jump_on_bit(1, "STATUS", 2, t);
  } else if (Bank0() && k0 == 255) {
    Emit_INCFSZ(b, To_W);
    Jump(t);
  } else if (Bank0()) {
    Emit_MOVLW(k0 - 1);
    Emit_CPFSGT(b);
    Jump(t);
    Reset_bank();
  } else {
    Emit_MOVLW(k);
    Emit_SUBWF(b, To_W);
    Jump_on_bit(0, "STATUS", 0, t);
  }
}

void Compare_GCC(sv a, sv b, sv t) {
  Constant_result(Read_single_text(a) > Read_single_text(b), t);
}

void Compare_GCT(sv k, sv b, int m, sv t) {
  uint32_t kv = Constant_bits(k);
  if (kv == 0) return;
  if (kv == 1) {
    Jump_on_bit(0, b, m, t);
    return;
  }
  Jump_after_bank_reset(t);  // 2 or more exceeds both bit values
}

void Compare_GCW(sv k, sv a, sv t) {
  std::string l = New_label();
  uint32_t kv = Constant_bits(k);
  uint32_t k0 = Byte_of(kv, 0), k1 = kv >> 8;
  std::string ah = Byte_name(a, 1);
  if (kv == 0) return;
  if (kv > 65535) {  // above every word
    Jump_after_bank_reset(t);
  } else if (kv == 1) {
    Emit_MOVF(a, To_W);
    Emit_IORWF(ah, To_W);
    Jump_on_bit(1, "STATUS", 2, t);
  } else if (kv <= 255 && Bank0()) {
    if (kv == 255) {
      Emit_MOVF(ah, To_F);
      Emit_pseudo_BNZ(l);
      Emit_INCFSZ(a, To_W);
    } else {
      Emit_MOVF(ah, To_F);
      Jump_on_bit(0, "STATUS", 2, l);
      Emit_MOVLW(k0 - 1);
      Emit_CPFSGT(a);
    }
    Jump(t);
    Local_label(l);
    Reset_bank();
  } else if (kv <= 255) {
    Emit_MOVF(ah, To_F);
    Jump_on_bit(0, "STATUS", 2, l);
    Emit_MOVLW(k);
    Emit_SUBWF(a, To_W);
    Jump_on_bit(0, "STATUS", 0, t);
    Local_label(l);
    Force_reset_bank();
  } else if (kv == 256) {
    Emit_MOVF(ah, To_F);
    Jump_on_bit(1, "STATUS", 2, t);
  } else if (Bank0()) {
    Emit_MOVLW(k0);
    Emit_SUBWF(a, To_W);
    Emit_MOVLW(k1);
    Emit_SUBWFB(ah, To_W);
    Jump_on_bit(0, "STATUS", 0, t);
  } else {
    Emit_MOVLW(k1);
    Emit_SUBWF(ah, To_W);
    Jump_on_bit(0, "STATUS", 0, t);
    Jump_on_bit(0, "STATUS", 2, l);
    Emit_MOVLW(k0);
    Emit_SUBWF(a, To_W);
    Jump_on_bit(0, "STATUS", 0, t);
    Local_label(l);
    Force_reset_bank();
  }
}

void Compare_GCD(sv k, sv b, sv t) {
  std::string l = New_label();
  uint32_t kv = Constant_bits(k);
  for (int i = 3; i >= 0; --i) {
    Emit_MOVLW(Byte_of(kv, i));
    Emit_SUBWF(Byte_name(b, i), To_W);
    Jump_on_bit(0, "STATUS", 0, t);
    if (i > 0) Emit_pseudo_BNZ(l);
  }
  Local_label(l);
  Force_reset_bank();
}

void Compare_GTB(sv a, int n, sv b, sv t) {
  Move_TA(a, n);
  Emit_SUBWF(b, To_W);
  Jump_on_bit(0, "STATUS", 0, t);
}

void Compare_GTC(sv a, int n, sv k, sv t) {
  if (Constant_bits(k) == 0) Jump_on_bit(1, a, n, t);
}

void Compare_GTT(sv a, int n, sv b, int m, sv t) {
  std::string l = New_label();
  Jump_on_bit(0, a, n, l);
  Jump_on_bit(0, b, m, t);
  Local_label(l);
}

void Compare_GTW(sv a, int n, sv b, sv t) {
  std::string l = New_label();
  Move_TA(a, n);
  Emit_MOVWF("QB_SV0");
  Emit_MOVF(Byte_name(b, 1), To_F);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(b, To_W);
  Emit_SUBWF("QB_SV0", To_W);
  Jump_on_bit(1, "STATUS", 2, l);
  Jump_on_bit(1, "STATUS", 0, t);
  Local_label(l);
  Force_reset_bank();
}

void Compare_GTD(sv a, int n, sv b, sv t) {
  std::string l = New_label();
  Move_TD(a, n, "QB_SV2");
  Signed_dword_order(b, "QB_SV2", l);
  Join_before_jump(l, b);
  Jump_on_bit(0, "STATUS", 0, t);
}

void Compare_GWB(sv a, sv b, sv t) {
  Emit_MOVF(Byte_name(a, 1), To_F);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(a, To_W);
  Emit_SUBWF(b, To_W);
  Jump_on_bit(0, "STATUS", 0, t);
}

void Compare_GWC(sv a, sv k, sv t) {
  std::string l = New_label();
  uint32_t kv = Constant_bits(k);
  if (kv >= 65535) return;  // no word exceeds it
  uint32_t k0 = Byte_of(kv, 0), k1 = Byte_of(kv, 1);
  std::string ah = Byte_name(a, 1);
  if (kv == 0) {
    Emit_MOVF(a, To_W);
    Emit_IORWF(ah, To_W);
    Jump_on_bit(0, "STATUS", 2, t);
  } else if (kv <= 253) {
    Emit_MOVF(ah, To_F);
    Jump_on_bit(0, "STATUS", 2, t);
    Emit_MOVLW(k0 + 1);
    if (Bank0()) {
      Emit_CPFSLT(a);
      Jump(t);
    } else {
      Emit_SUBWF(a, To_W);
      Jump_on_bit(1, "STATUS", 0, t);
    }
  } else if (kv == 254) {
    Emit_MOVF(ah, To_F);
    Jump_on_bit(0, "STATUS", 2, t);
    if (Bank0()) {
      Emit_INFSNZ(a, To_W);
      Jump(t);
    } else {
      Emit_INCF(a, To_W);
      Jump_on_bit(1, "STATUS", 2, t);
    }
  } else if (kv == 255) {
    if (Bank0()) {
      Emit_TSTFSZ(ah);
      Jump(t);
    } else {
      Emit_MOVF(ah, To_F);
      Jump_on_bit(0, "STATUS", 2, t);
    }
  } else if (k0 == 255) {
    Emit_MOVLW(k1 + 1);
    Emit_SUBWF(ah, To_W);
    Jump_on_bit(1, "STATUS", 0, t);
  } else if (Bank0()) {
    Emit_MOVLW(k0 == 0 ? 1 : k0 + 1);
    Emit_SUBWF(a, To_W);
    Emit_MOVLW(k1);
    Emit_SUBWFB(ah, To_W);
    Jump_on_bit(1, "STATUS", 0, t);
  } else {
    Emit_MOVLW(k1);
    Emit_SUBWF(ah, To_W);
    Jump_on_bit(0, "STATUS", 0, l);
    Jump_on_bit(0, "STATUS", 2, t);
    if (k0 == 0) {
      Emit_MOVF(a, To_W);
      Jump_on_bit(0, "STATUS", 2, t);
    } else {
      Emit_MOVLW(k0 + 1);
      Emit_SUBWF(a, To_W);
      Jump_on_bit(1, "STATUS", 0, t);
    }
    Local_label(l);
    Force_reset_bank();
  }
}

void Compare_GWT(sv a, sv b, int m, sv t) {
  std::string l = New_label();
  Move_TA(b, m);
  Emit_MOVWF("QB_SV0");
  Emit_MOVF(Byte_name(a, 1), To_F);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF("QB_SV0", To_W);
  Emit_SUBWF(a, To_W);
  Emit_pseudo_BZ(l);
  Jump_on_bit(1, "STATUS", 0, t);
  Local_label(l);
  Force_reset_bank();
}

void Compare_GWW(sv a, sv b, sv t) {
  Emit_MOVF(a, To_W);
  Emit_SUBWF(b, To_W);
  Emit_MOVF(Byte_name(a, 1), To_W);
  Emit_SUBWFB(Byte_name(b, 1), To_W);
  Jump_on_bit(0, "STATUS", 0, t);
}

void Compare_GWD(sv a, sv b, sv t) {
  std::string l = New_label();
  Emit_MOVF(Byte_name(b, 3), To_W);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(Byte_name(b, 2), To_W);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(Byte_name(a, 1), To_W);
  Emit_SUBWF(Byte_name(b, 1), To_W);
  Jump_on_bit(0, "STATUS", 0, t);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(a, To_W);
  Emit_SUBWF(b, To_W);
  Jump_on_bit(0, "STATUS", 0, t);
  Local_label(l);
  Force_reset_bank();
}

void Compare_GDB(sv a, sv b, sv t) {
  Emit_MOVF(Byte_name(a, 3), To_W);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(Byte_name(a, 2), To_W);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(Byte_name(a, 1), To_W);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(a, To_W);
  Emit_SUBWF(b, To_W);
  Jump_on_bit(0, "STATUS", 0, t);
}

void Compare_GDC(sv a, sv k, sv t) {
  uint32_t kv = Constant_bits(k);
  uint32_t k0 = Byte_of(kv, 0), k1 = Byte_of(kv, 1);
  std::string ah = Byte_name(a, 1), ahh = Byte_name(a, 2), ahhh = Byte_name(a, 3);
  if (kv == 4294967295u) return;
  if (kv == 0) {
    Emit_MOVF(a, To_W);
    Emit_IORWF(ah, To_W);
    Emit_IORWF(ahh, To_W);
    Emit_IORWF(ahhh, To_W);
    Jump_on_bit(0, "STATUS", 2, t);
  } else if (kv <= 254) {
    Emit_MOVF(ah, To_W);
    Emit_IORWF(ahh, To_W);
    Emit_IORWF(ahhh, To_W);
    Jump_on_bit(0, "STATUS", 2, t);
    Emit_MOVLW(k0 + 1);
    Emit_SUBWF(a, To_W);
    Jump_on_bit(1, "STATUS", 0, t);
  } else if (kv == 255) {
    Emit_MOVF(ahh, To_W);
    Emit_IORWF(ahhh, To_W);
    Jump_on_bit(0, "STATUS", 2, t);
    Emit_MOVF(ah, To_F);
    Jump_on_bit(0, "STATUS", 2, t);
  } else if (kv <= 65534) {
    Emit_MOVF(ahh, To_W);
    Emit_IORWF(ahhh, To_W);
    Jump_on_bit(0, "STATUS", 2, t);
    Subtract_k_plus_1(a, kv, 2);
    Jump_on_bit(1, "STATUS", 0, t);
  } else if (kv == 65535) {
    Emit_MOVF(ahhh, To_F);
    Jump_on_bit(0, "STATUS", 2, t);
    Emit_MOVF(ahh, To_F);
    Jump_on_bit(0, "STATUS", 2, t);
  } else if (kv <= 16777214) {
    Emit_MOVF(ahhh, To_F);
    Jump_on_bit(0, "STATUS", 2, t);
    if (k0 == 255 && k1 == 255) {
      Emit_MOVLW(Byte_of(kv, 2) + 1);
      Emit_SUBWF(ahh, To_W);
    } else {
      Subtract_k_plus_1(a, kv, 3);
    }
    Jump_on_bit(1, "STATUS", 0, t);
  } else if (kv == 16777215) {
    Emit_MOVF(ahhh, To_F);
    Jump_on_bit(0, "STATUS", 2, t);
  } else {
    Subtract_k_plus_1(a, kv, 4);
    Jump_on_bit(1, "STATUS", 0, t);
  }
}

void Compare_GDT(sv a, sv b, int m, sv t) {
  std::string l = New_label();
  Move_TD(b, m, "QB_SV2");
  Signed_dword_order("QB_SV2", a, l);
  Join_before_jump(l, a);
  Jump_on_bit(0, "STATUS", 0, t);
}

void Compare_GDW(sv a, sv b, sv t) {
  std::string l = New_label();
  Emit_MOVF(Byte_name(a, 3), To_F);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(Byte_name(a, 2), To_W);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(Byte_name(a, 1), To_W);
  Emit_SUBWF(Byte_name(b, 1), To_W);
  Jump_on_bit(0, "STATUS", 0, t);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(a, To_W);
  Emit_SUBWF(b, To_W);
  Jump_on_bit(0, "STATUS", 0, t);
  Local_label(l);
  Force_reset_bank();
}

void Compare_GDD(sv a, sv b, sv t) {
  Emit_MOVF(a, To_W);
  Emit_SUBWF(b, To_W);
  Emit_MOVF(Byte_name(a, 1), To_W);
  Emit_SUBWFB(Byte_name(b, 1), To_W);
  Emit_MOVF(Byte_name(a, 2), To_W);
  Emit_SUBWFB(Byte_name(b, 2), To_W);
  Emit_MOVF(Byte_name(a, 3), To_W);
  Emit_SUBWFB(Byte_name(b, 3), To_W);
  Jump_on_bit(0, "STATUS", 0, t);
}

// ============================== L ==============================

void Compare_LCC(sv a, sv b, sv t) {
  Constant_result(Read_single_text(a) < Read_single_text(b), t);
}
void Compare_LCB(sv k, sv b, sv t) {
  if (Constant_bits(k) != 0) {
    Compare_GBC(b, k, t);
    return;
  }
  Emit_MOVF(b, To_W);
  Emit_SUBLW(0);
  Jump_on_bit(0, "STATUS", 0, t);
}
void Compare_LCW(sv k, sv b, sv t) {
  if (Constant_bits(k) != 0) {
    Compare_GWC(b, k, t);
    return;
  }
  Emit_MOVF(Byte_name(b, 1), To_F);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(b, To_W);
  Emit_SUBLW(0);
  Jump_on_bit(0, "STATUS", 0, t);
}

}  // namespace b8
