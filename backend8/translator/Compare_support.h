#pragma once
// The helpers the compare members share beside the emitters of backend8/emit: the compare
// labels, the guarded instruction and the constant-against-constant result. The members call the
// emitters and operand helpers by their own names (Emit_MOVF, Jump_on_bit, Byte_of, ...), so there
// is one name for each instruction and each operand.
//
// The design choice a reader needs: a local label that paths reach with different banks is
// written by `Local_label`, which also forgets W's content; the member then resets the bank
// itself (`Force_reset_bank` or `Reset_bank`), as its sequence says.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace b8::cmp {

using sv = std::string_view;

// True when every variable lies in bank 0 (the bank-0 forms).
bool Bank0();

// A fresh compare label: the counter goes up by one, then "QBCPLBL" + its value.
std::string New_label();
// The label line of a local label (W's content unknown from here).
void Local_label(sv label);

// An instruction that must run only when Z is set: a Btfsc STATUS,2 before it when no bank
// switch stands between the register before it and its own, otherwise a branch over it (Emit_pseudo_BNZ, or
// Jump_on_bit on a clear Z when `jump_form`) to `label` (a fresh label when empty), written after it.
void Guarded(sv before, sv reg, bool jump_form, const std::function<void()>& instruction, sv label = {});

// Constant against constant: `Jump_after_bank_reset` to the target when the relation holds.
void Constant_result(bool holds, sv t);

}  // namespace b8::cmp
