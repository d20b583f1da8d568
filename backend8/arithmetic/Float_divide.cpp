// The float divide unit (see Float_divide.h).
//
// The members with a float operand follow the common rule of Float_members.cpp: the second
// argument goes in first where it needs a conversion, and into a float result the integer
// operands are converted with the float movers. The signatures with two integer operands are all
// float divisions of both converted operands (the divisor first), except two constants, which fold
// with a divisor of 0 counted as 1.
//
// A float divided by a constant (Divide_FCF) has a path of its own: 0 gives 0.0, 0.5 becomes a
// multiplication by 2, and the powers of two from 2 to 2^22 subtract from the exponent byte alone,
// setting bit 2 of QB_SV7 and giving 0.0 when the exponent is smaller (dividing by 2 leaves an
// exponent of 0 at 0 and sets the bit); every other constant goes to QB_FLOAT_DIVIDE.
#include "backend8/arithmetic/Float_divide.h"

#include <cmath>
#include <iterator>
#include <string>

#include "backend8/arithmetic/Float_members.h"
#include "backend8/arithmetic/Float_multiply.h"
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
    {"BBF", K::Float_by_movers},
    {"BCF", K::Float_by_movers},
    {"BTF", K::Float_by_movers},
    {"BWF", K::Float_by_movers},
    {"BDF", K::Float_by_movers},
    {"CBF", K::Float_by_movers},
    {"CCF", K::Fold},
    {"CTF", K::Float_by_movers},
    {"CWF", K::Float_by_movers},
    {"CDF", K::Float_by_movers},
    {"TBF", K::Float_by_movers},
    {"TCF", K::Float_by_movers},
    {"TTF", K::Float_by_movers},
    {"TWF", K::Float_by_movers},
    {"TDF", K::Float_by_movers},
    {"WBF", K::Float_by_movers},
    {"WCF", K::Float_by_movers},
    {"WTF", K::Float_by_movers},
    {"WWF", K::Float_by_movers},
    {"WDF", K::Float_by_movers},
    {"DBF", K::Float_by_movers},
    {"DCF", K::Float_by_movers},
    {"DTF", K::Float_by_movers},
    {"DWF", K::Float_by_movers},
    {"DDF", K::Float_by_movers},
};

void Copy_upper_bytes(sv x, sv r) {
  for (int j = 3; j >= 1; --j) Move_BB(Byte_name(x, j), Byte_name(r, j));
}

int Power_of_two(double v) {
  for (int n = 1; n <= 22; ++n) {
    if (v == std::ldexp(1.0, n)) return n;
  }
  return 0;
}

// The float x divided by the constant k into the float r.
void Divide_by_constant(sv x, sv k, sv r) {
  const double v = Read_real_text(k);
  const bool in_place = Same_place(x, r);
  if (v == 0) {
    Move_CF("0", r);
    return;
  }
  if (v == 0.5) {
    Multiply_CFF("2", x, r);
    return;
  }
  const int n = Power_of_two(v);
  if (n == 0) {
    Request_float_divide();
    Load_QB_SV6_from_constant(k);
    Load_QB_SV5_from_float(x);
    Call_routine("QB_FLOAT_DIVIDE");
    Store_QB_SV5_to_float(r);
    return;
  }
  if (n == 1) {
    // Exponent - 1; an exponent of 0 (the value zero) stays 0 and is flagged.
    if (in_place) {
      Emit_MOVF(r, To_F);
      Emit_BTFSC("STATUS", 2);
      Emit_BSF("QB_SV7", 2);
      Emit_BTFSS("STATUS", 2);
      Emit_DECF(r, To_F);
      return;
    }
    Copy_upper_bytes(x, r);
    Emit_MOVF(x, To_W);
    Emit_BTFSC("STATUS", 2);
    Emit_BSF("QB_SV7", 2);
    Emit_BTFSS("STATUS", 2);
    Emit_DECF(x, To_W);
    Emit_MOVWF(r);
    return;
  }
  // Exponent - n; a borrow is an underflow: flag it and give 0.
  if (!in_place) Copy_upper_bytes(x, r);
  Emit_MOVLW(std::to_string(n));
  if (in_place) {
    Emit_SUBWF(r, To_F);
  } else {
    Emit_SUBWF(x, To_W);
  }
  Emit_pseudo_BC("$ + 6");
  Emit_BSF("QB_SV7", 2);
  if (in_place) {
    Emit_CLRF(r);
  } else {
    Move_CA("0");
    Emit_MOVWF(r);
  }
}

bool Own_path(sv signature, const Operation_places& q) {
  if (signature != "FCF") return false;
  Divide_by_constant(q.a, q.b, q.r);
  return true;
}

const Float_unit& Unit() {
  static const Float_unit unit{
      Operation_divide, "QB_FLOAT_DIVIDE", Request_float_divide, false, kRows, std::size(kRows), {},
      Own_path};
  return unit;
}

}  // namespace

void Request_float_divide() {
  Request_routine(Routine::QB_FLOAT_DIVIDE);
}

B8_FLOAT_SIGNATURES(B8_DEFINE_FLOAT_MEMBER, Divide)

}  // namespace b8
