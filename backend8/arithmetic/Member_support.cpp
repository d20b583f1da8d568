// Helpers of the arithmetic members (see Member_support.h).
#include "backend8/arithmetic/Member_support.h"

#include "backend8/emit/Composite_moves.h"

#include "backend8/arithmetic/Integer_maths.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Instruction_emitters.h"

namespace b8 {

uint32_t Constant_bits(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  uint32_t v = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    v = v * 10u + static_cast<uint32_t>(text[i] - '0');
    ++i;
  }
  return negative ? 0u - v : v;
}

uint32_t Byte_of(uint32_t bits, int j) {
  return (bits >> (8 * j)) & 0xFFu;
}

std::string Signed_text(uint32_t bits) {
  return std::to_string(static_cast<int32_t>(bits));
}

std::string Unsigned_text(uint32_t bits) {
  return std::to_string(bits);
}

bool Same_place(std::string_view x, std::string_view y) {
  return Find_variable_address(x) == Find_variable_address(y);
}

void Select_bank_before_skip(std::string_view reg) {
  if (State.Pass_number == 4) Select_bank(reg);
}

void Bit_from_not_zero(std::string_view r, uint8_t p) {
  Select_bank_before_skip(r);
  Emit_SKPNZ();
  Emit_BCF(r, p);
  Emit_SKPZ();
  Emit_BSF(r, p);
}

void Store_W_result(char result, const Operation_places& q) {
  switch (result) {
    case 'B':
      Move_AB(q.r);
      break;
    case 'T':
      Move_AT(q.r, q.p);
      break;
    case 'W':
      Move_AW(q.r);
      break;
    case 'D':
      Move_AD(q.r);
      break;
    default:  // A
      break;
  }
}

void Store_constant_result(char result, std::string_view value, const Operation_places& q) {
  switch (result) {
    case 'A':
      Move_CA(value);
      break;
    case 'B':
      Move_CB(value, q.r);
      break;
    case 'T':
      Move_CT(value, q.r, q.p);
      break;
    case 'W':
      Move_CW(value, q.r);
      break;
    default:
      Move_CD(value, q.r);
      break;
  }
}

}  // namespace b8
