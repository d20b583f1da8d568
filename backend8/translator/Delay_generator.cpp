// DELAYUS, DELAYMS and the inline microsecond sequences (see Delay_generator.h).
#include "backend8/translator/Delay_generator.h"

#include <string>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Operand_evaluator.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"
#include "backend8/translator/Statement_dispatcher.h"

namespace b8 {

namespace {

// A clock band of the inline sequences: the factor f (cycles per microsecond times 4, in tenths,
// so that the 7 MHz band's 7.3 stays exact), the largest count written inline, and whether a
// three-cycle filler starts with its no-op.
struct Band {
  int factor_tenths;
  int largest;
  bool no_op_first;
};

Band Band_of(uint32_t clock) {
  const uint32_t mhz = clock / 1000000;
  if (clock < 5000000) return {40, 23, true};
  if (clock < 6000000) return {50, 25, false};
  if (clock < 7000000) return {60, 25, false};
  if (clock < 8000000) return {73, 25, false};
  if (clock < 48000000) return {static_cast<int>(mhz) * 10, 15, false};
  if (clock < 63000000) return {480, 15, false};
  if (clock < 64000000) return {630, 15, false};
  return {640, 15, false};
}

// The largest microsecond count that `Delayus_statement` writes inline at the clock.
int Inline_limit(uint32_t clock) {
  if (clock < 5000000) return 23;
  if (clock < 8000000) return 25;
  return 15;
}

void Pad() {
  Emit_pseudo_BRA("$ + 2");  // a branch to the next instruction: two cycles in one word
}

// Straight-line code of exactly `cycles` cycles (1 to 6).
void Filler(int cycles, bool no_op_first) {
  switch (cycles) {
    case 1:
      Emit_NOP();
      break;
    case 2:
      Pad();
      break;
    case 3:
      if (no_op_first) {
        Emit_NOP();
        Pad();
      } else {
        Pad();
        Emit_NOP();
      }
      break;
    case 4:
      Pad();
      Pad();
      break;
    case 5:
      Pad();
      Pad();
      Emit_NOP();
      break;
    case 6:
      Pad();
      Pad();
      Pad();
      break;
    default:
      break;
  }
}

// The 16-bit count of a word or dword variable: its second byte into the high-count register,
// its first byte into W.
void Load_variable_count(const std::string& name, std::string_view high_count) {
  Move_BB(High_byte_name(name), high_count);
  Move_BA(name);
}

// A constant or real-number operand as a number (a real one cut toward zero), 32 bits.
uint32_t Constant_count(const Operand& op) {
  if (op.Type_code == Type_real) {
    return static_cast<uint32_t>(static_cast<uint64_t>(Truncate_real(Read_real_text(op.Name))));
  }
  return static_cast<uint32_t>(op.Value);
}

// Reads and evaluates the operand; false (error 15) when there is none.
bool Read_delay_operand() {
  const std::string word = Read_word_dot();
  if (word.empty()) {
    Report_error_code(15);
    return false;
  }
  Evaluate_operand(1, word);
  return true;
}

}  // namespace

void Delay_loop(int m) {
  Move_CA(std::to_string(m));
  Emit_DECFSZ("WREG", 1);
  Emit_pseudo_BRA("$ - 2");
}

void Inline_delay(uint8_t n) {
  const Band band = Band_of(State.Clock_frequency);
  if (n == 0 || n > band.largest) return;
  // Two counts whose sequences differ from the rule.
  if ((band.factor_tenths == 50 && n == 12) || (band.factor_tenths == 140 && n == 15)) {
    Delay_loop(band.factor_tenths == 50 ? 4 : 17);
    Emit_NOP();
    return;
  }
  const int k = n * band.factor_tenths / 40;  // the whole cycles of n microseconds
  if (k <= 6) {
    Filler(k, band.no_op_first);
    return;
  }
  const int c = k - 1;
  Delay_loop(c / 3);
  if (c % 3 == 1) Emit_NOP();
  if (c % 3 == 2) Pad();
}

void Delayus_statement() {
  if (!Read_delay_operand()) return;
  const Operand op = State.Current_operand;
  switch (op.Type_code) {
    case Type_constant:
    case Type_real: {
      const int32_t n = static_cast<int32_t>(Constant_count(op));
      if (n > 255) {
        Request_routine(Routine::QBDLYUS);
        Move_CA(std::to_string(n >> 8));
        Move_AB("QB_SV0H");
        Move_CA(std::to_string(n & 255));
        Call_routine("QBDLYUS16");
      } else if (n <= Inline_limit(State.Clock_frequency)) {
        Inline_delay(static_cast<uint8_t>(n & 255));
      } else {
        Request_routine(Routine::QBDLYUS);
        Move_CA(std::to_string(n));
        Call_routine("QBDLYUS");
      }
      break;
    }
    case Type_byte:
      Request_routine(Routine::QBDLYUS);
      Move_BA(op.Name);
      Call_routine("QBDLYUS");
      break;
    case Type_word:
    case Type_dword:
      Request_routine(Routine::QBDLYUS);
      Load_variable_count(op.Name, "QB_SV0H");
      Call_routine("QBDLYUS16");
      break;
    case Type_float:
      Request_routine(Routine::QBDLYUS);
      Move_FW(op.Name, "QB_SV0");  // leaves the low byte in W
      Call_routine("QBDLYUS16");
      break;
    default:
      break;
  }
}

void Delayms_statement() {
  Request_routine(Routine::QBDLYMS);
  if (!Read_delay_operand()) return;
  const Operand op = State.Current_operand;
  switch (op.Type_code) {
    case Type_constant:
    case Type_real: {
      const uint32_t n = Constant_count(op);
      if (n > 255) {
        Move_CA(std::to_string(n >> 8));
        Move_AB("QB_SV1H");
        Move_CA(std::to_string(n & 255));
        Call_routine("QBDLYMS16");
      } else {
        Move_CA(std::to_string(n));
        Call_routine("QBDLYMS");
      }
      break;
    }
    case Type_byte:
      Move_BA(op.Name);
      Call_routine("QBDLYMS");
      break;
    case Type_word:
    case Type_dword:
      Load_variable_count(op.Name, "QB_SV1H");
      Call_routine("QBDLYMS16");
      break;
    case Type_float:
      Move_FW(op.Name, "QB_SV1");
      Call_routine("QBDLYMS16");
      break;
    default:
      break;
  }
}

void Register_delay_statements() {
  using enum Statement_group;
  Register_statement(Short_statements, [](int) { Delayms_statement(); }, {{"DELAYMS", 17}});
  Register_statement(Short_statements, [](int) { Delayus_statement(); }, {{"DELAYUS", 18}});
}

}  // namespace b8
