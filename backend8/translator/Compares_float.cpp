// Compare-and-branch emitters of every condition code with a float operand (letter F). Most go
// through one of the library's three float comparison routines: operand 1 into QB_SV5, operand 2
// into QB_SV6, the call, and a jump when the routine left 1 in W. A few compare inline: two
// floats for equality (equal bytes, or two exponents of 0, which both mean zero), a float against
// zero, and a float against any constant for greater-or-equal, on the rule that a float's four
// bytes read as one number from the exponent down order two positive floats like their values
// (two negative ones the other way round).
//
// The design choice a reader needs: the less relations and the equality members with the float
// first are mirror rows (Compares_mirrors.cpp), so every routine call has the greater (or equal)
// relation, and the routines that test "less" are never requested.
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

void Request_float_equal_comp() {
  Request_routine(Routine::QB_FLOAT_EQUAL_COMP);
}
void Request_float_great_e_comp() {
  Request_routine(Routine::QB_FLOAT_GREAT_E_COMP);
}
void Request_float_great_comp() {
  Request_routine(Routine::QB_FLOAT_GREAT_COMP);
}

namespace {

// An operand and how it is loaded: its letter, its name or text, its bit number.
struct Float_operand {
  char letter;
  sv name;
  int bit = 0;
};

void Load(bool into_sv5, const Float_operand& o) {
  switch (o.letter) {
    case 'B':
      into_sv5 ? Load_QB_SV5_from_byte(o.name) : Load_QB_SV6_from_byte(o.name);
      break;
    case 'T':
      into_sv5 ? Load_QB_SV5_from_bit(o.name, o.bit) : Load_QB_SV6_from_bit(o.name, o.bit);
      break;
    case 'W':
      into_sv5 ? Load_QB_SV5_from_word(o.name) : Load_QB_SV6_from_word(o.name);
      break;
    case 'D':
      into_sv5 ? Load_QB_SV5_from_dword(o.name) : Load_QB_SV6_from_dword(o.name);
      break;
    case 'C':
      into_sv5 ? Load_QB_SV5_from_constant(o.name) : Load_QB_SV6_from_constant(o.name);
      break;
    default:
      into_sv5 ? Load_QB_SV5_from_float(o.name) : Load_QB_SV6_from_float(o.name);
      break;
  }
}

enum class Float_routine { Equal, Great_equal, Great };

// The routine form: request, load both operands, call, jump when W = 1 (W != 1 for NE).
void Through_routine(Float_routine r, const Float_operand& first, const Float_operand& second, sv t,
                     bool jump_when_true = true) {
  std::string_view name;
  switch (r) {
    case Float_routine::Equal:
      Request_float_equal_comp();
      name = "QB_FLOAT_EQUAL_COMP";
      break;
    case Float_routine::Great_equal:
      Request_float_great_e_comp();
      name = "QB_FLOAT_GREAT_E_COMP";
      break;
    case Float_routine::Great:
      Request_float_great_comp();
      name = "QB_FLOAT_GREAT_COMP";
      break;
  }
  // The integer loaders convert in QB_SV5 and copy into QB_SV6, so with the float first and an
  // integer second QB_SV6 is loaded first.
  bool sv6_first = first.letter == 'F' && second.letter != 'F' && second.letter != 'C';
  if (sv6_first) {
    Load(false, second);
    Load(true, first);
  } else {
    Load(true, first);
    Load(false, second);
  }
  Call_routine(name);
  Emit_SUBLW(1);
  if (jump_when_true) {
    Jump_on_bit(1, "STATUS", 2, t);
  } else {
    Jump_on_bit(0, "STATUS", 2, t);
  }
}

bool Is_zero(sv text) {
  return Read_real_text(text) == 0.0;
}

Float_operand Op(char letter, sv name, int bit = 0) {
  return Float_operand{letter, name, bit};
}

}  // namespace

// ============================== E, NE ==============================

void Compare_EBF(sv a, sv b, sv t) {
  Through_routine(Float_routine::Equal, Op('B', a), Op('F', b), t);
}
void Compare_ETF(sv a, int n, sv b, sv t) {
  Through_routine(Float_routine::Equal, Op('T', a, n), Op('F', b), t);
}
void Compare_EWF(sv a, sv b, sv t) {
  Through_routine(Float_routine::Equal, Op('W', a), Op('F', b), t);
}
void Compare_EDF(sv a, sv b, sv t) {
  Through_routine(Float_routine::Equal, Op('D', a), Op('F', b), t);
}
void Compare_ECF(sv k, sv b, sv t) {
  if (Is_zero(k)) {  // a float is zero when its exponent byte is
    Emit_MOVF(b, To_F);
    Jump_on_bit(1, "STATUS", 2, t);
    return;
  }
  Through_routine(Float_routine::Equal, Op('C', k), Op('F', b), t);
}
// Two floats are equal when their exponents are both 0 (the value zero, whatever the sign and
// mantissa bytes hold: -100 + 100 leaves a negative zero) or when all four bytes are.
void Compare_EFF(sv a, sv b, sv t) {
  std::string l = New_label();
  Emit_MOVF(b, To_W);
  Emit_SUBWF(a, To_W);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(a, To_F);
  Jump_on_bit(1, "STATUS", 2, t);
  Emit_MOVF(Byte_name(b, 1), To_W);
  Emit_SUBWF(Byte_name(a, 1), To_W);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(Byte_name(b, 2), To_W);
  Emit_SUBWF(Byte_name(a, 2), To_W);
  Emit_pseudo_BNZ(l);
  Emit_MOVF(Byte_name(b, 3), To_W);
  Emit_SUBWF(Byte_name(a, 3), To_W);
  Jump_on_bit(1, "STATUS", 2, t);
  Local_label(l);
  Force_reset_bank();
}

void Compare_NEBF(sv a, sv b, sv t) {
  Through_routine(Float_routine::Equal, Op('B', a), Op('F', b), t, false);
}
void Compare_NETF(sv a, int n, sv b, sv t) {
  Through_routine(Float_routine::Equal, Op('T', a, n), Op('F', b), t, false);
}
void Compare_NEWF(sv a, sv b, sv t) {
  Through_routine(Float_routine::Equal, Op('W', a), Op('F', b), t, false);
}
void Compare_NEDF(sv a, sv b, sv t) {
  Through_routine(Float_routine::Equal, Op('D', a), Op('F', b), t, false);
}
void Compare_NECF(sv k, sv b, sv t) {
  if (Is_zero(k)) {
    Emit_MOVF(b, To_F);
    Jump_on_bit(0, "STATUS", 2, t);
    return;
  }
  Through_routine(Float_routine::Equal, Op('C', k), Op('F', b), t, false);
}
// Unequal exponents differ; equal exponents of 0 are two zeros, which never differ.
void Compare_NEFF(sv a, sv b, sv t) {
  std::string l = New_label();
  Emit_MOVF(b, To_W);
  Emit_SUBWF(a, To_W);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(a, To_F);
  Emit_pseudo_BZ(l);
  Emit_MOVF(Byte_name(b, 1), To_W);
  Emit_SUBWF(Byte_name(a, 1), To_W);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(Byte_name(b, 2), To_W);
  Emit_SUBWF(Byte_name(a, 2), To_W);
  Jump_on_bit(0, "STATUS", 2, t);
  Emit_MOVF(Byte_name(b, 3), To_W);
  Emit_SUBWF(Byte_name(a, 3), To_W);
  Jump_on_bit(0, "STATUS", 2, t);
  Local_label(l);
  Force_reset_bank();
}

// ============================== GE, LE ==============================

void Compare_GEBF(sv a, sv b, sv t) {
  Through_routine(Float_routine::Great_equal, Op('B', a), Op('F', b), t);
}
void Compare_GECF(sv k, sv b, sv t) {
  Through_routine(Float_routine::Great_equal, Op('C', k), Op('F', b), t);
}
void Compare_GETF(sv a, int n, sv b, sv t) {
  Through_routine(Float_routine::Great_equal, Op('T', a, n), Op('F', b), t);
}
void Compare_GEWF(sv a, sv b, sv t) {
  Through_routine(Float_routine::Great_equal, Op('W', a), Op('F', b), t);
}
void Compare_GEDF(sv a, sv b, sv t) {
  Through_routine(Float_routine::Great_equal, Op('D', a), Op('F', b), t);
}
void Compare_GEFB(sv a, sv b, sv t) {
  Through_routine(Float_routine::Great_equal, Op('F', a), Op('B', b), t);
}
void Compare_GEFT(sv a, sv b, int m, sv t) {
  Through_routine(Float_routine::Great_equal, Op('F', a), Op('T', b, m), t);
}
void Compare_GEFW(sv a, sv b, sv t) {
  Through_routine(Float_routine::Great_equal, Op('F', a), Op('W', b), t);
}
void Compare_GEFD(sv a, sv b, sv t) {
  Through_routine(Float_routine::Great_equal, Op('F', a), Op('D', b), t);
}
void Compare_GEFF(sv a, sv b, sv t) {
  Through_routine(Float_routine::Great_equal, Op('F', a), Op('F', b), t);
}

void Compare_GEFC(sv a, sv k, sv t) {
  double v = Read_real_text(k);
  std::string ah = Byte_name(a, 1);
  if (v == 0.0) {
    Emit_MOVF(a, To_F);
    Jump_on_bit(1, "STATUS", 2, t);
    Jump_on_bit(0, ah, 7, t);
    return;
  }
  Float_literal_to_bytes(k);
  uint32_t f[4];
  for (int i = 0; i < 4; ++i) f[i] = static_cast<uint32_t>(State.Float_bytes[static_cast<size_t>(i)]) & 255u;
  if (v > 0 && f[0] != 0 && f[1] == 0 && f[2] == 0 && f[3] == 0) {
    // A power of two: a positive a is at least it when its exponent byte is.
    std::string l = New_label();
    Jump_on_bit(1, ah, 7, l);
    Compare_GEBC(a, std::to_string(f[0]), t);
    Local_label(l);
    Reset_bank();
    return;
  }
  if (v > 0) {
    std::string l = New_label();
    Emit_BTFSC_after_bank_select(ah, 7);
    Emit_pseudo_BRA(l);
    Emit_MOVLW(f[3]);
    Emit_SUBWF(Byte_name(a, 3), To_W);
    Emit_MOVLW(f[2]);
    Emit_SUBWFB(Byte_name(a, 2), To_W);
    Emit_MOVLW(f[1]);
    Emit_SUBWFB(ah, To_W);
    Emit_MOVLW(f[0]);
    Emit_SUBWFB(a, To_W);
    Jump_on_bit(1, "STATUS", 0, t);
    Local_label(l);
    Force_reset_bank();
    return;
  }
  // Negative constant: every positive a jumps; a negative a jumps when a - (K + 1) borrows, K the
  // constant's bytes read from the exponent down.
  Jump_on_bit(0, ah, 7, t);
  const std::string bytes[4] = {std::string(a), ah, Byte_name(a, 2), Byte_name(a, 3)};
  int i = 3;
  while (i > 0 && f[i] == 255) --i;
  Emit_MOVLW(f[i] + 1);
  Emit_SUBWF(bytes[i], To_W);
  for (int j = i - 1; j >= 0; --j) {
    Emit_MOVLW(f[j]);
    Emit_SUBWFB(bytes[j], To_W);
  }
  Jump_on_bit(0, "STATUS", 0, t);
}

// ============================== G, L ==============================

void Compare_GBF(sv a, sv b, sv t) {
  Through_routine(Float_routine::Great, Op('B', a), Op('F', b), t);
}
void Compare_GCF(sv k, sv b, sv t) {
  Through_routine(Float_routine::Great, Op('C', k), Op('F', b), t);
}
void Compare_GTF(sv a, int n, sv b, sv t) {
  Through_routine(Float_routine::Great, Op('T', a, n), Op('F', b), t);
}
void Compare_GWF(sv a, sv b, sv t) {
  Through_routine(Float_routine::Great, Op('W', a), Op('F', b), t);
}
void Compare_GDF(sv a, sv b, sv t) {
  Through_routine(Float_routine::Great, Op('D', a), Op('F', b), t);
}
void Compare_GFB(sv a, sv b, sv t) {
  Through_routine(Float_routine::Great, Op('F', a), Op('B', b), t);
}
void Compare_GFT(sv a, sv b, int m, sv t) {
  Through_routine(Float_routine::Great, Op('F', a), Op('T', b, m), t);
}
void Compare_GFW(sv a, sv b, sv t) {
  Through_routine(Float_routine::Great, Op('F', a), Op('W', b), t);
}
void Compare_GFD(sv a, sv b, sv t) {
  Through_routine(Float_routine::Great, Op('F', a), Op('D', b), t);
}
void Compare_GFF(sv a, sv b, sv t) {
  Through_routine(Float_routine::Great, Op('F', a), Op('F', b), t);
}
void Compare_GFC(sv a, sv k, sv t) {
  if (!Is_zero(k)) {
    Through_routine(Float_routine::Great, Op('F', a), Op('C', k), t);
    return;
  }
  // Not zero and the sign clear.
  std::string l = New_label();
  Emit_MOVF(a, To_F);
  Emit_pseudo_BZ(l);
  Jump_on_bit(0, Byte_name(a, 1), 7, t);
  Local_label(l);
  Force_reset_bank();
}

}  // namespace b8
