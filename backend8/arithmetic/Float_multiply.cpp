// The float multiply unit (see Float_multiply.h).
//
// The members with a float operand follow the common rule of Float_members.cpp (a float first
// operand beside another kind is exchanged into second place), except the multiplication of a
// float by a constant (Multiply_CFF, and Multiply_FCF through the exchange): 1 is a copy, 0.5 and
// 0.25 become divisions by 2 and 4, and the powers of two from 2 to 2^22 add to the exponent byte
// alone, setting bit 1 of QB_SV7 and leaving the exponent at 255 when the sum carries out of the
// byte; every other constant goes to QB_FLOAT_MULTIPLY.
//
// One addition to the plain exponent sequences: an exponent byte of 0 is the value zero, which a
// power of two must leave at zero. The sequences therefore load the exponent into W first and
// skip the step on it when it is 0, so that 0.0 times 2 stays 0.0 instead of becoming the
// smallest normal number.
#include "backend8/arithmetic/Float_multiply.h"

#include <cmath>
#include <iterator>
#include <string>

#include "backend8/arithmetic/Float_divide.h"
#include "backend8/arithmetic/Float_members.h"
#include "backend8/arithmetic/Integer_maths.h"
#include "backend8/arithmetic/Member_support.h"
#include "backend8/arithmetic/Operation_tables.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"

namespace b8 {

namespace {

using K = Float_row_kind;
using sv = std::string_view;

// The signatures with two integer operands and a float result.
constexpr Float_row kRows[] = {
    {"BBF", K::Convert, "BBW", Routine::QB_U16_FLOAT},
    {"BCF", K::Float_first_second},
    {"BTF", K::Convert, "BTW", Routine::QB_U16_FLOAT},
    {"BWF", K::Convert, "BWD", Routine::QB_INT32_FLOAT},
    {"BDF", K::Convert, "BDD", Routine::QB_INT32_FLOAT},
    {"CCF", K::Fold},
    {"CTF", K::Float_second_first},
    {"CWF", K::Float_second_first},
    {"CDF", K::Float_second_first},
    {"TTF", K::Convert, "TTB", Routine::QB_U8_FLOAT},
    {"TWF", K::Convert, "TWW", Routine::QB_U16_FLOAT},
    {"TDF", K::Convert, "TDD", Routine::QB_INT32_FLOAT},
    {"WWF", K::Convert, "WWD", Routine::QB_INT32_FLOAT},
    {"WDF", K::Convert, "WDD", Routine::QB_INT32_FLOAT},
    {"DBF", K::Convert, "DBD", Routine::QB_INT32_FLOAT},
    {"DTF", K::Convert, "DTD", Routine::QB_INT32_FLOAT},
    {"DWF", K::Convert, "DWD", Routine::QB_INT32_FLOAT},
    {"DDF", K::Convert, "DDD", Routine::QB_INT32_FLOAT},
};

// The signatures that are another member with the operands exchanged.
constexpr Member_rule kMirrors[] = {
    Mirror("Multiply_CBF", "Multiply_BCF"), Mirror("Multiply_TBF", "Multiply_BTF"),
    Mirror("Multiply_TCF", "Multiply_CTF"), Mirror("Multiply_WBF", "Multiply_BWF"),
    Mirror("Multiply_WCF", "Multiply_CWF"), Mirror("Multiply_WTF", "Multiply_TWF"),
    Mirror("Multiply_DCF", "Multiply_CDF"),
};

// The three upper bytes of the float operand into the result's, highest first.
void Copy_upper_bytes(sv x, sv r) {
  for (int j = 3; j >= 1; --j) Move_BB(Byte_name(x, j), Byte_name(r, j));
}

// The power n (1 to 22) when v is 2^n, else 0.
int Power_of_two(double v) {
  for (int n = 1; n <= 22; ++n) {
    if (v == std::ldexp(1.0, n)) return n;
  }
  return 0;
}

// Constant k times the float x into the float r.
void Multiply_by_constant(sv k, sv x, sv r) {
  const double v = Read_real_text(k);
  const bool in_place = Same_place(x, r);
  if (v == 0.25) {
    Divide_FCF(x, "4", r);
    return;
  }
  if (v == 0.5) {
    Divide_FCF(x, "2", r);
    return;
  }
  if (v == 1) {
    if (in_place) return;
    Copy_upper_bytes(x, r);
    Move_BB(x, r);
    return;
  }
  const int n = Power_of_two(v);
  if (n == 0) {
    Request_float_multiply();
    Load_QB_SV5_from_constant(k);
    Load_QB_SV6_from_float(x);
    Call_routine("QB_FLOAT_MULTIPLY");
    Store_QB_SV5_to_float(r);
    return;
  }
  if (!in_place) Copy_upper_bytes(x, r);
  if (n == 1) {
    // Exponent + 1; an exponent of 255 overflows: flag it and keep 255. Zero stays zero.
    Emit_MOVF(x, To_W);
    Emit_BTFSS("STATUS", 2);
    Emit_INCFSZ(x, To_W);
    Emit_pseudo_BRA("$ + 6");
    Emit_BSF("QB_SV7", 1);
    Emit_MOVF(x, To_W);
    Emit_MOVWF(r);
    return;
  }
  // Exponent + n; a carry out of the byte is an overflow: flag it and give 255. Zero stays zero.
  Emit_CLRC();
  Emit_MOVF(x, To_W);
  Emit_BTFSS("STATUS", 2);
  Emit_ADDLW(std::to_string(n));
  Emit_pseudo_BNC("$ + 6");
  Emit_BSF("QB_SV7", 1);
  Emit_MOVLW("255");
  Emit_MOVWF(r);
}

bool Own_path(sv signature, const Operation_places& q) {
  if (signature != "CFF") return false;
  Multiply_by_constant(q.a, q.b, q.r);
  return true;
}

const Float_unit& Unit() {
  static const Float_unit unit{Operation_multiply,
                               "QB_FLOAT_MULTIPLY",
                               Request_float_multiply,
                               true,
                               kRows,
                               std::size(kRows),
                               kMirrors,
                               Own_path};
  return unit;
}

}  // namespace

void Request_float_multiply() {
  Request_routine(Routine::QB_FLOAT_MULTIPLY);
}

B8_FLOAT_SIGNATURES(B8_DEFINE_FLOAT_MEMBER, Multiply)

}  // namespace b8
