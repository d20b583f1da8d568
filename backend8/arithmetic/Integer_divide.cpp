// The integer divide unit (see Integer_divide.h): unsigned operand 1 / operand 2 for each of the
// 125 integer signatures. Division has no mirror members.
//
// Four kinds of member:
// - the routine call: the dividend and the divisor loaded into the argument registers of the
//   16-bit routine QB_DVD16x16 (QB_SV0 / QB_SV1, quotient back in QB_SV0 and its low byte in W)
//   or the 32-bit routine QB_DIV_U_32X32 (QB_SV0 / QB_SV2, quotient back in QB_SV5), and the
//   quotient stored with the result's width;
// - special forms for constant divisors that are powers of two (shifts, byte moves, short loops
//   counted in QB_SV0) and for a constant dividend 0; two constants fold while translating;
// - a dword divisor of a narrower result: the member of its low word;
// - refusals: a bit divisor in the 16-bit forms reports error 49 ("Unsupported DIVIDE").
// A constant divisor 0 is no error: the special forms give 0, the constant members count it as
// 1, and the routines return what they return for 0 (65535 or 0).
//
// The design choice a reader needs: which members take the 16-bit and which the 32-bit routine
// follows from the signature alone (a D letter anywhere takes the 32-bit one; the members whose
// result is narrower than a dword divisor divide by its low word), so the routine path is one
// generator that reads the signature's letters. Only the members with a special form are
// functions; the routine calls, the refusals, the folded constants and the low-word members are
// rows of the unit's rule table, as in the modulus unit.
#include "backend8/arithmetic/Integer_divide.h"

#include "backend8/arithmetic/Member_rules.h"

#include <string>

#include "backend8/arithmetic/Member_support.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"

namespace b8 {

using sv = std::string_view;

void Request_unsigned_divide_16() {
  Request_routine(Routine::QB_DVD16x16);
}

namespace {

constexpr sv QB_SV0 = "QB_SV0";
constexpr sv QB_SV0H = "QB_SV0H";
constexpr sv QB_SV1 = "QB_SV1";
constexpr sv QB_SV2 = "QB_SV2";

// One operand place: its letter, name and bit number.
struct Place {
  char letter;
  sv name;
  uint8_t bit = 0;
};

// Into a 16-bit register pair: a byte, word, bit (0 or 1) or constant (modulo 65536).
void Load_16(const Place& x, sv pair) {
  switch (x.letter) {
    case 'B':
      Move_BW(x.name, pair);
      break;
    case 'T':
      Move_TW(x.name, x.bit, pair);
      break;
    case 'C':
      Move_CW(x.name, pair);
      break;
    default:  // W
      Move_WW(x.name, pair);
      break;
  }
}

// Into a 32-bit register.
void Load_32(const Place& x, sv reg) {
  switch (x.letter) {
    case 'B':
      Move_BD(x.name, reg);
      break;
    case 'W':
      Move_WD(x.name, reg);
      break;
    case 'T':
      Move_TD(x.name, x.bit, reg);
      break;
    case 'C':
      Move_CD(x.name, reg);
      break;
    default:  // D
      Move_DD(x.name, reg);
      break;
  }
}

// The result place: letter A (nothing), B, T, W or D.
struct Result {
  char letter;
  sv name;
  uint8_t bit = 0;
};

void Routine_16(const Place& dividend, const Place& divisor, const Result& r) {
  Request_unsigned_divide_16();
  Load_16(dividend, QB_SV0);
  Load_16(divisor, QB_SV1);
  Call_routine("QB_DVD16x16");
  switch (r.letter) {
    case 'B':
      Emit_MOVWF(r.name);
      break;
    case 'T':
      Move_AT(r.name, r.bit);
      break;
    case 'W':
      Move_AW_with_high_byte(QB_SV0, r.name);
      break;
    default:  // A: the quotient's low byte is in W
      break;
  }
}

void Routine_32(const Place& dividend, const Place& divisor, const Result& r) {
  Request_unsigned_divide_32();
  Load_32(dividend, QB_SV0);
  Load_32(divisor, QB_SV2);
  Call_routine("QB_DIV_U_32X32");
  switch (r.letter) {
    case 'A':
      Move_DA(QB_SV5);
      break;
    case 'B':
      Move_DB(QB_SV5, r.name);
      break;
    case 'T':
      Move_DT(QB_SV5, r.name, r.bit);
      break;
    case 'W':
      Move_DW(QB_SV5, r.name);
      break;
    default:  // D
      Move_DD(QB_SV5, r.name);
      break;
  }
}

void Refuse() {
  Report_error_code(49);
}

// Two constants: the unsigned quotient, a divisor of 0 counting as 1.
std::string Constant_quotient(sv k, sv l) {
  uint32_t divisor = Constant_bits(l);
  if (divisor == 0) divisor = 1;
  return Signed_text(Constant_bits(k) / divisor);
}

// Clrc; Rrcf x,F (one more step of a right shift in place).
void Shift_right_once(sv x) {
  Emit_CLRC();
  Emit_RRCF(x, To_F);
}

// The counted shift loop: `steps` times the body, counted down in QB_SV0. The loop label is
// "QB_D_LBL" and the next number of `Label_counter`.
template <typename Setup, typename Body>
void Shift_loop(int steps, bool long_step, bool forget_bank, Setup setup, Body body) {
  const std::string label = "QB_D_LBL" + std::to_string(State.Label_counter);
  ++State.Label_counter;
  setup();
  Emit_MOVLW(std::to_string(steps));
  Emit_MOVWF(QB_SV0);
  Emit_line(label);
  // A result whose two bytes lie in two banks leaves the loop body in another bank than the one
  // it was entered in: from the label on no bank is assumed, so that every turn selects its own.
  if (forget_bank) Forget_bank();
  body();
  if (!long_step && State.Call_form >= 2) {
    Decrement_and_branch_if_not_zero(QB_SV0, label, To_F);
  } else {
    Emit_DECFSZ(QB_SV0, To_F);
    Jump_long(label);
  }
}

// The number of right-shift steps of a divisor 8 ... 128, or 0.
int Loop_steps(uint32_t k) {
  switch (k) {
    case 8:
      return 3;
    case 16:
      return 4;
    case 32:
      return 5;
    case 64:
      return 6;
    case 128:
      return 7;
    default:
      return 0;
  }
}

// The routine path of a signature that divides at run time: both operands into the routine's
// registers, the call and the quotient stored by the result letter. A dword place anywhere in
// the signature takes the 32-bit routine, every other signature the 16-bit one.
void By_routine(sv sig, const Operation_places& q) {
  const Place dividend{sig[0], q.a, q.n};
  const Place divisor{sig[1], q.b, q.m};
  const Result result{sig[2], q.r, q.p};
  if (sig.find('D') != sv::npos)
    Routine_32(dividend, divisor, result);
  else
    Routine_16(dividend, divisor, result);
}

// A bit divisor in the 16-bit forms.
void Refused(sv, const Operation_places&) {
  Refuse();
}

// Two constants: the quotient while translating.
void Folded(sv sig, const Operation_places& q) {
  Store_constant_result(sig[2], Constant_quotient(q.a, q.b), q);
}

}  // namespace

// --- The members of their own: constant divisors and constant dividends ---

void Divide_BCA(sv a, sv k) {
  switch (Constant_bits(k) & 0xFFFFu) {
    case 0:
    case 256:
      Emit_CLRW();
      return;
    case 1:
      Emit_MOVF(a, To_W);
      return;
    case 2:
      Emit_CLRC();
      Emit_RRCF(a, To_W);
      return;
    case 16:
      Emit_SWAPF(a, To_W);
      Emit_ANDLW("15");
      return;
    default:
      Routine_16({'B', a}, {'C', k}, {'A', {}});
  }
}

void Divide_BCB(sv a, sv k, sv r) {
  const uint32_t v = Constant_bits(k) & 0xFFFFu;
  const bool in_place = Same_place(r, a);
  const sv x = in_place ? r : a;
  switch (v) {
    case 0:
    case 256:
      Emit_CLRF(r);
      return;
    case 1:
      Move_BB(a, r);
      return;
    case 2:
    case 4:
    case 8:
      Emit_CLRC();
      if (in_place) {
        Emit_RRCF(r, To_F);
      } else {
        Emit_RRCF(a, To_W);
        Emit_MOVWF(r);
      }
      if (v >= 4) Shift_right_once(r);
      if (v == 8) Shift_right_once(r);
      return;
    case 16:
    case 32:
      Emit_SWAPF(x, To_W);
      Emit_ANDLW("15");
      Emit_MOVWF(r);
      if (v == 32) Shift_right_once(r);
      return;
    case 64:
      // The top two bits rotate round through the carry into bits 1 and 0.
      if (in_place) {
        for (int i = 0; i < 3; ++i) Emit_RLCF(r, To_F);
      } else {
        Emit_RLCF(a, To_W);
        Emit_MOVWF(r);
        Emit_RLCF(r, To_F);
        Emit_RLCF(r, To_F);
      }
      Emit_MOVLW("3");
      Emit_ANDWF(r, To_F);
      return;
    case 128:
      if (in_place) {
        Emit_RLCF(r, To_F);
        Emit_RLCF(r, To_F);
      } else {
        Emit_RLCF(a, To_W);
        Emit_RLCF(r, To_F);
      }
      Emit_MOVLW("1");
      Emit_ANDWF(r, To_F);
      return;
    default:
      Routine_16({'B', a}, {'C', k}, {'B', r});
  }
}

void Divide_BCW(sv a, sv k, sv r) {
  Divide_BCB(a, k, r);
  Emit_CLRF(Byte_name(r, 1));
}

void Divide_CBA(sv k, sv b) {
  if (Constant_bits(k) == 0) {
    Emit_CLRW();
    return;
  }
  Routine_16({'C', k}, {'B', b}, {'A', {}});
}
void Divide_CBB(sv k, sv b, sv r) {
  if (Constant_bits(k) == 0) {
    Emit_CLRF(r);
    return;
  }
  Routine_16({'C', k}, {'B', b}, {'B', r});
}
void Divide_CBW(sv k, sv b, sv r) {
  if (Constant_bits(k) == 0) {
    Move_CW("0", r);
    return;
  }
  Routine_16({'C', k}, {'B', b}, {'W', r});
}

void Divide_CWA(sv k, sv b) {
  if (Constant_bits(k) == 0) {
    Move_CA("0");
    return;
  }
  Routine_16({'C', k}, {'W', b}, {'A', {}});
}
void Divide_CWB(sv k, sv b, sv r) {
  if (Constant_bits(k) == 0) {
    Move_CB("0", r);
    return;
  }
  Routine_16({'C', k}, {'W', b}, {'B', r});
}
void Divide_CWW(sv k, sv b, sv r) {
  if (Constant_bits(k) == 0) {
    Move_CW("0", r);
    return;
  }
  Routine_16({'C', k}, {'W', b}, {'W', r});
}

void Divide_WCA(sv a, sv k) {
  switch (Constant_bits(k)) {
    case 0:
      Emit_CLRW();
      return;
    case 1:
      Emit_MOVF(a, To_W);
      return;
    case 2:
      Emit_RRCF(Byte_name(a, 1), To_W);
      Emit_RRCF(a, To_W);
      return;
    case 256:
      Emit_MOVF(Byte_name(a, 1), To_W);
      return;
    default:
      Routine_16({'W', a}, {'C', k}, {'A', {}});
  }
}

void Divide_WCB(sv a, sv k, sv r) {
  const uint32_t v = Constant_bits(k);
  const std::string aH = Byte_name(a, 1);
  if (const int steps = Loop_steps(v); steps > 0) {
    // The high byte shifts through QB_SV0H: what the carry brings in never reaches r.
    Shift_loop(
        steps, false, false,
        [&] {
          Emit_MOVF(a, To_W);
          Emit_MOVWF(r);
          Emit_MOVF(aH, To_W);
          Emit_MOVWF(QB_SV0H);
        },
        [&] {
          Emit_RRCF(QB_SV0H, To_F);
          Emit_RRCF(r, To_F);
        });
    return;
  }
  switch (v) {
    case 0:
      Move_CB("0", r);
      return;
    case 1:
      Move_BB(a, r);
      return;
    case 2:
      Emit_RRCF(aH, To_W);
      Emit_RRCF(a, To_W);
      Emit_MOVWF(r);
      return;
    case 4:
      Emit_RRCF(aH, To_W);
      Emit_MOVWF(QB_SV0);
      Emit_RRCF(a, To_W);
      Emit_MOVWF(r);
      Emit_RRCF(QB_SV0, To_F);
      Emit_RRCF(r, To_F);
      return;
    case 256:
    case 512:
    case 1024:
    case 2048:
      Emit_MOVF(aH, To_W);
      Emit_MOVWF(r);
      for (uint32_t s = 512; s <= v; s *= 2) Shift_right_once(r);
      return;
    case 4096:
    case 8192:
      Emit_SWAPF(aH, To_W);
      Emit_ANDLW("15");
      Emit_MOVWF(r);
      if (v == 8192) Shift_right_once(r);
      return;
    case 16384:
      Emit_RLCF(aH, To_W);
      Emit_MOVWF(r);
      Emit_RLCF(r, To_F);
      Emit_RLCF(r, To_F);
      Emit_MOVLW("3");
      Emit_ANDWF(r, To_F);
      return;
    case 32768:
      Emit_RLCF(aH, To_W);
      Emit_RLCF(r, To_F);
      Emit_MOVLW("1");
      Emit_ANDWF(r, To_F);
      return;
    case 65536:
      Emit_CLRF(r);
      return;
    default:
      Routine_16({'W', a}, {'C', k}, {'B', r});
  }
}

void Divide_WCW(sv a, sv k, sv r) {
  const uint32_t v = Constant_bits(k);
  const bool in_place = Same_place(r, a);
  const std::string aH = Byte_name(a, 1);
  const std::string rH = Byte_name(r, 1);
  const std::string xH = in_place ? rH : aH;
  if (const int steps = Loop_steps(v); steps > 0) {
    Shift_loop(
        steps, in_place && v == 64, !Same_bank(r, rH),
        [&] {
          if (in_place) return;
          Emit_MOVF(a, To_W);
          Emit_MOVWF(r);
          Emit_MOVF(aH, To_W);
          Emit_MOVWF(rH);
        },
        [&] {
          Emit_CLRC();
          Emit_RRCF(rH, To_F);
          Emit_RRCF(r, To_F);
        });
    return;
  }
  switch (v) {
    case 0:
      Move_CW("0", r);
      return;
    case 1:
      Move_WW(a, r);
      return;
    case 2:
    case 4:
      Emit_CLRC();
      if (in_place) {
        Emit_RRCF(rH, To_F);
        Emit_RRCF(r, To_F);
      } else {
        Emit_RRCF(aH, To_W);
        Emit_MOVWF(rH);
        Emit_RRCF(a, To_W);
        Emit_MOVWF(r);
      }
      if (v == 4) {
        Emit_CLRC();
        Emit_RRCF(rH, To_F);
        Emit_RRCF(r, To_F);
      }
      return;
    case 256:
    case 512:
    case 1024:
    case 2048:
      Emit_MOVF(xH, To_W);
      Emit_MOVWF(r);
      Emit_CLRF(rH);
      for (uint32_t s = 512; s <= v; s *= 2) Shift_right_once(r);
      return;
    case 4096:
      Emit_SWAPF(xH, To_W);
      Emit_ANDLW("15");
      Emit_MOVWF(r);
      Emit_CLRF(rH);
      return;
    case 8192:
      Emit_SWAPF(xH, To_W);
      Emit_ANDLW("15");
      Emit_MOVWF(r);
      Shift_right_once(r);
      Emit_CLRF(rH);
      return;
    case 16384:
      Emit_RLCF(xH, To_W);
      Emit_MOVWF(r);
      Emit_RLCF(r, To_F);
      Emit_RLCF(r, To_F);
      Emit_MOVLW("3");
      Emit_ANDWF(r, To_F);
      Emit_CLRF(rH);
      return;
    case 32768:
      Emit_RLCF(xH, To_W);
      Emit_RLCF(r, To_F);
      Emit_MOVLW("1");
      Emit_ANDWF(r, To_F);
      Emit_CLRF(rH);
      return;
    case 65536:
      Emit_CLRF(rH);
      Emit_CLRF(r);
      return;
    default:
      Routine_16({'W', a}, {'C', k}, {'W', r});
  }
}

void Request_unsigned_divide_32() {
  Request_routine(Routine::QB_DIV_U_32X32);
}

void Divide_DCA(sv a, sv k) {
  switch (Constant_bits(k)) {
    case 0:
      Move_CA("0");
      return;
    case 1:
      Move_DA(a);
      return;
    default:
      Routine_32({'D', a}, {'C', k}, {'A', {}});
  }
}

void Divide_BCD(sv a, sv k, sv r) {
  switch (Constant_bits(k)) {
    case 0:
      Move_CD("0", r);
      return;
    case 1:
      Move_BD(a, r);
      return;
    default:
      Routine_32({'B', a}, {'C', k}, {'D', r});
  }
}

void Divide_WCD(sv a, sv k, sv r) {
  const uint32_t v = Constant_bits(k);
  if (v == 1) {
    Move_WD(a, r);
    return;
  }
  if (v == 2 || v == 256) {
    const std::string aH = Byte_name(a, 1);
    if (v == 2) {
      Emit_CLRF(Byte_name(r, 3));
      Emit_CLRF(Byte_name(r, 2));
      Emit_CLRC();
      Emit_RRCF(aH, To_W);
      Emit_MOVWF(Byte_name(r, 1));
      Emit_RRCF(a, To_W);
      Emit_MOVWF(r);
    } else {
      Emit_MOVFF(aH, r);
      Emit_CLRF(Byte_name(r, 1));
      Emit_CLRF(Byte_name(r, 2));
      Emit_CLRF(Byte_name(r, 3));
    }
    return;
  }
  Routine_32({'W', a}, {'C', k}, {'D', r});
}

void Divide_DCB(sv a, sv k, sv r) {
  if (Constant_bits(k) == 1) {
    Move_DB(a, r);
    return;
  }
  Routine_32({'D', a}, {'C', k}, {'B', r});
}
void Divide_DCW(sv a, sv k, sv r) {
  const uint32_t v = Constant_bits(k);
  if (v != 1 && v != 2 && v != 256 && v != 512) {
    Routine_32({'D', a}, {'C', k}, {'W', r});
    return;
  }
  if (v == 1) {
    Move_DW(a, r);
    return;
  }
  const std::string& rH = Byte_name(r, 1);
  if (v == 2) {
    Emit_RRCF(Byte_name(a, 2), To_W);
    Emit_RRCF(Byte_name(a, 1), To_W);
    Emit_MOVWF(rH);
    Emit_RRCF(a, To_W);
    Emit_MOVWF(r);
    return;
  }
  Emit_MOVF(Byte_name(a, 1), To_W);
  Emit_MOVWF(r);
  Emit_MOVF(Byte_name(a, 2), To_W);
  Emit_MOVWF(rH);
  if (v == 512) {
    // Bit 0 of the top byte comes in from the carry.
    Emit_MOVF(Byte_name(a, 3), To_W);
    Emit_RRCF("WREG", To_F);
    Emit_RRCF(rH, To_F);
    Emit_RRCF(r, To_F);
  }
}

void Divide_DCD(sv a, sv k, sv r) {
  const uint32_t v = Constant_bits(k);
  if (v != 1 && v != 2 && v != 4 && v != 256 && v != 512 && v != 65536) {
    Routine_32({'D', a}, {'C', k}, {'D', r});
    return;
  }
  if (v == 1) {
    Move_DD(a, r);
    return;
  }
  const bool in_place = Same_place(r, a);
  const auto x = [&](int j) { return Byte_name(in_place ? r : a, j); };
  const auto rotate_in_place = [&] {
    for (int j = 3; j >= 0; --j) Emit_RRCF(Byte_name(r, j), To_F);
  };
  const auto rotate_copy = [&] {
    for (int j = 3; j >= 0; --j) {
      Emit_RRCF(Byte_name(a, j), To_W);
      Emit_MOVWF(Byte_name(r, j));
    }
  };
  switch (v) {
    case 2:
      Emit_CLRC();
      if (in_place) {
        rotate_in_place();
      } else {
        rotate_copy();
      }
      return;
    case 4:
      // Two rotations; the two bits that come in at the top are masked off.
      if (in_place) {
        rotate_in_place();
      } else {
        rotate_copy();
      }
      rotate_in_place();
      Emit_MOVLW("63");
      Emit_ANDWF(Byte_name(r, 3), To_F);
      return;
    case 256:
      Emit_MOVFF(x(1), r);
      Emit_MOVFF(x(2), Byte_name(r, 1));
      Emit_MOVFF(x(3), Byte_name(r, 2));
      Emit_CLRF(Byte_name(r, 3));
      return;
    case 512:
      if (in_place) {
        Emit_MOVFF(x(1), r);
        Emit_MOVFF(x(2), Byte_name(r, 1));
        Emit_MOVFF(x(3), Byte_name(r, 2));
        Emit_CLRF(Byte_name(r, 3));
        Emit_CLRC();
        rotate_in_place();
      } else {
        Emit_CLRC();
        Emit_CLRF(Byte_name(r, 3));
        Emit_RRCF(Byte_name(a, 3), To_W);
        Emit_MOVWF(Byte_name(r, 2));
        Emit_RRCF(Byte_name(a, 2), To_W);
        Emit_MOVWF(Byte_name(r, 1));
        Emit_RRCF(Byte_name(a, 1), To_W);
        Emit_MOVWF(r);
      }
      return;
    default:  // 65536
      Emit_MOVFF(x(2), r);
      Emit_MOVFF(x(3), Byte_name(r, 1));
      Emit_CLRF(Byte_name(r, 2));
      Emit_CLRF(Byte_name(r, 3));
      return;
  }
}

// --- The rule table: the routine calls, the refusals, the folded constants, and the members that
// divide by the low word of a dword divisor ---

namespace {

// clang-format off
constexpr Member_rule kRules[] = {
    // Both operands into the routine of their width, the quotient stored by the result letter.
    Generated("Divide_BBA", By_routine), Generated("Divide_BBB", By_routine),
    Generated("Divide_BBT", By_routine), Generated("Divide_BBW", By_routine),
    Generated("Divide_BCT", By_routine), Generated("Divide_BWA", By_routine),
    Generated("Divide_BWB", By_routine), Generated("Divide_BWT", By_routine),
    Generated("Divide_BWW", By_routine), Generated("Divide_CBT", By_routine),
    Generated("Divide_CWT", By_routine), Generated("Divide_TBA", By_routine),
    Generated("Divide_TBB", By_routine), Generated("Divide_TBT", By_routine),
    Generated("Divide_TBW", By_routine), Generated("Divide_TCA", By_routine),
    Generated("Divide_TCB", By_routine), Generated("Divide_TCT", By_routine),
    Generated("Divide_TCW", By_routine), Generated("Divide_TWA", By_routine),
    Generated("Divide_TWB", By_routine), Generated("Divide_TWT", By_routine),
    Generated("Divide_TWW", By_routine), Generated("Divide_WBA", By_routine),
    Generated("Divide_WBB", By_routine), Generated("Divide_WBT", By_routine),
    Generated("Divide_WBW", By_routine), Generated("Divide_WCT", By_routine),
    Generated("Divide_WWA", By_routine), Generated("Divide_WWB", By_routine),
    Generated("Divide_WWT", By_routine), Generated("Divide_WWW", By_routine),
    Generated("Divide_DBA", By_routine), Generated("Divide_DWA", By_routine),
    Generated("Divide_DDA", By_routine), Generated("Divide_BBD", By_routine),
    Generated("Divide_BTD", By_routine), Generated("Divide_BWD", By_routine),
    Generated("Divide_BDD", By_routine), Generated("Divide_CBD", By_routine),
    Generated("Divide_CTD", By_routine), Generated("Divide_CWD", By_routine),
    Generated("Divide_CDB", By_routine), Generated("Divide_CDT", By_routine),
    Generated("Divide_CDW", By_routine), Generated("Divide_CDD", By_routine),
    Generated("Divide_TBD", By_routine), Generated("Divide_TCD", By_routine),
    Generated("Divide_TTD", By_routine), Generated("Divide_TWD", By_routine),
    Generated("Divide_WBD", By_routine), Generated("Divide_WTD", By_routine),
    Generated("Divide_WWD", By_routine), Generated("Divide_WDD", By_routine),
    Generated("Divide_DBB", By_routine), Generated("Divide_DBT", By_routine),
    Generated("Divide_DBW", By_routine), Generated("Divide_DBD", By_routine),
    Generated("Divide_TDA", By_routine), Generated("Divide_TDB", By_routine),
    Generated("Divide_TDT", By_routine), Generated("Divide_TDW", By_routine),
    Generated("Divide_TDD", By_routine), Generated("Divide_DTA", By_routine),
    Generated("Divide_DTB", By_routine), Generated("Divide_DTT", By_routine),
    Generated("Divide_DTW", By_routine), Generated("Divide_DTD", By_routine),
    Generated("Divide_DCT", By_routine), Generated("Divide_DWB", By_routine),
    Generated("Divide_DWT", By_routine), Generated("Divide_DWW", By_routine),
    Generated("Divide_DWD", By_routine), Generated("Divide_DDB", By_routine),
    Generated("Divide_DDT", By_routine), Generated("Divide_DDW", By_routine),
    Generated("Divide_DDD", By_routine),
    // A bit divisor in the 16-bit forms.
    Generated("Divide_BTA", Refused), Generated("Divide_BTB", Refused), Generated("Divide_BTT", Refused),
    Generated("Divide_BTW", Refused), Generated("Divide_CTA", Refused), Generated("Divide_CTB", Refused),
    Generated("Divide_CTT", Refused), Generated("Divide_CTW", Refused), Generated("Divide_TTA", Refused),
    Generated("Divide_TTB", Refused), Generated("Divide_TTT", Refused), Generated("Divide_TTW", Refused),
    Generated("Divide_WTA", Refused), Generated("Divide_WTB", Refused), Generated("Divide_WTT", Refused),
    Generated("Divide_WTW", Refused),
    // Two constants fold while translating.
    Generated("Divide_CCA", Folded), Generated("Divide_CCB", Folded), Generated("Divide_CCT", Folded),
    Generated("Divide_CCW", Folded), Generated("Divide_CCD", Folded),
    // A dword divisor of a narrower result: its low word.
    Forward("Divide_BDA", "Divide_BWA"),
    Forward("Divide_CDA", "Divide_CWA"),
    Forward("Divide_WDA", "Divide_WWA"),
    Forward("Divide_BDB", "Divide_BWB"),
    Forward("Divide_BDT", "Divide_BWT"),
    Forward("Divide_BDW", "Divide_BWW"),
    Forward("Divide_WDB", "Divide_WWB"),
    Forward("Divide_WDT", "Divide_WWT"),
    Forward("Divide_WDW", "Divide_WWW"),
};
// clang-format on

}  // namespace

const Member_table& Divide_members() {
  static const Member_table t = [] {
    Member_table table{};
    B8_DIVIDE_OWN(B8_OWN_MEMBER, Divide)
    Apply_member_rules(table, kRules);
    return table;
  }();
  return t;
}

}  // namespace b8
