// The integer modulus unit (see Integer_modulus.h).
//
// The design choice a reader needs: the routine path is one generator for every signature that
// divides at run time; it reads the letters of the signature it stands for and picks the 16-bit
// routine only when both operands are known to fit 16 bits (no dword place, no constant above
// 65535). A wider divisor or dividend goes to the 32-bit routine instead of being cut to its low
// word, so a byte or word modulo 70000 keeps the dividend and 70000 modulo a byte is exact.
// A divisor of 0 at run time gives what the routine gives: the dividend on the 16-bit path, 0 on
// the 32-bit path.
#include "backend8/arithmetic/Integer_modulus.h"

#include <string>

#include "backend8/arithmetic/Integer_divide.h"
#include "backend8/arithmetic/Member_rules.h"
#include "backend8/arithmetic/Member_support.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"

namespace b8 {

using sv = std::string_view;

namespace {

constexpr sv QB_SV0 = "QB_SV0";
constexpr sv QB_SV1 = "QB_SV1";
constexpr sv QB_SV2 = "QB_SV2";
constexpr sv QB_SV3 = "QB_SV3";

constexpr int kUnsupportedModulus = 52;

void Load_16(char letter, sv x, uint8_t bit, sv pair) {
  switch (letter) {
    case 'B':
      Move_BW(x, pair);
      break;
    case 'T':
      Move_TW(x, bit, pair);
      break;
    case 'C':
      Move_CW(x, pair);
      break;
    default:  // W
      Move_WW(x, pair);
      break;
  }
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
    default:  // D
      Move_DD(x, reg);
      break;
  }
}

bool Wider_than_16(char letter, sv x) {
  return letter == 'D' || (letter == 'C' && Constant_bits(x) > 0xFFFFu);
}

// The routine path of a signature: both operands into the routine's registers, the call, and the
// remainder stored by the result letter.
void By_routine(sv sig, const Operation_places& q) {
  const bool wide = Wider_than_16(sig[0], q.a) || Wider_than_16(sig[1], q.b) || sig[2] == 'D';
  if (!wide) {
    Request_unsigned_divide_16();
    Load_16(sig[0], q.a, q.n, QB_SV0);
    Load_16(sig[1], q.b, q.m, QB_SV1);
    Call_routine("QB_DVD16x16");
    switch (sig[2]) {
      case 'A':
        Move_BA(QB_SV2);
        break;
      case 'B':
        Move_BB(QB_SV2, q.r);
        break;
      case 'T':
        Move_BT(QB_SV2, q.r, q.p);
        break;
      default:  // W
        Move_WW(QB_SV2, q.r);
        break;
    }
    return;
  }
  Request_unsigned_divide_32();
  Load_32(sig[0], q.a, q.n, QB_SV0);
  Load_32(sig[1], q.b, q.m, QB_SV2);
  Call_routine("QB_DIV_U_32X32");
  switch (sig[2]) {
    case 'A':
      Move_DA(QB_SV3);
      break;
    case 'B':
      Move_DB(QB_SV3, q.r);
      break;
    case 'T':
      Move_DT(QB_SV3, q.r, q.p);
      break;
    case 'W':
      Move_DW(QB_SV3, q.r);
      break;
    default:  // D
      Move_DD(QB_SV3, q.r);
      break;
  }
}

// Two constants: the remainder while translating; a divisor of 0 counts as 1.
void Folded(sv sig, const Operation_places& q) {
  const uint32_t a = Constant_bits(q.a);
  uint32_t b = Constant_bits(q.b);
  if (b == 0) b = 1;
  const std::string v = Signed_text(a % b);
  Store_constant_result(sig[2], v, q);
}

void Refused(sv, const Operation_places&) {
  Report_error_code(kUnsupportedModulus);
}

bool Power_of_two(uint32_t c) {
  return c != 0 && (c & (c - 1)) == 0;
}

Operation_places Places(sv a, sv b, sv r = {}) {
  return Operation_places{a, 0, b, 0, r, 0};
}

// Dividend masked with c - 1 into the byte r (c from 2 to 128), in place or through W.
void Mask_into(sv a, uint32_t c, sv r) {
  Emit_MOVLW(std::to_string(c - 1));
  if (Same_place(r, a)) {
    Emit_ANDWF(r, To_F);
  } else {
    Emit_ANDWF(a, To_W);
    Emit_MOVWF(r);
  }
}

// The byte-dividend forms into the low byte r: true when c has one.
bool Byte_mask(sv a, uint32_t c, sv r) {
  if (c == 1) {
    Emit_CLRF(r);
  } else if (Power_of_two(c) && c <= 128) {
    Mask_into(a, c, r);
  } else if (c == 256) {
    if (!Same_place(r, a)) Emit_MOVFF(a, r);
  } else {
    return false;
  }
  return true;
}

}  // namespace

// --- Constant divisors ---

void Modulus_BCA(sv a, sv k) {
  const uint32_t c = Constant_bits(k);
  if (Power_of_two(c) && c >= 2 && c <= 128) {
    Emit_MOVF_to_W(a);
    Emit_ANDLW(std::to_string(c - 1));
    return;
  }
  By_routine("BCA", Places(a, k));
}

void Modulus_BCB(sv a, sv k, sv r) {
  if (!Byte_mask(a, Constant_bits(k), r)) By_routine("BCB", Places(a, k, r));
}

void Modulus_BCW(sv a, sv k, sv r) {
  if (Byte_mask(a, Constant_bits(k), r)) {
    Emit_CLRF(Byte_name(r, 1));
    return;
  }
  By_routine("BCW", Places(a, k, r));
}

void Modulus_WCA(sv a, sv k) {
  const uint32_t c = Constant_bits(k);
  if (c == 1) {
    Emit_CLRW();
  } else if (c == 2) {
    Emit_MOVF_to_W(a);
    Emit_ANDLW("1");
  } else {
    By_routine("WCA", Places(a, k));
  }
}

void Modulus_WCB(sv a, sv k, sv r) {
  const uint32_t c = Constant_bits(k);
  if (c == 1) {
    Emit_CLRF(r);
  } else if (Power_of_two(c) && c >= 2 && c <= 128) {
    Emit_MOVLW(std::to_string(c - 1));
    Emit_ANDWF(a, To_W);
    Emit_MOVWF(r);
  } else {
    By_routine("WCB", Places(a, k, r));
  }
}

void Modulus_WCW(sv a, sv k, sv r) {
  const uint32_t c = Constant_bits(k);
  const bool in_place = Same_place(r, a);
  const std::string rH = Byte_name(r, 1);
  if (c == 1) {
    Emit_CLRF(r);
    Emit_CLRF(rH);
  } else if (Power_of_two(c) && c >= 2 && c <= 128) {
    Mask_into(a, c, r);
    Emit_CLRF(rH);
  } else if (c == 256) {
    if (!in_place) Emit_MOVFF(a, r);
    Emit_CLRF(rH);
  } else if (Power_of_two(c) && c >= 512 && c <= 32768) {
    const std::string mask = std::to_string(c / 256 - 1);
    if (in_place) {
      Emit_MOVLW(mask);
      Emit_ANDWF(rH, To_F);
    } else {
      Emit_MOVFF(a, r);
      Emit_MOVLW(mask);
      Emit_ANDWF(Byte_name(a, 1), To_W);
      Emit_MOVWF(rH);
    }
  } else if (c == 65536) {
    if (!in_place) {
      Emit_MOVFF(a, r);
      Emit_MOVFF(Byte_name(a, 1), rH);
    }
  } else {
    By_routine("WCW", Places(a, k, r));
  }
}

// --- The rule table ---

namespace {

// clang-format off
constexpr Member_rule kRules[] = {
    Generated("Modulus_BBA", By_routine), Generated("Modulus_BBB", By_routine), Generated("Modulus_BBT", By_routine),
    Generated("Modulus_BBW", By_routine), Generated("Modulus_BBD", By_routine),
    Generated("Modulus_BCT", By_routine), Generated("Modulus_BCD", By_routine),
    Generated("Modulus_BTA", Refused), Generated("Modulus_BTB", Refused), Generated("Modulus_BTT", Refused),
    Generated("Modulus_BTW", Refused), Generated("Modulus_BTD", By_routine),
    Generated("Modulus_BWA", By_routine), Generated("Modulus_BWB", By_routine), Generated("Modulus_BWT", By_routine),
    Generated("Modulus_BWW", By_routine), Generated("Modulus_BWD", By_routine),
    // A dword divisor takes the 32-bit routine whatever the result's width.
    Generated("Modulus_BDA", By_routine), Generated("Modulus_BDB", By_routine), Generated("Modulus_BDT", By_routine),
    Generated("Modulus_BDW", By_routine), Generated("Modulus_BDD", By_routine),
    Generated("Modulus_CBA", By_routine), Generated("Modulus_CBB", By_routine), Generated("Modulus_CBT", By_routine),
    Generated("Modulus_CBW", By_routine), Generated("Modulus_CBD", By_routine),
    Generated("Modulus_CCA", Folded), Generated("Modulus_CCB", Folded), Generated("Modulus_CCT", Folded),
    Generated("Modulus_CCW", Folded), Generated("Modulus_CCD", Folded),
    Generated("Modulus_CTA", Refused), Generated("Modulus_CTB", Refused), Generated("Modulus_CTT", Refused),
    Generated("Modulus_CTW", Refused), Generated("Modulus_CTD", By_routine),
    Generated("Modulus_CWA", By_routine), Generated("Modulus_CWB", By_routine), Generated("Modulus_CWT", By_routine),
    Generated("Modulus_CWW", By_routine), Generated("Modulus_CWD", By_routine),
    Generated("Modulus_CDA", By_routine), Generated("Modulus_CDB", By_routine), Generated("Modulus_CDT", By_routine),
    Generated("Modulus_CDW", By_routine), Generated("Modulus_CDD", By_routine),
    Generated("Modulus_TBA", Refused), Generated("Modulus_TBB", Refused), Generated("Modulus_TBT", Refused),
    Generated("Modulus_TBW", Refused), Generated("Modulus_TBD", By_routine),
    Generated("Modulus_TCA", Refused), Generated("Modulus_TCB", Refused), Generated("Modulus_TCT", Refused),
    Generated("Modulus_TCW", Refused), Generated("Modulus_TCD", By_routine),
    Generated("Modulus_TTA", Refused), Generated("Modulus_TTB", Refused), Generated("Modulus_TTT", Refused),
    Generated("Modulus_TTW", Refused), Generated("Modulus_TTD", By_routine),
    Generated("Modulus_TWA", Refused), Generated("Modulus_TWB", Refused), Generated("Modulus_TWT", Refused),
    Generated("Modulus_TWW", Refused), Generated("Modulus_TWD", By_routine),
    Generated("Modulus_TDA", By_routine), Generated("Modulus_TDB", By_routine), Generated("Modulus_TDT", By_routine),
    Generated("Modulus_TDW", By_routine), Generated("Modulus_TDD", By_routine),
    Generated("Modulus_WBA", By_routine), Generated("Modulus_WBB", By_routine), Generated("Modulus_WBT", By_routine),
    Generated("Modulus_WBW", By_routine), Generated("Modulus_WBD", By_routine),
    Generated("Modulus_WCT", By_routine), Generated("Modulus_WCD", By_routine),
    Generated("Modulus_WTA", By_routine), Generated("Modulus_WTB", Refused), Generated("Modulus_WTT", Refused),
    Generated("Modulus_WTW", Refused), Generated("Modulus_WTD", By_routine),
    Generated("Modulus_WWA", By_routine), Generated("Modulus_WWB", By_routine), Generated("Modulus_WWT", By_routine),
    Generated("Modulus_WWW", By_routine), Generated("Modulus_WWD", By_routine),
    Generated("Modulus_WDA", By_routine), Generated("Modulus_WDB", By_routine), Generated("Modulus_WDT", By_routine),
    Generated("Modulus_WDW", By_routine), Generated("Modulus_WDD", By_routine),
    Generated("Modulus_DBA", By_routine), Generated("Modulus_DBB", By_routine), Generated("Modulus_DBT", By_routine),
    Generated("Modulus_DBW", By_routine), Generated("Modulus_DBD", By_routine),
    Generated("Modulus_DCA", By_routine), Generated("Modulus_DCB", By_routine), Generated("Modulus_DCT", By_routine),
    Generated("Modulus_DCW", By_routine), Generated("Modulus_DCD", By_routine),
    Generated("Modulus_DTA", By_routine), Generated("Modulus_DTB", By_routine), Generated("Modulus_DTT", By_routine),
    Generated("Modulus_DTW", By_routine), Generated("Modulus_DTD", By_routine),
    Generated("Modulus_DWA", By_routine), Generated("Modulus_DWB", By_routine), Generated("Modulus_DWT", By_routine),
    Generated("Modulus_DWW", By_routine), Generated("Modulus_DWD", By_routine),
    Generated("Modulus_DDA", By_routine), Generated("Modulus_DDB", By_routine), Generated("Modulus_DDT", By_routine),
    Generated("Modulus_DDW", By_routine), Generated("Modulus_DDD", By_routine),
};
// clang-format on

}  // namespace

const Member_table& Modulus_members() {
  static const Member_table t = [] {
    Member_table table{};
    B8_MODULUS_OWN(B8_OWN_MEMBER, Modulus)
    Apply_member_rules(table, kRules);
    return table;
  }();
  return t;
}

}  // namespace b8
