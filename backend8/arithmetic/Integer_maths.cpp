// The operation dispatcher, the signature letters, the byte-name builders, the constant splitter
// and the local-label maker (see Integer_maths.h). The unary members are in
// Integer_maths_unary.cpp.
//
// The dispatcher works on the operation globals of `State` and changes only the two operand name
// buffers and the first two letters of `Operand_signature` (constant folding); it then calls one
// member through the tables of Operation_tables.h, with the places copied out of the globals, so
// that nothing a member does to the globals can change the names it was given.
#include "backend8/arithmetic/Integer_maths.h"

#include <string>

#include "backend8/arithmetic/Member_support.h"
#include "backend8/arithmetic/Operation_tables.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Output_gates.h"

namespace b8 {

// --- Constant folding ---

namespace {

char Letter_of(const std::string& letter_text) {
  return letter_text.empty() ? '?' : letter_text[0];
}

// The row of the folding tables that the partner's letter selects: a negated or complemented
// partner is folded itself and counts as a constant; a letter without a row gives 0.
char Folding_row(char partner) {
  switch (partner) {
    case 'B':
    case 'T':
    case 'W':
    case 'D':
    case 'F':
    case 'C':
      return partner;
    case 'S':
    case 'N':
      return 'C';
    default:
      return 0;
  }
}

// The value of a negated constant (the text is its magnitude) beside a partner of the row.
uint32_t Negated_value(uint32_t v, char row) {
  switch (row) {
    case 'B':
    case 'T':
      return 256u - v;
    case 'W':
      return 65536u - v;
    case 'D':
    case 'F':
      return 0u - v;
    default:  // 'C': the width follows the constant's own size
      if (v <= 255u) return 256u - v;
      if (v <= 65535u) return 65536u - v;
      return 0u - v;
  }
}

// The value of a complemented constant (the text is the value before the complement).
uint32_t Complemented_value(uint32_t v, char row) {
  switch (row) {
    case 'B':
    case 'T':
      return ~v & 255u;
    case 'W':
      return ~v & 65535u;
    default:
      return ~v;
  }
}

// Folds one operand: its text gets the new value as signed decimal text (a partner without a
// row leaves it as it was) and its signature letter becomes C.
void Fold_operand(std::string& name, size_t letter_place, char partner, bool negated) {
  const char row = Folding_row(partner);
  if (row != 0) {
    const uint32_t v = Constant_bits(name);
    name = Signed_text(negated ? Negated_value(v, row) : Complemented_value(v, row));
  }
  if (State.Operand_signature.size() > letter_place) State.Operand_signature[letter_place] = 'C';
}

void Fold_constants() {
  Backend_state& s = State;
  const char l1 = Letter_of(s.Operand1_letter);
  const char l2 = Letter_of(s.Operand2_letter);
  // Negated constants: operand 1 first, otherwise operand 2.
  if (l1 == 'S') {
    Fold_operand(s.Operand1_name, 0, l2, true);
  } else if (l2 == 'S') {
    Fold_operand(s.Operand2_name, 1, l1, true);
  }
  // Complemented constants, the same way. Beside a negated constant the partner row is C, so that
  // a negated and a complemented constant are both folded; two of a kind leave one of them
  // unfolded, and the signature then matches nothing.
  if (l1 == 'N') {
    Fold_operand(s.Operand1_name, 0, l2, false);
  } else if (l2 == 'N') {
    Fold_operand(s.Operand2_name, 1, l1, false);
  }
}

bool Has_float_operand(std::string_view sig) {
  return sig[0] == 'F' || sig[1] == 'F';
}

// AND into a float is translated for the 15 signatures whose first letter is T, W or D (the
// second an integer letter); every other AND with a float letter is refused.
bool Float_and_translated(std::string_view sig) {
  return sig[2] == 'F' && (sig[0] == 'T' || sig[0] == 'W' || sig[0] == 'D') && sig[1] != 'F';
}

}  // namespace

void Dispatch_operation() {
  Fold_constants();
  Backend_state& s = State;
  const std::string signature = s.Operand_signature;
  if (Signature_index(signature) < 0) {
    Report_error(1, "Unrecognised, or Unsupported Expression ");
    return;
  }
  const int32_t code = s.Operation_code;
  const bool integer = Is_integer_signature(signature);
  switch (code) {
    case Operation_addition:
    case Operation_subtraction:
    case Operation_divide:
    case Operation_multiply:
      break;
    case Operation_modulus:
    case Operation_or:
    case Operation_xor:
    case Operation_shiftleft:
    case Operation_shiftright:
      if (Has_float_operand(signature)) {
        if (code == Operation_modulus) Report_error_code(52);
        if (code == Operation_shiftleft) Report_error_code(55);
        if (code == Operation_shiftright) Report_error_code(56);
        if (code == Operation_or) Report_error(9, "BITWISE OR");
        if (code == Operation_xor) Report_error(9, "BITWISE XOR");
        return;
      }
      break;
    case Operation_and:
      if (!integer && !Float_and_translated(signature)) {
        Report_error(9, "BITWISE AND");
        return;
      }
      break;
    default:
      return;  // no operation
  }
  // The places, copied: the member gets them as they stand now.
  const std::string a = s.Operand1_name;
  const std::string b = s.Operand2_name;
  const std::string r = s.Result_name;
  const Operation_places places{a, s.Operand1_bit, b, s.Operand2_bit, r, s.Result_bit};
  Call_member(integer ? Integer_members(code) : Float_members(code), signature, places);
}

// --- Constant parts and local labels ---

int64_t Constant_low_part = 0;
int64_t Constant_high_part = 0;
std::string Constant_low_text;
std::string Constant_high_text;
std::array<std::string, 6> Local_labels;

void Split_word_constant(std::string_view text) {
  const uint32_t v = Constant_bits(text);
  Constant_high_part = static_cast<int64_t>(v >> 8);
  Constant_low_part = static_cast<int64_t>(v & 255u);
  Constant_high_text = Signed_text(v >> 8);
  Constant_low_text = Signed_text(v & 255u);
}

void Make_local_labels(uint8_t count) {
  for (std::string& label : Local_labels) label = "E@LB";
  for (uint8_t k = 1; k <= 6; ++k) {
    if (count < k) break;
    Local_labels[k - 1u] += std::to_string(State.Label_counter);
    ++State.Label_counter;
  }
}

}  // namespace b8
