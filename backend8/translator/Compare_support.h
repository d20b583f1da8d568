#pragma once
// The helpers the compare members share beside the emitters of backend8/emit: the bytes of a
// constant, the compare labels, the jumps to the target on a STATUS bit, and the
// guarded instruction. The members call the emitters by their own names (Emit_MOVF, Jump, ...),
// so there is one name for each instruction.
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

// Byte i (0 lowest) of a constant's bits (`Constant_bits`).
uint32_t Kb(uint32_t k, int i);
std::string Dec(int64_t value);
// Two constant texts as 32-bit floating-point numbers.
float Kf(sv text);

// True when every variable lies in bank 0 (the bank-0 forms).
bool Bank0();

// A fresh compare label: the counter goes up by one, then "QBCPLBL" + its value.
std::string New_label();
// The label line of a local label (W's content unknown from here).
void Local_label(sv label);

// Jumps to the target through `Jump_on_bit` on STATUS: Z set / clear, C set / clear.
void Jz(sv t);
void Jnz(sv t);
void Jc(sv t);
void Jnc(sv t);
// Jump when the bit is set / clear.
void Jbs(sv reg, int bit, sv t);
void Jbc(sv reg, int bit, sv t);

// An instruction that must run only when Z is set: a Btfsc STATUS,2 before it when no bank
// switch stands between the register before it and its own, otherwise a branch over it (Emit_pseudo_BNZ, or
// Jnz when `jump_form`) to `label` (a fresh label when empty), written after it.
void Guarded(sv before, sv reg, bool jump_form, const std::function<void()>& instruction, sv label = {});

// Constant against constant: `Jump_after_bank_reset` to the target when the relation holds.
void Constant_result(bool holds, sv t);

}  // namespace b8::cmp
