// The compare members' shared helpers (see Compare_support.h): the compare-label counter, the
// guarded instruction and the constant result.
#include "backend8/translator/Compare_support.h"

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"

namespace b8::cmp {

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
    Jump_on_bit(0, "STATUS", 2, l);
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
