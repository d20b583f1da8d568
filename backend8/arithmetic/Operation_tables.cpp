// The member tables of the operation units (see Operation_tables.h), built once from the
// signature lists, and the signature index.
#include "backend8/arithmetic/Operation_tables.h"

#include "backend8/arithmetic/Float_addition.h"
#include "backend8/arithmetic/Float_and.h"
#include "backend8/arithmetic/Float_divide.h"
#include "backend8/arithmetic/Float_modulus.h"
#include "backend8/arithmetic/Float_multiply.h"
#include "backend8/arithmetic/Float_or.h"
#include "backend8/arithmetic/Float_shiftleft.h"
#include "backend8/arithmetic/Float_shiftright.h"
#include "backend8/arithmetic/Float_subtraction.h"
#include "backend8/arithmetic/Float_xor.h"
#include "backend8/arithmetic/Integer_addition.h"
#include "backend8/arithmetic/Integer_and.h"
#include "backend8/arithmetic/Integer_divide.h"
#include "backend8/arithmetic/Integer_modulus.h"
#include "backend8/arithmetic/Integer_multiply.h"
#include "backend8/arithmetic/Integer_or.h"
#include "backend8/arithmetic/Integer_shiftleft.h"
#include "backend8/arithmetic/Integer_shiftright.h"
#include "backend8/arithmetic/Integer_subtraction.h"
#include "backend8/arithmetic/Integer_xor.h"
#include "backend8/arithmetic/Member_support.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"

namespace b8 {

namespace {

int Operand_digit(char c) {
  switch (c) {
    case 'B':
      return 0;
    case 'C':
      return 1;
    case 'T':
      return 2;
    case 'W':
      return 3;
    case 'D':
      return 4;
    case 'F':
      return 5;
    default:
      return -1;
  }
}

int Result_digit(char c) {
  return c == 'A' ? 0 : c == 'B' ? 1 : c == 'T' ? 2 : c == 'W' ? 3 : c == 'D' ? 4 : c == 'F' ? 5 : -1;
}

// The float tables, one function per unit so that each list expands in one place.
#define B8_FLOAT_TABLE(WORD, LIST)             \
  const Member_table& Float_##WORD##_table() { \
    static const Member_table t = [] {         \
      Member_table table{};                    \
      LIST(B8_TABLE_ENTRY, WORD)               \
      return table;                            \
    }();                                       \
    return t;                                  \
  }

B8_FLOAT_TABLE(Addition, B8_FLOAT_SIGNATURES)
B8_FLOAT_TABLE(Subtraction, B8_FLOAT_SIGNATURES)
B8_FLOAT_TABLE(Divide, B8_FLOAT_SIGNATURES)
B8_FLOAT_TABLE(Multiply, B8_FLOAT_SIGNATURES)
B8_FLOAT_TABLE(Modulus, B8_FLOAT_RESULT_SIGNATURES)
B8_FLOAT_TABLE(And, B8_FLOAT_AND_SIGNATURES)
B8_FLOAT_TABLE(Or, B8_FLOAT_RESULT_SIGNATURES)
B8_FLOAT_TABLE(Xor, B8_FLOAT_RESULT_SIGNATURES)
B8_FLOAT_TABLE(Shiftleft, B8_FLOAT_RESULT_SIGNATURES)
B8_FLOAT_TABLE(Shiftright, B8_FLOAT_RESULT_SIGNATURES)

#undef B8_FLOAT_TABLE

const Member_table& Empty_table() {
  static const Member_table t{};
  return t;
}

}  // namespace

int Signature_index(std::string_view signature) {
  if (signature.size() != 3) return -1;
  int x = Operand_digit(signature[0]);
  int y = Operand_digit(signature[1]);
  int z = Result_digit(signature[2]);
  if (x < 0 || y < 0 || z < 0) return -1;
  return x * 36 + y * 6 + z;
}

bool Is_integer_signature(std::string_view signature) {
  return Signature_index(signature) >= 0 && signature.find('F') == std::string_view::npos;
}

std::string_view Member_word(int32_t code) {
  switch (code) {
    case Operation_addition:
      return "Addition";
    case Operation_subtraction:
      return "Subtraction";
    case Operation_divide:
      return "Divide";
    case Operation_modulus:
      return "Modulus";
    case Operation_multiply:
      return "Multiply";
    case Operation_and:
      return "And";
    case Operation_or:
      return "Or";
    case Operation_xor:
      return "Xor";
    case Operation_shiftleft:
      return "Shiftleft";
    case Operation_shiftright:
      return "Shiftright";
    default:
      return {};
  }
}

const Member_table& Integer_members(int32_t code) {
  switch (code) {
    case Operation_addition:
      return Addition_members();
    case Operation_subtraction:
      return Subtraction_members();
    case Operation_divide:
      return Divide_members();
    case Operation_modulus:
      return Modulus_members();
    case Operation_multiply:
      return Multiply_members();
    case Operation_and:
      return And_members();
    case Operation_or:
      return Or_members();
    case Operation_xor:
      return Xor_members();
    case Operation_shiftleft:
      return Shiftleft_members();
    case Operation_shiftright:
      return Shiftright_members();
    default:
      return Empty_table();
  }
}

const Member_table& Float_members(int32_t code) {
  switch (code) {
    case Operation_addition:
      return Float_Addition_table();
    case Operation_subtraction:
      return Float_Subtraction_table();
    case Operation_divide:
      return Float_Divide_table();
    case Operation_modulus:
      return Float_Modulus_table();
    case Operation_multiply:
      return Float_Multiply_table();
    case Operation_and:
      return Float_And_table();
    case Operation_or:
      return Float_Or_table();
    case Operation_xor:
      return Float_Xor_table();
    case Operation_shiftleft:
      return Float_Shiftleft_table();
    case Operation_shiftright:
      return Float_Shiftright_table();
    default:
      return Empty_table();
  }
}

bool Call_member(const Member_table& table, std::string_view signature, const Operation_places& places) {
  int i = Signature_index(signature);
  if (i < 0) return false;
  const Member_entry& e = table[static_cast<size_t>(i)];
  if (e.Empty()) return false;
  Operation_places w = places;
  if (e.widen_first) {
    Move_TB(w.a, w.n, QB_SV5);
    w.a = QB_SV5;
    w.n = 0;
  }
  if (e.widen_second) {
    const std::string_view scratch = e.widen_first ? QB_SV5H : QB_SV5;
    Move_TB(w.b, w.m, scratch);
    w.b = scratch;
    w.m = 0;
  }
  const Operation_places q = e.exchanged ? Operation_places{w.b, w.m, w.a, w.n, w.r, w.p} : w;
  if (e.call != nullptr) {
    e.call(q);
  } else {
    e.generator(e.signature, q);
  }
  if (e.store_w) Emit_MOVWF(places.r);
  return true;
}

}  // namespace b8
