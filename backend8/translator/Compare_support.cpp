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

std::string H(sv x) {
  return std::string(x) + "H";
}
std::string HH(sv x) {
  return std::string(x) + "HH";
}
std::string HHH(sv x) {
  return std::string(x) + "HHH";
}

uint32_t K(sv text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  uint32_t value = 0;  // wraps modulo 2^32, as a 32-bit reading does
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
    ++i;
  }
  return negative ? 0u - value : value;
}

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
void Always(sv t) {
  Jump_after_bank_reset(t);
}
void Goto(sv t) {
  Jump(t);
}
void Bra(sv l) {
  Emit_pseudo_BRA(l);
}
void Bz(sv l) {
  Emit_pseudo_BZ(l);
}
void Bnz(sv l) {
  Emit_pseudo_BNZ(l);
}
void FRB() {
  Force_reset_bank();
}
void RB() {
  Reset_bank();
}

void Movf(sv x, int d) {
  Emit_MOVF(x, d);
}
void Subwf(sv x, int d) {
  Emit_SUBWF(x, d);
}
void Subwfb(sv x, int d) {
  Emit_SUBWFB(x, d);
}
void Xorwf(sv x, int d) {
  Emit_XORWF(x, d);
}
void Iorwf(sv x, int d) {
  Emit_IORWF(x, d);
}
void Incf(sv x, int d) {
  Emit_INCF(x, d);
}
void Decf(sv x, int d) {
  Emit_DECF(x, d);
}
void Movwf(sv x) {
  Emit_MOVWF(x);
}
void Cpfseq(sv x) {
  Emit_CPFSEQ(x);
}
void Cpfslt(sv x) {
  Emit_CPFSLT(x);
}
void Cpfsgt(sv x) {
  Emit_CPFSGT(x);
}
void Tstfsz(sv x) {
  Emit_TSTFSZ(x);
}
void Incfsz(sv x) {
  Emit_INCFSZ(x, W);
}
void Decfsz(sv x) {
  Emit_DECFSZ(x, W);
}
void Infsnz(sv x) {
  Emit_INFSNZ(x, W);
}
void Btfsc(sv x, int bit) {
  Emit_BTFSC_after_bank_select(x, bit);
}
void Btfss(sv x, int bit) {
  Emit_BTFSS_after_bank_select(x, bit);
}
void Btfsc_Z() {
  Emit_BTFSC("STATUS", 2);
}
void Movlw(sv k) {
  Emit_MOVLW(k);
}
void Movlw(int64_t k) {
  Emit_MOVLW(Dec(k));
}
void Sublw(int64_t k) {
  Emit_SUBLW(Dec(k));
}
void Xorlw(int64_t k) {
  Emit_XORLW(Dec(k));
}
void Addlw(int64_t k) {
  Emit_ADDLW(Dec(k));
}
void Andlw(int64_t k) {
  Emit_ANDLW(Dec(k));
}
void Clrw() {
  Emit_CLRW();
}
void Setc() {
  Emit_SETC();
}

void Guarded(sv before, sv reg, bool jump_form, const std::function<void()>& instruction, sv label) {
  if (Same_bank(before, reg)) {
    // The bank is selected before the skip (nothing when it already is), so that no bank switch
    // can stand between the skip and the instruction.
    Select_bank(reg);
    Btfsc_Z();
    instruction();
    return;
  }
  std::string l = label.empty() ? New_label() : std::string(label);
  if (jump_form) {
    Jnz(l);
  } else {
    Bnz(l);
  }
  instruction();
  Local_label(l);
  // The path that branched here still has the bank of the register before the instruction,
  // the one that fell through the bank of the instruction's register: no bank is known.
  Forget_bank();
}

void Constant_result(bool holds, sv t) {
  if (holds) Always(t);
}

}  // namespace b8::cmp
