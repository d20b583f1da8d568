#pragma once
// The common engine of the float units. Every float member hands its places to `Float_member`
// with the description of its unit (`Float_unit`): which operation it is, which run-time routine
// does the float work and how its request flag is set, whether the operands may be exchanged, and
// the unit's own table of the signatures with two integer operands and a float result.
//
// The design choice a reader needs: the members with a float operand follow one rule that
// differs between the units only in a few named places (exchanging units swap a float first
// operand to the second place, subtraction and division load the second argument first, division
// into a float converts integers with the float movers, and two members multiply or divide by a
// constant on the exponent), so that rule is written once here. The signatures with two integer
// operands differ from unit to unit; each unit states them as rows of a table, and those that are
// another of its members with the operands exchanged as mirror rows.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "backend8/arithmetic/Member_rules.h"
#include "backend8/arithmetic/Member_signatures.h"
#include "backend8/driver/Backend_state.h"

namespace b8 {

// How a member with two integer operands and a float result does its work.
enum class Float_row_kind {
  Convert,                  // the integer member of `other` into QB_SV5, then the conversion routine
  Float_first_second,       // float routine: operand 1 into QB_SV5, then operand 2 into QB_SV6
  Float_second_first,       // float routine: operand 2 into QB_SV5, then operand 1 into QB_SV6
  Float_second_then_first,  // float routine: operand 2 into QB_SV6 first, then operand 1 into QB_SV5
  Float_by_movers,          // float routine: operand 2, then operand 1, through the float movers
  Fold,                     // two constants computed at generation time
  Error,                    // reports `error` and emits nothing
};

struct Float_row {
  std::string_view signature;
  Float_row_kind kind;
  std::string_view other = {};                   // the integer signature of Convert
  Routine conversion = Routine::QB_INT32_FLOAT;  // for Convert
  int error = 0;                                 // for Error
};

struct Float_unit {
  int32_t operation;         // operation code (Operation_tables.h)
  std::string_view routine;  // the float routine of the arithmetic units, empty otherwise
  void (*request)();         // its request setter
  bool exchanges_operands;   // addition and multiplication
  const Float_row* rows;     // the signatures with two integer operands
  size_t row_count;
  // The signatures with two integer operands that are another member of the unit with the
  // operands exchanged: rule rows in the form of the integer units (Member_rules.h).
  std::span<const Member_rule> mirrors = {};
  // A member with a path of its own (multiplication by a constant, division by a constant):
  // returns true when it has handled the signature.
  bool (*own_path)(std::string_view signature, const Operation_places& places) = nullptr;
};

// The member of the unit for the signature, with its places.
void Float_member(const Float_unit& unit, std::string_view signature, const Operation_places& places);

// Two constants folded at generation time: the result as decimal text of 15 significant digits
// into the float result, byte by byte. Multiplication in double precision, the others in single
// precision; a divisor that is zero counts as 1.
void Fold_float_constants(int32_t operation, std::string_view k, std::string_view l, std::string_view r);

}  // namespace b8

// Defines the member of a float unit for one signature (`unit` names the unit's description).
#define B8_DEFINE_FLOAT_MEMBER(WORD, X, Y, Z)           \
  void WORD##_##X##Y##Z(B8_PARAMS(X, Y, Z)) {           \
    Float_member(Unit(), #X #Y #Z, B8_PLACES(X, Y, Z)); \
  }
