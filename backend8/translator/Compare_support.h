#pragma once
// The shorthand the compare emitters are written in: byte names, the bytes of a constant, the
// compare labels, the jumps to the target and to local labels, and the guarded instruction. Each
// helper is one call (or a fixed pair of calls) of the emitters of backend8/emit, so a member's
// body reads like its instruction sequence.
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

// Byte names: x, xH, xHH, xHHH.
std::string H(sv x);
std::string HH(sv x);
std::string HHH(sv x);

// A constant text read as a signed 32-bit decimal number (optional sign, digits, reading stops at
// the first other character), in its two's-complement form.
uint32_t K(sv text);
// Byte i (0 lowest) of the constant.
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
// `Jump_after_bank_reset` and `Jump`.
void Always(sv t);
void Goto(sv t);
// The pseudo branches to a local label.
void Bra(sv l);
void Bz(sv l);
void Bnz(sv l);
void FRB();
void RB();

// Register and literal instructions: W = destination 0, F = destination 1.
inline constexpr int W = 0;
inline constexpr int F = 1;
void Movf(sv x, int d);
void Subwf(sv x, int d);
void Subwfb(sv x, int d);
void Xorwf(sv x, int d);
void Iorwf(sv x, int d);
void Incf(sv x, int d);
void Decf(sv x, int d);
void Movwf(sv x);
void Cpfseq(sv x);
void Cpfslt(sv x);
void Cpfsgt(sv x);
void Tstfsz(sv x);
void Incfsz(sv x);  // destination W
void Decfsz(sv x);
void Infsnz(sv x);
void Btfsc(sv x, int bit);  // after bank select
void Btfss(sv x, int bit);
void Btfsc_Z();  // Btfsc STATUS,2 without a bank selection
void Movlw(sv k);
void Movlw(int64_t k);
void Sublw(int64_t k);
void Xorlw(int64_t k);
void Addlw(int64_t k);
void Andlw(int64_t k);
void Clrw();
void Setc();

// An instruction that must run only when Z is set: a Btfsc STATUS,2 before it when no bank
// switch stands between the register before it and its own, otherwise a branch over it (Bnz, or
// Jnz when `jump_form`) to `label` (a fresh label when empty), written after it.
void Guarded(sv before, sv reg, bool jump_form, const std::function<void()>& instruction, sv label = {});

// Constant against constant: `Always` when the relation holds.
void Constant_result(bool holds, sv t);

}  // namespace b8::cmp
