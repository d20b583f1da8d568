// The common engine of the float units (see Float_members.h).
//
// A member with a float operand: the request flag of QB_FLOAT_SIGN_32 when the result is not a
// float, the unit's request setter, the two arguments into QB_SV5 and QB_SV6, the call of the
// unit's routine, and the store of QB_SV5 by the result's kind (through QB_FLOAT_SIGN_32 for an
// integer result: cut toward zero, then truncated to the result's width). Every conversion of a
// byte, bit, word or dword passes through QB_SV5, so where the second argument needs one it is
// loaded first.
#include "backend8/arithmetic/Float_members.h"

#include <string>

#include "backend8/arithmetic/Member_support.h"
#include "backend8/arithmetic/Operation_tables.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Jump_markers.h"
#include "platform/DelphiText.h"

namespace b8 {

namespace {

using sv = std::string_view;

constexpr sv QB_SV6 = "QB_SV6";

// An argument into QB_SV5 by its letter (the loaders of the emitter layer).
void Load_SV5(char letter, sv name, uint8_t bit) {
  switch (letter) {
    case 'B':
      Load_QB_SV5_from_byte(name);
      break;
    case 'T':
      Load_QB_SV5_from_bit(name, bit);
      break;
    case 'W':
      Load_QB_SV5_from_word(name);
      break;
    case 'D':
      Load_QB_SV5_from_dword(name);
      break;
    case 'C':
      Load_QB_SV5_from_constant(name);
      break;
    default:  // F
      Load_QB_SV5_from_float(name);
      break;
  }
}

// An argument into QB_SV6 (a conversion passes through QB_SV5 and overwrites it).
void Load_SV6(char letter, sv name, uint8_t bit) {
  switch (letter) {
    case 'B':
      Load_QB_SV6_from_byte(name);
      break;
    case 'T':
      Load_QB_SV6_from_bit(name, bit);
      break;
    case 'W':
      Load_QB_SV6_from_word(name);
      break;
    case 'D':
      Load_QB_SV6_from_dword(name);
      break;
    case 'C':
      Load_QB_SV6_from_constant(name);
      break;
    default:  // F
      Load_QB_SV6_from_float(name);
      break;
  }
}

// An argument into QB_SV5 or QB_SV6 through the float movers (the division into a float): a
// constant by the constant loader, a float by the float loader.
void Move_into(char letter, sv name, uint8_t bit, sv argument) {
  const bool sv5 = argument == QB_SV5;
  switch (letter) {
    case 'B':
      Move_BF(name, argument);
      break;
    case 'T':
      Move_TF(name, bit, argument);
      break;
    case 'W':
      Move_WF(name, argument);
      break;
    case 'D':
      Move_DF(name, argument);
      break;
    case 'C':
      if (sv5) {
        Load_QB_SV5_from_constant(name);
      } else {
        Load_QB_SV6_from_constant(name);
      }
      break;
    default:  // F
      if (sv5) {
        Load_QB_SV5_from_float(name);
      } else {
        Load_QB_SV6_from_float(name);
      }
      break;
  }
}

// The float in QB_SV5 into the result, by the result's letter.
void Store_result(char letter, sv r, uint8_t p) {
  if (letter == 'F') {
    Store_QB_SV5_to_float(r);
    return;
  }
  Call_routine("QB_FLOAT_SIGN_32");
  switch (letter) {
    case 'B':
      Store_float_conversion_result_to_byte(r);
      break;
    case 'T':
      Store_float_conversion_result_to_bit(r, p);
      break;
    case 'W':
      Store_float_conversion_result_to_word(r);
      break;
    case 'D':
      Store_float_conversion_result_to_dword(r);
      break;
    default:  // A: W holds the least significant byte
      Store_float_conversion_result_to_W();
      break;
  }
}

Operation_places Exchanged(const Operation_places& q) {
  return Operation_places{q.b, q.m, q.a, q.n, q.r, q.p};
}

std::string Signature(char x, char y, char z) {
  return std::string{x, y, z};
}

bool Is_integer_letter(char c) {
  return c == 'B' || c == 'T' || c == 'W' || c == 'D';
}

void Float_operand_member(const Float_unit& unit, sv sig, const Operation_places& q) {
  const char x = sig[0], y = sig[1], z = sig[2];
  // A float first operand beside another kind: the exchanging units call the member with the
  // float in second place.
  if (unit.exchanges_operands && x == 'F' && y != 'F') {
    Float_member(unit, Signature(y, x, z), Exchanged(q));
    return;
  }
  if (z != 'F') Request_routine(Routine::QB_FLOAT_SIGN_32);
  unit.request();
  const bool loads_second_first =
      unit.operation == Operation_subtraction || unit.operation == Operation_divide;
  const bool divide_into_float = unit.operation == Operation_divide && z == 'F';
  if (y == 'F') {
    if (divide_into_float && Is_integer_letter(x)) {
      Load_QB_SV6_from_float(q.b);
      Move_into(x, q.a, q.n, QB_SV5);
    } else {
      Load_SV5(x, q.a, q.n);
      Load_SV6('F', q.b, q.m);
    }
  } else if (loads_second_first) {  // F Y Z
    if (divide_into_float) {
      Move_into(y, q.b, q.m, QB_SV6);
    } else {
      Load_SV6(y, q.b, q.m);
    }
    Load_SV5('F', q.a, q.n);
  }
  Call_routine(unit.routine);
  Store_result(z, q.r, q.p);
}

void Float_routine_with_loads(const Float_unit& unit, Float_row_kind kind, const Operation_places& q, char x,
                              char y) {
  unit.request();
  switch (kind) {
    case Float_row_kind::Float_first_second:
      Load_SV5(x, q.a, q.n);
      Load_SV6(y, q.b, q.m);
      break;
    case Float_row_kind::Float_second_first:
      Load_SV5(y, q.b, q.m);
      Load_SV6(x, q.a, q.n);
      break;
    case Float_row_kind::Float_second_then_first:
      Load_SV6(y, q.b, q.m);
      Load_SV5(x, q.a, q.n);
      break;
    default:  // Float_by_movers
      Move_into(y, q.b, q.m, QB_SV6);
      Move_into(x, q.a, q.n, QB_SV5);
      break;
  }
  Call_routine(unit.routine);
  Store_QB_SV5_to_float(q.r);
}

void Float_result_member(const Float_unit& unit, sv sig, const Operation_places& q) {
  for (const Member_rule& mirror : unit.mirrors) {
    if (Member_signature(mirror.member) == sig) {
      Float_member(unit, Member_signature(mirror.partner), Exchanged(q));
      return;
    }
  }
  const Float_row* row = nullptr;
  for (size_t i = 0; i < unit.row_count; ++i) {
    if (unit.rows[i].signature == sig) row = &unit.rows[i];
  }
  if (row == nullptr) return;  // not a member of this unit
  switch (row->kind) {
    case Float_row_kind::Convert: {
      Request_routine(row->conversion);
      const Operation_places into_sv5{q.a, q.n, q.b, q.m, QB_SV5, 0};
      Call_member(Integer_members(unit.operation), row->other, into_sv5);
      Call_routine(Routine_name(row->conversion));
      Store_QB_SV5_to_float(q.r);
      return;
    }
    case Float_row_kind::Fold:
      Fold_float_constants(unit.operation, q.a, q.b, q.r);
      return;
    case Float_row_kind::Error:
      Report_error_code(row->error);
      return;
    default:
      Float_routine_with_loads(unit, row->kind, q, sig[0], sig[1]);
      return;
  }
}

}  // namespace

void Float_member(const Float_unit& unit, sv sig, const Operation_places& q) {
  if (sig.size() != 3) return;
  if (unit.own_path != nullptr && unit.own_path(sig, q)) return;
  if (sig[0] == 'F' || sig[1] == 'F') {
    Float_operand_member(unit, sig, q);
  } else {
    Float_result_member(unit, sig, q);
  }
}

void Fold_float_constants(int32_t operation, sv k, sv l, sv r) {
  const double x = Read_real_text(k);
  const double y = Read_real_text(l);
  long double result = 0;
  if (operation == Operation_multiply) {
    result = static_cast<long double>(x * y);
  } else {
    const float fx = static_cast<float>(x);
    float fy = static_cast<float>(y);
    float f = 0;
    if (operation == Operation_addition) {
      f = fx + fy;
    } else if (operation == Operation_subtraction) {
      f = fx - fy;
    } else {
      if (fy == 0.0f) fy = 1.0f;
      f = fx / fy;
    }
    result = static_cast<long double>(f);
  }
  Move_CF_by_bytes(plat::FloatToStrGeneral(result, 15), r);
}

}  // namespace b8
