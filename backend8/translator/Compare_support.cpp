// The shorthand of the compare emitters (see Compare_support.h): thin wrappers of the instruction
// emitters, the jump markers and the compare-label counter.
#include "backend8/translator/Compare_support.h"

#include <cctype>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"

namespace b8::cmp {

uint32_t Kb(uint32_t k, int i) {
  return (k >> (8 * i)) & 255u;
}

std::string Dec(int64_t value) {
  return std::to_string(value);
}

float Kf(sv text) {
  return Read_single_text(text);
}

bool Bank0() {
  return State.All_variables_in_bank_0;
}

std::string New_label() {
  ++State.Compare_label_counter;
  return "QBCPLBL" + std::to_string(State.Compare_label_counter);
}

void Local_label(sv label) {
  Emit_line(label);
  State.W_unknown = true;
}

void Jz(sv t) {
  Jump_on_bit(1, "STATUS", 2, t);
}
void Jnz(sv t) {
  Jump_on_bit(0, "STATUS", 2, t);
}
void Jc(sv t) {
  Jump_on_bit(1, "STATUS", 0, t);
}
void Jnc(sv t) {
  Jump_on_bit(0, "STATUS", 0, t);
}
void Jbs(sv reg, int bit, sv t) {
  Jump_on_bit(1, reg, bit, t);
}
void Jbc(sv reg, int bit, sv t) {
  Jump_on_bit(0, reg, bit, t);
}

void Guarded(sv before, sv reg, bool jump_form, const std::function<void()>& instruction, sv label) {
  if (Same_bank(before, reg)) {
    // The bank is selected before the skip (nothing when it already is), so that no bank switch
    // can stand between the skip and the instruction.
    Select_bank(reg);
    Emit_BTFSC("STATUS", 2);
    instruction();
    return;
  }
  std::string l = label.empty() ? New_label() : std::string(label);
  if (jump_form) {
    Jnz(l);
  } else {
    Emit_pseudo_BNZ(l);
  }
  instruction();
  Local_label(l);
  // The path that branched here still has the bank of the register before the instruction,
  // the one that fell through the bank of the instruction's register: no bank is known.
  Forget_bank();
}

void Constant_result(bool holds, sv t) {
  if (holds) Jump_after_bank_reset(t);
}

}  // namespace b8::cmp
