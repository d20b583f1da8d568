// The unary members of the assignment handler: bitwise complement ("~") and arithmetic negation
// ("-") of one operand into a destination, one member per pair of source and destination kind
// (see Integer_maths.h). Each writes its sequence through the emitters and movers, which write in
// pass 4 only; only the float negations set a request flag (in every pass).
//
// Byte names: the destination's upper bytes come from set 1 (word), set 3 (dword) or set 5
// (float), the source's from set 2 (word), set 4 (dword) or set 6 (float). Source and destination
// are the same place when they have one address; several members then work in place.
//
// One departure from the plain rule of the table: a negated byte written into a word whose two
// bytes lie in different banks takes its high byte from bit 7 of the negated value, like the
// same-bank form and the dword form, instead of from the carry; the form that tested the carry
// gave 255 for every non-zero source, so the result depended on where the variable was placed.
#include <string>

#include "backend8/arithmetic/Integer_maths.h"
#include "backend8/arithmetic/Member_support.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"

namespace b8 {

// --- Complement ---

void Complement_BB(std::string_view s, std::string_view d) {
  if (Same_place(s, d)) {
    Emit_COMF(d, To_F);
    return;
  }
  Emit_COMF(s, To_W);
  Emit_MOVWF(d);
}

void Complement_BT(std::string_view s, std::string_view d, uint8_t n) {
  Emit_COMF(s, To_W);
  Move_AT(d, n);
}

void Complement_BW(std::string_view s, std::string_view d) {
  Emit_COMF(s, To_W);
  Emit_MOVWF(d);
  Emit_SETF(Byte_name(d, 1));
}

void Complement_BD(std::string_view s, std::string_view d) {
  Emit_COMF(s, To_W);
  Emit_MOVWF(d);
  Emit_SETF(Byte_name(d, 1));
  Emit_SETF(Byte_name(d, 2));
  Emit_SETF(Byte_name(d, 3));
}

void Complement_CB(std::string_view k, std::string_view d) {
  Move_CB(Signed_text(~Constant_bits(k)), d);
}

void Complement_CT(std::string_view k, std::string_view d, uint8_t n) {
  if ((Constant_bits(k) & 1u) != 0) {
    Emit_BCF_after_bank_select(d, n);
  } else {
    Emit_BSF_after_bank_select(d, n);
  }
}

void Complement_CW(std::string_view k, std::string_view d) {
  Move_CW(Signed_text(~Constant_bits(k)), d);
}

void Complement_CD(std::string_view k, std::string_view d) {
  Move_CD(Signed_text(~Constant_bits(k)), d);
}

void Complement_TB(std::string_view s, uint8_t m, std::string_view d) {
  Emit_MOVLW("255");
  Emit_BTFSC_after_bank_select(s, m);
  Emit_MOVLW("254");
  Emit_MOVWF(d);
}

void Complement_TW(std::string_view s, uint8_t m, std::string_view d) {
  Complement_TB(s, m, d);
  Emit_MOVLW("255");
  Emit_MOVWF(Byte_name(d, 1));
}

void Complement_TD(std::string_view s, uint8_t m, std::string_view d) {
  Complement_TB(s, m, d);
  Emit_SETF(Byte_name(d, 1));
  Emit_SETF(Byte_name(d, 2));
  Emit_SETF(Byte_name(d, 3));
}

void Complement_TT(std::string_view s, uint8_t m, std::string_view d, uint8_t n) {
  // The zero flag left by Clrw or Addlw carries the source bit across the bank switch.
  Emit_CLRW();
  Emit_BTFSS_after_bank_select(s, m);
  Emit_ADDLW("1");
  Select_bank_before_skip(d);
  Emit_BTFSC("STATUS", 2);
  Emit_BCF(d, n);
  Emit_BTFSS("STATUS", 2);
  Emit_BSF(d, n);
}

void Complement_WB(std::string_view s, std::string_view d) {
  Emit_COMF(s, To_W);
  Emit_MOVWF(d);
}

void Complement_WT(std::string_view s, std::string_view d, uint8_t n) {
  Emit_COMF(s, To_W);
  Move_AT(d, n);
}

void Complement_WW(std::string_view s, std::string_view d) {
  const std::string& dH = Byte_name(d, 1);
  if (Same_place(s, d)) {
    Emit_COMF(d, To_F);
    Emit_COMF(dH, To_F);
    return;
  }
  const std::string& sH = Byte_name(s, 1);
  Emit_COMF(s, To_W);
  Emit_MOVWF(d);
  Emit_COMF(sH, To_W);
  Emit_MOVWF(dH);
}

void Complement_WD(std::string_view s, std::string_view d) {
  const std::string& dH = Byte_name(d, 1);
  if (Same_place(s, d)) {
    Emit_COMF(d, To_F);
    Emit_COMF(dH, To_F);
  } else {
    Emit_COMF(s, To_W);
    Emit_MOVWF(d);
    Emit_COMF(Byte_name(s, 1), To_W);
    Emit_MOVWF(dH);
  }
  Emit_SETF(Byte_name(d, 2));
  Emit_SETF(Byte_name(d, 3));
}

void Complement_DB(std::string_view s, std::string_view d) {
  Complement_WB(s, d);
}
void Complement_DT(std::string_view s, std::string_view d, uint8_t n) {
  Complement_WT(s, d, n);
}
void Complement_DW(std::string_view s, std::string_view d) {
  Complement_WW(s, d);
}

void Complement_DD(std::string_view s, std::string_view d) {
  if (Same_place(s, d)) {
    Emit_COMF(d, To_F);
    for (int j = 1; j <= 3; ++j) Emit_COMF(Byte_name(d, j), To_F);
    return;
  }
  Emit_COMF(s, To_W);
  Emit_MOVWF(d);
  for (int j = 1; j <= 3; ++j) {
    Emit_COMF(Byte_name(s, j), To_W);
    Emit_MOVWF(Byte_name(d, j));
  }
}

// --- Negate ---

void Negate_BB(std::string_view s, std::string_view d) {
  if (Same_place(s, d)) {
    if (State.Pass_number != 4) return;
    Select_bank(d);
    Emit_line("    Negf " +
              (State.Named_operands != 0 ? std::string(d) : std::to_string(Find_variable_address(d))));
    State.W_unknown = true;
    return;
  }
  Emit_COMF(s, To_W);
  Emit_ADDLW("1");
  Emit_MOVWF(d);
}

void Negate_BT(std::string_view s, std::string_view d, uint8_t n) {
  // A number and its negative have the same bit 0.
  Move_BT(s, d, n);
}
void Negate_WT(std::string_view s, std::string_view d, uint8_t n) {
  Move_WT(s, d, n);
}
void Negate_DT(std::string_view s, std::string_view d, uint8_t n) {
  Move_DT(s, d, n);
}
void Negate_TT(std::string_view s, uint8_t m, std::string_view d, uint8_t n) {
  Move_TT(s, m, d, n);
}

void Negate_BW(std::string_view s, std::string_view d) {
  const std::string& dH = Byte_name(d, 1);
  Emit_MOVF(s, To_W);
  Emit_SUBLW("0");
  Emit_MOVWF(d);
  Emit_CLRF(dH);
  if (Same_bank(d, dH)) {
    Emit_BTFSC_after_bank_select(d, 7);
  } else {
    // The negated value is still in W, which lies in the access bank: the test needs no bank
    // switch between it and the Decf of the high byte, whose bank Clrf selected.
    Emit_BTFSC("WREG", 7);
  }
  Emit_DECF(dH, To_F);
}

void Negate_BD(std::string_view s, std::string_view d) {
  Emit_MOVF(s, To_W);
  Emit_SUBLW("0");
  Emit_MOVWF(d);
  Emit_MOVLW("0");
  Emit_BTFSC_after_bank_select(d, 7);
  Emit_MOVLW("255");
  Emit_MOVWF(Byte_name(d, 1));
  Emit_MOVWF(Byte_name(d, 2));
  Emit_MOVWF(Byte_name(d, 3));
}

void Negate_CB(std::string_view k, std::string_view d) {
  Emit_MOVLW(std::to_string((0u - Constant_bits(k)) & 255u));
  Emit_MOVWF(d);
}

void Negate_CT(std::string_view k, std::string_view d, uint8_t n) {
  if ((Constant_bits(k) & 1u) != 0) {
    Emit_BSF_after_bank_select(d, n);
  } else {
    Emit_BCF_after_bank_select(d, n);
  }
}

void Negate_CW(std::string_view k, std::string_view d) {
  Move_CW(Signed_text(0u - Constant_bits(k)), d);
}

void Negate_CD(std::string_view k, std::string_view d) {
  Move_CD(Signed_text(0u - Constant_bits(k)), d);
}

void Negate_TB(std::string_view s, uint8_t m, std::string_view d) {
  Emit_CLRW();
  Emit_BTFSC_after_bank_select(s, m);
  Emit_MOVLW("255");
  Emit_MOVWF(d);
}

void Negate_TW(std::string_view s, uint8_t m, std::string_view d) {
  Negate_TB(s, m, d);
  Emit_MOVWF(Byte_name(d, 1));
}

void Negate_TD(std::string_view s, uint8_t m, std::string_view d) {
  Negate_TB(s, m, d);
  Emit_MOVWF(Byte_name(d, 1));
  Emit_MOVWF(Byte_name(d, 2));
  Emit_MOVWF(Byte_name(d, 3));
}

void Negate_WB(std::string_view s, std::string_view d) {
  Emit_COMF(s, To_W);
  Emit_ADDLW("1");
  Emit_MOVWF(d);
}

void Negate_WW(std::string_view s, std::string_view d) {
  const std::string& dH = Byte_name(d, 1);
  if (Same_place(s, d)) {
    Emit_SETC();
    Emit_MOVLW("0");
    Emit_SUBFWB(d, To_F);
    Emit_SUBFWB(dH, To_F);
    return;
  }
  Emit_MOVF(s, To_W);
  Emit_SUBLW("0");
  Emit_MOVWF(d);
  Emit_MOVLW("0");
  Emit_SUBFWB(Byte_name(s, 1), To_W);
  Emit_MOVWF(dH);
}

void Negate_WD(std::string_view s, std::string_view d) {
  Negate_WW(s, d);
  Emit_MOVLW("0");
  Emit_BTFSC_after_bank_select(Byte_name(d, 1), 7);
  Emit_MOVLW("255");
  Emit_MOVWF(Byte_name(d, 2));
  Emit_MOVWF(Byte_name(d, 3));
}

void Negate_DB(std::string_view s, std::string_view d) {
  Negate_WB(s, d);
}
void Negate_DW(std::string_view s, std::string_view d) {
  Negate_WW(s, d);
}

void Negate_DD(std::string_view s, std::string_view d) {
  if (Same_place(s, d)) {
    Emit_SETC();
    Emit_MOVLW("0");
    Emit_SUBFWB(d, To_F);
    for (int j = 1; j <= 3; ++j) Emit_SUBFWB(Byte_name(d, j), To_F);
    return;
  }
  Emit_MOVF(s, To_W);
  Emit_SUBLW("0");
  Emit_MOVWF(d);
  for (int j = 1; j <= 3; ++j) {
    Emit_MOVLW("0");
    Emit_SUBFWB(Byte_name(s, j), To_W);
    Emit_MOVWF(Byte_name(d, j));
  }
}

namespace {
// The float into QB_SV5 with its sign bit (bit 7 of the H byte) flipped, converted to a signed
// 32-bit integer with the fraction cut off.
void Negated_float_to_integer(std::string_view s) {
  Request_routine(Routine::QB_FLOAT_SIGN_32);
  Load_QB_SV5_from_float(s);
  Emit_MOVLW("128");
  Emit_XORWF(QB_SV5H, To_F);
  Call_routine("QB_FLOAT_SIGN_32");
}
}  // namespace

void Negate_float_to_integer(std::string_view s, std::string_view d, uint8_t type_code) {
  Negated_float_to_integer(s);
  if (type_code == Type_word) {
    Store_float_conversion_result_to_word(d);
  } else if (type_code == Type_dword) {
    Store_float_conversion_result_to_dword(d);
  } else {
    Store_float_conversion_result_to_byte(d);
  }
}

void Negate_FT(std::string_view s, std::string_view d, uint8_t n) {
  Negated_float_to_integer(s);
  Store_float_conversion_result_to_bit(d, n);
}

void Negate_FF(std::string_view s, std::string_view d) {
  const std::string& dH = Byte_name(d, 1);
  if (Same_place(s, d)) {
    Emit_MOVLW("128");
    Emit_XORWF(dH, To_F);
    return;
  }
  Move_BB(Byte_name(s, 3), Byte_name(d, 3));
  Move_BB(Byte_name(s, 2), Byte_name(d, 2));
  Move_BB(Byte_name(s, 1), dH);
  Emit_MOVLW("128");
  Emit_XORWF(dH, To_F);
  Move_BB(s, d);
}

// --- The assignment handler's table ---

namespace {

// The kind letter of a type code for the unary members; 0 for the others.
char Unary_letter(uint8_t type) {
  switch (type) {
    case Type_byte:
      return 'B';
    case Type_word:
      return 'W';
    case Type_dword:
      return 'D';
    case Type_bit:
      return 'T';
    case Type_constant:
      return 'C';
    case Type_float:
      return 'F';
    default:
      return 0;
  }
}

constexpr std::string_view QB_SV0 = "QB_SV0";

}  // namespace

bool Move_unary(char prefix, uint8_t source_type, std::string_view s, uint8_t m, uint8_t destination_type,
                std::string_view d, uint8_t n) {
  const char from = Unary_letter(source_type);
  const char to = Unary_letter(destination_type);
  const bool negate = prefix == '-';
  if (from == 0 || to == 0 || to == 'C' || (prefix != '-' && prefix != '~')) return false;
  if (from == 'F') {
    if (!negate) return false;
    if (to == 'F') {
      Negate_FF(s, d);
    } else if (to == 'T') {
      Negate_FT(s, d, n);
    } else {
      Negate_float_to_integer(s, d, destination_type);
    }
    return true;
  }
  if (to == 'F') {
    // Through a system variable: the integer result of the member, then its mover into the float.
    switch (from) {
      case 'B':
        negate ? Negate_BB(s, QB_SV0) : Complement_BB(s, QB_SV0);
        Move_BF(QB_SV0, d);
        return true;
      case 'T':
        negate ? Negate_TB(s, m, QB_SV0) : Complement_TB(s, m, QB_SV0);
        Move_BF(QB_SV0, d);
        return true;
      case 'W':
        negate ? Negate_WW(s, QB_SV0) : Complement_WW(s, QB_SV0);
        Move_WF(QB_SV0, d);
        return true;
      case 'D':
        if (negate) {
          Negate_DD(s, QB_SV5);
          Move_DF(QB_SV5, d);
        } else {
          Complement_DD(s, QB_SV0);
          Move_DF(QB_SV0, d);
        }
        return true;
      default:
        return false;  // a constant into a float is the movers' own
    }
  }
  using Pair = void (*)(char, std::string_view, uint8_t, std::string_view, uint8_t);
  struct Row {
    char from, to;
    Pair call;
  };
  // One row per pair of kinds: the complement, or with a "-" the negation.
  static constexpr Row kRows[] = {
#define B8_ROW(S, D, ARGS)                                                                 \
  {                                                                                        \
#S[0], #D[0], [](char p, std::string_view s, uint8_t m, std::string_view d, uint8_t n) { \
     (void)m;                                                                        \
     (void)n;                                                                        \
     if (p == '-') {                                                                 \
       Negate_##S##D ARGS;                                                           \
     } else {                                                                        \
       Complement_##S##D ARGS;                                                       \
     }                                                                               \
   } \
  }
      B8_ROW(B, B, (s, d)),    B8_ROW(B, T, (s, d, n)),    B8_ROW(B, W, (s, d)),    B8_ROW(B, D, (s, d)),
      B8_ROW(C, B, (s, d)),    B8_ROW(C, T, (s, d, n)),    B8_ROW(C, W, (s, d)),    B8_ROW(C, D, (s, d)),
      B8_ROW(T, B, (s, m, d)), B8_ROW(T, T, (s, m, d, n)), B8_ROW(T, W, (s, m, d)), B8_ROW(T, D, (s, m, d)),
      B8_ROW(W, B, (s, d)),    B8_ROW(W, T, (s, d, n)),    B8_ROW(W, W, (s, d)),    B8_ROW(W, D, (s, d)),
      B8_ROW(D, B, (s, d)),    B8_ROW(D, T, (s, d, n)),    B8_ROW(D, W, (s, d)),    B8_ROW(D, D, (s, d)),
#undef B8_ROW
  };
  for (const Row& row : kRows) {
    if (row.from == from && row.to == to) {
      row.call(prefix, s, m, d, n);
      return true;
    }
  }
  return false;
}

}  // namespace b8
